/*
 * Fills a fresh data file with a few accounts and open items, then builds, checks, saves and reads
 * back cash and bank vouchers for the tests. SetUp fixes the financial year and inserts the rows
 * that the other helpers look up. A test takes voucher() as its base, fills settlement rows with
 * row() and type(), and passes the result to save(), which checks before it writes. accountLines()
 * and settlementRows() turn the stored rows into plain strings, so a whole voucher can be compared
 * as one list.
 */
#include "cashbankfixture.h"

#include "documents/common/cashbankkind.h"
#include "base/formats.h"

#include <QSqlQuery>

namespace meridex {

namespace {

// A failed insert is a fatal failure, but ASSERT_TRUE leaves only this function, so the caller
// carries on. When it happens during SetUp, GoogleTest skips the test body.
void addRow(Connection &db, const char *table, const QStringList &columns,
            const QVariantList &values, qint64 *key = nullptr)
{
    QString error;
    ASSERT_TRUE(insertRow(db.database(), QString::fromLatin1(table), columns, values, &error, key))
        << table << ": " << error.toStdString();
}

// Writes the Transactions row that an open item hangs on and returns its generated key. The flags
// are turned into columns here: Unposted clears Posted, Cancelled sets Cancel, and OtherYear moves
// FYID to year 2.
qint64 header(Connection &db, int kind, qint64 docNo, const QDate &date, qint64 party, int flags)
{
    qint64 tranNo = 0;
    addRow(db, "Transactions",
           {"DocNo", "DocNo2", "TranDate", "TranType", "PartyCode2", "FYID", "CompanyID", "Posted",
            "Cancel", "InvLedger", "UserAdded", "UserEdited", "EmpID"},
           {docNo, docNo, date.toString(Qt::ISODate), kind, party,
            flags & CashBankData::OtherYear ? CashBankData::Year + 1 : CashBankData::Year,
            CashBankData::Company, !(flags & CashBankData::Unposted),
            bool(flags & CashBankData::Cancelled), 0, 1, 1, 0},
           &tranNo);
    return tranNo;
}

} // namespace

void CashBankData::addAccounts(Connection &db)
{
    // The level codes are the leading digits of the account code: 12001002 belongs to Level2ID
    // 12001 and Level1ID 120. Each row below keeps to that.
    const QStringList columns = {"AccCode", "AccName", "Level1ID", "Level2ID", "EmpID"};
    addRow(db, "AccLevel3", columns, {C, "C", 120, 12001, 1});
    addRow(db, "AccLevel3", columns, {D, "D", 120, 12001, 0});
    addRow(db, "AccLevel3", columns, {V, "V", 210, 21001, 0});
    addRow(db, "AccLevel3", columns, {W, "W", 210, 21001, 0});
    addRow(db, "AccLevel3", columns, {Bank, "City Bank", 110, 11001, 0});
    addRow(db, "AccLevel3", columns, {Rent, "Rent", 500, 50003, 0});
}

void CashBankData::addOpenItems(Connection &db, const QDate &invoiceDate)
{
    // The second item of each party is dated three days after the first, so a list ordered by date
    // gives 101 before 102 and A-17 before A-21.
    invoice(db, 101, invoiceDate, C, 11700, 1700);
    invoice(db, 102, invoiceDate.addDays(3), C, 5850, 850);
    bill(db, 7, QStringLiteral("A-17"), invoiceDate, V, 10000, 2000);
    bill(db, 9, QStringLiteral("A-21"), invoiceDate.addDays(3), V, 4680, 680);
}

qint64 CashBankData::invoice(Connection &db, qint64 docNo, const QDate &date, qint64 party,
                             double amount, double salesTax, int flags, int kind)
{
    const qint64 tranNo = header(db, kind, docNo, date, party, flags);
    // The open item is the row with TrAmount set and nothing settled yet. Vouchers later add rows
    // of their own to the same table, with TrAmount 0 and the settled amount in TotPayment.
    // TrAmountExTax receives the sales tax here, 1,700 for invoice 101, and the G.S.T. rate is
    // applied to that figure.
    addRow(db, "AgingDr",
           {"TranNo", "DocNo", "DocNo2", "TranDate", "TranDate2", "PartyCode", "TranType",
            "TrAmount", "TrAmountExTax", "Return", "Payment", "TotPayment", "FYID", "CompanyID"},
           {tranNo, docNo, docNo, date.toString(Qt::ISODate), date.toString(Qt::ISODate), party,
            kind, amount, salesTax, 0.0, 0.0, 0.0, flags & OtherYear ? Year + 1 : Year, Company});
    return tranNo;
}

qint64 CashBankData::bill(Connection &db, qint64 docNo, const QString &vendorInvNo,
                          const QDate &date, qint64 party, double amount, double salesTax,
                          int flags, int kind)
{
    const qint64 tranNo = header(db, kind, docNo, date, party, flags);
    // The supplier's own number is stored beside DocNo because payments name a bill by it: bill 7
    // is looked up as "A-17". FYID has to agree with the one header() wrote, so both derive it
    // from the same flag.
    addRow(db, "AgingCr",
           {"TranNo", "DocNo", "DocNo2", "VendorInvNo", "TranDate", "TranDate2", "PartyCode",
            "TranType", "TrAmount", "TrAmountExTax", "Return", "Payment", "TotPayment", "FYID",
            "CompanyID"},
           {tranNo, docNo, docNo, vendorInvNo, date.toString(Qt::ISODate),
            date.toString(Qt::ISODate), party, kind, amount, salesTax, 0.0, 0.0, 0.0,
            flags & OtherYear ? Year + 1 : Year, Company});
    return tranNo;
}

void CashBankFixture::SetUp()
{
    // The base class runs first because the inserts below need its mDb. The year is taken from
    // today's date, so tests use day(n) instead of fixed dates; a start of 1 July would give an
    // end of 30 June.
    DataFileFixture::SetUp();
    mStart = financialYearStartFor(Clock::today());
    mEnd = mStart.addYears(1).addDays(-1);
    CashBankData::addAccounts(mDb);
    CashBankData::addOpenItems(mDb, day(10));
}

SaveContext CashBankFixture::context() const
{
    // The time of saving is fixed at 10:30 on day 40, the date voucher() gives its vouchers, so it
    // does not depend on the time of the run.
    return {CashBankData::Year, CashBankData::Company, 1, QDateTime(day(40), QTime(10, 30)), false};
}

DocumentInputs CashBankFixture::inputs(const CashBankVoucher::Values &values,
                                       const QString &docNoText, bool employeeValid) const
{
    DocumentInputs inputs;
    inputs.scope = scope();
    // An empty text stands for the voucher's own number, so a test cannot use it to mean an empty
    // number box. A voucher without tranNo counts as new and gets loadedTranNo 0.
    inputs.docNoText = docNoText.isEmpty() ? QString::number(values.docNo) : docNoText;
    inputs.loadedTranNo = values.tranNo.value_or(0);
    inputs.fyStart = mStart;
    inputs.fyEnd = mEnd;
    inputs.employeeValid = employeeValid;
    return inputs;
}

SaveCheck CashBankFixture::check(const CashBankVoucher::Values &values, const QString &docNoText,
                                 bool employeeValid) const
{
    return CashBankVoucher::check(mDb, values, inputs(values, docNoText, employeeValid));
}

CashBankVoucher::Values CashBankFixture::voucher(int kind, qint64 party, bool petty) const
{
    const CashBankKind &k = cashBankKind(kind);
    CashBankVoucher::Values values;
    values.kind = kind;
    values.petty = petty;
    // Every voucher starts as number 1. A second one of the same kind in the same test needs
    // another docNo, or the check refuses it as a duplicate.
    values.docNo = 1;
    values.date = day(40);
    values.accountCode = QString::number(k.bank ? CashBankData::Bank : CashBankData::Cash);
    values.accountName = k.bank ? QStringLiteral("City Bank") : QStringLiteral("Cash in Hand");
    if (party) {
        values.partyCode = QString::number(party);
        values.partyName = party == CashBankData::C   ? QStringLiteral("C")
                           : party == CashBankData::D ? QStringLiteral("D")
                           : party == CashBankData::V ? QStringLiteral("V")
                                                      : QStringLiteral("W");
    }
    values.posted = true;
    // Tests assign to rows[3] or lines[2] directly, so these entries must exist. Those left blank
    // add nothing to the saved voucher.
    for (int i = 0; i < 50; ++i)
        values.rows << SettlementRow{}; // the grid's blank rows
    for (int i = 0; i < 200; ++i)
        values.lines << CashBankVoucher::PettyLine{};
    return values;
}

CountingRules::OpenItem CashBankFixture::openItem(int kind, qint64 party, const QString &number)
{
    const CashBankKind &k = cashBankKind(kind);
    const auto items = CountingRules::openItems(mDb, scope(), k.side(), party);
    // EXPECT is used because ASSERT cannot be used in a function that returns a value. If the item
    // is not found the test is marked failed and goes on with an empty item.
    EXPECT_TRUE(items.has_value());
    const auto item =
        Settlement::findItem(items.value_or(QList<CountingRules::OpenItem>{}), k.receipt, number);
    EXPECT_TRUE(item.has_value()) << number.toStdString() << " is not open";
    return item.value_or(CountingRules::OpenItem{});
}

SettlementRow CashBankFixture::row(int kind, qint64 party, const QString &number)
{
    SettlementRow row;
    // Filling proposes the whole open balance as the amount to settle; net() then works out the
    // money from it, so it has to come second.
    Settlement::fill(row, openItem(kind, party, number));
    Settlement::net(row);
    return row;
}

void CashBankFixture::type(SettlementRow &row, int column, const QString &text)
{
    // A refused entry returns from this helper only, before the net is worked out again, and the
    // calling test continues with the row as it stands.
    ASSERT_TRUE(Settlement::enter(row, column, text)) << "refused: " << text.toStdString();
    Settlement::net(row);
}

CashBankVoucher::PettyLine CashBankFixture::pettyLine(qint64 code, const QString &name,
                                                      double amount, const QString &desc)
{
    CashBankVoucher::PettyLine line;
    line.accCode = code;
    line.accName = name;
    line.amount = amount;
    // Without a text desc stays unset, and the saved line then carries the voucher's own
    // narration.
    if (!desc.isEmpty())
        line.desc = desc;
    return line;
}

qint64 CashBankFixture::save(const CashBankVoucher::Values &values)
{
    const SaveCheck checked = check(values);
    EXPECT_FALSE(checked.refused()) << checked.refusal.toStdString();
    // Returns 0 after a refusal or an error, so callers can stop with ASSERT_GT(tranNo, 0) before
    // they query a voucher that does not exist.
    if (checked.refused())
        return 0;
    QString error;
    const auto saved = CashBankVoucher::save(mDb, values, context(), &error);
    EXPECT_TRUE(saved) << error.toStdString();
    return saved ? saved->tranNo : 0;
}

int CashBankFixture::count(const QString &sql, const QVariantList &params) const
{
    return mDb.scalar(sql, params).toInt();
}

QStringList CashBankFixture::lines(qint64 tranNo) const
{
    return CashBankData::accountLines(mDb, tranNo);
}

QStringList CashBankData::accountLines(const Connection &db, qint64 tranNo)
{
    // Desc is quoted because DESC is an SQL keyword.
    QSqlQuery query = db.query(QStringLiteral("SELECT AccCode, Debit, Credit, \"Desc\" FROM "
                                              "SubTransactions WHERE TranNo = ? ORDER BY Serial"),
                               {tranNo});
    QStringList lines;
    while (query.next()) {
        // The side is decided by NULL, not by zero: a line with any value in Debit, even 0, is
        // shown as "Dr".
        const bool debit = !query.value(1).isNull();
        lines << (debit ? QStringLiteral("Dr ") : QStringLiteral("Cr ")) + query.value(0).toString()
                     + QLatin1Char(' ')
                     + QString::number(query.value(debit ? 1 : 2).toDouble(), 'f', 2)
                     + QLatin1Char(' ') + query.value(3).toString();
    }
    return lines;
}

QStringList CashBankData::settlementRows(const Connection &db, qint64 tranNo)
{
    QStringList rows;
    // Customer rows come before supplier rows. A voucher settles one side, so one of the two
    // tables normally adds nothing.
    for (const char *table : {"AgingDr", "AgingCr"}) {
        const bool bills = QLatin1String(table) == QLatin1String("AgingCr");
        QSqlQuery query = db.query(QStringLiteral("SELECT * FROM ") + QString::fromLatin1(table)
                                       + QStringLiteral(" WHERE TranNo = ? ORDER BY Serial"),
                                   {tranNo});
        while (query.next()) {
            rows << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                        .arg(query.value("DocNo").toString(),
                             bills ? query.value("VendorInvNo").toString() : QStringLiteral("-"),
                             QString::number(query.value("TotPayment").toDouble(), 'f', 2),
                             QString::number(query.value("Payment").toDouble(), 'f', 2),
                             query.value("TranType").toString(),
                             QString::number(query.value("TrAmount").toDouble(), 'f', 2),
                             query.value("DocNo2").toString());
        }
    }
    return rows;
}

} // namespace meridex
