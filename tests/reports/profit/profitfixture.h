#pragma once

#include "base/clock.h"
#include "documents/common/documentwindowfixture.h"
#include "documents/common/documentmakers.h"

#include <QDate>
#include <QStringList>
#include <memory>

class QTableView;

namespace meridex {

// A small sale year for the profit reports, signed in as the administrator with the clock held
// 100 days into the year. Item A (PRA001, "Tablets" of "Medicines", weighted average) is bought
// 10 at 50.00 on day 5 and 10 at 70.00 on day 10 (average 60.00 up to day 100) and 20 at 90.00
// on day 200 (average 75.00 over the year). Item B (PRB001, "Syrups") is bought 5 at 20.00. The
// service SRV001 (category 'Service', manual cost 30.00).
// Sales to the customer (DocumentMakers::Customer, "Ali Traders"):
// - day 20, tax invoice (31): A 10 at 100.00 = 1,000.00 with 17 % sales tax, an invoice
//   discount of 40.00 and carriage of 25.00;
// - day 30, sale return (35): A 2 at 100.00 = 200.00.
// To the second customer (12001003, "Bilal & Sons"), day 60, invoice without tax (32) written by
// employee 2 (Kamran): B 3 at 50.00 = 150.00 and the service 1 at 100.00.
// Item A is of the brand "Acme" (5), B of none.
// Never counted: an unposted and a cancelled invoice of A, and company 2's invoice of A.
class ProfitFixture : public DocumentWindowFixture
{
protected:
    static constexpr qint64 Customer = DocumentMakers::Customer;
    static constexpr qint64 Customer2 = 12001003;
    static inline const QString ItemA = QStringLiteral("PRA001");
    static inline const QString ItemB = QStringLiteral("PRB001");
    static inline const QString Service = QStringLiteral("SRV001");

    void SetUp() override;
    void TearDown() override;

    QDate day(int n) const;

    struct Line
    {
        QString itemCode;
        double quantity;
        double rate;
        double bonus = 0;
    };
    struct Doc
    {
        int kind;
        int day;
        qint64 party;
        QList<Line> lines;
        bool posted = true;
        bool cancelled = false;
        int companyId = 0; // 0: the signed-in company
        bool invLedger = false;
        double discount = 0;
        double carriage = 0;
        qint64 empId = 0;
    };
    // Writes a document with its stock lines (no voucher); returns its TranNo.
    qint64 write(const Doc &doc);

    qint64 taxInvoice = 0;
    qint64 saleReturn = 0;
    qint64 plainInvoice = 0;

    // The shown rows of a grid, each as the texts of columns joined by "|".
    static QStringList rows(const QTableView *grid, const QList<int> &columns);

private:
    std::unique_ptr<Clock::Fixed> mClock;
    int mDocNo = 0;
};

} // namespace meridex
