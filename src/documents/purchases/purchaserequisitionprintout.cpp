/*
 * Lays out the printed purchase requisition on the shared stock form parts. PurchaseRequisition
 * passes formReport a function that fills the page header, the item lines and the footer, all from
 * one Form. The column headings and the line fields are placed in separate functions, so their
 * positions must be changed together.
 */
#include "documents/purchases/purchaserequisitionprintout.h"

#include "base/formats.h"
#include "platform/report/printparts.h"
#include "platform/report/report.h"

namespace meridex::PurchaseRequisitionPrintOut {

namespace {

using namespace StockFormPrint;

void addPageHeader(Report &report, const Form &form)
{
    ReportBand &band = pageHeader(report, form.heading, 3585);
    title(band, QStringLiteral("Title"), QRect(4320, 1800, 5760, 400),
          QStringLiteral("PURCHASE REQUISITION"));

    // The arguments after the caption are its left edge, the value's name, the value's left edge,
    // the top and the value's width. Location and the required date both end at the right edge:
    // 6768 + 3312 and 7488 + 2592 are 10080.
    captionAndValue(band, QStringLiteral("Serial No."), 0, QStringLiteral("DocNo"), 1008, 2448,
                    2000, form.docNo);
    captionAndValue(band, QStringLiteral("Date"), 3168, QStringLiteral("TranDate"), 3744, 2448,
                    1800, Formats::format(form.date, QStringLiteral("dd-mm-yyyy")));
    captionAndValue(band, QStringLiteral("Location"), 5904, QStringLiteral("LocTxt"), 6768, 2448,
                    3312, form.location);
    captionAndValue(band, QStringLiteral("Required by Date"), 5904, QStringLiteral("D1"), 7488,
                    2736, 2592, form.requiredBy);
    cancelledMark(band, 2160, form.cancelled);

    // The Quantity heading covers two fields of the line, the quantity from 5184 and the unit,
    // which ends at 6336 + 576 = 6912, the same as 5184 + 1728.
    columnHeadings(
        band, 4176,
        {
            {QStringLiteral("Quantity"), QRect(5184, 3168, 1728, 255), Alignment::Centre},
            {QStringLiteral("Suggested Supplier"), QRect(7056, 3168, 3024, 255), Alignment::Left},
        });
}

void addDetail(Report &report)
{
    // The fields carry no headings of their own, as the page header has drawn them. The quantity
    // is read from stockin, where a requisition stores it, and the suggested supplier from
    // packing.
    addLines(
        report,
        {
            {{}, {}, QStringLiteral("serial"), 0, 720, Alignment::Centre},
            {{}, {}, QStringLiteral("itemname"), 864, 4176, Alignment::Left, {}, true},
            {{}, {}, QStringLiteral("stockin"), 5184, 1100, Alignment::Right, PrintParts::Money},
            {{}, {}, QStringLiteral("unit"), 6336, 576, Alignment::Centre},
            {{}, {}, QStringLiteral("packing"), 7056, 3024, Alignment::Left, {}, true},
        });
}

void addReportFooter(Report &report, const Form &form)
{
    ReportBand &band = reportFooter(report, 2600);
    band.addLine(QStringLiteral("EndLine"), QRect(0, 240, Width, 0));
    remarks(band, form.remarks, 432, 8349);
    signatures(band,
               {QStringLiteral("Prepared By"), QStringLiteral("Approved By"),
                QStringLiteral("Verified By")},
               1872, 2304, form.heading.userName);
}

} // namespace

std::unique_ptr<Report> PurchaseRequisition(const Form &form)
{
    // The function holds form by reference, so it may run only while the caller's form exists.
    return formReport(
        QStringLiteral("Purchase Requisition"), form,
        [&form](Report &report) {
            addPageHeader(report, form);
            addDetail(report);
            addReportFooter(report, form);
        },
        QStringLiteral("Section6"), QStringLiteral("Section3"));
}

} // namespace meridex::PurchaseRequisitionPrintOut
