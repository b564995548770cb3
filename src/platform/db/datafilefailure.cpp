#include "platform/db/datafilefailure.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>

#include <cerrno>
#include <cstring>

namespace meridex {

namespace {

// What separates the program's words from the engine's text in a message.
const QString DetailsMark = QStringLiteral("\n\nDetails: ");

QString nativePath(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

} // namespace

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
    if (says("disk is full") || says("disk full"))
        return DataFileProblem::DiskFull;
    if (says("hard links"))
        return DataFileProblem::HardLinked;
    return DataFileProblem::Other;
}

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
    const QFileInfo file(path);
    const QString real = file.exists() ? file.canonicalFilePath() : file.absoluteFilePath();
    return QStringLiteral("\"%1-wal\" and \"%1-shm\"").arg(QDir::toNativeSeparators(real));
}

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
    case DataFileProblem::ForeignLog:
        words = QStringLiteral("The log files %2 beside the data file \"%1\" do not belong to it: "
                               "a crash left them, and the data file has since been put back from "
                               "a copy (or it is damaged). Read with them, the data file would be "
                               "damaged, so it has been left as it is.\nMove those log files "
                               "away, together with the old data file if you kept it, then start "
                               "Meridex again.");
        break;
    case DataFileProblem::Other:
        words = QStringLiteral("The data file \"%1\" could not be opened.\nCheck that the file and "
                               "its folder are there and that you may read and change them, then "
                               "start Meridex again.");
        break;
    }
    QString text =
        words.contains(QLatin1String("%2")) ? words.arg(file, logFileNames(path)) : words.arg(file);
    if (!detail.trimmed().isEmpty())
        text += DetailsMark + detail.trimmed();
    return text;
}

QString engineFailure(const QSqlError &error, const QString &path)
{
    const QString text = error.text().trimmed();
    return engineFailure(text.isEmpty() ? QStringLiteral("Unknown database error.") : text, path);
}

QString engineFailure(const QString &engineText, const QString &path)
{
    // Put in words once, where the engine met it.
    if (dataFileProblem(engineText) != DataFileProblem::DiskFull
        || engineText.contains(DetailsMark))
        return engineText;
    return QStringLiteral("The disk that holds the data file \"%1\" is full, so the change could "
                          "not be written.\nMake room on it (delete or move files you do not "
                          "need), then try again.")
               .arg(nativePath(path))
           + DetailsMark + engineText.trimmed();
}

QString engineText(const QString &failure)
{
    const qsizetype details = failure.lastIndexOf(DetailsMark);
    return (details < 0 ? failure : failure.mid(details + DetailsMark.size())).trimmed();
}

} // namespace meridex
