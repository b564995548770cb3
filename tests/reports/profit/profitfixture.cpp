/*
 * Builds the purchases and sales that profit reports are tested on, and reads grids back as text
 * for comparison. SetUp lets the base fixture open the database and session, adds accounts, items
 * and an employee, and then passes each document to write(), which turns it into a header and
 * stock lines. The numbers of three counted sales are kept for the tests. Dates are counted from
 * the start of the session's year, so they move with it.
 */
#include "profitfixture.h"

#include "base/accounttypes.h"
#include "base/documentkinds.h"
#include "documents/common/tradinglines.h"
#include "domain/documentrows.h"
#include "domain/documentwriter.h"
#include "platform/db/connection.h"
#include "shell/parent.h"

#include <QTableView>

namespace meridex {

namespace {

// A party other than the first two gets the last name, so a third customer needs a case of its own
// here.
QString partyName(qint64 party)
{
    switch (party) {
    case DocumentMakers::Customer: return QStringLiteral("Ali Traders");
    case DocumentMakers::Vendor: return QStringLiteral("Noor Traders");
    default: return QStringLiteral("Bilal & Sons");
    }
}

} // namespace

void ProfitFixture::SetUp()
{
    DocumentWindowFixture::SetUp();
    // A fatal assertion in the base SetUp only leaves that function, so without this check the
    // code below would run on a half-built fixture.
    ASSERT_FALSE(HasFatalFailure());
    QString error;
    ASSERT_TRUE(DocumentMakers::addMasters(db(), &error)) << error.toStdString();
    add("AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"},
        {Customer2, "Bilal & Sons", AccountType::Customers, AccountType::subTypeOf(Customer2)});
    add("Employees", {"EmpID", "EmpName"}, {2, "Kamran"});
    add("StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"MED02", "Syrups", "MED"});
    add("StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"SRV01", "Repairs", "Service"});
    const QStringList item = {"ItemCode", "ItemName", "Unit",          "CatID",
                              "SubCatID", "Status",   "ValuationType", "ValuationCost2"};
    add("Brands", {"BrandID", "BrandName"}, {5, "Acme"});
    add("StockLevel3", item, {ItemA, "Item A", "Pcs", "MED", "MED01", 0, 1, 0.0});
    // The shared column list has no brand, so item A gets its brand afterwards and item B stays
    // without one.
    db().exec(QStringLiteral("UPDATE StockLevel3 SET BrandID = 5 WHERE ItemCode = ?"), {ItemA});
    add("StockLevel3", item, {ItemB, "Item B", "Btl", "MED", "MED02", 0, 1, 0.0});
    // Valuation type 0 with a cost of 30.00 on the item itself; items A and B have type 1 and take
    // their cost from the purchases below.
    add("StockLevel3", item, {Service, "Repair", "Job", "Service", "SRV01", 0, 0, 30.0});
    // Day 100 falls between the second and third purchase of item A. Up to then the average is
    // (500 + 700) / 20 = 60.00; with the third it is (1,200 + 1,800) / 40 = 75.00, so a report
    // shows which purchases it counted.
    mClock = std::make_unique<Clock::Fixed>(QDateTime(day(100), QTime(10, 0)));

    const qint64 vendor = DocumentMakers::Vendor;
    write({DocKind::PurchaseTaxBill, 5, vendor, {{ItemA, 10, 50}, {ItemB, 5, 20}}});
    write({DocKind::PurchaseBill, 10, vendor, {{ItemA, 10, 70}}});
    write({DocKind::PurchaseTaxBill, 200, vendor, {{ItemA, 20, 90}}});
    // Discount and carriage go to the header alone; the stock line still holds 10 at 100.
    taxInvoice = write({.kind = DocKind::SalesTaxInvoice,
                        .day = 20,
                        .party = Customer,
                        .lines = {{ItemA, 10, 100}},
                        .discount = 40,
                        .carriage = 25});
    saleReturn = write({DocKind::SaleReturn, 30, Customer, {{ItemA, 2, 100}}});
    plainInvoice = write({.kind = DocKind::SaleInvoice,
                          .day = 60,
                          .party = Customer2,
                          .lines = {{ItemB, 3, 50}, {Service, 1, 100}},
                          .empId = 2});
    // This and the next two invoices each differ from a counted one in a single field. The rate of
    // 1,000 makes a wrongly counted one stand out.
    write({.kind = DocKind::SaleInvoice,
           .day = 21,
           .party = Customer,
           .lines = {{ItemA, 1, 1000}},
           .posted = false});
    write({.kind = DocKind::SaleInvoice,
           .day = 22,
           .party = Customer,
           .lines = {{ItemA, 1, 1000}},
           .cancelled = true});
    write({.kind = DocKind::SaleInvoice,
           .day = 23,
           .party = Customer,
           .lines = {{ItemA, 1, 1000}},
           .companyId = 2});
    loadCachedLists(true);
}

void ProfitFixture::TearDown()
{
    // The base is torn down while the clock is still held; the fixed time is released only
    // afterwards.
    DocumentWindowFixture::TearDown();
    mClock.reset();
}

QDate ProfitFixture::day(int n) const
{
    // Day 1 is the first day of the year, so day 100 lies 99 days after it.
    return parent()->session().FYStart.addDays(n - 1);
}

qint64 ProfitFixture::write(const Doc &doc)
{
    const Session &s = parent()->session();
    DocumentRows rows;
    DocumentHeader &h = rows.header;
    // One counter serves all kinds and companies, so no two documents of a test share a number.
    h.docNo = ++mDocNo;
    h.tranDate = day(doc.day);
    h.tranType = doc.kind;
    h.partyCode = h.partyCode2 = doc.party;
    h.text[0] = partyName(doc.party);
    h.locationFrom = h.locationTo = 1;
    h.stamp(s.FYID, doc.companyId ? doc.companyId : s.CompanyID, 1,
            QDateTime(day(doc.day), QTime(9, 0)));
    h.posted = doc.posted;
    h.cancel = doc.cancelled;
    h.invLedger = doc.invLedger;
    h.discount = doc.discount;
    h.carriage = doc.carriage;
    h.empId = doc.empId;
    QList<TradingLine> lines;
    for (const Line &l : doc.lines) {
        TradingLine line;
        line.itemCode = l.itemCode;
        line.itemName = l.itemCode;
        line.unit = QStringLiteral("Pcs");
        line.amounts.quantity = l.quantity;
        line.amounts.bonus = l.bonus;
        line.amounts.rate = l.rate;
        line.amounts.tax1Type = true;
        // Only the sales tax invoice carries tax; the other kinds get a rate of 0.
        line.amounts.tax1Rate = doc.kind == DocKind::SalesTaxInvoice ? 17 : 0;
        line.amounts.tax2Type = true;
        line.amounts.tax2Rate = 0;
        // Works on the line's amounts in place, so the inputs above must be set first and the tax
        // read after it. A line left without a tax amount adds 0 to the header.
        LineAmounts(line.amounts);
        h.tax1 += line.amounts.tax1Amt.value_or(0);
        lines << line;
    }
    // Returns and purchases bring stock in; any other kind takes it out, so a new incoming kind
    // must be added here.
    const bool in = doc.kind == DocKind::SaleReturn || doc.kind == DocKind::PurchaseTaxBill
                    || doc.kind == DocKind::PurchaseBill;
    rows.lineSets << stockLineSet(keptLines(lines), 1,
                                  in ? StockDirection::In : StockDirection::Out);
    QString error;
    const qint64 tranNo = writeDocument(db(), rows, &error);
    // An ASSERT cannot be used in a function that returns a value, so a failed write is reported
    // here and the caller carries on with the number it gets.
    EXPECT_GT(tranNo, 0) << error.toStdString();
    return tranNo;
}

QStringList ProfitFixture::rows(const QTableView *grid, const QList<int> &columns)
{
    QStringList texts;
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        QStringList cells;
        // Takes the model's display text, so numbers compare as formatted, and the cells follow
        // the order of the given columns.
        for (int column : columns)
            cells << grid->model()->index(row, column).data().toString();
        texts << cells.join(u'|');
    }
    return texts;
}

} // namespace meridex
