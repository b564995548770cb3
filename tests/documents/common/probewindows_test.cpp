#include "documents/challans/challanwindow.h"
#include "documents/common/documentlines.h"
#include "documents/common/documentwindowfixture.h"
#include "documents/common/linegrid.h"
#include "documents/journal/generaljournal.h"
#include "documents/sales/quotations.h"
#include "documents/sales/saleinvoices.h"
#include "shell/parent.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace meridex {
namespace {

using Col = SaleInvoices::Column;

// The windows' probes that can fail say so instead of answering "none": browsing the
// documents, the company's default texts, the batches and balances of an item, the locations.
// A failure is made by renaming a table (or a column) away behind the window's back.
class ProbeWindows : public DocumentWindowFixture
{
protected:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        add("StockLevel1", {"CatID", "CatName"}, {"MED", "Medicines"});
        add("StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"MED01", "Tablets", "MED"});
        const QStringList item = {"ItemCode",     "ItemName", "Unit",         "SellingPrice",
                                  "Tax1RateType", "Tax1Rate", "Tax2RateType", "Tax2Rate",
                                  "Status",       "CatID",    "SubCatID"};
        add("StockLevel3", item,
            {"MED010001", "Widget", "Pcs", 100.0, 1, 17.0, 0, 0.0, 0, "MED", "MED01"});
        add("StockLevel3", item,
            {"MED010002", "Gadget", "Pcs", 250.0, 1, 17.0, 0, 0.0, 0, "MED", "MED01"});
        addOpeningStock(1, "MED010001", "B1", "2027-01-31", 50.0);
        addOpeningStock(2, "MED010002", "G7", "2027-03-31", 12.5);
        loadCachedLists(true);
    }

    void renameAway(const QString &table)
    {
        ASSERT_TRUE(db().exec(QStringLiteral("ALTER TABLE %1 RENAME TO Gone%1").arg(table)));
    }
    void renameBack(const QString &table)
    {
        ASSERT_TRUE(db().exec(QStringLiteral("ALTER TABLE Gone%1 RENAME TO %1").arg(table)));
    }
    bool said(const QString &start) const
    {
        for (const QString &text : responder.texts()) {
            if (text.startsWith(start))
                return true;
        }
        return false;
    }
};

// Delete, Previous, Next, Retrieve and a load that cannot read the documents say so and leave
// the window on its document; none of them reads the failure as "no document".
TEST_F(ProbeWindows, BrowsingThatCannotReadTheDocumentsSaysSoAndStays)
{
    auto *window =
        qobject_cast<GeneralJournal *>(parent()->openWindow(QStringLiteral("GeneralJournal")));
    ASSERT_NE(window, nullptr);
    const int kind = window->descriptor().kind;
    for (int docNo : {1, 2})
        add("Transactions", {"DocNo", "TranDate", "TranType", "Posted", "FYID", "CompanyID"},
            {docNo, QStringLiteral("2026-09-0%1").arg(docNo), kind, 1, parent()->session().FYID,
             parent()->session().CompanyID});
    const qint64 first =
        db().scalar(QStringLiteral("SELECT TranNo FROM Transactions WHERE TranType = ? "
                                   "AND DocNo = 1"),
                    {kind})
            .toLongLong();
    const qint64 second =
        db().scalar(QStringLiteral("SELECT TranNo FROM Transactions WHERE TranType = ? "
                                   "AND DocNo = 2"),
                    {kind})
            .toLongLong();
    load(window, first);
    window->LastTranNo = second;

    const struct
    {
        const char *command;
        std::function<void()> run;
    } cases[] = {
        {"Delete", [&] { window->DelBttn->click(); }},
        {"Previous", [&] { window->PrevBttn->click(); }},
        {"Next", [&] { window->NextBttn->click(); }},
        {"Retrieve", [&] { window->RetBttn->click(); }},
        {"load",
         [&] {
             parent()->LedgerRef = second;
             parent()->LOpen = true;
             EXPECT_FALSE(window->EditingRecord());
         }},
    };
    renameAway(QStringLiteral("Transactions"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command);
        responder.clear();
        c.run();
        ASSERT_FALSE(responder.messages().isEmpty());
        EXPECT_EQ(responder.messages().first().title, window->descriptor().caption);
        EXPECT_TRUE(responder.messages().first().text.startsWith(
            QStringLiteral("The documents could not be read.\n")))
            << responder.lastText().toStdString();
        EXPECT_EQ(window->loadedTranNo(), first);
        EXPECT_EQ(window->DocNo->text(), QStringLiteral("1"));
    }
    renameBack(QStringLiteral("Transactions"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranNo IN (?, ?)"),
                    {first, second}),
              2);
    // Readable again, Next goes on.
    window->NextBttn->click();
    EXPECT_EQ(window->loadedTranNo(), second);
}

// The company's default invoice footer and quotation terms that cannot be read say so.
TEST_F(ProbeWindows, DefaultTextsThatCannotBeReadSaySo)
{
    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE Companies SET termsinvoice = 'Goods once sold', "
                                         "termsquote = 'Valid for 30 days'")));
    const struct
    {
        const char *window;
        const char *column;
        const char *message;
    } cases[] = {
        {"SaleInvoices", "termsinvoice", "The default invoice footer could not be read.\n"},
        {"Quotations", "termsquote", "The default terms and conditions could not be read.\n"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.window);
        ASSERT_TRUE(db().exec(QStringLiteral("ALTER TABLE Companies RENAME COLUMN %1 TO gone")
                                  .arg(QLatin1String(c.column))));
        responder.clear();
        QWidget *window = parent()->openWindow(QString::fromLatin1(c.window));
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(said(QString::fromLatin1(c.message)))
            << responder.texts().join(QStringLiteral(" | ")).toStdString();
        ASSERT_TRUE(db().exec(QStringLiteral("ALTER TABLE Companies RENAME COLUMN gone TO %1")
                                  .arg(QLatin1String(c.column))));
        // Readable again, a new document shows it.
        auto *document = qobject_cast<DocumentWindow *>(window);
        ASSERT_NE(document, nullptr);
        document->CancelBttn->click();
        QPlainTextEdit *conditions = nullptr;
        if (auto *invoices = qobject_cast<SaleInvoices *>(window))
            conditions = invoices->Conditions;
        else if (auto *quotations = qobject_cast<Quotations *>(window))
            conditions = quotations->Conditions;
        ASSERT_NE(conditions, nullptr);
        EXPECT_FALSE(conditions->toPlainText().isEmpty());
        window->close();
    }
}

// The batches in stock and the balance in hand that cannot be read say so: a batch that
// cannot be checked is not taken, and a failure is never kept as "no batches".
TEST_F(ProbeWindows, BatchesAndTheBalanceInHandThatCannotBeReadSaySo)
{
    auto *window =
        qobject_cast<SaleInvoices *>(parent()->openWindow(QStringLiteral("SaleInvoices")));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(
        storeCell(window->Grid, window->SubTran, 0, Col::ItemCodeCol, QStringLiteral("MED010001")));
    ASSERT_TRUE(
        storeCell(window->Grid, window->SubTran, 1, Col::ItemCodeCol, QStringLiteral("MED010002")));
    const QString batchesFailed = QStringLiteral("The batches in stock could not be read.\n");

    // Whether any batch is in stock at all.
    renameAway(QStringLiteral("BatchStockTotals"));
    responder.clear();
    EXPECT_FALSE(
        storeCell(window->Grid, window->SubTran, 0, Col::BatchNoCol, QStringLiteral("B1")));
    window->Grid->discardOpenEditor();
    EXPECT_TRUE(said(batchesFailed)) << responder.lastText().toStdString();
    renameBack(QStringLiteral("BatchStockTotals"));
    ASSERT_TRUE(storeCell(window->Grid, window->SubTran, 0, Col::BatchNoCol, QStringLiteral("B1")));

    // The batches of the second item, read the first time one of its batches is typed.
    renameAway(QStringLiteral("BatchStockTotals"));
    responder.clear();
    EXPECT_FALSE(
        storeCell(window->Grid, window->SubTran, 1, Col::BatchNoCol, QStringLiteral("G7")));
    window->Grid->discardOpenEditor();
    EXPECT_TRUE(said(batchesFailed)) << responder.lastText().toStdString();
    renameBack(QStringLiteral("BatchStockTotals"));
    EXPECT_TRUE(storeCell(window->Grid, window->SubTran, 1, Col::BatchNoCol, QStringLiteral("G7")))
        << "the failed read was not kept as an item without batches";
    EXPECT_EQ(window->SubTran->value(1, QStringLiteral("Expiry")).toString(),
              QStringLiteral("2027-03-31"));

    // The balance in hand behind the short-stock warning.
    renameAway(QStringLiteral("ItemStockTotals"));
    responder.clear();
    EXPECT_TRUE(storeCell(window->Grid, window->SubTran, 0, Col::PacksCol, QStringLiteral("3")));
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Short Item Balance"));
    EXPECT_TRUE(responder.lastText().startsWith(
        QStringLiteral("The balance of this item in hand could not be read, so whether it is short "
                       "cannot be told.\n")))
        << responder.lastText().toStdString();
    renameBack(QStringLiteral("ItemStockTotals"));
    responder.clear();
    EXPECT_TRUE(storeCell(window->Grid, window->SubTran, 0, Col::PacksCol, QStringLiteral("4")));
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
}

// The location list that cannot be read says so, on a challan as on the trading windows.
TEST_F(ProbeWindows, LocationsThatCannotBeReadSaySo)
{
    for (const char *name : {"DeliveryChallans", "SaleInvoices", "PurchaseBills", "SaleReturns"}) {
        SCOPED_TRACE(name);
        renameAway(QStringLiteral("StockLocation"));
        responder.clear();
        QWidget *opened = parent()->openWindow(QString::fromLatin1(name));
        renameBack(QStringLiteral("StockLocation"));
        auto *window = dynamic_cast<TradingControls *>(opened);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(said(QStringLiteral("The inventory locations could not be read.\n")))
            << responder.texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(window->LocationList->count(), 0);
        opened->close();
    }
}

} // namespace
} // namespace meridex
