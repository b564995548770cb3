#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace meridex {

class Connection;

// The queries behind a pick list: every entry, or the entries matching what was typed.
struct PickQuery
{
    QString fullSql;   // every entry, in list order
    QString filterSql; // the entries matching one bound LIKE pattern (written with the
                       // escape clause of sqltext.h); the typed text is bound escaped
    QString keyField;  // the value an entry stands for (the bound column)
    QString textField; // what an entry shows
    // The typed '%' and '_' keep their wildcard meaning in the pattern (still bound, never
    // part of the SQL text).
    bool typedWildcards = false;
};

// The entries for typed text (all for empty text, else those whose text contains it), each with
// its fields under their lower-case names; nullopt with *error when the query failed.
std::optional<QList<QVariantMap>> pickEntries(const Connection &connection, const PickQuery &query,
                                              const QString &typed, QString *error = nullptr);

} // namespace meridex
