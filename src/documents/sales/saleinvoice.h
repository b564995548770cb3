#pragma once

#include "documents/common/tradingdocument.h"
#include "base/accounttypes.h"
#include "domain/countingrules.h"
#include "base/documentkinds.h"
#include "domain/documentrows.h"

#include <QString>

namespace meridex {

class Connection;

// A sale invoice as its window holds it, and the rows its save writes: the `Transactions`
// header, the `StockFlow` lines (stock out), the sale voucher in `SubTransactions` and the open
// item in `AgingDr`. Shared by the invoices with sales tax (kind 31) and without (kind 32).
namespace SaleInvoice {

constexpr int TaxKind = DocKind::SalesTaxInvoice;
constexpr int NonTaxKind = DocKind::SaleInvoice;
constexpr qint64 WalkInCustomer = SystemAccount::WalkInCustomer;
constexpr qint64 DefaultIncomeAccount = SystemAccount::Sales;

// The kind that shares an invoice's number, date and customer in the open items.
int otherKind(int kind);

// One row of the item grid (stock out).
using Line = TradingLine;

// The invoice on screen: the shared trading values and the invoice's own.
struct Values : TradingValues
{
    int kind = TaxKind;
    QString invoiceType = QStringLiteral("Sale Invoice"); // text12
    QString d1, d1Date, d2, d2Date;
    qint64 incomeCode = DefaultIncomeAccount;
    QString incomeName;
    qint64 customerCode = 0;
    QString customerName; // text1
    QString conditions;   // text8, the invoice footer
    QString convertedTo;  // text10: the outward gate pass made from it, kept by edits
    // Set only on an invoice a conversion writes: its source's line summary. Such an invoice is
    // on credit whatever its customer (TradingDocument::convertedLines), its voucher written
    // customer, sales tax, excise duty, sales.
    std::optional<QString> convertedLines;

    InvoiceTotals totals() const;
    // The invoice as the shared voucher and row builders read it (tradingdocument.h): the
    // voucher in its writing order is cash received, the customer's debit of the net total and
    // credit of the cash received (only while a balance is left), the income account, sales
    // tax, excise duty, advance income tax and carriage (a negative carriage is debited). With
    // sales tax the income account takes the value excluding tax, and an invoice discount
    // leaves the voucher short; without, it takes the value including tax less the discount,
    // and no tax line is written.
    TradingDocument document() const;
};

using Context = SaveContext;

// Every row the save writes, as plain data for writeDocument(): the 47 header columns (the
// audit columns stamped from context; an edit keeps the creator), the kept lines renumbered
// 1..n at the invoice's location with StockOut = quantity + bonus (stored lines keep their
// FlowId, lines no longer in the grid are deleted), the voucher rewritten, and the open item
// rewritten unless the invoice is cancelled.
DocumentRows rows(const Values &invoice, const Context &context);

// The date of the sale order (kind 93) that carries orderNo as the customer's order reference
// (D1), looked up when the purchase order number is typed: the text matched whole, regardless
// of letter case, among the posted, uncancelled sale orders of the year and company, whatever
// their customer; the first found. With OrderMatch::Pattern the text is a LIKE pattern whose
// '%' and '_' the operator types as wildcards (bound, never part of the SQL text). nullopt when
// none carries it, or on a failed read (*error set then).
enum class OrderMatch { Whole, Pattern };
std::optional<QDate> saleOrderDate(const Connection &connection, const CountingRules::Scope &scope,
                                   const QString &orderNo, QString *error = nullptr,
                                   OrderMatch match = OrderMatch::Whole);

// The StockFlow columns the invoice writes (after TranNo and FlowId), in order.
inline const QStringList &stockColumns()
{
    return stockLineColumns(StockDirection::Out);
}

} // namespace SaleInvoice
} // namespace meridex
