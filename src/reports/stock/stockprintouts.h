#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace meridex {

class Report;
struct PrintHeading;

// The stock print-outs: the ledger of one item (StockBinRpt), the bin cards of many items
// (StockBinRptMulti), the four stock balance print-outs (StockBalRpt, StockBalRpt2,
// StockBalRptRange, StockBalRptRange2) and the expiry list (StockBalRptExpiry). Each define
// function lays out the bands and sets every caption from the plain values given; the caller
// sets the data source (and releases it in the terminate hook when it owns it).
namespace StockPrintOuts {

// The texts every stock print-out takes from the signed-in state.
struct Heading
{
    QString companyName;    // BizName
    QString userName;       // "Printed By: " + userName
    QString currencySymbol; // the value print-outs' captions
};

// The texts of the signed-in heading.
Heading headingOf(const PrintHeading &heading);

// "Brand: " + the brand's name, or "All Brands" without one.
QString brandLabel(const std::optional<QString> &brandName);
// "Inventory Location: " + the location's name, or "All Inventory Locations" without one.
QString locationLabel(const std::optional<QString> &locationName);

// StockBinRpt, over the ledger rows of one item (TranDate, TranRefShort, Text1, StockIn,
// StockOut, Balance, Unit).
struct LedgerPrint
{
    QString item;                  // code, three blanks, name
    QString period;                // the ledger's period row (two blanks around the dates)
    QString location;              // locationLabel()
    QString openingCaption;        // "Balance Brought Forward" or empty
    std::optional<double> opening; // the brought-forward quantity; none: blank
    double balance = 0;            // the closing quantity the window shows
};
void defineStockBinRpt(Report &report, const Heading &heading, const LedgerPrint &ledger);

// StockBinRptMulti, over the cards (ParentCmd rows with their lines in ChildCmd).
struct BinCardsPrint
{
    QString period;          // the period row (two blanks around the dates)
    bool showOpening = true; // false without a period: no brought-forward line
    bool newPage = false;    // every card on a new page
};
void defineStockBinRptMulti(Report &report, const Heading &heading, const BinCardsPrint &cards);

// The stock balance print-outs: grouped by category and sub-category (over Level1 with its
// chapters level2 and level3) or one flat list of a range; quantities, or also cost and value.
enum class BalancePrintOut { StockBalRpt, StockBalRpt2, StockBalRptRange, StockBalRptRange2 };
struct BalancesPrint
{
    QDate from;
    QDate to;
    QString brand;    // brandLabel()
    QString location; // locationLabel()
};
void defineBalancePrintOut(Report &report, BalancePrintOut kind, const Heading &heading,
                           const BalancesPrint &balances);

// StockBalRptExpiry, over the expiry rows in item-code order.
void defineStockBalRptExpiry(Report &report, const Heading &heading, const QString &brand,
                             const QString &location);

} // namespace StockPrintOuts
} // namespace meridex
