#pragma once

#include "platform/report/reportpage.h"

#include <QList>
#include <QString>

class XlsxReader;

// Golden files: the laid-out pages of a print-out and the cells of an exported workbook as
// text, compared with the file kept under tests/golden. The text holds nothing that differs
// between machines: positions in twips, fonts by family, size and style, no paths, and dates
// only from the fixed clock of the fixture.
namespace meridex::GoldenFile {

// Every page: a line per drawn thing, in drawing order: its band, kind, control name, position
// and size, and for text its font, alignment and one line per line of text.
QString pagesText(const QList<ReportPage> &pages);
// Every cell that holds something, row by row: reference, number or text, bold, colour and
// number format; then the column widths that are set.
QString workbookText(const XlsxReader &workbook);

// Checks text against the golden file at path (relative to tests/golden). With the environment
// variable MERIDEX_UPDATE_GOLDEN=1 the file is written instead. A difference fails the test
// with the first differing lines.
void expectMatches(const QString &path, const QString &text);

} // namespace meridex::GoldenFile
