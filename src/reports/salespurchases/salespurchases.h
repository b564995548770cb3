#pragma once

// What the sale and purchase report windows share, in the core: the sides and their document
// kinds, the filter boxes, the checks, the bound conditions of a run, the signed copies of the
// amounts, the period line and the print data grouped by document kind.
//
// How a report configures it: its query starts with documentsFrom() (Transactions T with its
// kind K, the party's account L and the employee E) and adds documentConditions() for the
// parameters of the window (ReportParameters: "typeOption" 0 all kinds, 1 those with sales tax,
// 2 those without; "party", "employee", "subType", "sector", "department", "region1",
// "region2", "from" and "to", each left out while its box is clear; "yearStart" and "yearEnd"
// always); its amounts of returns go through signedSql(); its print data is byKind() over its
// detail query. The window is a SalesPurchasesWindow (salespurchaseswindow.h) with that
// definition.

#include "documents/common/documentqueries.h"
#include "platform/db/recordset.h"
#include "platform/report/reportdefinition.h"
#include "reportframe/filtercheck.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace meridex::SalesPurchases {

enum class Side { Sale, Purchase };

// The filter boxes (SelectionOpt) under their indexes. The purchase side has 0 to 3 only.
namespace Box {
inline constexpr int Party = 0;
inline constexpr int Employee = 1;
inline constexpr int PartyType = 2;
inline constexpr int Period = 3;
inline constexpr int Sector = 4;
inline constexpr int Department = 5;
inline constexpr int MainRegion = 6;
inline constexpr int SubRegion = 7;
} // namespace Box

// The side's document kinds: with sales tax (31, 21), without (32, 22) and the returns and rate
// adjustments (35, 25), which always count, negated.
struct Kinds
{
    int taxed = 0;
    int plain = 0;
    int returned = 0;
};
Kinds kindsOf(Side side);
// The kinds of a TypeOption (0 all, 1 with sales tax, 2 without), the return kind always last.
QList<int> chosenKinds(Side side, int typeOption);
// The captions of TypeOption 0 to 2: "All Sales", "Sales Tax Invoices", "Sale Invoices (Non
// Tax)"; "All Purchases", "Sales Tax", "Non Sales Tax".
QStringList typeCaptions(Side side);

// Parent::SaleOrPurchase of a side's print-outs: 3 sale, 1 purchase; and back (1 purchase,
// anything else sale).
int saleOrPurchaseOf(Side side);
Side sideOfSaleOrPurchase(int saleOrPurchase);

// The boxes of the side in the order they stand on screen, and their captions ("Customer" /
// "Vendor", "Employee", "Customer Type" / "Vendor Type", "Period From", "Business Sector",
// "Department", "Main Region", "Sub Region").
QList<int> boxesOf(Side side);
QString boxCaption(Side side, int box);

// A check before a run: while box is ticked and its list (or, for the party, the look-up)
// names no entry, the run stops with title and the text of the action.
using Check = FilterCheck;
// The side's checks in their order: the party type, the party, the main and sub region, the
// sector, the department, the employee (purchase: type, party, employee).
QList<Check> checksOf(Side side);

// Whether a document whose party is not an account of the chart is read: the reports leave it
// out (InChart); the item purchase analysis lists it, its account's columns empty (Any).
enum class Parties { InChart, Any };

// The rows every report reads, with their aliases: the document T (Transactions) of its kind K
// (TranType: a document of a kind not in the table is left out), the party's account L
// (AccLevel3, by parties) and the document's employee E (Employees, outer: a document without
// one stays). "FROM ... " without WHERE.
QString documentsFrom(Parties parties = Parties::InChart);
// The joins of documentsFrom() after T, from a leading blank: for a query that reaches T from
// its lines; partyJoins() those of L and E alone.
QString documentJoins(Parties parties = Parties::InChart);
QString partyJoins(Parties parties = Parties::InChart);
// "FROM" the documents read kind by kind, for print data grouped by kind (byKind): the chosen
// kinds of typeOption K in their order as the outer loop, each kind's documents T read through
// an index of the year in the query's order (the date index for a query ordered by K.TranType
// and then the date, the kind's name index for one ordered by the name on the documents), so
// that it streams without a sort of the year. partyJoins() adds L and E.
QString kindsFirstFrom(Side side, int typeOption);

// The WHERE conditions of a run, bound: the chosen kinds (the return kind always among them),
// the counting rule (posted, not cancelled, the year and company), then a condition per filter
// in its parameter: the party type (sale: the account's sub type L.Level2ID; purchase: the first
// five digits of the party code), the party, the main and sub region, the sector, the
// department (the employee's, compared with "="), the employee, and the period last.
struct Conditions
{
    QString sql; // "T.TranType IN (...) AND ..." without a leading AND
    QVariantList params;
};
Conditions documentConditions(Side side, const ReportParameters &parameters);

// expression as signed copy: negated on the side's return kind (T.TranType).
QString signedSql(Side side, const QString &expression);

// The period a run covers, as the print-outs and exports state it: "For The Period From  " +
// from + "  To  " + to, dates as "mmmm dd, yyyy": the ticked period ("from", "to"), otherwise
// the financial year's first and last day ("yearStart", "yearEnd").
QString periodLine(const ReportParameters &parameters);

// The print data of a report grouped by document kind: the parent rows Types (one per chosen
// kind, in TranType order: TranType and TypeName, the caption of captions: with sales tax,
// without, returns) each with the rows of details whose TranType is its own, under the chapter
// "Details". The details are ordered by TranType first (a print-out streams them).
ShapedQuery byKind(Side side, int typeOption, const QStringList &captions,
                   const ReportQuery &details);

// A side's landscape print-out: "Sale Report" or "Purchase Report", sideMargin left and right,
// verticalMargin at the top and bottom (twips).
void landscapePage(Report &report, Side side, int sideMargin, int verticalMargin);

// The report header of the side's summaries (Section4, 1150 high; no page header): the company
// name in nameSize, the title and the period line in titleSize (italic with titleItalic), bold
// and left-aligned across width; the period line dateHeight high.
struct TitleStyle
{
    qreal nameSize = 14.25;
    qreal titleSize = 12;
    bool titleItalic = true;
    int dateHeight = 300;
};
void addTitleHeader(Report &report, const PrintHeading &heading, const QString &title,
                    const QString &period, int width, const TitleStyle &style);

// A layout of a side's print-out: side, heading and period line.
using Layout = void (*)(Report &, Side, const PrintHeading &, const QString &);
// The print-out of a window's run laid out by define: the side from the parameter
// "saleOrPurchase" (1 purchase, 3 sale), the period line from the run's parameters, the rows
// from print.rows.
std::unique_ptr<Report> printOut(const ReportPrint &print, Layout define);

// The lists beside the filters (ListEntry: the bound value and the shown name), by name.
std::optional<QList<ListEntry>> employees(const Connection &connection, QString *error = nullptr);
std::optional<QList<ListEntry>> partyTypes(const Connection &connection, Side side,
                                           QString *error = nullptr);
std::optional<QList<ListEntry>> sectors(const Connection &connection, QString *error = nullptr);
std::optional<QList<ListEntry>> departments(const Connection &connection, QString *error = nullptr);
std::optional<QList<ListEntry>> mainRegions(const Connection &connection, QString *error = nullptr);
// The sub regions of a main region (none for a null region).
std::optional<QList<ListEntry>> subRegions(const Connection &connection, const QVariant &region1,
                                           QString *error = nullptr);

} // namespace meridex::SalesPurchases
