#pragma once

#include <QDate>
#include <QString>

namespace meridex {
class Connection;
}

namespace meridex::test {

// A small year of one item's sales and purchases for the analyses, written into a data file for
// the year fyId of company companyId beginning on start (S):
// - sales of item A (ANA01 "Aspirin"): tax invoice STI 1 of S+10 to Ali Traders by Kamran,
//   10 at 100.00 (1,000.00 + 170.00 G.S.T. = 1,170.00), beside lines of item B and of item
//   AN_01 (a code that is a pattern matching ANA01); tax invoice STI 10 of S+10 to Bilal & Sons
//   without employee, 2 at 110.00 (220.00); invoice SI 2 of S+12 to Bilal & Sons by Sadia,
//   5 at 100.00 less 50.00 discount (450.00); sale return SR 1 of S+20 from Ali Traders, 10 back
//   at 5.00 (50.00 + 8.50 G.S.T.);
// - never listed: an unposted invoice (7 of A), a cancelled one (9), one of another company
//   and one of another year, and a delivery challan (kind 94) of A;
// - purchases of A from Noor Traders: bill PB 1 of S+5 under the supplier's number "10",
//   30 in (25 charged + 5 bonus) at 60.00 (1,500.00); tax bill PTB 1 of S+5 under "9", 20 at
//   60.00 (1,200.00 + 204.00); return PR 1 of S+8 under "R-1", 5 out at 100.00 (500.00); an
//   unposted bill of 8;
// - the service SRV01 "Fitting": 1 at 300.00 on STI 10, 1 at 500.00 on SI 2, 1 back at 300.00
//   on SR 1.
// Parties: Ali Traders (12009001, main region 2 "North", sub region 11 "Lahore", sector 3
// "Retail"), Bilal & Sons (12009002, region 3 "South", sub region 21 "Karachi", sector 4
// "Wholesale"), Noor Traders (21009001). Employees 7 Kamran (department "Sales") and 8 Sadia
// ("Field").
struct AnalysisYear
{
    static inline const QString ItemA = QStringLiteral("ANA01");
    static inline const QString ItemB = QStringLiteral("ANA02");
    static inline const QString Pattern = QStringLiteral("AN_01");
    static inline const QString Service = QStringLiteral("SRV01");
    static constexpr qint64 Ali = 12009001;
    static constexpr qint64 Bilal = 12009002;
    static constexpr qint64 Noor = 21009001;
    static constexpr int Kamran = 7;
    static constexpr int Sadia = 8;

    int fyId = 0;
    int companyId = 0;
    QDate start;

    qint64 taxInvoice = 0; // STI 1
    qint64 taxInvoice10 = 0;
    qint64 invoice = 0; // SI 2
    qint64 saleReturn = 0;
    qint64 bill = 0;    // PB 1, "10"
    qint64 taxBill = 0; // PTB 1, "9"
    qint64 purchaseReturn = 0;
};

// Writes the masters and documents; false with *error on failure.
bool writeAnalysisYear(Connection &connection, AnalysisYear &year, QString *error);

} // namespace meridex::test
