#pragma once

#include "documents/common/lineamounts.h"
#include "documents/common/tradinglines.h"
#include "domain/documentrows.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace meridex {

// A sale invoice as its window holds it, and the rows its save writes: the `Transactions`
// header, the `StockFlow` lines (stock out), the sale voucher in `SubTransactions` and the open
// item in `AgingDr`. Shared by the invoices with sales tax (kind 31) and without (kind 32).
namespace SaleInvoice {

constexpr int TaxKind = 31;
constexpr int NonTaxKind = 32;
constexpr qint64 WalkInCustomer = 12001001;
constexpr qint64 DefaultIncomeAccount = 40001001;

// The kind that shares an invoice's number, date and customer in the open items.
int otherKind(int kind);

// One row of the item grid (stock out).
using Line = TradingLine;

// The invoice on screen. Amounts are the typed ones; the totals follow from the lines
// (DocumentTotals), so the header always agrees with its lines.
struct Values
{
    int kind = TaxKind;
    std::optional<qint64> tranNo; // the stored invoice; unset for a new one
    qint64 docNo = 0;
    QDate date;
    QString invoiceType = QStringLiteral("Sale Invoice"); // text12
    QString d1, d1Date, d2, d2Date;
    QString terms;                 // Nature
    qint64 incomeCode = DefaultIncomeAccount;
    QString incomeName;
    qint64 customerCode = 0;
    QString customerName, address, telephone, gstNo, ntn; // text1 .. text5
    QString conditions;            // text8, the invoice footer
    QString remarks;               // Desc
    QString convertedTo;           // text10: the outward gate pass made from it, kept by edits
    qint64 empId = 0;              // 0: no employee
    int locationId = 0;
    InvoiceAmountsTyped typed;     // walkInCustomer is taken from customerCode
    bool posted = false;
    bool cancel = false;
    QList<Line> lines;

    InvoiceTotals totals() const;
    // The lines that are saved, in grid order.
    QList<Line> keptLines() const;
};

// What a save stamps onto the rows besides the window's values.
struct Context
{
    int fyId = 0;
    int companyId = 0;
    int userId = 0;
    QDateTime now;
    bool invLedger = false; // the company's setting: the invoice's lines do not move stock
};

// The sale voucher, in its writing order: cash received, the customer's debit of the net
// total and credit of the cash received (only while a balance is left), the income account,
// sales tax, excise duty, advance income tax and carriage (a negative carriage is debited).
QList<AccountLine> accountLines(const Values &invoice);

// Why the voucher would not balance, as the "Cannot Save" message; empty when its debits equal
// its credits to the cent. Negative tax totals, a negative net total or an invoice discount
// leave one side short.
QString voucherBalanceRefusal(const Values &invoice);

// Every row the save writes, as plain data for writeDocument(): the 47 header columns (the
// audit columns stamped from context; an edit keeps the creator), the kept lines renumbered
// 1..n at the invoice's location with StockOut = quantity + bonus (stored lines keep their
// FlowId, lines no longer in the grid are deleted), the voucher rewritten, and the open item
// rewritten unless the invoice is cancelled.
DocumentRows rows(const Values &invoice, const Context &context);

// The StockFlow columns the invoice writes (after TranNo and FlowId), in order.
inline const QStringList &stockColumns()
{
    return stockLineColumns(StockDirection::Out);
}

} // namespace SaleInvoice
} // namespace meridex
