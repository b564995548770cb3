/*
 * Turns the plain values of a journal voucher into the rows a save writes, and runs the checks
 * that come first. rows() takes the header amount from the debit total as shown and compares it
 * with nothing, so check(), which sets the two totals against each other, belongs before save().
 * save() and remove() hand over to the shared document writer. Nothing is kept between calls: each
 * function works from its arguments.
 */
#include "documents/journal/journalvoucher.h"

#include "base/amountinwords.h"
#include "base/cellvalues.h"
#include "domain/documentchecks.h"
#include "domain/documentwriter.h"
#include "base/formats.h"
#include "base/money.h"

namespace meridex::JournalVoucher {

namespace {

// An amount as the grid holds it, to the cent: null stays null (the side not used), text
// becomes a number.
QVariant amount(const QVariant &value)
{
    const std::optional<double> number = Formats::numberOf(value);
    return number ? QVariant(Money::roundCents(*number)) : QVariant();
}

bool isBlank(const Line &line)
{
    return line.accCode.isNull() || line.accCode.toString().trimmed().isEmpty();
}

} // namespace

const QStringList &lineColumns()
{
    static const QStringList columns = {QStringLiteral("AccCode"), QStringLiteral("AccName"),
                                        QStringLiteral("Desc"), QStringLiteral("Debit"),
                                        QStringLiteral("Credit")};
    return columns;
}

DocumentRows rows(const Values &values)
{
    DocumentRows rows;
    DocumentHeader &header = rows.header;
    // The whole header is copied first; copied later, it would overwrite the three fields set
    // below. The words are made from trAmount, so they have to follow it.
    header = values.header;
    header.tranType = Kind;
    header.trAmount = Formats::parseNumber(values.debitTotalText);
    header.wordsAmt = documentWords(header.trAmount);

    LineSet lines;
    lines.table = QStringLiteral("SubTransactions");
    lines.keyColumn = QStringLiteral("Serial");
    lines.policy = LinePolicy::UpdateInPlace;
    lines.columns = lineColumns();
    for (const Line &line : values.lines) {
        if (isBlank(line))
            continue;
        const QVariant desc = line.desc.isNull() ? QVariant(header.desc) : line.desc;
        // The five values are matched to lineColumns() by position: a column moved or added there
        // needs the same change here. The serial travels apart from them as the key of the stored
        // line.
        lines.rows.append({line.serial,
                           {line.accCode.toLongLong(), line.accName, desc, amount(line.debit),
                            amount(line.credit)}});
    }
    rows.lineSets.append(lines);
    return rows;
}

namespace {

// The debits and credits of the lines that name an account.
QList<double> journalAmounts(const QList<Line> &lines)
{
    QList<double> found;
    for (const Line &line : lines) {
        if (line.accCode.isNull())
            continue;
        // Each side counts on its own: a line with debit 500 and a null credit adds only 500 to
        // the list.
        for (const QVariant &amount : {line.debit, line.credit}) {
            if (const std::optional<double> number = Formats::numberOf(amount))
                found << *number;
        }
    }
    return found;
}

} // namespace

SaveCheck check(const Connection &connection, const Values &values, const DocumentInputs &inputs)
{
    DocumentChecks::Steps steps(connection, Kind, inputs);
    // A step returns true when it refuses, and || then skips the rest, so the order of the
    // operands is the order in which the operator meets the refusals.
    if (steps.numeric() || steps.storedDocument() || steps.duplicate()
        || steps.date(values.header.tranDate) || steps.employee()
        || steps.own(DocumentChecks::totalsEqual(values.debitTotalText, values.creditTotalText))
        || steps.lines(DocumentChecks::someAmount(journalAmounts(values.lines))))
        return steps.check;
    return steps.check;
}

std::optional<SavedDocument> save(Connection &connection, const Values &values,
                                  const SaveContext &context, QString *error)
{
    return writeRows(connection, rows(values), values.tranNo, context, error);
}

QString deleteRefusal(const Connection &, qint64)
{
    return {};
}

bool remove(Connection &connection, qint64 tranNo, QString *, QString *error)
{
    return deleteDocument(connection, tranNo, error);
}

} // namespace meridex::JournalVoucher
