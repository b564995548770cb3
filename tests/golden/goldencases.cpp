#include "goldencases.h"

#include "goldenfixture.h"

#include "documents/challans/challanprintout.h"
#include "documents/common/receiptnotes.h"
#include "documents/common/returnprintouts.h"
#include "documents/common/voucherdata.h"
#include "documents/common/voucherprintouts.h"
#include "documents/common/voucherprintparts.h"
#include "documents/openings/openingprintouts.h"
#include "documents/purchases/purchasebillprintout.h"
#include "documents/purchases/simplebillprintout.h"
#include "documents/sales/invoiceprintouts.h"
#include "documents/sales/quotationprintouts.h"
#include "documents/sales/saleorderprintout.h"
#include "documents/sales/simpleinvoiceprintouts.h"
#include "documents/stock/stockprintout.h"
#include "masters/acclistreport.h"
#include "masters/cataloguereports.h"
#include "masters/chartlist.h"
#include "platform/db/recordset.h"
#include "platform/report/report.h"
#include "platform/report/reportdata.h"
#include "reports/accounts/accountledger.h"
#include "reports/accounts/accountprintouts.h"
#include "reports/accounts/accountreports.h"
#include "reports/accounts/closingstock.h"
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
#include "reports/production/notereports.h"
#include "notesyear.h"

#include <gtest/gtest.h>

namespace meridex {

namespace {

using test::StockYear;

QDate july(int day)
{
    return QDate(2023, 7, day);
}

RecordSet shaped(GoldenFixture &f, const ShapedQuery &query)
{
    RecordSet rows;
    QString error;
    EXPECT_TRUE(openShaped(rows, f.connection(), query, &error)) << error.toStdString();
    return rows;
}

RecordSet flat(GoldenFixture &f, const QString &sql, const QVariantList &params)
{
    RecordSet rows;
    QString error;
    EXPECT_TRUE(rows.open(f.connection(), sql, params, LockType::ReadOnly, &error))
        << error.toStdString();
    return rows;
}

std::unique_ptr<Report> defined(const std::function<void(Report &)> &define, const RecordSet &rows)
{
    auto report = std::make_unique<Report>();
    define(*report);
    report->setDataSource(recordSetReportData(rows));
    return report;
}

void check(bool done, const QString &error)
{
    EXPECT_TRUE(done) << error.toStdString();
}

// Documents

SimpleInvoicePrintOuts::PrintedInvoice simpleInvoice(const GoldenFixture &f, int layout)
{
    SimpleInvoicePrintOuts::PrintedInvoice i;
    f.fill(i);
    i.grossTotal = 1300123.45;
    i.lineDiscounts = 3.09;
    i.netAmounts = 1300120.36;
    i.discount = 100000;
    i.conditions = QStringLiteral("Six months");
    i.layout = layout;
    i.letterheadTopMargin = 2000;
    return i;
}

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

SimpleBillPrintOut::PrintedBill simpleBill(const GoldenFixture &f)
{
    SimpleBillPrintOut::PrintedBill b;
    f.fill(b);
    b.partyName = QStringLiteral("Supplier S");
    b.discount = 100000;
    b.paid = 300000;
    b.balance = 764636.61;
    return b;
}

PurchaseBillPrintOut::Bill taxBill(const GoldenFixture &f)
{
    PurchaseBillPrintOut::Bill b;
    f.fill(b);
    b.partyName = QStringLiteral("Supplier S");
    return b;
}

ReturnPrintOuts::Note note(const GoldenFixture &f)
{
    ReturnPrintOuts::Note n;
    f.fill(n);
    n.remarks = QStringLiteral("Damaged in transit");
    return n;
}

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

VoucherPrint voucher(GoldenFixture &f, int kind, qint64 tranNo)
{
    return {kind,
            f.heading(),
            recordSetReportData(shaped(f, VoucherData::voucher(QStringLiteral("Rupees"), tranNo))),
            {}};
}

VoucherPrint receiptNote(GoldenFixture &f, bool petty)
{
    const ShapedQuery query =
        petty ? VoucherData::pettyNote(QStringLiteral("Rupees"), f.receipt, true, false)
              : VoucherData::partyNote(QStringLiteral("Rupees"), f.receipt, false);
    return {39, f.heading(), recordSetReportData(shaped(f, query)), {}};
}

// Reports printed from their windows' own data

const AccountPrintOuts::Signature &signature()
{
    static const AccountPrintOuts::Signature s{QStringLiteral("Meridex Golden Traders"),
                                               QStringLiteral("Rs"),
                                               QStringLiteral("Administrator")};
    return s;
}

const StockPrintOuts::Heading &stockHeading()
{
    static const StockPrintOuts::Heading h{QStringLiteral("Meridex Golden Traders"),
                                           QStringLiteral("Administrator"), QStringLiteral("Rs")};
    return h;
}

std::unique_ptr<Report> accountLedger(GoldenFixture &f)
{
    const AccountLedger::Request request{GoldenFixture::Customer, true, july(10), july(31)};
    const auto sums = AccountLedger::summarise(f.connection(), f.scope, request);
    EXPECT_TRUE(sums.has_value());
    if (!sums)
        return nullptr;
    const BoundQuery query =
        AccountLedger::linesQuery(f.scope, request, sums->broughtForward.value_or(0));
    const AccountLedger::BroughtForwardCaptions bf = AccountLedger::broughtForwardCaptions(*sums);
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
    check(storeRunningBalances(f.connection(), f.scope, &error), error);
    MultiLedgerRequest request;
    request.selection = {AccountSelection::Kind::Range, 0, 0, GoldenFixture::WalkIn,
                         GoldenFixture::Customer};
    request.period = true;
    request.from = july(10);
    request.to = july(31);
    return AccountPrintOuts::accLedgerMulti(
        signature(), QStringLiteral("Ledger For The Period From  July 10, 2023  To  July 31, 2023"),
        true, true, recordSetReportData(shaped(f, multiLedgersQuery(f.scope, request))));
}

std::unique_ptr<Report> trialBalanceGrouped(GoldenFixture &f)
{
    QString error;
    check(ClosingStock::revalue(f.connection(), f.scope, july(1), july(31), &error), error);
    return AccountPrintOuts::accBalRpt2(
        signature(), true, QStringLiteral("As On Date  July 31, 2023"),
        recordSetReportData(shaped(f, TrialBalance::groupedAsOnDate(f.scope, {}, july(31)))));
}

std::unique_ptr<Report> trialBalanceRange(GoldenFixture &f)
{
    const BoundQuery query = TrialBalance::asOnDate(
        f.scope, {AccountSelection::Kind::Range, 0, 0, GoldenFixture::Cash, 49999999}, july(31));
    return AccountPrintOuts::accBalRptRange2(signature(),
                                             QStringLiteral("As On Date  July 31, 2023"),
                                             recordSetReportData(flat(f, query.sql, query.params)));
}

AccountPrintOuts::PeriodTexts periodTexts()
{
    return {QStringLiteral("From  July 01, 2023  To  July 31, 2023"),
            QStringLiteral("1,300,000.00  Debit "), QStringLiteral("1,300,000.00  Debit ")};
}

std::unique_ptr<Report> periodBalancesGrouped(GoldenFixture &f)
{
    return AccountPrintOuts::accBalRpt(
        signature(), true, periodTexts(),
        recordSetReportData(
            shaped(f, TrialBalance::groupedForPeriod(f.scope, {}, july(1), july(31)))));
}

std::unique_ptr<Report> periodBalancesFlat(GoldenFixture &f, AccountPrintOuts::FlatBalances kind)
{
    const BoundQuery query = TrialBalance::forPeriod(f.scope, {}, july(1), july(31));
    return AccountPrintOuts::flatBalances(kind, signature(), periodTexts(),
                                          recordSetReportData(flat(f, query.sql, query.params)));
}

std::unique_ptr<Report> balanceSheet(GoldenFixture &f)
{
    QString error;
    check(ClosingStock::revalue(f.connection(), f.scope, QDate(2023, 6, 30), july(31), &error),
          error);
    check(BalanceSheetReport::fillWorkTable(f.connection(), f.scope, july(31), &error), error);
    return AccountPrintOuts::balSheet(
        signature(), BalanceSheetReport::dateLine(july(31)),
        recordSetReportData(shaped(f, BalanceSheetReport::printData())));
}

std::unique_ptr<Report> incomeStatement(GoldenFixture &f)
{
    QString error;
    check(ClosingStock::writeChange(f.connection(), f.scope, july(1), july(31), &error), error);
    return AccountPrintOuts::incStatement(
        signature(), QStringLiteral("For The Period From  July 01, 2023  To  July 31, 2023"),
        recordSetReportData(
            shaped(f, IncomeStatementReport::printData(f.scope, july(1), july(31)))));
}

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
    const RecordSet rows = shaped(f, StockReports::balancesPrintData(f.scope, filter));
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
    check(StockReports::storeRunningBalances(f.connection(), f.scope, &error), error);
    StockReports::BinCardFilter filter;
    filter.openingDate = july(10);
    filter.period = true;
    filter.from = july(10);
    filter.to = july(31);
    const RecordSet rows = shaped(f, StockReports::binCardData(f.scope, filter));
    return defined(
        [](Report &r) {
            StockPrintOuts::defineStockBinRptMulti(
                r, stockHeading(),
                {QStringLiteral("From  July 10, 2023  To  July 31, 2023"), true, false});
        },
        rows);
}

std::unique_ptr<Report> catalogue(GoldenFixture &f, void (*define)(Report &, const PrintHeading &),
                                  const ShapedQuery &query)
{
    const PrintHeading heading = f.heading();
    return defined([&](Report &r) { define(r, heading); }, shaped(f, query));
}

std::unique_ptr<Report> openingAccounts(GoldenFixture &f)
{
    const PrintHeading heading = f.heading();
    return defined(
        [&](Report &r) { OpeningPrintOuts::defineAccounts(r, heading, StockYear::start()); },
        shaped(f, OpeningPrintOuts::accountsData(f.scope, f.openingBalances)));
}

std::unique_ptr<Report> openingStock(GoldenFixture &f)
{
    const PrintHeading heading = f.heading();
    return defined(
        [&](Report &r) {
            OpeningPrintOuts::defineStock(r, heading, StockYear::start(),
                                          QStringLiteral("Main Store"));
        },
        shaped(f, OpeningPrintOuts::stockData(f.scope, f.year.opening, 1)));
}

// Reports run by the report window

ReportParameters scoped(const GoldenFixture &f)
{
    return {{QStringLiteral("fyId"), f.scope.fyid},
            {QStringLiteral("companyId"), f.scope.companyId}};
}

ReportParameters period(const GoldenFixture &f)
{
    ReportParameters p = scoped(f);
    p.insert(QStringLiteral("from"), july(1));
    p.insert(QStringLiteral("to"), july(31));
    return p;
}

ReportParameters accountLedgerParameters(GoldenFixture &f)
{
    ReportParameters p = scoped(f);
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
    stockBalances(f);
    ReportParameters p = period(f);
    StockReports::putSelection(p, {});
    p.insert(QStringLiteral("printKind"), 1);
    return p;
}

} // namespace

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

// The production or consumption report of the golden year's notes: "All Inventory Items", the
// period 10 to 20 July.
ReportParameters noteReportParameters(GoldenFixture &f)
{
    QString error;
    check(test::writeNotes(f.connection(), &error), error);
    ReportParameters p = scoped(f);
    StockReports::putSelection(p, {});
    p.insert(QStringLiteral("periodOn"), true);
    p.insert(QStringLiteral("from"), july(10));
    p.insert(QStringLiteral("to"), july(20));
    return p;
}

std::unique_ptr<Report> noteReport(GoldenFixture &f, NoteReports::Side side)
{
    const ReportParameters p = noteReportParameters(f);
    const RecordSet rows =
        shaped(f, NoteReports::printData(side, f.scope, NoteReports::filterOf(p)));
    return defined(
        [&](Report &r) {
            NoteReports::defineReport(r, side, f.heading(), NoteReports::periodText(p));
        },
        rows);
}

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

const QList<PrintOutCase> &printOutCases()
{
    using namespace SimpleInvoicePrintOuts;
    using namespace StockPrintOuts;
    using AccountPrintOuts::FlatBalances;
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
        {"production-report",
         [](GoldenFixture &f) { return noteReport(f, NoteReports::Side::Production); }},
        {"consumption-report",
         [](GoldenFixture &f) { return noteReport(f, NoteReports::Side::Consumption); }},
    };
    return cases;
}

const QList<ReportCase> &reportCases()
{
    static const QList<ReportCase> cases = {
        {"journal", JournalReport::definition, period},
        {"account-ledger-report", AccountLedger::definition, accountLedgerParameters},
        {"trial-balance", AccountReports::asOnDate,
         [](GoldenFixture &f) {
             ReportParameters p = scoped(f);
             p.insert(QStringLiteral("date"), july(31));
             return p;
         }},
        {"trial-balance-period", AccountReports::forPeriod, period},
        {"stock-ledger", StockReports::ledgerReport, stockLedgerParameters},
        {"stock-balances", StockReports::balancesReport, stockBalanceParameters},
        {"stock-balances-quantities", StockReports::balancesReport,
         [](GoldenFixture &f) {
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
    };
    return cases;
}

const QList<ExportCase> &exportCases()
{
    static const QList<ExportCase> cases = {
        {"account-ledger-workbook",
         [](GoldenFixture &f) {
             const ReportParameters p = accountLedgerParameters(f);
             AccountLedger::LedgerTexts texts;
             texts.accountName = QStringLiteral("Customer C");
             texts.broughtForward = {QStringLiteral("Balance Brought Forward"),
                                     QStringLiteral("1,000,000.00"), QStringLiteral("Debit")};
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
             check(ReportQueries::readSummary(f.connection(), definition.query(p),
                                              definition.totals, &summary, &error),
                   error);
             return StockReports::ledgerSheet(f.connection(), p, summary);
         }},
        {"stock-balances-workbook",
         [](GoldenFixture &f) {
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
    };
    return cases;
}

} // namespace meridex
