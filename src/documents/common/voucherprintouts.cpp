/*
 * Lays out the voucher reports as a group over the parent rows, with a header, one detail band per
 * account line, and a footer with totals, amount in words and signatures. voucherPrintOut() picks
 * the layout from the document kind, and both layouts go through build(), which passes the
 * PrintOut value on so that the title, signature caption and narration follow from it. Captions,
 * line amounts and totals are placed by separate functions with repeated coordinates, so a column
 * has to be moved in all of them together.
 */
#include "documents/common/voucherprintouts.h"

#include "documents/common/voucherdata.h"
#include "platform/report/printparts.h"
#include "platform/report/report.h"

namespace meridex {

namespace {

// Strips and the status field take this width, but other controls have fixed positions worked out
// for it: the posted mark ends at 7200 + 2880 = 10080. A new width means checking those by hand.
constexpr int ContentWidth = 10080;
using PrintParts::font;
using VoucherPrintParts::addLabelAndField;
using VoucherPrintParts::MoneyFormat;

const QColor LightGrey(224, 224, 224);

// A NULL or non-numeric value converts to 0 and so prints nothing.
QString postedMark(const QVariant &posted)
{
    return posted.toInt() != 0 ? QStringLiteral("POSTED") : QString();
}

// A grey strip across the voucher with a bold caption at its left.
void addStrip(ReportBand &band, const QString &name, int top, const QString &captionName,
              const QString &caption)
{
    // Fill and foreground share one colour, so the strip has no outline of a different shade.
    ReportControl &strip = band.addBox(name, QRect(0, top, ContentWidth, 330));
    strip.backColor = LightGrey;
    strip.foreColor = LightGrey;
    band.addLabel(captionName, QRect(144, top + 45, 1200, 255), caption).font = font(9.75, true);
}

void addHeader(ReportBand &band, VoucherData::PrintOut printOut, const VoucherPrint &print)
{
    band.name = QStringLiteral("Section4");
    band.height = 2880;
    VoucherPrintParts::addHeading(band, ContentWidth, print.heading,
                                  VoucherData::title(printOut, print.docType));
    ReportControl &posted = band.addField(QStringLiteral("Text11"), QRect(7200, 0, 2880, 300),
                                          QStringLiteral("Posted"));
    posted.formatter = postedMark;
    posted.font = font(12, true, true);
    posted.alignment = Alignment::Centre;

    addLabelAndField(band, QStringLiteral("SerialCaption"), QStringLiteral("Serial No :"),
                     QStringLiteral("Text2"), QStringLiteral("DocNo"), 0, 1200, 1000, 1300,
                     QStringLiteral("0"), 9.75);
    addLabelAndField(band, QStringLiteral("DateCaption"), QStringLiteral("Date :"),
                     QStringLiteral("Text1"), QStringLiteral("TranDate"), 2400, 1200, 700, 1800,
                     QStringLiteral("dd-MM-yyyy"), 9.75);

    // The column is empty unless the voucher is cancelled, so this large text shows just on
    // cancelled ones. Its box runs from 1560 to 2400 and shares that space with the description,
    // which starts at 1800.
    ReportControl &status = band.addField(
        QStringLiteral("Text7"), QRect(0, 1560, ContentWidth, 840), QStringLiteral("cstatus"));
    status.font = font(36, true, true);
    status.alignment = Alignment::Centre;
    // The caption and field fill the width, 1100 + 8980 = 10080, so a long description can only
    // grow downwards.
    addLabelAndField(band, QStringLiteral("DescCaption"), QStringLiteral("Description :"),
                     QStringLiteral("Text3"), QStringLiteral("Desc"), 0, 1800, 1100, 8980, {}, 9.75)
        .canGrow = true;

    addStrip(band, QStringLiteral("ColumnStrip"), 2520, QStringLiteral("AccCodeCaption"),
             QStringLiteral("Acc Code"));
    band.addLabel(QStringLiteral("AccNameCaption"), QRect(1440, 2565, 4000, 255),
                  QStringLiteral("Account Name"))
        .font = font(9.75, true);
    const QString symbol = print.heading.currencySymbol;
    // Left edge and width match the amounts in addLines() and the sums in addFooter(). Debit ends
    // at 6768 + 1440 = 8208 and Credit starts at 8352, which leaves a gap of 144.
    ReportControl &debit = band.addLabel(QStringLiteral("DrLbl"), QRect(6768, 2565, 1440, 255),
                                         QStringLiteral("Debit (") + symbol + QStringLiteral(")"));
    debit.font = font(9.75, true);
    debit.alignment = Alignment::Right;
    ReportControl &credit =
        band.addLabel(QStringLiteral("CrLbl"), QRect(8352, 2565, 1440, 255),
                      QStringLiteral("Credit (") + symbol + QStringLiteral(")"));
    credit.font = font(9.75, true);
    credit.alignment = Alignment::Right;
}

// The narration sits at 330, just below the first row's end at 60 + 255 = 315, and ends at 530,
// hence the taller band of 570. Without narration 435 is enough. Names and codes can grow when
// they need more than one row.
void addLines(ReportBand &band, bool withNarration)
{
    band.name = QStringLiteral("Section1");
    band.height = withNarration ? 570 : 435;
    ReportControl &code = band.addField(QStringLiteral("acccode"), QRect(144, 60, 1200, 255),
                                        QStringLiteral("acccode"));
    code.font = font(9.75);
    code.canGrow = true;
    ReportControl &name = band.addField(QStringLiteral("accname"), QRect(1440, 60, 5200, 255),
                                        QStringLiteral("accname"));
    name.font = font(9.75);
    name.canGrow = true;
    // The text serves as both control name and column name, so these strings must match the
    // columns that LineColumns selects.
    for (const auto &[field, left] :
         {std::pair{QStringLiteral("Debit"), 6768}, std::pair{QStringLiteral("Credit"), 8352}}) {
        ReportControl &amount =
            band.addField(field, QRect(left, 60, 1440, 255), field, MoneyFormat);
        amount.font = font(9.75);
        amount.alignment = Alignment::Right;
    }
    if (withNarration) {
        ReportControl &narration = band.addField(
            QStringLiteral("desc"), QRect(1440, 330, 5200, 200), QStringLiteral("desc"));
        narration.font = font(9, false, true);
        narration.canGrow = true;
    }
}

// Keeps totals and signatures on one page, and breaks the page afterwards so that in a batch the
// next voucher starts on a fresh one.
void addFooter(ReportBand &band, VoucherData::PrintOut printOut, const VoucherPrint &print)
{
    band.name = QStringLiteral("Section5");
    band.height = 2280;
    band.keepTogether = true;
    band.pageBreakAfter = true;
    addStrip(band, QStringLiteral("TotalsStrip"), 0, QStringLiteral("TotalsCaption"),
             QStringLiteral("Totals"));
    for (const auto &[field, left] :
         {std::pair{QStringLiteral("Debit"), 6768}, std::pair{QStringLiteral("Credit"), 8352}}) {
        ReportControl &sum = band.addSum(QStringLiteral("Sum") + field, QRect(left, 45, 1440, 255),
                                         field, MoneyFormat);
        sum.font = font(9.75, true);
        sum.alignment = Alignment::Right;
    }
    band.addLabel(QStringLiteral("WordsCaption"), QRect(0, 450, 1700, 255),
                  QStringLiteral("Amount in Words :"))
        .font = font(9, true);
    // The value already begins with the currency name, which the query joins to it, so the caption
    // adds none.
    ReportControl &words = band.addField(QStringLiteral("Text8"), QRect(1700, 450, 8380, 480),
                                         QStringLiteral("wordsamt"));
    words.font = font(9, true);

    // The signature block takes 330 + 255 = 585 below its top, ending at 2145 within the band's
    // 2280. Moving it down by more than 135 needs a taller band.
    VoucherPrintParts::addSignatures(band, 1560, ContentWidth, QStringLiteral("Label2"),
                                     VoucherData::middleSignature(printOut, print.docType),
                                     print.heading);
}

std::unique_ptr<Report> build(VoucherData::PrintOut printOut, const VoucherPrint &print)
{
    auto report = std::make_unique<Report>();
    report->title = QStringLiteral("Voucher");
    ReportGroup &voucher = report->addGroup(QStringLiteral("ParentCmd"));
    addHeader(voucher.header, printOut, print);
    voucher.header.keepTogether = printOut == VoucherData::PrintOut::Voucher2;
    addFooter(voucher.footer, printOut, print);
    // Must equal the chapter name that withLines() gives the account lines.
    report->detailMember = QStringLiteral("ChildCmd");
    addLines(report->detail, printOut == VoucherData::PrintOut::Voucher1);
    // Hands the report the rows together with the callback that ends the hand-over; a report built
    // without this step would leave VoucherRst open.
    setPrintData(*report, print.rows, print.onEnd);
    return report;
}

} // namespace

std::unique_ptr<Report> Voucher1(const VoucherPrint &print)
{
    return build(VoucherData::PrintOut::Voucher1, print);
}

std::unique_ptr<Report> Voucher2(const VoucherPrint &print)
{
    return build(VoucherData::PrintOut::Voucher2, print);
}

// On nullptr the onEnd callback in print has been attached to nothing, so the caller has to
// release the rows itself.
std::unique_ptr<Report> voucherPrintOut(const VoucherPrint &print)
{
    switch (VoucherData::printOutFor(print.docType)) {
    case VoucherData::PrintOut::Voucher1: return Voucher1(print);
    case VoucherData::PrintOut::Voucher2: return Voucher2(print);
    case VoucherData::PrintOut::None: break;
    }
    return nullptr;
}

} // namespace meridex
