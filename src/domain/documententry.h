#pragma once

#include "domain/countingrules.h"
#include "domain/stockmovement.h"

#include <QDate>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace meridex {

class Connection;
struct DocumentRows;
struct SaveContext;

// The core entry of a document kind. Every kind has one, in a namespace of its own
// (JournalVoucher, SaleInvoice, PurchaseBill, ...), and both its window and its tests call it;
// there is no other way to check, save or delete a document of the kind:
//
//   struct Values;                   the document on screen, as plain values
//   struct Inputs : DocumentInputs;  what the window states besides them (only when it has more)
//   SaveCheck check(const Connection &, Values &, const Inputs &);
//       the kind's checks in their one order, stopping at the first refusal; reads the data file
//       (a read that fails refuses with its error)
//   std::optional<SavedDocument> save(Connection &, Values &, const SaveContext &,
//                                     QString *error);
//       every row of the document in one transaction, or nothing (*error says why)
//   QString deleteRefusal(const Connection &, qint64 tranNo);
//       the guard a window asks before its delete question (shown under "Cannot Delete")
//   bool remove(Connection &, qint64 tranNo, QString *refusal, QString *error);
//       the guard again and the delete, in one transaction
//
// DocumentWindow drives these through its hooks checkDocument(), saveDocument(), deleteRefusal()
// and removeDocument(), each a call of the entry with the window's values.

// What a document window states for the checks every kind runs, besides the document's values.
struct DocumentInputs
{
    CountingRules::Scope scope; // the signed-in year and company
    QString docNoText;          // the number box as typed
    qint64 loadedTranNo = 0;    // the stored document on show; 0 while the document is new
    QDate fyStart, fyEnd;       // the signed-in financial year
    bool employeeValid = true;  // the employee box is empty or holds an entry of its list
    // For the kinds whose stock mark the company's setting governs: the setting, whether the
    // company posts automatically, and the operator's answer to the question the check asked
    // (SaveCheck::stockQuestion), which the check then weighs.
    StockMovementFlags stockSetting = {};
    bool autoPost = true;
    std::optional<bool> goodsMove = std::nullopt;

    bool isNew() const { return loadedTranNo == 0; }
};

// A question asked (Yes and No, no icon) after the checks have passed; No saves nothing and,
// when the question is about a line, puts the operator at that line.
struct SaveQuestion
{
    QString text;
    QString title;
    int focusLine = -1;      // the line of the document's grid No returns to; -1: none
    QString focusField = {}; // and its cell of this field; empty: the line's first cell
    int focusLineSet = 0;    // the grid: the window's line sets in the order it adds them
    // No is the answer Enter gives: Yes does more than save, for good.
    bool noByDefault = false;
};

// What a kind's check answers: a refusal, or a pass that may carry a new number and a question.
struct SaveCheck
{
    QString refusal;                      // shown under "Cannot Save"; empty: the document passes
    bool focusNumber = false;             // the refusal is about the number: focus the number box
    bool focusParty = false;              // the refusal is about the party: focus its code box
    bool focusLocation = false;           // the refusal is about the location: focus its list
    int focusLine = -1;                   // the refusal is about this line of the document's grid
    QString focusField = {};              // and its cell of this field; empty: the whole line
    std::optional<qint64> renumberTo;     // the new document takes this number (already in Values)
    std::optional<SaveQuestion> question; // to ask before the save
    // Whether the document moves its goods, where the company's stock setting moved since its
    // documents were saved and their kinds cannot tell (StockMark): Yes and No both save, the
    // answer going to the check again and to the save (DocumentInputs::goodsMove,
    // SaveContext::goodsMove); asked before question.
    std::optional<SaveQuestion> stockQuestion;

    bool refused() const { return !refusal.isEmpty(); }
    // Takes message as the refusal when it is not empty (aboutNumber: focus the number box);
    // true when it refused. Checks read as `if (check.refuse(step(...))) return check;`.
    bool refuse(const QString &message, bool aboutNumber = false);
};

// A document written by a save.
struct SavedDocument
{
    qint64 tranNo = 0;
    qint64 docNo = 0; // the number it was saved under
};

// The stored header of a document, as checks and delete guards compare it with the window.
struct StoredHeader
{
    qint64 tranNo = 0;
    int kind = 0;
    qint64 docNo = 0;
    QDate date;
    qint64 partyCode = 0; // PartyCode2: the customer or vendor
    double balance = 0;
    bool posted = false;
    bool cancel = false;
    int fyId = 0;
    int companyId = 0;
    QString vendorInvoiceNo = {}; // D1: a bill's vendor invoice number
};

// The stored header of tranNo. nullopt when the document is no longer stored or could not be
// read; *error says which.
std::optional<StoredHeader> loadStoredHeader(const Connection &connection, qint64 tranNo,
                                             QString *error = nullptr);

// The document on show as stored, for a check: no header for a new document; a refusal when a
// loaded document is no longer stored or could not be read.
struct StoredDocument
{
    std::optional<StoredHeader> header;
    QString refusal;
};
StoredDocument storedDocument(const Connection &connection, const DocumentInputs &inputs);

// The save of a kind whose rows need nothing more: rows keyed by tranNo (unset: a new
// document), stamped with context and written in one transaction (writeDocument).
std::optional<SavedDocument> writeRows(Connection &connection, DocumentRows rows,
                                       const std::optional<qint64> &tranNo,
                                       const SaveContext &context, QString *error);

} // namespace meridex
