#include "profitfixture.h"

#include "base/documentkinds.h"
#include "platform/db/connection.h"
#include "reports/profit/invoiceprofit.h"
#include "reports/profit/itemsaleprofit.h"
#include "reports/profit/partyprofit.h"
#include "shell/parent.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>

#include <gtest/gtest.h>

namespace meridex {

namespace {

class ProfitWindows : public ProfitFixture
{
protected:
    template<typename W>
    W *open(const char *name)
    {
        auto *window = qobject_cast<W *>(parent()->openWindow(QString::fromLatin1(name)));
        EXPECT_NE(window, nullptr);
        if (window)
            window->Costing->setInterval(0);
        return window;
    }

    // Ticks "Period From" with the days of the year from and to.
    void period(ProfitWindow *window, int from, int to)
    {
        window->SelectionOpt[3]->setChecked(true);
        window->DateFrom->setDate(day(from));
        window->DateTo->setDate(day(to));
    }

    // Presses the button and waits for the report step that the costing step starts.
    void run(ProfitWindow *window, QPushButton *button)
    {
        button->click();
        EXPECT_FALSE(window->ViewBttn->isEnabled());
        EXPECT_FALSE(window->PrintBttn->isEnabled());
        EXPECT_TRUE(waitFor([window] { return window->ViewBttn->isEnabled(); }));
    }

    static QString totals(const ProfitWindow *window)
    {
        return window->STtl->text() + u'|' + window->CTtl->text() + u'|' + window->pTtl->text();
    }

    double storedCost(const QString &itemCode)
    {
        return db()
            .scalar(QStringLiteral("SELECT ValuationCost2 FROM StockLevel3 WHERE ItemCode = ?"),
                    {itemCode})
            .toDouble();
    }

    const QList<int> itemColumns = {0, 2, 4, 5, 6, 7};
    const QList<int> documentColumns = {0, 2, 3, 4, 5, 6};
};

// Item A: 10 sold at 100.00 and 2 returned, at the average cost of 60.00 of the purchases up to
// day 100; item B at 20.00; the service never. The whole year's cost of A is 75.00.
TEST_F(ProfitWindows, ItemProfitCostsThePeriodOrTheYear)
{
    struct Case
    {
        bool period;
        QStringList rows;
        QString totals;
    };
    const Case cases[] = {
        {true,
         {"PRA001|8.00|800.00|60.00|480.00|320.00", "PRB001|3.00|150.00|20.00|60.00|90.00"},
         "950.00|540.00|410.00"},
        {false,
         {"PRA001|8.00|800.00|75.00|600.00|200.00", "PRB001|3.00|150.00|20.00|60.00|90.00"},
         "950.00|660.00|290.00"},
    };
    for (const Case &c : cases) {
        auto *window = open<ItemSaleProfit>("ItemSaleProfit");
        ASSERT_NE(window, nullptr);
        if (c.period)
            period(window, 1, 100);
        run(window, window->ViewBttn);
        EXPECT_EQ(rows(window->DetailGrid, itemColumns), c.rows) << c.period;
        EXPECT_EQ(totals(window), c.totals) << c.period;
        EXPECT_DOUBLE_EQ(storedCost(ItemA), c.period ? 60 : 75);
        EXPECT_TRUE(responder.texts().isEmpty()) << responder.texts().join(u'\n').toStdString();
        ASSERT_TRUE(parent()->closeChildWindow(QStringLiteral("ItemSaleProfit")));
    }
}

// A rate adjustment of all 8 units left of A moves no quantity net but 80.00 of value: A stays
// listed, so the item totals still equal the invoice totals without the service.
TEST_F(ProfitWindows, ItemProfitKeepsRateAdjustmentsAndMatchesInvoiceTotals)
{
    write({.kind = DocKind::SaleReturn,
           .day = 40,
           .party = Customer,
           .lines = {{ItemA, 8, 10}},
           .invLedger = true});
    auto *items = open<ItemSaleProfit>("ItemSaleProfit");
    ASSERT_NE(items, nullptr);
    period(items, 1, 100);
    run(items, items->ViewBttn);
    EXPECT_EQ(rows(items->DetailGrid, itemColumns),
              QStringList({"PRA001|0.00|720.00|60.00|0.00|720.00",
                           "PRB001|3.00|150.00|20.00|60.00|90.00"}));
    EXPECT_EQ(totals(items), "870.00|60.00|810.00");

    // The same customer's documents in the invoice profit: the service is billed to the other.
    auto *invoices = open<InvoiceProfit>("InvoiceProfit");
    ASSERT_NE(invoices, nullptr);
    period(invoices, 1, 100);
    invoices->SelectionOpt[0]->setChecked(true);
    invoices->ACodeTxt->setText(QString::number(Customer));
    run(invoices, invoices->ViewBttn);
    items->SelectionOpt[0]->setChecked(true);
    items->ACodeTxt->setText(QString::number(Customer));
    run(items, items->ViewBttn);
    EXPECT_EQ(totals(items), "720.00|0.00|720.00");
    EXPECT_EQ(totals(invoices), totals(items));
}

// One row per document: the tax invoice at its lines' value (tax, discount and carriage
// outside), the return negative, the service costed at its own cost; unposted, cancelled and
// the other company's invoices absent. The party totals equal the invoice totals.
TEST_F(ProfitWindows, InvoiceAndPartyProfit)
{
    auto *invoices = open<InvoiceProfit>("InvoiceProfit");
    ASSERT_NE(invoices, nullptr);
    period(invoices, 1, 100);
    run(invoices, invoices->ViewBttn);
    EXPECT_EQ(rows(invoices->DetailGrid, documentColumns),
              QStringList({"STI 4|12001002|Ali Traders|1000.00|600.00|400.00",
                           "SR 5|12001002|Ali Traders|(200.00)|(120.00)|(80.00)",
                           "SI 6|12001003|Bilal & Sons|250.00|90.00|160.00"}));
    EXPECT_EQ(totals(invoices), "1050.00|570.00|480.00");

    auto *parties = open<PartyProfit>("PartyProfit");
    ASSERT_NE(parties, nullptr);
    EXPECT_EQ(parties->SelectionOpt[0], nullptr);
    period(parties, 1, 100);
    run(parties, parties->ViewBttn);
    EXPECT_EQ(rows(parties->DetailGrid, {0, 1, 2, 3, 4}),
              QStringList({"12001002|Ali Traders|800.00|480.00|320.00",
                           "12001003|Bilal & Sons|250.00|90.00|160.00"}));
    EXPECT_EQ(totals(parties), totals(invoices));

    // Each prints its rows and totals with the period line; without the period box the line
    // ends on today and the year's documents count.
    const QString symbol = parent()->session().CurrencySymbol;
    run(invoices, invoices->PrintBttn);
    parties->SelectionOpt[3]->setChecked(false);
    run(parties, parties->PrintBttn);
    ASSERT_EQ(printed.size(), 2);
    const QList<QStringList> expected = {
        {"Invoice-Wise Profit Details",
         "For The Period From  " + day(1).toString("MMMM dd, yyyy") + "  To  "
             + day(100).toString("MMMM dd, yyyy"),
         "STI 4", "SR 5", "(200.00)", "SI 6", "1,050.00", "570.00", "480.00", "Total  " + symbol},
        {"Party-Wise Profit Details",
         "For The Period Ended On  " + day(100).toString("MMMM dd, yyyy"), "Ali Traders", "800.00",
         "600.00", "200.00", "Bilal & Sons", "1,050.00", "690.00", "360.00", "Total  " + symbol},
    };
    for (int i = 0; i < 2; ++i) {
        QStringList texts;
        for (const ReportPage &page : printed.at(i))
            texts << page.texts();
        for (const QString &text : expected.at(i))
            EXPECT_TRUE(texts.contains(text)) << text.toStdString();
    }
}

// The costing step and the query take the filters as they stood at the click: a change made
// while the step is pending reaches neither.
TEST_F(ProfitWindows, ReportStepUsesTheFiltersOfTheClick)
{
    auto *invoices = open<InvoiceProfit>("InvoiceProfit");
    ASSERT_NE(invoices, nullptr);
    invoices->Costing->setInterval(200);
    period(invoices, 1, 25);
    // Days 1 to 25: the tax invoice alone, A costed by the purchases of days 5 and 10.
    invoices->ViewBttn->click();
    EXPECT_FALSE(invoices->ViewBttn->isEnabled());
    invoices->SelectionOpt[3]->setChecked(false);
    invoices->SelectionOpt[0]->setChecked(true);
    invoices->ACodeTxt->setText(QString::number(Customer2));
    ASSERT_TRUE(waitFor([invoices] { return invoices->ViewBttn->isEnabled(); }));
    EXPECT_EQ(rows(invoices->DetailGrid, documentColumns),
              QStringList({"STI 4|12001002|Ali Traders|1000.00|600.00|400.00"}));
    EXPECT_DOUBLE_EQ(storedCost(ItemA), 60);
}

// Each run reads the year's lines once and keeps its rows for the grid, the totals and the
// print-out: a second run takes in a document written since, a window's rows stay its own while
// another window runs, and closing the window frees them.
TEST_F(ProfitWindows, EachRunKeepsItsOwnRows)
{
    struct Case
    {
        const char *window;
        QString before;
        QString after; // with B 1 at 40.00 (cost 20.00) sold on day 50
    };
    const Case cases[] = {
        {"ItemSaleProfit", "950.00|540.00|410.00", "990.00|560.00|430.00"},
        {"InvoiceProfit", "1050.00|570.00|480.00", "1090.00|590.00|500.00"},
        {"PartyProfit", "1050.00|570.00|480.00", "1090.00|590.00|500.00"},
    };
    const auto keptTables = [this] {
        return parent()
            ->MDXconn
            .scalar(QStringLiteral("SELECT COUNT(*) FROM temp.sqlite_master WHERE type = "
                                   "'table'"))
            .toInt();
    };
    // The other window, run over days 1 to 25: the tax invoice alone.
    auto *other = open<InvoiceProfit>("InvoiceProfit");
    ASSERT_NE(other, nullptr);
    period(other, 1, 25);
    run(other, other->ViewBttn);
    const QStringList otherRows = {"STI 4|12001002|Ali Traders|1000.00|600.00|400.00"};
    ASSERT_EQ(rows(other->DetailGrid, documentColumns), otherRows);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window);
        ProfitWindow *window = other;
        if (QLatin1String(c.window) != QLatin1String("InvoiceProfit")) {
            window = open<ProfitWindow>(c.window);
            ASSERT_NE(window, nullptr);
        }
        period(window, 1, 100);
        run(window, window->ViewBttn);
        EXPECT_EQ(totals(window), c.before);
        const qint64 sold = write({.kind = DocKind::SaleInvoice,
                                   .day = 50,
                                   .party = Customer,
                                   .lines = {{ItemB, 1, 40}}});
        run(window, window->ViewBttn);
        EXPECT_EQ(totals(window), c.after);
        if (window != other) {
            // The other window's rows are still those of its own run.
            ASSERT_TRUE(other->ShowReport());
            EXPECT_EQ(rows(other->DetailGrid, documentColumns), otherRows);
            const int kept = keptTables();
            ASSERT_TRUE(parent()->closeChildWindow(QString::fromLatin1(c.window)));
            EXPECT_EQ(keptTables(), kept - 1);
        } else {
            period(other, 1, 25);
            run(other, other->ViewBttn);
        }
        for (const char *table : {"StockFlow", "Transactions"})
            ASSERT_TRUE(db().exec(
                QStringLiteral("DELETE FROM %1 WHERE TranNo = ?").arg(QLatin1String(table)),
                {sold}));
    }
}

// The checks of Display and Print in their order, each as soon as those before it pass; a
// refused click starts no costing step.
TEST_F(ProfitWindows, ItemProfitChecksInOrder)
{
    auto *window = open<ItemSaleProfit>("ItemSaleProfit");
    ASSERT_NE(window, nullptr);
    window->SelectOpt->click();
    window->SubTypeOpt->setChecked(true);
    window->SelectSub->setChecked(true);
    window->SelectionOpt[0]->setChecked(true);
    window->ACodeTxt->setText(QStringLiteral("99999999"));
    window->SelectionOpt[1]->setChecked(true);
    window->EmployeeList->setEditText(QStringLiteral("Kam"));
    struct Step
    {
        std::function<void()> correction;
        QString title;
        QString text;
    };
    const QList<Step> steps = {
        {[] {}, "Select Sub Inventory Category", "Select sub inventory category to view analysis."},
        {[window] { window->SubTypeOpt->setChecked(false); }, "Select Category",
         "Select an inventory category to view analysis."},
        {[window] { window->Cat->setEditText(QStringLiteral("Medicines")); }, "Select Brand Name",
         "Select brand name to print analysis."},
        {[window] { window->SelectSub->setChecked(false); }, "Invalid Party",
         "Select a valid party to print analysis"},
        {[window] { window->ACodeTxt->setText(QString::number(Customer)); }, "Invalid Employee",
         "Select a valid employee to print analysis"},
    };
    for (const Step &step : steps) {
        step.correction();
        responder.clear();
        window->PrintBttn->click();
        EXPECT_EQ(responder.lastTitle(), step.title);
        EXPECT_EQ(responder.lastText(), step.text);
        EXPECT_TRUE(window->PrintBttn->isEnabled());
        EXPECT_FALSE(window->Costing->isActive());
    }
    EXPECT_TRUE(printed.isEmpty());
}

// The item filters narrow the items listed (a sub-category, a brand) and the print-out's groups
// alike; the employee and party filters narrow the documents whose lines count.
TEST_F(ProfitWindows, ItemProfitFilters)
{
    auto *window = open<ItemSaleProfit>("ItemSaleProfit");
    ASSERT_NE(window, nullptr);
    period(window, 1, 100);
    window->SelectOpt->click();
    window->Cat->setEditText(QStringLiteral("Medicines"));
    window->SubTypeOpt->setChecked(true);
    window->SubList->setEditText(QStringLiteral("Syrups"));
    run(window, window->PrintBttn);
    EXPECT_EQ(rows(window->DetailGrid, itemColumns),
              QStringList({"PRB001|3.00|150.00|20.00|60.00|90.00"}));
    ASSERT_EQ(printed.size(), 1);
    QStringList texts;
    for (const ReportPage &page : printed.first())
        texts << page.texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("Medicines - Syrups")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Medicines - Tablets")));

    window->SubTypeOpt->setChecked(false);
    window->SelectSub->setChecked(true);
    window->SubCat->setEditText(QStringLiteral("Acme"));
    run(window, window->ViewBttn);
    EXPECT_EQ(rows(window->DetailGrid, itemColumns),
              QStringList({"PRA001|8.00|800.00|60.00|480.00|320.00"}));

    window->SelectSub->setChecked(false);
    window->SelectionOpt[1]->setChecked(true);
    window->EmployeeList->setEditText(QStringLiteral("Kamran"));
    run(window, window->ViewBttn);
    EXPECT_EQ(rows(window->DetailGrid, itemColumns),
              QStringList({"PRB001|3.00|150.00|20.00|60.00|90.00"}));
    EXPECT_TRUE(responder.texts().isEmpty()) << responder.texts().join(u'\n').toStdString();
}

// A bonus quantity is costed but adds nothing to the sale value.
TEST_F(ProfitWindows, BonusQuantitiesAreCosted)
{
    write({.kind = DocKind::SaleInvoice,
           .day = 70,
           .party = Customer2,
           .lines = {{.itemCode = ItemB, .quantity = 2, .rate = 50, .bonus = 1}}});
    auto *invoices = open<InvoiceProfit>("InvoiceProfit");
    ASSERT_NE(invoices, nullptr);
    period(invoices, 65, 100);
    run(invoices, invoices->ViewBttn);
    EXPECT_EQ(rows(invoices->DetailGrid, documentColumns),
              QStringList({"SI 10|12001003|Bilal & Sons|100.00|60.00|40.00"}));
}

// ItemProfits: a group per sub-category of the selection with its "Gross Total", the groups
// adding up to the "Grand Total", which is the grid's; the services' sub-category never.
TEST_F(ProfitWindows, ItemProfitsPrintsOneGroupPerSubCategory)
{
    auto *window = open<ItemSaleProfit>("ItemSaleProfit");
    ASSERT_NE(window, nullptr);
    period(window, 1, 100);
    run(window, window->PrintBttn);
    ASSERT_EQ(printed.size(), 1);
    QStringList texts;
    for (const ReportPage &page : printed.first())
        texts << page.texts();
    const QString symbol = parent()->session().CurrencySymbol;
    const QStringList expected = {"Item-Wise Profit Details",
                                  "For The Period From  " + day(1).toString("MMMM dd, yyyy")
                                      + "  To  " + day(100).toString("MMMM dd, yyyy"),
                                  "Medicines - Syrups",
                                  "PRB001",
                                  "3.00",
                                  "150.00",
                                  "20.00",
                                  "60.00",
                                  "90.00",
                                  "Gross Total  " + symbol,
                                  "3.00",
                                  "150.00",
                                  "60.00",
                                  "90.00",
                                  "Medicines - Tablets",
                                  "PRA001",
                                  "8.00",
                                  "800.00",
                                  "60.00",
                                  "480.00",
                                  "320.00",
                                  "Gross Total  " + symbol,
                                  "8.00",
                                  "800.00",
                                  "480.00",
                                  "320.00",
                                  "Grand Total  " + symbol,
                                  "11.00",
                                  "950.00",
                                  "540.00",
                                  "410.00"};
    qsizetype at = 0;
    for (const QString &text : expected) {
        at = texts.indexOf(text, at);
        ASSERT_GE(at, 0) << text.toStdString() << "\n" << texts.join(u'|').toStdString();
        ++at;
    }
    EXPECT_FALSE(texts.join(u'|').contains(QStringLiteral("Service")));
    EXPECT_EQ(totals(window), "950.00|540.00|410.00");
    EXPECT_FALSE(parent()->DetailRepRst.isOpen());
}

} // namespace

} // namespace meridex
