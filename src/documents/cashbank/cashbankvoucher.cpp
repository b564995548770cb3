/*
 * Turns the values of a cash or bank voucher into what is stored: a header, settlement rows and
 * account lines. rows() gathers the pieces for party or petty mode, save() hands them to
 * writeRows(), and accountLines() gives the same account lines without storing them. In party mode
 * the amounts come from Settlement::totals() over the grid rows and the advance box, in petty mode
 * from the lines that name an account. The functions keep no state between calls.
 */
#include "documents/cashbank/cashbankvoucher.h"

#include "documents/common/cashbankkind.h"
#include "documents/common/tradinglines.h"
#include "base/amountinwords.h"
#include "domain/documentwriter.h"
#include "base/formats.h"
#include "base/money.h"
#include "base/sqltext.h"

namespace meridex::CashBankVoucher {

namespace {

double cents(double amount)
{
    // Adding 0.0 turns a negative zero into a plain one, so a total that rounds to -0.0 comes out
    // as 0.0.
    return Money::roundCents(amount) + 0.0;
}

bool keptLine(const PettyLine &line)
{
    return line.accCode.has_value();
}

// The narration of a petty line: its own, or the voucher's remarks when it has none.
QString lineNarration(const PettyLine &line, const QString &remarks)
{
    // Only a null variant falls back to the remarks; a narration that is empty but not null stays
    // empty.
    return line.desc.isNull() ? remarks : line.desc.toString();
}

AccountLine sided(bool debit, qint64 code, const QString &name, const QString &desc,
                  std::optional<double> amount)
{
    // Both sides start unset and one is filled, so a line carries a debit or a credit. An unset
    // amount leaves both sides unset.
    AccountLine line{code, name, desc, std::nullopt, std::nullopt};
    (debit ? line.debit : line.credit) = amount;
    return line;
}

QList<AccountLine> partyLines(const CashBankKind &kind, const Values &values)
{
    // The lines balance when toParty() equals amount() plus the deductions. For a receipt of 900
    // with 60 tax withheld and 40 discount, the money, the tax and the discount are debited with
    // 900, 60 and 40, and the party is credited with 1000.
    const Settlement::Totals totals = Settlement::totals(values.rows, values.advanceText);
    const QString list = itemList(kind, values.rows);
    const QString said = narration(kind, totals);
    const QString partyNarration = values.partyName + QStringLiteral(" - Invoices ") + list + said;
    const qint64 money = Formats::wholeNumber(values.accountCode).value_or(0);
    const qint64 party = Formats::wholeNumber(values.partyCode).value_or(0);
    // Receipts debit the money and the deductions and credit the party; payments the reverse.
    const bool moneySide = kind.receipt;
    const bool partySide = !moneySide;

    const AccountLine moneyLine =
        sided(moneySide, money, values.accountName, partyNarration, cents(totals.amount()));
    const AccountLine partyLine =
        sided(partySide, party, values.partyName, kind.partyLinePrefix() + list + said,
              cents(totals.toParty()));
    QList<AccountLine> lines;
    if (kind.receipt)
        lines << moneyLine << partyLine;
    else
        lines << partyLine << moneyLine;

    // The test is made on the rounded total: 0.004 rounds to 0.00 and writes no line.
    auto deduction = [&](double total, qint64 code, const QString &name, const QString &desc) {
        if (cents(total) > 0)
            lines << sided(moneySide, code, name, desc, cents(total));
    };
    deduction(totals.whTax, kind.withholdingAccount(), kind.withholdingAccountName(),
              partyNarration);
    deduction(totals.floodTax, CashBankAccounts::FloodTax, CashBankAccounts::floodTaxName(),
              partyNarration);
    deduction(totals.sTax, CashBankAccounts::SalesTax, CashBankAccounts::salesTaxName(),
              partyNarration);
    // The advance is adjusted on the party's own account, so the party gets a second line, on the
    // side opposite its main one.
    deduction(totals.advAdj, party, values.partyName,
              QStringLiteral("Advance Adjusted - Invoices ") + list + said);
    // The discount is the one deduction with a line for a negative total. On a receipt, 5 becomes
    // a debit of 5 to the discount account and -5 a credit of 5.
    deduction(totals.discount, kind.discountAccount(), kind.discountAccountName(), partyNarration);
    // A negative discount goes to the party's side, without its sign.
    if (cents(totals.discount) < 0)
        lines << sided(partySide, kind.discountAccount(), kind.discountAccountName(),
                       partyNarration, -cents(totals.discount));
    return lines;
}

// The money account's side of a petty voucher: one line of the total for a bank, one line per
// petty line for cash (with that line's narration and amount). A counter line of a petty line
// without an amount carries 0, so that it is never read back as a petty line.
QList<AccountLine> counterLines(const CashBankKind &kind, const Values &values)
{
    const qint64 money = Formats::wholeNumber(values.accountCode).value_or(0);
    const bool moneySide = kind.receipt;
    QList<AccountLine> lines;
    // Petty amounts of 100 and 50 give one line of 150 for a bank, and two lines of 100 and 50 for
    // cash.
    if (kind.bank) {
        lines << sided(moneySide, money, values.accountName, values.desc,
                       cents(pettyTotal(values.lines)));
        return lines;
    }
    for (const PettyLine &line : values.lines) {
        if (keptLine(line))
            lines << sided(moneySide, money, values.accountName, lineNarration(line, values.desc),
                           line.amount.value_or(0.0));
    }
    return lines;
}

// A petty line as an account line: credited by a receipt, debited by a payment.
AccountLine pettyAccountLine(const CashBankKind &kind, const PettyLine &line,
                             const QString &remarks)
{
    // accCode is read without a test, so callers must have passed the line through keptLine(). The
    // side is the reverse of the one the money takes in counterLines().
    return sided(!kind.receipt, *line.accCode, line.accName, lineNarration(line, remarks),
                 line.amount);
}

QList<AccountLine> pettyLines(const CashBankKind &kind, const Values &values)
{
    QList<AccountLine> lines;
    for (const PettyLine &line : values.lines) {
        if (keptLine(line))
            lines << pettyAccountLine(kind, line, values.desc);
    }
    return lines;
}

DocumentHeader header(const CashBankKind &kind, const Values &values)
{
    DocumentHeader h;
    h.docNo = values.docNo;
    h.tranDate = values.date;
    h.nature = values.petty ? kind.pettyNature() : kind.partyNature();
    h.empId = values.empId;
    h.desc = values.desc;
    h.tranType = kind.kind;
    if (kind.bank) {
        h.d1 = values.chqNo;
        h.d1Date = values.chqDt;
    }
    // partyCode2 and text[1] hold the money account in both modes, while the party's own code and
    // name go to partyCode and text[0] in party mode only.
    h.partyCode2 = Formats::wholeNumber(values.accountCode).value_or(0);
    h.text[1] = values.accountName;
    h.text[2] = kind.paymentType();
    if (kind.bank && kind.receipt)
        h.text[3] = values.chqBank;
    if (values.petty) {
        const double total = cents(pettyTotal(values.lines));
        h.trAmount = total;
        h.received = total;
        h.wordsAmt = documentWords(total);
    } else {
        const Settlement::Totals totals = Settlement::totals(values.rows, values.advanceText);
        h.partyCode = Formats::wholeNumber(values.partyCode).value_or(0);
        h.text[0] = values.partyName;
        h.text[7] = itemList(kind, values.rows);
        h.discount = cents(totals.discount);
        h.tax1 = cents(totals.sTax);
        h.tax2 = cents(totals.floodTax);
        h.additionalTax = cents(totals.advAdj);
        h.carriage = cents(totals.whTax);
        // trAmount is the party's side and received the money's: 1000 and 900 when 100 was
        // deducted. The amount in words spells the party's side.
        h.trAmount = cents(totals.toParty());
        h.received = cents(totals.amount());
        h.balance = cents(totals.advance);
        h.wordsAmt = documentWords(Settlement::plainValue(totals.toParty()));
    }
    h.posted = values.posted;
    h.cancel = values.cancelled;
    return h;
}

QVariant number(const std::optional<qint64> &value)
{
    return value ? QVariant(*value) : QVariant();
}

LineSet settlementRows(const CashBankKind &kind, const Values &values, const SaveContext &context)
{
    // Columns and values are matched by position: 21 for a receipt and 22 for a payment, which has
    // VendorInvNo as the third in both lists. A column added here needs its value at the same
    // place below.
    LineSet set;
    set.table = kind.openItemTable();
    set.keyColumn = QStringLiteral("Serial");
    set.policy = LinePolicy::UpdateInPlace;
    set.columns = {QStringLiteral("DocNo"), QStringLiteral("DocNo2")};
    if (!kind.receipt)
        set.columns << QStringLiteral("VendorInvNo");
    set.columns << QStringLiteral("TranDate") << QStringLiteral("TranDate2")
                << QStringLiteral("PartyCode") << QStringLiteral("TranType")
                << QStringLiteral("TrAmount") << QStringLiteral("TrAmountExTax")
                << QStringLiteral("Return") << QStringLiteral("Payment")
                << QStringLiteral("WHTaxRt") << QStringLiteral("WHTax")
                << QStringLiteral("FloodTaxRt") << QStringLiteral("FloodTax")
                << QStringLiteral("STRt") << QStringLiteral("STax") << QStringLiteral("AdvAdj")
                << QStringLiteral("Discount") << QStringLiteral("TotPayment")
                << QStringLiteral("FYID") << QStringLiteral("CompanyID");
    if (values.petty)
        return set; // a petty voucher keeps no settlement rows
    const qint64 docNo = values.docNo;
    const qint64 party = Formats::wholeNumber(values.partyCode).value_or(0);
    for (const SettlementRow &row : values.rows) {
        if (!row.isUsed())
            continue;
        // DocNo and TranDate belong to the settled item, DocNo2 and TranDate2 to this voucher.
        // TrAmount and Return are written as 0.
        QVariantList v = {number(row.docNo), docNo};
        if (!kind.receipt)
            v << (row.vendorInvNo.isEmpty() ? QVariant() : QVariant(row.vendorInvNo));
        v << sqlDate(row.tranDate) << sqlDate(values.date) << party << kind.kind << 0.0
          << storedAmount(row.trAmountExTax) << 0.0 << storedAmount(row.payment)
          << storedAmount(row.whTaxRt) << storedAmount(row.whTax) << storedAmount(row.floodTaxRt)
          << storedAmount(row.floodTax) << storedAmount(row.stRt) << storedAmount(row.sTax)
          << storedAmount(row.advAdj) << storedAmount(row.discount) << storedAmount(row.totPayment)
          << context.fyId << context.companyId;
        // The row carries its stored serial, which is what lets a kept row be updated in place
        // rather than inserted again.
        set.rows << LineRow{row.serial, v};
    }
    return set;
}

LineSet pettyLineSet(const CashBankKind &kind, const Values &values)
{
    // The counter lines supply the table and the columns, and the petty lines are then put before
    // them, so their values must follow the same column order. Two cash petty lines make four
    // rows: two petty, then two counter.
    LineSet set = accountLineSet(counterLines(kind, values));
    set.policy = LinePolicy::UpdateInPlace;
    QList<LineRow> kept;
    for (const PettyLine &line : values.lines) {
        if (!keptLine(line))
            continue;
        const AccountLine account = pettyAccountLine(kind, line, values.desc);
        kept << LineRow{line.serial,
                        {account.accCode, account.accName, account.desc,
                         storedAmount(account.debit), storedAmount(account.credit)}};
    }
    // The petty lines keep their keys; the counter lines after them are written anew.
    set.rows = kept + set.rows;
    return set;
}

} // namespace

double pettyTotal(const QList<PettyLine> &lines)
{
    // The sum is not rounded here; header() and counterLines() round it themselves.
    double total = 0;
    for (const PettyLine &line : lines) {
        if (keptLine(line))
            total += line.amount.value_or(0.0);
    }
    return total;
}

QString itemList(const CashBankKind &kind, const QList<SettlementRow> &rows)
{
    // The closing ", " stays in the list because partyLines() appends the narration straight after
    // it.
    QString list;
    for (const SettlementRow &row : rows) {
        if (row.isUsed())
            list += row.itemNumber(kind.receipt) + QStringLiteral(", ");
    }
    return list;
}

QString narration(const CashBankKind &kind, const Settlement::Totals &totals)
{
    QString text = kind.narrationPrefix() + Settlement::boxText(totals.amount());
    // This is the same test as for the deduction lines, so a deduction that rounds to zero is left
    // out of both. A negative discount has an account line but no part here.
    auto part = [&text](const char *caption, double total) {
        if (cents(total) > 0)
            text += QString::fromLatin1(caption) + Settlement::boxText(total);
    };
    part(", WHT Rs.", totals.whTax);
    part(", FT Rs.", totals.floodTax);
    part(", ST Rs.", totals.sTax);
    part(", Adv. Adj. Rs.", totals.advAdj);
    part(", Disc. Rs.", totals.discount);
    return text;
}

QList<AccountLine> accountLines(const Values &values)
{
    const CashBankKind &kind = cashBankKind(values.kind);
    if (!values.petty)
        return partyLines(kind, values);
    // The order must stay that of pettyLineSet(): the petty lines first, then the money's.
    return pettyLines(kind, values) + counterLines(kind, values);
}

DocumentRows rows(const Values &values, const SaveContext &context)
{
    const CashBankKind &kind = cashBankKind(values.kind);
    DocumentRows rows;
    rows.header = header(kind, values);
    rows.lineSets << settlementRows(kind, values, context);
    rows.lineSets << (values.petty ? pettyLineSet(kind, values)
                                   : accountLineSet(partyLines(kind, values)));
    return rows;
}

std::optional<SavedDocument> save(Connection &connection, const Values &values,
                                  const SaveContext &context, QString *error)
{
    // The refusals of check() are not asked here, so they must have been asked before. An unset
    // tranNo means a new voucher.
    return writeRows(connection, rows(values, context), values.tranNo, context, error);
}

QString deleteRefusal(const Connection &, qint64)
{
    return {};
}

// *refusal is left untouched, in keeping with deleteRefusal(), so a false return has its reason in
// *error.
bool remove(Connection &connection, qint64 tranNo, QString *, QString *error)
{
    return deleteDocument(connection, tranNo, error);
}

} // namespace meridex::CashBankVoucher
