#include "documents/events/findevents.h"

#include "base/documentkinds.h"
#include "base/rights.h"

namespace meridex {

SearchDescriptor FindEvents::searchDescriptor()
{
    SearchDescriptor d;
    d.kind = DocKind::FollowUpEvent;
    d.caption = QStringLiteral("Find Follow Ups");
    d.heading = QStringLiteral("Customer Follow Ups");
    d.viewRight = Rights::SearchCustomerFollowUp;
    d.selectList = QStringLiteral("Transactions.TranNo AS TranNo, Transactions.DocNo AS DocNo, "
                                  "Transactions.TranDate AS TranDate, Transactions.Text1 AS Text1, "
                                  "Transactions.Nature AS Nature, Employees.EmpName AS EmpName, "
                                  "Transactions.\"Desc\" AS \"Desc\", ")
                   + SearchDescriptor::auditColumns();
    // Left joins: an event is listed whatever became of its users and employee.
    d.joins = SearchDescriptor::standardJoins();
    using Kind = SearchField::Kind;
    d.fields = {
        {QStringLiteral("Serial No."), Kind::Number, QStringLiteral("Transactions.DocNo"),
         QStringLiteral("Give serial no. to find.")},
        {QStringLiteral("Date"), Kind::Date, QStringLiteral("Transactions.TranDate"), {}},
        {QStringLiteral("Customer Code"), Kind::Number, QStringLiteral("Transactions.PartyCode"),
         QStringLiteral("Give correct customer to find.")},
        {QStringLiteral("Customer"), Kind::Contains, QStringLiteral("Transactions.Text1"),
         QStringLiteral("Give customer name to find.")},
        {QStringLiteral("Event Type"), Kind::Contains, QStringLiteral("Transactions.Nature"),
         QStringLiteral("Give event type to find.")},
        {QStringLiteral("Description"), Kind::Contains, QStringLiteral("Transactions.\"Desc\""),
         QStringLiteral("Give description to find.")},
    };
    const Qt::Alignment centre = Qt::AlignCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    d.columns = {
        {QStringLiteral("Serial No."), QStringLiteral("DocNo"), {}, {}, centre, 885},
        {QStringLiteral("      Date"),
         QStringLiteral("TranDate"),
         QStringLiteral("dd-MM-yyyy"),
         {},
         centre,
         1200},
        {QStringLiteral("Customer"), QStringLiteral("Text1"), {}, {}, left, 2800},
        {QStringLiteral("Event Type"), QStringLiteral("Nature"), {}, {}, left, 1800},
        {QStringLiteral("Employee"), QStringLiteral("EmpName"), {}, {}, left, 1800},
        {QStringLiteral("Description"), QStringLiteral("Desc"), {}, {}, left, 3200},
    };
    return d;
}

FindEvents::FindEvents(DocumentHandOver *documentWindow, QWidget *parent)
    : DocumentSearch(searchDescriptor(), documentWindow, parent)
{
}

} // namespace meridex
