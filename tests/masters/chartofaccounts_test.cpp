/*
 * Checks the account browser alone and as the modal picker of two editors. CAType on the Parent
 * singleton decides which accounts it lists: 210 gives the suppliers, 1 gives the whole chart. It
 * is shared state, so a test that builds the browser itself sets it first. In the picker tests the
 * opener's Find button starts the browser, a queued timer acts inside it, and a double click
 * closes it and moves the opener to the chosen account.
 */
#include "masters/accounteditor.h"
#include "masters/chartofaccounts.h"
#include "masters/chartlist.h"
#include "masters/modifyaccounts.h"
#include "shell/parent.h"
#include "signedinfixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace meridex;

namespace {

// Adds accounts whose names contain characters that are special in SQL, plus one account whose sub
// type does not exist.
class ChartBrowserTest : public SignedInFixture
{
protected:
    void SetUp() override
    {
        SignedInFixture::SetUp();
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO AccLevel2 (Level2ID, L2AccName, TypeID) "
                                             "VALUES (21002, 'Importers', 210)")));
        // The names hold a percent sign, quotes and an underscore, so a search that treated them
        // as patterns or broke on a quote would show. 'Orphan' points at sub type 12099, which is
        // not inserted here. Default is an SQL keyword and needs its double quotes.
        ASSERT_TRUE(db().exec(QStringLiteral(
            "INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID, \"Default\") VALUES "
            "(21001002, '50% Off ''Deals''', 210, 21001, 0), (21001003, 'Plain_Supplier', 210, "
            "21001, 0), "
            "(21002001, 'Chen Imports', 210, 21002, 0), (12001002, 'Orphan', 120, 12099, 0)")));
    }

    // Reads column 1, where code and name stand together with two spaces between them.
    static QStringList accountTexts(const ChartofAccounts &browser)
    {
        QStringList texts;
        const QAbstractItemModel *grid = browser.InvGrid->model();
        for (int row = 0; row < grid->rowCount(); ++row)
            texts << grid->index(row, 1).data().toString();
        return texts;
    }
};

} // namespace

TEST_F(ChartBrowserTest, ListsTheOpenersAccountsAndFiltersLiterally)
{
    Parent::instance()->CAType = 210;
    ChartofAccounts browser;
    EXPECT_EQ(accountTexts(browser),
              (QStringList{"21001001  Retail / Cash Purchase", "21001002  50% Off 'Deals'",
                           "21001003  Plain_Supplier", "21002001  Chen Imports"}));
    // Columns 3 and 5 carry the main type and the sub type in the same form of code and name.
    EXPECT_EQ(browser.InvGrid->model()->index(0, 3).data().toString(), "210  Suppliers");
    EXPECT_EQ(browser.InvGrid->model()->index(3, 5).data().toString(), "21002  Importers");
    for (int hidden : {0, 2, 4})
        EXPECT_TRUE(browser.InvGrid->isColumnHidden(hidden)) << hidden;
    EXPECT_EQ(browser.ACode->text(), "21001001");

    struct Case
    {
        const char *typed;
        QStringList shown;
    };
    const Case cases[] = {
        {"%", {"21001002  50% Off 'Deals'"}},
        {"'", {"21001002  50% Off 'Deals'"}},
        {"_", {"21001003  Plain_Supplier"}},
        {"import", {"21002001  Chen Imports"}}, // the sub type's text matches too, any case
        {"21001",
         {"21001001  Retail / Cash Purchase", "21001002  50% Off 'Deals'",
          "21001003  Plain_Supplier"}},
    };
    for (const Case &c : cases) {
        // Key clicks add to what the box already holds, so Refresh has to empty it before each
        // case.
        browser.RefBttn->click();
        QTest::keyClicks(browser.SearchBox, QString::fromUtf8(c.typed));
        EXPECT_EQ(accountTexts(browser), c.shown) << c.typed;
    }

    // A search that shows nothing stays until "Refresh".
    browser.RefBttn->click();
    // The first z already leaves no rows. Backspace then shortens the text to "z", yet the list
    // stays empty and so does the code box.
    QTest::keyClicks(browser.SearchBox, QStringLiteral("zz"));
    EXPECT_TRUE(accountTexts(browser).isEmpty());
    EXPECT_EQ(browser.ACode->text(), "");
    QTest::keyClick(browser.SearchBox, Qt::Key_Backspace);
    EXPECT_TRUE(accountTexts(browser).isEmpty());
    browser.RefBttn->click();
    EXPECT_EQ(browser.SearchBox->text(), "");
    EXPECT_EQ(accountTexts(browser).size(), 4);

    // Emptying the box while rows are shown reloads the whole list.
    QTest::keyClicks(browser.SearchBox, QStringLiteral("C"));
    // Unlike the case above, "C" still matches rows, so emptying the box brings all four back.
    QTest::keyClick(browser.SearchBox, Qt::Key_Backspace);
    EXPECT_EQ(accountTexts(browser).size(), 4);
}

TEST_F(ChartBrowserTest, AllAccountsForTheChartEditorWithoutOrphans)
{
    Parent::instance()->CAType = 1;
    ChartofAccounts browser;
    const QStringList texts = accountTexts(browser);
    // Three of the four accounts added in SetUp are counted. The orphan is left out because its
    // sub type cannot be found.
    EXPECT_EQ(texts.size(),
              25 + 3); // the delivered accounts and the three suppliers; not the orphan
    EXPECT_FALSE(texts.contains("12001002  Orphan"));
    EXPECT_EQ(texts.first(), "10001001  Cash in Hand");
}

TEST_F(ChartBrowserTest, DoubleClickMovesTheOpenerToTheAccount)
{
    AccountEditor suppliers(AccountGroupKind::Suppliers);
    suppliers.show();
    QString opened;
    // Find blocks until the modal browser closes, so the timer must be queued before the click; it
    // runs in the browser's event loop.
    QTimer::singleShot(0, [&] {
        auto *browser = qobject_cast<ChartofAccounts *>(QApplication::activeModalWidget());
        ASSERT_NE(browser, nullptr);
        opened = browser->windowTitle();
        // Row 3 is 21002001 in code order. It lies in the second sub type, so the opener has to
        // move both of its lists.
        browser->InvGrid->setCurrentIndex(browser->InvGrid->model()->index(3, 1));
        browser->InvGrid_DblClick();
    });
    suppliers.FindBttn->click();
    EXPECT_EQ(opened, "Chart of Accounts");
    // The suppliers editor set CAType itself; this test never does.
    EXPECT_EQ(Parent::instance()->CAType, 210);
    EXPECT_EQ(suppliers.SubCode->text(), "21002");
    EXPECT_EQ(suppliers.L2List->currentItem()->text(), "Importers");
    EXPECT_EQ(suppliers.AccCode->text(), "21002001");
    EXPECT_EQ(suppliers.AccCodeTxt->text(), "Chen Imports");
    EXPECT_EQ(suppliers.L3List->currentItem()->text(), "Chen Imports");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(ChartBrowserTest, DoubleClickMovesTheChartEditorAcrossMainTypes)
{
    ModifyAccounts chart;
    chart.show();
    QTimer::singleShot(0, [&] {
        auto *browser = qobject_cast<ChartofAccounts *>(QApplication::activeModalWidget());
        ASSERT_NE(browser, nullptr);
        // The search leaves a single row, which becomes current, so the double click needs no
        // index set first.
        QTest::keyClicks(browser->SearchBox, QStringLiteral("Chen"));
        browser->InvGrid_DblClick();
    });
    chart.FindBttn->click();
    // The chart editor must change its main type as well, before the sub type and account can be
    // shown.
    EXPECT_EQ(chart.MainCode->text(), "210");
    EXPECT_EQ(chart.L1List->currentItem()->text(), "Suppliers");
    EXPECT_EQ(chart.SubCode->text(), "21002");
    EXPECT_EQ(chart.AccCode->text(), "21002001");
}
