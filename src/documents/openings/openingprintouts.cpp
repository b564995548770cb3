/*
 * Lays out the opening balance print-outs for accounts and inventory, and builds the queries that
 * fill them. Each print-out is a pair: a data function returns a query whose nested chapters hold
 * the detail, and a define function adds bands whose fields name the columns of that data. The two
 * halves meet through strings, so a column alias or chapter name changed on one side must change
 * on the other. The define functions read no data; they place their controls from the page's
 * content width. Small shared helpers supply the title, the caption strip and the amount columns.
 */
#include "documents/openings/openingprintouts.h"

#include "base/documentkinds.h"
#include "base/formats.h"
#include "platform/report/printheading.h"
#include "platform/report/report.h"

#include <QDate>

namespace meridex::OpeningPrintOuts {

namespace {

// The sums of a group of opening lines, with the side its balance stands on.
const QString GroupSums = QStringLiteral(
    "TOTAL(S.Debit) AS Drs, TOTAL(S.Credit) AS Crs, TOTAL(S.Debit) - TOTAL(S.Credit) AS Diff, "
    "ABS(TOTAL(S.Debit) - TOTAL(S.Credit)) AS Bal, "
    "CASE WHEN TOTAL(S.Debit) - TOTAL(S.Credit) < 0 THEN 'Credit' ELSE 'Debit' END AS Status, "
    "SUM(S.Debit) AS Debits, SUM(S.Credit) AS Credits");

// The opening lines of the year and company (placeholders: kind, FYID, CompanyID).
const QString OpeningLines =
    QStringLiteral("FROM Transactions AS T INNER JOIN SubTransactions AS S ON S.TranNo = T.TranNo "
                   "INNER JOIN AccLevel3 AS L3 ON L3.AccCode = S.AccCode ");
// Goes after the last join, since SQL wants every JOIN ahead of WHERE; the group queries of
// accountsData put their own join between OpeningLines and this. Its three values are bound in the
// order written here.
const QString OfTheYear =
    QStringLiteral("WHERE T.TranType = ? AND T.FYID = ? AND T.CompanyID = ? ");

// The second section formats negative values: 1234.5 prints as 1,234.50 and -1234.5 as (1,234.50).
const QString Amount = QStringLiteral("#,##0.00;(#,##0.00)");
const QColor Grey(0xE0, 0xE0, 0xE0);

// The report header both print-outs share: the company's name, the title and the date line;
// returns where the next line may go.
int addTitle(Report &report, const PrintHeading &heading, const QString &title,
             const QDate &yearStart)
{
    // The page must have its size and margins before this runs, because the widths are taken from
    // it once and are not worked out again.
    const int width = report.page.contentWidth();
    report.title = title;
    HeadingStyle company;
    company.name = QRect(0, 0, width, 400);
    company.nameFont.size = 14;
    company.nameFont.bold = true;
    company.alignment = Alignment::Centre;
    addCompanyHeading(report.reportHeader, company, heading);
    ReportControl &caption =
        report.reportHeader.addLabel(QStringLiteral("TitleLbl"), QRect(0, 420, width, 300), title);
    caption.font.size = 11;
    caption.font.bold = true;
    caption.alignment = Alignment::Centre;
    ReportControl &date = report.reportHeader.addLabel(
        QStringLiteral("ReportDate"), QRect(0, 720, width, 240),
        QStringLiteral("As On ") + Formats::format(yearStart, QStringLiteral("mmm dd, yyyy")));
    date.alignment = Alignment::Centre;
    // The date line ends at 720 + 240 = 960, so this height leaves 60 below it. A caller that adds
    // a line under the title has to raise the height again afterwards, as defineStock does.
    report.reportHeader.height = 1020;
    report.pageHeader.height = 0;
    return 960;
}

// A column caption over a grey strip.
struct Caption
{
    // Captions are written as brace lists, so the order of these members is the order of the
    // values in each list; alignment stays last because most lists leave it out.
    QString name;
    int left;
    int width;
    QString text;
    Alignment alignment = Alignment::Left;
};

// The grey strip of the column captions at top, the full width, with its captions 15 twips
// below its top edge.
void addCaptions(ReportBand &band, int top, int width, std::initializer_list<Caption> captions)
{
    band.addBox(QStringLiteral("CaptionsBack"), QRect(0, top, width, 270)).backColor = Grey;
    for (const Caption &caption : captions)
        band.addLabel(caption.name, QRect(caption.left, top + 15, caption.width, 240), caption.text)
            .alignment = caption.alignment;
}

// Places a right-aligned amount 1700 wide: a plain field, or with sum set a total over the column.
// The callers set neighbouring money columns 1800 apart, which leaves a gap of 100 between them.
// The control is returned by reference so that a caller can go on to change it, as the bold totals
// do.
ReportControl &addAmount(ReportBand &band, const QString &name, int left, int top,
                         const QString &column, bool sum = false, const QString &member = {})
{
    const QRect rect(left, top, 1700, 240);
    ReportControl &control = sum ? band.addSum(name, rect, column, Amount, member)
                                 : band.addField(name, rect, column, Amount);
    control.alignment = Alignment::Right;
    return control;
}

} // namespace

// Builds the bands from the outside in: main type, sub type, account line. The groups are added in
// the order in which accountsData nests its queries, and the totals at the end draw on the
// innermost one.
void defineAccounts(Report &report, const PrintHeading &heading, const QDate &yearStart)
{
    addTitle(report, heading, QStringLiteral("Accounts Opening Balances"), yearStart);
    const int width = report.page.contentWidth();
    // The amount columns hang from the right edge and the name takes what is left. With a width of
    // 10000 the debits run from 6400 to 8100, the credits from 8200 to 9900, and the name from
    // 1020 to 6340, which is 60 short of the debits.
    const int debitLeft = width - 3600;
    const int creditLeft = width - 1800;

    ReportGroup &types = report.addGroup(QStringLiteral("Level1"));
    types.header.height = 300;
    types.header.shading = Grey;
    types.header.keepTogether = true;
    types.header
        .addField(QStringLiteral("Level1ID"), QRect(60, 30, 900, 240), QStringLiteral("Level1ID"))
        .font.bold = true;
    types.header
        .addField(QStringLiteral("Type"), QRect(1020, 30, debitLeft - 1080, 240),
                  QStringLiteral("Type"))
        .font.bold = true;
    // Bal carries no sign, so the side has to be printed next to it: debits of 500 against credits
    // of 800 show 300 here and "Credit" in the Status field.
    addAmount(types.header, QStringLiteral("Bal1"), debitLeft, 30, QStringLiteral("Bal"))
        .font.bold = true;
    types.header.addField(QStringLiteral("Status1"), QRect(creditLeft + 120, 30, 1500, 240),
                          QStringLiteral("Status"));

    ReportGroup &subTypes = report.addGroup(QStringLiteral("level2"));
    // Room for the sub type's own line and the caption strip under it, which starts at 300 and is
    // 270 high.
    subTypes.header.height = 570;
    subTypes.header.keepTogether = true;
    subTypes.header.addField(QStringLiteral("Level2ID"), QRect(60, 30, 900, 240),
                             QStringLiteral("Level2ID"));
    subTypes.header.addField(QStringLiteral("L2AccName"), QRect(1020, 30, debitLeft - 1080, 240),
                             QStringLiteral("L2AccName"));
    addAmount(subTypes.header, QStringLiteral("Bal2"), debitLeft, 30, QStringLiteral("Bal"));
    subTypes.header.addField(QStringLiteral("Status2"), QRect(creditLeft + 120, 30, 1500, 240),
                             QStringLiteral("Status"));
    // The captions repeat the left edges and widths of the detail fields below, so moving a column
    // means changing both places.
    addCaptions(
        subTypes.header, 300, width,
        {{QStringLiteral("AccCodeLbl"), 60, 900, QStringLiteral("Acc Code")},
         {QStringLiteral("AccNameLbl"), 1020, debitLeft - 1080, QStringLiteral("Account Name")},
         {QStringLiteral("DebitLbl"), debitLeft, 1700,
          withCurrency(QStringLiteral("Debit "), heading), Alignment::Right},
         {QStringLiteral("CreditLbl"), creditLeft, 1700,
          withCurrency(QStringLiteral("Credit "), heading), Alignment::Right}});

    // Names the chapter that feeds the detail band; it must match the name accountsData gives the
    // account lines inside each sub type.
    report.detailMember = QStringLiteral("level3");
    report.detail.height = 270;
    report.detail.addField(QStringLiteral("AccCode"), QRect(60, 15, 900, 240),
                           QStringLiteral("AccCode"));
    report.detail.addField(QStringLiteral("AccName"), QRect(1020, 15, debitLeft - 1080, 240),
                           QStringLiteral("AccName"));
    addAmount(report.detail, QStringLiteral("Debit"), debitLeft, 15, QStringLiteral("Debit"));
    addAmount(report.detail, QStringLiteral("Credit"), creditLeft, 15, QStringLiteral("Credit"));

    addPageFooter(report.pageFooter, width, heading);

    report.reportFooter.height = 330;
    report.reportFooter.shading = Grey;
    report.reportFooter
        .addLabel(QStringLiteral("TotalsLbl"), QRect(1020, 45, 3000, 240),
                  withCurrency(QStringLiteral("Totals  "), heading))
        .font.bold = true;
    // Debit and Credit are columns of the account lines, while the groups call their sums Debits
    // and Credits. The report totals therefore add up the printed lines and not the group
    // balances.
    addAmount(report.reportFooter, QStringLiteral("DebitTotal"), debitLeft, 45,
              QStringLiteral("Debit"), true)
        .font.bold = true;
    addAmount(report.reportFooter, QStringLiteral("CreditTotal"), creditLeft, 45,
              QStringLiteral("Credit"), true)
        .font.bold = true;
}

// Works like defineAccounts with one group level less: categories hold the item lines directly.
// The location's name is only printed here; which location's stock appears is decided by the id
// given to stockData.
void defineStock(Report &report, const PrintHeading &heading, const QDate &yearStart,
                 const QString &locationName)
{
    const int top =
        addTitle(report, heading, QStringLiteral("Inventory Opening Balances"), yearStart);
    const int width = report.page.contentWidth();
    report.reportHeader.addLabel(QStringLiteral("LocLbl"), QRect(0, top + 30, width, 240),
                                 QStringLiteral("Inventory Location: ") + locationName);
    // Replaces the height set by addTitle, which has no room for the location line. With top at
    // 960 that line runs from 990 to 1230, and the header ends at 1290.
    report.reportHeader.height = top + 330;
    // The quantity column is followed by the unit, from quantityLeft + 1740 and 1200 wide. It ends
    // at width - 3660, just 60 before the cost column, so neither can grow without moving the
    // other.
    const int quantityLeft = width - 6600;
    const int costLeft = width - 3600;
    const int valueLeft = width - 1800;

    ReportGroup &categories = report.addGroup(QStringLiteral("Level1"));
    // The caption strip starts at 315 and is 270 high, so it ends at 585, inside this height.
    categories.header.height = 600;
    categories.header.keepTogether = true;
    categories.header
        .addField(QStringLiteral("CatName"), QRect(60, 30, width - 120, 240),
                  QStringLiteral("CatName"))
        .font.bold = true;
    addCaptions(
        categories.header, 315, width,
        {{QStringLiteral("CodeLbl"), 60, 1200, QStringLiteral("Item Code")},
         {QStringLiteral("NameLbl"), 1320, quantityLeft - 1380, QStringLiteral("Item Name")},
         {QStringLiteral("QtyLbl"), quantityLeft, 1700, QStringLiteral("Quantity"),
          Alignment::Right},
         {QStringLiteral("CLbl"), costLeft, 1700, withCurrency(QStringLiteral("Cost "), heading),
          Alignment::Right},
         {QStringLiteral("VLbl"), valueLeft, 1700, withCurrency(QStringLiteral("Amount "), heading),
          Alignment::Right}});

    report.detailMember = QStringLiteral("level3");
    report.detail.height = 270;
    report.detail.addField(QStringLiteral("itemcode"), QRect(60, 15, 1200, 240),
                           QStringLiteral("ItemCode"));
    report.detail.addField(QStringLiteral("itemname"), QRect(1320, 15, quantityLeft - 1380, 240),
                           QStringLiteral("ItemName"));
    addAmount(report.detail, QStringLiteral("stockin"), quantityLeft, 15,
              QStringLiteral("StockIn"));
    report.detail.addField(QStringLiteral("unit"), QRect(quantityLeft + 1740, 15, 1200, 240),
                           QStringLiteral("Unit"));
    addAmount(report.detail, QStringLiteral("rate"), costLeft, 15, QStringLiteral("Rate"));
    addAmount(report.detail, QStringLiteral("itemvalue"), valueLeft, 15,
              QStringLiteral("ItemValue"));

    categories.footer.height = 330;
    categories.footer
        .addLabel(QStringLiteral("GroupTotalsLbl"), QRect(1320, 45, 2000, 240),
                  QStringLiteral("Totals"))
        .font.bold = true;
    // Quantity and value are totalled for the category, the rate is not. Both columns exist in the
    // item lines alone, as the category query selects nothing but CatID and CatName.
    addAmount(categories.footer, QStringLiteral("GroupQuantity"), quantityLeft, 45,
              QStringLiteral("StockIn"), true)
        .font.bold = true;
    addAmount(categories.footer, QStringLiteral("GroupValue"), valueLeft, 45,
              QStringLiteral("ItemValue"), true)
        .font.bold = true;

    addPageFooter(report.pageFooter, width, heading);

    report.reportFooter.height = 330;
    report.reportFooter
        .addLabel(QStringLiteral("TtlLbl"), QRect(1320, 45, valueLeft - 1440, 240),
                  withCurrency(QStringLiteral("Total Value of Opening Inventory  "), heading))
        .font.bold = true;
    // Sums the same ItemValue column as the category footer, but from the report footer, so it
    // covers the whole report. The label before it ends at valueLeft - 120, clear of the amount.
    addAmount(report.reportFooter, QStringLiteral("TotalValue"), valueLeft, 45,
              QStringLiteral("ItemValue"), true)
        .font.bold = true;
}

// Builds the nested queries from the inside out, because each outer query takes the finished inner
// one as its chapter. A chapter is tied to its parent by a column of the same name in both, which
// is why the lines select Level2ID and the sub types Level1ID although the bands need not print
// them there.
ShapedQuery accountsData(const CountingRules::Scope &scope, qint64 tranNo)
{
    // Shared by both group levels; the order has to follow the placeholders in OfTheYear. The
    // account lines bind the document number instead.
    const QVariantList year = {DocKind::OpeningBalance, scope.fyid, scope.companyId};
    ShapedQuery lines{
        QStringLiteral("SELECT L3.AccCode AS AccCode, L3.AccName AS AccName, "
                       "S.Debit AS Debit, S.Credit AS Credit, L3.Level2ID AS Level2ID "
                       "FROM AccLevel3 AS L3 INNER JOIN SubTransactions AS S "
                       "ON S.AccCode = L3.AccCode WHERE S.TranNo = ? "
                       "ORDER BY L3.Level2ID, L3.AccCode, S.Serial"),
        {tranNo},
        {}};
    // GroupSums ends without a space, so the added one keeps its last alias apart from FROM. In
    // SQLite TOTAL gives 0.0 where there is no value to add and SUM gives NULL, so Diff, Bal and
    // Status can be worked out even for a group whose amounts are all NULL.
    ShapedQuery subTypes{
        QStringLiteral("SELECT L3.Level2ID AS Level2ID, L3.Level1ID AS Level1ID, "
                       "L2.L2AccName AS L2AccName, ")
            + GroupSums + u' ' + OpeningLines
            + QStringLiteral("INNER JOIN AccLevel2 AS L2 ON L2.Level2ID = L3.Level2ID ") + OfTheYear
            + QStringLiteral("GROUP BY L3.Level2ID, L3.Level1ID, L2.L2AccName "
                             "ORDER BY L3.Level1ID, L3.Level2ID"),
        year,
        {{QStringLiteral("level3"), QStringLiteral("Level2ID"), QStringLiteral("Level2ID"),
          lines}}};
    return {QStringLiteral("SELECT L3.Level1ID AS Level1ID, L1.Type AS Type, ") + GroupSums + u' '
                + OpeningLines
                + QStringLiteral("INNER JOIN AccLevel1 AS L1 ON L1.TypeID = L3.Level1ID ")
                + OfTheYear + QStringLiteral("GROUP BY L3.Level1ID, L1.Type ORDER BY L3.Level1ID"),
            year,
            {{QStringLiteral("level2"), QStringLiteral("Level1ID"), QStringLiteral("Level1ID"),
              subTypes}}};
}

// Returns the categories with their item lines as chapter "level3". The category query joins the
// stock lines just to find which categories occur, and its GROUP BY reduces them to one row each:
// three items of one category still give one band.
ShapedQuery stockData(const CountingRules::Scope &scope, qint64 tranNo, int locationId)
{
    // Name, unit and rate come from the stored stock line; the catalogue is joined for CatID,
    // which links the line to its category.
    ShapedQuery lines{QStringLiteral("SELECT F.ItemCode AS ItemCode, F.ItemName AS ItemName, "
                                     "F.StockIn AS StockIn, F.Unit AS Unit, F.Rate AS Rate, "
                                     "F.ItemValue AS ItemValue, I.CatID AS CatID "
                                     "FROM StockLevel3 AS I INNER JOIN StockFlow AS F "
                                     "ON F.ItemCode = I.ItemCode WHERE F.TranNo = ? AND "
                                     "F.LocationID = ? ORDER BY I.CatID, F.ItemCode"),
                      {tranNo, locationId},
                      {}};
    // The placeholders stand in another order than in OfTheYear: year, company, kind, then
    // location. The values below follow this order.
    return {
        QStringLiteral("SELECT I.CatID AS CatID, C.CatName AS CatName "
                       "FROM Transactions AS T INNER JOIN StockFlow AS F ON F.TranNo = T.TranNo "
                       "INNER JOIN StockLevel3 AS I ON I.ItemCode = F.ItemCode "
                       "INNER JOIN StockLevel1 AS C ON C.CatID = I.CatID "
                       "WHERE T.FYID = ? AND T.CompanyID = ? AND T.TranType = ? AND "
                       "F.LocationID = ? GROUP BY I.CatID, C.CatName ORDER BY I.CatID"),
        {scope.fyid, scope.companyId, DocKind::OpeningBalance, locationId},
        {{QStringLiteral("level3"), QStringLiteral("CatID"), QStringLiteral("CatID"), lines}}};
}

} // namespace meridex::OpeningPrintOuts
