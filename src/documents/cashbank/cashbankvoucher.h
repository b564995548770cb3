#pragma once

#include "documents/cashbank/settlement.h"
#include "domain/documententry.h"
#include "domain/documentrows.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace meridex {

class Connection;
struct AccountLine;
struct CashBankKind;

// A cash or bank voucher (kinds 38, 39, 28, 29): its core entry (documententry.h: check, save,
// deleteRefusal, remove) and the rows a save writes. The four windows fill Values from their
// controls and call the entry; so do the tests.
namespace CashBankVoucher {

// One line of the petty grid: an account received from (credited, receipts) or paid to
// (debited, payments). A line without an account is blank and dropped at the save.
struct PettyLine
{
    QVariant serial; // the stored line's key; null for a new line
    std::optional<qint64> accCode;
    QString accName;
    QVariant desc;                // null: the voucher's remarks are written
    std::optional<double> amount; // Credit (receipts) or Debit (payments)
};

// The voucher as its window holds it (the number as typed, the employee box and the year are
// the DocumentInputs).
struct Values
{
    int kind = 0;                 // 38, 39, 28 or 29
    bool petty = false;           // petty mode (RecOpt 1) rather than party mode (RecOpt 0)
    std::optional<qint64> tranNo; // the stored voucher being edited; unset for a new one
    qint64 docNo = 0;             // the number box read as a number
    QDate date;
    qint64 empId = 0;     // the chosen employee; 0 for none
    QString desc;         // remarks
    QString chqNo, chqDt; // bank vouchers: the cheque's number and date as typed
    QString chqBank;      // bank receipts: the bank the cheque is drawn on
    QString accountCode;  // the bank or cash account's code box (BankCode)
    QString accountName;  // its name (BankAcc): empty while the code is no account
    QString partyCode;    // the party's code box (PartyCode)
    QString partyName;    // its name (PartyAcc): empty while the code is no account
    QString advanceText = QStringLiteral("0.00"); // the advance box (AdvTxt) as typed
    QList<SettlementRow> rows;                    // the settlement grid's rows, blank ones included
    QList<PettyLine> lines;                       // the petty grid's rows, blank ones included
    bool posted = false;
    bool cancelled = false;
};

// The petty total (TAmt): the amounts of the lines that name an account.
double pettyTotal(const QList<PettyLine> &lines);

// The settled items' numbers, each followed by ", ", in row order (stored rows first as the
// grid holds them): "101, 102, ". Empty when no row is used.
QString itemList(const CashBankKind &kind, const QList<SettlementRow> &rows);

// The receipt or payment narration: the kind's opening ("Chq Rec Rs.") and the money amount,
// then ", WHT Rs.", ", FT Rs.", ", ST Rs.", ", Adv. Adj. Rs." and ", Disc. Rs." with the totals
// that are above zero, every amount as its box shows it.
QString narration(const CashBankKind &kind, const Settlement::Totals &totals);

// The voucher's account lines in the order they are written.
QList<AccountLine> accountLines(const Values &values);

// Everything a save writes: the header (47 columns), in party mode the settlement rows (kept
// rows updated in place, new ones inserted, removed ones deleted) and the account lines written
// anew, in petty mode the petty lines kept in place and the money account's counter lines
// written anew after them, and no settlement rows. The key and the stamp are save()'s; the
// settlement rows take the context's year and company.
DocumentRows rows(const Values &values, const SaveContext &context);

// The checks in their order, stopping at the first refusal: the number free (looked up only
// once it is a number), the date in the year, the number numeric, the party, the money account,
// the employee, settlement rows of another party, rows with an amount but no invoice, negative
// deductions, an invoice or bill settled beyond its open balance (this voucher's own stored
// rows not counted; not asked of a voucher saved cancelled, whose rows settle nothing), a petty
// total of zero, and the voucher's balance. A refusal about a
// settlement row names it in focusLine. A read that fails refuses with its error.
SaveCheck check(const Connection &connection, const Values &values, const DocumentInputs &inputs);

// Writes the voucher in one transaction (header, settlement rows, account lines), the voucher
// checked to balance before the commit; nothing is written on a failure (*error says why).
std::optional<SavedDocument> save(Connection &connection, const Values &values,
                                  const SaveContext &context, QString *error = nullptr);

// A cash or bank voucher has no delete guard: always empty.
QString deleteRefusal(const Connection &connection, qint64 tranNo);
// Deletes the voucher with its account lines and settlement rows in one transaction.
bool remove(Connection &connection, qint64 tranNo, QString *refusal, QString *error = nullptr);

} // namespace CashBankVoucher
} // namespace meridex
