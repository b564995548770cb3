/*
 * Checks who may open what from the main menu. The tests prepare UserRights rows, sign a user in,
 * register small windows under the names the menu looks up, then choose entries by menu name and
 * index and look at the messages and the windows opened. A user's permission sits in the column
 * numbered one below their UserID, where 0 allows and 1 refuses, while the administrator passes
 * without the table. Most rights are read when an entry is chosen, but the welcome screen follows
 * what was decided at sign-in, so the order of changing rights and signing in matters.
 */
#include "shell/mainmenu.h"
#include "shell/parent.h"
#include "signedinfixture.h"

#include <QAction>
#include <QHash>
#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include <algorithm>

using namespace meridex;

namespace {

const QString kNotAllowed = QStringLiteral("Not Allowed");

class RightsTest : public SignedInFixture
{
protected:
    // A failed ASSERT leaves only this helper, so the calling test carries on after a bad
    // statement, though it is still reported as failed with the database's error text.
    void exec(const QString &sql, const QVariantList &params = {})
    {
        QString error;
        ASSERT_TRUE(db().exec(sql, params, &error)) << error.toStdString();
    }
    QString rightName(int rightId)
    {
        return db()
            .scalar(QStringLiteral("SELECT RightType FROM UserRights WHERE RightID = ?"), {rightId})
            .toString();
    }
    // A user 2..10 allowed every right, signed in.
    Parent *signInAllowed(int userId)
    {
        // Column numbers trail user numbers by one: user 5 is governed by Operator4, user 2 by
        // Operator1. The update comes before the sign-in so that anything decided at sign-in
        // already sees every right allowed.
        addUser(userId, QStringLiteral("user%1").arg(userId), QStringLiteral("pw"));
        exec(QStringLiteral("UPDATE UserRights SET Operator%1 = 0").arg(userId - 1));
        Parent *main = signIn(userId, QStringLiteral("pw"));
        // Messages raised while signing in are dropped, so a test counts only those its own steps
        // cause. The result of signIn is passed on unchecked and is null if the sign-in was
        // refused.
        responder.clear();
        return main;
    }
};

// A modal window that records that it opened and closes itself at once.
int gModalOpened = 0;
// The count rises when the window is created, not when it is shown. The zero timer fires once an
// event loop runs, which for a modal window is its own loop, so choosing the entry returns without
// anyone closing it. With the window as the timer's context, the close is dropped if the window is
// destroyed first.
QWidget *selfClosingWindow()
{
    auto *window = new QWidget;
    ++gModalOpened;
    QTimer::singleShot(0, window, &QWidget::close);
    return window;
}

TEST_F(RightsTest, AdministratorPassesEveryCheckWithoutReadingUserRights)
{
    // With the table gone, any lookup would fail, so passing proves that the administrator's
    // answer does not depend on it. Even 9999 passes.
    exec(QStringLiteral("DROP TABLE UserRights"));
    Parent *main = parent();
    for (int right : {2, 12, 94, 129, 240, 254, 9999})
        EXPECT_TRUE(main->checkRight(right)) << right;
    EXPECT_TRUE(responder.messages().isEmpty());

    WindowRegistry::Scoped window(QStringLiteral("SaleInvoices"), WindowKind::Child,
                                  [] { return new QWidget; });
    main->menuEntry(QStringLiteral("SalMod"), 50);
    EXPECT_NE(main->childWindow(QStringLiteral("SaleInvoices")), nullptr);
}

TEST_F(RightsTest, UserIsRefusedByTheirOwnColumnOnly)
{
    addUser(5, QStringLiteral("five"), QStringLiteral("pw"));
    // Sets the same starting point on every row: user 5 is read through Operator4 and is allowed
    // everywhere until the next line refuses right 94.
    exec(QStringLiteral("UPDATE UserRights SET Operator4 = 0, Operator5 = 1"));
    setDenied(94, 5); // Operator4 of right 94
    exec(QStringLiteral("UPDATE UserRights SET Operator4 = 0, Operator5 = 0 WHERE RightID = 98"));
    Parent *main = signIn(5, QStringLiteral("pw"));
    ASSERT_NE(main, nullptr);
    responder.clear();
    WindowRegistry::Scoped invoices(QStringLiteral("SaleInvoices"), WindowKind::Child,
                                    [] { return new QWidget; });
    WindowRegistry::Scoped returns(QStringLiteral("SaleReturns"), WindowKind::Child,
                                   [] { return new QWidget; });

    // Triggering the action itself, where other tests call menuEntry, also covers the link from
    // the menu item to the check.
    main->menuAction(QStringLiteral("SalMod"), 50)->trigger(); // "Sales Tax &Invoices"
    ASSERT_EQ(responder.messages().size(), 1);
    EXPECT_EQ(responder.lastText(), QStringLiteral("You do not have access to ") + rightName(94));
    EXPECT_EQ(responder.lastTitle(), kNotAllowed);
    EXPECT_EQ(responder.messages().first().icon, Messages::Icon::Information);
    EXPECT_EQ(main->childWindow(QStringLiteral("SaleInvoices")), nullptr);
    EXPECT_TRUE(main->RightOpt->isChecked());

    responder.clear();
    main->menuEntry(QStringLiteral("SalMod"), 60); // right 98: Operator4 = 0, Operator5 = 0
    EXPECT_TRUE(responder.messages().isEmpty());
    EXPECT_NE(main->childWindow(QStringLiteral("SaleReturns")), nullptr);
}

TEST_F(RightsTest, RightWithoutARowIsRefused)
{
    Parent *main = signInAllowed(5);
    // The row is removed after sign-in, and the refusal that follows shows that a missing row
    // counts as denied, not as allowed.
    exec(QStringLiteral("DELETE FROM UserRights WHERE RightID = 94"));
    EXPECT_FALSE(main->isAllowed(94));
    EXPECT_TRUE(responder.messages().isEmpty()); // the silent probe shows nothing
    EXPECT_FALSE(main->checkRight(94));
    EXPECT_EQ(responder.lastTitle(), kNotAllowed);
    // Only the start of the text is compared, because the name that normally ends it comes from
    // the deleted row.
    EXPECT_TRUE(responder.lastText().startsWith(QStringLiteral("You do not have access to ")));
}

TEST_F(RightsTest, AdministratorOnlyEntriesRefuseEveryoneElse)
{
    struct Case
    {
        int index;
        const char *refusal;
        const char *window;
    };
    const Case cases[] = {
        {20, "You do not have access to edit business details.", "CompanyInfo"},
        {25, "You do not have access to edit logo.", "LogoSetting"},
        {30, "You do not have access to edit list of companies.", "Companies"},
        {50, "You do not have access to edit user logins.", "UserLogins"},
        {60, "You do not have access to edit user rights.", "UserRights"},
        {90, "You do not have access to edit financial years.", "FinancialYears"},
        {95, "You do not have access to clear transactions.", "ClearTransactions"},
        {100, "You do not have access to edit currency settings.", "CurrencySettings"},
    };
    // This user holds every right in UserRights, so the refusals below can come only from the
    // entries being reserved for the administrator.
    Parent *main = signInAllowed(2);
    ASSERT_NE(main, nullptr);
    gModalOpened = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        WindowRegistry::Scoped window(QString::fromLatin1(c.window), WindowKind::Modal,
                                      selfClosingWindow);
        responder.clear();
        main->menuEntry(QStringLiteral("Gen"), c.index);
        // Stops the test here if there is no message, since the text and title checks below would
        // have nothing to compare.
        ASSERT_EQ(responder.messages().size(), 1);
        EXPECT_EQ(responder.lastText(), QString::fromLatin1(c.refusal));
        EXPECT_EQ(responder.lastTitle(), kNotAllowed);
    }
    // Each window was registered and could have been created, so zero means the refusal came
    // before the window was built.
    EXPECT_EQ(gModalOpened, 0);

    // The administrator opens each of them.
    main = signIn();
    responder.clear();
    for (const Case &c : cases) {
        WindowRegistry::Scoped window(QString::fromLatin1(c.window), WindowKind::Modal,
                                      selfClosingWindow);
        main->menuEntry(QStringLiteral("Gen"), c.index);
    }
    // The counter was still 0 after the refusals, so it must now equal the number of cases, one
    // window for each of the eight entries.
    EXPECT_EQ(gModalOpened, int(std::size(cases)));
    EXPECT_TRUE(responder.messages().isEmpty());
}

TEST_F(RightsTest, PasswordsOpensForEveryUser)
{
    addUser(2, QStringLiteral("two"), QStringLiteral("pw"));
    // Refuses user 2 every right, so the window can open only if this entry does not consult
    // UserRights.
    exec(QStringLiteral("UPDATE UserRights SET Operator1 = 1"));
    Parent *main = signIn(2, QStringLiteral("pw"));
    ASSERT_NE(main, nullptr);
    responder.clear();
    WindowRegistry::Scoped window(QStringLiteral("Password"), WindowKind::Modal, selfClosingWindow);
    gModalOpened = 0;
    main->menuEntry(QStringLiteral("Gen"), 70);
    EXPECT_EQ(gModalOpened, 1);
    EXPECT_TRUE(responder.messages().isEmpty());
}

TEST_F(RightsTest, EntryWhoseWindowIsNotBuiltChecksItsRightAndDoesNothingElse)
{
    addUser(2, QStringLiteral("two"), QStringLiteral("pw"));
    setDenied(240, 2);
    Parent *main = signIn(2, QStringLiteral("pw"));
    responder.clear();
    // Leaves the name without a window to create. The refusal that still appears shows that the
    // right is checked before the window is looked up.
    WindowRegistry::remove(QStringLiteral("AccLedgers"));
    main->menuEntry(QStringLiteral("Reports"), 190);
    EXPECT_EQ(responder.lastText(), QStringLiteral("You do not have access to ") + rightName(240));

    // The right is granted without a new sign-in and counts at once, so it is read each time the
    // entry is chosen. What remains is an allowed entry with no window, which stays silent.
    setDenied(240, 2, false);
    responder.clear();
    main->menuEntry(QStringLiteral("Reports"), 190);
    EXPECT_TRUE(responder.messages().isEmpty());
    EXPECT_EQ(main->childWindow(QStringLiteral("AccLedgers")), nullptr);
}

TEST_F(RightsTest, OpenChildWindowIsBroughtToTheFrontAsItIs)
{
    WindowRegistry::Scoped invoices(QStringLiteral("SaleInvoices"), WindowKind::Child,
                                    [] { return new QLineEdit; });
    WindowRegistry::Scoped orders(QStringLiteral("SaleOrders"), WindowKind::Child,
                                  [] { return new QLineEdit; });
    Parent *main = parent();
    main->menuEntry(QStringLiteral("SalMod"), 50);
    auto *invoice = qobject_cast<QLineEdit *>(main->childWindow(QStringLiteral("SaleInvoices")));
    ASSERT_NE(invoice, nullptr);
    invoice->setText(QStringLiteral("typed"));
    // Opening a second window puts the invoice behind it; otherwise the later check that the
    // invoice is active would pass without anything having been raised.
    main->menuEntry(QStringLiteral("SalMod"), 20);
    auto *area = main->findChild<QMdiArea *>();
    ASSERT_EQ(area->activeSubWindow()->widget(), main->childWindow(QStringLiteral("SaleOrders")));

    main->menuEntry(QStringLiteral("SalMod"), 50);
    // The same pointer and the text still in it show that the window was reused. A window built
    // anew would be an empty QLineEdit.
    EXPECT_EQ(main->childWindow(QStringLiteral("SaleInvoices")), invoice);
    EXPECT_EQ(invoice->text(), QStringLiteral("typed"));
    EXPECT_EQ(area->activeSubWindow()->widget(), invoice);
    const QList<QMdiSubWindow *> open = area->subWindowList();
    // Counting by object name relies on the main window naming each child after its registry
    // entry. One match rules out a second copy opened beside the first.
    EXPECT_EQ(std::count_if(open.begin(), open.end(),
                            [](QMdiSubWindow *w) {
                                return w->widget()->objectName() == QStringLiteral("SaleInvoices");
                            }),
              1);
}

TEST_F(RightsTest, BillOfMaterialsDoesNothingWithoutItsDocumentKind)
{
    addUser(2, QStringLiteral("two"), QStringLiteral("pw"));
    setDenied(129, 2);
    WindowRegistry::Scoped window(QStringLiteral("BillofMaterial"), WindowKind::Child,
                                  [] { return new QWidget; });
    // User 2 is also refused right 129, yet no message appears below, so the missing document kind
    // ends the action before the right is checked.
    exec(QStringLiteral("DELETE FROM TranType WHERE TranType = 95"));
    Parent *main = signIn(2, QStringLiteral("pw"));
    responder.clear();
    main->menuEntry(QStringLiteral("AdjMod"), 26);
    EXPECT_TRUE(responder.messages().isEmpty());
    // The administrator passes every right, so the window staying closed here can be due only to
    // the missing row.
    main = signIn();
    main->menuEntry(QStringLiteral("AdjMod"), 26);
    EXPECT_EQ(main->childWindow(QStringLiteral("BillofMaterial")), nullptr);

    exec(QStringLiteral(
        "INSERT INTO TranType (TranType, Name, short) VALUES (95, 'Bill of Material', 'BOM')"));
    // The same session now opens the window, so the row is looked up at each choice and not
    // remembered from sign-in.
    main->menuEntry(QStringLiteral("AdjMod"), 26);
    EXPECT_NE(main->childWindow(QStringLiteral("BillofMaterial")), nullptr);
}

TEST_F(RightsTest, MenusShowTheirEntriesExceptTheHiddenRequisitions)
{
    Parent *main = parent();
    // An action's visibility is its own property, so it can be tested without opening the menu.
    EXPECT_FALSE(main->menuAction(QStringLiteral("AdjMod"), 10)->isVisible());
    EXPECT_FALSE(main->menuAction(QStringLiteral("AdjMod"), 15)->isVisible());
    EXPECT_TRUE(main->menuAction(QStringLiteral("AdjMod"), 20)->isVisible());
    EXPECT_EQ(main->menuAction(QStringLiteral("SalMod"), 50)->text(),
              QStringLiteral("Sales Tax &Invoices"));
    // A doubled ampersand is how Qt writes a literal one, so the menu shows "Cash & Bank Balances"
    // with no accelerator.
    EXPECT_EQ(main->menuAction(QStringLiteral("Reports"), 210)->text(),
              QStringLiteral("Cash && Bank Balances"));
    EXPECT_EQ(main->menuAction(QStringLiteral("ProfitRep"), 20)->text(),
              QStringLiteral("Item-&Wise Profit / (Loss)"));
    EXPECT_EQ(main->menuAction(QStringLiteral("Reports"), 120)->text(),
              QStringLiteral("Profitablity Reports"));
    // An index that the menu does not have gives null, not a neighbouring entry.
    EXPECT_EQ(main->menuAction(QStringLiteral("SalMod"), 51), nullptr);
}

// With a menu of documents or settings open, the letter of an entry's accelerator leads to that
// entry alone: no two entries it shows share one, so that the first press opens the entry
// rather than stepping between two (the Store menu's "&Inwards Gate Passes" and "&Outwards Gate
// Passes"), and no caption marks two letters.
TEST_F(RightsTest, EachMenusAcceleratorsLeadToOneEntryEach)
{
    Parent *main = parent();
    for (const char *name : {"Gen", "Maintain", "PurchMod", "SalMod", "AdjMod", "AccAdj", "Hlp"}) {
        SCOPED_TRACE(name);
        const QString array = QString::fromLatin1(name);
        // The begin and end iterators come from separate calls, so mainMenus() has to return the
        // same container each time, and that container must outlive the loop over its entries.
        const auto menu = std::find_if(mainMenus().begin(), mainMenus().end(),
                                       [&](const MenuArray &m) { return m.name == array; });
        ASSERT_NE(menu, mainMenus().end());
        // Starts empty for each menu, since two different menus may use the same letter.
        QHash<QChar, QString> taken;
        for (const MenuEntry &entry : menu->entries) {
            const QAction *action = main->menuAction(array, entry.index);
            ASSERT_NE(action, nullptr) << entry.index;
            // Hidden entries and separators cannot be reached by a key press, so they take no
            // letter.
            if (!action->isVisible() || action->isSeparator())
                continue;
            // Literal ampersands are taken out first, so any that is left marks an accelerator and
            // the count below is not inflated.
            const QString text = QString(action->text()).remove(QStringLiteral("&&"));
            EXPECT_LE(text.count(u'&'), 1) << text.toStdString();
            const qsizetype at = text.indexOf(u'&');
            // A caption without a marker, or with one at its very end, has no accelerator letter
            // to compare.
            if (at < 0 || at + 1 >= text.size())
                continue;
            // Accelerators ignore case, so letters are compared in lower case. In "Sales Tax
            // &Invoices" the marker is at position 10 and the key is "i".
            const QChar key = text.at(at + 1).toLower();
            EXPECT_FALSE(taken.contains(key))
                << text.toStdString() << " and " << taken.value(key).toStdString() << " share \""
                << QString(key).toStdString() << "\"";
            taken.insert(key, text);
        }
        // Guards against passing for nothing: a menu in which no accelerator was found would
        // otherwise raise no complaint.
        EXPECT_FALSE(taken.isEmpty());
    }
}

TEST_F(RightsTest, WelcomeScreenFollowsRightTwoAsDecidedAtSignIn)
{
    WindowRegistry::Scoped welcome(QStringLiteral("Navigation"), WindowKind::Child,
                                   [] { return new QWidget; });
    addUser(2, QStringLiteral("two"), QStringLiteral("pw"));
    // The first argument is the right and the second the user, so this refuses right 2 to user 2.
    // It has to precede the sign-in, which is when the welcome flag is set.
    setDenied(2, 2);
    Parent *main = signIn(2, QStringLiteral("pw"));
    ASSERT_NE(main, nullptr);
    EXPECT_FALSE(main->session().MDXWelcome);
    QWidget *navigation = main->childWindow(QStringLiteral("Navigation"));
    ASSERT_NE(navigation, nullptr); // loaded, but hidden
    // The parent widget is the frame that the MDI area puts around the child, and its visibility
    // decides whether the screen is seen.
    EXPECT_FALSE(navigation->parentWidget()->isVisible());

    // Granting the right now changes nothing for the running session: the entry still answers from
    // the flag set at sign-in and refuses.
    setDenied(2, 2, false);
    responder.clear();
    main->menuEntry(QStringLiteral("Gen"), 10);
    EXPECT_EQ(responder.lastText(), QStringLiteral("You do not have access to welcome screen."));
    EXPECT_EQ(responder.lastTitle(), kNotAllowed);

    // Only a new sign-in reads right 2 again. The window is looked up afresh through the Parent
    // returned here, not through the earlier pointer.
    main = signIn(2, QStringLiteral("pw"));
    EXPECT_TRUE(main->session().MDXWelcome);
    EXPECT_TRUE(main->childWindow(QStringLiteral("Navigation"))->parentWidget()->isVisible());
}

} // namespace
