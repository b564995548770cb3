#include "documents/events/findevents.h"

#include "base/documentkinds.h"
#include "base/rights.h"

namespace meridex {

SearchDescriptor FindEvents::searchDescriptor()
{
    using namespace SearchParts;
    // Left joins: an event is listed whatever became of its users and employee.
    SearchDescriptor d =
        dated(DocKind::FollowUpEvent, QStringLiteral("Customer Follow Ups"),
              Rights::SearchCustomerFollowUp,
              {QStringLiteral("Text1"), QStringLiteral("Nature"),
               QStringLiteral("Employees.EmpName AS EmpName"), QStringLiteral("\"Desc\"")});
    d.caption = QStringLiteral("Find Follow Ups");
    d.fields += {
        {QStringLiteral("Customer Code"), SearchField::Kind::Number,
         QStringLiteral("Transactions.PartyCode"),
         QStringLiteral("Give correct customer to find.")},
        containsField(QStringLiteral("Customer"), QStringLiteral("Text1"),
                      QStringLiteral("customer name")),
        containsField(QStringLiteral("Event Type"), QStringLiteral("Nature"),
                      QStringLiteral("event type")),
        containsField(QStringLiteral("Description"), QStringLiteral("\"Desc\""),
                      QStringLiteral("description")),
    };
    d.columns = {
        numberColumn(885),
        dateColumn(QStringLiteral("      Date"), 1200),
        textColumn(QStringLiteral("Customer"), QStringLiteral("Text1"), 2800),
        textColumn(QStringLiteral("Event Type"), QStringLiteral("Nature"), 1800),
        textColumn(QStringLiteral("Employee"), QStringLiteral("EmpName"), 1800),
        textColumn(QStringLiteral("Description"), QStringLiteral("Desc"), 3200),
    };
    return d;
}

FindEvents::FindEvents(DocumentHandOver *documentWindow, QWidget *parent)
    : DocumentSearch(searchDescriptor(), documentWindow, parent)
{
}

} // namespace meridex
