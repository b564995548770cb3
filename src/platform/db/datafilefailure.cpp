/*
 * Turns failures of the database engine and of file operations on the data file into messages an
 * operator can act on. A text or an error number is first sorted into a DataFileProblem, which
 * selects the wording, and the raw text follows behind DetailsMark. That mark lets a message pass
 * through several layers: engineFailure hands back a text that already holds it, and engineText
 * cuts the engine's part out again so that dataFileFailure can word it anew. Nothing is remembered
 * between calls: free room and log files are looked up each time, so a message reflects the disk
 * as it is when the words are made.
 */
#include "platform/db/datafilefailure.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>

#include <cerrno>
#include <cstring>
#include <sys/statvfs.h>

namespace meridex {

namespace {

// What separates the program's words from the engine's text in a message.
const QString DetailsMark = QStringLiteral("\n\nDetails: ");

// Makes the path absolute but follows no links, so a message shows the file under the name it was
// reached by, while logFiles resolves links.
QString nativePath(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

// Less room than the engine takes in one step (its log's index grows 32 KiB at a time).
constexpr qulonglong LeastRoom = 64 * 1024;

// Whether the disk that holds the file at path (or would hold it) has no room left for the
// engine: too few bytes, or no file left to make.
bool diskIsFull(const QString &path)
{
    // The folder is asked rather than the file, so the answer does not depend on the file being
    // there. When the call fails the disk counts as not full, which leaves the engine's own text
    // standing.
    struct statvfs disk;
    if (::statvfs(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), &disk) != 0)
        return false;
    // f_bavail counts the blocks open to ordinary users, in units of f_frsize: 15 blocks of 4096
    // bytes are 61440, below 65536 and so full, while 16 blocks are exactly 65536 and not. The
    // cast keeps the product from overflowing where the fields are 32 bits wide. A file system
    // that reports no total of files (f_files is 0) says nothing by a zero f_favail, so that test
    // is skipped there.
    return qulonglong(disk.f_bavail) * disk.f_frsize < LeastRoom
           || (disk.f_files > 0 && disk.f_favail == 0);
}

// The engine's log and its index beside the data file at path, named after the file the path
// leads to.
QStringList logFiles(const QString &path)
{
    const QFileInfo file(path);
    // canonicalFilePath() returns an empty string for a file that does not exist, which would
    // leave bare "-wal" and "-shm" names; the absolute path stands in for it.
    const QString real = file.exists() ? file.canonicalFilePath() : file.absoluteFilePath();
    return {real + QStringLiteral("-wal"), real + QStringLiteral("-shm")};
}

QStringList logFilesThere(const QString &path)
{
    QStringList there = logFiles(path);
    there.removeIf([](const QString &name) { return !QFileInfo::exists(name); });
    return there;
}

} // namespace

// The first match wins, so the order of the tests is part of the result. The whole text is
// searched, whatever its source: pass the engine's part alone, since a path or the program's own
// words could match too.
DataFileProblem dataFileProblem(const QString &engineText)
{
    const auto says = [&engineText](const char *text) {
        return engineText.contains(QLatin1String(text), Qt::CaseInsensitive);
    };
    // First: the engine's text of what the log did to the file follows these words.
    if (says("log beside the file does not belong"))
        return DataFileProblem::ForeignLog;
    if (says("newer version"))
        return DataFileProblem::NewerVersion;
    if (says("file is not a database") || says("not a Meridex data file") || says("malformed"))
        return DataFileProblem::NotADataFile;
    if (says("readonly database") || says("read-only"))
        return DataFileProblem::ReadOnly;
    if (says("database is locked") || says("database table is locked"))
        return DataFileProblem::InUse;
    if (says("disk is full") || says("disk full") || says(std::strerror(ENOSPC)))
        return DataFileProblem::DiskFull;
    if (says("hard links"))
        return DataFileProblem::HardLinked;
    return DataFileProblem::Other;
}

// DataFileLock::acquire lets the program go on without a lock when opening the file fails with a
// number sorted as ReadOnly here. Adding a number to that group therefore also changes when a
// start goes unlocked.
DataFileProblem dataFileProblem(int systemError)
{
    switch (systemError) {
    case ENOSPC:
    case EDQUOT: return DataFileProblem::DiskFull;
    case EACCES:
    case EPERM:
    case EROFS: return DataFileProblem::ReadOnly;
    default: return DataFileProblem::Other;
    }
}

QString systemErrorText(int systemError)
{
    return QString::fromLocal8Bit(std::strerror(systemError));
}

QString logFileNames(const QString &path)
{
    const QStringList there = logFilesThere(path);
    // With neither file there both names are given, so the result is never empty and can always
    // fill a sentence.
    const QStringList named = there.isEmpty() ? logFiles(path) : there;
    QStringList quoted;
    for (const QString &name : named)
        quoted << u'"' + QDir::toNativeSeparators(name) + u'"';
    return quoted.join(QStringLiteral(" and "));
}

QString foreignLogWords(const QString &path, const QString &outcome, const QString &then)
{
    const QString names = logFileNames(path);
    const QString file = nativePath(path);
    // Only a single log file gets the singular wording. With none there the plural is used, which
    // agrees with logFileNames naming both in that case.
    if (logFilesThere(path).size() == 1)
        return QStringLiteral("The log file %1 beside the data file \"%2\" does not belong to it: "
                              "a crash left it, and the data file has since been put back from a "
                              "copy (or it is damaged). Read with it, the data file would be "
                              "damaged, %3.\nMove that log file away, together with the old data "
                              "file if you kept it, then %4.")
            .arg(names, file, outcome, then);
    // All four values go into one arg() call, which replaces the markers in a single pass; with
    // chained calls, a "%2" inside a path would be taken for a marker.
    return QStringLiteral("The log files %1 beside the data file \"%2\" do not belong to it: a "
                          "crash left them, and the data file has since been put back from a copy "
                          "(or it is damaged). Read with them, the data file would be damaged, "
                          "%3.\nMove those log files away, together with the old data file if you "
                          "kept it, then %4.")
        .arg(names, file, outcome, then);
}

// The failure may come already worded by engineFailure. Cutting it down to the engine's text first
// keeps the message from nesting one set of words in another, and keeps the path in those words
// from deciding the problem.
QString dataFileFailure(const QString &path, const QString &failure)
{
    const QString engine = engineText(failure);
    return dataFileFailure(path, dataFileProblem(engine), engine);
}

QString dataFileFailure(const QString &path, DataFileProblem problem, const QString &detail)
{
    const QString file = nativePath(path);
    QString words;
    switch (problem) {
    case DataFileProblem::NewerVersion:
        return detail; // already worded by the opening, with the file's name
    case DataFileProblem::NotADataFile:
        words =
            QStringLiteral("The data file \"%1\" is not a Meridex data file, or it is damaged.\n"
                           "Put back the data file from your latest back-up and move away the "
                           "log files %2 if they are beside it, or move this file away with "
                           "them so that Meridex starts with a new one.");
        break;
    case DataFileProblem::ReadOnly:
        words = QStringLiteral("The data file \"%1\" is read-only: Meridex cannot write to it or "
                               "to its folder.\nAllow your user to change the file and its folder "
                               "(or copy them to a folder you may write in), then start Meridex "
                               "again.");
        break;
    case DataFileProblem::InUse:
        words = QStringLiteral("The data file \"%1\" is in use by another program (a back-up, or "
                               "Meridex on another computer).\nWait until it has finished or close "
                               "it, then start Meridex again.");
        break;
    case DataFileProblem::DiskFull:
        words = QStringLiteral("The disk that holds the data file \"%1\" is full.\nMake room on it "
                               "(delete or move files you do not need), then start Meridex again.");
        break;
    case DataFileProblem::HardLinked:
        words = QStringLiteral("The data file \"%1\" has more than one name in the file system "
                               "(hard links): after a crash, its log could be written back through "
                               "another name and the data lost.\nKeep one copy: copy the data file "
                               "to a new file and put the copy in its place, leaving the log files "
                               "%2 beside it as they are if they are there; or put back the data "
                               "file from your latest back-up and move those log files away. Then "
                               "start Meridex again.");
        break;
    case DataFileProblem::ForeignLog: break; // worded below: it names the log files that are there
    case DataFileProblem::Other:
        words = QStringLiteral("The data file \"%1\" could not be opened.\nCheck that the file and "
                               "its folder are there and that you may read and change them, then "
                               "start Meridex again.");
        break;
    }
    // The log files are looked up only for wordings that name them. The marker is searched for
    // before the path is filled in, so a "%2" in the path cannot change the choice.
    QString text = problem == DataFileProblem::ForeignLog
                       ? foreignLogWords(path, QStringLiteral("so it has been left as it is"),
                                         QStringLiteral("start Meridex again"))
                   : words.contains(QLatin1String("%2")) ? words.arg(file, logFileNames(path))
                                                         : words.arg(file);
    // A blank detail adds no mark, and engineText then returns such a message whole.
    if (!detail.trimmed().isEmpty())
        text += DetailsMark + detail.trimmed();
    return text;
}

QString engineFailure(const QSqlError &error, const QString &path)
{
    const QString text = error.text().trimmed();
    return engineFailure(text.isEmpty() ? QStringLiteral("Unknown database error.") : text, path);
}

QString engineFailure(const QString &text, const QString &path)
{
    // Put in words once, where the engine met it.
    if (text.contains(DetailsMark))
        return text;
    QString detail = text.trimmed();
    const bool ioFailure = text.contains(QLatin1String("disk I/O error"), Qt::CaseInsensitive)
                           || text.contains(QLatin1String("unable to open"), Qt::CaseInsensitive);
    // The disk is examined last, and only for an I/O or opening error whose text names no other
    // problem. For example, "disk I/O error" with 10 free blocks of 4096 bytes becomes "disk I/O
    // error (No space left on device)", which the next test sorts as DiskFull. If room has been
    // made since the failure, the text stays an I/O error.
    if (ioFailure && dataFileProblem(text) == DataFileProblem::Other && diskIsFull(path))
        detail += QStringLiteral(" (%1)").arg(systemErrorText(ENOSPC));
    if (dataFileProblem(detail) != DataFileProblem::DiskFull)
        return text;
    // The detail is appended after arg() has run, so percent signs in the engine's text stay as
    // they are.
    return QStringLiteral("The disk that holds the data file \"%1\" is full, so the change could "
                          "not be written.\nMake room on it (delete or move files you do not "
                          "need), then try again.")
               .arg(nativePath(path))
           + DetailsMark + detail;
}

QString engineText(const QString &failure)
{
    // The last mark counts: in "A\n\nDetails: B\n\nDetails: C" the result is "C", the innermost
    // text. Without a mark the whole failure is returned, trimmed.
    const qsizetype details = failure.lastIndexOf(DetailsMark);
    return (details < 0 ? failure : failure.mid(details + DetailsMark.size())).trimmed();
}

} // namespace meridex
