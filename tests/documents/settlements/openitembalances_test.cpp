#include "keptrows.h"
#include "settlementsfixture.h"

#include "documents/common/documentstestdata.h"

#include "admin/yearoperations.h"
#include "documents/common/returnnote.h"
#include "platform/db/openitembalances.h"
#include "reports/receivables/receivablesreports.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <functional>

namespace meridex {
namespace {

// The kept balances of the invoices and bills must be what the rows give after every kind of
// change a document goes through, and the open items read from them what the rows' groups give.
class OpenItemBalancesTest : public SettlementsFixture
{
protected:
    QStringList rowsOf(const QString &sql, const QVariantList &params = {})
    {
        return TestData::rowsOf(mDb, sql, params);
    }

    // Every kept group, settled or open, as text.
    QStringList kept(bool payables)
    {
        return rowsOf(
            QStringLiteral("SELECT * FROM ")
            + (payables ? QStringLiteral("AgingCrBalances") : QStringLiteral("AgingDrBalances"))
            + QStringLiteral(" ORDER BY 1, 2, 3, 4, 5, 6"));
    }

    // What the kept groups should be: filled again from the rows.
    QStringList refilled(bool payables)
    {
        const RunningTotals::Derived derived = RunningTotals::openItemBalances(payables);
        Transaction scratch(mDb);
        EXPECT_TRUE(mDb.exec(QStringLiteral("DELETE FROM ") + derived.table));
        QString error;
        EXPECT_TRUE(mDb.exec(derived.fillSql, {}, &error)) << error.toStdString();
        const QStringList rows = kept(payables);
        scratch.rollback();
        return rows;
    }

    // The open items as the program reads them (kept), of the year or of one party.
    QStringList readOpen(CountingRules::Side side, const CountingRules::Scope &in,
                         std::optional<qint64> party = {})
    {
        return keptOpenItems(mDb, in, side, party);
    }

    // The open items the rows give: their groups, the open ones in the list's order.
    QStringList groupedOpen(CountingRules::Side side, const CountingRules::Scope &in,
                            std::optional<qint64> party = {})
    {
        return groupedOpenItems(mDb, in, side, party);
    }

    // The ageing's open invoices (the columns that are not its buckets, which it works out
    // from the date and the balance), as the report reads them.
    QStringList ageing(CountingRules::Side side, const CountingRules::Scope &in,
                       std::optional<qint64> party = {})
    {
        ReportParameters p{{QStringLiteral("fyId"), in.fyid},
                           {QStringLiteral("companyId"), in.companyId},
                           {QStringLiteral("today"), day(100).toString(Qt::ISODate)}};
        if (party)
            p.insert(QStringLiteral("party"), *party);
        const ReportQuery query = Receivables::agingReport(side).query(p);
        const bool payables = side == CountingRules::Side::Payables;
        return rowsOf(QStringLiteral("SELECT TranNo, DocNo, ")
                          + (payables ? QStringLiteral("VendorInvNo, ") : QString())
                          + QStringLiteral("TranDate, PartyCode, AccName, printf('%.2f', "
                                           "TrAmounts), printf('%.2f', Payments), "
                                           "printf('%.2f', BalAmt) FROM (")
                          + query.text() + u')',
                      query.params);
    }
    // The same as the rows' groups give them, joined with their parties.
    QStringList groupedAgeing(CountingRules::Side side, const CountingRules::Scope &in,
                              std::optional<qint64> party = {})
    {
        const bool payables = side == CountingRules::Side::Payables;
        QVariantList params = CountingRules::scopeParams(in);
        if (party)
            params << *party;
        return rowsOf(QStringLiteral("SELECT G.TranNo, G.DocNo, ")
                          + (payables ? QStringLiteral("G.VendorInvNo, ") : QString())
                          + QStringLiteral("G.TranDate, G.PartyCode, L.AccName, printf('%.2f', "
                                           "G.TrAmounts), printf('%.2f', G.Payments), "
                                           "printf('%.2f', G.BalAmt) FROM (")
                          + CountingRules::openBalancesSql(side, bool(party))
                          + QStringLiteral(
                              ") AS G INNER JOIN AccLevel3 AS L ON L.AccCode = G.PartyCode "
                              "WHERE G.TranNo IS NOT NULL AND G.BalAmt > 0 ORDER BY G.TranDate, ")
                          + (payables ? QStringLiteral("G.VendorInvNo, ") : QString())
                          + QStringLiteral("G.DocNo, G.PartyCode"),
                      params);
    }

    void expectKeptAsGrouped(const char *step)
    {
        SCOPED_TRACE(step);
        for (const bool payables : {false, true}) {
            const auto side =
                payables ? CountingRules::Side::Payables : CountingRules::Side::Receivables;
            EXPECT_EQ(kept(payables), refilled(payables))
                << (payables ? "payables" : "receivables");
            for (const CountingRules::Scope in :
                 {scope(), CountingRules::Scope{Year, 2}, CountingRules::Scope{2, Company}}) {
                EXPECT_EQ(readOpen(side, in), groupedOpen(side, in));
                EXPECT_EQ(ageing(side, in), groupedAgeing(side, in)) << "ageing";
                const qint64 owner = payables ? Vendor : Customer;
                EXPECT_EQ(ageing(side, in, owner), groupedAgeing(side, in, owner))
                    << "ageing of a party";
                for (const qint64 party :
                     {Customer, OtherCustomer, Vendor, OtherVendor, SaleInvoice::WalkInCustomer})
                    EXPECT_EQ(readOpen(side, in, party), groupedOpen(side, in, party))
                        << "party " << party;
            }
        }
    }

    ReturnNote::Values saleReturn(const QString &invoiceNo, double quantity) const
    {
        ReturnNote::Values v;
        v.side = TradeSide::Sale;
        v.docNo = 1;
        v.date = day(50);
        v.locationId = 1;
        v.posted = true;
        v.accountCode = v.config().defaultAccount;
        v.accountName = QStringLiteral("Returns");
        v.returnedNo = invoiceNo;
        v.returnedDate = day(10);
        v.partyCode = Customer;
        v.partyName = QStringLiteral("Party");
        v.lines = {item(QStringLiteral("MED010001"), quantity, 100), TradingLine()};
        return v;
    }

    qint64 save(ReturnNote::Values &v)
    {
        ReturnNote::Inputs in;
        static_cast<DocumentInputs &>(in) = inputsFor(v.tranNo, v.docNo);
        in.locationValid = true;
        const SaveCheck checked = ReturnNote::check(mDb, v, in);
        EXPECT_FALSE(checked.refused()) << checked.refusal.toStdString();
        QString error;
        const auto saved = ReturnNote::save(mDb, v, context(), &error);
        EXPECT_TRUE(saved) << error.toStdString();
        if (saved)
            v.tranNo = saved->tranNo;
        return v.tranNo.value_or(0);
    }
    using SettlementsFixture::save;

    // An invoice of another company or year, written as any writer would.
    void foreignInvoice(int fyid, int company, qint64 docNo)
    {
        qint64 tranNo = 0;
        addRow(
            "Transactions",
            {"DocNo", "TranType", "TranDate", "Posted", "Cancel", "InvLedger", "FYID", "CompanyID"},
            {docNo, DocKind::SalesTaxInvoice, day(10).toString(Qt::ISODate), 1, 0, 0, fyid,
             company},
            &tranNo);
        addRow("AgingDr",
               {"TranNo", "DocNo", "TranDate", "PartyCode", "TranType", "TrAmount", "TrAmountExTax",
                "TotPayment", "FYID", "CompanyID"},
               {tranNo, docNo, day(10).toString(Qt::ISODate), Customer, DocKind::SalesTaxInvoice,
                500.0, 427.35, 0.0, fyid, company});
    }
};

TEST_F(OpenItemBalancesTest, KeptBalancesFollowEveryChangeOfTheInvoicesAndWhatSettlesThem)
{
    SaleInvoice::Values taxed = invoice(DocKind::SalesTaxInvoice, 5, Customer, 10, 100); // 1,170
    SaleInvoice::Values plain = invoice(DocKind::SaleInvoice, 6, Customer, 3, 33.33);
    SaleInvoice::Values other = invoice(DocKind::SalesTaxInvoice, 7, OtherCustomer, 1, 999.99);
    SaleInvoice::Values walkIn =
        invoice(DocKind::SaleInvoice, 8, SaleInvoice::WalkInCustomer, 2, 50, 100);
    SaleInvoice::Values big = invoice(DocKind::SalesTaxInvoice, 9, Customer, 999, 9999.99);
    PurchaseBill::Values bought = bill(DocKind::PurchaseTaxBill, 3, Vendor, "INV-3", 10, 100);
    PurchaseBill::Values bought2 = bill(DocKind::PurchaseBill, 4, Vendor, "inv-4", 4, 25);
    std::optional<CashBankVoucher::Values> receipt;
    std::optional<CashBankVoucher::Values> payment;
    ReturnNote::Values returned = saleReturn(QStringLiteral("5"), 2);

    struct Step
    {
        const char *what;
        std::function<void()> change;
    };
    const auto removed = [this](auto remove, qint64 tranNo) {
        QString refusal;
        QString error;
        EXPECT_TRUE(remove(mDb, tranNo, &refusal, &error))
            << refusal.toStdString() << error.toStdString();
    };
    const Step steps[] = {
        {"invoices and bills saved",
         [&] {
             for (SaleInvoice::Values *v : {&taxed, &plain, &other, &walkIn, &big})
                 save(*v);
             save(bought);
             save(bought2);
         }},
        {"invoices of another company and year",
         [&] {
             foreignInvoice(Year, 2, 5);
             foreignInvoice(2, Company, 5);
         }},
        {"part of an invoice received",
         [&] {
             receipt = settling(DocKind::BankReceipt, Customer, QStringLiteral("5"), 300);
             ASSERT_TRUE(receipt);
             save(*receipt);
             EXPECT_EQ(readOpen(CountingRules::Side::Receivables, scope(), Customer).size(), 3);
         }},
        {"the receipt edited to settle more",
         [&] {
             ASSERT_TRUE(receipt);
             ASSERT_TRUE(Settlement::enter(receipt->rows[0], SettlementColumn::TotPayment,
                                           QStringLiteral("500.00")));
             Settlement::net(receipt->rows[0]);
             save(*receipt);
         }},
        {"a return settling the invoice", [&] { save(returned); }},
        {"the return edited",
         [&] {
             returned.lines[0] = item(QStringLiteral("MED010001"), 1, 100);
             save(returned);
         }},
        {"the return deleted", [&] { removed(ReturnNote::remove, returned.tranNo.value_or(0)); }},
        {"a bill paid in full",
         [&] {
             payment = settling(DocKind::CashPayment, Vendor, QStringLiteral("INV-3"), 1170);
             ASSERT_TRUE(payment);
             save(*payment);
             EXPECT_EQ(readOpen(CountingRules::Side::Payables, scope(), Vendor).size(), 1)
                 << "the bill settled in full is no open item";
         }},
        {"the payment un-posted, its row kept as stored",
         [&] {
             ASSERT_TRUE(payment);
             // Loaded as the window loads it: the stored row keeps its key, so the save
             // changes the header alone.
             payment->rows[0].serial = mDb.scalar(
                 QStringLiteral("SELECT Serial FROM AgingCr WHERE TranNo = ?"), {*payment->tranNo});
             payment->posted = false;
             save(*payment);
         }},
        {"the payment posted again",
         [&] {
             ASSERT_TRUE(payment);
             payment->posted = true;
             save(*payment);
         }},
        {"the receipt cancelled",
         [&] {
             ASSERT_TRUE(receipt);
             receipt->cancelled = true;
             save(*receipt);
         }},
        {"the receipt deleted",
         [&] { removed(CashBankVoucher::remove, receipt ? receipt->tranNo.value_or(0) : 0); }},
        {"an invoice edited",
         [&] {
             taxed.lines[0] = item(QStringLiteral("MED010001"), 12, 100);
             save(taxed);
         }},
        {"an invoice partly received at once",
         [&] {
             plain.typed.received = 50;
             save(plain);
         }},
        {"an invoice un-posted",
         [&] {
             other.posted = false;
             save(other);
         }},
        {"an invoice cancelled",
         [&] {
             other.posted = true;
             other.cancel = true;
             save(other);
         }},
        {"an invoice deleted", [&] { removed(SaleInvoice::remove, big.tranNo.value_or(0)); }},
        {"a bill deleted", [&] { removed(PurchaseBill::remove, bought2.tranNo.value_or(0)); }},
        {"the year cleared",
         [&] {
             QString error;
             EXPECT_TRUE(YearOperations::clearTransactions(mDb, scope(), mStart, 1,
                                                           QDateTime(day(20), QTime(9, 0)), &error))
                 << error.toStdString();
         }},
    };
    for (const Step &step : steps) {
        step.change();
        expectKeptAsGrouped(step.what);
        if (HasFailure())
            return;
    }
    EXPECT_TRUE(readOpen(CountingRules::Side::Receivables, scope()).isEmpty());
    EXPECT_EQ(readOpen(CountingRules::Side::Receivables, {Year, 2}).size(), 1);
    EXPECT_EQ(readOpen(CountingRules::Side::Receivables, {2, Company}).size(), 1);
}

} // namespace
} // namespace meridex
