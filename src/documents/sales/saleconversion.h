#pragma once

#include "domain/documentrows.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace meridex {

class Connection;

// Turning a saved, posted sale invoice into a delivery challan (kind 94) or an outward gate
// pass (kind 30): the new document's header and stock lines, and the back-reference written
// onto the invoice. The conversion writes no account lines and no open item. The invoice window
// converts through SaleInvoice::save, which writes the invoice and its conversion together.
namespace SaleConversion {

enum class Target {
    DeliveryChallan, // kind 94; the invoice's D2 and D2Date name it
    OutwardGatePass, // kind 30; the invoice's text10 names it
};
int kindOf(Target target);

// The refusal at the Convert buttons, titled "Cannot Save": a cancelled invoice first, then an
// unposted one; empty when the invoice may be converted.
QString refusal(bool posted, bool cancelled);

// The saved invoice as the conversion reads it.
struct Source
{
    qint64 tranNo = 0;
    bool posted = false;
    bool cancel = false;
    QString terms, remarks, d1, d1Date, d2, d2Date;
    qint64 customerCode = 0;
    QString customerName, address, telephone, gstNo, ntn;
    double netTotal = 0;
    double valueExTax = 0; // the sum of the lines' values excluding tax
    int locationId = 0;
    QList<QVariantMap> lines; // the StockFlow rows in Serial order, by column name
};
std::optional<Source> loadSource(const Connection &connection, qint64 invoiceTranNo,
                                 QString *error = nullptr);

// now: its date is the new document's date, its time the time of supply; invLedger: the
// company's setting for the target kind (InvDC or InvOGP).
using Context = SaveContext;

// The new document: dated today, posted, the invoice's customer, order reference, terms and
// remarks, no employee; a challan's amount is the invoice's net total, a gate pass's its value
// excluding tax and the invoice's challan reference; one stock line per invoice line, with its
// serial, item, batch, quantities, prices and taxes (not its packing), at the invoice's location.
DocumentRows targetRows(const Source &source, Target target, qint64 docNo,
                        const Context &context);

// The columns and values written onto the invoice's header to name the new document: D2 (the
// number) and D2Date (today as "dd-MM-yyyy") for a challan, text10 ("O.G.P. No. " and the
// number) for a gate pass.
struct BackReference
{
    QStringList columns;
    QVariantList values;
};
BackReference backReference(Target target, qint64 docNo, const QDate &today);

struct Converted
{
    qint64 tranNo = 0;
    qint64 docNo = 0;
};

// A conversion asked of an invoice's save (SaleInvoice::save): the target and the company's
// InvLedger setting for it (InvDC or InvOGP).
struct Request
{
    Target target = Target::DeliveryChallan;
    bool invLedger = false;
};

// Writes the new document (numbered highest + 1 of its kind in the year and company) and the
// back-reference in one transaction, joining the caller's open Transaction if there is one:
// SaleInvoice::save calls it inside the invoice's own transaction, so that an invoice and its
// conversion commit together. Each call writes one document. Refused (nullopt, *error) for an
// invoice that is not stored, cancelled or not posted.
std::optional<Converted> convert(Connection &connection, qint64 invoiceTranNo, Target target,
                                 const Context &context, QString *error = nullptr);

} // namespace SaleConversion
} // namespace meridex
