#pragma once

#include "admin/settingsdialog.h"
#include "platform/db/recordset.h"

class QListWidget;

namespace meridex {

// "User Logins" (administrator only): the sign-in accounts by user id. "Add" proposes a new
// operator (at most ten accounts), typing a name rests the list and "Add" until "Save" or
// "Cancel", "Reset Password" makes the account's password empty at once. No password is shown
// or written in plain text: a new or reset account stores the empty password's hash, a rename
// keeps the stored hash (UserAccounts).
class UserLogins : public SettingsDialog
{
    Q_OBJECT

public:
    UserLogins();
    ~UserLogins() override;

    RecordSet UsersRst; // every account by user id
    QListWidget *UserList = nullptr;
    QLineEdit *LoginTxt = nullptr; // "Login Name", at most 20 characters
    QLabel *UserType = nullptr;    // "Administrator" or "Operator"
    QLineEdit *UserID = nullptr;   // hidden: the account shown
    QPushButton *AddBttn = nullptr;
    QPushButton *SetPwd = nullptr; // "Reset Password"

    void AddBttn_Click();
    void SaveBttn_Click();
    void SetPwd_Click();
    void CancelBttn_Click();

    bool Adding() const { return mAdding; }

protected:
    bool edited() const override { return mAdding || mRenaming; }
    bool saveEdit() override;

private:
    void reload(int userId);
    void showRow(int row);
    void setBrowsing();

    bool mAdding = false;
    bool mRenaming = false;
};

} // namespace meridex
