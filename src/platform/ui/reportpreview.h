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

    QList<ReportPage> mPages;
    QString mTitle;
    QScrollArea *mScroll = nullptr;
    ReportPageView *mView = nullptr;
};

// Shows a report the way every print-out is shown: runs its initialise hook, lays it out,
// shows the preview modally and, once the preview is closed, runs its terminate hook.
void previewReport(Report &report, QWidget *parent = nullptr);

} // namespace meridex
