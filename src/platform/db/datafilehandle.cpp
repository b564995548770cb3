#include "platform/db/datafilehandle.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace meridex {

namespace {

using FileKey = std::pair<dev_t, ino_t>;

std::mutex &handlesMutex()
{
    static std::mutex mutex;
    return mutex;
}

// The process's handle of each file, by device and inode: every path to the file finds it.
std::map<FileKey, std::weak_ptr<DataFileHandle>> &handles()
{
    static std::map<FileKey, std::weak_ptr<DataFileHandle>> files;
    return files;
}

QString systemText(int systemError)
{
    return QString::fromLocal8Bit(std::strerror(systemError));
}

} // namespace

DataFileHandle::DataFileHandle(int descriptor, dev_t device, ino_t inode)
    : mDescriptor(descriptor), mDevice(device), mInode(inode)
{
}

DataFileHandle::~DataFileHandle()
{
    {
        std::lock_guard lock(handlesMutex());
        const auto found = handles().find({mDevice, mInode});
        // A handle made again meanwhile by another thread stays registered.
        if (found != handles().end() && found->second.expired())
            handles().erase(found);
    }
    for (const int kept : mKept)
        ::close(kept);
    ::close(mDescriptor);
}

std::shared_ptr<DataFileHandle> DataFileHandle::of(const QString &path, QString *error)
{
    const QByteArray name = QFile::encodeName(path);
    std::lock_guard lock(handlesMutex());
    struct stat info;
    if (::stat(name.constData(), &info) == 0) {
        const auto found = handles().find({info.st_dev, info.st_ino});
        if (found != handles().end()) {
            if (std::shared_ptr<DataFileHandle> held = found->second.lock())
                return held;
        }
    }
    const int descriptor = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        if (error)
            *error = QStringLiteral("The file cannot be read: ") + systemText(errno);
        return nullptr;
    }
    // The file the descriptor reaches, whatever the path named a moment before.
    if (::fstat(descriptor, &info) != 0) {
        const int reason = errno;
        // Nothing registered of it: the descriptor was only just opened, but it may be the file
        // of a handle found by another path, so it goes with the process rather than now.
        if (error)
            *error = QStringLiteral("The file cannot be examined: ") + systemText(reason);
        return nullptr;
    }
    // Where the path led to another file than it did a moment ago, one the process holds, the
    // descriptor stays open as long as that handle does.
    return registered(descriptor, info);
}

std::shared_ptr<DataFileHandle> DataFileHandle::adopt(int descriptor)
{
    struct stat info = {};
    if (::fstat(descriptor, &info) != 0) {
        const int reason = errno;
        ::close(descriptor);
        errno = reason;
        return nullptr;
    }
    std::lock_guard lock(handlesMutex());
    return registered(descriptor, info);
}

std::shared_ptr<DataFileHandle> DataFileHandle::registered(int descriptor, const struct stat &info)
{
    std::weak_ptr<DataFileHandle> &slot = handles()[{info.st_dev, info.st_ino}];
    if (std::shared_ptr<DataFileHandle> held = slot.lock()) {
        held->mKept.push_back(descriptor);
        return held;
    }
    std::shared_ptr<DataFileHandle> handle(
        new DataFileHandle(descriptor, info.st_dev, info.st_ino));
    slot = handle;
    return handle;
}

bool DataFileHandle::read(qint64 offset, qint64 bytes, QByteArray *out, QString *error) const
{
    out->resize(bytes);
    qint64 got = 0;
    while (got < bytes) {
        const ssize_t n =
            ::pread(mDescriptor, out->data() + got, size_t(bytes - got), off_t(offset + got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            if (error)
                *error = QStringLiteral("The file cannot be read: ") + systemText(errno);
            out->clear();
            return false;
        }
        if (n == 0)
            break;
        got += n;
    }
    out->resize(got);
    return true;
}

qint64 DataFileHandle::size() const
{
    struct stat info;
    return ::fstat(mDescriptor, &info) == 0 ? qint64(info.st_size) : -1;
}

} // namespace meridex
