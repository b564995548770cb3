/*
 * Drives the quotation window by typing, clicking and loading, then reads the database, the
 * messages and the captured print-outs. Most work starts from one worked line of 10 packs plus 2
 * bonus at 15.50, which is saved, converted or printed. A conversion stores the quotation together
 * with the new document, notes the new number on the quotation, then waits on a timer before it
 * finishes and a fresh quotation starts. To convert the same quotation again, a test therefore has
 * to load it first. In Transactions, type 91 is the quotation, 93 an order, 94 a challan, 31 and
 * 32 invoices with and without tax.
 */
#include "documents/common/documentlines.h"
#include "documents/common/linegrid.h"
#include "documents/sales/findquotations.h"
#include "documents/sales/offerwindowfixture.h"
#include "documents/sales/quotations.h"
#include "documents/sales/saleinvoices.h"
#include "base/clock.h"
#include "domain/countingrules.h"
#include "base/drilldown.h"
#include "base/rights.h"
#include "platform/ui/pagedquerymodel.h"
#include "shell/parent.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace meridex {
namespace {

// The worked line runs 10 packs at 15.50 = 155.00, less 16.00 discount = 139.00, plus taxes of
// 24.00 and 6.00 = 169.00. One quotation is followed through a save, a reload and a second save,
// so later steps depend on the record left by the earlier ones.
TEST_F(QuotationsWindow, WorkedLineIsTotalledWordedAndSavedWithoutPostingOrStock)
{
    Quotations *window = openQuotations();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->DocNo->text(), QStringLiteral("1"));
    EXPECT_EQ(window->Subject->text(), QStringLiteral("QUOTATION"));
    EXPECT_EQ(window->Conditions->toPlainText(), QStringLiteral("Prices ex works"));
    EXPECT_EQ(window->SubTran->rowCount(), 500);
    EXPECT_FALSE(window->ConvLbl->isVisible());
    // Numbers of up to nine digits.
    window->DocNo->clear();
    // Sent as key presses so that the limit applies as it does to a user's typing: of eleven
    // digits the last two are dropped.
    QTest::keyClicks(window->DocNo, QStringLiteral("12345678901"));
    EXPECT_EQ(window->DocNo->text(), QStringLiteral("123456789"));
    window->DocNo->setText(QStringLiteral("1"));

    typeQuotation(window);
    EXPECT_EQ(window->PartyNameTxt->text(), QStringLiteral("Ali Traders"));
    EXPECT_EQ(window->PartyContact->text(), QStringLiteral("Mr. Ali"));
    EXPECT_EQ(window->Terms->text(), QStringLiteral("30 days"));
    EXPECT_EQ(window->SubTran->value(0, "Rate").toDouble(), 15.5);
    const std::pair<QLineEdit *, const char *> totals[] = {
        {window->GrTot, "155.00"}, {window->Disc, "16.00"}, {window->TExc, "139.00"},
        {window->GST, "24.00"},    {window->SED, "6.00"},   {window->TInc, "169.00"}};
    for (const auto &[box, text] : totals)
        EXPECT_EQ(box->text(), QString::fromLatin1(text));
    EXPECT_TRUE(window->AmtWords->text().contains(
        QStringLiteral("one hundred sixty-nine and 00/100 only.")));

    // Read before the save, to show that the quotation's StockFlow row leaves the stock figure
    // unchanged.
    const double stockBefore = stockOfItem();
    window->D1Dt->setText(QStringLiteral("end of month"));
    const qint64 tranNo = saved(window);
    ASSERT_GT(tranNo, 0);
    EXPECT_DOUBLE_EQ(stored(tranNo, "TrAmount").toDouble(), 169.00);
    // The quotation is flagged as posted, yet it has no SubTransactions rows and no AgingDr entry:
    // the flag alone does not mean that a voucher exists.
    EXPECT_EQ(stored(tranNo, "Posted").toInt(), 1);
    EXPECT_EQ(stored(tranNo, "InvLedger").toInt(), 1);
    EXPECT_EQ(stored(tranNo, "Text6").toString(), QStringLiteral("Mr. Ali"));
    EXPECT_EQ(stored(tranNo, "Text8").toString(), QStringLiteral("Prices ex works"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM StockFlow WHERE TranNo = ?", {tranNo}), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SubTransactions WHERE TranNo = ?", {tranNo}), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM AgingDr WHERE TranNo = ?", {tranNo}), 0);
    EXPECT_DOUBLE_EQ(stockOfItem(), stockBefore);
    // A successful save moves straight on to a new quotation with the next number, which is why
    // the stored one has to be loaded again below.
    EXPECT_TRUE(window->NewRec);
    EXPECT_EQ(window->DocNo->text(), QStringLiteral("2"));

    // Loaded again, with its back-references shown.
    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE Transactions SET text9 = 'Order No. 3' WHERE "
                                         "TranNo = ?"),
                          {tranNo}));
    load(window, tranNo);
    EXPECT_EQ(window->D1Dt->text(), QStringLiteral("end of month"));
    EXPECT_EQ(window->TInc->text(), QStringLiteral("169.00"));
    EXPECT_EQ(window->ConvLbl1->text(), QStringLiteral("Order No. 3"));
    // isHidden() tells the label's own state, while isVisible() would also be false if the window
    // itself were not shown.
    EXPECT_FALSE(window->ConvLbl->isHidden());
    // Saved again: the back-reference stays.
    window->Desc->setText(QStringLiteral("revised"));
    // The same TranNo comes back, so the loaded quotation was updated in place and not added a
    // second time.
    EXPECT_EQ(saved(window), tranNo);
    EXPECT_EQ(stored(tranNo, "Text9").toString(), QStringLiteral("Order No. 3"));

    // The terms set as the default are proposed by the next new quotation.
    window->Conditions->setPlainText(QStringLiteral("Valid for 15 days"));
    // Takes the text in the box at this moment as the default; what is typed afterwards must not
    // reach it. Cancel then starts a new quotation, which shows what was kept.
    window->TermsDef->click();
    window->Conditions->setPlainText(QStringLiteral("typed over"));
    window->CancelBttn->click();
    EXPECT_EQ(window->Conditions->toPlainText(), QStringLiteral("Valid for 15 days"));
}

// The invoice a quotation converts into is stored posted exactly when the session's posting is
// automatic, as a challan's conversion and a new document read it (they once read the setting
// as "== 1" here and "!= 0" there).
TEST_F(QuotationsWindow, ConvertedInvoiceIsPostedAsTheSessionPostingSays)
{
    Quotations *window = openQuotations();
    ASSERT_NE(window, nullptr);
    for (const Posting posting : {Posting::Manual, Posting::Automatic}) {
        // Changed while the window stays open, so the conversion has to use the session's current
        // posting and not a value kept from the opening of the window.
        editSession([posting](Session &s) { s.AutoPost = posting; });
        responder.clear();
        typeQuotation(window);
        // convert() gives back the number of the new document, not that of the quotation.
        const qint64 invoice = convert(window, window->ConvertBttn4);
        ASSERT_GT(invoice, 0);
        EXPECT_EQ(stored(invoice, "TranType").toInt(), 32);
        EXPECT_EQ(stored(invoice, "Posted").toInt(), posting == Posting::Automatic ? 1 : 0);
    }
}

// Each step repairs the fault of the step before and brings out one further on, so the message
// shows which check speaks first: number, duplicate, start of year, end of year, customer,
// employee, quantity.
TEST_F(QuotationsWindow, ChecksSpeakInTheirOrder)
{
    Quotations *window = openQuotations();
    ASSERT_NE(window, nullptr);
    typeQuotation(window);
    saved(window); // number 1 is now used
    typeQuotation(window);
    // The customer is missing from the first step on, yet this must not be reported until the
    // number and the date are right.
    window->PartyCodeTxt->clear();
    expectRefusals(
        window,
        {
            {[&] { window->DocNo->clear(); }, "Serial number must be a numeric figure."},
            {[&] { window->DocNo->setText(QStringLiteral("1")); },
             "This Serial No. already exists. Saving this would create duplicate values.",
             window->DocNo},
            {[&] {
                 // 2 is unused, which clears the duplicate; one day before FYStart is the nearest
                 // date that is too early.
                 window->DocNo->setText(QStringLiteral("2"));
                 window->TrDate->setDate(parent()->session().FYStart.addDays(-1));
             },
             "Transaction date cannot be before starting date of financial year."},
            {[&] { window->TrDate->setDate(parent()->session().FYEnd.addDays(1)); },
             "Transaction date cannot be after ending date of financial year.", window->TrDate},
            {[&] { window->TrDate->setDate(parent()->session().FYEnd); },
             "Select a correct customer.", window->PartyCodeTxt},
            {[&] {
                 // A typed name satisfies the customer check without a code, so the unknown
                 // employee is refused next.
                 window->PartyNameTxt->setText(QStringLiteral("Walk-in buyer"));
                 window->EmpList->setEditText(QStringLiteral("Nobody"));
             },
             "Select a correct employee or leave it blank if you do not want to save an employee "
             "reference.",
             window->EmpList},
            {[&] {
                 window->EmpList->setEditText(QString());
                 // Quantity and bonus both have to be zero for this refusal. A failing ASSERT in
                 // here leaves the lambda, not the whole test.
                 ASSERT_TRUE(typeCell(window, 0, Col::PacksCol, QStringLiteral("0")));
                 ASSERT_TRUE(typeCell(window, 0, Col::PackPcsCol, QStringLiteral("0")));
             },
             "Transaction must have an item with some quantity or bonus.", window->Grid},
        });
    // The bonus stays at 0, so the quantity alone is enough to pass.
    ASSERT_TRUE(typeCell(window, 0, Col::PacksCol, QStringLiteral("10")));
    // A name without a code is saved with an empty customer code.
    const qint64 tranNo = saved(window);
    EXPECT_EQ(stored(tranNo, "Text1").toString(), QStringLiteral("Walk-in buyer"));
}

// One quotation is converted twice. Each order is a record with its own number, while the
// quotation stays single and its Text9 ends up naming the later order.
TEST_F(QuotationsWindow, TwoOrdersNumberedOnWithTheQuotedLinesAndTheLastOneNamed)
{
    // An order of this year and company numbered 4: the next ones are 5 and 6.
    add("Transactions", {"DocNo", "TranType", "FYID", "CompanyID", "TranDate"},
        {4, 93, parent()->session().FYID, 1, parent()->session().FYStart.toString(Qt::ISODate)});
    Quotations *window = openQuotations();
    ASSERT_NE(window, nullptr);
    typeQuotation(window);
    // The quotation has not been saved by hand; the conversion stores it along with the order.
    const qint64 first = convert(window, window->ConvertBttn);
    ASSERT_GT(first, 0);
    EXPECT_TRUE(window->NewRec); // the timer started a new quotation
    // The conversion returned the order's number and emptied the window, so the quotation has to
    // be looked up by its type.
    const qint64 quotation =
        db().scalar(QStringLiteral("SELECT MAX(TranNo) FROM Transactions WHERE TranType = 91"))
            .toLongLong();
    load(window, quotation);
    const qint64 second = convert(window, window->ConvertBttn);
    ASSERT_GT(second, first);

    EXPECT_EQ(stored(first, "DocNo").toInt(), 5);
    EXPECT_EQ(stored(second, "DocNo").toInt(), 6);
    EXPECT_EQ(stored(second, "TranType").toInt(), 93);
    // The order's amount is the 139.00 before taxes, though its line still carries the 24.00 and
    // 6.00.
    EXPECT_DOUBLE_EQ(stored(second, "TrAmount").toDouble(), 139.00);
    EXPECT_EQ(stored(second, "InvLedger").toInt(), 1);
    EXPECT_DOUBLE_EQ(stored(second, "DiscAmt", "StockFlow").toDouble(), 16.00);
    EXPECT_DOUBLE_EQ(stored(second, "Tax1Amt", "StockFlow").toDouble(), 24.00);
    EXPECT_DOUBLE_EQ(stored(second, "Tax2Amt", "StockFlow").toDouble(), 6.00);
    EXPECT_DOUBLE_EQ(stored(second, "PackPcs", "StockFlow").toDouble(), 2.00);
    EXPECT_EQ(stored(quotation, "Text9").toString(), QStringLiteral("Order No. 6"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions WHERE TranType = 91"), 1);
}

TEST_F(QuotationsWindow, InvoicesAndTheChallanAreWrittenAsTheirWindowsWouldWriteThem)
{
    // Stock is set to move with challans and not with sale invoices; the drop expected from the
    // challan below depends on it.
    editSession([](Session &s) {
        s.StockMovement.deliveryChallans = true;
        s.StockMovement.saleInvoices = false;
    });
    Quotations *window = openQuotations();
    ASSERT_NE(window, nullptr);
    typeQuotation(window);
    const qint64 taxInvoice = convert(window, window->ConvertBttn3);
    ASSERT_GT(taxInvoice, 0);
    const qint64 quotation =
        db().scalar(QStringLiteral("SELECT TranNo FROM Transactions WHERE TranType = 91"))
            .toLongLong();
    EXPECT_EQ(stored(taxInvoice, "TranType").toInt(), 31);
    QStringList voucher = voucherOf(taxInvoice);
    // Sorted so that the comparison does not depend on the order of the rows. The voucher
    // balances: 169.00 debit against 24.00 + 6.00 + 139.00 credit.
    voucher.sort();
    EXPECT_EQ(voucher,
              (QStringList{QStringLiteral("12001002|169.00|"), QStringLiteral("22001002||24.00"),
                           QStringLiteral("22001003||6.00"), QStringLiteral("40001001||139.00")}));
    EXPECT_DOUBLE_EQ(stored(taxInvoice, "TrAmount", "AgingDr").toDouble(), 169.00);
    // The column holds the 24.00 credited to 22001002, not the 139.00 before tax.
    EXPECT_DOUBLE_EQ(stored(taxInvoice, "TrAmountExTax", "AgingDr").toDouble(), 24.00);
    // A read that fails also gives an empty list. The check for exactly one item therefore comes
    // first: it shows that the read works before an empty list is taken to mean settled.
    const auto openItems = [this] {
        const auto items = CountingRules::openItems(
            db(), {parent()->session().FYID, parent()->session().CompanyID},
            CountingRules::Side::Receivables);
        return items ? *items : QList<CountingRules::OpenItem>{};
    };
    ASSERT_EQ(openItems().size(), 1);
    EXPECT_DOUBLE_EQ(openItems().first().balance, 169.00);
    settle(taxInvoice, 39, 169.00); // a cash receipt settles it in full
    EXPECT_TRUE(openItems().isEmpty());

    // The conversion before this left a new quotation in the window, so the stored one is loaded
    // before each further conversion.
    load(window, quotation);
    const qint64 simple = convert(window, window->ConvertBttn4);
    ASSERT_GT(simple, 0);
    EXPECT_EQ(stored(simple, "TranType").toInt(), 32);
    // Without tax the customer owes 139.00, and the two tax rows drop out of the voucher.
    voucher = voucherOf(simple);
    voucher.sort();
    EXPECT_EQ(voucher, (QStringList{QStringLiteral("12001002|139.00|"),
                                    QStringLiteral("40001001||139.00")}));
    // Sales Tax Invoice No. 1 of the customer and day holds number 1 of their open items.
    EXPECT_EQ(stored(quotation, "Text11").toString(), QStringLiteral("Invoice (Non Tax) No. 2"));
    // Quantity and bonus are copied as quoted.
    EXPECT_DOUBLE_EQ(stored(simple, "Packs", "StockFlow").toDouble(), 10.00);
    EXPECT_DOUBLE_EQ(stored(simple, "PackPcs", "StockFlow").toDouble(), 2.00);

    // Taken after both invoices, so the difference belongs to the challan alone: 10 packs and 2
    // bonus make the 12.
    const double stockBefore = stockOfItem();
    load(window, quotation);
    const qint64 challan = convert(window, window->ConvertBttn2);
    ASSERT_GT(challan, 0);
    EXPECT_EQ(stored(challan, "TranType").toInt(), 94);
    EXPECT_DOUBLE_EQ(stockOfItem(), stockBefore - 12);
    // The back-reference depends on the target: Text9 for orders, Text10 for challans, Text11 for
    // both kinds of invoice.
    EXPECT_EQ(stored(quotation, "Text10").toString(), QStringLiteral("D.C. No. 1"));
}

TEST_F(QuotationsWindow, RefusedOrFailingConversionsWriteNothing)
{
    Quotations *window = openQuotations();
    ASSERT_NE(window, nullptr);
    typeQuotation(window);
    const auto documents = [this] { return count("SELECT COUNT(*) FROM Transactions"); };
    // Counted while the quotation is on screen but not stored, so a half-done conversion would
    // show as a higher count, be it the quotation or the new document that was left behind.
    const int before = documents();

    // A cancelled quotation is refused before anything is saved.
    window->CancelOption->setChecked(true);
    window->ConvertBttn->click();
    EXPECT_EQ(
        responder.lastText(),
        QStringLiteral("This quotation is cancelled. A cancelled quotation cannot be converted."));
    EXPECT_EQ(documents(), before);
    // Lifted again, so that the next press gets past this check and meets the next obstacle.
    window->CancelOption->setChecked(false);

    // Today outside the signed-in year: the new document would fall outside it.
    {
        // The fixed time lasts until the block ends, so the press after it works with the ordinary
        // date again.
        Clock::Fixed later(QDateTime(parent()->session().FYEnd.addDays(1), QTime(10, 0)));
        window->ConvertBttn->click();
        EXPECT_EQ(
            responder.lastText(),
            QStringLiteral("Transaction date cannot be after ending date of financial year."));
        EXPECT_EQ(documents(), before);
    }

    // The back-reference cannot be written: neither the quotation nor the order is stored.
    ASSERT_TRUE(db().exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE OF text9 ON "
                                         "Transactions BEGIN SELECT RAISE(ABORT, 'locked'); END")));
    window->ConvertBttn->click();
    EXPECT_TRUE(responder.lastText().contains(QStringLiteral("locked")));
    EXPECT_EQ(documents(), before);
    // No conversion may be left pending after a failure, or the timer would go on to finish one
    // that stored nothing.
    EXPECT_FALSE(window->conversionWaiting());
    EXPECT_TRUE(window->SaveBttn->isEnabled()); // the window stays as it was
    EXPECT_EQ(window->PartyNameTxt->text(), QStringLiteral("Ali Traders"));
}

// A stored quotation of an item kept in batches (all of it came in in batch B7), loaded, edited
// and converted into either invoice: the edits are saved with the conversion, never dropped, and
// the invoice opens in its window; a conversion that fails leaves the edits on screen.
TEST_F(QuotationsWindow, AnEditedQuotationOfBatchKeptGoodsConvertsWithItsEdits)
{
    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE StockFlow SET BatchNo = 'B7', "
                                         "Expiry = '2027-01-31' WHERE ItemCode = 'MED010001'")));
    Quotations *window = openQuotations();
    ASSERT_NE(window, nullptr);
    for (QPushButton *button : {window->ConvertBttn3, window->ConvertBttn4}) {
        SCOPED_TRACE(button->text().toStdString());
        ASSERT_TRUE(window->NewRec); // a conversion starts a new quotation
        typeQuotation(window);
        const qint64 quotation = saved(window);
        ASSERT_GT(quotation, 0);
        load(window, quotation);
        // Both edits are left unsaved, so it is up to the conversion to store them.
        window->Desc->setText(QStringLiteral("edited before the conversion"));
        ASSERT_TRUE(typeCell(window, 0, Col::PacksCol, QStringLiteral("7")));

        // The back-reference cannot be written: the edits stay on screen.
        ASSERT_TRUE(db().exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE OF text11 ON "
                                             "Transactions BEGIN SELECT RAISE(ABORT, 'locked'); "
                                             "END")));
        // Cleared so that the text read next belongs to this press and not to the steps before it.
        responder.clear();
        button->click();
        EXPECT_TRUE(responder.lastText().contains(QStringLiteral("locked")))
            << responder.lastText().toStdString();
        EXPECT_EQ(window->loadedTranNo(), quotation);
        EXPECT_EQ(window->Desc->text(), QStringLiteral("edited before the conversion"));
        EXPECT_DOUBLE_EQ(window->SubTran->value(0, "Packs").toDouble(), 7);
        // Has to go before the retry, and before the next round creates a trigger of the same
        // name.
        ASSERT_TRUE(db().exec(QStringLiteral("DROP TRIGGER refuse")));

        // Converted: the edits are saved with it.
        responder.clear();
        // Nothing is typed again after the failed press: the retry starts from the edits still on
        // screen.
        const qint64 invoice = convert(window, button);
        ASSERT_GT(invoice, 0) << responder.lastText().toStdString();
        // The column name is quoted because DESC is an SQL keyword.
        EXPECT_EQ(stored(quotation, "\"Desc\"").toString(),
                  QStringLiteral("edited before the conversion"));
        EXPECT_DOUBLE_EQ(
            db().scalar(QStringLiteral("SELECT Packs FROM StockFlow WHERE TranNo = ?"), {quotation})
                .toDouble(),
            7);
        // 7 edited packs and 2 bonus make 9; the quotation as first saved would have given 12.
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM StockFlow WHERE TranNo = ? "
                                             "AND StockOut = 9"),
                              {invoice})
                      .toInt(),
                  1)
            << "the invoice takes the edited quantity and its bonus";
    }
}

// The right to the target document is checked before the quotation is stored, so a refusal adds no
// record and leaves the window on its new quotation.
TEST_F(QuotationsWindow, AClerkWithoutTheTargetsRightIsRefusedBeforeTheSave)
{
    // The argument names the right this clerk lacks, not one that is granted.
    signInAsClerk(Rights::SaleOrders);
    Quotations *window = openQuotations();
    ASSERT_NE(window, nullptr);
    typeQuotation(window);
    const int documents = count("SELECT COUNT(*) FROM Transactions");
    window->ConvertBttn->click();
    EXPECT_EQ(responder.lastText(), QStringLiteral("You do not have access to Sale Orders"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions"), documents);
    EXPECT_TRUE(window->NewRec);
}

TEST_F(QuotationsWindow, OnePressConvertsOnceAndOpensTheInvoiceWithoutItsBrowseRight)
{
    // The clerk may convert into a sales tax invoice but not browse them: the invoice written
    // still opens, and a second press while the conversion waits writes nothing more.
    signInAsClerk(Rights::BrowseSalesTaxInvoices);
    Quotations *window = openQuotations();
    ASSERT_NE(window, nullptr);
    typeQuotation(window);
    responder.clear();
    window->ConvertBttn3->click();
    // No event loop runs between the two presses, so the timer has not fired and the first
    // conversion is still waiting.
    window->ConvertBttn3->click();
    const qint64 converted = window->convertedTranNo();
    ASSERT_GT(converted, 0);
    EXPECT_TRUE(waitFor([window] { return !window->conversionWaiting(); }));
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.texts().join(u'|').toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions WHERE TranType = 31"), 1);
    // qobject_cast gives null for a missing window as well as for one of another class; the
    // assertion below stops the test in both cases.
    auto *invoice =
        qobject_cast<SaleInvoices *>(parent()->childWindow(QStringLiteral("SaleInvoices")));
    ASSERT_NE(invoice, nullptr);
    EXPECT_EQ(invoice->TranNo->text(), QString::number(converted));
    EXPECT_EQ(invoice->PartyNameTxt->text(), QStringLiteral("Ali Traders"));
}

// Even the walk-in cash customer's invoice is stored as unpaid: Received and Payment are 0.00, and
// Balance is the whole amount of the invoice.
TEST_F(QuotationsWindow, ConvertedInvoicesAreOnCreditNarratedByTheQuotedLines)
{
    // The worked line as the quotation narrates it, with its taxes and total.
    const QString summary =
        QStringLiteral("(Widget - 12Pcs @Rs.15.5 =Rs.139 +S.Tax Rs.30 =Rs.169) ");
    // Comes before the summary on the tax and sales rows; the customer's own row goes without it.
    const QString walkIn = QStringLiteral("Walk-in (Cash) Customer - ");
    struct Case
    {
        const char *name;
        qint64 customer;
        bool lines;
        // A pointer to member, so the table can be written before the window exists; the loop
        // binds it to the window with ->*.
        QPushButton *Quotations::*button;
        QStringList voucher; // code|debit|credit|narration in writing order
        double balance, exTax;
    };
    const Case cases[] = {
        {"walk-in, tax",
         12001001,
         true,
         &Quotations::ConvertBttn3,
         {"12001001|169.00||" + summary, "22001002||24.00|" + walkIn + summary,
          "22001003||6.00|" + walkIn + summary, "40001001||139.00|" + walkIn + summary},
         169.00,
         24.00},
        {"walk-in, without tax",
         12001001,
         true,
         &Quotations::ConvertBttn4,
         {"12001001|139.00||" + summary, "40001001||139.00|" + walkIn + summary},
         139.00,
         0.00},
    };
    Quotations *window = openQuotations();
    ASSERT_NE(window, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.lines)
            typeQuotation(window);
        // Replaces the customer that typeQuotation filled in, so it has to come after that call.
        window->PartyCodeTxt->setText(QString::number(c.customer));
        const qint64 invoice = convert(window, window->*c.button);
        ASSERT_GT(invoice, 0);
        QStringList voucher;
        // Read by Serial and not sorted afterwards, because the writing order is part of the
        // check. A NULL amount becomes empty text, so a debit row reads
        // 12001001|169.00||narration.
        QSqlQuery query = db().query(
            QStringLiteral("SELECT AccCode || '|' || CASE WHEN Debit IS NULL THEN '' ELSE "
                           "printf('%.2f', Debit) END || '|' || CASE WHEN Credit IS NULL THEN '' "
                           "ELSE printf('%.2f', Credit) END || '|' || IFNULL(Desc, '') FROM "
                           "SubTransactions WHERE TranNo = ? ORDER BY Serial"),
            {invoice});
        while (query.next())
            voucher << query.value(0).toString();
        // Joined into one string, so a missing, extra or misplaced row fails just as a changed one
        // does.
        EXPECT_EQ(voucher.join(u'\n').toStdString(), c.voucher.join(u'\n').toStdString());
        EXPECT_DOUBLE_EQ(stored(invoice, "Received").toDouble(), 0.0);
        EXPECT_DOUBLE_EQ(stored(invoice, "Balance").toDouble(), c.balance);
        EXPECT_DOUBLE_EQ(stored(invoice, "TrAmount", "AgingDr").toDouble(), c.balance);
        EXPECT_DOUBLE_EQ(stored(invoice, "TrAmountExTax", "AgingDr").toDouble(), c.exTax);
        EXPECT_DOUBLE_EQ(stored(invoice, "Payment", "AgingDr").toDouble(), 0.0);
    }
}

TEST_F(QuotationsWindow, KeysAndSaveAreIgnoredWhileAConversionWaits)
{
    Quotations *window = openQuotations();
    ASSERT_NE(window, nullptr);
    // A minute is far longer than the checks take, so the conversion is still waiting while they
    // run.
    window->ConvertTimerOrder->setInterval(60000);
    typeQuotation(window);
    window->ConvertBttn->click();
    ASSERT_TRUE(window->conversionWaiting());
    // Counted after the press, when the quotation and the order are already stored; from here on
    // the number must not grow.
    const int documents = count("SELECT COUNT(*) FROM Transactions");
    QTest::keyClick(window->Desc, Qt::Key_S, Qt::ControlModifier);
    window->SaveBttn->click();
    QTest::keyClicks(window->Desc, QStringLiteral("typed"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions"), documents);
    EXPECT_TRUE(window->Desc->text().isEmpty());
    // With zero the timer fires on the next pass of the event loop, so waitFor sees the held
    // conversion finish without the minute's wait.
    window->ConvertTimerOrder->setInterval(0);
    window->ConvertTimerOrder->start();
    EXPECT_TRUE(waitFor([window] { return !window->conversionWaiting(); }));
    EXPECT_TRUE(window->SaveBttn->isEnabled());
}

// Formats 1 and 11 print tax columns, 2 and 12 do not, and 0 prints nothing. Below 10 the
// company's name is printed; 11 and 12 leave it out.
TEST_F(QuotationsWindow, PrintChoosesItsLayoutByTheQuotationFormat)
{
    struct Case
    {
        int format;
        bool printed;
        bool taxColumns;
    };
    const Case cases[] = {
        {1, true, true}, {11, true, true}, {2, true, false}, {12, true, false}, {0, false, false}};
    Quotations *window = openQuotations();
    ASSERT_NE(window, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.format);
        editSession([&](Session &s) { s.QuoteType = c.format; });
        // Emptied each round, since the size checked below has to count this round's print-outs
        // alone.
        printed.clear();
        typeQuotation(window);
        window->PrintBill[0]->click();
        // Holds for format 0 too: without a print-out the press still gives no message and ends on
        // a new quotation.
        EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
        EXPECT_TRUE(window->NewRec);
        ASSERT_EQ(printed.size(), c.printed ? 1 : 0);
        if (!c.printed)
            continue;
        // The first index picks the print-out, the second its page. The heading is looked for on
        // the first page, the amount in words on the last.
        const QStringList texts = printed[0][0].texts();
        EXPECT_EQ(printed[0][0].find(QStringLiteral("InclHdr")) != nullptr, c.taxColumns);
        EXPECT_EQ(texts.contains(parent()->session().BizName), c.format < 10);
        // The print-out without tax columns words the total it prints (139.00).
        const PageItem *words = printed[0].back().find(QStringLiteral("WrdsLbl"));
        ASSERT_NE(words, nullptr);
        // With tax columns the words must not say 139, as that layout also has the taxes in its
        // total.
        EXPECT_EQ(words->text.contains(QStringLiteral("one hundred thirty-nine")), !c.taxColumns);
    }
}

TEST_F(QuotationsWindow, FindQuotationsOpensTheChosenOneAndTheDrillDownReachesIt)
{
    Quotations *window = openQuotations();
    ASSERT_NE(window, nullptr);
    typeQuotation(window);
    const qint64 tranNo = saved(window);

    FindQuotations search(window, window);
    search.ColList->setCurrentIndex(search.ColList->findText(QStringLiteral("Customer Name")));
    // A piece from the middle of "Ali Traders", so the search has to match inside the name and not
    // just at its start.
    search.ValueBox->setText(QStringLiteral("li Tra"));
    search.find();
    ASSERT_EQ(search.TranRst->rowCount(), 1);
    search.ColList->setCurrentIndex(search.ColList->findText(QStringLiteral("Amount")));
    // Text is refused where an amount is wanted, and the earlier result stays in the list: its row
    // 0 is opened next.
    search.ValueBox->setText(QStringLiteral("abc"));
    search.find();
    EXPECT_EQ(responder.lastText(), QStringLiteral("Give amount to find."));
    search.TranGrid->setCurrentIndex(search.TranRst->index(0, 0));
    search.openCurrent();
    EXPECT_FALSE(window->NewRec);
    EXPECT_EQ(window->loadedTranNo(), tranNo);

    // Starts a new quotation, so the number checked next must come from openDocument and not from
    // the search before it.
    window->AddBttn->click();
    ASSERT_TRUE(parent()->openDocument(tranNo, 91));
    EXPECT_EQ(window->loadedTranNo(), tranNo);

    // Deleted with its lines after the question.
    responder.answerNext(Messages::Answer::Yes);
    window->DelBttn->click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions WHERE TranNo = ?", {tranNo}), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM StockFlow WHERE TranNo = ?", {tranNo}), 0);
    EXPECT_TRUE(window->NewRec);
    // A target window not built yet is not opened, and nothing else happens.
    EXPECT_FALSE(parent()->openDocument(tranNo + 1000, 93));
}

} // namespace
} // namespace meridex
