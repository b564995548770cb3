/*
 * Lays out the printed account ledgers, balance lists, balance sheet and income statement as
 * banded Report objects. A public builder creates the report, directly or through balancesReport
 * or statementReport, fills its bands with the small helpers, binds the caller's data with
 * setDataSource and returns ownership in a unique_ptr. Nothing is queried or rendered here: fields
 * and sums just name the data columns they read, while ready-made balances and captions arrive in
 * the text structures. The Column constants tie headings, detail fields and totals to the same
 * horizontal positions. Groups have to be added before their bands are touched through groups[n],
 * and no state is kept between calls.
 */
#include "reports/accounts/accountprintouts.h"

#include "base/formats.h"
#include "platform/report/printheading.h"
#include "platform/report/printparts.h"
#include "platform/report/report.h"
#include "platform/report/reportdata.h"

namespace meridex::AccountPrintOuts {

namespace {

// The column sets below are laid out against this width, so changing it alone would move the
// centred titles and full-width rules but leave the columns where they are.
constexpr int Width = 10400; // printable width of an A4 page with the default margins
using PrintParts::Money;
// The part after the semicolon is the negative form, so -1234.5 reads (1234.50). There is no
// thousands separator, unlike in WholeUnits.
const QString Plain = QStringLiteral("0.00;(0.00)");
// Used for the statement amounts, without decimals: -1250 reads (1,250).
const QString WholeUnits = QStringLiteral("#,##0;(#,##0)");
const QColor Grey(224, 224, 224);

using PrintParts::font;

// The horizontal place of a column, in the units of Width. Top and height are passed separately,
// so one Column can serve a heading, a detail field and a total in different bands and keep them
// in line.
struct Column
{
    int left;
    int width;
    Alignment alignment;
};

// Returns the control in the band, so a caller can still change it: the titles replace the 9 point
// font set here by assigning to .font on the result.
ReportControl &label(ReportBand &band, const QString &name, const QRect &rect,
                     const QString &caption, Alignment alignment = Alignment::Left,
                     bool bold = false)
{
    return PrintParts::label(band, name, rect, caption, font(9, bold), alignment);
}

// The data column also becomes the control's name. A caller that needs another name, or looks the
// control up later, assigns .name on the returned reference.
ReportControl &field(ReportBand &band, const QString &column, const Column &at, int top,
                     const QString &format = {}, int height = 250)
{
    return PrintParts::field(band, column, QRect(at.left, top, at.width, height), column, format,
                             at.alignment);
}

// Names the control "Sum" plus the column, so "debit" gives "Sumdebit". Summing one column in
// several bands of a report repeats that name, which is why some callers rename the result. Of the
// Column just left and width are used; its alignment is not passed on.
ReportControl &sum(ReportBand &band, const QString &column, const Column &at, int top,
                   const QString &format)
{
    return PrintParts::sum(band, QStringLiteral("Sum") + column, QRect(at.left, top, at.width, 260),
                           column, format);
}

// The company's name across the top of the report header, then the report's own lines.
void companyName(ReportBand &band, const Signature &signature)
{
    // Takes the top 400 of the band, which may be a report header or a page header. The callers
    // set the band's height and start their own lines below, at 440 or lower.
    ReportControl &name =
        band.addLabel(QStringLiteral("CoName"), {0, 0, Width, 400}, signature.company);
    name.font = font(14, true);
    name.alignment = Alignment::Centre;
}

// A rule, "Date %d", "Page  %p  of  %P" and the printing user at the bottom of every page.
void pageFooter(Report &report, const QString &name, const Signature &signature)
{
    report.pageFooter.name = name;
    PrintParts::addPageFooter(report.pageFooter, Width, signature.user,
                              {380, 40, 100, 250, true, Width - 6800});
}

// ---- Ledgers ----

namespace Ledger {
// The ledger columns touch without gaps and end at Width: 9300 + 1100 = 10400. Widening one means
// moving those to its right and taking the space from another.
const Column Date{0, 900, Alignment::Centre};
const Column Reference{900, 1100, Alignment::Centre};
const Column Description{2000, 3300, Alignment::Left};
const Column Debit{5300, 1300, Alignment::Right};
const Column Credit{6600, 1300, Alignment::Right};
const Column Balance{7900, 1400, Alignment::Right};
const Column Status{9300, 1100, Alignment::Centre};
} // namespace Ledger

using PrintParts::DetailColumn;

// A column of a print-out's lines at at: its field shows column in format; its heading, when it
// has a name, is caption in bold.
DetailColumn cell(const Column &at, const QString &column, const QString &headingName = {},
                  const QString &caption = {}, const QString &format = {})
{
    // The values are positional and must follow the member order of DetailColumn. An empty
    // headingName is what makes headings() leave the column out. Settings not given here, such as
    // canGrow or headingWidth, are assigned afterwards by the functions that build the lists.
    return {headingName, caption, column, at.left, at.width, at.alignment, format};
}

// The headings of the columns that have one, height high at top.
void headings(ReportBand &band, const QList<DetailColumn> &columns, int top, int height)
{
    // Status columns have no heading name and are dropped here, but they stay in the caller's
    // list, so detailLine still prints their fields.
    QList<DetailColumn> headed;
    for (const DetailColumn &c : columns)
        if (!c.headingName.isEmpty())
            headed << c;
    PrintParts::addHeadings(band, headed, top, height, font(9, true));
}

// The detail band name, a line of the columns' fields.
void detailLine(ReportBand &detail, const QString &name, const QList<DetailColumn> &columns)
{
    detail.name = name;
    // Slightly more than the 250 of the fields, which leaves 10 between one line and the next.
    detail.height = 260;
    // Callers pass the same list here and to headings(), which keeps the fields under their
    // captions.
    PrintParts::addFields(detail, columns, 0, 250);
}

// The shaded band of the grand totals with "Totals  " and the currency symbol over caption.
ReportBand &totalsFooter(Report &report, const Signature &signature, const Column &caption)
{
    // The report footer closes the whole report, so these are grand totals. accLedgerMulti does
    // not use this helper, because it totals per account in its group footer.
    ReportBand &footer = report.reportFooter;
    footer.name = QStringLiteral("Section5");
    // Callers place their totals at top 60 with a height of 260, ending at 320 and so inside the
    // band.
    footer.height = 380;
    footer.shading = Grey;
    // Right-aligned in a text column, so the caption ends next to the figures: in the ledger,
    // Description ends at 5300, where Debit begins.
    label(footer, QStringLiteral("TtlLbl"), {caption.left, 60, caption.width, 260},
          QStringLiteral("Totals  ") + signature.currencySymbol, Alignment::Right, true);
    return footer;
}

// The columns of a ledger line; the amounts' headings carry the currency symbol.
QList<DetailColumn> ledgerColumns(const Signature &signature)
{
    using namespace Ledger;
    // The symbol goes into the headings because the amounts themselves are printed without it.
    const QString &currency = signature.currencySymbol;
    QList<DetailColumn> columns{
        cell(Date, QStringLiteral("trandate"), QStringLiteral("DateCaption"),
             QStringLiteral("Date"), QStringLiteral("dd-MM-yy")),
        cell(Reference, QStringLiteral("tranrefshort"), QStringLiteral("TranCaption"),
             QStringLiteral("Tran. No.")),
        cell(Description, QStringLiteral("desc"), QStringLiteral("DescCaption"),
             QStringLiteral("Description")),
        cell(Debit, QStringLiteral("debit"), QStringLiteral("Lbl1"),
             QStringLiteral("Debit ") + currency, Money),
        cell(Credit, QStringLiteral("credit"), QStringLiteral("Lbl2"),
             QStringLiteral("Credit ") + currency, Money),
        cell(Balance, QStringLiteral("balance"), QStringLiteral("Lbl3"),
             QStringLiteral("Balance ") + currency, Money),
        cell(Status, QStringLiteral("status")),
    };
    // Index 2 is Description in the list above; a column inserted before it would shift the index.
    // Growing lets a long description run over several lines instead of being cut at the column's
    // width.
    columns[2].canGrow = true;
    return columns;
}

// ---- Balances ----

namespace Period {
// These columns also touch and end at Width, 9600 + 800 = 10400. A status column has to stay
// directly right of its balance, since headings and totals are drawn across the pair.
const Column Code{0, 1000, Alignment::Left};
const Column Name{1000, 2800, Alignment::Left};
const Column Opening{3800, 1300, Alignment::Right};
const Column OpeningStatus{5100, 700, Alignment::Centre};
const Column Debits{5800, 1250, Alignment::Right};
const Column Credits{7050, 1250, Alignment::Right};
const Column Closing{8300, 1300, Alignment::Right};
const Column ClosingStatus{9600, 800, Alignment::Centre};
} // namespace Period

namespace AsOn {
// The detail columns fill the width without gaps: 0 to 1300, 6200, 8200 and 10400.
const Column Code{0, 1300, Alignment::Left};
const Column Name{1300, 4900, Alignment::Left};
const Column Debits{6200, 2000, Alignment::Right};
const Column Credits{8200, 2200, Alignment::Right};
// Starts at 6200 like Debits. The two do not collide, because this one is used in the type and sub
// type lines, above the captions and the detail rows.
const Column TypeBalance{6200, 2000, Alignment::Right};
const Column TypeStatus{8300, 900, Alignment::Centre};
} // namespace AsOn

// A balances report titled caption: its header (the company, the heading as ReportLabel and the
// date line), its page header and the page footer.
std::unique_ptr<Report> balancesReport(const QString &caption, const Signature &signature,
                                       const QString &heading, const QString &dateLine)
{
    // The result is a frame without detail line, totals or data source. The caller adds those, and
    // gives the page header a height if it puts captions there.
    auto report = std::make_unique<Report>();
    report->title = caption;
    ReportBand &header = report->reportHeader;
    header.name = QStringLiteral("Section4");
    header.height = 1100;
    companyName(header, signature);
    // The label comes back in 9 point bold; the assignment at the end of the statement raises it
    // to 11.
    label(header, QStringLiteral("ReportLabel"), {0, 440, Width, 300}, heading, Alignment::Centre,
          true)
        .font = font(11, true);
    label(header, QStringLiteral("ReportDate"), {0, 780, Width, 260}, dateLine, Alignment::Centre);
    report->pageHeader.name = QStringLiteral("Section2");
    pageFooter(*report, QStringLiteral("Section3"), signature);
    return report;
}

// A grey strip behind column captions, used where shading the whole band would also colour other
// content or spacing. It is 300 high and its callers put captions of height 250 at 30 below its
// top, so they end at 280, within the strip. Both colours are grey, so the outline matches the
// fill.
void headingsBox(ReportBand &band, int top)
{
    ReportControl &box = band.addBox(QStringLiteral("HeadingBox"), {0, top, Width, 300});
    box.backColor = Grey;
    box.foreColor = Grey;
}

// The columns of the opening, period and closing balances; the balances' headings span their
// status columns.
QList<DetailColumn> periodColumns(const QString &codeCaption, const QString &nameCaption)
{
    using namespace Period;
    QList<DetailColumn> columns{
        cell(Code, QStringLiteral("acccode"), QStringLiteral("CodeCaption"), codeCaption),
        cell(Name, QStringLiteral("accname"), QStringLiteral("NameCaption"), nameCaption),
        cell(Opening, QStringLiteral("obalance"), QStringLiteral("OpeningCaption"),
             QStringLiteral("Opening Balance"), Money),
        cell(OpeningStatus, QStringLiteral("ostatus")),
        cell(Debits, QStringLiteral("debits"), QStringLiteral("DebitCaption"),
             QStringLiteral("Debit"), Money),
        cell(Credits, QStringLiteral("credits"), QStringLiteral("CreditCaption"),
             QStringLiteral("Credit"), Money),
        cell(Closing, QStringLiteral("cbalance"), QStringLiteral("ClosingCaption"),
             QStringLiteral("Closing Balance"), Money),
        cell(ClosingStatus, QStringLiteral("cstatus")),
    };
    // Indexes 2 and 6 are the opening and closing balance, each followed by its status column
    // without a heading. The captions are therefore centred over both: 1300 + 700 = 2000 for
    // opening and 1300 + 800 = 2100 for closing. Just the heading widens; the amount field keeps
    // its own width. Reordering the list means changing these indexes.
    for (const int balance : {2, 6}) {
        columns[balance].headingWidth = columns[balance].width + columns[balance + 1].width;
        columns[balance].headingAlignment = Alignment::Centre;
    }
    return columns;
}

// The shaded captions of the period columns at top and the detail line under them.
void periodLines(Report &report, ReportBand &band, int top, const QString &codeCaption,
                 const QString &nameCaption)
{
    // One list feeds both the captions in band and the detail line, so they cannot drift apart.
    // The band's height stays with the caller and must reach at least top + 300 to hold the box.
    const QList<DetailColumn> columns = periodColumns(codeCaption, nameCaption);
    headingsBox(band, top);
    headings(band, columns, top + 30, 250);
    detailLine(report.detail, QStringLiteral("Section1"), columns);
}

// Totals caption, the window's opening and closing totals and the summed debits and credits.
void periodFooter(Report &report, const Signature &signature, const PeriodTexts &texts)
{
    using namespace Period;
    ReportBand &footer = totalsFooter(report, signature, Name);
    // The opening and closing totals are finished texts from the caller, not sums over the rows,
    // so they must belong to the same data. They span the balance and its status column, here 3800
    // to 5800.
    label(footer, QStringLiteral("OBLbl"),
          {Opening.left, 60, Opening.width + OpeningStatus.width, 260}, texts.openingTotal,
          Alignment::Right, true);
    // These two are summed from the rows by the report, in contrast to the ready-made texts on
    // either side.
    sum(footer, QStringLiteral("debits"), Debits, 60, Plain);
    sum(footer, QStringLiteral("credits"), Credits, 60, Plain);
    label(footer, QStringLiteral("CBLbl"),
          {Closing.left, 60, Closing.width + ClosingStatus.width, 260}, texts.closingTotal,
          Alignment::Right, true);
}

// The type and sub type groups of the grouped trial balances: code, name and closing balance,
// in bold.
void typeGroups(Report &report, const Column &balance, const Column &status)
{
    // The order of the calls sets the nesting: the first group becomes groups[0], the types, and
    // the second groups[1], the sub types inside them. The detail rows come from the third member.
    // The mixed case of the names is part of them.
    report.addGroup(QStringLiteral("Level1"));
    report.addGroup(QStringLiteral("level2"));
    report.detailMember = QStringLiteral("level3");
    // Fills the header of one existing group, so it has to run after the addGroup calls above. The
    // balance and status positions come from the report being built, which puts the group's
    // balance over the matching figures of its detail lines.
    const auto level = [&](int group, const QString &header, const QString &footer,
                           const DetailColumn &id, const DetailColumn &name, int points) {
        ReportBand &band = report.groups[group].header;
        band.name = header;
        // Keeps the band from being split over two pages. That matters most for the sub types,
        // whose header also receives the column captions from the callers.
        band.keepTogether = true;
        const QList<DetailColumn> columns{id, name,
                                          cell(balance, QStringLiteral("tbalance"), {}, {}, Money),
                                          cell(status, QStringLiteral("tstatus"))};
        // The fields end at 290. Content that a caller adds to the same header has to start below
        // that, as the caption box at 340 does.
        PrintParts::addFields(band, columns, 40, 250, font(points, true));
        report.groups[group].footer.name = footer;
    };
    level(0, QStringLiteral("Section6"), QStringLiteral("Section7"),
          cell({0, 900, Alignment::Left}, QStringLiteral("TypeID")),
          cell({900, 5000, Alignment::Left}, QStringLiteral("Type")), 10);
    // The sub types are indented by 200 and set one point smaller to show the nesting. Both
    // levels' names end at 5900 (900 + 5000 and 1200 + 4700), clear of the balance at 6200 or
    // 8300.
    level(1, QStringLiteral("Section8"), QStringLiteral("Section9"),
          cell({200, 1000, Alignment::Left}, QStringLiteral("level2id")),
          cell({1200, 4700, Alignment::Left}, QStringLiteral("l2accname")), 9);
    // Just the type header gets its height and shading here. The sub type header is sized by the
    // callers, because they append the column captions to it.
    ReportBand &types = report.groups[0].header;
    types.height = 340;
    types.shading = Grey;
}

} // namespace

Signature signature(const PrintHeading &heading)
{
    // Positional as well: company, currency symbol and user have to stay in the member order of
    // Signature.
    return {heading.company.name, heading.currencySymbol, heading.userName};
}

// The ledger of a single account, so the account is named once in the report header and no groups
// are needed. The balances brought forward and closing come from texts, while debit and credit are
// totalled from lines; the two sources must cover the same period for the figures to agree.
std::unique_ptr<Report> accLedger(const Signature &signature, const LedgerTexts &texts,
                                  const QSharedPointer<ReportData> &lines)
{
    using namespace Ledger;
    auto report = std::make_unique<Report>();
    report->title = QStringLiteral("Accounts Ledgers");

    ReportBand &header = report->reportHeader;
    header.name = QStringLiteral("Section4");
    header.height = 1060;
    companyName(header, signature);
    label(header, QStringLiteral("LedgerCode"), {0, 460, 1400, 280}, texts.code, Alignment::Left,
          true);
    label(header, QStringLiteral("LedgerAcc"), {1500, 460, Width - 1500, 280}, texts.name,
          Alignment::Left, true);
    label(header, QStringLiteral("LedgerDate"), {0, 770, Width, 260}, texts.periodLine);

    // The headings and the brought-forward row stand at the top of every page.
    ReportBand &pageHeader = report->pageHeader;
    pageHeader.name = QStringLiteral("Section2");
    // Holds two rows: the headings from 40 to 300 and the brought-forward row from 330 to 580.
    pageHeader.height = 620;
    pageHeader.shading = Grey;
    const QList<DetailColumn> columns = ledgerColumns(signature);
    headings(pageHeader, columns, 40, 260);
    label(pageHeader, QStringLiteral("Bal1"), {Description.left, 330, Description.width, 250},
          texts.broughtForward);
    // A label holds fixed text, so the amount is formatted here rather than by a field: 1234.5
    // becomes 1,234.50. Its side is printed separately in the status column.
    label(pageHeader, QStringLiteral("Bal2"), {Balance.left, 330, Balance.width, 250},
          Formats::format(texts.broughtForwardAmount, QStringLiteral("#,##0.00")),
          Alignment::Right);
    label(pageHeader, QStringLiteral("Bal3"), {Status.left, 330, Status.width, 250},
          texts.broughtForwardSide, Alignment::Centre);

    detailLine(report->detail, QStringLiteral("Section1"), columns);
    pageFooter(*report, QStringLiteral("Section3"), signature);

    ReportBand &footer = totalsFooter(*report, signature, Description);
    sum(footer, QStringLiteral("debit"), Debit, 60, Money);
    sum(footer, QStringLiteral("credit"), Credit, 60, Money);
    // The closing balance is taken from texts; adding up the balance column would count the
    // balance of one line after another. It stands under Balance, with its side under Status.
    label(footer, QStringLiteral("Total1"), {Balance.left, 60, Balance.width, 260},
          Formats::format(texts.closingBalance, QStringLiteral("#,##0.00")), Alignment::Right,
          true);
    label(footer, QStringLiteral("Total2"), {Status.left, 60, Status.width, 260}, texts.closingSide,
          Alignment::Centre, true);

    report->setDataSource(lines);
    return report;
}

// Prints many accounts in one report: ParentCmd supplies a group per account and ChildCmd its
// lines. What accLedger puts in the report and page headers is in the group header here, read from
// the account's row instead of from texts. Totals are in the group footer and there is no grand
// total over the accounts.
std::unique_ptr<Report> accLedgerMulti(const Signature &signature, const QString &periodLine,
                                       bool period, bool newPagePerLedger,
                                       const QSharedPointer<ReportData> &ledgers)
{
    using namespace Ledger;
    auto report = std::make_unique<Report>();
    report->title = QStringLiteral("Account Ledgers");

    ReportBand &pageHeader = report->pageHeader;
    pageHeader.name = QStringLiteral("Section6");
    pageHeader.height = 460;
    // In the page header rather than a report header, so the company's name also appears on the
    // pages of later accounts.
    companyName(pageHeader, signature);

    report->addGroup(QStringLiteral("ParentCmd"));
    report->detailMember = QStringLiteral("ChildCmd");
    ReportGroup &account = report->groups[0];
    ReportBand &group = account.header;
    group.name = QStringLiteral("Section2");
    // The headings end at 660 + 260 = 920, so 930 is enough without a period. The brought-forward
    // row runs from 930 to 1180 and needs the 1200. This choice and the visible flags below must
    // follow the same condition, or the row is cut off or an empty gap remains.
    group.height = period ? 1200 : 930;
    group.keepTogether = true;
    // Runs from 40 to 640 and backs two rows: account code and name at 80, and the period line at
    // 360, which ends at 610. The column headings start below it at 660.
    ReportControl &band = group.addBox(QStringLiteral("AccountBox"), {0, 40, Width, 600});
    band.backColor = Grey;
    band.foreColor = Grey;
    field(group, QStringLiteral("AccCode"), {0, 1300, Alignment::Left}, 80).font = font(10, true);
    field(group, QStringLiteral("AccountName"), {1300, Width - 1300, Alignment::Left}, 80).font =
        font(10, true);
    label(group, QStringLiteral("DateLbl"), {0, 360, Width, 250}, periodLine);
    const QList<DetailColumn> columns = ledgerColumns(signature);
    headings(group, columns, 660, 260);
    ReportControl &bbf1 =
        label(group, QStringLiteral("BBF1"), {Description.left, 930, Description.width, 250},
              QStringLiteral("Balance Brought Forward ..."));
    bbf1.visible = period;
    // field() names the control after its column, so it is renamed at once. The lookups by BBF2
    // and BBF3 below depend on these names and have to come after the renaming.
    field(group, QStringLiteral("opbalance"), Balance, 930, Money).name = QStringLiteral("BBF2");
    field(group, QStringLiteral("opstatus"), Status, 930).name = QStringLiteral("BBF3");
    group.control(QStringLiteral("BBF2"))->visible = period;
    group.control(QStringLiteral("BBF3"))->visible = period;

    detailLine(report->detail, QStringLiteral("Section1"), columns);

    ReportBand &footer = account.footer;
    footer.name = QStringLiteral("Section3");
    footer.height = 420;
    // When set, the break follows the account's totals, so the next account starts on a new page.
    // Otherwise the accounts run on one after another.
    footer.pageBreakAfter = newPagePerLedger;
    // Zero height makes this a horizontal rule. It starts at the Debit column and covers 10400 -
    // 5300 = 5100, up to the right edge.
    footer.addLine(QStringLiteral("TotalsLine"), {Debit.left, 30, Width - Debit.left, 0});
    label(footer, QStringLiteral("TtlLbl"), {Description.left, 80, Description.width, 260},
          QStringLiteral("Totals  ") + signature.currencySymbol, Alignment::Right, true);
    sum(footer, QStringLiteral("debit"), Debit, 80, Plain);
    sum(footer, QStringLiteral("credit"), Credit, 80, Plain);
    // The closing balance and its side are read from the account's row, not summed; just debit and
    // credit are totalled from the lines.
    field(footer, QStringLiteral("clbalance"), Balance, 80, Plain).font = font(9, true);
    field(footer, QStringLiteral("clstatus"), Status, 80).font = font(9, true);

    pageFooter(*report, QStringLiteral("Section7"), signature);
    report->setDataSource(ledgers);
    return report;
}

namespace {

// An account's balance as on the date: code, name, debit or credit.
QList<DetailColumn> asOnColumns()
{
    using namespace AsOn;
    // The side of a balance shows in which of the two amount columns it stands, so there is no
    // status column in this list.
    return {
        cell(Code, QStringLiteral("AccCode"), QStringLiteral("CodeCaption"),
             QStringLiteral("Acc Code")),
        cell(Name, QStringLiteral("AccName"), QStringLiteral("NameCaption"),
             QStringLiteral("Account Name")),
        cell(Debits, QStringLiteral("Debits"), QStringLiteral("DebitCaption"),
             QStringLiteral("Debit"), Money),
        cell(Credits, QStringLiteral("Credits"), QStringLiteral("CreditCaption"),
             QStringLiteral("Credit"), Money),
    };
}

// The captions of the as-on columns at top in band, the detail line under them and the grand
// totals of both columns.
void asOnLines(Report &report, ReportBand &band, int top, const Signature &signature)
{
    using namespace AsOn;
    const QList<DetailColumn> columns = asOnColumns();
    headings(band, columns, top, 250);
    detailLine(report.detail, QStringLiteral("Section1"), columns);
    ReportBand &footer = totalsFooter(report, signature, Name);
    // The totals read Debits2 and Credits2, not the Debits and Credits shown in the lines, so the
    // data has to supply both pairs. They are renamed because accBalRpt2 sums the same columns in
    // its sub type footer, and both controls would otherwise be called SumDebits2 or SumCredits2.
    sum(footer, QStringLiteral("Debits2"), Debits, 60, Money).name = QStringLiteral("TotalDebits");
    sum(footer, QStringLiteral("Credits2"), Credits, 60, Money).name =
        QStringLiteral("TotalCredits");
}

// Changes just the printed heading. The reports that use it keep "Trial Balance" as their title
// for either value.
QString balancesHeading(bool allAccounts)
{
    return allAccounts ? QStringLiteral("Trial Balance") : QStringLiteral("Accounts Balances");
}

} // namespace

// The trial balance as on a date, grouped by type and sub type, with subtotals for each sub type
// and grand totals at the end. The captions are in the sub type header, so they are repeated above
// each block of accounts instead of at the top of the page.
std::unique_ptr<Report> accBalRpt2(const Signature &signature, bool allAccounts,
                                   const QString &dateLine, const QSharedPointer<ReportData> &data)
{
    using namespace AsOn;
    std::unique_ptr<Report> report = balancesReport(QStringLiteral("Trial Balance"), signature,
                                                    balancesHeading(allAccounts), dateLine);
    // Has to come first, because it adds the groups whose header and footer are filled below.
    typeGroups(*report, TypeBalance, TypeStatus);

    ReportBand &subTypes = report->groups[1].header;
    // The sub type's own line takes 40 to 290, the grey box 340 to 640 and the captions 370 to
    // 620.
    subTypes.height = 680;
    headingsBox(subTypes, 340);
    asOnLines(*report, subTypes, 370, signature);

    ReportBand &subTotals = report->groups[1].footer;
    subTotals.height = 340;
    subTotals.addLine(QStringLiteral("SubTotalLine"), {Debits.left, 20, Width - Debits.left, 0});
    // Same columns as the grand totals, but in the sub type's footer, so the figures belong to one
    // sub type. These keep the default names with the "Sum" prefix.
    sum(subTotals, QStringLiteral("Debits2"), Debits, 50, Money);
    sum(subTotals, QStringLiteral("Credits2"), Credits, 50, Money);

    report->setDataSource(data);
    return report;
}

// The ungrouped form of accBalRpt2: no types and no subtotals. Without a group header the captions
// go to the page header, which holds nothing else and can be shaded as a whole instead of using
// headingsBox.
std::unique_ptr<Report> accBalRptRange2(const Signature &signature, const QString &dateLine,
                                        const QSharedPointer<ReportData> &data)
{
    std::unique_ptr<Report> report = balancesReport(QStringLiteral("Account Balances"), signature,
                                                    QStringLiteral("Accounts Balances"), dateLine);
    ReportBand &pageHeader = report->pageHeader;
    pageHeader.height = 340;
    pageHeader.shading = Grey;
    asOnLines(*report, pageHeader, 40, signature);
    report->setDataSource(data);
    return report;
}

// The grouped trial balance over a period, with opening balance, movements and closing balance. It
// shares its groups with accBalRpt2 but has no sub type totals; the grand totals mix sums with
// texts from the caller.
std::unique_ptr<Report> accBalRpt(const Signature &signature, bool allAccounts,
                                  const PeriodTexts &texts, const QSharedPointer<ReportData> &data)
{
    std::unique_ptr<Report> report = balancesReport(QStringLiteral("Trial Balance"), signature,
                                                    balancesHeading(allAccounts), texts.dateLine);
    // The balance of a type or sub type is placed in the closing columns, directly over the
    // closing balances of its accounts.
    typeGroups(*report, Period::Closing, Period::ClosingStatus);
    ReportBand &subTypes = report->groups[1].header;
    subTypes.height = 680;
    periodLines(*report, subTypes, 340, QStringLiteral("Acc Code"), QStringLiteral("Account Name"));
    periodFooter(*report, signature, texts);
    report->setDataSource(data);
    return report;
}

std::unique_ptr<Report> flatBalances(FlatBalances kind, const Signature &signature,
                                     const PeriodTexts &texts,
                                     const QSharedPointer<ReportData> &data)
{
    struct Kind
    {
        // Becomes the title of the Report object, while the title member below is the heading
        // printed on the page. They differ for the first kind.
        const char *caption;
        const char *title;
        const char *codeHeading;
        const char *nameHeading;
    };
    // Indexed by the numeric value of FlatBalances, so the rows must stay in the enumerators'
    // order, starting at 0 without gaps. A new kind needs its row at the same position; nothing
    // here checks the range.
    static constexpr Kind Kinds[] = {
        {"Account Balances", "Accounts Balances", "AccCode", "Account Name"},
        {"Customers' Balances", "Customers' Balances", "Acc Code", "Customer Name"},
        {"Vendors' Balances", "Vendors' Balances", "Acc Code", "Vendor Name"},
        {"Cash & Banks Balances", "Cash & Banks Balances", "Acc Code", "Account Name"},
    };
    const Kind &shown = Kinds[static_cast<int>(kind)];
    std::unique_ptr<Report> report = balancesReport(QString::fromUtf8(shown.caption), signature,
                                                    QString::fromUtf8(shown.title), texts.dateLine);
    ReportBand &pageHeader = report->pageHeader;
    // The caption box takes the first 300, which leaves 40 unshaded before the first line.
    pageHeader.height = 340;
    periodLines(*report, pageHeader, 0, QString::fromUtf8(shown.codeHeading),
                QString::fromUtf8(shown.nameHeading));
    periodFooter(*report, signature, texts);
    report->setDataSource(data);
    return report;
}

namespace {

// The heading of the two statements: the company, the title, the date line, the amount column's
// caption and a rule.
void statementHeading(ReportBand &band, const Signature &signature, const QString &title,
                      const QString &dateName, const QString &dateLine)
{
    // Sets the whole layout of the band, down to the rule at 1420. The caller chooses which band:
    // the balance sheet uses the page header and the income statement the report header.
    band.height = 1500;
    companyName(band, signature);
    label(band, QStringLiteral("TitleLbl"), {0, 440, Width, 300}, title, Alignment::Centre, true)
        .font = font(12, true);
    label(band, dateName, {0, 780, Width, 260}, dateLine, Alignment::Centre);
    // Repeats the left edge and width of StatementAmount as numbers, so the caption has to be
    // moved together with that column.
    label(band, QStringLiteral("Ttl"), {7900, 1100, 2500, 260},
          QStringLiteral("Amount ") + signature.currencySymbol, Alignment::Right, true);
    band.addLine(QStringLiteral("HeadLine"), {0, 1420, Width, 0});
}

// Shared by the rows and by the totals of both statements, so the figures stand in one column up
// to the right edge: 7900 + 2500 = 10400.
const Column StatementAmount{7900, 2500, Alignment::Right};

// A statement titled title: heads (groups[0], outer) with their components (groups[1], inner,
// the component's name at natureLeft) and the rows of detail, each a name (Type, as wide as
// type) and the amount of column in whole units; the page footer.
std::unique_ptr<Report> statementReport(const Signature &signature, const QString &title,
                                        const QStringList &members, int natureLeft,
                                        const Column &type, const QString &column)
{
    auto report = std::make_unique<Report>();
    report->title = title;
    // members needs three names in this order: outer group, inner group, detail rows. The outer
    // group's bands, the statement heading and the data source are left to the caller.
    report->addGroup(members[0]);
    report->addGroup(members[1]);
    report->detailMember = members[2];
    ReportGroup &components = report->groups[1];
    components.header.name = QStringLiteral("NatureHeader");
    components.header.height = 300;
    field(components.header, QStringLiteral("AccNatureTop"), {natureLeft, 6000, Alignment::Left},
          30)
        .font = font(10, true);
    components.footer.name = QStringLiteral("NatureFooter");

    ReportBand &detail = report->detail;
    detail.name = QStringLiteral("Detail");
    detail.height = 260;
    // Both callers end this column at 7400 (900 + 6500 and 600 + 6800), which keeps the names
    // clear of the amounts at 7900.
    field(detail, QStringLiteral("Type"), type, 0);
    field(detail, column, StatementAmount, 0, WholeUnits);
    pageFooter(*report, QStringLiteral("PageFooter"), signature);
    return report;
}

} // namespace

// Prints two nested levels of totals over the Balance column, one for the component and one for
// the side. There is no overall total, as the sides are meant to be compared with each other.
std::unique_ptr<Report> balSheet(const Signature &signature, const QString &dateLine,
                                 const QSharedPointer<ReportData> &data)
{
    std::unique_ptr<Report> report = statementReport(
        signature, QStringLiteral("Balance Sheet"),
        {QStringLiteral("FSCmd"), QStringLiteral("NatureCmd"), QStringLiteral("DetailCmd")}, 400,
        {900, 6500, Alignment::Left}, QStringLiteral("Balance"));
    report->pageHeader.name = QStringLiteral("PageHeader");
    // In the page header, because each side ends with a page break and the following page needs
    // the title, date and amount caption again.
    statementHeading(report->pageHeader, signature, QStringLiteral("Balance Sheet"),
                     QStringLiteral("BSDate"), dateLine);

    ReportGroup &sides = report->groups[0];
    ReportGroup &components = report->groups[1];
    sides.header.name = QStringLiteral("SideHeader");
    sides.header.height = 380;
    field(sides.header, QStringLiteral("FSType"), {0, 6000, Alignment::Left}, 60, {}, 280).font =
        font(11, true);

    components.footer.height = 360;
    components.footer.addLine(QStringLiteral("NatureLine"), {8900, 30, 1500, 0});
    // This total and the side's total below sum the same column, so both would be named SumBalance
    // without the renaming.
    sum(components.footer, QStringLiteral("Balance"), StatementAmount, 60, WholeUnits).name =
        QStringLiteral("NatureTotal");

    sides.footer.name = QStringLiteral("SideFooter");
    sides.footer.height = 460;
    // The break comes after the side's total and its closing rule, so the next side starts on a
    // page of its own.
    sides.footer.pageBreakAfter = true;
    sides.footer.addLine(QStringLiteral("SideLine1"), {0, 30, Width, 0});
    label(sides.footer, QStringLiteral("TotalLbl"), {0, 100, 800, 280}, QStringLiteral("Total"),
          Alignment::Left, true);
    // Starts at 800, where the "Total" label ends, so label and name read as one phrase. The same
    // column also heads the side.
    field(sides.footer, QStringLiteral("FSType"), {800, 6000, Alignment::Left}, 100).font =
        font(9, true);
    sum(sides.footer, QStringLiteral("Balance"), StatementAmount, 100, WholeUnits).name =
        QStringLiteral("SideTotal");
    sides.footer.addLine(QStringLiteral("SideLine2"), {0, 420, Width, 0});
    report->setDataSource(data);
    return report;
}

// Unlike balSheet, the heading is in the report header and so is printed once, the components have
// no totals, and a final figure closes the report.
std::unique_ptr<Report> incStatement(const Signature &signature, const QString &dateLine,
                                     const QSharedPointer<ReportData> &data)
{
    std::unique_ptr<Report> report = statementReport(
        signature, QStringLiteral("Income Statement"),
        {QStringLiteral("MainHeads"), QStringLiteral("Heads"), QStringLiteral("ChildCmd")}, 0,
        {600, 6800, Alignment::Left}, QStringLiteral("Diff"));
    report->reportHeader.name = QStringLiteral("ReportHeader");
    statementHeading(report->reportHeader, signature, QStringLiteral("Income Statement"),
                     QStringLiteral("PLSDate"), dateLine);
    report->pageHeader.name = QStringLiteral("PageHeader");

    ReportGroup &heads = report->groups[0];
    // Given a name but no controls: the head's name is printed in its footer, beside the total.
    heads.header.name = QStringLiteral("HeadHeader");
    heads.footer.name = QStringLiteral("HeadFooter");
    heads.footer.height = 420;
    heads.footer.addLine(QStringLiteral("HeadLine"), {8900, 30, 1500, 0});
    // Right-aligned to end at 7800, just before the amounts at 7900. The net profit caption below
    // uses the same edges.
    field(heads.footer, QStringLiteral("FSType"), {1000, 6800, Alignment::Right}, 80).font =
        font(9, true);
    sum(heads.footer, QStringLiteral("Diff"), StatementAmount, 80, WholeUnits).name =
        QStringLiteral("HeadTotal");

    ReportBand &footer = report->reportFooter;
    footer.name = QStringLiteral("ReportFooter");
    footer.height = 480;
    footer.addLine(QStringLiteral("NetLine1"), {7900, 30, 2500, 0});
    label(footer, QStringLiteral("NetLbl"), {1000, 110, 6800, 280},
          QStringLiteral("Net Profit / (Loss) for the Period"), Alignment::Right, true);
    // Sums Diff over the whole report, so the result is a net figure just as far as Diff carries
    // income and expense with opposite signs. For example, rows of 500 and -620 add up to -120 and
    // print as (120), matching the "(Loss)" in the caption.
    sum(footer, QStringLiteral("Diff"), StatementAmount, 110, WholeUnits).name =
        QStringLiteral("NetTotal");
    footer.addLine(QStringLiteral("NetLine2"), {7900, 430, 2500, 0});
    report->setDataSource(data);
    return report;
}

} // namespace meridex::AccountPrintOuts
