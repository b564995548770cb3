#pragma once

#include "benchcase.h"
#include "generator.h"

#include <QSharedPointer>
#include <QVariantList>

#include <optional>

namespace meridex {
class Connection;
class Report;
class ReportData;
class Parent;
class ScriptedResponder;
} // namespace meridex

namespace meridex::Bench {

// What every group of cases works with: the generated file, signed in as the tests do (the
// administrator, company 1, the current year), and a connection of the benchmark's own on the
// same file for the raw SQL.
struct Context
{
    const Dataset &data;
    Connection &raw;
    Parent *parent;
    ScriptedResponder &responder; // answers every question Yes
};

// Steps a raw query to its end, reading every column of every row as a program would; the
// answer is the number of rows.
QString rawRows(Connection &connection, const QString &sql, const QVariantList &params = {});
// The first column of the first row as text (numbers with 2 decimals).
QString rawValue(Connection &connection, const QString &sql, const QVariantList &params = {});
// A number as the answers show it.
QString answer(double value);
QString rows(qsizetype count);
// The raw run of a grouped query in one pass: its first page (PagedQueryModel::PageSize rows in
// order), each row carrying the count and the totals of every row; the answer shows the count and
// the first total.
QString rawGroupedRun(const Context &c, const QString &sql, const QString &order,
                      const QStringList &totals, const QVariantList &params);
// The number a new document of kind gets in company 1 and the current year (highest + 1).
qint64 rawNextDocNo(Connection &raw, int kind);

// Reads print data through to its end as a layout does, every row and the rows of its chapter
// (each line's TranNo): the answer is "<rows> rows, <chapter rows> lines".
QString walkPrintData(const QSharedPointer<ReportData> &data, const QString &chapter);

// The best raw count of the items at or below their reorder level.
QString rawReorderCount(Connection &raw);

// Writes a purchase order for each of the year's purchase bills of company 1, which the bill
// then quotes, the first time it is called: why they could not be written, or empty.
QString purchaseOrdersForBills(const Context &c);

// Stops the welcome window's day figures, so that a case does not time their refresh.
void quietWelcome(const Context &context);
// Closes the named child window, if open, at once, and quiets the welcome window.
void closeWindow(const Context &context, const QString &name);

// The groups of cases; each adds its rows in the order they are shown.
void addDocumentCases(Cases &cases, const Context &context);
void addCashBankCases(Cases &cases, const Context &context);
void addStockCases(Cases &cases, const Context &context);
void addChallanCases(Cases &cases, const Context &context);
void addFigureCases(Cases &cases, const Context &context);
void addReportCases(Cases &cases, const Context &context);
void addAccountReportCases(Cases &cases, const Context &context);

// The best raw average costing (what CostUpdater computes) for costStart .. costEnd.
void rawAverageCosts(Connection &raw, const QDate &costStart, const QDate &costEnd);
void addOpeningCases(Cases &cases, const Context &context);
void addCatalogueCases(Cases &cases, const Context &context);
void addNoteCases(Cases &cases, const Context &context);
void addProductionCases(Cases &cases, const Context &context);
void addNoteReportCases(Cases &cases, const Context &context);
void addAdminCases(Cases &cases, const Context &context);
void addSalesReportCases(Cases &cases, const Context &context);
void addItemReportCases(Cases &cases, const Context &context);
void addAnalysisCases(Cases &cases, const Context &context);
void addProfitCases(Cases &cases, const Context &context);
void addEventCases(Cases &cases, const Context &context);

// How the print-outs the cases start are laid out (the presenter main() installs calls
// present()): every page kept (as layoutReport holds them), up to the first page only, or as the
// operator's print button does: laid out into the print preview, its pages looked at and saved as
// a PDF file (what the memory is measured on).
enum class Presenting { AllPages, FirstPage, Preview };
void setPresenting(Presenting mode);
void present(Report &report);

// A print-out as its window prints it with the window's own first choices: prepare opens the
// window (untimed), print presses its print button and answers with the pages laid out.
struct PrintOut
{
    QString name;
    std::function<void()> prepare;
    Step print;
};
QList<PrintOut> printOuts(const Context &context);

// A print-out's memory (resident, MB): what was resident before it, and the peak while it was
// shown in the print preview and saved as a PDF file (the process's peak reset just before it); unknown says why the peak cannot
// be told, and then peakMb means nothing. For a process of its own (main's --print-memory).
struct MemoryUse
{
    double beforeMb = 0;
    double peakMb = 0;
    QString pages;
    std::optional<QString> unknown;
};
std::optional<MemoryUse> printOutMemory(const Context &context, const QString &name,
                                        QString *error);

// One party's and one item's figures, a stored bank receipt's load and saves, and every
// print-out's first page.
void addDenseYearCases(Cases &cases, const Context &context);

} // namespace meridex::Bench
