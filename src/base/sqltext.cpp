/*
 * Builds SQL fragments and bindable values. Identifiers are quoted into the text while data is
 * left to "?" marks, and typed search text becomes a LIKE pattern that reads correctly only when
 * likeEscapeClause() follows it in the statement.
 */
#include "base/sqltext.h"

#include <QDate>
#include <QDateTime>

namespace meridex {

namespace {
constexpr QChar EscapeChar = u'\\';
}

QString quoteIdentifier(const QString &name)
{
    QString quoted = name;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// "ABC" gives "abc", but "É" keeps its bytes, so accented letters still differ by case.
QByteArray nocaseKey(const QString &text)
{
    return text.toUtf8().toLower(); // QByteArray folds ASCII letters only
}

QString insertStatement(const QString &table, const QStringList &columns)
{
    // Both lists grow together, so values must be bound in the order of columns.
    QStringList names;
    QStringList marks;
    for (const QString &column : columns) {
        names << quoteIdentifier(column);
        marks << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO ") + quoteIdentifier(table) + QStringLiteral(" (")
           + names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
           + marks.join(QStringLiteral(", ")) + u')';
}

QString likeEscaped(const QString &typed)
{
    QString escaped;
    escaped.reserve(typed.size() + 4);
    for (const QChar c : typed) {
        if (c == u'%' || c == u'_' || c == EscapeChar)
            escaped += EscapeChar;
        escaped += c;
    }
    return escaped;
}

QString likeContains(const QString &typed)
{
    return u'%' + likeEscaped(typed) + u'%';
}

QString likeContainsPattern(const QString &typed)
{
    QString pattern = typed;
    // Only the backslash is doubled, so a typed % or _ stays a wildcard.
    pattern.replace(EscapeChar, QString(2, EscapeChar));
    return u'%' + pattern + u'%';
}

QString likeStartsWith(const QString &typed)
{
    return likeEscaped(typed) + u'%';
}

QString likeEscapeClause()
{
    return QStringLiteral("ESCAPE '\\'");
}

// An invalid date gives an invalid QVariant, which binds as NULL.
QVariant sqlDate(const QDate &date)
{
    return date.isValid() ? QVariant(date.toString(Qt::ISODate)) : QVariant();
}

QVariant sqlDateTime(const QDateTime &dateTime)
{
    return dateTime.isValid() ? QVariant(dateTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                              : QVariant();
}

} // namespace meridex
