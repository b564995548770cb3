/*
 * Drives the real sign-in window on a fresh data file and manages the main window that results.
 * Sign-in fills the form's fields and clicks its button, then takes whatever Parent::instance()
 * holds as the outcome. The session helpers look up that same instance, while users and rights are
 * changed straight in the database through mDb.
 */
#include "signedinfixture.h"

#include "base/passwords.h"
#include "shell/loginform.h"
#include "shell/parent.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace meridex {

namespace {

void showValue(QComboBox *list, const QVariant &value)
{
    // findData() gives -1 for a value the list lacks; the selection then stays as it was.
    const int index = list->findData(value);
    ASSERT_GE(index, 0) << "no entry " << value.toString().toStdString() << " in "
                        << list->objectName().toStdString();
    list->setCurrentIndex(index);
}

} // namespace

void SignedInFixture::SetUp()
{
    // db() is the fixture's own connection on the data file, usable before sign-in and after.
    DataFileFixture::SetUp();
    // A fatal assertion in the base SetUp() only leaves that function, so the failure has to be
    // checked here.
    if (HasFatalFailure())
        return;
    if (mSignInAtStart) {
        ASSERT_NE(signIn(), nullptr) << responder.lastText().toStdString();
        responder.clear();
    }
}

void SignedInFixture::TearDown()
{
    signOut();
    DataFileFixture::TearDown();
}

Parent *SignedInFixture::signIn(int userId, const QString &password, int companyId, int fyid)
{
    // Also keeps an old window from passing as the result, since the outcome is read from
    // Parent::instance() at the end.
    signOut();
    LoginForm login;
    QString error;
    if (!login.Load(&error)) {
        ADD_FAILURE() << "sign-in window: " << error.toStdString();
        return nullptr;
    }
    showValue(login.UserCombo, userId);
    showValue(login.CompanyList, companyId);
    if (fyid != 0)
        showValue(login.FYear, fyid);
    login.PWD->setText(password);
    login.OkBttn->click();
    return Parent::instance();
}

void SignedInFixture::signOut()
{
    if (Parent *main = Parent::instance())
        delete main; // unloads without the closing question
}

void SignedInFixture::addUser(int userId, const QString &name, const QString &password)
{
    QString error;
    ASSERT_TRUE(
        mDb.exec(QStringLiteral(
                     "INSERT OR REPLACE INTO Users (UserID, UserName, Password) VALUES (?, ?, ?)"),
                 {userId, name, Passwords::hash(password)}, &error))
        << error.toStdString();
}

void SignedInFixture::setDenied(int rightId, int userId, bool denied)
{
    // The Operator columns are numbered one below the user: user 2 is Operator1 and user 10 is
    // Operator9.
    ASSERT_GE(userId, 2);
    ASSERT_LE(userId, 10);
    QString error;
    ASSERT_TRUE(mDb.exec(
        QStringLiteral("UPDATE UserRights SET Operator%1 = ? WHERE RightID = ?").arg(userId - 1),
        {denied ? 1 : 0, rightId}, &error))
        << error.toStdString();
}

Parent *SignedInFixture::parent() const
{
    return Parent::instance();
}

void SignedInFixture::editSession(const std::function<void(Session &)> &change)
{
    Parent *main = Parent::instance();
    ASSERT_NE(main, nullptr);
    Session session = main->session();
    change(session);
    main->setSession(session);
}

} // namespace meridex
