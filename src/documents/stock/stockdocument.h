#pragma once

#include "documents/common/tradinglines.h"
#include "documents/common/plainentry.h"
#include "domain/documententry.h"
#include "domain/documentrows.h"

#include <QList>
#include <QString>
#include <optional>

namespace meridex {

class Connection;

// The stock documents that have no trading partner, one core entry configured by kind
// (documententry.h): the stock addition (45) and reduction (47) at one location, each with its
// two-line adjustment voucher, and the transfer (43) from one location to another, which
// stores every line twice and posts nothing.
namespace StockDocument {

// What tells the three kinds apart.
struct Kind
{
    int kind = 0;
    // The stock column of the document's own lines (a transfer's issuing lines).
    StockDirection direction = StockDirection::In;
    bool transfer = false;
    // The adjustment voucher: the total is debited to the one and credited to the other.
    qint64 debitAccount = 0;
    QString debitName;
    qint64 creditAccount = 0;
    QString creditName;
};

const Kind &addition();  // 45: stock in; debits "Purchases", credits "Cost of Inventory Adjusted"
const Kind &reduction(); // 47: stock out; the voucher reversed
const Kind &transfer();  // 43: stock out at LocationFrom, in at LocationTo; no voucher
// The kind of a TranType among the three; nullptr for any other.
const Kind *kindOf(int tranType);

// The document on screen as plain values.
struct Values
{
    std::optional<qint64> tranNo; // the stored document; unset for a new one
    // Number, date, employee, remarks, posted and cancel marks (the rest is rows()').
    DocumentHeader header;
    int locationFrom = 0;     // an adjustment's one location, or where a transfer takes stock from
    int locationTo = 0;       // an adjustment: the same; a transfer: where the stock goes
    QList<TradingLine> lines; // the grid's rows in order, blank ones included

    // The lines a save keeps, in grid order: rows with an item code, each moving quantity +
    // bonus.
    QList<TradingLine> keptLines() const;
    // The document total: the kept lines' values excluding tax (ItemValue), to the cent. The
    // header and both voucher lines carry it.
    double total() const;
};

// What the window states besides the values.
struct Inputs : DocumentInputs
{
    bool locationValid = false;   // the (from) location box holds an entry of its list
    bool locationToValid = false; // a transfer's to box holds an entry of its list
};

// The refusal of the location box: an adjustment's, or a transfer's from (to false) or to box.
QString locationRefusal(const Kind &kind, bool to);
// A transfer moves stock between two places; to its own location it would move nothing.
QString sameLocationRefusal();

// The checks in their one order, stopping at the first refusal: the number free among the
// kind's documents of the year and company (asked only of a number; a loaded document keeps its
// own), date not before and not after the year, number numeric, the location (a transfer's
// from, then to, then the two differing), the employee, and the lines' batch step
// (TradingChecks::lineBatches: a reduction's or a transfer's in batches their items have had,
// unless saved cancelled); an addition, not cancelled, asks about a line without a batch of an
// item that has come in only in named batches (TradingChecks::intakeWithoutBatch). A read that
// fails refuses with its error; a loaded document no longer stored is refused.
SaveCheck check(const Kind &kind, const Connection &connection, const Values &values,
                const Inputs &inputs);

// Writes the document's rows (rows()) in one transaction, joining the caller's open Transaction
// if there is one; nullopt when nothing was written, with the reason in *error.
std::optional<SavedDocument> save(const Kind &kind, Connection &connection, const Values &values,
                                  const SaveContext &context, QString *error = nullptr);

// The stock documents have no delete guard: always empty.
using PlainEntry::deleteRefusal;
// Deletes the document with its lines and voucher (the data file's cascade), in one
// transaction; *refusal stays empty.
using PlainEntry::remove;

// Every row a save writes: the 47 header columns (the audit columns stamped from context, an
// edit keeping the creator; TrAmount the total, WordsAmt its words and " only.", InvLedger No),
// the kept lines renumbered 1..n at the document's (from) location in the kind's stock column
// (stored lines keep their FlowId, lines no longer in the grid are deleted), and
//   an adjustment: its voucher rewritten, two lines of the total narrated by the remarks;
//   a transfer: a receiving line for each issuing line rewritten, the same line at the to
//   location with its quantity in StockIn (batch, expiry and packing kept).
DocumentRows rows(const Kind &kind, const Values &values, const SaveContext &context);

// The condition on StockFlow's columns that picks the document's own lines, those its window
// shows and edits: every line of an adjustment (empty), a transfer's issuing lines.
QString ownLinesFilter(const Kind &kind);

// What the stock documents' search lists beside the standard joins: the locations moved from
// and to, joined left (a document is listed whatever became of its locations).
QString searchLocationJoins();

} // namespace StockDocument
} // namespace meridex
