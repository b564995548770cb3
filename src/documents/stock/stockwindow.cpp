#include "documents/stock/stockwindow.h"

#include "documents/common/documentlines.h"
#include "documents/common/documentqueries.h"
#include "documents/common/itemgrid.h"
#include "documents/common/linegrid.h"
#include "documents/common/printouts.h"
#include "documents/common/tradingwindowparts.h"
#include "documents/stock/stockdocument.h"
#include "documents/stock/stockprintout.h"
#include "documents/common/lineamounts.h"
#include "base/formats.h"
#include "base/rights.h"
#include "platform/report/report.h"
#include "platform/ui/columntotals.h"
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

constexpr int Left = 120;
constexpr int GridWidth = 14640;
constexpr int WindowWidth = Left + GridWidth + 120;
constexpr int GridTop = 1860;
constexpr int GridHeight = 4500;
constexpr int TotalsTop = GridTop + GridHeight + 60;
constexpr int WordsTop = TotalsTop + 420;
constexpr int ButtonsTop = WordsTop + 480;
constexpr int WindowHeight = ButtonsTop + 390 + 180;

QLabel *caption(QWidget *window, const QString &text, int left, int top, int width)
{
    auto *label = new QLabel(text, window);
    placeTwips(label, left, top + 30, width, 285);
    return label;
}

// The 22 columns of the stock line grid; eight are shown.
QList<LineColumn> stockColumns(const QString &totalField, const QString &totalFormat)
{
    const Qt::Alignment centre = Qt::AlignCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const QString money = QStringLiteral("0.00;(0.00)");
    return {
        {QStringLiteral("Item Code"), QStringLiteral("ItemCode"), {}, centre, 1095},
        {QStringLiteral("flowid"), QStringLiteral("FlowId"), {}, left, 0, false},
        {QStringLiteral("Description"), QStringLiteral("ItemName"), {}, left, 4755},
        {QStringLiteral("Batch No."), QStringLiteral("BatchNo"), {}, centre, 1200},
        {QStringLiteral("Expiry"), QStringLiteral("Expiry"), {}, centre, 1200},
        {QStringLiteral("Quantity"), QStringLiteral("Packs"), QStringLiteral("0.00"), centre, 1200},
        {QStringLiteral("Bonus"), QStringLiteral("PackPcs"), QStringLiteral("0.00"), centre, 0,
         false},
        {QStringLiteral("Total"), totalField, totalFormat, centre, 0, false},
        {QStringLiteral("Unit"), QStringLiteral("Unit"), {}, centre, 1005, false},
        {QStringLiteral("Rate"), QStringLiteral("Rate"), money, right, 1395},
        {QStringLiteral("Amount"), QStringLiteral("GrossAmt"), money, right, 1980, false},
        {QStringLiteral("Disc %"), QStringLiteral("DiscRate"), {}, centre, 0, false},
        {QStringLiteral("Discount"), QStringLiteral("DiscAmt"), money, right, 0, false},
        {QStringLiteral("Net Amount"), QStringLiteral("ItemValue"), money, right, 0, false},
        {QStringLiteral("Tax1Type"), QStringLiteral("Tax1RateType"), {}, left, 0, false},
        {QStringLiteral("GST %"), QStringLiteral("Tax1Rate"), {}, centre, 0, false},
        {QStringLiteral("GST Amount"), QStringLiteral("Tax1Amt"), money, right, 0, false},
        {QStringLiteral("Tax2Type"), QStringLiteral("Tax2RateType"), {}, left, 0, false},
        {QStringLiteral("SED Rate"), QStringLiteral("Tax2Rate"), {}, centre, 0, false},
        {QStringLiteral("SED Amount"), QStringLiteral("Tax2Amt"), money, right, 0, false},
        {QStringLiteral("Net Total"), QStringLiteral("TotalInclTax"), money, right, 0, false},
        {QStringLiteral("Packing Detail"), QStringLiteral("Packing"), {}, centre, 0, false},
    };
}

} // namespace

DocumentDescriptor StockWindow::descriptorOf(const StockSetup &setup)
{
    DocumentDescriptor descriptor;
    descriptor.kind = setup.kind->kind;
    descriptor.caption = setup.caption;
    descriptor.blankRows = 100;
    descriptor.postRight = setup.postRight;
    descriptor.viewRight = setup.browseRight;
    descriptor.voucherAfterSave = SaveAndVoucher;
    // No to the re-post question drops the edits by reloading the stored document; nothing is
    // saved or printed then (repostNoSavesAgain stays empty).
    return descriptor;
}

StockWindow::StockWindow(const StockSetup &setup, QWidget *parent)
    : DocumentWindow(descriptorOf(setup), parent), mSetup(setup)
{
    buildHeader();
    buildGrid();
    buildTotals();
    buildButtons();
    resize(sizeFromTwips(WindowWidth, WindowHeight));

    if (mSetup.costsOnOpening) {
        // The lines take the year's average costs as of now.
        parentWindow()->CostUpdater(session().FYStart, session().FYEnd);
    }
    load();
}

StockWindow::~StockWindow() = default;

QComboBox *StockWindow::locationBox(int left, int top, int width)
{
    auto *box = new QComboBox(this);
    placeTwips(box, left, top, width, 315);
    for (const ListEntry &location : stockLocations(connection()).value_or(QList<ListEntry>()))
        box->addItem(location.name, location.id);
    return box;
}

QComboBox *StockWindow::fromBox() const
{
    return kind().transfer ? LocationList1 : LocationList;
}

QComboBox *StockWindow::toBox() const
{
    return kind().transfer ? LocationList2 : LocationList;
}

void StockWindow::buildHeader()
{
    Label2 = new QLabel(mSetup.heading, this);
    Label2->setFont(twipsFont(QStringLiteral("Arial"), 14, true));
    placeTwips(Label2, Left, 90, 7000, 420);

    hideHeaderCaptions();
    caption(this, QStringLiteral("Serial No"), Left, 630, 1000);
    placeTwips(DocNo, 1140, 630, 1200, 315);
    caption(this, QStringLiteral("Date"), 2580, 630, 600);
    placeTwips(TrDate, 3120, 630, 1500, 315);
    placeTwips(CancelOption, 4860, 660, 1000, 285);
    placeTwips(PostOpt, 5940, 660, 1000, 285);
    PostOpt->hide(); // the Post button's caption and the stamp show the mark
    placeTwips(PostPic, 13680, 60, 960, 960);

    if (kind().transfer) {
        caption(this, QStringLiteral("Transfer From Location"), Left, 1030, 1900);
        LocationList1 = locationBox(2040, 1030, 3000);
        caption(this, QStringLiteral("Transfer To Location "), 5280, 1030, 1900);
        LocationList2 = locationBox(7200, 1030, 3000);
    } else {
        caption(this, QStringLiteral("Inventory Location"), Left, 1030, 1900);
        LocationList = locationBox(2040, 1030, 3000);
    }
    caption(this, QStringLiteral("Employee Reference"), Left, 1430, 1900);
    placeTwips(EmpList, 2040, 1430, 3000, 315);
    caption(this, QStringLiteral("Remarks"), 5280, 1430, 1900);
    placeTwips(Desc, 7200, 1430, GridWidth + Left - 7200, 315);
}

void StockWindow::buildGrid()
{
    const QString totalField = totalQuantityField(kind().direction);
    ItemGrid::Setup grid;
    grid.totalField = totalField;
    grid.priceField = mSetup.priceField;
    grid.warnShortStock = false; // nothing compares a stock document with the stock on hand
    grid.batchesFromStock = kind().direction == StockDirection::Out;
    grid.itemsFromDataFile = true; // the costs may have been recomputed since the list was cached
    grid.blankRows = descriptor().blankRows;
    grid.columns = stockColumns(totalField, kind().direction == StockDirection::In
                                                ? QStringLiteral("0.00")
                                                : QStringLiteral("0.00;(0.00)"));
    Items = new ItemGrid(grid, &connection(), this);
    SubTran = Items->lines();
    Grid = Items->grid();
    ItemCodeList = Grid->pickList();
    BatchList = Items->batchList();
    IListTimer = Grid->IListTimer;
    BatchTimer = Grid->IListTimer; // one timer hides both lists
    placeTwips(Grid, Left, GridTop, GridWidth, GridHeight);
    for (int column = 0; column < SubTran->columns().size(); ++column) {
        if (SubTran->columns()[column].widthTwips == 0)
            Grid->setColumnHidden(column, true);
    }
    addLines(SubTran, ItemGrid::linesSql(StockDocument::ownLinesFilter(kind())), Grid);
}

void StockWindow::buildTotals()
{
    TLbl = new QLabel(QStringLiteral("Totals "), this);
    TLbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    placeTwips(TLbl, 9000, TotalsTop + 30, 1400, 285);
    TInc = new QLineEdit(this);
    TInc->setReadOnly(true);
    TInc->setAlignment(Qt::AlignRight);
    TInc->setFocusPolicy(Qt::NoFocus);
    QFont bold = TInc->font();
    bold.setBold(true);
    TInc->setFont(bold);
    placeTwips(TInc, 12700, TotalsTop, 1980, 315);
    auto *underColumns = new ColumnTotals(Grid);
    underColumns->add(TLbl, RateCol);
    underColumns->add(TInc, GrossAmtCol);

    caption(this, QStringLiteral("Amount in Words:"), Left, WordsTop, 1500);
    AmtWords = new QLabel(this);
    AmtWords->setWordWrap(true);
    placeTwips(AmtWords, 1680, WordsTop + 30, GridWidth + Left - 1680, 400);
}

void StockWindow::buildButtons()
{
    CI = new QPushButton(QStringLiteral("New Item"), this);
    PrintBill[0] = new QPushButton(QStringLiteral("Print"), this);
    if (!kind().transfer)
        PrintBill[1] = new QPushButton(QStringLiteral("Voucher"), this);
    QList<QPushButton *> row = {CI,       AddBttn, SaveBttn, CancelBttn, DelBttn,     PostBttn,
                                EditBttn, RetBttn, PrevBttn, NextBttn,   PrintBill[0]};
    if (PrintBill[1])
        row << PrintBill[1];
    placeCommandRow(row, Left, ButtonsTop, 60, [this](const QPushButton *button) {
        return button == RetBttn                          ? 1700
               : button == SaveBttn                       ? 1300
               : button == PrevBttn || button == NextBttn ? 500
                                                          : 1000;
    });
    for (QPushButton *button : {CI, PrintBill[0], PrintBill[1]}) {
        if (button)
            addKindButton(button);
    }
    connect(CI, &QPushButton::clicked, this, &StockWindow::newItem);
    connect(PrintBill[0], &QPushButton::clicked, this, [this] { saveCommand(SaveAndPrint); });
    if (PrintBill[1])
        connect(PrintBill[1], &QPushButton::clicked, this, [this] { saveCommand(SaveAndVoucher); });
    connect(EditBttn, &QPushButton::clicked, this, [this] {
        if (mSetup.find)
            mSetup.find(this);
    });
}

StockDocument::Values StockWindow::values() const
{
    StockDocument::Values values;
    if (!NewRec)
        values.tranNo = loadedTranNo();
    values.header = commonHeader();
    values.locationFrom = fromBox()->currentData().toInt();
    values.locationTo = toBox()->currentData().toInt();
    values.lines += TradingWindowParts::gridLines(SubTran, kind().direction);
    return values;
}

void StockWindow::DocumentTotals()
{
    if (!TInc)
        return;
    const double total = values().total();
    TInc->setText(Formats::format(total, QStringLiteral("0.00; (0.00)")));
    // A negative total is worded as nothing, as it is stored.
    AmtWords->setText(shownWords(session().CurrencyName, total));
}

void StockWindow::clearKindHeader()
{
    const int location = session().SLocation;
    for (QComboBox *box : {fromBox(), toBox()})
        box->setCurrentIndex(box->findData(location));
    // A typed batch is checked against the balances as they stand for this document.
    Items->readBatchBalances();
}

void StockWindow::fillKindHeader(const QSqlRecord &header)
{
    if (kind().transfer)
        LocationList1->setCurrentIndex(
            LocationList1->findData(header.value(QStringLiteral("LocationFrom")).toInt()));
    toBox()->setCurrentIndex(toBox()->findData(header.value(QStringLiteral("LocationTo")).toInt()));
    Items->readBatchBalances();
}

SaveCheck StockWindow::checkDocument(const DocumentInputs &inputs)
{
    StockDocument::Inputs stockInputs;
    static_cast<DocumentInputs &>(stockInputs) = inputs;
    stockInputs.locationValid = fromBox()->currentIndex() >= 0;
    stockInputs.locationToValid = toBox()->currentIndex() >= 0;
    return StockDocument::check(kind(), connection(), values(), stockInputs);
}

std::optional<SavedDocument> StockWindow::saveDocument(const SaveContext &context, QString *error)
{
    return StockDocument::save(kind(), connection(), values(), context, error);
}

QString StockWindow::deleteRefusal(qint64 tranNo)
{
    return StockDocument::deleteRefusal(connection(), tranNo);
}

bool StockWindow::removeDocument(qint64 tranNo, QString *refusal, QString *error)
{
    return StockDocument::remove(connection(), tranNo, refusal, error);
}

void StockWindow::runAfterSave(int afterSave)
{
    if (afterSave == SaveAndPrint)
        printForm();
    NewDocument();
}

// The form reads the header boxes, which still hold the saved document, and its saved lines.
void StockWindow::printForm()
{
    StockPrintOut::Form form;
    form.docNo = DocNo->text();
    form.date = TrDate->date();
    if (kind().transfer) {
        form.locationFrom = LocationList1->currentText();
        form.locationTo = LocationList2->currentText();
    } else {
        form.location = LocationList->currentText();
    }
    form.remarks = Desc->text();
    form.amountInWords = AmtWords->text();
    form.cancelled = CancelOption->isChecked();
    form.heading = PrintOuts::heading();
    const auto lines = TradingWindowParts::handOverSavedLines(
        this, parentWindow(), connection(), kind().kind, SavedTranNo, descriptor().caption,
        StockDocument::ownLinesFilter(kind()));
    if (!lines)
        return;
    form.lines = lines->lines;
    form.onEnd = lines->onEnd;
    PrintOuts::show(*StockPrintOut::formOf(kind().kind, form), this);
}

void StockWindow::newItem()
{
    TradingWindowParts::openItemEditor();
}

} // namespace meridex
