/*
 * Turns laid-out pages into drawing calls and carries them to a printer or a PDF file. Both forms
 * of printReportPages, one over a finished list and one over a report laid out page by page, feed
 * a SheetPainter, which starts the device at the first page and asks for a new sheet before each
 * later one. After the last page comes finish; after a failed page, fail. writePdf runs either
 * form on a PDF writer and puts the path in front of the reason for a failure.
 */
#include "reportpainter.h"

#include "base/errortext.h"
#include "pagedreport.h"
#include "report.h"
#include "reportlayout.h"
#include "reportpage.h"
#include "reporttext.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <functional>

namespace meridex {

namespace {

Qt::Alignment horizontal(Alignment alignment)
{
    switch (alignment) {
    case Alignment::Centre: return Qt::AlignHCenter;
    case Alignment::Right: return Qt::AlignRight;
    case Alignment::Left: break;
    }
    return Qt::AlignLeft;
}

} // namespace

void paintReportPage(QPainter &painter, const ReportPage &page)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const PageItem &item : page.items) {
        switch (item.kind) {
        case PageItem::Kind::Fill: painter.fillRect(item.rect, item.color); break;
        case PageItem::Kind::Line:
        case PageItem::Kind::Box: {
            // Flat caps end a line exactly at its endpoints. A lineWidth of 0 gives Qt's cosmetic
            // pen, one pixel wide at any scale.
            painter.setPen(QPen(item.color, item.lineWidth, Qt::SolidLine, Qt::FlatCap));
            painter.setBrush(Qt::NoBrush);
            if (item.kind == PageItem::Kind::Line)
                painter.drawLine(item.rect.topLeft(), item.rect.bottomRight());
            else
                painter.drawRect(item.rect);
            break;
        }
        case PageItem::Kind::Picture: painter.drawImage(item.rect, item.image); break;
        case PageItem::Kind::Text: {
            painter.setFont(reportQFont(item.font));
            painter.setPen(item.color);
            const Qt::Alignment flags = horizontal(item.alignment) | Qt::AlignTop;
            const QStringList lines = item.text.split(QLatin1Char('\n'));
            for (int i = 0; i < lines.size(); ++i) {
                // The rect's height plays no part: with top 1000 and lineHeight 240, the third
                // line starts at 1480.
                const QRectF line(item.rect.left(), item.rect.top() + i * item.lineHeight,
                                  item.rect.width(), item.lineHeight);
                painter.drawText(line, int(flags | Qt::TextSingleLine), lines.at(i));
            }
            break;
        }
        }
    }
    painter.restore();
}

QPageLayout reportPageLayout(const QSizeF &pageSize)
{
    // The paper is given upright and the orientation turns it: 16840 by 11900 twips becomes 595 by
    // 842 points, marked landscape. Passing the wide size with Landscape would turn it twice.
    const bool landscape = pageSize.width() > pageSize.height();
    const QSizeF portrait = landscape ? pageSize.transposed() : pageSize;
    const QPageSize paper(portrait / TwipsPerPoint, QPageSize::Point, QString(),
                          QPageSize::FuzzyMatch);
    return QPageLayout(paper, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

namespace {

// Paints pages onto a paged device one sheet each, as they come.
class SheetPainter
{
public:
    SheetPainter(QPagedPaintDevice &device, QString *error) : mDevice(device), mError(error) {}

    bool paint(const ReportPage &page)
    {
        if (mSheets == 0) {
            // Set before begin so that it already holds for the first sheet, which begin itself
            // opens; newPage is therefore called only from the second page on.
            mDevice.setPageLayout(reportPageLayout(page.size));
            if (!mPainter.begin(&mDevice)) {
                setError(mError, QStringLiteral("Printing could not be started."));
                return false;
            }
        } else if (!mDevice.newPage()) {
            // mSheets counts the sheets started, so after four of them the message names page 5.
            setError(mError, QStringLiteral("Printing stopped at page %1.").arg(mSheets + 1));
            return false;
        }
        ++mSheets;
        mPainter.save();
        // Scales twips to device dots, at 600 dpi by 600/1440. The save and restore around it keep
        // the factor from multiplying from page to page.
        mPainter.scale(mDevice.logicalDpiX() / qreal(TwipsPerInch),
                       mDevice.logicalDpiY() / qreal(TwipsPerInch));
        paintReportPage(mPainter, page);
        mPainter.restore();
        return true;
    }

    // After the last page; false when there was none or the device could not complete.
    bool finish()
    {
        // Without a page the painter was never begun, so there is nothing to end.
        if (mSheets == 0) {
            setError(mError, QStringLiteral("The report has no pages."));
            return false;
        }
        if (!mPainter.end()) {
            setError(mError, QStringLiteral("Printing could not be completed."));
            return false;
        }
        return true;
    }

    // What a failed page left: the painter ended, the failure kept.
    bool fail()
    {
        // The painter is inactive here when begin itself failed.
        if (mPainter.isActive())
            mPainter.end();
        return false;
    }

private:
    QPagedPaintDevice &mDevice;
    QString *mError;
    QPainter mPainter;
    int mSheets = 0;
};

bool writePdf(const QString &path, const QString &title, QString *error,
              const std::function<bool(QPagedPaintDevice &, QString *)> &print)
{
    QPdfWriter writer(path);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Meridex"));
    // One dot per twip, so SheetPainter's scale comes to 1.
    writer.setResolution(TwipsPerInch);
    // Collected apart from *error, so that the path can be put in front of it.
    QString reason;
    if (print(writer, &reason))
        return true;
    setError(error, QStringLiteral("Cannot write the file \"%1\". %2").arg(path, reason));
    return false;
}

} // namespace

bool printReportPages(const QList<ReportPage> &pages, QPagedPaintDevice &device, QString *error)
{
    SheetPainter sheets(device, error);
    for (const ReportPage &page : pages) {
        if (!sheets.paint(page))
            return sheets.fail();
    }
    return sheets.finish();
}

bool printReportPages(PagedReport &report, QPagedPaintDevice &device, QString *error)
{
    SheetPainter sheets(device, error);
    // The lambda hands paint's result back to eachPage.
    if (!report.eachPage([&](const ReportPage &page) { return sheets.paint(page); }))
        return sheets.fail();
    return sheets.finish();
}

bool writeReportPdf(const QList<ReportPage> &pages, const QString &path, const QString &title,
                    QString *error)
{
    return writePdf(path, title, error, [&](QPagedPaintDevice &device, QString *reason) {
        return printReportPages(pages, device, reason);
    });
}

bool writeReportPdf(PagedReport &report, const QString &path, const QString &title, QString *error)
{
    return writePdf(path, title, error, [&](QPagedPaintDevice &device, QString *reason) {
        return printReportPages(report, device, reason);
    });
}

bool renderPdf(const Report &report, const QString &path, QString *error)
{
    // A named variable, since writeReportPdf takes a PagedReport by non-const reference.
    PagedReport pages(report);
    return writeReportPdf(pages, path, report.title, error);
}

} // namespace meridex
