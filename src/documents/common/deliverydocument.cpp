/*
 * Turns the values of a goods document into rows that move stock and carry no account lines.
 * check() refuses or asks before anything is written, rows() builds the header and line set
 * without touching the database, and save() writes them in one transaction. The marks rows() gives
 * are provisional: save() replaces the stock and posted marks once AwaitingBatches has weighed the
 * stored document. writeConverted() fills the same Values from a conversion's source and goes
 * through rows() as well, but opens no transaction of its own and sets the posted mark itself.
 */
#include "documents/common/deliverydocument.h"

#include "base/formats.h"
#include "documents/common/awaitingbatches.h"
#include "documents/common/conversionwrite.h"
#include "documents/common/tradingchecks.h"
#include "domain/documentchecks.h"
#include "domain/documentwriter.h"
#include "platform/db/connection.h"

namespace meridex::DeliveryDocument {

// Sums the rows that keptLines() leaves, the same selection rows() stores, so the header's amount
// agrees with the lines written beside it.
LineTotals Values::totals() const
{
    return sumLines(lineAmounts(keptLines(lines)));
}

SaveCheck check(const Shape &shape, const Connection &connection, Values &values,
                const Inputs &inputs, const QString &partyRefusal)
{
    // A step that returns true has stopped the check, and its result is already in steps.check, so
    // the chain below needs no result of its own and later steps do not run.
    DocumentChecks::Steps steps(connection, shape.kind, inputs);
    // The duplicate test comes first, but only a number is ever looked up.
    if (steps.isNumeric())
        values.docNo = steps.number();
    if (steps.storedDocument() || steps.duplicate() || steps.date(values.date) || steps.numeric()
        || steps.party(partyRefusal)
        || steps.location(TradingChecks::location(inputs.locationValid))
        || steps.lines(TradingChecks::someQuantity(values.lines)))
        return steps.check;
    // The batch steps weigh the stock mark the save writes: a stored document keeps its own
    // whatever the setting now says, unless the operator answers otherwise where it asks.
    const std::optional<bool> keptOut = AwaitingBatches::markStep(
        connection, steps,
        {inputs.isNew() ? std::nullopt : std::optional(inputs.loadedTranNo), values.lines,
         values.cancel, true, true},
        inputs, !inputs.movesStock);
    // No mark means markStep() ended the check. Otherwise true means the document is kept out of
    // stock, the opposite sense of inputs.movesStock, hence the negations here and above.
    if (!keptOut)
        return steps.check;
    // The flag asks for the strict batch test: an Out kind with keptOut false passes true, while
    // an In kind, or keptOut true, passes false.
    if (steps.line(TradingChecks::lineBatches(connection, inputs.scope, values.lines,
                                              !*keptOut && shape.direction == StockDirection::Out,
                                              values.cancel)))
        return steps.check;
    // Goods brought in without a batch are refused where the document waits for its batches,
    // else asked about.
    if (!*keptOut && shape.direction == StockDirection::In && !values.cancel)
        steps.line(AwaitingBatches::intakeBatches(connection, inputs.loadedTranNo, inputs.scope,
                                                  values.lines, &steps.check.question));
    return steps.check;
}

DocumentRows rows(const Shape &shape, const Values &values, const SaveContext &context)
{
    // Taken once, so that the stored figure and its words cannot differ.
    const double amount = values.totals().grossAmt;
    DocumentRows rows;
    rows.tranNo = values.tranNo;
    DocumentHeader &h = rows.header;
    h.docNo = values.docNo;
    h.tranDate = values.date;
    h.nature = values.terms;
    h.empId = values.empId;
    h.desc = values.remarks;
    h.tranType = shape.kind;
    h.d1 = values.d1;
    h.d1Date = values.d1Date;
    // With keepsD2 false the header's second reference stays at its default, whatever the values
    // hold.
    if (shape.keepsD2) {
        h.d2 = values.d2;
        h.d2Date = values.d2Date;
    }
    // Both party columns take the same code. Text that is not a whole number becomes 0 here
    // without an error, so the party has to be settled in check() first.
    h.partyCode = h.partyCode2 = Formats::wholeNumber(values.partyCode).value_or(0);
    // The position decides the column: the first entry is Text1 and the eighth Text8. The window
    // reads supply time, vehicle and driver back from Text6 to Text8, so a reordering here must be
    // matched there.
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

std::optional<DocumentConversion::SavedWith>
save(Connection &connection, Values &values, DocumentRows rows, const SaveContext &context,
     const DocumentConversion::Routes &side,
     const std::optional<DocumentConversion::Request> &conversion, QString *error)
{
    Transaction transaction(connection);
    if (!transaction.isActive()) {
        setDocumentError(error, transactionNotStarted());
        return std::nullopt;
    }
    // A stored document keeps its stock mark whatever the setting now says, unless the operator
    // answered otherwise (the answer is kept with it before its rows).
    const std::optional<AwaitingBatches::Saved> waited = AwaitingBatches::bySave(
        connection, {values.tranNo, values.lines, values.cancel, rows.header.posted, true}, context,
        error);
    // beforeRows() has to succeed before the rows are written, and afterRows() follows once the
    // TranNo is known; both share this transaction.
    if (!waited || !AwaitingBatches::beforeRows(connection, values.tranNo, *waited, error))
        return std::nullopt;
    // The header and the context handed to the writer must carry the same stock mark, so the
    // constant context is copied and corrected along with the header.
    SaveContext saving = context;
    saving.invLedger = rows.header.invLedger = waited->keptOut;
    rows.header.posted = waited->posted;
    std::optional<DocumentConversion::SavedWith> saved = DocumentConversion::writeWithConversion(
        connection, rows, values.docNo, saving, side, conversion, error);
    if (!saved
        || !AwaitingBatches::afterRows(connection, values.tranNo, saved->tranNo, *waited, error)
        || !transaction.commit(error))
        return std::nullopt;
    // Set only after the commit, so a failed save leaves a new document without a TranNo and the
    // next attempt is again a new one.
    values.tranNo = saved->tranNo;
    return saved;
}

qint64 writeConverted(Connection &connection, const DocumentConversion::Source &source,
                      const DocumentConversion::Route &route, qint64 docNo,
                      const DocumentConversion::Context &context, QString *error)
{
    const DocumentConversion::Carried &carried = route.carried;
    // tranNo stays unset, which makes this a new document.
    Values v;
    v.docNo = docNo;
    v.date = context.now.date();
    v.terms = source.terms;
    v.remarks = source.remarks;
    const DocumentConversion::References references =
        DocumentConversion::referencesOf(source, carried);
    v.d1 = references.d1;
    v.d1Date = references.d1Date;
    v.d2 = references.d2;
    v.d2Date = references.d2Date;
    v.empId = carried.keepsEmployee ? source.empId : 0;
    // Values holds the code as typed text; rows() turns it back into a number.
    v.partyCode = QString::number(source.customerCode);
    v.partyName = source.customerName;
    v.address = source.address;
    v.telephone = source.telephone;
    v.gstNo = source.gstNo;
    v.ntn = source.ntn;
    // The current time is only a first choice: where the route also copies the delivery details,
    // the source's own supply time replaces it just below.
    if (carried.timeOfSupply)
        v.supplyTime = context.now.time().toString(QStringLiteral("hh:mm:ss AP"));
    if (carried.copiesDelivery) {
        v.supplyTime = source.supplyTime;
        v.vehicle = source.vehicle;
        v.driver = source.driver;
    }
    v.locationId = context.lineLocation.value_or(source.locationId);
    v.lines = DocumentConversion::convertedLines(DocumentConversion::sourceLines(source, route),
                                                 route, true);
    // D2 is written as the route carries it.
    const Shape shape{route.targetKind, carried.lines, true, {}};
    DocumentRows written = rows(shape, v, context);
    // Overrides the posted mark that rows() always sets to true.
    written.header.posted = !context.awaitsBatches;
    return writeDocument(connection, written, error);
}

} // namespace meridex::DeliveryDocument
