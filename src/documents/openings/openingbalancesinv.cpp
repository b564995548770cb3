/*
 * Shows and edits the opening stock of one inventory location at a time, as stock-in lines of the
 * year's opening document. mLocation names the location whose lines are in SubTran; loading,
 * saving and deleting go by it and not by the list's text, which may be half typed. A save passes
 * maySave() for the location and mayWrite() for the lines before OpeningStock writes them. Import
 * Items only adds rows in memory, while Import Balances writes through its own window. Printing
 * saves first and runs from a timer.
 */
#include "documents/openings/openingbalancesinv.h"

#include "documents/common/documentlines.h"
#include "documents/common/documentqueries.h"
#include "documents/common/documentwindow.h"
#include "documents/common/itemgrid.h"
#include "documents/common/linegrid.h"
#include "documents/common/serialpanel.h"
#include "documents/common/tradinglines.h"
#include "documents/common/printouts.h"
#include "documents/common/tradingwindowparts.h"
#include "documents/openings/openingprintouts.h"
#include "documents/openings/openingstock.h"
#include "domain/documententry.h"
#include "platform/report/printheading.h"
#include "platform/report/queryrows.h"
#include "platform/report/shapedcheck.h"
#include "platform/report/report.h"
#include "platform/report/reportdata.h"
#include "base/cellvalues.h"
#include "base/formats.h"
#include "base/rights.h"
#include "platform/ui/chosenentry.h"
#include "platform/ui/columntotals.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowregistry.h"
#include "shell/parent.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace meridex {

namespace {

const bool registeredOpeningBalancesInv = WindowRegistry::add(
    QStringLiteral("OpeningBalancesInv"), WindowKind::Child, [] { return new OpeningBalancesInv; });

// Room for new lines above the item count: 300 items give 800 rows.
constexpr int BlankRowsOverItems = 500;

// The item grid's columns under the captions of the opening stock.
QList<LineColumn> openingColumns()
{
    // Captions are matched to columns by position alone. A column added, moved or removed in
    // ItemGrid::standardColumns() needs the same change here, and there must not be more columns
    // than the 22 captions, since the loop runs to the number of columns.
    QList<LineColumn> columns = ItemGrid::standardColumns(QStringLiteral("StockIn"));
    const char *captions[] = {
        "Item Code", "flowid",     "Description", "Batch No.",     "Expiry",     "Quantity",
        "Bonus",     "Total",      "Unit",        "Rate",          "Amount",     "Disc %",
        "Discount",  "Net Amount", "Tax1Type",    "GST %",         "GST Amount", "Tax2Type",
        "SED Rate",  "SED Amount", "Net Total",   "Packing Detail"};
    for (qsizetype i = 0; i < columns.size(); ++i)
        columns[i].caption = QString::fromLatin1(captions[i]);
    // "Amount" and "Net Amount" need less room than the invoices' captions, so that the
    // net amount and its total open in view.
    for (LineColumn &column : columns) {
        // Columns are found by field and not by caption, so a change of wording above leaves the
        // widths alone.
        if (column.field == QLatin1String("GrossAmt") || column.field == QLatin1String("ItemValue"))
            column.widthTwips = 1200;
    }
    return columns;
}

} // namespace

OpeningBalancesInv::OpeningBalancesInv(QWidget *parent)
    : OpeningLinesWindow({QStringLiteral("Inventory Opening Balances"),
                          QStringLiteral("INVENTORY OPENING BALANCES"), QStringLiteral("ItemName"),
                          QStringLiteral("OpeningFYInv")},
                         parent)
{
    auto *locationCaption = new QLabel(QStringLiteral("Inventory Location"), this);
    placeTwips(locationCaption, 120, 630, 1560, 285);
    LocationList = new QComboBox(this);
    LocationList->setEditable(true);
    LocationList->setInsertPolicy(QComboBox::NoInsert);
    placeTwips(LocationList, 1740, 600, 2640, 315);
    auto *searchCaption = new QLabel(QStringLiteral("Search Item"), this);
    placeTwips(searchCaption, 4560, 630, 1080, 285);
    placeTwips(SearchBox, 5700, 600, 3000, 315);
    placeTwips(FindBttn, 8820, 570, 1200, 390);

    QString error;
    const std::optional<int> items = OpeningStock::itemCount(connection(), &error);
    // A failed count leaves 0, and the window still opens with the 500 spare rows after the
    // message.
    ItemRows = items.value_or(0);
    if (!items)
        countFailed(QStringLiteral("The items"), error);
    // Sets the shared item grid up for stock coming in: quantities are totalled into StockIn, the
    // price comes from PurchasePrice, and neither short-stock warnings nor batches picked from
    // stock apply.
    ItemGrid::Setup setup;
    setup.totalField = QStringLiteral("StockIn");
    setup.priceField = QStringLiteral("PurchasePrice");
    setup.warnShortStock = false;
    setup.batchesFromStock = false;
    setup.knownBatchTakesExpiry = true;
    setup.typedCodeTakesTaxRates = false;
    setup.typedTaxAmountStands = false;
    setup.blankRows = ItemRows + BlankRowsOverItems;
    setup.columns = openingColumns();
    Items = new ItemGrid(setup, &connection(), this);
    // SubTran and Grid come from this call; the lines below look columns up in them, so it has to
    // stand first.
    takeLines(Items->lines(), Items->grid());
    Grid->setColumnHidden(SubTran->columnOf(QStringLiteral("FlowId")), true);
    placeTwips(Grid, 120, 1050, 14640, 5280);
    ItemCodeList = Grid->pickList();
    SerialTxt = new SerialPanel(Grid, SubTran->columnOf(QStringLiteral("ItemName")), this);

    auto *totals = new QLabel(QStringLiteral("Totals "), this);
    placeTwips(totals, 11160, 6480, 780, 285);
    TInc = new QLineEdit(this);
    TInc->setReadOnly(true);
    TInc->setAlignment(Qt::AlignRight);
    placeTwips(TInc, 12000, 6450, 2280, 315);
    totals->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *underColumns = new ColumnTotals(Grid);
    underColumns->add(totals, SubTran->columnOf(QStringLiteral("DiscAmt")));
    // The total stands under ItemValue, the field that TotalValue() adds up.
    underColumns->add(TInc, SubTran->columnOf(QStringLiteral("ItemValue")));

    const int top = 6960;
    CI = new QPushButton(QStringLiteral("New Item"), this);
    ImportBttn = new QPushButton(QStringLiteral("Import Items"), this);
    placeCommandRow({{CI, 1140},
                     {ImportBttn, 1380},
                     {ImportBal, 1560, 2640},
                     {SaveBttn, 1320},
                     {CancelBttn, 960},
                     {DelBttn, 960},
                     {PrintBill, 1140}},
                    120, top, 60);
    resize(sizeFromTwips(15000, 7560));

    // The locations and the default location's lines.
    const auto locations = stockLocations(connection(), &error);
    for (const ListEntry &location : locations.value_or(QList<ListEntry>()))
        LocationList->addItem(location.name, location.id);
    if (!locations)
        Messages::critical(this, error, windowTitle());
    // findData() gives -1 for a location that is not in the list. Nothing is then chosen, and
    // maySave() refuses until the operator names one.
    LocationList->setCurrentIndex(LocationList->findData(session().SLocation));
    // readLines() binds mLocation, so it has to be set before reload().
    mLocation = session().SLocation;
    reload();
    TotalValue();
    showFirstRow();

    // Connected only after the list is filled and the lines are loaded; earlier, each change of
    // the list's text would have called locationChanged() on a half-built window.
    connect(LocationList, &QComboBox::currentTextChanged, this,
            &OpeningBalancesInv::locationChanged);
    connect(ImportBttn, &QPushButton::clicked, this, &OpeningBalancesInv::importItems);
    connect(CI, &QPushButton::clicked, this, &OpeningBalancesInv::newItem);
    connect(PrintBill, &QPushButton::clicked, this, &OpeningBalancesInv::print);
    connect(PrintTimer, &QTimer::timeout, this, &OpeningBalancesInv::printStep);
}

OpeningBalancesInv::~OpeningBalancesInv() = default;

// ItemRows is read afresh at each load, so after Import Items has raised it a reload keeps the
// larger grid.
bool OpeningBalancesInv::readLines(QString *error)
{
    return showStoredLines(ItemRows + BlankRowsOverItems,
                           OpeningStock::linesSql(ItemGrid::stockFields()), {mTranNo, mLocation},
                           error);
}

// The lines go out under mLocation, the location they were loaded for. TradingWindowParts reads
// them as stock coming in, as mayWrite() does, so what was checked is what is written.
bool OpeningBalancesInv::writeLines(QString *error)
{
    const QList<TradingLine> lines = TradingWindowParts::gridLines(SubTran, StockDirection::In);
    return OpeningStock::save(parentWindow()->MDXconn, mTranNo, mLocation, lines, error);
}

// Deletes for the location shown only; mLocation is passed along with the document number.
bool OpeningBalancesInv::removeLines(QString *error)
{
    return OpeningStock::remove(parentWindow()->MDXconn, mTranNo, mLocation, error);
}

QList<QPushButton *> OpeningBalancesInv::saveButtons() const
{
    return {CI, SaveBttn, CancelBttn, DelBttn, ImportBttn, ImportBal, PrintBill};
}

QList<QPushButton *> OpeningBalancesInv::importButtons() const
{
    return {CI, SaveBttn, CancelBttn, PrintBill, ImportBttn, ImportBal};
}

// Print puts these two buttons to sleep and printStep() does not wake them, so Cancel has to.
void OpeningBalancesInv::cancelled()
{
    ImportBttn->setEnabled(true);
    ImportBal->setEnabled(true);
}

// A save and a print need the list to name a location.
bool OpeningBalancesInv::maySave()
{
    // Only the list's text is tested here, not whether it has lines.
    if (typedLocation())
        return true;
    Messages::inform(this, OpeningStock::locationRefusal(), QStringLiteral("Cannot Save"));
    return false;
}

// The lines as the save will write them, weighed as every intake's are: a refusal names its line,
// and No to the question returns to the line it is about.
bool OpeningBalancesInv::mayWrite()
{
    // The check gives a refusal, a question or neither. A refusal ends the save with a message, a
    // question leaves it to the operator, and neither lets the save go on.
    const SaveCheck check =
        OpeningStock::check(connection(), {session().FYID, session().CompanyID},
                            TradingWindowParts::gridLines(SubTran, StockDirection::In));
    const auto focusCell = [this](int line, const QString &field) {
        // A field that has no column in the grid gives -1; the highlight then goes to the first
        // cell of the line.
        const int column = SubTran->columnOf(field);
        Grid->setCurrentIndex(SubTran->index(line, column >= 0 ? column : 0));
        Grid->setFocus(Qt::OtherFocusReason);
    };
    if (check.refused()) {
        Messages::inform(this, check.refusal, QStringLiteral("Cannot Save"));
        // A refusal about no line in particular carries a negative focusLine, and the highlight
        // stays where it is.
        if (check.focusLine >= 0)
            focusCell(check.focusLine, check.focusField);
        return false;
    }
    if (!check.question || askSaveQuestion(this, *check.question))
        return true;
    focusCell(check.question->focusLine, check.question->focusField);
    return false;
}

void OpeningBalancesInv::TotalValue()
{
    double total = 0;
    // Goes over the blank rows too; a value that is no number counts as 0. Lines of 100, blank and
    // 50.5 give 150.5.
    for (int row = 0; row < SubTran->rowCount(); ++row)
        total += Formats::numberOf(SubTran->value(row, QStringLiteral("ItemValue"))).value_or(0.0);
    TInc->setText(Formats::format(total, QStringLiteral("0.00; (0.00)")));
}

std::optional<int> OpeningBalancesInv::typedLocation() const
{
    // Matches what stands in the editable list against its entries, so a typed name counts as much
    // as a picked one. Text that names no location gives nullopt, never a default.
    const int index = chosenEntry(LocationList, Qt::MatchFixedString);
    if (index < 0)
        return std::nullopt;
    return LocationList->itemData(index).toInt();
}

// Called for each change of the text, so also at every key typed. Until the text names another
// location nothing happens, and the lines shown stay with mLocation.
void OpeningBalancesInv::locationChanged()
{
    const std::optional<int> location = typedLocation();
    if (!location || *location == mLocation)
        return;
    // Loading another location replaces the rows in memory, so unsaved edits are asked about
    // before mLocation changes.
    if (!mayDropEdits()) {
        // The lines stay with their location: the list shows it again.
        const QSignalBlocker blocker(LocationList);
        // Signals are blocked because putting the old name back changes the text and would call
        // this method again.
        LocationList->setCurrentIndex(LocationList->findData(mLocation));
        return;
    }
    // Changed before reload(), which reads the lines of whatever location stands here.
    mLocation = *location;
    reload();
    TotalValue();
    showFirstRow();
}

void OpeningBalancesInv::importItems()
{
    if (!Messages::askYesNo(
            this,
            QStringLiteral(
                "This will import all items created in your chart of inventory in your "
                "list of opening balances so that you don'd have to enter them manually. "
                "Are you sure, you want to import all items from your chart of "
                "inventory? This will import all items irrespective of whether their "
                "opening balance has already been entered or not. In any case you can "
                "cancel the import if you do not require."),
            QStringLiteral("Import Confirmation")))
        return;
    // A cell still being edited would be missing from the rows copied below.
    Grid->commitOpenEditor();
    QString error;
    QStringList priceRefusals;
    const auto items =
        OpeningStock::catalogueLines(parentWindow()->MDXconn, &error, &priceRefusals);
    // Nothing has been changed at this point, so a failed read leaves the grid as it was.
    if (!items) {
        Messages::critical(this, error, windowTitle());
        return;
    }
    // The lines shown stay; every item follows them, all numbered in order.
    QList<QVariantList> rows;
    const QStringList fields = SubTran->fields();
    for (int row = 0; row < SubTran->rowCount(); ++row) {
        // Blank rows are dropped so that the imported items follow the last filled line directly.
        if (!SubTran->value(row, QStringLiteral("ItemCode")).toString().isEmpty())
            rows << SubTran->rows().at(row);
    }
    for (const QVariantMap &item : *items) {
        // Items come as maps while the grid holds plain lists, so each row is built in the grid's
        // field order. A field the item does not have becomes an empty value.
        QVariantList row;
        for (const QString &field : fields)
            row << item.value(field);
        rows << row;
    }
    const int serial = int(fields.indexOf(QStringLiteral("Serial")));
    const int tranNo = int(fields.indexOf(QStringLiteral("TranNo")));
    const int location = int(fields.indexOf(QStringLiteral("LocationID")));
    // Every row is numbered again, those already there included: 3 lines shown and 200 items give
    // 1 to 203. Document and location are stamped on all of them, as the catalogue lines belong to
    // neither yet. An item already listed appears a second time.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        rows[i][serial] = int(i + 1);
        rows[i][tranNo] = mTranNo;
        rows[i][location] = mLocation;
    }
    // With 203 rows the grid grows to 703, keeping its 500 spare ones. Nothing is stored until
    // Save, so Cancel still drops the import.
    ItemRows = int(rows.size());
    SubTran->setBlankRows(ItemRows + BlankRowsOverItems);
    SubTran->replaceRows(rows);
    showFirstRow();
    // A refused price does not stop the import; the refusals are shown together once the lines are
    // in place.
    if (!priceRefusals.isEmpty())
        Messages::inform(this, priceRefusals.join(QStringLiteral("\n\n")),
                         Formats::refusedValueTitle());
    // The operator goes on where the highlight is.
    Grid->setFocus(Qt::OtherFocusReason);
}

void OpeningBalancesInv::newItem()
{
    TradingWindowParts::openItemEditor();
}

void OpeningBalancesInv::print()
{
    // The location is tested before the save because the print-out is for one named location. When
    // either step says no, the buttons are still awake.
    if (!maySave() || !SaveBalances())
        return;
    // Nothing may change the lines between this save and the print step, so the buttons sleep
    // until the timer fires.
    for (QPushButton *button : saveButtons())
        button->setEnabled(false);
    PrintTimer->start();
}

// The print step, once after a save that wrote: IOB streams the location's lines as InvOB is
// laid out; the print-out releases IOB when it ends, and the buttons wake (Import Items and
// Import Balances only with the next Save or Cancel).
void OpeningBalancesInv::printStep()
{
    PrintTimer->stop();
    IOB.reset();
    const ShapedQuery query =
        OpeningPrintOuts::stockData({session().FYID, session().CompanyID}, mTranNo, mLocation);
    QString error;
    // The query is tried before the report is built, so that a failure shows its message and opens
    // no print-out.
    if (shapedQueryRuns(connection(), query, &error)) {
        IOB = shapedReportData(connection(), query);
        Report report;
        OpeningPrintOuts::defineStock(report, PrintOuts::heading(), session().FYStart,
                                      LocationList->currentText());
        // The report still reads IOB after this method has returned, so the data is released by
        // the print-out's end and not here.
        setPrintData(report, IOB, [this] { IOB.reset(); });
        PrintOuts::show(report, this);
    } else {
        Messages::critical(this, error, windowTitle());
    }
    // Reached after an error as well, or a failed print would leave the window without working
    // buttons.
    for (QPushButton *button : {CI, SaveBttn, CancelBttn, DelBttn, PrintBill})
        button->setEnabled(true);
    // Comes after the loop, so that what it sets is not undone by the buttons being enabled.
    applyReadState();
}

} // namespace meridex
