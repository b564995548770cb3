#pragma once

#include "platform/report/queryrows.h"
#include "platform/ui/gridmodel.h"

#include <QHash>
#include <QList>

namespace meridex {

class Connection;

// The rows of a query shown in a read-only grid, read a page at a time as the grid shows them:
// however long the result, the model holds a few pages only (the query runs again with LIMIT
// and OFFSET for a page that is not held). The row count is given by the caller, who counted
// the rows together with the totals. A page is read when it is first shown, so rows saved after
// setQuery() show up only in pages not read yet; setQuery() again shows the data as it stands.
class PagedQueryModel : public GridModel
{
    Q_OBJECT

public:
    static constexpr int PageSize = 200;
    static constexpr int PagesHeld = 8;

    explicit PagedQueryModel(const QList<GridColumn> &columns, QObject *parent = nullptr);

    // Shows rowCount rows of query, read through connection (which must outlive the model or
    // the next setQuery()/clear()). Its order must order the rows completely.
    void setQuery(const Connection &connection, const ReportQuery &query, qint64 rowCount);
    // The same, with the first page already read by the caller (queryPage at offset 0, PageSize
    // rows; its fields by lower-case name), so that it is not read again.
    void setQuery(const Connection &connection, const ReportQuery &query, qint64 rowCount,
                  const QList<QVariantList> &firstPage, const QHash<QString, int> &fields);
    void clear();

    // Invalid for a row that is not there (or a page that could not be read).
    QVariant value(int row, const QString &field) const override;
    // Pages read from the database since setQuery(), and pages held now.
    int pagesRead() const { return mPagesRead; }
    int pagesHeld() const { return int(mPages.size()); }

    int rowCount(const QModelIndex &parent = {}) const override;

private:
    using Page = QList<QVariantList>;
    void take(const Connection &connection, const ReportQuery &query, qint64 rowCount);
    const Page *page(int number) const;

    const Connection *mConnection = nullptr;
    ReportQuery mQuery;
    int mRowCount = 0;
    mutable QHash<QString, int> mFields; // lower-case name -> result column
    mutable QHash<int, Page> mPages;
    mutable QList<int> mRecent; // page numbers, most recently used last
    mutable int mPagesRead = 0;
};

} // namespace meridex
