#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>
#include <sys/types.h>

struct stat;

namespace meridex {

// The one descriptor of a data file that this process reads the file through outside the engine
// (its header, the mark's page, the pages a crash's log copied into it), shared by every user of
// the file in the process.
//
// The engine keeps its locks on the data file as the process's record locks, and the system lets
// every one of them go as soon as the process closes any descriptor of that file, wherever it was
// opened. A read that opened and closed the file while a connection of the process had it open
// would leave the process holding none of the engine's locks: another program reading the file
// (an SQLite browser, a back-up) then takes itself for the file's last user when it closes,
// copies the log into the file and deletes it while this process goes on writing into it, and a
// crash loses every save made since. So the file is opened once, before the process's first
// connection to it, and closed only after its last one: a Connection holds the file's handle from
// before it opens the file until after it has closed it, the probe while it looks, and the data
// file lock for as long as the program runs. Nothing else opens the data file outside the engine.
class DataFileHandle
{
public:
    // The handle of the file at path (whatever links lead there), opened now where this process
    // holds none. Null with *error when the file cannot be opened.
    static std::shared_ptr<DataFileHandle> of(const QString &path, QString *error = nullptr);
    // The handle of the file open at descriptor, which the handle then owns: the data file lock's,
    // opened before any connection. Where the process holds a handle of the file already, that
    // handle keeps the descriptor and closes it with its own. Null, the descriptor closed and
    // errno set, when the file cannot be examined.
    static std::shared_ptr<DataFileHandle> adopt(int descriptor);

    ~DataFileHandle();
    DataFileHandle(const DataFileHandle &) = delete;
    DataFileHandle &operator=(const DataFileHandle &) = delete;

    // The bytes at offset, fewer where the file ends before; false with *error when the file
    // cannot be read.
    bool read(qint64 offset, qint64 bytes, QByteArray *out, QString *error) const;
    // The file's size in bytes; -1 when it cannot be told.
    qint64 size() const;

private:
    DataFileHandle(int descriptor, dev_t device, ino_t inode);
    // The process's handle of the file at descriptor, info its status: a new one owning it, or
    // the one held, which keeps it. Called with the handles' mutex held.
    static std::shared_ptr<DataFileHandle> registered(int descriptor, const struct stat &info);

    int mDescriptor;
    dev_t mDevice;
    ino_t mInode;
    // Other descriptors of the file that came to the handle (the lock's, where a connection had
    // the file first): closed with it, never before.
    std::vector<int> mKept;
};

} // namespace meridex
