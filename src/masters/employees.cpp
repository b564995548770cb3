/*
 * Edits one employee at a time through a MasterPanel, which is given the record set, the list, the
 * buttons and a set of callbacks. The panel calls showRow to fill the fields, checkSave and then
 * writeRow for a save, and checkDelete before a delete. showRow and writeRow are each other's
 * mirror: a new field needs a place in both, in EmployeeRecord and in the column list. The
 * department box has a lookup of its own, read when the window opens and again each time the box
 * gets the focus.
 */
#include "masters/employees.h"
#include "base/clock.h"
#include "masters/masterqueries.h"

#include "masters/employeerules.h"
#include "masters/listbinding.h"
#include "platform/ui/boxfilters.h"
#include "platform/ui/windowregistry.h"
#include "domain/session.h"
#include "shell/parent.h"

#include <QCheckBox>
#include <QGroupBox>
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

const bool registeredEmployees = WindowRegistry::add(QStringLiteral("Employees"), WindowKind::Modal,
                                                     [] { return new Employees; });

// QDateEdit ignores an invalid date and would go on showing the date of the row before, so a
// missing date is shown as today.
QDate dateOf(const QVariant &value)
{
    const QDate date = value.toDate();
    return date.isValid() ? date : Clock::today();
}

} // namespace

Employees::Employees(QWidget *parent) : MasterEditor(parent)
{
    QVBoxLayout *layout = setUpWindow(this, QStringLiteral("Employees"),
                                      QStringLiteral("Employees"), QStringLiteral("EMPLOYEES"));
    const PanelBox box = panelBox(layout, QString(), QStringLiteral("EmpFrame"),
                                  QStringLiteral("EmpList"), QString());
    EmpList = box.list;
    takeButtons(box);
    box.buttons->addStretch();

    for (int i = 0; i <= 10; ++i) {
        // The null entry holds place 8, so that the numbers of boxes 9 and 10 match their object
        // names. Code that loops over EmpTxt has to test for it.
        if (i == 8) {
            EmpTxt.append(nullptr);
            continue;
        }
        auto *text = new QLineEdit(box.frame);
        // EmployeeRules names EmpTxt0 and EmpTxt6 as the controls to focus after a refusal, so
        // these object names must not change on their own.
        text->setObjectName(QStringLiteral("EmpTxt%1").arg(i));
        text->setMaxLength(200);
        selectAllOnFocus(text);
        EmpTxt.append(text);
    }
    QFont bold = EmpTxt[0]->font();
    bold.setBold(true);
    EmpTxt[0]->setFont(bold);
    const auto dateEdit = [&](const QString &name) {
        auto *edit = new QDateEdit(box.frame);
        edit->setObjectName(name);
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
        acceptTypedDates(edit);
        return edit;
    };
    DoB = dateEdit(QStringLiteral("DoB"));
    JDt = dateEdit(QStringLiteral("JDt"));
    LDt = dateEdit(QStringLiteral("LDt"));
    EmpDeptt = new QComboBox(box.frame);
    EmpDeptt->setObjectName(QStringLiteral("EmpDeptt"));
    EmpDeptt->setEditable(true);
    // Typing a new department does not add it to the drop-down; it is written with the employee
    // and can be offered once the lookup is read again.
    EmpDeptt->setInsertPolicy(QComboBox::NoInsert);
    // Lets eventFilter see this box get the focus.
    EmpDeptt->installEventFilter(this);
    StatusOpt = new QCheckBox(QStringLiteral("Job Left"), box.frame);
    StatusOpt->setObjectName(QStringLiteral("StatusOpt"));
    EmpID = new QLineEdit(box.frame);
    EmpID->setObjectName(QStringLiteral("EmpID"));
    EmpID->hide();

    QFormLayout *form = box.fields;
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

    // The screen order: the list, Add, the fields, then the other buttons.
    const QList<QWidget *> fields = {EmpTxt[0], EmpTxt[1], EmpTxt[2],  EmpTxt[3], EmpTxt[4],
                                     EmpTxt[5], DoB,       JDt,        EmpTxt[6], EmpTxt[7],
                                     EmpDeptt,  EmpTxt[9], EmpTxt[10], StatusOpt, LDt};
    chainTabOrder(QList<QWidget *>{EmpList, AddBttn} + fields
                  + QList<QWidget *>{SaveBttn, CancelBttn, DelBttn});

    connect(StatusOpt, &QCheckBox::toggled, this, [this](bool left) { LDt->setEnabled(left); });

    mPanel = newPanel();
    MasterPanel::Setup panel(Emp, EmpList, QStringLiteral("EmpName"), QStringLiteral("EmpID"),
                             box.frame, AddBttn, SaveBttn, CancelBttn, DelBttn);
    panel.fields = fields;
    panel.lockingFields = fields;
    panel.lockingFields.removeOne(EmpDeptt); // a department alone does not lock the list
    panel.cancelShowsFirstRow = true;
    panel.show = [this] { showRow(); };
    // Sets the starting values of a new employee. LDt is disabled explicitly because
    // setChecked(false) emits no toggled signal when the box is already clear.
    panel.begin = [this] {
        const QDate today = Clock::today();
        for (QDateEdit *date : {DoB, JDt, LDt})
            date->setDate(today);
        StatusOpt->setChecked(false);
        LDt->setEnabled(false);
    };
    panel.check = [this] { return EmployeeRules::checkSave(EmpTxt[0]->text(), EmpTxt[6]->text()); };
    panel.write = [this](QVariant *key, QString *error) { return writeRow(key, error); };
    // The key comes from the stored row and not from the hidden EmpID box.
    panel.guard = [this] {
        return EmployeeRules::checkDelete(SignedIn::connection(), mPanel->rowCount(),
                                          mPanel->storedKey().toLongLong());
    };
    panel.question = [] {
        return QStringLiteral("Are you sure, you want to delete this employee?");
    };
    // The callbacks have to be in place before open below, which brings in the rows they work on.
    mPanel->setUp(panel);

    // Load
    refreshDepartments();
    mPanel->open(SignedIn::connection(), MasterQueries::employees().sql, {}, LockType::Optimistic);
}

Employees::~Employees()
{
    // Called here and not left to the base class: by the time the MasterEditor destructor runs,
    // Emp and DepartmentRst are already destroyed.
    unload();
}

void Employees::refreshDepartments()
{
    openLookup(DepartmentRst, MasterQueries::departments().sql);
    ListBinding::fill(EmpDeptt, DepartmentRst, QStringLiteral("Department"),
                      QStringLiteral("Department"));
}

// Without a current row each value is null, which empties the text boxes, clears "Job Left" and
// sets the three dates to today.
void Employees::showRow()
{
    const bool has = mPanel->hasRow();
    const auto value = [&](const QString &field) { return has ? Emp.value(field) : QVariant(); };
    const QStringList columns = EmployeeRules::employeeColumns();
    // Box and column numbers part after the e-mail, because the column list also holds dates, the
    // department and the status. For example EmpTxt[5] takes column 6 (NICNo), EmpTxt[6] column 9
    // (Salary) and EmpTxt[7] column 8 (Designation). The -1 stands at the missing box 8 and is not
    // used, since the loop skips a null box.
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
    // Needed besides the toggled connection, which stays silent when two rows in turn have the
    // same status.
    LDt->setEnabled(StatusOpt->isChecked());
    EmpID->setText(value(QStringLiteral("EmpID")).toString());
}

// Copies the fields into a record by name, so that the order of the columns is a matter for
// rowValues alone. EmpID is not among the columns written; the key travels through the key
// argument.
bool Employees::writeRow(QVariant *key, QString *error)
{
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
    return mPanel->updateRow(EmployeeRules::employeeColumns(), EmployeeRules::rowValues(record),
                             key, error);
}

bool Employees::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == EmpDeptt && event->type() == QEvent::FocusIn)
        refreshDepartments(); // offers a department saved since the window opened
    // The event goes on to the base class in either case, so the box still receives its focus.
    return MasterEditor::eventFilter(watched, event);
}

} // namespace meridex
