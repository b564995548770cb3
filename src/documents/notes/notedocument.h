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

// The two notes between the store and production, one core entry configured by kind
// (documententry.h): the material issue note (98) takes material out of one stock location, the
// production note (99) brings produced goods into one. Each posts its total from one typed
// account to another: a voucher of two lines, the debit account (PartyCode) debited and the
// credit account (PartyCode2) credited with the sum of the lines' amounts before discount and
// tax.
namespace NoteDocument {

// What tells the two kinds apart.
struct Kind
{
    int kind = 0;
    StockDirection direction = StockDirection::Out; // the lines' stock column
    int blankRows = 100;
    int openRight = 0;
    int browseRight = 0;
    int postRight = 0;
    QString caption;          // "Material Issue Notes"
    QString heading;          // "MATERIAL ISSUE NOTES"
    QString referenceCaption; // the caption of D1: "Requisition No."
};

const Kind &materialIssue();  // 98: stock out, 100 blank rows, rights 130, 131 and 175
const Kind &productionNote(); // 99: stock in, 500 blank rows, rights 132, 134 and 173
// The kind of a TranType among the two; nullptr for any other.
const Kind *kindOf(int tranType);

// The note on screen as plain values.
struct Values
{
    std::optional<qint64> tranNo; // the stored note; unset for a new one
    // Number, date, employee, remarks, D1 (the requisition or reference number), posted and
    // cancel marks (the rest is rows()').
    DocumentHeader header;
    int locationId = 0;    // the note's one location, of the header and of every line
    qint64 debitCode = 0;  // the account debited (0: the box holds no number)
    QString debitName;     // as the window names it
    qint64 creditCode = 0; // the account credited
    QString creditName;
    QList<TradingLine> lines; // the grid's rows in order, blank ones included

    // The lines a save keeps, in grid order: rows with an item code, each moving quantity +
    // bonus.
    QList<TradingLine> keptLines() const;
    // The note total: the kept lines' amounts before discount and tax (GrossAmt), to the cent.
    // The header and both voucher lines carry it.
    double total() const;
};

// What the window states besides the values.
struct Inputs : DocumentInputs
{
    bool locationValid = false; // the location box holds an entry of its list
};

// The checks in their one order, stopping at the first refusal: the loaded note still stored,
// the number numeric, the number free among the kind's notes of the year and company (compared
// as a number; a loaded note keeps its own), the date not before and not after the year, the
// location, the employee, the debit account, the credit account (each a code of the chart of
// accounts as the data file holds it now), the lines' batch step (TradingChecks::lineBatches:
// an issue's in batches their items have had unless saved cancelled); a production note, not
// cancelled, asks about a line without a batch of an item that has come in only in named batches
// (TradingChecks::intakeWithoutBatch). A read that fails refuses with its error.
SaveCheck check(const Kind &kind, const Connection &connection, const Values &values,
                const Inputs &inputs);

// Writes the note's rows (rows()) in one transaction, joining the caller's open Transaction if
// there is one; nullopt when nothing was written, with the reason in *error.
std::optional<SavedDocument> save(const Kind &kind, Connection &connection, const Values &values,
                                  const SaveContext &context, QString *error = nullptr);

// The notes have no delete guard: always empty.
using PlainEntry::deleteRefusal;
// Deletes the note with its lines and voucher (the data file's cascade), in one transaction;
// *refusal stays empty.
using PlainEntry::remove;

// Every row a save writes: the 47 header columns (the audit columns stamped from context, an
// edit keeping the creator; PartyCode the debit account, PartyCode2 the credit account, D1,
// LocationFrom and LocationTo the location, TrAmount the total, WordsAmt its words and
// " only.", InvLedger No), the kept lines renumbered 1..n at the location in the kind's stock
// column (stored lines keep their FlowId, lines no longer in the grid are deleted), and the
// voucher rewritten: the total debited to the debit account and credited to the credit account,
// both narrated by the remarks.
DocumentRows rows(const Kind &kind, const Values &values, const SaveContext &context);

// Whether the code is an account of the chart of accounts as the data file holds it now;
// nullopt (with the engine's text in *error) when it cannot be read.
std::optional<bool> isAccount(const Connection &connection, qint64 accCode,
                              QString *error = nullptr);

// What the notes' search lists beside the standard joins: the note's location, joined left (a
// note is listed whatever became of its location).
using PlainEntry::searchLocationJoin;

} // namespace NoteDocument
} // namespace meridex
