#pragma once

#include "documents/cashbank/settlement.h"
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

// A cash or bank voucher (kinds 38, 39, 28, 29): the one core entry that checks, saves and
// deletes it, and the rows a save writes. The four windows fill Values from their controls and
// call save() and remove(); so do the tests.
namespace CashBankVoucher {

// One line of the petty grid: an account received from (credited, receipts) or paid to
// (debited, payments). A line without an account is blank and dropped at the save.
struct PettyLine
{
    QVariant serial;                // the stored line's key; null for a new line
    std::optional<qint64> accCode;
    QString accName;
    QVariant desc;                  // null: the voucher's remarks are written
    std::optional<double> amount;   // Credit (receipts) or Debit (payments)
};

// The voucher as its window holds it.
struct Values
{
    int kind = 0;                  // 38, 39, 28 or 29
    bool petty = false;            // petty mode (RecOpt 1) rather than party mode (RecOpt 0)
    qint64 tranNo = 0;             // the stored voucher being edited; 0 for a new one
    qint64 storedDocNo = 0;        // its stored number
    QString docNoText;             // the number box as typed
    QDate date;
    qint64 empId = 0;              // the chosen employee; 0 for none
    bool employeeValid = true;     // the employee box is empty or holds one of its entries
    QString desc;                  // remarks
    QString chqNo, chqDt;          // bank vouchers: the cheque's number and date as typed
    QString chqBank;               // bank receipts: the bank the cheque is drawn on
    QString accountCode;           // the bank or cash account's code box (BankCode)
    QString accountName;           // its name (BankAcc): empty while the code is no account
    QString partyCode;             // the party's code box (PartyCode)
    QString partyName;             // its name (PartyAcc): empty while the code is no account
    QString advanceText = QStringLiteral("0.00"); // the advance box (AdvTxt) as typed
    QList<SettlementRow> rows;     // the settlement grid's rows, blank ones included
    QList<PettyLine> lines;        // the petty grid's rows, blank ones included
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
// written anew after them, and no settlement rows. The header is stamped with context; the key
// is values.tranNo for a stored voucher.
DocumentRows rows(const Values &values, const SaveContext &context);

// Where the window puts the focus after a refusal.
enum class Focus { None, DocNo, SettlementGrid };

struct Refusal
{
    QString message; // shown under "Cannot Save"
    Focus focus = Focus::None;
    int row = -1;    // SettlementGrid: the row to make current
};

// What a save knows besides the voucher: the signed-in state and the financial year's bounds.
struct Context : SaveContext
{
    QDate fyStart;
    QDate fyEnd;
};

// The checks in the order they run; the first refusal stops. Reads the data file for the
// number and the open balances; a database failure is a refusal.
std::optional<Refusal> check(Connection &connection, const Values &values, const Context &context);

struct Outcome
{
    qint64 tranNo = 0;               // the saved voucher; 0 when nothing was saved
    std::optional<Refusal> refusal;  // a check refused it
    QString error;                   // the data file refused the write
    bool saved() const { return tranNo > 0; }
};

// Checks the voucher and writes it in one transaction. Nothing is written on a refusal or an
// error.
Outcome save(Connection &connection, const Values &values, const Context &context);

// Deletes a stored voucher with its account lines and settlement rows (one transaction). False
// with *error when it could not.
bool remove(Connection &connection, qint64 tranNo, QString *error = nullptr);

} // namespace CashBankVoucher
} // namespace meridex
