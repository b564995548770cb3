/*
 * Keeps report rows in memory, each with its values and child rows. The constructor fixes the
 * columns: a field's place in its list is the index into the values of each row, and lower-cased
 * names serve as hash keys for fields and chapters alike.
 */
#include "reportdata.h"

namespace meridex {

ReportData::~ReportData() = default;

MemoryReportData::MemoryReportData(const QStringList &fields)
{
    for (int i = 0; i < fields.size(); ++i)
        mFields.insert(fields.at(i).toLower(), i);
}

int MemoryReportData::addRow(const QVariantList &values)
{
    Row row;
    row.values = values;
    // Pads a short row with invalid variants and drops values beyond the known fields.
    row.values.resize(mFields.size());
    mRows.append(row);
    return int(mRows.size()) - 1;
}

void MemoryReportData::setChapter(int row, const QString &name,
                                  const QSharedPointer<ReportData> &rows)
{
    // An unknown row is ignored silently; a name given again replaces the earlier chapter.
    if (row >= 0 && row < mRows.size())
        mRows[row].chapters.insert(name.toLower(), rows);
}

bool MemoryReportData::hasField(const QString &field) const
{
    return mFields.contains(field.toLower());
}

QVariant MemoryReportData::value(int row, const QString &field) const
{
    const int column = mFields.value(field.toLower(), -1);
    if (row < 0 || row >= mRows.size() || column < 0)
        return {};
    return mRows.at(row).values.value(column);
}

QSharedPointer<ReportData> MemoryReportData::chapter(int row, const QString &name) const
{
    if (row < 0 || row >= mRows.size())
        return {};
    return mRows.at(row).chapters.value(name.toLower());
}

} // namespace meridex
