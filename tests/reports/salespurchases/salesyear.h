#pragma once

#include "base/clock.h"
#include "documents/common/documentwindowfixture.h"

#include <QDate>
#include <QList>
#include <memory>

class QTableView;

namespace meridex {

// A small year of sale and purchase documents for the report windows, written as the document
// windows store them (amounts of returns positive). Masters: the customers Ali Traders
// (Customer, type 12001 "Trade Debtors", region Punjab / Lahore, sector Pharmacy), Bilal & Sons
// (Customer2, type 12002 "Retail", region Sindh / Karachi, sector Hospital), the vendors Noor
// Traders (Vendor, 21001) and Zafar Mills (Vendor2, 21002); the employees Kamran (2, department
// "North_1") and Sadia (3, department "NorthX1"). The clock is held 120 days into the year.
class SalesYearFixture : public DocumentWindowFixture
{
protected:
    static constexpr qint64 Customer = 12001002;  // "Ali Traders"
    static constexpr qint64 Customer2 = 12002001; // "Bilal & Sons"
    static constexpr qint64 Vendor = 21001002;    // "Noor Traders"
    static constexpr qint64 Vendor2 = 21002001;   // "Zafar Mills"
    static constexpr int Kamran = 2;
    static constexpr int Sadia = 3;
    static constexpr int Punjab = 2;
    static constexpr int Lahore = 10;
    static constexpr int Pharmacy = 2;

    void SetUp() override;
    void TearDown() override;

    QDate today() const { return mToday; }
    QDate day(int offset) const { return mToday.addDays(offset); }

    // A stock line: quantity, bonus, gross, discount, sales tax; the total is what they give.
    struct Line
    {
        double quantity = 0;
        double bonus = 0;
        double gross = 0;
        double discount = 0;
        double tax = 0;
    };
    // A document as stored: its kind, number, date and party, its header figures and lines.
    struct Document
    {
        int kind = 31;
        qint64 docNo = 0; // 0: the next of the kind
        QDate date;
        qint64 party = Customer;
        double net = 0; // TrAmount
        double tax = 0;
        double advanceTax = 0;
        double discount = 0;
        double carriage = 0;
        QList<Line> lines;
        QString vendorInvoiceNo;                       // D1
        QString address = QStringLiteral("Mall Road"); // text2
        int empId = 0;
        bool posted = true;
        bool cancelled = false;
        int fyid = 0;      // 0: the signed-in year
        int companyId = 0; // 0: the signed-in company
    };
    qint64 write(Document document);
    // A document of kind number docNo dated date of party with net total net, the rest empty.
    static Document doc(int kind, qint64 docNo, const QDate &date, qint64 party, double net,
                        int empId = 0)
    {
        Document d;
        d.kind = kind;
        d.docNo = docNo;
        d.date = date;
        d.party = party;
        d.net = net;
        d.empId = empId;
        return d;
    }

    // The shown rows of a grid, each as the texts of columns joined by "|".
    static QStringList rows(const QTableView *grid, const QList<int> &columns);
    // The texts of the named controls of the print-outs laid out so far, in page order.
    QStringList printedTexts(const QString &name) const;

private:
    QDate mToday;
    std::unique_ptr<Clock::Fixed> mClock;
};

} // namespace meridex
