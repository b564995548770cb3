/*
 * Resolves a document kind in two steps: opening balances first, by the side that asks, then the
 * other kinds through a constant table searched from the top. The caller gets a window name, a
 * right and the hand-over flag; nothing here opens the window or checks the right.
 */
#include "base/drilldown.h"

#include "base/documentkinds.h"
#include "base/rights.h"

namespace meridex {

std::optional<DrillDownTarget> drillDownTarget(int tranType, DrillSide side)
{
    struct Row
    {
        int tranType;
        const char *window;
        int browseRight;
    };
    using namespace DocKind;
    // The search stops at the first row of a kind, so a second row for the same kind would have no
    // effect. Rights may repeat: InventoryAddition and InventoryReduction have separate windows
    // but share one browse right.
    static constexpr Row rows[] = {
        {InwardGatePass, "GatePassesIn", Rights::BrowseInwardsGatePasses},
        {PurchaseTaxBill, "PurchaseBills", Rights::BrowsePurchasesTax},
        {PurchaseBill, "PurchaseBillsSimple", Rights::BrowsePurchasesNonTax},
        {PurchaseReturn, "PurchaseReturns", Rights::BrowsePurchaseReturnsDebitNotes},
        {BankPayment, "BankPayments", Rights::BrowseBankPayments},
        {CashPayment, "CashPayments", Rights::BrowseCashPayments},
        {OutwardGatePass, "GatePassesOut", Rights::BrowseOutwardsGatePasses},
        {SalesTaxInvoice, "SaleInvoices", Rights::BrowseSalesTaxInvoices},
        {SaleInvoice, "SaleInvoicesSimple", Rights::BrowseSaleInvoicesNonTax},
        {SaleReturn, "SaleReturns", Rights::BrowseSaleReturnsCreditNotes},
        {BankReceipt, "BankReceipts", Rights::BrowseBankReceipts},
        {CashReceipt, "CashReceipts", Rights::BrowseCashReceipts},
        {JournalVoucher, "GeneralJournal", Rights::BrowseGeneralJournalVouchers},
        {Production, "Production", Rights::BrowseProductionAndProductionNotes},
        {InventoryTransfer, "InventoryTransfers", Rights::BrowseInventoryTransfers},
        {InventoryAddition, "AddInventory", Rights::BrowseInventoryAdjustments},
        {InventoryReduction, "ReduceInventory", Rights::BrowseInventoryAdjustments},
        {Quotation, "Quotations", Rights::BrowseQuotations},
        {SaleOrder, "SaleOrders", Rights::BrowseSaleOrders},
        {DeliveryChallan, "DeliveryChallans", Rights::BrowseDeliveryChallans},
        {MaterialIssueNote, "MaterialIssues", Rights::BrowseMaterialIssueNotes},
        {ProductionNote, "ProductionNotes", Rights::BrowseProductionAndProductionNotes},
        {BillOfMaterial, "BillofMaterial", Rights::BillOfMaterials},
        {PurchaseRequisition, "PurchaseRequisitions", Rights::BrowsePurchaseRequisitions},
        {PurchaseOrder, "PurchaseOrders", Rights::BrowsePurchaseOrders},
        {FollowUpEvent, "Events", Rights::BrowseCustomerFollowUp},
    };

    // The window depends on the side here, which a table row cannot express, so this kind is
    // settled before the search and has no row.
    if (tranType == DocKind::OpeningBalance) {
        if (side == DrillSide::Stock)
            return DrillDownTarget{QStringLiteral("OpeningBalancesInv"),
                                   Rights::InventoryOpeningBalances, false};
        return DrillDownTarget{QStringLiteral("OpeningBalancesAcc"),
                               Rights::AccountsOpeningBalances, false};
    }
    for (const Row &row : rows) {
        // Kind 31 stops at the SalesTaxInvoice row and gives "SaleInvoices" with the hand-over
        // flag set.
        if (row.tranType == tranType)
            return DrillDownTarget{QString::fromLatin1(row.window), row.browseRight, true};
    }
    // A number that is no document kind also ends here, so callers must test the result before
    // using it.
    return std::nullopt;
}

} // namespace meridex
