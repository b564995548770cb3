#include "documents/common/itemgridrules.h"

#include "base/cellvalues.h"
#include "base/formats.h"
#include "base/money.h"

#include <QDate>
#include <QHash>

#include <algorithm>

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
    return Money::toCents(value) <= Money::toCents(bound);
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

bool isBatchText(const QString &text)
{
    // By code point, so that a format character beyond the first plane is weighed whole rather
    // than as the two halves of its pair.
    const QList<uint> points = text.toUcs4();
    return std::none_of(points.begin(), points.end(), [](uint point) {
        switch (QChar::category(char32_t(point))) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph: return true;
        case QChar::Separator_Space: return point != u' ';
        default: return false;
        }
    });
}

bool acceptValue(const QString &field, const QString &text, const ItemLine &line, QVariant *value,
                 QString *refusal)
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
        if (f == u"batchno" && !isBatchText(text))
            return refuse(batchCharactersLimit());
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
    // show, the rate and the amounts to the cent. Percentages and tax rates stay as typed.
    if (f == u"packs" || f == u"packpcs")
        number = Money::round(number, QuantityPlaces);
    else if (f == u"rate" || f == u"discamt" || f == u"tax1amt" || f == u"tax2amt")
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
