/*
 * Checks a purchase requisition and turns it into the rows that a save writes, with PlainEntry
 * doing the parts common to plain documents. save builds the rows and writes them without
 * checking, so check has to be run before it.
 */
#include "documents/purchases/purchaserequisition.h"

#include "documents/common/lineamounts.h"
#include "base/money.h"
#include "domain/documentchecks.h"
#include "domain/documentwriter.h"

namespace meridex::PurchaseRequisition {

QList<TradingLine> Values::keptLines() const
{
    return PlainEntry::itemLines(lines);
}

double Values::total() const
{
    return PlainEntry::grossTotal(lines);
}

SaveCheck check(const Connection &connection, const Values &values, const Inputs &inputs)
{
    DocumentChecks::Steps steps(connection, Kind, inputs);
    // The stored document and the duplicate query run only with a number that is one; the
    // numeric test itself comes after the dates.
    if (steps.isNumeric() && (steps.storedDocument() || steps.duplicate()))
        return steps.check;
    // A step returns true when it refuses and leaves its reason in steps.check, so the chain ends
    // at the first refusal. An empty text tells the location step that there is nothing to refuse.
    if (steps.date(values.date) || steps.numeric()
        || steps.location(inputs.locationValid
                              ? QString()
                              : QStringLiteral("Select a correct location of inventory."))
        || steps.employee())
        return steps.check;
    return steps.check;
}

DocumentRows rows(const Values &values, const SaveContext &context)
{
    DocumentRows rows = PlainEntry::headerRows(Kind, values.tranNo, values.docNo, values.date,
                                               values.empId, values.remarks);
    DocumentHeader &header = rows.header;
    header.d1Date = values.requiredBy;
    header.trAmount = values.total();
    // Spelled from the stored amount, so the figure and its words cannot differ.
    header.wordsAmt = storedWords(header.trAmount);
    header.locationFrom = header.locationTo = values.locationId;
    header.stamp(context);
    header.posted = true;
    header.cancel = values.cancel;
    header.invLedger = true; // a request moves no stock

    // Quantities are written on the In side, and linesSql must name the same side to read them
    // back.
    rows.lineSets << PlainEntry::quantityOnlyLineSet(values.keptLines(), values.locationId,
                                                     StockDirection::In);
    return rows;
}

std::optional<SavedDocument> save(Connection &connection, const Values &values,
                                  const SaveContext &context, QString *error)
{
    return PlainEntry::write(connection, rows(values, context), error);
}

QString linesSql()
{
    return PlainEntry::quantityOnlyLinesSql(StockDirection::In);
}

} // namespace meridex::PurchaseRequisition
