/*
 * Lets the user enter and edit a bill of material: a product and by-product with quantities and
 * cost shares, a grid of components, and the labour and overhead of one batch. The constructor
 * builds the parts, refreshes the average costs and then loads; after that DocumentWindow drives
 * the window through the overridden hooks. values() copies the widgets into
 * BillOfMaterial::Values, and the totals, the check and the save all start from that copy, so the
 * figures shown and stored come from the same arithmetic. Product names come from the main
 * window's cached item list, which may not be loaded yet.
 */
#include "documents/production/billofmaterialwindow.h"

#include "documents/common/lineamounts.h"
#include "base/cellvalues.h"
#include "base/documentkinds.h"
#include "base/formats.h"
#include "base/money.h"
#include "base/rights.h"
#include "documents/common/amountbox.h"
#include "documents/common/tradingwindowparts.h"
#include "documents/common/codeentry.h"
#include "documents/common/documentlines.h"
#include "documents/common/itempicksource.h"
#include "documents/common/linegrid.h"
#include "documents/production/billofmaterial.h"
#include "documents/production/findbillmaterial.h"
#include "domain/documentchecks.h"
#include "domain/session.h"
#include "platform/db/recordset.h"
#include "platform/ui/boxfilters.h"
#include "platform/ui/columntotals.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "platform/ui/picklist.h"
#include "platform/ui/windowregistry.h"
#include "shell/parent.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSqlRecord>

namespace meridex {

namespace {

// Positions are in twips and each row is derived from the one above, so a change of GridHeight
// moves everything below it. As it stands TotalsTop is 2220 + 4200 + 60 = 6480, WordsTop 7260,
// RemarksTop 7680 and CommandTop 8160, which makes the window 8730 high and 14540 wide.
constexpr int Left = 120;
constexpr int GridTop = 2220;
constexpr int GridWidth = 14300;
constexpr int GridHeight = 4200;
constexpr int TotalsTop = GridTop + GridHeight + 60;
constexpr int WordsTop = TotalsTop + 780;
constexpr int RemarksTop = WordsTop + 420;
constexpr int CommandTop = RemarksTop + 480;
constexpr int WindowWidthTwips = Left + GridWidth + 120;
constexpr int WindowHeightTwips = CommandTop + 390 + 180;
const QString MoneyFormat = QStringLiteral("0.00; (0.00)");

// A caption a little below top, as the boxes beside it stand.
QLabel *caption(QWidget *window, const QString &text, int left, int top, int width)
{
    return TradingWindowParts::caption(window, text, left, top + 30, width);
}

// The default length of 14 suits the amount boxes; the code and name boxes pass their own.
QLineEdit *box(QWidget *window, int left, int top, int width, int maxLength = 14)
{
    return TradingWindowParts::box(window, left, top, width, maxLength);
}

// The grid's columns: the item grid's positions, six of them shown as a bill shows a component.
QList<LineColumn> componentColumns()
{
    // All the standard columns are kept, since the ItemGrid column constants index into this list.
    // Unwanted ones get width 0 instead of being removed, and buildGrid hides every column of
    // width 0.
    QList<LineColumn> columns = ItemGrid::standardColumns(QStringLiteral("StockOut"), false);
    for (LineColumn &column : columns)
        column.widthTwips = 0;
    const Qt::Alignment centre = Qt::AlignCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const QString money = QStringLiteral("0.00;(0.00)");
    // Changes only how a column looks; the field it reads stays the one standardColumns gave it.
    auto show = [&columns](int index, const QString &caption, const QString &format,
                           Qt::Alignment alignment, int width) {
        LineColumn &column = columns[index];
        column.caption = caption;
        column.format = format;
        column.alignment = alignment;
        column.widthTwips = width;
    };
    show(ItemGrid::ItemCodeCol, QStringLiteral("Item Code"), {}, centre, 1995);
    show(ItemGrid::ItemNameCol, QStringLiteral("Description"), {}, Qt::AlignLeft | Qt::AlignVCenter,
         5640);
    // The quantity per batch is edited in the Packs column: the load query reads the stored
    // StockOut into it.
    show(ItemGrid::PacksCol, QStringLiteral("Quantity"), money, centre, 1800);
    show(ItemGrid::UnitCol, QStringLiteral("Unit"), {}, centre, 600);
    show(ItemGrid::RateCol, QStringLiteral("Rate"), money, right, 1800);
    show(ItemGrid::GrossAmtCol, QStringLiteral("Amount"), money, right, 1995);
    return columns;
}

// The name and unit of the item whose whole code is text in the cached item list; nullopt when
// there is none; loaded false while the list is not loaded.
std::optional<std::pair<QString, QString>> cachedItem(const QString &text, bool *loaded)
{
    // The search works on a clone because moveFirst and find move the cursor, and InvListRst is
    // shared with the rest of the main window.
    RecordSet items = Parent::instance()->InvListRst.clone();
    *loaded = items.isOpen() && items.recordCount() > 0;
    // An open list with no records counts as not loaded too, so a code is never called unknown
    // merely because the list is still empty.
    if (!*loaded || text.isEmpty())
        return std::nullopt;
    items.moveFirst();
    if (!items.find(Criteria::equals(QStringLiteral("ItemCode"), text)))
        return std::nullopt;
    return std::pair{items.value(QStringLiteral("ItemName")).toString(),
                     items.value(QStringLiteral("Unit")).toString()};
}

// The message a numeric box shows when it is left holding no number, and its title.
struct NumericMessage
{
    QString text;
    QString title;
};

} // namespace

// The base class needs the finished descriptor before this class's body runs, hence the lambda
// that builds it in the initializer.
BillofMaterial::BillofMaterial(QWidget *parent)
    : DocumentWindow(
        [] {
            DocumentDescriptor descriptor;
            descriptor.kind = DocKind::BillOfMaterial;
            descriptor.caption = QStringLiteral("Bill of Materials");
            // Keep this the same series that BillOfMaterial::check uses for its duplicate test;
            // otherwise numbers would be handed out by one rule and tested by another.
            descriptor.series = NumberSeries::AllYears;
            descriptor.blankRows = 500;
            descriptor.windowRight = Rights::BillOfMaterials;
            descriptor.viewRight = Rights::BillOfMaterials;
            return descriptor;
        }(),
        parent)
{
    // The order is needed: buildTotals hangs its boxes under the columns of Grid, which buildGrid
    // makes, and the focus order below names widgets from the first three builders.
    buildHeader();
    buildGrid();
    buildTotals();
    buildButtons();
    // Tab follows the fields as they stand, from the number through both products' rows and the
    // components to the costs and the remarks (the shared number and remarks boxes were made
    // first, side by side).
    TradingWindowParts::setFocusOrder({DocNo, ICode, IName, QtyBox, UnitBox, CostRt1, ICode2,
                                       IName2, QtyBox2, UnitBox2, CostRt2, Grid, Labour, FOH,
                                       Desc});
    resize(sizeFromTwips(WindowWidthTwips, WindowHeightTwips));
    // The rates the grid offers are the average costs of the whole year.
    parentWindow()->CostUpdater(session().FYStart, session().FYEnd);
    // Comes last, because loading fills boxes that the builders create and the grid should find
    // the costs that CostUpdater has just recomputed.
    load();
}

BillofMaterial::~BillofMaterial() = default;

// Builds the rows of the main product and the by-product in one loop, so the two stay alike in
// layout and behaviour, then gives the four quantity and share boxes their numeric handling.
void BillofMaterial::buildHeader()
{
    Label2 = new QLabel(QStringLiteral("BILL OF MATERIALS"), this);
    Label2->setFont(twipsFont(QStringLiteral("Arial"), 14, true));
    placeTwips(Label2, Left, 90, 7000, 420);

    // A bill has a number and remarks only: it is dated when saved and never posted.
    hideHeaderCaptions();
    for (QWidget *hidden : std::initializer_list<QWidget *>{TrDate, EmpList, CancelOption, PostOpt,
                                                            PostPic, PostBttn})
        hidden->hide();
    caption(this, QStringLiteral("Combination No."), Left, 630, 1600);
    placeTwips(DocNo, 1860, 630, 1200, 315);
    DocNo->setAlignment(Qt::AlignCenter);

    // One list serves both code boxes; each CodeEntry below gives its own rectangle, 360 twips
    // under its row.
    ProductList = new PickList(this);
    const QFont bold = [this] {
        QFont font = DocNo->font();
        font.setBold(true);
        return font;
    }();
    const int rows[] = {1080, 1440};
    const QString captions[] = {QStringLiteral("Main Product"),
                                QStringLiteral("By-Product / Scrap")};
    // These arrays hold the addresses of the member pointers, so the loop can assign the members
    // themselves: pass 0 fills ICode, IName and the rest at 1080, pass 1 ICode2, IName2 and the
    // rest at 1440.
    QLineEdit **codes[] = {&ICode, &ICode2};
    QLineEdit **names[] = {&IName, &IName2};
    QLineEdit **quantities[] = {&QtyBox, &QtyBox2};
    QLineEdit **units[] = {&UnitBox, &UnitBox2};
    QLineEdit **shares[] = {&CostRt1, &CostRt2};
    for (int i = 0; i < 2; ++i) {
        const int top = rows[i];
        caption(this, captions[i], Left, top, 1700);
        QLineEdit *code = *codes[i] = box(this, 1860, top, 1800, 25);
        code->setFont(bold);
        QLineEdit *name = *names[i] = box(this, 3720, top, 4200, 32767);
        // The name is never typed: productChanged derives it from the code.
        name->setReadOnly(true);
        caption(this, QStringLiteral("Quantity "), 8040, top, 800);
        *quantities[i] = box(this, 8880, top, 1100);
        caption(this, QStringLiteral("Unit "), 10100, top, 500);
        QLineEdit *unit = *units[i] = box(this, 10620, top, 900);
        unit->setReadOnly(true);
        caption(this, QStringLiteral("Cost % "), 11640, top, 700);
        *shares[i] = box(this, 12360, top, 900);
        // Enter, and a pick from the list, go on to the product's name.
        auto *entry = new CodeEntry(
            code, ProductList, itemPickSource(ItemPickRows::NonServiceItems),
            QRect(1860, top + 360, 7680, 3210), name, &connection(), [](const QString &text) {
                // Three answers are needed: while the list is not loaded a code can be neither
                // confirmed nor rejected, so NotLoaded must not be reported as NotFound.
                bool loaded = false;
                const bool found = cachedItem(text, &loaded).has_value();
                if (!loaded)
                    return CodeEntry::Match::NotLoaded;
                return found ? CodeEntry::Match::Found : CodeEntry::Match::NotFound;
            });
        // textChanged also fires when the program sets the text, so clearing the header or loading
        // a bill refreshes the name as well; clearKindHeader and fillKindHeader rely on that and
        // do not touch the names.
        connect(code, &QLineEdit::textChanged, this,
                [this, code, name] { productChanged(code, name); });
        // Only an item taken from the list brings its unit; a typed code leaves the unit as it is.
        connect(entry, &CodeEntry::picked, this, [code, unit] {
            bool loaded = false;
            if (const auto item = cachedItem(code->text(), &loaded))
                unit->setText(item->second);
        });
    }
    for (QLineEdit *numeric : {QtyBox, CostRt1, QtyBox2, CostRt2}) {
        makeAmountBox(numeric, 9999999, true, AmountKeysRead::WholeText);
        selectAllOnFocus(numeric);
        numeric->installEventFilter(this);
    }
    caption(this,
            QStringLiteral("Details of Process Inputs to produce given units of above "
                           "product."),
            Left, 1860, 7000);
}

// Keeps the name in step with the code. A known code shows its catalogue name and an unknown or
// half-typed one empties the name, so a name never stays beside a code it does not belong to once
// the list is loaded.
void BillofMaterial::productChanged(QLineEdit *code, QLineEdit *name)
{
    bool loaded = false;
    const auto item = cachedItem(code->text(), &loaded);
    // An empty code passes this test even when the list is not loaded, so that clearing the code
    // still clears the name.
    if (!loaded && !code->text().isEmpty())
        return; // nothing to look the code up in yet
    name->setText(item ? item->first : QString());
}

void BillofMaterial::buildGrid()
{
    ItemGrid::Setup grid;
    grid.totalField = QStringLiteral("StockOut");
    // The rate offered for a component is its average cost, the same catalogue field that
    // latestForProduct reads as currentCost.
    grid.priceField = QStringLiteral("ValuationCost2");
    grid.warnShortStock = false; // a recipe takes nothing from stock
    grid.batchesFromStock = false;
    grid.itemTaxRates = false;     // a bill computes no tax
    grid.itemsFromDataFile = true; // the costs were recomputed as the window opened
    grid.blankRows = descriptor().blankRows;
    grid.columns = componentColumns();
    // ItemGrid makes both the line model and the view; SubTran, Grid and ItemCodeList are handles
    // on its parts.
    Items = new ItemGrid(grid, &connection(), this);
    SubTran = Items->lines();
    Grid = Items->grid();
    ItemCodeList = Grid->pickList();
    placeTwips(Grid, Left, GridTop, GridWidth, GridHeight);
    for (int column = 0; column < SubTran->columns().size(); ++column) {
        // Hidden columns still exist in the model, so their positions and fields remain usable by
        // code that goes by column number.
        if (SubTran->columns()[column].widthTwips == 0)
            Grid->setColumnHidden(column, true);
    }
    // Gives the base window the model, its view and the query for a bill's lines; the query takes
    // the TranNo as its one parameter.
    addLines(SubTran, BillOfMaterial::linesSql(), Grid);
}

// Builds the two cost boxes that are typed, the two totals that are computed, and the words and
// remarks rows. The totals sit 390 twips apart, at 6480 and 6870, level with labour and overheads.
void BillofMaterial::buildTotals()
{
    caption(this, QStringLiteral("Estimated Labour Cost "), Left, TotalsTop, 2500);
    Labour = box(this, 2700, TotalsTop, 1500);
    caption(this, QStringLiteral("Estimated Factory Overheads"), Left, TotalsTop + 390, 2500);
    FOH = box(this, 2700, TotalsTop + 390, 1500);
    for (QLineEdit *amount : {Labour, FOH}) {
        amount->setAlignment(Qt::AlignRight);
        makeAmountBox(amount, 9999999, true, AmountKeysRead::WholeText);
        selectAllOnFocus(amount);
        // DocumentTotals sets the box back to 0.00 as soon as it holds no number.
        connect(amount, &QLineEdit::textChanged, this, [this] { DocumentTotals(); });
    }

    auto *underColumns = new ColumnTotals(Grid);
    const QString captions[] = {QStringLiteral("Total Cost of Materials "),
                                QStringLiteral("Total Cost ")};
    // TExc is made first and TotalCost second; DocumentTotals takes a set TotalCost as the sign
    // that the totals exist.
    QLineEdit **totals[] = {&TExc, &TotalCost};
    for (int i = 0; i < 2; ++i) {
        const int top = TotalsTop + 390 * i;
        auto *label = new QLabel(captions[i], this);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        placeTwips(label, 9000, top + 30, 1800, 285);
        QLineEdit *total = *totals[i] = box(this, 12300, top, 1995);
        total->setReadOnly(true);
        total->setAlignment(Qt::AlignRight);
        // Leaves the computed boxes out of the Tab order and of mouse focus.
        total->setFocusPolicy(Qt::NoFocus);
        QFont bold = total->font();
        bold.setBold(true);
        total->setFont(bold);
        // Both captions follow the Rate column and both figures the Amount column, so they stay
        // aligned when the columns are resized.
        underColumns->add(label, RateCol);
        underColumns->add(total, GrossAmtCol);
    }

    caption(this, QStringLiteral("Amount in Words:"), Left, WordsTop, 1500);
    AmtWords = new QLabel(this);
    AmtWords->setWordWrap(true);
    placeTwips(AmtWords, 1680, WordsTop + 30, GridWidth + Left - 1680, 400);

    caption(this, QStringLiteral("Remarks"), Left, RemarksTop, 1500);
    placeTwips(Desc, 1680, RemarksTop, GridWidth + Left - 1680, 315);
}

void BillofMaterial::buildButtons()
{
    CI = new QPushButton(QStringLiteral("New Item"), this);
    placeCommandRow(
        {CI, AddBttn, SaveBttn, CancelBttn, DelBttn, EditBttn, RetBttn, PrevBttn, NextBttn}, Left,
        CommandTop, 60, [this](const QPushButton *button) {
            // Widths in twips: the two arrow-sized step buttons are narrow, and the return and
            // save buttons wider than the common 1000.
            return button == RetBttn                          ? 1700
                   : button == SaveBttn                       ? 1300
                   : button == PrevBttn || button == NextBttn ? 500
                                                              : 1000;
        });
    addKindButton(CI);
    connect(CI, &QPushButton::clicked, this, &BillofMaterial::newItem);
    connect(EditBttn, &QPushButton::clicked, this, [this] {
        // The search runs modally on the stack and is gone when exec() returns, so it must hand
        // over its choice to this window before it closes.
        FindBillMaterial search(this, this);
        search.exec();
    });
}

// Takes a fresh copy of the widgets at each call. The quantities and shares stay text, so that
// BillOfMaterial::check can tell a box without a number from one holding 0; labour and overheads
// become numbers here.
BillOfMaterial::Values BillofMaterial::values() const
{
    BillOfMaterial::Values v;
    // The number is left unset for a new bill; setting it marks the save as an edit of the loaded
    // one.
    if (!NewRec)
        v.tranNo = loadedTranNo();
    v.docNo = DocumentChecks::documentNumber(DocNo->text());
    v.remarks = Desc->text();
    v.productCode = ICode->text();
    v.productName = IName->text();
    v.productUnit = UnitBox->text();
    v.byProductCode = ICode2->text();
    v.byProductName = IName2->text();
    v.byProductUnit = UnitBox2->text();
    v.productQuantity = QtyBox->text();
    v.byProductQuantity = QtyBox2->text();
    v.productShare = CostRt1->text();
    v.byProductShare = CostRt2->text();
    // Amounts are cents from the moment a box takes them; a box holding no number counts 0.
    v.labour = Money::roundCents(Formats::number(Labour->text()).value_or(0));
    v.overhead = Money::roundCents(Formats::number(FOH->text()).value_or(0));
    v.locationId = session().SLocation;
    // Blank rows come along as well; keptLines() drops those without an item code later.
    v.lines += TradingWindowParts::gridLines(SubTran, StockDirection::Out);
    return v;
}

// Recomputes the costs shown from the grid and the two cost boxes. With materials of 250.00,
// labour of 40.00 and overheads of 10.00, TExc shows 250.00 and TotalCost 300.00.
void BillofMaterial::DocumentTotals()
{
    // A call can come before buildTotals has made the boxes; there is nothing to write to yet.
    if (!TotalCost)
        return;
    // An emptied box, or one holding no number (a lone "-"), is an amount of 0.00 at once.
    for (QLineEdit *amount : {Labour, FOH}) {
        if (!Formats::number(amount->text())) {
            // Without the blocker setText would fire textChanged, which is connected to this same
            // method, and the method would run again inside itself.
            const QSignalBlocker quiet(amount);
            amount->setText(QStringLiteral("0.00"));
        }
    }
    const BillOfMaterial::Values v = values();
    const double total = v.totalCost();
    TExc->setText(Formats::format(v.materials(), MoneyFormat));
    TotalCost->setText(Formats::format(total, MoneyFormat));
    // A negative total is worded as nothing, as it is stored.
    AmtWords->setText(shownWords(session().CurrencyName, total));
}

// Sets the header to a blank bill. Its defaults already pass the amount checks: both quantities
// are 1 and the shares 100 + 0 make 100. Emptying the two codes also empties the names, through
// productChanged.
void BillofMaterial::clearKindHeader()
{
    for (QLineEdit *cleared : {ICode, UnitBox, ICode2, UnitBox2})
        cleared->clear();
    // Blocked so that no total is computed halfway through the reset; this method leaves the
    // totals as they were.
    const QSignalBlocker labour(Labour);
    const QSignalBlocker overhead(FOH);
    Labour->setText(QStringLiteral("0.00"));
    FOH->setText(QStringLiteral("0.00"));
    QtyBox->setText(QStringLiteral("1"));
    QtyBox2->setText(QStringLiteral("1"));
    CostRt1->setText(QStringLiteral("100"));
    CostRt2->setText(QStringLiteral("0"));
}

void BillofMaterial::afterNewDocument()
{
    PostOpt->setChecked(false); // a bill is never posted, whatever the company's setting
}

// Reads back the header fields in the places BillOfMaterial::rows() writes them, so the two must
// change together. The stored names in text2 and text5 are not read: setting a code looks up its
// name in the catalogue, so a renamed item shows its present name.
void BillofMaterial::fillKindHeader(const QSqlRecord &header)
{
    auto plain = [&header](const char *field) {
        return Formats::plainText(header.value(QString::fromLatin1(field)));
    };
    // A null or non-numeric field counts as 0 and shows as 0.00.
    auto amount = [&header](const char *field) {
        return Formats::format(
            Formats::numberOf(header.value(QString::fromLatin1(field))).value_or(0),
            QStringLiteral("#0.00; (#0.00)"));
    };
    ICode->setText(header.value(QStringLiteral("text1")).toString());
    UnitBox->setText(header.value(QStringLiteral("text3")).toString());
    ICode2->setText(header.value(QStringLiteral("text4")).toString());
    UnitBox2->setText(header.value(QStringLiteral("text6")).toString());
    // Otherwise setting Labour would recompute the totals while FOH still held the previous bill's
    // figure.
    const QSignalBlocker labour(Labour);
    const QSignalBlocker overhead(FOH);
    // The trim removes the blank with which the format's negative part begins.
    Labour->setText(amount("Tax1").trimmed());
    FOH->setText(amount("Tax2").trimmed());
    // The batch quantities are kept in AdditionalTax and Carriage, and the cost shares in Numeric1
    // and Numeric2.
    QtyBox->setText(plain("AdditionalTax"));
    QtyBox2->setText(plain("Carriage"));
    CostRt1->setText(plain("Numeric1"));
    CostRt2->setText(plain("Numeric2"));
    PostOpt->setChecked(false);
}

// Names the product code, although the number box stands before it in the Tab order.
QWidget *BillofMaterial::firstHeaderField() const
{
    return ICode;
}

// The refusal is recognised by its exact text, so this literal must stay identical to the one in
// BillOfMaterial::check. Every other refusal is left to the base class.
QWidget *BillofMaterial::boxNamedBy(const QString &refusal) const
{
    if (refusal == QStringLiteral("Select a correct product name from inventory."))
        return ICode;
    return DocumentWindow::boxNamedBy(refusal);
}

// The check and the save each call values() anew, so what was checked is what gets written only
// while the widgets stay unchanged between the two.
SaveCheck BillofMaterial::checkDocument(const DocumentInputs &inputs)
{
    return BillOfMaterial::check(connection(), values(), inputs);
}

std::optional<SavedDocument> BillofMaterial::saveDocument(const SaveContext &context,
                                                          QString *error)
{
    return BillOfMaterial::save(connection(), values(), context, error);
}

QString BillofMaterial::deleteRefusal(qint64 tranNo)
{
    return BillOfMaterial::deleteRefusal(connection(), tranNo);
}

bool BillofMaterial::removeDocument(qint64 tranNo, QString *refusal, QString *error)
{
    return BillOfMaterial::remove(connection(), tranNo, refusal, error);
}

// A quantity or cost share left holding no number becomes "0.00" and says so; the focus goes
// on. (Labour and overheads never hold one: DocumentTotals mends them as they change.)
bool BillofMaterial::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        auto *edit = qobject_cast<QLineEdit *>(watched);
        // The cast gives nullptr for a watched object that is no line edit, which then goes
        // straight on to the base class.
        if (edit && !Formats::number(edit->text())) {
            const NumericMessage message =
                edit == QtyBox || edit == QtyBox2
                    ? NumericMessage{QStringLiteral("Quantity must be a numeric figure."),
                                     QStringLiteral("Numeric Quantity")}
                    : NumericMessage{QStringLiteral("cost rate must be a numeric figure."),
                                     QStringLiteral("Numeric Cost")};
            // The number is put in before the message opens, so a further loss of focus finds a
            // valid box and does not repeat the message. A quantity mended to 0.00 is still
            // refused at the save, which wants it above 0.
            edit->setText(QStringLiteral("0.00"));
            Messages::inform(this, message.text, message.title);
        }
    }
    return DocumentWindow::eventFilter(watched, event);
}

void BillofMaterial::newItem()
{
    TradingWindowParts::openItemEditor();
}

namespace {

// The variable exists for its initializer, which registers the window under its name at program
// start. The lambda builds a window only when it is called, by which time the main window and
// session that the constructor uses must exist.
const bool registeredBillofMaterial = WindowRegistry::add(
    QStringLiteral("BillofMaterial"), WindowKind::Child, [] { return new BillofMaterial; });

} // namespace

} // namespace meridex
