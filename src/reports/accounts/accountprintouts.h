#pragma once

#include <QSharedPointer>
#include <QString>

#include <memory>

namespace meridex {

class Report;
class ReportData;
struct PrintHeading;

// The print-outs of the ledgers, the trial balances and the party balances, built from plain
// values: what the window shows and the signed-in state are handed in, nothing is read while the
// report is laid out.
namespace AccountPrintOuts {

// What every one of them prints from the signed-in state.
struct Signature
{
    QString company;        // Session::BizName
    QString currencySymbol; // after "Totals  ", "Debit ", "Credit ", "Balance "
    QString user;           // after "Printed By: "
};
// The signature of the signed-in heading values.
Signature signature(const PrintHeading &heading);

// AccLedger: one account's ledger (lines of the window's LedgerQry) with the brought-forward
// row at the top of every page and the sums and closing balance at the end.
struct LedgerTexts
{
    QString code;           // LedgerCode
    QString name;           // LedgerAcc
    QString periodLine;     // LedgerDate
    QString broughtForward; // Bal1, Bal2 (as the window shows it), Bal3
    QString broughtForwardAmount;
    QString broughtForwardSide;
    QString closingBalance; // Total1 (as the window shows it), Total2
    QString closingSide;
};
std::unique_ptr<Report> accLedger(const Signature &signature, const LedgerTexts &texts,
                                  const QSharedPointer<ReportData> &lines);

// AccLedgerMulti: a group per account (ParentCmd) with its lines (ChildCmd); with a period every
// account prints its brought-forward row, otherwise the row is hidden. newPagePerLedger starts
// every account on a page of its own.
std::unique_ptr<Report> accLedgerMulti(const Signature &signature, const QString &periodLine,
                                       bool period, bool newPagePerLedger,
                                       const QSharedPointer<ReportData> &ledgers);

// AccBalRpt2: the trial balance as on a date grouped by main type (Level1), sub type (level2)
// and account (level3), titled "Trial Balance" for all accounts and "Accounts Balances"
// otherwise; dateLine is "As On Date  " and the date.
std::unique_ptr<Report> accBalRpt2(const Signature &signature, bool allAccounts,
                                   const QString &dateLine, const QSharedPointer<ReportData> &data);
// AccBalRptRange2: the same for a range of codes, one flat list.
std::unique_ptr<Report> accBalRptRange2(const Signature &signature, const QString &dateLine,
                                        const QSharedPointer<ReportData> &data);

// The opening, period and closing balances of accounts (AccBalRpt, AccBalRptRange,
// AccBalRptCus, AccBalRptSup, AccBalRptCash): the totals of the window's opening and closing
// boxes are printed as the window shows them.
struct PeriodTexts
{
    QString dateLine;     // "From  <first>  To  <last>"
    QString openingTotal; // OBLbl
    QString closingTotal; // CBLbl
};
// Grouped by main type, sub type and account (level3 of the period columns).
std::unique_ptr<Report> accBalRpt(const Signature &signature, bool allAccounts,
                                  const PeriodTexts &texts, const QSharedPointer<ReportData> &data);

enum class FlatBalances { Range, Customers, Vendors, CashAndBank };
// One flat list: AccBalRptRange, AccBalRptCus, AccBalRptSup or AccBalRptCash.
std::unique_ptr<Report> flatBalances(FlatBalances kind, const Signature &signature,
                                     const PeriodTexts &texts,
                                     const QSharedPointer<ReportData> &data);

// BalSheet: the two sides (FSCmd) with their components (NatureCmd) and rows (DetailCmd), each
// side ending its page; amounts in whole units.
std::unique_ptr<Report> balSheet(const Signature &signature, const QString &dateLine,
                                 const QSharedPointer<ReportData> &data);
// IncStatement: the heads (MainHeads) with their components (Heads) and main types (ChildCmd),
// a total per head and the net profit or loss; amounts in whole units.
std::unique_ptr<Report> incStatement(const Signature &signature, const QString &dateLine,
                                     const QSharedPointer<ReportData> &data);

} // namespace AccountPrintOuts
} // namespace meridex
