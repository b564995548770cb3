/*
 * Turns a kind of analysis into the report of one item's or service's document lines, and into the
 * print-out of the same figures. analysisReport gives the frame a definition whose query closure
 * calls analysisQuery with the parameters of each run, and names PurchSaleAnalysis as its
 * print-out. PurchSaleAnalysis finds the kind again from a bound parameter through
 * kindOfSaleOrPurchase. The parts are tied by field name: an alias in the SQL must be spelt the
 * same in the grid columns, the totals and the print columns. setup and checksOf hold the fixed
 * settings and wording of each kind.
 */
#include "reports/analysis/itemanalysis.h"

#include "base/accounttypes.h"
#include "base/documentkinds.h"
#include "base/formats.h"
#include "platform/report/listprintout.h"
#include "reports/reportparts.h"

namespace meridex::ItemAnalysis {

namespace {

using ReportParts::has;
using ReportParts::PeriodDate;
using ReportParts::PrintAmount;
using ReportParts::printColumn;
using ReportParts::TotalAmount;
using ReportParts::value;

// The figures the window and the print-out total: every signed figure of a line but SED.
const QStringList &totalledFigures()
{
    // These names must match the aliases in analysisQuery, which picks the figures to sum by them.
    // A name without its alias would drop out of the page's sums with no error.
    static const QStringList names{QStringLiteral("Quantity"),   QStringLiteral("GrossAmount"),
                                   QStringLiteral("DiscAmount"), QStringLiteral("AmtExclTax"),
                                   QStringLiteral("GST"),        QStringLiteral("AmtInclTax")};
    return names;
}

// Sale and Services differ here only in their order: no condition tells a service from a stock
// item, the item code alone decides. The plain and the paged statement share columns, lines and
// parameters, so that both list the same rows.
ReportQuery analysisQuery(Kind kind, const ReportParameters &p)
{
    const bool purchase = kind == Kind::Purchase;
    const SalesPurchases::Side side =
        purchase ? SalesPurchases::Side::Purchase : SalesPurchases::Side::Sale;
    // Fixes the side and the alias SF, so that a figure names only its column for a return and its
    // column otherwise. A purchase bill with StockIn 10 and a return with StockOut 3 give 10 and
    // -3, together 7.
    const auto line = [side](const char *onReturn, const char *otherwise) {
        return signedLineFigure(side, QStringLiteral("SF"), onReturn, otherwise);
    };
    // The lines' signed figures, each under its name.
    const QList<std::pair<QString, QString>> figures = {
        {purchase ? line("StockOut", "StockIn") : line("StockIn", "StockOut"),
         QStringLiteral("Quantity")},
        {line("GrossAmt", "GrossAmt"), QStringLiteral("GrossAmount")},
        {line("DiscAmt", "DiscAmt"), QStringLiteral("DiscAmount")},
        {line("ItemValue", "ItemValue"), QStringLiteral("AmtExclTax")},
        {line("Tax1Amt", "Tax1Amt"), QStringLiteral("GST")},
        {line("Tax2Amt", "Tax2Amt"), QStringLiteral("SED")},
        {line("TotalInclTax", "TotalInclTax"), QStringLiteral("AmtInclTax")},
    };
    // figure(0) is Quantity, which the column list puts before Unit and Rate; the loop below
    // starts at 1 and appends the others after them. Quantity therefore has to stay first in
    // figures.
    const auto figure = [&figures](int i) -> QString {
        return figures[i].first + QStringLiteral(" AS ") + figures[i].second;
    };
    QString amounts;
    for (int i = 1; i < figures.size(); ++i)
        amounts += QStringLiteral(", ") + figure(i);
    // IFNULL keeps the reference of a document whose kind has no short name, since joining text to
    // NULL gives NULL. The result sorts as text: under one short name, 10 comes before 9 unless
    // the numbers are padded.
    const QString reference = QStringLiteral("(IFNULL(K.short, '') || ' ' || T.DocNo)");
    // The frame's conditions over every kind of the side: the filters, the counting rule.
    ReportParameters all = p;
    all.remove(QStringLiteral("typeOption"));
    all.remove(QStringLiteral("subType"));
    const SalesPurchases::Conditions conditions = SalesPurchases::documentConditions(side, all);
    // A bill counts whether or not the chart holds its vendor, as in the purchase register.
    const SalesPurchases::Parties parties =
        purchase ? SalesPurchases::Parties::Any : SalesPurchases::Parties::InChart;

    // The paged statement uses this list again outside its subquery, so the aliases read here (T,
    // SF, E, L and the K of reference) must exist there too. A placeholder added here would put
    // the parameters out of step.
    const QString columns =
        QStringLiteral("T.TranNo AS TranNo, T.TranType AS TranType, ") + reference
        + QStringLiteral(" AS TranRefShort, T.D1 AS D1, T.TranDate AS TranDate, "
                         "T.Text1 AS Text1, IFNULL(E.EmpName, '') AS EmpName, "
                         "IFNULL(E.Department, '') AS Department, L.Region1ID AS Region1ID, "
                         "L.Region2ID AS Region2ID, L.SectorID AS SectorID, "
                         "SF.ItemCode AS ItemCode, SF.ItemName AS ItemName, ")
        + figure(0) + QStringLiteral(", SF.Unit AS Unit, SF.Rate AS Rate") + amounts;
    // The item's placeholder comes before those of the conditions, and query.params lists the
    // values in that order. The inner join leaves out documents without a stock line.
    const QString lines = SalesPurchases::documentsFrom(parties)
                          + QStringLiteral(" INNER JOIN StockFlow AS SF ON SF.TranNo = T.TranNo "
                                           "WHERE SF.ItemCode = ? AND ")
                          + conditions.sql;

    ReportQuery query;
    query.sql = QStringLiteral("SELECT ") + columns + QLatin1Char(' ') + lines;
    // Without an item nothing is listed: the window asks for one before it runs.
    query.params =
        QVariantList{has(p, "item") ? value(p, "item") : QVariant(QString())} + conditions.params;
    // Each order ends in document number, serial and FlowId, so that lines equal in date and
    // reference still have a fixed place. Otherwise a line could turn up on two pages or on none,
    // as each page is cut by its own LIMIT and OFFSET.
    switch (kind) {
    case Kind::Sale:
        query.orderBy = QStringLiteral("T.TranDate, ") + reference
                        + QStringLiteral(", T.TranNo, SF.Serial, SF.FlowId");
        break;
    case Kind::Purchase:
        query.orderBy = QStringLiteral("T.TranDate, CAST(T.D1 AS TEXT), T.TranNo, SF.Serial, "
                                       "SF.FlowId");
        break;
    case Kind::Services:
        query.orderBy = reference + QStringLiteral(", T.TranDate, T.TranNo, SF.Serial, SF.FlowId");
        break;
    }
    // A page sorts the lines' keys alone, then reads what its own lines show; the keys carry
    // the count and totals of every line, so the window's first read needs no count of its own.
    QList<std::pair<QString, QString>> totalled;
    for (const auto &amount : figures) {
        if (totalledFigures().contains(amount.second))
            totalled << amount;
    }
    // The subquery P cuts out the page and keeps each line's FlowId as Flow; the outer part finds
    // the line by it, then the document by TranNo, then what the columns read. The order is stated
    // twice: inside it decides which lines fall on the page, outside it puts them in sequence
    // again, which a join does not promise.
    query.pageSql = QStringLiteral("SELECT P.*, ") + columns
                    + QStringLiteral(" FROM (SELECT SF.FlowId AS Flow, ")
                    + ReportQueries::summaryColumns(totalled) + QLatin1Char(' ') + lines
                    + QStringLiteral(" ORDER BY ") + query.orderBy
                    + QStringLiteral(" LIMIT ? OFFSET ?) AS P CROSS JOIN StockFlow AS SF ON "
                                     "SF.FlowId = P.Flow CROSS JOIN Transactions AS T ON "
                                     "T.TranNo = SF.TranNo")
                    + SalesPurchases::documentJoins(parties) + QStringLiteral(" ORDER BY ")
                    + query.orderBy;
    // The paged statement has the same placeholders in the same order, then those of LIMIT and
    // OFFSET. pageBoundsAt marks where these two go: after three parameters, at indexes 3 and 4
    // counted from 0.
    query.pageParams = query.params;
    query.pageBoundsAt = query.params.size();
    return query;
}

ReportColumn amountColumn(const char *caption, const char *field, int width = 1300)
{
    return ReportParts::amountColumn(caption, field, width);
}

} // namespace

// The order of the list is the order of testing, and -1 is the index under which the window
// registers the item look-up. Only the purchase checks word Display and Print differently; the
// others carry one text for both.
QList<SalesPurchases::Check> checksOf(Kind kind)
{
    const auto check = [](int box, const char *title, const char *view, const char *print) {
        return SalesPurchases::Check{box, QString::fromLatin1(title), QString::fromLatin1(view),
                                     QString::fromLatin1(print)};
    };
    if (kind == Kind::Purchase)
        return {
            check(-1, "Invalid Item", "Select a valid inventory item to view analysis.",
                  "Select a valid inventory item to print analysis."),
            check(Box::Party, "Invalid Party", "Select a valid party to view analysis",
                  "Select a valid party to print analysis"),
            check(Box::Employee, "Invalid Employee", "Select a valid employee to view analysis",
                  "Select a valid employee to print analysis"),
        };
    const SalesPurchases::Check item =
        kind == Kind::Services
            ? check(-1, "Invalid Service", "Select a correct service to view analysis.",
                    "Select a correct service to view analysis.")
            : check(-1, "Invalid Item", "Select a valid inventory item to view analysis.",
                    "Select a valid inventory item to view analysis.");
    const char *region = "Select a valid region to view analysis";
    return {
        item,
        check(Box::Party, "Invalid Party", "Select a valid party to view analysis",
              "Select a valid party to view analysis"),
        check(Box::MainRegion, "Invalid Region", region, region),
        check(Box::SubRegion, "Invalid Region", region, region),
        check(Box::Sector, "Invalid Sector", "Select a valid sector to view analysis",
              "Select a valid sector to view analysis"),
        check(Box::Department, "Invalid Department", "Select a valid department to view analysis",
              "Select a valid department to view analysis"),
        check(Box::Employee, "Invalid Employee", "Select a valid employee to print analysis",
              "Select a valid employee to print analysis"),
    };
}

const Setup &setup(Kind kind)
{
    static const Setup sale{QStringLiteral("InventorySaleAnalysis"),
                            QStringLiteral("Item Sale Analysis"),
                            QStringLiteral("Select Item"),
                            QStringLiteral("Customer"),
                            {DocKind::SalesTaxInvoice, DocKind::SaleInvoice, DocKind::SaleReturn},
                            3,
                            true};
    static const Setup purchase{
        QStringLiteral("InventoryPurchAnalysis"),
        QStringLiteral("Item Purchase Analysis"),
        QStringLiteral("Select Item"),
        QStringLiteral("Vendor"),
        {DocKind::PurchaseTaxBill, DocKind::PurchaseBill, DocKind::PurchaseReturn},
        1,
        true};
    // Copies its kinds from sale, which therefore has to be defined above it.
    static const Setup services{QStringLiteral("ServicesAnalysis"),
                                QStringLiteral("Services Analysis"),
                                QStringLiteral("Select Service"),
                                QStringLiteral("Customer"),
                                sale.kinds,
                                5,
                                false};
    switch (kind) {
    case Kind::Sale: return sale;
    case Kind::Purchase: return purchase;
    case Kind::Services: return services;
    }
    return sale;
}

// The reverse of Setup::saleOrPurchase: 1 and 5 lead back to their kinds, while 3 takes the
// default branch with any other number, such as 0.
Kind kindOfSaleOrPurchase(int saleOrPurchase)
{
    switch (saleOrPurchase) {
    case 1: return Kind::Purchase;
    case 5: return Kind::Services;
    default: return Kind::Sale;
    }
}

ReportDefinition analysisReport(Kind kind)
{
    const Setup &s = setup(kind);
    const bool purchase = kind == Kind::Purchase;
    ReportDefinition report;
    report.caption = s.caption;
    // The closure runs after this function has returned, so it holds its own copy of kind.
    report.query = [kind](const ReportParameters &p) { return analysisQuery(kind, p); };
    // The window finds the fields of its total boxes by position in this list, from Quantity at 3
    // to AmtInclTax at 10, so a column added or moved here needs the indexes there changed too.
    // TranNo and TranType are queried but not shown; the window's hidden boxes follow them.
    report.columns = {
        reportColumn("  Invoice No.", purchase ? "D1" : "TranRefShort", 1200),
        reportColumn("     Date", "TranDate", 1000, Alignment::Centre,
                     QStringLiteral("dd/MM/yyyy")),
        reportColumn(purchase ? "Vendor" : "Customer", "Text1", 2800),
        amountColumn("    Quantity", "Quantity", 1100),
        reportColumn("  Unit", "Unit", 600),
        amountColumn("        Rate", "Rate", 1100),
        amountColumn(" Gross Amount", "GrossAmount"),
        amountColumn(" Discount", "DiscAmount", 1000),
        amountColumn(" Amt. Excl. Tax", "AmtExclTax"),
        amountColumn("     G.S.T.", "GST", 1100),
        amountColumn(" Amt. Incl. Tax", "AmtInclTax"),
    };
    for (const QString &field : totalledFigures())
        report.totals.append({field, TotalAmount});
    report.drillDown = ReportDrillDown::document(DrillSide::Accounts, s.kinds);
    report.printOut = PurchSaleAnalysis;
    return report;
}

// With line SF, onReturn StockIn and otherwise StockOut, a return yields -IFNULL(SF.StockIn, 0)
// and any other document IFNULL(SF.StockOut, 0). The names go into the SQL as they stand, so they
// must be fixed aliases and column names, never text a user typed.
QString signedLineFigure(SalesPurchases::Side side, const QString &line, const char *onReturn,
                         const char *otherwise)
{
    return QStringLiteral("CASE WHEN T.TranType = ")
           + codeText(SalesPurchases::kindsOf(side).returned) + QStringLiteral(" THEN -IFNULL(")
           + line + u'.' + QString::fromLatin1(onReturn) + QStringLiteral(", 0) ELSE IFNULL(")
           + line + u'.' + QString::fromLatin1(otherwise) + QStringLiteral(", 0) END");
}

// A period needs both ends: with only one of them given, the line takes its second form and states
// today.
QString periodLine(const ReportParameters &parameters)
{
    if (has(parameters, "from") && has(parameters, "to"))
        return QStringLiteral("For The Period From  ")
               + Formats::format(value(parameters, "from"), PeriodDate) + QStringLiteral("  To  ")
               + Formats::format(value(parameters, "to"), PeriodDate);
    return QStringLiteral("For The Period Ended On  ")
           + Formats::format(value(parameters, "today"), PeriodDate);
}

std::unique_ptr<Report> PurchSaleAnalysis(const ReportPrint &print)
{
    const Kind kind = kindOfSaleOrPurchase(value(print.parameters, "saleOrPurchase").toInt());
    const QString name = value(print.parameters, "itemName").toString();
    ListPrintOut layout;
    switch (kind) {
    case Kind::Sale:
        layout.title = QStringLiteral("Sale Analysis -- ") + name;
        layout.reportLabel = QStringLiteral("Sale Analysis of ") + name;
        break;
    case Kind::Purchase:
        layout.title = QStringLiteral("Purchase Analysis -- ") + name;
        layout.reportLabel = QStringLiteral("Purchase Analysis of ") + name;
        break;
    case Kind::Services:
        layout.title = QStringLiteral("Service Analysis");
        layout.reportLabel = QStringLiteral("Service Analysis of ") + name;
        break;
    }
    const char *party = kind == Kind::Purchase ? "Purchased From"
                        : kind == Kind::Sale   ? "Sold To"
                                               : "Customer";
    layout.orientation = PageSetup::Orientation::Landscape;
    layout.width = 13536;
    layout.periodName = QStringLiteral("ReportDate");
    layout.periodText = periodLine(print.parameters);
    // Each column gives its left edge and width within layout.width: the last starts at 12240 and
    // ends at 13530, just inside 13536. A wider column has to take its room from the others.
    layout.columns = {
        kind == Kind::Purchase
            ? printColumn("Invoice No.", "D1", 0, 1005, Alignment::Centre, {}, "Label6")
            : printColumn("Invoice No.", "TranRefShort", 0, 1005, Alignment::Centre, {}, "Label6"),
        printColumn("Date", "TranDate", 1008, 870, Alignment::Centre, QStringLiteral("dd-MM-yy"),
                    "Label7"),
        printColumn(party, "Text1", 1872, 3312, Alignment::Left, {}, "PName"),
        printColumn("Quantity", "Quantity", 5184, 1005, Alignment::Right, PrintAmount, "Label3"),
        printColumn("", "Unit", 6192, 435, Alignment::Centre, {}, "UnitCaption"),
        printColumn("Rate", "Rate", 6624, 1155, Alignment::Right, PrintAmount, "Lbl1"),
        printColumn("Gross Amt.", "GrossAmount", 7776, 1305, Alignment::Right, PrintAmount, "Lbl2"),
        printColumn("DIscount", "DiscAmount", 9072, 870, Alignment::Right, PrintAmount, "Lbl4"),
        printColumn("Amt. Ex. Tax", "AmtExclTax", 9936, 1290, Alignment::Right, PrintAmount,
                    "Lbl3"),
        printColumn("G.S.T.", "GST", 11232, 1008, Alignment::Right, PrintAmount, "Label2"),
        printColumn("Amt. Inc. Tax", "AmtInclTax", 12240, 1290, Alignment::Right, PrintAmount,
                    "Label5"),
    };
    // The same six fields as totalledFigures, written out because each has its own Function name
    // here; a field added to one list has to be added to the other.
    layout.totals = {
        {QStringLiteral("Function1"), QStringLiteral("Quantity"), PrintAmount},
        {QStringLiteral("Function3"), QStringLiteral("GrossAmount"), PrintAmount},
        {QStringLiteral("Function2"), QStringLiteral("DiscAmount"), PrintAmount},
        {QStringLiteral("Function5"), QStringLiteral("AmtExclTax"), PrintAmount},
        {QStringLiteral("Function4"), QStringLiteral("GST"), PrintAmount},
        {QStringLiteral("Function7"), QStringLiteral("AmtInclTax"), PrintAmount},
    };
    layout.totalsCaption = withCurrency(QStringLiteral("Totals  "), print.heading);
    return listPrintOut(layout, print);
}

} // namespace meridex::ItemAnalysis
