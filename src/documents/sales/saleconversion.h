#pragma once

#include "documents/common/conversionwrite.h"
#include "documents/common/documentconversion.h"
#include "domain/documententry.h"
#include "base/documentkinds.h"
#include "domain/documentrows.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace meridex {

class Connection;

// The sale side's conversions, written by the one writer (documents/common/documentconversion.h):
// a saved document (the source) turned into a new document of another kind (the target), with
// the back-reference written onto the source. Sources and targets: a sale invoice (kinds 31,
// 32) into a delivery challan or an outward gate pass; a quotation (kind 91) into a sale order, a delivery challan, a sales tax
// invoice or an invoice without tax; a sale order (kind 93) into a delivery challan, a sales
// tax invoice or an invoice without tax; a delivery challan (94) into an outward gate pass or
// either invoice; an outward gate pass (30) into either invoice. A challan or a gate pass
// converts once: while the document it names stands (stored, not cancelled) it is not converted
// again; invoices, quotations and orders convert again. The source's window converts through
// its own save (SaleInvoice::save, Quotation::save), which writes the source and its
// conversion together.
namespace SaleConversion {

enum class Target {
    DeliveryChallan,   // kind 94
    OutwardGatePass,   // kind 30
    SaleOrder,         // kind 93
    SalesTaxInvoice,   // kind 31
    InvoiceWithoutTax, // kind 32
};
int kindOf(Target target);
// The target of a kind; nullopt for a kind no sale conversion makes.
std::optional<Target> targetOfKind(int kind);

// The sale side's rows of configuration (DocumentConversion): every pair above with what it
// carries and its back-reference, and the five source kinds. An invoice target is written
// through the invoice's own builders and save, so its voucher and open item are those of an
// invoice saved in its window.
const DocumentConversion::Routes &routes();

// The refusal at the Convert buttons, titled "Cannot Convert": a cancelled source first, then an
// unposted invoice; empty when the source may be converted. sourceKind names the source.
QString refusal(bool posted, bool cancelled, int sourceKind = DocKind::SalesTaxInvoice);

using DocumentConversion::Context;
using DocumentConversion::Converted;
using DocumentConversion::Source;

// A conversion asked of a source's save: the target, the company's InvLedger setting for it,
// the line location, and for an invoice target the automatic-posting setting.
struct Request
{
    Target target = Target::DeliveryChallan;
    bool invLedger = false;
    std::optional<int> lineLocation{}; // Context::lineLocation
    bool autoPost = true;
    QString *refusal = nullptr;      // DocumentConversion::Request::refusal
    std::optional<bool> goodsMove{}; // DocumentConversion::Request::goodsMove
    QString goodsQuestion{};         // DocumentConversion::Request::goodsQuestion
    QString *question = nullptr;     // DocumentConversion::Request::question

    // The same request as the writer takes it.
    DocumentConversion::Request asked() const;
    Context contextFrom(const SaveContext &save) const;
    // The request a document window's Convert command makes (a target of the sale side).
    static Request of(const DocumentConversion::Request &asked);
};

// The sale side's DocumentConversion::convert.
std::optional<Converted> convert(Connection &connection, qint64 sourceTranNo, Target target,
                                 const Context &context, QString *error = nullptr);

// A document saved by its kind's save, with the conversion asked of that save.
using Saved = DocumentConversion::SavedWith;

// The write every converting kind's save ends with: the document's rows, then, when asked, its
// conversion and back-reference, in one transaction (joining the caller's open Transaction if
// there is one): the document and its conversion are saved together or not at all. docNo is
// the number the rows carry. nullopt when nothing was written, with the reason in *error.
std::optional<Saved> writeWithConversion(Connection &connection, const DocumentRows &rows,
                                         qint64 docNo, const SaveContext &context,
                                         const std::optional<Request> &conversion, QString *error);

} // namespace SaleConversion
} // namespace meridex
