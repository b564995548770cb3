/*
 * Runs the queries behind the ledger, the balances, the expiry list and the bin cards on a small
 * stock year and compares their rows, totals, query plans and workbooks. A test fills a filter,
 * turns it into a query or into report parameters, opens it and compares the rows as plain lists
 * through values(). Balances are prepared with prepareBalances before they are read, and bin cards
 * rely on storeRunningBalances having run. The numbers 100, 150 and 120 that keep coming back
 * belong to one item: 100 at the opening, 50 bought, 30 sold on 15 July.
 */
#include "base/clock.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/xlsx/spreadsheetexport.h"
#include "reports/stock/bincards.h"
#include "reports/stock/expirybalances.h"
#include "reports/stock/stockbalances.h"
#include "reports/stock/stockledger.h"
#include "stockyear.h"
#include "xlsxreader.h"

#include "datafilefixture.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

// Readable values in failure messages.
void PrintTo(const QVariant &value, std::ostream *os)
{
    *os << (value.isNull() ? std::string("null") : value.toString().toStdString());
}

namespace meridex {
namespace {

using namespace StockReports;
using test::StockYear;

class StockQueries : public DataFileFixture
{
protected:
    void SetUp() override
    {
        DataFileFixture::SetUp();
        QString error;
        ASSERT_TRUE(test::writeStockYear(mDb, mYear, &error)) << error.toStdString();
    }

    // A failed open is reported but does not stop the test, so the comparison that follows will
    // probably fail as well; the SQL error printed first is the real cause.
    RecordSet open(const ReportQuery &query)
    {
        RecordSet rows;
        QString error;
        EXPECT_TRUE(rows.open(mDb, query.text(), query.params, LockType::ReadOnly, &error))
            << error.toStdString();
        return rows;
    }

    // The row count and totals of a report, as its window reads them.
    ReportSummary summaryOf(const ReportDefinition &report, const ReportParameters &parameters)
    {
        // The totals are read through the report's own query, so rows and totals rest on the same
        // parameters and can be checked against each other.
        ReportSummary summary;
        QString error;
        EXPECT_TRUE(ReportQueries::readSummary(mDb, report.query(parameters), report.totals,
                                               &summary, &error))
            << error.toStdString();
        return summary;
    }

    // The ledger window's parameters for a filter and its brought-forward line.
    ReportParameters ledgerParameters(const LedgerFilter &filter,
                                      const LedgerOpening &opening) const
    {
        // The opening is worked out beforehand and passed in as a parameter, because the running
        // balance starts from it. It has to belong to the same filter, or rows and opening would
        // speak of different periods.
        ReportParameters p{{QStringLiteral("fyId"), scope.fyid},
                           {QStringLiteral("companyId"), scope.companyId},
                           {QStringLiteral("itemCode"), filter.itemCode},
                           {QStringLiteral("itemName"), QStringLiteral("Aspirin")},
                           {QStringLiteral("period"), filter.period},
                           {QStringLiteral("from"), filter.from},
                           {QStringLiteral("to"), filter.to},
                           {QStringLiteral("opening"), opening.quantity},
                           {QStringLiteral("openingShown"), opening.shown}};
        // Without a location the key is left out of the map, not set to null or 0.
        if (filter.locationId)
            p.insert(QStringLiteral("locationId"), *filter.locationId);
        return p;
    }

    // The rows as lists of the named fields, in the record set's order.
    static QList<QVariantList> values(RecordSet rows, const QStringList &fields)
    {
        // The record set is taken by value because walking through it moves its position, while
        // the callers mostly hold constant sets.
        QList<QVariantList> result;
        for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
            QVariantList row;
            for (const QString &field : fields) {
                // Integers and doubles both become doubles, so a quantity that SQLite returns as
                // 100 equals an expected 100.0. A null of whatever type becomes an invalid
                // QVariant, which keeps "no quantity" apart from 0.
                const QVariant value = rows.value(field);
                row << (value.isNull() ? QVariant()
                        : value.typeId() == QMetaType::Double
                                || value.typeId() == QMetaType::LongLong
                            ? QVariant(value.toDouble())
                            : value);
            }
            result << row;
        }
        return result;
    }

    // Starts on the 12th on purpose: the opening and the purchase lie before the period, so 150 is
    // brought forward and the sale is the only row.
    static LedgerFilter july(const QString &item = StockYear::ItemA)
    {
        LedgerFilter filter;
        filter.itemCode = item;
        filter.period = true;
        filter.from = QDate(2023, 7, 12);
        filter.to = QDate(2023, 7, 31);
        return filter;
    }

    const Scope scope{StockYear::Year, StockYear::Company};
    StockYear mYear;
};

// ---- Ledger ----

TEST_F(StockQueries, LedgerBringsForwardAndRunsTheQuantityOverCountedLinesOnly)
{
    struct Case
    {
        const char *name;
        LedgerFilter filter;
        bool openingShown;
        double opening;
        QList<QVariantList> rows; // TranNo, StockIn, StockOut, Balance
    };
    LedgerFilter year;
    year.itemCode = StockYear::ItemA;
    // Location 2 saw nothing but the sale, so nothing is brought forward and its balance runs from
    // 0 to -30.
    LedgerFilter shop = july();
    shop.locationId = 2;
    LedgerFilter yearShop = year;
    yearShop.locationId = 2;
    // Only lines dated before the from date are brought forward. The opening is dated on the 1st
    // itself, so here it becomes a row and the brought-forward line disappears.
    LedgerFilter fromStart = july();
    fromStart.from = QDate(2023, 7, 1);
    // As a wildcard this would match MEDA01 and return its lines; compared as an exact code it
    // matches nothing.
    LedgerFilter pattern = year;
    pattern.itemCode = QStringLiteral("MEDA0%");
    // The sale of the 15th lies before the 16th, so 150 - 30 = 120 is brought forward, while no
    // date can be both from the 16th on and up to the 14th.
    LedgerFilter reversed = july();
    reversed.from = QDate(2023, 7, 16);
    reversed.to = QDate(2023, 7, 14);
    const QVariant none;
    const QList<Case> cases = {
        {"12-31 Jul", july(), true, 150, {{double(mYear.sale), none, 30.0, 120.0}}},
        {"whole year: the opening lines are rows",
         year,
         false,
         0,
         {{double(mYear.opening), 100.0, none, 100.0},
          {double(mYear.purchase), 50.0, none, 150.0},
          {double(mYear.sale), none, 30.0, 120.0}}},
        {"one location, nothing there before the period",
         shop,
         false,
         0,
         {{double(mYear.sale), none, 30.0, -30.0}}},
        {"one location, whole year", yearShop, false, 0, {{double(mYear.sale), none, 30.0, -30.0}}},
        {"period from the first line's day",
         fromStart,
         false,
         0,
         {{double(mYear.opening), 100.0, none, 100.0},
          {double(mYear.purchase), 50.0, none, 150.0},
          {double(mYear.sale), none, 30.0, 120.0}}},
        {"a typed pattern is an exact code", pattern, false, 0, {}},
        {"from after to: no rows, brought forward to the from date", reversed, true, 120, {}},
        {"an item that never moved", july(StockYear::ItemB), false, 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        // Comes before the rows are opened, because the ledger's query takes the opening as a
        // parameter. An empty result means that the query failed, not that there is no opening;
        // that is told by shown.
        const std::optional<LedgerOpening> opening = ledgerOpening(mDb, scope, c.filter, &error);
        ASSERT_TRUE(opening) << error.toStdString();
        EXPECT_EQ(opening->shown, c.openingShown);
        EXPECT_DOUBLE_EQ(opening->quantity, c.opening);
        const ReportParameters parameters = ledgerParameters(c.filter, *opening);
        const RecordSet rows = open(ledgerReport().query(parameters));
        EXPECT_EQ(values(rows, {"TranNo", "StockIn", "StockOut", "Balance"}), c.rows);
        // The closing balance comes from the opening and the summary's totals, not from the last
        // row, so this checks one way of reckoning against the other: 150 + 0 - 30 = 120. Without
        // rows the closing is the opening itself.
        EXPECT_DOUBLE_EQ(ledgerBalance(parameters, summaryOf(ledgerReport(), parameters)),
                         c.rows.isEmpty() ? c.opening : c.rows.last().at(3).toDouble());
    }
}

TEST_F(StockQueries, LedgerRowsNameTheirDocumentPartyAndLocation)
{
    const RecordSet rows = open(ledgerQuery(scope, july(), 150));
    // TranType is written as 32.0 because values() turns integers into doubles.
    EXPECT_EQ(values(rows, {"TranType", "TranDate", "TranRefShort", "TranRefLong", "Text1",
                            "LocationName"}),
              (QList<QVariantList>{{32.0, QStringLiteral("2023-07-15"), QStringLiteral("SI 1"),
                                    QStringLiteral("Sale Invoice No. 1"),
                                    QStringLiteral("City Clinic"), QStringLiteral("Shop")}}));
    const ReportParameters parameters = ledgerParameters(july(), {true, 150});
    const ReportSummary summary = summaryOf(ledgerReport(), parameters);
    EXPECT_EQ(summary.rowCount, 1);
    // Nothing came in during the period, and the total is still the text 0.00 and not an empty
    // one.
    EXPECT_EQ(totalText(ledgerReport(), summary, QStringLiteral("StockIn")),
              QStringLiteral("0.00"));
    EXPECT_EQ(totalText(ledgerReport(), summary, QStringLiteral("StockOut")),
              QStringLiteral("30.00"));
    EXPECT_DOUBLE_EQ(ledgerBalance(parameters, summary), 120);
}

TEST_F(StockQueries, LedgerOpensTheSixteenStockDocumentKindsOnly)
{
    const ReportDrillDown drill = ledgerReport().drillDown;
    EXPECT_EQ(drill.target, ReportDrillDown::Target::Document);
    EXPECT_EQ(drill.side, DrillSide::Stock);
    // Both lists are needed: this one fails when a kind is dropped, the next one when a kind is
    // let in that should not open a document. The second list is a sample and not every other
    // number, so a newly allowed kind can go unnoticed.
    for (const int kind : {11, 20, 21, 22, 25, 30, 31, 32, 35, 42, 43, 45, 47, 94, 98, 99})
        EXPECT_TRUE(drill.kinds.contains(kind)) << kind;
    for (const int kind : {28, 29, 38, 39, 41, 51, 91, 93, 0})
        EXPECT_FALSE(drill.kinds.contains(kind)) << kind;
}

TEST_F(StockQueries, LedgerWorkbookPutsTheOpeningOnRowFiveAndTotalsAfterAnEmptyRow)
{
    const ReportParameters parameters = ledgerParameters(july(), {true, 150});
    const QString path = folderPath(QStringLiteral("ledger.xlsx"));
    QString error;
    ASSERT_TRUE(writeXlsx(ledgerSheet(mDb, parameters, summaryOf(ledgerReport(), parameters)), path,
                          &error))
        << error.toStdString();
    XlsxReader book;
    ASSERT_TRUE(book.load(path, &error)) << error.toStdString();
    EXPECT_EQ(book.text(QStringLiteral("A1")), QStringLiteral("Aspirin"));
    EXPECT_EQ(book.text(QStringLiteral("A2")),
              QStringLiteral("Ledger For The Period From July 12, 2023 To July 31, 2023"));
    EXPECT_EQ(book.text(QStringLiteral("N4")), QStringLiteral("Balance Quantity"));
    EXPECT_EQ(book.text(QStringLiteral("M4")), QStringLiteral("Amot Incl. Tax"));
    EXPECT_EQ(book.text(QStringLiteral("D5")), QStringLiteral("Balance Brought Forward"));
    // Asserted first, because cell() gives null for a cell that was not written and the next line
    // reads through the pointer.
    ASSERT_NE(book.cell(QStringLiteral("N5")), nullptr);
    EXPECT_DOUBLE_EQ(book.cell(QStringLiteral("N5"))->number, 150);
    EXPECT_EQ(book.text(QStringLiteral("B6")), QStringLiteral("SI 1"));
    EXPECT_EQ(book.text(QStringLiteral("D6")), QStringLiteral("Shop"));
    // A null quantity leaves no cell at all, while the total in E8 is written as a real 0.
    EXPECT_EQ(book.cell(QStringLiteral("E6")), nullptr); // no quantity in
    EXPECT_DOUBLE_EQ(book.cell(QStringLiteral("F6"))->number, 30);
    EXPECT_DOUBLE_EQ(book.cell(QStringLiteral("N6"))->number, 120);
    // Row 3 is empty, row 4 holds the headings and row 5 the opening. The single line is on row 6,
    // row 7 stays empty and the totals follow on row 8.
    EXPECT_EQ(book.rows(), (QList<int>{1, 2, 4, 5, 6, 8}));
    EXPECT_DOUBLE_EQ(book.cell(QStringLiteral("E8"))->number, 0);
    EXPECT_DOUBLE_EQ(book.cell(QStringLiteral("F8"))->number, 30);
    EXPECT_DOUBLE_EQ(book.cell(QStringLiteral("N8"))->number, 120);
    EXPECT_TRUE(book.cell(QStringLiteral("N8"))->bold);
    EXPECT_NEAR(book.columnWidth(3), 30, 1);

    // Without rows: rows 1 to 5 and no totals.
    const ReportParameters none = ledgerParameters(july(StockYear::ItemB), {});
    ExportSheet empty = ledgerSheet(mDb, none, summaryOf(ledgerReport(), none));
    // One row of 14 empty cells, for the columns A to N. It keeps row 5 in place when nothing is
    // brought forward, so that the lines still start on row 6.
    EXPECT_EQ(empty.rows, (QList<QVariantList>{QVariantList(14)}));
    QVariantList row;
    // The sheet hands out its lines on demand. False on the first call means there are none, and
    // the totals are then left out as well.
    EXPECT_FALSE(empty.moreRows(row, &error));
    EXPECT_TRUE(empty.totals.isEmpty());
    EXPECT_EQ(ledgerPeriodText(false, {}, {}, QDate(2026, 11, 20)),
              QStringLiteral("Ledger For The Period Ended On November 20, 2026"));
}

// ---- Balances ----

BalanceFilter julyBalances()
{
    BalanceFilter filter;
    filter.from = QDate(2023, 7, 1);
    filter.to = QDate(2023, 7, 31);
    return filter;
}

TEST_F(StockQueries, BalancesListEveryItemOfTheSelectionWithZerosAndValueAtAverageCost)
{
    struct Case
    {
        const char *name;
        BalanceFilter filter;
        QList<QVariantList> rows; // ItemCode, OpBal, QtyIn, QtyOut, ClBal, ItemValues
    };
    const QString a = StockYear::ItemA;
    const QString b = StockYear::ItemB;
    // An item that never moved is still listed, with zeros and not nulls.
    const QVariantList bZeros{b, 0.0, 0.0, 0.0, 0.0, 0.0};
    BalanceFilter main = julyBalances();
    main.locationId = 1;
    // The average cost does not depend on the location: location 2 received nothing, yet its -30
    // is valued at 11, which gives -330.
    BalanceFilter shop = julyBalances();
    shop.locationId = 2;
    BalanceFilter range = julyBalances();
    // The bounds ignore case. Compared byte by byte, "meda01" would sort after "Service01A" and
    // the range would be empty; instead it takes in both ends and what lies between.
    range.items = {
        ItemSelection::Kind::Range, {}, {}, QStringLiteral("meda01"), QStringLiteral("Service01A")};
    BalanceFilter reversed = julyBalances();
    reversed.items = {ItemSelection::Kind::Range, {}, {}, StockYear::ItemB, StockYear::ItemA};
    // MEDA02 has no brand, so choosing one drops its row of zeros.
    BalanceFilter brand = julyBalances();
    brand.brandId = StockYear::Acme;
    BalanceFilter category = julyBalances();
    category.items = {ItemSelection::Kind::Category, QStringLiteral("MED"), {}, {}, {}};
    BalanceFilter subCategory = julyBalances();
    subCategory.items = {
        ItemSelection::Kind::SubCategory, QStringLiteral("MED"), QStringLiteral("MED02"), {}, {}};
    // The receipts before the 12th move from QtyIn to OpBal. The closing quantity and the value
    // stay the same as for the whole month.
    BalanceFilter later = julyBalances();
    later.from = QDate(2023, 7, 12);
    // The movement is a difference of sums up to two dates: 100 received up to the 5th less 150
    // before the 12th gives -50. The closing is the stock on the 5th, valued at the cost known by
    // then: 100 at 1000 / 100 = 10 makes 1000.
    BalanceFilter backwards = julyBalances();
    backwards.from = QDate(2023, 7, 12);
    backwards.to = QDate(2023, 7, 5);
    const QList<Case> cases = {
        {"all items", julyBalances(), {{a, 0.0, 150.0, 30.0, 120.0, 1320.0}, bZeros}},
        {"location 1", main, {{a, 0.0, 150.0, 0.0, 150.0, 1650.0}, bZeros}},
        {"location 2", shop, {{a, 0.0, 0.0, 30.0, -30.0, -330.0}, bZeros}},
        {"a range takes services too",
         range,
         {{a, 0.0, 150.0, 30.0, 120.0, 1320.0},
          bZeros,
          {StockYear::Service, 0.0, 0.0, 0.0, 0.0, 0.0}}},
        {"a reversed range", reversed, {}},
        {"a brand", brand, {{a, 0.0, 150.0, 30.0, 120.0, 1320.0}}},
        {"a category", category, {{a, 0.0, 150.0, 30.0, 120.0, 1320.0}, bZeros}},
        {"a sub-category without items", subCategory, {}},
        {"a later start", later, {{a, 150.0, 0.0, 30.0, 120.0, 1320.0}, bZeros}},
        {"an end before the start", backwards, {{a, 150.0, -50.0, 0.0, 100.0, 1000.0}, bZeros}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        // Done again for each case, because the dates change between them and the query is to be
        // read after the preparation for its own filter.
        ASSERT_TRUE(prepareBalances(mDb, scope, c.filter, &error)) << error.toStdString();
        const RecordSet rows = open(balancesQuery(scope, c.filter));
        EXPECT_EQ(values(rows, {"ItemCode", "OpBal", "QtyIn", "QtyOut", "ClBal", "ItemValues"}),
                  c.rows);
    }
}

// The balances, the bin cards and the expiry list are read item by item: the first page's rows come from the
// first items' kept totals, sought through the item, not after the year's totals are summed and
// sorted. A bound inside a month reads that month's lines once (L), or the bin cards each item's
// own lines of that month in date order; the other months stay kept.
TEST_F(StockQueries, FirstPagesSeekTheFirstItemsKeptTotals)
{
    // The 12th cuts July in two, whereas the plain July filter runs from the first to the last day
    // of the month and needs no single lines.
    BalanceFilter split = julyBalances();
    split.from = QDate(2023, 7, 12);
    BinCardFilter year;
    year.openingDate = QDate(2023, 7, 1);
    BinCardFilter period = year;
    period.period = true;
    period.from = QDate(2023, 7, 12);
    period.to = QDate(2023, 7, 20);
    // Goes down from the categories through the sub-categories to the query of the items. That
    // innermost query is the one that reads the totals, so its plan is the one to check.
    const auto grouped = [this](const BalanceFilter &filter) {
        const ShapedQuery items =
            balancesPrintData(scope, filter).chapters.at(0).child.chapters.at(0).child;
        return std::make_pair(items.sql, items.params);
    };
    // Takes the plan of the first 100 rows and not of the whole report, since the cost of showing
    // a first page is what matters here.
    const auto page = [](const ReportQuery &query) {
        const ReportQuery first = ReportQueries::page(query, 0, 100);
        return std::make_pair(first.sql, first.params);
    };
    const auto cards = [this](const BinCardFilter &filter) {
        const ShapedQuery query = binCardData(scope, filter);
        return std::make_pair(query.sql, query.params);
    };
    struct Case
    {
        const char *name;
        std::pair<QString, QVariantList> query;
        bool sorted; // the catalogue alone is put in order (O) before the rows are read
        // Kept means no single lines are needed, Once that the split month's lines are gathered
        // for all items in one go, ItemByItem that they are sought anew for each item by date.
        enum { Kept, Once, ItemByItem } split; // how the lines of a month a bound splits are read
    };
    const QList<Case> cases = {
        {"balances, whole months", page(balancesQuery(scope, julyBalances())), false, Case::Kept},
        {"balances, a split month", page(balancesQuery(scope, split)), false, Case::Once},
        {"grouped balances", grouped(julyBalances()), true, Case::Kept},
        {"grouped balances, a split month", grouped(split), true, Case::Once},
        {"bin cards, the year", cards(year), false, Case::Kept},
        {"bin cards, a period", cards(period), false, Case::ItemByItem},
        {"expiry", page(expiryQuery(scope, {}, Clock::today())), false, Case::Kept},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString plan = queryPlan(c.query.first, c.query.second);
        ASSERT_FALSE(plan.isEmpty());
        SCOPED_TRACE(plan.toStdString());
        // The totals must be sought through all three key columns; a plan that used only company
        // and year would read the whole year's totals for one page. The texts compared are
        // SQLite's plan wording with the query's own aliases, so renaming K, O, L or the index
        // breaks this test though the query may be as fast as before.
        EXPECT_TRUE(plan.contains(QStringLiteral("K USING PRIMARY KEY (CompanyID=? AND FYID=? AND "
                                                 "ItemCode=?)")));
        // The sorts over more than one item: the catalogue's order (O) and the split month's
        // lines by item (L), no other (an item's own batches may be put in order).
        EXPECT_EQ(plan.count(QStringLiteral("TEMP B-TREE"))
                      - plan.count(QStringLiteral("TEMP B-TREE FOR RIGHT PART")),
                  int(c.sorted) + int(c.split == Case::Once));
        // The grouped balances with a split month are the one case with both, so two sorts are
        // expected there: one for O and one for L.
        EXPECT_EQ(plan.contains(QStringLiteral("MATERIALIZE O")), c.sorted);
        EXPECT_EQ(plan.contains(QStringLiteral("MATERIALIZE L")), c.split == Case::Once);
        EXPECT_EQ(plan.contains(QStringLiteral("KX_StockLineDates_Dated (CompanyID=? AND FYID=? "
                                               "AND ItemCode=? AND LineDate>? AND LineDate<?)")),
                  c.split == Case::ItemByItem);
    }
}

// Each card's lines come in date order from the dated lines' index: no item's lines are sorted
// before its card is read, with or without a period, for every item or a range. (A category's
// items are read one after the other, each item's lines sorted on their own.)
TEST_F(StockQueries, BinCardLinesAreReadInDateOrderWithoutASort)
{
    BinCardFilter filter;
    filter.openingDate = filter.from = QDate(2023, 7, 12);
    filter.to = QDate(2023, 7, 31);
    for (const bool period : {false, true}) {
        for (const ItemSelection::Kind kind :
             {ItemSelection::Kind::All, ItemSelection::Kind::Range}) {
            SCOPED_TRACE(std::to_string(period) + " " + std::to_string(int(kind)));
            filter.period = period;
            // "ZZZ" sorts after the codes in the test year, so the range is in effect open at its
            // end.
            filter.items = {kind, {}, {}, StockYear::ItemA, QStringLiteral("ZZZ")};
            // Only the child query that reads the cards' lines is examined, not the one that lists
            // the cards.
            const ShapedQuery lines = binCardData(scope, filter).chapters.first().child;
            const QString text = queryPlan(lines.sql, lines.params);
            EXPECT_TRUE(text.contains(QStringLiteral("KX_StockLineDates_Dated")))
                << text.toStdString();
            // SQLite names a temporary B-tree in its plan when it has to sort by itself. Its
            // absence proves that the index already delivers the lines in order.
            EXPECT_FALSE(text.contains(QStringLiteral("TEMP B-TREE"))) << text.toStdString();
        }
    }
}

TEST_F(StockQueries, BalancesCostIsTheAverageOfTheCountedReceipts)
{
    ASSERT_TRUE(prepareBalances(mDb, scope, julyBalances()));
    RecordSet rows = open(balancesQuery(scope, julyBalances()));
    rows.moveFirst();
    // Issues do not enter the average: the sale of 30 lowers the quantity in hand but leaves the
    // cost at 11.
    EXPECT_DOUBLE_EQ(rows.value(QStringLiteral("ValuationCost2")).toDouble(),
                     11.0); // (1000 + 650) / 150
    EXPECT_EQ(rows.value(QStringLiteral("Unit")).toString(), QStringLiteral("Pcs"));
    EXPECT_EQ(rows.value(QStringLiteral("ItemName")).toString(), QStringLiteral("Aspirin"));
}

TEST_F(StockQueries, GroupedPrintDataHoldsTheWindowsItemsUnderTheirSubCategories)
{
    ASSERT_TRUE(prepareBalances(mDb, scope, julyBalances()));
    struct Case
    {
        const char *name;
        std::optional<int> brand;
        QStringList items;
    };
    for (const Case &c :
         {Case{"no brand: items without a brand too", {}, {StockYear::ItemA, StockYear::ItemB}},
          Case{"a brand", StockYear::Acme, {StockYear::ItemA}}}) {
        SCOPED_TRACE(c.name);
        BalanceFilter filter = julyBalances();
        filter.brandId = c.brand;
        RecordSet categories;
        QString error;
        ASSERT_TRUE(openShaped(categories, mDb, balancesPrintData(scope, filter), &error))
            << error.toStdString();
        ASSERT_EQ(categories.recordCount(), 1); // the services' category is not printed
        EXPECT_EQ(categories.value(QStringLiteral("CatName")).toString(),
                  QStringLiteral("Medicines"));
        // A chapter holds the child rows of the parent's current row, so the parent must stand on
        // the right row before its chapter is asked for.
        RecordSet subCategories = categories.chapter(QStringLiteral("level2"));
        ASSERT_EQ(subCategories.recordCount(), 2); // MED02 has no items and is still a row
        RecordSet items = subCategories.chapter(QStringLiteral("level3"));
        QStringList codes;
        double total = 0;
        // There is no moveFirst here: a chapter stands on its first row when it is handed out, and
        // on eof at once when it is empty.
        for (; !items.eof(); items.moveNext()) {
            codes << items.value(QStringLiteral("ItemCode")).toString();
            total += items.value(QStringLiteral("ItemValues")).toDouble();
        }
        EXPECT_EQ(codes, c.items);
        // The same total with and without the brand, because MEDA02, which the brand leaves out,
        // has a value of 0.
        EXPECT_DOUBLE_EQ(total, 1320);
        // Moves on to the sub-category without items; the chapter asked for next belongs to that
        // row and is empty.
        subCategories.moveNext();
        EXPECT_EQ(subCategories.chapter(QStringLiteral("level3")).recordCount(), 0);
    }

    // One sub-category: its category with that sub-category alone.
    BalanceFilter filter = julyBalances();
    filter.items = {
        ItemSelection::Kind::SubCategory, QStringLiteral("MED"), QStringLiteral("MED02"), {}, {}};
    RecordSet categories;
    ASSERT_TRUE(openShaped(categories, mDb, balancesPrintData(scope, filter)));
    // The chosen sub-category has no items, and its category is still returned with that one row
    // below it.
    EXPECT_EQ(categories.chapter(QStringLiteral("level2")).recordCount(), 1);
}

TEST_F(StockQueries, BalancesWorkbookPutsTheTotalOneEmptyRowBelowTheItems)
{
    ASSERT_TRUE(prepareBalances(mDb, scope, julyBalances()));
    ReportParameters parameters{{QStringLiteral("fyId"), scope.fyid},
                                {QStringLiteral("companyId"), scope.companyId},
                                {QStringLiteral("from"), QDate(2023, 7, 1)},
                                {QStringLiteral("to"), QDate(2023, 7, 31)}};
    // The empty selection stands for all items, so both of them are expected in the sheet.
    putSelection(parameters, {});
    const ReportSummary summary = summaryOf(balancesReport(), parameters);
    EXPECT_EQ(totalText(balancesReport(), summary, QStringLiteral("ItemValues")),
              QStringLiteral("1320.00"));
    const QString path = folderPath(QStringLiteral("balances.xlsx"));
    QString error;
    ASSERT_TRUE(
        writeXlsx(balancesSheet(mDb, parameters, summary, QStringLiteral("Rs")), path, &error))
        << error.toStdString();
    XlsxReader book;
    ASSERT_TRUE(book.load(path, &error)) << error.toStdString();
    EXPECT_EQ(book.text(QStringLiteral("A1")), QStringLiteral("Inventory Balances"));
    EXPECT_EQ(book.text(QStringLiteral("A2")),
              QStringLiteral("From July 01, 2023 To July 31, 2023"));
    EXPECT_EQ(book.text(QStringLiteral("I4")), QStringLiteral("Value"));
    EXPECT_EQ(book.rows(), (QList<int>{1, 2, 4, 5, 6, 8})); // N = 2: the total on row N + 6
    EXPECT_EQ(book.text(QStringLiteral("A5")), StockYear::ItemA);
    EXPECT_DOUBLE_EQ(book.cell(QStringLiteral("I5"))->number, 1320);
    // Unlike the ledger, where a missing quantity leaves no cell, the balances write their zeros.
    EXPECT_DOUBLE_EQ(book.cell(QStringLiteral("C6"))->number, 0); // a zero, not an empty cell
    EXPECT_EQ(book.text(QStringLiteral("C8")),
              QStringLiteral("Total Value of Inventory in Hand  Rs"));
    EXPECT_DOUBLE_EQ(book.cell(QStringLiteral("I8"))->number, 1320);
    EXPECT_TRUE(book.cell(QStringLiteral("I8"))->bold);
    EXPECT_NEAR(book.columnWidth(2), 40, 1);
}

// Quantities reach the workbooks as the windows show them, to two places: the balances' in, out
// and closing quantities and the ledger's running balance, differences of sums that carry a
// binary remainder (100.1 + 50.2 - 144.7 is 5.599999999999966, shown 5.60).
TEST_F(StockQueries, WorkbookQuantitiesAreRoundedToThePlacesTheWindowShows)
{
    QString error;
    // Writes one posted document that is not cancelled, with a single line for MEDA02 at location
    // 1. The column name is joined into the SQL because names cannot be bound as values, so
    // callers must pass a fixed column name. A failing ASSERT leaves only this lambda, not the
    // test.
    const auto document = [&](int kind, int docNo, const char *date, const char *column,
                              double quantity) {
        QSqlQuery header = mDb.query(
            QStringLiteral("INSERT INTO Transactions (DocNo, TranType, TranDate, Posted, Cancel, "
                           "InvLedger, FYID, CompanyID) VALUES (?, ?, ?, 1, 0, 0, ?, ?)"),
            {docNo, kind, QString::fromLatin1(date), StockYear::Year, StockYear::Company}, &error);
        ASSERT_TRUE(header.isActive()) << error.toStdString();
        // The line refers to its document by number, so the document has to be inserted first and
        // its new number read back from that query.
        ASSERT_TRUE(mDb.exec(QStringLiteral("INSERT INTO StockFlow (TranNo, Serial, ItemCode, ")
                                 + QLatin1String(column)
                                 + QStringLiteral(", LocationID) VALUES (?, 1, ?, ?, 1)"),
                             {header.lastInsertId(), StockYear::ItemB, quantity}, &error))
            << error.toStdString();
    };
    document(21, 11, "2023-07-03", "StockIn", 100.1);
    document(21, 12, "2023-07-04", "StockIn", 50.2);
    document(32, 11, "2023-07-20", "StockOut", 144.7);

    ASSERT_TRUE(prepareBalances(mDb, scope, julyBalances()));
    ReportParameters balances{{QStringLiteral("fyId"), scope.fyid},
                              {QStringLiteral("companyId"), scope.companyId},
                              {QStringLiteral("from"), QDate(2023, 7, 1)},
                              {QStringLiteral("to"), QDate(2023, 7, 31)}};
    putSelection(balances, {});
    const QList<QVariantList> read =
        values(open(balancesReport().query(balances)), {"ItemCode", "QtyIn", "ClBal"});
    ASSERT_EQ(read.size(), 2);
    // Guards the test itself. If the sum came out as exactly 5.6, the checks below would pass
    // without any rounding, and other quantities would have to be picked.
    ASSERT_NE(read.at(1).at(2).toDouble(), 5.6) << "the closing quantity carries a remainder";

    const QString balancesPath = folderPath(QStringLiteral("balances.xlsx"));
    ASSERT_TRUE(writeXlsx(
        balancesSheet(mDb, balances, summaryOf(balancesReport(), balances), QStringLiteral("Rs")),
        balancesPath, &error))
        << error.toStdString();
    XlsxReader book;
    ASSERT_TRUE(book.load(balancesPath, &error)) << error.toStdString();
    ASSERT_EQ(book.text(QStringLiteral("A6")), StockYear::ItemB);
    // Row 6 is the second item, with opening, in, out and closing in C to F: 0 + 150.3 - 144.7 =
    // 5.6. The text of the cell is compared, so a stored 5.599999999999966 fails even though a
    // spreadsheet would display it as 5.60.
    const std::pair<const char *, const char *> balanceCells[] = {
        {"C6", "0"}, {"D6", "150.3"}, {"E6", "144.7"}, {"F6", "5.6"}};
    for (const auto &[cell, shown] : balanceCells) {
        ASSERT_NE(book.cell(QString::fromLatin1(cell)), nullptr) << cell;
        EXPECT_EQ(book.cell(QString::fromLatin1(cell))->text, QString::fromLatin1(shown)) << cell;
    }

    LedgerFilter filter = july(StockYear::ItemB);
    // From the 1st on the three new documents are rows of the period, so nothing is brought
    // forward and the default opening fits.
    filter.from = QDate(2023, 7, 1);
    const ReportParameters ledger = ledgerParameters(filter, {});
    const QString ledgerPath = folderPath(QStringLiteral("ledger.xlsx"));
    ASSERT_TRUE(
        writeXlsx(ledgerSheet(mDb, ledger, summaryOf(ledgerReport(), ledger)), ledgerPath, &error))
        << error.toStdString();
    ASSERT_TRUE(book.load(ledgerPath, &error)) << error.toStdString();
    // Three lines fill rows 6 to 8, row 9 is empty and the totals are on row 10. The balance runs
    // 100.1, then 150.3, then 5.6, and the closing in N10 must be rounded like the last line in
    // N8.
    const std::pair<const char *, const char *> ledgerCells[] = {
        {"E6", "100.1"}, {"N6", "100.1"},  {"N7", "150.3"}, {"F8", "144.7"},
        {"N8", "5.6"},   {"E10", "150.3"}, {"N10", "5.6"}};
    for (const auto &[cell, shown] : ledgerCells) {
        ASSERT_NE(book.cell(QString::fromLatin1(cell)), nullptr) << cell;
        EXPECT_EQ(book.cell(QString::fromLatin1(cell))->text, QString::fromLatin1(shown)) << cell;
    }
}

// ---- Expiry ----

TEST_F(StockQueries, ExpiryListsBatchesWithDaysFromTodayUnderAHorizon)
{
    struct Case
    {
        const char *name;
        std::optional<int> horizon; // list position
        std::optional<int> location;
        QList<QVariantList> rows; // ItemCode, BatchNo, ExpiryDays, BalQty
    };
    const QVariant none;
    const QString a = StockYear::ItemA;
    // An item without batches is listed once with nulls as long as no horizon is set. With a
    // horizon it goes, because it has no expiry date that could fall under it.
    const QVariantList bEmpty{StockYear::ItemB, none, none, none};
    // The batch that expires in exactly 30 days is outside the first horizon and inside the
    // second, which pins the bound as exclusive. B1 holds 70 over all locations and -30 at
    // location 2, where only the sale took place, so the other 100 lie elsewhere.
    const QList<Case> cases = {
        {"no horizon",
         {},
         {},
         {{a, QStringLiteral("12345"), 30.0, 50.0},
          {a, QStringLiteral("B1"), -10.0, 70.0},
          bEmpty}},
        {"1 Month: strictly before today + 30", 0, {}, {{a, QStringLiteral("B1"), -10.0, 70.0}}},
        {"2 Months",
         1,
         {},
         {{a, QStringLiteral("12345"), 30.0, 50.0}, {a, QStringLiteral("B1"), -10.0, 70.0}}},
        {"12 Months",
         6,
         {},
         {{a, QStringLiteral("12345"), 30.0, 50.0}, {a, QStringLiteral("B1"), -10.0, 70.0}}},
        {"one location", {}, 2, {{a, QStringLiteral("B1"), -10.0, -30.0}, bEmpty}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ExpiryFilter filter;
        filter.locationId = c.location;
        // An unset horizon differs from position 0, which is the shortest one. Passing 0 for
        // "none" would hide the batches that expire later.
        if (c.horizon)
            filter.horizonDays = expiryHorizonDays(*c.horizon);
        const RecordSet rows = open(expiryQuery(scope, filter, Clock::today()));
        EXPECT_EQ(values(rows, {"ItemCode", "BatchNo", "ExpiryDays", "BalQty"}), c.rows);
    }
    EXPECT_EQ(expiryHorizons().size(), 7);
    EXPECT_EQ(expiryHorizons().at(4), QStringLiteral("6 Months"));
    // The last entry is a year of 365 days and not twelve times the 30 days of the first.
    EXPECT_EQ(expiryHorizonDays(6), 365);
    // Positions outside 0 to 6 give no horizon. A Qt combo box reports -1 when nothing is chosen,
    // so that value can really arrive here.
    EXPECT_FALSE(expiryHorizonDays(-1));
    EXPECT_FALSE(expiryHorizonDays(7));

    // The batch number stays a text; ordering by days puts the expired batch first.
    ExpiryFilter filter;
    filter.horizonDays = 60;
    // Without this the rows come in batch order, 12345 before B1; by days, -10 comes before 30.
    filter.byDays = true;
    RecordSet rows = open(expiryQuery(scope, filter, Clock::today()));
    rows.moveFirst();
    EXPECT_EQ(rows.value(QStringLiteral("BatchNo")).toString(), QStringLiteral("B1"));
    rows.moveNext();
    // The second row is batch 12345, whose digits could pass for a number. It must come back as
    // text.
    EXPECT_EQ(rows.value(QStringLiteral("BatchNo")).typeId(), QMetaType::QString);
}

// ---- Bin cards ----

TEST_F(StockQueries, RunningBalancesAreStoredOnCountedLinesOnly)
{
    // Lines that do not count keep what they hold.
    ASSERT_TRUE(mDb.exec(QStringLiteral("UPDATE StockFlow SET Balance = -1")));
    QString error;
    // The -1 set on all lines beforehand tells a line that was never written from one that was
    // given a value, which a null or 0 would not show as clearly.
    ASSERT_TRUE(storeRunningBalances(mDb, scope, &error)) << error.toStdString();
    ASSERT_TRUE(storeRunningBalances(mDb, scope, &error)) << error.toStdString(); // again: the same
    RecordSet rows =
        open({QStringLiteral("SELECT TranNo, Balance FROM StockFlow ORDER BY FlowId"), {}});
    // The first three lines count and run 100, 150, 120. The last four still hold -1, so the
    // storing neither fills them in nor clears them.
    EXPECT_EQ(values(rows, {"TranNo", "Balance"}),
              (QList<QVariantList>{{double(mYear.opening), 100.0},
                                   {double(mYear.purchase), 150.0},
                                   {double(mYear.sale), 120.0},
                                   {double(mYear.unpostedSale), -1.0},
                                   {double(mYear.cancelledPurchase), -1.0},
                                   {double(mYear.challan), -1.0},
                                   {double(mYear.otherCompany), -1.0}}));
}

// The walk reads only the items whose lines or documents changed since the last one; after every
// kind of change the stored quantities are those a walk over every line of the year would store.
TEST_F(StockQueries, RunningBalancesFollowEveryChangeSinceTheLastWalk)
{
    const auto stored = [this] {
        RecordSet rows = open({QStringLiteral("SELECT FlowId, Balance FROM StockFlow ORDER BY "
                                              "FlowId"),
                               {}});
        return values(rows, {"FlowId", "Balance"});
    };
    // Every counted line's running quantity recomputed from all the year's lines, the others as
    // they are.
    const auto walkedAll = [&] {
        // Forces a full walk and takes it back: all items are marked, the quantities stored and
        // read, then the rollback restores both balances and marks. The ordinary walk that follows
        // therefore starts from the same state as if this had not run.
        Transaction scratch(mDb);
        // IGNORE is needed because the change under test has already marked some items, and a
        // second mark for the same item would clash with the first.
        EXPECT_TRUE(mDb.exec(QStringLiteral("INSERT OR IGNORE INTO StaleRunningQuantities "
                                            "SELECT DISTINCT ?, ?, ItemCode FROM StockFlow"),
                             {scope.companyId, scope.fyid}));
        EXPECT_TRUE(storeRunningBalances(mDb, scope));
        // Must be read before the rollback, after which the table holds the old quantities again.
        const QList<QVariantList> rows = stored();
        scratch.rollback();
        return rows;
    };
    // The number of items waiting to be walked in this company and year: above zero after a
    // change, zero after a walk that succeeded.
    const auto marks = [this] {
        return mDb
            .scalar(QStringLiteral("SELECT COUNT(*) FROM StaleRunningQuantities WHERE "
                                   "CompanyID = ? AND FYID = ?"),
                    {scope.companyId, scope.fyid})
            .toInt();
    };
    QString error;
    // Writing the test year leaves marks of its own. This first walk clears them, so that the
    // marks counted later come from the step alone.
    ASSERT_TRUE(storeRunningBalances(mDb, scope, &error)) << error.toStdString();
    EXPECT_EQ(marks(), 0);
    struct Step
    {
        const char *name;
        QString sql;
        QVariantList params;
    };
    // The steps build on one another, so their order matters. The line of 40.5, for example, is
    // added to a sale that an earlier step has cancelled: it leaves a mark but does not count. The
    // quantities 62.125 and 40.5 are exact in binary, so no remainder blurs the comparison.
    const QList<Step> steps = {
        {"purchase quantity edited",
         QStringLiteral("UPDATE StockFlow SET StockIn = 62.125 WHERE TranNo = ?"),
         {mYear.purchase}},
        {"sale moved before the purchase",
         QStringLiteral("UPDATE Transactions SET TranDate = '2023-07-05' WHERE TranNo = ?"),
         {mYear.sale}},
        {"unposted sale posted",
         QStringLiteral("UPDATE Transactions SET Posted = 1 WHERE TranNo = ?"),
         {mYear.unpostedSale}},
        {"purchase un-posted",
         QStringLiteral("UPDATE Transactions SET Posted = 0 WHERE TranNo = ?"),
         {mYear.purchase}},
        {"cancelled purchase restored",
         QStringLiteral("UPDATE Transactions SET Cancel = 0 WHERE TranNo = ?"),
         {mYear.cancelledPurchase}},
        {"sale cancelled",
         QStringLiteral("UPDATE Transactions SET Cancel = 1 WHERE TranNo = ?"),
         {mYear.sale}},
        {"line moved to item B",
         QStringLiteral("UPDATE StockFlow SET ItemCode = ? WHERE TranNo = ?"),
         {StockYear::ItemB, mYear.cancelledPurchase}},
        {"other company's purchase moved into the company",
         QStringLiteral("UPDATE Transactions SET CompanyID = ? WHERE TranNo = ?"),
         {StockYear::Company, mYear.otherCompany}},
        {"opening deleted with its lines",
         QStringLiteral("DELETE FROM Transactions WHERE TranNo = ?"),
         {mYear.opening}},
        {"a line of 40.5 added to the sale",
         QStringLiteral("INSERT INTO StockFlow (TranNo, ItemCode, StockIn, LocationID) VALUES "
                        "(?, ?, 40.5, 1)"),
         {mYear.sale, StockYear::ItemA}},
        {"the challan moves stock",
         QStringLiteral("UPDATE Transactions SET InvLedger = 0 WHERE TranNo = ?"),
         {mYear.challan}},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        ASSERT_TRUE(mDb.exec(step.sql, step.params, &error)) << error.toStdString();
        // The step is plain SQL and nothing in the test sets a mark, so this proves that the
        // change itself leaves one. Without it the next walk would pass over the item and its
        // balances would stay old.
        EXPECT_GT(marks(), 0);
        // Worked out before the ordinary walk, while the marks of the step are still there, and
        // then compared with what that walk stores.
        const QList<QVariantList> expected = walkedAll();
        ASSERT_TRUE(storeRunningBalances(mDb, scope, &error)) << error.toStdString();
        EXPECT_EQ(stored(), expected);
        EXPECT_EQ(marks(), 0);
    }
    // A walk that fails writes nothing and keeps the marks.
    ASSERT_TRUE(mDb.exec(QStringLiteral("UPDATE StockFlow SET StockOut = 7 WHERE TranNo = ?"),
                         {mYear.sale}));
    // Restoring the sale makes its lines count again. Changing the quantity of a cancelled sale
    // alone would alter no running quantity and leave the walk nothing to fail on.
    ASSERT_TRUE(mDb.exec(QStringLiteral("UPDATE Transactions SET Cancel = 0 WHERE TranNo = ?"),
                         {mYear.sale}));
    ASSERT_TRUE(mDb.exec(
        QStringLiteral("CREATE TRIGGER RefuseBalance BEFORE UPDATE OF Balance ON StockFlow "
                       "BEGIN SELECT RAISE(ABORT, 'balances refused'); END")));
    const QList<QVariantList> before = stored();
    EXPECT_FALSE(storeRunningBalances(mDb, scope, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("balances refused"))) << error.toStdString();
    // Nothing may be half written: either the whole walk is stored or the old quantities stay.
    EXPECT_EQ(stored(), before);
    // The marks that are kept let the next walk do the same work again once the cause is gone, as
    // the lines below show.
    EXPECT_GT(marks(), 0);
    ASSERT_TRUE(mDb.exec(QStringLiteral("DROP TRIGGER RefuseBalance")));
    const QList<QVariantList> expected = walkedAll();
    ASSERT_TRUE(storeRunningBalances(mDb, scope, &error)) << error.toStdString();
    EXPECT_EQ(stored(), expected);
    // Proves that there was something to store; otherwise the checks after the failed walk could
    // pass by themselves.
    EXPECT_NE(stored(), before);
}

TEST_F(StockQueries, BinCardsCarryTheOpeningTheStoredLinesAndTheClosing)
{
    // The cards only read what is stored, so their balances would be empty without this.
    ASSERT_TRUE(storeRunningBalances(mDb, scope));
    struct Case
    {
        const char *name;
        BinCardFilter filter;
        QList<QVariantList> cards; // ItemCode, OpBalance, ClBalance, line count
    };
    BinCardFilter july;
    july.openingDate = QDate(2023, 7, 12);
    july.period = true;
    july.from = QDate(2023, 7, 12);
    july.to = QDate(2023, 7, 31);
    // Without a period all three lines are on the card, yet the opening of 150 is still that of
    // the given date. The closing is 120, the balance after the last line, and not the opening
    // plus the lines, which would be 150 + 150 - 30 = 270.
    BinCardFilter year;
    year.openingDate = QDate(2023, 7, 12); // taken even without a period
    // Nothing lies before the 1st, so the card opens at 0. The purchase comes after the 9th, which
    // leaves the opening line alone and a closing of 100.
    BinCardFilter early = july;
    early.openingDate = early.from = QDate(2023, 7, 1);
    early.to = QDate(2023, 7, 9);
    // The end lies before the start, so no line fits and the closing falls back to the opening of
    // 150.
    BinCardFilter reversed = july;
    reversed.to = QDate(2023, 7, 1);
    // The service's code lies between MEDA02 and "ZZZ" and still gets no card, whereas the same
    // kind of range in the balances takes services in.
    BinCardFilter range = year;
    range.items = {ItemSelection::Kind::Range, {}, {}, StockYear::ItemB, QStringLiteral("ZZZ")};
    const QList<Case> cases = {
        {"12-31 Jul", july, {{StockYear::ItemA, 150.0, 120.0, 1}, {StockYear::ItemB, 0.0, 0.0, 0}}},
        {"whole year",
         year,
         {{StockYear::ItemA, 150.0, 120.0, 3}, {StockYear::ItemB, 0.0, 0.0, 0}}},
        {"1-9 Jul", early, {{StockYear::ItemA, 0.0, 100.0, 1}, {StockYear::ItemB, 0.0, 0.0, 0}}},
        {"from after to: the opening closes",
         reversed,
         {{StockYear::ItemA, 150.0, 150.0, 0}, {StockYear::ItemB, 0.0, 0.0, 0}}},
        {"a range leaves services out", range, {{StockYear::ItemB, 0.0, 0.0, 0}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RecordSet cards;
        QString error;
        ASSERT_TRUE(openShaped(cards, mDb, binCardData(scope, c.filter), &error))
            << error.toStdString();
        QList<QVariantList> found;
        // The line count is taken inside the loop because the chapter belongs to the card the set
        // stands on at that moment.
        for (cards.moveFirst(); !cards.eof(); cards.moveNext())
            found << QVariantList{cards.value(QStringLiteral("ItemCode")),
                                  cards.value(QStringLiteral("OpBalance")).toDouble(),
                                  cards.value(QStringLiteral("ClBalance")).toDouble(),
                                  cards.chapter(QStringLiteral("ChildCmd")).recordCount()};
        EXPECT_EQ(found, c.cards);
    }

    RecordSet cards;
    ASSERT_TRUE(openShaped(cards, mDb, binCardData(scope, july)));
    cards.moveFirst();
    EXPECT_EQ(cards.value(QStringLiteral("InvName")).toString(),
              QStringLiteral("MEDA01   Aspirin"));
    // Taken while the set stands on the first card, so these are the lines of MEDA01. The 120 is
    // the stored balance of its one line in the period.
    RecordSet lines = cards.chapter(QStringLiteral("ChildCmd"));
    EXPECT_EQ(values(lines, {"TranRefShort", "Text1", "StockOut", "Balance", "LocationName"}),
              (QList<QVariantList>{{QStringLiteral("SI 1"), QStringLiteral("City Clinic"), 30.0,
                                    120.0, QStringLiteral("Shop")}}));
}

} // namespace
} // namespace meridex
