#pragma once

#include <QDate>
#include <QString>

namespace meridex::Bench {

// Bump when the generated rows change shape or proportions: cached files of another version
// are made again.
inline constexpr int GeneratorVersion = 5;

// What the benchmark cases need to know about a generated file.
struct Dataset
{
    QString filePath;
    int documents = 0;  // documents asked for (the generated headers, the fixed ones aside)
    bool dense = false; // every generated document in the signed-in company and year
    double generationSeconds = 0; // 0 when the file came from the cache
    QDate yearStart;              // the signed-in (current) year, FYID 1
    QDate yearEnd;
    // Stored documents of 500 lines each, of company 1 and the current year.
    qint64 bigInvoice = 0;        // sales tax invoice (31)
    qint64 bigBill = 0;           // purchase tax bill (21)
    qint64 bigVoucher = 0;        // journal voucher (41)
    qint64 bigSaleReturn = 0;     // sale return (35) of invoice 1
    qint64 bigPurchaseReturn = 0; // purchase return (25) of bill 1, vendor invoice "V-1"
    qint64 busyCustomer = 0;      // the customer with the most invoices
    QString busyItem;             // the item with the most lines
};

// The moment the benchmark runs at: the program's clock is held there, so that the current
// year of the generated file is the signed-in one and "today" lies inside it.
QDateTime benchNow();

// The cached data file for the given number of documents in folder, generated when missing
// (or made by another generator or schema version). A year of documents of every kind in
// realistic proportions, in two companies and two years, written by the program's own schema
// and starter rows. dense puts every generated document in the signed-in company and current
// year (the other year and company keep only their opening documents). Returns a dataset with
// an empty filePath on failure (*error says why).
Dataset prepareDataset(const QString &folder, int documents, bool dense, QString *error);

} // namespace meridex::Bench
