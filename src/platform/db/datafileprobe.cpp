#include "platform/db/datafileprobe.h"

#include "platform/db/datafilehandle.h"
#include "platform/db/datafilelog.h"
#include "platform/db/datafilemark.h"
#include "platform/db/schema.h"

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include <algorithm>
#include <optional>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace meridex {

namespace {

// Tables that every data file of the program has held since its first version: a file without
// the mark that holds them all was made before the mark.
const char *const FirstTables[] = {"AccLevel3",  "BusinessInfo", "Companies",       "FinancialYear",
                                   "StockFlow",  "StockLevel3",  "SubTransactions", "Transactions",
                                   "UserRights", "Users"};

// The first bytes of every database of the engine, and the smallest such file (one page).
constexpr char DatabaseHeader[] = "SQLite format 3";
constexpr qint64 SmallestDatabase = 512;
constexpr int HeaderSize = 100;

DataFileProbe refused(const QString &error)
{
    return {DataFileContent::Refused, error};
}

QString systemText(int systemError)
{
    return QString::fromLocal8Bit(std::strerror(systemError));
}

QString engineMessage(const QSqlError &error)
{
    const QString text = error.text().trimmed();
    return text.isEmpty() ? QStringLiteral("Unknown database error.") : text;
}

// Whether the engine's text says that what it read is no database, or a damaged one.
bool damagedText(const QString &text)
{
    return text.contains(QLatin1String("malformed"), Qt::CaseInsensitive)
           || text.contains(QLatin1String("not a database"), Qt::CaseInsensitive);
}

// A log the file cannot be read with; dataFileProblem knows it by these words.
DataFileProbe foreignLog(const QString &why)
{
    return refused(QStringLiteral("The log beside the file does not belong to it: ") + why);
}

QString uniqueProbeName()
{
    static QAtomicInt counter;
    return QStringLiteral("meridex-probe-%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}

// The page of the data file's mark as db's schema names it; 0 where it names none.
quint32 markPageOf(const QSqlDatabase &db)
{
    QSqlQuery root(db);
    root.prepare(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE type = 'table' AND "
                                "name = ?"));
    root.addBindValue(Schema::markTable());
    return root.exec() && root.next() ? root.value(0).toUInt() : 0;
}

// The start after a crash the quick way: the file alone is the program's and names its mark's
// page, the log's index is whole, and the log's marks fit the file's (weighLogByIndex,
// weighMark). The engine then reads the log once, when the program's connection opens the file.
// nullopt wherever this cannot tell the log belongs: the full read weighs it, which alone refuses.
std::optional<DataFileProbe> quickCrashProbe(const QString &real, const QByteArray &header,
                                             const DataFileHandle &data)
{
    if (!QFileInfo::exists(real + QStringLiteral("-wal"))
        || !QFileInfo::exists(real + QStringLiteral("-shm")))
        return std::nullopt;
    std::optional<DataFileProbe> probe;
    const QString name = uniqueProbeName();
    {
        // The file as it lies, without its log: nothing is made beside it.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
        db.setDatabaseName(QStringLiteral("file:")
                           + QString::fromLatin1(QUrl::toPercentEncoding(real, "/"))
                           + QStringLiteral("?immutable=1"));
        if (db.open()) {
            const DataFileProbe alone = probeOpenDataFile(db);
            const std::optional<LogBeside> log =
                alone.content == DataFileContent::Ours
                    ? weighLogByIndex(real, header, markPageOf(db), data)
                    : std::nullopt;
            if (log
                && weighMark(db, data, log->pageSize, log->marks).outcome
                       == MarkWeight::Outcome::Belongs)
                probe = alone;
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return probe;
}

} // namespace

DataFileProbe probeOpenDataFile(QSqlDatabase db)
{
    QSqlQuery mark(db);
    if (!mark.exec(QStringLiteral("PRAGMA application_id")) || !mark.next())
        return refused(engineMessage(mark.lastError()));
    const int applicationId = mark.value(0).toInt();
    mark.finish();

    QSqlQuery objects(db);
    objects.setForwardOnly(true);
    if (!objects.exec(QStringLiteral("SELECT type, name FROM sqlite_master")))
        return refused(engineMessage(objects.lastError()));
    int count = 0;
    QSet<QString> tables;
    while (objects.next()) {
        ++count;
        if (objects.value(0).toString() == u"table")
            tables.insert(objects.value(1).toString().toLower());
    }
    if (objects.lastError().isValid())
        return refused(engineMessage(objects.lastError()));

    const bool unmarked = applicationId == 0;
    const bool marked = applicationId == Schema::ApplicationId;
    if (count == 0 && (unmarked || marked))
        return {DataFileContent::New, {}};
    if (marked)
        return {DataFileContent::Ours, {}};
    const bool firstTables =
        std::all_of(std::begin(FirstTables), std::end(FirstTables), [&tables](const char *name) {
            return tables.contains(QString::fromLatin1(name).toLower());
        });
    if (unmarked && firstTables)
        return {DataFileContent::Ours, {}};
    return refused(QStringLiteral("The file is not a Meridex data file: it is a database of "
                                  "another program."));
}

DataFileProbe probeDataFile(const QString &path)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return refused(QStringLiteral("The file cannot be examined: ") + systemText(errno));
    if (!S_ISREG(info.st_mode))
        return refused(QStringLiteral("It is not a file."));
    if (info.st_nlink > 1)
        return refused(QStringLiteral("The file has %1 names in the file system (hard links).")
                           .arg(qulonglong(info.st_nlink)));
    if (info.st_size == 0)
        return {DataFileContent::New, {}};

    // Every read of the file outside the engine goes through the process's one handle of it,
    // held until the look's connections are closed: a descriptor of the file opened and closed
    // here would drop the engine's locks of every connection of the process that has it open.
    QString error;
    const std::shared_ptr<DataFileHandle> data = DataFileHandle::of(path, &error);
    if (!data)
        return refused(error);
    QByteArray header;
    if (!data->read(0, HeaderSize, &header, &error))
        return refused(error);
    if (header.size() < HeaderSize || info.st_size < SmallestDatabase
        || !header.startsWith(QByteArray(DatabaseHeader, sizeof DatabaseHeader)))
        return refused(QStringLiteral("The file is not a database."));

    // The engine names its files beside the file a path leads to.
    const QString real = QFileInfo(path).canonicalFilePath();
    if (real.isEmpty())
        return refused(QStringLiteral("The file cannot be examined."));
    // A log a crash left is weighed before the engine reads the file with it.
    if (std::optional<DataFileProbe> quick = quickCrashProbe(real, header, *data))
        return *quick;
    const LogBeside log = weighLogBeside(real, header, *data);
    if (log.state == LogState::Foreign)
        return foreignLog(log.detail);
    if (log.state == LogState::Unreadable)
        return refused(QStringLiteral("The log beside the file cannot be read: ") + log.detail);
    const bool replays = log.state == LogState::ToReplay;
    // The engine's read-only look reads the file with what its log or journal holds, and makes
    // no file beside it where the engine's own are there. Where none is there to take into
    // account it reads the file as it lies: the look then makes no log beside a file kept with
    // one, and it waits for no journal of a write cut short (which only a writer puts back; the
    // writing connection judges the file again, probeOpenDataFile).
    const bool keptWithLog = header.at(18) == 2 || header.at(19) == 2;
    const QFileInfo journal(real + QStringLiteral("-journal"));
    const bool asItLies = keptWithLog ? !QFileInfo::exists(real + QStringLiteral("-wal"))
                                      : journal.exists() && journal.size() > 0;

    // A log's index a crash left is read as it lies, without a write: the engine then reads the
    // log itself.
    const QString index = real + QStringLiteral("-shm");
    const bool indexThere = QFileInfo::exists(index);
    QString options = asItLies ? QStringLiteral("?immutable=1") : QStringLiteral("?mode=ro");
    if (replays && indexThere)
        options += QStringLiteral("&readonly_shm=1");

    const QString name = uniqueProbeName();
    const QString uri =
        QStringLiteral("file:") + QString::fromLatin1(QUrl::toPercentEncoding(real, "/")) + options;
    DataFileProbe probe;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
        db.setDatabaseName(uri);
        probe = db.open() ? probeOpenDataFile(db) : refused(engineMessage(db.lastError()));
        if (replays && db.isOpen() && probe.content != DataFileContent::Refused) {
            const MarkWeight weight = weighMark(db, *data, log.pageSize, log.marks);
            if (weight.outcome == MarkWeight::Outcome::Foreign)
                probe = foreignLog(weight.detail);
            else if (weight.outcome == MarkWeight::Outcome::Failed)
                probe = refused(weight.detail);
        } else if (replays && probe.content == DataFileContent::Refused
                   && damagedText(probe.error)) {
            probe = foreignLog(probe.error);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    // Reading a log the engine makes its index where there was none: the look leaves no file
    // beside the data file that was not there before it.
    if (!indexThere && QFileInfo::exists(index))
        QFile::remove(index);
    return probe;
}

} // namespace meridex
