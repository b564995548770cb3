/*
 * Shows the aging report of one side, customers or vendors, chosen by the Side given to the
 * constructor. Both day layouts are in the grid at once as eight bucket columns, and showLayout
 * hides the four that are not chosen together with their totals boxes. The controls reach the
 * report through bound parameters, and the constructor runs it once at its end. beforePrint sets
 * the side in the main window, a value that the windows of both sides share.
 */
#include "reports/receivables/agingwindow.h"

#include "base/clock.h"
#include "base/sqltext.h"
#include "domain/session.h"
#include "platform/ui/columntotals.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "platform/ui/picklist.h"
#include "platform/ui/windowlook.h"
#include "platform/ui/windowregistry.h"
#include "reportframe/codelookup.h"
#include "reportframe/reportfilters.h"
#include "shell/parent.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace meridex {

namespace {

using Receivables::Side;

const bool registeredAgingWindows = addSideWindows<AgingWindow>("AgingDebtors", "AgingCreditors");

// The grid's columns: the first of each layout's four buckets, and the balance.
constexpr int FirstBucket = 6;
// The eight buckets fill columns 6 to 9 for the first layout and 10 to 13 for the second, so the
// balance follows at 14. A column added to the report before them shifts both constants.
constexpr int BalanceColumn = 14;

} // namespace

AgingWindow::AgingWindow(Side side, QWidget *parent)
    : ReceivablesWindow(Receivables::agingReport(side), QSize(15000, 8400), parent), mSide(side)
{
    const bool vendor = side == Side::Payables;
    setObjectName(vendor ? QStringLiteral("AgingCreditors") : QStringLiteral("AgingDebtors"));
    addHeading(windowTitle(), 5000);

    AllOpt = new QRadioButton(
        vendor ? QStringLiteral("All Vendors") : QStringLiteral("All Customers"), this);
    placeTwips(AllOpt, 120, 600, 1700, 315);
    SelectOpt = new QRadioButton(
        vendor ? QStringLiteral("Select Vendor") : QStringLiteral("Select Customer"), this);
    placeTwips(SelectOpt, 1900, 600, 1800, 315);
    AllOpt->setChecked(true);
    party =
        new CodeLookup(this, CodeLookup::Form::Party, 3780, 600, 1100, 3600, 6480, 3000, -1, 1080);
    ACodeTxt = party->codeBox();
    Acc = party->nameBox();
    AccCodeList = party->list();

    mFilters = new ReportFilters::Boxes(this);
    mFilters->addOption(Receivables::AgingBox::Party, SelectOpt);
    mFilters->addLookup(Receivables::AgingBox::Party, party, QStringLiteral("party"));
    // The employee box and its list are created for customers only; SelectionOpt and EmployeeList
    // are not set here in a vendor window.
    if (!vendor) {
        SelectionOpt = mFilters->addBox(Receivables::AgingBox::Employee, QStringLiteral("Employee"),
                                        120, 990, 1700);
        QString error;
        const auto employees = Receivables::employees(SignedIn::connection(), &error);
        if (!employees)
            Messages::critical(this, QStringLiteral("The employees could not be read.\n") + error,
                               windowTitle());
        EmployeeList = mFilters->addList(Receivables::AgingBox::Employee, employees,
                                         QStringLiteral("employee"), 1900, 990, 3600);
    }

    GapOpt[0] =
        new QRadioButton(QStringLiteral("Days Gap (0-10, 11-20, 21-30 and Above 30 Days)"), this);
    placeTwips(GapOpt[0], 8700, 600, 4200, 315);
    GapOpt[1] =
        new QRadioButton(QStringLiteral("Days Gap (0-30, 31-60, 61-90 and Above 90 Days)"), this);
    placeTwips(GapOpt[1], 8700, 990, 4200, 315);
    GapOpt[0]->setChecked(true);
    addButtons(12000, 1380);

    Grid = reportGrid();
    placeTwips(Grid, 0, 1860, 15000, 5700);
    const TotalsStrip strip = addTotalsStrip(
        this, 7620, 15000, 480, QStringLiteral("Totals ") + SignedIn::session().CurrencySymbol, 90,
        FirstBucket - 1);
    LedgerTotals = strip.frame;
    TtlLbl = strip.caption;
    const QStringList fields = Receivables::bucketFields() + QStringList{QStringLiteral("BalAmt")};
    // Box i sums fields[i] and stands under column 6 + i, so bucketFields has to give its eight
    // names in the grid's column order; the ninth box, named T9, is the balance.
    for (int i = 0; i < 9; ++i) {
        T[i] = addTotalBox(fields[i], LedgerTotals, 0, 60, 1200);
        T[i]->setObjectName(QStringLiteral("T%1").arg(i + 1));
        strip.underColumns->add(T[i], i < 8 ? FirstBucket + i : BalanceColumn);
    }
    // GapOpt[0] was checked before its signal is connected below, so the first hiding of columns
    // is done by this call.
    showLayout();

    // The date is asked for at each reading, so a window left open past midnight ages by the new
    // day.
    bindParameter(QStringLiteral("today"), [] { return sqlDate(Clock::today()); });
    bindParameter(QStringLiteral("layout"),
                  [this] { return QVariant(GapOpt[1]->isChecked() ? 1 : 0); });
    // The print-outs take their side from the main window's SaleOrPurchase, which Print sets to
    // this window's side (beforePrint): bound as that value from the start, the grid shown
    // before Print already shows the choices printed and is not read again.
    bindParameter(QStringLiteral("saleOrPurchase"),
                  [side] { return QVariant(Receivables::saleOrPurchaseOf(side)); });
    connect(GapOpt[0], &QRadioButton::toggled, this, &AgingWindow::showLayout);
    ShowReport();
}

void AgingWindow::showLayout()
{
    const bool tenDays = GapOpt[0]->isChecked();
    for (int i = 0; i < 8; ++i) {
        // Buckets 0 to 3 show when tenDays is true and 4 to 7 when it is false. T[8], the balance,
        // is outside the loop and keeps its state.
        const bool shown = (i < 4) == tenDays;
        Grid->setColumnHidden(FirstBucket + i, !shown);
        T[i]->setVisible(shown);
    }
}

bool AgingWindow::refused(bool print)
{
    return mFilters->refused(Receivables::agingChecks(mSide), print);
}

void AgingWindow::beforePrint()
{
    // A window of the other side may have printed since, so the shared value is set again before a
    // print.
    Parent::instance()->SaleOrPurchase = Receivables::saleOrPurchaseOf(mSide);
}

} // namespace meridex
