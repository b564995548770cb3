#pragma once

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/ui/windowregistry.h"
#include "base/drilldown.h"

#include <QDate>
#include <QHash>
#include <QMainWindow>
#include <QString>
#include <optional>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMdiSubWindow;
class QStatusBar;
class QTimer;

namespace meridex {

struct MenuEntry;

// The main window: the MDI frame every child window opens in, its menus and status bar, and the
// signed-in state that every window reads and writes through the public members below.
//
// One Parent exists per run. The sign-in window creates it, fills the signed-in state, runs
// Load() and shows it; every other window reaches it through Parent::instance(). Members are
// plain fields: any window reads or assigns them at any time; nothing is notified.
class Parent : public QMainWindow
{
    Q_OBJECT

public:
    Parent();
    ~Parent() override;

    // The one main window of the run, or nullptr before sign-in and after it has closed.
    static Parent *instance();

    // The load steps after sign-in has filled the signed-in state: opens MDXconn, binds the
    // rights probe, hands the year's closing-stock document to the signed-in company, loads the
    // welcome window, sets ExitOpt and the costing period and warns on a narrow screen.
    // Returns false with the engine's text when the data file cannot be opened or written.
    bool Load(QString *error = nullptr);

    // ---- Signed-in state, in the order the system declares it ----
    // The data file that hierarchical record sets are built on (openShaped() on MDXconn).
    QString MDXconnShape;
    Connection MDXconn; // open from Load() until the window closes
    int CompanyID = 0;
    int FYID = 0;
    QDate FYStart;
    QDate FYEnd;
    // Company heading lines, as the print-outs show them.
    QString BizName;
    QString BizAdd;
    QString BizTel;   // "Tel: ..." [+ "   Fax: ..."]
    QString BizEMail; // "E-Mail: ..."
    QString BizGST;   // "G.S.T. Regn. No: ..." or empty
    QString BizNTN;   // "N.T.N.: ..." or empty
    // Print settings: layout numbers and top margins in twips.
    int QuoteType = 0;
    int QuoteTM = 0;
    int POType = 0;
    int POTM = 0;
    int DCType = 0;
    int DCTM = 0;
    int InvoiceType = 0;
    int InvoiceTM = 0;
    int InvoiceTypeTax = 0;
    int InvoiceTMTax = 0;
    QString CurrencyName;
    QString CurrencySymbol;
    int SLocation = 0; // default stock location
    QString UName;
    int MDXUser = 0;   // signed-in user's UserID; 1 is the administrator
    bool MDXWelcome = false;
    int AutoPost = 0;  // 1: new documents start posted
    bool ExitOpt = false; // true: closing skips the back-up question
    QDate CostStartDate; // receipts before it give ValuationCost1
    QDate CostEndDate;   // receipts on or before it give ValuationCost2
    // Stock-movement flags: the InvLedger value documents of the kind are saved with
    // (1 = their lines do not move stock).
    int InvIGP = 0;
    int InvPB = 0;
    int InvOGP = 0;
    int InvDC = 0;
    int InvSI = 0;
    // Cached read-only lists, reloaded by InvTimer / AccTimer. Closed (no rows) until loaded.
    RecordSet InvListRst; // SELECT * FROM StockLevel3 ORDER BY ItemCode
    RecordSet AccListRst; // SELECT * from AccLevel3 order by acccode
    // Print hand-over of the account list; the print-out closes it and assigns RecordSet().
    RecordSet CARst;
    int CAType = 0;   // 1 all, 110 banks, 120 customers, 210 suppliers
    int HelpID = 0;
    // Document hand-over (see documenthandover.h and openDocument()).
    bool LOpen = false;
    qint64 LedgerRef = 0;
    // Ledger hand-over (see openAccountLedger() / openStockLedger()).
    bool BOpen = false;
    QString BalCodeRef;
    QString AccCodeRef;
    // Print hand-over: a printing window fills VoucherRst (DocType = its TranType) or
    // DetailRepRst (SaleOrPurchase: 1 purchase, 2 payables ageing, 3 sale, 4 receivables
    // ageing, 5 services); the print-out closes it and assigns RecordSet() when it ends.
    RecordSet VoucherRst;
    int DocType = 0;
    int SaleOrPurchase = 0;
    RecordSet DetailRepRst;

    // ---- Controls other windows use ----
    QStatusBar *MDXStatusBar = nullptr;
    // One-shot 1000 ms timers that reload AccListRst / InvListRst; "enable" one with start().
    QTimer *AccTimer = nullptr;
    QTimer *InvTimer = nullptr;
    // Reloads InvListRst at once, as InvTimer does when it fires (and stops InvTimer).
    void reloadItemList();
    // The rights probe: the UserRights row of the right last asked, the signed-in user's cell
    // of it (ticked = denied) and the right's name. Hidden; ask through isAllowed()/checkRight().
    RecordSet RightRst;
    QCheckBox *RightOpt = nullptr;
    QLineEdit *RightType = nullptr;

    // Text of status-bar panel 1 or 2.
    QString statusPanelText(int panel) const;
    void setStatusPanelText(int panel, const QString &text);

    // ---- Rights ----
    // True when the signed-in user may use right rightId. The administrator (user 1) passes
    // without reading UserRights; for others a right without a UserRights row, or a user
    // without a column (above 10), is refused. Shows nothing.
    bool isAllowed(int rightId);
    // isAllowed(), and on refusal shows "You do not have access to " + the right's name,
    // titled "Not Allowed".
    bool checkRight(int rightId);

    // ---- Windows ----
    // Opens a registered window by name. A child window opens in the MDI area at its top left
    // corner, its frame sized to hold the window at its layout size (windowfit.h), or, when one
    // of that name is open, is brought to the front as it is; it is returned. A modal window
    // opens centred on the screen, runs to its end and nullptr is returned. Unregistered names
    // do nothing and return nullptr. kind overrides the registered kind. A child window that
    // chooses its title-bar buttons (Qt::CustomizeWindowHint among its flags) gets a frame with
    // those buttons.
    QWidget *openWindow(const QString &name, std::optional<WindowKind> kind = std::nullopt);
    // Shows a modal window as openWindow() would run it, but without waiting for it and without
    // blocking the other windows; the caller closes it. For the checks that look at every
    // window. nullptr when the name is not registered.
    QWidget *showModalWindowWithoutWaiting(const QString &name);
    // The open child window of that name, or nullptr.
    QWidget *childWindow(const QString &name) const;
    // Closes the open child window of that name (running its closing steps); true when none
    // is left open.
    bool closeChildWindow(const QString &name);
    // True from the moment closing proper starts (the back-up question answered) until the
    // close is refused by a child window or the main window is gone. Refresh requests of the
    // child windows that close meanwhile open nothing.
    bool isClosing() const { return mClosing; }

    // Document hand-over, the asking side: picks the window and browse right of tranType from
    // the drill-down table, checks the right, sets LedgerRef and LOpen, opens the window and
    // calls its EditingRecord(). Opening balances (kind 11) open the account or stock opening
    // balances (by side) with LedgerRef 0 and LOpen false. Returns true when the document (or
    // the opening-balance window) is shown; on any failure LOpen is left false.
    bool openDocument(qint64 tranNo, int tranType, DrillSide side = DrillSide::Accounts);
    // The conversions' hand-over: openDocument without the browse right. A conversion opens
    // the document it has just written for whoever may convert into that kind.
    bool openConvertedDocument(qint64 tranNo, int tranType);
    // Ledger hand-over, the asking side: right 240 / 232, AccCodeRef / BalCodeRef := code,
    // BOpen := true, then closes and reopens AccLedgers / InventoryLedgers.
    bool openAccountLedger(const QString &accCode);
    bool openStockLedger(const QString &itemCode);

    // ---- Costing ----
    // Makes the average costs in StockLevel3 current for CostStartDate .. CostEndDate (set them
    // first): recomputes them unless nothing in the data file changed since the last recompute
    // for the same bounds (refreshAverageCosts). On an engine error shows it and returns false;
    // nothing is written then.
    bool CostUpdater();

    // ---- Menus ----
    // Runs a menu entry as if the operator chose it ("SalMod", 50). Unknown entries do nothing.
    void menuEntry(const QString &array, int index);
    // The menu's action of an entry, or nullptr.
    QAction *menuAction(const QString &array, int index) const;

    // ---- Back-up ----
    // The companion program started by "&Back-Up Utility" and the close question: "Back-Up
    // Utility" in the program's folder. Tests point it elsewhere.
    QString BackUpProgram;
    // Starts BackUpProgram in the working folder without waiting for it.
    bool startBackUp(QString *error = nullptr);
    // Closing asks the back-up question unless ExitOpt is set. Yes starts the back-up and sets
    // ExitOpt, so that a close a child window refuses does not ask (or start it) again.

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool handOverDocument(qint64 tranNo, int tranType, DrillSide side, bool browseRight);
    void buildMenus();
    void runEntry(const MenuEntry &entry);
    void reloadAccountList();
    void reloadList(RecordSet &list, QTimer *timer, const QString &sql);
    QMdiSubWindow *subWindow(const QString &name) const;
    QWidget *createModal(const QString &name);
    void runModal(QWidget *window);
    void unload();

    QMdiArea *mMdiArea = nullptr;
    QLabel *mPanel1 = nullptr;
    QLabel *mPanel2 = nullptr;
    QString mRightColumn; // the signed-in user's column of UserRights; empty for none
    QHash<QString, QAction *> mActions; // "Array:index"
    bool mClosing = false;
};

} // namespace meridex
