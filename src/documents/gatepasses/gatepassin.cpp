#include "documents/gatepasses/gatepassin.h"

#include "documents/common/tradingchecks.h"
#include "documents/purchases/purchasebill.h"
#include "documents/purchases/purchasebillentry.h"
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

// The bill a pass becomes, as the bill window would hold it: dated today, on credit to the
// pass's vendor, to the purchases account, the pass's order reference (no vendor invoice), the
// pass's lines as saved, its voucher narrated by the pass's lines with their taxes. A bill
// without tax drops both line taxes, each line's total becoming its net amount.
PurchaseBill::Values billOf(const Source &source, int billKind, qint64 docNo,
                            const Context &context)
{
    const bool withTax = billKind == PurchaseBill::TaxKind;
    PurchaseBill::Values bill;
    bill.kind = billKind;
    bill.docNo = docNo;
    bill.date = context.now.date();
    bill.terms = source.terms;
    bill.remarks = source.remarks;
    bill.orderNo = source.d2;
    bill.orderDate = source.d2Date;
    bill.locationId = context.lineLocation.value_or(source.locationId);
    bill.posted = context.autoPost;
    bill.purchaseName = QStringLiteral("Purchases");
    bill.vendorCode = source.customerCode;
    bill.vendorName = source.customerName;
    bill.address = source.address;
    bill.telephone = source.telephone;
    bill.gstNo = source.gstNo;
    bill.ntn = source.ntn;
    QList<TradingLine> passLines;
    for (const QVariantMap &row : source.lines)
        passLines << TradingLine::read([&row](const QString &field) { return row.value(field); },
                                       StockDirection::In);
    bill.convertedLines = lineNarration(passLines, true);
    for (TradingLine line : std::as_const(passLines)) {
        line.flowId = QVariant();
        line.packing = QVariant();
        if (!withTax) {
            line.amounts.tax1Rate = line.amounts.tax1Amt = 0.0;
            line.amounts.tax2Rate = line.amounts.tax2Amt = 0.0;
            line.amounts.totalInclTax = line.amounts.itemValue;
        }
        bill.lines << line;
    }
    return bill;
}

qint64 writeBill(Connection &connection, const Source &source, const Route &route, qint64 docNo,
                 const Context &context, QString *error)
{
    const PurchaseBill::Values bill = billOf(source, route.targetKind, docNo, context);
    // The voucher must balance: a bill that would not is refused with the reason.
    const QString unbalanced = tradingVoucherRefusal(bill.document());
    if (!unbalanced.isEmpty()) {
        setDocumentError(error, unbalanced);
        return 0;
    }
    const auto saved = PurchaseBill::save(connection, bill, context, error);
    return saved ? saved->tranNo : 0;
}

DocumentConversion::Routes passRoutes()
{
    DocumentConversion::Routes side;
    const DocumentConversion::Carried carried{.keepsBatches = true, .lines = StockDirection::In};
    side.routes << Route{Kind,
                         DocKind::PurchaseTaxBill,
                         carried,
                         {QStringLiteral("text9"), QStringLiteral("Purchase (Tax) No. ")},
                         writeBill}
                << Route{Kind,
                         DocKind::PurchaseBill,
                         carried,
                         {QStringLiteral("text9"), QStringLiteral("Purchase (Non Tax) No. ")},
                         writeBill};
    side.sources = {{Kind, QStringLiteral("gate pass"), false, true}};
    return side;
}

} // namespace

LineTotals Values::totals() const
{
    return sumLines(lineAmounts(keptLines(lines)));
}

SaveCheck check(const Connection &connection, Values &values, const Inputs &inputs)
{
    DocumentChecks::Steps steps(connection, Kind, inputs);
    // The duplicate test comes first, but only a number is ever looked up.
    if (steps.isNumeric())
        values.docNo = steps.number();
    if (steps.storedDocument() || steps.duplicate() || steps.date(values.date)
        || steps.numeric(true)
        || steps.party(TradingChecks::refusedIf(values.vendorName.trimmed().isEmpty(),
                                                QStringLiteral("Select a correct vendor.")))
        || steps.location(TradingChecks::location(inputs.locationValid)))
        return steps.check;
    return steps.check;
}

DocumentRows rows(const Values &values, const SaveContext &context)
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
    h.tranType = Kind;
    h.d1 = values.d1;
    h.d1Date = values.d1Date;
    h.d2 = values.d2;
    h.d2Date = values.d2Date;
    h.partyCode = h.partyCode2 = Formats::wholeNumber(values.vendorCode).value_or(0);
    h.text = {values.vendorName, values.address,    values.telephone, values.gstNo,
              values.ntn,        values.supplyTime, values.vehicle,   values.driver};
    h.trAmount = amount;
    h.wordsAmt = storedWords(amount);
    h.locationFrom = h.locationTo = values.locationId;
    h.stamp(context);
    h.posted = true; // whatever the company's automatic posting says
    h.cancel = values.cancel;
    rows.lineSets = {stockLineSet(keptLines(values.lines), values.locationId, StockDirection::In)};
    rows.checkBalance = false;                     // no account lines
    rows.keptOnUpdate = {QStringLiteral("text9")}; // the conversion's back-reference
    return rows;
}

const DocumentConversion::Routes &routes()
{
    static const DocumentConversion::Routes side = passRoutes();
    return side;
}

std::optional<Saved> save(Connection &connection, Values &values, const SaveContext &context,
                          const std::optional<DocumentConversion::Request> &conversion,
                          QString *error)
{
    Transaction transaction(connection);
    if (!transaction.isActive()) {
        setDocumentError(error, transactionNotStarted());
        return std::nullopt;
    }
    Saved saved;
    saved.tranNo = writeDocument(connection, rows(values, context), error);
    saved.docNo = values.docNo;
    if (saved.tranNo == 0)
        return std::nullopt;
    if (conversion) {
        saved.converted =
            DocumentConversion::convert(connection, saved.tranNo, conversion->targetKind, routes(),
                                        conversion->contextFrom(context), error);
        if (!saved.converted)
            return std::nullopt;
    }
    if (!transaction.commit(error))
        return std::nullopt;
    values.tranNo = saved.tranNo;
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

} // namespace meridex::GatePassIn
