/*
 * Turns each condition of a save into a refusal text, empty when the condition holds. The free
 * functions judge plain values, apart from numberFree, which asks the data file. Steps applies
 * them to one document's inputs and passes each result through own() into the shared check,
 * returning true on a refusal so that a chain of || stops there. The stored header must be read
 * before the duplicate test, which compares against it. saveDecision stands apart and weighs only
 * the posting state.
 */
#include "domain/documentchecks.h"

#include "base/formats.h"
#include "base/money.h"

#include <QDate>

#include <algorithm>

namespace meridex {

namespace DocumentChecks {

QString cannotSaveTitle()
{
    return QStringLiteral("Cannot Save");
}

qint64 documentNumber(const QString &docNoText)
{
    // Text that does not parse also gives 0, so a caller that must tell the two apart asks
    // numberIsNumeric.
    return Formats::wholeNumber(docNoText).value_or(0);
}

QString numberIsNumeric(const QString &docNoText)
{
    return Formats::wholeNumber(docNoText)
               ? QString()
               : QStringLiteral("Serial number must be a numeric figure.");
}

QString numberIsFree(bool numberTaken, bool isNew, qint64 docNo, qint64 loadedDocNo)
{
    // With document 12 loaded and 15 typed, a taken 15 is refused; left at 12, the taken number is
    // the document's own and passes.
    if (numberTaken && (isNew || docNo != loadedDocNo))
        return QStringLiteral(
            "This Serial No. already exists. Saving this would create duplicate values.");
    return {};
}

QString numberFree(const Connection &connection, int kind, qint64 docNo,
                   const DocumentInputs &inputs, const std::optional<StoredHeader> &stored,
                   NumberSeries series)
{
    QString error;
    const std::optional<bool> taken = documentNumberUsed(
        connection, kind, docNo, inputs.scope.companyId, inputs.scope.fyid, series, &error);
    // An unset result means the lookup failed, not that the number is free, so the error itself
    // becomes the refusal.
    if (!taken)
        return error;
    return numberIsFree(*taken, !stored, docNo, stored ? stored->docNo : 0);
}

QString dateInYear(const QDate &date, const QDate &fyStart, const QDate &fyEnd)
{
    // Both bounds belong to the year: a date equal to fyStart or fyEnd passes.
    if (date < fyStart)
        return QStringLiteral("Transaction date cannot be before starting date of financial year.");
    if (date > fyEnd)
        return QStringLiteral("Transaction date cannot be after ending date of financial year.");
    return {};
}

QString employee(bool employeeValid)
{
    return employeeValid ? QString()
                         : QStringLiteral("Select a correct employee or leave it blank if you do "
                                          "not want to save an employee reference.");
}

QString totalsEqual(const QString &debitTotalText, const QString &creditTotalText)
{
    // Compares texts, not amounts: "100.00" and "100.0" would differ, so both totals must be
    // formatted alike.
    return debitTotalText == creditTotalText
               ? QString()
               : QStringLiteral("Totals of debits and credits must be equal.");
}

QString someAmount(const QList<double> &amounts)
{
    const bool any = std::any_of(amounts.begin(), amounts.end(),
                                 [](double amount) { return !Money::isZero(amount); });
    return any ? QString() : QStringLiteral("Transaction must have some value greater than 0.");
}

QString withinLimit(const QList<double> &figures)
{
    // An empty list passes here, whereas someAmount refuses one.
    return std::all_of(figures.begin(), figures.end(), Money::inRange) ? QString() : beyondLimit();
}

QString beyondLimit()
{
    return QStringLiteral("An amount or total of this document lies beyond ")
           + Formats::format(Money::Limit, QStringLiteral("#,##0.00"))
           + QStringLiteral(", the most a figure may be either side of zero. Give smaller "
                            "quantities, rates or amounts.");
}

// The connection and inputs are kept by reference and must outlive this object. Whether the number
// is numeric is settled once here, while number() parses the text at each call.
Steps::Steps(const Connection &connection, int kind, const DocumentInputs &inputs,
             NumberSeries series)
    : mConnection(connection), mKind(kind), mInputs(inputs), mSeries(series),
      mNumeric(numberIsNumeric(inputs.docNoText).isEmpty())
{
}

qint64 Steps::number() const
{
    return documentNumber(mInputs.docNoText);
}

bool Steps::own(const QString &refusal, bool aboutNumber)
{
    return check.refuse(refusal, aboutNumber);
}

bool Steps::party(const QString &refusal)
{
    if (!own(refusal))
        return false;
    // Set only after a refusal, so a passing step leaves the focus marks alone.
    check.focusParty = true;
    return true;
}

bool Steps::location(const QString &refusal)
{
    if (!own(refusal))
        return false;
    check.focusLocation = true;
    return true;
}

bool Steps::lines(const QString &refusal)
{
    if (!own(refusal))
        return false;
    check.focusLine = 0;
    return true;
}

bool Steps::line(const LineRefusal &refusal)
{
    if (!own(refusal.refusal))
        return false;
    check.focusLine = refusal.row;
    check.focusField = refusal.field;
    return true;
}

bool Steps::storedDocument()
{
    StoredDocument found = meridex::storedDocument(mConnection, mInputs);
    // Kept even when the step passes, because duplicate() takes an unset header to mean a new
    // document. Skipping this step would make a loaded document's own number look taken.
    stored = found.header;
    return own(found.refusal);
}

bool Steps::numeric()
{
    return own(numberIsNumeric(mInputs.docNoText), true);
}

bool Steps::duplicate()
{
    return mNumeric
           && own(numberFree(mConnection, mKind, number(), mInputs, stored, mSeries), true);
}

bool Steps::storedOrDuplicate(qint64 &docNo)
{
    if (!mNumeric)
        return false;
    // Assigned before the two checks, so the caller has the number even when one refuses;
    // non-numeric text leaves docNo as it was.
    docNo = number();
    return storedDocument() || duplicate();
}

bool Steps::date(const QDate &date)
{
    return own(dateInYear(date, mInputs.fyStart, mInputs.fyEnd));
}

bool Steps::employee()
{
    return own(DocumentChecks::employee(mInputs.employeeValid));
}

} // namespace DocumentChecks

SaveDecision saveDecision(bool isNew, bool posted, bool postEnabled, Posting autoPost)
{
    // Asks only for a loaded, posted document when the Post button is disabled and posting is not
    // automatic.
    if (isNew || !posted || postEnabled || autoPost == Posting::Automatic)
        return SaveDecision::Save;
    return SaveDecision::AskRepost;
}

} // namespace meridex
