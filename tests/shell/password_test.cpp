/*
 * Drives the password dialog through its own boxes and button, then checks the outcome in the
 * dialog's result, in the messages caught by the responder and in the hash kept in Users. The
 * dialog acts for whoever is signed in, so the tests start from the fixture's administrator and
 * sign in as someone else where the user matters. A change counts as done when the stored hash
 * verifies against the new text, and in places also when a new sign-in with that text succeeds.
 */
#include "base/passwords.h"
#include "shell/parent.h"
#include "shell/password.h"
#include "signedinfixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

using namespace meridex;

namespace {

class PasswordTest : public SignedInFixture
{
protected:
    // Reads the column straight from the database, so the checks see what was saved and not what
    // the dialog holds.
    QString stored(int userId)
    {
        return db()
            .scalar(QStringLiteral("SELECT Password FROM Users WHERE UserID = ?"), {userId})
            .toString();
    }

    void type(Password &window, const QString &old, const QString &fresh, const QString &again)
    {
        window.OldPwd->setText(old);
        window.NewPwd->setText(fresh);
        window.NewPwd2->setText(again);
    }
};

TEST_F(PasswordTest, ChangedPasswordSignsInAndTheOldOneNoLongerDoes)
{
    {
        Password window;
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Password Settings"));
        EXPECT_EQ(window.UserCombo->currentText(), QStringLiteral("Administrator"));
        EXPECT_TRUE(window.UserCombo->isEnabled());
        type(window, QStringLiteral("admin"), QStringLiteral("N3w-Pass"),
             QStringLiteral("N3w-Pass"));
        window.ChangePwd->click();
        EXPECT_EQ(window.result(), QDialog::Accepted);
    }
    EXPECT_TRUE(responder.messages().isEmpty());
    const QString hash = stored(1);
    EXPECT_NE(hash, QStringLiteral("N3w-Pass")); // never stored as typed
    EXPECT_TRUE(Passwords::verify(QStringLiteral("N3w-Pass"), hash));

    // A refused sign-in returns null, so this pair shows that the old password stopped working and
    // the new one took its place.
    EXPECT_EQ(signIn(1, QStringLiteral("admin")), nullptr);
    EXPECT_NE(signIn(1, QStringLiteral("N3w-Pass")), nullptr);
}

TEST_F(PasswordTest, RefusalsEmptyTheBoxesAndStoreNothing)
{
    const QString before = stored(1);
    // "ADMIN" differs from the real password only in case, so its refusal shows that case counts.
    // In the last row the old password is right but "one" differs from "two", so the old box keeps
    // "admin" while both new boxes are emptied.
    const struct
    {
        const char *old;
        const char *fresh;
        const char *again;
        const char *text;
        const char *title;
        const char *oldAfter;
    } cases[] = {
        {"wrong", "x", "x", "The old password provided is incorrect! Please try again!",
         "Wrong Password", ""},
        {"ADMIN", "x", "x", "The old password provided is incorrect! Please try again!",
         "Wrong Password", ""},
        {"admin", "one", "two", "Please re-type your new password!", "Password Mismatch", "admin"},
    };
    for (const auto &c : cases) {
        // The responder is shared by all cases; without clearing it, the second case would find
        // two messages instead of one.
        responder.clear();
        Password window;
        type(window, QString::fromLatin1(c.old), QString::fromLatin1(c.fresh),
             QString::fromLatin1(c.again));
        window.ChangePwd->click();
        ASSERT_EQ(responder.messages().size(), 1) << c.old;
        EXPECT_EQ(responder.lastText(), QString::fromLatin1(c.text));
        EXPECT_EQ(responder.lastTitle(), QString::fromLatin1(c.title));
        EXPECT_EQ(window.OldPwd->text(), QString::fromLatin1(c.oldAfter));
        EXPECT_TRUE(window.NewPwd->text().isEmpty());
        EXPECT_TRUE(window.NewPwd2->text().isEmpty());
        EXPECT_NE(window.result(), QDialog::Accepted);
    }
    EXPECT_EQ(stored(1), before);
}

TEST_F(PasswordTest, AUserChangesOnlyTheirOwnPasswordTheAdministratorAnyones)
{
    addUser(2, QStringLiteral("Clerk"), QStringLiteral("clerk"));
    addUser(3, QStringLiteral("Buyer"), QStringLiteral("buyer"));

    // The administrator picks the clerk and must type the clerk's password.
    {
        Password window;
        window.UserCombo->setCurrentIndex(window.UserCombo->findText(QStringLiteral("Clerk")));
        type(window, QStringLiteral("admin"), QStringLiteral("c2"), QStringLiteral("c2"));
        window.ChangePwd->click();
        EXPECT_EQ(responder.lastTitle(), QStringLiteral("Wrong Password"));
        // The refusal left the dialog open for another try, so the same window is filled in again.
        type(window, QStringLiteral("clerk"), QStringLiteral("c2"), QStringLiteral("c2"));
        window.ChangePwd->click();
        EXPECT_EQ(window.result(), QDialog::Accepted);
    }
    EXPECT_TRUE(Passwords::verify(QStringLiteral("c2"), stored(2)));
    // The administrator's own hash still verifies, so the change went to the user picked in the
    // list and not to the one signed in.
    EXPECT_TRUE(Passwords::verify(QStringLiteral("admin"), stored(1)));

    // The clerk sees their own name in a disabled list; an empty new password is accepted.
    ASSERT_NE(signIn(2, QStringLiteral("c2")), nullptr);
    {
        Password window;
        EXPECT_EQ(window.UserCombo->currentText(), QStringLiteral("Clerk"));
        EXPECT_FALSE(window.UserCombo->isEnabled());
        for (QLineEdit *box : {window.OldPwd, window.NewPwd, window.NewPwd2}) {
            EXPECT_EQ(box->maxLength(), 20);
            // The box is passed along because a style may answer differently for a particular
            // widget.
            EXPECT_EQ(box->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, box),
                      '*');
        }
        type(window, QStringLiteral("c2"), QString(), QString());
        window.ChangePwd->click();
        EXPECT_EQ(window.result(), QDialog::Accepted);
    }
    EXPECT_TRUE(Passwords::verify(QString(), stored(2)));
    EXPECT_NE(signIn(2, QString()), nullptr);
    // User 3 was never selected, so this row must come through both changes untouched.
    EXPECT_TRUE(Passwords::verify(QStringLiteral("buyer"), stored(3)));
}

} // namespace
