#include "documents/gatepasses/findigp.h"

#include "base/documentkinds.h"
#include "base/rights.h"

namespace meridex {

SearchDescriptor FindIGP::searchDescriptor()
{
    using namespace SearchParts;
    SearchDescriptor d;
    d.kind = DocKind::InwardGatePass;
    d.caption = QStringLiteral("Find Inwards Gate Passes");
    d.heading = QStringLiteral("Inwards Gate Passes");
    d.viewRight = Rights::BrowseInwardsGatePasses;
    d.selectList = select({QStringLiteral("D2"), QStringLiteral("D2Date"), QStringLiteral("Text1"),
                           QStringLiteral("Text7"), QStringLiteral("Text8")});
    // Left joins: a pass is listed whatever became of its users.
    d.joins = SearchDescriptor::standardJoins();
    d.fields = {
        numberField(),
        dateField(),
        containsField(QStringLiteral("Purchase Order No."), QStringLiteral("D2"),
                      QStringLiteral("purchase order no.")),
        containsField(QStringLiteral("Vendor Name"), QStringLiteral("Text1"),
                      QStringLiteral("vendor name")),
        containsField(QStringLiteral("Vehicle"), QStringLiteral("Text7"),
                      QStringLiteral("vehicle description")),
        containsField(QStringLiteral("Driver"), QStringLiteral("Text8"),
                      QStringLiteral("driver name")),
    };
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

FindIGP::FindIGP(DocumentHandOver *documentWindow, QWidget *parent)
    : DocumentSearch(searchDescriptor(), documentWindow, parent)
{
}

} // namespace meridex
