#include "settlementsfixture.h"

#include "documents/common/returnnote.h"
#include "documents/common/tradingchecks.h"
#include "documents/openings/openingitems.h"
#include "documents/sales/saleinvoicechecks.h"

#include <functional>

namespace meridex {
namespace {

// What may be done to an invoice or bill while a receipt or payment stands against it.
enum class Op {
    Unpost,
    Cancel,
    Delete,
    Renumber,
    Redate,
    OtherParty,
    OtherVendorInvoice,
    BelowSettled,        // net total 234.00 against 300.00 settled
    CashEatsIntoSettled, // net total 585.00, of which 300.00 received at once
    LowerAboveSettled,   // net total 351.00
    Raise,               // net total 2,340.00
    Narration,
};

using TradingChecks::SettledAct;

struct OpCase
{
    const char *name;
    Op op;
    bool refused;
    SettledAct act;                // the act the refusal names
    const char *changed = nullptr; // what a re-keying edit changes ("party": customer or vendor)
};

constexpr OpCase Ops[] = {
    {"un-post", Op::Unpost, true, SettledAct::Unpost},
    {"cancel", Op::Cancel, true, SettledAct::Cancel},
    {"delete", Op::Delete, true, SettledAct::Delete},
    {"another number", Op::Renumber, true, SettledAct::ReKey, "serial no."},
    {"another date", Op::Redate, true, SettledAct::ReKey, "date"},
    {"another party", Op::OtherParty, true, SettledAct::ReKey, "party"},
    {"another vendor invoice number", Op::OtherVendorInvoice, true, SettledAct::ReKey,
     "vendor invoice number"},
    {"net total below what is settled", Op::BelowSettled, true, SettledAct::BelowSettled},
    {"cash at once leaves less than is settled", Op::CashEatsIntoSettled, true,
     SettledAct::BelowSettled},
    {"net total lowered, still above what is settled", Op::LowerAboveSettled, false,
     SettledAct::BelowSettled},
    {"net total raised", Op::Raise, false, SettledAct::BelowSettled},
    {"narration edited", Op::Narration, false, SettledAct::BelowSettled},
};

// The refusal of c for a document of side; an opening item, which its rows keep by its number
// and date, is removed (every row gone) or removed or re-keyed (none keeps it).
QString refusalOf(const OpCase &c, TradeSide side, bool opening)
{
    if (!c.refused)
        return {};
    SettledAct act = c.act;
    if (opening && act == SettledAct::Delete)
        act = SettledAct::Remove;
    else if (opening && act == SettledAct::ReKey)
        act = SettledAct::RemoveOrReKey;
    QStringList changed;
    if (c.changed)
        changed << (QLatin1String(c.changed) != QLatin1String("party")
                        ? QString::fromLatin1(c.changed)
                    : side == TradeSide::Sale ? QStringLiteral("customer")
                                              : QStringLiteral("vendor"));
    return TradingChecks::settledMessage(side, act, changed);
}

class SettledDocumentTest : public SettlementsFixture
{
protected:
    // The invoice or bill line of each case's net total: 1,170.00 as saved.
    static double quantityFor(Op op)
    {
        switch (op) {
        case Op::BelowSettled: return 2;
        case Op::CashEatsIntoSettled: return 5;
        case Op::LowerAboveSettled: return 3;
        case Op::Raise: return 20;
        default: return 10;
        }
    }

    // A settled sale invoice of kind: the refusal of op (nullopt: op does not apply).
    std::function<std::optional<QString>(Op)> settledInvoice(int kind)
    {
        // Numbered by kind, so that the kinds' open items stay apart.
        SaleInvoice::Values stored = invoice(kind, kind, Customer, 10, 100);
        const qint64 tranNo = save(stored);
        auto receipt = settling(DocKind::CashReceipt, Customer, QString::number(kind), 300);
        EXPECT_TRUE(receipt);
        if (receipt)
            save(*receipt);
        return [this, stored, tranNo](Op op) -> std::optional<QString> {
            if (op == Op::Delete) {
                QString refusal;
                QString error;
                EXPECT_EQ(SaleInvoice::deleteRefusal(mDb, tranNo),
                          TradingChecks::settledMessage(TradeSide::Sale, SettledAct::Delete));
                EXPECT_FALSE(SaleInvoice::remove(mDb, tranNo, &refusal, &error));
                return refusal;
            }
            if (op == Op::OtherVendorInvoice)
                return std::nullopt;
            SaleInvoice::Values v = stored;
            v.lines[0] = item(QStringLiteral("MED010001"), quantityFor(op), 100);
            switch (op) {
            case Op::Unpost: v.posted = false; break;
            case Op::Cancel: v.cancel = true; break;
            case Op::Renumber: v.docNo = 100; break;
            case Op::Redate: v.date = day(11); break;
            case Op::OtherParty: v.customerCode = OtherCustomer; break;
            case Op::CashEatsIntoSettled: v.typed.received = 300; break;
            case Op::Narration: v.remarks = QStringLiteral("checked"); break;
            default: break;
            }
            return check(v).refusal;
        };
    }

    std::function<std::optional<QString>(Op)> settledBill(int kind)
    {
        const QString vendorInvoice = QStringLiteral("INV-%1").arg(kind);
        PurchaseBill::Values stored = bill(kind, kind, Vendor, vendorInvoice, 10, 100);
        const qint64 tranNo = save(stored);
        auto payment = settling(DocKind::BankPayment, Vendor, vendorInvoice, 300);
        EXPECT_TRUE(payment);
        if (payment)
            save(*payment);
        return [this, stored, tranNo](Op op) -> std::optional<QString> {
            if (op == Op::Delete) {
                QString refusal;
                QString error;
                EXPECT_EQ(PurchaseBill::deleteRefusal(mDb, tranNo),
                          TradingChecks::settledMessage(TradeSide::Purchase, SettledAct::Delete));
                EXPECT_FALSE(PurchaseBill::remove(mDb, tranNo, &refusal, &error));
                return refusal;
            }
            PurchaseBill::Values v = stored;
            v.lines[0] = item(QStringLiteral("MED010002"), quantityFor(op), 100);
            switch (op) {
            case Op::Unpost: v.posted = false; break;
            case Op::Cancel: v.cancel = true; break;
            case Op::Renumber: v.docNo = 100; break;
            case Op::Redate: v.date = day(11); break;
            case Op::OtherParty:
                v.vendorCode = OtherVendor;
                v.vendorName = QStringLiteral("Zia Mills");
                break;
            case Op::OtherVendorInvoice: v.vendorInvoiceNo = QStringLiteral("INV-100"); break;
            case Op::CashEatsIntoSettled: v.typed.received = 300; break;
            case Op::Narration: v.remarks = QStringLiteral("checked"); break;
            default: break;
            }
            return check(v).refusal;
        };
    }

    // An opening invoice (receivables) or bill of 1,170.00, settled 300.00.
    std::function<std::optional<QString>(Op)> settledOpeningItem(OpeningItems::Side side)
    {
        const bool bills = side == OpeningItems::Side::Payables;
        const qint64 party = bills ? Vendor : Customer;
        const QString number = bills ? QStringLiteral("OB-5") : QStringLiteral("5");
        const OpeningItems::Party owner{openingDocument(), party, QStringLiteral("Party"), {}};
        // Numbers as the grid takes them: an invoice's a whole number, a bill's text.
        const OpeningItems::Row row{bills ? QVariant(number) : QVariant(qint64(5)),
                                    day(-30).toString(Qt::ISODate), 1170.0, 170.0};
        QString error;
        EXPECT_TRUE(OpeningItems::save(mDb, side, owner, {row}, scope(), &error))
            << error.toStdString();
        auto settled =
            settling(bills ? DocKind::BankPayment : DocKind::BankReceipt, party, number, 300);
        EXPECT_TRUE(settled);
        if (settled)
            save(*settled);
        return [this, side, bills, owner, row](Op op) -> std::optional<QString> {
            OpeningItems::Row changed = row;
            switch (op) {
            case Op::Unpost:
            case Op::Cancel:
            case Op::Narration:
            case Op::CashEatsIntoSettled: return std::nullopt; // an opening item has none of these
            case Op::Delete: {
                // Removing the row, and removing every opening balance of the year.
                QString error;
                EXPECT_FALSE(OpeningItems::save(mDb, side, owner, {}, scope(), &error));
                // Clearing every opening balance of the year is refused too, whichever
                // settled item it meets first.
                QString removeError;
                EXPECT_FALSE(OpeningAccounts::remove(mDb, owner.tranNo, &removeError));
                EXPECT_TRUE(removeError.startsWith(QStringLiteral("This opening ")))
                    << removeError.toStdString();
                return error;
            }
            case Op::Renumber:
                if (bills)
                    return std::nullopt; // a bill is known by the vendor's number
                changed.number = qint64(6);
                break;
            case Op::OtherVendorInvoice:
                if (!bills)
                    return std::nullopt;
                changed.number = QStringLiteral("OB-6");
                break;
            case Op::Redate: changed.date = day(-29).toString(Qt::ISODate); break;
            case Op::OtherParty: return std::nullopt; // the rows are the party's own
            default: changed.amount = quantityFor(op) * 117.0; break;
            }
            return OpeningItems::settledRefusal(mDb, side, owner.tranNo, owner.code, {changed});
        };
    }
};

// While a receipt, payment or return stands against an invoice or bill, sale or purchase, with
// or without tax, or carried in the opening balances, the document keeps its key, stays posted
// and uncancelled and keeps a balance that covers what is settled; everything else may change.
TEST_F(SettledDocumentTest, OneGuardOverEveryKindAndOperation)
{
    struct Kind
    {
        const char *name;
        std::function<std::optional<QString>(Op)> tryOp;
        TradeSide side;
        bool opening;
    };
    const Kind kinds[] = {
        {"sales tax invoice", settledInvoice(DocKind::SalesTaxInvoice), TradeSide::Sale, false},
        {"sale invoice without tax", settledInvoice(DocKind::SaleInvoice), TradeSide::Sale, false},
        {"purchase tax bill", settledBill(DocKind::PurchaseTaxBill), TradeSide::Purchase, false},
        {"purchase bill without tax", settledBill(DocKind::PurchaseBill), TradeSide::Purchase,
         false},
        {"opening invoice", settledOpeningItem(OpeningItems::Side::Receivables), TradeSide::Sale,
         true},
        {"opening bill", settledOpeningItem(OpeningItems::Side::Payables), TradeSide::Purchase,
         true},
    };
    ASSERT_FALSE(HasFailure());
    for (const Kind &kind : kinds) {
        for (const OpCase &c : Ops) {
            SCOPED_TRACE(std::string(kind.name) + ": " + c.name);
            const std::optional<QString> refusal = kind.tryOp(c.op);
            if (!refusal)
                continue;
            EXPECT_EQ(*refusal, refusalOf(c, kind.side, kind.opening));
        }
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType IN "
                                   "(21, 22, 31, 32)")),
              4);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AgingDr WHERE TranType = 11")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AgingCr WHERE TranType = 11")), 1);
}

// The refusal names the act refused first, then says why in the same words for every act.
TEST(SettledMessage, NamesTheActRefused)
{
    const QString invoice = QStringLiteral(
        " Receipts or returns have been settled against this invoice. Its serial no., date and "
        "customer cannot be changed, and it cannot be cancelled, while those settlements stand.");
    const QString bill = QStringLiteral(
        " Payments or returns have been settled against this bill. Its serial no., date, vendor "
        "and vendor invoice number cannot be changed, and it cannot be cancelled, while those "
        "settlements stand.");
    struct Case
    {
        TradeSide side;
        SettledAct act;
        QStringList changed;
        const char *lead;
    };
    const Case cases[] = {
        {TradeSide::Sale, SettledAct::Delete, {}, "This invoice cannot be deleted."},
        {TradeSide::Purchase, SettledAct::Delete, {}, "This bill cannot be deleted."},
        {TradeSide::Sale, SettledAct::Unpost, {}, "This invoice cannot be un-posted."},
        {TradeSide::Purchase, SettledAct::Cancel, {}, "This bill cannot be cancelled."},
        {TradeSide::Sale,
         SettledAct::ReKey,
         {"date"},
         "This edit cannot be saved: it changes the invoice's date."},
        {TradeSide::Purchase,
         SettledAct::ReKey,
         {"serial no.", "date", "vendor"},
         "This edit cannot be saved: it changes the bill's serial no., date and vendor."},
        {TradeSide::Sale,
         SettledAct::BelowSettled,
         {},
         "This edit cannot be saved: it takes the invoice below what is settled against it."},
        {TradeSide::Sale, SettledAct::Remove, {}, "This opening invoice cannot be removed."},
        {TradeSide::Sale,
         SettledAct::RemoveOrReKey,
         {},
         "This opening invoice cannot be removed or given another number or date."},
        {TradeSide::Purchase,
         SettledAct::RemoveOrReKey,
         {},
         "This opening bill cannot be removed or given another vendor invoice number or date."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lead);
        EXPECT_EQ(
            TradingChecks::settledMessage(c.side, c.act, c.changed),
            QString(QString::fromLatin1(c.lead) + (c.side == TradeSide::Sale ? invoice : bill)));
    }
}

// A settlement that no longer stands (its voucher cancelled) or was never counted against the
// item guards nothing; one of another year or company does not either.
TEST_F(SettledDocumentTest, OnlyStandingSettlementsGuard)
{
    SaleInvoice::Values v = invoice(DocKind::SalesTaxInvoice, 5, Customer, 10, 100);
    const qint64 tranNo = save(v);
    auto receipt = settling(DocKind::BankReceipt, Customer, QStringLiteral("5"), 1170);
    ASSERT_TRUE(receipt);
    const qint64 receiptNo = save(*receipt);

    SaleInvoice::Values unposted = v;
    unposted.posted = false;
    EXPECT_EQ(check(unposted).refusal,
              TradingChecks::settledMessage(TradeSide::Sale, SettledAct::Unpost));
    receipt->posted = false; // an unposted receipt still stands: posting it again would count
    save(*receipt);
    EXPECT_EQ(check(unposted).refusal,
              TradingChecks::settledMessage(TradeSide::Sale, SettledAct::Unpost));

    receipt->cancelled = true;
    save(*receipt);
    EXPECT_EQ(check(unposted).refusal, QString());
    QString refusal;
    QString error;
    EXPECT_TRUE(SaleInvoice::remove(mDb, tranNo, &refusal, &error)) << error.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AgingDr WHERE TranNo = ?"), {receiptNo}),
              1)
        << "the cancelled receipt keeps its row";
}

// An invoice stored cancelled holds no open item: a receipt against its number, day and customer
// settles the other kind's invoice written under them since (as a conversion numbers one). The
// cancelled one is saved cancelled and deleted as any cancelled invoice; standing again beside
// the settled one is refused.
TEST_F(SettledDocumentTest, ACancelledInvoiceKeepsNoneOfTheOtherKindsSettlements)
{
    SaleInvoice::Values cancelled = invoice(DocKind::SalesTaxInvoice, 5, Customer, 10, 100);
    cancelled.cancel = true;
    const qint64 cancelledNo = save(cancelled);
    SaleInvoice::Values settled = invoice(DocKind::SaleInvoice, 5, Customer, 10, 100);
    save(settled);
    auto receipt = settling(DocKind::CashReceipt, Customer, QStringLiteral("5"), 300);
    ASSERT_TRUE(receipt);
    save(*receipt);
    ASSERT_FALSE(HasFailure());

    cancelled.remarks = QStringLiteral("kept cancelled");
    EXPECT_EQ(check(cancelled).refusal, QString());
    SaleInvoice::Values standing = cancelled;
    standing.cancel = false;
    EXPECT_EQ(check(standing).refusal,
              SaleInvoiceChecks::otherKindInvoice(true, DocKind::SalesTaxInvoice));
    EXPECT_EQ(SaleInvoice::deleteRefusal(mDb, cancelledNo), QString());
    QString refusal;
    QString error;
    EXPECT_TRUE(SaleInvoice::remove(mDb, cancelledNo, &refusal, &error))
        << refusal.toStdString() << error.toStdString();
    EXPECT_EQ(SaleInvoice::deleteRefusal(mDb, *settled.tranNo),
              TradingChecks::settledMessage(TradeSide::Sale, SettledAct::Delete));
}

// A return note settles its net total less the cash paid or received back against the
// returned invoice or bill; it is refused when that is more than the document's open balance
// (the note's own stored row left out), so that no item ends settled beyond its amount.
TEST_F(SettledDocumentTest, AReturnSettlesNoMoreThanIsOpen)
{
    SaleInvoice::Values sold = invoice(DocKind::SalesTaxInvoice, 5, Customer, 10, 100); // 1,170.00
    save(sold);
    PurchaseBill::Values bought = bill(DocKind::PurchaseTaxBill, 7, Vendor, "INV-7", 10, 100);
    save(bought);
    auto receipt = settling(DocKind::CashReceipt, Customer, QStringLiteral("5"), 900);
    auto payment = settling(DocKind::CashPayment, Vendor, QStringLiteral("INV-7"), 900);
    ASSERT_TRUE(receipt && payment);
    save(*receipt);
    save(*payment); // 270.00 open on each

    struct Case
    {
        const char *name;
        double quantity; // returned at 100 + 17 % tax
        double cashBack;
        bool cancelled;
        QString refusal;
    };
    const Case cases[] = {
        {"within the open balance", 2, 0, false, {}},
        {"beyond it", 3, 0, false,
         "%1 has an open balance of 270.00, but this note would settle "
         "351.00 against it. Pay the excess back or return less."},
        {"beyond it, the excess paid back: all that is open", 3, 81, false, {}},
        {"beyond it, cancelled", 3, 0, true, {}},
    };
    for (const TradeSide side : {TradeSide::Sale, TradeSide::Purchase}) {
        const bool sale = side == TradeSide::Sale;
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(sale ? "sale return: " : "purchase return: ") + c.name);
            ReturnNote::Values v;
            v.side = side;
            v.docNo = 1;
            v.date = day(50);
            v.locationId = 1;
            v.posted = true;
            v.cancel = c.cancelled;
            v.accountCode = v.config().defaultAccount;
            v.accountName = QStringLiteral("Returns");
            v.returnedNo = sale ? QStringLiteral("5") : QStringLiteral("7");
            v.returnedDate = day(10);
            v.vendorInvoiceNo = QStringLiteral("inv-7");
            v.partyCode = sale ? Customer : Vendor;
            v.partyName = QStringLiteral("Party");
            v.typed.received = c.cashBack;
            v.lines = {item(QStringLiteral("MED010001"), c.quantity, 100), TradingLine()};
            ReturnNote::Inputs in;
            static_cast<DocumentInputs &>(in) = inputsFor(std::nullopt, 1);
            in.locationValid = true;
            EXPECT_EQ(ReturnNote::check(mDb, v, in).refusal,
                      c.refusal.isEmpty() ? QString()
                                          : c.refusal.arg(sale ? "Invoice 5" : "Bill 7"));
        }
    }
}

// A read that fails refuses with the engine's text instead of letting the change through.
TEST_F(SettledDocumentTest, AFailedReadRefuses)
{
    SaleInvoice::Values v = invoice(DocKind::SalesTaxInvoice, 5, Customer, 10, 100);
    const qint64 tranNo = save(v);
    ASSERT_TRUE(mDb.exec(QStringLiteral("ALTER TABLE AgingDr RENAME TO AgingDrGone")));
    const QString refusal = TradingChecks::settledRefusal(
        mDb, TradeSide::Sale, *loadStoredHeader(mDb, tranNo), std::nullopt);
    EXPECT_TRUE(refusal.contains(QStringLiteral("AgingDr"))) << refusal.toStdString();
    QString removeRefusal;
    QString error;
    EXPECT_FALSE(SaleInvoice::remove(mDb, tranNo, &removeRefusal, &error));
    EXPECT_TRUE(removeRefusal.isEmpty());
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
} // namespace meridex
