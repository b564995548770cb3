// The production and consumption reports over the generated year: the window's run (count,
// total and first page) beside the raw SQL in one grouped pass, and the grouped print data.

#include "benchcontext.h"

#include "base/documentkinds.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/report/reportdata.h"
#include "platform/ui/pagedquerymodel.h"
#include "reports/production/noteitemsreport.h"
#include "shell/parent.h"

#include <QSqlQuery>

namespace meridex::Bench {

namespace {

void addNoteReport(Cases &cases, const Context &c, const QString &name, int kind,
                   const QString &quantity)
{
    const auto window = [c, name] {
        auto *report = qobject_cast<NoteItemsReport *>(c.parent->openWindow(name));
        if (!report)
            fail(name + QStringLiteral(" did not open."));
        return report;
    };
    cases << Case{name + QStringLiteral(", whole year"),
                  QStringLiteral("year's notes"),
                  Goal::NearRaw,
                  QStringLiteral("reports"),
                  {},
                  [window] {
                      NoteItemsReport *report = window();
                      if (!report->ShowReport())
                          fail(QStringLiteral("The report did not run."));
                      report->reportModel()->value(0, QStringLiteral("ItemCode"));
                      return QString(rows(report->summary().rowCount) + QStringLiteral(", ")
                                     + answer(report->summary().total(QStringLiteral("TotAmt"))));
                  },
                  [c, kind, quantity] {
                      // The lines summed per item code (codes in other letter case are one
                      // group), then joined to their items.
                      const QString grouped =
                          QStringLiteral("SELECT S3.ItemCode AS ItemCode, S3.ItemName, "
                                         "G.Quantity, S3.Unit, G.AvgRate, G.TotAmt FROM (SELECT "
                                         "F.ItemCode AS Code, TOTAL(F.")
                          + quantity
                          + QStringLiteral(
                              ") AS Quantity, AVG(F.Rate) AS AvgRate, ROUND(TOTAL(F.GrossAmt), 2) "
                              "AS TotAmt FROM Transactions AS T JOIN StockFlow AS F ON F.TranNo = "
                              "T.TranNo WHERE T.CompanyID = 1 AND T.FYID = 1 AND T.TranType = ? "
                              "AND T.Posted = 1 AND T.Cancel = 0 GROUP BY F.ItemCode) AS G "
                              "JOIN StockLevel3 AS S3 ON S3.ItemCode = G.Code "
                              "WHERE S3.CatID <> 'Service'");
                      // One grouped pass: the first page, each row carrying the count and the
                      // total of every row.
                      return rawGroupedRun(c, grouped, QStringLiteral("ItemCode"),
                                           {QStringLiteral("TotAmt")}, {kind});
                  }};
    cases << Case{name + QStringLiteral(" print data, whole year"),
                  QStringLiteral("year's notes"),
                  Goal::Measured,
                  QStringLiteral("reports"),
                  {},
                  [window] {
                      NoteItemsReport *report = window();
                      if (!report->BuildPrintData())
                          fail(QStringLiteral("The print data could not be read."));
                      // Walks the streamed data as the layout does: each category's items.
                      qint64 categories = 0;
                      for (; report->PrintRst->hasRow(int(categories)); ++categories) {
                          const QSharedPointer<ReportData> items =
                              report->PrintRst->chapter(int(categories), QStringLiteral("level3"));
                          for (int item = 0; items && items->hasRow(item); ++item) {
                          }
                      }
                      report->PrintRst.reset();
                      return rows(categories);
                  },
                  {}};
}

} // namespace

void addNoteReportCases(Cases &cases, const Context &c)
{
    addNoteReport(cases, c, QStringLiteral("ProductionReport"), DocKind::ProductionNote,
                  QStringLiteral("StockIn"));
    addNoteReport(cases, c, QStringLiteral("ConsumptionReport"), DocKind::MaterialIssueNote,
                  QStringLiteral("StockOut"));
}

} // namespace meridex::Bench
