/*
 * Drives the master data windows as an operator would, by clicking buttons and filling fields,
 * then checks the message shown, which controls are enabled and what the database holds. The
 * fixture supplies the signed-in session, the db() connection and a responder that records message
 * titles and texts and gives the answers queued with answerNext. A window shows its rows as soon
 * as it is built, so rows it should list are inserted first. Modal windows block their caller, so
 * checks on them are queued on a timer beforehand.
 */
#include "masters/accounteditor.h"
#include "masters/employees.h"
#include "masters/invbrands.h"
#include "masters/invlocations.h"
#include "base/clock.h"
#include "masters/regions.h"
#include "masters/sectors.h"
#include "shell/parent.h"
#include "signedinfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

using namespace meridex;

namespace {

class MasterWindowsTest : public SignedInFixture
{
protected:
    // A query that yields no value counts as 0, so an ID looked up in vain shows as 0 in the
    // checks that follow.
    int count(const QString &sql, const QVariantList &params = {})
    {
        return db().scalar(sql, params).toInt();
    }
};

} // namespace

// Takes one new employee through two refused saves and a good one in the same window, so each
// refusal must leave the add mode and the typed values in place.
TEST_F(MasterWindowsTest, EmployeeIsAddedWithNumericSalaryAndTodaysDates)
{
    Employees window;
    window.show();
    EXPECT_EQ(window.EmpList->count(), 1);
    EXPECT_EQ(window.EmpTxt[0]->text(), "Office");
    // Slot 8 of the array holds no line edit, so a loop over EmpTxt has to allow for null.
    EXPECT_EQ(window.EmpTxt[8], nullptr);

    window.AddBttn->click();
    EXPECT_FALSE(window.AddBttn->isEnabled());
    EXPECT_FALSE(window.EmpList->isEnabled());
    EXPECT_EQ(window.DoB->date(), Clock::today());
    // LDt stays disabled until StatusOpt is checked, as happens before the last save.
    EXPECT_FALSE(window.LDt->isEnabled());
    window.SaveBttn->click();
    EXPECT_EQ(responder.lastText(), "Give employee name to save record.");

    window.EmpTxt[0]->setText(QStringLiteral("Asif"));
    // The name is now valid, so the save gets as far as the salary check; the row count of 1 shows
    // that nothing was written.
    window.EmpTxt[6]->setText(QStringLiteral("twenty"));
    window.EmpDeptt->setEditText(QStringLiteral("Sales"));
    window.SaveBttn->click();
    EXPECT_EQ(responder.lastTitle(), "Cannot Save");
    EXPECT_EQ(responder.lastText(), "Enter numeric salary to save record.");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Employees"), 1);

    window.EmpTxt[6]->setText(QStringLiteral("25000"));
    window.StatusOpt->setChecked(true);
    EXPECT_TRUE(window.LDt->isEnabled());
    // Drops the earlier refusals, so an empty list afterwards means that this save raised no
    // message.
    responder.clear();
    window.SaveBttn->click();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    EXPECT_TRUE(window.AddBttn->isEnabled());
    QSqlQuery row =
        db().query(QStringLiteral("SELECT Salary, Department, Status, DateofBirth FROM Employees "
                                  "WHERE EmpName = 'Asif'"));
    ASSERT_TRUE(row.next());
    EXPECT_DOUBLE_EQ(row.value(0).toDouble(), 25000);
    EXPECT_EQ(row.value(1).toString(), "Sales");
    EXPECT_EQ(row.value(2).toInt(), 1);
    // The date is stored as ISO text, yyyy-MM-dd. DoB was never touched, so the default of today
    // is what gets saved.
    EXPECT_EQ(row.value(3).toString(), Clock::today().toString(Qt::ISODate));
    EXPECT_EQ(window.EmpList->count(), 2);
}

// The list runs by name, not by ID: Bilal (2) is row 0, Office (1) row 1 and Zafar (3) row 2. The
// row numbers used below depend on this.
TEST_F(MasterWindowsTest, EmployeeEditLockAndDeleteGuards)
{
    ASSERT_TRUE(db().exec(
        QStringLiteral("INSERT INTO Employees (EmpID, EmpName, Status) VALUES (2, 'Bilal', 0), "
                       "(3, 'Zafar', 0)")));
    ASSERT_TRUE(db().exec(QStringLiteral(
        "INSERT INTO Transactions (TranType, DocNo, TranDate, EmpID, FYID, CompanyID, "
        "Posted, Cancel) VALUES (31, 77, '2024-07-01', 2, 9, 9, 0, 1)")));
    // Links Zafar to an account, which sets off the second delete guard; with no documents of its
    // own, that employee gets past the first.
    ASSERT_TRUE(
        db().exec(QStringLiteral("UPDATE AccLevel3 SET EmpID = 3 WHERE AccCode = 21001001")));
    Employees window;
    ASSERT_EQ(window.EmpTxt[0]->text(), "Bilal");
    // Changing the department alone does not lock the list.
    window.EmpDeptt->setEditText(QStringLiteral("Stores"));
    EXPECT_TRUE(window.EmpList->isEnabled());
    window.EmpTxt[3]->setText(QStringLiteral("042-111"));
    EXPECT_FALSE(window.EmpList->isEnabled());
    // Cancel puts the stored row back. The insert gave no value for this field, so it returns to
    // empty.
    window.CancelBttn->click();
    EXPECT_TRUE(window.EmpList->isEnabled());
    EXPECT_EQ(window.EmpTxt[3]->text(), "");

    window.DelBttn->click(); // Bilal: a cancelled document of another company still counts
    EXPECT_EQ(responder.lastText(),
              "There have been transactions recorded for the selected employee.");
    window.EmpList->setCurrentRow(2);
    ASSERT_EQ(window.EmpTxt[0]->text(), "Zafar");
    window.DelBttn->click();
    EXPECT_EQ(responder.lastText(), "There have been customers linked with the selected employee.");
    window.EmpList->setCurrentRow(1);
    ASSERT_EQ(window.EmpTxt[0]->text(), "Office");
    // Office passes both guards, so the question appears. No answer is queued, and the responder's
    // own reply lets the delete go ahead: three rows become two.
    window.DelBttn->click();
    EXPECT_EQ(responder.lastText(), "Are you sure, you want to delete this employee?");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Employees"), 2);
    EXPECT_EQ(window.EmpList->count(), 2);
}

// Adds a region and a sub region, tries to delete them while they are in use, and removes the sub
// region once no account points to it.
TEST_F(MasterWindowsTest, RegionsHideRegionOneAndGuardUsedSubRegions)
{
    Regions window;
    window.show();
    EXPECT_EQ(window.L1List->count(), 0); // region 1 is never listed
    EXPECT_FALSE(window.L2Frame->isEnabled());
    // The list is empty and Add was not clicked, so there is no row that Save could write.
    window.SaveBttn->click();
    EXPECT_EQ(responder.lastText(), "Click on Add Button before adding record.");
    window.DelBttn->click();
    EXPECT_EQ(responder.lastText(), "There is no region to be deleted.");

    window.AddBttn->click();
    // A region being added has no stored ID yet for a sub region to refer to, so the lower panel
    // stays disabled until the save.
    EXPECT_FALSE(window.L2Frame->isEnabled());
    window.CatCodeTxt->setText(QStringLiteral("North"));
    window.SaveBttn->click();
    EXPECT_TRUE(window.L2Frame->isEnabled());
    const int north = count("SELECT Region1ID FROM Regions1 WHERE Region1Name = 'North'");
    // ID 1 belongs to the hidden region, and 0 would mean that the row was not found.
    EXPECT_GT(north, 1);
    EXPECT_EQ(window.CatCode->text(), QString::number(north));

    window.AddBttn2->click();
    // The region panel is locked while a sub region is being added, so the parent region cannot
    // change before the save.
    EXPECT_FALSE(window.L1Frame->isEnabled());
    window.SubCatCodeTxt->setText(QStringLiteral("Lahore"));
    window.SaveBttn2->click();
    EXPECT_TRUE(window.L1Frame->isEnabled());
    const int lahore = count(
        "SELECT Region2ID FROM Regions2 WHERE Region2Name = 'Lahore' AND Region1ID = ?", {north});
    EXPECT_GT(lahore, 1);

    window.DelBttn->click();
    EXPECT_EQ(
        responder.lastText(),
        "There have been sub regions present in this region. Delete them before deleting it.");
    // One account pointing to the sub region is enough to block its delete; moving the accounts
    // back to sub region 1 lifts the block below.
    ASSERT_TRUE(db().exec(
        QStringLiteral("UPDATE AccLevel3 SET Region2ID = ? WHERE AccCode = 40001001"), {lahore}));
    window.DelBttn2->click();
    EXPECT_EQ(responder.lastText(),
              "There have been customers recorded in this sub region, Lahore.");
    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE AccLevel3 SET Region2ID = 1")));
    window.DelBttn2->click();
    EXPECT_EQ(responder.lastText(),
              "Are you sure, you want to delete this selected sub region, Lahore?");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Regions2 WHERE Region1ID = ?", {north}), 0);
}

TEST_F(MasterWindowsTest, SectorOneIsListedButNeitherChangedNorDeleted)
{
    ASSERT_TRUE(db().exec(
        QStringLiteral("INSERT INTO bizsectors (SectorID, SectorName) VALUES (2, 'Textile')")));
    Sectors window;
    ASSERT_EQ(window.LocName->text(), "General");
    // Editing the name locks the list, so the selection cannot leave the row that is being
    // changed.
    window.LocName->setText(QString());
    EXPECT_FALSE(window.LocList->isEnabled());
    // The check for an empty name comes before the one that protects sector 1, so the protection
    // shows only after a name is typed.
    window.SaveBttn->click();
    EXPECT_EQ(responder.lastText(), "Give sector name to save.");
    window.LocName->setText(QStringLiteral("Renamed"));
    window.SaveBttn->click();
    EXPECT_EQ(responder.lastText(), "You cannot modify this sector.");
    window.CancelBttn->click();
    window.DelBttn->click();
    EXPECT_EQ(responder.lastText(), "You cannot delete this sector.");
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT SectorName FROM bizsectors WHERE SectorID = 1"))
                  .toString(),
              "General");

    // The window is already open here, so the delete guard has to query the accounts at the click
    // instead of relying on what was loaded at the start.
    ASSERT_TRUE(
        db().exec(QStringLiteral("UPDATE AccLevel3 SET SectorID = 2 WHERE AccCode = 10001001")));
    window.LocList->setCurrentRow(1);
    ASSERT_EQ(window.LocName->text(), "Textile");
    window.DelBttn->click();
    EXPECT_EQ(responder.lastText(), "There have been customers recorded for the selected sector.");

    window.AddBttn->click();
    window.LocName->setText(QStringLiteral("Pharmacy"));
    window.SaveBttn->click();
    // IDs 1 and 2 are taken, so the new sector must get a higher one.
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM bizsectors WHERE SectorName = 'Pharmacy' AND SectorID > 2"), 1);
    EXPECT_TRUE(window.LocList->isEnabled());
}

// A failed reread has to be reported and must still unlock the list, or the operator would be
// stuck in an edit that cannot be cancelled.
TEST_F(MasterWindowsTest, CancelThatCannotReadTheRowsAgainSaysSo)
{
    Sectors window;
    window.LocName->setText(QStringLiteral("Edited"));
    ASSERT_FALSE(window.LocList->isEnabled());
    // The table goes away after the window has loaded, so it is the reread that fails and not the
    // opening.
    ASSERT_TRUE(db().exec(QStringLiteral("ALTER TABLE bizsectors RENAME TO bizsectors_gone")));
    responder.clear();
    window.CancelBttn->click();
    ASSERT_FALSE(responder.messages().isEmpty());
    EXPECT_EQ(responder.lastTitle(), "Business Sectors");
    EXPECT_TRUE(window.LocList->isEnabled());
}

TEST_F(MasterWindowsTest, MaintainMenuOpensEachEditorModally)
{
    struct Case
    {
        int entry;
        const char *title;
    };
    const Case cases[] = {{10, "Chart of Accounts"}, {12, "Customers"}, {14, "Vendors / Suppliers"},
                          {16, "Bank Accounts"},     {120, "Regions"},  {130, "Business Sectors"},
                          {140, "Employees"}};
    for (const Case &c : cases) {
        QString shown;
        // menuEntry does not return while the modal editor is open, so this check is queued first
        // and runs inside the editor's event loop. Closing the window there lets menuEntry return.
        QTimer::singleShot(0, [&] {
            QWidget *window = QApplication::activeModalWidget();
            // A failed ASSERT leaves just the lambda; shown then stays empty and the title check
            // below fails too.
            ASSERT_NE(window, nullptr) << c.entry;
            shown = window->windowTitle();
            window->close();
        });
        parent()->menuEntry(QStringLiteral("Maintain"), c.entry);
        EXPECT_EQ(shown, QString::fromLatin1(c.title)) << c.entry;
    }

    // A user denied right 12 is told so and no editor opens.
    addUser(2, QStringLiteral("clerk"), QStringLiteral("pw"));
    // The right carries the same number as the menu entry, 12 for Customers. User 2 then signs in,
    // so that the denial applies to the current user.
    setDenied(12, 2);
    ASSERT_NE(signIn(2, QStringLiteral("pw")), nullptr);
    responder.clear();
    parent()->menuEntry(QStringLiteral("Maintain"), 12);
    EXPECT_EQ(responder.lastTitle(), "Not Allowed");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

namespace {

// Presses Esc in a shown window the way the operator does.
void pressEscape(QWidget *window)
{
    // focusWidget reports the focus within the active window, so the window is made active first.
    // A key that the focused child ignores passes up to its parents, which is how Esc reaches the
    // dialog.
    QApplication::setActiveWindow(window);
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    QTest::keyClick(target, Qt::Key_Escape);
}

} // namespace

// Runs one Esc script over six windows: untouched closes silently, Cancel stays, No drops the edit
// and Yes saves it. The edit needs a row that may be changed, so second rows are inserted where
// row 1 is protected or not listed.
TEST_F(MasterWindowsTest, EscAsksBeforeDroppingAnUnsavedEdit)
{
    ASSERT_TRUE(db().exec(
        QStringLiteral("INSERT INTO bizsectors (SectorID, SectorName) VALUES (2, 'Textile')")));
    ASSERT_TRUE(db().exec(
        QStringLiteral("INSERT INTO Regions1 (Region1ID, Region1Name) VALUES (2, 'North')")));
    ASSERT_TRUE(
        db().exec(QStringLiteral("INSERT INTO Brands (BrandID, BrandName) VALUES (2, 'Acme')")));
    struct Case
    {
        const char *name;
        // Makes a new dialog at each call; the caller owns it and hands it to a unique_ptr.
        std::function<QDialog *()> open;
        std::function<void(QDialog *)> edit; // types "Edited" into a name box
        const char *stored;                  // the query of the stored name
    };
    const Case cases[] = {
        // The party editors: Esc with the customer panel idle closes; a new customer typed in
        // it is asked about.
        {"Customers", [] { return new AccountEditor(AccountGroupKind::Customers); },
         [](QDialog *w) {
             auto *customers = static_cast<AccountEditor *>(w);
             // Add comes first, so that the text belongs to a new customer. The query for this
             // case therefore finds nothing until the Yes round has saved it.
             customers->AddBttn3->click();
             customers->AccCodeTxt->setText(QStringLiteral("Edited"));
         },
         "SELECT AccName FROM AccLevel3 WHERE AccName = 'Edited'"},
        {"Employees", [] { return new Employees; },
         [](QDialog *w) {
             static_cast<Employees *>(w)->EmpTxt[0]->setText(QStringLiteral("Edited"));
         },
         "SELECT EmpName FROM Employees WHERE EmpID = 1"},
        {"Regions", [] { return new Regions; },
         [](QDialog *w) {
             static_cast<Regions *>(w)->CatCodeTxt->setText(QStringLiteral("Edited"));
         },
         "SELECT Region1Name FROM Regions1 WHERE Region1ID = 2"},
        {"Sectors", [] { return new Sectors; },
         [](QDialog *w) {
             auto *sectors = static_cast<Sectors *>(w);
             // Row 1 is Textile. Row 0 is sector 1, whose changes are refused, so the Yes round
             // could not save there.
             sectors->LocList->setCurrentRow(1);
             sectors->LocName->setText(QStringLiteral("Edited"));
         },
         "SELECT SectorName FROM bizsectors WHERE SectorID = 2"},
        {"InvLocations", [] { return new InvLocations; },
         [](QDialog *w) {
             auto *locations = static_cast<InvLocations *>(w);
             locations->LocList->setCurrentRow(0);
             locations->LocName->setText(QStringLiteral("Edited"));
         },
         "SELECT LocationName FROM StockLocation WHERE LocationID = 1"},
        {"InvBrands", [] { return new InvBrands; },
         [](QDialog *w) {
             auto *brands = static_cast<InvBrands *>(w);
             brands->LocList->setCurrentRow(0); // brand 1 is not listed
             brands->LocName->setText(QStringLiteral("Edited"));
         },
         "SELECT BrandName FROM Brands WHERE BrandID = 2"},
    };
    for (const Case &c : cases) {
        // Kept for comparison after the No round: "Textile" for Sectors, but empty for Customers,
        // where no account of that name exists yet.
        const QString stored = db().scalar(QString::fromLatin1(c.stored)).toString();
        std::unique_ptr<QDialog> window(c.open());
        window->show();
        pressEscape(window.get()); // nothing edited: closes without a question
        EXPECT_FALSE(window->isVisible()) << c.name;

        // The closed dialog is replaced by a new one, which starts again from the stored rows.
        window.reset(c.open());
        window->show();
        c.edit(window.get());
        responder.clear();
        // Queued before the key press, because the question is asked and answered within it.
        responder.answerNext(Messages::Answer::Cancel);
        pressEscape(window.get());
        EXPECT_EQ(responder.lastText(), "Do you want to save the changes?") << c.name;
        EXPECT_EQ(responder.lastTitle(), "Save Confirmation");
        EXPECT_TRUE(window->isVisible()) << c.name; // Cancel keeps the edit on screen

        // The edit is still pending after Cancel, so a second Esc has to ask again.
        responder.answerNext(Messages::Answer::No);
        pressEscape(window.get());
        EXPECT_FALSE(window->isVisible()) << c.name;
        EXPECT_EQ(db().scalar(QString::fromLatin1(c.stored)).toString(), stored) << c.name;

        window.reset(c.open());
        window->show();
        // The No round left the database as it was, so the same edit is made once more in a new
        // window.
        c.edit(window.get());
        responder.answerNext(Messages::Answer::Yes);
        pressEscape(window.get()); // Yes saves through the checks, then closes
        EXPECT_FALSE(window->isVisible()) << c.name;
        EXPECT_EQ(db().scalar(QString::fromLatin1(c.stored)).toString(), "Edited") << c.name;
    }
}

// Yes at closing goes through the usual save checks. The name is still empty, so the save is
// refused and the closing with it; the last message is therefore the refusal that follows the
// question, not the question itself.
TEST_F(MasterWindowsTest, SaveRefusedAtClosingKeepsTheWindowOpen)
{
    Employees window;
    window.show();
    window.AddBttn->click();
    responder.answerNext(Messages::Answer::Yes);
    window.close();
    EXPECT_EQ(responder.lastText(), "Give employee name to save record.");
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(count("SELECT COUNT(*) FROM Employees"), 1);
}
