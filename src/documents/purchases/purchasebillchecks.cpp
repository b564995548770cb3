/*
 * Holds the refusals a purchase bill can meet, and two database reads. The text checks return a
 * message, or an empty string when the bill passes. billWithVendorInvoice() finds a conflicting
 * bill and vendorInvoiceUsed() words its number into a refusal, which isVendorInvoiceUsed() can
 * later recognise from the text alone.
 */
#include "documents/purchases/purchasebillchecks.h"

#include "documents/common/tradinglines.h"
#include "documents/purchases/purchasebill.h"
#include "base/documentkinds.h"
#include "base/money.h"
#include "platform/db/connection.h"

#include <QSqlQuery>

namespace meridex::PurchaseBillChecks {

using TradingChecks::amountAboveTotal;
using TradingChecks::refusedIf;

QString vendorInvoiceNo(const QString &vendorInvoiceNo)
{
    return refusedIf(vendorInvoiceNo.isEmpty(),
                     QStringLiteral("Select correct vendor invoice number."));
}

QString purchaseAccount(const QString &purchaseAccountName)
{
    return refusedIf(purchaseAccountName.isEmpty(),
                     QStringLiteral("Select a correct expense account."));
}

// The name decides, not the code: a vendor whose name is empty is refused whatever its code.
QString vendor(const QString &vendorName)
{
    return refusedIf(vendorName.isEmpty(),
                     QStringLiteral("Select a correct vendor. You may select Account Code "
                                    "'21001001' for a Retail / Cash Purchase."));
}

// A balance of 250.00 is refused for the cash vendor and accepted for another vendor; a zero
// balance passes for both.
QString cashVendorBalance(qint64 vendorCode, double balance)
{
    return refusedIf(vendorCode == PurchaseBill::CashVendor && !Money::isZero(balance),
                     QStringLiteral("Select a correct vendor to give credit for balance amount. "
                                    "Credit cannot be given to a Retail / Cash Purchase "
                                    "Account."));
}

QString amountPaid(double received, double netTotal)
{
    return amountAboveTotal(received, netTotal,
                            QStringLiteral("Amount paid cannot be greater then the total "
                                           "payable."));
}

namespace {

// The vendor invoice refusal with %1 for the other bill's number.
QString vendorInvoiceUsedText()
{
    // Shared by the function that words the refusal and the one that recognises it, so a changed
    // wording stays in step; it must keep exactly one %1.
    return QStringLiteral("This vendor invoice number is already saved with purchase bill "
                          "Serial No. %1 of the same vendor. Payments pick bills by this number; "
                          "give the vendor's own number of this bill.");
}

} // namespace

QString vendorInvoiceUsed(std::optional<qint64> otherDocNo)
{
    if (!otherDocNo)
        return {};
    return vendorInvoiceUsedText().arg(*otherDocNo);
}

// Compares the parts before and after %1 and ignores what stands between them, so the bill's
// number does not matter.
bool isVendorInvoiceUsed(const QString &refusal)
{
    const QString text = vendorInvoiceUsedText();
    const qsizetype number = text.indexOf(QStringLiteral("%1"));
    // The 2 is the length of "%1". Asking for more than the remaining text means at least one
    // character stands in the number's place, and keeps the start and end from overlapping.
    return refusal.size() > text.size() - 2 && refusal.startsWith(text.left(number))
           && refusal.endsWith(text.mid(number + 2));
}

QString cannotDeleteTitle()
{
    return QStringLiteral("Cannot Delete");
}

std::optional<int> settlementCount(const Connection &connection, const Stored &bill, QString *error)
{
    return TradingChecks::settlementCount(connection, bill, TradeSide::Purchase, error);
}

std::optional<std::optional<qint64>> billWithVendorInvoice(const Connection &connection,
                                                           const CountingRules::Scope &scope,
                                                           qint64 vendorCode,
                                                           const QString &vendorInvoiceNo,
                                                           qint64 exceptTranNo, QString *error)
{
    QString failure;
    // Both bill kinds are searched, so a tax bill and a non-tax bill of one vendor clash on the
    // same number; of several matches the lowest DocNo is reported.
    QSqlQuery query = connection.query(
        QStringLiteral("SELECT DocNo FROM Transactions WHERE TranType IN (?, ?) "
                       "AND FYID = ? AND CompanyID = ? AND PartyCode2 = ? AND D1 = ? "
                       "AND Cancel = 0 AND TranNo <> ? ORDER BY DocNo LIMIT 1"),
        {DocKind::PurchaseTaxBill, DocKind::PurchaseBill, scope.fyid, scope.companyId, vendorCode,
         vendorInvoiceNo, exceptTranNo},
        &failure);
    if (!query.isActive()) {
        if (error)
            *error = failure;
        return std::nullopt;
    }
    // An empty inner optional inside a filled outer one means no such bill; std::nullopt here
    // would read as a database failure.
    if (!query.next())
        return std::optional<qint64>();
    return std::optional<qint64>(query.value(0).toLongLong());
}

} // namespace meridex::PurchaseBillChecks
