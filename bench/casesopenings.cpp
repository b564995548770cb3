// The opening-balance windows: opening them on the year's opening document and saving it
// through them, beside the raw reads and writes of the same lines; a party's open items, the
// two print-outs' data and the carry-forward of the previous year.

#include "benchcontext.h"

#include "documents/common/documentlines.h"
#include "documents/common/linegrid.h"
#include "documents/openings/carryforward.h"
#include "documents/openings/openingbalancesacc.h"
#include "documents/openings/openingbalancesinv.h"
#include "documents/openings/openingitems.h"
#include "base/documentkinds.h"
#include "documents/openings/openingprintouts.h"
#include "documents/openings/openitemsdialog.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "shell/navigation.h"
#include "shell/parent.h"

#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>

#include <memory>

namespace meridex::Bench {

namespace {

// Measures the opening-balance work on one document, the year's opening entry with the lowest
// DocNo, whose number is looked up once and handed to each group of cases. The window cases answer
// with counts of stored lines, which the raw reads and rewrites return as well. The print-data and
// carry-forward cases use the program's own connection and have no raw twin. Carrying forward adds
// rows to the document that the other cases read, so those cases are registered last and delete
// their earlier rows before each run.
qint64 openingDocument(const Context &c)
{
    return c.raw
        .scalar(QStringLiteral("SELECT TranNo FROM Transactions WHERE TranType = ? AND "
                               "FYID = 1 AND CompanyID = 1 ORDER BY DocNo LIMIT 1"),
                {DocKind::OpeningBalance})
        .toLongLong();
}

// Runs call this again for a window that the step before them opened, and count on getting that
// window back with its state.
template<typename Window>
Window *openWindow(const Context &c, const QString &name)
{
    auto *window = qobject_cast<Window *>(c.parent->openWindow(name));
    if (!window)
        fail(QStringLiteral("%1 did not open.").arg(name));
    return window;
}

// The stored lines a window shows: its rows less the blank ones.
QString storedLines(const DocumentLines *lines)
{
    // Rows that are blank are on screen but not in the file: a grid of 40 rows with 10 blank ones
    // counts as 30, which is what a raw count of the lines gives.
    int stored = 0;
    for (int row = 0; row < lines->rowCount(); ++row)
        stored += lines->isBlank(row) ? 0 : 1;
    return rows(stored);
}

// The raw writes of saving lines unchanged: each one updated in place, in one transaction.
QString rawResave(const Context &c, const QString &select, const QString &update,
                  const QVariantList &params)
{
    QSqlDatabase db = c.raw.database();
    Transaction transaction(c.raw);
    QList<QVariantList> lines;
    {
        // The block ends the read query before the writing starts, so no select is still open on
        // the table being updated.
        QSqlQuery read = c.raw.query(select, params);
        // Swaps the two columns into the order of the update's placeholders: a row of Serial 12
        // and Debit 500 is kept as 500, 12.
        while (read.next())
            lines.append({read.value(1), read.value(0)});
    }
    // Prepared once and executed again for each line, on the same connection that holds the
    // transaction.
    QSqlQuery write(db);
    write.prepare(update);
    for (const QVariantList &line : std::as_const(lines)) {
        write.bindValue(0, line[0]);
        write.bindValue(1, line[1]);
        write.exec();
    }
    transaction.commit();
    return rows(lines.size());
}

// Window must offer SubTran and SaveBalances. rawParams is bound to both rawLines and rawSelect,
// so those two queries need the same placeholders in the same order.
template<typename Window>
void addOpeningWindow(Cases &cases, const Context &c, const QString &name, const QString &size,
                      const QString &rawLines, const QVariantList &rawParams,
                      const QString &rawSelect, const QString &rawUpdate)
{
    // The window is closed before each run; otherwise the run could find it already open and
    // measure no loading.
    cases << Case{QStringLiteral("open %1").arg(name),
                  size,
                  Goal::Interactive,
                  {},
                  [c, name] { closeWindow(c, name); },
                  [c, name] { return storedLines(openWindow<Window>(c, name)->SubTran); },
                  [c, rawLines, rawParams] { return rawRows(c.raw, rawLines, rawParams); }};
    // The window is opened and loaded ahead of the run, so the time is mostly that of
    // SaveBalances. The repeated openWindow in the run only fetches it.
    cases << Case{QStringLiteral("save %1 unchanged").arg(name),
                  size,
                  Goal::Interactive,
                  {},
                  [c, name] { openWindow<Window>(c, name); },
                  [c, name] {
                      Window *window = openWindow<Window>(c, name);
                      if (!window->SaveBalances())
                          fail(name + QStringLiteral(" did not save."));
                      return storedLines(window->SubTran);
                  },
                  [c, rawSelect, rawUpdate, rawParams] {
                      return rawResave(c, rawSelect, rawUpdate, rawParams);
                  }};
}

// The customer with the most open invoices on the opening document (0 when none has one).
qint64 busiestOpeningCustomer(const Context &c, qint64 tranNo)
{
    // A tie goes to the lowest PartyCode, so the same customer is picked each time: with 12
    // invoices each, 1010 wins over 1020.
    return c.raw
        .scalar(QStringLiteral("SELECT PartyCode FROM AgingDr WHERE TranNo = ? GROUP BY "
                               "PartyCode ORDER BY COUNT(*) DESC, PartyCode LIMIT 1"),
                {tranNo})
        .toLongLong();
}

// OBInvoices on the customer's line of OpeningBalancesAcc (the line is added when the window
// does not show one).
void addOpenItemsCase(Cases &cases, const Context &c, qint64 tranNo)
{
    // Looked up at registration, so that the window step and the raw query work on the same
    // customer.
    const qint64 customer = busiestOpeningCustomer(c, tranNo);
    cases << Case{
        QStringLiteral("open OBInvoices on a customer's opening line"),
        QStringLiteral("one party's open items"),
        Goal::Interactive,
        {},
        [c, customer] {
            auto *window = openWindow<OpeningBalancesAcc>(c, QStringLiteral("OpeningBalancesAcc"));
            DocumentLines *lines = window->SubTran;
            // Walks down to the customer's line. Ending at rowCount means that no line has this
            // account.
            int row = 0;
            while (row < lines->rowCount()
                   && lines->value(row, QStringLiteral("AccCode")).toLongLong() != customer)
                ++row;
            if (row == lines->rowCount()) {
                row = 0;
                while (row < lines->rowCount() && !lines->isBlank(row))
                    ++row;
                lines->setValue(row, QStringLiteral("AccCode"), customer);
            }
            // The dialog is later given only the window and the side, so the current line is what
            // tells it which party's items to show.
            window->Grid->setCurrentIndex(lines->index(row, 0));
        },
        [c] {
            auto *window = openWindow<OpeningBalancesAcc>(c, QStringLiteral("OpeningBalancesAcc"));
            // The dialog is built but never shown. Its rows are counted straight after
            // construction, so the time covers the loading and not any painting.
            OpenItemsDialog dialog(OpeningItems::Side::Receivables, window);
            int stored = 0;
            for (int row = 0; row < dialog.AgingTran->rowCount(); ++row)
                stored += dialog.AgingTran->isBlank(row) ? 0 : 1;
            return rows(stored);
        },
        [c, tranNo, customer] {
            // Uses the SQL that OpeningItems itself supplies, bound to the document and then the
            // customer, so both sides read the same rows.
            return rawRows(c.raw, OpeningItems::loadSql(OpeningItems::Side::Receivables),
                           {tranNo, customer});
        }};
}

// The print data of AccOB and of InvOB at the default location, as the print steps open them.
void addPrintDataCases(Cases &cases, const Context &c, qint64 tranNo)
{
    // The scope and the location come from the session when the cases are registered and do not
    // follow a later change of it.
    const CountingRules::Scope scope{c.parent->session().FYID, c.parent->session().CompanyID};
    const int location = c.parent->session().SLocation;
    const struct
    {
        QString name;
        QString size;
        ShapedQuery query;
    } prints[] = {
        {QStringLiteral("AccOB print data, the year's opening accounts"),
         QStringLiteral("opening lines"), OpeningPrintOuts::accountsData(scope, tranNo)},
        {QStringLiteral("InvOB print data, the default location"),
         QStringLiteral("opening stock lines"),
         OpeningPrintOuts::stockData(scope, tranNo, location)},
    };
    for (const auto &print : prints) {
        // A copy for the lambda to capture, since the prints array is gone by the time the case
        // runs.
        const ShapedQuery query = print.query;
        cases << Case{print.name,
                      print.size,
                      Goal::Measured,
                      {},
                      {},
                      [c, query] {
                          RecordSet data;
                          QString error;
                          if (!openShaped(data, c.parent->MDXconn, query, &error))
                              fail(error);
                          return rows(data.recordCount());
                      },
                      {}};
    }
}

// The keys above which a carry-forward's rows lie: what the file held before the first run.
struct CarryBaseline
{
    // False until the first undo step has read the highest keys. It decides whether that step
    // records or deletes.
    bool taken = false;
    qint64 line = 0;
    qint64 invoice = 0;
    qint64 bill = 0;
    qint64 stock = 0;
};

// Before each run, the rows an earlier run carried into the opening document are deleted, so
// that every run carries into the document as it was.
std::function<void()> undoCarries(const Context &c, qint64 tranNo,
                                  std::shared_ptr<CarryBaseline> baseline)
{
    // Holding the shared pointer by value keeps the baseline alive for as long as either case
    // exists.
    return [c, tranNo, baseline] {
        const struct
        {
            const char *table;
            const char *key;
            // A pointer to member ties each table to its own field, so a single loop can both
            // record and delete.
            qint64 CarryBaseline::*highest;
        } tables[] = {{"SubTransactions", "Serial", &CarryBaseline::line},
                      {"AgingDr", "Serial", &CarryBaseline::invoice},
                      {"AgingCr", "Serial", &CarryBaseline::bill},
                      {"StockFlow", "FlowId", &CarryBaseline::stock}};
        for (const auto &t : tables) {
            const QString table = QString::fromLatin1(t.table);
            const QString key = QString::fromLatin1(t.key);
            // The first call only records the highest key of each table, or 0 for an empty one. As
            // this happens at the first run and not at registration, rows written by earlier cases
            // count as part of the baseline.
            if (!baseline->taken) {
                (*baseline).*t.highest =
                    c.raw
                        .scalar(QStringLiteral("SELECT IFNULL(MAX(%1), 0) FROM %2").arg(key, table))
                        .toLongLong();
            } else {
                // If Serial stood at 5000 and a run carried in 5001 to 5040, the next call removes
                // those 40 and leaves the rest. The TranNo test spares newer rows of other
                // documents. Table and column names cannot be bound, so they are put into the
                // text, while the values are bound.
                c.raw.exec(
                    QStringLiteral("DELETE FROM %1 WHERE TranNo = ? AND %2 > ?").arg(table, key),
                    {tranNo, (*baseline).*t.highest});
            }
        }
        // Set only after the loop. Set inside it, the second table would take the delete branch
        // with a highest key still at 0 and lose all the document's rows.
        baseline->taken = true;
    };
}

// The previous year's closing position carried into the year's opening document (the work of
// OpeningFYAcc and OpeningFYInv).
void addCarryForwardCases(Cases &cases, const Context &c, qint64 tranNo)
{
    // Takes the lowest year id other than the session's, whichever side of it that lies: with
    // years 1 and 2 and a session in year 1, this gives 2.
    const int previous =
        c.raw
            .scalar(QStringLiteral("SELECT MIN(FYID) FROM FinancialYear WHERE FYID <> ?"),
                    {c.parent->session().FYID})
            .toInt();
    const CarryForward::Target target{tranNo,
                                      {c.parent->session().FYID, c.parent->session().CompanyID}};
    // One baseline serves both cases. Whichever runs first records it, and each undo step clears
    // all four tables, so the stock case also removes what the accounts case carried.
    auto baseline = std::make_shared<CarryBaseline>();
    cases << Case{QStringLiteral("carry the previous year's accounts forward (OpeningFYAcc)"),
                  QStringLiteral("year's account lines and open items"),
                  Goal::Measured,
                  {},
                  undoCarries(c, tranNo, baseline),
                  [c, previous, target] {
                      QString error;
                      const auto carried =
                          CarryForward::accounts(c.parent->MDXconn, previous, target, &error);
                      if (!carried)
                          fail(error);
                      // The answer adds up the account lines, the customers' invoices and the
                      // suppliers' bills that were carried.
                      return rows(carried->lines + carried->invoices + carried->bills);
                  },
                  {}};
    cases << Case{QStringLiteral("carry the previous year's stock forward (OpeningFYInv)"),
                  QStringLiteral("year's stock lines"),
                  Goal::Measured,
                  {},
                  undoCarries(c, tranNo, baseline),
                  [c, previous, target] {
                      QString error;
                      const auto carried =
                          CarryForward::stock(c.parent->MDXconn, previous, target, &error);
                      if (!carried)
                          fail(error);
                      return rows(*carried);
                  },
                  {}};
}

} // namespace

void addOpeningCases(Cases &cases, const Context &c)
{
    const qint64 tranNo = openingDocument(c);
    // The raw save rewrites only Debit, keyed by Serial, so the select names Serial first and
    // Debit second, as rawResave expects.
    addOpeningWindow<OpeningBalancesAcc>(
        cases, c, QStringLiteral("OpeningBalancesAcc"),
        QStringLiteral("the year's opening accounts"),
        QStringLiteral("SELECT Serial, TranNo, AccCode, AccName, \"Desc\", Debit, Credit FROM "
                       "SubTransactions WHERE TranNo = ? ORDER BY Serial"),
        {tranNo}, QStringLiteral("SELECT Serial, Debit FROM SubTransactions WHERE TranNo = ?"),
        QStringLiteral("UPDATE SubTransactions SET Debit = ? WHERE Serial = ?"));
    const int location = c.parent->session().SLocation;
    // Stock is limited to the session's location, so the document number and the location are
    // bound, in that order, in both the read and the select. The lines are keyed by FlowId here.
    addOpeningWindow<OpeningBalancesInv>(
        cases, c, QStringLiteral("OpeningBalancesInv"),
        QStringLiteral("the default location's opening stock"),
        QStringLiteral(
            "SELECT * FROM StockFlow WHERE TranNo = ? AND LocationID = ? ORDER BY Serial"),
        {tranNo, location},
        QStringLiteral("SELECT FlowId, Packs FROM StockFlow WHERE TranNo = ? AND LocationID = ?"),
        QStringLiteral("UPDATE StockFlow SET Packs = ? WHERE FlowId = ?"));
    addOpenItemsCase(cases, c, tranNo);
    addPrintDataCases(cases, c, tranNo);
    // Last: the carried rows stay in the file after the final run.
    addCarryForwardCases(cases, c, tranNo);
}

} // namespace meridex::Bench
