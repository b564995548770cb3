/*
 * Checks, against a real data file, how signing in reads a session for a user, company and year,
 * how stored settings become typed values, and what the sign-in and main window queries return.
 * Tests start from the starter rows of DataFileFixture, prepare special cases with plain SQL and
 * then call SignIn or ShellQueries on the same connection. Since the fixture gives each test its
 * own file, rows deleted or a table dropped in one test cannot reach another.
 */
#include "datafilefixture.h"
#include "base/documentkinds.h"
#include "domain/session.h"
#include "platform/db/recordset.h"
#include "shell/shellqueries.h"
#include "shell/signin.h"

using namespace meridex;

namespace {

class SignInTest : public DataFileFixture
{
protected:
    // ASSERT_TRUE returns from this helper only: after a failed statement the test is marked as
    // failed, but its body goes on.
    void exec(const QString &sql, const QVariantList &params = {})
    {
        QString error;
        ASSERT_TRUE(db().exec(sql, params, &error)) << error.toStdString();
    }

    // Reads the id from the file, so the tests depend on no fixed number for the starter year; an
    // empty table would give 0.
    int firstYear() { return scalarInt(QStringLiteral("SELECT MIN(FYID) FROM FinancialYear")); }
};

// A second company and a second year in the file: every member comes from their own rows, not
// from company 1 or the first year.
TEST_F(SignInTest, ReadsTheSessionOfASecondCompanyAndYear)
{
    exec(QStringLiteral(
        "INSERT INTO FinancialYear (FYID, FinancialYearStart, FinancialYearEnd, Abbreviation)"
        " VALUES (7, '2031-07-01', '2032-06-30', '2031-32')"));
    exec(QStringLiteral("INSERT INTO Users (UserID, UserName, Password) VALUES (3, 'clerk', '')"));
    // An UPDATE rather than an INSERT: company 2 must already be among the starter rows. An UPDATE
    // that matches no row still counts as success, so a missing company would only show in the
    // checks below.
    exec(QStringLiteral(
        "UPDATE Companies SET name = 'Second Traders', address = '2 Canal Bank', telephones = "
        "'042-55',"
        " fax = NULL, email = 'two@x.pk', salestaxreg = 'GST-2', ntn = '', Status = 0, "
        "StockMovement = 12,"
        " currencyname = 'Dollars', ccode = '$', stocklocationid = 2, QF = 3, QTM = 700, POF = 2,"
        " POTM = 800, DCF = 2, DCTM = 900, SIF = 4, SITM = 1000, SIFtax = 5, SITMtax = 1100"
        " WHERE CompanyID = 2"));

    QString error;
    const std::optional<Session> session = SignIn::readSession(db(), 3, 2, 7, &error);
    ASSERT_TRUE(session) << error.toStdString();
    EXPECT_EQ(session->CompanyID, 2);
    EXPECT_EQ(session->FYID, 7);
    EXPECT_EQ(session->FYStart, QDate(2031, 7, 1));
    EXPECT_EQ(session->FYEnd, QDate(2032, 6, 30));
    EXPECT_EQ(session->MDXUser, 3);
    EXPECT_EQ(session->UName, QStringLiteral("clerk"));
    EXPECT_FALSE(session->isAdministrator());
    EXPECT_FALSE(session->MDXWelcome); // the main window asks right 2 when it loads
    EXPECT_EQ(session->BizName, QStringLiteral("Second Traders"));
    EXPECT_EQ(session->BizAdd, QStringLiteral("2 Canal Bank"));
    // The label is added on reading and is not stored: '042-55' in the file comes back as "Tel:
    // 042-55".
    EXPECT_EQ(session->BizTel, QStringLiteral("Tel: 042-55"));
    EXPECT_EQ(session->BizEMail, QStringLiteral("E-Mail: two@x.pk"));
    EXPECT_EQ(session->BizGST, QStringLiteral("G.S.T. Regn. No: GST-2"));
    // An empty registration number gives no text at all, not a label with nothing after it.
    EXPECT_EQ(session->BizNTN, QString());
    EXPECT_EQ(session->AutoPost, Posting::Manual);
    // The stored 12 switches on the first and fourth flags; company 1 below has the second and
    // fifth.
    EXPECT_EQ(session->StockMovement, (StockMovementFlags{true, false, false, true, false}));
    EXPECT_EQ(session->CurrencyName, QStringLiteral("Dollars"));
    EXPECT_EQ(session->CurrencySymbol, QStringLiteral("$"));
    EXPECT_EQ(session->SLocation, 2);
    // Both arrays follow the same order, so the index in a failure message names the member: index
    // 7 is InvoiceTM, stored as SITM = 1000.
    const int layouts[] = {session->QuoteType,   session->QuoteTM,   session->POType,
                           session->POTM,        session->DCType,    session->DCTM,
                           session->InvoiceType, session->InvoiceTM, session->InvoiceTypeTax,
                           session->InvoiceTMTax};
    const int expected[] = {3, 700, 2, 800, 2, 900, 4, 1000, 5, 1100};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(layouts[i], expected[i]) << "layout member " << i;

    // Company 1 and the first year keep their own (starter) values.
    const std::optional<Session> first = SignIn::readSession(db(), 1, 1, firstYear(), &error);
    ASSERT_TRUE(first) << error.toStdString();
    EXPECT_EQ(first->BizName, QStringLiteral("Company 1"));
    EXPECT_EQ(first->AutoPost, Posting::Automatic);
    EXPECT_EQ(first->StockMovement, (StockMovementFlags{false, true, false, false, true}));
    EXPECT_EQ(first->QuoteType, 1);
    EXPECT_EQ(first->InvoiceTypeTax, 3);
    EXPECT_NE(first->FYStart, session->FYStart);
    EXPECT_TRUE(first->isAdministrator());
}

TEST_F(SignInTest, AUserCompanyOrYearNotInTheFileIsRefusedWithAReason)
{
    struct Case
    {
        int user, company, year;
        const char *reason;
    };
    const int year = firstYear();
    // Each case has one id that is not in the file and two that are, so the reason can only come
    // from that one id.
    const Case cases[] = {{9, 1, year, "There is no user 9."},
                          {1, 42, year, "There is no company 42."},
                          {1, 1, 99, "There is no financial year 99."}};
    for (const Case &c : cases) {
        // A fresh text for each case, so that a reason left by the case before cannot satisfy the
        // check.
        QString error;
        EXPECT_FALSE(SignIn::readSession(db(), c.user, c.company, c.year, &error));
        EXPECT_EQ(error, QString::fromLatin1(c.reason));
    }
}

// The stored yes/no is read one way: any number but 0 is a yes, as the posting box shows it;
// only null and 0 are a no.
TEST_F(SignInTest, PostingIsReadAsAYesNo)
{
    // The text "0" counts as the number 0, so it is a no although the string is not empty.
    const std::pair<QVariant, Posting> cases[] = {
        {QVariant(), Posting::Manual}, {0, Posting::Manual},
        {1, Posting::Automatic},       {2, Posting::Automatic},
        {-1, Posting::Automatic},      {QStringLiteral("0"), Posting::Manual},
    };
    for (const auto &[stored, posting] : cases)
        EXPECT_EQ(postingOf(stored), posting) << stored.toString().toStdString();

    // The file itself holds only a yes or a no.
    EXPECT_FALSE(db().exec(QStringLiteral("UPDATE Companies SET Status = 2 WHERE CompanyID = 1")));
}

TEST_F(SignInTest, StockMovementFlagsAnswerPerDocumentKind)
{
    const StockMovementFlags flags = StockMovementFlags::fromStored(12);
    struct Case
    {
        int kind;
        bool moves;
    };
    const Case cases[] = {
        {DocKind::InwardGatePass, true},  {DocKind::PurchaseTaxBill, false},
        {DocKind::PurchaseBill, false},   {DocKind::OutwardGatePass, false},
        {DocKind::DeliveryChallan, true}, {DocKind::SalesTaxInvoice, false},
        {DocKind::SaleInvoice, false},    {DocKind::InventoryAddition, true},
        {DocKind::SaleReturn, true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(flags.moves(c.kind), c.moves) << c.kind;
        EXPECT_EQ(flags.keptOut(c.kind), !c.moves) << c.kind;
    }
    // Text as the file may hold it, and a value that names no kind.
    EXPECT_EQ(StockMovementFlags::fromStored(QStringLiteral("21")),
              (StockMovementFlags{false, true, true, false, false}));
    // Text that is no number and a negative number both give the default flags rather than a
    // partial reading.
    EXPECT_EQ(StockMovementFlags::fromStored(QStringLiteral("abc")), StockMovementFlags{});
    EXPECT_EQ(StockMovementFlags::fromStored(-12), StockMovementFlags{});
}

TEST_F(SignInTest, RightsColumnOfTheUser)
{
    // Users 2 to 10 map to a column numbered one lower, so user 10 gets Operator9. The
    // administrator (1) and the ids just outside the range get an empty name.
    const std::pair<int, const char *> cases[] = {
        {1, ""}, {2, "Operator1"}, {10, "Operator9"}, {11, ""}, {0, ""}};
    for (const auto &[user, column] : cases) {
        Session session;
        session.MDXUser = user;
        EXPECT_EQ(session.rightsColumn(), QString::fromLatin1(column)) << user;
    }
}

TEST_F(SignInTest, ClosingStockGoesToTheCompanyThatSignsInForItsYearOnly)
{
    const int year = firstYear();
    const QString closing =
        QStringLiteral("SELECT CompanyID FROM Transactions WHERE TranType = 51 AND FYID = ?");
    // Company 1 must hold the year's document of type 51 at the start, so that the 3 read
    // afterwards proves that the claim moved it.
    ASSERT_EQ(scalarInt(closing, {year}), 1);
    QString error;
    ASSERT_TRUE(SignIn::claimClosingStock(db(), 3, year, &error)) << error.toStdString();
    EXPECT_EQ(scalarInt(closing, {year}), 3);
    // A year without its document hands nothing over and is no failure.
    const QString before = rowsOf({QStringLiteral("Transactions")});
    EXPECT_TRUE(SignIn::claimClosingStock(db(), 4, 99, &error)) << error.toStdString();
    EXPECT_EQ(rowsOf({QStringLiteral("Transactions")}), before);
}

TEST_F(SignInTest, ListsDefaultsAndTheMainWindowsRows)
{
    RecordSet defaults, companies, years, users;
    QString error;
    ASSERT_TRUE(SignIn::openLists(db(), defaults, companies, years, users, &error))
        << error.toStdString();
    EXPECT_EQ(companies.recordCount(), 1); // only the active starter company
    EXPECT_EQ(users.recordCount(), 1);

    ASSERT_TRUE(SignIn::saveDefaults(db(), 1, firstYear(), 1, &error)) << error.toStdString();
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT fyid FROM businessinfo")), firstYear());

    // Two answers in one: an empty optional means the read failed, and the bool inside says
    // whether the kind has a row. Hence known is asserted before *known is read.
    std::optional<bool> known = ShellQueries::hasDocumentKind(db(), DocKind::BillOfMaterial);
    ASSERT_TRUE(known);
    EXPECT_TRUE(*known);
    // Type 95 is the bill of material's row; once it is gone the same question gets a no, so the
    // answer follows the table.
    exec(QStringLiteral("DELETE FROM TranType WHERE TranType = 95"));
    known = ShellQueries::hasDocumentKind(db(), DocKind::BillOfMaterial);
    ASSERT_TRUE(known);
    EXPECT_FALSE(*known);

    RecordSet accounts;
    ASSERT_TRUE(ShellQueries::openAccountList(accounts, db(), &error)) << error.toStdString();
    EXPECT_EQ(accounts.recordCount(), scalarInt(QStringLiteral("SELECT COUNT(*) FROM AccLevel3")));
    RecordSet right;
    ASSERT_TRUE(ShellQueries::openRightRow(right, db(), 2, &error)) << error.toStdString();
    EXPECT_EQ(right.recordCount(), 1);
    // The same record set is opened again, and its old row must go. A right that does not exist is
    // no error: the open succeeds with no rows.
    ASSERT_TRUE(ShellQueries::openRightRow(right, db(), 99999, &error)) << error.toStdString();
    EXPECT_EQ(right.recordCount(), 0);

    // A read the engine refuses says so.
    exec(QStringLiteral("DROP TABLE HelpIndex"));
    RecordSet topic;
    EXPECT_FALSE(ShellQueries::openHelpTopic(topic, db(), 1, &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
