/*
 * Compares loosely typed field values and turns criteria, given as factory calls or as text, into
 * row tests. Each test is a function that receives a getter, asks it for fields by name and
 * answers yes or no; a criterion without a test matches every row. Criteria::parse hands the text
 * to a recursive descent parser that keeps one token of lookahead and joins the tests of the
 * factories with && and ||. Comparisons with =, <>, <, <=, > and >= end in compareValues, which
 * tries dates, then numbers, then text without regard to case.
 */
#include "platform/db/recordsetdata.h"

#include "base/formats.h"

#include <QDateTime>
#include <QRegularExpression>
#include <cmath>

namespace meridex {

namespace {

using Getter = std::function<QVariant(const QString &)>;

bool isDateType(const QVariant &value)
{
    const int type = value.metaType().id();
    return type == QMetaType::QDate || type == QMetaType::QDateTime;
}

// A plain date becomes midnight of that day, so it equals a date and time only at 00:00. Other
// types go through their text, and text that is not a stored date gives nullopt, which lets
// compareValues try the next way.
std::optional<QDateTime> toDateTime(const QVariant &value)
{
    if (value.metaType().id() == QMetaType::QDate)
        return QDateTime(value.toDate(), QTime(0, 0));
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime();
    const QDateTime stored = Formats::parseStoredDate(value.toString().trimmed());
    if (stored.isValid())
        return stored;
    return std::nullopt;
}

std::optional<double> toNumber(const QVariant &value)
{
    if (isNumberType(value))
        return value.toDouble();
    if (value.metaType().id() != QMetaType::QString)
        return std::nullopt;
    bool ok = false;
    const double number = value.toString().trimmed().toDouble(&ok);
    return ok ? std::optional<double>(number) : std::nullopt;
}

int compareNumbers(double a, double b)
{
    // Values read back from REAL columns carry binary noise; a relative tolerance keeps
    // 0.1 + 0.2 equal to 0.3 without merging values that differ in any printed digit.
    const double scale = std::max({1.0, std::fabs(a), std::fabs(b)});
    // The scale is at least 1.0, so the tolerance does not shrink towards zero for small values.
    // 0.1 + 0.2 differs from 0.3 by about 5.6e-17, far below 1e-9, and counts as equal.
    if (std::fabs(a - b) <= 1e-9 * scale)
        return 0;
    return a < b ? -1 : 1;
}

} // namespace

// Bool counts as a number, so a true field equals the 1 that the parser makes of Yes or True.
bool isNumberType(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar: return true;
    default: return false;
    }
}

// Returns -1, 0 or 1. One typed side is enough to choose the way of comparing: the text "10"
// against the number 9 compares as numbers and is greater, while "10" against "9", both text,
// compares as text and is less.
int compareValues(const QVariant &a, const QVariant &b)
{
    // Null sorts before every value: with only a null this gives 0 - 1 = -1, with only b null 1 -
    // 0 = 1, and with both null 0.
    if (a.isNull() || b.isNull())
        return int(!a.isNull()) - int(!b.isNull());
    if (isDateType(a) || isDateType(b)) {
        const auto da = toDateTime(a);
        const auto db = toDateTime(b);
        // When either side cannot be read as a date, the pair falls through to the number and text
        // comparisons instead of failing.
        if (da && db)
            return *da < *db ? -1 : (*db < *da ? 1 : 0);
    }
    if (isNumberType(a) || isNumberType(b)) {
        const auto na = toNumber(a);
        const auto nb = toNumber(b);
        if (na && nb)
            return compareNumbers(*na, *nb);
    }
    const int result = QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

// Unlike compareValues, which returns 0 for two nulls, this treats null as equal to nothing, not
// even another null.
bool sameValue(const QVariant &a, const QVariant &b)
{
    return !a.isNull() && !b.isNull() && compareValues(a, b) == 0;
}

// ---------------------------------------------------------------------------------------------
// Factories

Criteria::Criteria() = default;

namespace {

// Shared body of the comparing factories: accept receives the sign from compareValues and decides.
// Field and value are captured by copy, so the test may outlive the caller's arguments. A null on
// either side makes the test false whatever accept would say, since compareValues would otherwise
// rank null below every value.
Criteria::Test comparison(const QString &field, const QVariant &value, bool (*accept)(int))
{
    return [field, value, accept](const Getter &get) {
        const QVariant current = get(field);
        return !current.isNull() && !value.isNull() && accept(compareValues(current, value));
    };
}

} // namespace

// Building a Criteria from a Test goes through a small helper, since mTest is private and the
// helper functions below are not members.
struct CriteriaAccess
{
    static Criteria make(Criteria::Test test)
    {
        Criteria c;
        c.mTest = std::move(test);
        return c;
    }
    static const Criteria::Test &test(const Criteria &c) { return c.mTest; }
};

// A null value asks for rows where the field is null, because comparison() would match no row with
// it.
Criteria Criteria::equals(const QString &field, const QVariant &value)
{
    if (value.isNull())
        return isNull(field);
    return CriteriaAccess::make(comparison(field, value, [](int r) { return r == 0; }));
}

// With a null value this matches the rows whose field is filled. With any other value a null field
// does not match, so notEquals(field, 5) leaves out rows where the field is null.
Criteria Criteria::notEquals(const QString &field, const QVariant &value)
{
    if (value.isNull())
        return CriteriaAccess::make([field](const Getter &get) { return !get(field).isNull(); });
    return CriteriaAccess::make(comparison(field, value, [](int r) { return r != 0; }));
}

// In this and the three factories after it, a null field or a null value matches nothing.
Criteria Criteria::less(const QString &field, const QVariant &value)
{
    return CriteriaAccess::make(comparison(field, value, [](int r) { return r < 0; }));
}

Criteria Criteria::lessOrEqual(const QString &field, const QVariant &value)
{
    return CriteriaAccess::make(comparison(field, value, [](int r) { return r <= 0; }));
}

Criteria Criteria::greater(const QString &field, const QVariant &value)
{
    return CriteriaAccess::make(comparison(field, value, [](int r) { return r > 0; }));
}

Criteria Criteria::greaterOrEqual(const QString &field, const QVariant &value)
{
    return CriteriaAccess::make(comparison(field, value, [](int r) { return r >= 0; }));
}

// The text is matched literally, without wildcards; an empty text matches every field that is not
// null.
Criteria Criteria::contains(const QString &field, const QString &text)
{
    return CriteriaAccess::make([field, text](const Getter &get) {
        const QVariant current = get(field);
        return !current.isNull() && current.toString().contains(text, Qt::CaseInsensitive);
    });
}

Criteria Criteria::startsWith(const QString &field, const QString &text)
{
    return CriteriaAccess::make([field, text](const Getter &get) {
        const QVariant current = get(field);
        return !current.isNull() && current.toString().startsWith(text, Qt::CaseInsensitive);
    });
}

Criteria Criteria::isNull(const QString &field)
{
    return CriteriaAccess::make([field](const Getter &get) { return get(field).isNull(); });
}

// An empty side matches every row, so the result is simply the other side. The check also keeps an
// empty std::function out of the lambda, where calling it would throw.
Criteria Criteria::operator&&(const Criteria &other) const
{
    if (!mTest)
        return other;
    if (!other.mTest)
        return *this;
    return CriteriaAccess::make(
        [a = mTest, b = other.mTest](const Getter &get) { return a(get) && b(get); });
}

Criteria Criteria::operator||(const Criteria &other) const
{
    // An empty criterion matches every row, so either side being empty matches everything.
    if (!mTest || !other.mTest)
        return Criteria();
    return CriteriaAccess::make(
        [a = mTest, b = other.mTest](const Getter &get) { return a(get) || b(get); });
}

// ---------------------------------------------------------------------------------------------
// Parsing constant criteria

namespace {

// For quoted text, text holds the content without its quotes; value is filled only for Text,
// Number and Date. Operator also marks input that could not be read, in which case advance() has
// set the parser's error as well.
struct Token
{
    enum Kind { End, Word, Text, Number, Date, Operator, Open, Close } kind = End;
    QString text;
    QVariant value;
};

// Each parse method expects mToken to be the first token of its part and leaves it on the token
// after that part. Or binds loosest, then And, then Not, so "a = 1 or b = 2 and c = 3" reads as a
// = 1 or (b = 2 and c = 3).
class CriteriaParser
{
public:
    explicit CriteriaParser(const QString &source) : mSource(source) { advance(); }

    std::optional<Criteria> parseAll()
    {
        auto result = parseOr();
        // Whatever follows a complete criterion is an error: in "a = 1 b" the parse stops at b,
        // which no rule takes.
        if (result && mToken.kind != Token::End)
            return fail(QStringLiteral("Unexpected \"%1\".").arg(mToken.text));
        return result;
    }
    QString error() const { return mError; }

private:
    std::nullopt_t fail(const QString &message)
    {
        // The first message wins. When advance() has already said why a token is unreadable, the
        // more general complaint of the parse method that meets it is dropped.
        if (mError.isEmpty())
            mError = message;
        return std::nullopt;
    }

    bool isKeyword(const char *word) const
    {
        return mToken.kind == Token::Word
               && mToken.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }

    std::optional<Criteria> parseOr()
    {
        auto left = parseAnd();
        while (left && isKeyword("or")) {
            advance();
            auto right = parseAnd();
            if (!right)
                return std::nullopt;
            left = *left || *right;
        }
        return left;
    }

    std::optional<Criteria> parseAnd()
    {
        auto left = parseNot();
        while (left && isKeyword("and")) {
            advance();
            auto right = parseNot();
            if (!right)
                return std::nullopt;
            left = *left && *right;
        }
        return left;
    }

    std::optional<Criteria> parseNot()
    {
        // Not applies to the next condition only, so "not a = 1 and b = 2" is (not a = 1) and b =
        // 2. The recursion allows Not to be repeated.
        if (isKeyword("not")) {
            advance();
            auto inner = parseNot();
            if (!inner)
                return std::nullopt;
            return negate(*inner);
        }
        if (mToken.kind == Token::Open) {
            advance();
            auto inner = parseOr();
            if (!inner)
                return std::nullopt;
            if (mToken.kind != Token::Close)
                return fail(QStringLiteral("Missing \")\"."));
            advance();
            return inner;
        }
        return parseComparison();
    }

    // This is plain logical negation, so it differs from <> on null fields: "not a = 5" matches a
    // row where a is null, while "a <> 5" does not. An empty criterion matches every row, so its
    // negation matches none.
    static Criteria negate(const Criteria &inner)
    {
        Criteria::Test test = CriteriaAccess::test(inner);
        if (!test)
            return CriteriaAccess::make([](const Getter &) { return false; });
        return CriteriaAccess::make([test](const Getter &get) { return !test(get); });
    }

    std::optional<Criteria> parseComparison()
    {
        if (mToken.kind != Token::Word)
            return fail(QStringLiteral("A field name is expected at \"%1\".").arg(mToken.text));
        QString field = mToken.text;
        // A qualified name ("Table.Column") names the record set's column.
        if (const int dot = field.lastIndexOf(QLatin1Char('.')); dot >= 0)
            field = field.mid(dot + 1);
        advance();

        if (isKeyword("is")) {
            advance();
            bool negated = false;
            if (isKeyword("not")) {
                negated = true;
                advance();
            }
            if (!isKeyword("null"))
                return fail(QStringLiteral("\"Null\" is expected after \"Is\"."));
            advance();
            const Criteria test = Criteria::isNull(field);
            return negated ? negate(test) : test;
        }

        bool negated = false;
        if (isKeyword("not")) {
            negated = true;
            advance();
            if (!isKeyword("like"))
                return fail(QStringLiteral("\"Like\" is expected after \"Not\"."));
        }
        if (isKeyword("like")) {
            advance();
            if (mToken.kind != Token::Text)
                return fail(QStringLiteral("A quoted pattern is expected after \"Like\"."));
            // The pattern must be taken before advance(), which replaces mToken.
            const Criteria test = like(field, mToken.text);
            advance();
            return negated ? negate(test) : test;
        }

        if (mToken.kind != Token::Operator)
            return fail(QStringLiteral("A comparison is expected after \"%1\".").arg(field));
        const QString op = mToken.text;
        advance();
        const auto value = parseValue();
        if (!value)
            return std::nullopt;
        if (op == QLatin1String("="))
            return Criteria::equals(field, *value);
        if (op == QLatin1String("<>"))
            return Criteria::notEquals(field, *value);
        // Equality with Null has been dealt with above, where it becomes a test for null. The
        // ordering operators would match no row, so they are reported instead.
        if (value->isNull())
            return fail(QStringLiteral("Null can only be compared with = or <>."));
        if (op == QLatin1String("<"))
            return Criteria::less(field, *value);
        if (op == QLatin1String("<="))
            return Criteria::lessOrEqual(field, *value);
        if (op == QLatin1String(">"))
            return Criteria::greater(field, *value);
        // Reached for ">=", but also for an unreadable character that arrived as an Operator
        // token. In that case the error is already set, and parse() discards this result.
        return Criteria::greaterOrEqual(field, *value);
    }

    // The literal Null comes back as an optional that holds a null QVariant, which the caller can
    // tell from nullopt, the sign of a failure.
    std::optional<QVariant> parseValue()
    {
        QVariant value;
        if (mToken.kind == Token::Text || mToken.kind == Token::Number
            || mToken.kind == Token::Date)
            value = mToken.value;
        else if (isKeyword("null"))
            value = QVariant();
        else if (isKeyword("yes") || isKeyword("true"))
            value = 1;
        else if (isKeyword("no") || isKeyword("false"))
            value = 0;
        else
            return fail(QStringLiteral("A value is expected at \"%1\".").arg(mToken.text));
        advance();
        return value;
    }

    // '%' stands for any run of characters and '_' for one; everything else matches itself.
    static Criteria like(const QString &field, const QString &pattern)
    {
        QString expression;
        for (const QChar c : pattern) {
            if (c == QLatin1Char('%'))
                expression += QStringLiteral(".*");
            else if (c == QLatin1Char('_'))
                expression += QLatin1Char('.');
            else
                expression += QRegularExpression::escape(QString(c));
        }
        // Anchoring makes the pattern cover the whole text, so "ab" does not match "abc" but "ab%"
        // does. The dot option lets % and _ match line breaks too.
        const QRegularExpression regex(QRegularExpression::anchoredPattern(expression),
                                       QRegularExpression::CaseInsensitiveOption
                                           | QRegularExpression::DotMatchesEverythingOption);
        return CriteriaAccess::make([field, regex](const Getter &get) {
            const QVariant current = get(field);
            return !current.isNull() && regex.match(current.toString()).hasMatch();
        });
    }

    void advance();

    const QString mSource;
    int mPos = 0;
    Token mToken;
    QString mError;
};

// Reads the next token into mToken and leaves mPos just behind it. Resetting the token first means
// that the end of the source yields End. On unreadable input it sets mError directly and still
// returns a token, so the parse goes on to its own failure or to the check in parse().
void CriteriaParser::advance()
{
    while (mPos < mSource.size() && mSource.at(mPos).isSpace())
        ++mPos;
    mToken = Token();
    if (mPos >= mSource.size())
        return;
    const int start = mPos;
    const QChar c = mSource.at(mPos);
    // Captures mPos by reference, so it returns the text from the token's start up to wherever
    // mPos stands at the call.
    auto fromStart = [&] { return mSource.mid(start, mPos - start); };

    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
        // A quoted text; the quote doubled stands for itself.
        QString text;
        ++mPos;
        while (true) {
            if (mPos >= mSource.size()) {
                mToken.kind = Token::Operator; // not a valid operand: reported by the caller
                mToken.text = fromStart();
                mError = QStringLiteral("Unterminated quoted text.");
                return;
            }
            if (mSource.at(mPos) == c) {
                // Only the quote sign that opened the text closes or doubles: 'O''Brien' gives
                // O'Brien, and a single quote inside double quotes is an ordinary character.
                if (mPos + 1 < mSource.size() && mSource.at(mPos + 1) == c) {
                    text += c;
                    mPos += 2;
                    continue;
                }
                ++mPos;
                break;
            }
            text += mSource.at(mPos++);
        }
        mToken.kind = Token::Text;
        mToken.text = text;
        mToken.value = text;
    } else if (c == QLatin1Char('#')) {
        const int end = mSource.indexOf(QLatin1Char('#'), mPos + 1);
        mPos = end < 0 ? mSource.size() : end + 1;
        mToken.text = fromStart();
        // For #2024-03-05# starting at 4, end is 15, and mid(5, 10) takes the ten characters
        // between the signs. Without a closing sign inner stays empty, which is no valid date, so
        // the error below is set.
        const QString inner =
            end < 0 ? QString() : mSource.mid(start + 1, end - start - 1).trimmed();
        QDate date = QDate::fromString(inner, QStringLiteral("yyyy-MM-dd"));
        if (!date.isValid())
            date = QDate::fromString(inner, QStringLiteral("MM-dd-yyyy"));
        if (date.isValid()) {
            mToken.kind = Token::Date;
            mToken.value = date;
        } else {
            mToken.kind = Token::Operator;
            mError = QStringLiteral("\"%1\" is not a date.").arg(mToken.text);
        }
    } else if (c.isDigit()
               || ((c == QLatin1Char('-') || c == QLatin1Char('.')) && mPos + 1 < mSource.size()
                   && (mSource.at(mPos + 1).isDigit()
                       || mSource.at(mPos + 1) == QLatin1Char('.')))) {
        ++mPos;
        // Takes every digit and dot that follows, so "1.2.3" is read as one piece and rejected as
        // a number rather than split in two.
        while (mPos < mSource.size()
               && (mSource.at(mPos).isDigit() || mSource.at(mPos) == QLatin1Char('.')))
            ++mPos;
        mToken.text = fromStart();
        bool ok = false;
        const qlonglong whole = mToken.text.toLongLong(&ok);
        // A whole number stays an integer; "1.5", or one too large for 64 bits, becomes a double.
        // The second conversion overwrites ok, so afterwards ok tells whether either one
        // succeeded.
        mToken.value = ok ? QVariant(whole) : QVariant(mToken.text.toDouble(&ok));
        mToken.kind = ok ? Token::Number : Token::Operator;
        if (!ok)
            mError = QStringLiteral("\"%1\" is not a number.").arg(mToken.text);
    } else if (c == QLatin1Char('[')) {
        const int end = mSource.indexOf(QLatin1Char(']'), mPos);
        mPos = end < 0 ? mSource.size() : end + 1;
        mToken.kind = Token::Word;
        // Brackets allow names with spaces: [Unit Price] gives Unit Price. Without a closing
        // bracket the name runs to the end of the source.
        mToken.text = mSource.mid(start + 1, (end < 0 ? mSource.size() : end) - start - 1);
    } else if (c.isLetter() || c == QLatin1Char('_')) {
        // Dots belong to the word, so a qualified name arrives as one token and parseComparison()
        // takes it apart.
        while (mPos < mSource.size()
               && (mSource.at(mPos).isLetterOrNumber() || mSource.at(mPos) == QLatin1Char('_')
                   || mSource.at(mPos) == QLatin1Char('.')))
            ++mPos;
        mToken.kind = Token::Word;
        mToken.text = fromStart();
    } else if (c == QLatin1Char('(') || c == QLatin1Char(')')) {
        ++mPos;
        mToken.kind = c == QLatin1Char('(') ? Token::Open : Token::Close;
        mToken.text = fromStart();
    } else {
        // The longer operators must come before their first characters, or "<=" would be read as
        // "<" followed by a stray "=".
        static const QStringList operators = {
            QStringLiteral("<="), QStringLiteral(">="), QStringLiteral("<>"), QStringLiteral("!="),
            QStringLiteral("="),  QStringLiteral("<"),  QStringLiteral(">")};
        for (const QString &op : operators) {
            if (QStringView(mSource).mid(mPos).startsWith(op)) {
                mPos += int(op.size());
                mToken.kind = Token::Operator;
                // Both spellings of "not equal" become "<>", the only one parseComparison() tests
                // for.
                mToken.text = op == QLatin1String("!=") ? QStringLiteral("<>") : op;
                return;
            }
        }
        ++mPos;
        mToken.kind = Token::Operator;
        mToken.text = fromStart();
        mError = QStringLiteral("Unexpected \"%1\".").arg(mToken.text);
    }
}

} // namespace

// Blank text gives the empty criterion, which matches every row. Text that cannot be read gives
// one that matches no row, so a mistyped filter does not select everything. *error is written only
// on failure, so a caller that reads it must pass in an empty string.
Criteria Criteria::parse(const QString &text, QString *error)
{
    if (text.trimmed().isEmpty())
        return Criteria();
    CriteriaParser parser(text);
    const auto result = parser.parseAll();
    // A result alone is not enough: "a ! 5" parses as a comparison although its operator is
    // unreadable, and only the recorded error shows it.
    if (result && parser.error().isEmpty())
        return *result;
    if (error)
        *error = QStringLiteral("Cannot read the criterion \"%1\": %2").arg(text, parser.error());
    return CriteriaAccess::make([](const Getter &) { return false; });
}

} // namespace meridex
