/*
 * Checks the production and material consumption reports end to end: the grid, its filters and
 * refusals, the print-out, the Excel workbook and the queries behind them. A fresh set of notes is
 * written to the database before each test, then a user signs in and the test drives the real
 * window through its widgets. Results are read back as joined text rows, so a grid, a page and a
 * query can be compared with plain string lists. Messages gather in the responder and print-outs
 * in a list that grows during a test, so tests clear the first and index the second.
 */
#include "base/documentkinds.h"
#include "base/sqltext.h"
#include "domain/countingrules.h"
#include "documents/common/documentwindowfixture.h"
#include "keptworkbook.h"
#include "notesyear.h"
#include "platform/db/connection.h"
#include "platform/report/queryrows.h"
#include "platform/report/reportpage.h"
#include "reports/production/noteitemsreport.h"
#include "shell/parent.h"
#include "xlsxreader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace meridex {
namespace {

using test::NotesYear;
using Side = NoteReports::Side;

// Common ground of the tests: it writes the notes, signs in, opens either report window and turns
// the grid or a print-out into string lists that can be compared.
class NoteReportsTest : public DocumentWindowFixture
{
protected:
    // The sign-in is held back because SetUp has to write the company's year into the database
    // first and then signs in to exactly that year.
    NoteReportsTest() { mSignInAtStart = false; }

    // Order matters here: base set-up, then data, then sign-in. A failed ASSERT in SetUp makes the
    // test framework skip the test body, so no test runs on half-written data.
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        QString error;
        ASSERT_TRUE(test::writeNotesYear(db(), year, &error)) << error.toStdString();
        ASSERT_NE(signIn(1, QStringLiteral("admin"), NotesYear::Company, NotesYear::Year), nullptr)
            << responder.lastText().toStdString();
        // Drops whatever the sign-in reported, since tests later expect the list of messages to be
        // empty or to hold one exact text.
        responder.clear();
    }

    // Opens the window of the given side by its name. A fatal ASSERT cannot stand in a function
    // that returns a value, so a failure is only recorded here and null comes back; each caller
    // asserts on the pointer before using it.
    NoteItemsReport *open(Side side)
    {
        const QString name = side == Side::Production ? QStringLiteral("ProductionReport")
                                                      : QStringLiteral("ConsumptionReport");
        auto *window = qobject_cast<NoteItemsReport *>(parent()->openWindow(name));
        EXPECT_NE(window, nullptr) << name.toStdString();
        return window;
    }

    // The grid's shown rows, each as "code|quantity|unit|average rate|amount".
    static QStringList rows(const NoteItemsReport *window)
    {
        const QAbstractItemModel *model = window->DetailGrid->model();
        QStringList shown;
        for (int row = 0; row < model->rowCount(); ++row) {
            QStringList cells;
            // Column 1 is left out of the compared text, which is why the numbers skip from 0 to
            // 2.
            for (int column : {0, 2, 3, 4, 5})
                cells << model->index(row, column).data().toString();
            shown << cells.join(u'|');
        }
        return shown;
    }

    // Gathers the texts of all items with this name over the pages of one print-out, page by page.
    // The index must exist, as at() does not accept one past the end, so callers check the size of
    // the printed list first.
    QStringList printedTexts(int printOut, const QString &name) const
    {
        QStringList found;
        for (const ReportPage &page : printed.at(printOut)) {
            for (const PageItem *item : page.findAll(name))
                found << item->text;
        }
        return found;
    }

    // Ticks the period and sets both ends, BalDt[0] being the first day and BalDt[1] the last. The
    // dates are not put in order, so a test can also ask for a period that ends before it starts.
    static void period(NoteItemsReport *window, const QDate &from, const QDate &to)
    {
        window->DateOpt->setChecked(true);
        window->BalDt[0]->setDate(from);
        window->BalDt[1]->setDate(to);
    }

    // Nothing changes it before SetUp hands it to writeNotesYear, so the quantities, rates and
    // amounts written out in the tests rest on its default content.
    NotesYear year;
};

// The period line expected on both the print-out and the workbook when no period is ticked. The
// comparison is exact, so the double spaces around the dates and around "To" count.
const QString YearText = QStringLiteral("For The Period From  July 01, 2023  To  June 30, 2024");

// Only the posted, uncancelled notes of the kind, the year and the company count; the rate is
// the plain average of the lines' rates; services stay out of "All Inventory Items".
TEST_F(NoteReportsTest, OpensOnTheYearsNotesOfItsKind)
{
    struct Case
    {
        Side side;
        QString caption;
        QStringList rows;
        QString total;
    };
    // MEDA01 has two counted lines, 1 at 10.00 and 9 at 20.00. The quantity is 10, the amount 10 +
    // 180 = 190 and the rate (10 + 20) / 2 = 15.00; a rate weighted by quantity would be 19.00.
    // The production total is 190 + 10 + 21 = 221.
    const QList<Case> cases = {
        {Side::Production,
         QStringLiteral("Production Report"),
         {QStringLiteral("MEDA01|10.00|Pcs|15.00|190.00"),
          QStringLiteral("MEDA02|2.50|Box|4.00|10.00"), QStringLiteral("MX1|3.00|Set|7.00|21.00")},
         QStringLiteral("221.00")},
        {Side::Consumption,
         QStringLiteral("Material Consumption Report"),
         {QStringLiteral("RAW001|10.00|Kg|15.00|190.00")},
         QStringLiteral("190.00")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        NoteItemsReport *window = open(c.side);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowTitle(), c.caption);
        EXPECT_EQ(window->Label5->text(), c.caption);
        EXPECT_TRUE(window->AllOpt->isChecked());
        // The sub-category choice belongs to a chosen category, so it is disabled while all items
        // are selected.
        EXPECT_FALSE(window->SubTypeOpt->isEnabled());
        // The period starts unticked although both date boxes already hold the ends of the year.
        EXPECT_FALSE(window->DateOpt->isChecked());
        EXPECT_EQ(window->BalDt[0]->date(), NotesYear::start());
        EXPECT_EQ(window->BalDt[1]->date(), NotesYear::end()); // today lies outside the year
        EXPECT_EQ(rows(window), c.rows);
        EXPECT_EQ(window->Tot->text(), c.total);
        EXPECT_TRUE(responder.messages().isEmpty());
    }
}

// Each filter narrows the counted lines: the period with both ends included, the location of
// the lines, a category or sub-category matched exactly (a quote or a "%" in a code is just a
// character of it).
TEST_F(NoteReportsTest, FiltersNarrowTheCountedLines)
{
    NoteItemsReport *window = open(Side::Production);
    ASSERT_NE(window, nullptr);
    struct Case
    {
        const char *name;
        // The lambdas capture the window and the dates by reference, so they may only run inside
        // this test, while those locals exist.
        std::function<void()> choose;
        QStringList rows;
        QString total;
    };
    // The notes fall on these two days. The 10th holds one MEDA01 line and the mixer (10 + 21 =
    // 31), the 20th the other MEDA01 line and the bandage (180 + 10 = 190), so moving either end
    // by one day drops exactly one group.
    const QDate tenth(2023, 7, 10);
    const QDate twentieth(2023, 7, 20);
    const QString first = QStringLiteral("MEDA01|1.00|Pcs|10.00|10.00");
    const QString second = QStringLiteral("MEDA01|9.00|Pcs|20.00|180.00");
    const QString both = QStringLiteral("MEDA01|10.00|Pcs|15.00|190.00");
    const QString bandage = QStringLiteral("MEDA02|2.50|Box|4.00|10.00");
    const QString mixer = QStringLiteral("MX1|3.00|Set|7.00|21.00");
    const QList<Case> cases = {
        {"both ends included",
         [&] { period(window, tenth, twentieth); },
         {both, bandage, mixer},
         QStringLiteral("221.00")},
        {"from the 11th",
         [&] { period(window, tenth.addDays(1), twentieth); },
         {second, bandage},
         QStringLiteral("190.00")},
        {"to the 19th",
         [&] { period(window, tenth, twentieth.addDays(-1)); },
         {first, mixer},
         QStringLiteral("31.00")},
        {"from after to", [&] { period(window, twentieth, tenth); }, {}, QStringLiteral("0.00")},
        {"Shop",
         [&] {
             // The two locations split the lines just as the two days do: Shop gives 190.00 and
             // Main Store 31.00, together the full 221.00.
             window->LocationOpt->setChecked(true);
             window->LocationList->setEditText(QStringLiteral("Shop"));
         },
         {second, bandage},
         QStringLiteral("190.00")},
        {"Main Store",
         [&] {
             window->LocationOpt->setChecked(true);
             window->LocationList->setEditText(QStringLiteral("Main Store"));
         },
         {first, mixer},
         QStringLiteral("31.00")},
        {"category Medicines",
         [&] {
             window->SelectOpt->click();
             window->Cat->setEditText(QStringLiteral("Medicines"));
         },
         {both, bandage},
         QStringLiteral("200.00")},
        {"category Raw Materials, nothing produced",
         [&] {
             // The category exists, so the choice is accepted without a message; the result is
             // simply an empty grid with a total of 0.00.
             window->SelectOpt->click();
             window->Cat->setEditText(QStringLiteral("Raw Materials"));
         },
         {},
         QStringLiteral("0.00")},
        {"category with a quote and a wildcard",
         [&] {
             window->SelectOpt->click();
             // The quote would end the text early if the value were pasted into the SQL statement
             // instead of being handled as a plain character.
             window->Cat->setEditText(QStringLiteral("Mixed's"));
         },
         {mixer},
         QStringLiteral("21.00")},
        {"its sub-category",
         [&] {
             // The category has to be set before the sub-category, because a change of category
             // can empty the sub-category box.
             window->SelectOpt->click();
             window->Cat->setEditText(QStringLiteral("Mixed's"));
             window->SubTypeOpt->setChecked(true);
             window->SubList->setEditText(QStringLiteral("Mixers"));
         },
         {mixer},
         QStringLiteral("21.00")},
        {"sub-category Tablets",
         [&] {
             window->SelectOpt->click();
             window->Cat->setEditText(QStringLiteral("Medicines"));
             window->SubTypeOpt->setChecked(true);
             window->SubList->setEditText(QStringLiteral("Tablets"));
         },
         {both, bandage},
         QStringLiteral("200.00")},
        {"sub-category Syrups",
         [&] {
             // Syrups is accepted as a sub-category of Medicines but has no counted lines, so the
             // outcome is an empty grid and not a refusal.
             window->SelectOpt->click();
             window->Cat->setEditText(QStringLiteral("Medicines"));
             window->SubTypeOpt->setChecked(true);
             window->SubList->setEditText(QStringLiteral("Syrups"));
         },
         {},
         QStringLiteral("0.00")},
        {"all items again: the sub-category box is ignored",
         [&] {
             window->AllOpt->click();
             // setChecked works on a disabled box too, while click() would do nothing there. This
             // is how the box gets ticked although all items are selected, and the full 221.00
             // shows that it has no effect.
             window->SubTypeOpt->setChecked(true);
             window->SubList->setEditText(QStringLiteral("Syrups"));
         },
         {both, bandage, mixer},
         QStringLiteral("221.00")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // One window serves all cases, so the item choice, the location and the period are put
        // back first. The sub-category box is not reset here: once a case has ticked it, every
        // later case in the list sets it again itself.
        window->AllOpt->click();
        window->LocationOpt->setChecked(false);
        window->DateOpt->setChecked(false);
        c.choose();
        // The choices are compared only after Display is clicked, so the grid and the total belong
        // to the filters just set.
        window->ViewBttn->click();
        EXPECT_EQ(rows(window), c.rows);
        EXPECT_EQ(window->Tot->text(), c.total);
        EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    }
}

// Display, Print and Excel check the filters in one order and stop at the first refusal: the
// grid stays as it was, nothing is printed or exported.
TEST_F(NoteReportsTest, ButtonsRefuseAChoiceNotOfTheLists)
{
    NoteItemsReport *window = open(Side::Consumption);
    ASSERT_NE(window, nullptr);
    struct Case
    {
        const char *name;
        std::function<void()> choose;
        QString text;
        QString title;
    };
    const QList<Case> cases = {
        {"no category",
         [&] {
             window->SelectOpt->click();
             // "Raw" is only the beginning of "Raw Materials"; a partial name does not count as a
             // choice. The location is ticked as well, and the category message is still the only
             // one expected.
             window->Cat->setEditText(QStringLiteral("Raw"));
             window->LocationOpt->setChecked(true);
         },
         QStringLiteral("Select an inventory category to view report."),
         QStringLiteral("Select Category")},
        {"no sub-category: the category is not asked for",
         [&] {
             window->SelectOpt->click();
             window->Cat->setEditText(QStringLiteral("Raw Materials"));
             window->SubTypeOpt->setChecked(true);
             // Resins is a valid choice at this point. The next line takes it away again by
             // changing the category, which leaves the sub-category box ticked without a choice.
             window->SubList->setEditText(QStringLiteral("Resins"));
             window->Cat->setEditText(QStringLiteral("Raw")); // empties the sub-category
         },
         QStringLiteral("Select sub inventory category to view report."),
         QStringLiteral("Select Sub Inventory Category")},
        {"location not of the list",
         [&] {
             window->LocationOpt->setChecked(true);
             // A real location name with one character too many must be refused, and its quote
             // must not disturb the check.
             window->LocationList->setEditText(QStringLiteral("Shop'"));
         },
         QStringLiteral("Select a correct location of inventory."),
         QStringLiteral("Select Location")},
    };
    // Kept from before the refusals, with the single RAW001 row of the year. An empty grid here
    // would make the later check that it stayed unchanged worthless.
    const QStringList shown = rows(window);
    ASSERT_EQ(shown.size(), 1);
    for (const Case &c : cases) {
        // Each of the three choices is tried with each of the three buttons, nine runs in all on
        // the same window, so every run first resets the item choice, the location and the
        // sub-category.
        for (QPushButton *button : {window->ViewBttn, window->PrintBttn, window->ExcelBttn}) {
            SCOPED_TRACE(std::string(c.name) + ", " + button->text().toStdString());
            window->AllOpt->click();
            window->LocationOpt->setChecked(false);
            window->SubTypeOpt->setChecked(false);
            c.choose();
            // Cleared after the choice is made and right before the click, so the one expected
            // message is known to come from the button.
            responder.clear();
            button->click();
            // Comparing the whole list also proves that only one message was shown, even where
            // more than one filter is wrong.
            EXPECT_EQ(responder.texts(), QStringList{c.text});
            EXPECT_EQ(responder.lastTitle(), c.title);
            EXPECT_EQ(rows(window), shown);
            EXPECT_TRUE(printed.isEmpty());
            EXPECT_TRUE(window->PrintRst.isNull());
        }
    }
}

// The print-out bands every category of the selection, also one without lines, sums each
// category's quantities and amounts and the amounts of the whole report, and states the period
// it counted: the year's dates when no period is ticked.
TEST_F(NoteReportsTest, PrintOutBandsTheCategoriesAndStatesThePeriod)
{
    NoteItemsReport *production = open(Side::Production);
    ASSERT_NE(production, nullptr);
    production->PrintBttn->click();
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printedTitles.value(0), QStringLiteral("Production Report"));
    EXPECT_EQ(printedTexts(0, QStringLiteral("ReportLabel")),
              QStringList{QStringLiteral("Production Report")});
    EXPECT_EQ(printedTexts(0, QStringLiteral("ReportDate")), QStringList{YearText});
    // RAW has no production lines but still gets its band. The texts below follow this band order,
    // which puts the mixer before the MED items, while the grid sorts by item code and shows it
    // last.
    EXPECT_EQ(printedTexts(0, QStringLiteral("CatID")),
              (QStringList{NotesYear::OddCategory, QStringLiteral("MED"), QStringLiteral("RAW")}));
    EXPECT_EQ(printedTexts(0, QStringLiteral("itemcode")),
              (QStringList{NotesYear::Mixer, NotesYear::ItemA, NotesYear::ItemB}));
    EXPECT_EQ(
        printedTexts(0, QStringLiteral("avgrate")),
        (QStringList{QStringLiteral("7.00"), QStringLiteral("15.00"), QStringLiteral("4.00")}));
    // The MED band adds up its items whatever their units: 10.00 Pcs + 2.50 Box = 12.50. The RAW
    // band prints 0.00 and not an empty text.
    EXPECT_EQ(
        printedTexts(0, QStringLiteral("QuantitySum")),
        (QStringList{QStringLiteral("3.00"), QStringLiteral("12.50"), QStringLiteral("0.00")}));
    // MED is 190.00 + 10.00 = 200.00, and the three bands 21.00 + 200.00 + 0.00 make the grand
    // total of 221.00.
    EXPECT_EQ(
        printedTexts(0, QStringLiteral("AmountSum")),
        (QStringList{QStringLiteral("21.00"), QStringLiteral("200.00"), QStringLiteral("0.00")}));
    EXPECT_EQ(printedTexts(0, QStringLiteral("GrandTotal")), QStringList{QStringLiteral("221.00")});
    const QString symbol = parent()->session().CurrencySymbol;
    // value(0) gives an empty string when the label was not printed, so the comparison fails in
    // the normal way instead of reading past the end of the list.
    EXPECT_EQ(printedTexts(0, QStringLiteral("Label3")).value(0),
              QStringLiteral("Avg. Rate ") + symbol);
    EXPECT_EQ(printedTexts(0, QStringLiteral("TLbl")),
              QStringList{QStringLiteral("Grand Total  ") + symbol});
    EXPECT_TRUE(production->PrintRst.isNull()); // the print-out released it

    // The consumption report prints from its own window: a sub-category bands its category only.
    NoteItemsReport *consumption = open(Side::Consumption);
    ASSERT_NE(consumption, nullptr);
    consumption->SelectOpt->click();
    consumption->Cat->setEditText(QStringLiteral("Raw Materials"));
    consumption->SubTypeOpt->setChecked(true);
    consumption->SubList->setEditText(QStringLiteral("Resins"));
    // Starting on the 11th leaves out the RAW001 line of 1 at 10.00 from the 10th and keeps 9 at
    // 20.00, hence 9.00 and 180.00 below.
    period(consumption, QDate(2023, 7, 11), QDate(2023, 7, 20));
    // Display is not clicked before, so the grid can only match the print-out if Print itself
    // brings the new selection into it.
    consumption->PrintBttn->click();
    // Print-outs of both windows go into the same list, so this one has index 1.
    ASSERT_EQ(printed.size(), 2);
    EXPECT_EQ(printedTexts(1, QStringLiteral("ReportLabel")),
              QStringList{QStringLiteral("Material Consumption Report")});
    EXPECT_EQ(printedTexts(1, QStringLiteral("ReportDate")),
              QStringList{QStringLiteral("For The Period From  July 11, 2023  To  July 20, 2023")});
    EXPECT_EQ(printedTexts(1, QStringLiteral("CatID")), QStringList{QStringLiteral("RAW")});
    EXPECT_EQ(printedTexts(1, QStringLiteral("quantity")), QStringList{QStringLiteral("9.00")});
    EXPECT_EQ(printedTexts(1, QStringLiteral("GrandTotal")), QStringList{QStringLiteral("180.00")});
    // The grid shows the selection printed.
    EXPECT_EQ(rows(consumption), QStringList{QStringLiteral("RAW001|9.00|Kg|20.00|180.00")});
}

// The print-out sums the same lines per item as the grid, each side over its own notes: a
// counted line whose item code differs from its item's in letter case only counts under that
// item in both, and the print-out lists every item of the grid once.
TEST_F(NoteReportsTest, PrintOutSumsTheGridsLinesPerItem)
{
    struct Case
    {
        Side side;
        int kind;
        QString item;
        // The row expected after the change of letter case. It still holds both lines, 1 + 9 =
        // 10.00 and 10 + 180 = 190.00; a lost line would leave 1.00 or 9.00.
        QString firstRow;
    };
    const QList<Case> cases = {
        {Side::Production, DocKind::ProductionNote, NotesYear::ItemA,
         QStringLiteral("MEDA01|10.00|Pcs|15.00|190.00")},
        {Side::Consumption, DocKind::MaterialIssueNote, NotesYear::Raw,
         QStringLiteral("RAW001|10.00|Kg|15.00|190.00")},
    };
    // Both sides are changed before any window opens. The subquery picks the newest line of the
    // item on a posted, uncancelled note of this year and company, so the lower-case code sits on
    // a line that counts. The parameters follow the order of the question marks: kind, year,
    // company, item.
    for (const Case &c : cases) {
        QString error;
        ASSERT_TRUE(db().exec(
            QStringLiteral("UPDATE StockFlow SET ItemCode = lower(ItemCode) WHERE FlowId = "
                           "(SELECT MAX(F.FlowId) FROM StockFlow AS F INNER JOIN Transactions AS T "
                           "ON T.TranNo = F.TranNo WHERE T.TranType = ? AND T.Posted = 1 AND "
                           "T.Cancel = 0 AND T.FYID = ? AND T.CompanyID = ? AND F.ItemCode = ?)"),
            {c.kind, NotesYear::Year, NotesYear::Company, c.item}, &error))
            << error.toStdString();
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(NoteReports::title(c.side).toStdString());
        NoteItemsReport *window = open(c.side);
        ASSERT_NE(window, nullptr);
        // The index the next print-out will get, as the list keeps the one from the previous side.
        const qsizetype printOut = printed.size();
        window->PrintBttn->click();
        ASSERT_EQ(printed.size(), printOut + 1);
        // The five lists are matched by position, one entry per printed item row. If one is
        // shorter, value() fills in an empty text and the comparison below fails.
        const QStringList codes = printedTexts(int(printOut), QStringLiteral("itemcode"));
        const QStringList quantities = printedTexts(int(printOut), QStringLiteral("quantity"));
        const QStringList units = printedTexts(int(printOut), QStringLiteral("unit"));
        const QStringList rates = printedTexts(int(printOut), QStringLiteral("avgrate"));
        const QStringList amounts = printedTexts(int(printOut), QStringLiteral("totamt"));
        QStringList printedRows;
        for (qsizetype row = 0; row < codes.size(); ++row)
            printedRows << QStringList{codes.at(row), quantities.value(row), units.value(row),
                                       rates.value(row), amounts.value(row)}
                               .join(u'|');
        QStringList shown = rows(window);
        ASSERT_FALSE(shown.isEmpty());
        // Checked before sorting, so it also proves that the changed item stays in the first row
        // of the grid.
        EXPECT_EQ(shown.first(), c.firstRow);
        // The print-out runs by category and the grid by item code, so both are sorted before
        // comparing. Duplicates survive the sort, so an item printed twice would show up as a
        // difference.
        shown.sort();
        printedRows.sort();
        EXPECT_EQ(printedRows, shown);
    }
}

// The item rows as they were read before the narrow grouping and the page form: every counted
// line grouped under its item's texts.
ReportQuery textGroupedRows(Side side, const CountingRules::Scope &scope,
                            const NoteReports::Filter &filter)
{
    const bool production = side == Side::Production;
    ReportQuery query;
    // Code, name and unit come from the item and not from the line, so a line with a code in other
    // letter case appears under the item's own spelling. AVG gives each line the same weight, and
    // the amount is rounded to two decimals per item, after summing.
    query.sql =
        QStringLiteral("SELECT S3.ItemCode AS ItemCode, S3.ItemName AS ItemName, S3.CatID AS "
                       "CatID, S3.SubCatID AS SubCatID, TOTAL(")
        + (production ? QStringLiteral("F.StockIn") : QStringLiteral("F.StockOut"))
        + QStringLiteral(") AS Quantity, S3.Unit AS Unit, AVG(F.Rate) AS AvgRate, "
                         "ROUND(TOTAL(F.GrossAmt), 2) AS TotAmt FROM Transactions AS T INNER JOIN "
                         "StockFlow AS F ON F.TranNo = T.TranNo INNER JOIN StockLevel3 AS S3 ON "
                         "S3.ItemCode = F.ItemCode WHERE T.TranType = ? AND ")
        + CountingRules::documentCounts(QStringLiteral("T"));
    // Parameters are added in the same order as their question marks appear in the text: kind,
    // scope, location, the two dates, then the item condition. A new condition has to add its text
    // and its values at the same place in that order.
    query.params << (production ? DocKind::ProductionNote : DocKind::MaterialIssueNote)
                 << CountingRules::scopeParams(scope);
    if (filter.locationId) {
        query.sql += QStringLiteral(" AND F.LocationID = ?");
        query.params << *filter.locationId;
    }
    if (filter.period) {
        query.sql += QStringLiteral(" AND T.TranDate >= ? AND T.TranDate <= ?");
        query.params << sqlDate(filter.period->first) << sqlDate(filter.period->second);
    }
    // The condition is joined with AND in every case, so it has to be a complete condition also
    // when all items are selected.
    const BoundQuery items = StockReports::itemCondition(filter.items);
    query.sql += QStringLiteral(" AND ") + items.sql
                 + QStringLiteral(" GROUP BY S3.ItemCode, S3.ItemName, S3.CatID, S3.SubCatID, "
                                  "S3.Unit");
    query.params += items.params;
    query.orderBy = QStringLiteral("S3.ItemCode");
    return query;
}

// The window reads the rows grouped narrowly, its first page carrying the count and the total:
// the rows, count and total the lines gave under their items' texts, for each side and filter,
// over lines with three-decimal quantities, a large and a round amount and a code in other
// letter case, besides the notes that never count; a later page is the same slice of the rows.
TEST_F(NoteReportsTest, FirstPageCarriesTheCountAndTotalOfEveryRow)
{
    QString error;
    // Adds two lines to every note that has lines, counted or not; the first line of each note
    // supplies the note number and the location. Both StockIn and StockOut are filled, so the new
    // lines weigh on either side, and any that came in from a note that does not count would
    // change the result.
    ASSERT_TRUE(db().exec(
        QStringLiteral("INSERT INTO StockFlow (TranNo, ItemCode, StockIn, StockOut, Rate, "
                       "GrossAmt, LocationID) SELECT F.TranNo, 'meda02', 1.234, 0.005, 0.125, "
                       "98765432.10, F.LocationID FROM StockFlow AS F WHERE F.FlowId IN (SELECT "
                       "MIN(FlowId) FROM StockFlow GROUP BY TranNo) UNION ALL SELECT F.TranNo, "
                       "'RAW001', 2.001, 7.777, 3, 1000000.00, F.LocationID FROM StockFlow AS F "
                       "WHERE F.FlowId IN (SELECT MIN(FlowId) FROM StockFlow GROUP BY TranNo)"),
        {}, &error))
        << error.toStdString();
    const CountingRules::Scope scope{NotesYear::Year, NotesYear::Company};
    NoteReports::Filter category;
    category.items.kind = StockReports::ItemSelection::Kind::Category;
    // The filter takes the category's code, whereas the window is given its name, "Medicines".
    category.items.catId = QStringLiteral("MED");
    NoteReports::Filter shop;
    shop.locationId = NotesYear::Shop;
    NoteReports::Filter tenth;
    // The same day at both ends is a period of one day, because both ends are included.
    tenth.period = std::pair{QDate(2023, 7, 10), QDate(2023, 7, 10)};
    const struct
    {
        const char *name;
        Side side;
        NoteReports::Filter filter;
    } cases[] = {
        {"production", Side::Production, {}},
        {"production, category MED", Side::Production, category},
        {"production, the shop", Side::Production, shop},
        {"production, the 10th", Side::Production, tenth},
        {"consumption", Side::Consumption, {}},
    };
    const QStringList fields{"itemcode", "itemname", "quantity", "unit", "avgrate", "totamt"};
    // The rows as their fields' exact values.
    const auto cells = [&](const QVariantList &row, const QHash<QString, int> &columns) {
        QStringList shown;
        for (const QString &field : fields) {
            const QVariant value = row.value(columns.value(field));
            shown << (value.typeId() == QMetaType::Double
                          ? QString::number(value.toDouble(), 'g', 17)
                          : value.toString());
        }
        return shown.join(u'|');
    };
    // Reads one page and hands back its column positions. A failed query is recorded and returned
    // as an empty list, since a fatal ASSERT cannot be used in a lambda that returns a value.
    const auto read = [&](const ReportQuery &query, qint64 offset, int size,
                          QHash<QString, int> *columns) {
        const std::optional<QList<QVariantList>> page =
            queryPage(db(), query, offset, size, columns);
        EXPECT_TRUE(page.has_value());
        return page.value_or(QList<QVariantList>());
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ReportDefinition report = NoteReports::definition(c.side);
        const ReportQuery query = NoteReports::itemsQuery(c.side, scope, c.filter);
        const ReportQuery lines = textGroupedRows(c.side, scope, c.filter);
        QHash<QString, int> linesColumns;
        QStringList expected;
        for (const QVariantList &row : read(lines, 0, 1000, &linesColumns))
            expected << cells(row, linesColumns);
        // Two empty lists would compare equal and prove nothing, so each case must yield rows.
        ASSERT_FALSE(expected.isEmpty());
        // Takes over only the text, the parameters and the order, so the plain statement is read
        // without anything else that itemsQuery may have set for paging.
        const ReportQuery whole{query.sql, query.params, query.orderBy};
        QHash<QString, int> wholeColumns;
        QStringList wholeRows;
        for (const QVariantList &row : read(whole, 0, 1000, &wholeColumns))
            wholeRows << cells(row, wholeColumns);
        EXPECT_EQ(wholeRows, expected);
        QHash<QString, int> columns;
        const QList<QVariantList> first = read(query, 0, 100, &columns);
        QStringList paged;
        for (const QVariantList &row : first)
            paged << cells(row, columns);
        EXPECT_EQ(paged, expected);
        ASSERT_TRUE(columns.contains(QStringLiteral("summaryrows")));
        // The count and the total are taken from the rows of the first page alone, without another
        // query; 100 is the page size those rows were read with.
        const std::optional<ReportSummary> carried =
            ReportQueries::summaryOfFirstRows(first, columns, report.totals, 100);
        ASSERT_TRUE(carried.has_value());
        ReportSummary summed;
        // The reference values come from a separate query over the text-grouped rows.
        ASSERT_TRUE(ReportQueries::readSummary(db(), lines, report.totals, &summed, &error))
            << error.toStdString();
        EXPECT_EQ(carried->rowCount, summed.rowCount);
        EXPECT_EQ(totalText(report, *carried, QStringLiteral("TotAmt")),
                  totalText(report, summed, QStringLiteral("TotAmt")));
        // Doubles added in a different order may differ in their last digits, so the raw totals
        // get a small tolerance while the displayed texts above must match exactly.
        EXPECT_NEAR(carried->total(QStringLiteral("TotAmt")),
                    summed.total(QStringLiteral("TotAmt")), 1e-6);
        QHash<QString, int> laterColumns;
        QStringList later;
        // Offset 1 with size 1 asks for the second row only, which is what mid(1, 1) cuts from the
        // expected list.
        for (const QVariantList &row : read(query, 1, 1, &laterColumns))
            later << cells(row, laterColumns);
        EXPECT_EQ(later, expected.mid(1, 1));
    }
}

// Excel hands over the grid's rows under the title, the period counted and the headings, and
// the total under the amounts; an empty grid writes no total.
TEST_F(NoteReportsTest, ExcelWritesTheRowsUnderTheTitleAndPeriod)
{
    KeptWorkbook kept;
    XlsxReader book;
    NoteItemsReport *production = open(Side::Production);
    ASSERT_NE(production, nullptr);
    production->ExcelBttn->click();
    ASSERT_TRUE(kept.read(book));
    EXPECT_EQ(book.text(QStringLiteral("A1")), QStringLiteral("PRODUCTION REPORT"));
    EXPECT_EQ(book.text(QStringLiteral("A2")), YearText);
    EXPECT_EQ(book.text(QStringLiteral("E4")), QStringLiteral("Average Rate"));
    // Title in row 1, period in row 2, headings in row 4, the three items in rows 5 to 7 and the
    // total in row 9; rows 3 and 8 stay empty.
    EXPECT_EQ(book.rows(), (QList<int>{1, 2, 4, 5, 6, 7, 9}));
    EXPECT_EQ(book.text(QStringLiteral("A5")), NotesYear::ItemA);
    EXPECT_DOUBLE_EQ(book.cell(QStringLiteral("C5"))->number, 10);
    EXPECT_DOUBLE_EQ(book.cell(QStringLiteral("E5"))->number, 15);
    EXPECT_DOUBLE_EQ(book.cell(QStringLiteral("F5"))->number, 190);
    EXPECT_EQ(book.text(QStringLiteral("D6")), QStringLiteral("Box"));
    EXPECT_DOUBLE_EQ(book.cell(QStringLiteral("C6"))->number, 2.5);
    EXPECT_DOUBLE_EQ(book.cell(QStringLiteral("F9"))->number, 221);

    NoteItemsReport *consumption = open(Side::Consumption);
    ASSERT_NE(consumption, nullptr);
    // No counted consumption falls in August, so the workbook ends with the headings in row 4,
    // while the window still shows a total of 0.00.
    period(consumption, QDate(2023, 8, 1), QDate(2023, 8, 31));
    consumption->ExcelBttn->click();
    ASSERT_TRUE(kept.read(book));
    EXPECT_EQ(book.text(QStringLiteral("A1")), QStringLiteral("MATERIAL CONSUMPTION REPORT"));
    EXPECT_EQ(book.text(QStringLiteral("A2")),
              QStringLiteral("For The Period From  August 01, 2023  To  August 31, 2023"));
    EXPECT_EQ(book.rows(), (QList<int>{1, 2, 4}));
    EXPECT_EQ(consumption->Tot->text(), QStringLiteral("0.00"));
}

// An item's code under a category code typed in digits ("01") goes into the workbook as the grid
// shows it, as text.
TEST_F(NoteReportsTest, ExcelWritesAnItemCodeOfDigitsAsText)
{
    const QString code = QStringLiteral("01010002");
    // The code is changed in the item table and in the lines alike, because the two are joined on
    // it; with only one changed, the item would drop out of the report. A table name cannot be
    // bound as a parameter, so it comes from this fixed list.
    for (const char *table : {"StockLevel3", "StockFlow"}) {
        QString error;
        ASSERT_TRUE(db().exec(QStringLiteral("UPDATE ") + QLatin1String(table)
                                  + QStringLiteral(" SET ItemCode = ? WHERE ItemCode = ?"),
                              {code, NotesYear::ItemB}, &error))
            << error.toStdString();
    }
    KeptWorkbook kept;
    XlsxReader book;
    NoteItemsReport *production = open(Side::Production);
    ASSERT_NE(production, nullptr);
    production->ExcelBttn->click();
    ASSERT_TRUE(kept.read(book));
    // Digits sort before letters, so the renamed item moves ahead of MEDA01 into the first item
    // row. The cell must exist before it is dereferenced below.
    ASSERT_NE(book.cell(QStringLiteral("A5")), nullptr);
    // Stored as a number, the code would lose its leading zero and read 1010002.
    EXPECT_FALSE(book.cell(QStringLiteral("A5"))->isNumber);
    EXPECT_EQ(book.text(QStringLiteral("A5")), code);
}

} // namespace
} // namespace meridex
