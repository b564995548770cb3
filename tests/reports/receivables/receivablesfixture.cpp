/*
 * Builds the data the receivables tests run on: accounts, employees, a fixed clock, and makers for
 * invoices, bills, vouchers, returns and opening items. The makers for invoices, bills, vouchers
 * and returns fill a document's values, take its next number, run the document's own check and
 * then save it, so ledger rows come from the program's code. They return the transaction number,
 * or 0 with a recorded failure. That number goes into settling(), whose row a voucher then uses,
 * so an invoice or bill must be saved before the voucher that settles it.
 */
#include "receivablesfixture.h"

#include "base/accounttypes.h"
#include "documents/cashbank/cashbankvoucher.h"
#include "documents/common/lineamounts.h"
#include "documents/common/returnnote.h"
#include "documents/openings/openingaccounts.h"
#include "documents/openings/openingitems.h"
#include "documents/purchases/purchasebill.h"
#include "documents/purchases/purchasebillentry.h"
#include "documents/sales/saleinvoice.h"
#include "documents/sales/saleinvoiceentry.h"
#include "domain/documentnumbers.h"
#include "domain/session.h"
#include "platform/db/connection.h"
#include "shell/parent.h"

#include <QSqlQuery>
#include <QTableView>

namespace meridex {

namespace {

// One unit at a rate equal to the amount, with both taxes at zero, makes the line worth exactly
// what was asked: 1 x 1000 = 1000. LineAmounts gets the fields once they are filled, so that call
// has to stay last.
TradingLine lineOf(double amount)
{
    TradingLine line;
    line.itemCode = QString::fromLatin1(DocumentMakers::ItemCode);
    line.itemName = QStringLiteral("Widget");
    line.unit = QStringLiteral("Pcs");
    line.amounts.quantity = 1;
    line.amounts.bonus = 0;
    line.amounts.rate = amount;
    line.amounts.tax1Type = true;
    line.amounts.tax1Rate = 0;
    line.amounts.tax2Type = true;
    line.amounts.tax2Rate = 0;
    LineAmounts(line.amounts);
    return line;
}

// These names have to match the accounts in the database. A code without a case gets Vendor2's
// name, so a party added in SetUp() needs its own case here.
QString nameOf(qint64 party)
{
    switch (party) {
    case DocumentMakers::Customer: return QStringLiteral("Ali Traders");
    case 12001003: return QStringLiteral("Bilal & Sons");
    case DocumentMakers::Vendor: return QStringLiteral("Noor Traders");
    default: return QStringLiteral("Zafar Mills");
    }
}

} // namespace

void ReceivablesFixture::SetUp()
{
    DocumentWindowFixture::SetUp();
    // A fatal assertion in the base SetUp() only returns from that function. Without this check
    // the set-up would go on with a database that may not be ready.
    ASSERT_FALSE(HasFatalFailure());
    QString error;
    ASSERT_TRUE(DocumentMakers::addMasters(db(), &error)) << error.toStdString();
    add("Employees", {"EmpID", "EmpName"}, {2, "Kamran"});
    add("Employees", {"EmpID", "EmpName"}, {3, "Sadia"});
    // Gives the first customer employee 2 on the account itself. Customer2 gets none, which is why
    // its employee cell is blank in the sale activity.
    db().exec(QStringLiteral("UPDATE AccLevel3 SET EmpID = 2 WHERE AccCode = ?"), {Customer});
    add("AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"},
        {Customer2, "Bilal & Sons", AccountType::Customers, AccountType::subTypeOf(Customer2)});
    add("AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"},
        {Vendor2, "Zafar Mills", AccountType::Suppliers, AccountType::subTypeOf(Vendor2)});
    // Day 120 of the financial year: a document dated up to 120 days back still falls inside the
    // year, and dates do not depend on the real day of the run.
    mToday = parent()->session().FYStart.addDays(120);
    mClock = std::make_unique<Clock::Fixed>(QDateTime(mToday, QTime(10, 0)));
    // Comes after the inserts so that the lists are loaded with the new employees and accounts in
    // place.
    loadCachedLists(true);
}

// The base is torn down while the fixed clock is still in force; the clock is released last.
void ReceivablesFixture::TearDown()
{
    DocumentWindowFixture::TearDown();
    mClock.reset();
}

namespace {

// The time handed to a save is 10:30 on the document's own date, not the fixture's fixed today, so
// documents dated in the past are saved as of their day.
SaveContext contextOf(const Session &s, const QDate &date)
{
    return {s.FYID, s.CompanyID, 1, QDateTime(date, QTime(10, 30)), false};
}

// Works for any inputs type with these five fields. A location is not covered: makers whose
// document has one set locationValid themselves before the check.
template<typename Inputs>
Inputs inputsOf(const Session &s, qint64 docNo)
{
    Inputs in;
    in.scope = {s.FYID, s.CompanyID};
    in.docNoText = QString::number(docNo);
    in.fyStart = s.FYStart;
    in.fyEnd = s.FYEnd;
    return in;
}

// The number is asked for by kind within the session's company and year. On failure the test is
// marked failed and 0 is returned, so the calling maker carries on with document number 0.
qint64 nextNumber(Connection &db, const Session &s, int kind)
{
    QString error;
    const auto docNo =
        nextDocumentNumber(db, kind, s.CompanyID, s.FYID, NumberSeries::CompanyYear, &error);
    EXPECT_TRUE(docNo.has_value()) << error.toStdString();
    return docNo.value_or(0);
}

} // namespace

qint64 ReceivablesFixture::invoice(const QDate &date, double amount, qint64 customer, int kind,
                                   int flags, qint64 empId)
{
    const Session &s = parent()->session();
    SaleInvoice::Values v;
    v.kind = kind;
    v.docNo = nextNumber(db(), s, kind);
    v.date = date;
    v.incomeName = QStringLiteral("Sales");
    v.customerCode = customer;
    v.customerName = nameOf(customer);
    v.locationId = 1;
    v.empId = empId;
    // Flags of 0 give a posted document that is not cancelled; a test names only the departure it
    // wants.
    v.posted = !(flags & Unposted);
    v.cancel = flags & Cancelled;
    // The blank second line must add nothing: the tests expect the document's total to be the
    // amount alone.
    v.lines = {lineOf(amount), TradingLine()};
    auto in = inputsOf<SaleInvoice::Inputs>(s, v.docNo);
    in.locationValid = true;
    // A refusal is recorded without ending the maker, and the save is still tried, so a failing
    // test can report both messages.
    const SaveCheck check = SaleInvoice::check(db(), v, in);
    EXPECT_FALSE(check.refused()) << check.refusal.toStdString();
    QString error;
    const auto saved = SaleInvoice::save(db(), v, contextOf(s, date), std::nullopt, &error);
    EXPECT_TRUE(saved.has_value()) << error.toStdString();
    return saved ? saved->tranNo : 0;
}

// The supplier's number is stored beside the bill's own document number. settling() reads it back
// later, so a payment names the bill as the supplier does.
qint64 ReceivablesFixture::bill(const QDate &date, double amount, const QString &vendorInvNo,
                                qint64 vendor, int kind, int flags, qint64 empId)
{
    const Session &s = parent()->session();
    PurchaseBill::Values v;
    v.kind = kind;
    v.docNo = nextNumber(db(), s, kind);
    v.date = date;
    v.vendorInvoiceNo = vendorInvNo;
    v.purchaseName = QStringLiteral("Purchases");
    v.vendorCode = vendor;
    v.vendorName = nameOf(vendor);
    v.locationId = 1;
    v.empId = empId;
    v.posted = !(flags & Unposted);
    v.cancel = flags & Cancelled;
    v.lines = {lineOf(amount), TradingLine()};
    auto in = inputsOf<PurchaseBill::Inputs>(s, v.docNo);
    in.locationValid = true;
    const SaveCheck check = PurchaseBill::check(db(), v, in);
    EXPECT_FALSE(check.refused()) << check.refusal.toStdString();
    QString error;
    const auto saved = PurchaseBill::save(db(), v, contextOf(s, date), &error);
    EXPECT_TRUE(saved.has_value()) << error.toStdString();
    return saved ? saved->tranNo : 0;
}

SettlementRow ReceivablesFixture::settling(qint64 tranNo, double payment, double whTax)
{
    // A transaction number found in AgingCr is a bill; one not found there is looked up in AgingDr
    // as a receivable.
    const bool bill =
        count(QStringLiteral("SELECT COUNT(*) FROM AgingCr WHERE TranNo = ?"), {tranNo}) > 0;
    // Table and column names cannot be bound as parameters, so they are filled in as text while
    // the transaction number is bound. NULL stands in for the supplier's number on receivables,
    // which keeps four columns in either case.
    QSqlQuery item =
        db().query(QStringLiteral("SELECT DocNo, TranDate, PartyCode, %1 FROM %2 WHERE TranNo = ?")
                       .arg(bill ? QStringLiteral("VendorInvNo") : QStringLiteral("NULL"),
                            bill ? QStringLiteral("AgingCr") : QStringLiteral("AgingDr")),
                   {tranNo});
    // For an unknown transaction number the failure is recorded and a row without a usable number,
    // date or party is returned.
    EXPECT_TRUE(item.next());
    SettlementRow row;
    row.docNo = item.value(0).toLongLong();
    // The first ten characters are the date part, so a stored time after it does not spoil the ISO
    // parse.
    row.tranDate = QDate::fromString(item.value(1).toString().left(10), Qt::ISODate);
    row.partyCode = item.value(2).toLongLong();
    row.vendorInvNo = item.value(3).toString();
    row.payment = payment;
    if (whTax != 0)
        row.whTax = whTax;
    // Withholding tax settles the item along with the money: a payment of 700 with 50 withheld
    // clears 750.
    row.totPayment = payment + whTax;
    return row;
}

qint64 ReceivablesFixture::voucher(int kind, const QDate &date, qint64 party,
                                   const QList<SettlementRow> &rows, int flags, qint64 empId)
{
    const Session &s = parent()->session();
    // Kinds 38 and 28 go through the bank account and get a cheque number made from the document
    // number, such as CHQ-1. The other kinds use cash in hand and have no cheque.
    const bool bank = kind == 38 || kind == 28;
    CashBankVoucher::Values v;
    v.kind = kind;
    v.docNo = nextNumber(db(), s, kind);
    v.date = date;
    v.empId = empId;
    v.accountCode =
        QString::number(bank ? DocumentMakers::Bank : qint64(SystemAccount::CashInHand));
    v.accountName = bank ? QStringLiteral("City Bank") : QStringLiteral("Cash in Hand");
    v.partyCode = QString::number(party);
    v.partyName = nameOf(party);
    if (bank)
        v.chqNo = QStringLiteral("CHQ-%1").arg(v.docNo);
    v.rows = rows;
    // An empty row follows the settlements, as the blank line does in the trading documents, and
    // must not change the amounts.
    v.rows << SettlementRow{};
    v.posted = !(flags & Unposted);
    v.cancelled = flags & Cancelled;
    const SaveCheck check = CashBankVoucher::check(db(), v, inputsOf<DocumentInputs>(s, v.docNo));
    EXPECT_FALSE(check.refused()) << check.refusal.toStdString();
    QString error;
    const auto saved = CashBankVoucher::save(db(), v, contextOf(s, date), &error);
    EXPECT_TRUE(saved.has_value()) << error.toStdString();
    return saved ? saved->tranNo : 0;
}

// The return points to its invoice by document number and date, not by transaction number, so both
// are read back from the stored invoice. The customer comes from there as well, which keeps the
// two documents on one party.
qint64 ReceivablesFixture::saleReturn(qint64 tranNo, const QDate &date, double amount)
{
    const Session &s = parent()->session();
    ReturnNote::Values v;
    v.side = TradeSide::Sale;
    v.docNo = nextNumber(db(), s, 35);
    v.date = date;
    v.locationId = 1;
    v.posted = true;
    v.returnedNo = QString::number(docNoOf(tranNo));
    v.returnedDate = QDate::fromString(stored(tranNo, "TranDate").toString().left(10), Qt::ISODate);
    v.accountCode = v.config().defaultAccount;
    v.accountName = QStringLiteral("Returns");
    v.partyCode = stored(tranNo, "PartyCode2").toLongLong();
    v.partyName = nameOf(v.partyCode);
    v.lines = {lineOf(amount), TradingLine()};
    auto in = inputsOf<ReturnNote::Inputs>(s, v.docNo);
    in.locationValid = true;
    const SaveCheck check = ReturnNote::check(db(), v, in);
    EXPECT_FALSE(check.refused()) << check.refusal.toStdString();
    QString error;
    const auto saved = ReturnNote::save(db(), v, contextOf(s, date), &error);
    EXPECT_TRUE(saved.has_value()) << error.toStdString();
    return saved ? saved->tranNo : 0;
}

void ReceivablesFixture::openings(qint64 party,
                                  const QList<std::tuple<QVariant, QDate, double>> &items)
{
    const Session &s = parent()->session();
    const CountingRules::Scope scope{s.FYID, s.CompanyID};
    QString error;
    const auto document = OpeningAccounts::openingDocument(db(), scope, &error);
    // An empty optional means the lookup failed and 0 that there is no document. Stopping here
    // keeps the value from being used below, but ends only this function, not the calling test.
    ASSERT_TRUE(document && *document != 0) << error.toStdString();
    QList<OpeningItems::Row> rows;
    for (const auto &[number, date, amount] : items)
        rows.append({number, date.toString(Qt::ISODate), amount, amount});
    // Integer division keeps the code's leading digits: 12001003 / 100000 is 120. Comparing that
    // with the suppliers' type picks the payables or receivables side.
    const bool vendor = party / 100000 == AccountType::Suppliers;
    const auto saved = OpeningItems::save(
        db(), vendor ? OpeningItems::Side::Payables : OpeningItems::Side::Receivables,
        {*document, party, nameOf(party), {}}, rows, scope, &error);
    ASSERT_TRUE(saved.has_value()) << error.toStdString();
}

// Turns a maker's transaction number into the document number that the grids show.
qint64 ReceivablesFixture::docNoOf(qint64 tranNo)
{
    return stored(tranNo, "DocNo").toLongLong();
}

// Gives one string per row, with cells in the order of columns: {2, 5} may read "Name|700.00". An
// empty cell leaves nothing between its bars, and a grid without rows gives an empty list.
QStringList ReceivablesFixture::rows(const QTableView *grid, const QList<int> &columns)
{
    QStringList texts;
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        QStringList cells;
        for (int column : columns)
            cells << grid->model()->index(row, column).data().toString();
        texts << cells.join(u'|');
    }
    return texts;
}

} // namespace meridex
