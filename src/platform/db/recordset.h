#pragma once

#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>

namespace meridex {

class Connection;

// How a record set may write back.
enum class LockType {
    ReadOnly,        // look-ups, lists, reports: no writes
    Optimistic,      // update()/deleteCurrent() write the current row at once
    BatchOptimistic, // edits stay in memory until updateBatch()
};

enum class RowState { Unchanged, New, Changed, Deleted };

// A criterion for find() and setFilter(), evaluated in memory on the rows. Text comparisons
// ignore case. Typed text goes in through the factory functions and is always matched
// literally: '%' and '_' in it are just characters. Criteria combine with && and ||.
class Criteria
{
public:
    Criteria(); // matches every row
    static Criteria equals(const QString &field, const QVariant &value);
    static Criteria notEquals(const QString &field, const QVariant &value);
    static Criteria less(const QString &field, const QVariant &value);
    static Criteria lessOrEqual(const QString &field, const QVariant &value);
    static Criteria greater(const QString &field, const QVariant &value);
    static Criteria greaterOrEqual(const QString &field, const QVariant &value);
    static Criteria contains(const QString &field, const QString &text);   // like '%text%'
    static Criteria startsWith(const QString &field, const QString &text); // like 'text%'
    static Criteria isNull(const QString &field);
    // Parses a constant criterion such as "AccCode = 12001001", "Status = 0 AND CatID <> 'x'"
    // or "ItemName like 'ab%'" (fields, = <> < <= > >= like, AND/OR, parentheses, quoted
    // texts, numbers, #yyyy-MM-dd# dates). For criteria built from typed text use the
    // factories above. A string that does not parse gives a criterion matching nothing and
    // sets *error.
    static Criteria parse(const QString &text, QString *error = nullptr);

    Criteria operator&&(const Criteria &other) const;
    Criteria operator||(const Criteria &other) const;

    bool isEmpty() const { return !mTest; }

private:
    friend class RecordSet;
    using Test = std::function<bool(const std::function<QVariant(const QString &)> &)>;
    Test mTest;
};

// A client-side record set: the result of one query fetched whole into memory, with a cursor,
// sorting, filtering, searching, cloning and editing in memory. Each row keeps its stored values
// beside the edited ones and a state; writes go back to one table (the "update table") either
// row by row (Optimistic) or all at once (BatchOptimistic, updateBatch()).
//
// Null is kept apart from empty text. Field names match without regard to case. A clone
// shares the rows (edits made through one are seen by the other) but has its own cursor, sort
// and filter. A row may carry named chapters of child rows (see ShapedQuery).
class RecordSet
{
public:
    using Bookmark = qint64;

    RecordSet();
    ~RecordSet();
    RecordSet(const RecordSet &) = default; // shares the open state, like a handle
    RecordSet &operator=(const RecordSet &) = default;

    // Runs sql on the connection and fetches every row. The update table and its key are found
    // from a plain "SELECT ... FROM <table>" without joins; otherwise call setUpdateTable().
    bool open(Connection &connection, const QString &sql, const QVariantList &params = {},
              LockType lock = LockType::ReadOnly, QString *error = nullptr);
    // Runs the same query again with the same parameters; pending edits are dropped.
    bool requery(QString *error = nullptr);
    void close();
    bool isOpen() const;
    LockType lockType() const;

    // The table and key columns that writes go to. autoKey names a column that the database
    // assigns (INTEGER PRIMARY KEY AUTOINCREMENT): it is left out of inserts and read back
    // from the insert itself.
    void setUpdateTable(const QString &table, const QStringList &keyColumns,
                        const QString &autoKey = {});

    // Fields
    QStringList fieldNames() const;
    int fieldIndex(const QString &field) const; // -1 when absent
    bool hasField(const QString &field) const { return fieldIndex(field) >= 0; }

    // Cursor over the visible rows (after filter and sort). Empty: bof() and eof() both true.
    int recordCount() const;
    bool bof() const;
    bool eof() const;
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    int absolutePosition() const; // 1-based; 0 at BOF or EOF
    void setAbsolutePosition(int position);
    Bookmark bookmark() const;     // stable across sort and filter changes
    bool setBookmark(Bookmark bookmark);

    // Values of the current row. value() is the edited value, originalValue() the stored one.
    QVariant value(const QString &field) const;
    QVariant value(int column) const;
    QVariant originalValue(const QString &field) const;
    void setValue(const QString &field, const QVariant &value); // marks the row Changed
    RowState state() const;

    // Searches from the current row (skip rows first) forwards or backwards; on a match moves
    // there and returns true, otherwise moves to EOF (forward) or BOF (backward).
    bool find(const Criteria &criteria, int skip = 0, bool forward = true);
    bool find(const QString &criteria, int skip = 0, bool forward = true);

    // "TranNo", "TranNo DESC", "DocNo ASC, TranDate DESC"; empty restores the query's order.
    void setSort(const QString &sort);
    QString sort() const;
    // Hides rows that do not match; an empty Criteria shows every row. Moves to the first row.
    void setFilter(const Criteria &criteria);
    void clearFilter();

    RecordSet clone() const;

    // Editing. addNew() appends a blank row (all null) and moves to it; with lists it fills
    // them in. update() with lists sets those fields of the current row. For Optimistic sets
    // addNew(fields, values)/update()/update(fields, values)/deleteCurrent() write at once;
    // for BatchOptimistic they change memory only.
    void addNew();
    bool addNew(const QStringList &fields, const QVariantList &values, QString *error = nullptr);
    bool update(QString *error = nullptr);
    bool update(const QStringList &fields, const QVariantList &values, QString *error = nullptr);
    bool deleteCurrent(QString *error = nullptr);

    // Writes exactly the New, Changed and Deleted rows in one transaction (joining the caller's
    // open Transaction if there is one). On failure nothing is written, the pending rows stay
    // pending and *error says why. Database-assigned keys are read back into the new rows.
    bool updateBatch(QString *error = nullptr);
    void cancelBatch(); // drops pending edits, restoring stored values
    bool hasPendingChanges() const;

    // Child rows of the current row under a chapter name (hierarchical sets only); an empty,
    // closed record set when there is none.
    RecordSet chapter(const QString &name) const;
    QStringList chapterNames() const;

    struct Data;
    explicit RecordSet(QSharedPointer<Data> data); // used by the builders of shaped sets
    QSharedPointer<Data> data() const { return mData; }

private:
    struct Cursor;
    QSharedPointer<Data> mData;
    QSharedPointer<Cursor> mCursor;
};

// A hierarchical ("shaped") query: a parent query whose rows each carry, under a chapter name,
// the rows of a child query whose childColumn equals the parent row's parentColumn. Child rows
// keep the child query's order; chapters nest (a chapter's query may have chapters itself).
struct ShapedQuery
{
    struct Chapter;
    QString sql;
    QVariantList params;
    QList<Chapter> chapters;
};

struct ShapedQuery::Chapter
{
    QString name;
    QString parentColumn;
    QString childColumn;
    ShapedQuery child;
};

// Builds the hierarchical record set (read-only) from ordinary queries.
bool openShaped(RecordSet &target, Connection &connection, const ShapedQuery &query,
                QString *error = nullptr);

} // namespace meridex
