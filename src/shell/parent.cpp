/*
 * Runs the main window: it holds the signed-in session, the data connection and the cached account
 * and item lists, and opens other windows by name, inside its area or as modal windows. The
 * constructor builds controls and menus but opens no data; Load() then opens the connection that
 * the rights, lists and costing need. A menu choice passes through runEntry() and usually a right
 * check to openWindow(). Documents and ledgers take their record from members set just before
 * their window opens. Closing asks the open windows first, then about a back-up, then closes the
 * children and ends in unload().
 */
#include "shell/parent.h"
#include "base/documentkinds.h"
#include "base/rights.h"

#include "platform/ui/closequestion.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowfit.h"
#include "platform/ui/windowfront.h"
#include "domain/costing.h"
#include "shell/documenthandover.h"
#include "shell/mainmenu.h"
#include "shell/navigation.h"
#include "shell/shellqueries.h"
#include "shell/signin.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>

namespace meridex {

namespace {

Parent *gInstance = nullptr;

const QString kNotAllowed = QStringLiteral("Not Allowed");
constexpr int kTwipsPerPixel = 15;
// Compared with the screen width times 15, so the limit is 1000 pixels: a width of 1024 gives
// 15360 and passes, 800 gives 12000 and brings up the message in Load().
constexpr int kMinimumScreenTwips = 15000;

// Entry 3 of an array named "A" gets the key "A:3". buildMenus() stores and menuAction() looks up
// with this same key, so both must keep using this function.
QString actionKey(const QString &array, int index)
{
    return array + QLatin1Char(':') + QString::number(index);
}

} // namespace

Parent::Parent(const Session &session) : mSession(session)
{
    gInstance = this;
    // Hands out the addresses of members, so both must stay in place while this window lives.
    // setSession() therefore assigns into mSession, and the destructor binds null again.
    SignedIn::bind(&mSession, &MDXconn);
    setWindowTitle(QStringLiteral("Meridex"));
    setAttribute(Qt::WA_DeleteOnClose);

    mMdiArea = new QMdiArea(this);
    // A window larger than the area (a small screen) can be scrolled into view.
    mMdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mMdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mMdiArea);

    MDXStatusBar = new QStatusBar(this);
    mPanel1 = new QLabel(QStringLiteral("Meridex"), MDXStatusBar);
    mPanel2 = new QLabel(QStringLiteral("Financial Year"), MDXStatusBar);
    MDXStatusBar->addWidget(mPanel1, 1);
    MDXStatusBar->addWidget(mPanel2, 2);
    setStatusBar(MDXStatusBar);

    // The probe's two controls carry no meaning for the operator: they stay hidden.
    RightOpt = new QCheckBox(this);
    RightOpt->hide();
    RightType = new QLineEdit(this);
    RightType->hide();

    // Each list has a single-shot timer: starting it again restarts the one-second wait, so a
    // burst of requests ends in one reload. Both are started below, before Load() has opened the
    // connection; reloadList() copes with a timeout that comes too early.
    AccTimer = new QTimer(this);
    AccTimer->setSingleShot(true);
    AccTimer->setInterval(1000);
    connect(AccTimer, &QTimer::timeout, this, &Parent::reloadAccountList);
    InvTimer = new QTimer(this);
    InvTimer->setSingleShot(true);
    InvTimer->setInterval(1000);
    connect(InvTimer, &QTimer::timeout, this, &Parent::reloadItemList);
    AccTimer->start();
    InvTimer->start();

    // The back-up program is expected beside this application's executable. The path is only built
    // here; whether it can be started shows in startBackUp().
    BackUpProgram =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Back-Up Utility"));
#ifdef Q_OS_WIN
    BackUpProgram += QStringLiteral(".exe");
#endif

    buildMenus();
}

Parent::~Parent()
{
    // Child windows go first, while the state they may read in their destructors still exists.
    mClosing = true;
    // Deletes the frames outright instead of closing them, so no closing question can be asked or
    // refused at this point.
    qDeleteAll(mMdiArea->subWindowList());
    unload();
    // Clears the global pointer and the binding only while they still belong to this window, so
    // that a newer instance is not unbound by an older one going away.
    if (gInstance == this) {
        gInstance = nullptr;
        SignedIn::bind(nullptr, nullptr);
    }
}

Parent *Parent::instance()
{
    return gInstance;
}

// Returns false with the error text when the data file cannot be opened or the closing stock
// cannot be claimed; in both cases no window has been opened yet. The connection has to come
// first, because the claim and the right check for the welcome window query through it.
bool Parent::Load(QString *error)
{
    if (!MDXconn.open(Connection::defaultDataFilePath(), error))
        return false;
    MDXconnShape = MDXconn.filePath();

    if (!SignIn::claimClosingStock(MDXconn, mSession.CompanyID, mSession.FYID, error))
        return false;

    mSession.MDXWelcome = mSession.isAdministrator() || isAllowed(Rights::WelcomeScreen);
    // The welcome window is created even for a user without the right and is then only hidden. The
    // menu entry checks the same MDXWelcome flag before bringing it up.
    if (WindowRegistry::contains(QStringLiteral("Navigation"))) {
        openWindow(QStringLiteral("Navigation"), WindowKind::Child);
        if (QMdiSubWindow *welcome = subWindow(QStringLiteral("Navigation")))
            welcome->setVisible(mSession.MDXWelcome);
    }

    // From here on closing asks about a back-up; the flag becomes true once a back-up has been
    // started.
    ExitOpt = false;

    const QScreen *screen = QGuiApplication::primaryScreen();
    if (screen && screen->geometry().width() * kTwipsPerPixel < kMinimumScreenTwips) {
        Messages::show(
            this,
            QStringLiteral("It has been detected that your screen resolution has been set "
                           "lesser than the minimum requirement for Meridex. The minimum "
                           "screen display settings requirement for this software is "
                           "1024 X 768 . Kindly reset your display settings for proper "
                           "visibility."),
            QStringLiteral("Screen Display Resolution"));
    }
    return true;
}

// Replaces the session while keeping this window's own count of stock movement changes; the count
// in the incoming session is ignored. With a count of 2, a session with another StockMovement
// makes it 3, and one with the same value leaves it at 2. Both comparisons need the old values, so
// they come before the assignment.
void Parent::setSession(const Session &session)
{
    const bool renamed = session.BizName != mSession.BizName;
    const int moves =
        mSession.StockMovementMoves + (session.StockMovement == mSession.StockMovement ? 0 : 1);
    mSession = session;
    mSession.StockMovementMoves = moves;
    if (!renamed)
        return;
    // The signed-in company was renamed: the title bar and the welcome band show the new name.
    showCompanyInTitle();
    if (auto *welcome = qobject_cast<Navigation *>(childWindow(QStringLiteral("Navigation"))))
        welcome->showCompanyName();
}

void Parent::showCompanyInTitle()
{
    setWindowTitle(QStringLiteral("Meridex - ") + mSession.BizName);
}

QString Parent::statusPanelText(int panel) const
{
    // Panel 1 is the left one; any other number means the second panel.
    return (panel == 1 ? mPanel1 : mPanel2)->text();
}

void Parent::setStatusPanelText(int panel, const QString &text)
{
    (panel == 1 ? mPanel1 : mPanel2)->setText(text);
}

// ---- Rights ----

bool Parent::isAllowed(int rightId)
{
    // An administrator passes without a query, and RightOpt and RightType then keep what the
    // previous probe left in them. They describe this right only after a lookup.
    if (mSession.isAdministrator())
        return true;
    QString error;
    RightRst.close();
    if (!ShellQueries::openRightRow(RightRst, MDXconn, rightId, &error)) {
        // A failed query counts as a refusal. The error text goes into RightType, so checkRight()
        // shows it in its message in place of the right's name.
        RightOpt->setChecked(true);
        RightType->setText(error);
        return false;
    }
    const QString rightColumn = mSession.rightsColumn();
    if (RightRst.recordCount() == 0 || rightColumn.isEmpty()) {
        // No row for the right, or no column for the user: refused rather than let through.
        RightOpt->setChecked(true);
        RightType->setText(RightRst.recordCount() == 0
                               ? QStringLiteral("right %1").arg(rightId)
                               : RightRst.value(QStringLiteral("RightType")).toString());
        return false;
    }
    RightRst.moveFirst();
    // The user's column holds refusals, not grants: 1 means the right is denied, any other value
    // lets the user through. A checked RightOpt therefore stands for "refused", and the result is
    // its negation.
    RightOpt->setChecked(RightRst.value(rightColumn).toInt() == 1);
    RightType->setText(RightRst.value(QStringLiteral("RightType")).toString());
    return !RightOpt->isChecked();
}

bool Parent::checkRight(int rightId)
{
    if (isAllowed(rightId))
        return true;
    // Relies on isAllowed() having just filled RightType, so no other right may be probed between
    // the two.
    Messages::inform(this, QStringLiteral("You do not have access to ") + RightType->text(),
                     kNotAllowed);
    return false;
}

// ---- Windows ----

QMdiSubWindow *Parent::subWindow(const QString &name) const
{
    const QList<QMdiSubWindow *> windows = mMdiArea->subWindowList();
    for (QMdiSubWindow *window : windows) {
        // Windows are found by the object name that openWindow() gives them, so a child window
        // must not rename itself. A frame that holds no widget is skipped.
        if (window->widget() && window->widget()->objectName() == name)
            return window;
    }
    return nullptr;
}

QWidget *Parent::childWindow(const QString &name) const
{
    QMdiSubWindow *window = subWindow(name);
    return window ? window->widget() : nullptr;
}

// Returns true when no window of that name is left, which includes the case that none was open,
// and false when the window refused to close.
bool Parent::closeChildWindow(const QString &name)
{
    QMdiSubWindow *window = subWindow(name);
    if (!window)
        return true;
    // Closing may destroy the frame, so it is watched through a guarded pointer. A frame that
    // still exists and is visible has refused.
    QPointer<QMdiSubWindow> guard(window);
    window->close();
    if (guard && guard->isVisible())
        return false;
    // Qt defers the deletion of a window closed with WA_DeleteOnClose to the event loop. Until
    // then subWindow() would still find it, and an openWindow() right after this call would raise
    // the old window instead of creating a new one. Deleting null is harmless if it is already
    // gone.
    delete guard.data(); // closing ran the window's closing steps; unload it now
    return true;
}

// The given kind, if any, overrides the registered one. A child window is returned, whether newly
// created or already open, so there is one per name. A modal window is run to its end here and is
// gone afterwards, so the result is then nullptr, as it is for an unknown name.
QWidget *Parent::openWindow(const QString &name, std::optional<WindowKind> kind)
{
    const std::optional<WindowRegistry::Entry> entry = WindowRegistry::entry(name);
    if (!entry)
        return nullptr;
    if (kind.value_or(entry->kind) == WindowKind::Modal) {
        if (QWidget *window = createModal(name))
            runModal(window);
        return nullptr;
    }

    if (QMdiSubWindow *open = subWindow(name)) {
        bringToFront(open->widget());
        return open->widget();
    }
    QWidget *window = WindowRegistry::create(name);
    if (!window)
        return nullptr;
    window->setObjectName(name);
    window->setAttribute(Qt::WA_DeleteOnClose);
    fitWindow(window);
    // Taken after fitWindow() and before the frame is added, because the frame's own layout can
    // change the window's size. The steps below restore this size.
    const QSize layoutSize = window->size();
    // A window that chose its title-bar buttons (Qt::CustomizeWindowHint) has its frame show them.
    const Qt::WindowFlags hints = window->windowFlags() & ~Qt::WindowType_Mask;
    QMdiSubWindow *frame = mMdiArea->addSubWindow(window, hints.testFlag(Qt::CustomizeWindowHint)
                                                              ? Qt::SubWindow | hints
                                                              : Qt::WindowFlags());
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->show();
    // The frame holds the window at its layout size, in the top left corner of the area. A
    // window without a layout gives the frame no size of its own.
    frame->resize(layoutSize.grownBy(frame->contentsMargins()));
    if (QLayout *framing = frame->layout(); framing && frame->isVisible()) {
        framing->activate(); // a frame not yet on screen (the main window loading) lays out later
        // Adds the difference still missing to the frame. If the window should be 800 x 600 but
        // was laid out at 790 x 570, the frame grows by 10 x 30.
        if (window->size() != layoutSize)
            frame->resize(frame->size() + layoutSize - window->size());
    }
    frame->move(0, 0);
    mMdiArea->setActiveSubWindow(frame);
    return window;
}

// Shows the window and returns at once, without the event loop of runModal(). The window is not
// set to delete itself here; it belongs to the main window as its parent.
QWidget *Parent::showModalWindowWithoutWaiting(const QString &name)
{
    if (!WindowRegistry::contains(name))
        return nullptr;
    QWidget *window = createModal(name);
    if (window)
        window->show();
    return window;
}

QWidget *Parent::createModal(const QString &name)
{
    QWidget *window = WindowRegistry::create(name);
    if (!window)
        return nullptr;
    window->setObjectName(name);
    if (auto *dialog = qobject_cast<QDialog *>(window)) {
        // The dialog keeps the flags it chose and gains the main window as parent. Qt hides a
        // widget when its parent is set, so this has to happen before the window is shown.
        dialog->setParent(this, dialog->windowFlags() | Qt::Dialog);
    } else {
        window->setParent(this, Qt::Dialog);
        // Esc closes a modal window as it closes a dialog (the Find windows).
        auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
        escape->setContext(Qt::WindowShortcut);
        connect(escape, &QShortcut::activated, window, &QWidget::close);
    }
    fitWindow(window);
    // Centred on the screen, unless the window placed itself (placeAtScreenTopLeft). Placed
    // before it is shown, so that its frame, title bar included, stands where it is placed.
    if (const QScreen *shown = screen(); shown && !window->testAttribute(Qt::WA_Moved)) {
        QRect place = window->frameGeometry();
        place.moveCenter(shown->availableGeometry().center());
        window->move(place.topLeft());
    }
    return window;
}

// Blocks until the window is finished and then destroys it, so callers must not use the pointer
// afterwards. The guard becomes null if the window has already deleted itself, which prevents a
// second deletion.
void Parent::runModal(QWidget *window)
{
    QPointer<QWidget> guard(window);
    if (auto *dialog = qobject_cast<QDialog *>(window)) {
        dialog->exec();
    } else {
        window->setWindowModality(Qt::ApplicationModal);
        // The loop below ends on the destroyed signal, so closing must delete the window. Without
        // this attribute a closed window would leave the loop running.
        window->setAttribute(Qt::WA_DeleteOnClose);
        QEventLoop loop;
        connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
        window->show();
        loop.exec();
    }
    delete guard.data();
}

bool Parent::openDocument(qint64 tranNo, int tranType, DrillSide side)
{
    return handOverDocument(tranNo, tranType, side, true);
}

bool Parent::openConvertedDocument(qint64 tranNo, int tranType)
{
    return handOverDocument(tranNo, tranType, DrillSide::Accounts, false);
}

// Opens the window that belongs to the transaction type and tells whether it really shows the
// record. Transaction number 0, a type without a target and an unregistered window give false
// without a message. openConvertedDocument() passes browseRight as false and so skips the right
// check.
bool Parent::handOverDocument(qint64 tranNo, int tranType, DrillSide side, bool browseRight)
{
    if (tranNo == 0)
        return false;
    const std::optional<DrillDownTarget> target = drillDownTarget(tranType, side);
    if (!target || !WindowRegistry::contains(target->window))
        return false;
    if (browseRight && !checkRight(target->browseRight))
        return false;

    // This target opens as a plain window and takes no record, so the reference is cleared before
    // it loads.
    if (!target->handOver) {
        LedgerRef = 0;
        LOpen = false;
        return openWindow(target->window, WindowKind::Child) != nullptr;
    }

    // The reference and its flag must be set before openWindow(), since the window picks them up
    // while loading. Afterwards EditingRecord() confirms the hand-over; a window that is missing
    // or is no DocumentHandOver counts as failed.
    LedgerRef = tranNo;
    LOpen = true;
    QWidget *window = openWindow(target->window, WindowKind::Child);
    auto *document = dynamic_cast<DocumentHandOver *>(window);
    const bool shown = document && document->EditingRecord();
    if (!shown)
        LOpen = false; // a failed hand-over must not be picked up by the next window to load
    return shown;
}

bool Parent::openAccountLedger(const QString &accCode)
{
    if (!checkRight(Rights::AccountsLedgers))
        return false;
    // The code is set before the window is created, which is when it can be read. A ledger already
    // open is closed first, because openWindow() would merely raise it with its former account.
    AccCodeRef = accCode;
    BOpen = true;
    if (!closeChildWindow(QStringLiteral("AccLedgers")))
        return false;
    return openWindow(QStringLiteral("AccLedgers"), WindowKind::Child) != nullptr;
}

bool Parent::openStockLedger(const QString &itemCode)
{
    if (!checkRight(Rights::InventoryLedgers))
        return false;
    // Works as openAccountLedger() does, with its own code member but the same BOpen flag.
    BalCodeRef = itemCode;
    BOpen = true;
    if (!closeChildWindow(QStringLiteral("InventoryLedgers")))
        return false;
    return openWindow(QStringLiteral("InventoryLedgers"), WindowKind::Child) != nullptr;
}

// ---- Costing ----

bool Parent::CostUpdater(const QDate &costStart, const QDate &costEnd)
{
    QString error;
    // Success is silent. A failure has already been shown to the operator when false is returned,
    // so callers need not report it again.
    if (refreshAverageCosts(MDXconn, mSession.FYID, mSession.CompanyID, costStart, costEnd, &error))
        return true;
    Messages::critical(this, error, QStringLiteral("Meridex"));
    return false;
}

// ---- Cached lists ----

void Parent::reloadAccountList()
{
    reloadList(AccListRst, AccTimer, &ShellQueries::openAccountList);
}

void Parent::reloadItemList()
{
    reloadList(InvListRst, InvTimer, &ShellQueries::openItemList);
}

void Parent::reloadList(RecordSet &list, QTimer *timer,
                        bool (*open)(RecordSet &, Connection &, QString *))
{
    // This reload also answers a request still waiting on the timer, so the list is not read
    // twice. The list is closed before anything is checked and stays closed if the connection is
    // not open, as before Load() or after unload().
    timer->stop();
    list.close();
    if (!MDXconn.isOpen())
        return;
    QString error;
    if (!open(list, MDXconn, &error))
        Messages::critical(this, error, QStringLiteral("Meridex"));
}

// ---- Menus ----

void Parent::buildMenus()
{
    const QList<MenuArray> &arrays = mainMenus();
    QHash<QString, const MenuArray *> byName;
    for (const MenuArray &array : arrays)
        byName.insert(array.name, &array);

    // A std::function, so that the lambda can call itself for submenus of any depth.
    std::function<void(QMenu *, const MenuArray &)> fill = [&](QMenu *menu,
                                                               const MenuArray &array) {
        for (const MenuEntry &entry : array.entries) {
            QAction *action = nullptr;
            if (entry.action == MenuEntry::Action::Separator) {
                action = menu->addSeparator();
            } else if (entry.action == MenuEntry::Action::Submenu) {
                QMenu *sub = menu->addMenu(entry.caption);
                sub->setObjectName(entry.submenu);
                // The submenu must name an array in mainMenus(), as the looked-up pointer is
                // dereferenced directly. An array must not contain itself, even through others, or
                // the recursion would not end.
                fill(sub, *byName.value(entry.submenu));
                action = sub->menuAction();
            } else {
                action = menu->addAction(entry.caption);
                // The entry is captured by value, because the action is triggered long after this
                // loop is over.
                connect(action, &QAction::triggered, this, [this, entry] { runEntry(entry); });
            }
            // Hidden entries still get an action and a key, so menuAction() can find them and show
            // them later.
            action->setVisible(!entry.hidden);
            mActions.insert(actionKey(array.name, entry.index), action);
        }
    };
    for (const MenuArray &array : arrays) {
        // Arrays that are not top level appear only where an entry names them as its submenu.
        if (!array.topLevel)
            continue;
        QMenu *menu = menuBar()->addMenu(array.caption);
        menu->setObjectName(array.name);
        fill(menu, array);
    }
}

QAction *Parent::menuAction(const QString &array, int index) const
{
    return mActions.value(actionKey(array, index));
}

// Runs an entry as a click would, including its right checks, but straight from the menu
// description. It therefore works for hidden entries too; an unknown array or index does nothing.
void Parent::menuEntry(const QString &array, int index)
{
    for (const MenuArray &menu : mainMenus()) {
        if (menu.name != array)
            continue;
        for (const MenuEntry &entry : menu.entries) {
            if (entry.index == index) {
                runEntry(entry);
                return;
            }
        }
    }
}

// Entries with a special action finish inside the switch. The cases that break out, OpenWindow and
// a known BillOfMaterials, go on to the common access check and then open their window.
void Parent::runEntry(const MenuEntry &entry)
{
    using Action = MenuEntry::Action;
    switch (entry.action) {
    case Action::Separator:
    case Action::Submenu: return;
    case Action::WelcomeScreen:
        if (!mSession.MDXWelcome) {
            Messages::inform(this, QStringLiteral("You do not have access to welcome screen."),
                             kNotAllowed);
            return;
        }
        openWindow(QStringLiteral("Navigation"), WindowKind::Child);
        return;
    case Action::BackUp: {
        // The back-up holds what the operator chose to save, and a Cancel starts none.
        if (!askOpenWindows())
            return;
        QString error;
        // If the program does not start, the closing is called off and the windows are told to
        // stay open. Only a started back-up sets ExitOpt, which keeps closeEvent() from asking
        // about one again.
        if (!startBackUp(&error)) {
            keepWindowsOpen();
            Messages::warn(this, error, QStringLiteral("Back-Up Utility"));
            return;
        }
        ExitOpt = true;
        close();
        return;
    }
    case Action::Exit: close(); return;
    case Action::BillOfMaterials: {
        QString error;
        const std::optional<bool> known =
            ShellQueries::hasDocumentKind(MDXconn, DocKind::BillOfMaterial, &error);
        // An empty result means the query failed and is reported. A false result means the data
        // has no such document kind, and the entry then does nothing.
        if (!known) {
            Messages::critical(this, error, QStringLiteral("Meridex"));
            return;
        }
        if (!*known)
            return;
        break;
    }
    case Action::OpenWindow: break;
    }

    // A refusal text marks an entry for administrators only and takes the place of its right,
    // which is then not looked at. Without that text, a right of 0 means the entry is open to
    // everyone.
    if (!entry.adminRefusal.isEmpty()) {
        if (!mSession.isAdministrator()) {
            Messages::inform(this, entry.adminRefusal, kNotAllowed);
            return;
        }
    } else if (entry.right > 0 && !checkRight(entry.right)) {
        return;
    }
    openWindow(entry.window, entry.kind);
}

// ---- Back-up and closing ----

bool Parent::startBackUp(QString *error)
{
    // Started detached, the program outlives this application. True means that it was started, not
    // that the back-up has been completed.
    if (QProcess::startDetached(BackUpProgram, {}, QDir::currentPath()))
        return true;
    if (error)
        *error =
            QStringLiteral("The back-up program \"%1\" could not be started.").arg(BackUpProgram);
    return false;
}

void Parent::showEvent(QShowEvent *event)
{
    // Opened maximised, the window covers the screen's work area also where no window manager
    // honours the request (it then still reads as maximised).
    if ((windowState() & Qt::WindowMaximized) && screen())
        setGeometry(screen()->availableGeometry());
    QMainWindow::showEvent(event);
}

bool Parent::askOpenWindows()
{
    // The stacking order runs from the bottom window to the top one, so the reverse loop asks the
    // topmost first: with A, B and C stacked upwards, the order is C, B, A. The first refusal ends
    // the questions.
    const QList<QMdiSubWindow *> frames = mMdiArea->subWindowList(QMdiArea::StackingOrder);
    for (auto frame = frames.crbegin(); frame != frames.crend(); ++frame) {
        auto *question = dynamic_cast<CloseQuestion *>((*frame)->widget());
        if (question && !question->askBeforeClosing()) {
            keepWindowsOpen();
            return false;
        }
    }
    return true;
}

// Tells each window that has a closing question, including those that already agreed, that the
// closing is off. Every path that abandons a close after the questions must come through here.
void Parent::keepWindowsOpen()
{
    for (QMdiSubWindow *frame : mMdiArea->subWindowList()) {
        if (auto *question = dynamic_cast<CloseQuestion *>(frame->widget()))
            question->keepOpen();
    }
}

void Parent::closeEvent(QCloseEvent *event)
{
    // The windows' own questions come before the back-up question.
    if (!askOpenWindows()) {
        event->ignore();
        return;
    }
    // Skipped when a back-up is already running. Answering No closes without one, while Cancel or
    // a failed start keeps the main window open.
    if (!ExitOpt) {
        const Messages::Answer answer =
            Messages::show(this, QStringLiteral("Do you want to save back-up of your data?"),
                           QStringLiteral("Back-Up Confirmation"), Messages::Icon::None,
                           Messages::Buttons::YesNoCancel);
        if (answer == Messages::Answer::Cancel) {
            keepWindowsOpen();
            event->ignore();
            return;
        }
        if (answer == Messages::Answer::Yes) {
            QString error;
            if (!startBackUp(&error)) {
                keepWindowsOpen();
                Messages::warn(this, error, QStringLiteral("Back-Up Utility"));
                event->ignore();
                return;
            }
            ExitOpt = true; // the back-up runs: a refused close must not ask or start it again
        }
    }
    // Child windows close first, each running its own closing steps; one that refuses keeps
    // the main window open. Meanwhile their refresh requests must not bring back the welcome
    // window, which would keep the main window open.
    mClosing = true;
    mMdiArea->closeAllSubWindows();
    // Visibility is the test, not presence in the list: closed frames may still await deletion,
    // and a hidden welcome window must not block the closing.
    for (QMdiSubWindow *window : mMdiArea->subWindowList()) {
        if (window->isVisible()) {
            // The main window lives on, so refresh requests have to work again.
            mClosing = false;
            keepWindowsOpen();
            event->ignore();
            return;
        }
    }
    unload();
    event->accept();
}

// Runs at the end of closeEvent() and again in the destructor, so each step must bear repeating.
// The timers stop first, so that no reload starts, and the record sets are closed before the
// connection they were opened on.
void Parent::unload()
{
    if (AccTimer)
        AccTimer->stop();
    if (InvTimer)
        InvTimer->stop();
    RightRst.close();
    InvListRst.close();
    InvListRst = RecordSet();
    AccListRst.close();
    AccListRst = RecordSet();
    MDXconn.close();
}

} // namespace meridex
