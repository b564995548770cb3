/*
 * Lets the user choose one of three periods and previews the income statement for it. The
 * constructor pairs each radio button with the pickers it needs, and a button's index in Period
 * stands for its option. View turns the choice into dates, has the closing stock change written,
 * tries the print queries and only then builds the report, so the figures are read after that
 * write.
 */
#include "reports/accounts/incomestatement.h"

#include "domain/session.h"
#include "documents/common/printouts.h"
#include "base/clock.h"
#include "platform/db/connection.h"
#include "platform/report/queryrows.h"
#include "platform/report/shapedcheck.h"
#include "platform/report/report.h"
#include "platform/report/reportdata.h"
#include "platform/report/reportdefinition.h"
#include "platform/ui/boxfilters.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowregistry.h"
#include "reports/accounts/accountprintouts.h"
#include "domain/closingstock.h"
#include "reports/accounts/financialstatements.h"
#include "shell/parent.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace meridex {

namespace {

const bool registeredIncomeStatement = WindowRegistry::add(
    QStringLiteral("IncomeStatement"), WindowKind::Modal, [] { return new IncomeStatement; });

QDateEdit *picker(QWidget *parent, const QDate &date, int left, int top)
{
    auto *edit = new QDateEdit(date, parent);
    edit->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    acceptTypedDates(edit);
    edit->setCalendarPopup(true);
    edit->setDateRange(Clock::earliestDate(), Clock::latestDate());
    // Starts disabled because the constructor checks "To date", which needs no picker; the toggled
    // connections enable it later.
    edit->setEnabled(false);
    placeTwips(edit, left, top, 1600, 315);
    return edit;
}

} // namespace

IncomeStatement::IncomeStatement(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Income Statement"));
    resize(sizeFromTwips(6600, 2700));
    auto *title = new QLabel(QStringLiteral("Income Statement"), this);
    title->setFont(twipsFont(QStringLiteral("Arial"), 12, true));
    placeTwips(title, 120, 120, 3000, 360);
    const QStringList captions = {QStringLiteral("To &date"), QStringLiteral("&Upto"),
                                  QStringLiteral("For Period &From")};
    // The rows fall at 660, 1080 and 1500, and the pickers at 1065 and 1485 line up with the last
    // two. View relies on this order of captions.
    for (int i = 0; i < 3; ++i) {
        Period[i] = new QRadioButton(captions[i], this);
        placeTwips(Period[i], 240, 660 + 420 * i, 1700, 285);
    }
    Period[0]->setChecked(true);
    const QDate end =
        defaultPeriod(Clock::today(), SignedIn::session().FYStart, SignedIn::session().FYEnd)
            .second;
    DateUpto = picker(this, end, 2040, 1065);
    DateFrom = picker(this, SignedIn::session().FYStart, 2040, 1485);
    // The statement covers only the signed-in year's scope, so a range cannot begin before that
    // year does.
    DateFrom->setMinimumDate(SignedIn::session().FYStart);
    auto *to = new QLabel(QStringLiteral("To"), this);
    placeTwips(to, 3720, 1500, 300, 285);
    DateTo = picker(this, end, 4080, 1485);
    PreviewBttn = new QPushButton(QStringLiteral("View"), this);
    PreviewBttn->setToolTip(QStringLiteral("Preview Income Statement"));
    placeTwips(PreviewBttn, 5280, 2100, 1100, 375);
    // Radio buttons under one parent exclude each other, so choosing another option also emits
    // toggled(false) here and disables the pickers again.
    connect(Period[1], &QRadioButton::toggled, DateUpto, &QWidget::setEnabled);
    connect(Period[2], &QRadioButton::toggled, this, [this](bool on) {
        DateFrom->setEnabled(on);
        DateTo->setEnabled(on);
    });
    connect(PreviewBttn, &QPushButton::clicked, this, &IncomeStatement::View);
}

// Returns true only when the stock change was written and the print queries ran; a refused period
// returns before anything is written.
bool IncomeStatement::View()
{
    using namespace IncomeStatementReport;
    const PeriodOption option = Period[2]->isChecked()   ? PeriodOption::Range
                                : Period[1]->isChecked() ? PeriodOption::Upto
                                                         : PeriodOption::ToDate;
    if (const std::optional<QString> refusal =
            periodRefusal(option, DateFrom->date(), DateTo->date())) {
        Messages::inform(this, *refusal, QStringLiteral("Invalid Date"));
        return false;
    }
    const CountingRules::Scope scope{SignedIn::session().FYID, SignedIn::session().CompanyID};
    // The type needs its namespace here because the member array Period hides it inside this
    // class.
    const IncomeStatementReport::Period chosen =
        period(option, SignedIn::session().FYStart, Clock::today(), DateUpto->date(),
               DateFrom->date(), DateTo->date());
    // Stays disabled until the end, so a second click cannot start another write meanwhile; both
    // outcomes reach the line that enables it again.
    PreviewBttn->setEnabled(false);
    setCursor(Qt::WaitCursor);
    // This holds only query text and values, so it can be built before the stock change and still
    // read the figures after it.
    const ShapedQuery data = printData(scope, chosen.start, chosen.end);
    QString error;
    // If the write fails the queries are not tried, and error keeps the write's message for the
    // box below.
    const bool ready =
        ClosingStock::writeChange(SignedIn::connection(), scope, chosen.start, chosen.end, &error)
        && shapedQueryRuns(SignedIn::connection(), data, &error);
    unsetCursor();
    if (ready) {
        std::unique_ptr<Report> report = AccountPrintOuts::incStatement(
            AccountPrintOuts::signature(PrintOuts::heading()), chosen.dateLine,
            shapedReportData(SignedIn::connection(), data));
        PrintOuts::show(*report, this);
    } else {
        Messages::critical(this,
                           QStringLiteral("The income statement could not be prepared.\n") + error,
                           windowTitle());
    }
    PreviewBttn->setEnabled(true);
    return ready;
}

} // namespace meridex
