// The production window: opening new (the costs recomputed), loading and saving a stored
// document of 100 component and 100 product lines.

#include "benchcontext.h"

#include "base/accounttypes.h"
#include "base/clock.h"
#include "base/documentkinds.h"
#include "documents/common/lineamounts.h"
#include "documents/production/production.h"
#include "documents/production/productionwindow.h"
#include "domain/documentnumbers.h"
#include "platform/db/connection.h"
#include "platform/ui/messages.h"
#include "shell/parent.h"

#include <QLineEdit>
#include <QPushButton>

namespace meridex::Bench {

namespace {

// Applies to each side of the run, so the stored document has 200 stock lines in all. The case
// labels give the size as fixed text, "100 + 100 lines", and have to be changed along with this
// number.
constexpr int Lines = 100;
// One key serves to open, find and close the window. The save step finds with childWindow what its
// setup opened with openWindow, so both have to use the same string.
const QString Name = QStringLiteral("Production");

// A stored production run of the busiest item, 100 lines consumed and 100 produced at the same
// value, written through the core on the benchmark's working copy; 0 when it could not be.
qint64 storedRun(const Context &c)
{
    Production::Values v;
    v.header.docNo = nextDocumentNumber(c.raw, DocKind::Production, 1, 1).value_or(0);
    v.header.tranDate = c.data.yearStart.addDays(180);
    v.header.desc = QStringLiteral("Benchmark run");
    v.header.posted = true;
    v.locationFrom = 1;
    v.locationTo = 2;
    // rawSave writes its voucher on these same two accounts, Goods Manufactured on the debit side
    // and Purchases on the credit side.
    v.input = {SystemAccount::Purchases, QStringLiteral("Purchases")};
    v.output = {SystemAccount::GoodsManufactured, QStringLiteral("Goods Manufactured")};
    for (int i = 0; i < Lines; ++i) {
        TradingLine line;
        line.itemCode = c.data.busyItem;
        line.itemName = QStringLiteral("Benchmark item");
        line.unit = QStringLiteral("Pcs");
        // Quantities cycle through 1 to 7 while the rate climbs from 10 to 109, so line i = 9 has
        // quantity 3 at rate 19. Both are set before LineAmounts, which gets nothing but this
        // amounts structure to work from.
        line.amounts.quantity = 1 + i % 7;
        line.amounts.rate = 10 + i;
        LineAmounts(line.amounts);
        v.components << line;
        v.products << line;
    }
    const SaveContext context{1, 1, 1, Clock::now(), false};
    QString error;
    const auto saved = Production::save(c.raw, v, context, &error);
    // An empty result becomes 0, which addProductionCases takes as the sign to register a failing
    // case instead of the real ones.
    return saved ? saved->tranNo : 0;
}

ProductionWindow *openWindow(const Context &c)
{
    // The cast gives null both when nothing opened and when the window is of another class, so one
    // test covers the two. Callers use the returned pointer without testing it again.
    auto *window = qobject_cast<ProductionWindow *>(c.parent->openWindow(Name));
    if (!window)
        fail(QStringLiteral("Production did not open."));
    return window;
}

ProductionWindow *openWindowOn(const Context &c, qint64 tranNo)
{
    ProductionWindow *window = openWindow(c);
    c.parent->LedgerRef = tranNo;
    c.parent->LOpen = true;
    // The check follows the flag directly, with no turn of the event loop between, so the document
    // has to be loaded by then. Comparing the number as well catches a window that is editing some
    // other document; text that is no number reads as 0, which a stored run never has.
    if (!window->EditingRecord() || window->TranNo->text().toLongLong() != tranNo)
        fail(QStringLiteral("Production did not load document %1.").arg(tranNo));
    return window;
}

// The raw reads of loading it: the header and each line set.
QString rawLoad(const Context &c, qint64 tranNo)
{
    rawRows(c.raw, QStringLiteral("SELECT * FROM Transactions WHERE TranNo = ?"), {tranNo});
    rawRows(c.raw,
            QStringLiteral("SELECT * FROM StockFlow WHERE TranNo = ? AND StockIn IS NULL ORDER BY "
                           "Serial"),
            {tranNo});
    return rawRows(c.raw,
                   QStringLiteral("SELECT * FROM StockFlow WHERE TranNo = ? AND StockOut IS NULL "
                                  "ORDER BY Serial"),
                   {tranNo});
}

// The raw writes of saving it again: the header, both line sets updated in place and the voucher
// rewritten, in one transaction.
QString rawSave(const Context &c, qint64 tranNo)
{
    QSqlDatabase db = c.raw.database();
    Transaction transaction(c.raw);
    c.raw.exec(
        QStringLiteral("UPDATE Transactions SET TimeEdited = ?, UserEdited = 1 WHERE TranNo = ?"),
        {Clock::now().toString(Qt::ISODate), tranNo});
    // Setting the column to itself keeps the data as it was, and selecting by TranNo alone covers
    // consumed and produced lines in one statement. The voucher lines are deleted before the two
    // inserts, or every run would add another pair; the new pair balances at 1 to 1.
    c.raw.exec(QStringLiteral("UPDATE StockFlow SET LocationID = LocationID WHERE TranNo = ?"),
               {tranNo});
    c.raw.exec(QStringLiteral("DELETE FROM SubTransactions WHERE TranNo = ?"), {tranNo});
    c.raw.exec(QStringLiteral("INSERT INTO SubTransactions (TranNo, AccCode, AccName, \"Desc\", "
                              "Debit) VALUES (?, ?, 'Goods Manufactured', 'x', 1)"),
               {tranNo, SystemAccount::GoodsManufactured});
    c.raw.exec(QStringLiteral("INSERT INTO SubTransactions (TranNo, AccCode, AccName, \"Desc\", "
                              "Credit) VALUES (?, ?, 'Purchases', 'x', 1)"),
               {tranNo, SystemAccount::Purchases});
    transaction.commit();
    return {};
}

} // namespace

void addProductionCases(Cases &cases, const Context &c)
{
    // The run is written while the cases are being registered, outside their steps, and its number
    // is copied into the lambdas that load and save it.
    const qint64 stored = storedRun(c);
    if (!stored) {
        cases << Case{QStringLiteral("stored document of Production"),
                      QStringLiteral("100 + 100 lines"),
                      Goal::Interactive,
                      {},
                      {},
                      []() -> QString {
                          fail(QStringLiteral("The stored production document could not be "
                                              "written."));
                      },
                      {}};
        return;
    }
    cases << Case{QStringLiteral("open Production, new"),
                  QStringLiteral("2 x 500 blank lines, costs recomputed"),
                  Goal::Interactive,
                  {},
                  [c] { closeWindow(c, Name); },
                  [c] {
                      // openWindowOn leaves this flag set, so it is cleared before opening a new
                      // document. The answer is the number the window offers, and the raw side
                      // works out the same figure: the highest stored number plus one, or 1 when
                      // there is none.
                      c.parent->LOpen = false;
                      return openWindow(c)->DocNo->text();
                  },
                  [c] {
                      return QString::number(
                          c.raw
                              .scalar(QStringLiteral("SELECT IFNULL(MAX(DocNo), 0) + 1 FROM "
                                                     "Transactions WHERE CompanyID = 1 AND FYID "
                                                     "= 1 AND TranType = ?"),
                                      {DocKind::Production})
                              .toLongLong());
                  }};
    cases << Case{QStringLiteral("load a stored document into Production"),
                  QStringLiteral("100 + 100 lines"),
                  Goal::Interactive,
                  {},
                  [c] { openWindow(c)->AddBttn->click(); },
                  [c, stored] {
                      openWindowOn(c, stored);
                      return QString();
                  },
                  [c, stored] {
                      rawLoad(c, stored);
                      return QString();
                  }};
    cases << Case{
        QStringLiteral("save a stored document through Production"),
        QStringLiteral("100 + 100 lines"),
        Goal::Interactive,
        {},
        [c, stored] { openWindowOn(c, stored); },
        [c, stored] {
            auto *window = qobject_cast<ProductionWindow *>(c.parent->childWindow(Name));
            if (!window)
                fail(QStringLiteral("Production is not open."));
            // Cleared first, so that the text quoted on failure comes from this save and not from
            // an earlier message. Comparing SavedTranNo with the stored number also fails a save
            // that wrote a new document instead of updating this one.
            c.responder.clear();
            window->SaveBttn->click();
            if (window->SavedTranNo != stored)
                fail(QStringLiteral("Production did not save: %1").arg(c.responder.lastText()));
            return QString();
        },
        [c, stored] { return rawSave(c, stored); }};
}

} // namespace meridex::Bench
