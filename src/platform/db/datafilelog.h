#pragma once

#include "platform/db/datafilemark.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace meridex {

class DataFileHandle;

// What the engine's write-ahead log beside a data file means for opening it.
enum class LogState {
    Nothing,   // no log, or none of its frames would be copied into the file
    InUse,     // a connection of some running program has it open: the engine's own business
    ToReplay,  // a log a crash left, and the file fits it as far as its pages can tell
    Foreign,   // a log that does not belong to the file: reading the file with it would damage it
    Unreadable // the log or the file cannot be read to tell
};

struct LogBeside
{
    LogState state = LogState::Nothing;
    QString detail;       // why the log does not belong, or why it cannot be read
    quint32 pageSize = 0; // ToReplay: the size of the log's pages (and the file's)
    LogMarks marks;       // ToReplay: the data file's marks in the frames the engine will take
};

// Weighs the log "<file>-wal" (and its index "<file>-shm") that the engine would read with the
// data file at realPath (links resolved), whose first 100 bytes are header, without changing or
// making any file. The engine finds a log by the file's name alone and copies what it holds into
// the file, whatever file now lies under that name: after a crash, a copy put back over the data
// file would be overwritten page by page with the pages of the file the log was written for.
// The engine's log carries nothing that names its file, so what can be told is told:
//   - a file closed whole (kept with its rollback journal, as the program leaves it at rest, and
//     as every back-up is written) never has a log of its own: the program puts it back to its
//     journal only after its log is copied and gone;
//   - the log's pages are of the file's page size;
//   - where the log's index says how many of its frames the engine copied into the file before
//     the crash, the file holds those pages as copied that the log does not hold again later.
// Where the index records nothing as copied (a crash right after a commit, before its copy), or
// there is no index, little or nothing can be compared: a copy of the file taken while the program
// ran passes, and the caller weighs the data file's marks the log holds against the file's
// (weighMark, datafilemark.h). Cheap when no crash left a log: one look for the log file; reading
// a log reads it once. The file itself is read through the process's handle of it, data.
LogBeside weighLogBeside(const QString &realPath, const QByteArray &header,
                         const DataFileHandle &data);

// The same weighing the quick way, where the log's index a crash left is whole (both copies of
// its header alike, its checksum right, of this log's salts and page size, its last commit the
// log's last): the frames the engine will take and their pages are the index's, and no page is
// checksummed. markPage is the page of the data file's mark as the file alone's schema names
// it, and the log's first and last frames of that page must hold marks; the log must keep the
// file's schema (its last copy of the first page keeps the file's schema cookie and application
// id), so that the schema read from the file alone is the one read with the log. ToReplay with
// the marks, or nullopt wherever the quick way cannot tell or finds anything but ToReplay: the
// caller then weighs the log by the full read (weighLogBeside), which alone refuses, so that an
// index a power loss left stale never refuses a sound file.
std::optional<LogBeside> weighLogByIndex(const QString &realPath, const QByteArray &header,
                                         quint32 markPage, const DataFileHandle &data);

} // namespace meridex
