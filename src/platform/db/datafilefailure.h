#pragma once

#include <QString>

namespace meridex {

// What the operator reads when the data file cannot serve the program at start-up: the file
// named in full, what is wrong with it in words, and what to do; the engine's own text follows
// as a detail. path: the data file; engineText: the failure as the data layer reported it
// (SQLite's fixed texts tell a file that is no database, a read-only file, a file in use and a
// full disk apart).
QString dataFileFailure(const QString &path, const QString &engineText);

} // namespace meridex
