#pragma once

#include <QList>
#include <QSizeF>
#include <QString>

class QPagedPaintDevice;
class QPageLayout;
class QPainter;

namespace meridex {

class PagedReport;
class Report;
struct ReportPage;

// The one painting code of reports: the preview, the printer and PDF files all go through it.

// Paints a laid-out page; the painter's coordinates must be twips from the paper's corner.
void paintReportPage(QPainter &painter, const ReportPage &page);

// The paper of a page of that size in twips, without margins (a landscape page is the turned
// portrait size).
QPageLayout reportPageLayout(const QSizeF &pageSize);

// Paints the pages onto a paged device, one sheet each. A printer must be set to full-page
// mode beforehand, so that the page's origin is the paper's corner. On failure returns false
// and sets *error.
bool printReportPages(const QList<ReportPage> &pages, QPagedPaintDevice &device,
                      QString *error = nullptr);

// Writes the pages to a PDF file (title: the document title in the file's properties).
bool writeReportPdf(const QList<ReportPage> &pages, const QString &path, const QString &title,
                    QString *error = nullptr);

// The same for a paged report's pages, laid out one at a time as they are painted and none kept
// (see PagedReport::eachPage), so that the memory does not grow with the pages.
bool printReportPages(PagedReport &report, QPagedPaintDevice &device, QString *error = nullptr);
bool writeReportPdf(PagedReport &report, const QString &path, const QString &title,
                    QString *error = nullptr);

// Lays the report out as it stands (its initialise hook is not run) and writes it to a PDF file,
// page by page.
bool renderPdf(const Report &report, const QString &path, QString *error = nullptr);

} // namespace meridex
