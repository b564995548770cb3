/*
 * Reads the pages of an SQLite file directly, without the engine, either from the file alone or
 * with the newest copies its log holds. DataFilePages must be opened first, which fixes the page
 * count and usable size that the rest relies on. mapTrees then walks given trees and the free list
 * through it and reports pages that are out of range or reached twice. leafCells splits the bytes
 * of one leaf into cells, and overflowChain follows the pages onto which a long record spills.
 */
#include "platform/db/datafilepages.h"

#include <QtEndian>

#include <cstring>

namespace meridex {

namespace {

constexpr int FileHeaderSize = 100; // on page 1, before the page's own header
constexpr int ReservedAt = 20;      // the bytes at the end of each page the engine leaves alone
constexpr int FirstFreeTrunkAt = 32;
constexpr int FreePagesAt = 36;

// The kinds of b-tree pages (their first byte).
constexpr char IndexInner = 2;
constexpr char TableInner = 5;
constexpr char IndexLeaf = 10;
constexpr char TableLeaf = 13;

// Numbers in the file are big-endian. Neither this nor halfWord checks the range, so the caller
// must know that the bytes are there.
quint32 word(const QByteArray &bytes, qsizetype at)
{
    return qFromBigEndian<quint32>(bytes.constData() + at);
}

quint16 halfWord(const QByteArray &bytes, qsizetype at)
{
    return qFromBigEndian<quint16>(bytes.constData() + at);
}

// Where the b-tree header of page `number` begins.
int headerAt(quint32 number)
{
    return number == 1 ? FileHeaderSize : 0;
}

// The engine's variable-length integer at *at (1 to 9 bytes); false past the end of bytes.
bool readVarint(const QByteArray &bytes, qsizetype *at, quint64 *value)
{
    quint64 v = 0;
    for (int i = 0; i < 9; ++i) {
        if (*at >= bytes.size())
            return false;
        const auto byte = quint8(bytes.at((*at)++));
        // The ninth byte has no continuation bit and adds eight bits to the 56 read before it.
        if (i == 8) {
            *value = (v << 8) | byte;
            return true;
        }
        v = (v << 7) | (byte & 0x7f);
        if ((byte & 0x80) == 0)
            break;
    }
    *value = v;
    return true;
}

// The fields of the record of `size` bytes at `at`; false when it does not fit its bytes.
bool readRecord(const QByteArray &bytes, qsizetype at, quint64 size, QVariantList *fields)
{
    // The caller passes a size no larger than what a leaf holds locally, so the sum stays small.
    // On false, fields may already hold the values read before the fault.
    const qsizetype end = at + qsizetype(size);
    if (end > bytes.size())
        return false;
    const QByteArray record = bytes.mid(at, qsizetype(size));
    qsizetype cursor = 0;
    quint64 headerSize = 0;
    if (!readVarint(record, &cursor, &headerSize) || headerSize > quint64(record.size()))
        return false;
    QList<quint64> types;
    while (cursor < qsizetype(headerSize)) {
        quint64 type = 0;
        if (!readVarint(record, &cursor, &type))
            return false;
        types.append(type);
    }
    // The values lie behind the header in the order of their types, so body moves on by the length
    // that each type implies. NULL and the constants 0 and 1 take no bytes.
    qsizetype body = qsizetype(headerSize);
    for (const quint64 type : types) {
        static constexpr int IntegerSizes[] = {0, 1, 2, 3, 4, 6, 8};
        qsizetype length = 0;
        // From 12 on, an even type is a blob and an odd one text, and the length is half of what
        // exceeds 12, rounded down: 16 is a blob of 2 bytes, 17 a text of 2 bytes. Types 10 and 11
        // are reserved by the format and make the record unreadable.
        if (type >= 1 && type <= 6)
            length = IntegerSizes[type];
        else if (type == 7)
            length = 8;
        else if (type >= 12)
            length = qsizetype((type - 12) / 2);
        else if (type == 10 || type == 11)
            return false;
        if (body + length > record.size())
            return false;
        const char *value = record.constData() + body;
        if (type == 0) {
            fields->append(QVariant());
        } else if (type <= 6) {
            // Starting from -1 extends the sign of integers shorter than eight bytes, including
            // those of three and six bytes that have no native type.
            qint64 number = (value[0] & 0x80) ? -1 : 0;
            for (qsizetype i = 0; i < length; ++i)
                number = qint64((quint64(number) << 8) | quint8(value[i]));
            fields->append(number);
        } else if (type == 7) {
            // The eight bytes are put into the machine's order as an integer first, and the same
            // bits are then copied into the double.
            const quint64 bits = qFromBigEndian<quint64>(value);
            double number;
            std::memcpy(&number, &bits, sizeof number);
            fields->append(number);
        } else if (type == 8 || type == 9) {
            fields->append(qint64(type - 8));
        } else if (type % 2 == 1) {
            fields->append(QString::fromUtf8(value, length));
        } else {
            fields->append(QByteArray(value, length));
        }
        body += length;
    }
    return true;
}

} // namespace

DataFilePages::DataFilePages(const QString &realPath, const LogPages &log)
    : mPath(realPath), mLog(log), mFile(realPath), mLogFile(realPath + QStringLiteral("-wal"))
{
}

bool DataFilePages::open(QString *error)
{
    if (!mFile.open(QIODevice::ReadOnly)) {
        *error = mFile.errorString();
        return false;
    }
    // The log is opened only if a page is to be read from it, so a missing log does not matter
    // when latestCopy is empty.
    if (!mLog.latestCopy.isEmpty() && !mLogFile.open(QIODevice::ReadOnly)) {
        *error = mLogFile.errorString();
        return false;
    }
    if (mLog.pageSize == 0) {
        *error = QStringLiteral("The log's page size is not known.");
        return false;
    }
    // Division rounds down, so an incomplete page at the end is not counted. This has to be set
    // before the call of page() below, which reads from the file only up to this count.
    mFilePages = quint32(mFile.size() / mLog.pageSize);
    const QByteArray first = page(1, true);
    if (first.isEmpty()) {
        *error = mError;
        return false;
    }
    // Cell sizes and the capacity of free list pages depend on the usable size, not on the page
    // size: 4096 bytes with 32 reserved leave 4064.
    mUsable = int(mLog.pageSize) - quint8(first.at(ReservedAt));
    return true;
}

// An empty result means that a read failed, with the reason in mError; a page read has the full
// page size. A page the log holds is taken from there at its stored offset, others from their
// place in the file.
QByteArray DataFilePages::page(quint32 number, bool withLog)
{
    const qint64 size = mLog.pageSize;
    QFile &source = withLog && inLog(number) ? mLogFile : mFile;
    const qint64 at = &source == &mLogFile ? mLog.latestCopy.value(number) : (number - 1) * size;
    QByteArray bytes;
    if (number >= 1 && (&source == &mLogFile || number <= mFilePages)) {
        if (!source.seek(at)) {
            mError = source.errorString();
            return {};
        }
        bytes = source.read(size);
        if (source.error() != QFile::NoError) {
            mError = source.errorString();
            return {};
        }
    }
    // A page past the file's end, or one cut short, is filled up with zeros, so callers may index
    // the whole page. Its kind then reads as 0, which mapTrees reports as damage where it expects
    // a tree page.
    if (bytes.size() < size)
        bytes.append(QByteArray(size - bytes.size(), '\0'));
    return bytes;
}

quint32 DataFilePages::pageCount(bool withLog) const
{
    return withLog ? mLog.databasePages : mFilePages;
}

// On false, either damage says what is out of place or error says why a page could not be read;
// the caller has to tell the two apart. Pages that belong to neither a tree nor the free list,
// such as overflow pages, are not reported.
bool mapTrees(DataFilePages &pages, QList<BTree> *trees, QSet<quint32> *freePages, QString *damage,
              QString *error)
{
    const quint32 count = pages.pageCount(true);
    // Shared by the trees and the free list, so a page claimed by two trees, or by a tree and the
    // free list, is found. It also ends a walk whose pages point back to themselves.
    QSet<quint32> seen;
    const auto take = [&](quint32 number, const QString &what) {
        if (number < 1 || number > count) {
            *damage = QStringLiteral("%1 names page %2, past the file's %3 pages.")
                          .arg(what)
                          .arg(number)
                          .arg(count);
            return false;
        }
        if (seen.contains(number)) {
            *damage = QStringLiteral("page %1 is reached twice (%2).").arg(number).arg(what);
            return false;
        }
        seen.insert(number);
        return true;
    };
    const auto unreadable = [&] {
        *error = pages.error();
        return false;
    };

    for (BTree &tree : *trees) {
        const QString what = QStringLiteral("the tree of root page %1").arg(tree.root);
        const char inner = tree.indexKind ? IndexInner : TableInner;
        const char leaf = tree.indexKind ? IndexLeaf : TableLeaf;
        // Level by level: the kind of a level's first page is that of the whole level (every
        // leaf lies at the same depth), so that the leaves need not be read.
        QList<quint32> level{tree.root};
        while (!level.isEmpty()) {
            QList<quint32> below;
            bool leaves = false;
            for (qsizetype i = 0; i < level.size(); ++i) {
                const quint32 number = level.at(i);
                if (!take(number, what))
                    return false;
                tree.pages.insert(number);
                if (leaves) {
                    tree.leaves.insert(number);
                    continue;
                }
                const QByteArray bytes = pages.page(number, true);
                if (bytes.isEmpty())
                    return unreadable();
                const int at = headerAt(number);
                const char kind = bytes.at(at);
                // Only the first page of a level may turn it into a level of leaves. A leaf met
                // later among inner pages fails the next test, as its depth would differ from that
                // of its neighbours.
                if (kind == leaf && i == 0) {
                    leaves = true;
                    tree.leaves.insert(number);
                    continue;
                }
                if (kind != inner) {
                    *damage =
                        QStringLiteral("page %1 of %2 is not a page of it.").arg(number).arg(what);
                    return false;
                }
                const int cells = halfWord(bytes, at + 3);
                // An inner page has a header of 12 bytes, then its cell pointers, and a cell
                // begins with the number of its left child. The rightmost child stands in the
                // header at offset 8, so a page with 2 cells adds 3 pages to the level below.
                for (int cell = 0; cell < cells; ++cell) {
                    const int pointer = halfWord(bytes, at + 12 + 2 * cell);
                    if (pointer + 4 > bytes.size()) {
                        *damage = QStringLiteral("page %1 of %2 points past its end.")
                                      .arg(number)
                                      .arg(what);
                        return false;
                    }
                    below.append(word(bytes, pointer));
                }
                below.append(word(bytes, at + 8));
            }
            level = below;
        }
    }

    const QByteArray first = pages.page(1, true);
    if (first.isEmpty())
        return unreadable();
    quint32 trunk = word(first, FirstFreeTrunkAt);
    const quint32 free = word(first, FreePagesAt);
    // A trunk page holds the next trunk's number, its count of leaves and then the leaves, four
    // bytes each. With 4096 usable bytes there is room for 1024 - 2 = 1022 leaves, and the bound
    // keeps the reads below inside the page.
    const quint32 perTrunk = quint32(pages.usableSize() / 4 - 2);
    const QString what = QStringLiteral("the free list");
    while (trunk != 0) {
        if (!take(trunk, what))
            return false;
        freePages->insert(trunk);
        const QByteArray bytes = pages.page(trunk, true);
        if (bytes.isEmpty())
            return unreadable();
        const quint32 leaves = word(bytes, 4);
        if (leaves > perTrunk) {
            *damage = QStringLiteral("free list page %1 holds too many pages.").arg(trunk);
            return false;
        }
        for (quint32 i = 0; i < leaves; ++i) {
            const quint32 leaf = word(bytes, 8 + 4 * i);
            if (!take(leaf, what))
                return false;
            freePages->insert(leaf);
        }
        // Once more pages are found than the header names, the mismatch is certain and the rest of
        // the list need not be read; the comparison after the loop reports it.
        if (quint32(freePages->size()) > free)
            break;
        trunk = word(bytes, 0);
    }
    if (quint32(freePages->size()) != free) {
        *damage = QStringLiteral("the free list holds %1 pages, the file's header says %2.")
                      .arg(freePages->size())
                      .arg(free);
        return false;
    }
    return true;
}

// Returns nullopt when the page is not a leaf of the asked kind or a cell does not fit it. Fields
// are decoded only for index cells that lie wholly on the page; table cells carry their row id and
// raw bytes.
std::optional<QList<LeafCell>> leafCells(const QByteArray &page, quint32 number, bool indexKind,
                                         int usableSize)
{
    const int at = headerAt(number);
    if (page.size() < at + 8 || page.at(at) != (indexKind ? IndexLeaf : TableLeaf))
        return std::nullopt;
    // How much of a row's record a leaf holds itself; the rest spills onto pages of its own.
    const quint64 most = quint64(indexKind ? (usableSize - 12) * 64 / 255 - 23 : usableSize - 35);
    const quint64 least = quint64((usableSize - 12) * 32 / 255 - 23);
    const int cells = halfWord(page, at + 3);
    QList<LeafCell> read;
    for (int cell = 0; cell < cells; ++cell) {
        const qsizetype pointerAt = at + 8 + 2 * cell;
        if (pointerAt + 2 > page.size())
            return std::nullopt;
        const qsizetype start = halfWord(page, pointerAt);
        qsizetype cursor = start;
        quint64 size = 0;
        if (!readVarint(page, &cursor, &size))
            return std::nullopt;
        LeafCell leaf;
        if (!indexKind) {
            quint64 rowId = 0;
            if (!readVarint(page, &cursor, &rowId))
                return std::nullopt;
            leaf.rowId = qint64(rowId);
        }
        quint64 local = size;
        // With 4096 usable bytes a table leaf holds up to 4061 bytes of a record itself, and least
        // is 489. A record of 5000 gives 489 + 4511 % 4092 = 908, which stay here while 4092 fill
        // one overflow page exactly. One of 4500 gives 4500, more than 4061, so only 489 stay.
        if (size > most) {
            const quint64 surplus = least + (size - least) % quint64(usableSize - 4);
            local = surplus <= most ? surplus : least;
        }
        // A spilled record is followed by four bytes that name its first overflow page.
        const qsizetype end = cursor + qsizetype(local) + (local < size ? 4 : 0);
        if (end > page.size())
            return std::nullopt;
        if (local < size)
            leaf.overflow = word(page, end - 4);
        else if (indexKind && !readRecord(page, cursor, size, &leaf.fields))
            return std::nullopt;
        // The bytes run from the cell's size field to its end, overflow page number included, so
        // two copies of a cell can be compared as they are.
        leaf.bytes = page.mid(start, end - start);
        read.append(leaf);
    }
    return read;
}

// The first four bytes of an overflow page name the next one, and 0 ends the chain. A number past
// the end, a repeated page or a failed read also ends it without a report, so the result may be
// only the part that could be followed.
QList<quint32> overflowChain(DataFilePages &pages, quint32 first)
{
    QList<quint32> chain;
    QSet<quint32> seen;
    for (quint32 page = first;
         page != 0 && page <= pages.pageCount(true) && !seen.contains(page);) {
        seen.insert(page);
        chain.append(page);
        const QByteArray bytes = pages.page(page, true);
        if (bytes.isEmpty())
            break;
        page = word(bytes, 0);
    }
    return chain;
}

} // namespace meridex
