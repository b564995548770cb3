#pragma once

#include "platform/report/listprintout.h"
#include "platform/report/printparts.h"
#include "platform/report/reportdefinition.h"

#include <QString>
#include <QVariant>

// The small pieces the report definitions of several families share: the figure patterns of the
// grids and their totals, reading a run's parameters by name, and the columns of a list
// print-out.
namespace meridex::ReportParts {

// A grid's amount ("0.00;(0.00)", a loss in brackets) and its total ("0.00; (0.00)").
inline const QString GridAmount = QStringLiteral("0.00;(0.00)");
inline const QString TotalAmount = QStringLiteral("0.00; (0.00)");
// A printed amount with thousands separators, and the long date of a period line.
inline const QString PrintAmount = QStringLiteral("#,##0.00;(#,##0.00)");
inline const QString PeriodDate = QStringLiteral("mmmm dd, yyyy");

// Whether the run names the parameter, and its value (invalid when it does not).
bool has(const ReportParameters &p, const char *name);
QVariant value(const ReportParameters &p, const char *name);

// A grid column of amounts, right-aligned in GridAmount.
ReportColumn amountColumn(const char *caption, const char *field, int width);

// A column of a list print-out: caption over field from left, width wide. captionName names the
// caption's control; null leaves the print-out's own name.
ListPrintOut::Column printColumn(const char *caption, const char *field, int left, int width,
                                 Alignment alignment = Alignment::Left, const QString &format = {},
                                 const char *captionName = nullptr);

// The print-outs' bands. The detail band (name, height high) over the rows of chapter member,
// with the fields of columns fieldHeight high in font.
void addDetail(Report &report, const QString &member, const QString &name, int height,
               const QList<PrintParts::DetailColumn> &columns, int fieldHeight,
               const ReportFont &font);
// A group (groupName) whose header (headerName, height high) is kept together on a page.
ReportGroup &addGroup(Report &report, const QString &groupName, const QString &headerName,
                      int height);
// A box filled with fill and edged with edge at place.
ReportControl &addShade(ReportBand &band, const QString &name, const QRect &place,
                        const QColor &fill, const QColor &edge);

} // namespace meridex::ReportParts
