#include "platform/ui/pagedquerymodel.h"
#include "documents/common/itemgridrules.h"
#include "documents/common/documentlines.h"
#include "documents/common/documentstestdata.h"
#include "documents/common/documentwindowfixture.h"
#include "documents/common/itemgrid.h"
#include "documents/common/linegrid.h"
#include "documents/stock/findaddadjustments.h"
#include "documents/stock/findreduceadjustments.h"
#include "documents/stock/findtransfers.h"
#include "documents/stock/stockdocument.h"
#include "documents/stock/stockwindow.h"
#include "base/clock.h"
#include "domain/countingrules.h"
#include "base/documentkinds.h"
#include "base/rights.h"
#include "platform/db/recordset.h"
#include "platform/db/starterrows.h"
#include "shell/parent.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace meridex {
namespace {

const QString Add = QStringLiteral("AddInventory");
const QString Reduce = QStringLiteral("ReduceInventory");
const QString Transfer = QStringLiteral("InventoryTransfers");

// Signed in as the administrator, with two items valued at weighted average and a second
// location "Shop"; opens the stock windows as their menu entries do and types into them.
class StockWindows : public DocumentWindowFixture
{
protected:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        add("StockLocation", {"LocationID", "LocationName"}, {2, "Shop"});
        add("StockLevel1", {"CatID", "CatName"}, {"MED", "Medicines"});
        add("StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"MED01", "Tablets", "MED"});
        for (const auto &[code, name, rate] :
             {std::tuple{"MED010001", "Widget", 17.0}, std::tuple{"MED010002", "Gadget", 5.0}})
            add("StockLevel3",
                {"ItemCode", "ItemName", "Unit", "PurchasePrice", "ValuationType", "ValuationCost2",
                 "Tax1RateType", "Tax1Rate", "Tax2RateType", "Tax2Rate", "Status", "CatID",
                 "SubCatID"},
                {code, name, "Pcs", 90.0, 1, 0.0, 1, rate, 0, 0.0, 0, "MED", "MED01"});
        loadCachedLists(true);
    }

    QDate day(int n) const { return financialYearStartFor(Clock::today()).addDays(n); }

    // A posted purchase bill bringing quantity of item's batch in at location, at value.
    qint64 purchase(const QString &item, const QString &batch, double quantity, double value,
                    int location = 1, const QString &expiry = QStringLiteral("2030-06-30"))
    {
        const qint64 docNo = ++mBills;
        QString error;
        QSqlQuery header = db().query(
            QStringLiteral("INSERT INTO Transactions (DocNo, DocNo2, TranDate, TranType, FYID, "
                           "CompanyID, Posted, Cancel, InvLedger, UserAdded, UserEdited) VALUES "
                           "(?, ?, ?, 21, ?, ?, 1, 0, 0, 1, 1)"),
            {docNo, docNo, day(1).toString(Qt::ISODate), parent()->session().FYID,
             parent()->session().CompanyID},
            &error);
        EXPECT_TRUE(header.isActive()) << error.toStdString();
        const qint64 tranNo = header.lastInsertId().toLongLong();
        add("StockFlow",
            {"TranNo", "Serial", "ItemCode", "BatchNo", "Expiry", "StockIn", "ItemValue",
             "LocationID"},
            {tranNo, 1, item, batch, expiry, quantity, value, location});
        return tranNo;
    }

    StockWindow *open(const QString &name)
    {
        auto *window = qobject_cast<StockWindow *>(parent()->openWindow(name));
        EXPECT_NE(window, nullptr) << name.toStdString();
        if (window)
            window->PrintTimer->setInterval(0);
        return window;
    }

    // The window of that name, open on a stored document as the document hand-over leaves it.
    StockWindow *openOn(const QString &name, qint64 tranNo)
    {
        StockWindow *window = open(name);
        if (!window)
            return nullptr;
        parent()->LedgerRef = tranNo;
        parent()->LOpen = true;
        EXPECT_TRUE(window->EditingRecord());
        EXPECT_EQ(window->TranNo->text(), QString::number(tranNo));
        return window;
    }

    static bool type(StockWindow *window, int row, int column, const QString &text)
    {
        return storeCell(window->Grid, window->SubTran, row, column, text);
    }

    // One line of 1 of the item in the first row, as a document to save needs one; the
    // short-stock warning of a document going out is not what these tests are about.
    void typeOneLine(StockWindow *window, const QString &item = QStringLiteral("MED010001"))
    {
        ASSERT_TRUE(type(window, 0, StockWindow::ItemCodeCol, item));
        ASSERT_TRUE(type(window, 0, StockWindow::PacksCol, QStringLiteral("1")));
        responder.clear();
    }

    static void chooseLocation(QComboBox *box, int locationId)
    {
        box->setCurrentIndex(box->findData(locationId));
    }

    // The rows of a query, each as its columns joined by "|", the rows by a blank.
    QString stored(const QString &sql, const QVariantList &params)
    {
        return TestData::rowsOf(db(), sql, params).join(u' ');
    }

    int mBills = 0;
};

// The addition and its mirror: three lines typed among blank rows at the shop are saved as a
// header whose amount is the sum of the lines' values, the lines numbered 1 to 3 at the shop
// moving quantity + bonus, and the two account lines; the window then holds a new document and
// "Retrieve Last Saved" brings the saved one back.
TEST_F(StockWindows, ThreeTypedLinesAmongBlankRowsAreSavedWithTheirVoucher)
{
    purchase(QStringLiteral("MED010001"), QStringLiteral("B1"), 50, 5000);
    purchase(QStringLiteral("MED010002"), QStringLiteral("G1"), 50, 1000);
    // Both items came in only in named batches: the addition, which brings them in without a
    // batch, asks before its save (answered Yes); the reduction then takes them out of no batch.
    struct Case
    {
        QString window;
        int kind;
        const char *column;
        const char *voucher;
        QStringList said;
    };
    const Case cases[] = {
        {Add, 45, "StockIn", "50001002|210| 50001005||210", {QStringLiteral("No Batch Given")}},
        {Reduce, 47, "StockOut", "50001005|210| 50001002||210", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window.toStdString());
        StockWindow *window = open(c.window);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->SubTran->rowCount(), 100);
        EXPECT_EQ(window->DocNo->text(), QStringLiteral("1"));
        EXPECT_EQ(window->LocationList->currentText(), QStringLiteral("Main Store"));
        EXPECT_EQ(window->TInc->text(), QStringLiteral("0.00"));
        chooseLocation(window->LocationList, 2);
        window->Desc->setText(QStringLiteral("Year-end count"));
        // Rates from the recomputed average costs: Widget 100.00, Gadget 20.00.
        const std::tuple<int, const char *, const char *> lines[] = {
            {0, "MED010001", "1"}, {3, "MED010002", "3"}, {7, "med010001", "0.5"}};
        for (const auto &[row, code, quantity] : lines) {
            ASSERT_TRUE(type(window, row, StockWindow::ItemCodeCol, QString::fromLatin1(code)));
            ASSERT_TRUE(type(window, row, StockWindow::PacksCol, QString::fromLatin1(quantity)));
        }
        EXPECT_EQ(window->SubTran->value(7, "ItemCode").toString(), QStringLiteral("MED010001"));
        EXPECT_DOUBLE_EQ(window->SubTran->value(0, "Rate").toDouble(), 100);
        EXPECT_DOUBLE_EQ(window->SubTran->value(3, "Rate").toDouble(), 20);
        EXPECT_EQ(window->TInc->text(), QStringLiteral("210.00"));
        EXPECT_EQ(window->AmtWords->text(),
                  parent()->session().CurrencyName
                      + QStringLiteral(" two hundred ten and 00/100 only."));

        responder.clear();
        window->SaveBttn->click();
        ASSERT_EQ(responder.titles(), c.said) << responder.lastText().toStdString();
        const qint64 tranNo = window->SavedTranNo;
        EXPECT_EQ(stored(QStringLiteral("SELECT TranType, TrAmount, LocationFrom, LocationTo, "
                                        "\"Desc\" FROM Transactions WHERE TranNo = ?"),
                         {tranNo}),
                  QStringLiteral("%1|210|2|2|Year-end count").arg(c.kind));
        EXPECT_EQ(stored(QStringLiteral("SELECT Serial, ItemCode, %1, LocationID FROM StockFlow "
                                        "WHERE TranNo = ? ORDER BY Serial")
                             .arg(QLatin1String(c.column)),
                         {tranNo}),
                  QStringLiteral("1|MED010001|1|2 2|MED010002|3|2 3|MED010001|0.5|2"));
        EXPECT_EQ(stored(QStringLiteral("SELECT AccCode, Debit, Credit FROM SubTransactions "
                                        "WHERE TranNo = ? ORDER BY Serial"),
                         {tranNo}),
                  QString::fromLatin1(c.voucher));
        EXPECT_TRUE(window->NewRec);
        EXPECT_EQ(window->DocNo->text(), QStringLiteral("2"));
        EXPECT_EQ(window->SubTran->value(0, "ItemCode"), QVariant());

        window->RetBttn->click();
        EXPECT_FALSE(window->NewRec);
        EXPECT_EQ(window->SubTran->rowCount(), 100);
        EXPECT_EQ(window->SubTran->value(2, "ItemCode").toString(), QStringLiteral("MED010001"));
        EXPECT_EQ(window->SubTran->value(3, "ItemCode"), QVariant());
        EXPECT_EQ(window->LocationList->currentText(), QStringLiteral("Shop"));
        EXPECT_EQ(window->TInc->text(), QStringLiteral("210.00"));
    }
}

// Typed in the windows: a posted addition raises the stock and takes part in the weighted
// average cost, a posted reduction lowers the stock only; an unposted addition and a cancelled
// reduction count nowhere.
TEST_F(StockWindows, PostedAdjustmentsMoveStockAndTheAverageCost)
{
    editSession([](Session &s) { s.AutoPost = Posting::Automatic; });
    purchase(QStringLiteral("MED010001"), QStringLiteral("B1"), 10, 1000);
    const CountingRules::Scope scope{parent()->session().FYID, parent()->session().CompanyID};
    auto onHand = [&] {
        return CountingRules::stockOnHand(db(), scope, QStringLiteral("MED010001")).value_or(-1);
    };
    auto averageCost = [&] {
        EXPECT_TRUE(parent()->CostUpdater(parent()->session().FYStart.addDays(-1),
                                          parent()->session().FYEnd));
        return db()
            .scalar(QStringLiteral("SELECT ValuationCost2 FROM StockLevel3 WHERE "
                                   "ItemCode = 'MED010001'"))
            .toDouble();
    };
    // The Widget came in only in batch B1: the first addition, which brings it in without a
    // batch, asks before its save (asks), answered Yes.
    auto save = [&](const QString &name, const char *quantity, const char *rate, bool posted,
                    bool cancelled, bool asks = false) {
        StockWindow *window = open(name);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(type(window, 0, StockWindow::ItemCodeCol, QStringLiteral("MED010001")));
        ASSERT_TRUE(type(window, 0, StockWindow::PacksCol, QString::fromLatin1(quantity)));
        ASSERT_TRUE(type(window, 0, StockWindow::RateCol, QString::fromLatin1(rate)));
        if (!posted)
            window->PostBttn->click();
        window->CancelOption->setChecked(cancelled);
        responder.clear();
        window->SaveBttn->click();
        ASSERT_EQ(responder.titles(),
                  asks ? QStringList{QStringLiteral("No Batch Given")} : QStringList())
            << responder.lastText().toStdString();
    };
    EXPECT_DOUBLE_EQ(averageCost(), 100);

    save(Add, "10", "200", true, false, true);
    EXPECT_DOUBLE_EQ(onHand(), 20);
    EXPECT_DOUBLE_EQ(averageCost(), 150);
    save(Reduce, "5", "150", true, false);
    EXPECT_DOUBLE_EQ(onHand(), 15);
    EXPECT_DOUBLE_EQ(averageCost(), 150) << "a reduction leaves the cost";

    save(Add, "10", "900", false, false);
    save(Reduce, "5", "150", true, true);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType IN (45, 47)")),
              4);
    EXPECT_DOUBLE_EQ(onHand(), 15);
    EXPECT_DOUBLE_EQ(averageCost(), 150);
}

// The checks in their order, typed in the addition window: a number is looked up only once it
// is one; a number taken in the same kind is refused, in the other adjustment kind accepted; an
// edited document keeps its own number but may not take another's.
TEST_F(StockWindows, ChecksRefuseInTheirOrderAndNumbersAreThoseOfTheKind)
{
    add("Employees", {"EmpID", "EmpName", "Status"}, {7, "Sadia", 0});
    StockWindow *addition = open(Add);
    ASSERT_NE(addition, nullptr);
    typeOneLine(addition);
    addition->SaveBttn->click();
    typeOneLine(addition);
    addition->SaveBttn->click();
    ASSERT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    const qint64 second = addition->SavedTranNo;
    typeOneLine(addition);

    addition->DocNo->setText(QStringLiteral("1"));
    addition->TrDate->setDate(parent()->session().FYStart.addDays(-1));
    addition->LocationList->setCurrentIndex(-1);
    addition->EmpList->setEditText(QStringLiteral("Nobody"));
    expectRefusals(
        addition,
        {
            {[] {}, "This Serial No. already exists. Saving this would create duplicate values."},
            {[&] { addition->DocNo->setText(QStringLiteral("1 OR 1=1")); },
             "Transaction date cannot be before starting date of financial year."},
            {[&] { addition->TrDate->setDate(parent()->session().FYEnd.addDays(1)); },
             "Transaction date cannot be after ending date of financial year."},
            {[&] { addition->TrDate->setDate(parent()->session().FYEnd); },
             "Serial number must be a numeric figure."},
            {[&] { addition->DocNo->setText(QStringLiteral("3")); },
             "Select a correct location of inventory.", addition->LocationList},
            {[&] { chooseLocation(addition->LocationList, 2); },
             "Select a correct employee or leave it blank if you do not want to save an employee "
             "reference."},
        });
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType = 45")), 2);
    addition->EmpList->setEditText(QStringLiteral("Sadia"));
    responder.clear();
    addition->SaveBttn->click();
    ASSERT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    EXPECT_EQ(stored(QStringLiteral("SELECT DocNo, EmpID, LocationTo FROM Transactions WHERE "
                                    "TranNo = ?"),
                     {addition->SavedTranNo}),
              QStringLiteral("3|7|2"));

    StockWindow *reduction = open(Reduce);
    typeOneLine(reduction);
    reduction->DocNo->setText(QStringLiteral("1"));
    reduction->SaveBttn->click();
    ASSERT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    EXPECT_EQ(stored(QStringLiteral("SELECT DocNo, TranType FROM Transactions WHERE TranNo = ?"),
                     {reduction->SavedTranNo}),
              QStringLiteral("1|47"));

    parent()->LedgerRef = second;
    ASSERT_TRUE(addition->EditingRecord());
    responder.clear();
    addition->SaveBttn->click();
    EXPECT_TRUE(responder.messages().isEmpty()) << "its own number";
    ASSERT_TRUE(addition->EditingRecord());
    addition->DocNo->setText(QStringLiteral("1"));
    addition->SaveBttn->click();
    EXPECT_EQ(responder.texts(),
              QStringList{"This Serial No. already exists. Saving this would create duplicate "
                          "values."});

    // A transfer names its two locations in its own words, the one it leaves first.
    StockWindow *transfer = open(Transfer);
    transfer->LocationList1->setCurrentIndex(-1);
    transfer->LocationList2->setCurrentIndex(-1);
    expectRefusals(
        transfer,
        {
            {[] {}, "Select a correct location of inventory to transfer from.",
             transfer->LocationList1},
            {[&] { chooseLocation(transfer->LocationList1, 1); },
             "Select a correct location of inventory to transfer to.", transfer->LocationList2},
            {[&] { chooseLocation(transfer->LocationList2, 1); },
             "Select a location of inventory to transfer to other than the location to transfer "
             "from.",
             transfer->LocationList2},
        });
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType = 43")), 0);
}

// An edit that moves the document to another location moves every line with it and still has
// two account lines; the first save's user and time stay. Typed item codes are whole codes.
TEST_F(StockWindows, EditMovesEveryLineToTheNewLocation)
{
    StockWindow *window = open(Add);
    EXPECT_FALSE(type(window, 0, StockWindow::ItemCodeCol, QStringLiteral("MED01000%")));
    window->Grid->discardOpenEditor();
    for (int row : {0, 1}) {
        ASSERT_TRUE(type(window, row, StockWindow::ItemCodeCol, QStringLiteral("MED010002")));
        ASSERT_TRUE(type(window, row, StockWindow::PacksCol, QStringLiteral("2")));
        ASSERT_TRUE(type(window, row, StockWindow::RateCol, QStringLiteral("10")));
    }
    window->SaveBttn->click();
    ASSERT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    const qint64 tranNo = window->SavedTranNo;
    const QString added = stored(QStringLiteral("SELECT UserAdded, TimeAdded FROM Transactions "
                                                "WHERE TranNo = ?"),
                                 {tranNo});

    window->RetBttn->click();
    chooseLocation(window->LocationList, 2);
    ASSERT_TRUE(type(window, 1, StockWindow::PacksCol, QStringLiteral("3")));
    window->SaveBttn->click();
    ASSERT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    EXPECT_EQ(stored(QStringLiteral("SELECT LocationFrom, LocationTo, TrAmount FROM Transactions "
                                    "WHERE TranNo = ?"),
                     {tranNo}),
              QStringLiteral("2|2|50"));
    EXPECT_EQ(stored(QStringLiteral("SELECT Serial, StockIn, LocationID FROM StockFlow WHERE "
                                    "TranNo = ? ORDER BY Serial"),
                     {tranNo}),
              QStringLiteral("1|2|2 2|3|2"));
    EXPECT_EQ(stored(QStringLiteral("SELECT AccCode, Debit, Credit FROM SubTransactions WHERE "
                                    "TranNo = ? ORDER BY Serial"),
                     {tranNo}),
              QStringLiteral("50001002|50| 50001005||50"));
    EXPECT_EQ(stored(QStringLiteral("SELECT UserAdded, TimeAdded FROM Transactions WHERE "
                                    "TranNo = ?"),
                     {tranNo}),
              added);
}

// The rate of a typed or picked item is its cost as the catalogue holds it now: an adjustment
// window recomputes the average costs when it opens, while the cached item list still holds
// the costs of its last reload. A transfer takes the purchase price and leaves the costs alone.
TEST_F(StockWindows, ItemsTakeTheirCurrentCostAndRates)
{
    purchase(QStringLiteral("MED010001"), QStringLiteral("B1"), 10, 1200);
    StockWindow *transfer = open(Transfer);
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT ValuationCost2 FROM StockLevel3 WHERE "
                                                "ItemCode = 'MED010001'"))
                         .toDouble(),
                     0)
        << "a transfer window recomputes nothing";
    ASSERT_TRUE(type(transfer, 0, StockWindow::ItemCodeCol, QStringLiteral("MED010001")));
    EXPECT_DOUBLE_EQ(transfer->SubTran->value(0, "Rate").toDouble(), 90);

    StockWindow *addition = open(Add);
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT ValuationCost2 FROM StockLevel3 WHERE "
                                                "ItemCode = 'MED010001'"))
                         .toDouble(),
                     120);
    RecordSet cached = parent()->InvListRst.clone();
    ASSERT_TRUE(
        cached.find(Criteria::equals(QStringLiteral("ItemCode"), QStringLiteral("MED010001"))));
    EXPECT_DOUBLE_EQ(cached.value(QStringLiteral("ValuationCost2")).toDouble(), 0);

    ASSERT_TRUE(type(addition, 0, StockWindow::ItemCodeCol, QStringLiteral("MED010001")));
    EXPECT_DOUBLE_EQ(addition->SubTran->value(0, "Rate").toDouble(), 120);
    EXPECT_DOUBLE_EQ(addition->SubTran->value(0, "Tax1Rate").toDouble(), 17);
    // Taken from the pick list, the same.
    const QModelIndex code = addition->SubTran->index(1, StockWindow::ItemCodeCol);
    addition->Grid->setCurrentIndex(code);
    addition->Grid->edit(code);
    ASSERT_TRUE(addition->ItemCodeList->isVisible());
    addition->ItemCodeList->setFocus();
    addition->ItemCodeList->setCurrentRow(0);
    QTest::keyClick(addition->ItemCodeList, Qt::Key_Return);
    EXPECT_EQ(addition->SubTran->value(1, "ItemCode").toString(), QStringLiteral("MED010001"));
    EXPECT_DOUBLE_EQ(addition->SubTran->value(1, "Rate").toDouble(), 120);
}

// Every opening of an adjustment window shows the costs as they stand then: a receipt or a valuation
// changed since the last opening, through any connection, is taken in; with nothing changed the
// costs are not written again.
TEST_F(StockWindows, EachOpeningSeesWhatChangedSinceTheLastOne)
{
    const QString item = QStringLiteral("MED010001");
    const qint64 first = purchase(item, QStringLiteral("B1"), 10, 1200);
    auto rateOnOpening = [&](const QString &name) {
        if (parent()->childWindow(name))
            responder.answerNext(Messages::Answer::No); // the line typed last time is dropped
        EXPECT_TRUE(parent()->closeChildWindow(name));
        StockWindow *window = open(name);
        EXPECT_NE(window, nullptr);
        if (!window || !type(window, 0, StockWindow::ItemCodeCol, item))
            return -1.0;
        return window->SubTran->value(0, "Rate").toDouble();
    };
    EXPECT_DOUBLE_EQ(rateOnOpening(Add), 120);
    const auto mark = parent()->MDXconn.changeMark();
    EXPECT_DOUBLE_EQ(rateOnOpening(Reduce), 120);
    EXPECT_EQ(parent()->MDXconn.changeMark(), mark);

    purchase(item, QStringLiteral("B2"), 10, 1800); // through another connection
    EXPECT_DOUBLE_EQ(rateOnOpening(Add), 150);

    QString error;
    ASSERT_TRUE(
        db().exec(QStringLiteral("UPDATE StockLevel3 SET ValuationType = 0, ValuationCost2 = 99 "
                                 "WHERE ItemCode = ?"),
                  {item}, &error))
        << error.toStdString();
    EXPECT_DOUBLE_EQ(rateOnOpening(Reduce), 99);
    ASSERT_TRUE(
        db().exec(QStringLiteral("UPDATE StockLevel3 SET ValuationType = 1 WHERE ItemCode = ?"),
                  {item}, &error))
        << error.toStdString();
    EXPECT_DOUBLE_EQ(rateOnOpening(Add), 150);

    // Through the window's own connection.
    ASSERT_TRUE(parent()->MDXconn.exec(
        QStringLiteral("UPDATE StockFlow SET ItemValue = 3000 WHERE TranNo = ?"), {first}, &error))
        << error.toStdString();
    EXPECT_DOUBLE_EQ(rateOnOpening(Reduce), 240);
}

// Going out, a typed batch must be one of the line's item's batches in stock as the balances
// stand for the document on screen (not as they stood when the window opened); coming in, any
// batch may be typed.
TEST_F(StockWindows, TypedBatchesAreCheckedAgainstTheLinesItem)
{
    editSession([](Session &s) { s.AutoPost = Posting::Automatic; });
    purchase(QStringLiteral("MED010001"), QStringLiteral("B1"), 10, 100);
    purchase(QStringLiteral("MED010002"), QStringLiteral("G7"), 10, 100, 1,
             QStringLiteral("2029-01-31"));
    StockWindow *reduction = open(Reduce);
    ASSERT_TRUE(type(reduction, 0, StockWindow::ItemCodeCol, QStringLiteral("MED010001")));
    responder.clear();
    EXPECT_FALSE(type(reduction, 0, StockWindow::BatchNoCol, QStringLiteral("G7")))
        << "another item's batch";
    EXPECT_EQ(responder.lastText(),
              QStringLiteral("\"G7\" cannot be taken. ") + ItemGridRules::batchInStockLimit());
    reduction->Grid->discardOpenEditor();
    ASSERT_TRUE(type(reduction, 0, StockWindow::BatchNoCol, QStringLiteral("b1")));
    EXPECT_EQ(reduction->SubTran->value(0, "BatchNo").toString(), QStringLiteral("B1"));
    EXPECT_EQ(reduction->SubTran->value(0, "Expiry").toString(), QStringLiteral("2030-06-30"));
    EXPECT_FALSE(type(reduction, 0, StockWindow::BatchNoCol, QStringLiteral("N1")));
    reduction->Grid->discardOpenEditor();

    // A batch brought in by an addition saved meanwhile counts for the next document.
    StockWindow *addition = open(Add);
    ASSERT_TRUE(type(addition, 0, StockWindow::ItemCodeCol, QStringLiteral("MED010001")));
    ASSERT_TRUE(type(addition, 0, StockWindow::BatchNoCol, QStringLiteral("N1")));
    EXPECT_FALSE(addition->BatchList->isVisible());
    ASSERT_TRUE(type(addition, 0, StockWindow::ExpiryCol, QStringLiteral("31-12-2031")));
    ASSERT_TRUE(type(addition, 0, StockWindow::PacksCol, QStringLiteral("5")));
    responder.clear();
    addition->SaveBttn->click();
    ASSERT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();

    reduction->CancelBttn->click();
    ASSERT_TRUE(type(reduction, 0, StockWindow::ItemCodeCol, QStringLiteral("MED010001")));
    ASSERT_TRUE(type(reduction, 0, StockWindow::BatchNoCol, QStringLiteral("N1")));
    EXPECT_EQ(reduction->SubTran->value(0, "Expiry").toString(), QStringLiteral("2031-12-31"));
}

// A discount percentage works in whole units, halves to the even unit: 50 % of 5.00 is 2.00,
// of 7.00 4.00; the total is the sum of the values after discount.
TEST_F(StockWindows, DiscountPercentageGivesWholeUnits)
{
    StockWindow *window = open(Add);
    ASSERT_TRUE(type(window, 0, StockWindow::ItemCodeCol, QStringLiteral("MED010002")));
    window->SubTran->setValue(0, QStringLiteral("DiscRate"), 50.0); // a loaded line's
    ASSERT_TRUE(type(window, 0, StockWindow::PacksCol, QStringLiteral("1")));
    for (const auto &[rate, discount, total] :
         {std::tuple{"5", 2.0, "3.00"}, std::tuple{"7", 4.0, "3.00"}}) {
        ASSERT_TRUE(type(window, 0, StockWindow::RateCol, QString::fromLatin1(rate)));
        EXPECT_DOUBLE_EQ(window->SubTran->value(0, "DiscAmt").toDouble(), discount) << rate;
        EXPECT_EQ(window->TInc->text(), QString::fromLatin1(total)) << rate;
    }
    // Unit and Amount never enter editing, without a word.
    for (int column : {int(StockWindow::UnitCol), int(StockWindow::GrossAmtCol)})
        EXPECT_FALSE(editCell(window->Grid, window->SubTran, 0, column, QStringLiteral("1")));
    // A quantity that is not a number is refused saying what a number is; one too large, saying
    // the limit.
    EXPECT_FALSE(type(window, 0, StockWindow::PacksCol, QStringLiteral("abc")));
    window->Grid->discardOpenEditor();
    EXPECT_FALSE(type(window, 0, StockWindow::PacksCol, QStringLiteral("100000000")));
    window->Grid->discardOpenEditor();
    EXPECT_EQ(responder.texts(),
              (QStringList{"\"abc\" cannot be taken. Give a number such as 1,250.50, with a point "
                           "before the decimals and commas only between thousands.",
                           "\"100000000\" cannot be taken. Give a number up to 99,999,999."}));
    responder.clear();
    EXPECT_TRUE(type(window, 0, StockWindow::PacksCol, QStringLiteral("99999999")));
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
}

// With automatic posting off, a user who may not post who saves or prints an edited posted
// document is asked; No reloads the stored document and neither saves nor prints, in all three
// windows and from every button.
TEST_F(StockWindows, NoToTheRepostQuestionReloadsAndNeitherSavesNorPrints)
{
    addUser(2, QStringLiteral("clerk"), QStringLiteral("pw"));
    setDenied(Rights::PostInventoryAdjustments, 2);
    setDenied(Rights::PostInventoryTransfers, 2);
    ASSERT_NE(signIn(2, QStringLiteral("pw")), nullptr);
    editSession([](Session &s) { s.AutoPost = Posting::Manual; });
    const std::pair<QString, int> windows[] = {{Add, 45}, {Reduce, 47}, {Transfer, 43}};
    for (const auto &[name, kind] : windows) {
        for (int button = 0; button < (kind == 43 ? 2 : 3); ++button) {
            SCOPED_TRACE(QStringLiteral("%1 button %2").arg(name).arg(button).toStdString());
            StockDocument::Values v;
            v.header.docNo = 10 + button;
            v.header.tranDate = day(3);
            v.header.desc = QStringLiteral("as stored");
            v.header.posted = true;
            v.locationFrom = v.locationTo = 1;
            const SaveContext context{parent()->session().FYID, parent()->session().CompanyID, 1,
                                      QDateTime(day(3), QTime(9, 0)), false};
            const auto saved = StockDocument::save(*StockDocument::kindOf(kind), db(), v, context);
            ASSERT_TRUE(saved);

            StockWindow *window = openOn(name, saved->tranNo);
            ASSERT_NE(window, nullptr);
            EXPECT_FALSE(window->PostBttn->isEnabled());
            window->Desc->setText(QStringLiteral("edited"));
            responder.clear();
            responder.answerNext(Messages::Answer::No);
            QPushButton *buttons[] = {window->SaveBttn, window->PrintBill[0], window->PrintBill[1]};
            buttons[button]->click();
            QTest::qWait(20); // a voucher would print from the timer
            EXPECT_EQ(responder.lastTitle(), QStringLiteral("Save Confirmation"));
            EXPECT_EQ(window->Desc->text(), QStringLiteral("as stored"));
            EXPECT_FALSE(window->NewRec);
            EXPECT_TRUE(window->PostOpt->isChecked());
            EXPECT_TRUE(printed.isEmpty());
            EXPECT_EQ(stored(QStringLiteral("SELECT \"Desc\", UserEdited, Posted FROM Transactions "
                                            "WHERE TranNo = ?"),
                             {saved->tranNo}),
                      QStringLiteral("as stored|1|1"));
        }
    }
}

// Cancel drops the edits by loading the window's own document again, whatever another window
// has since put into the hand-over.
TEST_F(StockWindows, CancelReloadsTheWindowsOwnDocument)
{
    StockWindow *window = open(Transfer);
    for (const char *remarks : {"first", "second"}) {
        typeOneLine(window);
        chooseLocation(window->LocationList2, 2);
        window->Desc->setText(QString::fromLatin1(remarks));
        window->SaveBttn->click();
    }
    ASSERT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    const qint64 second = window->SavedTranNo;
    window->PrevBttn->click(); // the highest number: the second
    window->PrevBttn->click();
    ASSERT_EQ(window->Desc->text(), QStringLiteral("first"));
    parent()->LedgerRef = second;
    window->Desc->setText(QStringLiteral("edited"));
    window->CancelBttn->click();
    EXPECT_EQ(window->Desc->text(), QStringLiteral("first"));
    EXPECT_FALSE(window->NewRec);
}

// 4 of batch B from the main store to the shop, typed in the transfer window: issuing and
// receiving lines of the same batch and expiry; stock moves between the locations, the item's
// total stays; loading it shows the issuing line only, and saving it again leaves one receiving
// line.
TEST_F(StockWindows, TransferMovesABatchBetweenLocations)
{
    purchase(QStringLiteral("MED010001"), QStringLiteral("B"), 10, 900);
    StockWindow *window = open(Transfer);
    ASSERT_EQ(window->LocationList, nullptr);
    EXPECT_EQ(window->LocationList1->currentText(), QStringLiteral("Main Store"));
    EXPECT_EQ(window->LocationList2->currentText(), QStringLiteral("Main Store"));
    chooseLocation(window->LocationList2, 2);
    ASSERT_TRUE(type(window, 0, StockWindow::ItemCodeCol, QStringLiteral("MED010001")));
    ASSERT_TRUE(type(window, 0, StockWindow::BatchNoCol, QStringLiteral("B")));
    ASSERT_TRUE(type(window, 0, StockWindow::PacksCol, QStringLiteral("4")));
    window->SaveBttn->click();
    ASSERT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    const qint64 tranNo = window->SavedTranNo;
    const QString lines = QStringLiteral(
        "SELECT BatchNo, Expiry, IFNULL(StockIn, ''), IFNULL(StockOut, ''), LocationID FROM "
        "StockFlow WHERE TranNo = ? ORDER BY FlowId");
    EXPECT_EQ(stored(lines, {tranNo}), QStringLiteral("B|2030-06-30||4|1 B|2030-06-30|4||2"));
    const CountingRules::Scope scope{parent()->session().FYID, parent()->session().CompanyID};
    auto onHand = [&](std::optional<int> location) {
        CountingRules::StockFilter filter;
        filter.locationId = location;
        return CountingRules::stockOnHand(db(), scope, QStringLiteral("MED010001"), filter)
            .value_or(-1);
    };
    EXPECT_DOUBLE_EQ(onHand(1), 6);
    EXPECT_DOUBLE_EQ(onHand(2), 4);
    EXPECT_DOUBLE_EQ(onHand(std::nullopt), 10);

    window->RetBttn->click();
    EXPECT_EQ(window->SubTran->value(0, "StockOut").toDouble(), 4);
    EXPECT_EQ(window->SubTran->value(1, "ItemCode"), QVariant());
    EXPECT_EQ(window->LocationList2->currentText(), QStringLiteral("Shop"));
    window->SaveBttn->click();
    EXPECT_EQ(stored(lines, {tranNo}), QStringLiteral("B|2030-06-30||4|1 B|2030-06-30|4||2"));
}

// The search windows list their own kind and open a document only with their right, as the
// windows browse only with it: the adjustments' 144, the transfers' 128.
TEST_F(StockWindows, SearchWindowsOpenDocumentsWithTheirRight)
{
    StockWindow *addition = open(Add);
    typeOneLine(addition);
    addition->Desc->setText(QStringLiteral("found by its remarks"));
    addition->SaveBttn->click();
    StockWindow *transfer = open(Transfer);
    typeOneLine(transfer);
    chooseLocation(transfer->LocationList2, 2);
    transfer->SaveBttn->click();
    ASSERT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    const qint64 additionNo = addition->SavedTranNo;

    FindReduceAdjustments reductions(addition);
    EXPECT_EQ(reductions.TranRst->rowCount(), 0) << "only its own kind";
    FindAddAdjustments search(addition);
    EXPECT_EQ(search.windowTitle(), QStringLiteral("Find Add Inventory Adjustments"));
    ASSERT_EQ(search.TranRst->rowCount(), 1);
    EXPECT_EQ(search.TranGrid->model()->index(0, 3).data().toString(),
              QStringLiteral("Main Store"));
    search.ColList->setCurrentIndex(2); // Remarks, anywhere in them
    search.ValueBox->setText(QStringLiteral("its rem"));
    search.FindBttn->click();
    ASSERT_EQ(search.TranRst->rowCount(), 1);
    search.ValueBox->clear();
    search.FindBttn->click();
    EXPECT_EQ(responder.lastText(), QStringLiteral("Give remarks to find."));

    addUser(2, QStringLiteral("clerk"), QStringLiteral("pw"));
    setDenied(Rights::BrowseInventoryAdjustments, 2);
    ASSERT_NE(signIn(2, QStringLiteral("pw")), nullptr);
    StockWindow *window = open(Add);
    FindAddAdjustments refused(window);
    refused.TranGrid->setCurrentIndex(refused.TranGrid->model()->index(0, 0));
    responder.clear();
    refused.openCurrent();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Not Allowed"));
    EXPECT_TRUE(window->NewRec);

    responder.clear();
    window->PrevBttn->click();
    EXPECT_EQ(responder.lastText(),
              QStringLiteral("You do not have access to Browse Inventory Adjustments"));
    EXPECT_TRUE(window->NewRec);

    StockWindow *transfers = open(Transfer);
    FindTransfers allowed(transfers);
    EXPECT_EQ(allowed.TranGrid->model()->headerData(3, Qt::Horizontal).toString(),
              QStringLiteral("Transfer From Location"));
    allowed.TranGrid->setCurrentIndex(allowed.TranGrid->model()->index(0, 0));
    responder.clear();
    allowed.openCurrent();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    EXPECT_FALSE(transfers->NewRec);

    setDenied(Rights::BrowseInventoryTransfers, 2);
    transfers->AddBttn->click();
    FindTransfers denied(transfers);
    denied.TranGrid->setCurrentIndex(denied.TranGrid->model()->index(0, 0));
    denied.openCurrent();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Not Allowed"));
    EXPECT_TRUE(transfers->NewRec);
    responder.clear();
    transfers->PrevBttn->click();
    EXPECT_EQ(responder.lastText(),
              QStringLiteral("You do not have access to Browse Inventory Transfers"));
    EXPECT_TRUE(transfers->NewRec);
    EXPECT_GT(additionNo, 0);
}

// Print saves, shows the stock form of the saved document and starts a new one; Voucher saves
// and prints the adjustment voucher from the timer.
TEST_F(StockWindows, PrintAndVoucherShowTheSavedDocument)
{
    purchase(QStringLiteral("MED010001"), QStringLiteral("B1"), 10, 500);
    StockWindow *window = open(Reduce);
    ASSERT_TRUE(type(window, 2, StockWindow::ItemCodeCol, QStringLiteral("MED010001")));
    ASSERT_TRUE(type(window, 2, StockWindow::BatchNoCol, QStringLiteral("B1")));
    ASSERT_TRUE(type(window, 2, StockWindow::PacksCol, QStringLiteral("3")));
    window->CancelOption->setChecked(true);
    window->PrintBill[0]->click();
    ASSERT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printedTitles.value(0), QStringLiteral("Reduce Inventory Adjustment"));
    const QStringList form = printed[0][0].texts();
    for (const char *text :
         {"REDUCE INVENTORY ADJUSTMENT", "Main Store", "Widget", "CANCELLED", "150.00", "1"})
        EXPECT_TRUE(form.contains(QString::fromLatin1(text))) << text;
    EXPECT_TRUE(window->NewRec);
    EXPECT_FALSE(window->CancelOption->isChecked());
    EXPECT_FALSE(parent()->VoucherRst.isOpen());

    ASSERT_TRUE(type(window, 0, StockWindow::ItemCodeCol, QStringLiteral("MED010001")));
    ASSERT_TRUE(type(window, 0, StockWindow::BatchNoCol, QStringLiteral("B1")));
    ASSERT_TRUE(type(window, 0, StockWindow::PacksCol, QStringLiteral("2")));
    window->PrintBill[1]->click();
    ASSERT_TRUE(waitFor([this] { return printed.size() == 2; }));
    const QStringList voucher = printed[1][0].texts();
    EXPECT_TRUE(voucher.contains(QStringLiteral("REDUCE INVENTORY ADJUSTMENT VOUCHER")));
    EXPECT_TRUE(voucher.contains(QStringLiteral("Cost of Inventory Adjusted")));
    EXPECT_TRUE(window->NewRec);

    // The addition's form and voucher carry its own titles.
    StockWindow *addition = open(Add);
    for (QPushButton *button : {addition->PrintBill[0], addition->PrintBill[1]}) {
        ASSERT_TRUE(type(addition, 0, StockWindow::ItemCodeCol, QStringLiteral("MED010001")));
        ASSERT_TRUE(type(addition, 0, StockWindow::PacksCol, QStringLiteral("1")));
        const qsizetype shown = printed.size();
        button->click();
        ASSERT_TRUE(waitFor([&] { return printed.size() == shown + 1; }));
    }
    EXPECT_EQ(printedTitles.value(2), QStringLiteral("Add Inventory Adjustment"));
    EXPECT_TRUE(printed[2][0].texts().contains(QStringLiteral("ADD INVENTORY ADJUSTMENT")));
    EXPECT_TRUE(printed[3][0].texts().contains(QStringLiteral("ADD INVENTORY ADJUSTMENT VOUCHER")));
}

TEST_F(StockWindows, TransferFormShowsBothLocationsAndTheIssuedLines)
{
    StockWindow *window = open(Transfer);
    chooseLocation(window->LocationList2, 2);
    ASSERT_TRUE(type(window, 0, StockWindow::ItemCodeCol, QStringLiteral("MED010002")));
    ASSERT_TRUE(type(window, 0, StockWindow::PacksCol, QStringLiteral("7")));
    ASSERT_EQ(window->PrintBill[1], nullptr);
    window->PrintBill[0]->click();
    ASSERT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    ASSERT_EQ(printed.size(), 1);
    const QStringList form = printed[0][0].texts();
    for (const char *text : {"INVENTORY TRANSFER", "Transfer From", "Main Store", "Transfer To",
                             "Shop", "Gadget", "7.00", "630.00"})
        EXPECT_TRUE(form.contains(QString::fromLatin1(text))) << text;
    EXPECT_EQ(form.count(QStringLiteral("Gadget")), 1) << "the issuing line only";
    EXPECT_TRUE(window->NewRec);
}

// A save that fails in the data file says so under "Cannot Save", writes nothing and leaves the
// document on screen as it was.
TEST_F(StockWindows, FailingSaveLeavesTheFileAndTheWindowAsTheyWere)
{
    StockWindow *window = open(Add);
    ASSERT_TRUE(type(window, 0, StockWindow::ItemCodeCol, QStringLiteral("MED010001")));
    ASSERT_TRUE(type(window, 0, StockWindow::PacksCol, QStringLiteral("2")));
    ASSERT_TRUE(db().exec(QStringLiteral("CREATE TRIGGER NoVoucher BEFORE INSERT ON "
                                         "SubTransactions BEGIN SELECT RAISE(ABORT, 'disk full'); "
                                         "END")));
    const int documents = count(QStringLiteral("SELECT COUNT(*) FROM Transactions"));
    const int lines = count(QStringLiteral("SELECT COUNT(*) FROM StockFlow"));
    window->SaveBttn->click();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Save"));
    EXPECT_TRUE(responder.lastText().contains(QStringLiteral("disk full")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions")), documents);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM StockFlow")), lines);
    EXPECT_TRUE(window->NewRec);
    EXPECT_EQ(window->SubTran->value(0, "ItemCode").toString(), QStringLiteral("MED010001"));
    EXPECT_TRUE(window->SaveBttn->isEnabled());
}

// The menu opens each window; the stock ledger's drill-down opens a document of each kind in its
// window.
TEST_F(StockWindows, MenuAndDrillDownOpenTheWindows)
{
    const std::tuple<int, QString, int> entries[] = {
        {90, Add, 45}, {100, Reduce, 47}, {70, Transfer, 43}};
    for (const auto &[entry, name, kind] : entries) {
        SCOPED_TRACE(name.toStdString());
        parent()->menuEntry(QStringLiteral("AdjMod"), entry);
        auto *window = qobject_cast<StockWindow *>(parent()->childWindow(name));
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowTitle(), window->setup().caption);
        if (kind == 43)
            chooseLocation(window->LocationList2, 2); // a transfer goes elsewhere
        typeOneLine(window);
        window->SaveBttn->click();
        const qint64 tranNo = window->SavedTranNo;
        ASSERT_TRUE(parent()->closeChildWindow(name));
        ASSERT_TRUE(parent()->openDocument(tranNo, kind, DrillSide::Stock));
        window = qobject_cast<StockWindow *>(parent()->childWindow(name));
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->TranNo->text(), QString::number(tranNo));
        EXPECT_FALSE(window->NewRec);
    }
}

} // namespace
} // namespace meridex
