#pragma once

#include <QString>

namespace meridex {

class Connection;

// Copies the data file that `open` has open, kept with its log, to `target` as a crash of the
// program at this moment leaves it: the file, its log beside it ("-wal") and, withIndex, the
// log's index ("-shm"). The log's copier has finished first and nothing writes meanwhile, so
// the copies are what a process killed now leaves behind. Files at target are replaced.
void copyAsACrashLeavesIt(Connection &open, const QString &target, bool withIndex = true);

} // namespace meridex
