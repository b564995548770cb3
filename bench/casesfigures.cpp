// The welcome window's figures, the items below their reorder level and the open items.

#include "benchcontext.h"

#include "base/accounttypes.h"
#include "domain/countingrules.h"
#include "domain/dayfigures.h"
#include "base/documentkinds.h"
#include "domain/reorder.h"
#include "platform/db/connection.h"
#include "base/sqltext.h"
#include "shell/navigation.h"
#include "shell/parent.h"

#include <QLabel>
#include <QSqlQuery>

#include <array>

namespace meridex::Bench {

namespace {

const QString Counted =
    QStringLiteral("T.Posted = 1 AND T.Cancel = 0 AND T.FYID = 1 AND T.CompanyID = 1");

// The figures as the welcome window shows them: the day's sales, each group's opening, debits,
// credits and current balance ("NIL" without a counted line up to the day) and the items below
// their reorder level.
QString figuresAnswer(const QVariant &sales, const std::array<DayFigures::Balances, 3> &groups,
                      const QString &belowReorder)
{
    QStringList parts{QStringLiteral("sales ")
                      + (sales.isNull() ? QStringLiteral("NIL") : answer(sales.toDouble()))};
    for (const DayFigures::Balances &group : groups) {
        if (group.current.isNull()) {
            parts << QStringLiteral("NIL");
            continue;
        }
        parts << QStringList{answer(group.opening.toDouble()), answer(group.debits.toDouble()),
                             answer(group.credits.toDouble()), answer(group.current.toDouble())}
                     .join(u'/');
    }
    parts << belowReorder;
    return parts.join(QStringLiteral(", "));
}

// The best plain SQL for the figures of a day: the day's sales from its headers, and one pass
// over the account lines of the year up to the day for the balances of the three groups.
QString rawDayFigures(Connection &raw, const QDate &day)
{
    const QVariant d = sqlDate(day);
    const QVariant sales =
        raw.scalar(QStringLiteral("SELECT SUM(CASE WHEN T.TranType = ? THEN -T.TrAmount ELSE "
                                  "T.TrAmount END) FROM Transactions AS T WHERE T.TranDate = ? "
                                  "AND T.TranType IN (?, ?, ?) AND ")
                       + Counted,
                   {DocKind::SaleReturn, d, DocKind::SalesTaxInvoice, DocKind::SaleInvoice,
                    DocKind::SaleReturn});
    QString error;
    QSqlQuery query = raw.query(
        QStringLiteral("SELECT CASE A.Level1ID WHEN ? THEN 1 WHEN ? THEN 2 ELSE 0 END AS Grp, "
                       "TOTAL(CASE WHEN T.TranDate < ? THEN IFNULL(S.Debit, 0) - "
                       "IFNULL(S.Credit, 0) END), TOTAL(CASE WHEN T.TranDate = ? THEN S.Debit "
                       "END), TOTAL(CASE WHEN T.TranDate = ? THEN S.Credit END) "
                       "FROM Transactions AS T JOIN SubTransactions AS S ON S.TranNo = T.TranNo "
                       "JOIN AccLevel3 AS A ON A.AccCode = S.AccCode "
                       "WHERE T.TranDate <= ? AND A.Level1ID IN (?, ?, ?, ?) AND ")
            + Counted + QStringLiteral(" GROUP BY Grp"),
        {AccountType::Customers, AccountType::Suppliers, d, d, d, d, AccountType::Cash,
         AccountType::Bank, AccountType::Customers, AccountType::Suppliers},
        &error);
    if (!query.isActive())
        fail(error);
    std::array<DayFigures::Balances, 3> groups;
    while (query.next()) {
        DayFigures::Balances &group = groups.at(query.value(0).toInt());
        group.opening = query.value(1).toDouble();
        group.debits = query.value(2).toDouble();
        group.credits = query.value(3).toDouble();
        group.current =
            group.opening.toDouble() + group.debits.toDouble() - group.credits.toDouble();
    }
    return figuresAnswer(sales, groups, rawReorderCount(raw));
}

} // namespace

QString rawReorderCount(Connection &raw)
{
    return rawValue(
        raw,
        QStringLiteral(
            "SELECT COUNT(*) FROM StockLevel3 AS L LEFT JOIN (SELECT S.ItemCode AS ItemCode, "
            "TOTAL(IFNULL(S.StockIn, 0) - IFNULL(S.StockOut, 0)) AS Bal FROM Transactions AS T "
            "JOIN "
            "StockFlow AS S ON S.TranNo = T.TranNo WHERE T.InvLedger = 0 AND ")
            + Counted
            + QStringLiteral(
                " GROUP BY S.ItemCode) AS Q ON Q.ItemCode = L.ItemCode WHERE "
                "L.CatID <> 'Service' AND L.Status = 0 AND IFNULL(Q.Bal, 0) <= L.ReorderLevel"));
}

void addFigureCases(Cases &cases, const Context &c)
{
    const CountingRules::Scope scope{c.parent->session().FYID, c.parent->session().CompanyID};
    // A day in the middle of a month reads the most of its month's lines (the half before or
    // after it); a month's last day reads only its own.
    const QDate midMonth = c.data.yearStart.addMonths(6).addDays(15);
    for (const auto &[label, day] :
         {std::pair{QStringLiteral("mid-month day"), midMonth},
          std::pair{QStringLiteral("year's last day"), c.data.yearEnd}}) {
        // The raw query sums the year's lines; the program reads the running totals.
        cases << Case{QStringLiteral("welcome figures, ") + label,
                      QStringLiteral("year to the day"),
                      Goal::Interactive,
                      {},
                      {},
                      [c, scope, day = day] {
                          QString error;
                          const auto values = DayFigures::compute(c.raw, scope, day, &error);
                          if (!values)
                              fail(error);
                          return figuresAnswer(
                              values->sales,
                              {values->cashAndBanks, values->customers, values->vendors},
                              answer(values->itemsBelowReorder));
                      },
                      [c, day = day] { return rawDayFigures(c.raw, day); }};
    }
    cases << Case{QStringLiteral("welcome refresh (figures and item list)"),
                  QStringLiteral("year to today"),
                  Goal::Interactive,
                  {},
                  {},
                  [c] {
                      auto *welcome = qobject_cast<Navigation *>(
                          c.parent->childWindow(QStringLiteral("Navigation")));
                      if (!welcome)
                          fail(QStringLiteral("The welcome window is not open."));
                      welcome->RefreshDayFigures();
                      return welcome->D4Lbl->text();
                  },
                  [c] {
                      rawDayFigures(c.raw, c.data.yearEnd);
                      rawRows(c.raw, QStringLiteral("SELECT * FROM StockLevel3 ORDER BY ItemCode"));
                      return QString();
                  }};
    cases << Case{QStringLiteral("items below reorder level, count"),
                  QStringLiteral("year's stock lines"),
                  Goal::Interactive,
                  {},
                  {},
                  [c, scope] {
                      const auto count = Reorder::itemsBelowReorderCount(c.raw, scope);
                      if (!count)
                          fail(QStringLiteral("the count failed"));
                      return answer(*count);
                  },
                  [c] { return rawReorderCount(c.raw); }};

    // An open item's figures as the program reads them: its own row's number and kind, its
    // amounts and each kind of settlement. %1 the rows' table, %2 the invoice kinds, %3 the
    // group's keys in the list's order, %4 the row filter and how their documents are told to
    // count, %5 a further condition.
    const QString openItemsSql = QStringLiteral(
        "SELECT %3, MIN(CASE WHEN A.TranType IN (%2) "
        "THEN A.TranNo * 1000 + (999 - A.TranType) END) AS Own, TOTAL(A.TrAmount), "
        "MAX(A.TrAmountExTax), TOTAL(A.TotPayment), "
        "ROUND(TOTAL(A.TrAmount) - TOTAL(A.TotPayment), 2) AS BalAmt, TOTAL(A.\"Return\"), "
        "TOTAL(A.Payment), TOTAL(A.WHTax), TOTAL(A.FloodTax), TOTAL(A.STax), TOTAL(A.AdvAdj), "
        "TOTAL(A.Discount) FROM %1 AS A %4 AND A.FYID = 1 AND A.CompanyID = 1 %5 GROUP BY %3 "
        "HAVING Own IS NOT NULL AND BalAmt > 0 ORDER BY %3");
    const QString openSql = openItemsSql.arg(
        QStringLiteral("AgingDr"),
        codeList({DocKind::OpeningBalance, DocKind::SalesTaxInvoice, DocKind::SaleInvoice}),
        QStringLiteral("A.TranDate, A.DocNo, A.PartyCode"), QStringLiteral("%1"),
        QStringLiteral("%2"));
    // One party's rows seek their documents; the year's rows pass over the file's few unposted
    // or cancelled documents, read once, rather than seek a document for each row.
    const QString joined = QStringLiteral(
        "JOIN Transactions AS T ON T.TranNo = A.TranNo WHERE T.Posted = 1 AND T.Cancel = 0");
    const QString passed =
        QStringLiteral("WHERE A.TranNo NOT IN (SELECT TranNo FROM Transactions WHERE (Posted = 1 "
                       "AND Cancel = 0) IS NOT 1)");
    // Every party's open items feed the ageing reports; one party's are what a receipt or a
    // payment lists while it is typed.
    cases << Case{QStringLiteral("open invoices, all customers"),
                  QStringLiteral("year's receivables"),
                  Goal::NearRaw,
                  {},
                  {},
                  [c, scope] {
                      const auto items =
                          CountingRules::openItems(c.raw, scope, CountingRules::Side::Receivables);
                      if (!items)
                          fail(QStringLiteral("openItems failed"));
                      return rows(items->size());
                  },
                  [c, openSql, passed] { return rawRows(c.raw, openSql.arg(passed, QString())); }};
    cases << Case{QStringLiteral("open invoices of one customer"),
                  QStringLiteral("busiest customer"),
                  Goal::Interactive,
                  {},
                  {},
                  [c, scope] {
                      const auto items = CountingRules::openItems(
                          c.raw, scope, CountingRules::Side::Receivables, c.data.busyCustomer);
                      if (!items)
                          fail(QStringLiteral("openItems failed"));
                      return rows(items->size());
                  },
                  [c, openSql, joined] {
                      return rawRows(c.raw,
                                     openSql.arg(joined, QStringLiteral("AND A.PartyCode = ?")),
                                     {c.data.busyCustomer});
                  }};
    cases << Case{
        QStringLiteral("open bills, all suppliers"),
        QStringLiteral("year's payables"),
        Goal::NearRaw,
        {},
        {},
        [c, scope] {
            const auto items =
                CountingRules::openItems(c.raw, scope, CountingRules::Side::Payables);
            if (!items)
                fail(QStringLiteral("openItems failed"));
            return rows(items->size());
        },
        [c, openItemsSql, passed] {
            return rawRows(
                c.raw, openItemsSql.arg(QStringLiteral("AgingCr"),
                                        codeList({DocKind::OpeningBalance, DocKind::PurchaseTaxBill,
                                                  DocKind::PurchaseBill}),
                                        QStringLiteral("A.TranDate, A.VendorInvNo, A.DocNo, "
                                                       "A.PartyCode"),
                                        passed, QString()));
        }};
}

} // namespace meridex::Bench
