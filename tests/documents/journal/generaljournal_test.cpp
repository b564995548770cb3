/*
 * Drives the general journal window through its own widgets and checks three things against each
 * other: what the window shows, which message the responder caught and what stands in Transactions
 * and SubTransactions. A test opens the window, types lines into the grid, presses a button and
 * then reads the tables with the fixture's queries. A successful save starts a new voucher at
 * once, so the saved one is reached afterwards by its TranNo and brought back through the parent's
 * LedgerRef and LOpen. Messages stay in the responder until it is cleared, so a check for silence
 * needs a clear after an earlier refusal.
 */
#include "documents/common/documentlines.h"
#include "base/clock.h"
#include "documents/common/linegrid.h"
#include "domain/documentwriter.h"
#include "documents/journal/journalvoucher.h"
#include "documents/journal/journalwindowfixture.h"
#include "domain/session.h"
#include "shell/parent.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>

namespace meridex {
namespace {

using Answer = Messages::Answer;

// The helpers read the data file by SQL instead of asking the window, so a test can tell what was
// stored from what is merely displayed.
class GeneralJournalWindow : public JournalWindowFixture
{
protected:
    // Counts headers of type 41 alone, so a document of another kind does not disturb the figure:
    // with one invoice of type 31 in the file and no journal voucher the result is 0.
    int headerCount()
    {
        return db()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType = 41"))
            .toInt();
    }
    // A placeholder can bind a value but not a column name, so the name is joined into the SQL
    // text. Callers pass literals, and a name that is an SQL keyword must bring its own quotes, as
    // "\"Desc\"" does.
    QVariant stored(qint64 tranNo, const QString &column)
    {
        return db().scalar(QStringLiteral("SELECT ") + column
                               + QStringLiteral(" FROM Transactions WHERE TranNo = ?"),
                           {tranNo});
    }
    // Gives 0 both for a voucher without lines and for a TranNo that no longer exists, which is
    // how the delete test sees that the lines went with their header.
    int lineCount(qint64 tranNo)
    {
        return db()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM SubTransactions WHERE TranNo = ?"),
                    {tranNo})
            .toInt();
    }
    // Hands a stored voucher to the window the way the parent does: the number and the flag are
    // set first, because EditingRecord takes no argument and finds the voucher through them.
    void load(GeneralJournal *window, qint64 tranNo)
    {
        parent()->LedgerRef = tranNo;
        parent()->LOpen = true;
        // A failed ASSERT leaves this helper only. The calling test goes on with the failure
        // recorded, so its later checks may fail as a consequence.
        ASSERT_TRUE(window->EditingRecord());
    }
};

// A round amount is an amount: 100000.0 held in a cell is read as a number, never through its
// text ("1e+05").
TEST_F(GeneralJournalWindow, ARoundHundredThousandIsSavedAndWorded)
{
    GeneralJournal *window = openJournal();
    window->Desc->setText(QStringLiteral("Capital"));
    // The two amounts are debit, then credit; an empty one marks the side this line does not use.
    // A fifth argument, where given, is the narration.
    typeLine(window, 0, QStringLiteral("10001001"), QStringLiteral("100000"), {});
    typeLine(window, 1, QStringLiteral("40001001"), {}, QStringLiteral("100000"));
    EXPECT_EQ(window->DTot->text(), QStringLiteral("100000.00"));
    EXPECT_EQ(window->CTot->text(), QStringLiteral("100000.00"));
    window->SaveBttn->click();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    // The window already shows the next voucher here, so SavedTranNo is the way back to the one
    // just written.
    const qint64 tranNo = window->SavedTranNo;
    ASSERT_GT(tranNo, 0);
    EXPECT_EQ(stored(tranNo, QStringLiteral("TrAmount")).toDouble(), 100000.0);
    // The stored words carry no currency name, while the AmtWords label on the window puts the
    // session's CurrencyName in front of the same wording.
    EXPECT_EQ(stored(tranNo, QStringLiteral("WordsAmt")).toString(),
              QStringLiteral("one hundred thousand and 00/100 only."));
}

// An amount is taken to the cent: two debits of 0.0049 are 0.00 each, so a credit of 0.01
// against them leaves the voucher one-sided and it is refused.
TEST_F(GeneralJournalWindow, FractionsOfACentAreNothing)
{
    GeneralJournal *window = openJournal();
    typeLine(window, 0, QStringLiteral("10001001"), QStringLiteral("0.0049"), {});
    typeLine(window, 1, QStringLiteral("50001002"), QStringLiteral("0.0049"), {});
    typeLine(window, 2, QStringLiteral("40001001"), {}, QStringLiteral("0.01"));
    // The rounding happens in the cell, before the lines are added up. Summed unrounded, 0.0049 +
    // 0.0049 = 0.0098 would round to 0.01 and wrongly match the credit; rounded first, the debits
    // give 0.00 + 0.00 = 0.00.
    EXPECT_EQ(window->SubTran->value(0, QStringLiteral("Debit")).toDouble(), 0.0);
    EXPECT_EQ(window->DTot->text(), QStringLiteral("0.00"));
    EXPECT_EQ(window->CTot->text(), QStringLiteral("0.01"));
    window->SaveBttn->click();
    EXPECT_EQ(responder.lastText(), QStringLiteral("Totals of debits and credits must be equal."));
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Save"));
    EXPECT_EQ(headerCount(), 0);

    // A credit of 0.0049 balances the voucher at 0.00: a voucher of nothing, refused, and the
    // operator is taken to its lines.
    parent()->activateWindow();
    // hasFocus is true only for a widget in the active window, so the focus check further down
    // would fail without activating the parent and waiting for it.
    QApplication::setActiveWindow(parent());
    ASSERT_TRUE(QTest::qWaitForWindowActive(parent()));
    // Cells are addressed by row and column: 0 is the account code, 1 its name, 2 the narration, 3
    // the debit and 4 the credit.
    ASSERT_TRUE(typeCell(window, 2, 4, QStringLiteral("0.0049")));
    EXPECT_EQ(window->CTot->text(), QStringLiteral("0.00"));
    responder.clear();
    // The focus is put on the button first, so that finding it in the grid afterwards proves the
    // refusal moved it there.
    window->SaveBttn->setFocus();
    window->SaveBttn->click();
    EXPECT_EQ(responder.lastText(),
              QStringLiteral("Transaction must have some value greater than 0."));
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Save"));
    EXPECT_EQ(headerCount(), 0);
    EXPECT_TRUE(window->Grid->hasFocus());
    // The cursor was last used in row 2, so row 0 shows that the operator is led to the first line
    // and not left where the typing stopped.
    EXPECT_EQ(window->Grid->currentIndex().row(), 0);

    // Half a cent is a cent: 0.005 on each side is a voucher of 0.01.
    ASSERT_TRUE(typeCell(window, 0, 3, QStringLiteral("0.005")));
    // With this debit at zero the debit total comes from row 0 alone: 0.005 is taken as 0.01, and
    // the credit of 0.005 in row 2 becomes 0.01 as well, so the two sides agree.
    ASSERT_TRUE(typeCell(window, 1, 3, QStringLiteral("0")));
    ASSERT_TRUE(typeCell(window, 2, 4, QStringLiteral("0.005")));
    EXPECT_EQ(window->DTot->text(), QStringLiteral("0.01"));
    responder.clear();
    window->SaveBttn->click();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    // Exactly one header also confirms that the two refused saves above left nothing behind.
    EXPECT_EQ(headerCount(), 1);
}

TEST_F(GeneralJournalWindow, NewVoucherProposesTheNextNumberBlankLinesAndThePostingMark)
{
    // The setting has to be in place before the window opens, because the new voucher takes its
    // posting mark from the session when it is begun.
    editSession([](Session &s) { s.AutoPost = Posting::Automatic; });
    GeneralJournal *window = openJournal();
    EXPECT_TRUE(window->NewRec);
    EXPECT_EQ(window->DocNo->text(), QStringLiteral("1"));
    EXPECT_EQ(window->TrDate->date(), Clock::today());
    // A new voucher starts with 100 blank rows; blank rows are not written on saving, as the line
    // counts in the tests below show.
    EXPECT_EQ(window->SubTran->rowCount(), 100);
    EXPECT_TRUE(window->PostOpt->isChecked());
    // isVisibleTo asks whether the picture would show if the window did, so the answer does not
    // depend on the state of the windows around it.
    EXPECT_TRUE(window->PostPic->isVisibleTo(window));
    EXPECT_EQ(window->PostBttn->text(), QStringLiteral("Un-Post"));
    EXPECT_EQ(window->DTot->text(), QStringLiteral("0.00"));
    EXPECT_EQ(window->DiffLbl->text(), QString());
    EXPECT_EQ(window->AmtWords->text(),
              parent()->session().CurrencyName + QStringLiteral(" zero and 00/100 only."));

    // The setting changes while the window stays open. The voucher begun after the save must
    // follow the new setting and come up unmarked, not repeat the one in force when the window was
    // opened.
    editSession([](Session &s) { s.AutoPost = Posting::Manual; });
    saveVoucher(window, QStringLiteral("first"), 10);
    EXPECT_EQ(window->DocNo->text(), QStringLiteral("2"));
    EXPECT_FALSE(window->PostOpt->isChecked());
    EXPECT_EQ(window->PostBttn->text(), QStringLiteral("Post"));
}

TEST_F(GeneralJournalWindow, TypedLinesAreTotalledWordedAndSaved)
{
    // The symbol is fixed here because the message about the difference quotes it, and the
    // expected text below is compared letter for letter.
    editSession([](Session &s) { s.CurrencySymbol = QStringLiteral("$"); });
    GeneralJournal *window = openJournal();
    window->Desc->setText(QStringLiteral("Office rent"));
    typeLine(window, 0, QStringLiteral("50001002"), QStringLiteral("150"), {});
    // Only the code was typed; the name is filled in from the account it matches.
    EXPECT_EQ(window->SubTran->value(0, QStringLiteral("AccName")).toString(),
              QStringLiteral("Purchases"));
    typeLine(window, 1, QStringLiteral("10001001"), {}, QStringLiteral("100"),
             QStringLiteral("Paid in cash"));
    EXPECT_EQ(window->DTot->text(), QStringLiteral("150.00"));
    EXPECT_EQ(window->CTot->text(), QStringLiteral("100.00"));
    // 150.00 of debits less 100.00 of credits leaves 50.00. The label is empty as long as the
    // sides agree.
    EXPECT_EQ(window->DiffLbl->text(),
              QStringLiteral("There is a difference of $ 50.00 in totals."));

    window->SaveBttn->click();
    EXPECT_EQ(responder.lastText(), QStringLiteral("Totals of debits and credits must be equal."));
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Save"));
    EXPECT_EQ(headerCount(), 0);

    // The surplus 0.004 is dropped in the cell, so the credits become 100.00 + 50.00 = 150.00 and
    // the difference disappears. Were the fraction kept, the totals would differ and the save
    // would be refused.
    typeLine(window, 2, QStringLiteral("40001001"), {}, QStringLiteral("50.004"));
    EXPECT_EQ(window->DiffLbl->text(), QString());
    EXPECT_EQ(window->AmtWords->text(),
              parent()->session().CurrencyName
                  + QStringLiteral(" one hundred fifty and 00/100 only."));
    // The refusal of the first attempt is still held in the responder and would make the check for
    // silence fail.
    responder.clear();
    window->SaveBttn->click();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    const qint64 tranNo = window->SavedTranNo;
    ASSERT_GT(tranNo, 0);
    EXPECT_EQ(lineCount(tranNo), 3);
    EXPECT_DOUBLE_EQ(stored(tranNo, QStringLiteral("TrAmount")).toDouble(), 150.0);
    // Desc is a keyword in SQL, hence the double quotes around the column name in the query.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT \"Desc\" FROM SubTransactions WHERE TranNo = ? "
                                         "AND AccCode = 10001001"),
                          {tranNo})
                  .toString(),
              QStringLiteral("Paid in cash"));
    // This line was typed without a narration, so it was stored with the voucher's description.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT \"Desc\" FROM SubTransactions WHERE TranNo = ? "
                                         "AND AccCode = 50001002"),
                          {tranNo})
                  .toString(),
              QStringLiteral("Office rent"));
    // Save starts a new voucher.
    EXPECT_TRUE(window->NewRec);
    EXPECT_EQ(window->DocNo->text(), QStringLiteral("2"));
    EXPECT_TRUE(window->SaveBttn->isEnabled());
}

// A narration never entered takes the voucher's description; one the operator emptied stays
// empty, in the data file and on the printed voucher, and again after a reload and re-save.
TEST_F(GeneralJournalWindow, NarrationEmptiedByTheOperatorStaysEmpty)
{
    editSession([](Session &s) { s.AutoPost = Posting::Automatic; });
    GeneralJournal *window = openJournal();
    window->Desc->setText(QStringLiteral("Office rent"));
    typeLine(window, 0, QStringLiteral("50001002"), QStringLiteral("150"), {});
    typeLine(window, 1, QStringLiteral("10001001"), {}, QStringLiteral("150"),
             QStringLiteral("Paid in cash"));
    ASSERT_TRUE(typeCell(window, 1, 2, QString())); // the operator empties the narration
    // This button saves the voucher as well as printing it, so SavedTranNo may be read once the
    // print has arrived.
    window->PrintBill->click();
    ASSERT_TRUE(waitFor([this] { return !printed.isEmpty(); }));
    const qint64 tranNo = window->SavedTranNo;
    // Returns the raw value and not a text, so that the checks can still tell NULL from an empty
    // narration. It finds one line because no account occurs twice in this voucher.
    auto narration = [&](qint64 code) {
        return db().scalar(QStringLiteral("SELECT \"Desc\" FROM SubTransactions WHERE TranNo = ? "
                                          "AND AccCode = ?"),
                           {tranNo, code});
    };
    EXPECT_EQ(narration(50001002).toString(), QStringLiteral("Office rent"));
    // As text, NULL and an empty narration compare equal, so this check is what separates them.
    // NULL would mean that the operator's emptying was lost.
    EXPECT_FALSE(narration(10001001).isNull());
    EXPECT_EQ(narration(10001001).toString(), QString());
    QStringList printedNarrations;
    for (const PageItem *item : printed[0][0].findAll(QStringLiteral("desc")))
        printedNarrations.append(item->text);
    EXPECT_FALSE(printedNarrations.contains(QStringLiteral("Paid in cash")));
    // Two lines are printed but the description may appear once: for the rent line, which had no
    // narration. A count of 2 would mean the emptied line had been filled with it again.
    EXPECT_EQ(printedNarrations.count(QStringLiteral("Office rent")), 1)
        << printedNarrations.join(u'|').toStdString();

    load(window, tranNo);
    // The description is changed before saving again, so an emptied line mistaken for one never
    // filled would now show up with the new text.
    window->Desc->setText(QStringLiteral("Office rent, July"));
    window->SaveBttn->click();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    EXPECT_EQ(narration(10001001).toString(), QString());
    EXPECT_FALSE(narration(10001001).isNull());
}

TEST_F(GeneralJournalWindow, GridRefusesCellsAsTheLineRulesSay)
{
    GeneralJournal *window = openJournal();
    // Narration or amount before an account.
    EXPECT_FALSE(typeCell(window, 0, 2, QStringLiteral("x")));
    // typeCell returns false when the cell does not open for editing at all. A value that is typed
    // and then refused still returns true, which is why the helper below asserts true for its
    // refusals.
    EXPECT_EQ(responder.lastText(), QStringLiteral("Select account before entering description."));
    EXPECT_FALSE(typeCell(window, 0, 3, QStringLiteral("1")));
    EXPECT_EQ(responder.lastText(), QStringLiteral("Select account before entering amount."));
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Select Account"));
    // The name cell is never edited.
    EXPECT_FALSE(typeCell(window, 0, 1, QStringLiteral("x")));

    // A refused value is not stored: the cell shows its former value, the edit ends and the
    // cursor stays on the cell. A code matching no account is dropped without a word (the pick
    // list offers the codes).
    const auto expectRefused = [&](int column, const QString &text) {
        const QModelIndex cell = window->SubTran->index(0, column);
        // The former value is read before typing, so the helper serves an empty cell and a filled
        // one alike: for the bad amounts below it is the 100 entered beforehand.
        const QVariant former = cell.data(Qt::EditRole);
        ASSERT_TRUE(typeCell(window, 0, column, text));
        EXPECT_EQ(window->Grid->openEditor(), nullptr) << text.toStdString();
        EXPECT_EQ(cell.data(Qt::EditRole), former) << text.toStdString();
        // Accepting a value moves the cursor on, so a cursor still on this cell is a further sign
        // of the refusal.
        EXPECT_EQ(window->Grid->currentIndex(), cell) << text.toStdString();
    };
    // A code of no account, or letters (matching no entry of the pick list).
    responder.clear();
    expectRefused(0, QStringLiteral("99999999"));
    expectRefused(0, QStringLiteral("zzzz"));
    // A code is an exact code, as in the header boxes: no sign, blanks or decimals.
    for (const QString &code :
         {QStringLiteral("+10001001"), QStringLiteral("10001001.0"), QStringLiteral(" 10001001")})
        expectRefused(0, code);
    // Nothing has cleared the responder since before the first bad code, so this one check covers
    // the silence of all five.
    EXPECT_TRUE(responder.messages().isEmpty());

    // The row needs an account before an amount can be typed. The 100 is also the value that every
    // bad amount below must leave untouched.
    typeLine(window, 0, QStringLiteral("10001001"), QStringLiteral("100"), {});
    // With a debit, the credit cell cannot be edited.
    EXPECT_FALSE(typeCell(window, 0, 4, QStringLiteral("5")));
    // Amounts of 15 characters or more are refused saying the limit; what is no number (an
    // exponent, a comma not between thousands: "12,5" is not 125) is refused saying what a
    // number is; negatives and separated thousands are accepted.
    const QString length = QStringLiteral("Give an amount of at most 14 characters, such as "
                                          "99999999999.99.");
    const QString form = QStringLiteral("Give a number such as 1,250.50, with a point before the "
                                        "decimals and commas only between thousands.");
    // The first two texts have 16 and 15 characters, both over the 14 allowed, and 15 is the
    // nearest one over the limit. They consist of digits alone, so it is the length and not the
    // form that is refused. std::pair turns the literals into pointers, which lets texts of
    // different length share one list.
    for (const auto &[typed, limit] : {std::pair{"1234567890123456", length},
                                       {"123456789012345", length},
                                       {"1e5", form},
                                       {"12,5", form},
                                       {"12,50", form}}) {
        // Cleared for each amount, so that title and text belong to this refusal and not to the
        // one before.
        responder.clear();
        expectRefused(3, QString::fromLatin1(typed));
        EXPECT_EQ(responder.lastTitle(), QStringLiteral("Invalid Value"));
        EXPECT_EQ(responder.lastText(), QStringLiteral("\"") + QString::fromLatin1(typed)
                                            + QStringLiteral("\" cannot be taken. ") + limit);
    }
    // The total still comes from the 100 entered earlier: none of the refused amounts reached the
    // model.
    EXPECT_EQ(window->DTot->text(), QStringLiteral("100.00"));
    ASSERT_TRUE(typeCell(window, 0, 3, QStringLiteral("-25")));
    // No editor is left open after an accepted value either, so the next typeCell starts afresh.
    EXPECT_EQ(window->Grid->openEditor(), nullptr);
    EXPECT_EQ(window->DTot->text(), QStringLiteral("-25.00"));
    ASSERT_TRUE(typeCell(window, 0, 3, QStringLiteral("1,250.50")));
    EXPECT_EQ(window->DTot->text(), QStringLiteral("1250.50"));
    // A narration of 251 characters is too long and is refused like a bad amount, with the cell
    // going back to what it held before.
    expectRefused(2, QString(251, QLatin1Char('a')));
}

TEST_F(GeneralJournalWindow, PickListNarrowsAsTheOperatorTypesAndFillsTheLine)
{
    GeneralJournal *window = openJournal();
    LineGrid *grid = window->Grid;
    const QModelIndex code = window->SubTran->index(0, 0);
    grid->setCurrentIndex(code);
    grid->edit(code);
    // The cast gives null both when no editor opened and when it is not a line edit; the assertion
    // then stops the test before keys are sent to it.
    auto *editor = qobject_cast<QLineEdit *>(grid->openEditor());
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(window->AccCodeList->isVisible());
    QTest::keyClicks(editor, QStringLiteral("purch"));
    // At least one entry is required first, since the loop over an empty list would pass without
    // checking a thing.
    ASSERT_GE(window->AccCodeList->count(), 1);
    for (int i = 0; i < window->AccCodeList->count(); ++i)
        EXPECT_TRUE(window->AccCodeList->item(i)->text().contains(QStringLiteral("Purch"),
                                                                  Qt::CaseInsensitive));
    // A typed % is a literal character, not a wildcard.
    QTest::keyClicks(editor, QStringLiteral("%"));
    // The text is now "purch%". Read as a wildcard, the sign would still match Purchases; read
    // literally, it matches no account.
    EXPECT_EQ(window->AccCodeList->count(), 0);
    // Taking the sign back out leaves "purch" and fills the list again, without which Down would
    // have no entry to move to.
    QTest::keyClick(editor, Qt::Key_Backspace);
    // Down moves into the list; the operator picks "Purchases" there and takes it with Enter.
    QTest::keyClick(editor, Qt::Key_Down);
    // An entry's text begins with the account code, so the code finds it even though the operator
    // narrowed the list by name.
    const QList<QListWidgetItem *> purchases =
        window->AccCodeList->findItems(QStringLiteral("50001002"), Qt::MatchStartsWith);
    ASSERT_EQ(purchases.size(), 1);
    window->AccCodeList->setCurrentItem(purchases.first());
    // The key goes to the list and not to the cell's editor. Taking the entry must fill both the
    // code and the name of the row being edited.
    QTest::keyClick(window->AccCodeList, Qt::Key_Return);
    EXPECT_EQ(window->SubTran->value(0, QStringLiteral("AccCode")).toString(),
              QStringLiteral("50001002"));
    EXPECT_EQ(window->SubTran->value(0, QStringLiteral("AccName")).toString(),
              QStringLiteral("Purchases"));
}

TEST_F(GeneralJournalWindow, TabInTheCodeCellTakesThePickedAccountAndEscLeavesNoEmptyList)
{
    GeneralJournal *window = openJournal();
    parent()->activateWindow();
    QApplication::setActiveWindow(parent());
    ASSERT_TRUE(QTest::qWaitForWindowActive(parent()));
    LineGrid *grid = window->Grid;
    // Returns null when no line edit opened. A lambda that returns a value cannot use ASSERT, so
    // each caller checks the result itself.
    auto openCode = [&](int row) {
        const QModelIndex code = window->SubTran->index(row, 0);
        // The previous step may have left the focus outside the grid, as Tab does after a match,
        // so it is brought back before the cell is opened.
        grid->setFocus();
        grid->setCurrentIndex(code);
        grid->edit(code);
        auto *editor = qobject_cast<QLineEdit *>(grid->openEditor());
        if (editor)
            editor->setFocus();
        return editor;
    };

    // Part of a name narrows the list to "Purchases"; Tab takes it, hides the list and moves on.
    QLineEdit *editor = openCode(0);
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("purchases"));
    ASSERT_TRUE(window->AccCodeList->isVisible());
    // Exactly one match is left, so it is certain which account Tab has to take.
    ASSERT_EQ(window->AccCodeList->count(), 1);
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(window->SubTran->value(0, QStringLiteral("AccCode")).toString(),
              QStringLiteral("50001002"));
    EXPECT_EQ(window->SubTran->value(0, QStringLiteral("AccName")).toString(),
              QStringLiteral("Purchases"));
    EXPECT_FALSE(window->AccCodeList->isVisible());
    EXPECT_EQ(grid->openEditor(), nullptr);
    EXPECT_FALSE(grid->hasFocus()) << "Tab moves on";
    // What is typed next goes elsewhere: the code stays.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("9"));
    EXPECT_EQ(window->SubTran->value(0, QStringLiteral("AccCode")).toString(),
              QStringLiteral("50001002"));

    // Text matching no account leaves no empty list over the grid; Tab then takes nothing, the
    // cell keeps its former value and the keys go to the grid again.
    editor = openCode(1);
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("zzz"));
    EXPECT_EQ(window->AccCodeList->count(), 0);
    EXPECT_FALSE(window->AccCodeList->isVisible());
    QTest::keyClick(editor, Qt::Key_Tab);
    // Null, not merely empty, shows that the cell was never written: neither the typed text nor an
    // empty code got into the model.
    EXPECT_TRUE(window->SubTran->value(1, QStringLiteral("AccCode")).isNull());
    EXPECT_EQ(grid->openEditor(), nullptr);
    // In contrast to a match, where Tab leaves the grid, the cursor stays on the cell so the
    // operator can try again.
    EXPECT_EQ(grid->currentIndex(), window->SubTran->index(1, 0));
    EXPECT_TRUE(grid->hasFocus());

    // Esc ends the edit without storing it and leaves the list as it is: Down moves into it.
    editor = openCode(1);
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("purch"));
    ASSERT_TRUE(window->AccCodeList->isVisible());
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(grid->openEditor(), nullptr);
    EXPECT_TRUE(window->SubTran->value(1, QStringLiteral("AccCode")).isNull());
    EXPECT_TRUE(window->AccCodeList->isVisible());
    EXPECT_TRUE(grid->hasFocus());
    // The editor is closed by now, so the grid itself has to pass Down on to the list, which Esc
    // left showing.
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_TRUE(window->AccCodeList->hasFocus());
}

// One way of spoiling an otherwise new voucher, with the refusal it must lead to.
struct CheckCase
{
    // Serves only to say which case failed; the test does not act on it.
    const char *name;
    // Runs after a line has been typed and before Save is pressed. A case may break several rules
    // at once, which is how the order of the checks is tested.
    std::function<void(GeneralJournal *, Parent *)> spoil;
    // The message of the earliest check that the case fails, compared as a whole.
    const char *message;
};

TEST_F(GeneralJournalWindow, ChecksRunInOrderAndRefuseWithTheirMessages)
{
    GeneralJournal *first = openJournal();
    saveVoucher(first, QStringLiteral("existing"), 5); // voucher 1
    const QString unequal = QStringLiteral("Totals of debits and credits must be equal.");
    const CheckCase cases[] = {
        {"empty number, and everything else wrong too",
         [](GeneralJournal *w, Parent *p) {
             // Number, date and employee are all wrong here, and the message about the number must
             // win, which places its check before the others.
             w->DocNo->clear();
             w->TrDate->setDate(p->session().FYEnd.addDays(1));
             w->EmpList->setEditText(QStringLiteral("Nobody"));
         },
         "Serial number must be a numeric figure."},
        {"number of another voucher",
         [](GeneralJournal *w, Parent *p) {
             // Number 1 belongs to the voucher saved above. The date is wrong too, so a refusal
             // for the duplicate shows that it is looked for before the date is checked.
             w->DocNo->setText(QStringLiteral("1"));
             w->TrDate->setDate(p->session().FYStart.addDays(-1));
         },
         "This Serial No. already exists. Saving this would create duplicate values."},
        {"date before the year",
         [](GeneralJournal *w, Parent *p) { w->TrDate->setDate(p->session().FYStart.addDays(-1)); },
         "Transaction date cannot be before starting date of financial year."},
        {"date after the year",
         [](GeneralJournal *w, Parent *p) {
             // The unknown employee is added to show that the date is checked before the employee.
             w->TrDate->setDate(p->session().FYEnd.addDays(1));
             w->EmpList->setEditText(QStringLiteral("Nobody"));
         },
         "Transaction date cannot be after ending date of financial year."},
        {"unknown employee",
         [](GeneralJournal *w, Parent *) { w->EmpList->setEditText(QStringLiteral("Nobody")); },
         "Select a correct employee or leave it blank if you do not want to save an employee "
         "reference."},
    };
    for (const CheckCase &c : cases) {
        GeneralJournal *window = first;
        // An editor still open from the previous case could store its text into the line typed
        // next.
        window->Grid->discardOpenEditor();
        // A debit of 10 without a credit leaves every case out of balance as well. That none of
        // them is refused for its totals shows that the totals are checked after all of these
        // rules.
        typeLine(window, 0, QStringLiteral("50001002"), QStringLiteral("10"), {});
        c.spoil(window, parent());
        responder.clear();
        window->SaveBttn->click();
        EXPECT_EQ(responder.lastText().toStdString(), c.message) << c.name;
        EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Save")) << c.name;
        // The one header is the voucher saved before the loop.
        EXPECT_EQ(headerCount(), 1) << c.name;
        EXPECT_TRUE(window->NewRec) << c.name;
        // Puts the new voucher back to its start. Otherwise the number 1 set by the second case
        // would still be there in the third and hide the message about the date.
        window->CancelBttn->click();
    }
    // The first and last days of the year are accepted; the amount check comes last.
    first->TrDate->setDate(parent()->session().FYStart);
    typeLine(first, 0, QStringLiteral("50001002"), QStringLiteral("10"), {});
    responder.clear();
    first->SaveBttn->click();
    // Being stopped by the totals, 10.00 against 0.00, means that the starting day itself passed
    // the date check.
    EXPECT_EQ(responder.lastText(), unequal);
}

TEST_F(GeneralJournalWindow, LoadedVoucherKeepsItsNumberCanBeRenumberedToAFreeOneOnly)
{
    GeneralJournal *window = openJournal();
    const qint64 first = saveVoucher(window, QStringLiteral("one"), 10);
    const qint64 second = saveVoucher(window, QStringLiteral("two"), 20);
    // Loaded again by TranNo, because the save above left the window on a new voucher.
    load(window, second);
    EXPECT_FALSE(window->NewRec);
    EXPECT_EQ(window->DocNo->text(), QStringLiteral("2"));
    window->SaveBttn->click(); // its own number passes
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();

    load(window, second);
    window->DocNo->setText(QStringLiteral("1"));
    window->SaveBttn->click();
    EXPECT_EQ(responder.lastText(),
              QStringLiteral(
                  "This Serial No. already exists. Saving this would create duplicate values."));
    // The window's focusWidget names the child that holds its focus even while the window is not
    // active, so no activation is needed here as it is for hasFocus.
    EXPECT_EQ(window->focusWidget(), window->DocNo);
    responder.clear();
    window->DocNo->setText(QStringLiteral("7"));
    window->SaveBttn->click();
    EXPECT_TRUE(responder.messages().isEmpty());
    // The TranNo stays the same: renumbering changes the stored voucher and does not write a
    // second one.
    EXPECT_EQ(stored(second, QStringLiteral("DocNo")).toInt(), 7);
    EXPECT_EQ(stored(first, QStringLiteral("DocNo")).toInt(), 1);
    // The new number follows the highest one in use, 7 + 1 = 8. The gap at 2, left by the
    // renumbering, is not filled.
    EXPECT_EQ(window->DocNo->text(), QStringLiteral("8"));
}

TEST_F(GeneralJournalWindow, LineDeletedInTheGridIsDeletedInTheFileOthersKeepTheirSerial)
{
    GeneralJournal *window = openJournal();
    window->Desc->setText(QStringLiteral("three lines"));
    typeLine(window, 0, QStringLiteral("50001002"), QStringLiteral("30"), {});
    typeLine(window, 1, QStringLiteral("10001001"), {}, QStringLiteral("20"));
    typeLine(window, 2, QStringLiteral("40001001"), {}, QStringLiteral("10"));
    window->SaveBttn->click();
    const qint64 tranNo = window->SavedTranNo;
    // Read in ascending order, the serials follow the order in which the lines were entered, so
    // index 2 is the line deleted below.
    QList<qint64> serials;
    QSqlQuery query = db().query(
        QStringLiteral("SELECT Serial FROM SubTransactions WHERE TranNo = ? ORDER BY Serial"),
        {tranNo});
    while (query.next())
        serials.append(query.value(0).toLongLong());
    ASSERT_EQ(serials.size(), 3);

    load(window, tranNo);
    // Select the third line and delete it; the totals follow at once.
    window->Grid->selectRow(2);
    QTest::keyClick(window->Grid, Qt::Key_Delete);
    EXPECT_EQ(window->CTot->text(), QStringLiteral("20.00"));
    // Deleting the credit of 10 left 30.00 against 20.00. The debit comes down to 20, and the two
    // new lines add 5 to each side, making 25.00 against 25.00.
    typeCell(window, 0, 3, QStringLiteral("20"));
    // The new lines go far down the grid with blank rows before them, which shows that such gaps
    // neither end the saving early nor become lines themselves.
    typeLine(window, 98, QStringLiteral("40001001"), QStringLiteral("5"), {});
    typeLine(window, 97, QStringLiteral("10001001"), {}, QStringLiteral("5"));
    window->SaveBttn->click();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();

    QList<qint64> after;
    query = db().query(
        QStringLiteral("SELECT Serial FROM SubTransactions WHERE TranNo = ? ORDER BY Serial"),
        {tranNo});
    while (query.next())
        after.append(query.value(0).toLongLong());
    // Three lines less the deleted one plus two new ones. The two kept must still have their old
    // serials, so they were not removed and written anew.
    ASSERT_EQ(after.size(), 4);
    EXPECT_EQ(after[0], serials[0]);
    EXPECT_EQ(after[1], serials[1]);
    EXPECT_GT(after[2], serials[2]); // the deleted line's key is gone, new lines come after
}

TEST_F(GeneralJournalWindow, StoredVoucherWithMoreLinesThanBlankRowsLoadsWhole)
{
    // The voucher is put together and written without the window, since a new window offers 100
    // rows and this one needs 150.
    JournalVoucher::Values values;
    values.header.docNo = 1;
    values.header.tranDate = Clock::today();
    values.debitTotalText = QStringLiteral("150.00");
    // The first line carries the debit of 150 and the other 149 a credit of 1 each. The unused
    // side is an invalid QVariant and not a zero.
    for (int i = 0; i < 150; ++i)
        values.lines.append({{},
                             10001001,
                             QStringLiteral("Cash in Hand"),
                             {},
                             i == 0 ? QVariant(150.0) : QVariant(),
                             i == 0 ? QVariant() : QVariant(1.0)});
    values.lines[0].accCode = 50001002;
    DocumentRows rows = JournalVoucher::rows(values);
    // The window is not involved in this save, so the header gets the session's year and company,
    // a user and the time by hand before it is written.
    rows.header.stamp(parent()->session().FYID, parent()->session().CompanyID, 1, Clock::now());
    // 149 credits of 1 against a debit of 150 do not balance: make the last credit 2.
    rows.lineSets[0].rows.last().values[4] = 2.0;
    QString error;
    // With the last credit changed, 148 credits of 1 and one of 2 make 150, matching the debit.
    const qint64 tranNo = writeDocument(db(), rows, &error);
    ASSERT_GT(tranNo, 0) << error.toStdString();

    GeneralJournal *window = openJournal();
    load(window, tranNo);
    // The grid grows beyond its usual 100 rows; cut off at 100, the credits would total 99.00 and
    // the voucher would look unbalanced.
    EXPECT_EQ(window->SubTran->rowCount(), 150);
    EXPECT_EQ(window->DTot->text(), QStringLiteral("150.00"));
    EXPECT_EQ(window->CTot->text(), QStringLiteral("150.00"));
}

// Starts each test with a posted voucher and a signed-in user who may not post. Saving an edit
// then raises a question under manual posting, and none under automatic posting.
class RepostQuestion : public GeneralJournalWindow
{
protected:
    // A posted voucher saved by the administrator, then a user who may not post signs in.
    void SetUp() override
    {
        // The base must be set up first, since the session, the data file and the window used
        // below come from it.
        GeneralJournalWindow::SetUp();
        editSession([](Session &s) { s.AutoPost = Posting::Automatic; });
        GeneralJournal *window = openJournal();
        mTranNo = saveVoucher(window, QStringLiteral("posted"), 40);
        // A failed assertion in SetUp keeps the test body from running, so no test starts with a
        // voucher that was not posted to begin with.
        ASSERT_EQ(stored(mTranNo, QStringLiteral("Posted")).toInt(), 1);
        addUser(2, QStringLiteral("clerk"), QStringLiteral("secret"));
        // The right is taken away before the sign-in, so the clerk's session begins without it.
        setDenied(171, 2);
        ASSERT_NE(signIn(2, QStringLiteral("secret")), nullptr)
            << responder.lastText().toStdString();
        loadAccountList();
        // The tests count their messages from zero, so whatever the set-up caused is dropped here.
        responder.clear();
    }

    // Returns the window with the posted voucher loaded and its description changed but not saved,
    // so the test itself presses the button that may raise the question.
    GeneralJournal *editPosted(Posting autoPost)
    {
        editSession([&](Session &s) { s.AutoPost = autoPost; });
        GeneralJournal *window = openJournal();
        // Checked before loading, so it is the missing right that disables the button and not
        // something in the voucher.
        EXPECT_FALSE(window->PostBttn->isEnabled());
        load(window, mTranNo);
        window->Desc->setText(QStringLiteral("edited"));
        return window;
    }

    // Set by SetUp once the voucher is saved; the tests use it to read that voucher back after the
    // window has moved on.
    qint64 mTranNo = 0;
};

TEST_F(RepostQuestion, YesSavesTheEditsUnposted)
{
    GeneralJournal *window = editPosted(Posting::Manual);
    // The answer must be waiting before the click, because the question is raised and answered
    // while the click is being handled.
    responder.answerNext(Answer::Yes);
    window->SaveBttn->click();
    ASSERT_EQ(responder.messages().size(), 1);
    EXPECT_EQ(responder.lastText(), QStringLiteral("Editing this transaction would require this "
                                                   "voucher to be posted again. Do you want to "
                                                   "continue?"));
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Save Confirmation"));
    EXPECT_EQ(responder.messages().last().icon, Messages::Icon::None);
    // The voucher was stored with a 1 here. Yes accepts both effects together: the edit is kept
    // and the posting is lost.
    EXPECT_EQ(stored(mTranNo, QStringLiteral("Posted")).toInt(), 0);
    EXPECT_EQ(stored(mTranNo, QStringLiteral("\"Desc\"")).toString(), QStringLiteral("edited"));
    // The clerk, user 2, is recorded as the editor, while the user who added the voucher stays as
    // it was.
    EXPECT_EQ(stored(mTranNo, QStringLiteral("UserEdited")).toInt(), 2);
    EXPECT_EQ(stored(mTranNo, QStringLiteral("UserAdded")).toInt(), 1);
}

TEST_F(RepostQuestion, NoSavesTheWindowsOwnStoredVoucherAgainStillPosted)
{
    GeneralJournal *window = editPosted(Posting::Manual);
    // Another window has since handed over something else.
    parent()->LedgerRef = 0;
    // With LedgerRef at 0, the window can succeed only by remembering which voucher it loaded.
    responder.answerNext(Answer::No);
    window->SaveBttn->click();
    EXPECT_EQ(responder.messages().size(), 1) << responder.lastText().toStdString();
    EXPECT_EQ(stored(mTranNo, QStringLiteral("Posted")).toInt(), 1);
    EXPECT_EQ(stored(mTranNo, QStringLiteral("\"Desc\"")).toString(), QStringLiteral("posted"));
    // The description and the mark look untouched, so the new editor is the proof that a save did
    // take place.
    EXPECT_EQ(stored(mTranNo, QStringLiteral("UserEdited")).toInt(), 2);
    EXPECT_TRUE(window->NewRec);
}

// "Voucher" with No: the stored voucher is saved again as it was, printed, and a new voucher
// follows.
TEST_F(RepostQuestion, NoToTheVoucherButtonSavesTheStoredVoucherAgainAndPrintsIt)
{
    GeneralJournal *window = editPosted(Posting::Manual);
    responder.answerNext(Answer::No);
    window->PrintBill->click();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Save Confirmation"));
    // Printing may finish after the click has returned, so the test waits for it before looking at
    // the result.
    ASSERT_TRUE(waitFor([this] { return !printed.isEmpty(); }));
    EXPECT_EQ(printed.size(), 1);
    EXPECT_EQ(stored(mTranNo, QStringLiteral("Posted")).toInt(), 1);
    EXPECT_EQ(stored(mTranNo, QStringLiteral("\"Desc\"")).toString(), QStringLiteral("posted"));
    EXPECT_EQ(stored(mTranNo, QStringLiteral("UserEdited")).toInt(), 2);
    // The parent is left with the same document type that marks journal headers in Transactions.
    EXPECT_EQ(parent()->DocType, 41);
    EXPECT_TRUE(window->NewRec);
}

TEST_F(RepostQuestion, AutomaticPostingSavesWithoutAQuestion)
{
    GeneralJournal *window = editPosted(Posting::Automatic);
    // No answer has been prepared, as no question may come. The edit is stored and the voucher
    // stays posted although this user's Post button is disabled.
    window->SaveBttn->click();
    EXPECT_TRUE(responder.messages().isEmpty());
    EXPECT_EQ(stored(mTranNo, QStringLiteral("Posted")).toInt(), 1);
    EXPECT_EQ(stored(mTranNo, QStringLiteral("\"Desc\"")).toString(), QStringLiteral("edited"));
}

TEST_F(GeneralJournalWindow, FailingSaveShowsTheErrorWritesNothingAndKeepsTheWindow)
{
    GeneralJournal *window = openJournal();
    // The trigger lets the header in and stops the first line, so a save that did not treat the
    // two as a unit would leave a header without lines.
    ASSERT_TRUE(
        db().exec(QStringLiteral("CREATE TRIGGER refuse_lines BEFORE INSERT ON "
                                 "SubTransactions BEGIN SELECT RAISE(ABORT, 'disk full'); END")));
    window->Desc->setText(QStringLiteral("will fail"));
    typeLine(window, 0, QStringLiteral("50001002"), QStringLiteral("10"), {});
    typeLine(window, 1, QStringLiteral("10001001"), {}, QStringLiteral("10"));
    window->SaveBttn->click();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Save"));
    EXPECT_TRUE(responder.lastText().contains(QStringLiteral("disk full")));
    EXPECT_EQ(headerCount(), 0);
    // From here on the checks show that the window can be used as before the attempt: it is still
    // a new voucher, with the controls enabled and the typed text in place.
    EXPECT_TRUE(window->NewRec);
    EXPECT_TRUE(window->SaveBttn->isEnabled());
    EXPECT_TRUE(window->Grid->isEnabled());
    EXPECT_EQ(window->Desc->text(), QStringLiteral("will fail"));
    EXPECT_EQ(window->SubTran->value(1, QStringLiteral("AccCode")).toString(),
              QStringLiteral("10001001"));

    ASSERT_TRUE(db().exec(QStringLiteral("DROP TRIGGER refuse_lines")));
    responder.clear();
    // Saved without typing anything again, so the failed attempt must have kept the whole voucher
    // in the window.
    window->SaveBttn->click();
    EXPECT_TRUE(responder.messages().isEmpty());
    EXPECT_EQ(headerCount(), 1);
}

// A save on a full disk says what is full and what to do, and nothing of the voucher is
// written. The main window's connection may grow the file no further, and a trigger makes the
// voucher's header need room, as every save needs room on a full disk.
TEST_F(GeneralJournalWindow, SaveOnAFullDiskSaysWhatIsFullAndWhatToDo)
{
    // The table and the trigger are made before the pages are counted, since they may need pages
    // themselves and could not be created under the limit.
    ASSERT_TRUE(db().exec(QStringLiteral("CREATE TABLE Filler (Content BLOB)")));
    ASSERT_TRUE(
        db().exec(QStringLiteral("CREATE TRIGGER FillerOnSave BEFORE INSERT ON Transactions BEGIN "
                                 "INSERT INTO Filler VALUES (randomblob(100000)); END")));
    // SQLite keeps max_page_count for the connection that sets it, so the limit must be set on the
    // connection the window saves through.
    Connection &shared = SignedIn::connection();
    // The limit is set to the present number of pages, which leaves no room to grow. The 100000
    // bytes asked for by the trigger then cannot be placed.
    const int pages = shared.scalar(QStringLiteral("PRAGMA page_count")).toInt();
    ASSERT_TRUE(shared.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages)));

    GeneralJournal *window = openJournal();
    window->Desc->setText(QStringLiteral("Capital"));
    typeLine(window, 0, QStringLiteral("10001001"), QStringLiteral("100000"), {});
    typeLine(window, 1, QStringLiteral("40001001"), {}, QStringLiteral("100000"));
    window->SaveBttn->click();
    // Only the beginning is compared, so further details may follow the quoted ones. The path is
    // written with the platform's separators, as the operator sees it.
    EXPECT_TRUE(responder.lastText().startsWith(
        QStringLiteral("The document could not be saved.\nThe disk that holds the data file \"")
        + QDir::toNativeSeparators(shared.filePath())
        + QStringLiteral("\" is full, so the change could not be written.\nMake room on it "
                         "(delete or move files you do not need), then try again.\n\n"
                         "Details: database or disk is full")))
        << responder.lastText().toStdString();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Save"));
    EXPECT_EQ(headerCount(), 0);
    EXPECT_EQ(window->DTot->text(), QStringLiteral("100000.00")) << "the window is as it was";
}

TEST_F(GeneralJournalWindow, BrowseAddCancelDeleteAndRetrieve)
{
    GeneralJournal *window = openJournal();
    // Nothing stored: browsing does nothing, deleting a new voucher is refused.
    window->PrevBttn->click();
    EXPECT_TRUE(responder.messages().isEmpty());
    // A new voucher has nothing stored to delete, so the refusal comes without a question first.
    window->DelBttn->click();
    EXPECT_EQ(responder.lastText(), QStringLiteral("Select a record to be deleted."));
    window->RetBttn->click();
    EXPECT_TRUE(window->NewRec);

    QList<qint64> tranNos;
    // Stores vouchers 1 to 3 with amounts of 10, 20 and 30. The list keeps each TranNo in that
    // order, so index 2 is voucher 3.
    for (int i = 1; i <= 3; ++i)
        tranNos.append(saveVoucher(window, QStringLiteral("v%1").arg(i), 10 * i));
    responder.clear();
    // The window is on a new voucher, which counts as lying after the last stored one, so there is
    // nothing further on.
    window->NextBttn->click();
    EXPECT_EQ(responder.lastText(), QStringLiteral("You have aleady been on the last record."));
    window->PrevBttn->click(); // a new voucher: loads the last one
    EXPECT_EQ(window->DocNo->text(), QStringLiteral("3"));
    window->PrevBttn->click();
    EXPECT_EQ(window->DocNo->text(), QStringLiteral("2"));
    window->AddBttn->click();
    EXPECT_TRUE(window->NewRec);
    responder.clear();
    // The window is already on a new voucher after the first press, so a second one is refused.
    window->AddBttn->click();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Add"));

    // Cancel on a loaded voucher reloads the window's own voucher, whatever LedgerRef holds.
    load(window, tranNos[0]);
    window->Desc->setText(QStringLiteral("changed"));
    // LedgerRef now names voucher 3 while the window shows voucher 1. A Cancel that went by
    // LedgerRef would bring up v3.
    parent()->LedgerRef = tranNos[2];
    window->CancelBttn->click();
    EXPECT_EQ(window->Desc->text(), QStringLiteral("v1"));
    EXPECT_EQ(window->DocNo->text(), QStringLiteral("1"));

    // Delete voucher 3 after the question; the next new number is 3 again.
    load(window, tranNos[2]);
    // Answering No must leave all three vouchers in the file. The same voucher stays loaded, so
    // the next press can be answered with Yes.
    responder.answerNext(Answer::No);
    window->DelBttn->click();
    EXPECT_EQ(headerCount(), 3);
    responder.answerNext(Answer::Yes);
    window->DelBttn->click();
    EXPECT_EQ(responder.lastText(),
              QStringLiteral("Are you sure, you want to delete this transaction, Serial No. 3? "
                             "Deleting this transaction will remove all the ledger entries in "
                             "accounts relating to this transaction."));
    EXPECT_EQ(headerCount(), 2);
    // The lines go together with the header; left behind, they would belong to no voucher.
    EXPECT_EQ(lineCount(tranNos[2]), 0);
    EXPECT_TRUE(window->NewRec);
    EXPECT_EQ(window->DocNo->text(), QStringLiteral("3"));

    // Retrieve Last Saved brings back the voucher saved last; a deleted one is not found.
    responder.clear();
    // The voucher saved last is number 3, which has just been deleted. The button reports that and
    // does not fall back to voucher 2.
    window->RetBttn->click();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Record Not Found"));
    EXPECT_TRUE(window->NewRec);
    const qint64 fourth = saveVoucher(window, QStringLiteral("v4"), 40);
    window->RetBttn->click();
    EXPECT_FALSE(window->NewRec);
    EXPECT_EQ(window->Desc->text(), QStringLiteral("v4"));
    EXPECT_EQ(window->SavedTranNo, fourth);
}

TEST_F(GeneralJournalWindow, HandOverOfAnotherKindIsNotFoundAndLeavesTheWindowAsItWas)
{
    GeneralJournal *window = openJournal();
    const qint64 voucher = saveVoucher(window, QStringLiteral("mine"), 10);
    load(window, voucher);
    // Only a header of type 31 is inserted, for the same year and company, so its kind is what
    // keeps the journal window from taking it.
    const qint64 invoice =
        db().query(QStringLiteral("INSERT INTO Transactions (DocNo, TranType, "
                                  "FYID, CompanyID, TranDate) VALUES (1, 31, ?, ?, ?)"),
                   {parent()->session().FYID, parent()->session().CompanyID,
                    Clock::today().toString(Qt::ISODate)})
            .lastInsertId()
            .toLongLong();
    parent()->LedgerRef = invoice;
    parent()->LOpen = true;
    // Called directly and not through load, which asserts success.
    EXPECT_FALSE(window->EditingRecord());
    EXPECT_EQ(responder.lastText(), QStringLiteral("Last saved record not found. You may have "
                                                   "deleted it or you may not have saved any "
                                                   "record yet."));
    // A refused hand-over leaves the flag set; it is not used up by the attempt.
    EXPECT_TRUE(parent()->LOpen);
    EXPECT_FALSE(window->NewRec);
    EXPECT_EQ(window->Desc->text(), QStringLiteral("mine"));
    // Delete still acts on the voucher shown, not on the handed-over document.
    responder.answerNext(Answer::Yes);
    window->DelBttn->click();
    EXPECT_EQ(
        db().scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranNo = ?"), {invoice})
            .toInt(),
        1);
    // The journal voucher is gone while the invoice counted above is still there, so Delete went
    // by the window's own voucher although LedgerRef named the invoice.
    EXPECT_EQ(headerCount(), 0);
}

TEST_F(GeneralJournalWindow, PostRightDisablesThePostButtonForOtherUsers)
{
    addUser(3, QStringLiteral("viewer"), QStringLiteral("pw"));
    setDenied(171, 3);
    setDenied(124, 3);
    GeneralJournal *window = openJournal();
    // The user signed in at first has the right, which shows that the disabled button further down
    // comes from the change of user.
    EXPECT_TRUE(window->PostBttn->isEnabled());
    // Gives the Prev button something to load, so that its refusal below is due to the missing
    // right and not to an empty file.
    saveVoucher(window, QStringLiteral("one"), 5);
    ASSERT_NE(signIn(3, QStringLiteral("pw")), nullptr);
    loadAccountList();
    responder.clear();
    // Opened again after the sign-in, so that the window is set up with the rights of the new
    // user.
    window = openJournal();
    EXPECT_FALSE(window->PostBttn->isEnabled());
    window->PrevBttn->click();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Not Allowed"));
    // The refusal came before anything was loaded: the window is still on its new voucher.
    EXPECT_TRUE(window->NewRec);
    // The mark changes by the Post button alone, and only for a user who may post: the button,
    // enabled all the same, weighs the right as it is pressed.
    window->PostBttn->setEnabled(true);
    // The mark is noted first, because the check is that the click leaves it unchanged, whichever
    // way it stood.
    const bool before = window->PostOpt->isChecked();
    responder.clear();
    window->PostBttn->click();
    EXPECT_EQ(window->PostOpt->isChecked(), before);
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Not Allowed"));
    EXPECT_EQ(responder.lastText(),
              QStringLiteral("You do not have access to Post General Journal Vouchers"));
}

TEST_F(GeneralJournalWindow, NumberBoxTakesDigitsOnlyUpToEight)
{
    GeneralJournal *window = openJournal();
    window->DocNo->clear();
    // The letters are dropped and the digits before and after them run together as 12345678901, of
    // which the first eight stay and 9, 0 and 1 are ignored.
    QTest::keyClicks(window->DocNo, QStringLiteral("12ab345678901"));
    EXPECT_EQ(window->DocNo->text(), QStringLiteral("12345678"));
}

} // namespace
} // namespace meridex

namespace meridex {
namespace {

TEST_F(GeneralJournalWindow, EnterMovesCellByCellAndCtrlSSavesOnceFromAnEditedCell)
{
    GeneralJournal *window = openJournal();
    typeLine(window, 0, QStringLiteral("50001002"), QStringLiteral("10"), {});
    // Typed cell by cell and not as a whole line, so that the cursor can be checked after each
    // entry.
    ASSERT_TRUE(typeCell(window, 1, 0, QStringLiteral("10001001")));
    EXPECT_EQ(window->Grid->currentIndex(), window->SubTran->index(1, 1));
    ASSERT_TRUE(typeCell(window, 1, 4, QStringLiteral("10")));
    // The credit is the last column, so the cursor goes on to the first cell of the next row.
    EXPECT_EQ(window->Grid->currentIndex(), window->SubTran->index(2, 0));

    // Ctrl+S while a narration is being typed stores the cell and saves the voucher once.
    parent()->activateWindow();
    QApplication::setActiveWindow(parent());
    ASSERT_TRUE(QTest::qWaitForWindowActive(parent()));
    const QModelIndex narration = window->SubTran->index(0, 2);
    window->Grid->setCurrentIndex(narration);
    window->Grid->edit(narration);
    auto *editor = qobject_cast<QLineEdit *>(window->Grid->openEditor());
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    QTest::keyClicks(editor, QStringLiteral("typed"));
    // The key goes to the cell's editor and not to the window, so saving has to work while a cell
    // is still open and must store its text first.
    QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    EXPECT_EQ(headerCount(), 1);
    // The narration reached the file although the cell was never left by Enter or Tab. The other
    // line had none and so is not counted.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM SubTransactions WHERE \"Desc\" = "
                                         "'typed'"))
                  .toInt(),
              1);
    EXPECT_TRUE(window->NewRec);
}

TEST_F(GeneralJournalWindow, PickListHidesAfterTheFocusLeavesTheGridAndTheList)
{
    GeneralJournal *window = openJournal();
    parent()->activateWindow();
    QApplication::setActiveWindow(parent());
    ASSERT_TRUE(QTest::qWaitForWindowActive(parent()));
    const QModelIndex code = window->SubTran->index(0, 0);
    window->Grid->setCurrentIndex(code);
    window->Grid->edit(code);
    ASSERT_NE(window->Grid->openEditor(), nullptr);
    // The editor needs the real focus here, because the test is about the focus moving away from
    // the grid.
    window->Grid->openEditor()->setFocus();
    EXPECT_TRUE(window->AccCodeList->isVisible());
    EXPECT_TRUE(window->Grid->ListFocus);
    window->Desc->setFocus();
    EXPECT_FALSE(window->Grid->ListFocus);
    // The list is not hidden at the moment the focus leaves. A timer is started, and the list is
    // still to go when it runs out.
    EXPECT_TRUE(window->IListTimer->isActive());
    EXPECT_TRUE(waitFor([window] { return !window->AccCodeList->isVisible(); }));
    // The timer stops once the list is hidden, so it cannot later hide a list that has been opened
    // again.
    EXPECT_FALSE(window->IListTimer->isActive());
}

} // namespace
} // namespace meridex
