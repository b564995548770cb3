#include "documents/common/itemqueries.h"
#include "documents/common/partybalance.h"
#include "documents/common/tradingdocument.h"
#include "documents/openings/openingaccounts.h"
#include "documents/openings/openingstock.h"
#include "documents/journal/journalvoucher.h"
#include "documents/purchases/purchasebill.h"
#include "documents/purchases/purchasebillentry.h"
#include "documents/purchases/purchasesfixture.h"
#include "documents/sales/saleinvoice.h"
#include "documents/sales/saleinvoiceentry.h"
#include "domain/documentnumbers.h"
#include "domain/documentwriter.h"

namespace meridex {
namespace {

// Every probe that can fail answers with its failure, and what relies on it refuses: a failed
// read is never taken for a free number, a balanced voucher, a deletable document or a balance
// of nothing. The failures are injected with a connection that is not open, a table renamed
// away, or a transaction that cannot start.
class ProbeFailures : public PurchasesFixture
{
protected:
    DocumentInputs newDocument(const QString &docNoText = QStringLiteral("7")) const
    {
        DocumentInputs in;
        in.scope = scope();
        in.docNoText = docNoText;
        in.fyStart = mStart;
        in.fyEnd = mEnd;
        return in;
    }

    JournalVoucher::Values balancedVoucher() const
    {
        JournalVoucher::Values v;
        v.header.docNo = 7;
        v.header.tranDate = day(3);
        v.debitTotalText = v.creditTotalText = QStringLiteral("10.00");
        v.lines = {{{}, Customer, QStringLiteral("A"), {}, 10.0, {}},
                   {{}, WalkIn, QStringLiteral("B"), {}, {}, 10.0}};
        return v;
    }

    void renameAway(const QString &table)
    {
        ASSERT_TRUE(mDb.exec(QStringLiteral("ALTER TABLE %1 RENAME TO Gone%1").arg(table)));
    }

    Connection mClosed; // never opened: every query on it fails
};

TEST_F(ProbeFailures, NumberProbesReportTheirFailureAndEveryKindsCheckRefuses)
{
    QString error;
    EXPECT_EQ(nextDocumentNumber(mClosed, 41, Company, Year, NumberSeries::CompanyYear, &error),
              std::nullopt)
        << "a failed read never proposes number 1";
    EXPECT_FALSE(error.isEmpty());
    error.clear();
    EXPECT_EQ(documentNumberUsed(mClosed, 41, 7, Company, Year, NumberSeries::CompanyYear, &error),
              std::nullopt)
        << "a failed read is never a free number";
    EXPECT_FALSE(error.isEmpty());

    const SaveCheck journal = JournalVoucher::check(mClosed, balancedVoucher(), newDocument());
    EXPECT_TRUE(journal.refused());

    SaleInvoice::Values invoice = creditSale();
    const SaveCheck sale =
        SaleInvoice::check(mClosed, invoice, SaleInvoice::Inputs{newDocument(), true, 0});
    EXPECT_TRUE(sale.refused());
    EXPECT_FALSE(sale.renumberTo);

    const SaveCheck purchase =
        PurchaseBill::check(mClosed, bill(7), PurchaseBill::Inputs{newDocument(), true});
    EXPECT_TRUE(purchase.refused());
}

TEST_F(ProbeFailures, StoredDocumentThatCannotBeReadRefusesTheCheck)
{
    JournalVoucher::Values voucher = balancedVoucher();
    DocumentInputs edited = newDocument();
    edited.loadedTranNo = 999999; // deleted meanwhile
    EXPECT_EQ(JournalVoucher::check(mDb, voucher, edited).refusal,
              QStringLiteral("The document is no longer in the data file; it may have been "
                             "deleted."));
    EXPECT_TRUE(JournalVoucher::check(mDb, voucher, newDocument()).refusal.isEmpty());
}

TEST_F(ProbeFailures, FinalBalanceCheckThatCannotReadTheAccountLinesRefusesTheSave)
{
    QString error;
    EXPECT_EQ(accountLineTotals(mClosed, 1, &error), std::nullopt);
    EXPECT_FALSE(error.isEmpty());

    // A document whose account lines cannot be totalled before the commit: its other rows
    // are written, then the check cannot tell, and nothing stays.
    const int headers = count(QStringLiteral("SELECT COUNT(*) FROM Transactions"));
    renameAway(QStringLiteral("SubTransactions"));
    DocumentRows rows;
    rows.header.docNo = 1;
    rows.header.tranType = 45;
    LineSet stock;
    stock.table = QStringLiteral("StockFlow");
    stock.keyColumn = QStringLiteral("FlowId");
    stock.columns = {QStringLiteral("ItemCode"), QStringLiteral("StockIn")};
    stock.rows = {{{}, {QStringLiteral("MED010001"), 5}}};
    rows.lineSets = {stock};
    error.clear();
    EXPECT_EQ(writeDocument(mDb, rows, &error), 0);
    EXPECT_TRUE(
        error.startsWith(QStringLiteral("Whether the voucher balances could not be checked")))
        << error.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions")), headers);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM StockFlow")), 0);
}

TEST_F(ProbeFailures, DeleteRefusesWhenItsTransactionCannotStart)
{
    const qint64 journal = JournalVoucher::save(mDb, balancedVoucher(), saleContext())->tranNo;
    SaleInvoice::Values invoice = creditSale();
    const qint64 sale = SalesFixture::save(invoice);
    // A transaction opened behind the guards' back: theirs cannot start.
    ASSERT_TRUE(mDb.exec(QStringLiteral("BEGIN")));
    QString refusal;
    QString error;
    EXPECT_FALSE(deleteDocument(mDb, journal, &error));
    EXPECT_EQ(error, transactionNotStarted());
    error.clear();
    EXPECT_FALSE(SaleInvoice::remove(mDb, sale, &refusal, &error));
    EXPECT_EQ(error, transactionNotStarted());
    EXPECT_TRUE(refusal.isEmpty());
    ASSERT_TRUE(mDb.exec(QStringLiteral("COMMIT")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranNo IN (?, ?)"),
                    {journal, sale}),
              2)
        << "nothing was deleted outside a transaction";
}

TEST_F(ProbeFailures, DeleteGuardsThatCannotReadRefuse)
{
    SaleInvoice::Values invoice = creditSale();
    const qint64 sale = SalesFixture::save(invoice);
    const qint64 purchase = PurchasesFixture::save(bill(1));
    EXPECT_TRUE(SaleInvoice::deleteRefusal(mDb, sale).isEmpty());
    EXPECT_TRUE(PurchaseBill::deleteRefusal(mDb, purchase).isEmpty());
    renameAway(QStringLiteral("AgingDr"));
    renameAway(QStringLiteral("AgingCr"));
    EXPECT_FALSE(SaleInvoice::deleteRefusal(mDb, sale).isEmpty());
    EXPECT_FALSE(PurchaseBill::deleteRefusal(mDb, purchase).isEmpty());
    QString refusal;
    QString error;
    EXPECT_FALSE(PurchaseBill::remove(mDb, purchase, &refusal, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranNo = ?"), {purchase}), 1);
}

TEST_F(ProbeFailures, PartyBalanceThatCannotBeReadIsNoBalanceAndRefusesTheCreditCheck)
{
    stockLine(document(DocKind::OpeningBalance), QStringLiteral("MED010001"), QStringLiteral("B1"),
              QStringLiteral("2027-01-31"), 100, 0); // the batch of the sale's line
    SaleInvoice::Values invoice = creditSale();
    SaleInvoice::Inputs in{newDocument(QStringLiteral("125")), true, 1500};
    EXPECT_FALSE(SaleInvoice::check(mDb, invoice, in).refused());

    renameAway(QStringLiteral("AccountMonthTotals"));
    QString error;
    EXPECT_EQ(AccountBalanceOfParty(mDb, scope(), QString::number(Customer), &error), std::nullopt);
    EXPECT_FALSE(error.isEmpty());
    // With a credit limit the customer's balance decides the question: it cannot be told.
    const SaveCheck limited = SaleInvoice::check(mDb, invoice, in);
    EXPECT_TRUE(limited.refused());
    EXPECT_FALSE(limited.question);
    // Without one the balance is not needed.
    in.creditLimit = 0;
    EXPECT_FALSE(SaleInvoice::check(mDb, invoice, in).refused());
}

// The probes the windows ask before they show or check something: each one that cannot read
// says so with its error, never with an empty answer ("no text", "no batches", "no accounts").
TEST_F(ProbeFailures, WindowProbesReportTheirFailure)
{
    const struct
    {
        const char *probe;
        std::function<bool(const Connection &, QString *)> failed; // true: refused with nullopt
    } probes[] = {
        {"company default text",
         [](const Connection &c, QString *e) {
             return !companyDefaultText(c, QStringLiteral("termsinvoice"), 1, e);
         }},
        {"batch list",
         [this](const Connection &c, QString *e) {
             return !batchList(c, scope(), QStringLiteral("MED010001"), e);
         }},
        {"any batch in stock",
         [this](const Connection &c, QString *e) { return !anyBatchInStock(c, scope(), e); }},
        {"balance in hand",
         [this](const Connection &c, QString *e) {
             return !ItemStockBalance(c, scope(), QStringLiteral("MED010001"), 0, e);
         }},
        {"opening document",
         [this](const Connection &c, QString *e) {
             return !OpeningAccounts::openingDocument(c, scope(), e);
         }},
        {"accounts counted",
         [](const Connection &c, QString *e) { return !OpeningAccounts::accountCount(c, e); }},
        {"items counted",
         [](const Connection &c, QString *e) { return !OpeningStock::itemCount(c, e); }},
    };
    ASSERT_TRUE(mDb.exec(QStringLiteral("UPDATE Companies SET termsinvoice = 'Goods once sold'")));
    for (const auto &p : probes) {
        SCOPED_TRACE(p.probe);
        QString error;
        EXPECT_FALSE(p.failed(mDb, &error)) << error.toStdString();
        EXPECT_TRUE(p.failed(mClosed, &error));
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_EQ(companyDefaultText(mDb, QStringLiteral("termsinvoice"), 1),
              QStringLiteral("Goods once sold"));
    // A column that is gone is a failure, never its quoted name read back as the text.
    EXPECT_EQ(companyDefaultText(mDb, QStringLiteral("gone"), 1), std::nullopt);
}

} // namespace
} // namespace meridex
