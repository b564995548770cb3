/*
 * Lays out the two notes printed for cash and bank vouchers. RecPay() puts a whole note in one
 * detail band, while RecPayPetty() splits it over a group's header, a detail band per account and
 * the group's footer. Both place their controls under fixed names with default captions, then call
 * setTitles() to replace some of these by the kind of voucher, and last setPrintData() to attach
 * the rows and the end hook. The rows are also read during layout in RecPay(), to choose which
 * deductions get a line.
 */
#include "documents/common/receiptnotes.h"

#include "documents/common/cashbankkind.h"
#include "base/money.h"
#include "platform/report/printparts.h"
#include "platform/report/report.h"
#include "platform/report/reportdata.h"

namespace meridex {

namespace {

using PrintParts::font;
using VoucherPrintParts::addLabelAndField;
using VoucherPrintParts::MoneyFormat;

// The format of the three tax deductions; the other amounts use MoneyFormat.
const QString Plain = QStringLiteral("#,##0.00");
const QColor Grey(128, 128, 128);

// A type that findCashBankKind() does not know gives an empty title.
QString noteTitle(int docType)
{
    const CashBankKind *kind = findCashBankKind(docType);
    return kind ? kind->noteTitle() : QString();
}

// The heading with the voucher's date and number left of the title box.
void addHeading(ReportBand &band, int width, const VoucherPrint &print)
{
    VoucherPrintParts::addHeading(band, width, print.heading, noteTitle(print.docType));
    // The four numbers are left, top, label width and field width. The date pair ends at 0 + 720 +
    // 1400 = 2120, just short of the serial number's start at 2280.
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
    // The caption is a default that setTitles() replaces by finding the label under the name
    // NatureLbl.
    addLabelAndField(band, QStringLiteral("NatureLbl"), QStringLiteral("Payment Type"),
                     QStringLiteral("text3"), QStringLiteral("text3"), 0, top, 1500, 2500);
    addLabelAndField(band, QStringLiteral("ChqNoCaption"), QStringLiteral("Cheque No."),
                     QStringLiteral("chqno"), QStringLiteral("chqno"), 4100, top, 1000, 1800);
    // The field takes what is left of the band: its left is 7000 + 600 = 7600, so a width of 9792
    // leaves it 2192.
    addLabelAndField(band, QStringLiteral("ChqDtCaption"), QStringLiteral("Dated"),
                     QStringLiteral("chqdt"), QStringLiteral("chqdt"), 7000, top, 600,
                     width - 7600);
    addLabelAndField(band, QStringLiteral("BankCaption"), QStringLiteral("Drawn On"),
                     QStringLiteral("chqbank"), QStringLiteral("chqbank"), 0, top + 360, 1500,
                     width - 1500);
}

void addSignatures(ReportBand &band, int top, int width, const VoucherPrint &print)
{
    VoucherPrintParts::addSignatures(band, top, width, QStringLiteral("ReceivedLbl"),
                                     QStringLiteral("Received By"), print.heading);
}

// Both notes place this large field over the cheque rows. In RecPay() it spans 2340 to 3000, while
// the bank row starts at 2400.
void addStatus(ReportBand &band, int top, int width)
{
    ReportControl &status = band.addField(QStringLiteral("Text7"), QRect(0, top, width, 660),
                                          QStringLiteral("cstatus"));
    status.font = font(27.75, true, true);
    status.alignment = Alignment::Centre;
}

// The preview's caption and the other party's labels by the kind of voucher; a kind that is
// neither keeps the layout's own texts.
void setTitles(Report &report, int docType)
{
    const CashBankKind *kind = findCashBankKind(docType);
    if (!kind)
        return;
    report.title = kind->noteTitle();
    // The controls are looked up by name and used at once, so a layout must have added PartyName
    // and NatureLbl before setTitles() is called.
    report.control(QStringLiteral("PartyName"))->caption = kind->notePartyCaption();
    report.control(QStringLiteral("NatureLbl"))->caption = kind->noteTypeCaption();
}

// The right edge that the rows of RecPay() share: 1500 + 8292 for a caption with its field, and
// 7860 + 1932 for the amounts column.
constexpr int PartyWidth = 9792;
constexpr int AmountsTop = 3720;
constexpr int AmountRow = 288;

} // namespace

std::unique_ptr<Report> RecPay(const VoucherPrint &print)
{
    auto report = std::make_unique<Report>();
    // Stays as the preview's caption only when setTitles() finds no kind for the voucher.
    report->title = QStringLiteral("Original");
    ReportBand &band = report->detail;
    band.name = QStringLiteral("Section1");
    band.height = 6915;
    // Keeps a note from being split, and the break after it starts the next row's note on a new
    // page.
    band.keepTogether = true;
    band.pageBreakAfter = true;
    addHeading(band, PartyWidth, print);
    addLabelAndField(band, QStringLiteral("PartyName"), QStringLiteral("Received From"),
                     QStringLiteral("text1"), QStringLiteral("text1"), 0, 1680, 1500, 8292);
    addChequeRows(band, 2040, PartyWidth);
    addLabelAndField(band, QStringLiteral("InvoicesCaption"), QStringLiteral("Against Invoices"),
                     QStringLiteral("Text8"), QStringLiteral("Text8"), 0, 2760, 1500, 8292)
        .canGrow = true;
    addLabelAndField(band, QStringLiteral("RemarksCaption"), QStringLiteral("Remarks"),
                     QStringLiteral("Desc"), QStringLiteral("Desc"), 0, 3120, 1500, 8292)
        .canGrow = true;
    addStatus(band, 2340, PartyWidth);
    band.addLine(QStringLiteral("AmountsLine"), QRect(0, 3600, PartyWidth, 0)).foreColor = Grey;
    band.addLabel(QStringLiteral("WordsCaption"), QRect(0, 3720, 4320, 255),
                  QStringLiteral("Amount in Words"))
        .font = font(9, true);
    ReportControl &words = band.addField(QStringLiteral("wordsamount"), QRect(0, 3990, 4320, 480),
                                         QStringLiteral("wordsamount"));
    words.font = font(9.75);
    words.canGrow = true;

    // The amount, the deductions and the total, each caption with the currency symbol.
    const QString symbol = print.heading.currencySymbol;
    const CashBankKind *kind = findCashBankKind(print.docType);
    // An unknown kind gets the bare word, without the currency symbol.
    const QString amount = kind ? kind->noteAmountCaption() + symbol : QStringLiteral("Amount");
    struct AmountRowSpec
    {
        QString labelName, caption, amountName, column, format;
    };
    // The order matters: the loop below takes the first entry as the amount and the last as the
    // total, and either is always laid out. A new deduction belongs between them.
    const QList<AmountRowSpec> rows = {
        {QStringLiteral("AmtLbl"), amount, QStringLiteral("Amt1"), QStringLiteral("received"),
         MoneyFormat},
        {QStringLiteral("ITLbl"), QStringLiteral("With-holding Tax Deducted ") + symbol,
         QStringLiteral("Amt2"), QStringLiteral("carriage"), Plain},
        {QStringLiteral("FTLbl"), QStringLiteral("Flood Tax Deducted ") + symbol,
         QStringLiteral("Amt3"), QStringLiteral("tax2"), Plain},
        {QStringLiteral("SLbl"), QStringLiteral("Sales Tax Deducted ") + symbol,
         QStringLiteral("Amt4"), QStringLiteral("tax1"), Plain},
        {QStringLiteral("AdvLbl"), QStringLiteral("Advance Adjusted ") + symbol,
         QStringLiteral("Amt5"), QStringLiteral("additionaltax"), MoneyFormat},
        {QStringLiteral("DiscLbl"), QStringLiteral("Discount ") + symbol, QStringLiteral("Amt6"),
         QStringLiteral("discount"), MoneyFormat},
        {QStringLiteral("TLbl"), QStringLiteral("Total ") + symbol, QStringLiteral("Amt7"),
         QStringLiteral("tramount"), MoneyFormat},
    };
    // A deduction that is zero (or empty) is left out and the rows below close up; the total is
    // left out when it equals the amount.
    const bool hasRow = print.rows && print.rows->hasRow(0);
    // Reads the first row only, so that row's amounts decide which lines the layout has. With no
    // rows each value is 0: every deduction is left out and the total, equal to the amount, is
    // hidden.
    auto value = [&](const QString &column) {
        return hasRow ? print.rows->value(0, column).toDouble() : 0.0;
    };
    int top = AmountsTop;
    for (int i = 0; i < rows.size(); ++i) {
        const AmountRowSpec &row = rows[i];
        const bool total = i == rows.size() - 1;
        // Skips before top moves on, which is what closes the gap. With 900 received, 100 in
        // carriage and a total of 1000, the lines stand at 3720, 4008 and 4296.
        if (i > 0 && !total && Money::isZero(value(row.column)))
            continue;
        // Compared to the cent. An equal total is still added, only invisible, so the controls
        // TLbl and Amt7 exist in every layout.
        const bool shown = !total
                           || !Money::equalCents(value(QStringLiteral("tramount")),
                                                 value(QStringLiteral("received")));
        // The label ends at 4560 + 3240 = 7800, leaving 60 before the field at 7860.
        ReportControl &label =
            band.addLabel(row.labelName, QRect(4560, top, 3240, AmountRow), row.caption);
        label.font = font(9, true, true);
        label.alignment = Alignment::Right;
        label.visible = shown;
        ReportControl &field = band.addField(row.amountName, QRect(7860, top, 1932, AmountRow),
                                             row.column, row.format);
        field.font = font(9.75, true);
        field.alignment = Alignment::Right;
        field.visible = shown;
        top += AmountRow;
    }
    // The place is fixed and does not follow top. All seven lines end at 3720 + 7 × 288 = 5736, so
    // the signatures clear them; more lines or a taller AmountRow must stay above 6120.
    addSignatures(band, 6120, PartyWidth, print);
    setTitles(*report, print.docType);
    setPrintData(*report, print.rows, print.onEnd);
    return report;
}

std::unique_ptr<Report> RecPayPetty(const VoucherPrint &print)
{
    constexpr int width = 9780;
    auto report = std::make_unique<Report>();
    report->title = QStringLiteral("Original");
    // ParentCmd supplies the voucher for the header and footer; ChildCmd, set as the detail member
    // below, supplies the accounts between them.
    ReportGroup &group = report->addGroup(QStringLiteral("ParentCmd"));
    ReportBand &header = group.header;
    header.name = QStringLiteral("Section2");
    header.height = 2880;
    addHeading(header, width, print);
    addChequeRows(header, 1680, width);
    addStatus(header, 1560, width);
    header.addLine(QStringLiteral("ColumnLine"), QRect(0, 2460, width, 0)).foreColor = Grey;
    // Here the label heads the accounts column instead of standing beside a field. It keeps the
    // name PartyName so that setTitles() can reword it as in RecPay().
    header
        .addLabel(QStringLiteral("PartyName"), QRect(0, 2550, 6000, 255),
                  QStringLiteral("Received From"))
        .font = font(9, true);
    // Shares its left and width with the amounts and the total below, so all three align on the
    // right edge: 7800 + 1980 = 9780.
    ReportControl &amountCaption =
        header.addLabel(QStringLiteral("AmtLbl"), QRect(7800, 2550, 1980, 255),
                        QStringLiteral("Amount ") + print.heading.currencySymbol);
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
    // Has no height of its own and grows with its text, so an account without a narration takes no
    // extra line.
    ReportControl &narration =
        detail.addField(QStringLiteral("desc"), QRect(0, 330, 7680, 0), QStringLiteral("desc"));
    narration.font = font(8.25, false, true);
    narration.canGrow = true;

    ReportBand &footer = group.footer;
    footer.name = QStringLiteral("Section3");
    footer.height = 3021;
    // Only the footer is kept whole, so a long list of accounts can run over pages while the
    // total, words and signatures stay together. The break after it starts the next voucher on a
    // new page.
    footer.keepTogether = true;
    footer.pageBreakAfter = true;
    footer.addLine(QStringLiteral("TotalLine"), QRect(0, 60, width, 0)).foreColor = Grey;
    ReportControl &totalCaption =
        footer.addLabel(QStringLiteral("TLbl"), QRect(4560, 150, 3120, 255),
                        QStringLiteral("Total ") + print.heading.currencySymbol);
    totalCaption.font = font(9, true, true);
    totalCaption.alignment = Alignment::Right;
    ReportControl &total = footer.addField(QStringLiteral("tramount"), QRect(7800, 150, 1980, 255),
                                           QStringLiteral("tramount"), MoneyFormat);
    total.font = font(9.75, true);
    total.alignment = Alignment::Right;
    footer
        .addLabel(QStringLiteral("WordsCaption"), QRect(0, 540, 1500, 255),
                  QStringLiteral("Amount in Words"))
        .font = font(9, true);
    footer
        .addField(QStringLiteral("wordsamount"), QRect(1500, 540, 8280, 480),
                  QStringLiteral("wordsamount"))
        .font = font(9.75);
    addLabelAndField(footer, QStringLiteral("RemarksCaption"), QStringLiteral("Remarks"),
                     QStringLiteral("Desc"), QStringLiteral("Desc"), 0, 1080, 1500, 8280)
        .canGrow = true;
    addSignatures(footer, 2280, width, print);
    // Comes after the header is filled, since it looks up labels placed there.
    setTitles(*report, print.docType);
    setPrintData(*report, print.rows, print.onEnd);
    return report;
}

} // namespace meridex
