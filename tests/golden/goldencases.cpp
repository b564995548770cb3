/*
 * Supplies the lists of print-out, report and workbook cases that the golden tests run. A case
 * joins a name to functions that take the fixture, so data is written and queried inside a test,
 * not while the lists are built. Document print-outs mostly use forms filled here with fixed
 * values; reports read the fixture's books, to which some builders first add documents, balances
 * or costs. Those writes must come before the query that reads them. Dates and captions are fixed
 * to keep the text the same from run to run, and changing a shared helper changes the golden files
 * of all its cases.
 */
#include "goldencases.h"

#include "goldenfixture.h"

#include "documents/challans/challanprintout.h"
#include "documents/gatepasses/igpprintout.h"
#include "documents/common/receiptnotes.h"
#include "documents/common/returnprintouts.h"
#include "documents/common/voucherdata.h"
#include "documents/common/voucherprintouts.h"
#include "documents/common/voucherprintparts.h"
#include "documents/openings/openingprintouts.h"
#include "documents/production/prodassembly.h"
#include "documents/production/production.h"
#include "base/accounttypes.h"
#include "documents/purchases/purchasebillprintout.h"
#include "documents/purchases/simplebillprintout.h"
#include "documents/sales/invoiceprintouts.h"
#include "documents/sales/quotationprintouts.h"
#include "documents/sales/saleorderprintout.h"
#include "documents/purchases/purchaseorderprintout.h"
#include "documents/sales/simpleinvoiceprintouts.h"
#include "documents/stock/stockprintout.h"
#include "documents/notes/notedocument.h"
#include "documents/notes/noteprintout.h"
#include "documents/common/lineamounts.h"
#include "masters/acclistreport.h"
#include "masters/cataloguereports.h"
#include "masters/chartlist.h"
#include "platform/db/insertrow.h"
#include "platform/db/recordset.h"
#include "platform/report/report.h"
#include "platform/report/reportdata.h"
#include "platform/report/queryrows.h"
#include "platform/report/shapedcheck.h"
#include "reports/accounts/accountledger.h"
#include "reports/accounts/accountprintouts.h"
#include "reports/accounts/accountreports.h"
#include "domain/closingstock.h"
#include "reports/accounts/financialstatements.h"
#include "reports/accounts/journalreport.h"
#include "reports/accounts/multiledgers.h"
#include "reports/accounts/storedbalances.h"
#include "reports/accounts/trialbalance.h"
#include "reports/stock/bincards.h"
#include "reports/stock/expirybalances.h"
#include "reports/stock/stockbalances.h"
#include "reports/stock/stockledger.h"
#include "reports/stock/stockprintouts.h"
#include "reports/stock/stockselection.h"
#include "reports/trading/saleordertracking.h"
#include "documents/purchases/potracking.h"
#include "documents/purchases/purchaserequisitionprintout.h"
#include "base/documentkinds.h"
#include "documents/common/tradinglines.h"
#include "domain/documentrows.h"
#include "domain/documentwriter.h"
#include "reports/receivables/receivablesreports.h"
#include "reports/production/notereports.h"
#include "notesyear.h"
#include "reports/analysis/itemanalysis.h"
#include "reports/salespurchases/documentreports.h"
#include "itemreportcases.h"
#include "reports/profit/profitreports.h"
#include "domain/costing.h"

#include <gtest/gtest.h>

namespace meridex {

namespace {

using test::StockYear;

// The day goes straight to QDate, so it must lie between 1 and 31: july(32) gives an invalid date
// and not 1 August.
QDate july(int day)
{
    return QDate(2023, 7, day);
}

// Opens a hierarchical query as a record set. A failure is recorded with its message but does not
// stop the builder, because googletest's fatal assertions work only in functions that return void;
// the caller then goes on with whatever the record set holds.
RecordSet shaped(GoldenFixture &f, const ShapedQuery &query)
{
    RecordSet rows;
    QString error;
    EXPECT_TRUE(openShaped(rows, f.connection(), query, &error)) << error.toStdString();
    return rows;
}

// The rows of a hierarchical query streamed as the layout walks them, as the print-outs read them.
QSharedPointer<ReportData> streamed(GoldenFixture &f, const ShapedQuery &query)
{
    QString error;
    // The query is tried out first, so that one that cannot run fails here with the database's
    // message. The rows themselves are read later, during the layout, so whatever they depend on
    // must be written before this call and left alone until the pages are made.
    EXPECT_TRUE(shapedQueryRuns(f.connection(), query, &error)) << error.toStdString();
    return shapedReportData(f.connection(), query);
}

// The counterpart of shaped for a plain SQL statement. The parameters are bound by position, so
// their order must follow the placeholders in the statement. The rows are only printed, hence the
// read-only lock.
RecordSet flat(GoldenFixture &f, const QString &sql, const QVariantList &params)
{
    RecordSet rows;
    QString error;
    EXPECT_TRUE(rows.open(f.connection(), sql, params, LockType::ReadOnly, &error))
        << error.toStdString();
    return rows;
}

// Builds a report from a definition function and a row source. The function is called before this
// returns and is not kept, which is why callers can pass lambdas that capture their own locals by
// reference.
std::unique_ptr<Report> defined(const std::function<void(Report &)> &define,
                                const QSharedPointer<ReportData> &rows)
{
    auto report = std::make_unique<Report>();
    define(*report);
    report->setDataSource(rows);
    return report;
}

// Lets a builder that holds a record set use the same path: the set is wrapped as report data and
// handed to the overload above.
std::unique_ptr<Report> defined(const std::function<void(Report &)> &define, const RecordSet &rows)
{
    return defined(define, recordSetReportData(rows));
}

// Takes the error by reference on purpose. Callers write check(call(&error), error), and C++ does
// not fix which argument is evaluated first; the text is read only in the body, after the call has
// filled it. Taken by value, it could be copied while still empty.
void check(bool done, const QString &error)
{
    EXPECT_TRUE(done) << error.toStdString();
}

// Documents

SimpleInvoicePrintOuts::PrintedInvoice simpleInvoice(const GoldenFixture &f, int layout)
{
    // The fixture's common values go in first and the invoice's own after them, so that a field
    // set by both ends with the value given here.
    SimpleInvoicePrintOuts::PrintedInvoice i;
    f.fill(i);
    // The three figures agree: 1,300,123.45 less line discounts of 3.09 is 1,300,120.36. The
    // print-out receives them ready made, so a change to one needs the others changed by hand.
    i.grossTotal = 1300123.45;
    i.lineDiscounts = 3.09;
    i.netAmounts = 1300120.36;
    i.discount = 100000;
    i.conditions = QStringLiteral("Six months");
    // The layout is only stored in the form; the case also picks the function that draws it, and
    // the two have to go together, as 3 with Invoice01 and 4 with Invoice02.
    i.layout = layout;
    i.letterheadTopMargin = 2000;
    return i;
}

// Serves both the sales tax and the commercial invoice cases. The service flag is off unless a
// case asks for it, which only the service invoice does. The letterhead margin is filled in for
// plain layouts too, so the layout number is the only thing that differs between sales-tax-invoice
// and its letterhead case.
InvoicePrintOuts::Invoice taxInvoice(const GoldenFixture &f, int layout, bool service = false)
{
    InvoicePrintOuts::Invoice i;
    f.fill(i);
    i.ntn = QStringLiteral("7654321-0");
    i.conditions = QStringLiteral("Six months");
    i.serviceInvoice = service;
    i.layout = layout;
    i.letterheadTopMargin = 2000;
    return i;
}

// Gives the data of the quotation cases and of the sale order, which takes the same structure.
// Editing a text here therefore changes the golden files of both kinds of document. The lines are
// those the fixture has saved, while the amount in words is a fixed text and does not follow them.
QuotationPrintOuts::Quotation quotation(const GoldenFixture &f, int layout)
{
    QuotationPrintOuts::Quotation q;
    q.docNo = QStringLiteral("77");
    q.date = july(3);
    q.terms = QStringLiteral("30 days");
    q.validTill = QStringLiteral("31-08-2023");
    q.subject = QStringLiteral("QUOTATION FOR TABLETS");
    q.partyName = QStringLiteral("Walk-in (Cash) Customer");
    q.contact = QStringLiteral("Mr. Ali");
    q.address = QStringLiteral("Counter sale");
    q.telephone = QStringLiteral("-");
    q.amountInWords = QStringLiteral(
        "Rupees One Million Three Hundred Thousand One Hundred Twenty and 36/100 only.");
    q.conditions = QStringLiteral("Prices ex works");
    q.layout = layout;
    q.letterheadTopMargin = 2000;
    q.heading = f.heading();
    q.lines = f.savedLines();
    return q;
}

// Unlike the other document forms, this one varies more than its layout between the two cases, so
// the pair covers a standing order and a cancelled one as well as both headings.
PurchaseOrderPrintOut::Order purchaseOrder(const GoldenFixture &f, int layout)
{
    PurchaseOrderPrintOut::Order o;
    o.docNo = QStringLiteral("41");
    o.date = july(3);
    o.terms = QStringLiteral("30 days");
    o.deliveryDate = QStringLiteral("by 15-07-2023");
    o.partyName = QStringLiteral("Karim Suppliers");
    o.address = QStringLiteral("Shop 4, Main Road");
    o.telephone = QStringLiteral("042-111");
    o.amountInWords = QStringLiteral(
        "Rupees one million, three hundred thousand, one hundred twenty-three and 45/100 only.");
    o.conditions = QStringLiteral("Deliver to the main store");
    // Only layout 2, which the letterhead case passes, prints a cancelled order; layout 1 stays
    // uncancelled. A third case with another layout would print as not cancelled.
    o.cancelled = layout == 2;
    o.layout = layout;
    o.letterheadTopMargin = 2500;
    o.heading = f.heading();
    o.lines = f.savedLines();
    return o;
}

// The party's name is set after the shared values, so that the bill names the supplier whatever
// the fixture's fill puts there.
SimpleBillPrintOut::PrintedBill simpleBill(const GoldenFixture &f)
{
    SimpleBillPrintOut::PrintedBill b;
    f.fill(b);
    b.partyName = QStringLiteral("Supplier S");
    b.discount = 100000;
    b.paid = 300000;
    // The balance is handed over as a finished figure. It is not worked out here from the discount
    // and the amount paid, so changing those leaves it as it is.
    b.balance = 764636.61;
    return b;
}

// Takes everything from the fixture except the party. The discount, payment and balance that
// simpleBill sets have no place here.
PurchaseBillPrintOut::Bill taxBill(const GoldenFixture &f)
{
    PurchaseBillPrintOut::Bill b;
    f.fill(b);
    b.partyName = QStringLiteral("Supplier S");
    return b;
}

// One note serves both the credit note and the debit note; the case chooses between SReturn and
// PReturn, so the same values are printed by both.
ReturnPrintOuts::Note note(const GoldenFixture &f)
{
    ReturnPrintOuts::Note n;
    f.fill(n);
    n.remarks = QStringLiteral("Damaged in transit");
    return n;
}

// Shared by the delivery challan and the outward gate pass. The format is one of ChallanPrintOut's
// own enumerators and not a layout number as on the invoices. The top margin is filled in for both
// formats.
ChallanPrintOut::Form challan(const GoldenFixture &f, int format)
{
    ChallanPrintOut::Form c;
    c.docNo = QStringLiteral("12");
    c.date = july(19);
    c.partyName = QStringLiteral("Walk-in (Cash) Customer");
    c.address = QStringLiteral("Counter sale");
    c.telephone = QStringLiteral("-");
    c.d1 = QStringLiteral("PO-77");
    c.d1Date = QStringLiteral("18-07-2023");
    c.d2 = QStringLiteral("DC-12");
    c.d2Date = QStringLiteral("19-07-2023");
    c.supplyTime = QStringLiteral("10:30");
    c.vehicle = QStringLiteral("LEA-1234");
    c.driver = QStringLiteral("Aslam");
    c.remarks = QStringLiteral("Handle with care");
    c.format = format;
    c.topMargin = 2000;
    c.heading = f.heading();
    c.lines = f.savedLines();
    return c;
}

// Fills the single location as well as the from and to locations, because the addition, the
// reduction and the transfer are all printed from this one form. The saved lines are the
// fixture's, shared with the other document forms.
StockPrintOut::Form stockForm(const GoldenFixture &f)
{
    StockPrintOut::Form s;
    s.docNo = QStringLiteral("5");
    s.date = july(21);
    s.location = QStringLiteral("Main Store");
    s.locationFrom = QStringLiteral("Main Store");
    s.locationTo = QStringLiteral("Shop");
    s.remarks = QStringLiteral("Year-end count");
    s.amountInWords = QStringLiteral(
        "Rupees One Million Three Hundred Thousand One Hundred Twenty and 36/100 only.");
    s.heading = f.heading();
    s.lines = f.savedLines();
    return s;
}

// The pass is marked cancelled, so its golden file also fixes how a cancelled pass prints. Since
// there is only the one inward gate pass case, no golden file here shows an uncancelled one.
IgpPrintOut::Form inwardGatePass(const GoldenFixture &f)
{
    IgpPrintOut::Form p;
    p.docNo = QStringLiteral("7");
    p.date = july(19);
    p.partyName = QStringLiteral("Karim Suppliers");
    p.address = QStringLiteral("Shop 4, Main Road");
    p.telephone = QStringLiteral("042-111");
    p.d1 = QStringLiteral("789");
    p.d1Date = QStringLiteral("18-07-2023");
    p.d2 = QStringLiteral("45");
    p.d2Date = QStringLiteral("01-07-2023");
    p.supplyTime = QStringLiteral("10:30:00 AM");
    p.vehicle = QStringLiteral("LES-123");
    p.driver = QStringLiteral("Aslam");
    p.remarks = QStringLiteral("Received at gate 2");
    p.cancelled = true;
    p.heading = f.heading();
    p.lines = f.savedLines();
    return p;
}

// The material issue note and the production note are both printed from this form. Nothing is
// stored as a note for it: the case that needs a stored one goes through savedNote instead.
NotePrintOut::Form noteForm(const GoldenFixture &f)
{
    NotePrintOut::Form n;
    n.docNo = QStringLiteral("7");
    n.date = july(22);
    n.reference = QStringLiteral("REQ-14");
    n.location = QStringLiteral("Main Store");
    n.remarks = QStringLiteral("For the second shift");
    n.amountInWords = QStringLiteral(
        "Rupees one million three hundred thousand one hundred twenty-three and 45/100 only.");
    n.heading = f.heading();
    n.lines = f.savedLines();
    return n;
}

// A note saved through its core entry: 12.345 units at 10.00, debited to the cost of inventory
// adjusted and credited to the closing inventory.
qint64 savedNote(GoldenFixture &f, const NoteDocument::Kind &kind)
{
    // The kind is chosen by the caller and the values are the same for any kind. The two accounts
    // are passed with their names, and the header is posted from the start, so no separate posting
    // step follows the save.
    NoteDocument::Values v;
    v.header.docNo = 7;
    v.header.tranDate = july(22);
    v.header.desc = QStringLiteral("For the second shift");
    v.header.posted = true;
    v.locationId = 1;
    v.debitCode = 50001005;
    v.debitName = QStringLiteral("Cost of Inventory Adjusted");
    v.creditCode = 13001001;
    v.creditName = QStringLiteral("Closing Inventory");
    TradingLine line;
    line.itemCode = QStringLiteral("MEDA01");
    line.itemName = QStringLiteral("Aspirin");
    // A quantity of three decimals at a rate of 10 gives 12.345 × 10 = 123.45, an exact amount in
    // two decimals. The amounts are completed before the line is copied into v.lines, as later
    // changes to this variable would not reach the note.
    line.amounts.quantity = 12.345;
    line.amounts.rate = 10;
    LineAmounts(line.amounts);
    v.lines = {line};
    QString error;
    // The last argument stamps the note with the scope's year and company and a fixed time of
    // 10:00 on 22 July, so nothing here comes from the computer's clock.
    const auto saved = NoteDocument::save(
        kind, f.connection(), v,
        {f.scope.fyid, f.scope.companyId, 1, QDateTime(july(22), QTime(10, 0)), false}, &error);
    check(saved.has_value(), error);
    // A failed save returns 0 after check has recorded the error. The caller still builds its
    // voucher with that number, but the test has already failed.
    return saved ? saved->tranNo : 0;
}

// Puts together what the voucher print-outs need. The kind is passed beside the transaction number
// and is not read back from the stored document, so a caller must give the pair that belongs
// together, such as 42 with the number from productionRun.
VoucherPrint voucher(GoldenFixture &f, int kind, qint64 tranNo)
{
    return {kind,
            f.heading(),
            recordSetReportData(shaped(f, VoucherData::voucher(QStringLiteral("Rupees"), tranNo))),
            {}};
}

VoucherPrint receiptNote(GoldenFixture &f, bool petty)
{
    // Both forms print the same stored receipt; petty only selects which query shapes its rows.
    // The case has to pick the matching print-out, RecPayPetty for true and RecPay for false.
    const ShapedQuery query =
        petty ? VoucherData::pettyNote(QStringLiteral("Rupees"), f.receipt, true, false)
              : VoucherData::partyNote(QStringLiteral("Rupees"), f.receipt, false);
    return {39, f.heading(), recordSetReportData(shaped(f, query)), {}};
}

// A production run of 21 July saved through its core entry: 12.5 and 3 of item A consumed at
// 10.00, 10 of item B and 2 of item A produced, labour 1,500.00 and overhead 50.00.
qint64 productionRun(GoldenFixture &f)
{
    // Gives a line whose gross, item value and total are all quantity × rate: no discount, tax or
    // bonus comes in. So 12.5 at 10 is 125.00 in all three.
    const auto line = [](const QString &code, const QString &name, double quantity, double rate) {
        TradingLine l;
        l.itemCode = code;
        l.itemName = name;
        l.unit = QStringLiteral("Pcs");
        l.amounts.quantity = quantity;
        l.amounts.bonus = 0;
        l.amounts.rate = rate;
        l.amounts.grossAmt = l.amounts.itemValue = l.amounts.totalInclTax = quantity * rate;
        return l;
    };
    // The first item is used twice as a component and once more as a product, so the run covers an
    // item that repeats and one that is both consumed and produced.
    Production::Values v;
    v.header.docNo = 3;
    v.header.tranDate = july(21);
    v.header.desc = QStringLiteral("Batch run 3");
    v.header.posted = true;
    v.locationFrom = 1;
    v.locationTo = 2;
    v.input = {SystemAccount::Purchases, QStringLiteral("Purchases")};
    v.output = {SystemAccount::GoodsManufactured, QStringLiteral("Goods Manufactured")};
    v.labour = 1500;
    v.overhead = 50;
    v.components = {line(StockYear::ItemA, QStringLiteral("Item A"), 12.5, 10),
                    line(StockYear::ItemA, QStringLiteral("Item A"), 3, 10)};
    // The products carry exactly what the run costs: components of 125 + 30, labour of 1,500 and
    // overhead of 50 make 1,705, and the products are 10 × 150 + 2 × 102.5 = 1,705. Keep the two
    // sides equal when changing a quantity or a rate.
    v.products = {line(StockYear::ItemB, QStringLiteral("Item B"), 10, 150),
                  line(StockYear::ItemA, QStringLiteral("Item A"), 2, 102.5)};
    QString error;
    const auto saved = Production::save(
        f.connection(), v,
        {StockYear::Year, StockYear::Company, 1, QDateTime(july(21), QTime(10, 0)), false}, &error);
    EXPECT_TRUE(saved) << error.toStdString();
    // Returns the new transaction's number for the caller's query, or 0 if the save failed, with
    // the failure already recorded above.
    return saved ? saved->tranNo : 0;
}

// Mixes two sources: the lines are read back from a run stored by productionRun, while the heading
// fields are fixed texts that repeat the run's number, date, labour and overhead. A change to the
// run's figures must be made in these texts as well.
std::unique_ptr<Report> productionNote(GoldenFixture &f)
{
    ProdAssembly::Form form;
    form.docNo = QStringLiteral("3");
    form.date = july(21);
    form.location = QStringLiteral("Main Store");
    form.remarks = QStringLiteral("Batch run 3");
    form.labour = QStringLiteral("1500.00");
    form.overhead = QStringLiteral("50.00");
    form.outsourcing = QStringLiteral("0.00");
    form.heading = f.heading();
    // The run is saved while the query's parameters are being made, so it is stored before flat
    // opens the rows.
    form.lines = recordSetReportData(flat(f, Production::printLinesSql(), {productionRun(f)}));
    return ProdAssembly::build(form);
}

// Reports printed from their windows' own data

const AccountPrintOuts::Signature &signature()
{
    // Built once and returned by reference. The account print-outs take the company, the currency
    // sign and the user from here and not from the fixture's heading, so their golden files change
    // with these texts.
    static const AccountPrintOuts::Signature s{QStringLiteral("Meridex Golden Traders"),
                                               QStringLiteral("Rs"),
                                               QStringLiteral("Administrator")};
    return s;
}

// The same three facts as signature, but StockPrintOuts has a type of its own and a different
// order: the user comes before the currency. All are plain strings, so a swap would compile.
const StockPrintOuts::Heading &stockHeading()
{
    static const StockPrintOuts::Heading h{QStringLiteral("Meridex Golden Traders"),
                                           QStringLiteral("Administrator"), QStringLiteral("Rs")};
    return h;
}

// Follows the path of a ledger window: sums first, then the lines that start from the balance
// brought forward, then the captions made from the same sums. The request is shared by all the
// steps, so that the amounts, rows and printed period speak of the same dates.
std::unique_ptr<Report> accountLedger(GoldenFixture &f)
{
    const AccountLedger::Request request{GoldenFixture::Customer, true, july(10), july(31)};
    const auto sums = AccountLedger::summarise(f.connection(), f.scope, request);
    EXPECT_TRUE(sums.has_value());
    // Without sums there is no opening figure to go on with. The null report is caught by the
    // test's own check, which stops before the report is used.
    if (!sums)
        return nullptr;
    // The opening balance goes into the query as a number, with 0 standing in when the sums hold
    // none, while the caption made below is what the heading shows.
    const BoundQuery query =
        AccountLedger::linesQuery(f.scope, request, sums->broughtForward.value_or(0));
    const AccountLedger::BroughtForwardCaptions bf = AccountLedger::broughtForwardCaptions(*sums);
    // The brought forward texts come from the sums, but the closing 0.01 debit is fixed here. It
    // has to be changed by hand if the fixture's entries for this account change.
    const AccountPrintOuts::LedgerTexts texts{QString::number(GoldenFixture::Customer),
                                              QStringLiteral("Customer C"),
                                              AccountLedger::printedPeriodLine(request, july(31)),
                                              bf.caption,
                                              bf.amount,
                                              bf.side,
                                              QStringLiteral("0.01"),
                                              QStringLiteral("Debit")};
    return AccountPrintOuts::accLedger(signature(), texts,
                                       recordSetReportData(flat(f, query.sql, query.params)));
}

std::unique_ptr<Report> multiLedgers(GoldenFixture &f)
{
    QString error;
    // The running balances are stored before the report data is made, since the rows may be read
    // only when the layout asks for them.
    check(storeRunningBalances(f.connection(), f.scope, &error), error);
    MultiLedgerRequest request;
    // A range goes by the last two codes, the walk-in account first and the customer second; the
    // two zeros before them take no part in it. The dates are the same as in accountLedger, so the
    // two ledgers cover one period.
    request.selection = {AccountSelection::Kind::Range, 0, 0, GoldenFixture::WalkIn,
                         GoldenFixture::Customer};
    request.period = true;
    request.from = july(10);
    request.to = july(31);
    return AccountPrintOuts::accLedgerMulti(
        signature(), QStringLiteral("Ledger For The Period From  July 10, 2023  To  July 31, 2023"),
        true, true, shapedReportData(f.connection(), multiLedgersQuery(f.scope, request)));
}

std::unique_ptr<Report> trialBalanceGrouped(GoldenFixture &f)
{
    QString error;
    // The closing stock is valued for July before the balances are queried. The query's date and
    // the valuation's last day are both 31 July, and so is the printed caption; the three have to
    // move together.
    check(ClosingStock::revalue(f.connection(), f.scope, july(1), july(31), &error), error);
    return AccountPrintOuts::accBalRpt2(
        signature(), true, QStringLiteral("As On Date  July 31, 2023"),
        streamed(f, TrialBalance::groupedAsOnDate(f.scope, {}, july(31))));
}

std::unique_ptr<Report> trialBalanceRange(GoldenFixture &f)
{
    // The range stops at 49999999, so codes from 50000000 upwards, such as the 50001005 that
    // savedNote debits, fall outside it. Unlike the grouped trial balance, this case does not
    // revalue the closing stock first.
    const BoundQuery query = TrialBalance::asOnDate(
        f.scope, {AccountSelection::Kind::Range, 0, 0, GoldenFixture::Cash, 49999999}, july(31));
    return AccountPrintOuts::accBalRptRange2(signature(),
                                             QStringLiteral("As On Date  July 31, 2023"),
                                             recordSetReportData(flat(f, query.sql, query.params)));
}

// The caption and the two amounts are fixed texts, used by the grouped and the flat period
// balances alike. They are not worked out from the rows, so they stay as they are when the
// fixture's entries change.
AccountPrintOuts::PeriodTexts periodTexts()
{
    return {QStringLiteral("From  July 01, 2023  To  July 31, 2023"),
            QStringLiteral("1,300,000.00  Debit "), QStringLiteral("1,300,000.00  Debit ")};
}

// Uses the same period as periodTexts states, 1 to 31 July; the dates are given apart from the
// caption and must be kept in step with it.
std::unique_ptr<Report> periodBalancesGrouped(GoldenFixture &f)
{
    return AccountPrintOuts::accBalRpt(
        signature(), true, periodTexts(),
        streamed(f, TrialBalance::groupedForPeriod(f.scope, {}, july(1), july(31))));
}

// One query feeds the range, customer, vendor and cash print-outs; the kind goes only to
// flatBalances. What differs between those golden files therefore comes from the print-out, not
// from a different selection of rows.
std::unique_ptr<Report> periodBalancesFlat(GoldenFixture &f, AccountPrintOuts::FlatBalances kind)
{
    const BoundQuery query = TrialBalance::forPeriod(f.scope, {}, july(1), july(31));
    return AccountPrintOuts::flatBalances(kind, signature(), periodTexts(),
                                          recordSetReportData(flat(f, query.sql, query.params)));
}

// Needs two steps before it can print: the stock is revalued first, then the work table is filled
// for the same closing date, so that the table is made from the new stock values.
std::unique_ptr<Report> balanceSheet(GoldenFixture &f)
{
    QString error;
    check(ClosingStock::revalue(f.connection(), f.scope, QDate(2023, 6, 30), july(31), &error),
          error);
    // printData takes neither a scope nor a date, so what it prints is decided by this fill.
    // Leaving it out would print whatever the work table held before.
    check(BalanceSheetReport::fillWorkTable(f.connection(), f.scope, july(31), &error), error);
    return AccountPrintOuts::balSheet(signature(), BalanceSheetReport::dateLine(july(31)),
                                      streamed(f, BalanceSheetReport::printData()));
}

std::unique_ptr<Report> incomeStatement(GoldenFixture &f)
{
    QString error;
    // The change in stock is written for the same 1 to 31 July that the statement is read for; the
    // two calls take their dates separately, as does the caption below them.
    check(ClosingStock::writeChange(f.connection(), f.scope, july(1), july(31), &error), error);
    return AccountPrintOuts::incStatement(
        signature(), QStringLiteral("For The Period From  July 01, 2023  To  July 31, 2023"),
        streamed(f, IncomeStatementReport::printData(f.scope, july(1), july(31))));
}

// Prepares the stored figures and returns the filter they were prepared with, so that a caller can
// read with the same one. stockBalanceParameters calls it for the preparation alone and gives the
// same dates through period.
StockReports::BalanceFilter stockBalances(GoldenFixture &f)
{
    StockReports::BalanceFilter filter;
    filter.from = july(1);
    filter.to = july(31);
    QString error;
    check(StockReports::prepareBalances(f.connection(), f.scope, filter, &error), error);
    return filter;
}

std::unique_ptr<Report> stockBalancesGrouped(GoldenFixture &f, StockPrintOuts::BalancePrintOut kind)
{
    const StockReports::BalanceFilter filter = stockBalances(f);
    const QSharedPointer<ReportData> rows =
        streamed(f, StockReports::balancesPrintData(f.scope, filter));
    // The period printed in the heading is taken from the filter itself, so it cannot differ from
    // the rows. The empty brand and location go to the label functions, which supply the text for
    // no choice made.
    return defined(
        [&](Report &r) {
            StockPrintOuts::defineBalancePrintOut(r, kind, stockHeading(),
                                                  {filter.from, filter.to,
                                                   StockPrintOuts::brandLabel({}),
                                                   StockPrintOuts::locationLabel({})});
        },
        rows);
}

std::unique_ptr<Report> binCards(GoldenFixture &f)
{
    QString error;
    // The running balances are stored before the cards are set up, as in multiLedgers, because the
    // cards' rows are handed over as a source and not as finished records.
    check(StockReports::storeRunningBalances(f.connection(), f.scope, &error), error);
    StockReports::BinCardFilter filter;
    // The opening is taken at the first day of the period: both are 10 July, so the opening
    // balance and the movements meet without a gap.
    filter.openingDate = july(10);
    filter.period = true;
    filter.from = july(10);
    filter.to = july(31);
    auto report = std::make_unique<Report>();
    StockPrintOuts::defineStockBinRptMulti(
        *report, stockHeading(),
        {QStringLiteral("From  July 10, 2023  To  July 31, 2023"), true, false});
    report->setDataSource(
        shapedReportData(f.connection(), StockReports::binCardData(f.scope, filter)));
    return report;
}

// Takes a plain function pointer, so any definition that needs just the report and a heading fits.
// The lambda adds the heading and turns it into the one-argument form that defined expects.
std::unique_ptr<Report> catalogue(GoldenFixture &f, void (*define)(Report &, const PrintHeading &),
                                  const ShapedQuery &query)
{
    const PrintHeading heading = f.heading();
    return defined([&](Report &r) { define(r, heading); }, shaped(f, query));
}

// The date printed is the start of the stock year, not a July day as on most of the other
// print-outs, and the rows are those of the fixture's own opening document.
std::unique_ptr<Report> openingAccounts(GoldenFixture &f)
{
    const PrintHeading heading = f.heading();
    return defined(
        [&](Report &r) { OpeningPrintOuts::defineAccounts(r, heading, StockYear::start()); },
        streamed(f, OpeningPrintOuts::accountsData(f.scope, f.openingBalances)));
}

// The location is given twice, as the name to print and as the number 1 in the query; the name is
// not looked up, so the two have to agree.
std::unique_ptr<Report> openingStock(GoldenFixture &f)
{
    const PrintHeading heading = f.heading();
    return defined(
        [&](Report &r) {
            OpeningPrintOuts::defineStock(r, heading, StockYear::start(),
                                          QStringLiteral("Main Store"));
        },
        streamed(f, OpeningPrintOuts::stockData(f.scope, f.year.opening, 1)));
}

// Reports run by the report window

ReportParameters scoped(const GoldenFixture &f)
{
    // Each parameter set here starts from these two entries. The keys are matched by spelling in
    // the queries, so a misspelt one would compile and simply not be found.
    return {{QStringLiteral("fyId"), f.scope.fyid},
            {QStringLiteral("companyId"), f.scope.companyId}};
}

// Adds the whole of July to the scope. Callers that insert the same key later replace the date, as
// stockLedgerParameters does with its start.
ReportParameters period(const GoldenFixture &f)
{
    ReportParameters p = scoped(f);
    p.insert(QStringLiteral("from"), july(1));
    p.insert(QStringLiteral("to"), july(31));
    return p;
}

// Open items of the customer and the supplier beside the fixture's year, each written by a
// posted document of its own: an invoice of 1,000,000.00 of 15 June part-received with
// 400,000.00, one of 300,000.00 of 25 July, and a bill "VI-77" of 123.45 of 20 May.
void addOpenItems(GoldenFixture &f)
{
    struct Item
    {
        const char *table;
        int kind;
        qint64 docNo;
        QDate date;
        qint64 party;
        // The amount goes to TrAmount, the settled part to both Payment and TotPayment. Every
        // entry has one of the two at zero, so an invoice and a receipt against it are separate
        // rows.
        double amount;
        double settled;
    };
    // The first two rows share the number 501 and the party, which leaves 1,000,000 − 400,000 =
    // 600,000 open. Seen from 31 July the three items are 46, 6 and 72 days old, so they are
    // spread over different ages.
    const Item items[] = {
        {"AgingDr", 31, 501, QDate(2023, 6, 15), GoldenFixture::Customer, 1000000, 0},
        {"AgingDr", 38, 501, QDate(2023, 6, 15), GoldenFixture::Customer, 0, 400000},
        {"AgingDr", 32, 502, july(25), GoldenFixture::Customer, 300000, 0},
        {"AgingCr", 21, 77, QDate(2023, 5, 20), GoldenFixture::Supplier, 123.45, 0},
    };
    for (const Item &item : items) {
        QString error;
        qint64 tranNo = 0;
        // A fatal assertion leaves this function at once, which is why it returns void. The caller
        // carries on with the items written so far, but the test is already marked as failed.
        ASSERT_TRUE(insertRow(
            f.connection().database(), QStringLiteral("Transactions"),
            {"DocNo", "TranDate", "TranType", "FYID", "CompanyID", "Posted", "Cancel", "EmpID"},
            {item.docNo, item.date, item.kind, f.scope.fyid, f.scope.companyId, 1, 0, 0}, &error,
            &tranNo))
            << error.toStdString();
        // The open item carries the number of the transaction just inserted, so the document must
        // be written first. Names and values are parallel lists: an entry added to one needs its
        // partner at the same place in the other.
        QStringList columns = {"TranNo",   "TranType",   "DocNo",     "DocNo2",
                               "TranDate", "TranDate2",  "PartyCode", "TrAmount",
                               "Payment",  "TotPayment", "FYID",      "CompanyID"};
        QVariantList values = {tranNo,       item.kind,    item.docNo,   item.docNo,
                               item.date,    item.date,    item.party,   item.amount,
                               item.settled, item.settled, f.scope.fyid, f.scope.companyId};
        // Only the payables table gets the vendor's invoice number. Name and value are appended
        // together, so the two lists stay of equal length.
        if (QLatin1String(item.table) == QLatin1String("AgingCr")) {
            columns << QStringLiteral("VendorInvNo");
            values << QStringLiteral("VI-77");
        }
        ASSERT_TRUE(insertRow(f.connection().database(), QString::fromLatin1(item.table), columns,
                              values, &error))
            << error.toStdString();
    }
}

// The ageing on the fixture's day, printed for a side (SaleOrPurchase) and a bucket layout.
ReportParameters agingParameters(GoldenFixture &f, int saleOrPurchase, int layout)
{
    // The items are written on each call, so this is meant to be called once in a test; a second
    // call would add the same documents again.
    addOpenItems(f);
    ReportParameters p = scoped(f);
    // The reference day is fixed at 31 July 2023, since ages counted from the real date would
    // change the golden file every day.
    p.insert(QStringLiteral("today"), july(31));
    // The number has to suit the side that the case gives to agingReport: the receivables case
    // passes 4 and the payables case 2. The definition and the parameters are made apart, so
    // nothing here ties them.
    p.insert(QStringLiteral("saleOrPurchase"), saleOrPurchase);
    p.insert(QStringLiteral("layout"), layout);
    return p;
}

// The year's dates that a print-out states when no period is ticked.
ReportParameters withYear(const GoldenFixture &, ReportParameters p)
{
    // The last day is found by going one year ahead and one day back, which holds in leap years
    // too: a start of 1 July 2023 would end on 30 June 2024. The parameters come in by value, so
    // the caller's own set is not changed.
    p.insert(QStringLiteral("yearStart"), StockYear::start());
    p.insert(QStringLiteral("yearEnd"), StockYear::start().addYears(1).addDays(-1));
    return p;
}

ReportParameters accountLedgerParameters(GoldenFixture &f)
{
    ReportParameters p = scoped(f);
    // The balance brought forward is given as the number 1,000,000 and again as the text shown,
    // and the dates here are ISO strings where the other cases pass QDate values. None of the
    // texts is worked out from the rows, so they have to be kept in step with the fixture.
    p.insert({{QStringLiteral("accCode"), GoldenFixture::Customer},
              {QStringLiteral("accName"), QStringLiteral("Customer C")},
              {QStringLiteral("period"), true},
              {QStringLiteral("from"), QStringLiteral("2023-07-10")},
              {QStringLiteral("to"), QStringLiteral("2023-07-31")},
              {QStringLiteral("openingBalance"), 1000000.0},
              {QStringLiteral("today"), july(31)},
              {QStringLiteral("bfCaption"), QStringLiteral("Balance Brought Forward")},
              {QStringLiteral("bfAmount"), QStringLiteral("1,000,000.00")},
              {QStringLiteral("bfSide"), QStringLiteral("Debit")},
              {QStringLiteral("closing"), QStringLiteral("0.01")},
              {QStringLiteral("closingSide"), QStringLiteral("Debit")}});
    return p;
}

ReportParameters stockLedgerParameters(GoldenFixture &f)
{
    ReportParameters p = period(f);
    // Inserting a whole map replaces the keys already there: from moves from 1 to 10 July, while
    // to keeps the 31 July that period gave it. The opening quantity of 100 is passed in as a
    // fixed number, not summed here.
    p.insert({{QStringLiteral("itemCode"), StockYear::ItemA},
              {QStringLiteral("itemName"), QStringLiteral("Aspirin")},
              {QStringLiteral("period"), true},
              {QStringLiteral("from"), july(10)},
              {QStringLiteral("opening"), 100.0},
              {QStringLiteral("openingShown"), true}});
    return p;
}

ReportParameters stockBalanceParameters(GoldenFixture &f)
{
    // Called for what it stores; the filter it returns is not needed, because period gives the
    // same 1 to 31 July. Without this step the report would read figures that had not been
    // prepared.
    stockBalances(f);
    ReportParameters p = period(f);
    StockReports::putSelection(p, {});
    p.insert(QStringLiteral("printKind"), 1);
    return p;
}

} // namespace

// googletest finds PrintTo by looking in the namespace of the argument's type, so these overloads
// stand in meridex after the unnamed namespace has closed. With them a failing test names its case
// instead of dumping the structure's bytes.
void PrintTo(const PrintOutCase &c, std::ostream *os)
{
    *os << c.name;
}

void PrintTo(const ReportCase &c, std::ostream *os)
{
    *os << c.name;
}

void PrintTo(const ExportCase &c, std::ostream *os)
{
    *os << c.name;
}

// A cancelled requisition of three lines: a large, a three-decimal and a negative quantity,
// one line without a suggested supplier, and remarks.
std::unique_ptr<Report> purchaseRequisition(GoldenFixture &f)
{
    PurchaseRequisitionPrintOut::Form form;
    form.docNo = QStringLiteral("12");
    form.date = july(5);
    form.location = QStringLiteral("Main Store");
    form.requiredBy = QStringLiteral("Before 31-07-2023");
    form.remarks = QStringLiteral("For the new packing line");
    form.cancelled = true;
    form.heading = f.heading();
    // The values of each row are taken by position, so they must follow this order of names. The
    // suggested supplier travels in the Packing column.
    auto rows = QSharedPointer<MemoryReportData>::create(QStringList{
        "Serial", "ItemCode", "ItemName", "StockIn", "Unit", "Packing", "Rate", "GrossAmt"});
    rows->addRow({1, "MEDA01", "Aspirin", 1234.5, "Pcs", "Noor Traders", 12.5, 15431.25});
    // The amounts are given and not computed, and each is quantity × rate: 1,234.5 × 12.5 =
    // 15,431.25, 2.125 × 100,000 = 212,500 and −3 × 12.5 = −37.5. The empty QVariant is the
    // missing supplier, a null and not an empty text.
    rows->addRow({2, "MEDA02", "Bandage", 2.125, "Box", QVariant(), 100000.0, 212500.0});
    rows->addRow({3, "MEDA01", "Aspirin", -3.0, "Pcs", "Karim Suppliers", 12.5, -37.5});
    form.lines = rows;
    return PurchaseRequisitionPrintOut::PurchaseRequisition(form);
}

// The production or consumption report of the golden year's notes: "All Inventory Items", the
// period 10 to 20 July.
ReportParameters noteReportParameters(GoldenFixture &f)
{
    QString error;
    // The notes are written before the parameters are returned, so whatever the caller queries
    // next can find them. Each call writes them again, hence one call in a test.
    check(test::writeNotes(f.connection(), &error), error);
    ReportParameters p = scoped(f);
    StockReports::putSelection(p, {});
    p.insert(QStringLiteral("periodOn"), true);
    p.insert(QStringLiteral("from"), july(10));
    p.insert(QStringLiteral("to"), july(20));
    return p;
}

// The parameters are made once and used twice, for the filter of the rows and for the period line
// in the heading, so the printed period is the one that selected the rows.
std::unique_ptr<Report> noteReport(GoldenFixture &f, NoteReports::Side side)
{
    const ReportParameters p = noteReportParameters(f);
    const QSharedPointer<ReportData> rows =
        streamed(f, NoteReports::printData(side, f.scope, NoteReports::filterOf(p)));
    return defined(
        [&](Report &r) {
            NoteReports::defineReport(r, side, f.heading(), NoteReports::periodText(p));
        },
        rows);
}

// The workbook counterpart of noteReport. The summary is read with the definition's own query and
// totals and then handed to the sheet, so the totals and the exported rows rest on the same
// parameters.
ExportSheet noteReportSheet(GoldenFixture &f, NoteReports::Side side)
{
    const ReportParameters p = noteReportParameters(f);
    const ReportDefinition definition = NoteReports::definition(side);
    ReportSummary summary;
    QString error;
    check(ReportQueries::readSummary(f.connection(), definition.query(p), definition.totals,
                                     &summary, &error),
          error);
    return reportSheet(definition, f.connection(), p, summary);
}

// The sale and purchase summaries' documents: the bookkeeper's tax invoice to the customer (net
// 11,800.00 with sales tax 1,500.00, advance tax 100.00, discount 200.00 and carriage 400.00 on
// 12.5 units and a bonus of 2.5) and a return of 100.00; a bill of the supplier under its own
// number INV-0077 of the same figures and a return of 1,000.00.
void addSalesDocuments(GoldenFixture &f)
{
    struct Doc
    {
        int kind;
        int docNo;
        int day;
        qint64 party;
        const char *d1;
        // In the stored rows net becomes the document's TrAmount, while quantity and bonus go to
        // the line's Packs and PackPcs. The gross amount has no field here, as it is worked out
        // from the others.
        double net, tax, advanceTax, discount, carriage, quantity, bonus;
    };
    // Numbers and days differ between all four documents, so that each can be told apart in a
    // summary. The customer's two have an empty D1, the supplier's two a number of their own.
    const Doc docs[] = {
        {DocKind::SalesTaxInvoice, 501, 10, GoldenFixture::Customer, "", 11800, 1500, 100, 200, 400,
         12.5, 2.5},
        {DocKind::SaleReturn, 502, 12, GoldenFixture::Customer, "", 100, 0, 0, 0, 0, 2, 1},
        {DocKind::PurchaseTaxBill, 601, 11, GoldenFixture::Supplier, "INV-0077", 11800, 1500, 100,
         200, 400, 12.5, 0},
        {DocKind::PurchaseReturn, 602, 13, GoldenFixture::Supplier, "DN-9", 1000, 0, 0, 0, 0, 4, 0},
    };
    for (const Doc &d : docs) {
        QString error;
        // The party is stored under both codes, and its name is chosen by comparing the code with
        // the customer's: any other party would be named as the supplier.
        check(insertRow(f.connection().database(), QStringLiteral("Transactions"),
                        {"DocNo", "TranDate", "TranType", "D1", "PartyCode", "PartyCode2", "text1",
                         "Discount", "Tax1", "AdditionalTax", "Carriage", "TrAmount", "FYID",
                         "CompanyID", "Posted", "Cancel"},
                        {d.docNo, july(d.day), d.kind, QString::fromLatin1(d.d1), d.party, d.party,
                         d.party == GoldenFixture::Customer ? QStringLiteral("Customer C")
                                                            : QStringLiteral("Supplier S"),
                         d.discount, d.tax, d.advanceTax, d.carriage, d.net, f.scope.fyid,
                         f.scope.companyId, true, false},
                        &error),
              error);
        // Takes the highest number as that of the document just inserted, which holds as long as
        // new transactions are numbered upwards and nothing else is inserted in between.
        const qint64 tranNo = f.connection()
                                  .scalar(QStringLiteral("SELECT MAX(TranNo) FROM Transactions"))
                                  .toLongLong();
        // The line's gross is worked back from the net: for the invoice 11,800 − 1,500 − 100 − 400
        // + 200 = 10,000. For the returns, which have no tax, carriage or discount, it is simply
        // the net.
        check(insertRow(f.connection().database(), QStringLiteral("StockFlow"),
                        {"TranNo", "Serial", "ItemCode", "Packs", "PackPcs", "GrossAmt"},
                        {tranNo, 1, StockYear::ItemA, d.quantity, d.bonus,
                         d.net - d.tax - d.advanceTax - d.carriage + d.discount},
                        &error),
              error);
    }
}

// Writes the documents and then describes the report over them. As every call inserts all four
// again, a builder must keep the result and not call this a second time.
ReportParameters salesParameters(GoldenFixture &f, SalesPurchases::Side side)
{
    addSalesDocuments(f);
    ReportParameters p = withYear(f, scoped(f));
    p.insert(QStringLiteral("typeOption"), 0);
    p.insert(QStringLiteral("saleOrPurchase"), SalesPurchases::saleOrPurchaseOf(side));
    return p;
}

// The printed summary by document or by party of a side over the whole year, every kind.
std::unique_ptr<Report> salesSummary(GoldenFixture &f, SalesPurchases::Side side, bool byParty)
{
    // The parameters are stored in the print before the rows are shaped: making them is what
    // writes the documents, so a query run earlier would miss them.
    ReportPrint print;
    print.heading = f.heading();
    print.parameters = salesParameters(f, side);
    const RecordSet rows =
        shaped(f, byParty ? SalesPurchases::partiesPrintData(side, print.parameters)
                          : SalesPurchases::documentsPrintData(side, print.parameters));
    print.rows = recordSetReportData(rows);
    return byParty ? SalesPurchases::SalePurchParty(print) : SalesPurchases::SalePurch(print);
}

// Exports the side chosen by document or by party. The definition decides the query, the totals
// and the columns together, so the three cannot be mixed between the two forms.
ExportSheet salesSheet(GoldenFixture &f, SalesPurchases::Side side, bool byParty)
{
    const ReportParameters p = salesParameters(f, side);
    const ReportDefinition definition =
        byParty ? SalesPurchases::byParty(side) : SalesPurchases::byDocument(side);
    ReportSummary summary;
    QString error;
    check(ReportQueries::readSummary(f.connection(), definition.query(p), definition.totals,
                                     &summary, &error),
          error);
    return reportSheet(definition, f.connection(), p, summary);
}

const QList<PrintOutCase> &printOutCases()
{
    using namespace SimpleInvoicePrintOuts;
    using namespace StockPrintOuts;
    using AccountPrintOuts::FlatBalances;
    // Built on the first call and kept, so every caller gets the same list. A name must be new
    // among the report cases too, as both write to the printouts folder. In the invoice and
    // quotation cases the letterhead layouts are 11 to 14, ten above the plain numbers; the
    // purchase order uses 1 and 2 instead.
    static const QList<PrintOutCase> cases = {
        {"sale-invoice-a4", [](GoldenFixture &f) { return Invoice(simpleInvoice(f, 1)); }},
        {"sale-invoice-a4-letterhead",
         [](GoldenFixture &f) { return Invoice(simpleInvoice(f, 11)); }},
        {"sale-invoice-a5-landscape",
         [](GoldenFixture &f) { return Invoice01(simpleInvoice(f, 3)); }},
        {"sale-invoice-a5-portrait",
         [](GoldenFixture &f) { return Invoice02(simpleInvoice(f, 4)); }},
        {"sale-invoice-till-roll", [](GoldenFixture &f) { return Invoice6(simpleInvoice(f, 6)); }},
        {"sales-tax-invoice",
         [](GoldenFixture &f) { return InvoicePrintOuts::Invoice3(taxInvoice(f, 3)); }},
        {"sales-tax-invoice-letterhead",
         [](GoldenFixture &f) { return InvoicePrintOuts::Invoice3(taxInvoice(f, 13)); }},
        {"commercial-invoice",
         [](GoldenFixture &f) { return InvoicePrintOuts::Invoice4(taxInvoice(f, 4)); }},
        {"service-invoice-letterhead",
         [](GoldenFixture &f) { return InvoicePrintOuts::Invoice4(taxInvoice(f, 14, true)); }},
        {"quotation",
         [](GoldenFixture &f) { return QuotationPrintOuts::QuotationWithoutTax(quotation(f, 2)); }},
        {"quotation-letterhead",
         [](GoldenFixture &f) {
             return QuotationPrintOuts::QuotationWithoutTax(quotation(f, 12));
         }},
        {"quotation-with-tax",
         [](GoldenFixture &f) { return QuotationPrintOuts::QuotationWithTax(quotation(f, 1)); }},
        {"sale-order", [](GoldenFixture &f) { return SaleOrderPrintOut(quotation(f, 1)); }},
        {"purchase-invoice",
         [](GoldenFixture &f) { return SimpleBillPrintOut::PurchaseBill(simpleBill(f)); }},
        {"purchase-tax-invoice",
         [](GoldenFixture &f) { return PurchaseBillPrintOut::PurchaseBill1(taxBill(f)); }},
        {"credit-note", [](GoldenFixture &f) { return ReturnPrintOuts::SReturn(note(f)); }},
        {"debit-note", [](GoldenFixture &f) { return ReturnPrintOuts::PReturn(note(f)); }},
        {"delivery-challan",
         [](GoldenFixture &f) {
             return ChallanPrintOut::DeliveryChallan(challan(f, ChallanPrintOut::PrintedHeading));
         }},
        {"delivery-challan-letterhead",
         [](GoldenFixture &f) {
             return ChallanPrintOut::DeliveryChallan(challan(f, ChallanPrintOut::OwnLetterhead));
         }},
        {"outward-gate-pass",
         [](GoldenFixture &f) {
             return ChallanPrintOut::OGP(challan(f, ChallanPrintOut::PrintedHeading));
         }},
        {"stock-addition",
         [](GoldenFixture &f) { return StockPrintOut::AddInvAdjustment(stockForm(f)); }},
        {"stock-reduction",
         [](GoldenFixture &f) { return StockPrintOut::RedInvAdjustment(stockForm(f)); }},
        {"stock-transfer",
         [](GoldenFixture &f) { return StockPrintOut::InvTransfer(stockForm(f)); }},
        {"journal-voucher", [](GoldenFixture &f) { return Voucher1(voucher(f, 41, f.journal)); }},
        {"sale-voucher", [](GoldenFixture &f) { return Voucher2(voucher(f, 32, f.walkInSale)); }},
        {"receipt-note", [](GoldenFixture &f) { return RecPay(receiptNote(f, false)); }},
        {"receipt-note-petty", [](GoldenFixture &f) { return RecPayPetty(receiptNote(f, true)); }},
        {"opening-accounts", openingAccounts},
        {"opening-stock", openingStock},
        {"account-ledger", accountLedger},
        {"account-ledgers", multiLedgers},
        {"trial-balance-grouped", trialBalanceGrouped},
        {"trial-balance-range", trialBalanceRange},
        {"period-balances-grouped", periodBalancesGrouped},
        {"period-balances-range",
         [](GoldenFixture &f) { return periodBalancesFlat(f, FlatBalances::Range); }},
        {"customer-balances",
         [](GoldenFixture &f) { return periodBalancesFlat(f, FlatBalances::Customers); }},
        {"vendor-balances",
         [](GoldenFixture &f) { return periodBalancesFlat(f, FlatBalances::Vendors); }},
        {"cash-balances",
         [](GoldenFixture &f) { return periodBalancesFlat(f, FlatBalances::CashAndBank); }},
        {"balance-sheet", balanceSheet},
        {"income-statement", incomeStatement},
        {"stock-balances-grouped",
         [](GoldenFixture &f) { return stockBalancesGrouped(f, BalancePrintOut::StockBalRpt); }},
        {"stock-balances-grouped-values",
         [](GoldenFixture &f) { return stockBalancesGrouped(f, BalancePrintOut::StockBalRpt2); }},
        {"bin-cards", binCards},
        {"chart-of-accounts",
         [](GoldenFixture &f) {
             return catalogue(f, AccListReport::define, ChartList::accListQuery());
         }},
        {"inventory-chart",
         [](GoldenFixture &f) {
             return catalogue(f, CatalogueReports::defineStockList1,
                              CatalogueReports::chartQuery());
         }},
        {"inventory-list",
         [](GoldenFixture &f) {
             return catalogue(f, CatalogueReports::defineStockList2,
                              CatalogueReports::chartQuery());
         }},
        {"brand-price-list",
         [](GoldenFixture &f) {
             return catalogue(f, CatalogueReports::defineStockList3,
                              CatalogueReports::brandPriceListQuery(StockYear::Acme));
         }},
        {"services-list",
         [](GoldenFixture &f) {
             return catalogue(f, CatalogueReports::defineStockList4,
                              CatalogueReports::servicesQuery());
         }},
        {"below-reorder-list",
         [](GoldenFixture &f) {
             return catalogue(
                 f, CatalogueReports::defineInvBelowReorderRep,
                 CatalogueReports::belowReorderQuery(f.scope.fyid, f.scope.companyId, true));
         }},
        {"inward-gate-pass", [](GoldenFixture &f) { return IgpPrintOut::IGP(inwardGatePass(f)); }},
        {"material-issue-note",
         [](GoldenFixture &f) { return NotePrintOut::MaterialIssueNote(noteForm(f)); }},
        {"production-note",
         [](GoldenFixture &f) { return NotePrintOut::ProductionNote(noteForm(f)); }},
        {"material-issue-voucher",
         [](GoldenFixture &f) {
             // The note is saved while the arguments are being worked out, so it is stored by the
             // time voucher runs its query for that number.
             return Voucher2(voucher(f, 98, savedNote(f, NoteDocument::materialIssue())));
         }},
        {"purchase-requisition", purchaseRequisition},
        {"purchase-order",
         [](GoldenFixture &f) {
             return PurchaseOrderPrintOut::PurchaseOrder(purchaseOrder(f, 1));
         }},
        {"purchase-order-letterhead",
         [](GoldenFixture &f) {
             return PurchaseOrderPrintOut::PurchaseOrder(purchaseOrder(f, 2));
         }},
        {"production-assembly", productionNote},
        {"production-voucher",
         [](GoldenFixture &f) { return Voucher2(voucher(f, 42, productionRun(f))); }},
        {"production-report",
         [](GoldenFixture &f) { return noteReport(f, NoteReports::Side::Production); }},
        {"consumption-report",
         [](GoldenFixture &f) { return noteReport(f, NoteReports::Side::Consumption); }},
        {"sale-summary",
         [](GoldenFixture &f) { return salesSummary(f, SalesPurchases::Side::Sale, false); }},
        {"purchase-summary",
         [](GoldenFixture &f) { return salesSummary(f, SalesPurchases::Side::Purchase, false); }},
        {"sale-party-summary",
         [](GoldenFixture &f) { return salesSummary(f, SalesPurchases::Side::Sale, true); }},
        {"item-sale-summary",
         [](GoldenFixture &f) { return ItemReportCases::itemSummary(f, ReportItem::Side::Sale); }},
        {"item-purchase-summary",
         [](GoldenFixture &f) {
             return ItemReportCases::itemSummary(f, ReportItem::Side::Purchase);
         }},
        {"sale-register",
         [](GoldenFixture &f) {
             return ItemReportCases::salesTaxRegister(f, ReportItem::Side::Sale);
         }},
        {"purchase-register",
         [](GoldenFixture &f) {
             return ItemReportCases::salesTaxRegister(f, ReportItem::Side::Purchase);
         }},
        {"item-profits",
         [](GoldenFixture &f) {
             QString error;
             // Average costs are brought up to date before the profit rows are read. They cover
             // the whole stock year, in keeping with parameters that set no period.
             check(updateAverageCosts(f.connection(), f.scope.fyid, f.scope.companyId,
                                      StockYear::start(), StockYear::end(), &error),
                   error);
             ReportParameters p = scoped(f);
             StockReports::putSelection(p, {});
             p.insert(QStringLiteral("today"), july(31));
             const RecordSet rows = shaped(f, ProfitReports::itemProfitPrintData(p));
             // The rows and the print-out are both made from the same parameters. This function
             // returns a finished report and not a definition, so the rows are attached by hand
             // instead of through defined.
             std::unique_ptr<Report> report = ProfitReports::itemProfitsPrintOut(f.heading(), p);
             report->setDataSource(recordSetReportData(rows));
             return report;
         }},
    };
    return cases;
}

// An order of 10 and 2 from the supplier, 4 of the 10 received on a gate pass that moves stock
// and 12 of the 2 on a bill that quotes it, for the tracking's print-out.
ReportParameters purchaseOrderBalances(GoldenFixture &f)
{
    // Writes one posted document of a given kind through the document writer. No transaction
    // number is set, so each call makes a new document. An empty order number means that it quotes
    // no order.
    auto write = [&f](int kind, qint64 docNo, const QString &orderNo,
                      const QList<std::pair<QString, double>> &quantities) {
        DocumentRows rows;
        DocumentHeader &h = rows.header;
        h.docNo = docNo;
        // The date is derived from the number: 7 gives 11 July, 1 gives 5 July and 2 gives 6 July.
        // A number above 27 would go past the end of the month and give an invalid date.
        h.tranDate = july(4 + docNo);
        h.tranType = kind;
        h.d2 = orderNo;
        h.partyCode = h.partyCode2 = GoldenFixture::Supplier;
        h.text[0] = QStringLiteral("Supplier S");
        h.locationFrom = h.locationTo = 1;
        h.stamp(f.scope.fyid, f.scope.companyId, 1, QDateTime(july(4), QTime(9, 0)));
        h.posted = true;
        // True for the order alone; the gate pass and the bill are stored with it off.
        h.invLedger = kind == DocKind::PurchaseOrder;
        QList<TradingLine> lines;
        for (const auto &[code, quantity] : quantities) {
            TradingLine line;
            line.itemCode = code;
            line.itemName =
                code == StockYear::ItemA ? QStringLiteral("Item A") : QStringLiteral("Item B");
            line.amounts.quantity = quantity;
            line.amounts.rate = 10;
            LineAmounts(line.amounts);
            lines << line;
        }
        // All three documents use location 1 and the incoming direction, the order included, so
        // only their kinds and the flag above set them apart.
        rows.lineSets << stockLineSet(keptLines(lines), 1, StockDirection::In);
        QString error;
        EXPECT_GT(writeDocument(f.connection(), rows, &error), 0) << error.toStdString();
    };
    // The receipts refer to the order by the text 7, which must match its document number. Against
    // the order, 4 of 10 leaves 6 of the first item to come, and 12 of 2 is 10 more of the second
    // than was ordered, so both a shortfall and an excess are covered.
    write(DocKind::PurchaseOrder, 7, {}, {{StockYear::ItemA, 10}, {StockYear::ItemB, 2}});
    write(DocKind::InwardGatePass, 1, QStringLiteral("7"), {{StockYear::ItemA, 4}});
    write(DocKind::PurchaseBill, 2, QStringLiteral("7"), {{StockYear::ItemB, 12}});
    return scoped(f);
}

const QList<ReportCase> &reportCases()
{
    // Each entry pairs a definition with the function that makes its parameters. The test asks for
    // the definition first and the parameters second, so a definition cannot count on data that
    // the parameters' function writes.
    static const QList<ReportCase> cases = {
        {"journal", JournalReport::definition, period},
        {"account-ledger-report", AccountLedger::definition, accountLedgerParameters},
        {"trial-balance", AccountReports::asOnDate,
         [](GoldenFixture &f) {
             // A balance on a single day takes one date in place of the from and to that period
             // supplies.
             ReportParameters p = scoped(f);
             p.insert(QStringLiteral("date"), july(31));
             return p;
         }},
        {"trial-balance-period", AccountReports::forPeriod, period},
        {"stock-ledger", StockReports::ledgerReport, stockLedgerParameters},
        {"stock-balances", StockReports::balancesReport, stockBalanceParameters},
        {"stock-balances-quantities", StockReports::balancesReport,
         [](GoldenFixture &f) {
             // Starts from the prepared parameters of the stock balances case and replaces the
             // print kind of 1 with 0; the data and the dates are the same in both cases.
             ReportParameters p = stockBalanceParameters(f);
             p.insert(QStringLiteral("printKind"), 0);
             return p;
         }},
        {"expiry-balances", StockReports::expiryReport,
         [](GoldenFixture &f) {
             ReportParameters p = scoped(f);
             StockReports::putSelection(p, {});
             return p;
         }},
        {"sale-order-balances", SaleOrderTracking::balancesReport, scoped},
        {"purchase-order-balances", PurchaseOrderTracking::balancesReport, purchaseOrderBalances},
        {"aging-receivables-10days",
         [] { return Receivables::agingReport(Receivables::Side::Receivables); },
         [](GoldenFixture &f) { return agingParameters(f, 4, 0); }},
        {"aging-payables-30days",
         [] { return Receivables::agingReport(Receivables::Side::Payables); },
         [](GoldenFixture &f) { return agingParameters(f, 2, 1); }},
        {"sale-realization",
         [] { return Receivables::realizationReport(Receivables::Side::Receivables); },
         [](GoldenFixture &f) {
             // The receivables are run for July and the payables below without a period, so
             // between them the two cases cover both ways of stating the dates. The open items are
             // written first in either case.
             addOpenItems(f);
             return withYear(f, period(f));
         }},
        {"purchase-realization",
         [] { return Receivables::realizationReport(Receivables::Side::Payables); },
         [](GoldenFixture &f) {
             addOpenItems(f);
             return withYear(f, scoped(f));
         }},
        {"sale-activity-party",
         [] { return Receivables::activityReport(Receivables::Side::Receivables); },
         [](GoldenFixture &f) {
             // No from or to is set here, so the year's dates are the only ones given. The
             // payables activity does the reverse: it has the July period and adds no open items.
             addOpenItems(f);
             return withYear(f, scoped(f));
         }},
        {"purchase-activity-party",
         [] { return Receivables::activityReport(Receivables::Side::Payables); },
         [](GoldenFixture &f) { return withYear(f, period(f)); }},
        {"receipt-register",
         [] { return Receivables::registerReport(Receivables::Side::Receivables); },
         [](GoldenFixture &f) { return withYear(f, period(f)); }},
        {"payment-register",
         [] { return Receivables::registerReport(Receivables::Side::Payables); },
         [](GoldenFixture &f) { return withYear(f, scoped(f)); }},
        {"item-sale-summary-workbook",
         [] { return ItemReportCases::itemDefinition(ReportItem::Side::Sale); },
         ItemReportCases::parameters},
        {"item-purchase-summary-workbook",
         [] { return ItemReportCases::itemDefinition(ReportItem::Side::Purchase); },
         ItemReportCases::parameters},
        {"sale-register-workbook",
         [] { return ItemReportCases::registerDefinition(ReportItem::Side::Sale); },
         ItemReportCases::parameters},
        {"purchase-register-workbook",
         [] { return ItemReportCases::registerDefinition(ReportItem::Side::Purchase); },
         ItemReportCases::parameters},
        {"item-sale-analysis",
         [] { return ItemAnalysis::analysisReport(ItemAnalysis::Kind::Sale); },
         [](GoldenFixture &f) {
             // The analysis lists documents whose party is in the chart.
             QString error;
             // The fixture's sale is moved to the walk-in account before the report runs, as
             // otherwise it would not be listed and the golden file would lack it.
             check(f.connection().exec(
                       QStringLiteral("UPDATE Transactions SET PartyCode2 = ? WHERE TranNo = ?"),
                       {GoldenFixture::WalkIn, f.year.sale}, &error),
                   error);
             ReportParameters p = scoped(f);
             p.insert(QStringLiteral("item"), test::StockYear::ItemA);
             p.insert(QStringLiteral("itemName"), QStringLiteral("Aspirin"));
             p.insert(QStringLiteral("saleOrPurchase"), 3);
             p.insert(QStringLiteral("today"), july(31));
             return p;
         }},
        {"item-purchase-analysis",
         [] { return ItemAnalysis::analysisReport(ItemAnalysis::Kind::Purchase); },
         [](GoldenFixture &f) {
             QString error;
             // Both purchases, the stock year's and the fixture's own, are moved to the supplier
             // for the same reason. This case runs over July, while the sale and service analyses
             // have no period and pass the day instead.
             check(f.connection().exec(QStringLiteral("UPDATE Transactions SET PartyCode2 = ? "
                                                      "WHERE TranNo IN (?, ?)"),
                                       {GoldenFixture::Supplier, f.year.purchase, f.purchase},
                                       &error),
                   error);
             ReportParameters p = period(f);
             p.insert(QStringLiteral("item"), test::StockYear::ItemA);
             p.insert(QStringLiteral("itemName"), QStringLiteral("Aspirin"));
             p.insert(QStringLiteral("saleOrPurchase"), 1);
             return p;
         }},
        {"service-analysis",
         [] { return ItemAnalysis::analysisReport(ItemAnalysis::Kind::Services); },
         [](GoldenFixture &f) {
             ReportParameters p = scoped(f);
             p.insert(QStringLiteral("item"), test::StockYear::Service);
             p.insert(QStringLiteral("itemName"), QStringLiteral("Fitting"));
             // The number has to go with the kind named in the case's definition: 5 with services,
             // 3 with sales and 1 with purchases.
             p.insert(QStringLiteral("saleOrPurchase"), 5);
             p.insert(QStringLiteral("today"), july(31));
             return p;
         }},
        {"invoice-profits", ProfitReports::invoiceProfitReport,
         [](GoldenFixture &f) {
             QString error;
             // The costs are updated over the same 1 to 31 July that the report covers; the party
             // profits below, which have no period, update them over the whole stock year.
             check(updateAverageCosts(f.connection(), f.scope.fyid, f.scope.companyId, july(1),
                                      july(31), &error),
                   error);
             ReportParameters p = period(f);
             p.insert(QStringLiteral("today"), july(31));
             return p;
         }},
        {"party-profits", ProfitReports::partyProfitReport,
         [](GoldenFixture &f) {
             QString error;
             check(updateAverageCosts(f.connection(), f.scope.fyid, f.scope.companyId,
                                      StockYear::start(), StockYear::end(), &error),
                   error);
             ReportParameters p = scoped(f);
             p.insert(QStringLiteral("today"), july(31));
             return p;
         }},
    };
    return cases;
}

const QList<ExportCase> &exportCases()
{
    // Holds the workbooks that have a sheet function of their own or need data written first. The
    // names end in workbook, which keeps them apart from the report cases that also write to the
    // exports folder.
    static const QList<ExportCase> cases = {
        {"account-ledger-workbook",
         [](GoldenFixture &f) {
             const ReportParameters p = accountLedgerParameters(f);
             AccountLedger::LedgerTexts texts;
             texts.accountName = QStringLiteral("Customer C");
             texts.broughtForward = {QStringLiteral("Balance Brought Forward"),
                                     QStringLiteral("1,000,000.00"), QStringLiteral("Debit")};
             // The texts agree with the balance brought forward: 1,000,000.00 debit plus 0.01
             // debit less 1,000,000.00 credit leaves 0.01 debit. They are fixed, whereas the rows
             // below are queried, so a change in the customer's entries must be carried over here.
             texts.totalDebit = QStringLiteral("0.01");
             texts.totalCredit = QStringLiteral("1,000,000.00");
             texts.balance = QStringLiteral("0.01");
             texts.status = QStringLiteral("Debit");
             return AccountLedger::exportSheet(AccountLedger::request(p), july(31), texts,
                                               queryExportRows(f.connection(),
                                                               AccountLedger::definition().query(p),
                                                               AccountLedger::exportFields()),
                                               true);
         }},
        {"stock-ledger-workbook",
         [](GoldenFixture &f) {
             const ReportParameters p = stockLedgerParameters(f);
             ReportSummary summary;
             QString error;
             const ReportDefinition definition = StockReports::ledgerReport();
             // The summary is read with the query of the same parameters that the sheet is given,
             // so its totals belong to the rows exported. A failed read is recorded and the sheet
             // is still made, with the summary as far as it was filled.
             check(ReportQueries::readSummary(f.connection(), definition.query(p),
                                              definition.totals, &summary, &error),
                   error);
             return StockReports::ledgerSheet(f.connection(), p, summary);
         }},
        {"stock-balances-workbook",
         [](GoldenFixture &f) {
             // Making the parameters also prepares the stored balances, so this line has to stay
             // ahead of the summary and the sheet.
             const ReportParameters p = stockBalanceParameters(f);
             ReportSummary summary;
             QString error;
             const ReportDefinition definition = StockReports::balancesReport();
             check(ReportQueries::readSummary(f.connection(), definition.query(p),
                                              definition.totals, &summary, &error),
                   error);
             return StockReports::balancesSheet(f.connection(), p, summary, QStringLiteral("Rs"));
         }},
        {"production-report-workbook",
         [](GoldenFixture &f) { return noteReportSheet(f, NoteReports::Side::Production); }},
        {"sale-summary-workbook",
         [](GoldenFixture &f) { return salesSheet(f, SalesPurchases::Side::Sale, false); }},
        {"purchase-party-summary-workbook",
         [](GoldenFixture &f) { return salesSheet(f, SalesPurchases::Side::Purchase, true); }},
    };
    return cases;
}

} // namespace meridex
