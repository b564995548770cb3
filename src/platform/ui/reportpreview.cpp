#include "reportpreview.h"

#include "messages.h"
#include "platform/report/report.h"
#include "platform/report/reportlayout.h"
#include "platform/report/reportpainter.h"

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
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace meridex {

// Paints the pages one under the other at a zoom factor, only those in the exposed area.
class ReportPageView : public QWidget
{
public:
    // pages belong to the preview, which may add to them while they are shown.
    explicit ReportPageView(const QList<ReportPage> *pages, QWidget *parent)
        : QWidget(parent), mPages(pages)
    {
        setZoom(1);
    }

    void setZoom(qreal zoom)
    {
        mScale = zoom * logicalDpiX() / TwipsPerInch;
        qreal height = Gap;
        qreal width = 0;
        for (const ReportPage &page : *mPages) {
            height += page.size.height() * mScale + Gap;
            width = qMax(width, page.size.width() * mScale);
        }
        setFixedSize(int(width) + 2 * Gap, int(height));
        update();
    }

    // The zoom at which the widest page fills width pixels.
    qreal zoomForWidth(int width) const
    {
        qreal widest = 1;
        for (const ReportPage &page : *mPages)
            widest = qMax(widest, page.size.width());
        return qMax<qreal>(0.1, (width - 2 * Gap) / (widest * logicalDpiX() / TwipsPerInch));
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), palette().color(QPalette::Dark));
        qreal top = Gap;
        for (const ReportPage &page : *mPages) {
            const QRectF sheet((width() - page.size.width() * mScale) / 2, top,
                               page.size.width() * mScale, page.size.height() * mScale);
            top += sheet.height() + Gap;
            if (!sheet.intersects(event->rect()))
                continue;
            painter.fillRect(sheet, Qt::white);
            painter.save();
            painter.setClipRect(sheet);
            painter.translate(sheet.topLeft());
            painter.scale(mScale, mScale);
            paintReportPage(painter, page);
            painter.restore();
        }
    }

private:
    static constexpr int Gap = 12;
    const QList<ReportPage> *mPages;
    qreal mScale = 1;
};

ReportPreview::ReportPreview(const QList<ReportPage> &pages, const QString &title, QWidget *parent)
    : QDialog(parent), mPages(pages), mTitle(title)
{
    setWindowTitle(title);
    setModal(true);

    printButton = new QPushButton(tr("&Print..."), this);
    pdfButton = new QPushButton(tr("Save as P&DF..."), this);
    closeButton = new QPushButton(tr("&Close"), this);
    zoomCombo = new QComboBox(this);
    zoomCombo->addItem(tr("Page Width"), 0.0);
    for (const int percent : {50, 75, 100, 125, 150, 200})
        zoomCombo->addItem(QStringLiteral("%1%").arg(percent), percent / 100.0);
    zoomCombo->setCurrentIndex(0); // every preview opens at page width
    pagesLabel =
        new QLabel(pages.size() == 1 ? tr("1 page") : tr("%1 pages").arg(pages.size()), this);

    auto *bar = new QHBoxLayout;
    bar->addWidget(printButton);
    bar->addWidget(pdfButton);
    bar->addSpacing(12);
    bar->addWidget(zoomCombo);
    bar->addWidget(pagesLabel);
    bar->addStretch();
    bar->addWidget(closeButton);

    mView = new ReportPageView(&mPages, this);
    mScroll = new QScrollArea(this);
    mScroll->setWidget(mView);
    mScroll->setAlignment(Qt::AlignHCenter);
    mScroll->setBackgroundRole(QPalette::Dark);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(mScroll, 1);

    connect(printButton, &QPushButton::clicked, this, &ReportPreview::print);
    connect(pdfButton, &QPushButton::clicked, this, &ReportPreview::askAndSavePdf);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(zoomCombo, &QComboBox::currentIndexChanged, this, &ReportPreview::applyZoom);
}

ReportPreview::~ReportPreview() = default;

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
    if (zoomCombo->currentData().toDouble() <= 0)
        applyZoom(); // page width follows the window
}

bool ReportPreview::printTo(QPrinter &printer)
{
    QString error;
    if (printReportPages(mPages, printer, &error))
        return true;
    Messages::critical(this, error, tr("Cannot Print"));
    return false;
}

bool ReportPreview::savePdf(const QString &path)
{
    QString error;
    if (writeReportPdf(mPages, path, mTitle, &error))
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
    if (!mPages.isEmpty())
        printer.setPageLayout(reportPageLayout(mPages.first().size));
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
    qreal zoom = zoomCombo->currentData().toDouble();
    if (zoom <= 0) {
        // The room beside the vertical scroll bar, which a page or more of height shows.
        zoom = mView->zoomForWidth(mScroll->maximumViewportSize().width()
                                   - mScroll->verticalScrollBar()->sizeHint().width());
    }
    mView->setZoom(zoom);
}

void ReportPreview::showPages(bool complete)
{
    pagesLabel->setText(!complete            ? tr("%1 pages so far ...").arg(mPages.size())
                        : mPages.size() == 1 ? tr("1 page")
                                             : tr("%1 pages").arg(mPages.size()));
    printButton->setEnabled(complete);
    pdfButton->setEnabled(complete);
    applyZoom();
}

namespace {

int refreshMs = 250;

} // namespace

void ReportPreview::setRefreshInterval(int milliseconds)
{
    refreshMs = milliseconds;
}

bool ReportPreview::layOut(const Report &report)
{
    mPages.clear();
    QElapsedTimer sinceRefresh;
    sinceRefresh.start();
    bool shown = false;
    bool closed = false;
    auto refresh = [&] {
        if (sinceRefresh.elapsed() < refreshMs)
            return true;
        if (!shown) {
            shown = true;
            show();
        }
        showPages(false);
        QCoreApplication::processEvents();
        sinceRefresh.restart();
        closed = !isVisible();
        return !closed;
    };
    const int count = layoutReportPages(report, [&](const ReportPage &page) {
        mPages.append(page);
        return refresh();
    });
    if (!closed && count > 1 && showsPageCount(report)) {
        // Laid out again with the page count, as layoutReport does, page over page.
        int next = 0;
        layoutReportPages(
            report,
            [&](const ReportPage &page) {
                if (next < mPages.size())
                    mPages[next] = page;
                else
                    mPages.append(page);
                ++next;
                return refresh();
            },
            count);
        if (!closed)
            mPages.resize(next);
    }
    if (closed)
        return false;
    showPages(true);
    return true;
}

void previewReport(Report &report, QWidget *parent)
{
    report.initialise();
    {
        ReportPreview preview({}, report.title, parent);
        if (preview.layOut(report))
            preview.exec();
    }
    report.terminate();
}

} // namespace meridex
