/*
 * Builds the printed credit and debit notes as Report objects from one shared page design. SReturn
 * and PReturn each pick a Layout and a list of references and pass both to build(), which fills
 * the page header, the tax lines and the closing totals, then attaches the note's lines as print
 * data. Whatever is common to the two notes is placed by fixed numbers in pageHeader() and
 * reportFooter(); the rest comes from the Layout. Nothing is read from the database here: the Note
 * must arrive complete.
 */
#include "documents/common/returnprintouts.h"

#include "documents/common/returnnote.h"
#include "base/formats.h"
#include "platform/report/printparts.h"
#include "platform/report/report.h"

namespace meridex::ReturnPrintOuts {

namespace {

using namespace TradingPrintParts;

constexpr int Width = 10815;
// The width given to bars and rules. The frames of the mark and of the references end here too
// (6480 + 4320 = 10800), so moving one means moving the others.
constexpr int FullWidth = 10800;
const QColor Grey(128, 128, 128);
const QColor PaleGrey(247, 247, 247);

// Where the two notes differ on the page.
struct Layout
{
    QString title;         // the preview's caption
    QString mark;          // VLabel
    int docNoCaptionWidth; // "Serial No."
    int docNoWidth;
    int dateWidth;
    QString partyCaption; // "From: M/s", "To: M/s"
    int partyCaptionLeft;
    int partyCaptionWidth;
    int partyValueLeft;
    int partyValueWidth;
    int referenceCaptionWidth;
    int referenceValueLeft;
    int referenceValueWidth;
    int cancelledTop;
};

// The values are matched to Layout's fields by position alone, and most are plain ints, so two
// swapped numbers still compile. A field added to Layout needs its value at the same place here
// and in debitNote().
Layout creditNote()
{
    return {QStringLiteral("Sale Return / Credit Note"),
            QStringLiteral("CREDIT NOTE"),
            1140,
            1575,
            1590,
            QStringLiteral("From: M/s"),
            50,
            1245,
            1296,
            4752,
            1725,
            8352,
            2304,
            4464};
}

// Caption and value columns are split differently from the credit note's, but the reference values
// end at the same place: 8496 + 2160 = 10656 here, 8352 + 2304 = 10656 there, inside the frame
// that ends at 10800.
Layout debitNote()
{
    return {QStringLiteral("Purchase Return / Debit Note"),
            QStringLiteral("DEBIT NOTE"),
            1152,
            1569,
            1578,
            QStringLiteral("To: M/s"),
            144,
            1005,
            1152,
            5040,
            1872,
            8496,
            2160,
            4176};
}

using PrintParts::font;

// A reference of the note's right-hand block: caption, name of the value, value, top.
struct Reference
{
    QString caption;
    QString name;
    QString value;
    // Measured from the top of the page header band, not from the frame, which spans 2448 to 4173.
    int top;
};

// Positions are left, top, width and height within the band. The blocks stand under each other in
// fixed rows, so a taller one runs into the next unless the tops below it and the band's height
// move too.
void pageHeader(ReportBand &band, const Layout &l, const Note &note,
                const QList<Reference> &references)
{
    band.name = QStringLiteral("Section2");
    band.height = 5700;
    addCompanyHeading(band,
                      PrintParts::letterheadStyle(QRect(2592, 0, 8208, 435),
                                                  PrintParts::letterheadFont(18, true), 4,
                                                  font(9.75), FullWidth),
                      note.heading);
    bar(band, QStringLiteral("HeadBar"), 1584, FullWidth);

    caption(band, QStringLiteral("DocNoCaption"), QRect(0, 1872, l.docNoCaptionWidth, 300),
            QStringLiteral("Serial No."));
    value(band, QStringLiteral("DocNo"), QRect(1152, 1872, l.docNoWidth, 300), note.docNo);
    caption(band, QStringLiteral("DateCaption"), QRect(3312, 1872, 720, 300),
            QStringLiteral("Date"));
    value(band, QStringLiteral("TranDate"), QRect(4032, 1872, l.dateWidth, 300),
          Formats::format(note.date, QStringLiteral("dd-mm-yyyy")));
    // Font and alignment are set through the returned reference before frame() adds the next
    // control, so nothing depends on the reference staying valid after a further add.
    ReportControl &mark =
        band.addLabel(QStringLiteral("VLabel"), QRect(6480, 1800, 4320, 435), l.mark);
    mark.font = font(18, true, true);
    mark.alignment = Alignment::Centre;
    frame(band, QStringLiteral("VLabelFrame"), QRect(6480, 1800, 4320, 435));

    frame(band, QStringLiteral("PartyFrame"), QRect(0, 2448, 6192, 1725));
    const int cl = l.partyCaptionLeft;
    const int cw = l.partyCaptionWidth;
    const int vl = l.partyValueLeft;
    const int vw = l.partyValueWidth;
    caption(band, QStringLiteral("PartyCaption"), QRect(cl, 2592, cw, 285), l.partyCaption);
    value(band, QStringLiteral("PartyName"), QRect(vl, 2592, vw, 285), note.partyName);
    caption(band, QStringLiteral("AddressCaption"), QRect(cl, 2880, cw, 300),
            QStringLiteral("Address"));
    // The address gets 720 of height where the other rows get about 285, room for several lines;
    // it ends at 3600, where the telephone row starts.
    value(band, QStringLiteral("PartyAdd"), QRect(vl, 2880, vw, 720), note.address);
    caption(band, QStringLiteral("TelCaption"), QRect(cl, 3600, cw, 285),
            QStringLiteral("Telephone"));
    value(band, QStringLiteral("PartyTel"), QRect(vl, 3600, vw, 285), note.telephone);
    caption(band, QStringLiteral("GSTCaption"), QRect(cl, 3888, cw, 285),
            QStringLiteral("ST Reg No"));
    value(band, QStringLiteral("PartyGST"), QRect(vl, 3888, vw, 285), note.gstNo);

    frame(band, QStringLiteral("ReferenceFrame"), QRect(6480, 2448, 4320, 1725));
    // The control names derive from the reference's name: "D1Txt" gives the value "D1Txt" and the
    // caption "D1TxtCaption". Names must therefore differ within one list.
    for (const Reference &r : references) {
        caption(band, r.name + QStringLiteral("Caption"),
                QRect(6624, r.top, l.referenceCaptionWidth, 285), r.caption);
        value(band, r.name, QRect(l.referenceValueLeft, r.top, l.referenceValueWidth, 285),
              r.value);
    }

    caption(band, QStringLiteral("DescCaption"), QRect(50, 4464, 1245, 300),
            QStringLiteral("Description"));
    value(band, QStringLiteral("DescLbl"), QRect(1296, 4464, 9504, 285), note.remarks);
    band.addLine(QStringLiteral("DescRule"), QRect(1296, 4770, 9504, 0)).foreColor = Grey;
    // The banner is 720 high. On a credit note it starts level with the description (4464), on a
    // debit note just under the two frames (4176).
    addCancelledBanner(band, QRect(0, l.cancelledTop, FullWidth, 720), 27.75, note);
    bar(band, QStringLiteral("ColumnBar"), 5040, FullWidth);
    rule(band, QStringLiteral("ColumnRule"), 5616, FullWidth);
}

void reportFooter(ReportBand &band, const Note &note)
{
    band.name = QStringLiteral("Section7");
    band.height = 3315;
    rule(band, QStringLiteral("TotalsRule"), 288, FullWidth);
    bar(band, QStringLiteral("TotalsBar"), 576, FullWidth);
    caption(band, QStringLiteral("WordsCaption"), QRect(0, 864, 1875, 285),
            QStringLiteral("Amount in Words :"));
    band.addLabel(QStringLiteral("WrdsLbl"), QRect(0, 1152, 5760, 1155), note.amountInWords).font =
        font(9);
    frame(band, QStringLiteral("AmountsFrame"), QRect(6624, 864, 4185, 1152));
    // The two rectangles carry a top of 0 because the block's top is given once, in amounts.top;
    // 1008 leaves 144 below the upper edge of the frame at 864.
    AmountsPlace amounts;
    amounts.top = 1008;
    amounts.caption = QRect(6768, 0, 2295, 285);
    amounts.value = QRect(9072, 0, 1590, 285);
    amounts.backColor = PaleGrey;
    addAmounts(band, amounts, note);
    ReportControl &signature =
        band.addLabel(QStringLiteral("SignatureCaption"), QRect(0, 2592, 2160, 285),
                      QStringLiteral("Authorized Signatures"));
    signature.font = font(9, true, true);
    // The signing line begins where the caption ends (2160) and lies at its foot: 2592 + 285 =
    // 2877, the line at 2880.
    band.addLine(QStringLiteral("SignatureRule"), QRect(2160, 2880, 2880, 0)).foreColor = Grey;
    band.addLabel(QStringLiteral("PrintByLbl"), QRect(0, 3024, 5040, 285),
                  QStringLiteral("Prepared By: ") + note.heading.userName)
        .font = font(9, false, true);
}

// The heading goes into the page header and the totals into the report footer, so the heading
// belongs to each page and the totals come once, after the last line. The report header and page
// footer are given a name only.
std::unique_ptr<Report> build(const Layout &layout, const Note &note,
                              const QList<Reference> &references)
{
    auto report = std::make_unique<Report>();
    report->title = layout.title;
    report->page.leftMargin = 300;
    report->page.rightMargin = 200;
    report->page.topMargin = 300;
    report->page.bottomMargin = 200;
    report->reportHeader.name = QStringLiteral("Section6");
    pageHeader(report->pageHeader, layout, note, references);
    report->detail.name = QStringLiteral("Section1");
    report->detail.height = 435;
    report->pageFooter.name = QStringLiteral("Section3");
    reportFooter(report->reportFooter, note);
    // 5184 lies between the column bar at 5040 and the column rule at 5616 set in pageHeader();
    // keep it between them when either moves.
    addTaxLines(*report, 5184, note.heading);
    setPrintData(*report, note.lines, note.onEnd);
    return report;
}

} // namespace

// Stored ISO text such as 2024-03-05 prints as 05-03-2024. Text like "as agreed" comes back
// unchanged, since a vendor's invoice date is typed freely and must not vanish from the print.
QString printedDate(const QString &text)
{
    const QDate date = ReturnNote::dateOfText(text);
    return date.isValid() ? Formats::format(date, QStringLiteral("dd-mm-yyyy")) : text;
}

std::unique_ptr<Report> SReturn(const Note &note)
{
    // Three references use the first, third and fifth of the rows that stand 288 apart from 2592,
    // which spreads them over the same frame the debit note fills with five.
    return build(creditNote(), note,
                 {{QStringLiteral("Terms of Payment"), QStringLiteral("Nature"), note.terms, 2592},
                  {QStringLiteral("Sale Invoice No."), QStringLiteral("D1Txt"), note.d1, 3168},
                  {QStringLiteral("Sale Invoice Date"), QStringLiteral("D1DtTxt"),
                   printedDate(note.d1Date), 3744}});
}

std::unique_ptr<Report> PReturn(const Note &note)
{
    // Here D2 is the returned bill and D1 the vendor's invoice, whereas on a credit note D1 is the
    // returned document. The last row ends at 3744 + 285 = 4029, inside the frame's 4173, so a
    // sixth row would not fit.
    return build(debitNote(), note,
                 {{QStringLiteral("Terms of Payment"), QStringLiteral("Nature"), note.terms, 2592},
                  {QStringLiteral("Purchase No."), QStringLiteral("D2Txt"), note.d2, 2880},
                  {QStringLiteral("Purchase Date"), QStringLiteral("D2DtTxt"),
                   printedDate(note.d2Date), 3168},
                  {QStringLiteral("Vendor Invoice No."), QStringLiteral("D1Txt"), note.d1, 3456},
                  {QStringLiteral("Vendor Invoice Date"), QStringLiteral("D1DtTxt"),
                   printedDate(note.d1Date), 3744}});
}

} // namespace meridex::ReturnPrintOuts
