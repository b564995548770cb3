/*
 * Checks the rules that decide whether a stock report may run, using plain flags without a window
 * or a database. A rule function returns a refusal with a message, a title and the field to focus,
 * or nothing when the run may go. It reports only the first problem it meets, so the order of its
 * checks is part of what is tested. The ledger has its own flags, while the balances, the expiry
 * list and the bin cards share one Filters type but do not heed the same members of it.
 */
#include "reports/stock/stockchecks.h"

#include <QList>
#include <gtest/gtest.h>

namespace meridex {
namespace {

using namespace StockChecks;
using Option = Filters::Option;

// The first refusal's message, or "" when the run may go.
QString refusal(const std::optional<Refusal> &r)
{
    return r ? r->text : QString();
}

// The four flags are, in order: the item is valid, a location is ticked, that location is in the
// list, and the run is a print rather than a view.
TEST(StockChecks, LedgerNeedsAnItemAndAListedLocation)
{
    // Item and location are both wrong here, and the item is refused first.
    EXPECT_EQ(refusal(ledgerRefusal(false, true, false, false)),
              QStringLiteral("Select a valid inventory item to view ledger."));
    EXPECT_EQ(ledgerRefusal(false, false, false, true)->text,
              QStringLiteral("Select a valid inventory item to print ledger."));
    EXPECT_EQ(ledgerRefusal(false, false, false, true)->title, QStringLiteral("Invalid Item"));
    EXPECT_EQ(ledgerRefusal(false, false, false, true)->focus, Focus::ItemCode);
    EXPECT_EQ(ledgerRefusal(true, true, false, false)->title, QStringLiteral("Invalid Location"));
    EXPECT_FALSE(ledgerRefusal(true, true, true, true));
    // A location that is not listed matters only when the location is ticked.
    EXPECT_FALSE(ledgerRefusal(true, false, false, false));
}

TEST(StockChecks, BalancesAndExpiryRefuseInTheirOrder)
{
    struct Case
    {
        const char *name;
        Filters filters;
        bool print;
        const char *balances; // the balances' first refusal
        const char *expiry;   // the expiry list's
    };
    // After the option come three flags: the sub-category is ticked, a category is chosen, a
    // sub-category is chosen. So this is a ticked sub-category left empty under a chosen category.
    Filters sub{Option::Category, true, true, false};
    Filters subNoCategory{Option::Category, true, false, false};
    Filters category{Option::Category, false, false};
    Filters range{Option::Range};
    // Only the first code is named, which lets the check pass the start of the range and stop at
    // its end.
    Filters rangeFrom{Option::Range};
    rangeFrom.fromNamed = true;
    Filters brand{Option::All};
    brand.brandTicked = true;
    brand.locationTicked = true; // the brand comes first
    Filters location{Option::All};
    location.locationTicked = true;
    Filters days{Option::All};
    days.daysTicked = true;
    Filters allGood{Option::Range};
    allGood.fromNamed = allGood.toNamed = true;
    allGood.daysTicked = allGood.daysChosen = true;
    // In the first four cases Display insists on the ticked sub-category, while Print falls back
    // to the category and refuses only when that is missing too.
    const QList<Case> cases = {
        {"no sub-category: Display asks for it", sub, false,
         "Select sub inventory category to view balances.",
         "Select sub inventory category to view balances."},
        {"no sub-category: Print goes on with the category", sub, true, "", ""},
        {"no sub-category nor category: Display asks for the sub-category", subNoCategory, false,
         "Select sub inventory category to view balances.",
         "Select sub inventory category to view balances."},
        {"no sub-category nor category: Print asks for the category", subNoCategory, true,
         "Select an inventory category to print balances.",
         "Select an inventory category to print balances."},
        {"no category", category, false, "Select an inventory category to view balances.",
         "Select an inventory category to view balances."},
        {"no first code", range, false, "Select item code to start from.",
         "Select item code to start from."},
        {"no last code", rangeFrom, true, "Select item code to end at.",
         "Select item code to end at."},
        {"no brand", brand, false, "Select brand name to view balances.",
         "Select brand name to view balances."},
        {"no brand, print", brand, true, "Select brand name to print balances.",
         "Select brand name to print balances."},
        {"no location", location, false, "Select a correct location of inventory.",
         "Select a correct location of inventory."},
        {"no horizon", days, false, "", "Select correct expiry days."},
        {"everything chosen", allGood, true, "", ""},
    };
    // Both functions get the same filters. Their answers differ only for the missing horizon,
    // which the balances ignore.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(refusal(balancesRefusal(c.filters, c.print)), QString::fromLatin1(c.balances));
        EXPECT_EQ(refusal(expiryRefusal(c.filters, c.print)), QString::fromLatin1(c.expiry));
    }
    EXPECT_EQ(balancesRefusal(sub, false)->title, QStringLiteral("Select Sub Inventory Category"));
    EXPECT_EQ(balancesRefusal(sub, false)->focus, Focus::SubCategory);
    EXPECT_EQ(balancesRefusal(category, false)->focus, Focus::Category);
    EXPECT_EQ(balancesRefusal(range, false)->focus, Focus::CodeFrom);
    EXPECT_EQ(balancesRefusal(rangeFrom, false)->focus, Focus::CodeTo);
    EXPECT_EQ(balancesRefusal(brand, false)->title, QStringLiteral("Select Brand Name"));
    EXPECT_EQ(balancesRefusal(location, false)->title, QStringLiteral("Select Location"));
    EXPECT_EQ(expiryRefusal(days, false)->title, QStringLiteral("Select Days"));
}

TEST(StockChecks, BinCardsNeedTheirCategoryOrBothCodes)
{
    // Unlike the printed balances, the bin cards do not fall back to the category: a ticked
    // sub-category has to be chosen.
    EXPECT_EQ(refusal(binCardsRefusal({Option::Category, true, true, false})),
              QStringLiteral("Select correct sub inventory category to print ledgers."));
    EXPECT_EQ(refusal(binCardsRefusal({Option::Category, false, false, true})),
              QStringLiteral("Select correct main inventory category to print ledgers."));
    // A chosen sub-category is enough by itself, so the missing main category is not refused.
    EXPECT_EQ(refusal(binCardsRefusal({Option::Category, true, false, true})), QString());
    EXPECT_EQ(refusal(binCardsRefusal({Option::Range})),
              QStringLiteral("Select item code to start from."));
    Filters all{Option::All};
    all.brandTicked = true; // the bin cards have no brand
    EXPECT_EQ(refusal(binCardsRefusal(all)), QString());
}

} // namespace
} // namespace meridex
