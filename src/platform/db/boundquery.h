#pragma once

#include <QString>
#include <QVariantList>

namespace meridex {

// A query with its bound parameters, in the order of its "?" placeholders.
struct BoundQuery
{
    QString sql;
    QVariantList params;
};

} // namespace meridex
