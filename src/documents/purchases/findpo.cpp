/*
 * Sets up the purchase order search: a descriptor holding the filters and result columns is built
 * first, then handed with the hand-over object to DocumentSearch, and no further behaviour is
 * added here.
 */
#include "documents/purchases/findpo.h"

#include "base/documentkinds.h"
#include "base/rights.h"

namespace meridex {

SearchDescriptor FindPO::purchaseOrderDescriptor()
{
    using namespace SearchParts;
    // D1Date, Text1 and Nature are named again by the columns below, so keep both places in step.
    SearchDescriptor d = dated(DocKind::PurchaseOrder, QStringLiteral("Purchase Orders"),
                               Rights::BrowsePurchaseOrders,
                               {QStringLiteral("D1Date"), QStringLiteral("Text1"),
                                QStringLiteral("Nature"), QStringLiteral("TrAmount")});
    // Appended with +=, since plain assignment would drop filters already set by dated().
    d.fields += {containsField(QStringLiteral("Vendor Name"), QStringLiteral("Text1"),
                               QStringLiteral("vendor name")),
                 amountField()};
    d.columns = {
        numberColumn(885),
        dateColumn(QStringLiteral("        Date"), 1200),
        centredColumn(QStringLiteral("Date Required"), QStringLiteral("D1Date"), 1500),
        textColumn(QStringLiteral("Vendor"), QStringLiteral("Text1"), 4005),
        textColumn(QStringLiteral("Terms of Payment"), QStringLiteral("Nature"), 2500),
        amountColumn(QStringLiteral("        Amount"), 1500),
        SearchDescriptor::statusColumn(QStringLiteral("    Status"), 1005),
    };
    return d;
}

// The descriptor is built before the base class exists, so purchaseOrderDescriptor() must not use
// instance state.
FindPO::FindPO(DocumentHandOver *purchaseOrders, QWidget *parent)
    : DocumentSearch(purchaseOrderDescriptor(), purchaseOrders, parent)
{
}

} // namespace meridex
