#pragma once

#include <QString>

namespace meridex {

// Gives a caller that asked for the reason of a failure (error not null) its text; false, so
// that a failing step can end with `return setError(error, ...)`.
inline bool setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace meridex
