#pragma once

#include <QString>

#include <memory>

namespace meridex {

class DataFileHandle;

// One running program per data file: a copy of the program holds this lock on its data file
// from before it opens the file until it ends. The lock lies on the file itself, not on its
// name: every path that reaches the file (a symlinked folder, a symlinked file, a hard link) meets
// the same lock. It is a lock of the open file that the system lets go when the holder ends, so
// a copy that crashed or was killed blocks no later start, and a live holder's lock never goes
// stale, however long it runs.
//
// The lock keeps the data file open, as the process's handle of the file (DataFileHandle): take
// it before this process opens a connection to the file. Its descriptor is closed when the last
// user of the handle lets go, never while a connection of the process has the file open (closing
// any descriptor of a file drops the record locks the engine holds on it in the same process).
class DataFileLock
{
public:
    DataFileLock();
    ~DataFileLock(); // lets the lock go, with the file's last user in the process
    DataFileLock(const DataFileLock &) = delete;
    DataFileLock &operator=(const DataFileLock &) = delete;

    // Takes the lock on the data file. A missing file is made here, empty and its owner's alone
    // (its folder too), so that the lock lies on the file that the opening then fills
    // (Connection::open takes an empty file for a new one). False with *error when another
    // running copy holds the lock ("The data file … is open in another copy of the program."),
    // when the disk is full (worded as the start-up's other failures, dataFileFailure) or when
    // the lock cannot be taken. A data file that this user cannot change, or a missing one in a
    // folder that cannot be written, takes no lock and is no refusal: no copy can then write the
    // data file, and its opening reports that.
    bool acquire(const QString &dataFilePath, QString *error = nullptr);
    bool isHeld() const;

    // The refusal of a second copy, with the data file's path.
    static QString heldElsewhereMessage(const QString &dataFilePath);

private:
    std::shared_ptr<DataFileHandle> mFile; // the data file, open while the lock is held
};

} // namespace meridex
