#include "reporttext.h"

#include <QFontMetricsF>
#include <QTextLayout>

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

} // namespace meridex
