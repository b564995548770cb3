/*
 * Describes the search over inward gate passes and hands that description to the shared
 * DocumentSearch window, which does the searching and listing. The description starts from the
 * parts dated documents have in common and adds the purchase order, vendor, vehicle and driver.
 */
#include "documents/gatepasses/findigp.h"

#include "base/documentkinds.h"
#include "base/rights.h"

namespace meridex {

SearchDescriptor FindIGP::searchDescriptor()
{
    using namespace SearchParts;
    // Left joins: a pass is listed whatever became of its users.
    SearchDescriptor d =
        dated(DocKind::InwardGatePass, QStringLiteral("Inwards Gate Passes"),
              Rights::BrowseInwardsGatePasses,
              {QStringLiteral("D2"), QStringLiteral("D2Date"), QStringLiteral("Text1"),
               QStringLiteral("Text7"), QStringLiteral("Text8")});
    // Added with += so that the fields dated() has already put in stay; a plain assignment would
    // drop them.
    d.fields += {
        containsField(QStringLiteral("Purchase Order No."), QStringLiteral("D2"),
                      QStringLiteral("purchase order no.")),
        containsField(QStringLiteral("Vendor Name"), QStringLiteral("Text1"),
                      QStringLiteral("vendor name")),
        containsField(QStringLiteral("Vehicle"), QStringLiteral("Text7"),
                      QStringLiteral("vehicle description")),
        containsField(QStringLiteral("Driver"), QStringLiteral("Text8"),
                      QStringLiteral("driver name")),
    };
    // Here the list is replaced whole. D2Date is shown but has no search field of its own among
    // those added above.
    d.columns = {
        numberColumn(885),
        dateColumn(QStringLiteral("        Date"), 1200),
        centredColumn(QStringLiteral("        P.O. No."), QStringLiteral("D2"), 1515),
        centredColumn(QStringLiteral("   P.O. Date"), QStringLiteral("D2Date"), 1200),
        textColumn(QStringLiteral("Vendor"), QStringLiteral("Text1"), 3495),
        textColumn(QStringLiteral("Vehicle"), QStringLiteral("Text7"), 2505),
        textColumn(QStringLiteral("Driver"), QStringLiteral("Text8"), 2505),
        SearchDescriptor::statusColumn(QStringLiteral("    Status"), 1005),
    };
    return d;
}

// searchDescriptor() is static, so it can run here before the base window has been constructed.
FindIGP::FindIGP(DocumentHandOver *documentWindow, QWidget *parent)
    : DocumentSearch(searchDescriptor(), documentWindow, parent)
{
}

} // namespace meridex
