#include "documents/notes/notewindow.h"

#include "documents/common/accountentry.h"
#include "documents/common/documentlines.h"
#include "documents/common/documentqueries.h"
#include "documents/common/linegrid.h"
#include "documents/common/printouts.h"
#include "documents/common/tradingwindowparts.h"
#include "documents/notes/notedocument.h"
#include "documents/notes/noteprintout.h"
#include "documents/notes/notesearch.h"
#include "base/accounttypes.h"
#include "documents/common/lineamounts.h"
#include "base/formats.h"
#include "base/rights.h"
#include "platform/report/report.h"
#include "platform/ui/columntotals.h"
#include "platform/ui/geometry.h"
#include "platform/ui/picklist.h"
#include "shell/parent.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSqlRecord>

namespace meridex {

namespace {

constexpr int Left = 120;
constexpr int GridWidth = 14640;
constexpr int NoteWidth = Left + GridWidth + 120;
constexpr int RightCaption = 5400;
constexpr int RightField = 6960;
constexpr int NameLeft = 8400;
constexpr int GridTop = 2280;
constexpr int GridHeight = 4440;
constexpr int TotalsTop = GridTop + GridHeight + 60;
constexpr int WordsTop = TotalsTop + 420;
constexpr int CommandsTop = WordsTop + 480;
constexpr int NoteHeight = CommandsTop + 390 + 180;

QLabel *caption(QWidget *window, const QString &text, int left, int top, int width)
{
    auto *label = new QLabel(text, window);
    placeTwips(label, left, top + 30, width, 285);
    return label;
}

// The 22 columns of the note grid; Item Code, Description, Batch No., Expiry, Quantity, Unit,
// Rate and Amount are shown.
QList<LineColumn> noteColumns(const QString &totalField)
{
    const Qt::Alignment centre = Qt::AlignCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const QString money = QStringLiteral("0.00;(0.00)");
    return {
        {QStringLiteral("  Item Code"), QStringLiteral("ItemCode"), {}, centre, 1095},
        {QStringLiteral("flowid"), QStringLiteral("FlowId"), {}, left, 0, false},
        {QStringLiteral("  Description"), QStringLiteral("ItemName"), {}, left, 4755},
        {QStringLiteral("    Batch No."), QStringLiteral("BatchNo"), {}, centre, 1200},
        {QStringLiteral("       Expiry"), QStringLiteral("Expiry"), {}, centre, 1200},
        {QStringLiteral("     Quantity"), QStringLiteral("Packs"), QStringLiteral("0.00"), centre,
         1200},
        {QStringLiteral("Bonus"), QStringLiteral("PackPcs"), QStringLiteral("0.00"), centre, 0,
         false},
        {QStringLiteral("Total"), totalField, money, centre, 0, false},
        {QStringLiteral("      Unit"), QStringLiteral("Unit"), {}, centre, 1005, false},
        {QStringLiteral("         Rate"), QStringLiteral("Rate"), money, right, 1395},
        {QStringLiteral("             Amount"), QStringLiteral("GrossAmt"), money, right, 1980,
         false},
        {QStringLiteral("Disc %"), QStringLiteral("DiscRate"), {}, centre, 0, false},
        {QStringLiteral("Discount"), QStringLiteral("DiscAmt"), money, right, 0, false},
        {QStringLiteral("Net Amount"), QStringLiteral("ItemValue"), money, right, 0, false},
        {QStringLiteral("Tax1Type"), QStringLiteral("Tax1RateType"), {}, left, 0, false},
        {QStringLiteral("Tax1 Rate"), QStringLiteral("Tax1Rate"), {}, centre, 0, false},
        {QStringLiteral("Tax1 Amount"), QStringLiteral("Tax1Amt"), money, right, 0, false},
        {QStringLiteral("Tax2Type"), QStringLiteral("Tax2RateType"), {}, left, 0, false},
        {QStringLiteral("Tax2 Rate"), QStringLiteral("Tax2Rate"), {}, centre, 0, false},
        {QStringLiteral("Tax2 Amount"), QStringLiteral("Tax2Amt"), money, right, 0, false},
        {QStringLiteral("Line Total"), QStringLiteral("TotalInclTax"), money, right, 0, false},
        {QStringLiteral("Packing"), QStringLiteral("Packing"), {}, centre, 0, false},
    };
}

// The account code a box holds; 0 when its text is not a whole number.
qint64 codeOf(const QLineEdit *box)
{
    bool ok = false;
    const qint64 code = box->text().trimmed().toLongLong(&ok);
    return ok ? code : 0;
}

QString storedCode(const QSqlRecord &header, const QString &column)
{
    const qint64 code = header.value(column).toLongLong();
    return code > 0 ? QString::number(code) : QString();
}

} // namespace

DocumentDescriptor NoteWindow::descriptorOf(const NoteDocument::Kind &kind)
{
    DocumentDescriptor descriptor;
    descriptor.kind = kind.kind;
    descriptor.caption = kind.caption;
    descriptor.blankRows = kind.blankRows;
    descriptor.postRight = kind.postRight;
    descriptor.viewRight = kind.browseRight;
    descriptor.voucherAfterSave = SaveAndVoucher;
    // No to the re-post question drops the edits by reloading the stored note; nothing is saved
    // or printed then (repostNoSavesAgain stays empty).
    return descriptor;
}

NoteWindow::NoteWindow(const NoteDocument::Kind &kind, QWidget *parent)
    : DocumentWindow(descriptorOf(kind), parent), mKind(&kind)
{
    buildHeader();
    buildGrid();
    buildTotals();
    buildButtons();
    resize(sizeFromTwips(NoteWidth, NoteHeight));

    // The lines take the average costs of the whole year as they stand now.
    parentWindow()->CostUpdater(session().FYStart, session().FYEnd);
    load();
}

NoteWindow::~NoteWindow() = default;

void NoteWindow::buildHeader()
{
    Label2 = new QLabel(kind().heading, this);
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

    caption(this, kind().referenceCaption, Left, 1030, 1900);
    D1 = new QLineEdit(this);
    D1->setMaxLength(100);
    placeTwips(D1, 2040, 1030, 3000, 315);
    caption(this, QStringLiteral("Inventory Location"), Left, 1430, 1900);
    LocationList = new QComboBox(this);
    placeTwips(LocationList, 2040, 1430, 3000, 315);
    for (const ListEntry &location : stockLocations(connection()).value_or(QList<ListEntry>()))
        LocationList->addItem(location.name, location.id);
    caption(this, QStringLiteral("Employee Reference"), Left, 1830, 1900);
    placeTwips(EmpList, 2040, 1830, 3000, 315);

    const auto codeBox = [this](int top) {
        auto *box = new QLineEdit(this);
        box->setMaxLength(8);
        QFont bold = box->font();
        bold.setBold(true);
        box->setFont(bold);
        placeTwips(box, RightField, top, NameLeft - RightField - 60, 315);
        return box;
    };
    const auto nameBox = [this](int top) {
        auto *box = new QLineEdit(this);
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        placeTwips(box, NameLeft, top, Left + GridWidth - NameLeft, 315);
        return box;
    };
    caption(this, QStringLiteral("Debit Account "), RightCaption, 1030, 1500);
    CodeFrom = codeBox(1030);
    AccFrom = nameBox(1030);
    caption(this, QStringLiteral("Credit Account "), RightCaption, 1430, 1500);
    CodeTo = codeBox(1430);
    AccTo = nameBox(1430);
    caption(this, QStringLiteral("Remarks"), RightCaption, 1830, 1500);
    placeTwips(Desc, RightField, 1830, Left + GridWidth - RightField, 315);

    // One list of the purchase and expense accounts serves both code boxes; a code typed whole
    // may be any account of the chart.
    AccCodeList = new PickList(this);
    const PickList::Source source = accountPickSource({AccountType::PurchasesAndExpenses});
    auto *from = new AccountEntry(CodeFrom, AccCodeList, source,
                                  QRect(RightField, 1345, 6255, 1860), CodeTo, &connection());
    from->setNameBox(AccFrom);
    auto *to = new AccountEntry(CodeTo, AccCodeList, source, QRect(RightField, 1745, 6255, 1860),
                                Desc, &connection());
    to->setNameBox(AccTo);

    setTabOrder(DocNo, TrDate);
    setTabOrder(TrDate, D1);
    setTabOrder(D1, LocationList);
    setTabOrder(LocationList, EmpList);
    setTabOrder(EmpList, CodeFrom);
    setTabOrder(CodeFrom, CodeTo);
    setTabOrder(CodeTo, Desc);
}

void NoteWindow::buildGrid()
{
    const QString totalField = totalQuantityField(kind().direction);
    ItemGrid::Setup grid;
    grid.totalField = totalField;
    grid.priceField = QStringLiteral("ValuationCost2");
    grid.warnShortStock = false; // nothing compares a note with the stock on hand
    grid.batchesFromStock = kind().direction == StockDirection::Out;
    grid.itemsFromDataFile = true;       // the costs were recomputed since the list was cached
    grid.typedCodeTakesTaxRates = false; // only an item taken from the list brings its rates
    grid.blankRows = kind().blankRows;
    grid.columns = noteColumns(totalField);
    Items = new ItemGrid(grid, &connection(), this);
    SubTran = Items->lines();
    Grid = Items->grid();
    ItemCodeList = Grid->pickList();
    if (grid.batchesFromStock)
        BatchList = Items->batchList();
    IListTimer = Grid->IListTimer;
    placeTwips(Grid, Left, GridTop, GridWidth, GridHeight);
    for (int column = 0; column < SubTran->columns().size(); ++column) {
        if (SubTran->columns()[column].widthTwips == 0)
            Grid->setColumnHidden(column, true);
    }
    addLines(SubTran, ItemGrid::linesSql(), Grid);
}

void NoteWindow::buildTotals()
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
    QFont words = AmtWords->font();
    words.setBold(true);
    AmtWords->setFont(words);
    placeTwips(AmtWords, 1680, WordsTop + 30, GridWidth + Left - 1680, 400);
}

void NoteWindow::buildButtons()
{
    CI = new QPushButton(QStringLiteral("New Item"), this);
    PrintBill[0] = new QPushButton(QStringLiteral("Print"), this);
    PrintBill[1] = new QPushButton(QStringLiteral("Voucher"), this);
    const QList<QPushButton *> row = {CI,       AddBttn,  SaveBttn,     CancelBttn,
                                      DelBttn,  PostBttn, EditBttn,     RetBttn,
                                      PrevBttn, NextBttn, PrintBill[0], PrintBill[1]};
    placeCommandRow(row, Left, CommandsTop, 60, [this](const QPushButton *button) {
        return button == RetBttn                          ? 1700
               : button == SaveBttn                       ? 1300
               : button == PrevBttn || button == NextBttn ? 500
                                                          : 1000;
    });
    for (QPushButton *button : {CI, PrintBill[0], PrintBill[1]})
        addKindButton(button);
    connect(CI, &QPushButton::clicked, this, &NoteWindow::newItem);
    connect(PrintBill[0], &QPushButton::clicked, this, [this] { saveCommand(SaveAndPrint); });
    connect(PrintBill[1], &QPushButton::clicked, this, [this] { saveCommand(SaveAndVoucher); });
    connect(EditBttn, &QPushButton::clicked, this, &NoteWindow::find);

    if (kind().direction == StockDirection::In) {
        // Ctrl+P prints a production note from anywhere in the window, the grid included.
        auto *print = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this);
        print->setContext(Qt::WidgetWithChildrenShortcut);
        connect(print, &QShortcut::activated, this, [this] {
            if (Grid->commitOpenEditor() && PrintBill[0]->isEnabled())
                PrintBill[0]->click();
        });
    }
}

NoteDocument::Values NoteWindow::values() const
{
    NoteDocument::Values values;
    if (!NewRec)
        values.tranNo = loadedTranNo();
    values.header = commonHeader();
    values.header.d1 = D1->text();
    values.locationId = LocationList->currentData().toInt();
    values.debitCode = codeOf(CodeFrom);
    values.debitName = AccFrom->text();
    values.creditCode = codeOf(CodeTo);
    values.creditName = AccTo->text();
    values.lines += TradingWindowParts::gridLines(SubTran, kind().direction);
    return values;
}

void NoteWindow::DocumentTotals()
{
    if (!TInc)
        return;
    const double total = values().total();
    TInc->setText(Formats::format(total, QStringLiteral("0.00; (0.00)")));
    // A negative total is worded as nothing, as it is stored.
    AmtWords->setText(shownWords(session().CurrencyName, total));
}

void NoteWindow::clearKindHeader()
{
    LocationList->setCurrentIndex(LocationList->findData(session().SLocation));
    D1->clear();
    CodeFrom->clear();
    CodeTo->clear();
    // A typed batch is checked against the balances as they stand for this note.
    Items->readBatchBalances();
}

void NoteWindow::fillKindHeader(const QSqlRecord &header)
{
    LocationList->setCurrentIndex(
        LocationList->findData(header.value(QStringLiteral("LocationTo")).toInt()));
    D1->setText(header.value(QStringLiteral("D1")).toString());
    CodeFrom->setText(storedCode(header, QStringLiteral("PartyCode")));
    CodeTo->setText(storedCode(header, QStringLiteral("PartyCode2")));
    Items->readBatchBalances();
}

QWidget *NoteWindow::boxNamedBy(const QString &refusal) const
{
    if (refusal == QStringLiteral("Select a correct location of inventory."))
        return LocationList;
    if (refusal == QStringLiteral("Select a correct account to be debited."))
        return CodeFrom;
    if (refusal == QStringLiteral("Select a correct account to be credited."))
        return CodeTo;
    return DocumentWindow::boxNamedBy(refusal);
}

SaveCheck NoteWindow::checkDocument(const DocumentInputs &inputs)
{
    NoteDocument::Inputs noteInputs;
    static_cast<DocumentInputs &>(noteInputs) = inputs;
    noteInputs.locationValid = LocationList->currentIndex() >= 0;
    return NoteDocument::check(kind(), connection(), values(), noteInputs);
}

std::optional<SavedDocument> NoteWindow::saveDocument(const SaveContext &context, QString *error)
{
    return NoteDocument::save(kind(), connection(), values(), context, error);
}

QString NoteWindow::deleteRefusal(qint64 tranNo)
{
    return NoteDocument::deleteRefusal(connection(), tranNo);
}

bool NoteWindow::removeDocument(qint64 tranNo, QString *refusal, QString *error)
{
    return NoteDocument::remove(connection(), tranNo, refusal, error);
}

void NoteWindow::runAfterSave(int afterSave)
{
    if (afterSave == SaveAndPrint)
        printNote();
    NewDocument();
}

// The printed note reads the header boxes, which still hold the saved note, and its saved lines.
void NoteWindow::printNote()
{
    NotePrintOut::Form form;
    form.docNo = DocNo->text();
    form.date = TrDate->date();
    form.reference = D1->text();
    form.location = LocationList->currentText();
    form.remarks = Desc->text();
    form.amountInWords = AmtWords->text();
    form.cancelled = CancelOption->isChecked();
    form.heading = PrintOuts::heading();
    const auto lines = TradingWindowParts::handOverSavedLines(
        this, parentWindow(), connection(), kind().kind, SavedTranNo, descriptor().caption);
    if (!lines)
        return;
    form.lines = lines->lines;
    form.onEnd = lines->onEnd;
    PrintOuts::show(*NotePrintOut::formOf(kind().kind, form), this);
}

void NoteWindow::newItem()
{
    TradingWindowParts::openItemEditor();
}

void NoteWindow::find()
{
    FindNotes search(kind(), this, this);
    search.exec();
}

} // namespace meridex
