// The opening-balance windows: opening them on the year's opening document and saving it
// through them, beside the raw reads and writes of the same lines.

#include "benchcontext.h"

#include "documents/common/documentlines.h"
#include "documents/openings/openingbalancesacc.h"
#include "documents/openings/openingbalancesinv.h"
#include "platform/db/connection.h"
#include "shell/navigation.h"
#include "shell/parent.h"

#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>

namespace meridex::Bench {

namespace {

qint64 openingDocument(const Context &c)
{
    return c.raw.scalar(QStringLiteral("SELECT TranNo FROM Transactions WHERE TranType = 11 AND "
                                       "FYID = 1 AND CompanyID = 1 ORDER BY DocNo LIMIT 1"))
        .toLongLong();
}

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
    db.transaction();
    QList<QVariantList> lines;
    {
        QSqlQuery read = c.raw.query(select, params);
        while (read.next())
            lines.append({read.value(1), read.value(0)});
    }
    QSqlQuery write(db);
    write.prepare(update);
    for (const QVariantList &line : std::as_const(lines)) {
        write.bindValue(0, line[0]);
        write.bindValue(1, line[1]);
        write.exec();
    }
    db.commit();
    return rows(lines.size());
}

template<typename Window>
void addOpeningWindow(Cases &cases, const Context &c, const QString &name, const QString &size,
                      const QString &rawLines, const QVariantList &rawParams,
                      const QString &rawSelect, const QString &rawUpdate)
{
    cases << Case{QStringLiteral("open %1").arg(name), size, Goal::Interactive, {},
                  [c, name] { closeWindow(c, name); },
                  [c, name] { return storedLines(openWindow<Window>(c, name)->SubTran); },
                  [c, rawLines, rawParams] { return rawRows(c.raw, rawLines, rawParams); }};
    cases << Case{QStringLiteral("save %1 unchanged").arg(name), size, Goal::Interactive, {},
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

} // namespace

void addOpeningCases(Cases &cases, const Context &c)
{
    const qint64 tranNo = openingDocument(c);
    addOpeningWindow<OpeningBalancesAcc>(
        cases, c, QStringLiteral("OpeningBalancesAcc"), QStringLiteral("the year's opening accounts"),
        QStringLiteral("SELECT Serial, TranNo, AccCode, AccName, \"Desc\", Debit, Credit FROM "
                       "SubTransactions WHERE TranNo = ? ORDER BY Serial"),
        {tranNo},
        QStringLiteral("SELECT Serial, Debit FROM SubTransactions WHERE TranNo = ?"),
        QStringLiteral("UPDATE SubTransactions SET Debit = ? WHERE Serial = ?"));
    const int location = c.parent->SLocation;
    addOpeningWindow<OpeningBalancesInv>(
        cases, c, QStringLiteral("OpeningBalancesInv"), QStringLiteral("the default location's opening stock"),
        QStringLiteral("SELECT * FROM StockFlow WHERE TranNo = ? AND LocationID = ? ORDER BY Serial"),
        {tranNo, location},
        QStringLiteral("SELECT FlowId, Packs FROM StockFlow WHERE TranNo = ? AND LocationID = ?"),
        QStringLiteral("UPDATE StockFlow SET Packs = ? WHERE FlowId = ?"));
}

} // namespace meridex::Bench
