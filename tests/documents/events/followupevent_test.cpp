/*
 * Exercises the follow-up event core against a real data file: saving, checking, number allocation
 * and the list of event types. The fixture builds a valid event, the typed inputs and a save
 * context, and each test alters only what it is about. Saved results are judged by reading the
 * Transactions row back with plain SQL rather than through the core, so a test fails if the stored
 * columns change even when the core still agrees with itself. Masters have to be in place before
 * an event is saved, which the fixture's setup ensures.
 */
#include "datafilefixture.h"
#include "documents/common/documentmakers.h"
#include "documents/events/followupevent.h"
#include "base/documentkinds.h"
#include "domain/documentnumbers.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace meridex {
namespace {

// Tests reach another year or company by adding to these, so Year + 1 is 2 and Company + 2 is 3.
constexpr int Year = 1;
constexpr int Company = 1;

// The makers' masters (customer 12001002 "Ali Traders", vendor, bank) and events saved through
// the core entry as the window hands them over.
class FollowUpEventCore : public DataFileFixture
{
protected:
    void SetUp() override
    {
        // The base setup comes first because addMasters needs the database it opens. A fatal
        // assertion in a called function only returns from that function, so the next line stops
        // this setup too.
        DataFileFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        QString error;
        ASSERT_TRUE(DocumentMakers::addMasters(db(), &error)) << error.toStdString();
    }

    // A complete event that saves as it stands. tranNo is left untouched, which makes it a new
    // event; a test that edits sets it afterwards. An empId of 0 stands for no employee.
    static FollowUpEvent::Values event(qint64 docNo)
    {
        FollowUpEvent::Values v;
        v.docNo = docNo;
        v.date = QDate(2026, 9, 14);
        v.partyCode = QString::number(DocumentMakers::Customer);
        v.partyName = QStringLiteral("Ali Traders");
        v.address = QStringLiteral("12 Mall Road");
        v.telephone = QStringLiteral("042-111");
        v.eventType = QStringLiteral("Visit");
        v.empId = 0;
        v.details = QStringLiteral("Showed the new catalogue");
        v.locationId = 2;
        return v;
    }

    // docNoText is the number as typed, kept apart from Values::docNo so that text which is no
    // number can be tried. A loaded of 0 means a new event. The year's bounds enclose the date
    // event() uses, 14 September 2026, so the date gives no cause for refusal.
    static DocumentInputs inputs(const QString &docNoText, qint64 loaded = 0, int fyId = Year,
                                 int companyId = Company)
    {
        DocumentInputs in;
        in.scope = {fyId, companyId};
        in.docNoText = docNoText;
        in.loadedTranNo = loaded;
        in.fyStart = QDate(2026, 7, 1);
        in.fyEnd = QDate(2027, 6, 30);
        return in;
    }

    static SaveContext context(int userId, const QDateTime &now, int fyId = Year,
                               int companyId = Company)
    {
        return {fyId, companyId, userId, now, false};
    }

    // A failed save is recorded without stopping the test and gives 0, so callers that go on to
    // use the row assert that the result is not 0.
    qint64 save(const FollowUpEvent::Values &v, const SaveContext &c)
    {
        QString error;
        const auto saved = FollowUpEvent::save(db(), v, c, &error);
        EXPECT_TRUE(saved) << error.toStdString();
        return saved ? saved->tranNo : 0;
    }

    // Column names cannot be bound as parameters, so they are spliced into the statement while
    // tranNo is bound. Values come back in the order the columns were asked for, and the list is
    // empty if there is no such row; callers therefore assert the size before indexing.
    QVariantList header(qint64 tranNo, const QString &columns)
    {
        QSqlQuery row = db().query(
            QStringLiteral("SELECT %1 FROM Transactions WHERE TranNo = ?").arg(columns), {tranNo});
        QVariantList values;
        if (row.next()) {
            for (int i = 0; i < row.record().count(); ++i)
                values << row.value(i);
        }
        return values;
    }
};

// An event is one posted, uncancelled header row outside stock with every amount 0, the party
// in PartyCode and text1 to text3, and no row in any line table.
TEST_F(FollowUpEventCore, SavedAsOneHeaderRowAndNothingElse)
{
    // Counts and rows are taken before the save and compared afterwards, so the test holds
    // whatever the setup has already put in these tables.
    const QStringList lineTables = {"StockFlow", "SubTransactions", "AgingDr", "AgingCr"};
    const QString linesBefore = rowsOf(lineTables);
    const int headersBefore = scalarInt(QStringLiteral("SELECT COUNT(*) FROM Transactions"));
    FollowUpEvent::Values v = event(1);
    const qint64 tranNo = save(v, context(1, QDateTime(QDate(2026, 9, 14), QTime(9, 0))));
    ASSERT_NE(tranNo, 0);

    EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(*) FROM Transactions")), headersBefore + 1);
    EXPECT_EQ(rowsOf(lineTables), linesBefore);
    // The indexes below follow this column order, so a column added in the middle shifts every
    // later one. Desc is quoted because it is an SQL keyword.
    const QVariantList stored = header(
        tranNo, QStringLiteral("TranType, DocNo, DocNo2, TranDate, PartyCode, PartyCode2, text1, "
                               "text2, text3, Nature, EmpID, \"Desc\", Posted, Cancel, InvLedger, "
                               "LocationFrom, LocationTo, FYID, CompanyID"));
    ASSERT_EQ(stored.size(), 19);
    EXPECT_EQ(stored[0].toInt(), DocKind::FollowUpEvent);
    EXPECT_EQ(stored[1].toLongLong(), 1);
    EXPECT_EQ(stored[2].toString(), QStringLiteral("1"));
    // Only the first ten characters are compared, which leaves out any time part stored after the
    // date.
    EXPECT_EQ(stored[3].toString().left(10), QStringLiteral("2026-09-14"));
    EXPECT_EQ(stored[4].toLongLong(), DocumentMakers::Customer);
    EXPECT_EQ(stored[5].toLongLong(), 0);
    EXPECT_EQ(stored[6].toString(), QStringLiteral("Ali Traders"));
    EXPECT_EQ(stored[7].toString(), QStringLiteral("12 Mall Road"));
    EXPECT_EQ(stored[8].toString(), QStringLiteral("042-111"));
    EXPECT_EQ(stored[9].toString(), QStringLiteral("Visit"));
    EXPECT_EQ(stored[10].toLongLong(), 0);
    EXPECT_EQ(stored[11].toString(), QStringLiteral("Showed the new catalogue"));
    EXPECT_EQ(stored[12].toInt(), 1);
    EXPECT_EQ(stored[13].toInt(), 0);
    EXPECT_EQ(stored[14].toInt(), 1);
    // The single locationId of 2 is expected in both LocationFrom and LocationTo.
    EXPECT_EQ(stored[15].toInt(), 2);
    EXPECT_EQ(stored[16].toInt(), 2);
    EXPECT_EQ(stored[17].toInt(), Year);
    EXPECT_EQ(stored[18].toInt(), Company);
    // The comparison is made in SQL because NULL = 0 is not true there: an amount left NULL would
    // make the count 0, whereas toInt() would read it as 0 and let it pass.
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranNo = ? AND "
                                       "Numeric1 = 0 AND Numeric2 = 0 AND Discount = 0 AND Tax1 = "
                                       "0 AND Tax2 = 0 AND AdditionalTax = 0 AND Carriage = 0 AND "
                                       "TrAmount = 0 AND Received = 0 AND Balance = 0"),
                        {tranNo}),
              1);
}

// The checks in their order; the number is one series over every company and year, and a text
// that is not a number is refused before any number is looked up.
TEST_F(FollowUpEventCore, ChecksInTheirOrderOverEveryCompanyAndYear)
{
    // Number 7 is stored under year 2 and company 2, then the next number is asked for under year
    // 1 and company 1. The answer of 8 shows that the series ignores both.
    const qint64 elsewhere = save(
        event(7), context(1, QDateTime(QDate(2025, 1, 5), QTime(8, 0)), Year + 1, Company + 1));
    ASSERT_NE(elsewhere, 0);
    EXPECT_EQ(
        nextDocumentNumber(db(), DocKind::FollowUpEvent, Company, Year, NumberSeries::AllYears), 8);

    const QString taken = QStringLiteral(
        "This Serial No. already exists. Saving this would create duplicate values.");
    // An empty refusal means the input is accepted. The loop saves nothing, so 8 is still free
    // each time a case uses it.
    const struct
    {
        const char *name;
        QString docNoText;
        qint64 loaded;
        QString partyName;
        bool employeeValid;
        QString refusal;
        bool focusNumber;
    } cases[] = {
        {"empty number", "", 0, "Ali Traders", true,
         QStringLiteral("Serial number must be a numeric figure."), true},
        {"number with a clause", "8 OR 1=1", 0, "Ali Traders", true,
         QStringLiteral("Serial number must be a numeric figure."), true},
        {"another company's number", "7", 0, "Ali Traders", true, taken, true},
        {"no customer", "8", 0, "", true, FollowUpEvent::customerRefusal(), false},
        {"employee not listed", "8", 0, "Ali Traders", false,
         QStringLiteral("Select a correct employee or leave it blank if you do not want to save "
                        "an employee reference."),
         false},
        {"new number", "8", 0, "Ali Traders", true, {}, false},
        {"loaded event keeps its own number", "7", elsewhere, "Ali Traders", true, {}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // toLongLong() gives 0 for both the empty text and "8 OR 1=1", so those two cases differ
        // only in docNoText.
        FollowUpEvent::Values v = event(c.docNoText.toLongLong());
        // Only the name changes and partyCode stays filled, so in the "no customer" case it is the
        // empty name that brings the refusal.
        v.partyName = c.partyName;
        DocumentInputs in = inputs(c.docNoText, c.loaded);
        in.employeeValid = c.employeeValid;
        const SaveCheck check = FollowUpEvent::check(db(), v, in);
        EXPECT_EQ(check.refusal, c.refusal);
        // focusNumber matters only with a refusal; its value in the accepted cases is not
        // compared.
        if (check.refused()) {
            EXPECT_EQ(check.focusNumber, c.focusNumber);
        }
    }
}

// Saving an edit keeps who added the event and when, and stamps the editor, the editing scope
// and the default location of the editing session.
TEST_F(FollowUpEventCore, EditKeepsItsCreator)
{
    const QDateTime added(QDate(2026, 9, 14), QTime(9, 0));
    const qint64 tranNo = save(event(1), context(1, added));
    FollowUpEvent::Values v = event(1);
    // Carrying the stored tranNo turns the second save into an edit of that row. The count further
    // down is 1, where an insert would have made it 2.
    v.tranNo = tranNo;
    v.details = QStringLiteral("Ordered 300000.00 worth");
    v.locationId = 1;
    const QDateTime edited(QDate(2026, 9, 20), QTime(16, 45));
    // The editor, time, year and company all differ from those of the first save, so each stamped
    // column shows which save wrote it.
    ASSERT_NE(save(v, context(3, edited, Year + 1, Company + 1)), 0);
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType = ?"),
                        {DocKind::FollowUpEvent}),
              1);
    const QVariantList stored =
        header(tranNo, QStringLiteral("UserAdded, TimeAdded, UserEdited, TimeEdited, \"Desc\", "
                                      "FYID, CompanyID, LocationFrom"));
    ASSERT_EQ(stored.size(), 8);
    EXPECT_EQ(stored[0].toInt(), 1);
    // Date and time are matched separately, which leaves the separator and the seconds of the
    // stored text open.
    EXPECT_TRUE(stored[1].toString().startsWith(QStringLiteral("2026-09-14")))
        << stored[1].toString().toStdString();
    EXPECT_TRUE(stored[1].toString().contains(QStringLiteral("09:00")));
    EXPECT_EQ(stored[2].toInt(), 3);
    EXPECT_TRUE(stored[3].toString().startsWith(QStringLiteral("2026-09-20")));
    EXPECT_TRUE(stored[3].toString().contains(QStringLiteral("16:45")));
    EXPECT_EQ(stored[4].toString(), QStringLiteral("Ordered 300000.00 worth"));
    EXPECT_EQ(stored[5].toInt(), Year + 1);
    EXPECT_EQ(stored[6].toInt(), Company + 1);
    EXPECT_EQ(stored[7].toInt(), 1);
}

// The event types offered: every type used in any company or year, once each, in order.
TEST_F(FollowUpEventCore, EventTypesOfEveryCompanyAndYear)
{
    const QDateTime now(QDate(2026, 9, 14), QTime(9, 0));
    // Five events yield three types: "Visit" is used in two companies but listed once, and the
    // empty type is left out. "Call" comes from another year, and "Demo 50% off" has to come
    // through with its percent sign intact.
    const struct
    {
        qint64 docNo;
        const char *type;
        int fyId;
        int companyId;
    } saved[] = {{1, "Visit", Year, Company},
                 {2, "Call", Year + 1, Company},
                 {3, "Visit", Year, Company + 2},
                 {4, "", Year, Company},
                 {5, "Demo 50% off", Year, Company}};
    for (const auto &s : saved) {
        FollowUpEvent::Values v = event(s.docNo);
        v.eventType = QString::fromUtf8(s.type);
        save(v, context(1, now, s.fyId, s.companyId));
    }
    // The types were first saved as Visit, Call, Demo, so this order can only come from sorting.
    EXPECT_EQ(FollowUpEvent::eventTypes(db()),
              (QStringList{QStringLiteral("Call"), QStringLiteral("Demo 50% off"),
                           QStringLiteral("Visit")}));
}

} // namespace
} // namespace meridex
