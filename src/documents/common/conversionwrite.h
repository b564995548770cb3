#pragma once

#include "documents/common/documentconversion.h"
#include "documents/common/tradingdocument.h"
#include "documents/common/tradinglines.h"
#include "domain/documententry.h"
#include "domain/documentrows.h"

#include <QList>
#include <optional>

namespace meridex {

class Connection;

// What the sources of every side share around the one conversion writer: the save of a source
// with the document converted from it, and the lines a converted bill or invoice takes.
namespace DocumentConversion {

// A source saved by its core entry, with the document made from it when one was asked.
struct SavedWith : SavedDocument
{
    std::optional<Converted> converted;
};

// Writes the source's rows in one transaction, joining the caller's open Transaction if there
// is one; with a conversion, the document made from the source as just saved (routes) and the
// back-reference in the same transaction: all are saved or none. nullopt when nothing was
// written, with the reason in *error.
std::optional<SavedWith> writeWithConversion(Connection &connection, const DocumentRows &rows,
                                             qint64 docNo, const SaveContext &context,
                                             const Routes &routes,
                                             const std::optional<Request> &conversion,
                                             QString *error);

// The source's lines as saved, read in the route's direction.
QList<TradingLine> sourceLines(const Source &source, const Route &route);
// The lines a converted bill or invoice takes from them: without their FlowId and packing,
// without batch, expiry and serials unless the route keeps them, and without a tax bill's
// taxes (withTax false: both taxes 0, each line's total its net amount).
QList<TradingLine> convertedLines(const QList<TradingLine> &lines, const Route &route,
                                  bool withTax);

// What a bill or an invoice a conversion writes takes of its source, as its window would hold
// it: the number given, dated today, the source's terms, remarks, address, telephone and
// registration numbers, its employee when the route keeps it, the conversion's line location
// (else the source's), the company's posting (unposted while it awaits its batches,
// Context::awaitsBatches), and the source's lines converted (withTax false:
// without taxes); lineSummary gets the source's lines with their taxes as they stand, which
// narrate the voucher. The caller names the kind, the references, the account and the party.
void takeSource(TradingValues &target, std::optional<QString> &lineSummary, const Source &source,
                const Route &route, qint64 docNo, const Context &context, bool withTax);

// Whether the voucher of a bill or an invoice a conversion writes balances; else the conversion
// is refused with the reason (refuse(), tradingVoucherRefusal).
bool voucherBalances(const TradingDocument &target, const Context &context, QString *error);

} // namespace DocumentConversion
} // namespace meridex
