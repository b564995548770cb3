#include "datafilefixture.h"
#include "domain/documentrows.h"
#include "domain/documentwriter.h"
#include "platform/db/connection.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace meridex {
namespace {

TEST(DocumentHeader, InsertsFortySevenColumnsAndUpdatesFortyFive)
{
    EXPECT_EQ(DocumentHeader::insertColumns().size(), 47);
    EXPECT_EQ(DocumentHeader::insertColumns().first(), QStringLiteral("DocNo"));
    EXPECT_EQ(DocumentHeader::insertColumns().last(), QStringLiteral("InvLedger"));
    EXPECT_EQ(DocumentHeader::updateColumns().size(), 45);
    EXPECT_FALSE(DocumentHeader::updateColumns().contains(QStringLiteral("UserAdded")));
    EXPECT_FALSE(DocumentHeader::updateColumns().contains(QStringLiteral("TimeAdded")));

    DocumentHeader header;
    header.text[11] = QStringLiteral("last text");
    header.invLedger = true;
    EXPECT_EQ(header.insertValues().size(), 47);
    EXPECT_EQ(header.updateValues().size(), 45);
    EXPECT_EQ(header.insertValues().at(24).toString(), QStringLiteral("last text")); // text12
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
    stock.rows = {{{}, {QStringLiteral("A"), 5}}, {{}, {QStringLiteral("B"), 7}},
                  {{}, {QStringLiteral("C"), 9}}};
    rows.lineSets.append(stock);
    const qint64 tranNo = writeDocument(connection, rows);
    ASSERT_GT(tranNo, 0);

    rows.tranNo = tranNo;
    rows.lineSets[0].rows.removeAt(1);
    ASSERT_EQ(writeDocument(connection, rows), tranNo);
    QSqlQuery query = connection.query(
        QStringLiteral("SELECT Serial, ItemCode FROM StockFlow WHERE TranNo = ? ORDER BY FlowId"),
        {tranNo});
    QStringList lines;
    while (query.next())
        lines.append(query.value(0).toString() + query.value(1).toString());
    EXPECT_EQ(lines, (QStringList{QStringLiteral("1A"), QStringLiteral("2C")}));
}

TEST_F(DocumentWriter, RefusesAnUpdateOfADeletedDocument)
{
    Connection &connection = mDb;
    DocumentRows rows;
    rows.tranNo = 42;
    QString error;
    EXPECT_EQ(writeDocument(connection, rows, &error), 0);
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
} // namespace meridex
