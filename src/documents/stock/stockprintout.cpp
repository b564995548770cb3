/*
 * Lays out the printed forms of the three stock documents from one design. Each public function
 * fills a Variant with what differs, such as titles, quantity field and positions, and passes it
 * to build(). That sets out the line columns and calls amountsForm, giving it addPageHeader() as
 * the callback for the top of the page. formOf() picks the function from a document kind. Column
 * positions stand both in addPageHeader(), for the headings, and in build(), for the values, so a
 * column has to be moved in both.
 */
#include "documents/stock/stockprintout.h"

#include "base/documentkinds.h"
#include "base/formats.h"
#include "platform/report/printparts.h"
#include "platform/report/report.h"

namespace meridex::StockPrintOut {

namespace {

using namespace StockFormPrint;

// What the three forms print differently.
struct Variant
{
    // Variants are filled by position, in adjustment() and InvTransfer(), so a member added or
    // moved here must be matched in both.
    QString previewCaption;
    QString title;
    QRect titleRect;
    QString quantityField; // stockin, stockout
    int numberTop;         // the number and date row
    int numberValueLeft;   // where the number stands after its caption
    bool transfer;
    QRect quantityHeading;
};

// The location row is at 2448 for all three forms. An adjustment puts its number and date on that
// row too, since the date ends at 3744 + 1800 = 5544 and the location starts at 5904. A transfer
// needs the full row for its two locations, so its number and date go up to 1872, beside the
// title, which starts at 5616.
void addPageHeader(Report &report, const Variant &variant, const Form &form)
{
    ReportBand &band = pageHeader(report, form.heading, 3585);
    title(band, QStringLiteral("Title"), variant.titleRect, variant.title);

    const QString date = Formats::format(form.date, QStringLiteral("dd-mm-yyyy"));
    captionAndValue(band, QStringLiteral("Serial No."), 0, QStringLiteral("DocNo"),
                    variant.numberValueLeft, variant.numberTop, 2000, form.docNo);
    captionAndValue(band, QStringLiteral("Date"), 3168, QStringLiteral("TranDate"), 3744,
                    variant.numberTop, 1800, date);
    if (variant.transfer) {
        captionAndValue(band, QStringLiteral("Transfer From"), 0, QStringLiteral("LocTxtFrom"),
                        1296, 2448, 3315, form.locationFrom);
        captionAndValue(band, QStringLiteral("Transfer To"), 5616, QStringLiteral("LocTxtTo"), 6768,
                        2448, 3315, form.locationTo);
    } else {
        captionAndValue(band, QStringLiteral("Location"), 5904, QStringLiteral("LocTxt"), 6768,
                        2448, 3312, form.location);
    }
    cancelledMark(band, 2448, form.cancelled);

    // The headings end at 3168 + 255 = 3423, inside the band's height of 3585; a taller or lower
    // heading needs a higher band.
    columnHeadings(band, 2886,
                   {
                       {QStringLiteral("Batch"), QRect(3888, 3168, 1020, 255), Alignment::Centre},
                       {QStringLiteral("Expiry"), QRect(4896, 3168, 855, 255), Alignment::Centre},
                       {QStringLiteral("Quantity"), variant.quantityHeading, Alignment::Right},
                       {QStringLiteral("Rate"), QRect(7200, 3168, 1440, 255), Alignment::Right},
                       {QStringLiteral("Amount"), QRect(8640, 3168, 1446, 255), Alignment::Right},
                   });
}

// Each column starts at or just before the end of the one to its left: rate runs from 7200 to
// 8640, where the amount begins. Widening one therefore means moving those after it. The quantity
// is read from the field the variant names, so the data must hold stockin for an addition and
// stockout for the other two.
std::unique_ptr<Report> build(const Variant &variant, const Form &form)
{
    const Alignment right = Alignment::Right;
    const Alignment centre = Alignment::Centre;
    const QString &money = PrintParts::Money;
    const QList<PrintParts::DetailColumn> lines = {
        {{}, {}, QStringLiteral("serial"), 0, 720, centre},
        {{}, {}, QStringLiteral("itemname"), 864, 3024, Alignment::Left, {}, true},
        {{}, {}, QStringLiteral("Batchno"), 3888, 1020, centre},
        {{}, {}, QStringLiteral("Expiry"), 4896, 855, centre},
        {{}, {}, variant.quantityField, 5760, 867, right, money},
        {{}, {}, QStringLiteral("unit"), 6624, 570, centre},
        {{}, {}, QStringLiteral("rate"), 7200, 1440, right, money},
        {{}, {}, QStringLiteral("grossamt"), 8640, 1446, right, money},
    };
    // The lambda holds variant and form by reference, and the variant may be a temporary of the
    // caller, so it has to run before build() returns.
    return amountsForm(variant.previewCaption, form,
                       [&](Report &report) { addPageHeader(report, variant, form); }, lines,
                       {3200, 240, false, 1440, 8352, 8349});
}

// Holds the positions the addition and reduction share, so that the two forms stay alike; only the
// caption, title and quantity field come from the caller.
Variant adjustment(const QString &caption, const QString &title, const QString &quantityField)
{
    return {caption, title, QRect(4320, 1800, 5760, 400), quantityField, 2448,
            1008,    false, QRect(5760, 3168, 1164, 255)};
}

} // namespace

std::unique_ptr<Report> AddInvAdjustment(const Form &form)
{
    return build(adjustment(QStringLiteral("Add Inventory Adjustment"),
                            QStringLiteral("ADD INVENTORY ADJUSTMENT"), QStringLiteral("stockin")),
                 form);
}

std::unique_ptr<Report> RedInvAdjustment(const Form &form)
{
    return build(adjustment(QStringLiteral("Reduce Inventory Adjustment"),
                            QStringLiteral("REDUCE INVENTORY ADJUSTMENT"),
                            QStringLiteral("stockout")),
                 form);
}

// Prints stockout, the column of a transfer's issuing lines. Title and quantity heading start
// further right than an adjustment's but end at the same place: 5616 + 4464 = 4320 + 5760 = 10080,
// and 5904 + 1020 = 5760 + 1164 = 6924.
std::unique_ptr<Report> InvTransfer(const Form &form)
{
    const Variant transfer{QStringLiteral("Inventory Transfer"),
                           QStringLiteral("INVENTORY TRANSFER"),
                           QRect(5616, 1800, 4464, 400),
                           QStringLiteral("stockout"),
                           1872,
                           1296,
                           true,
                           QRect(5904, 3168, 1020, 255)};
    return build(transfer, form);
}

// Callers must test the result for null before using it, as a kind outside the three has no form.
std::unique_ptr<Report> formOf(int kind, const Form &form)
{
    switch (kind) {
    case DocKind::InventoryAddition: return AddInvAdjustment(form);
    case DocKind::InventoryReduction: return RedInvAdjustment(form);
    case DocKind::InventoryTransfer: return InvTransfer(form);
    default: return nullptr;
    }
}

} // namespace meridex::StockPrintOut
