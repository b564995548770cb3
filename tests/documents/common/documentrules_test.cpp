/*
 * Checks how documents are numbered and which messages refuse a save. The numbering test works on
 * the fixture's database: it adds headers through TestData::addDocument and then asks for the next
 * number and for numbers in use. The other tests pass literal values only, so they need no rows.
 * In the message checks an empty string means that the value passed.
 */
#include "datafilefixture.h"
#include "documents/common/documentstestdata.h"
#include "domain/documentchecks.h"
#include "domain/documentnumbers.h"
#include "platform/db/connection.h"

#include <QDate>
#include <gtest/gtest.h>

namespace meridex {
namespace {

using DocumentNumbers = DataFileFixture;

TEST_F(DocumentNumbers, HighestOfTheSeriesPlusOneIgnoringOtherCompaniesAndYears)
{
    Connection &connection = mDb;
    // Must come before the rows are added: with nothing stored in the series the first number is
    // 1.
    EXPECT_EQ(nextDocumentNumber(connection, 41, 1, 1), 1);

    // Stores 1 to 6 and 8. The highest plus one is 9, while counting rows would give 8 and filling
    // the gap 7, so the expected 9 tells the three apart.
    for (int docNo = 1; docNo <= 8; ++docNo) {
        if (docNo != 7)
            TestData::addDocument(connection, 41, docNo, 1, 1);
    }
    TestData::addDocument(connection, 41, 50, 2, 1); // another company
    TestData::addDocument(connection, 41, 60, 1, 2); // another year
    TestData::addDocument(connection, 31, 70, 1, 1); // another kind
    EXPECT_EQ(nextDocumentNumber(connection, 41, 1, 1), 9);
    EXPECT_EQ(nextDocumentNumber(connection, 41, 2, 1), 51);
    // The 60 of year 2 now counts and gives 61; the 70 still does not, being of kind 31.
    EXPECT_EQ(nextDocumentNumber(connection, 41, 1, 1, NumberSeries::AllYears), 61);

    EXPECT_EQ(documentNumberUsed(connection, 41, 8, 1, 1), true);
    EXPECT_EQ(documentNumberUsed(connection, 41, 7, 1, 1), false); // a gap is free, not proposed
    EXPECT_EQ(documentNumberUsed(connection, 41, 50, 1, 1), false);
    // 50 is stored only for company 2, so with AllYears a number counts as used across companies
    // too.
    EXPECT_EQ(documentNumberUsed(connection, 41, 50, 1, 1, NumberSeries::AllYears), true);
}

TEST(DocumentChecks, RefusalMessages)
{
    const QString numeric = QStringLiteral("Serial number must be a numeric figure.");
    EXPECT_EQ(DocumentChecks::numberIsNumeric(QString()), numeric);
    EXPECT_EQ(DocumentChecks::numberIsNumeric(QStringLiteral("12a")), numeric);
    EXPECT_EQ(DocumentChecks::numberIsNumeric(QStringLiteral("1.5")), numeric);
    // All digits and within the range of a 32-bit int, yet refused: the rule is tighter than what
    // an int can hold.
    EXPECT_EQ(DocumentChecks::numberIsNumeric(QStringLiteral("1234567890")), numeric);
    EXPECT_TRUE(DocumentChecks::numberIsNumeric(QStringLiteral("00012")).isEmpty());
    EXPECT_EQ(DocumentChecks::documentNumber(QStringLiteral("00012")), 12);

    const QString duplicate = QStringLiteral(
        "This Serial No. already exists. Saving this would create duplicate values.");
    EXPECT_EQ(DocumentChecks::numberIsFree(true, true, 5, 0), duplicate);   // new document
    EXPECT_EQ(DocumentChecks::numberIsFree(true, false, 6, 5), duplicate);  // renumbered
    EXPECT_TRUE(DocumentChecks::numberIsFree(true, false, 5, 5).isEmpty()); // finds itself
    EXPECT_TRUE(DocumentChecks::numberIsFree(false, true, 5, 0).isEmpty());

    const QDate start(2024, 7, 1), end(2025, 6, 30);
    // Both end dates belong to the year; one day beyond either end brings that end's own message.
    EXPECT_TRUE(DocumentChecks::dateInYear(start, start, end).isEmpty());
    EXPECT_TRUE(DocumentChecks::dateInYear(end, start, end).isEmpty());
    EXPECT_EQ(DocumentChecks::dateInYear(start.addDays(-1), start, end),
              QStringLiteral("Transaction date cannot be before starting date of financial year."));
    EXPECT_EQ(DocumentChecks::dateInYear(end.addDays(1), start, end),
              QStringLiteral("Transaction date cannot be after ending date of financial year."));

    EXPECT_EQ(DocumentChecks::employee(false),
              QStringLiteral("Select a correct employee or leave it blank if you do not want to "
                             "save an employee reference."));
    EXPECT_EQ(DocumentChecks::totalsEqual(QStringLiteral("100.01"), QStringLiteral("100.00")),
              QStringLiteral("Totals of debits and credits must be equal."));
    EXPECT_TRUE(
        DocumentChecks::totalsEqual(QStringLiteral("100.00"), QStringLiteral("100.00")).isEmpty());
}

TEST(SaveDecision, RepostTable)
{
    struct Case
    {
        bool isNew, posted, postEnabled;
        Posting autoPost;
        SaveDecision expected;
    };
    // Row 5 is the only one that asks. Each other row differs from it in exactly one input, so a
    // failing row names the condition that was lost.
    const Case cases[] = {
        {true, true, false, Posting::Manual, SaveDecision::Save},       // 1 new voucher
        {false, false, false, Posting::Manual, SaveDecision::Save},     // 2 loaded, not posted
        {false, true, true, Posting::Manual, SaveDecision::Save},       // 3 the user may post
        {false, true, false, Posting::Automatic, SaveDecision::Save},   // 4 automatic posting
        {false, true, false, Posting::Manual, SaveDecision::AskRepost}, // 5 re-post question
    };
    int number = 0;
    for (const Case &c : cases) {
        ++number;
        EXPECT_EQ(saveDecision(c.isNew, c.posted, c.postEnabled, c.autoPost), c.expected)
            << "case " << number;
    }
}

} // namespace
} // namespace meridex
