#pragma once

#include "documents/common/tradinglines.h"
#include "domain/countingrules.h"

#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace meridex {

class Connection;

// A document a conversion wrote unposted because its lines would take goods out of stock while
// one of them names no batch its item has had (DocumentConversion::Converted::awaitsBatches): it
// counts neither its goods nor its bill until a save names its batches. Whether a stored
// document still waits is read from the data file, so that a window knows it however the
// document reached it (the conversion's hand-over, a search, a drill-down, browsing).
namespace AwaitingBatches {

// Whether the stored document tranNo waits for its batches: unposted, not cancelled, moving
// stock (InvLedger 0) and taking goods out, with a line that names no batch its item has had in
// the document's company, in its year or an earlier one (KnownBatches). Only a conversion writes
// such a document (a typed one that moves stock is refused such a line), and it waits whatever
// became of the document it was made from (a quotation deleted since). False for a document no longer stored; nullopt when the file
// cannot be read, with the engine's text in *error. Two statements and the batches' one.
std::optional<bool> awaits(const Connection &connection, qint64 tranNo, QString *error = nullptr);

// Whether a save of the stored document tranNo, with lines (the grid's rows, blank ones
// included) in scope, finishes it: it waits for its batches, and the save either names a batch
// its item has had on every kept line or writes it out of stock (movesStock false). Such a save
// stores the document as its conversion would have written it had the batches been named:
// posted where the company posts automatically. nullopt with *error when the file cannot be
// read.
std::optional<bool> finishedBy(const Connection &connection, qint64 tranNo,
                               const CountingRules::Scope &scope, const QList<TradingLine> &lines,
                               bool movesStock, QString *error = nullptr);

// The question a window asks before it closes on a document that waits for its batches
// (Yes and No, under DocumentConversion::awaitingBatchesTitle()): "Sales Tax Invoice No. 5 still
// waits for its batches: its goods have not gone out and its customer is not billed. Close it
// all the same?"; a delivery's names its goods alone.
QString closeQuestion(int kind, qint64 docNo);

} // namespace AwaitingBatches
} // namespace meridex
