#include "reports/accounts/periodtotals.h"

#include "platform/ui/columntotals.h"
#include "platform/ui/geometry.h"
#include "reports/reportwindow.h"
#include "domain/session.h"
#include "shell/parent.h"

#include <QFrame>
#include <QLabel>
#include <QTableView>

namespace meridex {

PeriodTotals addPeriodTotals(ReportWindow &window, QTableView *grid, int top)
{
    PeriodTotals totals;
    totals.frame = new QFrame(&window);
    totals.frame->setFrameShape(QFrame::StyledPanel);
    placeTwips(totals.frame, 0, top, 15000, 480);
    totals.caption = window.addLabel(QStringLiteral("Totals ") + SignedIn::session().CurrencySymbol,
                                     2800, 90, 1400, totals.frame);
    totals.opening = window.addTotalBox(QStringLiteral("ODiff"), totals.frame, 4900, 60, 2300);
    totals.debits = window.addTotalBox(QStringLiteral("Debits"), totals.frame, 7300, 60, 1500);
    totals.credits = window.addTotalBox(QStringLiteral("Credits"), totals.frame, 8800, 60, 1500);
    totals.closing = window.addTotalBox(QStringLiteral("CDiff"), totals.frame, 10300, 60, 2300);
    auto *underColumns = new ColumnTotals(grid);
    underColumns->add(totals.caption, 1);
    underColumns->add(totals.opening, 2);
    underColumns->add(totals.debits, 4);
    underColumns->add(totals.credits, 5);
    underColumns->add(totals.closing, 6);
    return totals;
}

} // namespace meridex
