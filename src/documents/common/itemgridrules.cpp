#include "documents/common/itemgridrules.h"

#include "base/formats.h"
#include "base/money.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>

namespace meridex::ItemGridRules {

namespace {

constexpr double AmountLimit = 99999999;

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
    static const QRegularExpression leading(QStringLiteral(R"(^\s*[-+]?(\d+\.?\d*|\.\d+))"));
    const QRegularExpressionMatch match = leading.match(text);
    return match.hasMatch() ? match.captured(0).trimmed().toDouble() : 0.0;
}

bool acceptValue(const QString &field, const QString &text, const ItemLine &line, QVariant *value)
{
    const QString f = field.toLower();
    if (isComputed(f))
        return false;
    if (f == u"itemname" || f == u"batchno" || f == u"packing" || f == u"productserials") {
        *value = text.isEmpty() ? QVariant() : QVariant(text);
        return text.size() <= 250;
    }
    if (f == u"expiry") {
        const QDate date = Formats::parseTypedDate(text);
        if (!date.isValid())
            return false;
        *value = date.toString(Qt::ISODate);
        return true;
    }
    if (f == u"discrate" && text.trimmed().isEmpty()) {
        *value = QVariant();
        return true;
    }
    double number = 0;
    if (!numberOf(text, &number))
        return false;
    // What is stored is what the grid shows and totals: quantities to the places their columns
    // show, the rate and the amounts to the cent. Percentages and tax rates stay as typed.
    if (f == u"packs" || f == u"packpcs")
        number = Money::round(number, QuantityPlaces);
    else if (f == u"rate" || f == u"discamt" || f == u"tax1amt" || f == u"tax2amt")
        number = Money::roundCents(number);
    *value = number;
    if (f == u"packs" || f == u"packpcs" || f == u"rate")
        return atMost(number, AmountLimit);
    if (f == u"discrate")
        return atMost(number, 100);
    if (f == u"discamt")
        return atMost(number, line.grossAmt.value_or(0));
    if (f == u"tax1rate" || f == u"tax2rate") {
        const std::optional<bool> kind = f == u"tax1rate" ? line.tax1Type : line.tax2Type;
        if (kind == std::optional<bool>(true))
            return atMost(number, 100);
        if (kind == std::optional<bool>(false))
            return atMost(number, line.itemValue.value_or(0));
        return true;
    }
    if (f == u"tax1amt" || f == u"tax2amt")
        return atMost(number, line.itemValue.value_or(0)) && atMost(number, AmountLimit);
    return true;
}

} // namespace meridex::ItemGridRules
