/*
 * Turns a side, a type option and the parameters of a run into the SQL fragments, bound values,
 * captions and lists that the sale and purchase reports are built from. A report query joins
 * documentsFrom() or kindsFirstFrom() with documentConditions(), whose values are bound by
 * position, so text and parameters have to grow in the same order. For printing, byKind() wraps
 * such a query in one parent row per kind, and printOut() combines a layout with the resulting
 * rows. kindsOf() is the common source of the document kinds for filtering, negating and
 * captioning.
 */
#include "reports/salespurchases/salespurchases.h"

#include "base/accounttypes.h"
#include "base/documentkinds.h"
#include "domain/countingrules.h"
#include "platform/db/connection.h"
#include "platform/report/report.h"
#include "reports/receivables/receivablesreports.h"
#include "reports/reportparts.h"

namespace meridex::SalesPurchases {

namespace {

bool purchase(Side side)
{
    return side == Side::Purchase;
}

using ReportParts::has;
using ReportParts::value;

// Gives "?, ?, ?" for 3. A count of 0 would give an empty text; chosenKinds() returns two or three
// kinds, so the IN lists built here have entries.
QString placeholders(qsizetype count)
{
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

} // namespace

Kinds kindsOf(Side side)
{
    // The values fill Kinds by position: taxed, plain, returned. Swapping two of them would still
    // compile but change filters, signs and captions.
    if (purchase(side))
        return {DocKind::PurchaseTaxBill, DocKind::PurchaseBill, DocKind::PurchaseReturn};
    return {DocKind::SalesTaxInvoice, DocKind::SaleInvoice, DocKind::SaleReturn};
}

QList<int> chosenKinds(Side side, int typeOption)
{
    const Kinds kinds = kindsOf(side);
    // An option other than 1 or 2 selects all three kinds, which also covers a missing parameter,
    // as an empty QVariant converts to 0. For sales, option 1 gives 31 and 35.
    switch (typeOption) {
    case 1: return {kinds.taxed, kinds.returned};
    case 2: return {kinds.plain, kinds.returned};
    default: return {kinds.taxed, kinds.plain, kinds.returned};
    }
}

QStringList typeCaptions(Side side)
{
    // Indexed by type option, with "all" first. byKind() expects another order (taxed, plain,
    // returns), so this list does not fit there.
    if (purchase(side))
        return {QStringLiteral("All Purchases"), QStringLiteral("Sales Tax"),
                QStringLiteral("Non Sales Tax")};
    return {QStringLiteral("All Sales"), QStringLiteral("Sales Tax Invoices"),
            QStringLiteral("Sale Invoices (Non Tax)")};
}

int saleOrPurchaseOf(Side side)
{
    return purchase(side) ? 1 : 3;
}

Side sideOfSaleOrPurchase(int saleOrPurchase)
{
    // A missing parameter arrives as 0 and therefore counts as a sale.
    return saleOrPurchase == 1 ? Side::Purchase : Side::Sale;
}

QList<int> boxesOf(Side side)
{
    // This is the screen order, not the order of the indexes: PartyType (2) stands before Party
    // (0).
    if (purchase(side))
        return {Box::PartyType, Box::Party, Box::Employee, Box::Period};
    return {Box::PartyType,  Box::Party,     Box::Employee, Box::Period,
            Box::MainRegion, Box::SubRegion, Box::Sector,   Box::Department};
}

QString boxCaption(Side side, int box)
{
    const bool vendor = purchase(side);
    switch (box) {
    case Box::Party: return vendor ? QStringLiteral("Vendor") : QStringLiteral("Customer");
    case Box::Employee: return QStringLiteral("Employee");
    case Box::PartyType:
        return vendor ? QStringLiteral("Vendor Type") : QStringLiteral("Customer Type");
    case Box::Period: return QStringLiteral("Period From");
    case Box::Sector: return QStringLiteral("Business Sector");
    case Box::Department: return QStringLiteral("Department");
    case Box::MainRegion: return QStringLiteral("Main Region");
    case Box::SubRegion: return QStringLiteral("Sub Region");
    default: return {};
    }
}

QList<Check> checksOf(Side side)
{
    // For checks whose text is the same for viewing and printing. The party and the employee have
    // separate texts and are therefore built by hand.
    auto same = [](int box, const char *title, const char *text) {
        return Check{box, QString::fromLatin1(title), QString::fromLatin1(text),
                     QString::fromLatin1(text)};
    };
    const Check party{Box::Party, QStringLiteral("Invalid Party"),
                      QStringLiteral("Select a valid party to view report"),
                      QStringLiteral("Select a valid party to print report")};
    const Check employee{Box::Employee, QStringLiteral("Invalid Employee"),
                         QStringLiteral("Select a valid employee to view report"),
                         QStringLiteral("Select a valid employee to print report")};
    if (purchase(side))
        return {same(Box::PartyType, "Invalid Vendor Type",
                     "Select a valid vendor type to view report"),
                party, employee};
    return {same(Box::PartyType, "Invalid Customer Type",
                 "Select a valid customer type to view report"),
            party,
            same(Box::MainRegion, "Invalid Region", "Select a valid region to view report"),
            same(Box::SubRegion, "Invalid Region", "Select a valid region to view report"),
            same(Box::Sector, "Invalid Sector", "Select a valid sector to view report"),
            same(Box::Department, "Invalid Department", "Select a valid department to view report"),
            employee};
}

QString documentsFrom(Parties parties)
{
    return QStringLiteral("FROM Transactions AS T") + documentJoins(parties);
}

QString documentJoins(Parties parties)
{
    return QStringLiteral(" INNER JOIN TranType AS K ON K.TranType = T.TranType")
           + partyJoins(parties);
}

QString partyJoins(Parties parties)
{
    // The parties argument affects only the account join; the employee stays an outer join either
    // way. Under Any, a document without an account has NULL in the columns of L, so a filter on
    // one of them, such as the region, still drops it.
    return (parties == Parties::Any ? QStringLiteral(" LEFT JOIN") : QStringLiteral(" INNER JOIN"))
           + QStringLiteral(" AccLevel3 AS L ON L.AccCode = T.PartyCode2 LEFT JOIN "
                            "Employees AS E ON E.EmpID = T.EmpID");
}

QString kindsFirstFrom(Side side, int typeOption)
{
    // The list needs a name of its own because the span below only points into it. The codes are
    // written into the text rather than bound, so this fragment adds no parameters to the query.
    const QList<int> kinds = chosenKinds(side, typeOption);
    return QStringLiteral("FROM TranType AS K CROSS JOIN Transactions AS T ON T.TranType = "
                          "K.TranType AND K.TranType IN (")
           + codeList(std::span<const int>(kinds.constData(), kinds.size())) + QLatin1Char(')');
}

Conditions documentConditions(Side side, const ReportParameters &p)
{
    // Values are added in the order of their question marks: kinds, year, company, then the
    // filters. A sale run with type option 1 and only a party set binds 31, 35, fyId, companyId,
    // party. A new condition has to add its text and its value at the same point.
    Conditions c;
    const QList<int> kinds = chosenKinds(side, value(p, "typeOption").toInt());
    c.sql = QStringLiteral("T.TranType IN (") + placeholders(kinds.size())
            + QStringLiteral(") AND ") + CountingRules::documentCounts(QStringLiteral("T"));
    for (int kind : kinds)
        c.params << kind;
    // Fills the placeholders of documentCounts(), the year before the company.
    c.params << value(p, "fyId") << value(p, "companyId");
    // Appends a condition together with its value, or neither when the parameter is absent, so the
    // two cannot get out of step.
    auto add = [&](const char *name, const QString &condition, const QVariant &bound) {
        if (!has(p, name))
            return;
        c.sql += condition;
        c.params << bound;
    };
    if (purchase(side)) {
        // The vendor type is the first five digits of the party code, compared as text.
        add("subType", QStringLiteral(" AND substr(T.PartyCode2, 1, 5) = ?"),
            value(p, "subType").toString());
    } else {
        add("subType", QStringLiteral(" AND L.Level2ID = ?"), value(p, "subType"));
    }
    add("party", QStringLiteral(" AND T.PartyCode2 = ?"), value(p, "party"));
    // The purchase side has no boxes for these filters, so such parameters are ignored there. The
    // department is compared on the outer-joined employee: once it is set, documents without an
    // employee drop out, since NULL equals nothing.
    if (!purchase(side)) {
        add("region1", QStringLiteral(" AND L.Region1ID = ?"), value(p, "region1"));
        add("region2", QStringLiteral(" AND L.Region2ID = ?"), value(p, "region2"));
        add("sector", QStringLiteral(" AND L.SectorID = ?"), value(p, "sector"));
        add("department", QStringLiteral(" AND E.Department = ?"), value(p, "department"));
    }
    add("employee", QStringLiteral(" AND T.EmpID = ?"), value(p, "employee"));
    // Both ends are needed and both days are included. With only one of them the period is left
    // out, and the run covers the whole year chosen by fyId.
    if (has(p, "from") && has(p, "to")) {
        c.sql += QStringLiteral(" AND T.TranDate >= ? AND T.TranDate <= ?");
        c.params << value(p, "from") << value(p, "to");
    }
    return c;
}

QString signedSql(Side side, const QString &expression)
{
    // The expression appears twice in the result, so it must not contain a question mark, which
    // would then need two values. The parentheses negate it as a whole: a - b becomes -(a - b). An
    // amount of 20 gives -20 on a return and 20 on the other kinds.
    return QStringLiteral("CASE WHEN T.TranType = ") + codeText(kindsOf(side).returned)
           + QStringLiteral(" THEN -(") + expression + QStringLiteral(") ELSE (") + expression
           + QStringLiteral(") END");
}

QString periodLine(const ReportParameters &parameters)
{
    return Receivables::periodLine(parameters);
}

ShapedQuery byKind(Side side, int typeOption, const QStringList &captions,
                   const ReportQuery &details)
{
    const Kinds kinds = kindsOf(side);
    const QList<int> chosen = chosenKinds(side, typeOption);
    ShapedQuery query;
    // The parent rows come from the table of kinds alone, so a chosen kind without documents still
    // yields its row.
    query.sql = QStringLiteral("SELECT K.TranType AS TranType, CASE WHEN K.TranType = ? THEN ? "
                               "WHEN K.TranType = ? THEN ? ELSE ? END AS TypeName "
                               "FROM TranType AS K WHERE K.TranType IN (")
                + placeholders(chosen.size()) + QStringLiteral(") ORDER BY K.TranType");
    // The order follows the question marks: two pairs of kind and caption, the caption of the ELSE
    // branch, then the IN list. For sales with type option 1 that is 35, captions 2, 31, captions
    // 0, captions 1, 31, 35. value() returns an empty text when captions is too short, where an
    // index would be out of range.
    query.params = {kinds.returned, captions.value(2), kinds.taxed, captions.value(0),
                    captions.value(1)};
    for (int kind : chosen)
        query.params << kind;
    ShapedQuery child;
    // The child keeps its own parameters. It is tied to its parent by the two TranType names
    // below, so the detail query has to select a column of that name.
    child.sql = details.text();
    child.params = details.params;
    query.chapters.append(
        {QStringLiteral("Details"), QStringLiteral("TranType"), QStringLiteral("TranType"), child});
    return query;
}

void landscapePage(Report &report, Side side, int sideMargin, int verticalMargin)
{
    report.title =
        purchase(side) ? QStringLiteral("Purchase Report") : QStringLiteral("Sale Report");
    report.page.orientation = PageSetup::Orientation::Landscape;
    report.page.leftMargin = sideMargin;
    report.page.rightMargin = sideMargin;
    report.page.topMargin = verticalMargin;
    report.page.bottomMargin = verticalMargin;
}

void addTitleHeader(Report &report, const PrintHeading &heading, const QString &title,
                    const QString &period, int width, const TitleStyle &style)
{
    ReportBand &header = report.reportHeader;
    header.name = QStringLiteral("Section4");
    // Leaves room below the period line, which starts at 720 and ends at 1020 with the default
    // height of 300.
    header.height = 1150;
    PrintParts::label(header, QStringLiteral("CoName"), {0, 0, width, 432}, heading.company.name,
                      PrintParts::font(style.nameSize, true));
    // One font serves the title and the period line, so the size and the italics of the style
    // change both.
    const ReportFont titleFont = PrintParts::font(style.titleSize, true, style.titleItalic);
    PrintParts::label(header, QStringLiteral("ReportLabel"), {0, 432, width, 285}, title, titleFont)
        .canGrow = true;
    PrintParts::label(header, QStringLiteral("ReportDate"), {0, 720, width, style.dateHeight},
                      period, titleFont);
    report.pageHeader.name = QStringLiteral("Section2");
    report.pageHeader.height = 0;
}

std::unique_ptr<Report> printOut(const ReportPrint &print, Layout define)
{
    auto report = std::make_unique<Report>();
    // The layout is defined before the rows are attached. The caller receives ownership of the
    // finished report.
    define(*report,
           sideOfSaleOrPurchase(print.parameters.value(QStringLiteral("saleOrPurchase")).toInt()),
           print.heading, periodLine(print.parameters));
    report->setDataSource(print.rows);
    return report;
}

// The employees and the party types are the receivables reports' lists.
std::optional<QList<ListEntry>> employees(const Connection &connection, QString *error)
{
    return Receivables::employees(connection, error);
}

std::optional<QList<ListEntry>> partyTypes(const Connection &connection, Side side, QString *error)
{
    // Vendors are the payables side of the receivables lists, customers the receivables side.
    return Receivables::subTypes(
        connection,
        purchase(side) ? CountingRules::Side::Payables : CountingRules::Side::Receivables, error);
}

std::optional<QList<ListEntry>> sectors(const Connection &connection, QString *error)
{
    // The ID after the name gives sectors of the same name a fixed order.
    return listEntries(
        connection,
        QStringLiteral("SELECT SectorID, SectorName FROM bizsectors ORDER BY SectorName, SectorID"),
        {}, error);
}

std::optional<QList<ListEntry>> departments(const Connection &connection, QString *error)
{
    // The department has no ID here: its text is both the bound value and the shown name, matching
    // the comparison with E.Department in documentConditions(). Grouping lists each name once, and
    // employees with a blank department add no entry.
    return listEntries(connection,
                       QStringLiteral("SELECT Department, Department FROM Employees "
                                      "WHERE Department IS NOT NULL AND Department <> '' "
                                      "GROUP BY Department ORDER BY Department"),
                       {}, error);
}

std::optional<QList<ListEntry>> mainRegions(const Connection &connection, QString *error)
{
    return listEntries(connection,
                       QStringLiteral("SELECT Region1ID, Region1Name FROM Regions1 "
                                      "ORDER BY Region1Name, Region1ID"),
                       {}, error);
}

std::optional<QList<ListEntry>> subRegions(const Connection &connection, const QVariant &region1,
                                           QString *error)
{
    // Without a main region the result is an empty list, not a missing one, and no query is run.
    if (region1.isNull())
        return QList<ListEntry>();
    return listEntries(
        connection,
        QStringLiteral("SELECT Region2ID, Region2Name FROM Regions2 WHERE Region1ID = ? "
                       "ORDER BY Region2Name, Region2ID"),
        {region1}, error);
}

} // namespace meridex::SalesPurchases
