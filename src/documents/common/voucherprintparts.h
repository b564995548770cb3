#pragma once

#include "platform/report/printheading.h"

#include <QSharedPointer>
#include <QString>
#include <functional>

namespace meridex {

class Report;
class ReportData;
struct ReportBand;
struct ReportControl;

// What the voucher print-outs and the receipt and payment notes are built from, as plain values:
// the document kind (their title, captions and signature), the heading values and the rows of
// the print hand-over (see VoucherData), read while the print-out is laid out.
struct VoucherPrint
{
    int docType = 0;
    PrintHeading heading;
    QSharedPointer<ReportData> rows;
    std::function<void()> onEnd; // runs when the print-out ends (releases the hand-over)
};

// The pieces the voucher print-outs and the receipt and payment notes share.
namespace VoucherPrintParts {

extern const QString MoneyFormat; // "#,##0.00;(#,##0.00)"

// CoName, CoAdd, CoTel, the rule HeadLine and the title box VLabel (title) on the right half of
// width.
void addHeading(ReportBand &band, int width, const PrintHeading &heading, const QString &title);
// A bold caption (labelName, captionPoints pt) labelWidth wide at left and top, and beside it
// the field of column (fieldName, 9.75 pt, in format) fieldWidth wide, each 255 high; returns
// the field.
ReportControl &addLabelAndField(ReportBand &band, const QString &labelName, const QString &caption,
                                const QString &fieldName, const QString &column, int left, int top,
                                int labelWidth, int fieldWidth, const QString &format = {},
                                qreal captionPoints = 9);
// Three signature captions under grey lines across width, the middle one named middleName,
// and the user (PrintByLbl) under the first.
void addSignatures(ReportBand &band, int top, int width, const QString &middleName,
                   const QString &middleCaption, const PrintHeading &heading);

} // namespace VoucherPrintParts
} // namespace meridex
