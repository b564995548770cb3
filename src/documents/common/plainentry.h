#pragma once

#include "documents/common/tradinglines.h"
#include "domain/documententry.h"
#include "domain/documentrows.h"

#include <QList>
#include <QString>
#include <initializer_list>
#include <optional>

namespace meridex {

class Connection;

// What the core entries of the unguarded documents share (the stock adjustments and transfers,
// the notes, the requisition, the bill of material, production and the follow-up event): a
// save that writes the rows a kind has built, and a delete that nothing guards. A kind names
// these in its own namespace (`using PlainEntry::deleteRefusal;`), so its window and its
// tests call it as they call every other core entry.
namespace PlainEntry {

// The kind among kinds whose document kind (Kind::kind) is tranType; nullptr for any other.
template<class Kind>
const Kind *kindAmong(std::initializer_list<const Kind *> kinds, int tranType)
{
    for (const Kind *kind : kinds) {
        if (kind->kind == tranType)
            return kind;
    }
    return nullptr;
}

// Writes rows in one transaction (writeDocument, joining the caller's open Transaction);
// nullopt when nothing was written, with the reason in *error.
std::optional<SavedDocument> write(Connection &connection, const DocumentRows &rows,
                                   QString *error = nullptr);

// No guard: always empty.
QString deleteRefusal(const Connection &connection, qint64 tranNo);
// Deletes the document with its lines and voucher (the data file's cascade), in one
// transaction; *refusal stays empty.
bool remove(Connection &connection, qint64 tranNo, QString *refusal, QString *error = nullptr);

// The rows of a document of kind whose values hold its header fields apart: the stored
// document's key (unset: a new one), the number, date, employee and remarks. The kind fills in
// the rest and stamps it.
DocumentRows headerRows(int kind, const std::optional<qint64> &tranNo, qint64 docNo,
                        const QDate &date, qint64 empId, const QString &remarks);
// The rows of a form that moves stock: header as the window holds it, of kind, carrying total
// and its words, at locationFrom and locationTo, stamped with context and kept in the stock
// ledger (InvLedger No, whatever the session's setting). The kind adds its lines.
DocumentRows stockFormRows(int kind, const std::optional<qint64> &tranNo,
                           const DocumentHeader &header, double total, int locationFrom,
                           int locationTo, const SaveContext &context);
// Adds the voucher of a form to its rows: the header's total debited to one account and
// credited to another, both narrated by the header's remarks.
void addVoucher(DocumentRows &rows, qint64 debitCode, const QString &debitName, qint64 creditCode,
                const QString &creditName);

// What the searches of the one-location forms list beside the standard joins: the form's
// location (LocationFrom), joined left (a form is listed whatever became of its location).
QString searchLocationJoin();

// The lines a save keeps, in grid order: rows with an item code, each moving quantity + bonus
// (keptLines of lineamounts.h).
QList<TradingLine> itemLines(const QList<TradingLine> &lines);
// The sum of one amount of the kept lines (itemLines), to the cent.
double amountTotal(const QList<TradingLine> &lines, std::optional<double> ItemLine::*amount);
// The sum of the kept lines' amounts before discount and tax (GrossAmt), to the cent.
double grossTotal(const QList<TradingLine> &lines);

// The forms whose lines hold one quantity, stored in the direction's total column (StockIn or
// StockOut), with Packs and PackPcs stored as 1 (the purchase requisition, the bill of
// material). Their line set: stockLineSet's, each line's Packs and PackPcs written 1.
LineSet quantityOnlyLineSet(const QList<TradingLine> &keptLines, int locationId,
                            StockDirection direction);
// The query loading such a form's lines into the item grid's fields (ItemGrid::stockFields; one
// "?": the TranNo), in Serial order: the quantity, read from the total column into the grid's
// quantity field (Packs), and the bonus (PackPcs) as nothing.
QString quantityOnlyLinesSql(StockDirection direction);

} // namespace PlainEntry
} // namespace meridex
