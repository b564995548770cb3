/*
 * Drives the financial-year and clear-transactions windows as a user would, by setting their
 * fields and clicking their buttons, then checks the results with SQL on the data file and through
 * the responder, which records each message shown and supplies answers queued beforehand. Rows a
 * test needs are stored before its window is built. The tests cover adding and editing a year,
 * cancelling, clearing one company's year, a write the database refuses, the access check at the
 * menu, and Esc on modal windows. Expected counts combine rows the fixture already holds with
 * those the test adds.
 */
#include "signedinfixture.h"

#include "admin/cleartransactions.h"
#include "admin/financialyears.h"
#include "base/clock.h"
#include "shell/parent.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <tuple>

namespace meridex {
namespace {

using Answer = Messages::Answer;

// The tables the year windows write.
const QStringList YearTables = {"FinancialYear", "Transactions", "SubTransactions",
                                "StockFlow",     "AgingDr",      "AgingCr"};

class AdminWindows : public SignedInFixture
{
protected:
    // QVariant::toInt turns a null or non-numeric result into 0, so this suits COUNT queries,
    // which yield one number even when no row matches.
    int count(const QString &sql, const QVariantList &params = {})
    {
        return db().scalar(sql, params).toInt();
    }
};

TEST_F(AdminWindows, AddProposesTheNextNumberAndSaveWritesTheYearWithItsDocuments)
{
    // Stored years 1, 2 and 7 (listed by abbreviation, not by number).
    for (const auto &[fyid, start, end, label] :
         {std::tuple{7, "2019-07-01", "2020-06-30", "2019-20"},
          std::tuple{2, "2030-07-01", "2031-06-30", "2030-31"}})
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO FinancialYear (FYID, FinancialYearStart, "
                                             "FinancialYearEnd, Abbreviation) VALUES (?, ?, ?, ?)"),
                              {fyid, QString::fromLatin1(start), QString::fromLatin1(end),
                               QString::fromLatin1(label)}));
    FinancialYears window;
    window.show();
    // The two years inserted above join the one already stored, and the list shows them without a
    // refresh because they were written before the window was built.
    EXPECT_EQ(window.FYList->count(), 3);
    window.AddBttn->click();
    EXPECT_TRUE(window.AddingYear());
    // The proposal is the highest stored number plus one, 7 + 1 = 8. Counting rows would give 4
    // and filling the first gap would give 3, so the gap in the stored numbers tells the three
    // rules apart.
    EXPECT_EQ(window.FID->text(), QStringLiteral("8"));
    // Both dates start out equal, so a new year cannot be saved until at least one of them is
    // changed.
    EXPECT_EQ(window.FYDate[0]->date(), Clock::today());
    EXPECT_EQ(window.FYDate[1]->date(), Clock::today());
    // Choosing another year or starting a second one is blocked while the new year is pending.
    EXPECT_FALSE(window.FYList->isEnabled());
    EXPECT_FALSE(window.AddBttn->isEnabled());

    // Saved unchanged, or with the end before the start, the year is refused.
    for (const QDate &end : {Clock::today(), Clock::today().addDays(-1)}) {
        // The first pass leaves the end equal to the start, the second puts it one day earlier;
        // both must fail, so the end has to be strictly later.
        window.FYDate[1]->setDate(end);
        // Cleared on each pass, so that the message checked below comes from this click and not
        // from the previous one.
        responder.clear();
        window.SaveBttn->click();
        EXPECT_EQ(responder.lastText(),
                  QStringLiteral("The ending date should be greater than the beginning date."));
        EXPECT_EQ(responder.lastTitle(), QStringLiteral("Invalid Date"));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FinancialYear")), 3);
        // A refused save stays in adding mode, which lets the corrected dates below still be
        // stored as new year 8.
        EXPECT_TRUE(window.AddingYear());
    }

    window.FYDate[0]->setDate(QDate(2024, 7, 1));
    window.FYDate[1]->setDate(QDate(2025, 6, 30));
    window.SaveBttn->click();
    EXPECT_FALSE(window.AddingYear());
    // The label is never typed here: it follows from the dates, the full start year 2024 and the
    // last two digits of the end year 2025.
    EXPECT_EQ(window.FYAbbreviation->text(), QStringLiteral("2024-25"));
    EXPECT_EQ(window.FYList->count(), 4);
    EXPECT_TRUE(window.FYList->isEnabled());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Abbreviation FROM FinancialYear WHERE FYID = 8"))
                  .toString(),
              QStringLiteral("2024-25"));
    // Six headers: an opening document of each company the day before the start, and the
    // closing-stock document with its two zero lines.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE FYID = 8")), 6);
    // Five distinct companies among six headers, one of them the closing document, leave exactly
    // one opening document for each company.
    EXPECT_EQ(count(QStringLiteral(
                  "SELECT COUNT(DISTINCT CompanyID) FROM Transactions WHERE FYID = 8 AND "
                  "TranType = 11 AND TranDate = '2024-06-30' AND DocNo = 1 AND Posted = 1 "
                  "AND Cancel = 0 AND \"Desc\" = 'Opening Balance'")),
              5);
    EXPECT_EQ(count(QStringLiteral(
                  "SELECT COUNT(*) FROM Transactions WHERE FYID = 8 AND TranType = 51 AND "
                  "TranDate = '2025-06-30' AND CompanyID = 1 AND DocNo = 1 AND Posted = 1 "
                  "AND \"Desc\" = 'Closing Balance'")),
              1);
    // The closing document accounts for both lines, as the next check shows, so the opening
    // documents have none.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SubTransactions S JOIN Transactions T ON "
                                   "T.TranNo = S.TranNo WHERE T.FYID = 8")),
              2);
    // Zero and NULL are told apart: each line holds 0 on its own side and NULL on the opposite
    // one.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM SubTransactions S JOIN Transactions T ON "
                             "T.TranNo = S.TranNo WHERE T.FYID = 8 AND T.TranType = 51 AND "
                             "S.AccName = 'Closing Inventory' AND "
                             "((S.AccCode = 13001001 AND S.Debit = 0 AND S.Credit IS NULL) OR "
                             "(S.AccCode = 50001006 AND S.Credit = 0 AND S.Debit IS NULL))")),
        2);

    // Saved without a change, a stored year's documents get their headers again.
    ASSERT_TRUE(db().exec(QStringLiteral(
        "UPDATE Transactions SET CompanyID = 3, Posted = 0 WHERE FYID = 8 AND TranType = 51")));
    responder.clear();
    // The window still shows year 8 after the first save, so this click updates that year. The
    // headers were altered behind its back, so only a save that rewrites them without any edit can
    // pass.
    window.SaveBttn->click();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE FYID = 8 AND TranType = 51 "
                             "AND CompanyID = 1 AND Posted = 1")),
        1);

    // A stored year's dates change with its documents.
    window.FYDate[1]->setDate(QDate(2025, 3, 31));
    // An edit not yet saved keeps Add disabled.
    EXPECT_FALSE(window.AddBttn->isEnabled());
    window.SaveBttn->click();
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE FYID = 8 AND TranType = 51 "
                             "AND TranDate = '2025-03-31'")),
        1);
    // The totals stay at 6 and 2, which shows that changing the dates does not leave a second set
    // of documents beside the first.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE FYID = 8")), 6);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SubTransactions S JOIN Transactions T ON "
                                   "T.TranNo = S.TranNo WHERE T.FYID = 8")),
              2);
}

TEST_F(AdminWindows, CancelAfterAddStoresNothingAndCloses)
{
    FinancialYears window;
    window.show();
    window.AddBttn->click();
    window.CancelBttn->click();
    EXPECT_FALSE(window.isVisible());
    // The one row is the year that was stored before Add was clicked.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FinancialYear")), 1);
}

TEST_F(AdminWindows, ClearAsksThenClearsTheSignedInYearAndCompany)
{
    const int year = parent()->session().FYID;
    // Read before anything is cleared, to be compared later with the number of the header that
    // replaces it.
    const qint64 opening =
        db().scalar(QStringLiteral("SELECT TranNo FROM Transactions WHERE FYID = ? "
                                   "AND CompanyID = ? AND TranType = 11"),
                    {year, parent()->session().CompanyID})
            .toLongLong();
    const qint64 closing =
        db().scalar(QStringLiteral("SELECT TranNo FROM Transactions WHERE FYID = ? "
                                   "AND TranType = 51"),
                    {year})
            .toLongLong();
    // Moved into company 1, the closing document lies within the year and company being cleared,
    // so its survival below is a real exception and not the result of belonging elsewhere.
    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE Transactions SET CompanyID = 1 WHERE TranNo = ?"),
                          {closing}));
    // A sale invoice of the year and company with its rows, one of company 2 and one of another
    // year.
    auto invoice = [this](int fyid, int company) {
        // EXPECT is used because the ASSERT macros return without a value, which does not compile
        // in a lambda that returns a number.
        EXPECT_TRUE(
            db().exec(QStringLiteral("INSERT INTO Transactions (DocNo, TranType, FYID, CompanyID, "
                                     "Posted, Cancel) VALUES (1, 31, ?, ?, 1, 0)"),
                      {fyid, company}));
        // TranNo is assigned by the database, and this relies on the newest row having the highest
        // one.
        const qint64 tranNo =
            db().scalar(QStringLiteral("SELECT MAX(TranNo) FROM Transactions")).toLongLong();
        EXPECT_TRUE(db().exec(
            QStringLiteral(
                "INSERT INTO SubTransactions (TranNo, AccCode, Debit) VALUES (?, 10001001, 5)"),
            {tranNo}));
        EXPECT_TRUE(db().exec(
            QStringLiteral(
                "INSERT INTO AgingDr (TranNo, DocNo, FYID, CompanyID) VALUES (?, 1, ?, ?)"),
            {tranNo, fyid, company}));
        return tranNo;
    };
    const qint64 own = invoice(year, 1);
    const qint64 otherCompany = invoice(year, 2);
    const qint64 otherYear = invoice(year + 1, 1);

    ClearTransactions window;
    window.show();
    // The answer is queued before the click because the question is asked and answered while the
    // click is being handled.
    responder.answerNext(Answer::No);
    window.ClearBttn->click();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Confirmation"));
    // Besides showing that No deletes nothing, a count of 2 proves that both numbers refer to real
    // rows, so the 0 after Yes has meaning.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranNo IN (?, ?)"),
                    {opening, own}),
              2);

    responder.answerNext(Answer::Yes);
    window.ClearBttn->click();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranNo IN (?, ?)"),
                    {opening, own}),
              0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SubTransactions WHERE TranNo = ?"), {own}),
              0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AgingDr WHERE TranNo = ?"), {own}), 0);
    // The closing-stock document keeps its lines; other companies and years keep theirs.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM SubTransactions WHERE TranNo = ?"), {closing}),
        2);
    for (qint64 kept : {otherCompany, otherYear}) {
        EXPECT_EQ(
            count(QStringLiteral("SELECT COUNT(*) FROM SubTransactions WHERE TranNo = ?"), {kept}),
            1);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AgingDr WHERE TranNo = ?"), {kept}),
                  1);
    }
    // The invoice added above and one other header of company 2.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE FYID = ? AND CompanyID = 2"),
              {year}),
        2);
    // What is left of the year and company: the closing stock and a new, empty opening header.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE FYID = ? AND CompanyID = 1"),
              {year}),
        2);
    const qint64 fresh =
        db().scalar(QStringLiteral("SELECT TranNo FROM Transactions WHERE FYID = ? AND "
                                   "CompanyID = 1 AND TranType = 11 AND DocNo = 1 AND "
                                   "TranDate = ? AND Posted = 1 AND Cancel = 0 AND "
                                   "InvLedger = 0 AND \"Desc\" = 'Opening Balance'"),
                    {year, parent()->session().FYStart.addDays(-1).toString(Qt::ISODate)})
            .toLongLong();
    // The lookup gives 0 when no header matches, so this fails both if none was created and if the
    // old one was kept.
    EXPECT_GT(fresh, opening);
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM SubTransactions WHERE TranNo = ?"), {fresh}), 0);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(AdminWindows, AFailingWriteIsShownAndLeavesTheFileUnchanged)
{
    // RAISE(ABORT) undoes only the failing statement. Deletions or rows written earlier in the
    // same operation stay unless the window rolls them back, which the comparisons with the
    // snapshot check.
    ASSERT_TRUE(
        db().exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Transactions BEGIN "
                                 "SELECT RAISE(ABORT, 'refused'); END")));
    const QString before = rowsOf(YearTables);

    ClearTransactions clear;
    clear.show();
    responder.answerNext(Answer::Yes);
    clear.ClearBttn->click();
    EXPECT_TRUE(responder.lastText().contains(QStringLiteral("refused")))
        << responder.lastText().toStdString();
    EXPECT_TRUE(clear.isVisible());
    EXPECT_EQ(rowsOf(YearTables), before);

    FinancialYears years;
    years.show();
    years.AddBttn->click();
    years.FYDate[0]->setDate(QDate(2024, 7, 1));
    years.FYDate[1]->setDate(QDate(2025, 6, 30));
    // The failed clear also left a text containing "refused", which would satisfy the check below
    // without any message from this save.
    responder.clear();
    years.SaveBttn->click();
    EXPECT_TRUE(responder.lastText().contains(QStringLiteral("refused")))
        << responder.lastText().toStdString();
    EXPECT_TRUE(years.AddingYear());
    EXPECT_EQ(rowsOf(YearTables), before);
}

TEST_F(AdminWindows, OnlyTheAdministratorReachesTheYearWindows)
{
    addUser(2, QStringLiteral("Clerk"), QStringLiteral("clerk"));
    // Asserted, because the menu calls below mean something only when made as the second user.
    ASSERT_NE(signIn(2, QStringLiteral("clerk")), nullptr);
    responder.clear();
    // Each entry has its own refusal text, so the second check cannot pass on the first message.
    parent()->menuEntry(QStringLiteral("Gen"), 90);
    EXPECT_EQ(responder.lastText(),
              QStringLiteral("You do not have access to edit financial years."));
    parent()->menuEntry(QStringLiteral("Gen"), 95);
    EXPECT_EQ(responder.lastText(),
              QStringLiteral("You do not have access to clear transactions."));
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Not Allowed"));
}

// Esc closes the modal option windows, opened as the menu opens them, as it closes the Find
// windows.
TEST_F(AdminWindows, EscClosesTheModalOptionWindows)
{
    for (const char *name : {"BalanceSheet", "IncomeStatement", "FinancialYears"}) {
        SCOPED_TRACE(name);
        bool pressed = false;
        // Opening a modal window blocks until it closes, so the key press is queued first and runs
        // inside that window's event loop.
        QTimer::singleShot(0, [&pressed] {
            QWidget *window = QApplication::activeModalWidget();
            // A failed assertion here leaves only the lambda; pressed then stays false and the
            // test reports it after the window returns.
            ASSERT_NE(window, nullptr);
            QApplication::setActiveWindow(window);
            QWidget *focus = QApplication::focusWidget();
            // The key goes to the focused control, as real typing would, because a control could
            // swallow Esc before the window sees it. Without focus inside the window, the window
            // itself receives it.
            QTest::keyClick(focus && window->isAncestorOf(focus) ? focus : window, Qt::Key_Escape);
            pressed = true;
        });
        // A window Esc leaves open is closed here, so that the test goes on.
        QTimer rescue;
        rescue.setSingleShot(true);
        bool leftOpen = false;
        QObject::connect(&rescue, &QTimer::timeout, [&leftOpen] {
            if (QWidget *window = QApplication::activeModalWidget()) {
                leftOpen = true;
                window->close();
            }
        });
        // Started before the blocking call, as nothing after it runs while the window is open. Esc
        // has three seconds to work before the window is closed by force and marked as left open.
        rescue.start(3000);
        parent()->openWindow(QString::fromLatin1(name));
        rescue.stop();
        EXPECT_TRUE(pressed);
        EXPECT_FALSE(leftOpen) << "Esc left the window open";
        EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    }
}

} // namespace
} // namespace meridex
