#include "platform/db/datafilelock.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace meridex {

DataFileLock::DataFileLock() = default;

DataFileLock::~DataFileLock() = default; // QLockFile unlocks when it goes

QString DataFileLock::lockFilePath(const QString &dataFilePath)
{
    return QFileInfo(dataFilePath).absoluteFilePath() + QStringLiteral(".lock");
}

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
    if (!QDir().mkpath(data.absolutePath())) {
        if (error)
            *error = QStringLiteral("Cannot create the folder %1.")
                         .arg(QDir::toNativeSeparators(data.absolutePath()));
        return false;
    }
    auto lock = std::make_unique<QLockFile>(lockFilePath(dataFilePath));
    // Never stale by age: a copy may run for days. A dead holder is recognised by its process.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        mLock = std::move(lock);
        return true;
    }
    switch (lock->error()) {
    case QLockFile::LockFailedError:
        if (error)
            *error = heldElsewhereMessage(dataFilePath);
        return false;
    case QLockFile::PermissionError:
        return true; // nothing can be written in the folder: see acquire()'s contract
    default:
        if (error)
            *error =
                QStringLiteral("The data file %1 cannot be locked for this copy of the program.")
                    .arg(QDir::toNativeSeparators(data.absoluteFilePath()));
        return false;
    }
}

bool DataFileLock::isHeld() const
{
    return mLock && mLock->isLocked();
}

} // namespace meridex
