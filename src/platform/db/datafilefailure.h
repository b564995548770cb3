#pragma once

#include <QString>

class QSqlError;

namespace meridex {

// What keeps a data file from serving the program.
enum class DataFileProblem {
    NewerVersion, // written by a newer version (the opening words that itself)
    NotADataFile, // no database, or a damaged one
    ReadOnly,     // the file or its folder cannot be written
    InUse,        // another program holds it locked
    DiskFull,     // no room left on its disk (or the user's quota is spent)
    HardLinked,   // the file has more than one name in the file system
    ForeignLog,   // the log a crash left beside it is not its own (a copy was put back)
    Other         // missing, unreadable, or anything else
};

// The problem the data layer's text of a failure names: SQLite's fixed texts tell a file that is
// no database, a read-only file, a file in use and a full disk apart (a full disk also by the
// system's text that engineFailure adds to an I/O error).
DataFileProblem dataFileProblem(const QString &engineText);
// The problem a failed file operation's error number (errno) names.
DataFileProblem dataFileProblem(int systemError);
// The text of a failed file operation's error number, for the details of a message.
QString systemErrorText(int systemError);

// The engine's log files beside the data file at path (named after the file the path leads
// to), as a message names them: those that are there ("\"…-wal\" and \"…-shm\"", or the one
// that is), or both where neither is, for an advice to move them "if they are there". A crash
// leaves them; every advice to put a copy in the data file's place names them.
QString logFileNames(const QString &path);

// The words that the log files a crash left beside the data file at path do not belong to it:
// what is wrong, naming the log files that are there, then `outcome` (what was therefore not
// done, "so it has been left as it is") and what to do before `then` ("start Meridex again").
QString foreignLogWords(const QString &path, const QString &outcome, const QString &then);

// What the operator reads when the data file cannot serve the program at start-up: the file
// named in full, what is wrong with it in words, and what to do; the engine's own text follows
// as a detail. path: the data file; engineText: the failure as the data layer reported it.
QString dataFileFailure(const QString &path, const QString &engineText);
// The same for a problem found without the engine; detail (may be empty) follows as above.
QString dataFileFailure(const QString &path, DataFileProblem problem, const QString &detail);

// A failure of the engine on the data file at path while the program works with it, as the data
// layer reports every failure: in the program's words where the engine's text alone would leave
// the operator without a way out (a full disk: what is full and what to do), the engine's text
// following as a detail; any other failure as the engine's text. The engine tells some failures
// of a full disk (making the index of a log a crash left, say) as an I/O error: one met while
// the file's disk has no room left is a full disk too, the system's text of one added to the
// engine's.
QString engineFailure(const QSqlError &error, const QString &path);
QString engineFailure(const QString &engineText, const QString &path);
// The engine's own text of a failure the data layer reported, whether or not it came in words:
// what the start-up's and the back-up's own words take as their detail.
QString engineText(const QString &failure);

} // namespace meridex
