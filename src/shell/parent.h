#pragma once

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/ui/windowregistry.h"
#include "base/drilldown.h"
#include "domain/session.h"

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

// The main window: the MDI frame every child window opens in, its menus and status bar, the
// signed-in session, the data file, the cached lists and the hand-over slots.
//
// One Parent exists per run. The sign-in window creates it with the session it read, runs
// Load() and shows it. Windows read the session and the data file through SignedIn
// (domain/session.h) and reach the main window itself (Parent::instance()) for what stays its
// own: opening windows, rights, the cached lists and the hand-over slots below.
class Parent : public QMainWindow
{
    Q_OBJECT

public:
    // session: what sign-in read; the default is the empty session of a window not signed in.
    explicit Parent(const Session &session = {});
    ~Parent() override;

    // The one main window of the run, or nullptr before sign-in and after it has closed.
    static Parent *instance();

    // The load steps of sign-in: opens MDXconn, hands the year's closing-stock document to the
    // signed-in company, sets MDXWelcome from right 2, loads the welcome window, sets ExitOpt
    // and warns on a narrow screen.
    // Returns false with the engine's text when the data file cannot be opened or written.
    bool Load(QString *error = nullptr);

    // ---- The signed-in session ----
    // What sign-in read (signin.h): scope, user, posting, stock movement, print layouts,
    // currency and heading. Windows read it here or through SignedIn::session() and never
    // assign it.
    const Session &session() const { return mSession; }
    // The one way to change the session after sign-in: the settings windows call it when they
    // have stored a setting, so that every window reads the new value from then on.
    void setSession(const Session &session);
    // The title bar names the signed-in company: "Meridex - " and its name (at sign-in and after
    // a rename).
    void showCompanyInTitle();

    // The data file that hierarchical record sets are built on (openShaped() on MDXconn).
    QString MDXconnShape;
    Connection MDXconn;   // open from Load() until the window closes
    bool ExitOpt = false; // true: closing skips the back-up question
    // Cached read-only lists, reloaded by InvTimer / AccTimer. Closed (no rows) until loaded.
    RecordSet InvListRst; // every item by code (ShellQueries::openItemList)
    RecordSet AccListRst; // every account by code (ShellQueries::openAccountList)
    // Print hand-over of the account list; the print-out closes it and assigns RecordSet().
    RecordSet CARst;
    int CAType = 0; // 1 all, 110 banks, 120 customers, 210 suppliers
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
    // Makes the average costs in StockLevel3 current for costStart .. costEnd (receipts before
    // costStart give ValuationCost1, those on or before costEnd ValuationCost2): recomputes
    // them unless nothing in the data file changed since the last recompute for the same
    // bounds (refreshAverageCosts). On an engine error shows it and returns false; nothing is
    // written then.
    bool CostUpdater(const QDate &costStart, const QDate &costEnd);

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
    // Closing first asks each open window with unsaved work its own question (CloseQuestion),
    // the front one first, each brought to the front before it speaks (bringToFront), then the back-up question unless ExitOpt is set, so that a back-up taken on the way out
    // holds what the operator chose to save; Cancel at any question (or a refused save) keeps
    // the program and every window as they were, and starts no back-up. Yes starts the back-up
    // and sets ExitOpt, so that a close a child window refuses does not ask (or start it) again.
    // "&Back-Up Utility" asks the windows' questions before it starts the back-up.

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool handOverDocument(qint64 tranNo, int tranType, DrillSide side, bool browseRight);
    void buildMenus();
    void runEntry(const MenuEntry &entry);
    void reloadAccountList();
    void reloadList(RecordSet &list, QTimer *timer,
                    bool (*open)(RecordSet &, Connection &, QString *));
    QMdiSubWindow *subWindow(const QString &name) const;
    QWidget *createModal(const QString &name);
    void runModal(QWidget *window);
    // Asks the open windows' close questions, the front one first; false when one keeps its
    // window open, and then none of them closes.
    bool askOpenWindows();
    // The close asked of the open windows does not happen: each asks again at its next close.
    void keepWindowsOpen();
    void unload();

    QMdiArea *mMdiArea = nullptr;
    QLabel *mPanel1 = nullptr;
    QLabel *mPanel2 = nullptr;
    Session mSession;
    QHash<QString, QAction *> mActions; // "Array:index"
    bool mClosing = false;
};

} // namespace meridex
