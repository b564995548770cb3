/*
 * Runs and prints a balances report for one group of parties, as the common base of their windows.
 * The constructor builds the period, buttons and grid; a derived class then registers its filters
 * with addFilter() and calls firstRun(). Display() and Print() both go through filtersPass(),
 * which reads the controls kept in mFilters, and then runReport(). The report reads the same
 * controls through the parameters bound in addFilter().
 */
#include "reports/accounts/partybalanceswindow.h"

#include "documents/common/printouts.h"
#include "base/clock.h"
#include "base/formats.h"
#include "masters/listbinding.h"
#include "platform/report/report.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "reports/accounts/accountprintouts.h"
#include "reports/accounts/accountreports.h"
#include "reports/accounts/periodtotals.h"
#include "domain/session.h"
#include "shell/parent.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace meridex {

PartyBalancesWindow::PartyBalancesWindow(PartyBalances::Parties parties, const QString &heading,
                                         QWidget *parent)
    : ReportWindow(AccountReports::partyBalances(parties), parent), mParties(parties)
{
    resize(sizeFromTwips(15000, 8700));
    Heading = addLabel(heading, 120, 120, 3000);
    Heading->setFont(twipsFont(QStringLiteral("Arial"), 12, true));
    addPeriodChoice(*this);
    BalDt[0]->setDate(SignedIn::session().FYStart);
    ViewBttn = addButton(QStringLiteral("Display"), 11880, 120, 1000);
    PrintBttn = addButton(QStringLiteral("Print"), 12960, 120, 900);
    ViewBttn->setToolTip(QStringLiteral("View Balances"));
    PrintBttn->setToolTip(QStringLiteral("Print Balances"));

    addBalancesGrid(*this, 1800);

    connect(ViewBttn, &QPushButton::clicked, this, &PartyBalancesWindow::Display);
    connect(PrintBttn, &QPushButton::clicked, this, &PartyBalancesWindow::Print);
}

void PartyBalancesWindow::addFilter(int index, QCheckBox *box, QComboBox *list, RecordSet &rows,
                                    const QString &sql, const QString &textField,
                                    const QString &valueField)
{
    list->setEditable(true);
    // The user may type into the list, but typed text does not become an entry, so
    // ListBinding::matched can still tell a real entry from free text.
    list->setInsertPolicy(QComboBox::NoInsert);
    list->setEnabled(false);
    // An empty sql leaves the list unfilled, while the connection and the parameter below are
    // still set up.
    if (!sql.isEmpty()) {
        QString error;
        if (rows.open(SignedIn::connection(), sql, {}, LockType::ReadOnly, &error))
            ListBinding::fill(list, rows, textField, valueField);
        else
            Messages::critical(this, error, box->text());
    }
    list->setCurrentText(QString());
    connect(box, &QCheckBox::toggled, list, &QWidget::setEnabled);
    mFilters.insert(index, {box, list});
    // The lambda reads the controls each time the parameter is asked for, so box and list must
    // live as long as the binding. An unticked box or a text that matches no entry yields a null
    // value. The main region, index 6, is bound as "filter6".
    bindParameter(QStringLiteral("filter") + QString::number(index), [box, list] {
        return box->isChecked() && ListBinding::matched(list) ? ListBinding::boundValue(list)
                                                              : QVariant();
    });
}

void PartyBalancesWindow::firstRun()
{
    runReport();
}

bool PartyBalancesWindow::filtersPass()
{
    QList<PartyBalances::Filter> filters;
    for (auto it = mFilters.cbegin(); it != mFilters.cend(); ++it) {
        const auto [box, list] = it.value();
        // Unticked filters are passed too, and the map's order does not matter, since
        // firstRefusal() looks them up in its own order.
        filters.append({it.key(), box->isChecked(), ListBinding::matched(list),
                        ListBinding::boundValue(list)});
    }
    const std::optional<PartyBalances::FilterRefusal> refusal =
        PartyBalances::firstRefusal(mParties, filters);
    if (!refusal)
        return true;
    // The index comes from the filters just built out of mFilters, so the lookup finds a pair and
    // the list is not null.
    QComboBox *list = mFilters.value(refusal->index).second;
    list->setFocus();
    Messages::inform(this, refusal->text, refusal->title);
    // The message takes the focus while it is open, so the list is given it once more afterwards.
    list->setFocus();
    return false;
}

bool PartyBalancesWindow::runReport(bool unlessShown)
{
    // Both buttons stay disabled during the run so that a second click cannot start another one;
    // they come back whether or not the report was shown.
    ViewBttn->setEnabled(false);
    PrintBttn->setEnabled(false);
    const bool shown = unlessShown ? showUnlessShown() : ShowReport();
    ViewBttn->setEnabled(true);
    PrintBttn->setEnabled(true);
    return shown;
}

void PartyBalancesWindow::Display()
{
    if (filtersPass())
        runReport();
}

void PartyBalancesWindow::Print()
{
    // The filters are checked before anything runs, and the grid is queried again only if it does
    // not show the present choices. This run also brings the totals boxes up to date, which
    // printTexts() reads below.
    if (!filtersPass() || !runReport(true))
        return;
    using AccountPrintOuts::FlatBalances;
    const FlatBalances kind =
        mParties == PartyBalances::Parties::Customers ? FlatBalances::Customers
        : mParties == PartyBalances::Parties::Vendors ? FlatBalances::Vendors
                                                      : FlatBalances::CashAndBank;
    // The rows are queried afresh with the current parameters, while the opening and closing
    // totals are taken as text from the window.
    std::unique_ptr<Report> report = AccountPrintOuts::flatBalances(
        kind, AccountPrintOuts::signature(PrintOuts::heading()), printTexts(),
        queryReportData(SignedIn::connection(), definition().query(parameters())));
    PrintOuts::show(*report, this);
}

} // namespace meridex
