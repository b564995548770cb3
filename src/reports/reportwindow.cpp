/*
 * Runs a report's query, sums the chosen fields and shows the rows in a read-only grid. ShowReport
 * takes the query and the field names from the derived class, then hands back the totals and gives
 * the rows to the model. The model's reset makes the first row current, which in turn reaches
 * currentRowChanged. A double click passes the current row's document number and type to the main
 * window.
 */
#include "reports/reportwindow.h"

#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "shell/parent.h"

#include <QTableView>

namespace meridex {

ReportWindow::ReportWindow(const QString &caption, const QList<GridColumn> &columns,
                           QWidget *parent)
    : QWidget(parent)
{
    // Closing deletes the window, so it must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(caption);
    mModel = new RecordSetModel(columns, this);
    mGrid = new QTableView(this);
    mGrid->setModel(mModel);
    mGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    mGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int column = 0; column < columns.size(); ++column)
        mGrid->setColumnWidth(column, twipsToPixels(columns[column].widthTwips));
    connect(mGrid, &QTableView::doubleClicked, this, &ReportWindow::drillDown);
    // The selection model exists only after setModel, and another setModel call would replace it
    // and lose this connection.
    connect(mGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { currentRowChanged(); });
    connect(mModel, &QAbstractItemModel::modelReset, this, [this] {
        if (mModel->rowCount() > 0)
            mGrid->setCurrentIndex(mModel->index(0, 0));
        // Covers a result without rows, where no row becomes current. With rows the handler can
        // run twice, so it must bear repetition.
        currentRowChanged();
    });
}

ReportWindow::~ReportWindow()
{
    mRows.close();
}

void ReportWindow::ShowReport()
{
    // Takes the old rows from the grid before they are closed below.
    mModel->setRecordSet(RecordSet());
    const QStringList fields = totalFields();
    QList<double> totals(fields.size(), 0.0);
    mRows.close();
    const Query query = reportQuery();
    QString error;
    if (!mRows.open(Parent::instance()->MDXconn, query.sql, query.params, LockType::ReadOnly,
                    &error)) {
        Messages::critical(this, QStringLiteral("The report could not be read.\n") + error,
                           windowTitle());
        showTotals(totals);
        return;
    }
    // Summing walks a clone, so this loop does not move the cursor of mRows.
    RecordSet rows = mRows.clone();
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        for (int i = 0; i < fields.size(); ++i)
            totals[i] += rows.value(fields[i]).toDouble(); // null counts as 0
    }
    showTotals(totals);
    mModel->setRecordSet(mRows);
}

QVariant ReportWindow::currentValue(const QString &field) const
{
    const int row = mGrid->currentIndex().row();
    return row >= 0 ? mModel->value(row, field) : QVariant();
}

void ReportWindow::setDrillDown(const QString &tranNoField, const QString &tranTypeField)
{
    mTranNoField = tranNoField;
    mTranTypeField = tranTypeField;
}

void ReportWindow::drillDown()
{
    // No field name means that the report's rows open no document.
    if (mTranNoField.isEmpty())
        return;
    const QVariant tranNo = currentValue(mTranNoField);
    if (tranNo.isNull())
        return;
    Parent::instance()->openDocument(tranNo.toLongLong(), currentValue(mTranTypeField).toInt());
}

} // namespace meridex
