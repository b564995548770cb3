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

LineTotals Values::totals() const
{
    return sumLines(lineAmounts(keptLines(lines)));
}

SaveCheck check(const Kind &kind, const Connection &connection, Values &values,
                const Inputs &inputs)
{
    DocumentChecks::Steps steps(connection, kind.kind, inputs);
    // The duplicate test comes first, but only a number is ever looked up.
    if (steps.isNumeric())
        values.docNo = steps.number();
    if (steps.storedDocument() || steps.duplicate() || steps.date(values.date)
        || steps.numeric(true)
        || steps.party(CustomerDocument::customerRefusal(values.customerName))
        || steps.location(TradingChecks::location(inputs.locationValid)))
        return steps.check;
    return steps.check;
}

QString conversionRefusal(const Kind &kind, bool cancelled, const QDate &today,
                          const QDate &fyStart, const QDate &fyEnd)
{
    return DocumentConversion::commandRefusal(*SaleConversion::routes().source(kind.kind), true,
                                              cancelled, today, fyStart, fyEnd);
}

QString lineSummary(const Values &values)
{
    return lineNarration(keptLines(values.lines));
}

DocumentRows rows(const Kind &kind, const Values &values, const SaveContext &context)
{
    const double amount = values.totals().grossAmt;
    DocumentRows rows;
    rows.tranNo = values.tranNo;
    DocumentHeader &h = rows.header;
    h.docNo = values.docNo;
    h.tranDate = values.date;
    h.nature = values.terms;
    h.empId = 0;
    h.desc = values.remarks;
    h.tranType = kind.kind;
    h.d1 = values.d1;
    h.d1Date = values.d1Date;
    if (kind.challanReference) {
        h.d2 = values.d2;
        h.d2Date = values.d2Date;
    }
    h.partyCode = h.partyCode2 = Formats::wholeNumber(values.customerCode).value_or(0);
    h.text = {values.customerName, values.address,    values.telephone, values.gstNo,
              values.ntn,          values.supplyTime, values.vehicle,   values.driver};
    h.trAmount = amount;
    h.wordsAmt = storedWords(amount);
    h.locationFrom = h.locationTo = values.locationId;
    h.stamp(context);
    h.posted = true; // whatever the company's automatic posting says
    h.cancel = values.cancel;
    rows.lineSets = {stockLineSet(keptLines(values.lines), values.locationId, StockDirection::Out)};
    rows.checkBalance = false; // no account lines
    rows.keptOnUpdate = kind.keptOnUpdate;
    return rows;
}

std::optional<Saved> save(const Kind &kind, Connection &connection, Values &values,
                          const SaveContext &context,
                          const std::optional<SaleConversion::Request> &conversion, QString *error)
{
    std::optional<Saved> saved = SaleConversion::writeWithConversion(
        connection, rows(kind, values, context), values.docNo, context, conversion, error);
    if (saved)
        values.tranNo = saved->tranNo;
    return saved;
}

QString deleteRefusal(const Connection &, qint64)
{
    return {};
}

bool remove(Connection &connection, qint64 tranNo, QString *, QString *error)
{
    return deleteDocument(connection, tranNo, error);
}

} // namespace meridex::Challan
