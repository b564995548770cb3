#include "documents/common/documentwindowfixture.h"
#include "platform/db/insertrow.h"
#include "platform/report/queryrows.h"
#include "platform/report/reportpage.h"
#include "reports/trading/saleorderstracking.h"
#include "reportframe/ordertracking.h"
#include "shell/parent.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>

namespace meridex {
namespace {

class SaleOrdersTrackingTest : public DocumentWindowFixture
{
protected:
    static constexpr qint64 Customer = 12001002;
    static constexpr qint64 OtherCustomer = 12001003;

    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        add("AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"},
            {Customer, "Ali Traders", 120, 12001});
        add("AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"},
            {OtherCustomer, "Bilal & Sons", 120, 12001});
        add("StockLevel1", {"CatID", "CatName"}, {"MED", "Medicines"});
        add("StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"MED01", "Tablets", "MED"});
        for (const char *code : {"MED010001", "MED010002"})
            add("StockLevel3", {"ItemCode", "ItemName", "Unit", "Status", "CatID", "SubCatID"},
                {code, QString::fromLatin1(code) == u"MED010001" ? "Widget" : "Gadget", "Pcs", 0,
                 "MED", "MED01"});
        loadCachedLists(true);
        mDay = parent()->session().FYStart.addDays(5);
    }

    // What keeps a document out: not posted, cancelled, lines out of stock, another year.
    enum Flag { Unposted = 1, Cancelled = 2, NoStock = 4, OtherYear = 8 };

    qint64 document(int kind, qint64 docNo, const QString &ref, qint64 party,
                    const QList<std::pair<QString, double>> &lines, int flags = 0)
    {
        qint64 tranNo = 0;
        QString error;
        EXPECT_TRUE(
            insertRow(db().database(), QStringLiteral("Transactions"),
                      {"DocNo", "DocNo2", "TranDate", "TranType", "D1", "PartyCode2", "text1",
                       "FYID", "CompanyID", "Posted", "Cancel", "InvLedger", "UserAdded",
                       "UserEdited", "LocationFrom", "LocationTo"},
                      {docNo, docNo, mDay.addDays(docNo).toString(Qt::ISODate), kind, ref, party,
                       party == Customer ? "Ali Traders" : "Bilal & Sons",
                       flags & OtherYear ? parent()->session().FYID + 1 : parent()->session().FYID,
                       parent()->session().CompanyID, !(flags & Unposted), bool(flags & Cancelled),
                       bool(flags & NoStock), 1, 1, 1, 1},
                      &error, &tranNo))
            << error.toStdString();
        int serial = 0;
        for (const auto &[item, quantity] : lines)
            add("StockFlow",
                {"TranNo", "Serial", "ItemCode", "ItemName", "StockOut", "Unit", "Rate"},
                {tranNo, ++serial, item, item == u"MED010001" ? "Widget" : "Gadget", quantity,
                 "Pcs", 5.0});
        return tranNo;
    }

    SaleOrdersTracking *open()
    {
        auto *window = qobject_cast<SaleOrdersTracking *>(
            parent()->openWindow(QStringLiteral("SaleOrdersTracking")));
        EXPECT_NE(window, nullptr);
        return window;
    }

    // The shown rows of a grid, each as its columns' texts joined by "|".
    static QStringList rows(const QTableView *grid, const QList<int> &columns)
    {
        QStringList texts;
        for (int row = 0; row < grid->model()->rowCount(); ++row) {
            QStringList cells;
            for (int column : columns)
                cells << grid->model()->index(row, column).data().toString();
            texts << cells.join(u'|');
        }
        return texts;
    }

    // An order PO-1 of 10 Widgets and 1 Gadget supplied by a stock-moving challan of 4 Widgets,
    // beside what must not count; an order PO-2 of 2 Widgets oversupplied with 5.
    void ordersAndSupplies()
    {
        document(93, 1, "PO-1", Customer, {{"MED010001", 10}, {"MED010002", 1}});
        mChallan = document(94, 1, "PO-1", Customer, {{"MED010001", 4}});
        document(31, 1, "PO-1", Customer, {{"MED010001", 3}}, NoStock);   // invoice, InvLedger 1
        document(35, 1, "PO-1", Customer, {{"MED010001", 2}});            // a sale return
        document(32, 1, "PO-9", Customer, {{"MED010001", 5}});            // another reference
        document(94, 2, "PO-1", OtherCustomer, {{"MED010001", 5}});       // another customer
        document(30, 1, "PO-1", Customer, {{"MED010001", 5}}, OtherYear); // another year
        document(31, 2, "PO-1", Customer, {{"MED010001", 5}}, Unposted);
        document(93, 2, "PO-2", OtherCustomer, {{"MED010001", 2}});
        mInvoice = document(31, 3, "PO-2", OtherCustomer, {{"MED010001", 5}});
        document(93, 3, "PO-3", Customer, {{"MED010001", 7}}, Cancelled); // a cancelled order
        document(93, 4, "PO-4", 0, {{"MED010001", 7}});                   // no customer
    }

    QDate mDay;
    qint64 mChallan = 0;
    qint64 mInvoice = 0;
};

TEST_F(SaleOrdersTrackingTest, OrderedAgainstPostedStockMovingSuppliesWithTheirFilters)
{
    ordersAndSupplies();
    SaleOrdersTracking *window = open();
    ASSERT_NE(window, nullptr);
    window->ViewBttn->click();
    // By customer name, then reference and serial; the oversupply in parentheses.
    const QList<int> shown = {0, 2, 3, 5, 6, 7};
    EXPECT_EQ(rows(window->OrderGrid, shown),
              (QStringList{"PO-1|Ali Traders|MED010001|10.00|4.00|6.00",
                           "PO-1|Ali Traders|MED010002|1.00|0.00|1.00",
                           "PO-2|Bilal & Sons|MED010001|2.00|5.00|(3.00)"}));
    // The supplies of the current line: the challan alone.
    EXPECT_EQ(rows(window->DetailGrid, {0, 2}), QStringList{"DC 1|4.00"});
    EXPECT_EQ(window->LTranNo->text(), QString::number(mChallan));

    struct Case
    {
        const char *name;
        std::function<void()> filter;
        QStringList expected;
    };
    const QList<Case> cases = {
        {"customer",
         [window] {
             window->POOpt[0]->setChecked(true);
             window->ACodeTxt->setText(QString::number(OtherCustomer));
         },
         {"PO-2|Bilal & Sons|MED010001|2.00|5.00|(3.00)"}},
        {"order reference",
         [window] {
             window->POOpt[1]->setChecked(true);
             window->OrderList->setCurrentIndex(0);
         },
         {"PO-1|Ali Traders|MED010001|10.00|4.00|6.00",
          "PO-1|Ali Traders|MED010002|1.00|0.00|1.00"}},
        {"item",
         [window] {
             window->POOpt[2]->setChecked(true);
             window->ICode->setText(QStringLiteral("MED010002"));
         },
         {"PO-1|Ali Traders|MED010002|1.00|0.00|1.00"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (QCheckBox *box : window->POOpt)
            box->setChecked(false);
        c.filter();
        window->ViewBttn->click();
        EXPECT_EQ(rows(window->OrderGrid, shown), c.expected);
    }
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();

    // The order list names every order of the year, cancelled ones too.
    EXPECT_EQ(window->OrderList->count(), 4);
}

// Lines alike in reference, serial, item, date and customer are one order line however many
// orders hold them: the grid, its pages and the print-out's rows sum them into one row, in the
// order of name, reference, serial and item, and count it once.
TEST_F(SaleOrdersTrackingTest, LinesAlikeAcrossOrdersAreOneOrderLineOnScreenAndInPrint)
{
    document(93, 1, "PO-1", Customer, {{"MED010001", 10}, {"MED010002", 1}});
    const qint64 second = document(93, 2, "PO-1", Customer, {{"MED010001", 5.126}});
    const qint64 third = document(93, 3, "PO-1", Customer, {{"MED010002", 2}});
    document(93, 4, "PO-1", OtherCustomer, {{"MED010001", 300000}});
    document(94, 1, "PO-1", Customer, {{"MED010001", 12}});
    // The second and third orders carry the first one's date.
    QString error;
    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE Transactions SET TranDate = ? WHERE TranNo IN "
                                         "(?, ?)"),
                          {mDay.addDays(1).toString(Qt::ISODate), second, third}, &error))
        << error.toStdString();

    SaleOrdersTracking *window = open();
    ASSERT_NE(window, nullptr);
    window->ViewBttn->click();
    const QStringList expected = {"PO-1|Ali Traders|MED010001|15.13|12.00|3.13",
                                  "PO-1|Ali Traders|MED010002|2.00|0.00|2.00",
                                  "PO-1|Ali Traders|MED010002|1.00|0.00|1.00",
                                  "PO-1|Bilal & Sons|MED010001|300,000.00|0.00|300,000.00"};
    EXPECT_EQ(rows(window->OrderGrid, {0, 2, 3, 5, 6, 7}), expected);

    const Session &s = parent()->session();
    const ReportQuery query =
        OrderTracking::balancesReport(OrderTracking::side(OrderTracking::Trade::Sales))
            .query({{"fyId", s.FYID}, {"companyId", s.CompanyID}});
    ReportQuery whole = query;
    whole.pageSql.clear();
    const auto printed = queryPage(db(), whole, 0, 100);
    ASSERT_TRUE(printed);
    ASSERT_EQ(printed->size(), expected.size());
    EXPECT_NEAR(printed->at(0).at(7).toDouble(), 15.126, 1e-9);
    EXPECT_NEAR(printed->at(0).at(9).toDouble(), 3.126, 1e-9);
    for (int size : {1, 3}) {
        QList<QVariantList> paged;
        for (qint64 offset = 0; offset < printed->size(); offset += size)
            paged += queryPage(db(), query, offset, size).value_or(QList<QVariantList>());
        EXPECT_EQ(paged, *printed) << "page size " << size;
    }
    ReportSummary summary;
    ASSERT_TRUE(ReportQueries::readSummary(db(), query, {}, &summary, &error))
        << error.toStdString();
    EXPECT_EQ(summary.rowCount, expected.size());
}

// The item filter takes a service's code as it takes any catalogue item's; only the pick list
// leaves the services out.
TEST_F(SaleOrdersTrackingTest, ItemFilterTakesAServicesCode)
{
    add("StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"SRV01", "Repairs", "Service"});
    add("StockLevel3", {"ItemCode", "ItemName", "Unit", "Status", "CatID", "SubCatID"},
        {"SRV010001", "Fitting", "Job", 0, "Service", "SRV01"});
    parent()->InvListRst.close(); // read again with the service
    loadCachedLists(true);
    document(93, 1, "PO-1", Customer, {{"MED010001", 10}, {"SRV010001", 2.5}});
    document(94, 1, "PO-1", Customer, {{"SRV010001", 1}});
    SaleOrdersTracking *window = open();
    ASSERT_NE(window, nullptr);
    window->POOpt[2]->setChecked(true);
    window->ICode->setText(QStringLiteral("srv010001"));
    EXPECT_EQ(window->IName->text(), QStringLiteral("Fitting"));
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(window->ICode, &out);
    EXPECT_EQ(window->ICode->text(), QStringLiteral("srv010001")); // kept on leaving
    window->ViewBttn->click();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    EXPECT_EQ(rows(window->OrderGrid, {0, 3, 5, 6, 7}),
              QStringList{"PO-1|SRV010001|2.50|1.00|1.50"});
}

// A party or item code typed before the main window has read its list names nothing yet: Display
// and Print say so and read nothing; once the list is read the same code is taken at the next
// Display.
TEST_F(SaleOrdersTrackingTest, ACodeTypedBeforeItsListIsReadIsTakenOnceItIs)
{
    ordersAndSupplies();
    SaleOrdersTracking *window = open();
    ASSERT_NE(window, nullptr);
    const QList<int> shown = {0, 2, 3};
    const struct
    {
        RecordSet Parent::*list;
        int box;
        QLineEdit *code;
        QString typed;
        const char *notRead;
        QStringList expected;
    } cases[] = {
        {&Parent::AccListRst,
         0,
         window->ACodeTxt,
         QString::number(OtherCustomer),
         "The accounts are still being read. Try again in a moment.",
         {"PO-2|Bilal & Sons|MED010001"}},
        {&Parent::InvListRst,
         2,
         window->ICode,
         QStringLiteral("MED010002"),
         "The items are still being read. Try again in a moment.",
         {"PO-1|Ali Traders|MED010002"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.notRead);
        for (QCheckBox *box : window->POOpt)
            box->setChecked(false);
        window->POOpt[c.box]->setChecked(true);
        RecordSet &list = parent()->*(c.list);
        const RecordSet read = list.clone();
        list = RecordSet();
        c.code->setText(c.typed);
        const QStringList before = rows(window->OrderGrid, shown);
        responder.clear();
        window->ViewBttn->click();
        window->PrintBttn->click();
        EXPECT_EQ(responder.texts(), QStringList(2, QString::fromLatin1(c.notRead)));
        EXPECT_EQ(rows(window->OrderGrid, shown), before);
        EXPECT_TRUE(printed.isEmpty());

        list = read;
        responder.clear();
        window->ViewBttn->click();
        EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
        EXPECT_EQ(rows(window->OrderGrid, shown), c.expected);
    }
}

TEST_F(SaleOrdersTrackingTest, FiltersRefuseWhatTheyCannotUse)
{
    SaleOrdersTracking *window = open();
    ASSERT_NE(window, nullptr);
    struct Case
    {
        int box;
        std::function<void()> entry;
        QString message, title;
    };
    const QList<Case> cases = {
        {0, [window] { window->ACodeTxt->setText(QStringLiteral("99999999")); },
         QStringLiteral("Select a valid party to view report"), QStringLiteral("Invalid Party")},
        {1, [window] { window->OrderList->setEditText(QStringLiteral("no such order")); },
         QStringLiteral("Select correct Sale Order No."), QStringLiteral("Select Sale Order")},
        {2, [window] { window->ICode->setText(QStringLiteral("NOITEM")); },
         QStringLiteral("Select a valid item to view report"), QStringLiteral("Invalid Item")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        for (QCheckBox *box : window->POOpt)
            box->setChecked(false);
        window->POOpt[c.box]->setChecked(true);
        c.entry();
        for (QPushButton *button : {window->ViewBttn, window->PrintBttn}) {
            responder.clear();
            button->click();
            EXPECT_EQ(responder.lastText(), c.message);
            EXPECT_EQ(responder.lastTitle(), c.title);
        }
    }
    EXPECT_TRUE(printed.isEmpty());
}

TEST_F(SaleOrdersTrackingTest, PrintOutAndSupplyingDocumentsOpenUnderTheirRights)
{
    ordersAndSupplies();
    SaleOrdersTracking *window = open();
    ASSERT_NE(window, nullptr);
    window->PrintBttn->click();
    ASSERT_EQ(printed.size(), 1);
    QStringList balances;
    for (const ReportPage &page : printed.first())
        for (const PageItem *item : page.findAll(QStringLiteral("Bal")))
            balances << item->text;
    EXPECT_EQ(balances, (QStringList{"6", "1", "(3)"}));

    // The oversupplied line's invoice opens in the invoice window.
    window->OrderGrid->setCurrentIndex(window->OrderGrid->model()->index(2, 0));
    ASSERT_EQ(window->LTranNo->text(), QString::number(mInvoice));
    window->supplies()->openCurrentRow();
    EXPECT_NE(parent()->childWindow(QStringLiteral("SaleInvoices")), nullptr);
    EXPECT_EQ(parent()->LedgerRef, mInvoice);

    // A clerk denied browsing sales tax invoices is refused.
    signInAsClerk(96);
    window = open();
    ASSERT_NE(window, nullptr);
    window->ViewBttn->click();
    window->OrderGrid->setCurrentIndex(window->OrderGrid->model()->index(2, 0));
    responder.clear();
    window->supplies()->openCurrentRow();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Not Allowed"));
    EXPECT_EQ(parent()->childWindow(QStringLiteral("SaleInvoices")), nullptr);
}

// However large the year, neither side reads it whole: the count, a page and the whole query
// read the orders through their kind (not every document of a party), and the answering
// documents are sought by the order's reference and party through the link column's index,
// whatever the filters.
TEST_F(SaleOrdersTrackingTest, OrdersReadByKindAndAnsweringDocumentsSoughtByTheirLink)
{
    const Session &s = parent()->session();
    const auto planOf = [this](const ReportQuery &query) {
        QSqlQuery plan =
            db().query(QStringLiteral("EXPLAIN QUERY PLAN ") + query.sql, query.params);
        QStringList steps;
        while (plan.next())
            steps << plan.value(3).toString();
        return steps.join(u'\n');
    };
    for (const OrderTracking::Trade trade :
         {OrderTracking::Trade::Sales, OrderTracking::Trade::Purchases}) {
        const OrderTracking::Side &side = OrderTracking::side(trade);
        // The answering documents are R beside the order lines, T in the lines of one order line.
        const QString sought = QStringLiteral("USING INDEX IX_Transactions_CompanyID_FYID_")
                               + side.link
                               + QStringLiteral("_PartyCode2 (CompanyID=? AND FYID=? AND ")
                               + side.link + QStringLiteral("=? AND PartyCode2=?)");
        for (ReportParameters p : QList<ReportParameters>{{}, {{"item", "MED010001"}}}) {
            p.insert(QStringLiteral("fyId"), s.FYID);
            p.insert(QStringLiteral("companyId"), s.CompanyID);
            SCOPED_TRACE(
                QString(side.word + u' ' + QStringList(p.keys()).join(u',')).toStdString());
            const ReportQuery query = OrderTracking::balancesReport(side).query(p);
            const QString counted = planOf(ReportQueries::summary(query, {}));
            const QString paged = planOf(ReportQueries::page(query, 0, 200));
            const QString whole = planOf({query.text(), query.params});
            for (const QString &plan : {counted, paged, whole}) {
                EXPECT_FALSE(plan.contains(QStringLiteral("PartyCode2>?"))) << plan.toStdString();
                EXPECT_FALSE(plan.contains(QStringLiteral("SCAN T"))) << plan.toStdString();
            }
            EXPECT_TRUE(paged.contains(QStringLiteral("SEARCH R ") + sought))
                << paged.toStdString();
            EXPECT_TRUE(whole.contains(QStringLiteral("SEARCH R ") + sought))
                << whole.toStdString();
        }
        // The answering lines of one order line, neither through the item's lines nor by date.
        const ReportParameters one = {{"fyId", s.FYID},
                                      {"companyId", s.CompanyID},
                                      {side.orderParameter, "10"},
                                      {"party", Customer},
                                      {"item", "MED010001"}};
        const ReportQuery lines = OrderTracking::linesReport(side).query(one);
        for (const ReportQuery &read :
             {ReportQueries::summary(lines, {}), ReportQueries::page(lines, 0, 200)})
            EXPECT_TRUE(planOf(read).contains(QStringLiteral("SEARCH T ") + sought))
                << planOf(read).toStdString();
    }
}

// The print-out's first page comes from the first orders read: both sides read the orders in
// name order through the index of their kind and name and sort only the lines of one name among
// themselves; nothing groups, sorts or keeps the year's lines before the first row.
TEST_F(SaleOrdersTrackingTest, TheFirstRowsComeFromTheOrdersReadInNameOrder)
{
    const Session &s = parent()->session();
    for (const OrderTracking::Trade trade :
         {OrderTracking::Trade::Sales, OrderTracking::Trade::Purchases}) {
        const OrderTracking::Side &side = OrderTracking::side(trade);
        const ReportQuery query = OrderTracking::balancesReport(side).query(
            {{"fyId", s.FYID}, {"companyId", s.CompanyID}});
        for (const ReportQuery &read :
             {ReportQuery{query.text(), query.params}, ReportQueries::page(query, 0, 200)}) {
            QSqlQuery plan =
                db().query(QStringLiteral("EXPLAIN QUERY PLAN ") + read.sql, read.params);
            QStringList steps;
            while (plan.next())
                steps << plan.value(3).toString();
            const QString text = steps.join(u'\n');
            SCOPED_TRACE(QString(side.word + u'\n' + text).toStdString());
            EXPECT_TRUE(text.contains(
                QStringLiteral("SEARCH T USING INDEX IX_Transactions_CompanyID_FYID_TranType_text1 "
                               "(CompanyID=? AND FYID=? AND TranType=?)")));
            EXPECT_FALSE(text.contains(QStringLiteral("MATERIALIZE")));
            for (const QString &step : steps)
                EXPECT_TRUE(!step.contains(QStringLiteral("TEMP B-TREE"))
                            || step
                                   == QStringLiteral("USE TEMP B-TREE FOR RIGHT PART OF ORDER BY"));
        }
    }
}

} // namespace
} // namespace meridex
