/*
 * Builds the purchase requisition window on top of StockFormWindow and turns what is on screen
 * into the plain values that PurchaseRequisition checks and saves. The constructor lays out the
 * header and the grid, refreshes the costs and then loads; after that the base class reaches this
 * window through the overridden hooks. values() is the way out of the controls: the total, the
 * check and the save each read the form afresh through it. clearKindHeader and fillKindHeader are
 * the way in, so a new header field has to be added to both of them and to values().
 */
#include "documents/purchases/purchaserequisitions.h"

#include "documents/common/lineamounts.h"
#include "base/formats.h"
#include "base/rights.h"
#include "documents/common/documentlines.h"
#include "documents/common/documentqueries.h"
#include "documents/common/linegrid.h"
#include "documents/common/printouts.h"
#include "documents/common/serialpanel.h"
#include "documents/common/tradingwindowparts.h"
#include "documents/purchases/findpurchaserequisitions.h"
#include "documents/purchases/purchaserequisition.h"
#include "documents/purchases/purchaserequisitionprintout.h"
#include "domain/session.h"
#include "platform/report/report.h"
#include "platform/ui/boxfilters.h"
#include "platform/ui/geometry.h"
#include "platform/ui/windowregistry.h"
#include "shell/parent.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>

namespace meridex {

namespace {

// The call matters, not the flag: initialising this constant adds the window to the registry under
// its name at program start. The factory returns a window without a parent, so whoever invokes it
// takes charge of its lifetime.
const bool registeredPurchaseRequisitions =
    WindowRegistry::add(QStringLiteral("PurchaseRequisitions"), WindowKind::Child,
                        [] { return new PurchaseRequisitions; });

constexpr int GridWidth = 14100;
constexpr int WindowWidth = 120 + GridWidth + 120;
constexpr int GridTop = 1860;
constexpr int GridHeight = 5200;
// Positions follow from one another: the buttons start at 1860 + 5200 + 180 = 7240 and the window
// is 7240 + 390 + 180 = 7810 high. A taller grid moves both.
constexpr int ButtonsTop = GridTop + GridHeight + 180;
constexpr int WindowHeight = ButtonsTop + 390 + 180;

DocumentDescriptor requisitionDescriptor()
{
    DocumentDescriptor d;
    d.kind = PurchaseRequisition::Kind;
    d.caption = QStringLiteral("Purchase Requisitions");
    d.blankRows = 100;
    // No postRight is set beside these two rights, because the command row is built without
    // posting.
    d.windowRight = Rights::PurchaseRequisitions;
    d.viewRight = Rights::BrowsePurchaseRequisitions;
    d.voucherAfterSave = -1; // no voucher
    return d;
}

// The item grid's 22 positions; five are shown, the others are filled and recomputed by the
// window and saved with the line.
QList<LineColumn> requisitionColumns()
{
    const Qt::Alignment centre = Qt::AlignCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const QString money = QStringLiteral("0.00;(0.00)");
    // Makes a column of width 0 that stays out of sight but still holds its field for computing
    // and saving.
    const auto hidden = [&](const char *caption, const char *field, const QString &format = {}) {
        return LineColumn{
            QString::fromLatin1(caption), QString::fromLatin1(field), format, right, 0, false};
    };
    // The shown widths add up to 1995 + 5280 + 1800 + 600 + 3795 = 13470, which leaves 630 of the
    // grid's 14100 for the row numbers and the scroll bar. Captions and stored fields differ: the
    // quantity is kept in Packs and the suggested supplier in Packing.
    return {
        {QStringLiteral("           Item Code"), QStringLiteral("ItemCode"), {}, centre, 1995},
        hidden("flowid", "FlowId"),
        // The shown columns fit the grid beside its row numbers and scroll bar.
        {QStringLiteral("  Description"), QStringLiteral("ItemName"), {}, left, 5280},
        hidden("Batch No.", "BatchNo"),
        hidden("Expiry", "Expiry"),
        {QStringLiteral("           Quantity"), QStringLiteral("Packs"), money, centre, 1800},
        hidden("Bonus", "PackPcs"),
        hidden("Total", "StockIn"),
        {QStringLiteral("  Unit"), QStringLiteral("Unit"), {}, centre, 600, false},
        hidden("               Rate", "Rate", money),
        hidden("             Amount", "GrossAmt", money),
        hidden("Disc %", "DiscRate"),
        hidden("  Discount", "DiscAmt", money),
        hidden("Value Excl. Tax", "ItemValue", money),
        hidden("Tax1Type", "Tax1RateType"),
        hidden("GST Rate", "Tax1Rate"),
        hidden("GST Amount", "Tax1Amt", money),
        hidden("Tax2Type", "Tax2RateType"),
        hidden("SED Rate", "Tax2Rate"),
        hidden("SED Amount", "Tax2Amt", money),
        hidden(" Value Incl. Tax", "TotalInclTax", money),
        {QStringLiteral("                     Suggested Supplier"),
         QStringLiteral("Packing"),
         {},
         left,
         3795},
    };
}

} // namespace

PurchaseRequisitions::PurchaseRequisitions(QWidget *parent)
    : StockFormWindow(requisitionDescriptor(), parent)
{
    setObjectName(QStringLiteral("PurchaseRequisitions"));
    buildHeader();
    buildGrid();
    PrintBill = new QPushButton(QStringLiteral("Print"), this);
    buildCommandRow({PrintBill}, ButtonsTop, false); // a requisition never posts
    connect(EditBttn, &QPushButton::clicked, this, [this] {
        // The search is a local object and exec() blocks until it closes, so this window outlives
        // it.
        FindPurchaseRequisitions search(this, this);
        search.exec();
    });
    resize(sizeFromTwips(WindowWidth, WindowHeight));
    // The lines take the year's average costs as of now.
    parentWindow()->CostUpdater(session().FYStart, session().FYEnd);
    // Loading comes last: clearKindHeader and fillKindHeader write to LocationList and D1Dt, which
    // buildHeader creates. In this constructor's body virtual calls already reach the overrides of
    // this class; from the base constructor they would not.
    load();
}

PurchaseRequisitions::~PurchaseRequisitions() = default;

void PurchaseRequisitions::buildHeader()
{
    // A requisition is stored posted; it shows no posting.
    buildFormHeader(QStringLiteral("PURCHASE REQUISITIONS"), 13260);

    caption(QStringLiteral("Inventory Location"), Left, 1030, 1900);
    LocationList = locationBox(2040, 1030, 3000);
    caption(QStringLiteral("Required by Date"), 5280, 1030, 1900);
    // A text box, not a date box, so it takes wording such as "next week". Text beyond 100
    // characters is cut, also when a stored value is put in with setText.
    D1Dt = new QLineEdit(this);
    D1Dt->setMaxLength(100);
    selectAllOnFocus(D1Dt);
    placeTwips(D1Dt, 7200, 1030, 3000, 315);
    caption(QStringLiteral("Employee Reference"), Left, 1430, 1900);
    placeTwips(EmpList, 2040, 1430, 3000, 315);
    caption(QStringLiteral("Remarks"), 5280, 1430, 1900);
    // The width is worked out so that the box ends at Left + GridWidth, flush with the right edge
    // of the grid.
    placeTwips(Desc, 7200, 1430, GridWidth + Left - 7200, 315);

    // The total and its words are kept only to be saved with the header.
    buildHiddenTotals();
}

void PurchaseRequisitions::buildGrid()
{
    ItemGrid::Setup grid;
    // Goes with StockDirection::In in values(): both name the incoming side of a stock line and
    // have to be changed together.
    grid.totalField = QStringLiteral("StockIn");
    grid.priceField = QStringLiteral("ValuationCost2");
    grid.warnShortStock = false; // a request takes nothing from stock
    grid.batchesFromStock = false;
    grid.itemTaxRates = false; // no tax is computed on a requisition
    // A typed code, like a picked one, takes the cost the costing at opening has just written.
    grid.itemsFromDataFile = true;
    grid.blankRows = descriptor().blankRows;
    grid.columns = requisitionColumns();
    buildItemGrid(grid, QRect(Left, GridTop, GridWidth, GridHeight),
                  PurchaseRequisition::linesSql());
    SerialTxt = new SerialPanel(Grid, ItemNameCol, this);
}

PurchaseRequisition::Values PurchaseRequisitions::values() const
{
    PurchaseRequisition::Values v;
    // A new requisition keeps the default tranNo; a loaded one carries its own number.
    if (!NewRec)
        v.tranNo = loadedTranNo();
    const DocumentHeader header = commonHeader();
    v.docNo = header.docNo;
    v.date = header.tranDate;
    v.empId = header.empId;
    v.remarks = header.desc;
    v.cancel = header.cancel;
    v.requiredBy = D1Dt->text();
    // With nothing selected currentData() is invalid and toInt() gives 0, which is why
    // checkDocument tests the list index and not this number.
    v.locationId = LocationList->currentData().toInt();
    v.lines += TradingWindowParts::gridLines(SubTran, StockDirection::In);
    return v;
}

double PurchaseRequisitions::formTotal() const
{
    // Goes through values() instead of adding up the grid, so the total belongs to the same lines
    // that saveDocument would pass on.
    return values().total();
}

void PurchaseRequisitions::clearKindHeader()
{
    // findData gives -1 when the session's location is not in the list. That clears the selection,
    // and checkDocument then reports the location as not valid.
    LocationList->setCurrentIndex(LocationList->findData(session().SLocation));
    D1Dt->clear();
}

void PurchaseRequisitions::afterNewDocument()
{
    PostOpt->setChecked(false); // stored posted; no posting on screen
}

void PurchaseRequisitions::fillKindHeader(const QSqlRecord &header)
{
    // A null LocationTo reads as 0, and a location missing from the list leaves nothing selected,
    // as in clearKindHeader.
    LocationList->setCurrentIndex(
        LocationList->findData(header.value(QStringLiteral("LocationTo")).toInt()));
    D1Dt->setText(header.value(QStringLiteral("D1Date")).toString());
    PostOpt->setChecked(false);
}

SaveCheck PurchaseRequisitions::checkDocument(const DocumentInputs &inputs)
{
    PurchaseRequisition::Inputs requisition;
    // Assigns only the base part, so the common inputs are copied in one go and the requisition's
    // own locationValid is filled in separately below.
    static_cast<DocumentInputs &>(requisition) = inputs;
    requisition.locationValid = LocationList->currentIndex() >= 0;
    return PurchaseRequisition::check(connection(), values(), requisition);
}

std::optional<SavedDocument> PurchaseRequisitions::saveDocument(const SaveContext &context,
                                                                QString *error)
{
    // Reads the form again and does not reuse the values checkDocument saw, so nothing may alter
    // the controls between the check and the save.
    return PurchaseRequisition::save(connection(), values(), context, error);
}

// The form reads the header boxes, which still hold the saved requisition, and its saved lines.
void PurchaseRequisitions::printForm()
{
    StockFormPrint::Form form = printedForm();
    form.requiredBy = D1Dt->text();
    // The print-out builder is passed as a function and not called here; requiredBy has to be in
    // the form before this call.
    showPrintedForm(form, PurchaseRequisitionPrintOut::PurchaseRequisition);
}

} // namespace meridex
