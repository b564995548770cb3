/*
 * Defines two sale or purchase reports, one row per document and one per party, each with its SQL,
 * grid, export sheet and landscape print-out. byDocument and byParty assemble them through
 * sideReport. For printing, documentsPrintData and partiesPrintData divide the rows by kind of
 * document, and SalePurch and SalePurchParty lay out a group for each kind. The SQL gives a figure
 * twice: as stored, for the printed lines and a kind's sums, and signed, for the grid and the net
 * total. The parts meet by column name, so an alias changed in the SQL has to change in columns,
 * totals and sums too.
 */
#include "reports/salespurchases/documentreports.h"

#include "base/accounttypes.h"
#include "base/formats.h"
#include "platform/report/printheading.h"
#include "platform/report/printparts.h"
#include "platform/report/report.h"
#include "reports/reportparts.h"

#include <array>

namespace meridex::SalesPurchases {

namespace {

using PrintParts::DetailColumn;

// Unlike ReportParts::GridAmount, this pattern groups thousands: 1234.5 shows as 1,234.50 and
// -1234.5 as (1,234.50). ReportParts::amountColumn would bring the ungrouped pattern, hence
// gridAmount below.
const QString GridAmount = QStringLiteral("#,##0.00;(#,##0.00)");
const QString TotalAmount = QStringLiteral("#,##0.00; (#,##0.00)");
const QString GridDate = QStringLiteral("dd-MM-yy");
const QColor Band(224, 224, 224);

bool purchaseSide(Side side)
{
    return side == Side::Purchase;
}

QString amount(const char *column)
{
    // A null in SQL arithmetic makes the whole result null, so one empty figure would wipe out a
    // document's gross amount. The column name goes into the SQL as it stands and must be a
    // literal from the code.
    return QStringLiteral("IFNULL(T.") + QString::fromLatin1(column) + QStringLiteral(", 0)");
}

// The gross amount of a document: its net total less carriage, sales tax and advance tax, plus
// its discount.
QString grossSql()
{
    // A net total of 1180 with carriage 50, discount 20, sales tax 150 and no advance tax gives
    // 1180 - 50 + 20 - 150 - 0 = 1000. The text has no outer brackets, so it needs them beside a
    // tighter operator such as *.
    return amount("TrAmount") + QStringLiteral(" - ") + amount("Carriage") + QStringLiteral(" + ")
           + amount("Discount") + QStringLiteral(" - ") + amount("Tax1") + QStringLiteral(" - ")
           + amount("AdditionalTax");
}

QString lineSum(const char *column)
{
    // TOTAL gives 0.0 where SUM would give null, so a document without stock lines counts as 0.
    // The subquery refers to T of the query around it and works only where the documents have that
    // alias.
    return QStringLiteral("(SELECT TOTAL(S.") + QString::fromLatin1(column)
           + QStringLiteral(") FROM StockFlow AS S WHERE S.TranNo = T.TranNo)");
}

ReportColumn gridAmount(const char *caption, const char *field, int width = 1300)
{
    return reportColumn(caption, field, width, Alignment::Right, GridAmount);
}

ReportExportColumn sheetColumn(const char *heading, const char *field,
                               ExportColumn::Kind kind = ExportColumn::Kind::Typed)
{
    ReportExportColumn c;
    c.heading = QString::fromLatin1(heading);
    c.field = QString::fromLatin1(field);
    c.width = 15;
    c.kind = kind;
    return c;
}

ReportExportColumn sheetAmount(const char *heading, const char *field)
{
    return sheetColumn(heading, field, ExportColumn::Kind::Amount);
}

// A column filled from a typed text (a supplier's number, a name, a tax number).
ReportExportColumn sheetText(const char *heading, const char *field)
{
    return sheetColumn(heading, field, ExportColumn::Kind::Text);
}

QList<ReportTotal> totalsOf(const QStringList &fields)
{
    QList<ReportTotal> totals;
    // Every field gets the two-decimal pattern; a count has to be added by the caller with a
    // pattern of its own.
    for (const QString &field : fields)
        totals.append({field, TotalAmount});
    return totals;
}

// ---- The printed reports' common parts ----

QString title(Side side, const char *sale, const char *purchaseTitle)
{
    return QString::fromLatin1(purchaseSide(side) ? purchaseTitle : sale);
}

// The company name, the title and the period line, left-aligned across width.
void addHeader(Report &report, const ReportPrint &print, const QString &reportTitle, int width,
               qreal nameSize, qreal titleSize, bool titleItalic)
{
    addTitleHeader(report, print.heading, reportTitle, periodLine(print.parameters), width,
                   {nameSize, titleSize, titleItalic});
}

// A light grey band across width at top, 285 high.
void addBand(ReportBand &band, const QString &name, int top, int width)
{
    // Edge and fill have the same colour, so the band shows no border.
    ReportParts::addShade(band, name, {0, top, width, 285}, Band, Band);
}

void addFooter(Report &report, const ReportPrint &print, int width, int height)
{
    report.pageFooter.name = QStringLiteral("Section3");
    PrintParts::PageFooterStyle style;
    // Must leave room for the text, which starts at 180: a height of 384 leaves 204 for it.
    style.height = height;
    style.ruleTop = 144;
    style.textTop = 180;
    style.dateFirst = true;
    style.printedByWidth = 5040;
    PrintParts::addPageFooter(report.pageFooter, width, print.heading.userName, style);
}

// A stored figure and the signed copy of it that the net total sums.
struct SummedFigure
{
    const char *stored;
    const char *signedCopy;
};

// Under the column of each figure: its stored sum in the kind's footer at groupTop, and the sum
// of its signed copy in the report's footer at netTop, both bold and aligned as the column.
void addSums(ReportBand &kindFooter, int groupTop, ReportBand &netFooter, int netTop,
             const QList<DetailColumn> &columns, std::initializer_list<SummedFigure> figures)
{
    // A kind's footer adds what its lines show, while the net total needs the sign of each
    // document. Stored sums of 1000 and 200 whose signed copies come to 1000 and -200 print as
    // 1000 and 200 under their kinds and as 800 at the end.
    const ReportFont bold = PrintParts::font(9, true);
    for (const SummedFigure &figure : figures) {
        const QString column = QString::fromLatin1(figure.stored);
        const QString signedCopy = QString::fromLatin1(figure.signedCopy);
        for (const DetailColumn &c : columns) {
            // Figures find their place by the column's field name, so their order does not matter.
            // A stored name that matches no column prints no sum and raises no error.
            if (c.column != column)
                continue;
            // The place is the column's own. Qty, at 5328 and 1149 wide, gets QtySum there in the
            // kind's footer and TotQtySum at the same left edge in the report's footer.
            PrintParts::sum(kindFooter, column + QStringLiteral("Sum"),
                            {c.left, groupTop, c.width, 285}, column, PrintParts::Money, bold)
                .alignment = c.alignment;
            PrintParts::sum(netFooter, signedCopy + QStringLiteral("Sum"),
                            {c.left, netTop, c.width, 285}, signedCopy, PrintParts::Money, bold)
                .alignment = c.alignment;
        }
    }
}

// The group per document kind: its grey band with the kind's caption and the column headings
// (headingHeight high, in headingFont) in a header headerHeight high kept together, and the
// detail lines (chapter Details) detailHeight high.
ReportGroup &addKindGroup(Report &r, const QList<DetailColumn> &columns, int width,
                          int headerHeight, int headingHeight, const ReportFont &headingFont,
                          int detailHeight)
{
    // headerHeight has to hold both parts of the header: the band runs from 144 to 429 and the
    // headings start at 576. Headings 285 high end at 861 within 1005, and headings 300 high end
    // at 876 within 1020.
    ReportGroup &types =
        ReportParts::addGroup(r, QStringLiteral("Types"), QStringLiteral("Section6"), headerHeight);
    addBand(types.header, QStringLiteral("TypeBand"), 144, width);
    // Starts 144 in from the left and is narrower by as much, so it ends at the band's right edge.
    // A long caption may grow downwards.
    PrintParts::field(types.header, QStringLiteral("TypeName"), {144, 144, width - 144, 285},
                      QStringLiteral("TypeName"), {}, Alignment::Left,
                      PrintParts::font(12, true, true))
        .canGrow = true;
    PrintParts::addHeadings(types.header, columns, 576, headingHeight, headingFont);

    ReportParts::addDetail(r, QStringLiteral("Details"), QStringLiteral("Section1"), detailHeight,
                           columns, 285, PrintParts::font(9));
    return types;
}

std::unique_ptr<Report> newReport(const ReportPrint &print, Side side, int sideMargin)
{
    auto report = std::make_unique<Report>();
    landscapePage(*report, side, sideMargin, 300);
    report->setDataSource(print.rows);
    return report;
}

Side printSide(const ReportPrint &print)
{
    // The print-out function receives no Side, so the side is recovered from the run's parameters.
    // The parameter must therefore agree with the side whose query filled print.rows.
    return sideOfSaleOrPurchase(print.parameters.value(QStringLiteral("saleOrPurchase")).toInt());
}

// A report of the side: its caption (sale or purchase), its query, its export's title and
// period line and its print-out; the caller adds the columns and the totals.
ReportDefinition sideReport(Side side, const char *sale, const char *purchaseCaption,
                            std::function<ReportQuery(Side, const ReportParameters &)> query,
                            const char *saleSheet, const char *purchaseSheet,
                            decltype(ReportDefinition::printOut) printOut)
{
    ReportDefinition report;
    report.caption = title(side, sale, purchaseCaption);
    // The definition outlives this call, so side is copied and query moved into the stored
    // function. Whoever runs the report then passes the parameters alone.
    report.query = [side, query = std::move(query)](const ReportParameters &p) {
        return query(side, p);
    };
    report.exportLayout.title = title(side, saleSheet, purchaseSheet);
    // The function itself is stored, not its result, because the period depends on the parameters
    // of a run.
    report.exportLayout.period = periodLine;
    report.printOut = std::move(printOut);
    return report;
}

// A print-out's data: the chosen kinds under their captions (taxed, plain, returns; sale or
// purchase), each with the rows of query.
ShapedQuery kindsPrintData(Side side, const ReportParameters &parameters,
                           const std::array<const char *, 3> &sale,
                           const std::array<const char *, 3> &purchaseCaptions,
                           const ReportQuery &query)
{
    QStringList captions;
    for (const char *caption : purchaseSide(side) ? purchaseCaptions : sale)
        captions << QString::fromLatin1(caption);
    // typeOption comes from the same parameters as the query, so that the captions and the rows
    // speak of the same choice of kinds. The captions are passed by position, which makes their
    // order in the arrays part of the contract.
    return byKind(side, parameters.value(QStringLiteral("typeOption")).toInt(), captions, query);
}

// The kind's footer (Section7) height high, and the report's footer with its grey band and the
// caption text at place, bold italic and right-aligned.
ReportBand &addNetFooter(Report &r, ReportGroup &types, int height, int width, const QRect &place,
                         const QString &text)
{
    // Gives the kind's group the footer that addKindGroup leaves unset; addSums needs both this
    // footer and the returned one.
    types.footer.name = QStringLiteral("Section7");
    types.footer.height = height;
    ReportBand &footer = r.reportFooter;
    footer.name = QStringLiteral("Section5");
    // Holds the band, which runs from 144 to 429. The caller places the net sums at 144 as well,
    // so that they lie on the band beside the caption.
    footer.height = 435;
    addBand(footer, QStringLiteral("NetBand"), 144, width);
    PrintParts::label(footer, QStringLiteral("TLbl"), place, text, PrintParts::font(9, true, true),
                      Alignment::Right);
    return footer;
}

} // namespace

// ---- By document ----

namespace {

// The documents of a run read from from (documentsFrom(), or kindsFirstFrom() with
// partyJoins()), without an order.
ReportQuery documentRows(Side side, const ReportParameters &p, const QString &from)
{
    const Conditions c = documentConditions(side, p);
    // Gross, quantity and bonus are each built once and used both plain and inside signedSql, so
    // the stored figure and its signed copy come from one expression.
    const QString gross = grossSql();
    const QString qty = lineSum("Packs");
    const QString bonus = lineSum("PackPcs");
    ReportQuery query;
    // The aliases do not all follow the source names: TotDisc is the signed AdditionalTax,
    // TotDiscount the signed Discount and TotGST the signed Tax1. TranRefShort is D1 on the
    // purchase side. On the sale side it joins the kind's short name and the number, so "SI" and
    // 125 give "SI 125"; IFNULL keeps one missing half from making the whole text null.
    query.sql =
        QStringLiteral(
            "SELECT T.TranNo AS TranNo, T.TranType AS TranType, T.TranDate AS TranDate, ")
        + (purchaseSide(side) ? QStringLiteral("T.D1 AS TranRefShort, ")
                              : QStringLiteral("IFNULL(K.short, '') || ' ' || IFNULL(T.DocNo, '') "
                                               "AS TranRefShort, "))
        + QStringLiteral(
            "T.DocNo AS DocNo, T.D1 AS D1, T.PartyCode2 AS PartyCode2, T.text1 AS Text1, "
            "T.text4 AS Text4, T.text5 AS Text5, T.text6 AS Text6, "
            "IFNULL(E.EmpName, '') AS EmpName, E.Department AS Department, "
            "L.Level2ID AS Level2ID, L.Region1ID AS Region1ID, L.Region2ID AS Region2ID, "
            "L.SectorID AS SectorID, ")
        + amount("TrAmount") + QStringLiteral(" AS TrAmount, ") + amount("Carriage")
        + QStringLiteral(" AS Carriage, ") + amount("Discount") + QStringLiteral(" AS Discount, ")
        + amount("AdditionalTax") + QStringLiteral(" AS AdditionalTax, ") + amount("Tax1")
        + QStringLiteral(" AS Tax1, ") + gross + QStringLiteral(" AS TrGross, ") + qty
        + QStringLiteral(" AS Qty, ") + bonus + QStringLiteral(" AS Bonus, ")
        + signedSql(side, amount("TrAmount")) + QStringLiteral(" AS TotAmount, ")
        + signedSql(side, amount("Carriage")) + QStringLiteral(" AS TotCarriage, ")
        + signedSql(side, amount("Discount")) + QStringLiteral(" AS TotDiscount, ")
        + signedSql(side, amount("Tax1")) + QStringLiteral(" AS TotGST, ")
        + signedSql(side, amount("AdditionalTax")) + QStringLiteral(" AS TotDisc, ")
        + signedSql(side, qty) + QStringLiteral(" AS TotQty, ") + signedSql(side, bonus)
        + QStringLiteral(" AS TotBonus, ") + signedSql(side, gross)
        + QStringLiteral(" AS TotGross ") + from + QStringLiteral(" WHERE ") + c.sql;
    // The values belong to the conditions alone. No expression before WHERE, nor from, may carry a
    // placeholder of its own, as it would shift the values that follow.
    query.params = c.params;
    return query;
}

int typeOptionOf(const ReportParameters &parameters)
{
    return parameters.value(QStringLiteral("typeOption")).toInt();
}

} // namespace

ReportQuery documentsQuery(Side side, const ReportParameters &p)
{
    ReportQuery query = documentRows(side, p, documentsFrom());
    // TranNo breaks ties between documents of the same date and number, which could otherwise
    // change places from run to run.
    query.orderBy = QStringLiteral("T.TranDate, T.DocNo, T.TranNo");
    return query;
}

ReportDefinition byDocument(Side side)
{
    const bool vendor = purchaseSide(side);
    ReportDefinition report = sideReport(
        side, "Sale Report", "Purchase Report",
        [](Side s, const ReportParameters &p) { return documentsQuery(s, p); }, "SALE REPORT",
        "PURCHASE REPORT", SalePurch);
    // The amounts are the signed copies, so the totals below add up exactly what the rows show.
    // The printed lines use the stored figures instead.
    report.columns = {
        reportColumn("   Invoice No.", "TranRefShort", 1300),
        reportColumn("      Date", "TranDate", 1000, Alignment::Centre, GridDate),
        reportColumn(vendor ? "Vendor" : "Customer", "Text1", 2600),
        gridAmount("      Quantity", "TotQty", 1250),
        gridAmount("        Bonus", "TotBonus", 1150),
        gridAmount("   Gross Amount", "TotGross", 1400),
        gridAmount("    Sales Tax", "TotGST", 1250),
        gridAmount("      Adv. Tax", "TotDisc", 1250),
        gridAmount("    Discount", "TotDiscount", 1250),
        gridAmount(" Carriage / Fr.", "TotCarriage", 1300),
        gridAmount("     Net Amount", "TotAmount", 1400),
    };
    // Serves the grid's totals and, by position, the sheet's. Its order must stay that of the
    // sheet's columns from Quantity to Net Amount.
    const QStringList totalled = {"TotQty",  "TotBonus",    "TotGross",    "TotGST",
                                  "TotDisc", "TotDiscount", "TotCarriage", "TotAmount"};
    report.totals = totalsOf(totalled);
    report.drillDown = ReportDrillDown::document(
        DrillSide::Accounts, {kindsOf(side).taxed, kindsOf(side).plain, kindsOf(side).returned});

    ReportExport &sheet = report.exportLayout;
    sheet.columns = {
        sheetText("Invoice No", "TranRefShort"), // the supplier's number on the purchase side
        sheetColumn("Date", "TranDate"),
        sheetText("Party Name", "Text1"),
        sheetText("N.T.N.", "Text5"),
        sheetText("S.T.R.N./C.N.I.C.", "Text4"),
        sheetColumn("Quantity", "TotQty", ExportColumn::Kind::Quantity),
        sheetColumn("Bonus", "TotBonus", ExportColumn::Kind::Quantity),
        sheetAmount("Gross Amount", "TotGross"),
        sheetAmount("Sales Tax", "TotGST"),
        sheetAmount("Adv Tax", "TotDisc"),
        sheetAmount("Add. Discount", "TotDiscount"),
        sheetAmount("Carriage", "TotCarriage"),
        sheetAmount("Net Amount", "TotAmount"),
    };
    // One entry for each sheet column. The five empty ones stand under Invoice No to
    // S.T.R.N./C.N.I.C., and the eight totals follow, 13 in all. A column added to the sheet needs
    // an entry at the same position here, or the later totals move under the wrong headings.
    sheet.totals = QStringList{{}, {}, {}, {}, {}} + totalled;
    return report;
}

ShapedQuery documentsPrintData(Side side, const ReportParameters &parameters)
{
    // Kind by kind, each kind's documents in the grid's order.
    ReportQuery documents = documentRows(
        side, parameters, kindsFirstFrom(side, typeOptionOf(parameters)) + partyJoins());
    // After the kind, the order is that of documentsQuery; a change to one has to be made in the
    // other to keep the paper in step with the grid.
    documents.orderBy = QStringLiteral("K.TranType, T.TranDate, T.DocNo, T.TranNo");
    return kindsPrintData(
        side, parameters, {"SALES TAX INVOICES", "SALES INVOICES (NON SALES TAX)", "SALE RETURNS"},
        {"PURCHASE (TAX) INVOICES", "PURCHASE INVOICES (NON SALES TAX)", "PURCHASE RETURNS"},
        documents);
}

std::unique_ptr<Report> SalePurch(const ReportPrint &print)
{
    const Side side = printSide(print);
    // The right edge of the last column: Net Amount starts at 13536 and is 1440 wide, and 13536 +
    // 1440 = 14976. The bands and the footer use the same width, so moving that edge means
    // changing this too.
    constexpr int Width = 14976;
    std::unique_ptr<Report> report = newReport(print, side, 720);
    Report &r = *report;
    addHeader(r, print, title(side, "Sale Report", "Purchase Report"), Width, 14.25, 12, true);

    const Alignment centre = Alignment::Centre;
    const Alignment right = Alignment::Right;
    const QString money = PrintParts::Money;
    // The number column: the kind's short name and number on the sale side, the supplier's
    // invoice number on the purchase side (Text1 and Text10 in one place, one of them shown).
    QList<DetailColumn> columns = {
        {QStringLiteral("Label1"),
         QStringLiteral("Invoice No."),
         QStringLiteral("TranRefShort"),
         0,
         1155,
         centre,
         {},
         false,
         QStringLiteral("Text1"),
         0,
         1152},
        {QStringLiteral("Label2"), QStringLiteral("Date"), QStringLiteral("TranDate"), 1152, 1008,
         centre, QStringLiteral("dd-MM-yy")},
        {QStringLiteral("Label3"),
         QStringLiteral("Party Code"),
         QStringLiteral("PartyCode2"),
         2160,
         1152,
         centre,
         {},
         false,
         {},
         2160,
         1155},
        {QStringLiteral("Label5"),
         QStringLiteral("Party Name"),
         QStringLiteral("Text1"),
         3312,
         2013,
         Alignment::Left,
         {},
         true,
         QStringLiteral("Text2"),
         3312,
         1728},
        {QStringLiteral("Label6"),
         QStringLiteral("Quantity"),
         QStringLiteral("Qty"),
         5328,
         1149,
         centre,
         money,
         false,
         {},
         5328,
         1155},
        {QStringLiteral("Label7"),
         QStringLiteral("Bonus"),
         QStringLiteral("Bonus"),
         6480,
         1149,
         centre,
         money,
         false,
         {},
         6480,
         1155},
        {QStringLiteral("Label8"), QStringLiteral("Gross Amount"), QStringLiteral("TrGross"), 7632,
         1440, right, money},
        {QStringLiteral("Label9"), QStringLiteral("Sales Tax"), QStringLiteral("Tax1"), 9072, 1155,
         right, money},
        {QStringLiteral("Label10"), QStringLiteral("Adv. Tax"), QStringLiteral("AdditionalTax"),
         10224, 1005, right, money},
        {QStringLiteral("Label11"),
         QStringLiteral("Add. Disc."),
         QStringLiteral("Discount"),
         11232,
         1155,
         right,
         money,
         false,
         {},
         11232,
         1140},
        {QStringLiteral("Label12"), QStringLiteral("Carriage"), QStringLiteral("Carriage"), 12384,
         1140, right, money},
        {QStringLiteral("Label13"), QStringLiteral("Net Amount"), QStringLiteral("TrAmount"), 13536,
         1440, right, money},
    };

    // Adds the detail fields, so it must run before the look-up of Text1 below.
    ReportGroup &types =
        addKindGroup(r, columns, Width, 1005, 285, PrintParts::font(8.25, false, true), 290);
    // Lies exactly over the first column's field. Both are added on either side, and the two
    // visible settings below are opposites, so one number is shown.
    ReportControl &supplierNo =
        PrintParts::field(r.detail, QStringLiteral("Text10"), {0, 0, 1155, 285},
                          QStringLiteral("D1"), {}, centre, PrintParts::font(9));
    supplierNo.visible = purchaseSide(side);
    // Text1 here is the control named in the first column, which shows TranRefShort. The data
    // field Text1 is something else: it holds the party name and fills the control Text2.
    r.detail.control(QStringLiteral("Text1"))->visible = !purchaseSide(side);

    // The caption ends at 2160 + 2730 = 4890, clear of the first sum, which stands under Quantity
    // at 5328.
    ReportBand &footer = addNetFooter(r, types, 285, Width, {2160, 144, 2730, 285},
                                      withCurrency(QStringLiteral("Net Total  "), print.heading));
    const ReportFont boldItalic = PrintParts::font(9, true, true);
    // Prints the kind's caption again in front of the gross total's label, so a footer that falls
    // on another page than its header still tells its kind.
    PrintParts::field(types.footer, QStringLiteral("GroupName"), {0, 0, 2880, 285},
                      QStringLiteral("TypeName"), {}, right, boldItalic)
        .canGrow = true;
    PrintParts::label(types.footer, QStringLiteral("Label4"), {3312, 0, 1590, 285},
                      withCurrency(QStringLiteral("-- Gross Total  "), print.heading), boldItalic,
                      right);
    // The first name must be a field of columns and the second its signed alias from documentRows.
    // AdditionalTax goes with TotDisc and Discount with TotDiscount; exchanging the two aliases
    // would print each net sum under the other's heading.
    addSums(types.footer, 0, footer, 144, columns,
            {{"Qty", "TotQty"},
             {"Bonus", "TotBonus"},
             {"TrGross", "TotGross"},
             {"Tax1", "TotGST"},
             {"AdditionalTax", "TotDisc"},
             {"Discount", "TotDiscount"},
             {"Carriage", "TotCarriage"},
             {"TrAmount", "TotAmount"}});
    addFooter(r, print, Width, 384);
    return report;
}

// ---- By party ----

ReportQuery partiesQuery(Side side, const ReportParameters &p, bool byKind)
{
    const Conditions c = documentConditions(side, p);
    const QString gross = grossSql();
    // Each row holds the source column, the alias of its stored sum and the alias of its signed
    // sum. A null column stands for the computed gross amount. Mind the prefixes: here Tot marks
    // the stored sums and Ttl the signed ones, whereas in documentRows Tot marks the signed
    // copies.
    const char *const amounts[][3] = {
        {"TrAmount", "TotIncAmount", "TtlIncAmount"}, {"Carriage", "TotCarriage", "TtlCarriage"},
        {"Discount", "TotDiscount", "TtlDiscount"},   {"Tax1", "TotGST", "TtlGST"},
        {"AdditionalTax", "TotDisc", "TtlDisc"},      {nullptr, "TotExcAmount", "TtlExcAmount"}};
    // By kind the sums are those of the window W over the group's documents.
    const QString over = byKind ? QStringLiteral(" OVER W") : QString();
    QStringList sums;
    for (const auto &[column, storedName, signedName] : amounts) {
        const QString value = column ? amount(column) : gross;
        // For Tax1 this gives TOTAL(IFNULL(T.Tax1, 0)) AS TotGST, and by kind TOTAL(IFNULL(T.Tax1,
        // 0)) OVER W AS TotGST.
        sums << QStringLiteral("TOTAL(") + value + QStringLiteral(")") + over
                    + QStringLiteral(" AS ") + QString::fromLatin1(storedName);
    }
    for (const auto &[column, storedName, signedName] : amounts) {
        const QString value = column ? amount(column) : gross;
        // The sign is applied inside TOTAL, document by document, because one party's row in the
        // grid can mix documents of different kinds.
        sums << QStringLiteral("TOTAL(") + signedSql(side, value) + QStringLiteral(")") + over
                    + QStringLiteral(" AS ") + QString::fromLatin1(signedName);
    }
    const QString texts = QStringLiteral("T.PartyCode2 AS PartyCode2, T.text1 AS Text1, "
                                         "T.text2 AS Text2, T.text4 AS Text4, T.text5 AS Text5, ");
    ReportQuery query;
    query.params = c.params;
    if (!byKind) {
        // All five texts form the group, since they are read from the documents. A party whose
        // name is spelled in two ways on its documents gets two rows with the same code.
        query.sql = QStringLiteral("SELECT ") + texts + QStringLiteral("COUNT(*) AS TotInvoices, ")
                    + sums.join(QStringLiteral(", ")) + QLatin1Char(' ') + documentsFrom()
                    + QStringLiteral(" WHERE ") + c.sql
                    + QStringLiteral(" GROUP BY T.PartyCode2, T.text1, T.text2, T.text4, T.text5");
        // Names the result's aliases and covers every grouping column, so no two rows tie.
        query.orderBy = QStringLiteral("Text1, PartyCode2, Text2, Text4, Text5");
        return query;
    }
    // Kind by kind, the parties in the grid's order, by the name on their documents: each kind's
    // documents read through the index of their names, so only the documents of one name are
    // sorted among themselves; each group's sums are a window over its documents, given once on
    // its first. So the rows come as the documents are read, without a sort of the year.
    const QString groups =
        QStringLiteral("K.TranType, T.text1, T.PartyCode2, T.text2, T.text4, T.text5");
    // W has no order of its own, so each document's row carries the sums of its whole group, and
    // Nth numbers the rows within it. Three documents of 100, 200 and 50 give three rows, each
    // with a count of 3 and a total of 350; Nth = 1 keeps one. The outer SELECT is needed because
    // a window result cannot be tested in the WHERE of its own SELECT.
    query.sql = QStringLiteral("SELECT * FROM (SELECT ") + texts
                + QStringLiteral("T.TranType AS TranType, COUNT(*) OVER W AS TotInvoices, ")
                + sums.join(QStringLiteral(", "))
                + QStringLiteral(", ROW_NUMBER() OVER (W ROWS UNBOUNDED PRECEDING) AS Nth ")
                + kindsFirstFrom(side, p.value(QStringLiteral("typeOption")).toInt()) + partyJoins()
                + QStringLiteral(" WHERE ") + c.sql + QStringLiteral(" WINDOW W AS (PARTITION BY ")
                + groups + QStringLiteral(") ORDER BY ") + groups
                + QStringLiteral(") WHERE Nth = 1");
    // orderBy stays empty, as the order is already part of the inner SELECT.
    return query;
}

ReportDefinition byParty(Side side)
{
    ReportDefinition report = sideReport(
        side, "Party Sale Summary", "Party Purchase Summary",
        [](Side s, const ReportParameters &p) { return partiesQuery(s, p); },
        "SALE REPORT PARTY WISE", "PURCHASE REPORT PARTY WISE", SalePurchParty);
    // The amounts are the signed Ttl sums. TotInvoices is a plain count of documents and has no
    // signed copy, so a return among them raises it by one while its amounts follow their sign.
    report.columns = {
        reportColumn("Account Code", "PartyCode2", 1200, Alignment::Centre),
        reportColumn("Account Name", "Text1", 3240),
        reportColumn(" No. of Invoices", "TotInvoices", 1305, Alignment::Centre,
                     QStringLiteral("#,##0;(#,##0)")),
        gridAmount("   Gross Amount", "TtlExcAmount", 1500),
        gridAmount("     Sales Tax", "TtlGST", 1395),
        gridAmount("      Adv. Tax", "TtlDisc", 1395),
        gridAmount("  Add. Discount", "TtlDiscount", 1395),
        gridAmount("      Carriage", "TtlCarriage", 1395),
        gridAmount("     Net Amount", "TtlIncAmount", 1500),
    };
    const QStringList amounts = {"TtlExcAmount", "TtlGST",      "TtlDisc",
                                 "TtlDiscount",  "TtlCarriage", "TtlIncAmount"};
    // Added apart from totalsOf, whose pattern would show a count of 12 as 12.00.
    report.totals = {{QStringLiteral("TotInvoices"), QStringLiteral("#,##0; (#,##0)")}};
    report.totals += totalsOf(amounts);

    ReportExport &sheet = report.exportLayout;
    sheet.columns = {
        sheetColumn("Party Code", "PartyCode2"),
        sheetText("Party Name", "Text1"),
        sheetColumn("No. of Invoices", "TotInvoices"),
        sheetAmount("Gross Amount", "TtlExcAmount"),
        sheetAmount("Sales Tax", "TtlGST"),
        sheetAmount("Adv. Tax", "TtlDisc"),
        sheetAmount("Discount", "TtlDiscount"),
        sheetAmount("Carriage", "TtlCarriage"),
        sheetAmount("Net Amount", "TtlIncAmount"),
    };
    // Matched to the sheet by position: nothing under Party Code and Party Name, then the count,
    // then the six amounts in column order, nine entries for nine columns.
    sheet.totals = QStringList{{}, {}, QStringLiteral("TotInvoices")} + amounts;
    return report;
}

ShapedQuery partiesPrintData(Side side, const ReportParameters &parameters)
{
    // The final true asks for a row per party and kind. The grid's form adds all of a party's
    // documents into one row, which could not be divided among the captions afterwards.
    return kindsPrintData(
        side, parameters, {"SALES TAX INVOICES", "SALES INVOICES (NON SALES TAX)", "SALE RETURNS"},
        {"PURCHASES (SALES TAX)", "PURCHASES (NON SALES TAX)", "PURCHASE RETURNS"},
        partiesQuery(side, parameters, true));
}

std::unique_ptr<Report> SalePurchParty(const ReportPrint &print)
{
    const Side side = printSide(print);
    // Again the right edge of the last column, 12240 + 1440 = 13680.
    constexpr int Width = 13680;
    std::unique_ptr<Report> report = newReport(print, side, 600);
    Report &r = *report;
    addHeader(r, print, title(side, "Sale Report Party Wise", "Purchase Report Party Wise"), Width,
              12, 9.75, false);
    // Set after addHeader, so that this height stands whatever the common header chose.
    r.reportHeader.height = 1110;

    const Alignment centre = Alignment::Centre;
    const Alignment right = Alignment::Right;
    const QString money = PrintParts::Money;
    const QList<DetailColumn> columns = {
        {QStringLiteral("Label1"),
         QStringLiteral("Party Name"),
         QStringLiteral("Text1"),
         0,
         4176,
         Alignment::Left,
         {},
         true,
         {},
         0,
         2160},
        {QStringLiteral("Label2"),
         QStringLiteral("No of Invoices"),
         QStringLiteral("TotInvoices"),
         4176,
         1440,
         centre,
         {},
         true},
        {QStringLiteral("Label3"),
         QStringLiteral("Gr. Amount"),
         QStringLiteral("TotExcAmount"),
         5616,
         1440,
         right,
         money,
         false,
         {},
         5760,
         1290},
        {QStringLiteral("Label5"), QStringLiteral("Sales Tax"), QStringLiteral("TotGST"), 7056,
         1305, right, money},
        {QStringLiteral("Label6"), QStringLiteral("Adv. Tax"), QStringLiteral("TotDisc"), 8352,
         1290, right, money},
        {QStringLiteral("Label7"), QStringLiteral("Discount"), QStringLiteral("TotDiscount"), 9648,
         1290, right, money},
        {QStringLiteral("Label8"),
         QStringLiteral("Carriage"),
         QStringLiteral("TotCarriage"),
         10944,
         1290,
         right,
         money,
         false,
         {},
         10944,
         1293},
        {QStringLiteral("Label9"),
         QStringLiteral("Net Total"),
         QStringLiteral("TotIncAmount"),
         12240,
         1440,
         right,
         money,
         false,
         {},
         12240,
         1449},
    };

    ReportGroup &types =
        addKindGroup(r, columns, Width, 1020, 300, PrintParts::font(9, true, true), 285);
    // The field exists once addKindGroup has run; its font then replaces the plain one given to
    // the whole detail line.
    r.detail.control(QStringLiteral("Text1"))->font = PrintParts::font(9, true);

    // The kind's footer is 335 high because its sums start at 50 and are 285 high. SalePurch
    // starts its sums at 0 and needs just 285.
    ReportBand &footer =
        addNetFooter(r, types, 335, Width, {1008, 144, 3030, 285}, QStringLiteral("Net Total"));
    PrintParts::label(types.footer, QStringLiteral("Label4"), {720, 50, 3315, 285},
                      QStringLiteral("Total"), PrintParts::font(9, true, true), right);
    // Summed on its own because addSums wants a signed copy for the report's footer, and the count
    // has none. It therefore appears under each kind but not in the net total.
    PrintParts::sum(types.footer, QStringLiteral("TotInvoicesSum"), {4176, 50, 1437, 285},
                    QStringLiteral("TotInvoices"), {}, PrintParts::font(9, true))
        .alignment = centre;
    // Both names of a pair come from one row of the table in partiesQuery, where Tot is the stored
    // sum and Ttl the signed one. The net sums go to 144, the top of the grey band.
    addSums(types.footer, 50, footer, 144, columns,
            {{"TotExcAmount", "TtlExcAmount"},
             {"TotGST", "TtlGST"},
             {"TotDisc", "TtlDisc"},
             {"TotDiscount", "TtlDiscount"},
             {"TotCarriage", "TtlCarriage"},
             {"TotIncAmount", "TtlIncAmount"}});
    addFooter(r, print, Width, 390);
    return report;
}

} // namespace meridex::SalesPurchases
