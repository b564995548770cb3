/*
 * Builds the party, employee, type and period filters of a report window and checks them before a
 * run. The check boxes come first under fixed indexes, and each input is then attached to its box
 * by the same index, so the indexes here and in Receivables::filterChecks must agree. The names
 * given to the inputs are the parameter names the report queries look up, and a query leaves out
 * the condition of a parameter it is not given.
 */
#include "reports/receivables/partyfilters.h"

#include "base/clock.h"
#include "base/sqltext.h"
#include "domain/session.h"
#include "platform/ui/boxfilters.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "reportframe/codelookup.h"
#include "reportframe/reportfilters.h"
#include "reportframe/reportwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

namespace meridex {

PartyFilters::PartyFilters(ReportWindow *window, Receivables::Side side, int left, int top,
                           int inputLeft, int listLeft)
    : QObject(window), mBoxes(new ReportFilters::Boxes(window)), mSide(side)
{
    const bool vendor = side == Receivables::Side::Payables;
    const QString captions[] = {
        vendor ? QStringLiteral("Vendor") : QStringLiteral("Customer"), QStringLiteral("Employee"),
        vendor ? QStringLiteral("Vendor Type") : QStringLiteral("Customer Type"),
        QStringLiteral("Period From")};
    // Shown top to bottom: the type, the party, the employee, the period.
    const int rowOf[] = {1, 2, 0, 3};
    // Index order and screen order differ: with top 540, box 2 sits at 540, box 0 at 900, box 1 at
    // 1260 and box 3 at 1620. The inputs below repeat these offsets by hand.
    for (int i = 0; i < 4; ++i)
        SelectionOpt[i] =
            mBoxes->addBox(i, captions[i], left, top + rowOf[i] * 360, inputLeft - left - 60);
    const Connection &db = SignedIn::connection();
    QString error;
    const auto subTypes = Receivables::subTypes(db, side, &error);
    const auto employees = Receivables::employees(db, &error);
    // A failed read does not stop the constructor: addList below still receives the empty
    // optional.
    if (!subTypes || !employees)
        Messages::critical(window, QStringLiteral("The lists could not be read.\n") + error,
                           window->windowTitle());
    SubList = mBoxes->addList(2, subTypes, QStringLiteral("subType"), inputLeft, top, 3600);
    party = new CodeLookup(window, CodeLookup::Form::Party, inputLeft, top + 360, 1100, 3600, 6480,
                           3000, listLeft);
    ACodeTxt = party->codeBox();
    Acc = party->nameBox();
    AccCodeList = party->list();
    mBoxes->addLookup(0, party, QStringLiteral("party"));
    EmployeeList =
        mBoxes->addList(1, employees, QStringLiteral("employee"), inputLeft, top + 720, 3600);
    const ReportFilters::Period period =
        ReportFilters::addPeriod(window, inputLeft, top + 1080, QStringLiteral("dd-MM-yyyy"));
    DateFrom = period.from;
    EndLbl = period.toLabel;
    DateTo = period.to;
    mBoxes->addPeriod(3, period);
    // periodLine falls back on the year's bounds when "from" or "to" is not given.
    window->bindParameter(QStringLiteral("yearStart"),
                          [] { return sqlDate(SignedIn::session().FYStart); });
    window->bindParameter(QStringLiteral("yearEnd"),
                          [] { return sqlDate(SignedIn::session().FYEnd); });
}

bool PartyFilters::refused(bool print)
{
    return mBoxes->refused(Receivables::filterChecks(mSide), print);
}

} // namespace meridex
