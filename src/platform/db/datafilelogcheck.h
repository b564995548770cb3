#pragma once

#include <QString>

class QSqlDatabase;

namespace meridex {

struct LogPages;

// What reading a data file with the log a crash left beside it showed.
struct LogCheck
{
    enum class Outcome {
        Whole,   // nothing the log touches is out of place
        Damaged, // read with the log, the file is damaged: the log is not its own (or it was)
        Failed   // the file could not be read to tell
    };
    Outcome outcome = Outcome::Failed;
    QString detail; // what is damaged, or why it could not be read (the engine's text)
};

// Reads the data file at realPath (links resolved) with the log a crash left beside it, whose
// pages the engine will take (log, from weighLogBeside), where the log touches it: db is a
// read-only connection of the engine that reads the file with the log. Nothing is written.
//
// A copy of the file taken while the program ran, put back beside the log of a crash right after
// a commit, holds none of the commits between the copy and the log, and the engine reads it with
// the log's pages without a word: tables and indexes from different moments, lines without their
// document, kept totals that do not add up. The engine's mark of the file (its change counter) is
// not moved by a commit kept in a log, and nothing else of the file or the log tells one moment
// from another, so the mix is told by what it holds, where the log touches it:
//   - the pages of every b-tree (read without the engine, with the log) make whole trees, and
//     so does the free list;
//   - each table the log touches passes the engine's quick_check, each of its indexes holds as
//     many entries as it has rows, and each row on a page the log touches, or on such a page as
//     the file held it before, has its entry in every index and its document where a foreign key
//     names one; a row gone from such a page leaves no row that names it;
//   - a kept total (RunningTotals) on such a page that the log changed adds up to its lines.
// The engine's integrity_check of the whole file tells some of these, and none of the last,
// at about twenty times the cost: on a file of 100,000 documents this look takes a fraction of a
// second after a save, the whole check 17 s. A fault that the file alone shows too (an older
// damage the log did not make) does not count against the log.
LogCheck checkReadWithLog(QSqlDatabase db, const QString &realPath, const LogPages &log);

} // namespace meridex
