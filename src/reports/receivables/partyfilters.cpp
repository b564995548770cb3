#include "reports/receivables/partyfilters.h"

#include "base/clock.h"
#include "base/sqltext.h"
#include "domain/session.h"
#include "platform/ui/boxfilters.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "reports/codelookup.h"
#include "reports/reportfilters.h"
#include "reportframe/reportwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

namespace meridex {

namespace {

using ReportFilters::chosenEntry;
using ReportFilters::entryList;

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
    SubList = entryList(window, subTypes);
    placeTwips(SubList, inputLeft, top, 3600, 315);
    party = new CodeLookup(window, CodeLookup::Form::Party, inputLeft, top + 360, 1100, 3600, 6480,
                           3000, listLeft);
    ACodeTxt = party->codeBox();
    Acc = party->nameBox();
    AccCodeList = party->list();
    EmployeeList = entryList(window, employees);
    placeTwips(EmployeeList, inputLeft, top + 720, 3600, 315);
    const ReportFilters::Period period =
        ReportFilters::addPeriod(window, inputLeft, top + 1080, QStringLiteral("dd-MM-yyyy"));
    DateFrom = period.from;
    EndLbl = period.toLabel;
    DateTo = period.to;

    const QList<QList<QWidget *>> governed = {{ACodeTxt, Acc}, {EmployeeList}, {SubList}};
    for (int i = 0; i < 3; ++i) {
        for (QWidget *control : governed[i]) {
            control->setEnabled(false);
            connect(SelectionOpt[i], &QCheckBox::toggled, control, &QWidget::setEnabled);
        }
    }

    window->bindParameter(QStringLiteral("party"), [this]() -> QVariant {
        return SelectionOpt[0]->isChecked() ? party->code() : QVariant();
    });
    ReportFilters::bindChosen(window, QStringLiteral("employee"), SelectionOpt[1], EmployeeList);
    ReportFilters::bindChosen(window, QStringLiteral("subType"), SelectionOpt[2], SubList);
    ReportFilters::tickedPeriod(window, SelectionOpt[3], period);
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
