#pragma once

#include "documents/common/documentlines.h"
#include "documents/common/itempicksource.h"
#include "documents/common/itemqueries.h"
#include "platform/ui/picklist.h"

#include <QHash>
#include <QObject>

#include <optional>

class QWidget;

namespace meridex {

class Connection;
class LineGrid;

// The item grid of a trading document: the StockFlow lines in a LineGrid with the item pick
// list, the batch list of the line's item, the cell rules (ItemGridRules), the item fill from
// the cached item list (Parent::InvListRst: exact code, inactive items too; or the catalogue
// itself, Setup::itemsFromDataFile), the line arithmetic after every stored cell (LineAmounts;
// LineAmountsKeepTax after a typed tax amount where it stands) and the short-stock warning (on
// every typed quantity, taken or refused, and on a batch named after the line's quantity, typed
// or taken from the list, against the item's balance and, on a line that names its batch, the
// batch's). A batch number the line may not take is refused with a message and
// stays typed in its cell (LineGrid::Setup::retypedColumns). A window supplies the columns it
// shows, the direction of its stock and the price it fills.
class ItemGrid : public QObject
{
    Q_OBJECT

public:
    struct Setup
    {
        QString totalField = QStringLiteral("StockOut"); // quantity + bonus: StockIn on receipts
        QString priceField = QStringLiteral("SellingPrice"); // the item's price put into Rate
        bool warnShortStock = true; // a quantity above what the line may take warns
        // True: a line's batch is one of its item's batches in stock, offered in the batch list;
        // false (goods coming in): batch numbers and expiry dates are typed freely.
        bool batchesFromStock = true;
        // With batches typed freely: a batch number the item's lines already carry takes its
        // expiry (and its stored spelling), as a batch from stock does (a return, the opening
        // stock), so that the units join their batch rather than start one without expiry.
        bool knownBatchTakesExpiry = false;
        // With batches typed freely: a typed batch number must be one the item has had in the
        // company, this year or an earlier one (KnownBatches), without a list or a stock check
        // (a return takes back or sends back goods of a batch that came in, never a new one).
        bool batchesHad = false;
        // False: a typed item code fills the tax rates 0 and only an item taken from the pick
        // list brings its rates (the opening stock).
        bool typedCodeTakesTaxRates = true;
        // True: an item fills its line with its tax rates; false (a document without sales
        // tax): both tax rates fill as 0, the item's tax kinds still copied.
        bool itemTaxRates = true;
        // True: a line takes its item's price and tax rates from the catalogue in the data file
        // as it stands now (a window whose costs are recomputed while it is open); false: from
        // the cached item list.
        bool itemsFromDataFile = false;
        // The places a typed rate keeps, and the line's amount is computed from: the cent, or up
        // to the four the file stores where the rate is overtyped to bring the amount to a
        // given cent (the production lines, whose rate column shows two for display only).
        int ratePlaces = 2;
        // The items the pick list offers.
        ItemPickRows pickRows = ItemPickRows::ActiveItems;
        // The typed '%' and '_' narrow the item pick list as wildcards.
        bool typedWildcards = false;
        // True: a tax amount typed by hand stands until another cell of the line changes
        // (LineAmountsKeepTax). False (the opening stock): every cell recomputes the whole line
        // (LineAmounts), so a typed tax amount stands only on a line whose tax kind is not given
        // and one of a line with its kind follows the rate at once.
        bool typedTaxAmountStands = true;
        // The message a line without an item gives for a field (by its name in lower case)
        // where this grid words it its own way, ItemGridRules::needsItemMessage's elsewhere; an
        // empty message lets the field be typed on a line without an item, silently.
        QHash<QString, QString> needsItemMessages;
        int blankRows = 500;
        QList<LineColumn> columns; // standardColumns() unless the window shows others
    };

    // Grid positions of standardColumns(), 0 to 21; a window that shows others hides some of
    // these rather than moving them. TotalCol holds setup.totalField.
    enum Column {
        ItemCodeCol,
        FlowIdCol,
        ItemNameCol,
        BatchNoCol,
        ExpiryCol,
        PacksCol,
        PackPcsCol,
        TotalCol,
        UnitCol,
        RateCol,
        GrossAmtCol,
        DiscRateCol,
        DiscAmtCol,
        ItemValueCol,
        Tax1TypeCol,
        Tax1RateCol,
        Tax1AmtCol,
        Tax2TypeCol,
        Tax2RateCol,
        Tax2AmtCol,
        TotalInclTaxCol,
        PackingCol
    };

    ItemGrid(const Setup &setup, Connection *connection, QWidget *window);

    // Every StockFlow column, in the order the lines hold them; FlowId is the key.
    static QStringList stockFields();
    // The query loading a document's lines (one "?": the TranNo), in Serial order; only those
    // meeting condition (a constant text on StockFlow's columns) when one is given.
    static QString linesSql(const QString &condition = {});
    // The 22 columns of a trading document's grid, with the total column on totalField; with
    // taxColumns false, captioned as a document without sales tax shows them (gross amount,
    // net amount, net total).
    static QList<LineColumn> standardColumns(const QString &totalField, bool taxColumns = true);
    // The 22 columns as the stock forms show them: Item Code, Description (descriptionWidth
    // wide), Batch No., Expiry, Quantity, Unit, Rate and Amount; the others hidden and read-only.
    // Quantity and Bonus show quantityFormat, the total column (on totalField) totalFormat.
    static QList<LineColumn> formColumns(const QString &totalField, const QString &quantityFormat,
                                         const QString &totalFormat, int descriptionWidth);

    DocumentLines *lines() const { return mLines; }
    LineGrid *grid() const { return mGrid; }
    // The batch list of the line's item, opened with the Batch No. cell (when the line's batches
    // come from stock) and kept by the grid as its pick list is.
    PickList *batchList() const { return mBatchList; }

    // The batches in stock of the year and company that a typed batch number is checked
    // against: the window's view, read per item the first time a batch of that item is typed
    // (never every item's at once), and dropped by readBatchBalances() when the window opens. A
    // typed batch number must be one of the line's item's.
    QHash<QString, QList<BatchBalance>> BatchBalances; // by item code in lower case
    void readBatchBalances();
    // The item's batches in the window's view, read on the first call; nullptr (said so) when
    // they cannot be read.
    const QList<BatchBalance> *batchBalancesOf(const QString &itemCode);

private:
    QString fieldOf(int column) const;
    bool beforeEdit(int row, int column);
    bool beforeStore(int row, int column, const QString &text, QVariant *value, QString *refusal);
    bool fillItem(int row, const QString &code, QVariant *value);
    void fillTaxRates(int row);
    bool recompute(int row, const QString &field, QVariant *value, bool keepTax);
    // The short-stock warning of quantity on the line, against the item's balance and, when
    // batchNo names one, the batch's (ItemGridRules::shortItemMessage, or shortBatchMessage when
    // only the batch is short).
    void warnShortStock(int row, double quantity, const QString &batchNo);
    // A batch stored in the line, typed or taken from the list, after its quantity: the
    // short-stock warning comes for whichever of the two is entered last.
    void batchNamed(int row, const QString &batchNo);
    // The batch of the item as its lines know it: in stock first, else the latest line of the
    // company that carries it with an expiry; nullopt when none does or it cannot be read.
    std::optional<BatchBalance> knownBatch(const QString &itemCode, const QString &batchNo);
    bool knownItem(const QString &code) const;
    void fillBatchList(int row, PickList *list);
    void batchesFailed(const QString &error);
    // Whether the item of the line at row has had the batch (KnownBatches); nullopt, said by
    // batchesFailed, when it cannot be read.
    std::optional<bool> lineItemHad(int row, const QString &batchNo);
    // The batch the item of the line at row has had that batchNo reads as without being it
    // (KnownBatches::lookAlike), empty when none; nullopt, said by batchesFailed, when it cannot
    // be read.
    std::optional<QString> lineItemLookAlike(int row, const QString &batchNo);
    // Writes the chosen batch into the line. From a key an empty batch number or expiry leaves
    // its cell as it is; a double-click writes it empty.
    void takeBatch(int row, const QVariantMap &entry, PickList::Return how);
    int batchColumn() const;
    CountingRules::Scope scope() const;
    std::optional<bool> mAnyBatchInStock; // whether BatchBalances holds a row at all, once asked

    Setup mSetup;
    Connection *mConnection;
    QWidget *mWindow;
    DocumentLines *mLines;
    LineGrid *mGrid;
    PickList *mBatchList = nullptr;
};

} // namespace meridex
