/*
 * Builds the controls for choosing which accounts a report covers and turns their state into two
 * values: choice(), what is ticked and filled in, and selection(), the ids or codes to report on.
 * Turning an option on runs optionChosen(), which clears and enables controls; a change of the
 * main type's text runs mainTypeChanged(), which reads its sub types. The chosen values are kept
 * nowhere but in the controls, so choice() and selection() work them out anew at each call.
 * refuse() shows a refusal the caller found and moves the focus to its control.
 */
#include "reports/accounts/accountchoice.h"

#include "documents/common/accountentry.h"
#include "masters/listbinding.h"
#include "platform/ui/messages.h"
#include "platform/ui/picklist.h"
#include "domain/session.h"
#include "shell/parent.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace meridex {

namespace {

// Text may be typed to match an entry, but NoInsert keeps it from becoming one, as it would have
// no id behind it.
QComboBox *dataCombo(QWidget *panel)
{
    auto *combo = new QComboBox(panel);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setEnabled(false);
    return combo;
}

QLineEdit *codeBox(QWidget *panel)
{
    auto *box = new QLineEdit(panel);
    box->setMaxLength(8);
    box->setEnabled(false);
    return box;
}

// Read-only because choice() takes a text in this box as the sign that the account was found.
QLineEdit *nameBox(QWidget *panel)
{
    auto *box = new QLineEdit(panel);
    box->setReadOnly(true);
    box->setEnabled(false);
    return box;
}

} // namespace

AccountChoice::AccountChoice(QWidget *panel, const QRect &fromList, const QRect &toList)
    : QObject(panel)
{
    Connection &db = SignedIn::connection();
    allOpt = new QRadioButton(QStringLiteral("All Accounts"), panel);
    mainTypeOpt = new QRadioButton(QStringLiteral("Main Account Type"), panel);
    rangeOpt = new QRadioButton(QStringLiteral("Range"), panel);
    // Checked before the signals are connected, so optionChosen() does not run here; the type
    // lists, "Sub Type" and the code boxes are created disabled, which already fits this option.
    allOpt->setChecked(true);
    mainList = dataCombo(panel);
    subTypeOpt = new QCheckBox(QStringLiteral("Sub Type"), panel);
    subTypeOpt->setEnabled(false);
    subList = dataCombo(panel);
    codeFrom = codeBox(panel);
    codeTo = codeBox(panel);
    accFrom = nameBox(panel);
    accTo = nameBox(panel);

    QString error;
    // A failing query is shown and the list is not filled; construction goes on.
    if (!mainRst.open(db, AccountSelectionLists::mainTypesSql(), {}, LockType::ReadOnly, &error))
        Messages::critical(panel, error, QStringLiteral("Main Account Types"));
    else
        ListBinding::fill(mainList, mainRst, QStringLiteral("MainType"), QStringLiteral("TypeID"));
    // Cleared before currentTextChanged is connected below, so no sub types are read at the start.
    mainList->setCurrentText(QString());

    list = new PickList(panel);
    const PickList::Source source = accountPickSource();
    auto *fromEntry = new AccountEntry(codeFrom, list, source, fromList, accFrom, &db);
    fromEntry->setNameBox(accFrom);
    auto *toEntry = new AccountEntry(codeTo, list, source, toList, accTo, &db);
    toEntry->setNameBox(accTo);

    for (QRadioButton *option : {allOpt, mainTypeOpt, rangeOpt})
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            // A change of option toggles two buttons, the one going off and the one coming on;
            // following only the second runs optionChosen() once.
            if (on)
                optionChosen();
        });
    connect(subTypeOpt, &QCheckBox::toggled, subList, &QWidget::setEnabled);
    connect(mainList, &QComboBox::currentTextChanged, this, &AccountChoice::mainTypeChanged);
}

void AccountChoice::optionChosen()
{
    const bool mainType = mainTypeOpt->isChecked();
    const bool range = rangeOpt->isChecked();
    if (!mainType) {
        mainList->setCurrentText(QString());
        subTypeOpt->setChecked(false);
        subList->setCurrentText(QString());
    }
    mainList->setEnabled(mainType);
    subTypeOpt->setEnabled(mainType);
    // Disabled even for "Main Account Type": "Sub Type" was unticked when another option was
    // chosen, and ticking it enables this list through its own signal.
    subList->setEnabled(false);
    for (QLineEdit *box : {codeFrom, codeTo, accFrom, accTo})
        box->setEnabled(range);
}

void AccountChoice::mainTypeChanged()
{
    // Runs for typed text too, so the query waits until the text matches an entry and has an id to
    // bind.
    if (ListBinding::matched(mainList)) {
        QString error;
        if (subRst.open(SignedIn::connection(), AccountSelectionLists::subTypesSql(),
                        {ListBinding::boundValue(mainList)}, LockType::ReadOnly, &error))
            ListBinding::fill(subList, subRst, QStringLiteral("L2AccName"),
                              QStringLiteral("Level2ID"));
        else
            Messages::critical(subList, error, QStringLiteral("Sub Account Types"));
    }
    // Done in every case, so a sub type of the previous main type is not kept as the chosen one.
    subList->setCurrentText(QString());
}

SelectionChoice AccountChoice::choice() const
{
    SelectionChoice choice;
    choice.option = mainTypeOpt->isChecked() ? SelectionChoice::Option::MainType
                    : rangeOpt->isChecked()  ? SelectionChoice::Option::Range
                                             : SelectionChoice::Option::All;
    choice.subTypeTicked = subTypeOpt->isChecked();
    choice.mainTypeChosen = ListBinding::matched(mainList);
    choice.subTypeChosen = ListBinding::matched(subList);
    choice.fromAccountFound = !accFrom->text().isEmpty();
    choice.toAccountFound = !accTo->text().isEmpty();
    return choice;
}

AccountSelection AccountChoice::selection() const
{
    AccountSelection selection;
    // Tested before the main type alone, since mainTypeOpt is checked in both cases. With "All
    // Accounts" no branch is taken and the selection keeps its defaults.
    if (mainTypeOpt->isChecked() && subTypeOpt->isChecked()) {
        selection.kind = AccountSelection::Kind::SubType;
        selection.level2Id = ListBinding::boundValue(subList).toInt();
    } else if (mainTypeOpt->isChecked()) {
        selection.kind = AccountSelection::Kind::MainType;
        selection.typeId = ListBinding::boundValue(mainList).toInt();
    } else if (rangeOpt->isChecked()) {
        selection.kind = AccountSelection::Kind::Range;
        selection.codeFrom = codeFrom->text().toLongLong();
        selection.codeTo = codeTo->text().toLongLong();
    }
    return selection;
}

void AccountChoice::focus(SelectionRefusal::Focus focus)
{
    switch (focus) {
    case SelectionRefusal::Focus::MainType: mainList->setFocus(); return;
    case SelectionRefusal::Focus::SubType: subList->setFocus(); return;
    case SelectionRefusal::Focus::CodeFrom: codeFrom->setFocus(); return;
    case SelectionRefusal::Focus::CodeTo: codeTo->setFocus(); return;
    }
}

bool AccountChoice::refuse(const std::optional<SelectionRefusal> &refusal)
{
    if (!refusal)
        return false;
    Messages::inform(allOpt->window(), refusal->text, refusal->title);
    focus(refusal->focus);
    return true;
}

} // namespace meridex
