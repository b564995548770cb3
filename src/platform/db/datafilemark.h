#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class QSqlDatabase;
struct sqlite3;
struct sqlite3_stmt;

namespace meridex {

class DataFileHandle;

// The data file's mark: the one row of its table (Schema::markTable()), the file's id (16 random
// bytes, made with the file, or by the upgrade that adds the table to a file made before it) and
// a count of commits. Every commit of the program that writes the file raises the count by exactly
// one (CommitMarker), so that the start after a crash tells a file older than the log beside it,
// or another file's log, by the mark alone, whatever the file's size (weighMark).
struct DataFileMark
{
    QByteArray fileId;
    qint64 commits = 0;
};

// The mark as a page of the file holds it (read from the file or from a frame of its log, never
// page 1): a table's leaf holding one row of the mark's shape. nullopt for any other page.
std::optional<DataFileMark> markOnPage(const QByteArray &page);

// Counts the commits of one connection of the program to the data file (each connection that
// Connection opens has one): raise() adds one to the mark inside the transaction about to commit,
// and the engine's commit hook refuses (rolls back) a commit that writes the file without it, so
// that a write path that forgot the mark fails loudly instead of weakening the start after a
// crash. Connection raises it in the outermost Transaction's commit and in the creation's and the
// upgrade's, and execCounted in a write made outside a transaction. A commit that writes nothing
// to the file (a transaction that only read, or wrote temporary tables alone) is neither counted
// nor refused. The journal mode's change (to the log and back) writes the file's header outside the
// hook: the marker is attached once the log is on and detached before it is turned off.
class CommitMarker
{
public:
    // Hooks a marker onto the open connection db, until detach(db), and returns it (null when
    // db has no engine handle).
    static CommitMarker *attach(const QSqlDatabase &db);
    static void detach(const QSqlDatabase &db);
    // The marker of the connection (of its engine handle), or null.
    static CommitMarker *of(const QSqlDatabase &db);
    static CommitMarker *of(sqlite3 *handle);

    explicit CommitMarker(sqlite3 *handle);
    ~CommitMarker();
    CommitMarker(const CommitMarker &) = delete;
    CommitMarker &operator=(const CommitMarker &) = delete;

    // Whether the transaction open on the connection has written to the file.
    bool writing() const;
    // Raises the count by one in the transaction open on the connection; false with *error (the
    // engine's text) when it cannot, or when the file has no mark's row.
    bool raise(QString *error);
    // Whether the hook refused a commit since the last ask (and forgets it).
    bool takeRefusal();

private:
    static int onCommit(void *marker);
    static void onRollback(void *marker);

    sqlite3 *mHandle = nullptr;
    sqlite3_stmt *mRaise = nullptr; // prepared at the first raise, once the table is there
    bool mRaised = false;           // raised in the transaction under way
    bool mRefused = false;
};

// What the mark tells of the log a crash left beside the data file.
struct MarkWeight
{
    enum class Outcome {
        Belongs, // the file is no older than the log's start and no newer than its end
        Foreign, // the file is older than the log's start, newer than its end, or another file
        Failed   // the file could not be read to tell
    };
    Outcome outcome = Outcome::Failed;
    QString detail; // what was found, or why it could not be read
};

// The marks of a log that the engine will take (up to its last commit): the first and the last
// frame that hold the mark's page, and that page's number. Empty in a log of a version of the
// program without the mark.
struct LogMarks
{
    quint32 page = 0;
    std::optional<DataFileMark> first;
    std::optional<DataFileMark> last;
};

// Weighs the log a crash left beside the data file at realPath (its marks, read by weighLogBeside)
// against the mark of the file alone: the same id, and a count from one less than the log's first
// up to its last. A file with no mark on the log's mark page (one made before the mark, whose
// upgrade is in the log) counts 0 commits and has no id to compare. A log without marks is not
// weighed. db reads the file with the log (read-only): where its schema names the mark's table,
// its page is the log's. The file alone is read through the process's handle of it, data. Reads
// three pages.
MarkWeight weighMark(const QSqlDatabase &db, const DataFileHandle &data, quint32 pageSize,
                     const LogMarks &marks);

} // namespace meridex
