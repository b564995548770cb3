#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace meridex {

class Connection;

// A sale (a purchase) is billed once, and a part of it is a delivery of its own: whether two goods
// documents of one chain (StockMark) carry the same goods, told on the tree of the conversions as
// they were made. ConvertedDocuments passes a deleted document's conversions to the document it
// was made from, which loses where a part branched; ConversionOrigins keeps, for each conversion,
// the document it made and the one it made it from with both their kinds, through any delete.
// - One made from the other, directly or through others (an invoice and the challan it was made
//   from, or a gate pass made from it), carries the same goods.
// - Else, weighed at the nearest document both were made from, deleted or not: made from a
//   delivery (a challan, a gate pass), which converts once, they carry its goods alike; made from
//   an invoice or a bill, two of one group (two challans, two gate passes, two invoices) are parts
//   of it, different goods, and two of different groups (a challan and a gate pass) carry the
//   same goods; made from an offer, they are supplies apart.
// A conversion made before the origins were kept is taken as ConvertedDocuments holds it where
// nothing converted from its source was deleted since (Schema's upgrade); where the tree between
// two documents is not known so, whether they carry the same goods cannot be told.
namespace BilledOnce {

enum class Goods {
    Apart,  // different goods: parts of one invoice or bill, or an offer's supplies
    Same,   // the same goods, or part of them
    Untold, // a conversion between them was made and deleted from before the origins were kept
};

// How the goods of the stored documents one and other stand to each other. nullopt when the file
// cannot be read, with the engine's text in *error.
std::optional<Goods> weigh(const Connection &connection, qint64 one, qint64 other,
                           QString *error = nullptr);

// Keeps that a conversion made the stored target from the stored source, with their kinds, in
// the caller's transaction (written with the conversion's ConvertedDocuments row, never changed
// nor removed since). False with *error when it cannot be written.
bool keepOrigin(Connection &connection, qint64 target, qint64 source, QString *error = nullptr);

// A standing invoice or bill of tranNo's chain (StockMark::standingBills: through what a delete
// joined too), but except, weighed against tranNo: the latest that carries the goods tranNo does
// (told), else the latest whose goods cannot be told apart from them (not told); none where each
// bills other goods (parts of one invoice or bill).
struct Billing
{
    int kind = 0;
    qint64 docNo = 0;
    bool told = true;
};
std::optional<std::optional<Billing>> billingOf(const Connection &connection, qint64 tranNo,
                                                qint64 except, QString *error = nullptr);

// Why it cannot be told, as the refusals give it: "documents between them were deleted before
// this version of the program kept what each conversion was made from".
QString whyUntold();

// The refusal of standing again (an un-cancel) beside other (a document's name) where whether
// both carry the same goods cannot be told, with what to do: keep it cancelled or cancel or
// delete that one first where they do; where they do not, type a new document of kind for its
// goods.
QString untoldUncancel(const QString &other, int kind);

} // namespace BilledOnce
} // namespace meridex
