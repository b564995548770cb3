/*
 * Turns values into shown text under a pattern, and reads stored or typed text back into dates and
 * numbers. format() decides between a named format, a date pattern and a number pattern; the
 * pattern is then cut into sections, and walkPattern feeds both the number reader and the date
 * reader. Text counts as a number only if parseNumber accepts it, and the cell readers and refusal
 * messages rest on that same rule. The messages show their limits through format(), so they carry
 * the same separators as the cells.
 */
#include "base/formats.h"

#include "base/cellvalues.h"
#include "base/money.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QVariant>

#include <algorithm>
#include <cmath>

namespace meridex::Formats {

namespace {

// ---- pattern text ------------------------------------------------------------------------------

// Splits a pattern at the ";" that are not quoted or escaped.
QStringList splitSections(const QString &pattern)
{
    // Quotes and backslashes stay in the pieces, because walkPattern interprets them later. The
    // result has at least one section, even for an empty pattern, so callers may take first().
    QStringList sections;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == u'"')
            quoted = !quoted;
        // The pair is copied as a whole, so an escaped ";" does not split and an escaped quote
        // does not open a quotation. Inside quotes a backslash is an ordinary character, as it is
        // in walkPattern.
        if (!quoted && c == u'\\' && i + 1 < pattern.size()) {
            current += c;
            current += pattern.at(++i);
            continue;
        }
        if (!quoted && c == u';') {
            sections += current;
            current.clear();
            continue;
        }
        current += c;
    }
    sections += current;
    return sections;
}

// Calls literal(text) for quoted and escaped text and other(char, index) for the rest, so that
// both pattern readers skip literals the same way.
template<typename Literal, typename Other>
void walkPattern(const QString &section, Literal literal, Other other)
{
    // other returns the index of the last character it used, and the loop steps on from there. It
    // must not return less than the index it was given, or characters would be read again.
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        if (c == u'"') {
            const qsizetype end = section.indexOf(u'"', i + 1);
            // A quote that is never closed runs to the end of the section.
            const qsizetype stop = end < 0 ? section.size() : end;
            literal(section.mid(i + 1, stop - i - 1));
            i = stop;
        } else if (c == u'\\' && i + 1 < section.size()) {
            literal(QString(section.at(++i)));
        } else {
            i = other(c, i);
        }
    }
}

// A digit placeholder outweighs date letters: "Rs #,##0" holds an "s" but is a number pattern.
// Quoted letters do not count for either side.
bool isDatePattern(const QString &pattern)
{
    bool dateLetters = false;
    bool digitPlaceholders = false;
    walkPattern(
        pattern, [](const QString &) {},
        [&](QChar c, qsizetype i) {
            const QChar l = c.toLower();
            if (l == u'd' || l == u'm' || l == u'y' || l == u'h' || l == u'n' || l == u's')
                dateLetters = true;
            if (c == u'0' || c == u'#')
                digitPlaceholders = true;
            return i;
        });
    return dateLetters && !digitPlaceholders;
}

// The number pattern a named format stands for; false when the pattern is not a name.
bool namedNumberPattern(const QString &pattern, QString *numberPattern)
{
    // Case and outer spaces do not matter. When no name matches, *numberPattern is left alone, so
    // callers fill it with the pattern itself beforehand.
    const QString name = pattern.trimmed().toLower();
    if (name == u"fixed")
        *numberPattern = QStringLiteral("0.00");
    else if (name == u"standard")
        *numberPattern = QStringLiteral("#,##0.00");
    else if (name == u"percent")
        *numberPattern = QStringLiteral("0.00%");
    else if (name == u"general number")
        *numberPattern = QString();
    else
        return false;
    return true;
}

// ---- numbers -----------------------------------------------------------------------------------

struct NumberSection
{
    // Literal text before the first digit placeholder or point; later literals go to suffix.
    QString prefix;
    QString suffix;
    bool hasDigits = false;
    bool hasPoint = false;
    bool grouping = false;
    bool percent = false;
    // Counts the "0" places before the point; a smaller number is padded with zeros to this
    // length.
    int minIntegerDigits = 0;
    // The decimals that are kept even when they are zero, up to the last "0" of the pattern;
    // maxDecimals also counts the "#" places. "0.0##" gives 1 and 3.
    int minDecimals = 0;
    int maxDecimals = 0;
};

// Example: "#,##0.0# kg" gives grouping, one integer digit at least, one to two decimals and the
// suffix " kg".
NumberSection parseNumberSection(const QString &text)
{
    NumberSection s;
    bool inFraction = false;
    bool pastNumber = false; // a literal after the digits: the rest is suffix
    auto addLiteral = [&](const QString &literal) {
        if (s.hasDigits || s.hasPoint) {
            s.suffix += literal;
            pastNumber = true;
        } else {
            s.prefix += literal;
        }
    };
    walkPattern(text, addLiteral, [&](QChar c, qsizetype i) {
        // Once a literal has followed the number, further placeholders are plain text, so "0 0"
        // has the suffix " 0".
        if ((c == u'0' || c == u'#') && !pastNumber) {
            s.hasDigits = true;
            if (inFraction) {
                ++s.maxDecimals;
                // A "0" makes the "#" places before it compulsory too: "0.#0" keeps two decimals.
                if (c == u'0')
                    s.minDecimals = s.maxDecimals;
            } else if (c == u'0') {
                ++s.minIntegerDigits;
            }
        } else if (c == u'.' && !inFraction && !pastNumber) {
            s.hasPoint = true;
            inFraction = true;
        } else if (c == u',' && s.hasDigits && !inFraction && !pastNumber) {
            s.grouping = true;
        } else {
            // An unquoted "%" both scales the value and is shown. A quoted one reaches addLiteral
            // directly and is only shown.
            if (c == u'%')
                s.percent = true;
            addLiteral(QString(c));
        }
        return i;
    });
    return s;
}

QString groupThousands(const QString &digits)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A comma goes in wherever the digits left are a multiple of three: 1234567 gets one with
        // 6 and one with 3 left, giving 1,234,567. The text must hold digits only, as a sign would
        // be counted.
        if (i > 0 && (n - i) % 3 == 0)
            out += u',';
        out += digits.at(i);
    }
    return out;
}

// Writes a non-negative magnitude with one section.
QString formatMagnitude(double magnitude, const NumberSection &s)
{
    // A section of text alone replaces the number: with the third section "nil" in quotes, zero is
    // shown as nil.
    if (!s.hasDigits && !s.hasPoint)
        return s.prefix + s.suffix;
    if (s.percent)
        magnitude *= 100.0;
    // Rounding comes after the percent scaling, so that the decimals count in the shown figure:
    // 0.125 under "0.00%" is 12.50%.
    const double rounded = Money::round(magnitude, s.maxDecimals);
    const QString fixed = QString::number(rounded, 'f', s.maxDecimals);
    const qsizetype point = fixed.indexOf(u'.');
    QString integer = point < 0 ? fixed : fixed.left(point);
    QString fraction = point < 0 ? QString() : fixed.mid(point + 1);

    // Without a "0" before the point a bare zero is dropped: 0.5 under "#.00" is ".50", and zero
    // under "#" is empty.
    if (integer == u"0" && s.minIntegerDigits == 0)
        integer.clear();
    while (integer.size() < s.minIntegerDigits)
        integer.prepend(u'0');
    // Grouping follows the padding, so added zeros are grouped as well: 5 under "0,000" is
    // "0,005".
    if (s.grouping)
        integer = groupThousands(integer);
    // Drops zeros from "#" places only: under "0.0##", 1.5 is first "1.500" and then "1.5".
    while (fraction.size() > s.minDecimals && fraction.endsWith(u'0'))
        fraction.chop(1);

    QString out = s.prefix + integer;
    if (s.hasPoint)
        out += u'.' + fraction;
    return out + s.suffix;
}

QString formatGeneralNumber(double value)
{
    // Negative zero also compares equal to 0.0, so "-0" is not shown.
    if (value == 0.0)
        return QStringLiteral("0");
    // The shortest digits that read back as the same double, and no exponent because of the 'f'
    // form.
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

QString formatNumber(double value, const QString &pattern)
{
    if (pattern.isEmpty())
        return formatGeneralNumber(value);
    // Sections in order: positive, negative, zero. Sections after the third are parsed but not
    // used.
    const QStringList texts = splitSections(pattern);
    QList<NumberSection> sections;
    for (const QString &text : texts)
        sections += parseNumberSection(text);
    const NumberSection &positive = sections.first();
    // An empty section counts as absent: under "0.00;;" a value of -5 falls back to the first
    // section and shows "-5.00".
    auto present = [&](int i) { return i < sections.size() && !texts.at(i).isEmpty(); };

    // The sign that is shown is the sign of the value as it is rounded for showing.
    const double shown =
        Money::round(value * (positive.percent ? 100.0 : 1.0), positive.maxDecimals);
    // Example: -0.004 under "0.00" rounds to zero here and shows "0.00" without a minus.
    if (shown == 0.0)
        return formatMagnitude(0.0, present(2) ? sections.at(2) : positive);
    if (shown > 0)
        return formatMagnitude(value, positive);
    // The negative section supplies its own sign, so it gets the bare magnitude: -5 under
    // "0.00;(0.00)" is "(5.00)".
    if (present(1))
        return formatMagnitude(-value, sections.at(1));
    // The minus stands before the prefix: with the prefix "Rs ", -5 becomes "-Rs 5".
    return u'-' + formatMagnitude(-value, positive);
}

// ---- dates -------------------------------------------------------------------------------------

enum class Part { Literal, Day, Month, Minute, Year, Hour, Second, AmPm };

struct DateToken
{
    Part part = Part::Literal;
    // Length of the run of one letter, which selects the form ("d", "dd", "ddd", "dddd"); 0 for
    // literals and AM/PM marks.
    int count = 0;
    QString text; // literal text, or the AM/PM pattern as written
};

QList<DateToken> tokenizeDate(const QString &section)
{
    QList<DateToken> tokens;
    auto literal = [&](const QString &text) { tokens += DateToken{Part::Literal, 0, text}; };
    walkPattern(section, literal, [&](QChar c, qsizetype i) {
        // The marks are looked for before single letters, otherwise the "m" in "am/pm" would be
        // read as a month.
        for (const QLatin1StringView marker :
             {QLatin1StringView("am/pm"), QLatin1StringView("a/p")}) {
            if (section.mid(i, marker.size()).compare(marker, Qt::CaseInsensitive) == 0) {
                tokens += DateToken{Part::AmPm, 0, section.mid(i, marker.size())};
                return i + marker.size() - 1;
            }
        }
        Part part = Part::Literal;
        switch (c.toLower().unicode()) {
        case 'd': part = Part::Day; break;
        case 'm': part = Part::Month; break;
        case 'n': part = Part::Minute; break;
        case 'y': part = Part::Year; break;
        case 'h': part = Part::Hour; break;
        case 's': part = Part::Second; break;
        default: literal(QString(c)); return i;
        }
        qsizetype end = i + 1;
        // Takes the whole run of one letter, in either case, as a single token.
        while (end < section.size() && section.at(end).toLower() == c.toLower())
            ++end;
        tokens += DateToken{part, int(end - i), QString()};
        return end - 1;
    });

    // "m" and "mm" are minutes next to an hour or seconds.
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        DateToken &t = tokens[i];
        // Three or more "m" are a month name and are never turned into minutes.
        if (t.part != Part::Month || t.count > 2)
            continue;
        Part before = Part::Literal;
        Part after = Part::Literal;
        // The nearest non-literal part on each side decides, so separators do not matter. In
        // "hh:mm dd-mm-yyyy" the first "mm" follows an hour and becomes minutes, while the second
        // stands between day and year and stays a month.
        for (qsizetype j = i - 1; j >= 0 && before == Part::Literal; --j)
            before = tokens.at(j).part;
        for (qsizetype j = i + 1; j < tokens.size() && after == Part::Literal; ++j)
            after = tokens.at(j).part;
        if (before == Part::Hour || after == Part::Second)
            t.part = Part::Minute;
    }
    return tokens;
}

// Fixed English names, so the shown text does not change with the system's language.
const char *const monthNames[] = {"January",   "February", "March",    "April",
                                  "May",       "June",     "July",     "August",
                                  "September", "October",  "November", "December"};
// Starts with Monday because QDate::dayOfWeek() counts from 1 for Monday to 7 for Sunday.
const char *const dayNames[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                "Friday", "Saturday", "Sunday"};

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The date must be valid, since its month and weekday index the name tables; format() checks this
// first. Only the first section of the pattern is used.
QString formatDateTime(const StoredDate &when, const QString &pattern)
{
    const QDate date = when.date;
    const QTime time = when.time;
    const QList<DateToken> tokens = tokenizeDate(splitSections(pattern).first());
    // One AM/PM mark anywhere in the pattern puts its hours on the twelve-hour clock, also those
    // written before the mark.
    const bool twelveHour = std::any_of(tokens.begin(), tokens.end(),
                                        [](const DateToken &t) { return t.part == Part::AmPm; });
    QString out;
    for (const DateToken &t : tokens) {
        const int n = t.count;
        switch (t.part) {
        case Part::Literal: out += t.text; break;
        case Part::Day:
            if (n >= 4)
                out += QLatin1StringView(dayNames[date.dayOfWeek() - 1]);
            else if (n == 3)
                out += QLatin1StringView(dayNames[date.dayOfWeek() - 1]).left(3);
            else
                out += n == 2 ? twoDigits(date.day()) : QString::number(date.day());
            break;
        case Part::Month:
            if (n >= 4)
                out += QLatin1StringView(monthNames[date.month() - 1]);
            else if (n == 3)
                out += QLatin1StringView(monthNames[date.month() - 1]).left(3);
            else
                out += n == 2 ? twoDigits(date.month()) : QString::number(date.month());
            break;
        case Part::Year:
            // "yyyy" is the full year, "yy" and "yyy" its last two digits, and a single "y" the
            // day of the year, so 1 February is 32.
            if (n >= 4)
                out += QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
            else if (n >= 2)
                out += twoDigits(date.year() % 100);
            else
                out += QString::number(date.dayOfYear());
            break;
        case Part::Hour: {
            int hour = time.hour();
            if (twelveHour)
                hour = hour % 12 == 0 ? 12 : hour % 12;
            out += n >= 2 ? twoDigits(hour) : QString::number(hour);
            break;
        }
        case Part::Minute:
            out += n >= 2 ? twoDigits(time.minute()) : QString::number(time.minute());
            break;
        case Part::Second:
            out += n >= 2 ? twoDigits(time.second()) : QString::number(time.second());
            break;
        case Part::AmPm: {
            const bool pm = time.hour() >= 12;
            // Length tells "am/pm" (5) from "a/p" (3). The mark is cut out of the pattern's own
            // text, so its case is kept: at 15:00 "AM/PM" gives "PM" and "a/p" gives "p".
            const bool full = t.text.size() > 3;
            const QString mark = full ? QString(pm ? t.text.mid(3, 2) : t.text.left(2))
                                      : QString(pm ? t.text.mid(2, 1) : t.text.left(1));
            out += mark;
            break;
        }
        }
    }
    return out;
}

// The date a value stands for under a date pattern; invalid when it stands for none. Dates are
// kept as date and time of day: no time-zone conversion is ever involved.
StoredDate toDateTime(const QVariant &value)
{
    // Day 0 of the serial numbers, and also the date given to a value that is only a time of day.
    const QDate base(1899, 12, 30);
    switch (value.typeId()) {
    case QMetaType::QDate: return {value.toDate(), QTime(0, 0)};
    case QMetaType::QDateTime: {
        const QDateTime when = value.toDateTime();
        return {when.date(), when.time()};
    }
    case QMetaType::QTime: return {base, value.toTime()};
    case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        // Text is tried as a stored date, then as a time, then as a serial number. The last calls
        // this function again with a double, which lands in the default branch, so the recursion
        // ends there.
        const StoredDate stored = readStoredDate(text);
        if (stored.isValid())
            return stored;
        const QTime t = QTime::fromString(text, QStringLiteral("HH:mm:ss"));
        if (t.isValid())
            return {base, t};
        bool ok = false;
        const double serial = parseNumber(text, &ok);
        return ok ? toDateTime(serial) : StoredDate();
    }
    default: {
        bool ok = false;
        const double serial = value.toDouble(&ok);
        // NaN and infinity must go before llround, which has no defined result for them. The bound
        // of 3,000,000 days, about 8,200 years either way, keeps the day count well inside what
        // the conversion and addDays can hold.
        if (!ok || !std::isfinite(serial) || std::fabs(serial) > 3e6)
            return {};
        // Days since 30 December 1899, the fraction the time of day.
        const double days = std::floor(serial);
        // Example: 2.25 is two days after the base, 1 January 1900, and a quarter day of 21600000
        // ms, 06:00.
        qint64 ms = std::llround((serial - days) * 86400000.0);
        QDate date = base.addDays(qint64(days));
        if (ms >= 86400000) { // the fraction rounded up to the next midnight
            // A day's milliseconds end at 86399999; without this carry QTime would return an
            // invalid time for 86400000.
            date = date.addDays(1);
            ms -= 86400000;
        }
        return {date, QTime::fromMSecsSinceStartOfDay(int(ms))};
    }
    }
}

// Goes by the stored type, not the content: text such as "12" is not numeric here, while a bool is
// and takes part as 1 or 0.
bool isNumeric(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool: return true;
    default: return false;
    }
}

} // namespace

// Null and empty text give an empty string before any pattern is looked at, so a zero section or a
// literal is not shown for them.
QString format(const QVariant &value, const QString &pattern)
{
    if (!value.isValid() || value.isNull())
        return QString();
    const bool isText = value.typeId() == QMetaType::QString;
    if (isText && value.toString().isEmpty())
        return QString();

    QString numberPattern = pattern;
    // Names are matched before the date test, because each of them contains date letters ("fixed"
    // has a "d", "percent" an "n") and would pass as a date pattern.
    const bool named = namedNumberPattern(pattern, &numberPattern);
    if (!named && isDatePattern(pattern)) {
        const StoredDate when = toDateTime(value);
        // A value that stands for no date is shown as its own text rather than as a blank.
        return when.isValid() ? formatDateTime(when, pattern) : value.toString();
    }

    if (isNumeric(value))
        return formatNumber(value.toDouble(), numberPattern);
    if (isText) {
        // Text that reads as a number is formatted like one: "(1,250)" under "0.00" becomes
        // "-1250.00". Other text passes through unchanged.
        bool ok = false;
        const double number = parseNumber(value.toString(), &ok);
        return ok ? formatNumber(number, numberPattern) : value.toString();
    }
    // Without a pattern a date is shown day first; the "mm" here is the month, as it stands
    // between day and year.
    if (value.canConvert<QDateTime>() && pattern.isEmpty()) {
        const StoredDate when = toDateTime(value);
        if (when.isValid())
            return formatDateTime(when, QStringLiteral("dd-mm-yyyy"));
    }
    return value.toString();
}

namespace {

// Reads count digits at text[at]; -1 when any of them is not a digit.
int digits(const QString &text, qsizetype at, int count)
{
    // The caller must make sure that at + count lies within the text. Since no sign is accepted,
    // -1 cannot be confused with a value read.
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const QChar c = text.at(at + i);
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

} // namespace

StoredDate readStoredDate(const QString &text)
{
    // "yyyy-MM-dd", optionally followed by " HH:mm:ss" or "THH:mm:ss".
    if (text.size() != 10 && text.size() != 19)
        return {};
    if (text.at(4) != u'-' || text.at(7) != u'-')
        return {};
    const int year = digits(text, 0, 4);
    const int month = digits(text, 5, 2);
    const int day = digits(text, 8, 2);
    // The year needs a test of its own, because QDate accepts negative years; a month or day of -1
    // already fails in isValid.
    if (year < 0 || !QDate::isValid(year, month, day))
        return {};
    const QDate date(year, month, day);
    if (text.size() == 10)
        return {date, QTime(0, 0)};
    if ((text.at(10) != u' ' && text.at(10) != u'T') || text.at(13) != u':' || text.at(16) != u':')
        return {};
    const int hour = digits(text, 11, 2);
    const int minute = digits(text, 14, 2);
    const int second = digits(text, 17, 2);
    if (hour < 0 || minute < 0 || second < 0 || !QTime::isValid(hour, minute, second))
        return {};
    return {date, QTime(hour, minute, second)};
}

// The result is in local time. Where the stored digits must stay untouched by time-zone rules,
// readStoredDate is the one to use.
QDateTime parseStoredDate(const QString &text)
{
    const StoredDate stored = readStoredDate(text);
    return stored.isValid() ? QDateTime(stored.date, stored.time) : QDateTime();
}

QDate parseTypedDate(const QString &text)
{
    const QString t = text.trimmed();
    const QDate stored = QDate::fromString(t, Qt::ISODate);
    // The length test turns away an ISO date with more text after it, which Qt's reader may
    // accept.
    if (stored.isValid() && t.size() == 10)
        return stored;
    // Day, month and a four-digit year: with one separator kind between them, or run together.
    static const QRegularExpression separated(
        QStringLiteral("^(\\d{1,2})([-/.])(\\d{1,2})\\2(\\d{4})$"));
    // The empty second group keeps the numbering equal to the other form's, so day, month and year
    // are groups 1, 3 and 4 in both.
    static const QRegularExpression run(QStringLiteral("^(\\d{2})()(\\d{2})(\\d{4})$"));
    for (const QRegularExpression *form : {&separated, &run}) {
        const QRegularExpressionMatch match = form->match(t);
        // "5/3/2024" is 5 March 2024. Digits that fit the form but name no real day, such as
        // 31022024, give an invalid QDate.
        if (match.hasMatch())
            return QDate(match.captured(4).toInt(), match.captured(3).toInt(),
                         match.captured(1).toInt());
    }
    return {};
}

double parseNumber(const QString &text, bool *ok)
{
    // Set first, so that each early return below reports failure without further work.
    if (ok)
        *ok = false;
    QString t = text.trimmed();
    bool negative = false;
    if (t.size() >= 2 && t.startsWith(u'(') && t.endsWith(u')')) {
        negative = true;
        t = t.mid(1, t.size() - 2).trimmed();
    }
    // A sign is not looked for after parentheses, so "(-5)" keeps its minus and is refused by the
    // character check.
    if (!negative && (t.startsWith(u'-') || t.startsWith(u'+'))) {
        negative = t.startsWith(u'-');
        t = t.mid(1).trimmed();
    }
    // Commas only between groups of three digits of the whole part: "12,5" is no number, so
    // that a decimal comma is never read as a thousands separator (125).
    const qsizetype point = t.indexOf(u'.');
    QString whole = point < 0 ? t : t.left(point);
    if (whole.contains(u',')) {
        const QStringList groups = whole.split(u',');
        // The first group has one to three digits and the later ones exactly three: "1,234,567.5"
        // passes, "1234,567" does not. Commas after the point are not removed, so "1.234,5" fails
        // at the character check.
        if (groups.first().isEmpty() || groups.first().size() > 3)
            return 0.0;
        for (qsizetype g = 1; g < groups.size(); ++g) {
            if (groups.at(g).size() != 3)
                return 0.0;
        }
        whole.remove(u',');
        t = point < 0 ? whole : whole + t.mid(point);
    }
    if (t.isEmpty() || t == u".")
        return 0.0;
    for (const QChar c : t)
        if ((c < u'0' || c > u'9') && c != u'.')
            return 0.0;
    bool converted = false;
    const double value = t.toDouble(&converted);
    if (!converted)
        return 0.0;
    if (ok)
        *ok = true;
    return negative ? -value : value;
}

std::optional<double> number(const QString &text)
{
    bool ok = false;
    const double value = parseNumber(text, &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

double leadingNumber(const QString &text)
{
    // The longest start that may read as a number: a sign, a first group of digits, further
    // groups of three after a comma (while the first is a group), a point and its digits.
    const QString t = text.trimmed();
    // Answers false past the end, so the look-ahead below needs no bounds checks of its own.
    const auto digitAt = [&t](qsizetype i) {
        return i < t.size() && t.at(i) >= u'0' && t.at(i) <= u'9';
    };
    qsizetype end = 0;
    if (end < t.size() && (t.at(end) == u'-' || t.at(end) == u'+'))
        ++end;
    const qsizetype digitsFrom = end;
    while (digitAt(end))
        ++end;
    // A comma group counts only if exactly three digits follow: "1,250 kg" gives 1250, but "12,5"
    // stops at 12 and "1,2500" at 1.
    if (end - digitsFrom >= 1 && end - digitsFrom <= 3) {
        while (end < t.size() && t.at(end) == u',' && digitAt(end + 1) && digitAt(end + 2)
               && digitAt(end + 3) && !digitAt(end + 4))
            end += 4;
    }
    if (end < t.size() && t.at(end) == u'.') {
        ++end;
        while (digitAt(end))
            ++end;
    }
    // The piece still goes through parseNumber. Text that starts with no number leaves an empty
    // piece and gives 0, which looks the same as a real zero.
    bool ok = false;
    const double value = parseNumber(t.left(end), &ok);
    return ok ? value : 0.0;
}

std::optional<int> shownDecimals(const QString &pattern)
{
    QString numberPattern = pattern;
    const bool named = namedNumberPattern(pattern, &numberPattern);
    // General numbers have no fixed count of decimals and dates have none at all, so both give
    // nullopt.
    if (numberPattern.isEmpty() || (!named && isDatePattern(pattern)))
        return std::nullopt;
    // Only the first section counts, and "#" places are included: "0.0##" gives 3.
    return parseNumberSection(splitSections(numberPattern).first()).maxDecimals;
}

std::optional<double> numberOf(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    if (isNumeric(value)) {
        bool ok = false;
        const double number = value.toDouble(&ok);
        return ok && std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
    }
    // Other types count through their text, so a date gives nullopt: the dashes in its text are
    // refused by parseNumber.
    if (value.typeId() == QMetaType::QString || value.canConvert<QString>())
        return number(value.toString());
    return std::nullopt;
}

QString plainText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    // A bool is left out, so that it appears as "true" or "false" and not as 1 or 0.
    if (isNumeric(value) && value.typeId() != QMetaType::Bool)
        return formatGeneralNumber(value.toDouble());
    return value.toString();
}

QString refusedValueTitle()
{
    return QStringLiteral("Invalid Value");
}

namespace {

// A typed text as a message quotes it: whole when short, else its start and "…" (a surrogate
// pair is not split).
QString quoted(const QString &typed)
{
    constexpr qsizetype shown = 40;
    if (typed.size() <= shown)
        return u'"' + typed + u'"';
    qsizetype kept = shown;
    // If the 40th unit is the first half of a pair, only 39 are kept.
    if (typed.at(kept - 1).isHighSurrogate())
        --kept;
    return u'"' + typed.left(kept) + QStringLiteral("…\"");
}

QString givenNumber(const QString &bound, double value, int places, const QString &unit)
{
    // places of 2 builds "#,##0.00". The zeros are compulsory, so 1250.5 is shown as 1,250.50.
    const QString pattern =
        places > 0 ? QStringLiteral("#,##0.") + QString(places, u'0') : QStringLiteral("#,##0");
    return QStringLiteral("Give a number ") + bound + u' ' + format(value, pattern)
           + (unit.isEmpty() ? QString() : QStringLiteral(" ") + unit) + QStringLiteral(".");
}

} // namespace

QString refusedValue(const QString &typed, const QString &limit)
{
    return refusedShown(quoted(typed), limit);
}

QString refusedShown(const QString &shown, const QString &limit)
{
    return shown + QStringLiteral(" cannot be taken. ") + limit;
}

QString refusedNumber(const QString &typed, const QString &limit)
{
    // "12,5" and "1e5" are told the number form, while "100000000" reads as a number and is told
    // the limit.
    return refusedValue(typed, number(typed) ? limit : numberForm());
}

QString numberForm()
{
    return QStringLiteral("Give a number such as 1,250.50, with a point before the decimals and "
                          "commas only between thousands.");
}

QString numberUpTo(double highest, int places, const QString &unit)
{
    return givenNumber(QStringLiteral("up to"), highest, places, unit);
}

QString numberDownTo(double lowest, int places, const QString &unit)
{
    return givenNumber(QStringLiteral("down to"), lowest, places, unit);
}

QString pointHeld()
{
    return QStringLiteral("The value already holds a decimal point, and a number has only one.");
}

QString backspaceAloneAt(double highest)
{
    return QStringLiteral("The value stands at the limit or above it, so only Backspace is taken. ")
           + numberUpTo(highest);
}

QString atMostCharacters(int count)
{
    return QStringLiteral("Give at most %1 characters.").arg(count);
}

QString cutToLength(const QString &typed, int count)
{
    // The quotation stops at 40 characters whatever count is, so the quoted start can be shorter
    // than the part that is kept.
    return quoted(typed) + QStringLiteral(" is cut to its first %1 characters. ").arg(count)
           + atMostCharacters(count);
}

std::optional<qint64> wholeNumber(const QString &text)
{
    // Nine digits at most keeps the result up to 999,999,999, which also fits a 32-bit int. Signs,
    // spaces and separators are refused; leading zeros are accepted, so "007" is 7.
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    return text.toLongLong();
}

QString listed(const QStringList &parts)
{
    // value(0) gives an empty string for an empty list and the part itself for a single one. Three
    // parts become "a, b and c".
    if (parts.size() < 2)
        return parts.value(0);
    return parts.first(parts.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ")
           + parts.last();
}

} // namespace meridex::Formats
