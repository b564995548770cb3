#pragma once

#include "base/accounttypes.h"
#include "domain/countingrules.h"

#include <QString>

#include <array>

namespace meridex {

// What one of the four cash and bank vouchers is. Bank receipts (38), cash receipts (39), bank
// payments (28) and cash payments (29) are one voucher: money received from a customer or paid
// to a supplier, settled invoice by invoice (party mode), or received from or paid to any
// accounts line by line (petty mode). They differ only in the direction of the money, the
// account it goes through, and the names and texts that follow from those two.
struct CashBankKind
{
    int kind = 0;         // Transactions.TranType
    bool receipt = false; // money received (from a customer) rather than paid (to a supplier)
    bool bank = false;    // through a bank account with a cheque rather than a cash account
    const char *window;   // registered window name ("BankReceipts")
    const char *search;   // its search window ("FindBankReceipts")
    const char *caption;  // window caption ("Bank Receipts")
    const char *heading;  // heading label ("BANK RECEIPTS")
    int openRight = 0;    // right to open the window
    int browseRight = 0;  // right to browse and to open a stored voucher
    int postRight = 0;    // right to post; denied disables the Post button
    // The settlement grid's caption over the amount settled (" Cheque Receipt for Amt.").
    const char *settledCaption = "";
    // Its search window's caption (none on cash receipts) and grid captions, as each window
    // spells them: Serial, Date, party, account, [cheque no., cheque date,] amounts, marks (12,
    // or 14 on a bank voucher).
    const char *searchCaption = "";
    std::array<const char *, 14> searchColumns{};

    // Open items: customers' invoices (AgingDr) for receipts, suppliers' bills (AgingCr).
    CountingRules::Side side() const;
    QString openItemTable() const;
    // The stored settlement lines of a voucher (one "?" for its TranNo), in line order.
    QString settlementLinesSql() const;
    // The petty lines of a stored voucher (one "?" for its TranNo): the credits of a receipt,
    // the debits of a payment, in line order.
    QString pettyLinesSql() const;
    // The main type of the accounts the money account's pick list offers: 110 banks, 100 cash.
    int accountType() const;

    QString partyNature() const; // Nature in party mode: "Customer Receipt" / "Vendor Payment"
    QString pettyNature() const; // "Petty Receipt" / "Petty Payment"
    QString partyOption() const; // "Receipt From Customer" / "Payment To Vendor"
    QString paymentType() const; // text3: "Cheque" / "Cash"
    // The receipt or payment narration's opening: "Chq Rec Rs.", "Cash Rec Rs.", "Chq Paid
    // Rs.", "Cash Paid Rs.".
    QString narrationPrefix() const;
    // The party line's narration opening: "Cheque Rcvd - Invoices " ... "Cash Paid - Invoices ".
    QString partyLinePrefix() const;

    // The withholding-tax account: receipts debit 14001001 "Advance Income Tax Deducted",
    // payments credit 22001001 "Income Tax Deducted of Other Parties".
    qint64 withholdingAccount() const;
    QString withholdingAccountName() const;
    // The discount account: 60001002 "Discount Given to Parties" or 40001003 "Discount Earned".
    qint64 discountAccount() const;
    QString discountAccountName() const;

    // The settled document as the messages name it: "Sale Invoice No. " / "Purchase Invoice No. ".
    QString itemCaption() const;
    QString
    missingPartyMessage() const; // "Select a correct account from where ..." / "to whom ..."
    QString missingAccountMessage() const; // "Select correct bank account." / "... cash account."
    QString accountCaption() const;        // "Bank Account" / "Cash Account"
    QString partyCaption() const;          // "Received From " / "Paid To "
    QString partyWord() const;             // "customer" / "vendor"
    QString creditedWord() const;          // "Credited" / "Debited": the party's side

    // The receipt or payment note: its title ("RECEIPT NOTE" / "PAYMENT NOTE"), the party's and
    // the payment type's captions ("Received From:" / "Payment To:", "Receipt Type:" / "Payment
    // Type:") and the amount's ("Amount Received " / "Amount Paid ", the currency follows).
    QString noteTitle() const;
    QString notePartyCaption() const;
    QString noteTypeCaption() const;
    QString noteAmountCaption() const;
};

// The configuration of kind 38, 39, 28 or 29; any other kind is a programming error.
const CashBankKind &cashBankKind(int kind);
// The configuration of kind, or nullptr when kind is none of the four.
const CashBankKind *findCashBankKind(int kind);

// Account codes the cash and bank vouchers post to besides the party and the money account.
namespace CashBankAccounts {
inline constexpr qint64 FloodTax = SystemAccount::FloodTaxPayable;
inline constexpr qint64 SalesTax = SystemAccount::SalesTaxPayable;
QString floodTaxName(); // "Flood Tax Payable"
QString salesTaxName(); // "Sales Tax Payable"
} // namespace CashBankAccounts

} // namespace meridex
