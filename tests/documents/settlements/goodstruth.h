#pragma once

#include "base/documentkinds.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace meridex::GoodsTruth {

// What the random run knows of the goods apart from the program: not which document the program
// counts, but what the operator did with the goods. The goods of one sale or purchase (of a
// typed document, of an offer's part, with whatever is made from them or typed for them) are a
// lot: it knows the document they physically go out (come in) under, its carrier, and whether
// they are out (in), with the stock rows they moved, taken from the carrier when they moved.
// Each lot's counted stock must be what is out (in) after every step, but while the operator
// holds it out himself or the program told of it; the program's marks are never read to tell
// it.

// Where goods lie: an item in a batch at a location.
struct Place
{
    QString item;
    QString batch;
    int location = 0;
    bool operator<(const Place &other) const
    {
        return std::tie(item, batch, location) < std::tie(other.item, other.batch, other.location);
    }
    bool operator==(const Place &other) const = default;
};
// Quantities moved by place: into stock positive, out of stock negative, to four decimals.
using Stock = std::map<Place, double>;

inline double rounded(double quantity)
{
    return std::round(quantity * 10000) / 10000;
}
inline void add(Stock &into, const Stock &from, double sign = 1)
{
    for (const auto &[place, quantity] : from) {
        const double sum = rounded(into[place] + sign * quantity);
        if (sum == 0)
            into.erase(place);
        else
            into[place] = sum;
    }
}
// The same quantities by item alone, and by item and batch (every location together).
inline Stock byItem(const Stock &stock, bool withBatch)
{
    Stock result;
    for (const auto &[place, quantity] : stock)
        add(result, {{Place{place.item, withBatch ? place.batch : QString(), 0}, quantity}});
    return result;
}
inline std::string describe(const Stock &stock)
{
    std::string text;
    for (const auto &[place, quantity] : stock)
        text += (text.empty() ? "" : ", ") + place.item.toStdString() + "/"
                + place.batch.toStdString() + "@" + std::to_string(place.location) + " "
                + std::to_string(quantity);
    return text.empty() ? "nothing" : text;
}

// A line of the goods as they moved: its item, batch and quantity.
struct Line
{
    QString item;
    QString batch;
    double quantity = 0;
};

// The goods of one sale or purchase.
struct Lot
{
    int id = 0;
    bool purchase = false;
    std::optional<qint64> offer; // the offer whose part it is
    std::set<qint64> documents;  // every document made for them, whatever its state now
    qint64 carrier = 0;          // the document they go out (come in) under; 0: none yet
    bool out = false;            // physically out (in)
    Stock goods;                 // what is out (in)
    std::vector<Line> lines;     // the lines of the document they went out (came in) under
    // Out while no document carries them: the carrier cancelled or deleted by mistake or to be
    // billed again, a plan bringing them back into the count.
    bool heldOut = false;
    // The carrier took over goods out already: its stock rows must be the goods.
    bool takenOver = false;
    // A document moving goods as typed whatever the setting (a stock document, the opening
    // stock, a return whose mark its first save wrote): out while its carrier is posted and
    // stands.
    bool asTyped = false;
};

// ---- the operator's questions about the goods, read by their words ----

// A document as a question names it: "Sales Tax Invoice No. 3".
struct Named
{
    int kind = 0;
    qint64 docNo = 0;
};
// The name beginning text at from, and where it ends; nullopt where none does.
inline std::optional<Named> nameAt(const QString &text, qsizetype from, qsizetype *end = nullptr)
{
    std::optional<Named> found;
    qsizetype longest = 0;
    for (const DocKind::Entry &entry : DocKind::All) {
        const QString prefix = QString::fromLatin1(entry.name) + QStringLiteral(" No. ");
        if (prefix.size() <= longest || text.mid(from, prefix.size()) != prefix)
            continue;
        qsizetype at = from + prefix.size();
        while (at < text.size() && text.at(at).isDigit())
            ++at;
        if (at == from + prefix.size())
            continue;
        found = Named{entry.code,
                      text.mid(from + prefix.size(), at - from - prefix.size()).toLongLong()};
        longest = prefix.size();
        if (end)
            *end = at;
    }
    return found;
}
// Every document a text names, each name beginning a word, in the order named.
inline std::vector<Named> namesIn(const QString &text)
{
    std::vector<Named> names;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (at > 0 && !text.at(at - 1).isSpace())
            continue;
        qsizetype end = 0;
        if (const std::optional<Named> named = nameAt(text, at, &end)) {
            names.push_back(*named);
            at = end - 1;
        }
    }
    return names;
}
inline int kindNamed(const QString &name)
{
    for (const DocKind::Entry &entry : DocKind::All)
        if (QString::fromLatin1(entry.name) == name)
            return entry.code;
    return 0;
}

enum class Question {
    MovesNow,    // "X keeps its goods out of stock: ... Do its goods go out of stock with it now?"
    OfferGoods,  // "... Does X carry other goods of O than those of R?"
    MadeToCount, // "X was saved when ...; ... Do its goods go out of stock with it, or did (will)
                 // they go out under ... made from it or typed for them?"; "X was cancelled
                 // while ..." ("was no longer posted while ..."), made to count again
};
inline const char *nameOf(Question question)
{
    switch (question) {
    case Question::MovesNow: return "do its goods move now";
    case Question::OfferGoods: return "other goods of the offer";
    default: return "do its goods move with it";
    }
}

struct Reading
{
    Question question = Question::MovesNow;
    std::optional<Named> subject; // unset: the new document a conversion makes
    int newKind = 0;              // that new document's kind
    // OfferGoods: the documents whose goods the subject's are weighed against, every part of
    // the offer that counts (will count) them, as far as the question names them; past four it
    // names three, and how many more (moreRivals).
    std::vector<Named> rivals;
    int moreRivals = 0;
};

// What a question about the goods asks, and of which documents, by its words; nullopt where
// they are none of the three.
inline std::optional<Reading> read(const QString &text)
{
    Reading reading;
    const QString other = QStringLiteral(" carry other goods of ");
    if (const qsizetype carry = text.indexOf(other); carry >= 0) {
        reading.question = Question::OfferGoods;
        const qsizetype does = text.lastIndexOf(QStringLiteral("Does "), carry);
        if (does < 0)
            return std::nullopt;
        const QString subject = text.mid(does + 5, carry - does - 5);
        if (subject.startsWith(QStringLiteral("the new "))) {
            const QString kind = subject.mid(8).section(u',', 0, 0);
            reading.newKind = kindNamed(kind);
            if (reading.newKind == 0)
                return std::nullopt;
        } else {
            qsizetype end = 0;
            reading.subject = nameAt(text, does + 5, &end);
            if (!reading.subject || end != carry)
                return std::nullopt;
        }
        const QString than = QStringLiteral(" than those of ");
        const qsizetype rival = text.indexOf(than, carry);
        if (rival < 0)
            return std::nullopt;
        // "than those of A?", "than those of A and B?", "than those of A, B and C?", "than those
        // of A, B, C and 27 more?"
        for (qsizetype at = rival + than.size();;) {
            if (const qsizetype more = text.indexOf(QStringLiteral(" more?"), at);
                more > at && reading.rivals.size() == 3) {
                bool counted = false;
                reading.moreRivals = text.mid(at, more - at).toInt(&counted);
                if (counted)
                    return reading;
            }
            qsizetype end = 0;
            const std::optional<Named> named = nameAt(text, at, &end);
            if (!named)
                return std::nullopt;
            reading.rivals.push_back(*named);
            if (text.mid(end, 1) == QStringLiteral("?"))
                return reading;
            if (text.mid(end, 2) == QStringLiteral(", "))
                at = end + 2;
            else if (text.mid(end, 5) == QStringLiteral(" and "))
                at = end + 5;
            else
                return std::nullopt;
        }
    }
    qsizetype end = 0;
    reading.subject = nameAt(text, 0, &end);
    if (!reading.subject)
        return std::nullopt;
    if (text.mid(end).startsWith(QStringLiteral(" keeps its goods out of stock: it was "))
        && (text.contains(QStringLiteral("Do its goods go out of stock with it now?"))
            || text.contains(QStringLiteral("Do its goods come into stock with it now?")))) {
        reading.question = Question::MovesNow;
        return reading;
    }
    // Asked of a document saved (first) under another setting, or made to count again after a
    // stop whose notice advised a document typed for its goods: the same Yes and No.
    const QString after = text.mid(end);
    if ((after.startsWith(QStringLiteral(" was saved "))
         || after.startsWith(QStringLiteral(" was cancelled while "))
         || after.startsWith(QStringLiteral(" was no longer posted while ")))
        && (text.contains(QStringLiteral(", or did (will) they go out under "))
            || text.contains(QStringLiteral(", or did (will) they come in under ")))) {
        reading.question = Question::MadeToCount;
        return reading;
    }
    return std::nullopt;
}

} // namespace meridex::GoodsTruth
