/*
 * Describes the search over production documents and gives it to DocumentSearch when the window is
 * built. dated() makes the starting descriptor from the document kind, title, view right, extra
 * select expressions and location join; the function then adds search fields and sets the whole
 * grid layout. Select expressions and grid columns are tied by name, so the two lists have to
 * change together.
 */
#include "documents/production/findproduction.h"

#include "base/documentkinds.h"
#include "base/rights.h"
#include "documents/production/production.h"

namespace meridex {

SearchDescriptor FindProduction::searchDescriptor()
{
    using namespace SearchParts;
    // Left joins: a document is listed whatever became of its location, users and employee.
    SearchDescriptor d =
        dated(DocKind::Production, QStringLiteral("Production & Assembly"),
              Rights::BrowseProductionAndProductionNotes,
              {QStringLiteral("Text4"), QStringLiteral("\"Desc\""), QStringLiteral("TrAmount"),
               QStringLiteral("Employees.EmpName AS EmpName"),
               QStringLiteral("StockLocation.LocationName AS LocationName")},
              Production::searchLocationJoin());
    // Appended with +=, so fields already put in by dated() stay. The columns below are assigned
    // instead, which replaces whatever list was there.
    d.fields += {
        containsField(QStringLiteral("Outsource Party"), QStringLiteral("Text4"),
                      QStringLiteral("outsource party")),
        containsField(QStringLiteral("Remarks"), QStringLiteral("\"Desc\""),
                      QStringLiteral("remarks")),
        amountField(),
    };
    // EmpName and LocationName are the aliases given in the select list above.
    d.columns = {
        numberColumn(900),
        dateColumn(QStringLiteral("      Date"), 1100),
        textColumn(QStringLiteral("Outsource Party"), QStringLiteral("Text4"), 1800),
        textColumn(QStringLiteral("Remarks"), QStringLiteral("Desc"), 2000),
        amountColumn(QStringLiteral("        Amount"), 1100),
        textColumn(QStringLiteral("Employee"), QStringLiteral("EmpName"), 1200),
        textColumn(QStringLiteral("Inventory Location"), QStringLiteral("LocationName"), 1500),
        SearchDescriptor::postedColumn(QStringLiteral("        Posted"), 700),
        SearchDescriptor::statusColumn(QStringLiteral("         Status"), 800),
    };
    return d;
}

FindProduction::FindProduction(DocumentHandOver *documentWindow, QWidget *parent)
    : DocumentSearch(searchDescriptor(), documentWindow, parent)
{
}

} // namespace meridex
