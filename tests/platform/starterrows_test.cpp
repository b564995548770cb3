/*
 * Pins down the rows that a data file starts with: companies, the financial year and its
 * documents, accounts, the first user, rights, document kinds and reserved master rows. The tests
 * insert nothing; they read the database the fixture provides, with scalar helpers for single
 * values and a query object where several columns or rows matter. Several pair a lookup for each
 * fixed number with a total count, so neither a missing nor an extra row passes. One test uses no
 * database and calls the financial-year functions directly.
 */
#include "datafilefixture.h"
#include "base/clock.h"
#include "base/passwords.h"
#include "platform/db/starterrows.h"
#include "platform/db/yeardocuments.h"

#include <QSqlQuery>

using namespace meridex;

namespace {

using StarterRowsTest = DataFileFixture;

TEST_F(StarterRowsTest, FiveCompaniesOfWhichOnlyTheFirstIsActive)
{
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(*) FROM Companies")), 5);
    // The test takes Active = 0 as the active state, whatever the column name suggests. The query
    // must give company 1 and then run out, which also shows that the other four hold a different
    // value.
    QSqlQuery q = mDb.query(QStringLiteral("SELECT CompanyID FROM Companies WHERE Active = 0"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_FALSE(q.next());
    // The default location and the currency row the company names exist.
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(*) FROM Companies C JOIN StockLocation L "
                                       "ON L.LocationID = C.stocklocationid")),
              5);
    EXPECT_EQ(
        scalarInt(QStringLiteral("SELECT COUNT(*) FROM Companies C JOIN Currencies R "
                                 "ON R.Serial = C.cserial AND R.\"CCode\u00A0\u00A0\" = C.ccode")),
        5);
    EXPECT_GE(scalarInt(QStringLiteral("SELECT COUNT(*) FROM Currencies")), 12);
}

TEST_F(StarterRowsTest, TheYearHoldsTodayWithItsOpeningAndClosingDocuments)
{
    // ISO dates run from year to day with fixed widths, so comparing them as text below gives the
    // same order as comparing the dates.
    const QString today = Clock::today().toString(Qt::ISODate);
    QSqlQuery year = mDb.query(QStringLiteral("SELECT FYID, FinancialYearStart, FinancialYearEnd, "
                                              "Abbreviation FROM FinancialYear"));
    // An assertion rather than an expectation, because every later check reads from this row or
    // uses its FYID.
    ASSERT_TRUE(year.next());
    const int fyid = year.value(0).toInt();
    const QDate start = QDate::fromString(year.value(1).toString(), Qt::ISODate);
    const QDate end = QDate::fromString(year.value(2).toString(), Qt::ISODate);
    EXPECT_LE(year.value(1).toString(), today);
    EXPECT_GE(year.value(2).toString(), today);
    EXPECT_EQ(start.month(), 7);
    EXPECT_EQ(start.day(), 1);
    // Adding the year first and then stepping back a day gives the last day of June, for example
    // 2026-07-01 to 2027-07-01 to 2027-06-30, with no special case for leap years.
    EXPECT_EQ(end, start.addYears(1).addDays(-1));
    // The end year is cut to two digits and padded with a zero, so a year ending in 2105 would
    // give 05 and not 5.
    EXPECT_EQ(
        year.value(3).toString(),
        QStringLiteral("%1-%2").arg(start.year()).arg(end.year() % 100, 2, 10, QLatin1Char('0')));
    // A second financial year would make the FYID used in the queries below ambiguous.
    EXPECT_FALSE(year.next());

    EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(*) FROM businessinfo WHERE companyid = 1 "
                                       "AND userid = 1 AND fyid = ?"),
                        {fyid}),
              1);

    // One opening document per company, dated the day before the year.
    QSqlQuery opening =
        mDb.query(QStringLiteral("SELECT CompanyID, TranDate, Posted, Cancel, DocNo "
                                 "FROM Transactions WHERE TranType = 11 AND FYID = ? "
                                 "ORDER BY CompanyID"),
                  {fyid});
    // The rows are ordered by CompanyID, so the loop counter doubles as the expected company. A
    // missing company shows up as a wrong number or an early end, and the check after the loop
    // rejects a sixth row.
    for (int company = 1; company <= 5; ++company) {
        ASSERT_TRUE(opening.next());
        EXPECT_EQ(opening.value(0).toInt(), company);
        EXPECT_EQ(opening.value(1).toString(), start.addDays(-1).toString(Qt::ISODate));
        EXPECT_EQ(opening.value(2).toInt(), 1);
        EXPECT_EQ(opening.value(3).toInt(), 0);
        EXPECT_EQ(opening.value(4).toInt(), 1);
    }
    EXPECT_FALSE(opening.next());

    // Exactly one closing-stock document, company 1, with its two zero lines.
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType = 51")),
              1);
    // Ordering by the line serial fixes which line comes first: 13001001 on the debit side, then
    // 50001006 on the credit side. The join repeats the document's own columns on both rows, so
    // company and date are checked once.
    QSqlQuery closing = mDb.query(
        QStringLiteral("SELECT T.CompanyID, T.TranDate, S.AccCode, S.AccName, S.Debit, S.Credit "
                       "FROM Transactions T JOIN SubTransactions S ON S.TranNo = T.TranNo "
                       "WHERE T.TranType = 51 ORDER BY S.Serial"));
    ASSERT_TRUE(closing.next());
    EXPECT_EQ(closing.value(0).toInt(), 1);
    EXPECT_EQ(closing.value(1).toString(), end.toString(Qt::ISODate));
    EXPECT_EQ(closing.value(2).toInt(), 13001001);
    EXPECT_EQ(closing.value(3).toString(), QStringLiteral("Closing Inventory"));
    EXPECT_EQ(closing.value(4).toDouble(), 0.0);
    EXPECT_TRUE(closing.value(5).isNull());
    ASSERT_TRUE(closing.next());
    EXPECT_EQ(closing.value(2).toInt(), 50001006);
    EXPECT_TRUE(closing.value(4).isNull());
    EXPECT_EQ(closing.value(5).toDouble(), 0.0);
    EXPECT_FALSE(closing.next());
}

TEST(FinancialYearDates, JulyToJuneAndItsAbbreviation)
{
    // The cases sit on both sides of the turn of the year. 1 July starts a new year, while 30 June
    // 2026 still belongs to the one begun on 1 July 2025; 1 January 2027 shows that a new calendar
    // year does not start a financial one.
    const struct
    {
        QDate day;
        QDate start;
    } cases[] = {
        {{2026, 12, 12}, {2026, 7, 1}},
        {{2026, 7, 1}, {2026, 7, 1}},
        {{2026, 6, 30}, {2025, 7, 1}},
        {{2027, 1, 1}, {2026, 7, 1}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(financialYearStartFor(c.day), c.start)
            << c.day.toString(Qt::ISODate).toStdString();

    EXPECT_EQ(financialYearAbbreviation({2026, 7, 1}, {2027, 6, 30}), QStringLiteral("2026-27"));
    // The second part is the end year even when both dates lie in the same calendar year, hence
    // 2009-09. In the next case 2100 leaves 0, which is padded to 00.
    EXPECT_EQ(financialYearAbbreviation({2009, 1, 1}, {2009, 12, 31}), QStringLiteral("2009-09"));
    EXPECT_EQ(financialYearAbbreviation({2099, 7, 1}, {2100, 6, 30}), QStringLiteral("2099-00"));
}

TEST_F(StarterRowsTest, EveryFixedAccountExistsUnderItsTypesWithItsName)
{
    // These names are compared letter by letter, so rewording a starter account breaks the test.
    // Closing Inventory appears twice on purpose: 13001001 and 50001006 are the two lines of the
    // closing-stock document.
    const QList<QPair<int, QString>> named{
        {10001001, "Cash in Hand"},
        {13001001, "Closing Inventory"},
        {14001001, "Advance Income Tax Deducted"},
        {22001001, "Income Tax Deducted of Other Parties"},
        {22001002, "Sales Tax Payable"},
        {22001003, "Excise Duty Payable"},
        {22001004, "Flood Tax Payable"},
        {32001001, "Accumulated Profit & Loss"},
        {40001001, "Sales"},
        {40001003, "Discount Earned"},
        {50001001, "Opening Inventory"},
        {50001002, "Purchases"},
        {50001004, "Carriage & Freight Inwards"},
        {50001005, "Cost of Inventory Adjusted"},
        {50001006, "Closing Inventory"},
        {50002001, "Labour Wages"},
        {50003001, "Factory Overhead"},
        {60001001, "Carriage & Freight Outwards"},
        {60001002, "Discount Given to Parties"},
    };
    for (const auto &[code, name] : named)
        EXPECT_EQ(
            scalarText(QStringLiteral("SELECT AccName FROM AccLevel3 WHERE AccCode = ?"), {code}),
            name)
            << code;

    // For these six only the presence of a name matters, not its wording. Together with the 19
    // named above they make up the 25 accounts counted below.
    const int others[] = {12001001, 21001001, 40001002, 50001003, 50001007, 50001008};
    for (const int code : others)
        EXPECT_FALSE(
            scalarText(QStringLiteral("SELECT AccName FROM AccLevel3 WHERE AccCode = ?"), {code})
                .isEmpty())
            << code;

    // Each is a system account whose sub type and main type exist and agree with its code, and
    // each main type belongs to a statement component.
    const QString chain = QStringLiteral(
        "SELECT COUNT(*) FROM AccLevel3 A "
        "JOIN AccLevel2 S ON S.Level2ID = A.Level2ID AND S.Level2ID = A.AccCode / 1000 "
        "JOIN AccLevel1 M ON M.TypeID = A.Level1ID AND M.TypeID = S.TypeID AND M.TypeID = "
        "A.AccCode / 100000 "
        "JOIN FSNature N ON N.NatureID = M.NatureID JOIN FS F ON F.FSID = N.FSID "
        "WHERE A.\"Default\" = 1");
    // Integer division takes the parents out of the account code: 22001003 / 1000 gives sub type
    // 22001, and / 100000 gives main type 220. An account with a missing or disagreeing parent
    // falls out of the joins. As the plain count below is also 25, no account may stand outside
    // this chain.
    EXPECT_EQ(scalarInt(chain), 25);
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(*) FROM AccLevel3")), 25);

    // Type 110 has no account among the 25, so the chain count would not notice its absence; this
    // loop does.
    for (const int typeId : {100, 110, 120, 130, 140, 210, 220, 320, 400, 500, 600})
        EXPECT_EQ(
            scalarInt(QStringLiteral("SELECT COUNT(*) FROM AccLevel1 WHERE TypeID = ?"), {typeId}),
            1)
            << typeId;
    // The condition on AccNatureTop turns away NULL as well as empty text, since comparing NULL
    // with <> is not true in SQL.
    for (const int natureId : {10, 11, 20, 21, 30, 40, 50, 60, 61, 62, 65})
        EXPECT_EQ(
            scalarInt(QStringLiteral("SELECT COUNT(*) FROM FSNature N JOIN FS F ON F.FSID = N.FSID "
                                     "WHERE N.NatureID = ? AND N.AccNatureTop <> ''"),
                      {natureId}),
            1)
            << natureId;
    // The profit row prints only when component 30 is on a balance-sheet side.
    EXPECT_LE(scalarInt(QStringLiteral("SELECT FSID FROM FSNature WHERE NatureID = 30")), 2);
}

TEST_F(StarterRowsTest, AdministratorSignsInWithAdminExactly)
{
    const QString stored =
        scalarText(QStringLiteral("SELECT Password FROM Users WHERE UserID = 1"));
    EXPECT_EQ(scalarText(QStringLiteral("SELECT UserName FROM Users WHERE UserID = 1")),
              QStringLiteral("Administrator"));
    // The stored text must not be the password itself, so it can only be checked through verify().
    // The checks after it require that letter case counts and that a null string is refused.
    EXPECT_NE(stored, QStringLiteral("admin"));
    EXPECT_TRUE(Passwords::verify(QStringLiteral("admin"), stored));
    EXPECT_FALSE(Passwords::verify(QStringLiteral("Admin"), stored));
    EXPECT_FALSE(Passwords::verify(QString(), stored));
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(*) FROM Users")), 1);
}

TEST_F(StarterRowsTest, EveryCheckedRightHasANamedRowDeniedToNobody)
{
    const int rights[] = {
        2,   12,  14,  22,  24,  25,  26,  28,  30,  32,  34,  36,  38,  41,  42,  43,  48,  50,
        52,  54,  56,  57,  58,  59,  60,  62,  64,  66,  68,  70,  74,  80,  81,  82,  84,  86,
        88,  90,  92,  94,  95,  96,  97,  98,  100, 102, 104, 106, 108, 122, 124, 126, 128, 129,
        130, 131, 132, 134, 142, 144, 152, 154, 156, 158, 161, 162, 163, 164, 165, 166, 167, 168,
        169, 170, 171, 172, 173, 174, 175, 180, 184, 186, 188, 190, 191, 192, 193, 196, 198, 199,
        200, 206, 208, 212, 213, 214, 216, 220, 224, 232, 236, 240, 242, 244, 246, 248, 252, 254};
    // Guards the list itself: a number dropped or added by mistake stops the test here, before the
    // list is compared with the table.
    ASSERT_EQ(std::size(rights), 108u);
    for (const int right : rights)
        EXPECT_FALSE(
            scalarText(QStringLiteral("SELECT RightType FROM userrights WHERE RightID = ?"),
                       {right})
                .trimmed()
                .isEmpty())
            << right;
    // Every listed right has been looked up by now, so a total of 108 leaves no room for an
    // unlisted one.
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(*) FROM UserRights")), 108);
    // The test's name makes a non-zero operator column a denial. Summing the nine columns checks a
    // whole row at once.
    EXPECT_EQ(
        scalarInt(QStringLiteral("SELECT COUNT(*) FROM UserRights WHERE Operator1 + Operator2 "
                                 "+ Operator3 + Operator4 + Operator5 + Operator6 + Operator7 "
                                 "+ Operator8 + Operator9 <> 0")),
        0);
    // As many different texts as rows means that no two rights share a name.
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(DISTINCT RightType) FROM UserRights")), 108);
}

TEST_F(StarterRowsTest, EveryDocumentKindHasANameAndAPrefix)
{
    // Kinds 11 and 51 are the opening and closing-stock documents that the financial-year test
    // looks for. A new kind has to be added here and in both counts of 28 below.
    const int kinds[] = {11, 20, 21, 22, 25, 28, 29, 30, 31, 32, 35, 38, 39, 41,
                         42, 43, 45, 47, 51, 90, 91, 92, 93, 94, 95, 98, 99, 100};
    for (const int kind : kinds)
        EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(*) FROM TranType WHERE TranType = ? "
                                           "AND Name <> '' AND short <> ''"),
                            {kind}),
                  1)
            << kind;
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(*) FROM TranType")), 28);
    // The prefixes must differ from one another; two kinds sharing one would bring this count down
    // to 27.
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(DISTINCT short) FROM TranType")), 28);
    // Joining name and prefix with a slash lets one comparison check both columns of the row.
    EXPECT_EQ(
        scalarText(QStringLiteral("SELECT Name || '/' || short FROM TranType WHERE TranType = 31")),
        QStringLiteral("Sales Tax Invoice/STI"));
}

TEST_F(StarterRowsTest, ReservedMasterRowsAndHelpTopics)
{
    EXPECT_EQ(scalarText(QStringLiteral("SELECT BrandName FROM Brands WHERE BrandID = 1")),
              QStringLiteral("None"));
    EXPECT_EQ(scalarInt(QStringLiteral(
                  "SELECT COUNT(*) FROM Regions1 R JOIN Regions2 S "
                  "ON S.Region1ID = R.Region1ID WHERE R.Region1ID = 1 AND S.Region2ID = 1")),
              1);
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(*) FROM bizsectors WHERE SectorID = 1")), 1);
    EXPECT_EQ(
        scalarInt(QStringLiteral("SELECT COUNT(*) FROM Employees WHERE EmpID = 1 AND Status = 0")),
        1);
    // LIKE without a wildcard compares the whole text but ignores letter case, so this finds the
    // category however it is spelled. The next check then requires the exact spelling Service.
    EXPECT_EQ(
        scalarInt(QStringLiteral("SELECT COUNT(*) FROM StockLevel1 WHERE CatID LIKE 'SERVICE'")),
        1);
    EXPECT_EQ(scalarText(QStringLiteral("SELECT CatID FROM StockLevel1")),
              QStringLiteral("Service"));
    for (int id = 1; id <= 6; ++id) {
        EXPECT_FALSE(scalarText(QStringLiteral("SELECT Heading FROM helpindex WHERE ID = ?"), {id})
                         .isEmpty())
            << id;
        // The topic text has to begin with a tag, so plain text or a leading blank fails.
        EXPECT_TRUE(scalarText(QStringLiteral("SELECT Matter FROM helpindex WHERE ID = ?"), {id})
                        .startsWith(u'<'))
            << id;
    }
}

} // namespace
