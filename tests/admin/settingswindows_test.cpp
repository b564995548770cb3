/*
 * Drives the administration windows through their own widgets and checks what a choice leaves in
 * the database tables, in the live session and on documents made afterwards. A typical test opens
 * a window, clicks or types, then reads the rows back through db() and compares
 * parent()->session(). saveInvoice and printInvoice carry the check on to the next sale invoice.
 * Message boxes go to the shared responder: it has to be cleared before a step whose silence
 * matters, and given its answer before the step that asks. Where access or passwords are tested,
 * signIn starts a new session so that the stored values are read as a user would meet them.
 */
#include "documents/common/documentwindowfixture.h"

#include "admin/companies.h"
#include "admin/currencysettings.h"
#include "admin/inventorysettings.h"
#include "admin/logosetting.h"
#include "admin/postingoption.h"
#include "admin/userlogins.h"
#include "admin/userrights.h"
#include "base/passwords.h"
#include "base/sqltext.h"
#include "documents/common/printouts.h"
#include "documents/sales/saleinvoices.h"
#include "platform/db/schema.h"
#include "platform/report/printheading.h"
#include "shell/loginform.h"
#include "platform/ui/windowregistry.h"
#include "shell/navigation.h"
#include "shell/parent.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace meridex {
namespace {

using Answer = Messages::Answer;

// Signed in as the administrator with a customer and an item in stock, as the settings take
// effect on the documents saved after them.
class SettingsWindows : public DocumentWindowFixture
{
protected:
    static constexpr qint64 Customer = 12001002;

    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        // The codes nest by prefix: 120, then 12001, then the customer 12001002. The item below
        // follows the same pattern with MED, MED01 and MED010001.
        add("AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"},
            {Customer, "Ali Traders", 120, 12001});
        add("StockLevel1", {"CatID", "CatName"}, {"MED", "Medicines"});
        add("StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"MED01", "Tablets", "MED"});
        add("StockLevel3",
            {"ItemCode", "ItemName", "Unit", "SellingPrice", "Tax1RateType", "Tax1Rate",
             "Tax2RateType", "Tax2Rate", "Status", "CatID", "SubCatID"},
            {"MED010001", "Widget", "Pcs", 100.0, 1, 17.0, 0, 0.0, 0, "MED", "MED01"});
        // 500 of batch B1 are in stock, so the invoices of 10 that the tests save stay far below
        // what is available.
        addOpeningStock(1, "MED010001", "B1", "2027-01-31", 500.0);
        editSession([](Session &s) { s.InvoiceTypeTax = 3; });
        // Comes last, because lists read before the rows above were added would lack the customer
        // and the item.
        loadCachedLists(true);
    }

    // A sale invoice of 10 typed into the invoice window and saved; its TranNo.
    qint64 saveInvoice()
    {
        auto *window =
            qobject_cast<SaleInvoices *>(parent()->openWindow(QStringLiteral("SaleInvoices")));
        // EXPECT with a plain return, because the ASSERT macros return no value and cannot be used
        // in a function that has one. Callers see the 0 and stop with their own ASSERT_GT.
        EXPECT_NE(window, nullptr);
        if (!window)
            return 0;
        window->PrintTimer->setInterval(0);
        window->PartyCodeTxt->setText(QString::number(Customer));
        EXPECT_TRUE(storeCell(window->Grid, window->SubTran, 0, SaleInvoices::ItemCodeCol,
                              QStringLiteral("MED010001")));
        EXPECT_TRUE(storeCell(window->Grid, window->SubTran, 0, SaleInvoices::BatchNoCol,
                              QStringLiteral("B1")));
        EXPECT_TRUE(storeCell(window->Grid, window->SubTran, 0, SaleInvoices::PacksCol,
                              QStringLiteral("10")));
        // Only messages raised by the save itself should count in the check after the click.
        responder.clear();
        window->SaveBttn->click();
        EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
        // Read while the window is still open, since the number is a member of the window that is
        // closed next.
        const qint64 tranNo = window->SavedTranNo;
        parent()->closeChildWindow(QStringLiteral("SaleInvoices"));
        return tranNo;
    }

    // Types an invoice into the invoice window and prints it: the print-out's first page.
    ReportPage printInvoice()
    {
        auto *window =
            qobject_cast<SaleInvoices *>(parent()->openWindow(QStringLiteral("SaleInvoices")));
        EXPECT_NE(window, nullptr);
        if (!window)
            return {};
        // With an interval of 0 the timer fires on the next pass of the event loop, so the wait
        // below does not have to sit out the normal delay.
        window->PrintTimer->setInterval(0);
        window->PartyCodeTxt->setText(QString::number(Customer));
        EXPECT_TRUE(storeCell(window->Grid, window->SubTran, 0, SaleInvoices::ItemCodeCol,
                              QStringLiteral("MED010001")));
        EXPECT_TRUE(storeCell(window->Grid, window->SubTran, 0, SaleInvoices::PacksCol,
                              QStringLiteral("10")));
        // The list keeps earlier print-outs, so a new one is recognised by growth and not by the
        // list being non-empty. Printing finishes only after click() has returned, which is why
        // waitFor has to run the event loop.
        const qsizetype before = printed.size();
        window->PrintBill[0]->click();
        EXPECT_TRUE(waitFor([&] { return printed.size() > before; }));
        parent()->closeChildWindow(QStringLiteral("SaleInvoices"));
        // Without a print-out the result is an empty page, which has no logo either. The
        // expectation on waitFor is what tells a missing print-out from one printed without a
        // logo.
        return printed.size() > before && !printed.last().isEmpty() ? printed.last().first()
                                                                    : ReportPage();
    }

    // The company's stored stock setting and the session's flags, as the five members
    // InvIGP, InvPB, InvOGP, InvDC, InvSI (1: kept out of stock).
    QString flags() const
    {
        // The session holds true for a document type that moves stock, and the string turns this
        // round. Code 11 gives "01011": inward and outward gate passes move stock, while purchase
        // bills, delivery challans and sale invoices are kept out.
        const StockMovementFlags f = parent()->session().StockMovement;
        return QStringLiteral("%1%2%3%4%5")
            .arg(int(!f.inwardGatePasses))
            .arg(int(!f.purchaseBills))
            .arg(int(!f.outwardGatePasses))
            .arg(int(!f.deliveryChallans))
            .arg(int(!f.saleInvoices));
    }

    // Sets the table and the session together, because the session holds its own decoded flags and
    // an update of the table alone would leave documents on the old setting. A failed ASSERT in a
    // void helper like this one ends the helper only, not the test that called it.
    void storeStockMovement(const QVariant &code)
    {
        ASSERT_TRUE(db().exec(
            QStringLiteral("UPDATE Companies SET StockMovement = ? WHERE CompanyID = 1"), {code}));
        editSession([code](Session &s) { s.StockMovement = StockMovementFlags::fromStored(code); });
    }

    // Reads the table and not the session, so a test can tell whether a dialog updated both. A
    // NULL would come back as 0, which is none of the six codes.
    int stockMovement()
    {
        return db()
            .scalar(QStringLiteral("SELECT StockMovement FROM Companies WHERE "
                                   "CompanyID = 1"))
            .toInt();
    }

    // The row of the rights grid that shows rightId.
    static int rowOfRight(UserRights &window, int rightId)
    {
        // Rights are looked up by their id, as the row number in the grid is not the right's
        // number. The result is -1 when no row shows the right.
        for (int row = 0; row < window.RightsGrid->rowCount(); ++row) {
            if (window.RightsGrid->item(row, UserRights::RightIdCol)->text().toInt() == rightId)
                return row;
        }
        return -1;
    }

    // Double-clicks the operator's status cell of the right, as the administrator does.
    static void doubleClickRight(UserRights &window, int rightId)
    {
        const int row = rowOfRight(window, rightId);
        ASSERT_GE(row, 0);
        // The grid has one status column per operator and shows the chosen operator's, so
        // chooseOperator has to run first when another operator is meant.
        const int column = window.shownStatusColumn();
        ASSERT_GE(column, 0);
        QTableWidgetItem *cell = window.RightsGrid->item(row, column);
        // Scrolling comes before the position is taken: visualItemRect is in viewport coordinates,
        // and a click outside the visible part would not reach the cell.
        window.RightsGrid->scrollToItem(cell);
        const QPoint at = window.RightsGrid->visualItemRect(cell).center();
        // Qt's item views accept a double click only on the cell that was pressed last, and treat
        // it as a plain press otherwise. The single click makes this cell the pressed one.
        QTest::mouseClick(window.RightsGrid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(window.RightsGrid->viewport(), Qt::LeftButton, {}, at);
    }

    static void chooseOperator(UserRights &window, int userId)
    {
        // Operators are found by the user id held as item data, because the list is ordered by
        // name and a position says nothing about the id.
        const int index = window.LoginList->findData(userId);
        ASSERT_GE(index, 0);
        window.LoginList->setCurrentIndex(index);
    }

    int denied(int rightId, int userId)
    {
        // The column number is one below the user id: user 3 is stored in Operator2, user 4 in
        // Operator3. A column name cannot be bound as a parameter, so it is put into the text,
        // while the right's id is bound. 1 means refused and 0 allowed.
        return db()
            .scalar(QStringLiteral("SELECT Operator%1 FROM UserRights WHERE RightID = ?")
                        .arg(userId - 1),
                    {rightId})
            .toInt();
    }
};

TEST_F(SettingsWindows, StockMovementChoiceIsStoredAndTheNextInvoiceMovesStock)
{
    // Under code 11 a sale invoice does not move stock itself, so the first invoice is stored with
    // InvLedger 1. This gives the end of the test an older document to compare with.
    storeStockMovement(11); // stock goes out through outward gate passes
    const qint64 before = saveInvoice();
    ASSERT_GT(before, 0);
    EXPECT_EQ(stored(before, "InvLedger").toInt(), 1);

    // Each choice of the two groups: the code stored and the five flags handed over at once.
    const struct
    {
        // The code is ten times the inward choice plus the outward one: choices 2 and 3 give 23.
        // The first two flags belong to the inward group and the last three to the outward group,
        // and in each group the single 0 marks the document that moves stock. For 23 that is the
        // purchase bill and the sale invoice, "10110".
        int inward, outward, code;
        const char *flags;
    } cases[] = {{2, 3, 23, "10110"}, {1, 1, 11, "01011"}, {1, 2, 12, "01101"},
                 {2, 2, 22, "10101"}, {1, 3, 13, "01110"}, {2, 1, 21, "10011"}};
    // Starting from 11, each case differs from the code stored before it, so a Save that wrote
    // nothing would show up at once.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        InventorySettings dialog;
        // Has to be shown first, otherwise the later check that the dialog is no longer visible
        // would hold even if Save had not closed it.
        dialog.show();
        dialog.InvIn[c.inward]->click();
        dialog.InvOut[c.outward]->click();
        dialog.SaveBttn->click();
        EXPECT_FALSE(dialog.isVisible()) << "the dialog closes after Save";
        EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
        EXPECT_EQ(stockMovement(), c.code);
        EXPECT_EQ(flags(), QString::fromLatin1(c.flags));
    }

    // "Purchases" and "Sale Invoices": the next invoice moves stock.
    InventorySettings dialog;
    // click() works on a button that is not on screen, so a dialog can be used without show()
    // where its visibility is not checked.
    dialog.InvIn[2]->click();
    dialog.InvOut[3]->click();
    dialog.SaveBttn->click();
    EXPECT_EQ(stockMovement(), 23);
    const qint64 after = saveInvoice();
    ASSERT_GT(after, 0);
    // 0 is the sale invoice flag of "10110", taken over into the saved document. The next line
    // shows that the setting applies to new documents only and does not rewrite old ones.
    EXPECT_EQ(stored(after, "InvLedger").toInt(), 0);
    EXPECT_EQ(stored(before, "InvLedger").toInt(), 1) << "saved before the change, kept as it was";
}

TEST_F(SettingsWindows, StockMovementOpensOnTheStoredPairAndCancelOrNoPairChangesNothing)
{
    // 12 splits into inward choice 1 and outward choice 2, the two buttons expected to be checked
    // when the dialog opens.
    storeStockMovement(12);
    {
        InventorySettings dialog;
        EXPECT_TRUE(dialog.InvIn[1]->isChecked());
        EXPECT_TRUE(dialog.InvOut[2]->isChecked());
        EXPECT_FALSE(dialog.InvIn[2]->isChecked());
        dialog.InvIn[2]->click();
        dialog.CancelBttn->click();
        EXPECT_TRUE(responder.messages().isEmpty()) << "Cancel drops the choice without asking";
    }
    // Both copies are checked, since the dialog could leave the table alone and still have changed
    // the session.
    EXPECT_EQ(stockMovement(), 12);
    EXPECT_EQ(flags(), QStringLiteral("01101"));

    // A stored value outside the six codes: nothing chosen, and a half choice keeps it.
    storeStockMovement(33);
    // The flags are taken from the session as they stand, so the test depends only on their
    // staying the same and not on how a code outside the six is decoded.
    const QString kept = flags();
    InventorySettings dialog;
    // The choices are numbered from 1, matching the digits of the code.
    for (int i = 1; i <= 2; ++i)
        EXPECT_FALSE(dialog.InvIn[i]->isChecked());
    // Only the outward half is chosen. Without an inward choice there is no pair to build a code
    // from, so Save has to leave 33 and the session flags alone.
    dialog.InvOut[3]->click();
    dialog.SaveBttn->click();
    EXPECT_EQ(stockMovement(), 33);
    EXPECT_EQ(flags(), kept);
}

TEST_F(SettingsWindows, ClearingAutomaticPostingStartsTheNextDocumentUnposted)
{
    // Only the session is set here; the check after Cancel expects the company's Status to be 1
    // already, the stored form of automatic posting.
    editSession([](Session &s) { s.AutoPost = Posting::Automatic; });
    {
        PostingOption dialog;
        EXPECT_TRUE(dialog.OptCheck->isChecked());
        // setChecked(false) is used and not a click, so the box ends up cleared whatever state it
        // was in.
        dialog.OptCheck->setChecked(false);
        dialog.CancelBttn->click();
    }
    EXPECT_EQ(
        db().scalar(QStringLiteral("SELECT Status FROM Companies WHERE CompanyID = 1")).toInt(), 1);
    EXPECT_EQ(parent()->session().AutoPost, Posting::Automatic);

    PostingOption dialog;
    dialog.show();
    dialog.OptCheck->setChecked(false);
    dialog.SaveBttn->click();
    EXPECT_FALSE(dialog.isVisible());
    // Status 0 is manual posting. The update must be limited to the signed-in company, so company
    // 2 is read as well and must still hold 1.
    EXPECT_EQ(
        db().scalar(QStringLiteral("SELECT Status FROM Companies WHERE CompanyID = 1")).toInt(), 0);
    EXPECT_EQ(
        db().scalar(QStringLiteral("SELECT Status FROM Companies WHERE CompanyID = 2")).toInt(), 1)
        << "other companies untouched";
    EXPECT_EQ(parent()->session().AutoPost, Posting::Manual);

    // First the window is looked at before anything is typed: its posting box follows the new
    // preference. It is then closed, because saveInvoice opens the invoice window for itself, and
    // the saved document is checked for the same result.
    auto *window =
        qobject_cast<SaleInvoices *>(parent()->openWindow(QStringLiteral("SaleInvoices")));
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->PostOpt->isChecked());
    parent()->closeChildWindow(QStringLiteral("SaleInvoices"));
    const qint64 tranNo = saveInvoice();
    ASSERT_GT(tranNo, 0);
    EXPECT_EQ(stored(tranNo, "Posted").toInt(), 0);
}

TEST_F(SettingsWindows, RightToggledForAnOperatorIsSavedAndRefusedAtTheNextCheck)
{
    // The names are out of step with the ids on purpose of the sort check: by name the order is
    // Bashir (3), Mona (4), Zafar (2), so the first entry shows user id 3.
    addUser(2, QStringLiteral("Zafar"), QStringLiteral("z"));
    addUser(3, QStringLiteral("Bashir"), QStringLiteral("b"));
    addUser(4, QStringLiteral("Mona"), QStringLiteral("m"));
    const QString before = rowsOf({QStringLiteral("UserRights")});
    {
        UserRights window;
        window.show();
        // The toggles are made with mouse events at cell positions, which need a window that is
        // really on screen and laid out.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Operators by name, the administrator not among them; the first is chosen.
        ASSERT_EQ(window.LoginList->count(), 3);
        EXPECT_EQ(window.LoginList->itemText(0), QStringLiteral("Bashir"));
        EXPECT_EQ(window.LoginList->itemText(2), QStringLiteral("Zafar"));
        EXPECT_EQ(window.UID->text(), QStringLiteral("3"));

        // For these operators the status column in the grid has the same number as the user id,
        // and the columns of the others are hidden. Showing two at once would let a double click
        // change the wrong operator.
        for (const auto &[userId, column] : {std::pair{2, 2}, std::pair{3, 3}, std::pair{4, 4}}) {
            chooseOperator(window, userId);
            for (int c = UserRights::FirstStatusCol; c <= 10; ++c)
                EXPECT_EQ(window.RightsGrid->isColumnHidden(c), c != column) << userId << " " << c;
            EXPECT_FALSE(window.RightsGrid->isColumnHidden(UserRights::RightTypeCol));
        }

        // Toggled and cancelled: the table and the grid as they were.
        chooseOperator(window, 3);
        doubleClickRight(window, 94);
        const int row = rowOfRight(window, 94);
        // A refused right reads "Not Allowed" and an allowed one has an empty cell, so Cancel has
        // to bring the text back to empty.
        EXPECT_EQ(window.RightsGrid->item(row, 3)->text(), QStringLiteral("Not Allowed"));
        window.CancelBttn->click();
        EXPECT_EQ(window.RightsGrid->item(row, 3)->text(), QString());
        EXPECT_TRUE(window.isVisible()) << "the list window stays open";
        EXPECT_EQ(rowsOf({QStringLiteral("UserRights")}), before);

        // Twice toggled is no change.
        doubleClickRight(window, 12);
        doubleClickRight(window, 12);
        window.SaveBttn->click();
        // The whole table is compared, so a Save after toggling there and back must not leave a
        // changed value in another row or column either.
        EXPECT_EQ(rowsOf({QStringLiteral("UserRights")}), before);

        // Toggles of two operators collect until one Save.
        doubleClickRight(window, 94);
        // Changing the operator must neither drop the toggle made for user 3 nor store it. The
        // window keeps both until Save.
        chooseOperator(window, 4);
        doubleClickRight(window, 36);
        EXPECT_EQ(denied(94, 3), 0) << "nothing stored before Save";
        window.SaveBttn->click();
        // The responder is not cleared in this part of the test, so an empty list also means that
        // Cancel and the change of operator asked nothing.
        EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
        EXPECT_EQ(denied(94, 3), 1);
        EXPECT_EQ(denied(36, 4), 1);
        // The two crossed pairs show that each toggle went to its own operator: right 94 to user 3
        // only, right 36 to user 4 only.
        EXPECT_EQ(denied(94, 4), 0);
        EXPECT_EQ(denied(36, 3), 0);
    }

    // Signs in as user 3 so that the check runs against the rights stored a moment ago. checkRight
    // tells the user about a refusal, hence the message; right 36 was refused to user 4 and stays
    // open here.
    ASSERT_NE(signIn(3, QStringLiteral("b")), nullptr);
    responder.clear();
    EXPECT_FALSE(parent()->checkRight(94));
    EXPECT_TRUE(responder.lastText().startsWith(QStringLiteral("You do not have access to ")))
        << responder.lastText().toStdString();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Not Allowed"));
    EXPECT_TRUE(parent()->isAllowed(36));
}

TEST_F(SettingsWindows, RightsSaveTheFileRefusesKeepsTheTogglesOnScreen)
{
    addUser(2, QStringLiteral("Zafar"), QStringLiteral("z"));
    UserRights window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    doubleClickRight(window, 94);
    doubleClickRight(window, 36);
    const QString before = rowsOf({QStringLiteral("UserRights")});
    // Refuses the row of right 94 only, while the update for right 36 would go through. In SQLite,
    // ABORT undoes just the failing statement, so the table stays unchanged only if the window
    // saves the toggles as a unit and rolls back the rest.
    ASSERT_TRUE(db().exec(QStringLiteral("CREATE TRIGGER refused BEFORE UPDATE ON UserRights "
                                         "WHEN NEW.RightID = 94 BEGIN SELECT RAISE(ABORT, "
                                         "'refused by the test'); END")));
    window.SaveBttn->click();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Save"));
    EXPECT_EQ(rowsOf({QStringLiteral("UserRights")}), before);
    // Column 2 is the one of user 2. The toggles have to survive the failed save, because the
    // second Save below relies on them without any new click.
    EXPECT_EQ(window.RightsGrid->item(rowOfRight(window, 36), 2)->text(),
              QStringLiteral("Not Allowed"));
    ASSERT_TRUE(db().exec(QStringLiteral("DROP TRIGGER refused")));
    responder.clear();
    window.SaveBttn->click();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    EXPECT_EQ(denied(94, 2), 1);
    EXPECT_EQ(denied(36, 2), 1);
}

TEST_F(SettingsWindows, UserLoginsAddRenameAndResetWithoutPlainPasswords)
{
    UserLogins window;
    window.show();
    // The window opens on the first account, the administrator, which is the only one at this
    // point.
    EXPECT_EQ(window.UserType->text(), QStringLiteral("Administrator"));
    EXPECT_EQ(window.LoginTxt->maxLength(), 20);

    // An empty name is refused; nothing is written and the new account stays on screen.
    window.AddBttn->click();
    // The new account takes the next id, 2. While it is being added the list, Add and the password
    // reset are locked, so nothing can lead away from an account that has no row yet.
    EXPECT_EQ(window.UserID->text(), QStringLiteral("2"));
    EXPECT_EQ(window.UserType->text(), QStringLiteral("Operator"));
    EXPECT_FALSE(window.UserList->isEnabled());
    EXPECT_FALSE(window.AddBttn->isEnabled());
    EXPECT_FALSE(window.SetPwd->isEnabled());
    window.SaveBttn->click();
    EXPECT_EQ(responder.lastText(), QStringLiteral("Give login name to save record."));
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Save"));
    // The administrator's row is still the only one, so the refused save wrote nothing.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Users")), 1);
    EXPECT_TRUE(window.Adding());

    QTest::keyClicks(window.LoginTxt, QStringLiteral("Kamran"));
    window.SaveBttn->click();
    EXPECT_FALSE(window.Adding());
    EXPECT_TRUE(window.UserList->isEnabled());
    EXPECT_EQ(window.UserList->count(), 2);
    const QString hash =
        db().scalar(QStringLiteral("SELECT Password FROM Users WHERE UserID = 2")).toString();
    // Even an empty password is stored as a hash that verifies. The field itself must not be
    // empty, which the next line checks separately.
    EXPECT_TRUE(Passwords::verify(QString(), hash));
    EXPECT_FALSE(hash.isEmpty());

    // A new account signs in with an empty password only.
    ASSERT_EQ(signIn(2, QStringLiteral("Kamran")), nullptr);
    ASSERT_NE(signIn(2, QString()), nullptr);
    EXPECT_EQ(parent()->session().UName, QStringLiteral("Kamran"));
    // Gives account 2 the known password "secret", so that the rename and reset below have
    // something to keep and to drop.
    addUser(2, QStringLiteral("Kamran"), QStringLiteral("secret"));
    ASSERT_NE(signIn(), nullptr);

    // A rename keeps the stored hash: the old password still signs in.
    {
        UserLogins logins;
        logins.show();
        logins.UserList->setCurrentRow(1);
        EXPECT_EQ(logins.UserType->text(), QStringLiteral("Operator"));
        const QString before = db().scalar(QStringLiteral("SELECT Password FROM Users WHERE "
                                                          "UserID = 2"))
                                   .toString();
        logins.LoginTxt->selectAll();
        QTest::keyClicks(logins.LoginTxt, QStringLiteral("Kamran Ali"));
        // Editing an existing account locks the list and Add as well, but the password reset stays
        // available, as this account already has a row.
        EXPECT_FALSE(logins.UserList->isEnabled());
        EXPECT_FALSE(logins.AddBttn->isEnabled());
        EXPECT_TRUE(logins.SetPwd->isEnabled());
        logins.SaveBttn->click();
        // Compared as stored text, so hashing the password again during a rename would be noticed.
        // The sign-in after the block then confirms it from the user's side.
        EXPECT_EQ(
            db().scalar(QStringLiteral("SELECT Password FROM Users WHERE UserID = 2")).toString(),
            before);
        EXPECT_EQ(
            db().scalar(QStringLiteral("SELECT UserName FROM Users WHERE UserID = 2")).toString(),
            QStringLiteral("Kamran Ali"));
    }
    ASSERT_NE(signIn(2, QStringLiteral("secret")), nullptr);

    // "Reset Password": an empty entry signs in, the old password no longer does.
    ASSERT_NE(signIn(), nullptr);
    responder.clear();
    {
        UserLogins logins;
        logins.UserList->setCurrentRow(1);
        // The reset takes effect by itself: Save is not clicked, and the window is gone at the end
        // of the block.
        logins.SetPwd->click();
        EXPECT_TRUE(responder.messages().isEmpty()) << "no question, no message";
    }
    EXPECT_EQ(signIn(2, QStringLiteral("secret")), nullptr);
    ASSERT_NE(signIn(2, QString()), nullptr);
    EXPECT_EQ(signIn(1, QString()), nullptr) << "the administrator was not reset";
}

TEST_F(SettingsWindows, TenUsersRefuseAddAndCancelDropsANewAccount)
{
    // Eight operators and the administrator make nine accounts, one below the limit, so a tenth
    // can still be added and only the eleventh is refused.
    for (int id = 2; id <= 9; ++id)
        addUser(id, QStringLiteral("User %1").arg(id), QStringLiteral("pw"));
    const QString before = rowsOf({QStringLiteral("Users")});
    UserLogins window;
    window.show();
    window.AddBttn->click();
    EXPECT_EQ(window.UserID->text(), QStringLiteral("10"));
    QTest::keyClicks(window.LoginTxt, QStringLiteral("Tenth"));
    window.CancelBttn->click();
    // Add reserves nothing in the table: after Cancel the rows are the same, the selection is back
    // on the first account and id 10 is free for the second try.
    EXPECT_EQ(rowsOf({QStringLiteral("Users")}), before);
    EXPECT_EQ(window.UserList->currentRow(), 0);
    EXPECT_EQ(window.LoginTxt->text(), QStringLiteral("Administrator"));
    EXPECT_TRUE(window.AddBttn->isEnabled());

    window.AddBttn->click();
    QTest::keyClicks(window.LoginTxt, QStringLiteral("Tenth"));
    window.SaveBttn->click();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Users WHERE UserID = 10")), 1);

    responder.clear();
    window.AddBttn->click();
    EXPECT_EQ(responder.lastText(),
              QStringLiteral("You have already created maximum number of user logins allowed."));
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Add"));
    // The refusal comes at the click on Add and not at Save, so the window must not be left in its
    // adding state.
    EXPECT_FALSE(window.Adding());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Users")), 10);

    // Closing with a typed name not stored asks first; Cancel keeps the window and the name.
    window.UserList->setCurrentRow(0);
    window.LoginTxt->selectAll();
    QTest::keyClicks(window.LoginTxt, QStringLiteral("Boss"));
    // The answer has to be set before close(), because the question is asked and answered inside
    // that call.
    responder.answerNext(Answer::Cancel);
    window.close();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Save Confirmation"));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.LoginTxt->text(), QStringLiteral("Boss"));
    // Yes stores the name and lets the window close. Account 1 is the signed-in one, so the
    // session's user name has to follow as well.
    responder.answerNext(Answer::Yes);
    window.close();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(parent()->session().UName, QStringLiteral("Boss")) << "the signed-in user renamed";
}

TEST_F(SettingsWindows, InactiveCompanyIsLeftOutOfSignInAndTheSignedInOneStaysActive)
{
    // Active runs against its name: 0 lets a company be signed in to and 1 leaves it out. Company
    // 2 starts at 0 here so that ticking the box below is a real change.
    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE Companies SET Active = 0 WHERE CompanyID = 2")));
    Companies window;
    window.show();
    ASSERT_EQ(window.CoList->count(), 5);
    EXPECT_EQ(window.CompID->text(), QStringLiteral("1"));
    // The signed-in company cannot be made inactive from its own session, so its box is locked. It
    // is free again for company 2.
    EXPECT_FALSE(window.StatusOpt->isEnabled()) << "the signed-in company";
    EXPECT_TRUE(window.Info[0]->font().bold());
    EXPECT_EQ(window.Info[1]->maxLength(), 150);

    window.CoList->setCurrentRow(1);
    EXPECT_EQ(window.CompID->text(), QStringLiteral("2"));
    EXPECT_TRUE(window.StatusOpt->isEnabled());
    window.Info[0]->selectAll();
    QTest::keyClicks(window.Info[0], QStringLiteral("North Branch"));
    // A ticked box is stored as Active 1, which takes company 2 out of the sign-in list checked at
    // the end of the test.
    window.StatusOpt->setChecked(true);
    window.SaveBttn->click();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT name || '|' || Active FROM Companies WHERE "
                                         "CompanyID = 2"))
                  .toString(),
              QStringLiteral("North Branch|1"));

    // An edit and Cancel: the stored values again, the first company shown.
    window.Info[2]->setText(QString());
    QTest::keyClicks(window.Info[2], QStringLiteral("000"));
    window.CancelBttn->click();
    EXPECT_EQ(window.CompID->text(), QStringLiteral("1"));
    // Cancel went back to the first company, so company 2 has to be chosen again to see that its
    // stored values were reloaded and the typed digits are gone.
    window.CoList->setCurrentRow(1);
    EXPECT_EQ(window.Info[0]->text(), QStringLiteral("North Branch"));
    EXPECT_TRUE(window.StatusOpt->isChecked());

    // Moving on with an edit asks first: Cancel stays, No drops the edit.
    QTest::keyClicks(window.Info[3], QStringLiteral("042-999"));
    responder.answerNext(Answer::Cancel);
    window.CoList->setCurrentRow(2);
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Save Confirmation"));
    EXPECT_EQ(window.CompID->text(), QStringLiteral("2"));
    // The list had already been asked to move to row 2, so after Cancel the window must set it
    // back to row 1. Otherwise the selected row and the fields would belong to different
    // companies.
    EXPECT_EQ(window.CoList->currentRow(), 1);
    responder.answerNext(Answer::No);
    window.CoList->setCurrentRow(2);
    EXPECT_EQ(window.CompID->text(), QStringLiteral("3"));
    // The dropped text was typed into the fax field, so the column must still be empty after No.
    EXPECT_EQ(
        db().scalar(QStringLiteral("SELECT fax FROM Companies WHERE CompanyID = 2")).toString(),
        QString());

    // The signed-in company's heading follows its edit at once.
    window.CoList->setCurrentRow(0);
    window.Info[0]->selectAll();
    QTest::keyClicks(window.Info[0], QStringLiteral("Head Office"));
    window.SaveBttn->click();
    // The session keeps its own copy of the company name, so Save has to update it along with the
    // row.
    EXPECT_EQ(parent()->session().BizName, QStringLiteral("Head Office"));

    LoginForm login;
    // The company list is filled by Load from the table, so it shows the change just saved.
    // findData gives -1 for a company that is not offered.
    ASSERT_TRUE(login.Load());
    EXPECT_EQ(login.CompanyList->findData(2), -1);
    EXPECT_NE(login.CompanyList->findData(1), -1);
}

TEST_F(SettingsWindows, CurrencyIsSavedToBothRowsAndToTheSession)
{
    // The two column names come from the schema and go into the SQL as quoted identifiers, since a
    // parameter can stand for a value but not for a column.
    const QString symbol = quoteIdentifier(Schema::currencySymbolColumn());
    const QString name = quoteIdentifier(Schema::currencyNameColumn());
    CurrencySettings window;
    window.show();
    EXPECT_EQ(window.CName->text(), parent()->session().CurrencyName);
    EXPECT_EQ(window.CSymbol->maxLength(), 3);

    // Cancel after a choice: nothing changes.
    const QString before = rowsOf({QStringLiteral("Companies"), QStringLiteral("Currencies")});
    // A full copy of the session, so the comparison after Cancel covers all that its equality
    // compares and not just the currency fields.
    const Session session = parent()->session();
    window.CountryList->setCurrentIndex(window.CountryList->count() - 1);
    window.CancelBttn->click();
    EXPECT_EQ(rowsOf({QStringLiteral("Companies"), QStringLiteral("Currencies")}), before);
    EXPECT_EQ(parent()->session(), session);

    CurrencySettings again;
    again.show();
    // Prefers the second country, so that the choice moves away from the first entry where the
    // table has more than one.
    const int index = again.CountryList->count() > 1 ? 1 : 0;
    again.CountryList->setCurrentIndex(index);
    const QVariant serial = again.CountryList->itemData(index);
    const QString country = again.CountryList->itemText(index);
    // Choosing a country fills in the currency of its row. It is checked before the fields are
    // overwritten, because afterwards only the typed values are left.
    EXPECT_EQ(again.CName->text(),
              db().scalar(QStringLiteral("SELECT %1 FROM Currencies WHERE Serial = ?").arg(name),
                          {serial})
                  .toString());
    again.CName->setText(QStringLiteral("Dinar"));
    again.CSymbol->setText(QStringLiteral("DN"));
    again.SaveBttn->click();
    EXPECT_FALSE(again.isVisible());
    // The company's row takes the country with the typed name and symbol, and the row of the
    // country in Currencies takes the same name and symbol. The session and the print heading must
    // agree with them at once, without a new sign-in.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT country || '|' || currencyname || '|' || ccode "
                                         "FROM Companies WHERE CompanyID = 1"))
                  .toString(),
              country + QStringLiteral("|Dinar|DN"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT %1 || '|' || %2 FROM Currencies WHERE Serial = ?")
                              .arg(symbol, name),
                          {serial})
                  .toString(),
              QStringLiteral("DN|Dinar"));
    EXPECT_EQ(parent()->session().CurrencyName, QStringLiteral("Dinar"));
    EXPECT_EQ(parent()->session().CurrencySymbol, QStringLiteral("DN"));
    EXPECT_EQ(PrintOuts::heading().currencySymbol, QStringLiteral("DN"));
}

TEST_F(SettingsWindows, CurrencySaveTheFileRefusesChangesNothing)
{
    CurrencySettings window;
    window.show();
    window.CountryList->setCurrentIndex(0);
    window.CName->setText(QStringLiteral("Dinar"));
    // Only Currencies refuses the update. Comparing Companies too shows that the two rows are
    // saved together: a company row written before the refusal would have to be rolled back.
    ASSERT_TRUE(db().exec(QStringLiteral("CREATE TRIGGER refused BEFORE UPDATE ON Currencies "
                                         "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END")));
    const QString before = rowsOf({QStringLiteral("Companies"), QStringLiteral("Currencies")});
    const Session session = parent()->session();
    window.SaveBttn->click();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Save"));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.CName->text(), QStringLiteral("Dinar"));
    EXPECT_EQ(rowsOf({QStringLiteral("Companies"), QStringLiteral("Currencies")}), before);
    // The session may change only once the database has accepted the save, otherwise new documents
    // would carry a currency that is not stored.
    EXPECT_EQ(parent()->session(), session);
}

TEST_F(SettingsWindows, LogoIsSetAndRemovedForTheSignedInCompanyAndPrinted)
{
    // Active 0 makes company 3 available for the sign-in that follows. A company other than 1 is
    // used so that a logo of another company can be watched as well.
    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE Companies SET Active = 0 WHERE CompanyID = 3")));
    ASSERT_NE(signIn(1, QStringLiteral("admin"), 3), nullptr);
    ASSERT_EQ(parent()->session().CompanyID, 3);
    loadCachedLists(true);
    responder.clear();
    QImage picture(60, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(QDir().mkpath(QStringLiteral("pictures")));
    ASSERT_TRUE(picture.save(QStringLiteral("pictures/logo.jpg"), "JPG"));
    // Logo files are named after the company id, so this one belongs to company 1 and must survive
    // everything done for company 3.
    ASSERT_TRUE(picture.save(QStringLiteral("mylogo1.jpg"), "JPG"));
    // The name ends in .jpg but the content is plain text, so it is recognised only by trying to
    // read it as a picture.
    QFile notPicture(QStringLiteral("pictures/readme.jpg"));
    ASSERT_TRUE(notPicture.open(QIODevice::WriteOnly));
    notPicture.write("plain text");
    notPicture.close();

    // The welcome window's banner shows the logo in its round mark, or its placeholder square.
    if (!parent()->childWindow(QStringLiteral("Navigation")))
        parent()->openWindow(QStringLiteral("Navigation"), WindowKind::Child);
    auto *welcome = qobject_cast<Navigation *>(parent()->childWindow(QStringLiteral("Navigation")));
    ASSERT_NE(welcome, nullptr);
    auto markColour = [welcome] {
        // Samples the middle of the round mark, which has a margin of 12 pixels on each side. In a
        // banner 84 pixels high the mark is 60 wide and its centre lies at 12 + 30 = 42. The
        // centre is inside the circle whatever the banner's height.
        const QImage banner = welcome->Image1->pixmap().toImage();
        const int mark = banner.height() - 24;
        return banner.pixelColor(12 + mark / 2, 12 + mark / 2);
    };
    const QColor placeholder = markColour();
    // The placeholder has a clear share of blue and the dark green logo has almost none, which is
    // how the two are told apart later.
    EXPECT_GT(placeholder.blue(), 60);

    LogoSetting window;
    window.show();
    EXPECT_TRUE(window.Lbl->isVisible());
    EXPECT_FALSE(window.LogoImg->isVisible());
    EXPECT_FALSE(hasLogo(PrintOuts::heading()));

    QString chosen; // empty: the file dialog cancelled
    // Takes the place of the file dialog. It refers to the variable chosen itself, so a later
    // assignment changes what the next click on the button picks.
    window.ChooseFile = [&chosen](QWidget *) { return chosen; };
    window.NewBttn->click();
    EXPECT_FALSE(QFile::exists(QStringLiteral("mylogo3.jpg")));

    chosen = QDir::current().filePath(QStringLiteral("pictures/logo.jpg"));
    window.NewBttn->click();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    EXPECT_TRUE(QFile::exists(QStringLiteral("mylogo3.jpg")));
    EXPECT_TRUE(window.LogoImg->isVisible());
    EXPECT_FALSE(window.Lbl->isVisible());
    // The 60 x 30 picture is shown scaled to fit the 204 x 100 area, its shape kept.
    EXPECT_EQ(window.LogoImg->pixmap().size(), QSize(200, 100));
    EXPECT_TRUE(hasLogo(PrintOuts::heading()));
    EXPECT_NE(printInvoice().find(QStringLiteral("Logo")), nullptr)
        << "the next print-out shows it";
    // Qt's dark green is (0, 128, 0). JPEG storage does not keep colours exactly, so limits are
    // checked and not equal values.
    const QColor logo = markColour();
    EXPECT_GT(logo.green(), 90);
    EXPECT_LT(logo.blue(), 40) << "the welcome window still shows its placeholder";

    // A file that is no picture: said so, the logo stays.
    chosen = QDir::current().filePath(QStringLiteral("pictures/readme.jpg"));
    window.NewBttn->click();
    EXPECT_TRUE(responder.lastText().startsWith(QStringLiteral("The logo was not changed")))
        << responder.lastText().toStdString();
    // The bad file must be turned down before the old logo is replaced, so that both the window
    // and the print heading still have one.
    EXPECT_TRUE(window.LogoImg->isVisible());
    EXPECT_TRUE(hasLogo(PrintOuts::heading()));

    window.NoLogoBttn->click();
    // Exactly the colour from the start is expected, as the banner draws its own placeholder again
    // and no picture file is involved.
    EXPECT_EQ(markColour(), placeholder);
    EXPECT_FALSE(QFile::exists(QStringLiteral("mylogo3.jpg")));
    EXPECT_TRUE(QFile::exists(QStringLiteral("mylogo1.jpg"))) << "another company's logo";
    EXPECT_TRUE(window.Lbl->isVisible());
    EXPECT_FALSE(hasLogo(PrintOuts::heading()));
    EXPECT_EQ(printInvoice().find(QStringLiteral("Logo")), nullptr);
    responder.clear();
    // The file is already gone, and removing a logo that does not exist counts as done, not as an
    // error.
    window.NoLogoBttn->click();
    EXPECT_TRUE(responder.messages().isEmpty()) << "nothing to delete, nothing said";
}

// The menu entries open the windows modally; the posting preferences after right 36.
TEST_F(SettingsWindows, MenuEntriesOpenTheSettingsWindows)
{
    const struct
    {
        const char *array;
        int index;
        const char *window;
    } entries[] = {{"Gen", 25, "LogoSetting"},
                   {"Gen", 30, "Companies"},
                   {"Gen", 50, "UserLogins"},
                   {"Gen", 60, "UserRights"},
                   {"Gen", 100, "CurrencySettings"},
                   {"Maintain", 102, "PostingOption"},
                   {"Maintain", 104, "InventorySettings"}};
    for (const auto &entry : entries) {
        SCOPED_TRACE(entry.window);
        QString opened;
        // Set up before the menu call, because a modal window holds that call until it closes. The
        // timer then fires inside the window's own event loop, notes its class and closes it,
        // which lets menuEntry return.
        QTimer::singleShot(0, [&opened] {
            if (QWidget *window = QApplication::activeModalWidget()) {
                opened = QString::fromLatin1(window->metaObject()->className());
                window->close();
            }
        });
        parent()->menuEntry(QString::fromLatin1(entry.array), entry.index);
        // className() includes the namespace. If no window had opened, the text would still be
        // empty and the comparison would fail.
        EXPECT_EQ(opened, QStringLiteral("meridex::") + QString::fromLatin1(entry.window));
    }

    addUser(2, QStringLiteral("Clerk"), QStringLiteral("c"));
    // Right 36 guards the posting preferences. It is refused to user 2 before the sign-in, so the
    // new session starts with the refusal in place.
    setDenied(36, 2);
    ASSERT_NE(signIn(2, QStringLiteral("c")), nullptr);
    responder.clear();
    // No timer is needed this time: the refusal comes as a message to the responder, and no modal
    // window opens that would have to be closed.
    parent()->menuEntry(QStringLiteral("Maintain"), 102);
    EXPECT_TRUE(responder.lastText().startsWith(QStringLiteral("You do not have access to ")));
}

} // namespace
} // namespace meridex
