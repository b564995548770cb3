/*
 * Maps a transaction type to the window that opens it, the right needed to browse it and a flag
 * that is true for the table's types and false for opening balances.
 */
#include "shell/drilldown.h"

namespace meridex {

std::optional<DrillDownTarget> drillDownTarget(int tranType, DrillSide side)
{
    struct Row
    {
        int tranType;
        const char *window;
        int browseRight;
    };
    static constexpr Row rows[] = {
        {20, "GatePassesIn", 154},       {21, "PurchaseBills", 58},
        {22, "PurchaseBillsSimple", 59}, {25, "PurchaseReturns", 62},
        {28, "BankPayments", 66},        {29, "CashPayments", 70},
        {30, "GatePassesOut", 158},      {31, "SaleInvoices", 96},
        {32, "SaleInvoicesSimple", 97},  {35, "SaleReturns", 100},
        {38, "BankReceipts", 104},       {39, "CashReceipts", 108},
        {41, "GeneralJournal", 124},     {42, "Production", 134},
        {43, "InventoryTransfers", 128}, {45, "AddInventory", 144},
        {47, "ReduceInventory", 144},    {94, "DeliveryChallans", 92},
        {98, "MaterialIssues", 131},     {99, "ProductionNotes", 134},
    };

    // Type 11 stands outside the table because its window depends on the side; for the other types
    // the side is ignored.
    if (tranType == 11) {
        if (side == DrillSide::Stock)
            return DrillDownTarget{QStringLiteral("OpeningBalancesInv"), 24, false};
        return DrillDownTarget{QStringLiteral("OpeningBalancesAcc"), 14, false};
    }
    // Type 30, for example, gives "GatePassesOut" with right 158.
    for (const Row &row : rows) {
        if (row.tranType == tranType)
            return DrillDownTarget{QString::fromLatin1(row.window), row.browseRight, true};
    }
    // An unlisted type has no window, so callers must test the result before using it.
    return std::nullopt;
}

} // namespace meridex
