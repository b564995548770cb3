#pragma once

#include <QDateTime>
#include <QString>

namespace meridex {

// The file name the back-up program proposes:
// "Meridex Back-Up (Date dd-mm-yy) (Time hh-mm-ss am/pm)", e.g.
// "Meridex Back-Up (Date 05-03-24) (Time 02-07-09 pm)".
QString backUpFileName(const QDateTime &when);

// Writes a compacted, consistent copy of the data file at source to target (replacing a file
// there only once the copy is complete). On failure returns false with *error saying in words
// what went wrong (the data file missing, in use or damaged, the target's disk full, a target
// that cannot be written) and what to do, the engine's text following as a detail; whatever
// the copy began is removed, and any file at target is left as it was.
bool copyDataFile(const QString &source, const QString &target, QString *error = nullptr);

} // namespace meridex
