#pragma once

#include <QString>

#include <memory>

class QLockFile;

namespace meridex {

// One running program per data file: a copy of the program holds this lock on its data file
// from before it opens the file until it ends. The lock is a file beside the data file (its name
// with ".lock" added) that names the holding process; a lock left by a process that is no longer
// running is taken over, whatever its age, and a live holder's lock never goes stale.
class DataFileLock
{
public:
    DataFileLock();
    ~DataFileLock(); // lets the lock go
    DataFileLock(const DataFileLock &) = delete;
    DataFileLock &operator=(const DataFileLock &) = delete;

    // Takes the lock on the data file (its folder is made when missing; the data file itself is
    // not touched). False with *error when another running copy holds it ("The data file … is
    // open in another copy of the program.") or the lock cannot be made. A folder that cannot be
    // written takes no lock and is no refusal: no copy can then write the data file, and its
    // opening reports that.
    bool acquire(const QString &dataFilePath, QString *error = nullptr);
    bool isHeld() const;

    // The refusal of a second copy, with the data file's path.
    static QString heldElsewhereMessage(const QString &dataFilePath);
    // Where the lock of a data file lies.
    static QString lockFilePath(const QString &dataFilePath);

private:
    std::unique_ptr<QLockFile> mLock;
};

} // namespace meridex
