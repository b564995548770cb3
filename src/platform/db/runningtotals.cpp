#include "platform/db/runningtotals.h"
#include "platform/db/openitembalances.h"

#include "base/accounttypes.h"
#include "base/documentkinds.h"

namespace meridex::RunningTotals {

namespace {

using Statement = QString (*)(const QString &row, const QString &sign);

// The alias of the header in the statements a writer runs for one document (Derived::takenSql,
// addedSql), whose TranNo is their one parameter; the triggers' statements name the trigger's
// row (NEW or OLD) instead.
const QString Bound = QStringLiteral("D");

// The lines (alias S) of a document in lines: of the trigger's row, or of the bound document
// joined with its header. A WHERE clause follows, to which a caller adds with AND.
QString linesOf(const QString &document, const QString &lines)
{
    if (document == Bound)
        return QStringLiteral(" FROM Transactions AS D INNER JOIN ") + lines
               + QStringLiteral(" AS S ON S.TranNo = D.TranNo WHERE D.TranNo = ?");
    return QStringLiteral(" FROM ") + lines + QStringLiteral(" AS S WHERE S.TranNo = ") + document
           + QStringLiteral(".TranNo");
}

// A trigger's condition that the document of its row (NEW or OLD) is not marked: while a writer
// keeps a document's totals itself (WriterMark), the triggers leave its lines and header alone.
// A writer never moves a line to another document, so the row's document is the one written.
QString notMarked(const QString &row)
{
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM ") + WriterMark
           + QStringLiteral(" WHERE TranNo = ") + row + QStringLiteral(".TranNo)");
}

// A key column of a kept total kept WITHOUT ROWID, whose key columns cannot be NULL: a NULL
// written to it is kept as the fold value instead (the engine's NOT NULL ON CONFLICT REPLACE,
// which the upserts' conflict clause leaves alone). Folded rows group as the NULLs did.
QString key(const char *column, const char *type, const char *fold)
{
    return QString::fromLatin1(column) + u' ' + QString::fromLatin1(type)
           + QStringLiteral(" NOT NULL ON CONFLICT REPLACE DEFAULT ") + QString::fromLatin1(fold);
}

// A line's text (an item code, a batch) as a key column of key(..., "TEXT COLLATE NOCASE", "''")
// keeps it: a NULL as ''.
QString keptText(const QString &value)
{
    return QStringLiteral("IFNULL(") + value + QStringLiteral(", '')");
}

// The same text grouped as its key column compares it, by the engine's NOCASE, which folds the
// ASCII letters alone: "B-1" and "b-1" are one key, "É-1" and "é-1" two. A fill groups its lines
// by it, so that it makes one row wherever the triggers' upserts meet one key: an expression has
// no collation of its own, and grouped as written "B-1" and "b-1" would make two rows of one key.
QString groupedText(const QString &value)
{
    return keptText(value) + QStringLiteral(" COLLATE NOCASE");
}

// The year's key columns of a kept total.
QString yearKey()
{
    return key("CompanyID", "INTEGER", "0") + QStringLiteral(", ") + key("FYID", "INTEGER", "0");
}

// What the triggers of one running total differ in.
struct Keeping
{
    QString total;           // the total's table, the stem of the triggers' names
    QString lines;           // the line table
    QStringList lineColumns; // the line columns whose change moves the total
    QString documentColumns; // the header columns whose change moves the total
    QString documentChanged; // when a header update moves it
    Statement line;          // adds (sign "") or takes away ("-") one line (row NEW or OLD)
    Statement document;      // the same for every line of a header row while it counts
};

// The five triggers: a line added, removed or changed, a header changed or removed, each
// leaving a marked document alone. A line deleted with its document (the cascade) finds no
// document any more: the document's own delete took its lines away before.
QStringList triggers(const Keeping &k)
{
    QStringList changed;
    for (const QString &column : k.lineColumns)
        changed << QStringLiteral("OLD.") + column + QStringLiteral(" IS NOT NEW.") + column;
    const QString name = QStringLiteral("CREATE TRIGGER TR_") + k.total + u'_';
    const QString added = QStringLiteral("NEW");
    const QString removed = QStringLiteral("OLD");
    const QString minus = QStringLiteral("-");
    return {
        name + QStringLiteral("LineAdded AFTER INSERT ON ") + k.lines + QStringLiteral(" WHEN ")
            + notMarked(added) + QStringLiteral(" BEGIN ") + k.line(added, {})
            + QStringLiteral(" END"),
        name + QStringLiteral("LineRemoved AFTER DELETE ON ") + k.lines + QStringLiteral(" WHEN ")
            + notMarked(removed) + QStringLiteral(" BEGIN ") + k.line(removed, minus)
            + QStringLiteral(" END"),
        name + QStringLiteral("LineChanged AFTER UPDATE OF ")
            + k.lineColumns.join(QStringLiteral(", ")) + QStringLiteral(" ON ") + k.lines
            + QStringLiteral(" WHEN (") + changed.join(QStringLiteral(" OR "))
            + QStringLiteral(") AND ") + notMarked(added) + QStringLiteral(" BEGIN ")
            + k.line(removed, minus) + u' ' + k.line(added, {}) + QStringLiteral(" END"),
        name + QStringLiteral("DocumentChanged AFTER UPDATE OF ") + k.documentColumns
            + QStringLiteral(" ON Transactions WHEN (") + k.documentChanged
            + QStringLiteral(") AND ") + notMarked(added) + QStringLiteral(" BEGIN ")
            + k.document(removed, minus) + u' ' + k.document(added, {}) + QStringLiteral(" END"),
        name + QStringLiteral("DocumentRemoved BEFORE DELETE ON Transactions WHEN ")
            + notMarked(removed) + QStringLiteral(" BEGIN ") + k.document(removed, minus)
            + QStringLiteral(" END"),
    };
}

// A total kept by the five triggers, and by a writer with the same document statements.
void keepBy(Derived &d, const Keeping &k)
{
    d.lineTables = {k.lines};
    d.triggerSql = triggers(k);
    d.takenSql = {k.document(Bound, QStringLiteral("-"))};
    d.addedSql = {k.document(Bound, {})};
}

// ---- AccountMonthTotals ----

const QString AccountColumns = QStringLiteral(
    "(CompanyID, FYID, AccCode, Month, Debit, Credit, Lines, DraftDebit, DraftCredit, DraftLines)");
const QString AccountUpsert =
    QStringLiteral(" ON CONFLICT (CompanyID, FYID, AccCode, Month) DO UPDATE SET "
                   "Debit = Debit + excluded.Debit, Credit = Credit + excluded.Credit, "
                   "Lines = Lines + excluded.Lines, DraftDebit = DraftDebit + excluded.DraftDebit, "
                   "DraftCredit = DraftCredit + excluded.DraftCredit, "
                   "DraftLines = DraftLines + excluded.DraftLines;");

// The six sums of a posted (P) or unposted (D) document's account lines: posted ones go to
// Debit, Credit and Lines, unposted ones to the Draft columns. debit and credit are line sums
// (or one line's values), lines their number; aggregate, when given, sums each over the lines.
QString accountSums(const QString &posted, const QString &sign, const QString &debit,
                    const QString &credit, const QString &lines, const QString &aggregate = {})
{
    const auto part = [&](const QString &value, bool ofPosted) -> QString {
        return sign + aggregate + QStringLiteral("(CASE WHEN ") + posted
               + (ofPosted ? QStringLiteral(" = 1") : QStringLiteral(" <> 1"))
               + QStringLiteral(" THEN ") + value + QStringLiteral(" ELSE 0 END)");
    };
    return part(debit, true) + QStringLiteral(", ") + part(credit, true) + QStringLiteral(", ")
           + part(lines, true) + QStringLiteral(", ") + part(debit, false) + QStringLiteral(", ")
           + part(credit, false) + QStringLiteral(", ") + part(lines, false);
}

// Adds (sign "") or takes away (sign "-") one account line (alias: NEW or OLD) of its
// uncancelled document.
QString accountLine(const QString &line, const QString &sign)
{
    return QStringLiteral("INSERT INTO AccountMonthTotals ") + AccountColumns
           + QStringLiteral(" SELECT T.CompanyID, T.FYID, ") + line
           + QStringLiteral(".AccCode, substr(T.TranDate, 1, 7), ")
           + accountSums(QStringLiteral("T.Posted"), sign,
                         QStringLiteral("IFNULL(") + line + QStringLiteral(".Debit, 0)"),
                         QStringLiteral("IFNULL(") + line + QStringLiteral(".Credit, 0)"),
                         QStringLiteral("1"))
           + QStringLiteral(" FROM Transactions AS T WHERE T.TranNo = ") + line
           + QStringLiteral(".TranNo AND T.Cancel = 0") + AccountUpsert;
}

// Adds or takes away every account line of a document (alias: NEW or OLD row of Transactions)
// while it is not cancelled.
QString accountDocument(const QString &document, const QString &sign)
{
    return QStringLiteral("INSERT INTO AccountMonthTotals ") + AccountColumns
           + QStringLiteral(" SELECT ") + document + QStringLiteral(".CompanyID, ") + document
           + QStringLiteral(".FYID, S.AccCode, substr(") + document
           + QStringLiteral(".TranDate, 1, 7), ")
           + accountSums(document + QStringLiteral(".Posted"), sign,
                         QStringLiteral("TOTAL(S.Debit)"), QStringLiteral("TOTAL(S.Credit)"),
                         QStringLiteral("COUNT(*)"))
           + linesOf(document, QStringLiteral("SubTransactions")) + QStringLiteral(" AND ")
           + document + QStringLiteral(".Cancel = 0 GROUP BY S.AccCode") + AccountUpsert;
}

Derived accountMonthTotals()
{
    Derived d;
    d.table = QStringLiteral("AccountMonthTotals");
    d.createSql = QStringLiteral(
        "CREATE TABLE AccountMonthTotals (CompanyID INTEGER, FYID INTEGER, AccCode INTEGER, "
        "Month TEXT, Debit REAL NOT NULL DEFAULT 0, Credit REAL NOT NULL DEFAULT 0, "
        "Lines INTEGER NOT NULL DEFAULT 0, DraftDebit REAL NOT NULL DEFAULT 0, "
        "DraftCredit REAL NOT NULL DEFAULT 0, DraftLines INTEGER NOT NULL DEFAULT 0, "
        "PRIMARY KEY (CompanyID, FYID, AccCode, Month))");
    d.fillSql = QStringLiteral("INSERT INTO AccountMonthTotals ") + AccountColumns
                + QStringLiteral(" SELECT T.CompanyID, T.FYID, S.AccCode, "
                                 "substr(T.TranDate, 1, 7), ")
                + accountSums(QStringLiteral("T.Posted"), {}, QStringLiteral("IFNULL(S.Debit, 0)"),
                              QStringLiteral("IFNULL(S.Credit, 0)"), QStringLiteral("1"),
                              QStringLiteral("TOTAL"))
                + QStringLiteral(" FROM Transactions AS T INNER JOIN SubTransactions AS S "
                                 "ON S.TranNo = T.TranNo WHERE T.Cancel = 0 "
                                 "GROUP BY T.CompanyID, T.FYID, S.AccCode, "
                                 "substr(T.TranDate, 1, 7)");
    keepBy(d, {d.table,
               QStringLiteral("SubTransactions"),
               {"TranNo", "AccCode", "Debit", "Credit"},
               QStringLiteral("Posted, Cancel, FYID, CompanyID, TranDate"),
               QStringLiteral("OLD.Posted IS NOT NEW.Posted OR OLD.Cancel IS NOT NEW.Cancel "
                              "OR OLD.FYID IS NOT NEW.FYID OR OLD.CompanyID IS NOT NEW.CompanyID "
                              "OR substr(OLD.TranDate, 1, 7) IS NOT substr(NEW.TranDate, 1, 7)"),
               accountLine,
               accountDocument});
    return d;
}

// ---- ItemStockTotals ----

const QString StockUpsert = QStringLiteral(" ON CONFLICT (CompanyID, FYID, ItemCode) DO UPDATE SET "
                                           "Quantity = Quantity + excluded.Quantity, "
                                           "Lines = Lines + excluded.Lines;");

QString stockLine(const QString &line, const QString &sign)
{
    return QStringLiteral(
               "INSERT INTO ItemStockTotals (CompanyID, FYID, ItemCode, Quantity, Lines) "
               "SELECT T.CompanyID, T.FYID, ")
           + line + QStringLiteral(".ItemCode, ") + sign + QStringLiteral("(IFNULL(") + line
           + QStringLiteral(".StockIn, 0) - IFNULL(") + line + QStringLiteral(".StockOut, 0)), ")
           + sign + QStringLiteral("1 FROM Transactions AS T WHERE T.TranNo = ") + line
           + QStringLiteral(".TranNo AND T.Posted = 1 AND T.Cancel = 0 AND T.InvLedger = 0")
           + StockUpsert;
}

QString stockDocument(const QString &document, const QString &sign)
{
    return QStringLiteral(
               "INSERT INTO ItemStockTotals (CompanyID, FYID, ItemCode, Quantity, Lines) SELECT ")
           + document + QStringLiteral(".CompanyID, ") + document
           + QStringLiteral(".FYID, S.ItemCode, ") + sign
           + QStringLiteral("(TOTAL(S.StockIn) - TOTAL(S.StockOut)), ") + sign
           + QStringLiteral("COUNT(*)") + linesOf(document, QStringLiteral("StockFlow"))
           + QStringLiteral(" AND ") + document + QStringLiteral(".Posted = 1 AND ") + document
           + QStringLiteral(".Cancel = 0 AND ") + document
           + QStringLiteral(".InvLedger = 0 GROUP BY S.ItemCode") + StockUpsert;
}

Derived itemStockTotals()
{
    Derived d;
    d.table = QStringLiteral("ItemStockTotals");
    d.createSql = QStringLiteral("CREATE TABLE ItemStockTotals (") + yearKey()
                  + QStringLiteral(", ") + key("ItemCode", "TEXT COLLATE NOCASE", "''")
                  + QStringLiteral(", Quantity REAL NOT NULL DEFAULT 0, "
                                   "Lines INTEGER NOT NULL DEFAULT 0, "
                                   "PRIMARY KEY (CompanyID, FYID, ItemCode)) WITHOUT ROWID");
    const QString item = QStringLiteral("S.ItemCode");
    d.fillSql = QStringLiteral("INSERT INTO ItemStockTotals (CompanyID, FYID, ItemCode, Quantity, "
                               "Lines) SELECT T.CompanyID, T.FYID, ")
                + keptText(item)
                + QStringLiteral(", TOTAL(S.StockIn) - TOTAL(S.StockOut), COUNT(*) "
                                 "FROM Transactions AS T INNER JOIN StockFlow AS S "
                                 "ON S.TranNo = T.TranNo "
                                 "WHERE T.Posted = 1 AND T.Cancel = 0 AND T.InvLedger = 0 "
                                 "GROUP BY T.CompanyID, T.FYID, ")
                + groupedText(item);
    keepBy(d, {d.table,
               QStringLiteral("StockFlow"),
               {"TranNo", "ItemCode", "StockIn", "StockOut"},
               QStringLiteral("Posted, Cancel, InvLedger, FYID, CompanyID"),
               QStringLiteral("OLD.Posted IS NOT NEW.Posted OR OLD.Cancel IS NOT NEW.Cancel "
                              "OR OLD.InvLedger IS NOT NEW.InvLedger OR OLD.FYID IS NOT NEW.FYID "
                              "OR OLD.CompanyID IS NOT NEW.CompanyID"),
               stockLine,
               stockDocument});
    return d;
}

// ---- BatchStockTotals ----

const QString BatchUpsert =
    QStringLiteral(" ON CONFLICT (CompanyID, FYID, ItemCode, BatchNo, Expiry, LocationID, Month) "
                   "DO UPDATE SET StockIn = StockIn + excluded.StockIn, "
                   "StockOut = StockOut + excluded.StockOut, Lines = Lines + excluded.Lines;");
const QString BatchColumns = QStringLiteral(
    "(CompanyID, FYID, ItemCode, BatchNo, Expiry, LocationID, Month, StockIn, StockOut, Lines)");

// The key columns of a stock line as kept: no batch, expiry or location is kept as '' or 0.
QString batchKeyOf(const QString &line)
{
    return line + QStringLiteral(".ItemCode, IFNULL(") + line
           + QStringLiteral(".BatchNo, ''), IFNULL(") + line
           + QStringLiteral(".Expiry, ''), IFNULL(") + line + QStringLiteral(".LocationID, 0)");
}

// The same as the fill selects them (the item's NULL as ''), and as it groups them: the item and
// the batch as their key columns compare them (groupedText), the expiry as written, as its key
// column compares it.
QString batchKeyFilled(const QString &line, bool grouped)
{
    const auto text = grouped ? groupedText : keptText;
    return text(line + QStringLiteral(".ItemCode")) + QStringLiteral(", ")
           + text(line + QStringLiteral(".BatchNo")) + QStringLiteral(", IFNULL(") + line
           + QStringLiteral(".Expiry, ''), IFNULL(") + line + QStringLiteral(".LocationID, 0)");
}

QString batchLine(const QString &line, const QString &sign)
{
    return QStringLiteral("INSERT INTO BatchStockTotals ") + BatchColumns
           + QStringLiteral(" SELECT T.CompanyID, T.FYID, ") + batchKeyOf(line)
           + QStringLiteral(", substr(T.TranDate, 1, 7), ") + sign + QStringLiteral("IFNULL(")
           + line + QStringLiteral(".StockIn, 0), ") + sign + QStringLiteral("IFNULL(") + line
           + QStringLiteral(".StockOut, 0), ") + sign
           + QStringLiteral("1 FROM Transactions AS T WHERE T.TranNo = ") + line
           + QStringLiteral(".TranNo AND T.Posted = 1 AND T.Cancel = 0 AND T.InvLedger = 0")
           + BatchUpsert;
}

QString batchDocument(const QString &document, const QString &sign)
{
    return QStringLiteral("INSERT INTO BatchStockTotals ") + BatchColumns
           + QStringLiteral(" SELECT ") + document + QStringLiteral(".CompanyID, ") + document
           + QStringLiteral(".FYID, ") + batchKeyOf(QStringLiteral("S"))
           + QStringLiteral(", substr(") + document + QStringLiteral(".TranDate, 1, 7), ") + sign
           + QStringLiteral("TOTAL(S.StockIn), ") + sign + QStringLiteral("TOTAL(S.StockOut), ")
           + sign + QStringLiteral("COUNT(*)") + linesOf(document, QStringLiteral("StockFlow"))
           + QStringLiteral(" AND ") + document + QStringLiteral(".Posted = 1 AND ") + document
           + QStringLiteral(".Cancel = 0 AND ") + document
           + QStringLiteral(".InvLedger = 0 GROUP BY ") + batchKeyOf(QStringLiteral("S"))
           + BatchUpsert;
}

Derived batchStockTotals()
{
    Derived d;
    d.table = QStringLiteral("BatchStockTotals");
    d.createSql =
        QStringLiteral("CREATE TABLE BatchStockTotals (") + yearKey() + QStringLiteral(", ")
        + key("ItemCode", "TEXT COLLATE NOCASE", "''") + QStringLiteral(", ")
        + key("BatchNo", "TEXT COLLATE NOCASE", "''") + QStringLiteral(", ")
        + key("Expiry", "TEXT", "''") + QStringLiteral(", ") + key("LocationID", "INTEGER", "0")
        + QStringLiteral(", ") + key("Month", "TEXT", "''")
        + QStringLiteral(", StockIn REAL NOT NULL DEFAULT 0, StockOut REAL NOT NULL DEFAULT 0, "
                         "Lines INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (CompanyID, FYID, "
                         "ItemCode, BatchNo, Expiry, LocationID, Month)) WITHOUT ROWID");
    const QString line = QStringLiteral("S");
    d.fillSql = QStringLiteral("INSERT INTO BatchStockTotals ") + BatchColumns
                + QStringLiteral(" SELECT T.CompanyID, T.FYID, ") + batchKeyFilled(line, false)
                + QStringLiteral(", substr(T.TranDate, 1, 7), TOTAL(S.StockIn), "
                                 "TOTAL(S.StockOut), COUNT(*) "
                                 "FROM Transactions AS T INNER JOIN StockFlow AS S "
                                 "ON S.TranNo = T.TranNo "
                                 "WHERE T.Posted = 1 AND T.Cancel = 0 AND T.InvLedger = 0 "
                                 "GROUP BY T.CompanyID, T.FYID, ")
                + batchKeyFilled(line, true) + QStringLiteral(", substr(T.TranDate, 1, 7)");
    keepBy(d, {d.table,
               QStringLiteral("StockFlow"),
               {"TranNo", "ItemCode", "BatchNo", "Expiry", "LocationID", "StockIn", "StockOut"},
               QStringLiteral("Posted, Cancel, InvLedger, FYID, CompanyID, TranDate"),
               QStringLiteral("OLD.Posted IS NOT NEW.Posted OR OLD.Cancel IS NOT NEW.Cancel "
                              "OR OLD.InvLedger IS NOT NEW.InvLedger OR OLD.FYID IS NOT NEW.FYID "
                              "OR OLD.CompanyID IS NOT NEW.CompanyID "
                              "OR substr(OLD.TranDate, 1, 7) IS NOT substr(NEW.TranDate, 1, 7)"),
               batchLine,
               batchDocument});
    return d;
}

// ---- BatchesHad ----

const QString HadColumns = QStringLiteral("(CompanyID, ItemCode, BatchNo, FYID, Lines)");
const QString HadUpsert =
    QStringLiteral(" ON CONFLICT (CompanyID, ItemCode, BatchNo, FYID) DO UPDATE SET "
                   "Lines = Lines + excluded.Lines;");

// Whether a stock line of a counted document (header) brought its batch in: stock in above 0,
// or a line of a year's opening stock that names a batch, whatever its quantity (a batch sold
// out is carried into the next year as a line of 0). An opening line of 0 without a batch (what
// the opening stock's import writes for every item left at 0, and the carry-forward brings over)
// brings nothing in: the blank batch is had only where stock came in without one.
QString bringsIn(const QString &header, const QString &line)
{
    return QStringLiteral("(ROUND(") + line + QStringLiteral(".StockIn, 4) > 0 OR (") + header
           + QStringLiteral(".TranType = ") + codeText(DocKind::OpeningBalance)
           + QStringLiteral(" AND IFNULL(") + line + QStringLiteral(".BatchNo, '') <> ''))");
}

QString hadLine(const QString &line, const QString &sign)
{
    return QStringLiteral("INSERT INTO BatchesHad ") + HadColumns
           + QStringLiteral(" SELECT T.CompanyID, ") + line + QStringLiteral(".ItemCode, IFNULL(")
           + line + QStringLiteral(".BatchNo, ''), T.FYID, ") + sign
           + QStringLiteral("1 FROM Transactions AS T WHERE T.TranNo = ") + line
           + QStringLiteral(".TranNo AND T.Posted = 1 AND T.Cancel = 0 AND T.InvLedger = 0 AND ")
           + bringsIn(QStringLiteral("T"), line) + HadUpsert;
}

QString hadDocument(const QString &document, const QString &sign)
{
    const QString batch = QStringLiteral("S.BatchNo");
    return QStringLiteral("INSERT INTO BatchesHad ") + HadColumns + QStringLiteral(" SELECT ")
           + document + QStringLiteral(".CompanyID, S.ItemCode, ") + keptText(batch)
           + QStringLiteral(", ") + document + QStringLiteral(".FYID, ") + sign
           + QStringLiteral("COUNT(*)") + linesOf(document, QStringLiteral("StockFlow"))
           + QStringLiteral(" AND ") + document + QStringLiteral(".Posted = 1 AND ") + document
           + QStringLiteral(".Cancel = 0 AND ") + document + QStringLiteral(".InvLedger = 0 AND ")
           + bringsIn(document, QStringLiteral("S")) + QStringLiteral(" GROUP BY S.ItemCode, ")
           + groupedText(batch) + HadUpsert;
}

} // namespace

QString lookAlikeBatchCondition(const QString &column)
{
    return u'(' + column + QStringLiteral(" GLOB '*[^ -~]*' OR ") + column
           + QStringLiteral(" GLOB ' *' OR ") + column + QStringLiteral(" GLOB '* ' OR ") + column
           + QStringLiteral(" GLOB '*  *' OR length(CAST(") + column
           + QStringLiteral(" AS BLOB)) <> length(") + column + QStringLiteral("))");
}

namespace {

Derived batchesHad()
{
    Derived d;
    d.table = QStringLiteral("BatchesHad");
    d.createSql = QStringLiteral("CREATE TABLE BatchesHad (") + key("CompanyID", "INTEGER", "0")
                  + QStringLiteral(", ") + key("ItemCode", "TEXT COLLATE NOCASE", "''")
                  + QStringLiteral(", ") + key("BatchNo", "TEXT COLLATE NOCASE", "''")
                  + QStringLiteral(", ") + key("FYID", "INTEGER", "0")
                  + QStringLiteral(", Lines INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (CompanyID, "
                                   "ItemCode, BatchNo, FYID)) WITHOUT ROWID");
    d.indexSql = {QStringLiteral("CREATE INDEX ") + LookAlikeBatches
                  + QStringLiteral(" ON BatchesHad (CompanyID, ItemCode) WHERE ")
                  + lookAlikeBatchCondition(QStringLiteral("BatchNo"))};
    const QString item = QStringLiteral("S.ItemCode");
    const QString batch = QStringLiteral("S.BatchNo");
    d.fillSql = QStringLiteral("INSERT INTO BatchesHad ") + HadColumns
                + QStringLiteral(" SELECT T.CompanyID, ") + keptText(item) + QStringLiteral(", ")
                + keptText(batch)
                + QStringLiteral(", T.FYID, COUNT(*) FROM Transactions AS T "
                                 "INNER JOIN StockFlow AS S ON S.TranNo = T.TranNo "
                                 "WHERE T.Posted = 1 AND T.Cancel = 0 AND T.InvLedger = 0 AND ")
                + bringsIn(QStringLiteral("T"), QStringLiteral("S"))
                + QStringLiteral(" GROUP BY T.CompanyID, ") + groupedText(item)
                + QStringLiteral(", ") + groupedText(batch) + QStringLiteral(", T.FYID");
    keepBy(d, {d.table,
               QStringLiteral("StockFlow"),
               {"TranNo", "ItemCode", "BatchNo", "StockIn"},
               QStringLiteral("Posted, Cancel, InvLedger, FYID, CompanyID, TranType"),
               QStringLiteral("OLD.Posted IS NOT NEW.Posted OR OLD.Cancel IS NOT NEW.Cancel "
                              "OR OLD.InvLedger IS NOT NEW.InvLedger OR OLD.FYID IS NOT NEW.FYID "
                              "OR OLD.CompanyID IS NOT NEW.CompanyID "
                              "OR OLD.TranType IS NOT NEW.TranType"),
               hadLine,
               hadDocument});
    return d;
}

// ---- ItemDocuments ----

const QString ItemDocumentColumns = QStringLiteral(
    "(TranNo, ItemCode, CompanyID, FYID, TranType, TranDate, DocNo, PartyCode2, Lines)");

// Adds one stock line (NEW) to its counted document's row.
QString itemDocumentLineAdded()
{
    return QStringLiteral("INSERT INTO ItemDocuments ") + ItemDocumentColumns
           + QStringLiteral(" SELECT T.TranNo, NEW.ItemCode, T.CompanyID, T.FYID, T.TranType, "
                            "T.TranDate, T.DocNo, T.PartyCode2, 1 FROM Transactions AS T "
                            "WHERE T.TranNo = NEW.TranNo AND T.Posted = 1 AND T.Cancel = 0 "
                            "AND NEW.ItemCode IS NOT NULL "
                            "ON CONFLICT (TranNo, ItemCode) DO UPDATE SET Lines = Lines + 1;");
}

// Takes one stock line (OLD) away; a document's row goes with its last line of the item.
QString itemDocumentLineRemoved()
{
    return QStringLiteral("UPDATE ItemDocuments SET Lines = Lines - 1 WHERE TranNo = OLD.TranNo "
                          "AND ItemCode = OLD.ItemCode; DELETE FROM ItemDocuments WHERE "
                          "TranNo = OLD.TranNo AND ItemCode = OLD.ItemCode AND Lines <= 0;");
}

// The rows of a counted document (alias NEW, or the bound one) from its lines.
QString itemDocumentsOf(const QString &d)
{
    return QStringLiteral("INSERT INTO ItemDocuments ") + ItemDocumentColumns
           + QStringLiteral(" SELECT ") + d + QStringLiteral(".TranNo, S.ItemCode, ") + d
           + QStringLiteral(".CompanyID, ") + d + QStringLiteral(".FYID, ") + d
           + QStringLiteral(".TranType, ") + d + QStringLiteral(".TranDate, ") + d
           + QStringLiteral(".DocNo, ") + d + QStringLiteral(".PartyCode2, COUNT(*)")
           + linesOf(d, QStringLiteral("StockFlow")) + QStringLiteral(" AND ") + d
           + QStringLiteral(".Posted = 1 AND ") + d
           + QStringLiteral(".Cancel = 0 AND S.ItemCode IS NOT NULL "
                            "GROUP BY S.ItemCode COLLATE NOCASE;");
}

Derived itemDocuments()
{
    Derived d;
    d.table = QStringLiteral("ItemDocuments");
    d.createSql = QStringLiteral(
        "CREATE TABLE ItemDocuments (TranNo INTEGER, ItemCode TEXT COLLATE NOCASE, "
        "CompanyID INTEGER, FYID INTEGER, TranType INTEGER, TranDate TEXT, DocNo INTEGER, "
        "PartyCode2 INTEGER, Lines INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (TranNo, ItemCode)) "
        "WITHOUT ROWID");
    const QString counted =
        QStringLiteral(" SELECT T.TranNo, S.ItemCode, T.CompanyID, T.FYID, T.TranType, "
                       "T.TranDate, T.DocNo, T.PartyCode2, COUNT(*) FROM Transactions AS T "
                       "INNER JOIN StockFlow AS S ON S.TranNo = T.TranNo "
                       "WHERE T.Posted = 1 AND T.Cancel = 0 AND S.ItemCode IS NOT NULL ");
    d.fillSql = QStringLiteral("INSERT INTO ItemDocuments ") + ItemDocumentColumns + counted
                + QStringLiteral("GROUP BY T.TranNo, S.ItemCode COLLATE NOCASE");
    const QString name = QStringLiteral("CREATE TRIGGER TR_ItemDocuments_");
    const QString added = QStringLiteral("NEW");
    const QString removed = QStringLiteral("OLD");
    d.lineTables = {QStringLiteral("StockFlow")};
    d.triggerSql = {
        name + QStringLiteral("LineAdded AFTER INSERT ON StockFlow WHEN ") + notMarked(added)
            + QStringLiteral(" BEGIN ") + itemDocumentLineAdded() + QStringLiteral(" END"),
        name + QStringLiteral("LineRemoved AFTER DELETE ON StockFlow WHEN ") + notMarked(removed)
            + QStringLiteral(" BEGIN ") + itemDocumentLineRemoved() + QStringLiteral(" END"),
        name
            + QStringLiteral("LineChanged AFTER UPDATE OF TranNo, ItemCode ON StockFlow "
                             "WHEN (OLD.TranNo IS NOT NEW.TranNo OR OLD.ItemCode IS NOT "
                             "NEW.ItemCode) AND ")
            + notMarked(added) + QStringLiteral(" BEGIN ") + itemDocumentLineRemoved() + u' '
            + itemDocumentLineAdded() + QStringLiteral(" END"),
        // The header's copies are written again from its lines whenever one of them changes.
        name
            + QStringLiteral(
                "DocumentChanged AFTER UPDATE OF Posted, Cancel, FYID, CompanyID, TranType, "
                "TranDate, DocNo, PartyCode2 ON Transactions WHEN (OLD.Posted IS NOT NEW.Posted "
                "OR OLD.Cancel IS NOT NEW.Cancel OR OLD.FYID IS NOT NEW.FYID "
                "OR OLD.CompanyID IS NOT NEW.CompanyID OR OLD.TranType IS NOT NEW.TranType "
                "OR OLD.TranDate IS NOT NEW.TranDate OR OLD.DocNo IS NOT NEW.DocNo "
                "OR OLD.PartyCode2 IS NOT NEW.PartyCode2) AND ")
            + notMarked(added)
            + QStringLiteral(" BEGIN DELETE FROM ItemDocuments WHERE TranNo = OLD.TranNo; ")
            + itemDocumentsOf(added) + QStringLiteral(" END"),
        name + QStringLiteral("DocumentRemoved BEFORE DELETE ON Transactions WHEN ")
            + notMarked(removed)
            + QStringLiteral(" BEGIN DELETE FROM ItemDocuments WHERE TranNo = OLD.TranNo; END"),
    };
    d.takenSql = {QStringLiteral("DELETE FROM ItemDocuments WHERE TranNo = ?")};
    d.addedSql = {itemDocumentsOf(Bound)};
    // The newest documents of an item by kind, and by party and kind.
    d.indexSql = {
        QStringLiteral("CREATE INDEX KX_ItemDocuments_Newest ON ItemDocuments "
                       "(CompanyID, FYID, ItemCode, TranType, TranDate, DocNo)"),
        QStringLiteral("CREATE INDEX KX_ItemDocuments_PartyNewest ON ItemDocuments "
                       "(CompanyID, FYID, ItemCode, PartyCode2, TranType, TranDate, DocNo)"),
    };
    return d;
}

// ---- ItemTradeTotals ----

// The trading kinds whose lines the item summaries and the item profit sum: sale invoices,
// sale returns, purchase bills and purchase returns.
QString tradeKinds()
{
    return codeList({DocKind::SalesTaxInvoice, DocKind::SaleInvoice, DocKind::SaleReturn,
                     DocKind::PurchaseTaxBill, DocKind::PurchaseBill, DocKind::PurchaseReturn});
}

const char *const TradeFigures[] = {"Packs",        "PackPcs", "GrossAmt", "DiscAmt",  "Tax1Amt",
                                    "TotalInclTax", "StockIn", "StockOut", "ItemValue"};

QString tradeColumns()
{
    QStringList columns{QStringLiteral("CompanyID"), QStringLiteral("FYID"),
                        QStringLiteral("ItemCode"), QStringLiteral("TranType")};
    for (const char *figure : TradeFigures)
        columns << QString::fromLatin1(figure);
    columns << QStringLiteral("Lines");
    return u'(' + columns.join(QStringLiteral(", ")) + u')';
}

QString tradeUpsert()
{
    QStringList sets;
    for (const char *figure : TradeFigures) {
        const QString name = QString::fromLatin1(figure);
        sets << name + QStringLiteral(" = ") + name + QStringLiteral(" + excluded.") + name;
    }
    sets << QStringLiteral("Lines = Lines + excluded.Lines");
    return QStringLiteral(" ON CONFLICT (CompanyID, FYID, ItemCode, TranType) DO UPDATE SET ")
           + sets.join(QStringLiteral(", ")) + u';';
}

// The figures of one line (aggregate empty) or of a document's lines (aggregate "TOTAL"), each
// with sign, and the number of lines.
QString tradeFigures(const QString &line, const QString &sign, const QString &aggregate)
{
    QStringList values;
    for (const char *figure : TradeFigures) {
        const QString column = line + u'.' + QString::fromLatin1(figure);
        const QString value =
            aggregate.isEmpty()
                ? QString(QStringLiteral("IFNULL(") + column + QStringLiteral(", 0)"))
                : QString(aggregate + u'(' + column + u')');
        values << sign + value;
    }
    values << sign + (aggregate.isEmpty() ? QStringLiteral("1") : QStringLiteral("COUNT(*)"));
    return values.join(QStringLiteral(", "));
}

QString tradeLine(const QString &line, const QString &sign)
{
    return QStringLiteral("INSERT INTO ItemTradeTotals ") + tradeColumns()
           + QStringLiteral(" SELECT T.CompanyID, T.FYID, ") + line
           + QStringLiteral(".ItemCode, T.TranType, ") + tradeFigures(line, sign, {})
           + QStringLiteral(" FROM Transactions AS T WHERE T.TranNo = ") + line
           + QStringLiteral(".TranNo AND T.Posted = 1 AND T.Cancel = 0 AND T.TranType IN (")
           + tradeKinds() + QStringLiteral(") AND ") + line
           + QStringLiteral(".ItemCode IS NOT NULL") + tradeUpsert();
}

QString tradeDocument(const QString &document, const QString &sign)
{
    return QStringLiteral("INSERT INTO ItemTradeTotals ") + tradeColumns()
           + QStringLiteral(" SELECT ") + document + QStringLiteral(".CompanyID, ") + document
           + QStringLiteral(".FYID, S.ItemCode, ") + document + QStringLiteral(".TranType, ")
           + tradeFigures(QStringLiteral("S"), sign, QStringLiteral("TOTAL"))
           + linesOf(document, QStringLiteral("StockFlow")) + QStringLiteral(" AND ") + document
           + QStringLiteral(".Posted = 1 AND ") + document + QStringLiteral(".Cancel = 0 AND ")
           + document + QStringLiteral(".TranType IN (") + tradeKinds()
           + QStringLiteral(") AND S.ItemCode IS NOT NULL GROUP BY S.ItemCode") + tradeUpsert();
}

Derived itemTradeTotals()
{
    Derived d;
    d.table = QStringLiteral("ItemTradeTotals");
    QString figures;
    for (const char *figure : TradeFigures)
        figures += QString::fromLatin1(figure) + QStringLiteral(" REAL NOT NULL DEFAULT 0, ");
    d.createSql = QStringLiteral("CREATE TABLE ItemTradeTotals (") + yearKey()
                  + QStringLiteral(", ") + key("ItemCode", "TEXT COLLATE NOCASE", "''")
                  + QStringLiteral(", ") + key("TranType", "INTEGER", "0") + QStringLiteral(", ")
                  + figures
                  + QStringLiteral("Lines INTEGER NOT NULL DEFAULT 0, "
                                   "PRIMARY KEY (CompanyID, FYID, ItemCode, TranType)) "
                                   "WITHOUT ROWID");
    d.fillSql = QStringLiteral("INSERT INTO ItemTradeTotals ") + tradeColumns()
                + QStringLiteral(" SELECT T.CompanyID, T.FYID, S.ItemCode, T.TranType, ")
                + tradeFigures(QStringLiteral("S"), {}, QStringLiteral("TOTAL"))
                + QStringLiteral(" FROM Transactions AS T INNER JOIN StockFlow AS S ON S.TranNo = "
                                 "T.TranNo WHERE T.Posted = 1 AND T.Cancel = 0 AND T.TranType IN (")
                + tradeKinds()
                + QStringLiteral(") AND S.ItemCode IS NOT NULL "
                                 "GROUP BY T.CompanyID, T.FYID, S.ItemCode, T.TranType");
    QStringList lineColumns{QStringLiteral("TranNo"), QStringLiteral("ItemCode")};
    for (const char *figure : TradeFigures)
        lineColumns << QString::fromLatin1(figure);
    keepBy(d, {d.table, QStringLiteral("StockFlow"), lineColumns,
               QStringLiteral("Posted, Cancel, FYID, CompanyID, TranType"),
               QStringLiteral("OLD.Posted IS NOT NEW.Posted OR OLD.Cancel IS NOT NEW.Cancel "
                              "OR OLD.FYID IS NOT NEW.FYID OR OLD.CompanyID IS NOT NEW.CompanyID "
                              "OR OLD.TranType IS NOT NEW.TranType"),
               tradeLine, tradeDocument});
    return d;
}

// ---- PartySaleTotals ----

const QString PartySaleColumns =
    QStringLiteral("(CompanyID, FYID, PartyCode2, Text1, ItemCode, Quantity, SaleValue, Lines)");
const QString PartySaleUpsert = QStringLiteral(
    " ON CONFLICT (CompanyID, FYID, PartyCode2, Text1, ItemCode) DO UPDATE SET "
    "Quantity = Quantity + excluded.Quantity, SaleValue = SaleValue + excluded.SaleValue, "
    "Lines = Lines + excluded.Lines;");

QString saleKinds()
{
    return codeList({DocKind::SalesTaxInvoice, DocKind::SaleInvoice, DocKind::SaleReturn});
}

// A line's quantity sold and its value, a return's taken away (kind: the document's TranType).
QString soldQuantity(const QString &kind, const QString &line)
{
    return QStringLiteral("CASE WHEN ") + kind + QStringLiteral(" = ")
           + codeText(DocKind::SaleReturn) + QStringLiteral(" THEN -IFNULL(") + line
           + QStringLiteral(".StockIn, 0) ELSE IFNULL(") + line
           + QStringLiteral(".StockOut, 0) END");
}

QString soldValue(const QString &kind, const QString &line)
{
    return QStringLiteral("CASE WHEN ") + kind + QStringLiteral(" = ")
           + codeText(DocKind::SaleReturn) + QStringLiteral(" THEN -IFNULL(") + line
           + QStringLiteral(".ItemValue, 0) ELSE IFNULL(") + line
           + QStringLiteral(".ItemValue, 0) END");
}

QString partySaleLine(const QString &line, const QString &sign)
{
    const QString kind = QStringLiteral("T.TranType");
    return QStringLiteral("INSERT INTO PartySaleTotals ") + PartySaleColumns
           + QStringLiteral(" SELECT T.CompanyID, T.FYID, T.PartyCode2, T.Text1, ") + line
           + QStringLiteral(".ItemCode, ") + sign + u'(' + soldQuantity(kind, line)
           + QStringLiteral("), ") + sign + u'(' + soldValue(kind, line) + QStringLiteral("), ")
           + sign + QStringLiteral("1 FROM Transactions AS T WHERE T.TranNo = ") + line
           + QStringLiteral(".TranNo AND T.Posted = 1 AND T.Cancel = 0 AND T.TranType IN (")
           + saleKinds() + QStringLiteral(") AND ") + line + QStringLiteral(".ItemCode IS NOT NULL")
           + PartySaleUpsert;
}

QString partySaleDocument(const QString &document, const QString &sign)
{
    const QString kind = document + QStringLiteral(".TranType");
    const QString line = QStringLiteral("S");
    return QStringLiteral("INSERT INTO PartySaleTotals ") + PartySaleColumns
           + QStringLiteral(" SELECT ") + document + QStringLiteral(".CompanyID, ") + document
           + QStringLiteral(".FYID, ") + document + QStringLiteral(".PartyCode2, ") + document
           + QStringLiteral(".Text1, S.ItemCode, ") + sign + QStringLiteral("TOTAL(")
           + soldQuantity(kind, line) + QStringLiteral("), ") + sign + QStringLiteral("TOTAL(")
           + soldValue(kind, line) + QStringLiteral("), ") + sign + QStringLiteral("COUNT(*)")
           + linesOf(document, QStringLiteral("StockFlow")) + QStringLiteral(" AND ") + document
           + QStringLiteral(".Posted = 1 AND ") + document + QStringLiteral(".Cancel = 0 AND ")
           + document + QStringLiteral(".TranType IN (") + saleKinds()
           + QStringLiteral(") AND S.ItemCode IS NOT NULL GROUP BY S.ItemCode") + PartySaleUpsert;
}

Derived partySaleTotals()
{
    Derived d;
    d.table = QStringLiteral("PartySaleTotals");
    // A document without a party or party name is kept under the number -1, which no code or
    // name equals and which comes before them all as NULL did (the name's column has no type,
    // so that the number stays a number); readers take it back to NULL.
    d.createSql = QStringLiteral("CREATE TABLE PartySaleTotals (") + yearKey()
                  + QStringLiteral(", ") + key("PartyCode2", "INTEGER", "-1") + QStringLiteral(", ")
                  + key("Text1", "COLLATE NOCASE", "-1") + QStringLiteral(", ")
                  + key("ItemCode", "TEXT COLLATE NOCASE", "''")
                  + QStringLiteral(", Quantity REAL NOT NULL DEFAULT 0, "
                                   "SaleValue REAL NOT NULL DEFAULT 0, "
                                   "Lines INTEGER NOT NULL DEFAULT 0, "
                                   "PRIMARY KEY (CompanyID, FYID, PartyCode2, Text1, ItemCode)) "
                                   "WITHOUT ROWID");
    const QString kind = QStringLiteral("T.TranType");
    const QString line = QStringLiteral("S");
    d.fillSql = QStringLiteral("INSERT INTO PartySaleTotals ") + PartySaleColumns
                + QStringLiteral(" SELECT T.CompanyID, T.FYID, T.PartyCode2, T.Text1, S.ItemCode, "
                                 "TOTAL(")
                + soldQuantity(kind, line) + QStringLiteral("), TOTAL(") + soldValue(kind, line)
                + QStringLiteral("), COUNT(*) FROM Transactions AS T INNER JOIN StockFlow AS S "
                                 "ON S.TranNo = T.TranNo WHERE T.Posted = 1 AND T.Cancel = 0 AND "
                                 "T.TranType IN (")
                + saleKinds()
                + QStringLiteral(") AND S.ItemCode IS NOT NULL GROUP BY T.CompanyID, T.FYID, "
                                 "T.PartyCode2, T.Text1, S.ItemCode");
    keepBy(d,
           {d.table,
            QStringLiteral("StockFlow"),
            {"TranNo", "ItemCode", "StockIn", "StockOut", "ItemValue"},
            QStringLiteral("Posted, Cancel, FYID, CompanyID, TranType, PartyCode2, Text1"),
            QStringLiteral("OLD.Posted IS NOT NEW.Posted OR OLD.Cancel IS NOT NEW.Cancel "
                           "OR OLD.FYID IS NOT NEW.FYID OR OLD.CompanyID IS NOT NEW.CompanyID "
                           "OR OLD.TranType IS NOT NEW.TranType "
                           "OR OLD.PartyCode2 IS NOT NEW.PartyCode2 OR OLD.Text1 IS NOT NEW.Text1"),
            partySaleLine,
            partySaleDocument});
    return d;
}

// ---- CostingState ----

Derived costingState()
{
    Derived d;
    d.table = QStringLiteral("CostingState");
    d.createSql = QStringLiteral(
        "CREATE TABLE CostingState (Id INTEGER PRIMARY KEY, FYID INTEGER, CompanyID INTEGER, "
        "CostStart TEXT, CostEnd TEXT, Current INTEGER NOT NULL DEFAULT 0)");
    d.fillSql = QStringLiteral("INSERT INTO CostingState (Id, Current) VALUES (1, 0)");
    const QString stale =
        QStringLiteral(" BEGIN UPDATE CostingState SET Current = 0 WHERE Current <> 0; END");
    const QString name = QStringLiteral("CREATE TRIGGER TR_CostingState_");
    // Only a posted, uncancelled receipt in stock of the costed kinds moves an average cost: the
    // lines of sales, orders, recipes and drafts leave the last run current.
    const QString kinds = codeList(DocKind::CostedReceipts);
    const auto counts = [&kinds](const QString &header) -> QString {
        return header + QStringLiteral(".Posted = 1 AND ") + header
               + QStringLiteral(".Cancel = 0 AND ") + header + QStringLiteral(".InvLedger = 0 AND ")
               + header + QStringLiteral(".TranType IN (") + kinds + u')';
    };
    const auto lineCounts = [&counts](const QString &line) -> QString {
        return QStringLiteral("EXISTS (SELECT 1 FROM Transactions AS T WHERE T.TranNo = ") + line
               + QStringLiteral(".TranNo AND ") + counts(QStringLiteral("T")) + u')';
    };
    const QString hasLines =
        QStringLiteral(" AND EXISTS (SELECT 1 FROM StockFlow WHERE TranNo = OLD.TranNo)");
    const QString added = QStringLiteral("NEW");
    const QString removed = QStringLiteral("OLD");
    const QString unmarked = QStringLiteral(" AND ") + notMarked(added);
    d.lineTables = {QStringLiteral("StockFlow")};
    d.triggerSql = {
        name + QStringLiteral("LineAdded AFTER INSERT ON StockFlow WHEN ") + notMarked(added)
            + QStringLiteral(" AND ") + lineCounts(added) + stale,
        name + QStringLiteral("LineRemoved AFTER DELETE ON StockFlow WHEN ") + notMarked(removed)
            + QStringLiteral(" AND ") + lineCounts(removed) + stale,
        // The columns an average cost reads: the bin cards' running quantity (Balance) and the
        // other columns a walk or an edit may write leave the last run current.
        name
            + QStringLiteral("LineChanged AFTER UPDATE OF TranNo, ItemCode, StockIn, StockOut, "
                             "ItemValue ON StockFlow WHEN (")
            + lineCounts(removed) + QStringLiteral(" OR ") + lineCounts(added) + u')' + unmarked
            + stale,
        name
            + QStringLiteral("DocumentChanged AFTER UPDATE OF Posted, Cancel, InvLedger, FYID, "
                             "CompanyID, TranDate, TranType ON Transactions WHEN (")
            + counts(removed) + QStringLiteral(" OR ") + counts(added) + u')' + hasLines + unmarked
            + stale,
        name + QStringLiteral("DocumentRemoved BEFORE DELETE ON Transactions WHEN ")
            + counts(removed) + hasLines + QStringLiteral(" AND ") + notMarked(removed) + stale,
        name + QStringLiteral("ItemAdded AFTER INSERT ON StockLevel3") + stale,
        name + QStringLiteral("ItemRemoved AFTER DELETE ON StockLevel3") + stale,
        name
            + QStringLiteral("ItemChanged AFTER UPDATE OF ItemCode, ValuationType, "
                             "ValuationCost1, ValuationCost2 ON StockLevel3")
            + stale,
    };
    // A writer marks the costs stale when the document counts before or after it writes, and
    // has lines: whichever of them it changed.
    const QString documentStale =
        QStringLiteral("UPDATE CostingState SET Current = 0 WHERE Current <> 0 AND EXISTS "
                       "(SELECT 1 FROM Transactions AS D WHERE D.TranNo = ? AND ")
        + counts(Bound)
        + QStringLiteral(" AND EXISTS (SELECT 1 FROM StockFlow WHERE TranNo = "
                         "D.TranNo))");
    d.takenSql = {documentStale};
    d.addedSql = {documentStale};
    return d;
}

// ---- StaleRunningQuantities ----

// Marks an item of a line's document's year and company (alias: NEW or OLD row of StockFlow).
QString staleLine(const QString &line, const QString &)
{
    return QStringLiteral(
               "INSERT OR IGNORE INTO StaleRunningQuantities (CompanyID, FYID, ItemCode) "
               "SELECT T.CompanyID, T.FYID, ")
           + line + QStringLiteral(".ItemCode FROM Transactions AS T WHERE T.TranNo = ") + line
           + QStringLiteral(".TranNo AND ") + line + QStringLiteral(".ItemCode IS NOT NULL;");
}

// Marks every item of a document's lines (alias: NEW or OLD row of Transactions).
QString staleDocument(const QString &document, const QString &)
{
    return QStringLiteral(
               "INSERT OR IGNORE INTO StaleRunningQuantities (CompanyID, FYID, ItemCode) "
               "SELECT DISTINCT ")
           + document + QStringLiteral(".CompanyID, ") + document
           + QStringLiteral(".FYID, S.ItemCode") + linesOf(document, QStringLiteral("StockFlow"))
           + QStringLiteral(" AND S.ItemCode IS NOT NULL;");
}

Derived staleRunningQuantities()
{
    Derived d;
    d.table = QStringLiteral("StaleRunningQuantities");
    d.createSql = QStringLiteral("CREATE TABLE StaleRunningQuantities (CompanyID INTEGER, "
                                 "FYID INTEGER, ItemCode TEXT COLLATE NOCASE, "
                                 "PRIMARY KEY (CompanyID, FYID, ItemCode))");
    d.fillSql = QStringLiteral("INSERT OR IGNORE INTO StaleRunningQuantities (CompanyID, FYID, "
                               "ItemCode) SELECT DISTINCT T.CompanyID, T.FYID, S.ItemCode "
                               "FROM Transactions AS T INNER JOIN StockFlow AS S "
                               "ON S.TranNo = T.TranNo WHERE S.ItemCode IS NOT NULL");
    keepBy(d, {d.table,
               QStringLiteral("StockFlow"),
               {"TranNo", "ItemCode", "StockIn", "StockOut"},
               QStringLiteral("Posted, Cancel, InvLedger, FYID, CompanyID, TranDate"),
               QStringLiteral(
                   "OLD.Posted IS NOT NEW.Posted OR OLD.Cancel IS NOT NEW.Cancel "
                   "OR OLD.InvLedger IS NOT NEW.InvLedger OR OLD.FYID IS NOT NEW.FYID "
                   "OR OLD.CompanyID IS NOT NEW.CompanyID OR OLD.TranDate IS NOT NEW.TranDate"),
               staleLine,
               staleDocument});
    return d;
}

// ---- StockLineDates and AccountLineDates ----

// The header columns (of alias) a line's row copies after its date, each with a leading ", ".
QString copiedColumns(const QStringList &columns, const QString &alias)
{
    QString text;
    for (const QString &column : columns)
        text += QStringLiteral(", ") + (alias.isEmpty() ? column : alias + u'.' + column);
    return text;
}

// A line's row (alias NEW) of table with its document's year, company and date (and the
// document's columns ordered).
QString lineDateAdded(const QString &table, const QString &key, const QString &code,
                      const QStringList &ordered)
{
    return QStringLiteral("INSERT OR REPLACE INTO %1 (%2, CompanyID, FYID, %3, LineDate%4) "
                          "SELECT NEW.%2, T.CompanyID, T.FYID, NEW.%3, T.TranDate%5 FROM "
                          "Transactions AS T WHERE T.TranNo = NEW.TranNo AND NEW.%3 IS NOT NULL;")
        .arg(table, key, code, copiedColumns(ordered, {}),
             copiedColumns(ordered, QStringLiteral("T")));
}

// A row per line of lines (keyed by key) that names a code (an item or an account), with its
// document's company, year and date, indexed so that one code's lines come in date order; with
// ordered (integer columns of the document's header, copied under their names), in date order,
// then the order of those columns, then the key.
Derived lineDates(const QString &table, const QString &lines, const QString &key,
                  const QString &code, const QString &codeType, const QStringList &ordered = {})
{
    Derived d;
    d.table = table;
    QString orderedTypes;
    for (const QString &column : ordered)
        orderedTypes += QStringLiteral(", ") + column + QStringLiteral(" INTEGER");
    d.createSql = QStringLiteral("CREATE TABLE %1 (%2 INTEGER PRIMARY KEY, CompanyID INTEGER, "
                                 "FYID INTEGER, %3 %4, LineDate TEXT%5)")
                      .arg(table, key, code, codeType, orderedTypes);
    d.fillSql = QStringLiteral("INSERT INTO %1 (%2, CompanyID, FYID, %3, LineDate%5) "
                               "SELECT S.%2, T.CompanyID, T.FYID, S.%3, T.TranDate%6 FROM %4 AS S "
                               "INNER JOIN Transactions AS T ON T.TranNo = S.TranNo "
                               "WHERE S.%3 IS NOT NULL ORDER BY S.%2")
                    .arg(table, key, code, lines, copiedColumns(ordered, {}),
                         copiedColumns(ordered, QStringLiteral("T")));
    const QString name = QStringLiteral("CREATE TRIGGER TR_") + table + u'_';
    const QString removed = QStringLiteral("DELETE FROM %1 WHERE %2 = OLD.%2;").arg(table, key);
    const QString added = lineDateAdded(table, key, code, ordered);
    // A line only looks its document up when it is written or moved: the running balances a
    // walk stores and the amounts leave the row as it is. A line deleted with its document (the
    // cascade) goes by its own delete. A line's row goes with the line whether a writer keeps
    // the document or not, so that the writer's pass needs to take nothing away: it writes
    // the rows that differ from the lines as they stand (posting a long document then leaves the
    // rows of its lines, and their index, alone).
    const QString newUnmarked = notMarked(QStringLiteral("NEW"));
    // The header's columns a row copies, as a trigger on the header watches and sets them (the
    // header's own key never changes).
    QString watched;
    QString moved;
    QString set;
    for (const QString &column : ordered) {
        if (column == u"TranNo")
            continue;
        watched += QStringLiteral(", ") + column;
        moved += QStringLiteral(" OR OLD.%1 IS NOT NEW.%1").arg(column);
        set += QStringLiteral(", %1 = NEW.%1").arg(column);
    }
    d.lineTables = {lines};
    d.triggerSql = {
        name + QStringLiteral("LineAdded AFTER INSERT ON %1 WHEN ").arg(lines) + newUnmarked
            + QStringLiteral(" BEGIN ") + added + QStringLiteral(" END"),
        name + QStringLiteral("LineRemoved AFTER DELETE ON %1 BEGIN ").arg(lines) + removed
            + QStringLiteral(" END"),
        name
            + QStringLiteral("LineChanged AFTER UPDATE OF TranNo, %2 ON %1 "
                             "WHEN (OLD.TranNo IS NOT NEW.TranNo OR OLD.%2 IS NOT NEW.%2) AND ")
                  .arg(lines, code)
            + newUnmarked + QStringLiteral(" BEGIN ") + removed + u' ' + added
            + QStringLiteral(" END"),
        name
            + QStringLiteral("DocumentChanged AFTER UPDATE OF CompanyID, FYID, TranDate%1 ON "
                             "Transactions WHEN (OLD.CompanyID IS NOT NEW.CompanyID OR OLD.FYID "
                             "IS NOT NEW.FYID OR OLD.TranDate IS NOT NEW.TranDate%2) AND ")
                  .arg(watched, moved)
            + newUnmarked
            + QStringLiteral(" BEGIN UPDATE %1 SET CompanyID = NEW.CompanyID, FYID = NEW.FYID, "
                             "LineDate = NEW.TranDate%4 WHERE %2 IN (SELECT %2 FROM %3 WHERE "
                             "TranNo = NEW.TranNo); END")
                  .arg(table, key, lines, set),
    };
    QString excluded;
    QString keptColumns = QStringLiteral("CompanyID, FYID, %1, LineDate").arg(code);
    QString excludedColumns =
        QStringLiteral("excluded.CompanyID, excluded.FYID, excluded.%1, excluded.LineDate")
            .arg(code);
    for (const QString &column : ordered) {
        excluded += QStringLiteral(", %1 = excluded.%1").arg(column);
        keptColumns += QStringLiteral(", ") + column;
        excludedColumns += QStringLiteral(", excluded.") + column;
    }
    d.addedSql = {QStringLiteral("INSERT INTO %1 (%2, CompanyID, FYID, %3, LineDate%4) "
                                 "SELECT S.%2, D.CompanyID, D.FYID, S.%3, D.TranDate%5")
                          .arg(table, key, code, copiedColumns(ordered, {}),
                               copiedColumns(ordered, QStringLiteral("D")))
                      + linesOf(Bound, lines)
                      + QStringLiteral(" AND S.%2 IS NOT NULL ON CONFLICT (%1) DO UPDATE SET "
                                       "CompanyID = excluded.CompanyID, FYID = excluded.FYID, "
                                       "%2 = excluded.%2, LineDate = excluded.LineDate%3 "
                                       "WHERE (%4) IS NOT (%5);")
                            .arg(key, code, excluded, keptColumns, excludedColumns),
                  QStringLiteral("DELETE FROM %1 WHERE %2 IN (SELECT %2 FROM %3 WHERE TranNo = ? "
                                 "AND %4 IS NULL);")
                      .arg(table, key, lines, code)};
    // A code's lines in date order (then the ordered columns, then the key, the row key the
    // index ends with).
    d.indexSql = {QStringLiteral("CREATE INDEX KX_%1_Dated ON %1 (CompanyID, FYID, %2, LineDate%3)")
                      .arg(table, code, copiedColumns(ordered, {}))};
    return d;
}

// ---- AccountTypeDayTotals ----

const QString TypeDayColumns =
    QStringLiteral("(CompanyID, FYID, Level1ID, Day, Debit, Credit, Lines)");
const QString TypeDayUpsert =
    QStringLiteral(" ON CONFLICT (CompanyID, FYID, Level1ID, Day) DO UPDATE SET "
                   "Debit = Debit + excluded.Debit, Credit = Credit + excluded.Credit, "
                   "Lines = Lines + excluded.Lines;");

// The main types the welcome window's figures show; the lines of other accounts are not kept.
QString figureTypes()
{
    return codeList(
        {AccountType::Cash, AccountType::Bank, AccountType::Customers, AccountType::Suppliers});
}

// The condition that the chart row (alias) is of a kept main type.
QString ofFigureType(const QString &account)
{
    return account + QStringLiteral(".Level1ID IN (") + figureTypes() + u')';
}

// Adds or takes away one account line (alias NEW or OLD) of its counted document, under its
// account's main type.
QString typeDayLine(const QString &line, const QString &sign)
{
    return QStringLiteral("INSERT INTO AccountTypeDayTotals ") + TypeDayColumns
           + QStringLiteral(" SELECT T.CompanyID, T.FYID, A.Level1ID, T.TranDate, ") + sign
           + QStringLiteral("IFNULL(") + line + QStringLiteral(".Debit, 0), ") + sign
           + QStringLiteral("IFNULL(") + line + QStringLiteral(".Credit, 0), ") + sign
           + QStringLiteral("1 FROM Transactions AS T INNER JOIN AccLevel3 AS A ON A.AccCode = ")
           + line + QStringLiteral(".AccCode WHERE T.TranNo = ") + line
           + QStringLiteral(".TranNo AND T.Posted = 1 AND T.Cancel = 0 AND ")
           + ofFigureType(QStringLiteral("A")) + TypeDayUpsert;
}

// Adds or takes away the account lines of a counted document (alias NEW or OLD, or the bound
// one), by main type.
QString typeDayDocument(const QString &document, const QString &sign)
{
    const QString lines =
        document == Bound
            ? QStringLiteral(" FROM Transactions AS D INNER JOIN SubTransactions AS S ON S.TranNo "
                             "= D.TranNo INNER JOIN AccLevel3 AS A ON A.AccCode = S.AccCode "
                             "WHERE D.TranNo = ?")
            : QStringLiteral(" FROM SubTransactions AS S INNER JOIN AccLevel3 AS A ON A.AccCode "
                             "= S.AccCode WHERE S.TranNo = ")
                  + document + QStringLiteral(".TranNo");
    return QStringLiteral("INSERT INTO AccountTypeDayTotals ") + TypeDayColumns
           + QStringLiteral(" SELECT ") + document + QStringLiteral(".CompanyID, ") + document
           + QStringLiteral(".FYID, A.Level1ID, ") + document + QStringLiteral(".TranDate, ") + sign
           + QStringLiteral("TOTAL(S.Debit), ") + sign + QStringLiteral("TOTAL(S.Credit), ") + sign
           + QStringLiteral("COUNT(*)") + lines + QStringLiteral(" AND ") + document
           + QStringLiteral(".Posted = 1 AND ") + document + QStringLiteral(".Cancel = 0 AND ")
           + ofFigureType(QStringLiteral("A")) + QStringLiteral(" GROUP BY A.Level1ID")
           + TypeDayUpsert;
}

// Adds or takes away every counted line of an account (alias NEW or OLD row of AccLevel3) under
// its main type, by the documents' company, year and day.
QString typeDayAccount(const QString &account, const QString &sign)
{
    return QStringLiteral("INSERT INTO AccountTypeDayTotals ") + TypeDayColumns
           + QStringLiteral(" SELECT T.CompanyID, T.FYID, ") + account
           + QStringLiteral(".Level1ID, T.TranDate, ") + sign + QStringLiteral("TOTAL(S.Debit), ")
           + sign + QStringLiteral("TOTAL(S.Credit), ") + sign
           + QStringLiteral("COUNT(*) FROM SubTransactions AS S INNER JOIN Transactions AS T "
                            "ON T.TranNo = S.TranNo WHERE S.AccCode = ")
           + account + QStringLiteral(".AccCode AND T.Posted = 1 AND T.Cancel = 0 AND ")
           + ofFigureType(account) + QStringLiteral(" GROUP BY T.CompanyID, T.FYID, T.TranDate")
           + TypeDayUpsert;
}

Derived accountTypeDayTotals()
{
    Derived d;
    d.table = QStringLiteral("AccountTypeDayTotals");
    d.createSql = QStringLiteral(
        "CREATE TABLE AccountTypeDayTotals (CompanyID INTEGER, FYID INTEGER, Level1ID INTEGER, "
        "Day TEXT, Debit REAL NOT NULL DEFAULT 0, Credit REAL NOT NULL DEFAULT 0, "
        "Lines INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (CompanyID, FYID, Level1ID, Day))");
    d.fillSql = QStringLiteral("INSERT INTO AccountTypeDayTotals ") + TypeDayColumns
                + QStringLiteral(" SELECT T.CompanyID, T.FYID, A.Level1ID, T.TranDate, "
                                 "TOTAL(S.Debit), TOTAL(S.Credit), COUNT(*) FROM Transactions AS T "
                                 "INNER JOIN SubTransactions AS S ON S.TranNo = T.TranNo "
                                 "INNER JOIN AccLevel3 AS A ON A.AccCode = S.AccCode "
                                 "WHERE T.Posted = 1 AND T.Cancel = 0 AND ")
                + ofFigureType(QStringLiteral("A"))
                + QStringLiteral(" GROUP BY T.CompanyID, T.FYID, A.Level1ID, T.TranDate");
    keepBy(d, {d.table,
               QStringLiteral("SubTransactions"),
               {"TranNo", "AccCode", "Debit", "Credit"},
               QStringLiteral("Posted, Cancel, FYID, CompanyID, TranDate"),
               QStringLiteral("OLD.Posted IS NOT NEW.Posted OR OLD.Cancel IS NOT NEW.Cancel "
                              "OR OLD.FYID IS NOT NEW.FYID OR OLD.CompanyID IS NOT NEW.CompanyID "
                              "OR OLD.TranDate IS NOT NEW.TranDate"),
               typeDayLine,
               typeDayDocument});
    // An account's main type is read when its lines are counted: a chart row added, removed,
    // renumbered or moved to another main type moves its lines' totals with it. The chart is not
    // a document's row, so a writer's mark does not concern it.
    const QString name = QStringLiteral("CREATE TRIGGER TR_AccountTypeDayTotals_");
    const QString added = QStringLiteral("NEW");
    const QString removed = QStringLiteral("OLD");
    d.triggerSql << name + QStringLiteral("AccountAdded AFTER INSERT ON AccLevel3 WHEN ")
                        + ofFigureType(added) + QStringLiteral(" BEGIN ")
                        + typeDayAccount(added, {}) + QStringLiteral(" END")
                 << name + QStringLiteral("AccountRemoved AFTER DELETE ON AccLevel3 WHEN ")
                        + ofFigureType(removed) + QStringLiteral(" BEGIN ")
                        + typeDayAccount(removed, QStringLiteral("-")) + QStringLiteral(" END")
                 << name
                        + QStringLiteral(
                            "AccountChanged AFTER UPDATE OF AccCode, Level1ID ON AccLevel3 "
                            "WHEN (OLD.AccCode IS NOT NEW.AccCode OR OLD.Level1ID IS NOT "
                            "NEW.Level1ID) AND (")
                        + ofFigureType(removed) + QStringLiteral(" OR ") + ofFigureType(added)
                        + QStringLiteral(") BEGIN ") + typeDayAccount(removed, QStringLiteral("-"))
                        + u' ' + typeDayAccount(added, {}) + QStringLiteral(" END");
    return d;
}

} // namespace

QString writerMarkCreateSql()
{
    return QStringLiteral("CREATE TABLE ") + WriterMark
           + QStringLiteral(" (TranNo INTEGER PRIMARY KEY)");
}

const QStringList &keptLineTables()
{
    static const QStringList tables = [] {
        QStringList all;
        for (const Derived &derived : derivedTables())
            for (const QString &lines : derived.lineTables)
                if (!all.contains(lines))
                    all << lines;
        return all;
    }();
    return tables;
}

const QList<Derived> &derivedTables()
{
    static const QList<Derived> all{
        accountMonthTotals(), accountTypeDayTotals(), itemStockTotals(), batchStockTotals(),
        batchesHad(), costingState(), staleRunningQuantities(), itemDocuments(), itemTradeTotals(),
        partySaleTotals(),
        lineDates(QStringLiteral("StockLineDates"), QStringLiteral("StockFlow"),
                  QStringLiteral("FlowId"), QStringLiteral("ItemCode"),
                  QStringLiteral("TEXT COLLATE NOCASE")),
        // An account's ledger lists a day's lines by document number, then document, then line.
        lineDates(QStringLiteral("AccountLineDates"), QStringLiteral("SubTransactions"),
                  QStringLiteral("Serial"), QStringLiteral("AccCode"), QStringLiteral("INTEGER"),
                  {QStringLiteral("DocNo"), QStringLiteral("TranNo")}),
        openItemBalances(false), openItemBalances(true)};
    return all;
}

} // namespace meridex::RunningTotals
