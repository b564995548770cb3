/*
 * Runs the delivery challan and the outward gate pass through the shared DeliveryDocument entry.
 * Two constant Kind values hold what differs, and challanShape turns one into the Shape that both
 * the check and the rows take, so pass the same Kind throughout. Conversions are looked up in
 * SaleConversion::routes(), by the refusal as well as by the save.
 */
#include "documents/challans/challan.h"

#include "documents/common/tradingchecks.h"
#include "documents/sales/customerdocument.h"
#include "documents/common/lineamounts.h"
#include "domain/documentchecks.h"
#include "base/documentkinds.h"
#include "domain/documentwriter.h"
#include "base/formats.h"
#include "platform/db/connection.h"

namespace meridex::Challan {

using SaleConversion::Target;

const Kind &deliveryChallan()
{
    // Built on the first call and kept for the life of the program, so references to it, and the
    // pointers kindOf returns, stay valid and are not owned by the caller.
    static const Kind kind{
        DocKind::DeliveryChallan,
        QStringLiteral("delivery challan"),
        false,
        {QStringLiteral("text9"), QStringLiteral("text10")},
        {Target::OutwardGatePass, Target::SalesTaxInvoice, Target::InvoiceWithoutTax}};
    return kind;
}

const Kind &gatePass()
{
    static const Kind kind{DocKind::OutwardGatePass,
                           QStringLiteral("outward gate pass"),
                           true,
                           {QStringLiteral("text9")},
                           {Target::SalesTaxInvoice, Target::InvoiceWithoutTax}};
    return kind;
}

const Kind *kindOf(int tranType)
{
    for (const Kind *kind : {&deliveryChallan(), &gatePass()}) {
        if (kind->kind == tranType)
            return kind;
    }
    return nullptr;
}

namespace {

DeliveryDocument::Shape challanShape(const Kind &kind)
{
    return {kind.kind, StockDirection::Out, kind.challanReference, kind.keptOnUpdate};
}

} // namespace

SaveCheck check(const Kind &kind, const Connection &connection, Values &values,
                const Inputs &inputs)
{
    return DeliveryDocument::check(challanShape(kind), connection, values, inputs,
                                   CustomerDocument::customerRefusal(values.partyName));
}

QString conversionRefusal(const Kind &kind, bool cancelled, const QDate &today,
                          const QDate &fyStart, const QDate &fyEnd)
{
    // The route's source is dereferenced at once, so the kind must be one that the routes convert
    // from.
    return DocumentConversion::commandRefusal(*SaleConversion::routes().source(kind.kind), true,
                                              cancelled, today, fyStart, fyEnd);
}

QString lineSummary(const Values &values)
{
    return lineNarration(keptLines(values.lines));
}

DocumentRows rows(const Kind &kind, const Values &values, const SaveContext &context)
{
    return DeliveryDocument::rows(challanShape(kind), values, context);
}

std::optional<Saved> save(const Kind &kind, Connection &connection, Values &values,
                          const SaveContext &context,
                          const std::optional<SaleConversion::Request> &conversion, QString *error)
{
    // Without a conversion this stays empty and the document is saved alone. The rows are built as
    // an argument, so they hold the values as they were before DeliveryDocument::save receives
    // them.
    std::optional<DocumentConversion::Request> asked;
    if (conversion)
        asked = conversion->asked();
    return DeliveryDocument::save(connection, values, rows(kind, values, context), context,
                                  SaleConversion::routes(), asked, error);
}

} // namespace meridex::Challan
