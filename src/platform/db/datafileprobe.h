#pragma once

#include <QString>

class QSqlDatabase;

namespace meridex {

// What a file at the data file's place is to the program.
enum class DataFileContent {
    New,    // empty, or a database without a single table (a first start cut short): built whole
    Ours,   // a data file of this program, made by this version or an earlier one
    Refused // anything else, or a file that cannot be looked into: left as it is
};

struct DataFileProbe
{
    DataFileContent content = DataFileContent::Refused;
    QString error; // why the file is refused, in the data layer's text (dataFileProblem reads it)
};

// Looks at the existing file at path without changing it or making any file beside it. A file
// with more than one name in the file system is refused (the engine names its log after the
// path, so a log left beside one name after a crash would be written back over changes made
// through another), and so is a file that is no database. A database is judged by a read-only
// look of the engine: one without a single table is new; one that carries the program's mark
// (Schema::ApplicationId), or no mark and the tables every version of the program has made, is
// the program's; any other is another program's. A file that cannot be looked into is refused,
// never taken for a new one. A log a crash left beside the file (one no running program has open)
// is weighed first (weighLogBeside, datafilelog.h), then the data file's marks it holds against
// the file's (weighMark, datafilemark.h), which reads three pages whatever the file's size: a file
// the log does not belong to, as a copy put back over the data file after a crash, older than the
// log's start, is refused ("The log beside the file does not belong to it: …"), the file, the log
// and its index left as they were. An index of the log that the engine makes for the look is
// removed after it.
DataFileProbe probeDataFile(const QString &path);

// The same judgement of the tables and the mark through a connection that has the file open for
// writing, before its first write: what the file holds once the engine has put back a write
// that was cut short.
DataFileProbe probeOpenDataFile(QSqlDatabase db);

} // namespace meridex
