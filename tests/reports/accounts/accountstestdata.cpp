/*
 * Fills a data file with bookkeeping documents whose account and stock sums the report tests know
 * in advance. addYear has to run first, because addOpening looks up the opening document that
 * belongs to the year and the account lines copy the names of the accounts inserted there. The two
 * ready-made sets then go through addOpening and add, which settle the document head first and
 * hang the lines on its TranNo.
 */
#include "accountstestdata.h"

#include "base/documentkinds.h"
#include "platform/db/connection.h"
#include "platform/db/insertrow.h"
#include "base/sqltext.h"
#include "platform/db/yeardocuments.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace meridex::AccountsTestData {

namespace {

// A failed statement marks the running test as failed, with the database error and the SQL in its
// message, but returns normally, so the caller's later statements still run.
void exec(Connection &connection, const QString &sql, const QVariantList &params)
{
    QString error;
    EXPECT_TRUE(connection.exec(sql, params, &error)) << error.toStdString() << "\n"
                                                      << sql.toStdString();
}

// The account code is bound twice, once as the value and once for the name lookup; a code without
// an AccLevel3 row gets a NULL name. An empty side is stored as NULL and a given 0 as 0, so
// cr(Customer, 0) still writes a credit of 0.00.
void addLines(Connection &connection, qint64 tranNo, const QList<Line> &lines)
{
    for (const Line &line : lines)
        exec(connection,
             QStringLiteral(
                 "INSERT INTO SubTransactions (TranNo, AccCode, AccName, \"Desc\", Debit, Credit) "
                 "VALUES (?, ?, (SELECT AccName FROM AccLevel3 WHERE AccCode = ?), ?, ?, ?)"),
             {tranNo, line.account, line.account, QStringLiteral("Line of %1").arg(tranNo),
              line.debit ? QVariant(*line.debit) : QVariant(),
              line.credit ? QVariant(*line.credit) : QVariant()});
}

} // namespace

// Takes 1 to 31; another number gives an invalid QDate.
QDate day(int julyDay)
{
    return QDate(2023, 7, julyDay);
}

Line dr(qint64 account, double amount)
{
    return {account, amount, std::nullopt};
}

Line cr(qint64 account, double amount)
{
    return {account, std::nullopt, amount};
}

void addYear(Connection &connection)
{
    const QDate start(2023, 7, 1);
    const QDate end(2024, 6, 30);
    exec(connection,
         QStringLiteral(
             "INSERT INTO FinancialYear (FYID, FinancialYearStart, FinancialYearEnd, Abbreviation) "
             "VALUES (?, ?, ?, ?)"),
         {Year, sqlDate(start), sqlDate(end), financialYearAbbreviation(start, end)});
    QString error;
    EXPECT_TRUE(insertYearDocuments(connection.database(), Year, start, end, 1,
                                    QDateTime(start, QTime(9, 0)), &error))
        << error.toStdString();
    // The level numbers are the front digits of the code: 12001002 goes under 120 and 12001. The
    // other accounts used in the sets are not inserted here and must already be in the data file
    // for their names to be found.
    const QString account = QStringLiteral(
        "INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID, CreditLimit, \"Default\", "
        "EmpID, SectorID, Region1ID, Region2ID) VALUES (?, ?, ?, ?, 0, 0, 1, 1, 1, 1)");
    exec(connection, account, {Customer, QStringLiteral("Customer C"), 120, 12001});
    exec(connection, account, {Supplier, QStringLiteral("Supplier S"), 210, 21001});
    const QString item = QStringLiteral(
        "INSERT INTO StockLevel3 (ItemCode, ItemName, ValuationType, ValuationCost1, "
        "ValuationCost2, CatID, SubCatID, Status) VALUES (?, ?, ?, ?, ?, ?, ?, 0)");
    exec(connection, item,
         {ItemA, QStringLiteral("Item A"), 1, 0.0, 0.0, QStringLiteral("A01"),
          QStringLiteral("A01001")});
    exec(connection, item,
         {ServiceItem, QStringLiteral("Service"), 0, 5.0, 5.0, QStringLiteral("Service"),
          QStringLiteral("Service")});
}

qint64 add(Connection &connection, const Document &document)
{
    // Numbers run on per TranType over all years and companies: in addLedgerYear the documents of
    // kind 32 take 1, 2 and, for company 2, 3 when none was there before. IFNULL makes the first
    // one 1.
    const qint64 docNo =
        connection
            .scalar(QStringLiteral("SELECT IFNULL(MAX(DocNo), 0) + 1 FROM Transactions "
                                   "WHERE TranType = ?"),
                    {document.kind})
            .toLongLong();
    qint64 tranNo = 0;
    QString error;
    EXPECT_TRUE(insertRow(connection.database(), QStringLiteral("Transactions"),
                          {"DocNo", "TranType", "TranDate", "D1", "Posted", "Cancel", "InvLedger",
                           "FYID", "CompanyID"},
                          {docNo, document.kind, sqlDate(document.date),
                           QStringLiteral("R%1").arg(docNo), document.posted, document.cancelled,
                           document.invLedger, document.year, document.company},
                          &error, &tranNo))
        << error.toStdString();
    addLines(connection, tranNo, document.lines);
    // A quantity of 0 becomes NULL, so a movement fills just the side it uses, while ItemValue is
    // stored even when it is 0.
    for (const Stock &stock : document.stock)
        exec(connection,
             QStringLiteral("INSERT INTO StockFlow (TranNo, ItemCode, BatchNo, LocationID, "
                            "StockIn, StockOut, ItemValue) "
                            "VALUES (?, ?, 'B1', 1, ?, ?, ?)"),
             {tranNo, stock.item, stock.in != 0 ? QVariant(stock.in) : QVariant(),
              stock.out != 0 ? QVariant(stock.out) : QVariant(), stock.value});
    return tranNo;
}

qint64 addOpening(Connection &connection, const QList<Line> &lines)
{
    // The document exists already and only gets its date and lines here, so a second call would
    // add its lines to those of the first.
    const qint64 tranNo =
        connection
            .scalar(QStringLiteral("SELECT TranNo FROM Transactions WHERE TranType = ? "
                                   "AND FYID = ? AND CompanyID = 1"),
                    {DocKind::OpeningBalance, Year})
            .toLongLong();
    exec(connection, QStringLiteral("UPDATE Transactions SET TranDate = ? WHERE TranNo = ?"),
         {sqlDate(day(1)), tranNo});
    addLines(connection, tranNo, lines);
    return tranNo;
}

void resave(Connection &connection, qint64 tranNo)
{
    // The lines are held in memory in Serial order, with NULL kept apart from 0, so the rewritten
    // document has the same lines in the same order. The inner block ends the query before the
    // DELETE touches the table it reads.
    QList<Line> lines;
    {
        QSqlQuery stored =
            connection.query(QStringLiteral("SELECT AccCode, Debit, Credit FROM SubTransactions "
                                            "WHERE TranNo = ? ORDER BY Serial"),
                             {tranNo});
        while (stored.next())
            lines.append({stored.value(0).toLongLong(),
                          stored.value(1).isNull() ? std::nullopt
                                                   : std::optional(stored.value(1).toDouble()),
                          stored.value(2).isNull() ? std::nullopt
                                                   : std::optional(stored.value(2).toDouble())});
    }
    exec(connection, QStringLiteral("DELETE FROM SubTransactions WHERE TranNo = ?"), {tranNo});
    addLines(connection, tranNo, lines);
}

LedgerYear addLedgerYear(Connection &connection)
{
    // The customer's balance runs 500, 800 and 600 Dr and then 300 Cr. Receipt and journal share
    // 12 July, so their order here decides the steps: with the journal first the balance would go
    // from 800 Dr to 100 Cr and then to 300 Cr.
    LedgerYear year;
    year.opening = addOpening(connection, {dr(Customer, 500), cr(Capital, 500)});
    year.invoice = add(connection, {32, day(5), {dr(Customer, 300), cr(Sales, 300)}});
    year.receipt = add(connection, {39, day(12), {dr(Cash, 200), cr(Customer, 200)}});
    year.journal = add(connection, {41, day(12), {dr(Carriage, 900), cr(Customer, 900)}});
    year.unposted = add(connection, {.kind = 32,
                                     .date = day(14),
                                     .lines = {dr(Customer, 1000), cr(Sales, 1000)},
                                     .posted = false});
    year.cancelled = add(connection, {.kind = 39,
                                      .date = day(15),
                                      .lines = {dr(Cash, 50), cr(Customer, 50)},
                                      .cancelled = true});
    add(connection,
        {.kind = 32, .date = day(6), .lines = {dr(Customer, 70), cr(Sales, 70)}, .company = 2});
    year.zeroReceipt = add(connection, {39, day(31), {dr(Cash, 0), cr(Customer, 0)}});
    return year;
}

void addTradingMonth(Connection &connection)
{
    addOpening(connection, {dr(Cash, 1000), cr(Capital, 1000)});
    // Item A comes in at 600 / 10 = 60 each, so the 4 sold carry 240 and the 6 left are worth 360.
    add(connection, {.kind = 21,
                     .date = day(10),
                     .lines = {dr(Purchases, 600), cr(Supplier, 600)},
                     .stock = {{ItemA, 10, 0, 600}}});
    add(connection, {.kind = 31,
                     .date = day(20),
                     .lines = {dr(Customer, 400), cr(Sales, 400)},
                     .stock = {{ItemA, 0, 4, 240}, {ServiceItem, 0, 1, 5}}});
    add(connection, {39, day(22), {dr(Cash, 300), cr(Customer, 300)}});
    add(connection, {29, day(23), {dr(Supplier, 500), cr(Cash, 500)}});
    add(connection, {41, day(24), {dr(Carriage, 50), cr(Cash, 50)}});
    // These last three must not show in the reports: counting the unposted sale would leave 3 of A
    // instead of 6, and the cancelled receipt would raise cash from 750 to 827.
    add(connection, {.kind = 31,
                     .date = day(21),
                     .lines = {dr(Customer, 999), cr(Sales, 999)},
                     .stock = {{ItemA, 0, 3, 180}},
                     .posted = false});
    add(connection, {.kind = 39,
                     .date = day(22),
                     .lines = {dr(Cash, 77), cr(Customer, 77)},
                     .cancelled = true});
    add(connection,
        {.kind = 94, .date = day(21), .lines = {}, .stock = {{ItemA, 0, 2, 0}}, .invLedger = true});
}

} // namespace meridex::AccountsTestData
