#include "documents/common/documentmakers.h"
#include "documents/common/documentwindowfixture.h"
#include "documents/events/events.h"
#include "documents/events/findevents.h"
#include "documents/events/followupevent.h"
#include "base/accounttypes.h"
#include "base/clock.h"
#include "base/documentkinds.h"
#include "base/rights.h"
#include "platform/ui/pagedquerymodel.h"
#include "platform/ui/windowregistry.h"
#include "shell/parent.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>

namespace meridex {
namespace {

const QString Window = QStringLiteral("Events");
constexpr qint64 Customer = DocumentMakers::Customer;
constexpr qint64 Vendor = DocumentMakers::Vendor;

// Signed in as the administrator with the makers' masters; the customer "Ali Traders" has an
// address, a telephone and the account manager Bilal. Event 7 was saved in another company's
// later year, event 3 in the signed-in company and year.
class EventsWindow : public DocumentWindowFixture
{
protected:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        QString error;
        ASSERT_TRUE(DocumentMakers::addMasters(db(), &error)) << error.toStdString();
        add("Employees", {"EmpID", "EmpName", "Status"}, {4, "Bilal", 0});
        add("Employees", {"EmpID", "EmpName", "Status"}, {5, "Zara", 0});
        ASSERT_TRUE(db().exec(QStringLiteral("UPDATE AccLevel3 SET Address = '12 Mall Road', "
                                             "Phone = '042-111', EmpID = 4 WHERE AccCode = ?"),
                              {Customer}));
        mOther = saveEvent(7, Customer, QStringLiteral("Ali Traders"), QStringLiteral("Visit"),
                           session().FYID + 1, session().CompanyID + 1);
        mOwn = saveEvent(3, Vendor, QStringLiteral("Noor Traders"), QStringLiteral("Phone call"),
                         session().FYID, session().CompanyID);
        loadCachedLists(false);
        responder.clear();
    }

    const Session &session() { return parent()->session(); }

    qint64 saveEvent(qint64 docNo, qint64 party, const QString &name, const QString &type, int fyId,
                     int companyId)
    {
        FollowUpEvent::Values v;
        v.docNo = docNo;
        v.date = session().FYStart.addDays(int(docNo));
        v.partyCode = QString::number(party);
        v.partyName = name;
        v.eventType = type;
        v.details = QStringLiteral("Event %1").arg(docNo);
        QString error;
        const auto saved = FollowUpEvent::save(
            db(), v, {fyId, companyId, 1, QDateTime(v.date, QTime(9, 0)), false}, &error);
        EXPECT_TRUE(saved) << error.toStdString();
        return saved ? saved->tranNo : 0;
    }

    Events *open()
    {
        parent()->menuEntry(QStringLiteral("SalMod"), 4);
        auto *window = qobject_cast<Events *>(parent()->childWindow(Window));
        EXPECT_NE(window, nullptr);
        return window;
    }

    int lineRows()
    {
        int rows = 0;
        for (const char *table : {"StockFlow", "SubTransactions", "AgingDr", "AgingCr"})
            rows += count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)));
        return rows;
    }

    qint64 mOther = 0;
    qint64 mOwn = 0;
};

// The party's code fills name, address, telephone and account manager; the address can be
// changed. Save writes one header row and nothing else, and the window goes on with the next
// number of the one series over every company and year; "Retrieve Last Saved" shows the event.
TEST_F(EventsWindow, PartyFillsTheEventAndSaveWritesOneHeaderRow)
{
    Events *window = open();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->NewRec);
    EXPECT_EQ(window->DocNo->text(), QStringLiteral("8"));
    window->PartyCodeTxt->setText(QString::number(Customer));
    EXPECT_EQ(window->PartyNameTxt->text(), QStringLiteral("Ali Traders"));
    EXPECT_EQ(window->PartyAddress->text(), QStringLiteral("12 Mall Road"));
    EXPECT_EQ(window->PartyTel->text(), QStringLiteral("042-111"));
    EXPECT_EQ(window->EmpList->currentText(), QStringLiteral("Bilal"));
    window->PartyAddress->setText(QStringLiteral("Plot 5, Industrial Area"));
    window->EventList->setEditText(QStringLiteral("Demo"));
    window->Desc->setPlainText(QStringLiteral("Quoted 1000000.00 for the year"));
    const int headers = count(QStringLiteral("SELECT COUNT(*) FROM Transactions"));
    const int lines = lineRows();

    const qint64 tranNo = saved(window);
    ASSERT_NE(tranNo, 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions")), headers + 1);
    EXPECT_EQ(lineRows(), lines);
    EXPECT_EQ(stored(tranNo, "TranType").toInt(), DocKind::FollowUpEvent);
    EXPECT_EQ(stored(tranNo, "DocNo").toLongLong(), 8);
    EXPECT_EQ(stored(tranNo, "text2").toString(), QStringLiteral("Plot 5, Industrial Area"));
    EXPECT_EQ(stored(tranNo, "Nature").toString(), QStringLiteral("Demo"));
    EXPECT_EQ(stored(tranNo, "EmpID").toInt(), 4);
    EXPECT_EQ(stored(tranNo, "Posted").toInt(), 1);
    EXPECT_EQ(stored(tranNo, "InvLedger").toInt(), 1);
    EXPECT_EQ(stored(tranNo, "TrAmount").toDouble(), 0.0);
    EXPECT_TRUE(window->NewRec);
    EXPECT_EQ(window->DocNo->text(), QStringLiteral("9"));
    EXPECT_TRUE(window->PartyNameTxt->text().isEmpty());

    window->RetBttn->click();
    EXPECT_FALSE(window->NewRec);
    EXPECT_EQ(window->loadedTranNo(), tranNo);
    EXPECT_EQ(window->PartyAddress->text(), QStringLiteral("Plot 5, Industrial Area"));
    EXPECT_EQ(window->EventList->currentText(), QStringLiteral("Demo"));
    EXPECT_EQ(window->EmpList->currentText(), QStringLiteral("Bilal"));

    // A type saved before is offered when the box is entered.
    window->activateWindow();
    window->EventList->setFocus();
    QApplication::processEvents();
    EXPECT_GE(window->EventList->findText(QStringLiteral("Demo")), 0);
    EXPECT_GE(window->EventList->findText(QStringLiteral("Phone call")), 0);
}

// The checks speak in their order; the number is refused when any company or year has it.
TEST_F(EventsWindow, RefusalsInTheirOrder)
{
    Events *window = open();
    ASSERT_NE(window, nullptr);
    const QString before = rowsOf({QStringLiteral("Transactions")});
    expectRefusals(
        window,
        {{[window] { window->DocNo->clear(); },
          QStringLiteral("Serial number must be a numeric figure.")},
         {[window] { window->DocNo->setText(QStringLiteral("7")); },
          QStringLiteral(
              "This Serial No. already exists. Saving this would create duplicate values.")},
         {[window] { window->DocNo->setText(QStringLiteral("8")); },
          QStringLiteral("Select a correct customer.")},
         {[window] {
              window->PartyCodeTxt->setText(QString::number(Customer));
              window->EmpList->setEditText(QStringLiteral("Nobody"));
          },
          QStringLiteral("Select a correct employee or leave it blank if you do not want to save "
                         "an employee reference.")}});
    EXPECT_EQ(rowsOf({QStringLiteral("Transactions")}), before);
    window->EmpList->setEditText(QString());
    const qint64 tranNo = saved(window);
    EXPECT_EQ(stored(tranNo, "EmpID").toInt(), 0);
}

// Browsing runs over the events of every company and year: "<<" on a new event opens the one
// with the highest number, wherever it was saved; an edit keeps its own number and its creator.
TEST_F(EventsWindow, BrowsesAndEditsOverEveryCompanyAndYear)
{
    Events *window = open();
    ASSERT_NE(window, nullptr);
    window->PrevBttn->click();
    EXPECT_EQ(window->loadedTranNo(), mOther);
    EXPECT_EQ(window->DocNo->text(), QStringLiteral("7"));
    EXPECT_EQ(window->PartyNameTxt->text(), QStringLiteral("Ali Traders"));
    window->PrevBttn->click();
    EXPECT_EQ(window->loadedTranNo(), mOwn);
    EXPECT_EQ(window->EventList->currentText(), QStringLiteral("Phone call"));

    addUser(2, QStringLiteral("clerk"), QStringLiteral("secret"));
    ASSERT_NE(signIn(2, QStringLiteral("secret")), nullptr);
    loadCachedLists(false);
    window = open();
    ASSERT_NE(window, nullptr);
    load(window, mOther);
    window->Desc->setPlainText(QStringLiteral("Followed up"));
    ASSERT_EQ(saved(window), mOther);
    EXPECT_EQ(stored(mOther, "DocNo").toLongLong(), 7);
    EXPECT_EQ(stored(mOther, "UserAdded").toInt(), 1);
    EXPECT_EQ(stored(mOther, "UserEdited").toInt(), 2);
    EXPECT_EQ(stored(mOther, "Desc").toString(), QStringLiteral("Followed up"));
}

// Rights: 74 guards browsing, 12 "New Customer", 81 opening an event from the search.
TEST_F(EventsWindow, RightsGuardBrowsingNewCustomerAndSearch)
{
    const struct
    {
        int right;
        const char *name;
    } cases[] = {{Rights::BrowseCustomerFollowUp, "Browse Customer Follow Up"},
                 {Rights::ChartOfAccounts, nullptr},
                 {Rights::SearchCustomerFollowUp, "Search Customer Follow Up"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.right);
        signInAsClerk(c.right);
        const QString refusal =
            QStringLiteral("You do not have access to ")
            + (c.name ? QString::fromLatin1(c.name)
                      : scalarText(QStringLiteral("SELECT RightType FROM UserRights WHERE "
                                                  "RightID = ?"),
                                   {c.right}));
        Events *window = open();
        ASSERT_NE(window, nullptr);
        responder.clear();
        if (c.right == Rights::BrowseCustomerFollowUp) {
            window->PrevBttn->click();
        } else if (c.right == Rights::ChartOfAccounts) {
            window->CA->click();
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        } else {
            FindEvents search(window, window);
            ASSERT_EQ(search.TranRst->rowCount(), 1);
            search.TranGrid->setCurrentIndex(search.TranRst->index(0, 0));
            search.openCurrent();
        }
        EXPECT_EQ(responder.texts(), QStringList{refusal});
        EXPECT_EQ(responder.lastTitle(), QStringLiteral("Not Allowed"));
        EXPECT_TRUE(window->NewRec);
        EXPECT_EQ(window->DocNo->text(), QStringLiteral("8"));
        parent()->closeChildWindow(Window);
    }
}

// The search lists the signed-in company's and year's events by date and number; "Find" keeps
// the period's (both days included) of the chosen party (customers and suppliers, by exact
// code), of a type containing the chosen one and of the chosen employee. A text that names no
// entry refuses; "Refresh" lists the year again and keeps the choices; a row opens in the diary.
TEST_F(EventsWindow, SearchNarrowsByPeriodPartyTypeAndEmployee)
{
    const QDate start = session().FYStart;
    const qint64 visit = saveEvent(9, Customer, QStringLiteral("Ali Traders"),
                                   QStringLiteral("Visit"), session().FYID, session().CompanyID);
    saveEvent(10, 120010020, QStringLiteral("Ali Traders Branch"), QStringLiteral("Visit_2"),
              session().FYID, session().CompanyID);
    ASSERT_TRUE(
        db().exec(QStringLiteral("UPDATE Transactions SET EmpID = 5 WHERE TranNo = ?"), {visit}));
    Events *window = open();
    ASSERT_NE(window, nullptr);
    FindEvents search(window, window);
    EXPECT_EQ(search.windowTitle(), QStringLiteral("Find Follow Ups"));
    EXPECT_EQ(search.FindBttn->text(), QStringLiteral("Find"));
    EXPECT_FALSE(search.ColList->isVisibleTo(&search));
    EXPECT_EQ(search.BalDt[0]->date(), Clock::today());
    EXPECT_EQ(search.BalDt[1]->date(), Clock::today());
    auto listed = [&search] {
        QStringList numbers;
        for (int row = 0; row < search.TranRst->rowCount(); ++row)
            numbers << search.TranRst->value(row, QStringLiteral("DocNo")).toString();
        return numbers.join(u',');
    };
    EXPECT_EQ(listed(), QStringLiteral("3,9,10")); // not 7: another company and year

    // Events 3, 9 and 10 are dated 3, 9 and 10 days after the year's start.
    const struct
    {
        int fromDay, toDay;
        const char *customer, *type, *employee;
        const char *found;
    } cases[] = {
        {0, 365, "", "", "", "3,9,10"},
        {9, 9, "", "", "", "9"},               // one day, both ends included
        {10, 9, "", "", "", ""},               // a period that ends before it starts
        {0, 365, "Ali Traders", "", "", "9"},  // the code, not the name: not the branch
        {0, 365, "Noor Traders", "", "", "3"}, // a supplier
        {0, 365, "", "Visit", "", "9,10"},     // the types containing it
        {0, 365, "", "Visit_2", "", "10"},     // its _ a letter
        {0, 365, "", "", "Zara", "9"},
        {0, 365, "Ali Traders", "Visit", "Bilal", ""},
        {0, 8, "", "Visit", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.fromDay) + " " + c.customer + " " + c.type + " "
                     + c.employee);
        search.BalDt[0]->setDate(start.addDays(c.fromDay));
        search.BalDt[1]->setDate(start.addDays(c.toDay));
        search.CustomerList->setEditText(QString::fromLatin1(c.customer));
        search.EventList->setEditText(QString::fromLatin1(c.type));
        search.EmpList->setEditText(QString::fromLatin1(c.employee));
        responder.clear();
        search.FindBttn->click();
        EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
        EXPECT_EQ(listed(), QString::fromLatin1(c.found));
    }

    // A text that names no entry refuses and keeps the list; so does a customer name's part.
    const struct
    {
        QComboBox *list;
        const char *refusal;
    } refusals[] = {{search.CustomerList, "Give correct customer to find."},
                    {search.EventList, "Give correct event type to find."},
                    {search.EmpList, "Give correct employee to find."}};
    for (const auto &r : refusals) {
        SCOPED_TRACE(r.refusal);
        search.CustomerList->setEditText(QString());
        search.EventList->setEditText(QString());
        search.EmpList->setEditText(QString());
        r.list->setEditText(QStringLiteral("Ali"));
        responder.clear();
        search.FindBttn->click();
        EXPECT_EQ(responder.texts(), QStringList{QString::fromLatin1(r.refusal)});
        EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Find"));
        EXPECT_EQ(listed(), QString());
    }

    search.EmpList->setEditText(QString());
    search.BalDt[1]->setDate(start.addDays(365));
    search.CustomerList->setEditText(QStringLiteral("Ali Traders"));
    search.FindBttn->click();
    EXPECT_EQ(listed(), QStringLiteral("9"));
    search.RefBttn->click();
    EXPECT_EQ(listed(), QStringLiteral("3,9,10"));
    EXPECT_EQ(search.CustomerList->currentText(), QStringLiteral("Ali Traders"));
    search.FindBttn->click();
    search.TranGrid->setCurrentIndex(search.TranRst->index(0, 0));
    search.openCurrent();
    EXPECT_EQ(window->loadedTranNo(), visit);
    EXPECT_EQ(window->PartyNameTxt->text(), QStringLiteral("Ali Traders"));
}

// One firm that buys and sells is a customer and a supplier of one name: the entry picked in the
// Customer list is the account searched, and a name typed is the first entry of it.
TEST_F(EventsWindow, SearchTakesThePartyPickedAmongPartiesOfOneName)
{
    constexpr qint64 AliAsSupplier = 21001009;
    add("AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"},
        {AliAsSupplier, "Ali Traders", AccountType::Suppliers,
         AccountType::subTypeOf(AliAsSupplier)});
    saveEvent(9, Customer, QStringLiteral("Ali Traders"), QStringLiteral("Visit"), session().FYID,
              session().CompanyID);
    saveEvent(10, AliAsSupplier, QStringLiteral("Ali Traders"), QStringLiteral("Visit"),
              session().FYID, session().CompanyID);
    Events *window = open();
    ASSERT_NE(window, nullptr);
    FindEvents search(window, window);
    search.BalDt[0]->setDate(session().FYStart);
    search.BalDt[1]->setDate(session().FYEnd);
    auto entryOf = [&search](qint64 code) {
        for (int i = 0; i < search.CustomerList->count(); ++i) {
            if (search.CustomerList->itemData(i).toLongLong() == code)
                return i;
        }
        return -1;
    };
    ASSERT_GE(entryOf(Customer), 0);
    ASSERT_GT(entryOf(AliAsSupplier), entryOf(Customer)); // the customer is the first of the name

    const struct
    {
        qint64 picked; // 0: the name typed
        const char *found;
    } cases[] = {{AliAsSupplier, "10"}, {Customer, "9"}, {0, "9"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.picked);
        search.CustomerList->setCurrentIndex(c.picked ? entryOf(c.picked) : -1);
        if (!c.picked)
            search.CustomerList->setEditText(QStringLiteral("Ali Traders"));
        responder.clear();
        search.FindBttn->click();
        EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
        QStringList numbers;
        for (int row = 0; row < search.TranRst->rowCount(); ++row)
            numbers << search.TranRst->value(row, QStringLiteral("DocNo")).toString();
        EXPECT_EQ(numbers.join(u','), QString::fromLatin1(c.found));
    }
}

// Two employees of one name: the one picked is saved, and a loaded event keeps its own when it
// is saved again.
TEST_F(EventsWindow, TheEmployeePickedIsSavedAmongEmployeesOfOneName)
{
    add("Employees", {"EmpID", "EmpName", "Status"}, {6, "Bilal", 0});
    Events *window = open();
    ASSERT_NE(window, nullptr);
    window->PartyCodeTxt->setText(QString::number(Customer)); // its manager: the first Bilal
    ASSERT_EQ(window->EmpList->currentData().toInt(), 4);
    window->EmpList->setCurrentIndex(window->EmpList->findData(6));
    ASSERT_EQ(window->EmpList->currentText(), QStringLiteral("Bilal"));
    const qint64 tranNo = saved(window);
    ASSERT_NE(tranNo, 0);
    EXPECT_EQ(stored(tranNo, "EmpID").toInt(), 6);

    window->RetBttn->click();
    EXPECT_EQ(window->EmpList->currentData().toInt(), 6);
    window->Desc->setPlainText(QStringLiteral("Called back"));
    EXPECT_EQ(saved(window), tranNo);
    EXPECT_EQ(stored(tranNo, "EmpID").toInt(), 6);
}

// A code typed before the main window has read the accounts names nothing yet: Save says so and
// writes nothing, keeping the code. Once the accounts are read the same code is saved with its
// name; what was typed beside it stays and the boxes left empty take the account's.
TEST_F(EventsWindow, ACodeTypedBeforeTheAccountsAreReadIsSavedOnceTheyAre)
{
    Events *window = open();
    ASSERT_NE(window, nullptr);
    RecordSet &accounts = parent()->AccListRst;
    const RecordSet read = accounts.clone();
    accounts = RecordSet();
    window->PartyCodeTxt->setText(QString::number(Customer));
    EXPECT_TRUE(window->PartyNameTxt->text().isEmpty());
    window->PartyAddress->setText(QStringLiteral("Plot 5, Industrial Area"));
    const QString before = rowsOf({QStringLiteral("Transactions")});
    expectRefusals(window, {{[] {},
                             QStringLiteral("The accounts are still being read. Try again in a "
                                            "moment."),
                             window->PartyCodeTxt}});
    EXPECT_EQ(rowsOf({QStringLiteral("Transactions")}), before);
    EXPECT_EQ(window->PartyCodeTxt->text(), QString::number(Customer));

    accounts = read;
    const qint64 tranNo = saved(window);
    ASSERT_NE(tranNo, 0);
    EXPECT_EQ(stored(tranNo, "PartyCode").toLongLong(), Customer);
    EXPECT_EQ(stored(tranNo, "text1").toString(), QStringLiteral("Ali Traders"));
    EXPECT_EQ(stored(tranNo, "text2").toString(), QStringLiteral("Plot 5, Industrial Area"));
    EXPECT_EQ(stored(tranNo, "text3").toString(), QStringLiteral("042-111"));
    EXPECT_EQ(stored(tranNo, "EmpID").toInt(), 4);
}

// Delete asks about the follow up alone (an event writes no ledger entry); No keeps it, Yes
// removes its row and starts a new event.
TEST_F(EventsWindow, DeleteAsksAboutTheFollowUp)
{
    Events *window = open();
    ASSERT_NE(window, nullptr);
    load(window, mOwn);
    responder.clear();
    responder.answerNext(Messages::Answer::No);
    window->DelBttn->click();
    EXPECT_EQ(responder.texts(),
              QStringList{QStringLiteral("Are you sure, you want to delete this follow up, Serial "
                                         "No. 3?")});
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Delete Confirmation"));
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranNo = %1").arg(mOwn)), 1);
    responder.answerNext(Messages::Answer::Yes);
    window->DelBttn->click();
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranNo = %1").arg(mOwn)), 0);
    EXPECT_TRUE(window->NewRec);
}

// The remarks take several lines; what is pasted keeps its text and drops its formatting, and a
// typed remark counts as an edit when the window closes.
TEST_F(EventsWindow, RemarksKeepSeveralLinesOfPlainText)
{
    Events *window = open();
    ASSERT_NE(window, nullptr);
    window->PartyCodeTxt->setText(QString::number(Customer));
    window->Desc->setPlainText(QStringLiteral("Called twice.\nSends the order of 100000 units "
                                              "on Monday.\n"));
    auto *pasted = new QMimeData;
    pasted->setHtml(QStringLiteral("<b>Price</b> <i>agreed</i> at <span style='color:red'>"
                                   "12.50</span>"));
    pasted->setText(QStringLiteral("Price agreed at 12.50"));
    QGuiApplication::clipboard()->setMimeData(pasted);
    window->Desc->moveCursor(QTextCursor::End);
    window->Desc->paste();
    EXPECT_TRUE(window->edited());
    const qint64 tranNo = saved(window);
    ASSERT_NE(tranNo, 0);
    const QString remarks = QStringLiteral("Called twice.\nSends the order of 100000 units on "
                                           "Monday.\nPrice agreed at 12.50");
    EXPECT_EQ(stored(tranNo, "Desc").toString(), remarks);
    load(window, tranNo);
    EXPECT_EQ(window->Desc->toPlainText(), remarks);
    EXPECT_FALSE(window->edited());
}

// A new event the data file refuses to write leaves the file as it was and the window with the
// typed event, ready to save again.
TEST_F(EventsWindow, FailingSaveLeavesTheFileUnchanged)
{
    Events *window = open();
    ASSERT_NE(window, nullptr);
    window->PartyCodeTxt->setText(QString::number(Customer));
    window->Desc->setPlainText(QStringLiteral("Typed"));
    ASSERT_TRUE(db().exec(QStringLiteral("CREATE TRIGGER RefuseEvents BEFORE INSERT ON "
                                         "Transactions BEGIN SELECT RAISE(ABORT, 'disk full'); "
                                         "END")));
    const QString before = rowsOf({QStringLiteral("Transactions"), QStringLiteral("StockFlow"),
                                   QStringLiteral("SubTransactions")});
    window->SaveBttn->click();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Save"));
    EXPECT_TRUE(responder.lastText().contains(QStringLiteral("disk full")));
    EXPECT_EQ(rowsOf({QStringLiteral("Transactions"), QStringLiteral("StockFlow"),
                      QStringLiteral("SubTransactions")}),
              before);
    EXPECT_TRUE(window->NewRec);
    EXPECT_EQ(window->DocNo->text(), QStringLiteral("8"));
    EXPECT_EQ(window->Desc->toPlainText(), QStringLiteral("Typed"));
    ASSERT_TRUE(db().exec(QStringLiteral("DROP TRIGGER RefuseEvents")));
    responder.clear();
    EXPECT_NE(saved(window), 0);
}

} // namespace
} // namespace meridex
