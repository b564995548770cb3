#include "datafilefixture.h"
#include "documents/common/documentconversion.h"
#include "documents/common/documentstestdata.h"
#include "base/documentkinds.h"
#include "domain/documentwriter.h"
#include "platform/db/connection.h"

#include <gtest/gtest.h>

namespace meridex {
namespace {

using namespace DocumentConversion;

constexpr qint64 Vendor = 21001001;

// A purchasing side of one row, over kinds that exist today: a purchase tax bill becomes an
// inward gate pass that names the bill in D2, keeps its taxes, drops its batches and is named
// on the bill as "I.G.P. No. n".
Routes purchasing()
{
    Routes side;
    side.routes = {{DocKind::PurchaseTaxBill,
                    DocKind::InwardGatePass,
                    {.keepsEmployee = true,
                     .timeOfSupply = true,
                     .balanceIsAmount = true,
                     .namesSourceInD2 = true,
                     .lines = StockDirection::In},
                    {QStringLiteral("text9"), QStringLiteral("I.G.P. No. ")},
                    nullptr}};
    side.sources = {{.kind = DocKind::PurchaseTaxBill, .name = QStringLiteral("purchase bill")}};
    return side;
}

class PurchasingConversion : public DataFileFixture
{
protected:
    // A stored purchase tax bill numbered 7 of 09-01-2024: two lines, 1,234.567 at 100.00 and
    // 0.433 at 407,900.00 (with 17% tax and a batch), their values excluding tax 300,000.00.
    qint64 storedBill(bool cancelled = false)
    {
        DocumentRows rows;
        DocumentHeader &h = rows.header;
        h.docNo = 7;
        h.tranDate = QDate(2024, 1, 9);
        h.tranType = DocKind::PurchaseTaxBill;
        h.nature = QStringLiteral("60 days");
        h.desc = QStringLiteral("first lot");
        h.empId = 3;
        h.d1 = QStringLiteral("V-55");
        h.partyCode = 50001002;
        h.partyCode2 = Vendor;
        h.text = {QStringLiteral("Karachi Suppliers"), QStringLiteral("Port Road")};
        h.trAmount = 330010.20;
        h.locationFrom = h.locationTo = 1;
        h.stamp(1, 1, 1, QDateTime(QDate(2024, 1, 9), QTime(9, 0)));
        h.posted = true;
        h.cancel = cancelled;
        LineSet stock;
        stock.table = QStringLiteral("StockFlow");
        stock.keyColumn = QStringLiteral("FlowId");
        stock.columns = stockLineColumns(StockDirection::In);
        auto line = [](int serial, const char *code, double quantity, double rate, double value,
                       double tax, const char *batch) {
            return QVariantList{serial,
                                QString::fromLatin1(code),
                                QStringLiteral("Item"),
                                QVariant(),
                                QString::fromLatin1(batch),
                                QVariant(),
                                quantity,
                                0,
                                quantity,
                                QStringLiteral("Pcs"),
                                rate,
                                value,
                                0,
                                0,
                                value,
                                1,
                                tax ? 17 : 0,
                                tax,
                                0,
                                0,
                                0,
                                value + tax,
                                QStringLiteral("box"),
                                1};
        };
        stock.rows = {{{}, line(1, "MED010001", 1234.567, 100.0, 123456.70, 0, "")},
                      {{}, line(2, "MED010002", 0.433, 407900.0, 176543.30, 30012.36, "B-9")}};
        rows.lineSets = {stock};
        rows.checkBalance = false;
        QString error;
        const qint64 tranNo = writeDocument(mDb, rows, &error);
        EXPECT_GT(tranNo, 0) << error.toStdString();
        return tranNo;
    }

    Context context(bool invLedger) const
    {
        Context c(SaveContext{1, 1, 1, QDateTime(QDate(2024, 2, 1), QTime(15, 4, 5)), invLedger},
                  5);
        return c;
    }
};

// The purchasing row carries what it says and nothing of the sale side's: the vendor, the
// bill's number and date in D2, the employee, the time of supply, the lines with their
// three-decimal quantities and taxes at the given location without batch or packing, the
// amount of 300,000.00 excluding tax, the setting's stock flag, and the back-reference.
TEST_F(PurchasingConversion, CarriesTheBillIntoAnInwardGatePass)
{
    for (bool invLedger : {false, true}) {
        SCOPED_TRACE(invLedger);
        const qint64 bill = storedBill();
        QString error;
        const auto converted =
            convert(mDb, bill, DocKind::InwardGatePass, purchasing(), context(invLedger), &error);
        ASSERT_TRUE(converted) << error.toStdString();
        EXPECT_EQ(TestData::rowsOf(
                      mDb,
                      QStringLiteral("SELECT TranType, TranDate, PartyCode, PartyCode2, text1, "
                                     "text2, D1, D2, D2Date, EmpID, text6, Nature, \"Desc\", "
                                     "printf('%.2f', TrAmount), printf('%.2f', Balance), "
                                     "WordsAmt, LocationTo, Posted, InvLedger "
                                     "FROM Transactions WHERE TranNo = ?"),
                      {converted->tranNo}),
                  QStringList{
                      QStringLiteral("20|2024-02-01|21001001|21001001|Karachi Suppliers|Port Road||"
                                     "7|09-01-2024|3|03:04:05 PM|60 days|first lot|300000.00|"
                                     "300000.00|three hundred thousand and 00/100 only.|5|1|")
                      + (invLedger ? u'1' : u'0')});
        EXPECT_EQ(
            TestData::rowsOf(mDb,
                             QStringLiteral("SELECT Serial, ItemCode, printf('%.3f', StockIn), "
                                            "IFNULL(StockOut, '-'), IFNULL(BatchNo, '-'), "
                                            "IFNULL(Packing, '-'), printf('%.2f', Tax1Amt), "
                                            "printf('%.2f', TotalInclTax), LocationID "
                                            "FROM StockFlow WHERE TranNo = ? ORDER BY Serial"),
                             {converted->tranNo}),
            (QStringList{QStringLiteral("1|MED010001|1234.567|-|-|-|0.00|123456.70|5"),
                         QStringLiteral("2|MED010002|0.433|-|-|-|30012.36|206555.66|5")}));
        EXPECT_EQ(
            TestData::rowsOf(mDb, QStringLiteral("SELECT text9 FROM Transactions WHERE TranNo = ?"),
                             {bill}),
            QStringList{QStringLiteral("I.G.P. No. ") + QString::number(converted->docNo)});
    }
    // Numbered per kind, year and company: the second gate pass is number 2.
    EXPECT_EQ(TestData::rowsOf(mDb,
                               QStringLiteral("SELECT DocNo FROM Transactions WHERE TranType = ? "
                                              "ORDER BY DocNo"),
                               {DocKind::InwardGatePass}),
              (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
}

// A cancelled bill is refused with its own name; a pair the side does not list, and a source
// of another side, are refused; none of them writes anything.
TEST_F(PurchasingConversion, RefusesWhatItsRowsDoNotAllow)
{
    struct Case
    {
        const char *name;
        bool cancelled;
        int target;
        const Routes *side;
        QString refusal;
    };
    const Routes buying = purchasing();
    const Routes nothing;
    const Case cases[] = {
        {"cancelled", true, DocKind::InwardGatePass, &buying,
         QStringLiteral("This purchase bill is cancelled. A cancelled purchase bill cannot be "
                        "converted.")},
        {"no such pair", false, DocKind::PurchaseReturn, &buying,
         QStringLiteral("This document cannot be converted into that kind.")},
        {"another side", false, DocKind::InwardGatePass, &nothing,
         QStringLiteral("This document cannot be converted into that kind.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 bill = storedBill(c.cancelled);
        const int before = scalarInt(QStringLiteral("SELECT COUNT(*) FROM Transactions"));
        QString error;
        EXPECT_FALSE(convert(mDb, bill, c.target, *c.side, context(false), &error));
        EXPECT_EQ(error, c.refusal);
        EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(*) FROM Transactions")), before);
        EXPECT_EQ(scalarText(QStringLiteral("SELECT IFNULL(text9, '') FROM Transactions WHERE "
                                            "TranNo = ?"),
                             {bill}),
                  QString());
    }
}

} // namespace
} // namespace meridex
