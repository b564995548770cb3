/*
 * Builds the period, grid and totals row that the period balances windows share, and gathers the
 * texts their print-outs need. addPeriodChoice() and addBalancesGrid() create the controls and
 * keep pointers to them; printTexts() reads the dates from the first and the totals from the
 * second, so both must have run before it.
 */
#include "reports/accounts/periodtotals.h"

#include "base/formats.h"
#include "platform/ui/columntotals.h"
#include "platform/ui/geometry.h"
#include "reportframe/reportwindow.h"
#include "domain/session.h"
#include "shell/parent.h"

#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace meridex {

void PeriodBalancesControls::addPeriodChoice(ReportWindow &window)
{
    window.addLabel(QStringLiteral("For Period From"), 3600, 150, 1400);
    BalDt = window.addPeriod(5040, 7080, 120, 1600);
    window.addLabel(QStringLiteral("To"), 6720, 150, 300);
}

void PeriodBalancesControls::addBalancesGrid(ReportWindow &window, int gridTop)
{
    DetailGrid = window.reportGrid();
    placeTwips(DetailGrid, 0, gridTop, 15000, 6000);
    LedgerTotals = new QFrame(&window);
    LedgerTotals->setFrameShape(QFrame::StyledPanel);
    // The totals row sits 60 twips below the grid, which is 6000 high: with gridTop 1800 the grid
    // ends at 7800 and the row starts at 7860.
    placeTwips(LedgerTotals, 0, gridTop + 6060, 15000, 480);
    TtlLbl = window.addLabel(QStringLiteral("Totals ") + SignedIn::session().CurrencySymbol, 2800,
                             90, 1400, LedgerTotals);
    OpenBalance = window.addTotalBox(QStringLiteral("ODiff"), LedgerTotals, 4900, 60, 2300);
    TotalDr = window.addTotalBox(QStringLiteral("Debits"), LedgerTotals, 7300, 60, 1500);
    TotalCr = window.addTotalBox(QStringLiteral("Credits"), LedgerTotals, 8800, 60, 1500);
    CloseBalance = window.addTotalBox(QStringLiteral("CDiff"), LedgerTotals, 10300, 60, 2300);
    // The numbers are grid columns. Column 3 has no total, hence the step from 2 to 4; a change in
    // the order of the report's columns has to be followed here.
    auto *underColumns = new ColumnTotals(DetailGrid);
    underColumns->add(TtlLbl, 1);
    underColumns->add(OpenBalance, 2);
    underColumns->add(TotalDr, 4);
    underColumns->add(TotalCr, 5);
    underColumns->add(CloseBalance, 6);
    BalCode = new QLineEdit(&window);
    BalCode->hide();
    window.followCurrentRow(BalCode, QStringLiteral("AccCode"));
}

AccountPrintOuts::PeriodTexts PeriodBalancesControls::printTexts() const
{
    // This is a pattern of Formats::format, not of QDate::toString, where months are written with
    // a capital M.
    const QString date = QStringLiteral("mmmm dd, yyyy");
    AccountPrintOuts::PeriodTexts texts;
    texts.dateLine = QStringLiteral("From  ") + Formats::format(BalDt[0]->date(), date)
                     + QStringLiteral("  To  ") + Formats::format(BalDt[1]->date(), date);
    // The totals are copied as displayed, so they fit the printed rows only if the report was last
    // run with the present choices.
    texts.openingTotal = OpenBalance->text();
    texts.closingTotal = CloseBalance->text();
    return texts;
}

} // namespace meridex
