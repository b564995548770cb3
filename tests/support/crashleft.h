#pragma once

#include <QString>

#include <functional>

namespace meridex {

class Connection;

// Copies the data file that `open` has open, kept with its log, to `target` as a crash of the
// program at this moment leaves it: the file, its log beside it ("-wal") and, withIndex, the
// log's index ("-shm"). The log's copier has finished first and nothing writes meanwhile, so
// the copies are what a process killed now leaves behind. Files at target are replaced.
void copyAsACrashLeavesIt(Connection &open, const QString &target, bool withIndex = true);

// Runs `commit` (writes of `open`'s) and copies the files as a crash right after it leaves them
// (see copyAsACrashLeavesIt): meanwhile a reader holds the log's copier back, so that what the
// commit wrote lies in the log alone and the log's index records none of it as copied.
void copyAsACrashRightAfter(Connection &open, const std::function<void()> &commit,
                            const QString &target, bool withIndex = true);

} // namespace meridex
