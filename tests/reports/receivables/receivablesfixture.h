#pragma once

#include "base/clock.h"
#include "documents/cashbank/settlement.h"
#include "documents/common/documentwindowfixture.h"
#include "documents/common/documentmakers.h"

#include <QDate>
#include <memory>

class QTableView;

namespace meridex {

// A small year of receivables and payables for the report windows, written through each
// kind's core entry: the customer (DocumentMakers::Customer) and supplier (::Vendor) with a
// second customer and supplier, employee 2 (Kamran) managing the first customer and employee 3
// (Sadia), and the clock held at
// today(), 120 days into the signed-in year.
class ReceivablesFixture : public DocumentWindowFixture
{
protected:
    static constexpr qint64 Customer = DocumentMakers::Customer; // "Ali Traders", Kamran
    static constexpr qint64 Customer2 = 12001003;                // "Bilal & Sons", no employee
    static constexpr qint64 Vendor = DocumentMakers::Vendor;     // "Noor Traders"
    static constexpr qint64 Vendor2 = 21001003;                  // "Zafar Mills"

    void SetUp() override;
    void TearDown() override;

    QDate today() const { return mToday; }
    QDate daysAgo(int days) const { return mToday.addDays(-days); }

    // Flags of a written document.
    enum Flag { Unposted = 1, Cancelled = 2 };

    // A sale invoice (31 or 32) of one line worth amount, on credit; returns its TranNo.
    qint64 invoice(const QDate &date, double amount, qint64 customer = Customer, int kind = 31,
                   int flags = 0, qint64 empId = 0);
    // A purchase bill (21 or 22) of one line worth amount under the supplier's number.
    qint64 bill(const QDate &date, double amount, const QString &vendorInvNo,
                qint64 vendor = Vendor, int kind = 21, int flags = 0, qint64 empId = 0);
    // A receipt (38, 39) or payment (28, 29) dated date of the party that settles the rows.
    qint64 voucher(int kind, const QDate &date, qint64 party, const QList<SettlementRow> &rows,
                   int flags = 0, qint64 empId = 0);
    // A settlement row of the invoice or bill tranNo: money paid plus withholding tax.
    SettlementRow settling(qint64 tranNo, double payment, double whTax = 0);
    // A sale return (35) of amount against the invoice tranNo.
    qint64 saleReturn(qint64 tranNo, const QDate &date, double amount);
    // Opening invoices (or bills) of the party on the year's opening document.
    void openings(qint64 party, const QList<std::tuple<QVariant, QDate, double>> &items);

    qint64 docNoOf(qint64 tranNo);

    // The shown rows of a grid, each as the texts of columns joined by "|".
    static QStringList rows(const QTableView *grid, const QList<int> &columns);

private:
    QDate mToday;
    std::unique_ptr<Clock::Fixed> mClock;
};

} // namespace meridex
