#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

class QDate;
class QDateTime;

namespace meridex {

// Quotes a table or column name for SQL text ("Desc" -> "\"Desc\""). Names come only from code
// (the schema description and query constants), never from typed text.
QString quoteIdentifier(const QString &name);

// "INSERT INTO "table" ("a", "b") VALUES (?, ?)" for the given columns, values to be bound in
// the same order.
QString insertStatement(const QString &table, const QStringList &columns);

// LIKE patterns for typed text. Every pattern is matched with the clause likeEscapeClause()
// after the placeholder, e.g. "AccName LIKE ? " + likeEscapeClause(); '%', '_' and the escape
// character in the typed text then match only themselves. Case is ignored (ASCII letters).
QString likeEscaped(const QString &typed);    // the typed text with % _ \ escaped
QString likeContains(const QString &typed);   // '%' + typed + '%'
QString likeStartsWith(const QString &typed); // typed + '%'
// '%' + typed + '%' where the typed '%' and '_' keep their wildcard meaning (only the escape
// character is escaped), for the few searches whose operator types patterns.
QString likeContainsPattern(const QString &typed);
QString likeEscapeClause(); // "ESCAPE '\'"

// The text as the data file's text columns compare it (COLLATE NOCASE): its UTF-8 bytes with
// the ASCII letters in lower case, letters beyond ASCII as they stand ("Ä" and "ä" differ), so
// that answers read from the file and kept under it match as the file matches.
QByteArray nocaseKey(const QString &text);

// Values to bind for date and date-time columns: ISO text "yyyy-MM-dd" and
// "yyyy-MM-dd HH:mm:ss", or NULL for an invalid date. (Binding a QDateTime directly would store
// "yyyy-MM-ddTHH:mm:ss.zzz", which sorts and compares differently.)
QVariant sqlDate(const QDate &date);
QVariant sqlDateTime(const QDateTime &dateTime);

} // namespace meridex
