/*
 * Describes, as data, how bills of materials are searched and hands that description to the shared
 * search window. The constructor passes the result of searchDescriptor() straight to
 * DocumentSearch, so the selected columns, search fields, grid columns and sort choices are
 * settled before the base class is built. Nothing else is added to the base behaviour here.
 */
#include "documents/production/findbillmaterial.h"

#include "base/documentkinds.h"
#include "base/rights.h"

namespace meridex {

SearchDescriptor FindBillMaterial::searchDescriptor()
{
    using namespace SearchParts;
    SearchDescriptor d;
    d.kind = DocKind::BillOfMaterial;
    d.caption = QStringLiteral("Find Bill of Material");
    d.heading = QStringLiteral("Bill of Materials");
    d.hint = QStringLiteral("Click on column header to sort by serial or product");
    d.viewRight = Rights::BillOfMaterials;
    d.series = NumberSeries::AllYears; // recipes are kept for every company and year
    // "Desc" carries its own quotes because DESC is an SQL keyword; the grid column below names
    // the same field without them.
    d.selectList =
        select({QStringLiteral("\"Desc\""), QStringLiteral("TranType"), QStringLiteral("Text1"),
                QStringLiteral("Text2"), QStringLiteral("TrAmount")},
               false);
    d.joins = SearchDescriptor::standardJoins();
    d.fields = {
        numberField(QStringLiteral("Give combination no. to find.")),
        containsField(QStringLiteral("Product Code"), QStringLiteral("Text1"),
                      QStringLiteral("product code")),
        containsField(QStringLiteral("Product Name"), QStringLiteral("Text2"),
                      QStringLiteral("product name")),
        containsField(QStringLiteral("Remarks"), QStringLiteral("\"Desc\""),
                      QStringLiteral("remarks")),
        amountField(),
    };
    d.columns = {
        numberColumn(1300, QStringLiteral("Combination No.")),
        textColumn(QStringLiteral(" Product Code"), QStringLiteral("Text1"), 1500),
        textColumn(QStringLiteral("Product Name"), QStringLiteral("Text2"), 2800),
        textColumn(QStringLiteral("Remarks"), QStringLiteral("Desc"), 2400),
        amountColumn(QStringLiteral("        Amount"), 1300),
    };
    // The numbers are positions in d.columns: 0 combination number, 1 product code, 2 product
    // name. Remarks and Amount, at 3 and 4, have no entry, so moving a column means renumbering
    // these pairs.
    d.sortColumns = {{0, QStringLiteral("DocNo ASC")},
                     {1, QStringLiteral("Text1 ASC")},
                     {2, QStringLiteral("Text2 ASC")}};
    return d;
}

FindBillMaterial::FindBillMaterial(DocumentHandOver *documentWindow, QWidget *parent)
    : DocumentSearch(searchDescriptor(), documentWindow, parent)
{
}

} // namespace meridex
