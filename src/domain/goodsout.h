#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace meridex {

class Connection;

// One sale's goods leave stock once, through any chain of conversions. A sale is the documents
// of DocKind::SaleGoodsOut made one from another (a challan into an invoice, the invoice into a
// challan and a gate pass, ...), whatever link between is cancelled or deleted; a quotation's or
// a sale order's conversions are separate supplies (part deliveries), each a sale of its own.
// Of one sale, one standing document (stored, not cancelled) at most keeps its lines in stock
// (InvLedger 0), posted or waiting to be: the document that takes the goods out.
namespace GoodsOut {

// The refusal of a conversion of sourceTranNo into a document of targetKind that would take its
// goods out of stock, while a standing document of its sale (the source itself included) takes
// them out already: "The goods of this sale have already gone out of stock under Delivery Challan
// No. 1, ..." with what to do: the goods still to go under a new document of targetKind typed for
// them, or all of them under another once that one is cancelled or deleted. sourceKeptOut, when
// given, is the source's InvLedger as the save that converts it writes it (the company's setting
// for its kind, which may have moved since the source was stored): the source is weighed so, as
// standing; unset, as stored. Empty when none does (or the source is an offer: a quotation or an
// order); nullopt when the file cannot be read, with the engine's text in *error.
std::optional<QString> conversionRefusal(const Connection &connection, qint64 sourceTranNo,
                                         int targetKind,
                                         std::optional<bool> sourceKeptOut = std::nullopt,
                                         QString *error = nullptr);

// The refusal of saving tranNo uncancelled, as stored now, when it takes its goods out of stock
// while another standing document of its sale takes them out already, with what to do: keep it
// cancelled, or cancel or delete that one; the goods still to go under a new document of its kind
// typed for them. Empty when it may stand; nullopt when the file cannot be read, with the
// engine's text in *error.
std::optional<QString> uncancelRefusal(const Connection &connection, qint64 tranNo,
                                       QString *error = nullptr);

// The stock mark (InvLedger: true keeps the lines out of stock) a save writes onto tranNo (0: a
// new document), keptOut being the company's present setting for its kind. The rule weighs a
// conversion and an un-cancel, never an edit, and a setting that moved since a sale's documents
// were stored must not move its goods through an edit either (out twice, or never): a document
// stored standing (the save edits or cancels it) whose sale has other documents, standing or
// not, keeps the mark it is stored with, unless the save converts it (converting: the
// conversion weighs its source as saved under the present setting, conversionRefusal). Any
// other takes keptOut: a new document, one stored cancelled (an un-cancel, weighed by
// uncancelRefusal), a sale alone, a document of no sale kind. The kinds' checks that depend on
// the mark weigh this one. nullopt when the file cannot be read, with the engine's text in
// *error.
std::optional<bool> keptOutBySave(const Connection &connection, qint64 tranNo, bool keptOut,
                                  bool converting, QString *error = nullptr);

} // namespace GoodsOut
} // namespace meridex
