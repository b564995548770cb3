/*
 * Builds the ticked filters of the report windows and ties them to the run's parameters. A
 * parameter is bound as a function that reads its controls when it is called, and it gives an
 * invalid value while its box is unticked. A window makes its controls with entryList, addPeriod
 * or addParty, then hands them with their check box to bindChosen or tickedPeriod.
 */
#include "reports/reportfilters.h"

#include "base/clock.h"
#include "base/sqltext.h"
#include "documents/common/accountentry.h"
#include "domain/session.h"
#include "platform/ui/boxfilters.h"
#include "platform/ui/geometry.h"
#include "platform/ui/picklist.h"
#include "reportframe/reportwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

namespace meridex::ReportFilters {

QComboBox *entryList(QWidget *parent, const std::optional<QList<ListEntry>> &entries)
{
    auto *box = new QComboBox(parent);
    box->setEditable(true);
    // Typed text must not become a new entry when Enter is pressed, as such an entry would have no
    // bound value.
    box->setInsertPolicy(QComboBox::NoInsert);
    fill(box, entries);
    return box;
}

void fill(QComboBox *list, const std::optional<QList<ListEntry>> &entries)
{
    list->clear();
    if (entries) {
        for (const ListEntry &entry : *entries)
            list->addItem(entry.name, entry.id);
    }
    // Qt makes the first item added to an empty box the current one, so the choice is cleared
    // after filling, not before.
    list->setCurrentIndex(-1);
}

int chosenEntry(const QComboBox *list, Qt::MatchFlags match)
{
    // Empty text is ruled out first because a looser match, such as Qt::MatchStartsWith, would
    // find an entry for it.
    if (!list || list->currentText().isEmpty())
        return -1;
    // Looks up the shown text instead of the current index, since typed text can name an entry
    // that has not been selected.
    return list->findText(list->currentText(), match);
}

void bindChosen(ReportWindow *window, const QString &name, const QCheckBox *box,
                const QComboBox *list, Qt::MatchFlags match)
{
    // Holds plain pointers to box and list, so both must live as long as the parameter can be
    // read.
    window->bindParameter(name, [box, list, match]() -> QVariant {
        const int entry = chosenEntry(list, match);
        return box->isChecked() && entry >= 0 ? list->itemData(entry) : QVariant();
    });
}

Period addPeriod(ReportWindow *window, int left, int top, const QString &format)
{
    const Session &session = SignedIn::session();
    const auto [from, to] = defaultPeriod(Clock::today(), session.FYStart, session.FYEnd);
    Period period;
    period.from = new QDateEdit(from, window);
    period.to = new QDateEdit(to, window);
    for (QDateEdit *picker : {period.from, period.to}) {
        picker->setDisplayFormat(format);
        picker->setCalendarPopup(true);
        acceptTypedDates(picker);
    }
    placeTwips(period.from, left, top, 1400, 315);
    // The caption sits 100 after the first picker and 30 lower. With left 120 the row runs 120 to
    // 1520, 1620 to 2020 and 2080 to 3480.
    period.toLabel = window->addLabel(QStringLiteral("To"), left + 1500, top + 30, 400);
    placeTwips(period.to, left + 1960, top, 1400, 315);
    return period;
}

void tickedPeriod(ReportWindow *window, QCheckBox *box, const Period &period)
{
    for (QDateEdit *picker : {period.from, period.to}) {
        // Starts disabled without asking box, so box should still be unticked here; toggled is
        // emitted on a change, not for the present state.
        picker->setEnabled(false);
        QObject::connect(box, &QCheckBox::toggled, picker, &QWidget::setEnabled);
    }
    window->bindParameter(QStringLiteral("from"), [box, picker = period.from]() -> QVariant {
        return box->isChecked() ? sqlDate(picker->date()) : QVariant();
    });
    window->bindParameter(QStringLiteral("to"), [box, picker = period.to]() -> QVariant {
        return box->isChecked() ? sqlDate(picker->date()) : QVariant();
    });
}

Party addParty(ReportWindow *window, int left, int top, int listTop, QCheckBox *box)
{
    Party party;
    party.code = new QLineEdit(window);
    party.code->setMaxLength(8);
    placeTwips(party.code, left, top, 1100, 315);
    party.name = new QLineEdit(window);
    party.name->setReadOnly(true);
    placeTwips(party.name, left + 1160, top, 3600, 315);
    party.list = new PickList(window);
    auto *entry =
        new AccountEntry(party.code, party.list, partyPickSource(),
                         QRect(left, listTop, 6480, 3000), party.name, &SignedIn::connection());
    entry->setNameBox(party.name);
    for (QWidget *control :
         {static_cast<QWidget *>(party.code), static_cast<QWidget *>(party.name)}) {
        // Same rule as in tickedPeriod, but no run parameter is bound here.
        control->setEnabled(false);
        QObject::connect(box, &QCheckBox::toggled, control, &QWidget::setEnabled);
    }
    return party;
}

} // namespace meridex::ReportFilters
