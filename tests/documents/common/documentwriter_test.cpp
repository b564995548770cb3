/*
 * Checks how a document's header and lines reach the data file through writeDocument. The tests
 * fill a DocumentRows with a header and sets of lines, write it, and read the tables back with
 * SQL. A first write returns the new document's number; putting that number in tranNo turns the
 * next write into an update, which rewrites the lines or keeps them by key, as the set's policy
 * says. A refused write returns 0 and fills the error text. The header's column and value lists
 * are checked on their own, without a data file.
 */
#include "datafilefixture.h"
#include "domain/documentchecks.h"
#include "domain/documentrows.h"
#include "domain/documentwriter.h"
#include "platform/db/connection.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace meridex {
namespace {

TEST(DocumentHeader, InsertsFortySevenColumnsAndUpdatesFortyFive)
{
    EXPECT_EQ(DocumentHeader::insertColumns().size(), 47);
    EXPECT_EQ(DocumentHeader::insertColumns().first(), QStringLiteral("DocNo"));
    EXPECT_EQ(DocumentHeader::insertColumns().last(), QStringLiteral("InvLedger"));
    // The two columns fewer are UserAdded and TimeAdded, so an update leaves them as the insert
    // stored them.
    EXPECT_EQ(DocumentHeader::updateColumns().size(), 45);
    EXPECT_FALSE(DocumentHeader::updateColumns().contains(QStringLiteral("UserAdded")));
    EXPECT_FALSE(DocumentHeader::updateColumns().contains(QStringLiteral("TimeAdded")));

    DocumentHeader header;
    header.text[11] = QStringLiteral("last text");
    header.invLedger = true;
    EXPECT_EQ(header.insertValues().size(), 47);
    EXPECT_EQ(header.updateValues().size(), 45);
    EXPECT_EQ(header.insertValues().at(24).toString(), QStringLiteral("last text")); // text12
    // InvLedger closes the update list as it does the insert list, and its true is stored as 1.
    EXPECT_EQ(header.updateValues().last().toInt(), 1);
}

using DocumentWriter = DataFileFixture;

// Stock lines of a trading document are deleted and written again, renumbered 1 to n.
TEST_F(DocumentWriter, RewritePolicyRenumbersTheLines)
{
    Connection &connection = mDb;
    DocumentRows rows;
    rows.header.tranType = 45;
    LineSet stock;
    stock.table = QStringLiteral("StockFlow");
    stock.keyColumn = QStringLiteral("FlowId");
    stock.orderColumn = QStringLiteral("Serial");
    stock.columns = {QStringLiteral("ItemCode"), QStringLiteral("StockIn")};
    // The first part of a row is its key, empty here because the line is not stored yet; the
    // second holds the values in the order of the columns.
    stock.rows = {{{}, {QStringLiteral("A"), 5}},
                  {{}, {QStringLiteral("B"), 7}},
                  {{}, {QStringLiteral("C"), 9}}};
    rows.lineSets.append(stock);
    const qint64 tranNo = writeDocument(connection, rows);
    ASSERT_GT(tranNo, 0);

    rows.tranNo = tranNo;
    // Takes out B, so C moves up from Serial 3 to Serial 2.
    rows.lineSets[0].rows.removeAt(1);
    ASSERT_EQ(writeDocument(connection, rows), tranNo);
    // Read in key order rather than by Serial, so numbers out of step with the order of writing
    // would show.
    QSqlQuery query = connection.query(
        QStringLiteral("SELECT Serial, ItemCode FROM StockFlow WHERE TranNo = ? ORDER BY FlowId"),
        {tranNo});
    QStringList lines;
    while (query.next())
        lines.append(query.value(0).toString() + query.value(1).toString());
    EXPECT_EQ(lines, (QStringList{QStringLiteral("1A"), QStringLiteral("2C")}));
}

// Lines kept in place keep their keys; only what differs from the stored values is written, and
// a line that is not the document's any more refuses the save.
TEST_F(DocumentWriter, InPlacePolicyWritesWhatChangedAndRefusesALineNoLongerStored)
{
    Connection &connection = mDb;
    DocumentRows rows;
    rows.header.tranType = 41;
    LineSet lines;
    lines.table = QStringLiteral("SubTransactions");
    lines.keyColumn = QStringLiteral("Serial");
    lines.policy = LinePolicy::UpdateInPlace;
    lines.columns = {QStringLiteral("AccCode"), QStringLiteral("Desc"), QStringLiteral("Debit"),
                     QStringLiteral("Credit")};
    // The side a line does not use is null, not zero. The spare line carries a credit of 0, so the
    // voucher balances at 100 with or without it.
    lines.rows = {{{}, {10001001, QStringLiteral("cash"), 100.0, QVariant()}},
                  {{}, {40001001, QStringLiteral("sales"), QVariant(), 100.0}},
                  {{}, {40001001, QStringLiteral("spare"), QVariant(), 0.0}}};
    rows.lineSets.append(lines);
    const qint64 tranNo = writeDocument(connection, rows);
    ASSERT_GT(tranNo, 0);
    QList<qint64> keys;
    QSqlQuery stored = connection.query(
        QStringLiteral("SELECT Serial FROM SubTransactions WHERE TranNo = ? ORDER BY Serial"),
        {tranNo});
    while (stored.next())
        keys << stored.value(0).toLongLong();
    ASSERT_EQ(keys.size(), 3);

    rows.tranNo = tranNo;
    LineSet &again = rows.lineSets[0];
    // The spare line is left out, which must delete it, and two lines without a key are added.
    // Both sides then come to 105.
    again.rows = {{keys[0], {10001001, QStringLiteral("Cash"), 100, QVariant()}}, // only the case
                  {keys[1], {40001001, QStringLiteral("sales"), QVariant(), 100.0}}, // unchanged
                  {{}, {10001001, QStringLiteral("more"), 5.0, QVariant()}},
                  {{}, {40001001, QStringLiteral("more"), QVariant(), 5.0}}};
    ASSERT_EQ(writeDocument(connection, rows), tranNo);
    QSqlQuery query = connection.query(
        QStringLiteral("SELECT Serial, \"Desc\", IFNULL(Debit, Credit) FROM SubTransactions "
                       "WHERE TranNo = ? ORDER BY Serial"),
        {tranNo});
    QStringList written;
    // The size of written is the index of the row being read. The third row is compared with the
    // spare line's old key, and the fourth with the 0 that value() gives past the end, so both
    // count as new.
    while (query.next())
        written << query.value(1).toString() + u'=' + query.value(2).toString()
                       + (query.value(0).toLongLong() == keys.value(written.size())
                              ? QString()
                              : QStringLiteral(" new"));
    EXPECT_EQ(written, (QStringList{"Cash=100", "sales=100", "more=5 new", "more=5 new"}));

    // A line of another document, or one deleted meanwhile, is not this document's to keep.
    again.rows[1].key = keys[2];
    // keys[2] belonged to the spare line, which the save above removed.
    QString error;
    EXPECT_EQ(writeDocument(connection, rows, &error), 0);
    EXPECT_TRUE(error.contains(QStringLiteral("no longer in the data file")))
        << error.toStdString();
}

// A figure beyond what is kept to the cent, wherever the rows carry it, is refused with the
// limit's words and nothing is written: a voucher of 1e20 on both sides is not weighed as
// balanced by cents no integer holds.
TEST_F(DocumentWriter, RefusesAFigureBeyondTheLimit)
{
    Connection &connection = mDb;
    // Debits and credits the same amount, so a refusal cannot come from an unbalanced voucher.
    const auto voucher = [](double amount) {
        LineSet lines;
        lines.table = QStringLiteral("SubTransactions");
        lines.keyColumn = QStringLiteral("Serial");
        lines.columns = {QStringLiteral("AccCode"), QStringLiteral("Debit"),
                         QStringLiteral("Credit")};
        lines.rows = {{{}, {10001001, amount, QVariant()}}, {{}, {40001001, QVariant(), amount}}};
        return lines;
    };
    const std::pair<const char *, std::function<void(DocumentRows &)>> figures[] = {
        {"the voucher's amounts", [&](DocumentRows &rows) { rows.lineSets = {voucher(1e20)}; }},
        {"the header's amount", [](DocumentRows &rows) { rows.header.trAmount = -1e20; }},
        {"a stock line's quantity",
         [](DocumentRows &rows) {
             // NaN compares false with every number, so a plain "greater than the limit" test
             // would let it through.
             LineSet stock;
             stock.table = QStringLiteral("StockFlow");
             stock.keyColumn = QStringLiteral("FlowId");
             stock.columns = {QStringLiteral("ItemCode"), QStringLiteral("StockIn")};
             stock.rows = {{{}, {QStringLiteral("A"), std::numeric_limits<double>::quiet_NaN()}}};
             rows.lineSets << stock;
         }},
    };
    const auto documents = [&connection] {
        return connection.scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions")).toInt();
    };
    const int before = documents();
    for (const auto &[name, give] : figures) {
        SCOPED_TRACE(name);
        DocumentRows rows;
        rows.header.tranType = 41;
        // Starts from a voucher that is in order, so the figure put in by give is the one reason
        // to refuse.
        rows.lineSets = {voucher(100)};
        give(rows);
        QString error;
        EXPECT_EQ(writeDocument(connection, rows, &error), 0);
        EXPECT_EQ(error, DocumentChecks::beyondLimit());
        EXPECT_EQ(documents(), before);
    }
}

TEST_F(DocumentWriter, RefusesAnUpdateOfADeletedDocument)
{
    Connection &connection = mDb;
    DocumentRows rows;
    // No document 42 is written here. An SQL UPDATE that matches no row is not an error in itself,
    // so the writer has to notice the missing document and report it.
    rows.tranNo = 42;
    QString error;
    EXPECT_EQ(writeDocument(connection, rows, &error), 0);
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
} // namespace meridex
