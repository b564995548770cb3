#include "documents/gatepasses/findigp.h"

#include "base/documentkinds.h"
#include "base/rights.h"

namespace meridex {

SearchDescriptor FindIGP::searchDescriptor()
{
    SearchDescriptor d;
    d.kind = DocKind::InwardGatePass;
    d.caption = QStringLiteral("Find Inwards Gate Passes");
    d.heading = QStringLiteral("Inwards Gate Passes");
    d.viewRight = Rights::BrowseInwardsGatePasses;
    d.selectList =
        QStringLiteral(
            "Transactions.TranNo AS TranNo, Transactions.DocNo AS DocNo, Transactions.TranDate AS "
            "TranDate, Transactions.D2 AS D2, Transactions.D2Date AS D2Date, Transactions.Text1 AS "
            "Text1, Transactions.Text7 AS Text7, Transactions.Text8 AS Text8, ")
        + SearchDescriptor::auditColumns();
    // Left joins: a pass is listed whatever became of its users.
    d.joins = SearchDescriptor::standardJoins();
    using Kind = SearchField::Kind;
    d.fields = {
        {QStringLiteral("Serial No."), Kind::Number, QStringLiteral("Transactions.DocNo"),
         QStringLiteral("Give serial no. to find.")},
        {QStringLiteral("Date"), Kind::Date, QStringLiteral("Transactions.TranDate"), {}},
        {QStringLiteral("Purchase Order No."), Kind::Contains, QStringLiteral("Transactions.D2"),
         QStringLiteral("Give purchase order no. to find.")},
        {QStringLiteral("Vendor Name"), Kind::Contains, QStringLiteral("Transactions.Text1"),
         QStringLiteral("Give vendor name to find.")},
        {QStringLiteral("Vehicle"), Kind::Contains, QStringLiteral("Transactions.Text7"),
         QStringLiteral("Give vehicle description to find.")},
        {QStringLiteral("Driver"), Kind::Contains, QStringLiteral("Transactions.Text8"),
         QStringLiteral("Give driver name to find.")},
    };
    const Qt::Alignment centre = Qt::AlignCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    d.columns = {
        {QStringLiteral("Serial No."), QStringLiteral("DocNo"), {}, {}, centre, 885},
        {QStringLiteral("        Date"),
         QStringLiteral("TranDate"),
         QStringLiteral("dd-MM-yyyy"),
         {},
         centre,
         1200},
        {QStringLiteral("        P.O. No."), QStringLiteral("D2"), {}, {}, centre, 1515},
        {QStringLiteral("   P.O. Date"), QStringLiteral("D2Date"), {}, {}, centre, 1200},
        {QStringLiteral("Vendor"), QStringLiteral("Text1"), {}, {}, left, 3495},
        {QStringLiteral("Vehicle"), QStringLiteral("Text7"), {}, {}, left, 2505},
        {QStringLiteral("Driver"), QStringLiteral("Text8"), {}, {}, left, 2505},
        SearchDescriptor::statusColumn(QStringLiteral("    Status"), 1005),
    };
    return d;
}

FindIGP::FindIGP(DocumentHandOver *documentWindow, QWidget *parent)
    : DocumentSearch(searchDescriptor(), documentWindow, parent)
{
}

} // namespace meridex
