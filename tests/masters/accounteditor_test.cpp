/*
 * Drives AccountEditor as a user would, for customers, suppliers and bank accounts, and checks the
 * widgets as well as the stored rows. A test opens an editor on the signed-in database, clicks or
 * types, then reads the fields, the tables and responder, which records the messages shown and
 * gives the answers queued for them. An answer must be queued before the action that raises its
 * question. Clearing responder before an action makes the next check of its messages speak for
 * that action alone. Rows added by SQL must exist before the editor loads its lists, or it has to
 * re-read them.
 */
#include "masters/accounteditor.h"
#include "shell/parent.h"
#include "signedinfixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace meridex;

namespace {

// Adds an employee, a region, a sub region and a sector with ID 2. They differ from the fixed
// values 0 and 1 that supplier and bank accounts are saved with, so a saved 2 shows that the
// picked entry was stored.
class PartyEditorTest : public SignedInFixture
{
protected:
    void SetUp() override
    {
        SignedInFixture::SetUp();
        // The customer editor proposes employee 2 as account manager.
        ASSERT_TRUE(db().exec(QStringLiteral(
            "INSERT INTO Employees (EmpID, EmpName, Status) VALUES (2, 'Sales Desk', 0)")));
        ASSERT_TRUE(db().exec(
            QStringLiteral("INSERT INTO Regions1 (Region1ID, Region1Name) VALUES (2, 'North')")));
        // Lahore belongs to region 2, so it is offered under North and not under General.
        ASSERT_TRUE(db().exec(QStringLiteral(
            "INSERT INTO Regions2 (Region2ID, Region2Name, Region1ID) VALUES (2, 'Lahore', 2)")));
        ASSERT_TRUE(db().exec(QStringLiteral(
            "INSERT INTO bizsectors (SectorID, SectorName) VALUES (2, 'Pharmacy')")));
    }

    // Returns twelve columns in the order of the SELECT, which the expected lists repeat; by
    // index, 3 is the contact, 4 the credit limit and 7 the employee. A missing account gives an
    // empty list, so a comparison fails without reading past the end.
    QVariantList accountRow(qint64 code)
    {
        QSqlQuery q = db().query(
            QStringLiteral("SELECT AccName, Level1ID, Level2ID, Contact, CreditLimit, CreditTerms, "
                           "\"Default\", EmpID, SectorID, Region1ID, Region2ID, SalesTaxRegnNo "
                           "FROM AccLevel3 WHERE AccCode = ?"),
            {code});
        QVariantList row;
        if (q.next()) {
            // The bound must equal the number of selected columns; a column added to the SELECT
            // needs it raised.
            for (int i = 0; i < 12; ++i)
                row << q.value(i);
        }
        return row;
    }

    bool accountExists(qint64 code)
    {
        // A query without a row gives an invalid QVariant, so validity alone answers the question.
        return db()
            .scalar(QStringLiteral("SELECT 1 FROM AccLevel3 WHERE AccCode = ?"), {code})
            .isValid();
    }
};

} // namespace

TEST_F(PartyEditorTest, NewCustomerIsProposedAfterTheHighestCodeAndSavedWithItsDetails)
{
    // Code 12001005 leaves a gap above the walk-in customer 12001001, which tells "highest plus
    // one" (12001006) from "first free" (12001002).
    ASSERT_TRUE(db().exec(
        QStringLiteral("INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID, \"Default\") "
                       "VALUES (12001005, 'Old Customer', 120, 12001, 0)")));
    AccountEditor editor(AccountGroupKind::Customers);
    editor.show();
    EXPECT_EQ(editor.windowTitle(), "Customers");
    EXPECT_EQ(editor.SubCode->text(), "12001");
    EXPECT_TRUE(editor.L3Frame->isEnabled());
    EXPECT_EQ(editor.L3List->count(), 2);

    editor.AddBttn3->click();
    EXPECT_EQ(editor.AccCode->text(), "12001006"); // above the highest, not the first free code
    EXPECT_TRUE(editor.AddingLevel3());
    // With the sub type panel and the list disabled, the selection cannot move away from the row
    // being added.
    EXPECT_FALSE(editor.L2Frame->isEnabled());
    EXPECT_FALSE(editor.L3List->isEnabled());
    EXPECT_EQ(editor.RegionList1->currentText(), "General");
    EXPECT_EQ(editor.RegionList2->currentText(), "General");
    EXPECT_EQ(editor.SectorList->currentText(), "General");
    EXPECT_EQ(editor.EmpList->currentText(), "Sales Desk");
    EXPECT_EQ(fieldText(editor.AccBox[12]), "0");

    // The refusals are met one at a time: name, region, sub region, credit limit. Each step
    // corrects one field and saves again, so the next message shows which check comes after it.
    editor.SaveBttn3->click();
    EXPECT_EQ(responder.lastText(), "Enter customer name to save.");
    EXPECT_EQ(responder.lastTitle(), "Cannot Save");

    editor.AccCodeTxt->setText(QStringLiteral("Ali & Sons"));
    setFieldText(editor.AccBox[0], QStringLiteral("Mr. Ali"));
    setFieldText(editor.AccBox[10], QStringLiteral("STRN-1"));
    editor.RegionList1->setEditText(QStringLiteral("Nowhere")); // empties the sub region list
    EXPECT_EQ(editor.RegionList2->count(), 0);
    editor.SaveBttn3->click();
    EXPECT_EQ(responder.lastText(), "Select correct region name.");
    editor.RegionList1->setEditText(QStringLiteral("North"));
    editor.SaveBttn3->click();
    EXPECT_EQ(responder.lastText(),
              "Select correct sub region name."); // "General" is not under North
    editor.RegionList2->setEditText(QStringLiteral("Lahore"));
    editor.SectorList->setEditText(QStringLiteral("Pharmacy"));
    // An empty limit is refused for a customer; it is not taken as the proposed 0.
    setFieldText(editor.AccBox[12], QString());
    editor.SaveBttn3->click();
    EXPECT_EQ(responder.lastText(), "Enter numeric credit limit.");
    EXPECT_FALSE(accountExists(12001006));
    EXPECT_TRUE(editor.AddingLevel3()); // a refusal keeps the adding state

    setFieldText(editor.AccBox[12], QStringLiteral("25000.50"));
    responder.clear();
    // A save that succeeds leaves the adding state, frees the sub type panel and re-reads the
    // list, which grows from two customers to three.
    editor.SaveBttn3->click();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    EXPECT_FALSE(editor.AddingLevel3());
    EXPECT_TRUE(editor.L2Frame->isEnabled());
    // After the Default flag of 0, the four 2s are employee, sector, region and sub region. The
    // typed 25000.50 is stored as a number and compares equal to 25000.5.
    EXPECT_EQ(accountRow(12001006), (QVariantList{"Ali & Sons", 120, 12001, "Mr. Ali", 25000.5, "",
                                                  0, 2, 2, 2, 2, "STRN-1"}));
    EXPECT_EQ(editor.L3List->count(), 3);
}

// Two employees of one name: the account manager picked is saved, not the first of the name.
TEST_F(PartyEditorTest, TheAccountManagerPickedIsSavedAmongEmployeesOfOneName)
{
    ASSERT_TRUE(db().exec(QStringLiteral(
        "INSERT INTO Employees (EmpID, EmpName, Status) VALUES (3, 'Sales Desk', 0)")));
    AccountEditor editor(AccountGroupKind::Customers);
    editor.show();
    editor.AddBttn3->click();
    // Read before saving, because the row is looked up by this code afterwards.
    const qint64 code = editor.AccCode->text().toLongLong();
    editor.AccCodeTxt->setText(QStringLiteral("Ali & Sons"));
    // Both entries show the same text, so the row is found by the employee ID held as item data.
    const int second = editor.EmpList->findData(3);
    // Employee 3 must stand below employee 2, or a save that looked the name up again would find 3
    // first and the test would prove nothing.
    ASSERT_GT(second, editor.EmpList->findData(2));
    editor.EmpList->setCurrentIndex(second);
    ASSERT_EQ(editor.EmpList->currentText(), "Sales Desk");
    responder.clear();
    editor.SaveBttn3->click();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    const QVariantList row = accountRow(code);
    ASSERT_FALSE(row.isEmpty());
    EXPECT_EQ(row.at(7).toInt(), 3);
}

TEST_F(PartyEditorTest, CustomerKeysAndCreditLimitFilter)
{
    AccountEditor editor(AccountGroupKind::Customers);
    editor.show();
    QTest::keyClick(editor.L3List, Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(editor.AddingLevel3());
    EXPECT_EQ(editor.AccCode->text(), "12001002");
    // A second Ctrl+N that started over would replace this hand-set code with a proposed one, so
    // an unchanged 12001999 shows that the key was ignored.
    editor.AccCode->setText(QStringLiteral("12001999")); // Ctrl+N while adding leaves the row alone
    QTest::keyClick(editor.AccCodeTxt, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(editor.AccCode->text(), "12001999");
    editor.AccCode->setText(QStringLiteral("12001002"));

    setFieldText(editor.AccBox[12], QString());
    // The keys go in one by one: the letter, minus, comma and slash are dropped, the first point
    // stays and the second is dropped, which leaves 123.45.
    QTest::keyClicks(editor.AccBox[12], QStringLiteral("12a-,/3.4.5"));
    EXPECT_EQ(fieldText(editor.AccBox[12]), "123.45");
    QTest::keyClick(editor.AccBox[12], Qt::Key_Backspace);
    EXPECT_EQ(fieldText(editor.AccBox[12]), "123.4");
    // This value is fourteen characters long, the most that typing may reach; setting the text
    // directly fills the box up to that limit.
    setFieldText(editor.AccBox[12], QStringLiteral("12345678901234"));
    QTest::keyClick(editor.AccBox[12], Qt::Key_End);
    QTest::keyClicks(editor.AccBox[12], QStringLiteral("5"));
    EXPECT_EQ(fieldText(editor.AccBox[12]), "12345678901234"); // a fifteenth character is ignored

    // Esc closes the window, asking first about the new row: Cancel keeps both.
    responder.answerNext(Messages::Answer::Cancel);
    QTest::keyClick(editor.AccCodeTxt, Qt::Key_Escape);
    EXPECT_EQ(responder.lastText(), "Do you want to save the changes?");
    EXPECT_TRUE(editor.AddingLevel3());
    EXPECT_TRUE(editor.isVisible());
    responder.clear();
    editor.CancelBttn3->click();
    // Dropping the new row brings back the stored account 12001001, which is the default account
    // that the save below is refused for.
    EXPECT_EQ(editor.AccCode->text(), "12001001");

    // Ctrl+Shift+S is not Ctrl+S; Ctrl+S saves (here: the default account is refused).
    QTest::keyClick(editor.AccCodeTxt, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(responder.messages().isEmpty());
    QTest::keyClick(editor.AccCodeTxt, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(responder.lastText(), "This is a default account. You cannot edit it.");

    // While a sub type is being added the account panel and its keys are off.
    editor.AddBttn2->click();
    EXPECT_EQ(editor.SubCode->text(), "12002");
    EXPECT_FALSE(editor.L3Frame->isEnabled());
    EXPECT_EQ(editor.L3List->count(), 0); // the (empty) accounts of the new code
    // The key is sent to the sub type's name box, so it reaches the window while the account panel
    // is disabled and must still add nothing.
    QTest::keyClick(editor.SubCatCodeTxt, Qt::Key_N, Qt::ControlModifier);
    EXPECT_FALSE(editor.AddingLevel3());
    editor.CancelBttn2->click();
    EXPECT_EQ(editor.SubCode->text(), "12001");
    EXPECT_TRUE(editor.L3Frame->isEnabled());
}

// Runs both levels up to their last code. A full level gives an empty code when adding starts, and
// the refusal follows on save, after a name has been typed.
TEST_F(PartyEditorTest, SubTypesAreNumberedWithinTheMainTypeUpToNinetyNine)
{
    {
        // The inner block destroys this editor before the next one is made, which then loads the
        // sub type inserted in between.
        AccountEditor editor(AccountGroupKind::Customers);
        editor.AddBttn2->click();
        EXPECT_EQ(editor.SubCode->text(), "12002");
        editor.SubCatCodeTxt->setText(QStringLiteral("Export Customers"));
        editor.SaveBttn2->click();
        EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT TypeID FROM AccLevel2 WHERE Level2ID = 12002"))
                      .toInt(),
                  120);
        EXPECT_EQ(editor.L2List->count(), 2);
        EXPECT_TRUE(editor.L3Frame->isEnabled());
        editor.close();
    }
    // With 12099 taken there is no next code, although 12003 to 12098 are free.
    ASSERT_TRUE(db().exec(QStringLiteral(
        "INSERT INTO AccLevel2 (Level2ID, L2AccName, TypeID) VALUES (12099, 'Last', 120)")));
    AccountEditor editor(AccountGroupKind::Customers);
    editor.AddBttn2->click();
    EXPECT_EQ(editor.SubCode->text(), "");
    editor.SubCatCodeTxt->setText(QStringLiteral("One Too Many"));
    editor.SaveBttn2->click();
    EXPECT_EQ(responder.lastText(),
              "You have added maximum number of sub account types in customers.");
    // Back on 12001, which holds the walk-in customer and so cannot be deleted.
    editor.CancelBttn2->click();

    // A sub type that holds a customer is refused before any question.
    responder.clear();
    editor.DelBttn2->click();
    // Comparing the whole list of messages also proves that no confirmation was asked.
    EXPECT_EQ(responder.texts(),
              QStringList{"There have been customers present in this sub account type. Delete them "
                          "before deleting it."});

    // Once an account ends in 999 the sub type is full, whatever codes below are free.
    ASSERT_TRUE(db().exec(
        QStringLiteral("INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID, \"Default\") "
                       "VALUES (12001999, 'Last Customer', 120, 12001, 0)")));
    editor.CancelBttn3->click(); // re-reads the customers
    editor.AddBttn3->click();
    EXPECT_EQ(editor.AccCode->text(), "");
    editor.AccCodeTxt->setText(QStringLiteral("One Too Many"));
    editor.SaveBttn3->click();
    EXPECT_EQ(responder.lastText(),
              "You have added maximum number of customers in the selected sub account type.");
    EXPECT_TRUE(editor.AddingLevel3());
    editor.CancelBttn3->click();
    EXPECT_FALSE(editor.AddingLevel3());
    // The walk-in customer and 12001999; the refused row was not stored.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM AccLevel3 WHERE Level2ID = 12001"))
                  .toInt(),
              2);
}

TEST_F(PartyEditorTest, BankAccountNameIsBuiltWhileTypingAndSavedWithFixedValues)
{
    AccountEditor editor(AccountGroupKind::Banks);
    editor.show();
    EXPECT_EQ(editor.windowTitle(), "Bank Accounts");
    EXPECT_TRUE(editor.AccCodeTxt->isReadOnly());
    editor.AddBttn3->click();
    EXPECT_EQ(editor.AccCode->text(), "11001001");
    // The name box is read-only here, so adding starts in the bank name, from which the account
    // name is built.
    EXPECT_EQ(editor.focusWidget(), editor.AccBox[13]);

    editor.SaveBttn3->click();
    EXPECT_EQ(responder.lastText(), "Enter bank name to save.");

    QTest::keyClicks(editor.AccBox[13], QStringLiteral("Bank A"));
    EXPECT_EQ(editor.AccCodeTxt->text(), "Bank A");
    // A number adds the bracketed part to the bank name, and the leading zeros stay because it is
    // handled as text.
    QTest::keyClicks(editor.AccBox[4], QStringLiteral("0042"));
    EXPECT_EQ(editor.AccCodeTxt->text(), "Bank A (Acc No. 0042)");
    setFieldText(editor.AccBox[2], QStringLiteral("Mall Road"));
    responder.clear();
    editor.SaveBttn3->click();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    // Fields without meaning for a bank get fixed values: credit limit 0, employee 0, sector and
    // both regions 1. The bank name itself is stored in the CreditTerms column.
    EXPECT_EQ(accountRow(11001001), (QVariantList{"Bank A (Acc No. 0042)", 110, 11001, "", 0.0,
                                                  "Bank A", 0, 0, 1, 1, 1, ""}));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Branch FROM AccLevel3 WHERE AccCode = 11001001"))
                  .toString(),
              "Mall Road");

    // Emptying the number gives the bank alone.
    QTest::keyClick(editor.AccBox[4], Qt::Key_End);
    // One Backspace for each digit of 0042.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(editor.AccBox[4], Qt::Key_Backspace);
    EXPECT_EQ(editor.AccCodeTxt->text(), "Bank A");
}

// The stored row has a text in place of the limit and IDs that a supplier has no field for. Saving
// an unrelated change must pass without a message, since the user could not correct a hidden
// field; it writes 0 for the limit and the fixed values for the IDs, while the tax number in NTN
// survives.
TEST_F(PartyEditorTest, SupplierWithAHiddenCreditLimitThatIsNotANumberIsSavedAsZero)
{
    ASSERT_TRUE(db().exec(QStringLiteral(
        "INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID, CreditLimit, "
        "\"Default\", EmpID, SectorID, Region1ID, Region2ID, NTN) "
        "VALUES (21001002, 'Imported', 210, 21001, 'n/a', 0, 7, 2, 2, 2, 'NTN-9')")));
    AccountEditor editor(AccountGroupKind::Suppliers);
    EXPECT_EQ(editor.windowTitle(), "Vendors / Suppliers");
    // The region lists are not created for suppliers, so code shared by the kinds has to test
    // these pointers before use.
    EXPECT_EQ(editor.RegionList1, nullptr);
    editor.L3List->setCurrentRow(1);
    // Makes sure that the second row is the imported supplier before anything is changed.
    ASSERT_EQ(editor.AccCode->text(), "21001002");
    setFieldText(editor.AccBox[0], QStringLiteral("Mr. Khan"));
    editor.SaveBttn3->click();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    EXPECT_EQ(accountRow(21001002),
              (QVariantList{"Imported", 210, 21001, "Mr. Khan", 0.0, "", 0, 0, 1, 1, 1, ""}));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT NTN FROM AccLevel3 WHERE AccCode = 21001002"))
                  .toString(),
              "NTN-9");
}

// Takes the guards in turn: a default account is refused, then an account with transactions, and
// an account that passes both is deleted once the question is answered with Yes.
TEST_F(PartyEditorTest, DeleteGuardsAndConfirmation)
{
    ASSERT_TRUE(db().exec(
        QStringLiteral("INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID, \"Default\") "
                       "VALUES (12001002, 'Khan Traders', 120, 12001, 0), "
                       "(12001003, 'Ali & Sons', 120, 12001, 0)")));
    // One document on Khan Traders is enough to block its delete, while Ali & Sons stays free of
    // any.
    ASSERT_TRUE(db().exec(QStringLiteral(
        "INSERT INTO Transactions (TranType, DocNo, TranDate, PartyCode, FYID, CompanyID, "
        "Posted, Cancel) VALUES (94, 1, '2024-07-01', 12001002, 1, 1, 0, 0)")));
    AccountEditor editor(AccountGroupKind::Customers);
    editor.DelBttn3->click(); // 12001001, the walk-in customer, is a system account
    EXPECT_EQ(responder.lastText(), "This is a default account. You cannot delete it.");

    editor.L3List->setCurrentRow(1);
    ASSERT_EQ(editor.AccCodeTxt->text(), "Khan Traders");
    responder.clear();
    editor.DelBttn3->click();
    // A single message means that the refusal came before the confirmation question.
    EXPECT_EQ(responder.texts(),
              QStringList{
                  "There have been transactions recorded for the selected account, Khan Traders."});
    EXPECT_TRUE(accountExists(12001002));

    editor.L3List->setCurrentRow(2);
    responder.clear();
    // The question is raised and answered within the click, so its answer has to be waiting
    // already.
    responder.answerNext(Messages::Answer::No);
    editor.DelBttn3->click();
    EXPECT_EQ(responder.lastText(),
              "Are you sure, you want to delete this selected customer, Ali & Sons?");
    EXPECT_EQ(responder.lastTitle(), "Delete Confirmation");
    EXPECT_TRUE(accountExists(12001003));
    responder.answerNext(Messages::Answer::Yes);
    editor.DelBttn3->click();
    EXPECT_FALSE(accountExists(12001003));
    EXPECT_EQ(editor.L3List->count(), 2);
    // After a delete the editor shows the first account again, not the neighbour of the deleted
    // one.
    EXPECT_EQ(editor.AccCode->text(), "12001001");
}

TEST_F(PartyEditorTest, ClosingAsksBeforeDroppingAPendingRowAndReloadsTheAccountList)
{
    Parent *main = Parent::instance();
    // Stopped first, so that finding it active at the end shows that closing the editor started
    // it.
    main->AccTimer->stop();
    {
        AccountEditor editor(AccountGroupKind::Customers);
        editor.show();
        editor.AddBttn3->click();
        editor.AccCodeTxt->setText(QStringLiteral("Never Saved"));
        // The same pending row meets both answers: Cancel keeps window and row, then No closes the
        // window and discards the row.
        responder.answerNext(Messages::Answer::Cancel);
        editor.close();
        EXPECT_EQ(responder.lastText(), "Do you want to save the changes?");
        EXPECT_EQ(responder.lastTitle(), "Save Confirmation");
        EXPECT_TRUE(editor.isVisible()); // Cancel keeps the window and its pending row
        EXPECT_TRUE(editor.AddingLevel3());
        responder.answerNext(Messages::Answer::No);
        editor.close();
        EXPECT_FALSE(editor.isVisible());
    }
    EXPECT_TRUE(main->AccTimer->isActive());
    // The pending row would have had this code, the next one after the walk-in customer 12001001.
    EXPECT_FALSE(accountExists(12001002));
}

namespace {

// The controls that Tab visits from start, by object name (an unnamed inner control by the
// nearest named control around it).
QStringList tabWalk(QWidget *window, QWidget *start, int steps)
{
    window->show();
    // Keyboard focus takes effect in the active window, so the window is activated before the
    // starting control gets the focus.
    QApplication::setActiveWindow(window);
    start->setFocus();
    QStringList names;
    for (int i = 0; i < steps; ++i) {
        // Tab goes to the control that has the focus at this moment, so one step continues from
        // where the last one ended.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *focus = QApplication::focusWidget();
        // An editable combo box, for instance, gives the focus to an inner line edit without a
        // name; climbing the parents finds the named box. If no ancestor has a name, an empty
        // string is noted.
        while (focus && focus->objectName().isEmpty())
            focus = focus->parentWidget();
        names << (focus ? focus->objectName() : QString());
    }
    return names;
}

} // namespace

TEST_F(PartyEditorTest, TabRunsThroughEachPartyEditorsFieldsInTheirOrder)
{
    struct Case
    {
        AccountGroupKind kind;
        QStringList order; // after the list and its Add
    };
    // These come last for the three kinds, after fields that differ with the kind.
    const QStringList buttons = {"SaveBttn3", "CancelBttn3", "DelBttn3", "FindBttn", "PrintBttn2"};
    const Case cases[] = {
        {AccountGroupKind::Customers,
         QStringList{"AccCodeTxt", "AccBox0", "AccBox1", "RegionList1", "RegionList2", "AccBox5",
                     "AccBox6", "AccBox7", "AccBox8", "AccBox9", "AccBox10", "AccBox11",
                     "SectorList", "EmpList", "AccBox12", "AccBox13", "AccBox14"}
             + buttons},
        {AccountGroupKind::Suppliers,
         QStringList{"AccCodeTxt", "AccBox0", "AccBox1", "AccBox5", "AccBox6", "AccBox7", "AccBox8",
                     "AccBox9", "AccBox10", "AccBox11", "AccBox13", "AccBox14"}
             + buttons},
        // The bank account's name is built, not typed: Tab passes it by.
        {AccountGroupKind::Banks,
         QStringList{"AccBox13", "AccBox2", "AccBox3", "AccBox4", "AccBox0", "AccBox1", "AccBox5",
                     "AccBox6", "AccBox7", "AccBox8", "AccBox9", "AccBox14"}
             + buttons},
    };
    for (const Case &c : cases) {
        // A fresh editor for each kind, since the kind is fixed at construction and decides which
        // fields exist.
        AccountEditor editor(c.kind);
        // The last button leads back to the sub type panel at the top.
        const QStringList expected = QStringList{"AddBttn3"} + c.order + QStringList{"L2List"};
        // The walk takes as many steps as there are expected names. Joining them into one string
        // makes a failure print the two orders in full.
        EXPECT_EQ(tabWalk(&editor, editor.L3List, int(expected.size()))
                      .join(QLatin1Char(' '))
                      .toStdString(),
                  expected.join(QLatin1Char(' ')).toStdString());
        editor.close();
    }
}

TEST_F(PartyEditorTest, AddressAndRemarksTakeSeveralLines)
{
    AccountEditor editor(AccountGroupKind::Customers);
    editor.show();
    editor.L3List->setCurrentRow(0);
    // Field 1 is the address and field 14 is also multi-line; setFieldText and fieldText work on
    // these as well as on the single-line fields.
    ASSERT_NE(qobject_cast<QPlainTextEdit *>(editor.AccBox[1]), nullptr);
    ASSERT_NE(qobject_cast<QPlainTextEdit *>(editor.AccBox[14]), nullptr);
    editor.AddBttn3->click();
    editor.AccCodeTxt->setText(QStringLiteral("Ali & Sons"));
    setFieldText(editor.AccBox[1], QStringLiteral("12 Mall Road\nLahore"));
    responder.clear();
    editor.SaveBttn3->click();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    EXPECT_EQ(
        db().scalar(QStringLiteral("SELECT Address FROM AccLevel3 WHERE AccName = 'Ali & Sons'"))
            .toString(),
        "12 Mall Road\nLahore");
    // The line break has to survive the way back to the screen as well, not just the way into the
    // table.
    EXPECT_EQ(fieldText(editor.AccBox[1]), "12 Mall Road\nLahore");
}

// A data file as it is created: employee 1 only, so the proposal of employee 2 cannot stand.
class NewDataFileCustomerTest : public SignedInFixture
{};

TEST_F(NewDataFileCustomerTest, NewCustomerSavesWithTheProposedDefaults)
{
    // The test has a point only if employee 2, the usual proposal, is missing.
    ASSERT_FALSE(db().scalar(QStringLiteral("SELECT 1 FROM Employees WHERE EmpID = 2")).isValid());
    AccountEditor editor(AccountGroupKind::Customers);
    editor.show();
    editor.AddBttn3->click();
    EXPECT_EQ(editor.EmpList->currentText(), "Office"); // the first listed employee stands in
    EXPECT_EQ(editor.RegionList1->currentText(), "General");
    EXPECT_EQ(editor.SectorList->currentText(), "General");
    editor.AccCodeTxt->setText(QStringLiteral("Walk-in Two"));
    responder.clear();
    editor.SaveBttn3->click();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    EXPECT_EQ(
        db().scalar(QStringLiteral("SELECT EmpID FROM AccLevel3 WHERE AccName = 'Walk-in Two'"))
            .toInt(),
        1);
}

TEST_F(PartyEditorTest, AccountsThatCannotBeReadAreShownAndKeepTheirSubTypeFromDelete)
{
    // Renaming the table makes any read of the accounts fail while the sub types can still be
    // read.
    ASSERT_TRUE(db().exec(QStringLiteral("ALTER TABLE AccLevel3 RENAME TO Gone")));
    AccountEditor editor(AccountGroupKind::Customers);
    ASSERT_FALSE(
        responder.messages().isEmpty()); // the failed load is shown, titled with the window
    EXPECT_EQ(responder.lastTitle(), "Customers");
    EXPECT_EQ(editor.L3List->count(), 0);
    responder.clear();
    // An empty list could mean no customers or a failed read. The delete runs into the same
    // database error, reports it and leaves the sub type in place, as the last check confirms.
    editor.DelBttn2->click(); // it cannot tell whether the sub type holds customers
    EXPECT_EQ(responder.lastTitle(), "Cannot Delete");
    EXPECT_TRUE(responder.lastText().contains(QStringLiteral("no such table")))
        << responder.lastText().toStdString();
    ASSERT_TRUE(db().exec(QStringLiteral("ALTER TABLE Gone RENAME TO AccLevel3")));
    EXPECT_TRUE(
        db().scalar(QStringLiteral("SELECT 1 FROM AccLevel2 WHERE Level2ID = 12001")).isValid());
}

// A stored credit limit is shown in full ("500000", never "5e+05"), so that the customer can be
// edited and saved again with the same limit.
TEST_F(PartyEditorTest, RoundCreditLimitsAreShownAndSavedAsTheyAre)
{
    const std::pair<double, const char *> limits[] = {
        {1e5, "100000"},     {3e5, "300000"},   {5e5, "500000"},     {1e6, "1000000"},
        {1.2e7, "12000000"}, {5e7, "50000000"}, {1e9, "1000000000"},
    };
    // Incremented before use, so the first customer inserted gets 12001011.
    qint64 code = 12001010;
    for (const auto &[limit, text] : limits) {
        // Names the limit in a failure message, since the loop runs the same checks for seven
        // values.
        SCOPED_TRACE(text);
        const QString name = QStringLiteral("Customer ") + QString::fromLatin1(text);
        ASSERT_TRUE(db().exec(
            QStringLiteral("INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID, "
                           "CreditLimit, \"Default\", EmpID, SectorID, Region1ID, Region2ID) "
                           "VALUES (?, ?, 120, 12001, ?, 0, 2, 1, 1, 1)"),
            {++code, name, limit}));
        // Created after the insert, so its list already holds the new customer.
        AccountEditor editor(AccountGroupKind::Customers);
        editor.show();
        // Looked up by name, because the list grows by one customer in each round.
        const QList<QListWidgetItem *> found = editor.L3List->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        editor.L3List->setCurrentItem(found.first());
        EXPECT_EQ(fieldText(editor.AccBox[12]), QString::fromLatin1(text));

        // Changing just the contact makes the save write the limit back from the text shown, so a
        // shortened display would be refused or alter the amount.
        setFieldText(editor.AccBox[0], QStringLiteral("Mr. Round"));
        responder.clear();
        editor.SaveBttn3->click();
        EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
        EXPECT_EQ(accountRow(code).value(3), QVariant(QStringLiteral("Mr. Round")));
        // These whole amounts are held exactly in a double, so an exact comparison is sound.
        EXPECT_EQ(accountRow(code).value(4).toDouble(), limit);
        EXPECT_EQ(fieldText(editor.AccBox[12]), QString::fromLatin1(text));
    }
}
