/*
 * Lists the sign-in accounts and lets the administrator add, rename or reset one. The list follows
 * the record set row by row, so a list row leads straight to its record. Two flags, one for adding
 * and one for renaming, mark an unsaved edit; while either is set the list is disabled so the
 * selection cannot move away from it. Saving and cancelling both end in reload(), which clears the
 * flags, reads the accounts again and enables the controls.
 */
#include "admin/userlogins.h"

#include "admin/useraccounts.h"
#include "domain/session.h"
#include "platform/db/connection.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowregistry.h"
#include "shell/parent.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace meridex {

namespace {

const bool registeredUserLogins = WindowRegistry::add(
    QStringLiteral("UserLogins"), WindowKind::Modal, [] { return new UserLogins; });

const QString Caption = QStringLiteral("User Logins");

} // namespace

UserLogins::UserLogins() : SettingsDialog(Caption, Caption)
{
    Q_UNUSED(registeredUserLogins);
    UserList = new QListWidget(this);
    LoginTxt = new QLineEdit(this);
    LoginTxt->setMaxLength(20);
    selectsAllOnFocus(LoginTxt);
    UserType = new QLabel(this);
    UserID = new QLineEdit(this);
    // Never shown: it carries the id of the account on screen from showRow() or Add to the save
    // and the password reset.
    UserID->hide();
    AddBttn = new QPushButton(QStringLiteral("Add"), this);
    SetPwd = new QPushButton(QStringLiteral("Reset Password"), this);

    QGridLayout *grid = body();
    grid->addWidget(UserList, 0, 0, 4, 1);
    grid->addWidget(new QLabel(QStringLiteral("Login Name"), this), 0, 1);
    grid->addWidget(LoginTxt, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("User Type"), this), 1, 1);
    grid->addWidget(UserType, 1, 2);
    grid->addWidget(AddBttn, 2, 1);
    grid->addWidget(SetPwd, 2, 2);

    connect(UserList, &QListWidget::currentRowChanged, this, &UserLogins::showRow);
    // textEdited fires for typing only, not for setText(), so filling the box from showRow() does
    // not start a rename. The first keystroke sets the flag and later ones return at once.
    connect(LoginTxt, &QLineEdit::textEdited, this, [this] {
        if (mAdding || mRenaming)
            return;
        mRenaming = true;
        AddBttn->setEnabled(false);
        UserList->setEnabled(false);
    });
    connect(AddBttn, &QPushButton::clicked, this, &UserLogins::AddBttn_Click);
    connect(SetPwd, &QPushButton::clicked, this, &UserLogins::SetPwd_Click);
    connect(SaveBttn, &QPushButton::clicked, this, &UserLogins::SaveBttn_Click);
    connect(CancelBttn, &QPushButton::clicked, this, &UserLogins::CancelBttn_Click);
    // No account is expected under id 0, so the first row is selected.
    reload(0);
}

UserLogins::~UserLogins()
{
    UsersRst.close();
}

// Rereads the accounts and selects the one with the given id, or the first row when the id is not
// found. Any unsaved edit is dropped because both flags are cleared first.
void UserLogins::reload(int userId)
{
    mAdding = false;
    mRenaming = false;
    QString error;
    if (SignedIn::connection().isOpen()
        && !UserAccounts::openUsers(UsersRst, SignedIn::connection(), &error))
        Messages::critical(this, error, Caption);
    // Filling the list can change its current row, and showRow() would then move the record set in
    // the middle of the loop below. With the signals blocked, showRow() is called once by hand at
    // the end.
    const QSignalBlocker blocker(UserList);
    UserList->clear();
    int current = 0;
    if (UsersRst.isOpen()) {
        for (UsersRst.moveFirst(); !UsersRst.eof(); UsersRst.moveNext()) {
            if (UsersRst.value(QStringLiteral("UserID")).toInt() == userId)
                current = UserList->count();
            UserList->addItem(UsersRst.value(QStringLiteral("UserName")).toString());
        }
    }
    UserList->setCurrentRow(UserList->count() > 0 ? current : -1);
    showRow(UserList->currentRow());
    setBrowsing();
}

void UserLogins::showRow(int row)
{
    if (!UsersRst.isOpen() || row < 0 || row >= UsersRst.recordCount()) {
        LoginTxt->clear();
        UserID->clear();
        UserType->clear();
        return;
    }
    // Record positions count from 1 and list rows from 0, so row 0 is record 1.
    UsersRst.setAbsolutePosition(row + 1);
    LoginTxt->setText(UsersRst.value(QStringLiteral("UserName")).toString());
    const int id = UsersRst.value(QStringLiteral("UserID")).toInt();
    UserID->setText(QString::number(id));
    // Id 1 is the administrator and every other id an operator; the type is derived here and not
    // stored with the account.
    UserType->setText(id == 1 ? QStringLiteral("Administrator") : QStringLiteral("Operator"));
}

void UserLogins::setBrowsing()
{
    UserList->setEnabled(true);
    AddBttn->setEnabled(true);
    // Resetting needs a selected account, so an empty list disables the button.
    SetPwd->setEnabled(UserList->currentRow() >= 0);
}

void UserLogins::AddBttn_Click()
{
    QString refusal;
    QString error;
    // Asked before the window changes, so a refusal or a failed read leaves the current account on
    // screen.
    const std::optional<int> id = UserAccounts::newUserId(SignedIn::connection(), &refusal, &error);
    if (!id) {
        if (!refusal.isEmpty())
            Messages::inform(this, refusal, QStringLiteral("Cannot Add"));
        else
            Messages::critical(this, error, Caption);
        return;
    }
    // Nothing is stored yet. The id is only a proposal until the save, which checks again that it
    // is free.
    mAdding = true;
    mRenaming = false;
    AddBttn->setEnabled(false);
    SetPwd->setEnabled(false);
    UserList->setEnabled(false);
    LoginTxt->clear();
    UserID->setText(QString::number(*id));
    UserType->setText(QStringLiteral("Operator"));
    LoginTxt->setFocus();
}

// Checks the name, stores the account and reloads with it selected. On a refusal or failure the
// flags and the typed name stay, so the user can correct the entry or cancel.
bool UserLogins::saveEdit()
{
    UserAccounts::Values values;
    values.userId = UserID->text().toInt();
    values.userName = LoginTxt->text();
    values.isNew = mAdding;
    if (const QString refusal = UserAccounts::check(values); !refusal.isEmpty()) {
        Messages::inform(this, refusal, QStringLiteral("Cannot Save"));
        return false;
    }
    QString error;
    if (!UserAccounts::save(SignedIn::connection(), values, &error)) {
        Messages::critical(this, error, QStringLiteral("Cannot Save"));
        return false;
    }
    // The signed-in user renamed: the print-outs' "Printed By" follows at once.
    Parent *main = Parent::instance();
    if (main && values.userId == SignedIn::session().MDXUser) {
        // The session is changed on a copy and handed over whole, so its other members keep their
        // values.
        Session session = SignedIn::session();
        session.UName = values.userName;
        main->setSession(session);
    }
    reload(values.userId);
    return true;
}

void UserLogins::SaveBttn_Click()
{
    // The window stays open after a save, ready for the next account, so the result is not needed
    // here.
    saveEdit();
}

void UserLogins::SetPwd_Click()
{
    const int id = UserID->text().toInt();
    // An account being added has no row yet. During a rename the reset is allowed, because the id
    // still belongs to a stored account, and the typed name is left alone.
    if (id <= 0 || mAdding)
        return;
    QString error;
    if (!UserAccounts::resetPassword(SignedIn::connection(), id, &error))
        Messages::critical(this, error, Caption);
}

void UserLogins::CancelBttn_Click()
{
    // Cancel leaves the window open; it returns to the first account with the stored names.
    reload(0);
}

} // namespace meridex
