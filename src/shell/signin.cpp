/*
 * Reads and writes what signing in needs from the data file. A session is put together from three
 * single rows, the user's, the year's and the company's, each fetched as a hash of columns by
 * lower-case name; the first one that cannot be had ends the work with its message. The other
 * functions open the sign-in lists, delete orphaned catalogue rows, store the proposed defaults
 * and hand the year's closing-stock document to a company.
 */
#include "shell/signin.h"

#include "base/companyheading.h"
#include "base/documentkinds.h"
#include "base/formats.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace meridex::SignIn {

namespace {

// A database null becomes an empty text, whatever type the null variant carries.
QString text(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

// Keeps the date of the stored value and drops any time of day with it.
QDate storedDate(const QVariant &value)
{
    return Formats::parseStoredDate(value.toString()).date();
}

// The columns of the first row of sql, by lower-case name; nothing when there is no row (with
// notFound in *error) or the engine refuses (its text).
std::optional<QVariantHash> firstRow(const Connection &db, const QString &sql,
                                     const QVariantList &params, const QString &notFound,
                                     QString *error)
{
    // Collected locally because the caller's error pointer may be null.
    QString failure;
    QSqlQuery query = db.query(sql, params, &failure);
    // An inactive query means that the engine refused the statement; a query that ran but found
    // nothing is active and is told apart by next() below.
    if (!query.isActive()) {
        if (error)
            *error = failure;
        return std::nullopt;
    }
    // A fresh query stands before its first row, so next() is needed to reach it as well as to
    // learn whether there is one.
    if (!query.next()) {
        if (error)
            *error = notFound;
        return std::nullopt;
    }
    QVariantHash row;
    const QSqlRecord record = query.record();
    // Lower-casing frees the lookups from the spelling in the table or the SELECT:
    // FinancialYearStart is found as "financialyearstart". Of two columns with the same name the
    // later one would win.
    for (int i = 0; i < record.count(); ++i)
        row.insert(record.fieldName(i).toLower(), query.value(i));
    return row;
}

} // namespace

bool openLists(Connection &db, RecordSet &defaults, RecordSet &companies, RecordSet &years,
               RecordSet &users, QString *error)
{
    // The && chain stops at the first list that cannot be opened: the ones before it are open, the
    // ones after it are not tried, and the error text belongs to the one that failed. Active = 0
    // selects the companies in use, since the column holds 1 for an inactive one.
    return defaults.open(db, QStringLiteral("SELECT companyid, userid, fyid FROM businessinfo"), {},
                         LockType::Optimistic, error)
           && companies.open(
               db, QStringLiteral("SELECT * FROM Companies WHERE Active = 0 ORDER BY name"), {},
               LockType::Optimistic, error)
           && years.open(db, QStringLiteral("SELECT * FROM FinancialYear ORDER BY Abbreviation"),
                         {}, LockType::Optimistic, error)
           && users.open(db, QStringLiteral("SELECT userid, username, password FROM Users"), {},
                         LockType::Optimistic, error);
}

bool cleanUpCatalogue(const Connection &db, QString *error)
{
    // Each NOT EXISTS spares rows that postings still depend on. An account without a Level2ID
    // goes when SubTransactions has no line for it and stays when there is even one. For the level
    // above, the lines are looked up through the accounts under it; the two stock statements do
    // the same with StockFlow.
    static const char *const cleanUp[] = {
        "DELETE FROM AccLevel3 WHERE (Level2ID IS NULL OR Level1ID IS NULL) AND NOT EXISTS "
        "(SELECT 1 FROM SubTransactions s WHERE s.AccCode = AccLevel3.AccCode)",
        "DELETE FROM AccLevel2 WHERE TypeID IS NULL AND NOT EXISTS (SELECT 1 FROM AccLevel3 a "
        "INNER JOIN SubTransactions s ON s.AccCode = a.AccCode WHERE a.Level2ID = "
        "AccLevel2.Level2ID)",
        "DELETE FROM StockLevel3 WHERE (SubCatID IS NULL OR CatID IS NULL) AND NOT EXISTS "
        "(SELECT 1 FROM StockFlow f WHERE f.ItemCode = StockLevel3.ItemCode)",
        "DELETE FROM StockLevel2 WHERE CatID IS NULL AND NOT EXISTS (SELECT 1 FROM StockLevel3 i "
        "INNER JOIN StockFlow f ON f.ItemCode = i.ItemCode WHERE i.SubCatID = "
        "StockLevel2.SubCatID)",
    };
    // The first failure ends the loop, with the statements before it already run.
    for (const char *statement : cleanUp) {
        if (!db.exec(QString::fromLatin1(statement), {}, error))
            return false;
    }
    return true;
}

bool saveDefaults(const Connection &db, const QVariant &userId, const QVariant &fyid,
                  const QVariant &companyId, QString *error)
{
    // There is no WHERE because the table holds a single row; if it were empty, nothing would be
    // stored.
    return db.exec(QStringLiteral("UPDATE businessinfo SET userid = ?, fyid = ?, companyid = ?"),
                   {userId, fyid, companyId}, error);
}

// The rows are read in the order user, year, company, so when several are missing the message
// names the first of these.
std::optional<Session> readSession(const Connection &db, int userId, int companyId, int fyid,
                                   QString *error)
{
    const std::optional<QVariantHash> user =
        firstRow(db, QStringLiteral("SELECT UserName FROM Users WHERE UserID = ?"), {userId},
                 QStringLiteral("There is no user %1.").arg(userId), error);
    if (!user)
        return std::nullopt;
    const std::optional<QVariantHash> year = firstRow(
        db,
        QStringLiteral(
            "SELECT FYID, FinancialYearStart, FinancialYearEnd FROM FinancialYear WHERE FYID = ?"),
        {fyid}, QStringLiteral("There is no financial year %1.").arg(fyid), error);
    if (!year)
        return std::nullopt;
    const std::optional<QVariantHash> company =
        firstRow(db, QStringLiteral("SELECT * FROM Companies WHERE CompanyID = ?"), {companyId},
                 QStringLiteral("There is no company %1.").arg(companyId), error);
    if (!company)
        return std::nullopt;
    // A column the table does not have comes back as an invalid value, which toInt() turns into 0
    // and text() into an empty string.
    const auto column = [&company](const char *name) {
        return company->value(QString::fromLatin1(name));
    };

    Session session;
    session.MDXUser = userId;
    session.UName = text(user->value(QStringLiteral("username")));
    session.FYID = fyid;
    session.FYStart = storedDate(year->value(QStringLiteral("financialyearstart")));
    session.FYEnd = storedDate(year->value(QStringLiteral("financialyearend")));
    session.CompanyID = companyId;
    applyCompanyHeading(session,
                        companyHeading(column("name"), column("address"), column("telephones"),
                                       column("fax"), column("email"), column("salestaxreg"),
                                       column("ntn")));
    session.QuoteType = column("qf").toInt();
    session.QuoteTM = column("qtm").toInt();
    session.POType = column("pof").toInt();
    session.POTM = column("potm").toInt();
    session.DCType = column("dcf").toInt();
    session.DCTM = column("dctm").toInt();
    session.InvoiceType = column("sif").toInt();
    session.InvoiceTM = column("sitm").toInt();
    session.InvoiceTypeTax = column("siftax").toInt();
    session.InvoiceTMTax = column("sitmtax").toInt();
    session.CurrencyName = text(column("currencyname"));
    session.CurrencySymbol = text(column("ccode"));
    session.SLocation = column("stocklocationid").toInt();
    // The posting mode is kept in the column called status.
    session.AutoPost = postingOf(column("status"));
    session.StockMovement = StockMovementFlags::fromStored(column("stockmovement"));
    return session;
}

bool claimClosingStock(const Connection &db, int companyId, int fyid, QString *error)
{
    // Only the lowest TranNo is handed over if the year has several closing-stock documents. With
    // none the subquery gives NULL, which equals no TranNo, so the statement runs and changes no
    // row.
    return db.exec(QStringLiteral("UPDATE Transactions SET CompanyID = ? WHERE TranNo = ("
                                  "SELECT TranNo FROM Transactions WHERE TranType = ? AND FYID = ?"
                                  " ORDER BY TranNo LIMIT 1)"),
                   {companyId, DocKind::ClosingStock, fyid}, error);
}

} // namespace meridex::SignIn
