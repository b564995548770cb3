#pragma once

#include <QString>

class QWidget;

namespace meridex {

class Report;
struct ReportBand;
struct ReportFont;
struct ShapedQuery;

// The pieces the voucher print-outs and the receipt and payment notes share: fonts, the
// company heading with the title box, the signature captions, and the print hand-over through
// Parent::VoucherRst.
namespace VoucherPrintParts {

extern const QString MoneyFormat; // "#,##0.00;(#,##0.00)"

ReportFont font(qreal size, bool bold = false, bool italic = false);

// CoName, CoAdd, CoTel, the rule HeadLine and the title box VLabel on the right half of width.
void addHeading(ReportBand &band, int width);
// Three signature captions under grey lines across width, the middle one named middleName,
// and PrintByLbl under the first.
void addSignatures(ReportBand &band, int top, int width, const QString &middleName,
                   const QString &middleCaption);
// The company heading from Parent into CoName, CoAdd and CoTel.
void setHeading(Report &report);

// The hand-over's opening half: Parent::DocType := docType and Parent::VoucherRst := query.
// A failure is shown and leaves VoucherRst cleared; returns whether the data is there.
bool openVoucherData(QWidget *window, int docType, const ShapedQuery &query);
// The hand-over's closing half, run when a print-out ends: closes and clears VoucherRst.
void releaseVoucherData(Report &report);

} // namespace VoucherPrintParts
} // namespace meridex
