/*
 * Decides whether a run may start, from plain flags and without touching a control. Tests run in a
 * fixed order and the first that fails supplies the message, the title and the place for the
 * focus, so the operator sees one problem at a time. The expiry check builds on the balances
 * check, and the balances and bin card checks share the one for ranges. StockFilterPanel::filters
 * supplies the flags and StockFilterPanel::focus acts on the result.
 */
#include "reports/stock/stockchecks.h"

namespace meridex::StockChecks {

namespace {

const QString SelectItemCode = QStringLiteral("Select Item Code");

// Passes at once unless Range is chosen, so leftovers in the code boxes do not matter. With both
// ends empty only the start is reported.
std::optional<Refusal> rangeRefusal(const Filters &f)
{
    if (f.option != Filters::Option::Range)
        return std::nullopt;
    if (!f.fromNamed)
        return Refusal{QStringLiteral("Select item code to start from."), SelectItemCode,
                       Focus::CodeFrom};
    if (!f.toNamed)
        return Refusal{QStringLiteral("Select item code to end at."), SelectItemCode,
                       Focus::CodeTo};
    return std::nullopt;
}

} // namespace

std::optional<Refusal> ledgerRefusal(bool itemNamed, bool locationTicked, bool locationMatched,
                                     bool print)
{
    if (!itemNamed)
        return Refusal{print ? QStringLiteral("Select a valid inventory item to print ledger.")
                             : QStringLiteral("Select a valid inventory item to view ledger."),
                       QStringLiteral("Invalid Item"), Focus::ItemCode};
    if (locationTicked && !locationMatched)
        return Refusal{QStringLiteral("Select a correct location of inventory."),
                       QStringLiteral("Invalid Location"), Focus::Stays};
    return std::nullopt;
}

std::optional<Refusal> balancesRefusal(const Filters &f, bool print)
{
    const bool category = f.option == Filters::Option::Category;
    // Take Category chosen, the sub-category box ticked and neither combo matched: viewing stops
    // here with the focus on the sub-category, while printing goes on to the next test and stops
    // at the category. When viewing, a ticked box replaces the category test altogether.
    if (!print && category && f.subCategoryTicked && !f.subCategoryMatched)
        return Refusal{QStringLiteral("Select sub inventory category to view balances."),
                       QStringLiteral("Select Sub Inventory Category"), Focus::SubCategory};
    if (category && !f.categoryMatched && (print || !f.subCategoryTicked))
        return Refusal{print ? QStringLiteral("Select an inventory category to print balances.")
                             : QStringLiteral("Select an inventory category to view balances."),
                       QStringLiteral("Select Category"), Focus::Category};
    if (const std::optional<Refusal> range = rangeRefusal(f))
        return range;
    // An unticked box makes its combo irrelevant, so text left in it cannot cause a refusal.
    if (f.brandTicked && !f.brandMatched)
        return Refusal{print ? QStringLiteral("Select brand name to print balances.")
                             : QStringLiteral("Select brand name to view balances."),
                       QStringLiteral("Select Brand Name"), Focus::Brand};
    if (f.locationTicked && !f.locationMatched)
        return Refusal{QStringLiteral("Select a correct location of inventory."),
                       QStringLiteral("Select Location"), Focus::Stays};
    return std::nullopt;
}

// The balances refusals come first, so the horizon is looked at only when they all pass.
std::optional<Refusal> expiryRefusal(const Filters &f, bool print)
{
    if (std::optional<Refusal> refusal = balancesRefusal(f, print))
        return refusal;
    if (f.daysTicked && !f.daysChosen)
        return Refusal{QStringLiteral("Select correct expiry days."), QStringLiteral("Select Days"),
                       Focus::Stays};
    return std::nullopt;
}

std::optional<Refusal> binCardsRefusal(const Filters &f)
{
    // Just one of the two combos is tested: the sub-category when its box is ticked, otherwise the
    // category. Brand and location flags are not read.
    if (f.option == Filters::Option::Category) {
        if (f.subCategoryTicked && !f.subCategoryMatched)
            return Refusal{
                QStringLiteral("Select correct sub inventory category to print ledgers."),
                QStringLiteral("Select Category"), Focus::Stays};
        if (!f.subCategoryTicked && !f.categoryMatched)
            return Refusal{
                QStringLiteral("Select correct main inventory category to print ledgers."),
                QStringLiteral("Select Category"), Focus::Stays};
    }
    return rangeRefusal(f);
}

} // namespace meridex::StockChecks
