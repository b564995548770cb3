/*
 * Sets up a small company's books in a fresh data file and gives tests two ways to put documents
 * in it. The raw helpers (document, stockLine, accountLine) write table rows through addRow, so a
 * test can make states freely, while creditSale and save go through SaleInvoice itself. The dates
 * hang on the financial year start worked out in SetUp, so a test must let SetUp finish before it
 * calls day, creditSale or saleContext. The readers at the end (header, voucherOf, count) fetch
 * stored rows back as plain values to compare.
 */
#pragma once

#include "documents/sales/saleinvoice.h"
#include "base/clock.h"
#include "documents/sales/saleinvoiceentry.h"
#include "domain/countingrules.h"
#include "datafilefixture.h"
#include "platform/db/insertrow.h"
#include "platform/db/starterrows.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

// Readable QString values in failure messages.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace meridex {

// A fresh data file (schema and starter rows: year 1 holding today, company 1, location 1)
// with two customers and two items, and helpers that store documents the way other windows do.
class SalesFixture : public DataFileFixture
{
protected:
    static constexpr int Year = 1;
    static constexpr int Company = 1;
    // The codes carry their parents' codes as leading digits: 12001002 lies under 12001, which
    // lies under 120, the values SetUp gives as Level2ID and Level1ID.
    static constexpr qint64 Customer = 12001002;
    static constexpr qint64 OtherCustomer = 12001003;
    // SetUp below adds rows for the two customers above but none for this code.
    static constexpr qint64 WalkIn = 12001001;

    void SetUp() override
    {
        // The base must run first: it makes the data file the rows below go into. A fatal failure
        // there only returns from the base's own SetUp, hence the check on the next line before
        // any row is added.
        DataFileFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        // The year is taken from the clock, not fixed, so tests should name dates through day
        // rather than write them out.
        mStart = financialYearStartFor(Clock::today());
        // The last day is included: a start of 1 July 2026 gives 30 June 2027.
        mEnd = mStart.addYears(1).addDays(-1);
        // The two customers differ in their credit limit, 0 here and 5000 for the other, so a test
        // can pick the case it needs.
        addRow("AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID", "CreditLimit"},
               {Customer, "Ali Traders", 120, 12001, 0.0});
        addRow("AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID", "CreditLimit"},
               {OtherCustomer, "Bilal & Sons", 120, 12001, 5000.0});
        addRow("StockLocation", {"LocationID", "LocationName"}, {2, "Shop"});
        addRow("StockLevel1", {"CatID", "CatName"}, {"MED", "Medicines"});
        addRow("StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"MED01", "Tablets", "MED"});
        // The item names the category and subcategory added just above. The two items differ in
        // unit, price and tax rates, and in Tax2RateType.
        addRow("StockLevel3",
               {"ItemCode", "ItemName", "Unit", "SellingPrice", "Tax1RateType", "Tax1Rate",
                "Tax2RateType", "Tax2Rate", "Status", "CatID", "SubCatID"},
               {"MED010001", "Widget", "Pcs", 5.0, 1, 16.0, 0, 1.5, 0, "MED", "MED01"});
        addRow("StockLevel3",
               {"ItemCode", "ItemName", "Unit", "SellingPrice", "Tax1RateType", "Tax1Rate",
                "Tax2RateType", "Tax2Rate", "Status", "CatID", "SubCatID"},
               {"MED010002", "Gadget", "Box", 10.0, 1, 17.0, 1, 0.0, 0, "MED", "MED01"});
    }

    CountingRules::Scope scope() const { return {Year, Company}; }
    // Counts from zero: day(0) is the first day of the year and day(20) the twenty-first.
    QDate day(int n) const { return mStart.addDays(n); }

    // A failed insert ends only this helper, as ASSERT returns from the function it stands in; the
    // calling test is marked failed but runs on.
    void addRow(const char *table, const QStringList &columns, const QVariantList &values,
                qint64 *key = nullptr)
    {
        QString error;
        ASSERT_TRUE(
            insertRow(mDb.database(), QString::fromLatin1(table), columns, values, &error, key))
            << table << ": " << error.toStdString();
    }

    // What makes a document not count.
    enum Flag { Unposted = 1, Cancelled = 2, NoStock = 4, OtherYear = 8, OtherCompany = 16 };

    // Flags combine by or, and Posted is stored inverted: Unposted | NoStock (5) gives Posted
    // false, Cancel false and InvLedger true. OtherYear changes only FYID to 2 and leaves the date
    // alone. Without a valid date the document falls on day(10).
    qint64 document(int kind, qint64 docNo = 1, const QDate &date = {}, qint64 party = 0,
                    const QString &partyName = {}, int flags = 0)
    {
        qint64 tranNo = 0;
        addRow("Transactions",
               {"DocNo", "DocNo2", "TranDate", "TranType", "PartyCode2", "text1", "FYID",
                "CompanyID", "Posted", "Cancel", "InvLedger", "UserAdded", "UserEdited",
                "LocationFrom", "LocationTo"},
               {docNo, docNo, (date.isValid() ? date : day(10)).toString(Qt::ISODate), kind, party,
                partyName, flags & OtherYear ? Year + 1 : Year,
                flags & OtherCompany ? Company + 1 : Company, !(flags & Unposted),
                bool(flags & Cancelled), bool(flags & NoStock), 1, 1, 1, 1},
               &tranNo);
        return tranNo;
    }

    // A stock line: in > 0 receives, out > 0 issues.
    void stockLine(qint64 tranNo, const QString &item, const QString &batch, const QString &expiry,
                   double in, double out, int location = 1, double rate = 0)
    {
        // An empty expiry and a zero quantity are stored as null, not as "" or 0. The gross amount
        // follows the quantity issued: 4 out at 10 gives 40.
        addRow("StockFlow",
               {"TranNo", "Serial", "ItemCode", "BatchNo", "Expiry", "StockIn", "StockOut",
                "LocationID", "Rate", "GrossAmt", "Unit"},
               {tranNo, 1, item, batch, expiry.isEmpty() ? QVariant() : QVariant(expiry),
                in == 0 ? QVariant() : QVariant(in), out == 0 ? QVariant() : QVariant(out),
                location, rate, rate * out, "Pcs"});
    }

    void accountLine(qint64 tranNo, qint64 code, double debit, double credit)
    {
        // A zero side is stored as null, so a debit of 50 leaves Credit empty.
        addRow("SubTransactions", {"TranNo", "AccCode", "AccName", "Debit", "Credit"},
               {tranNo, code, "x", debit == 0 ? QVariant() : QVariant(debit),
                credit == 0 ? QVariant() : QVariant(credit)});
    }

    // An item line as the grid leaves it after LineAmounts.
    static SaleInvoice::Line item(const QString &code, double quantity, double rate,
                                  double bonus = 0, double salesTax = 17, double excisePerUnit = 1)
    {
        SaleInvoice::Line line;
        line.itemCode = code;
        line.itemName = code == u"MED010001" ? QStringLiteral("Widget") : QStringLiteral("Gadget");
        line.unit = QStringLiteral("Pcs");
        line.batchNo = QStringLiteral("B1");
        line.expiry = QStringLiteral("2027-01-31");
        line.amounts.quantity = quantity;
        line.amounts.bonus = bonus;
        line.amounts.rate = rate;
        // The first tax is a percentage and the second an amount per unit: 10 at 100 gives 170 at
        // 17 % and 10 at 1 a unit.
        line.amounts.tax1Type = true;
        line.amounts.tax1Rate = salesTax;
        line.amounts.tax2Type = false;
        line.amounts.tax2Rate = excisePerUnit;
        // Fills in the derived amounts, so it must come after the inputs are set. EXPECT is used
        // because ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(LineAmounts(line.amounts));
        return line;
    }

    // The credit sale of the voucher table: value 1000.00, sales tax 170.00, excise 10.00.
    SaleInvoice::Values creditSale(double received = 0)
    {
        SaleInvoice::Values invoice;
        invoice.docNo = 125;
        invoice.date = day(20);
        invoice.incomeName = QStringLiteral("Sales");
        invoice.customerCode = Customer;
        invoice.customerName = QStringLiteral("Ali Traders");
        invoice.locationId = 1;
        invoice.posted = true;
        invoice.typed.received = received;
        invoice.lines = {item("MED010001", 10, 100)};
        // Brings the list to 500 lines, of which only the first has an item.
        for (int i = 1; i < 500; ++i)
            invoice.lines << SaleInvoice::Line{}; // the grid's blank rows
        return invoice;
    }

    SaleInvoice::Context saleContext() const
    {
        // The session's moment lies on the date creditSale gives its invoice.
        return {Year, Company, 1, QDateTime(day(20), QTime(10, 30)), false};
    }

    // Writes the new number back into the caller's values, so they name the stored document
    // afterwards. A failed save marks the test failed and returns 0, and the test goes on.
    qint64 save(SaleInvoice::Values &invoice)
    {
        QString error;
        const auto saved = SaleInvoice::save(mDb, invoice, saleContext(), std::nullopt, &error);
        EXPECT_TRUE(saved) << error.toStdString();
        if (saved)
            invoice.tranNo = saved->tranNo;
        return saved ? saved->tranNo : 0;
    }

    // The worked line of the customer offers: 10 + 2 bonus at 15.5, 10 % discount, sales tax
    // 17 % and excise 0.5 a unit of the total quantity: 155.00 before discount, 16.00 off,
    // 139 after, 24.00 and 6.00 of taxes, 169.00 in all.
    static TradingLine workedLine()
    {
        // The discount of 15.50 counts as 16, and 17 % of 139, 23.63, as 24; excise is charged on
        // 12 units, bonus included, giving 6. So 139 + 24 + 6 = 169.
        TradingLine line;
        line.itemCode = QStringLiteral("MED010001");
        line.itemName = QStringLiteral("Widget");
        line.unit = QStringLiteral("Pcs");
        line.amounts.quantity = 10;
        line.amounts.bonus = 2;
        line.amounts.rate = 15.5;
        line.amounts.discRate = 10;
        line.amounts.tax1Type = true;
        line.amounts.tax1Rate = 17;
        line.amounts.tax2Type = false;
        line.amounts.tax2Rate = 0.5;
        EXPECT_TRUE(LineAmounts(line.amounts));
        return line;
    }

    // The stored header of tranNo, by column name.
    QVariantMap header(qint64 tranNo) const
    {
        QSqlQuery h =
            mDb.query(QStringLiteral("SELECT * FROM Transactions WHERE TranNo = ?"), {tranNo});
        // Stays empty when the document is not stored, so each column then reads as an invalid
        // value.
        QVariantMap values;
        if (h.next())
            for (int i = 0; i < h.record().count(); ++i)
                values.insert(h.record().fieldName(i), h.value(i));
        return values;
    }

    // The voucher of tranNo as "code debit/credit" lines, sorted.
    QStringList voucherOf(qint64 tranNo) const
    {
        QSqlQuery v = mDb.query(QStringLiteral("SELECT AccCode, Debit, Credit FROM SubTransactions "
                                               "WHERE TranNo = ? ORDER BY Serial"),
                                {tranNo});
        QStringList lines;
        while (v.next())
            lines << QStringLiteral("%1 %2/%3")
                         .arg(v.value(0).toString(), v.value(1).toString(), v.value(2).toString());
        // Sorting as text replaces the order of Serial, so tests compare vouchers whatever order
        // their lines were written in. A null side prints as nothing: a debit of 1180 reads
        // "12001002 1180/".
        lines.sort();
        return lines;
    }

    int count(const QString &sql, const QVariantList &params = {}) const
    {
        // A null result turns into 0 here as well.
        return mDb.scalar(sql, params).toInt();
    }

    // Both are set in SetUp and bound the financial year, first and last day included.
    QDate mStart;
    QDate mEnd;
};

} // namespace meridex
