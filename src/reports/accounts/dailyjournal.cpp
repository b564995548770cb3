/*
 * Builds the journal report window by placing captions, period pickers, buttons and a totals strip
 * on the general report window, which receives JournalReport::definition(). The button handlers
 * are inherited, so only layout and wiring are set here.
 */
#include "reports/accounts/dailyjournal.h"

#include "platform/ui/geometry.h"
#include "platform/ui/windowregistry.h"
#include "reports/accounts/journalreport.h"
#include "domain/session.h"
#include "shell/parent.h"

#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace meridex {

namespace {

// Nothing here reads the constant; initialising it at program start is what registers the factory
// under this name.
const bool registeredDailyJournal = WindowRegistry::add(
    QStringLiteral("DailyJournal"), WindowKind::Child, [] { return new DailyJournal; });

} // namespace

DailyJournal::DailyJournal(QWidget *parent) : ReportWindow(JournalReport::definition(), parent)
{
    resize(sizeFromTwips(15000, 8400));
    Label2 = addLabel(QStringLiteral("Journal Report"), 120, 150, 2200);
    Label2->setFont(twipsFont(QStringLiteral("Arial"), 12, true));
    addLabel(QStringLiteral("For Period From"), 2400, 180, 1400);
    LedgerDt = addPeriod(3840, 5880, 150, 1600);
    addLabel(QStringLiteral("To"), 5520, 180, 300);
    ViewBttn = addButton(QStringLiteral("Display"), 7680, 120, 1100);
    PrintBttn = addButton(QStringLiteral("Print"), 8880, 120, 1100);
    ExcelBttn = addButton(QStringLiteral("Excel"), 10080, 120, 1100);

    GJGrid = reportGrid();
    placeTwips(GJGrid, 0, 600, 15000, 6600);
    TranType = addLabel({}, 120, 7260, 6000);

    LedgerTotals = new QFrame(this);
    LedgerTotals->setFrameShape(QFrame::StyledPanel);
    placeTwips(LedgerTotals, 0, 7620, 15000, 480);
    TtlLbl = addLabel(QStringLiteral("Totals ") + SignedIn::session().CurrencySymbol, 9000, 90,
                      1400, LedgerTotals);
    // The Debit box lies under the grid's Debit column, which starts at 1005 + 1095 + 1230 + 2910
    // + 4245 = 10485 by the widths in JournalReport::definition(). A width changed there means
    // moving these boxes too.
    TotalDr = addTotalBox(QStringLiteral("Debit"), LedgerTotals, 10500, 60, 1395);
    TotalCr = addTotalBox(QStringLiteral("Credit"), LedgerTotals, 11895, 60, 1395);

    LTranNo = hiddenBox(this);
    LTranType = hiddenBox(this);
    // The three fields followed here are aliases in JournalSql that no grid column shows, so the
    // query must keep them.
    followCurrentRow(TranType, QStringLiteral("TranRefLong"));
    followCurrentRow(LTranNo, QStringLiteral("TranNo"));
    followCurrentRow(LTranType, QStringLiteral("TranType"));
    WaitPic = addWaitPicture(4500, 3000);

    connect(ViewBttn, &QPushButton::clicked, this, &DailyJournal::ShowReport);
    connect(PrintBttn, &QPushButton::clicked, this, &DailyJournal::PrintReport);
    connect(ExcelBttn, &QPushButton::clicked, this, &DailyJournal::ExportExcel);
    Parent::instance()->LOpen = false;
}

} // namespace meridex
