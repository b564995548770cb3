#pragma once

#include "platform/report/reportpage.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QLabel;
class QPrinter;
class QPushButton;
class QScrollArea;

namespace meridex {

class Report;
class ReportPageView;

// The modal print preview of a laid-out report: the pages one under the other, with zoom, and
// buttons to print them or save them as a PDF file. Failures are shown through Messages. It
// opens maximised in the size of its parent's main window, at page width.
class ReportPreview : public QDialog
{
    Q_OBJECT

public:
    ReportPreview(const QList<ReportPage> &pages, const QString &title, QWidget *parent = nullptr);
    ~ReportPreview() override;

    int pageCount() const { return int(mPages.size()); }

    // Lays report out into this preview page by page. While it takes long, the preview shows
    // itself with the pages laid out so far (the page count still unknown, printing held back)
    // and keeps answering, so that the first page is on the screen before the last is laid
    // out; the pages then become those of layoutReport. False when the preview was closed
    // before the layout ended.
    bool layOut(const Report &report);
    // How often (ms) layOut brings the screen up to date, first when a layout takes longer than
    // that; 0: after every page.
    static void setRefreshInterval(int milliseconds);

    // Prints every page on a printer that is already set up; false (after the message) when
    // printing fails.
    bool printTo(QPrinter &printer);
    // Writes every page to a PDF file; false (after the message) when the file cannot be written.
    bool savePdf(const QString &path);

    QPushButton *printButton = nullptr;
    QPushButton *pdfButton = nullptr;
    QPushButton *closeButton = nullptr;
    QComboBox *zoomCombo = nullptr;
    QLabel *pagesLabel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void print();
    void askAndSavePdf();
    void applyZoom();
    void showPages(bool complete);

    QList<ReportPage> mPages;
    QString mTitle;
    QScrollArea *mScroll = nullptr;
    ReportPageView *mView = nullptr;
};

// Shows a report the way every print-out is shown: runs its initialise hook, lays it out,
// shows the preview modally and, once the preview is closed, runs its terminate hook.
void previewReport(Report &report, QWidget *parent = nullptr);

} // namespace meridex
