#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace meridex {

class Connection;

// A document's stock mark (Transactions.InvLedger: set, its lines do not move stock) for the
// kinds the company's stock-movement setting governs: inward gate passes, purchase bills, outward
// gate passes, delivery challans, sale invoices and, with the bills, the returns. The mark is
// written once, by the document's first save, and kept by every later one (an edit, the save
// that converts it, a cancel, an un-cancel) whatever the setting says since, so that goods move
// once: a setting moved between two saves never puts a document's goods back nor counts them
// again. The present setting decides only a new document's mark; for a conversion's target it
// is weighed against the documents that carry the same goods (ofTarget).
//
// Documents carry the same goods where conversions link them:
// - A chain: the documents of DocKind::SaleGoodsOut (or DocKind::PurchaseGoodsIn) made one from
//   another (a challan into an invoice, the invoice into a gate pass; a pass into a bill),
//   whatever link between is cancelled or deleted. Of a chain one standing document (stored,
//   not cancelled) at most counts the goods (its mark clear, posted or waiting to be).
// - An offer's supplies: the chains made from one offer (a quotation, a sale order, a purchase
//   order, and the orders made from that quotation) are separate supplies, part deliveries each,
//   but the standing documents that count their goods are all of one group (an invoice and a
//   challan made from one quotation are its bill and its delivery, not two supplies).
// Groups: the invoices (with and without tax), challans, outward gate passes, bills (with and
// without tax), inward gate passes.
namespace StockMark {

// The mark a save writes onto tranNo (0: a new document), settingKeptOut being the company's
// present setting for its kind: the stored mark for a stored document, the setting for a new
// one. nullopt when the file cannot be read, with the engine's text in *error.
std::optional<bool> bySave(const Connection &connection, qint64 tranNo, bool settingKeptOut,
                           QString *error = nullptr);

// The mark of a new document a conversion makes of sourceTranNo (stored) into targetKind, whose
// setting is settingKeptOut, or the refusal of that conversion.
struct Target
{
    bool keptOut = false;
    QString refusal; // not empty: a second delivery of the same goods, refused
};

// Kept out where the setting keeps the kind out. Otherwise, where a standing document of the
// source's chain (the source itself included, as stored) counts the goods already, a target of
// that document's group is a second delivery and is refused ("The goods of this sale have already
// gone out of stock under Delivery Challan No. 1, ...", with what to do), a target of another
// group (an invoice for a delivered challan, a bill for a received pass) is kept out; where a
// standing document of another group among the same offer's supplies counts them, the target is
// kept out; else it counts. nullopt when the file cannot be read, with the engine's text in
// *error.
std::optional<Target> ofTarget(const Connection &connection, qint64 sourceTranNo, int targetKind,
                               bool settingKeptOut, QString *error = nullptr);

// The refusal of saving tranNo uncancelled, its stored mark counting its goods, while another
// standing document of its chain counts them, or one of another group among its offer's
// supplies does, with what to do: keep it cancelled, or cancel or delete that one. Empty when it
// may stand; nullopt when the file cannot be read, with the engine's text in *error.
std::optional<QString> uncancelRefusal(const Connection &connection, qint64 tranNo,
                                       QString *error = nullptr);

// A stored document as a refusal names it.
struct Document
{
    int kind = 0;
    qint64 docNo = 0;
};

// The standing invoices and bills (DocKind::Bills: stored, not cancelled) of tranNo's chain, as
// above: through its conversions and what a delete joined, whatever link between is cancelled
// or deleted; but except, the latest first. A chain bills its goods once: a delivery whose chain
// holds one is billed already. nullopt when the file cannot be read, with the engine's text in
// *error.
std::optional<QList<Document>> standingBills(const Connection &connection, qint64 tranNo,
                                             qint64 except, QString *error = nullptr);

} // namespace StockMark
} // namespace meridex
