#include "platform/ui/reportexport.h"

#include "platform/ui/desktopopener.h"
#include "platform/ui/messages.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QPointer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryFile>

#include <cmath>

namespace meridex {

namespace {

const QString exportTitle = QStringLiteral("Export to Excel");

// A new file for the workbook, named after the report so that the operator recognises it; it
// is kept after the export, since the spreadsheet program opens it.
QString newWorkbookPath(const QString &title, QString *error)
{
    QString stem = title.trimmed();
    stem.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9 _.-]+")), QStringLiteral(" "));
    stem = stem.simplified();
    if (stem.isEmpty())
        stem = QStringLiteral("Report");
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    QTemporaryFile file(QDir(folder).filePath(stem + QStringLiteral(" XXXXXX.xlsx")));
    file.setAutoRemove(false);
    if (!file.open()) {
        *error = file.errorString();
        return QString();
    }
    return file.fileName();
}

// Pixels of a grid column in the spreadsheet's character units (about 7 pixels a character).
double characterWidth(int pixels)
{
    return std::round(pixels / 7.0 * 10.0) / 10.0;
}

} // namespace

bool exportToSpreadsheet(QWidget *parent, const ExportSheet &sheet, QWidget *waitPicture)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (waitPicture) {
        waitPicture->show();
        waitPicture->repaint();
    }
    QString error;
    QString path = newWorkbookPath(sheet.title, &error);
    const bool written = !path.isEmpty() && writeXlsx(sheet, path, &error);
    if (!written && !path.isEmpty())
        QFile::remove(path);
    if (waitPicture)
        waitPicture->hide();
    QApplication::restoreOverrideCursor();

    if (!written) {
        Messages::critical(parent, QStringLiteral("The data could not be exported to Excel.\n") + error, exportTitle);
        return false;
    }
    // The opener may fail only after it has started: the warning then comes when it does.
    QPointer<QWidget> asking(parent);
    openInDesktop(path, [asking, path](const QString &reason) {
        Messages::warn(asking,
                       QStringLiteral("The workbook has been saved as \"%1\", but it could not be opened: %2.")
                           .arg(QDir::toNativeSeparators(path), reason),
                       exportTitle);
    });
    return true;
}

ExportSheet sheetFromView(const QTableView &view, const QString &title, const QString &periodRow)
{
    ExportSheet sheet;
    sheet.title = title;
    sheet.periodRow = periodRow;
    const QAbstractItemModel *model = view.model();
    if (!model)
        return sheet;
    const QHeaderView *header = view.horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (header->isSectionHidden(logical))
            continue;
        ExportColumn column;
        column.heading = model->headerData(logical, Qt::Horizontal).toString().trimmed();
        column.width = characterWidth(header->sectionSize(logical));
        column.source = logical;
        sheet.columns += column;
    }
    appendModelRows(sheet, *model);
    return sheet;
}

} // namespace meridex
