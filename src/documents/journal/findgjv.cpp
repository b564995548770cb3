#include "documents/journal/findgjv.h"
#include "base/rights.h"
#include "base/documentkinds.h"

namespace meridex {

SearchDescriptor FindGJV::journalDescriptor()
{
    SearchDescriptor d;
    d.kind = DocKind::JournalVoucher;
    d.caption = QStringLiteral("Find Genral Journal");
    d.heading = QStringLiteral("General Journal Vouchers");
    d.viewRight = Rights::BrowseGeneralJournalVouchers;
    d.selectList =
        QStringLiteral(
            "Transactions.TranNo AS TranNo, Transactions.DocNo AS DocNo, Transactions.TranDate AS "
            "TranDate, Transactions.\"Desc\" AS \"Desc\", Transactions.TrAmount AS TrAmount, "
            "Employees.EmpName AS EmpName, ")
        + SearchDescriptor::auditColumns();
    d.joins = SearchDescriptor::standardJoins();
    d.fields = {
        {QStringLiteral("Serial No."), SearchField::Kind::Number,
         QStringLiteral("Transactions.DocNo"), QStringLiteral("Give serial no. to find.")},
        {QStringLiteral("Date"),
         SearchField::Kind::Date,
         QStringLiteral("Transactions.TranDate"),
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
        {QStringLiteral("      Date"),
         QStringLiteral("TranDate"),
         QStringLiteral("dd-MM-yyyy"),
         {},
         centre,
         1200},
        {QStringLiteral("Description"),
         QStringLiteral("Desc"),
         {},
         {},
         Qt::AlignLeft | Qt::AlignVCenter,
         3300},
        {QStringLiteral("Employee"),
         QStringLiteral("EmpName"),
         {},
         {},
         Qt::AlignLeft | Qt::AlignVCenter,
         1600},
        {QStringLiteral("        Amount"),
         QStringLiteral("TrAmount"),
         QStringLiteral("0.00;(0.00)"),
         {},
         right,
         1300},
        SearchDescriptor::postedColumn(QStringLiteral("      Posted"), 900),
        SearchDescriptor::statusColumn(QStringLiteral("       Status"), 900),
    };
    return d;
}

FindGJV::FindGJV(DocumentHandOver *generalJournal, QWidget *parent)
    : DocumentSearch(journalDescriptor(), generalJournal, parent)
{
}

} // namespace meridex
