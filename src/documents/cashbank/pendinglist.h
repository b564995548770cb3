#pragma once

#include "domain/countingrules.h"
#include "platform/db/recordset.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QTableView;

namespace meridex {

class CashBankWindow;
class RecordSetModel;

// The pending list of a cash or bank voucher: `PendingInvoices` ("Pending Sale Invoices") for
// receipts, `PendingBills` ("Pending Purchase Invoices") for payments. It lists the open items
// of the calling voucher's party with what has settled each so far and the column totals; a
// double click or Enter writes the item into the caller's settlement grid (its current row)
// and closes. F4 in a voucher's settlement grid opens it modally after setting Parent::DocType
// to the voucher's kind.
class PendingList : public QDialog
{
    Q_OBJECT

public:
    // caller: the voucher whose party is listed and whose grid a pick fills; without one (the
    // window opened on its own) the list of side is empty.
    explicit PendingList(CashBankWindow *caller,
                         CountingRules::Side side = CountingRules::Side::Receivables,
                         QWidget *parent = nullptr);
    ~PendingList() override;

    // The list for the voucher window Parent::DocType names (the registered windows' factory).
    static PendingList *forDocType(CountingRules::Side side);

    QLabel *Label2 = nullptr;
    QLabel *PartyCodeLbl = nullptr;
    QLabel *PartyNameLbl = nullptr;
    QTableView *InvoicesGrid = nullptr;
    QLineEdit *InvTxt = nullptr;
    QLineEdit *RetTxt = nullptr;
    QLineEdit *RecTxt = nullptr;
    QLineEdit *WHTxt = nullptr;
    QLineEdit *FTTxt = nullptr;
    QLineEdit *STTxt = nullptr;
    QLineEdit *AdvTxt = nullptr;
    QLineEdit *DisTxt = nullptr;
    QLineEdit *TotTxt = nullptr;
    QLineEdit *BalTxt = nullptr;
    QLabel *NoLbl = nullptr;
    RecordSet PendingRst;

    // Writes the current row into the caller's settlement grid and closes; nothing happens
    // while the list is empty.
    void pick();

private:
    void ShowTotals();

    CashBankWindow *mCaller;
    CountingRules::Side mSide;
    RecordSetModel *mModel = nullptr;
};

} // namespace meridex
