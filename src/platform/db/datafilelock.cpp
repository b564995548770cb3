#include "platform/db/datafilelock.h"

#include "platform/db/datafilefailure.h"
#include "platform/db/datafilehandle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace meridex {

namespace {

// The byte the lock covers: the first one past the 512 bytes at 1 GiB that SQLite locks in
// every database file, so that the lock never meets the engine's own locks, in this process or
// in another (a back-up reading the file while the program runs). The lock is advisory: it keeps
// no one from reading or writing that byte, wherever the file ends.
constexpr off_t LockedByte = 0x40000000 + 512;

// Locks LockedByte of the open file for writing; a lock of the open file itself (not of the
// process), so that it conflicts with every other opening of the same file, in another process
// or in this one, and goes with the last handle of this opening.
bool lockOpenFile(int file)
{
    struct flock range = {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    range.l_start = LockedByte;
    range.l_len = 1;
    return ::fcntl(file, F_OFD_SETLK, &range) == 0;
}

} // namespace

DataFileLock::DataFileLock() = default;

DataFileLock::~DataFileLock() = default;

QString DataFileLock::heldElsewhereMessage(const QString &dataFilePath)
{
    return QStringLiteral("The data file %1 is open in another copy of the program.")
        .arg(QDir::toNativeSeparators(QFileInfo(dataFilePath).absoluteFilePath()));
}

bool DataFileLock::acquire(const QString &dataFilePath, QString *error)
{
    if (isHeld())
        return true;
    const QFileInfo data(dataFilePath);
    const QString path = data.absoluteFilePath();
    // A failure of the file system: a full disk in the words of the start-up's other failures.
    const auto refuse = [&](int reason, const QString &otherwise) {
        if (error)
            *error = dataFileProblem(reason) == DataFileProblem::DiskFull
                         ? dataFileFailure(path, DataFileProblem::DiskFull, systemErrorText(reason))
                         : otherwise;
        return false;
    };
    const QString cannotLock =
        QStringLiteral("The data file %1 cannot be locked for this copy of the program: %2")
            .arg(QDir::toNativeSeparators(path));
    if (!QDir().mkpath(data.absolutePath())) {
        const int reason = errno;
        return refuse(reason, QStringLiteral("Cannot create the folder %1.")
                                  .arg(QDir::toNativeSeparators(data.absolutePath())));
    }
    // Opened through whatever links the path holds: the lock is on the file they reach.
    const int file = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC,
                            S_IRUSR | S_IWUSR);
    if (file < 0) {
        const int reason = errno;
        if (dataFileProblem(reason) == DataFileProblem::ReadOnly)
            return true; // nothing can be written: see acquire()'s contract
        return refuse(reason, cannotLock.arg(systemErrorText(reason)));
    }
    if (lockOpenFile(file)) {
        mFile = DataFileHandle::adopt(file);
        if (mFile)
            return true;
        const int reason = errno; // the file cannot be examined: the descriptor is closed
        return refuse(reason, cannotLock.arg(systemErrorText(reason)));
    }
    const int reason = errno;
    // No connection of this process has the file open here (the lock comes first): closing the
    // descriptor drops no lock of the engine's.
    ::close(file);
    if (reason == EAGAIN || reason == EACCES) {
        if (error)
            *error = heldElsewhereMessage(dataFilePath);
        return false;
    }
    return refuse(reason, cannotLock.arg(systemErrorText(reason)));
}

bool DataFileLock::isHeld() const
{
    return mFile != nullptr;
}

} // namespace meridex
