#include "documents/common/deliverydocument.h"

#include "base/formats.h"
#include "documents/common/tradingchecks.h"
#include "domain/documentchecks.h"
#include "domain/documentwriter.h"
#include "platform/db/connection.h"

namespace meridex::DeliveryDocument {

LineTotals Values::totals() const
{
    return sumLines(lineAmounts(keptLines(lines)));
}

SaveCheck check(int kind, const Connection &connection, Values &values, const Inputs &inputs,
                const QString &partyRefusal)
{
    DocumentChecks::Steps steps(connection, kind, inputs);
    // The duplicate test comes first, but only a number is ever looked up.
    if (steps.isNumeric())
        values.docNo = steps.number();
    if (steps.storedDocument() || steps.duplicate() || steps.date(values.date)
        || steps.numeric(true) || steps.party(partyRefusal)
        || steps.location(TradingChecks::location(inputs.locationValid))
        || steps.lines(TradingChecks::someQuantity(values.lines)))
        return steps.check;
    return steps.check;
}

DocumentRows rows(const Shape &shape, const Values &values, const SaveContext &context)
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
    h.tranType = shape.kind;
    h.d1 = values.d1;
    h.d1Date = values.d1Date;
    if (shape.keepsD2) {
        h.d2 = values.d2;
        h.d2Date = values.d2Date;
    }
    h.partyCode = h.partyCode2 = Formats::wholeNumber(values.partyCode).value_or(0);
    h.text = {values.partyName, values.address,    values.telephone, values.gstNo,
              values.ntn,       values.supplyTime, values.vehicle,   values.driver};
    h.trAmount = amount;
    h.wordsAmt = storedWords(amount);
    h.locationFrom = h.locationTo = values.locationId;
    h.stamp(context);
    h.posted = true; // whatever the company's automatic posting says
    h.cancel = values.cancel;
    rows.lineSets = {stockLineSet(keptLines(values.lines), values.locationId, shape.direction)};
    rows.checkBalance = false; // no account lines
    rows.keptOnUpdate = shape.keptOnUpdate;
    return rows;
}

} // namespace meridex::DeliveryDocument
