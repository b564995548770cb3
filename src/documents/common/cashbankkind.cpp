/*
 * Keeps one constant table with a row for each cash or bank voucher kind, and works out the rest
 * of a kind's wording, accounts and SQL from two flags of its row, receipt and bank. A caller
 * looks up the row by document kind and then asks it for what it needs; the reference or pointer
 * it gets leads into the table itself, which lasts as long as the program. The methods keep no
 * state and run no query: the SQL ones only build text, with a placeholder for the voucher's
 * TranNo that the caller binds.
 */
#include "documents/common/cashbankkind.h"

#include "base/accounttypes.h"
#include "base/documentkinds.h"
#include "base/rights.h"

namespace meridex {

namespace {

// Rows are filled by position, so a value added or moved must follow the order of the struct's
// fields in all four. The first flag is receipt, the second bank: true, false is a cash receipt.
// Bank rows carry 14 column headings and cash rows 12, having no cheque number or cheque date.
const CashBankKind Kinds[] = {
    {DocKind::BankReceipt,
     true,
     true,
     "BankReceipts",
     "FindBankReceipts",
     "Bank Receipts",
     "BANK RECEIPTS",
     Rights::BankReceipts,
     Rights::BrowseBankReceipts,
     Rights::PostBankReceipts,
     " Cheque Receipt for Amt.",
     "Find Bank Receipts",
     {"Serial No.", "Date", "Customer", "Bank Account", "Cheque No.", "Cheque Dt.", "W.H. Tax",
      "Flood Tax", "Sales Tax", "Adv. Adj.", "Discount", "Amount Rec.", "Posted", "Status"}},
    {DocKind::CashReceipt,
     true,
     false,
     "CashReceipts",
     "FindCashReceipts",
     "Cash Receipts",
     "CASH RECEIPTS",
     Rights::CashReceipts,
     Rights::BrowseCashReceipts,
     Rights::PostCashReceipts,
     "Cash Receipt for Amount",
     "",
     {"Serial No.", "      Date", "Customer", "Cash Account", "  W.H. Tax", " Flood Tax",
      " Sales Tax", "   Adv. Adj.", "  Discount", "   Amount Rec.", "   Posted", "   Status"}},
    {DocKind::BankPayment,
     false,
     true,
     "BankPayments",
     "FindBankPayments",
     "Bank Payments",
     "BANK PAYMENTS",
     Rights::BankPayments,
     Rights::BrowseBankPayments,
     Rights::PostBankPayments,
     "Cheque Paid for Amount",
     "Find Bank Payments",
     {"Serial No.", "      Date", "Vendor", "Bank Account", "  Cheque No.", " Cheque Dt.",
      " W.H. Tax", "Flood Tax", "Sales Tax", "  Adv. Adj.", " Discount", "Amount Paid", "   Posted",
      "   Status"}},
    {DocKind::CashPayment,
     false,
     false,
     "CashPayments",
     "FindCashPayments",
     "Cash Payments",
     "CASH PAYMENTS",
     Rights::CashPayments,
     Rights::BrowseCashPayments,
     Rights::PostCashPayments,
     "   Cash Paid for Amount",
     "Find Cash Payments",
     {"Serial No.", "Date", "Vendor", "Cash Account", "W.H. Tax", "Flood Tax", "Sales Tax",
      "Adv. Adj.", "Discount", "Amount Paid", "Posted", "Status"}},
};

// Picks the text of the voucher's direction.
QString byDirection(bool receipt, const char *receiptText, const char *paymentText)
{
    // The texts are read as Latin-1, so a literal holding UTF-8 characters beyond ASCII would come
    // out garbled.
    return QString::fromLatin1(receipt ? receiptText : paymentText);
}

} // namespace

const CashBankKind &cashBankKind(int kind)
{
    if (const CashBankKind *entry = findCashBankKind(kind))
        return *entry;
    // For callers that already know the kind is in the table. Where asserts are compiled out, an
    // unknown kind gets the first row, bank receipts, since a reference has to bind to something;
    // findCashBankKind is the one to call when the kind may be another document's.
    Q_ASSERT_X(false, "cashBankKind", "not a cash or bank voucher");
    return Kinds[0];
}

const CashBankKind *findCashBankKind(int kind)
{
    for (const CashBankKind &entry : Kinds) {
        if (entry.kind == kind)
            return &entry;
    }
    // Null tells the caller that the kind is not a cash or bank voucher.
    return nullptr;
}

CountingRules::Side CashBankKind::side() const
{
    // Chosen by the same flag as openItemTable(), so receivables go with AgingDr and payables with
    // AgingCr.
    return receipt ? CountingRules::Side::Receivables : CountingRules::Side::Payables;
}

QString CashBankKind::settlementLinesSql() const
{
    // Payments read VendorInvNo after DocNo, which moves every later column by one: TranDate is
    // column 3 for a receipt and 4 for a payment. Code reading by index must allow for it.
    return QStringLiteral("SELECT Serial, TranNo, DocNo, %1TranDate, Payment, WHTaxRt, WHTax, "
                          "FloodTaxRt, FloodTax, STRt, STax, AdvAdj, Discount, TotPayment, "
                          "PartyCode, TrAmountExTax FROM %2 WHERE TranNo = ? ORDER BY Serial")
        .arg(receipt ? QString() : QStringLiteral("VendorInvNo, "), openItemTable());
}

QString CashBankKind::pettyLinesSql() const
{
    // A receipt takes the lines whose Debit is NULL, a payment those whose Credit is NULL. The
    // test is for NULL, so a line stored with 0 on that side is left out. Desc is quoted because
    // it is an SQL keyword.
    return QStringLiteral("SELECT Serial, TranNo, AccCode, AccName, \"Desc\", Debit, Credit FROM "
                          "SubTransactions WHERE TranNo = ? AND ")
           + (receipt ? QStringLiteral("Debit") : QStringLiteral("Credit"))
           + QStringLiteral(" IS NULL ORDER BY Serial");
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
    // A bank receipt gives "Chq Rec Rs.", a cash payment "Cash Paid Rs.".
    return (bank ? QStringLiteral("Chq ") : QStringLiteral("Cash "))
           + byDirection(receipt, "Rec Rs.", "Paid Rs.");
}

QString CashBankKind::partyLinePrefix() const
{
    // Spells the means in full, unlike narrationPrefix(): a bank receipt gives "Cheque Rcvd -
    // Invoices ", the closing space parting it from what follows.
    return paymentType() + byDirection(receipt, " Rcvd - Invoices ", " Paid - Invoices ");
}

qint64 CashBankKind::withholdingAccount() const
{
    // Must change together with withholdingAccountName(), which picks its wording by the same
    // flag.
    return receipt ? SystemAccount::AdvanceIncomeTax : SystemAccount::IncomeTaxDeducted;
}

QString CashBankKind::withholdingAccountName() const
{
    return byDirection(receipt, "Advance Income Tax Deducted",
                       "Income Tax Deducted of Other Parties");
}

qint64 CashBankKind::discountAccount() const
{
    // A discount on a receipt is one given to the customer, on a payment one earned from the
    // vendor.
    return receipt ? SystemAccount::DiscountGiven : SystemAccount::DiscountEarned;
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
    // The word describes the party's side: a receipt credits the customer, a payment debits the
    // vendor.
    return byDirection(receipt, "Credited", "Debited");
}

QString CashBankKind::noteTitle() const
{
    return byDirection(receipt, "RECEIPT NOTE", "PAYMENT NOTE");
}

QString CashBankKind::notePartyCaption() const
{
    return byDirection(receipt, "Received From:", "Payment To:");
}

QString CashBankKind::noteTypeCaption() const
{
    return byDirection(receipt, "Receipt Type:", "Payment Type:");
}

QString CashBankKind::noteAmountCaption() const
{
    return byDirection(receipt, "Amount Received ", "Amount Paid ");
}

QString CashBankAccounts::floodTaxName()
{
    // Takes no direction, so receipts and payments share this name, unlike the withholding and
    // discount accounts.
    return QStringLiteral("Flood Tax Payable");
}

QString CashBankAccounts::salesTaxName()
{
    return QStringLiteral("Sales Tax Payable");
}

} // namespace meridex
