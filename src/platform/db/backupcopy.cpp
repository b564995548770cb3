#include "platform/db/backupcopy.h"

#include "base/errortext.h"
#include "base/formats.h"
#include "platform/db/connection.h"
#include "platform/db/datafilefailure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>

namespace meridex {

namespace {

// Why a back-up failed, as the operator is told it.
enum class BackUpFailure {
    SourceMissing,
    SourceInUse,
    SourceDamaged,
    SourceHardLinked,
    SourceForeignLog,
    TargetIsDataFile,
    DiskFull,
    TargetNotWritable,
    Other
};

QString backUpFailure(BackUpFailure failure, const QString &source, const QString &target,
                      const QString &detail)
{
    const QString data = QDir::toNativeSeparators(QFileInfo(source).absoluteFilePath());
    const QString copy = QDir::toNativeSeparators(QFileInfo(target).absoluteFilePath());
    QString text;
    switch (failure) {
    case BackUpFailure::SourceMissing:
        text = QStringLiteral("The data file \"%1\" was not found, so there is nothing to back "
                              "up.\nStart the Back-Up Utility from the Meridex menu, which starts "
                              "it in the folder of the data file.")
                   .arg(data);
        break;
    case BackUpFailure::SourceInUse:
        text = QStringLiteral("The data file \"%1\" is in use: Meridex or another program is "
                              "writing to it, so no sound copy can be taken now.\nWait until that "
                              "work has finished, then take the back-up again.")
                   .arg(data);
        break;
    case BackUpFailure::SourceDamaged:
        text = QStringLiteral("The data file \"%1\" is damaged, or it is not a Meridex data file: "
                              "it cannot be backed up.\nKeep your earlier back-ups as they are "
                              "(do not save over them), put back the data file from the latest of "
                              "them, and move away the log files %2 if they are beside it.")
                   .arg(data, logFileNames(source));
        break;
    case BackUpFailure::SourceHardLinked:
        text = QStringLiteral("The data file \"%1\" has more than one name in the file system "
                              "(hard links), so it cannot be backed up safely.\nKeep one copy: "
                              "copy the data file to a new file and put the copy in its place, "
                              "leaving the log files %2 beside it as they are if they are there; "
                              "or put back the data file from your latest back-up and move those "
                              "log files away. Then take the back-up again.")
                   .arg(data, logFileNames(source));
        break;
    case BackUpFailure::SourceForeignLog:
        text = foreignLogWords(source, QStringLiteral("so it cannot be backed up"),
                               QStringLiteral("take the back-up again"));
        break;
    case BackUpFailure::TargetIsDataFile:
        text = QStringLiteral("The back-up cannot be saved as \"%1\": that is the data file \"%2\" "
                              "itself, or one of its log files, and saving over it would destroy "
                              "the data.\nChoose another name or another folder for the back-up, "
                              "then take the back-up again.")
                   .arg(copy, data);
        break;
    case BackUpFailure::DiskFull:
        text = QStringLiteral("The back-up \"%1\" could not be saved: its disk is full.\nMake room "
                              "on that disk (delete or move files you do not need) or save the "
                              "back-up on another disk, then take the back-up again.")
                   .arg(copy);
        break;
    case BackUpFailure::TargetNotWritable:
        text = QStringLiteral("The back-up \"%1\" could not be saved: its folder is missing or "
                              "read-only, or you may not write in it.\nChoose a folder you may "
                              "save files in (your documents, or a USB drive), then take the "
                              "back-up again.")
                   .arg(copy);
        break;
    case BackUpFailure::Other:
        text = QStringLiteral("The back-up \"%1\" could not be saved.\nCheck that the data file "
                              "and the folder of the back-up are there and that you may read and "
                              "write them, then take the back-up again.")
                   .arg(copy);
        break;
    }
    if (!detail.trimmed().isEmpty())
        text += QStringLiteral("\n\nDetails: ") + detail.trimmed();
    return text;
}

// A failure of the engine while it opens the data file: about the data file.
BackUpFailure openingFailure(const QString &engineText)
{
    switch (dataFileProblem(engineText)) {
    case DataFileProblem::InUse: return BackUpFailure::SourceInUse;
    case DataFileProblem::NotADataFile: return BackUpFailure::SourceDamaged;
    case DataFileProblem::HardLinked: return BackUpFailure::SourceHardLinked;
    case DataFileProblem::ForeignLog: return BackUpFailure::SourceForeignLog;
    default: return BackUpFailure::Other;
    }
}

// A failure of the engine while it copies: reading the open data file, or writing the copy.
BackUpFailure copyingFailure(const QString &engineText)
{
    switch (dataFileProblem(engineText)) {
    case DataFileProblem::InUse: return BackUpFailure::SourceInUse;
    case DataFileProblem::NotADataFile: return BackUpFailure::SourceDamaged;
    case DataFileProblem::DiskFull: return BackUpFailure::DiskFull;
    case DataFileProblem::ReadOnly: return BackUpFailure::TargetNotWritable;
    default:
        // The data file is open already: a file the engine cannot open now is the copy's.
        return engineText.contains(QLatin1String("unable to open"), Qt::CaseInsensitive)
                   ? BackUpFailure::TargetNotWritable
                   : BackUpFailure::Other;
    }
}

// A failed file operation on the copy.
BackUpFailure writingFailure(int systemError)
{
    return dataFileProblem(systemError) == DataFileProblem::DiskFull
               ? BackUpFailure::DiskFull
               : BackUpFailure::TargetNotWritable;
}

// The path with its links resolved, for a file that is not there yet too (its folder's).
QString resolvedPath(const QString &path)
{
    const QFileInfo file(path);
    if (file.exists())
        return file.canonicalFilePath();
    const QString folder = file.absoluteDir().canonicalPath();
    return folder.isEmpty() ? file.absoluteFilePath() : folder + u'/' + file.fileName();
}

// Whether target is the data file at source or one of the engine's files beside it: the same
// file (device and inode), or the same path once links are resolved. False with *systemError
// set when whether target is there cannot be told.
bool isDataFileOrLog(const QString &source, const QString &target, int *systemError)
{
    struct stat copy;
    const bool copyThere = ::stat(QFile::encodeName(target).constData(), &copy) == 0;
    if (!copyThere && errno != ENOENT) {
        *systemError = errno;
        return false;
    }
    const QString copyPath = resolvedPath(target);
    for (const QString &data : {QFileInfo(source).absoluteFilePath(), resolvedPath(source)}) {
        for (const char *suffix : {"", "-wal", "-shm", "-journal"}) {
            const QString file = data + QLatin1String(suffix);
            struct stat info;
            if (copyThere && ::stat(QFile::encodeName(file).constData(), &info) == 0
                && info.st_dev == copy.st_dev && info.st_ino == copy.st_ino)
                return true;
            if (resolvedPath(file) == copyPath)
                return true;
        }
    }
    return false;
}

// The copy under construction and the engine's files beside it.
void removePartialCopy(const QString &partial)
{
    for (const char *suffix : {"", "-journal", "-wal", "-shm"})
        QFile::remove(partial + QLatin1String(suffix));
}

} // namespace

QString backUpFileName(const QDateTime &when)
{
    return QStringLiteral("Meridex Back-Up (Date %1) (Time %2)")
        .arg(Formats::format(when.date(), QStringLiteral("dd-mm-yy")),
             Formats::format(when.time(), QStringLiteral("hh-mm-ss am/pm")));
}

bool copyDataFile(const QString &source, const QString &target, QString *error)
{
    const auto fail = [&](BackUpFailure failure, const QString &detail) {
        return setError(error, backUpFailure(failure, source, target, detail));
    };
    const QFileInfo data(source);
    if (!data.isFile())
        return fail(BackUpFailure::SourceMissing, {});
    // Saved over the data file, the copy would be swapped in under the program that writes it.
    int systemError = 0;
    if (isDataFileOrLog(source, target, &systemError))
        return fail(BackUpFailure::TargetIsDataFile, {});
    if (systemError != 0)
        return fail(writingFailure(systemError), systemErrorText(systemError));
    // An empty file is no data file; opened, it would be made a new one.
    if (data.size() == 0)
        return fail(BackUpFailure::SourceDamaged, QStringLiteral("The file is empty."));

    Connection connection;
    QString engine;
    if (!connection.open(source, &engine))
        return fail(openingFailure(engineText(engine)), engineText(engine));

    // VACUUM INTO refuses an existing file: write beside the target, then swap it in. Made
    // first, empty, the copy is its owner's alone.
    const QString partial = target + QStringLiteral(".part");
    removePartialCopy(partial); // what an interrupted back-up left
    if (!createOwnerOnlyFile(partial, &engine, &systemError)) {
        removePartialCopy(partial);
        return fail(writingFailure(systemError), engine);
    }
    if (!connection.exec(QStringLiteral("VACUUM INTO ?"), {partial}, &engine)) {
        connection.close();
        removePartialCopy(partial);
        // The engine's own text: a full disk here is the copy's disk rather than the data file's.
        return fail(copyingFailure(engineText(engine)), engineText(engine));
    }
    connection.close();
    // One step: the target is the old file or the whole copy, never neither.
    if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(target).constData())
        != 0) {
        const int reason = errno;
        removePartialCopy(partial);
        return fail(writingFailure(reason), systemErrorText(reason));
    }
    return true;
}

} // namespace meridex
