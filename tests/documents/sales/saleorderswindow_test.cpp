/*
 * Works the sale order window through its boxes, grid and buttons, then compares what it shows
 * with what reached the database. The fixture builds on the one for quotations: typeOrder() fills
 * a quotation's fields and adds the customer's reference, without which a save is refused.
 * Messages are caught by the responder and prints are collected, so both can be checked after a
 * click. The tests go from refusals, saving and printing through conversions and their failures to
 * searching, browsing rights and the item pick list. A conversion leaves the order stored too, and
 * lastOrder() finds it.
 */
#include "documents/common/itempanel.h"
#include "documents/sales/findso.h"
#include "documents/sales/offerwindowfixture.h"
#include "documents/sales/saleorders.h"
#include "base/clock.h"
#include "domain/countingrules.h"
#include "base/rights.h"
#include "platform/ui/pagedquerymodel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QTableView>
#include <QTest>

namespace meridex {
namespace {

// The sale order window driven as an operator does, over the quotation window's fixture.
class SaleOrdersWindow : public QuotationsWindow
{
protected:
    // Uses the quotation fixture's opener with another window name and type.
    SaleOrders *openOrders() { return openQuotations<SaleOrders>(QStringLiteral("SaleOrders")); }

    // The worked line ordered under the customer's reference PO-77.
    void typeOrder(SaleOrders *window)
    {
        typeQuotation(window);
        window->D1->setText(QStringLiteral("PO-77"));
        window->D1Dt->setText(QStringLiteral("next week"));
    }

    // A conversion helper returns the number of the new document, so the order saved along with it
    // has to be looked up. This takes the highest TranNo of type 93, which is the right one only
    // while no later order exists.
    qint64 lastOrder()
    {
        return db()
            .scalar(QStringLiteral("SELECT MAX(TranNo) FROM Transactions WHERE TranType = 93"))
            .toLongLong();
    }
};

TEST_F(SaleOrdersWindow, RefusedWithoutTheReferenceThenStoredPostedOutOfTheAccounts)
{
    SaleOrders *window = openOrders();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Sale Orders"));
    EXPECT_EQ(window->D1->text(), QString());
    // Kept so that the number can be put back after the typing test; the save below relies on it
    // and then expects 2 to be proposed next.
    const QString proposed = window->DocNo->text();
    window->DocNo->clear();
    // Sent as key presses so that the box's own input limit applies: of nine digits typed, the
    // ninth is dropped.
    QTest::keyClicks(window->DocNo, QStringLiteral("123456789"));
    EXPECT_EQ(window->DocNo->text(), QStringLiteral("12345678")) << "at most 8 digits";
    window->DocNo->setText(proposed);
    EXPECT_EQ(window->ConvertBttn, nullptr) << "an order converts into no other order";
    EXPECT_EQ(window->PartyContact, nullptr);
    EXPECT_FALSE(window->PartyGST->isHidden());
    EXPECT_FALSE(window->PartyNTN->isHidden());

    // Fills everything but the customer's reference, so the first refusal below needs no further
    // change.
    typeQuotation(window);
    EXPECT_EQ(window->GST->text(), QStringLiteral("24.00"));
    EXPECT_EQ(window->TInc->text(), QStringLiteral("169.00"));
    // The words follow the amount before discount, 155, although the total shown beside them is
    // 169.00.
    EXPECT_TRUE(window->AmtWords->text().contains(
        QStringLiteral("one hundred fifty-five and 00/100 only.")));
    // The second step fills the reference as well as clearing the customer; otherwise the check
    // would stop at the reference again and never get to the customer.
    expectRefusals(window,
                   {{[] {}, "Select a correct sale order customer reference no.", window->D1},
                    {[&] {
                         window->D1->setText(QStringLiteral("PO-77"));
                         window->PartyCodeTxt->clear();
                         window->PartyNameTxt->clear();
                     },
                     "Select a correct customer.", window->PartyCodeTxt}});
    // Brings back the customer cleared by the last refusal, so that the save further down can
    // succeed.
    typeQuotation(window);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions WHERE TranType = 93"), 0);

    window->D1->setText(QStringLiteral("PO-77"));
    const qint64 tranNo = saved(window);
    ASSERT_GT(tranNo, 0);
    EXPECT_EQ(stored(tranNo, "TranType").toInt(), 93);
    EXPECT_DOUBLE_EQ(stored(tranNo, "TrAmount").toDouble(), 155.00);
    EXPECT_EQ(stored(tranNo, "Posted").toInt(), 1);
    EXPECT_EQ(stored(tranNo, "InvLedger").toInt(), 1);
    EXPECT_EQ(stored(tranNo, "D1").toString(), QStringLiteral("PO-77"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM SubTransactions WHERE TranNo = ?", {tranNo}), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM AgingDr WHERE TranNo = ?", {tranNo}), 0);
    EXPECT_EQ(window->DocNo->text(), QStringLiteral("2"));

    // Cancel on a loaded order reloads it as stored.
    load(window, tranNo);
    window->D1->setText(QStringLiteral("changed"));
    window->CancelBttn->click();
    EXPECT_EQ(window->D1->text(), QStringLiteral("PO-77"));
    EXPECT_EQ(window->loadedTranNo(), tranNo);

    // Print saves first and prints the sale order.
    window->PrintBill[0]->click();
    // An empty list shows that neither the save nor the print raised a message; the text is
    // printed if one did.
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    // Has to be an assertion, as the lines below index into the first print and its first page.
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(printed[0][0].texts().contains(QStringLiteral("SALE ORDER")));
    const PageItem *reference = printed[0][0].find(QStringLiteral("D1Txt"));
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(reference->text, QStringLiteral("PO-77"));
    // The order words its own amount (before discount), whatever the quotation print setting
    // (QuoteType 2 prints quotations without tax columns and words their net value).
    const PageItem *words = printed[0][0].find(QStringLiteral("WrdsLbl"));
    ASSERT_NE(words, nullptr);
    EXPECT_TRUE(words->text.contains(QStringLiteral("one hundred fifty-five and 00/100 only.")))
        << words->text.toStdString();
}

TEST_F(SaleOrdersWindow, ConversionsCarryTheReferenceBalanceAndNameTheirDocuments)
{
    editSession([](Session &s) {
        s.StockMovement.deliveryChallans = true;
        s.StockMovement.saleInvoices = true;
    });
    // An invoice numbered 6 already exists for the year, so the tax invoice must get 7. Nothing of
    // types 32 and 94 is stored, and those conversions start at 1.
    add("Transactions", {"DocNo", "TranType", "FYID", "CompanyID", "TranDate", "Posted"},
        {6, 31, parent()->session().FYID, 1, parent()->session().FYStart.toString(Qt::ISODate), 1});
    SaleOrders *window = openOrders();
    ASSERT_NE(window, nullptr);
    typeOrder(window);
    // Read while the typed order is on screen; the invoice's D1Date and the challan's D2Date are
    // compared with it later.
    const QDate orderDate = window->TrDate->date();
    // The buttons differ only in the type they produce: ConvertBttn3 gives the tax invoice (31),
    // ConvertBttn4 the invoice without tax (32) and ConvertBttn2 the challan (94).
    const qint64 invoice = convert(window, window->ConvertBttn3);
    ASSERT_GT(invoice, 0);
    const qint64 order = lastOrder();
    // The invoice window shows it.
    EXPECT_EQ(parent()->LedgerRef, invoice);
    EXPECT_EQ(stored(invoice, "TranType").toInt(), 31);
    EXPECT_EQ(stored(invoice, "DocNo").toInt(), 7);
    EXPECT_EQ(stored(invoice, "D1").toString(), QStringLiteral("PO-77"));
    EXPECT_EQ(stored(invoice, "D1Date").toString(),
              orderDate.toString(QStringLiteral("dd-MM-yyyy")));
    QStringList voucher = voucherOf(invoice);
    // Sorted so that the comparison does not depend on the order of the rows. Each entry reads
    // account|debit|credit, and 139.00 + 24.00 + 6.00 makes up the debit of 169.00.
    voucher.sort();
    EXPECT_EQ(voucher,
              (QStringList{QStringLiteral("12001002|169.00|"), QStringLiteral("22001002||24.00"),
                           QStringLiteral("22001003||6.00"), QStringLiteral("40001001||139.00")}));
    EXPECT_DOUBLE_EQ(stored(invoice, "TrAmountExTax", "AgingDr").toDouble(), 24.00);
    EXPECT_DOUBLE_EQ(stored(invoice, "Packs", "StockFlow").toDouble(), 10.00);
    EXPECT_DOUBLE_EQ(stored(invoice, "PackPcs", "StockFlow").toDouble(), 2.00);
    EXPECT_DOUBLE_EQ(stored(invoice, "StockOut", "StockFlow").toDouble(), 12.00);
    EXPECT_EQ(stored(order, "Text10").toString(), QStringLiteral("Sales Tax Invoice No. 7"));
    // Pays the whole 169.00, so no open item may remain; a smaller sum would leave the invoice in
    // the list.
    settle(invoice, 39, 169.00);
    const auto open =
        CountingRules::openItems(db(), {parent()->session().FYID, parent()->session().CompanyID},
                                 CountingRules::Side::Receivables);
    ASSERT_TRUE(open);
    EXPECT_TRUE(open->isEmpty());

    // Loaded again before each further conversion, so that it starts from the stored order and its
    // back-reference lands on that same row.
    load(window, order);
    const qint64 simple = convert(window, window->ConvertBttn4);
    ASSERT_GT(simple, 0);
    EXPECT_EQ(stored(simple, "TranType").toInt(), 32);
    EXPECT_DOUBLE_EQ(stored(simple, "TrAmount").toDouble(), 139.00);
    // Both kinds of invoice share Text10, so the later one replaces "Sales Tax Invoice No. 7". The
    // challan has Text9 to itself.
    EXPECT_EQ(stored(order, "Text10").toString(), QStringLiteral("Invoice (Non Tax) No. 1"));

    load(window, order);
    const qint64 challan = convert(window, window->ConvertBttn2);
    ASSERT_GT(challan, 0);
    EXPECT_EQ(stored(challan, "TranType").toInt(), 94);
    EXPECT_EQ(stored(challan, "D2").toString(), QStringLiteral("1"));
    EXPECT_EQ(stored(challan, "D2Date").toString(),
              orderDate.toString(QStringLiteral("dd-MM-yyyy")));
    EXPECT_EQ(stored(order, "Text9").toString(), QStringLiteral("D.C. No. 1"));

    // Loaded again, both back-references show, and a save keeps them.
    load(window, order);
    EXPECT_EQ(window->ConvLbl1->text(), QStringLiteral("D.C. No. 1"));
    EXPECT_EQ(window->ConvLbl2->text(), QStringLiteral("Invoice (Non Tax) No. 1"));
    // Getting the same number back shows that the loaded order was updated and not stored a second
    // time.
    EXPECT_EQ(saved(window), order);
    EXPECT_EQ(stored(order, "Text9").toString(), QStringLiteral("D.C. No. 1"));
}

TEST_F(SaleOrdersWindow, RefusedAndFailingConversionsLeaveTheFileUnchanged)
{
    SaleOrders *window = openOrders();
    ASSERT_NE(window, nullptr);
    typeOrder(window);
    const auto documents = [this] { return count("SELECT COUNT(*) FROM Transactions"); };
    // The typed order is not saved yet. Since a conversion would store it as well, the count must
    // stay the same for the order and the new document alike.
    const int before = documents();

    window->CancelOption->setChecked(true);
    window->ConvertBttn3->click();
    EXPECT_EQ(responder.lastText(),
              QStringLiteral(
                  "This sale order is cancelled. A cancelled sale order cannot be converted."));
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Convert"));
    EXPECT_EQ(documents(), before);
    // Cleared again because a cancelled order is refused before its date is looked at, which would
    // hide the next refusal.
    window->CancelOption->setChecked(false);

    {
        // Puts today one day past the year's end while the order's own date stays as typed, so the
        // refusal comes from the conversion's date. The clock lives only in this block; the tax
        // case after it needs a date within the year.
        Clock::Fixed later(QDateTime(parent()->session().FYEnd.addDays(1), QTime(10, 0)));
        window->ConvertBttn2->click();
        EXPECT_EQ(
            responder.lastText(),
            QStringLiteral("Transaction date cannot be after ending date of financial year."));
        EXPECT_EQ(documents(), before);
    }

    // A tax invoice that would not balance (a negative tax) refuses the conversion; nothing is
    // written.
    ASSERT_TRUE(typeCell(window, 0, Col::Tax1AmtCol, QStringLiteral("-30")));
    window->ConvertBttn3->click();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Convert"));
    EXPECT_EQ(documents(), before);
    // After the refusal the window must be usable again: no conversion pending, Save enabled and
    // the typed reference still in place for the operator to correct the tax.
    EXPECT_FALSE(window->conversionWaiting());
    EXPECT_TRUE(window->SaveBttn->isEnabled());
    EXPECT_EQ(window->D1->text(), QStringLiteral("PO-77"));
}

TEST_F(SaleOrdersWindow, QuotationOrdersOpenHereAndTheSearchFindsByReference)
{
    Quotations *quotations = openQuotations();
    ASSERT_NE(quotations, nullptr);
    typeQuotation(quotations);
    const qint64 order = convert(quotations, quotations->ConvertBttn);
    ASSERT_GT(order, 0);
    // The conversion is expected to have opened the sale order window itself, with the new order
    // loaded. The cast gives null if there is no such window or it is of another type.
    auto *window = qobject_cast<SaleOrders *>(parent()->childWindow(QStringLiteral("SaleOrders")));
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->loadedTranNo(), order);

    // The converted order has no customer reference yet: its save is refused at the reference
    // box, where the operator's next keys go.
    expectRefusals(window,
                   {{[] {}, "Select a correct sale order customer reference no.", window->D1}});
    // The keys go to whichever widget has the focus, not to D1 by name, so the reference fills in
    // only if the refusal really moved the focus there.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("PO-9"));
    EXPECT_EQ(window->D1->text(), QStringLiteral("PO-9"));
    EXPECT_EQ(saved(window), order);
    EXPECT_EQ(stored(order, "D1").toString(), QStringLiteral("PO-9"));

    // This reference contains _ and %, the two wildcards of SQL LIKE, for the searches below.
    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE Transactions SET D1 = 'PO_77%x' WHERE TranNo = ?"),
                          {order}));
    FindSO search(window, window);
    EXPECT_EQ(search.windowTitle(), QStringLiteral("Find Sale Orders"));
    search.ColList->setCurrentIndex(
        search.ColList->findText(QStringLiteral("Customer Order Ref. No.")));
    search.ValueBox->clear();
    search.find();
    // The prompt is worded from the chosen column's caption in lower case, and an empty value is
    // answered with it.
    EXPECT_EQ(responder.lastText(), QStringLiteral("Give customer order ref. no. name to find."));
    struct Case
    {
        const char *value;
        int rows;
    };
    // The value may stand anywhere in the reference. "_77%" and "O_7" both occur in PO_77%x, while
    // "PO-77" does not, because the stored character is an underscore.
    for (const Case &c : {Case{"_77%", 1}, Case{"O_7", 1}, Case{"PO-77", 0}}) {
        search.ValueBox->setText(QString::fromLatin1(c.value));
        search.find();
        EXPECT_EQ(search.TranRst->rowCount(), c.rows) << c.value;
    }
    search.ValueBox->setText(QStringLiteral("77%"));
    search.find();
    search.TranGrid->setCurrentIndex(search.TranRst->index(0, 0));
    // Pressed before the search opens its current row, so that the number checked below comes from
    // the search and not from the earlier save.
    window->AddBttn->click();
    search.openCurrent();
    EXPECT_EQ(window->loadedTranNo(), order);
}

TEST_F(SaleOrdersWindow, AClerkWithoutTheBrowseRightCannotStepThroughOrders)
{
    SaleOrders *window = openOrders();
    ASSERT_NE(window, nullptr);
    typeOrder(window);
    // One order is stored first, so that there is something to step to and the refusal can only be
    // due to the missing right.
    ASSERT_GT(saved(window), 0);
    signInAsClerk(Rights::BrowseSaleOrders);
    // Opened again under the clerk; the pointer from before the sign-in is not used any more.
    window = openOrders();
    ASSERT_NE(window, nullptr);
    for (QPushButton *button : {window->PrevBttn, window->NextBttn}) {
        // Emptied for each button, or the title left by Prev would let Next pass without a refusal
        // of its own.
        responder.clear();
        button->click();
        EXPECT_EQ(responder.lastTitle(), QStringLiteral("Not Allowed"));
        // The window stays on its new record, so the refused step loaded nothing.
        EXPECT_TRUE(window->NewRec);
    }
}

// Typing into the item code cell opens the item pick list: beside it the quotation shows its item
// panel, the order none.
TEST_F(SaleOrdersWindow, ItemListStandsWithoutThePanelOfTheQuotation)
{
    struct Case
    {
        const char *window;
        bool panel;
    };
    for (const Case &c : {Case{"Quotations", true}, Case{"SaleOrders", false}}) {
        SCOPED_TRACE(c.window);
        // Both windows are handled as Quotations, the type they share, so one body serves the two
        // cases.
        Quotations *window = openQuotations(QString::fromLatin1(c.window));
        ASSERT_NE(window, nullptr);
        const QModelIndex cell = window->SubTran->index(0, Col::ItemCodeCol);
        window->Grid->setCurrentIndex(cell);
        // The cell must be in edit mode before its editor can be fetched; the typing then goes to
        // that editor and opens the list.
        window->Grid->edit(cell);
        auto *editor = qobject_cast<QLineEdit *>(window->Grid->openEditor());
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, QStringLiteral("wid"));
        ASSERT_TRUE(window->ItemCodeList->isVisible());
        // Looks through the window's whole object tree, so a panel would be found in the order
        // even if StockBox did not point to it.
        const QList<ItemPanel *> panels = window->findChildren<ItemPanel *>();
        EXPECT_EQ(window->StockBox != nullptr, c.panel);
        EXPECT_EQ(panels.size(), c.panel ? 1 : 0);
        // first() needs a list that is not empty, and for the order it is expected to be empty.
        if (c.panel) {
            EXPECT_TRUE(panels.first()->isVisible());
        }
        QTest::keyClick(editor, Qt::Key_Escape);
    }
}

} // namespace
} // namespace meridex
