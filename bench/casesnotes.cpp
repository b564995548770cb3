// The note windows (material issue notes, production notes): opening a new note with the year's
// costs recomputed, loading and saving a stored note of 100 lines.

#include "benchcontext.h"

#include "documents/common/lineamounts.h"
#include "documents/notes/notedocument.h"
#include "documents/notes/notewindow.h"
#include "base/accounttypes.h"
#include "base/clock.h"
#include "domain/documentnumbers.h"
#include "platform/db/connection.h"
#include "platform/ui/messages.h"
#include "shell/parent.h"

#include <QLineEdit>
#include <QPushButton>

namespace meridex::Bench {

namespace {

// Times the note windows on a note that is written while the cases are being registered, outside
// any measured run. Each window kind gets its own stored note, whose number the load and save
// cases carry in their lambdas. A window is pointed at that note through LedgerRef and LOpen on
// the parent, state that all the cases share, so the case for a new note has to reset it. Steps
// that only bring a window into its starting state sit in the function before the run, to keep
// them out of the timing.
constexpr int Lines = 100;

// A stored note of 100 lines of the busiest item, written through the core on the benchmark's
// working copy; 0 when it could not be written.
qint64 hundredLines(const Context &c, const NoteDocument::Kind &kind)
{
    NoteDocument::Values v;
    v.header.docNo = nextDocumentNumber(c.raw, kind.kind, 1, 1).value_or(0);
    // Puts the note about halfway through the year: a year starting on 1 July gives 28 December.
    v.header.tranDate = c.data.yearStart.addDays(180);
    v.header.desc = QStringLiteral("Benchmark note");
    v.header.posted = true;
    v.locationId = 1;
    v.debitCode = SystemAccount::InventoryAdjusted;
    v.debitName = QStringLiteral("Cost of Inventory Adjusted");
    v.creditCode = SystemAccount::ClosingInventory;
    v.creditName = QStringLiteral("Closing Inventory");
    for (int i = 0; i < Lines; ++i) {
        TradingLine line;
        line.itemCode = c.data.busyItem;
        line.itemName = QStringLiteral("Benchmark item");
        line.unit = QStringLiteral("Pcs");
        // Quantities cycle from 1 to 7 while rates climb from 10 to 109, so the lines differ
        // though the item is the same. For i = 8 the quantity is 2 and the rate 18.
        line.amounts.quantity = 1 + i % 7;
        line.amounts.rate = 10 + i;
        // Quantity and rate have to be set before this call, which works on the line's amounts.
        LineAmounts(line.amounts);
        v.lines << line;
    }
    const SaveContext context{1, 1, 1, Clock::now(), false};
    QString error;
    const auto saved = NoteDocument::save(kind, c.raw, v, context, &error);
    // The 0 for a failed save is what addNoteWindow tests before it registers its cases.
    return saved ? saved->tranNo : 0;
}

NoteWindow *openNotes(const Context &c, const QString &name)
{
    auto *window = qobject_cast<NoteWindow *>(c.parent->openWindow(name));
    if (!window)
        fail(QStringLiteral("%1 did not open.").arg(name));
    return window;
}

NoteWindow *openNotesOn(const Context &c, const QString &name, qint64 tranNo)
{
    NoteWindow *window = openNotes(c, name);
    // The window is given no note number directly; EditingRecord finds it through these two, so
    // both must be set before the call.
    c.parent->LedgerRef = tranNo;
    c.parent->LOpen = true;
    // A true result is not enough: the number shown must also be the one asked for, or the case
    // would time a different note.
    if (!window->EditingRecord() || window->TranNo->text().toLongLong() != tranNo)
        fail(QStringLiteral("%1 did not load note %2.").arg(name).arg(tranNo));
    return window;
}

// The raw writes of saving the stored note again: the header, the lines in place and the
// voucher rewritten, in one transaction.
QString rawSave(const Context &c, qint64 tranNo)
{
    QSqlDatabase db = c.raw.database();
    Transaction transaction(c.raw);
    c.raw.exec(
        QStringLiteral("UPDATE Transactions SET TimeEdited = ?, UserEdited = 1 WHERE TranNo = ?"),
        {Clock::now().toString(Qt::ISODate), tranNo});
    // Assigns the column to itself, so the lines are written without changing what they hold.
    c.raw.exec(QStringLiteral("UPDATE StockFlow SET LocationID = LocationID WHERE TranNo = ?"),
               {tranNo});
    // Clearing the voucher first keeps repeated runs from piling up rows in it.
    c.raw.exec(QStringLiteral("DELETE FROM SubTransactions WHERE TranNo = ?"), {tranNo});
    // One debit of 1 here and one credit of 1 below keep the rewritten voucher in balance.
    c.raw.exec(QStringLiteral("INSERT INTO SubTransactions (TranNo, AccCode, AccName, \"Desc\", "
                              "Debit) VALUES (?, ?, 'Cost of Inventory Adjusted', 'x', 1)"),
               {tranNo, SystemAccount::InventoryAdjusted});
    c.raw.exec(QStringLiteral("INSERT INTO SubTransactions (TranNo, AccCode, AccName, \"Desc\", "
                              "Credit) VALUES (?, ?, 'Closing Inventory', 'x', 1)"),
               {tranNo, SystemAccount::ClosingInventory});
    transaction.commit();
    // Empty, like the answer of the window's save case that it stands beside.
    return {};
}

void addNoteWindow(Cases &cases, const Context &c, const QString &name,
                   const NoteDocument::Kind &kind)
{
    const qint64 stored = hundredLines(c, kind);
    // A note that could not be written is reported as a case that fails when run, and the three
    // real cases are left out.
    if (!stored) {
        cases << Case{
            QStringLiteral("stored note of %1").arg(name),
            QStringLiteral("100 lines"),
            Goal::Interactive,
            {},
            {},
            [name]() -> QString {
                fail(QStringLiteral("The stored note of %1 could not be written.").arg(name));
            },
            {}};
        return;
    }
    const int tranType = kind.kind;
    cases << Case{QStringLiteral("open %1, new").arg(name),
                  QStringLiteral("%1 blank lines, costs recomputed").arg(kind.blankRows),
                  Goal::Interactive,
                  {},
                  [c, name] { closeWindow(c, name); },
                  [c, name] {
                      // Loading a stored note leaves LOpen set, so it is cleared here for the
                      // window to open on a new note.
                      c.parent->LOpen = false;
                      return openNotes(c, name)->DocNo->text();
                  },
                  [c, tranType] { return QString::number(rawNextDocNo(c.raw, tranType)); }};
    // Clicking AddBttn beforehand puts the window on a new note, so the run has to load the stored
    // one instead of finding it already shown.
    cases << Case{
        QStringLiteral("load a stored note into %1").arg(name),
        QStringLiteral("100 lines"),
        Goal::Interactive,
        {},
        [c, name] { openNotes(c, name)->AddBttn->click(); },
        [c, name, stored] {
            openNotesOn(c, name, stored);
            return QString();
        },
        [c, stored] {
            rawRows(c.raw, QStringLiteral("SELECT * FROM Transactions WHERE TranNo = ?"), {stored});
            rawRows(c.raw,
                    QStringLiteral("SELECT * FROM StockFlow WHERE TranNo = ? ORDER BY Serial"),
                    {stored});
            return QString();
        }};
    cases << Case{
        QStringLiteral("save a stored note through %1").arg(name),
        QStringLiteral("100 lines"),
        Goal::Interactive,
        {},
        [c, name, stored] { openNotesOn(c, name, stored); },
        [c, name, stored] {
            // Looks up the window that the step before the run opened and does not open one
            // itself, so opening and loading stay out of the save's time.
            auto *window = qobject_cast<NoteWindow *>(c.parent->childWindow(name));
            if (!window)
                fail(name + QStringLiteral(" is not open."));
            // Emptied first, so that the text quoted in a failure comes from this save.
            c.responder.clear();
            window->SaveBttn->click();
            // The save must land on the same note; a different number would mean that another
            // record was written.
            if (window->SavedTranNo != stored)
                fail(QStringLiteral("%1 did not save: %2").arg(name, c.responder.lastText()));
            return QString();
        },
        [c, stored] { return rawSave(c, stored); }};
}

} // namespace

void addNoteCases(Cases &cases, const Context &c)
{
    addNoteWindow(cases, c, QStringLiteral("MaterialIssues"), NoteDocument::materialIssue());
    addNoteWindow(cases, c, QStringLiteral("ProductionNotes"), NoteDocument::productionNote());
}

} // namespace meridex::Bench
