#pragma once

#include <QDate>
#include <QString>

namespace meridex {
class Connection;
}

namespace meridex::test {

// The trading documents of the item summaries and the registers, added to a file that holds the
// stock year (StockYear: FYID 2 from 1 Jul 2023, company 1, items MEDA01 "Aspirin" of brand Acme
// and MEDA02 "Bandage" without a brand row in category MED, Service01A of 'Service'; its own
// purchase of 50 MEDA01 at 13.00 on 10 Jul has no party code). Added:
// - customers Ali Traders (12001005: Trade Debtors, region 1/1, sector 1) and Bilal Stores
//   (12002001: sub type "Retailers", region "North"/"Lahore", sector "Pharmacy"); vendor Noor
//   Traders (21001005); employees Kamran (2, department "Sales") and Sadia (3, "S_les");
//   categories "M_D" ("Mixed", sub-category "M_D01", item MX1 "Mixer", brand Acme) and "EMP" ("Empty Shelf", no item);
// - sales: tax invoice 1 of 10 Jul to Ali by Kamran (10 MEDA01 at 100.00, GST 170.00; 2.5
//   MEDA02 at 40.00, discount 10.00, GST 15.30); invoice 2 without tax of 12 Jul to Bilal by
//   Sadia (3 MX1 at 200.00; 1 Service01A at 500.00); return 1 of 15 Jul from Ali by Kamran (10
//   MEDA01 at 100.00, GST 170.00, total 1,170.00; 2 MX1 with bonus 1, gross 1,000.00, discount
//   50.00, GST 160.00, total 1,110.00);
// - purchases: tax bill 11 (supplier's number "9") of 10 Jul from Noor by Kamran (20 MEDA01 at
//   60.00, GST 204.00); bill 12 without tax ("10") of 10 Jul from Outside Mills, 21002005, a
//   vendor the chart does not hold (5 MEDA02 at 20.00); return 13 ("11") of 20 Jul to Noor (2
//   MEDA01 at 60.00, GST 20.40);
// - what never counts, each with 1,000 MEDA01 at 1,000.00: an unposted, a cancelled, another
//   year's and another company's invoice and bill, and a sale to 12001099, outside the chart.
struct ItemReportsYear
{
    static constexpr qint64 Ali = 12001005;
    static constexpr qint64 Bilal = 12002001;
    static constexpr qint64 Noor = 21001005;
    static constexpr qint64 OutsideVendor = 21002005;
    static constexpr int Kamran = 2;
    static constexpr int Sadia = 3;
    static constexpr int Retailers = 12002;
    static constexpr int North = 2;
    static constexpr int Lahore = 2;
    static constexpr int Pharmacy = 2;
    static constexpr int Acme = 2;
    static inline const QString Mixer = QStringLiteral("MX1");

    qint64 taxInvoice = 0;
    qint64 invoice = 0;
    qint64 saleReturn = 0;
    qint64 taxBill = 0;
    qint64 bill = 0;
    qint64 purchaseReturn = 0;
};

// Writes the documents into a file holding the stock year; false with *error on failure.
bool writeItemReportsYear(Connection &connection, ItemReportsYear &year, QString *error);

} // namespace meridex::test
