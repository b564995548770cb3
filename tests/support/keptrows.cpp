/*
 * Turns derived tables and open items into sorted lines of text, so that a test can compare what
 * the program keeps with what a fresh computation gives. For a running total the pair is
 * keptRows() and recomputedRows(), which refills the table and reads it through the same
 * keptRows(). For open items it is keptOpenItems() and groupedOpenItems(), both written out by
 * openItemText(). Since each pair shares its formatting, a difference between the lists lies in
 * the data or its order.
 */
#include "keptrows.h"

#include "platform/db/connection.h"
#include "platform/db/runningtotals.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>

namespace meridex {

QStringList keptRows(const Connection &connection, const QString &table)
{
    // The query is chosen by the exact table name; a name not listed gets all its rows, ordered by
    // the first column. Where 0.0 is added, it turns a negative zero into a plain one: rounding
    // -0.00001 to 4 places can leave -0.0, which would print differently. PartySaleTotals and
    // AccountTypeDayTotals are summed by key first, so rows of 5 and -5 for one key cancel out
    // and, with no lines left, are dropped.
    const QString sql =
        table == QLatin1String("AccountMonthTotals") ? QStringLiteral(
            "SELECT CompanyID, FYID, AccCode, Month, ROUND(Debit, 4), ROUND(Credit, 4), "
            "Lines, ROUND(DraftDebit, 4), ROUND(DraftCredit, 4), DraftLines "
            "FROM AccountMonthTotals WHERE ROUND(Debit, 4) <> 0 OR ROUND(Credit, 4) <> 0 "
            "OR Lines <> 0 OR ROUND(DraftDebit, 4) <> 0 OR ROUND(DraftCredit, 4) <> 0 "
            "OR DraftLines <> 0 ORDER BY 1, 2, 3, 4")
        : table == QLatin1String("BatchStockTotals") ? QStringLiteral(
              "SELECT CompanyID, FYID, UPPER(ItemCode), UPPER(BatchNo), Expiry, LocationID, "
              "Month, printf('%.4f', ROUND(StockIn, 4) + 0.0), "
              "printf('%.4f', ROUND(StockOut, 4) + 0.0), Lines "
              "FROM BatchStockTotals "
              "WHERE Lines <> 0 OR ROUND(StockIn, 4) <> 0 OR ROUND(StockOut, 4) <> 0 "
              "ORDER BY 1, 2, 3, 4, 5, 6, 7")
        : table == QLatin1String("BatchesHad")
            ? QStringLiteral("SELECT CompanyID, UPPER(ItemCode), UPPER(BatchNo), FYID, Lines "
                             "FROM BatchesHad WHERE Lines <> 0 ORDER BY 1, 2, 3, 4")
        : table == QLatin1String("ItemTradeTotals") ? QStringLiteral(
              "SELECT CompanyID, FYID, UPPER(ItemCode), TranType, ROUND(Packs, 4) + 0.0, "
              "ROUND(PackPcs, 4) + 0.0, ROUND(GrossAmt, 4) + 0.0, ROUND(DiscAmt, 4) + 0.0, "
              "ROUND(Tax1Amt, 4) + 0.0, ROUND(TotalInclTax, 4) + 0.0, ROUND(StockIn, 4) + 0.0, "
              "ROUND(StockOut, 4) + 0.0, ROUND(ItemValue, 4) + 0.0, Lines FROM ItemTradeTotals "
              "WHERE Lines <> 0 OR ROUND(Packs, 4) <> 0 OR ROUND(TotalInclTax, 4) <> 0 "
              "OR ROUND(StockIn, 4) <> 0 OR ROUND(StockOut, 4) <> 0 OR ROUND(ItemValue, 4) <> "
              "0 "
              "ORDER BY 1, 2, 3, 4")
        : table == QLatin1String("PartySaleTotals") ? QStringLiteral(
              "SELECT CompanyID, FYID, PartyCode2, UPPER(Text1), UPPER(ItemCode), "
              "ROUND(TOTAL(Quantity), 4) + 0.0, ROUND(TOTAL(SaleValue), 4) + 0.0, TOTAL(Lines) "
              "FROM PartySaleTotals GROUP BY 1, 2, 3, 4, 5 HAVING TOTAL(Lines) <> 0 "
              "OR ROUND(TOTAL(Quantity), 4) <> 0 OR ROUND(TOTAL(SaleValue), 4) <> 0 "
              "ORDER BY 1, 2, 3, 4, 5")
        : table == QLatin1String("AccountTypeDayTotals") ? QStringLiteral(
              "SELECT CompanyID, FYID, Level1ID, Day, ROUND(TOTAL(Debit), 4) + 0.0, "
              "ROUND(TOTAL(Credit), 4) + 0.0, TOTAL(Lines) FROM AccountTypeDayTotals "
              "GROUP BY 1, 2, 3, 4 HAVING TOTAL(Lines) <> 0 OR ROUND(TOTAL(Debit), 4) <> 0 "
              "OR ROUND(TOTAL(Credit), 4) <> 0 ORDER BY 1, 2, 3, 4")
        : table == QLatin1String("AccountLineDates")
            ? QStringLiteral("SELECT Serial, CompanyID, FYID, AccCode, LineDate, DocNo, TranNo "
                             "FROM AccountLineDates ORDER BY 1")
        : table == QLatin1String("StockLineDates")
            ? QStringLiteral("SELECT FlowId, CompanyID, FYID, UPPER(ItemCode), LineDate FROM "
                             "StockLineDates ORDER BY 1")
        : table == QLatin1String("ItemDocuments")
            ? QStringLiteral("SELECT TranNo, UPPER(ItemCode), CompanyID, FYID, TranType, "
                             "TranDate, DocNo, PartyCode2, Lines FROM ItemDocuments "
                             "ORDER BY 1, 2")
        : table == QLatin1String("StaleRunningQuantities")
            ? QStringLiteral("SELECT CompanyID, FYID, UPPER(ItemCode) FROM StaleRunningQuantities "
                             "ORDER BY 1, 2, 3")
        : table == QLatin1String("ItemStockTotals")
            ? QStringLiteral("SELECT CompanyID, FYID, UPPER(ItemCode), ROUND(Quantity, 4) FROM "
                             "ItemStockTotals WHERE ROUND(Quantity, 4) <> 0 ORDER BY 1, 2, 3")
            : QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY 1");
    QStringList rows;
    QSqlQuery q = connection.query(sql);
    // The record is read once: QSqlQuery::record() builds it anew at each call.
    const int columns = q.record().count();
    while (q.next()) {
        QStringList row;
        for (int i = 0; i < columns; ++i)
            row << q.value(i).toString();
        rows << row.join(u'|');
    }
    return rows;
}

QStringList recomputedRows(Connection &connection, const RunningTotals::Derived &derived,
                           QString *error)
{
    // Everything from the delete to the read happens in this transaction, so the rollback leaves
    // the table as it was.
    Transaction scratch(connection);
    // The table is emptied first, or the refill would meet the rows already kept. The empty list
    // returned after a failure looks like an empty table; *error tells them apart.
    if (!connection.exec(QStringLiteral("DELETE FROM ") + derived.table, {}, error)
        || !connection.exec(derived.fillSql, {}, error))
        return {};
    // Read before the rollback, which brings the old rows back.
    const QStringList rows = keptRows(connection, derived.table);
    scratch.rollback();
    return rows;
}

QString openItemText(const CountingRules::OpenItem &item)
{
    // Six identifying fields come first, then eleven amounts in a fixed order; 1234.5 is written
    // as 1234.50.
    QStringList values{QString::number(item.tranNo),    QString::number(item.tranType),
                       QString::number(item.docNo),     item.tranDate.toString(Qt::ISODate),
                       QString::number(item.partyCode), item.vendorInvNo};
    for (const double amount :
         {item.amount, item.baseExTax, item.settled, item.balance, item.returns, item.netPayments,
          item.whTaxes, item.floodTaxes, item.salesTaxes, item.advancesAdjusted, item.discounts})
        values << QString::number(amount, 'f', 2);
    return values.join(QLatin1Char('|'));
}

QStringList keptOpenItems(const Connection &connection, const CountingRules::Scope &scope,
                          CountingRules::Side side, std::optional<qint64> party)
{
    QString error;
    const auto items = CountingRules::openItems(connection, scope, side, party, &error);
    // A failed read fails the test here, and the function still goes on to return an empty list.
    EXPECT_TRUE(items) << error.toStdString();
    QStringList rows;
    for (const CountingRules::OpenItem &item : items.value_or(QList<CountingRules::OpenItem>{}))
        rows << openItemText(item);
    return rows;
}

QStringList groupedOpenItems(const Connection &connection, const CountingRules::Scope &scope,
                             CountingRules::Side side, std::optional<qint64> party)
{
    // Values are bound by position: the scope's first, then the party. The party may be added only
    // when the SQL is built with its party condition, hence bool(party) below.
    QVariantList params = CountingRules::scopeParams(scope);
    if (party)
        params << *party;
    // The outer query drops groups without a document and those whose balance is zero or below.
    // Payables are also sorted by the vendor's invoice number, between date and document number;
    // the lists are compared line by line, so the order counts as much as the values.
    QSqlQuery query = connection.query(
        QStringLiteral("SELECT * FROM (") + CountingRules::openBalancesSql(side, bool(party))
            + QStringLiteral(") WHERE TranNo IS NOT NULL AND BalAmt > 0 ORDER BY TranDate, ")
            + (side == CountingRules::Side::Payables ? QStringLiteral("VendorInvNo, ") : QString())
            + QStringLiteral("DocNo, PartyCode"),
        params);
    EXPECT_TRUE(query.isActive());
    const QSqlRecord record = query.record();
    // Maps each column name to its position once, so that no field lookup has to search the
    // record.
    QHash<QString, int> columns;
    for (int i = 0; i < record.count(); ++i)
        columns.insert(record.fieldName(i), i);
    QStringList rows;
    // openItemOf() asks for columns by name, matched with exact case; one the query does not have
    // gets position -1, for which QSqlQuery gives an invalid value.
    while (query.next())
        rows << openItemText(CountingRules::openItemOf(
            [&](const QString &column) { return query.value(columns.value(column, -1)); }, side));
    return rows;
}

} // namespace meridex
