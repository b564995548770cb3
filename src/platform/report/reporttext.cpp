#include "reporttext.h"

#include "base/formats.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace meridex {

QFont reportQFont(const ReportFont &font)
{
    QFont result(font.family);
    result.setPixelSize(qMax(1, qRound(font.size * TwipsPerPoint)));
    result.setBold(font.bold);
    result.setItalic(font.italic);
    result.setUnderline(font.underline);
    result.setHintingPreference(QFont::PreferNoHinting);
    return result;
}

qreal reportLineHeight(const ReportFont &font)
{
    return QFontMetricsF(reportQFont(font)).lineSpacing();
}

QStringList wrapReportText(const QString &text, const ReportFont &font, qreal width)
{
    const QFont qfont = reportQFont(font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QStringList lines;
    QString normalised = text;
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString &paragraph : normalised.split(QLatin1Char('\n'))) {
        if (paragraph.isEmpty()) {
            lines.append(QString());
            continue;
        }
        QTextLayout layout(paragraph, qfont);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(qMax<qreal>(width, 1));
            lines.append(paragraph.mid(line.textStart(), line.textLength()).trimmed());
        }
        layout.endLayout();
    }
    return lines;
}

std::optional<ReportFont> narrowedFigureFont(const QString &text, const ReportFont &font,
                                             qreal width)
{
    const auto advance = [&text](const ReportFont &f) {
        return QFontMetricsF(reportQFont(f)).horizontalAdvance(text);
    };
    const qreal wide = advance(font);
    if (wide <= width || width <= 0 || !Formats::number(text))
        return std::nullopt;
    // A twentieth of a point is a twip of the font's height, its pixel in the report. A narrowed
    // figure keeps a point clear of its control's edge, so that it does not run into the figure
    // of the control beside it.
    constexpr qreal Step = 1.0 / TwipsPerPoint;
    const qreal room = width > 4 * TwipsPerPoint ? width - TwipsPerPoint : width;
    ReportFont narrowed = font;
    narrowed.size = std::max(Step, std::floor(font.size * room / wide / Step) * Step);
    while (narrowed.size > Step && advance(narrowed) > room)
        narrowed.size -= Step;
    return narrowed;
}

} // namespace meridex
