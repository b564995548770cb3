/*
 * Describes the quotation search as data, namely what to select, what to search by and what to
 * show, and passes it to DocumentSearch.
 */
#include "documents/sales/findquotations.h"

#include "base/documentkinds.h"
#include "base/rights.h"

namespace meridex {

SearchDescriptor FindQuotations::quotationDescriptor()
{
    using namespace SearchParts;
    // The names selected here are the ones the columns below read, so a new column needs its field
    // in this list too. The employee's name is found through its alias EmpName.
    SearchDescriptor d =
        dated(DocKind::Quotation, QStringLiteral("Quotations"), Rights::BrowseQuotations,
              {QStringLiteral("D1Date"), QStringLiteral("Text1"), QStringLiteral("Nature"),
               QStringLiteral("Employees.EmpName AS EmpName"), QStringLiteral("TrAmount")});
    // Appends to the fields dated() has already supplied, so the customer name and the amount come
    // after those.
    d.fields += {containsField(QStringLiteral("Customer Name"), QStringLiteral("Text1"),
                               QStringLiteral("customer name")),
                 amountField()};
    d.columns = {
        numberColumn(885),
        dateColumn(QStringLiteral("        Date"), 1200),
        centredColumn(QStringLiteral("    Valid Till"), QStringLiteral("D1Date"), 1200),
        textColumn(QStringLiteral("Customer"), QStringLiteral("Text1"), 4005),
        textColumn(QStringLiteral("Terms of Payment"), QStringLiteral("Nature"), 1545),
        textColumn(QStringLiteral("Employee"), QStringLiteral("EmpName"), 2970),
        amountColumn(QStringLiteral("        Amount"), 1500),
        SearchDescriptor::statusColumn(QStringLiteral("    Status"), 1005),
    };
    return d;
}

FindQuotations::FindQuotations(DocumentHandOver *quotations, QWidget *parent)
    : DocumentSearch(quotationDescriptor(), quotations, parent)
{
}

} // namespace meridex
