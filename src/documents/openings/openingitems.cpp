/*
 * Checks, totals and stores the rows that detail a party's opening balance, one open item per row.
 * A typed text goes through editRefusals and accept into a Row; save drops the rows that are not
 * kept, asks settledRefusal, then writes the items and the party's line in one transaction. No
 * state is held between calls: Side picks the table, the number column and the debit or credit
 * side, and the caller brings the rows and the connection.
 */
#include "documents/openings/openingitems.h"

#include "documents/common/tradingchecks.h"
#include "documents/common/tradinglines.h"
#include "documents/openings/openingaccounts.h"
#include "base/documentkinds.h"
#include "domain/documentrows.h"
#include "domain/documentwriter.h"
#include "base/cellvalues.h"
#include "base/formats.h"
#include "base/money.h"
#include "platform/db/connection.h"

#include <QDate>
#include <QSqlQuery>

namespace meridex::OpeningItems {

namespace {

constexpr double AmountLimit = 99999999;

bool payables(Side side)
{
    return side == Side::Payables;
}

QString table(Side side)
{
    return payables(side) ? QStringLiteral("AgingCr") : QStringLiteral("AgingDr");
}

bool filled(const QVariant &value)
{
    return !value.isNull() && !value.toString().trimmed().isEmpty();
}

double amountOf(const QVariant &value)
{
    return Formats::numberOf(value).value_or(0.0);
}

// The open items a save writes for the party: every kept row, numbered, dated and of kind 11,
// nothing settled yet.
LineSet itemSet(Side side, const Party &party, const QList<Row> &rows,
                const CountingRules::Scope &scope)
{
    // With PartyCode as its scope the rewrite replaces this party's items and leaves those of
    // other parties in the same document alone.
    LineSet set;
    set.table = table(side);
    set.keyColumn = QStringLiteral("Serial");
    set.policy = LinePolicy::Rewrite;
    set.scopeColumn = QStringLiteral("PartyCode");
    set.scopeValue = party.code;
    // Columns here and values below pair up by position, so a change to one needs the same change
    // in the other. Payables carry 22 of each, receivables 21, as they get no VendorInvNo.
    set.columns = {QStringLiteral("DocNo"), QStringLiteral("DocNo2")};
    if (payables(side))
        set.columns << QStringLiteral("VendorInvNo");
    set.columns << QStringLiteral("TranDate") << QStringLiteral("TranDate2")
                << QStringLiteral("PartyCode") << QStringLiteral("TranType")
                << QStringLiteral("TrAmount") << QStringLiteral("TrAmountExTax");
    const QStringList settled = {"Return",     "Payment",  "WHTaxRt",   "WHTax",
                                 "FloodTaxRt", "FloodTax", "STRt",      "STax",
                                 "AdvAdj",     "Discount", "TotPayment"};
    set.columns << settled << QStringLiteral("FYID") << QStringLiteral("CompanyID");
    for (const Row &row : rows) {
        if (!row.kept())
            continue;
        QVariantList values;
        // A bill is told apart by the supplier's text number, so DocNo and DocNo2 both get 1; an
        // invoice puts its own number into both.
        if (payables(side))
            values << 1 << 1 << row.number.toString();
        else
            values << row.number.toLongLong() << row.number.toLongLong();
        values << row.date << row.date << party.code << DocKind::OpeningBalance
               << storedAmount(amountOf(row.amount)) << storedAmount(amountOf(row.amountExTax));
        for (qsizetype i = 0; i < settled.size(); ++i)
            values << 0.0;
        values << scope.fyid << scope.companyId;
        set.rows.append({QVariant(), values});
    }
    return set;
}

// Writes the party's line with the total on its side; *serial receives its key.
bool writePartyLine(Connection &connection, Side side, const Party &party, double total,
                    qint64 *serial, QString *error)
{
    // The other side is bound as null, not 0: a payables total of 500 gives Credit 500 and Debit
    // null, whatever the line held there before.
    const QVariant amount = storedAmount(total);
    const QVariant debit = payables(side) ? QVariant() : amount;
    const QVariant credit = payables(side) ? amount : QVariant();
    // A known key is updated in place, with TranNo in the condition so that a key of another
    // document changes nothing. Any count but 1 falls through to the insert.
    if (!party.lineSerial.isNull()) {
        QString failure;
        QSqlQuery update = connection.query(
            QStringLiteral("UPDATE SubTransactions SET AccCode = ?, AccName = ?, \"Desc\" = ?, "
                           "Debit = ?, Credit = ? WHERE Serial = ? AND TranNo = ?"),
            {party.code, party.name, OpeningAccounts::broughtForward(), debit, credit,
             party.lineSerial, party.tranNo},
            &failure);
        if (!update.isActive())
            return setDocumentError(error, failure);
        if (update.numRowsAffected() == 1) {
            *serial = party.lineSerial.toLongLong();
            return true;
        }
        // The line was deleted meanwhile: it is written again.
    }
    QString failure;
    QSqlQuery insert = connection.query(
        QStringLiteral("INSERT INTO SubTransactions (TranNo, AccCode, AccName, \"Desc\", Debit, "
                       "Credit) VALUES (?, ?, ?, ?, ?, ?)"),
        {party.tranNo, party.code, party.name, OpeningAccounts::broughtForward(), debit, credit},
        &failure);
    if (!insert.isActive())
        return setDocumentError(error, failure);
    *serial = insert.lastInsertId().toLongLong();
    return *serial > 0
           || setDocumentError(error, QStringLiteral("The new line's key could not be read."));
}

} // namespace

// The amounts play no part: a row with a number and a date but no amount is stored with 0.
bool Row::kept() const
{
    return filled(number) && filled(date);
}

QString loadSql(Side side)
{
    const QString number = payables(side) ? QStringLiteral("VendorInvNo") : QStringLiteral("DocNo");
    return QStringLiteral("SELECT Serial, %1 AS Number, TranDate, TrAmount, TrAmountExTax FROM %2 "
                          "WHERE TranNo = ? AND PartyCode = ? ORDER BY Serial")
        .arg(number, table(side));
}

QString selectTitle()
{
    return QStringLiteral("Select Invoice No.");
}

// A row is filled in order: number, date, then amounts. With both number and date missing, an
// amount cell yields two refusals, the one about the number first.
QStringList editRefusals(int column, const Row &row)
{
    QStringList refusals;
    if (column == DateColumn && !filled(row.number))
        refusals << QStringLiteral("Select invoice no. before entering invoice date.");
    if (column == AmountColumn || column == AmountExTaxColumn) {
        if (!filled(row.number))
            refusals << QStringLiteral(
                "Select invoice no. before entering invoice balance amount.");
        if (!filled(row.date))
            refusals << QStringLiteral(
                "Select invoice date before entering invoice balance amount.");
    }
    return refusals;
}

// Callers must go by the returned flag: a supplier's number and a date are written to *value
// before their check, so a refusal changes it too, while whole numbers and amounts set it on
// success alone. An unknown column returns false without a message.
bool accept(Side side, int column, const QString &text, QVariant *value, QString *refusal)
{
    const auto refuse = [&](const QString &limit) {
        if (refusal)
            *refusal = Formats::refusedValue(text, limit);
        return false;
    };
    if (column == NumberColumn && payables(side)) {
        // A supplier's invoice number may be emptied: the bill is then not stored.
        *value = text.isEmpty() ? QVariant() : QVariant(text);
        return text.size() <= 250 || refuse(Formats::atMostCharacters(250));
    }
    if (column == DateColumn) {
        const QDate date = Formats::parseTypedDate(text);
        *value = date.toString(Qt::ISODate);
        return date.isValid() || refuse(QStringLiteral("Give a date."));
    }
    if (column == NumberColumn) {
        const std::optional<qint64> number = Formats::wholeNumber(text);
        if (!number || *number > qint64(AmountLimit))
            return refuse(QStringLiteral("Give an invoice number of digits up to 99999999."));
        *value = *number;
        return true;
    }
    if (column != AmountColumn && column != AmountExTaxColumn)
        return false;
    bool numeric = false;
    // Rounding comes before the limit check, so the value compared is the value stored.
    const double number = Money::roundCents(Formats::parseNumber(text, &numeric));
    if (!numeric)
        return refuse(Formats::numberForm());
    if (!std::is_lteq(Money::compare(number, AmountLimit)))
        return refuse(Formats::numberUpTo(AmountLimit));
    *value = number;
    return true;
}

// Adds up the rows it is given, kept or not. With a kept row of 100 and a row of 50 whose number
// was emptied, the grid's rows give 150, while save passes the kept rows and writes 100.
double total(const QList<Row> &rows)
{
    double sum = 0;
    for (const Row &row : rows)
        sum += amountOf(row.amount);
    return Money::roundCents(sum);
}

double totalExTax(const QList<Row> &rows)
{
    double sum = 0;
    for (const Row &row : rows)
        sum += amountOf(row.amountExTax);
    return Money::roundCents(sum);
}

QString totalText(double total)
{
    return Formats::format(total, QStringLiteral("0.00; (0.00)"));
}

// Returns the first refusal among the stored items. It has to run before the items are rewritten,
// because it reads the former ones from the table. Without partyCode it covers all parties of the
// document.
QString settledRefusal(const Connection &connection, Side side, qint64 tranNo,
                       std::optional<qint64> partyCode, const QList<Row> &rows)
{
    QString sql = QStringLiteral("SELECT DISTINCT DocNo, VendorInvNo, TranDate, PartyCode, FYID, "
                                 "CompanyID FROM %1 WHERE TranNo = ?")
                      .arg(table(side));
    QVariantList params{tranNo};
    if (partyCode) {
        sql += QStringLiteral(" AND PartyCode = ?");
        params << *partyCode;
    }
    // NULL takes the place of VendorInvNo for invoices, so the column positions read below are the
    // same on both sides.
    if (!payables(side))
        sql.replace(QStringLiteral("VendorInvNo"), QStringLiteral("NULL"));
    QString error;
    QSqlQuery stored = connection.query(sql, params, &error);
    if (!stored.isActive())
        return error;
    const TradeSide tradeSide = payables(side) ? TradeSide::Purchase : TradeSide::Sale;
    while (stored.next()) {
        OpenItemRow item;
        item.payables = payables(side);
        item.docNo = stored.value(0).toLongLong();
        item.vendorInvNo = stored.value(1).toString();
        item.date = Formats::parseStoredDate(stored.value(2).toString()).date();
        item.partyCode = stored.value(3).toLongLong();
        item.fyId = stored.value(4).toInt();
        item.companyId = stored.value(5).toInt();
        // The rows that keep the item: its number and date, of the party.
        std::optional<TradingChecks::OpenItemOutcome> outcome;
        // Rows match an item by equal date and number, for bills regardless of letter case.
        // Several matches add up: 300 and 200 under one number and date count as 500. An outcome
        // left unset means that no row keeps the item.
        for (const Row &row : rows) {
            if (!row.kept() || Formats::parseStoredDate(row.date.toString()).date() != item.date
                || (payables(side)
                        ? row.number.toString().compare(item.vendorInvNo, Qt::CaseInsensitive) != 0
                        : row.number.toLongLong() != item.docNo))
                continue;
            if (!outcome)
                outcome = TradingChecks::OpenItemOutcome{item.docNo, item.date, item.partyCode,
                                                         item.vendorInvNo};
            outcome->netTotal += amountOf(row.amount);
        }
        // With no row left the opening balances go; else the item's row went or took another
        // number or date.
        const QString refusal = TradingChecks::settledRefusal(
            connection, tradeSide, item, tranNo, outcome,
            rows.isEmpty() ? TradingChecks::SettledAct::Remove
                           : TradingChecks::SettledAct::RemoveOrReKey);
        if (!refusal.isEmpty())
            return refusal;
    }
    return {};
}

// A value is returned only after the commit. Callers should take lineSerial from the result, since
// it differs from party.lineSerial when the line had to be inserted again.
std::optional<Saved> save(Connection &connection, Side side, const Party &party,
                          const QList<Row> &rows, const CountingRules::Scope &scope, QString *error)
{
    if (party.tranNo <= 0) {
        setDocumentError(error, OpeningAccounts::missingDocumentMessage());
        return std::nullopt;
    }
    Transaction transaction(connection);
    if (!transaction.isActive()) {
        setDocumentError(error, transactionNotStarted());
        return std::nullopt;
    }
    QList<Row> kept;
    for (const Row &row : rows) {
        if (row.kept())
            kept << row;
    }
    // Asked with the kept rows, so an item whose row lost its number or date counts as gone, and a
    // list without kept rows as a removal.
    const QString settled = settledRefusal(connection, side, party.tranNo, party.code, kept);
    if (!settled.isEmpty()) {
        setDocumentError(error, settled);
        return std::nullopt;
    }
    Saved saved;
    saved.total = total(kept);
    // The chain stops at the first failure: items, then the party's line, then the commit, without
    // which neither is reported as saved.
    if (!writeDocumentLines(connection, party.tranNo, {itemSet(side, party, kept, scope)}, error)
        || !writePartyLine(connection, side, party, saved.total, &saved.lineSerial, error)
        || !transaction.commit(error))
        return std::nullopt;
    return saved;
}

} // namespace meridex::OpeningItems
