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
    const auto parties = FollowUpEvent::searchParties(db, &error);
    const auto types = FollowUpEvent::eventTypes(db, &error);
    const auto employees = activeEmployees(db, &error);
    if (!parties || !types || !employees)
        Messages::critical(this, QStringLiteral("The lists could not be read.\n") + error,
                           windowTitle());
    std::optional<QList<ListEntry>> typeEntries;
    if (types) {
        typeEntries.emplace();
        for (const QString &type : *types)
            typeEntries->append({type, type});
    }
    const int rowTop = 960;
    label(QStringLiteral("Customer"), 120, rowTop, 800);
    CustomerList = ReportFilters::entryList(this, parties);
    placeTwips(CustomerList, 960, rowTop, 3000, 315);
    label(QStringLiteral("Event Type"), 4080, rowTop, 900);
    EventList = ReportFilters::entryList(this, typeEntries);
    placeTwips(EventList, 5040, rowTop, 1900, 315);
    label(QStringLiteral("Employee"), 7020, rowTop, 800);
    EmpList = ReportFilters::entryList(this, employees);
    placeTwips(EmpList, 7860, rowTop, 2220, 315);

    placeTwips(TranGrid, 120, 1380, 9960, 4500);
}

void FindEvents::findEvents()
{
    // A list's text must name one of its entries; an empty one does not narrow the search.
    struct ListFilter
    {
        QComboBox *list;
        const char *refusal;
    };
    const ListFilter lists[] = {{CustomerList, "Give correct customer to find."},
                                {EventList, "Give correct event type to find."},
                                {EmpList, "Give correct employee to find."}};
    QVariant chosen[3];
    for (int i = 0; i < 3; ++i) {
        QComboBox *list = lists[i].list;
        if (list->currentText().isEmpty())
            continue;
        const int entry = ReportFilters::chosenEntry(list);
        if (entry < 0) {
            Messages::inform(this, QString::fromLatin1(lists[i].refusal),
                             QStringLiteral("Cannot Find"));
            list->setFocus();
            return;
        }
        chosen[i] = list->itemData(entry);
    }
    FollowUpEvent::SearchFilters filters;
    filters.from = BalDt[0]->date();
    filters.to = BalDt[1]->date();
    filters.party = chosen[0];
    filters.eventType = chosen[1].toString();
    filters.empId = chosen[2];
    query(FollowUpEvent::searchCriterion(filters));
}

} // namespace meridex
