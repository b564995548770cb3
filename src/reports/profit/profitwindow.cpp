/*
 * Runs a profit report in two stages: costingStep answers the click, and reportStep follows when
 * the timer Costing fires. The first stage checks the filters, copies their values into mClicked,
 * locks the buttons and has the unit costs computed; the second shows or prints from mClicked, not
 * from the controls. mKept decides where the report reads: while it is set the bound parameter
 * names the temporary table, otherwise the report reads the document lines. Whatever path a run
 * takes, it has to give the buttons back, through endStep once the timer has fired.
 */
#include "reports/profit/profitwindow.h"

#include "base/clock.h"
#include "base/sqltext.h"
#include "domain/session.h"
#include "platform/ui/boxfilters.h"
#include "platform/ui/columntotals.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "platform/ui/picklist.h"
#include "reports/receivables/receivablesreports.h"
#include "reportframe/codelookup.h"
#include "reportframe/reportfilters.h"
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

} // namespace

ProfitWindow::ProfitWindow(ReportDefinition definition, const Setup &setup, QWidget *parent)
    : ReportWindow(std::move(definition), parent), mFirstPageAhead(setup.firstPageAhead)
{
    // The constructor's parameter hides the method of the same name and has been moved from, so
    // the body asks this->definition().
    setWindowTitle(this->definition().caption);
    resize(sizeFromTwips(12600, 8400));
    Label2 = addLabel(this->definition().caption, 120, 120, 4000);
    Label2->setFont(twipsFont(QStringLiteral("Arial"), 12, true));

    const int left = setup.filtersLeft;
    const int top = setup.filtersTop;
    const int inputLeft = left + 1500;
    mFilters = new ReportFilters::Boxes(this);
    // The null entry keeps the positions equal to the Box indexes, where Period is 3 and 2 is not
    // used.
    const char *captions[] = {"Customer", "Employee", nullptr, "Period From"};
    int row = 0;
    for (int i = 0; i < 4; ++i) {
        if (!captions[i] || (i == ProfitReports::Box::Party && !setup.partyFilter))
            continue;
        // Rows count the boxes placed, not their indexes: with filtersTop 600 they stand at 600,
        // 960 and 1320, and without the party filter the employee moves up to 600 and the period
        // to 960.
        const int rowTop = top + row * 360;
        ++row;
        SelectionOpt[i] = mFilters->addBox(i, QString::fromLatin1(captions[i]), left, rowTop, 1400);
        // The filters are taken at the click (filterValues), so none is bound here.
        if (i == ProfitReports::Box::Party) {
            party = new CodeLookup(this, CodeLookup::Form::Party, inputLeft, rowTop, 1100, 3600,
                                   6480, 3000, -1, rowTop + 330);
            ACodeTxt = party->codeBox();
            Acc = party->nameBox();
            AccCodeList = party->list();
            mFilters->addLookup(i, party, QString());
        } else if (i == ProfitReports::Box::Employee) {
            QString error;
            const auto employees = Receivables::employees(SignedIn::connection(), &error);
            if (!employees)
                Messages::critical(this, QStringLiteral("The lists could not be read.\n") + error,
                                   windowTitle());
            EmployeeList = mFilters->addList(i, employees, QString(), inputLeft, rowTop, 3600);
        } else {
            const ReportFilters::Period period =
                ReportFilters::addPeriod(this, inputLeft, rowTop, QStringLiteral("dd-MM-yyyy"));
            DateFrom = period.from;
            DateTo = period.to;
            for (QDateEdit *picker : {DateFrom, DateTo})
                picker->setDateRange(QDate(2000, 1, 1), QDate(2030, 12, 31));
            mFilters->addPeriod(i, period, false);
        }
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
    // The boxes take the totals by position, so a definition passed in needs at least three, in
    // this order.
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
        // Columns are matched by field name whatever its case, so each report may order its
        // columns its own way. The boxes array must stay in the order of totals, and a total whose
        // field has no column is not added.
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
    // The windows share the signed-in connection and so its temporary tables; a number of its own
    // (ProfitRows1, ProfitRows2) keeps one window from replacing the rows of another.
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
    // The party is the code its look-up names, the employee the entry its list names.
    for (const auto &[index, name] : {std::pair{ProfitReports::Box::Party, "party"},
                                      std::pair{ProfitReports::Box::Employee, "employee"}}) {
        const QVariant value = SelectionOpt[index] ? mFilters->value(index) : QVariant();
        if (!value.isNull())
            p.insert(QString::fromLatin1(name), value);
    }
    if (mFilters->ticked(ProfitReports::Box::Period)) {
        p.insert(QStringLiteral("from"), sqlDate(DateFrom->date()));
        p.insert(QStringLiteral("to"), sqlDate(DateTo->date()));
    }
    p.insert(QStringLiteral("today"), Clock::today());
    // A window's own values reach the report through the constructor's bindings only under a name
    // listed in FilterNames.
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

void ProfitWindow::costingStep(int action)
{
    if (mFilters->refused(ProfitReports::checks(), action == 2))
        return;
    mClicked = filterValues();
    mPending = action;
    // mClicked and mPending hold one run only, so both buttons stay off until it ends; a second
    // click would change them under the waiting timer.
    ViewBttn->setEnabled(false);
    PrintBttn->setEnabled(false);
    const Session &session = SignedIn::session();
    const ProfitReports::CostDates dates =
        ProfitReports::costDates(mFilters->ticked(ProfitReports::Box::Period), DateFrom->date(),
                                 DateTo->date(), session.FYStart, session.FYEnd);
    if (!Parent::instance()->CostUpdater(dates.start, dates.end)) {
        // A false result ends the run here: the timer is not started, so endStep would not come to
        // enable the buttons.
        ViewBttn->setEnabled(true);
        PrintBttn->setEnabled(true);
        return;
    }
    Costing->start();
}

void ProfitWindow::reportStep()
{
    Costing->stop();
    // The old rows go first because they belong to the previous click. While mKept is set the
    // query would name them, so a print-out, a first page or a new keepRows would read the earlier
    // run's figures.
    dropRows();
    if (mPending == 2) {
        printStep();
        endStep();
        return;
    }
    const auto keepAndShow = [this] {
        keepRows();
        ShowReport();
        endStep();
    };
    if (!mFirstPageAhead) {
        keepAndShow();
        return;
    }
    // The first page comes from the report's query at once; the rows kept for the run, and with
    // them the count, the totals and the grid's run, follow once it is on the screen.
    if (!showFirstPage()) {
        endStep();
        return;
    }
    // A delay of zero returns to the event loop, which can paint the first page before the long
    // read starts. The buttons stay off until that read is done, and with this as its context the
    // call is dropped if the window is destroyed first.
    QTimer::singleShot(0, this, keepAndShow);
}

void ProfitWindow::endStep()
{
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
    // Clearing the flag also empties the bound table name, so the next query goes back to the
    // lines.
    mKept = false;
}

void ProfitWindow::printStep()
{
    PrintReport();
}

} // namespace meridex
