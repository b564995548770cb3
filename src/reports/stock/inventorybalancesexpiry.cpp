/*
 * Lists stock by batch and expiry date, optionally limited to a horizon of days, and prints it.
 * The checks in refused() come before each new run, and the horizon and the order reach the query
 * as bound parameters. Display and Print both go back to item-code order, while a click on one of
 * two headings rereads the rows already shown in another order.
 */
#include "reports/stock/inventorybalancesexpiry.h"

#include "platform/ui/geometry.h"
#include "platform/ui/pagedquerymodel.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowregistry.h"
#include "reports/stock/expirybalances.h"
#include "reports/stock/stockfilterpanel.h"
#include "domain/session.h"
#include "shell/parent.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace meridex {

namespace {

const bool registeredInventoryBalancesExpiry =
    WindowRegistry::add(QStringLiteral("InventoryBalancesExpiry"), WindowKind::Child,
                        [] { return new InventoryBalancesExpiry; });

// Positions in the column order of expiryQuery(), counted from 0: ItemCode is 0, ItemName 1,
// BatchNo 2, Expiry 3 and ExpiryDays 4. They must change together with that query.
constexpr int CodeColumn = 0;
constexpr int DaysColumn = 4;

} // namespace

InventoryBalancesExpiry::InventoryBalancesExpiry(QWidget *parent)
    : ReportWindow(StockReports::expiryReport(), parent)
{
    resize(sizeFromTwips(15000, 8200));
    Label5 = addLabel(QStringLiteral("Inventory Items Expiry"), 120, 120, 3200);
    Label5->setFont(twipsFont(QStringLiteral("Arial"), 12, true));

    mFilters = new StockFilterPanel(this, &SignedIn::connection(), {});
    mFilters->bindTo(*this);
    static_cast<StockFilterControls &>(*this) = *mFilters;

    DaysOpt = new QCheckBox(QStringLiteral("Expiry in Days"), this);
    placeTwips(DaysOpt, 120, 1980, 1700, 315);
    DaysList = new QComboBox(this);
    DaysList->addItems(StockReports::expiryHorizons());
    // No horizon is preselected, so ticking the box without choosing one is a state that refused()
    // passes on to the checks.
    DaysList->setCurrentIndex(-1);
    DaysList->setEnabled(false);
    placeTwips(DaysList, 1900, 1950, 1700, 315);
    connect(DaysOpt, &QCheckBox::toggled, DaysList, &QWidget::setEnabled);

    ViewBttn = addButton(QStringLiteral("Display"), 8400, 1950, 1100);
    ViewBttn->setToolTip(QStringLiteral("View Balances"));
    PrintBttn = addButton(QStringLiteral("Print"), 9600, 1950, 1100);
    PrintBttn->setToolTip(QStringLiteral("Print Balances"));

    DetailGrid = reportGrid();
    placeTwips(DetailGrid, 0, 2520, 15000, 5580);
    connect(DetailGrid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &InventoryBalancesExpiry::sortBy);

    // The tick decides, not the list, because unticking only disables the list and leaves its
    // choice in place. An empty value means no horizon. With "1 Month" the value is 30: a batch
    // expiring in 29 days is kept, one expiring in 30 is not, and batches already expired stay in.
    bindParameter(QStringLiteral("horizonDays"), [this]() -> QVariant {
        if (!DaysOpt->isChecked())
            return {};
        const std::optional<int> days = StockReports::expiryHorizonDays(DaysList->currentIndex());
        return days ? QVariant(*days) : QVariant();
    });
    bindParameter(QStringLiteral("byDays"), [this] { return QVariant(mByDays); });
    connect(ViewBttn, &QPushButton::clicked, this, &InventoryBalancesExpiry::display);
    connect(PrintBttn, &QPushButton::clicked, this, &InventoryBalancesExpiry::print);
}

// True means stop: the user has been told why and the focus has been moved. The horizon controls
// belong to this window and not to the panel, so their state is added to the panel's filters
// before the check.
bool InventoryBalancesExpiry::refused(bool print)
{
    StockChecks::Filters filters = mFilters->filters();
    filters.daysTicked = DaysOpt->isChecked();
    filters.daysChosen = DaysList->currentIndex() >= 0;
    const std::optional<StockChecks::Refusal> refusal = StockChecks::expiryRefusal(filters, print);
    if (!refusal)
        return false;
    Messages::inform(this, refusal->text, refusal->title);
    mFilters->focus(refusal->focus);
    return true;
}

void InventoryBalancesExpiry::display()
{
    if (refused(false))
        return;
    // Must come before ShowReport(), which reads the order through the bound parameter; otherwise
    // an earlier click on the days heading would carry over.
    mByDays = false;
    ShowReport();
}

void InventoryBalancesExpiry::print()
{
    if (refused(true))
        return;
    mByDays = false;
    PrintReport();
}

// Other columns and an empty list are ignored. The order depends on the column alone, so a second
// click on the same heading does not reverse it: column 4 sets true each time, column 0 false.
void InventoryBalancesExpiry::sortBy(int column)
{
    if ((column != CodeColumn && column != DaysColumn) || reportModel()->rowCount() == 0)
        return;
    // The rows shown are read again in the new order, under the filters they were shown with.
    mByDays = column == DaysColumn;
    showAgainWith(QStringLiteral("byDays"), mByDays);
}

} // namespace meridex
