/*
 * Opens nested queries on a small three-level chart of accounts and checks which child rows a
 * parent row leads to. SetUp fills the tables afresh for each test. The tests build a tree of
 * ShapedQuery values, open it with openShaped, step through the parent rows and ask the record set
 * for a named chapter holding the related child rows.
 */
#include "datafilefixture.h"
#include "platform/db/recordset.h"

#include <gtest/gtest.h>

using namespace meridex;

namespace {

// Three levels: main types, their sub types, their accounts.
class ShapedQueryTest : public DataFileFixture
{
protected:
    void SetUp() override
    {
        DataFileFixture::SetUp();
        // A fatal assertion inside the base SetUp only leaves that function, so without this check
        // the tables would be created after a failed start.
        ASSERT_FALSE(HasFatalFailure());
        const char *statements[] = {
            "CREATE TABLE MainTypes (TypeID INTEGER PRIMARY KEY, TypeName TEXT)",
            "CREATE TABLE SubTypes (SubID TEXT PRIMARY KEY, TypeID TEXT, SubName TEXT)",
            "CREATE TABLE Accounts (AccCode TEXT PRIMARY KEY, SubID TEXT, AccName TEXT, Balance "
            "REAL)",
            "INSERT INTO MainTypes VALUES (1, 'Assets'), (2, 'Liabilities'), (3, 'Empty type')",
            // TypeID held as text here, as a number in MainTypes: they still relate.
            "INSERT INTO SubTypes VALUES ('11', '1', 'Cash'), ('12', '1', 'Banks'), ('21', '2', "
            "'Loans'), "
            "('22', '2', 'Payables')",
            "INSERT INTO Accounts VALUES ('1101', '11', 'Petty cash', 5), ('1102', '11', 'Main "
            "cash', 50), "
            "('1201', '12', 'City bank', 20), ('2101', '21', 'Bank loan', 70), ('2201', '22', "
            "'Supplier A', 30), "
            "('2202', '22', 'Supplier B', 10), ('9901', '99', 'Orphan', 1)",
        };
        for (const char *sql : statements)
            ASSERT_TRUE(mDb.exec(QString::fromLatin1(sql), {}, &mError))
                << sql << qPrintable(mError);
    }

    // Reads the field from the current row to the end, without going back to the first row, so the
    // caller passes a record set that stands where reading is to begin. An empty one gives an
    // empty list.
    static QStringList names(RecordSet rs, const char *field)
    {
        QStringList out;
        for (; !rs.eof(); rs.moveNext())
            out.append(rs.value(QString::fromLatin1(field)).toString());
        return out;
    }
};

TEST_F(ShapedQueryTest, ThreeLevelsRelateRowsAndKeepEachChildQuerysOrder)
{
    // Built from the innermost level outwards, since a parent takes its finished child as a value.
    // A child entry holds the chapter name, the two related columns and the child's query.
    ShapedQuery accounts{QStringLiteral("SELECT * FROM Accounts ORDER BY Balance DESC"), {}, {}};
    // The condition holds for every sub type in the table; it passes a bound value through a child
    // query. One related column is spelt subid, so column names must match without regard to case.
    ShapedQuery subTypes{
        QStringLiteral("SELECT * FROM SubTypes WHERE SubID <> ? ORDER BY SubName"),
        {QStringLiteral("none")},
        {{QStringLiteral("Accounts"), QStringLiteral("SubID"), QStringLiteral("subid"), accounts}}};
    ShapedQuery mainTypes{QStringLiteral("SELECT * FROM MainTypes ORDER BY TypeID"),
                          {},
                          {{QStringLiteral("SubTypes"), QStringLiteral("TypeID"),
                            QStringLiteral("TypeID"), subTypes}}};
    RecordSet rs;
    ASSERT_TRUE(openShaped(rs, mDb, mainTypes, &mError)) << qPrintable(mError);
    EXPECT_EQ(rs.chapterNames(), QStringList{QStringLiteral("SubTypes")});
    ASSERT_EQ(rs.recordCount(), 3);

    // Walk every level the way a banded report does, writing "type/sub/account".
    QStringList walked;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        RecordSet subs = rs.chapter(QStringLiteral("subtypes"));
        ASSERT_TRUE(subs.isOpen());
        if (subs.eof())
            walked.append(rs.value(QStringLiteral("TypeName")).toString() + QStringLiteral("/-"));
        for (; !subs.eof(); subs.moveNext()) {
            const QStringList accountNames =
                names(subs.chapter(QStringLiteral("Accounts")), "AccName");
            walked.append(rs.value(QStringLiteral("TypeName")).toString() + QLatin1Char('/')
                          + subs.value(QStringLiteral("SubName")).toString() + QLatin1Char('/')
                          + accountNames.join(QLatin1Char(',')));
        }
    }
    // Banks comes before Cash by name, and Main cash (50) before Petty cash (5) by falling
    // balance. The account with SubID 99 has no sub type to hang on and so appears nowhere.
    EXPECT_EQ(walked, (QStringList{QStringLiteral("Assets/Banks/City bank"),
                                   QStringLiteral("Assets/Cash/Main cash,Petty cash"),
                                   QStringLiteral("Liabilities/Loans/Bank loan"),
                                   QStringLiteral("Liabilities/Payables/Supplier A,Supplier B"),
                                   QStringLiteral("Empty type/-")}));

    // A type without sub types has an open, empty chapter; an unknown chapter is closed.
    rs.moveLast();
    RecordSet none = rs.chapter(QStringLiteral("SubTypes"));
    EXPECT_TRUE(none.isOpen());
    EXPECT_TRUE(none.bof() && none.eof());
    EXPECT_FALSE(rs.chapter(QStringLiteral("Nothing")).isOpen());

    // Requery reads the file again, chapters included.
    ASSERT_TRUE(mDb.exec(QStringLiteral("INSERT INTO SubTypes VALUES ('31', '3', 'Other')")));
    // The new row belongs to type 3, the last one, whose chapter was empty until now. Moving to
    // the last row again keeps the check independent of where requery leaves the cursor.
    ASSERT_TRUE(rs.requery(&mError)) << qPrintable(mError);
    rs.moveLast();
    EXPECT_EQ(names(rs.chapter(QStringLiteral("SubTypes")), "SubName"),
              QStringList{QStringLiteral("Other")});
}

TEST_F(ShapedQueryTest, TextKeysRelateWithoutRegardToCase)
{
    ASSERT_TRUE(mDb.exec(QStringLiteral("INSERT INTO SubTypes VALUES ('ab', '1', 'Lower')")));
    ASSERT_TRUE(
        mDb.exec(QStringLiteral("INSERT INTO Accounts VALUES ('x1', 'AB', 'Upper child', 0)")));
    // The parent key is ab and the child's is AB. The parent query picks one row, so the chapter
    // read below is that row's, with no move needed after opening.
    ShapedQuery query{QStringLiteral("SELECT * FROM SubTypes WHERE SubID = 'ab'"),
                      {},
                      {{QStringLiteral("Accounts"),
                        QStringLiteral("SubID"),
                        QStringLiteral("SubID"),
                        {QStringLiteral("SELECT * FROM Accounts"), {}, {}}}}};
    RecordSet rs;
    ASSERT_TRUE(openShaped(rs, mDb, query, &mError)) << qPrintable(mError);
    EXPECT_EQ(names(rs.chapter(QStringLiteral("Accounts")), "AccName"),
              QStringList{QStringLiteral("Upper child")});
}

TEST_F(ShapedQueryTest, FailuresAreReported)
{
    RecordSet rs;
    // The parent query is valid by itself; the missing table is in the child, and that alone must
    // fail the whole open.
    ShapedQuery badChild{QStringLiteral("SELECT * FROM MainTypes"),
                         {},
                         {{QStringLiteral("Subs"),
                           QStringLiteral("TypeID"),
                           QStringLiteral("TypeID"),
                           {QStringLiteral("SELECT * FROM Missing"), {}, {}}}}};
    EXPECT_FALSE(openShaped(rs, mDb, badChild, &mError));
    EXPECT_FALSE(mError.isEmpty());
    // Cleared so that the next check cannot pass on the text left by the first failure.
    mError.clear();
    ShapedQuery badColumn{QStringLiteral("SELECT * FROM MainTypes"),
                          {},
                          {{QStringLiteral("Subs"),
                            QStringLiteral("NoSuch"),
                            QStringLiteral("TypeID"),
                            {QStringLiteral("SELECT * FROM SubTypes"), {}, {}}}}};
    EXPECT_FALSE(openShaped(rs, mDb, badColumn, &mError));
    EXPECT_FALSE(mError.isEmpty());
    EXPECT_FALSE(rs.isOpen());
}

} // namespace
