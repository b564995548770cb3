/*
 * Checks the layout and rules of the SQLite data file by running SQL against the real database the
 * fixture holds in mDb. Some tests read column names back or insert, update and delete rows to see
 * which constraints and cascades act. The upgrade tests put a table back to an earlier shape or
 * drop it, close the file and open it again at the same path, since opening is what brings an
 * older file up to date. They then compare rows flattened into one string, so a missing, extra or
 * altered row shows as a text difference.
 */
#include "datafilefixture.h"
#include "platform/db/insertrow.h"
#include "platform/db/schema.h"
#include "base/documentkinds.h"

#include <QSqlQuery>

using namespace meridex;

namespace {

// Adds helpers for reading columns, saving a minimal document and counting its lines. The
// database, the error text and the scalar helpers come from the fixture.
class SchemaTest : public DataFileFixture
{
protected:
    QStringList columnsOf(const QString &table) const
    {
        QStringList names;
        QSqlQuery q = mDb.query(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
        while (q.next())
            names << q.value(0).toString();
        return names;
    }

    // Saves a header with the same number, kind, year and company each time, so documents made
    // here differ only by their key. A failed insert is recorded with EXPECT_TRUE because the
    // ASSERT macros return without a value and cannot be used in a function that returns one.
    qint64 addDocument()
    {
        qint64 tranNo = 0;
        EXPECT_TRUE(insertRow(mDb.database(), QStringLiteral("Transactions"),
                              {"DocNo", "TranType", "FYID", "CompanyID", "Posted"},
                              {1, 31, 1, 1, 1}, &mError, &tranNo))
            << mError.toStdString();
        return tranNo;
    }

    // A table name cannot be bound as a parameter, so it is joined into the statement; callers
    // pass names written in this test. Only the document's key is bound.
    int count(const QString &table, qint64 tranNo) const
    {
        return scalarInt(QStringLiteral("SELECT COUNT(*) FROM ") + table
                             + QStringLiteral(" WHERE TranNo = ?"),
                         {tranNo});
    }
};

// Requires every listed name to be present with its exact letter case. Further columns in a table
// are not an error here, except in Transactions, where the number of columns is checked as well.
TEST_F(SchemaTest, EveryTableHasItsColumnsUnderTheirExactNames)
{
    // Two no-break spaces (U+00A0), not ordinary ones, end two of the Currencies names. Typing
    // plain spaces instead would name different columns.
    const QString nbsp2 = QStringLiteral("\u00A0\u00A0");
    // Each entry pairs a table with the columns it must have. The order inside an entry does not
    // matter, because the check only asks whether a name is contained.
    const QList<QPair<QString, QStringList>> expected{
        {"Companies",
         {"CompanyID",
          "name",
          "address",
          "telephones",
          "fax",
          "website",
          "email",
          "ntn",
          "SalesTaxReg",
          "description",
          "Active",
          "Status",
          "StockMovement",
          "stocklocationid",
          "country",
          "currencyname",
          "ccode",
          "cserial",
          "QF",
          "QTM",
          "POF",
          "POTM",
          "DCF",
          "DCTM",
          "SIF",
          "SITM",
          "SIFtax",
          "SITMtax",
          "termsinvoice",
          "termspo",
          "termsquote",
          "invoicefooter"}},
        {"FinancialYear", {"FYID", "FinancialYearStart", "FinancialYearEnd", "Abbreviation"}},
        {"businessinfo", {"companyid", "userid", "fyid"}},
        {"Users", {"UserID", "UserName", "Password", "Notes"}},
        {"UserRights", {"RightID", "RightType", "Operator1", "Operator5", "Operator9"}},
        {"Currencies", {"Serial", "Country", "CCode" + nbsp2, "Curency" + nbsp2}},
        {"HelpIndex", {"ID", "Heading", "Matter"}},
        {"TranType", {"TranType", "Name", "short"}},
        {"Transactions",
         {"TranNo",    "DocNo",         "DocNo2",     "TranDate", "Nature",    "EmpID",
          "Desc",      "TranType",      "D1",         "D1Date",   "D2",        "D2Date",
          "PartyCode", "PartyCode2",    "text1",      "text2",    "text3",     "text4",
          "text5",     "text6",         "text7",      "text8",    "text9",     "text10",
          "text11",    "text12",        "Numeric1",   "Numeric2", "Discount",  "Tax1",
          "Tax2",      "AdditionalTax", "Carriage",   "TrAmount", "Received",  "Balance",
          "WordsAmt",  "LocationFrom",  "LocationTo", "FYID",     "CompanyID", "UserAdded",
          "TimeAdded", "UserEdited",    "TimeEdited", "Posted",   "Cancel",    "InvLedger"}},
        {"StockFlow",
         {"FlowId",       "TranNo",   "Serial",     "ItemCode",     "ItemName", "ProductSerials",
          "BatchNo",      "Expiry",   "Packs",      "PackPcs",      "StockIn",  "StockOut",
          "Unit",         "Rate",     "GrossAmt",   "DiscRate",     "DiscAmt",  "ItemValue",
          "Tax1RateType", "Tax1Rate", "Tax1Amt",    "Tax2RateType", "Tax2Rate", "Tax2Amt",
          "TotalInclTax", "Packing",  "LocationID", "Balance"}},
        {"SubTransactions",
         {"Serial", "TranNo", "AccCode", "AccName", "Desc", "Debit", "Credit", "Balance",
          "Status"}},
        {"AgingDr",
         {"Serial",    "TranNo",   "DocNo",      "DocNo2",        "TranDate", "TranDate2",
          "PartyCode", "TranType", "TrAmount",   "TrAmountExTax", "Return",   "Payment",
          "WHTaxRt",   "WHTax",    "FloodTaxRt", "FloodTax",      "STRt",     "STax",
          "Discount",  "AdvAdj",   "TotPayment", "FYID",          "CompanyID"}},
        {"AgingCr",
         {"Serial", "TranNo", "DocNo", "DocNo2", "VendorInvNo", "TranDate", "TotPayment", "FYID",
          "CompanyID"}},
        {"AccLevel1", {"TypeID", "Type", "NatureID"}},
        {"AccLevel2", {"Level2ID", "L2AccName", "TypeID"}},
        {"AccLevel3",
         {"AccCode", "AccName",      "Level1ID",       "Level2ID", "Contact",     "Address",
          "Branch",  "AccountTitle", "AccountNo",      "Phone",    "Mobile",      "Fax",
          "EMail",   "Website",      "SalesTaxRegnNo", "NTN",      "CreditLimit", "CreditTerms",
          "Remarks", "Default",      "EmpID",          "SectorID", "Region1ID",   "Region2ID"}},
        {"FS", {"FSID", "FSType"}},
        {"FSNature", {"NatureID", "FSID", "AccNatureTop"}},
        {"TempBS", {"TypeID", "NatureID", "Type", "Balance"}},
        {"StockLevel1", {"CatID", "CatName"}},
        {"StockLevel2", {"SubCatID", "SubCatName", "CatID"}},
        {"StockLevel3",
         {"ItemCode",      "ItemName",       "Description",    "BrandID",       "Rack",
          "PurchasePrice", "SellingPrice",   "sellingprice2",  "sellingprice3", "PackPcs",
          "Unit",          "ReorderLevel",   "Tax1RateType",   "Tax1Rate",      "Tax2RateType",
          "Tax2Rate",      "ValuationCost1", "ValuationCost2", "ValuationType", "Status",
          "CatID",         "SubCatID"}},
        {"StockLocation", {"LocationID", "LocationName", "Description"}},
        {"Brands", {"BrandID", "BrandName"}},
        {"Employees",
         {"EmpID", "EmpName", "FatherName", "Address", "Telephone", "EMail", "DateofBirth", "NICNo",
          "Department", "Designation", "Salary", "DateJoin", "DateLeft", "Remarks", "Reference",
          "Status"}},
        {"Regions1", {"Region1ID", "Region1Name"}},
        {"Regions2", {"Region2ID", "Region2Name", "Region1ID"}},
        {"bizsectors", {"SectorID", "SectorName"}},
    };
    for (const auto &[table, columns] : expected) {
        const QStringList actual = columnsOf(table);
        // A missing table ends the test at once, while a missing column below is only recorded, so
        // one run reports all the missing columns of the tables it reaches.
        ASSERT_FALSE(actual.isEmpty()) << "missing table " << table.toStdString();
        for (const QString &column : columns)
            EXPECT_TRUE(actual.contains(column))
                << table.toStdString() << "." << column.toStdString();
    }
    // The loop has already found the 48 listed names, so a size of 48 also rules out a column that
    // the list does not know.
    EXPECT_EQ(columnsOf(QStringLiteral("Transactions")).size(), 48); // key + 47 header columns
    // The currency columns are found only under their names with the two no-break spaces.
    EXPECT_FALSE(columnsOf(QStringLiteral("Currencies"))
                     .contains(QStringLiteral("CCode"), Qt::CaseInsensitive));
    // A statement that names an unknown column fails to prepare, which leaves the query inactive.
    EXPECT_FALSE(mDb.query(QStringLiteral("SELECT CCode FROM Currencies")).isActive());
    // An active query means that the statement ran, even if it returned no rows, so the table need
    // not hold any currency.
    EXPECT_TRUE(
        mDb.query(QStringLiteral("SELECT \"CCode\u00A0\u00A0\" FROM Currencies")).isActive());
}

// SQLite resolves table and column names without regard to ASCII letter case, so statements may
// spell them differently from the schema. Only the name lists in these tests are strict about
// case.
TEST_F(SchemaTest, NamesMatchWithoutRegardToCase)
{
    EXPECT_EQ(mDb.scalar(QStringLiteral("SELECT COUNT(*) FROM userrights")).toInt(),
              mDb.scalar(QStringLiteral("SELECT COUNT(*) FROM UserRights")).toInt());
    EXPECT_TRUE(mDb.query(QStringLiteral("SELECT tranno, TRANDATE FROM transactions")).isActive());
}

// Covers text, yes/no, password and key columns in turn. The password check counts users whose
// password equals its own upper-case form: under a comparison that ignores case, every password
// would equal it and be counted.
TEST_F(SchemaTest, ColumnTypesBehaveAsTheirKinds)
{
    ASSERT_TRUE(insertRow(mDb.database(), QStringLiteral("StockLevel1"), {"CatID", "CatName"},
                          {"abc", "Lower"}, &mError));
    // Text compares without regard to case, keys included.
    EXPECT_EQ(mDb.scalar(QStringLiteral("SELECT CatName FROM StockLevel1 WHERE CatID = 'ABC'"))
                  .toString(),
              QStringLiteral("Lower"));
    // The key 'abc' is already there, so 'ABC' is refused as a duplicate.
    EXPECT_FALSE(
        insertRow(mDb.database(), QStringLiteral("StockLevel1"), {"CatID"}, {"ABC"}, &mError));

    // Yes/no: default No, a NULL written becomes No, anything but 0 and 1 is refused.
    const qint64 doc = addDocument();
    // The insert in addDocument does not name Cancel, so the value read here is the column's
    // default.
    EXPECT_EQ(mDb.scalar(QStringLiteral("SELECT Cancel FROM Transactions WHERE TranNo = ?"), {doc})
                  .toInt(),
              0);
    // The update has to succeed, not merely leave the old value: the NULL is replaced by the
    // default instead of being refused.
    EXPECT_TRUE(mDb.exec(
        QStringLiteral("UPDATE Transactions SET InvLedger = NULL WHERE TranNo = ?"), {doc}));
    EXPECT_EQ(
        mDb.scalar(QStringLiteral("SELECT InvLedger FROM Transactions WHERE TranNo = ?"), {doc})
            .toInt(),
        0);
    EXPECT_FALSE(
        mDb.exec(QStringLiteral("UPDATE Transactions SET Posted = -1 WHERE TranNo = ?"), {doc}));
    // A bool is bound as the integer 1 or 0, so true passes the rule that has just refused -1.
    EXPECT_TRUE(mDb.exec(QStringLiteral("UPDATE Transactions SET Posted = ? WHERE TranNo = ?"),
                         {true, doc}));
    EXPECT_EQ(mDb.scalar(QStringLiteral("SELECT Posted FROM Transactions WHERE TranNo = ?"), {doc})
                  .toInt(),
              1);

    // Passwords compare exactly.
    EXPECT_EQ(
        mDb.scalar(QStringLiteral("SELECT COUNT(*) FROM Users WHERE Password = UPPER(Password)"))
            .toInt(),
        0);

    // AutoNumber keys ascend and are never reused, even after the highest row is deleted.
    const qint64 second = addDocument();
    EXPECT_GT(second, doc);
    // Removing the highest key is the case that matters. With keys 1 and 2, deleting 2 would let a
    // plain SQLite integer key hand out 2 again; here the next key must be 3 or more, so an old
    // reference can never come to mean a new document.
    EXPECT_TRUE(mDb.exec(QStringLiteral("DELETE FROM Transactions WHERE TranNo = ?"), {second}));
    EXPECT_GT(addDocument(), second);
}

// Gives two documents one row in each of the four line tables, deletes one document and expects
// only its rows to go. The second document shows that the cascade follows the key and does not
// empty the tables.
TEST_F(SchemaTest, DeletingADocumentDeletesItsLinesAndOpenItems)
{
    // SQLite enforces foreign keys only when this setting is on for the connection. Without it the
    // delete would leave the lines behind, and the last insert of this test would be accepted.
    EXPECT_EQ(mDb.scalar(QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);
    const qint64 doc = addDocument();
    const qint64 other = addDocument();
    const QStringList lineTables{"StockFlow", "SubTransactions", "AgingDr", "AgingCr"};
    for (const qint64 tranNo : {doc, other})
        for (const QString &table : lineTables)
            ASSERT_TRUE(insertRow(mDb.database(), table, {"TranNo"}, {tranNo}, &mError))
                << table.toStdString() << ": " << mError.toStdString();

    ASSERT_TRUE(mDb.exec(QStringLiteral("DELETE FROM Transactions WHERE TranNo = ?"), {doc}));
    for (const QString &table : lineTables) {
        EXPECT_EQ(count(table, doc), 0) << table.toStdString();
        EXPECT_EQ(count(table, other), 1) << table.toStdString();
    }
    // A line cannot point at a document that does not exist.
    EXPECT_FALSE(
        insertRow(mDb.database(), QStringLiteral("StockFlow"), {"TranNo"}, {doc}, &mError));
}

// Which document a conversion made from which goes with its source and stays when the target
// is deleted; a file of an earlier version gains the table, empty, when it is opened.
TEST_F(SchemaTest, ConvertedDocumentsGoWithTheirSourceAndComeToOlderFiles)
{
    const qint64 source = addDocument();
    const qint64 target = addDocument();
    const qint64 other = addDocument();
    // Takes the document made first and the one it came from second. Once is left out and falls to
    // its default.
    const auto link = [this](qint64 made, qint64 from) {
        return insertRow(mDb.database(), QStringLiteral("ConvertedDocuments"),
                         {"TargetTranNo", "SourceTranNo"}, {made, from}, &mError);
    };
    ASSERT_TRUE(link(target, source)) << mError.toStdString();
    // The target is now both a result and a source. Deleting it must remove the row where it is
    // the source and keep the row where it is the result. With keys 1, 2 and 3 the rows are 2<1
    // and 3<2, and deleting 2 leaves 2<1.
    ASSERT_TRUE(link(other, target)) << mError.toStdString();
    // With no rows group_concat yields NULL, which is compared below as an empty string.
    const auto links = [this] {
        return scalarText(QStringLiteral("SELECT group_concat(TargetTranNo || '<' || "
                                         "SourceTranNo, ' ') FROM ConvertedDocuments"));
    };
    ASSERT_TRUE(mDb.exec(QStringLiteral("DELETE FROM Transactions WHERE TranNo = ?"), {target}));
    EXPECT_EQ(links(), QStringLiteral("%1<%2").arg(target).arg(source))
        << "kept after the target's delete, gone with its source";
    ASSERT_TRUE(mDb.exec(QStringLiteral("DELETE FROM Transactions WHERE TranNo = ?"), {source}));
    EXPECT_EQ(links(), QString());

    // Without the table the file looks like one from before conversions were kept. Opening it
    // again must bring back the table and also its index on the source.
    ASSERT_TRUE(mDb.exec(QStringLiteral("DROP TABLE ConvertedDocuments")));
    const QString path = mDb.filePath();
    mDb.close();
    ASSERT_TRUE(mDb.open(path, &mError)) << mError.toStdString();
    EXPECT_EQ(columnsOf(QStringLiteral("ConvertedDocuments")),
              (QStringList{"TargetTranNo", "SourceTranNo", "Once", "FromBackReference"}));
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = "
                                       "'IX_ConvertedDocuments_SourceTranNo'")),
              1);
    // Both columns name a document that still exists, so the row meets the foreign key and shows
    // that the new table can be written.
    EXPECT_TRUE(link(other, other)) << mError.toStdString();
}

// A file of a version that kept no conversion, opened since by a version that made the
// conversions' table and kept the conversions it made itself: this version keeps once every
// conversion a back-reference tells, in the words of the version that wrote it, with whether its
// source converts once and the kinds of both, and nothing a back-reference does not tell for
// certain: a number no document of the kind the words name holds in the source's company and
// year, a document made before the source or of another party, one two sources name, one a
// conversion is known to have made, words of no version, a source whose conversion kept since
// names a document deleted since (a later one took its number), the number alone a sale invoice
// keeps of its challan (a typed invoice names the challan it bills so). Opened again, it reads
// nothing again and writes nothing.
TEST_F(SchemaTest, AnOlderFilesBackReferencesTellItsConversionsOnce)
{
    ASSERT_TRUE(mDb.exec(QStringLiteral("DROP TABLE ConvertedDocuments")));
    // The earlier shape has no FromBackReference column. TargetTranNo is the key, so a document
    // has at most one source, and it has no foreign key, so a row outlives its target. A NULL
    // written to Once becomes 0.
    ASSERT_TRUE(mDb.exec(QStringLiteral(
        "CREATE TABLE ConvertedDocuments (TargetTranNo INTEGER, SourceTranNo INTEGER, Once "
        "INTEGER NOT NULL ON CONFLICT REPLACE DEFAULT 0 CHECK (Once IN (0, 1)), PRIMARY KEY "
        "(TargetTranNo), FOREIGN KEY (SourceTranNo) REFERENCES Transactions (TranNo) ON DELETE "
        "CASCADE)")));
    using namespace DocKind;
    constexpr int Vendor = 21001001, Other = 21001002, Customer = 11001001;
    // One saved document, with the back-reference it carries, if any. A row that gives no column
    // and words gets an empty text1 and so tells nothing; a row that gives no year belongs to year
    // 1.
    struct Document
    {
        // Labels the document within this test and is its key in the tranNo map; it is not saved.
        const char *name;
        int kind, docNo, party;
        // The Transactions column that receives the words. It differs by kind: gate passes use
        // text9, for example, while a billed order uses text10.
        const char *column = "text1";
        const char *words = "";
        int fyId = 1;
    };
    // In the order they were saved.
    const Document documents[] = {
        {"early bill", PurchaseBill, 5, Vendor},
        {"tax pass", InwardGatePass, 1, Vendor, "text9", "Purchase (Tax) No. 1"},
        {"plain pass", InwardGatePass, 2, Vendor, "text9", "Purchase (Non Tax) No. 1"},
        {"billed order", PurchaseOrder, 1, Vendor, "text10", "Purchase (Tax) No. 2"},
        {"passed order", PurchaseOrder, 2, Vendor, "text9", "I.G.P. No. 3"},
        {"challan", DeliveryChallan, 1, Customer, "text10", "Sales Tax Invoice No. 1"},
        {"numbered by none", InwardGatePass, 4, Vendor, "text9", "Purchase (Tax) No. 9"},
        {"of another year's", InwardGatePass, 5, Vendor, "text9", "Purchase (Tax) No. 3"},
        {"of another kind's", InwardGatePass, 6, Vendor, "text9", "Purchase (Tax) No. 4"},
        {"of an earlier bill's", InwardGatePass, 7, Vendor, "text9", "Purchase (Non Tax) No. 5"},
        {"of another party's", InwardGatePass, 8, Vendor, "text9", "Purchase (Non Tax) No. 6"},
        {"one of two", InwardGatePass, 9, Vendor, "text9", "Purchase (Tax) No. 7"},
        {"two of two", InwardGatePass, 10, Vendor, "text9", "Purchase (Tax) No. 7"},
        {"of a known bill's", InwardGatePass, 11, Vendor, "text9", "Purchase (Tax) No. 8"},
        {"zero first", InwardGatePass, 12, Vendor, "text9", "Purchase (Tax) No. 01"},
        {"not a number", InwardGatePass, 13, Vendor, "text9", "Purchase (Tax) No. 1a"},
        {"in other letters", InwardGatePass, 14, Vendor, "text9", "Purchase (tax) No. 1"},
        {"of a deleted bill's", InwardGatePass, 15, Vendor, "text9", "Purchase Tax Bill No. 10"},
        {"deleted bill", PurchaseTaxBill, 10, Vendor},
        {"invoice", SalesTaxInvoice, 2, Customer, "D2", "2"},
        {"known order", PurchaseOrder, 3, Vendor},
        {"tax bill", PurchaseTaxBill, 1, Vendor},
        {"plain bill", PurchaseBill, 1, Vendor},
        {"order's bill", PurchaseTaxBill, 2, Vendor},
        {"order's pass", InwardGatePass, 3, Vendor},
        {"challan's invoice", SalesTaxInvoice, 1, Customer},
        {"bill of another year", PurchaseTaxBill, 3, Vendor, "text1", "", 2},
        {"bill of another kind", PurchaseBill, 4, Vendor},
        {"bill of another party", PurchaseBill, 6, Other},
        {"bill of two", PurchaseTaxBill, 7, Vendor},
        {"known bill", PurchaseTaxBill, 8, Vendor},
        {"typed bill", PurchaseTaxBill, 10, Vendor},
        {"typed challan", DeliveryChallan, 2, Customer},
    };
    QHash<QString, qint64> tranNo;
    // Keys ascend in the order of the list, and the upgrade must refuse a target made before its
    // source. So "early bill", number 5, stands above the pass that names number 5, while "tax
    // bill" stands below "tax pass". Moving a row can change what it proves.
    for (const Document &d : documents) {
        qint64 made = 0;
        ASSERT_TRUE(insertRow(
            mDb.database(), QStringLiteral("Transactions"),
            {"DocNo", "TranType", "FYID", "CompanyID", "PartyCode2", QString::fromLatin1(d.column)},
            {d.docNo, d.kind, d.fyId, 1, d.party, QString::fromLatin1(d.words)}, &mError, &made))
            << d.name << ": " << mError.toStdString();
        tranNo.insert(QString::fromLatin1(d.name), made);
    }
    // Writes Once explicitly, unlike the helper of the previous test, so that the test can tell a
    // kept value from a derived one.
    const auto link = [this](qint64 made, qint64 from, int once) {
        return mDb.exec(QStringLiteral("INSERT INTO ConvertedDocuments (TargetTranNo, "
                                       "SourceTranNo, Once) VALUES (?, ?, ?)"),
                        {made, from, once});
    };
    // The pass "of a known bill's" names tax bill 8 too, but that bill already has a recorded
    // source. The recorded order must stay its source.
    ASSERT_TRUE(link(tranNo["known bill"], tranNo["known order"], 0));
    // Converted since conversions were kept, into a bill deleted since.
    ASSERT_TRUE(link(tranNo["deleted bill"], tranNo["of a deleted bill's"], 1));
    // The row just linked stays after this delete. The later "typed bill" has the same kind and
    // number 10, so the words of the pass would fit it; the kept row is what shows that they meant
    // another bill.
    ASSERT_TRUE(mDb.exec(QStringLiteral("DELETE FROM Transactions WHERE TranNo = ?"),
                         {tranNo["deleted bill"]}));

    const QString path = mDb.filePath();
    mDb.close();
    // This open does the upgrade: it reads the back-references and adds the conversions they tell
    // to the two rows already kept.
    ASSERT_TRUE(mDb.open(path, &mError)) << mError.toStdString();
    // The inner query sorts by target, so the joined text has a fixed order that can be compared
    // whole.
    const auto links = [this] {
        return scalarText(
            QStringLiteral("SELECT group_concat(TargetTranNo || '<' || SourceTranNo || ':' || "
                           "Once, ' ') FROM (SELECT * FROM ConvertedDocuments "
                           "ORDER BY TargetTranNo)"));
    };
    // A conversion the upgrade is expected to derive, named by document labels, with its Once
    // value and the kinds of both documents.
    struct Told
    {
        const char *made, *from;
        int once, madeKind, fromKind;
    };
    // Listed by ascending target key, to match the sorted query. Gate passes and the challan
    // convert once, orders do not. The passes with "01", "1a" and "(tax)" must not count as naming
    // tax bill 1: a second source would make that bill uncertain and lose the first row here.
    const Told told[] = {
        {"tax bill", "tax pass", 1, PurchaseTaxBill, InwardGatePass},
        {"plain bill", "plain pass", 1, PurchaseBill, InwardGatePass},
        {"order's bill", "billed order", 0, PurchaseTaxBill, PurchaseOrder},
        {"order's pass", "passed order", 0, InwardGatePass, PurchaseOrder},
        {"challan's invoice", "challan", 1, SalesTaxInvoice, DeliveryChallan},
    };
    // Builds the "made<from" text from two labels. A label missing from the map would give key 0,
    // so the labels must match the document list exactly.
    const auto as = [&tranNo](const char *made, const char *from) {
        return QStringLiteral("%1<%2")
            .arg(tranNo[QString::fromLatin1(made)])
            .arg(tranNo[QString::fromLatin1(from)]);
    };
    // The deleted bill was saved before the other targets and the known bill after them, so they
    // open and close the expected text. If keys start at 1, it begins "19<18:1 22<2:1" and ends
    // "31<21:0".
    QStringList kept{as("deleted bill", "of a deleted bill's") + QStringLiteral(":1")}, origins;
    for (const Told &t : told) {
        kept << as(t.made, t.from) + QStringLiteral(":%1").arg(t.once);
        origins << as(t.made, t.from) + QStringLiteral(":%1<%2").arg(t.madeKind).arg(t.fromKind);
    }
    kept << as("known bill", "known order") + QStringLiteral(":0");
    EXPECT_EQ(links(), kept.join(u' '));
    // Only conversions derived from words appear in ConversionOrigins, so the two rows that were
    // linked beforehand are absent from the expected text.
    EXPECT_EQ(scalarText(QStringLiteral(
                  "SELECT group_concat(TargetTranNo || '<' || SourceTranNo || ':' || TargetType || "
                  "'<' || SourceType, ' ') FROM (SELECT * FROM ConversionOrigins "
                  "ORDER BY TargetTranNo)")),
              origins.join(u' '));

    // What a back-reference tells is read once, when the file first comes to this version.
    qint64 pass = 0, bill = 0;
    // This pass and the bill after it meet the same conditions as "tax pass" and "tax bill":
    // matching words, number, year and party, and the pass saved first. A second reading of
    // back-references would therefore add a row.
    ASSERT_TRUE(
        insertRow(mDb.database(), QStringLiteral("Transactions"),
                  {"DocNo", "TranType", "FYID", "CompanyID", "PartyCode2", "text9"},
                  {16, InwardGatePass, 1, 1, Vendor, QStringLiteral("Purchase (Tax) No. 11")},
                  &mError, &pass));
    ASSERT_TRUE(insertRow(mDb.database(), QStringLiteral("Transactions"),
                          {"DocNo", "TranType", "FYID", "CompanyID", "PartyCode2"},
                          {11, PurchaseTaxBill, 1, 1, Vendor}, &mError, &bill));
    const QString before = links();
    // Read after both inserts, so that their own commits are already counted and only a write
    // during the next open could change the number.
    const int commits = scalarInt(QStringLiteral("SELECT Commits FROM DataFileMark"));
    mDb.close();
    ASSERT_TRUE(mDb.open(path, &mError)) << mError.toStdString();
    EXPECT_EQ(links(), before);
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT Commits FROM DataFileMark")), commits);
}

// The stock marks of a file kept before the question an answer was to and the setting of a save
// that stopped a document counting were kept: the upgrade adds the two columns, empty, and keeps
// every row.
TEST_F(SchemaTest, StockMarksGainTheirLaterColumnsInAnOlderFile)
{
    const qint64 tranNo = addDocument();
    ASSERT_TRUE(mDb.exec(QStringLiteral("DROP TABLE StockMarks")));
    // Puts the table back to five columns. The other columns have to be added by the upgrade when
    // the file is opened.
    ASSERT_TRUE(mDb.exec(QStringLiteral(
        "CREATE TABLE StockMarks (TranNo INTEGER, Setting INTEGER, Answered INTEGER, "
        "FurtherGoods INTEGER NOT NULL ON CONFLICT REPLACE DEFAULT 0 CHECK (FurtherGoods IN "
        "(0, 1)), ReturnKeptOut INTEGER, PRIMARY KEY (TranNo), FOREIGN KEY (TranNo) REFERENCES "
        "Transactions (TranNo) ON DELETE CASCADE)")));
    // The two distinct values make the row recognisable after the upgrade. FurtherGoods is left
    // out and takes its default of 0.
    ASSERT_TRUE(mDb.exec(QStringLiteral("INSERT INTO StockMarks (TranNo, Setting, Answered) "
                                        "VALUES (?, 10, 17)"),
                         {tranNo}));
    const QString path = mDb.filePath();
    mDb.close();
    ASSERT_TRUE(mDb.open(path, &mError)) << mError.toStdString();
    // The whole list is compared, so the old columns must keep their places and the added ones
    // must follow in this order.
    EXPECT_EQ(columnsOf(QStringLiteral("StockMarks")),
              (QStringList{"TranNo", "Setting", "Answered", "FurtherGoods", "ReturnKeptOut",
                           "AnsweredAbout", "StoppedUnder", "StoppedTyped"}));
    // Joining NULL with || makes the whole result NULL, so each added column is turned into '-'
    // when it is empty. The old values 10 and 17 with three empty columns give "10|17|-|-|-".
    EXPECT_EQ(scalarText(QStringLiteral("SELECT Setting || '|' || Answered || '|' || "
                                        "IFNULL(AnsweredAbout, '-') || '|' || "
                                        "IFNULL(StoppedUnder, '-') || '|' || "
                                        "IFNULL(StoppedTyped, '-') FROM StockMarks")),
              QStringLiteral("10|17|-|-|-"));
    // Opened again, nothing is missing and nothing is written.
    mDb.close();
    ASSERT_TRUE(mDb.open(path, &mError)) << mError.toStdString();
    // The count is still 8, so the second open has not added the columns again.
    EXPECT_EQ(columnsOf(QStringLiteral("StockMarks")).size(), 8);
}

// The fixture's file already has its tables, so a further create has to be refused and say why.
TEST_F(SchemaTest, CreatingTwiceFailsWithAMessage)
{
    QString error;
    EXPECT_FALSE(Schema::create(mDb.database(), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("already exists"))) << error.toStdString();
    // The failed attempt must leave the version stored in the file as it was, because the tables
    // of that version are still there.
    EXPECT_EQ(mDb.scalar(QStringLiteral("PRAGMA user_version")).toInt(), Schema::Version);
}

} // namespace
