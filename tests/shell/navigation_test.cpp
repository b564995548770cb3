/*
 * Drives the welcome window inside a signed-in main window and reads its labels, buttons and boxes
 * directly. Documents and items are written straight into the data file, and the window then shows
 * them once its day is changed or a refresh is run. Links are checked by registering small windows
 * under the names they open and counting how often those are built. The window belongs to one
 * sign-in, so a test that signs in again has to look it up again before using it.
 */
#include "admin/companies.h"
#include "platform/db/insertrow.h"
#include "base/clock.h"
#include "platform/ui/linklabel.h"
#include "platform/ui/windowregistry.h"
#include "shell/companyinfo.h"
#include "shell/navigation.h"
#include "shell/parent.h"
#include "signedinfixture.h"

#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace meridex;

namespace {

constexpr qint64 Customer = 12001001; // the walk-in customer of the starter chart
constexpr qint64 SalesAccount = 40001001;
constexpr qint64 Cash = 10001001;

class NavigationTest : public SignedInFixture
{
protected:
    // Gives nullptr when there is no main window, when no child window is open under that name, or
    // when it is of another type. Tests therefore assert on the result before using it.
    Navigation *welcome() const
    {
        return parent()
                   ? qobject_cast<Navigation *>(parent()->childWindow(QStringLiteral("Navigation")))
                   : nullptr;
    }

    // The assertion ends only this helper, as it would in any void function. A failed statement
    // marks the test as failed, but the calling test runs on.
    void exec(const QString &sql, const QVariantList &params = {})
    {
        QString error;
        ASSERT_TRUE(db().exec(sql, params, &error)) << error.toStdString();
    }

    // Writes a posted, uncancelled header for the signed-in year and company, then one row per
    // line, and returns the new TranNo. Debits and credits are not compared, and the lines may be
    // left out. Failures are reported with EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    qint64 document(int kind, const QDate &day, double amount,
                    const QList<std::tuple<qint64, double, double>> &lines = {})
    {
        QString error;
        qint64 tranNo = 0;
        EXPECT_TRUE(insertRow(db().database(), QStringLiteral("Transactions"),
                              {"DocNo", "TranType", "TranDate", "TrAmount", "Posted", "Cancel",
                               "InvLedger", "FYID", "CompanyID"},
                              {1, kind, day.toString(Qt::ISODate), amount, 1, 0, 0,
                               parent()->session().FYID, parent()->session().CompanyID},
                              &error, &tranNo))
            << error.toStdString();
        for (const auto &[account, debit, credit] : lines)
            EXPECT_TRUE(insertRow(db().database(), QStringLiteral("SubTransactions"),
                                  {"TranNo", "AccCode", "Debit", "Credit"},
                                  {tranNo, account, debit, credit}, &error))
                << error.toStdString();
        return tranNo;
    }

    // Signs in as user 2 ("clerk"), denied the given rights.
    Parent *signInClerk(const QList<int> &denied)
    {
        // The user and the denied rights are stored before the sign-in, because the main window
        // decides while loading what this user sees, such as whether the welcome window is
        // visible.
        addUser(2, QStringLiteral("Clerk"), QStringLiteral("clerk"));
        for (int right : denied)
            setDenied(right, 2);
        Parent *main = signIn(2, QStringLiteral("clerk"));
        // Drops whatever was shown up to here, so that a test counts only the messages its own
        // clicks cause.
        responder.clear();
        return main;
    }

    // The prefix of every amount expected below: the session's currency symbol and one space.
    QString symbol() const { return parent()->session().CurrencySymbol + u' '; }
};

TEST_F(NavigationTest, LoadsGreetingTheUserWithNilFiguresUntilTheTimerTicks)
{
    Navigation *w = welcome();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Welcome Administrator"));
    EXPECT_EQ(w->CoTxt->text(), parent()->session().BizName);
    EXPECT_EQ(w->BizNameLbl->text(), QStringLiteral("Business Name"));
    EXPECT_EQ(w->DtLbl->text(), Clock::today().toString(QStringLiteral("MMMM dd, yyyy")));
    EXPECT_EQ(w->shownDay(), Clock::today());
    EXPECT_EQ(w->PositionDt->date(), Clock::today());
    for (QLabel *value : {w->SLbl, w->C1Lbl, w->D4Lbl, w->V2Lbl})
        EXPECT_EQ(value->text(), QStringLiteral("NIL"));
    // The bare "0" stands only until the first refresh, which writes "0 Items". The changed text
    // is thus the sign that the timer has ticked, even though no item is below its level.
    EXPECT_EQ(w->BelowLbl->text(), QStringLiteral("0"));
    EXPECT_TRUE(w->TodayTimer->isActive());
    EXPECT_TRUE(w->TodayTimer->isSingleShot());
    EXPECT_EQ(w->TodayTimer->interval(), 2000);

    // Two seconds later the first figures appear.
    QTRY_COMPARE_WITH_TIMEOUT(w->BelowLbl->text(), QStringLiteral("0 Items"), 5000);
    // The timer is single-shot, so it stays idle after the tick until something starts it again.
    EXPECT_FALSE(w->TodayTimer->isActive());
}

// Two neighbouring days get different documents, so a figure that failed to follow the shown day
// would keep the other day's amount.
TEST_F(NavigationTest, FiguresFollowTheShownDayWhileTheDateLabelKeepsToday)
{
    Navigation *w = welcome();
    ASSERT_NE(w, nullptr);
    const QDate day = parent()->session().FYStart.addDays(10);
    document(31, day, 10000, {{Customer, 10000, 0}, {SalesAccount, 0, 10000}});
    // This document has a header and no lines, so the 2,500 it takes off SLbl can come only from
    // TrAmount: 10,000 - 2,500 = 7,500 on the first day.
    document(35, day, 2500);
    document(35, day.addDays(1), 2500);
    // Here the header amount is 0 and the 500 stands in the lines alone, so the 500 expected in
    // C2Lbl has to be read from the lines.
    document(39, day.addDays(1), 0, {{Cash, 500, 0}, {Customer, 0, 500}});

    w->PositionDt->setDate(day);
    EXPECT_EQ(w->shownDay(), day);
    EXPECT_EQ(w->SLbl->text(), symbol() + QStringLiteral("7,500"));
    EXPECT_EQ(w->D2Lbl->text(), symbol() + QStringLiteral("10,000"));
    EXPECT_EQ(w->C2Lbl->text(), QStringLiteral("NIL"));

    w->NextBttn->click();
    EXPECT_EQ(w->shownDay(), day.addDays(1));
    // The second day has only the 2,500 of kind 35 and nothing of kind 31, so the result is 0 -
    // 2,500. Negative amounts are shown in brackets.
    EXPECT_EQ(w->SLbl->text(), symbol() + QStringLiteral("(2,500)"));
    EXPECT_EQ(w->C2Lbl->text(), symbol() + QStringLiteral("500"));
    EXPECT_EQ(w->D3Lbl->text(), symbol() + QStringLiteral("(500)"));
    // The customer was debited 10,000 on the first day and credited 500 on the second: 10,000 -
    // 500 = 9,500. This figure carries over from earlier days, while D3Lbl shows the movement of
    // the shown day.
    EXPECT_EQ(w->D4Lbl->text(), symbol() + QStringLiteral("9,500"));

    w->NextBttn->click(); // a quiet day
    EXPECT_EQ(w->SLbl->text(), QStringLiteral("NIL"));
    // Two steps back, over the second day to the first, must give the first day's figures again.
    w->PrevBttn->click();
    w->PrevBttn->click();
    EXPECT_EQ(w->shownDay(), day);
    EXPECT_EQ(w->SLbl->text(), symbol() + QStringLiteral("7,500"));
    EXPECT_EQ(w->DtLbl->text(), Clock::today().toString(QStringLiteral("MMMM dd, yyyy")));

    // The arrows stop at the ends of the picker's range.
    w->PositionDt->setDate(Clock::latestDate());
    w->NextBttn->click();
    EXPECT_EQ(w->shownDay(), Clock::latestDate());
    w->PositionDt->setDate(Clock::earliestDate());
    w->PrevBttn->click();
    EXPECT_EQ(w->shownDay(), Clock::earliestDate());
}

TEST_F(NavigationTest, RefreshCountsItemsBelowReorderAndReloadsTheItemList)
{
    // No stock is entered for the item, so its reorder level of 5 is enough to count it as below.
    exec(QStringLiteral("INSERT INTO StockLevel3 (ItemCode, ItemName, CatID, ReorderLevel, Status) "
                        "VALUES ('GEN010001', 'Bolt', 'GEN', 5, 0)"));
    Navigation *w = welcome();
    ASSERT_NE(w, nullptr);
    // Called directly, so the test need not wait for the timer.
    w->RefreshDayFigures();
    EXPECT_EQ(w->BelowLbl->text(), QStringLiteral("1 Items"));
    ASSERT_TRUE(parent()->InvListRst.isOpen());
    // The item was inserted after the sign-in, so finding it shows that the refresh read the list
    // anew.
    EXPECT_TRUE(parent()->InvListRst.find(QStringLiteral("ItemCode = 'GEN010001'")));
}

TEST_F(NavigationTest, AUserDeniedABalancesRightSeesNotAvailableInThatGroupOnly)
{
    const QDate day = Clock::today();
    // The sign-in comes before document(), which takes the year and company from the session of
    // the main window open at that time.
    ASSERT_NE(signInClerk({244}), nullptr);
    document(31, day, 3000, {{Customer, 3000, 0}, {SalesAccount, 0, 3000}});
    Navigation *w = welcome();
    ASSERT_NE(w, nullptr);
    w->RefreshDayFigures();
    // Without the denial the customer's debit of 3,000 would show in this group. "N.A." keeps a
    // refused figure apart from "NIL", which means there is nothing to show.
    for (QLabel *label : {w->D1Lbl, w->D2Lbl, w->D3Lbl, w->D4Lbl})
        EXPECT_EQ(label->text(), QStringLiteral("N.A."));
    EXPECT_EQ(w->SLbl->text(), symbol() + QStringLiteral("3,000"));
    EXPECT_EQ(w->C1Lbl->text(), QStringLiteral("NIL"));
    EXPECT_TRUE(responder.messages().isEmpty()); // a refused group shows no message
}

TEST_F(NavigationTest, WelcomeWindowIsHiddenForAUserDeniedRightTwoButKeepsRefreshing)
{
    ASSERT_NE(signInClerk({2}), nullptr);
    Navigation *w = welcome();
    ASSERT_NE(w, nullptr); // loaded, but hidden
    // The parent widget is the frame around the window in the main window's area, and it is the
    // frame that is hidden. The window itself can still be found by name.
    EXPECT_FALSE(w->parentWidget()->isVisible());
    EXPECT_FALSE(parent()->session().MDXWelcome);

    // The timer is stopped first, so that finding it active afterwards can only be the work of the
    // request.
    w->TodayTimer->stop();
    Navigation::requestRefresh();
    EXPECT_TRUE(w->TodayTimer->isActive());
    EXPECT_FALSE(w->parentWidget()->isVisible());

    // The administrator sees it.
    ASSERT_NE(signIn(), nullptr);
    ASSERT_NE(welcome(), nullptr);
    EXPECT_TRUE(welcome()->parentWidget()->isVisible());
}

// requestRefresh is static and needs no open window: it loads a closed one and starts its timer.
// Compare the hidden window above, which is refreshed but stays hidden.
TEST_F(NavigationTest, ARefreshRequestReloadsAClosedWelcomeWindow)
{
    ASSERT_TRUE(parent()->closeChildWindow(QStringLiteral("Navigation")));
    ASSERT_EQ(welcome(), nullptr);
    Navigation::requestRefresh();
    ASSERT_NE(welcome(), nullptr);
    EXPECT_TRUE(welcome()->isVisible());
    EXPECT_TRUE(welcome()->TodayTimer->isActive());
}

TEST_F(NavigationTest, LinksOpenTheirWindowsAfterTheRightsCheck)
{
    int invoices = 0;
    int reorder = 0;
    // The registration lasts until the test ends, and the function runs only when a new window has
    // to be built. The counters therefore count windows built, not clicks.
    WindowRegistry::Scoped sale(QStringLiteral("SaleInvoices"), WindowKind::Child, [&] {
        ++invoices;
        return new QLabel;
    });
    WindowRegistry::Scoped below(QStringLiteral("InvBelowReorder"), WindowKind::Child, [&] {
        ++reorder;
        return new QLabel;
    });

    // The administrator is never checked; an open window is brought to the front as it is.
    Navigation *w = welcome();
    ASSERT_NE(w, nullptr);
    w->RecordNew[6]->click();
    ASSERT_NE(parent()->childWindow(QStringLiteral("SaleInvoices")), nullptr);
    w->RecordNew[6]->click();
    EXPECT_EQ(invoices, 1);
    w->ReorderBttn->click();
    EXPECT_EQ(reorder, 1);
    EXPECT_TRUE(responder.messages().isEmpty());
    // The sale report link opens the sale summary.
    w->ViewRep[3]->click();
    // SaleReport is not registered by this test, so the link opens the program's own window.
    EXPECT_NE(parent()->childWindow(QStringLiteral("SaleReport")), nullptr);
    // Not every position of ViewRep holds a link, so code that goes through it must allow for
    // nullptr.
    EXPECT_EQ(w->ViewRep[1], nullptr);

    // A clerk denied right 94 is refused; the same clerk may open the other link.
    ASSERT_NE(signInClerk({94}), nullptr);
    w = welcome();
    ASSERT_NE(w, nullptr);
    w->RecordNew[6]->click();
    // The count still stands at 1 from the administrator's window, so the refused click built
    // nothing.
    EXPECT_EQ(invoices, 1);
    EXPECT_EQ(parent()->childWindow(QStringLiteral("SaleInvoices")), nullptr);
    ASSERT_EQ(responder.messages().size(), 1);
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Not Allowed"));
    // The message ends with the right's description from UserRights, read here from the same row
    // so that the test does not depend on its wording.
    EXPECT_EQ(
        responder.lastText(),
        QStringLiteral("You do not have access to ")
            + db().scalar(QStringLiteral("SELECT RightType FROM UserRights WHERE RightID = 94"))
                  .toString());
    w->ReorderBttn->click();
    // The administrator's click made it 1. The clerk works in a new main window where this one is
    // not open yet, so it is built a second time.
    EXPECT_EQ(reorder, 2);

    // A right changed in the meantime takes effect at the next click.
    setDenied(94, 2, false);
    w->RecordNew[6]->click();
    EXPECT_EQ(invoices, 2);
}

TEST_F(NavigationTest, LinkCaptionsRightsAndOrderOnScreen)
{
    Navigation *w = welcome();
    ASSERT_NE(w, nullptr);
    QStringList captionsTopDown;
    QList<LinkLabel *> links;
    for (LinkLabel *link : std::as_const(w->RecordNew))
        links << link;
    // Sorted by vertical position, so the test fixes the order the user sees and not the order in
    // which RecordNew holds the links.
    std::sort(links.begin(), links.end(),
              [](LinkLabel *a, LinkLabel *b) { return a->y() < b->y(); });
    for (LinkLabel *link : links)
        captionsTopDown << link->text();
    EXPECT_EQ(captionsTopDown,
              QStringList({"Inwards Gate Pass", "Purchase (Sales Tax)", "Purchase (Non Tax)",
                           "Delivery Challan", "Outwards Gate Pass", "Sales Tax Invoice",
                           "Sale Invoice (Non Tax)", "Cash Payment", "Bank Payment", "Cash Receipt",
                           "Bank Receipt"}));
    EXPECT_EQ(w->Trouble.size(), 6);
    EXPECT_EQ(w->Trouble[5]->text(),
              QStringLiteral("How and when should I take back-up of my data?"));
}

TEST_F(NavigationTest, TroubleshootingLinksOpenTheirHelpTopic)
{
    int helpId = -1;
    WindowRegistry::Scoped help(QStringLiteral("HelpForm"), WindowKind::Modal, [&] {
        // Read while the help window is being built, which shows that HelpID is set before the
        // window opens. The link at index 2 gives topic 3, one more than its index.
        helpId = Parent::instance()->HelpID;
        auto *dialog = new QDialog;
        // A modal window holds the click until it is closed. The zero timer fires once the
        // dialog's own event loop runs and accepts it; without it the test would hang here.
        QTimer::singleShot(0, dialog, &QDialog::accept);
        return dialog;
    });
    Navigation *w = welcome();
    ASSERT_NE(w, nullptr);
    w->Trouble[2]->click();
    EXPECT_EQ(helpId, 3);
    EXPECT_EQ(parent()->HelpID, 3);
}

TEST_F(NavigationTest, EnterInTheSearchBoxOpensTheItemSearchOnlyWithText)
{
    int searches = 0;
    QString searched;
    WindowRegistry::Scoped search(QStringLiteral("SearchItem"), WindowKind::Modal, [&] {
        ++searches;
        // Read at the moment the search window is built, so the typed text must still be in the
        // box when the search opens.
        searched = qobject_cast<Navigation *>(
                       Parent::instance()->childWindow(QStringLiteral("Navigation")))
                       ->SearchBox->text();
        auto *dialog = new QDialog;
        QTimer::singleShot(0, dialog, &QDialog::accept);
        return dialog;
    });
    Navigation *w = welcome();
    ASSERT_NE(w, nullptr);
    QTest::keyClick(w->SearchBox, Qt::Key_Return);
    EXPECT_EQ(searches, 0);
    QTest::keyClicks(w->SearchBox, QStringLiteral("bolt"));
    // An ordinary key only adds its letter, making "bolt" into "bolta", and opens nothing. Only
    // Return starts a search.
    QTest::keyClick(w->SearchBox, Qt::Key_A);
    EXPECT_EQ(searches, 0);
    QTest::keyClick(w->SearchBox, Qt::Key_Return);
    EXPECT_EQ(searches, 1);
    EXPECT_EQ(searched, QStringLiteral("bolta"));
    EXPECT_EQ(w->SearchBox->maxLength(), 250);
}

TEST_F(NavigationTest, NotesAreSavedPerUserAndCancelRestoresTheSavedText)
{
    Navigation *w = welcome();
    ASSERT_NE(w, nullptr);
    w->NotesTxt->setPlainText(QStringLiteral("Call the bank"));
    w->SaveBttn->click();
    // Reads the stored row, so the check does not rest on what the window still holds.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Notes FROM Users WHERE UserID = 1")).toString(),
              QStringLiteral("Call the bank"));

    w->NotesTxt->setPlainText(QStringLiteral("typed, not saved"));
    w->CancelBttn->click();
    EXPECT_EQ(w->NotesTxt->toPlainText(), QStringLiteral("Call the bank"));

    // Another company shows the same notes; another user has their own.
    exec(QStringLiteral("UPDATE Companies SET Active = 0 WHERE CompanyID = 2"));
    ASSERT_NE(signIn(1, QStringLiteral("admin"), 2), nullptr);
    ASSERT_NE(welcome(), nullptr);
    // The notes are kept in the user's row, which names no company, so user 1 finds the same text
    // after signing in to company 2.
    EXPECT_EQ(welcome()->NotesTxt->toPlainText(), QStringLiteral("Call the bank"));
    ASSERT_NE(signInClerk({}), nullptr);
    EXPECT_EQ(welcome()->NotesTxt->toPlainText(), QString());
}

// Renaming the signed-in company, in either window that edits it, shows the new name at once in
// the main window's title bar and the welcome band; renaming another company changes neither.
TEST_F(NavigationTest, ARenamedCompanyShowsItsNewNameInTheTitleBarAndTheBand)
{
    ASSERT_NE(welcome(), nullptr);
    const QString signedIn = parent()->session().BizName;
    ASSERT_EQ(parent()->windowTitle(), QStringLiteral("Meridex - ") + signedIn);
    struct Case
    {
        // Each case builds its editing window on its own, outside the main window, renames a
        // company and saves. The title bar and the band must follow without being told by the
        // test.
        const char *name;
        std::function<void(const QString &)> rename;
        bool shown; // the new name is the signed-in company's
    };
    const Case cases[] = {
        {"Company Setup",
         [](const QString &name) {
             CompanyInfo window;
             window.Info[0]->setText(name);
             window.SaveBttn->click();
         },
         true},
        {"List of Companies",
         [](const QString &name) {
             Companies window;
             window.show();
             // The list opens on company 1, the signed-in one, so this case can type the name
             // without selecting a row.
             EXPECT_EQ(window.CompID->text(), QStringLiteral("1"));
             window.Info[0]->setText(name);
             window.SaveBttn->click();
         },
         true},
        {"another company",
         [](const QString &name) {
             Companies window;
             window.show();
             // Row 1 is the second in the list, so the name typed next goes to a company other
             // than the signed-in one.
             window.CoList->setCurrentRow(1);
             window.Info[0]->setText(name);
             window.SaveBttn->click();
         },
         false},
    };
    // Carries the expected name from case to case. After the third case it is still "Renamed by
    // List of Companies", because renaming another company must change nothing here.
    QString shown = signedIn;
    for (const Case &c : cases) {
        const QString name = QStringLiteral("Renamed by ") + QString::fromLatin1(c.name);
        c.rename(name);
        if (c.shown)
            shown = name;
        EXPECT_EQ(parent()->windowTitle().toStdString(), "Meridex - " + shown.toStdString())
            << c.name;
        EXPECT_EQ(welcome()->CoTxt->text().toStdString(), shown.toStdString()) << c.name;
    }
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
}

} // namespace
