#pragma once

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

// The one writer of the sale side's conversions: a saved document (the source) turned into a
// new document of another kind (the target), with the back-reference written onto the source.
// Sources and targets so far: a sale invoice (kinds 31, 32) into a delivery challan or an
// outward gate pass; a quotation (kind 91) into a sale order, a delivery challan, a sales tax
// invoice or an invoice without tax; a sale order (kind 93) into a delivery challan, a sales
// tax invoice or an invoice without tax; a delivery challan (94) into an outward gate pass or
// either invoice; an outward gate pass (30) into either invoice. What the target copies of its
// source is configured per
// pair (Recipe); an invoice target is written through the invoice's own builders and save, so
// its voucher and open item are those of an invoice saved in its window. The source's window
// converts through its own save (SaleInvoice::save, Quotation::save), which writes the source
// and its conversion together.
namespace SaleConversion {

enum class Target {
    DeliveryChallan,    // kind 94
    OutwardGatePass,    // kind 30
    SaleOrder,          // kind 93
    SalesTaxInvoice,    // kind 31
    InvoiceWithoutTax,  // kind 32
};
int kindOf(Target target);

// The refusal at the Convert buttons, titled "Cannot Save": a cancelled source first, then an
// unposted invoice; empty when the source may be converted. sourceKind names the source.
QString refusal(bool posted, bool cancelled, int sourceKind = DocKind::SalesTaxInvoice);

// The saved source as the conversion reads it.
struct Source
{
    qint64 tranNo = 0;
    int kind = 0;
    qint64 docNo = 0;
    QDate tranDate;
    bool posted = false;
    bool cancel = false;
    QString terms, remarks, d1, d1Date, d2, d2Date;
    qint64 empId = 0;
    qint64 customerCode = 0;
    QString customerName, address, telephone, gstNo, ntn;
    QString supplyTime, vehicle, driver; // text6 .. text8
    double netTotal = 0;
    double valueExTax = 0; // the sum of the lines' values excluding tax (TExc)
    int locationId = 0;
    QList<QVariantMap> lines; // the StockFlow rows in Serial order, by column name
};
std::optional<Source> loadSource(const Connection &connection, qint64 sourceTranNo,
                                 QString *error = nullptr);

// now: its date is the new document's date, its time a challan's time of supply; invLedger:
// the company's setting for the target kind (InvDC, InvOGP, InvSI); autoPost: whether an
// invoice target is stored posted.
struct Context : SaveContext
{
    Context(const SaveContext &context, std::optional<int> lineLocation = std::nullopt)
        : SaveContext(context)
        , lineLocation(lineLocation)
    {
    }
    // Where the new document's lines lie: the source's location when unset; the company's
    // default location for every line when set.
    std::optional<int> lineLocation;
    bool autoPost = true;
};

// What a target copies of its source, by pair.
struct Recipe
{
    bool keepsEmployee = false;   // else EmpID 0
    bool copiesReferences = false; // D1, D1Date (and D2, D2Date for a gate pass)
    bool timeOfSupply = false;     // text6: the time of the conversion
    bool keepsBatches = false;     // BatchNo, Expiry and ProductSerials of the lines
    bool neverMovesStock = false;  // InvLedger 1 whatever the setting
    bool amountIsNetTotal = false; // TrAmount the source's net total, else its value excl. tax
    bool balanceIsAmount = false;  // Balance the TrAmount written, else the value excl. tax
    bool copiesDelivery = false;   // text6 .. text8: time of supply, vehicle and driver
    // The customer's order reference travels on: D1 the source's D1 and D1Date the source's
    // date; a challan also names the order in D2 (its number) and D2Date (its date).
    bool carriesOrderReference = false;
};
Recipe recipe(int sourceKind, Target target);

// The new challan, gate pass or sale order: dated today, posted, the source's customer, terms
// and remarks and what the recipe copies; one stock line per source line, with its serial,
// item, quantities, prices and taxes (not its packing), at the context's line location.
DocumentRows targetRows(const Source &source, Target target, qint64 docNo,
                        const Context &context);

// The columns and values written onto the source's header to name the new document. From an
// invoice: D2 (the number) and D2Date (today as "dd-MM-yyyy") for a challan, text10 ("O.G.P.
// No. " and the number) for a gate pass. From a quotation: text9 "Order No. ", text10
// "D.C. No. ", text11 "Sales Tax Invoice No. " or "Invoice (Non Tax) No. " and the number.
// From a sale order: text9 "D.C. No. ", text10 "Sales Tax Invoice No. " or "Invoice (Non Tax)
// No. " and the number.
// From a delivery challan: text9 "O.G.P. No. ", text10 the invoice of either kind. From an
// outward gate pass: text9 the invoice of either kind.
struct BackReference
{
    QStringList columns;
    QVariantList values;
};
BackReference backReference(int sourceKind, Target target, qint64 docNo, const QDate &today);

struct Converted
{
    qint64 tranNo = 0;
    qint64 docNo = 0;
};

// A conversion asked of a source's save: the target, the company's InvLedger setting for it,
// the line location, and for an invoice target the automatic-posting setting.
struct Request
{
    Target target = Target::DeliveryChallan;
    bool invLedger = false;
    std::optional<int> lineLocation{}; // Context::lineLocation
    bool autoPost = true;

    Context contextFrom(const SaveContext &save) const;
};

// Writes the new document (numbered highest + 1 of its kind in the year and company) and the
// back-reference in one transaction, joining the caller's open Transaction if there is one, so
// that a source and its conversion commit together. Each call writes one document. Refused
// (nullopt, *error) for a source that is not stored, cancelled or an unposted invoice, and for
// an invoice target whose voucher would not balance.
std::optional<Converted> convert(Connection &connection, qint64 sourceTranNo, Target target,
                                 const Context &context, QString *error = nullptr);

// A document saved by its kind's save, with the conversion asked of that save.
struct Saved : SavedDocument
{
    std::optional<Converted> converted; // the conversion saved with it
};

// The write every converting kind's save ends with: the document's rows, then, when asked, its
// conversion and back-reference, in one transaction (joining the caller's open Transaction if
// there is one): the document and its conversion are saved together or not at all. docNo is
// the number the rows carry. nullopt when nothing was written, with the reason in *error.
std::optional<Saved> writeWithConversion(Connection &connection, const DocumentRows &rows,
                                         qint64 docNo, const SaveContext &context,
                                         const std::optional<Request> &conversion,
                                         QString *error);

} // namespace SaleConversion
} // namespace meridex
