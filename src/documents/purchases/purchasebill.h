#pragma once

#include "documents/common/tradingdocument.h"
#include "base/accounttypes.h"
#include "base/documentkinds.h"
#include "domain/countingrules.h"
#include "domain/documentrows.h"

#include <QDate>
#include <QString>
#include <optional>

namespace meridex {

class Connection;

// A purchase bill as its window holds it, and the rows its save writes: the `Transactions`
// header, the `StockFlow` lines (stock in), the purchase voucher in `SubTransactions` and the
// vendor's open item in `AgingCr`. Shared by the bills with sales tax (kind 21) and without
// (kind 22).
namespace PurchaseBill {

constexpr int TaxKind = DocKind::PurchaseTaxBill;
constexpr int NonTaxKind = DocKind::PurchaseBill;
constexpr qint64 CashVendor =
    SystemAccount::CashVendor; // retail / cash purchases: always paid in full
constexpr qint64 DefaultPurchaseAccount = SystemAccount::Purchases;

// The bill on screen: the shared trading values and the bill's own.
struct Values : TradingValues
{
    int kind = TaxKind;
    QString vendorInvoiceNo;                      // D1
    QString vendorInvoiceDate;                    // D1Date, free text
    QString orderNo;                              // D2
    QString orderDate;                            // D2Date, free text
    qint64 purchaseCode = DefaultPurchaseAccount; // PartyCode: the account debited
    QString purchaseName;
    qint64 vendorCode = 0; // PartyCode2
    QString vendorName;    // text1
    // A bill a conversion writes carries its source's line summary: every account line
    // is narrated by it and the vendor's credit is written even at 0.00, on credit whatever the
    // vendor (TradingDocument::convertedLines).
    std::optional<QString> convertedLines;

    InvoiceTotals totals() const;
    // The bill as the shared voucher and row builders read it (tradingdocument.h). With sales
    // tax the voucher in its writing order is the purchase account (always, with the value
    // excluding tax less the bill discount), sales tax, excise duty and advance income tax when
    // above zero, carriage (a negative carriage is credited), then the vendor's debit of the
    // amount paid while a balance is left, cash credited with the amount paid, and the vendor
    // credited with the net total while a balance is left. Without sales tax it is the purchase
    // account (the value including tax less the bill discount), carriage, the vendor's debit of
    // the amount paid, advance income tax, cash and the vendor's credit of the net total.
    TradingDocument document() const;
};

using Context = SaveContext; // invLedger: the company's setting InvPB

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
