#pragma once

#include "documents/common/documentwindow.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace meridex {

class AccountLineGrid;
class DocumentLines;
class LineGrid;
class PickList;

namespace JournalVoucher {
struct Values;
}

// The journal voucher window (kind 41): a header and double-entry account lines typed or picked
// in the line grid. The model of every document window.
class GeneralJournal : public DocumentWindow
{
    Q_OBJECT

public:
    explicit GeneralJournal(QWidget *parent = nullptr);
    ~GeneralJournal() override;

    static DocumentDescriptor journalDescriptor();

    // After a save (AfterSave): the Save button starts a new voucher, the Voucher button prints
    // the saved voucher first.
    enum AfterSaveStep { SaveAndNew = 0, SaveAndVoucher = 1 };

    QLabel *Heading = nullptr;
    QPushButton *CA = nullptr;        // "New Account"
    QPushButton *PrintBill = nullptr; // "Voucher"
    DocumentLines *SubTran = nullptr; // the voucher's lines
    LineGrid *Grid = nullptr;
    PickList *AccCodeList = nullptr; // the floating account pick list of the grid
    QTimer *IListTimer = nullptr;    // hides the pick list after the grid lost the focus
    QLineEdit *DTot = nullptr;
    QLineEdit *CTot = nullptr;
    QLabel *DiffLbl = nullptr;
    QLabel *AmtWords = nullptr;

    // The voucher on screen as plain values.
    JournalVoucher::Values values() const;

protected:
    void DocumentTotals() override;
    SaveCheck checkDocument(const DocumentInputs &inputs) override;
    std::optional<SavedDocument> saveDocument(const SaveContext &context, QString *error) override;
    QString deleteRefusal(qint64 tranNo) override;
    bool removeDocument(qint64 tranNo, QString *refusal, QString *error) override;

private:
    void newAccount();
    void find();

    AccountLineGrid *mLines = nullptr;
};

} // namespace meridex
