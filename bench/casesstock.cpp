// The stock document windows (additions, reductions, transfers): opening new, loading and saving
// a stored 100-line document.

#include "benchcontext.h"

#include "documents/common/lineamounts.h"
#include "documents/production/billofmaterial.h"
#include "documents/production/billofmaterialwindow.h"
#include "documents/production/findbillmaterial.h"
#include "documents/stock/stockdocument.h"
#include "documents/stock/stockwindow.h"
#include "documents/purchases/purchaserequisition.h"
#include "documents/purchases/purchaserequisitions.h"
#include "base/accounttypes.h"
#include "base/clock.h"
#include "base/documentkinds.h"
#include "domain/documentnumbers.h"
#include "platform/db/connection.h"
#include "platform/ui/messages.h"
#include "platform/ui/pagedquerymodel.h"
#include "shell/parent.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace meridex::Bench {

namespace {

// Shared by the stock documents, the bill and the requisition below. The case descriptions spell
// out "100 lines" as plain text, so they have to be edited along with this number.
constexpr int Lines = 100;

// A stored document of 100 lines of the busiest item, written through the core on the
// benchmark's working copy; 0 when it could not be written.
qint64 hundredLines(const Context &c, const StockDocument::Kind &kind)
{
    StockDocument::Values v;
    v.header.docNo = nextDocumentNumber(c.raw, kind.kind, 1, 1).value_or(0);
    v.header.tranDate = c.data.yearStart.addDays(180);
    v.header.desc = QStringLiteral("Benchmark count");
    v.header.posted = true;
    v.locationFrom = 1;
    v.locationTo = kind.transfer ? 2 : 1; // a transfer goes to another store
    for (int i = 0; i < Lines; ++i) {
        TradingLine line;
        line.itemCode = c.data.busyItem;
        line.itemName = QStringLiteral("Benchmark item");
        line.unit = QStringLiteral("Pcs");
        line.amounts.quantity = 1 + i % 7;
        line.amounts.rate = 10 + i;
        // Comes after quantity and rate are set, because those are its input. The result of the
        // call is not kept, so what it works out counts only as far as it lands in line.amounts.
        LineAmounts(line.amounts);
        v.lines << line;
    }
    const SaveContext context{1, 1, 1, Clock::now(), false};
    QString error;
    const auto saved = StockDocument::save(kind, c.raw, v, context, &error);
    // The text in error goes no further than this function. Callers see just the 0 and turn it
    // into a case that fails when it runs.
    return saved ? saved->tranNo : 0;
}

// The cast gives null both when no window came back and when the name opened a window of another
// class, so one check covers both. Callers use the pointer without testing it and so rely on
// fail() not returning.
StockWindow *openWindow(const Context &c, const QString &name)
{
    auto *window = qobject_cast<StockWindow *>(c.parent->openWindow(name));
    if (!window)
        fail(QStringLiteral("%1 did not open.").arg(name));
    return window;
}

// Hands a stored document to a window through two fields of the parent: the number goes in first,
// then the flag, so the number is in place once the flag is up. The check follows at once, with no
// turn of the event loop between, so the document has to be loaded by then.
StockWindow *openWindowOn(const Context &c, const QString &name, qint64 tranNo)
{
    StockWindow *window = openWindow(c, name);
    c.parent->LedgerRef = tranNo;
    c.parent->LOpen = true;
    // Both conditions are needed: a window that still shows a new document, or another stored one,
    // must fail the case instead of being timed as a load. Text that is not a number reads as 0
    // and cannot match a stored document.
    if (!window->EditingRecord() || window->TranNo->text().toLongLong() != tranNo)
        fail(QStringLiteral("%1 did not load document %2.").arg(name).arg(tranNo));
    return window;
}

// The plain SQL counterpart of loading: the header row, then the lines in Serial order. Just the
// text of the lines is returned, and the load cases drop even that and return an empty string, as
// their window side does.
QString rawLoad(const Context &c, qint64 tranNo)
{
    rawRows(c.raw, QStringLiteral("SELECT * FROM Transactions WHERE TranNo = ?"), {tranNo});
    return rawRows(c.raw,
                   QStringLiteral("SELECT * FROM StockFlow WHERE TranNo = ? ORDER BY Serial"),
                   {tranNo});
}

// The raw writes of saving the stored document again: the header, the lines updated in place
// and the voucher (or a transfer's receiving lines) rewritten, in one transaction.
QString rawSave(const Context &c, qint64 tranNo, bool transfer)
{
    QSqlDatabase db = c.raw.database();
    Transaction transaction(c.raw);
    c.raw.exec(
        QStringLiteral("UPDATE Transactions SET TimeEdited = ?, UserEdited = 1 WHERE TranNo = ?"),
        {Clock::now().toString(Qt::ISODate), tranNo});
    // Setting a column to itself leaves the data as it was but still makes SQLite write the rows.
    // The StockIn test keeps a transfer's receiving lines out, since the branch below deletes and
    // inserts those.
    c.raw.exec(QStringLiteral("UPDATE StockFlow SET LocationID = LocationID WHERE TranNo = ? AND "
                              "StockIn IS NULL"),
               {tranNo});
    if (transfer) {
        // WHERE 0 copies the columns of StockFlow without any row. The table lives as long as the
        // connection, so a repeated run finds it there, and the DELETE that follows empties it of
        // the previous run's lines.
        c.raw.exec(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS Receiving AS SELECT * FROM "
                                  "StockFlow WHERE 0"));
        c.raw.exec(QStringLiteral("DELETE FROM temp.Receiving"));
        c.raw.exec(QStringLiteral("INSERT INTO temp.Receiving SELECT * FROM StockFlow WHERE TranNo "
                                  "= ? AND StockIn IS NOT NULL"),
                   {tranNo});
        c.raw.exec(QStringLiteral("DELETE FROM StockFlow WHERE TranNo = ? AND StockIn IS NOT NULL"),
                   {tranNo});
        // The copies drop their old ids so that StockFlow gives them new ones on insertion. The
        // temporary table can hold the nulls because a table created from a SELECT takes over no
        // key or NOT NULL rule.
        c.raw.exec(QStringLiteral("UPDATE temp.Receiving SET FlowId = NULL"));
        // SELECT * fits here because Receiving was itself created from SELECT * of StockFlow, so
        // the columns come in the same order.
        c.raw.exec(QStringLiteral("INSERT INTO StockFlow SELECT * FROM temp.Receiving"));
    } else {
        // The voucher is replaced by one debit and one credit of 1. They balance and cost the same
        // kind of writes, but after the commit the stored document keeps these amounts, so nothing
        // may count on its earlier voucher.
        c.raw.exec(QStringLiteral("DELETE FROM SubTransactions WHERE TranNo = ?"), {tranNo});
        c.raw.exec(
            QStringLiteral("INSERT INTO SubTransactions (TranNo, AccCode, AccName, \"Desc\", "
                           "Debit) VALUES (?, ?, 'Purchases', 'x', 1)"),
            {tranNo, SystemAccount::Purchases});
        c.raw.exec(
            QStringLiteral("INSERT INTO SubTransactions (TranNo, AccCode, AccName, \"Desc\", "
                           "Credit) VALUES (?, ?, 'Cost of Inventory Adjusted', 'x', 1)"),
            {tranNo, SystemAccount::InventoryAdjusted});
    }
    transaction.commit();
    return {};
}

// Writes the stored document while the cases are being listed, outside the functions of the cases,
// and then adds an opening, a loading and a saving case that share it.
void addStockWindow(Cases &cases, const Context &c, const QString &name,
                    const StockDocument::Kind &kind)
{
    const qint64 stored = hundredLines(c, kind);
    // A document that could not be written still leaves a trace: a single case that fails when run
    // takes the place of the three real ones, so the window does not silently drop out of the
    // results.
    if (!stored) {
        cases << Case{
            QStringLiteral("stored document of %1").arg(name),
            QStringLiteral("100 lines"),
            Goal::Interactive,
            {},
            {},
            [name]() -> QString {
                fail(QStringLiteral("The stored document of %1 could not be written.").arg(name));
            },
            {}};
        return;
    }
    // The functions of the cases run after this call has returned, so they hold copies. Of the
    // kind they need just these two values, which spares them a reference that might no longer be
    // valid.
    const int tranType = kind.kind;
    const bool transfer = kind.transfer;
    // The window is closed beforehand so that the run builds it from nothing. LOpen is set to
    // false first, because a loading case leaves it true and the window is meant to come up on a
    // new document.
    cases << Case{
        QStringLiteral("open %1, new").arg(name),
        transfer ? QStringLiteral("100 blank lines")
                 : QStringLiteral("100 blank lines, costs recomputed"),
        Goal::Interactive,
        {},
        [c, name] { closeWindow(c, name); },
        [c, name] {
            c.parent->LOpen = false;
            return openWindow(c, name)->DocNo->text();
        },
        [c, tranType] {
            // Gives the highest number in company 1 and year 1 plus one, as text like the DocNo
            // the window shows. IFNULL makes it 1 when there is no document of the kind yet.
            return QString::number(
                c.raw
                    .scalar(QStringLiteral("SELECT IFNULL(MAX(DocNo), 0) + 1 FROM "
                                           "Transactions WHERE CompanyID = 1 AND FYID = 1 "
                                           "AND TranType = ?"),
                            {tranType})
                    .toLongLong());
        }};
    // Add is clicked beforehand so that the window stands on a new document. Otherwise a repeated
    // run could find the stored document already on screen and have nothing to load.
    cases << Case{QStringLiteral("load a stored document into %1").arg(name),
                  QStringLiteral("100 lines"),
                  Goal::Interactive,
                  {},
                  [c, name] { openWindow(c, name)->AddBttn->click(); },
                  [c, name, stored] {
                      openWindowOn(c, name, stored);
                      return QString();
                  },
                  [c, stored] {
                      rawLoad(c, stored);
                      return QString();
                  }};
    cases << Case{
        QStringLiteral("save a stored document through %1").arg(name),
        QStringLiteral("100 lines"),
        Goal::Interactive,
        {},
        [c, name, stored] { openWindowOn(c, name, stored); },
        [c, name, stored] {
            // Looks up the window that the preparing step left open instead of opening it, so that
            // the run covers the saving and not another opening.
            StockWindow *window = qobject_cast<StockWindow *>(c.parent->childWindow(name));
            if (!window)
                fail(name + QStringLiteral(" is not open."));
            // Emptied before the click so that the text quoted in a failure below comes from this
            // save and not from an earlier message.
            c.responder.clear();
            window->SaveBttn->click();
            // Comparing with the stored number catches a refused save as well as one that went to
            // a new document instead of rewriting this one.
            if (window->SavedTranNo != stored)
                fail(QStringLiteral("%1 did not save: %2").arg(name, c.responder.lastText()));
            return QString();
        },
        [c, stored, transfer] { return rawSave(c, stored, transfer); }};
}

// A stored bill of material of 100 components of the busiest item, numbered in the series of
// every company and year; 0 when it could not be written.
qint64 hundredComponentBill(const Context &c)
{
    BillOfMaterial::Values v;
    v.docNo = nextDocumentNumber(c.raw, DocKind::BillOfMaterial, 1, 1, NumberSeries::AllYears)
                  .value_or(0);
    // The product is the same item as its components, so the bill needs no more from the data than
    // the busiest item.
    v.productCode = c.data.busyItem;
    v.productName = QStringLiteral("Benchmark item");
    v.productQuantity = QStringLiteral("10");
    v.remarks = QStringLiteral("Benchmark recipe");
    v.locationId = 1;
    for (int i = 0; i < Lines; ++i) {
        TradingLine line;
        line.itemCode = c.data.busyItem;
        line.itemName = QStringLiteral("Benchmark item");
        line.amounts.quantity = 1 + i % 7;
        line.amounts.rate = 10 + i;
        LineAmounts(line.amounts);
        v.lines << line;
    }
    QString error;
    const auto saved = BillOfMaterial::save(c.raw, v, {1, 1, 1, Clock::now(), false}, &error);
    // As with the stock documents, the caller learns just that the bill failed, through the 0, and
    // not the reason.
    return saved ? saved->tranNo : 0;
}

// The bill-of-material window: opening a new bill (costs recomputed), loading and saving a
// stored 100-component bill, and its search over the bills of every company and year.
void addBillOfMaterialCases(Cases &cases, const Context &c)
{
    const QString name = QStringLiteral("BillofMaterial");
    const qint64 stored = hundredComponentBill(c);
    // The lambdas below capture this one by value, so each case carries its own copy together with
    // the context and the name, and none depends on this function's locals once it has returned.
    auto open = [c, name] {
        auto *window = qobject_cast<BillofMaterial *>(c.parent->openWindow(name));
        if (!window)
            fail(name + QStringLiteral(" did not open."));
        return window;
    };
    auto openOn = [c, name, open](qint64 tranNo) {
        BillofMaterial *window = open();
        c.parent->LedgerRef = tranNo;
        c.parent->LOpen = true;
        // The loaded number comes from the window's own accessor here, where the stock windows are
        // checked through the text of their TranNo field.
        if (!window->EditingRecord() || window->loadedTranNo() != tranNo)
            fail(QStringLiteral("%1 did not load bill %2.").arg(name).arg(tranNo));
        return window;
    };
    if (!stored) {
        cases << Case{QStringLiteral("stored bill of %1").arg(name),
                      QStringLiteral("100 lines"),
                      Goal::Interactive,
                      {},
                      {},
                      []() -> QString { fail(QStringLiteral("The bill could not be written.")); },
                      {}};
        return;
    }
    // Has no company or year condition, unlike the query of the stock windows, because
    // hundredComponentBill() takes its number from a series that spans them all. Adding one would
    // give a different next number.
    const QString nextRaw =
        QStringLiteral("SELECT IFNULL(MAX(DocNo), 0) + 1 FROM Transactions WHERE TranType = ?");
    cases << Case{QStringLiteral("open %1, new").arg(name),
                  QStringLiteral("500 blank lines, costs recomputed"),
                  Goal::Interactive,
                  {},
                  [c, name] { closeWindow(c, name); },
                  [c, open] {
                      c.parent->LOpen = false;
                      return open()->DocNo->text();
                  },
                  [c, nextRaw] {
                      return QString::number(
                          c.raw.scalar(nextRaw, {DocKind::BillOfMaterial}).toLongLong());
                  }};
    cases << Case{QStringLiteral("load a stored bill into %1").arg(name),
                  QStringLiteral("100 lines"),
                  Goal::Interactive,
                  {},
                  [open] { open()->AddBttn->click(); },
                  [openOn, stored] {
                      openOn(stored);
                      return QString();
                  },
                  [c, stored] {
                      rawLoad(c, stored);
                      return QString();
                  }};
    cases << Case{
        QStringLiteral("save a stored bill through %1").arg(name),
        QStringLiteral("100 lines"),
        Goal::Interactive,
        {},
        [openOn, stored] { openOn(stored); },
        [c, name, stored] {
            auto *window = qobject_cast<BillofMaterial *>(c.parent->childWindow(name));
            if (!window)
                fail(name + QStringLiteral(" is not open."));
            c.responder.clear();
            window->SaveBttn->click();
            if (window->SavedTranNo != stored)
                fail(QStringLiteral("%1 did not save: %2").arg(name, c.responder.lastText()));
            return QString();
        },
        [c, stored] {
            // Touches the header and all lines of the bill. There is no voucher to rewrite here
            // and no split into issuing and receiving lines, which is why rawSave() is not used.
            QSqlDatabase db = c.raw.database();
            Transaction transaction(c.raw);
            c.raw.exec(QStringLiteral("UPDATE Transactions SET TimeEdited = ?, "
                                      "UserEdited = 1 WHERE TranNo = ?"),
                       {Clock::now().toString(Qt::ISODate), stored});
            c.raw.exec(QStringLiteral("UPDATE StockFlow SET LocationID = LocationID "
                                      "WHERE TranNo = ?"),
                       {stored});
            transaction.commit();
            return QString();
        }};
    // The plain query below is put together from the search's own select list, joins and kind, so
    // it reads the same columns as the window and follows along when the descriptor changes.
    const SearchDescriptor d = FindBillMaterial::searchDescriptor();
    cases << Case{QStringLiteral("open FindBillMaterial"),
                  QStringLiteral("every company and year"),
                  Goal::Interactive,
                  {},
                  {},
                  [c] {
                      // A local object without a parent widget: it is destroyed when the function
                      // ends, so a repeated run builds the search again from the start.
                      FindBillMaterial search(nullptr, c.parent);
                      // Asking for a cell of the first row brings the reading of row data into the
                      // run, not just the counting of rows.
                      search.TranRst->value(0, QStringLiteral("TranNo"));
                      return rows(search.TranRst->rowCount());
                  },
                  [c, d] {
                      // Matches the two things a paged search does: count all hits, then read one
                      // page of them. PageSize is the model's own, so a change of page length
                      // reaches this side too.
                      const QString counted =
                          rawValue(c.raw,
                                   QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE "
                                                  "TranType = ?"),
                                   {d.kind});
                      rawRows(c.raw,
                              QStringLiteral("SELECT ") + d.selectList + u' ' + d.joins
                                  + QStringLiteral(" WHERE Transactions.TranType = ? ORDER BY "
                                                   "Transactions.DocNo, Transactions.TranNo "
                                                   "LIMIT ?"),
                              {d.kind, PagedQueryModel::PageSize});
                      return rows(qsizetype(counted.toDouble()));
                  }};
}

// The purchase requisition window: opening it new (the year's costs recomputed), loading and
// saving a stored 100-line requisition written through its core entry.
void addRequisitionWindow(Cases &cases, const Context &c)
{
    const QString name = QStringLiteral("PurchaseRequisitions");
    PurchaseRequisition::Values v;
    v.docNo = nextDocumentNumber(c.raw, PurchaseRequisition::Kind, 1, 1).value_or(0);
    v.date = c.data.yearStart.addDays(180);
    v.remarks = QStringLiteral("Benchmark request");
    v.locationId = 1;
    for (int i = 0; i < Lines; ++i) {
        TradingLine line;
        line.itemCode = c.data.busyItem;
        line.itemName = QStringLiteral("Benchmark item");
        line.unit = QStringLiteral("Pcs");
        line.amounts.quantity = 1 + i % 7;
        line.amounts.rate = 10 + i;
        LineAmounts(line.amounts);
        // Five texts go round, "Supplier 0" to "Supplier 4", so each stands on 20 of the 100
        // lines.
        line.packing = QStringLiteral("Supplier %1").arg(i % 5);
        v.lines << line;
    }
    QString error;
    const auto saved = PurchaseRequisition::save(c.raw, v, {1, 1, 1, Clock::now(), true}, &error);
    const qint64 stored = saved ? saved->tranNo : 0;
    auto window = [c, name]() {
        auto *w = qobject_cast<PurchaseRequisitions *>(c.parent->openWindow(name));
        if (!w)
            fail(name + QStringLiteral(" did not open."));
        return w;
    };
    // Checks the stored number when it runs, not when the cases are listed. A requisition that
    // could not be written therefore leaves the opening case usable, while loading and saving fail
    // with the captured error text.
    auto openOn = [c, name, window, stored, error]() {
        if (!stored)
            fail(QStringLiteral("The stored requisition could not be written: ") + error);
        PurchaseRequisitions *w = window();
        c.parent->LedgerRef = stored;
        c.parent->LOpen = true;
        if (!w->EditingRecord() || w->TranNo->text().toLongLong() != stored)
            fail(QStringLiteral("%1 did not load document %2.").arg(name).arg(stored));
        return w;
    };
    cases << Case{QStringLiteral("open %1, new").arg(name),
                  QStringLiteral("100 blank lines, costs recomputed"),
                  Goal::Interactive,
                  {},
                  [c, name] { closeWindow(c, name); },
                  [c, window] {
                      c.parent->LOpen = false;
                      return window()->DocNo->text();
                  },
                  [c] {
                      return QString::number(
                          c.raw
                              .scalar(QStringLiteral("SELECT IFNULL(MAX(DocNo), 0) + 1 FROM "
                                                     "Transactions WHERE CompanyID = 1 AND FYID "
                                                     "= 1 AND TranType = ?"),
                                      {PurchaseRequisition::Kind})
                              .toLongLong());
                  }};
    // The preparing step calls window() and not openOn(), so the stored requisition is first asked
    // for inside the run itself.
    cases << Case{QStringLiteral("load a stored document into %1").arg(name),
                  QStringLiteral("100 lines"),
                  Goal::Interactive,
                  {},
                  [window] { window()->AddBttn->click(); },
                  [openOn] {
                      openOn();
                      return QString();
                  },
                  [c, stored] {
                      rawLoad(c, stored);
                      return QString();
                  }};
    cases << Case{
        QStringLiteral("save a stored document through %1").arg(name),
        QStringLiteral("100 lines"),
        Goal::Interactive,
        {},
        [openOn] { openOn(); },
        [c, name, stored] {
            auto *w = qobject_cast<PurchaseRequisitions *>(c.parent->childWindow(name));
            if (!w)
                fail(name + QStringLiteral(" is not open."));
            c.responder.clear();
            w->SaveBttn->click();
            // stored cannot be 0 at this point: the preparing step goes through openOn(), which
            // fails on 0 before the save is reached.
            if (w->SavedTranNo != stored)
                fail(QStringLiteral("%1 did not save: %2").arg(name, c.responder.lastText()));
            return QString();
        },
        [c, stored] {
            // Rewrites the header and the lines and leaves out the voucher step that rawSave() has
            // for additions and reductions.
            QSqlDatabase db = c.raw.database();
            Transaction transaction(c.raw);
            c.raw.exec(QStringLiteral("UPDATE Transactions SET TimeEdited = ?, "
                                      "UserEdited = 1 WHERE TranNo = ?"),
                       {Clock::now().toString(Qt::ISODate), stored});
            c.raw.exec(QStringLiteral("UPDATE StockFlow SET LocationID = LocationID "
                                      "WHERE TranNo = ?"),
                       {stored});
            transaction.commit();
            return QString();
        }};
}

} // namespace

// Each call writes its stored document straight away and then appends its cases, so the working
// copy must be ready before this is called, and the order of the calls is the order of the cases.
// The names are the ones the parent opens the windows by.
void addStockCases(Cases &cases, const Context &c)
{
    addStockWindow(cases, c, QStringLiteral("AddInventory"), StockDocument::addition());
    addStockWindow(cases, c, QStringLiteral("ReduceInventory"), StockDocument::reduction());
    addStockWindow(cases, c, QStringLiteral("InventoryTransfers"), StockDocument::transfer());
    addRequisitionWindow(cases, c);
    addBillOfMaterialCases(cases, c);
}

} // namespace meridex::Bench
