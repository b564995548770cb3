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
struct ShapedQuery;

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
    // Tests one row; value gives the row's value of a field by name.
    using ValueOf = std::function<QVariant(const QString &)>;
    bool matches(const ValueOf &value) const { return !mTest || mTest(value); }

    using Test = std::function<bool(const ValueOf &)>;

private:
    friend class RecordSet;
    friend struct CriteriaAccess;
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
    // A copy is another handle on the same record set: it shares the rows, the cursor and the
    // open state (opening or closing through one handle is seen through the other).
    RecordSet(const RecordSet &) = default;
    RecordSet &operator=(const RecordSet &) = default;

    // Runs sql on the connection and fetches every row. The update table and its key are found
    // from a plain "SELECT ... FROM <table>" without joins; otherwise call setUpdateTable()
    // after open(). The connection must outlive the record set. A failed open leaves the set
    // as it was and *error says why.
    bool open(Connection &connection, const QString &sql, const QVariantList &params = {},
              LockType lock = LockType::ReadOnly, QString *error = nullptr);
    // Runs the same query again with the same parameters; pending edits are dropped.
    bool requery(QString *error = nullptr);
    void close();
    bool isOpen() const;
    LockType lockType() const;

    // The table and key columns that writes go to. autoKey names a column that the database
    // assigns (a single INTEGER PRIMARY KEY, found as such by open()): a new row without a
    // value for it leaves it out of the insert and reads it back from the insert itself; a
    // value the row carries is written (for integer keys the program assigns). Only columns
    // that exist in the table are written; null values are left out of inserts, so that
    // column defaults apply. Updates and deletes locate the row by the key's stored values; an
    // update that finds no row fails, a delete that finds none counts as done.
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
    Bookmark bookmark() const; // stable across sort and filter changes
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
    // Rows added later stay visible until the filter or sort is set again.
    void setFilter(const Criteria &criteria);
    void clearFilter();

    // A second cursor over the same rows, with the same sort and filter to start with,
    // positioned at the first row; moving, sorting or filtering it leaves this one alone.
    RecordSet clone() const;

    // Editing. addNew() appends a blank row (all null) and moves to it; with lists it fills
    // them in. update() with lists sets those fields of the current row. For Optimistic sets
    // addNew(fields, values)/update()/update(fields, values)/deleteCurrent() write at once;
    // for BatchOptimistic they change memory only; ReadOnly sets refuse them (setValue() and
    // addNew() still work in memory). A failed write leaves the rows as they were before the
    // call (update() without lists keeps the pending edits). After deleteCurrent() the
    // deleted row stays current until the next move, and moveNext() goes to the row after it.
    void addNew();
    bool addNew(const QStringList &fields, const QVariantList &values, QString *error = nullptr);
    bool update(QString *error = nullptr);
    bool update(const QStringList &fields, const QVariantList &values, QString *error = nullptr);
    bool deleteCurrent(QString *error = nullptr);

    // Writes exactly the New, Changed and Deleted rows in one transaction (joining the caller's
    // open Transaction if there is one; deletes first, then updates, then inserts). On failure
    // nothing is written, the pending rows stay pending and *error says why (inside a caller's
    // transaction the failure also makes the caller's commit fail). Database-assigned keys are
    // read back into the new rows. Afterwards every row is Unchanged (a caller whose own
    // transaction later rolls back should requery()).
    bool updateBatch(QString *error = nullptr);
    void cancelBatch(); // drops pending edits, restoring stored values
    bool hasPendingChanges() const;

    // Child rows of the current row under a chapter name (hierarchical sets only), as a new
    // cursor positioned at the first child row (open and empty when the row has no children);
    // a closed record set when there is no such chapter or no current row.
    RecordSet chapter(const QString &name) const;
    QStringList chapterNames() const;

    struct Data;
    explicit RecordSet(QSharedPointer<Data> data); // used by the builders of shaped sets
    QSharedPointer<Data> data() const;

private:
    friend bool openShaped(RecordSet &, Connection &, const ShapedQuery &, QString *);
    struct Cursor;
    Cursor &cursor() const; // the cursor with its view brought up to date
    bool writeCurrent(QString *error);
    QSharedPointer<Cursor> mCursor; // shared by copies of this handle; clones get their own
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
