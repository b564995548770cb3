/*
 * Shows the stock ledger of one item with the balance brought forward, its totals and the closing
 * balance. ShowLedger() is the core: it reads the opening quantity, stores it in members that the
 * bound parameters expose, and then runs the report, so that order is essential. Display, Print
 * and Excel run the checks and then ShowLedger(), and the last two go on only if it succeeded. A
 * window opened through the hand-over in Parent runs ShowLedger() at once, without the checks.
 */
#include "reports/stock/inventoryledgers.h"

#include "base/formats.h"
#include "masters/listbinding.h"
#include "platform/ui/columntotals.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "platform/ui/picklist.h"
#include "platform/ui/reportexport.h"
#include "platform/ui/windowregistry.h"
#include "reportframe/itemcodeentry.h"
#include "reports/stock/stockchecks.h"
#include "reports/stock/stockfilterpanel.h"
#include "reports/stock/stockledger.h"
#include "domain/session.h"
#include "shell/parent.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace meridex {

namespace {

const bool registeredInventoryLedgers = WindowRegistry::add(
    QStringLiteral("InventoryLedgers"), WindowKind::Child, [] { return new InventoryLedgers; });

// The part after the semicolon is for negative quantities, so -12.5 reads (12.50).
const QString Amount = QStringLiteral("0.00;(0.00)");
// Counted from 0. Both the brought-forward quantity above the grid and the closing balance below
// it are aligned by this column, so the two stay in line.
constexpr int BalanceColumn = 12;

// Returns the label it was given, so that it can wrap addLabel() in a single expression.
QLabel *boldRight(QLabel *label)
{
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

InventoryLedgers::InventoryLedgers(QWidget *parent)
    : ReportWindow(StockReports::ledgerReport(), parent)
{
    Parent *main = Parent::instance();
    resize(sizeFromTwips(15000, 8100));
    Label5 = addLabel(QStringLiteral("Inventory Ledgers"), 120, 120, 2800);
    Label5->setFont(twipsFont(QStringLiteral("Arial"), 12, true));
    Label1 = addLabel(QStringLiteral("Select Item"), 120, 630, 1100);
    ICode = new QLineEdit(this);
    placeTwips(ICode, 1260, 600, 1800, 315);
    QFont bold = ICode->font();
    bold.setBold(true);
    ICode->setFont(bold);
    ICode->setAlignment(Qt::AlignCenter);
    IName = new QLineEdit(this);
    placeTwips(IName, 3120, 600, 4400, 315);
    mCode = new ItemCodeEntry(this, &SignedIn::connection(), ItemCodeEntry::Accepts::AllItems);
    mCode->addBox(ICode, IName, 1080);
    ItemCodeList = mCode->list();

    LocationOpt = new QCheckBox(QStringLiteral("Inventory Location"), this);
    placeTwips(LocationOpt, 7800, 600, 1900, 315);
    LocationList = StockFilterPanel::locationCombo(this, &SignedIn::connection());
    placeTwips(LocationList, 9750, 600, 2800, 315);
    LocationList->setEnabled(false);
    connect(LocationOpt, &QCheckBox::toggled, LocationList, &QWidget::setEnabled);

    DateOpt = new QCheckBox(QStringLiteral("Period From"), this);
    placeTwips(DateOpt, 120, 1020, 1400, 315);
    LedgerDt = addPeriod(1560, 3720, 1020, 1600);
    Label2 = addLabel(QStringLiteral("To"), 3260, 1050, 400);
    // Both dates start disabled, matching the unticked box, and follow it from then on through the
    // signal.
    for (QDateEdit *picker : LedgerDt) {
        picker->setEnabled(false);
        connect(DateOpt, &QCheckBox::toggled, picker, &QWidget::setEnabled);
    }

    ViewBttn = addButton(QStringLiteral("Display"), 5520, 990, 1100);
    ViewBttn->setToolTip(QStringLiteral("View Inventory Ledger"));
    PrintBttn = addButton(QStringLiteral("Print"), 6720, 990, 1100);
    PrintBttn->setToolTip(QStringLiteral("Print Inventory Ledger"));
    ExcelBttn = addButton(QStringLiteral("Excel"), 7920, 990, 1100);
    ExcelBttn->setToolTip(QStringLiteral("Export to Excel"));
    MultiBttn = addButton(QStringLiteral("Print Multiple Ledgers"), 9120, 990, 2400);
    MultiBttn->setToolTip(QStringLiteral("View Ledger"));

    DetailGrid = reportGrid();
    placeTwips(DetailGrid, 0, 1800, 15000, 5700);
    OBLbl1 = boldRight(addLabel({}, 6000, 1470, 5500));
    OBLbl2 = boldRight(addLabel({}, 0, 1470, 1200));

    DetailTotals = new QFrame(this);
    DetailTotals->setFrameShape(QFrame::StyledPanel);
    placeTwips(DetailTotals, 0, 7560, 15000, 480);
    TotalIn = addTotalBox(QStringLiteral("StockIn"), DetailTotals, 0, 60, 1005);
    TotalOut = addTotalBox(QStringLiteral("StockOut"), DetailTotals, 0, 60, 1005);
    Label4 = addLabel(QStringLiteral("Balance"), 0, 90, 1000, DetailTotals);
    Balance = new QLineEdit(DetailTotals);
    Balance->setReadOnly(true);
    Balance->setAlignment(Qt::AlignRight);
    placeTwips(Balance, 0, 60, 1200, 315);
    for (QLineEdit *box : {TotalIn, TotalOut, Balance}) {
        // Reuses the bold font made for the item code box. Without focus the totals stay out of
        // the tab order.
        box->setFont(bold);
        box->setFocusPolicy(Qt::NoFocus);
    }
    auto *underColumns = new ColumnTotals(DetailGrid);
    underColumns->add(TotalIn, 3);
    underColumns->add(TotalOut, 4);
    underColumns->add(Label4, 11);
    underColumns->add(Balance, BalanceColumn);

    LTranNo = hiddenBox(this);
    LTranType = hiddenBox(this);
    followCurrentRow(LTranNo, QStringLiteral("TranNo"));
    followCurrentRow(LTranType, QStringLiteral("TranType"));
    WaitPic = addWaitPicture(4500, 3000);

    bindParameter(QStringLiteral("itemCode"), [this] { return QVariant(ICode->text()); });
    bindParameter(QStringLiteral("itemName"), [this] { return QVariant(IName->text()); });
    // Three cases: unticked gives an empty value, meaning every location; ticked with a matched
    // entry gives its id; ticked without one gives 0. The 0 keeps an unmatched entry from passing
    // as no location filter, which matters because ShowLedger() itself makes no checks.
    bindParameter(QStringLiteral("locationId"), [this]() -> QVariant {
        if (!LocationOpt->isChecked())
            return {};
        const QVariant id = ListBinding::boundValue(LocationList);
        return id.isValid() ? id : QVariant(0);
    });
    bindParameter(QStringLiteral("locationName"), [this]() -> QVariant {
        return LocationOpt->isChecked() ? QVariant(LocationList->currentText()) : QVariant();
    });
    bindParameter(QStringLiteral("period"), [this] { return QVariant(DateOpt->isChecked()); });
    // These two read members and not controls. They carry the right figures only after
    // ShowLedger() has set them for the current item and filters.
    bindParameter(QStringLiteral("opening"), [this] { return QVariant(mOpening); });
    bindParameter(QStringLiteral("openingShown"), [this] { return QVariant(mOpeningShown); });

    connect(ViewBttn, &QPushButton::clicked, this, &InventoryLedgers::display);
    connect(PrintBttn, &QPushButton::clicked, this, &InventoryLedgers::print);
    connect(ExcelBttn, &QPushButton::clicked, this, &InventoryLedgers::exportLedger);
    // Opens the window registered under this name; the item and filters chosen here are not handed
    // over.
    connect(MultiBttn, &QPushButton::clicked, this,
            [] { Parent::instance()->openWindow(QStringLiteral("PrintBins")); });

    // The hand-over comes last because ShowLedger() needs the controls and the bindings above. The
    // location and period boxes are still unticked here, so the ledger is not narrowed by either.
    // Clearing BOpen afterwards keeps the next ledger window from taking up the same item again.
    if (main->BOpen) {
        ICode->setText(main->BalCodeRef);
        ShowLedger();
        main->BOpen = false;
    }
    main->LOpen = false;
}

bool InventoryLedgers::ShowLedger()
{
    // The old opening is cleared first, so that a failed read cannot leave the quantity of another
    // item on display or in the parameters.
    mOpening = 0;
    mOpeningShown = false;
    OBLbl1->clear();
    OBLbl2->clear();
    const ReportParameters values = parameters();
    QString error;
    const std::optional<StockReports::LedgerOpening> opening =
        StockReports::ledgerOpening(SignedIn::connection(), StockReports::scopeOf(values),
                                    StockReports::ledgerFilterOf(values), &error);
    // An empty result means the read failed, with the reason in error. An item that merely has no
    // opening to show comes back as a result with shown false and carries on below.
    if (!opening) {
        Messages::critical(this, QStringLiteral("The ledger could not be read.\n") + error,
                           windowTitle());
        return false;
    }
    mOpening = opening->quantity;
    mOpeningShown = opening->shown;
    if (mOpeningShown) {
        OBLbl1->setText(QStringLiteral("Balance Brought Forward"));
        OBLbl2->setText(Formats::format(mOpening, Amount));
    }
    // The opening quantity stands above the balance column.
    const auto [left, width] = ColumnTotals::shownColumn(DetailGrid, BalanceColumn, OBLbl2);
    // A width of 0 means there is no visible column to align with, and the label then keeps its
    // place. Only the left edge and the width are taken from the column.
    if (width > 0)
        OBLbl2->setGeometry(left, OBLbl2->y(), width, OBLbl2->height());
    const bool shown = ShowReport();
    // The parameters are gathered anew: the set in values was taken while the opening was still 0
    // and would give a balance without the quantity brought forward.
    Balance->setText(Formats::format(StockReports::ledgerBalance(parameters(), summary()), Amount));
    ItemCodeList->hide();
    return shown;
}

// Returns true if the run must stop. The item counts as given when the name box is filled, not the
// code box, so a typed code without a name is refused. Of the focus targets only the item code is
// handled here; other refusals leave the focus where it is.
bool InventoryLedgers::refused(bool print)
{
    const std::optional<StockChecks::Refusal> refusal =
        StockChecks::ledgerRefusal(!IName->text().isEmpty(), LocationOpt->isChecked(),
                                   ListBinding::matched(LocationList), print);
    if (!refusal)
        return false;
    Messages::inform(this, refusal->text, refusal->title);
    if (refusal->focus == StockChecks::Focus::ItemCode)
        ICode->setFocus();
    return true;
}

void InventoryLedgers::display()
{
    if (!refused(false))
        ShowLedger();
}

// ShowLedger() has to run before PrintReport(), since it sets the opening that the print-out takes
// from the parameters.
void InventoryLedgers::print()
{
    if (!refused(true) && ShowLedger())
        PrintReport();
}

void InventoryLedgers::exportLedger()
{
    // Leaves before the export if the checks refuse or the ledger could not be run, because the
    // sheet is made from the summary of that run.
    if (refused(false) || !ShowLedger())
        return;
    exportToSpreadsheet(
        this, StockReports::ledgerSheet(SignedIn::connection(), parameters(), summary()), WaitPic);
}

} // namespace meridex
