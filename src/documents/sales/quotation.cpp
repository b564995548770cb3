#include "documents/sales/quotation.h"

#include "domain/amountinwords.h"
#include "domain/documentchecks.h"
#include "domain/documentwriter.h"
#include "domain/formats.h"
#include "platform/db/connection.h"

namespace meridex::Quotation {

const QStringList &backReferenceColumns()
{
    static const QStringList columns = {QStringLiteral("text9"), QStringLiteral("text10"),
                                        QStringLiteral("text11")};
    return columns;
}

LineTotals Values::totals() const
{
    return sumLines(lineAmounts(lines));
}

SaveCheck check(const Connection &connection, Values &quotation, const DocumentInputs &inputs)
{
    SaveCheck check;
    // The number is tested first, so that no query ever runs with a number that is not one.
    if (check.refuse(DocumentChecks::numberIsNumeric(inputs.docNoText)))
        return check;
    quotation.docNo = DocumentChecks::documentNumber(inputs.docNoText);
    const StoredDocument stored = storedDocument(connection, inputs);
    if (check.refuse(stored.refusal))
        return check;
    if (check.refuse(DocumentChecks::numberFree(connection, Kind, quotation.docNo, inputs,
                                                stored.header),
                     true))
        return check;
    if (check.refuse(DocumentChecks::dateInYear(quotation.date, inputs.fyStart, inputs.fyEnd)))
        return check;
    if (quotation.customerName.isEmpty()) {
        check.refuse(QStringLiteral("Select a correct customer."));
        return check;
    }
    check.refuse(DocumentChecks::employee(inputs.employeeValid));
    return check;
}

QString lineSummary(const Values &quotation)
{
    return lineNarration(keptLines(quotation.lines));
}

DocumentRows rows(const Values &quotation, const SaveContext &context)
{
    const LineTotals totals = quotation.totals();
    DocumentRows rows;
    rows.tranNo = quotation.tranNo;
    DocumentHeader &h = rows.header;
    h.docNo = quotation.docNo;
    h.tranDate = quotation.date;
    h.nature = quotation.terms;
    h.empId = quotation.empId;
    h.desc = quotation.remarks;
    h.tranType = Kind;
    h.d1 = quotation.subject;
    h.d1Date = quotation.validTill;
    h.partyCode = h.partyCode2 = Formats::wholeNumber(quotation.customerCode).value_or(0);
    h.text = {quotation.customerName, quotation.address, quotation.telephone, quotation.gstNo,
              quotation.ntn, quotation.contact, QString(), quotation.conditions};
    h.trAmount = totals.totalInclTax;
    h.wordsAmt = amountInWords(wordsAmount(totals.totalInclTax)) + QStringLiteral(" only.");
    h.locationFrom = h.locationTo = quotation.locationId;
    h.stamp(context);
    h.posted = true;
    h.cancel = quotation.cancel;
    h.invLedger = true; // a quotation never moves stock
    rows.lineSets = {stockLineSet(keptLines(quotation.lines), quotation.locationId,
                                  StockDirection::Out)};
    rows.checkBalance = false; // no account lines
    rows.keptOnUpdate = backReferenceColumns();
    return rows;
}

QString conversionRefusal(bool cancelled, const QDate &today, const QDate &fyStart,
                          const QDate &fyEnd)
{
    const QString refused = SaleConversion::refusal(true, cancelled, Kind);
    return refused.isEmpty() ? DocumentChecks::dateInYear(today, fyStart, fyEnd) : refused;
}

std::optional<Saved> save(Connection &connection, Values &quotation, const SaveContext &context,
                          const std::optional<SaleConversion::Request> &conversion,
                          QString *error)
{
    Transaction transaction(connection);
    if (!transaction.isActive()) {
        setDocumentError(error, transactionNotStarted());
        return std::nullopt;
    }
    Saved saved;
    saved.tranNo = writeDocument(connection, rows(quotation, context), error);
    saved.docNo = quotation.docNo;
    if (saved.tranNo == 0)
        return std::nullopt;
    if (conversion) {
        saved.converted = SaleConversion::convert(connection, saved.tranNo, conversion->target,
                                                  conversion->contextFrom(context), error);
        if (!saved.converted)
            return std::nullopt;
    }
    if (!transaction.commit(error))
        return std::nullopt;
    quotation.tranNo = saved.tranNo;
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

} // namespace meridex::Quotation
