#pragma once

#include "documents/common/tradinglines.h"
#include "domain/documententry.h"
#include "domain/documentrows.h"
#include "domain/stockmark.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

namespace meridex {

class Connection;

// The one writer of conversions, for the selling and the purchasing side alike: a saved
// document (the source) turned into a new document of another kind (the target), with the
// back-reference written onto the source, all in one transaction. Each pair is a row of
// configuration, a Route (source kind → target kind, the fields carried, the back-reference
// text, and for a target with a voucher its own writer); each source kind a SourceRule (how the
// refusals name it). A side lists its rows (SaleConversion for the sale side) and its windows
// ask for a conversion by target kind through the document window's Convert command.
namespace DocumentConversion {

// A source kind as the refusals see it.
struct SourceRule
{
    int kind = 0;
    QString name;              // "sale invoice": "This sale invoice is cancelled. ..."
    bool mustBePosted = false; // an unposted source is refused ("... has not been posted ...")
    bool todayInYear = false;  // the Convert button refuses a day outside the signed-in year
    // A delivery (a challan, a gate pass) converts once: while a document converted from it
    // stands, a further conversion is refused (convertedRefusal), so that its goods move and its
    // party is billed once. Orders and quotations convert again (part deliveries).
    bool convertsOnce = false;
    // The refusal of a cancelled source where it is worded otherwise than "This <name> is
    // cancelled. A cancelled <name> cannot be converted."
    QString cancelledRefusal = {};
};

// A cancelled source, then, when the rule asks, an unposted one; empty: it may be converted.
QString refusal(const SourceRule &rule, bool posted, bool cancelled);
// The Convert button's refusal: refusal(), then today outside the signed-in year when the rule
// asks (the new document is dated today), with the save's date messages.
QString commandRefusal(const SourceRule &rule, bool posted, bool cancelled, const QDate &today,
                       const QDate &fyStart, const QDate &fyEnd);

// What a target carries of its source besides the party (PartyCode and PartyCode2, text1 ..
// text5), terms, remarks and lines.
struct Carried
{
    bool keepsEmployee = false;    // else EmpID 0
    bool copiesReferences = false; // D1, D1Date; the header keeps the source's location
    // D2, D2Date: the challan the source goes out under (its own number and date when it is a
    // delivery challan, else its D2 and D2Date).
    bool challanReference = false;
    bool timeOfSupply = false;      // text6: the time of the conversion
    bool keepsBatches = false;      // BatchNo, Expiry and ProductSerials of the lines
    bool neverMovesStock = false;   // InvLedger 1 whatever the setting
    bool amountIsNetTotal = false;  // TrAmount the source's net total, else its value excl. tax
    bool balanceIsAmount = false;   // Balance the TrAmount written, else the value excl. tax
    bool copiesDelivery = false;    // text6 .. text8: time of supply, vehicle and driver
    bool customerReference = false; // D1 the source's D1, D1Date the source's date
    bool namesSourceInD2 = false;   // D2 the source's number, D2Date its date
    StockDirection lines = StockDirection::Out; // the quantity column the lines carry
};

// Where the source names its target: column holds prefix and the number ("O.G.P. No. 7"); a
// dated reference holds the number in column and today ("dd-MM-yyyy") in column + "Date".
struct Reference
{
    QString column;
    QString prefix;
    bool dated = false;
    // The prefix the versions before wrote, where it differs: read, never written.
    QString earlier = {};
};
// The reference the conversion of sourceKind into targetKind writes, in the words BackReferences
// keeps for it.
Reference writtenReference(int sourceKind, int targetKind);

// The saved source as the conversion reads it.
struct Source
{
    qint64 tranNo = 0;
    int kind = 0;
    qint64 docNo = 0;
    QDate tranDate;
    bool posted = false;
    bool cancel = false;
    QString terms, remarks, d1, d1Date, d2, d2Date;
    qint64 empId = 0;
    qint64 customerCode = 0; // PartyCode2: the customer or vendor
    QString customerName, address, telephone, gstNo, ntn;
    QString supplyTime, vehicle, driver; // text6 .. text8
    double netTotal = 0;
    double valueExTax = 0; // the sum of the lines' values excluding tax (TExc)
    int locationId = 0;
    QList<QVariantMap> lines; // the StockFlow rows in Serial order, by column name
};
std::optional<Source> loadSource(const Connection &connection, qint64 sourceTranNo,
                                 QString *error = nullptr);

// The references a target carries (D1, D1Date, D2, D2Date), as Carried says.
struct References
{
    QString d1, d1Date, d2, d2Date;
};
References referencesOf(const Source &source, const Carried &carried);

// now: its date is the new document's date, its time a time of supply; invLedger: the
// company's setting for the target kind (InvDC, InvOGP, InvSI, ...); autoPost: whether a target
// with a voucher is stored posted.
struct Context : SaveContext
{
    Context(const SaveContext &context, std::optional<int> lineLocation = std::nullopt)
        : SaveContext(context), lineLocation(lineLocation)
    {
    }
    // Where the new document's lines lie: the source's location when unset; the company's
    // default location for every line when set.
    std::optional<int> lineLocation;
    // Set by convert() for a target whose lines would move goods while they wait for their
    // batches (AwaitingBatches::linesWait): taking goods out, a line names no batch its item has
    // had; bringing them in, a line brings in without a batch an item kept in batches. The
    // target is written unposted, so that neither its goods nor its bill count until its window
    // saves it with its batches named.
    bool awaitsBatches = false;
    // Request::refusal.
    QString *refusal = nullptr;
    // Request::goodsQuestion and Request::question.
    QString goodsQuestion;
    QString *question = nullptr;
};

struct Route;
// Writes a target that is more than a stock document (an invoice or a bill with its voucher
// and open item) in the caller's transaction: its TranNo, or 0 with *error.
using TargetWriter =
    std::function<qint64(Connection &connection, const Source &source, const Route &route,
                         qint64 docNo, const Context &context, QString *error)>;

// One conversion: a row of a side's configuration.
struct Route
{
    int sourceKind = 0;
    int targetKind = 0;
    Carried carried;
    Reference reference;
    TargetWriter writer; // null: the target is targetRows() written by writeDocument
};

// The new stock document (challan, gate pass, order): dated today, posted (unposted while it
// awaits batches, Context::awaitsBatches), the source's party, terms and remarks and what the
// route carries; one stock line per source line, with its serial, item, quantities, prices and
// taxes (not its packing), at the context's line location.
DocumentRows targetRows(const Source &source, const Route &route, qint64 docNo,
                        const Context &context);

// The columns and values written onto the source's header to name the new document.
struct BackReference
{
    QStringList columns;
    QVariantList values;
};
BackReference backReference(const Reference &reference, qint64 docNo, const QDate &today);

struct Converted
{
    qint64 tranNo = 0;
    qint64 docNo = 0;
    bool awaitsBatches = false; // written unposted: its batches are to be named in its window
};

// What the target's window is opened with when it awaits its batches (Converted::awaitsBatches):
// "Sales Tax Invoice No. 5 has been saved unposted, ..." with what to do: choose each line's
// batch and save it (a delivery, or an invoice where the company posts automatically: the save
// posts it), or choose them, post an invoice and save it (autoPost false); its goods and its
// bill count from then on. A purchase's goods come in under batches typed there, each with its
// expiry where it has one (a batch may come in without one): "Purchase Tax Bill No. 5 has been
// saved unposted: ..., and it carries no vendor invoice number. Type each line's batch, with its
// expiry where it has one, and the vendor invoice number, then save it: ...", a bill posted by
// the save or by its Post mark as for an invoice (its save asks for the vendor invoice number a
// converted bill does not carry), an inward gate pass by the save.
QString awaitingBatchesMessage(int targetKind, qint64 docNo, bool autoPost);
QString awaitingBatchesTitle();

// What the window of a purchase bill a conversion wrote that awaits nothing (from an inward gate
// pass that brought the goods in, or where bills keep them out of stock) is opened with: it carries
// no vendor invoice number, as a waiting one's message says too. "Purchase Tax Bill No. 5 has been
// saved and posted, and it carries no vendor invoice number. Type the vendor invoice number and
// save it." ("has been saved unposted" where posting is manual); empty for another kind.
QString noVendorInvoiceNumberMessage(int targetKind, qint64 docNo, bool autoPost);
QString noVendorInvoiceNumberTitle(); // "Vendor Invoice Number"

// The number a route's target takes, given its kind's next one (highest + 1 in the year and
// company): a side passes over a number its typed save would refuse the target (a sale invoice's
// that would join another invoice into one open item). nullopt with *error when the file cannot
// be read.
using TargetNumber = std::function<std::optional<qint64>(
    const Connection &connection, const Source &source, const Route &route, qint64 next,
    const Context &context, QString *error)>;

// A side's configuration: its conversions and its sources.
struct Routes
{
    QList<Route> routes;
    QList<SourceRule> sources;
    TargetNumber number; // null: every target takes its kind's next number

    // The route of a pair, the rule of a source kind; nullptr when there is none.
    const Route *find(int sourceKind, int targetKind) const;
    const SourceRule *source(int kind) const;
};

// The refusal of a further conversion of a stored source whose rule converts once (a delivery: a
// challan, a gate pass), so that its goods move and its party is billed once through any chain of
// conversions. Into an invoice or a bill (targetKind one of DocKind::Bills, or unset: into any
// kind), a delivery made from an invoice or a bill, directly or through deliveries made from it, is
// refused while that document is on file: "This delivery challan was made from Sales Tax Invoice
// No. 5 and is already billed. ..."; that document cancelled, the refusal says so and how to bill
// the goods (un-cancel it, or delete it and convert the delivery). Into any kind, it stands
// converted while anything made from it, directly or through a chain, stands (stored, not
// cancelled), whatever link between is cancelled or deleted, the nearest named as the source's
// routes name their targets: "This gate pass has already been converted into Purchase Tax Bill No.
// 7. ...". Into an invoice or a bill, it is refused too while a standing invoice or bill of its
// chain (the goods documents linked to it by conversions and by what a delete joined,
// StockMark::standingBills) bills the goods the source carries (BilledOnce: a challan and a gate
// pass of one invoice carry the same goods, two challans of one invoice are parts of it, each
// billed once), the latest named: "This outward gate pass carries the goods of Sales Tax Invoice
// No. 7 and is already billed. ...", so that the deliveries of an invoice deleted since are billed
// once between them; where that cannot be told (a conversion between them made and deleted from
// before the origins were kept), refused with what to do: "Whether Sales Tax Invoice No. 7 bills
// the goods this delivery challan carries cannot be told: ...". Every conversion keeps which
// document it made from which (ConvertedDocuments; a deleted document's conversions pass to the
// document it was made from, deleteDocument); a source converted before they were kept is taken to
// stand converted while a document its back-references name (the kind of the route writing that
// column, the number after its prefix in the words of any version, in the source's company and
// year) stands: the upgrade of an older file keeps the conversions they tell for certain
// (Schema::upgrade), and this reads those it could not. Empty when the
// source may be converted: its rule converts again, nothing made from it stands (every target
// cancelled or deleted frees it), or it is not stored. Of a delivery made from a cancelled bill,
// the refusal advises the bill's un-cancel only where, under setting (the company's, where
// given), it would stand (StockMark::uncancelWeighed). nullopt when the file cannot be read, with
// the engine's text in *error.
std::optional<QString> convertedRefusal(const Connection &connection, qint64 sourceTranNo,
                                        const Routes &side, QString *error = nullptr,
                                        std::optional<int> targetKind = std::nullopt,
                                        const StockMovementFlags *setting = nullptr);

// The stock mark of the route's target made of the stored sourceTranNo, under context (its
// InvLedger the company's setting for the target kind, its stockSetting the company's whole
// setting, its goodsMove the operator's answer, taken where the question asked is its
// goodsQuestion or that is empty), or the refusal of a second delivery of the source's goods, or
// the question to ask first (StockMark::ofTarget): a target that never moves stock is kept out.
// nullopt when the file cannot be read, with the engine's text in *error.
std::optional<StockMark::Mark> targetMark(const Connection &connection, qint64 sourceTranNo,
                                          const Route &route, const Context &context,
                                          QString *error = nullptr);

// The title of a conversion's refusal, at its button or in its write: "Cannot Convert". A
// refusal of the source's own save keeps "Cannot Save".
QString cannotConvertTitle();

// A refusal of the conversion by its rules, found in its write (convert(), or a route's writer
// refusing a target whose voucher would not balance): *error and context.refusal (when set) get
// its text.
void refuse(const Context &context, QString *error, const QString &refusal);

// Writes the new document (numbered highest + 1 of its kind in the year and company, or as the
// side's Routes::number passes on from there), which document it was made from
// (ConvertedDocuments, and as made: BilledOnce::keepOrigin) and the back-reference in one
// transaction, joining the caller's open Transaction if there is one, so that a source and its
// conversion commit together; the route is
// the side's for the stored source's kind and targetKind. Each call writes one document. Refused
// (nullopt, *error) for a source that is not stored, that has no such route, that its rule refuses
// or that stands converted (convertedRefusal, read in the same transaction), for a second
// delivery of goods a standing document of the source's chain moves already (targetMark), and
// for a target whose voucher would not balance (the route's writer says so): refusals of the
// conversion, given to context.refusal too (refuse()). The target's stock mark is targetMark's:
// the company's setting for its kind, unless a standing document moves the same goods already. A target whose lines
// would move goods while they wait for their batches (AwaitingBatches::linesWait: taking goods
// out, a line names no batch its item has had in the company, this year or an earlier one, as an
// invoice or a delivery made from a quotation or an order, whose lines carry none, or from a
// document that moves no stock; bringing goods in, a line brings in without a batch an item that
// has come in only in named batches, as a bill or an inward gate pass made from a purchase order,
// or a bill from a gate pass typed without batches) is written unposted and the result says so
// (Converted::awaitsBatches): its goods and its bill count only once its window saves it with
// each line's batch named. A target that moves no stock never awaits batches.
std::optional<Converted> convert(Connection &connection, qint64 sourceTranNo, int targetKind,
                                 const Routes &side, const Context &context,
                                 QString *error = nullptr);

// A conversion as a window asks it of its save: the target kind, the company's stock-movement
// setting for it, the line location, and for a target with a voucher the automatic posting.
struct Request
{
    int targetKind = 0;
    bool invLedger = false;
    std::optional<int> lineLocation{}; // Context::lineLocation
    bool autoPost = true;
    // When set, convert() puts there (besides *error) the text of a refusal of the conversion by
    // its rules (the source's rule, no such route, converted once, billed once, goods out once, a
    // target voucher that would not balance: refuse()), so that the window tells it from a
    // failure of the save; it must outlive the save.
    QString *refusal = nullptr;
    // The operator's answer to the question the conversion asks of its target (StockMark::
    // ofTarget): Yes, its goods are further goods of the offer. Unset: none was asked.
    std::optional<bool> goodsMove{};
    // The question goodsMove answers: the answer is taken only where the conversion asks it (a
    // save made with the conversion may change what it asks). Empty: whatever it asks.
    QString goodsQuestion{};
    // When set, convert() puts there the question it stopped for, having no answer to it (nothing
    // is written), so that the window asks it and makes the save again with the answer; it must
    // outlive the save.
    QString *question = nullptr;

    // The target's context: save's (the year, company, user, moment and the company's whole
    // stock setting) with this request's setting for the target kind, posting and answer.
    Context contextFrom(const SaveContext &save) const;
};

} // namespace DocumentConversion
} // namespace meridex
