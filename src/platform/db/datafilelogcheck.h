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
// document, kept totals that do not add up. The engine's mark of the file (its change counter)
// does not move with a commit kept in a log, and nothing else of the file or the log tells one
// moment from another; a mark of the program's own would have to be written by every commit. So
// the mix is told by what it holds, where the log touches it:
//   - the pages of every b-tree (read without the engine, with the log) make whole trees, and
//     so does the free list;
//   - each table the log touches passes the engine's quick_check, and each of its indexes holds
//     as many entries as it has rows;
//   - each row the log changed (a cell of a page the log holds that the file's page does not
//     hold alike, or the other way round) has its entry in every index of its table, names a row
//     that is there where a foreign key names one, and, gone, leaves no row that names it;
//   - each kept total (RunningTotals) changes by what its lines change by: read with the log less
//     in the file alone, the total and the share of the lines the log changed (or whose header
//     it changed) agree. A copy's older lines under a later total do not. Where a reader held
//     the log's copier back, the file alone holds pages of two moments: a total that seems not
//     to agree is weighed against all its lines read with the log, and is damage only where
//     they do not give it, yet gave it in the file alone.
// A count, an entry or a foreign key that the file alone lacks too is an older fault, not the
// log's. The look reads the tables the log touches and the rows it changed, not the whole file:
// on a file of 100,000 documents it takes about as long as the engine's quick_check of the
// whole file, and the engine's integrity_check of the whole file (17 s), which tells the index
// faults but none of the totals, is not run. A mix where the log holds no page that the commits
// between the copy and the log changed reads as an older file with the log's changes, whole
// in itself: it is not told, and those commits are lost with it.
LogCheck checkReadWithLog(QSqlDatabase db, const QString &realPath, const LogPages &log);

} // namespace meridex
