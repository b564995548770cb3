/*
 * Builds the inputs of a filter window and keeps one record per filter index in mFilters, which
 * the enabling, the parameter values and the checks share. The box of an index has to be
 * registered before its input is added, because the wiring looks it up at that moment. From then
 * on toggling the box switches the input, and the bound parameters call back into the record when
 * they are asked for. Before a run, refused() goes through the same records and stops at the first
 * filter in force that fails its check.
 */
#include "reportframe/reportfilters.h"

#include "base/clock.h"
#include "base/sqltext.h"
#include "domain/session.h"
#include "platform/ui/boxfilters.h"
#include "platform/ui/chosenentry.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "reportframe/codelookup.h"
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
    // Return must not add typed text as an entry: it would carry no value, yet the text would then
    // match it.
    box->setInsertPolicy(QComboBox::NoInsert);
    fill(box, entries);
    return box;
}

void fill(QComboBox *list, const std::optional<QList<ListEntry>> &entries)
{
    // Clearing comes before the test, so a failed read leaves an empty list and not the previous
    // entries.
    list->clear();
    if (entries) {
        for (const ListEntry &entry : *entries)
            list->addItem(entry.name, entry.id);
    }
    // Qt makes the first item added to an empty box current, so the choice has to be taken back
    // after filling.
    list->setCurrentIndex(-1);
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
    // With left = 0 the first picker ends at 1400, the caption spans 1500 to 1900 and the second
    // picker spans 1960 to 3360.
    period.toLabel = window->addLabel(QStringLiteral("To"), left + 1500, top + 30, 400);
    placeTwips(period.to, left + 1960, top, 1400, 315);
    return period;
}

Boxes::Boxes(QWidget *window) : QObject(window), mWindow(window) {}

QCheckBox *Boxes::addBox(int index, const QString &caption, int left, int top, int width)
{
    auto *box = new QCheckBox(caption, mWindow);
    placeTwips(box, left, top, width, 315);
    mFilters[index].box = box;
    return box;
}

void Boxes::addOption(int index, QAbstractButton *option)
{
    // An option button fits too: Qt also emits toggled when it is switched off by another of its
    // group, so its inputs are disabled then.
    mFilters[index].box = option;
}

void Boxes::govern(int index, const QList<QWidget *> &inputs)
{
    // value() gives a default record for an unknown index without inserting one; without a box the
    // inputs keep their enabled state.
    QAbstractButton *box = mFilters.value(index).box;
    if (!box)
        return;
    for (QWidget *input : inputs) {
        // toggled reports changes only, so the starting state is set by hand.
        input->setEnabled(box->isChecked());
        connect(box, &QAbstractButton::toggled, input, &QWidget::setEnabled);
    }
}

void Boxes::bind(const QString &parameter, int index)
{
    if (parameter.isEmpty())
        return;
    auto *report = qobject_cast<ReportWindow *>(mWindow);
    Q_ASSERT(report);
    // A function is bound, not a value, so each call reads the filter as it stands then.
    if (report)
        report->bindParameter(parameter, [this, index] { return value(index); });
}

QComboBox *Boxes::addList(int index, const std::optional<QList<ListEntry>> &entries,
                          const QString &parameter, int left, int top, int width,
                          Qt::MatchFlags match)
{
    QComboBox *list = entryList(mWindow, entries);
    placeTwips(list, left, top, width, 315);
    Filter &filter = mFilters[index];
    filter.list = list;
    filter.match = match;
    filter.input = list;
    govern(index, {list});
    bind(parameter, index);
    return list;
}

void Boxes::addLookup(int index, CodeLookup *lookup, const QString &parameter)
{
    Filter &filter = mFilters[index];
    filter.lookup = lookup;
    filter.input = lookup->codeBox();
    // The look-up is switched through its own setEnabled, not through govern() with its code box
    // alone.
    if (QAbstractButton *box = filter.box) {
        lookup->setEnabled(box->isChecked());
        connect(box, &QAbstractButton::toggled, lookup, &CodeLookup::setEnabled);
    }
    bind(parameter, index);
}

void Boxes::addPeriod(int index, const Period &period, bool bound)
{
    govern(index, {period.from, period.to});
    if (!bound)
        return;
    auto *report = qobject_cast<ReportWindow *>(mWindow);
    Q_ASSERT(report);
    if (!report)
        return;
    // The record does not hold the pickers, so value() cannot supply their dates; this makes one
    // reader per picker, null while the filter is off.
    const auto date = [this, index](QDateEdit *picker) {
        return [this, index, picker]() -> QVariant {
            return ticked(index) ? sqlDate(picker->date()) : QVariant();
        };
    };
    report->bindParameter(QStringLiteral("from"), date(period.from));
    report->bindParameter(QStringLiteral("to"), date(period.to));
}

void Boxes::addOwn(int index, QWidget *input, std::function<bool()> passes)
{
    Filter &filter = mFilters[index];
    filter.input = input;
    filter.passes = std::move(passes);
}

void Boxes::setOptional(int index)
{
    // Matters only without a box, since ticked() asks the box first.
    mFilters[index].optional = true;
}

// Both filters need their box and list beforehand: the pointers are used unchecked, and main's
// match mode is copied here.
void Boxes::chain(int main, int sub, Following entries)
{
    QAbstractButton *mainBox = box(main);
    QAbstractButton *subBox = box(sub);
    subBox->setEnabled(mainBox->isChecked());
    // Clearing the sub box fires its own toggled, which in turn disables the sub list through
    // govern().
    connect(mainBox, &QAbstractButton::toggled, subBox, [subBox](bool on) {
        subBox->setEnabled(on);
        if (!on)
            subBox->setChecked(false);
    });
    QComboBox *mainList = list(main);
    QComboBox *subList = list(sub);
    // Following the text and not the index catches typing as well; a half-typed name that matches
    // nothing asks for the entries of a null value.
    connect(mainList, &QComboBox::currentTextChanged, subList,
            [this, mainList, subList, match = mFilters.value(main).match, entries] {
                const int entry = chosenEntry(mainList, match);
                QString error;
                const auto rows =
                    entries(entry >= 0 ? mainList->itemData(entry) : QVariant(), &error);
                // Filled before the error is tested, so a failed read empties the sub list and
                // entries of the former main value cannot stay selectable.
                fill(subList, rows);
                if (!rows)
                    Messages::critical(mWindow, error, mWindow->windowTitle());
            });
}

QAbstractButton *Boxes::box(int index) const
{
    return mFilters.value(index).box;
}

QComboBox *Boxes::list(int index) const
{
    return mFilters.value(index).list;
}

bool Boxes::ticked(int index) const
{
    const Filter filter = mFilters.value(index);
    if (filter.box)
        return filter.box->isChecked();
    // A filter with neither box nor the optional mark counts always; so does an index never added,
    // which is why refused() tests contains() first.
    if (!filter.optional)
        return true;
    if (filter.lookup)
        return !filter.lookup->codeBox()->text().isEmpty();
    return filter.list && !filter.list->currentText().isEmpty();
}

QVariant Boxes::value(int index) const
{
    const Filter filter = mFilters.value(index);
    if (!ticked(index))
        return {};
    if (filter.lookup)
        return filter.lookup->code();
    // An entry is looked up afresh from the text; -1 means the text names none and gives null, as
    // an unticked filter does.
    const int entry = chosenEntry(filter.list, filter.match);
    return entry >= 0 ? filter.list->itemData(entry) : QVariant();
}

bool Boxes::refused(const QList<FilterCheck> &checks, bool print) const
{
    for (const FilterCheck &check : checks) {
        // Checks for filters this window lacks or that are switched off are passed over, so they
        // cannot block a run.
        if (!mFilters.contains(check.box) || !ticked(check.box))
            continue;
        const Filter filter = mFilters.value(check.box);
        QString text = print ? check.printText : check.viewText;
        if (filter.lookup) {
            filter.lookup->refresh(); // a list read since the code was typed names it now
            const CodeLookup::Answer answer = filter.lookup->answer();
            if (answer == CodeLookup::Answer::Known)
                continue;
            // Not being able to tell still refuses, but with the look-up's own text in place of
            // the one chosen for print or view.
            if (answer == CodeLookup::Answer::NotRead)
                text = filter.lookup->notReadText();
        } else if (filter.passes ? filter.passes() : chosenEntry(filter.list, filter.match) >= 0) {
            continue;
        }
        if (filter.input)
            filter.input->setFocus();
        Messages::inform(mWindow, text, check.title);
        return true;
    }
    return false;
}

} // namespace meridex::ReportFilters
