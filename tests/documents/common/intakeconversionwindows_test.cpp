#include "documents/common/awaitingbatches.h"
#include "documents/common/documentconversion.h"
#include "documents/common/documentlines.h"
#include "documents/common/documentwindow.h"
#include "documents/common/documentwindowfixture.h"
#include "documents/common/linegrid.h"
#include "documents/common/tradingchecks.h"
#include "documents/common/tradingwindowparts.h"
#include "base/documentkinds.h"
#include "platform/ui/messages.h"
#include "shell/parent.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <ostream>

namespace meridex {
namespace {

// A Convert button of a purchasing window whose document's lines name no batch (an order's, or
// an inward gate pass's typed without one where passes move no stock), into a bill or an inward
// gate pass that brings goods in.
struct IntakeRow
{
    const char *window;  // the registered window of the source
    const char *caption; // its Convert button
    int targetKind;
    const char *targetWindow; // the window that shows the target

    friend std::ostream &operator<<(std::ostream &out, const IntakeRow &row)
    {
        return out << row.window << " / " << row.caption;
    }
};

const IntakeRow IntakeRows[] = {
    {"PurchaseOrders", "Convert Purchase (Tax)", DocKind::PurchaseTaxBill, "PurchaseBills"},
    {"PurchaseOrders", "Convert Purchase", DocKind::PurchaseBill, "PurchaseBillsSimple"},
    {"PurchaseOrders", "Convert I.G.P.", DocKind::InwardGatePass, "GatePassesIn"},
    {"GatePassesIn", "Convert Purchase (Tax)", DocKind::PurchaseTaxBill, "PurchaseBills"},
    {"GatePassesIn", "Convert Purchase", DocKind::PurchaseBill, "PurchaseBillsSimple"},
};

// Signed in as the administrator with a vendor, the item Widget, which has come in only in
// batch B1, and the item Syrup, which has never come in; the target's kind moves stock, an inward gate pass source moves none; the main
// window is active, so that the focus and Ctrl+S act as they do for the operator.
class IntakeConversionWindows : public DocumentWindowFixture,
                                public ::testing::WithParamInterface<IntakeRow>
{
protected:
    static constexpr qint64 Vendor = 21001002;

    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        add("AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"},
            {Vendor, "Karim Suppliers", 210, 21001});
        add("StockLevel1", {"CatID", "CatName"}, {"MED", "Medicines"});
        add("StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"MED01", "Tablets", "MED"});
        add("StockLevel3",
            {"ItemCode", "ItemName", "Unit", "PurchasePrice", "Tax1RateType", "Tax1Rate",
             "Tax2RateType", "Tax2Rate", "Status", "CatID", "SubCatID"},
            {"MED010001", "Widget", "Pcs", 12.5, 1, 17.0, 0, 0.0, 0, "MED", "MED01"});
        add("StockLevel3",
            {"ItemCode", "ItemName", "Unit", "PurchasePrice", "Tax1RateType", "Tax1Rate",
             "Tax2RateType", "Tax2Rate", "Status", "CatID", "SubCatID"},
            {"MED010002", "Syrup", "Pcs", 8.0, 1, 17.0, 0, 0.0, 0, "MED", "MED01"});
        addOpeningStock(1, "MED010001", "B1", "2030-01-31", 25);
        const bool fromPass = QString::fromLatin1(GetParam().window) == u"GatePassesIn";
        editSession([&](Session &session) {
            session.SLocation = 1;
            session.StockMovement.purchaseBills = true;
            session.StockMovement.inwardGatePasses = !fromPass;
        });
        loadCachedLists(true);
        parent()->activateWindow();
        QApplication::setActiveWindow(parent());
        ASSERT_TRUE(QTest::qWaitForWindowActive(parent()));
    }

    static TradingControls *controls(DocumentWindow *window)
    {
        return dynamic_cast<TradingControls *>(window);
    }

    static bool type(DocumentWindow *window, int row, const char *field, const QString &text)
    {
        TradingControls *typed = controls(window);
        return typed
               && storeCell(typed->Grid, typed->SubTran, row,
                            typed->SubTran->columnOf(QString::fromLatin1(field)), text);
    }

    // The row's source typed (the vendor and 4 of the item, Widgets unless said, no batch) and
    // converted, its timer firing at once: the target, which its window then shows (0: the press
    // made none).
    qint64 convert(const QString &itemCode = QStringLiteral("MED010001"))
    {
        auto *window = qobject_cast<DocumentWindow *>(
            parent()->openWindow(QString::fromLatin1(GetParam().window)));
        EXPECT_NE(window, nullptr);
        if (!window)
            return 0;
        controls(window)->PartyCodeTxt->setText(QString::number(Vendor));
        EXPECT_TRUE(type(window, 0, "ItemCode", itemCode));
        EXPECT_TRUE(type(window, 0, "Packs", QStringLiteral("4")));
        for (QTimer *timer : window->findChildren<QTimer *>()) {
            if (timer != window->PrintTimer && timer->isSingleShot())
                timer->setInterval(0);
        }
        QPushButton *button = nullptr;
        for (QPushButton *candidate : window->findChildren<QPushButton *>()) {
            if (candidate->text() == QString::fromLatin1(GetParam().caption))
                button = candidate;
        }
        EXPECT_NE(button, nullptr) << "no button " << GetParam().caption;
        if (!button)
            return 0;
        responder.clear();
        button->click();
        const qint64 target = window->convertedTranNo();
        EXPECT_TRUE(waitFor([window] { return !window->conversionWaiting(); }));
        return target;
    }

    // The window of the row's target kind that shows document tranNo; nullptr when none does.
    DocumentWindow *shownTarget(qint64 tranNo)
    {
        return shownDocument(GetParam().targetKind, tranNo);
    }

    static bool isBill(int kind) { return kind != DocKind::InwardGatePass; }

    // What the target brings in while it counts, and its vendor's open items that count.
    double countedIn(qint64 tranNo)
    {
        return db()
            .scalar(QStringLiteral("SELECT TOTAL(S.StockIn) FROM StockFlow AS S JOIN "
                                   "Transactions AS T ON T.TranNo = S.TranNo WHERE T.TranNo = ? "
                                   "AND T.Posted = 1 AND T.Cancel = 0 AND T.InvLedger = 0"),
                    {tranNo})
            .toDouble();
    }
    int credited(qint64 tranNo)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM AgingCr AS A JOIN Transactions AS T "
                                    "ON T.TranNo = A.TranNo WHERE T.TranNo = ? AND T.Posted = 1 "
                                    "AND T.Cancel = 0"),
                     {tranNo});
    }
};

// Convert saves the target unposted and opens it in its window, saying under "Choose Batches"
// what to do, with the operator at its first line's batch cell; Ctrl+S there refuses the line
// without a batch, and once its batch and expiry are typed (and a bill's vendor invoice number)
// Ctrl+S finishes it as its conversion would have written it: a gate pass posted, a bill posted
// where the company posts automatically, else left to its Post mark. Posted, its goods come in
// once in the batch typed and its vendor is credited once.
TEST_P(IntakeConversionWindows, ConvertOpensTheTargetAtItsBatchCellAndCtrlSFinishesIt)
{
    const IntakeRow &row = GetParam();
    for (const Posting posting : {Posting::Automatic, Posting::Manual}) {
        SCOPED_TRACE(posting == Posting::Automatic ? "posting automatically" : "posting by hand");
        editSession([&](Session &session) { session.AutoPost = posting; });
        const qint64 target = convert();
        ASSERT_GT(target, 0) << responder.lastText().toStdString();
        const qint64 docNo = stored(target, "DocNo").toLongLong();
        EXPECT_EQ(responder.lastTitle(), QStringLiteral("Choose Batches"));
        EXPECT_EQ(responder.lastText(), DocumentConversion::awaitingBatchesMessage(
                                            row.targetKind, docNo, posting == Posting::Automatic));
        EXPECT_EQ(stored(target, "Posted").toInt(), 0);
        EXPECT_DOUBLE_EQ(countedIn(target), 0);
        EXPECT_EQ(credited(target), 0);

        DocumentWindow *opened = shownTarget(target);
        ASSERT_NE(opened, nullptr) << "the target's window shows it";
        TradingControls *typed = controls(opened);
        ASSERT_NE(typed, nullptr);
        const int batchColumn = typed->SubTran->columnOf(QStringLiteral("BatchNo"));
        EXPECT_EQ(QApplication::focusWidget(), typed->Grid);
        EXPECT_EQ(typed->Grid->currentIndex(), typed->SubTran->index(0, batchColumn));
        if (isBill(row.targetKind))
            typed->D1->setText(QStringLiteral("INV-") + QString::number(target));

        responder.clear();
        QTest::keyClick(typed->Grid, Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Save"));
        EXPECT_EQ(responder.lastText(),
                  TradingChecks::intakeBatchMessage(1, QStringLiteral("MED010001"),
                                                    QStringLiteral("Widget")));
        EXPECT_EQ(typed->Grid->currentIndex(), typed->SubTran->index(0, batchColumn));
        EXPECT_EQ(stored(target, "Posted").toInt(), 0);

        const QString batch = QStringLiteral("N") + QString::number(target);
        ASSERT_TRUE(type(opened, 0, "BatchNo", batch));
        ASSERT_TRUE(type(opened, 0, "Expiry", QStringLiteral("30-06-2031")));
        responder.clear();
        QTest::keyClick(typed->Grid, Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
        EXPECT_TRUE(opened->NewRec) << "saved, the window goes on with a new document";
        const bool posted = !isBill(row.targetKind) || posting == Posting::Automatic;
        EXPECT_EQ(stored(target, "Posted").toInt(), posted ? 1 : 0);
        EXPECT_DOUBLE_EQ(countedIn(target), posted ? 4 : 0);
        EXPECT_EQ(credited(target), posted && isBill(row.targetKind) ? 1 : 0);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM StockFlow WHERE TranNo = ? AND "
                                       "BatchNo = ? AND Expiry = '2031-06-30'"),
                        {target, batch}),
                  1);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BatchStockTotals WHERE BatchNo = '' "
                                       "AND Lines > 0")),
                  0)
            << "nothing came in in no batch";
    }
}

// A converted bill or pass waiting for its batches says so in its window: what it waits for and
// what it has not done (its goods not in, a bill's vendor not credited), a bill's beside where
// its POSTED stamp would show, a pass's below its lines. Saved with its batch, it waits no more,
// and its window says nothing of it, loaded again too.
TEST_P(IntakeConversionWindows, AWaitingDocumentsWindowSaysWhatItWaitsFor)
{
    const IntakeRow &row = GetParam();
    const qint64 target = convert();
    ASSERT_GT(target, 0) << responder.lastText().toStdString();
    DocumentWindow *opened = shownTarget(target);
    ASSERT_NE(opened, nullptr) << "the target's window shows it";
    expectWaitingNote(opened, true);
    EXPECT_TRUE(opened->WaitLbl->text().contains(QStringLiteral("its goods have not come in")));
    EXPECT_EQ(opened->WaitLbl->text().contains(QStringLiteral("its vendor is not credited")),
              isBill(row.targetKind));

    if (isBill(row.targetKind))
        controls(opened)->D1->setText(QStringLiteral("INV-1"));
    ASSERT_TRUE(type(opened, 0, "BatchNo", QStringLiteral("N1")));
    responder.clear();
    opened->SaveBttn->click();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    ASSERT_TRUE(opened->NewRec);
    expectWaitingNote(opened, false);
    load(opened, target);
    expectWaitingNote(opened, false);
}

// A new item's first intake by conversion waits for its batch as a Widget's does: Convert saves
// the target unposted and says so under "Choose Batches". Ctrl+S with its line still without a
// batch asks "No Batch Given", as a typed document's save does of an item kept in batches: No
// (the default) leaves it waiting with the operator in the line's batch cell; Yes saves it, the
// blank batch becoming the item's, and finishes it as its conversion would have written it.
TEST_P(IntakeConversionWindows, ANewItemsLineWaitsAndItsSaveAsksNoBatchGiven)
{
    const IntakeRow &row = GetParam();
    using Answer = Messages::Answer;
    editSession([](Session &session) { session.AutoPost = Posting::Automatic; });
    const qint64 target = convert(QStringLiteral("MED010002"));
    ASSERT_GT(target, 0) << responder.lastText().toStdString();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Choose Batches"));
    EXPECT_EQ(responder.lastText(),
              DocumentConversion::awaitingBatchesMessage(
                  row.targetKind, stored(target, "DocNo").toLongLong(), true));
    EXPECT_EQ(stored(target, "Posted").toInt(), 0);
    EXPECT_DOUBLE_EQ(countedIn(target), 0);

    DocumentWindow *opened = shownTarget(target);
    ASSERT_NE(opened, nullptr) << "the target's window shows it";
    TradingControls *typed = controls(opened);
    ASSERT_NE(typed, nullptr);
    const int batchColumn = typed->SubTran->columnOf(QStringLiteral("BatchNo"));
    if (isBill(row.targetKind))
        typed->D1->setText(QStringLiteral("INV-") + QString::number(target));
    const QString question = TradingChecks::intakeWithoutBatchQuestion(
                                 {{1, QStringLiteral("MED010002"), QStringLiteral("Syrup"), true}})
                                 .text;

    responder.clear();
    responder.answerNext(Answer::No);
    QTest::keyClick(typed->Grid, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(responder.texts(), QStringList{question});
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("No Batch Given"));
    EXPECT_EQ(QApplication::focusWidget(), typed->Grid);
    EXPECT_EQ(typed->Grid->currentIndex(), typed->SubTran->index(0, batchColumn));
    EXPECT_EQ(stored(target, "Posted").toInt(), 0);
    EXPECT_EQ(AwaitingBatches::awaits(db(), target), true);

    responder.clear();
    responder.answerNext(Answer::Yes);
    QTest::keyClick(typed->Grid, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(responder.texts(), QStringList{question});
    EXPECT_TRUE(opened->NewRec) << "saved, the window goes on with a new document";
    EXPECT_EQ(stored(target, "Posted").toInt(), 1);
    EXPECT_EQ(AwaitingBatches::awaits(db(), target), false);
    EXPECT_DOUBLE_EQ(countedIn(target), 4);
    EXPECT_EQ(credited(target), isBill(row.targetKind) ? 1 : 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BatchesHad WHERE ItemCode = 'MED010002' "
                                   "AND BatchNo = '' AND Lines > 0")),
              1)
        << "the blank batch is the item's";
}

// Two conversions of the new item wait each for its batch. The second saved without one, "No
// Batch Given" answered Yes, the blank batch becomes the item's, so that the first's line waits
// no more; the first still says it waits, in its window and as it closes, until the save its
// conversion asked for, its batch left blank and a bill's vendor invoice number typed, finishes it
// as promised: posted where the company posts automatically, its goods in and a bill's vendor
// credited, once, without a question.
TEST_P(IntakeConversionWindows, AWaitEndedThroughAnotherDocumentIsFinishedByItsOwnSave)
{
    const IntakeRow &row = GetParam();
    using Answer = Messages::Answer;
    editSession([](Session &session) { session.AutoPost = Posting::Automatic; });
    const qint64 first = convert(QStringLiteral("MED010002"));
    ASSERT_GT(first, 0) << responder.lastText().toStdString();
    QPointer<DocumentWindow> opened = shownTarget(first);
    ASSERT_FALSE(opened.isNull());
    responder.answerNext(Answer::Yes);
    closeFrame(opened);
    ASSERT_TRUE(opened.isNull());

    const qint64 second = convert(QStringLiteral("MED010002"));
    ASSERT_GT(second, 0) << responder.lastText().toStdString();
    DocumentWindow *other = shownTarget(second);
    ASSERT_NE(other, nullptr);
    if (isBill(row.targetKind))
        controls(other)->D1->setText(QStringLiteral("INV-") + QString::number(second));
    responder.clear();
    responder.answerNext(Answer::Yes);
    other->SaveBttn->click();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("No Batch Given"));
    ASSERT_EQ(stored(second, "Posted").toInt(), 1);
    closeFrame(other);

    opened =
        qobject_cast<DocumentWindow *>(parent()->openWindow(QString::fromLatin1(row.targetWindow)));
    ASSERT_FALSE(opened.isNull());
    load(opened, first);
    expectWaitingNote(opened, true);
    responder.clear();
    responder.answerNext(Answer::No);
    closeFrame(opened);
    EXPECT_EQ(responder.texts(), QStringList{AwaitingBatches::closeQuestion(
                                     row.targetKind, stored(first, "DocNo").toLongLong())});
    ASSERT_FALSE(opened.isNull()) << "No keeps the window";

    TradingControls *typed = controls(opened);
    ASSERT_NE(typed, nullptr);
    if (isBill(row.targetKind))
        typed->D1->setText(QStringLiteral("INV-") + QString::number(first));
    responder.clear();
    QTest::keyClick(typed->Grid, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    EXPECT_TRUE(opened->NewRec) << "saved, the window goes on with a new document";
    EXPECT_EQ(stored(first, "Posted").toInt(), 1);
    EXPECT_EQ(AwaitingBatches::awaits(db(), first), false);
    EXPECT_DOUBLE_EQ(countedIn(first), 4);
    EXPECT_EQ(credited(first), isBill(row.targetKind) ? 1 : 0);
    load(opened, first);
    expectWaitingNote(opened, false);
}

// Closing the target's window, or Exit, while it waits for its batches asks under "Choose
// Batches" whether to close it all the same, naming what it has not done: No keeps the window,
// Yes closes it. Once its batches are typed and saved, nothing is asked.
TEST_P(IntakeConversionWindows, ClosingOnAWaitingTargetAsksFirst)
{
    const IntakeRow &row = GetParam();
    using Answer = Messages::Answer;
    const qint64 target = convert();
    ASSERT_GT(target, 0) << responder.lastText().toStdString();
    QPointer<DocumentWindow> opened = shownTarget(target);
    ASSERT_FALSE(opened.isNull());
    const QString question =
        AwaitingBatches::closeQuestion(row.targetKind, stored(target, "DocNo").toLongLong());
    EXPECT_TRUE(question.contains(QStringLiteral("its goods have not come in")))
        << question.toStdString();

    responder.clear();
    responder.answerNext(Answer::No);
    closeFrame(opened);
    EXPECT_EQ(responder.texts(), QStringList{question});
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Choose Batches"));
    ASSERT_FALSE(opened.isNull()) << "No keeps the window";

    responder.clear();
    responder.answerNext(Answer::No);
    parent()->close();
    EXPECT_EQ(responder.texts(), QStringList{question});
    EXPECT_TRUE(parent()->isVisible());
    ASSERT_FALSE(opened.isNull());

    responder.clear();
    responder.answerNext(Answer::Yes);
    closeFrame(opened);
    EXPECT_EQ(responder.texts(), QStringList{question});
    EXPECT_TRUE(opened.isNull()) << "Yes closes it";

    // Opened again, its batch typed and saved: nothing asked.
    opened =
        qobject_cast<DocumentWindow *>(parent()->openWindow(QString::fromLatin1(row.targetWindow)));
    ASSERT_FALSE(opened.isNull());
    load(opened, target);
    if (isBill(row.targetKind))
        controls(opened)->D1->setText(QStringLiteral("INV-1"));
    ASSERT_TRUE(type(opened, 0, "BatchNo", QStringLiteral("N1")));
    responder.clear();
    opened->SaveBttn->click();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    load(opened, target);
    closeFrame(opened);
    EXPECT_TRUE(opened.isNull());
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
}

// The converted bill opened by Convert carries no vendor invoice number: its Cancel mark ticked,
// Ctrl+S saves it cancelled without asking for one; the save that clears the mark asks for it,
// at its box.
TEST_P(IntakeConversionWindows, CancellingAConvertedBillAsksForNoVendorInvoiceNumber)
{
    if (!isBill(GetParam().targetKind))
        return;
    const qint64 target = convert();
    ASSERT_GT(target, 0) << responder.lastText().toStdString();
    DocumentWindow *opened = shownTarget(target);
    ASSERT_NE(opened, nullptr);
    TradingControls *typed = controls(opened);
    ASSERT_NE(typed, nullptr);
    EXPECT_TRUE(typed->D1->text().isEmpty());

    opened->CancelOption->setChecked(true);
    responder.clear();
    QTest::keyClick(typed->Grid, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(
        responder.texts().contains(QStringLiteral("Select correct vendor invoice number.")))
        << responder.lastText().toStdString();
    EXPECT_EQ(stored(target, "Cancel").toInt(), 1);

    load(opened, target);
    opened->CancelOption->setChecked(false);
    ASSERT_TRUE(type(opened, 0, "BatchNo", QStringLiteral("N1")));
    responder.clear();
    opened->SaveBttn->click();
    EXPECT_EQ(responder.lastText(), QStringLiteral("Select correct vendor invoice number."));
    EXPECT_EQ(QApplication::focusWidget(), typed->D1);
    EXPECT_EQ(stored(target, "Cancel").toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(EveryTarget, IntakeConversionWindows, ::testing::ValuesIn(IntakeRows),
                         [](const ::testing::TestParamInfo<IntakeRow> &info) {
                             return buttonCaseName(info.param.window, info.param.caption);
                         });

} // namespace
} // namespace meridex
