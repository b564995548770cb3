#include "documents/common/itemgridrules.h"

#include "base/cellvalues.h"
#include "base/formats.h"
#include "base/money.h"
#include "base/sqltext.h"

#include <QDate>
#include <QHash>

#include <algorithm>
#include <iterator>
#include <utility>

namespace meridex::ItemGridRules {

namespace {

constexpr double AmountLimit = 99999999;
constexpr int TextLimit = 250;

const QString ServiceHint =
    QStringLiteral(" If you want to enter a service, then give 'Service' in Item Code Column.");

bool numberOf(const QString &text, double *number)
{
    bool ok = false;
    *number = Formats::parseNumber(text, &ok);
    return ok;
}

bool atMost(double value, double bound)
{
    return std::is_lteq(Money::compare(value, bound)); // a value that is no number is refused
}

} // namespace

QString selectItemTitle()
{
    return QStringLiteral("Select Inventory Item");
}

QString discountErrorTitle()
{
    return QStringLiteral("Discount Error");
}

QString needsItemMessage(const QString &field)
{
    static const QHash<QString, QString> messages = {
        {QStringLiteral("itemname"),
         QStringLiteral("Select inventory item before entering description.") + ServiceHint},
        {QStringLiteral("batchno"),
         QStringLiteral("Select inventory item before entering batch no.") + ServiceHint},
        {QStringLiteral("expiry"),
         QStringLiteral("Select inventory item before entering expiry.") + ServiceHint},
        {QStringLiteral("packs"),
         QStringLiteral("Select inventory item before entering quantity.") + ServiceHint},
        {QStringLiteral("packpcs"),
         QStringLiteral("Select inventory item before entering bonus quantity.") + ServiceHint},
        {QStringLiteral("rate"),
         QStringLiteral("Select inventory item before entering rate.") + ServiceHint},
        {QStringLiteral("discrate"),
         QStringLiteral("Select inventory item before entering discount rate.") + ServiceHint},
        {QStringLiteral("discamt"),
         QStringLiteral("Select inventory item before entering discount amount.") + ServiceHint},
        {QStringLiteral("tax1rate"),
         QStringLiteral("Select inventory item before entering tax rate.")},
        {QStringLiteral("tax2rate"),
         QStringLiteral("Select inventory item before entering tax rate.")},
        {QStringLiteral("tax1amt"),
         QStringLiteral("Select inventory item before entering tax amount.")},
        {QStringLiteral("tax2amt"),
         QStringLiteral("Select inventory item before entering tax amount.")},
        {QStringLiteral("packing"),
         QStringLiteral("Select inventory item before entering packing details.") + ServiceHint},
    };
    return messages.value(field.toLower());
}

QString discountAmountMessage()
{
    return QStringLiteral("You cannot enter discount amount, if you have already given discount "
                          "rate in percent. If you want to give discount amount manually then "
                          "clear discount rate.");
}

bool isComputed(const QString &field)
{
    static const QStringList computed = {
        QStringLiteral("stockout"),     QStringLiteral("stockin"),
        QStringLiteral("unit"),         QStringLiteral("grossamt"),
        QStringLiteral("itemvalue"),    QStringLiteral("tax1ratetype"),
        QStringLiteral("tax2ratetype"), QStringLiteral("totalincltax")};
    return computed.contains(field.toLower());
}

double warnedQuantity(const QString &text)
{
    double number = 0;
    if (numberOf(text, &number))
        return Money::round(number, QuantityPlaces); // the quantity the cell would store
    return Formats::leadingNumber(text);
}

QString shortStockTitle()
{
    return QStringLiteral("Short Item Balance");
}

QString shortItemMessage()
{
    return QStringLiteral("You do not have required balance of this item in hand.");
}

QString shortBatchMessage(const QString &batchNo, double batchHolds, double itemHolds,
                          const QString &quantityFormat)
{
    const QString format = quantityFormat.isEmpty() ? QStringLiteral("0.00") : quantityFormat;
    return QStringLiteral("Batch %1 holds only %2 of this item; the item holds %3 in all.")
        .arg(batchNo, Formats::format(batchHolds, format), Formats::format(itemHolds, format));
}

QString lineAmountsLimit()
{
    return QStringLiteral("The line's discount and taxes must stay within 2,147,483,647.");
}

QString cellLimitOnLine(const QString &field, double typed, const ItemLine &line)
{
    using Cell = std::optional<double> ItemLine::*;
    struct Figure
    {
        const char *field;
        Cell cell;
        int places; // as the cell keeps the value: quantities and amounts as shown, rates stored
    };
    static const Figure figures[] = {
        {"packs", &ItemLine::quantity, QuantityPlaces},
        {"packpcs", &ItemLine::bonus, QuantityPlaces},
        {"rate", &ItemLine::rate, 2},
        {"discrate", &ItemLine::discRate, 4},
        {"discamt", &ItemLine::discAmt, 2},
        {"tax1rate", &ItemLine::tax1Rate, 4},
        {"tax2rate", &ItemLine::tax2Rate, 4},
        {"tax1amt", &ItemLine::tax1Amt, 2},
        {"tax2amt", &ItemLine::tax2Amt, 2},
    };
    const QString f = field.toLower();
    const Figure *figure =
        std::find_if(std::begin(figures), std::end(figures),
                     [&f](const Figure &g) { return f == QLatin1String(g.field); });
    if (figure == std::end(figures))
        return lineAmountsLimit();
    const auto takes = [&](double value) {
        ItemLine next = line;
        next.*(figure->cell) = value;
        return LineAmounts(next);
    };
    // The values the line takes lie between two bounds (each amount grows or shrinks with the
    // figure), so the furthest one towards typed is found by halving from the present value.
    double taken = Money::round((line.*(figure->cell)).value_or(0), figure->places);
    if (!takes(taken))
        return lineAmountsLimit();
    double refused = typed;
    for (int step = 0; step < 2000; ++step) {
        const double middle = Money::round((taken + refused) / 2, figure->places);
        if (middle == taken || middle == refused)
            break;
        (takes(middle) ? taken : refused) = middle;
    }
    // Shown with as few of its places as it needs.
    int shown = 0;
    while (shown < figure->places && Money::round(taken, shown) != taken)
        ++shown;
    const bool percent = f == u"discrate" || (f == u"tax1rate" && line.tax1Type == true)
                         || (f == u"tax2rate" && line.tax2Type == true);
    const QString unit = percent ? QStringLiteral("percent") : QString();
    return typed > taken ? Formats::numberUpTo(taken, shown, unit)
                         : Formats::numberDownTo(taken, shown, unit);
}

QString batchInStockLimit()
{
    return QStringLiteral("Give a batch of this item in stock, as the batch list shows them.");
}

QString batchHadLimit()
{
    return QStringLiteral("Give a batch number this item has had in this company.");
}

QString batchCharactersLimit()
{
    return QStringLiteral("Give a batch number without control or invisible characters (tabs, "
                          "line breaks, spaces other than the plain space, or characters that do "
                          "not show).");
}

QString batchEdgeSpaceLimit()
{
    return QStringLiteral("Give a batch number that does not begin or end with a space.");
}

QString batchTextLimit(const QString &text)
{
    return batchTextFault(text) == BatchTextFault::EdgeSpace ? batchEdgeSpaceLimit()
                                                             : batchCharactersLimit();
}

namespace {

// Unicode's Default_Ignorable_Code_Point ranges (DerivedCoreProperties), first and last: the
// characters a renderer shows as nothing when it has no glyph for them, whatever their category
// (U+034F and the variation selectors mark, U+115F and U+3164 letter).
constexpr std::pair<char32_t, char32_t> DefaultIgnorable[] = {
    {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x061C, 0x061C}, {0x115F, 0x1160}, {0x17B4, 0x17B5},
    {0x180B, 0x180F},   {0x200B, 0x200F},   {0x202A, 0x202E}, {0x2060, 0x206F}, {0x3164, 0x3164},
    {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFF8}, {0x1BCA0, 0x1BCA3},
    {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
};

bool isDefaultIgnorable(char32_t point)
{
    return std::any_of(
        std::begin(DefaultIgnorable), std::end(DefaultIgnorable),
        [point](const auto &range) { return point >= range.first && point <= range.second; });
}

// A character a new batch number may not hold: a control (Cc), a format character (Cf), a line
// or paragraph separator, a space but the plain one, a default-ignorable character, or the
// braille blank U+2800, which shows as an empty cell.
bool isUnshown(char32_t point)
{
    switch (QChar::category(point)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph: return true;
    case QChar::Separator_Space: return point != u' ';
    default: return point == 0x2800 || isDefaultIgnorable(point);
    }
}

} // namespace

BatchTextFault batchTextFault(const QString &text)
{
    // By code point, so that a character beyond the first plane is weighed whole rather than as
    // the two halves of its pair.
    const QList<uint> points = text.toUcs4();
    if (std::any_of(points.begin(), points.end(),
                    [](uint point) { return isUnshown(char32_t(point)); }))
        return BatchTextFault::Character;
    if (text.startsWith(u' ') || text.endsWith(u' '))
        return BatchTextFault::EdgeSpace;
    return BatchTextFault::None;
}

bool isBatchText(const QString &text)
{
    return batchTextFault(text) == BatchTextFault::None;
}

namespace {

// A blank: what shows as a gap, a space of any kind, a tab or a line break, the braille blank, or
// a Hangul filler, which shows as an empty cell.
bool isBatchBlank(char32_t point)
{
    return QChar::isSpace(point) || point == 0x2800 || point == 0x115F || point == 0x1160
           || point == 0x3164 || point == 0xFFA0;
}

// A character a batch number reads without wherever it stands: one that does not show and is no
// blank (a blank counts at either end, and as a gap inside).
bool isInvisible(char32_t point)
{
    if (isBatchBlank(point))
        return false;
    if (isDefaultIgnorable(point))
        return true;
    switch (QChar::category(point)) {
    case QChar::Other_Format: return true;
    case QChar::Other_Control: return true;
    default: return false;
    }
}

// The steps of a batch's reading; each is a way two texts may differ and still read the same.
enum ReadingStep : unsigned {
    Unshown = 1,      // without the characters that do not show
    EdgeBlanks = 2,   // without the blanks at either end
    BlankKinds = 4,   // a blank inside as the plain space
    BlankRuns = 8,    // a run of blanks inside as one
    Composition = 16, // in the composed normal form (NFC)
    LetterCase = 32,  // letter case folded, beyond ASCII too
};
constexpr unsigned ReadingSteps = Unshown | EdgeBlanks | BlankKinds | BlankRuns | Composition;
constexpr unsigned AllSteps = ReadingSteps | LetterCase;

// text read by the steps given.
QString batchReadBy(const QString &text, unsigned steps)
{
    QList<uint> points = text.toUcs4();
    if (steps & Unshown)
        points.removeIf([](uint point) { return isInvisible(char32_t(point)); });
    qsizetype first = 0;
    qsizetype last = points.size();
    if (steps & EdgeBlanks) {
        while (first < last && isBatchBlank(char32_t(points.at(first))))
            ++first;
        while (last > first && isBatchBlank(char32_t(points.at(last - 1))))
            --last;
    }
    QList<char32_t> kept;
    kept.reserve(last - first);
    for (qsizetype i = first; i < last; ++i) {
        char32_t point = char32_t(points.at(i));
        if (isBatchBlank(point)) {
            if ((steps & BlankRuns) && i > first && isBatchBlank(char32_t(points.at(i - 1))))
                continue;
            if (steps & BlankKinds)
                point = u' ';
        }
        kept << point;
    }
    QString read = QString::fromUcs4(kept.constData(), kept.size());
    if (steps & Composition)
        read = read.normalized(QString::NormalizationForm_C);
    if (steps & LetterCase) {
        read = read.toCaseFolded();
        if (steps & Composition)
            read = read.normalized(QString::NormalizationForm_C);
    }
    return read;
}

// text as batchReadBy(text, steps) reads it, and as the file compares it (ASCII letters folded).
QByteArray batchComparedBy(const QString &text, unsigned steps)
{
    return nocaseKey(batchReadBy(text, steps));
}

// The plain text read without its edge spaces, each run of spaces inside as one.
QString plainBatchReading(const QString &text)
{
    QString read;
    read.reserve(text.size());
    for (const QChar c : text) {
        if (c == u' ' && (read.isEmpty() || read.back() == u' '))
            continue;
        read += c;
    }
    if (read.endsWith(u' '))
        read.chop(1);
    return read;
}

} // namespace

bool isPlainBatchText(const QString &text)
{
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= u' ' && c.unicode() <= u'~'; });
}

QString batchReading(const QString &text)
{
    if (isPlainBatchText(text))
        return plainBatchReading(text);
    return batchReadBy(text, ReadingSteps);
}

QString batchReadingKey(const QString &text)
{
    if (isPlainBatchText(text))
        return plainBatchReading(text).toLower();
    return batchReadBy(text, AllSteps);
}

QString batchDifference(const QString &typed, const QString &stored)
{
    const std::pair<ReadingStep, const char *> steps[] = {
        {Unshown, "characters that do not show"},
        {EdgeBlanks, "spaces at an end"},
        {BlankKinds, "the kind of a blank inside"},
        {BlankRuns, "the number of blanks inside"},
        {Composition, "the form of a letter or its accent"},
        {LetterCase, "letter case"},
    };
    // A way the two differ is one they would still differ in were every other one forgiven.
    QStringList ways;
    for (const auto &[step, words] : steps) {
        if (batchComparedBy(typed, AllSteps & ~step) != batchComparedBy(stored, AllSteps & ~step))
            ways << QStringLiteral("in ") + QLatin1String(words);
    }
    // Where two ways each forgive the other (the Kelvin sign is K in its composed form and k in
    // folded case), none is named so: the first that changes either text is.
    for (auto step = std::begin(steps); ways.isEmpty() && step != std::end(steps); ++step) {
        if (batchComparedBy(typed, step->first) != nocaseKey(typed)
            || batchComparedBy(stored, step->first) != nocaseKey(stored))
            ways << QStringLiteral("in ") + QLatin1String(step->second);
    }
    return Formats::listed(ways);
}

namespace {

// A character that the composed normal form (NFC) of a text may change: a mark that combines
// with the character before it (an accent, a vowel sign), a Hangul vowel or final consonant that
// joins the syllable before it, or one that is a character of another code point alone (the
// Kelvin sign K, the ohm sign).
bool isComposedAway(char32_t point)
{
    switch (QChar::category(point)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing: return true;
    default: break;
    }
    if (point >= 0x1160 && point <= 0x11FF)
        return true;
    const QString alone = QString::fromUcs4(&point, 1);
    return alone.normalized(QString::NormalizationForm_C) != alone;
}

// A text as batchAsStored shows it; cut, the start of a longer text, shown ending in "…" (a
// space it ends with is no space at an end).
QString batchShown(const QString &text, bool cut)
{
    const QList<uint> points = text.toUcs4();
    // An accent kept apart from its letter shows as the letter composed with it would, and the
    // Kelvin sign as K, so in a text that is not in its composed form they are named too.
    const bool composed = text.normalized(QString::NormalizationForm_C) == text;
    QStringList parts;
    QString shown;
    for (qsizetype i = 0; i < points.size(); ++i) {
        const char32_t point = char32_t(points.at(i));
        const bool edgeSpace = point == u' ' && (i == 0 || (i == points.size() - 1 && !cut));
        // Spaces side by side show as one gap, wider or not as the font has it.
        const bool spaceRun = point == u' '
                              && ((i > 0 && points.at(i - 1) == u' ')
                                  || (i + 1 < points.size() && points.at(i + 1) == u' '));
        if (!edgeSpace && !spaceRun && !isUnshown(point) && (composed || !isComposedAway(point))) {
            shown += QString::fromUcs4(&point, 1);
            continue;
        }
        if (!shown.isEmpty())
            parts << u'"' + shown + u'"';
        shown.clear();
        parts << QStringLiteral("U+%1").arg(uint(point), 4, 16, QLatin1Char('0')).toUpper();
    }
    if (cut)
        shown += QStringLiteral("…");
    if (!shown.isEmpty() || parts.isEmpty())
        parts << u'"' + shown + u'"';
    return parts.join(QStringLiteral(" + "));
}

} // namespace

QString batchAsStored(const QString &text)
{
    return batchShown(text, false);
}

QString batchRefusal(const QString &typed, const QString &limit)
{
    if (batchAsStored(typed) == u'"' + typed + u'"')
        return Formats::refusedValue(typed, limit);
    // A long paste is shown by its start, as a refused text is, a surrogate pair kept whole.
    constexpr qsizetype shown = 40;
    if (typed.size() <= shown)
        return Formats::refusedShown(batchAsStored(typed), limit);
    const qsizetype kept = typed.at(shown - 1).isHighSurrogate() ? shown - 1 : shown;
    return Formats::refusedShown(batchShown(typed.left(kept), true), limit);
}

QString batchLookAlikeLimit(const QString &typed, const QString &stored)
{
    return QStringLiteral("It reads as the batch ") + batchAsStored(stored)
           + QStringLiteral(" this item has had, which differs from it ")
           + batchDifference(typed, stored)
           + QStringLiteral(". Give that batch as it is stored, or another.");
}

QString rateRefusal(const QString &text)
{
    QVariant value;
    QString refusal;
    return acceptValue(QStringLiteral("rate"), text, ItemLine(), &value, &refusal) ? QString()
                                                                                   : refusal;
}

QString storedPriceRefusal(const QString &priceField, const QString &itemCode,
                           const QString &itemName, const QVariant &price, bool service)
{
    const std::optional<double> number = Formats::numberOf(price);
    if (!number || rateRefusal(Formats::plainText(price)).isEmpty())
        return {};
    static const QHash<QString, QString> captions = {
        {QStringLiteral("purchaseprice"), QStringLiteral("Purchase Price")},
        {QStringLiteral("sellingprice"), QStringLiteral("Selling Price")},
        {QStringLiteral("valuationcost2"), QStringLiteral("Valuation Cost")},
    };
    return QStringLiteral("The ") + captions.value(priceField.toLower(), priceField)
           + QStringLiteral(" of item ") + itemCode + QStringLiteral(" (") + itemName
           + QStringLiteral(") is ")
           + Formats::format(*number, QStringLiteral("#,##0.00;-#,##0.00"))
           + QStringLiteral(", more than a line's rate takes. ") + Formats::numberUpTo(AmountLimit)
           + QStringLiteral(" Change it in ")
           + (service ? QStringLiteral("Chart of Services") : QStringLiteral("Chart of Inventory"))
           + QStringLiteral("; the line's rate is left for you to give.");
}

bool acceptValue(const QString &field, const QString &text, const ItemLine &line, QVariant *value,
                 QString *refusal, bool batchHad, int ratePlaces)
{
    const QString f = field.toLower();
    if (isComputed(f))
        return false;
    // Refuses with the limit the cell keeps to, as every cell says it.
    const auto refuse = [&](const QString &limit) {
        if (refusal)
            *refusal = Formats::refusedValue(text, limit);
        return false;
    };
    if (f == u"itemname" || f == u"batchno" || f == u"packing" || f == u"productserials") {
        *value = text.isEmpty() ? QVariant() : QVariant(text);
        if (f == u"batchno" && !batchHad && !isBatchText(text)) {
            if (refusal)
                *refusal = batchRefusal(text, batchTextLimit(text));
            return false;
        }
        return text.size() <= TextLimit || refuse(Formats::atMostCharacters(TextLimit));
    }
    if (f == u"expiry") {
        const QDate date = Formats::parseTypedDate(text);
        if (!date.isValid())
            return refuse(QStringLiteral("Give a date."));
        *value = date.toString(Qt::ISODate);
        return true;
    }
    if (f == u"discrate" && text.trimmed().isEmpty()) {
        *value = QVariant();
        return true;
    }
    const bool isRate = f == u"discrate" || f == u"tax1rate" || f == u"tax2rate";
    const std::optional<bool> taxKind = f == u"tax1rate"   ? line.tax1Type
                                        : f == u"tax2rate" ? line.tax2Type
                                                           : std::optional<bool>();
    const bool percent = f == u"discrate" || taxKind == std::optional<bool>(true);
    const auto upTo = [](const QString &what, const QString &boundName, double bound) -> QString {
        return QStringLiteral("Give ") + what + QStringLiteral(" up to the ") + boundName
               + QStringLiteral(", ") + Formats::format(bound, QStringLiteral("#,##0.00"))
               + QStringLiteral(".");
    };
    QString limit = Formats::numberUpTo(AmountLimit);
    if (percent)
        limit = Formats::numberUpTo(100, 0, QStringLiteral("percent"));
    else if (f == u"discamt")
        limit = upTo(QStringLiteral("a discount"), QStringLiteral("gross amount"),
                     line.grossAmt.value_or(0));
    else if (isRate && taxKind)
        limit = upTo(QStringLiteral("a rate"), QStringLiteral("value excluding tax"),
                     line.itemValue.value_or(0));
    else if (f == u"tax1amt" || f == u"tax2amt")
        limit = upTo(QStringLiteral("a tax amount"), QStringLiteral("value excluding tax"),
                     std::min(line.itemValue.value_or(0), AmountLimit));
    double number = 0;
    if (!numberOf(text, &number))
        return refuse(Formats::numberForm()); // no limit of size applies to what is no number
    // What is stored is what the grid shows and totals: quantities to the places their columns
    // show, the rate to its places and the amounts to the cent. Percentages and tax rates stay as
    // typed.
    if (f == u"packs" || f == u"packpcs")
        number = Money::round(number, QuantityPlaces);
    else if (f == u"rate")
        number = Money::round(number, ratePlaces);
    else if (f == u"discamt" || f == u"tax1amt" || f == u"tax2amt")
        number = Money::roundCents(number);
    *value = number;
    bool taken = true;
    if (f == u"packs" || f == u"packpcs" || f == u"rate")
        taken = atMost(number, AmountLimit);
    else if (f == u"discrate")
        taken = atMost(number, 100);
    else if (f == u"discamt")
        taken = atMost(number, line.grossAmt.value_or(0));
    else if (isRate && taxKind)
        taken = atMost(number, *taxKind ? 100 : line.itemValue.value_or(0));
    else if (f == u"tax1amt" || f == u"tax2amt")
        taken = atMost(number, line.itemValue.value_or(0)) && atMost(number, AmountLimit);
    return taken || refuse(limit);
}

} // namespace meridex::ItemGridRules
