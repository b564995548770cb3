/*
 * Tests the sign-in window from Load() to the main window it opens, and the words given when the
 * data file cannot be used. The LoginFormTest cases change rows in the fixture's data file, then
 * drive the window directly or through signIn(). They judge the result by Parent::instance(),
 * which stays null when sign-in is refused, by the session it holds and by the messages the
 * responder collected. The DataFileFailure cases do without the fixture: one checks the wording
 * alone, the others build their own folders and make them current, because the data file is looked
 * up relative to the current directory.
 */
#include "crashleft.h"
#include "fulldisk.h"
#include "platform/db/datafilefailure.h"
#include "platform/db/datafilelock.h"
#include "shell/loginform.h"
#include "shell/parent.h"
#include "signedinfixture.h"

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace meridex;

namespace {

class LoginFormTest : public SignedInFixture
{
protected:
    // Signing in is the subject here, so the fixture must not do it first; each test prepares its
    // rows and then signs in itself.
    LoginFormTest() { mSignInAtStart = false; }

    // A failed ASSERT leaves only this helper: the test is marked as failed but carries on after
    // the call.
    void exec(const QString &sql, const QVariantList &params = {})
    {
        QString error;
        ASSERT_TRUE(db().exec(sql, params, &error)) << error.toStdString();
    }

    // Sets columns of company 1's row; the other starter companies stay as delivered.
    void setCompany(const QString &column, const QVariant &value)
    {
        // A column name cannot be bound as a parameter, so it is pasted into the statement while
        // the value is bound.
        exec(QStringLiteral("UPDATE Companies SET %1 = ? WHERE CompanyID = 1").arg(column),
             {value});
    }

    // Whether table still holds the row whose key column is code.
    bool kept(const char *table, const char *key, const QVariant &code)
    {
        // True for exactly one row, so key has to be a column that is unique in its table.
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                               .arg(QLatin1String(table), QLatin1String(key)),
                           {code})
                   .toInt()
               == 1;
    }

    // Keeps the order of the list, so comparing the result checks the sorting as well as the
    // entries.
    QStringList listTexts(QComboBox *list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->itemText(i);
        return texts;
    }
};

TEST_F(LoginFormTest, PasswordMustMatchExactly)
{
    struct Case
    {
        const char *typed;
        bool accepted;
    };
    // The refused entries differ from the stored "admin" by case, by a trailing space or by being
    // empty, so neither folding case nor trimming may creep into the comparison.
    const Case cases[] = {
        {"Admin", false}, {"admin ", false}, {"", false}, {"ADMIN", false}, {"admin", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // Each try starts with no messages, so the last text belongs to this entry and not to the
        // one before.
        responder.clear();
        Parent *main = signIn(1, QString::fromLatin1(c.typed));
        if (c.accepted) {
            ASSERT_NE(main, nullptr);
            EXPECT_EQ(main->session().MDXUser, 1);
            EXPECT_EQ(main->session().UName, QStringLiteral("Administrator"));
            // Searches every text rather than the last one, so an earlier refusal in the same try
            // would be noticed too.
            EXPECT_FALSE(responder.texts().contains(
                QStringLiteral("The password provided is incorrect! Please try again!")));
        } else {
            EXPECT_EQ(main, nullptr);
            ASSERT_FALSE(responder.messages().isEmpty());
            EXPECT_EQ(responder.lastText(),
                      QStringLiteral("The password provided is incorrect! Please try again!"));
            EXPECT_EQ(responder.lastTitle(), QStringLiteral("Wrong Password"));
        }
    }
}

TEST_F(LoginFormTest, WrongPasswordEmptiesTheBoxAndKeepsTheWindow)
{
    LoginForm login;
    ASSERT_TRUE(login.Load());
    login.PWD->setText(QStringLiteral("nope"));
    login.OkBttn->click();
    // The refusal itself empties the box; the test does not touch it after the click.
    EXPECT_EQ(login.PWD->text(), QString());
    EXPECT_EQ(Parent::instance(), nullptr);
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Wrong Password"));
}

// "Continue" is the window's default button: Enter (either key) in the password box or in any of
// its lists presses it, once; on another button Enter is that button's and signs no one in.
TEST_F(LoginFormTest, EnterInABoxPressesContinue)
{
    using Pick = QWidget *(*)(LoginForm &);
    // The cases name a widget through a function because each case builds its own LoginForm, so
    // there is no widget to point to when the table is made. The lambdas capture nothing, which
    // lets them convert to the plain function pointer Pick.
    const Pick company = [](LoginForm &l) -> QWidget * { return l.CompanyList; };
    const Pick year = [](LoginForm &l) -> QWidget * { return l.FYear; };
    const Pick user = [](LoginForm &l) -> QWidget * { return l.UserCombo; };
    const Pick password = [](LoginForm &l) -> QWidget * { return l.PWD; };
    const Pick setDefault = [](LoginForm &l) -> QWidget * { return l.SetDefault; };
    struct Case
    {
        const char *box;
        Pick pick;
        Qt::Key key;
        const char *password;
        bool signsIn;
    };
    const Case cases[] = {
        {"Company", company, Qt::Key_Return, "admin", true},
        {"Financial Year", year, Qt::Key_Return, "admin", true},
        {"Financial Year, keypad Enter", year, Qt::Key_Enter, "admin", true},
        {"Login", user, Qt::Key_Return, "admin", true},
        {"Password", password, Qt::Key_Return, "admin", true},
        {"Company, wrong password", company, Qt::Key_Return, "nope", false},
        {"Password, wrong password", password, Qt::Key_Enter, "nope", false},
        {"Set as Default", setDefault, Qt::Key_Return, "admin", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.box);
        // Ends what an earlier case signed in. Otherwise Parent::instance() would still be set and
        // a case that must not sign in would look as if it had.
        signOut();
        LoginForm login;
        ASSERT_TRUE(login.Load());
        login.show();
        // A widget only becomes QApplication::focusWidget() in the active window, so the window
        // has to be shown and active before setFocus() and the key press.
        QApplication::setActiveWindow(&login);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&login));
        login.PWD->setText(QString::fromLatin1(c.password));
        QWidget *target = c.pick(login);
        target->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), target);
        responder.clear();
        QTest::keyClick(target, c.key);
        EXPECT_EQ(Parent::instance() != nullptr, c.signsIn) << responder.lastText().toStdString();
        // Depends on the password alone, not on signsIn. "Set as Default" has the right password
        // and signs no one in, so it expects 0 refusals: Enter never reached Continue. "Company,
        // wrong password" expects exactly 1; a key that pressed the button twice would give 2.
        const bool wrong = QString::fromLatin1(c.password) != u"admin";
        EXPECT_EQ(responder.titles().count(QStringLiteral("Wrong Password")), wrong ? 1 : 0);
        EXPECT_EQ(login.isVisible(), !c.signsIn);
    }
}

TEST_F(LoginFormTest, ComparesWithThePasswordOfTheUserShown)
{
    addUser(2, QStringLiteral("clerk"), QStringLiteral("Secret2"));
    LoginForm login;
    ASSERT_TRUE(login.Load());
    // Entries are found by the UserID stored as item data, so the test does not depend on their
    // order.
    login.UserCombo->setCurrentIndex(login.UserCombo->findData(1));
    login.PWD->setText(QStringLiteral("Secret2"));
    login.OkBttn->click();
    EXPECT_EQ(Parent::instance(), nullptr);

    login.UserCombo->setCurrentIndex(login.UserCombo->findData(2));
    // Typed again because the refusal above emptied the box. The same word fails for user 1 and
    // passes for user 2, so the stored password must be that of the user selected at the click.
    login.PWD->setText(QStringLiteral("Secret2"));
    login.OkBttn->click();
    ASSERT_NE(Parent::instance(), nullptr);
    EXPECT_EQ(Parent::instance()->session().MDXUser, 2);
    EXPECT_EQ(Parent::instance()->session().UName, QStringLiteral("clerk"));
}

TEST_F(LoginFormTest, EmptyStoredPasswordAcceptsOnlyAnEmptyEntry)
{
    // REPLACE makes the row certain even if the data file already has a user 3. The password is
    // NULL rather than an empty string, and sign-in has to treat it as empty: "x" is refused and
    // no entry at all is accepted.
    exec(QStringLiteral(
        "INSERT OR REPLACE INTO Users (UserID, UserName, Password) VALUES (3, 'reset', NULL)"));
    EXPECT_EQ(signIn(3, QStringLiteral("x")), nullptr);
    EXPECT_NE(signIn(3, QString()), nullptr);
}

TEST_F(LoginFormTest, OffersOnlyActiveCompaniesSortedByName)
{
    // The flag reads the other way round from its name: Active = 0 puts a company in the list and
    // Active = 1 takes it out. After these two updates company 3 is offered, as is company 1,
    // whose row keeps its flag, while the rest are not.
    exec(QStringLiteral("UPDATE Companies SET Active = 0, name = ? WHERE CompanyID = 3"),
         {QStringLiteral("Alpha Traders")});
    exec(QStringLiteral("UPDATE Companies SET Active = 1 WHERE CompanyID <> 1 AND CompanyID <> 3"));
    const QString first =
        db().scalar(QStringLiteral("SELECT name FROM Companies WHERE CompanyID = 1")).toString();

    LoginForm login;
    ASSERT_TRUE(login.Load());
    QStringList expected{first, QStringLiteral("Alpha Traders")};
    // Company 1 keeps the name it came with, so the expected order is worked out here instead of
    // being written down.
    expected.sort(Qt::CaseInsensitive);
    EXPECT_EQ(listTexts(login.CompanyList), expected);
    // findData() gives -1 for an entry that is not in the list; company 2 has Active = 1.
    EXPECT_EQ(login.CompanyList->findData(2), -1);
}

TEST_F(LoginFormTest, StockMovementSetsTheFiveFlags)
{
    // Whether inward gate passes, purchase bills, outward gate passes, delivery challans and
    // sale invoices move stock.
    struct Case
    {
        QVariant stockMovement;
        StockMovementFlags moves;
    };
    // The tens digit picks the inward side (1 gate passes, 2 purchase bills) and the units digit
    // the outward side (1 gate passes, 2 delivery challans, 3 sale invoices). So 12 gives inward
    // gate passes with delivery challans. Both digits must be in range: 14 has a good first digit
    // and 31 a good second one, yet each sets no flag at all, the same as 0 and NULL.
    const Case cases[] = {
        {11, {true, false, true, false, false}},
        {12, {true, false, false, true, false}},
        {13, {true, false, false, false, true}},
        {21, {false, true, true, false, false}},
        {22, {false, true, false, true, false}},
        {23, {false, true, false, false, true}},
        {0, {}},
        {14, {}},
        {31, {}},
        {QVariant(), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stockMovement.toString().toStdString());
        // The column is changed before each sign-in because the flags are read into the session at
        // that point.
        setCompany(QStringLiteral("StockMovement"), c.stockMovement);
        Parent *main = signIn();
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(main->session().StockMovement, c.moves);
    }
}

TEST_F(LoginFormTest, FillsTheCompanyHeadingAndSettings)
{
    // The empty columns are chosen to show two different rules: a NULL email still leaves the
    // label "E-Mail: ", while an empty salestaxreg leaves the whole line empty. Status = 1 becomes
    // Posting::Automatic.
    exec(QStringLiteral(
        "UPDATE Companies SET name = 'Acme', address = '1 Mall Road', telephones = '042-1234',"
        " fax = '042-9999', email = NULL, salestaxreg = '', ntn = '77-1', Status = 1,"
        " currencyname = 'Rupees', ccode = 'Rs', stocklocationid = 3, QF = 2, QTM = 600,"
        " SIFtax = 14, SITMtax = 900 WHERE CompanyID = 1"));
    Parent *main = signIn();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->session().BizName, QStringLiteral("Acme"));
    EXPECT_EQ(main->session().BizAdd, QStringLiteral("1 Mall Road"));
    EXPECT_EQ(main->session().BizTel, QStringLiteral("Tel: 042-1234   Fax: 042-9999"));
    EXPECT_EQ(main->session().BizEMail, QStringLiteral("E-Mail: "));
    EXPECT_EQ(main->session().BizGST, QString());
    EXPECT_EQ(main->session().BizNTN, QStringLiteral("N.T.N.: 77-1"));
    EXPECT_EQ(main->session().AutoPost, Posting::Automatic);
    EXPECT_EQ(main->session().CurrencyName, QStringLiteral("Rupees"));
    EXPECT_EQ(main->session().CurrencySymbol, QStringLiteral("Rs"));
    EXPECT_EQ(main->session().SLocation, 3);
    EXPECT_EQ(main->session().QuoteType, 2);
    EXPECT_EQ(main->session().QuoteTM, 600);
    EXPECT_EQ(main->session().InvoiceTypeTax, 14);
    EXPECT_EQ(main->session().InvoiceTMTax, 900);
    EXPECT_EQ(main->session().CompanyID, 1);

    // Turns the optional parts round. Without a fax the telephone line ends after the number, with
    // neither the "Fax:" label nor the spaces before it, and a filled salestaxreg now brings its
    // label along.
    exec(QStringLiteral("UPDATE Companies SET fax = NULL, salestaxreg = 'GST-5', email = 'a@b.c' "
                        "WHERE CompanyID = 1"));
    // The session is filled at sign-in, so the changed row shows only after signing in again; the
    // pointer is taken anew with it.
    main = signIn();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->session().BizTel, QStringLiteral("Tel: 042-1234"));
    EXPECT_EQ(main->session().BizGST, QStringLiteral("G.S.T. Regn. No: GST-5"));
    EXPECT_EQ(main->session().BizEMail, QStringLiteral("E-Mail: a@b.c"));
}

TEST_F(LoginFormTest, StatusBarAndCaptionShowTheSignedInYearAndCompany)
{
    exec(QStringLiteral(
        "INSERT INTO FinancialYear (FYID, FinancialYearStart, FinancialYearEnd, Abbreviation)"
        " VALUES (90, '2007-07-01', '2008-06-30', '2007-08')"));
    exec(QStringLiteral("UPDATE Companies SET name = 'Acme Traders' WHERE CompanyID = 1"));
    {
        // The block ends this Parent before signIn() brings up another, so the checks after it
        // look at the signed-in window.
        Parent before; // as it is built, before sign-in fills it
        EXPECT_EQ(before.statusPanelText(2), QStringLiteral("Financial Year"));
        EXPECT_EQ(before.windowTitle(), QStringLiteral("Meridex"));
    }
    Parent *main = signIn(1, QStringLiteral("admin"), 1, 90);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->session().FYID, 90);
    EXPECT_EQ(main->session().FYStart, QDate(2007, 7, 1));
    EXPECT_EQ(main->session().FYEnd, QDate(2008, 6, 30));
    // The panel text has two spaces on either side of "To" and before the first date, and the
    // comparison is exact.
    EXPECT_EQ(main->statusPanelText(2),
              QStringLiteral("Financial Year Starting From  Jul 1, 2007  To  Jun 30, 2008"));
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Meridex - Acme Traders"));
    EXPECT_TRUE(main->isVisible());
}

TEST_F(LoginFormTest, SetAsDefaultIsProposedAtTheNextStart)
{
    addUser(2, QStringLiteral("clerk"), QStringLiteral("pw"));
    // Active = 0 makes company 4 selectable; otherwise findData(4) below could give -1 and clear
    // the choice.
    exec(QStringLiteral("UPDATE Companies SET Active = 0 WHERE CompanyID = 4"));
    exec(QStringLiteral(
        "INSERT INTO FinancialYear (FYID, FinancialYearStart, FinancialYearEnd, Abbreviation)"
        " VALUES (90, '2007-07-01', '2008-06-30', '2007-08')"));
    {
        LoginForm login;
        ASSERT_TRUE(login.Load());
        login.UserCombo->setCurrentIndex(login.UserCombo->findData(2));
        login.CompanyList->setCurrentIndex(login.CompanyList->findData(4));
        login.FYear->setCurrentIndex(login.FYear->findData(90));
        login.SetDefault->click();
        // Leaves through Exit without a password, so the three choices can only have been saved by
        // the click on SetDefault and not by a sign-in.
        login.ExitBttn->click();
    }
    // A second form reads the choices back from the data file. None of them may come from the
    // first form, which is gone by now.
    LoginForm next;
    ASSERT_TRUE(next.Load());
    EXPECT_EQ(next.UserCombo->currentData().toInt(), 2);
    EXPECT_EQ(next.CompanyList->currentData().toInt(), 4);
    EXPECT_EQ(next.FYear->currentData().toInt(), 90);
    EXPECT_EQ(
        next.CompanyList->currentText(),
        db().scalar(QStringLiteral("SELECT name FROM Companies WHERE CompanyID = 4")).toString());
}

TEST_F(LoginFormTest, DefaultMatchingNoEntryIsProposedEmptyAndContinueAsksForAChoice)
{
    // Active = 1 takes company 2 out of the list while businessinfo still names it as the default,
    // so the default has no entry to match.
    exec(QStringLiteral("UPDATE Companies SET Active = 1 WHERE CompanyID = 2"));
    exec(QStringLiteral("UPDATE businessinfo SET companyid = 2"));
    LoginForm login;
    ASSERT_TRUE(login.Load());
    // No entry is selected, instead of falling back to the first company, so nobody signs in to a
    // company they did not choose.
    EXPECT_EQ(login.CompanyList->currentIndex(), -1);
    login.PWD->setText(QStringLiteral("admin"));
    login.OkBttn->click();
    // The password is right here; the missing company alone stops the sign-in.
    EXPECT_EQ(Parent::instance(), nullptr);
    EXPECT_EQ(responder.lastText(),
              QStringLiteral("Please choose a login, a company and a financial year."));

    login.CompanyList->setCurrentIndex(login.CompanyList->findData(1));
    // Entered again so that this second try does not depend on whether the refusal kept the box
    // filled.
    login.PWD->setText(QStringLiteral("admin"));
    login.OkBttn->click();
    EXPECT_NE(Parent::instance(), nullptr);
}

TEST_F(LoginFormTest, OpeningRemovesCatalogueRowsWithoutAParentCode)
{
    // Lets the rows with missing parents be written. SQLite applies this setting per connection,
    // and it is switched back on before the form loads.
    exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
    exec(QStringLiteral(
        "INSERT INTO StockLevel2 (SubCatID, SubCatName, CatID) VALUES ('X01', 'orphan', NULL)"));
    exec(QStringLiteral("INSERT INTO StockLevel2 (SubCatID, SubCatName, CatID) VALUES ('Y01', "
                        "'lost parent', 'Y')"));
    exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    LoginForm login;
    ASSERT_TRUE(login.Load());
    // Only a missing code counts as lost. X01 has no CatID and goes; Y01 keeps the code 'Y' and
    // stays although it was written as having lost its parent.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM StockLevel2 WHERE SubCatID = 'X01'"))
                  .toInt(),
              0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM StockLevel2 WHERE SubCatID = 'Y01'"))
                  .toInt(),
              1);
}

// Sign-in clears the chart rows that lost their parent, but never one that has lines: the
// reports list such an account as not in the chart instead of dropping its lines.
TEST_F(LoginFormTest, SignInKeepsTheChartRowsThatHaveLines)
{
    // Both sub-types lack a TypeID, so what lies under them decides. 99001 stays because its
    // account 99001001 has a line. 99002 goes together with its only account 99002001, which has
    // no line and no Level1ID.
    exec(QStringLiteral("INSERT INTO AccLevel2 (Level2ID, L2AccName, TypeID) VALUES "
                        "(99001, 'Lost with lines', NULL), (99002, 'Lost without lines', NULL)"));
    exec(QStringLiteral(
        "INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID) VALUES "
        "(99001001, 'With lines', NULL, 99001), (99002001, 'Without lines', NULL, 99002), "
        "(99001002, 'No sub type', 100, NULL)"));
    // Lines need a document to belong to, so they are added to an opening balance that is already
    // in the data file.
    const QVariant opening =
        db().scalar(QStringLiteral("SELECT TranNo FROM Transactions WHERE TranType = 11 LIMIT 1"));
    exec(QStringLiteral(
             "INSERT INTO SubTransactions (TranNo, AccCode, Debit) VALUES (?, 99001001, 1000000)"),
         {opening});
    // The credit equals the debit above, so the two lines leave the document's balance unchanged.
    // It also gives a line to 99001002, the account that lacks its sub-type, which must therefore
    // stay.
    exec(QStringLiteral(
             "INSERT INTO SubTransactions (TranNo, AccCode, Credit) VALUES (?, 99001002, 1000000)"),
         {opening});

    LoginForm login;
    QString error;
    // The clearing is done by Load() itself; no password is entered in this test.
    ASSERT_TRUE(login.Load(&error)) << error.toStdString();
    EXPECT_TRUE(kept("AccLevel3", "AccCode", 99001001));
    EXPECT_TRUE(kept("AccLevel3", "AccCode", 99001002));
    EXPECT_FALSE(kept("AccLevel3", "AccCode", 99002001));
    EXPECT_TRUE(kept("AccLevel2", "Level2ID", 99001));
    EXPECT_FALSE(kept("AccLevel2", "Level2ID", 99002));
}

// Sign-in clears the items and sub-categories that lost their parent, but never an item that
// stock lines name, nor a sub-category with such an item under it: the stock reports would drop
// those lines.
TEST_F(LoginFormTest, SignInKeepsTheCatalogueRowsThatHaveStockLines)
{
    // Neither sub-category has a CatID. ZS1 must stay for the sake of ZI4, which has a line; ZS2
    // has only ZI5 under it, which has none, so it goes.
    exec(QStringLiteral("INSERT INTO StockLevel2 (SubCatID, SubCatName, CatID) VALUES "
                        "('ZS1', 'Lost with lines', NULL), ('ZS2', 'Lost without lines', NULL)"));
    exec(QStringLiteral("INSERT INTO StockLevel3 (ItemCode, ItemName, CatID, SubCatID) VALUES "
                        "('ZI1', 'No sub-category, lines', 'MED', NULL), "
                        "('ZI2', 'No category, lines', NULL, 'ZS9'), "
                        "('ZI3', 'No sub-category, no lines', 'MED', NULL), "
                        "('ZI4', 'Under a lost sub-category, lines', 'MED', 'ZS1'), "
                        "('ZI5', 'Under a lost sub-category, no lines', 'MED', 'ZS2')"));
    const QVariant opening =
        db().scalar(QStringLiteral("SELECT TranNo FROM Transactions WHERE TranType = 11 LIMIT 1"));
    // ZI3 and ZI5 get no line. ZI1 and ZI2 each lack one of their two codes, so their lines alone
    // keep them.
    for (const char *item : {"ZI1", "ZI2", "ZI4"})
        exec(QStringLiteral("INSERT INTO StockFlow (TranNo, Serial, ItemCode, StockIn) "
                            "VALUES (?, 1, ?, 12.345)"),
             {opening, QString::fromLatin1(item)});

    LoginForm login;
    QString error;
    ASSERT_TRUE(login.Load(&error)) << error.toStdString();
    EXPECT_TRUE(kept("StockLevel3", "ItemCode", QStringLiteral("ZI1")));
    EXPECT_TRUE(kept("StockLevel3", "ItemCode", QStringLiteral("ZI2")));
    EXPECT_FALSE(kept("StockLevel3", "ItemCode", QStringLiteral("ZI3")));
    EXPECT_TRUE(kept("StockLevel3", "ItemCode", QStringLiteral("ZI4")));
    // ZI5 stays even without lines, since both of its own codes were filled; only the sub-category
    // above it is removed.
    EXPECT_TRUE(kept("StockLevel3", "ItemCode", QStringLiteral("ZI5")));
    EXPECT_TRUE(kept("StockLevel2", "SubCatID", QStringLiteral("ZS1")));
    EXPECT_FALSE(kept("StockLevel2", "SubCatID", QStringLiteral("ZS2")));
}

// Sign-in's own writes on a full disk (the defaults it keeps, the year's closing stock it hands
// to the company signing in) say what is full and what to do, and the main window does not open.
// Triggers fail the writes with the engine's text of a full disk: no disk can be made full for
// the sign-in window's own connection.
TEST_F(LoginFormTest, WritesOnAFullDiskSayWhatIsFullAndWhatToDo)
{
    // One trigger for each write: this one stops the click on SetDefault, the next one the closing
    // stock written after Continue. RAISE(ABORT) fails the statement with the given text, so it
    // arrives the way an engine error would.
    exec(QStringLiteral("CREATE TRIGGER FullOnDefaults BEFORE UPDATE ON BusinessInfo BEGIN "
                        "SELECT RAISE(ABORT, 'database or disk is full'); END"));
    exec(QStringLiteral("CREATE TRIGGER FullOnClosingStock BEFORE UPDATE ON Transactions BEGIN "
                        "SELECT RAISE(ABORT, 'database or disk is full'); END"));
    // The path is expected in full and with the platform's separators, although
    // defaultDataFilePath() may be relative. The comparisons use startsWith(), so text may follow
    // the engine's words.
    const QString words =
        QStringLiteral("The disk that holds the data file \"")
        + QDir::toNativeSeparators(
            QDir::current().absoluteFilePath(Connection::defaultDataFilePath()))
        + QStringLiteral("\" is full, so the change could not be written.\nMake room on it "
                         "(delete or move files you do not need), then try again.\n\nDetails: "
                         "database or disk is full");
    LoginForm login;
    ASSERT_TRUE(login.Load());
    login.SetDefault->click();
    EXPECT_TRUE(responder.lastText().startsWith(words)) << responder.lastText().toStdString();

    // Without this the check after Continue could pass on the message left by SetDefault, because
    // both start with the same words.
    responder.clear();
    login.PWD->setText(QStringLiteral("admin"));
    login.OkBttn->click();
    // The password was right, so it is the failed write that keeps the main window from opening.
    EXPECT_EQ(Parent::instance(), nullptr);
    EXPECT_TRUE(responder.lastText().startsWith(words)) << responder.lastText().toStdString();
}

// A data file the program cannot use is named in full, with what is wrong in words and what to
// do; the engine's text follows as a detail.
TEST(DataFileFailure, SaysWhatIsWrongAndWhatToDo)
{
    // The engine's text goes in; the other two are fragments that must appear in the message, one
    // saying what is wrong and one what to do about it.
    struct Case
    {
        const char *engine;
        const char *wrong;
        const char *toDo;
    };
    // The engine's reason often follows a general phrase such as "Unable to fetch row", so
    // dataFileFailure() has to find it inside the text and cannot compare the whole.
    const Case cases[] = {
        {"Unable to execute statement file is not a database", "is not a Meridex data file",
         "latest back-up"},
        {"Unable to fetch row attempt to write a readonly database", "is read-only",
         "Allow your user to change the file"},
        {"Unable to begin transaction database is locked", "is in use by another program",
         "then start Meridex again"},
        {"Unable to execute statement database or disk is full", "is full", "Make room on it"},
        {"Unable to open database file", "could not be opened", "Check that the file"},
    };
    const QString path =
        QDir::current().absoluteFilePath(QStringLiteral("Uninstall/Uninstall.MDB"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.engine);
        // The path goes in relative and must come out absolute, so that the user can find the
        // file.
        const QString text = dataFileFailure(QStringLiteral("Uninstall/Uninstall.MDB"),
                                             QString::fromLatin1(c.engine));
        EXPECT_TRUE(text.contains(u'"' + QDir::toNativeSeparators(path) + u'"'))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.wrong))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.toDo))) << text.toStdString();
        // The engine's text has to close the message unchanged, whatever wording was chosen before
        // it.
        EXPECT_TRUE(text.endsWith(QStringLiteral("Details: ") + QString::fromLatin1(c.engine)));
    }
}

// Start-up with a data file that is no database, one of a newer version (left untouched) and
// one another program holds locked.
TEST(DataFileFailure, StartUpRefusesWithTheWordedReason)
{
    QTemporaryDir folder;
    const QString working = QDir::currentPath();
    // The form looks for Uninstall/Uninstall.MDB below the current directory, so changing the
    // directory is what makes it open the files prepared here.
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    ASSERT_TRUE(QDir().mkpath(QStringLiteral("Uninstall")));
    const QString path = folder.filePath(QStringLiteral("Uninstall/Uninstall.MDB"));
    // The form is destroyed before the message is returned, so each step starts with a new one.
    // EXPECT is used because an ASSERT cannot stand in a function that returns a value.
    const auto startUp = [] {
        LoginForm login;
        QString error;
        EXPECT_FALSE(login.Load(&error));
        return error;
    };

    {
        // The block closes the file, so all 4096 bytes are on disk before the form tries it. They
        // do not begin with the header SQLite looks for, so the engine rejects the file.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
    }
    QString error = startUp();
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("is not a Meridex data file")))
        << error.toStdString();

    ASSERT_TRUE(QFile::remove(path));
    int indexes = 0;
    {
        // Opening a path that does not exist makes a complete data file, so the only thing that
        // sets this one apart is its version number and one index more.
        Connection newer;
        ASSERT_TRUE(newer.open(path));
        ASSERT_TRUE(newer.exec(QStringLiteral("PRAGMA user_version = 99")));
        // Counted before IX_Newer is added, so the file should hold indexes + 1 after the refused
        // start. A lower count would mean that the start had removed an index before it noticed
        // the version.
        indexes =
            newer.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index'"))
                .toInt();
        ASSERT_TRUE(newer.exec(QStringLiteral("CREATE INDEX IX_Newer ON Transactions (DocNo2)")));
    }
    error = startUp();
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("written by a newer version of Meridex")))
        << error.toStdString();
    {
        Connection look;
        ASSERT_TRUE(look.open(folder.filePath(QStringLiteral("look.db"))));
        // Attached to a different data file instead of being opened as one, so that
        // Connection::open() does not run on it and the check sees what the refused start left
        // behind.
        ASSERT_TRUE(look.exec(QStringLiteral("ATTACH DATABASE ? AS f"), {path}));
        EXPECT_EQ(
            look.scalar(QStringLiteral("SELECT COUNT(*) FROM f.sqlite_master WHERE type = 'index'"))
                .toInt(),
            indexes + 1)
            << "the newer file keeps every index";
        EXPECT_EQ(look.scalar(QStringLiteral("PRAGMA f.user_version")).toInt(), 99);
    }

    {
        Connection other;
        // The file marked as version 99 has to go first, or the version would be the reason for
        // refusing and not the lock.
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_TRUE(other.open(path));
        // The transaction stays open across startUp() and is rolled back only afterwards, so the
        // form meets the lock for the whole of its attempt.
        ASSERT_TRUE(other.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        error = startUp();
        other.exec(QStringLiteral("ROLLBACK"));
    }
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("is in use by another program")))
        << error.toStdString();
    // Put back because relative paths in later tests of the same process depend on it, and so that
    // the temporary folder is no longer the current one when it is deleted.
    QDir::setCurrent(working);
}

// Starting on a full disk, as the program starts (its lock, then the sign-in window's opening):
// the lock needs no room, so a data file that is there opens as on any other day, and a new one
// that cannot be made or filled says that the disk is full and leaves nothing behind. A crash
// that left the data file's log without its index says so too (the engine finds no room to make
// the index, and tells an I/O error), and the file and its log stay.
TEST(DataFileFailure, StartUpOnAFullDisk)
{
    struct Case
    {
        const char *name;
        bool dataFileThere;
        bool folderThere;
        bool noFileLeft; // not even an empty file can be made
        bool starts;
        bool crashed = false; // the data file is there as a crash left it, its log's index gone
    };
    // Only the first case starts. The crash is the one refusal that must leave files in place; the
    // last three differ in how far a new data file gets, from a file without rows to not even a
    // folder.
    const Case cases[] = {
        {"the data file is there", true, true, false, true},
        {"a crash left the log without its index", true, true, false, false, true},
        {"a new data file has no room for its rows", false, true, false, false},
        {"no new data file can be made", false, true, true, false},
        {"no folder for it can be made", false, false, true, false},
    };
    QTemporaryDir base;
    const QString fresh = base.filePath(QStringLiteral("fresh.MDB"));
    {
        Connection made;
        ASSERT_TRUE(made.open(fresh));
    }
    const QString crashed = base.filePath(QStringLiteral("crashed.MDB"));
    {
        Connection session;
        ASSERT_TRUE(session.open(base.filePath(QStringLiteral("session.MDB"))));
        // Gives the log something to hold. The copy is taken while session is still open, since
        // SQLite writes the log back into the data file and removes it when the last connection
        // closes.
        ASSERT_TRUE(session.exec(QStringLiteral("UPDATE Companies SET name = 'Crashed'")));
        copyAsACrashLeavesIt(session, crashed, false);
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder, for example "the-data-file-is-there", so no case meets
        // the files of another.
        const QString disk = base.filePath(QString::fromLatin1(c.name).replace(u' ', u'-'));
        ASSERT_TRUE(QDir().mkpath(disk));
        const QString dataFile = disk + QStringLiteral("/Uninstall/Uninstall.MDB");
        // Not run here but handed to onFullDisk() together with startUp. The folder comes first
        // because QFile::copy() does not create it.
        const auto prepare = [&] {
            if (c.folderThere)
                QDir().mkpath(disk + QStringLiteral("/Uninstall"));
            if (c.dataFileThere)
                QFile::copy(c.crashed ? crashed : fresh, dataFile);
            // SQLite finds a log by name, so the copy has to lie beside the data file and end in
            // "-wal".
            if (c.crashed)
                QFile::copy(crashed + QStringLiteral("-wal"), dataFile + QStringLiteral("-wal"));
        };
        // Packs the whole outcome into one string, the message and then the files left, for
        // example "started\nLeft: Uninstall.MDB".
        const auto startUp = [&]() -> QString {
            QDir::setCurrent(disk);
            // Taken before the form exists, in the order the program uses, and still held while
            // the files are listed. So the lock itself may not leave a file in the folder either.
            DataFileLock lock;
            QString error;
            if (lock.acquire(Connection::defaultDataFilePath(), &error)) {
                // The form ends with this block, before the listing, so the files left are those
                // that remain after it has closed.
                LoginForm login;
                if (login.Load(&error))
                    error = QStringLiteral("started");
            }
            QStringList left;
            // Hidden files are listed too, so a leftover cannot go unnoticed. If the folder was
            // never made, the iterator finds nothing and the list is empty.
            QDirIterator files(disk + QStringLiteral("/Uninstall"), QDir::Files | QDir::Hidden);
            while (files.hasNext())
                left << QFileInfo(files.next()).fileName();
            return error + QStringLiteral("\nLeft: ") + left.join(u',');
        };
        QString whyNot;
        // An empty result means that no full disk could be set up on this machine, which is no
        // failure of the program. The skip then leaves the whole test, not just this case.
        const std::optional<QString> said =
            onFullDisk(disk, prepare, c.noFileLeft, startUp, &whyNot);
        if (!said)
            GTEST_SKIP() << "no full disk can be made here: " << whyNot.toStdString();
        if (c.starts) {
            // The comparison is exact: a successful start must leave the data file and nothing
            // beside it.
            EXPECT_EQ(*said, QStringLiteral("started\nLeft: Uninstall.MDB"));
            continue;
        }
        EXPECT_TRUE(said->startsWith(QStringLiteral("The disk that holds the data file \"")
                                     + QDir::toNativeSeparators(dataFile)
                                     + QStringLiteral("\" is full.\nMake room on it")))
            << said->toStdString();
        if (c.crashed) {
            // Takes the part after "\nLeft: " and splits it into names. The data file and its log
            // must be among them; other files may be there too, since contains() does not ask for
            // an exact list.
            const QStringList left = said->section(QStringLiteral("\nLeft: "), 1).split(u',');
            EXPECT_TRUE(left.contains(QStringLiteral("Uninstall.MDB"))) << said->toStdString();
            EXPECT_TRUE(left.contains(QStringLiteral("Uninstall.MDB-wal"))) << said->toStdString();
            continue;
        }
        // Ending in the bare label means that the list is empty. A single leftover would put its
        // name after it, as in "Left: Uninstall.MDB", and fail the check.
        EXPECT_TRUE(said->endsWith(QStringLiteral("\nLeft: "))) << said->toStdString();
    }
}

} // namespace
