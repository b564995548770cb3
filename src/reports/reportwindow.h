#pragma once

#include "platform/db/recordset.h"
#include "platform/ui/recordsetmodel.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <QWidget>

class QTableView;

namespace meridex {

// The report window every report builds on. ShowReport runs the window's query (built from its
// filter controls) into its public record set and grid and then shows its totals; Display,
// Print and Excel all run it first, so what is printed or exported is what the grid shows. A
// double click on a row opens the row's document through the document hand-over.
//
// A report derives from it with its grid columns, implements reportQuery() and showTotals(),
// names the fields it sums (totalFields) and, when its rows are document lines, the fields that
// identify the document (setDrillDown).
class ReportWindow : public QWidget
{
    Q_OBJECT

public:
    ReportWindow(const QString &caption, const QList<GridColumn> &columns,
                 QWidget *parent = nullptr);
    ~ReportWindow() override;

    // Runs the query into the record set and the grid, then the totals. A failing query is
    // shown and leaves an empty grid.
    void ShowReport();

    QTableView *reportGrid() const { return mGrid; }
    RecordSetModel *reportModel() const { return mModel; }

    // The value of a field in the grid's current row; null when there is none.
    QVariant currentValue(const QString &field) const;

protected:
    struct Query
    {
        QString sql;
        QVariantList params;
    };
    virtual Query reportQuery() = 0;
    // Fields summed over the rows (an empty value counts as 0), in the order showTotals gets them.
    virtual QStringList totalFields() const { return {}; }
    virtual void showTotals(const QList<double> &totals) { Q_UNUSED(totals) }
    // The grid's current row moved (the window's bound labels follow it).
    virtual void currentRowChanged() {}

    // A double click opens the document of the row: tranNoField and tranTypeField name its
    // TranNo and TranType.
    void setDrillDown(const QString &tranNoField, const QString &tranTypeField);

    RecordSet mRows; // the report's rows; a report names it publicly (e.g. GJQry)

private:
    void drillDown();

    RecordSetModel *mModel = nullptr;
    QTableView *mGrid = nullptr;
    QString mTranNoField;
    QString mTranTypeField;
};

} // namespace meridex
