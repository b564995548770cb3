#pragma once

#include "platform/db/datafilelog.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>

#include <optional>

namespace meridex {

// The pages of a data file kept with a write-ahead log, read byte by byte without the engine:
// as the engine reads the file with the log a crash left (a page from its last copy in the log,
// up to the log's last commit, else from the file), or as the file holds them alone. A page past
// the end of what is read is all zeros, as the engine reads it.
class DataFilePages
{
public:
    DataFilePages(const QString &realPath, const LogPages &log);

    // False with *error when the file or its log cannot be opened.
    bool open(QString *error);

    // Page `number` (from 1) with the log or of the file alone; empty with error() set when it
    // cannot be read.
    QByteArray page(quint32 number, bool withLog);
    // How many pages the file has with its log, or alone.
    quint32 pageCount(bool withLog) const;
    bool inLog(quint32 number) const { return mLog.latestCopy.contains(number); }
    // The bytes of a page that the engine fills (the page size less the reserved end).
    int usableSize() const { return mUsable; }
    QString error() const { return mError; }

private:
    QString mPath;
    LogPages mLog;
    QFile mFile;
    QFile mLogFile;
    quint32 mFilePages = 0;
    int mUsable = 0;
    QString mError;
};

// The b-trees of a file's schema as their pages lie, from their root pages down.
struct BTree
{
    quint32 root = 0;
    bool indexKind = false; // an index, or a table kept without row ids: its pages hold records
    QSet<quint32> pages;    // every page of the tree, but the pages rows spill onto
    QSet<quint32> leaves;   // the pages that hold its rows (or entries)
};

// Finds the pages of each tree (read with the log), reading every page above the leaves and the
// first leaf under each of them, and the pages of the free list. Pages of rows that spill over
// one page are not followed. False with *damage when the pages do not make trees: a page out of
// the file, one reached twice (in one tree, two, or a tree and the free list), one of the wrong
// kind, leaves at different depths, a free list that does not hold as many pages as the file's
// header says; false with *error (damage empty) when a page cannot be read.
bool mapTrees(DataFilePages &pages, QList<BTree> *trees, QSet<quint32> *freePages, QString *damage,
              QString *error);

// One row or entry of a leaf page: a table's row id, or an index's (or a table's kept without
// row ids) record, field by field, unless it spills over its page; and the cell's bytes.
struct LeafCell
{
    qint64 rowId = 0;
    QVariantList fields;  // empty when the record spills
    quint32 overflow = 0; // the first page the record spills onto, 0 when it does not
    QByteArray bytes;     // the cell as the page holds it
};

// The cells of the leaf page `page` (a page as read, number `number`), nullopt when the page is
// no leaf of the kind or its cells do not fit it.
std::optional<QList<LeafCell>> leafCells(const QByteArray &page, quint32 number, bool indexKind,
                                         int usableSize);

// The pages a spilling record lies on, from its first (read with the log); shorter when a page
// cannot be read or the chain leaves the file.
QList<quint32> overflowChain(DataFilePages &pages, quint32 first);

} // namespace meridex
