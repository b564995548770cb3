/*
 * Supplies what is particular to an inward gate pass, its shape, its vendor check and the bills it
 * converts into, and leaves the work to the shared DeliveryDocument functions. check() and rows()
 * use the same passShape(), and save() takes its rows from rows(). The functions keep no state
 * between calls apart from the route table behind routes(), which both save() and the window's
 * setup use.
 */
#include "documents/gatepasses/gatepassin.h"

#include "documents/common/tradingchecks.h"
#include "documents/common/conversionwrite.h"
#include "documents/purchases/purchaseorderconversion.h"
#include "documents/common/lineamounts.h"
#include "base/formats.h"
#include "domain/documentchecks.h"
#include "domain/documentwriter.h"
#include "platform/db/connection.h"

namespace meridex::GatePassIn {

using DocumentConversion::Context;
using DocumentConversion::Route;
using DocumentConversion::Source;

namespace {

DocumentConversion::Routes passRoutes()
{
    DocumentConversion::Routes side;
    // The bill quotes the pass's purchase order (its D2 and D2Date).
    const DocumentConversion::Carried carried{
        .challanReference = true, .keepsBatches = true, .lines = StockDirection::In};
    // The two routes differ only in the kind of bill and the reference wording that goes with it;
    // what is carried and the function that writes the bill are the same.
    side.routes << Route{Kind, DocKind::PurchaseTaxBill, carried,
                         DocumentConversion::writtenReference(Kind, DocKind::PurchaseTaxBill),
                         PurchaseOrderConversion::writeBill}
                << Route{Kind, DocKind::PurchaseBill, carried,
                         DocumentConversion::writtenReference(Kind, DocKind::PurchaseBill),
                         PurchaseOrderConversion::writeBill};
    side.sources = {{.kind = Kind,
                     .name = QStringLiteral("gate pass"),
                     .todayInYear = true,
                     .convertsOnce = true,
                     .cancelledRefusal = QStringLiteral("This gate pass is cancelled.")}};
    return side;
}

// An inward pass brings goods in; text9 holds the conversion's back-reference.
DeliveryDocument::Shape passShape()
{
    return {Kind, StockDirection::In, true, {QStringLiteral("text9")}};
}

} // namespace

SaveCheck check(const Connection &connection, Values &values, const Inputs &inputs)
{
    // Trimming makes a name of spaces alone count as empty. The refusal is worked out before the
    // call and handed over as a result.
    return DeliveryDocument::check(
        passShape(), connection, values, inputs,
        TradingChecks::refusedIf(values.partyName.trimmed().isEmpty(),
                                 QStringLiteral("Select a correct vendor.")));
}

DocumentRows rows(const Values &values, const SaveContext &context)
{
    return DeliveryDocument::rows(passShape(), values, context);
}

const DocumentConversion::Routes &routes()
{
    // Built once, on the first call, and kept until the program ends. passSetup() stores the
    // address of this object, so it must not become a local returned by value.
    static const DocumentConversion::Routes side = passRoutes();
    return side;
}

std::optional<Saved> save(Connection &connection, Values &values, const SaveContext &context,
                          const std::optional<DocumentConversion::Request> &conversion,
                          QString *error)
{
    // The rows are worked out before the shared save starts, so a change it makes to values does
    // not reach them.
    return DeliveryDocument::save(connection, values, rows(values, context), context, routes(),
                                  conversion, error);
}

} // namespace meridex::GatePassIn
