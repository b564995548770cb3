#pragma once

#include <QDate>
#include <QString>

namespace meridex {
class Connection;
}

namespace meridex::test {

// A year of stock from 1 Jul 2023 (FYID 2) for company 1, written into a fresh data file:
// - item A (MEDA01, category MED, sub-category MED01, brand "Acme", weighted average):
//   the year's opening document (kind 11) of 1 Jul brings 100 in at location 1 worth 1,000.00,
//   batch B1 expiring 10 days before today; a purchase bill (kind 21) of 10 Jul brings 50 in at
//   location 1 worth 650.00, batch 12345 expiring 30 days after today; a sale invoice (kind 32)
//   of 15 Jul takes 30 out of B1 at location 2;
// - lines that never count: an unposted sale, a cancelled purchase, a delivery challan with
//   InvLedger set, and company 2's purchase;
// - item B (MEDA02, same sub-category, no brand) never moved; a service (Service01A) of the
//   category 'Service'.
// Locations: 1 "Main Store" and 2 "Shop".
struct StockYear
{
    static constexpr int Year = 2;
    static constexpr int Company = 1;
    static inline const QString ItemA = QStringLiteral("MEDA01");
    static inline const QString ItemB = QStringLiteral("MEDA02");
    static inline const QString Service = QStringLiteral("Service01A");
    static constexpr int Acme = 2; // BrandID of item A
    static QDate start() { return QDate(2023, 7, 1); }
    static QDate end() { return QDate(2024, 6, 30); }

    qint64 opening = 0;
    qint64 purchase = 0;
    qint64 sale = 0;
    qint64 unpostedSale = 0;
    qint64 cancelledPurchase = 0;
    qint64 challan = 0;
    qint64 otherCompany = 0;
};

// Writes the year; false with *error on failure.
bool writeStockYear(Connection &connection, StockYear &year, QString *error);

} // namespace meridex::test
