#include "platform/db/connection.h"

#include "base/errortext.h"
#include "platform/db/datafilefailure.h"
#include "platform/db/datafilehandle.h"
#include "base/sqltext.h"
#include "platform/db/datafilemark.h"
#include "platform/db/execcounted.h"
#include "platform/db/datafileprobe.h"
#include "platform/db/schema.h"
#include "platform/db/walcheckpointer.h"
#include "platform/db/starterrows.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>

#include <QHash>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace meridex {

namespace {

QString uniqueConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("meridex-%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}

// How many connections of this process have each file open with its write-ahead log: the last
// one to close puts the file back to its journal.
std::mutex logUsersMutex;
QHash<QString, int> &logUsers()
{
    static QHash<QString, int> users;
    return users;
}

quint64 nextOpening()
{
    static QAtomicInteger<quint64> counter;
    return counter.fetchAndAddRelaxed(1) + 1;
}

// Runs step on db in one transaction, counted by the data file's mark: all or nothing.
template<typename Step>
bool inOneTransaction(QSqlDatabase db, CommitMarker &marker, QString *error, Step step)
{
    if (!db.transaction()) {
        setError(error, engineFailure(db.lastError(), db.databaseName()));
        return false;
    }
    if (!step()) {
        db.rollback();
        return false;
    }
    QString failure;
    if (marker.writing() && !marker.raise(&failure)) {
        setError(error, engineFailure(failure, db.databaseName()));
        db.rollback();
        return false;
    }
    if (!db.commit()) {
        setError(error, engineFailure(db.lastError(), db.databaseName()));
        db.rollback();
        return false;
    }
    return true;
}

// The data file and the engine's files beside it (named after the file the path leads to)
// become their owner's alone; the engine gives a file it makes beside the data file the data
// file's permissions, so the data file goes first. A file system that keeps no permissions (a
// USB drive's) or a file of another owner keeps those it has: the data is not at stake, and the
// opening goes on.
void makeOwnerOnly(const QString &path)
{
    const QString real = QFileInfo(path).canonicalFilePath();
    if (real.isEmpty())
        return;
    for (const char *suffix : {"", "-wal", "-shm", "-journal"}) {
        const QByteArray name = QFile::encodeName(real + QLatin1String(suffix));
        struct stat info;
        if (::stat(name.constData(), &info) == 0 && (info.st_mode & 077) != 0)
            ::chmod(name.constData(), info.st_mode & 07700);
    }
}

// Creates the tables and the starter rows in a new file.
bool createDataFile(QSqlDatabase db, CommitMarker &marker, QString *error)
{
    return inOneTransaction(db, marker, error, [&] {
        return Schema::create(db, error) && insertStarterRows(db, error);
    });
}

// Gives an existing file what this version of the program expects beside its rows (indexes,
// running totals).
bool upgradeDataFile(QSqlDatabase db, CommitMarker &marker, QString *error)
{
    // A file of a newer version is left as it is: what this version would add or drop could
    // undo that version's work.
    QSqlQuery version(db);
    if (!version.exec(QStringLiteral("PRAGMA user_version")) || !version.next()) {
        setError(error, engineFailure(version.lastError(), db.databaseName()));
        return false;
    }
    const int stored = version.value(0).toInt();
    version.finish();
    if (stored > Schema::Version) {
        setError(error,
                 QStringLiteral("The data file \"%1\" was written by a newer version of Meridex "
                                "(data version %2; this program reads up to version %3).\nOpen it "
                                "with that version of Meridex or a later one.")
                     .arg(QDir::toNativeSeparators(db.databaseName()))
                     .arg(stored)
                     .arg(Schema::Version));
        return false;
    }
    return inOneTransaction(db, marker, error, [&] { return Schema::upgrade(db, error); });
}

} // namespace

bool createOwnerOnlyFile(const QString &path, QString *error, int *systemError)
{
    const int file = ::open(QFile::encodeName(path).constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (file < 0) {
        const int reason = errno;
        if (systemError)
            *systemError = reason;
        setError(error, QStringLiteral("Cannot create the file %1: %2")
                            .arg(path, QString::fromLocal8Bit(std::strerror(reason))));
        return false;
    }
    ::close(file);
    return true;
}

QString Connection::defaultDataFilePath()
{
    return QStringLiteral("Uninstall/Uninstall.MDB");
}

Connection::Connection(const QString &name) : mName(name.isEmpty() ? uniqueConnectionName() : name)
{
}

Connection::~Connection()
{
    close();
}

bool Connection::open(const QString &filePath, QString *error)
{
    close();
    const QFileInfo info(filePath);
    const QString path = info.absoluteFilePath();
    const bool missing = !info.exists();
    // A file made here goes again when it cannot be filled, and so does an empty one, as the
    // data file lock makes a missing data file.
    const bool made = missing || (info.isFile() && info.size() == 0);
    if (missing) {
        if (!QDir().mkpath(info.absolutePath())) {
            setError(error,
                     QStringLiteral("Cannot create the folder %1.").arg(info.absolutePath()));
            return false;
        }
        // A new data file is its owner's alone from its first byte.
        if (!createOwnerOnlyFile(path, error))
            return false;
    } else {
        // What the file holds is known before anything writes to it: a file that is not the
        // program's is left as it is, byte for byte.
        const DataFileProbe probe = probeDataFile(path);
        if (probe.content == DataFileContent::Refused)
            return setError(error, engineFailure(probe.error, path));
        makeOwnerOnly(path);
    }
    // Held before the engine opens the file, and let go once it has closed it (close()).
    QString unreadable;
    mFileHandle = DataFileHandle::of(path, &unreadable);
    if (!mFileHandle) {
        setError(error, engineFailure(unreadable, path));
        if (made)
            QFile::remove(path);
        return false;
    }

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), mName);
    db.setDatabaseName(path);
    if (!db.open()) {
        setError(error, engineFailure(db.lastError(), path));
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(mName);
        mFileHandle.reset();
        if (made)
            QFile::remove(path);
        return false;
    }
    mFilePath = path;

    QString failure;
    bool ready = true;
    bool isNew = true;
    if (!missing) {
        // Judged again as the writer sees it, before its first write: a write cut short is put
        // back by now, which the read-only look could not do.
        const DataFileProbe seen = probeOpenDataFile(db);
        ready = seen.content != DataFileContent::Refused;
        isNew = seen.content == DataFileContent::New;
        failure = seen.error;
    }
    ready = ready && exec(QStringLiteral("PRAGMA foreign_keys = ON"), {}, &failure)
            && useWriteAheadLog(&failure);
    if (ready) {
        // Every commit from here on raises the data file's mark once (datafilemark.h): the
        // journal mode's change above wrote the file's header, which no mark counts.
        CommitMarker *marker = CommitMarker::attach(db);
        ready = marker
                && (isNew ? createDataFile(db, *marker, &failure)
                          : upgradeDataFile(db, *marker, &failure));
        if (!marker)
            failure = QStringLiteral("The data file's engine cannot be reached.");
    }
    if (!ready) {
        close();
        if (made)
            QFile::remove(path);
        setError(error, failure);
        return false;
    }
    mOpening = nextOpening();
    return true;
}

bool Connection::useWriteAheadLog(QString *error)
{
    // A data file of a dense year is gigabytes: the engine's default cache of 2 MB would read
    // the upper pages of every index again on each save. The engine's sorter keeps as much in
    // memory as the cache may hold, before it spills to a file: a print-out that sorts a year's
    // rows holds both, so the cache stays at 32 MB (a 500-line save runs as fast as with 64).
    if (!exec(QStringLiteral("PRAGMA cache_size = -32768"), {}, error))
        return false;
    QString refused;
    const QVariant mode = scalar(QStringLiteral("PRAGMA journal_mode = WAL"), {}, &refused);
    if (mode.toString().compare(QStringLiteral("wal"), Qt::CaseInsensitive) != 0)
        return true; // a file that cannot be written keeps its journal; its writes fail anyway
    // The thread copies the log after each commit; the engine copies only a log grown far past
    // any save (about 200 MB), as when a reader held the thread's copies back for long.
    if (!exec(QStringLiteral("PRAGMA wal_autocheckpoint = 50000"), {}, error))
        return false;
    mCheckpointer = std::make_unique<WalCheckpointer>(mFilePath);
    std::lock_guard lock(logUsersMutex);
    ++logUsers()[mFilePath];
    return true;
}

void Connection::close()
{
    // The copier ends first. The last connection of the process to close puts the file back
    // to its journal: that copies the log into it and removes the log, so that the file at rest
    // is whole by itself (a copy of it alone holds everything) and opens on a full disk.
    bool lastLogUser = false;
    if (mCheckpointer) {
        mCheckpointer.reset();
        std::lock_guard lock(logUsersMutex);
        lastLogUser = --logUsers()[mFilePath] == 0;
        if (lastLogUser)
            logUsers().remove(mFilePath);
    }
    if (!QSqlDatabase::contains(mName)) {
        mFileHandle.reset();
        return;
    }
    {
        QSqlDatabase db = QSqlDatabase::database(mName, false);
        // The journal mode's change below writes the file's header, which no mark counts.
        CommitMarker::detach(db);
        if (db.isOpen()) {
            if (lastLogUser) {
                // Another program reading the file keeps the log: the engine then copies it
                // when that program's last connection closes. No wait for it.
                exec(QStringLiteral("PRAGMA busy_timeout = 0"));
                exec(QStringLiteral("PRAGMA journal_mode = DELETE"));
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(mName);
    mTransactionDepth = 0;
    mRollbackOnly = false;
    mOpening = 0;
    mFileHandle.reset(); // the engine has let the file go
}

bool Connection::isOpen() const
{
    return QSqlDatabase::contains(mName) && QSqlDatabase::database(mName, false).isOpen();
}

QSqlDatabase Connection::database() const
{
    return QSqlDatabase::database(mName, false);
}

std::optional<Connection::ChangeMark> Connection::changeMark() const
{
    if (mOpening == 0)
        return std::nullopt;
    // total_changes() counts the rows this connection inserted, updated or deleted since it
    // opened; data_version moves when another connection commits.
    QSqlQuery q =
        query(QStringLiteral("SELECT total_changes(), data_version FROM pragma_data_version"));
    if (!q.isActive() || !q.next())
        return std::nullopt;
    return ChangeMark{mOpening, q.value(0).toLongLong(), q.value(1).toLongLong()};
}

std::optional<qint64> Connection::commits() const
{
    if (mOpening == 0)
        return std::nullopt;
    QSqlQuery q =
        query(QStringLiteral("SELECT Commits FROM ") + quoteIdentifier(Schema::markTable()));
    if (!q.isActive() || !q.next())
        return std::nullopt;
    return q.value(0).toLongLong();
}

QSqlQuery Connection::query(const QString &sql, const QVariantList &params, QString *error) const
{
    QSqlQuery q(database());
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        setError(error, engineFailure(q.lastError(), mFilePath));
        return q;
    }
    for (const QVariant &value : params)
        q.addBindValue(value);
    QString failure;
    if (!execCounted(q, &failure)) {
        setError(error, engineFailure(failure, mFilePath));
        q.finish();
    }
    return q;
}

bool Connection::exec(const QString &sql, const QVariantList &params, QString *error) const
{
    QString failure;
    QSqlQuery q = query(sql, params, &failure);
    if (!q.isActive()) {
        setError(error, failure);
        return false;
    }
    return true;
}

QVariant Connection::scalar(const QString &sql, const QVariantList &params, QString *error) const
{
    QString failure;
    QSqlQuery q = query(sql, params, &failure);
    if (!q.isActive()) {
        setError(error, failure);
        return {};
    }
    return q.next() ? q.value(0) : QVariant();
}

Transaction::Transaction(Connection &connection) : mConnection(connection)
{
    if (mConnection.mTransactionDepth == 0) {
        if (!mConnection.database().transaction())
            return;
        mOutermost = true;
        mConnection.mRollbackOnly = false;
    }
    ++mConnection.mTransactionDepth;
    mActive = true;
}

Transaction::~Transaction()
{
    if (mActive)
        rollback();
}

bool Transaction::commit(QString *error)
{
    if (!mActive) {
        setError(error, QStringLiteral("No transaction is open."));
        return false;
    }
    mActive = false;
    --mConnection.mTransactionDepth;
    if (!mOutermost)
        return !mConnection.mRollbackOnly;
    if (mConnection.mRollbackOnly) {
        mConnection.database().rollback();
        mConnection.mRollbackOnly = false;
        setError(error, QStringLiteral("The changes were rolled back."));
        return false;
    }
    QSqlDatabase db = mConnection.database();
    QString failure;
    // A commit that wrote to the file raises its mark, once (datafilemark.h).
    if (CommitMarker *marker = CommitMarker::of(db);
        marker && marker->writing() && !marker->raise(&failure)) {
        db.rollback();
        setError(error, engineFailure(failure, mConnection.mFilePath));
        return false;
    }
    if (!db.commit()) {
        setError(error, engineFailure(db.lastError(), mConnection.mFilePath));
        db.rollback();
        return false;
    }
    if (mConnection.mCheckpointer)
        mConnection.mCheckpointer->request();
    return true;
}

void Transaction::rollback()
{
    if (!mActive)
        return;
    mActive = false;
    --mConnection.mTransactionDepth;
    if (mOutermost) {
        mConnection.database().rollback();
        mConnection.mRollbackOnly = false;
    } else {
        mConnection.mRollbackOnly = true;
    }
}

} // namespace meridex
