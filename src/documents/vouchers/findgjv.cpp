/*
 * Describes the search for general journal vouchers as data: the query, the fields to search by,
 * the result columns and the sort orders. The constructor hands this description to DocumentSearch
 * along with the window that receives the chosen voucher, and adds no behaviour of its own.
 */
#include "documents/vouchers/findgjv.h"

namespace meridex {

namespace {

// Turns a flag into a word for the grid. Zero and NULL both give an empty cell, since a NULL
// converts to 0.
QString mark(const QVariant &value, const QString &text)
{
    return value.toInt() != 0 ? text : QString();
}

} // namespace

// Called while the base class is still to be constructed, so it must not depend on the state of
// the object.
SearchDescriptor FindGJV::journalDescriptor()
{
    SearchDescriptor d;
    d.kind = 41;
    d.caption = QStringLiteral("Find Genral Journal");
    d.heading = QStringLiteral("General Journal Vouchers");
    d.viewRight = 124;
    // The aliases are the names that the columns and sort orders below refer to, so renaming one
    // means changing it there too. Desc is quoted because it is an SQL keyword.
    d.selectList = QStringLiteral(
        "Transactions.TranNo AS TranNo, Transactions.DocNo AS DocNo, Transactions.TranDate AS "
        "TranDate, Transactions.\"Desc\" AS \"Desc\", Transactions.TrAmount AS TrAmount, "
        "Employees.EmpName AS EmpName, Users.UserName AS AddedBy, Transactions.TimeAdded AS "
        "TimeAdded, Users_1.UserName AS EditedBy, Transactions.TimeEdited AS TimeEdited, "
        "Transactions.Posted AS Posted, Transactions.Cancel AS Cancel");
    // Left joins keep a voucher in the list when it has no employee or was never edited. Users is
    // joined twice, for who added and who edited, so the second needs its own alias.
    d.joins = QStringLiteral(
        "FROM Transactions LEFT JOIN Employees ON Transactions.EmpID = Employees.EmpID "
        "LEFT JOIN Users ON Transactions.UserAdded = Users.UserID "
        "LEFT JOIN Users AS Users_1 ON Transactions.UserEdited = Users_1.UserID");
    d.fields = {
        {QStringLiteral("Serial No."), SearchField::Kind::Number,
         QStringLiteral("Transactions.DocNo"), QStringLiteral("Give serial no. to find.")},
        {QStringLiteral("Date"), SearchField::Kind::Date, QStringLiteral("Transactions.TranDate"),
         {}},
        {QStringLiteral("Remarks / Description"), SearchField::Kind::Contains,
         QStringLiteral("Transactions.\"Desc\""),
         QStringLiteral("Give remarks / description to find.")},
        {QStringLiteral("Amount"), SearchField::Kind::Amount,
         QStringLiteral("Transactions.TrAmount"), QStringLiteral("Give amount paid to find.")},
    };
    const Qt::Alignment centre = Qt::AlignCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    d.columns = {
        {QStringLiteral("Serial No."), QStringLiteral("DocNo"), {}, {}, centre, 1000},
        {QStringLiteral("      Date"), QStringLiteral("TranDate"), QStringLiteral("dd-MM-yyyy"), {}, centre, 1200},
        {QStringLiteral("Description"), QStringLiteral("Desc"), {}, {}, Qt::AlignLeft | Qt::AlignVCenter, 3300},
        {QStringLiteral("Employee"), QStringLiteral("EmpName"), {}, {}, Qt::AlignLeft | Qt::AlignVCenter, 1600},
        {QStringLiteral("        Amount"), QStringLiteral("TrAmount"), QStringLiteral("0.00;(0.00)"), {}, right, 1300},
        {QStringLiteral("      Posted"), QStringLiteral("Posted"), {},
         [](const QVariant &v) { return mark(v, QStringLiteral("Posted")); }, centre, 900},
        {QStringLiteral("       Status"), QStringLiteral("Cancel"), {},
         [](const QVariant &v) { return mark(v, QStringLiteral("Cancelled")); }, centre, 900},
    };
    // The numbers 0 and 1 match the places of Serial No. and Date in the columns above, so
    // reordering those means changing these as well.
    d.sortColumns = {{0, QStringLiteral("DocNo ASC")}, {1, QStringLiteral("TranDate ASC")}};
    return d;
}

FindGJV::FindGJV(DocumentHandOver *generalJournal, QWidget *parent)
    : DocumentSearch(journalDescriptor(), generalJournal, parent)
{
}

} // namespace meridex
