#include "reports/profit/profitwindow.h"

#include "base/clock.h"
#include "base/sqltext.h"
#include "documents/common/accountentry.h"
#include "domain/session.h"
#include "platform/ui/boxfilters.h"
#include "platform/ui/columntotals.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "platform/ui/picklist.h"
#include "reports/receivables/receivablesreports.h"
#include "reports/reportfilters.h"
#include "shell/parent.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

namespace meridex {

namespace {

// The names a run reads, each taken from the filters at the click.
const char *const FilterNames[] = {"party", "employee", "from",     "to",     "today",  "items",
                                   "catId", "subCatId", "codeFrom", "codeTo", "brandId"};

using ReportFilters::chosenEntry;

} // namespace

ProfitWindow::ProfitWindow(ReportDefinition definition, const Setup &setup, QWidget *parent)
    : ReportWindow(std::move(definition), parent)
{
    setWindowTitle(this->definition().caption);
    resize(sizeFromTwips(12600, 8400));
    Label2 = addLabel(this->definition().caption, 120, 120, 4000);
    Label2->setFont(twipsFont(QStringLiteral("Arial"), 12, true));

    const int left = setup.filtersLeft;
    const int top = setup.filtersTop;
    const int inputLeft = left + 1500;
    const char *captions[] = {"Customer", "Employee", nullptr, "Period From"};
    int row = 0;
    for (int i = 0; i < 4; ++i) {
        if (!captions[i] || (i == 0 && !setup.partyFilter))
            continue;
        SelectionOpt[i] = new QCheckBox(QString::fromLatin1(captions[i]), this);
        placeTwips(SelectionOpt[i], left, top + row * 360, 1400, 315);
        const int rowTop = top + row * 360;
        ++row;
        if (i == 0) {
            const ReportFilters::Party party =
                ReportFilters::addParty(this, inputLeft, rowTop, rowTop + 330, SelectionOpt[0]);
            ACodeTxt = party.code;
            Acc = party.name;
            AccCodeList = party.list;
        } else if (i == 1) {
            QString error;
            const auto employees = Receivables::employees(SignedIn::connection(), &error);
            if (!employees)
                Messages::critical(this, QStringLiteral("The lists could not be read.\n") + error,
                                   windowTitle());
            EmployeeList = ReportFilters::entryList(this, employees);
            placeTwips(EmployeeList, inputLeft, rowTop, 3600, 315);
            connect(SelectionOpt[1], &QCheckBox::toggled, EmployeeList, &QWidget::setEnabled);
        } else {
            const ReportFilters::Period period =
                ReportFilters::addPeriod(this, inputLeft, rowTop, QStringLiteral("dd-MM-yyyy"));
            DateFrom = period.from;
            DateTo = period.to;
            for (QDateEdit *picker : {DateFrom, DateTo}) {
                picker->setDateRange(QDate(2000, 1, 1), QDate(2030, 12, 31));
                connect(SelectionOpt[3], &QCheckBox::toggled, picker, &QWidget::setEnabled);
            }
        }
    }
    for (QWidget *control :
         std::initializer_list<QWidget *>{ACodeTxt, Acc, EmployeeList, DateFrom, DateTo}) {
        if (control)
            control->setEnabled(false);
    }

    ViewBttn = addButton(QStringLiteral("Display"), 10000, top, 1200);
    PrintBttn = addButton(QStringLiteral("Print"), 10000, top + 420, 1200);
    DetailGrid = reportGrid();
    DetailTotals = new QFrame(this);
    DetailTotals->setFrameShape(QFrame::StyledPanel);
    TotLbl = addLabel(QStringLiteral("Totals ") + SignedIn::session().CurrencySymbol, 0, 90, 2400,
                      DetailTotals);
    TotLbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const QList<ReportTotal> &totals = this->definition().totals; // cost, sales, profit
    CTtl = addTotalBox(totals.at(0).field, DetailTotals, 0, 60, 1400);
    STtl = addTotalBox(totals.at(1).field, DetailTotals, 0, 60, 1400);
    pTtl = addTotalBox(totals.at(2).field, DetailTotals, 0, 60, 1400);
    const int gridTop = setup.gridTop;
    placeTwips(DetailGrid, 0, gridTop, 12600, 8400 - gridTop - 660);
    placeTwips(DetailTotals, 0, 8400 - 600, 12600, 480);
    // The totals stand under the columns of their fields.
    auto *underColumns = new ColumnTotals(DetailGrid);
    underColumns->add(TotLbl, 1);
    const QList<ReportColumn> &columns = this->definition().columns;
    for (int i = 0; i < columns.size(); ++i) {
        QLineEdit *const boxes[] = {CTtl, STtl, pTtl};
        for (int t = 0; t < 3; ++t) {
            if (columns.at(i).field.compare(totals.at(t).field, Qt::CaseInsensitive) == 0)
                underColumns->add(boxes[t], i);
        }
    }

    Costing = new QTimer(this);
    Costing->setSingleShot(true);
    Costing->setInterval(2000);
    connect(Costing, &QTimer::timeout, this, &ProfitWindow::reportStep);

    static int windows = 0;
    mKeptTable = QStringLiteral("ProfitRows") + QString::number(++windows);
    bindParameter(ProfitReports::keptRowsParameter(),
                  [this] { return mKept ? QVariant(mKeptTable) : QVariant(); });
    for (const char *name : FilterNames) {
        const QString key = QString::fromLatin1(name);
        bindParameter(key, [this, key] { return mClicked.value(key); });
    }
    connect(ViewBttn, &QPushButton::clicked, this, &ProfitWindow::display);
    connect(PrintBttn, &QPushButton::clicked, this, &ProfitWindow::print);
}

ProfitWindow::~ProfitWindow()
{
    if (mKept)
        ProfitReports::dropKeptRows(SignedIn::connection(), mKeptTable);
}

ReportParameters ProfitWindow::filterValues() const
{
    ReportParameters p;
    // The party is the code the look-up has validated: its name box shows the account.
    if (SelectionOpt[0] && SelectionOpt[0]->isChecked() && !Acc->text().isEmpty())
        p.insert(QStringLiteral("party"), ACodeTxt->text().toLongLong());
    const int employee = chosenEntry(EmployeeList);
    if (SelectionOpt[1]->isChecked() && employee >= 0)
        p.insert(QStringLiteral("employee"), EmployeeList->itemData(employee));
    if (SelectionOpt[3]->isChecked()) {
        p.insert(QStringLiteral("from"), sqlDate(DateFrom->date()));
        p.insert(QStringLiteral("to"), sqlDate(DateTo->date()));
    }
    p.insert(QStringLiteral("today"), Clock::today());
    addFilterValues(p);
    return p;
}

void ProfitWindow::display()
{
    costingStep(1);
}

void ProfitWindow::print()
{
    costingStep(2);
}

void ProfitWindow::focusOn(ProfitReports::Focus focus)
{
    if (focus == ProfitReports::Focus::Party && ACodeTxt)
        ACodeTxt->setFocus();
    else if (focus == ProfitReports::Focus::Employee)
        EmployeeList->setFocus();
}

void ProfitWindow::costingStep(int action)
{
    ProfitReports::Filters filters;
    filters.partyTicked = SelectionOpt[0] && SelectionOpt[0]->isChecked();
    filters.partyNamed = Acc && !Acc->text().isEmpty();
    filters.employeeTicked = SelectionOpt[1]->isChecked();
    filters.employeeMatched = chosenEntry(EmployeeList) >= 0;
    addFilterState(filters);
    if (const auto refusal = ProfitReports::refusal(filters, action == 2)) {
        Messages::inform(this, refusal->text, refusal->title);
        focusOn(refusal->focus);
        return;
    }
    mClicked = filterValues();
    mPending = action;
    ViewBttn->setEnabled(false);
    PrintBttn->setEnabled(false);
    const Session &session = SignedIn::session();
    const ProfitReports::CostDates dates =
        ProfitReports::costDates(SelectionOpt[3]->isChecked(), DateFrom->date(), DateTo->date(),
                                 session.FYStart, session.FYEnd);
    if (!Parent::instance()->CostUpdater(dates.start, dates.end)) {
        ViewBttn->setEnabled(true);
        PrintBttn->setEnabled(true);
        return;
    }
    Costing->start();
}

void ProfitWindow::reportStep()
{
    Costing->stop();
    if (mPending == 2)
        dropRows();
    else
        keepRows();
    if (mPending == 2)
        printStep();
    else
        ShowReport();
    ViewBttn->setEnabled(true);
    PrintBttn->setEnabled(true);
}

void ProfitWindow::keepRows()
{
    // Read over the lines, as the parameters name no kept rows yet. Rows that cannot be kept
    // (the temporary store full, say) leave the report to read the lines for each part, as
    // ShowReport does for any report, and to say so there if those cannot be read either.
    mKept = false;
    mKept = ProfitReports::keepRows(SignedIn::connection(), mKeptTable,
                                    definition().query(parameters()), nullptr);
}

void ProfitWindow::dropRows()
{
    if (mKept)
        ProfitReports::dropKeptRows(SignedIn::connection(), mKeptTable);
    mKept = false;
}

void ProfitWindow::printStep()
{
    PrintReport();
}

} // namespace meridex
