#pragma once

#include "platform/db/recordset.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace meridex {

// Changes a user's password: the chosen user's old password typed correctly, the new one typed
// twice. The administrator may choose any user; every other user only themself. The new password
// is stored as a salted hash and takes effect at the next sign-in.
class Password : public QDialog
{
    Q_OBJECT

public:
    Password();
    ~Password() override;

    QComboBox *UserCombo = nullptr; // users by name, value UserID
    QLineEdit *OldPwd = nullptr;
    QLineEdit *NewPwd = nullptr;
    QLineEdit *NewPwd2 = nullptr;
    QPushButton *ChangePwd = nullptr;  // "Save"
    QPushButton *CancelBttn = nullptr; // "Cancel"; Esc presses it
    QLineEdit *DataPwd = nullptr;      // hidden: the chosen user's stored password

    void ChangePwd_Click();

private:
    void UserCombo_Change();
    void unload();

    RecordSet mUsers;
};

} // namespace meridex
