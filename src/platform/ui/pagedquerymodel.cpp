/*
 * Serves grid cells from a small cache of query pages, reading a page when one of its cells is
 * first asked for. setQuery() and clear() drop the cache inside a model reset, so that views
 * forget their old rows. Afterwards value() maps a row to a page, and page() finds or reads it and
 * keeps mRecent in order of use. The cache members are mutable because the const read path fills
 * them.
 */
#include "platform/ui/pagedquerymodel.h"

#include "platform/db/connection.h"
#include "platform/report/queryrows.h"
#include "platform/report/reportdefinition.h"

#include <algorithm>
#include <limits>

namespace meridex {

PagedQueryModel::PagedQueryModel(const QList<GridColumn> &columns, QObject *parent)
    : GridModel(columns, parent)
{
}

void PagedQueryModel::setQuery(const Connection &connection, const ReportQuery &query,
                               qint64 rowCount)
{
    beginResetModel();
    take(connection, query, rowCount);
    endResetModel();
}

void PagedQueryModel::setQuery(const Connection &connection, const ReportQuery &query,
                               qint64 rowCount, const QList<QVariantList> &firstPage,
                               const QHash<QString, int> &fields)
{
    beginResetModel();
    take(connection, query, rowCount);
    mFields = fields;
    // The caller's page enters the cache as the most recently used one and counts as read.
    mPages.insert(0, firstPage);
    mRecent.append(0);
    mPagesRead = 1;
    endResetModel();
}

void PagedQueryModel::take(const Connection &connection, const ReportQuery &query, qint64 rowCount)
{
    mConnection = &connection;
    mQuery = query;
    // Qt numbers rows with int, so a count of 3,000,000,000 is cut to 2,147,483,647 and a negative
    // one becomes 0.
    mRowCount = int(std::clamp<qint64>(rowCount, 0, std::numeric_limits<int>::max()));
    mFields.clear();
    mPages.clear();
    mRecent.clear();
    mPagesRead = 0;
}

void PagedQueryModel::clear()
{
    beginResetModel();
    mConnection = nullptr;
    mQuery = {};
    mRowCount = 0;
    mFields.clear();
    mPages.clear();
    mRecent.clear();
    endResetModel();
}

const PagedQueryModel::Page *PagedQueryModel::page(int number) const
{
    auto held = mPages.constFind(number);
    if (held != mPages.constEnd()) {
        // Moving the number to the end keeps the least recently used page in front, where eviction
        // takes it.
        mRecent.removeOne(number);
        mRecent.append(number);
        return &*held;
    }
    if (!mConnection)
        return nullptr;
    // A page that cannot be read is held empty, so that the grid does not ask again per cell.
    const Page read = queryPage(*mConnection, mQuery, qint64(number) * PageSize, PageSize, &mFields)
                          .value_or(Page());
    ++mPagesRead;
    // With 8 pages held, a ninth pushes out the front one. The pointer returned below holds only
    // until the cache next changes.
    if (mRecent.size() >= PagesHeld)
        mPages.remove(mRecent.takeFirst());
    mRecent.append(number);
    return &*mPages.insert(number, read);
}

QVariant PagedQueryModel::value(int row, const QString &field) const
{
    if (row < 0 || row >= mRowCount)
        return {};
    // Row 450 lies on page 2 at position 50. The page is fetched before the field is looked up,
    // because the first read fills mFields.
    const Page *rows = page(row / PageSize);
    const int column = mFields.value(field.toLower(), -1);
    if (!rows || column < 0 || row % PageSize >= rows->size())
        return {};
    return rows->at(row % PageSize).value(column);
}

int PagedQueryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : mRowCount;
}

} // namespace meridex
