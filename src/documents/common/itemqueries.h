#pragma once

#include "domain/countingrules.h"
#include "base/documentkinds.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <utility>

class QJsonArray;

namespace meridex {

class Connection;

// The stock and sale figures an item grid shows beside its lines. Every figure counts the
// stock lines of posted, uncancelled, stock-moving documents of the signed-in year and company
// (CountingRules); item codes are exact codes (letter case ignored). Each function returns
// nullopt on a database error, with *error saying why.

// One batch of an item with stock: one per item, batch number and expiry.
struct BatchBalance
{
    QString itemCode;
    QString batchNo; // empty when the lines carry none
    QString expiry;  // as stored ("yyyy-MM-dd"), empty when none
    double stockIn = 0;
    double stockOut = 0;
    double balance = 0;
    // "Batch " + batch + " - Expiry " + expiry + " - Balance " + balance as a plain number.
    QString longBatch() const;
};

// The batches of one item whose balance over all locations is not zero (negative balances
// included), earliest expiry first.
std::optional<QList<BatchBalance>> batchList(const Connection &connection,
                                             const CountingRules::Scope &scope,
                                             const QString &itemCode, QString *error = nullptr);

// Whether any item holds a batch whose balance is not zero (what batchList would list for some
// item). Stops at the first such batch.
std::optional<bool> anyBatchInStock(const Connection &connection, const CountingRules::Scope &scope,
                                    QString *error = nullptr);

// The batch of the given item with the typed batch number (exact, letter case ignored) among
// batches; nullptr when that item holds no such batch in stock. A batch of another item never
// matches.
const BatchBalance *findBatch(const QList<BatchBalance> &batches, const QString &itemCode,
                              const QString &batchNo);

// The batches the items have had in the company, as a line that takes goods out or returns them
// must carry one: a batch number (exact, letter case ignored as the file ignores it, ASCII
// letters only) in which counted stock lines brought the item in, in the year asked or any that
// starts before it (the kept batches, BatchesHad: opening stock, purchases, additions,
// production, returns and transfers received, and any line of a year's opening stock that names
// the batch whatever its quantity, so that a batch sold out and carried into the next year as a
// line of 0 is still had); no batch ("") where such lines brought the item in above 0 without
// one, or brought it in not at all (an item kept without batches, a service, an item not
// received yet; an opening line of 0 without a batch brings nothing in). A batch that only ever
// went out (a delivery's typo), one another company had and one first had in a later year were
// never had. Texts are compared whole: "AS-2612" followed by a NUL is not AS-2612. Each item and
// batch asked is one seek in the kept batches, a whole document's in one statement (readAll),
// the answer kept for the next line that asks again.
class KnownBatches
{
public:
    KnownBatches(const Connection &connection, const CountingRules::Scope &scope);

    // An item code and a batch number.
    using ItemBatch = std::pair<QString, QString>;

    // Reads whether each item has had its batch, all in one statement, so that has() answers
    // them without reading again; false when they cannot be read (*error says why).
    bool readAll(const QList<ItemBatch> &asked, QString *error = nullptr);

    // Whether the item has had the batch; nullopt when it cannot be read (*error says why).
    std::optional<bool> has(const QString &itemCode, const QString &batchNo,
                            QString *error = nullptr);

    // Reads for the asked texts what lookAlike answers, every item in one statement: the
    // batches each item has had whose text may read as another's (a character beyond the
    // printable ASCII ones, a space at an end: RunningTotals::lookAlikeBatchCondition), one seek
    // per item in the partial index that holds those batches alone, so that nothing is read for
    // a company whose batches are all plain; for a text whose reading is plain but not the text
    // itself, the batch of that reading, in one more statement; then, for the texts that read as
    // one of them, whether the item has had the text itself (readAll). False when they cannot be
    // read.
    bool readLookAlikes(const QList<ItemBatch> &asked, QString *error = nullptr);

    // The batch the item has had that batchNo reads as without being it: for a batch text that
    // is not blank and that the item has not had itself (whether or not a new batch could take
    // it), a batch the item has had whose reading (ItemGridRules::batchReadingKey: without its
    // characters that do not show and its blanks at the ends, a run of blanks inside as one plain
    // space, in one normal form, letter case folded beyond ASCII too) is the text's: the plain
    // batch the text's reading names first, else the first in the kept batches' order. A batch
    // stored with an invisible character, a space at an end, a blank other than the plain space
    // inside or two side by side, or with an accent composed where the text has it apart (or the
    // reverse), or with letters beyond ASCII in another case than the text's, is such a batch,
    // and so is a plain batch for a text typed with an invisible character or a blank more.
    // Empty when there is none; nullopt when it cannot be read (*error says why).
    std::optional<QString> lookAlike(const QString &itemCode, const QString &batchNo,
                                     QString *error = nullptr);

    // Whether the item has come in at all, in a batch or without one (it has had a batch, or no
    // batch): false for an item not received yet, which has(itemCode, "") answers as had. One
    // seek, the answer kept; nullopt when it cannot be read (*error says why).
    std::optional<bool> cameIn(const QString &itemCode, QString *error = nullptr);

private:
    // Runs sql over the asked JSON array bound first, then the company, the year and the year
    // again; inactive, with *error, when it cannot run.
    QSqlQuery askedQuery(const QString &sql, const QJsonArray &asked, QString *error) const;

    const Connection &mConnection;
    CountingRules::Scope mScope;
    QHash<QByteArray, bool> mAnswers; // by item code and batch number (nocaseKey)
    // The look-alike stored batch of the texts read (readLookAlikes), empty when none.
    QString readAlike(const QString &itemCode, const QString &batchNo) const;

    // The batches each item read has had whose text may read as another's, by item code
    // (nocaseKey), with their readings (nocaseKey).
    QHash<QByteArray, QList<std::pair<QByteArray, QString>>> mLookAlikeBatches;
    // The plain batches sought by a text's reading, as stored, by item code and reading
    // (itemBatchKey); empty when the item has had none.
    QHash<QByteArray, QString> mPlainBatches;

    QHash<QByteArray, bool> mCameIn; // by item code (nocaseKey)
};

// Stock on hand of an item over all locations and batches, and whether any counted line
// carries the item at all.
struct ItemBalance
{
    bool hasLines = false;
    double balance = 0;
};
std::optional<ItemBalance> itemBalance(const Connection &connection,
                                       const CountingRules::Scope &scope, const QString &itemCode,
                                       QString *error = nullptr);

// The quantity a grid line may take: the item's stock on hand plus what the line itself takes
// out already (lineQuantity, its stored total; a stored posted line counts in the balance and
// is available to itself again). An item without counted lines has 0 available.
std::optional<double> ItemStockBalance(const Connection &connection,
                                       const CountingRules::Scope &scope, const QString &itemCode,
                                       double lineQuantity, QString *error = nullptr);

// One line of an item on a sale invoice or a purchase bill.
struct ItemHistoryLine
{
    qint64 tranNo = 0;
    int tranType = 0;
    qint64 docNo = 0;
    QString d1;
    QDate tranDate;
    QString party; // the customer's or vendor's name copied onto the document (text1)
    QString itemCode;
    double quantity = 0; // quantity plus bonus: StockOut of a sale, StockIn of a purchase
    QString unit;
    double rate = 0;
    double grossAmt = 0;
};

// What the item panel shows: the balance text, whose lines are listed, and the last lines.
struct ItemHistory
{
    QString balanceText; // balance as a plain number, a blank and the unit ("0 Pcs" without lines)
    QString party;       // the party's name, or "All Parties"
    QList<ItemHistoryLine> lines;
};
using SaleHistoryLine = ItemHistoryLine;
using SaleHistory = ItemHistory;

// The item's stock balance and its last five sales on posted, uncancelled invoices of the
// given kinds (whether or not their lines move stock) of the year and company, newest date
// first and, within a date, by invoice number; only the customer's when partyCode is given.
// Lines that tie with the fifth on date and number are listed too.
std::optional<ItemHistory>
ItemSaleHistory(const Connection &connection, const CountingRules::Scope &scope,
                const QString &itemCode, const QString &unit, std::optional<qint64> partyCode,
                const QString &partyName, const QList<int> &kinds = {DocKind::SalesTaxInvoice},
                QString *error = nullptr);

// The same over purchase bills of the given kinds, only the vendor's when partyCode is given;
// the quantity is what the line brought in (StockIn).
std::optional<ItemHistory>
ItemPurchaseHistory(const Connection &connection, const CountingRules::Scope &scope,
                    const QString &itemCode, const QString &unit, std::optional<qint64> partyCode,
                    const QString &partyName, const QList<int> &kinds = {DocKind::PurchaseTaxBill},
                    QString *error = nullptr);

// What a stored stock line (by its FlowId) takes already: its item, its quantity in totalField
// (a column name from code) while its document's stock lines count in the scope (posted, not
// cancelled, moving stock; else 0: a converted invoice waiting for its batches takes nothing
// yet), and its batch number ("" without one). A line not stored gives "", 0 and "".
struct StoredLineTake
{
    QString itemCode;
    double quantity = 0;
    QString batchNo;
};
std::optional<StoredLineTake> storedLineTake(const Connection &connection,
                                             const CountingRules::Scope &scope,
                                             const QString &totalField, const QVariant &flowId,
                                             QString *error = nullptr);

// The batch number (as stored) and expiry of the company's latest stock line of the item with
// the typed batch number (letter case ignored) that carries an expiry; nullopt when there is
// none, or on a database error (then *error is not empty).
std::optional<BatchBalance> batchWithExpiry(const Connection &connection, int companyId,
                                            const QString &itemCode, const QString &batchNo,
                                            QString *error = nullptr);

// The catalogue row of an item by its exact code; nullopt when there is none or it cannot be
// read.
std::optional<QSqlRecord> catalogueItem(const Connection &connection, const QString &itemCode);

// What the item panel heads its history with: the code as stored, the description, the price
// in priceField (a column name from code), the unit and the category ("Category (Sub-category)").
// An empty code when there is no such item.
struct ItemPanelHeading
{
    QString itemCode;
    QString description;
    QVariant price;
    QString unit;
    QString category;
};
std::optional<ItemPanelHeading> itemPanelHeading(const Connection &connection,
                                                 const QString &itemCode, const QString &priceField,
                                                 QString *error = nullptr);

// A number written in its shortest plain form: 12, 12.5, -3.25, 1500000 (up to 15 digits).
QString plainNumber(double value);

} // namespace meridex
