#include "documents/common/documentconversion.h"
#include "documents/common/documentlines.h"
#include "documents/common/documentwindow.h"
#include "documents/common/documentwindowfixture.h"
#include "documents/common/linegrid.h"
#include "documents/common/tradingwindowparts.h"
#include "base/documentkinds.h"
#include "domain/documentwriter.h"
#include "base/rights.h"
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

// One Convert button of one window: a row of the windows' tables of targets.
struct ConversionRow
{
    const char *window;  // the registered window of the source
    const char *caption; // its Convert button
    int targetKind;
    int right; // the right the button needs
    // The session's stock-movement flag of the target's kind; null: the target never moves stock.
    bool StockMovementFlags::*stockSetting;
    const char *source; // the source as its cancelled refusal names it
    int sourceKind;

    friend std::ostream &operator<<(std::ostream &out, const ConversionRow &row)
    {
        return out << row.window << " / " << row.caption;
    }
};

const ConversionRow Rows[] = {
    {"SaleInvoices", "Convert D.C.", DocKind::DeliveryChallan, Rights::DeliveryChallans,
     &StockMovementFlags::deliveryChallans, "sale invoice", DocKind::SalesTaxInvoice},
    {"SaleInvoices", "Convert O.G.P.", DocKind::OutwardGatePass, Rights::OutwardsGatePasses,
     &StockMovementFlags::outwardGatePasses, "sale invoice", DocKind::SalesTaxInvoice},
    {"SaleInvoicesSimple", "Convert D.C.", DocKind::DeliveryChallan, Rights::DeliveryChallans,
     &StockMovementFlags::deliveryChallans, "sale invoice", DocKind::SaleInvoice},
    {"SaleInvoicesSimple", "Convert O.G.P.", DocKind::OutwardGatePass, Rights::OutwardsGatePasses,
     &StockMovementFlags::outwardGatePasses, "sale invoice", DocKind::SaleInvoice},
    {"Quotations", "Convert Order", DocKind::SaleOrder, Rights::SaleOrders, nullptr, "quotation",
     DocKind::Quotation},
    {"Quotations", "Convert D.C.", DocKind::DeliveryChallan, Rights::DeliveryChallans,
     &StockMovementFlags::deliveryChallans, "quotation", DocKind::Quotation},
    {"Quotations", "Convert Invoice (Tax)", DocKind::SalesTaxInvoice, Rights::SalesTaxInvoices,
     &StockMovementFlags::saleInvoices, "quotation", DocKind::Quotation},
    {"Quotations", "Convert Invoice", DocKind::SaleInvoice, Rights::SaleInvoicesNonTax,
     &StockMovementFlags::saleInvoices, "quotation", DocKind::Quotation},
    {"SaleOrders", "Convert D.C.", DocKind::DeliveryChallan, Rights::DeliveryChallans,
     &StockMovementFlags::deliveryChallans, "sale order", DocKind::SaleOrder},
    {"SaleOrders", "Convert Invoice (Tax)", DocKind::SalesTaxInvoice, Rights::SalesTaxInvoices,
     &StockMovementFlags::saleInvoices, "sale order", DocKind::SaleOrder},
    {"SaleOrders", "Convert Invoice", DocKind::SaleInvoice, Rights::SaleInvoicesNonTax,
     &StockMovementFlags::saleInvoices, "sale order", DocKind::SaleOrder},
    {"DeliveryChallans", "Convert O.G.P.", DocKind::OutwardGatePass, Rights::OutwardsGatePasses,
     &StockMovementFlags::outwardGatePasses, "delivery challan", DocKind::DeliveryChallan},
    {"DeliveryChallans", "Convert Invoice (Tax)", DocKind::SalesTaxInvoice,
     Rights::SalesTaxInvoices, &StockMovementFlags::saleInvoices, "delivery challan",
     DocKind::DeliveryChallan},
    {"DeliveryChallans", "Convert Invoice", DocKind::SaleInvoice, Rights::SaleInvoicesNonTax,
     &StockMovementFlags::saleInvoices, "delivery challan", DocKind::DeliveryChallan},
    {"GatePassesOut", "Convert Invoice (Tax)", DocKind::SalesTaxInvoice, Rights::SalesTaxInvoices,
     &StockMovementFlags::saleInvoices, "outward gate pass", DocKind::OutwardGatePass},
    {"GatePassesOut", "Convert Invoice", DocKind::SaleInvoice, Rights::SaleInvoicesNonTax,
     &StockMovementFlags::saleInvoices, "outward gate pass", DocKind::OutwardGatePass},
};

// Signed in as the administrator, posting automatically, with a customer and an item of
// 789,473.68 in stock at the default location, in batch B1 and without a batch (a quotation's
// or an order's invoice carries none); opens the row's window as its menu
// entry does and types a document of one line into it: 0.375 typed, which the grid keeps as
// 0.38 (quantities to two places), worth 300,000.00.
class ConversionWindows : public DocumentWindowFixture,
                          public ::testing::WithParamInterface<ConversionRow>
{
protected:
    static constexpr qint64 Customer = 12001002;

    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        add("AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"},
            {Customer, "Ali Traders", 120, 12001});
        add("StockLevel1", {"CatID", "CatName"}, {"MED", "Medicines"});
        add("StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"MED01", "Tablets", "MED"});
        add("StockLevel3",
            {"ItemCode", "ItemName", "Unit", "SellingPrice", "Tax1RateType", "Tax1Rate",
             "Tax2RateType", "Tax2Rate", "Status", "CatID", "SubCatID"},
            {"MED010001", "Widget", "Pcs", 789473.68, 1, 17.0, 0, 0.0, 0, "MED", "MED01"});
        const qint64 opening = db().scalar(QStringLiteral("SELECT TranNo FROM Transactions "
                                                          "WHERE TranType = ? AND CompanyID = 1"),
                                           {DocKind::OpeningBalance})
                                   .toLongLong();
        add("StockFlow",
            {"TranNo", "Serial", "ItemCode", "BatchNo", "Expiry", "StockIn", "LocationID"},
            {opening, 1, "MED010001", "B1", "2027-01-31", 25.0, 1});
        add("StockFlow", {"TranNo", "Serial", "ItemCode", "StockIn", "LocationID"},
            {opening, 2, "MED010001", 25.0, 1});
        signedIn();
    }

    void signedIn()
    {
        editSession([](Session &session) {
            session.AutoPost = Posting::Automatic;
            session.SLocation = 1;
        });
        loadCachedLists(true);
    }

    DocumentWindow *openSource()
    {
        auto *window = qobject_cast<DocumentWindow *>(
            parent()->openWindow(QString::fromLatin1(GetParam().window)));
        EXPECT_NE(window, nullptr);
        return window;
    }

    static TradingControls *controls(DocumentWindow *window)
    {
        return dynamic_cast<TradingControls *>(window);
    }

    QPushButton *convertButton(DocumentWindow *window)
    {
        for (QPushButton *button : window->findChildren<QPushButton *>()) {
            if (button->text() == QString::fromLatin1(GetParam().caption))
                return button;
        }
        ADD_FAILURE() << "no button " << GetParam().caption;
        return nullptr;
    }

    // The customer, a customer's reference and one line: 0.375 of the item (from batch B1
    // where the window shows batches) at its price.
    void typeDocument(DocumentWindow *window, const QString &quantity = QStringLiteral("0.375"))
    {
        TradingControls *typed = controls(window);
        ASSERT_NE(typed, nullptr);
        typed->PartyCodeTxt->setText(QString::number(Customer));
        if (typed->D1)
            typed->D1->setText(QStringLiteral("PO-7"));
        auto type = [typed](const char *field, const QString &text) {
            const int column = typed->SubTran->columnOf(QString::fromLatin1(field));
            if (column < 0 || typed->Grid->isColumnHidden(column))
                return;
            EXPECT_TRUE(storeCell(typed->Grid, typed->SubTran, 0, column, text)) << field;
        };
        type("ItemCode", QStringLiteral("MED010001"));
        type("BatchNo", QStringLiteral("B1"));
        type("Packs", quantity);
    }

    int documents() { return count(QStringLiteral("SELECT COUNT(*) FROM Transactions")); }

    // The window's conversion timer, running after a press.
    static QTimer *runningTimer(DocumentWindow *window)
    {
        QTimer *running = nullptr;
        for (QTimer *timer : window->findChildren<QTimer *>()) {
            if (timer->isActive() && timer->isSingleShot() && timer->interval() == 1000
                && timer != window->PrintTimer) {
                EXPECT_EQ(running, nullptr) << "two timers run";
                running = timer;
            }
        }
        return running;
    }

    // Presses the row's Convert button (or button) and lets the conversion's timer fire at once:
    // the document made, which the target's window then shows (0: the press made none).
    qint64 convertAtOnce(DocumentWindow *window, QPushButton *button = nullptr)
    {
        (button ? button : convertButton(window))->click();
        if (!window->conversionWaiting())
            return 0;
        const qint64 target = window->convertedTranNo();
        QTimer *timer = runningTimer(window);
        EXPECT_NE(timer, nullptr);
        if (!timer)
            return 0;
        timer->start(0);
        EXPECT_TRUE(waitFor([window] { return !window->conversionWaiting(); }));
        timer->setInterval(1000);
        return target;
    }

    // The window of the row's target kind that shows document tranNo; nullptr when none does.
    DocumentWindow *shownTarget(qint64 tranNo)
    {
        return shownDocument(GetParam().targetKind, tranNo);
    }

    // The row converts a quotation or an order, whose lines name no batch, into a document that
    // takes goods out where the session's setting says so.
    static bool mayAwaitBatches(const ConversionRow &row)
    {
        return (row.sourceKind == DocKind::Quotation || row.sourceKind == DocKind::SaleOrder)
               && row.stockSetting;
    }
    static bool isInvoice(int kind)
    {
        return kind == DocKind::SalesTaxInvoice || kind == DocKind::SaleInvoice;
    }

    // The session's stock-movement flag of a sale document that may take goods out; null for an
    // offer.
    static bool StockMovementFlags::*stockFlagOf(int kind)
    {
        if (isInvoice(kind))
            return &StockMovementFlags::saleInvoices;
        if (kind == DocKind::DeliveryChallan)
            return &StockMovementFlags::deliveryChallans;
        if (kind == DocKind::OutwardGatePass)
            return &StockMovementFlags::outwardGatePasses;
        return nullptr;
    }
    // Of the sale documents only those of flag's kind move stock.
    void onlyMoveStockAt(bool StockMovementFlags::*flag)
    {
        editSession([flag](Session &session) {
            session.StockMovement.saleInvoices = false;
            session.StockMovement.deliveryChallans = false;
            session.StockMovement.outwardGatePasses = false;
            session.StockMovement.*flag = true;
        });
    }

    // Only batch B1 of the item came in; the target's kind moves stock; the main window is
    // active, so that the focus and Ctrl+S act as they do for the operator.
    void keepTheItemInBatches()
    {
        ASSERT_TRUE(db().exec(QStringLiteral("DELETE FROM StockFlow WHERE BatchNo IS NULL")));
        editSession(
            [](Session &session) { session.StockMovement.*GetParam().stockSetting = true; });
        parent()->activateWindow();
        QApplication::setActiveWindow(parent());
        ASSERT_TRUE(QTest::qWaitForWindowActive(parent()));
    }

    // The row's source typed and converted: the target as its window shows it after "Choose
    // Batches" (nullptr when it is not shown).
    DocumentWindow *convertAwaitingTarget(qint64 &target)
    {
        DocumentWindow *window = openSource();
        if (!window)
            return nullptr;
        typeDocument(window);
        responder.clear();
        target = convertAtOnce(window);
        EXPECT_GT(target, 0) << responder.lastText().toStdString();
        EXPECT_EQ(responder.lastTitle(), QStringLiteral("Choose Batches"));
        return shownTarget(target);
    }

    // Types B1 into the first line's batch cell of the target's window.
    static void chooseBatch(DocumentWindow *window)
    {
        TradingControls *typed = controls(window);
        ASSERT_NE(typed, nullptr);
        ASSERT_TRUE(storeCell(typed->Grid, typed->SubTran, 0,
                              typed->SubTran->columnOf(QStringLiteral("BatchNo")),
                              QStringLiteral("B1")));
    }

    // What the target's stock lines take out of B1 while it counts, B1's kept total out, the
    // target's open items that count and the customer's counted balance.
    double countedOut(qint64 tranNo)
    {
        return db()
            .scalar(QStringLiteral("SELECT TOTAL(S.StockOut) FROM StockFlow AS S JOIN "
                                   "Transactions AS T ON T.TranNo = S.TranNo WHERE T.TranNo = ? "
                                   "AND T.Posted = 1 AND T.InvLedger = 0 AND S.BatchNo = 'B1'"),
                    {tranNo})
            .toDouble();
    }
    double batchOut()
    {
        return db()
            .scalar(QStringLiteral("SELECT TOTAL(StockOut) FROM BatchStockTotals WHERE "
                                   "ItemCode = 'MED010001' AND BatchNo = 'B1'"))
            .toDouble();
    }
    int billed(qint64 tranNo)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM AgingDr AS A JOIN Transactions AS T "
                                    "ON T.TranNo = A.TranNo WHERE T.TranNo = ? AND T.Posted = 1"),
                     {tranNo});
    }
    double customerBalance()
    {
        return db()
            .scalar(QStringLiteral("SELECT TOTAL(IFNULL(S.Debit, 0) - IFNULL(S.Credit, 0)) "
                                   "FROM SubTransactions AS S "
                                   "JOIN Transactions AS T ON T.TranNo = S.TranNo WHERE "
                                   "S.AccCode = ? AND T.Posted = 1 AND T.Cancel = 0"),
                    {Customer})
            .toDouble();
    }

    // "Sales Tax Invoice No. 5 still waits for its batches: ...", for the target numbered docNo.
    static QString awaitingQuestion(qint64 docNo)
    {
        const int kind = GetParam().targetKind;
        const QString name = kind == DocKind::SalesTaxInvoice ? QStringLiteral("Sales Tax Invoice")
                             : kind == DocKind::SaleInvoice   ? QStringLiteral("Sale Invoice")
                                                              : QStringLiteral("Delivery Challan");
        return name + QStringLiteral(" No. ") + QString::number(docNo)
               + QStringLiteral(" still waits for its batches: its goods have not gone out")
               + (isInvoice(kind) ? QStringLiteral(" and its customer is not billed") : QString())
               + QStringLiteral(". Close it all the same?");
    }
};

// A clerk denied the target's right is refused at the button: nothing is saved.
TEST_P(ConversionWindows, RefusedWithoutTheTargetsRight)
{
    signInAsClerk(GetParam().right);
    signedIn();
    DocumentWindow *window = openSource();
    ASSERT_NE(window, nullptr);
    typeDocument(window);
    const int before = documents();
    convertButton(window)->click();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Not Allowed"));
    EXPECT_EQ(documents(), before);
    EXPECT_TRUE(window->NewRec);
    EXPECT_FALSE(window->conversionWaiting());
}

// A cancelled source is refused in its own words, before anything is saved.
TEST_P(ConversionWindows, RefusedWhenTheSourceIsCancelled)
{
    DocumentWindow *window = openSource();
    ASSERT_NE(window, nullptr);
    typeDocument(window);
    window->CancelOption->setChecked(true);
    const int before = documents();
    convertButton(window)->click();
    const QString source = QString::fromLatin1(GetParam().source);
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Convert"));
    EXPECT_EQ(responder.lastText(), QStringLiteral("This ") + source
                                        + QStringLiteral(" is cancelled. A cancelled ") + source
                                        + QStringLiteral(" cannot be converted."));
    EXPECT_EQ(documents(), before);
    EXPECT_FALSE(window->conversionWaiting());
}

// One press saves the source and makes one target, whatever is pressed or typed while the
// conversion waits; the target carries the line (0.375, 300,000.00) and the session's stock
// setting for its kind, and the window starts a new document and hands the target over.
TEST_P(ConversionWindows, OnePressMakesOneTargetCarryingTheLines)
{
    const ConversionRow &row = GetParam();
    DocumentWindow *window = openSource();
    ASSERT_NE(window, nullptr);
    for (int setting : {1, 0}) {
        SCOPED_TRACE(setting);
        // setting is the InvLedger the target is saved with: 1 keeps its lines out of stock.
        // Where the target takes the goods out, a sale document converted keeps them out of
        // stock: a sale's goods go out once.
        if (row.stockSetting)
            editSession([&](Session &session) {
                session.StockMovement.*row.stockSetting = !setting;
                if (row.sourceKind == DocKind::SalesTaxInvoice
                    || row.sourceKind == DocKind::SaleInvoice)
                    session.StockMovement.saleInvoices = setting != 0;
                else if (row.sourceKind == DocKind::DeliveryChallan)
                    session.StockMovement.deliveryChallans = setting != 0;
                else if (row.sourceKind == DocKind::OutwardGatePass)
                    session.StockMovement.outwardGatePasses = setting != 0;
            });
        typeDocument(window);
        const int targets = count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE "
                                                 "TranType = ?"),
                                  {row.targetKind});
        QPushButton *button = convertButton(window);
        button->click();
        ASSERT_TRUE(window->conversionWaiting()) << responder.lastText().toStdString();
        const qint64 target = window->convertedTranNo();
        ASSERT_GT(target, 0);
        const int written = documents();
        const QString remarks = window->Desc->text();
        button->click();
        QTest::keyClick(window->Desc, Qt::Key_S, Qt::ControlModifier);
        QTest::keyClicks(window->Desc, QStringLiteral("typed"));
        EXPECT_EQ(window->Desc->text(), remarks) << "keys reach the window while it waits";
        EXPECT_EQ(documents(), written);
        QTimer *timer = runningTimer(window);
        ASSERT_NE(timer, nullptr);
        timer->start(0);
        ASSERT_TRUE(waitFor([window] { return !window->conversionWaiting(); }));
        timer->setInterval(1000);

        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType = ?"),
                        {row.targetKind}),
                  targets + 1);
        EXPECT_EQ(stored(target, "TranType").toInt(), row.targetKind);
        EXPECT_EQ(stored(target, "InvLedger").toInt(), row.stockSetting ? setting : 1);
        auto lineOf = [this](qint64 tranNo) {
            return db()
                .scalar(QStringLiteral("SELECT ItemCode || '|' || printf('%.3f', Packs) "
                                       "|| '|' || printf('%.2f', GrossAmt) FROM StockFlow "
                                       "WHERE TranNo = ?"),
                        {tranNo})
                .toString();
        };
        EXPECT_EQ(lineOf(target), QStringLiteral("MED010001|0.380|300000.00"));
        EXPECT_EQ(lineOf(target), lineOf(window->LastTranNo)) << "the source's line as stored";
        EXPECT_EQ(
            count(QStringLiteral("SELECT COUNT(*) FROM StockFlow WHERE TranNo = ?"), {target}), 1);
        EXPECT_TRUE(window->NewRec);
        EXPECT_TRUE(window->SaveBttn->isEnabled());
        EXPECT_NE(shownTarget(target), nullptr) << "the target's window shows it";
        responder.clear();
    }
}

// Pressed again on the source loaded again: a challan or a gate pass is refused while the
// document it was converted into stands, in a message naming that document, and nothing is
// saved; an invoice, a quotation or an order makes a second target.
TEST_P(ConversionWindows, OnlyADeliveryIsRefusedASecondConversion)
{
    const ConversionRow &row = GetParam();
    DocumentWindow *window = openSource();
    ASSERT_NE(window, nullptr);
    typeDocument(window);
    const qint64 target = convertAtOnce(window);
    ASSERT_GT(target, 0) << responder.lastText().toStdString();
    QPushButton *button = convertButton(window);
    const qint64 source = window->LastTranNo;

    load(window, source);
    responder.clear();
    const int before = documents();
    button->click();
    if (row.sourceKind != DocKind::DeliveryChallan && row.sourceKind != DocKind::OutwardGatePass) {
        EXPECT_TRUE(window->conversionWaiting()) << responder.lastText().toStdString();
        EXPECT_EQ(documents(), before + 1);
        return;
    }
    const QString prefix =
        row.targetKind == DocKind::OutwardGatePass   ? QStringLiteral("O.G.P. No. ")
        : row.targetKind == DocKind::SalesTaxInvoice ? QStringLiteral("Sales Tax Invoice No. ")
                                                     : QStringLiteral("Invoice (Non Tax) No. ");
    const QString name = QString::fromLatin1(row.source);
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Convert"));
    EXPECT_EQ(responder.lastText(), QStringLiteral("This ") + name
                                        + QStringLiteral(" has already been converted into ")
                                        + prefix + stored(target, "DocNo").toString()
                                        + QStringLiteral(". A converted ") + name
                                        + QStringLiteral(" cannot be converted again until that "
                                                         "document is cancelled or deleted."));
    EXPECT_EQ(documents(), before);
    EXPECT_FALSE(window->conversionWaiting());
    EXPECT_EQ(window->loadedTranNo(), source);
}

// A challan or a gate pass made from an invoice is billed by it: in its own window, as the
// hand-over shows it, its Convert button into an invoice is refused at the press in a message
// naming the invoice, and nothing is saved; a challan still converts into a gate pass.
TEST_P(ConversionWindows, ADeliveryMadeFromAnInvoiceRefusesAnotherInvoice)
{
    const ConversionRow &row = GetParam();
    if (row.sourceKind != DocKind::SalesTaxInvoice && row.sourceKind != DocKind::SaleInvoice)
        return;
    DocumentWindow *window = openSource();
    ASSERT_NE(window, nullptr);
    typeDocument(window);
    const qint64 delivery = convertAtOnce(window);
    ASSERT_GT(delivery, 0) << responder.lastText().toStdString();
    const qint64 invoice = window->LastTranNo;
    DocumentWindow *opened = shownTarget(delivery);
    ASSERT_NE(opened, nullptr) << "the delivery's window shows it";
    const auto button = [opened](const char *caption) -> QPushButton * {
        for (QPushButton *candidate : opened->findChildren<QPushButton *>())
            if (candidate->text() == QString::fromLatin1(caption))
                return candidate;
        return nullptr;
    };

    responder.clear();
    const int before = documents();
    QPushButton *intoInvoice = button("Convert Invoice (Tax)");
    ASSERT_NE(intoInvoice, nullptr);
    intoInvoice->click();
    const QString name = row.targetKind == DocKind::DeliveryChallan
                             ? QStringLiteral("delivery challan")
                             : QStringLiteral("outward gate pass");
    const QString named = row.sourceKind == DocKind::SalesTaxInvoice
                              ? QStringLiteral("Sales Tax Invoice No. ")
                              : QStringLiteral("Invoice (Non Tax) No. ");
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Convert"));
    EXPECT_EQ(responder.lastText(),
              QStringLiteral("This ") + name + QStringLiteral(" was made from ") + named
                  + stored(invoice, "DocNo").toString()
                  + QStringLiteral(" and is already billed. A delivery is billed once: it "
                                   "cannot be converted into another invoice or bill."));
    EXPECT_FALSE(opened->conversionWaiting());
    EXPECT_EQ(documents(), before);

    if (row.targetKind != DocKind::DeliveryChallan)
        return;
    QPushButton *intoPass = button("Convert O.G.P.");
    ASSERT_NE(intoPass, nullptr);
    intoPass->click();
    EXPECT_TRUE(opened->conversionWaiting()) << responder.lastText().toStdString();
}

// Two deliveries of one kind made from an invoice are parts of it: the company taking goods out
// at the other kind of delivery (challans are paper where gate passes move the goods), an invoice
// of 10 typed is converted twice, the two deliveries cut to 4 and 6 in their window, and the
// invoice deleted. Each delivery, in its own window, converts into a tax invoice that bills its
// part: neither press is refused.
TEST_P(ConversionWindows, EachPartOfADeletedInvoiceIsBilledOnce)
{
    const ConversionRow &row = GetParam();
    if (!isInvoice(row.sourceKind))
        return;
    onlyMoveStockAt(row.targetKind == DocKind::DeliveryChallan
                        ? &StockMovementFlags::outwardGatePasses
                        : &StockMovementFlags::deliveryChallans);
    DocumentWindow *window = openSource();
    ASSERT_NE(window, nullptr);
    typeDocument(window, QStringLiteral("10"));
    qint64 parts[2] = {};
    qint64 invoice = 0;
    for (qint64 &part : parts) {
        if (invoice)
            load(window, invoice);
        part = convertAtOnce(window);
        ASSERT_GT(part, 0) << responder.lastText().toStdString();
        invoice = window->LastTranNo;
    }
    const QString cut[] = {QStringLiteral("4"), QStringLiteral("6")};
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(parent()->openDocument(parts[i], row.targetKind));
        DocumentWindow *shown = shownTarget(parts[i]);
        ASSERT_NE(shown, nullptr);
        TradingControls *typed = controls(shown);
        ASSERT_TRUE(storeCell(typed->Grid, typed->SubTran, 0,
                              typed->SubTran->columnOf(QStringLiteral("Packs")), cut[i]));
        ASSERT_EQ(saved(shown), parts[i]);
    }
    QString error;
    ASSERT_TRUE(deleteDocument(db(), invoice, &error)) << error.toStdString();

    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(parent()->openDocument(parts[i], row.targetKind));
        DocumentWindow *shown = shownTarget(parts[i]);
        ASSERT_NE(shown, nullptr);
        QPushButton *intoInvoice = nullptr;
        for (QPushButton *button : shown->findChildren<QPushButton *>())
            if (button->text() == QStringLiteral("Convert Invoice (Tax)"))
                intoInvoice = button;
        ASSERT_NE(intoInvoice, nullptr);
        responder.clear();
        const int before = documents();
        const qint64 billed = convertAtOnce(shown, intoInvoice);
        ASSERT_GT(billed, 0) << responder.lastText().toStdString();
        EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
        EXPECT_EQ(documents(), before + 1);
        EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT TOTAL(StockOut) FROM StockFlow "
                                                    "WHERE TranNo = ?"),
                                     {billed})
                             .toDouble(),
                         cut[i].toDouble());
    }
}

// An invoice's goods leave stock once: where the company's setting takes them out at the target
// (and keeps invoices out of stock), the invoice converts into a document that moves them; pressed
// again on the invoice loaded again it is refused at the press, naming that document, and nothing
// is saved. Once that document is cancelled, the invoice converts again.
TEST_P(ConversionWindows, AnInvoicesGoodsGoOutOnceWhereItsDeliveriesMoveStock)
{
    const ConversionRow &row = GetParam();
    if (row.sourceKind != DocKind::SalesTaxInvoice && row.sourceKind != DocKind::SaleInvoice)
        return;
    editSession([&](Session &session) {
        session.StockMovement.saleInvoices = false;
        session.StockMovement.*row.stockSetting = true;
    });
    DocumentWindow *window = openSource();
    ASSERT_NE(window, nullptr);
    typeDocument(window);
    const qint64 delivery = convertAtOnce(window);
    ASSERT_GT(delivery, 0) << responder.lastText().toStdString();
    ASSERT_EQ(stored(delivery, "InvLedger").toInt(), 0) << "the delivery takes the goods out";
    const qint64 invoice = window->LastTranNo;

    load(window, invoice);
    responder.clear();
    const int before = documents();
    convertButton(window)->click();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Convert"));
    const QString taker = documentName(row.targetKind, stored(delivery, "DocNo").toLongLong());
    // The delivery carries all of the invoice's goods: nothing is still to go.
    EXPECT_EQ(responder.lastText(),
              QStringLiteral("The goods of this sale have already gone out of stock under ") + taker
                  + QStringLiteral(", and a sale's goods go out once. To send all of them under "
                                   "another document, cancel or delete that one first."));
    EXPECT_FALSE(window->conversionWaiting());
    EXPECT_EQ(documents(), before);
    EXPECT_EQ(window->loadedTranNo(), invoice);

    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE Transactions SET Cancel = 1 WHERE TranNo = ?"),
                          {delivery}));
    EXPECT_GT(convertAtOnce(window), 0) << responder.lastText().toStdString();
}

// A source saved while its own kind moved stock, the company's setting since moved to the
// target's kind (from challans to invoices or to gate passes, from invoices to challans or gate
// passes): the source took the goods out and keeps its mark through the save that converts it;
// the target, of another kind, carries or bills what went out and is written kept out of stock.
// The press goes on, and the goods go out once, under the source.
TEST_P(ConversionWindows, ASourceSavedUnderAnEarlierStockSettingKeepsItsGoodsOut)
{
    const ConversionRow &row = GetParam();
    bool StockMovementFlags::*sourceFlag = stockFlagOf(row.sourceKind);
    if (!sourceFlag || !row.stockSetting)
        return;
    onlyMoveStockAt(sourceFlag);
    DocumentWindow *window = openSource();
    ASSERT_NE(window, nullptr);
    typeDocument(window);
    window->SaveBttn->click();
    ASSERT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    const qint64 source = window->LastTranNo;
    ASSERT_EQ(stored(source, "InvLedger").toInt(), 0) << "saved, it took its goods out";

    onlyMoveStockAt(row.stockSetting);
    load(window, source);
    responder.clear();
    const qint64 target = convertAtOnce(window);
    ASSERT_GT(target, 0) << responder.lastTitle().toStdString() << ": "
                         << responder.lastText().toStdString();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    EXPECT_EQ(stored(source, "InvLedger").toInt(), 0);
    EXPECT_EQ(stored(target, "InvLedger").toInt(), 1);
}

// A conversion its write refuses, where the press found nothing to refuse (another window
// converted the challan, or sent the invoice's goods out, between the press and the write: here
// a trigger makes the first target look made from the typed source as it is saved), is titled by
// what was refused, "Cannot Convert", in the words the press would use; nothing is written and
// the window keeps the typed document.
TEST_P(ConversionWindows, AConversionRefusedInItsWriteIsTitledCannotConvert)
{
    const ConversionRow &row = GetParam();
    const bool delivery =
        row.sourceKind == DocKind::DeliveryChallan || row.sourceKind == DocKind::OutwardGatePass;
    if (!delivery && !(isInvoice(row.sourceKind) && row.stockSetting))
        return;
    if (!delivery)
        onlyMoveStockAt(row.stockSetting);
    DocumentWindow *window = openSource();
    ASSERT_NE(window, nullptr);
    typeDocument(window);
    const qint64 first = convertAtOnce(window);
    ASSERT_GT(first, 0) << responder.lastText().toStdString();
    ASSERT_TRUE(db().exec(QStringLiteral("CREATE TRIGGER linked AFTER INSERT ON Transactions "
                                         "WHEN NEW.TranType = %1 BEGIN INSERT OR REPLACE INTO "
                                         "ConvertedDocuments (TargetTranNo, SourceTranNo, Once) "
                                         "VALUES (%2, NEW.TranNo, 1); END")
                              .arg(row.sourceKind)
                              .arg(first)));

    typeDocument(window);
    const int before = documents();
    const QString number = window->DocNo->text();
    responder.clear();
    convertButton(window)->click();
    ASSERT_EQ(responder.messages().size(), 1) << responder.lastText().toStdString();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Convert"));
    const QString named = documentName(row.targetKind, stored(first, "DocNo").toLongLong());
    if (delivery) {
        EXPECT_TRUE(responder.lastText().startsWith(QStringLiteral("This ")
                                                    + QString::fromLatin1(row.source)
                                                    + QStringLiteral(" has already been "
                                                                     "converted into ")))
            << responder.lastText().toStdString();
    } else {
        EXPECT_TRUE(responder.lastText().startsWith(
            QStringLiteral("The goods of this sale have already gone out of stock under ") + named
            + QStringLiteral(",")))
            << responder.lastText().toStdString();
    }
    EXPECT_EQ(documents(), before);
    EXPECT_TRUE(window->NewRec);
    EXPECT_EQ(window->DocNo->text(), number);
    EXPECT_FALSE(window->conversionWaiting());
}

// The save and the conversion are one transaction: a conversion that cannot write its
// back-reference leaves neither the source nor the target, says why, and leaves the window
// with the typed document.
TEST_P(ConversionWindows, FailingConversionWritesNeitherAndKeepsTheWindow)
{
    DocumentWindow *window = openSource();
    ASSERT_NE(window, nullptr);
    typeDocument(window);
    ASSERT_TRUE(db().exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE OF text9, text10, "
                                         "text11, D2 ON Transactions BEGIN SELECT RAISE(ABORT, "
                                         "'locked'); END")));
    const int before = documents();
    const QString number = window->DocNo->text();
    convertButton(window)->click();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Save"));
    EXPECT_TRUE(responder.lastText().contains(QStringLiteral("locked")))
        << responder.lastText().toStdString();
    EXPECT_EQ(documents(), before);
    EXPECT_TRUE(window->NewRec);
    EXPECT_EQ(window->DocNo->text(), number);
    TradingControls *typed = controls(window);
    EXPECT_EQ(typed->SubTran->value(0, "ItemCode").toString(), QStringLiteral("MED010001"));
    EXPECT_TRUE(window->SaveBttn->isEnabled());
    EXPECT_FALSE(window->conversionWaiting());
}

// A source none of whose lines has a quantity converts into nothing: its save refuses it under
// "Cannot Save" and neither the source nor a target is written.
TEST_P(ConversionWindows, SourceWithoutAQuantityIsRefusedAndNothingWritten)
{
    DocumentWindow *window = openSource();
    ASSERT_NE(window, nullptr);
    typeDocument(window, QStringLiteral("0"));
    const int before = documents();
    responder.clear();
    convertButton(window)->click();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Save"));
    EXPECT_EQ(responder.lastText(),
              QStringLiteral("Transaction must have an item with some quantity or bonus."));
    EXPECT_EQ(documents(), before);
    EXPECT_TRUE(window->NewRec);
    EXPECT_FALSE(window->conversionWaiting());
}

// An item kept in batches (only B1 came in), quoted or ordered (whose lines carry no batch) and
// converted into a document that takes goods out: the document opens in its window, which says
// that its batches are to be chosen, and counts nothing (no stock, no bill) while its save
// refuses its line without one. Its batch chosen there (and an invoice posted), it is saved: its
// goods go out once from the batch and its customer is billed once. Where the target moves no
// stock it is written as ever, without a word.
TEST_P(ConversionWindows, ABatchKeptOfferConvertsAndCountsOnceItsBatchIsChosen)
{
    const ConversionRow &row = GetParam();
    if ((row.sourceKind != DocKind::Quotation && row.sourceKind != DocKind::SaleOrder)
        || !row.stockSetting)
        return;
    ASSERT_TRUE(db().exec(QStringLiteral("DELETE FROM StockFlow WHERE BatchNo IS NULL")));
    const bool invoice =
        row.targetKind == DocKind::SalesTaxInvoice || row.targetKind == DocKind::SaleInvoice;
    // What the target takes out of B1 while it counts, and its open items that count.
    const auto countedOut = [this](qint64 tranNo) {
        return db()
            .scalar(QStringLiteral("SELECT TOTAL(S.StockOut) FROM StockFlow AS S JOIN "
                                   "Transactions AS T ON T.TranNo = S.TranNo WHERE T.TranNo = ? "
                                   "AND T.Posted = 1 AND T.InvLedger = 0 AND S.BatchNo = 'B1'"),
                    {tranNo})
            .toDouble();
    };
    const auto billed = [this](qint64 tranNo) {
        return count(QStringLiteral("SELECT COUNT(*) FROM AgingDr AS A JOIN Transactions AS T "
                                    "ON T.TranNo = A.TranNo WHERE T.TranNo = ? AND T.Posted = 1"),
                     {tranNo});
    };
    DocumentWindow *window = openSource();
    ASSERT_NE(window, nullptr);
    for (const bool moves : {false, true}) {
        SCOPED_TRACE(moves ? "moving stock" : "moving none");
        editSession([&](Session &session) { session.StockMovement.*row.stockSetting = moves; });
        typeDocument(window);
        responder.clear();
        const qint64 target = convertAtOnce(window);
        ASSERT_GT(target, 0) << responder.lastText().toStdString();
        DocumentWindow *opened = shownTarget(target);
        ASSERT_NE(opened, nullptr) << "the target's window shows it";
        if (!moves) {
            EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
            EXPECT_EQ(stored(target, "Posted").toInt(), 1);
            // Its window saves it as it stands: where it moves no stock it needs no batch.
            opened->SaveBttn->click();
            EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
            continue;
        }
        EXPECT_EQ(responder.lastTitle(), QStringLiteral("Choose Batches"));
        EXPECT_EQ(responder.lastText(),
                  DocumentConversion::awaitingBatchesMessage(
                      row.targetKind, stored(target, "DocNo").toLongLong(), true));
        EXPECT_EQ(stored(target, "Posted").toInt(), 0);
        EXPECT_EQ(countedOut(target), 0.0);
        EXPECT_EQ(billed(target), 0);

        // Saved as it stands, its line without a batch is refused.
        responder.clear();
        opened->SaveBttn->click();
        EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Save"));
        EXPECT_EQ(stored(target, "Posted").toInt(), 0);

        TradingControls *typed = controls(opened);
        ASSERT_NE(typed, nullptr);
        ASSERT_TRUE(storeCell(typed->Grid, typed->SubTran, 0,
                              typed->SubTran->columnOf(QStringLiteral("BatchNo")),
                              QStringLiteral("B1")));
        if (opened->PostBttn->isVisibleTo(opened)) {
            opened->PostBttn->click();
            EXPECT_TRUE(opened->PostOpt->isChecked());
        }
        responder.clear();
        opened->SaveBttn->click();
        EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
        EXPECT_EQ(stored(target, "Posted").toInt(), 1);
        EXPECT_DOUBLE_EQ(countedOut(target), 0.38);
        EXPECT_EQ(billed(target), invoice ? 1 : 0);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BatchStockTotals WHERE BatchNo = '' "
                                       "AND Lines > 0")),
                  0)
            << "nothing went out in no batch";
    }
}

// After "Choose Batches" the operator is at the first line's batch cell of the converted
// document; the batch typed there and Ctrl+S pressed, it is stored as its conversion would have
// written it had the batches been named: a delivery posted, an invoice posted where the company
// posts automatically, also for an operator without the invoice's post right, and unposted
// where posting is manual. Posted, its goods go out of the batch once and its customer is billed
// once.
TEST_P(ConversionWindows, ChosenBatchesAndCtrlSFinishTheConvertedDocument)
{
    const ConversionRow &row = GetParam();
    if (!mayAwaitBatches(row))
        return;
    struct Case
    {
        const char *name;
        Posting posting;
        bool clerk; // signed in without the target's post right
    };
    const Case cases[] = {{"posting automatically", Posting::Automatic, false},
                          {"posting by hand", Posting::Manual, false},
                          {"without the post right", Posting::Automatic, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.clerk) {
            signInAsClerk(row.targetKind == DocKind::SaleInvoice ? Rights::PostSaleInvoicesNonTax
                                                                 : Rights::PostSalesTaxInvoices);
            signedIn();
        }
        editSession([&](Session &session) { session.AutoPost = c.posting; });
        keepTheItemInBatches();
        const double outBefore = batchOut();
        const double balanceBefore = customerBalance();
        qint64 target = 0;
        DocumentWindow *opened = convertAwaitingTarget(target);
        ASSERT_NE(opened, nullptr) << "the target's window shows it";
        ASSERT_EQ(stored(target, "Posted").toInt(), 0);
        if (c.clerk && isInvoice(row.targetKind)) {
            EXPECT_FALSE(opened->PostBttn->isEnabled());
        }

        TradingControls *typed = controls(opened);
        ASSERT_NE(typed, nullptr);
        EXPECT_EQ(QApplication::focusWidget(), typed->Grid)
            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                            : "none");
        EXPECT_EQ(typed->Grid->currentIndex(),
                  typed->SubTran->index(0, typed->SubTran->columnOf(QStringLiteral("BatchNo"))));

        chooseBatch(opened);
        responder.clear();
        QTest::keyClick(typed->Grid, Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
        EXPECT_TRUE(opened->NewRec) << "saved, the window goes on with a new document";
        const bool posted = !isInvoice(row.targetKind) || c.posting == Posting::Automatic;
        EXPECT_EQ(stored(target, "Posted").toInt(), posted ? 1 : 0);
        EXPECT_DOUBLE_EQ(countedOut(target), posted ? 0.38 : 0);
        EXPECT_DOUBLE_EQ(batchOut() - outBefore, posted ? 0.38 : 0);
        const bool bills = posted && isInvoice(row.targetKind);
        EXPECT_EQ(billed(target), bills ? 1 : 0);
        // The customer owes the invoice's net total, its open item's amount, once.
        const double net =
            db().scalar(QStringLiteral("SELECT TOTAL(TrAmount) FROM AgingDr WHERE TranNo = ?"),
                        {target})
                .toDouble();
        EXPECT_EQ(net > 0, isInvoice(row.targetKind));
        EXPECT_NEAR(customerBalance() - balanceBefore, bills ? net : 0, 0.001);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BatchStockTotals WHERE BatchNo = '' "
                                       "AND Lines > 0")),
                  0)
            << "nothing went out in no batch";
    }
}

// A converted document waiting for its batches says so in its window, beside where its POSTED
// stamp would show (a delivery's below its lines): what it waits for and what it has not done,
// however it is opened. Once its batches are chosen and saved it waits no more, and its window,
// going on with a new document or loading it again, says nothing of it.
TEST_P(ConversionWindows, AWaitingDocumentsWindowSaysWhatItWaitsFor)
{
    const ConversionRow &row = GetParam();
    if (!mayAwaitBatches(row))
        return;
    keepTheItemInBatches();
    qint64 target = 0;
    DocumentWindow *opened = convertAwaitingTarget(target);
    ASSERT_NE(opened, nullptr) << "the target's window shows it";
    expectWaitingNote(opened, true);
    EXPECT_TRUE(opened->WaitLbl->text().contains(QStringLiteral("its goods have not gone out")));
    opened->AddBttn->click();
    expectWaitingNote(opened, false);
    load(opened, target);
    expectWaitingNote(opened, true);

    chooseBatch(opened);
    responder.clear();
    opened->SaveBttn->click();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    ASSERT_TRUE(opened->NewRec);
    expectWaitingNote(opened, false);
    load(opened, target);
    expectWaitingNote(opened, false);
}

// A converted document waiting for its batches takes nothing out of stock yet: its line given a
// batch short of its quantity (B2 holds 0.10 of the 0.38) names what the item holds in stock,
// 25.10, without the line's 0.38 added back as if it had gone out.
TEST_P(ConversionWindows, AWaitingDocumentsShortBatchNoticeNamesWhatTheItemHolds)
{
    const ConversionRow &row = GetParam();
    if (!mayAwaitBatches(row))
        return;
    keepTheItemInBatches();
    const qint64 opening = db().scalar(QStringLiteral("SELECT TranNo FROM Transactions WHERE "
                                                      "TranType = ? AND CompanyID = 1"),
                                       {DocKind::OpeningBalance})
                               .toLongLong();
    add("StockFlow", {"TranNo", "Serial", "ItemCode", "BatchNo", "Expiry", "StockIn", "LocationID"},
        {opening, 3, "MED010001", "B2", "2027-06-30", 0.1, 1});
    qint64 target = 0;
    DocumentWindow *opened = convertAwaitingTarget(target);
    ASSERT_NE(opened, nullptr) << "the target's window shows it";
    TradingControls *typed = controls(opened);
    ASSERT_NE(typed, nullptr);
    responder.clear();
    ASSERT_TRUE(storeCell(typed->Grid, typed->SubTran, 0,
                          typed->SubTran->columnOf(QStringLiteral("BatchNo")),
                          QStringLiteral("B2")));
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Short Item Balance"));
    EXPECT_EQ(responder.lastText(), QStringLiteral("Batch B2 holds only 0.10 of this item; the "
                                                   "item holds 25.10 in all."));
}

// Closing the window, or Exit, while its document still waits for its batches asks under "Choose
// Batches" whether to close it all the same, naming the document and what it has not done: No
// keeps the window (and the program), Yes closes it or goes on to the next question. The same
// however the document was opened (the conversion's hand-over, a search's), and after the
// question about an edit dropped. Once its batches are chosen and saved, posted or not, nothing
// is asked.
TEST_P(ConversionWindows, ClosingOnADocumentWaitingForItsBatchesAsksFirst)
{
    const ConversionRow &row = GetParam();
    if (!mayAwaitBatches(row))
        return;
    using Answer = Messages::Answer;
    for (const Posting posting : {Posting::Automatic, Posting::Manual}) {
        SCOPED_TRACE(posting == Posting::Automatic ? "posting automatically" : "posting by hand");
        editSession([&](Session &session) { session.AutoPost = posting; });
        keepTheItemInBatches();
        qint64 target = 0;
        QPointer<DocumentWindow> opened = convertAwaitingTarget(target);
        ASSERT_FALSE(opened.isNull());
        const QString question = awaitingQuestion(stored(target, "DocNo").toLongLong());

        responder.clear();
        responder.answerNext(Answer::No);
        closeFrame(opened);
        ASSERT_EQ(responder.messages().size(), 1) << responder.lastText().toStdString();
        EXPECT_EQ(responder.messages().first().text, question);
        EXPECT_EQ(responder.messages().first().title, QStringLiteral("Choose Batches"));
        EXPECT_EQ(responder.messages().first().buttons, Messages::Buttons::YesNo);
        ASSERT_FALSE(opened.isNull()) << "No keeps the window";
        EXPECT_EQ(opened->loadedTranNo(), target);

        // Exit: No keeps the program and the window; Yes goes on to the back-up question, whose
        // Cancel keeps both.
        responder.clear();
        responder.answerNext(Answer::No);
        parent()->close();
        EXPECT_EQ(responder.texts(), QStringList{question});
        EXPECT_TRUE(parent()->isVisible());
        ASSERT_FALSE(opened.isNull());
        responder.clear();
        responder.answerNext(Answer::Yes);
        responder.answerNext(Answer::Cancel);
        parent()->close();
        EXPECT_EQ(
            responder.texts(),
            (QStringList{question, QStringLiteral("Do you want to save back-up of your data?")}));
        EXPECT_TRUE(parent()->isVisible());
        ASSERT_FALSE(opened.isNull());

        responder.clear();
        responder.answerNext(Answer::Yes);
        closeFrame(opened);
        EXPECT_EQ(responder.texts(), QStringList{question});
        EXPECT_TRUE(opened.isNull()) << "Yes closes it";

        // Opened as a search opens it, the batch typed and the edit dropped: it still waits.
        const QString windowName =
            row.targetKind == DocKind::SalesTaxInvoice ? QStringLiteral("SaleInvoices")
            : row.targetKind == DocKind::SaleInvoice   ? QStringLiteral("SaleInvoicesSimple")
                                                       : QStringLiteral("DeliveryChallans");
        opened = qobject_cast<DocumentWindow *>(parent()->openWindow(windowName));
        ASSERT_FALSE(opened.isNull());
        load(opened, target);
        chooseBatch(opened);
        responder.clear();
        responder.answerNext(Answer::No);
        responder.answerNext(Answer::No);
        closeFrame(opened);
        EXPECT_EQ(responder.texts(),
                  (QStringList{QStringLiteral("Do you want to save the changes?"), question}));
        ASSERT_FALSE(opened.isNull());

        // Saved with its batch: nothing asked, then or once it is loaded again.
        chooseBatch(opened);
        responder.clear();
        opened->SaveBttn->click();
        EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
        closeFrame(opened);
        EXPECT_TRUE(opened.isNull());
        EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
        opened = qobject_cast<DocumentWindow *>(parent()->openWindow(windowName));
        ASSERT_FALSE(opened.isNull());
        load(opened, target);
        closeFrame(opened);
        EXPECT_TRUE(opened.isNull());
        EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryTarget, ConversionWindows, ::testing::ValuesIn(Rows),
                         [](const ::testing::TestParamInfo<ConversionRow> &info) {
                             return buttonCaseName(info.param.window, info.param.caption);
                         });

} // namespace
} // namespace meridex
