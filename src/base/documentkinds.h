#pragma once

// The document kinds (Transactions.TranType) and the starter rows of the TranType table.

#include <algorithm>
#include <iterator>

namespace meridex::DocKind {

inline constexpr int OpeningBalance = 11;
inline constexpr int InwardGatePass = 20;
inline constexpr int PurchaseTaxBill = 21;
inline constexpr int PurchaseBill = 22;
inline constexpr int PurchaseReturn = 25;
inline constexpr int BankPayment = 28;
inline constexpr int CashPayment = 29;
inline constexpr int OutwardGatePass = 30;
inline constexpr int SalesTaxInvoice = 31;
inline constexpr int SaleInvoice = 32;
inline constexpr int SaleReturn = 35;
inline constexpr int BankReceipt = 38;
inline constexpr int CashReceipt = 39;
inline constexpr int JournalVoucher = 41;
inline constexpr int Production = 42;
inline constexpr int InventoryTransfer = 43;
inline constexpr int InventoryAddition = 45;
inline constexpr int InventoryReduction = 47;
inline constexpr int ClosingStock = 51;
inline constexpr int PurchaseRequisition = 90;
inline constexpr int Quotation = 91;
inline constexpr int PurchaseOrder = 92;
inline constexpr int SaleOrder = 93;
inline constexpr int DeliveryChallan = 94;
inline constexpr int BillOfMaterial = 95;
inline constexpr int MaterialIssueNote = 98;
inline constexpr int ProductionNote = 99;
inline constexpr int FollowUpEvent = 100;

// The receipts whose values make an item's average cost (posted, uncancelled, in stock).
inline constexpr int CostedReceipts[] = {OpeningBalance, PurchaseTaxBill,   PurchaseBill,
                                         Production,     InventoryAddition, ProductionNote};

// The documents that bill a party for goods: a delivery (challan, gate pass) made from one, or
// converted into one, is billed.
inline constexpr int Bills[] = {PurchaseTaxBill, PurchaseBill, SalesTaxInvoice, SaleInvoice};

// The documents a sale's goods go out under, made one from another by conversions (a challan
// into an invoice, an invoice into a challan or a gate pass, ...): of one sale, one standing
// document at most takes the goods out of stock.
inline constexpr int SaleGoodsOut[] = {SalesTaxInvoice, SaleInvoice, DeliveryChallan,
                                       OutwardGatePass};

// The documents a purchase's goods come in under, made from its order by conversions (an inward
// gate pass, a bill) or one from another (a gate pass's bill).
inline constexpr int PurchaseGoodsIn[] = {InwardGatePass, PurchaseTaxBill, PurchaseBill};

// The deliveries: a challan, a gate pass. Each converts once, so that its goods move and its
// party is billed once.
inline constexpr int Deliveries[] = {InwardGatePass, OutwardGatePass, DeliveryChallan};

// The offers: a quotation, a sale or purchase order. What is made from one is a supply of its
// own (a part delivery), each a sale or a purchase apart.
inline constexpr int Offers[] = {Quotation, SaleOrder, PurchaseOrder};

// Whether kind is one of kinds (one of the lists above).
inline bool isOneOf(int kind, const auto &kinds)
{
    return std::ranges::find(kinds, kind) != std::end(kinds);
}

// The group whose documents carry goods alike: both invoice kinds are one, both bill kinds
// another; every other kind is a group of its own.
inline constexpr int groupOf(int kind)
{
    if (kind == SaleInvoice)
        return SalesTaxInvoice;
    if (kind == PurchaseBill)
        return PurchaseTaxBill;
    return kind;
}

struct Entry
{
    int code;
    const char *name;
    const char *prefix;
};

inline constexpr Entry All[] = {
    {OpeningBalance, "Opening Balance", "OB"},
    {InwardGatePass, "Inward Gate Pass", "IGP"},
    {PurchaseTaxBill, "Purchase Tax Bill", "PTB"},
    {PurchaseBill, "Purchase Bill", "PB"},
    {PurchaseReturn, "Purchase Return", "PR"},
    {BankPayment, "Bank Payment", "BP"},
    {CashPayment, "Cash Payment", "CP"},
    {OutwardGatePass, "Outward Gate Pass", "OGP"},
    {SalesTaxInvoice, "Sales Tax Invoice", "STI"},
    {SaleInvoice, "Sale Invoice", "SI"},
    {SaleReturn, "Sale Return", "SR"},
    {BankReceipt, "Bank Receipt", "BR"},
    {CashReceipt, "Cash Receipt", "CR"},
    {JournalVoucher, "Journal Voucher", "JV"},
    {Production, "Production", "PRD"},
    {InventoryTransfer, "Inventory Transfer", "IT"},
    {InventoryAddition, "Inventory Addition", "IA"},
    {InventoryReduction, "Inventory Reduction", "IR"},
    {ClosingStock, "Closing Stock", "CS"},
    {PurchaseRequisition, "Purchase Requisition", "PRQ"},
    {Quotation, "Quotation", "QT"},
    {PurchaseOrder, "Purchase Order", "PO"},
    {SaleOrder, "Sale Order", "SO"},
    {DeliveryChallan, "Delivery Challan", "DC"},
    {BillOfMaterial, "Bill of Material", "BOM"},
    {MaterialIssueNote, "Material Issue Note", "MIN"},
    {ProductionNote, "Production Note", "PN"},
    {FollowUpEvent, "Follow Up Event", "FUE"},
};

} // namespace meridex::DocKind
