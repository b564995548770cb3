/*
 * Checks that a password hashed by Passwords::hash is accepted by Passwords::verify only when
 * typed exactly, and how verify treats stored texts that hold no hash.
 */
#include "base/passwords.h"

#include <gtest/gtest.h>

using namespace meridex;

namespace {

TEST(Passwords, StoredAsASaltedHashThatVerifiesExactly)
{
    const QString stored = Passwords::hash(QStringLiteral("Secret1"));
    ASSERT_FALSE(stored.isEmpty());
    EXPECT_FALSE(stored.contains(QStringLiteral("Secret1")));
    EXPECT_TRUE(stored.startsWith(QStringLiteral("$argon2id$")));
    // Hashing the same password twice gives different texts, so a stored hash cannot be checked by
    // hashing the entry again and comparing; verify has to do it.
    EXPECT_NE(Passwords::hash(QStringLiteral("Secret1")), stored); // salted

    const struct
    {
        const char *typed;
        bool accepted;
    } cases[] = {
        {"Secret1", true},   {"secret1", false}, {"SECRET1", false},
        {"Secret1 ", false}, {"Secret", false},  {"", false},
    };
    // Case, a trailing space and a missing last character each count as a difference; nothing is
    // trimmed or folded.
    for (const auto &c : cases)
        EXPECT_EQ(Passwords::verify(QString::fromUtf8(c.typed), stored), c.accepted) << c.typed;

    // One changed letter outside ASCII must also be noticed.
    const QString unicode = Passwords::hash(QStringLiteral("pässwörd"));
    EXPECT_TRUE(Passwords::verify(QStringLiteral("pässwörd"), unicode));
    EXPECT_FALSE(Passwords::verify(QStringLiteral("passwörd"), unicode));
}

TEST(Passwords, AResetPasswordAcceptsOnlyAnEmptyEntry)
{
    for (const QString &stored : {QString(), QStringLiteral("")}) {
        EXPECT_TRUE(Passwords::verify(QString(), stored));
        EXPECT_TRUE(Passwords::verify(QStringLiteral(""), stored));
        EXPECT_FALSE(Passwords::verify(QStringLiteral("admin"), stored));
        // A space is a character, so it does not pass for an empty entry.
        EXPECT_FALSE(Passwords::verify(QStringLiteral(" "), stored));
    }
    // A stored text that is not a hash (a plain password) is never accepted.
    EXPECT_FALSE(Passwords::verify(QStringLiteral("admin"), QStringLiteral("admin")));
}

} // namespace
