/*
 * Writes sheets to xlsx files, reads them back and compares rows, values and formats with what was
 * put in. An ExportSheet goes through writeXlsx into a temporary folder, and readBack loads the
 * result. The expected layout is title in row 1, optional period in row 2, headings in row 4, data
 * from row 5, and totals after one blank row, on row n + 6 for n data rows. The last tests run
 * exportToSpreadsheet, which writes under the documents folder, with a small script as the
 * desktop's opener and a scripted responder collecting messages.
 */
#include "platform/ui/desktopopener.h"
#include "platform/ui/messages.h"
#include "platform/ui/reportexport.h"
#include "platform/xlsx/spreadsheetexport.h"
#include "xlsxreader.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace meridex;

namespace {

// The journal report's layout: seven columns with their widths, totals under Debit and Credit.
ExportSheet journalSheet()
{
    ExportSheet sheet;
    sheet.title = QStringLiteral("Journal Report");
    sheet.periodRow = QStringLiteral("From April 01, 2008 To April 30, 2008");
    const std::pair<const char *, double> columns[] = {
        {"Date", 12},        {"Tran No.", 12}, {"Acc Code", 15}, {"Account Name", 30},
        {"Description", 30}, {"Debit", 15},    {"Credit", 15}};
    // The columns get the default kind, so values in them are read like typed input: a number text
    // becomes a number, a date text a date.
    for (const auto &[heading, width] : columns)
        sheet.columns += ExportColumn{QString::fromUtf8(heading), width};
    return sheet;
}

XlsxReader readBack(const QString &path)
{
    XlsxReader reader;
    QString error;
    EXPECT_TRUE(reader.load(path, &error)) << error.toStdString();
    return reader;
}

std::string str(const QString &s)
{
    return s.toStdString();
}

// Where exports are written: the "Meridex" folder of the documents folder.
QString exportFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
        .filePath(QStringLiteral("Meridex"));
}

} // namespace

class SpreadsheetExport : public ::testing::Test
{
protected:
    QString path(const char *name) const { return mFolder.filePath(QString::fromUtf8(name)); }
    // GoogleTest makes a new fixture object for each test, so file names can repeat between tests.
    // The folder goes with the object, and the files in it are removed then.
    QTemporaryDir mFolder;
};

TEST_F(SpreadsheetExport, WritesTitlePeriodHeadingsDataAndTotalsTwoRowsBelow)
{
    ExportSheet sheet = journalSheet();
    // The rows mix the forms a value can arrive in: real dates and an ISO date text, codes as text
    // and as a whole number, an amount as a double and as text in brackets. An invalid QVariant
    // and an empty string both stand for no value.
    sheet.rows = {
        {QDate(2008, 4, 1), QStringLiteral("JV 1"), QStringLiteral("10001001"),
         QStringLiteral("Cash in Hand"), QStringLiteral("Opening cash"), 1500.25, QVariant()},
        {QStringLiteral("2008-04-02"), QStringLiteral("JV 1"), QStringLiteral("40001001"),
         QStringLiteral("Sales"), QString(), QVariant(), 1500.25},
        {QDate(2008, 4, 3), QStringLiteral("JV 2"), 50001002, QStringLiteral("Purchases"),
         QStringLiteral("(12.50)"), QStringLiteral("(12.50)"), QStringLiteral("")},
    };
    sheet.totals = {QVariant(),
                    QVariant(),
                    QVariant(),
                    QVariant(),
                    QVariant(),
                    QStringLiteral("1487.75"),
                    QStringLiteral("(1,500.25)")};
    ASSERT_TRUE(writeXlsx(sheet, path("journal.xlsx"), nullptr));
    const XlsxReader x = readBack(path("journal.xlsx"));

    // Rows 3 and 8 are missing because nothing is written there. With three data rows the totals
    // fall on row 3 + 6 = 9.
    EXPECT_EQ(x.rows(), (QList<int>{1, 2, 4, 5, 6, 7, 9}));
    for (const char *ref : {"A1", "A2"}) {
        ASSERT_TRUE(x.cell(QString::fromUtf8(ref))) << ref;
        EXPECT_TRUE(x.cell(QString::fromUtf8(ref))->bold) << ref;
        EXPECT_EQ(str(x.cell(QString::fromUtf8(ref))->colour), "0000FF") << ref;
    }
    EXPECT_EQ(str(x.text("A1")), "Journal Report");
    EXPECT_EQ(str(x.text("A2")), "From April 01, 2008 To April 30, 2008");
    const char *headings[] = {"Date",        "Tran No.", "Acc Code", "Account Name",
                              "Description", "Debit",    "Credit"};
    const double widths[] = {12, 12, 15, 30, 30, 15, 15};
    // The index becomes a column letter, 0 giving A and 6 giving G. The reader counts columns from
    // 1, hence c + 1. Widths may differ by up to 1 from the ones asked for.
    for (int c = 0; c < 7; ++c) {
        const QString ref = QChar(u'A' + c) + QStringLiteral("4");
        EXPECT_EQ(str(x.text(ref)), headings[c]);
        EXPECT_TRUE(x.cell(ref)->bold) << str(ref);
        EXPECT_TRUE(x.cell(ref)->colour.isEmpty()) << str(ref);
        EXPECT_NEAR(x.columnWidth(c + 1), widths[c], 1.0) << c;
    }

    // Data: dates as dates, codes and amounts as numbers, texts as texts, nothing bold.
    ASSERT_TRUE(x.cell(QStringLiteral("A5")));
    EXPECT_TRUE(x.cell(QStringLiteral("A5"))->isNumber);
    // The serial number counts days, and format 14 is the built-in date format. The text date in
    // the next row is one day later and gives 39540.
    EXPECT_DOUBLE_EQ(x.cell(QStringLiteral("A5"))->number, 39539); // 1 April 2008
    EXPECT_EQ(x.cell(QStringLiteral("A5"))->numberFormat, 14);
    EXPECT_DOUBLE_EQ(x.cell(QStringLiteral("A6"))->number, 39540);
    EXPECT_EQ(x.cell(QStringLiteral("A6"))->numberFormat, 14);
    EXPECT_EQ(str(x.text("B5")), "JV 1");
    // The code was given as text, yet a typed column stores it as a number, just like the whole
    // number given for C7.
    EXPECT_TRUE(x.cell(QStringLiteral("C5"))->isNumber);
    EXPECT_DOUBLE_EQ(x.cell(QStringLiteral("C5"))->number, 10001001);
    EXPECT_DOUBLE_EQ(x.cell(QStringLiteral("C7"))->number, 50001002);
    EXPECT_DOUBLE_EQ(x.cell(QStringLiteral("F5"))->number, 1500.25);
    EXPECT_FALSE(x.cell(QStringLiteral("F5"))->bold);
    EXPECT_EQ(x.cell(QStringLiteral("G5")), nullptr) << "an empty amount is an empty cell";
    EXPECT_EQ(x.cell(QStringLiteral("E6")), nullptr);
    EXPECT_EQ(x.cell(QStringLiteral("F6")), nullptr);
    EXPECT_DOUBLE_EQ(x.cell(QStringLiteral("G6"))->number, 1500.25);
    EXPECT_DOUBLE_EQ(x.cell(QStringLiteral("E7"))->number, -12.5);
    EXPECT_DOUBLE_EQ(x.cell(QStringLiteral("F7"))->number, -12.5);
    EXPECT_EQ(x.cell(QStringLiteral("G7")), nullptr);

    // Totals on row n + 6, bold numbers, only where given.
    EXPECT_EQ(x.cell(QStringLiteral("E9")), nullptr);
    ASSERT_TRUE(x.cell(QStringLiteral("F9")) && x.cell(QStringLiteral("G9")));
    EXPECT_TRUE(x.cell(QStringLiteral("F9"))->bold);
    EXPECT_DOUBLE_EQ(x.cell(QStringLiteral("F9"))->number, 1487.75);
    EXPECT_TRUE(x.cell(QStringLiteral("G9"))->bold);
    EXPECT_DOUBLE_EQ(x.cell(QStringLiteral("G9"))->number, -1500.25);
}

TEST_F(SpreadsheetExport, EmptyResultGivesRowsOneTwoAndFourOnly)
{
    ExportSheet sheet = journalSheet();
    // Totals are given, but with no data rows they must not be written; otherwise row 6 would
    // appear in the list below.
    sheet.totals = {QVariant(),
                    QVariant(),
                    QVariant(),
                    QVariant(),
                    QVariant(),
                    QStringLiteral("0.00"),
                    QStringLiteral("0.00")};
    ASSERT_TRUE(writeXlsx(sheet, path("empty.xlsx"), nullptr));
    const XlsxReader x = readBack(path("empty.xlsx"));
    EXPECT_EQ(x.rows(), (QList<int>{1, 2, 4}));
    EXPECT_EQ(str(x.text("G4")), "Credit");
}

TEST_F(SpreadsheetExport, TextColumnsKeepTheirTextAndTypedColumnsReadLikeTypedInput)
{
    ExportSheet sheet;
    sheet.title = QStringLiteral("T");
    sheet.columns = {ExportColumn{QStringLiteral("Code"), 0, ExportColumn::Kind::Text},
                     ExportColumn{QStringLiteral("Typed")}};
    // Similar texts land differently by column: 00123 keeps its zeros in the text column, while
    // 1,234.50 is read as 1234.5 in the typed one. JV 12 is neither a number nor a date and stays
    // text.
    sheet.rows = {
        {QStringLiteral("00123"), QStringLiteral("1,234.50")},
        {QStringLiteral("(12.50)"), QStringLiteral("2008-04-30 13:45:00")},
        {QStringLiteral("x"), QStringLiteral("JV 12")},
        {QStringLiteral("y"), true},
    };
    ASSERT_TRUE(writeXlsx(sheet, path("typed.xlsx"), nullptr));
    const XlsxReader x = readBack(path("typed.xlsx"));

    EXPECT_EQ(x.rows(), (QList<int>{1, 4, 5, 6, 7, 8})) << "no period row when none is given";
    EXPECT_FALSE(x.cell(QStringLiteral("A5"))->isNumber);
    EXPECT_EQ(str(x.text("A5")), "00123");
    EXPECT_EQ(str(x.text("A6")), "(12.50)");
    EXPECT_DOUBLE_EQ(x.cell(QStringLiteral("B5"))->number, 1234.5);
    // 13:45 is 13.75 hours, so the day number 39568 gains 13.75 / 24, about 0.573. Format 22 shows
    // both date and time, against 14 for a date alone.
    EXPECT_NEAR(x.cell(QStringLiteral("B6"))->number, 39568 + 13.75 / 24, 1e-9);
    EXPECT_EQ(x.cell(QStringLiteral("B6"))->numberFormat, 22);
    EXPECT_EQ(str(x.text("B7")), "JV 12");
    EXPECT_EQ(str(x.text("B8")), "1");
    EXPECT_EQ(x.columnWidth(1), 0.0) << "a width of 0 keeps the default";
}

// An amount goes in as the window shows it: to the cent (halves away from zero), as a number
// with the amount format, the totals row bold; the remainder of a binary sum never reaches the
// sheet. A quantity of three places in a Typed column keeps them.
TEST_F(SpreadsheetExport, AmountsGoInRoundedToTheCentWithTheAmountFormat)
{
    ExportSheet sheet;
    sheet.title = QStringLiteral("Trial Balance");
    sheet.columns = {ExportColumn{QStringLiteral("Amount"), 12, ExportColumn::Kind::Amount},
                     ExportColumn{QStringLiteral("Quantity")}};
    // Each case pairs the value given with the number expected in the sheet. For example,
    // -1234.565 lies halfway between two cents and goes away from zero to -1234.57.
    const struct
    {
        QVariant amount;
        double shown;
    } cases[] = {
        {0.0100000000093132, 0.01},                // a sum's remainder
        {100000.0, 100000},                        // round sums stay whole
        {1299899.999999999, 1299900},              // just under a whole amount
        {0.005, 0.01},                             // a half cent, away from zero
        {-0.005, -0.01},                           //
        {-0.001, 0},                               // no negative zero
        {QStringLiteral("(1,234.565)"), -1234.57}, // a number text, as a total box holds it
        {qlonglong(250), 250},                     // a whole number of the engine
    };
    for (const auto &c : cases)
        sheet.rows += QVariantList{c.amount, 12.345};
    sheet.rows += QVariantList{QStringLiteral("n/a"), QVariant()};
    sheet.totals = {QStringLiteral("1,600,023.46"), QVariant()};
    ASSERT_TRUE(writeXlsx(sheet, path("amounts.xlsx"), nullptr));
    const XlsxReader x = readBack(path("amounts.xlsx"));

    const QString amountFormat = QStringLiteral("#,##0.00;(#,##0.00)");
    int row = 5;
    for (const auto &c : cases) {
        const XlsxReader::Cell *cell = x.cell(QStringLiteral("A%1").arg(row));
        ASSERT_NE(cell, nullptr) << row;
        EXPECT_TRUE(cell->isNumber) << row;
        // The stored text is compared, not only the parsed number, so a leftover such as
        // 0.0100000000093132 would be caught. Fifteen digits are enough to write 1299900 without
        // an exponent.
        EXPECT_EQ(str(cell->text), str(QString::number(c.shown, 'g', 15)))
            << "the number as stored in the sheet, row " << row;
        EXPECT_EQ(str(cell->numberFormatCode), str(amountFormat)) << row;
        EXPECT_FALSE(cell->bold) << row;
        const XlsxReader::Cell *quantity = x.cell(QStringLiteral("B%1").arg(row));
        ASSERT_NE(quantity, nullptr);
        EXPECT_EQ(str(quantity->text), "12.345");
        EXPECT_TRUE(quantity->numberFormatCode.isEmpty());
        ++row;
    }
    EXPECT_FALSE(x.cell(QStringLiteral("A%1").arg(row))->isNumber) << "a text stays text";
    // The eight cases fill rows 5 to 12 and n/a takes row 13, where row now stands. The totals
    // come after one blank row, on row 15.
    const XlsxReader::Cell *total = x.cell(QStringLiteral("A%1").arg(row + 2));
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(str(total->text), "1600023.46");
    EXPECT_TRUE(total->bold);
    EXPECT_EQ(str(total->numberFormatCode), str(amountFormat));
}

// A quantity goes in rounded to the places its window shows (halves away from zero), as a plain
// number: the remainder of a difference of two running sums never reaches the sheet, and a
// column showing three places keeps three.
TEST_F(SpreadsheetExport, QuantitiesGoInRoundedToThePlacesTheWindowShows)
{
    ExportSheet sheet;
    sheet.title = QStringLiteral("Inventory Balances");
    ExportColumn twoPlaces{QStringLiteral("Closing Balance"), 12, ExportColumn::Kind::Quantity};
    ExportColumn threePlaces = twoPlaces;
    threePlaces.places = 3;
    sheet.columns = {twoPlaces, threePlaces};
    // The two texts are the stored numbers for two and three places. 12.125 becomes 12.13 in the
    // first and stays whole in the second; -0.001 turns into 0 at two places but remains at three.
    const struct
    {
        QVariant quantity;
        const char *two;
        const char *three;
    } cases[] = {
        {5.600000000000363, "5.6", "5.6"},
        {150.29999999999998, "150.3", "150.3"},
        {12.125, "12.13", "12.125"},
        {-0.001, "0", "-0.001"},
        {100000.0, "100000", "100000"},
        {QStringLiteral("(1,234.5675)"), "-1234.57", "-1234.568"},
    };
    for (const auto &c : cases)
        sheet.rows += QVariantList{c.quantity, c.quantity};
    sheet.totals = {QStringLiteral("5.60"), QVariant(5.6000000000004)};
    ASSERT_TRUE(writeXlsx(sheet, path("quantities.xlsx"), nullptr));
    const XlsxReader x = readBack(path("quantities.xlsx"));

    int row = 5;
    for (const auto &c : cases) {
        for (const auto &[column, shown] : {std::pair{"A", c.two}, {"B", c.three}}) {
            const XlsxReader::Cell *cell = x.cell(QStringLiteral("%1%2").arg(column).arg(row));
            ASSERT_NE(cell, nullptr) << column << row;
            EXPECT_TRUE(cell->isNumber) << column << row;
            EXPECT_EQ(str(cell->text), shown) << column << row;
            EXPECT_TRUE(cell->numberFormatCode.isEmpty()) << column << row;
        }
        ++row;
    }
    // Here row already stands one past the last data row, on the blank row 11, so one more step
    // reaches the totals on row 12.
    const XlsxReader::Cell *total = x.cell(QStringLiteral("B%1").arg(row + 1));
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(str(total->text), "5.6");
    EXPECT_TRUE(total->bold);
}

// The sheet row is not limited to a 16-bit counter: a long report is exported whole.
TEST_F(SpreadsheetExport, LongReportIsExportedWhole)
{
    ExportSheet sheet;
    sheet.title = QStringLiteral("Long");
    sheet.columns = {ExportColumn{QStringLiteral("N")}};
    // 40000 is above 32767, the largest value of a signed 16-bit counter. Row 40004 is the last
    // data row, 40005 stays blank and the totals are on 40006; they hold 40000 * 40001 / 2 =
    // 800020000.
    for (int i = 1; i <= 40000; ++i)
        sheet.rows += QVariantList{i};
    sheet.totals = {QStringLiteral("800,020,000.00")};
    ASSERT_TRUE(writeXlsx(sheet, path("long.xlsx"), nullptr));
    const XlsxReader x = readBack(path("long.xlsx"));
    EXPECT_DOUBLE_EQ(x.cell(QStringLiteral("A40004"))->number, 40000);
    EXPECT_EQ(x.cell(QStringLiteral("A40005")), nullptr);
    EXPECT_DOUBLE_EQ(x.cell(QStringLiteral("A40006"))->number, 800020000);
}

// A cell holds at most 32767 characters: a longer text (a voucher's narration of a 500-line
// invoice) is cut to fit with a mark that says so, and the export goes on.
TEST_F(SpreadsheetExport, TextLongerThanACellHoldsIsCutWithAMark)
{
    const QString mark = QStringLiteral(" [cut: a cell holds 32767 characters]");
    // The mark counts towards the limit. It is 37 characters long, so 32730 characters of the text
    // are kept, and together they make 32767.
    const qsizetype kept = 32767 - mark.size();
    const QString pair = QString::fromUtf8("\xF0\x9F\x93\x9C"); // one character, two UTF-16 units
    // In the last case the pair sits on positions 32729 and 32730, counted from 0, so a plain cut
    // after 32730 units would keep half of it. The whole pair has to go, and the result is one
    // unit short of the limit.
    const struct
    {
        const char *name;
        QString text;
        QString expected;
    } cases[] = {
        {"fits exactly", QString(32767, u'a'), QString(32767, u'a')},
        {"one too many", QString(32768, u'b'), QString(kept, u'b') + mark},
        {"far too long", QString(70000, u'c'), QString(kept, u'c') + mark},
        {"pair across the cut", QString(kept - 1, u'd') + pair + QString(40000, u'd'),
         QString(kept - 1, u'd') + mark},
    };
    for (const ExportColumn::Kind kind : {ExportColumn::Kind::Typed, ExportColumn::Kind::Text}) {
        ExportSheet sheet;
        sheet.title = QStringLiteral("Narrations");
        sheet.columns = {ExportColumn{QStringLiteral("Description"), 30, kind}};
        for (const auto &c : cases)
            sheet.rows += QVariantList{c.text};
        sheet.rows += QVariantList{QStringLiteral("after")};
        QString error;
        ASSERT_TRUE(writeXlsx(sheet, path("narrations.xlsx"), &error)) << str(error);
        const XlsxReader x = readBack(path("narrations.xlsx"));
        int row = 5;
        for (const auto &c : cases) {
            const QString cell = x.text(QStringLiteral("A%1").arg(row++));
            // Sizes are compared first, and the texts through EXPECT_TRUE, so a failure does not
            // print tens of thousands of characters.
            EXPECT_EQ(cell.size(), c.expected.size()) << c.name;
            EXPECT_TRUE(cell == c.expected) << c.name;
        }
        EXPECT_EQ(str(x.text(QStringLiteral("A%1").arg(row))), "after");
    }
}

// Rows read one at a time follow the rows held; a source that fails stops the export.
TEST_F(SpreadsheetExport, StreamedRowsFollowAndAFailingSourceStopsTheExport)
{
    ExportSheet sheet;
    sheet.title = QStringLiteral("Streamed");
    sheet.columns = {ExportColumn{QStringLiteral("N")}, ExportColumn{QStringLiteral("Date")}};
    sheet.rows = {{QStringLiteral("first"), {}}};
    int next = 0;
    // The source fills values and returns true for each row, and false when it has no more. It
    // leaves the error text alone here, which is what makes the false an ordinary end.
    sheet.moreRows = [&next](QVariantList &values, QString *) {
        if (++next > 3)
            return false;
        values = {next, QStringLiteral("2026-08-0%1").arg(next)};
        return true;
    };
    sheet.totals = {6};
    ASSERT_TRUE(writeXlsx(sheet, path("streamed.xlsx"), nullptr));
    XlsxReader x = readBack(path("streamed.xlsx"));
    // One held row and three streamed ones make n = 4, so the totals are on row 10: the count has
    // to include rows whose number is not known beforehand.
    EXPECT_EQ(x.rows(), (QList<int>{1, 4, 5, 6, 7, 8, 10}));
    EXPECT_EQ(str(x.text("A5")), "first");
    EXPECT_DOUBLE_EQ(x.cell(QStringLiteral("A8"))->number, 3);
    EXPECT_EQ(x.cell(QStringLiteral("B8"))->numberFormat, 14)
        << "an ISO date text arrives as a date";
    EXPECT_DOUBLE_EQ(x.cell(QStringLiteral("A10"))->number, 6);

    sheet.rows.clear();
    // The same false with an error text set means failure; writeXlsx must return false too and
    // pass the text on unchanged.
    sheet.moreRows = [](QVariantList &, QString *error) {
        *error = QStringLiteral("disk I/O error");
        return false;
    };
    QString error;
    EXPECT_FALSE(writeXlsx(sheet, path("failed.xlsx"), &error));
    EXPECT_EQ(error, QStringLiteral("disk I/O error"));
}

TEST_F(SpreadsheetExport, FailuresAreReported)
{
    ExportSheet sheet = journalSheet();
    QString error;
    EXPECT_FALSE(
        writeXlsx(sheet, mFolder.filePath(QStringLiteral("missing/folder/x.xlsx")), &error));
    EXPECT_FALSE(error.isEmpty());

    ExportSheet wide;
    // A worksheet has at most 16384 columns, so 16385 is the smallest count that cannot be held.
    // No file may remain after the refusal.
    for (int c = 0; c < 16385; ++c)
        wide.columns += ExportColumn{QString::number(c)};
    error.clear();
    EXPECT_FALSE(writeXlsx(wide, path("wide.xlsx"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path("wide.xlsx")));
}

TEST_F(SpreadsheetExport, ModelRowsFollowEachColumnsSource)
{
    QStandardItemModel model(2, 3);
    model.setHorizontalHeaderLabels({QStringLiteral("  Account Code"), QStringLiteral("Hidden"),
                                     QStringLiteral("          Debit")});
    model.setItem(0, 0, new QStandardItem(QStringLiteral("10001001")));
    model.setItem(0, 2, new QStandardItem(QStringLiteral("(5.00)")));
    model.setItem(1, 0, new QStandardItem(QStringLiteral("12001001")));
    model.setData(model.index(1, 2), 7.5, Qt::EditRole);
    model.setData(model.index(1, 1), QStringLiteral("secret"));

    ExportSheet sheet;
    // The last value is the model column to read, so the sheet has an order of its own: Debit
    // comes from model column 2, Acc Code from column 0, and column 1 does not reach the sheet.
    sheet.columns = {ExportColumn{QStringLiteral("Debit"), 12, ExportColumn::Kind::Typed, 2},
                     ExportColumn{QStringLiteral("Acc Code"), 10, ExportColumn::Kind::Typed, 0}};
    appendModelRows(sheet, model);
    ASSERT_EQ(sheet.rows.size(), 2);
    EXPECT_EQ(sheet.rows[0], (QVariantList{QStringLiteral("(5.00)"), QStringLiteral("10001001")}));
    EXPECT_EQ(sheet.rows[1], (QVariantList{7.5, QStringLiteral("12001001")}));

    QTableView view;
    view.setModel(&model);
    view.setColumnHidden(1, true);
    // sheetFromView must follow the order on screen, not the model's: the header moves section 2
    // to the front, and the hidden column is dropped.
    view.horizontalHeader()->moveSection(2, 0); // Debit shown first
    view.setColumnWidth(2, 70);
    const ExportSheet fromView =
        sheetFromView(view, QStringLiteral("Trial Balance"), QStringLiteral("As On"));
    EXPECT_EQ(fromView.title, QStringLiteral("Trial Balance"));
    EXPECT_EQ(fromView.periodRow, QStringLiteral("As On"));
    ASSERT_EQ(fromView.columns.size(), 2);
    EXPECT_EQ(fromView.columns[0].heading, QStringLiteral("Debit"));
    // 70 pixels become a width of 10 characters, so 7 pixels count as one. The blanks that pad the
    // model's headings are removed on the way.
    EXPECT_DOUBLE_EQ(fromView.columns[0].width, 10.0);
    EXPECT_EQ(fromView.columns[1].heading, QStringLiteral("Account Code"));
    EXPECT_EQ(fromView.rows, sheet.rows);
}

// Stands in for the desktop's opener: a program that notes the file it is given and ends with
// exitCode (non-zero: it found no program to open the file).
class OpenerStandIn
{
public:
    // The script adds the path it gets to a log beside it and then ends with exitCode, so a test
    // can check both what was opened and how a failure is handled. setDesktopOpener puts it in
    // place until the destructor resets the opener.
    explicit OpenerStandIn(int exitCode = 0)
    {
        const QString program = mFolder.filePath(QStringLiteral("opener.sh"));
        QFile script(program);
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\necho \"$1\" >> '%1'\nexit %2\n")
                         .arg(mFolder.filePath(QStringLiteral("opened")))
                         .arg(exitCode)
                         .toUtf8());
        // The script must be closed before it can run: closing writes out the buffered text, and
        // the system may refuse to execute a file still open for writing.
        script.close();
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        setDesktopOpener(program);
    }
    // This body runs before mFolder is destroyed, so the opener is reset while the script still
    // exists.
    ~OpenerStandIn() { setDesktopOpener({}); }

    QStringList opened() const
    {
        QFile log(mFolder.filePath(QStringLiteral("opened")));
        // The log does not exist until the script has run once, so a missing file means nothing
        // has been opened yet. This lets callers poll the list.
        if (!log.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

private:
    QTemporaryDir mFolder;
};

TEST_F(SpreadsheetExport, ExportOpensTheWrittenWorkbookOrShowsTheFailure)
{
    OpenerStandIn opener;
    ScriptedResponder responder;
    QWidget window;
    auto *waitPic = new QLabel(
        QStringLiteral("Please wait, while data is being exported to Excel ......"), &window);
    waitPic->hide();

    ExportSheet sheet = journalSheet();
    sheet.rows = {{QDate(2008, 4, 1), QStringLiteral("JV 1"), 10001001, QStringLiteral("Cash"),
                   QString(), 5, QVariant()}};
    sheet.totals = {QVariant(),
                    QVariant(),
                    QVariant(),
                    QVariant(),
                    QVariant(),
                    QStringLiteral("5.00"),
                    QStringLiteral("0.00")};
    EXPECT_TRUE(exportToSpreadsheet(&window, sheet, waitPic));
    EXPECT_TRUE(waitPic->isHidden());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The opener is a separate process, so the test waits up to five seconds, with events running,
    // for its log. The short wait afterwards gives a late message the chance to arrive before the
    // list is checked.
    QTRY_COMPARE_WITH_TIMEOUT(opener.opened().size(), 1, 5000);
    QTest::qWait(100);
    EXPECT_TRUE(responder.messages().isEmpty());
    const QString written = opener.opened().first();
    EXPECT_EQ(written,
              QDir(exportFolder()).filePath(QStringLiteral("Journal Report 2026-11-20.xlsx")))
        << "an opened workbook too is kept where the operator finds it";
    {
        const XlsxReader x = readBack(written);
        EXPECT_EQ(x.rows(), (QList<int>{1, 2, 4, 5, 7}));
        EXPECT_DOUBLE_EQ(x.cell(QStringLiteral("F7"))->number, 5);
    }
    // A file left here would make the next export on the same day take a name ending in (2), and
    // the comparison above would fail on a second run.
    QFile::remove(written);

    // A sheet the workbook cannot hold: a message, nothing opened, no file left behind.
    ExportSheet wide;
    wide.title = QStringLiteral("Too Wide");
    for (int c = 0; c < 16385; ++c)
        wide.columns += ExportColumn{QString::number(c)};
    EXPECT_FALSE(exportToSpreadsheet(&window, wide, waitPic));
    ASSERT_EQ(responder.messages().size(), 1);
    EXPECT_EQ(responder.messages().first().icon, Messages::Icon::Critical);
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Export to Excel"));
    EXPECT_TRUE(responder.lastText().startsWith(
        QStringLiteral("The data could not be exported to Excel.")));
    QTest::qWait(100);
    EXPECT_EQ(opener.opened().size(), 1);
    EXPECT_TRUE(waitPic->isHidden());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    const QStringList leftOver =
        QDir(exportFolder()).entryList({QStringLiteral("Too Wide *.xlsx")}, QDir::Files);
    EXPECT_TRUE(leftOver.isEmpty()) << str(leftOver.join(u','));
}

TEST_F(SpreadsheetExport, AWorkbookThatCannotBeOpenedIsReportedWithWhereItWasWritten)
{
    ScriptedResponder responder;
    QWidget window;
    ExportSheet sheet = journalSheet();
    sheet.title = QStringLiteral("Unopened Journal: 1/7");
    // Under the documents folder, named after the title (what a file name cannot hold left out)
    // and the day; a second export of the day keeps the first.
    const QString folder = exportFolder();
    ASSERT_TRUE(folder.startsWith(QDir::homePath() + u'/')) << str(folder);
    const QStringList expectedNames{QStringLiteral("Unopened Journal 1 7 2026-11-20.xlsx"),
                                    QStringLiteral("Unopened Journal 1 7 2026-11-20 (2).xlsx")};
    // Used after both exports. An ASSERT that fails in here leaves only the lambda, not the test.
    // It expects exactly one message, so the responder must be cleared between the two exports.
    const auto expectWarning = [&responder, &folder](const QString &name) {
        ASSERT_EQ(responder.messages().size(), 1);
        const Messages::Message warning = responder.messages().first();
        EXPECT_EQ(warning.icon, Messages::Icon::Warning);
        EXPECT_EQ(warning.title, QStringLiteral("Export to Excel"));
        const QRegularExpression saved(
            QStringLiteral("The workbook has been saved as \"(.+)\", but it could not be opened"));
        const QRegularExpressionMatch match = saved.match(warning.text);
        ASSERT_TRUE(match.hasMatch()) << str(warning.text);
        EXPECT_EQ(match.captured(1), QDir(folder).filePath(name));
        EXPECT_TRUE(QFileInfo::exists(match.captured(1)))
            << "the workbook stays where it was written";
        const XlsxReader x = readBack(match.captured(1));
        EXPECT_FALSE(x.rows().isEmpty());
    };

    {
        // The opener starts, finds no spreadsheet program and says so with its exit code, after
        // the export has returned.
        OpenerStandIn failing(3);
        // The export returns true because the workbook was written. The script's exit code 3
        // arrives later, while the macro below runs the event loop, and only then is the warning
        // shown.
        EXPECT_TRUE(exportToSpreadsheet(&window, sheet));
        QTRY_COMPARE_WITH_TIMEOUT(responder.messages().size(), 1, 5000);
        expectWarning(expectedNames[0]);
        EXPECT_EQ(failing.opened().size(), 1);
    }
    responder.clear();
    {
        // No opener at all.
        setDesktopOpener(QStringLiteral("/no/such/opener"));
        // The first workbook still exists, so this one must get the name with (2) and leave the
        // first in place.
        EXPECT_TRUE(exportToSpreadsheet(&window, sheet));
        QTRY_COMPARE_WITH_TIMEOUT(responder.messages().size(), 1, 5000);
        expectWarning(expectedNames[1]);
        EXPECT_TRUE(responder.lastText().contains(QStringLiteral("could not be started")));
        // No OpenerStandIn exists in this block to reset the opener, so it is done by hand for the
        // tests that follow.
        setDesktopOpener({});
    }
    // Both names must be free again, or a second run on the same day would get other numbers than
    // expected.
    for (const QString &name : expectedNames)
        QFile::remove(QDir(folder).filePath(name));
}
