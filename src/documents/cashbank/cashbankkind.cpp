/*
 * Supplies what differs between bank and cash receipts and payments, so that one voucher, one
 * search and one window can serve them. cashBankKind() finds the constant table row for a kind
 * number, and the row's methods derive texts, account codes and the open-item table from its two
 * flags, receipt and bank. The rows are constants that live as long as the program, so a caller
 * may keep a reference to one. CashBankAccounts adds account names that depend on neither flag.
 */
#include "documents/cashbank/cashbankkind.h"

#include "base/documentkinds.h"
#include "base/rights.h"

namespace meridex {

namespace {

// The values are positional and must follow the order in which CashBankKind declares its members.
// The first flag is receipt and the second bank, so "true, false" is a cash receipt.
const CashBankKind Kinds[] = {
    {DocKind::BankReceipt, true, true, "BankReceipts", "FindBankReceipts", "Bank Receipts",
     "BANK RECEIPTS", Rights::BankReceipts, Rights::BrowseBankReceipts, Rights::PostBankReceipts},
    {DocKind::CashReceipt, true, false, "CashReceipts", "FindCashReceipts", "Cash Receipts",
     "CASH RECEIPTS", Rights::CashReceipts, Rights::BrowseCashReceipts, Rights::PostCashReceipts},
    {DocKind::BankPayment, false, true, "BankPayments", "FindBankPayments", "Bank Payments",
     "BANK PAYMENTS", Rights::BankPayments, Rights::BrowseBankPayments, Rights::PostBankPayments},
    {DocKind::CashPayment, false, false, "CashPayments", "FindCashPayments", "Cash Payments",
     "CASH PAYMENTS", Rights::CashPayments, Rights::BrowseCashPayments, Rights::PostCashPayments},
};

// Picks the text of the voucher's direction.
QString byDirection(bool receipt, const char *receiptText, const char *paymentText)
{
    return QString::fromLatin1(receipt ? receiptText : paymentText);
}

} // namespace

const CashBankKind &cashBankKind(int kind)
{
    for (const CashBankKind &entry : Kinds) {
        if (entry.kind == kind)
            return entry;
    }
    // An unknown kind stops a debug build here; where asserts are compiled out, the lookup goes on
    // and returns the first row, Bank Receipts.
    Q_ASSERT_X(false, "cashBankKind", "not a cash or bank voucher");
    return Kinds[0];
}

CountingRules::Side CashBankKind::side() const
{
    return receipt ? CountingRules::Side::Receivables : CountingRules::Side::Payables;
}

QString CashBankKind::openItemTable() const
{
    return byDirection(receipt, "AgingDr", "AgingCr");
}

int CashBankKind::accountType() const
{
    return bank ? 110 : 100;
}

QString CashBankKind::partyNature() const
{
    // This text is stored as the voucher's Nature and compared again when a voucher is loaded, to
    // choose the mode. A changed wording would no longer match the vouchers already stored.
    return byDirection(receipt, "Customer Receipt", "Vendor Payment");
}

QString CashBankKind::pettyNature() const
{
    return byDirection(receipt, "Petty Receipt", "Petty Payment");
}

QString CashBankKind::partyOption() const
{
    return byDirection(receipt, "Receipt From Customer", "Payment To Vendor");
}

QString CashBankKind::paymentType() const
{
    return bank ? QStringLiteral("Cheque") : QStringLiteral("Cash");
}

QString CashBankKind::narrationPrefix() const
{
    // A bank receipt gives "Chq Rec Rs." and a cash payment "Cash Paid Rs."; the amount is
    // appended directly.
    return (bank ? QStringLiteral("Chq ") : QStringLiteral("Cash "))
           + byDirection(receipt, "Rec Rs.", "Paid Rs.");
}

QString CashBankKind::partyLinePrefix() const
{
    return paymentType() + byDirection(receipt, " Rcvd - Invoices ", " Paid - Invoices ");
}

qint64 CashBankKind::withholdingAccount() const
{
    // The code and withholdingAccountName() go into the same account line, so the two must change
    // together.
    return receipt ? 14001001 : 22001001;
}

QString CashBankKind::withholdingAccountName() const
{
    return byDirection(receipt, "Advance Income Tax Deducted",
                       "Income Tax Deducted of Other Parties");
}

qint64 CashBankKind::discountAccount() const
{
    return receipt ? 60001002 : 40001003;
}

QString CashBankKind::discountAccountName() const
{
    return byDirection(receipt, "Discount Given to Parties", "Discount Earned");
}

QString CashBankKind::itemCaption() const
{
    return byDirection(receipt, "Sale Invoice No. ", "Purchase Invoice No. ");
}

QString CashBankKind::missingPartyMessage() const
{
    return byDirection(receipt, "Select a correct account from where payment has been received.",
                       "Select a correct account to whom payment has been made.");
}

QString CashBankKind::missingAccountMessage() const
{
    return bank ? QStringLiteral("Select correct bank account.")
                : QStringLiteral("Select correct cash account.");
}

QString CashBankKind::accountCaption() const
{
    return bank ? QStringLiteral("Bank Account") : QStringLiteral("Cash Account");
}

QString CashBankKind::partyCaption() const
{
    return byDirection(receipt, "Received From ", "Paid To ");
}

QString CashBankKind::partyWord() const
{
    return byDirection(receipt, "customer", "vendor");
}

QString CashBankKind::creditedWord() const
{
    return byDirection(receipt, "Credited", "Debited");
}

QString CashBankAccounts::floodTaxName()
{
    return QStringLiteral("Flood Tax Payable");
}

QString CashBankAccounts::salesTaxName()
{
    return QStringLiteral("Sales Tax Payable");
}

} // namespace meridex
