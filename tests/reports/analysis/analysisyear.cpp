/*
 * Fills a data file with a small, fixed trading year in one transaction. Master records go in
 * first, then the documents, each followed by its stock lines, because a line needs the
 * transaction number that writing its document returns. One success flag runs through all the
 * inserts: after the first failure the rest are skipped and nothing is committed. The caller sets
 * fyId, companyId and start beforehand and finds the keys of the listed documents in the same
 * AnalysisYear afterwards.
 */
#include "analysisyear.h"

#include "base/accounttypes.h"
#include "base/documentkinds.h"
#include "base/sqltext.h"
#include "platform/db/connection.h"
#include "platform/db/insertrow.h"

namespace meridex::test {

namespace {

struct AnalysisWriter
{
    Connection &connection;
    AnalysisYear &year;
    QString *error;
    bool ok = true;

    // Does nothing once ok is false, so a failed insert's message in *error is not overwritten by
    // a later insert. That lets callers chain calls without testing each one.
    void row(const char *table, const QStringList &columns, const QVariantList &values,
             qint64 *key = nullptr)
    {
        if (ok)
            ok = insertRow(connection.database(), QString::fromLatin1(table), columns, values,
                           error, key);
    }

    // Filled by position, so the order of the fields matters: to reach posted or cancel, a caller
    // must also pass empId and d1, as in 0, "", false.
    struct Doc
    {
        int kind;
        int docNo;
        int day; // days after the year's start
        qint64 party;
        const char *partyName;
        int empId = 0;
        const char *d1 = "";
        bool posted = true;
        bool cancel = false;
        int fyId = 0;      // 0: the year's
        int companyId = 0; // 0: the year's
    };

    // Returns the new row's key for the lines that follow. It is 0 when an earlier failure made
    // row() skip the insert; the lines are then skipped as well.
    qint64 document(const Doc &d)
    {
        qint64 tranNo = 0;
        // The party goes into both PartyCode and PartyCode2, and its name is stored in Text1 on
        // the document itself, so a test can change one without the others. An empId of 0 is
        // written as NULL.
        row("Transactions",
            {"DocNo", "TranType", "TranDate", "PartyCode", "PartyCode2", "Text1", "EmpID", "D1",
             "Posted", "Cancel", "InvLedger", "FYID", "CompanyID"},
            {d.docNo, d.kind, sqlDate(year.start.addDays(d.day)), d.party, d.party,
             QString::fromUtf8(d.partyName), d.empId == 0 ? QVariant() : QVariant(d.empId),
             QString::fromLatin1(d.d1), d.posted, d.cancel, false, d.fyId ? d.fyId : year.fyId,
             d.companyId ? d.companyId : year.companyId},
            &tranNo);
        return tranNo;
    }

    struct Line
    {
        // Held by reference, so the string must outlive the Line. The AnalysisYear constants do.
        const QString &item;
        const char *name;
        double in;      // StockIn
        double out;     // StockOut
        double charged; // the quantity the gross amount is for
        double rate;
        double discount = 0;
        double tax1 = 0;
    };

    // Derives the amounts from the charged quantity. For 5 at 100 less 50: gross 500, value 450,
    // and with no tax a total of 450.
    void line(qint64 tranNo, int serial, const Line &l)
    {
        // Uses charged rather than in or out, since bonus goods move stock without being billed:
        // 30 in with 25 charged at 60 gives 1,500, not 1,800.
        const double gross = l.charged * l.rate;
        const double value = gross - l.discount;
        row("StockFlow",
            {"TranNo", "Serial", "ItemCode", "ItemName", "Unit", "Rate", "StockIn", "StockOut",
             "GrossAmt", "DiscAmt", "ItemValue", "Tax1Amt", "Tax2Amt", "TotalInclTax",
             "LocationID"},
            {tranNo, serial, l.item, QString::fromLatin1(l.name), QStringLiteral("Pcs"), l.rate,
             l.in, l.out, gross, l.discount, value, l.tax1, 0.0, value + l.tax1, 1});
    }
};

} // namespace

bool writeAnalysisYear(Connection &connection, AnalysisYear &year, QString *error)
{
    Transaction transaction(connection);
    AnalysisWriter w{connection, year, error};
    using Y = AnalysisYear;
    w.row("StockLevel1", {"CatID", "CatName"}, {"MED", "Medicines"});
    w.row("StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"MED01", "Tablets", "MED"});
    w.row("StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"SRV01", "Repairs", "Service"});
    const QStringList items{"ItemCode", "ItemName", "Unit", "CatID", "SubCatID", "Status"};
    w.row("StockLevel3", items, {Y::ItemA, "Aspirin", "Pcs", "MED", "MED01", 0});
    w.row("StockLevel3", items, {Y::ItemB, "Bandage", "Box", "MED", "MED01", 0});
    w.row("StockLevel3", items, {Y::Pattern, "Antacid", "Pcs", "MED", "MED01", 0});
    w.row("StockLevel3", items, {Y::Service, "Fitting", "Job", "Service", "SRV01", 0});
    w.row("Regions1", {"Region1ID", "Region1Name"}, {2, "North"});
    w.row("Regions1", {"Region1ID", "Region1Name"}, {3, "South"});
    w.row("Regions2", {"Region2ID", "Region2Name", "Region1ID"}, {11, "Lahore", 2});
    w.row("Regions2", {"Region2ID", "Region2Name", "Region1ID"}, {21, "Karachi", 3});
    w.row("bizsectors", {"SectorID", "SectorName"}, {3, "Retail"});
    w.row("bizsectors", {"SectorID", "SectorName"}, {4, "Wholesale"});
    w.row("Employees", {"EmpID", "EmpName", "Department"}, {Y::Kamran, "Kamran", "Sales"});
    w.row("Employees", {"EmpID", "EmpName", "Department"}, {Y::Sadia, "Sadia", "Field"});
    const QStringList accounts{"AccCode",   "AccName",   "Level1ID", "Level2ID",
                               "Region1ID", "Region2ID", "SectorID"};
    w.row(
        "AccLevel3", accounts,
        {Y::Ali, "Ali Traders", AccountType::Customers, AccountType::subTypeOf(Y::Ali), 2, 11, 3});
    w.row("AccLevel3", accounts,
          {Y::Bilal, "Bilal & Sons", AccountType::Customers, AccountType::subTypeOf(Y::Bilal), 3,
           21, 4});
    // The supplier's regions and sector are NULL, which no equality filter can match.
    w.row("AccLevel3", accounts,
          {Y::Noor, "Noor Traders", AccountType::Suppliers, AccountType::subTypeOf(Y::Noor),
           QVariant(), QVariant(), QVariant()});

    using D = AnalysisWriter::Doc;
    using L = AnalysisWriter::Line;
    // Sales.
    year.taxInvoice =
        w.document(D{DocKind::SalesTaxInvoice, 1, 10, Y::Ali, "Ali Traders", Y::Kamran});
    // 10 x 100 = 1,000, plus 170 tax = 1,170. The next two lines put other items on the same
    // document, so a query that picks whole documents instead of lines would show.
    w.line(year.taxInvoice, 1, L{Y::ItemA, "Aspirin", 0, 10, 10, 100, 0, 170});
    w.line(year.taxInvoice, 2, L{Y::ItemB, "Bandage", 0, 3, 3, 40});
    w.line(year.taxInvoice, 3, L{Y::Pattern, "Antacid", 0, 4, 4, 25});
    // Same day as number 1, and a two-digit number, so the order of references gets exercised too.
    year.taxInvoice10 = w.document(D{DocKind::SalesTaxInvoice, 10, 10, Y::Bilal, "Bilal & Sons"});
    w.line(year.taxInvoice10, 1, L{Y::ItemA, "Aspirin", 0, 2, 2, 110});
    w.line(year.taxInvoice10, 2, L{Y::Service, "Fitting", 0, 1, 1, 300});
    year.invoice = w.document(D{DocKind::SaleInvoice, 2, 12, Y::Bilal, "Bilal & Sons", Y::Sadia});
    w.line(year.invoice, 1, L{Y::ItemA, "Aspirin", 0, 5, 5, 100, 50});
    w.line(year.invoice, 2, L{Y::Service, "Fitting", 0, 1, 1, 500});
    year.saleReturn = w.document(D{DocKind::SaleReturn, 1, 20, Y::Ali, "Ali Traders"});
    // A return is stored as stock in with positive amounts (50 + 8.50 = 58.50). Making it negative
    // is left to the reports.
    w.line(year.saleReturn, 1, L{Y::ItemA, "Aspirin", 10, 0, 10, 5, 0, 8.5});
    w.line(year.saleReturn, 2, L{Y::Service, "Fitting", 1, 0, 1, 300});
    // Never listed.
    const L seven{Y::ItemA, "Aspirin", 0, 7, 7, 100};
    // Each document in this group has a single reason to be left out; this one is unposted. All
    // fall on day 11, inside the span of the listed sales.
    w.line(w.document(D{DocKind::SalesTaxInvoice, 3, 11, Y::Ali, "Ali Traders", 0, "", false}), 1,
           seven);
    w.line(w.document(D{DocKind::SaleInvoice, 4, 11, Y::Ali, "Ali Traders", 0, "", true, true}), 1,
           L{Y::ItemA, "Aspirin", 0, 9, 9, 100});
    // Has the number of the listed STI 1, as does the next one, so only the company or the year
    // tells them apart.
    w.line(w.document(D{DocKind::SalesTaxInvoice, 1, 11, Y::Ali, "Ali Traders", 0, "", true, false,
                        0, year.companyId + 1}),
           1, seven);
    w.line(w.document(D{DocKind::SalesTaxInvoice, 1, 11, Y::Ali, "Ali Traders", 0, "", true, false,
                        year.fyId + 1}),
           1, seven);
    w.line(w.document(D{DocKind::DeliveryChallan, 1, 11, Y::Ali, "Ali Traders"}), 1, seven);
    // Purchases.
    year.bill = w.document(D{DocKind::PurchaseBill, 1, 5, Y::Noor, "Noor Traders", 0, "10"});
    // 30 pieces arrive but 25 are charged, so quantity times rate does not equal the gross amount
    // here.
    w.line(year.bill, 1, L{Y::ItemA, "Aspirin", 30, 0, 25, 60});
    // Same day as the bill numbered "10". As text "10" sorts before "9", as numbers it would not.
    year.taxBill =
        w.document(D{DocKind::PurchaseTaxBill, 1, 5, Y::Noor, "Noor Traders", Y::Kamran, "9"});
    w.line(year.taxBill, 1, L{Y::ItemA, "Aspirin", 20, 0, 20, 60, 0, 204});
    year.purchaseReturn =
        w.document(D{DocKind::PurchaseReturn, 1, 8, Y::Noor, "Noor Traders", 0, "R-1"});
    w.line(year.purchaseReturn, 1, L{Y::ItemA, "Aspirin", 0, 5, 5, 100});
    w.line(w.document(D{DocKind::PurchaseBill, 2, 6, Y::Noor, "Noor Traders", 0, "11", false}), 1,
           L{Y::ItemA, "Aspirin", 8, 0, 8, 60});
    // Commit is tried only if every insert worked.
    return w.ok && transaction.commit(error);
}

} // namespace meridex::test
