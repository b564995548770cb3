#include "base/passwords.h"

#include <QByteArray>
#include <sodium.h>

namespace meridex::Passwords {

namespace {

// Argon2id at the cost OWASP recommends as a minimum (2 passes over 19 MiB): safe for sign-in
// passwords and quick enough that every new data file and every sign-in stays fast.
constexpr unsigned long long OpsLimit = 2;
constexpr size_t MemLimit = 19u * 1024u * 1024u;

bool sodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace

QString hash(const QString &plain)
{
    if (!sodiumReady())
        return {};
    const QByteArray utf8 = plain.toUtf8();
    char encoded[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(encoded, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                          OpsLimit, MemLimit)
        != 0)
        return {};
    return QString::fromLatin1(encoded);
}

bool verify(const QString &plain, const QString &stored)
{
    if (stored.isEmpty())
        return plain.isEmpty();
    if (!sodiumReady())
        return false;
    const QByteArray encoded = stored.toLatin1();
    const QByteArray utf8 = plain.toUtf8();
    return crypto_pwhash_str_verify(encoded.constData(), utf8.constData(),
                                    static_cast<unsigned long long>(utf8.size()))
           == 0;
}

} // namespace meridex::Passwords
