/*
 * Lays out the account choice shared by the trial balance windows and carries a display, print or
 * export request from the click to its result. The constructor places the controls AccountChoice
 * made and ties the report's parameters to the current selection. run() takes one request through
 * check, stock valuation and output, stopping at the first step that fails. groupedPrintData()
 * stores the accounts' sums before handing out the print data that reads them.
 */
#include "reports/accounts/trialbalancewindow.h"

#include "domain/session.h"
#include "documents/common/printouts.h"
#include "platform/report/queryrows.h"
#include "platform/report/report.h"
#include "platform/report/reportdata.h"
#include "platform/report/shapedcheck.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "reports/accounts/accountchoice.h"
#include "domain/closingstock.h"
#include "reports/accounts/trialbalance.h"
#include "shell/parent.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace meridex {

TrialBalanceWindow::TrialBalanceWindow(ReportDefinition definition, int top, QWidget *parent)
    : ReportWindow(std::move(definition), parent)
{
    mChoice = new AccountChoice(this, QRect(1740, top + 690, 6480, 3000),
                                QRect(6960, top + 690, 6480, 3000));
    // These point at the widgets mChoice holds, not at copies, so RangeOpt->isChecked() in run()
    // and mChoice->selection() see the same state.
    AllOpt = mChoice->allOpt;
    SelectOpt = mChoice->mainTypeOpt;
    RangeOpt = mChoice->rangeOpt;
    Acc = mChoice->mainList;
    SubTypeOpt = mChoice->subTypeOpt;
    SubList = mChoice->subList;
    CodeFrom = mChoice->codeFrom;
    CodeTo = mChoice->codeTo;
    AccFrom = mChoice->accFrom;
    AccTo = mChoice->accTo;
    AccCodeList = mChoice->list;
    placeTwips(AllOpt, 120, top, 1600, 285);
    placeTwips(SelectOpt, 1800, top, 2000, 285);
    placeTwips(Acc, 3840, top - 30, 3600, 315);
    placeTwips(SubTypeOpt, 7560, top, 1100, 285);
    placeTwips(SubList, 8700, top - 30, 3000, 315);
    placeTwips(RangeOpt, 120, top + 390, 1000, 285);
    addLabel(QStringLiteral("From"), 1200, top + 390, 500);
    placeTwips(CodeFrom, 1740, top + 360, 1100, 315);
    placeTwips(AccFrom, 2880, top + 360, 3600, 315);
    addLabel(QStringLiteral("To"), 6600, top + 390, 300);
    placeTwips(CodeTo, 6960, top + 360, 1100, 315);
    placeTwips(AccTo, 8100, top + 360, 3600, 315);
    ViewBttn = addButton(QStringLiteral("Display"), 11880, 120, 1000);
    PrintBttn = addButton(QStringLiteral("Print"), 12960, 120, 900);
    ExcelBttn = addButton(QStringLiteral("Excel"), 13920, 120, 900);
    ViewBttn->setToolTip(QStringLiteral("View Balances"));
    PrintBttn->setToolTip(QStringLiteral("Print Balances"));
    ExcelBttn->setToolTip(QStringLiteral("Export to Excel"));
    connect(ViewBttn, &QPushButton::clicked, this, [this] { run(Request::Display); });
    connect(PrintBttn, &QPushButton::clicked, this, [this] { run(Request::Print); });
    connect(ExcelBttn, &QPushButton::clicked, this, [this] { run(Request::Excel); });
    for (const char *name : {"selection", "typeId", "level2Id", "codeFrom", "codeTo"}) {
        const QString key = QString::fromLatin1(name);
        // key is captured by value because it ends with the loop pass. The callback builds the
        // selection afresh on each call; a name addTo() leaves out yields an invalid QVariant.
        bindParameter(key, [this, key] {
            QVariantMap values;
            mChoice->selection().addTo(values);
            return values.value(key);
        });
    }
}

void TrialBalanceWindow::run(Request request)
{
    // A refused choice returns here, before the buttons are disabled or the stock is revalued.
    if (mChoice->refuse(balanceSelectionRefusal(mChoice->choice(), request == Request::Print)))
        return;
    // Every branch below must reach the loop at the end that enables the buttons again; an early
    // return in between would leave them disabled.
    for (QPushButton *button : {ViewBttn, PrintBttn, ExcelBttn})
        button->setEnabled(false);
    setCursor(Qt::WaitCursor);
    QString error;
    const bool valued = ClosingStock::revalue(
        SignedIn::connection(), {SignedIn::session().FYID, SignedIn::session().CompanyID},
        costStart(), reportDate(), &error);
    unsetCursor();
    if (!valued) {
        Messages::critical(this, QStringLiteral("The closing stock could not be valued.\n") + error,
                           windowTitle());
    } else if (request == Request::Excel) {
        // ShowReport() must stay the first operand: for Display it runs and the second operand
        // then ends the branch, while Print goes on to the print-out only if it returned true.
        ExportExcel();
    } else if (ShowReport() && request == Request::Print) {
        if (std::unique_ptr<Report> report = balancesPrintOut(!RangeOpt->isChecked()))
            PrintOuts::show(*report, this);
    }
    for (QPushButton *button : {ViewBttn, PrintBttn, ExcelBttn})
        button->setEnabled(true);
}

// query must read Sums::Stored for the same first and last; a balance as on one date passes that
// date for both.
QSharedPointer<ReportData> TrialBalanceWindow::groupedPrintData(const ShapedQuery &query,
                                                                const QDate &first,
                                                                const QDate &last)
{
    QString error;
    // The sums are stored before the query is tried, as it reads them. If storing fails, || skips
    // the trial and error keeps the first failure's text.
    if (!TrialBalance::storeSums(SignedIn::connection(),
                                 {SignedIn::session().FYID, SignedIn::session().CompanyID}, first,
                                 last, &error)
        || !shapedQueryRuns(SignedIn::connection(), query, &error)) {
        Messages::critical(this, QStringLiteral("The balances could not be read.\n") + error,
                           windowTitle());
        return nullptr;
    }
    // The stored sums are still read during layout, so another storeSums() on this connection
    // before it ends would replace them.
    return shapedReportData(SignedIn::connection(), query);
}

} // namespace meridex
