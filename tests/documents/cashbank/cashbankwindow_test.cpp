#include "cashbankfixture.h"
#include "cashbankwindowfixture.h"

#include "documents/cashbank/cashbankkind.h"
#include "documents/cashbank/pendinglist.h"
#include "documents/common/documentlines.h"
#include "documents/common/documentsearch.h"
#include "documents/common/documentstestdata.h"
#include "documents/common/linegrid.h"
#include "domain/rights.h"
#include "platform/ui/windowregistry.h"
#include "shell/parent.h"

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
    const std::pair<const char *, int> menus[] = {
        {"SalMod", 80}, {"SalMod", 90}, {"PurchMod", 60}, {"PurchMod", 70}};
    const char *windows[] = {"CashReceipts", "BankReceipts", "CashPayments", "BankPayments"};
    for (int i = 0; i < 4; ++i) {
        parent()->menuEntry(QString::fromLatin1(menus[i].first), menus[i].second);
        auto *window = qobject_cast<CashBankWindow *>(
            parent()->childWindow(QString::fromLatin1(windows[i])));
        ASSERT_TRUE(window) << windows[i];
        EXPECT_EQ(window->windowTitle(), QString::fromLatin1(cashBankKind(window->kind().kind).caption));
        EXPECT_EQ(window->DocNo->text(), "1");
        EXPECT_TRUE(window->RecOpt[0]->isChecked());
    }
    for (const char *name : {"FindBankReceipts", "FindCashReceipts", "FindBankPayments",
                             "FindCashPayments", "PendingInvoices", "PendingBills"}) {
        ASSERT_TRUE(WindowRegistry::contains(QString::fromLatin1(name))) << name;
        std::unique_ptr<QWidget> window(WindowRegistry::create(QString::fromLatin1(name)));
        EXPECT_TRUE(window) << name;
    }
    // A pending list opened without a voucher lists nothing.
    std::unique_ptr<QWidget> alone(WindowRegistry::create(QStringLiteral("PendingBills")));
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
    const qint64 first = lastTranNo();
    receipts->RecOpt[1]->click();
    type(receipts->BankCode, QString::number(Data::Bank));
    ASSERT_TRUE(pettyCell(receipts, 0, 0, QString::number(Data::Rent)));
    ASSERT_TRUE(pettyCell(receipts, 0, 3, QStringLiteral("75")));
    receipts->SaveBttn->click();
    TestData::addDocument(db(), DocKind::CashReceipt, 1, parent()->CompanyID, parent()->FYID);

    std::unique_ptr<QWidget> window(WindowRegistry::create(QStringLiteral("FindBankReceipts")));
    auto *find = qobject_cast<DocumentSearch *>(window.get());
    ASSERT_TRUE(find);
    EXPECT_EQ(find->windowTitle(), "Find Bank Receipts");
    EXPECT_EQ(find->TranGrid->model()->rowCount(), 2);
    EXPECT_EQ(find->ColList->count(), 9);
    EXPECT_EQ(find->ColList->itemText(8), "Amount Received");
    find->ColList->setCurrentIndex(2);
    find->ValueBox->clear();
    find->FindBttn->click();
    EXPECT_EQ(responder.lastText(), "Give customer name to find.");
    find->ValueBox->setText(QStringLiteral("C"));
    find->FindBttn->click();
    ASSERT_EQ(find->TranGrid->model()->rowCount(), 1); // the petty receipt has no party
    find->ColList->setCurrentIndex(4);
    find->ValueBox->setText(QStringLiteral("5566"));
    find->FindBttn->click();
    ASSERT_EQ(find->TranGrid->model()->rowCount(), 1);
    find->TranGrid->setCurrentIndex(find->TranGrid->model()->index(0, 0));
    find->openCurrent();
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
    addUser(2, QStringLiteral("clerk"), QStringLiteral("secret"));
    setDenied(Rights::CashAndBankBalances, 2);
    setDenied(Rights::PostBankReceipts, 2);
    ASSERT_NE(signIn(2, QStringLiteral("secret")), nullptr);
    loadCachedLists(false);
    CashBankWindow *w = open(DocKind::BankReceipt);
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->CBBalance->isVisibleTo(w));
    EXPECT_FALSE(w->BalLbl[1]->isVisibleTo(w));
    EXPECT_TRUE(w->PartyBal->isVisibleTo(w));
    EXPECT_FALSE(w->PostBttn->isEnabled());
    CashBankWindow *cash = open(DocKind::CashReceipt);
    EXPECT_TRUE(cash->PostBttn->isEnabled());
}

TEST_F(CashBankWindows, TheWindowRefusesInTheChecksOrder)
{
    CashBankWindow *w = open(DocKind::BankPayment);
    w->DocNo->clear();
    w->TrDate->setDate(parent()->FYStart.addDays(-1));
    QStringList seen;
    auto save = [&] {
        responder.clear();
        w->SaveBttn->click();
        seen << responder.lastText();
    };
    save();
    w->TrDate->setDate(parent()->FYStart);
    save();
    w->DocNo->setText(QStringLiteral("1"));
    save();
    type(w->PartyCode, QString::number(Data::V));
    save();
    EXPECT_EQ(seen, QStringList({"Transaction date cannot be before starting date of financial year.",
                                 "Serial number must be a numeric figure.",
                                 "Select a correct account to whom payment has been made.",
                                 "Select correct bank account."}));
    EXPECT_EQ(responder.lastTitle(), "Cannot Save");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType = 28")), 0);
}

TEST_F(CashBankWindows, AFailingSaveKeepsTheVoucherOnShow)
{
    CashBankWindow *w = open(DocKind::BankReceipt);
    type(w->BankCode, QString::number(Data::Bank));
    type(w->PartyCode, QString::number(Data::C));
    ASSERT_TRUE(cell(w, 0, Col::Item, QStringLiteral("102")));
    ASSERT_TRUE(db().exec(QStringLiteral("CREATE TRIGGER Refuse BEFORE INSERT ON AgingDr WHEN "
                                         "NEW.TranType = 38 BEGIN SELECT RAISE(ABORT, 'disk "
                                         "full'); END")));
    const int headers = count(QStringLiteral("SELECT COUNT(*) FROM Transactions"));
    w->SaveBttn->click();
    EXPECT_EQ(responder.lastTitle(), "Cannot Save");
    EXPECT_TRUE(responder.lastText().contains(QStringLiteral("disk full")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions")), headers);
    EXPECT_TRUE(w->NewRec);
    EXPECT_TRUE(w->SaveBttn->isEnabled());
    EXPECT_EQ(w->AgingTran->value(0, QStringLiteral("DocNo")).toInt(), 102);
}

} // namespace
} // namespace meridex
