#include "reportframe/reportfilters.h"

#include "base/clock.h"
#include "base/sqltext.h"
#include "domain/session.h"
#include "platform/ui/boxfilters.h"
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
    list->setCurrentIndex(-1);
}

int chosenEntry(const QComboBox *list, Qt::MatchFlags match)
{
    if (!list || list->currentText().isEmpty())
        return -1;
    return list->findText(list->currentText(), match);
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
    period.toLabel = window->addLabel(QStringLiteral("To"), left + 1500, top + 30, 400);
    placeTwips(period.to, left + 1960, top, 1400, 315);
    return period;
}

void tickedPeriod(ReportWindow *window, QCheckBox *box, const Period &period)
{
    for (QDateEdit *picker : {period.from, period.to}) {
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

Boxes::Boxes(ReportWindow *window) : QObject(window), mWindow(window) {}

QCheckBox *Boxes::addBox(int index, const QString &caption, int left, int top, int width)
{
    auto *box = new QCheckBox(caption, mWindow);
    placeTwips(box, left, top, width, 315);
    mFilters[index].box = box;
    return box;
}

void Boxes::govern(int index, const QList<QWidget *> &inputs)
{
    QCheckBox *box = mFilters.value(index).box;
    if (!box)
        return;
    for (QWidget *input : inputs) {
        input->setEnabled(box->isChecked());
        connect(box, &QCheckBox::toggled, input, &QWidget::setEnabled);
    }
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
    if (!parameter.isEmpty())
        mWindow->bindParameter(parameter, [this, index] { return value(index); });
    return list;
}

void Boxes::addLookup(int index, CodeLookup *lookup, const QString &parameter)
{
    Filter &filter = mFilters[index];
    filter.lookup = lookup;
    filter.input = lookup->codeBox();
    if (QCheckBox *box = filter.box) {
        lookup->setEnabled(box->isChecked());
        connect(box, &QCheckBox::toggled, lookup, &CodeLookup::setEnabled);
    }
    if (!parameter.isEmpty())
        mWindow->bindParameter(parameter, [this, index] { return value(index); });
}

void Boxes::addPeriod(int index, const Period &period)
{
    QCheckBox *box = mFilters.value(index).box;
    tickedPeriod(mWindow, box, period);
}

void Boxes::addOwn(int index, QWidget *input, std::function<bool()> passes)
{
    Filter &filter = mFilters[index];
    filter.input = input;
    filter.passes = std::move(passes);
}

void Boxes::chain(int main, int sub, Following entries)
{
    QCheckBox *mainBox = box(main);
    QCheckBox *subBox = box(sub);
    subBox->setEnabled(mainBox->isChecked());
    connect(mainBox, &QCheckBox::toggled, subBox, [subBox](bool on) {
        subBox->setEnabled(on);
        if (!on)
            subBox->setChecked(false);
    });
    QComboBox *mainList = list(main);
    QComboBox *subList = list(sub);
    connect(mainList, &QComboBox::currentTextChanged, subList,
            [this, mainList, subList, match = mFilters.value(main).match, entries] {
                const int entry = chosenEntry(mainList, match);
                QString error;
                const auto rows =
                    entries(entry >= 0 ? mainList->itemData(entry) : QVariant(), &error);
                fill(subList, rows);
                if (!rows)
                    Messages::critical(mWindow, error, mWindow->windowTitle());
            });
}

QCheckBox *Boxes::box(int index) const
{
    return mFilters.value(index).box;
}

QComboBox *Boxes::list(int index) const
{
    return mFilters.value(index).list;
}

bool Boxes::ticked(int index) const
{
    const QCheckBox *box = mFilters.value(index).box;
    return !box || box->isChecked();
}

QVariant Boxes::value(int index) const
{
    const Filter filter = mFilters.value(index);
    if (!ticked(index))
        return {};
    if (filter.lookup)
        return filter.lookup->code();
    const int entry = chosenEntry(filter.list, filter.match);
    return entry >= 0 ? filter.list->itemData(entry) : QVariant();
}

bool Boxes::refused(const QList<FilterCheck> &checks, bool print) const
{
    for (const FilterCheck &check : checks) {
        if (!mFilters.contains(check.box) || !ticked(check.box))
            continue;
        const Filter filter = mFilters.value(check.box);
        QString text = print ? check.printText : check.viewText;
        if (filter.lookup) {
            filter.lookup->refresh(); // a list read since the code was typed names it now
            const CodeLookup::Answer answer = filter.lookup->answer();
            if (answer == CodeLookup::Answer::Known)
                continue;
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
