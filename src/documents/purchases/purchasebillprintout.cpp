#include "documents/purchases/purchasebillprintout.h"

#include "domain/formats.h"
#include "platform/report/report.h"
#include "platform/report/reportdata.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace meridex::PurchaseBillPrintOut {

namespace {

const QString LineMoney = QStringLiteral("#,##0.00;(#,##0.00)");
const QString FooterMoney = QStringLiteral("#,##0.00; (#,##0.00)");
const QString Quantity = QStringLiteral("#,##0.00");

constexpr int HeadingLeft = 2000; // the heading lines beside the logo
constexpr int ColumnsTop = 4320;

ReportFont font(qreal size, bool bold = false)
{
    ReportFont f;
    f.size = size;
    f.bold = bold;
    return f;
}

// A detail column: its heading's and its field's left edge and width.
struct Column
{
    QString field;
    QString heading;
    int left;
    int width;
    QString format;
    Alignment alignment;
};

const QList<Column> &columns()
{
    static const QList<Column> list = {
        {QStringLiteral("itemname"), QStringLiteral("Particulars"), 0, 2300, {}, Alignment::Left},
        {QStringLiteral("Batchno"), QStringLiteral("Batch"), 2300, 1000, {}, Alignment::Left},
        {QStringLiteral("Expiry"), QStringLiteral("Expiry"), 3300, 1000, {}, Alignment::Left},
        {QStringLiteral("Packs"), QStringLiteral("Quantity"), 4300, 850, Quantity, Alignment::Right},
        {QStringLiteral("PackPcs"), QStringLiteral("Bonus"), 5150, 750, Quantity, Alignment::Right},
        {QStringLiteral("rate"), QStringLiteral("Rate"), 5900, 850, LineMoney, Alignment::Right},
        {QStringLiteral("itemvalue"), QStringLiteral("Amount Excl. Tax"), 6750, 1100, LineMoney,
         Alignment::Right},
        {QStringLiteral("Tax1Rate"), QStringLiteral("Rate"), 7850, 450, {}, Alignment::Right},
        {QStringLiteral("Tax1RateType"), QString(), 8300, 450, {}, Alignment::Left},
        {QStringLiteral("tax1Amt"), QStringLiteral("Amount"), 8750, 800, LineMoney,
         Alignment::Right},
        {QStringLiteral("totalincltax"), QStringLiteral("Amount Incl. Tax"), 9550, 916, LineMoney,
         Alignment::Right},
    };
    return list;
}

const Column &column(const QString &field)
{
    for (const Column &c : columns()) {
        if (c.field == field)
            return c;
    }
    return columns().first();
}

QString rateKind(const QVariant &percent)
{
    if (percent.isNull())
        return {};
    return percent.toBool() ? QStringLiteral("%") : QStringLiteral("/Unit");
}

void addCaptionAndValue(ReportBand &band, const QString &caption, const QString &name, int left,
                        int top, int captionWidth, int valueWidth)
{
    band.addLabel(name + QStringLiteral("Caption"), QRect(left, top, captionWidth, 255), caption)
        .font = font(9, true);
    band.addLabel(name, QRect(left + captionWidth, top, valueWidth, 255), QString()).font =
        font(9);
}

void addPageHeader(Report &report, int width)
{
    ReportBand &band = report.pageHeader;
    band.name = QStringLiteral("PageHeader");
    band.height = ColumnsTop + 540;
    band.addPicture(QStringLiteral("Logo"), QRect(0, 0, 1800, 1300), QString());
    band.addLabel(QStringLiteral("CoName"), QRect(HeadingLeft, 0, width - HeadingLeft, 400),
                  QString()).font = font(16, true);
    const QStringList lines = {QStringLiteral("CoAdd"), QStringLiteral("CoTel"),
                               QStringLiteral("CoEMail"), QStringLiteral("CoGST")};
    for (int i = 0; i < lines.size(); ++i)
        band.addLabel(lines[i], QRect(HeadingLeft, 420 + i * 240, width - HeadingLeft, 240),
                      QString()).font = font(8.5);

    ReportControl &title = band.addLabel(QStringLiteral("VLabel"), QRect(0, 1500, width, 400),
                                         QStringLiteral("PURCHASE INVOICE"));
    title.font = font(14, true);
    title.alignment = Alignment::Centre;

    addCaptionAndValue(band, QStringLiteral("Purchase No."), QStringLiteral("DocNo"), 0, 2040,
                       1500, 2000);
    addCaptionAndValue(band, QStringLiteral("Purchase Date"), QStringLiteral("TranDate"),
                       width / 2, 2040, 1900, 2000);

    const int right = width / 2;
    addCaptionAndValue(band, QStringLiteral("From: M/s"), QStringLiteral("PartyName"), 0, 2400,
                       1200, right - 1300);
    band.addLabel(QStringLiteral("PartyAddCaption"), QRect(0, 2660, 1200, 255),
                  QStringLiteral("Address")).font = font(9, true);
    band.addLabel(QStringLiteral("PartyAdd"), QRect(1200, 2660, right - 1300, 500), QString())
        .font = font(9);
    addCaptionAndValue(band, QStringLiteral("Telephone"), QStringLiteral("PartyTel"), 0, 3180,
                       1200, right - 1300);
    addCaptionAndValue(band, QStringLiteral("ST Reg No"), QStringLiteral("PartyGST"), 0, 3440,
                       1200, right - 1300);

    const QList<std::pair<QString, QString>> references = {
        {QStringLiteral("Terms of Payment"), QStringLiteral("Nature")},
        {QStringLiteral("Vendor Invoice No."), QStringLiteral("D1Txt")},
        {QStringLiteral("Vendor Invoice Date"), QStringLiteral("D1DtTxt")},
        {QStringLiteral("Purchase Order No."), QStringLiteral("D2Txt")},
        {QStringLiteral("Purchase Order Date"), QStringLiteral("D2DtTxt")},
    };
    for (int i = 0; i < references.size(); ++i)
        addCaptionAndValue(band, references[i].first, references[i].second, right,
                           2400 + i * 260, 1900, width - right - 1900);

    ReportControl &cancelled = band.addLabel(QStringLiteral("CLbl"), QRect(0, 3760, width, 480),
                                             QStringLiteral("CANCELLED"));
    cancelled.font = font(24, true);
    cancelled.alignment = Alignment::Centre;
    cancelled.foreColor = QColor(255, 0, 0);

    band.addLine(QStringLiteral("ColumnsTopLine"), QRect(0, ColumnsTop, width, 0));
    ReportControl &gst = band.addLabel(QStringLiteral("GSTCaption"),
                                       QRect(column(QStringLiteral("Tax1Rate")).left, ColumnsTop + 20,
                                             1700, 240),
                                       QStringLiteral("G.S.T."));
    gst.font = font(8, true);
    gst.alignment = Alignment::Centre;
    for (const Column &c : columns()) {
        if (c.heading.isEmpty())
            continue;
        ReportControl &heading = band.addLabel(c.field + QStringLiteral("Heading"),
                                               QRect(c.left, ColumnsTop + 260, c.width, 240),
                                               c.heading);
        heading.font = font(8, true);
        heading.alignment = c.alignment;
    }
    band.addLine(QStringLiteral("ColumnsBottomLine"), QRect(0, ColumnsTop + 520, width, 0));
}

void addDetail(Report &report)
{
    ReportBand &band = report.detail;
    band.name = QStringLiteral("Detail");
    band.height = 280;
    for (const Column &c : columns()) {
        ReportControl &field =
            band.addField(c.field, QRect(c.left, 20, c.width, 240), c.field, c.format);
        field.font = font(8);
        field.alignment = c.alignment;
        field.canGrow = c.field == QStringLiteral("itemname");
        if (c.field == QStringLiteral("Tax1RateType"))
            field.formatter = rateKind;
    }
}

void addReportFooter(Report &report, int width)
{
    ReportBand &band = report.reportFooter;
    band.name = QStringLiteral("ReportFooter");
    band.height = 2400;
    band.keepTogether = true;
    band.addLine(QStringLiteral("TotalsLine"), QRect(0, 0, width, 0));
    band.addLabel(QStringLiteral("TLbl"), QRect(0, 40, 3000, 255), QStringLiteral("Totals"))
        .font = font(9, true);
    for (const QString &field : {QStringLiteral("itemvalue"), QStringLiteral("tax1Amt"),
                                 QStringLiteral("totalincltax")}) {
        const Column &c = column(field);
        ReportControl &sum = band.addSum(QStringLiteral("Sum") + field,
                                         QRect(c.left, 40, c.width, 255), field, LineMoney);
        sum.font = font(8, true);
        sum.alignment = Alignment::Right;
    }

    const int captionLeft = 6000;
    const int valueLeft = 8750;
    const QList<std::pair<QString, QString>> amounts = {
        {QStringLiteral("TLbl9"), QStringLiteral("T9")},
        {QStringLiteral("TLbl3"), QStringLiteral("T3")},
        {QStringLiteral("TLbl4"), QStringLiteral("T4")},
    };
    const QStringList captions = {QStringLiteral("Adv. I.Tax @ 0%"),
                                  QStringLiteral("Carriage & Freight"),
                                  QStringLiteral("Net Total")};
    for (int i = 0; i < amounts.size(); ++i) {
        const int top = 400 + i * 280;
        band.addLabel(amounts[i].first, QRect(captionLeft, top, valueLeft - captionLeft, 255),
                      captions[i]).font = font(9, true);
        ReportControl &value = band.addLabel(amounts[i].second,
                                             QRect(valueLeft, top, width - valueLeft, 255),
                                             QString());
        value.font = font(9, i == 2);
        value.alignment = Alignment::Right;
    }

    band.addLabel(QStringLiteral("WordsCaption"), QRect(0, 400, 2000, 255),
                  QStringLiteral("Amount in Words :")).font = font(9, true);
    ReportControl &words = band.addLabel(QStringLiteral("WrdsLbl"), QRect(0, 680, 5800, 520),
                                         QString());
    words.font = font(9);
    words.canGrow = true;

    band.addLine(QStringLiteral("SignatureLine"), QRect(0, 1800, 3000, 0));
    band.addLabel(QStringLiteral("SignatureCaption"), QRect(0, 1840, 3000, 255),
                  QStringLiteral("Authorized Signatures")).font = font(9, true);
    band.addLabel(QStringLiteral("PrintByLbl"), QRect(0, 2120, 5000, 255), QString()).font =
        font(8);
}

void setCaption(Report &report, const QString &name, const QString &caption)
{
    if (ReportControl *control = report.control(name))
        control->caption = caption;
}

QString logoFile(const Bill &bill)
{
    const QDir folder(bill.logoFolder.isEmpty() ? QDir::currentPath() : bill.logoFolder);
    return folder.filePath(QStringLiteral("mylogo%1.jpg").arg(bill.companyId));
}

// The logo when its file is there and reads as a picture; otherwise the heading lines are
// centred across the page, under the width of the banner.
void placeLogo(Report &report, const Bill &bill)
{
    const QString file = logoFile(bill);
    ReportControl *logo = report.control(QStringLiteral("Logo"));
    if (QFileInfo::exists(file) && QImageReader(file).canRead()) {
        logo->pictureFile = file;
        return;
    }
    logo->visible = false;
    const ReportControl *banner = report.control(QStringLiteral("CLbl"));
    for (const QString &name : {QStringLiteral("CoName"), QStringLiteral("CoAdd"),
                                QStringLiteral("CoTel"), QStringLiteral("CoEMail"),
                                QStringLiteral("CoGST")}) {
        ReportControl *line = report.control(name);
        line->rect.moveLeft(banner->rect.left());
        line->rect.setWidth(banner->rect.width());
        line->alignment = Alignment::Centre;
    }
}

void initialise(Report &report, const Bill &bill)
{
    placeLogo(report, bill);
    setCaption(report, QStringLiteral("DocNo"), bill.docNo);
    setCaption(report, QStringLiteral("TranDate"),
               Formats::format(bill.date, QStringLiteral("dd-mm-yyyy")));
    setCaption(report, QStringLiteral("Nature"), bill.terms);
    setCaption(report, QStringLiteral("PartyName"), bill.vendorName);
    setCaption(report, QStringLiteral("PartyAdd"), bill.address);
    setCaption(report, QStringLiteral("PartyTel"), bill.telephone);
    setCaption(report, QStringLiteral("PartyGST"), bill.gstNo);
    setCaption(report, QStringLiteral("D1Txt"), bill.d1);
    setCaption(report, QStringLiteral("D1DtTxt"), bill.d1Date);
    setCaption(report, QStringLiteral("D2Txt"), bill.d2);
    setCaption(report, QStringLiteral("D2DtTxt"), bill.d2Date);

    setCaption(report, QStringLiteral("T9"), Formats::format(bill.addTax, FooterMoney));
    setCaption(report, QStringLiteral("T3"), Formats::format(bill.carriage, FooterMoney));
    setCaption(report, QStringLiteral("T4"), Formats::format(bill.netTotal, FooterMoney));
    setCaption(report, QStringLiteral("WrdsLbl"), bill.amountInWords);
    report.control(QStringLiteral("CLbl"))->visible = bill.cancelled;

    setCaption(report, QStringLiteral("TLbl"), QStringLiteral("Totals  ") + bill.currencySymbol);
    setCaption(report, QStringLiteral("TLbl9"), QStringLiteral("Adv. I.Tax @ ") + bill.addTaxRate
                                                    + QStringLiteral("%  ") + bill.currencySymbol);
    setCaption(report, QStringLiteral("TLbl3"),
               QStringLiteral("Carriage & Freight  ") + bill.currencySymbol);
    setCaption(report, QStringLiteral("TLbl4"), QStringLiteral("Net Total  ") + bill.currencySymbol);

    setCaption(report, QStringLiteral("CoName"), bill.bizName);
    setCaption(report, QStringLiteral("CoAdd"), bill.bizAdd);
    setCaption(report, QStringLiteral("CoTel"), bill.bizTel);
    setCaption(report, QStringLiteral("CoEMail"), bill.bizEMail);
    setCaption(report, QStringLiteral("CoGST"), bill.bizGST);
    setCaption(report, QStringLiteral("PrintByLbl"), QStringLiteral("Prepared By: ") + bill.userName);

    report.setDataSource(bill.lines);
}

} // namespace

std::unique_ptr<Report> PurchaseBill1(const Bill &bill)
{
    auto report = std::make_unique<Report>();
    report->title = QStringLiteral("Purchase Bill");
    const int width = report->page.contentWidth();
    report->reportHeader.name = QStringLiteral("ReportHeader");
    addPageHeader(*report, width);
    addDetail(*report);
    report->pageFooter.name = QStringLiteral("PageFooter");
    addReportFooter(*report, width);
    report->onInitialise = [bill](Report &r) { initialise(r, bill); };
    report->onTerminate = [onEnd = bill.onEnd](Report &) {
        if (onEnd)
            onEnd();
    };
    return report;
}

} // namespace meridex::PurchaseBillPrintOut
