#pragma once

#include "masters/listpanel.h"
#include "platform/db/recordset.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace meridex {

// The employees editor: one row of Employees at a time, with a "Job Left" status that retires
// an employee from the document windows' lists. Employees that documents or accounts name are
// never deleted.
class Employees : public QDialog
{
    Q_OBJECT

public:
    explicit Employees(QWidget *parent = nullptr);
    ~Employees() override;

    RecordSet Emp;
    RecordSet DepartmentRst;

    QListWidget *EmpList = nullptr;
    // EmpTxt(0) to EmpTxt(10): name, father name, address, telephone, e-mail, N.I.C. No.,
    // salary, designation, (no 8), remarks, reference. EmpTxt[8] is nullptr.
    QList<QLineEdit *> EmpTxt;
    QDateEdit *DoB = nullptr;
    QDateEdit *JDt = nullptr;
    QDateEdit *LDt = nullptr;
    QComboBox *EmpDeptt = nullptr;
    QCheckBox *StatusOpt = nullptr;
    QLineEdit *EmpID = nullptr; // hidden
    QPushButton *AddBttn = nullptr;
    QPushButton *SaveBttn = nullptr;
    QPushButton *CancelBttn = nullptr;
    QPushButton *DelBttn = nullptr;

    void AddBttn_Click();
    void SaveBttn_Click();
    void CancelBttn_Click();
    void DelBttn_Click();
    void showRow();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    void editLock();
    void refreshDepartments();

    ListPanel mPanel;
    bool mShowing = false; // the window itself is filling the controls from a row
};

} // namespace meridex
