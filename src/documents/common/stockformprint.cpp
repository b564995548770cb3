/*
 * Assembles printed stock forms from shared bands and labels. formReport() creates the report,
 * lets the caller's function fill the bands and then attaches the rows; amountsForm() builds on it
 * for forms that end in a total, the amount in words, remarks and signatures. The parts sit at
 * fixed coordinates chosen to fit one another, so moving one means checking its neighbours.
 */
#include "documents/common/stockformprint.h"

#include "platform/report/report.h"

namespace meridex::StockFormPrint {

namespace {

const QColor LightGrey(217, 217, 217);

using PrintParts::font;

} // namespace

std::unique_ptr<Report> formReport(const QString &title, const Form &form,
                                   const std::function<void(Report &)> &addBands,
                                   const QString &reportHeader, const QString &pageFooter)
{
    return formReport(title, form.lines, form.onEnd, addBands, reportHeader, pageFooter);
}

// The bands are filled before the rows are attached, so addBands must not count on the data being
// set in the report. The band names are set earlier and can still be changed by it.
std::unique_ptr<Report> formReport(const QString &title, const QSharedPointer<ReportData> &rows,
                                   const std::function<void()> &onEnd,
                                   const std::function<void(Report &)> &addBands,
                                   const QString &reportHeader, const QString &pageFooter)
{
    auto report = std::make_unique<Report>();
    report->title = title;
    report->reportHeader.name = reportHeader;
    report->pageFooter.name = pageFooter;
    addBands(*report);
    setPrintData(*report, rows, onEnd);
    return report;
}

std::unique_ptr<Report> amountsForm(const QString &title, const Form &form,
                                    const std::function<void(Report &)> &addHeader,
                                    const QList<PrintParts::DetailColumn> &columns,
                                    const AmountsFooter &footer)
{
    // Capturing by reference works because formReport() calls this function before it returns and
    // does not keep it.
    return formReport(title, form, [&](Report &report) {
        addHeader(report);
        addLines(report, columns);
        addAmountsFooter(report, form, footer);
    });
}

// Returns the band so that the caller can add the title and captions below the rule at 1584. If
// columnHeadings() is used as well, its last line lies at 3456, and the height has to cover that.
ReportBand &pageHeader(Report &report, const PrintHeading &heading, int height)
{
    ReportBand &band = report.pageHeader;
    band.name = QStringLiteral("Section2");
    band.height = height;
    // CoName, then CoAdd, CoTel and CoEMail under it
    addCompanyHeading(
        band,
        PrintParts::letterheadStyle(QRect(2592, 0, 7485, 435), font(16, true), 3, font(8.5), Width),
        heading);
    PrintParts::rule(band, QStringLiteral("TopRule"), 1584, Width).lineWidth = 45;
    return band;
}

ReportControl &title(ReportBand &band, const QString &name, const QRect &rect, const QString &text)
{
    ReportControl &control =
        PrintParts::label(band, name, rect, text, font(14, true), Alignment::Centre);
    control.foreColor = PrintParts::Grey;
    return control;
}

// The caption fills the space up to the value, so captionLeft must be smaller than valueLeft: with
// 0 and 1440 it is 1440 wide. Its control is named after the value's, so DocNo gives DocNoCaption.
void captionAndValue(ReportBand &band, const QString &caption, int captionLeft, const QString &name,
                     int valueLeft, int top, int valueWidth, const QString &value)
{
    PrintParts::label(band, name + QStringLiteral("Caption"),
                      QRect(captionLeft, top, valueLeft - captionLeft, 255), caption,
                      font(9, true));
    PrintParts::label(band, name, QRect(valueLeft, top, valueWidth, 255), value, font(9));
}

// The mark is added to each form and merely hidden when the document is not cancelled, so the
// control can be found either way.
void cancelledMark(ReportBand &band, int top, bool cancelled)
{
    ReportControl &mark =
        PrintParts::label(band, QStringLiteral("CLbl"), QRect(0, top, Width, 720),
                          QStringLiteral("CANCELLED"), font(24, true), Alignment::Centre);
    mark.foreColor = QColor(255, 0, 0);
    mark.visible = cancelled;
}

// The serial and particulars headings are put first and the caller's follow. Particulars starts at
// 864, so with a width of 4000 it ends at 4864, and further headings belong to the right of that.
void columnHeadings(ReportBand &band, int particularsWidth, const QList<Heading> &headings,
                    bool greyRule)
{
    band.addLine(QStringLiteral("HeadingRule"), QRect(0, 3024, Width, 0)).foreColor =
        greyRule ? PrintParts::Grey : QColor(Qt::black);
    const QList<Heading> all =
        QList<Heading>{
            {QStringLiteral("Serial"), QRect(0, 3168, 720, 255), Alignment::Centre},
            {QStringLiteral("Particulars"), QRect(864, 3168, particularsWidth, 255),
             Alignment::Left},
        }
        + headings;
    // Control names come from the captions: "Unit Price" becomes UnitPriceHeading. Two captions
    // that differ only in spaces would get the same name.
    for (const Heading &h : all)
        PrintParts::label(band, QString(h.caption).remove(u' ') + QStringLiteral("Heading"), h.rect,
                          h.caption, font(9, true), h.alignment)
            .backColor = LightGrey;
    band.addLine(QStringLiteral("ColumnsLine"), QRect(0, 3456, Width, 0));
}

void addLines(Report &report, const QList<PrintParts::DetailColumn> &columns)
{
    ReportBand &band = report.detail;
    band.name = QStringLiteral("Section1");
    band.height = 285;
    PrintParts::addFields(band, columns, 15, 255, font(8.5));
}

ReportBand &reportFooter(Report &report, int height)
{
    ReportBand &band = report.reportFooter;
    band.name = QStringLiteral("Section7");
    band.height = height;
    band.keepTogether = true;
    return band;
}

// The lowest part is the user name, from 2880 to 3135, so places.height should be at least 3135.
void addAmountsFooter(Report &report, const Form &form, const AmountsFooter &places)
{
    ReportBand &band = reportFooter(report, places.height);
    band.addLine(QStringLiteral("TotalLine"), QRect(0, places.totalLineTop, Width, 0)).foreColor =
        places.greyRules ? PrintParts::Grey : QColor(Qt::black);
    // The caption starts at 6768 and the total at 8352, so a captionWidth above 1584 would run
    // into the total.
    PrintParts::label(band, QStringLiteral("TLbl"), QRect(6768, 288, places.captionWidth, 255),
                      withCurrency(QStringLiteral("Total  "), form.heading), font(9, true),
                      Alignment::Right)
        .backColor = LightGrey;
    // Adds up the rows' grossamt field, which the form's data therefore has to carry.
    PrintParts::sum(band, QStringLiteral("TotalAmount"), QRect(8352, 288, 1725, 255),
                    QStringLiteral("grossamt"), PrintParts::Money, font(9, true));
    ReportControl &under = band.addLine(QStringLiteral("TotalRule"), QRect(0, 576, Width, 0));
    if (places.greyRules) {
        under.foreColor = PrintParts::Grey;
        under.lineWidth = 45;
    }
    PrintParts::label(band, QStringLiteral("WordsCaption"), QRect(0, 864, 1728, 255),
                      QStringLiteral("Amount in Words :"), font(9, true));
    // Ends at 1374, just above the remarks at 1440.
    PrintParts::label(band, QStringLiteral("WrdsLbl"), QRect(1728, 864, places.wordsWidth, 510),
                      form.amountInWords, font(9));
    remarks(band, form.remarks, 1440, places.remarksWidth);
    signatures(band,
               {QStringLiteral("Prepared By"), QStringLiteral("Verified By"),
                QStringLiteral("Approved By")},
               2592, 2880, form.heading.userName);
}

// The text box starts one line high and may grow for long remarks. In the amounts footer it ends
// at 1695 before growing, which leaves 897 down to the signature lines at 2592.
void remarks(ReportBand &band, const QString &text, int top, int remarksWidth)
{
    PrintParts::label(band, QStringLiteral("RemarksCaption"), QRect(0, top, 1728, 255),
                      QStringLiteral("Remarks :"), font(9, true));
    PrintParts::label(band, QStringLiteral("RemLbl"), QRect(1728, top, remarksWidth, 255), text,
                      font(9))
        .canGrow = true;
}

// Each name gets a line to sign on, with the name centred 28 below it. Control names drop the
// spaces, so "Prepared By" gives PreparedByLine and PreparedByLbl.
void signatures(ReportBand &band, const QStringList &names, int lineTop, int printedByTop,
                const QString &userName)
{
    int left = 0;
    for (const QString &text : names) {
        const QString name = QString(text).remove(u' ');
        band.addLine(name + QStringLiteral("Line"), QRect(left, lineTop, 1725, 0));
        PrintParts::label(band, name + QStringLiteral("Lbl"), QRect(left, lineTop + 28, 1725, 255),
                          text, font(9, true), Alignment::Centre);
        // Three names start at 0, 4176 and 8352, and the last ends at 10077, level with the right
        // edge of the total. A fourth would start at 12528, beyond that edge.
        left += 4176;
    }
    PrintParts::label(band, QStringLiteral("PrintByLbl"), QRect(0, printedByTop, 5000, 255),
                      userName, font(8));
}

} // namespace meridex::StockFormPrint
