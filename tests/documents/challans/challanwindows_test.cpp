#include "documents/challans/challan.h"
#include "documents/challans/challanwindow.h"
#include "documents/challans/finddc.h"
#include "documents/challans/findogp.h"
#include "documents/common/documentlines.h"
#include "documents/common/documentwindowfixture.h"
#include "documents/common/linegrid.h"
#include "documents/sales/saleinvoice.h"
#include "documents/sales/saleinvoiceentry.h"
#include "documents/sales/saleinvoices.h"
#include "base/clock.h"
#include "domain/countingrules.h"
#include "base/rights.h"
#include "platform/ui/messages.h"
#include "platform/ui/pagedquerymodel.h"
#include "platform/ui/picklist.h"
#include "shell/parent.h"

#include <cmath>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace meridex {
namespace {

using Col = ChallanWindow::Column;
const QString Challans = QStringLiteral("DeliveryChallans");
const QString GatePasses = QStringLiteral("GatePassesOut");

// Signed in as the administrator with a customer, two items with a batch each in stock at the
// default location and a second location "Shop"; opens the challan and gate pass windows as
// their menu entries do and types into them.
class ChallanWindows : public DocumentWindowFixture
{
protected:
    static constexpr qint64 Customer = 12001002;

    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        add("AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID", "Address", "CreditTerms"},
            {Customer, "Ali Traders", 120, 12001, "Mall Road", "30 days"});
        add("StockLocation", {"LocationID", "LocationName"}, {2, "Shop"});
        add("StockLevel1", {"CatID", "CatName"}, {"MED", "Medicines"});
        add("StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"MED01", "Tablets", "MED"});
        for (const auto &[code, name, batch] :
             {std::tuple{"MED010001", "Widget", "B1"}, std::tuple{"MED010002", "Gadget", "B2"}}) {
            add("StockLevel3",
                {"ItemCode", "ItemName", "Unit", "SellingPrice", "Tax1RateType", "Tax1Rate",
                 "Tax2RateType", "Tax2Rate", "Status", "CatID", "SubCatID"},
                {code, name, "Pcs", 100.0, 1, 17.0, 0, 1.0, 0, "MED", "MED01"});
            add("StockFlow",
                {"TranNo", "Serial", "ItemCode", "BatchNo", "Expiry", "StockIn", "LocationID"},
                {openingTranNo(), 1, code, batch, "2027-01-31", 50.0, 1});
        }
        editSession([](Session &s) { s.AutoPost = Posting::Manual; });
        loadCachedLists(true);
    }

    qint64 openingTranNo()
    {
        return db()
            .scalar(QStringLiteral("SELECT TranNo FROM Transactions WHERE TranType = 11 "
                                   "AND CompanyID = 1"))
            .toLongLong();
    }

    ChallanWindow *open(const QString &name)
    {
        auto *window = qobject_cast<ChallanWindow *>(parent()->openWindow(name));
        EXPECT_NE(window, nullptr) << name.toStdString();
        if (window) {
            for (QTimer *timer : {window->ConvertTimerInvoice, window->ConvertTimerInvoice2,
                                  window->ConvertTimerOGP}) {
                if (timer)
                    timer->setInterval(0);
            }
        }
        return window;
    }

    static bool type(ChallanWindow *window, int row, int column, const QString &text)
    {
        return storeCell(window->Grid, window->SubTran, row, column, text);
    }

    // The customer and a line of 10 + 2 of the first item from its batch, on row.
    void typeChallan(ChallanWindow *window, int row = 0)
    {
        window->PartyCodeTxt->setText(QString::number(Customer));
        ASSERT_TRUE(type(window, row, Col::ItemCodeCol, QStringLiteral("MED010001")));
        ASSERT_TRUE(type(window, row, Col::BatchNoCol, QStringLiteral("B1")));
        ASSERT_TRUE(type(window, row, Col::PacksCol, QStringLiteral("10")));
        ASSERT_TRUE(type(window, row, Col::PackPcsCol, QStringLiteral("2")));
    }

    // A challan stored through the core entry: one line of quantity of the first item (from
    // batch, none when empty, with expiry when one is given) at 100 less discount, sales tax
    // 17 % and excise 1 a unit.
    // A challan that takes its goods out, unless the company's setting keeps challans out of
    // stock (asSet: saved as the challans window saves it under the session's setting).
    qint64 storedChallan(qint64 docNo, double quantity, double discount, int location = 2,
                         const char *batch = "B1", const char *expiry = nullptr, bool asSet = false)
    {
        Challan::Values c;
        c.docNo = docNo;
        c.date = Clock::today();
        c.partyCode = QString::number(Customer);
        c.partyName = QStringLiteral("Ali Traders");
        c.d1 = QStringLiteral("PO-7");
        c.locationId = location;
        TradingLine line;
        line.itemCode = QStringLiteral("MED010001");
        line.itemName = QStringLiteral("Widget");
        line.unit = QStringLiteral("Pcs");
        if (*batch)
            line.batchNo = QString::fromLatin1(batch);
        if (expiry)
            line.expiry = QString::fromLatin1(expiry);
        line.amounts.quantity = quantity;
        line.amounts.rate = 100;
        line.amounts.discAmt = discount;
        line.amounts.tax1Type = true;
        line.amounts.tax1Rate = 17;
        line.amounts.tax2Type = false;
        line.amounts.tax2Rate = 1;
        EXPECT_TRUE(LineAmounts(line.amounts));
        c.lines = {line};
        QString error;
        const Session &session = parent()->session();
        const auto saved =
            Challan::save(Challan::deliveryChallan(), db(), c,
                          {session.FYID, session.CompanyID, 1, Clock::now(),
                           asSet && session.StockMovement.keptOut(DocKind::DeliveryChallan)},
                          std::nullopt, &error);
        EXPECT_TRUE(saved) << error.toStdString();
        return saved ? saved->tranNo : 0;
    }

    ChallanWindow *openOn(const QString &name, qint64 tranNo)
    {
        ChallanWindow *window = open(name);
        if (window)
            load(window, tranNo);
        return window;
    }

    // The document the last conversion opened: the newest of its kind.
    qint64 newest(int kind)
    {
        return db()
            .scalar(QStringLiteral("SELECT MAX(TranNo) FROM Transactions WHERE TranType = ?"),
                    {kind})
            .toLongLong();
    }

    double sum(const QString &sql, qint64 tranNo) { return db().scalar(sql, {tranNo}).toDouble(); }

    int documents() { return count(QStringLiteral("SELECT COUNT(*) FROM Transactions")); }
};

TEST_F(ChallanWindows, EachWindowNumbersItsOwnKindAndRefusesOnlyItsOwnNumbers)
{
    for (const int docNo : {1, 2, 7})
        storedChallan(docNo, 1, 0);
    add("Transactions",
        {"DocNo", "DocNo2", "TranDate", "TranType", "FYID", "CompanyID", "Posted", "Cancel",
         "InvLedger", "UserAdded", "UserEdited"},
        {9, 9, Clock::today().toString(Qt::ISODate), 30, parent()->session().FYID,
         parent()->session().CompanyID, 1, 0, 0, 1, 1});

    ChallanWindow *challans = open(Challans);
    ASSERT_NE(challans, nullptr);
    EXPECT_EQ(challans->DocNo->text(), QStringLiteral("8"));
    EXPECT_EQ(challans->SubTran->rowCount(), 500);
    EXPECT_FALSE(challans->ConvLbl->isVisibleTo(challans));
    ChallanWindow *passes = open(GatePasses);
    ASSERT_NE(passes, nullptr);
    EXPECT_EQ(passes->DocNo->text(), QStringLiteral("10"));
    EXPECT_EQ(passes->ConvertBttn5, nullptr);
    EXPECT_EQ(passes->SetBttn, nullptr);

    const QString duplicate = QStringLiteral(
        "This Serial No. already exists. Saving this would create duplicate values.");
    typeChallan(challans);
    challans->DocNo->setText(QStringLiteral("2"));
    challans->SaveBttn->click();
    EXPECT_EQ(responder.lastText(), duplicate);
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Save"));
    challans->DocNo->setText(QStringLiteral("9")); // the gate pass's number
    responder.clear();
    EXPECT_EQ(stored(saved(challans), "DocNo").toInt(), 9);

    typeChallan(passes);
    passes->DocNo->setText(QStringLiteral("9"));
    passes->SaveBttn->click();
    EXPECT_EQ(responder.lastText(), duplicate);
    passes->DocNo->setText(QStringLiteral("7")); // a challan's number
    responder.clear();
    EXPECT_EQ(stored(saved(passes), "DocNo").toInt(), 7);
}

// Stored posted whatever the automatic posting, lines from grid rows 1 and 5 numbered 1 and 2,
// the total quantity taken out at the chosen location; no account rows. The stock falls only
// while the company's setting lets challans move it.
TEST_F(ChallanWindows, SavedChallanIsPostedWithItsKeptLinesAndMovesStockByTheSetting)
{
    ChallanWindow *window = open(Challans);
    ASSERT_NE(window, nullptr);
    for (const int notMoving : {1, 0}) {
        editSession([&](Session &s) { s.StockMovement.deliveryChallans = notMoving == 0; });
        typeChallan(window, 0);
        ASSERT_TRUE(type(window, 4, Col::ItemCodeCol, QStringLiteral("MED010002")));
        ASSERT_TRUE(type(window, 4, Col::BatchNoCol, QStringLiteral("B2")));
        ASSERT_TRUE(type(window, 4, Col::PacksCol, QStringLiteral("3")));
        window->LocationList->setCurrentIndex(window->LocationList->findData(2));
        window->Vehicle->setText(QStringLiteral("LES-123"));
        const qint64 tranNo = saved(window);
        EXPECT_TRUE(window->NewRec);
        EXPECT_EQ(stored(tranNo, "Posted").toInt(), 1);
        EXPECT_EQ(stored(tranNo, "InvLedger").toInt(), notMoving);
        EXPECT_EQ(stored(tranNo, "text7").toString(), QStringLiteral("LES-123"));
        EXPECT_EQ(stored(tranNo, "Nature").toString(), QStringLiteral("30 days"));
        EXPECT_DOUBLE_EQ(stored(tranNo, "TrAmount").toDouble(), 1300.0);
        EXPECT_EQ(
            count("SELECT COUNT(*) FROM StockFlow WHERE TranNo = ? AND LocationID = 2 AND "
                  "((Serial = 1 AND ItemCode = 'MED010001' AND StockOut = 12 AND BatchNo = 'B1') "
                  "OR (Serial = 2 AND ItemCode = 'MED010002' AND StockOut = 3 AND BatchNo = "
                  "'B2'))",
                  {tranNo}),
            2);
        EXPECT_EQ(count("SELECT COUNT(*) FROM StockFlow WHERE TranNo = ?", {tranNo}), 2);
        EXPECT_EQ(count("SELECT COUNT(*) FROM SubTransactions WHERE TranNo = ?", {tranNo}), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM AgingDr WHERE TranNo = ?", {tranNo}), 0);
        const auto onHand = CountingRules::stockOnHand(
            db(), {parent()->session().FYID, parent()->session().CompanyID},
            QStringLiteral("MED010001"));
        ASSERT_TRUE(onHand);
        EXPECT_DOUBLE_EQ(*onHand, notMoving ? 50.0 : 38.0);
    }
}

// A line whose batch cell was walked past is refused at the save where the company's setting
// makes the kind move stock, the grid showing the line, and nothing is written; where it moves
// no stock the line needs no batch. Each window the same.
TEST_F(ChallanWindows, ALineWithoutItsBatchIsRefusedWhereTheKindMovesStock)
{
    for (const QString &name : {Challans, GatePasses}) {
        ChallanWindow *window = open(name);
        ASSERT_NE(window, nullptr);
        for (const bool moves : {true, false}) {
            SCOPED_TRACE(name.toStdString() + (moves ? " moving stock" : " moving none"));
            editSession([&](Session &s) {
                s.StockMovement.deliveryChallans = s.StockMovement.outwardGatePasses = moves;
            });
            window->PartyCodeTxt->setText(QString::number(Customer));
            ASSERT_TRUE(type(window, 0, Col::ItemCodeCol, QStringLiteral("MED010001")));
            ASSERT_TRUE(type(window, 0, Col::BatchNoCol, QString()));
            ASSERT_TRUE(type(window, 0, Col::PacksCol, QStringLiteral("2")));
            const int before = documents();
            responder.clear();
            window->SaveBttn->click();
            if (!moves) {
                EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
                EXPECT_EQ(documents(), before + 1);
                continue;
            }
            EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Save"));
            EXPECT_TRUE(responder.lastText().startsWith(QStringLiteral("Line 1: ")))
                << responder.lastText().toStdString();
            EXPECT_EQ(documents(), before);
            EXPECT_TRUE(window->NewRec);
            EXPECT_EQ(window->Grid->currentIndex().row(), 0);
        }
    }
}

// A challan or gate pass saved with its cancel box ticked moves nothing, so a line without its
// batch does not stop the save where the kind moves stock; the box cleared on the stored one,
// the save weighs the batches again.
TEST_F(ChallanWindows, ACancelledChallanSavesWithoutItsBatch)
{
    editSession([](Session &s) {
        s.StockMovement.deliveryChallans = s.StockMovement.outwardGatePasses = true;
    });
    for (const QString &name : {Challans, GatePasses}) {
        SCOPED_TRACE(name.toStdString());
        ChallanWindow *window = open(name);
        ASSERT_NE(window, nullptr);
        window->PartyCodeTxt->setText(QString::number(Customer));
        ASSERT_TRUE(type(window, 0, Col::ItemCodeCol, QStringLiteral("MED010001")));
        ASSERT_TRUE(type(window, 0, Col::PacksCol, QStringLiteral("2")));
        window->CancelOption->click();
        ASSERT_TRUE(window->CancelOption->isChecked());
        const int before = documents();
        responder.clear();
        window->SaveBttn->click();
        EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
        ASSERT_EQ(documents(), before + 1);
        const qint64 saved =
            newest(name == Challans ? DocKind::DeliveryChallan : DocKind::OutwardGatePass);
        EXPECT_EQ(stored(saved, "Cancel").toInt(), 1);
        EXPECT_TRUE(stored(saved, "BatchNo", "StockFlow").isNull());

        load(window, saved);
        ASSERT_TRUE(window->CancelOption->isChecked());
        window->CancelOption->click();
        responder.clear();
        window->SaveBttn->click();
        EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Save"));
        EXPECT_TRUE(responder.lastText().startsWith(QStringLiteral("Line 1: ")))
            << responder.lastText().toStdString();
        EXPECT_EQ(stored(saved, "Cancel").toInt(), 1) << "still cancelled";
    }
}

TEST_F(ChallanWindows, GridTakesExactCodesAndOnlyTheLinesItemsBatches)
{
    ChallanWindow *window = open(Challans);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(type(window, 0, Col::ItemCodeCol, QStringLiteral("MED0199")));
    EXPECT_TRUE(window->SubTran->value(0, "ItemCode").isNull());
    // Part of a code takes the entry the pick list shows for it.
    ASSERT_TRUE(type(window, 0, Col::ItemCodeCol, QStringLiteral("MED01000")));
    EXPECT_EQ(window->SubTran->value(0, "ItemCode").toString(), QStringLiteral("MED010001"));
    ASSERT_TRUE(type(window, 0, Col::ItemCodeCol, QStringLiteral("MED010001")));
    EXPECT_FALSE(type(window, 0, Col::BatchNoCol, QStringLiteral("B2"))) << "the other item's";
    EXPECT_FALSE(type(window, 0, Col::BatchNoCol, QStringLiteral("B%")));
    EXPECT_TRUE(type(window, 0, Col::BatchNoCol, QStringLiteral("B1")));
    EXPECT_EQ(window->SubTran->value(0, "Expiry").toString(), QStringLiteral("2027-01-31"));
    responder.clear();
    EXPECT_TRUE(type(window, 0, Col::PacksCol, QStringLiteral("60")));
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Short Item Balance"));
    EXPECT_EQ(window->TExc->text(), QStringLiteral("6000.00")) << "the gross amount";
    EXPECT_FALSE(window->TExc->isVisibleTo(window));
}

// A quantity above the 50 in hand warns whether or not the cell takes it; what the quantity's
// own test refuses stays refused.
TEST_F(ChallanWindows, ShortBalanceWarnsWhateverTheQuantityTestDecides)
{
    ChallanWindow *window = open(Challans);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(type(window, 0, Col::ItemCodeCol, QStringLiteral("MED010001")));
    struct Case
    {
        const char *typed;
        bool stored;
        bool warned;
    };
    for (const Case &c :
         {Case{"50", true, false}, Case{"50.004", true, false}, Case{"50.01", true, true},
          Case{"300000", true, true}, Case{"100000000", false, true}, Case{"70 pcs", false, true},
          Case{"20 pcs", false, false}, Case{"abc", false, false}}) {
        SCOPED_TRACE(c.typed);
        responder.clear();
        EXPECT_EQ(type(window, 0, Col::PacksCol, QString::fromLatin1(c.typed)), c.stored);
        // The warning comes first; a refused quantity then says why it is refused.
        const QList<Messages::Message> shown = responder.messages();
        EXPECT_EQ(!shown.isEmpty() && shown.first().title == QStringLiteral("Short Item Balance"),
                  c.warned);
        if (c.warned) {
            EXPECT_EQ(shown.first().text,
                      QStringLiteral("You do not have required balance of this item in hand."));
        }
        EXPECT_EQ(responder.lastTitle() == QStringLiteral("Invalid Value"), !c.stored);
        if (c.stored) {
            EXPECT_DOUBLE_EQ(window->SubTran->value(0, "Packs").toDouble(),
                             std::round(QString::fromLatin1(c.typed).toDouble() * 100) / 100)
                << "stored as the grid shows it";
        }
    }
    EXPECT_DOUBLE_EQ(window->SubTran->value(0, "Packs").toDouble(), 300000);
}

// A quantity above the balance of the line's batch warns even while the item holds enough in
// its other batches, and then names the batch and what it holds beside the item's 80 in all;
// above the item's balance the warning is the item's. The quantity is taken all the same.
TEST_F(ChallanWindows, AQuantityAboveItsBatchsBalanceWarns)
{
    add("StockFlow", {"TranNo", "Serial", "ItemCode", "BatchNo", "Expiry", "StockIn", "LocationID"},
        {openingTranNo(), 3, "MED010001", "B3", "2028-03-31", 30.0, 1});
    ChallanWindow *window = open(Challans);
    ASSERT_NE(window, nullptr);
    const QString item = QStringLiteral("You do not have required balance of this item in hand.");
    const auto batch = [](const char *name, const char *holds) {
        return QStringLiteral("Batch %1 holds only %2 of this item; the item holds 80.00 in all.")
            .arg(QString::fromLatin1(name), QString::fromLatin1(holds));
    };
    struct Case
    {
        const char *batch; // empty: the line names none
        const char *quantity;
        QString says; // empty: no warning
    };
    const Case cases[] = {
        {"B1", "50", {}},
        {"B1", "60", batch("B1", "50.00")},
        {"b3", "31", batch("B3", "30.00")},
        {"B1", "81", item},
        {"", "60", {}},
        {"", "81", item},
    };
    int row = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.batch) + " " + c.quantity);
        ASSERT_TRUE(type(window, row, Col::ItemCodeCol, QStringLiteral("MED010001")));
        if (*c.batch) {
            ASSERT_TRUE(type(window, row, Col::BatchNoCol, QString::fromLatin1(c.batch)));
        }
        responder.clear();
        EXPECT_TRUE(type(window, row, Col::PacksCol, QString::fromLatin1(c.quantity)));
        EXPECT_EQ(responder.lastTitle(),
                  c.says.isEmpty() ? QString() : QStringLiteral("Short Item Balance"));
        EXPECT_EQ(responder.lastText(), c.says);
        EXPECT_DOUBLE_EQ(window->SubTran->value(row, "StockOut").toDouble(),
                         QString::fromLatin1(c.quantity).toDouble());
        ++row;
    }
}

// The short-balance notice comes whichever of the quantity and the batch is entered last: a
// batch typed or chosen from the list after the quantity warns when it holds less than the
// line takes, naming the batch and what it holds beside what the item holds for the line (the
// 40 the stored challan took without a batch are the stored line's own again), and says nothing
// when it holds enough; so does the batch chosen afterwards on a stored line that had none (a
// challan made from a quotation). The batch is taken either way.
TEST_F(ChallanWindows, ShortBalanceWarnsWhicheverOfQuantityAndBatchComesLast)
{
    add("StockFlow", {"TranNo", "Serial", "ItemCode", "BatchNo", "Expiry", "StockIn", "LocationID"},
        {openingTranNo(), 3, "MED010001", "B3", "2028-03-31", 30.0, 1});
    const qint64 stored = storedChallan(1, 40, 0, 1, "");
    const auto b3 = [](const char *item) {
        return QStringLiteral("Batch B3 holds only 30.00 of this item; the item holds %1 in all.")
            .arg(QString::fromLatin1(item));
    };
    struct Case
    {
        const char *batch;
        bool fromList;
        bool storedLine; // the stored challan's line, its quantity saved without a batch
        QString says;    // empty: no warning
    };
    const Case cases[] = {
        {"B3", false, false, b3("40.00")}, {"B3", true, false, b3("40.00")},
        {"B1", false, false, {}},          {"B1", true, false, {}},
        {"B3", true, true, b3("80.00")},   {"B1", false, true, {}},
    };
    ChallanWindow *window = open(Challans);
    ASSERT_NE(window, nullptr);
    int row = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.batch) + (c.fromList ? " from the list" : " typed")
                     + (c.storedLine ? " on the stored line" : ""));
        if (c.storedLine) {
            load(window, stored);
            row = 0;
        } else {
            ASSERT_TRUE(type(window, row, Col::ItemCodeCol, QStringLiteral("MED010001")));
            ASSERT_TRUE(type(window, row, Col::PacksCol, QStringLiteral("40")));
        }
        responder.clear();
        if (c.fromList) {
            const QModelIndex cell = window->SubTran->index(row, Col::BatchNoCol);
            window->Grid->setCurrentIndex(cell);
            window->Grid->edit(cell);
            ASSERT_TRUE(window->BatchList->isVisible());
            for (int i = 0; i < window->BatchList->count(); ++i) {
                if (window->BatchList->item(i)->text().startsWith(
                        QStringLiteral("Batch ") + QString::fromLatin1(c.batch) + u' '))
                    window->BatchList->setCurrentRow(i);
            }
            QTest::keyClick(window->BatchList, Qt::Key_Return);
        } else {
            ASSERT_TRUE(type(window, row, Col::BatchNoCol, QString::fromLatin1(c.batch)));
        }
        EXPECT_EQ(window->SubTran->value(row, "BatchNo").toString(), QString::fromLatin1(c.batch));
        EXPECT_EQ(responder.lastTitle(),
                  c.says.isEmpty() ? QString() : QStringLiteral("Short Item Balance"));
        EXPECT_EQ(responder.lastText(), c.says);
        ++row;
    }
}

// The batch-short notice names what the item holds in stock: a stored line takes again only what
// its document took out. A challan of 40 without a batch, saved while challans were kept out of
// stock, cancelled, or counted, its line given batch B3 (30 of the item's 80): the item holds
// 80 for the line in every case, never the 120 of its stock and a quantity that never left it.
TEST_F(ChallanWindows, TheShortBatchNoticeAddsBackOnlyWhatTheLinesDocumentTookOut)
{
    add("StockFlow", {"TranNo", "Serial", "ItemCode", "BatchNo", "Expiry", "StockIn", "LocationID"},
        {openingTranNo(), 3, "MED010001", "B3", "2028-03-31", 30.0, 1});
    struct Case
    {
        const char *name;
        bool keptOut, cancelled;
    };
    // The counted challan comes last: it takes its 40 out of the stock the others see.
    const Case cases[] = {
        {"kept out of stock", true, false}, {"cancelled", false, true}, {"counted", false, false}};
    ChallanWindow *window = open(Challans);
    ASSERT_NE(window, nullptr);
    qint64 docNo = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        editSession([&](Session &s) { s.StockMovement.deliveryChallans = !c.keptOut; });
        const qint64 challan = storedChallan(++docNo, 40, 0, 1, "", nullptr, true);
        ASSERT_EQ(stored(challan, "InvLedger").toInt(), c.keptOut ? 1 : 0);
        if (c.cancelled) {
            ASSERT_TRUE(db().exec(
                QStringLiteral("UPDATE Transactions SET Cancel = 1 WHERE TranNo = ?"), {challan}));
        }
        load(window, challan);
        responder.clear();
        ASSERT_TRUE(type(window, 0, Col::BatchNoCol, QStringLiteral("B3")));
        EXPECT_EQ(responder.lastTitle(), QStringLiteral("Short Item Balance"));
        EXPECT_EQ(responder.lastText(), QStringLiteral("Batch B3 holds only 30.00 of this item; "
                                                       "the item holds 80.00 in all."));
    }
}

// A stored line takes again what it took out only while it names the same item (and, against a
// batch, the same batch). Two challans take 40 of the first item without a batch and 5 from its
// batch B1, leaving 5 of it; the second item has 50 in B2 and 20 in a batch also named B1. A
// line changed to the second item keeps its stored batch and has none of what it took to count
// on.
TEST_F(ChallanWindows, AStoredLineCountsWhatItTookOnlyForItsOwnItem)
{
    add("StockFlow", {"TranNo", "Serial", "ItemCode", "BatchNo", "Expiry", "StockIn", "LocationID"},
        {openingTranNo(), 3, "MED010002", "B1", "2028-03-31", 20.0, 1});
    editSession([](Session &s) { s.StockMovement.deliveryChallans = true; });
    const qint64 noBatch = storedChallan(1, 40, 0, 1, "");
    const qint64 fromB1 = storedChallan(2, 5, 0, 1, "B1", "2027-01-31");
    ChallanWindow *window = open(Challans);
    ASSERT_NE(window, nullptr);
    struct Case
    {
        qint64 challan;
        const char *item;
        const char *quantity;
        bool warns;
    };
    const Case cases[] = {
        {noBatch, "MED010001", "45", false}, {noBatch, "MED010001", "45.01", true},
        {noBatch, "MED010002", "70", false}, {noBatch, "MED010002", "70.01", true},
        {fromB1, "MED010001", "10", false},  {fromB1, "MED010001", "10.01", true},
        {fromB1, "MED010002", "20", false},  {fromB1, "MED010002", "25", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.challan) + " " + c.item + " " + c.quantity);
        load(window, c.challan);
        ASSERT_EQ(window->SubTran->value(0, "ItemCode").toString(), QStringLiteral("MED010001"));
        ASSERT_TRUE(type(window, 0, Col::ItemCodeCol, QString::fromLatin1(c.item)));
        responder.clear();
        EXPECT_TRUE(type(window, 0, Col::PacksCol, QString::fromLatin1(c.quantity)));
        EXPECT_EQ(responder.lastTitle(),
                  c.warns ? QStringLiteral("Short Item Balance") : QString());
    }
}

// The order reference is looked up among the posted sale orders when it is left.
TEST_F(ChallanWindows, PurchaseOrderNumberFillsTheSaleOrdersDate)
{
    const QDate ordered = parent()->session().FYStart.addDays(3);
    add("Transactions",
        {"DocNo", "DocNo2", "TranDate", "TranType", "D1", "FYID", "CompanyID", "Posted", "Cancel",
         "UserAdded", "UserEdited"},
        {1, 1, ordered.toString(Qt::ISODate), 93, "PO-77", parent()->session().FYID,
         parent()->session().CompanyID, 1, 0, 1, 1});
    ChallanWindow *window = open(Challans);
    ASSERT_NE(window, nullptr);
    // The typed reference is a pattern: "%" and "_" are the operator's wildcards.
    const std::pair<const char *, bool> references[] = {
        {"po-77", true}, {"PO-%", true},  {"%", true},
        {"PO_77", true}, {"PO-7", false}, {"x%", false},
    };
    for (const auto &[typed, found] : references) {
        window->D1Dt->setText(QStringLiteral("as typed"));
        window->D1->setFocus();
        window->D1->setText(QString::fromLatin1(typed));
        window->Desc->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(window->D1Dt->text(), found ? ordered.toString(QStringLiteral("dd-MM-yyyy"))
                                              : QStringLiteral("as typed"))
            << typed;
    }
}

// The item pick list narrows by the typed text as a pattern too; the typed code itself is exact.
TEST_F(ChallanWindows, ItemPickListTakesTheOperatorsWildcards)
{
    ChallanWindow *window = open(Challans);
    ASSERT_NE(window, nullptr);
    const QModelIndex code = window->SubTran->index(0, Col::ItemCodeCol);
    window->Grid->setCurrentIndex(code);
    window->Grid->edit(code);
    auto *editor = qobject_cast<QLineEdit *>(window->Grid->openEditor());
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("g_dg%t"));
    ASSERT_EQ(window->ItemCodeList->count(), 1);
    EXPECT_EQ(window->ItemCodeList->currentKey().toString(), QStringLiteral("MED010002"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(window->SubTran->value(0, "ItemCode").toString(), QStringLiteral("MED010002"));
}

// A tax invoice from a stored challan with taxes and a discount: balanced, at the challan's
// location, the challan's number on it and the invoice's on the challan; the invoice window
// then shows it.
TEST_F(ChallanWindows, ChallanConvertsIntoABalancedTaxInvoiceShownInItsWindow)
{
    // Saved under the company's setting, which takes goods out at invoices: the invoice made
    // from it takes them out, once.
    const qint64 challan =
        storedChallan(4, 10, 100, 2, "B1", nullptr, true); // 900 net, tax 153, excise 10
    ChallanWindow *window = openOn(Challans, challan);
    ASSERT_NE(window, nullptr);
    responder.clear();
    window->ConvertBttn3->click();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    EXPECT_FALSE(window->SaveBttn->isEnabled()) << "until the timer has run";
    ASSERT_TRUE(waitFor([window] { return window->SaveBttn->isEnabled(); }));
    EXPECT_TRUE(window->NewRec);

    const qint64 invoice = newest(31);
    ASSERT_NE(invoice, 0);
    EXPECT_EQ(stored(invoice, "D2").toString(), QStringLiteral("4"));
    EXPECT_EQ(stored(invoice, "LocationTo").toInt(), 2);
    EXPECT_EQ(stored(invoice, "Posted").toInt(), 0) << "automatic posting is off";
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM StockFlow WHERE TranNo = ? AND LocationID = 2", {invoice}), 1);
    const double debit = sum("SELECT TOTAL(Debit) FROM SubTransactions WHERE TranNo = ?", invoice);
    const double sales = sum("SELECT TOTAL(Credit) FROM SubTransactions WHERE TranNo = ? AND "
                             "AccCode = 40001001",
                             invoice);
    const double taxes = sum("SELECT TOTAL(Credit) FROM SubTransactions WHERE TranNo = ? AND "
                             "AccCode IN (22001002, 22001003)",
                             invoice);
    EXPECT_DOUBLE_EQ(sales, 900.0);
    EXPECT_NEAR(taxes, 163.0, 0.001);
    EXPECT_NEAR(debit, sales + taxes, 0.001);
    EXPECT_EQ(stored(challan, "text10").toString(), QStringLiteral("Sales Tax Invoice No. 1"));

    QWidget *shown = parent()->openWindow(QStringLiteral("SaleInvoices"));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->findChild<QLineEdit *>() != nullptr, true);
    EXPECT_EQ(static_cast<DocumentWindow *>(shown)->loadedTranNo(), invoice);

    // Opened again, the challan names the invoice.
    load(window, challan);
    EXPECT_TRUE(window->ConvLbl->isVisibleTo(window));
    EXPECT_EQ(window->ConvLbl2->text(), QStringLiteral("Sales Tax Invoice No. 1"));
}

// A new data file's company moves stock at sale invoices: a challan typed, saved and converted
// into an invoice takes the goods out once, at the invoice.
TEST_F(ChallanWindows, AChallanConvertedIntoAnInvoiceTakesTheGoodsOutOnce)
{
    editSession([](Session &s) { s.AutoPost = Posting::Automatic; });
    ChallanWindow *window = open(Challans);
    ASSERT_NE(window, nullptr);
    const auto onHand = [this] {
        return CountingRules::stockOnHand(db(),
                                          {parent()->session().FYID, parent()->session().CompanyID},
                                          QStringLiteral("MED010001"))
            .value_or(-1);
    };
    typeChallan(window);
    window->ConvertBttn3->click();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    ASSERT_TRUE(waitFor([window] { return window->SaveBttn->isEnabled(); }));
    const qint64 invoice = newest(31);
    ASSERT_NE(invoice, 0);
    EXPECT_EQ(stored(newest(94), "InvLedger").toInt(), 1);
    EXPECT_EQ(stored(invoice, "InvLedger").toInt(), 0);
    EXPECT_DOUBLE_EQ(onHand(), 50.0 - 12.0);
}

// A challan typed and converted into a tax invoice while challans moved stock: the challan took
// the goods out, the invoice kept them out. Once the company's setting takes goods out at
// invoices, the invoice opened in its window with a price corrected and saved still keeps them
// out, and the challan saved again in its own still takes them out: the sale's goods leave stock
// once. Loaded again, each window shows the document as saved.
TEST_F(ChallanWindows, ASalesDocumentsSavedAfterTheSettingMovedStillTakeItsGoodsOutOnce)
{
    editSession([](Session &s) {
        s.AutoPost = Posting::Automatic;
        s.StockMovement.deliveryChallans = true;
        s.StockMovement.saleInvoices = false;
    });
    const auto onHand = [this] {
        return CountingRules::stockOnHand(db(),
                                          {parent()->session().FYID, parent()->session().CompanyID},
                                          QStringLiteral("MED010001"))
            .value_or(-1);
    };
    ChallanWindow *window = open(Challans);
    ASSERT_NE(window, nullptr);
    typeChallan(window);
    window->ConvertBttn3->click();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    ASSERT_TRUE(waitFor([window] { return window->SaveBttn->isEnabled(); }));
    const qint64 challan = newest(94), invoice = newest(31);
    ASSERT_EQ(stored(challan, "InvLedger").toInt(), 0);
    ASSERT_EQ(stored(invoice, "InvLedger").toInt(), 1);
    ASSERT_DOUBLE_EQ(onHand(), 50.0 - 12.0);

    editSession([](Session &s) {
        s.StockMovement.deliveryChallans = false;
        s.StockMovement.saleInvoices = true;
    });
    auto *invoices = qobject_cast<SaleInvoices *>(shownDocument(31, invoice));
    ASSERT_NE(invoices, nullptr);
    ASSERT_TRUE(
        storeCell(invoices->Grid, invoices->SubTran, 0, Col::RateCol, QStringLiteral("90")));
    EXPECT_EQ(saved(invoices), invoice);
    EXPECT_EQ(stored(invoice, "InvLedger").toInt(), 1);
    EXPECT_DOUBLE_EQ(onHand(), 50.0 - 12.0);
    load(invoices, invoice);
    EXPECT_DOUBLE_EQ(invoices->SubTran->value(0, QStringLiteral("Rate")).toDouble(), 90.0);

    load(window, challan);
    window->Vehicle->setText(QStringLiteral("LEA-1"));
    EXPECT_EQ(saved(window), challan);
    EXPECT_EQ(stored(challan, "InvLedger").toInt(), 0);
    EXPECT_DOUBLE_EQ(onHand(), 50.0 - 12.0);
    load(window, challan);
    EXPECT_EQ(window->Vehicle->text(), QStringLiteral("LEA-1"));
}

TEST_F(ChallanWindows, InvoiceWithoutTaxTakesTheNetValueOfTheLines)
{
    const qint64 challan = storedChallan(1, 1, 10, 2, "B1", nullptr, true); // 100 less 10
    ChallanWindow *window = openOn(Challans, challan);
    ASSERT_NE(window, nullptr);
    window->ConvertBttn4->click();
    ASSERT_TRUE(waitFor([window] { return window->SaveBttn->isEnabled(); }));
    const qint64 invoice = newest(32);
    ASSERT_NE(invoice, 0);
    EXPECT_DOUBLE_EQ(stored(invoice, "TrAmount").toDouble(), 90.0);
    EXPECT_DOUBLE_EQ(sum("SELECT TOTAL(Debit) FROM SubTransactions WHERE TranNo = ?", invoice),
                     90.0);
    EXPECT_DOUBLE_EQ(sum("SELECT TOTAL(Credit) FROM SubTransactions WHERE TranNo = ?", invoice),
                     90.0);
    EXPECT_EQ(stored(challan, "text10").toString(), QStringLiteral("Invoice (Non Tax) No. 1"));
}

// Challan into gate pass, which opens in its window carrying the challan; the gate pass then
// converts into a tax invoice that carries the challan's number.
TEST_F(ChallanWindows, GatePassFromAChallanConvertsIntoAnInvoiceUnderTheChallansNumber)
{
    const qint64 challan = storedChallan(6, 5, 0);
    ChallanWindow *window = openOn(Challans, challan);
    ASSERT_NE(window, nullptr);
    window->ConvertBttn5->click();
    ASSERT_TRUE(waitFor([window] { return window->SaveBttn->isEnabled(); }));
    const qint64 pass = newest(30);
    ASSERT_NE(pass, 0);
    EXPECT_EQ(stored(challan, "text9").toString(), QStringLiteral("O.G.P. No. 1"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM StockFlow WHERE TranNo = ? AND LocationID = 2", {pass}),
              1)
        << "the challan's location";

    auto *passes = qobject_cast<ChallanWindow *>(parent()->openWindow(GatePasses));
    ASSERT_NE(passes, nullptr);
    EXPECT_EQ(passes->loadedTranNo(), pass);
    EXPECT_EQ(passes->D2->text(), QStringLiteral("6"));
    EXPECT_EQ(passes->D2Dt->text(), Clock::today().toString(QStringLiteral("dd-MM-yyyy")));
    passes->ConvertTimerInvoice->setInterval(0);
    responder.clear();
    passes->ConvertBttn3->click();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    ASSERT_TRUE(waitFor([passes] { return passes->SaveBttn->isEnabled(); }));
    const qint64 invoice = newest(31);
    EXPECT_EQ(stored(invoice, "D2").toString(), QStringLiteral("6"));
    EXPECT_EQ(stored(pass, "text9").toString(), QStringLiteral("Sales Tax Invoice No. 1"));
    EXPECT_EQ(stored(challan, "text10").toString(), QString());
}

TEST_F(ChallanWindows, CancelledChallanAndAFailingConversionWriteNothing)
{
    const qint64 challan = storedChallan(1, 1, 0, 2, "B1", nullptr, true);
    ChallanWindow *window = openOn(Challans, challan);
    ASSERT_NE(window, nullptr);
    const int before = documents();
    const int accountRows = count("SELECT COUNT(*) FROM SubTransactions");
    window->CancelOption->setChecked(true);
    window->ConvertBttn3->click();
    EXPECT_EQ(responder.lastText(),
              QStringLiteral("This delivery challan is cancelled. A cancelled "
                             "delivery challan cannot be converted."));
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Convert"));
    EXPECT_EQ(stored(challan, "Cancel").toInt(), 0) << "not even saved";

    // Today after the signed-in year: the new document would fall outside it.
    window->CancelOption->setChecked(false);
    {
        const Clock::Fixed later(QDateTime(parent()->session().FYEnd.addDays(1), QTime(9, 0)));
        window->ConvertBttn5->click();
    }
    EXPECT_EQ(responder.lastText(),
              QStringLiteral("Transaction date cannot be after ending date of financial year."));
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Convert"));
    EXPECT_EQ(documents(), before);

    // The back-reference cannot be written: the challan's save goes back with the invoice.
    window->Desc->setText(QStringLiteral("edited"));
    ASSERT_TRUE(db().exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE OF text10 ON "
                                         "Transactions BEGIN SELECT RAISE(ABORT, 'locked'); END")));
    responder.clear();
    window->ConvertBttn3->click();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Save"));
    EXPECT_TRUE(responder.lastText().contains(QStringLiteral("locked")));
    EXPECT_EQ(documents(), before);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SubTransactions"), accountRows);
    EXPECT_EQ(stored(challan, "\"Desc\"").toString(), QString());
    EXPECT_FALSE(window->NewRec) << "the window keeps the challan";
    EXPECT_EQ(window->Desc->text(), QStringLiteral("edited"));
    EXPECT_TRUE(window->SaveBttn->isEnabled());
    EXPECT_FALSE(window->ConvertTimerInvoice->isActive());
}

// While a conversion waits for its timer the window takes no keys and Ctrl+S starts no save.
TEST_F(ChallanWindows, CtrlSIsIgnoredWhileAConversionWaits)
{
    ChallanWindow *window = open(Challans);
    ASSERT_NE(window, nullptr);
    window->ConvertTimerOGP->setInterval(60000);
    typeChallan(window);
    window->ConvertBttn5->click();
    ASSERT_TRUE(window->ConvertTimerOGP->isActive());
    const int before = documents();
    QTest::keyClick(window->Desc, Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(window->Grid, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(documents(), before);
    EXPECT_FALSE(window->Grid->isEnabled());
    EXPECT_FALSE(window->NewRec && window->SubTran->value(0, "ItemCode").isNull())
        << "the saved challan stays on screen";
    window->ConvertTimerOGP->setInterval(0);
    window->ConvertTimerOGP->start();
    ASSERT_TRUE(waitFor([window] { return window->SaveBttn->isEnabled(); }));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions WHERE TranType = 30"), 1);
}

// Cancel reloads the window's own document, even after another window has reset the hand-over.
TEST_F(ChallanWindows, CancelReloadsTheWindowsOwnChallan)
{
    const qint64 challan = storedChallan(3, 1, 0);
    ChallanWindow *window = openOn(Challans, challan);
    ASSERT_NE(window, nullptr);
    window->Vehicle->setText(QStringLiteral("typed"));
    parent()->LedgerRef = 0;
    window->CancelBttn->click();
    EXPECT_FALSE(window->NewRec);
    EXPECT_EQ(window->loadedTranNo(), challan);
    EXPECT_EQ(window->Vehicle->text(), QString());
}

// A challan and a gate pass written by a sale invoice's conversion open through the hand-over
// and save again by their own rules, keeping what their own save does not write.
TEST_F(ChallanWindows, DocumentsWrittenByAnInvoiceConversionOpenAndSaveAgain)
{
    for (const auto &[target, name] :
         {std::pair{SaleConversion::Target::DeliveryChallan, Challans},
          std::pair{SaleConversion::Target::OutwardGatePass, GatePasses}}) {
        SaleInvoice::Values invoice;
        invoice.docNo = 10 + SaleConversion::kindOf(target);
        invoice.date = Clock::today();
        invoice.incomeName = QStringLiteral("Sales");
        invoice.customerCode = Customer;
        invoice.customerName = QStringLiteral("Ali Traders");
        invoice.d2 = QStringLiteral("DC-3");
        invoice.locationId = 1;
        invoice.posted = true;
        TradingLine line;
        line.itemCode = QStringLiteral("MED010001");
        line.itemName = QStringLiteral("Widget");
        line.batchNo = QStringLiteral("B1");
        line.amounts.quantity = 2;
        line.amounts.rate = 100;
        ASSERT_TRUE(LineAmounts(line.amounts));
        invoice.lines = {line};
        QString error;
        const auto written = SaleInvoice::save(
            db(), invoice,
            {parent()->session().FYID, parent()->session().CompanyID, 1, Clock::now(), false},
            // The invoice takes the goods out; the delivery keeps them out of stock.
            SaleConversion::Request{target, true, std::nullopt, true}, &error);
        ASSERT_TRUE(written && written->converted) << error.toStdString();
        const qint64 tranNo = written->converted->tranNo;
        ASSERT_TRUE(
            db().exec(QStringLiteral("UPDATE Transactions SET text9 = 'kept', UserAdded = 5 "
                                     "WHERE TranNo = ?"),
                      {tranNo}));

        ASSERT_TRUE(parent()->openDocument(tranNo, SaleConversion::kindOf(target)));
        auto *window = qobject_cast<ChallanWindow *>(parent()->openWindow(name));
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->loadedTranNo(), tranNo);
        EXPECT_EQ(window->PartyNameTxt->text(), QStringLiteral("Ali Traders"));
        EXPECT_EQ(window->ConvLbl1->text(), QStringLiteral("kept"));
        window->Driver->setText(QStringLiteral("Aslam"));
        responder.clear();
        EXPECT_EQ(saved(window), tranNo);
        EXPECT_EQ(stored(tranNo, "text9").toString(), QStringLiteral("kept"));
        EXPECT_EQ(stored(tranNo, "UserAdded").toInt(), 5);
        EXPECT_EQ(stored(tranNo, "text8").toString(), QStringLiteral("Aslam"));
        EXPECT_EQ(stored(tranNo, "D2").toString(), target == SaleConversion::Target::OutwardGatePass
                                                       ? QStringLiteral("DC-3")
                                                       : QString());
        EXPECT_EQ(stored(written->tranNo,
                         target == SaleConversion::Target::DeliveryChallan ? "D2" : "text10")
                      .toString(),
                  target == SaleConversion::Target::DeliveryChallan
                      ? QStringLiteral("1")
                      : QStringLiteral("O.G.P. No. 1"));
        EXPECT_EQ(count("SELECT COUNT(*) FROM StockFlow WHERE TranNo = ?", {tranNo}), 1);
    }
}

// The sale invoice window's Convert D.C. opens the challan it saved in the challan window.
TEST_F(ChallanWindows, SaleInvoiceConversionOpensTheChallanWindow)
{
    editSession([](Session &s) { s.AutoPost = Posting::Automatic; });
    auto *invoices =
        qobject_cast<SaleInvoices *>(parent()->openWindow(QStringLiteral("SaleInvoices")));
    ASSERT_NE(invoices, nullptr);
    invoices->ConvertTimerDC->setInterval(0);
    invoices->PartyCodeTxt->setText(QString::number(Customer));
    ASSERT_TRUE(storeCell(invoices->Grid, invoices->SubTran, 0, SaleInvoices::ItemCodeCol,
                          QStringLiteral("MED010001")));
    ASSERT_TRUE(storeCell(invoices->Grid, invoices->SubTran, 0, SaleInvoices::BatchNoCol,
                          QStringLiteral("B1")));
    ASSERT_TRUE(storeCell(invoices->Grid, invoices->SubTran, 0, SaleInvoices::PacksCol,
                          QStringLiteral("2")));
    invoices->ConvertBttn2->click();
    ASSERT_TRUE(waitFor([invoices] { return invoices->SaveBttn->isEnabled(); }));
    auto *challans = qobject_cast<ChallanWindow *>(parent()->childWindow(Challans));
    ASSERT_NE(challans, nullptr) << "opened by the conversion";
    EXPECT_EQ(challans->loadedTranNo(), newest(94));
    EXPECT_EQ(challans->SubTran->value(0, "ItemCode").toString(), QStringLiteral("MED010001"));
}

// Each window browses under its own right and converts under the right of the window it
// opens.
TEST_F(ChallanWindows, BrowsingAndConvertingFollowTheirRights)
{
    struct Case
    {
        QString window;
        int denied;
        QString message;
        std::function<void(ChallanWindow *)> press;
    };
    const QList<Case> cases = {
        {Challans, Rights::BrowseDeliveryChallans,
         "You do not have access to Browse Delivery Challans",
         [](ChallanWindow *w) { w->PrevBttn->click(); }},
        {GatePasses, Rights::BrowseOutwardsGatePasses,
         "You do not have access to Browse Outwards Gate Passes",
         [](ChallanWindow *w) { w->PrevBttn->click(); }},
        {Challans, Rights::OutwardsGatePasses, "You do not have access to Outwards Gate Passes",
         [](ChallanWindow *w) { w->ConvertBttn5->click(); }},
        {GatePasses, Rights::SaleInvoicesNonTax,
         "You do not have access to Sale Invoices (Non Tax)",
         [](ChallanWindow *w) { w->ConvertBttn4->click(); }},
    };
    storedChallan(1, 1, 0);
    add("Transactions",
        {"DocNo", "DocNo2", "TranDate", "TranType", "FYID", "CompanyID", "Posted", "Cancel",
         "InvLedger", "UserAdded", "UserEdited"},
        {1, 1, Clock::today().toString(Qt::ISODate), 30, parent()->session().FYID,
         parent()->session().CompanyID, 1, 0, 0, 1, 1});
    for (const Case &c : cases) {
        signInAsClerk(c.denied);
        ChallanWindow *window = open(c.window);
        ASSERT_NE(window, nullptr);
        typeChallan(window);
        const int before = documents();
        responder.clear();
        c.press(window);
        EXPECT_EQ(responder.lastTitle(), QStringLiteral("Not Allowed"));
        EXPECT_EQ(responder.lastText(), c.message);
        EXPECT_TRUE(window->NewRec);
        EXPECT_EQ(documents(), before);
    }
}

// Print saves and shows the form of the saved document: the challan's with or without the
// heading by the print setting, the gate pass's with its challan.
TEST_F(ChallanWindows, PrintShowsTheFormOfEachKind)
{
    editSession([](Session &s) { s.BizName = QStringLiteral("Meridex Traders"); });
    for (const int format : {1, 2}) {
        editSession([&](Session &s) {
            s.DCType = format;
            s.DCTM = 1440;
        });
        ChallanWindow *window = open(Challans);
        ASSERT_NE(window, nullptr);
        typeChallan(window);
        window->CancelOption->setChecked(true);
        printed.clear();
        window->PrintBill[0]->click();
        ASSERT_EQ(printed.size(), 1);
        const QStringList texts = printed[0][0].texts();
        EXPECT_TRUE(texts.contains(QStringLiteral("DELIVERY CHALLAN")));
        EXPECT_TRUE(texts.contains(QStringLiteral("Widget")));
        EXPECT_TRUE(texts.contains(QStringLiteral("12.00")));
        EXPECT_TRUE(texts.contains(QStringLiteral("CANCELLED")));
        EXPECT_EQ(texts.contains(QStringLiteral("Meridex Traders")), format == 1);
        EXPECT_TRUE(window->NewRec);
        EXPECT_FALSE(parent()->VoucherRst.isOpen());
    }

    ChallanWindow *passes = open(GatePasses);
    ASSERT_NE(passes, nullptr);
    typeChallan(passes);
    passes->D2->setText(QStringLiteral("DC-44"));
    printed.clear();
    passes->PrintBill[0]->click();
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printedTitles.last(), QStringLiteral("Outwards Gate Pass"));
    const QStringList texts = printed[0][0].texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("OUTWARDS GATE PASS")));
    EXPECT_TRUE(texts.contains(QStringLiteral("DC-44")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Meridex Traders")));
}

// The search windows list the kind's documents, those of a deleted user too, and search a
// typed text literally.
TEST_F(ChallanWindows, SearchWindowsListTheirKindAndOpenTheChosenDocument)
{
    const qint64 challan = storedChallan(5, 1, 0);
    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE Transactions SET UserAdded = 99, UserEdited = 99, "
                                         "text1 = 'Ali 100% Traders' WHERE TranNo = ?"),
                          {challan}));
    storedChallan(6, 1, 0);
    ChallanWindow *window = open(Challans);
    ASSERT_NE(window, nullptr);
    FindDC search(window);
    EXPECT_EQ(search.TranRst->rowCount(), 2);
    search.ColList->setCurrentIndex(3);
    search.ValueBox->setText(QStringLiteral("0%"));
    search.FindBttn->click();
    ASSERT_EQ(search.TranRst->rowCount(), 1);
    search.TranGrid->setCurrentIndex(search.TranGrid->model()->index(0, 0));
    search.openCurrent();
    EXPECT_EQ(window->loadedTranNo(), challan);

    ChallanWindow *passes = open(GatePasses);
    ASSERT_NE(passes, nullptr);
    FindOGP passSearch(passes);
    EXPECT_EQ(passSearch.TranRst->rowCount(), 0);
}

} // namespace
} // namespace meridex
