#include "base/accounttypes.h"
#include "base/clock.h"
#include "base/drilldown.h"
#include "base/documentkinds.h"
#include "base/rights.h"
#include "documents/common/awaitingbatches.h"
#include "documents/common/documentlines.h"
#include "documents/common/documentstestdata.h"
#include "documents/common/documentwindowfixture.h"
#include "documents/common/linegrid.h"
#include "documents/production/findproduction.h"
#include "documents/production/production.h"
#include "documents/production/productiontestdata.h"
#include "documents/production/productionwindow.h"
#include "platform/ui/pagedquerymodel.h"
#include "platform/db/starterrows.h"
#include "platform/ui/messages.h"
#include "shell/parent.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace meridex {
namespace {

using W = ProductionWindow;
constexpr qint64 Outsourcer = 21001002;

// Signed in as the administrator, with the items of the worked example (components A at a
// manual cost of 5.00 and B of 12.50, product P and by-product S at weighted average), a second
// location "Shop", a supplier who takes outsourced work and P's bill of material; opens the
// production window as its menu entry does and types into it.
class ProductionWindows : public DocumentWindowFixture
{
protected:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        add("StockLocation", {"LocationID", "LocationName"}, {2, "Shop"});
        add("StockLevel1", {"CatID", "CatName"}, {"MAN", "Manufacturing"});
        add("StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"MAN01", "Parts", "MAN"});
        for (const auto &[code, name, type, cost] :
             {std::tuple{"A", "Part A", 0, 5.0}, std::tuple{"B", "Part B", 0, 12.5},
              std::tuple{"P", "Product P", 1, 0.0}, std::tuple{"S", "Scrap S", 1, 0.0}})
            add("StockLevel3",
                {"ItemCode", "ItemName", "Unit", "ValuationType", "ValuationCost2", "Tax1RateType",
                 "Tax1Rate", "Tax2RateType", "Tax2Rate", "Status", "CatID", "SubCatID"},
                {code, name, "Pcs", type, cost, 1, 17.0, 0, 1.0, 0, "MAN", "MAN01"});
        add("AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"},
            {Outsourcer, "Outsource Works", 210, 21001});
        ProductionTestData::Bill bill;
        bill.companyId = parent()->session().CompanyID;
        bill.fyId = parent()->session().FYID;
        ProductionTestData::writeBill(db(), bill);
        loadCachedLists(true);
    }

    QDate day(int n) const { return financialYearStartFor(Clock::today()).addDays(n); }

    W *open()
    {
        auto *window = qobject_cast<W *>(parent()->openWindow(QStringLiteral("Production")));
        EXPECT_NE(window, nullptr);
        if (window)
            window->PrintTimer->setInterval(0);
        return window;
    }

    static bool typeIn(W *window, int row, int column, const QString &text)
    {
        return storeCell(window->GridIn, window->SubTranIn, row, column, text);
    }
    static bool typeOut(W *window, int row, int column, const QString &text)
    {
        return storeCell(window->GridOut, window->SubTranOut, row, column, text);
    }

    // A posted purchase bill bringing quantity of item's batch in at location 1, at value.
    void purchase(const QString &item, const QString &batch, double quantity, double value)
    {
        QSqlQuery header = db().query(
            QStringLiteral("INSERT INTO Transactions (DocNo, DocNo2, TranDate, TranType, FYID, "
                           "CompanyID, Posted, Cancel, InvLedger, UserAdded, UserEdited) VALUES "
                           "(?, ?, ?, ?, ?, ?, 1, 0, 0, 1, 1)"),
            {++mBills, mBills, day(1).toString(Qt::ISODate), DocKind::PurchaseTaxBill,
             parent()->session().FYID, parent()->session().CompanyID});
        ASSERT_TRUE(header.isActive());
        add("StockFlow",
            {"TranNo", "Serial", "ItemCode", "BatchNo", "Expiry", "StockIn", "ItemValue",
             "LocationID"},
            {header.lastInsertId(), 1, item, batch, "2030-06-30", quantity, value, 1});
    }

    // The worked example entered as the operator does: 25 of P, then Import Components.
    void enterExample(W *window)
    {
        ASSERT_TRUE(typeOut(window, 0, W::ItemCodeCol, QStringLiteral("P")));
        ASSERT_TRUE(typeOut(window, 0, W::PacksCol, QStringLiteral("25")));
        window->GridOut->setCurrentIndex(window->SubTranOut->index(0, W::ItemCodeCol));
        window->ImportBttn->click();
        ASSERT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    }

    // A production document of the example saved through the core entry, as another sitting of
    // the window left it: posted unless said, its product in productBatch (none: no batch).
    qint64 storedExample(qint64 docNo, const QString &remarks, double outsourcing = 0,
                         bool posted = true, const QString &productBatch = {})
    {
        const auto bill =
            Production::billOfMaterial(db(), parent()->session().CompanyID, QStringLiteral("P"));
        const auto imported = Production::importComponents(*bill, 25);
        Production::Values v;
        v.header.docNo = docNo;
        v.header.tranDate = day(3);
        v.header.desc = remarks;
        v.header.posted = posted;
        v.locationFrom = 1;
        v.locationTo = 2;
        v.input = {SystemAccount::Purchases, QStringLiteral("Purchases")};
        v.output = {SystemAccount::GoodsManufactured, QStringLiteral("Goods Manufactured")};
        if (outsourcing > 0)
            v.party = {Outsourcer, QStringLiteral("Outsource Works")};
        v.labour = imported->labour;
        v.overhead = imported->overhead;
        v.outsourcing = outsourcing;
        v.components = imported->components;
        TradingLine product;
        product.itemCode = QStringLiteral("P");
        product.itemName = QStringLiteral("Product P");
        if (!productBatch.isEmpty())
            product.batchNo = productBatch;
        product.amounts.quantity = 25;
        product.amounts.rate = (imported->productAmount + outsourcing) / 25;
        product.amounts.grossAmt = product.amounts.itemValue =
            imported->productAmount + outsourcing;
        v.products = {product, *imported->byProduct};
        const SaveContext context{parent()->session().FYID, parent()->session().CompanyID, 1,
                                  QDateTime(day(3), QTime(9, 0)), false};
        QString error;
        const auto saved = Production::save(db(), v, context, &error);
        EXPECT_TRUE(saved) << error.toStdString();
        return saved ? saved->tranNo : 0;
    }

    QString stored(const QString &sql, const QVariantList &params)
    {
        return TestData::rowsOf(db(), sql, params).join(u' ');
    }

    int mBills = 0;
};

// The worked example through the window: 25 of P and Import Components give A 10 = 50.00,
// B 5 = 62.50, labour 75.00, overhead 25.00, P 170.00 at 6.80 and S 2.5 at 17.00 on the row
// below, material 112.50 and both totals 212.50; the save writes the voucher Dr output 212.50,
// Cr input 112.50, Cr labour 75.00, Cr overhead 25.00, and the document loads back as saved.
TEST_F(ProductionWindows, TheImportedExampleIsTotalledAndSavedWithItsVoucher)
{
    W *window = open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->IHead[0]->currentData().toLongLong(), SystemAccount::Purchases);
    EXPECT_EQ(window->IHead[1]->currentData().toLongLong(), SystemAccount::GoodsManufactured);
    EXPECT_EQ(window->LocationList1->currentData().toInt(), parent()->session().SLocation);
    enterExample(window);

    const struct
    {
        DocumentLines *lines;
        int row;
        const char *code;
        double quantity, rate, amount;
    } rows[] = {
        {window->SubTranIn, 0, "A", 10, 5, 50},
        {window->SubTranIn, 1, "B", 5, 12.5, 62.5},
        {window->SubTranOut, 0, "P", 25, 6.8, 170},
        {window->SubTranOut, 1, "S", 2.5, 17, 42.5},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.code);
        EXPECT_EQ(r.lines->value(r.row, "ItemCode").toString(), QString::fromLatin1(r.code));
        EXPECT_DOUBLE_EQ(r.lines->value(r.row, "Packs").toDouble(), r.quantity);
        EXPECT_DOUBLE_EQ(r.lines->value(r.row, "Rate").toDouble(), r.rate);
        EXPECT_DOUBLE_EQ(r.lines->value(r.row, "GrossAmt").toDouble(), r.amount);
    }
    EXPECT_TRUE(window->SubTranIn->value(2, "ItemCode").isNull());
    EXPECT_EQ(window->GridOut->currentIndex().row(), 1) << "the by-product's row is current";
    const std::pair<QLineEdit *, const char *> boxes[] = {
        {window->TotL, "75.00"},  {window->TotFOH, "25.00"},  {window->TotOS, "0.00"},
        {window->TotM, "112.50"}, {window->TotCOP, "212.50"}, {window->TotCGM, "212.50"},
    };
    for (const auto &[box, text] : boxes)
        EXPECT_EQ(box->text(), QString::fromLatin1(text));
    EXPECT_TRUE(
        window->AmtWords->text().endsWith(QStringLiteral("two hundred twelve and 50/100 only.")));

    window->LocationList2->setCurrentIndex(window->LocationList2->findData(2));
    const qint64 tranNo = saved(window);
    ASSERT_GT(tranNo, 0);
    EXPECT_EQ(voucherOf(tranNo),
              (QStringList{QStringLiteral("50001008|212.50|"), QStringLiteral("50001002||112.50"),
                           QStringLiteral("50002001||75.00"), QStringLiteral("50003001||25.00")}));
    EXPECT_EQ(stored(QStringLiteral("SELECT ItemCode, Serial, StockOut, LocationID FROM StockFlow "
                                    "WHERE TranNo = ? AND StockIn IS NULL ORDER BY Serial"),
                     {tranNo}),
              QStringLiteral("A|1|10|1 B|2|5|1"));
    EXPECT_EQ(stored(QStringLiteral("SELECT ItemCode, Serial, StockIn, LocationID FROM StockFlow "
                                    "WHERE TranNo = ? AND StockOut IS NULL ORDER BY Serial"),
                     {tranNo}),
              QStringLiteral("P|1|25|2 S|2|2.5|2"));
    EXPECT_TRUE(window->NewRec);
    EXPECT_EQ(window->TotCGM->text(), QStringLiteral("0.00"));

    load(window, tranNo);
    EXPECT_EQ(window->TotL->text(), QStringLiteral("75.00"));
    EXPECT_EQ(window->TotM->text(), QStringLiteral("112.50"));
    EXPECT_EQ(window->TotCGM->text(), QStringLiteral("212.50"));
    EXPECT_EQ(window->SubTranIn->value(1, "ItemCode").toString(), QStringLiteral("B"));
    EXPECT_EQ(window->SubTranOut->value(1, "ItemCode").toString(), QStringLiteral("S"));
    EXPECT_EQ(window->IHead[0]->currentText(), QStringLiteral("Purchases"));
}

// A new document offers 500 blank lines in each grid, the last of them typed into as the first
// is; the outsourced party box lists every customer and supplier by code, each with its code, and
// a party typed by name is the one saved.
TEST_F(ProductionWindows, ANewDocumentOffersItsBlankLinesAndEveryParty)
{
    W *window = open();
    ASSERT_NE(window, nullptr);
    for (const DocumentLines *lines : {window->SubTranIn, window->SubTranOut}) {
        ASSERT_EQ(lines->rowCount(), 500);
        EXPECT_TRUE(lines->isBlank(0));
        EXPECT_TRUE(lines->isBlank(499));
    }
    ASSERT_TRUE(typeIn(window, 499, W::ItemCodeCol, QStringLiteral("A")));
    ASSERT_TRUE(typeOut(window, 499, W::ItemCodeCol, QStringLiteral("P")));
    EXPECT_EQ(window->SubTranIn->value(499, QStringLiteral("ItemName")).toString(),
              QStringLiteral("Part A"));
    EXPECT_EQ(window->SubTranOut->value(499, QStringLiteral("ItemName")).toString(),
              QStringLiteral("Product P"));

    const QStringList parties =
        TestData::rowsOf(db(),
                         QStringLiteral("SELECT AccCode, AccName FROM AccLevel3 WHERE Level1ID IN "
                                        "(?, ?) ORDER BY AccCode"),
                         {AccountType::Customers, AccountType::Suppliers});
    ASSERT_FALSE(parties.isEmpty());
    QStringList listed;
    for (int entry = 0; entry < window->PartyList->count(); ++entry)
        listed << window->PartyList->itemData(entry).toString() + u'|'
                      + window->PartyList->itemText(entry);
    EXPECT_EQ(listed, parties);
    EXPECT_EQ(window->PartyList->currentIndex(), -1);
    EXPECT_TRUE(window->PartyList->currentText().isEmpty());
    window->PartyList->setEditText(QStringLiteral("outsource works"));
    EXPECT_EQ(window->values().party.code, Outsourcer);
}

// Import Components asks for a product with a quantity; a product without a bill of material
// changes nothing and says nothing; the components come after rows already entered.
TEST_F(ProductionWindows, ImportNeedsAProductWithAQuantityAndAppendsToTheComponents)
{
    W *window = open();
    window->ImportBttn->click();
    EXPECT_EQ(responder.texts(),
              QStringList{QStringLiteral("Select a correct product with quantity greater than 0 "
                                         "to import components.")});
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Select Correct Product"));
    ASSERT_TRUE(typeOut(window, 0, W::ItemCodeCol, QStringLiteral("P")));
    responder.clear();
    window->ImportBttn->click();
    EXPECT_EQ(responder.messages().size(), 1) << "a quantity of 0";

    ASSERT_TRUE(typeOut(window, 0, W::ItemCodeCol, QStringLiteral("S")));
    ASSERT_TRUE(typeOut(window, 0, W::PacksCol, QStringLiteral("4")));
    responder.clear();
    window->ImportBttn->click();
    EXPECT_TRUE(responder.messages().isEmpty());
    EXPECT_TRUE(window->SubTranIn->value(0, "ItemCode").isNull());
    EXPECT_EQ(window->TotL->text(), QStringLiteral("0.00"));

    ASSERT_TRUE(typeIn(window, 3, W::ItemCodeCol, QStringLiteral("B")));
    ASSERT_TRUE(typeIn(window, 3, W::PacksCol, QStringLiteral("1")));
    ASSERT_TRUE(typeOut(window, 0, W::ItemCodeCol, QStringLiteral("P")));
    ASSERT_TRUE(typeOut(window, 0, W::PacksCol, QStringLiteral("10")));
    window->GridOut->setCurrentIndex(window->SubTranOut->index(0, W::ItemCodeCol));
    window->ImportBttn->click();
    EXPECT_EQ(window->SubTranIn->value(0, "ItemCode").toString(), QStringLiteral("B"));
    EXPECT_EQ(window->SubTranIn->value(1, "ItemCode").toString(), QStringLiteral("A"));
    EXPECT_EQ(window->SubTranIn->value(2, "ItemCode").toString(), QStringLiteral("B"));
    EXPECT_TRUE(window->SubTranIn->value(3, "ItemCode").isNull());
    EXPECT_EQ(window->TotL->text(), QStringLiteral("30.00"));
    EXPECT_EQ(window->TotM->text(), QStringLiteral("57.50"));
}

// The checks speak in their order, each once those before it pass; the number is tested as a
// number before any query; a negative cost figure and a goods manufactured 0.01 off the cost of
// production are refused with their messages; nothing is written until all pass.
TEST_F(ProductionWindows, ChecksRefuseInTheirOrder)
{
    add("Employees", {"EmpID", "EmpName", "Status"}, {7, "Sadia", 0});
    W *window = open();
    // Number 1: one product of no value, from nothing.
    ASSERT_TRUE(typeOut(window, 0, W::ItemCodeCol, QStringLiteral("P")));
    ASSERT_TRUE(typeOut(window, 0, W::PacksCol, QStringLiteral("1")));
    ASSERT_TRUE(typeOut(window, 0, W::RateCol, QStringLiteral("0")));
    responder.clear();
    window->SaveBttn->click();
    ASSERT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    const int documents = count(QStringLiteral("SELECT COUNT(*) FROM Transactions"));

    window->DocNo->setText(QStringLiteral("1"));
    window->TrDate->setDate(parent()->session().FYStart.addDays(-1));
    window->LocationList1->setCurrentIndex(-1);
    window->LocationList2->setCurrentIndex(-1);
    window->EmpList->setEditText(QStringLiteral("Nobody"));
    window->IHead[0]->setEditText(QStringLiteral("Nothing"));
    window->IHead[1]->setEditText(QStringLiteral("Nothing"));
    window->PartyList->setEditText(QStringLiteral("Nobody"));
    window->TotOS->setText(QStringLiteral("5.00"));
    window->TotL->setText(QStringLiteral("-5.00"));
    expectRefusals(
        window,
        {
            {[] {}, "This Serial No. already exists. Saving this would create duplicate values."},
            {[&] { window->DocNo->setText(QStringLiteral("1 OR 1=1")); },
             "Transaction date cannot be before starting date of financial year."},
            {[&] { window->TrDate->setDate(parent()->session().FYEnd.addDays(1)); },
             "Transaction date cannot be after ending date of financial year."},
            {[&] { window->TrDate->setDate(parent()->session().FYEnd); },
             "Serial number must be a numeric figure."},
            {[&] { window->DocNo->setText(QStringLiteral("2")); },
             "Select a correct location of inventory to transfer from."},
            {[&] { window->LocationList1->setCurrentIndex(0); },
             "Select a correct location of inventory to transfer to."},
            {[&] { window->LocationList2->setCurrentIndex(1); },
             "Select a correct employee or leave it blank if you do not want to save an employee "
             "reference."},
            {[&] { window->EmpList->setEditText(QStringLiteral("Sadia")); },
             "Select an appropriate input account to be credited."},
            {[&] { window->IHead[0]->setEditText(QStringLiteral("purchases")); },
             "Select an appropriate output account to be debited."},
            {[&] { window->IHead[1]->setEditText(QStringLiteral("Finished Goods Produced")); },
             "Select a correct production outsourced party."},
            {[&] { window->PartyList->setEditText(QStringLiteral("Outsource Works")); },
             "Transaction must have an item with some quantity or bonus."},
            {[&] {
                 ASSERT_TRUE(typeOut(window, 0, W::ItemCodeCol, QStringLiteral("P")));
                 ASSERT_TRUE(typeOut(window, 0, W::PacksCol, QStringLiteral("1")));
                 ASSERT_TRUE(typeOut(window, 0, W::RateCol, QStringLiteral("0")));
             },
             "Labour cost cannot be negative."},
            {[&] { window->TotL->setText(QStringLiteral("0.00")); },
             "Total cost of goods produced must be equal to total value of goods manufactured."},
            {[&] {
                 ASSERT_TRUE(typeOut(window, 0, W::ItemCodeCol, QStringLiteral("P")));
                 ASSERT_TRUE(typeOut(window, 0, W::PacksCol, QStringLiteral("1")));
                 ASSERT_TRUE(typeOut(window, 0, W::RateCol, QStringLiteral("5.01")));
             },
             "Total cost of goods produced must be equal to total value of goods manufactured."},
        });
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions")), documents);
    ASSERT_TRUE(typeOut(window, 0, W::RateCol, QStringLiteral("5")));
    const qint64 tranNo = saved(window);
    EXPECT_EQ(stored(QStringLiteral("SELECT DocNo, EmpID, PartyCode, PartyCode2, text3, text4, "
                                    "LocationTo FROM Transactions WHERE TranNo = ?"),
                     {tranNo}),
              QStringLiteral("2|7|50001002|50001007|21001002|Outsource Works|2"));
    EXPECT_EQ(voucherOf(tranNo),
              (QStringList{QStringLiteral("50001007|5.00|"), QStringLiteral("50001002||0.00"),
                           QStringLiteral("21001002||5.00")}));
}

// Production 1 made Cabinet 5 at 319.468 (shown 319.47, its amount 1,597.34) and a by-product
// at 84.07 from a cost of production of 1,681.41. With the Cabinet at 4 the save is refused as
// unbalanced; the rate overtyped as 399.335 (1,597.34 over 4) keeps its third place, so the
// amount comes to 1,597.34 again and the document balances and is saved with that rate.
TEST_F(ProductionWindows, AnOvertypedRateKeepsItsPlacesAndBalancesTheProduction)
{
    Production::Values v;
    v.header.docNo = 1;
    v.header.tranDate = day(3);
    v.header.posted = true;
    v.locationFrom = 1;
    v.locationTo = 1;
    v.input = {SystemAccount::Purchases, QStringLiteral("Purchases")};
    v.output = {SystemAccount::GoodsManufactured, QStringLiteral("Goods Manufactured")};
    v.labour = 331.41;
    v.overhead = 100;
    const auto line = [](const char *code, double quantity, double rate, double amount) {
        TradingLine l;
        l.itemCode = QString::fromLatin1(code);
        l.itemName = QString::fromLatin1(code);
        l.unit = QStringLiteral("Pcs");
        l.amounts.quantity = quantity;
        l.amounts.rate = rate;
        l.amounts.grossAmt = l.amounts.itemValue = l.amounts.totalInclTax = amount;
        return l;
    };
    v.components = {line("A", 100, 5, 500), line("B", 60, 12.5, 750)};
    v.products = {line("P", 5, 319.468, 1597.34), line("S", 1, 84.07, 84.07)};
    const SaveContext context{parent()->session().FYID, parent()->session().CompanyID, 1,
                              QDateTime(day(3), QTime(9, 0)), false};
    QString error;
    const auto production = Production::save(db(), v, context, &error);
    ASSERT_TRUE(production) << error.toStdString();

    W *window = open();
    ASSERT_NE(window, nullptr);
    load(window, production->tranNo);
    ASSERT_EQ(window->TotCOP->text(), QStringLiteral("1681.41"));
    ASSERT_EQ(window->TotCGM->text(), QStringLiteral("1681.41"));
    ASSERT_TRUE(typeOut(window, 0, W::PacksCol, QStringLiteral("4")));
    EXPECT_EQ(window->TotCGM->text(), QStringLiteral("1361.94"));
    responder.clear();
    window->SaveBttn->click();
    expectOnly(QStringLiteral("Cannot Save"), Production::balanceRefusal());

    ASSERT_TRUE(typeOut(window, 0, W::RateCol, QStringLiteral("399.335")));
    EXPECT_EQ(window->SubTranOut->value(0, "Rate").toDouble(), 399.335);
    EXPECT_EQ(window->SubTranOut->value(0, "GrossAmt").toDouble(), 1597.34);
    EXPECT_EQ(window->TotCGM->text(), QStringLiteral("1681.41"));
    EXPECT_EQ(window->SubTranOut->index(0, W::RateCol).data().toString(), QStringLiteral("399.34"))
        << "the rate's column shows two places";
    ASSERT_EQ(saved(window), production->tranNo);
    EXPECT_EQ(stored(QStringLiteral("SELECT ItemCode, StockIn, Rate, GrossAmt FROM StockFlow "
                                    "WHERE TranNo = ? AND StockOut IS NULL ORDER BY Serial"),
                     {production->tranNo}),
              QStringLiteral("P|4|399.335|1597.34 S|1|84.07|84.07"));
    EXPECT_EQ(voucherOf(production->tranNo).first(), QStringLiteral("50001008|1681.41|"));
}

// Typed item codes are whole codes and take the cost the window recomputed when it opened
// (the cached list still holds the old one); a component's typed batch must be one of its own
// item's batches in stock.
TEST_F(ProductionWindows, TypedCodesTakeTheRecomputedCostAndBatchesBelongToTheItem)
{
    purchase(QStringLiteral("P"), QStringLiteral("P1"), 10, 800);
    purchase(QStringLiteral("A"), QStringLiteral("A1"), 40, 200);
    purchase(QStringLiteral("B"), QStringLiteral("G7"), 40, 500);
    W *window = open();
    EXPECT_FALSE(typeOut(window, 0, W::ItemCodeCol, QStringLiteral("P%")));
    window->GridOut->discardOpenEditor();
    ASSERT_TRUE(typeOut(window, 0, W::ItemCodeCol, QStringLiteral("P")));
    EXPECT_DOUBLE_EQ(window->SubTranOut->value(0, "Rate").toDouble(), 80);
    EXPECT_DOUBLE_EQ(window->SubTranOut->value(0, "Tax1Rate").toDouble(), 0) << "no taxes";

    ASSERT_TRUE(typeIn(window, 0, W::ItemCodeCol, QStringLiteral("A")));
    EXPECT_FALSE(typeIn(window, 0, W::BatchNoCol, QStringLiteral("G7"))) << "B's batch";
    window->GridIn->discardOpenEditor();
    ASSERT_TRUE(typeIn(window, 0, W::BatchNoCol, QStringLiteral("a1")));
    EXPECT_EQ(window->SubTranIn->value(0, "BatchNo").toString(), QStringLiteral("A1"));
    EXPECT_EQ(window->SubTranIn->value(0, "Expiry").toString(), QStringLiteral("2030-06-30"));
    // The product grid takes any batch typed, and offers no batch list.
    EXPECT_TRUE(typeOut(window, 0, W::BatchNoCol, QStringLiteral("NEW-1")));
    EXPECT_FALSE(window->BatchList->isVisible());

    // A component's batch is taken from the list of its item's batches in stock.
    ASSERT_TRUE(typeIn(window, 1, W::ItemCodeCol, QStringLiteral("B")));
    const QModelIndex batch = window->SubTranIn->index(1, W::BatchNoCol);
    window->GridIn->setCurrentIndex(batch);
    window->GridIn->edit(batch);
    ASSERT_TRUE(window->BatchList->isVisible());
    ASSERT_EQ(window->BatchList->count(), 1);
    EXPECT_EQ(window->BatchList->item(0)->text(),
              QStringLiteral("Batch G7 - Expiry 2030-06-30 - Balance 40"));
    window->BatchList->setCurrentRow(0);
    QTest::keyClick(window->BatchList, Qt::Key_Return);
    EXPECT_EQ(window->SubTranIn->value(1, "BatchNo").toString(), QStringLiteral("G7"));

    // An item taken from the pick list, in either grid, takes the recomputed cost and no tax.
    for (const auto &[grid, lines] : {std::pair{window->GridIn, window->SubTranIn},
                                      std::pair{window->GridOut, window->SubTranOut}}) {
        const QModelIndex code = lines->index(4, W::ItemCodeCol);
        grid->setCurrentIndex(code);
        grid->edit(code);
        QTest::keyClicks(grid->openEditor(), QStringLiteral("Product"));
        ASSERT_TRUE(grid->pickList()->isVisible());
        grid->pickList()->setFocus();
        grid->pickList()->setCurrentRow(0);
        QTest::keyClick(grid->pickList(), Qt::Key_Return);
        EXPECT_EQ(lines->value(4, "ItemCode").toString(), QStringLiteral("P"));
        EXPECT_DOUBLE_EQ(lines->value(4, "Rate").toDouble(), 80);
        EXPECT_DOUBLE_EQ(lines->value(4, "Tax1Rate").toDouble(), 0);
    }
}

// A line without an item: each grid refuses its cells with its own words, the expiry's naming
// an "expiry date"; only a component's rate is taken, without a word.
TEST_F(ProductionWindows, ALineWithoutAnItemRefusesAsEachGridWordsIt)
{
    W *window = open();
    ASSERT_NE(window, nullptr);
    const QString hint =
        QStringLiteral(" If you want to enter a service, then give 'Service' in Item Code Column.");
    struct Case
    {
        bool components;
        int column;
        const char *message; // nullptr: taken silently
    };
    const Case cases[] = {
        {true, W::ExpiryCol, "Select inventory item before entering expiry date."},
        {false, W::ExpiryCol, "Select inventory item before entering expiry date."},
        {true, W::PacksCol, "Select inventory item before entering quantity."},
        {false, W::RateCol, "Select inventory item before entering rate."},
        {true, W::RateCol, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.column) + (c.components ? " components" : " products"));
        responder.clear();
        const QString text =
            c.column == W::ExpiryCol ? QStringLiteral("31-12-2030") : QStringLiteral("7.5");
        const bool taken =
            c.components ? typeIn(window, 2, c.column, text) : typeOut(window, 2, c.column, text);
        EXPECT_EQ(taken, c.message == nullptr);
        if (c.message) {
            EXPECT_EQ(responder.texts(), QStringList{QString::fromLatin1(c.message) + hint});
            EXPECT_EQ(responder.lastTitle(), QStringLiteral("Select Inventory Item"));
        } else {
            EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
        }
    }
    EXPECT_DOUBLE_EQ(window->SubTranIn->value(2, "Rate").toDouble(), 7.5);
    EXPECT_TRUE(window->SubTranIn->value(2, "ItemCode").isNull());
}

// With automatic posting off, a clerk who may not post who saves or prints an edited posted
// document is asked; No reloads the stored document and writes and prints nothing.
TEST_F(ProductionWindows, NoToTheRepostQuestionWritesNothing)
{
    const qint64 tranNo = storedExample(4, QStringLiteral("as stored"));
    signInAsClerk(Rights::PostProductionAndProductionNotes);
    for (int button = 0; button < 3; ++button) {
        SCOPED_TRACE(button);
        W *window = open();
        load(window, tranNo);
        EXPECT_FALSE(window->PostBttn->isEnabled());
        window->Desc->setText(QStringLiteral("edited"));
        responder.clear();
        responder.answerNext(Messages::Answer::No);
        QPushButton *buttons[] = {window->SaveBttn, window->PrintBill[0], window->PrintBill[1]};
        buttons[button]->click();
        QTest::qWait(20);
        EXPECT_EQ(responder.lastTitle(), QStringLiteral("Save Confirmation"));
        EXPECT_EQ(window->Desc->text(), QStringLiteral("as stored"));
        EXPECT_FALSE(window->NewRec);
        EXPECT_TRUE(printed.isEmpty());
        EXPECT_EQ(stored(QStringLiteral("SELECT \"Desc\", UserEdited, Posted FROM Transactions "
                                        "WHERE TranNo = ?"),
                         {tranNo}),
                  QStringLiteral("as stored|1|1"));
        EXPECT_EQ(voucherOf(tranNo).size(), 4);
    }
}

// A stored unposted production whose product comes in under a new batch waits for no batches:
// no conversion made it. Closing its window, or Exit, asks nothing about it.
TEST_F(ProductionWindows, ClosingOnAnUnpostedProductionAsksNothingAboutBatches)
{
    const qint64 tranNo =
        storedExample(4, QStringLiteral("not posted yet"), 0, false, QStringLiteral("P-NEW"));
    ASSERT_EQ(stored(QStringLiteral("SELECT Posted FROM Transactions WHERE TranNo = ?"), {tranNo}),
              QStringLiteral("0"));
    EXPECT_EQ(AwaitingBatches::awaits(db(), tranNo), false);
    QPointer<W> window = open();
    ASSERT_FALSE(window.isNull());
    load(window, tranNo);

    responder.clear();
    responder.answerNext(Messages::Answer::Cancel);
    parent()->close();
    EXPECT_EQ(responder.texts(),
              QStringList{QStringLiteral("Do you want to save back-up of your data?")});
    ASSERT_FALSE(window.isNull());

    responder.clear();
    window->parentWidget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    EXPECT_TRUE(window.isNull());
}

// Print saves and, from the timer, shows the production note once: products first, then the
// components from the smallest quantity, the sums of the lines and the window's cost figures;
// Voucher shows the production voucher with its non-zero lines, debits first.
TEST_F(ProductionWindows, PrintAndVoucherShowTheSavedDocumentOnce)
{
    W *window = open();
    enterExample(window);
    window->Desc->setText(QStringLiteral("Run 7"));
    window->PrintBill[0]->click();
    ASSERT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    EXPECT_TRUE(printed.isEmpty()) << "the note waits for the timer";
    ASSERT_TRUE(waitFor([this] { return printed.size() == 1; }));
    QTest::qWait(50);
    EXPECT_EQ(printed.size(), 1) << "once per save";
    EXPECT_EQ(printedTitles.value(0), QStringLiteral("Production and Assembly Note"));
    const QStringList note = printed[0][0].texts();
    for (const char *text : {"PRODUCTION & ASSEMBLY NOTE", "Main Store", "Run 7", "112.50", "75.00",
                             "25.00", "212.50", "6.80", "17.00"})
        EXPECT_TRUE(note.contains(QString::fromLatin1(text))) << text;
    const auto at = [&note](const char *text) { return note.indexOf(QString::fromLatin1(text)); };
    EXPECT_LT(at("Product P"), at("Scrap S"));
    EXPECT_LT(at("Scrap S"), at("Part B"));
    EXPECT_LT(at("Part B"), at("Part A"));
    EXPECT_TRUE(window->NewRec);
    EXPECT_FALSE(parent()->VoucherRst.isOpen());

    // Labour as the only cost: the material line of 0 is not printed.
    ASSERT_TRUE(typeOut(window, 0, W::ItemCodeCol, QStringLiteral("P")));
    ASSERT_TRUE(typeOut(window, 0, W::PacksCol, QStringLiteral("2")));
    ASSERT_TRUE(typeOut(window, 0, W::RateCol, QStringLiteral("20")));
    window->TotL->setText(QStringLiteral("40.00"));
    window->PrintBill[1]->click();
    ASSERT_TRUE(waitFor([this] { return printed.size() == 2; }));
    const QStringList voucher = printed[1][0].texts();
    EXPECT_TRUE(voucher.contains(QStringLiteral("PRODUCTION VOUCHER")));
    EXPECT_LT(voucher.indexOf(QStringLiteral("Goods Manufactured")),
              voucher.indexOf(QStringLiteral("Labour Wages")));
    EXPECT_FALSE(voucher.contains(QStringLiteral("Purchases")));
    EXPECT_TRUE(window->NewRec);
}

// The search lists the year's production documents of the company and finds them by the
// outsourced party's name; a row opens in the window.
TEST_F(ProductionWindows, FindProductionListsAndOpensTheDocuments)
{
    storedExample(1, QStringLiteral("first run"));
    const qint64 outsourced = storedExample(2, QStringLiteral("second run"), 20);
    TestData::addDocument(db(), DocKind::ProductionNote, 3, parent()->session().CompanyID,
                          parent()->session().FYID);
    W *window = open();
    FindProduction search(window);
    EXPECT_EQ(search.windowTitle(), QStringLiteral("Find Production & Assembly"));
    ASSERT_EQ(search.TranRst->rowCount(), 2);
    EXPECT_EQ(search.TranGrid->model()->headerData(2, Qt::Horizontal).toString(),
              QStringLiteral("Outsource Party"));
    search.ColList->setCurrentIndex(2);
    search.ValueBox->setText(QStringLiteral("works"));
    search.FindBttn->click();
    ASSERT_EQ(search.TranRst->rowCount(), 1);
    EXPECT_EQ(search.TranGrid->model()->index(0, 2).data().toString(),
              QStringLiteral("Outsource Works"));
    EXPECT_EQ(search.TranGrid->model()->index(0, 6).data().toString(),
              QStringLiteral("Main Store"));
    search.ValueBox->clear();
    search.FindBttn->click();
    EXPECT_EQ(responder.lastText(), QStringLiteral("Give outsource party to find."));
    search.ValueBox->setText(QStringLiteral("works"));
    search.FindBttn->click();
    search.TranGrid->setCurrentIndex(search.TranGrid->model()->index(0, 0));
    responder.clear();
    search.openCurrent();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    EXPECT_EQ(window->TranNo->text(), QString::number(outsourced));
    EXPECT_EQ(window->TotOS->text(), QStringLiteral("20.00"));
    EXPECT_EQ(window->PartyList->currentText(), QStringLiteral("Outsource Works"));
}

// The labour, overhead and outsourcing boxes select their whole text whenever they are entered,
// by a click as by Tab, and their keys read that whole text, the selected part included: a point
// typed over "0.00" is refused (the text holds a point) while a digit replaces it, and a value
// above 9,999,999 (as Import Components may leave one) takes Backspace alone, selected or not.
// A refused key says so in words that fit what is on screen; leaving the box shows two decimals.
TEST_F(ProductionWindows, CostBoxesSelectOnEntryAndTheirKeysReadTheWholeText)
{
    W *window = open();
    ASSERT_NE(window, nullptr);
    for (QLineEdit *box : {window->TotL, window->TotFOH, window->TotOS}) {
        SCOPED_TRACE(box == window->TotL ? "labour" : box == window->TotFOH ? "overhead" : "out");
        expectSelectsAllOnEntry(box);
        expectTypedKeys(box, {
                                 {"0.00", true, ".", "0.00",
                                  "The value already holds a decimal point, and a number has "
                                  "only one."},
                                 {"0.00", true, "5", "5"},
                                 {"12.5", false, ".", "12.5"},
                                 {"12.5", false, "-", "12.5",
                                  "\"12.5-\" cannot be taken. Give a number such as 1,250.50, "
                                  "with a point before the decimals and commas only between "
                                  "thousands."},
                                 {"12345678.00", true, "1", "12345678.00",
                                  "The value stands at the limit or above it, so only Backspace "
                                  "is taken. Give a number up to 9,999,999."},
                                 {"12345678.00", true, ".", "12345678.00"},
                                 {"12345678.00", false, "1", "12345678.00"},
                                 {"12345678.00", false, "\b", "12345678.0"},
                             });
        box->setText(QStringLiteral("7"));
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("12.5"));
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(box, &out);
        EXPECT_EQ(box->text(), QStringLiteral("12.50"));
    }
}

// The store menu's entry opens the window; the drill-down opens a stored document in it.
TEST_F(ProductionWindows, MenuAndDrillDownOpenTheWindow)
{
    const qint64 tranNo = storedExample(1, QStringLiteral("run"));
    parent()->menuEntry(QStringLiteral("AdjMod"), 50);
    auto *window = qobject_cast<W *>(parent()->childWindow(QStringLiteral("Production")));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Production & Assembly"));
    ASSERT_TRUE(parent()->closeChildWindow(QStringLiteral("Production")));
    ASSERT_TRUE(parent()->openDocument(tranNo, DocKind::Production, DrillSide::Stock));
    window = qobject_cast<W *>(parent()->childWindow(QStringLiteral("Production")));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->TranNo->text(), QString::number(tranNo));
    EXPECT_EQ(window->TotCGM->text(), QStringLiteral("212.50"));
}

} // namespace
} // namespace meridex
