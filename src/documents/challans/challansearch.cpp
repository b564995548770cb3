#include "documents/challans/challansearch.h"

namespace meridex::ChallanSearch {

SearchDescriptor descriptor(int kind, const QString &caption, const QString &heading, int right)
{
    SearchDescriptor d;
    d.kind = kind;
    d.caption = caption;
    d.heading = heading;
    d.viewRight = right;
    d.selectList =
        QStringLiteral(
            "Transactions.TranNo AS TranNo, Transactions.DocNo AS DocNo, Transactions.TranDate AS "
            "TranDate, Transactions.D1 AS D1, Transactions.D1Date AS D1Date, Transactions.Text1 AS "
            "Text1, Transactions.Text7 AS Text7, Transactions.Text8 AS Text8, ")
        + SearchDescriptor::auditColumns();
    // Left joins: a document is listed whatever became of its users.
    d.joins = SearchDescriptor::standardJoins();
    d.fields = {
        {QStringLiteral("Serial No."), SearchField::Kind::Number,
         QStringLiteral("Transactions.DocNo"), QStringLiteral("Give serial no. to find.")},
        {QStringLiteral("Date"),
         SearchField::Kind::Date,
         QStringLiteral("Transactions.TranDate"),
         {}},
        {QStringLiteral("Purchase Order No."), SearchField::Kind::Contains,
         QStringLiteral("Transactions.D1"), QStringLiteral("Give purchase order no. to find.")},
        {QStringLiteral("Customer Name"), SearchField::Kind::Contains,
         QStringLiteral("Transactions.Text1"), QStringLiteral("Give customer name to find.")},
        {QStringLiteral("Vehicle"), SearchField::Kind::Contains,
         QStringLiteral("Transactions.Text7"), QStringLiteral("Give vehicle description to find.")},
        {QStringLiteral("Driver"), SearchField::Kind::Contains,
         QStringLiteral("Transactions.Text8"), QStringLiteral("Give driver name to find.")},
    };
    const Qt::Alignment centre = Qt::AlignCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    d.columns = {
        {QStringLiteral("Serial No."), QStringLiteral("DocNo"), {}, {}, centre, 900},
        {QStringLiteral("      Date"),
         QStringLiteral("TranDate"),
         QStringLiteral("dd-MM-yyyy"),
         {},
         centre,
         1100},
        {QStringLiteral("P.O. No."), QStringLiteral("D1"), {}, {}, left, 1200},
        {QStringLiteral("P.O. Date"), QStringLiteral("D1Date"), {}, {}, left, 1000},
        {QStringLiteral("Customer"), QStringLiteral("Text1"), {}, {}, left, 2400},
        {QStringLiteral("Vehicle"), QStringLiteral("Text7"), {}, {}, left, 1400},
        {QStringLiteral("Driver"), QStringLiteral("Text8"), {}, {}, left, 1400},
        SearchDescriptor::statusColumn(QStringLiteral("     Status"), 900),
    };
    return d;
}

} // namespace meridex::ChallanSearch
