/*
 * Shows one account's ledger with its brought-forward and closing balances, and prints or exports
 * it. ShowLedger is the centre: it first sums the ledger, then fills the brought-forward labels
 * and the opening balance, and only then lets the grid run, because the bound parameters read
 * those very controls. The closing balance is written last, once the grid has its rows. Display,
 * Print and Excel first check that an account is chosen, and the latter two go on only after
 * ShowLedger succeeds. A ledger handed over by the main window is shown as soon as the window is
 * built.
 */
#include "reports/accounts/accledgers.h"

#include "documents/common/accountentry.h"
#include "documents/common/printouts.h"
#include "base/clock.h"
#include "platform/report/report.h"
#include "platform/ui/columntotals.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "platform/ui/picklist.h"
#include "platform/ui/reportexport.h"
#include "platform/ui/windowregistry.h"
#include "reports/accounts/accountledger.h"
#include "domain/session.h"
#include "shell/parent.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <cmath>

namespace meridex {

namespace {

const bool registeredAccLedgers = WindowRegistry::add(
    QStringLiteral("AccLedgers"), WindowKind::Child, [] { return new AccLedgers; });

// A locked box is not registered as a totals box, so a run of the report leaves it alone and this
// window writes its text itself.
QLineEdit *lockedBox(QWidget *parent, int left, int top, int width)
{
    auto *box = new QLineEdit(parent);
    box->setReadOnly(true);
    placeTwips(box, left, top, width, 315);
    return box;
}

} // namespace

AccLedgers::AccLedgers(QWidget *parent) : ReportWindow(AccountLedger::definition(), parent)
{
    Parent *main = Parent::instance();
    resize(sizeFromTwips(15000, 8700));
    Label5 = addLabel(QStringLiteral("Account Ledgers"), 120, 120, 2400);
    Label5->setFont(twipsFont(QStringLiteral("Arial"), 12, true));
    Label1 = addLabel(QStringLiteral("Select Account"), 120, 570, 1200);
    ACodeTxt = new QLineEdit(this);
    ACodeTxt->setMaxLength(8);
    placeTwips(ACodeTxt, 1380, 540, 1100, 315);
    Acc = lockedBox(this, 2520, 540, 4200);
    DateOpt = new QCheckBox(QStringLiteral("Period From"), this);
    placeTwips(DateOpt, 6900, 555, 1300, 285);
    LedgerDt = addPeriod(8280, 10200, 540, 1500);
    addLabel(QStringLiteral("To"), 9870, 570, 300);
    // The period option starts unchecked, so its pickers start disabled; the toggled handler below
    // keeps the two in step.
    for (QDateEdit *picker : LedgerDt)
        picker->setEnabled(false);
    ViewBttn = addButton(QStringLiteral("Display"), 11880, 120, 1000);
    PrintBttn = addButton(QStringLiteral("Print"), 12960, 120, 900);
    ExcelBttn = addButton(QStringLiteral("Excel"), 13920, 120, 900);
    MultiBttn = addButton(QStringLiteral("Print Multiple Ledgers"), 11880, 540, 2940);

    OBLbl1 = addLabel({}, 5000, 960, 2400);
    OBLbl2 = addLabel({}, 11000, 960, 1395);
    OBLbl2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    OBLbl3 = addLabel({}, 12500, 960, 800);

    LedgerGrid = reportGrid();
    placeTwips(LedgerGrid, 0, 1320, 15000, 6000);
    TranType = addLabel({}, 120, 7380, 6000);

    LedgerTotals = new QFrame(this);
    LedgerTotals->setFrameShape(QFrame::StyledPanel);
    placeTwips(LedgerTotals, 0, 7740, 15000, 480);
    TtlLbl = addLabel(QStringLiteral("Totals ") + SignedIn::session().CurrencySymbol, 7000, 90,
                      1400, LedgerTotals);
    TotalDr = addTotalBox(QStringLiteral("Debit"), LedgerTotals, 8600, 60, 1395);
    TotalCr = addTotalBox(QStringLiteral("Credit"), LedgerTotals, 10000, 60, 1395);
    Balance = lockedBox(LedgerTotals, 11400, 60, 1395);
    Balance->setAlignment(Qt::AlignRight);
    Status = lockedBox(LedgerTotals, 12800, 60, 800);
    // The totals lie under their columns, the caption under the description before them.
    auto *underColumns = new ColumnTotals(LedgerGrid);
    underColumns->add(TtlLbl, 3);
    underColumns->add(TotalDr, 4);
    underColumns->add(TotalCr, 5);
    underColumns->add(Balance, 6);
    underColumns->add(Status, 7);

    LTranNo = new QLineEdit(this);
    LTranNo->hide();
    LTranType = new QLineEdit(this);
    LTranType->hide();
    followCurrentRow(TranType, QStringLiteral("TranRefLong"));
    followCurrentRow(LTranNo, QStringLiteral("TranNo"));
    followCurrentRow(LTranType, QStringLiteral("TranType"));
    WaitPic = addWaitPicture(4500, 3000);

    AccCodeList = new PickList(this);
    auto *entry = new AccountEntry(ACodeTxt, AccCodeList, accountPickSource(),
                                   QRect(1380, 1080, 6480, 3000), Acc, &SignedIn::connection());
    entry->setNameBox(Acc);

    // Text that is not a number, an empty box included, gives 0 and not a null value, so the
    // parameter is always present.
    bindParameter(QStringLiteral("accCode"), [this] { return ACodeTxt->text().toLongLong(); });
    // Disabled pickers still deliver their "from" and "to", so this flag must travel with them to
    // tell whether a period was asked for.
    bindParameter(QStringLiteral("period"), [this] { return DateOpt->isChecked(); });
    // Read at each run, so ShowLedger has to set mOpening before it fills the grid.
    bindParameter(QStringLiteral("openingBalance"), [this] { return mOpening; });
    bindParameter(QStringLiteral("accName"), [this] { return Acc->text(); });
    bindParameter(QStringLiteral("bfCaption"), [this] { return OBLbl1->text(); });
    bindParameter(QStringLiteral("bfAmount"), [this] { return OBLbl2->text(); });
    bindParameter(QStringLiteral("bfSide"), [this] { return OBLbl3->text(); });
    bindParameter(QStringLiteral("closing"), [this] { return Balance->text(); });
    bindParameter(QStringLiteral("closingSide"), [this] { return Status->text(); });
    bindParameter(QStringLiteral("today"), [] { return Clock::today(); });

    connect(DateOpt, &QCheckBox::toggled, this, [this](bool on) {
        for (QDateEdit *picker : LedgerDt)
            picker->setEnabled(on);
    });
    connect(ViewBttn, &QPushButton::clicked, this, &AccLedgers::Display);
    connect(PrintBttn, &QPushButton::clicked, this, &AccLedgers::Print);
    connect(ExcelBttn, &QPushButton::clicked, this, &AccLedgers::Excel);
    connect(MultiBttn, &QPushButton::clicked, this,
            [main] { main->openWindow(QStringLiteral("PrintLedgers"), WindowKind::Modal); });

    // The ledger hand-over: the whole year of the handed account.
    if (main->BOpen) {
        // The hand-over stands at the end of the constructor because ShowLedger reads the bound
        // parameters and writes to boxes created above. The flag is cleared afterwards, so the
        // next ledger window does not take the same account again.
        ACodeTxt->setText(main->AccCodeRef);
        DateOpt->setChecked(false);
        ShowLedger();
        main->BOpen = false;
    }
    main->LOpen = false;
}

// Returns true only when both the sums and the grid's rows were read. Either failure has shown its
// message by then, so callers just stop.
bool AccLedgers::ShowLedger()
{
    // These values serve the summing only and still carry the opening balance of the previous
    // ledger. showWithSummary collects the parameters anew, after mOpening and the labels have
    // changed.
    const ReportParameters values = parameters();
    const AccountLedger::Request request = AccountLedger::request(values);
    QString error;
    const std::optional<AccountLedger::Summary> sums = AccountLedger::summarise(
        SignedIn::connection(), {SignedIn::session().FYID, SignedIn::session().CompanyID}, request,
        &error);
    // Failed sums give empty captions, so the labels of the ledger shown before do not stay.
    const AccountLedger::BroughtForwardCaptions captions =
        sums ? AccountLedger::broughtForwardCaptions(*sums)
             : AccountLedger::BroughtForwardCaptions{};
    OBLbl1->setText(captions.caption);
    OBLbl2->setText(captions.amount);
    OBLbl3->setText(captions.side);
    // A ledger that brings nothing forward opens at 0; one that brings 250 forward opens at 250.
    mOpening = sums ? sums->broughtForward.value_or(0) : 0;
    // Emptied before the grid runs, so that a run that fails does not leave the old closing
    // balance beside the new account.
    Balance->clear();
    Status->clear();
    if (!sums) {
        Messages::critical(this, QStringLiteral("The ledger could not be read.\n") + error,
                           windowTitle());
        return false;
    }
    // The ledger's own figures are the grid's row count and its debit and credit totals.
    ReportSummary listed;
    // Giving the count and totals spares showRows its own summing. With 40 ledger lines the grid
    // is told of 40 rows, so this count has to agree with what the definition's query returns.
    listed.rowCount = sums->lines;
    listed.totals.insert(QStringLiteral("debit"), sums->totalDebit);
    listed.totals.insert(QStringLiteral("credit"), sums->totalCredit);
    if (!showWithSummary(listed))
        return false;
    // The amount is shown without its sign and the side stands in the box beside it: a closing of
    // -125.5 is passed on as 125.5, with closingSide() naming the side.
    Balance->setText(AccountLedger::amountText(std::fabs(sums->closing())));
    Status->setText(sums->closingSide());
    return true;
}

// Tests the account's name and not the typed code, so a code that stands without a name is
// refused. The focus goes back to the code box for another try.
bool AccLedgers::accountChosen(const QString &message)
{
    if (!Acc->text().isEmpty())
        return true;
    Messages::inform(this, message, QStringLiteral("Select Account"));
    ACodeTxt->setFocus();
    return false;
}

void AccLedgers::Display()
{
    if (!accountChosen(QStringLiteral("Select a valid account to view ledger.")))
        return;
    ShowLedger();
    AccCodeList->hide();
}

// Runs the ledger afresh rather than through PrintReport, because the sums, the opening balance
// and the closing texts are set by ShowLedger and not by a plain run.
void AccLedgers::Print()
{
    if (!accountChosen(QStringLiteral("Select a valid account to print ledger.")))
        return;
    AccCodeList->hide();
    if (!ShowLedger())
        return;
    ReportPrint print;
    print.heading = PrintOuts::heading();
    // Collected after ShowLedger, so the closing balance and its side are the new ones. The set
    // stored by the grid's run was taken while both boxes were still empty.
    print.parameters = parameters();
    print.summary = summary();
    // A ledger without lines is printed with null rows, and its query is not started.
    if (print.summary.rowCount > 0)
        print.rows = queryReportData(SignedIn::connection(), definition().query(print.parameters));
    std::unique_ptr<Report> report = definition().printOut(print);
    PrintOuts::show(*report, this);
}

void AccLedgers::Excel()
{
    if (!accountChosen(QStringLiteral("Select a valid account to view ledger.")))
        return;
    AccCodeList->hide();
    if (!ShowLedger())
        return;
    exportToSpreadsheet(this, ledgerSheet(), WaitPic);
}

// Takes the figures as text from the boxes, so it must be called after a successful ShowLedger, as
// Excel does. The rows are streamed from the query with the controls' present parameters.
ExportSheet AccLedgers::ledgerSheet() const
{
    const ReportParameters values = parameters();
    AccountLedger::LedgerTexts texts;
    texts.accountName = Acc->text();
    texts.broughtForward = {OBLbl1->text(), OBLbl2->text(), OBLbl3->text()};
    texts.totalDebit = TotalDr->text();
    texts.totalCredit = TotalCr->text();
    texts.balance = Balance->text();
    texts.status = Status->text();
    // The last argument tells whether the ledger has lines at all, judged by the summary of the
    // run just made.
    return AccountLedger::exportSheet(AccountLedger::request(values), Clock::today(), texts,
                                      queryExportRows(SignedIn::connection(),
                                                      definition().query(values),
                                                      AccountLedger::exportFields()),
                                      summary().rowCount > 0);
}

} // namespace meridex
