#pragma once

#include "documents/common/tradinglines.h"
#include "domain/countingrules.h"
#include "domain/documentchecks.h"
#include "domain/stockmark.h"

#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace meridex {

class Connection;
struct SaveContext;

// A document a conversion wrote unposted because its lines would move goods while one of them
// names no batch (DocumentConversion::Converted::awaitsBatches): it counts neither its goods nor
// its bill until a save names its batches. Whether a stored document still waits is read from
// the data file, so that a window knows it however the document reached it (the conversion's
// hand-over, a search, a drill-down, browsing).
namespace AwaitingBatches {

// Whether lines (the grid's rows, blank ones included) of a document moving goods in direction,
// in scope, wait for their batches: taking goods out, a kept line names no batch its item has
// had in the company, this year or an earlier one (KnownBatches); bringing goods in, a line
// brings in without a batch an item kept in batches, or an item that has never come in
// (TradingChecks::intakeLinesWithoutBatch, new items too: there the batch is new, typed with its
// expiry, or the blank batch, taken by the Yes of "No Batch Given", intakeBatches). nullopt with
// *error when they cannot be read.
std::optional<bool> linesWait(const Connection &connection, const CountingRules::Scope &scope,
                              StockDirection direction, const QList<TradingLine> &lines,
                              QString *error = nullptr);

// Whether the stored document tranNo waits for its batches: written waiting by its conversion
// (WaitingDocuments) and not finished since by a save, not cancelled and moving stock (InvLedger
// 0). It waits until the save its conversion's message asks for finishes it, whether its lines
// still wait (linesWait) or stopped waiting through another document that brought their batches
// in, and whatever became of the document it was made from (a quotation deleted since); a
// document no conversion wrote waiting (a typed one, a production, one finished and un-posted by
// hand since) waits for nothing, whatever its lines. False for a document no longer stored;
// nullopt when the file cannot be read, with the engine's text in *error. One statement.
std::optional<bool> awaits(const Connection &connection, qint64 tranNo, QString *error = nullptr);

// A save of a document of a kind that may wait for its batches, as bySave weighs it.
struct Saving
{
    std::optional<qint64> tranNo; // the stored document; unset for a new one
    QList<TradingLine> lines;     // the grid's rows, blank ones included
    bool cancel = false;          // saved cancelled
    bool posted = false;          // the Posted mark the document itself would be stored with
    // A finished document is stored posted whatever posted says: the company posts
    // automatically, or the kind is a delivery, always posted.
    bool postsFinished = false;
};

// What a save stores of a document that may wait.
struct Saved
{
    bool keptOut = false;  // the stock mark it stores (mark.keptOut): out of stock
    bool posted = false;   // the Posted mark it stores
    bool finishes = false; // it finishes a remembered wait: afterRows() marks it
    // The stock mark's decision (StockMark::bySave): a refusal or a question leaves nothing to
    // write; else what the write keeps with the document (StockMark::keep()).
    StockMark::Mark mark;
};

// The save, in context's company and year, context.invLedger being the company's setting for the
// document's kind: its stock mark (StockMark::bySave, with context's whole setting and the
// operator's answer: a stored document keeps its own unless the operator answered otherwise, a
// new one takes the setting) and, under that mark, its Posted mark. A stored document its
// conversion wrote waiting (WaitingDocuments) and no save has finished since, whatever its
// Cancel and stock marks and whether its stored lines still wait or stopped waiting through
// another document, is finished by an uncancelled save whose lines do not wait (linesWait) or
// that writes it out of stock, which stores it as its conversion would have written it had the
// batches been named: posted where posted or postsFinished. A save that leaves its lines waiting
// stores it unposted, counting nothing; a cancelled save finishes nothing, and stores it with
// posted (unposted where its lines wait). Any other document, one no conversion wrote waiting or
// one finished before (un-posted since by hand, say), is stored with posted, its Post box.
// nullopt with *error when the file cannot be read.
std::optional<Saved> bySave(const Connection &connection, const Saving &saving,
                            const SaveContext &context, QString *error = nullptr);

// The stock step of a kind's check: the mark the save writes (bySave, under the inputs' setting,
// automatic posting and the operator's answer; settingKeptOut the setting for the kind). An
// un-cancel bySave refuses is refused in steps, and a question it asks goes to
// steps.check.stockQuestion (No by default), both ending the check (nullopt), as does a read that
// fails (refused with its error); else the mark, out of stock or not.
std::optional<bool> markStep(const Connection &connection, DocumentChecks::Steps &steps,
                             const Saving &saving, const DocumentInputs &inputs,
                             bool settingKeptOut);

// A save's writes around its rows, in the caller's transaction, saved being what bySave found
// of the stored document stored (unset: a new one). Before the rows: what saved's mark leaves
// nothing to write (a refusal, a question not answered: StockMark::stops) is refused, and a
// stored document's mark is kept (StockMark::keep), so that the rows' write weighs it. After
// them, the document written as tranNo: a new document's mark is kept, and a waiting document
// the save finishes is marked finished (finish()). False with *error when the save may not go
// on.
bool beforeRows(Connection &connection, std::optional<qint64> stored, const Saved &saved,
                QString *error = nullptr);
bool afterRows(Connection &connection, std::optional<qint64> stored, qint64 tranNo,
               const Saved &saved, QString *error = nullptr);

// Marks the stored document tranNo finished (bySave's Saved::finishes), or waiting as its
// conversion writes it, in the caller's transaction; false with *error when it cannot be written.
bool finish(Connection &connection, qint64 tranNo, QString *error = nullptr);
bool markWaiting(Connection &connection, qint64 tranNo, QString *error = nullptr);

// The batch steps of a save, uncancelled and moving stock, of the stored document tranNo (0: a
// new one) bringing goods in. Where it waits for its batches (as bySave finds it, stored
// cancelled or not), the first line of lines that still brings in without a batch an item kept
// in batches is refused, with its row and its batch cell (TradingChecks::intakeBatchMessage), so
// that the save that passes names them. Then the lines that bring in without a batch an item kept
// in batches, and, where it waits, an item that has never come in, are asked about ("No Batch
// Given", TradingChecks::intakeWithoutBatch, in the window's first grid: *question), as a typed
// document's are: its Yes saves a new item's line without a batch and finishes the document,
// the blank batch becoming the item's. A read that fails refuses with its error.
DocumentChecks::LineRefusal intakeBatches(const Connection &connection, qint64 tranNo,
                                          const CountingRules::Scope &scope,
                                          const QList<TradingLine> &lines,
                                          std::optional<SaveQuestion> *question);

// The question a window asks before it closes on a document that waits for its batches
// (Yes and No, under DocumentConversion::awaitingBatchesTitle()): "Sales Tax Invoice No. 5 still
// waits for its batches: its goods have not gone out and its customer is not billed. Close it
// all the same?"; a delivery's names its goods alone; a purchase's goods "have not come in" and
// its bill's vendor "is not credited".
QString closeQuestion(int kind, qint64 docNo);

// What a window shows beside a loaded document of kind that waits for its batches: "Waits for its
// batches: its goods have not gone out and its customer is not billed."; a delivery's names its
// goods alone; a purchase's goods "have not come in" and its bill's vendor "is not credited".
QString waitingNote(int kind);

} // namespace AwaitingBatches
} // namespace meridex
