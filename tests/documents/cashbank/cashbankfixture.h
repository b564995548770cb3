#pragma once

#include "documents/cashbank/cashbankvoucher.h"
#include "datafilefixture.h"
#include "base/clock.h"
#include "domain/countingrules.h"
#include "base/documentkinds.h"
#include "platform/db/connection.h"
#include "platform/db/insertrow.h"
#include "platform/db/starterrows.h"

#include <gtest/gtest.h>

// Readable QString values in failure messages.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace meridex {

// The parties, accounts and open items the cash and bank voucher tests settle, on a fresh data
// file (schema and starter rows: year 1 holding today, company 1).
//
// Customer C has the posted credit invoices 101 (net 11,700.00, sales tax 1,700.00) and 102
// (net 5,850.00, sales tax 850.00); supplier V the posted credit bills 7 "A-17" (net 10,000.00,
// sales tax 2,000.00) and 9 "A-21" (net 4,680.00, sales tax 680.00). D and W are another
// customer and supplier.
struct CashBankData
{
    static constexpr int Year = 1;
    static constexpr int Company = 1;
    static constexpr qint64 C = 12001002;
    static constexpr qint64 D = 12001003;
    static constexpr qint64 V = 21001002;
    static constexpr qint64 W = 21001003;
    static constexpr qint64 Bank = 11001001;
    static constexpr qint64 Cash = 10001001;
    static constexpr qint64 Rent = 50003002;

    // Adds the parties, the bank account and an expense account.
    static void addAccounts(Connection &db);
    // Adds the invoices and bills named above; returns nothing, fails the test on error.
    static void addOpenItems(Connection &db, const QDate &invoiceDate);

    // An open item as the invoice or bill that wrote it: a posted header and its one row.
    // flags: what keeps it from counting.
    enum Flag { Unposted = 1, Cancelled = 2, OtherYear = 4 };
    static qint64 invoice(Connection &db, qint64 docNo, const QDate &date, qint64 party,
                          double amount, double salesTax, int flags = 0, int kind = 31);
    static qint64 bill(Connection &db, qint64 docNo, const QString &vendorInvNo, const QDate &date,
                       qint64 party, double amount, double salesTax, int flags = 0, int kind = 21);
    // Every account line of a document as "Dr 11001001 13131.00 <narration>", in line order.
    static QStringList accountLines(const Connection &db, qint64 tranNo);
    // Every settlement row of a voucher as "DocNo VendorInvNo TotPayment Payment TranType
    // TrAmount DocNo2" ("-" for a receipt's missing supplier number), by Serial.
    static QStringList settlementRows(const Connection &db, qint64 tranNo);
};

// A core test on a fresh data file with CashBankData, and helpers that build vouchers the way
// the windows fill them.
class CashBankFixture : public DataFileFixture
{
protected:
    void SetUp() override;

    CountingRules::Scope scope() const { return {CashBankData::Year, CashBankData::Company}; }
    QDate day(int n) const { return mStart.addDays(n); }
    SaveContext context() const;
    // What the window states besides the voucher: its number as typed (the voucher's number
    // when empty), the loaded voucher, the year, a valid employee box.
    DocumentInputs inputs(const CashBankVoucher::Values &values, const QString &docNoText = {},
                          bool employeeValid = true) const;
    // The entry's check with those inputs.
    SaveCheck check(const CashBankVoucher::Values &values, const QString &docNoText = {},
                    bool employeeValid = true) const;

    // A new voucher of kind with the money account and, in party mode, the party filled.
    CashBankVoucher::Values voucher(int kind, qint64 party = 0, bool petty = false) const;
    // The open item of the party's with that number ("101", "A-21"), as the grid finds it.
    CountingRules::OpenItem openItem(int kind, qint64 party, const QString &number);
    // A settlement row filled from the open item, as typing its number does.
    SettlementRow row(int kind, qint64 party, const QString &number);
    // Types text into a column of the row, as the grid's cell rules take it (the net follows).
    static void type(SettlementRow &row, int column, const QString &text);
    static CashBankVoucher::PettyLine pettyLine(qint64 code, const QString &name, double amount,
                                                const QString &desc = {});

    // Checks and saves as the window does; the test fails on a refusal or an error.
    qint64 save(const CashBankVoucher::Values &values);
    int count(const QString &sql, const QVariantList &params = {}) const;
    // Every account line of a voucher as "Dr 11001001 13131.00 <narration>" in line order.
    QStringList lines(qint64 tranNo) const;

    QDate mStart;
    QDate mEnd;
};

} // namespace meridex
