#include "documents/common/receiptnotes.h"

#include "documents/common/printouts.h"
#include "documents/common/voucherprintparts.h"
#include "domain/money.h"
#include "documents/common/voucherdata.h"
#include "platform/report/report.h"
#include "platform/report/reportdata.h"
#include "shell/parent.h"

namespace meridex {

namespace {

using VoucherPrintParts::font;
using VoucherPrintParts::MoneyFormat;

const QString Plain = QStringLiteral("#,##0.00");
const QColor Grey(128, 128, 128);

void addLabelAndField(ReportBand &band, const QString &labelName, const QString &caption,
                      const QString &fieldName, const QString &column, int left, int top,
                      int labelWidth, int fieldWidth, const QString &format = {})
{
    band.addLabel(labelName, QRect(left, top, labelWidth, 255), caption).font = font(9, true);
    band.addField(fieldName, QRect(left + labelWidth, top, fieldWidth, 255), column, format).font =
        font(9.75);
}

// The heading with the voucher's date and number left of the title box.
void addHeading(ReportBand &band, int width)
{
    VoucherPrintParts::addHeading(band, width);
    addLabelAndField(band, QStringLiteral("DateCaption"), QStringLiteral("Date"),
                     QStringLiteral("TranDate"), QStringLiteral("TranDate"), 0, 1200, 720, 1400,
                     QStringLiteral("d-M-yyyy"));
    addLabelAndField(band, QStringLiteral("SerialCaption"), QStringLiteral("Serial No"),
                     QStringLiteral("DocNo"), QStringLiteral("DocNo"), 2280, 1200, 900, 1200,
                     QStringLiteral("0"));
}

// The kind of receipt or payment with the cheque's number and date on one row, the bank under it.
void addChequeRows(ReportBand &band, int top, int width)
{
    addLabelAndField(band, QStringLiteral("NatureLbl"), QStringLiteral("Payment Type"),
                     QStringLiteral("text3"), QStringLiteral("text3"), 0, top, 1500, 2500);
    addLabelAndField(band, QStringLiteral("ChqNoCaption"), QStringLiteral("Cheque No."),
                     QStringLiteral("chqno"), QStringLiteral("chqno"), 4100, top, 1000, 1800);
    addLabelAndField(band, QStringLiteral("ChqDtCaption"), QStringLiteral("Dated"),
                     QStringLiteral("chqdt"), QStringLiteral("chqdt"), 7000, top, 600, width - 7600);
    addLabelAndField(band, QStringLiteral("BankCaption"), QStringLiteral("Drawn On"),
                     QStringLiteral("chqbank"), QStringLiteral("chqbank"), 0, top + 360, 1500,
                     width - 1500);
}

void addSignatures(ReportBand &band, int top, int width)
{
    VoucherPrintParts::addSignatures(band, top, width, QStringLiteral("ReceivedLbl"),
                                     QStringLiteral("Received By"));
}

void addStatus(ReportBand &band, int top, int width)
{
    ReportControl &status = band.addField(QStringLiteral("Text7"), QRect(0, top, width, 660),
                                          QStringLiteral("cstatus"));
    status.font = font(27.75, true, true);
    status.alignment = Alignment::Centre;
}

// Caption, title and the labels that name the other party, by the kind of voucher.
void setTitles(Report &report, int docType)
{
    const bool receipt = docType == 38 || docType == 39;
    const bool payment = docType == 28 || docType == 29;
    if (!receipt && !payment)
        return;
    const QString title = receipt ? QStringLiteral("RECEIPT NOTE") : QStringLiteral("PAYMENT NOTE");
    report.title = title;
    report.control(QStringLiteral("VLabel"))->caption = title;
    report.control(QStringLiteral("PartyName"))->caption =
        receipt ? QStringLiteral("Received From:") : QStringLiteral("Payment To:");
    report.control(QStringLiteral("NatureLbl"))->caption =
        receipt ? QStringLiteral("Receipt Type:") : QStringLiteral("Payment Type:");
}

constexpr int PartyWidth = 9792;
constexpr int AmountsTop = 3720;
constexpr int AmountRow = 288;

} // namespace

std::unique_ptr<Report> RecPay()
{
    auto report = std::make_unique<Report>();
    report->title = QStringLiteral("Original");
    ReportBand &band = report->detail;
    band.name = QStringLiteral("Section1");
    band.height = 6915;
    band.keepTogether = true;
    band.pageBreakAfter = true;
    addHeading(band, PartyWidth);
    addLabelAndField(band, QStringLiteral("PartyName"), QStringLiteral("Received From"),
                     QStringLiteral("text1"), QStringLiteral("text1"), 0, 1680, 1500, 8292);
    addChequeRows(band, 2040, PartyWidth);
    addLabelAndField(band, QStringLiteral("InvoicesCaption"), QStringLiteral("Against Invoices"),
                     QStringLiteral("Text8"), QStringLiteral("Text8"), 0, 2760, 1500, 8292);
    band.control(QStringLiteral("Text8"))->canGrow = true;
    addLabelAndField(band, QStringLiteral("RemarksCaption"), QStringLiteral("Remarks"),
                     QStringLiteral("Desc"), QStringLiteral("Desc"), 0, 3120, 1500, 8292);
    band.control(QStringLiteral("Desc"))->canGrow = true;
    addStatus(band, 2340, PartyWidth);
    band.addLine(QStringLiteral("AmountsLine"), QRect(0, 3600, PartyWidth, 0)).foreColor = Grey;
    band.addLabel(QStringLiteral("WordsCaption"), QRect(0, 3720, 4320, 255),
                  QStringLiteral("Amount in Words")).font = font(9, true);
    ReportControl &words = band.addField(QStringLiteral("wordsamount"),
                                         QRect(0, 3990, 4320, 480), QStringLiteral("wordsamount"));
    words.font = font(9.75);
    words.canGrow = true;

    const QList<std::tuple<QString, QString, QString, QString, QString>> rows = {
        {QStringLiteral("AmtLbl"), QStringLiteral("Amount"), QStringLiteral("Amt1"), QStringLiteral("received"), MoneyFormat},
        {QStringLiteral("ITLbl"), QStringLiteral("With-holding Tax Deducted"), QStringLiteral("Amt2"), QStringLiteral("carriage"), Plain},
        {QStringLiteral("FTLbl"), QStringLiteral("Flood Tax Deducted"), QStringLiteral("Amt3"), QStringLiteral("tax2"), Plain},
        {QStringLiteral("SLbl"), QStringLiteral("Sales Tax Deducted"), QStringLiteral("Amt4"), QStringLiteral("tax1"), Plain},
        {QStringLiteral("AdvLbl"), QStringLiteral("Advance Adjusted"), QStringLiteral("Amt5"), QStringLiteral("additionaltax"), MoneyFormat},
        {QStringLiteral("DiscLbl"), QStringLiteral("Discount"), QStringLiteral("Amt6"), QStringLiteral("discount"), MoneyFormat},
        {QStringLiteral("TLbl"), QStringLiteral("Total"), QStringLiteral("Amt7"), QStringLiteral("tramount"), MoneyFormat},
    };
    for (int i = 0; i < rows.size(); ++i) {
        const auto &[labelName, caption, amountName, column, format] = rows[i];
        const int top = AmountsTop + i * AmountRow;
        ReportControl &label = band.addLabel(labelName, QRect(4560, top, 3240, AmountRow), caption);
        label.font = font(9, true, true);
        label.alignment = Alignment::Right;
        ReportControl &amount =
            band.addField(amountName, QRect(7860, top, 1932, AmountRow), column, format);
        amount.font = font(9.75, true);
        amount.alignment = Alignment::Right;
    }
    addSignatures(band, 6120, PartyWidth);

    report->onInitialise = [](Report &r) {
        Parent *parent = Parent::instance();
        VoucherPrintParts::setHeading(r);
        const QString symbol = parent->CurrencySymbol;
        const QList<std::pair<QString, QString>> captions = {
            {QStringLiteral("ITLbl"), QStringLiteral("With-holding Tax Deducted ")},
            {QStringLiteral("FTLbl"), QStringLiteral("Flood Tax Deducted ")},
            {QStringLiteral("SLbl"), QStringLiteral("Sales Tax Deducted ")},
            {QStringLiteral("AdvLbl"), QStringLiteral("Advance Adjusted ")},
            {QStringLiteral("DiscLbl"), QStringLiteral("Discount ")},
            {QStringLiteral("TLbl"), QStringLiteral("Total ")}};
        for (const auto &[name, caption] : captions)
            r.control(name)->caption = caption + symbol;
        setTitles(r, parent->DocType);
        const int docType = parent->DocType;
        if (docType == 38 || docType == 39)
            r.control(QStringLiteral("AmtLbl"))->caption = QStringLiteral("Amount Received ") + symbol;
        else if (docType == 28 || docType == 29)
            r.control(QStringLiteral("AmtLbl"))->caption = QStringLiteral("Amount Paid ") + symbol;

        // Deductions that are zero (or empty) are left out and the rows below close up.
        RecordSet voucher = parent->VoucherRst.clone();
        voucher.moveFirst();
        const QStringList deductions = {QStringLiteral("carriage"), QStringLiteral("tax2"),
                                        QStringLiteral("tax1"), QStringLiteral("additionaltax"),
                                        QStringLiteral("discount")};
        const QStringList labels = {QStringLiteral("ITLbl"), QStringLiteral("FTLbl"),
                                    QStringLiteral("SLbl"), QStringLiteral("AdvLbl"),
                                    QStringLiteral("DiscLbl"), QStringLiteral("TLbl")};
        for (int i = 0; i < deductions.size(); ++i) {
            ReportControl *amount = r.control(QStringLiteral("Amt%1").arg(i + 2));
            ReportControl *label = r.control(labels[i]);
            if (Money::isZero(voucher.value(deductions[i]).toDouble())) {
                amount->visible = label->visible = false;
                amount->rect.setHeight(0);
                label->rect.setHeight(0);
            }
            ReportControl *nextAmount = r.control(QStringLiteral("Amt%1").arg(i + 3));
            ReportControl *nextLabel = r.control(labels[i + 1]);
            nextAmount->rect.moveTop(amount->rect.top() + amount->rect.height());
            nextLabel->rect.moveTop(label->rect.top() + label->rect.height());
        }
        if (Money::equalCents(voucher.value(QStringLiteral("tramount")).toDouble(),
                              voucher.value(QStringLiteral("received")).toDouble())) {
            r.control(QStringLiteral("Amt7"))->visible = false;
            r.control(QStringLiteral("TLbl"))->visible = false;
        }
        r.control(QStringLiteral("PrintByLbl"))->caption = parent->UName;
        r.setDataSource(recordSetReportData(parent->VoucherRst));
    };
    report->onTerminate = VoucherPrintParts::releaseVoucherData;
    return report;
}

std::unique_ptr<Report> RecPayPetty()
{
    constexpr int width = 9780;
    auto report = std::make_unique<Report>();
    report->title = QStringLiteral("Original");
    ReportGroup &group = report->addGroup(QStringLiteral("ParentCmd"));
    ReportBand &header = group.header;
    header.name = QStringLiteral("Section2");
    header.height = 2880;
    addHeading(header, width);
    addChequeRows(header, 1680, width);
    addStatus(header, 1560, width);
    header.addLine(QStringLiteral("ColumnLine"), QRect(0, 2460, width, 0)).foreColor = Grey;
    header.addLabel(QStringLiteral("PartyName"), QRect(0, 2550, 6000, 255),
                    QStringLiteral("Received From")).font = font(9, true);
    ReportControl &amountCaption = header.addLabel(QStringLiteral("AmtLbl"),
                                                   QRect(7800, 2550, 1980, 255),
                                                   QStringLiteral("Amount"));
    amountCaption.font = font(9, true);
    amountCaption.alignment = Alignment::Right;

    report->detailMember = QStringLiteral("ChildCmd");
    ReportBand &detail = report->detail;
    detail.name = QStringLiteral("Section1");
    detail.height = 435;
    ReportControl &account = detail.addField(QStringLiteral("accname"), QRect(0, 60, 7680, 255),
                                             QStringLiteral("accname"));
    account.font = font(9, true);
    account.canGrow = true;
    ReportControl &amount = detail.addField(QStringLiteral("amt"), QRect(7800, 60, 1980, 255),
                                            QStringLiteral("amt"), MoneyFormat);
    amount.font = font(9.75);
    amount.alignment = Alignment::Right;
    ReportControl &narration = detail.addField(QStringLiteral("desc"), QRect(0, 330, 7680, 0),
                                               QStringLiteral("desc"));
    narration.font = font(8.25, false, true);
    narration.canGrow = true;

    ReportBand &footer = group.footer;
    footer.name = QStringLiteral("Section3");
    footer.height = 3021;
    footer.keepTogether = true;
    footer.pageBreakAfter = true;
    footer.addLine(QStringLiteral("TotalLine"), QRect(0, 60, width, 0)).foreColor = Grey;
    ReportControl &totalCaption = footer.addLabel(QStringLiteral("TLbl"), QRect(4560, 150, 3120, 255),
                                                  QStringLiteral("Total"));
    totalCaption.font = font(9, true, true);
    totalCaption.alignment = Alignment::Right;
    ReportControl &total = footer.addField(QStringLiteral("tramount"), QRect(7800, 150, 1980, 255),
                                           QStringLiteral("tramount"), MoneyFormat);
    total.font = font(9.75, true);
    total.alignment = Alignment::Right;
    footer.addLabel(QStringLiteral("WordsCaption"), QRect(0, 540, 1500, 255),
                    QStringLiteral("Amount in Words")).font = font(9, true);
    footer.addField(QStringLiteral("wordsamount"), QRect(1500, 540, 8280, 480),
                    QStringLiteral("wordsamount")).font = font(9.75);
    addLabelAndField(footer, QStringLiteral("RemarksCaption"), QStringLiteral("Remarks"),
                     QStringLiteral("Desc"), QStringLiteral("Desc"), 0, 1080, 1500, 8280);
    footer.control(QStringLiteral("Desc"))->canGrow = true;
    addSignatures(footer, 2280, width);

    report->onInitialise = [](Report &r) {
        Parent *parent = Parent::instance();
        VoucherPrintParts::setHeading(r);
        setTitles(r, parent->DocType);
        r.control(QStringLiteral("AmtLbl"))->caption = QStringLiteral("Amount ") + parent->CurrencySymbol;
        r.control(QStringLiteral("TLbl"))->caption = QStringLiteral("Total ") + parent->CurrencySymbol;
        r.control(QStringLiteral("PrintByLbl"))->caption = parent->UName;
        r.setDataSource(recordSetReportData(parent->VoucherRst));
    };
    report->onTerminate = VoucherPrintParts::releaseVoucherData;
    return report;
}

bool printReceiptNote(QWidget *window, int kind, qint64 tranNo, bool petty)
{
    const QString currency = Parent::instance()->CurrencyName;
    const bool bankPayment = kind == 28;
    const bool receipt = kind == 38 || kind == 39;
    const ShapedQuery query = petty
                                  ? VoucherData::pettyNote(currency, tranNo, receipt, bankPayment)
                                  : VoucherData::partyNote(currency, tranNo, bankPayment);
    if (!VoucherPrintParts::openVoucherData(window, kind, query))
        return false;
    std::unique_ptr<Report> note = petty ? RecPayPetty() : RecPay();
    PrintOuts::show(*note, window);
    return true;
}

} // namespace meridex
