/*
 * Lays out the printed form of both notes with one build(). formOf() picks the note by its kind,
 * the function for that note fills a Variant with the texts and the quantity field that differ,
 * and build() gives the line columns and the page header to the shared amountsForm(). The column
 * headings and the line columns are placed separately, so their positions have to be kept in step
 * by hand.
 */
#include "documents/notes/noteprintout.h"

#include "base/documentkinds.h"
#include "base/formats.h"
#include "platform/report/printparts.h"
#include "platform/report/report.h"

namespace meridex::NotePrintOut {

namespace {

using namespace StockFormPrint;

// What the two notes print differently.
struct Variant
{
    // All four members are strings filled by position, so two of them swapped would compile and
    // show only in the print-out.
    QString previewCaption;
    QString title;
    QString referenceCaption;
    QString quantityField; // stockout, stockin
};

void addPageHeader(Report &report, const Variant &variant, const Form &form)
{
    ReportBand &band = pageHeader(report, form.heading, 3600);
    captionAndValue(band, QStringLiteral("Serial No."), 0, QStringLiteral("DocNo"), 1008, 1872,
                    1800, form.docNo);
    captionAndValue(band, QStringLiteral("Date"), 2880, QStringLiteral("TranDate"), 3456, 1872,
                    1800, Formats::format(form.date, QStringLiteral("dd-mm-yyyy")));
    title(band, QStringLiteral("VLabel"), QRect(5760, 1800, Width - 5760, 400), variant.title);
    captionAndValue(band, variant.referenceCaption, 0, QStringLiteral("D1"), 1440, 2448, 4200,
                    form.reference);
    captionAndValue(band, QStringLiteral("Location"), 5760, QStringLiteral("LocTxt"), 6624, 2448,
                    Width - 6624, form.location);
    cancelledMark(band, 2592, form.cancelled);

    // The quantity heading spans two line columns, quantity and unit: it starts at 5328 and ends
    // at 5328 + 1722 = 7050, just where the unit column ends (6480 + 570). Rate and amount have
    // the same left edge and width here as in build().
    columnHeadings(band, 4455,
                   {
                       {QStringLiteral("Quantity"), QRect(5328, 3168, 1722, 255), Alignment::Right},
                       {QStringLiteral("Rate"), QRect(7056, 3168, 1440, 255), Alignment::Right},
                       {QStringLiteral("Amount"), QRect(8496, 3168, 1590, 255), Alignment::Right},
                   },
                   true);
}

std::unique_ptr<Report> build(const Variant &variant, const Form &form)
{
    const Alignment right = Alignment::Right;
    const Alignment centre = Alignment::Centre;
    const QString &money = PrintParts::Money;
    const QList<PrintParts::DetailColumn> lines = {
        {{}, {}, QStringLiteral("serial"), 0, 720, centre},
        {{}, {}, QStringLiteral("itemname"), 864, 4455, Alignment::Left},
        {{}, {}, variant.quantityField, 5328, 1155, right, money},
        {{}, {}, QStringLiteral("unit"), 6480, 570, centre},
        {{}, {}, QStringLiteral("rate"), 7056, 1440, right, money},
        {{}, {}, QStringLiteral("grossamt"), 8496, 1590, right, money},
    };
    // The lambda holds variant and form by reference, and variant is a temporary made by the
    // caller, so it must not be kept and called after build() has returned.
    return amountsForm(variant.previewCaption, form,
                       [&](Report &report) { addPageHeader(report, variant, form); }, lines,
                       {3165, 288, true, 1584, 8355, 8340});
}

} // namespace

std::unique_ptr<Report> MaterialIssueNote(const Form &form)
{
    return build({QStringLiteral("Material Issue Note"), QStringLiteral("MATERIAL ISSUE NOTE"),
                  QStringLiteral("Requisition No."), QStringLiteral("stockout")},
                 form);
}

std::unique_ptr<Report> ProductionNote(const Form &form)
{
    return build({QStringLiteral("Production Note"), QStringLiteral("PRODUCTION NOTE"),
                  QStringLiteral("Reference No."), QStringLiteral("stockin")},
                 form);
}

std::unique_ptr<Report> formOf(int kind, const Form &form)
{
    // Any other kind gives nullptr, so a caller has to test the result before using it.
    switch (kind) {
    case DocKind::MaterialIssueNote: return MaterialIssueNote(form);
    case DocKind::ProductionNote: return ProductionNote(form);
    default: return nullptr;
    }
}

} // namespace meridex::NotePrintOut
