#include "reporttext.h"

#include "base/formats.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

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

namespace {

// What a figure is written with: digits, separators, a sign or the brackets of a negative, blanks.
constexpr QStringView FigureChars = u"0123456789,.-+() ";

// The metrics of a font, and the advance of each character a figure is written with.
struct Measured
{
    ReportFont font;
    QFontMetricsF metrics;
    std::array<qreal, FigureChars.size()> figureChar{};
};

// Kept for the few fonts a print-out is laid out in: making a font and its metrics costs far
// more than measuring a text with them, and a print-out weighs every figure it prints.
const Measured &measured(const ReportFont &font)
{
    thread_local std::vector<Measured> kept;
    for (const Measured &each : kept)
        if (each.font.size == font.size && each.font.bold == font.bold
            && each.font.italic == font.italic && each.font.underline == font.underline
            && each.font.family == font.family)
            return each;
    constexpr size_t Most = 32;
    if (kept.size() == Most)
        kept.erase(kept.begin());
    Measured made{font, QFontMetricsF(reportQFont(font))};
    for (qsizetype i = 0; i < FigureChars.size(); ++i)
        made.figureChar[size_t(i)] = made.metrics.horizontalAdvance(FigureChars[i]);
    kept.push_back(std::move(made));
    return kept.back();
}

} // namespace

qreal reportLineHeight(const ReportFont &font)
{
    return measured(font).metrics.lineSpacing();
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
        return measured(f).metrics.horizontalAdvance(text);
    };
    if (width <= 0 || text.isEmpty())
        return std::nullopt;
    // A text of a figure's characters is weighed by their advances added up, which a line of
    // them never exceeds; any other text is measured only where it reads as a figure.
    const Measured &its = measured(font);
    qreal added = 0;
    bool figureChars = true;
    for (const QChar c : text) {
        const qsizetype at = FigureChars.indexOf(c);
        if (at < 0) {
            figureChars = false;
            break;
        }
        added += its.figureChar[size_t(at)];
    }
    if (figureChars && added <= width)
        return std::nullopt;
    if (!Formats::number(text))
        return std::nullopt;
    const qreal wide = advance(font);
    if (wide <= width)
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
