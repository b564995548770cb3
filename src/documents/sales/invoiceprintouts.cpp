#include "documents/sales/invoiceprintouts.h"

#include "domain/formats.h"
#include "platform/report/report.h"
#include "platform/report/reportdata.h"

#include <QDir>
#include <QFileInfo>

namespace meridex::InvoicePrintOuts {

namespace {

const QString MoneyFormat = QStringLiteral("#,##0.00;(#,##0.00)");
const QString QuantityFormat = QStringLiteral("#,##0.00");
const QColor Grey(128, 128, 128);
const QColor LightGrey(217, 217, 217);
const QColor PaleGrey(240, 240, 240);

// Where the two layouts differ on the page.
struct Geometry
{
    bool commercial = false;
    int width = 10815;            // report width
    int fullWidth = 10800;        // bars, rules and the mark
    int columnBarWidth = 10800;   // the bar above the column headings
    int pageHeaderHeight = 5325;
    int reportFooterHeight = 4317;
    int titleWidth = 4320;
    int headingWidth = 8208;
    int customerFrameWidth = 6180;
    int customerValueWidth = 4905;
    int ntnValueWidth = 1725;
    int referenceLeft = 6480;
    int columnRuleTop = 5184;
};

Geometry geometryOf(bool commercial)
{
    Geometry g;
    if (!commercial)
        return g;
    g.commercial = true;
    g.width = 10680;
    g.fullWidth = 10650;
    g.columnBarWidth = 10656;
    g.pageHeaderHeight = 5175;
    g.reportFooterHeight = 4893;
    g.titleWidth = 4170;
    g.headingWidth = 8070;
    g.customerFrameWidth = 6048;
    g.customerValueWidth = 4752;
    g.ntnValueWidth = 1584;
    g.referenceLeft = 6336;
    g.columnRuleTop = 5040;
    return g;
}

ReportFont font(qreal size, bool bold = false, bool italic = false)
{
    ReportFont f;
    f.size = size;
    f.bold = bold;
    f.italic = italic;
    return f;
}

QString money(double value)
{
    return Formats::format(value, QStringLiteral("#,##0.00; (#,##0.00)"));
}

ReportControl &caption(ReportBand &band, const QString &name, const QRect &rect,
                       const QString &text)
{
    ReportControl &label = band.addLabel(name, rect, text);
    label.font = font(9, false, true);
    return label;
}

ReportControl &value(ReportBand &band, const QString &name, const QRect &rect,
                     const QString &text = {})
{
    ReportControl &label = band.addLabel(name, rect, text);
    label.font = font(9, true);
    label.canGrow = true;
    return label;
}

void bar(ReportBand &band, const QString &name, int top, int width)
{
    ReportControl &box = band.addBox(name, QRect(0, top, width, 45));
    box.backColor = Grey;
    box.foreColor = Grey;
}

void rule(ReportBand &band, const QString &name, int top, int width)
{
    band.addLine(name, QRect(0, top, width, 0)).foreColor = Grey;
}

void frame(ReportBand &band, const QString &name, const QRect &rect)
{
    band.addBox(name, rect).foreColor = Grey;
}

ReportControl &heading(ReportBand &band, const QString &name, const QRect &rect,
                       const QString &text, Alignment alignment = Alignment::Centre)
{
    ReportControl &label = band.addLabel(name, rect, text);
    label.font = font(8.25, true);
    label.alignment = alignment;
    label.backColor = LightGrey;
    return label;
}

ReportControl &lineField(ReportBand &band, const QString &name, int left, int width,
                         const QString &column, const QString &format, Alignment alignment,
                         bool canGrow = false)
{
    ReportControl &field = band.addField(name, QRect(left, 144, width, 255), column, format);
    field.font = font(9);
    field.alignment = alignment;
    field.canGrow = canGrow;
    return field;
}

void pageHeader(ReportBand &band, const Geometry &g)
{
    band.name = QStringLiteral("PageHeader");
    band.height = g.pageHeaderHeight;
    band.addPicture(QStringLiteral("Logo"), QRect(0, 0, 2580, 1575), {});
    ReportControl &name = band.addLabel(QStringLiteral("CoName"),
                                        QRect(2592, 0, g.headingWidth, 420), {});
    name.font = font(18, true, true);
    name.font.family = QStringLiteral("Century");
    name.alignment = Alignment::Right;
    const char *lines[] = {"CoAdd", "CoTel", "CoEMail", "CoGST", "CoNTN"};
    int top = 432;
    for (const char *line : lines) {
        ReportControl &l = band.addLabel(QString::fromLatin1(line),
                                         QRect(2592, top, g.headingWidth, 240), {});
        l.font = font(9.75);
        l.alignment = Alignment::Right;
        top += 240;
    }
    bar(band, QStringLiteral("HeadLine"), 1728, g.fullWidth);

    frame(band, QStringLiteral("TitleFrame"), QRect(6480, 1944, g.titleWidth, 480));
    ReportControl &title =
        band.addLabel(QStringLiteral("VLabel"), QRect(6480, 1980, g.titleWidth, 420),
                      g.commercial ? QStringLiteral("COMMERCIAL INVOICE")
                                   : QStringLiteral("SALES TAX INVOICE"));
    title.font = font(18, true, true);
    title.alignment = Alignment::Centre;

    caption(band, QStringLiteral("DocNoCaption"), QRect(0, 2016, 1200, 255),
            QStringLiteral("Invoice No."));
    value(band, QStringLiteral("DocNoLbl"), QRect(1296, 2016, 1500, 255));
    caption(band, QStringLiteral("DateCaption"), QRect(2880, 2016, 1400, 255),
            QStringLiteral("Invoice Date"));
    value(band, QStringLiteral("DateLbl"), QRect(4320, 2016, 1500, 255));

    const int cw = g.customerValueWidth;
    frame(band, QStringLiteral("CustomerFrame"), QRect(0, 2592, g.customerFrameWidth, 1725));
    caption(band, QStringLiteral("NameCaption"), QRect(144, 2736, 1000, 255),
            QStringLiteral("To: M/s"));
    value(band, QStringLiteral("NameLbl"), QRect(1152, 2736, cw, 255));
    caption(band, QStringLiteral("AddressCaption"), QRect(144, 3024, 1000, 255),
            QStringLiteral("Address"));
    value(band, QStringLiteral("AddressLbl"), QRect(1152, 3024, cw, 720));
    caption(band, QStringLiteral("TelCaption"), QRect(144, 3744, 1000, 255),
            QStringLiteral("Telephone"));
    value(band, QStringLiteral("TelLbl"), QRect(1152, 3744, cw, 255));
    caption(band, QStringLiteral("GSTCaption"), QRect(144, 4032, 1000, 255),
            QStringLiteral("ST Reg No"));
    value(band, QStringLiteral("GSTLbl"), QRect(1152, 4032, 2460, 255));
    caption(band, QStringLiteral("NTNCaption"), QRect(3600, 4032, 700, 255),
            QStringLiteral("N.T.N."));
    value(band, QStringLiteral("NTNLbl"), QRect(4320, 4032, g.ntnValueWidth, 255));

    const int rl = g.referenceLeft;
    frame(band, QStringLiteral("ReferenceFrame"), QRect(rl, 2592, 4320, 1725));
    const struct
    {
        const char *caption;
        const char *name;
    } references[] = {{"Purchase Order No.", "D1Lbl"},
                      {"Purchase Order Date", "D1DtLbl"},
                      {"Delivery Challan No.", "D2Lbl"},
                      {"Delivery Challan Date", "D2DtLbl"},
                      {"Terms of Payment", "TermsLbl"}};
    top = 2736;
    for (const auto &reference : references) {
        caption(band, QString::fromLatin1(reference.name) + QStringLiteral("Caption"),
                QRect(rl + 144, top, 1950, 255), QString::fromLatin1(reference.caption));
        value(band, QString::fromLatin1(reference.name), QRect(rl + 2160, top, 2160, 255));
        top += 288;
    }

    ReportControl &cancelled = band.addLabel(QStringLiteral("CLbl"),
                                             QRect(0, 4032, g.fullWidth, 720),
                                             QStringLiteral("CANCELLED"));
    cancelled.font = font(27.75, true, true);
    cancelled.alignment = Alignment::Centre;
    bar(band, QStringLiteral("ColumnBar"), 4608, g.columnBarWidth);
    rule(band, QStringLiteral("ColumnRule"), g.columnRuleTop, g.fullWidth);
}

void taxLines(Report &report, const Geometry &g)
{
    ReportBand &h = report.pageHeader;
    heading(h, QStringLiteral("ParticularsHdr"), QRect(0, 4752, 2304, 400),
            QStringLiteral("Particulars"), Alignment::Left);
    heading(h, QStringLiteral("BatchHdr"), QRect(2304, 4752, 1020, 400), QStringLiteral("Batch"));
    heading(h, QStringLiteral("ExpiryHdr"), QRect(3312, 4752, 855, 400), QStringLiteral("Expiry"));
    heading(h, QStringLiteral("QuantityHdr"), QRect(4176, 4752, 720, 400),
            QStringLiteral("Quantity"));
    heading(h, QStringLiteral("BonusHdr"), QRect(4896, 4752, 720, 400), QStringLiteral("Bonus"));
    heading(h, QStringLiteral("RateHdr"), QRect(5616, 4752, 1005, 400), QStringLiteral("Rate"),
            Alignment::Right);
    heading(h, QStringLiteral("ValueHdr"), QRect(6624, 4752, 1170, 400),
            QStringLiteral("Amount Excl. Tax"), Alignment::Right);
    heading(h, QStringLiteral("GSTHdr"), QRect(8064, 4752, 1434, 198), QStringLiteral("G.S.T."));
    heading(h, QStringLiteral("GSTRateHdr"), QRect(7776, 4950, 1023, 200), QStringLiteral("Rate"));
    heading(h, QStringLiteral("GSTAmountHdr"), QRect(8784, 4950, 720, 200),
            QStringLiteral("Amount"), Alignment::Right);
    heading(h, QStringLiteral("InclHdr"), QRect(9504, 4752, 1305, 400),
            QStringLiteral("Amount Incl. Tax"), Alignment::Right);

    ReportBand &d = report.detail;
    lineField(d, QStringLiteral("itemname"), 0, 2304, QStringLiteral("itemname"), {},
              Alignment::Left, true);
    lineField(d, QStringLiteral("Batchno"), 2304, 1020, QStringLiteral("Batchno"), {},
              Alignment::Centre, true);
    lineField(d, QStringLiteral("Expiry"), 3312, 855, QStringLiteral("Expiry"), {},
              Alignment::Centre, true);
    lineField(d, QStringLiteral("Packs"), 4176, 720, QStringLiteral("Packs"), QuantityFormat,
              Alignment::Centre);
    lineField(d, QStringLiteral("PackPcs"), 4896, 720, QStringLiteral("PackPcs"), QuantityFormat,
              Alignment::Centre);
    lineField(d, QStringLiteral("rate"), 5616, 1005, QStringLiteral("rate"), MoneyFormat,
              Alignment::Right);
    lineField(d, QStringLiteral("itemvalue"), 6624, 1170, QStringLiteral("itemvalue"),
              MoneyFormat, Alignment::Right);
    lineField(d, QStringLiteral("Tax1Rate"), 7776, 579, QStringLiteral("Tax1Rate"), {},
              Alignment::Right);
    ReportControl &kind = lineField(d, QStringLiteral("Tax1RateType"), 8352, 435,
                                    QStringLiteral("Tax1RateType"), {}, Alignment::Centre);
    kind.formatter = [](const QVariant &v) {
        if (v.isNull())
            return QString();
        return v.toBool() ? QStringLiteral("%") : QStringLiteral("/Unit");
    };
    lineField(d, QStringLiteral("tax1Amt"), 8784, 720, QStringLiteral("tax1Amt"), MoneyFormat,
              Alignment::Right);
    lineField(d, QStringLiteral("totalincltax"), 9504, 1305, QStringLiteral("totalincltax"),
              MoneyFormat, Alignment::Right);

    ReportBand &f = report.reportFooter;
    f.addLabel(QStringLiteral("TLbl"), QRect(2304, 288, 3165, 255), {}).font = font(9, true);
    f.control(QStringLiteral("TLbl"))->alignment = Alignment::Right;
    const struct
    {
        const char *column;
        int left, width;
    } sums[] = {{"itemvalue", 6624, 1155}, {"tax1amt", 8064, 1425}, {"totalincltax", 9504, 1275}};
    for (const auto &sum : sums) {
        ReportControl &s = f.addSum(QStringLiteral("Sum_") + QString::fromLatin1(sum.column),
                                    QRect(sum.left, 288, sum.width, 255),
                                    QString::fromLatin1(sum.column), MoneyFormat);
        s.font = font(9, true);
        s.alignment = Alignment::Right;
    }
    Q_UNUSED(g)
}

void commercialLines(Report &report, const Geometry &g)
{
    ReportBand &h = report.pageHeader;
    heading(h, QStringLiteral("ParticularsHdr"), QRect(0, 4752, 1860, 255),
            QStringLiteral("Particulars"), Alignment::Left);
    heading(h, QStringLiteral("BatchHdr"), QRect(4032, 4752, 1020, 255), QStringLiteral("Batch"));
    heading(h, QStringLiteral("ExpiryHdr"), QRect(5040, 4752, 855, 255), QStringLiteral("Expiry"));
    heading(h, QStringLiteral("QuantityHdr"), QRect(5904, 4752, 864, 255),
            QStringLiteral("Quantity"));
    heading(h, QStringLiteral("BonusHdr"), QRect(6768, 4752, 855, 255), QStringLiteral("Bonus"));
    heading(h, QStringLiteral("UnitHdr"), QRect(7632, 4752, 588, 255), QStringLiteral("Unit"));
    heading(h, QStringLiteral("RateHdr"), QRect(8208, 4752, 1005, 255), QStringLiteral("Rate"),
            Alignment::Right);
    heading(h, QStringLiteral("ValueHdr"), QRect(9216, 4752, 1458, 255), QStringLiteral("Amount"),
            Alignment::Right);

    ReportBand &d = report.detail;
    lineField(d, QStringLiteral("serial"), 0, 570, QStringLiteral("serial"), {},
              Alignment::Centre, true);
    lineField(d, QStringLiteral("itemname"), 576, 3456, QStringLiteral("itemname"), {},
              Alignment::Left, true);
    lineField(d, QStringLiteral("Batchno"), 4032, 1020, QStringLiteral("Batchno"), {},
              Alignment::Centre, true);
    lineField(d, QStringLiteral("Expiry"), 5040, 855, QStringLiteral("Expiry"), {},
              Alignment::Centre, true);
    lineField(d, QStringLiteral("Packs"), 5904, 864, QStringLiteral("Packs"), QuantityFormat,
              Alignment::Centre);
    lineField(d, QStringLiteral("PackPcs"), 6768, 855, QStringLiteral("PackPcs"), QuantityFormat,
              Alignment::Centre);
    lineField(d, QStringLiteral("Unit"), 7632, 588, QStringLiteral("Unit"), {}, Alignment::Centre,
              true);
    lineField(d, QStringLiteral("rate"), 8208, 1005, QStringLiteral("rate"), MoneyFormat,
              Alignment::Right);
    lineField(d, QStringLiteral("itemvalue"), 9216, 1458, QStringLiteral("itemvalue"),
              MoneyFormat, Alignment::Right);

    ReportBand &f = report.reportFooter;
    f.addLabel(QStringLiteral("TLbl"), QRect(3456, 288, 1440, 255), {}).font = font(9, true);
    f.control(QStringLiteral("TLbl"))->alignment = Alignment::Right;
    ReportControl &total = f.addSum(QStringLiteral("Sum_itemvalue"), QRect(9072, 288, 1575, 255),
                                    QStringLiteral("itemvalue"), MoneyFormat);
    total.font = font(9, true);
    total.alignment = Alignment::Right;
    const struct
    {
        const char *caption;
        const char *column;
        int top;
    } taxes[] = {{"TLbl1", "itemvalue", 864}, {"TLbl2", "tax1amt", 1152},
                 {"TLbl6", "totalincltax", 1440}};
    for (const auto &tax : taxes) {
        ReportControl &c = f.addLabel(QString::fromLatin1(tax.caption),
                                      QRect(6048, tax.top, 2865, 255), {});
        c.font = font(9, true, true);
        c.alignment = Alignment::Right;
        c.backColor = PaleGrey;
        ReportControl &s = f.addSum(QString::fromLatin1(tax.caption) + QStringLiteral("Sum"),
                                    QRect(8928, tax.top, 1575, 255),
                                    QString::fromLatin1(tax.column), MoneyFormat);
        s.font = font(9, true);
        s.alignment = Alignment::Right;
        s.backColor = PaleGrey;
    }
    Q_UNUSED(g)
}

// The advance tax, carriage and net total lines, the words, the conditions and the signature.
void footer(Report &report, const Geometry &g)
{
    ReportBand &f = report.reportFooter;
    f.name = QStringLiteral("ReportFooter");
    f.height = g.reportFooterHeight;
    rule(f, QStringLiteral("TotalsRule"), 288, g.fullWidth);
    bar(f, QStringLiteral("TotalsBar"), 576, g.fullWidth);
    // The commercial layout's frame holds six lines and starts higher; its lines sit 720 lower.
    const int shift = g.commercial ? 720 : 0;
    const int captionLeft = g.commercial ? 6048 : 6768;
    const int captionWidth = g.commercial ? 2865 : 2295;
    const int valueLeft = g.commercial ? 8928 : 9072;
    frame(f, QStringLiteral("AmountsFrame"),
          g.commercial ? QRect(5904, 720, 4770, 2016) : QRect(6624, 864, 4185, 1152));
    ReportControl &words = f.addLabel(QStringLiteral("WordsCaption"), QRect(0, 864, 1875, 255),
                                      QStringLiteral("Amount in Words :"));
    words.font = font(9, true, true);
    f.addLabel(QStringLiteral("WrdsLbl"),
               g.commercial ? QRect(0, 1152, 5040, 1008) : QRect(0, 1152, 6336, 576), {})
        .font = font(9);
    const char *amounts[][2] = {{"TLbl9", "T9"}, {"TLbl3", "T3"}, {"TLbl4", "T4"}};
    int top = 1008 + shift;
    for (const auto &amount : amounts) {
        ReportControl &c = f.addLabel(QString::fromLatin1(amount[0]),
                                      QRect(captionLeft, top, captionWidth, 255), {});
        c.font = font(9, true, true);
        c.alignment = Alignment::Right;
        c.backColor = PaleGrey;
        ReportControl &v = f.addLabel(QString::fromLatin1(amount[1]),
                                      QRect(valueLeft, top, 1590, 255), {});
        v.font = font(9, true);
        v.alignment = Alignment::Right;
        v.backColor = PaleGrey;
        top += 288;
    }
    const int notesTop = g.commercial ? 2448 : 1872;
    ReportControl &warranty = f.addLabel(QStringLiteral("WarrantyCaption"),
                                         QRect(0, notesTop, 1875, 255),
                                         QStringLiteral("Warranty :"));
    warranty.font = font(9, true, true);
    ReportControl &note = f.addLabel(QStringLiteral("NoteLbl"),
                                     QRect(0, notesTop + 288, g.commercial ? 10656 : 10800, 870),
                                     {});
    note.font = font(9);
    note.canGrow = true;
    const int signatureTop = g.commercial ? 4608 : 4032;
    rule(f, QStringLiteral("SignatureRule"), signatureTop, 2160);
    ReportControl &signature = f.addLabel(QStringLiteral("SignatureLbl"),
                                          QRect(0, signatureTop + 48, 2160, 255),
                                          QStringLiteral("Authorized Signatures"));
    signature.font = font(9, true, true);
    signature.alignment = Alignment::Centre;
}

void setCaption(Report &report, const QString &name, const QString &text)
{
    if (ReportControl *control = report.control(name))
        control->caption = text;
}

void hide(Report &report, const QString &name)
{
    if (ReportControl *control = report.control(name))
        control->visible = false;
}

// The initialise steps: logo, header, footer texts, the cancelled mark, amounts, captions and
// the heading by layout; then the lines as the data source.
void initialise(Report &report, const Invoice &invoice, const Geometry &g)
{
    const QString folder = invoice.logoFolder.isEmpty() ? QDir::currentPath() : invoice.logoFolder;
    const QString logo = QDir(folder).filePath(
        QStringLiteral("mylogo%1.jpg").arg(invoice.companyId));
    const QStringList headingLines = {QStringLiteral("CoName"), QStringLiteral("CoAdd"),
                                      QStringLiteral("CoTel"), QStringLiteral("CoEMail"),
                                      QStringLiteral("CoGST"), QStringLiteral("CoNTN")};
    if (QFileInfo::exists(logo)) {
        report.control(QStringLiteral("Logo"))->pictureFile = logo;
    } else {
        hide(report, QStringLiteral("Logo"));
        for (const QString &name : headingLines) {
            ReportControl *line = report.control(name);
            line->rect.setLeft(0);
            line->rect.setWidth(g.fullWidth);
            line->alignment = Alignment::Centre;
        }
    }

    if (g.commercial && invoice.serviceInvoice) {
        setCaption(report, QStringLiteral("VLabel"), QStringLiteral("SERVICE INVOICE"));
        for (const char *name : {"QuantityHdr", "RateHdr", "PackPcs", "rate"})
            hide(report, QString::fromLatin1(name));
    }

    setCaption(report, QStringLiteral("DocNoLbl"), invoice.docNo);
    setCaption(report, QStringLiteral("DateLbl"),
               Formats::format(invoice.date, QStringLiteral("dd-mm-yyyy")));
    setCaption(report, QStringLiteral("TermsLbl"), invoice.terms);
    setCaption(report, QStringLiteral("NameLbl"), invoice.customerName);
    setCaption(report, QStringLiteral("AddressLbl"), invoice.address);
    setCaption(report, QStringLiteral("TelLbl"), invoice.telephone);
    setCaption(report, QStringLiteral("GSTLbl"), invoice.gstNo);
    setCaption(report, QStringLiteral("NTNLbl"), invoice.ntn);
    setCaption(report, QStringLiteral("D1Lbl"), invoice.d1);
    setCaption(report, QStringLiteral("D1DtLbl"), invoice.d1Date);
    setCaption(report, QStringLiteral("D2Lbl"), invoice.d2);
    setCaption(report, QStringLiteral("D2DtLbl"), invoice.d2Date);

    setCaption(report, QStringLiteral("NoteLbl"), invoice.conditions);
    setCaption(report, QStringLiteral("WrdsLbl"), invoice.amountInWords);
    report.control(QStringLiteral("CLbl"))->visible = invoice.cancelled;

    setCaption(report, QStringLiteral("T9"), money(invoice.addTax));
    setCaption(report, QStringLiteral("T3"), money(invoice.carriage));
    setCaption(report, QStringLiteral("T4"), money(invoice.netTotal));

    const QString symbol = invoice.currencySymbol;
    setCaption(report, QStringLiteral("TLbl"), QStringLiteral("Totals  ") + symbol);
    setCaption(report, QStringLiteral("TLbl9"),
               QStringLiteral("Adv. I.Tax @ ") + invoice.addTaxRate + QStringLiteral("%  ")
                   + symbol);
    setCaption(report, QStringLiteral("TLbl3"), QStringLiteral("Carriage & Freight  ") + symbol);
    setCaption(report, QStringLiteral("TLbl4"), QStringLiteral("Net Total  ") + symbol);
    if (g.commercial) {
        setCaption(report, QStringLiteral("TLbl1"),
                   QStringLiteral("Total Excluding Sales Tax  ") + symbol);
        setCaption(report, QStringLiteral("TLbl2"), QStringLiteral("Sales Tax  ") + symbol);
        setCaption(report, QStringLiteral("TLbl6"),
                   QStringLiteral("Total Including Sales Tax  ") + symbol);
    }

    const int layout = effectiveLayout(invoice.layout);
    if (layout >= 13) {
        report.page.topMargin = invoice.letterheadTopMargin;
        for (const QString &name : headingLines)
            hide(report, name);
        hide(report, QStringLiteral("Logo"));
        hide(report, QStringLiteral("HeadLine"));
    } else {
        const QStringList texts = {invoice.bizName,  invoice.bizAdd, invoice.bizTel,
                                   invoice.bizEMail, invoice.bizGST, invoice.bizNTN};
        for (int i = 0; i < headingLines.size(); ++i)
            setCaption(report, headingLines[i], texts[i]);
    }
    report.setDataSource(invoice.lines);
}

std::unique_ptr<Report> build(const Invoice &invoice, bool commercial)
{
    const Geometry g = geometryOf(commercial);
    auto report = std::make_unique<Report>();
    report->title = QStringLiteral("Sales Tax Invoice");
    report->page.leftMargin = 300;
    report->page.rightMargin = 200;
    report->page.topMargin = 300;
    report->page.bottomMargin = 200;
    pageHeader(report->pageHeader, g);
    report->detail.name = QStringLiteral("Detail");
    report->detail.height = 435;
    if (commercial)
        commercialLines(*report, g);
    else
        taxLines(*report, g);
    footer(*report, g);
    report->onInitialise = [invoice, g](Report &r) { initialise(r, invoice, g); };
    report->onTerminate = [end = invoice.onEnd](Report &) {
        if (end)
            end();
    };
    return report;
}

} // namespace

int effectiveLayout(int storedLayout)
{
    switch (storedLayout) {
    case 1:
    case 2:
    case 11:
    case 12:
        return storedLayout + 2;
    case 3:
    case 4:
    case 13:
    case 14:
        return storedLayout;
    default:
        return 0;
    }
}

std::unique_ptr<Report> Invoice3(const Invoice &invoice)
{
    return build(invoice, false);
}

std::unique_ptr<Report> Invoice4(const Invoice &invoice)
{
    return build(invoice, true);
}

std::unique_ptr<Report> forLayout(const Invoice &invoice)
{
    switch (effectiveLayout(invoice.layout)) {
    case 3:
    case 13:
        return Invoice3(invoice);
    case 4:
    case 14:
        return Invoice4(invoice);
    default:
        return nullptr;
    }
}

} // namespace meridex::InvoicePrintOuts
