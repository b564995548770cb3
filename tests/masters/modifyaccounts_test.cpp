/*
 * Drives the chart of accounts window through its three linked levels: main types, sub types and
 * accounts. A choice at one level fills the next, and new codes are proposed from the codes
 * already in use. A lower panel is disabled while a main type is being added or when there is
 * nothing above it to attach to. The tests work the window's own controls and compare its
 * proposals, messages and locks with the rows in AccLevel1 to AccLevel3.
 */
#include "masters/modifyaccounts.h"
#include "platform/ui/linklabel.h"
#include "shell/parent.h"
#include "signedinfixture.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace meridex;

namespace {

class ModifyAccountsTest : public SignedInFixture
{
protected:
    // Selects a constant, so an existing row gives a valid value whatever it holds, and a missing
    // row gives an invalid one.
    bool mainTypeExists(int typeId)
    {
        return db()
            .scalar(QStringLiteral("SELECT 1 FROM AccLevel1 WHERE TypeID = ?"), {typeId})
            .isValid();
    }

    // Makes a main type current through its list.
    static void pickMainType(ModifyAccounts &editor, int typeId)
    {
        // Rows are matched by the type ID kept under Qt::UserRole, not by their text, and chosen
        // with setCurrentRow so that the window reacts as it does to a new selection.
        for (int i = 0; i < editor.L1List->count(); ++i) {
            if (editor.L1List->item(i)->data(Qt::UserRole).toInt() == typeId) {
                editor.L1List->setCurrentRow(i);
                return;
            }
        }
        // Reached when no row matched. The failure is not fatal, so the test goes on with the main
        // type that was current before.
        ADD_FAILURE() << "no main type " << typeId;
    }

    static void chooseComponent(ModifyAccounts &editor, int natureId)
    {
        // findData gives -1 for a component that is not in the box; the assertion leaves the
        // helper before that index could clear the selection.
        const int index = editor.FSList->findData(natureId);
        ASSERT_GE(index, 0) << natureId;
        editor.FSList->setCurrentIndex(index);
    }
};

} // namespace

TEST_F(ModifyAccountsTest, MainTypesAreProposedWithinTheirComponentGroup)
{
    ModifyAccounts editor;
    editor.show();
    EXPECT_EQ(editor.windowTitle(), "Chart of Accounts");
    EXPECT_EQ(editor.MainCode->text(), "100");
    EXPECT_FALSE(editor.FSList->isEnabled());

    // A main type being added has no stored code yet, so both lower panels are locked. The
    // component box opens, because the component decides the code.
    editor.AddBttn->click();
    EXPECT_TRUE(editor.AddingLevel1());
    EXPECT_FALSE(editor.L2Frame->isEnabled());
    EXPECT_FALSE(editor.L3Frame->isEnabled());
    EXPECT_TRUE(editor.FSList->isEnabled());
    struct Case
    {
        int natureId;
        const char *code;
    };
    // Delivered: 100-140 {10, 11}, 210/220 {20, 21}, 320, 400, 500, 600; none in {61, 62, 65}.
    const Case cases[] = {{11, "141"}, {10, "141"}, {21, "221"},
                          {30, "321"}, {60, "601"}, {62, ""}};
    // The proposal is one above the highest code of the whole group: components 10 and 11 share
    // 100 to 140, so both give 141, while 21 gives 220 + 1 = 221. A new choice replaces the
    // earlier proposal, and 62 has to clear it.
    for (const Case &c : cases) {
        chooseComponent(editor, c.natureId);
        EXPECT_EQ(editor.MainCode->text(), QString::fromLatin1(c.code)) << c.natureId;
    }
    // A group without a main type proposes nothing; Save says why.
    editor.CatCodeTxt->setText(QStringLiteral("Administrative Expenses"));
    editor.SaveBttn->click();
    EXPECT_EQ(responder.lastText(),
              "Select correct financial statements component to save or you may have added "
              "maximum number of account types in the selected component.");

    // The refusal kept the add mode and the typed name, so choosing a component with a proposal is
    // all that the save still needs.
    chooseComponent(editor, 11);
    responder.clear();
    editor.SaveBttn->click();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    // Component 10 would have proposed 141 as well, so the stored NatureID has to come from the
    // choice and not from the code.
    EXPECT_EQ(
        db().scalar(QStringLiteral("SELECT NatureID FROM AccLevel1 WHERE TypeID = 141")).toInt(),
        11);
    EXPECT_FALSE(editor.AddingLevel1());
    EXPECT_TRUE(editor.L2Frame->isEnabled());
    EXPECT_FALSE(editor.L3Frame->isEnabled()); // the new main type has no sub types yet

    // Its first sub type is the main type followed by 01, its first account that followed by 001.
    editor.AddBttn2->click();
    EXPECT_EQ(editor.SubCode->text(), "14101");
    EXPECT_FALSE(editor.L1Frame->isEnabled());
    editor.SubCatCodeTxt->setText(QStringLiteral("Deposits"));
    editor.SaveBttn2->click();
    EXPECT_TRUE(editor.L1Frame->isEnabled());
    // The saved sub type is now current, so accounts can be added under it.
    EXPECT_TRUE(editor.L3Frame->isEnabled());
    editor.AddBttn3->click();
    EXPECT_EQ(editor.AccCode->text(), "14101001");
    editor.AccCodeTxt->setText(QStringLiteral("Security Deposit"));
    editor.SaveBttn3->click();
    QSqlQuery row = db().query(
        QStringLiteral("SELECT Level1ID, Level2ID, CreditLimit, EmpID, SectorID, Region1ID, "
                       "Region2ID, \"Default\", Contact FROM AccLevel3 WHERE AccCode = 14101001"));
    ASSERT_TRUE(row.next());
    // The test typed just a name, so the rest are defaults: employee 0, but sector and both
    // regions 1, and an empty contact. The index printed on a failure is the column's place in the
    // SELECT.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(row.value(i).toString(),
                  (QStringList{"141", "14101", "0", "0", "1", "1", "1", "0", ""}).at(i))
            << i;
}

TEST_F(ModifyAccountsTest, AProposedCodeAnotherGroupAlreadyUsesIsRefused)
{
    // 601 belongs to the administrative expenses, numbered apart from the selling expenses' 600.
    ASSERT_TRUE(db().exec(QStringLiteral(
        "INSERT INTO AccLevel1 (TypeID, Type, NatureID) VALUES (601, 'Admin', 61)")));
    ModifyAccounts editor;
    editor.AddBttn->click();
    // Component 60's group goes up to 600, so the proposal is 600 + 1 = 601. Other groups are not
    // looked at here, which is why Save has to check the code against the whole table.
    chooseComponent(editor, 60);
    EXPECT_EQ(editor.MainCode->text(), "601");
    editor.CatCodeTxt->setText(QStringLiteral("More Selling Expenses"));
    editor.SaveBttn->click();
    EXPECT_EQ(responder.lastTitle(), "Cannot Save");
    EXPECT_EQ(responder.lastText(),
              "Main type code 601 is already used by another main account type. "
              "Select another financial statements component to save.");
    // The refusal keeps the add mode, so another component can still be chosen.
    EXPECT_TRUE(editor.AddingLevel1());
    EXPECT_EQ(
        db().scalar(QStringLiteral("SELECT Type FROM AccLevel1 WHERE TypeID = 601")).toString(),
        "Admin");

    // Cancel drops the proposal and goes back to the first main type, 100.
    editor.CancelBttn->click();
    EXPECT_FALSE(editor.AddingLevel1());
    EXPECT_EQ(editor.MainCode->text(), "100");
    EXPECT_TRUE(editor.L1List->isEnabled());
}

TEST_F(ModifyAccountsTest, AProposedCodeThatCannotBeLookedUpIsRefused)
{
    ModifyAccounts editor;
    editor.AddBttn->click();
    chooseComponent(editor, 11);
    ASSERT_EQ(editor.MainCode->text(), "141");
    responder.clear();
    editor.CatCodeTxt->setText(QStringLiteral("Deposits"));
    // Makes the lookup of 141 fail instead of finding nothing: a query error must not be taken to
    // mean that the code is free.
    ASSERT_TRUE(db().exec(QStringLiteral("ALTER TABLE AccLevel1 RENAME TO Gone")));
    editor.SaveBttn->click();
    // The name is restored before the checks, because mainTypeExists reads this table.
    ASSERT_TRUE(db().exec(QStringLiteral("ALTER TABLE Gone RENAME TO AccLevel1")));
    // The check refuses (an information box) before any write is tried.
    ASSERT_EQ(responder.messages().size(), 1);
    EXPECT_EQ(responder.messages().last().icon, Messages::Icon::Information);
    EXPECT_EQ(responder.lastTitle(), "Cannot Save");
    EXPECT_TRUE(responder.lastText().contains(QStringLiteral("no such table")))
        << responder.lastText().toStdString();
    EXPECT_TRUE(editor.AddingLevel1());
    EXPECT_FALSE(mainTypeExists(141));
}

TEST_F(ModifyAccountsTest, MainTypeDeleteGuardsAndDetailLink)
{
    // 150 gets a sub type below and 160 gets none, so the first meets the delete guard and the
    // second can go.
    ASSERT_TRUE(db().exec(
        QStringLiteral("INSERT INTO AccLevel1 (TypeID, Type, NatureID) VALUES (150, 'Loans', 11), "
                       "(160, 'Prepayments', 11)")));
    ASSERT_TRUE(db().exec(QStringLiteral(
        "INSERT INTO AccLevel2 (Level2ID, L2AccName, TypeID) VALUES (15001, 'Staff', 150)")));
    ModifyAccounts editor;
    editor.show();
    pickMainType(editor, 120);
    EXPECT_TRUE(editor.DetailLbl->isVisible());
    EXPECT_EQ(editor.DetailLbl->text(), "Click Here to Record Details of Customers ....");
    // Main type 120 has sub types as well, yet the message is a different one: the ban on deleting
    // this type is checked first.
    editor.DelBttn->click();
    EXPECT_EQ(responder.lastText(), "This account type cannot be deleted.");

    pickMainType(editor, 150);
    EXPECT_FALSE(editor.DetailLbl->isVisible());
    EXPECT_EQ(editor.SubCode->text(), "15001");
    editor.DelBttn->click();
    EXPECT_EQ(responder.lastText(),
              "There have been sub account types present in this main account type. Delete them "
              "before deleting it.");

    // Without sub types there is nothing to attach an account to, so the account panel is
    // disabled.
    pickMainType(editor, 160);
    EXPECT_FALSE(editor.L3Frame->isEnabled());
    EXPECT_FALSE(editor.SCFrame->isVisible());
    responder.clear();
    editor.DelBttn->click();
    EXPECT_EQ(responder.lastText(),
              "Are you sure, you want to delete this selected main account type?");
    EXPECT_FALSE(mainTypeExists(160));
    EXPECT_TRUE(mainTypeExists(150));
    // The deleted type was the current one, so the window falls back to the first, 100.
    EXPECT_EQ(editor.MainCode->text(), "100");
}

TEST_F(ModifyAccountsTest, AccountEditKeepsPartyDetailsAndDefaultAccountsStayAsTheyAre)
{
    ASSERT_TRUE(db().exec(
        QStringLiteral("INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID, Contact, "
                       "CreditLimit, \"Default\", EmpID, SectorID, Region1ID, Region2ID) VALUES "
                       "(12001002, 'Khan Traders', 120, 12001, 'Mr. Khan', 5000, 0, 1, 1, 1, 1)")));
    ModifyAccounts editor;
    editor.show();
    pickMainType(editor, 120);
    // The first account listed, 12001001, is a default account; the inserted 12001002 is not, and
    // sits in row 1.
    EXPECT_EQ(editor.AccCode->text(), "12001001");
    editor.SaveBttn3->click();
    EXPECT_EQ(responder.lastText(), "This is a default account. You cannot edit it.");
    editor.DelBttn3->click();
    EXPECT_EQ(responder.lastText(), "This is a default account. You cannot delete it.");

    editor.L3List->setCurrentRow(1);
    editor.AccCodeTxt->setText(QStringLiteral("Khan Traders (Pvt) Ltd"));
    responder.clear();
    // Pressed in the account name box, Ctrl+S has to save the account, as the query below
    // confirms.
    QTest::keyClick(editor.AccCodeTxt, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    QSqlQuery row = db().query(QStringLiteral(
        "SELECT AccName, Contact, CreditLimit FROM AccLevel3 WHERE AccCode = 12001002"));
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.value(0).toString(), "Khan Traders (Pvt) Ltd");
    // Contact and credit limit share the row but were not edited; a save that rewrote the whole
    // row from this window would lose them.
    EXPECT_EQ(row.value(1).toString(), "Mr. Khan");
    EXPECT_DOUBLE_EQ(row.value(2).toDouble(), 5000);

    // Esc with an edited name asks first; No drops the edit and closes the window.
    editor.AccCodeTxt->setText(QStringLiteral("Typo"));
    responder.answerNext(Messages::Answer::No);
    QTest::keyClick(editor.AccCodeTxt, Qt::Key_Escape);
    EXPECT_EQ(responder.lastText(), "Do you want to save the changes?");
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT AccName FROM AccLevel3 WHERE AccCode = 12001002"))
                  .toString(),
              "Khan Traders (Pvt) Ltd");
}

TEST_F(ModifyAccountsTest, DetailLinkReplacesTheChartEditorByThePartyEditor)
{
    auto *editor = new ModifyAccounts;
    QString shownTitle;
    bool chartHidden = false;
    // Two modal loops are nested here. exec() blocks, so this timer fires inside the chart's loop.
    // Clicking the link opens the party editor, which blocks in turn, so its check is queued
    // before the click and runs inside the second loop.
    QTimer::singleShot(0, [&] {
        pickMainType(*editor, 210);
        QTimer::singleShot(0, [&] {
            // The cast gives null when the modal window is of another class, so it checks the kind
            // of window as well as its presence.
            auto *party = qobject_cast<AccountEditor *>(QApplication::activeModalWidget());
            ASSERT_NE(party, nullptr);
            shownTitle = party->windowTitle();
            chartHidden = !editor->isVisible();
            party->close();
        });
        static_cast<LinkLabel *>(editor->DetailLbl)->click();
    });
    // The window deletes itself after closing, so the results are kept in locals and editor is not
    // used once exec() has returned.
    editor->setAttribute(Qt::WA_DeleteOnClose);
    editor->exec();
    EXPECT_EQ(shownTitle, "Vendors / Suppliers");
    EXPECT_TRUE(chartHidden);
}
