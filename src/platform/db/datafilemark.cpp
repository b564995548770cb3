/*
 * Recognises the data file's mark in raw page bytes, keeps its commit count in step with the
 * writes of a connection, and judges by it whether a log belongs to the file. A registry under one
 * mutex holds a marker for a connection's engine handle; the marker's hooks let a writing commit
 * through only if raise() ran in the same transaction. execCounted wraps a lone writing statement
 * in a transaction of its own that raises the mark first. weighMark reads the mark from the file
 * without the log and compares it with the first and last marks of the log.
 */
#include "platform/db/datafilemark.h"

#include "platform/db/datafilehandle.h"
#include "platform/db/execcounted.h"
#include "platform/db/schema.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlResult>
#include <QtEndian>

#include <cstring>
#include <memory>
#include <mutex>
#include <sqlite3.h>
#include <unordered_map>
#include <utility>

namespace meridex {

namespace {

// A table's leaf page: its kind, then (after two bytes) how many cells it holds, and after its
// header of eight bytes where each cell begins.
constexpr char TableLeafPage = 13;
constexpr int CellCountAt = 3;
constexpr int LeafHeaderSize = 8;
constexpr quint64 FileIdSize = 16;

// The engine's variable-length integer at *at (1 to 9 bytes); false past the end of bytes.
bool readVarint(const QByteArray &bytes, qsizetype *at, quint64 *value)
{
    // Seven bits come from each of the first eight bytes, high bits first, and a set top bit says
    // that another byte follows. The bytes 0x81 0x2C give (1 << 7) | 44 = 172. A ninth byte gives
    // all its eight bits, which makes 64 in all. *at is left just past the number, so that calls
    // can follow one another.
    quint64 v = 0;
    for (int i = 0; i < 9; ++i) {
        if (*at < 0 || *at >= bytes.size())
            return false;
        const auto byte = quint8(bytes.at((*at)++));
        if (i == 8) {
            *value = (v << 8) | byte;
            return true;
        }
        v = (v << 7) | (byte & 0x7f);
        if ((byte & 0x80) == 0)
            break;
    }
    *value = v;
    return true;
}

// The integer of a record's field of serial type `type` at bytes; false for a field of another
// kind than a whole number.
bool readInteger(const char *bytes, qsizetype available, quint64 type, qint64 *value,
                 qsizetype *length)
{
    static constexpr qsizetype Sizes[] = {0, 1, 2, 3, 4, 6, 8};
    // These two types are taken first because they store no bytes in the record and lie outside
    // Sizes. The range test below comes before Sizes is indexed for the same reason.
    if (type == 8 || type == 9) { // the constants 0 and 1
        *value = qint64(type - 8);
        *length = 0;
        return true;
    }
    if (type < 1 || type > 6 || Sizes[type] > available)
        return false;
    // Starting from -1 where the top bit is set extends the sign of a short number: 0xFF 0x38
    // gives -200, where a start from 0 would give 65336.
    qint64 number = (bytes[0] & 0x80) ? -1 : 0;
    for (qsizetype i = 0; i < Sizes[type]; ++i)
        number = qint64((quint64(number) << 8) | quint8(bytes[i]));
    *value = number;
    *length = Sizes[type];
    return true;
}

// The markers of the connections open, by their engine handles.
std::mutex markersMutex;
// Callers hold markersMutex for as long as they use the map. The map owns the markers, so a
// pointer handed out by attach() or of() is good only until detach() of that connection.
std::unordered_map<sqlite3 *, std::unique_ptr<CommitMarker>> &markers()
{
    static std::unordered_map<sqlite3 *, std::unique_ptr<CommitMarker>> all;
    return all;
}

// Qt hands out the engine's handle inside a QVariant that holds the pointer itself, hence the
// double indirection below. The type name is compared first, as another driver's handle read as a
// sqlite3 pointer would be followed into memory of another kind.
sqlite3 *engineHandle(const QVariant &handle)
{
    if (!handle.isValid() || std::strcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

sqlite3_stmt *statementHandle(const QVariant &handle)
{
    if (!handle.isValid() || std::strcmp(handle.typeName(), "sqlite3_stmt*") != 0)
        return nullptr;
    return *static_cast<sqlite3_stmt *const *>(handle.constData());
}

// What a statement writes to the data file (not temporary tables), as its program tells: rows
// (a write transaction on the main database), or the schema too. A statement the engine cannot
// lay out counts as one that changes the schema; one that begins or ends a transaction (BEGIN
// IMMEDIATE) writes nothing, as it commits nothing.
enum class Writes { Nothing, Rows, Schema };

Writes writesFile(sqlite3 *db, sqlite3_stmt *statement)
{
    // EXPLAIN lists the program of the statement without running it, so nothing is written here
    // and values bound to the statement do not matter.
    const QByteArray explain = QByteArrayLiteral("EXPLAIN ") + sqlite3_sql(statement);
    sqlite3_stmt *steps = nullptr;
    if (sqlite3_prepare_v2(db, explain.constData(), int(explain.size()), &steps, nullptr)
        != SQLITE_OK) {
        sqlite3_finalize(steps);
        return Writes::Schema;
    }
    bool writes = false;
    bool schema = false;
    bool transactionControl = false;
    while (!transactionControl && sqlite3_step(steps) == SQLITE_ROW) {
        const auto *opcode = reinterpret_cast<const char *>(sqlite3_column_text(steps, 1));
        if (!opcode)
            continue;
        const auto is = [opcode](const char *name) { return std::strcmp(opcode, name) == 0; };
        // The first operand of Transaction is the database (0 is main, 1 the temporary one) and
        // the second is not zero for a write. A statement that fills a temporary table from the
        // file opens main only to read, and so does not count.
        writes = writes
                 || (is("Transaction") && sqlite3_column_int(steps, 2) == 0
                     && sqlite3_column_int(steps, 3) != 0);
        schema = schema || is("ParseSchema") || is("DropTable") || is("DropIndex")
                 || is("DropTrigger") || is("Destroy") || is("SetCookie");
        // BEGIN IMMEDIATE also opens a write transaction on main, so the opcodes seen up to here
        // may already say that it writes. Finding AutoCommit or Savepoint overrides that and ends
        // the loop.
        transactionControl = is("AutoCommit") || is("Savepoint");
    }
    sqlite3_finalize(steps);
    if (!writes || transactionControl)
        return Writes::Nothing;
    return schema ? Writes::Schema : Writes::Rows;
}

// The text is copied at once, as the engine may overwrite its buffer at the next call on db.
// Callers therefore take it before they roll back.
QString engineMessage(sqlite3 *db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

MarkWeight foreign(const QString &detail)
{
    return {MarkWeight::Outcome::Foreign, detail};
}

} // namespace

// Tells the mark by shape alone: one cell, whose record is exactly a blob of 16 bytes and a whole
// number. The page's number is not known here, so a different table with one row of that shape
// would pass too; it is for the caller to ask about the right page.
std::optional<DataFileMark> markOnPage(const QByteArray &page)
{
    if (page.size() < LeafHeaderSize + 2 || page.at(0) != TableLeafPage
        || qFromBigEndian<quint16>(page.constData() + CellCountAt) != 1)
        return std::nullopt;
    // The first entry of the cell pointer array gives the offset of the only cell, counted from
    // the page's start. The cell opens with the payload's size and the row id, then comes the
    // record.
    qsizetype at = qFromBigEndian<quint16>(page.constData() + LeafHeaderSize);
    quint64 payload = 0;
    quint64 rowId = 0;
    if (!readVarint(page, &at, &payload) || !readVarint(page, &at, &rowId)
        || payload > quint64(page.size() - at))
        return std::nullopt;
    // The record: its header (its size, then the file id's serial type, a blob of 16 bytes, and
    // the count's, a whole number), then the two values.
    const QByteArray record = page.mid(at, qsizetype(payload));
    qsizetype cursor = 0;
    quint64 headerSize = 0;
    quint64 idType = 0;
    quint64 countType = 0;
    // The cursor must stand exactly at the header's end after two types, which rules out a record
    // with more columns. The last test keeps the id inside the payload and the length left for the
    // count from going negative.
    if (!readVarint(record, &cursor, &headerSize) || !readVarint(record, &cursor, &idType)
        || !readVarint(record, &cursor, &countType) || quint64(cursor) != headerSize
        || idType != 12 + 2 * FileIdSize || headerSize + FileIdSize > payload)
        return std::nullopt;
    // With one-byte header fields and a count of 300, the header takes 3 bytes, the id bytes 3 to
    // 18, and the count, a two-byte integer, begins at 19. The record must then be 21 bytes long,
    // with nothing left over.
    const qsizetype countAt = qsizetype(headerSize + FileIdSize);
    DataFileMark mark{record.mid(qsizetype(headerSize), FileIdSize), 0};
    qsizetype countSize = 0;
    if (!readInteger(record.constData() + countAt, record.size() - countAt, countType,
                     &mark.commits, &countSize)
        || countAt + countSize != record.size())
        return std::nullopt;
    return mark;
}

CommitMarker *CommitMarker::attach(const QSqlDatabase &db)
{
    sqlite3 *handle = db.driver() ? engineHandle(db.driver()->handle()) : nullptr;
    if (!handle)
        return nullptr;
    std::lock_guard lock(markersMutex);
    std::unique_ptr<CommitMarker> &marker = markers()[handle];
    marker = std::make_unique<CommitMarker>(handle);
    return marker.get();
}

void CommitMarker::detach(const QSqlDatabase &db)
{
    sqlite3 *handle = db.driver() ? engineHandle(db.driver()->handle()) : nullptr;
    // Declared outside the locked block so that the marker is destroyed after the mutex is
    // released. Its destructor still uses the engine handle, so detach() has to run before the
    // connection is closed.
    std::unique_ptr<CommitMarker> gone;
    {
        std::lock_guard lock(markersMutex);
        if (auto it = markers().find(handle); it != markers().end()) {
            gone = std::move(it->second);
            markers().erase(it);
        }
    }
}

CommitMarker *CommitMarker::of(const QSqlDatabase &db)
{
    return db.driver() ? of(engineHandle(db.driver()->handle())) : nullptr;
}

CommitMarker *CommitMarker::of(sqlite3 *handle)
{
    if (!handle)
        return nullptr;
    std::lock_guard lock(markersMutex);
    const auto it = markers().find(handle);
    return it == markers().end() ? nullptr : it->second.get();
}

CommitMarker::CommitMarker(sqlite3 *handle) : mHandle(handle)
{
    // A connection has room for one commit hook and one rollback hook, so setting another on this
    // handle elsewhere would switch the counting off. The engine keeps the bare this, which is why
    // the destructor clears both.
    sqlite3_commit_hook(mHandle, &CommitMarker::onCommit, this);
    sqlite3_rollback_hook(mHandle, &CommitMarker::onRollback, this);
}

CommitMarker::~CommitMarker()
{
    sqlite3_commit_hook(mHandle, nullptr, nullptr);
    sqlite3_rollback_hook(mHandle, nullptr, nullptr);
    sqlite3_finalize(mRaise);
}

bool CommitMarker::writing() const
{
    // Only main is asked about, so a transaction that wrote temporary tables alone is not taken
    // for a write to the file.
    return sqlite3_txn_state(mHandle, "main") == SQLITE_TXN_WRITE;
}

bool CommitMarker::raise(QString *error)
{
    if (!mRaise) {
        const QByteArray sql = QByteArrayLiteral("UPDATE ") + Schema::markTable().toUtf8()
                               + QByteArrayLiteral(" SET Commits = Commits + 1");
        if (sqlite3_prepare_v2(mHandle, sql.constData(), int(sql.size()), &mRaise, nullptr)
            != SQLITE_OK) {
            if (error)
                *error = engineMessage(mHandle);
            sqlite3_finalize(mRaise);
            mRaise = nullptr;
            return false;
        }
    }
    const int stepped = sqlite3_step(mRaise);
    // The message is taken before the reset. The reset itself must happen on failure too, or the
    // kept statement would stay active and could not be stepped afresh at the next raise.
    const QString failure = stepped == SQLITE_DONE ? QString() : engineMessage(mHandle);
    sqlite3_reset(mRaise);
    if (stepped != SQLITE_DONE) {
        if (error)
            *error = failure;
        return false;
    }
    // An UPDATE of an empty table succeeds with 0 rows, so success of the step does not prove that
    // a mark was raised. mRaised stays false on this path, and the hook would refuse a writing
    // commit.
    if (sqlite3_changes(mHandle) != 1) {
        if (error)
            *error = QStringLiteral("The data file has no mark: start Meridex again, which gives "
                                    "it one.");
        return false;
    }
    mRaised = true;
    return true;
}

bool CommitMarker::takeRefusal()
{
    return std::exchange(mRefused, false);
}

int CommitMarker::onCommit(void *marker)
{
    auto *self = static_cast<CommitMarker *>(marker);
    // The exchange stands first so that the raise is used up by this commit whatever follows; left
    // set, it would let the next transaction commit uncounted. A result of 1 makes the engine turn
    // the commit into a rollback.
    const bool counted = std::exchange(self->mRaised, false) || !self->writing();
    self->mRefused = self->mRefused || !counted;
    return counted ? 0 : 1;
}

void CommitMarker::onRollback(void *marker)
{
    // The rollback undid the raised count in the file, so a later transaction may not rely on it.
    static_cast<CommitMarker *>(marker)->mRaised = false;
}

// Expects a prepared query with its values bound, as the engine's statement is examined before it
// runs. A writing statement outside a transaction may run twice: once to see whether it changes
// rows, then again with the mark raised.
bool execCounted(QSqlQuery &query, QString *engineText)
{
    const auto failed = [engineText](const QString &text) {
        if (engineText)
            *engineText = text.trimmed().isEmpty() ? QStringLiteral("Unknown database error.")
                                                   : text.trimmed();
        return false;
    };
    sqlite3 *db = query.driver() ? engineHandle(query.driver()->handle()) : nullptr;
    sqlite3_stmt *statement =
        statementHandle(query.result() ? query.result()->handle() : QVariant());
    CommitMarker *marker = db ? CommitMarker::of(db) : nullptr;
    // Forgets a refusal left by an earlier commit, which would otherwise be reported as the cause
    // of this query's failure.
    if (marker)
        marker->takeRefusal();
    // Inside an open transaction autocommit is off and the statement runs plainly, since the mark
    // is raised when that transaction commits. The read-only test spares plain reads the EXPLAIN.
    const Writes writes =
        marker && statement && sqlite3_get_autocommit(db) && !sqlite3_stmt_readonly(statement)
            ? writesFile(db, statement)
            : Writes::Nothing;
    if (writes == Writes::Nothing) {
        if (query.exec())
            return true;
        QString text = query.lastError().text();
        if (marker && marker->takeRefusal())
            text = QStringLiteral("The change was rolled back: it was committed without raising "
                                  "the data file's mark.");
        return failed(text);
    }
    const auto alone = [db](const char *sql) {
        return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    };
    // A schema change skips this trial: the engine's count of changes covers inserted, updated and
    // deleted rows, so a CREATE TABLE would look like a statement that did nothing and would be
    // lost with the rollback.
    if (writes == Writes::Rows) {
        // Most such statements outside a transaction change no row (the start-up's clean-up):
        // they are rolled back, as they changed nothing, and need no room on the disk. One that
        // changed rows runs again after the mark is raised, so that the engine's count of rows
        // changed is its own.
        if (!alone("BEGIN"))
            return failed(engineMessage(db));
        const sqlite3_int64 before = sqlite3_total_changes64(db);
        if (!query.exec()) {
            const QString failure = query.lastError().text();
            alone("ROLLBACK");
            return failed(failure);
        }
        const bool changed = sqlite3_total_changes64(db) != before;
        alone("ROLLBACK");
        if (!changed)
            return true;
    }
    if (!alone("BEGIN"))
        return failed(engineMessage(db));
    QString failure;
    // The mark and the statement share one transaction, so both reach the file or neither does.
    // Raising first also leaves the statement as the last one to set the engine's count of changed
    // rows.
    if (!marker->raise(&failure) || !query.exec()) {
        if (failure.isEmpty())
            failure = query.lastError().text();
        alone("ROLLBACK");
        return failed(failure);
    }
    // A failed COMMIT can leave the transaction open, hence the rollback. The message is read
    // before it, as the ROLLBACK would replace it.
    if (!alone("COMMIT")) {
        failure = engineMessage(db);
        alone("ROLLBACK");
        return failed(failure);
    }
    return true;
}

MarkWeight weighMark(const QSqlDatabase &db, const DataFileHandle &data, quint32 pageSize,
                     const LogMarks &marks)
{
    if (!marks.first || !marks.last)
        return {MarkWeight::Outcome::Belongs, {}};
    QSqlQuery root(db);
    root.prepare(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE type = 'table' AND "
                                "name = ?"));
    root.addBindValue(Schema::markTable());
    if (!root.exec())
        return {MarkWeight::Outcome::Failed, root.lastError().text()};
    // No row here means that the schema, read with the log, has no such table; the comparison of
    // pages is then skipped and the counts decide.
    if (root.next() && root.value(0).toUInt() != marks.page)
        return foreign(QStringLiteral("read with it, the file keeps its mark on page %1, and the "
                                      "log holds a mark on page %2.")
                           .arg(root.value(0).toUInt())
                           .arg(marks.page));
    root.finish();

    std::optional<DataFileMark> alone;
    const qint64 at = qint64(marks.page - 1) * pageSize;
    // Page 5 of 4096 bytes begins at 16384 and needs a file of at least 20480 bytes. A page past
    // the end leaves alone empty, as does one that does not have the mark's shape. Page 1 is left
    // out because the file's header comes first on it.
    if (marks.page > 1 && at + pageSize <= data.size()) {
        QByteArray page;
        QString error;
        if (!data.read(at, pageSize, &page, &error))
            return {MarkWeight::Outcome::Failed, error};
        alone = markOnPage(page);
    }
    const qint64 first = marks.first->commits;
    const qint64 last = marks.last->commits;
    if (marks.first->fileId != marks.last->fileId || (alone && alone->fileId != marks.last->fileId))
        return foreign(QStringLiteral("its mark names another data file than the file's mark."));
    const qint64 commits = alone ? alone->commits : 0;
    // The log's first mark was already raised by its own commit, so the file before it counts one
    // less. For a log from 41 to 45, a file at 40 has none of it yet and one at 45 has all of it;
    // 39 leaves a gap and 46 is past the end. A file without a mark counts 0 and passes here only
    // if the log begins no later than commit 1.
    if (commits < first - 1)
        return foreign(
            alone ? QStringLiteral("the file is older than the log: its mark counts %1 commits, "
                                   "and the log begins with commit %2.")
                        .arg(commits)
                        .arg(first)
                  : QStringLiteral("the file holds no mark, and the log begins with commit %1 of "
                                   "the file's mark.")
                        .arg(first));
    if (commits > last)
        return foreign(QStringLiteral("the file is newer than the log: its mark counts %1 "
                                      "commits, and the log ends with commit %2.")
                           .arg(commits)
                           .arg(last));
    return {MarkWeight::Outcome::Belongs, {}};
}

} // namespace meridex
