/*
 * Drives the cash and bank voucher windows through whole operations and checks the outcome in the
 * database, the printed pages and the message boxes. The lifecycle tests run once for each of the
 * four kinds and take party, items and money account from the kind; a voucher is filled and saved,
 * then read back by its transaction number. The browsing tests open several kinds in one test, to
 * show that rights and picks stay with their own window. Answers are queued before the click that
 * raises the question, and prints are waited for, since a timer starts them after the save.
 */
#include "cashbankfixture.h"
#include "cashbankwindowfixture.h"

#include "documents/common/cashbankkind.h"
#include "documents/cashbank/cashbanksearch.h"
#include "documents/cashbank/pendinglist.h"
#include "documents/common/documentlines.h"
#include "documents/common/documentsearch.h"
#include "documents/common/documentstestdata.h"
#include "documents/common/linegrid.h"
#include "base/rights.h"
#include "shell/parent.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>

namespace meridex {
namespace {

namespace Col = SettlementColumn;
using Data = CashBankData;
using Answer = Messages::Answer;

// Held as int because the kind serves as the test parameter and as the key of the stored documents
// in the browsing test.
const int AllKinds[] = {DocKind::BankReceipt, DocKind::CashReceipt, DocKind::BankPayment,
                        DocKind::CashPayment};

// The window name tells the four instances of a test apart, so the names must differ and be valid
// in a test name.
std::string kindName(const ::testing::TestParamInfo<int> &info)
{
    return std::string(cashBankKind(info.param).window);
}

// A cash or bank voucher window of each kind, driven as the operator drives it.
class VoucherLifecycle : public CashBankWindowFixture, public ::testing::WithParamInterface<int>
{
protected:
    // Rests on GetParam(), so this and the helpers built on it work only inside a parameterized
    // test.
    const CashBankKind &kind() const { return cashBankKind(GetParam()); }
    qint64 party() const { return kind().receipt ? Data::C : Data::V; }
    // The party's two open items as the grid names them: 101 and 102, or.
    QString first() const
    {
        return kind().receipt ? QStringLiteral("101") : QStringLiteral("A-17");
    }
    QString second() const
    {
        return kind().receipt ? QStringLiteral("102") : QStringLiteral("A-21");
    }
    QString money() const { return QString::number(kind().bank ? Data::Bank : Data::Cash); }

    // Leaves a new voucher with money account and party entered, ready for items or an advance.
    // The check is an EXPECT because an ASSERT needs a function that returns void.
    CashBankWindow *openFilled()
    {
        CashBankWindow *w = open(GetParam());
        EXPECT_TRUE(w);
        type(w->BankCode, money());
        type(w->PartyCode, QString::number(party()));
        return w;
    }

    // The party's open items as "number balance", by date.
    QStringList openItems()
    {
        // Asks the counting rules directly, so the answer does not depend on what a window has
        // loaded. A failed query fails the test and gives an empty list.
        QStringList result;
        const auto items = CountingRules::openItems(
            db(), {parent()->session().FYID, parent()->session().CompanyID}, kind().side(),
            party());
        EXPECT_TRUE(items.has_value());
        for (const CountingRules::OpenItem &item : items.value_or(QList<CountingRules::OpenItem>{}))
            result << (kind().receipt ? QString::number(item.docNo) : item.vendorInvNo)
                          + QStringLiteral(" ") + QString::number(item.balance, 'f', 2);
        return result;
    }
    // The open items before anything settled them.
    QStringList allOpen() const
    {
        // Fixed figures of the test data. Tests compare against them to show that a voucher
        // settled nothing, or that its settlement is undone.
        return kind().receipt ? QStringList{"101 11700.00", "102 5850.00"}
                              : QStringList{"A-17 10000.00", "A-21 4680.00"};
    }
    // Fills the new voucher on show in either mode with 1,234.50 through the money account: a
    // petty line to rent, or an advance from or to the party. False when a cell refused.
    bool fill(CashBankWindow *w, bool petty)
    {
        type(w->BankCode, money());
        w->RecOpt[petty ? 1 : 0]->click();
        // The amount is typed only if the first cell was taken, as && stops at a refusal. The
        // party branch types into boxes, not cells, and so has no refusal to report.
        if (petty)
            return pettyCell(w, 0, 0, QString::number(Data::Rent))
                   && pettyCell(w, 0, 3, QStringLiteral("1234.50"));
        type(w->PartyCode, QString::number(party()));
        type(w->AdvTxt, QStringLiteral("1234.50"));
        return true;
    }
    int rowsOf(const char *table, qint64 tranNo)
    {
        // A table name cannot be a bound value, so it is put into the statement text; the callers
        // pass literals. The transaction number is bound.
        return count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TranNo = ?")
                         .arg(QString::fromLatin1(table)),
                     {tranNo});
    }
};

// With posting left to the Post button, a user who may not post edits a posted voucher: each of
// Save, Print and Voucher asks first. Yes stores the edits unposted (and prints); No shows the
// stored voucher again and stores and prints nothing.
TEST_P(VoucherLifecycle, RepostQuestionYesStoresUnpostedNoStoresAndPrintsNothing)
{
    // Stored by the first user without a message; its 1234.50 is what the first No has to bring
    // back.
    CashBankWindow *w = openFilled();
    type(w->AdvTxt, QStringLiteral("1234.50"));
    w->SaveBttn->click();
    ASSERT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    const qint64 tranNo = lastTranNo();

    // From here the clerk, who lacks this kind's post right, does the editing, in a window opened
    // under the new sign-in.
    signInAsClerk(kind().postRight);
    w = open(GetParam());
    ASSERT_TRUE(w);

    struct Case
    {
        int button; // 0 Save, 1 Print, 2 Voucher
        Answer answer;
        const char *advance;
    };
    // The advances all differ, so the stored amount tells which case wrote last. After the No to
    // 2001.25 the voucher still holds 1234.50; after the Yes it holds 2002.25, which the next No
    // must leave alone.
    const Case cases[] = {{0, Answer::No, "2001.25"}, {0, Answer::Yes, "2002.25"},
                          {1, Answer::No, "2003.25"}, {1, Answer::Yes, "2004.25"},
                          {2, Answer::No, "2005.25"}, {2, Answer::Yes, "2006.25"}};
    QString stored = QStringLiteral("1234.50");
    int editedBy = 1; // the user who stored it last
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.button) + (c.answer == Answer::Yes ? " Yes" : " No"));
        // Set in the database because each Yes leaves the voucher unposted and the clerk cannot
        // post it. It has to come before load(), or the window would show the unposted state.
        ASSERT_TRUE(db().exec(QStringLiteral("UPDATE Transactions SET Posted = 1 WHERE TranNo = ?"),
                              {tranNo}));
        load(w, tranNo);
        ASSERT_TRUE(w->PostOpt->isChecked());
        ASSERT_FALSE(w->PostBttn->isEnabled());
        type(w->AdvTxt, QString::fromLatin1(c.advance));
        const qsizetype printedBefore = printed.size();
        responder.clear();
        // Queued before the click, as the question is raised and answered within it.
        responder.answerNext(c.answer);
        // Print and Voucher are PrintBill[0] and PrintBill[1], hence the minus one.
        QPushButton *button = c.button == 0 ? w->SaveBttn : w->PrintBill[c.button - 1];
        button->click();
        ASSERT_EQ(responder.messages().size(), 1) << responder.lastText().toStdString();
        EXPECT_EQ(responder.lastText(), "Editing this transaction would require this voucher to "
                                        "be posted again. Do you want to continue?");
        EXPECT_EQ(responder.lastTitle(), "Save Confirmation");
        if (c.answer == Answer::Yes) {
            stored = QString::fromLatin1(c.advance);
            editedBy = 2;
            if (c.button > 0) {
                // The wait ends at the first print; the exact count then shows that the click did
                // not print twice.
                ASSERT_TRUE(waitFor([&] { return printed.size() > printedBefore; }));
                EXPECT_EQ(printed.size(), printedBefore + 1);
                if (c.button == 1) {
                    EXPECT_EQ(printedTitles.last(),
                              kind().receipt ? "RECEIPT NOTE" : "PAYMENT NOTE");
                }
            }
            // A save leads back to a new voucher. Waiting for it keeps the next case from loading
            // into a window that has not finished.
            EXPECT_TRUE(waitFor([w] { return w->NewRec && w->SaveBttn->isEnabled(); }));
            EXPECT_EQ(header(tranNo, "Posted").toInt(), 0);
        } else {
            // With the timer idle no print can follow later, so comparing the count at once is
            // enough.
            EXPECT_FALSE(w->PrintTimer->isActive());
            EXPECT_EQ(printed.size(), printedBefore);
            EXPECT_EQ(header(tranNo, "Posted").toInt(), 1);
            EXPECT_FALSE(w->NewRec); // the stored voucher on show again, as stored
            EXPECT_EQ(w->loadedTranNo(), tranNo);
            EXPECT_EQ(w->AdvTxt->text(), stored);
            EXPECT_TRUE(w->PostOpt->isChecked());
        }
        // Checked after both answers. No item is settled here, so the header's Balance is the
        // advance alone. UserEdited stays 1 until the first Yes and is 2 from then on.
        EXPECT_EQ(QString::number(header(tranNo, "Balance").toDouble(), 'f', 2), stored);
        EXPECT_EQ(header(tranNo, "UserEdited").toInt(), editedBy);
    }
    // With new documents posted at once, the same edit is stored without a question, posted.
    ASSERT_TRUE(
        db().exec(QStringLiteral("UPDATE Transactions SET Posted = 1 WHERE TranNo = ?"), {tranNo}));
    // The clerk is still signed in without the post right; the session's posting setting alone
    // makes the difference.
    editSession([](Session &s) { s.AutoPost = Posting::Automatic; });
    load(w, tranNo);
    type(w->AdvTxt, QStringLiteral("2007.25"));
    responder.clear();
    w->SaveBttn->click();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    EXPECT_EQ(header(tranNo, "Posted").toInt(), 1);
    EXPECT_DOUBLE_EQ(header(tranNo, "Balance").toDouble(), 2007.25);
}

// Deleting a voucher takes its settlement rows and account lines with it: what it settled is
// open again.
TEST_P(VoucherLifecycle, DeletingAVoucherOpensWhatItSettledAgain)
{
    CashBankWindow *w = openFilled();
    // The first item is settled in part and the second in full, so the open list must show one
    // reduced balance and lack the other item.
    ASSERT_TRUE(cell(w, 0, Col::Item, first()));
    ASSERT_TRUE(cell(w, 0, Col::TotPayment, QStringLiteral("1234.50")));
    ASSERT_TRUE(cell(w, 1, Col::Item, second()));
    w->SaveBttn->click();
    ASSERT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    const qint64 tranNo = lastTranNo();
    // 11700.00 - 1234.50 = 10465.50 for a receipt, 10000.00 - 1234.50 = 8765.50 for a payment.
    const QString firstLeft =
        kind().receipt ? QStringLiteral("10465.50") : QStringLiteral("8765.50");
    EXPECT_EQ(openItems(), QStringList{QString(first() + u' ' + firstLeft)});
    // A receipt keeps its settlement rows in AgingDr, a payment in AgingCr, with one row for each
    // item settled.
    ASSERT_EQ(rowsOf(kind().receipt ? "AgingDr" : "AgingCr", tranNo), 2);

    // No is tried first: the voucher must survive it and stay on show, so that the second click
    // acts on the same record.
    load(w, tranNo);
    responder.answerNext(Answer::No);
    w->DelBttn->click();
    EXPECT_EQ(responder.lastText(),
              "Are you sure, you want to delete this transaction, Serial No. 1? Deleting this "
              "transaction will remove all the ledger entries in accounts relating to this "
              "transaction.");
    EXPECT_EQ(responder.lastTitle(), "Delete Confirmation");
    EXPECT_EQ(rowsOf("Transactions", tranNo), 1);
    EXPECT_FALSE(w->NewRec);

    responder.clear();
    responder.answerNext(Answer::Yes);
    w->DelBttn->click();
    // The question is the one message expected; a completed deletion adds no box of its own.
    EXPECT_EQ(responder.messages().size(), 1) << responder.lastText().toStdString();
    // Both aging tables are read whatever the kind, so a row left in either is found.
    for (const char *table : {"Transactions", "SubTransactions", "AgingDr", "AgingCr"})
        EXPECT_EQ(rowsOf(table, tranNo), 0) << table;
    EXPECT_EQ(openItems(), allOpen());
    EXPECT_TRUE(w->NewRec);
    // The window offers both again.
    type(w->BankCode, money());
    // The window is back on a new voucher, so account and party are entered again. Picking the
    // first item must then bring its full balance, not the part the deleted voucher had left.
    type(w->PartyCode, QString::number(party()));
    EXPECT_EQ(w->OpenInvoicesRst.size(), 2);
    ASSERT_TRUE(cell(w, 0, Col::Item, first()));
    EXPECT_EQ(w->AgingTran->value(0, QStringLiteral("TotPayment")).toDouble(),
              kind().receipt ? 11700 : 10000);
}

// A cancelled or unposted voucher keeps its settlement rows, but they lower no open balance and
// do not stand in the way of a voucher that settles the item in full.
TEST_P(VoucherLifecycle, CancelledOrUnpostedVouchersLowerNoOpenBalance)
{
    // Under this setting a new voucher starts posted, so a cancelled one is still posted and each
    // flag can be tested alone.
    editSession([](Session &s) { s.AutoPost = Posting::Automatic; });
    CashBankWindow *w = openFilled();
    ASSERT_TRUE(w->PostOpt->isChecked());
    struct Case
    {
        const char *what;
        bool cancel;
        bool unpost;
    };
    // Each flag alone, then both: a balance that looked at just one of them would fail in the case
    // that sets the other.
    for (const Case &c : {Case{"cancelled", true, false}, Case{"unposted", false, true},
                          Case{"both", true, true}}) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(cell(w, 0, Col::Item, first()));
        ASSERT_TRUE(cell(w, 0, Col::TotPayment, QStringLiteral("1234.50")));
        if (c.cancel)
            w->CancelOption->click();
        // On a posted voucher this button takes the posting back.
        if (c.unpost)
            w->PostBttn->click();
        EXPECT_EQ(w->PostOpt->isChecked(), !c.unpost);
        w->SaveBttn->click();
        ASSERT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
        const qint64 tranNo = lastTranNo();
        EXPECT_EQ(header(tranNo, "Cancel").toInt(), c.cancel ? 1 : 0);
        EXPECT_EQ(header(tranNo, "Posted").toInt(), c.unpost ? 0 : 1);
        // The settlement row is stored, yet the balances stay at their first figures, so it is the
        // voucher's state that keeps the row from counting.
        EXPECT_EQ(rowsOf(kind().receipt ? "AgingDr" : "AgingCr", tranNo), 1);
        EXPECT_EQ(openItems(), allOpen());
        // A fresh voucher starts posted and uncancelled again.
        EXPECT_TRUE(w->NewRec);
        EXPECT_TRUE(w->PostOpt->isChecked());
        EXPECT_FALSE(w->CancelOption->isChecked());
        // The save brought up a new voucher. These entries serve the next round and, after the
        // last one, the full settlement below the loop.
        type(w->BankCode, money());
        type(w->PartyCode, QString::number(party()));
    }
    // The item settled in full by a counting voucher: the others are no part of its balance.
    ASSERT_TRUE(cell(w, 0, Col::Item, first()));
    // Three rows of 1234.50 are stored against this item by now; if they counted, a receipt would
    // be offered 7996.50 instead of 11700.
    EXPECT_EQ(w->AgingTran->value(0, QStringLiteral("TotPayment")).toDouble(),
              kind().receipt ? 11700 : 10000);
    w->SaveBttn->click();
    ASSERT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    // A voucher that is posted and not cancelled does lower the balance: the first item is gone,
    // the second untouched.
    EXPECT_EQ(openItems(), QStringList{allOpen().last()});
}

// The notes and the voucher say whose note it is, and a cancelled voucher prints "CANCELLED".
TEST_P(VoucherLifecycle, NotesAreTitledByKindAndMarkACancelledVoucher)
{
    const bool receipt = kind().receipt;
    struct Case
    {
        const char *what;
        bool petty;
        bool cancelled;
        int button; // PrintBill index
    };
    const Case cases[] = {{"party note", false, false, 0},
                          {"party note cancelled", false, true, 0},
                          {"petty note cancelled", true, true, 0},
                          {"voucher cancelled", false, true, 1},
                          {"voucher", true, false, 1}};
    CashBankWindow *w = open(GetParam());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // One window serves all the cases, so each waits until the print before it has left a new
        // voucher ready to fill.
        ASSERT_TRUE(waitFor([w] { return w->NewRec && w->SaveBttn->isEnabled(); }));
        ASSERT_TRUE(fill(w, c.petty));
        if (c.cancelled)
            w->CancelOption->click();
        ASSERT_TRUE(printWith(w->PrintBill[c.button]));
        const ReportPage &page = printed.last()[0];
        // A missing item reads as empty text, so a page that is not cancelled may leave Text7 out.
        const PageItem *status = page.find(QStringLiteral("Text7"));
        EXPECT_EQ(status ? status->text : QString(), c.cancelled ? "CANCELLED" : "");
        // The voucher carries its title in VLabel, for example BANK RECEIPT VOUCHER. The captions
        // checked further down belong to the notes, so the case ends here.
        if (c.button == 1) {
            EXPECT_EQ(
                page.find(QStringLiteral("VLabel"))->text,
                QString(QString::fromLatin1(kind().bank ? "BANK " : "CASH ")
                        + QString::fromLatin1(receipt ? "RECEIPT VOUCHER" : "PAYMENT VOUCHER")));
            continue;
        }
        EXPECT_EQ(printedTitles.last(), receipt ? "RECEIPT NOTE" : "PAYMENT NOTE");
        EXPECT_EQ(page.find(QStringLiteral("PartyName"))->text,
                  receipt ? "Received From:" : "Payment To:");
        EXPECT_EQ(page.find(QStringLiteral("NatureLbl"))->text,
                  receipt ? "Receipt Type:" : "Payment Type:");
        // The amount caption is looked up on party notes only and ends in the session's currency
        // symbol.
        if (!c.petty) {
            EXPECT_EQ(page.find(QStringLiteral("AmtLbl"))->text,
                      QString(QString::fromLatin1(receipt ? "Amount Received " : "Amount Paid ")
                              + parent()->session().CurrencySymbol));
        }
    }
}

// The note printed after a save is that of the voucher as saved, whichever mode is clicked
// while the print timer runs.
TEST_P(VoucherLifecycle, TheNotePrintedIsThatOfTheVoucherAsSaved)
{
    CashBankWindow *w = open(GetParam());
    // Covers the switch both ways: a petty voucher changed to party mode, and a party voucher
    // changed to petty.
    for (const bool petty : {false, true}) {
        SCOPED_TRACE(petty ? "petty" : "party");
        ASSERT_TRUE(waitFor([w] { return w->NewRec && w->SaveBttn->isEnabled(); }));
        ASSERT_TRUE(fill(w, petty));
        const qsizetype before = printed.size();
        w->PrintBill[0]->click();
        // The header is read straight after the click: the save is done by then and only the print
        // is outstanding.
        ASSERT_EQ(header(lastTranNo(), "Nature").toString(),
                  petty ? kind().pettyNature() : kind().partyNature());
        // Puts the window in the other mode during that gap. A note laid out from the window's
        // mode instead of the stored voucher would come out in the wrong form.
        w->RecOpt[petty ? 0 : 1]->click(); // before the timer fires
        ASSERT_TRUE(waitFor([&] { return printed.size() > before; }));
        const ReportPage &page = printed.last()[0];
        // One item tells each layout apart: InvoicesCaption is on the party note, ColumnLine on
        // the petty note.
        EXPECT_EQ(page.find(QStringLiteral("InvoicesCaption")) != nullptr, !petty);
        EXPECT_EQ(page.find(QStringLiteral("ColumnLine")) != nullptr, petty);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, VoucherLifecycle, ::testing::ValuesIn(AllKinds), kindName);

using CashBankBrowsing = CashBankWindowFixture;

// Each voucher kind has its own browse right: denied, its window neither browses nor opens a
// voucher from its search window or a drill-down; the other three windows are not affected.
TEST_F(CashBankBrowsing, EachWindowAsksItsOwnBrowseRight)
{
    struct Denied
    {
        int right;
        // Completes the refusal text, which is compared word for word.
        const char *name;
    };
    const Denied denied[] = {{Rights::BrowseBankReceipts, "Browse Bank Receipts"},
                             {Rights::BrowseCashReceipts, "Browse Cash Receipts"},
                             {Rights::BrowseBankPayments, "Browse Bank Payments"},
                             {Rights::BrowseCashPayments, "Browse Cash Payments"}};
    // One document of each kind, so the voucher that Previous reaches is also the last one for
    // Next.
    QMap<int, qint64> stored;
    for (int kind : AllKinds)
        stored[kind] = TestData::addDocument(db(), kind, 1, parent()->session().CompanyID,
                                             parent()->session().FYID);
    for (const Denied &d : denied) {
        // Takes back the denial of the round before, so that one of the four rights is missing
        // when the clerk signs in.
        for (const Denied &other : denied)
            setDenied(other.right, 2, false);
        signInAsClerk(d.right);
        for (int kind : AllKinds) {
            const CashBankKind &k = cashBankKind(kind);
            // True for one window in four; the other three must work as usual under the same
            // sign-in.
            const bool refused = k.browseRight == d.right;
            SCOPED_TRACE(std::string(d.name) + " denied, " + k.window);
            CashBankWindow *w = open(kind);
            ASSERT_TRUE(w);
            // Checks the action just done, whichever way it should end. The responder has to be
            // cleared before the action, or an older message would be taken for its result.
            const auto expectRefusal = [&](const char *action) {
                SCOPED_TRACE(action);
                if (refused) {
                    EXPECT_EQ(responder.lastText(), QStringLiteral("You do not have access to ")
                                                        + QString::fromLatin1(d.name));
                    EXPECT_EQ(responder.lastTitle(), "Not Allowed");
                    EXPECT_TRUE(w->NewRec);
                } else {
                    EXPECT_TRUE(responder.messages().isEmpty())
                        << responder.lastText().toStdString();
                    EXPECT_EQ(w->loadedTranNo(), stored[kind]);
                }
            };
            responder.clear();
            w->NextBttn->click(); // on a new voucher: the right before the last-record message
            if (refused)
                expectRefusal("Next");
            else {
                EXPECT_EQ(responder.lastTitle(), "Last Record");
            }
            responder.clear();
            w->PrevBttn->click();
            expectRefusal("Previous");
            responder.clear();
            w->NextBttn->click(); // the last voucher stays on show
            expectRefusal("Next");

            // Closed and opened again so that the search starts from a new voucher; a voucher
            // already on show would satisfy the check by itself.
            ASSERT_TRUE(parent()->closeChildWindow(QString::fromLatin1(k.window)));
            w = open(kind);
            responder.clear();
            DocumentSearch search(cashBankSearch(k), w);
            // The list shows its one line even when browsing is denied; the refusal comes when
            // Enter takes the line.
            ASSERT_EQ(search.TranGrid->model()->rowCount(), 1);
            QTest::keyClick(search.TranGrid, Qt::Key_Return);
            expectRefusal("Enter in the search list");
            // A QDialog that has not been accepted reports Rejected, so a refused pick must leave
            // the search unaccepted.
            EXPECT_EQ(search.result(), refused ? QDialog::Rejected : QDialog::Accepted);

            ASSERT_TRUE(parent()->closeChildWindow(QString::fromLatin1(k.window)));
            responder.clear();
            (void)parent()->openDocument(stored[kind], kind);
            // Looked up by name because a refused drill-down may leave no window. The cast then
            // gives null, which the refused branch accepts as well as a window on a new voucher.
            w = qobject_cast<CashBankWindow *>(
                parent()->childWindow(QString::fromLatin1(k.window)));
            if (refused) {
                EXPECT_EQ(responder.lastTitle(), "Not Allowed");
                EXPECT_TRUE(!w || w->NewRec);
            } else {
                ASSERT_TRUE(w);
                EXPECT_EQ(w->loadedTranNo(), stored[kind]);
            }
            if (w) {
                ASSERT_TRUE(parent()->closeChildWindow(QString::fromLatin1(k.window)));
            }
        }
    }
}

// F4 lists the pending items of the window it was pressed in, and the pick fills only that
// window, while the other window of the same direction is open beside it.
TEST_F(CashBankBrowsing, PendingListFillsOnlyTheWindowThatAskedForIt)
{
    // Each pair is also run with the roles swapped, so both kinds of a direction take the part of
    // the caller.
    const std::pair<int, int> pairs[] = {{DocKind::CashReceipt, DocKind::BankReceipt},
                                         {DocKind::BankReceipt, DocKind::CashReceipt},
                                         {DocKind::CashPayment, DocKind::BankPayment},
                                         {DocKind::BankPayment, DocKind::CashPayment}};
    for (const auto &[caller, other] : pairs) {
        SCOPED_TRACE(cashBankKind(caller).window);
        const bool receipt = cashBankKind(caller).receipt;
        // Braced initializers are evaluated from left to right, which is what makes the caller
        // open second.
        CashBankWindow *windows[2] = {open(other), open(caller)}; // the caller opened last
        for (CashBankWindow *w : windows) {
            type(w->BankCode, QString::number(w->kind().bank ? Data::Bank : Data::Cash));
            type(w->PartyCode, QString::number(receipt ? Data::C : Data::V));
        }
        // The list is asked for from row 2 while rows 0 and 1 are blank, so the pick has to land
        // in that row and not in the first free one.
        pending(windows[1], 2, [&](PendingList *list) {
            EXPECT_EQ(parent()->DocType, caller);
            ASSERT_EQ(list->InvoicesGrid->model()->rowCount(), 2);
            // The second line is the later item: 102 for a receipt, A-21 with document number 9
            // for a payment. Its full balance is what the window must show afterwards.
            list->InvoicesGrid->setCurrentIndex(list->InvoicesGrid->model()->index(1, 0));
            list->pick();
        });
        EXPECT_EQ(windows[1]->AgingTran->value(2, QStringLiteral("DocNo")).toInt(),
                  receipt ? 102 : 9);
        EXPECT_EQ(windows[1]->Amt2Party->text(), receipt ? "5850.00" : "4680.00");
        // Rows 0 to 2 include the index the pick went to, so a pick that reached both windows
        // would be noticed.
        for (int row = 0; row < 3; ++row)
            EXPECT_TRUE(windows[0]->AgingTran->isBlank(row)) << row;
        EXPECT_EQ(windows[0]->Amt2Party->text(), "0.00");
        for (CashBankWindow *w : windows) {
            w->CancelBttn->click(); // drops the new voucher
            ASSERT_TRUE(parent()->closeChildWindow(QString::fromLatin1(w->kind().window)));
        }
    }
}

} // namespace
} // namespace meridex
