#pragma once

#include "platform/report/report.h"

#include <QColor>
#include <QList>
#include <QRect>
#include <QString>
#include <optional>

namespace meridex {

// The vocabulary every print-out is written in: fonts by role, the text controls (label, field,
// sum), bars and rules, and a table of detail columns. A print-out is its layout in these
// words; the company heading and the page footer are in printheading.h.
namespace PrintParts {

// The patterns of amounts and quantities the print-outs share.
inline const QString Money = QStringLiteral("#,##0.00;(#,##0.00)");
inline const QString Quantity = QStringLiteral("#,##0.00");

// The grey of the document print-outs' bars, rules and frames.
inline const QColor Grey(128, 128, 128);

// Fonts by role. Every text is in the report face (ReportFont's family) at a point size; the
// company's name at the top of a document is in the letterhead face (Century, bold).
ReportFont font(qreal points, bool bold = false, bool italic = false);
ReportFont boldFont(qreal points = 9);
ReportFont letterheadFont(qreal points, bool italic = false);

// Text controls, added to band and returned for further settings (see ReportBand::addLabel).
ReportControl &label(ReportBand &band, const QString &name, const QRect &rect, const QString &text,
                     const ReportFont &font = {}, Alignment alignment = Alignment::Left);
ReportControl &field(ReportBand &band, const QString &name, const QRect &rect, const QString &column,
                     const QString &format = {}, Alignment alignment = Alignment::Left,
                     const ReportFont &font = {});
// A sum of column, right-aligned, in bold unless another font is given.
ReportControl &sum(ReportBand &band, const QString &name, const QRect &rect, const QString &column,
                   const QString &format, const ReportFont &font = boldFont());

// A bar: a box 45 twips high, filled and bordered in colour, across width at top from left.
ReportControl &bar(ReportBand &band, const QString &name, int top, int width, int left = 0,
                   const QColor &colour = Grey);
// A rule: a grey line across width at top from left.
ReportControl &rule(ReportBand &band, const QString &name, int top, int width, int left = 0);

// A column of a print-out's lines: its heading label and the field of its detail band.
struct DetailColumn
{
    QString headingName;
    QString heading;
    QString column;    // the field's column
    int left = 0;
    int width = 0;
    Alignment alignment = Alignment::Left;
    QString format{};
    bool canGrow = false;
    QString name{};    // the field's control; empty: the column
    int headingLeft = -1; // -1: where the field starts
    int headingWidth = 0; // 0: as wide as the field
    std::optional<Alignment> headingAlignment{}; // none: the field's
};

// The headings of columns, each height high at top.
void addHeadings(ReportBand &band, const QList<DetailColumn> &columns, int top, int height,
                 const ReportFont &font);
// The fields of columns, each height high at top.
void addFields(ReportBand &detail, const QList<DetailColumn> &columns, int top, int height,
               const ReportFont &font = {});

} // namespace PrintParts
} // namespace meridex
