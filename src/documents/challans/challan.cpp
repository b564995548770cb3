#include "documents/challans/challan.h"

#include "base/amountinwords.h"
#include "domain/documentchecks.h"
#include "base/documentkinds.h"
#include "domain/documentwriter.h"
#include "base/formats.h"
#include "platform/db/connection.h"

namespace meridex::Challan {

using SaleConversion::Target;

const Kind &deliveryChallan()
{
    static const Kind kind{DocKind::DeliveryChallan,
                           QStringLiteral("delivery challan"),
                           false,
                           {QStringLiteral("text9"), QStringLiteral("text10")},
                           {Target::OutwardGatePass, Target::SalesTaxInvoice,
                            Target::InvoiceWithoutTax}};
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
    SaveCheck check;
    const StoredDocument stored = storedDocument(connection, inputs);
    if (check.refuse(stored.refusal))
        return check;
    // The duplicate test comes first, but only a number is ever looked up.
    const QString notNumeric = DocumentChecks::numberIsNumeric(inputs.docNoText);
    if (notNumeric.isEmpty()) {
        values.docNo = DocumentChecks::documentNumber(inputs.docNoText);
        if (check.refuse(DocumentChecks::numberFree(connection, kind.kind, values.docNo, inputs,
                                                    stored.header),
                         true))
            return check;
    }
    if (check.refuse(DocumentChecks::dateInYear(values.date, inputs.fyStart, inputs.fyEnd)))
        return check;
    if (check.refuse(notNumeric, true))
        return check;
    if (values.customerName.isEmpty()) {
        check.refuse(QStringLiteral("Select a correct customer."));
        return check;
    }
    if (!inputs.locationValid)
        check.refuse(QStringLiteral("Select a correct location of inventory."));
    return check;
}

QString conversionRefusal(const Kind &kind, bool cancelled, const QDate &today,
                          const QDate &fyStart, const QDate &fyEnd)
{
    const QString refused = SaleConversion::refusal(true, cancelled, kind.kind);
    return refused.isEmpty() ? DocumentChecks::dateInYear(today, fyStart, fyEnd) : refused;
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
    h.text = {values.customerName, values.address, values.telephone, values.gstNo, values.ntn,
              values.supplyTime, values.vehicle, values.driver};
    h.trAmount = amount;
    h.wordsAmt = amountInWords(wordsAmount(amount)) + QStringLiteral(" only.");
    h.locationFrom = h.locationTo = values.locationId;
    h.stamp(context);
    h.posted = true; // whatever the company's automatic posting says
    h.cancel = values.cancel;
    rows.lineSets = {stockLineSet(keptLines(values.lines), values.locationId,
                                  StockDirection::Out)};
    rows.checkBalance = false; // no account lines
    rows.keptOnUpdate = kind.keptOnUpdate;
    return rows;
}

std::optional<Saved> save(const Kind &kind, Connection &connection, Values &values,
                          const SaveContext &context,
                          const std::optional<SaleConversion::Request> &conversion,
                          QString *error)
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
