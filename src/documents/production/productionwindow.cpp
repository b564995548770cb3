/*
 * Shows one production document for entry: header boxes, a grid of components, a grid of products
 * and the cost boxes between them. values() gathers the whole screen into Production::Values, and
 * the totals, the checks and the save all work from that, so they see the same figures. mTotalling
 * is shared by the methods that set the cost boxes from code; it holds off DocumentTotals(), which
 * every change of those boxes would otherwise run. Importing a bill of material fills both grids,
 * and a saved note is printed from a timer before the window moves on to a new document.
 */
#include "documents/production/productionwindow.h"

#include "base/accounttypes.h"
#include "documents/common/lineamounts.h"
#include "base/cellvalues.h"
#include "base/documentkinds.h"
#include "base/formats.h"
#include "base/money.h"
#include "base/rights.h"
#include "documents/common/amountbox.h"
#include "documents/common/documentlines.h"
#include "documents/common/documentqueries.h"
#include "documents/common/linegrid.h"
#include "documents/common/printouts.h"
#include "documents/common/tradingwindowparts.h"
#include "documents/common/voucherhandover.h"
#include "documents/production/findproduction.h"
#include "documents/production/prodassembly.h"
#include "documents/production/production.h"
#include "platform/db/recordset.h"
#include "platform/report/report.h"
#include "platform/report/reportdata.h"
#include "platform/ui/boxfilters.h"
#include "platform/ui/chosenentry.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowregistry.h"
#include "shell/parent.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStandardItemModel>
#include <QSqlRecord>
#include <QTimer>

#include <algorithm>

namespace meridex {

namespace {

// (named apart from DocumentWindow's own layout constants, which a member would see first)
constexpr int ProdLeft = 120;
constexpr int ProdGridWidth = 14640;
constexpr int ProdFormWidth = ProdLeft + ProdGridWidth + 120;
// The vertical positions follow from one another, so a changed grid height moves everything below
// it: the costs stand at 1830 + 700 + 2700 + 60 = 5290, the second frame at 5770, the words at
// 8450 and the buttons at 8870, for a form 9440 high. All are twips, 1440 to the inch.
constexpr int ProdFrameInTop = 1830;
constexpr int ProdGridInHeight = 2700;
constexpr int ProdCostsTop = ProdFrameInTop + 700 + ProdGridInHeight + 60;
constexpr int ProdFrameInHeight = ProdCostsTop + 420 - ProdFrameInTop;
constexpr int ProdFrameOutTop = ProdFrameInTop + ProdFrameInHeight + 60;
constexpr int ProdGridOutHeight = 1800;
constexpr int ProdFrameOutHeight = 700 + ProdGridOutHeight + 120;
constexpr int ProdWordsTop = ProdFrameOutTop + ProdFrameOutHeight + 60;
constexpr int ProdCommandsTop = ProdWordsTop + 420;
constexpr int ProdFormHeight = ProdCommandsTop + 390 + 180;
const QString ProdTotalsFormat = QStringLiteral("0.00; (0.00)");

// A caption a little below top, as the boxes beside it stand.
QLabel *productionCaption(QWidget *window, const QString &text, int left, int top, int width)
{
    return TradingWindowParts::caption(window, text, left, top + 30, width);
}

// NoInsert keeps a typed name from becoming an entry of the list. Each entry carries its account
// code as user data, the role that findData() searches by default and that
// chosenProductionAccount() reads back.
QComboBox *productionAccountBox(QWidget *window, const QList<Production::Account> &accounts)
{
    auto *box = new QComboBox(window);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    // The entries are made before the box shows them, in one model: the outsourced parties are
    // every customer and supplier, thousands in a large file, and a box that takes them one by
    // one answers each.
    auto *entries = new QStandardItemModel(int(accounts.size()), 1, box);
    for (int row = 0; row < accounts.size(); ++row) {
        auto *entry = new QStandardItem(accounts.at(row).name);
        entry->setData(accounts.at(row).code, Qt::UserRole);
        entries->setItem(row, entry);
    }
    box->setModel(entries);
    // A combo box selects its first entry when it is given a filled model; without this line an
    // account nobody picked would look chosen.
    box->setCurrentIndex(-1);
    return box;
}

// The entry picked, or the first whose name was typed (letter case ignored); -1 when none.
int shownAccountEntry(const QComboBox *box)
{
    return chosenEntry(box, Qt::MatchFixedString);
}

// The name returned is the list's own, not the text typed, so a name typed in another letter case
// is still stored as the account spells it. No match gives code 0.
Production::Account chosenProductionAccount(const QComboBox *box)
{
    const int entry = shownAccountEntry(box);
    if (entry < 0)
        return {};
    return {box->itemData(entry).toLongLong(), box->itemText(entry)};
}

// Shows the entry of the code; none (an empty box) for 0 or a code not in the list.
void showAccountCode(QComboBox *box, qint64 code)
{
    // Code 0 means no account, so it is never searched for. The text is cleared as well, because
    // shownAccountEntry() also matches typed text and a leftover name could still count as a
    // choice.
    const int entry = code == 0 ? -1 : box->findData(code);
    box->setCurrentIndex(entry);
    if (entry < 0)
        box->setEditText(QString());
}

// Text that is not a number counts as 0, so the totals can be worked out at any moment while a
// cost is being typed.
double costBoxAmount(const QLineEdit *box)
{
    return Money::roundCents(Formats::number(box->text()).value_or(0));
}

// Writes a line's values into a row of the grid's lines (its quantity in totalField).
void writeProductionLine(DocumentLines *lines, int row, const TradingLine &line,
                         const QString &totalField)
{
    // A figure that is not set is written as an invalid QVariant, which leaves the cell blank
    // instead of showing 0. No batch is among the fields written here.
    const ItemLine &a = line.amounts;
    const auto amount = [](const std::optional<double> &value) {
        return value ? QVariant(*value) : QVariant();
    };
    const auto kind = [](const std::optional<bool> &value) {
        return value ? QVariant(*value) : QVariant();
    };
    lines->setValue(row, QStringLiteral("ItemCode"), line.itemCode);
    lines->setValue(row, QStringLiteral("ItemName"), line.itemName);
    lines->setValue(row, QStringLiteral("Unit"), line.unit);
    lines->setValue(row, QStringLiteral("Packs"), amount(a.quantity));
    lines->setValue(row, QStringLiteral("PackPcs"), amount(a.bonus));
    // This is the one field whose name depends on the grid: the caller passes the stock-out total
    // for components and the stock-in total for products.
    lines->setValue(row, totalField, amount(a.totalQuantity));
    lines->setValue(row, QStringLiteral("Rate"), amount(a.rate));
    lines->setValue(row, QStringLiteral("GrossAmt"), amount(a.grossAmt));
    lines->setValue(row, QStringLiteral("DiscRate"), amount(a.discRate));
    lines->setValue(row, QStringLiteral("DiscAmt"), amount(a.discAmt));
    lines->setValue(row, QStringLiteral("ItemValue"), amount(a.itemValue));
    lines->setValue(row, QStringLiteral("Tax1RateType"), kind(a.tax1Type));
    lines->setValue(row, QStringLiteral("Tax1Rate"), amount(a.tax1Rate));
    lines->setValue(row, QStringLiteral("Tax1Amt"), amount(a.tax1Amt));
    lines->setValue(row, QStringLiteral("Tax2RateType"), kind(a.tax2Type));
    lines->setValue(row, QStringLiteral("Tax2Rate"), amount(a.tax2Rate));
    lines->setValue(row, QStringLiteral("Tax2Amt"), amount(a.tax2Amt));
    lines->setValue(row, QStringLiteral("TotalInclTax"), amount(a.totalInclTax));
}

} // namespace

// The constructor calls this to make the argument for its base class, before any member of the
// window exists, so it must not depend on the window's own state.
DocumentDescriptor ProductionWindow::descriptorOf()
{
    DocumentDescriptor descriptor;
    descriptor.kind = DocKind::Production;
    descriptor.caption = QStringLiteral("Production & Assembly");
    descriptor.blankRows = 500;
    descriptor.windowRight = Rights::ProductionAndProductionNotes;
    descriptor.postRight = Rights::PostProductionAndProductionNotes;
    descriptor.viewRight = Rights::BrowseProductionAndProductionNotes;
    descriptor.voucherAfterSave = SaveAndVoucher;
    // No to the re-post question drops the edits by reloading the stored document; nothing is
    // saved or printed then.
    return descriptor;
}

ProductionWindow::ProductionWindow(QWidget *parent) : DocumentWindow(descriptorOf(), parent)
{
    buildHeader();
    buildComponents();
    buildProducts();
    // The buttons come last: their set-up uses ImportBttn from buildProducts(), and the print
    // shortcut works on both grids.
    buildButtons();
    resize(sizeFromTwips(ProdFormWidth, ProdFormHeight));

    // The print step runs once per save, from the timer, for the note and the voucher alike.
    PrintTimer->disconnect(this);
    // The line above drops whatever the timer was connected to in this window, so the base class's
    // handling of the timeout cannot run beside printSaved().
    connect(PrintTimer, &QTimer::timeout, this, &ProductionWindow::printSaved);

    // The lines take the year's average costs as of now.
    parentWindow()->CostUpdater(session().FYStart, session().FYEnd);
    // Loading waits until all boxes and grids exist and the average costs have been recomputed,
    // since the item grids take their prices from the data file.
    load();
}

ProductionWindow::~ProductionWindow() = default;

void ProductionWindow::buildHeader()
{
    Label2 = new QLabel(QStringLiteral("PRODUCTION & ASSEMBLY"), this);
    Label2->setFont(twipsFont(QStringLiteral("Arial"), 14, true));
    placeTwips(Label2, ProdLeft, 90, 7000, 420);

    hideHeaderCaptions();
    productionCaption(this, QStringLiteral("Serial No"), ProdLeft, 630, 1000);
    placeTwips(DocNo, 1140, 630, 1200, 315);
    productionCaption(this, QStringLiteral("Date"), 2580, 630, 600);
    placeTwips(TrDate, 3120, 630, 1500, 315);
    placeTwips(CancelOption, 4860, 660, 1000, 285);
    placeTwips(PostOpt, 5940, 660, 1000, 285);
    PostOpt->hide(); // the Post button's productionCaption and the stamp show the mark
    placeTwips(PostPic, 13680, 60, 960, 960);

    // If the locations cannot be read, both boxes stay empty. The window still opens, and
    // checkDocument() then reports the location as not valid.
    const QList<ListEntry> locations = stockLocations(connection()).value_or(QList<ListEntry>());
    const auto locationBox = [this, &locations](int left, int top) {
        auto *box = new QComboBox(this);
        placeTwips(box, left, top, 3000, 315);
        // The id is stored as user data, so values() gets it from currentData() and a stored
        // document finds its entry with findData().
        for (const ListEntry &location : locations)
            box->addItem(location.name, location.id);
        return box;
    };
    productionCaption(this, QStringLiteral("Location From"), ProdLeft, 1030, 1900);
    LocationList1 = locationBox(2040, 1030);
    productionCaption(this, QStringLiteral("Location To "), 5280, 1030, 1900);
    LocationList2 = locationBox(7200, 1030);
    productionCaption(this, QStringLiteral("Employee Reference "), ProdLeft, 1430, 1900);
    placeTwips(EmpList, 2040, 1430, 3000, 315);
    productionCaption(this, QStringLiteral("Remarks "), 5280, 1430, 1900);
    placeTwips(Desc, 7200, 1430, ProdGridWidth + ProdLeft - 7200, 315);
}

// Builds either grid from one setup. The direction decides the field that holds the total
// quantity, whether batches are offered from stock, and whether a rate may be typed ahead of the
// item.
ItemGrid *ProductionWindow::itemGrid(StockDirection direction, int top, int height)
{
    const QString totalField = totalQuantityField(direction);
    ItemGrid::Setup setup;
    setup.totalField = totalField;
    setup.priceField = QStringLiteral("ValuationCost2");
    setup.warnShortStock = false; // these grids compare no quantity with the stock on hand
    // Only components are taken out of stock, so only their grid offers the batches that stock
    // holds; a product may bring in a new one.
    setup.batchesFromStock = direction == StockDirection::Out;
    setup.itemTaxRates = false; // production lines carry no tax
    // A typed rate keeps its places, so that a product's amount can be brought to the cent of
    // the cost of production (1,597.34 over 4 is 399.335); its column shows two.
    setup.ratePlaces = 4;
    setup.itemsFromDataFile = true; // the costs the window has just recomputed
    setup.blankRows = descriptor().blankRows;
    // Both grids word the expiry's message their own way; a component's rate may be typed before
    // its item, without a word (the line is saved only once it has one).
    setup.needsItemMessages.insert(
        QStringLiteral("expiry"),
        QStringLiteral("Select inventory item before entering expiry date. If you want to enter a "
                       "service, then give 'Service' in Item Code Column."));
    if (direction == StockDirection::Out)
        setup.needsItemMessages.insert(QStringLiteral("rate"), QString());
    // Eight of the 22 columns shown; quantities to three decimals.
    const QString quantity = QStringLiteral("0.000");
    setup.columns = ItemGrid::formColumns(totalField, quantity, quantity, 4275);
    auto *grid = new ItemGrid(setup, &connection(), this);
    LineGrid *view = grid->grid();
    placeTwips(view, ProdLeft + 120, top, ProdGridWidth - 240, height);
    // Columns of width 0 are hidden and not removed, so the column numbers stay the same and the
    // fields can still be read and written through the lines.
    for (int column = 0; column < grid->lines()->columns().size(); ++column) {
        if (grid->lines()->columns()[column].widthTwips == 0)
            view->setColumnHidden(column, true);
    }
    return grid;
}

// Typed boxes recompute the totals at each change of text; the others only show results, so they
// are read-only and the Tab key passes over them.
QLineEdit *ProductionWindow::costBox(bool typed)
{
    auto *box = new QLineEdit(this);
    box->setAlignment(Qt::AlignRight);
    if (typed) {
        // Entered, it offers its whole text to be typed over; the keys read that whole text,
        // so a point typed over "0.00" is refused.
        makeAmountBox(box, 9999999, false, AmountKeysRead::WholeText);
        selectAllOnFocus(box);
        connect(box, &QLineEdit::textChanged, this, [this] { DocumentTotals(); });
        // The amount is put into its format only when editing ends. Doing so at each key would
        // rewrite the text under the cursor.
        connect(box, &QLineEdit::editingFinished, this, [this, box] { costBoxLeft(box); });
    } else {
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
    }
    return box;
}

void ProductionWindow::costBoxLeft(QLineEdit *box)
{
    // A typed 12.5 becomes 12.50 here. Text that cannot be read as a number is left as it is.
    if (const std::optional<double> value = Formats::number(box->text()))
        box->setText(Formats::format(*value, ProdTotalsFormat));
}

void ProductionWindow::buildComponents()
{
    FrameIn = new QGroupBox(QStringLiteral("PROCESS COMPONENTS"), this);
    placeTwips(FrameIn, ProdLeft, ProdFrameInTop, ProdGridWidth, ProdFrameInHeight);

    // A list that cannot be read becomes an empty box, not an error. The input account then has no
    // valid entry, and the check refuses the document.
    const auto accounts = Production::productionAccounts(connection());
    const auto parties = Production::outsourceParties(connection());
    productionCaption(this, QStringLiteral("Input Account to be Credited"), ProdLeft + 120,
                      ProdFrameInTop + 300, 2400);
    IHead[0] = productionAccountBox(this, accounts.value_or(QList<Production::Account>()));
    placeTwips(IHead[0], ProdLeft + 2580, ProdFrameInTop + 300, 3600, 315);
    productionCaption(this, QStringLiteral("Production Outsource to Party"), 7200,
                      ProdFrameInTop + 300, 2500);
    PartyList = productionAccountBox(this, parties.value_or(QList<Production::Account>()));
    placeTwips(PartyList, 9780, ProdFrameInTop + 300, 4800, 315);

    ItemsIn = itemGrid(StockDirection::Out, ProdFrameInTop + 700, ProdGridInHeight);
    SubTranIn = ItemsIn->lines();
    GridIn = ItemsIn->grid();
    BatchList = ItemsIn->batchList();
    // The components are registered before the products. That makes the products the second grid,
    // index 1, which Production::check() passes along with its question about a missing batch.
    addLines(SubTranIn, ItemGrid::linesSql(Production::componentLinesFilter()), GridIn);

    TotM = costBox(false);
    TotL = costBox(true);
    TotFOH = costBox(true);
    TotOS = costBox(true);
    TotCOP = costBox(false);
    const struct
    {
        QString text;
        int width;
        QLineEdit *box;
    } costs[] = {
        {QStringLiteral("Material Cost "), 1200, TotM},
        {QStringLiteral("Labour Cost"), 1100, TotL},
        {QStringLiteral("Factory Overhead"), 1500, TotFOH},
        {QStringLiteral("Outsourcing Charges "), 1800, TotOS},
        {QStringLiteral("Total Cost of Production "), 2200, TotCOP},
    };
    // Each caption is followed by its box, 1200 wide, and a gap of 60. The first caption starts at
    // 240 and its box at 1440, so the second caption starts at 240 + 1200 + 1200 + 60 = 2700; the
    // last box ends at 14280, inside the frame.
    int left = ProdLeft + 120;
    for (const auto &cost : costs) {
        productionCaption(this, cost.text, left, ProdCostsTop, cost.width);
        placeTwips(cost.box, left + cost.width, ProdCostsTop, 1200, 315);
        left += cost.width + 1200 + 60;
    }
}

void ProductionWindow::buildProducts()
{
    FrameOut = new QGroupBox(QStringLiteral("FINISHED PRODUCT"), this);
    placeTwips(FrameOut, ProdLeft, ProdFrameOutTop, ProdGridWidth, ProdFrameOutHeight);

    productionCaption(this, QStringLiteral("Output Account to be Debited "), ProdLeft + 120,
                      ProdFrameOutTop + 300, 2400);
    // The output box offers the same accounts as the input box, but in a model of its own, so a
    // choice in one leaves the other alone.
    IHead[1] = productionAccountBox(
        this, Production::productionAccounts(connection()).value_or(QList<Production::Account>()));
    placeTwips(IHead[1], ProdLeft + 2580, ProdFrameOutTop + 300, 3600, 315);
    ImportBttn = new QPushButton(QStringLiteral("Import Components"), this);
    placeTwips(ImportBttn, 6480, ProdFrameOutTop + 290, 1800, 345);
    connect(ImportBttn, &QPushButton::clicked, this, &ProductionWindow::importComponents);
    productionCaption(this, QStringLiteral("Total Cost of Goods Manufactured "), 8640,
                      ProdFrameOutTop + 300, 2900);
    TotCGM = costBox(false);
    QFont bold = TotCGM->font();
    bold.setBold(true);
    TotCGM->setFont(bold);
    placeTwips(TotCGM, 11580, ProdFrameOutTop + 300, 1500, 315);

    ItemsOut = itemGrid(StockDirection::In, ProdFrameOutTop + 700, ProdGridOutHeight);
    SubTranOut = ItemsOut->lines();
    GridOut = ItemsOut->grid();
    addLines(SubTranOut, ItemGrid::linesSql(Production::productLinesFilter()), GridOut);

    productionCaption(this, QStringLiteral("Amount in Words:"), ProdLeft, ProdWordsTop, 1500);
    // DocumentTotals() returns early while this label is null. It is created after both grids and
    // all the cost boxes, so once it exists everything the totals read exists too.
    AmtWords = new QLabel(this);
    AmtWords->setWordWrap(true);
    placeTwips(AmtWords, 1680, ProdWordsTop + 30, ProdGridWidth + ProdLeft - 1680, 400);
}

void ProductionWindow::buildButtons()
{
    CI = new QPushButton(QStringLiteral("New Item"), this);
    PrintBill[0] = new QPushButton(QStringLiteral("Print"), this);
    PrintBill[1] = new QPushButton(QStringLiteral("Voucher"), this);
    placeCommandRow({CI, AddBttn, SaveBttn, CancelBttn, DelBttn, PostBttn, EditBttn, RetBttn,
                     PrevBttn, NextBttn, PrintBill[0], PrintBill[1]},
                    ProdLeft, ProdCommandsTop, 60, [this](const QPushButton *button) {
                        return button == RetBttn                          ? 1700
                               : button == SaveBttn                       ? 1300
                               : button == PrevBttn || button == NextBttn ? 500
                                                                          : 1000;
                    });
    for (QPushButton *button : {CI, ImportBttn, PrintBill[0], PrintBill[1]})
        addKindButton(button);
    PostBttn->setToolTip(QStringLiteral("Post Voucher to give effect to ledgers."));
    connect(CI, &QPushButton::clicked, this, &ProductionWindow::newItem);
    // Printing goes through a save first, because the note's lines are read from the stored
    // document and not from the grids.
    connect(PrintBill[0], &QPushButton::clicked, this, [this] { saveCommand(SaveAndPrint); });
    connect(PrintBill[1], &QPushButton::clicked, this, [this] { saveCommand(SaveAndVoucher); });
    connect(EditBttn, &QPushButton::clicked, this, &ProductionWindow::find);
    // Ctrl+P prints the note from anywhere in the window, the grids included: once per press.
    auto *print = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this);
    print->setContext(Qt::WidgetWithChildrenShortcut);
    connect(print, &QShortcut::activated, this, [this] {
        // Text still being typed in a cell has to reach the lines before the save. If either grid
        // does not accept its open editor, the shortcut does nothing.
        if (GridIn->commitOpenEditor() && GridOut->commitOpenEditor() && PrintBill[0]->isEnabled())
            PrintBill[0]->click();
    });
}

// Takes the screen as it stands and judges nothing. Whether the boxes hold valid entries is passed
// on separately by checkDocument().
Production::Values ProductionWindow::values() const
{
    Production::Values values;
    // The number is left unset for a new document; otherwise the save would be taken for a change
    // to the document loaded before.
    if (!NewRec)
        values.tranNo = loadedTranNo();
    values.header = commonHeader();
    // With no location selected the data is empty and this gives 0.
    values.locationFrom = LocationList1->currentData().toInt();
    values.locationTo = LocationList2->currentData().toInt();
    values.input = chosenProductionAccount(IHead[0]);
    values.output = chosenProductionAccount(IHead[1]);
    values.party = chosenProductionAccount(PartyList);
    values.labour = costBoxAmount(TotL);
    values.overhead = costBoxAmount(TotFOH);
    values.outsourcing = costBoxAmount(TotOS);
    values.components = TradingWindowParts::gridLines(SubTranIn, StockDirection::Out);
    values.products = TradingWindowParts::gridLines(SubTranOut, StockDirection::In);
    return values;
}

void ProductionWindow::DocumentTotals()
{
    // Changes of the cost boxes can arrive while the window is still being built, or from code
    // that is filling those boxes; both are passed over.
    if (!AmtWords || mTotalling)
        return;
    mTotalling = true;
    // An emptied or unreadable box is set back to 0.00. Each setText() here raises textChanged and
    // would call this method again, which mTotalling prevents.
    for (QLineEdit *box : {TotL, TotFOH, TotOS}) {
        if (!Formats::number(box->text()))
            box->setText(QStringLiteral("0.00"));
    }
    mTotalling = false;
    const Production::Values v = values();
    const double goods = v.goodsManufactured();
    // The boxes written from here on are the read-only ones, which costBox() does not connect to
    // this method, so no guard is needed.
    TotM->setText(Formats::format(v.material(), ProdTotalsFormat));
    TotCOP->setText(Formats::format(v.costOfProduction(), ProdTotalsFormat));
    TotCGM->setText(Formats::format(goods, ProdTotalsFormat));
    AmtWords->setText(shownWords(session().CurrencyName, goods));
}

void ProductionWindow::clearKindHeader()
{
    // If the session's location is not in the list, findData() gives -1 and the box stays empty,
    // to be refused by the check until one is picked.
    for (QComboBox *box : {LocationList1, LocationList2})
        box->setCurrentIndex(box->findData(session().SLocation));
    showAccountCode(IHead[0], SystemAccount::Purchases);
    showAccountCode(IHead[1], SystemAccount::GoodsManufactured);
    showAccountCode(PartyList, 0);
    // Without the flag each of the three changes would run the totals on a partly cleared header.
    mTotalling = true;
    for (QLineEdit *box : {TotL, TotFOH, TotOS})
        box->setText(QStringLiteral("0.00"));
    mTotalling = false;
    // A typed batch is checked against the balances as they stand for this document.
    ItemsIn->readBatchBalances();
}

// The counterpart of Production::rows(): labour comes back from Carriage, overhead from Received
// and outsourcing from Balance. The material is not read, as DocumentTotals() works it out from
// the lines.
void ProductionWindow::fillKindHeader(const QSqlRecord &header)
{
    const auto number = [&header](const char *column) {
        return Formats::numberOf(header.value(QString::fromLatin1(column))).value_or(0);
    };
    // A stored location that is no longer in the list leaves the box empty instead of showing a
    // different one.
    LocationList1->setCurrentIndex(
        LocationList1->findData(header.value(QStringLiteral("LocationFrom")).toInt()));
    LocationList2->setCurrentIndex(
        LocationList2->findData(header.value(QStringLiteral("LocationTo")).toInt()));
    showAccountCode(IHead[0], header.value(QStringLiteral("PartyCode")).toLongLong());
    showAccountCode(IHead[1], header.value(QStringLiteral("PartyCode2")).toLongLong());
    // text3 holds the party's code as text, "0" for none. Text that is not a number also converts
    // to 0, so the box is left empty in both cases.
    showAccountCode(PartyList, header.value(QStringLiteral("text3")).toLongLong());
    mTotalling = true;
    TotL->setText(Formats::format(number("Carriage"), ProdTotalsFormat));
    TotFOH->setText(Formats::format(number("Received"), ProdTotalsFormat));
    TotOS->setText(Formats::format(number("Balance"), ProdTotalsFormat));
    mTotalling = false;
    ItemsIn->readBatchBalances();
}

// Finds the box to focus from the wording of the refusal, letter case included, so a message
// reworded in Production::check() or negativeRefusal() has to be changed here too. "Factory
// overhead cannot be negative." leads to TotFOH.
QWidget *ProductionWindow::boxNamedBy(const QString &refusal) const
{
    if (refusal.contains(QStringLiteral("transfer from")))
        return LocationList1;
    if (refusal.contains(QStringLiteral("transfer to")))
        return LocationList2;
    if (refusal.contains(QStringLiteral("input account")))
        return IHead[0];
    if (refusal.contains(QStringLiteral("output account")))
        return IHead[1];
    if (refusal.contains(QStringLiteral("outsourced party")))
        return PartyList;
    if (refusal.startsWith(QStringLiteral("Labour")))
        return TotL;
    if (refusal.startsWith(QStringLiteral("Factory")))
        return TotFOH;
    if (refusal.startsWith(QStringLiteral("Outsourcing")))
        return TotOS;
    // Refusals about the common fields, and the one about unequal costs, match none of the texts
    // above and are left to the base class.
    return DocumentWindow::boxNamedBy(refusal);
}

SaveCheck ProductionWindow::checkDocument(const DocumentInputs &inputs)
{
    Production::Inputs production;
    // Copies the common inputs into the base part of the larger structure; the five flags below
    // belong to production alone.
    static_cast<DocumentInputs &>(production) = inputs;
    // The location boxes cannot be typed into, so a current index is enough to show that one is
    // chosen.
    production.locationFromValid = LocationList1->currentIndex() >= 0;
    production.locationToValid = LocationList2->currentIndex() >= 0;
    // The account boxes can be typed into, so the test is the one values() uses to find the
    // account. With currentIndex() instead, a name typed correctly could be refused.
    production.inputValid = shownAccountEntry(IHead[0]) >= 0;
    production.outputValid = shownAccountEntry(IHead[1]) >= 0;
    production.partyValid = shownAccountEntry(PartyList) >= 0;
    return Production::check(connection(), values(), production);
}

std::optional<SavedDocument> ProductionWindow::saveDocument(const SaveContext &context,
                                                            QString *error)
{
    // The values are gathered from the screen again here, so nothing may change the boxes or grids
    // between the check and the save.
    return Production::save(connection(), values(), context, error);
}

QString ProductionWindow::deleteRefusal(qint64 tranNo)
{
    return Production::deleteRefusal(connection(), tranNo);
}

bool ProductionWindow::removeDocument(qint64 tranNo, QString *refusal, QString *error)
{
    return Production::remove(connection(), tranNo, refusal, error);
}

void ProductionWindow::runAfterSave(int afterSave)
{
    if (afterSave == SaveAndPrint)
        PrintTimer->start();
    else
        NewDocument();
}

// The print step: once per save, after the handler of the button has returned; the window
// still shows the saved document while the print-out reads it, and starts a new one after.
void ProductionWindow::printSaved()
{
    // A timer repeats until it is stopped, so stopping it first keeps a second timeout from
    // arriving while the print-out is still open.
    PrintTimer->stop();
    if (AfterSave == SaveAndPrint)
        printNote();
    else
        printDocumentVoucher(this, descriptor().kind, SavedTranNo);
    NewDocument();
}

// The lines come from the stored rows of SavedTranNo, while number, date, names and costs are read
// from the boxes, so the window must still show that same document. If the rows cannot be opened,
// the user is told and nothing is printed.
void ProductionWindow::printNote()
{
    Parent *parent = parentWindow();
    RecordSet lines;
    QString error;
    if (!Production::openPrintLines(lines, connection(), SavedTranNo, &error)) {
        Messages::critical(this, error, descriptor().caption);
        return;
    }
    parent->DocType = descriptor().kind;
    // The report reads the parent's record set and not the local one, so its rows stay available
    // after this method ends, until onEnd closes them.
    parent->VoucherRst = lines;
    ProdAssembly::Form form;
    form.docNo = DocNo->text();
    form.date = TrDate->date();
    form.location = LocationList1->currentText();
    form.party = PartyList->currentText();
    form.remarks = Desc->text();
    form.labour = TotL->text();
    form.overhead = TotFOH->text();
    form.outsourcing = TotOS->text();
    form.cancelled = CancelOption->isChecked();
    form.heading = PrintOuts::heading();
    form.lines = recordSetReportData(parent->VoucherRst);
    // Only the parent is captured, so the release does not depend on this window still being open
    // when the note ends.
    form.onEnd = [parent] {
        parent->VoucherRst.close();
        parent->VoucherRst = RecordSet();
    };
    PrintOuts::show(*ProdAssembly::build(form), this);
}

// Adds the bill's components and costs to what is already entered, and sets the amounts of the
// selected product line from the bill. Everything that can fail is settled before the first
// change, so an early return leaves the document as it was.
void ProductionWindow::importComponents()
{
    // With no current cell the row is -1, and the first row is taken.
    const int row = std::max(GridOut->currentIndex().row(), 0);
    const QString product = SubTranOut->value(row, QStringLiteral("ItemCode")).toString();
    // The bill is scaled to the quantity in Packs, so a bonus entered on the line does not enlarge
    // the import.
    const std::optional<double> quantity =
        Formats::numberOf(SubTranOut->value(row, QStringLiteral("Packs")));
    if (product.isEmpty() || !quantity || *quantity <= 0) {
        Messages::inform(
            this,
            QStringLiteral("Select a correct product with quantity greater than 0 to import "
                           "components."),
            QStringLiteral("Select Correct Product"));
        return;
    }
    QString error;
    const std::optional<Production::Bill> bill =
        Production::billOfMaterial(connection(), session().CompanyID, product, &error);
    // An empty error means that the product simply has no bill, so the import ends without a
    // message; only a failed read is reported.
    if (!bill) {
        if (!error.isEmpty())
            Messages::critical(this,
                               QStringLiteral("The bill of material could not be read.\n") + error,
                               descriptor().caption);
        return; // the product has no bill of material in this company
    }
    const std::optional<Production::Imported> imported =
        Production::importComponents(*bill, *quantity);
    // The quantity is already known to be above 0, so the one cause left is the bill's batch size,
    // and that is what the message names.
    if (!imported) {
        Messages::inform(this,
                         QStringLiteral("The bill of material of this product gives no batch "
                                        "size to import components from."),
                         QStringLiteral("Select Correct Product"));
        return;
    }
    // Text in an open editor has to be in the lines before they are copied below, or the rebuilt
    // rows would lack it.
    GridIn->commitOpenEditor();
    GridOut->commitOpenEditor();

    // The components after the rows already entered, blank rows dropped between them.
    QList<QVariantList> kept;
    for (int r = 0; r < SubTranIn->rowCount(); ++r) {
        if (!SubTranIn->value(r, QStringLiteral("ItemCode")).toString().isEmpty())
            kept << SubTranIn->rows().at(r);
    }
    // The imported lines start at this row. An item, a blank row and another item leave two kept
    // rows; three components then make five rows in all and are written to rows 2, 3 and 4.
    const int first = int(kept.size());
    for (qsizetype i = 0; i < imported->components.size(); ++i)
        kept << QVariantList(SubTranIn->fields().size());
    // The empty rows are put in place first because writeProductionLine() fills cells of rows that
    // already exist.
    SubTranIn->replaceRows(kept);
    const QString out = totalQuantityField(StockDirection::Out);
    for (qsizetype i = 0; i < imported->components.size(); ++i)
        writeProductionLine(SubTranIn, first + int(i), imported->components.at(i), out);

    // The product's share of the cost, and the by-product on the row below with the rest.
    const QString in = totalQuantityField(StockDirection::In);
    // The line is read back before it is written, so that the item, unit and quantities the user
    // entered survive and only the money figures change.
    TradingLine productLine = TradingLine::read(
        [this, row](const QString &field) { return SubTranOut->value(row, field); },
        StockDirection::In);
    ItemLine &a = productLine.amounts;
    a.rate = imported->productRate;
    // With discount and tax cleared below, gross amount, item value and total must be one figure.
    // The balance check adds up the gross amounts, so this is the one it compares.
    a.grossAmt = a.itemValue = a.totalInclTax = imported->productAmount;
    a.discRate = a.discAmt = 0;
    a.tax1Type = a.tax2Type = true;
    a.tax1Rate = a.tax1Amt = a.tax2Rate = a.tax2Amt = 0;
    writeProductionLine(SubTranOut, row, productLine, in);
    if (imported->byProduct) {
        const int below = row + 1;
        // A product on the last row has no row below it, so one is added before the by-product is
        // written.
        if (below >= SubTranOut->rowCount()) {
            QList<QVariantList> rows = SubTranOut->rows();
            rows << QVariantList(SubTranOut->fields().size());
            SubTranOut->replaceRows(rows);
        }
        writeProductionLine(SubTranOut, below, *imported->byProduct, in);
        GridOut->setCurrentIndex(SubTranOut->index(below, ItemCodeCol));
    }

    // Both boxes are changed before the totals run, so no total is worked out from the new labour
    // with the old overhead.
    mTotalling = true;
    // The import is added to what the box holds: 50.00 already there and 25.00 from the bill give
    // 75.00. Importing the same bill twice therefore counts its costs twice, just as its
    // components are appended twice.
    TotL->setText(Formats::format(costBoxAmount(TotL) + imported->labour, ProdTotalsFormat));
    TotFOH->setText(Formats::format(costBoxAmount(TotFOH) + imported->overhead, ProdTotalsFormat));
    mTotalling = false;
    // One call covers the changed grids and both cost boxes, and brings the amount in words up to
    // date as well.
    DocumentTotals();
}

void ProductionWindow::newItem()
{
    TradingWindowParts::openItemEditor();
}

void ProductionWindow::find()
{
    // The search is modal and lives on the stack, so it is gone once it closes; it is given this
    // window both as the one it works for and as its parent.
    FindProduction search(this, this);
    search.exec();
}

namespace {

// The constant exists for its initialiser, which registers the window under its name when the
// program's static objects are set up. The window is created only when the registry calls the
// function.
const bool registeredProduction = WindowRegistry::add(
    QStringLiteral("Production"), WindowKind::Child, [] { return new ProductionWindow(); });

} // namespace

} // namespace meridex
