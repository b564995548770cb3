#pragma once

#include "domain/documententry.h"
#include "domain/documentnumbers.h"
#include "domain/session.h"

#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

class QDate;

namespace meridex {

class Connection;

// The checks every document's save runs, each returning the refusal message shown under the
// title "Cannot Save", or an empty text when the document passes. A kind's check (its core
// entry, documententry.h) runs them in its order, nearly always: number numeric, number free,
// date in the year, its own header checks, the employee, its own amount checks.
namespace DocumentChecks {

QString cannotSaveTitle(); // "Cannot Save"

// The number box holds a whole number (digits only, at most 9).
QString numberIsNumeric(const QString &docNoText);
// The number is refused when it is taken and the document is new, or when it is taken and the
// operator changed a loaded document's number (an unchanged number finds the document itself).
QString numberIsFree(bool numberTaken, bool isNew, qint64 docNo, qint64 loadedDocNo);
// The same over the data file: docNo among the kind's documents of the series in the inputs'
// year and company; stored is the loaded document as stored (unset for a new one). A read that
// fails refuses with its error.
QString numberFree(const Connection &connection, int kind, qint64 docNo,
                   const DocumentInputs &inputs, const std::optional<StoredHeader> &stored,
                   NumberSeries series = NumberSeries::CompanyYear);
QString dateInYear(const QDate &date, const QDate &fyStart, const QDate &fyEnd);
// employeeValid: the employee box is empty or holds an entry of its list.
QString employee(bool employeeValid);
// The journal voucher's amount check: the two total boxes' texts must agree.
QString totalsEqual(const QString &debitTotalText, const QString &creditTotalText);

// A voucher whose amounts (debits and credits alike) all come to 0.00 once rounded to the cent,
// or that has none, writes nothing worth keeping: "Transaction must have some value greater
// than 0.". 0.005 counts as a cent; 0.0049 does not.
QString someAmount(const QList<double> &amounts);

// A document one of whose figures (an amount, a total, a quantity or a rate) lies beyond what
// the program keeps to the cent, Money::Limit either side of zero, or is no number at all:
// "An amount or total of this document lies beyond 10,000,000,000,000.00, the most a figure may
// be either side of zero. Give smaller quantities, rates or amounts." Empty when every figure
// is within it.
QString withinLimit(const QList<double> &figures);
QString beyondLimit(); // the refusal withinLimit gives

// Parses the number box as numberIsNumeric accepts it; 0 when it does not.
qint64 documentNumber(const QString &docNoText);

// A refusal about one line of the document's grid: row is its place among the grid's rows
// (blank rows counted), field the line's field (its StockFlow column) the refusal is about, or
// empty for the line as a whole. An empty refusal passes.
struct LineRefusal
{
    QString refusal;
    int row = -1;
    QString field = {};
};

// The header steps of a save check, one set for every kind: the stored document, the numeric
// number, the duplicate, the date, the party, the location, the employee. A kind lists them in
// its own order with its own steps between them, each step returning true once it has refused
// (the refusal is then in check), so that a check reads
//     if (steps.stored() || steps.duplicate() || steps.date(values.date) || steps.numeric()
//         || steps.party(customer(values.customerName)) || steps.employee())
//         return steps.check;
// and no step after the first refusal runs (nor is its message built).
class Steps
{
public:
    Steps(const Connection &connection, int kind, const DocumentInputs &inputs,
          NumberSeries series = NumberSeries::CompanyYear);

    SaveCheck check;
    // The loaded document as stored, once stored() has read it (unset for a new document).
    std::optional<StoredHeader> stored;

    // The loaded document is still stored (a read that fails refuses with its error).
    bool storedDocument();
    // The number box holds a number ("Serial number must be a numeric figure."); a refusal
    // focuses the number box.
    bool numeric();
    // The number is not another document's of the kind and series; looked up only when it is a
    // number (one that is not is left to numeric()). Runs after storedDocument().
    bool duplicate();
    // For the kinds that test the number after the dates: with a number that is one, docNo takes
    // it and storedDocument() and duplicate() run; any other text passes here (numeric() refuses
    // it in its place).
    bool storedOrDuplicate(qint64 &docNo);
    bool date(const QDate &date);
    // The kind's own party and location refusals (empty: passes), marked as about the party or
    // the location (SaveCheck::focusParty, focusLocation).
    bool party(const QString &refusal);
    bool location(const QString &refusal);
    bool employee();
    // Any other step of the kind (aboutNumber: focus the number box).
    bool own(const QString &refusal, bool aboutNumber = false);
    // A step about the document's lines as a whole (no amount, no quantity): the window then
    // focuses its grid at the first line.
    bool lines(const QString &refusal);
    // A step about one line: the window focuses its grid at that line, in the cell of the
    // refusal's field when it names one.
    bool line(const LineRefusal &refusal);

    bool isNumeric() const { return mNumeric; }
    qint64 number() const; // the typed number, 0 when it is none

private:
    const Connection &mConnection;
    int mKind;
    const DocumentInputs &mInputs;
    NumberSeries mSeries;
    bool mNumeric;
};

} // namespace DocumentChecks

// What the Save command does with the document in the window (the posting convention).
enum class SaveDecision {
    Save,      // run the checks and save
    AskRepost, // ask whether the edited posted document may be saved unposted
};

// isNew: the window holds a new document; posted: its posted mark; postEnabled: the user's
// Post button is enabled; autoPost: the company's automatic-posting setting.
SaveDecision saveDecision(bool isNew, bool posted, bool postEnabled, Posting autoPost);

} // namespace meridex
