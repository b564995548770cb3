/*
 * Builds the controls that the ledger print windows share and places them in twips from a
 * LedgerPrintLayout. The window must have set LFrame before it calls addPeriodChoice, which makes
 * the period and new-page boxes children of that frame; addTitles and storeWhenShown take the
 * window itself. The struct only keeps pointers, as the Qt parents own the widgets and the timer.
 */
#include "reports/ledgerprintchoices.h"

#include "base/clock.h"
#include "domain/session.h"
#include "platform/report/reportdefinition.h"
#include "platform/ui/boxfilters.h"
#include "platform/ui/geometry.h"
#include "shell/parent.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QTimer>

namespace meridex {

QLabel *ledgerPrintLabel(QWidget *parent, const QString &text, int left, int top, int width)
{
    auto *label = new QLabel(text, parent);
    placeTwips(label, left, top, width, 285);
    return label;
}

void LedgerPrintChoices::addTitles(QWidget *window, const QString &title,
                                   const LedgerPrintLayout &layout)
{
    Label1 = ledgerPrintLabel(window, title, 120, 120, 4000);
    Label1->setFont(twipsFont(QStringLiteral("Arial"), 12, true));
    const QRect &wait = layout.waitText;
    WaitLbl = ledgerPrintLabel(window, QStringLiteral("Updating Ledgers, Please Wait ......"),
                               wait.left(), wait.top(), wait.width());
    if (layout.waitPoints > 0)
        WaitLbl->setFont(twipsFont(QStringLiteral("Arial"), layout.waitPoints, true));
    // Shares the left edge and width of the first waiting text; only its top is separate.
    WaitLbl2 = ledgerPrintLabel(window, QStringLiteral("(This may take a few minutes.)"),
                                wait.left(), layout.secondWaitTop, wait.width());
}

void LedgerPrintChoices::addPeriodChoice(const LedgerPrintLayout &layout)
{
    const QRect &check = layout.periodOpt;
    PeriodOpt = new QCheckBox(QStringLiteral("For Period From"), LFrame);
    placeTwips(PeriodOpt, check.left(), check.top(), check.width(), check.height());
    const auto [from, to] =
        defaultPeriod(Clock::today(), SignedIn::session().FYStart, SignedIn::session().FYEnd);
    for (int i = 0; i < 2; ++i) {
        LedgerDt[i] = new QDateEdit(i == 0 ? from : to, LFrame);
        LedgerDt[i]->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
        acceptTypedDates(LedgerDt[i]);
        LedgerDt[i]->setCalendarPopup(true);
        // Matches the unticked PeriodOpt: toggled fires only on a change, so the starting state
        // has to be set here.
        LedgerDt[i]->setEnabled(false);
        placeTwips(LedgerDt[i], i == 0 ? layout.fromLeft : layout.toLeft, layout.datesTop,
                   layout.dateWidth, 315);
        QObject::connect(PeriodOpt, &QCheckBox::toggled, LedgerDt[i], &QWidget::setEnabled);
    }
    ledgerPrintLabel(LFrame, QStringLiteral("To"), layout.toLabel.x(), layout.toLabel.y(), 400);
    NewPageOpt =
        new QCheckBox(QStringLiteral("Start Printing of Every Ledger on New Page"), LFrame);
    placeTwips(NewPageOpt, check.left(), layout.newPageTop, 5000, check.height());
}

void LedgerPrintChoices::storeWhenShown(QWidget *window, const std::function<void()> &store)
{
    // A QTimer repeats by default, so a store that left Timer1 running would be run again every
    // 200 ms. With window as the context object, the connection ends when the window is destroyed.
    Timer1 = new QTimer(window);
    Timer1->setInterval(200);
    QObject::connect(Timer1, &QTimer::timeout, window, store);
    Timer1->start();
}

} // namespace meridex
