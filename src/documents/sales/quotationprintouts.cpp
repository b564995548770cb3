#include "documents/sales/quotationprintouts.h"

#include "documents/common/tradingprintparts.h"
#include "domain/formats.h"
#include "platform/report/report.h"

namespace meridex::QuotationPrintOuts {

namespace {

const QString MoneyFormat = QStringLiteral("#,##0.00;(#,##0.00)");
const QString QuantityFormat = QStringLiteral("#,##0.00");
const QColor Grey(128, 128, 128);
const QColor LightGrey(217, 217, 217);
const QColor PaleGrey(240, 240, 240);
constexpr int FullWidth = 10080;

ReportFont font(qreal size, bool bold = false)
{
    ReportFont f;
    f.size = size;
    f.bold = bold;
    return f;
}

void bar(ReportBand &band, const QString &name, int top)
{
    ReportControl &box = band.addBox(name, QRect(0, top, FullWidth, 45));
    box.backColor = Grey;
    box.foreColor = Grey;
}

// A caption and its bold value beside it, the value growing downwards.
void captioned(ReportBand &band, const QString &captionName, const QString &captionText,
               const QString &valueName, const QString &value, const QRect &captionRect,
               const QRect &valueRect)
{
    band.addLabel(captionName, captionRect, captionText).font = font(9);
    ReportControl &shown = band.addLabel(valueName, valueRect, value);
    shown.font = font(9, true);
    shown.canGrow = true;
}

void pageHeader(ReportBand &band, const Quotation &q)
{
    band.name = QStringLiteral("Section2");
    band.height = 5184;
    if (!onLetterhead(q.layout)) {
        HeadingStyle heading;
        heading.name = QRect(2592, 0, 7488, 420);
        heading.nameFont = font(18, true);
        heading.nameFont.family = QStringLiteral("Century");
        heading.alignment = Alignment::Right;
        heading.lines = 3;
        heading.lineTop = 432;
        heading.lineFont = font(9);
        heading.logo = QRect(0, 0, 2580, 1575);
        heading.spanWidth = FullWidth;
        addCompanyHeading(band, heading, q.heading);
        bar(band, QStringLiteral("HeadLine"), 1584);
    }

    band.addBox(QStringLiteral("CustomerFrame"), QRect(0, 1872, 5610, 1875)).foreColor = Grey;
    captioned(band, QStringLiteral("PartyLbl"), QStringLiteral("To: M/s"),
              QStringLiteral("PartyName"), q.partyName, QRect(144, 2016, 1008, 255),
              QRect(1152, 2016, 4320, 255));
    captioned(band, QStringLiteral("Label7"), QStringLiteral("Attention"),
              QStringLiteral("PartyContact"), q.contact, QRect(144, 2304, 1008, 255),
              QRect(1152, 2304, 4320, 255));
    captioned(band, QStringLiteral("Label6"), QStringLiteral("Address"), QStringLiteral("PartyAdd"),
              q.address, QRect(144, 2592, 1008, 255), QRect(1152, 2592, 4320, 720));
    captioned(band, QStringLiteral("Label1"), QStringLiteral("Telephone"),
              QStringLiteral("PartyTel"), q.telephone, QRect(144, 3312, 1008, 255),
              QRect(1152, 3312, 4320, 255));

    band.addBox(QStringLiteral("DocumentFrame"), QRect(5904, 1872, 4176, 1860)).foreColor = Grey;
    captioned(band, QStringLiteral("INo"), QStringLiteral("Reference. No."), QStringLiteral("DocNo"),
              q.docNo, QRect(6048, 2016, 1725, 255), QRect(7776, 2016, 2160, 255));
    captioned(band, QStringLiteral("IDt"), QStringLiteral("Date"), QStringLiteral("TranDate"),
              Formats::format(q.date, QStringLiteral("dd-mm-yyyy")), QRect(6048, 2448, 1725, 255),
              QRect(7776, 2448, 2160, 255));
    captioned(band, QStringLiteral("Label10"), QStringLiteral("Terms of Payment"),
              QStringLiteral("Nature"), q.terms, QRect(6048, 2880, 1725, 255),
              QRect(7776, 2880, 2160, 255));
    captioned(band, QStringLiteral("D2"), QStringLiteral("Valid Till"), QStringLiteral("D1DtTxt"),
              q.validTill, QRect(6048, 3312, 1725, 255), QRect(7776, 3312, 2160, 255));

    TradingPrintParts::Document cancelled;
    cancelled.cancelled = q.cancelled;
    TradingPrintParts::addCancelledBanner(band, QRect(0, 3744, FullWidth, 720), 27.75, cancelled);
    ReportControl &subject = band.addLabel(QStringLiteral("SubjLbl"), QRect(0, 4032, FullWidth, 300),
                                           q.subject);
    subject.font = font(12, true);
    subject.alignment = Alignment::Centre;
    subject.canGrow = true;

    ReportControl &shape = band.addBox(QStringLiteral("Shape5"), QRect(0, 4608, FullWidth, 45));
    shape.backColor = Grey;
    band.addLine(QStringLiteral("Line1"), QRect(0, 5040, FullWidth, 0)).foreColor = Grey;
    struct Heading
    {
        const char *name;
        int left;
        int width;
        const char *text;
        Alignment alignment;
    };
    const Heading headings[] = {
        {"ParticularsHdr", 0, 1860, "Particulars", Alignment::Left},
        {"BatchHdr", 3456, 1020, "Batch", Alignment::Centre},
        {"ExpiryHdr", 4464, 855, "Expiry", Alignment::Centre},
        {"QuantityHdr", 5328, 870, "Quantity", Alignment::Centre},
        {"BonusHdr", 6192, 855, "Bonus", Alignment::Centre},
        {"UnitHdr", 7056, 570, "Unit", Alignment::Centre},
        {"RateHdr", 7632, 1005, "Rate", Alignment::Right},
        {"AmountHdr", 8640, 1425, "Amount", Alignment::Right},
    };
    for (const Heading &h : headings) {
        ReportControl &label = band.addLabel(QString::fromLatin1(h.name),
                                             QRect(h.left, 4752, h.width, 255),
                                             QString::fromLatin1(h.text));
        label.font = font(8.25, true);
        label.alignment = h.alignment;
        label.backColor = LightGrey;
    }
}

void detail(ReportBand &band)
{
    band.name = QStringLiteral("Section1");
    band.height = 429;
    struct Field
    {
        const char *column;
        int left;
        int width;
        Alignment alignment;
        QString format;
        bool canGrow;
    };
    const Field fields[] = {
        {"serial", 0, 570, Alignment::Centre, {}, false},
        {"itemname", 576, 2736, Alignment::Left, {}, true},
        {"Batchno", 3456, 1020, Alignment::Centre, {}, true},
        {"Expiry", 4464, 855, Alignment::Centre, {}, true},
        {"Packs", 5328, 870, Alignment::Centre, QuantityFormat, false},
        {"PackPcs", 6192, 855, Alignment::Centre, QuantityFormat, false},
        {"Unit", 7056, 600, Alignment::Centre, {}, true},
        {"rate", 7632, 1005, Alignment::Right, MoneyFormat, false},
        {"itemvalue", 8640, 1455, Alignment::Right, MoneyFormat, false},
    };
    for (const Field &f : fields) {
        const QString column = QString::fromLatin1(f.column);
        ReportControl &field = band.addField(column, QRect(f.left, 144, f.width, 285), column,
                                             f.format);
        field.font = font(9);
        field.alignment = f.alignment;
        field.canGrow = f.canGrow;
    }
}

void footer(ReportBand &band, const Quotation &q)
{
    band.name = QStringLiteral("Section7");
    band.height = 3165;
    band.addLine(QStringLiteral("Line2"), QRect(0, 288, FullWidth, 0)).foreColor = Grey;
    ReportControl &total = band.addLabel(QStringLiteral("TLbl"), QRect(6768, 288, 1440, 255),
                                         withCurrency(QStringLiteral("Total  "), q.heading));
    total.font = font(9, true);
    total.alignment = Alignment::Right;
    total.backColor = PaleGrey;
    ReportControl &sum = band.addSum(QStringLiteral("Function1"), QRect(8352, 288, 1725, 255),
                                     QStringLiteral("itemvalue"), MoneyFormat);
    sum.font = font(9, true);
    sum.alignment = Alignment::Right;
    bar(band, QStringLiteral("Shape1"), 576);
    band.addLabel(QStringLiteral("Label15"), QRect(0, 864, 1860, 255),
                  QStringLiteral("Amount in Words :"))
        .font = font(9, true);
    ReportControl &words = band.addLabel(QStringLiteral("WrdsLbl"), QRect(1872, 864, 8220, 570),
                                         q.amountInWords);
    words.font = font(9);
    band.addLabel(QStringLiteral("Label4"), QRect(0, 1440, 1875, 255),
                  QStringLiteral("Terms & Condtions :"))
        .font = font(9, true);
    ReportControl &terms = band.addLabel(QStringLiteral("TermsLbl"), QRect(1872, 1440, 8205, 255),
                                         q.conditions);
    terms.font = font(9);
    terms.canGrow = true;
    band.addLine(QStringLiteral("SignatureRule"), QRect(2160, 2736, 2880, 0)).foreColor = Grey;
    band.addLabel(QStringLiteral("Label17"), QRect(0, 2448, 2160, 255),
                  QStringLiteral("Authorized Signatures"))
        .font = font(9, true);
    band.addLabel(QStringLiteral("PrintByLbl"), QRect(0, 2880, 5040, 255),
                  QStringLiteral("Prepared By: ") + q.heading.userName)
        .font = font(9);
}

} // namespace

bool onLetterhead(int layout)
{
    return layout == 11 || layout == 12;
}

std::unique_ptr<Report> QuotationWithoutTax(const Quotation &quotation)
{
    auto report = std::make_unique<Report>();
    report->title = QStringLiteral("Quotation");
    report->page.leftMargin = 500;
    report->page.rightMargin = 500;
    report->page.topMargin = onLetterhead(quotation.layout) ? quotation.letterheadTopMargin : 300;
    report->page.bottomMargin = 200;
    pageHeader(report->pageHeader, quotation);
    detail(report->detail);
    footer(report->reportFooter, quotation);
    setPrintData(*report, quotation.lines, quotation.onEnd);
    return report;
}

} // namespace meridex::QuotationPrintOuts
