/*
 * Runs the production core against a database with no window in between: reading a bill of
 * material, importing its components, checking, saving and listing the print rows. A bill goes in
 * through writeBill, comes back through billOfMaterial, is scaled by importComponents and is built
 * up into a Production::Values that check and save take. The results are then read back with plain
 * SQL from Transactions, StockFlow and SubTransactions, so the tests pin the stored columns as
 * well as the returned values. The tests share the fixture's connection mDb and its items, and a
 * bill must be written before one is read. Saving puts the new TranNo into the values, which turns
 * a later save of the same values into an edit.
 */
#include "documents/common/documentstestdata.h"
#include "documents/production/production.h"
#include "documents/production/productiontestdata.h"
#include "documents/sales/salesfixture.h"
#include "base/accounttypes.h"
#include "domain/costing.h"
#include "domain/countingrules.h"
#include "platform/db/recordset.h"

namespace meridex {
namespace {

using ProductionTestData::writeBill;

// The code starts with the two level ids its account row is given in SetUp: 210, then 21001, then
// 002.
constexpr qint64 Outsourcer = 21001002;

// The sales fixture's data file (locations 1 "Main Store" and 2 "Shop") with the items of the
// worked example: components A at a manual cost of 5.00 and B of 12.50, product P and
// by-product S valued at weighted average, and a supplier who takes outsourced work.
class ProductionCore : public SalesFixture
{
protected:
    void SetUp() override
    {
        SalesFixture::SetUp();
        // A fatal failure inside the base SetUp returns only from that function, so without this
        // test the rows below would be added to a half-prepared data file.
        ASSERT_FALSE(HasFatalFailure());
        // Type 0 keeps the cost given here, type 1 has it worked out from receipts. P and S
        // therefore start at 0, and a cost found on P later can only come from the costing run.
        for (const auto &[code, name, type, cost] :
             {std::tuple{"A", "Part A", 0, 5.0}, std::tuple{"B", "Part B", 0, 12.5},
              std::tuple{"P", "Product P", 1, 0.0}, std::tuple{"S", "Scrap S", 1, 0.0}})
            addRow("StockLevel3",
                   {"ItemCode", "ItemName", "Unit", "ValuationType", "ValuationCost2", "Status",
                    "CatID", "SubCatID"},
                   {code, name, "Pcs", type, cost, 0, "MED", "MED01"});
        addRow("AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"},
               {Outsourcer, "Outsource Works", 210, 21001});
    }

    // The input account, credited with the material consumed: 112.50 in the worked example.
    static Production::Account purchases()
    {
        return {SystemAccount::Purchases, QStringLiteral("Purchases")};
    }
    // The output account, debited with the whole cost of production: 212.50 in the worked example.
    static Production::Account manufactured()
    {
        return {SystemAccount::GoodsManufactured, QStringLiteral("Goods Manufactured")};
    }

    // A product without a bill gives an empty result and still no error text, so the expectation
    // on the error holds for the lookups that are meant to find nothing. Callers that dereference
    // the result at once must have written a bill for that product and company first.
    std::optional<Production::Bill> bill(const QString &product = QStringLiteral("P"),
                                         int company = Company)
    {
        QString error;
        auto found = Production::billOfMaterial(mDb, company, product, &error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        return found;
    }

    // The worked example imported for 25 of P into a new document (number 1, day 10, posted),
    // from Main Store to Shop, its grids padded with blank rows.
    Production::Values example()
    {
        // Each call writes one more bill with the same number and content, so a test that calls
        // this after writing the default bill, or calls it twice, imports the same figures
        // whichever copy is read.
        writeBill(mDb, {});
        const auto imported = Production::importComponents(*bill(), 25);
        EXPECT_TRUE(imported);
        Production::Values v;
        v.header.docNo = 1;
        v.header.tranDate = day(10);
        v.header.desc = QStringLiteral("Run 7");
        v.header.posted = true;
        v.locationFrom = 1;
        v.locationTo = 2;
        v.input = purchases();
        v.output = manufactured();
        v.labour = imported->labour;
        v.overhead = imported->overhead;
        v.components = imported->components;
        TradingLine product;
        product.itemCode = QStringLiteral("P");
        product.itemName = QStringLiteral("Product P");
        product.unit = QStringLiteral("Pcs");
        product.amounts.quantity = 25;
        product.amounts.bonus = 0;
        product.amounts.rate = imported->productRate;
        // The amount is the product's share of the cost, 80 % of 212.50 = 170.00, and the rate
        // above it is 170.00 / 25 = 6.80. The by-product carries the other 42.50, so the document
        // balances as built.
        product.amounts.grossAmt = product.amounts.itemValue = product.amounts.totalInclTax =
            imported->productAmount;
        v.products = {TradingLine(), product, *imported->byProduct};
        // The trailing blanks go after the real lines, so components[0] and components[1] remain A
        // and B.
        for (int i = 0; i < 5; ++i) {
            v.components << TradingLine();
            v.products << TradingLine();
        }
        return v;
    }

    // Builds what check is told besides the values themselves: the typed number, the year's limits
    // and whether each box held a match. The flags are handed in as facts, so a test can turn one
    // off without touching the accounts or locations in v.
    Production::Inputs inputs(const Production::Values &v, const QString &docNoText = {}) const
    {
        Production::Inputs in;
        in.scope = scope();
        // Only a null text falls back to the header's number; an empty but non-null text would be
        // passed on as typed.
        in.docNoText = docNoText.isNull() ? QString::number(v.header.docNo) : docNoText;
        // 0 means a new document. Once save has filled in v.tranNo, the document is known as the
        // stored one and may keep its own number.
        in.loadedTranNo = v.tranNo.value_or(0);
        in.fyStart = mStart;
        in.fyEnd = mEnd;
        in.locationFromValid = in.locationToValid = in.inputValid = in.outputValid = true;
        in.partyValid = true;
        return in;
    }

    // The moment is fixed on the example's own date, so nothing handed to a save depends on the
    // clock.
    SaveContext context() const
    {
        return {Year, Company, 1, QDateTime(day(10), QTime(10, 30)), false};
    }

    // Saves and remembers the key in v, so calling it again with the same v edits that document
    // instead of adding one. A failed save is reported, leaves v.tranNo as it was and returns 0,
    // which is why callers assert a result above 0.
    qint64 save(Production::Values &v)
    {
        QString error;
        const auto saved = Production::save(mDb, v, context(), &error);
        EXPECT_TRUE(saved) << error.toStdString();
        if (saved)
            v.tranNo = saved->tranNo;
        return saved ? saved->tranNo : 0;
    }

    // The statement must have exactly one placeholder, which takes the TranNo. Each row comes back
    // as one string with its columns joined by a bar, and a NULL leaves nothing between its bars.
    QStringList rowsOf(const QString &sql, qint64 tranNo) const
    {
        return TestData::rowsOf(mDb, sql, {tranNo});
    }

    // Amounts are formatted to two places and a missing side becomes 0.00, so lines compare as
    // plain text. Ordering by Serial makes the order of the voucher lines part of what is tested.
    QStringList voucherOf(qint64 tranNo) const
    {
        return rowsOf(QStringLiteral("SELECT AccCode, AccName, \"Desc\", printf('%.2f', "
                                     "IFNULL(Debit, 0)), printf('%.2f', IFNULL(Credit, 0)) FROM "
                                     "SubTransactions WHERE TranNo = ? ORDER BY Serial"),
                      tranNo);
    }

    // A short fingerprint of the three tables a save writes to: the row count and the sum of
    // TranNo for each, which change when rows are added or removed. TOTAL gives 0.0 on an empty
    // table where SUM would give NULL and blank out the whole string.
    QString tablesState() const
    {
        QStringList state;
        // A table name cannot be bound as a parameter, so it is joined into the statement; it
        // comes only from this fixed list.
        for (const char *table : {"Transactions", "StockFlow", "SubTransactions"})
            state << mDb.scalar(QStringLiteral("SELECT COUNT(*) || ':' || TOTAL(TranNo) FROM ")
                                + QString::fromLatin1(table))
                         .toString();
        return state.join(u' ');
    }
};

// The worked example: a bill for 10 of P (A 4 at 5.00, B 2 at 12.50, labour 30, overhead 10,
// P's share 80 %, by-product S 1) imported for 25 of P.
TEST_F(ProductionCore, TheImportOfTheExampleScalesTheBillToTheQuantityProduced)
{
    writeBill(mDb, {});
    const auto found = bill();
    ASSERT_TRUE(found);
    // The scale is 25 / 10 = 2.5: A 4 becomes 10, B 2 becomes 5, labour 30 becomes 75 and overhead
    // 10 becomes 25.
    const auto imported = Production::importComponents(*found, 25);
    ASSERT_TRUE(imported);
    EXPECT_DOUBLE_EQ(imported->labour, 75.00);
    EXPECT_DOUBLE_EQ(imported->overhead, 25.00);
    ASSERT_EQ(imported->components.size(), 2);
    const struct
    {
        const char *code;
        double quantity, rate, amount;
    } components[] = {{"A", 10, 5.00, 50.00}, {"B", 5, 12.50, 62.50}};
    for (int i = 0; i < 2; ++i) {
        const TradingLine &line = imported->components[i];
        SCOPED_TRACE(components[i].code);
        EXPECT_EQ(line.itemCode.toString(), QString::fromLatin1(components[i].code));
        EXPECT_DOUBLE_EQ(*line.amounts.quantity, components[i].quantity);
        EXPECT_DOUBLE_EQ(*line.amounts.totalQuantity, components[i].quantity);
        EXPECT_DOUBLE_EQ(*line.amounts.rate, components[i].rate);
        EXPECT_DOUBLE_EQ(*line.amounts.grossAmt, components[i].amount);
        EXPECT_DOUBLE_EQ(*line.amounts.itemValue, components[i].amount);
        // The import names no batch; a component's batch is left for later entry.
        EXPECT_TRUE(line.batchNo.isNull());
    }
    // 50.00 + 62.50 + 75.00 + 25.00 = 212.50, of which P takes 80 %, 170.00, or 6.80 for each of
    // the 25.
    EXPECT_DOUBLE_EQ(imported->cost, 212.50);
    EXPECT_DOUBLE_EQ(imported->productAmount, 170.00);
    EXPECT_DOUBLE_EQ(imported->productRate, 6.80);
    ASSERT_TRUE(imported->byProduct);
    EXPECT_EQ(imported->byProduct->itemCode.toString(), QStringLiteral("S"));
    // The by-product scales like a component, 1 × 2.5, and takes what P leaves: 212.50 - 170.00 =
    // 42.50, which is 17.00 each.
    EXPECT_DOUBLE_EQ(*imported->byProduct->amounts.quantity, 2.5);
    EXPECT_DOUBLE_EQ(*imported->byProduct->amounts.grossAmt, 42.50);
    EXPECT_DOUBLE_EQ(*imported->byProduct->amounts.rate, 17.00);

    const Production::Values v = example();
    // Material counts the component lines alone, 50.00 + 62.50, and the blank rows around them add
    // nothing to any of the three totals.
    EXPECT_DOUBLE_EQ(v.material(), 112.50);
    EXPECT_DOUBLE_EQ(v.costOfProduction(), 212.50);
    EXPECT_DOUBLE_EQ(v.goodsManufactured(), 212.50);
}

// The cost the import shares is the sum of what it writes, to the cent: a batch of 3 whose
// labour and overhead scale to 1.67 each gives the product 4.34, so the document balances.
TEST_F(ProductionCore, TheImportSharesTheCostItWritesToTheCent)
{
    // The scale is 1 / 3. Labour and overhead come to 1.666... and are written as 1.67 each, and A
    // comes to 0.2 at 5.00 = 1.00, so the written lines add up to 4.34. Sharing the unrounded
    // 4.333... would give 4.33, one cent short of the lines.
    ProductionTestData::Bill thirds;
    thirds.batchSize = 3;
    thirds.labour = 5;
    thirds.overhead = 5;
    thirds.productShare = 100;
    // The by-product's quantity stays at 1, yet no by-product line may come out.
    thirds.byProduct.clear();
    thirds.components = {{QStringLiteral("A"), QStringLiteral("Part A"), 0.6}};
    writeBill(mDb, thirds);
    const auto imported = Production::importComponents(*bill(), 1);
    ASSERT_TRUE(imported);
    EXPECT_DOUBLE_EQ(imported->labour, 1.67);
    EXPECT_DOUBLE_EQ(imported->overhead, 1.67);
    EXPECT_DOUBLE_EQ(*imported->components[0].amounts.grossAmt, 1.00);
    EXPECT_DOUBLE_EQ(imported->productAmount, 4.34);
    EXPECT_FALSE(imported->byProduct);
    // Nothing to scale by: no batch size, or no quantity.
    Production::Bill empty = *bill();
    // A batch size of 0 leaves no scale to work out and a quantity of 0 no rate per piece; both
    // give no import at all instead of one full of zeros.
    empty.batchSize = 0;
    EXPECT_FALSE(Production::importComponents(empty, 1));
    EXPECT_FALSE(Production::importComponents(*bill(), 0));
}

// One bill is read: the product's highest-numbered bill of the signed-in company, of any year;
// the code is matched exactly (letter case ignored, no pattern); a component no longer in the
// catalogue is left out.
TEST_F(ProductionCore, TheBillReadIsTheProductsHighestNumberedOfTheCompany)
{
    ProductionTestData::Bill first;
    writeBill(mDb, first);
    ProductionTestData::Bill earlierYear; // of another year
    earlierYear.docNo = 3;
    // The lookup takes a company but no year, so this bill wins over number 1 by its number alone.
    earlierYear.fyId = Year + 1;
    earlierYear.batchSize = 20;
    // B stands before A to show that the stored line order is kept and not sorted by code. GONE
    // has no row in StockLevel3, so only two of the three lines come back.
    earlierYear.components = {{QStringLiteral("B"), QStringLiteral("Part B"), 1},
                              {QStringLiteral("GONE"), QStringLiteral("Removed"), 1},
                              {QStringLiteral("A"), QStringLiteral("Part A"), 2}};
    writeBill(mDb, earlierYear);
    ProductionTestData::Bill otherCompany;
    // The highest number of all, but in the next company: it would be returned for P if the
    // company were not part of the search.
    otherCompany.docNo = 9;
    otherCompany.companyId = Company + 1;
    otherCompany.batchSize = 50;
    writeBill(mDb, otherCompany);

    const auto found = bill();
    ASSERT_TRUE(found);
    EXPECT_EQ(found->docNo, 3);
    EXPECT_DOUBLE_EQ(found->batchSize, 20);
    ASSERT_EQ(found->lines.size(), 2);
    EXPECT_EQ(found->lines[0].itemCode, QStringLiteral("B"));
    // The bill's lines store no cost; 12.5 is the item's own cost from the catalogue row added in
    // SetUp.
    EXPECT_DOUBLE_EQ(found->lines[0].cost, 12.5);
    EXPECT_EQ(found->lines[1].itemCode, QStringLiteral("A"));

    EXPECT_EQ(bill(QStringLiteral("P"), Company + 1)->docNo, 9);
    EXPECT_EQ(bill(QStringLiteral("p"))->docNo, 3);
    // As LIKE patterns both this text and the single underscore below would match P, so finding
    // nothing shows that the code is compared as a whole.
    EXPECT_FALSE(bill(QStringLiteral("P%")));
    EXPECT_FALSE(bill(QStringLiteral("_")));
    // S appears in the bills only as a by-product, which does not make it a product with a bill.
    EXPECT_FALSE(bill(QStringLiteral("S")));
}

// The example's save: the header with its amounts, the components at Main Store (stock out) and
// the products at the Shop (stock in), each numbered from 1, and the voucher: output Dr 212.50,
// input Cr 112.50, labour Cr 75.00, overhead Cr 25.00, no party line.
TEST_F(ProductionCore, TheExampleIsSavedWithItsHeaderLinesAndVoucher)
{
    Production::Values v = example();
    ASSERT_FALSE(Production::check(mDb, v, inputs(v)).refused());
    const qint64 tranNo = save(v);
    ASSERT_GT(tranNo, 0);

    // The header reuses general columns: PartyCode and text1 hold the input account, PartyCode2
    // and text2 the output account, text3 and text4 the outsourced party (0 and empty here).
    // Discount holds the material 112.5, Carriage the labour 75, Received the overhead 25, Balance
    // the outsourcing charges 0 and TrAmount the total 212.5.
    EXPECT_EQ(
        rowsOf(QStringLiteral("SELECT DocNo, DocNo2, TranType, PartyCode, PartyCode2, text1, "
                              "text2, text3, text4, Discount, Carriage, Received, Balance, "
                              "TrAmount, WordsAmt, LocationFrom, LocationTo, Posted, Cancel, "
                              "InvLedger, FYID, CompanyID FROM Transactions WHERE TranNo = ?"),
               tranNo),
        QStringList{QStringLiteral("1|1|42|50001002|50001008|Purchases|Goods Manufactured|0||"
                                   "112.5|75|25|0|212.5|two hundred twelve and 50/100 only.|1|"
                                   "2|1|0|0|1|1")});
    // Serial starts again at 1 for each side, so the products are sorted ahead of the components
    // by whether StockIn is NULL. The dash shows that a component's StockIn is NULL and not 0.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT Serial, ItemCode, Packs, StockOut, IFNULL(StockIn, "
                                    "'-'), Rate, GrossAmt, LocationID FROM StockFlow WHERE TranNo "
                                    "= ? ORDER BY StockIn IS NULL, Serial"),
                     tranNo),
              (QStringList{
                  QStringLiteral("1|P|25||25|6.8|170|2"), QStringLiteral("2|S|2.5||2.5|17|42.5|2"),
                  QStringLiteral("1|A|10|10|-|5|50|1"), QStringLiteral("2|B|5|5|-|12.5|62.5|1")}));
    EXPECT_EQ(voucherOf(tranNo),
              (QStringList{QStringLiteral("50001008|Goods Manufactured|Run 7|212.50|0.00"),
                           QStringLiteral("50001002|Purchases|Run 7|0.00|112.50"),
                           QStringLiteral("50002001|Labour Wages|Run 7|0.00|75.00"),
                           QStringLiteral("50003001|Factory Overhead|Run 7|0.00|25.00")}));
}

// Stock falls at the Location From and rises at the Location To only while the document is
// posted and not cancelled; then the costing counts the production as a receipt of P at 6.80.
TEST_F(ProductionCore, StockAndCostMoveOnlyWhilePostedAndNotCancelled)
{
    const struct
    {
        bool posted, cancel;
    } cases[] = {{true, false}, {false, false}, {true, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "posted " << c.posted << " cancel " << c.cancel);
        // Every round saves document number 1, so the previous round's documents go first. This
        // must come before example(), which writes the bill it then reads.
        mDb.exec(QStringLiteral("DELETE FROM Transactions"));
        Production::Values v = example();
        v.header.posted = c.posted;
        v.header.cancel = c.cancel;
        ASSERT_GT(save(v), 0);
        const bool counts = c.posted && !c.cancel;
        const auto onHand = [this](const char *item, int location) {
            return *CountingRules::stockOnHand(mDb, scope(), QString::fromLatin1(item), {location});
        };
        // No purchase was entered, so consuming 10 of A takes the stock at Main Store below zero
        // to -10.
        EXPECT_DOUBLE_EQ(onHand("A", 1), counts ? -10 : 0);
        EXPECT_DOUBLE_EQ(onHand("A", 2), 0);
        EXPECT_DOUBLE_EQ(onHand("P", 2), counts ? 25 : 0);
        EXPECT_DOUBLE_EQ(onHand("S", 2), counts ? 2.5 : 0);
        EXPECT_DOUBLE_EQ(onHand("P", 1), 0);

        QString error;
        ASSERT_TRUE(updateAverageCosts(mDb, Year, Company, mStart, mEnd, &error))
            << error.toStdString();
        // The item row is not reset between rounds: the second begins with the 6.80 left by the
        // first, so expecting 0 there shows that the costing run also withdraws a cost that no
        // counted receipt supports.
        EXPECT_DOUBLE_EQ(
            mDb.scalar(
                   QStringLiteral("SELECT ValuationCost2 FROM StockLevel3 WHERE ItemCode = 'P'"))
                .toDouble(),
            counts ? 6.80 : 0);
    }
}

// An edit that drops the outsourcing rewrites the voucher one line shorter; the stock lines keep
// their keys.
TEST_F(ProductionCore, AnEditDroppingOutsourcingRewritesTheVoucherOneLineShorter)
{
    Production::Values v = example();
    v.party = {Outsourcer, QStringLiteral("Outsource Works")};
    v.outsourcing = 20;
    // The charge of 20 raises the cost to 232.50, so P must rise from 170 to 190 (190 + 42.50 =
    // 232.50), at 190 / 25 = 7.6 each.
    v.products[1].amounts.grossAmt = v.products[1].amounts.itemValue = 190;
    v.products[1].amounts.rate = 7.6;
    ASSERT_FALSE(Production::check(mDb, v, inputs(v)).refused());
    const qint64 tranNo = save(v);
    ASSERT_EQ(voucherOf(tranNo).size(), 5);
    EXPECT_EQ(voucherOf(tranNo).last(),
              QStringLiteral("21001002|Outsource Works|Run 7|0.00|20.00"));
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT text3, text4, Balance FROM Transactions WHERE TranNo "
                                    "= ?"),
                     tranNo),
              QStringList{QStringLiteral("21001002|Outsource Works|20")});
    const QStringList keys = rowsOf(
        QStringLiteral("SELECT FlowId FROM StockFlow WHERE TranNo = ? ORDER BY FlowId"), tranNo);

    // The document as loaded again, edited.
    const QStringList flowIds = keys;
    // The keys are listed in ascending order and handed out as A, B, P, S, which relies on the
    // first save having inserted the components before the products. A line that carries its key
    // is rewritten in place.
    v.components[0].flowId = flowIds[0].toLongLong();
    v.components[1].flowId = flowIds[1].toLongLong();
    v.products[1].flowId = flowIds[2].toLongLong();
    v.products[2].flowId = flowIds[3].toLongLong();
    v.outsourcing = 0;
    v.party = {};
    // With the charge gone the cost is 212.50 again, so P goes back to 170. Balance is judged on
    // the amounts, so the rate can stay as it was.
    v.products[1].amounts.grossAmt = v.products[1].amounts.itemValue = 170;
    ASSERT_FALSE(Production::check(mDb, v, inputs(v)).refused());
    // The same TranNo shows that the second save was an edit and not a new document.
    ASSERT_EQ(save(v), tranNo);
    EXPECT_EQ(voucherOf(tranNo),
              (QStringList{QStringLiteral("50001008|Goods Manufactured|Run 7|212.50|0.00"),
                           QStringLiteral("50001002|Purchases|Run 7|0.00|112.50"),
                           QStringLiteral("50002001|Labour Wages|Run 7|0.00|75.00"),
                           QStringLiteral("50003001|Factory Overhead|Run 7|0.00|25.00")}));
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT FlowId FROM StockFlow WHERE TranNo = ? ORDER BY "
                                    "FlowId"),
                     tranNo),
              keys);
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT text3, text4, Balance FROM Transactions WHERE TranNo "
                                    "= ?"),
                     tranNo),
              QStringList{QStringLiteral("0||0")});
}

// Each check refuses with its own message; the number is looked up only once it is a number
// and compared as one, in the year and company of the kind.
TEST_F(ProductionCore, EachCheckRefusesWithItsMessage)
{
    // Three numbers are taken: 7 by a production document here, 8 by another kind of document and
    // 9 by a production document of the next company. Only 7 may block a new one.
    Production::Values stored = example();
    stored.header.docNo = 7;
    ASSERT_GT(save(stored), 0);
    TestData::addDocument(mDb, DocKind::ProductionNote, 8, Company, Year);
    TestData::addDocument(mDb, DocKind::Production, 9, Company + 1, Year);

    using Change = std::function<void(Production::Values &, Production::Inputs &)>;
    const struct
    {
        const char *name;
        Change change;
        QString message;
    } cases[] = {
        {"number of another production document, typed with a leading zero",
         [](auto &v, auto &in) {
             // Compared as text, 007 would differ from the stored 7 and slip through as a new
             // number.
             v.header.docNo = 7;
             in.docNoText = QStringLiteral("007");
         },
         QStringLiteral("This Serial No. already exists. Saving this would create duplicate "
                        "values.")},
        {"number that is not one goes to no query",
         [](auto &, auto &in) { in.docNoText = QStringLiteral("7 OR 1=1"); },
         QStringLiteral("Serial number must be a numeric figure.")},
        {"date before the year",
         [this](auto &v, auto &) { v.header.tranDate = mStart.addDays(-1); },
         QStringLiteral("Transaction date cannot be before starting date of financial year.")},
        {"date after the year", [this](auto &v, auto &) { v.header.tranDate = mEnd.addDays(1); },
         QStringLiteral("Transaction date cannot be after ending date of financial year.")},
        {"location from", [](auto &, auto &in) { in.locationFromValid = false; },
         QStringLiteral("Select a correct location of inventory to transfer from.")},
        {"location to", [](auto &, auto &in) { in.locationToValid = false; },
         QStringLiteral("Select a correct location of inventory to transfer to.")},
        {"employee", [](auto &, auto &in) { in.employeeValid = false; },
         QStringLiteral("Select a correct employee or leave it blank if you do not want to save "
                        "an employee reference.")},
        {"input account", [](auto &, auto &in) { in.inputValid = false; },
         QStringLiteral("Select an appropriate input account to be credited.")},
        {"output account", [](auto &, auto &in) { in.outputValid = false; },
         QStringLiteral("Select an appropriate output account to be debited.")},
        {"charges without a party",
         [](auto &v, auto &in) {
             // One cent of charges is enough to require a party. It also puts the document out of
             // balance by 0.01, so the message expected here shows that the party is checked
             // before the balance.
             in.partyValid = false;
             v.outsourcing = 0.01;
         },
         QStringLiteral("Select a correct production outsourced party.")},
        {"negative labour",
         [](auto &v, auto &) {
             // -5 + 105 is still 100, so the document balances and only the check on the sign can
             // refuse it. The next two cases keep their totals in the same way.
             v.labour = -5;
             v.overhead = 105;
         },
         QStringLiteral("Labour cost cannot be negative.")},
        {"negative overhead",
         [](auto &v, auto &) {
             v.overhead = -5;
             v.labour = 105;
         },
         QStringLiteral("Factory overhead cannot be negative.")},
        {"negative outsourcing",
         [](auto &v, auto &) {
             // 80 + 25 - 5 = 100, again the cost of the example.
             v.outsourcing = -5;
             v.labour = 80;
         },
         QStringLiteral("Outsourcing charges cannot be negative.")},
        {"goods manufactured 0.01 above the cost",
         [](auto &v, auto &) { v.products[1].amounts.grossAmt = 170.01; },
         Production::balanceRefusal()},
        {"goods manufactured 0.01 below the cost", [](auto &v, auto &) { v.labour = 75.01; },
         Production::balanceRefusal()},
    };
    // Each case alters its own copy, so no change carries over into the next one. The base has the
    // free number 1 and passes every check until a case breaks one thing.
    const Production::Values base = example();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Production::Values v = base;
        Production::Inputs in = inputs(v);
        c.change(v, in);
        EXPECT_EQ(Production::check(mDb, v, in).refusal, c.message);
    }
    // What passes: the number of a production note, of another company's production document,
    // no outsourcing with an unmatched party, the stored document keeping its own number.
    for (const qint64 number : {8, 9}) {
        Production::Values v = base;
        v.header.docNo = number;
        Production::Inputs in = inputs(v);
        // Without outsourcing charges an unmatched party is no reason to refuse.
        in.partyValid = false;
        EXPECT_FALSE(Production::check(mDb, v, in).refused()) << number;
    }
    // The number 7 is found, but on this very document, since inputs() passes its TranNo as the
    // loaded one.
    EXPECT_FALSE(Production::check(mDb, stored, inputs(stored)).refused());
}

// A save that the writer refuses (a voucher that would not balance) writes nothing.
TEST_F(ProductionCore, AFailingSaveLeavesTheFileUnchanged)
{
    Production::Values v = example();
    v.products[1].amounts.grossAmt = 170.01;
    // Taken after example(), because the bill written there adds rows to the same tables.
    const QString before = tablesState();
    QString error;
    // Called directly, without check before it, so the refusal has to come from the save itself: a
    // debit of 212.51 against credits of 212.50. The fixture's own save() would report the failure
    // as a test error.
    EXPECT_FALSE(Production::save(mDb, v, context(), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(tablesState(), before);
}

// The note's rows: the products first in line order, then the components from the smallest
// quantity consumed, each row filling only its own column group.
TEST_F(ProductionCore, ThePrintRowsListProductsFirstThenComponentsByQuantity)
{
    Production::Values v = example();
    const qint64 tranNo = save(v);
    RecordSet rows;
    QString error;
    ASSERT_TRUE(Production::openPrintLines(rows, mDb, tranNo, &error)) << error.toStdString();
    QStringList listed;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        listed << QStringList{rows.value(QStringLiteral("itemcode")).toString(),
                              rows.value(QStringLiteral("Qty")).toString(),
                              rows.value(QStringLiteral("valueout")).toString(),
                              rows.value(QStringLiteral("Qtyout")).toString(),
                              rows.value(QStringLiteral("valuein")).toString()}
                      .join(u'|');
    // Qty and valueout belong to the components, Qtyout and valuein to the products; in the group
    // that is not its own a row has an empty quantity and a value of 0. B with 5 comes ahead of A
    // with 10, although A is the first component line.
    EXPECT_EQ(listed, (QStringList{QStringLiteral("P||0|25|170"), QStringLiteral("S||0|2.5|42.5"),
                                   QStringLiteral("B|5|62.5||0"), QStringLiteral("A|10|50||0")}));
}

} // namespace
} // namespace meridex
