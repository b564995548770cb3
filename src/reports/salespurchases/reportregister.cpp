/*
 * Builds the sales and purchase registers from one SELECT that joins documents to their stock
 * lines. lineRows writes the statement and its bound values without an order. linesQuery adds
 * lineOrder for the grid, while printData asks for the kind-by-kind form, sorts by kind before
 * that same order and passes the rows to byKind for grouping. definition ties linesQuery to the
 * columns, totals, drill-down and export, which find their values by the SELECT's aliases, so an
 * alias has to be changed in all these places together.
 */
#include "reports/salespurchases/reportregister.h"

#include "base/documentkinds.h"
#include "domain/countingrules.h"
#include "reports/salespurchases/salepurchdetail.h"

namespace meridex::ReportRegister {

namespace {

// A negative figure is shown in brackets without a minus sign, so -1234.5 becomes (1,234.50). The
// form for totals differs only in the space before the opening bracket.
const QString GridFigure = QStringLiteral("#,##0.00;(#,##0.00)");
const QString TotalFigure = QStringLiteral("#,##0.00; (#,##0.00)");

// A stored column of StockFlow and the alias under which its signed copy is selected.
struct Signed
{
    const char *column;
    const char *alias;
};

// Both names are pasted into the SQL text, so they must stay fixed identifiers and never come from
// input. The stored columns are selected as well: a return line of 5 packs has Packs 5 and TotQty
// -5.
const Signed SignedColumns[] = {
    {"Packs", "TotQty"},          {"PackPcs", "TotBonus"}, {"GrossAmt", "TotExAmt"},
    {"DiscAmt", "TotDisc"},       {"Tax1Amt", "TotGST"},   {"Tax2Amt", "TotSED"},
    {"TotalInclTax", "TotInAmt"},
};

// The lines with their conditions, without an order. The sale side reads the documents of the
// frame (their customer an account of the chart); the purchase side every bill, the chart holding
// its vendor or not. byKind reads them kind by kind (SalesPurchases::kindsFirstFrom).
BoundQuery lineRows(Side side, const ReportParameters &p, bool byKind = false)
{
    const bool sale = side == Side::Sale;
    QString sql = QStringLiteral(
        "SELECT T.DocNo AS DocNo, T.D1 AS D1, T.TranDate AS TranDate, T.EmpID AS EmpID, "
        "T.TranType AS TranType, T.PartyCode2 AS PartyCode2, T.Text1 AS Text1, T.Text2 AS Text2, "
        "T.Text4 AS Text4, T.Text5 AS Text5, ");
    // The aliases E and L come from the party joins of the sale side. The purchase side's FROM has
    // no such joins, so selecting these columns there would make the statement fail.
    if (sale)
        sql += QStringLiteral("T.Text6 AS Text6, E.Department AS Department, L.Level2ID AS "
                              "Level2ID, L.Region1ID AS Region1ID, L.Region2ID AS Region2ID, "
                              "L.SectorID AS SectorID, ");
    sql += QStringLiteral(
        "F.Serial AS Serial, F.ItemCode AS ItemCode, F.ItemName AS ItemName, F.Packs AS Packs, "
        "F.PackPcs AS PackPcs, F.Unit AS Unit, F.Rate AS Rate, F.GrossAmt AS GrossAmt, "
        "F.DiscAmt AS DiscAmt, F.Tax1Rate AS Tax1Rate, F.Tax1Amt AS Tax1Amt, "
        "F.Tax2Rate AS Tax2Rate, F.Tax2Amt AS Tax2Amt, F.TotalInclTax AS TotalInclTax");
    // The stored columns above end without a comma, so each pass begins with one. The first adds
    // the signed form of F.Packs AS TotQty.
    for (const Signed &s : SignedColumns)
        sql += QStringLiteral(", ")
               + SalesPurchases::signedSql(side, QStringLiteral("F.") + QLatin1String(s.column))
               + QStringLiteral(" AS ") + QLatin1String(s.alias);
    // The source has three forms. Kind by kind it starts from kindsFirstFrom for the chosen type,
    // and a sale appends the party joins that E and L need. Otherwise a sale takes documentsFrom
    // and a purchase the bare Transactions table. Each must supply the alias T, on which the lines
    // are joined; the inner join leaves out documents without stock lines.
    sql += QStringLiteral(", T.TranNo AS TranNo, F.FlowId AS FlowId ")
           + (byKind ? SalesPurchases::kindsFirstFrom(side,
                                                      p.value(QStringLiteral("typeOption")).toInt())
                           + (sale ? SalesPurchases::partyJoins() : QString())
              : sale ? SalesPurchases::documentsFrom()
                     : QStringLiteral("FROM Transactions AS T"))
           + QStringLiteral(" INNER JOIN StockFlow AS F ON F.TranNo = T.TranNo WHERE ");
    // The text so far ends in an open WHERE, which these conditions must complete. Their
    // parameters are the whole list of bound values, so the pieces put in before them may not hold
    // placeholders of their own.
    const SalesPurchases::Conditions documents = SalesPurchases::documentConditions(side, p);
    return {sql + documents.sql, documents.params};
}

// By date, the document's number (the supplier's invoice number as text on the purchase side)
// and the line; the document and the line's key make the order complete.
QString lineOrder(Side side)
{
    // Compared as text, a supplier's number 10 comes before 9. The result is a bare list without
    // ORDER BY, since printData puts another term in front of it.
    return side == Side::Sale
               ? QStringLiteral("TranDate, DocNo, Serial, TranNo, FlowId")
               : QStringLiteral("TranDate, CAST(D1 AS TEXT), Serial, TranNo, FlowId");
}

} // namespace

QString title(Side side)
{
    return side == Side::Sale ? QStringLiteral("Sale Register")
                              : QStringLiteral("Purchase Register");
}

// A kind outside the six gives a null string instead of an error.
QString typeName(int kind)
{
    switch (kind) {
    case DocKind::SalesTaxInvoice: return QStringLiteral("SALES TAX INVOICES");
    case DocKind::SaleInvoice: return QStringLiteral("SALES INVOICES (NON SALES TAX)");
    case DocKind::SaleReturn: return QStringLiteral("SALE RETURNS");
    case DocKind::PurchaseTaxBill: return QStringLiteral("PURCHASES (SALES TAX)");
    case DocKind::PurchaseBill: return QStringLiteral("PURCHASES (NON SALES TAX)");
    case DocKind::PurchaseReturn: return QStringLiteral("PURCHASE RETURNS");
    default: return {};
    }
}

// The order travels as a separate member of the query and is not written into the SQL.
ReportQuery linesQuery(Side side, const ReportParameters &parameters)
{
    const BoundQuery rows = lineRows(side, parameters);
    return {rows.sql, rows.params, lineOrder(side)};
}

ShapedQuery printData(Side side, const ReportParameters &parameters)
{
    const SalesPurchases::Kinds kinds = SalesPurchases::kindsOf(side);
    // Kind by kind, each kind's lines in the grid's order.
    const BoundQuery rows = lineRows(side, parameters, true);
    // All three captions are passed whatever type is chosen, in the order taxed, plain, returned.
    // typeOption is read here just as in lineRows, with 0 when it is missing, so the groups and
    // their lines follow the same choice.
    return SalesPurchases::byKind(
        side, parameters.value(QStringLiteral("typeOption")).toInt(),
        {typeName(kinds.taxed), typeName(kinds.plain), typeName(kinds.returned)},
        {rows.sql, rows.params, QStringLiteral("K.TranType, ") + lineOrder(side)});
}

ReportDefinition definition(Side side)
{
    const bool sale = side == Side::Sale;
    ReportDefinition report;
    report.caption = ReportRegister::title(side);
    // The side is copied into the function because the definition outlives this call.
    report.query = [side](const ReportParameters &p) { return linesQuery(side, p); };
    const Alignment right = Alignment::Right;
    const Alignment centre = Alignment::Centre;
    // Quantities and amounts use the signed aliases, so returns lower the totals. Rate has no
    // signed copy and appears as stored, also on a return.
    report.columns = {
        reportColumn(QStringLiteral("  Invoice No."), sale ? "DocNo" : "D1", 1095, centre),
        reportColumn(QStringLiteral("     Date"), "TranDate", 900, centre,
                     QStringLiteral("dd-MM-yy")),
        reportColumn(sale ? QStringLiteral("Customer") : QStringLiteral("Vendor"), "Text1", 2415),
        reportColumn(QStringLiteral("  Item Code"), "ItemCode", 1095),
        reportColumn(QStringLiteral("Item Name"), "ItemName", 2805),
        reportColumn(QStringLiteral("  Quantity"), "TotQty", 1005, right, GridFigure),
        reportColumn(QStringLiteral("    Bonus"), "TotBonus", 1005, right, GridFigure),
        reportColumn(QStringLiteral("  Unit"), "Unit", 600, centre),
        reportColumn(QStringLiteral("      Rate"), "Rate", 1005, right, GridFigure),
        reportColumn(QStringLiteral(" Amt Exc. Tax"), "TotExAmt", 1200, right, GridFigure),
        reportColumn(QStringLiteral("  Discount"), "TotDisc", 1005, right, GridFigure),
        reportColumn(QStringLiteral("    G.S.T."), "TotGST", 1005, right, GridFigure),
        reportColumn(QStringLiteral(" Amt Inc. Tax"), "TotInAmt", 1200, right, GridFigure),
    };
    // Quantity and bonus get no total, neither here nor in the export's totals row.
    const QStringList totalled{QStringLiteral("TotExAmt"), QStringLiteral("TotDisc"),
                               QStringLiteral("TotGST"), QStringLiteral("TotInAmt")};
    for (const QString &field : totalled)
        report.totals.append({field, TotalFigure});
    // The list has to cover the kinds a row of the side can carry, returns included, for a row to
    // lead to its document.
    report.drillDown = ReportDrillDown::document(
        DrillSide::Accounts,
        sale
            ? QList<int>{DocKind::SalesTaxInvoice, DocKind::SaleInvoice, DocKind::SaleReturn}
            : QList<int>{DocKind::PurchaseTaxBill, DocKind::PurchaseBill, DocKind::PurchaseReturn});

    const ExportColumn::Kind amount = ExportColumn::Kind::Amount;
    const ExportColumn::Kind quantity = ExportColumn::Kind::Quantity;
    const ExportColumn::Kind text = ExportColumn::Kind::Text;
    // A sale's number is the document's; a purchase's the supplier's, as typed.
    const ExportColumn::Kind number = sale ? ExportColumn::Kind::Typed : text;
    ReportExport &sheet = report.exportLayout;
    sheet.title = sale ? QStringLiteral(
                      "REGISTER OF SALES (Under Section 22(1)(a) of the Sales Tax Act, 1990)")
                       : QStringLiteral("REGISTER OF PURCHASES (Under Section 22(1)(a) of the "
                                        "Sales Tax Act, 1990)");
    sheet.period = SalesPurchases::periodLine;
    // Entries without a fourth value, the date and the two rates, keep the default kind of
    // ExportColumn. The position of an entry matters, because the totals below are set by index.
    sheet.columns = {
        {QStringLiteral("Date"), QStringLiteral("TranDate"), 12},
        {QStringLiteral("Invoice No"), sale ? QStringLiteral("DocNo") : QStringLiteral("D1"), 12,
         number},
        {QStringLiteral("Party Name"), QStringLiteral("Text1"), 12, text},
        {QStringLiteral("N.T.N."), QStringLiteral("Text5"), 12, text},
        {QStringLiteral("S.T.R.N./ C.N.I.C"), QStringLiteral("Text4"), 12, text},
        {QStringLiteral("Item Description"), QStringLiteral("ItemName"), 12, text},
        {QStringLiteral("Quantity"), QStringLiteral("TotQty"), 12, quantity},
        {QStringLiteral("Bonus"), QStringLiteral("TotBonus"), 12, quantity},
        {QStringLiteral("Unit"), QStringLiteral("Unit"), 12, text},
        {QStringLiteral("Rate"), QStringLiteral("Rate"), 12},
        {QStringLiteral("Value Excl. Tax"), QStringLiteral("TotExAmt"), 12, amount},
        {QStringLiteral("Discount"), QStringLiteral("TotDisc"), 12, amount},
        {QStringLiteral("G.S.T. Rate %"), QStringLiteral("Tax1Rate"), 12},
        {QStringLiteral("G.S.T. Amount"), QStringLiteral("TotGST"), 12, amount},
        {QStringLiteral("Value Incl. Tax"), QStringLiteral("TotInAmt"), 12, amount},
    };
    // One entry for each of the 15 columns above, counted from 0; those left empty have no total.
    // Index 10 is Value Excl. Tax and 11 Discount, 12 is the tax rate and is passed over, 13 is
    // G.S.T. Amount and 14 Value Incl. Tax. Adding or moving a column means changing the size and
    // these indexes too.
    sheet.totals = QStringList(15);
    sheet.totals[10] = QStringLiteral("TotExAmt");
    sheet.totals[11] = QStringLiteral("TotDisc");
    sheet.totals[13] = QStringLiteral("TotGST");
    sheet.totals[14] = QStringLiteral("TotInAmt");
    report.printOut = SalePurchDetail::printOut;
    return report;
}

} // namespace meridex::ReportRegister
