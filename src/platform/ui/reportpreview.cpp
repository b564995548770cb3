/*
 * Shows a report's pages in a scrolling, zooming dialog and sends them to a printer or a PDF file.
 * previewReport runs the report's hooks around layOut and exec; layOut fills mPages and, between
 * pages, lets the dialog repaint and answer the operator. The view borrows mPages by plain pointer
 * and works out scroll ranges, page positions and the pages to paint from one page size and one
 * scale. A change of page count, zoom or window size has to reach arrange, which applyZoom and the
 * view's resize see to.
 */
#include "reportpreview.h"

#include "messages.h"
#include "platform/report/pagedreport.h"
#include "platform/report/report.h"
#include "platform/report/reportlayout.h"
#include "platform/report/reportpainter.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

namespace meridex {

// Paints the pages one under the other at a zoom factor, only those in the viewport, asking the
// paged report for each; a page that is not laid out yet (the layout still running) shows blank.
class ReportPageView : public QAbstractScrollArea
{
public:
    explicit ReportPageView(QWidget *parent) : QAbstractScrollArea(parent)
    {
        setBackgroundRole(QPalette::Dark);
        viewport()->setBackgroundRole(QPalette::Dark);
        verticalScrollBar()->setSingleStep(Gap * 4);
        horizontalScrollBar()->setSingleStep(Gap * 4);
        setZoom(1);
    }

    // pages belong to the preview, which lays them out while they are shown.
    void setPages(PagedReport *pages)
    {
        mPages = pages;
        arrange();
    }

    void setZoom(qreal zoom)
    {
        // Pixels per twip: at zoom 1 on a 96 dpi screen this is 96 / 1440, so a page 12240 twips
        // wide is drawn 816 pixels wide.
        mScale = zoom * logicalDpiX() / TwipsPerInch;
        arrange();
    }

    // The zoom at which a page fills width pixels.
    qreal zoomForWidth(int width) const
    {
        const qreal widest = mPages ? qMax<qreal>(1, mPages->pageSize().width()) : 1;
        // The reverse of setZoom, with a Gap kept free on both sides: for a width of 840 pixels
        // and a page of 12240 twips at 96 dpi, 816 / 816 gives zoom 1. The lower limit keeps a
        // very narrow window from giving a zero or negative zoom.
        return qMax<qreal>(0.1, (width - 2 * Gap) / (widest * logicalDpiX() / TwipsPerInch));
    }

    // Sets the scroll bars for the pages there are now at the zoom.
    void arrange()
    {
        const QSizeF sheet = sheetSize();
        const int count = mPages ? mPages->pageCount() : 0;
        // One Gap above the first page and one below each page: three pages 1056 pixels high take
        // 12 + 3 * 1068 = 3216 pixels, and a viewport 800 high then scrolls from 0 to 2416.
        const qreal height = Gap + count * stride();
        QScrollBar *down = verticalScrollBar();
        down->setRange(0, qMax(0, int(std::ceil(height)) - viewport()->height()));
        down->setPageStep(viewport()->height());
        QScrollBar *across = horizontalScrollBar();
        across->setRange(0, qMax(0, int(std::ceil(sheet.width())) + 2 * Gap - viewport()->width()));
        across->setPageStep(viewport()->width());
        viewport()->update();
    }

    // Leaves the Gap above the page in view. The scroll bar limits the value to its range, so a
    // last page shorter than the viewport does not reach the top.
    void showPage(int index) { verticalScrollBar()->setValue(int(index * stride())); }

    QRectF pageRect(int index) const
    {
        const QSizeF sheet = sheetSize();
        const int room = viewport()->width();
        // Centred when the page and both gaps fit, otherwise moved by the horizontal scroll bar.
        const qreal left = sheet.width() + 2 * Gap <= room ? (room - sheet.width()) / 2
                                                           : Gap - horizontalScrollBar()->value();
        return QRectF(left, Gap + index * stride() - verticalScrollBar()->value(), sheet.width(),
                      sheet.height());
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(viewport());
        painter.fillRect(event->rect(), palette().color(QPalette::Dark));
        const int count = mPages ? mPages->pageCount() : 0;
        if (count == 0)
            return;
        const int top = verticalScrollBar()->value();
        // With a stride of 1068 and the view scrolled to 1080, (1080 - 12) / 1068 gives page 1 as
        // the first. The bounds keep both indexes valid in the gaps before the first page and
        // after the last.
        const int first = qBound(0, int((top - Gap) / stride()), count - 1);
        const int last = qBound(0, int((top + viewport()->height()) / stride()), count - 1);
        // Names the range in view before its pages are asked for, since the paged report holds
        // only the pages shown and a few around them.
        mPages->hold(first, last);
        for (int index = first; index <= last; ++index) {
            const QRectF sheet = pageRect(index);
            if (!sheet.intersects(event->rect()))
                continue;
            painter.fillRect(sheet, Qt::white);
            const std::optional<ReportPage> page = mPages->page(index);
            if (!page)
                continue;
            painter.save();
            // The clip is set before the translation, while sheet is still in viewport
            // coordinates. The scaling after it lets paintReportPage draw in the page's own units.
            painter.setClipRect(sheet);
            painter.translate(sheet.topLeft());
            painter.scale(sheet.width() / page->size.width(), sheet.height() / page->size.height());
            paintReportPage(painter, *page);
            painter.restore();
        }
    }

    void scrollContentsBy(int, int) override { viewport()->update(); }

    void resizeEvent(QResizeEvent *event) override
    {
        QAbstractScrollArea::resizeEvent(event);
        arrange();
    }

private:
    QSizeF sheetSize() const { return mPages ? mPages->pageSize() * mScale : QSizeF(); }
    qreal stride() const { return qMax<qreal>(1, sheetSize().height() + Gap); }

    static constexpr int Gap = 12;
    PagedReport *mPages = nullptr;
    qreal mScale = 1;
};

ReportPreview::ReportPreview(const QString &title, QWidget *parent) : QDialog(parent), mTitle(title)
{
    setWindowTitle(title);
    setModal(true);

    printButton = new QPushButton(tr("&Print..."), this);
    pdfButton = new QPushButton(tr("Save as P&DF..."), this);
    closeButton = new QPushButton(tr("&Close"), this);
    zoomCombo = new QComboBox(this);
    // The item data is the zoom factor; 0 stands for page width, which applyZoom works out from
    // the window.
    zoomCombo->addItem(tr("Page Width"), 0.0);
    for (const int percent : {50, 75, 100, 125, 150, 200})
        zoomCombo->addItem(QStringLiteral("%1%").arg(percent), percent / 100.0);
    zoomCombo->setCurrentIndex(0); // every preview opens at page width
    pagesLabel = new QLabel(this);

    auto *bar = new QHBoxLayout;
    bar->addWidget(printButton);
    bar->addWidget(pdfButton);
    bar->addSpacing(12);
    bar->addWidget(zoomCombo);
    bar->addWidget(pagesLabel);
    bar->addStretch();
    bar->addWidget(closeButton);

    mView = new ReportPageView(this);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(mView, 1);

    // Connected only now, after the combo is filled and mView exists, because applyZoom uses
    // mView.
    connect(printButton, &QPushButton::clicked, this, &ReportPreview::print);
    connect(pdfButton, &QPushButton::clicked, this, &ReportPreview::askAndSavePdf);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(zoomCombo, &QComboBox::currentIndexChanged, this, &ReportPreview::applyZoom);
}

// Defined here, where PagedReport is a complete type, as the unique_ptr needs to delete it.
ReportPreview::~ReportPreview() = default;

int ReportPreview::pageCount() const
{
    return mPages ? mPages->pageCount() : 0;
}

void ReportPreview::showPage(int index)
{
    mView->showPage(index);
}

QRectF ReportPreview::pageRect(int index) const
{
    return mView->pageRect(index);
}

int ReportPreview::heldPages() const
{
    return mPages ? mPages->heldPages() : 0;
}

void ReportPreview::showEvent(QShowEvent *event)
{
    // Maximised over the main window, in its size also where no window manager maximises (and
    // after the fitting every window gets when it is first shown).
    const QWidget *main = parentWidget() ? parentWidget()->window() : nullptr;
    if (main && main->isVisible())
        setGeometry(main->geometry());
    else if (const QScreen *screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
    QDialog::showEvent(event);
    applyZoom(); // the viewport has its width now
}

void ReportPreview::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // A fixed percentage stays as chosen.
    if (zoomCombo->currentData().toDouble() <= 0)
        applyZoom(); // page width follows the window
}

bool ReportPreview::printTo(QPrinter &printer)
{
    QString error;
    if (mPages ? printReportPages(*mPages, printer, &error)
               : printReportPages(QList<ReportPage>(), printer, &error))
        return true;
    Messages::critical(this, error, tr("Cannot Print"));
    return false;
}

bool ReportPreview::savePdf(const QString &path)
{
    QString error;
    if (mPages ? writeReportPdf(*mPages, path, mTitle, &error)
               : writeReportPdf(QList<ReportPage>(), path, mTitle, &error))
        return true;
    Messages::critical(this, error, tr("Cannot Save"));
    return false;
}

void ReportPreview::print()
{
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        Messages::warn(this, tr("No printer is installed. Save the report as a PDF file instead."),
                       tr("Cannot Print"));
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    // Set before the dialog opens, so that it starts from the report's page size.
    if (mPages)
        printer.setPageLayout(reportPageLayout(mPages->pageSize()));
    printer.setDocName(mTitle);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        printTo(printer);
}

void ReportPreview::askAndSavePdf()
{
    const QString path = QFileDialog::getSaveFileName(
        this, tr("Save as PDF"), mTitle + QStringLiteral(".pdf"), tr("PDF files (*.pdf)"));
    if (!path.isEmpty())
        savePdf(path);
}

void ReportPreview::applyZoom()
{
    // maximumViewportSize is the size without any scroll bars, so the page width comes out the
    // same whether or not the vertical bar is showing, and its appearing cannot change the zoom.
    qreal zoom = zoomCombo->currentData().toDouble();
    if (zoom <= 0) {
        // The room beside the vertical scroll bar, which a page or more of height shows.
        zoom = mView->zoomForWidth(mView->maximumViewportSize().width()
                                   - mView->verticalScrollBar()->sizeHint().width());
    }
    mView->setZoom(zoom);
}

void ReportPreview::showPages(bool complete)
{
    const int count = pageCount();
    pagesLabel->setText(!complete    ? tr("%1 pages so far ...").arg(count)
                        : count == 1 ? tr("1 page")
                                     : tr("%1 pages").arg(count));
    // Printing and saving wait for the full page count. applyZoom then brings the scroll range up
    // to the new number of pages.
    printButton->setEnabled(complete);
    pdfButton->setEnabled(complete);
    applyZoom();
}

namespace {

// Shared by every preview in the program, not kept per dialog.
int refreshMs = 250;

} // namespace

void ReportPreview::setRefreshInterval(int milliseconds)
{
    refreshMs = milliseconds;
}

bool ReportPreview::layOut(const Report &report)
{
    mPages = std::make_unique<PagedReport>(report);
    // The view must get the new pointer at once, since the assignment above has deleted any
    // earlier PagedReport it was using.
    mView->setPages(mPages.get());
    QElapsedTimer sinceRefresh;
    sinceRefresh.start();
    bool shown = false;
    bool closed = false;
    // Runs after each page laid out; false asks the layout to stop. A layout that ends within
    // refreshMs never shows the dialog here and leaves that to exec.
    auto refresh = [&] {
        if (sinceRefresh.elapsed() < refreshMs)
            return true;
        if (!shown) {
            shown = true;
            show();
        }
        showPages(false);
        // Lets the operator scroll, zoom or close the dialog during the layout; a close is noticed
        // just below, by the dialog no longer being visible.
        QCoreApplication::processEvents();
        sinceRefresh.restart();
        closed = !isVisible();
        return !closed;
    };
    // closed is tested as well, so that a close noticed at the very last page still returns false.
    if (!mPages->layOut([&](const ReportPage &) { return refresh(); }) || closed)
        return false;
    showPages(true);
    return true;
}

void previewReport(Report &report, QWidget *parent)
{
    // Runs before the title is read and the pages are laid out, so both see what the hook has set
    // up.
    report.initialise();
    {
        // The inner block destroys the preview, which depends on the report's data, before
        // terminate runs. terminate also runs when the preview was closed during the layout.
        ReportPreview preview(report.title, parent);
        if (preview.layOut(report))
            preview.exec();
    }
    report.terminate();
}

} // namespace meridex
