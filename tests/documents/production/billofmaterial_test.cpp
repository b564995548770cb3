#include "documents/common/documentstestdata.h"
#include "documents/production/billofmaterial.h"
#include "documents/sales/salesfixture.h"
#include "base/documentkinds.h"
#include "domain/documentnumbers.h"

#include <QSqlQuery>

namespace meridex {
namespace {

// The sales fixture's file (items MED010001 "Widget" and MED010002 "Gadget", location 2 "Shop")
// with a product and a scrap item, and bills that the tests vary and save through the core
// entry as the window hands them over.
class BillOfMaterialCore : public SalesFixture
{
protected:
    void SetUp() override
    {
        SalesFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        addRow("StockLevel3", {"ItemCode", "ItemName", "Unit", "ValuationCost2", "Status", "CatID"},
               {"FIN0001", "Syrup 100 ml", "Btl", 0.0, 0, "MED"});
        addRow("StockLevel3", {"ItemCode", "ItemName", "Unit", "ValuationCost2", "Status", "CatID"},
               {"SCR0001", "Glass scrap", "Kg", 0.0, 0, "MED"});
        mDb.exec(QStringLiteral("UPDATE StockLevel3 SET ValuationCost2 = 5 WHERE ItemCode = "
                                "'MED010001'"));
        mDb.exec(QStringLiteral("UPDATE StockLevel3 SET ValuationCost2 = 12.5 WHERE ItemCode = "
                                "'MED010002'"));
    }

    // A component as the grid leaves it: quantity per batch at rate, amount to the cent.
    static TradingLine component(const QString &code, double quantity, double rate)
    {
        TradingLine line;
        line.itemCode = code;
        line.itemName = code == u"MED010001" ? QStringLiteral("Widget") : QStringLiteral("Gadget");
        line.unit = QStringLiteral("Pcs");
        line.amounts.quantity = quantity;
        line.amounts.rate = rate;
        line.amounts.tax1Type = true;
        line.amounts.tax1Rate = 0;
        line.amounts.tax2Type = true;
        line.amounts.tax2Rate = 0;
        EXPECT_TRUE(LineAmounts(line.amounts));
        return line;
    }

    // Bill docNo for 10 Btl of the syrup: A 4 at 5.00 and B 2 at 12.50 (rows 1 and 4 of 500),
    // labour 30, overhead 10, shares 80/20 with 1 Kg of scrap.
    BillOfMaterial::Values bill(qint64 docNo = 1) const
    {
        BillOfMaterial::Values v;
        v.docNo = docNo;
        v.remarks = QStringLiteral("Standard batch");
        v.productCode = QStringLiteral("FIN0001");
        v.productName = QStringLiteral("Syrup 100 ml");
        v.productUnit = QStringLiteral("Btl");
        v.byProductCode = QStringLiteral("SCR0001");
        v.byProductName = QStringLiteral("Glass scrap");
        v.byProductUnit = QStringLiteral("Kg");
        v.productQuantity = QStringLiteral("10");
        v.byProductQuantity = QStringLiteral("1");
        v.productShare = QStringLiteral("80");
        v.byProductShare = QStringLiteral("20");
        v.labour = 30;
        v.overhead = 10;
        v.locationId = 2;
        for (int row = 0; row < 500; ++row)
            v.lines << TradingLine();
        v.lines[1] = component(QStringLiteral("MED010001"), 4, 5);
        v.lines[4] = component(QStringLiteral("MED010002"), 2, 12.5);
        return v;
    }

    DocumentInputs inputs(const BillOfMaterial::Values &v, const QString &docNoText = {},
                          const CountingRules::Scope &where = {Year, Company}) const
    {
        DocumentInputs in;
        in.scope = where;
        in.docNoText = docNoText.isNull() ? QString::number(v.docNo) : docNoText;
        in.loadedTranNo = v.tranNo.value_or(0);
        in.fyStart = mStart;
        in.fyEnd = mEnd;
        return in;
    }

    SaveContext context(int fyId = Year, int companyId = Company) const
    {
        return {fyId, companyId, 1, QDateTime(day(20), QTime(9, 15)), false};
    }

    // Checked and saved as the window does; the TranNo, or 0 with the refusal or failure
    // reported.
    qint64 checkedSave(BillOfMaterial::Values v, int fyId = Year, int companyId = Company)
    {
        const SaveCheck check = BillOfMaterial::check(mDb, v, inputs(v, {}, {fyId, companyId}));
        EXPECT_FALSE(check.refused()) << check.refusal.toStdString();
        if (check.refused())
            return 0;
        QString error;
        const auto saved = BillOfMaterial::save(mDb, v, context(fyId, companyId), &error);
        EXPECT_TRUE(saved) << error.toStdString();
        return saved ? saved->tranNo : 0;
    }

    QString rows(const QString &sql, const QVariantList &params = {}) const
    {
        return TestData::rowsOf(mDb, sql, params).join(u' ');
    }

    QString wholeFile() const
    {
        return rowsOf({QStringLiteral("Transactions"), QStringLiteral("StockFlow"),
                       QStringLiteral("SubTransactions"), QStringLiteral("AgingDr"),
                       QStringLiteral("AgingCr")});
    }
};

// The cost shares and batch quantities as typed: saved only when both quantities are numbers
// above 0 and both shares numbers, not negative, making 100 percent.
TEST_F(BillOfMaterialCore, SharesAndQuantitiesAreCheckedAsTyped)
{
    const QString quantity = QStringLiteral("Give a positive value for quantity.");
    const QString cost = QStringLiteral("Give a positive value for cost.");
    const QString ratio = QStringLiteral("Give a positive value for cost ratio.");
    const QString hundred =
        QStringLiteral("Give cost ratios values to make the sum total to 100 percent.");
    struct Case
    {
        const char *quantity, *byQuantity, *share, *byShare;
        QString refusal;
    };
    const Case cases[] = {
        {"10", "1", "60", "40", {}},
        {"10", "1", "100", "0", {}},
        {"10", "1", "33.3", "66.7", {}},
        {"0.125", "2.5", "99.99", "0.01", {}},
        {"10", "1", "60", "30", hundred},
        {"10", "1", "120", "-20", ratio}, // the negative share, though the two make 100
        {"10", "1", "-20", "120", ratio},
        {"10", "1", "60", "40.001", hundred},
        {"10", "1", "", "100", cost},
        {"10", "1", "60", "4o", cost},
        {"", "1", "100", "0", quantity},
        {"10", "1a", "100", "0", quantity},
        {"0", "1", "100", "0", quantity},
        {"10", "0", "100", "0", quantity}, // even without a by-product
        {"10", "-1", "100", "0", quantity},
        {"-5", "1", "abc", "0", cost}, // every box a number before any range is asked
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 / %2 at %3 / %4")
                         .arg(QLatin1String(c.quantity), QLatin1String(c.byQuantity),
                              QLatin1String(c.share), QLatin1String(c.byShare))
                         .toStdString());
        BillOfMaterial::Values v = bill();
        v.productQuantity = QString::fromLatin1(c.quantity);
        v.byProductQuantity = QString::fromLatin1(c.byQuantity);
        v.productShare = QString::fromLatin1(c.share);
        v.byProductShare = QString::fromLatin1(c.byShare);
        const SaveCheck check = BillOfMaterial::check(mDb, v, inputs(v));
        EXPECT_EQ(check.refusal, c.refusal);
    }
}

// The number, then its duplicate among the bills of every company and year, then the product,
// then the amounts: each refusal as soon as those before it pass. The number is looked up only
// once it is a number, and compared as one.
TEST_F(BillOfMaterialCore, ChecksSpeakInTheirOrder)
{
    // Bill 7 lies in another company's later year; it still takes its number.
    ASSERT_NE(checkedSave(bill(7), Year + 1, Company + 1), 0);
    const qint64 twelve = checkedSave(bill(12));
    ASSERT_NE(twelve, 0);

    BillOfMaterial::Values v = bill(7);
    v.productCode = QStringLiteral("NOSUCH");
    v.productShare = QStringLiteral("60");
    v.byProductShare = QStringLiteral("30");
    struct Step
    {
        QString docNoText;
        std::function<void()> correction;
        QString refusal;
        bool aboutNumber;
    };
    const Step steps[] = {
        {QString(""), [] {}, QStringLiteral("Serial number must be a numeric figure."), true},
        {QStringLiteral("7 "), [] {}, QStringLiteral("Serial number must be a numeric figure."),
         true},
        {QStringLiteral("1e1"), [] {}, QStringLiteral("Serial number must be a numeric figure."),
         true},
        {QStringLiteral("007"), [] {},
         QStringLiteral(
             "This Serial No. already exists. Saving this would create duplicate values."),
         true},
        {QStringLiteral("8"), [] {},
         QStringLiteral("Select a correct product name from inventory."), false},
        {QStringLiteral("8"), [&v] { v.productCode = QStringLiteral("fin000%"); },
         QStringLiteral("Select a correct product name from inventory."), false},
        {QStringLiteral("8"), [&v] { v.productCode = QStringLiteral("fin0001"); },
         QStringLiteral("Give cost ratios values to make the sum total to 100 percent."), false},
        {QStringLiteral("8"), [&v] { v.byProductShare = QStringLiteral("40"); }, QString(), false},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.refusal.toStdString());
        step.correction();
        const SaveCheck check = BillOfMaterial::check(mDb, v, inputs(v, step.docNoText));
        EXPECT_EQ(check.refusal, step.refusal);
        EXPECT_EQ(check.focusNumber, step.aboutNumber);
    }

    // A stored bill keeps its own number, typed with a leading zero too; renumbered to another
    // bill's number it is refused.
    BillOfMaterial::Values stored = bill(12);
    stored.tranNo = twelve;
    EXPECT_FALSE(
        BillOfMaterial::check(mDb, stored, inputs(stored, QStringLiteral("012"))).refused());
    EXPECT_EQ(BillOfMaterial::check(mDb, stored, inputs(stored, QStringLiteral("7"))).refusal,
              QStringLiteral(
                  "This Serial No. already exists. Saving this would create duplicate values."));
}

// A bill without component lines, or whose components hold no quantity, names a product and
// what a batch of it yields and costs: it is saved at the cost of its labour and overheads. One
// without a product or a batch quantity is still refused.
TEST_F(BillOfMaterialCore, BillWithoutComponentsIsSavedOneWithoutProductOrQuantityIsNot)
{
    const QString noProduct = QStringLiteral("Select a correct product name from inventory.");
    const QString noQuantity = QStringLiteral("Give a positive value for quantity.");
    const auto noComponents = [](BillOfMaterial::Values &v) {
        for (TradingLine &line : v.lines)
            line = TradingLine();
    };
    struct Case
    {
        const char *name;
        std::function<void(BillOfMaterial::Values &)> change;
        QString refusal;
    };
    const Case cases[] = {
        {"no line at all", [](BillOfMaterial::Values &v) { v.lines.clear(); }, {}},
        {"500 blank rows", noComponents, {}},
        {"a component of no quantity",
         [](BillOfMaterial::Values &v) {
             v.lines[1].amounts.quantity = 0;
             v.lines[4] = {};
         },
         {}},
        {"no product",
         [&](BillOfMaterial::Values &v) {
             noComponents(v);
             v.productCode.clear();
             v.productName.clear();
         },
         noProduct},
        {"no batch quantity",
         [&](BillOfMaterial::Values &v) {
             noComponents(v);
             v.productQuantity = QStringLiteral("0");
         },
         noQuantity},
        {"batch quantity emptied",
         [&](BillOfMaterial::Values &v) {
             v.lines.clear();
             v.productQuantity.clear();
         },
         noQuantity},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BillOfMaterial::Values v = bill();
        c.change(v);
        EXPECT_EQ(BillOfMaterial::check(mDb, v, inputs(v)).refusal, c.refusal);
    }

    BillOfMaterial::Values v = bill();
    noComponents(v);
    const qint64 tranNo = checkedSave(v);
    ASSERT_NE(tranNo, 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT Discount, Tax1, Tax2, TrAmount, WordsAmt FROM "
                                  "Transactions WHERE TranNo = ?"),
                   {tranNo}),
              QStringLiteral("0|30|10|40|forty and 00/100 only."));
    EXPECT_EQ(
        scalarInt(QStringLiteral("SELECT COUNT(*) FROM StockFlow WHERE TranNo = ?"), {tranNo}), 0);
}

// A bill saved at shares 60/40: one header, unposted, cancelled and outside stock, dated the day
// of the save, with product, by-product, quantities, shares, labour, overheads and costs in
// their columns; its components numbered 1 and 2 at the default location with the quantity per
// batch going out (Packs and PackPcs 1); no account line, no open item, and nothing on hand
// anywhere.
TEST_F(BillOfMaterialCore, SavedBillCountsNowhere)
{
    BillOfMaterial::Values v = bill();
    v.productShare = QStringLiteral("60");
    v.byProductShare = QStringLiteral("40");
    const qint64 tranNo = checkedSave(v);
    ASSERT_NE(tranNo, 0);

    EXPECT_EQ(rows(QStringLiteral(
                       "SELECT DocNo, DocNo2, TranType, TranDate, \"Desc\", text1, text2, text3, "
                       "text4, text5, text6, Numeric1, Numeric2, AdditionalTax, Carriage, "
                       "Discount, Tax1, Tax2, TrAmount, WordsAmt, EmpID, PartyCode, PartyCode2, "
                       "LocationFrom, LocationTo, FYID, CompanyID, Posted, Cancel, InvLedger, "
                       "UserAdded, UserEdited FROM Transactions WHERE TranNo = ?"),
                   {tranNo}),
              QStringLiteral("1|1|95|%1|Standard batch|FIN0001|Syrup 100 ml|Btl|SCR0001|"
                             "Glass scrap|Kg|60|40|10|1|45|30|10|85|eighty-five and 00/100 "
                             "only.|0|0|0|0|0|1|1|0|1|1|1|1")
                  .arg(day(20).toString(Qt::ISODate)));
    EXPECT_EQ(rows(QStringLiteral("SELECT Serial, ItemCode, Packs, PackPcs, StockOut, "
                                  "IFNULL(StockIn, 'null'), Rate, GrossAmt, LocationID FROM "
                                  "StockFlow WHERE TranNo = ? ORDER BY Serial"),
                   {tranNo}),
              QStringLiteral("1|MED010001|1|1|4|null|5|20|2 2|MED010002|1|1|2|null|12.5|25|2"));
    for (const char *table : {"SubTransactions", "AgingDr", "AgingCr"})
        EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TranNo = ?")
                                .arg(QLatin1String(table)),
                            {tranNo}),
                  0)
            << table;
    for (const char *item : {"MED010001", "MED010002", "FIN0001"}) {
        QString error;
        EXPECT_EQ(CountingRules::stockOnHand(mDb, scope(), QString::fromLatin1(item), {}, &error),
                  0.0)
            << item << error.toStdString();
    }
}

// One number series over every company and year: a bill of another company's year counts as
// the highest, lower free numbers are not reused, and an edit keeps its number and creator
// while taking the company and year that saved it last.
TEST_F(BillOfMaterialCore, OneNumberSeriesOverEveryCompanyAndYear)
{
    auto next = [this](int fyId, int companyId) {
        return nextDocumentNumber(mDb, DocKind::BillOfMaterial, companyId, fyId,
                                  NumberSeries::AllYears)
            .value_or(-1);
    };
    EXPECT_EQ(next(Year, Company), 1);
    ASSERT_NE(checkedSave(bill(1)), 0);
    const qint64 other = checkedSave(bill(9), Year + 1, Company + 1);
    ASSERT_NE(other, 0);
    EXPECT_EQ(next(Year, Company), 10);
    EXPECT_EQ(next(Year + 1, Company + 1), 10);

    BillOfMaterial::Values v = bill(9);
    v.tranNo = other;
    v.lines[1] = TradingLine(); // a component dropped
    v.remarks = QStringLiteral("Second batch size");
    ASSERT_EQ(checkedSave(v), other);
    EXPECT_EQ(rows(QStringLiteral("SELECT DocNo, FYID, CompanyID, UserAdded, \"Desc\", Discount, "
                                  "TrAmount FROM Transactions WHERE TranNo = ?"),
                   {other}),
              QStringLiteral("9|1|1|1|Second batch size|25|65"));
    EXPECT_EQ(
        rows(QStringLiteral("SELECT Serial, ItemCode FROM StockFlow WHERE TranNo = ?"), {other}),
        QStringLiteral("1|MED010002"));
}

// A save the data file refuses halfway, at the lines, writes nothing at all: header and lines go
// in one transaction.
TEST_F(BillOfMaterialCore, FailingSaveLeavesTheFileUnchanged)
{
    const qint64 stored = checkedSave(bill(3));
    ASSERT_NE(stored, 0);
    ASSERT_TRUE(mDb.exec(QStringLiteral("CREATE TRIGGER RefuseLines BEFORE INSERT ON StockFlow "
                                        "BEGIN SELECT RAISE(ABORT, 'no room for lines'); END")));
    const QString before = wholeFile();
    for (const bool edit : {false, true}) {
        SCOPED_TRACE(edit ? "an edit" : "a new bill");
        BillOfMaterial::Values v = bill(edit ? 3 : 4);
        if (edit) {
            v.tranNo = stored;
            v.lines[7] = component(QStringLiteral("MED010001"), 1, 5); // a new line
        }
        v.remarks = QStringLiteral("Changed");
        QString error;
        EXPECT_FALSE(BillOfMaterial::save(mDb, v, context(), &error));
        EXPECT_TRUE(error.contains(QStringLiteral("no room for lines"))) << error.toStdString();
        EXPECT_EQ(wholeFile(), before);
    }
}

// What production imports: the product's bill with the highest number saved under the company,
// whatever its year (never another company's), its components in line order at the items'
// costs as the catalogue holds them now, without those no longer in the catalogue. The product
// code is a whole code, letter case ignored; nothing is found for a pattern.
TEST_F(BillOfMaterialCore, LatestForProductIsTheCompanysHighestNumberedBill)
{
    BillOfMaterial::Values older = bill(3);
    older.labour = 99;
    ASSERT_NE(checkedSave(older), 0);
    BillOfMaterial::Values latest = bill(5);
    latest.lines[0] = component(QStringLiteral("GONE01"), 1, 1);
    latest.lines[9] = component(QStringLiteral("MED010001"), 0.125, 5);
    const qint64 latestTranNo = checkedSave(latest, Year + 1, Company);
    ASSERT_NE(latestTranNo, 0);
    ASSERT_NE(checkedSave(bill(8), Year, Company + 1), 0);
    mDb.exec(QStringLiteral("UPDATE StockLevel3 SET ValuationCost2 = 6 WHERE ItemCode = "
                            "'MED010001'"));

    QString error;
    const auto found =
        BillOfMaterial::latestForProduct(mDb, Company, QStringLiteral("fin0001"), &error);
    ASSERT_TRUE(found) << error.toStdString();
    EXPECT_EQ(found->tranNo, latestTranNo);
    EXPECT_EQ(found->docNo, 5);
    EXPECT_DOUBLE_EQ(found->batchQuantity, 10);
    EXPECT_DOUBLE_EQ(found->productShare, 80);
    EXPECT_DOUBLE_EQ(found->byProductShare, 20);
    EXPECT_DOUBLE_EQ(found->labour, 30);
    EXPECT_DOUBLE_EQ(found->overhead, 10);
    EXPECT_EQ(found->byProductCode, QStringLiteral("SCR0001"));
    EXPECT_EQ(found->byProductName, QStringLiteral("Glass scrap"));
    EXPECT_EQ(found->byProductUnit, QStringLiteral("Kg"));
    EXPECT_DOUBLE_EQ(found->byProductQuantity, 1);
    QStringList lines;
    for (const BillOfMaterial::StoredLine &line : found->lines)
        lines << QStringLiteral("%1|%2|%3|%4")
                     .arg(line.itemCode)
                     .arg(line.quantity)
                     .arg(line.currentCost)
                     .arg(line.unit);
    EXPECT_EQ(lines, QStringList({QStringLiteral("MED010001|4|6|Pcs"),
                                  QStringLiteral("MED010002|2|12.5|Pcs"),
                                  QStringLiteral("MED010001|0.125|6|Pcs")}));

    EXPECT_EQ(BillOfMaterial::latestForProduct(mDb, Company + 1, QStringLiteral("FIN0001"))->docNo,
              8);
    for (const char *code : {"FIN000%", "FIN000_", "FIN", "MED010001", ""}) {
        SCOPED_TRACE(code);
        EXPECT_FALSE(
            BillOfMaterial::latestForProduct(mDb, Company, QString::fromLatin1(code), &error));
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    }
    EXPECT_FALSE(BillOfMaterial::latestForProduct(mDb, Company + 2, QStringLiteral("FIN0001")));
}

} // namespace
} // namespace meridex
