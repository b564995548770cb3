/*
 * Builds the descriptor that drives the search window of a stock document. descriptor() starts
 * from dated(), which gets the kind, the right, the extra columns to select and the location joins
 * from StockDocument. It then adds search fields and sets the grid columns, which differ between a
 * transfer and an adjustment. Grid columns find their data by name, so each name used must match a
 * selected column or its alias.
 */
#include "documents/stock/stocksearch.h"

#include "base/documentkinds.h"
#include "documents/stock/stockdocument.h"

namespace meridex::StockSearch {

// The select list is the same for each kind: LocationToName and EmpName are read for adjustments
// as well, though only a transfer shows them. Desc is an SQL keyword and has to be quoted in the
// query, while the grid column uses the bare name.
SearchDescriptor descriptor(int kind, const QString &caption, const QString &heading, int right)
{
    const bool transfer = kind == DocKind::InventoryTransfer;
    using namespace SearchParts;
    // Left joins: a document is listed whatever became of its locations, users and employee.
    SearchDescriptor d = dated(kind, heading, right,
                               {QStringLiteral("\"Desc\""), QStringLiteral("TrAmount"),
                                QStringLiteral("Employees.EmpName AS EmpName"),
                                QStringLiteral("StockLocation.LocationName AS LocationName"),
                                QStringLiteral("StockLocation_1.LocationName AS LocationToName")},
                               StockDocument::searchLocationJoins());
    d.caption = caption;
    // Appended, so the fields that dated() has set up stay in place; the columns below are
    // assigned and replace whatever was there.
    d.fields += {
        containsField(QStringLiteral("Remarks"), QStringLiteral("\"Desc\""),
                      QStringLiteral("remarks")),
        amountField(),
    };
    const GridColumn amount = amountColumn(QStringLiteral("        Amount"), 1100);
    d.columns = {
        numberColumn(900),
        dateColumn(QStringLiteral("      Date"), 1100),
    };
    // A transfer shows two more columns than an adjustment, the second location and the employee,
    // so its remarks shrink from 2800 to 1600; the widths add up to 10400 against 9200.
    if (transfer) {
        d.columns += {
            textColumn(QStringLiteral("Remarks"), QStringLiteral("Desc"), 1600),
            textColumn(QStringLiteral("Transfer From Location"), QStringLiteral("LocationName"),
                       1500),
            textColumn(QStringLiteral("Transfer To Location"), QStringLiteral("LocationToName"),
                       1500),
            amount,
            textColumn(QStringLiteral("Employee"), QStringLiteral("EmpName"), 1200),
            SearchDescriptor::postedColumn(QStringLiteral("        Posted"), 700),
            SearchDescriptor::statusColumn(QStringLiteral("         Status"), 800),
        };
    } else {
        d.columns += {
            textColumn(QStringLiteral("Remarks"), QStringLiteral("Desc"), 2800),
            textColumn(QStringLiteral("Inventory Location"), QStringLiteral("LocationName"), 1600),
            amount,
            SearchDescriptor::postedColumn(QStringLiteral("    Posted"), 800),
            SearchDescriptor::statusColumn(kind == DocKind::InventoryReduction
                                               ? QStringLiteral("    Status")
                                               : QStringLiteral("     Status"),
                                           900),
        };
    }
    return d;
}

} // namespace meridex::StockSearch
