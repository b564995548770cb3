#pragma once

#include "documents/cashbank/cashbankvoucher.h"
#include "documents/common/documentwindow.h"
#include "domain/countingrules.h"

#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace meridex {

struct CashBankKind;
class DocumentLines;
class LineGrid;
class PickList;

// The cash and bank voucher window: bank receipts (38), cash receipts (39), bank payments (28)
// and cash payments (29) are this window configured by their CashBankKind, each registered
// under its own name. A voucher settles one party's open invoices or bills row by row in the
// settlement grid (party mode, RecOpt 0) or receives from or pays to any accounts line by line
// in the petty grid (petty mode, RecOpt 1); the money goes through the bank or cash account in
// BankCode. Saving goes through CashBankVoucher::save(); "Print" and "Voucher" save and then
// print the receipt or payment note or the voucher from the print timer.
class CashBankWindow : public DocumentWindow
{
    Q_OBJECT

public:
    explicit CashBankWindow(int kind, QWidget *parent = nullptr);
    ~CashBankWindow() override;

    const CashBankKind &kind() const { return mKind; }
    static DocumentDescriptor descriptorOf(const CashBankKind &kind);

    // Recomputes the settlement totals, the copy of the advance and the amount in words.
    void TotalValue2();
    // Writes an open item picked in the pending list into the settlement grid's current row
    // (its balance as the money part and the total, every deduction 0, the rates kept), then
    // TotalValue2.
    void takePendingItem(const CountingRules::OpenItem &item);
    // The voucher as the window holds it, as the save takes it.
    CashBankVoucher::Values values() const;
    // Selects party mode (0) or petty mode (1), as a click on RecOpt does.
    void setMode(int mode);

    // ---- Controls (the names the voucher windows share) ----
    QLabel *Label2 = nullptr;               // the heading
    std::array<QRadioButton *, 2> RecOpt{}; // party mode, petty mode
    QLineEdit *BankCode = nullptr;          // the bank or cash account
    QLineEdit *BankAcc = nullptr;
    QLineEdit *CBBalance = nullptr;
    std::array<QLabel *, 2> BalLbl{}; // "Balance " of the party (0) and the account (1)
    QLineEdit *ChqNo = nullptr;       // bank vouchers only
    QLineEdit *ChqDt = nullptr;       // bank vouchers only
    QLineEdit *ChqBank = nullptr;     // bank receipts only: "Drawn On Bank "
    QFrame *PartyFrame = nullptr;
    QLineEdit *PartyCode = nullptr;
    QLineEdit *PartyAcc = nullptr;
    QLineEdit *PartyBal = nullptr;
    DocumentLines *AgingTran = nullptr; // the settlement rows
    LineGrid *AgingGrid = nullptr;
    QLabel *F4Lbl = nullptr;
    QLineEdit *AdvTxt = nullptr;
    QLineEdit *AdvTtl = nullptr;
    QLineEdit *Amt = nullptr;
    QLineEdit *WHTax = nullptr;
    QLineEdit *FloodTax = nullptr; // never shown
    QLineEdit *GSTax = nullptr;
    QLineEdit *AdvAdj = nullptr;
    QLineEdit *Disc = nullptr;
    QLineEdit *Amt2Party = nullptr;
    QFrame *PettyFrame = nullptr;
    DocumentLines *SubTran = nullptr; // the petty lines
    LineGrid *Grid = nullptr;
    QLineEdit *TAmt = nullptr;
    QLabel *AmtWords = nullptr;
    QPushButton *CA = nullptr;                // "New Account"
    std::array<QPushButton *, 2> PrintBill{}; // "Print", "Voucher"
    // What follows a save (the window's PrintKind): a new voucher, the note, the voucher.
    static constexpr int SaveAndPrint = 1;
    static constexpr int SaveAndVoucher = 2;
    PickList *AccCodeList = nullptr; // the pick list of BankCode and PartyCode
    // The party's open invoices or bills: the settlement grid looks typed numbers up here.
    QList<CountingRules::OpenItem> OpenInvoicesRst;

protected:
    void DocumentTotals() override;
    void clearKindHeader() override;
    void afterNewDocument() override;
    void fillKindHeader(const QSqlRecord &header) override;
    SaveCheck checkDocument(const DocumentInputs &inputs) override;
    std::optional<SavedDocument> saveDocument(const SaveContext &context, QString *error) override;
    QString deleteRefusal(qint64 tranNo) override;
    bool removeDocument(qint64 tranNo, QString *refusal, QString *error) override;
    void runAfterSave(int afterSave) override;
    QWidget *boxNamedBy(const QString &refusal) const override;
    QWidget *partyBox() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildHeader();
    void buildAccountFrame(int top, int height);
    void buildPartyFrame(int top);
    void buildPettyFrame(int top);
    void buildButtons(int top);

    void accountChanged();
    void partyChanged();
    void showBalance(QLineEdit *code, QLineEdit *name, QLineEdit *balanceBox);
    void showWords();
    bool agingBeforeEdit(int row, int column);
    bool agingBeforeStore(int row, int column, const QString &text, QVariant *value,
                          QString *refusal);
    bool pettyBeforeEdit(int row, int column);
    bool pettyBeforeStore(int row, int column, const QString &text, QVariant *value,
                          QString *refusal);
    SettlementRow settlementRow(int row) const;
    void writeSettlementRow(int row, const SettlementRow &settlement);
    void showPending();
    void printSaved();
    void newAccount();
    void find();

    const CashBankKind &mKind;
    // The mode of the voucher last saved: its note is printed, whatever RecOpt shows by then.
    bool mSavedPetty = false;
};

} // namespace meridex
