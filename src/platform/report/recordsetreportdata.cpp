/*
 * Serves a record set as report data with access to rows in any order. Reads of values and
 * chapters first go through moveTo(), and a row out of range gives an empty result. A chapter is
 * wrapped in the same class, so nested levels read alike.
 */
#include "reportdata.h"

#include "platform/db/recordset.h"

namespace meridex {

namespace {

// Reads the rows of a record set through a clone of its own, moving the clone's cursor to the
// row asked for.
class RecordSetReportData : public ReportData
{
public:
    explicit RecordSetReportData(const RecordSet &rows) : mRows(rows.clone()) {}

    int rowCount() const { return mRows.isOpen() ? mRows.recordCount() : 0; }
    bool hasRow(int row) const override { return moveTo(row); }
    bool hasField(const QString &field) const override { return mRows.hasField(field); }

    QVariant value(int row, const QString &field) const override
    {
        if (!moveTo(row) || !mRows.hasField(field))
            return {};
        return mRows.value(field);
    }

    QSharedPointer<ReportData> chapter(int row, const QString &name) const override
    {
        if (!moveTo(row))
            return {};
        const RecordSet child = mRows.chapter(name);
        if (!child.isOpen())
            return {};
        return QSharedPointer<RecordSetReportData>::create(child);
    }

private:
    bool moveTo(int row) const
    {
        // Report rows count from 0 and record set positions from 1, so row 0 is position 1. The
        // cursor moves only when needed: reading several fields of one row moves it once.
        if (row < 0 || row >= rowCount())
            return false;
        if (mRows.absolutePosition() != row + 1)
            mRows.setAbsolutePosition(row + 1);
        return true;
    }

    // Mutable because the const readers move its cursor.
    mutable RecordSet mRows;
};

} // namespace

QSharedPointer<ReportData> recordSetReportData(const RecordSet &rows)
{
    return QSharedPointer<RecordSetReportData>::create(rows);
}

} // namespace meridex
