/*
 * Supplies the building blocks of a voucher layout: the company heading with its boxed title, a
 * caption with its field, and the signature row. The functions add controls to the band they are
 * given and work out positions from the width, left or top passed in, so the caller must make the
 * band high enough. Control names are partly fixed here and partly chosen by the caller.
 */
#include "documents/common/voucherprintparts.h"

#include "platform/report/printparts.h"
#include "platform/report/report.h"
#include "platform/report/reportdata.h"
#include "platform/report/reporttext.h"

#include <QFontMetricsF>
#include <cmath>

namespace meridex::VoucherPrintParts {

namespace {

const QColor Grey(128, 128, 128);

using PrintParts::font;

} // namespace

// The part after the semicolon is for negative amounts: 1234.5 prints as 1,234.50 and -1234.5 as
// (1,234.50).
const QString MoneyFormat = QStringLiteral("#,##0.00;(#,##0.00)");

void addHeading(ReportBand &band, int width, const PrintHeading &heading, const QString &title)
{
    const int half = width / 2;
    HeadingStyle style;
    style.name = QRect(0, 0, half + 1500, 375);
    style.nameFont = font(14.25, true);
    style.lines = 2;
    style.lineTop = 405;
    style.lineFont = font(9.75);
    addCompanyHeading(band, style, heading);
    band.addLine(QStringLiteral("HeadLine"), QRect(0, 960, width, 0)).foreColor = Grey;
    // The title's box takes the right half of the row under the heading, and more of the row
    // (up to all of it) for a longer title, so that the whole title prints in it.
    const ReportFont titleFont = font(15.75, true, true);
    // Rounded up so that a fraction cannot cut the last letter. Of the extra 240, the label's
    // inset takes 60 on each side and the rest is slack.
    const int needed =
        int(std::ceil(QFontMetricsF(reportQFont(titleFont)).horizontalAdvance(title))) + 240;
    // With a width of 10080, half is 5040. A title needing 4000 keeps the box at 5040; one needing
    // 7000 moves it left to 3080; one needing 11000 would give -920 and is held at 0.
    const int boxLeft = qMax(0, qMin(half, width - needed));
    band.addBox(QStringLiteral("VBox"), QRect(boxLeft, 1080, width - boxLeft, 480)).foreColor =
        Grey;
    ReportControl &label = band.addLabel(
        QStringLiteral("VLabel"), QRect(boxLeft + 60, 1140, width - boxLeft - 120, 375), title);
    label.font = titleFont;
    label.alignment = Alignment::Centre;
}

// captionPoints sizes the caption alone; the field stays at 9.75. The field is returned so that
// the caller can adjust it, as the voucher header does with canGrow.
ReportControl &addLabelAndField(ReportBand &band, const QString &labelName, const QString &caption,
                                const QString &fieldName, const QString &column, int left, int top,
                                int labelWidth, int fieldWidth, const QString &format,
                                qreal captionPoints)
{
    band.addLabel(labelName, QRect(left, top, labelWidth, 255), caption).font =
        font(captionPoints, true);
    ReportControl &field =
        band.addField(fieldName, QRect(left + labelWidth, top, fieldWidth, 255), column, format);
    field.font = font(9.75);
    return field;
}

void addSignatures(ReportBand &band, int top, int width, const QString &middleName,
                   const QString &middleCaption, const PrintHeading &heading)
{
    // For a width of 10080 a third is 3360, so the rules start at 240, 3600 and 6960 and are each
    // 2880 long, with 480 between neighbours.
    const int third = width / 3;
    const QList<std::pair<QString, QString>> captions = {
        {QStringLiteral("PreparedLbl"), QStringLiteral("Prepared By")},
        {middleName, middleCaption},
        {QStringLiteral("ApprovedLbl"), QStringLiteral("Approved By")}};
    for (int i = 0; i < captions.size(); ++i) {
        const int left = i * third + 240;
        band.addLine(captions[i].first + QStringLiteral("Line"), QRect(left, top, third - 480, 0))
            .foreColor = Grey;
        ReportControl &caption = band.addLabel(
            captions[i].first, QRect(left, top + 60, third - 480, 255), captions[i].second);
        caption.font = font(9, true);
        caption.alignment = Alignment::Centre;
    }
    // Stands under "Prepared By", the first third, and starts at 330 because that caption ends at
    // 60 + 255 = 315.
    ReportControl &user = band.addLabel(QStringLiteral("PrintByLbl"),
                                        QRect(240, top + 330, third - 480, 255), heading.userName);
    user.font = font(9);
    user.alignment = Alignment::Centre;
}

} // namespace meridex::VoucherPrintParts
