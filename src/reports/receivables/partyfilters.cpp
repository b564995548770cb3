#include "reports/receivables/partyfilters.h"

#include "base/clock.h"
#include "base/sqltext.h"
#include "domain/session.h"
#include "platform/ui/boxfilters.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "reports/codelookup.h"
#include "reports/reportwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

namespace meridex {

namespace {

// An editable drop-down list whose typed text must match one of its entries.
QComboBox *listBox(QWidget *parent, const std::optional<QList<ListEntry>> &entries)
{
    auto *box = new QComboBox(parent);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    if (entries) {
        for (const ListEntry &entry : *entries)
            box->addItem(entry.name, entry.id);
    }
    box->setCurrentIndex(-1);
    return box;
}

// The entry whose text the list shows, or -1.
int chosenEntry(const QComboBox *list)
{
    if (list->currentText().isEmpty())
        return -1;
    return list->findText(list->currentText(), Qt::MatchExactly);
}

} // namespace

PartyFilters::PartyFilters(ReportWindow *window, Receivables::Side side, int left, int top,
                           int inputLeft, int listLeft)
    : QObject(window), mWindow(window), mSide(side)
{
    const bool vendor = side == Receivables::Side::Payables;
    const QString captions[] = {
        vendor ? QStringLiteral("Vendor") : QStringLiteral("Customer"), QStringLiteral("Employee"),
        vendor ? QStringLiteral("Vendor Type") : QStringLiteral("Customer Type"),
        QStringLiteral("Period From")};
    // Shown top to bottom: the type, the party, the employee, the period.
    const int rowOf[] = {1, 2, 0, 3};
    for (int i = 0; i < 4; ++i) {
        SelectionOpt[i] = new QCheckBox(captions[i], window);
        placeTwips(SelectionOpt[i], left, top + rowOf[i] * 360, inputLeft - left - 60, 315);
    }
    const Connection &db = SignedIn::connection();
    QString error;
    const auto subTypes = Receivables::subTypes(db, side, &error);
    const auto employees = Receivables::employees(db, &error);
    if (!subTypes || !employees)
        Messages::critical(window, QStringLiteral("The lists could not be read.\n") + error,
                           window->windowTitle());
    SubList = listBox(window, subTypes);
    placeTwips(SubList, inputLeft, top, 3600, 315);
    party = new CodeLookup(window, CodeLookup::Form::Party, inputLeft, top + 360, 1100, 3600, 6480,
                           3000, listLeft);
    ACodeTxt = party->codeBox();
    Acc = party->nameBox();
    AccCodeList = party->list();
    EmployeeList = listBox(window, employees);
    placeTwips(EmployeeList, inputLeft, top + 720, 3600, 315);
    const Session &session = SignedIn::session();
    const auto [from, to] = defaultPeriod(Clock::today(), session.FYStart, session.FYEnd);
    DateFrom = new QDateEdit(from, window);
    DateTo = new QDateEdit(to, window);
    for (QDateEdit *picker : {DateFrom, DateTo}) {
        picker->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
        picker->setCalendarPopup(true);
        acceptTypedDates(picker);
    }
    placeTwips(DateFrom, inputLeft, top + 1080, 1400, 315);
    EndLbl = window->addLabel(QStringLiteral("To"), inputLeft + 1500, top + 1110, 400);
    placeTwips(DateTo, inputLeft + 1960, top + 1080, 1400, 315);

    const QList<QList<QWidget *>> governed = {
        {ACodeTxt, Acc}, {EmployeeList}, {SubList}, {DateFrom, DateTo}};
    for (int i = 0; i < 4; ++i) {
        for (QWidget *control : governed[i]) {
            control->setEnabled(false);
            connect(SelectionOpt[i], &QCheckBox::toggled, control, &QWidget::setEnabled);
        }
    }

    window->bindParameter(QStringLiteral("party"), [this]() -> QVariant {
        return SelectionOpt[0]->isChecked() ? party->code() : QVariant();
    });
    window->bindParameter(QStringLiteral("employee"), [this]() -> QVariant {
        const int entry = chosenEntry(EmployeeList);
        return SelectionOpt[1]->isChecked() && entry >= 0 ? EmployeeList->itemData(entry)
                                                          : QVariant();
    });
    window->bindParameter(QStringLiteral("subType"), [this]() -> QVariant {
        const int entry = chosenEntry(SubList);
        return SelectionOpt[2]->isChecked() && entry >= 0 ? SubList->itemData(entry) : QVariant();
    });
    window->bindParameter(QStringLiteral("from"), [this]() -> QVariant {
        return SelectionOpt[3]->isChecked() ? sqlDate(DateFrom->date()) : QVariant();
    });
    window->bindParameter(QStringLiteral("to"), [this]() -> QVariant {
        return SelectionOpt[3]->isChecked() ? sqlDate(DateTo->date()) : QVariant();
    });
    window->bindParameter(QStringLiteral("yearStart"),
                          [] { return sqlDate(SignedIn::session().FYStart); });
    window->bindParameter(QStringLiteral("yearEnd"),
                          [] { return sqlDate(SignedIn::session().FYEnd); });
}

bool PartyFilters::refused(bool print)
{
    const bool vendor = mSide == Receivables::Side::Payables;
    const QString action =
        print ? QStringLiteral(" to print report") : QStringLiteral(" to view report");
    if (SelectionOpt[2]->isChecked() && chosenEntry(SubList) < 0) {
        SubList->setFocus();
        Messages::inform(mWindow,
                         vendor ? QStringLiteral("Select a valid vendor type to view report")
                                : QStringLiteral("Select a valid customer type to view report"),
                         vendor ? QStringLiteral("Invalid Vendor Type")
                                : QStringLiteral("Invalid Customer Type"));
        return true;
    }
    if (SelectionOpt[0]->isChecked() && Acc->text().isEmpty()) {
        Messages::inform(mWindow, QStringLiteral("Select a valid party") + action,
                         QStringLiteral("Invalid Party"));
        ACodeTxt->setFocus();
        return true;
    }
    if (SelectionOpt[1]->isChecked() && chosenEntry(EmployeeList) < 0) {
        EmployeeList->setFocus();
        Messages::inform(mWindow, QStringLiteral("Select a valid employee") + action,
                         QStringLiteral("Invalid Employee"));
        return true;
    }
    return false;
}

} // namespace meridex
