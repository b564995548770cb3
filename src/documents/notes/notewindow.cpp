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
#include "platform/ui/boxfilters.h"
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

constexpr int GridWidth = 14640;
constexpr int NoteWidth = 120 + GridWidth + 120;
constexpr int RightCaption = 5400;
constexpr int RightField = 6960;
constexpr int NameLeft = 8400;
constexpr int GridTop = 2280;
constexpr int GridHeight = 4440;
constexpr int TotalsTop = GridTop + GridHeight + 60;
constexpr int CommandsTop = TotalsTop + 420 + 480;
constexpr int NoteHeight = CommandsTop + 390 + 180;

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
    descriptor.windowRight = kind.openRight;
    descriptor.postRight = kind.postRight;
    descriptor.viewRight = kind.browseRight;
    descriptor.voucherAfterSave = SaveAndVoucher;
    // No to the re-post question drops the edits by reloading the stored note; nothing is saved
    // or printed then (repostNoSavesAgain stays empty).
    return descriptor;
}

NoteWindow::NoteWindow(const NoteDocument::Kind &kind, QWidget *parent)
    : StockFormWindow(descriptorOf(kind), parent), mKind(&kind)
{
    buildHeader();
    buildGrid();
    buildTotals(TotalsTop, GridWidth, true);
    buildButtons();
    resize(sizeFromTwips(NoteWidth, NoteHeight));

    // The lines take the average costs of the whole year as they stand now.
    parentWindow()->CostUpdater(session().FYStart, session().FYEnd);
    load();
}

NoteWindow::~NoteWindow() = default;

void NoteWindow::buildHeader()
{
    buildFormHeader(kind().heading, 13680);
    // The posted mark shows as a box too, which only the Post button changes.
    placeTwips(PostOpt, 10680, 660, 1000, 285);
    PostOpt->setEnabled(false);
    PostOpt->show();

    caption(kind().referenceCaption, Left, 1030, 1900);
    D1 = new QLineEdit(this);
    D1->setMaxLength(100);
    selectAllOnFocus(D1);
    placeTwips(D1, 2040, 1030, 3000, 315);
    caption(QStringLiteral("Inventory Location"), Left, 1430, 1900);
    LocationList = locationBox(2040, 1430, 3000);
    caption(QStringLiteral("Employee Reference"), Left, 1830, 1900);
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
    // A name is not typed, but Tab stops on it, and Enter in its code box goes on to it.
    const auto nameBox = [this](int top) {
        auto *box = new QLineEdit(this);
        box->setReadOnly(true);
        placeTwips(box, NameLeft, top, Left + GridWidth - NameLeft, 315);
        return box;
    };
    caption(QStringLiteral("Debit Account "), RightCaption, 1030, 1500);
    CodeFrom = codeBox(1030);
    AccFrom = nameBox(1030);
    caption(QStringLiteral("Credit Account "), RightCaption, 1430, 1500);
    CodeTo = codeBox(1430);
    AccTo = nameBox(1430);
    caption(QStringLiteral("Remarks"), RightCaption, 1830, 1500);
    placeTwips(Desc, RightField, 1830, Left + GridWidth - RightField, 315);

    // One list of the purchase and expense accounts serves both code boxes; a code typed whole
    // may be any account of the chart.
    AccCodeList = new PickList(this);
    const PickList::Source source = accountPickSource({AccountType::PurchasesAndExpenses});
    auto *from = new AccountEntry(CodeFrom, AccCodeList, source,
                                  QRect(RightField, 1345, 6255, 1860), AccFrom, &connection());
    from->setNameBox(AccFrom);
    auto *to = new AccountEntry(CodeTo, AccCodeList, source, QRect(RightField, 1745, 6255, 1860),
                                AccTo, &connection());
    to->setNameBox(AccTo);

    setTabOrder(DocNo, TrDate);
    setTabOrder(TrDate, D1);
    setTabOrder(D1, LocationList);
    setTabOrder(LocationList, EmpList);
    setTabOrder(EmpList, CodeFrom);
    setTabOrder(CodeFrom, AccFrom);
    setTabOrder(AccFrom, CodeTo);
    setTabOrder(CodeTo, AccTo);
    setTabOrder(AccTo, Desc);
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
    if (kind().direction == StockDirection::In)
        grid.pickRows = ItemPickRows::ActiveBrandedItems; // the produced goods by their brand
    grid.blankRows = kind().blankRows;
    grid.columns = ItemGrid::formColumns(totalField, QStringLiteral("0.00"),
                                         QStringLiteral("0.00;(0.00)"), 4755);
    buildItemGrid(grid, QRect(Left, GridTop, GridWidth, GridHeight), ItemGrid::linesSql());
    if (grid.batchesFromStock)
        BatchList = Items->batchList();
}

void NoteWindow::buildButtons()
{
    PrintBill[0] = new QPushButton(QStringLiteral("Print"), this);
    PrintBill[1] = new QPushButton(QStringLiteral("Voucher"), this);
    buildCommandRow({PrintBill[0], PrintBill[1]}, CommandsTop);
    connect(EditBttn, &QPushButton::clicked, this, [this] {
        FindNotes search(kind(), this, this);
        search.exec();
    });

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

double NoteWindow::formTotal() const
{
    return values().total();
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

// The printed note reads the header boxes, which still hold the saved note, and its saved lines.
void NoteWindow::printForm()
{
    StockFormPrint::Form form = printedForm();
    form.reference = D1->text();
    const int noteKind = kind().kind;
    showPrintedForm(form, [noteKind](const StockFormPrint::Form &f) {
        return NotePrintOut::formOf(noteKind, f);
    });
}

} // namespace meridex
