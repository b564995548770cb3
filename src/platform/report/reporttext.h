#pragma once

#include "report.h"

#include <QFont>
#include <QStringList>
#include <optional>

namespace meridex {

// Text of reports is measured and drawn in twips: a font's pixel size is its point size times
// 20, so that one pixel is one twip on any device once the painter is scaled to twips.
// Measuring needs a QGuiApplication.
QFont reportQFont(const ReportFont &font);
qreal reportLineHeight(const ReportFont &font);
// Breaks text into the lines it takes in width: at its own line breaks, then between words,
// and inside a word only when the word alone is wider than width.
QStringList wrapReportText(const QString &text, const ReportFont &font, qreal width);
// The font a figure (a text that reads as a number, Formats::number: "9,999,999,999,999.99",
// " (1,250.00)") is shown in when it is wider than width in font: font made smaller, by
// twentieths of a point, until the figure fits on one line a point short of width. Nothing for a text that is no
// figure, or that fits: a figure is never broken across lines nor drawn past its control into
// its neighbours.
std::optional<ReportFont> narrowedFigureFont(const QString &text, const ReportFont &font,
                                             qreal width);

} // namespace meridex
