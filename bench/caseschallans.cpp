// The delivery challan and outward gate pass windows: opening new, loading and saving a stored
// 500-line document.

#include "benchcontext.h"

#include "documents/challans/challan.h"
#include "documents/challans/challanwindow.h"
#include "documents/common/lineamounts.h"
#include "documents/gatepasses/gatepassesin.h"
#include "documents/gatepasses/gatepassin.h"
#include "base/clock.h"
#include "domain/documentnumbers.h"
#include "platform/db/connection.h"
#include "platform/ui/messages.h"
#include "shell/parent.h"

#include <QLineEdit>
#include <QPushButton>

namespace meridex::Bench {

namespace {

// Builds benchmark cases for three document windows, each timed on opening new, loading and saving
// again. Before a window's cases are added, one document is written through the core, and its
// number is captured by the cases, so loads and saves all work on that same document. The cases
// drive the real window through the parent's LOpen and LedgerRef, which they share, so each step
// sets the values it needs before it relies on them. Beside most steps stands raw SQL doing
// comparable work without the window.
constexpr int Lines = 500;

// A stored document of 500 lines of the busiest item for the busiest customer, written through
// the core on the benchmark's working copy; 0 when it could not be written.
qint64 storedLines(const Context &c, const Challan::Kind &kind)
{
    Challan::Values v;
    // Without a next number the document goes on with 0, and it is the result of the save that
    // decides what is returned.
    v.docNo = nextDocumentNumber(c.raw, kind.kind, 1, 1).value_or(0);
    // Lands near the middle of the year: a start of 1 January in a non-leap year gives 30 June.
    v.date = c.data.yearStart.addDays(180);
    v.partyCode = QString::number(c.data.busyCustomer);
    v.partyName = QStringLiteral("Benchmark customer");
    v.locationId = 1;
    // The case labels spell out 500 in their own text, so a change of Lines has to be made there
    // too.
    for (int i = 0; i < Lines; ++i) {
        TradingLine line;
        line.itemCode = c.data.busyItem;
        line.itemName = QStringLiteral("Benchmark item");
        line.unit = QStringLiteral("Pcs");
        // Quantities cycle through 1 to 7 while rates climb from 10 to 509, so lines of the same
        // item still differ: i = 8 gives quantity 2 at rate 18.
        line.amounts.quantity = 1 + i % 7;
        line.amounts.rate = 10 + i;
        // Has to come after the quantity and rate are set and before the append, which copies the
        // line; a later change to it would not reach the document.
        LineAmounts(line.amounts);
        v.lines << line;
    }
    const SaveContext context{1, 1, 1, Clock::now(), false};
    QString error;
    const auto saved = Challan::save(kind, c.raw, v, context, std::nullopt, &error);
    return saved ? saved->tranNo : 0;
}

// The cast gives null both when nothing opened and when the name belongs to another window class.
// Callers use the result unchecked, relying on fail not to return.
ChallanWindow *openWindow(const Context &c, const QString &name)
{
    auto *window = qobject_cast<ChallanWindow *>(c.parent->openWindow(name));
    if (!window)
        fail(QStringLiteral("%1 did not open.").arg(name));
    return window;
}

// Opens the window first, then hands over the document number through LedgerRef and LOpen, which
// must both be set before EditingRecord is called.
ChallanWindow *openWindowOn(const Context &c, const QString &name, qint64 tranNo)
{
    ChallanWindow *window = openWindow(c, name);
    c.parent->LedgerRef = tranNo;
    c.parent->LOpen = true;
    // EditingRecord runs first, and the number box is read only if it succeeded. An empty box
    // converts to 0, which never equals a stored number, so it fails as well.
    if (!window->EditingRecord() || window->TranNo->text().toLongLong() != tranNo)
        fail(QStringLiteral("%1 did not load document %2.").arg(name).arg(tranNo));
    return window;
}

void addChallanWindow(Cases &cases, const Context &c, const QString &name,
                      const Challan::Kind &kind)
{
    const qint64 stored = storedLines(c, kind);
    // A failed write becomes one case that fails when it is run, instead of an error while the
    // list is being built, so the other windows still get their cases.
    if (!stored) {
        cases << Case{
            QStringLiteral("stored document of %1").arg(name),
            QStringLiteral("500 lines"),
            Goal::Interactive,
            {},
            {},
            [name]() -> QString {
                // The lambda has to name its QString return type, because a body with no return
                // statement would be deduced as void.
                fail(QStringLiteral("The stored document of %1 could not be written.").arg(name));
            },
            {}};
        return;
    }
    // Copied out so that the raw query's lambda holds a plain int and not a reference to kind.
    const int tranType = kind.kind;
    cases << Case{
        QStringLiteral("open %1, new").arg(name),
        QStringLiteral("500 blank lines"),
        Goal::Interactive,
        {},
        [c, name] { closeWindow(c, name); },
        [c, name] {
            // A load or save leaves LOpen true, so it is cleared before a new document is asked
            // for.
            c.parent->LOpen = false;
            return openWindow(c, name)->DocNo->text();
        },
        [c, tranType] {
            // MAX over no rows is NULL, which IFNULL turns into 0: the first document gets 1, and
            // a highest number of 41 gives 42.
            return QString::number(
                c.raw
                    .scalar(QStringLiteral("SELECT IFNULL(MAX(DocNo), 0) + 1 FROM "
                                           "Transactions WHERE CompanyID = 1 AND FYID = 1 "
                                           "AND TranType = ?"),
                            {tranType})
                    .toLongLong());
        }};
    cases << Case{
        QStringLiteral("load a stored document into %1").arg(name),
        QStringLiteral("500 lines"),
        Goal::Interactive,
        {},
        [c, name] { openWindow(c, name)->AddBttn->click(); },
        [c, name, stored] {
            openWindowOn(c, name, stored);
            return QString();
        },
        [c, stored] {
            rawRows(c.raw, QStringLiteral("SELECT * FROM Transactions WHERE TranNo = ?"), {stored});
            rawRows(c.raw,
                    QStringLiteral("SELECT * FROM StockFlow WHERE TranNo = ? ORDER BY Serial"),
                    {stored});
            return QString();
        }};
    // The raw writes of saving it again: the header and the lines updated in place.
    cases << Case{
        QStringLiteral("save a stored document through %1").arg(name),
        QStringLiteral("500 lines"),
        Goal::Interactive,
        {},
        [c, name, stored] { openWindowOn(c, name, stored); },
        [c, name, stored] {
            // Looks up the window the preceding step loaded and does not open one, so opening is
            // no part of the save.
            auto *window = qobject_cast<ChallanWindow *>(c.parent->childWindow(name));
            if (!window)
                fail(name + QStringLiteral(" is not open."));
            // Emptied before the click so that the text quoted on failure comes from this save.
            c.responder.clear();
            window->SaveBttn->click();
            // Saving must keep the document's number; a save under another number counts as a
            // failure too.
            if (window->SavedTranNo != stored)
                fail(QStringLiteral("%1 did not save: %2").arg(name, c.responder.lastText()));
            return QString();
        },
        [c, stored] {
            QSqlDatabase db = c.raw.database();
            Transaction transaction(c.raw);
            c.raw.exec(QStringLiteral("UPDATE Transactions SET TimeEdited = ?, UserEdited "
                                      "= 1 WHERE TranNo = ?"),
                       {Clock::now().toString(Qt::ISODate), stored});
            // Setting the column to itself updates every line of the document but leaves its
            // values alone, so the step can be repeated.
            c.raw.exec(QStringLiteral("UPDATE StockFlow SET LocationID = LocationID "
                                      "WHERE TranNo = ?"),
                       {stored});
            transaction.commit();
            return QString();
        }};
}

// The inward gate pass window: opening new, loading and saving a stored 500-line pass.
qint64 storedPass(const Context &c)
{
    // Follows storedLines, but with a fixed vendor code and with a batch and a bonus on the lines.
    GatePassIn::Values v;
    v.docNo = nextDocumentNumber(c.raw, GatePassIn::Kind, 1, 1).value_or(0);
    v.date = c.data.yearStart.addDays(180);
    v.partyCode = QStringLiteral("21001001");
    v.partyName = QStringLiteral("Benchmark vendor");
    v.locationId = 1;
    for (int i = 0; i < Lines; ++i) {
        TradingLine line;
        line.itemCode = c.data.busyItem;
        line.itemName = QStringLiteral("Benchmark item");
        line.unit = QStringLiteral("Pcs");
        // Thirteen batches, IGP-0 to IGP-12, repeat over the lines. For i = 15 the line has batch
        // IGP-2, quantity 2, bonus 1 and rate 25.
        line.batchNo = QStringLiteral("IGP-%1").arg(i % 13);
        line.amounts.quantity = 1 + i % 7;
        line.amounts.bonus = i % 2;
        line.amounts.rate = 10 + i;
        LineAmounts(line.amounts);
        v.lines << line;
    }
    const SaveContext context{1, 1, 1, Clock::now(), false};
    QString error;
    const auto saved = GatePassIn::save(c.raw, v, context, std::nullopt, &error);
    return saved ? saved->tranNo : 0;
}

// Does the work of both openWindow and openWindowOn for this window class. With tranNo 0 it only
// opens and leaves LOpen and LedgerRef as they are, so a caller wanting a new document clears
// LOpen itself.
GatePassesIn *openPassWindow(const Context &c, qint64 tranNo = 0)
{
    const QString name = QStringLiteral("GatePassesIn");
    auto *window = qobject_cast<GatePassesIn *>(c.parent->openWindow(name));
    if (!window)
        fail(QStringLiteral("%1 did not open.").arg(name));
    if (tranNo) {
        c.parent->LedgerRef = tranNo;
        c.parent->LOpen = true;
        if (!window->EditingRecord() || window->TranNo->text().toLongLong() != tranNo)
            fail(QStringLiteral("%1 did not load document %2.").arg(name).arg(tranNo));
    }
    return window;
}

void addGatePassInWindow(Cases &cases, const Context &c)
{
    const QString name = QStringLiteral("GatePassesIn");
    // Written while the list is being built, so the pass already counts in the highest number the
    // raw query finds.
    const qint64 stored = storedPass(c);
    if (!stored) {
        cases << Case{
            QStringLiteral("stored document of %1").arg(name),
            QStringLiteral("500 lines"),
            Goal::Interactive,
            {},
            {},
            [name]() -> QString {
                fail(QStringLiteral("The stored document of %1 could not be written.").arg(name));
            },
            {}};
        return;
    }
    cases << Case{
        QStringLiteral("open %1, new").arg(name),
        QStringLiteral("500 blank lines"),
        Goal::Interactive,
        {},
        [c, name] { closeWindow(c, name); },
        [c] {
            c.parent->LOpen = false;
            return openPassWindow(c)->DocNo->text();
        },
        [c] {
            return QString::number(
                c.raw
                    .scalar(QStringLiteral("SELECT IFNULL(MAX(DocNo), 0) + 1 FROM "
                                           "Transactions WHERE CompanyID = 1 AND FYID = 1 "
                                           "AND TranType = ?"),
                            {GatePassIn::Kind})
                    .toLongLong());
        }};
    cases << Case{
        QStringLiteral("load a stored document into %1").arg(name),
        QStringLiteral("500 lines"),
        Goal::Interactive,
        {},
        [c] { openPassWindow(c)->AddBttn->click(); },
        [c, stored] {
            // The number makes openPassWindow load and check the pass; the step before called it
            // without one.
            openPassWindow(c, stored);
            return QString();
        },
        [c, stored] {
            rawRows(c.raw, QStringLiteral("SELECT * FROM Transactions WHERE TranNo = ?"), {stored});
            rawRows(c.raw,
                    QStringLiteral("SELECT * FROM StockFlow WHERE TranNo = ? ORDER BY Serial"),
                    {stored});
            return QString();
        }};
    // The raw writes of saving it again: the header and the lines updated in place.
    cases << Case{
        QStringLiteral("save a stored document through %1").arg(name),
        QStringLiteral("500 lines"),
        Goal::Interactive,
        {},
        [c, stored] { openPassWindow(c, stored); },
        [c, name, stored] {
            auto *window = qobject_cast<GatePassesIn *>(c.parent->childWindow(name));
            if (!window)
                fail(name + QStringLiteral(" is not open."));
            c.responder.clear();
            window->SaveBttn->click();
            if (window->SavedTranNo != stored)
                fail(QStringLiteral("%1 did not save: %2").arg(name, c.responder.lastText()));
            return QString();
        },
        [c, stored] {
            QSqlDatabase db = c.raw.database();
            // Header and line updates share one transaction and are committed together.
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

void addChallanCases(Cases &cases, const Context &c)
{
    // Name and kind must belong together: the name picks the window, the kind picks the stored
    // document and the TranType in the raw query.
    addChallanWindow(cases, c, QStringLiteral("DeliveryChallans"), Challan::deliveryChallan());
    addChallanWindow(cases, c, QStringLiteral("GatePassesOut"), Challan::gatePass());
    addGatePassInWindow(cases, c);
}

} // namespace meridex::Bench
