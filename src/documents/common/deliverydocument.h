#pragma once

#include "documents/common/conversionwrite.h"
#include "documents/common/documentconversion.h"
#include "documents/common/lineamounts.h"
#include "documents/common/tradinglines.h"
#include "domain/documententry.h"
#include "domain/documentrows.h"
#include "platform/report/printheading.h"
#include "documents/common/plainentry.h"

#include <QDate>
#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace meridex {

class Connection;
class ReportData;

// What the documents that carry goods through the gate share: the delivery challan and the
// outward gate pass (Challan), the inward gate pass (GatePassIn). Each is a header and its item
// lines, always stored posted, with no account lines and no open item; its lines move stock
// unless the company's setting for the kind (passed in the save's context) says they do not.
namespace DeliveryDocument {

// The document on screen.
struct Values
{
    std::optional<qint64> tranNo; // the stored document; unset for a new one
    qint64 docNo = 0;
    QDate date;
    QString terms;      // Nature: the party's terms of payment
    QString remarks;    // Desc
    QString d1, d1Date; // the first reference and its date (free text)
    QString d2, d2Date; // the second reference and its date (free text)
    bool cancel = false;
    qint64 empId = 0;  // the windows show no employee; a conversion may carry its source's
    QString partyCode; // PartyCode and PartyCode2 as typed
    QString partyName, address, telephone, gstNo, ntn; // text1 .. text5
    QString supplyTime, vehicle, driver;               // text6 .. text8
    int locationId = 0;
    QList<TradingLine> lines; // the grid's rows in order, blank ones included

    // The column sums of the kept lines: TExc is the sum of the gross amounts (the document
    // amount), GST, SED and TInc those of the taxes and the totals including tax.
    LineTotals totals() const;
};

// What the window states besides the values.
struct Inputs : DocumentInputs
{
    bool locationValid = false; // the location box holds an entry of its list
    // The company's setting for the kind moves stock (a new document is saved with InvLedger No;
    // a stored one keeps its mark: StockMark::bySave).
    bool movesStock = true;
};

// How one kind is stored.
struct Shape
{
    int kind = 0;
    StockDirection direction = StockDirection::Out;
    bool keepsD2 = true; // false: the second reference is written empty
    // The back-references its conversions write, which saving it again keeps.
    QStringList keptOnUpdate;
};

// The checks in their one order, stopping at the first refusal: the number free among the kind's
// documents of the year and company (asked only of a number, so no query ever runs with anything
// else; a loaded document keeps its own; other kinds' numbers do not count), date not before and
// not after the year, number numeric, the party (partyRefusal, empty when named), the location,
// some quantity, the stock step (AwaitingBatches::markStep: an un-cancel refused beside another
// document of its sale or purchase, or the question about its goods where the setting moved,
// Inputs::goodsMove its answer), and the lines' batch step (TradingChecks::lineBatches): for a kind
// that takes goods out where the save writes it moving stock (StockMark::bySave over
// Inputs::movesStock) and saved uncancelled, every line in a batch its item has had (a blank batch
// of an item kept in batches is refused as a mistyped one is), else only batch texts that may be
// stored; a kind that brings goods in where it moves stock, not cancelled, refuses, where it is a
// stored document waiting for its batches, a line without a batch of an item kept in batches, and
// else asks about such a line, and, where it waits, about one of an item that has never come in
// (AwaitingBatches::intakeBatches). A read that fails refuses with its error; a loaded document no
// longer stored is refused.
SaveCheck check(const Shape &shape, const Connection &connection, Values &values,
                const Inputs &inputs, const QString &partyRefusal);

// Every row the save writes: the 47 header columns (TrAmount the sum of the gross amounts and
// its words and " only.", posted whatever the company's automatic posting, InvLedger from the
// context; an edit keeps the creator and the back-references) and the kept lines numbered 1..n
// at the header's location, the stock column of the direction = quantity + bonus (stored lines
// keep their FlowId, lines no longer in the grid are deleted).
DocumentRows rows(const Shape &shape, const Values &values, const SaveContext &context);

// Writes the document's rows (built by its kind's rows()) in one transaction, joining the
// caller's open Transaction if there is one, with the document converted from it when one is
// asked (DocumentConversion::writeWithConversion over side): all are saved or none. Its stock
// mark (rows' InvLedger) is the company's setting (context.invLedger) for a new document; a
// stored one keeps its own (StockMark::bySave). A stored document that waits for its batches (AwaitingBatches:
// a conversion wrote it unposted; saved cancelled since or not) is finished by the uncancelled
// save that names them, stored posted as its conversion would have written it, and stays
// unposted, counting nothing, while the save leaves its lines waiting
// (AwaitingBatches::bySave). values.tranNo follows. nullopt when nothing was written, with
// the reason in *error.
std::optional<DocumentConversion::SavedWith>
save(Connection &connection, Values &values, DocumentRows rows, const SaveContext &context,
     const DocumentConversion::Routes &side,
     const std::optional<DocumentConversion::Request> &conversion, QString *error);

// Writes the document a conversion makes of this family (an inward gate pass from a purchase
// order) in the caller's transaction, built by rows() as its window's save builds it: dated
// today, the route's kind and stock direction, the source's party, terms, remarks and lines
// (DocumentConversion::convertedLines, taxes kept), the references, employee, time of supply
// and delivery details as the route carries them, at the conversion's line location (else the
// source's) for the header and every line; stored posted, unless it awaits its batches
// (Context::awaitsBatches). Its TranNo, or 0 with *error.
qint64 writeConverted(Connection &connection, const DocumentConversion::Source &source,
                      const DocumentConversion::Route &route, qint64 docNo,
                      const DocumentConversion::Context &context, QString *error);

// The saved document as its window shows it, the signed-in company's heading values and its
// saved lines (StockFlow columns in Serial order), read while the printed form is laid out.
struct PrintForm
{
    QString docNo;
    QDate date;
    QString partyName, address, telephone;
    QString d1, d1Date; // the references and their dates as typed
    QString d2, d2Date;
    QString supplyTime, vehicle, driver;
    QString remarks;
    bool cancelled = false;
    int format = 1;    // a challan's print format (ChallanPrintOut::Format); others ignore it
    int topMargin = 0; // twips, with the company's own letterhead

    PrintHeading heading;
    QSharedPointer<ReportData> lines;
    std::function<void()> onEnd; // runs when the form ends (releases the print hand-over)
};

// These documents may always be deleted: the documents converted from them keep their rows.
using PlainEntry::deleteRefusal;
// Deletes the document with its lines (the data file's cascade), in one transaction.
using PlainEntry::remove;

} // namespace DeliveryDocument
} // namespace meridex
