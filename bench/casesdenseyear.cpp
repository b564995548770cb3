// What a dense year costs: the steps an operator waits on that read one party's or one item's
// figures, a stored bank receipt's load and saves, and the time every print-out takes to its
// first page; the print-outs also run one at a time in a process of their own for their peak
// memory (printOutPeakMemory).

#include "benchcontext.h"
#include "runner.h"

#include "base/accounttypes.h"
#include "base/documentkinds.h"
#include "documents/cashbank/cashbankwindow.h"
#include "documents/common/cashbankkind.h"
#include "documents/common/documentlines.h"
#include "documents/common/itemqueries.h"
#include "documents/common/partybalance.h"
#include "masters/invbelowreorder.h"
#include "masters/listbinding.h"
#include "platform/db/connection.h"
#include "platform/report/report.h"
#include "platform/report/reportlayout.h"
#include "platform/ui/messages.h"
#include "platform/ui/reportpreview.h"
#include "platform/ui/windowregistry.h"
#include "reports/accounts/balancesheet.h"
#include "reports/accounts/dailyjournal.h"
#include "reports/accounts/incomestatement.h"
#include "reports/accounts/partybalanceswindow.h"
#include "reports/accounts/printledgers.h"
#include "reports/accounts/trialbalancewindow.h"
#include "reports/production/noteitemsreport.h"
#include "reports/profit/itemsaleprofit.h"
#include "reportframe/reportwindow.h"
#include "reports/salespurchases/salespurchaseswindow.h"
#include "reports/stock/bincards.h"
#include "reports/stock/inventorybalances.h"
#include "reports/stock/printbins.h"
#include "shell/parent.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <memory>

namespace meridex::Bench {

namespace {

Presenting gPresenting = Presenting::AllPages;
int gPages = 0;
QString gPreviewTimes; // how long the preview's steps took (Presenting::Preview)

qint64 busiestReceipt(const Context &c)
{
    const QVariant tranNo = c.raw.scalar(
        QStringLiteral("SELECT T.TranNo FROM Transactions AS T WHERE T.TranType = ? AND "
                       "T.CompanyID = 1 AND T.FYID = 1 ORDER BY (SELECT COUNT(*) FROM AgingDr AS A "
                       "WHERE A.TranNo = T.TranNo) DESC, T.TranNo DESC LIMIT 1"),
        {DocKind::BankReceipt});
    if (!tranNo.isValid() || tranNo.toLongLong() <= 0)
        fail(QStringLiteral("the year has no bank receipt"));
    return tranNo.toLongLong();
}

// What a stored receipt's load shows, read raw: its header, settlement rows and account lines,
// and its customer's open invoices grouped from the customer's rows with their documents.
QString rawReceiptLoad(const Context &c, qint64 tranNo, qint64 party)
{
    for (const char *table : {"Transactions", "SubTransactions"})
        rawRows(c.raw,
                QStringLiteral("SELECT * FROM %1 WHERE TranNo = ?").arg(QString::fromLatin1(table)),
                {tranNo});
    const QString settled =
        rawRows(c.raw, QStringLiteral("SELECT * FROM AgingDr WHERE TranNo = ?"), {tranNo});
    const QString open = rawRows(
        c.raw,
        QStringLiteral(
            "SELECT A.DocNo, A.TranDate, MIN(CASE WHEN A.TranType IN (%1) THEN A.TranNo * 1000 + "
            "(999 - A.TranType) END) AS Own, TOTAL(A.TrAmount), MAX(A.TrAmountExTax), "
            "TOTAL(A.TotPayment), ROUND(TOTAL(A.TrAmount) - TOTAL(A.TotPayment), 2) AS BalAmt, "
            "TOTAL(A.\"Return\"), TOTAL(A.Payment), TOTAL(A.WHTax), TOTAL(A.FloodTax), "
            "TOTAL(A.STax), TOTAL(A.AdvAdj), TOTAL(A.Discount) FROM AgingDr AS A "
            "JOIN Transactions AS T ON T.TranNo = A.TranNo WHERE A.PartyCode = ? AND A.FYID = 1 "
            "AND A.CompanyID = 1 AND T.Posted = 1 AND T.Cancel = 0 GROUP BY A.TranDate, A.DocNo "
            "HAVING Own IS NOT NULL AND BalAmt > 0 ORDER BY A.TranDate, A.DocNo")
            .arg(codeList(
                {DocKind::OpeningBalance, DocKind::SalesTaxInvoice, DocKind::SaleInvoice})),
        {party});
    return QStringLiteral("%1 settled, %2 open")
        .arg(settled.section(u' ', 0, 0), open.section(u' ', 0, 0));
}

CashBankWindow *receiptWindow(const Context &c, const QString &name, qint64 tranNo)
{
    c.parent->LOpen = false;
    auto *window = qobject_cast<CashBankWindow *>(c.parent->openWindow(name));
    if (!window)
        fail(name + QStringLiteral(" did not open."));
    window->PrintTimer->setInterval(0);
    c.parent->LedgerRef = tranNo;
    c.parent->LOpen = true;
    if (!window->EditingRecord() || window->TranNo->text().toLongLong() != tranNo)
        fail(QStringLiteral("%1 did not load receipt %2.").arg(name).arg(tranNo));
    return window;
}

void saveShown(const Context &c, const QString &name)
{
    auto *window = qobject_cast<CashBankWindow *>(c.parent->childWindow(name));
    if (!window)
        fail(name + QStringLiteral(" is not open."));
    c.responder.clear();
    window->SaveBttn->click();
    for (const Messages::Message &message : c.responder.messages())
        if (message.title.contains(QStringLiteral("Cannot")))
            fail(name + QStringLiteral(" did not save: ") + message.text);
}

QPushButton *ownPrintButton(ReportWindow *window);

// The windows whose print-out is a report window's: every registered child window that is one
// and prints through it (a window whose print-out is its own button's is a press below; one
// without a print-out has no first page).
QStringList reportWindowNames()
{
    QStringList names;
    for (const QString &name : WindowRegistry::names()) {
        const std::optional<WindowRegistry::Entry> entry = WindowRegistry::entry(name);
        if (!entry || entry->kind != WindowKind::Child)
            continue;
        std::unique_ptr<QWidget> window(WindowRegistry::create(name));
        auto *report = qobject_cast<ReportWindow *>(window.get());
        if (report && (report->definition().printOut || ownPrintButton(report)))
            names << name;
    }
    return names;
}

// The step of a print-out after its print button: the pages it laid out, as the answer. A window
// whose first choices print nothing (it asks for a choice first) is timed to its refusal.
QString printedPages(const QString &)
{
    return gPages < 1 ? QStringLiteral("no page with its first choices")
                      : QStringLiteral("%1 pages").arg(gPages);
}

// The print button of a report window that prints through checks of its own (the trial balances
// and the party balances): the print-out is the one that button shows; none for the others.
QPushButton *ownPrintButton(ReportWindow *window)
{
    if (auto *balances = qobject_cast<TrialBalanceWindow *>(window))
        return balances->PrintBttn;
    if (auto *parties = qobject_cast<PartyBalancesWindow *>(window))
        return parties->PrintBttn;
    // The sale and purchase reports print their grouped data of their own.
    if (auto *sales = qobject_cast<SalesPurchasesWindow *>(window))
        return sales->PrintBttn;
    return nullptr;
}

} // namespace

void setPresenting(Presenting mode)
{
    gPresenting = mode;
}

void present(Report &report)
{
    report.initialise();
    gPages = 0;
    switch (gPresenting) {
    case Presenting::AllPages: gPages = int(layoutReport(report).size()); break;
    case Presenting::FirstPage:
        layoutReportPages(report, [](const ReportPage &) {
            gPages = 1;
            markStepDone(); // the first page is on screen; what follows the preview is not waited on
            return false;
        });
        break;
    case Presenting::Preview: {
        // What the print button does: the preview lays the report out, the operator looks at its
        // pages (the first, the middle one, the last and the first again) and saves them (the
        // PDF file is what the printer gets too). How long each took goes with the pages.
        QElapsedTimer timer;
        timer.start();
        ReportPreview preview(report.title);
        if (!preview.layOut(report))
            fail(QStringLiteral("The preview closed before its layout ended."));
        gPages = preview.pageCount();
        gPreviewTimes = QStringLiteral("laid out in %1 s").arg(timer.restart() / 1000.0, 0, 'f', 1);
        preview.show();
        for (const auto &[page, name] : {std::pair{gPages / 2, "middle"},
                                         std::pair{gPages - 1, "last"}, std::pair{0, "first"}}) {
            preview.showPage(page);
            preview.grab();
            gPreviewTimes += QStringLiteral(", %1 page in %2 s")
                                 .arg(QLatin1String(name))
                                 .arg(timer.restart() / 1000.0, 0, 'f', 2);
        }
        const QString pdf = QDir::current().absoluteFilePath(QStringLiteral("print-memory.pdf"));
        const bool saved = preview.savePdf(pdf);
        QFile::remove(pdf);
        if (!saved)
            fail(QStringLiteral("The preview could not save its pages as a PDF file."));
        gPreviewTimes += QStringLiteral(", PDF in %1 s").arg(timer.elapsed() / 1000.0, 0, 'f', 1);
        break;
    }
    }
    report.terminate();
}

QList<PrintOut> printOuts(const Context &c)
{
    QList<PrintOut> outs;
    for (const QString &name : reportWindowNames()) {
        // A window of its own each run: a print from a grid that already holds its rows would
        // time the layout alone.
        outs << PrintOut{
            name,
            [c, name] {
                if (name == QLatin1String("PurchaseOrdersTracking"))
                    if (const QString unwritten = purchaseOrdersForBills(c); !unwritten.isEmpty())
                        fail(QStringLiteral("The orders could not be written: ") + unwritten);
                closeWindow(c, name);
                if (!qobject_cast<ReportWindow *>(c.parent->openWindow(name)))
                    fail(name + QStringLiteral(" did not open."));
                quietWelcome(c);
            },
            [c, name] {
                auto *window = qobject_cast<ReportWindow *>(c.parent->childWindow(name));
                if (!window)
                    fail(name + QStringLiteral(" is not open."));
                gPages = 0;
                if (QPushButton *button = ownPrintButton(window))
                    button->click();
                else
                    window->PrintReport();
                return printedPages(name);
            }};
    }
    // The ledgers of every account and the bin card of every item, the whole year, once their
    // windows have stored the running balances.
    auto ledgers = std::make_shared<std::unique_ptr<PrintLedgers>>();
    outs << PrintOut{QStringLiteral("PrintLedgers"),
                     [ledgers] {
                         if (*ledgers)
                             return;
                         *ledgers = std::make_unique<PrintLedgers>();
                         if (!(*ledgers)->UpdateLedgers())
                             fail(QStringLiteral("PrintLedgers could not store the balances."));
                     },
                     [ledgers] {
                         gPages = 0;
                         (*ledgers)->Print();
                         return printedPages(QStringLiteral("PrintLedgers"));
                     }};
    auto bins = std::make_shared<std::unique_ptr<PrintBins>>();
    outs << PrintOut{QStringLiteral("PrintBins"),
                     [bins] {
                         if (*bins)
                             return;
                         *bins = std::make_unique<PrintBins>();
                         (*bins)->storeBalances();
                         if (!(*bins)->PrintBttn->isEnabled())
                             fail(QStringLiteral("PrintBins could not store the balances."));
                     },
                     [bins] {
                         gPages = 0;
                         (*bins)->print();
                         return printedPages(QStringLiteral("PrintBins"));
                     }};
    // The journal of the whole year, the longest of the report windows' print-outs.
    outs << PrintOut{QStringLiteral("DailyJournal, the year"),
                     [c] {
                         closeWindow(c, QStringLiteral("DailyJournal"));
                         auto *journal = qobject_cast<DailyJournal *>(
                             c.parent->openWindow(QStringLiteral("DailyJournal")));
                         if (!journal)
                             fail(QStringLiteral("DailyJournal did not open."));
                         quietWelcome(c);
                         journal->LedgerDt[0]->setDate(c.data.yearStart);
                         journal->LedgerDt[1]->setDate(c.data.yearEnd);
                     },
                     [c] {
                         auto *journal = qobject_cast<DailyJournal *>(
                             c.parent->childWindow(QStringLiteral("DailyJournal")));
                         if (!journal)
                             fail(QStringLiteral("DailyJournal is not open."));
                         gPages = 0;
                         journal->PrintReport();
                         return printedPages(QStringLiteral("DailyJournal, the year"));
                     }};
    // The print buttons whose print-outs read grouped data of their own rather than the report
    // window's rows: each window made once, its button pressed with its first choices.
    const struct
    {
        QString window;
        QString button;
        std::function<QPushButton *(QWidget *)> find;
    } presses[] = {
        {QStringLiteral("InventoryBalances"), QStringLiteral("Print Quantities"),
         [](QWidget *w) { return qobject_cast<InventoryBalances *>(w)->PrintBttn[0]; }},
        {QStringLiteral("InventoryBalances"), QStringLiteral("Print Values"),
         [](QWidget *w) { return qobject_cast<InventoryBalances *>(w)->PrintBttn[1]; }},
        {QStringLiteral("AccBalances"), QStringLiteral("Print"),
         [](QWidget *w) { return qobject_cast<TrialBalanceWindow *>(w)->PrintBttn; }},
        {QStringLiteral("AccBalances2"), QStringLiteral("Print"),
         [](QWidget *w) { return qobject_cast<TrialBalanceWindow *>(w)->PrintBttn; }},
        {QStringLiteral("BalanceSheet"), QStringLiteral("View"),
         [](QWidget *w) { return qobject_cast<BalanceSheet *>(w)->PreviewBttn; }},
        {QStringLiteral("IncomeStatement"), QStringLiteral("View"),
         [](QWidget *w) { return qobject_cast<IncomeStatement *>(w)->PreviewBttn; }},
        {QStringLiteral("ProductionReport"), QStringLiteral("Print"),
         [](QWidget *w) { return qobject_cast<NoteItemsReport *>(w)->PrintBttn; }},
        {QStringLiteral("ConsumptionReport"), QStringLiteral("Print"),
         [](QWidget *w) { return qobject_cast<NoteItemsReport *>(w)->PrintBttn; }},

        {QStringLiteral("InvBelowReorder"), QStringLiteral("Print"),
         [](QWidget *w) { return qobject_cast<InvBelowReorder *>(w)->PrintBttn; }},
    };
    for (const auto &press : presses) {
        const QString name = press.window + QStringLiteral(", ") + press.button;
        auto window = std::make_shared<std::unique_ptr<QWidget>>();
        outs << PrintOut{name,
                         [window, windowName = press.window] {
                             if (!*window)
                                 window->reset(WindowRegistry::create(windowName));
                             if (!*window)
                                 fail(windowName + QStringLiteral(" did not open."));
                         },
                         [window, find = press.find, name] {
                             gPages = 0;
                             find(window->get())->click();
                             return printedPages(name);
                         }};
    }
    // The profit windows print from their Print button through the costing step and the report
    // step. The year's costs are current (as after a first run), so the costing step finds
    // nothing to do. The item profit with the narrowest choice the window offers that holds the
    // busiest item: its sub-category; the others with their first choices.
    const struct
    {
        QString window;
        QString name;
        std::function<void(const Context &, ProfitWindow *)> choose;
    } profitPrints[] = {
        {QStringLiteral("ItemSaleProfit"),
         QStringLiteral("ItemSaleProfit, Print, busiest item's sub-category"),
         [](const Context &c, ProfitWindow *profit) {
             auto *window = qobject_cast<ItemSaleProfit *>(profit);
             const QString item = QStringLiteral("FROM StockLevel3 WHERE ItemCode = ?");
             window->SelectOpt->click();
             ListBinding::setBoundValue(
                 window->Cat,
                 c.raw.scalar(QStringLiteral("SELECT CatID ") + item, {c.data.busyItem}));
             window->SubTypeOpt->setChecked(true);
             ListBinding::setBoundValue(
                 window->SubList,
                 c.raw.scalar(QStringLiteral("SELECT SubCatID ") + item, {c.data.busyItem}));
             if (!ListBinding::matched(window->SubList))
                 fail(QStringLiteral("The busiest item's sub-category is not listed."));
         }},
        {QStringLiteral("InvoiceProfit"), QStringLiteral("InvoiceProfit, Print"), {}},
        {QStringLiteral("PartyProfit"), QStringLiteral("PartyProfit, Print"), {}},
    };
    for (const auto &press : profitPrints) {
        outs << PrintOut{press.name,
                         [c, window = press.window, choose = press.choose] {
                             closeWindow(c, window);
                             auto *profit =
                                 qobject_cast<ProfitWindow *>(c.parent->openWindow(window));
                             if (!profit)
                                 fail(window + QStringLiteral(" did not open."));
                             quietWelcome(c);
                             profit->Costing->setInterval(0);
                             if (choose)
                                 choose(c, profit);
                             if (!c.parent->CostUpdater(c.data.yearStart, c.data.yearEnd))
                                 fail(QStringLiteral("The costs could not be made current."));
                         },
                         [c, window = press.window, name = press.name] {
                             auto *profit =
                                 qobject_cast<ProfitWindow *>(c.parent->childWindow(window));
                             if (!profit)
                                 fail(window + QStringLiteral(" is not open."));
                             gPages = 0;
                             profit->PrintBttn->click();
                             QElapsedTimer waited;
                             waited.start();
                             while (!profit->PrintBttn->isEnabled()) {
                                 if (waited.elapsed() > 600000)
                                     fail(QStringLiteral("The report step did not run."));
                                 QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
                             }
                             return printedPages(name);
                         }};
    }
    return outs;
}

namespace {

// The process's resident and peak resident memory in MB (VmRSS and VmHWM of /proc/self/status);
// nullopt when they cannot be read.
std::optional<std::pair<double, double>> residentMemory()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return std::nullopt;
    std::optional<double> current;
    std::optional<double> peak;
    for (const QByteArray &line : status.readAll().split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() < 2)
            continue;
        bool ok = false;
        const double mb = parts[1].toDouble(&ok) / 1024.0; // kB
        if (!ok)
            continue;
        if (parts[0] == "VmRSS:")
            current = mb;
        else if (parts[0] == "VmHWM:")
            peak = mb;
    }
    if (!current || !peak)
        return std::nullopt;
    return std::make_pair(*current, *peak);
}

// Sets the peak resident memory back to what is resident now (Linux: "5" written to
// /proc/self/clear_refs), and checks that it took: false with *why when it did not.
bool resetPeakMemory(QString *why)
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1 || !clear.flush()) {
        *why = QStringLiteral("the peak cannot be reset (/proc/self/clear_refs: %1)")
                   .arg(clear.errorString());
        return false;
    }
    clear.close();
    const std::optional<std::pair<double, double>> now = residentMemory();
    if (!now) {
        *why = QStringLiteral("/proc/self/status cannot be read");
        return false;
    }
    // The reset peak is what is resident now; a few MB of slack for what was paged in meanwhile.
    if (now->second > now->first + 8) {
        *why = QStringLiteral("the peak was not reset (%1 MB peak over %2 MB resident)")
                   .arg(now->second, 0, 'f', 1)
                   .arg(now->first, 0, 'f', 1);
        return false;
    }
    return true;
}

} // namespace

std::optional<MemoryUse> printOutMemory(const Context &c, const QString &name, QString *error)
{
    try {
        for (const PrintOut &out : printOuts(c)) {
            if (out.name != name)
                continue;
            out.prepare();
            MemoryUse use;
            QString why;
            std::optional<std::pair<double, double>> before = residentMemory();
            if (!before) {
                use.unknown = QStringLiteral("/proc/self/status cannot be read");
            } else if (!resetPeakMemory(&why)) {
                use.unknown = why;
            } else {
                before = residentMemory(); // after the reset, what the print-out starts from
            }
            use.beforeMb = before ? before->first : 0;
            setPresenting(Presenting::Preview);
            use.pages = out.print() + QStringLiteral(" (") + gPreviewTimes + QStringLiteral(")");
            const std::optional<std::pair<double, double>> after = residentMemory();
            if (!use.unknown && !after)
                use.unknown = QStringLiteral("/proc/self/status cannot be read");
            if (!use.unknown)
                use.peakMb = after->second;
            return use;
        }
        *error = QStringLiteral("no print-out named ") + name;
    } catch (const Failure &failure) {
        *error = QString::fromStdString(failure.what());
    }
    return std::nullopt;
}

void addDenseYearCases(Cases &cases, const Context &c)
{
    const CountingRules::Scope scope{1, 1};
    cases << Case{QStringLiteral("first batch typed in a sale invoice grid (any batch in stock)"),
                  QStringLiteral("year's stock lines"),
                  Goal::Interactive,
                  {},
                  {},
                  [c, scope] {
                      QString error;
                      const std::optional<bool> any = anyBatchInStock(c.raw, scope, &error);
                      if (!any)
                          fail(error);
                      return *any ? QStringLiteral("yes") : QStringLiteral("no");
                  },
                  {}};
    const QString customer = QString::number(c.data.busyCustomer);
    cases << Case{QStringLiteral("one party's balance (balance box and credit limit)"),
                  QStringLiteral("busiest customer"),
                  Goal::Interactive,
                  {},
                  {},
                  [c, scope, customer] {
                      QString error;
                      const std::optional<PartyBalance> balance =
                          AccountBalanceOfParty(c.raw, scope, customer, &error);
                      if (!balance || !balance->value)
                          fail(QStringLiteral("AccountBalanceOfParty failed: ") + error);
                      return answer(*balance->value);
                  },
                  {}};

    // The stored bank receipt settling the most invoices: its load, save and a second save.
    const QString name = QString::fromLatin1(cashBankKind(DocKind::BankReceipt).window);
    const qint64 receipt = busiestReceipt(c);
    const qint64 receiptParty =
        c.raw
            .scalar(QStringLiteral("SELECT PartyCode FROM Transactions WHERE TranNo = ?"),
                    {receipt})
            .toLongLong();
    const QString size =
        QStringLiteral("%1 settled invoices, the customer's open items")
            .arg(c.raw
                     .scalar(QStringLiteral("SELECT COUNT(*) FROM AgingDr WHERE TranNo = ?"),
                             {receipt})
                     .toLongLong());
    cases << Case{QStringLiteral("load a stored bank receipt into %1").arg(name),
                  size,
                  Goal::Interactive,
                  {},
                  [c, name] {
                      c.parent->LOpen = false;
                      auto *window = qobject_cast<CashBankWindow *>(c.parent->openWindow(name));
                      if (!window)
                          fail(name + QStringLiteral(" did not open."));
                      window->AddBttn->click();
                  },
                  [c, name, receipt] {
                      CashBankWindow *window = receiptWindow(c, name, receipt);
                      int settled = 0;
                      for (int row = 0; row < window->AgingTran->rowCount(); ++row)
                          settled +=
                              window->AgingTran->value(row, QStringLiteral("TotPayment")).isNull()
                                  ? 0
                                  : 1;
                      return QStringLiteral("%1 settled, %2 open")
                          .arg(settled)
                          .arg(window->OpenInvoicesRst.size());
                  },
                  [c, receipt, receiptParty] { return rawReceiptLoad(c, receipt, receiptParty); }};
    cases << Case{QStringLiteral("save a stored bank receipt through %1").arg(name),
                  size,
                  Goal::Interactive,
                  {},
                  [c, name, receipt] { receiptWindow(c, name, receipt); },
                  [c, name] {
                      saveShown(c, name);
                      return QString();
                  },
                  {}};
    cases << Case{QStringLiteral("save it again through %1").arg(name),
                  size,
                  Goal::Interactive,
                  {},
                  [c, name, receipt] {
                      receiptWindow(c, name, receipt);
                      saveShown(c, name);
                      receiptWindow(c, name, receipt);
                  },
                  [c, name] {
                      saveShown(c, name);
                      return QString();
                  },
                  {}};

    // The bin cards' walk once one stock line of the year has changed: only its item is walked.
    cases << Case{QStringLiteral("PrintBins stored running quantities after one line changed"),
                  QStringLiteral("one item's lines"),
                  Goal::Interactive,
                  {},
                  [c] {
                      c.raw.exec(QStringLiteral(
                          "UPDATE StockFlow SET StockIn = IFNULL(StockIn, 0) + 1 WHERE FlowId = "
                          "(SELECT MAX(F.FlowId) FROM StockFlow AS F INNER JOIN Transactions AS "
                          "T ON T.TranNo = F.TranNo WHERE T.FYID = 1 AND T.CompanyID = 1)"));
                  },
                  [c, scope] {
                      QString error;
                      if (!StockReports::storeRunningBalances(c.parent->MDXconn, scope, &error))
                          fail(error);
                      return QString();
                  },
                  {}};

    // Every print-out from its print button to its first page laid out.
    for (const PrintOut &out : printOuts(c)) {
        cases << Case{QStringLiteral("first page on screen: %1").arg(out.name),
                      QStringLiteral("its default choices"),
                      Goal::FirstPage,
                      {},
                      out.prepare,
                      [print = out.print] {
                          setPresenting(Presenting::FirstPage);
                          const std::shared_ptr<void> restore(
                              nullptr, [](void *) { setPresenting(Presenting::AllPages); });
                          return print();
                      },
                      {}};
    }
    // The item panel of a sale invoice whose customer is typed: that customer's last sales of
    // the busiest item.
    cases << Case{
        QStringLiteral("item panel: one customer's last sales of one item"),
        QStringLiteral("busiest item and customer"),
        Goal::Interactive,
        {},
        {},
        [c, scope] {
            QString error;
            const auto history = ItemSaleHistory(
                c.raw, scope, c.data.busyItem, QStringLiteral("Pcs"), c.data.busyCustomer,
                QStringLiteral("customer"), {DocKind::SalesTaxInvoice}, &error);
            if (!history)
                fail(QStringLiteral("ItemSaleHistory failed: ") + error);
            return QString(); // ties with the fifth line are listed too
        },
        [c] {
            return rawRows(
                c.raw,
                QStringLiteral("SELECT T.TranNo, T.DocNo, T.TranDate, T.text1, S.StockOut, S.Rate "
                               "FROM StockFlow AS S JOIN Transactions AS T ON T.TranNo = S.TranNo "
                               "WHERE S.ItemCode = ? AND T.TranType = ? AND T.PartyCode2 = ? "
                               "AND T.Posted = 1 AND T.Cancel = 0 AND T.FYID = 1 AND "
                               "T.CompanyID = 1 ORDER BY T.TranDate DESC, T.DocNo LIMIT 5"),
                {c.data.busyItem, DocKind::SalesTaxInvoice, c.data.busyCustomer});
        }};
}

} // namespace meridex::Bench
