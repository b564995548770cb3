/*
 * Checks the reads behind document browsing, loading, searching, pick lists and item look-ups
 * against a real database. A test puts rows in through the fixture's helpers, calls the query
 * functions on the shared connection mDb and compares what comes back with values worked out by
 * hand. The checks repeatedly keep two outcomes apart: a read that finds nothing answers with 0 or
 * an empty value, while a read that fails answers with no value and a text in the error string.
 * Expected lists are compared in order, so they pin the sorting as well as the contents.
 */
#include "documents/common/documentqueries.h"
#include "documents/common/itemqueries.h"
#include "documents/sales/salesfixture.h"
#include "platform/db/pickquery.h"
#include "platform/report/queryrows.h"

using namespace meridex;

namespace {

// Adds to the sales fixture the set of kind 31 documents that the browsing and search tests share,
// and a helper that steps through such a set in both directions.
class DocumentQueriesTest : public SalesFixture
{
protected:
    // Company and Year are filled in for both series, but they narrow the set under CompanyYear
    // and not under AllYears, so one helper serves both halves of the browsing test.
    HeaderSet invoices(NumberSeries series = NumberSeries::CompanyYear) const
    {
        return {31, series, Company, Year};
    }

    // The set walked forward from its first document and backward from its last.
    std::pair<QList<qint64>, QList<qint64>> walk(const HeaderSet &set)
    {
        // The backward pass runs first because it needs just the last document, and prepending
        // puts its result in ascending order, ready to compare with the forward list. A neighbour
        // of 0 or a missing value ends either loop.
        QList<qint64> forward;
        QList<qint64> backward;
        const std::optional<qint64> last = lastInHeaderSet(mDb, set, &mError);
        EXPECT_TRUE(last) << mError.toStdString();
        for (qint64 at = last.value_or(0); at > 0;
             at = neighbourInHeaderSet(mDb, set, at, false, &mError).value_or(0))
            backward.prepend(at);
        // The forward pass starts from the lowest document the backward pass reached. For an empty
        // set value(0) gives 0, so the loop does not run and both lists stay empty.
        for (qint64 at = backward.value(0); at > 0;
             at = neighbourInHeaderSet(mDb, set, at, true, &mError).value_or(0))
            forward.append(at);
        return {forward, backward};
    }
};

// Browsing runs by number, then key; other kinds, years and companies stay out unless the kind
// numbers over all years.
TEST_F(DocumentQueriesTest, HeaderSetBrowsesTheKindsDocumentsByNumberThenKey)
{
    // Number 3 is stored before 1 and 2, so a walk in order of insertion would give a different
    // list from the one expected below.
    const qint64 third = document(31, 3);
    const qint64 first = document(31, 1);
    const qint64 secondA = document(31, 2);
    const qint64 secondB = document(31, 2); // a repeated number: ordered by key
    const qint64 otherYear = document(31, 1, {}, 0, {}, OtherYear);
    const qint64 otherCompany = document(31, 9, {}, 0, {}, OtherCompany);
    document(32, 4); // another kind

    const auto [forward, backward] = walk(invoices());
    EXPECT_EQ(forward, (QList<qint64>{first, secondA, secondB, third}));
    EXPECT_EQ(backward, forward);

    struct Case
    {
        // The two flags are the expected membership of tranNo under the CompanyYear series and
        // under the AllYears series.
        qint64 tranNo;
        bool companyYear;
        bool allYears;
    };
    for (const Case &c :
         {Case{third, true, true}, Case{otherYear, false, true}, Case{otherCompany, false, true},
          Case{0, false, false}, Case{999999, false, false}}) {
        EXPECT_EQ(headerSetHas(mDb, invoices(), c.tranNo, &mError), c.companyYear) << c.tranNo;
        EXPECT_EQ(headerSetHas(mDb, invoices(NumberSeries::AllYears), c.tranNo, &mError),
                  c.allYears)
            << c.tranNo;
    }
    // The six are the four invoices of this company and year plus the ones from the other year and
    // the other company. The kind 32 document stays out, as the kind still bounds the set when the
    // years do not.
    EXPECT_EQ(walk(invoices(NumberSeries::AllYears)).first.size(), 6);

    // No document of kind 33 was stored. The answer must be a present 0, since a missing value
    // means that the read failed.
    const HeaderSet empty{33, NumberSeries::CompanyYear, Company, Year};
    EXPECT_EQ(lastInHeaderSet(mDb, empty, &mError), 0);
}

TEST_F(DocumentQueriesTest, ABrowsingReadThatFailsSaysSoInsteadOfAnsweringNone)
{
    document(31, 1);
    mDb.exec(QStringLiteral("ALTER TABLE Transactions RENAME TO Gone"));
    QString error;
    EXPECT_FALSE(headerSetHas(mDb, invoices(), 1, &error));
    EXPECT_FALSE(error.isEmpty());
    // On an optional, EXPECT_FALSE asks whether a value is present. A returned 0, the answer for
    // an empty set, would therefore fail this check.
    EXPECT_FALSE(lastInHeaderSet(mDb, invoices()));
    EXPECT_FALSE(neighbourInHeaderSet(mDb, invoices(), 1, true));
    EXPECT_FALSE(documentHeader(mDb, 1));
}

TEST_F(DocumentQueriesTest, AStoredDocumentLoadsItsHeaderAndLines)
{
    const qint64 tranNo = document(31, 125);
    stockLine(tranNo, "MED010001", "B1", "2027-01-31", 0, 12.125);
    stockLine(tranNo, "MED010002", {}, {}, 0, 3);
    const auto header = documentHeader(mDb, tranNo, &mError);
    ASSERT_TRUE(header) << mError.toStdString();
    EXPECT_EQ(header->value(QStringLiteral("DocNo")).toLongLong(), 125);
    // An unknown document is not an error: the header is present but has no fields.
    EXPECT_TRUE(documentHeader(mDb, tranNo + 100)->isEmpty());

    // The SQL selects the first two fields while lineRows is asked for all three. The unselected
    // one must come back as an invalid value in its own place, so positions in a row keep matching
    // the field list. The condition StockOut > 5 drops the line of 3 and keeps the one of 12.125.
    const QStringList fields{"ItemCode", "StockOut", "NoSuchField"};
    const auto rows = lineRows(mDb, stockLinesSql(fields.mid(0, 2), QStringLiteral("StockOut > 5")),
                               {tranNo}, fields, &mError);
    ASSERT_TRUE(rows) << mError.toStdString();
    ASSERT_EQ(rows->size(), 1);
    EXPECT_EQ(rows->at(0).value(0).toString(), QStringLiteral("MED010001"));
    EXPECT_DOUBLE_EQ(rows->at(0).value(1).toDouble(), 12.125);
    EXPECT_FALSE(rows->at(0).value(2).isValid());
}

TEST_F(DocumentQueriesTest, ListsOfferActiveEmployeesAndLocationsByName)
{
    // Zafar is added before Asif with a lower id, so order by id and order by name differ. Status
    // 1 takes an employee off the list.
    addRow("Employees", {"EmpID", "EmpName", "Status"}, {2, "Zafar", 0});
    addRow("Employees", {"EmpID", "EmpName", "Status"}, {3, "Asif", 0});
    addRow("Employees", {"EmpID", "EmpName", "Status"}, {4, "Left Already", 1});
    addRow("Employees", {"EmpID", "EmpName"}, {5, "Bashir"}); // no status: in service
    const auto employees = activeEmployees(mDb, &mError);
    ASSERT_TRUE(employees) << mError.toStdString();
    QStringList names;
    for (const ListEntry &e : *employees)
        names << e.name;
    // "Office" is not added here; it comes with the fixture's own rows and sorts among the others.
    EXPECT_EQ(names, (QStringList{"Asif", "Bashir", "Office", "Zafar"}));

    const auto locations = stockLocations(mDb, &mError);
    ASSERT_TRUE(locations);
    ASSERT_EQ(locations->size(), 2);
    EXPECT_EQ(locations->at(0).name, QStringLiteral("Main Store"));
    EXPECT_EQ(locations->at(1).id.toInt(), 2); // "Shop"
}

TEST_F(DocumentQueriesTest, TheDefaultTextIsStoredForTheSignedInCompanyOnly)
{
    ASSERT_TRUE(saveCompanyText(mDb, 2, QStringLiteral("termsinvoice"),
                                QStringLiteral("Goods once sold are not taken back."), &mError))
        << mError.toStdString();
    EXPECT_EQ(scalarText("SELECT termsinvoice FROM Companies WHERE CompanyID = 2"),
              QStringLiteral("Goods once sold are not taken back."));
    // Counting the companies that have a text shows that the update stayed within one row.
    EXPECT_EQ(scalarInt("SELECT COUNT(*) FROM Companies WHERE termsinvoice <> ''"), 1);
}

// The search lists one company's year; a typed % or _ is literal unless the field takes the
// operator's wildcards; amounts match to the cent.
TEST_F(DocumentQueriesTest, SearchCriteriaMatchAsTheirFieldsSay)
{
    auto invoice = [&](qint64 docNo, const char *party, double amount, int flags = 0) {
        const qint64 tranNo = document(31, docNo, {}, 0, QString::fromLatin1(party), flags);
        mDb.exec(QStringLiteral("UPDATE Transactions SET TrAmount = ? WHERE TranNo = ?"),
                 {amount, tranNo});
    };
    invoice(1, "Ali 50% Traders", 100000.0);
    invoice(2, "Ali 500 Traders", 300000.0);
    invoice(3, "ali_traders", 1e6);
    invoice(4, "Ali Traders", 5e7, OtherYear);
    using DocumentSearchQuery::Match;
    struct Case
    {
        Match match;
        const char *column;
        QVariant value;
        QList<qint64> docNos;
    };
    // Invoice 2 shows whether % was taken literally: "50%" as a wildcard would also find "Ali 500
    // Traders", as the Pattern case does. Text ignores case, so ALI_TRADERS finds invoice 3.
    // Amounts are compared after rounding to cents: 300000.004 comes to 300000.00 and matches,
    // 300000.006 comes to 300000.01 and does not. Invoice 4 also contains "Traders", but its year
    // keeps it out of the last case.
    const QList<Case> cases{
        {Match::Contains, "Transactions.Text1", "50%", {1}},
        {Match::Contains, "Transactions.Text1", "_", {3}},
        {Match::Text, "Transactions.Text1", "ALI_TRADERS", {3}},
        {Match::Pattern, "Transactions.Text1", "Ali 50%", {1, 2}},
        {Match::Pattern, "Transactions.Text1", "ali_traders", {3}},
        {Match::Equal, "Transactions.DocNo", 2.0, {2}},
        {Match::Amount, "Transactions.TrAmount", 300000.004, {2}},
        {Match::Amount, "Transactions.TrAmount", 300000.006, {}},
        {Match::Contains, "Transactions.Text1", "Traders", {1, 2, 3}},
    };
    const HeaderSet set = invoices();
    for (const Case &c : cases) {
        // The same criterion goes to the listing and to the count, which must agree on the number
        // of documents found.
        const auto criterion =
            DocumentSearchQuery::criterion(c.match, QString::fromLatin1(c.column), c.value);
        const ReportQuery query = DocumentSearchQuery::query(
            QStringLiteral("Transactions.DocNo AS DocNo, ") + DocumentSearchQuery::auditColumns(),
            DocumentSearchQuery::standardJoins(), set, criterion);
        // A page of 100 holds all the invoices stored here, so this one page is the whole result.
        const auto page = queryPage(mDb, query, 0, 100);
        ASSERT_TRUE(page) << c.column;
        QList<qint64> docNos;
        for (const QVariantList &row : *page)
            docNos << row.value(0).toLongLong();
        EXPECT_EQ(docNos, c.docNos) << c.value.toString().toStdString();
        EXPECT_EQ(DocumentSearchQuery::count(mDb, set, criterion, &mError), c.docNos.size())
            << c.value.toString().toStdString();
    }
}

TEST_F(DocumentQueriesTest, PagesOfAQueryComeInOrderWithTheirFieldNames)
{
    for (int n = 1; n <= 7; ++n)
        document(31, n);
    const ReportQuery query{QStringLiteral("SELECT DocNo, TranType AS Kind FROM Transactions "
                                           "WHERE TranType = ?"),
                            {31},
                            QStringLiteral("DocNo")};
    QHash<QString, int> fields;
    // Skipping 3 rows and taking 3 of the seven gives numbers 4, 5 and 6.
    const auto page = queryPage(mDb, query, 3, 3, &fields);
    ASSERT_TRUE(page);
    ASSERT_EQ(page->size(), 3);
    EXPECT_EQ(page->at(0).value(0).toInt(), 4);
    EXPECT_EQ(page->at(2).value(0).toInt(), 6);
    // Field names are keyed in lower case, so the alias Kind is found as "kind" at column 1. The
    // default of -1 makes a missing name fail instead of passing for a column.
    EXPECT_EQ(fields.value(QStringLiteral("kind"), -1), 1);
    // After 6 skipped rows one is left, so the last page is shorter than the size asked for.
    EXPECT_EQ(queryPage(mDb, query, 6, 3)->size(), 1);
}

TEST_F(DocumentQueriesTest, PickEntriesTakeTypedWildcardsOnlyWhereTheListSaysSo)
{
    addRow("AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"},
           {12001004, "100% Cotton", 120, 12001});
    // Entries are keyed by lower-case field names, hence "acccode". A failed read is reported and
    // then counts as an empty list, so the optional is not dereferenced without a value.
    auto codes = [&](const PickQuery &query, const QString &typed) {
        QList<qint64> found;
        const auto entries = pickEntries(mDb, query, typed, &mError);
        EXPECT_TRUE(entries) << mError.toStdString();
        for (const QVariantMap &entry : entries.value_or(QList<QVariantMap>()))
            found << entry.value(QStringLiteral("acccode")).toLongLong();
        return found;
    };
    PickQuery customers = accountPickQuery({120});
    EXPECT_EQ(codes(customers, {}), (QList<qint64>{WalkIn, Customer, OtherCustomer, 12001004}));
    // Without typed wildcards the % must stand in the name itself, as it does in "100% Cotton".
    EXPECT_EQ(codes(customers, QStringLiteral("0%")), (QList<qint64>{12001004}));
    EXPECT_EQ(codes(customers, QStringLiteral("bilal")), (QList<qint64>{OtherCustomer}));
    // From here % stands for any run of characters: "1%cotton" spans the "00% " in "100% Cotton",
    // a name that does not contain the typed text literally.
    customers.typedWildcards = true;
    EXPECT_EQ(codes(customers, QStringLiteral("1%cotton")), (QList<qint64>{12001004}));
    // An empty list of main types sets no limit. Type 120 alone gave four accounts above, so more
    // than four shows that other types came in.
    EXPECT_TRUE(codes(accountPickQuery({}), {}).size() > 4); // every main type
}

// A stored line takes what its document took out of stock: nothing while the document does not
// count (unposted, as a converted invoice waiting for its batches; cancelled; kept out of stock;
// of another year), its item and batch all the same.
TEST_F(DocumentQueriesTest, AStoredLineTakesOnlyWhatItsCountedDocumentTookOut)
{
    struct Case
    {
        const char *name;
        int flags;
        double takes;
    };
    for (const Case &c :
         {Case{"counted", 0, 4}, Case{"unposted", Unposted, 0}, Case{"cancelled", Cancelled, 0},
          Case{"kept out of stock", NoStock, 0}, Case{"of another year", OtherYear, 0}}) {
        SCOPED_TRACE(c.name);
        const qint64 invoice = document(31, 1, {}, 0, {}, c.flags);
        stockLine(invoice, "MED010001", "B-7", {}, 0, 4);
        // Each pass adds another invoice with number 1 to the same data, so the line is found by
        // its TranNo. The invoice has a single line, which makes the FlowId unambiguous.
        const qint64 flow = scalarInt("SELECT FlowId FROM StockFlow WHERE TranNo = ?", {invoice});
        const auto take = storedLineTake(mDb, scope(), QStringLiteral("StockOut"), flow, &mError);
        ASSERT_TRUE(take) << mError.toStdString();
        EXPECT_DOUBLE_EQ(take->quantity, c.takes);
        EXPECT_EQ(take->itemCode, QStringLiteral("MED010001"));
        EXPECT_EQ(take->batchNo, QStringLiteral("B-7"));
    }
}

TEST_F(DocumentQueriesTest, ItemLookUpsTakeExactCodesAndTheCompanysBatches)
{
    // The two codes with wildcards would match MED010001 under a LIKE comparison, so finding
    // nothing shows that the code is compared as a whole.
    EXPECT_TRUE(catalogueItem(mDb, QStringLiteral("MED010001")));
    EXPECT_FALSE(catalogueItem(mDb, QStringLiteral("MED01000%")));
    EXPECT_FALSE(catalogueItem(mDb, QStringLiteral("MED01000_")));

    const qint64 opening = document(11);
    stockLine(opening, "MED010001", "B-7", "2027-01-31", 10, 0);
    stockLine(opening, "MED010001", "B-7", "2027-03-31", 5, 0); // later line: its expiry wins
    stockLine(opening, "MED010001", "B-8", {}, 5, 0);           // no expiry: never proposed
    stockLine(document(11, 1, {}, 0, {}, OtherCompany), "MED010001", "B-9", "2028-01-31", 5, 0);
    struct Case
    {
        const char *batch;
        const char *expiry; // nullptr: none
    };
    // "b-7" is found whatever its case and comes back as stored. B-9 has an expiry but belongs to
    // the other company, and "B-%" is not read as a pattern.
    for (const Case &c : {Case{"b-7", "2027-03-31"}, Case{"B-8", nullptr}, Case{"B-9", nullptr},
                          Case{"B-%", nullptr}}) {
        QString error;
        const auto batch = batchWithExpiry(mDb, Company, QStringLiteral("MED010001"),
                                           QString::fromLatin1(c.batch), &error);
        // Having no batch to propose is an ordinary answer, so the error must stay empty in the
        // cases without one too.
        EXPECT_TRUE(error.isEmpty());
        ASSERT_EQ(batch.has_value(), c.expiry != nullptr) << c.batch;
        if (batch) {
            EXPECT_EQ(batch->batchNo, QStringLiteral("B-7"));
            EXPECT_EQ(batch->expiry, QString::fromLatin1(c.expiry));
        }
    }

    // The take is now read from the StockIn column, for a line that brought 5 in. B-8 has no
    // expiry, yet its line still reports its batch number.
    const qint64 flow = scalarInt("SELECT MAX(FlowId) FROM StockFlow WHERE BatchNo = 'B-8'");
    const auto take = storedLineTake(mDb, scope(), QStringLiteral("StockIn"), flow, &mError);
    ASSERT_TRUE(take) << mError.toStdString();
    EXPECT_DOUBLE_EQ(take->quantity, 5);
    EXPECT_EQ(take->batchNo, QStringLiteral("B-8"));
    // A line number beyond those stored gives a present result with quantity 0, not a failure.
    const auto none =
        storedLineTake(mDb, scope(), QStringLiteral("StockOut"), flow + 1000, &mError);
    ASSERT_TRUE(none);
    EXPECT_DOUBLE_EQ(none->quantity, 0);

    // The heading for an unknown code is likewise present but has an empty item code, and the % is
    // not used as a wildcard.
    const auto missing =
        itemPanelHeading(mDb, QStringLiteral("MED01000%"), QStringLiteral("SellingPrice"), &mError);
    ASSERT_TRUE(missing) << mError.toStdString();
    EXPECT_TRUE(missing->itemCode.isEmpty());
    const auto gadget =
        itemPanelHeading(mDb, QStringLiteral("med010002"), QStringLiteral("SellingPrice"), &mError);
    ASSERT_TRUE(gadget);
    EXPECT_EQ(gadget->itemCode, QStringLiteral("MED010002")); // as stored
    EXPECT_DOUBLE_EQ(gadget->price.toDouble(), 10.0);
    EXPECT_EQ(gadget->unit, QStringLiteral("Box"));
    EXPECT_EQ(gadget->category, QStringLiteral("Medicines (Tablets)"));
}

} // namespace
