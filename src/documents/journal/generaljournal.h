#pragma once

#include "documents/common/documentwindow.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace meridex {

class DocumentLines;
class LineGrid;
class PickList;

// The journal voucher window (kind 41): a header and double-entry account lines typed or picked
// in the line grid. The model of every document window.
class GeneralJournal : public DocumentWindow
{
    Q_OBJECT

public:
    explicit GeneralJournal(QWidget *parent = nullptr);
    ~GeneralJournal() override;

    static DocumentDescriptor journalDescriptor();

    QLabel *Heading = nullptr;
    QPushButton *CA = nullptr;        // "New Account"
    QPushButton *PrintBill = nullptr; // "Voucher"
    DocumentLines *SubTran = nullptr; // the voucher's lines
    LineGrid *Grid = nullptr;
    PickList *AccCodeList = nullptr;  // the floating account pick list of the grid
    QTimer *IListTimer = nullptr;     // hides the pick list after the grid lost the focus
    QLineEdit *DTot = nullptr;
    QLineEdit *CTot = nullptr;
    QLabel *DiffLbl = nullptr;
    QLabel *AmtWords = nullptr;

protected:
    void DocumentTotals() override;
    std::optional<Refusal> kindAmountCheck() override;
    DocumentRows documentRows() override;

private:
    bool beforeEdit(int row, int column);
    bool beforeStore(int row, int column, const QString &text, QVariant *value);
    void newAccount();
    void find();
};

} // namespace meridex
