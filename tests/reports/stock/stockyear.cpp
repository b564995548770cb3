/*
 * Writes the small set of masters, documents and stock lines from which the stock tests draw their
 * figures. writeStockYear sends the inserts through one Writer, whose `ok` flag turns false at the
 * first failure and makes later inserts do nothing, then commits only if all went well. Order
 * matters: the year comes before its documents, and a document before its line, since the line
 * needs the TranNo that the insert returned.
 */
#include "stockyear.h"

#include "base/clock.h"
#include "base/documentkinds.h"
#include "platform/db/connection.h"
#include "platform/db/insertrow.h"
#include "base/sqltext.h"
#include "platform/db/yeardocuments.h"

namespace meridex::test {

namespace {

// Carries the outcome from call to call, so the caller can list its inserts without checking each
// one. The connection and error text are borrowed and must outlive it.
struct Writer
{
    Connection &connection;
    QString *error;
    bool ok = true;

    void row(const QString &table, const QStringList &columns, const QVariantList &values,
             qint64 *key = nullptr)
    {
        // Skipping after a failure keeps the first error text from being overwritten by a later
        // one.
        if (ok)
            ok = insertRow(connection.database(), table, columns, values, error, key);
    }

    // Returns the new TranNo, or 0 when the insert was skipped; the line that follows is then
    // skipped too.
    qint64 document(int kind, int docNo, const QDate &date, const QString &party,
                    bool posted = true, bool cancel = false, bool invLedger = false,
                    int company = StockYear::Company)
    {
        qint64 tranNo = 0;
        row(QStringLiteral("Transactions"),
            {"DocNo", "TranType", "TranDate", "Text1", "Posted", "Cancel", "InvLedger", "FYID",
             "CompanyID"},
            {docNo, kind, sqlDate(date), party, posted, cancel, invLedger, StockYear::Year,
             company},
            &tranNo);
        return tranNo;
    }

    // A line of item A: a positive quantity comes in, a negative one goes out.
    void line(qint64 tranNo, double quantity, int location, const QString &batch,
              const QDate &expiry, double rate, double value = 0)
    {
        // The sign picks the one quantity column that is written; the other is left out of the
        // insert. Packs and the amounts use the absolute quantity.
        const bool in = quantity > 0;
        // Serial is fixed at 1, so a document can take one line from here. Without a positive
        // value the line is worth quantity times rate: -30 at 20 gives 600.
        row(QStringLiteral("StockFlow"),
            {"TranNo", "Serial", "ItemCode", "ItemName", "BatchNo", "Expiry", "Packs",
             in ? "StockIn" : "StockOut", "Unit", "Rate", "GrossAmt", "ItemValue", "TotalInclTax",
             "LocationID"},
            {tranNo, 1, StockYear::ItemA, QStringLiteral("Aspirin"), batch, sqlDate(expiry),
             qAbs(quantity), qAbs(quantity), QStringLiteral("Pcs"), rate, qAbs(quantity) * rate,
             value > 0 ? value : qAbs(quantity) * rate, value > 0 ? value : qAbs(quantity) * rate,
             location});
    }
};

} // namespace

bool writeStockYear(Connection &connection, StockYear &year, QString *error)
{
    Transaction transaction(connection);
    Writer w{connection, error};
    w.row(QStringLiteral("FinancialYear"),
          {"FYID", "FinancialYearStart", "FinancialYearEnd", "Abbreviation"},
          {StockYear::Year, sqlDate(StockYear::start()), sqlDate(StockYear::end()),
           QStringLiteral("2023-24")});
    // Creates the year's documents, among them the opening document looked up further down, so the
    // year row must exist first.
    if (w.ok)
        w.ok = insertYearDocuments(connection.database(), StockYear::Year, StockYear::start(),
                                   StockYear::end(), 1, Clock::now(), error);
    // Only location 2 is added; location 1, used by the lines below, must already be in the data
    // file.
    w.row(QStringLiteral("StockLocation"), {"LocationID", "LocationName"},
          {2, QStringLiteral("Shop")});
    w.row(QStringLiteral("Brands"), {"BrandID", "BrandName"},
          {StockYear::Acme, QStringLiteral("Acme")});
    w.row(QStringLiteral("StockLevel1"), {"CatID", "CatName"},
          {QStringLiteral("MED"), QStringLiteral("Medicines")});
    w.row(QStringLiteral("StockLevel2"), {"SubCatID", "SubCatName", "CatID"},
          {QStringLiteral("MED01"), QStringLiteral("Tablets"), QStringLiteral("MED")});
    w.row(QStringLiteral("StockLevel2"), {"SubCatID", "SubCatName", "CatID"},
          {QStringLiteral("MED02"), QStringLiteral("Syrups"), QStringLiteral("MED")});
    w.row(QStringLiteral("StockLevel2"), {"SubCatID", "SubCatName", "CatID"},
          {QStringLiteral("Service01"), QStringLiteral("Repairs"), QStringLiteral("Service")});
    const QStringList itemColumns{"ItemCode", "ItemName",      "BrandID",
                                  "Unit",     "ValuationType", "ValuationCost2",
                                  "Status",   "CatID",         "SubCatID"};
    w.row(QStringLiteral("StockLevel3"), itemColumns,
          {StockYear::ItemA, QStringLiteral("Aspirin"), StockYear::Acme, QStringLiteral("Pcs"), 1,
           0.0, 0, QStringLiteral("MED"), QStringLiteral("MED01")});
    // The null brand matters: the grouped print-out has to cope with an item that has none.
    w.row(QStringLiteral("StockLevel3"), itemColumns,
          {StockYear::ItemB, QStringLiteral("Bandage"), QVariant(), QStringLiteral("Box"), 1, 0.0,
           0, QStringLiteral("MED"), QStringLiteral("MED01")});
    w.row(QStringLiteral("StockLevel3"), itemColumns,
          {StockYear::Service, QStringLiteral("Fitting"), QVariant(), QStringLiteral("Job"), 0, 0.0,
           0, QStringLiteral("Service"), QStringLiteral("Service01")});

    // Expiries are counted from the clock's today, so the days left stay -10 and 30 whenever the
    // tests run, while the documents keep fixed dates.
    const QDate today = Clock::today();
    const QDate b1Expiry = today.addDays(-10);
    const QDate batchExpiry = today.addDays(30);
    // The year's own opening document, dated the year's first day.
    year.opening =
        connection
            .scalar(
                QStringLiteral("SELECT TranNo FROM Transactions WHERE TranType = ? AND FYID = ? "
                               "AND CompanyID = ?"),
                {DocKind::OpeningBalance, StockYear::Year, StockYear::Company})
            .toLongLong();
    // The tests count this document as incoming from 1 Jul, so its date is set explicitly.
    if (w.ok)
        w.ok =
            connection.exec(QStringLiteral("UPDATE Transactions SET TranDate = ? WHERE TranNo = ?"),
                            {sqlDate(StockYear::start()), year.opening}, error);
    // 100 worth 1,000 here and 50 worth 650 in the purchase give the average cost of 11 that the
    // balances test expects.
    w.line(year.opening, 100, 1, QStringLiteral("B1"), b1Expiry, 10, 1000);
    year.purchase = w.document(21, 1, QDate(2023, 7, 10), QStringLiteral("Pharma Supplies"));
    w.line(year.purchase, 50, 1, QStringLiteral("12345"), batchExpiry, 13, 650);
    year.sale = w.document(32, 1, QDate(2023, 7, 15), QStringLiteral("City Clinic"));
    // Sold at location 2, where nothing came in, so that location ends at -30.
    w.line(year.sale, -30, 2, QStringLiteral("B1"), b1Expiry, 20);

    // The documents from here on must leave the figures untouched, and each would show if counted:
    // this one would turn the balance of 120 into 115.
    year.unpostedSale = w.document(32, 2, QDate(2023, 7, 16), QStringLiteral("Unposted"), false);
    w.line(year.unpostedSale, -5, 1, QStringLiteral("B1"), b1Expiry, 20);
    year.cancelledPurchase =
        w.document(21, 2, QDate(2023, 7, 11), QStringLiteral("Cancelled"), true, true);
    // Its high cost would lift the average from 11 to about 29.74.
    w.line(year.cancelledPurchase, 40, 1, QStringLiteral("12345"), batchExpiry, 100, 4000);
    year.challan =
        w.document(94, 1, QDate(2023, 7, 20), QStringLiteral("Challan"), true, false, true);
    // Counted, it would bring 120 down to 113.
    w.line(year.challan, -7, 1, QStringLiteral("12345"), batchExpiry, 20);
    // Shares kind and number with the first purchase, so only the company tells them apart.
    year.otherCompany =
        w.document(21, 1, QDate(2023, 7, 5), QStringLiteral("Other"), true, false, false, 2);
    w.line(year.otherCompany, 500, 1, QStringLiteral("12345"), batchExpiry, 1, 500);

    // The commit is not tried after a failed insert, so a half-written year is never reported as
    // success.
    return w.ok && transaction.commit(error);
}

} // namespace meridex::test
