#pragma once

#include <QDialog>
#include <QRectF>

#include <memory>

class QComboBox;
class QLabel;
class QPrinter;
class QPushButton;

namespace meridex {

class PagedReport;
class Report;
class ReportPageView;

// The modal print preview of a report: the pages one under the other, with zoom, and buttons to
// print them or save them as a PDF file. Failures are shown through Messages. It opens maximised
// in the size of its parent's main window, at page width.
//
// It holds the report as a PagedReport: where each page begins, and only the pages it shows (and
// a few around them) laid out, so that a report of tens of thousands of pages costs no more than
// one of a few; printing and the PDF file lay the pages out again one at a time.
class ReportPreview : public QDialog
{
    Q_OBJECT

public:
    explicit ReportPreview(const QString &title, QWidget *parent = nullptr);
    ~ReportPreview() override;

    int pageCount() const;

    // Lays report out into this preview page by page; report must outlive the preview and keep
    // its data open. While it takes long, the preview shows itself with the pages laid out so far
    // (the page count still unknown, printing held back) and keeps answering, so that the first
    // page is on the screen before the last is laid out; the pages are then those of
    // layoutReport. False when the preview was closed before the layout ended.
    bool layOut(const Report &report);
    // How often (ms) layOut brings the screen up to date, first when a layout takes longer than
    // that; 0: after every page.
    static void setRefreshInterval(int milliseconds);

    // Prints every page on a printer that is already set up; false (after the message) when
    // printing fails.
    bool printTo(QPrinter &printer);
    // Writes every page to a PDF file; false (after the message) when the file cannot be written.
    bool savePdf(const QString &path);

    // Scrolls the page at index (from 0) to the top of the view.
    void showPage(int index);
    // Where the page at index is drawn, in the coordinates of the view's viewport.
    QRectF pageRect(int index) const;
    // The laid-out pages held (those shown and a few around them), 0 before layOut.
    int heldPages() const;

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

    QString mTitle;
    std::unique_ptr<PagedReport> mPages;
    ReportPageView *mView = nullptr;
};

// Shows a report the way every print-out is shown: runs its initialise hook, lays it out,
// shows the preview modally and, once the preview is closed, runs its terminate hook.
void previewReport(Report &report, QWidget *parent = nullptr);

} // namespace meridex
