/*
 * Reads, checks, writes and deletes the stock lines of the opening document, one inventory
 * location at a time. Document number and location together pick out the lines, so reading, saving
 * and deleting must use the same pair. A window can call check first to learn of a refusal or a
 * question, but save makes its own tests of document, location and batch text before it writes.
 * Functions that read return an empty optional when the database fails, which keeps a failure
 * apart from a result of zero or no rows.
 */
#include "documents/openings/openingstock.h"

#include "documents/common/documentqueries.h"
#include "documents/common/itemgridrules.h"
#include "documents/common/tradingchecks.h"
#include "documents/common/tradinglines.h"
#include "documents/openings/openingaccounts.h"
#include "domain/countingrules.h"
#include "domain/documententry.h"
#include "domain/documentrows.h"
#include "domain/documentwriter.h"
#include "domain/servicecategory.h"
#include "platform/db/connection.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace meridex::OpeningStock {

// The field names go into the SQL as they stand, so they must be column names of StockFlow and the
// list must not be empty. The caller binds the document number first, then the location.
QString linesSql(const QStringList &fields)
{
    return QStringLiteral("SELECT ") + fields.join(QStringLiteral(", "))
           + QStringLiteral(" FROM StockFlow WHERE TranNo = ? AND LocationID = ? ORDER BY Serial");
}

// Counts the whole catalogue, without the category condition that catalogueLines applies, so the
// two can differ in number.
std::optional<int> itemCount(const Connection &connection, QString *error)
{
    const auto count =
        scalarOf(connection, QStringLiteral("SELECT COUNT(ItemCode) FROM StockLevel3"), {}, error);
    return count ? std::optional<int>(count->toInt()) : std::nullopt;
}

// Three outcomes: true, false for an id that is not stored, and nullopt with the error when the
// query failed. Test the optional before its value, as save does.
std::optional<bool> locationExists(const Connection &connection, int locationId, QString *error)
{
    const auto found = scalarOf(
        connection, QStringLiteral("SELECT COUNT(*) FROM StockLocation WHERE LocationID = ?"),
        {locationId}, error);
    return found ? std::optional<bool>(found->toInt() > 0) : std::nullopt;
}

QString locationRefusal()
{
    return QStringLiteral("Select a correct location of inventory.");
}

// Batch text comes first, and a refusal there returns at once with the row and field to focus. The
// second test, which may also fill in a question for the user, therefore runs only on lines whose
// batch text was accepted.
SaveCheck check(const Connection &connection, const CountingRules::Scope &scope,
                const QList<TradingLine> &lines)
{
    SaveCheck check;
    const DocumentChecks::LineRefusal text = TradingChecks::batchText(connection, scope, lines);
    if (!text.refusal.isEmpty()) {
        check.refusal = text.refusal;
        check.focusLine = text.row;
        check.focusField = text.field;
        return check;
    }
    check.refuse(TradingChecks::intakeWithoutBatch(connection, scope, lines, 0, &check.question));
    return check;
}

namespace {

// The year and company of the stored document tranNo; nullopt (with *error) when it cannot be
// read or is no longer stored.
std::optional<CountingRules::Scope> scopeOf(const Connection &connection, qint64 tranNo,
                                            QString *error)
{
    QString failure;
    QSqlQuery query = connection.query(
        QStringLiteral("SELECT FYID, CompanyID FROM Transactions WHERE TranNo = ?"), {tranNo},
        &failure);
    // An inactive query means the read failed; an active one without a row means the document is
    // gone. Each gets its own message.
    if (!query.isActive()) {
        setDocumentError(error, failure);
        return std::nullopt;
    }
    if (!query.next()) {
        setDocumentError(error, OpeningAccounts::missingDocumentMessage());
        return std::nullopt;
    }
    return CountingRules::Scope{query.value(0).toInt(), query.value(1).toInt()};
}

} // namespace

// Tests run from the cheapest to the one that needs the document's scope, and writing comes last,
// so a refusal leaves the stored lines untouched. The question that check may raise is not asked
// here.
bool save(Connection &connection, qint64 tranNo, int locationId, const QList<TradingLine> &lines,
          QString *error)
{
    if (tranNo <= 0)
        return setDocumentError(error, OpeningAccounts::missingDocumentMessage());
    const std::optional<bool> location = locationExists(connection, locationId, error);
    if (!location)
        return false;
    if (!*location)
        return setDocumentError(error, locationRefusal());
    // The batches the items have had are the company's, this year's or an earlier one's.
    const std::optional<CountingRules::Scope> scope = scopeOf(connection, tranNo, error);
    if (!scope)
        return false;
    const QString batchRefusal = TradingChecks::batchText(connection, *scope, lines).refusal;
    if (!batchRefusal.isEmpty())
        return setDocumentError(error, batchRefusal);
    // The batch test above saw the lines as given; what is written is what keptLines leaves of
    // them, as incoming stock. The scope column and value tie the set to this location, the same
    // filter that linesSql and remove use.
    LineSet set = stockLineSet(keptLines(lines), locationId, StockDirection::In);
    set.scopeColumn = QStringLiteral("LocationID");
    set.scopeValue = locationId;
    return writeDocumentLines(connection, tranNo, {set}, error);
}

// Deletes the lines of one location; the document's own row and its lines at other locations stay.
// The commit is reached only when the DELETE succeeded.
bool remove(Connection &connection, qint64 tranNo, int locationId, QString *error)
{
    if (tranNo <= 0)
        return setDocumentError(error, OpeningAccounts::missingDocumentMessage());
    Transaction transaction(connection);
    if (!transaction.isActive())
        return setDocumentError(error, transactionNotStarted());
    return connection.exec(
               QStringLiteral("DELETE FROM StockFlow WHERE TranNo = ? AND LocationID = ?"),
               {tranNo, locationId}, error)
           && transaction.commit(error);
}

// Offers a line for each item outside the service categories, ordered by code. An empty list means
// there are no such items, nullopt that the read failed. Both pointers may be null.
std::optional<QList<QVariantMap>> catalogueLines(const Connection &connection, QString *error,
                                                 QStringList *priceRefusals)
{
    QString failure;
    QSqlQuery query = connection.query(
        QStringLiteral("SELECT ItemCode, ItemName, Unit, PurchasePrice, Tax1RateType, Tax2RateType "
                       "FROM StockLevel3 WHERE ")
            + ServiceCategory::outsideServices(QStringLiteral("CatID"))
            + QStringLiteral(" ORDER BY ItemCode"),
        {}, &failure);
    if (!query.isActive()) {
        if (error)
            *error = failure;
        return std::nullopt;
    }
    QList<QVariantMap> lines;
    while (query.next()) {
        QVariantMap line;
        for (const char *field : {"ItemCode", "ItemName", "Unit", "Tax1RateType", "Tax2RateType"})
            line.insert(QString::fromLatin1(field), query.value(QString::fromLatin1(field)));
        const QVariant price = query.value(QStringLiteral("PurchasePrice"));
        // A refused price does not drop the item: its line gets a Rate of 0.0 and the reason is
        // added to priceRefusals, so the caller can tell the user which items need a price.
        const QString refusal = ItemGridRules::storedPriceRefusal(
            QStringLiteral("PurchasePrice"), line.value(QStringLiteral("ItemCode")).toString(),
            line.value(QStringLiteral("ItemName")).toString(), price, false);
        line.insert(QStringLiteral("Rate"), refusal.isEmpty() ? price : QVariant(0.0));
        if (!refusal.isEmpty() && priceRefusals)
            *priceRefusals << refusal;
        // Quantities, taxes and amounts start as the number 0.0, so the keys are present in the
        // line and hold numbers before anything is typed.
        for (const char *field :
             {"Packs", "PackPcs", "StockIn", "GrossAmt", "DiscRate", "DiscAmt", "ItemValue",
              "Tax1Rate", "Tax1Amt", "Tax2Rate", "Tax2Amt", "TotalInclTax"})
            line.insert(QString::fromLatin1(field), 0.0);
        lines << line;
    }
    return lines;
}

} // namespace meridex::OpeningStock
