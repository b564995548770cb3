/*
 * Drives the cash and bank receipt and payment windows through their own widgets: a test opens a
 * window for a document kind, types into its boxes, clicks Save and then checks the widgets, the
 * stored rows and the message shown. Messages are read back from the responder, which keeps the
 * last title and text until it is cleared, so tests that save repeatedly clear it first. The
 * search windows and pending lists are created through the window registry, and a voucher picked
 * in a search is loaded into the voucher window that is already open. The parameterised tests run
 * the same steps once for each voucher kind.
 */
#include "cashbankfixture.h"
#include "cashbankwindowfixture.h"

#include "documents/common/cashbankkind.h"
#include "documents/cashbank/pendinglist.h"
#include "documents/common/documentlines.h"
#include "documents/common/documentsearch.h"
#include "documents/common/documentstestdata.h"
#include "documents/common/linegrid.h"
#include "base/rights.h"
#include "platform/ui/windowregistry.h"
#include "shell/parent.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace meridex {
namespace {

namespace Col = SettlementColumn;
using Data = CashBankData;

using CashBankWindows = CashBankWindowFixture;

TEST_F(CashBankWindows, EveryWindowIsRegisteredAndOpensFromItsMenu)
{
    // Entry i here opens windows[i] below, so the two arrays must keep the same order: SalMod 80
    // opens CashReceipts and PurchMod 70 opens BankPayments.
    const std::pair<const char *, int> menus[] = {
        {"SalMod", 80}, {"SalMod", 90}, {"PurchMod", 60}, {"PurchMod", 70}};
    const char *windows[] = {"CashReceipts", "BankReceipts", "CashPayments", "BankPayments"};
    for (int i = 0; i < 4; ++i) {
        parent()->menuEntry(QString::fromLatin1(menus[i].first), menus[i].second);
        auto *window =
            qobject_cast<CashBankWindow *>(parent()->childWindow(QString::fromLatin1(windows[i])));
        // ASSERT leaves the test at once, which matters because the following lines dereference
        // the window; the EXPECT checks let the remaining windows be tried.
        ASSERT_TRUE(window) << windows[i];
        EXPECT_EQ(window->windowTitle(),
                  QString::fromLatin1(cashBankKind(window->kind().kind).caption));
        // With no voucher of the kind stored yet, the number offered is 1.
        EXPECT_EQ(window->DocNo->text(), "1");
        EXPECT_TRUE(window->RecOpt[0]->isChecked());
        // The posted stamp stands clear of the Cancel box, the frames inside the window.
        EXPECT_FALSE(window->PostPic->geometry().intersects(window->CancelOption->geometry()));
        EXPECT_GE(window->width(), window->PartyFrame->geometry().right());
    }
    // The search windows and pending lists are looked up by registry name instead of through a
    // menu. The test owns each widget it creates, so unique_ptr deletes it at the end of its pass.
    for (const char *name : {"FindBankReceipts", "FindCashReceipts", "FindBankPayments",
                             "FindCashPayments", "PendingInvoices", "PendingBills"}) {
        ASSERT_TRUE(WindowRegistry::contains(QString::fromLatin1(name))) << name;
        std::unique_ptr<QWidget> window(WindowRegistry::create(QString::fromLatin1(name)));
        EXPECT_TRUE(window) << name;
    }
    // A pending list opened without a voucher lists nothing.
    std::unique_ptr<QWidget> alone(WindowRegistry::create(QStringLiteral("PendingBills")));
    // list only points into the widget that alone owns, so it must not be deleted separately.
    auto *list = qobject_cast<PendingList *>(alone.get());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->NoLbl->text(), "0 Invoices");
    EXPECT_EQ(list->BalTxt->text(), "0.00");
}

TEST_F(CashBankWindows, SearchListsTheKindsVouchersAndOpensOne)
{
    CashBankWindow *receipts = open(DocKind::BankReceipt);
    type(receipts->BankCode, QString::number(Data::Bank));
    type(receipts->PartyCode, QString::number(Data::C));
    type(receipts->ChqNo, QStringLiteral("556677"));
    type(receipts->AdvTxt, QStringLiteral("250"));
    receipts->SaveBttn->click();
    // The number is taken before the second save, because lastTranNo() would then give the petty
    // receipt instead of the party receipt that the search has to open.
    const qint64 first = lastTranNo();
    // The second voucher is a petty one: it has an account and an amount in its grid row but no
    // party, which gives the name search below something to leave out.
    receipts->RecOpt[1]->click();
    type(receipts->BankCode, QString::number(Data::Bank));
    ASSERT_TRUE(pettyCell(receipts, 0, 0, QString::number(Data::Rent)));
    ASSERT_TRUE(pettyCell(receipts, 0, 3, QStringLiteral("75")));
    receipts->SaveBttn->click();
    // A cash receipt in the same file shows that a search is limited to its kind: the bank search
    // must still count 2 rows, and the cash search at the end only this 1.
    TestData::addDocument(db(), DocKind::CashReceipt, 1, parent()->session().CompanyID,
                          parent()->session().FYID);

    std::unique_ptr<QWidget> window(WindowRegistry::create(QStringLiteral("FindBankReceipts")));
    auto *find = qobject_cast<DocumentSearch *>(window.get());
    ASSERT_TRUE(find);
    EXPECT_EQ(find->windowTitle(), "Find Bank Receipts");
    EXPECT_EQ(find->TranGrid->model()->rowCount(), 2);
    // The bank search offers 9 columns and the cash search 8, so index 8 is the last one and
    // exists for the bank kind only.
    EXPECT_EQ(find->ColList->count(), 9);
    EXPECT_EQ(find->ColList->itemText(8), "Amount Received");
    // An empty value is refused with a message worded for the chosen column, here index 2, the
    // customer name.
    find->ColList->setCurrentIndex(2);
    find->ValueBox->clear();
    find->FindBttn->click();
    EXPECT_EQ(responder.lastText(), "Give customer name to find.");
    find->ValueBox->setText(QStringLiteral("C"));
    find->FindBttn->click();
    ASSERT_EQ(find->TranGrid->model()->rowCount(), 1); // the petty receipt has no party
    find->ColList->setCurrentIndex(4);
    // Part of the number is enough: 5566 finds the voucher saved with cheque number 556677.
    find->ValueBox->setText(QStringLiteral("5566"));
    find->FindBttn->click();
    ASSERT_EQ(find->TranGrid->model()->rowCount(), 1);
    find->TranGrid->setCurrentIndex(find->TranGrid->model()->index(0, 0));
    find->openCurrent();
    // The voucher must land in the window opened at the start, which stops being a new record.
    // That window was last switched to RecOpt[1], so loading a party voucher has to leave
    // RecOpt[0] checked.
    EXPECT_FALSE(receipts->NewRec);
    EXPECT_EQ(receipts->loadedTranNo(), first);
    EXPECT_TRUE(receipts->RecOpt[0]->isChecked());
    EXPECT_EQ(receipts->ChqNo->text(), "556677");

    std::unique_ptr<QWidget> cash(WindowRegistry::create(QStringLiteral("FindCashReceipts")));
    auto *cashFind = qobject_cast<DocumentSearch *>(cash.get());
    EXPECT_EQ(cashFind->windowTitle(), "");
    EXPECT_EQ(cashFind->ColList->count(), 8);
    EXPECT_EQ(cashFind->TranGrid->model()->rowCount(), 1);
}

TEST_F(CashBankWindows, DrillDownOpensTheVoucherInItsWindow)
{
    CashBankWindow *payments = open(DocKind::CashPayment);
    type(payments->BankCode, QString::number(Data::Cash));
    type(payments->PartyCode, QString::number(Data::W));
    type(payments->AdvTxt, QStringLiteral("40"));
    payments->SaveBttn->click();
    const qint64 tranNo = lastTranNo();
    // The window is closed first, so openDocument() has to bring it up itself and cannot merely
    // reuse the one the voucher was typed in.
    ASSERT_TRUE(parent()->closeChildWindow(QStringLiteral("CashPayments")));
    ASSERT_TRUE(parent()->openDocument(tranNo, DocKind::CashPayment));
    auto *window =
        qobject_cast<CashBankWindow *>(parent()->childWindow(QStringLiteral("CashPayments")));
    ASSERT_TRUE(window);
    EXPECT_EQ(window->loadedTranNo(), tranNo);
    EXPECT_EQ(window->PartyAcc->text(), "W");
    EXPECT_EQ(window->Amt2Party->text(), "40.00");
}

TEST_F(CashBankWindows, RightsHideTheBalanceAndLockThePostButton)
{
    // The user and both denials are stored before signing in, and the voucher windows are opened
    // only after that, under the new user.
    addUser(2, QStringLiteral("clerk"), QStringLiteral("secret"));
    setDenied(Rights::CashAndBankBalances, 2);
    setDenied(Rights::PostBankReceipts, 2);
    ASSERT_NE(signIn(2, QStringLiteral("secret")), nullptr);
    loadCachedLists(false);
    CashBankWindow *w = open(DocKind::BankReceipt);
    ASSERT_TRUE(w);
    // isVisibleTo(w) tells whether the widget would show if w were shown, so the result depends on
    // the widget's own hidden state and not on w being on screen.
    EXPECT_FALSE(w->CBBalance->isVisibleTo(w));
    EXPECT_FALSE(w->BalLbl[1]->isVisibleTo(w));
    EXPECT_TRUE(w->PartyBal->isVisibleTo(w));
    EXPECT_FALSE(w->PostBttn->isEnabled());
    // The denied right names bank receipts only, so the same user may still post a cash receipt.
    CashBankWindow *cash = open(DocKind::CashReceipt);
    EXPECT_TRUE(cash->PostBttn->isEnabled());
}

// Each voucher window refuses in the checks' order, with its own messages, and saves once
// every check passes.
struct CheckOrder
{
    // A DocKind value; it selects the window to open and is also compared with TranType when the
    // stored vouchers are counted.
    int kind;
    // otherParty is on the voucher stored first, and later becomes the party under which the item
    // of party is foreign.
    qint64 party, otherParty;
    const char *item;    // the party's open item, kept in a row when the party changes
    const char *foreign; // the refusal of that row under the other party
};

// Joins the window fixture with a CheckOrder parameter, so each TEST_P body runs once per value
// listed in the instantiation.
class VoucherWindowChecks : public CashBankWindowFixture,
                            public ::testing::WithParamInterface<CheckOrder>
{};

TEST_P(VoucherWindowChecks, TheWindowRefusesInTheChecksOrder)
{
    const CheckOrder &o = GetParam();
    CashBankWindow *w = open(o.kind);
    const QString money = QString::number(w->kind().bank ? Data::Bank : Data::Cash);
    // Voucher 1 of the kind is stored already.
    type(w->BankCode, money);
    type(w->PartyCode, QString::number(o.otherParty));
    type(w->AdvTxt, QStringLiteral("1"));
    w->SaveBttn->click();
    ASSERT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    const QString kindCount =
        QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType = %1").arg(o.kind);
    ASSERT_EQ(count(kindCount), 1);
    EXPECT_EQ(w->DocNo->text(), "2");

    // A row of the party's item, then everything that can be wrong at once.
    type(w->PartyCode, QString::number(o.party));
    // The item is entered while its own party is still selected, and the party is cleared only
    // afterwards; the row stays and becomes foreign once otherParty is chosen. Row 3 is used so
    // that the later check on the current row cannot be met by the first row.
    ASSERT_TRUE(cell(w, 3, Col::Item, QString::fromLatin1(o.item)));
    type(w->PartyCode, QString());
    type(w->DocNo, QStringLiteral("1"));
    w->TrDate->setDate(parent()->session().FYStart.addDays(-1));

    // Collects one text per save. Each step mends only the fault just reported and leaves later
    // ones in place, so the list proves the order of the checks as well as their wording.
    QStringList seen;
    // named: the box the refusal names, which then has the focus.
    auto save = [&](QWidget *named = nullptr) {
        // Clearing first makes a successful save record an empty text instead of the previous
        // refusal. Focus is put on the button so that finding it on the named box afterwards shows
        // the refusal moved it.
        responder.clear();
        w->SaveBttn->setFocus();
        w->SaveBttn->click();
        seen << responder.lastText();
        EXPECT_EQ(responder.lastTitle(), seen.last().isEmpty() ? QString() : "Cannot Save");
        if (named) {
            EXPECT_EQ(QApplication::focusWidget(), named) << seen.last().toStdString();
        }
    };
    save();
    EXPECT_EQ(QApplication::focusWidget(), w->DocNo); // the duplicate number takes the focus
    type(w->DocNo, QString());
    save();
    w->TrDate->setDate(parent()->session().FYEnd.addDays(1));
    save();
    w->TrDate->setDate(parent()->session().FYEnd); // the year's last day passes
    save();
    type(w->DocNo, QStringLiteral("2"));
    save(w->PartyCode);
    type(w->PartyCode, QString::number(o.otherParty)); // a receipt takes its account manager
    // The employee is typed after the party, since choosing a party can fill this box. The account
    // is blanked at the same time, so the next refusal shows that the account is checked before
    // the employee.
    w->EmpList->setEditText(QStringLiteral("Nobody"));
    type(w->BankCode, QString());
    save(w->BankCode);
    type(w->BankCode, money);
    save();
    w->EmpList->setEditText(QString());
    save();
    EXPECT_EQ(w->AgingGrid->currentIndex().row(), 3); // the foreign row is shown
    w->RecOpt[1]->click(); // petty mode: no party checks, but the total must not be 0
    save();
    ASSERT_TRUE(pettyCell(w, 0, 0, QString::number(Data::Rent)));
    ASSERT_TRUE(pettyCell(w, 0, 3, QStringLiteral("5")));
    save();

    const CashBankKind &k = w->kind();
    EXPECT_EQ(seen,
              QStringList({"This Serial No. already exists. Saving this would create duplicate "
                           "values.",
                           "Transaction date cannot be before starting date of financial year.",
                           "Transaction date cannot be after ending date of financial year.",
                           "Serial number must be a numeric figure.", k.missingPartyMessage(),
                           k.missingAccountMessage(),
                           "Select a correct employee or leave it blank if you do not want to save "
                           "an employee reference.",
                           QString::fromLatin1(o.foreign),
                           "Transaction must have some value greater than 0.", QString()}));
    // The count is 2: the voucher stored at the start plus the final petty one, so none of the
    // nine refusals wrote a header.
    EXPECT_EQ(count(kindCount), 2); // only the last one was saved
}

// Receipts settle sale invoice 102 of C and payments settle purchase invoice A-21 of V; the
// refusal names the item together with the other party, D or W.
INSTANTIATE_TEST_SUITE_P(
    Kinds, VoucherWindowChecks,
    ::testing::Values(CheckOrder{DocKind::BankReceipt, Data::C, Data::D, "102",
                                 "Sale Invoice No. 102 does not belong to D."},
                      CheckOrder{DocKind::CashReceipt, Data::C, Data::D, "102",
                                 "Sale Invoice No. 102 does not belong to D."},
                      CheckOrder{DocKind::BankPayment, Data::V, Data::W, "A-21",
                                 "Purchase Invoice No. A-21 does not belong to W."},
                      CheckOrder{DocKind::CashPayment, Data::V, Data::W, "A-21",
                                 "Purchase Invoice No. A-21 does not belong to W."}),
    [](const ::testing::TestParamInfo<CheckOrder> &info) {
        // GoogleTest needs these names to be unique within the suite and made of letters, digits
        // and underscores, so the kind's window name serves as the suffix.
        return std::string(cashBankKind(info.param.kind).window);
    });

// A save the database refuses part-way (here at the account lines, after the header and the
// settlement rows) leaves the file as it was and the voucher on show, in every voucher window.
TEST_F(CashBankWindows, AFailingSaveKeepsTheVoucherOnShow)
{
    // In SQLite, ABORT undoes only the failing statement and keeps earlier ones of the same
    // transaction. Unchanged counts therefore show that the save itself took back the header and
    // settlement rows. The trigger stays in force for all the kinds in the loop.
    ASSERT_TRUE(db().exec(QStringLiteral("CREATE TRIGGER Refuse BEFORE INSERT ON SubTransactions "
                                         "BEGIN SELECT RAISE(ABORT, 'disk full'); END")));
    for (int kind :
         {DocKind::BankReceipt, DocKind::CashReceipt, DocKind::BankPayment, DocKind::CashPayment}) {
        SCOPED_TRACE(kind);
        CashBankWindow *w = open(kind);
        const bool receipt = w->kind().receipt;
        type(w->BankCode, QString::number(w->kind().bank ? Data::Bank : Data::Cash));
        type(w->PartyCode, QString::number(receipt ? Data::C : Data::V));
        ASSERT_TRUE(
            cell(w, 0, Col::Item, receipt ? QStringLiteral("102") : QStringLiteral("A-21")));
        // Joins the four table counts into one text with spaces between, so a single comparison
        // covers the header, both settlement tables and the account lines.
        const QString counts = QStringLiteral(
            "SELECT (SELECT COUNT(*) FROM Transactions) || ' ' || (SELECT COUNT(*) FROM AgingDr) "
            "|| ' ' || (SELECT COUNT(*) FROM AgingCr) || ' ' || (SELECT COUNT(*) FROM "
            "SubTransactions)");
        const QString before = db().scalar(counts).toString();
        // Without this, the refusal from the previous kind could satisfy the checks below.
        responder.clear();
        w->SaveBttn->click();
        EXPECT_EQ(responder.lastTitle(), "Cannot Save");
        EXPECT_TRUE(responder.lastText().contains(QStringLiteral("disk full")));
        EXPECT_EQ(db().scalar(counts).toString(), before);
        EXPECT_TRUE(w->NewRec);
        EXPECT_TRUE(w->SaveBttn->isEnabled());
        // The settlement row must survive the failure. The typed 102 is itself the DocNo of the
        // sale invoice, whereas the typed A-21 stands for a purchase invoice whose DocNo is 9.
        EXPECT_EQ(w->AgingTran->value(0, QStringLiteral("DocNo")).toInt(), receipt ? 102 : 9);
        // The number stays at 1 because nothing was stored; after a successful save it would move
        // on to 2.
        EXPECT_EQ(w->DocNo->text(), "1");
    }
}

} // namespace
} // namespace meridex
