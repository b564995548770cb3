#include "documents/purchases/findpurchases.h"

namespace meridex {

namespace {

QString mark(const QVariant &value, const QString &text)
{
    return value.toInt() != 0 ? text : QString();
}

} // namespace

SearchDescriptor FindPurchases::purchasesDescriptor()
{
    using Kind = SearchField::Kind;
    SearchDescriptor d;
    d.kind = 21;
    d.caption = QStringLiteral("Find Purchases (Sales Tax)");
    d.heading = QStringLiteral("Purchases (Sales Tax)");
    d.viewRight = 58;
    d.selectList = QStringLiteral(
        "Transactions.TranNo AS TranNo, Transactions.DocNo AS DocNo, Transactions.TranDate AS "
        "TranDate, Transactions.Nature AS Nature, Transactions.D1 AS D1, Transactions.D1Date AS "
        "D1Date, Transactions.D2 AS D2, Transactions.D2Date AS D2Date, Transactions.Text1 AS "
        "Text1, Transactions.TrAmount AS TrAmount, Users.UserName AS AddedBy, "
        "Transactions.TimeAdded AS TimeAdded, Users_1.UserName AS EditedBy, "
        "Transactions.TimeEdited AS TimeEdited, Transactions.Posted AS Posted, "
        "Transactions.Cancel AS Cancel");
    d.joins = QStringLiteral(
        "FROM Transactions LEFT JOIN Employees ON Transactions.EmpID = Employees.EmpID "
        "LEFT JOIN Users ON Transactions.UserAdded = Users.UserID "
        "LEFT JOIN Users AS Users_1 ON Transactions.UserEdited = Users_1.UserID");
    d.fields = {
        {QStringLiteral("Serial No."), Kind::Number, QStringLiteral("Transactions.DocNo"),
         QStringLiteral("Give serial no. to find.")},
        {QStringLiteral("Date"), Kind::Date, QStringLiteral("Transactions.TranDate"), {}},
        {QStringLiteral("Terms of Payment"), Kind::Text, QStringLiteral("Transactions.Nature"),
         QStringLiteral("Give terms of payment to find.")},
        {QStringLiteral("Vendor Invoice No."), Kind::Text, QStringLiteral("Transactions.D1"),
         QStringLiteral("Give vendor invoice no. to find.")},
        {QStringLiteral("Vendor Invoice Date"), Kind::Text, QStringLiteral("Transactions.D1Date"),
         QStringLiteral("Give vendor invoice date to find.")},
        {QStringLiteral("Purchase Order No."), Kind::Text, QStringLiteral("Transactions.D2"),
         QStringLiteral("Give purchase order no. to find.")},
        {QStringLiteral("Purchase Order Date"), Kind::Text, QStringLiteral("Transactions.D2Date"),
         QStringLiteral("Give purchase order date to find.")},
        {QStringLiteral("Vendor Name"), Kind::Contains, QStringLiteral("Transactions.Text1"),
         QStringLiteral("Give vendor name to find.")},
        {QStringLiteral("Amount"), Kind::Amount, QStringLiteral("Transactions.TrAmount"),
         QStringLiteral("Give amount to find.")},
    };
    const Qt::Alignment centre = Qt::AlignCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    d.columns = {
        {QStringLiteral("Serial No."), QStringLiteral("DocNo"), {}, {}, centre, 1000},
        {QStringLiteral("Date"), QStringLiteral("TranDate"), QStringLiteral("dd-MM-yyyy"), {}, centre, 1100},
        {QStringLiteral("Vendor Invoice No."), QStringLiteral("D1"), {}, {}, left, 1400},
        {QStringLiteral("Invoice Date"), QStringLiteral("D1Date"), {}, {}, left, 1000},
        {QStringLiteral("P. O. No."), QStringLiteral("D2"), {}, {}, left, 1000},
        {QStringLiteral("P. O. Date"), QStringLiteral("D2Date"), {}, {}, left, 1000},
        {QStringLiteral("Vendor"), QStringLiteral("Text1"), {}, {}, left, 2400},
        {QStringLiteral("Terms of Payment"), QStringLiteral("Nature"), {}, {}, left, 1500},
        {QStringLiteral("Amount"), QStringLiteral("TrAmount"), QStringLiteral("0.00;(0.00)"), {},
         Qt::AlignRight | Qt::AlignVCenter, 1200},
        {QStringLiteral("Posted"), QStringLiteral("Posted"), {},
         [](const QVariant &v) { return mark(v, QStringLiteral("Posted")); }, centre, 800},
        {QStringLiteral("Status"), QStringLiteral("Cancel"), {},
         [](const QVariant &v) { return mark(v, QStringLiteral("Cancelled")); }, centre, 900},
    };
    d.sortColumns = {{0, QStringLiteral("DocNo ASC")}, {1, QStringLiteral("TranDate ASC")}};
    return d;
}

FindPurchases::FindPurchases(DocumentHandOver *purchaseBills, QWidget *parent)
    : DocumentSearch(purchasesDescriptor(), purchaseBills, parent)
{
}

} // namespace meridex
