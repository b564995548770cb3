#pragma once

#include "domain/countingrules.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace meridex {

struct CashBankKind;

// One row of a cash or bank voucher's settlement grid: an invoice (receipts) or bill (payments)
// settled by the voucher, with the deductions withheld on it. A row is used when its total
// credited or debited to the party (totPayment) holds a value; the save drops the others.
struct SettlementRow
{
    QVariant serial;               // the stored row's key; null for a row not stored yet
    std::optional<qint64> docNo;   // the invoice's number; for a bill our bill number
    QString vendorInvNo;           // bills: the supplier's invoice number
    QDate tranDate;                // the invoice's or bill's date
    std::optional<double> payment; // the money part: total less the deductions
    std::optional<double> whTaxRt; // withholding income tax, rate % and amount
    std::optional<double> whTax;
    std::optional<double> floodTaxRt; // flood tax (on the withholding tax), rate % and amount
    std::optional<double> floodTax;
    std::optional<double> stRt; // sales tax withheld, rate % and amount
    std::optional<double> sTax;
    std::optional<double> advAdj;        // part of an earlier advance set against the item
    std::optional<double> discount;      // discount given (receipts) or received (payments)
    std::optional<double> totPayment;    // total credited (receipts) or debited (payments)
    std::optional<qint64> partyCode;     // the item's party
    std::optional<double> trAmountExTax; // base of the sales tax withheld

    bool isUsed() const { return totPayment.has_value(); }
    // The row names an invoice (receipts: its number) or a bill (payments: the supplier's
    // invoice number).
    bool hasItem(bool receipt) const
    {
        return receipt ? docNo.has_value() : !vendorInvNo.isEmpty();
    }
    // The item's number as the voucher names it: the invoice number or the supplier's number.
    QString itemNumber(bool receipt) const;

    // Reads and writes a grid row by its AgingDr / AgingCr field names (Serial, DocNo,
    // VendorInvNo, TranDate, Payment, ..., TotPayment, PartyCode, TrAmountExTax). Dates are ISO
    // text in the grid; empty cells are null.
    static SettlementRow read(const std::function<QVariant(const QString &)> &get);
    void write(const std::function<void(const QString &, const QVariant &)> &set) const;
};

// The settlement grid's columns, by index, as every voucher's grid shows them. Payables have a
// fifteenth column holding our bill number; for receivables column 0 is the invoice number.
namespace SettlementColumn {
enum : int {
    Item = 0, // invoice number (receipts) or supplier's invoice number (payments)
    Date = 1,
    Payment = 2,
    WHTaxRt = 3,
    WHTax = 4,
    FloodTaxRt = 5, // hidden
    FloodTax = 6,   // hidden
    STRt = 7,
    STax = 8,
    AdvAdj = 9,
    Discount = 10,
    TotPayment = 11,
    PartyCode = 12,     // hidden
    TrAmountExTax = 13, // hidden
    DocNo = 14,         // hidden, payments only: our bill number
};
} // namespace SettlementColumn

// The rules of the settlement grid's cells, the net of a row and the voucher's totals: what
// every cash and bank voucher window applies to its rows.
namespace Settlement {

inline constexpr double MaxRate = 100;
inline constexpr double MaxAmount = 99999999;

// Whether an edit of a cell may start. A refusal with an empty message is silent; otherwise the
// message is shown under title.
struct EditGuard
{
    bool allowed = true;
    QString message;
    QString title;
};
EditGuard beforeEdit(const CashBankKind &kind, const SettlementRow &row, int column);

// A rate or amount typed into one of the columns WHTaxRt .. TotPayment: false refuses it (the
// row stays as it was); otherwise the row takes it and the deductions that follow from it are
// recomputed (each whole, halves to the even unit): the withholding tax on the total, the
// flood tax on the withholding tax, the sales tax on the row's base. Typing the total makes it
// the money part and the sales-tax base and resets the deductions before recomputing those
// whose rate is filled. The money part (net) is left to net(). The item, date and money
// columns cannot be typed here. A refusal sets *refusal (when given) to the message the cell
// shows, naming its limit (Formats::refusedValue).
bool enter(SettlementRow &row, int column, const QString &text, QString *refusal = nullptr);

// The open item typed or picked into the row: its number, date, party and base, with its open
// balance as both the money part and the total and every deduction 0; the rates stay.
void fill(SettlementRow &row, const CountingRules::OpenItem &item);

// The open item a typed number names among the party's open items, the first in their order:
// an invoice by its number (a whole number, never a pattern), a bill by the supplier's invoice
// number as typed (letter case aside, never a pattern).
std::optional<CountingRules::OpenItem> findItem(const QList<CountingRules::OpenItem> &items,
                                                bool receipt, const QString &typed);

// The row's money part: the total less the withholding tax, flood tax, sales tax, advance
// adjusted and discount (an empty cell counts 0).
void net(SettlementRow &row);

// The totals under the grid.
struct Totals
{
    bool advanceWasNumber = true; // false: the advance box held no number and becomes "0.00"
    double advance = 0;
    double payment = 0; // sums over the rows
    double whTax = 0;
    double floodTax = 0;
    double sTax = 0;
    double advAdj = 0;
    double discount = 0;
    double totPayment = 0;

    double amount() const { return advance + payment; }     // Amt: the money received or paid
    double toParty() const { return advance + totPayment; } // Amt2Party: credited or debited
};
// advanceText: the advance box as typed.
Totals totals(const QList<SettlementRow> &rows, const QString &advanceText);

// A total as its box shows it: two decimals, no separators, a negative amount as " (12.50)".
QString boxText(double amount);
// The plain read of a box: the number its text begins with; a negative amount shown in
// parentheses reads 0.
double plainValue(double amount);

} // namespace Settlement
} // namespace meridex
