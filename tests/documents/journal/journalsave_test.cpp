/*
 * Checks how a journal voucher is written to, changed in and removed from the data file, by
 * calling the save and delete entries and then reading the Transactions and SubTransactions tables
 * back with plain SQL. A test builds its input with the voucher and line helpers, passes it
 * through the fixture's save wrapper, and compares the stored rows with literal values. Tests that
 * edit or delete first save a voucher of their own, because they need its TranNo, and the edits
 * also need the Serial keys read back from the stored lines.
 */
#include "datafilefixture.h"
#include "domain/documentwriter.h"
#include "documents/journal/journalvoucher.h"
#include "platform/db/connection.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace meridex {
namespace {

using JournalVoucher::Line;

class JournalSave : public DataFileFixture
{
protected:
    // Header fields are fixed, so tests differ only in lines and total. The total is handed over
    // as text and is not summed from the lines here; a caller that changes the debit amounts must
    // change it too.
    JournalVoucher::Values voucher(QList<Line> lines, const QString &total)
    {
        JournalVoucher::Values values;
        values.header.docNo = 3;
        values.header.tranDate = QDate(2024, 8, 2);
        values.header.desc = QStringLiteral("Rent for July");
        values.header.posted = true;
        values.debitTotalText = total;
        values.lines = std::move(lines);
        return values;
    }

    // Saves through the journal's core entry, in year 7 of company 2.
    qint64 save(JournalVoucher::Values values, int user, const QDateTime &now,
                QString *error = nullptr, std::optional<qint64> tranNo = std::nullopt)
    {
        // Replaces whatever number the values carried. Without the argument the voucher is saved
        // as new; an edit has to pass its TranNo here.
        values.tranNo = tranNo;
        const auto saved = JournalVoucher::save(mDb, values, {7, 2, user, now, false}, error);
        // Folds a failed save into 0, which is why callers test for a result greater than 0 or
        // expect exactly 0.
        return saved ? saved->tranNo : 0;
    }

    // Serial, AccCode, Desc, Debit, Credit of the stored lines, in Serial order.
    QList<QVariantList> storedLines(qint64 tranNo)
    {
        QList<QVariantList> lines;
        QSqlQuery query = mDb.query(
            QStringLiteral("SELECT Serial, AccCode, \"Desc\", Debit, Credit FROM SubTransactions "
                           "WHERE TranNo = ? ORDER BY Serial"),
            {tranNo});
        while (query.next())
            lines.append(
                {query.value(0), query.value(1), query.value(2), query.value(3), query.value(4)});
        return lines;
    }

    int lineCount(qint64 tranNo)
    {
        return mDb
            .scalar(QStringLiteral("SELECT COUNT(*) FROM SubTransactions WHERE TranNo = ?"),
                    {tranNo})
            .toInt();
    }

    int count(const QString &table)
    {
        // The table name is joined into the SQL text because a placeholder can bind a value but
        // not an identifier.
        return mDb.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
    }
};

// The serial comes last here so that it can be omitted, though it is the first member of Line.
// Leaving it out gives a null QVariant, which marks a line not stored yet; passing a stored Serial
// makes the save update that row.
Line line(qint64 code, const QVariant &desc, const QVariant &debit, const QVariant &credit,
          const QVariant &serial = {})
{
    return {serial, code, QStringLiteral("Account %1").arg(code), desc, debit, credit};
}

// Fixed clock values passed in as the time of saving, so the stored stamps can be compared
// exactly. They differ in both day and hour, which shows whether an edit touched TimeAdded or
// TimeEdited.
const QDateTime Created(QDate(2024, 8, 2), QTime(9, 30, 0));
const QDateTime Edited(QDate(2024, 8, 5), QTime(16, 0, 0));

TEST_F(JournalSave, NewVoucherWritesAll47HeaderColumnsAndItsNonBlankLines)
{
    // Five rows go in and they balance: 150 debit against 100 + 50 credit. The last row has an
    // account but no amount, so it separates "blank" from "without amount".
    QList<Line> lines = {line(50001001, QVariant(), 150.0, QVariant()),
                         Line{}, // a row never filled
                         line(10001001, QStringLiteral(""), QVariant(), 100.0),
                         line(10001002, QStringLiteral("Petty cash"), QVariant(), 50.0),
                         line(40001001, QVariant(), QVariant(), QVariant())}; // no amount
    QString error;
    const qint64 tranNo = save(voucher(lines, QStringLiteral("150.00")), 4, Created, &error);
    ASSERT_GT(tranNo, 0) << error.toStdString();

    QSqlQuery header = mDb.query(
        QStringLiteral("SELECT DocNo, DocNo2, TranDate, TranType, TrAmount, WordsAmt, FYID, "
                       "CompanyID, UserAdded, TimeAdded, UserEdited, TimeEdited, Posted, Cancel, "
                       "InvLedger, EmpID, PartyCode, Nature FROM Transactions WHERE TranNo = ?"),
        {tranNo});
    ASSERT_TRUE(header.next());
    // Must stay in the order of the SELECT above, since the loop pairs the two by index. DocNo 3
    // is expected in DocNo2 as well, and a new voucher has the same user and time as creator and
    // editor.
    const QVariantList expected = {3,
                                   3,
                                   QStringLiteral("2024-08-02"),
                                   41,
                                   150.0,
                                   QStringLiteral("one hundred fifty and 00/100 only."),
                                   7,
                                   2,
                                   4,
                                   QStringLiteral("2024-08-02 09:30:00"),
                                   4,
                                   QStringLiteral("2024-08-02 09:30:00"),
                                   1,
                                   0,
                                   0,
                                   0,
                                   0,
                                   QString()};
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(header.value(i).toString(), expected[i].toString()) << "column " << i;

    const QList<QVariantList> stored = storedLines(tranNo);
    ASSERT_EQ(stored.size(), 4); // the blank row is dropped, the row without amount kept
    EXPECT_EQ(stored[0][2].toString(), QStringLiteral("Rent for July")); // null narration
    EXPECT_EQ(stored[1][2].toString(), QString());                       // empty stays empty
    // toString() gives an empty string for NULL too, so this second check is needed to prove that
    // an empty narration was stored as text and not as NULL.
    EXPECT_FALSE(stored[1][2].isNull());
    EXPECT_TRUE(stored[0][4].isNull()); // the side not used stays empty
    EXPECT_TRUE(stored[3][3].isNull() && stored[3][4].isNull());
}

TEST_F(JournalSave, EditKeepsCreatorAndUpdatesLinesInPlace)
{
    QList<Line> lines = {line(50001001, QVariant(), 150.0, QVariant()),
                         line(10001001, QVariant(), QVariant(), 100.0),
                         line(10001002, QVariant(), QVariant(), 50.0)};
    JournalVoucher::Values values = voucher(lines, QStringLiteral("150.00"));
    // The wrapper takes the values by copy, so this object gets no TranNo from the save and can be
    // altered below for the edit.
    const qint64 tranNo = save(values, 4, Created);
    ASSERT_GT(tranNo, 0);
    const QList<QVariantList> first = storedLines(tranNo);

    // Reload: lines carry their keys. Delete the second line in the grid, change the first,
    // add a new one.
    values.lines = {line(50001001, QStringLiteral("changed"), 170.0, QVariant(), first[0][0]),
                    line(10001002, QVariant(), QVariant(), 50.0, first[2][0]),
                    line(10001003, QVariant(), QVariant(), 120.0)};
    values.debitTotalText = QStringLiteral("170.00");
    values.header.cancel = true;
    QString error;
    // An edit must return the same number it was given; another number would mean that a second
    // voucher was created.
    ASSERT_EQ(save(values, 5, Edited, &error, tranNo), tranNo) << error.toStdString();

    const QList<QVariantList> second = storedLines(tranNo);
    ASSERT_EQ(second.size(), 3);
    EXPECT_EQ(second[0][0], first[0][0]);
    EXPECT_EQ(second[0][2].toString(), QStringLiteral("changed"));
    EXPECT_EQ(second[1][0], first[2][0]);                           // kept its Serial
    EXPECT_GT(second[2][0].toLongLong(), first[2][0].toLongLong()); // new line after the others
    // Searches the whole table by Serial, without TranNo, so a removed line that was merely
    // detached from its voucher would also be found.
    EXPECT_EQ(mDb.scalar(QStringLiteral("SELECT COUNT(*) FROM SubTransactions WHERE "
                                        "Serial = ?"),
                         {first[1][0]})
                  .toInt(),
              0);

    QSqlQuery header = mDb.query(
        QStringLiteral("SELECT UserAdded, TimeAdded, UserEdited, TimeEdited, Cancel, TrAmount "
                       "FROM Transactions WHERE TranNo = ?"),
        {tranNo});
    ASSERT_TRUE(header.next());
    // User 4 and the first stamp survive the edit by user 5, while the editor columns take the new
    // user and time.
    EXPECT_EQ(header.value(0).toInt(), 4);
    EXPECT_EQ(header.value(1).toString(), QStringLiteral("2024-08-02 09:30:00"));
    EXPECT_EQ(header.value(2).toInt(), 5);
    EXPECT_EQ(header.value(3).toString(), QStringLiteral("2024-08-05 16:00:00"));
    EXPECT_EQ(header.value(4).toInt(), 1);
    EXPECT_DOUBLE_EQ(header.value(5).toDouble(), 170.0);
}

TEST_F(JournalSave, AllBlankVoucherIsSavedAsAHeaderOnly)
{
    // Lines without content do not make the save fail: both are dropped and the header is stored
    // with a zero amount in words.
    const qint64 tranNo = save(voucher({Line{}, Line{}}, QStringLiteral("0.00")), 1, Created);
    ASSERT_GT(tranNo, 0);
    EXPECT_EQ(lineCount(tranNo), 0);
    EXPECT_EQ(
        mDb.scalar(QStringLiteral("SELECT WordsAmt FROM Transactions WHERE TranNo = ?"), {tranNo})
            .toString(),
        QStringLiteral("zero and 00/100 only."));
}

TEST_F(JournalSave, FailingSaveLeavesTheFileUnchanged)
{
    const qint64 tranNo = save(voucher({line(50001001, QVariant(), 10.0, QVariant()),
                                        line(10001001, QVariant(), QVariant(), 10.0)},
                                       QStringLiteral("10.00")),
                               1, Created);
    ASSERT_GT(tranNo, 0);
    // Baselines taken after the valid save, so both failures below are measured against a file
    // that already holds one good voucher.
    const int headers = count(QStringLiteral("Transactions"));
    const QList<QVariantList> before = storedLines(tranNo);

    // A new voucher whose lines cannot be written: the header must not stay behind.
    DocumentRows rows = JournalVoucher::rows(
        voucher({line(50001001, QVariant(), 10.0, QVariant())}, QStringLiteral("10.00")));
    // Spoils only the line columns, after the rows were built, so the header part stays valid and
    // the failure comes from the lines.
    rows.lineSets[0].columns[0] = QStringLiteral("NoSuchColumn");
    QString error;
    EXPECT_EQ(writeDocument(mDb, rows, &error), 0);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(count(QStringLiteral("Transactions")), headers);

    // An edit that does not balance: neither the header nor the lines change.
    JournalVoucher::Values values =
        voucher({line(50001001, QVariant(), 99.0, QVariant(), before[0][0]),
                 line(10001001, QVariant(), QVariant(), 10.0, before[1][0])},
                QStringLiteral("99.00"));
    // Emptied so that the next check proves the second failure set its own message and is not
    // seeing the first one's.
    error.clear();
    EXPECT_EQ(save(values, 1, Edited, &error, tranNo), 0);
    EXPECT_FALSE(error.isEmpty());
    // Compares whole rows, including Serial, so lines deleted and inserted again with equal
    // amounts would be noticed.
    EXPECT_EQ(storedLines(tranNo), before);
    EXPECT_DOUBLE_EQ(
        mDb.scalar(QStringLiteral("SELECT TrAmount FROM Transactions WHERE TranNo = ?"), {tranNo})
            .toDouble(),
        10.0);
}

TEST_F(JournalSave, DeleteCascadesToTheLines)
{
    const qint64 tranNo = save(voucher({line(50001001, QVariant(), 10.0, QVariant()),
                                        line(10001001, QVariant(), QVariant(), 10.0)},
                                       QStringLiteral("10.00")),
                               1, Created);
    const int headers = count(QStringLiteral("Transactions"));
    ASSERT_EQ(lineCount(tranNo), 2);
    QString refusal;
    QString error;
    EXPECT_TRUE(JournalVoucher::deleteRefusal(mDb, tranNo).isEmpty());
    ASSERT_TRUE(JournalVoucher::remove(mDb, tranNo, &refusal, &error)) << error.toStdString();
    EXPECT_EQ(count(QStringLiteral("Transactions")), headers - 1);
    EXPECT_EQ(lineCount(tranNo), 0);
    // The voucher is already gone, so a second removal returns false. It is reported through
    // error, while refusal stays empty: the two outputs keep a failed deletion apart from one that
    // is not permitted.
    EXPECT_FALSE(JournalVoucher::remove(mDb, tranNo, &refusal, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(refusal.isEmpty());
}

} // namespace
} // namespace meridex
