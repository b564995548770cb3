/*
 * Tests the settings code for user accounts, rights, company details, currency, stock movement,
 * posting and logos against the data file the fixture provides. Tests write through the code under
 * test and read the result back with plain SQL or from the logo file. Where a refusal must leave
 * no trace, the tables are captured with rowsOf() before the attempt and compared after it. Write
 * failures are provoked with SQLite triggers that abort, or by taking away a folder's write
 * permission. The expected values lean on the fixture's own rows, such as user 1 with the password
 * "admin".
 */
#include "datafilefixture.h"

#include "admin/companylogo.h"
#include "admin/companysettings.h"
#include "admin/useraccounts.h"
#include "base/passwords.h"
#include "base/sqltext.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>

using namespace meridex;

namespace {

// Adds helpers to the shared fixture, whose open data file mDb and error text mError the tests use
// directly. An ASSERT that fails inside a helper leaves only the helper: the test is marked as
// failed but runs on.
class AdminSettingsTest : public DataFileFixture
{
protected:
    // Stores the password as an empty text and not as a hash, which is enough for tests that only
    // care which ids are taken.
    void addUsers(const QList<int> &ids)
    {
        for (int id : ids)
            ASSERT_TRUE(mDb.exec(QStringLiteral("INSERT INTO Users (UserID, UserName, Password) "
                                                "VALUES (?, ?, '')"),
                                 {id, QStringLiteral("User %1").arg(id)}, &mError))
                << mError.toStdString();
    }

    // The column exactly as stored, so that two hashes can be compared with each other as well as
    // verified.
    QString storedPassword(int userId) const
    {
        return scalarText(QStringLiteral("SELECT Password FROM Users WHERE UserID = ?"), {userId});
    }

    // A trigger that makes every write of the kind to table fail.
    void refuse(const char *when, const char *table)
    {
        // Table names and trigger events cannot be bound as parameters, hence arg(). The trigger
        // is named "refused" whatever it guards, so one must be dropped before the next is
        // created. RAISE(ABORT) undoes only the statement that fired it; undoing earlier
        // statements is left to the transaction of the code under test.
        ASSERT_TRUE(mDb.exec(QStringLiteral("CREATE TRIGGER refused %1 ON %2 BEGIN SELECT "
                                            "RAISE(ABORT, 'refused by the test'); END")
                                 .arg(QString::fromLatin1(when), QString::fromLatin1(table)),
                             {}, &mError))
            << mError.toStdString();
    }
};

// The count takes in the administrator. With {2, 4} there are three accounts, so 4 is tried first,
// found taken, and the lowest free id, 3, is given. With {2, 3, 5} there are four; 5 is taken and
// 4 is the lowest free one. With {10} there are two, and 3 is free, so it is given although 2 is
// free as well.
TEST_F(AdminSettingsTest, NewUserIdIsTheCountUnlessTakenAndNeverBeyondTen)
{
    // The administrator (1) is always there; the table lists the others.
    const struct
    {
        QList<int> others;
        // Empty when no further account may be added.
        std::optional<int> expected;
    } cases[] = {
        {{}, 2},
        {{2, 3, 4}, 5},
        {{2, 3, 5}, 4},                      // a gap: the count + 1 is free
        {{2, 4}, 3},                         // the count + 1 (4) is taken: the lowest free id
        {{10}, 3},                           // ids not run 1, 2, 3 ...: never above ten
        {{2, 3, 4, 5, 6, 7, 8, 9}, 10},      // nine accounts: the tenth is user 10
        {{2, 3, 4, 5, 6, 7, 8, 9, 10}, {}},  // ten accounts: refused
        {{2, 3, 4, 5, 6, 7, 8, 11}, 10},     // a stray id above ten: the count + 1
        {{3, 4, 5, 6, 7, 8, 9, 10}, 2},      // the count + 1 (10) taken: the lowest free id
        {{3, 4, 5, 6, 7, 8, 9, 10, 11}, {}}, // ten rows, whatever their ids
    };
    for (const auto &c : cases) {
        // Each case starts from the administrator alone, so the cases do not depend on their
        // order.
        ASSERT_TRUE(mDb.exec(QStringLiteral("DELETE FROM Users WHERE UserID > 1")));
        addUsers(c.others);
        QString refusal;
        const std::optional<int> id = UserAccounts::newUserId(mDb, &refusal, &mError);
        EXPECT_EQ(id, c.expected) << "with " << c.others.size() << " operators";
        // The reason is given only together with a refusal; when an id is found the text has to
        // stay empty.
        EXPECT_EQ(refusal, c.expected ? QString() : UserAccounts::MaximumReached);
    }
}

TEST_F(AdminSettingsTest, NewAndResetAccountsStoreTheEmptyPasswordHashedAndRenameKeepsTheHash)
{
    // The last member tells a new account (true) from a rename (false).
    UserAccounts::Values added{2, QStringLiteral("Clerk"), true};
    ASSERT_TRUE(UserAccounts::save(mDb, added, &mError)) << mError.toStdString();
    const QString stored = storedPassword(2);
    // The password is empty but the column must not be: an empty column would be the password
    // itself, where a hash of it is expected.
    EXPECT_FALSE(stored.isEmpty()) << "stored in plain text";
    EXPECT_TRUE(Passwords::verify(QString(), stored));
    // The account's name must not open it either.
    EXPECT_FALSE(Passwords::verify(QStringLiteral("Clerk"), stored));
    EXPECT_EQ(scalarText(QStringLiteral("SELECT Notes FROM Users WHERE UserID = 2")), QString());

    // The id is taken once stored; a second "new" account under it is refused.
    EXPECT_FALSE(UserAccounts::save(mDb, {2, QStringLiteral("Other"), true}, &mError));
    EXPECT_EQ(scalarText(QStringLiteral("SELECT UserName FROM Users WHERE UserID = 2")),
              QStringLiteral("Clerk"));

    // A rename keeps the administrator's hash and the notes.
    ASSERT_TRUE(
        mDb.exec(QStringLiteral("UPDATE Users SET Notes = 'call the bank' WHERE UserID = 1")));
    const QString adminHash = storedPassword(1);
    ASSERT_TRUE(UserAccounts::save(mDb, {1, QStringLiteral("Owner"), false}, &mError))
        << mError.toStdString();
    // Equal text, not merely a hash that still verifies: a rename must leave the column alone.
    EXPECT_EQ(storedPassword(1), adminHash);
    EXPECT_TRUE(Passwords::verify(QStringLiteral("admin"), storedPassword(1)));
    EXPECT_EQ(scalarText(QStringLiteral("SELECT Notes FROM Users WHERE UserID = 1")),
              QStringLiteral("call the bank"));

    // A reset: only an empty entry opens it, and the hash is salted afresh.
    ASSERT_TRUE(UserAccounts::resetPassword(mDb, 1, &mError)) << mError.toStdString();
    // The old hash has to be gone, and the two checks below show that the empty entry has replaced
    // "admin".
    EXPECT_NE(storedPassword(1), adminHash);
    EXPECT_FALSE(storedPassword(1).isEmpty());
    EXPECT_TRUE(Passwords::verify(QString(), storedPassword(1)));
    EXPECT_FALSE(Passwords::verify(QStringLiteral("admin"), storedPassword(1)));

    // An account that is not there is not reported as reset or renamed.
    EXPECT_FALSE(UserAccounts::resetPassword(mDb, 7, &mError));
    EXPECT_FALSE(UserAccounts::save(mDb, {7, QStringLiteral("Ghost"), false}, &mError));
}

TEST_F(AdminSettingsTest, AccountRefusalsWriteNothing)
{
    const QString before = rowsOf({QStringLiteral("Users")});
    EXPECT_FALSE(UserAccounts::save(mDb, {2, QString(), true}, &mError));
    EXPECT_EQ(mError, UserAccounts::NameMissing);
    // Here the name is given and the table has room; it is the id above ten that is refused.
    EXPECT_FALSE(UserAccounts::save(mDb, {11, QStringLiteral("Eleventh"), true}, &mError));
    // Fills the table to ten accounts, so the next one asked for is both over the limit and under
    // an id already taken.
    addUsers({2, 3, 4, 5, 6, 7, 8, 9, 10});
    EXPECT_FALSE(UserAccounts::save(mDb, {4, QStringLiteral("Extra"), true}, &mError));
    // Removes the operators the test itself added, so that the table can be compared with the
    // state captured at the start.
    ASSERT_TRUE(mDb.exec(QStringLiteral("DELETE FROM Users WHERE UserID > 1")));
    EXPECT_EQ(rowsOf({QStringLiteral("Users")}), before);
}

TEST_F(AdminSettingsTest, RightsToggleOnlyYesAndNoAndSaveAsOneBatch)
{
    // User n has the column Operator(n - 1): user 2 has Operator1 and user 10 has Operator9. User
    // 1, the administrator, has no column, and neither has an id above ten.
    EXPECT_EQ(UserRightsTable::columnOf(2), QStringLiteral("Operator1"));
    EXPECT_EQ(UserRightsTable::columnOf(10), QStringLiteral("Operator9"));
    EXPECT_TRUE(UserRightsTable::columnOf(1).isEmpty());
    EXPECT_TRUE(UserRightsTable::columnOf(11).isEmpty());
    EXPECT_EQ(UserRightsTable::toggled(1), QVariant(0));
    EXPECT_EQ(UserRightsTable::toggled(0), QVariant(1));
    // A cell that holds neither 0 nor 1 has no opposite, so nothing is returned and the caller has
    // no value to write.
    EXPECT_FALSE(UserRightsTable::toggled(QVariant()).has_value());
    EXPECT_FALSE(UserRightsTable::toggled(2).has_value());

    RecordSet rights;
    ASSERT_TRUE(UserRightsTable::openRights(rights, mDb, &mError)) << mError.toStdString();
    ASSERT_TRUE(rights.find(Criteria::equals(QStringLiteral("RightID"), 94)));
    rights.setValue(QStringLiteral("Operator2"), 1);
    // Back to the first row, so that finding right 36 does not depend on the position the search
    // for 94 left.
    rights.moveFirst();
    ASSERT_TRUE(rights.find(Criteria::equals(QStringLiteral("RightID"), 36)));
    rights.setValue(QStringLiteral("Operator3"), 1);

    // The second row's write fails: neither is stored, both stay pending.
    const QString before = rowsOf({QStringLiteral("UserRights")});
    // The WHEN clause limits the refusal to right 94; a write to right 36 alone would pass. The
    // unchanged table therefore shows that 36 is not stored without 94.
    ASSERT_TRUE(mDb.exec(QStringLiteral("CREATE TRIGGER refused BEFORE UPDATE ON UserRights "
                                        "WHEN NEW.RightID = 94 BEGIN SELECT RAISE(ABORT, "
                                        "'refused by the test'); END")));
    EXPECT_FALSE(UserRightsTable::save(rights, &mError));
    EXPECT_EQ(rowsOf({QStringLiteral("UserRights")}), before);
    // The changes survive the failed save, which lets the second save below store them without
    // entering them again.
    EXPECT_TRUE(rights.hasPendingChanges());

    ASSERT_TRUE(mDb.exec(QStringLiteral("DROP TRIGGER refused")));
    ASSERT_TRUE(UserRightsTable::save(rights, &mError)) << mError.toStdString();
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT Operator2 FROM UserRights WHERE RightID = 94")), 1);
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT Operator3 FROM UserRights WHERE RightID = 36")), 1);
    // The sum is above zero for a row with any operator ticked. Exactly two such rows, 94 and 36,
    // means the save has marked no other right.
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(*) FROM UserRights WHERE Operator1 + "
                                       "Operator2 + Operator3 + Operator4 + Operator5 + "
                                       "Operator6 + Operator7 + Operator8 + Operator9 > 0")),
              2);
}

TEST_F(AdminSettingsTest, CompanyProfileIsStoredBoundAndTheSignedInCompanyStaysActive)
{
    CompanyList::Values values;
    values.companyId = 3;
    // The values stand in the order of CompanyList::Columns, which the loop below relies on when
    // it compares by index. The apostrophe, the semicolon and the percent sign would upset a
    // statement that had the values pasted into its text.
    values.info = {QStringLiteral("O'Brien & Sons"),
                   QStringLiteral("1 Mall Road"),
                   QStringLiteral("042-111"),
                   QString(),
                   QStringLiteral("obrien.example"),
                   QStringLiteral("info@obrien.example"),
                   QStringLiteral("NTN-9"),
                   QStringLiteral("GST-7"),
                   QStringLiteral("Cloth; 100% cotton")};
    values.inactive = true;
    // The third argument is the company signed in to. It is 1 here, so company 3 may be marked
    // inactive.
    ASSERT_TRUE(CompanyList::save(mDb, values, 1, &mError)) << mError.toStdString();
    for (int i = 0; i < CompanyList::Columns.size(); ++i)
        EXPECT_EQ(scalarText(QStringLiteral("SELECT %1 FROM Companies WHERE CompanyID = 3")
                                 .arg(CompanyList::Columns[i])),
                  values.info[i])
            << CompanyList::Columns[i].toStdString();
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT Active FROM Companies WHERE CompanyID = 3")), 1);
    // Asked in SQL because a null QString equals an empty one, so the comparison above could not
    // tell them apart.
    EXPECT_EQ(scalarText(QStringLiteral("SELECT fax IS NULL FROM Companies WHERE CompanyID = 3")),
              QStringLiteral("0"))
        << "an empty box is stored as an empty text";

    // The company signed in to is refused its inactive mark; the others keep theirs.
    const QString before = rowsOf({QStringLiteral("Companies")});
    // The inactive mark is still set from the first save, and now it meets the signed-in company.
    values.companyId = 1;
    EXPECT_FALSE(CompanyList::save(mDb, values, 1, &mError));
    EXPECT_EQ(mError, CompanyList::SignedInInactive);
    values.companyId = 9;
    // With the mark cleared, the refusal can only come from company 9 not being there.
    values.inactive = false;
    EXPECT_FALSE(CompanyList::save(mDb, values, 1, &mError)) << "no such company";
    EXPECT_EQ(rowsOf({QStringLiteral("Companies")}), before);
}

TEST_F(AdminSettingsTest, CurrencyIsSavedToBothRowsOrNeither)
{
    // Takes the first currency by Serial, so the test does not depend on particular currencies
    // being in the table.
    const QVariant serial =
        mDb.scalar(QStringLiteral("SELECT Serial FROM Currencies ORDER BY Serial LIMIT 1"));
    // The currency table's column names come from the schema and are quoted before they go into
    // the SQL text, as identifiers cannot be bound.
    const QString symbolColumn = quoteIdentifier(Schema::currencySymbolColumn());
    const QString nameColumn = quoteIdentifier(Schema::currencyNameColumn());
    CurrencySetting::Values values{2, QStringLiteral("Atlantis"), QStringLiteral("Sea 'Dollar'"),
                                   QStringLiteral("S$"), serial};

    // Only the write to Currencies is refused. The company's row must then keep its old currency
    // too, which is why both tables are captured.
    refuse("BEFORE UPDATE", "Currencies");
    const QString before = rowsOf({QStringLiteral("Companies"), QStringLiteral("Currencies")});
    EXPECT_FALSE(CurrencySetting::save(mDb, values, &mError));
    EXPECT_EQ(rowsOf({QStringLiteral("Companies"), QStringLiteral("Currencies")}), before);
    ASSERT_TRUE(mDb.exec(QStringLiteral("DROP TRIGGER refused")));

    ASSERT_TRUE(CurrencySetting::save(mDb, values, &mError)) << mError.toStdString();
    // In SQL, joining a null with || gives null, so the match also shows that all three columns
    // were filled.
    EXPECT_EQ(scalarText(QStringLiteral("SELECT country || '|' || currencyname || '|' || ccode "
                                        "FROM Companies WHERE CompanyID = 2")),
              QStringLiteral("Atlantis|Sea 'Dollar'|S$"));
    EXPECT_EQ(scalarText(QStringLiteral("SELECT %1 || '|' || %2 FROM Currencies WHERE Serial = ?")
                             .arg(symbolColumn, nameColumn),
                         {serial}),
              QStringLiteral("S$|Sea 'Dollar'"));
    // One row and no more has the new symbol: the update kept to the chosen Serial.
    EXPECT_EQ(
        scalarInt(
            QStringLiteral("SELECT COUNT(*) FROM Currencies WHERE %1 = 'S$'").arg(symbolColumn)),
        1);
    EXPECT_NE(scalarText(QStringLiteral("SELECT ccode FROM Companies WHERE CompanyID = 1")),
              QStringLiteral("S$"));

    RecordSet list;
    ASSERT_TRUE(CurrencySetting::openCurrencies(list, mDb, &mError)) << mError.toStdString();
    ASSERT_TRUE(list.find(Criteria::equals(QStringLiteral("Serial"), serial)));
    // The list offers the name as CurName, whatever the table calls its column.
    EXPECT_EQ(list.value(QStringLiteral("CurName")).toString(), QStringLiteral("Sea 'Dollar'"));
}

TEST_F(AdminSettingsTest, StockMovementCodesAndChoices)
{
    using StockMovementSetting::Choice;
    const struct
    {
        // The code is the inward choice times ten plus the outward one: 2 and 3 give 23. Inward
        // runs from 1 to 2 and outward from 1 to 3; a choice outside that, including 0 for none
        // made, has no code.
        int inward, outward;
        std::optional<int> code;
    } cases[] = {{1, 1, 11}, {1, 2, 12}, {1, 3, 13}, {2, 1, 21}, {2, 2, 22},
                 {2, 3, 23}, {0, 3, {}}, {2, 0, {}}, {3, 1, {}}, {1, 4, {}}};
    for (const auto &c : cases) {
        EXPECT_EQ(StockMovementSetting::codeOf({c.inward, c.outward}), c.code)
            << c.inward << "/" << c.outward;
        // Codes that exist are also taken apart again and must give back the same pair.
        if (c.code) {
            const Choice back = StockMovementSetting::choiceOf(*c.code);
            EXPECT_EQ(back.inward, c.inward);
            EXPECT_EQ(back.outward, c.outward);
        }
    }
    // Values that are no code give 0 and 0, not a near match: 14 has an outward part above 3 and
    // 33 an inward part above 2, while "023" and 23.5 must not be read as 23.
    for (const QVariant &other : {QVariant(), QVariant(0), QVariant(14), QVariant(33),
                                  QVariant(QStringLiteral("023")), QVariant(23.5)}) {
        const Choice none = StockMovementSetting::choiceOf(other);
        EXPECT_EQ(none.inward, 0) << other.toString().toStdString();
        EXPECT_EQ(none.outward, 0) << other.toString().toStdString();
    }
    // A code stored as text is accepted when it is written exactly as the number.
    EXPECT_EQ(StockMovementSetting::choiceOf(QStringLiteral("12")).outward, 2);

    ASSERT_TRUE(StockMovementSetting::save(mDb, 2, 12, &mError)) << mError.toStdString();
    EXPECT_EQ(StockMovementSetting::read(mDb, 2, &mError)->toInt(), 12);
    // Company 1 still has the 23 it came with, so the save reached company 2 only.
    EXPECT_EQ(StockMovementSetting::read(mDb, 1, &mError)->toInt(), 23);
    ASSERT_TRUE(PostingSetting::save(mDb, 2, false, &mError)) << mError.toStdString();
    // Comparing the optional with false also fails when it is empty, so this tells "posting is
    // off" from "nothing could be read".
    EXPECT_EQ(PostingSetting::read(mDb, 2, &mError), false);
    EXPECT_EQ(PostingSetting::read(mDb, 1, &mError), true);
    EXPECT_FALSE(PostingSetting::read(mDb, 9, &mError).has_value());
    EXPECT_FALSE(StockMovementSetting::save(mDb, 9, 11, &mError));
}

TEST_F(AdminSettingsTest, LogoIsSetAndRemovedForItsCompanyOnly)
{
    const QString folder = folderPath(QStringLiteral("program"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QImage red(40, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString gif = folderPath(QStringLiteral("picked.gif"));
    const QString jpeg = folderPath(QStringLiteral("picked.jpg"));
    ASSERT_TRUE(red.save(jpeg, "JPG"));
    // Whether Qt can write a GIF depends on its image plugins. The result is kept, and the GIF
    // step below runs only where the file was made.
    const bool gifWritable = red.save(gif, "GIF");

    // Another company's logo stays through everything below.
    ASSERT_TRUE(CompanyLogo::set(folder, 3, jpeg, &mError)) << mError.toStdString();
    QFile jpegFile(jpeg);
    ASSERT_TRUE(jpegFile.open(QIODevice::ReadOnly));
    const QByteArray jpegBytes = jpegFile.readAll();

    ASSERT_TRUE(CompanyLogo::set(folder, 2, jpeg, &mError)) << mError.toStdString();
    // The logo's file name is built from the company number, and it ends in .jpg whatever format
    // was picked.
    QFile logo(QDir(folder).filePath(QStringLiteral("mylogo2.jpg")));
    ASSERT_TRUE(logo.open(QIODevice::ReadOnly));
    EXPECT_EQ(logo.readAll(), jpegBytes) << "a byte-for-byte copy";
    logo.close();
    if (gifWritable) {
        ASSERT_TRUE(CompanyLogo::set(folder, 2, gif, &mError)) << mError.toStdString();
        ASSERT_TRUE(logo.open(QIODevice::ReadOnly));
        EXPECT_TRUE(logo.readAll().startsWith("GIF")) << "the GIF kept under the .jpg name";
        logo.close();
    }
    // The logo chosen again stays as it is.
    EXPECT_TRUE(CompanyLogo::set(folder, 2, CompanyLogo::fileOf(folder, 2), &mError));
    EXPECT_TRUE(CompanyLogo::exists(folder, 2));

    // A file that is not a picture, or one that is not there, leaves the logo as it was.
    const QString text = folderPath(QStringLiteral("notes.jpg"));
    QFile notes(text);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("not a picture");
    notes.close();
    // Captures whichever logo is in place now, the GIF or the JPEG, as the state the refused files
    // must leave untouched.
    ASSERT_TRUE(logo.open(QIODevice::ReadOnly));
    const QByteArray kept = logo.readAll();
    logo.close();
    // The first file has a picture's name but not a picture's content, so the name alone must not
    // be enough; the second does not exist.
    for (const QString &bad : {text, folderPath(QStringLiteral("missing.jpg"))}) {
        // Cleared so that the message checked below can only come from this attempt.
        mError.clear();
        EXPECT_FALSE(CompanyLogo::set(folder, 2, bad, &mError));
        EXPECT_TRUE(mError.startsWith(QStringLiteral("The logo was not changed")))
            << mError.toStdString();
        ASSERT_TRUE(logo.open(QIODevice::ReadOnly));
        EXPECT_EQ(logo.readAll(), kept);
        logo.close();
    }

    ASSERT_TRUE(CompanyLogo::remove(folder, 2, &mError)) << mError.toStdString();
    EXPECT_FALSE(CompanyLogo::exists(folder, 2));
    EXPECT_TRUE(CompanyLogo::exists(folder, 3));
    // Removing a logo that is already gone counts as success.
    EXPECT_TRUE(CompanyLogo::remove(folder, 2, &mError)) << "nothing to remove";
}

TEST_F(AdminSettingsTest, LogoThatCannotBeWrittenOrDeletedSaysSoAndStays)
{
    // Being able to write to the root folder is taken as a sign that permissions do not bind this
    // process. The locked folder below would then refuse nothing.
    if (QFileInfo(QDir::rootPath()).isWritable())
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    const QString folder = folderPath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QImage blue(10, 10, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    const QString first = folderPath(QStringLiteral("first.jpg"));
    ASSERT_TRUE(blue.save(first, "JPG"));
    ASSERT_TRUE(CompanyLogo::set(folder, 4, first, &mError)) << mError.toStdString();
    QFile logo(CompanyLogo::fileOf(folder, 4));
    ASSERT_TRUE(logo.open(QIODevice::ReadOnly));
    const QByteArray kept = logo.readAll();
    logo.close();

    QImage green(10, 10, QImage::Format_RGB32);
    green.fill(Qt::green);
    const QString second = folderPath(QStringLiteral("second.jpg"));
    ASSERT_TRUE(green.save(second, "JPG"));
    // Without write permission on the folder, no file in it can be created, renamed or deleted,
    // although the logo can still be read. That makes both the replacement and the removal below
    // fail.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    mError.clear();
    EXPECT_FALSE(CompanyLogo::set(folder, 4, second, &mError));
    EXPECT_TRUE(mError.startsWith(QStringLiteral("The logo was not changed")))
        << mError.toStdString();
    mError.clear();
    EXPECT_FALSE(CompanyLogo::remove(folder, 4, &mError));
    EXPECT_TRUE(mError.startsWith(QStringLiteral("The logo was not removed")))
        << mError.toStdString();
    // Gives the permission back so that the folder can be cleaned up afterwards. The checks since
    // it was taken away are EXPECTs, which do not end the test, so this line is reached even when
    // one of them fails.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(logo.open(QIODevice::ReadOnly));
    // Neither failed attempt may have damaged the first logo: its bytes are the same as before.
    EXPECT_EQ(logo.readAll(), kept);
}

} // namespace
