#pragma once

#include "platform/report/printheading.h"
#include "platform/report/printparts.h"

#include <QDate>
#include <QList>
#include <QRect>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace meridex {

class Report;
class ReportData;

// The pieces of the printed stock forms (the stock adjustments and transfer, the notes, the
// purchase requisition): one page layout, the company letterhead, a grey title, captions with
// their values, the cancelled mark, the grey column headings, the lines, the total, the words,
// the remarks and the signature lines. Each form is its positions in these pieces
// (stockprintout.h, noteprintout.h, purchaserequisitionprintout.h).
namespace StockFormPrint {

// The saved form as its window shows it, the heading values of the signed-in company and its
// saved lines (StockFlow columns in Serial order), read while the form is laid out. A form reads
// the boxes it prints.
struct Form
{
    QString docNo;
    QDate date;
    QString location;                 // the form's one location, by name
    QString locationFrom, locationTo; // a transfer's locations, by name
    QString reference;                // D1: a note's requisition or reference number
    QString requiredBy;               // a requisition's "Required by Date"
    QString remarks;
    QString amountInWords; // the currency name, the words and " only."
    bool cancelled = false;

    PrintHeading heading;
    QSharedPointer<ReportData> lines;
    // Runs when the form ends (the window releases its print hand-over there).
    std::function<void()> onEnd;
};

// Lays a form out as a print-out; a form of another kind gives nullptr.
using Layout = std::function<std::unique_ptr<Report>(const Form &)>;

// The width of the forms' page, in twips.
inline constexpr int Width = 10080;

// A print-out titled title, its report header and page footer named as given, laid out by
// addBands and reading the form's lines.
std::unique_ptr<Report> formReport(const QString &title, const Form &form,
                                   const std::function<void(Report &)> &addBands,
                                   const QString &reportHeader = QStringLiteral("ReportHeader"),
                                   const QString &pageFooter = QStringLiteral("PageFooter"));
// The same for any document's print-out: reading rows and running onEnd when it ends.
std::unique_ptr<Report> formReport(const QString &title, const QSharedPointer<ReportData> &rows,
                                   const std::function<void()> &onEnd,
                                   const std::function<void(Report &)> &addBands,
                                   const QString &reportHeader = QStringLiteral("ReportHeader"),
                                   const QString &pageFooter = QStringLiteral("PageFooter"));
// The page header band (Section2, height high): the company letterhead and the thick top rule.
ReportBand &pageHeader(Report &report, const PrintHeading &heading, int height);
// The form's title: 14 pt bold, grey, centred in rect.
ReportControl &title(ReportBand &band, const QString &name, const QRect &rect, const QString &text);
// A bold caption from captionLeft to valueLeft and its value (name) valueWidth wide, at top.
void captionAndValue(ReportBand &band, const QString &caption, int captionLeft, const QString &name,
                     int valueLeft, int top, int valueWidth, const QString &value);
// "CANCELLED" in red across the page at top, shown only for a cancelled form.
void cancelledMark(ReportBand &band, int top, bool cancelled);

// A heading of the lines' columns.
struct Heading
{
    QString caption;
    QRect rect;
    Alignment alignment;
};
// The rule above the headings (HeadingRule, grey with greyRule), the headings on light grey
// (each named by its caption without spaces and "Heading": "Serial", "Particulars"
// particularsWidth wide, then headings) and the line under them.
void columnHeadings(ReportBand &band, int particularsWidth, const QList<Heading> &headings,
                    bool greyRule = false);
// The detail band (Section1): one row of columns per line.
void addLines(Report &report, const QList<PrintParts::DetailColumn> &columns);

// The report footer band (Section7, height high, kept together).
ReportBand &reportFooter(Report &report, int height);
// Where the footer of a form with amounts puts its parts.
struct AmountsFooter
{
    int height;
    int totalLineTop; // the line above the total
    bool greyRules;   // the lines above and under the total grey, the one under thick
    int captionWidth; // "Total  " and the currency, from 6768
    int wordsWidth;   // the amount in words, from 1728
    int remarksWidth; // the remarks, from 1728
};
// The report footer of a form with amounts: the total of the amounts (grossamt) between its
// lines, the amount in words, the remarks and the signature lines (Prepared, Verified and
// Approved By).
void addAmountsFooter(Report &report, const Form &form, const AmountsFooter &places);
// A form with amounts titled title: its page header laid out by addHeader, a row of columns a
// line and the amounts footer placed as footer.
std::unique_ptr<Report> amountsForm(const QString &title, const Form &form,
                                    const std::function<void(Report &)> &addHeader,
                                    const QList<PrintParts::DetailColumn> &columns,
                                    const AmountsFooter &footer);
// "Remarks :" and the remarks (remarksWidth wide, growing) at top.
void remarks(ReportBand &band, const QString &text, int top, int remarksWidth);
// The signature lines at lineTop, one a third of the page apart, each captioned in bold
// under it; then the user who printed the form at printedByTop.
void signatures(ReportBand &band, const QStringList &names, int lineTop, int printedByTop,
                const QString &userName);

} // namespace StockFormPrint
} // namespace meridex
