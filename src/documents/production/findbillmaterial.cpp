#include "documents/production/findbillmaterial.h"

#include "base/documentkinds.h"
#include "base/rights.h"

namespace meridex {

SearchDescriptor FindBillMaterial::searchDescriptor()
{
    SearchDescriptor d;
    d.kind = DocKind::BillOfMaterial;
    d.caption = QStringLiteral("Find Bill of Material");
    d.heading = QStringLiteral("Bill of Materials");
    d.hint = QStringLiteral("Click on column header to sort by serial or product");
    d.viewRight = Rights::BillOfMaterials;
    d.series = NumberSeries::AllYears; // recipes are kept for every company and year
    d.selectList = QStringLiteral("Transactions.TranNo AS TranNo, Transactions.DocNo AS DocNo, "
                                  "Transactions.\"Desc\" AS \"Desc\", Transactions.TranType AS "
                                  "TranType, Transactions.text1 AS Text1, Transactions.text2 AS "
                                  "Text2, Transactions.TrAmount AS TrAmount, ")
                   + SearchDescriptor::auditColumns();
    d.joins = SearchDescriptor::standardJoins();
    d.fields = {
        {QStringLiteral("Serial No."), SearchField::Kind::Number,
         QStringLiteral("Transactions.DocNo"), QStringLiteral("Give combination no. to find.")},
        {QStringLiteral("Product Code"), SearchField::Kind::Contains,
         QStringLiteral("Transactions.text1"), QStringLiteral("Give product code to find.")},
        {QStringLiteral("Product Name"), SearchField::Kind::Contains,
         QStringLiteral("Transactions.text2"), QStringLiteral("Give product name to find.")},
        {QStringLiteral("Remarks"), SearchField::Kind::Contains,
         QStringLiteral("Transactions.\"Desc\""), QStringLiteral("Give remarks to find.")},
        {QStringLiteral("Amount"), SearchField::Kind::Amount,
         QStringLiteral("Transactions.TrAmount"), QStringLiteral("Give amount to find.")},
    };
    const Qt::Alignment centre = Qt::AlignCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    d.columns = {
        {QStringLiteral("Combination No."), QStringLiteral("DocNo"), {}, {}, centre, 1300},
        {QStringLiteral(" Product Code"), QStringLiteral("Text1"), {}, {}, left, 1500},
        {QStringLiteral("Product Name"), QStringLiteral("Text2"), {}, {}, left, 2800},
        {QStringLiteral("Remarks"), QStringLiteral("Desc"), {}, {}, left, 2400},
        {QStringLiteral("        Amount"),
         QStringLiteral("TrAmount"),
         QStringLiteral("0.00;(0.00)"),
         {},
         Qt::AlignRight | Qt::AlignVCenter,
         1300},
    };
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
