#pragma once

#include "documents/openings/openingitems.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace meridex {

class DocumentLines;
class LineGrid;
class OpeningBalancesAcc;

// A party's open invoices (OBInvoices, a customer) or bills (OBBills, a supplier) at the start
// of the year, opened modally from the opening balances on the party's line. Save stores the
// open items and the party's opening line together (OpeningItems::save) and shows the total on
// the line; Cancel and the close box store nothing.
class OpenItemsDialog : public QDialog
{
    Q_OBJECT

public:
    // The party is the opening window's current line; without an opening window (or a line)
    // the dialog shows no party and saves nothing.
    OpenItemsDialog(OpeningItems::Side side, OpeningBalancesAcc *opening,
                    QWidget *parent = nullptr);
    ~OpenItemsDialog() override;

    // The opening balances window open in the main window, or nullptr.
    static OpeningBalancesAcc *openingWindow();

    // Why Save is off when the party's stored items could not be read.
    static QString readFailure();

    // Recomputes Tot and Tot2.
    void TotalValue();

    QLabel *Caption = nullptr; // "Pending Sale Invoices:" / "Pending Purchase Invoices:"
    QLineEdit *PartyTxt = nullptr;
    DocumentLines *AgingTran = nullptr;
    LineGrid *InvoicesGrid = nullptr;
    QLineEdit *Tot = nullptr;
    QLineEdit *Tot2 = nullptr;
    QPushButton *SaveBttn = nullptr;
    QPushButton *CancelBttn = nullptr;

private:
    bool beforeEdit(int row, int column);
    QList<OpeningItems::Row> rows() const;
    void save();

    OpeningItems::Side mSide;
    OpeningBalancesAcc *mOpening;
    int mPartyRow = -1;
    OpeningItems::Party mParty;
};

} // namespace meridex
