#include "platform/db/runningtotals.h"

namespace meridex::RunningTotals {

namespace {

// ---- AccountMonthTotals ----

const QString AccountColumns =
    QStringLiteral("(CompanyID, FYID, AccCode, Month, Debit, Credit)");
const QString AccountUpsert = QStringLiteral(
    " ON CONFLICT (CompanyID, FYID, AccCode, Month) DO UPDATE SET "
    "Debit = Debit + excluded.Debit, Credit = Credit + excluded.Credit;");

// Adds (sign "") or takes away (sign "-") one account line (alias: NEW or OLD) of its counted
// document.
QString accountLine(const QString &line, const QString &sign)
{
    return QStringLiteral("INSERT INTO AccountMonthTotals ") + AccountColumns
        + QStringLiteral(" SELECT T.CompanyID, T.FYID, ") + line
        + QStringLiteral(".AccCode, substr(T.TranDate, 1, 7), ") + sign + QStringLiteral("IFNULL(")
        + line + QStringLiteral(".Debit, 0), ") + sign + QStringLiteral("IFNULL(") + line
        + QStringLiteral(".Credit, 0) FROM Transactions AS T WHERE T.TranNo = ") + line
        + QStringLiteral(".TranNo AND T.Posted = 1 AND T.Cancel = 0") + AccountUpsert;
}

// Adds or takes away every account line of a document (alias: NEW or OLD row of Transactions)
// while it counts.
QString accountDocument(const QString &document, const QString &sign)
{
    return QStringLiteral("INSERT INTO AccountMonthTotals ") + AccountColumns + QStringLiteral(" SELECT ")
        + document + QStringLiteral(".CompanyID, ") + document + QStringLiteral(".FYID, S.AccCode, substr(")
        + document + QStringLiteral(".TranDate, 1, 7), ") + sign + QStringLiteral("TOTAL(S.Debit), ") + sign
        + QStringLiteral("TOTAL(S.Credit) FROM SubTransactions AS S WHERE S.TranNo = ") + document
        + QStringLiteral(".TranNo AND ") + document + QStringLiteral(".Posted = 1 AND ") + document
        + QStringLiteral(".Cancel = 0 GROUP BY S.AccCode") + AccountUpsert;
}

Derived accountMonthTotals()
{
    Derived d;
    d.table = QStringLiteral("AccountMonthTotals");
    d.createSql = QStringLiteral(
        "CREATE TABLE AccountMonthTotals (CompanyID INTEGER, FYID INTEGER, AccCode INTEGER, "
        "Month TEXT, Debit REAL NOT NULL DEFAULT 0, Credit REAL NOT NULL DEFAULT 0, "
        "PRIMARY KEY (CompanyID, FYID, AccCode, Month))");
    d.fillSql = QStringLiteral(
        "INSERT INTO AccountMonthTotals (CompanyID, FYID, AccCode, Month, Debit, Credit) "
        "SELECT T.CompanyID, T.FYID, S.AccCode, substr(T.TranDate, 1, 7), TOTAL(S.Debit), "
        "TOTAL(S.Credit) FROM Transactions AS T INNER JOIN SubTransactions AS S "
        "ON S.TranNo = T.TranNo WHERE T.Posted = 1 AND T.Cancel = 0 "
        "GROUP BY T.CompanyID, T.FYID, S.AccCode, substr(T.TranDate, 1, 7)");
    const QString lineChanged = QStringLiteral(
        "OLD.TranNo IS NOT NEW.TranNo OR OLD.AccCode IS NOT NEW.AccCode "
        "OR OLD.Debit IS NOT NEW.Debit OR OLD.Credit IS NOT NEW.Credit");
    const QString documentChanged = QStringLiteral(
        "OLD.Posted IS NOT NEW.Posted OR OLD.Cancel IS NOT NEW.Cancel OR OLD.FYID IS NOT NEW.FYID "
        "OR OLD.CompanyID IS NOT NEW.CompanyID OR substr(OLD.TranDate, 1, 7) IS NOT "
        "substr(NEW.TranDate, 1, 7)");
    d.triggerSql = {
        QStringLiteral("CREATE TRIGGER TR_AccountMonthTotals_LineAdded AFTER INSERT "
                       "ON SubTransactions BEGIN ")
            + accountLine(QStringLiteral("NEW"), QString()) + QStringLiteral(" END"),
        // A line deleted with its document (the cascade) finds no document any more: the
        // document's own delete took its lines away before.
        QStringLiteral("CREATE TRIGGER TR_AccountMonthTotals_LineRemoved AFTER DELETE "
                       "ON SubTransactions BEGIN ")
            + accountLine(QStringLiteral("OLD"), QStringLiteral("-")) + QStringLiteral(" END"),
        QStringLiteral("CREATE TRIGGER TR_AccountMonthTotals_LineChanged AFTER UPDATE "
                       "OF TranNo, AccCode, Debit, Credit ON SubTransactions WHEN ")
            + lineChanged + QStringLiteral(" BEGIN ") + accountLine(QStringLiteral("OLD"), QStringLiteral("-"))
            + u' ' + accountLine(QStringLiteral("NEW"), QString()) + QStringLiteral(" END"),
        QStringLiteral("CREATE TRIGGER TR_AccountMonthTotals_DocumentChanged AFTER UPDATE "
                       "OF Posted, Cancel, FYID, CompanyID, TranDate ON Transactions WHEN ")
            + documentChanged + QStringLiteral(" BEGIN ")
            + accountDocument(QStringLiteral("OLD"), QStringLiteral("-")) + u' '
            + accountDocument(QStringLiteral("NEW"), QString()) + QStringLiteral(" END"),
        QStringLiteral("CREATE TRIGGER TR_AccountMonthTotals_DocumentRemoved BEFORE DELETE "
                       "ON Transactions BEGIN ")
            + accountDocument(QStringLiteral("OLD"), QStringLiteral("-")) + QStringLiteral(" END"),
    };
    return d;
}

// ---- ItemStockTotals ----

const QString StockUpsert = QStringLiteral(
    " ON CONFLICT (CompanyID, FYID, ItemCode) DO UPDATE SET Quantity = Quantity + excluded.Quantity, "
    "Lines = Lines + excluded.Lines;");

QString stockLine(const QString &line, const QString &sign)
{
    return QStringLiteral("INSERT INTO ItemStockTotals (CompanyID, FYID, ItemCode, Quantity, Lines) "
                          "SELECT T.CompanyID, T.FYID, ")
        + line + QStringLiteral(".ItemCode, ") + sign + QStringLiteral("(IFNULL(") + line
        + QStringLiteral(".StockIn, 0) - IFNULL(") + line + QStringLiteral(".StockOut, 0)), ") + sign
        + QStringLiteral("1 FROM Transactions AS T WHERE T.TranNo = ") + line
        + QStringLiteral(".TranNo AND T.Posted = 1 AND T.Cancel = 0 AND T.InvLedger = 0") + StockUpsert;
}

QString stockDocument(const QString &document, const QString &sign)
{
    return QStringLiteral("INSERT INTO ItemStockTotals (CompanyID, FYID, ItemCode, Quantity, Lines) SELECT ")
        + document + QStringLiteral(".CompanyID, ") + document + QStringLiteral(".FYID, S.ItemCode, ")
        + sign + QStringLiteral("(TOTAL(S.StockIn) - TOTAL(S.StockOut)), ") + sign
        + QStringLiteral("COUNT(*) FROM StockFlow AS S WHERE S.TranNo = ")
        + document + QStringLiteral(".TranNo AND ") + document + QStringLiteral(".Posted = 1 AND ")
        + document + QStringLiteral(".Cancel = 0 AND ") + document
        + QStringLiteral(".InvLedger = 0 GROUP BY S.ItemCode") + StockUpsert;
}

Derived itemStockTotals()
{
    Derived d;
    d.table = QStringLiteral("ItemStockTotals");
    d.createSql = QStringLiteral(
        "CREATE TABLE ItemStockTotals (CompanyID INTEGER, FYID INTEGER, "
        "ItemCode TEXT COLLATE NOCASE, Quantity REAL NOT NULL DEFAULT 0, "
        "Lines INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (CompanyID, FYID, ItemCode))");
    d.fillSql = QStringLiteral(
        "INSERT INTO ItemStockTotals (CompanyID, FYID, ItemCode, Quantity, Lines) "
        "SELECT T.CompanyID, T.FYID, S.ItemCode, TOTAL(S.StockIn) - TOTAL(S.StockOut), COUNT(*) "
        "FROM Transactions AS T INNER JOIN StockFlow AS S ON S.TranNo = T.TranNo "
        "WHERE T.Posted = 1 AND T.Cancel = 0 AND T.InvLedger = 0 "
        "GROUP BY T.CompanyID, T.FYID, S.ItemCode");
    const QString lineChanged = QStringLiteral(
        "OLD.TranNo IS NOT NEW.TranNo OR OLD.ItemCode IS NOT NEW.ItemCode "
        "OR OLD.StockIn IS NOT NEW.StockIn OR OLD.StockOut IS NOT NEW.StockOut");
    const QString documentChanged = QStringLiteral(
        "OLD.Posted IS NOT NEW.Posted OR OLD.Cancel IS NOT NEW.Cancel OR OLD.InvLedger IS NOT "
        "NEW.InvLedger OR OLD.FYID IS NOT NEW.FYID OR OLD.CompanyID IS NOT NEW.CompanyID");
    d.triggerSql = {
        QStringLiteral("CREATE TRIGGER TR_ItemStockTotals_LineAdded AFTER INSERT "
                       "ON StockFlow BEGIN ")
            + stockLine(QStringLiteral("NEW"), QString()) + QStringLiteral(" END"),
        QStringLiteral("CREATE TRIGGER TR_ItemStockTotals_LineRemoved AFTER DELETE "
                       "ON StockFlow BEGIN ")
            + stockLine(QStringLiteral("OLD"), QStringLiteral("-")) + QStringLiteral(" END"),
        QStringLiteral("CREATE TRIGGER TR_ItemStockTotals_LineChanged AFTER UPDATE "
                       "OF TranNo, ItemCode, StockIn, StockOut ON StockFlow WHEN ")
            + lineChanged + QStringLiteral(" BEGIN ") + stockLine(QStringLiteral("OLD"), QStringLiteral("-"))
            + u' ' + stockLine(QStringLiteral("NEW"), QString()) + QStringLiteral(" END"),
        QStringLiteral("CREATE TRIGGER TR_ItemStockTotals_DocumentChanged AFTER UPDATE "
                       "OF Posted, Cancel, InvLedger, FYID, CompanyID ON Transactions WHEN ")
            + documentChanged + QStringLiteral(" BEGIN ")
            + stockDocument(QStringLiteral("OLD"), QStringLiteral("-")) + u' '
            + stockDocument(QStringLiteral("NEW"), QString()) + QStringLiteral(" END"),
        QStringLiteral("CREATE TRIGGER TR_ItemStockTotals_DocumentRemoved BEFORE DELETE "
                       "ON Transactions BEGIN ")
            + stockDocument(QStringLiteral("OLD"), QStringLiteral("-")) + QStringLiteral(" END"),
    };
    return d;
}

} // namespace

const QList<Derived> &derivedTables()
{
    static const QList<Derived> all{accountMonthTotals(), itemStockTotals()};
    return all;
}

} // namespace meridex::RunningTotals
