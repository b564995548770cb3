#pragma once

#include "datafilefixture.h"
#include "base/clock.h"
#include "domain/countingrules.h"
#include "platform/report/printheading.h"
#include "stockyear.h"

#include <QSharedPointer>
#include <memory>

namespace meridex {

class ReportData;
namespace TradingPrintParts {
struct Document;
}

// The one fixed fixture of the golden files: the clock held at 31 July 2023, 10:00; the stock
// year of 2023-24 (test::StockYear) with the customer and supplier accounts, the opening
// balances, a sale of 300,000.00 to the walk-in customer, a receipt of 1,000,000.00, a journal
// voucher and a purchase of 12.345 units; the heading of "Meridex Golden Traders"; and the saved
// lines every document print-out prints: 1,000 units at 300.00 (300,000.00, 17 % tax),
// 2.5 units at 400,000.00 (1,000,000.00, a tax per unit) and 12.345 units at 10.00 (123.45).
class GoldenFixture : public DataFileFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

public:
    static constexpr qint64 Cash = 10001001;
    static constexpr qint64 WalkIn = 12001001;
    static constexpr qint64 Customer = 12001002;
    static constexpr qint64 Supplier = 21001002;
    static constexpr qint64 Capital = 32001001;
    static constexpr qint64 Sales = 40001001;

    Connection &connection() { return mDb; }
    const CountingRules::Scope scope{test::StockYear::Year, test::StockYear::Company};

    PrintHeading heading() const;
    QSharedPointer<ReportData> savedLines() const;
    // The common part of a printed document: number, date, party (the walk-in customer), the
    // references, the totals of savedLines() and the heading.
    void fill(TradingPrintParts::Document &document) const;

    test::StockYear year;
    qint64 openingBalances = 0;
    qint64 walkInSale = 0;
    qint64 receipt = 0;
    qint64 journal = 0;
    qint64 purchase = 0;

private:
    std::unique_ptr<Clock::Fixed> mClock;
};

} // namespace meridex
