#include "reportpainter.h"

#include "base/errortext.h"
#include "report.h"
#include "reportlayout.h"
#include "reportpage.h"
#include "reporttext.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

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
    const bool landscape = pageSize.width() > pageSize.height();
    const QSizeF portrait = landscape ? pageSize.transposed() : pageSize;
    const QPageSize paper(portrait / TwipsPerPoint, QPageSize::Point, QString(),
                          QPageSize::FuzzyMatch);
    return QPageLayout(paper, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

bool printReportPages(const QList<ReportPage> &pages, QPagedPaintDevice &device, QString *error)
{
    if (pages.isEmpty()) {
        setError(error, QStringLiteral("The report has no pages."));
        return false;
    }
    device.setPageLayout(reportPageLayout(pages.first().size));
    QPainter painter;
    if (!painter.begin(&device)) {
        setError(error, QStringLiteral("Printing could not be started."));
        return false;
    }
    const qreal scaleX = device.logicalDpiX() / qreal(TwipsPerInch);
    const qreal scaleY = device.logicalDpiY() / qreal(TwipsPerInch);
    for (int i = 0; i < pages.size(); ++i) {
        if (i > 0 && !device.newPage()) {
            setError(error, QStringLiteral("Printing stopped at page %1.").arg(i + 1));
            return false;
        }
        painter.save();
        painter.scale(scaleX, scaleY);
        paintReportPage(painter, pages.at(i));
        painter.restore();
    }
    if (!painter.end()) {
        setError(error, QStringLiteral("Printing could not be completed."));
        return false;
    }
    return true;
}

bool writeReportPdf(const QList<ReportPage> &pages, const QString &path, const QString &title,
                    QString *error)
{
    QPdfWriter writer(path);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Meridex"));
    writer.setResolution(TwipsPerInch);
    QString reason;
    if (printReportPages(pages, writer, &reason))
        return true;
    setError(error, QStringLiteral("Cannot write the file \"%1\". %2").arg(path, reason));
    return false;
}

bool renderPdf(const Report &report, const QString &path, QString *error)
{
    return writeReportPdf(layoutReport(report), path, report.title, error);
}

} // namespace meridex
