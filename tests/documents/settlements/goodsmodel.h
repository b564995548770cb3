#pragma once

#include "base/documentkinds.h"

#include <QtGlobal>

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace meridex::GoodsModel {

// The random run's own reckoning of which documents carry the same goods, built from its record
// of the conversions it made (not from the program's queries), and of the stock mark a
// conversion's target gets and whether an un-cancel may stand:
// - a chain: the goods documents of one side (DocKind::SaleGoodsOut, DocKind::PurchaseGoodsIn)
//   made one from another, whatever link between is cancelled or deleted since; of a chain one
//   standing document at most counts the goods;
// - an offer's supplies: everything made from an offer (a quotation, a sale order, a purchase
//   order) and from the offers made from it (the orders made from a quotation), whatever of them
//   is deleted since; the standing documents among them that count the goods are all of one
//   group.
// The documents deleted since stay in the model (gone), linking what was made through them.
// Groups: the two invoice kinds, the two bill kinds, and each other kind alone.
//
// Once the company's setting moved, where the kinds cannot tell whose goods move, the operator is
// asked, and the answer is the mark: a chain answered to carry further goods of its offer (a
// supply of its own) stands apart from the offer's rule of one group. The model knows the
// setting each document was first saved under (its side's digit of the stored setting: tens where
// goods come in, units where they go out) to tell where a question is asked.

// A document on file as the model weighs it.
struct Filed
{
    int kind = 0;
    bool cancel = false;
    bool keptOut = false;         // InvLedger: its lines do not move stock
    std::optional<qint64> source; // the document it was made from, on file or gone
    bool gone = false;            // deleted: it counts nothing and links what was made through it
    std::optional<int> setting;   // the stored setting it was first saved under, where known
    bool further = false;         // its chain answered to carry further goods of its offer
};
using Files = std::map<qint64, Filed>;

inline bool among(int kind, const auto &kinds)
{
    return std::ranges::find(kinds, kind) != std::end(kinds);
}
inline bool isSaleGoods(int kind)
{
    return among(kind, DocKind::SaleGoodsOut);
}
inline bool isPurchaseGoods(int kind)
{
    return among(kind, DocKind::PurchaseGoodsIn);
}
inline bool isGoods(int kind)
{
    return isSaleGoods(kind) || isPurchaseGoods(kind);
}
inline bool isOffer(int kind)
{
    return kind == DocKind::Quotation || kind == DocKind::SaleOrder
           || kind == DocKind::PurchaseOrder;
}
// Whether two stored settings put the kind's side's goods at the same kinds.
inline bool sameSide(int one, int other, int kind)
{
    return isPurchaseGoods(kind) ? one / 10 == other / 10 : one % 10 == other % 10;
}
inline bool isBill(int kind)
{
    return among(kind, DocKind::Bills);
}
inline int groupOf(int kind)
{
    if (kind == DocKind::SaleInvoice)
        return DocKind::SalesTaxInvoice;
    if (kind == DocKind::PurchaseBill)
        return DocKind::PurchaseTaxBill;
    return kind;
}
// Standing (stored, not cancelled) with its mark clear: it counts its goods, posted or waiting to
// be.
inline bool counts(const Filed &document)
{
    return isGoods(document.kind) && !document.gone && !document.cancel && !document.keptOut;
}

class Goods
{
public:
    explicit Goods(Files files) : mFiles(std::move(files)) {}

    const Files &files() const { return mFiles; }
    bool contains(qint64 tranNo) const { return mFiles.contains(tranNo); }
    const Filed &at(qint64 tranNo) const { return mFiles.at(tranNo); }

    // The first document of tranNo's chain (tranNo itself for a document of no chain).
    qint64 chainOf(qint64 tranNo) const
    {
        qint64 at = tranNo;
        for (;;) {
            const Filed &document = mFiles.at(at);
            if (!isGoods(document.kind) || !document.source || !mFiles.contains(*document.source)
                || !isGoods(mFiles.at(*document.source).kind))
                return at;
            at = *document.source;
        }
    }
    // The offer at the top of the supplies tranNo belongs to: the offer its chain was made from,
    // and the offer that one was made from; nullopt for a document made from none.
    std::optional<qint64> offerOf(qint64 tranNo) const
    {
        std::optional<qint64> offer;
        qint64 at = isOffer(mFiles.at(tranNo).kind) ? tranNo : chainOf(tranNo);
        if (isOffer(mFiles.at(at).kind))
            offer = at;
        else if (!isGoods(mFiles.at(at).kind))
            return std::nullopt;
        for (;;) {
            const std::optional<qint64> source = mFiles.at(at).source;
            if (!source || !mFiles.contains(*source) || !isOffer(mFiles.at(*source).kind))
                return offer;
            offer = at = *source;
        }
    }
    // The documents of tranNo's chain that count its goods, but except, the oldest first.
    std::vector<qint64> countingInChain(qint64 tranNo, qint64 except = 0) const
    {
        std::vector<qint64> found;
        const qint64 chain = chainOf(tranNo);
        for (const auto &[other, document] : mFiles)
            if (other != except && counts(document) && chainOf(other) == chain)
                found.push_back(other);
        return found;
    }
    // Whether one and other carry the same goods, on the tree of the conversions as the run made
    // them (deleted documents included): one made from the other, directly or not, does; else, at
    // the nearest document both were made from, they do where that is a delivery, or an invoice
    // or bill with the two it made towards them of different groups (a challan and a gate pass),
    // not where those are of one group (parts of it) nor where it is an offer (supplies apart).
    bool sameGoods(qint64 one, qint64 other) const
    {
        const std::vector<qint64> up = wayUp(one), otherUp = wayUp(other);
        for (size_t i = 0; i < up.size(); ++i) {
            const auto at = std::ranges::find(otherUp, up[i]);
            if (at == otherUp.end())
                continue;
            const size_t j = size_t(at - otherUp.begin());
            if (i == 0 || j == 0)
                return true;
            const int common = mFiles.at(up[i]).kind;
            if (isBill(common))
                return groupOf(mFiles.at(up[i - 1]).kind)
                       != groupOf(mFiles.at(otherUp[j - 1]).kind);
            return isGoods(common);
        }
        return false;
    }
    // The invoices and bills of tranNo's chain that stand (stored, not cancelled) and bill the
    // goods it carries, but except, the oldest first: a delivery is billed once, whatever link
    // between is deleted, and a part of an invoice or bill is a delivery of its own.
    std::vector<qint64> billsOfItsGoods(qint64 tranNo, qint64 except = 0) const
    {
        std::vector<qint64> found;
        const qint64 chain = chainOf(tranNo);
        for (const auto &[other, document] : mFiles)
            if (other != except && isBill(document.kind) && !document.gone && !document.cancel
                && chainOf(other) == chain && sameGoods(tranNo, other))
                found.push_back(other);
        return found;
    }
    // The documents of tranNo's offer's supplies, off its own chain, that count their goods as
    // the offer's (not answered further goods).
    std::vector<qint64> countingInSupplies(qint64 tranNo) const
    {
        std::vector<qint64> found;
        const std::optional<qint64> offer = offerOf(tranNo);
        if (!offer)
            return found;
        const qint64 chain = chainOf(tranNo);
        for (const auto &[other, document] : mFiles)
            if (counts(document) && !furtherOf(other) && chainOf(other) != chain
                && offerOf(other) == offer)
                found.push_back(other);
        return found;
    }
    // Whether tranNo's chain was answered to carry further goods of its offer.
    bool furtherOf(qint64 tranNo) const
    {
        const qint64 chain = chainOf(tranNo);
        for (const auto &[other, document] : mFiles)
            if (document.further && chainOf(other) == chain)
                return true;
        return false;
    }
    // Whether the document was first saved under another setting than today's, as far as its
    // side goes (unknown: not).
    bool savedUnderAnother(qint64 tranNo, int today) const
    {
        const Filed &document = mFiles.at(tranNo);
        return document.setting && !sameSide(*document.setting, today, document.kind);
    }

    // The target of kind targetKind a conversion makes of the stored source under the company's
    // setting for the kind (settingKeptOut): refused where a document of the source's chain of
    // the target's group counts the goods (by), kept out where the setting keeps the kind out,
    // or another document of the chain counts them, or one of another group among the offer's
    // supplies; else it counts.
    // Where the target is kept out for one of another group among the offer's supplies, the
    // conversion asks whether its goods are further goods of the offer where one of those was
    // saved under another setting than today's (asks): Yes, it counts them, its chain apart.
    // A target made from a chain of further goods is of them, and weighs no offer's rule.
    struct Target
    {
        bool refused = false;
        bool keptOut = false;
        qint64 by = 0;           // the document that counts the goods, where one decides
        bool bySupplies = false; // that one is of the offer's other supplies
        bool asks = false;
    };
    Target target(qint64 source, int targetKind, bool settingKeptOut, int today) const
    {
        if (settingKeptOut)
            return {false, true, 0, false};
        const std::vector<qint64> chain = countingInChain(source);
        for (const qint64 other : chain)
            if (groupOf(mFiles.at(other).kind) == groupOf(targetKind))
                return {true, true, other, false};
        if (!chain.empty())
            return {false, true, chain.front(), false};
        if (mFiles.contains(source) && isGoods(mFiles.at(source).kind) && furtherOf(source))
            return {};
        Target kept;
        for (const qint64 other : countingInSupplies(source))
            if (groupOf(mFiles.at(other).kind) != groupOf(targetKind)) {
                if (!kept.keptOut)
                    kept = {false, true, other, true};
                kept.asks = kept.asks || savedUnderAnother(other, today);
            }
        return kept;
    }

    // Why the stored cancelled tranNo may not stand again, its stored mark counting its goods:
    // another document of its chain counts them, or one of another group among its offer's
    // supplies does.
    // Ask: only the offer's rule would refuse it, and it or one of those of another group was
    // saved under another setting than today's (answeredToday: it was answered under today's):
    // the operator is asked whether its goods are further goods of the offer.
    enum class Rival { None, Chain, Offer, Ask };
    Rival uncancelRival(qint64 tranNo, int today, bool answeredToday) const
    {
        const Filed &own = mFiles.at(tranNo);
        if (!isGoods(own.kind) || own.keptOut)
            return Rival::None;
        if (!countingInChain(tranNo, tranNo).empty())
            return Rival::Chain;
        if (furtherOf(tranNo))
            return Rival::None;
        Rival rival = Rival::None;
        for (const qint64 other : countingInSupplies(tranNo))
            if (groupOf(mFiles.at(other).kind) != groupOf(own.kind)) {
                if (savedUnderAnother(other, today))
                    return Rival::Ask;
                rival = Rival::Offer;
            }
        if (rival == Rival::Offer && !answeredToday && savedUnderAnother(tranNo, today))
            return Rival::Ask;
        return rival;
    }

    // What breaks the rules of the goods: a chain with more than one document counting its
    // goods or two standing invoices or bills billing the same goods, and an offer's supplies
    // counted by documents of more than one group (those of the chains answered further goods
    // apart).
    std::vector<std::string> broken() const
    {
        std::vector<std::string> found;
        std::map<qint64, std::vector<qint64>> chains;
        std::map<qint64, std::vector<qint64>> billed;
        std::map<qint64, std::set<int>> offers;
        for (const auto &[tranNo, document] : mFiles) {
            if (isGoods(document.kind) && isBill(document.kind) && !document.gone
                && !document.cancel)
                billed[chainOf(tranNo)].push_back(tranNo);
            if (!counts(document))
                continue;
            chains[chainOf(tranNo)].push_back(tranNo);
            if (const std::optional<qint64> offer = offerOf(tranNo); offer && !furtherOf(tranNo))
                offers[*offer].insert(groupOf(document.kind));
        }
        for (const auto &[chain, counting] : chains)
            if (counting.size() > 1)
                found.push_back("the chain of document " + std::to_string(chain)
                                + " counts its goods " + std::to_string(counting.size())
                                + " times");
        for (const auto &[chain, bills] : billed)
            for (size_t i = 0; i < bills.size(); ++i)
                for (size_t j = i + 1; j < bills.size(); ++j)
                    if (sameGoods(bills[i], bills[j]))
                        found.push_back("documents " + std::to_string(bills[i]) + " and "
                                        + std::to_string(bills[j]) + " of the chain of document "
                                        + std::to_string(chain) + " bill the same goods");
        for (const auto &[offer, groups] : offers)
            if (groups.size() > 1)
                found.push_back("the supplies of offer " + std::to_string(offer)
                                + " are counted by " + std::to_string(groups.size())
                                + " kinds of document");
        return found;
    }

private:
    // tranNo, what it was made from, and so on up, the nearest first.
    std::vector<qint64> wayUp(qint64 tranNo) const
    {
        std::vector<qint64> way{tranNo};
        for (std::optional<qint64> source = mFiles.at(tranNo).source;
             source && mFiles.contains(*source); source = mFiles.at(*source).source)
            way.push_back(*source);
        return way;
    }

    Files mFiles;
};

} // namespace meridex::GoodsModel
