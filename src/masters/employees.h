#pragma once

#include "masters/mastereditor.h"
#include "masters/panelcontrols.h"
#include "platform/db/recordset.h"

#include <QList>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;

namespace meridex {

// The employees editor: one row of Employees at a time, with a "Job Left" status that retires
// an employee from the document windows' lists. A change of any field but the department rests
// the list until Save or Cancel. Employees that documents or accounts name are never deleted.
class Employees : public MasterEditor, public EditButtons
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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showRow();
    void refreshDepartments();
    bool writeRow(QVariant *key, QString *error);

    MasterPanel *mPanel = nullptr;
};

} // namespace meridex
