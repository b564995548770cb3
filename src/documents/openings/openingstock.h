#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace meridex {

class Connection;
struct SaveCheck;
struct TradingLine;
namespace CountingRules {
struct Scope;
}

// The opening stock of a year and company: stock-in lines of the year's opening document
// (kind 11), kept per stock location. Each location's lines are saved and deleted on their
// own; the other locations' lines and the header never change. The header is posted, so saved
// lines count at once as receipts in stock and in the average cost.
namespace OpeningStock {

// The query of one location's lines (two "?": TranNo, LocationID) in Serial order; select
// is the field list.
QString linesSql(const QStringList &fields);

// The items in the catalogue (the base of the grid's blank rows). nullopt on a database error.
std::optional<int> itemCount(const Connection &connection, QString *error = nullptr);

// Whether the location is one of the stock locations (a save and a print need one).
// nullopt on a database error.
std::optional<bool> locationExists(const Connection &connection, int locationId,
                                   QString *error = nullptr);
QString locationRefusal(); // "Select a correct location of inventory."

// What a save of one location's lines weighs before it writes: a batch text that cannot be stored
// (a new one that a batch may not take: TradingChecks::batchText, in scope) is refused at its
// line's batch cell; a line that brings an item in
// without a batch, of an item that has come in only in named batches, is asked about as every
// intake asks ("No Batch Given", TradingChecks::intakeWithoutBatch, whose No returns to the first
// such line's batch cell). A read that fails refuses with its error.
SaveCheck check(const Connection &connection, const CountingRules::Scope &scope,
                const QList<TradingLine> &lines);

// Writes one location's lines in one transaction (a location that is none of the stock
// locations is refused with locationRefusal()): the kept lines (blank rows dropped) in grid
// order, numbered 1..n, each total quantity its quantity + bonus coming in (StockIn); stored
// lines of the location keep their keys and those no longer among them are deleted. A batch
// number that a new batch may not take and that the item has not had in the document's company,
// this year or an earlier one, is refused (TradingChecks::batchText). Nothing
// else is checked: lines without a quantity, batch or expiry are stored as they stand (the
// question of check() is the window's to ask).
bool save(Connection &connection, qint64 tranNo, int locationId, const QList<TradingLine> &lines,
          QString *error = nullptr);

// Deletes one location's lines in one transaction.
bool remove(Connection &connection, qint64 tranNo, int locationId, QString *error = nullptr);

// A line per catalogue item outside the Services category, active or not, by item code: the
// item's code, name, unit, purchase price as the rate, its tax kinds, and 0 in every quantity,
// amount and tax rate ("Import Items"). Fields by their StockFlow names. nullopt on a database
// error. A purchase price no Rate cell takes leaves its line's rate at 0, and what the operator
// is to be told of it (ItemGridRules::storedPriceRefusal) is added to *priceRefusals.
std::optional<QList<QVariantMap>> catalogueLines(const Connection &connection,
                                                 QString *error = nullptr,
                                                 QStringList *priceRefusals = nullptr);

} // namespace OpeningStock
} // namespace meridex
