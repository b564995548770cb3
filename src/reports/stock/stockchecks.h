#pragma once

#include <QString>
#include <optional>

// The checks the stock windows make before a run, in their order, as plain functions of what the
// filter controls hold. Each returns the first refusal (its message, title and the control that
// takes the focus) or nothing.
namespace meridex::StockChecks {

// The controls a refusal sends the focus to.
enum class Focus { Stays, ItemCode, CodeFrom, CodeTo, Category, SubCategory, Brand };

struct Refusal
{
    QString text;
    QString title;
    Focus focus = Focus::Stays;
};

// The stock ledger (InventoryLedgers): an item chosen (its name box holds a name) and, with the
// location box ticked, a location of the list. print: the "Print" button's wording.
std::optional<Refusal> ledgerRefusal(bool itemNamed, bool locationTicked, bool locationMatched,
                                     bool print);

// What the filter panel of the stock balances, the expiry list and the bin cards holds.
struct Filters
{
    enum class Option { All, Category, Range };
    Option option = Option::All;
    bool subCategoryTicked = false;
    bool categoryMatched = false; // the category combo's text is one of its entries
    bool subCategoryMatched = false;
    bool fromNamed = false; // the From code box holds an item's code
    bool toNamed = false;
    bool brandTicked = false;
    bool brandMatched = false;
    bool locationTicked = false;
    bool locationMatched = false;
    bool daysTicked = false; // the expiry list's horizon box
    bool daysChosen = false;
};

// The stock balances (InventoryBalances) and the expiry list (InventoryBalancesExpiry): Display
// and Excel ask for a chosen sub-category, the print buttons check only the category.
std::optional<Refusal> balancesRefusal(const Filters &filters, bool print);
// The expiry list: the balances' checks, then a horizon chosen when its box is ticked.
std::optional<Refusal> expiryRefusal(const Filters &filters, bool print);
// The bin cards (PrintBins).
std::optional<Refusal> binCardsRefusal(const Filters &filters);

} // namespace meridex::StockChecks
