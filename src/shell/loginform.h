#pragma once

#include "platform/db/connection.h"
#include "platform/db/recordset.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace meridex {

// The start-up window: the operator picks a user, a company and a financial year and types the
// password; "Continue" fills the signed-in state of a new Parent, loads and shows it and closes
// this window. "Set as Default" stores the three choices as the next start's proposal.
class LoginForm : public QWidget
{
    Q_OBJECT

public:
    LoginForm();
    ~LoginForm() override;

    // Opens the window's own connection (creating a missing data file), the defaults,
    // companies, years and users, proposes the stored defaults and removes catalogue rows
    // without a parent. Returns false when the data file cannot be used, *error naming the file
    // and saying what is wrong and what to do (dataFileFailure).
    bool Load(QString *error = nullptr);

    // Controls, under their system names.
    QLineEdit *PWD = nullptr;         // typed password, masked
    QComboBox *UserCombo = nullptr;   // users: username, value userid
    QComboBox *CompanyList = nullptr; // active companies by name, value companyid
    QComboBox *FYear = nullptr;       // years by abbreviation, value FYID
    QPushButton *SetDefault = nullptr;
    QPushButton *OkBttn = nullptr; // "Continue", the default button
    QPushButton *ExitBttn = nullptr;
    QLineEdit *DBPWD = nullptr; // hidden: the stored password of the user shown

    void SetDefault_Click();
    void OkBttn_Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    // Enter (either key) that a box of the window leaves unused presses "Continue", the window's
    // default button; on another button it stays that button's.
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool loadFromDataFile(QString *error); // *error: the engine's text
    void fillList(QComboBox *list, RecordSet &rows, const QString &textColumn,
                  const QString &valueColumn, const QVariant &proposed);
    void showListRow(QComboBox *list, RecordSet &rows, const QString &valueColumn);
    void unload();

    Connection mConnection;
    RecordSet mDefaults;
    RecordSet mCompanies;
    RecordSet mYears;
    RecordSet mUsers;
};

} // namespace meridex
