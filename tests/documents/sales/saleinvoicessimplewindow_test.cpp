#include "platform/ui/pagedquerymodel.h"
#include "documents/common/documentlines.h"
#include "documents/common/documentwindowfixture.h"
#include "documents/common/itempanel.h"
#include "documents/common/linegrid.h"
#include "documents/sales/findsalessimple.h"
#include "documents/sales/salesfixture.h"
#include "documents/sales/saleinvoicessimple.h"
#include "base/clock.h"
#include "base/rights.h"
#include "platform/ui/columntotals.h"
#include "shell/parent.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace meridex {
namespace {

using Answer = Messages::Answer;
using Col = SaleInvoicesSimple::Column;

// Signed in as the administrator with two customers, two items in stock (each with sales tax
// rates, which an invoice without tax does not take) and the cached lists loaded; opens the
// invoice window without tax as the sales menu does and types into it as an operator would.
class SaleInvoicesSimpleWindow : public DocumentWindowFixture
{
protected:
    static constexpr qint64 Customer = 12001002;        // Ali Traders, no credit limit
    static constexpr qint64 LimitedCustomer = 12001003; // Bilal Stores, credit limit 50.00

    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        add("AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID", "CreditLimit"},
            {Customer, "Ali Traders", 120, 12001, 0.0});
        add("AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID", "CreditLimit"},
            {LimitedCustomer, "Bilal Stores", 120, 12001, 50.0});
        add("StockLocation", {"LocationID", "LocationName"}, {2, "Shop"});
        add("StockLevel1", {"CatID", "CatName"}, {"MED", "Medicines"});
        add("StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"MED01", "Tablets", "MED"});
        const QStringList itemColumns{"ItemCode",     "ItemName", "Unit",         "SellingPrice",
                                      "Tax1RateType", "Tax1Rate", "Tax2RateType", "Tax2Rate",
                                      "Status",       "CatID",    "SubCatID"};
        add("StockLevel3", itemColumns,
            {"MED010001", "Widget", "Pcs", 100.0, 1, 17.0, 0, 1.0, 0, "MED", "MED01"});
        add("StockLevel3", itemColumns,
            {"MED010002", "Gadget", "Box", 50.0, 1, 17.0, 1, 5.0, 0, "MED", "MED01"});
        addOpeningStock(1, "MED010001", "B1", "2027-01-31", 50.0);
        addOpeningStock(2, "MED010002", "B2", "2027-03-31", 20.0);
        editSession([](Session &s) {
            s.AutoPost = Posting::Automatic;
            s.SLocation = 1;
        });
        editSession([](Session &s) { s.InvoiceType = 2; }); // no print-out
        loadCachedLists(true);
    }

    SaleInvoicesSimple *openInvoices()
    {
        auto *window = qobject_cast<SaleInvoicesSimple *>(
            parent()->openWindow(QStringLiteral("SaleInvoicesSimple")));
        EXPECT_NE(window, nullptr);
        if (window) {
            window->PrintTimer->setInterval(0);
            window->ConvertTimerDC->setInterval(0);
            window->ConvertTimerOGP->setInterval(0);
        }
        return window;
    }

    bool typeCell(SaleInvoicesSimple *window, int row, int column, const QString &text)
    {
        return storeCell(window->Grid, window->SubTran, row, column, text);
    }

    // The customer and one line of Widget in batch B1 at the item's price of 100.00.
    void typeInvoice(SaleInvoicesSimple *window, qint64 customer = Customer,
                     const QString &quantity = QStringLiteral("1"))
    {
        window->PartyCodeTxt->setText(QString::number(customer));
        ASSERT_TRUE(typeCell(window, 0, Col::ItemCodeCol, QStringLiteral("MED010001")));
        ASSERT_TRUE(typeCell(window, 0, Col::BatchNoCol, QStringLiteral("B1")));
        ASSERT_TRUE(typeCell(window, 0, Col::PacksCol, quantity));
    }
};

// Lines of 1,000.00 (the item's sales tax is not taken), an invoice discount of 50, advance tax
// at 1 % and carriage of 20: the income account takes the lines less the discount, and the
// voucher balances.
TEST_F(SaleInvoicesSimpleWindow, CreditSaleBooksTheLinesLessTheDiscountAndBalances)
{
    SaleInvoicesSimple *window = openInvoices();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Sale Invoices"));
    EXPECT_EQ(window->Label2->text(), QStringLiteral("SALE INVOICES (NON TAX)"));
    EXPECT_EQ(window->IncomeAcc->text(), QStringLiteral("Sales"));
    typeInvoice(window, Customer, QStringLiteral("10"));
    EXPECT_EQ(window->SubTran->value(0, "Tax1Rate").toDouble(), 0) << "tax rates fill as 0";
    EXPECT_EQ(window->SubTran->value(0, "Tax2Rate").toDouble(), 0);
    EXPECT_EQ(window->SubTran->value(0, "Tax1RateType").toInt(), 1) << "the tax kinds are kept";
    window->Discount->setText(QStringLiteral("50"));
    window->AddTaxRate->setText(QStringLiteral("1"));
    window->Carriage->setText(QStringLiteral("20"));
    EXPECT_EQ(window->GrTot->text(), QStringLiteral("1000.00"));
    EXPECT_EQ(window->Disc->text(), QStringLiteral("0.00"));
    EXPECT_EQ(window->TExc->text(), QStringLiteral("1000.00"));
    EXPECT_EQ(window->AddTax->text(), QStringLiteral("10.00"));
    EXPECT_EQ(window->NetTotal->text(), QStringLiteral("980.00"));
    EXPECT_EQ(window->Balance->text(), QStringLiteral("980.00"));

    const qint64 tranNo = saved(window);
    ASSERT_GT(tranNo, 0);
    EXPECT_EQ(stored(tranNo, "TranType").toInt(), 32);
    EXPECT_DOUBLE_EQ(stored(tranNo, "TrAmount").toDouble(), 980);
    EXPECT_DOUBLE_EQ(stored(tranNo, "Discount").toDouble(), 50);
    EXPECT_DOUBLE_EQ(stored(tranNo, "Tax1").toDouble(), 0);
    EXPECT_EQ(stored(tranNo, "Text12").toString(), QStringLiteral("Sale Invoice"));
    EXPECT_EQ(stored(tranNo, "WordsAmt").toString(),
              QStringLiteral("nine hundred eighty and 00/100 only."));
    EXPECT_EQ(voucherOf(tranNo), (QStringList{"12001002|980.00|", "40001001||950.00",
                                              "22001001||10.00", "60001001||20.00"}));
    EXPECT_EQ(stored(tranNo, "Desc", "SubTransactions").toString(),
              QStringLiteral("(Widget - 10Pcs @Rs.100 =Rs.1000) "))
        << "no tax in the narration";
    EXPECT_DOUBLE_EQ(stored(tranNo, "TrAmount", "AgingDr").toDouble(), 980);
    EXPECT_DOUBLE_EQ(stored(tranNo, "TrAmountExTax", "AgingDr").toDouble(), 980);
    EXPECT_DOUBLE_EQ(stored(tranNo, "TotPayment", "AgingDr").toDouble(), 0);
    EXPECT_EQ(stored(tranNo, "TranType", "AgingDr").toInt(), 32);
    EXPECT_DOUBLE_EQ(stored(tranNo, "StockOut", "StockFlow").toDouble(), 10);
    EXPECT_DOUBLE_EQ(stored(tranNo, "Tax1Amt", "StockFlow").toDouble(), 0);
    EXPECT_TRUE(window->NewRec);
    EXPECT_EQ(window->DocNo->text(), QStringLiteral("2"));
}

// A part payment, the walk-in customer and a negative carriage, each on a line of 100.00.
TEST_F(SaleInvoicesSimpleWindow, AmountReceivedAndCarriageWriteTheirLines)
{
    struct Case
    {
        const char *name;
        qint64 customer;
        const char *received;
        const char *carriage;
        QStringList voucher;
        double totPayment;
    };
    const Case cases[] = {
        {"part payment of 30",
         Customer,
         "30",
         "0",
         {"10001001|30.00|", "12001002|100.00|", "12001002||30.00", "40001001||100.00"},
         30},
        {"walk-in customer", 12001001, "0", "0", {"10001001|100.00|", "40001001||100.00"}, 100},
        {"carriage -20 debited",
         Customer,
         "0",
         "-20",
         {"12001002|80.00|", "40001001||100.00", "60001001|20.00|"},
         0},
    };
    SaleInvoicesSimple *window = openInvoices();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        typeInvoice(window, c.customer);
        if (c.customer == 12001001) {
            EXPECT_FALSE(window->PartyNameTxt->isReadOnly()) << "the buyer may be named";
            window->PartyNameTxt->setText(QStringLiteral("Counter sale"));
        }
        window->Received->setText(QString::fromLatin1(c.received));
        window->Carriage->setText(QString::fromLatin1(c.carriage));
        const qint64 tranNo = saved(window);
        EXPECT_EQ(voucherOf(tranNo), c.voucher);
        EXPECT_DOUBLE_EQ(stored(tranNo, "TotPayment", "AgingDr").toDouble(), c.totPayment);
        EXPECT_DOUBLE_EQ(stored(tranNo, "Payment", "AgingDr").toDouble(), c.totPayment);
    }
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Desc FROM SubTransactions WHERE AccCode = "
                                         "10001001 ORDER BY Serial LIMIT 1"))
                  .toString(),
              QStringLiteral("Ali Traders - Invoice No 1"));
}

// The conversions write one challan or gate pass each, their lines at the company's default
// location; saving the invoice again later keeps its lines' keys, its one open item and the
// gate pass reference.
TEST_F(SaleInvoicesSimpleWindow, ConversionsWriteOneDocumentAndAResaveKeepsTheReference)
{
    SaleInvoicesSimple *window = openInvoices();
    typeInvoice(window, Customer, QStringLiteral("4"));
    window->LocationList->setCurrentIndex(window->LocationList->findData(2)); // Shop
    window->ConvertBttn2->click();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    const qint64 invoice = window->SavedTranNo;
    ASSERT_TRUE(waitFor([window] { return window->SaveBttn->isEnabled(); }));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions WHERE TranType = 94"), 1);
    const qint64 challan =
        db().scalar(QStringLiteral("SELECT TranNo FROM Transactions WHERE TranType = 94"))
            .toLongLong();
    EXPECT_EQ(stored(challan, "LocationTo").toInt(), 2) << "the header at the invoice's location";
    EXPECT_EQ(stored(challan, "LocationID", "StockFlow").toInt(), 1) << "lines at the default";
    EXPECT_DOUBLE_EQ(stored(challan, "StockOut", "StockFlow").toDouble(), 4);
    EXPECT_EQ(stored(invoice, "D2").toString(), QStringLiteral("1"));

    load(window, invoice);
    window->ConvertBttn3->click();
    ASSERT_TRUE(waitFor([window] { return window->SaveBttn->isEnabled(); }));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions WHERE TranType = 30"), 1);
    EXPECT_EQ(stored(invoice, "Text10").toString(), QStringLiteral("O.G.P. No. 1"));
    const qint64 flowId = stored(invoice, "FlowId", "StockFlow").toLongLong();

    load(window, invoice);
    EXPECT_EQ(window->ConvLbl2->text(), QStringLiteral("O.G.P. No. 1"));
    ASSERT_TRUE(typeCell(window, 0, Col::PacksCol, QStringLiteral("6")));
    saved(window);
    EXPECT_EQ(count("SELECT COUNT(*) FROM StockFlow WHERE TranNo = ?", {invoice}), 1);
    EXPECT_EQ(stored(invoice, "FlowId", "StockFlow").toLongLong(), flowId);
    EXPECT_DOUBLE_EQ(stored(invoice, "StockOut", "StockFlow").toDouble(), 6);
    EXPECT_EQ(count("SELECT COUNT(*) FROM AgingDr WHERE TranNo = ?", {invoice}), 1);
    EXPECT_DOUBLE_EQ(stored(invoice, "TrAmount", "AgingDr").toDouble(), 600);
    EXPECT_EQ(voucherOf(invoice), (QStringList{"12001002|600.00|", "40001001||600.00"}));
    EXPECT_EQ(stored(invoice, "Text10").toString(), QStringLiteral("O.G.P. No. 1"));
}

// A new invoice whose number is taken is saved under the highest number plus 1 without a word;
// invoices with sales tax keep their own numbers, but one with the same number, date and
// customer would share the open item and is refused.
TEST_F(SaleInvoicesSimpleWindow, TakenNumberIsRenumberedAmongInvoicesWithoutTax)
{
    const QString date = Clock::today().toString(Qt::ISODate);
    add("Transactions", {"DocNo", "TranType", "FYID", "CompanyID", "TranDate", "PartyCode2"},
        {1, 31, parent()->session().FYID, 1, date, LimitedCustomer});
    SaleInvoicesSimple *window = openInvoices();
    EXPECT_EQ(window->DocNo->text(), QStringLiteral("1")) << "a tax invoice does not count";
    typeInvoice(window);
    EXPECT_EQ(stored(saved(window), "DocNo").toInt(), 1);

    typeInvoice(window);
    window->DocNo->setText(QStringLiteral("1"));
    add("Transactions", {"DocNo", "TranType", "FYID", "CompanyID", "TranDate"},
        {4, 32, parent()->session().FYID, 1, date});
    const qint64 renumbered = saved(window);
    EXPECT_EQ(stored(renumbered, "DocNo").toInt(), 5);

    typeInvoice(window, LimitedCustomer);
    window->DocNo->setText(QStringLiteral("1"));
    window->Received->setText(QStringLiteral("100"));
    // Renumbered to 6 first; a tax invoice numbered 6 of that day and customer is in the way.
    add("Transactions", {"DocNo", "TranType", "FYID", "CompanyID", "TranDate", "PartyCode2"},
        {6, 31, parent()->session().FYID, 1, date, LimitedCustomer});
    window->SaveBttn->click();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Save"));
    EXPECT_EQ(responder.lastText(),
              QStringLiteral("A Sales Tax Invoice with this Serial No., date and customer already "
                             "exists. Saving this would join both invoices into one open item of "
                             "the customer. Change the serial no. or the date."));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions WHERE TranType = 32"), 3);
}

// Each correction lets the next check speak: the checks run in their order with their words,
// the number is read only once it is one, and the credit-limit question comes last.
TEST_F(SaleInvoicesSimpleWindow, ChecksRefuseInTheirOrder)
{
    SaleInvoicesSimple *window = openInvoices();
    typeInvoice(window);
    saved(window);
    typeInvoice(window);
    const qint64 second = saved(window);
    load(window, second);

    window->DocNo->setText(QStringLiteral("1"));
    window->TrDate->setDate(parent()->session().FYStart.addDays(-1));
    window->IncomeCode->clear();
    window->PartyCodeTxt->clear();
    window->Received->setText(QStringLiteral("500"));
    window->LocationList->setCurrentIndex(-1);
    expectRefusals(
        window,
        {
            {[] {}, "This Serial No. already exists in either Sales Tax Invoices or Sale Invoices "
                    "(Non Tax). Saving this would create duplicate values."},
            // pasted: not a number, so never looked up
            {[&] { window->DocNo->setText(QStringLiteral("2a")); },
             "Transaction date cannot be before starting date of financial year."},
            {[&] { window->TrDate->setDate(parent()->session().FYEnd.addDays(1)); },
             "Transaction date cannot be after ending date of financial year."},
            {[&] { window->TrDate->setDate(parent()->session().FYEnd); },
             "Serial number must be a numeric figure.", window->DocNo},
            {[&] { window->DocNo->setText(QStringLiteral("2")); },
             "Select a correct income account."},
            {[&] { window->IncomeCode->setText(QStringLiteral("40001001")); },
             "Select a correct customer. You may select Account Code '12001001' for a Walk-in "
             "(Cash) Customer."},
            {[&] { window->PartyCodeTxt->setText(QString::number(LimitedCustomer)); },
             "Select a correct location of inventory."},
            {[&] {
                 window->LocationList->setCurrentIndex(0);
                 window->EmpList->setEditText(QStringLiteral("Nobody"));
             },
             "Select a correct employee or leave it blank if you do not want to save an employee "
             "reference."},
            {[&] { window->EmpList->setEditText(QString()); },
             "Amount received cannot be greater then the total receivable.", window->Received},
        });
    EXPECT_EQ(stored(second, "UserEdited").toInt(), 1);
    EXPECT_EQ(stored(second, "DocNo").toInt(), 2);

    // 100.00 owed by a customer allowed 50.00: the question, and No saves nothing.
    window->Received->setText(QStringLiteral("0"));
    responder.clear();
    responder.answerNext(Answer::No);
    window->SaveBttn->click();
    EXPECT_EQ(responder.texts(),
              QStringList{"This will increase the balance of party from assigned credit limit. "
                          "Do you want to continue?"});
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Credit Limit Increase"));
    EXPECT_EQ(stored(second, "PartyCode2").toLongLong(), Customer);
    EXPECT_FALSE(window->NewRec);
    responder.answerNext(Answer::Yes);
    window->SaveBttn->click();
    EXPECT_EQ(stored(second, "PartyCode2").toLongLong(), LimitedCustomer);
    EXPECT_EQ(stored(second, "TranDate").toString(),
              parent()->session().FYEnd.toString(Qt::ISODate));
}

// A negative net total or a negative advance tax would leave the voucher unbalanced: refused,
// saying why.
TEST_F(SaleInvoicesSimpleWindow, NegativeTotalsCannotUnbalanceTheVoucher)
{
    SaleInvoicesSimple *window = openInvoices();
    typeInvoice(window);
    window->Discount->setText(QStringLiteral("150"));
    ASSERT_EQ(window->NetTotal->text(), QStringLiteral(" (50.00)"));
    window->SaveBttn->click();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Save"));
    EXPECT_TRUE(responder.lastText().contains(QStringLiteral("its net total is negative")))
        << responder.lastText().toStdString();

    window->Discount->setText(QStringLiteral("0"));
    ASSERT_TRUE(typeCell(window, 0, Col::PacksCol, QStringLiteral("-1")));
    window->AddTaxRate->setText(QStringLiteral("1"));
    window->Carriage->setText(QStringLiteral("200"));
    ASSERT_EQ(window->AddTax->text(), QStringLiteral(" (1.00)"));
    window->SaveBttn->click();
    EXPECT_TRUE(responder.lastText().contains(QStringLiteral("its advance income tax is negative")))
        << responder.lastText().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions WHERE TranType = 32"), 0);
}

// While a receipt settles the invoice it keeps its number, date and customer, and stays.
TEST_F(SaleInvoicesSimpleWindow, SettledInvoiceCannotBeReKeyedNorDeleted)
{
    SaleInvoicesSimple *window = openInvoices();
    typeInvoice(window);
    const qint64 tranNo = saved(window);
    settle(tranNo, 39, 40); // a cash receipt

    load(window, tranNo);
    window->TrDate->setDate(window->TrDate->date().addDays(-1));
    window->SaveBttn->click();
    const QString why = QStringLiteral(
        " Receipts or returns have been settled against this invoice. Its serial no., date and "
        "customer cannot be changed, and it cannot be cancelled, while those settlements stand.");
    EXPECT_EQ(
        responder.lastText(),
        QString(QStringLiteral("This edit cannot be saved: it changes the invoice's date.") + why));
    load(window, tranNo);
    responder.clear();
    window->DelBttn->click();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Delete"));
    EXPECT_EQ(responder.lastText(),
              QString(QStringLiteral("This invoice cannot be deleted.") + why));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions WHERE TranNo = ?", {tranNo}), 1);
}

// A clerk who may not post edits a posted invoice while automatic posting is off. Cancel and
// No to the re-post question both bring back the window's own invoice, whatever the document
// hand-over holds meanwhile; No writes nothing.
TEST_F(SaleInvoicesSimpleWindow, CancelAndNoReloadTheWindowsOwnInvoice)
{
    SaleInvoicesSimple *window = openInvoices();
    typeInvoice(window);
    const qint64 tranNo = saved(window);
    signInAsClerk(167);
    window = openInvoices();
    ASSERT_FALSE(window->PostBttn->isEnabled());

    auto editStored = [&] {
        load(window, tranNo);
        parent()->LedgerRef = 0; // another window closed meanwhile
        ASSERT_TRUE(typeCell(window, 0, Col::PacksCol, QStringLiteral("3")));
    };
    editStored();
    window->CancelBttn->click();
    EXPECT_FALSE(window->NewRec);
    EXPECT_EQ(window->TranNo->text(), QString::number(tranNo));
    EXPECT_DOUBLE_EQ(window->SubTran->value(0, "Packs").toDouble(), 1);

    editStored();
    responder.clear();
    responder.answerNext(Answer::No);
    window->SaveBttn->click();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Save Confirmation"));
    EXPECT_EQ(responder.messages().size(), 1);
    EXPECT_FALSE(window->NewRec);
    EXPECT_DOUBLE_EQ(window->SubTran->value(0, "Packs").toDouble(), 1);
    EXPECT_EQ(stored(tranNo, "UserEdited").toInt(), 1) << "nothing written";

    editStored();
    responder.answerNext(Answer::Yes);
    window->SaveBttn->click();
    EXPECT_EQ(stored(tranNo, "Posted").toInt(), 0);
    EXPECT_DOUBLE_EQ(stored(tranNo, "StockOut", "StockFlow").toDouble(), 3);
}

// A clerk denied right 97 may neither browse the invoices without tax nor open one from the
// search; the window stays on its new invoice.
TEST_F(SaleInvoicesSimpleWindow, BrowsingAndOpeningFromTheSearchNeedRight97)
{
    SaleInvoicesSimple *window = openInvoices();
    typeInvoice(window);
    saved(window);
    signInAsClerk(Rights::BrowseSaleInvoicesNonTax);
    window = openInvoices();
    responder.clear();
    window->PrevBttn->click();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Not Allowed"));
    EXPECT_EQ(responder.lastText(),
              QStringLiteral("You do not have access to Browse Sale Invoices (Non Tax)"));
    EXPECT_TRUE(window->NewRec);
    FindSalesSimple search(window, window);
    search.TranGrid->setCurrentIndex(search.TranGrid->model()->index(0, 0));
    responder.clear();
    search.openCurrent();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Not Allowed"));
    EXPECT_TRUE(window->NewRec);
}

// The item panel lists the item's posted sales on invoices without tax only.
TEST_F(SaleInvoicesSimpleWindow, HistoryListsSalesWithoutTaxOnly)
{
    const qint64 taxInvoice = [&] {
        add("Transactions", {"DocNo", "TranType", "FYID", "CompanyID", "TranDate", "Posted"},
            {7, 31, parent()->session().FYID, 1, Clock::today().toString(Qt::ISODate), 1});
        return db().scalar(QStringLiteral("SELECT MAX(TranNo) FROM Transactions")).toLongLong();
    }();
    add("StockFlow", {"TranNo", "Serial", "ItemCode", "StockOut", "Rate", "GrossAmt"},
        {taxInvoice, 1, "MED010001", 2.0, 90.0, 180.0});
    SaleInvoicesSimple *window = openInvoices();
    typeInvoice(window, Customer, QStringLiteral("3"));
    saved(window);

    window->StockBox->showItem(QStringLiteral("MED010001"));
    ASSERT_EQ(window->StockBox->DetailGrid->rowCount(), 1);
    EXPECT_EQ(window->StockBox->DetailGrid->item(0, 2)->text(), QStringLiteral("Ali Traders"));
    EXPECT_EQ(window->StockBox->DetailGrid->item(0, 3)->text(), QStringLiteral("3.00"));
    EXPECT_EQ(window->StockBox->StockBalance->text(), QStringLiteral("45 Pcs"));
    EXPECT_EQ(window->StockBox->PriceLbl->text(),
              QStringLiteral("Selling Price ") + parent()->session().CurrencySymbol + u':');
}

// A save that cannot be written is taken back whole: the file and the window stay as they were.
TEST_F(SaleInvoicesSimpleWindow, FailingSaveLeavesTheFileUnchanged)
{
    SaleInvoicesSimple *window = openInvoices();
    typeInvoice(window);
    ASSERT_TRUE(db().exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON AgingDr "
                                         "BEGIN SELECT RAISE(ABORT, 'disk full'); END")));
    const int rows = count("SELECT (SELECT COUNT(*) FROM Transactions) + (SELECT COUNT(*) FROM "
                           "StockFlow) + (SELECT COUNT(*) FROM SubTransactions)");
    window->SaveBttn->click();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Save"));
    EXPECT_TRUE(responder.lastText().contains(QStringLiteral("disk full")));
    EXPECT_EQ(count("SELECT (SELECT COUNT(*) FROM Transactions) + (SELECT COUNT(*) FROM "
                    "StockFlow) + (SELECT COUNT(*) FROM SubTransactions)"),
              rows);
    EXPECT_TRUE(window->NewRec);
    EXPECT_EQ(window->SubTran->value(0, "ItemCode").toString(), QStringLiteral("MED010001"));
    EXPECT_TRUE(window->SaveBttn->isEnabled());
}

// Typed codes are whole codes, not patterns; a typed batch must be one of the line's item's.
TEST_F(SaleInvoicesSimpleWindow, TypedCodesAreExactAndBatchesBelongToTheLinesItem)
{
    SaleInvoicesSimple *window = openInvoices();
    EXPECT_FALSE(typeCell(window, 0, Col::ItemCodeCol, QStringLiteral("MED01000%")));
    window->Grid->discardOpenEditor();
    EXPECT_FALSE(typeCell(window, 0, Col::ItemCodeCol, QStringLiteral("MED01000_")));
    window->Grid->discardOpenEditor();
    ASSERT_TRUE(typeCell(window, 0, Col::ItemCodeCol, QStringLiteral("med010001")));
    EXPECT_EQ(window->SubTran->value(0, "ItemCode").toString(), QStringLiteral("MED010001"));
    EXPECT_FALSE(typeCell(window, 0, Col::BatchNoCol, QStringLiteral("B2"))) << "Gadget's batch";
    window->Grid->discardOpenEditor();
    EXPECT_FALSE(typeCell(window, 0, Col::BatchNoCol, QStringLiteral("B%")));
    window->Grid->discardOpenEditor();
    ASSERT_TRUE(typeCell(window, 0, Col::BatchNoCol, QStringLiteral("b1")));
    EXPECT_EQ(window->SubTran->value(0, "BatchNo").toString(), QStringLiteral("B1"));
    EXPECT_EQ(window->SubTran->value(0, "Expiry").toString(), QStringLiteral("2027-01-31"));

    window->PartyCodeTxt->setText(QStringLiteral("1200100%"));
    EXPECT_TRUE(window->PartyNameTxt->text().isEmpty());
    window->PartyCodeTxt->setText(QStringLiteral("12001002"));
    EXPECT_EQ(window->PartyNameTxt->text(), QStringLiteral("Ali Traders"));
}

// The amount boxes judge each key by the number standing before it: below the limit digits, one
// point (and in the carriage a minus) are taken, as long as the number they leave stays within
// the limit; at the limit only Backspace. The number and amount boxes take nothing from the
// clipboard and give nothing to it.
TEST_F(SaleInvoicesSimpleWindow, AmountAndNumberBoxesKeepToTheirKeys)
{
    SaleInvoicesSimple *window = openInvoices();
    struct Case
    {
        QLineEdit *box;
        const char *typed;
        const char *expected;
    };
    const Case cases[] = {
        {window->AddTaxRate, "1005", "100"},      {window->AddTaxRate, "999", "99"},
        {window->AddTaxRate, "9999", "99"},       {window->AddTaxRate, "12.5.1", "12.51"},
        {window->AddTaxRate, "1a-2", "12"},       {window->Discount, "-5", "5"},
        {window->Discount, "9999999", "9999999"}, {window->Discount, "99999999", "9999999"},
    };
    for (const Case &c : cases) {
        c.box->selectAll(); // what the box held gives way to the typing
        QTest::keyClicks(c.box, QString::fromLatin1(c.typed));
        EXPECT_EQ(c.box->text(), QString::fromLatin1(c.expected)) << c.typed;
    }
    // At the limit Backspace still works, and a selection gives way to what is typed over it.
    QTest::keyClick(window->Discount, Qt::Key_Backspace);
    EXPECT_EQ(window->Discount->text(), QStringLiteral("999999"));
    window->AddTaxRate->setText(QStringLiteral("100"));
    window->AddTaxRate->selectAll();
    QTest::keyClicks(window->AddTaxRate, QStringLiteral("5"));
    EXPECT_EQ(window->AddTaxRate->text(), QStringLiteral("5"));

    QApplication::clipboard()->setText(QStringLiteral("77"));
    for (QLineEdit *box : {window->DocNo, window->AddTaxRate, window->Carriage}) {
        box->setText(QStringLiteral("12"));
        box->selectAll();
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(box->text(), QStringLiteral("12")) << box->objectName().toStdString();
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("77"));
        EXPECT_EQ(box->contextMenuPolicy(), Qt::NoContextMenu);
    }
}

// The search lists the invoices without tax; its terms and reference fields take typed
// wildcards, and the chosen invoice opens in the window.
TEST_F(SaleInvoicesSimpleWindow, FindSalesSimpleListsInvoicesWithoutTax)
{
    add("Transactions",
        {"DocNo", "TranType", "FYID", "CompanyID", "TranDate", "UserAdded", "UserEdited"},
        {9, 31, parent()->session().FYID, 1, Clock::today().toString(Qt::ISODate), 1, 1});
    SaleInvoicesSimple *window = openInvoices();
    typeInvoice(window);
    window->Terms->setText(QStringLiteral("Cash 30 days"));
    const qint64 tranNo = saved(window);

    FindSalesSimple search(window, window);
    EXPECT_EQ(search.windowTitle(), QStringLiteral("Find Sales (Non Tax)"));
    EXPECT_EQ(search.TranRst->rowCount(), 1);
    search.ColList->setCurrentIndex(2); // Terms of Payment
    search.ValueBox->setText(QStringLiteral("cash"));
    search.FindBttn->click();
    EXPECT_EQ(search.TranRst->rowCount(), 0) << "the whole text";
    search.ValueBox->setText(QStringLiteral("cash%"));
    search.FindBttn->click();
    EXPECT_EQ(search.TranRst->rowCount(), 1);
    search.TranGrid->setCurrentIndex(search.TranGrid->model()->index(0, 0));
    search.openCurrent();
    EXPECT_FALSE(window->NewRec);
    EXPECT_EQ(window->TranNo->text(), QString::number(tranNo));
}

// "Set as Default" keeps the footer for the next invoices; "Retrieve Last Saved" opens the
// invoice just saved; "Voucher" prints the sale voucher from the timer.
TEST_F(SaleInvoicesSimpleWindow, FooterRetrieveAndVoucher)
{
    SaleInvoicesSimple *window = openInvoices();
    window->Conditions->setPlainText(QStringLiteral("Goods once sold are not returned."));
    window->TermsDef->click();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT invoicefooter FROM Companies WHERE CompanyID = 1"))
                  .toString(),
              QStringLiteral("Goods once sold are not returned."));
    typeInvoice(window);
    const qint64 tranNo = saved(window);
    EXPECT_EQ(window->Conditions->toPlainText(),
              QStringLiteral("Goods once sold are not returned."));
    EXPECT_EQ(stored(tranNo, "Text8").toString(),
              QStringLiteral("Goods once sold are not returned."));

    window->RetBttn->click();
    EXPECT_FALSE(window->NewRec);
    EXPECT_EQ(window->TranNo->text(), QString::number(tranNo));

    window->PrintBill[1]->click();
    ASSERT_TRUE(waitFor([this] { return !printed.isEmpty(); }));
    EXPECT_TRUE(printed[0][0].texts().contains(QStringLiteral("SALE VOUCHER")));
    ASSERT_TRUE(waitFor([window] { return window->SaveBttn->isEnabled(); }));
    EXPECT_TRUE(window->NewRec);
}

// "Print" saves the invoice and shows the layout of the company's setting, on the letterhead for
// the codes above 10; a setting without a layout prints nothing. A new invoice follows each.
TEST_F(SaleInvoicesSimpleWindow, PrintShowsTheLayoutOfTheSetting)
{
    SaleInvoicesSimple *window = openInvoices();
    struct Case
    {
        int setting;
        const char *title; // VLabel, or a caption only that layout prints
        bool heading;
    };
    const Case cases[] = {{13, "SALE INVOICE", false},
                          {16, "Serial", true},
                          {1, "INVOICE", true},
                          {2, nullptr, false}};
    int number = 1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.setting);
        printed.clear();
        editSession([&](Session &s) {
            s.InvoiceType = c.setting;
            s.InvoiceTM = 1800;
        });
        typeInvoice(window, Customer, QStringLiteral("3"));
        window->PrintBill[0]->click();
        EXPECT_TRUE(window->NewRec);
        EXPECT_EQ(window->DocNo->text(), QString::number(++number)) << "saved, then a new invoice";
        if (!c.title) {
            EXPECT_TRUE(printed.isEmpty());
            continue;
        }
        ASSERT_EQ(printed.size(), 1);
        EXPECT_EQ(printedTitles.last(), QStringLiteral("Sale Invoice"));
        const ReportPage &page = printed[0][0];
        EXPECT_TRUE(page.texts().contains(QString::fromLatin1(c.title)));
        EXPECT_EQ(page.find(QStringLiteral("CoName")) != nullptr, c.heading);
        const PageItem *docNo = page.find(QStringLiteral("DocNo"));
        ASSERT_NE(docNo, nullptr);
        EXPECT_EQ(docNo->text, QString::number(number - 1));
        if (c.setting == 13) {
            EXPECT_DOUBLE_EQ(docNo->rect.top(), 1800 + 1152) << "under the letterhead's margin";
        }
        EXPECT_FALSE(parent()->VoucherRst.isOpen());
    }
}

// The window shows what an invoice without tax has: discounts and net amounts in the grid, no
// tax columns, the typed invoice discount, and the line totals under their columns.
TEST_F(SaleInvoicesSimpleWindow, ColumnsTotalsAndTabOrder)
{
    SaleInvoicesSimple *window = openInvoices();
    window->show();
    for (int column : {Col::DiscRateCol, Col::DiscAmtCol, Col::ItemValueCol, Col::GrossAmtCol})
        EXPECT_FALSE(window->Grid->isColumnHidden(column)) << column;
    for (int column : {Col::Tax1RateCol, Col::Tax1AmtCol, Col::Tax2RateCol, Col::Tax2AmtCol,
                       Col::TotalInclTaxCol})
        EXPECT_TRUE(window->Grid->isColumnHidden(column)) << column;
    const QAbstractItemModel *model = window->Grid->model();
    EXPECT_EQ(model->headerData(Col::GrossAmtCol, Qt::Horizontal).toString(),
              QStringLiteral("Gross Amount"));
    EXPECT_EQ(model->headerData(Col::ItemValueCol, Qt::Horizontal).toString(),
              QStringLiteral("Net Amount"));
    EXPECT_FALSE(window->PartyGST->isVisible());
    EXPECT_FALSE(window->PartyNTN->isVisible());
    EXPECT_FALSE(window->GST->isVisible());
    EXPECT_TRUE(window->Disc->isVisible());
    for (auto [total, column] : {std::pair{window->GrTot, int(Col::GrossAmtCol)},
                                 std::pair{window->Disc, int(Col::DiscAmtCol)},
                                 std::pair{window->TExc, int(Col::ItemValueCol)}}) {
        // The boxes follow their columns once the grid has laid its columns out.
        const auto placed = [window, total, column] {
            const auto [left, width] = ColumnTotals::shownColumn(window->Grid, column, total);
            return width > 0 && total->x() == left && total->width() == width;
        };
        EXPECT_TRUE(waitFor(placed)) << column;
    }
    QStringList captions;
    for (const QLabel *label : window->findChildren<QLabel *>())
        captions.append(label->text());
    for (const char *text : {"Additonal Discount ", "Invoice Type", "Invoice Footer"})
        EXPECT_TRUE(captions.contains(QString::fromLatin1(text))) << text;
    EXPECT_EQ(window->Discount->maxLength(), 14);

    EXPECT_EQ(window->DocNo->focusPolicy(), Qt::ClickFocus) << "Tab passes the number over";
    expectTabOrder({window->PartyCodeTxt, window->PartyNameTxt, window->PartyAddress,
                    window->PartyTel, window->D1, window->D1Dt, window->D2, window->D2Dt,
                    window->Terms, window->IncomeCode, window->IncomeAcc, window->Grid});
    expectTabOrder(
        {window->AddTaxRate, window->AddTax, window->Discount, window->Carriage, window->Received});
    expectTabOrder({window->Conditions, window->TermsDef, window->CancelOption, window->PrevBttn});
    expectTabOrder({window->PrintBill[1], window->InvTypeList});
}

// The posted mark shows as a disabled "Posted " box right under the Post button, which alone
// changes it; the sale invoice with tax keeps the box hidden.
TEST_F(SaleInvoicesSimpleWindow, PostedBoxStandsDisabledUnderThePostButton)
{
    SaleInvoicesSimple *window = openInvoices();
    ASSERT_NE(window, nullptr);
    window->show();
    QCheckBox *posted = window->PostOpt;
    EXPECT_TRUE(posted->isVisible());
    EXPECT_FALSE(posted->isEnabled());
    EXPECT_EQ(posted->text(), QStringLiteral("Posted "));
    const QRect post = window->PostBttn->geometry();
    EXPECT_EQ(posted->x(), post.x());
    EXPECT_GE(posted->y(), post.bottom());
    EXPECT_LE(posted->y(), post.bottom() + 4);
    EXPECT_TRUE(window->rect().contains(posted->geometry()));

    EXPECT_TRUE(posted->isChecked()); // automatic posting
    window->PostBttn->click();
    EXPECT_FALSE(posted->isChecked());
    EXPECT_EQ(window->PostBttn->text(), QStringLiteral("Post"));
    window->PostBttn->click();
    EXPECT_TRUE(posted->isChecked());
    EXPECT_EQ(window->PostBttn->text(), QStringLiteral("Un-Post"));

    auto *taxed =
        qobject_cast<DocumentWindow *>(parent()->openWindow(QStringLiteral("SaleInvoices")));
    ASSERT_NE(taxed, nullptr);
    EXPECT_FALSE(taxed->PostOpt->isVisible());
}

// The sales menu opens the window after right 95; a drill-down on an invoice without tax opens
// it in this window, closed or open.
TEST_F(SaleInvoicesSimpleWindow, MenuAndDrillDownOpenTheWindow)
{
    parent()->menuEntry(QStringLiteral("SalMod"), 55);
    auto *window = qobject_cast<SaleInvoicesSimple *>(
        parent()->findChild<QWidget *>(QStringLiteral("SaleInvoicesSimple")));
    ASSERT_NE(window, nullptr);
    typeInvoice(window);
    const qint64 tranNo = saved(window);
    window->close();
    ASSERT_TRUE(waitFor(
        [this] { return !parent()->findChild<QWidget *>(QStringLiteral("SaleInvoicesSimple")); }));

    ASSERT_TRUE(parent()->openDocument(tranNo, 32));
    window = qobject_cast<SaleInvoicesSimple *>(
        parent()->findChild<QWidget *>(QStringLiteral("SaleInvoicesSimple")));
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->NewRec);
    EXPECT_EQ(window->TranNo->text(), QString::number(tranNo));
    window->AddBttn->click();
    ASSERT_TRUE(parent()->openDocument(tranNo, 32));
    EXPECT_EQ(window->TranNo->text(), QString::number(tranNo));
}

} // namespace
} // namespace meridex
