/*
 * Drives the item summary and register windows for sales and purchases over one known stock year
 * and checks what the user gets: grid rows, total boxes, messages, the exported workbook and the
 * printed pages. Each test opens a window by name, ticks filters, presses buttons and compares the
 * results as formatted text, so brackets, separators and spaces count. Messages are read from
 * responder and print-outs from printed. The windows fill their grid on opening, so several tests
 * read it before pressing a button.
 */
#include "documents/common/documentwindowfixture.h"
#include "itemreportsyear.h"
#include "keptworkbook.h"
#include "platform/report/reportpage.h"
#include "reports/salespurchases/reportitemwindow.h"
#include "reports/salespurchases/reportregisterwindow.h"
#include "shell/parent.h"
#include "stockyear.h"
#include "xlsxreader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

// Readable texts in failure messages.
void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace meridex {
namespace {

using test::ItemReportsYear;
using Side = ReportItem::Side;

// The expected figures in every test come from the records that SetUp writes, so a change to
// either writer can shift the results of several tests at once.
class ItemReportWindowsTest : public DocumentWindowFixture
{
protected:
    // SetUp signs in by itself once the records are written, so the base fixture's own sign-in is
    // switched off here, before its SetUp runs.
    ItemReportWindowsTest() { mSignInAtStart = false; }

    // The base part comes first because the writers need db(). Signing in comes last, so the
    // cached lists are read from the complete data.
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        QString error;
        test::StockYear stock;
        // A fatal failure here ends SetUp, and googletest then skips the test body, so no test
        // runs on half-written records.
        ASSERT_TRUE(test::writeStockYear(db(), stock, &error)) << error.toStdString();
        ASSERT_TRUE(test::writeItemReportsYear(db(), year, &error)) << error.toStdString();
        signInToYear(1, QStringLiteral("admin"));
    }

    // Serves SetUp and the test that changes user midway. The ASSERT returns from this helper
    // only: after a failure in SetUp the test body is skipped, but a failure in a call made inside
    // a test lets that test go on.
    void signInToYear(int user, const QString &password)
    {
        ASSERT_NE(signIn(user, password, test::StockYear::Company, test::StockYear::Year), nullptr)
            << responder.lastText().toStdString();
        loadCachedLists(false);
        // Drops whatever signing in has said, so that a test can count its own messages from zero.
        responder.clear();
    }

    // Gives the window as its real type, or null with a failure recorded when the name opens
    // nothing or a window of another type. googletest's ASSERT needs a void function, so this one
    // uses EXPECT and each caller asserts on the pointer before using it.
    template<typename Window>
    Window *open(const char *name)
    {
        auto *window = qobject_cast<Window *>(parent()->openWindow(QString::fromLatin1(name)));
        EXPECT_NE(window, nullptr) << name;
        return window;
    }

    // The grid's shown rows, each as the texts of columns joined by "|".
    static QStringList rows(const QTableView *grid, const QList<int> &columns)
    {
        // The texts come from the display role, so a negative amount reads "(1.00)" here, while
        // the exported workbook holds the plain number -1.
        const QAbstractItemModel *model = grid->model();
        QStringList shown;
        for (int row = 0; row < model->rowCount(); ++row) {
            QStringList cells;
            for (int column : columns)
                cells << model->index(row, column).data().toString();
            shown << cells.join(u'|');
        }
        return shown;
    }

    // Keeps the order of the boxes given, so one comparison covers a whole line of totals.
    static QStringList texts(std::initializer_list<const QLineEdit *> boxes)
    {
        QStringList found;
        for (const QLineEdit *box : boxes)
            found << box->text();
        return found;
    }

    // Reads the latest print-out only, page by page, so a second print within a test is not mixed
    // with the first. There must be one: last() on an empty list is undefined, which is why the
    // tests assert the size of printed first.
    QStringList printedTexts(const QString &name) const
    {
        QStringList found;
        for (const ReportPage &page : printed.last()) {
            for (const PageItem *item : page.findAll(name))
                found << item->text;
        }
        return found;
    }

    // Filled in by writeItemReportsYear; saleReturn is the transaction number the register test
    // expects behind the return's row.
    ItemReportsYear year;
};

// The item code and then the figures, without column 1. The last four belong together as gross,
// discount, tax and net: MEDA02 gives 100.00 - 10.00 + 15.30 = 105.30.
const QList<int> ItemColumns{0, 2, 3, 4, 5, 6, 7};

// The window opens on the year's items: returns negated whatever they return, an item sold 10
// and returned 10 on the same terms at 0.00, an item without a brand row kept; nothing
// unposted, cancelled, of another year or company.
TEST_F(ItemReportWindowsTest, ItemSaleSummaryOpensOnTheYearNetOfReturns)
{
    auto *window = open<ReportItemWindow>("SaleReportItem");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Item Sale Summary"));
    // MX1 shows why quantity and amounts are checked apart: its quantity stays at 1.00 while its
    // net is negative, -400.00 + 50.00 - 160.00 = -510.00.
    EXPECT_EQ(rows(window->DetailGrid, ItemColumns),
              (QStringList{"MEDA01|0.00|0.00|0.00|0.00|0.00|0.00",
                           "MEDA02|2.50|0.00|100.00|10.00|15.30|105.30",
                           "MX1|1.00|(1.00)|(400.00)|(50.00)|(160.00)|(510.00)",
                           "Service01A|1.00|0.00|500.00|0.00|0.00|500.00"}));
    // Each total is the signed sum of its column, for the net 0.00 + 105.30 - 510.00 + 500.00 =
    // 95.30. A negative total has a leading space that the grid cells lack, and the comparison is
    // exact.
    EXPECT_EQ(texts({window->TTQ, window->TTB, window->TTG, window->TTD, window->TTT, window->TTN}),
              (QStringList{"4.50", " (1.00)", "200.00", " (40.00)", " (144.70)", "95.30"}));

    // "Sales Tax Invoices" keeps every return.
    window->TypeOption[1]->setChecked(true);
    window->ViewBttn->click();
    // The sales of the other kind drop out while the returns stay. MX1 falls from 1.00 to -2.00,
    // losing 3.00 sold for 600.00 net (-510.00 - 600.00 = -1,110.00), and Service01A disappears.
    EXPECT_EQ(rows(window->DetailGrid, {0, 2, 7}),
              (QStringList{"MEDA01|0.00|0.00", "MEDA02|2.50|105.30", "MX1|(2.00)|(1,110.00)"}));
    EXPECT_TRUE(responder.messages().isEmpty());
}

// The brand and category count only while their box is ticked, compared exactly; the category
// list leaves out services.
TEST_F(ItemReportWindowsTest, BrandAndCategoryCountOnlyWhileTicked)
{
    auto *window = open<ReportItemWindow>("SaleReportItem");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Cat->findText(QStringLiteral("Services")), -1);
    // Box 10 switches the brand filter and box 8, further down, the category filter.
    window->SelectionOpt[10]->setChecked(true);
    window->BrandList->setCurrentText(QStringLiteral("Acme"));
    window->ViewBttn->click();
    EXPECT_EQ(rows(window->DetailGrid, {0}), (QStringList{"MEDA01", "MX1"}));
    window->SelectionOpt[10]->setChecked(false);
    window->SelectionOpt[8]->setChecked(true);
    window->Cat->setCurrentText(QStringLiteral("Mixed"));
    window->ViewBttn->click();
    EXPECT_EQ(rows(window->DetailGrid, {0}), QStringList{"MX1"});
    // Both lists still hold their texts, Acme and Mixed, yet all four items return: the boxes
    // decide, not what the lists contain.
    window->SelectionOpt[8]->setChecked(false);
    window->ViewBttn->click();
    EXPECT_EQ(rows(window->DetailGrid, {0}),
              (QStringList{"MEDA01", "MEDA02", "MX1", "Service01A"}));
}

// Display, Excel and Print check the ticked filters in their order and stop at the first that
// fails, the category and the brand before the frame's.
TEST_F(ItemReportWindowsTest, ItemSaleChecksSpeakInTheirOrder)
{
    auto *window = open<ReportItemWindow>("SaleReportItem");
    ASSERT_NE(window, nullptr);
    // With box 7 below, nine filters are on before a valid choice is made in them, one for each
    // step that follows. Box 3, which turns on the period in the printing test, stays off.
    for (int box : {0, 1, 2, 4, 5, 6, 8, 10})
        window->SelectionOpt[box]->setChecked(true);
    window->SelectionOpt[7]->setChecked(true);
    // One failing check: the title and texts expected while its field is still invalid, and the
    // correction that makes it valid so that the next check is reached.
    struct Step
    {
        QString title;
        QString viewText;
        QString printText;
        std::function<void()> correction;
    };
    const QString view = QStringLiteral(" to view report");
    // The order of this list is the order of the checks under test, so the steps can't be
    // rearranged. Region comes twice with the same texts because its two lists are checked one
    // after the other. Print has a wording of its own for the category, customer type, party and
    // employee, and shares the Display text for the others.
    const QList<Step> steps = {
        {"Invalid Category", "Select a valid item category" + view,
         "Select a valid item category to print report",
         [&] { window->Cat->setCurrentText(QStringLiteral("Medicines")); }},
        {"Invalid Brand", "Select a valid brand name" + view, "Select a valid brand name" + view,
         [&] { window->BrandList->setCurrentText(QStringLiteral("Acme")); }},
        {"Invalid Customer Type", "Select a valid customer type" + view,
         "Select a valid customer type to print report",
         [&] { window->SubList->setCurrentText(QStringLiteral("Trade Debtors")); }},
        {"Invalid Party", "Select a valid party" + view, "Select a valid party to print report",
         [&] { window->ACodeTxt->setText(QString::number(ItemReportsYear::Ali)); }},
        {"Invalid Region", "Select a valid region" + view, "Select a valid region" + view,
         [&] { window->RegionList1->setCurrentText(QStringLiteral("General")); }},
        {"Invalid Region", "Select a valid region" + view, "Select a valid region" + view,
         [&] { window->RegionList2->setCurrentText(QStringLiteral("General")); }},
        {"Invalid Sector", "Select a valid sector" + view, "Select a valid sector" + view,
         [&] { window->SectorList->setCurrentText(QStringLiteral("General")); }},
        {"Invalid Department", "Select a valid department" + view,
         "Select a valid department" + view,
         [&] { window->EmpDeptt->setCurrentText(QStringLiteral("Sales")); }},
        {"Invalid Employee", "Select a valid employee" + view,
         "Select a valid employee to print report",
         [&] { window->EmployeeList->setCurrentText(QStringLiteral("Kamran")); }},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.title.toStdString());
        responder.clear();
        window->ViewBttn->click();
        window->ExcelBttn->click();
        window->PrintBttn->click();
        // Three presses must give exactly three messages, which shows that each button stops at
        // its first failing check. It is an ASSERT because the lines below index the messages 0 to
        // 2.
        ASSERT_EQ(responder.messages().size(), 3);
        EXPECT_EQ(responder.messages().at(0).title, step.title);
        EXPECT_EQ(responder.messages().at(0).text, step.viewText);
        EXPECT_EQ(responder.messages().at(1).text, step.viewText);
        EXPECT_EQ(responder.messages().at(2).text, step.printText);
        // Runs only after the expectations, since it removes the very failure they describe.
        // Earlier corrections stay in place, so each step finds all the fields before it valid.
        step.correction();
    }
    // Print was pressed once in every step, and no refused press may have laid out a page.
    EXPECT_TRUE(printed.isEmpty());
    responder.clear();
    window->ViewBttn->click();
    EXPECT_TRUE(responder.messages().isEmpty());
    // Ali's Aspirin of brand Acme, category Medicines, sold by Kamran of "Sales".
    EXPECT_EQ(rows(window->DetailGrid, {0, 2}), QStringList{"MEDA01|0.00"});
}

// The printed summary groups every row of the grid under its category, services included, and
// states the period applied.
TEST_F(ItemReportWindowsTest, PrintedItemSummaryCoversEveryRow)
{
    auto *window = open<ReportItemWindow>("SaleReportItem");
    ASSERT_NE(window, nullptr);
    // Printed straight after opening, without a press of Display, so the report has to work from
    // the filters the window starts with.
    window->PrintBttn->click();
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printedTitles, QStringList{"Sale Report"});
    EXPECT_EQ(printedTexts(QStringLiteral("ReportLabel")),
              QStringList{"Sale Report - Item Details"});
    EXPECT_EQ(printedTexts(QStringLiteral("ReportDate")),
              QStringList{"For The Period From  July 01, 2023  To  June 30, 2024"});
    // The groups and the items under them come in category order, so MX1 stands before MEDA01 here
    // although the grid lists it after.
    EXPECT_EQ(printedTexts(QStringLiteral("CatID")), (QStringList{"EMP", "M_D", "MED", "Service"}));
    EXPECT_EQ(printedTexts(QStringLiteral("ItemCode")),
              (QStringList{"MX1", "MEDA01", "MEDA02", "Service01A"}));

    window->SelectionOpt[3]->setChecked(true);
    window->DateFrom->setDate(QDate(2023, 7, 12));
    window->DateTo->setDate(QDate(2023, 7, 31));
    // Display is not pressed after the dates change, so by the end of Print both the heading and
    // the grid must follow the new period.
    window->PrintBttn->click();
    EXPECT_EQ(printedTexts(QStringLiteral("ReportDate")),
              QStringList{"For The Period From  July 12, 2023  To  July 31, 2023"});
    // Of MEDA01 only the return of 10 falls within these dates; the 10 sold lie outside them, so
    // the year's 0.00 becomes -10.00. MEDA02 has nothing in the period and gets no row.
    EXPECT_EQ(rows(window->DetailGrid, {0, 2}),
              (QStringList{"MEDA01|(10.00)", "MX1|1.00", "Service01A|1.00"}));
}

// The purchase side: bills less returns, the vendor type by the code's first five digits, its
// own titles.
TEST_F(ItemReportWindowsTest, ItemPurchaseSummaryPrintsEveryCategory)
{
    auto *window = open<ReportItemWindow>("PurchaseReportItem");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Item Purchase Summary"));
    // The purchase window has no category list, so the pointer stays null and must not be used on
    // this side.
    EXPECT_EQ(window->Cat, nullptr);
    // The gross matches the 1,200.00 bill less the 120.00 return that the purchase register test
    // lists, and 1,080.00 + 183.60 gives the net of 1,263.60.
    EXPECT_EQ(rows(window->DetailGrid, ItemColumns),
              QStringList{"MEDA01|18.00|0.00|1,080.00|0.00|183.60|1,263.60"});
    window->SelectionOpt[2]->setChecked(true);
    window->ViewBttn->click();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Invalid Vendor Type"));
    window->SubList->setCurrentText(QStringLiteral("Importers"));
    window->ViewBttn->click();
    // A valid type without purchases is no error: the grid empties and the total reads 0.00
    // instead of keeping its former figure.
    EXPECT_EQ(window->DetailGrid->model()->rowCount(), 0);
    EXPECT_EQ(window->TTN->text(), QStringLiteral("0.00"));
    // Without this the vendor type would still narrow the report to nothing when it is printed.
    window->SelectionOpt[2]->setChecked(false);
    window->PrintBttn->click();
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printedTitles, QStringList{"Purchase Report"});
    EXPECT_EQ(printedTexts(QStringLiteral("ReportLabel")),
              QStringList{"Purchase Report - Item Details"});
    // The grid has a single item, yet all four categories are printed: a group appears even when
    // it has no rows.
    EXPECT_EQ(printedTexts(QStringLiteral("CatID")), (QStringList{"EMP", "M_D", "MED", "Service"}));
}

// The document number, party and item, then quantity, bonus, rate, gross, discount, tax and net.
// The first line gives 10.00 x 100.00 = 1,000.00, and with 170.00 tax 1,170.00.
const QList<int> RegisterColumns{0, 2, 3, 5, 6, 8, 9, 10, 11, 12};

// A return's line shows negated in the grid and lowers the totals; the export writes the same
// signed figures, so each column adds up to its total.
TEST_F(ItemReportWindowsTest, SaleRegisterNegatesTheReturnLineInGridTotalsAndExport)
{
    auto *window = open<ReportRegisterWindow>("SaleReportRegister");
    ASSERT_NE(window, nullptr);
    window->SelectionOpt[0]->setChecked(true);
    window->ACodeTxt->setText(QString::number(ItemReportsYear::Ali));
    window->ViewBttn->click();
    // On a return the quantities and amounts change sign but the rate does not: -2.00 x 500.00 =
    // -1,000.00, then + 50.00 - 160.00 = -1,110.00.
    EXPECT_EQ(rows(window->DetailGrid, RegisterColumns),
              (QStringList{
                  "1|Ali Traders|MEDA01|10.00|0.00|100.00|1,000.00|0.00|170.00|1,170.00",
                  "1|Ali Traders|MEDA02|2.50|0.00|40.00|100.00|10.00|15.30|105.30",
                  "1|Ali Traders|MEDA01|(10.00)|0.00|100.00|(1,000.00)|0.00|(170.00)|(1,170.00)",
                  "1|Ali Traders|MX1|(2.00)|(1.00)|500.00|(1,000.00)|(50.00)|(160.00)|(1,110.00)",
              }));
    EXPECT_EQ(texts({window->TEx, window->TDisc, window->TGST, window->TIn}),
              (QStringList{" (900.00)", " (40.00)", " (144.70)", " (1,004.70)"}));

    KeptWorkbook kept;
    window->ExcelBttn->click();
    XlsxReader book;
    ASSERT_TRUE(kept.read(book));
    // Rows 5 to 8 hold the four lines and row 10 the totals, with rows 3 and 9 left empty. The row
    // numbers used below depend on this layout.
    EXPECT_EQ(book.rows(), (QList<int>{1, 2, 4, 5, 6, 7, 8, 10}));
    // Row 8 is the MX1 return, the last line of the grid. Its cells must hold signed numbers and
    // not the bracketed texts.
    QStringList returned;
    for (const char *column : {"G", "H", "K", "L", "N", "O"})
        returned << book.text(QString::fromLatin1(column) + QStringLiteral("8"));
    EXPECT_EQ(returned, (QStringList{"-2", "-1", "-1000", "-50", "-160", "-1110"}));
    // Adds up the lines as a reader of the sheet would, for K 1000 + 100 - 1000 - 1000 = -900. The
    // small tolerance is for amounts such as 15.3 that a double can't hold exactly.
    for (const char *column : {"K", "L", "N", "O"}) {
        SCOPED_TRACE(column);
        double sum = 0;
        for (int row = 5; row <= 8; ++row)
            sum += book.cell(QString::fromLatin1(column) + QString::number(row))->number;
        EXPECT_NEAR(sum, book.cell(QString::fromLatin1(column) + QStringLiteral("10"))->number,
                    1e-9);
    }

    // The printed register: the kinds' groups with their stored sums, the net total signed.
    window->PrintBttn->click();
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(
        printedTexts(QStringLiteral("TypeName")),
        (QStringList{"SALES TAX INVOICES", "SALES INVOICES (NON SALES TAX)", "SALE RETURNS"}));
    // The group sums stay unsigned, returns included, and a kind without lines prints 0.00. Only
    // the net takes the returns off: 1,100.00 + 0.00 - 2,000.00 = -900.00.
    EXPECT_EQ(printedTexts(QStringLiteral("GrossAmtSum")),
              (QStringList{"1,100.00", "0.00", "2,000.00"}));
    EXPECT_EQ(printedTexts(QStringLiteral("TotExAmtNet")), QStringList{"(900.00)"});
}

// A double click opens the row's document; a clerk denied the kind's view right hears "Not
// Allowed" and nothing opens.
TEST_F(ItemReportWindowsTest, SaleRegisterOpensTheDocumentBehindALine)
{
    auto *window = open<ReportRegisterWindow>("SaleReportRegister");
    ASSERT_NE(window, nullptr);
    // Row 5 is the return in the unfiltered register. Making it current is enough to show its
    // transaction number in LTranNo, and openCurrentRow then works on that row.
    window->DetailGrid->setCurrentIndex(window->DetailGrid->model()->index(5, 0));
    EXPECT_EQ(window->LTranNo->text(), QString::number(year.saleReturn));
    window->openCurrentRow();
    EXPECT_NE(parent()->childWindow(QStringLiteral("SaleReturns")), nullptr);

    addUser(2, QStringLiteral("clerk"), QStringLiteral("secret"));
    setDenied(100, 2);
    signInToYear(2, QStringLiteral("secret"));
    // Fetched anew, because the earlier pointer belongs to the window opened under the first user.
    window = open<ReportRegisterWindow>("SaleReportRegister");
    ASSERT_NE(window, nullptr);
    window->DetailGrid->setCurrentIndex(window->DetailGrid->model()->index(5, 0));
    window->openCurrentRow();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Not Allowed"));
    // The first user did open this window above, so the null also requires that it was closed on
    // the way to the clerk's attempt.
    EXPECT_EQ(parent()->childWindow(QStringLiteral("SaleReturns")), nullptr);
}

// The purchase register: the supplier's number in the first column, ordered as text, and a
// vendor outside the chart listed.
TEST_F(ItemReportWindowsTest, PurchaseRegisterListsTheSupplierNumbers)
{
    auto *window = open<ReportRegisterWindow>("PurchaseReportRegister");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Purchase Register"));
    EXPECT_EQ(window->DetailGrid->model()->headerData(2, Qt::Horizontal).toString(),
              QStringLiteral("Vendor"));
    // As text "10" comes before "9", and a bill without a number comes first. The return 11 still
    // follows the purchases, although as text it would precede 9.
    EXPECT_EQ(rows(window->DetailGrid, {0, 2, 9}),
              (QStringList{"|Pharma Supplies|650.00", "10|Outside Mills|100.00",
                           "9|Noor Traders|1,200.00", "11|Noor Traders|(120.00)"}));
    // The return lowers the total: 650.00 + 100.00 + 1,200.00 - 120.00 = 1,830.00.
    EXPECT_EQ(window->TEx->text(), QStringLiteral("1,830.00"));
    window->PrintBttn->click();
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printedTitles, QStringList{"Purchase Report"});
    // The print-out has an order of its own: 9 stands before 10 here, the reverse of the grid.
    EXPECT_EQ(printedTexts(QStringLiteral("D1")), (QStringList{"", "9", "10", "11"}));
    EXPECT_EQ(
        printedTexts(QStringLiteral("TypeName")),
        (QStringList{"PURCHASES (SALES TAX)", "PURCHASES (NON SALES TAX)", "PURCHASE RETURNS"}));
}

} // namespace
} // namespace meridex
