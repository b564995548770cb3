#pragma once

#include <QHash>
#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace meridex {

class RecordSet;

// The rows a report reads: one level of a flat or hierarchical data source, read by row index.
// Field and chapter names match without regard to case. Reading never changes the data.
//
// The layout reads the rows in order: it asks hasRow(0), hasRow(1), ... until there is none,
// and reads the values of the row it last asked for. A source that streams its rows (see
// queryReportData()) holds only that row; asked for an earlier row, it reads from the start
// again.
class ReportData
{
public:
    virtual ~ReportData();

    // Whether the row exists; the row becomes the one whose values are read.
    virtual bool hasRow(int row) const = 0;
    virtual bool hasField(const QString &field) const = 0;
    // The value of a field in a row; an invalid QVariant for an unknown field or row.
    virtual QVariant value(int row, const QString &field) const = 0;
    // The child rows of a row under a chapter name; null when the row has no such chapter.
    virtual QSharedPointer<ReportData> chapter(int row, const QString &name) const = 0;
};

// Rows held in memory, for print data that a window builds itself.
class MemoryReportData : public ReportData
{
public:
    explicit MemoryReportData(const QStringList &fields);

    // Appends a row (values in the order of the fields; missing ones are null) and returns its
    // index.
    int addRow(const QVariantList &values);
    // Gives a row its child rows under a chapter name.
    void setChapter(int row, const QString &name, const QSharedPointer<ReportData> &rows);

    int rowCount() const { return int(mRows.size()); }
    bool hasRow(int row) const override { return row >= 0 && row < rowCount(); }
    bool hasField(const QString &field) const override;
    QVariant value(int row, const QString &field) const override;
    QSharedPointer<ReportData> chapter(int row, const QString &name) const override;

private:
    struct Row
    {
        QVariantList values;
        QHash<QString, QSharedPointer<ReportData>> chapters; // by lower-case name
    };
    QHash<QString, int> mFields; // lower-case name -> column
    QList<Row> mRows;
};

// The rows of a record set (flat or hierarchical, see openShaped) as report data. Reads a clone,
// so the record set's own cursor stays where it is; the record set must stay open while the
// report is laid out.
QSharedPointer<ReportData> recordSetReportData(const RecordSet &rows);

} // namespace meridex
