/*
 * Forks a child that mounts a small tmpfs over the given folder, fills it and runs the step there.
 * The child reports through a pipe with one letter and a text: S when it could not set up the
 * disk, E when the disk did not fill, R with the step's result. The parent reads to the end,
 * collects the child and turns the letter into nullopt, a failure text or the result.
 */
#include "fulldisk.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace meridex {

namespace {

// The text goes out in a single write and a short count is a failure; the kernel takes a user
// namespace map only as one whole write.
bool writeFile(const char *path, const QByteArray &text)
{
    const int file = ::open(path, O_WRONLY | O_CLOEXEC);
    if (file < 0)
        return false;
    const bool written = ::write(file, text.constData(), size_t(text.size())) == text.size();
    ::close(file);
    return written;
}

// A mount namespace of the child's own: as root, or else inside a user namespace of its own in
// which the child is root.
bool ownMountNamespace(QByteArray *failure)
{
    if (::geteuid() == 0) {
        if (::unshare(CLONE_NEWNS) == 0)
            return true;
        *failure = QByteArray("unshare: ") + std::strerror(errno);
        return false;
    }
    // Taken before unshare: inside the new user namespace, with no map yet, the ids would read as
    // the overflow id.
    const uid_t user = ::geteuid();
    const gid_t group = ::getegid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
        *failure = QByteArray("unshare (user namespace): ") + std::strerror(errno);
        return false;
    }
    // The order matters: an unprivileged process may write gid_map only after setgroups is denied.
    // For user 1000 the uid map reads "0 1000 1": one id, 0 inside standing for 1000 outside.
    if (!writeFile("/proc/self/setgroups", "deny")
        || !writeFile("/proc/self/uid_map", QByteArray("0 ") + QByteArray::number(user) + " 1")
        || !writeFile("/proc/self/gid_map", QByteArray("0 ") + QByteArray::number(group) + " 1")) {
        *failure = QByteArray("user namespace map: ") + std::strerror(errno);
        return false;
    }
    return true;
}

// Writes until the disk refuses: false when it refuses for another reason.
bool fillBytes(const QByteArray &folder)
{
    const QByteArray name = folder + "/filler";
    const int file = ::open(name.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (file < 0)
        return false;
    const QByteArray block(4096, 'x');
    while (::write(file, block.constData(), size_t(block.size())) > 0) {
    }
    // Read before close(), which could change errno.
    const bool full = errno == ENOSPC;
    ::close(file);
    return full;
}

bool fillFiles(const QByteArray &folder)
{
    // Empty files use up the inodes, which tmpfs limits apart from its bytes.
    for (int i = 0;; ++i) {
        const QByteArray name = folder + "/filler-" + QByteArray::number(i);
        const int file = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (file < 0)
            return errno == ENOSPC;
        ::close(file);
    }
}

// Ends the child with _exit(), so that exit handlers and buffered output copied from the test
// process do not run a second time.
[[noreturn]] void answer(int pipe, char kind, const QByteArray &text)
{
    const QByteArray message = QByteArray(1, kind) + text;
    qsizetype written = 0;
    while (written < message.size()) {
        const ssize_t n =
            ::write(pipe, message.constData() + written, size_t(message.size() - written));
        if (n <= 0)
            break;
        written += n;
    }
    ::_exit(0);
}

} // namespace

std::optional<QString> onFullDisk(const QString &folder, const std::function<void()> &prepare,
                                  bool noFileLeft, const std::function<QString()> &step,
                                  QString *whyNot)
{
    int channel[2];
    if (::pipe2(channel, O_CLOEXEC) != 0) {
        *whyNot = QStringLiteral("pipe: ") + QString::fromLocal8Bit(std::strerror(errno));
        return std::nullopt;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        const QByteArray where = QFile::encodeName(folder);
        QByteArray failure;
        if (!ownMountNamespace(&failure))
            answer(channel[1], 'S', failure);
        // Nothing mounted here propagates to the machine's namespace.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            answer(channel[1], 'S', QByteArray("mount private: ") + std::strerror(errno));
        if (::mount("tmpfs", where.constData(), "tmpfs", 0, "size=4m,nr_inodes=64") != 0)
            answer(channel[1], 'S', QByteArray("mount tmpfs: ") + std::strerror(errno));
        prepare();
        if (!fillBytes(where) || (noFileLeft && !fillFiles(where)))
            answer(channel[1], 'E', "the disk did not fill");
        answer(channel[1], 'R', step().toUtf8());
    }
    ::close(channel[1]);
    if (child < 0) {
        ::close(channel[0]);
        *whyNot = QStringLiteral("fork: ") + QString::fromLocal8Bit(std::strerror(errno));
        return std::nullopt;
    }
    QByteArray message;
    char buffer[4096];
    ssize_t n;
    // The read ends only when every write end is closed, which is why the parent closed its own
    // above. Waiting for the child before reading could block both once a long text fills the
    // pipe.
    while ((n = ::read(channel[0], buffer, sizeof buffer)) > 0)
        message.append(buffer, n);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (message.startsWith('S')) {
        *whyNot = QString::fromUtf8(message.mid(1));
        return std::nullopt;
    }
    // A child that died before answering leaves an empty message and ends here too, with no detail
    // after the colon.
    if (!message.startsWith('R'))
        return QStringLiteral("the child process failed: ") + QString::fromUtf8(message.mid(1));
    return QString::fromUtf8(message.mid(1));
}

} // namespace meridex
