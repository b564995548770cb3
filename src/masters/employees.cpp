#include "masters/employees.h"
#include "domain/clock.h"

#include "masters/employeerules.h"
#include "masters/listbinding.h"
#include "masters/masterwidgets.h"
#include "platform/ui/boxfilters.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowregistry.h"
#include "shell/parent.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace meridex {

namespace {

const bool registered = WindowRegistry::add(QStringLiteral("Employees"), WindowKind::Modal,
                                            [] { return new Employees; });

QDate dateOf(const QVariant &value)
{
    const QDate date = value.toDate();
    return date.isValid() ? date : Clock::today();
}

} // namespace

Employees::Employees(QWidget *parent)
    : QDialog(parent)
{
    QVBoxLayout *layout = MasterWidgets::setUpWindow(this, QStringLiteral("Employees"), QStringLiteral("Employees"),
                                                     QStringLiteral("EMPLOYEES"));

    auto *body = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    EmpList = new QListWidget(this);
    EmpList->setObjectName(QStringLiteral("EmpList"));
    left->addWidget(EmpList, 1);
    auto *buttons = new QHBoxLayout;
    const MasterWidgets::EditButtons edit = MasterWidgets::editButtons(this, buttons);
    AddBttn = edit.add;
    SaveBttn = edit.save;
    CancelBttn = edit.cancel;
    DelBttn = edit.del;
    left->addLayout(buttons);
    body->addLayout(left, 2);

    auto *form = new QFormLayout;
    for (int i = 0; i <= 10; ++i) {
        if (i == 8) {
            EmpTxt.append(nullptr);
            continue;
        }
        auto *box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("EmpTxt%1").arg(i));
        box->setMaxLength(200);
        selectAllOnFocus(box);
        connect(box, &QLineEdit::textChanged, this, [this] { editLock(); });
        EmpTxt.append(box);
    }
    QFont bold = EmpTxt[0]->font();
    bold.setBold(true);
    EmpTxt[0]->setFont(bold);
    const auto dateEdit = [&](const QString &name) {
        auto *edit = new QDateEdit(this);
        edit->setObjectName(name);
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
        connect(edit, &QDateEdit::dateChanged, this, [this] { editLock(); });
        return edit;
    };
    DoB = dateEdit(QStringLiteral("DoB"));
    JDt = dateEdit(QStringLiteral("JDt"));
    LDt = dateEdit(QStringLiteral("LDt"));
    EmpDeptt = new QComboBox(this);
    EmpDeptt->setObjectName(QStringLiteral("EmpDeptt"));
    EmpDeptt->setEditable(true);
    EmpDeptt->setInsertPolicy(QComboBox::NoInsert);
    EmpDeptt->installEventFilter(this);
    StatusOpt = new QCheckBox(QStringLiteral("Job Left"), this);
    StatusOpt->setObjectName(QStringLiteral("StatusOpt"));
    EmpID = new QLineEdit(this);
    EmpID->setObjectName(QStringLiteral("EmpID"));
    EmpID->hide();

    form->addRow(QStringLiteral("Name"), EmpTxt[0]);
    form->addRow(QStringLiteral("Father Name"), EmpTxt[1]);
    form->addRow(QStringLiteral("Address"), EmpTxt[2]);
    form->addRow(QStringLiteral("Telephone"), EmpTxt[3]);
    form->addRow(QStringLiteral("E-Mail"), EmpTxt[4]);
    form->addRow(QStringLiteral("N.I.C. No."), EmpTxt[5]);
    form->addRow(QStringLiteral("Date of Birth"), DoB);
    form->addRow(QStringLiteral("Joining Date"), JDt);
    form->addRow(QStringLiteral("Salary"), EmpTxt[6]);
    form->addRow(QStringLiteral("Designation"), EmpTxt[7]);
    form->addRow(QStringLiteral("Department"), EmpDeptt);
    form->addRow(QStringLiteral("Remarks"), EmpTxt[9]);
    form->addRow(QStringLiteral("Reference"), EmpTxt[10]);
    form->addRow(QString(), StatusOpt);
    form->addRow(QStringLiteral("Leaving Date"), LDt);
    body->addLayout(form, 3);
    layout->addLayout(body, 1);

    setTabOrder(EmpList, AddBttn);
    QWidget *previous = AddBttn;
    for (QWidget *control : QList<QWidget *>{EmpTxt[0], EmpTxt[1], EmpTxt[2], EmpTxt[3], EmpTxt[4], EmpTxt[5], DoB,
                                             JDt, EmpTxt[6], EmpTxt[7], EmpDeptt, EmpTxt[9], EmpTxt[10], StatusOpt,
                                             LDt, SaveBttn, CancelBttn, DelBttn}) {
        setTabOrder(previous, control);
        previous = control;
    }

    connect(StatusOpt, &QCheckBox::toggled, this, [this](bool left) {
        editLock();
        LDt->setEnabled(left);
    });
    mPanel = {&Emp, EmpList, QStringLiteral("EmpName"), QStringLiteral("EmpID"), AddBttn, DelBttn, [this] { showRow(); }};
    mPanel.selectsPendingRow = false;
    mPanel.follow();
    connect(AddBttn, &QPushButton::clicked, this, [this] { AddBttn_Click(); });
    connect(SaveBttn, &QPushButton::clicked, this, [this] { SaveBttn_Click(); });
    connect(CancelBttn, &QPushButton::clicked, this, [this] { CancelBttn_Click(); });
    connect(DelBttn, &QPushButton::clicked, this, [this] { DelBttn_Click(); });

    // Load
    refreshDepartments();
    mPanel.open(this, Parent::instance()->MDXconn, QStringLiteral("SELECT * FROM Employees ORDER BY EmpName"), {}, false);
    mPanel.setBrowsing(true);
}

Employees::~Employees() = default;

void Employees::refreshDepartments()
{
    QString error;
    if (!DepartmentRst.open(Parent::instance()->MDXconn,
                            QStringLiteral("SELECT Department FROM Employees GROUP BY Department "
                                           "HAVING Department IS NOT NULL ORDER BY Department"),
                            {}, LockType::ReadOnly, &error)) {
        Messages::critical(this, error, windowTitle());
    }
    ListBinding::fill(EmpDeptt, DepartmentRst, QStringLiteral("Department"), QStringLiteral("Department"));
}

void Employees::showRow()
{
    mShowing = true;
    const bool has = mPanel.hasRow();
    const auto value = [&](const QString &field) { return has ? Emp.value(field) : QVariant(); };
    const QStringList columns = EmployeeRules::employeeColumns();
    const int boxColumn[] = {0, 1, 2, 3, 4, 6, 9, 8, -1, 12, 13}; // EmpTxt index -> column
    for (int i = 0; i <= 10; ++i) {
        if (EmpTxt[i])
            EmpTxt[i]->setText(value(columns.at(boxColumn[i])).toString());
    }
    DoB->setDate(dateOf(value(QStringLiteral("DateofBirth"))));
    JDt->setDate(dateOf(value(QStringLiteral("DateJoin"))));
    LDt->setDate(dateOf(value(QStringLiteral("DateLeft"))));
    EmpDeptt->setEditText(value(QStringLiteral("Department")).toString());
    StatusOpt->setChecked(value(QStringLiteral("Status")).toBool());
    LDt->setEnabled(StatusOpt->isChecked());
    EmpID->setText(value(QStringLiteral("EmpID")).toString());
    mPanel.selectCurrent();
    mShowing = false;
}

void Employees::editLock()
{
    if (!mShowing)
        mPanel.setBrowsing(false);
}

void Employees::AddBttn_Click()
{
    mPanel.setBrowsing(false);
    Emp.addNew();
    showRow();
    mShowing = true;
    const QDate today = Clock::today();
    DoB->setDate(today);
    JDt->setDate(today);
    LDt->setDate(today);
    StatusOpt->setChecked(false);
    LDt->setEnabled(false);
    mShowing = false;
}

void Employees::SaveBttn_Click()
{
    if (MasterWidgets::refused(this, EmployeeRules::checkSave(EmpTxt[0]->text(), EmpTxt[6]->text())))
        return;
    if (!mPanel.hasRow())
        return; // no employee shown and none added
    EmployeeRules::EmployeeRecord record;
    record.name = EmpTxt[0]->text();
    record.fatherName = EmpTxt[1]->text();
    record.address = EmpTxt[2]->text();
    record.telephone = EmpTxt[3]->text();
    record.email = EmpTxt[4]->text();
    record.dateOfBirth = DoB->date();
    record.nicNo = EmpTxt[5]->text();
    record.department = EmpDeptt->currentText();
    record.designation = EmpTxt[7]->text();
    record.salary = EmpTxt[6]->text();
    record.dateJoined = JDt->date();
    record.dateLeft = LDt->date();
    record.remarks = EmpTxt[9]->text();
    record.reference = EmpTxt[10]->text();
    record.jobLeft = StatusOpt->isChecked();
    if (mPanel.write(this, EmployeeRules::employeeColumns(), EmployeeRules::rowValues(record)))
        mPanel.setBrowsing(true);
}

void Employees::CancelBttn_Click()
{
    mPanel.requery(this);
    mPanel.setBrowsing(true);
}

void Employees::DelBttn_Click()
{
    if (!mPanel.hasRow())
        return;
    mPanel.erase(this,
                 EmployeeRules::checkDelete(Parent::instance()->MDXconn, Emp.recordCount(), EmpID->text().toLongLong()),
                 QStringLiteral("Are you sure, you want to delete this employee?"));
}

bool Employees::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == EmpDeptt && event->type() == QEvent::FocusIn)
        refreshDepartments(); // offers a department saved since the window opened
    return QDialog::eventFilter(watched, event);
}

void Employees::done(int result)
{
    // Pending changes and an unsaved new row live in memory only: closing drops them.
    Emp.close();
    DepartmentRst.close();
    QDialog::done(result);
}

} // namespace meridex
