#include "documents/common/documentwindowfixture.h"
#include "documents/common/lineamounts.h"
#include "documents/common/tradinglines.h"
#include "documents/purchases/purchasebill.h"
#include "documents/purchases/purchasebillentry.h"
#include "documents/purchases/purchaseorderstracking.h"
#include "documents/purchases/potracking.h"
#include "base/documentkinds.h"
#include "domain/documentrows.h"
#include "domain/documentwriter.h"
#include "domain/session.h"
#include "platform/report/queryrows.h"
#include "platform/report/reportpage.h"
#include "platform/ui/pagedquerymodel.h"
#include "shell/parent.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <optional>

namespace meridex {
namespace {

class PurchaseOrdersTrackingTest : public DocumentWindowFixture
{
protected:
    static constexpr qint64 Vendor = 21001002;
    static constexpr qint64 OtherVendor = 21001003;

    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        add("AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"},
            {Vendor, "Karim Suppliers", 210, 21001});
        add("AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"},
            {OtherVendor, "Noor Traders", 210, 21001});
        add("StockLevel1", {"CatID", "CatName"}, {"MED", "Medicines"});
        add("StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"MED01", "Tablets", "MED"});
        add("StockLevel3", {"ItemCode", "ItemName", "Unit", "Status", "CatID", "SubCatID"},
            {"MED010001", "Widget", "Pcs", 0, "MED", "MED01"});
        add("StockLevel3", {"ItemCode", "ItemName", "Unit", "Status", "CatID", "SubCatID"},
            {"MED010002", "Gadget", "Box", 0, "MED", "MED01"});
        loadCachedLists(true);
    }

    // The company's stock-movement setting: which receipts move stock from now on.
    void stockMovement(int stored)
    {
        editSession(
            [stored](Session &s) { s.StockMovement = StockMovementFlags::fromStored(stored); });
    }

    SaveContext context(int kind) const
    {
        const Session &s = parent()->session();
        return {s.FYID, s.CompanyID, 1, QDateTime(s.FYStart.addDays(10), QTime(9, 0)),
                s.StockMovement.keptOut(kind)};
    }

    static TradingLine line(const char *code, double quantity)
    {
        TradingLine line;
        line.itemCode = QString::fromLatin1(code);
        line.itemName = QString::fromLatin1(code) == u"MED010001" ? QStringLiteral("Widget")
                                                                  : QStringLiteral("Gadget");
        line.unit = QStringLiteral("Pcs");
        line.amounts.quantity = quantity;
        line.amounts.rate = 10;
        line.amounts.discAmt = 0;
        line.amounts.tax1Type = true;
        line.amounts.tax1Rate = 0;
        line.amounts.tax2Type = true;
        line.amounts.tax2Rate = 0;
        LineAmounts(line.amounts);
        return line;
    }

    // What keeps a receipt out besides its stock movement.
    enum Flag { Unposted = 1, Cancelled = 2 };

    // An order (kind 92) or an inward gate pass (kind 20) as their windows store them: a header
    // and its lines in StockFlow, no voucher; an order always posted and out of stock, a pass
    // with the company's setting for its kind.
    qint64 write(int kind, qint64 docNo, const QString &orderNo, qint64 vendor,
                 const QList<TradingLine> &lines, int flags = 0)
    {
        DocumentRows rows;
        DocumentHeader &h = rows.header;
        h.docNo = docNo;
        h.tranDate = parent()->session().FYStart.addDays(10);
        h.tranType = kind;
        h.d2 = orderNo;
        h.partyCode = vendor;
        h.partyCode2 = vendor;
        h.text[0] =
            vendor == Vendor ? QStringLiteral("Karim Suppliers") : QStringLiteral("Noor Traders");
        h.locationFrom = h.locationTo = 1;
        h.stamp(context(kind));
        h.posted = !(flags & Unposted);
        h.cancel = flags & Cancelled;
        h.invLedger = kind == DocKind::PurchaseOrder || context(kind).invLedger;
        rows.lineSets << stockLineSet(keptLines(lines), 1, StockDirection::In);
        QString error;
        const qint64 tranNo = writeDocument(db(), rows, &error);
        EXPECT_GT(tranNo, 0) << error.toStdString();
        return tranNo;
    }

    qint64 order(qint64 docNo, qint64 vendor, const QList<TradingLine> &lines)
    {
        return write(DocKind::PurchaseOrder, docNo, {}, vendor, lines);
    }

    // A purchase bill with sales tax that quotes the order, saved by the bills' core entry.
    qint64 bill(qint64 docNo, const QString &orderNo, qint64 vendor,
                const QList<TradingLine> &lines)
    {
        PurchaseBill::Values v;
        v.kind = DocKind::PurchaseTaxBill;
        v.docNo = docNo;
        v.date = parent()->session().FYStart.addDays(12);
        v.vendorInvoiceNo = QStringLiteral("INV-%1").arg(docNo);
        v.orderNo = orderNo;
        v.purchaseName = QStringLiteral("Purchases");
        v.vendorCode = vendor;
        v.vendorName = QStringLiteral("Karim Suppliers");
        v.locationId = 1;
        v.posted = true;
        v.lines = lines;
        QString error;
        const auto saved = PurchaseBill::save(db(), v, context(DocKind::PurchaseTaxBill), &error);
        EXPECT_TRUE(saved) << error.toStdString();
        return saved ? saved->tranNo : 0;
    }

    // Orders 10 and 9 of Karim Suppliers and 11 of Noor Traders, and what quotes them: a pass
    // of 4 Widgets and a bill of 3 on order 10, beside receipts that must not count; order 11
    // over-received.
    void ordersAndReceipts()
    {
        order(10, Vendor, {line("MED010001", 10), line("MED010002", 2)});
        order(9, Vendor, {line("MED010001", 1)});
        order(11, OtherVendor, {line("MED010001", 2)});
        mPass =
            write(DocKind::InwardGatePass, 1, QStringLiteral("10"), Vendor, {line("MED010001", 4)});
        mBill = bill(1, QStringLiteral("10"), Vendor, {line("MED010001", 3)});
        write(DocKind::InwardGatePass, 2, QStringLiteral("10"), OtherVendor,
              {line("MED010001", 5)});
        write(DocKind::InwardGatePass, 3, QStringLiteral("10"), Vendor, {line("MED010001", 5)},
              Unposted);
        write(DocKind::InwardGatePass, 4, QStringLiteral("10"), Vendor, {line("MED010001", 5)},
              Cancelled);
        write(DocKind::InwardGatePass, 5, QStringLiteral("010"), Vendor, {line("MED010001", 5)});
        write(DocKind::InwardGatePass, 6, QStringLiteral("11"), OtherVendor,
              {line("MED010001", 5)});
    }

    PurchaseOrdersTracking *open()
    {
        auto *window = qobject_cast<PurchaseOrdersTracking *>(
            parent()->openWindow(QStringLiteral("PurchaseOrdersTracking")));
        EXPECT_NE(window, nullptr);
        return window;
    }

    // The shown rows of a grid, each as its columns' texts joined by "|".
    static QStringList shownRows(const QTableView *grid, const QList<int> &columns)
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

    qint64 mPass = 0;
    qint64 mBill = 0;
};

const QList<int> Shown = {0, 2, 3, 5, 6, 7};

// Display puts the first page of the order lines in the grid before it counts them: that page is
// the first page of the rows shown once they are counted, and a run of more lines than a page
// counts every one of them (the receipts still counted against their orders).
TEST_F(PurchaseOrdersTrackingTest, DisplayShowsTheFirstPageBeforeTheCount)
{
    stockMovement(11);
    ordersAndReceipts();
    for (int docNo = 100; docNo < 215; ++docNo)
        order(docNo, docNo % 2 ? Vendor : OtherVendor,
              {line("MED010001", docNo % 7 + 1), line("MED010002", 1)});
    PurchaseOrdersTracking *window = open();
    ASSERT_NE(window, nullptr);
    std::optional<QStringList> firstPage;
    QObject::connect(window, &ReportWindow::firstPageShown, window, [&] {
        if (!firstPage)
            firstPage = shownRows(window->OrderGrid, Shown);
    });
    window->ViewBttn->click();
    ASSERT_TRUE(firstPage.has_value());
    EXPECT_FALSE(firstPage->isEmpty());
    EXPECT_LT(firstPage->size(), window->summary().rowCount);
    EXPECT_EQ(window->summary().rowCount, 4 + 2 * 115);
    const QStringList shown = shownRows(window->OrderGrid, Shown);
    EXPECT_EQ(shown.mid(0, firstPage->size()), *firstPage);
    EXPECT_TRUE(shown.contains(QStringLiteral("10|Karim Suppliers|MED010001|10.00|4.00|6.00")));
}

// Passes move stock, bills do not: the pass of 4 counts, the bill of 3 does not; so do no other
// vendor's, unposted, cancelled or otherwise numbered receipts.
TEST_F(PurchaseOrdersTrackingTest, OrderedAgainstPostedStockMovingReceiptsWithTheirFilters)
{
    stockMovement(11);
    ordersAndReceipts();
    PurchaseOrdersTracking *window = open();
    ASSERT_NE(window, nullptr);
    window->ViewBttn->click();
    // By vendor name, then the order number as text (10 before 9) and the serial.
    EXPECT_EQ(shownRows(window->OrderGrid, Shown),
              (QStringList{"10|Karim Suppliers|MED010001|10.00|4.00|6.00",
                           "10|Karim Suppliers|MED010002|2.00|0.00|2.00",
                           "9|Karim Suppliers|MED010001|1.00|0.00|1.00",
                           "11|Noor Traders|MED010001|2.00|5.00|(3.00)"}));
    // The receipts of the current line: the pass alone.
    EXPECT_EQ(shownRows(window->DetailGrid, {0, 2}), QStringList{"IGP 1|4.00"});
    EXPECT_EQ(window->LTranNo->text(), QString::number(mPass));

    struct Case
    {
        const char *name;
        std::function<void()> filter;
        QStringList expected;
    };
    const QList<Case> cases = {
        {"vendor",
         [window] {
             window->POOpt[0]->setChecked(true);
             window->ACodeTxt->setText(QString::number(OtherVendor));
         },
         {"11|Noor Traders|MED010001|2.00|5.00|(3.00)"}},
        {"order",
         [window] {
             window->POOpt[1]->setChecked(true);
             window->OrderList->setEditText(window->OrderList->itemText(1)); // order 10
         },
         {"10|Karim Suppliers|MED010001|10.00|4.00|6.00",
          "10|Karim Suppliers|MED010002|2.00|0.00|2.00"}},
        {"item",
         [window] {
             window->POOpt[2]->setChecked(true);
             window->ICode->setText(QStringLiteral("MED010002"));
         },
         {"10|Karim Suppliers|MED010002|2.00|0.00|2.00"}},
        {"vendor and item together",
         [window] {
             window->POOpt[0]->setChecked(true);
             window->ACodeTxt->setText(QString::number(Vendor));
             window->POOpt[2]->setChecked(true);
             window->ICode->setText(QStringLiteral("MED010001"));
         },
         {"10|Karim Suppliers|MED010001|10.00|4.00|6.00",
          "9|Karim Suppliers|MED010001|1.00|0.00|1.00"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (QCheckBox *box : window->POOpt)
            box->setChecked(false);
        c.filter();
        window->ViewBttn->click();
        EXPECT_EQ(shownRows(window->OrderGrid, Shown), c.expected);
    }
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    // Every order of the year is offered, in number order.
    EXPECT_EQ(window->OrderList->count(), 3);
    EXPECT_TRUE(window->OrderList->itemText(0).startsWith(QStringLiteral("9  (Dated ")));
}

// Under a setting where bills move stock and passes do not, the same kind of receipts count the
// other way round; the bill's row opens the bill.
// A page picks its order lines before it sums their receipts: read a page at a time it gives
// the rows of the whole query in their order, and the count reads the orders alone, whatever
// the filters.
TEST_F(PurchaseOrdersTrackingTest, PagesAndCountAgreeWithTheWholeQuery)
{
    stockMovement(11);
    ordersAndReceipts();
    const Session &s = parent()->session();
    const QList<ReportParameters> filters = {
        {},
        {{"party", Vendor}},
        {{"orderNo", "10"}},
        {{"item", "MED010002"}},
        {{"party", OtherVendor}, {"item", "MED010001"}},
    };
    for (ReportParameters p : filters) {
        p.insert(QStringLiteral("fyId"), s.FYID);
        p.insert(QStringLiteral("companyId"), s.CompanyID);
        SCOPED_TRACE(QStringList(p.keys()).join(u',').toStdString());
        const ReportQuery query = PurchaseOrderTracking::balancesReport().query(p);
        ReportQuery whole = query;
        whole.pageSql.clear();
        const auto all = queryPage(db(), whole, 0, 1000);
        ASSERT_TRUE(all);
        ASSERT_FALSE(all->isEmpty());
        for (int size : {1, 2, 3}) {
            QList<QVariantList> paged;
            for (qint64 offset = 0; offset < all->size() + size; offset += size) {
                const auto page = queryPage(db(), query, offset, size);
                ASSERT_TRUE(page);
                paged += *page;
            }
            EXPECT_EQ(paged, *all) << "page size " << size;
        }
        ReportSummary summary;
        QString error;
        ASSERT_TRUE(ReportQueries::readSummary(db(), query, {}, &summary, &error))
            << error.toStdString();
        EXPECT_EQ(summary.rowCount, all->size());
    }
}

TEST_F(PurchaseOrdersTrackingTest, BillsCountWhenTheyMoveStockAndOpenFromTheDetail)
{
    stockMovement(21);
    order(10, Vendor, {line("MED010001", 10)});
    write(DocKind::InwardGatePass, 1, QStringLiteral("10"), Vendor, {line("MED010001", 4)});
    const qint64 movingBill = bill(1, QStringLiteral("10"), Vendor, {line("MED010001", 3)});
    PurchaseOrdersTrackingTest::open();
    auto *window = qobject_cast<PurchaseOrdersTracking *>(
        parent()->childWindow(QStringLiteral("PurchaseOrdersTracking")));
    ASSERT_NE(window, nullptr);
    window->ViewBttn->click();
    EXPECT_EQ(shownRows(window->OrderGrid, Shown),
              QStringList{"10|Karim Suppliers|MED010001|10.00|3.00|7.00"});
    ASSERT_EQ(window->LTranNo->text(), QString::number(movingBill));
    window->receipts()->openCurrentRow();
    EXPECT_NE(parent()->childWindow(QStringLiteral("PurchaseBills")), nullptr);
    EXPECT_EQ(parent()->LedgerRef, movingBill);
}

TEST_F(PurchaseOrdersTrackingTest, FiltersRefuseWhatTheyCannotUse)
{
    PurchaseOrdersTracking *window = open();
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
         QStringLiteral("Select correct Purchase Order No."),
         QStringLiteral("Select Purchase Order")},
        {2, [window] { window->ICode->setText(QStringLiteral("NO'ITEM%")); },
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

// POTrack prints the rows the grid shows, the over-receipt's balance in parentheses.
TEST_F(PurchaseOrdersTrackingTest, PrintOutListsTheBalances)
{
    stockMovement(11);
    ordersAndReceipts();
    PurchaseOrdersTracking *window = open();
    ASSERT_NE(window, nullptr);
    window->PrintBttn->click();
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printedTitles.value(0), QStringLiteral("Purchase Order Tracking"));
    QStringList balances;
    for (const ReportPage &page : printed.first())
        for (const PageItem *item : page.findAll(QStringLiteral("Bal")))
            balances << item->text;
    EXPECT_EQ(balances, (QStringList{"6", "2", "1", "(3)"}));
}

} // namespace
} // namespace meridex
