#pragma once

#include "documents/openings/openingwindow.h"
#include "platform/db/recordset.h"

#include <QWidget>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace meridex {

class AccountLineGrid;
class DocumentLines;
class LineGrid;
class Parent;
class PickList;

// "Accounts Opening Balances": the opening balance of each account for the signed-in year and
// company, kept as the account lines of the year's opening document (OpeningAccounts). The
// window edits the lines in memory and writes them with Save; a difference between the debit
// and credit totals is shown, never refused. From here a customer's or supplier's balance is
// detailed as open invoices or bills (OBInvoices, OBBills), balances are carried from another
// year (OpeningFYAcc), accounts are added and the balances printed (AccOB).
//
// The window takes no document hand-over: it always shows the opening document of the
// signed-in year and company.
class OpeningBalancesAcc : public QWidget, public OpeningWindow
{
    Q_OBJECT

public:
    explicit OpeningBalancesAcc(QWidget *parent = nullptr);
    ~OpeningBalancesAcc() override;

    // Recomputes DTot, CTot and DiffLbl from the lines in memory.
    void TotalValue();
    // The save: the lines with an account, narrated "Balance Brought Forward"; false (the
    // refusal shown, the window as it was) when nothing was written.
    bool SaveBalances();

    // The party on the grid's current line, for OBInvoices and OBBills: nullopt without a line.
    struct PartyLine
    {
        int row = -1;
        qint64 tranNo = 0;
        qint64 code = 0;
        QString name;
        QVariant serial; // the stored line's key, null when it is not stored yet
    };
    std::optional<PartyLine> currentParty() const;
    // The party's open items were stored with its line (key serial) carrying total on the
    // debit (invoices) or the credit (bills), the other side cleared.
    void partySaved(int row, qint64 serial, double total, bool debit);

    // OpeningWindow
    qint64 openingTranNo() const override;
    void importStarted() override;
    void importEnded() override;

    // The print data of AccOB, opened by the print step; the print-out closes it.
    RecordSet AOB;

    // ---- Controls ----
    QLabel *Heading = nullptr;
    QLineEdit *TranNo = nullptr; // hidden: the opening document's TranNo
    DocumentLines *SubTran = nullptr;
    LineGrid *Grid = nullptr;
    PickList *AccCodeList = nullptr;
    QTimer *IListTimer = nullptr;
    QLineEdit *DTot = nullptr;
    QLineEdit *CTot = nullptr;
    QLabel *DiffLbl = nullptr;
    QLineEdit *SearchBox = nullptr;
    QTimer *PrintTimer = nullptr;
    QPushButton *CA = nullptr;        // "New Account"
    QPushButton *PInvoices = nullptr; // "Customer Pending Invoices"
    QPushButton *PBills = nullptr;    // "Vendor Pending Invoices"
    QPushButton *ImportBal = nullptr; // "Import Balances"
    QPushButton *FindBttn = nullptr;  // "Find Next"
    QPushButton *SaveBttn = nullptr;
    QPushButton *CancelBttn = nullptr;
    QPushButton *DelBttn = nullptr;
    QPushButton *PrintBill = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void load();
    bool readLines(QString *error = nullptr);
    void showGrid(bool attached);
    void setButtonsEnabled(bool enabled);
    void cancelCommand();
    void deleteCommand();
    void searchTyped(const QString &text);
    void findNext();
    // Before the stored lines are read again over unsaved edits: Yes saves, No drops them,
    // Cancel keeps them; true when the reload may go on.
    bool mayDropEdits();
    void reloadForSearch();
    void openItems(bool invoices);
    void newAccount();
    void importBalances();
    void print();
    void printStep();
    Parent *parentWindow() const;

    AccountLineGrid *mLines = nullptr;
    qint64 mTranNo = 0;
    int mAccounts = 0; // counted when the window loads
};

} // namespace meridex
