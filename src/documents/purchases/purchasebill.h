#pragma once

#include "documents/common/lineamounts.h"
#include "documents/common/tradinglines.h"

#include "domain/countingrules.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace meridex {

class Connection;
struct DocumentRows;

// A purchase bill with sales tax as its window holds it, and the rows its save writes: the
// `Transactions` header, the `StockFlow` lines (stock in), the purchase voucher in
// `SubTransactions` and the vendor's open item in `AgingCr`.
namespace PurchaseBill {

constexpr int Kind = 21;
constexpr qint64 CashVendor = 21001001;          // retail / cash purchases: always paid in full
constexpr qint64 DefaultPurchaseAccount = 50001002;

// The bill on screen. Amounts are the typed ones; the totals follow from the lines
// (DocumentTotals), so the header always agrees with its lines.
struct Values
{
    std::optional<qint64> tranNo; // the stored bill; unset for a new one
    qint64 docNo = 0;
    QDate date;
    QString vendorInvoiceNo;   // D1
    QString vendorInvoiceDate; // D1Date, free text
    QString orderNo;           // D2
    QString orderDate;         // D2Date, free text
    QString terms;             // Nature
    qint64 purchaseCode = DefaultPurchaseAccount; // PartyCode: the account debited
    QString purchaseName;
    qint64 vendorCode = 0;     // PartyCode2
    QString vendorName, address, telephone, gstNo, ntn; // text1 .. text5
    QString remarks;           // Desc
    qint64 empId = 0;          // 0: no employee
    int locationId = 0;
    InvoiceAmountsTyped typed; // walkInCustomer is taken from vendorCode
    bool posted = false;
    bool cancel = false;
    QList<TradingLine> lines;

    InvoiceTotals totals() const;
    QList<TradingLine> keptLines() const; // the lines that are saved, in grid order
};

// What a save stamps onto the rows besides the bill's values.
struct Context
{
    int fyId = 0;
    int companyId = 0;
    int userId = 0;
    QDateTime now;
    bool invLedger = false; // the company's setting (InvPB): the bill's lines do not move stock
};

// The purchase voucher, in its writing order: the purchase account (always, with the value
// excluding tax less the bill discount), sales tax, excise duty and advance income tax when
// above zero, carriage (a negative carriage is credited), then the vendor's debit of the amount
// paid while a balance is left, cash credited with the amount paid, and the vendor credited
// with the net total while a balance is left.
QList<AccountLine> accountLines(const Values &bill);

// Why the voucher would not balance, as the "Cannot Save" message; empty when its debits equal
// its credits to the cent. Negative tax totals, a negative advance tax or a negative net total
// leave one side short.
QString voucherBalanceRefusal(const Values &bill);

// Every row the save writes, as plain data for writeDocument(): the 47 header columns (an edit
// keeps the creator), the kept lines renumbered 1..n at the bill's location with StockIn =
// quantity + bonus (stored lines keep their FlowId, lines no longer in the grid are deleted),
// the voucher rewritten, and the open item with the vendor's invoice number rewritten unless
// the bill is cancelled.
DocumentRows rows(const Values &bill, const Context &context);

// The date of the purchase order the bill fills, looked up when its number is typed: the
// posted, uncancelled purchase order (kind 92) of the year and company with that number. The
// order's vendor is not compared. nullopt when the text is not a whole number, when no such
// order is stored, or on a database error (*error set then).
std::optional<QDate> purchaseOrderDate(const Connection &connection,
                                       const CountingRules::Scope &scope,
                                       const QString &orderNoText, QString *error = nullptr);

} // namespace PurchaseBill
} // namespace meridex
