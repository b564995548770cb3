/*
 * Checks the sale and purchase reports, by document and by party, on a few documents whose figures
 * can be added by hand. A test writes its documents first, then opens the window by name, which
 * shows the whole signed-in year at once, and compares the grid and the total boxes. Changing a
 * choice takes effect when View, Print or Excel is clicked. Printed pages are read through
 * printedTexts and workbooks through KeptWorkbook. Throughout, returns are written with positive
 * amounts and it is the reports that subtract them.
 */
#include "salesyear.h"

#include "keptworkbook.h"
#include "xlsxreader.h"

#include "documents/common/printouts.h"
#include "platform/report/report.h"
#include "platform/report/reportlayout.h"
#include "reports/salespurchases/documentreportwindows.h"
#include "shell/parent.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace meridex {
namespace {

using SalesPurchases::Side;
namespace Box = SalesPurchases::Box;

// Number, party, quantity, bonus, gross, sales tax, advance tax, discount, carriage, net.
const QList<int> Figures = {0, 2, 3, 4, 5, 6, 7, 8, 9, 10};

// Helpers shared by the tests: opening a window as its own type, reading its total boxes, and two
// sample documents whose figures recur in the expected texts.
class DocumentReportsTest : public SalesYearFixture
{
protected:
    template<typename Window>
    Window *open(const char *name)
    {
        // The cast gives null when no window was opened or it is of another type. A function that
        // returns a value cannot use ASSERT, so the failure is only noted here and each caller
        // checks the pointer before using it.
        auto *window = qobject_cast<Window *>(parent()->openWindow(QString::fromLatin1(name)));
        EXPECT_NE(window, nullptr);
        return window;
    }

    // The size is taken from the array, since the document report has eight total boxes and the
    // party report seven.
    template<std::size_t N>
    static QStringList texts(const std::array<QLineEdit *, N> &boxes)
    {
        QStringList all;
        for (const QLineEdit *box : boxes)
            all << box->text();
        return all;
    }

    // The tax invoice of the bookkeeper's example: net 11,800.00 with sales tax 1,500.00,
    // advance tax 100.00, discount 200.00 and carriage 400.00 on 12.5 units and a bonus of 2.5.
    Document taxInvoice(int kind = 31, qint64 party = Customer)
    {
        // The figures have to agree by hand: the lines give 6,000 + 4,000 = 10,000 gross and 900 +
        // 600 = 1,500 sales tax; 10,000 + 1,500 + 100 - 200 + 400 = 11,800 net.
        Document d = doc(kind, 1, day(-5), party, 11800);
        d.tax = 1500;
        d.advanceTax = 100;
        d.discount = 200;
        d.carriage = 400;
        d.lines = {{10, 2, 6000, 0, 900}, {2.5, 0.5, 4000, 0, 600}};
        return d;
    }
    // A return of net 100.00: 2 units with a bonus of 1.
    Document goodsBack(int kind = 35, qint64 party = Customer)
    {
        // The amounts are positive although goods come back; the minus sign is the report's work.
        Document d = doc(kind, 1, day(-3), party, 100);
        d.lines = {{2, 1, 100, 0, 0}};
        return d;
    }

    QString yearLine() const
    {
        // The C locale gives English month names on any machine. The year's first and last day are
        // the period a window has before a test chooses another.
        const QString pattern = QStringLiteral("MMMM dd, yyyy");
        return QStringLiteral("For The Period From  ")
               + QLocale::c().toString(parent()->session().FYStart, pattern)
               + QStringLiteral("  To  ")
               + QLocale::c().toString(parent()->session().FYEnd, pattern);
    }
};

TEST_F(DocumentReportsTest, SaleReportShowsEachDocumentSignedWithItsLinesQuantityAndBonus)
{
    write(taxInvoice());
    Document plain = doc(32, 1, day(-4), Customer2, 300000);
    plain.lines = {{1000, 0, 300000, 0, 0}};
    write(plain);
    write(goodsBack());
    // A copy of the tax invoice under its own number and not posted. It must appear neither in the
    // grid nor in the totals.
    Document unposted = taxInvoice();
    unposted.docNo = 2;
    unposted.posted = false;
    write(unposted);

    auto *window = open<DocumentReportWindow>("SaleReport");
    ASSERT_NE(window, nullptr);
    // The rows follow the dates, five, four and three days back. Parentheses mark the figures of
    // the return as negative.
    EXPECT_EQ(rows(window->DetailGrid, Figures),
              (QStringList{
                  "STI 1|Ali Traders|12.50|2.50|10,000.00|1,500.00|100.00|200.00|400.00|11,800.00",
                  "SI 1|Bilal & Sons|1,000.00|0.00|300,000.00|0.00|0.00|0.00|0.00|300,000.00",
                  "SR 1|Ali Traders|(2.00)|(1.00)|(100.00)|0.00|0.00|0.00|0.00|(100.00)"}));
    EXPECT_EQ(rows(window->DetailGrid, {1}).first(), day(-5).toString(QStringLiteral("dd-MM-yy")));
    // The return is taken off in each sum: quantity 12.5 + 1,000 - 2 = 1,010.5, bonus 2.5 - 1 =
    // 1.5, net 11,800 + 300,000 - 100 = 311,700.
    EXPECT_EQ(texts(window->totals), (QStringList{"1,010.50", "1.50", "309,900.00", "1,500.00",
                                                  "100.00", "200.00", "400.00", "311,700.00"}));

    // "Sales Tax Invoices": the tax invoices and every return.
    window->TypeOption[1]->setChecked(true);
    window->ViewBttn->click();
    EXPECT_EQ(rows(window->DetailGrid, {0}), (QStringList{"STI 1", "SR 1"}));
    // Without the plain invoice the net is 11,800 - 100 = 11,700, the gross 10,000 - 100 = 9,900
    // and the quantity 12.5 - 2 = 10.5.
    EXPECT_EQ(window->totals[7]->text(), QStringLiteral("11,700.00"));
    EXPECT_EQ(window->totals[2]->text(), QStringLiteral("9,900.00"));
    EXPECT_EQ(window->totals[0]->text(), QStringLiteral("10.50"));
    // The third choice keeps the invoices of kind 32, again with the returns, which belong to both
    // choices.
    window->TypeOption[2]->setChecked(true);
    window->ViewBttn->click();
    EXPECT_EQ(rows(window->DetailGrid, {0}), (QStringList{"SI 1", "SR 1"}));
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
}

TEST_F(DocumentReportsTest, PurchaseReportNumbersABillByTheSuppliersInvoiceNumber)
{
    Document bill = taxInvoice(21, Vendor);
    bill.vendorInvoiceNo = QStringLiteral("INV-0077");
    write(bill);
    write(doc(22, 1, day(-4), Vendor2, 500)); // saved without the supplier's number
    Document back = goodsBack(25, Vendor);
    // The net is raised to 1,000 while the line stays at 100. The grid must show a gross of
    // (1,000.00), so that figure follows the document's own amounts and not its line.
    back.net = 1000;
    back.vendorInvoiceNo = QStringLiteral("DN-9");
    write(back);
    auto *window = open<DocumentReportWindow>("PurchaseReport");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->DetailGrid->model()->headerData(2, Qt::Horizontal).toString(),
              QStringLiteral("Vendor"));
    // The bill saved without a supplier's number keeps its row, with an empty first column instead
    // of its own document number.
    EXPECT_EQ(
        rows(window->DetailGrid, {0, 2, 5, 10}),
        (QStringList{"INV-0077|Noor Traders|10,000.00|11,800.00", "|Zafar Mills|500.00|500.00",
                     "DN-9|Noor Traders|(1,000.00)|(1,000.00)"}));
    // 11,800 + 500 - 1,000 = 11,300.
    EXPECT_EQ(window->totals[7]->text(), QStringLiteral("11,300.00"));
    window->TypeOption[2]->setChecked(true);
    window->ViewBttn->click();
    EXPECT_EQ(rows(window->DetailGrid, {0}), (QStringList{"", "DN-9"}));
}

TEST_F(DocumentReportsTest, ExcelWritesTheRowsAndTheTotalsAsShown)
{
    write(taxInvoice());
    write(goodsBack());
    auto *window = open<DocumentReportWindow>("SaleReport");
    ASSERT_NE(window, nullptr);
    KeptWorkbook kept;
    XlsxReader book;
    window->ExcelBttn->click();
    ASSERT_TRUE(kept.read(book));
    EXPECT_EQ(book.text(QStringLiteral("A1")), QStringLiteral("SALE REPORT"));
    EXPECT_EQ(book.text(QStringLiteral("A2")), yearLine());
    // Title, period, headings, two documents and the totals; rows 3 and 7 stay blank as spacers.
    EXPECT_EQ(book.rows(), (QList<int>{1, 2, 4, 5, 6, 8}));
    const char *headings[] = {"Invoice No",        "Date",     "Party Name",    "N.T.N.",
                              "S.T.R.N./C.N.I.C.", "Quantity", "Bonus",         "Gross Amount",
                              "Sales Tax",         "Adv Tax",  "Add. Discount", "Carriage",
                              "Net Amount"};
    // The column letter is counted up from A, so the thirteen headings fill A4 to M4.
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(book.text(QString(QChar(u'A' + i)) + QStringLiteral("4")),
                  QString::fromLatin1(headings[i]));
    EXPECT_EQ(book.text(QStringLiteral("A5")), QStringLiteral("STI 1"));
    EXPECT_EQ(book.text(QStringLiteral("D5")), QStringLiteral("NTN-12001002"));
    EXPECT_EQ(book.text(QStringLiteral("E5")), QStringLiteral("GST-12001002"));
    // In the sheet a return is a negative number, not text in parentheses, so that the cells can
    // be calculated with.
    const struct
    {
        const char *cell;
        double value;
    } numbers[] = {{"F5", 12.5}, {"G5", 2.5}, {"H5", 10000}, {"I5", 1500},
                   {"J5", 100},  {"K5", 200}, {"L5", 400},   {"M5", 11800},
                   {"F6", -2},   {"G6", -1},  {"H6", -100},  {"M6", -100}};
    for (const auto &n : numbers) {
        const XlsxReader::Cell *cell = book.cell(QString::fromLatin1(n.cell));
        ASSERT_NE(cell, nullptr) << n.cell;
        EXPECT_DOUBLE_EQ(cell->number, n.value) << n.cell;
    }
    // The totals under their columns, the advance tax under "Adv Tax", the discount under
    // "Add. Discount".
    const QStringList totalled = {"F8", "G8", "H8", "I8", "J8", "K8", "L8", "M8"};
    // The same sums as in the grid, for example 12.5 - 2 = 10.5 under Quantity and 11,800 - 100 =
    // 11,700 under Net Amount.
    const double sums[] = {10.5, 1.5, 9900, 1500, 100, 200, 400, 11700};
    for (int i = 0; i < totalled.size(); ++i) {
        const XlsxReader::Cell *cell = book.cell(totalled[i]);
        ASSERT_NE(cell, nullptr) << totalled[i].toStdString();
        EXPECT_DOUBLE_EQ(cell->number, sums[i]) << totalled[i].toStdString();
        EXPECT_TRUE(cell->bold);
    }

    // An empty report: the title, the period and the headings only.
    window->SelectionOpt[Box::Period]->setChecked(true);
    window->DateFrom->setDate(day(-2));
    window->DateTo->setDate(day(0));
    window->ExcelBttn->click();
    ASSERT_TRUE(kept.read(book));
    // With no documents the row of totals is left out as well.
    EXPECT_EQ(book.rows(), (QList<int>{1, 2, 4}));
    EXPECT_EQ(book.text(QStringLiteral("A2")),
              QStringLiteral("For The Period From  ")
                  + QLocale::c().toString(day(-2), QStringLiteral("MMMM dd, yyyy"))
                  + QStringLiteral("  To  ")
                  + QLocale::c().toString(day(0), QStringLiteral("MMMM dd, yyyy")));
    EXPECT_EQ(window->totals[7]->text(), QStringLiteral("0.00"));
}

TEST_F(DocumentReportsTest, DoubleClickOpensTheDocumentAfterItsKindsViewRight)
{
    write(taxInvoice());
    const qint64 back = write(goodsBack());
    {
        auto *window = open<DocumentReportWindow>("SaleReport");
        ASSERT_NE(window, nullptr);
        // Row 1 is the return, which is dated after the invoice. Making it current must carry its
        // number and kind into the two hidden-style fields that are read next.
        window->DetailGrid->setCurrentIndex(window->DetailGrid->model()->index(1, 0));
        EXPECT_EQ(window->LTranNo->text(), QString::number(back));
        EXPECT_EQ(window->LTranType->text(), QStringLiteral("35"));
        // Called directly in place of a mouse double click. Kind 35 leads to the window of sale
        // returns.
        window->openCurrentRow();
        EXPECT_NE(parent()->childWindow(QStringLiteral("SaleReturns")), nullptr);
        EXPECT_EQ(responder.lastTitle(), QString()) << responder.lastText().toStdString();
    }
    signInAsClerk(100);
    // The messages of the first part are cleared so that the refusal read below can only come from
    // the second.
    responder.clear();
    auto *window = open<DocumentReportWindow>("SaleReport");
    ASSERT_NE(window, nullptr);
    window->DetailGrid->setCurrentIndex(window->DetailGrid->model()->index(1, 0));
    window->openCurrentRow();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Not Allowed"));
    EXPECT_EQ(responder.lastText(),
              QStringLiteral("You do not have access to Browse Sale Returns / Credit Notes"));
    // The first part had opened a window of this name, so the check also requires that it is gone
    // after the new sign-in.
    EXPECT_EQ(parent()->childWindow(QStringLiteral("SaleReturns")), nullptr);
}

TEST_F(DocumentReportsTest, PrintedSummaryGroupsByKindWithStoredSumsAndTheNetTotal)
{
    write(taxInvoice());
    write(doc(32, 1, day(-4), Customer2, 500));
    write(goodsBack());
    auto *window = open<DocumentReportWindow>("SaleReport");
    ASSERT_NE(window, nullptr);
    // The choice is followed by Print without View, so the print-out has to take it from the
    // window itself.
    window->TypeOption[1]->setChecked(true);
    window->PrintBttn->click();
    EXPECT_EQ(parent()->SaleOrPurchase, 3);
    EXPECT_FALSE(parent()->DetailRepRst.isOpen()) << "the print-out releases its data";
    EXPECT_EQ(printedTexts(QStringLiteral("ReportLabel")), QStringList{"Sale Report"});
    EXPECT_EQ(printedTexts(QStringLiteral("ReportDate")), QStringList{yearLine()});
    // The plain invoice of Customer2 is outside the choice, and its kind gets no heading either.
    EXPECT_EQ(printedTexts(QStringLiteral("TypeName")),
              (QStringList{"SALES TAX INVOICES", "SALE RETURNS"}));
    EXPECT_EQ(printedTexts(QStringLiteral("Text1")), (QStringList{"STI 1", "SR 1"}));
    // Within its own group a return is printed without a sign, 2.00 where the grid shows (2.00).
    // Only the closing totals subtract it: 12.5 - 2 = 10.5 and 11,800 - 100 = 11,700.
    EXPECT_EQ(printedTexts(QStringLiteral("Qty")), (QStringList{"12.50", "2.00"}));
    EXPECT_EQ(printedTexts(QStringLiteral("TrGrossSum")), (QStringList{"10,000.00", "100.00"}));
    EXPECT_EQ(printedTexts(QStringLiteral("TrAmountSum")), (QStringList{"11,800.00", "100.00"}));
    EXPECT_EQ(printedTexts(QStringLiteral("TotAmountSum")), QStringList{"11,700.00"});
    EXPECT_EQ(printedTexts(QStringLiteral("TotGrossSum")), QStringList{"9,900.00"});
    EXPECT_EQ(printedTexts(QStringLiteral("TotQtySum")), QStringList{"10.50"});
    // Print ran the report again with the same choice.
    EXPECT_EQ(rows(window->DetailGrid, {0}), (QStringList{"STI 1", "SR 1"}));
}

// Print lays the print-out out first, from its rows as they are read; once the preview closes
// the grid shows the choice printed.
TEST_F(DocumentReportsTest, PrintPreviewsBeforeTheGridReadsTheChoiceAgain)
{
    write(taxInvoice());
    write(doc(32, 1, day(-4), Customer2, 500));
    write(goodsBack());
    auto *window = open<DocumentReportWindow>("SaleReport");
    ASSERT_NE(window, nullptr);
    window->TypeOption[1]->setChecked(true);
    QStringList gridWhilePreviewed;
    // Takes the place of the fixture's presenter to look at the grid at the moment of the preview.
    // It refers to local variables, so nothing may be printed through it once the test has ended.
    PrintOuts::setPresenter([&](Report &report, QWidget *) {
        gridWhilePreviewed = rows(window->DetailGrid, {0});
        report.initialise();
        printed.append(layoutReport(report));
        report.terminate();
    });
    window->PrintBttn->click();
    // The grid still holds all three documents from when the window was opened, while the pages
    // already follow the new choice.
    EXPECT_EQ(gridWhilePreviewed, (QStringList{"STI 1", "SI 1", "SR 1"}));
    EXPECT_EQ(printedTexts(QStringLiteral("TypeName")),
              (QStringList{"SALES TAX INVOICES", "SALE RETURNS"}));
    EXPECT_EQ(rows(window->DetailGrid, {0}), (QStringList{"STI 1", "SR 1"}));
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
}

TEST_F(DocumentReportsTest, PrintedPurchaseSummaryNumbersBillsByTheSuppliersNumber)
{
    Document bill = taxInvoice(21, Vendor);
    bill.vendorInvoiceNo = QStringLiteral("INV-0077");
    write(bill);
    Document back = goodsBack(25, Vendor);
    back.net = 1000;
    // The line is given the same 1,000 as the net, and no bonus.
    back.lines = {{2, 0, 1000, 0, 0}};
    back.vendorInvoiceNo = QStringLiteral("DN-9");
    write(back);
    auto *window = open<DocumentReportWindow>("PurchaseReport");
    ASSERT_NE(window, nullptr);
    window->PrintBttn->click();
    EXPECT_EQ(parent()->SaleOrPurchase, 1);
    EXPECT_EQ(printedTexts(QStringLiteral("ReportLabel")), QStringList{"Purchase Report"});
    // With all kinds chosen a kind without documents still gets its heading; its sum is the 0.00
    // in the middle of the list below.
    EXPECT_EQ(printedTexts(QStringLiteral("TypeName")),
              (QStringList{"PURCHASE (TAX) INVOICES", "PURCHASE INVOICES (NON SALES TAX)",
                           "PURCHASE RETURNS"}));
    // Purchases print their number in Text10, so Text1, which carries it for sales, must not
    // appear.
    EXPECT_EQ(printedTexts(QStringLiteral("Text10")), (QStringList{"INV-0077", "DN-9"}));
    EXPECT_TRUE(printedTexts(QStringLiteral("Text1")).isEmpty());
    EXPECT_EQ(printedTexts(QStringLiteral("TrAmountSum")),
              (QStringList{"11,800.00", "0.00", "1,000.00"}));
    // 11,800 + 0 - 1,000 = 10,800.
    EXPECT_EQ(printedTexts(QStringLiteral("TotAmountSum")), QStringList{"10,800.00"});
}

// Party code, name, number of documents, gross, sales tax, advance tax, discount, carriage, net.
const QList<int> PartyFigures = {0, 1, 2, 3, 4, 5, 6, 7, 8};

TEST_F(DocumentReportsTest, PartySummaryCountsEachPartysDocumentsAndSignsItsReturns)
{
    write(taxInvoice());
    write(doc(32, 1, day(-4), Customer, 500));
    write(goodsBack());
    write(doc(31, 2, day(-2), Customer2, 1000));
    Document moved = doc(31, 3, day(-1), Customer2, 2000);
    moved.address = QStringLiteral("Clifton"); // another address text: another row
    write(moved);
    auto *window = open<PartyReportWindow>("SaleReportParty");
    ASSERT_NE(window, nullptr);
    // The return counts as one of the three documents of Ali Traders but lowers the amounts: net
    // 11,800 + 500 - 100 = 12,200. Bilal & Sons has two rows of one document each because the
    // address text differs.
    EXPECT_EQ(
        rows(window->DetailGrid, PartyFigures),
        (QStringList{"12001002|Ali Traders|3|10,400.00|1,500.00|100.00|200.00|400.00|12,200.00",
                     "12002001|Bilal & Sons|1|2,000.00|0.00|0.00|0.00|0.00|2,000.00",
                     "12002001|Bilal & Sons|1|1,000.00|0.00|0.00|0.00|0.00|1,000.00"}));
    // The first box adds the documents, not the rows: 3 + 1 + 1 = 5, although the grid has three
    // rows.
    EXPECT_EQ(texts(window->totals), (QStringList{"5", "13,400.00", "1,500.00", "100.00", "200.00",
                                                  "400.00", "15,200.00"}));
    window->TypeOption[2]->setChecked(true);
    window->ViewBttn->click();
    // The plain invoice less the return is 500 - 100 = 400. Customer2 has tax invoices alone and
    // drops out.
    EXPECT_EQ(rows(window->DetailGrid, {1, 2, 8}), QStringList{"Ali Traders|2|400.00"});

    KeptWorkbook kept;
    XlsxReader book;
    window->ExcelBttn->click();
    ASSERT_TRUE(kept.read(book));
    EXPECT_EQ(book.text(QStringLiteral("A1")), QStringLiteral("SALE REPORT PARTY WISE"));
    // One party leaves row 5 for its figures and row 7 for the totals, which here must be equal to
    // them.
    EXPECT_EQ(book.rows(), (QList<int>{1, 2, 4, 5, 7}));
    EXPECT_EQ(book.text(QStringLiteral("C4")), QStringLiteral("No. of Invoices"));
    EXPECT_DOUBLE_EQ(book.cell(QStringLiteral("C5"))->number, 2);
    EXPECT_DOUBLE_EQ(book.cell(QStringLiteral("I5"))->number, 400);
    EXPECT_DOUBLE_EQ(book.cell(QStringLiteral("C7"))->number, 2);
    EXPECT_DOUBLE_EQ(book.cell(QStringLiteral("I7"))->number, 400);
}

TEST_F(DocumentReportsTest, PartyPurchaseSummaryShowsAVendorWithOnlyAReturn)
{
    write(taxInvoice(21, Vendor));
    // The second vendor has no bill at all. Its row must come from the return alone, with a
    // negative gross and net.
    Document back = goodsBack(25, Vendor2);
    back.net = 1000;
    back.lines = {{4, 0, 1000, 0, 0}};
    write(back);
    auto *window = open<PartyReportWindow>("PurchaseReportParty");
    ASSERT_NE(window, nullptr);
    window->TypeOption[1]->setChecked(true);
    window->ViewBttn->click();
    EXPECT_EQ(
        rows(window->DetailGrid, {1, 2, 3, 8}),
        (QStringList{"Noor Traders|1|10,000.00|11,800.00", "Zafar Mills|1|(1,000.00)|(1,000.00)"}));
    EXPECT_EQ(window->totals[0]->text(), QStringLiteral("2"));
    // 11,800 - 1,000 = 10,800; the return still counts as a document in the box checked above.
    EXPECT_EQ(window->totals[6]->text(), QStringLiteral("10,800.00"));
}

TEST_F(DocumentReportsTest, PrintedPartySummaryGroupsPartiesByKind)
{
    write(taxInvoice());
    write(goodsBack());
    write(doc(32, 1, day(-4), Customer2, 500));
    auto *window = open<PartyReportWindow>("SaleReportParty");
    ASSERT_NE(window, nullptr);
    window->PrintBttn->click();
    EXPECT_EQ(parent()->SaleOrPurchase, 3);
    EXPECT_EQ(printedTexts(QStringLiteral("ReportLabel")), QStringList{"Sale Report Party Wise"});
    EXPECT_EQ(
        printedTexts(QStringLiteral("TypeName")),
        (QStringList{"SALES TAX INVOICES", "SALES INVOICES (NON SALES TAX)", "SALE RETURNS"}));
    // Parties are listed within each kind, so Ali Traders is printed twice: once for the invoice
    // and once for the return.
    EXPECT_EQ(printedTexts(QStringLiteral("Text1")),
              (QStringList{"Ali Traders", "Bilal & Sons", "Ali Traders"}));
    EXPECT_EQ(printedTexts(QStringLiteral("TotInvoicesSum")), (QStringList{"1", "1", "1"}));
    EXPECT_EQ(printedTexts(QStringLiteral("TotIncAmountSum")),
              (QStringList{"11,800.00", "500.00", "100.00"}));
    // The closing totals subtract the returns: net 11,800 + 500 - 100 = 12,200, gross 10,000 + 500
    // - 100 = 10,400.
    EXPECT_EQ(printedTexts(QStringLiteral("TtlIncAmountSum")), QStringList{"12,200.00"});
    EXPECT_EQ(printedTexts(QStringLiteral("TtlExcAmountSum")), QStringList{"10,400.00"});

    auto *purchases = open<PartyReportWindow>("PurchaseReportParty");
    ASSERT_NE(purchases, nullptr);
    // The pages of both windows collect in one list, so those of the sale report are dropped
    // before the purchase report prints.
    printed.clear();
    purchases->PrintBttn->click();
    EXPECT_EQ(printedTexts(QStringLiteral("ReportLabel")),
              QStringList{"Purchase Report Party Wise"});
    // No purchase was written, yet all three kinds are named.
    EXPECT_EQ(
        printedTexts(QStringLiteral("TypeName")),
        (QStringList{"PURCHASES (SALES TAX)", "PURCHASES (NON SALES TAX)", "PURCHASE RETURNS"}));
}

// A party renamed in the chart and on its documents from some day on: the grid and the printed
// party summary list a kind's parties in one order, by the name on their documents, a party's
// documents under each name (and each address) on rows of their own.
TEST_F(DocumentReportsTest, PrintedPartySummaryListsPartiesAsTheGridDoes)
{
    struct Case
    {
        const char *window;
        int kind;
        qint64 first;        // not renamed
        qint64 renamed;      // renamed before its last document
        const char *newName; // before the first's name, the old one after it
    };
    // The new names are chosen to move the party from behind the other to before it: "Aamir" sorts
    // before "Ali" and "Bilal" after it, and likewise "Amin", "Noor" and "Zafar".
    const Case cases[] = {
        {"SaleReportParty", 31, Customer, Customer2, "Aamir & Sons"},
        {"PurchaseReportParty", 21, Vendor, Vendor2, "Amin Mills"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window);
        write(doc(c.kind, 1, day(-6), c.first, 1000));
        write(doc(c.kind, 2, day(-5), c.renamed, 2000));
        write(doc(c.kind, 3, day(-4), c.renamed, 500));
        Document moved = doc(c.kind, 4, day(-3), c.renamed, 700);
        moved.address = QStringLiteral("Clifton");
        write(moved);
        const qint64 later = write(doc(c.kind, 5, day(-2), c.renamed, 300));
        QString error;
        // The name is changed in the chart and then on the last document alone. The earlier
        // documents keep the old name in text1, and a report that took names from the chart would
        // list them all under the new one.
        ASSERT_TRUE(db().exec(QStringLiteral("UPDATE AccLevel3 SET AccName = ? WHERE AccCode = ?"),
                              {QString::fromLatin1(c.newName), c.renamed}, &error))
            << error.toStdString();
        ASSERT_TRUE(db().exec(QStringLiteral("UPDATE Transactions SET text1 = ? WHERE TranNo = ?"),
                              {QString::fromLatin1(c.newName), later}, &error))
            << error.toStdString();

        auto *window = open<PartyReportWindow>(c.window);
        ASSERT_NE(window, nullptr);
        const QStringList shown = rows(window->DetailGrid, {1, 2, 8});
        // Four rows: the new name with 300, the party not renamed with 1,000, and the old name
        // twice, for the Clifton address with 700 and for the usual one with 2,000 + 500 = 2,500.
        ASSERT_EQ(shown.size(), 4);
        EXPECT_EQ(shown.first(), QString::fromLatin1(c.newName) + QStringLiteral("|1|300.00"));
        EXPECT_TRUE(shown.at(3).endsWith(QStringLiteral("|2|2,500.00")))
            << shown.at(3).toStdString();

        printed.clear();
        window->PrintBttn->click();
        const QStringList names = printedTexts(QStringLiteral("Text1"));
        const QStringList counts = printedTexts(QStringLiteral("TotInvoices"));
        const QStringList nets = printedTexts(QStringLiteral("TotIncAmount"));
        QStringList paper;
        // Builds the printed rows in the form rows() gives for the grid. value(i) yields an empty
        // text when a list is too short, so a missing figure shows as a difference and does not
        // stop the test.
        for (qsizetype i = 0; i < names.size(); ++i)
            paper << names.at(i) + u'|' + counts.value(i) + u'|' + nets.value(i);
        EXPECT_EQ(paper, shown);
    }
}

} // namespace
} // namespace meridex
