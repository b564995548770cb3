#include "platform/db/datafilelog.h"

#include "platform/db/datafilehandle.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <QtEndian>

#include <algorithm>
#include <optional>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace meridex {

namespace {

// The engine's write-ahead log: a header, then frames of a header and one page each.
constexpr qint64 LogHeaderSize = 32;
constexpr qint64 FrameHeaderSize = 24;
constexpr quint32 LogMagic = 0x377f0682; // the low bit tells the checksums' byte order
constexpr quint32 LogVersion = 3007000;

// The log's index ("-shm"), in the byte order of the machine that wrote it: two copies of its
// header, then how far the engine copied the log into the file.
constexpr qsizetype IndexHeaderSize = 48;
constexpr qsizetype IndexBackfilled = 96;             // frames copied into the file
constexpr qsizetype IndexStart = IndexBackfilled + 4; // what is read of the index
// After the two copies of the header and the copier's state, blocks of 32 KB: each begins with
// the page numbers of its frames (the first block's after those 136 bytes, 4062 of them; every
// other block's 4096), followed by its hash table.
constexpr qsizetype IndexBlockSize = 32768;
constexpr qsizetype IndexFirstPages = 136;
constexpr quint32 IndexFirstBlockFrames = 4062;
constexpr quint32 IndexBlockFrames = 4096;

// Where the index holds the page number of frame (from 1).
qsizetype indexPageAt(quint32 frame)
{
    if (frame <= IndexFirstBlockFrames)
        return IndexFirstPages + qsizetype(frame - 1) * 4;
    const quint32 beyond = frame - IndexFirstBlockFrames - 1;
    return qsizetype(beyond / IndexBlockFrames + 1) * IndexBlockSize
           + qsizetype(beyond % IndexBlockFrames) * 4;
}

// Bytes 18 and 19 of a database's header: 1 for a rollback journal, 2 for a write-ahead log.
constexpr int HeaderWriteVersion = 18;
constexpr int HeaderReadVersion = 19;
constexpr int HeaderPageSize = 16;

quint32 bigEndian(const char *bytes)
{
    return qFromBigEndian<quint32>(bytes);
}

// The engine's checksum of the log: pairs of 32-bit words, read in the log's byte order, summed
// into two running totals.
void addChecksum(bool bigEndianWords, const char *bytes, qsizetype size, quint32 sums[2])
{
    for (qsizetype i = 0; i + 8 <= size; i += 8) {
        const quint32 first = bigEndianWords ? qFromBigEndian<quint32>(bytes + i)
                                             : qFromLittleEndian<quint32>(bytes + i);
        const quint32 second = bigEndianWords ? qFromBigEndian<quint32>(bytes + i + 4)
                                              : qFromLittleEndian<quint32>(bytes + i + 4);
        sums[0] += first + sums[1];
        sums[1] += second + sums[0];
    }
}

// The frames of the log that the engine would take, as it reads them when it opens the file:
// those whose salts and running checksum hold, up to the last one that ends a commit.
struct LogFrames
{
    quint32 pageSize = 0;
    QByteArray salts;
    QList<quint32> pages;    // the page of frame i + 1
    bool shrank = false;     // a commit made the file smaller than an earlier one had made it
    LogMarks marks;          // the data file's marks up to the last commit
    bool marksApart = false; // marks on more than one page: no log of the program's
};

// False with *error when the log cannot be read.
bool readLogFrames(QFile &log, LogFrames *frames, QString *error)
{
    const QByteArray header = log.read(LogHeaderSize);
    if (log.error() != QFile::NoError) {
        *error = log.errorString();
        return false;
    }
    if (header.size() < LogHeaderSize)
        return true;
    const quint32 magic = bigEndian(header.constData());
    const quint32 pageSize = bigEndian(header.constData() + 8);
    if ((magic & ~1u) != LogMagic || bigEndian(header.constData() + 4) != LogVersion
        || pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0)
        return true; // the engine reads no frame of such a log
    const bool bigEndianWords = (magic & 1u) != 0;
    quint32 sums[2] = {0, 0};
    addChecksum(bigEndianWords, header.constData(), LogHeaderSize - 8, sums);
    if (sums[0] != bigEndian(header.constData() + 24)
        || sums[1] != bigEndian(header.constData() + 28))
        return true;

    frames->pageSize = pageSize;
    frames->salts = header.mid(16, 8);
    QList<quint32> pages;
    quint32 largest = 0; // the file's size in pages after the commits so far
    bool shrank = false;
    LogMarks marks; // up to the last frame read
    bool marksApart = false;
    for (;;) {
        const QByteArray frame = log.read(FrameHeaderSize + pageSize);
        if (log.error() != QFile::NoError) {
            *error = log.errorString();
            return false;
        }
        if (frame.size() < FrameHeaderSize + qsizetype(pageSize))
            break;
        const quint32 page = bigEndian(frame.constData());
        if (page == 0 || frame.mid(8, 8) != frames->salts)
            break;
        addChecksum(bigEndianWords, frame.constData(), 8, sums);
        addChecksum(bigEndianWords, frame.constData() + FrameHeaderSize, pageSize, sums);
        if (sums[0] != bigEndian(frame.constData() + 16)
            || sums[1] != bigEndian(frame.constData() + 20))
            break;
        pages.append(page);
        if (page != 1) {
            if (auto mark = markOnPage(
                    QByteArray::fromRawData(frame.constData() + FrameHeaderSize, pageSize));
                mark) {
                if (!marks.first)
                    marks = {page, mark, mark};
                marksApart = marksApart || page != marks.page;
                marks.last = mark;
            }
        }
        if (const quint32 size = bigEndian(frame.constData() + 4); size != 0) {
            // A commit: every frame so far counts.
            shrank = shrank || size < largest;
            largest = std::max(largest, size);
            frames->pages = pages;
            frames->shrank = shrank;
            frames->marks = marks;
            frames->marksApart = marksApart;
        }
    }
    return true;
}

// A word of the log's index, in the machine's byte order.
quint32 indexWord(const QByteArray &index, qsizetype at)
{
    quint32 value;
    std::memcpy(&value, index.constData() + at, sizeof value);
    return value;
}

// What the header of the log's index tells, where both its copies are alike and its checksum
// (in the machine's order) is right.
struct IndexHeader
{
    quint32 lastFrame = 0; // the frame of the log's last commit
    quint32 pageSize = 0;
    quint32 lastSums[2] = {0, 0}; // the log's running checksum at that frame
    QByteArray salts;
    quint32 copied = 0; // frames copied into the file
};

std::optional<IndexHeader> readIndexHeader(const QByteArray &start)
{
    if (start.size() < IndexStart
        || std::memcmp(start.constData(), start.constData() + IndexHeaderSize, IndexHeaderSize)
               != 0)
        return std::nullopt;
    quint32 sums[2] = {0, 0};
    addChecksum(QSysInfo::ByteOrder == QSysInfo::BigEndian, start.constData(), 40, sums);
    if (indexWord(start, 0) != LogVersion || start.at(12) != 1 || sums[0] != indexWord(start, 40)
        || sums[1] != indexWord(start, 44))
        return std::nullopt;
    quint16 storedPageSize;
    std::memcpy(&storedPageSize, start.constData() + 14, sizeof storedPageSize);
    IndexHeader header;
    header.lastFrame = indexWord(start, 16);
    header.pageSize = storedPageSize == 1 ? 65536u : storedPageSize;
    header.lastSums[0] = indexWord(start, 24);
    header.lastSums[1] = indexWord(start, 28);
    header.salts = start.mid(32, 8);
    header.copied = indexWord(start, IndexBackfilled);
    return header;
}

// How many of the log's frames the engine had copied into the file when it stopped, as the log's
// index says; 0 when there is no index of this log to trust.
quint32 framesCopied(const QString &indexPath, const LogFrames &frames)
{
    QFile index(indexPath);
    if (!index.open(QIODevice::ReadOnly))
        return 0;
    const std::optional<IndexHeader> header = readIndexHeader(index.read(IndexStart));
    // An index of this very log, up to the commit the log ends with.
    if (!header || header->salts != frames.salts
        || header->lastFrame != quint32(frames.pages.size()))
        return 0;
    return header->copied <= header->lastFrame ? header->copied : 0;
}

// Whether a running program has the log open: every connection of the engine to a file kept
// with a log holds a lock on the log's index while it is open, and a crash lets it go. Linux
// lists every lock of the system; where it cannot be read, the log counts as left by a crash.
bool indexInUse(const QString &indexPath)
{
    struct stat info;
    if (::stat(QFile::encodeName(indexPath).constData(), &info) != 0)
        return false; // no index: no connection has the log open
    const int file = ::open("/proc/locks", O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return false;
    QByteArray locks;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(file, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        locks.append(buffer, n);
    }
    ::close(file);
    // "1: POSIX  ADVISORY  READ 1234 fe:00:10952755 128 128": device and inode of the file.
    for (const QByteArray &line : locks.split('\n')) {
        for (const QByteArray &field : line.simplified().split(' ')) {
            const QList<QByteArray> parts = field.split(':');
            if (parts.size() != 3)
                continue;
            bool known[3];
            const uint major = parts[0].toUInt(&known[0], 16);
            const uint minor = parts[1].toUInt(&known[1], 16);
            const qulonglong inode = parts[2].toULongLong(&known[2], 10);
            if (known[0] && known[1] && known[2] && major == ::major(info.st_dev)
                && minor == ::minor(info.st_dev) && inode == info.st_ino)
                return true;
        }
    }
    return false;
}

// Whether the file holds each page the engine copied from the log before it stopped: a page whose
// every copy in the log lies among the frames copied holds the last of them. A page the log holds
// again after those frames is left out: the engine's copy skips a page whose last copy it may not
// yet take (a reader still needs the file's), so such a page may hold a copy older than any of the
// log's, and an interrupted copy may have written a later one. So it is as long as no commit of
// the log made the file smaller (the program never does so): the engine then cuts no page off the
// file. False with *detail naming the first page that differs, or with *error when a file cannot
// be read.
bool holdsCopiedPages(const DataFileHandle &data, QFile &log, const LogFrames &frames,
                      quint32 copied, QString *detail, QString *error)
{
    QHash<quint32, quint32> lastFrame; // page -> its last frame in the log
    for (quint32 frame = 1; frame <= quint32(frames.pages.size()); ++frame)
        lastFrame.insert(frames.pages.at(frame - 1), frame);
    const qint64 pageSize = frames.pageSize;
    QByteArray held;
    for (auto it = lastFrame.cbegin(); it != lastFrame.cend(); ++it) {
        if (it.value() > copied)
            continue;
        if (!data.read((it.key() - 1) * pageSize, pageSize, &held, error))
            return false;
        log.seek(LogHeaderSize + (it.value() - 1) * (FrameHeaderSize + pageSize) + FrameHeaderSize);
        const QByteArray copy = log.read(pageSize);
        if (log.error() != QFile::NoError) {
            *error = log.errorString();
            return false;
        }
        if (held != copy) {
            *detail = QStringLiteral("page %1 of the file is not the page the log copied into it "
                                     "before the crash.")
                          .arg(it.key());
            return false;
        }
    }
    return true;
}

// What the frames the engine will take tell of the log, beside the file whose first 100 bytes are
// header: the rules of the file's journal, its page size, the pages copied before the crash, and
// the marks' page.
LogBeside weighFrames(const QString &realPath, const QByteArray &header, const DataFileHandle &data,
                      QFile &log, const LogFrames &frames)
{
    if (header.at(HeaderWriteVersion) != 2 || header.at(HeaderReadVersion) != 2)
        return {LogState::Foreign,
                QStringLiteral("the file was closed whole (it keeps a rollback journal), so no log "
                               "beside it is its own."),
                0,
                {}};
    const quint32 storedPageSize = qFromBigEndian<quint16>(header.constData() + HeaderPageSize);
    const quint32 pageSize = storedPageSize == 1 ? 65536u : storedPageSize;
    if (pageSize != frames.pageSize)
        return {LogState::Foreign,
                QStringLiteral("the log's pages are of %1 bytes, the file's of %2.")
                    .arg(frames.pageSize)
                    .arg(pageSize),
                0,
                {}};
    const QString indexPath = realPath + QStringLiteral("-shm");
    if (const quint32 copied = framesCopied(indexPath, frames); copied > 0 && !frames.shrank) {
        QString detail;
        QString error;
        if (!holdsCopiedPages(data, log, frames, copied, &detail, &error))
            return error.isEmpty() ? LogBeside{LogState::Foreign, detail, 0, {}}
                                   : LogBeside{LogState::Unreadable, error, 0, {}};
    }
    if (frames.marksApart)
        return {LogState::Foreign,
                QStringLiteral("it holds marks of a data file on more than one page."),
                0,
                {}};
    return {LogState::ToReplay, {}, frames.pageSize, frames.marks};
}

} // namespace

LogBeside weighLogBeside(const QString &realPath, const QByteArray &header,
                         const DataFileHandle &data)
{
    QFile log(realPath + QStringLiteral("-wal"));
    if (!log.exists())
        return {};
    if (indexInUse(realPath + QStringLiteral("-shm")))
        return {LogState::InUse, {}, 0, {}};
    if (!log.open(QIODevice::ReadOnly))
        return {LogState::Unreadable, log.errorString(), 0, {}};
    LogFrames frames;
    QString error;
    if (!readLogFrames(log, &frames, &error))
        return {LogState::Unreadable, error, 0, {}};
    if (frames.pages.isEmpty())
        return {};
    return weighFrames(realPath, header, data, log, frames);
}

std::optional<LogBeside> weighLogByIndex(const QString &realPath, const QByteArray &header,
                                         quint32 markPage, const DataFileHandle &data)
{
    QFile log(realPath + QStringLiteral("-wal"));
    const QString indexPath = realPath + QStringLiteral("-shm");
    QFile index(indexPath);
    if (markPage <= 1 || header.size() < 100 || !log.exists() || indexInUse(indexPath)
        || !index.open(QIODevice::ReadOnly)
        || !log.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) // read a frame at a time
        return std::nullopt;
    const std::optional<IndexHeader> kept = readIndexHeader(index.read(IndexStart));
    const QByteArray logHeader = log.read(LogHeaderSize);
    if (!kept || kept->lastFrame == 0 || logHeader.size() < LogHeaderSize)
        return std::nullopt;
    const quint32 magic = bigEndian(logHeader.constData());
    const quint32 pageSize = bigEndian(logHeader.constData() + 8);
    const bool bigEndianWords = (magic & 1u) != 0;
    quint32 sums[2] = {0, 0};
    addChecksum(bigEndianWords, logHeader.constData(), LogHeaderSize - 8, sums);
    if ((magic & ~1u) != LogMagic || bigEndian(logHeader.constData() + 4) != LogVersion
        || pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0
        || pageSize != kept->pageSize || logHeader.mid(16, 8) != kept->salts
        || sums[0] != bigEndian(logHeader.constData() + 24)
        || sums[1] != bigEndian(logHeader.constData() + 28))
        return std::nullopt;

    LogFrames frames;
    frames.pageSize = pageSize;
    frames.salts = kept->salts;
    const quint32 lastFrame = kept->lastFrame;
    if (indexPageAt(lastFrame) + 4 > index.size()
        || LogHeaderSize + qint64(lastFrame) * (FrameHeaderSize + pageSize) > log.size())
        return std::nullopt;
    index.seek(0);
    const QByteArray pageNumbers = index.read(indexPageAt(lastFrame) + 4);
    if (pageNumbers.size() < indexPageAt(lastFrame) + 4)
        return std::nullopt;
    frames.pages.reserve(lastFrame);
    for (quint32 frame = 1; frame <= lastFrame; ++frame) {
        const quint32 page = indexWord(pageNumbers, indexPageAt(frame));
        if (page == 0)
            return std::nullopt;
        frames.pages.append(page);
    }
    const auto frameAt = [&log, pageSize](quint32 frame, qint64 bytes) {
        log.seek(LogHeaderSize + qint64(frame - 1) * (FrameHeaderSize + pageSize));
        return log.read(bytes);
    };

    // The index's last commit is the log's: its frame is there, of the page the index names, and
    // the frame after it does not continue the log.
    const QByteArray last = frameAt(lastFrame, FrameHeaderSize);
    if (last.size() < FrameHeaderSize || bigEndian(last.constData()) != frames.pages.last()
        || bigEndian(last.constData() + 4) == 0 || last.mid(8, 8) != frames.salts
        || bigEndian(last.constData() + 16) != kept->lastSums[0]
        || bigEndian(last.constData() + 20) != kept->lastSums[1])
        return std::nullopt;
    const QByteArray next = frameAt(lastFrame + 1, FrameHeaderSize + pageSize);
    if (next.size() == FrameHeaderSize + qsizetype(pageSize) && next.mid(8, 8) == frames.salts) {
        quint32 nextSums[2] = {kept->lastSums[0], kept->lastSums[1]};
        addChecksum(bigEndianWords, next.constData(), 8, nextSums);
        addChecksum(bigEndianWords, next.constData() + FrameHeaderSize, pageSize, nextSums);
        if (nextSums[0] == bigEndian(next.constData() + 16)
            && nextSums[1] == bigEndian(next.constData() + 20))
            return std::nullopt;
    }

    // Whether a commit made the file smaller matters only where frames were copied.
    if (kept->copied > 0) {
        quint32 largest = 0;
        for (quint32 frame = 1; frame <= lastFrame; ++frame) {
            const QByteArray frameHeader = frameAt(frame, 8);
            if (frameHeader.size() < 8)
                return std::nullopt;
            if (const quint32 size = bigEndian(frameHeader.constData() + 4); size != 0) {
                frames.shrank = frames.shrank || size < largest;
                largest = std::max(largest, size);
            }
        }
    }

    // The file alone's schema is the one read with the log: the log's last copy of the first
    // page keeps the file's schema cookie and application id.
    if (const qsizetype first = frames.pages.lastIndexOf(1); first >= 0) {
        const QByteArray page = frameAt(quint32(first + 1), FrameHeaderSize + 100);
        if (page.size() < FrameHeaderSize + 100
            || page.mid(FrameHeaderSize + 40, 4) != header.mid(40, 4)
            || page.mid(FrameHeaderSize + 68, 4) != header.mid(68, 4))
            return std::nullopt;
    }
    const qsizetype firstMark = frames.pages.indexOf(markPage);
    if (firstMark < 0)
        return std::nullopt;
    const qsizetype lastMark = frames.pages.lastIndexOf(markPage);
    const QByteArray firstPage = frameAt(quint32(firstMark + 1), FrameHeaderSize + pageSize);
    const QByteArray lastPage = frameAt(quint32(lastMark + 1), FrameHeaderSize + pageSize);
    if (log.error() != QFile::NoError)
        return std::nullopt;
    frames.marks = {markPage, markOnPage(firstPage.mid(FrameHeaderSize)),
                    markOnPage(lastPage.mid(FrameHeaderSize))};
    if (!frames.marks.first || !frames.marks.last)
        return std::nullopt;
    LogBeside weighed = weighFrames(realPath, header, data, log, frames);
    if (weighed.state != LogState::ToReplay)
        return std::nullopt;
    return weighed;
}

} // namespace meridex
