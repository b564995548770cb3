/*
 * Turns what the operator types or picks on a document's goods lines into checked, filled and
 * recalculated lines. The constructor builds the lines and their grid and hangs the rules on it as
 * callbacks: a typed cell passes through beforeStore, which ends in recompute, so the amounts are
 * worked out from the value about to be stored. A batch taken from the list goes through takeBatch
 * instead and is written directly. Typed batches from stock are checked against balances kept per
 * item until readBatchBalances drops them, while the batch list and the short-stock warning query
 * the connection again each time.
 */
#include "documents/common/itemgrid.h"

#include "documents/common/documentqueries.h"
#include "documents/common/itemgridrules.h"
#include "documents/common/itemqueries.h"
#include "documents/common/itempicksource.h"
#include "documents/common/linegrid.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "base/cellvalues.h"
#include "domain/servicecategory.h"
#include "domain/session.h"
#include "shell/parent.h"

#include <QApplication>
#include <QSqlRecord>
#include <QTimer>

namespace meridex {

namespace {

// Field names are compared without regard to case, so a window's column whose field is spelled
// "packs" still meets the rules for Packs.
bool is(const QString &field, const char *name)
{
    return field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// An empty text is stored as a null value, so that a batch without an expiry leaves the cell
// without a value rather than with an empty string.
QVariant textOrNull(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

} // namespace

// The same list goes into the loading query and into the DocumentLines made by the constructor.
// Change it here only, so that the two stay in step.
QStringList ItemGrid::stockFields()
{
    return {QStringLiteral("FlowId"),       QStringLiteral("TranNo"),
            QStringLiteral("Serial"),       QStringLiteral("ItemCode"),
            QStringLiteral("ItemName"),     QStringLiteral("ProductSerials"),
            QStringLiteral("BatchNo"),      QStringLiteral("Expiry"),
            QStringLiteral("Packs"),        QStringLiteral("PackPcs"),
            QStringLiteral("StockIn"),      QStringLiteral("StockOut"),
            QStringLiteral("Unit"),         QStringLiteral("Rate"),
            QStringLiteral("GrossAmt"),     QStringLiteral("DiscRate"),
            QStringLiteral("DiscAmt"),      QStringLiteral("ItemValue"),
            QStringLiteral("Tax1RateType"), QStringLiteral("Tax1Rate"),
            QStringLiteral("Tax1Amt"),      QStringLiteral("Tax2RateType"),
            QStringLiteral("Tax2Rate"),     QStringLiteral("Tax2Amt"),
            QStringLiteral("TotalInclTax"), QStringLiteral("Packing"),
            QStringLiteral("LocationID"),   QStringLiteral("Balance")};
}

QString ItemGrid::linesSql(const QString &condition)
{
    return stockLinesSql(stockFields(), condition);
}

// The entries must stay in the order of enum Column, because formColumns addresses them by those
// positions.
QList<LineColumn> ItemGrid::standardColumns(const QString &totalField, bool taxColumns)
{
    const Qt::Alignment centre = Qt::AlignCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const QString money = QStringLiteral("0.00;(0.00)");
    const QString gross =
        taxColumns ? QStringLiteral(" Value Excl. Tax") : QStringLiteral("  Gross Amount");
    const QString net =
        taxColumns ? QStringLiteral(" Value Excl. Tax") : QStringLiteral("    Net Amount");
    const QString total =
        taxColumns ? QStringLiteral(" Value Incl. Tax") : QStringLiteral("      Net Total");
    return {
        {QStringLiteral("  Item Code"), QStringLiteral("ItemCode"), {}, centre, 1095},
        {QStringLiteral("flowid"), QStringLiteral("FlowId"), {}, left, 0, false},
        {QStringLiteral("  Description"), QStringLiteral("ItemName"), {}, left, 2625},
        {QStringLiteral("   Batch No."), QStringLiteral("BatchNo"), {}, centre, 1095},
        {QStringLiteral("      Expiry"), QStringLiteral("Expiry"), {}, centre, 1095},
        {QStringLiteral("   Quantity"), QStringLiteral("Packs"), QStringLiteral("0.00"), centre,
         1005},
        {QStringLiteral("     Bonus"), QStringLiteral("PackPcs"), QStringLiteral("0.00"), centre,
         1005},
        {QStringLiteral("    Total"), totalField, money, centre, 1005, false},
        {QStringLiteral("  Unit"), QStringLiteral("Unit"), {}, centre, 600, false},
        {QStringLiteral("        Rate"), QStringLiteral("Rate"), money, right, 1200},
        {gross, QStringLiteral("GrossAmt"), money, right, 1395, false},
        {QStringLiteral("Disc %"), QStringLiteral("DiscRate"), {}, centre, 705},
        {QStringLiteral("  Discount"), QStringLiteral("DiscAmt"), money, right, 1095},
        {net, QStringLiteral("ItemValue"), money, right, 1395, false},
        {QStringLiteral("Tax1Type"), QStringLiteral("Tax1RateType"), {}, left, 700, false},
        {QStringLiteral("GST %"), QStringLiteral("Tax1Rate"), {}, centre, 705},
        {QStringLiteral("GST Amount"), QStringLiteral("Tax1Amt"), money, right, 1095},
        {QStringLiteral("Tax2Type"), QStringLiteral("Tax2RateType"), {}, left, 700, false},
        {QStringLiteral("SED Rate"), QStringLiteral("Tax2Rate"), {}, centre, 700},
        {QStringLiteral("SED Amount"), QStringLiteral("Tax2Amt"), money, right, 1000},
        {total, QStringLiteral("TotalInclTax"), money, right, 1395, false},
        {QString(27, u' ') + QStringLiteral("Packing Detail"),
         QStringLiteral("Packing"),
         {},
         centre,
         2000},
    };
}

// Starts from the standard set, hides and locks all of it, then opens the eight columns these
// forms show. The hidden columns keep their positions, so the Column values hold here too.
QList<LineColumn> ItemGrid::formColumns(const QString &totalField, const QString &quantityFormat,
                                        const QString &totalFormat, int descriptionWidth)
{
    QList<LineColumn> columns = standardColumns(totalField);
    // One caption for each entry of standardColumns, matched by position alone. A column added or
    // moved there needs the same change here, or the loop below gives captions to the wrong
    // columns or reads past the end of this array.
    const char *captions[] = {
        "Item Code", "flowid",     "Description", "Batch No.",     "Expiry",     "Quantity",
        "Bonus",     "Total",      "Unit",        "Rate",          "Amount",     "Disc %",
        "Discount",  "Net Amount", "Tax1Type",    "GST %",         "GST Amount", "Tax2Type",
        "SED Rate",  "SED Amount", "Net Total",   "Packing Detail"};
    for (qsizetype i = 0; i < columns.size(); ++i) {
        columns[i].caption = QString::fromLatin1(captions[i]);
        // Width 0 is what marks a column as hidden here; the shown ones get their width back
        // below.
        columns[i].widthTwips = 0;
        columns[i].editable = false;
    }
    columns[PacksCol].format = columns[PackPcsCol].format = quantityFormat;
    columns[TotalCol].format = totalFormat;
    const std::pair<Column, int> shown[] = {{ItemCodeCol, 1095}, {ItemNameCol, descriptionWidth},
                                            {BatchNoCol, 1200},  {ExpiryCol, 1200},
                                            {PacksCol, 1200},    {UnitCol, 1005},
                                            {RateCol, 1395},     {GrossAmtCol, 1980}};
    for (const auto &[column, width] : shown) {
        columns[column].widthTwips = width;
        // Unit and Amount are shown but cannot be typed: the unit, for one, comes with the item in
        // fillItem.
        columns[column].editable = column != UnitCol && column != GrossAmtCol;
    }
    return columns;
}

// The callbacks set here capture this object, so it must live as long as the grid may call them;
// both are tied to the window. The lines are made and given their columns first, because the
// column numbers handed to the grid are looked up in them.
ItemGrid::ItemGrid(const Setup &setup, Connection *connection, QWidget *window)
    : QObject(window), mSetup(setup), mConnection(connection), mWindow(window)
{
    mLines = new DocumentLines(stockFields(), QStringLiteral("FlowId"), setup.blankRows, window);
    mLines->setColumns(setup.columns.isEmpty()
                           ? standardColumns(setup.totalField, setup.itemTaxRates)
                           : setup.columns);
    LineGrid::Setup grid;
    grid.codeColumn = mLines->columnOf(QStringLiteral("ItemCode"));
    grid.nameColumn = -1; // the description may be typed once the line has an item
    for (int column = 0; column < mLines->columns().size(); ++column)
        grid.amountColumns.append(column);
    grid.pick = itemPickSource(setup.pickRows);
    grid.pick.typedWildcards = setup.typedWildcards;
    grid.knownCode = [this](const QString &code) { return knownItem(code); };
    grid.beforeEdit = [this](int row, int column) { return beforeEdit(row, column); };
    grid.beforeStore = [this](int row, int column, const QString &text, QVariant *value,
                              QString *refusal) {
        return beforeStore(row, column, text, value, refusal);
    };
    // Needed only where fillItem leaves both rates at 0 for a typed code: an item taken from the
    // pick list then gets its own rates in this second step.
    if (!setup.typedCodeTakesTaxRates)
        grid.afterPick = [this](int row, const QVariantMap &) { fillTaxRates(row); };
    // Only these two settings refuse a batch for not being in stock or not being one the item has
    // had.
    if (setup.batchesFromStock || setup.batchesHad)
        grid.retypedColumns << mLines->columnOf(QStringLiteral("BatchNo"));
    mGrid = new LineGrid(mLines, grid, connection, window);
    for (int column = 0; column < mLines->columns().size(); ++column)
        mGrid->setColumnWidth(column, twipsToPixels(mLines->columns()[column].widthTwips));

    LineGrid::CellList batches;
    batches.column = batchColumn();
    batches.fill = [this](int row, PickList *list) { fillBatchList(row, list); };
    batches.take = [this](int row, const QVariantMap &entry, PickList::Return how) {
        takeBatch(row, entry, how);
    };
    mBatchList = mGrid->addCellList(batches);
    mBatchList->resize(twipsToPixels(4800), twipsToPixels(1800));
}

// Looked up by field name rather than taken from BatchNoCol, since a window may supply columns of
// its own in Setup::columns.
int ItemGrid::batchColumn() const
{
    return mLines->columnOf(QStringLiteral("BatchNo"));
}

// Taken from the session at each call, so a query follows a change of year or company.
// BatchBalances is not keyed by either, so after such a change it needs readBatchBalances().
CountingRules::Scope ItemGrid::scope() const
{
    return {SignedIn::session().FYID, SignedIn::session().CompanyID};
}

// Both are dropped together, as the second answers for the same stock as the first. Pointers
// handed out earlier by batchBalancesOf are no longer valid after this.
void ItemGrid::readBatchBalances()
{
    BatchBalances.clear();
    mAnyBatchInStock.reset();
}

// The returned pointer leads into the hash: use it at once, since reading another item may move
// the entries. An item without batches is kept as an empty list, so it is not queried again.
const QList<BatchBalance> *ItemGrid::batchBalancesOf(const QString &itemCode)
{
    // In lower case, so that "ab1" and "AB1" share one entry and one query.
    const QString key = itemCode.toLower();
    auto found = BatchBalances.find(key);
    if (found == BatchBalances.end()) {
        QString error;
        const auto batches = meridex::batchList(*mConnection, scope(), itemCode, &error);
        if (!batches) {
            batchesFailed(error); // not kept: the next call asks again
            return nullptr;
        }
        found = BatchBalances.insert(key, *batches);
    }
    return &*found;
}

// Only tells the operator; the caller must still stop or go on without the batches by its own
// return value.
void ItemGrid::batchesFailed(const QString &error)
{
    Messages::critical(mWindow, QStringLiteral("The batches in stock could not be read.\n") + error,
                       mWindow->windowTitle());
}

// Callers must keep "no" and "not known" apart: on nullopt the operator has already seen a
// message, so beforeStore returns false without adding a refusal of its own.
std::optional<bool> ItemGrid::lineItemHad(int row, const QString &batchNo)
{
    QString error;
    const std::optional<bool> had =
        KnownBatches(*mConnection, scope())
            .has(mLines->value(row, QStringLiteral("ItemCode")).toString(), batchNo, &error);
    if (!had)
        batchesFailed(error); // a batch that cannot be checked is not taken
    return had;
}

// An empty string and nullopt mean different things here: the first lets the check go on, the
// second stops the store.
std::optional<QString> ItemGrid::lineItemLookAlike(int row, const QString &batchNo)
{
    QString error;
    const std::optional<QString> stored =
        KnownBatches(*mConnection, scope())
            .lookAlike(mLines->value(row, QStringLiteral("ItemCode")).toString(), batchNo, &error);
    if (!stored)
        batchesFailed(error); // a batch that cannot be checked is not taken
    return stored;
}

// QList::value gives a default column for a position out of range, so the result is then an empty
// name that matches none of the rules rather than a bad access.
QString ItemGrid::fieldOf(int column) const
{
    return mLines->columns().value(column).field;
}

// The order matters: the item code must be open on an empty line, or no line could ever get its
// item, and computed cells are turned away before the item question so that they give no message.
bool ItemGrid::beforeEdit(int row, int column)
{
    const QString field = fieldOf(column);
    if (is(field, "ItemCode") || is(field, "FlowId"))
        return true;
    if (ItemGridRules::isComputed(field))
        return false;
    bool allowed = true;
    if (mLines->value(row, QStringLiteral("ItemCode")).toString().isEmpty()) {
        // Three cases: no entry gives the general message, an entry with text gives that text, and
        // an empty entry lets the field through. The keys are in lower case, hence toLower().
        const auto own = mSetup.needsItemMessages.constFind(field.toLower());
        if (own == mSetup.needsItemMessages.cend() || !own->isEmpty()) {
            Messages::inform(mWindow,
                             own == mSetup.needsItemMessages.cend()
                                 ? ItemGridRules::needsItemMessage(field)
                                 : *own,
                             ItemGridRules::selectItemTitle());
            allowed = false;
        }
    }
    // Any content in the rate blocks the amount, a stored 0 included, since it reads as the text
    // "0". Only a line with no rate at all takes a typed discount amount.
    if (is(field, "DiscAmt")
        && !mLines->value(row, QStringLiteral("DiscRate")).toString().isEmpty()) {
        Messages::inform(mWindow, ItemGridRules::discountAmountMessage(),
                         ItemGridRules::discountErrorTitle());
        allowed = false;
    }
    return allowed;
}

// Returns true with the value to store in value, which may differ from the text typed. On false,
// refusal holds the words to show, or stays untouched where a message has already been shown or
// there is nothing to say. Other cells of the line are written from here directly; the edited one
// is handed back through value. The recalculation comes last, because it needs the final value.
bool ItemGrid::beforeStore(int row, int column, const QString &text, QVariant *value,
                           QString *refusal)
{
    const QString field = fieldOf(column);
    // The line is not read or tested for an item here: this is the step that gives it one.
    if (is(field, "ItemCode"))
        return fillItem(row, text.trimmed(), value);
    if (is(field, "FlowId"))
        return false;
    // The line as it stood before this entry. It serves the value rules and, at the end, the limit
    // named in a refusal.
    const ItemLine line = ItemLine::read(
        [this, row](const QString &f) { return mLines->value(row, f); }, mSetup.totalField);
    // The short-stock warning comes whatever the quantity's own test decides.
    if (is(field, "Packs") && mSetup.warnShortStock)
        warnShortStock(row, ItemGridRules::warnedQuantity(text),
                       mLines->value(row, QStringLiteral("BatchNo")).toString());
    // A text a new batch may not take passes where it names exactly a batch the item has had:
    // one stored before the rule still goes out and comes back under its own name.
    bool batchHad = false;
    if (is(field, "BatchNo") && !ItemGridRules::isBatchText(text)) {
        const std::optional<bool> had = lineItemHad(row, text);
        if (!had)
            return false;
        batchHad = *had;
    }
    // A text the item has not had may not read as a batch it has had that it is not: it would
    // be a second batch that shows as that one. Its refusal names that batch, also where the
    // text holds a character a new batch may not hold.
    if (is(field, "BatchNo") && !batchHad) {
        const std::optional<QString> stored = lineItemLookAlike(row, text);
        if (!stored)
            return false;
        if (!stored->isEmpty()) {
            *refusal = ItemGridRules::batchRefusal(
                text, ItemGridRules::batchLookAlikeLimit(text, *stored));
            return false;
        }
    }
    // From here on value holds the accepted form of the text, and the batch steps below may still
    // replace it. batchHad lets through an old batch whose text a new one could not have.
    if (!ItemGridRules::acceptValue(field, text, line, value, refusal, batchHad, mSetup.ratePlaces))
        return false;
    if (is(field, "BatchNo") && mSetup.batchesFromStock) {
        // Asked once and then kept until readBatchBalances(). A failed query leaves it unset, so
        // the next batch typed asks again.
        if (!mAnyBatchInStock) {
            QString error;
            mAnyBatchInStock = anyBatchInStock(*mConnection, scope(), &error);
            if (!mAnyBatchInStock) {
                batchesFailed(error); // a batch that cannot be checked is not taken
                return false;
            }
        }
        // No batch in stock at all: nothing can be typed, not even nothing.
        if (!*mAnyBatchInStock) {
            // Leaving the cell empty in this case is turned down without a message, as there is no
            // value to name.
            if (!text.isEmpty())
                *refusal = Formats::refusedValue(text, ItemGridRules::batchInStockLimit());
            return false;
        }
        // An empty text needs no lookup: it names no batch, and the line's expiry is left alone.
        if (!text.isEmpty()) {
            const QString item = mLines->value(row, QStringLiteral("ItemCode")).toString();
            const QList<BatchBalance> *batches = batchBalancesOf(item);
            if (!batches)
                return false;
            // A match hands back the batch as stock spells it, not as it was typed, so the line
            // carries the same number as the batch it draws from.
            const BatchBalance *batch = findBatch(*batches, item, text);
            if (!batch) {
                *refusal = Formats::refusedValue(text, ItemGridRules::batchInStockLimit());
                return false;
            }
            *value = batch->batchNo;
            // Written straight into the line, because value carries only the batch cell being
            // edited.
            mLines->setValue(row, QStringLiteral("Expiry"), textOrNull(batch->expiry));
            batchNamed(row, batch->batchNo);
        }
    }
    if (is(field, "BatchNo") && !mSetup.batchesFromStock && mSetup.batchesHad && !text.isEmpty()) {
        // Where batchHad was already established above, the answer is used again instead of asking
        // a second time.
        const std::optional<bool> had = batchHad ? std::optional(true) : lineItemHad(row, text);
        if (!had)
            return false;
        if (!*had) {
            *refusal = Formats::refusedValue(text, ItemGridRules::batchHadLimit());
            return false;
        }
    }
    if (is(field, "BatchNo") && !mSetup.batchesFromStock && mSetup.knownBatchTakesExpiry
        && !text.isEmpty()) {
        const QString item = mLines->value(row, QStringLiteral("ItemCode")).toString();
        // No match is not a refusal: the number stays as typed and the expiry stays as the line
        // has it, which is how a new batch comes in.
        if (const std::optional<BatchBalance> batch = knownBatch(item, text)) {
            *value = batch->batchNo;
            mLines->setValue(row, QStringLiteral("Expiry"), textOrNull(batch->expiry));
        }
    }
    // The typed tax amount is kept only for the two tax amount cells and only where the setup lets
    // it stand. When recompute fails it has changed nothing, so value still holds the entry that
    // the refusal must explain.
    if (!recompute(row, field, value,
                   mSetup.typedTaxAmountStands && (is(field, "Tax1Amt") || is(field, "Tax2Amt")))) {
        *refusal = Formats::refusedValue(
            text, ItemGridRules::cellLimitOnLine(field, value->toDouble(), line));
        return false;
    }
    return true;
}

// The batch number is passed in because, when it was typed, the cell does not hold it yet. A
// quantity of 0 gives no warning here; one typed later is checked against the batch then standing
// in the line.
void ItemGrid::batchNamed(int row, const QString &batchNo)
{
    const double quantity = mLines->value(row, QStringLiteral("Packs")).toDouble();
    if (mSetup.warnShortStock && quantity != 0.0)
        warnShortStock(row, quantity, batchNo);
}

// Warns only: it returns nothing, and no caller refuses a quantity or batch because of it. The
// item's balance is tested first and the batch's only if the item has enough, so at most one
// shortage is shown.
void ItemGrid::warnShortStock(int row, double quantity, const QString &batchNo)
{
    // A line with this code is left before any query is made.
    const QString code = mLines->value(row, QStringLiteral("ItemCode")).toString();
    if (code.compare(QStringLiteral("SERVICE"), Qt::CaseInsensitive) == 0)
        return;
    // A stored line may take again what it takes out already, while it still names the item it
    // took it from (and, against a batch's balance, the same batch): a line whose item was
    // replaced takes nothing of the new item yet, and a line of a document that does not count
    // (unposted, as a converted invoice waiting for its batches, cancelled or kept out of stock)
    // takes nothing at all, so the figures named are what the item and the batch hold in stock.
    const QVariant key = mLines->key(row);
    // Shared by the queries below. Once it is set, the item's balance is not asked for, and the
    // text ends up in the single failure message further down.
    QString error;
    double stored = 0.0;
    QString storedBatch;
    // A line without a key has no stored take, so it counts with 0.
    if (!key.isNull()) {
        if (const auto take = storedLineTake(*mConnection, scope(), mSetup.totalField, key, &error);
            take && take->itemCode.compare(code, Qt::CaseInsensitive) == 0) {
            stored = take->quantity;
            storedBatch = take->batchNo;
        }
    }
    std::optional<double> available =
        error.isEmpty() ? ItemStockBalance(*mConnection, scope(), code, stored, &error)
                        : std::nullopt;
    QString shortage =
        available && quantity > *available ? ItemGridRules::shortItemMessage() : QString();
    // A line that names its batch cannot take more than the batch holds either; where the item
    // holds enough, the warning names the batch, or the item's figure would read as wrong.
    if (available && shortage.isEmpty() && !batchNo.isEmpty()) {
        // Queried again instead of taken from BatchBalances, which may be as old as the window's
        // opening.
        if (const auto batches = meridex::batchList(*mConnection, scope(), code, &error)) {
            const BatchBalance *batch = findBatch(*batches, code, batchNo);
            // The line's own stored take is added back only for the same batch. With a balance of
            // 3 and a stored take of 5 from this batch, it holds 8: a quantity of 8 passes and 9
            // warns. Moved to another batch with a balance of 3, the same line warns from anything
            // above 3.
            const double own =
                storedBatch.compare(batchNo, Qt::CaseInsensitive) == 0 ? stored : 0.0;
            // A batch not in the list counts as holding 0 rather than as an error.
            const double batchHolds = (batch ? batch->balance : 0.0) + own;
            if (quantity > batchHolds) {
                // The message shows its figures in the grid's own quantity format, or with an
                // empty format where the window has no quantity column.
                const int packs = mLines->columnOf(QStringLiteral("Packs"));
                shortage = ItemGridRules::shortBatchMessage(
                    batch ? batch->batchNo : batchNo, batchHolds, *available,
                    packs >= 0 ? mLines->columns().at(packs).format : QString());
            }
        } else {
            // Clearing the balance sends this failure to the message below; the shortage is still
            // empty here, so no second box follows.
            available.reset();
        }
    }
    if (!available) {
        Messages::critical(mWindow,
                           QStringLiteral("The balance of this item in hand could not be read, so "
                                          "whether it is short cannot be told.\n")
                               + error,
                           ItemGridRules::shortStockTitle());
    }
    if (!shortage.isEmpty()) {
        Messages::inform(mWindow, shortage, ItemGridRules::shortStockTitle());
        // The cell's editor may be gone by the time the message closes: the typing goes on in
        // the grid, never nowhere.
        QTimer::singleShot(0, mGrid, [grid = mGrid, window = mWindow] {
            // The grid is also the timer's context object, so the call is dropped if the grid is
            // destroyed first. Focus on a widget inside the window, such as an editor still open,
            // is left where it is.
            QWidget *focus = QApplication::focusWidget();
            if (!focus || !window->isAncestorOf(focus))
                grid->setFocus();
        });
    }
}

// Returns a copy, so the result stays valid when BatchBalances changes. In beforeStore a nullopt
// lets the typed number stand, whether the batch is new or could not be read.
std::optional<BatchBalance> ItemGrid::knownBatch(const QString &itemCode, const QString &batchNo)
{
    const QList<BatchBalance> *batches = batchBalancesOf(itemCode);
    if (!batches)
        return std::nullopt; // said so
    QString error;
    if (const BatchBalance *batch = findBatch(*batches, itemCode, batchNo))
        return *batch;
    // Reached when the item has no such batch in stock, for example one sold out whose goods now
    // come back.
    std::optional<BatchBalance> batch =
        batchWithExpiry(*mConnection, scope().companyId, itemCode, batchNo, &error);
    if (!error.isEmpty())
        batchesFailed(error);
    return batch;
}

// Whether the code is an item's, as fillItem looks it up.
bool ItemGrid::knownItem(const QString &code) const
{
    if (code.isEmpty())
        return false;
    // Must use the same source as fillItem, or a code could be known here and then refused there.
    if (mSetup.itemsFromDataFile) {
        return catalogueItem(*mConnection, code).has_value();
    }
    // Searched on a clone, since moveFirst and find move the current record and the list is shared
    // through Parent.
    RecordSet items = Parent::instance()->InvListRst.clone();
    if (!items.isOpen())
        return false;
    items.moveFirst();
    return items.find(Criteria::equals(QStringLiteral("ItemCode"), code));
}

// Gives the line a new item: refuses an empty or unknown code without a message, otherwise puts
// the code into value as the item list spells it, overwrites the item's cells and recalculates the
// line.
bool ItemGrid::fillItem(int row, const QString &code, QVariant *value)
{
    if (code.isEmpty())
        return false;
    // One reader for both sources, so that the fill below need not know which is used. The reader
    // refers to the two records declared here, which therefore must stay outside the branches that
    // fill them.
    std::function<QVariant(const QString &)> item;
    RecordSet items;
    QSqlRecord stored;
    if (mSetup.itemsFromDataFile) {
        // An item that cannot be read is refused like an unknown code.
        const std::optional<QSqlRecord> found = catalogueItem(*mConnection, code);
        if (!found)
            return false;
        stored = *found;
        item = [&stored](const QString &field) { return stored.value(field); };
    } else {
        items = Parent::instance()->InvListRst.clone();
        if (!items.isOpen())
            return false;
        items.moveFirst();
        if (!items.find(Criteria::equals(QStringLiteral("ItemCode"), code)))
            return false;
        item = [&items](const QString &field) { return items.value(field); };
    }
    // Both settings must be on for the item's rates to come in; otherwise they fill as 0, and a
    // picked item may get them afterwards from fillTaxRates.
    auto rate = [&](const QString &field) {
        return mSetup.itemTaxRates && mSetup.typedCodeTakesTaxRates ? item(field) : QVariant(0.0);
    };
    *value = item(QStringLiteral("ItemCode"));
    // A stored price no Rate cell takes never fills the rate: the line takes the item with its
    // rate left at 0, and the operator is told which price of which item to change.
    QVariant price = item(mSetup.priceField);
    const QString priceRefusal = ItemGridRules::storedPriceRefusal(
        mSetup.priceField, code, item(QStringLiteral("ItemName")).toString(), price,
        ServiceCategory::isService(item(QStringLiteral("CatID"))));
    if (!priceRefusal.isEmpty())
        price = 0.0;
    // Quantities restart at 0, so a line whose item is replaced does not carry over what it took
    // of the old one. The nameless entry stands for the total field, whose name depends on the
    // setup: StockOut or StockIn, for instance.
    const std::pair<const char *, QVariant> fill[] = {
        {"ItemName", item(QStringLiteral("ItemName"))},
        {"Packs", 0.0},
        {"PackPcs", 0.0},
        {nullptr, 0.0}, // the total quantity
        {"Unit", item(QStringLiteral("Unit"))},
        {"Rate", price},
        {"DiscAmt", 0.0},
        {"Tax1RateType", item(QStringLiteral("Tax1RateType"))},
        {"Tax1Rate", rate(QStringLiteral("Tax1Rate"))},
        {"Tax2RateType", item(QStringLiteral("Tax2RateType"))},
        {"Tax2Rate", rate(QStringLiteral("Tax2Rate"))},
    };
    // Written before the recalculation below, which reads these cells back from the line.
    for (const auto &[field, fieldValue] : fill)
        mLines->setValue(row, field ? QString::fromLatin1(field) : mSetup.totalField, fieldValue);
    if (!priceRefusal.isEmpty())
        Messages::inform(mWindow, priceRefusal, Formats::refusedValueTitle());
    // Named as the edited field, so that the new code in value is used and not the old one still
    // in the cell.
    return recompute(row, QStringLiteral("ItemCode"), value, false);
}

// Reads the code from the line, so the pick must have stored it already. If the list is closed or
// lacks the item, the line keeps the rates it has.
void ItemGrid::fillTaxRates(int row)
{
    RecordSet items = Parent::instance()->InvListRst.clone();
    if (!items.isOpen())
        return;
    items.moveFirst();
    if (!items.find(Criteria::equals(QStringLiteral("ItemCode"),
                                     mLines->value(row, QStringLiteral("ItemCode")))))
        return;
    // The first rate is put into the line and the second is passed as the edited value, so a
    // single recalculation takes in both.
    mLines->setValue(row, QStringLiteral("Tax1Rate"), items.value(QStringLiteral("Tax1Rate")));
    QVariant rate = items.value(QStringLiteral("Tax2Rate"));
    // recompute never writes the field it is given, so the second rate has to be stored here.
    if (recompute(row, QStringLiteral("Tax2Rate"), &rate, false))
        mLines->setValue(row, QStringLiteral("Tax2Rate"), rate);
}

// Works on the line as it will be once value is stored. With 2 in Packs and 5 just typed, the
// calculation reads 5 for Packs and the other cells from the line. If LineAmounts fails, neither
// value nor the line has changed.
bool ItemGrid::recompute(int row, const QString &field, QVariant *value, bool keepTax)
{
    auto get = [&](const QString &f) {
        return f.compare(field, Qt::CaseInsensitive) == 0 ? *value : mLines->value(row, f);
    };
    ItemLine line = ItemLine::read(get, mSetup.totalField);
    // This way has no failure result, so an entry with a kept tax amount is not refused here.
    if (keepTax)
        LineAmountsKeepTax(line);
    else if (!LineAmounts(line))
        return false;
    line.writeComputed(
        [&](const QString &f, const QVariant &v) {
            // A result for the edited cell goes back through value; written to the line, it would
            // be overwritten when the caller stores value.
            if (f.compare(field, Qt::CaseInsensitive) == 0)
                *value = v;
            else
                mLines->setValue(row, f, v);
        },
        mSetup.totalField);
    return true;
}

// The batches in stock of the line's item, earliest expiry first (none where batches are typed
// freely).
void ItemGrid::fillBatchList(int row, PickList *list)
{
    QList<QVariantMap> entries;
    // The list is emptied rather than skipped, so batches filled in for another line cannot stay
    // on offer.
    if (!mSetup.batchesFromStock) {
        list->setEntries(entries, QStringLiteral("BatchNo"), QStringLiteral("LongBatch"));
        return;
    }
    QString error;
    const auto batches = meridex::batchList(
        *mConnection, scope(), mLines->value(row, QStringLiteral("ItemCode")).toString(), &error);
    if (!batches)
        batchesFailed(error);
    // After a failed query the operator has been told and the list is simply empty.
    for (const BatchBalance &batch : batches.value_or(QList<BatchBalance>())) {
        // The keys are in lower case, and takeBatch lowers its field names to find them again.
        entries.append({{QStringLiteral("batchno"), batch.batchNo},
                        {QStringLiteral("expiry"), batch.expiry},
                        {QStringLiteral("longbatch"), batch.longBatch()}});
    }
    list->setEntries(entries, QStringLiteral("BatchNo"), QStringLiteral("LongBatch"));
}

// These writes do not pass through beforeStore, so the short-stock warning has to be started from
// here.
void ItemGrid::takeBatch(int row, const QVariantMap &entry, PickList::Return how)
{
    for (const char *field : {"BatchNo", "Expiry"}) {
        const QString text = entry.value(QString::fromLatin1(field).toLower()).toString();
        if (!(how == PickList::Return::Key && text.isEmpty()))
            mLines->setValue(row, QString::fromLatin1(field), textOrNull(text));
    }
    // An entry without a batch number names nothing to check, so no warning is tried.
    const QString batchNo = entry.value(QStringLiteral("batchno")).toString();
    if (!batchNo.isEmpty())
        batchNamed(row, batchNo);
}

} // namespace meridex
