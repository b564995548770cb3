#pragma once

#include "report.h"

#include <QFont>
#include <QStringList>

namespace meridex {

// Text of reports is measured and drawn in twips: a font's pixel size is its point size times
// 20, so that one pixel is one twip on any device once the painter is scaled to twips.
// Measuring needs a QGuiApplication.
QFont reportQFont(const ReportFont &font);
qreal reportLineHeight(const ReportFont &font);
// Breaks text into the lines it takes in width: at its own line breaks, then between words,
// and inside a word only when the word alone is wider than width.
QStringList wrapReportText(const QString &text, const ReportFont &font, qreal width);

} // namespace meridex
