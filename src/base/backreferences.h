#pragma once

// The back-references conversions write onto the converted document (the source), each naming
// the document made from it (the target): a column of the source's header holding words and the
// target's number in plain digits ("O.G.P. No. 7"). A file keeps the words of the version that
// wrote them, so a reader takes them in every spelling a version wrote. A sale invoice names the
// delivery challan made from it by the number alone (D2, D2Date), as a typed invoice names the
// challan it bills: that reference is the route's own and is not listed here.

#include "base/documentkinds.h"

namespace meridex::BackReferences {

struct Written
{
    int source;
    int target;
    const char *column;
    const char *words;   // before the number, as this version writes them
    const char *earlier; // as the versions before wrote them, where they differ; else nullptr
};

inline constexpr Written All[] = {
    {DocKind::Quotation, DocKind::SaleOrder, "text9", "Order No. ", nullptr},
    {DocKind::Quotation, DocKind::DeliveryChallan, "text10", "D.C. No. ", nullptr},
    {DocKind::Quotation, DocKind::SalesTaxInvoice, "text11", "Sales Tax Invoice No. ", nullptr},
    {DocKind::Quotation, DocKind::SaleInvoice, "text11", "Invoice (Non Tax) No. ", nullptr},
    {DocKind::SaleOrder, DocKind::DeliveryChallan, "text9", "D.C. No. ", nullptr},
    {DocKind::SaleOrder, DocKind::SalesTaxInvoice, "text10", "Sales Tax Invoice No. ", nullptr},
    {DocKind::SaleOrder, DocKind::SaleInvoice, "text10", "Invoice (Non Tax) No. ", nullptr},
    {DocKind::DeliveryChallan, DocKind::OutwardGatePass, "text9", "O.G.P. No. ", nullptr},
    {DocKind::DeliveryChallan, DocKind::SalesTaxInvoice, "text10", "Sales Tax Invoice No. ",
     nullptr},
    {DocKind::DeliveryChallan, DocKind::SaleInvoice, "text10", "Invoice (Non Tax) No. ", nullptr},
    {DocKind::OutwardGatePass, DocKind::SalesTaxInvoice, "text9", "Sales Tax Invoice No. ",
     nullptr},
    {DocKind::OutwardGatePass, DocKind::SaleInvoice, "text9", "Invoice (Non Tax) No. ", nullptr},
    {DocKind::SalesTaxInvoice, DocKind::OutwardGatePass, "text10", "O.G.P. No. ", nullptr},
    {DocKind::SaleInvoice, DocKind::OutwardGatePass, "text10", "O.G.P. No. ", nullptr},
    // The bills as every message names them; the versions before named them otherwise.
    {DocKind::PurchaseOrder, DocKind::PurchaseTaxBill, "text10", "Purchase Tax Bill No. ",
     "Purchase (Tax) No. "},
    {DocKind::PurchaseOrder, DocKind::PurchaseBill, "text10", "Purchase Bill No. ",
     "Purchase (Non Tax) No. "},
    {DocKind::PurchaseOrder, DocKind::InwardGatePass, "text9", "I.G.P. No. ", nullptr},
    {DocKind::InwardGatePass, DocKind::PurchaseTaxBill, "text9", "Purchase Tax Bill No. ",
     "Purchase (Tax) No. "},
    {DocKind::InwardGatePass, DocKind::PurchaseBill, "text9", "Purchase Bill No. ",
     "Purchase (Non Tax) No. "},
};

// The back-reference the conversion of source into target writes; nullptr where it writes none
// of words.
constexpr const Written *of(int source, int target)
{
    for (const Written &written : All)
        if (written.source == source && written.target == target)
            return &written;
    return nullptr;
}

} // namespace meridex::BackReferences
