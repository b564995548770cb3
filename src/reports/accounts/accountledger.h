#pragma once

#include "domain/countingrules.h"
#include "platform/db/boundquery.h"
#include "platform/report/reportdefinition.h"

#include <QDate>
#include <QString>
#include <QVariantList>

#include <optional>

namespace meridex {

class Connection;

// The ledger of one account in the signed-in year and company: the lines of posted, uncancelled
// documents with an amount, by date and then by the order they were stored in (Serial), each
// with the running balance after it; with a period, the balance brought forward from the
// earlier lines and the period's lines (both ends included), otherwise the whole year from 0.
// Nothing of it is written to the data file.
namespace AccountLedger {

struct Request
{
    qint64 accCode = 0;
    bool period = false; // false: the whole year, nothing brought forward
    QDate from;
    QDate to;
};

// What the window shows around the lines.
struct Summary
{
    // Debits less credits of the account's lines dated before the from date; nullopt without a
    // period or when there is no such line.
    std::optional<double> broughtForward;
    double totalDebit = 0; // of the listed lines only
    double totalCredit = 0;
    int lines = 0; // listed lines

    // The running balance after the last line (the brought-forward when nothing is listed).
    double closing() const;
    // Its side; empty when no line is listed.
    QString closingSide() const;
};

// Read from the kept month totals (whole months) and the lines of a month a date of the period
// splits; nullopt on a database error (*error says why).
std::optional<Summary> summarise(const Connection &connection, const CountingRules::Scope &scope,
                                 const Request &request, QString *error = nullptr);

// The ledger lines (LedgerQry): TranNo, TranDate, TranType, d1, TranRefLong ("<kind> No. <n>"),
// TranRefShort ("<short> <n>"), AccCode, Desc, Debit, Credit, Balance (absolute running balance
// after the line, starting from openingBalance), Status (its side), Serial, FYID, CompanyID,
// Posted, Cancel; in ledger order, read from the kept AccountLineDates in that order (no sort).
BoundQuery linesQuery(const CountingRules::Scope &scope, const Request &request,
                      double openingBalance);
// The same with its order apart, as the report window pages it.
ReportQuery ledgerQuery(const CountingRules::Scope &scope, const Request &request,
                        double openingBalance);

// The window's brought-forward labels: "Balance Brought Forward  ", the absolute amount as
// "0.00" and the side; all empty when nothing is brought forward.
struct BroughtForwardCaptions
{
    QString caption;
    QString amount;
    QString side;
};
BroughtForwardCaptions broughtForwardCaptions(const Summary &summary);

// The period line of the print-out: "Ledger For The Period From  <from>  To  <to>", or
// "Ledger For The Period Ended On  <today>" without a period (dates as "mmmm dd, yyyy").
QString printedPeriodLine(const Request &request, const QDate &today);
// The same with single blanks, as the spreadsheet's second row carries it.
QString exportPeriodLine(const Request &request, const QDate &today);

// The texts the window's totals boxes show: "0.00;(0.00)".
QString amountText(double amount);

// The workbook of a ledger: A1 the account's name, A2 the period, headings on row 4, the
// brought-forward captions on row 5, the lines (read one at a time from lines, the values of
// exportFields()) from row 6 and, when there is a line, the totals boxes' texts two rows below
// the last one.
struct LedgerTexts
{
    QString accountName;
    BroughtForwardCaptions broughtForward;
    QString totalDebit, totalCredit, balance, status;
};
QStringList exportFields();
ExportSheet exportSheet(const Request &request, const QDate &today, const LedgerTexts &texts,
                        ExportRowSource lines, bool hasLines);

// The report the ledger window shows (AccLedgers), from the parameters "fyId", "companyId",
// "accCode", "period" (true: the period of "from" and "to"), "from", "to" and "openingBalance"
// (the brought-forward, 0 without one): LedgerQry's fields, the columns Date, Tran. No.,
// Reference No., Description, Debit, Credit, Balance and Status, the debit and credit totals and
// the drill-down to the line's document. Its print-out (AccLedger) reads besides "accName",
// "bfCaption", "bfAmount", "bfSide", "closing", "closingSide" and "today": the texts the window
// shows.
ReportDefinition definition();
// The parameters' request.
Request request(const ReportParameters &parameters);

} // namespace AccountLedger
} // namespace meridex
