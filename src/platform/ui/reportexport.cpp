#include "platform/ui/reportexport.h"

#include "base/clock.h"
#include "platform/ui/desktopopener.h"
#include "platform/ui/messages.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QPointer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTableView>
#include <QFile>

#include <cmath>

namespace meridex {

namespace {

const QString exportTitle = QStringLiteral("Export to Excel");

// The workbook's file: the report's title and the day under the operator's documents folder,
// in a "Meridex" folder, where it is found again also when no spreadsheet program opened it. A
// name taken by an earlier export of the day gets a number, so that no earlier workbook (one
// still open, perhaps) is written over. The file is created here, empty.
QString newWorkbookPath(const QString &title, QString *error)
{
    QString stem = title.trimmed();
    stem.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9 _.()-]+")), QStringLiteral(" "));
    stem = stem.simplified();
    if (stem.isEmpty())
        stem = QStringLiteral("Report");
    stem += u' ' + Clock::today().toString(Qt::ISODate);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty()) {
        *error = QStringLiteral("There is no documents folder to write it to.");
        return QString();
    }
    const QDir folder(QDir(documents).filePath(QStringLiteral("Meridex")));
    if (!folder.mkpath(QStringLiteral("."))) {
        *error = QStringLiteral("The folder %1 cannot be created.")
                     .arg(QDir::toNativeSeparators(folder.path()));
        return QString();
    }
    for (int copy = 1; copy < 1000; ++copy) {
        const QString name = copy == 1 ? stem : stem + QStringLiteral(" (%1)").arg(copy);
        QFile file(folder.filePath(name + QStringLiteral(".xlsx")));
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return file.fileName();
        if (!file.exists()) {
            *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(file.fileName()),
                                                  file.errorString());
            return QString();
        }
    }
    *error = QStringLiteral("The folder %1 holds too many workbooks named %2.")
                 .arg(QDir::toNativeSeparators(folder.path()), stem);
    return QString();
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
        Messages::critical(parent,
                           QStringLiteral("The data could not be exported to Excel.\n") + error,
                           exportTitle);
        return false;
    }
    // The opener may fail only after it has started: the warning then comes when it does.
    QPointer<QWidget> asking(parent);
    openInDesktop(path, [asking, path](const QString &reason) {
        Messages::warn(
            asking,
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
