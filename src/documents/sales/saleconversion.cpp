/*
 * Holds the table of which sale documents can become which others, and supplies the sale side's
 * own steps to the shared DocumentConversion code. saleRoutes() builds the table: a rule for each
 * source kind, the routes with what they carry over, the choice of invoice numbers and the writer
 * for invoice targets. convert() and writeWithConversion() pass that table to the shared
 * functions, which reach invoiceNumber() and writeInvoice() through it. Target and Request are the
 * sale side's form of the shared request, translated by of() and asked().
 */
#include "documents/sales/saleconversion.h"

#include "documents/common/conversionwrite.h"
#include "documents/sales/saleinvoice.h"
#include "documents/sales/saleinvoicechecks.h"
#include "documents/sales/saleinvoiceentry.h"
#include "domain/documentwriter.h"
#include "base/documentkinds.h"
#include "platform/db/connection.h"

#include <QSqlQuery>

namespace meridex::SaleConversion {

using DocumentConversion::Carried;
using DocumentConversion::Reference;
using DocumentConversion::Route;

namespace {

// Decides two things: whether a proposed number is checked against the other invoice kind, and
// whether a route gets writeInvoice as its writer.
bool isInvoice(int kind)
{
    return kind == DocKind::SalesTaxInvoice || kind == DocKind::SaleInvoice;
}

// The invoice a source becomes, as its window would hold it: on credit whatever the customer
// (the walk-in customer too is debited, nothing received), to the "Sales" account, the
// company's default conditions, the source's lines with quantity and bonus as they stand, its
// voucher narrated by the source's lines with their taxes; an invoice without tax drops both
// taxes, each line's value including tax becoming its value excluding tax.
SaleInvoice::Values invoiceOf(const Source &source, const Route &route, qint64 docNo,
                              const Context &context, const QString &conditions)
{
    SaleInvoice::Values invoice;
    invoice.kind = route.targetKind;
    // The last argument is true for a sales tax invoice and false for one without tax. In the
    // second case a line of 1000 with 170 tax becomes a line of 1170 excluding tax.
    DocumentConversion::takeSource(invoice, invoice.convertedLines, source, route, docNo, context,
                                   route.targetKind == DocKind::SalesTaxInvoice);
    // The route's Carried flags decide which references arrive here, so a difference between
    // source kinds belongs in saleRoutes() rather than in this function.
    const DocumentConversion::References references =
        DocumentConversion::referencesOf(source, route.carried);
    invoice.d1 = references.d1;
    invoice.d1Date = references.d1Date;
    invoice.d2 = references.d2;
    invoice.d2Date = references.d2Date;
    // Code and name describe the same account and have to be changed together.
    invoice.incomeCode = SaleInvoice::DefaultIncomeAccount;
    invoice.incomeName = QStringLiteral("Sales");
    invoice.customerCode = source.customerCode;
    invoice.customerName = source.customerName;
    invoice.conditions = conditions;
    return invoice;
}

// Works in the order conditions, values, balance check, save, and returns the new transaction
// number. 0 means failure, with the reason passed out through error. The parameters must match
// TargetWriter, as route() stores this function in one.
qint64 writeInvoice(Connection &connection, const Source &source, const Route &route, qint64 docNo,
                    const Context &context, QString *error)
{
    // A column name cannot be bound as a query parameter, so it is picked from two fixed literals
    // and joined into the text; the company's number is bound.
    const QString column = route.targetKind == DocKind::SalesTaxInvoice
                               ? QStringLiteral("termsinvoice")
                               : QStringLiteral("invoicefooter");
    QString failure;
    QSqlQuery company = connection.query(
        QStringLiteral("SELECT ") + column + QStringLiteral(" FROM Companies WHERE CompanyID = ?"),
        {context.companyId}, &failure);
    // An inactive query is one that failed, which ends the conversion. A query that ran but found
    // no row goes on with empty conditions.
    if (!company.isActive()) {
        setDocumentError(error, failure);
        return 0;
    }
    const QString conditions = company.next() ? company.value(0).toString() : QString();
    SaleInvoice::Values invoice = invoiceOf(source, route, docNo, context, conditions);
    // Checked before the save, so an invoice whose voucher does not balance is not handed to
    // SaleInvoice::save().
    if (!DocumentConversion::voucherBalances(invoice.document(), context, error))
        return 0;
    const auto saved = SaleInvoice::save(connection, invoice, context, std::nullopt, error);
    return saved ? saved->tranNo : 0;
}

// An invoice takes the first number from next on that no invoice of the other kind holds for
// its customer on its day, standing or unposted: the two would make one open item of the
// customer, which a typed save refuses (SaleInvoiceChecks::otherKindInvoice).
std::optional<qint64> invoiceNumber(const Connection &connection, const Source &source,
                                    const Route &route, qint64 next, const Context &context,
                                    QString *error)
{
    // The table has this one number function for all its targets; those that are not invoices keep
    // the number proposed.
    if (!isInvoice(route.targetKind))
        return next;
    // Has no upper limit: it ends at the first free number or at a failed check. With next at 120,
    // and 120 and 121 held by the other kind for this customer today, the invoice gets 122.
    for (qint64 docNo = next;; ++docNo) {
        const std::optional<bool> joins = SaleInvoiceChecks::otherKindExists(
            connection, {context.fyId, context.companyId}, SaleInvoice::otherKind(route.targetKind),
            docNo, context.now.date(), source.customerCode, error);
        // joins has three states: empty when the check failed, true when the number is taken,
        // false when it is free. Empty returns nullopt instead of trying the next number, so a
        // failing database cannot keep the loop running.
        if (!joins || !*joins)
            return joins ? std::optional(docNo) : std::nullopt;
    }
}

// A route of the sale side: an invoice target is written by writeInvoice. Its back-reference is
// written in the words BackReferences keeps for it unless given.
Route route(int source, int target, Carried carried, std::optional<Reference> reference = {})
{
    // The values are positional: source kind, target kind, what is carried, the back-reference,
    // the writer.
    return {source, target, carried,
            reference ? *std::move(reference)
                      : DocumentConversion::writtenReference(source, target),
            isInvoice(target) ? DocumentConversion::TargetWriter(writeInvoice) : nullptr};
}

DocumentConversion::Routes saleRoutes()
{
    using namespace DocKind;
    DocumentConversion::Routes side;
    side.number = invoiceNumber;
    // SaleInvoice is also the name of a namespace, so the kind is written with DocKind:: in spite
    // of the using-directive, which would leave the bare name ambiguous.
    for (int invoice : {SalesTaxInvoice, DocKind::SaleInvoice}) {
        // A sale invoice names its challan as a document of its own (D2, D2Date).
        const Carried carried{.copiesReferences = true, .timeOfSupply = true, .keepsBatches = true};
        // Both goods documents start from the same flags and add one each: amountIsNetTotal for
        // the challan, challanReference for the gate pass. They are separate copies so that
        // neither addition reaches the other route.
        Carried toChallan = carried;
        toChallan.amountIsNetTotal = true;
        Carried toPass = carried;
        toPass.challanReference = true;
        side.routes << route(invoice, DeliveryChallan, toChallan,
                             Reference{QStringLiteral("D2"), {}, true})
                    << route(invoice, OutwardGatePass, toPass);
    }
    // Gives both invoice kinds the same four sources, eight routes in all. Challans and gate
    // passes pass on their batches; quotations and orders do not.
    for (int target : {SalesTaxInvoice, DocKind::SaleInvoice}) {
        side.routes
            << route(DocKind::Quotation, target, {.keepsEmployee = true})
            << route(SaleOrder, target,
                     {.keepsEmployee = true,
                      .amountIsNetTotal = true,
                      .balanceIsAmount = true,
                      .customerReference = true})
            << route(DeliveryChallan, target,
                     {.copiesReferences = true, .challanReference = true, .keepsBatches = true})
            << route(OutwardGatePass, target,
                     {.copiesReferences = true, .challanReference = true, .keepsBatches = true});
    }
    // Flags not named in the braces keep Carried's defaults. Quotation to order is the one route
    // marked neverMovesStock, and order to challan the one marked namesSourceInD2.
    side.routes << route(DocKind::Quotation, SaleOrder,
                         {.keepsEmployee = true, .neverMovesStock = true})
                << route(DocKind::Quotation, DeliveryChallan, {.timeOfSupply = true})
                << route(SaleOrder, DeliveryChallan,
                         {.timeOfSupply = true,
                          .amountIsNetTotal = true,
                          .balanceIsAmount = true,
                          .customerReference = true,
                          .namesSourceInD2 = true})
                // The gate pass carries the challan's amount and delivery details.
                << route(DeliveryChallan, OutwardGatePass,
                         {.copiesReferences = true,
                          .challanReference = true,
                          .keepsBatches = true,
                          .amountIsNetTotal = true,
                          .balanceIsAmount = true,
                          .copiesDelivery = true});
    // Invoices must be posted before they convert. The other four kinds carry todayInYear instead,
    // and of these the challan and the gate pass also convertsOnce, which leaves quotations and
    // orders without that limit. A kind that starts a route needs its rule here, since refusal()
    // judges an unlisted kind by the sales tax invoice's rule.
    side.sources = {
        {.kind = SalesTaxInvoice, .name = QStringLiteral("sale invoice"), .mustBePosted = true},
        {.kind = DocKind::SaleInvoice,
         .name = QStringLiteral("sale invoice"),
         .mustBePosted = true},
        {.kind = DocKind::Quotation, .name = QStringLiteral("quotation"), .todayInYear = true},
        {.kind = SaleOrder, .name = QStringLiteral("sale order"), .todayInYear = true},
        {.kind = DeliveryChallan,
         .name = QStringLiteral("delivery challan"),
         .todayInYear = true,
         .convertsOnce = true},
        {.kind = OutwardGatePass,
         .name = QStringLiteral("outward gate pass"),
         .todayInYear = true,
         .convertsOnce = true},
    };
    return side;
}

} // namespace

// The switch has no default, so a compiler can point out a Target added without a case. The return
// after it covers a value outside the enumeration.
int kindOf(Target target)
{
    switch (target) {
    case Target::DeliveryChallan: return DocKind::DeliveryChallan;
    case Target::OutwardGatePass: return DocKind::OutwardGatePass;
    case Target::SaleOrder: return DocKind::SaleOrder;
    case Target::SalesTaxInvoice: return DocKind::SalesTaxInvoice;
    case Target::InvoiceWithoutTax: return DocKind::SaleInvoice;
    }
    return 0;
}

std::optional<Target> targetOfKind(int kind)
{
    // Searches through kindOf() so that the mapping is written down once. A new Target has to be
    // added to this list as well, or its kind yields nullopt.
    for (Target target : {Target::DeliveryChallan, Target::OutwardGatePass, Target::SaleOrder,
                          Target::SalesTaxInvoice, Target::InvoiceWithoutTax}) {
        if (kindOf(target) == kind)
            return target;
    }
    return std::nullopt;
}

const DocumentConversion::Routes &routes()
{
    // Built on the first call and shared from then on. Callers may keep its address, as
    // quotationSetup() does, so it must not become a temporary.
    static const DocumentConversion::Routes side = saleRoutes();
    return side;
}

QString refusal(bool posted, bool cancelled, int sourceKind)
{
    // source() gives null for a kind without a rule; the fallback then asks for a posted document,
    // as for a sales tax invoice.
    const DocumentConversion::SourceRule *rule = routes().source(sourceKind);
    return DocumentConversion::refusal(rule ? *rule : *routes().source(DocKind::SalesTaxInvoice),
                                       posted, cancelled);
}

DocumentConversion::Request Request::asked() const
{
    // Positional again: the eight values must follow the member order of
    // DocumentConversion::Request, and of() mirrors them.
    return {kindOf(target), invLedger, lineLocation,  autoPost,
            refusal,        goodsMove, goodsQuestion, question};
}

Context Request::contextFrom(const SaveContext &save) const
{
    // Goes through the shared form, so the context is derived in one place.
    return asked().contextFrom(save);
}

Request Request::of(const DocumentConversion::Request &asked)
{
    // A kind outside the five targets turns into a delivery challan, so callers must pass a sale
    // target. DocKind::SaleOrder, for one, becomes Target::SaleOrder, and asked() turns it back
    // into the same kind.
    return {targetOfKind(asked.targetKind).value_or(Target::DeliveryChallan),
            asked.invLedger,
            asked.lineLocation,
            asked.autoPost,
            asked.refusal,
            asked.goodsMove,
            asked.goodsQuestion,
            asked.question};
}

// For a source that is already saved, named by its transaction number; writeWithConversion()
// serves one that is being written in the same call.
std::optional<Converted> convert(Connection &connection, qint64 sourceTranNo, Target target,
                                 const Context &context, QString *error)
{
    return DocumentConversion::convert(connection, sourceTranNo, kindOf(target), routes(), context,
                                       error);
}

std::optional<Saved> writeWithConversion(Connection &connection, const DocumentRows &rows,
                                         qint64 docNo, const SaveContext &context,
                                         const std::optional<Request> &conversion, QString *error)
{
    // Stays empty when no conversion is asked, and the shared function then has just the document
    // itself to write.
    std::optional<DocumentConversion::Request> asked;
    if (conversion)
        asked = conversion->asked();
    return DocumentConversion::writeWithConversion(connection, rows, docNo, context, routes(),
                                                   asked, error);
}

} // namespace meridex::SaleConversion
