#pragma once

#include "domain/countingrules.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace meridex {

class Connection;

// A party's opening balance detailed as the invoices (a customer, AgingDr) or bills (a
// supplier, AgingCr) still open at the start of the year: kind-11 open items of the year's
// opening document, which receipts and payments later settle like any invoice or bill. The
// dialogs OBInvoices and OBBills edit them; both sides are this one set of rules.
namespace OpeningItems {

using Side = CountingRules::Side;

// The grid's columns: the invoice number (a bill's: the supplier's own invoice number), the
// date, and the amounts including and excluding tax.
enum Column { NumberColumn, DateColumn, AmountColumn, AmountExTaxColumn };

// The party's stored open items of the document (two "?": TranNo, PartyCode) in Serial order,
// with the fields Serial, Number, TranDate, TrAmount and TrAmountExTax.
QString loadSql(Side side);

// One row of the grid; a row without a number or a date is not stored.
struct Row
{
    QVariant number;      // invoices: a whole number; bills: text
    QVariant date;        // ISO date text
    QVariant amount;      // including tax; null counts 0
    QVariant amountExTax; // excluding tax; null counts 0
    bool kept() const;
};

// The refusals of starting to edit a cell of a row, in the order they are shown (titled
// selectTitle()); empty when the edit may start.
QStringList editRefusals(int column, const Row &row);
QString selectTitle(); // "Select Invoice No."

// Whether a typed text is taken into a cell, and the value stored: an invoice number a whole
// number up to 99,999,999, a supplier's invoice number text of at most 250 characters, a date,
// an amount up to 99,999,999 (negative amounts pass). An empty text is refused, except in a
// supplier's invoice number (the row is then not stored). A refusal sets *refusal (when given)
// to the message the cell shows, naming its limit (Formats::refusedValue).
bool accept(Side side, int column, const QString &text, QVariant *value,
            QString *refusal = nullptr);

// The sum of the rows' amounts including tax (the total written on the party's line) and
// excluding tax.
double total(const QList<Row> &rows);
double totalExTax(const QList<Row> &rows);
// A total as the dialog shows it: "0.00; (0.00)".
QString totalText(double total);

// The party whose open items are edited, on the opening document, with its line of the
// opening grid (lineSerial: the stored line's key, null when it is not stored yet).
struct Party
{
    qint64 tranNo = 0;
    qint64 code = 0;
    QString name;
    QVariant lineSerial;
};

// What a save stored: the key of the party's opening line and the total written on it.
struct Saved
{
    qint64 lineSerial = 0;
    double total = 0;
};

// The guard of the settled open items of the opening document tranNo (of one party when
// partyCode is set): while receipts, payments or returns stand against a stored item, a save
// that leaves rows in place of the stored ones (rows: the grid's; empty: the items removed)
// must keep a row of the item's number and date whose amount covers what is settled. The
// settled document's "Cannot Save" message when it does not (TradingChecks::settledMessage:
// the item removed where no row is left, removed or re-keyed where none keeps it, or taken
// below what is settled); a read that fails refuses with its error; empty: allowed.
QString settledRefusal(const Connection &connection, Side side, qint64 tranNo,
                       std::optional<qint64> partyCode, const QList<Row> &rows);

// Stores the party's open items and its opening line together, in one transaction: the kept
// rows replace the party's open items of the document (each numbered and dated as typed, kind
// 11, nothing settled; bills numbered 1), and the party's line carries the total on the
// party's side (invoices Debit, bills Credit) with the other side cleared, narrated "Balance
// Brought Forward" (inserted when it is not stored yet). Refused by settledRefusal. nullopt with
// *error when nothing could be written.
std::optional<Saved> save(Connection &connection, Side side, const Party &party,
                          const QList<Row> &rows, const CountingRules::Scope &scope,
                          QString *error = nullptr);

} // namespace OpeningItems
} // namespace meridex
