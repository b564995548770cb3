#pragma once

#include "domain/documententry.h"
#include "domain/documentnumbers.h"
#include "domain/session.h"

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

// Parses the number box as numberIsNumeric accepts it; 0 when it does not.
qint64 documentNumber(const QString &docNoText);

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
