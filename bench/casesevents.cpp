// The follow-up diary (opening a new event, loading and saving one, its search) and the print
// settings windows (reading and saving a company's setting).

#include "benchcontext.h"

#include "admin/printsettingswindow.h"
#include "documents/events/events.h"
#include "documents/events/findevents.h"
#include "documents/events/followupevent.h"
#include "base/clock.h"
#include "base/documentkinds.h"
#include "domain/documentnumbers.h"
#include "platform/db/connection.h"
#include "platform/ui/messages.h"
#include "platform/ui/pagedquerymodel.h"
#include "platform/ui/windowregistry.h"
#include "shell/parent.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <memory>

namespace meridex::Bench {

namespace {

// The count also appears in the failing case's label below. With 200, one in four goes elsewhere,
// so 150 events stay in company 1 and the current year and 50 do not.
constexpr int StoredEvents = 200;

// Events of the busiest customer, written through the core entry: every fourth in company 2 or
// the other year, the rest in company 1 and the current year. Returns the last one written in
// company 1 and the current year, 0 when one could not be written.
qint64 writeEvents(const Context &c)
{
    qint64 last = 0;
    for (int i = 0; i < StoredEvents; ++i) {
        FollowUpEvent::Values v;
        // Drawn anew for each event with the same 1, 1 arguments, even for an event saved
        // elsewhere, because events are numbered as one series over all years.
        v.docNo = nextDocumentNumber(c.raw, DocKind::FollowUpEvent, 1, 1, NumberSeries::AllYears)
                      .value_or(0);
        // With 200 events the remainder never wraps, so the dates run from the year's first day to
        // 199 days after it, one event a day. An event stored elsewhere keeps its date from this
        // year.
        v.date = c.data.yearStart.addDays(i % 300);
        v.partyCode = QString::number(c.data.busyCustomer);
        v.partyName = QStringLiteral("Benchmark customer");
        v.eventType = i % 3 ? QStringLiteral("Visit") : QStringLiteral("Phone call");
        v.details = QStringLiteral("Follow-up %1").arg(i);
        v.locationId = 1;
        // Both leading values of the save's context switch together: i = 3, 7, 11 and so on get 2,
        // 2 and the others 1, 1. The last round, i = 199, is one of these, so the number returned
        // comes from i = 198.
        const bool elsewhere = i % 4 == 3;
        QString error;
        const auto saved = FollowUpEvent::save(
            c.raw, v, {elsewhere ? 2 : 1, elsewhere ? 2 : 1, 1, Clock::now(), false}, &error);
        if (!saved)
            return 0;
        if (!elsewhere)
            last = saved->tranNo;
    }
    return last;
}

// Writes the stored events at once, while the list is being built, since the load case needs the
// number of one of them. The lambdas copy what they use because they are kept in the list and run
// after this function's locals are gone.
void addEventsWindow(Cases &cases, const Context &c)
{
    const QString name = QStringLiteral("Events");
    const qint64 stored = writeEvents(c);
    // Without a stored event none of the window cases is added. A single case that fails takes
    // their place, so the trouble shows up among the results instead of the cases just being
    // absent.
    if (!stored) {
        cases << Case{QStringLiteral("stored events of %1").arg(name),
                      QStringLiteral("%1 events").arg(StoredEvents),
                      Goal::Interactive,
                      {},
                      {},
                      []() -> QString { fail(QStringLiteral("The events could not be written.")); },
                      {}};
        return;
    }
    auto open = [c, name] {
        auto *window = qobject_cast<Events *>(c.parent->openWindow(name));
        // A null window covers both a failed opening and a window of another type. The callers use
        // the result unchecked, which relies on fail not returning.
        if (!window)
            fail(name + QStringLiteral(" did not open."));
        return window;
    };
    // No filter on company or year, to match the single number series. IFNULL makes the first
    // number 1 when there is no event yet; with a highest number of 200 the result is 201.
    const QString nextRaw =
        QStringLiteral("SELECT IFNULL(MAX(DocNo), 0) + 1 FROM Transactions WHERE TranType = ?");
    cases << Case{QStringLiteral("open %1, new").arg(name),
                  QStringLiteral("events of every company and year"),
                  Goal::Interactive,
                  {},
                  [c, name] { closeWindow(c, name); },
                  [c, open] {
                      // The flag sits on the shared parent and the load case sets it to true to
                      // call up a stored event, so it is cleared before the window opens for a new
                      // one.
                      c.parent->LOpen = false;
                      return open()->DocNo->text();
                  },
                  [c, nextRaw] {
                      return QString::number(
                          c.raw.scalar(nextRaw, {DocKind::FollowUpEvent}).toLongLong());
                  }};
    cases << Case{QStringLiteral("load a stored event into %1").arg(name),
                  QStringLiteral("one header"),
                  Goal::Interactive,
                  {},
                  [open] { open()->AddBttn->click(); },
                  [c, open, stored, name] {
                      Events *window = open();
                      // The number has to be in place before the flag is raised: the check follows
                      // directly, with no other call in between to load the event.
                      c.parent->LedgerRef = stored;
                      c.parent->LOpen = true;
                      if (!window->EditingRecord() || window->loadedTranNo() != stored)
                          fail(QStringLiteral("%1 did not load event %2.").arg(name).arg(stored));
                      return QString();
                  },
                  [c, stored] {
                      return rawRows(c.raw,
                                     QStringLiteral("SELECT * FROM Transactions WHERE TranNo = ?"),
                                     {stored});
                  }};
    cases << Case{
        QStringLiteral("save a new event through %1").arg(name),
        QStringLiteral("one header"),
        Goal::Interactive,
        {},
        [c, open] {
            c.parent->LOpen = false;
            Events *window = open();
            // A window still showing a stored event would otherwise save over that event instead
            // of adding one.
            if (!window->NewRec)
                window->AddBttn->click();
            window->PartyCodeTxt->setText(QString::number(c.data.busyCustomer));
            // The name is filled in only if setting the code has left it empty.
            if (window->PartyNameTxt->text().isEmpty())
                window->PartyNameTxt->setText(QStringLiteral("Benchmark customer"));
            window->Desc->setPlainText(QStringLiteral("Benchmark follow-up"));
        },
        [c, name] {
            // Looks up the window the step before has opened and filled, rather than opening one,
            // so this part covers the save alone.
            auto *window = qobject_cast<Events *>(c.parent->childWindow(name));
            if (!window)
                fail(name + QStringLiteral(" is not open."));
            // Emptied first, so that the text quoted on failure belongs to this save and not to an
            // earlier message.
            c.responder.clear();
            window->SaveBttn->click();
            if (!window->SavedTranNo)
                fail(QStringLiteral("%1 did not save: %2").arg(name, c.responder.lastText()));
            return QString();
        },
        [c, nextRaw] {
            QSqlDatabase db = c.raw.database();
            // Reading the next number and inserting the row share one transaction. Each run leaves
            // one more event behind, so the next run gets a higher number.
            Transaction transaction(c.raw);
            const qint64 docNo = c.raw.scalar(nextRaw, {DocKind::FollowUpEvent}).toLongLong();
            c.raw.exec(QStringLiteral("INSERT INTO Transactions (DocNo, DocNo2, TranDate, "
                                      "TranType, PartyCode, text1, \"Desc\", FYID, CompanyID, "
                                      "Posted, Cancel, InvLedger, UserAdded, TimeAdded, "
                                      "UserEdited, TimeEdited) VALUES (?, ?, ?, ?, ?, ?, ?, 1, 1, "
                                      "1, 0, 1, 1, ?, 1, ?)"),
                       {docNo, QString::number(docNo), Clock::today().toString(Qt::ISODate),
                        DocKind::FollowUpEvent, c.data.busyCustomer,
                        QStringLiteral("Benchmark customer"), QStringLiteral("Benchmark follow-up"),
                        Clock::now().toString(Qt::ISODate), Clock::now().toString(Qt::ISODate)});
            transaction.commit();
            return QString();
        }};
    // The raw query below takes its columns, joins and kind from the search's own descriptor, so
    // both sides read the same things and follow any change to it.
    const SearchDescriptor d = FindEvents::searchDescriptor();
    cases << Case{QStringLiteral("open FindEvents"),
                  QStringLiteral("the year's events"),
                  Goal::Interactive,
                  {},
                  {},
                  [c] {
                      FindEvents search(nullptr, c.parent);
                      // The value itself is dropped; asking for it makes the case cover reading a
                      // row as well as counting them.
                      search.TranRst->value(0, QStringLiteral("TranNo"));
                      return rows(search.TranRst->rowCount());
                  },
                  [c, d] {
                      const QString counted = rawValue(
                          c.raw,
                          QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType = ? "
                                         "AND FYID = 1 AND CompanyID = 1"),
                          {d.kind});
                      // Reads one page of rows in a fixed order, TranNo settling equal document
                      // numbers. Its result is not used: the answer is the full count, which can
                      // exceed a page.
                      rawRows(c.raw,
                              QStringLiteral("SELECT ") + d.selectList + u' ' + d.joins
                                  + QStringLiteral(" WHERE Transactions.TranType = ? AND "
                                                   "Transactions.FYID = 1 AND "
                                                   "Transactions.CompanyID = 1 ORDER BY "
                                                   "Transactions.DocNo, Transactions.TranNo "
                                                   "LIMIT ?"),
                              {d.kind, PagedQueryModel::PageSize});
                      return rows(qsizetype(counted.toDouble()));
                  }};
}

// The quotation print settings: opening the window on the company's row and saving a letterhead
// margin.
void addPrintSettingsWindow(Cases &cases, const Context &c)
{
    cases << Case{
        QStringLiteral("save QuoteSettings"),
        QStringLiteral("one company row"),
        Goal::Interactive,
        {},
        {},
        [c] {
            // Owned here, so the window is destroyed at the end of each run and the next one
            // starts from a newly created window.
            std::unique_ptr<QWidget> created(
                WindowRegistry::create(QStringLiteral("QuoteSettings")));
            auto *window = qobject_cast<DocumentPrintSettings *>(created.get());
            if (!window)
                fail(QStringLiteral("QuoteSettings did not open."));
            window->HeadCheck->setChecked(true);
            window->TM->setText(QStringLiteral("1440"));
            // Cleared after the window is created and filled, so only messages raised by the save
            // itself count.
            c.responder.clear();
            window->SaveBttn->click();
            // Success is judged by silence: any message during the save is taken as a failure.
            if (!c.responder.messages().isEmpty())
                fail(QStringLiteral("QuoteSettings did not save: %1").arg(c.responder.lastText()));
            return QString();
        },
        [c] {
            // The read stands for the window loading the company's row before the update saves it.
            // The update writes fixed values, so repeated runs leave the row the same.
            rawValue(c.raw, QStringLiteral("SELECT QF, QTM FROM Companies WHERE CompanyID = 1"));
            c.raw.exec(QStringLiteral("UPDATE Companies SET QF = 12, QTM = 1440 WHERE "
                                      "CompanyID = 1"));
            return QString();
        }};
}

} // namespace

// Calling this already writes to the database, as the events are stored while their cases are
// added; the print settings row changes only when its case runs.
void addEventCases(Cases &cases, const Context &c)
{
    addEventsWindow(cases, c);
    addPrintSettingsWindow(cases, c);
}

} // namespace meridex::Bench
