/*
 * Searches the follow-up events by a period and three optional lists. searchDescriptor tells
 * DocumentSearch what to read and show, and the constructor puts this window's own boxes in place
 * of the single search field. Find runs findEvents, which checks the boxes, gathers them in
 * SearchFilters and passes the condition built by FollowUpEvent to query. The SearchBox indexes
 * tie the steps together: a list is added, checked and read under the same index.
 */
#include "documents/events/findevents.h"

#include "base/clock.h"
#include "base/documentkinds.h"
#include "base/rights.h"
#include "documents/events/followupevent.h"
#include "domain/session.h"
#include "platform/ui/boxfilters.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "reportframe/reportfilters.h"
#include "shell/parent.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace meridex {

// DESC is a word of SQL, so the select list quotes that column; the grid's column takes the plain
// field name. Likewise EmpName in the grid is the alias given in the select list.
SearchDescriptor FindEvents::searchDescriptor()
{
    using namespace SearchParts;
    // Left joins: an event is listed whatever became of its users and employee.
    SearchDescriptor d =
        dated(DocKind::FollowUpEvent, QStringLiteral("Customer Follow Ups"),
              Rights::SearchCustomerFollowUp,
              {QStringLiteral("Text1"), QStringLiteral("Nature"),
               QStringLiteral("Employees.EmpName AS EmpName"), QStringLiteral("\"Desc\"")});
    d.caption = QStringLiteral("Find Follow Ups");
    // The window searches by its own form (findEvents), not by one field.
    d.columns = {
        numberColumn(885),
        dateColumn(QStringLiteral("      Date"), 1200),
        textColumn(QStringLiteral("Customer"), QStringLiteral("Text1"), 2800),
        textColumn(QStringLiteral("Event Type"), QStringLiteral("Nature"), 1800),
        textColumn(QStringLiteral("Employee"), QStringLiteral("EmpName"), 1800),
        textColumn(QStringLiteral("Description"), QStringLiteral("Desc"), 3200),
    };
    return d;
}

// The descriptor is built before this object's own members exist, so searchDescriptor must stay
// static and use none of them.
FindEvents::FindEvents(DocumentHandOver *documentWindow, QWidget *parent)
    : DocumentSearch(searchDescriptor(), documentWindow, parent)
{
    replaceFieldChoice([this] { findEvents(); });
    FindBttn->setText(QStringLiteral("Find"));

    auto label = [this](const QString &text, int left, int top, int width) {
        placeTwips(new QLabel(text, this), left, top + 30, width, 285);
    };
    label(QStringLiteral("For Period From"), 120, 570, 1300);
    label(QStringLiteral("To"), 2980, 570, 300);
    // Read once, so both pickers start on the same day even if midnight passes in between.
    const QDate today = Clock::today();
    for (int i = 0; i < 2; ++i) {
        BalDt[i] = new QDateEdit(today, this);
        BalDt[i]->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
        BalDt[i]->setCalendarPopup(true);
        BalDt[i]->setDateRange(Clock::earliestDate(), Clock::latestDate());
        acceptTypedDates(BalDt[i]);
        placeTwips(BalDt[i], i == 0 ? 1440 : 3300, 570, 1400, 315);
    }

    const Connection &db = SignedIn::connection();
    QString error;
    // All three lists are read before the test, so one message covers them and a failed one does
    // not keep the others from being offered.
    const auto parties = FollowUpEvent::searchParties(db, &error);
    const auto types = FollowUpEvent::eventTypes(db, &error);
    const auto employees = activeEmployees(db, &error);
    if (!parties || !types || !employees)
        Messages::critical(this, QStringLiteral("The lists could not be read.\n") + error,
                           windowTitle());
    // Stays unset when the types could not be read, which keeps a failed read apart from an empty
    // list. Each type is both value and text of its entry, so findEvents gets the type itself
    // back.
    std::optional<QList<ListEntry>> typeEntries;
    if (types) {
        typeEntries.emplace();
        for (const QString &type : *types)
            typeEntries->append({type, type});
    }
    const int rowTop = 960;
    using namespace FollowUpEvent::SearchBox;
    mFilters = new ReportFilters::Boxes(this);
    label(QStringLiteral("Customer"), 120, rowTop, 800);
    CustomerList = mFilters->addList(Party, parties, QString(), 960, rowTop, 3000);
    label(QStringLiteral("Event Type"), 4080, rowTop, 900);
    EventList = mFilters->addList(EventType, typeEntries, QString(), 5040, rowTop, 1900);
    label(QStringLiteral("Employee"), 7020, rowTop, 800);
    EmpList = mFilters->addList(Employee, employees, QString(), 7860, rowTop, 2220);
    // A list left empty sets no condition: searchCriterion passes over a null party or employee
    // and an empty type.
    for (const int list : {Party, EventType, Employee})
        mFilters->setOptional(list);

    // The grid starts below the two rows of boxes, and its right edge, 120 + 9960 = 10080, meets
    // that of the employee list, 7860 + 2220.
    placeTwips(TranGrid, 120, 1380, 9960, 4500);
}

void FindEvents::findEvents()
{
    // Checked before the boxes are read, so a refused search runs no query.
    if (mFilters->refused(FollowUpEvent::searchChecks(), false))
        return;
    using namespace FollowUpEvent::SearchBox;
    FollowUpEvent::SearchFilters filters;
    filters.from = BalDt[0]->date();
    filters.to = BalDt[1]->date();
    // The party and the employee go on as the entries' values, to be matched exactly; the type
    // goes on as text, because it is matched as a part of the stored one.
    filters.party = mFilters->value(Party);
    filters.eventType = mFilters->value(EventType).toString();
    filters.empId = mFilters->value(Employee);
    query(FollowUpEvent::searchCriterion(filters));
}

} // namespace meridex
