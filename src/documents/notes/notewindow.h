#pragma once

#include "documents/common/documentwindow.h"
#include "documents/common/itemgrid.h"

#include <QString>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace meridex {

class DocumentLines;
class LineGrid;
class PickList;

namespace NoteDocument {
struct Kind;
struct Values;
} // namespace NoteDocument

// The note window, one design for the material issue note (`MaterialIssues`, kind 98) and the
// production note (`ProductionNotes`, kind 99): the header with its one location, the
// requisition or reference number (D1), the employee, the remarks and the debit and credit
// accounts typed as codes with their pick list of main type 500 (any account of the chart is
// taken when typed); the item grid (ItemGrid: stock out on an issue note, whose batches come
// from stock with the batch list; stock in on a production note, batches typed freely; the rate
// from the items' average costs, which the window recomputes for the whole year when it opens);
// the note total (the sum of the lines' amounts before discount and tax) and its words; and the
// toolbar of DocumentWindow with "New Item", "Print" and "Voucher". Checks, saves and deletes
// through NoteDocument's core entry.
class NoteWindow : public DocumentWindow
{
    Q_OBJECT

public:
    explicit NoteWindow(const NoteDocument::Kind &kind, QWidget *parent = nullptr);
    ~NoteWindow() override;

    // After a save (PrintChoice): a new note, the printed note first, or the voucher from
    // PrintTimer.
    enum PrintChoice { SaveAndNew = 0, SaveAndPrint = 1, SaveAndVoucher = 2 };

    // Grid positions of the item grid (ItemGrid's).
    using Column = ItemGrid::Column;
    using enum ItemGrid::Column;

    const NoteDocument::Kind &kind() const { return *mKind; }

    // ---- Controls (the common ones are DocumentWindow's) ----
    QLabel *Label2 = nullptr;                 // the heading
    QLineEdit *D1 = nullptr;                  // "Requisition No." or "Reference No."
    QComboBox *LocationList = nullptr;        // the note's one location
    QLineEdit *CodeFrom = nullptr;            // the debit account's code
    QLineEdit *AccFrom = nullptr;             // its name (not typed)
    QLineEdit *CodeTo = nullptr;              // the credit account's code
    QLineEdit *AccTo = nullptr;               // its name (not typed)
    PickList *AccCodeList = nullptr;          // the accounts of main type 500, for either code box
    QPushButton *CI = nullptr;                // "New Item"
    std::array<QPushButton *, 2> PrintBill{}; // "Print", "Voucher"
    QLabel *TLbl = nullptr;                   // "Totals "
    QLineEdit *TInc = nullptr;                // the note total
    QLabel *AmtWords = nullptr;               // the currency name, the total in words and " only."
    ItemGrid *Items = nullptr;
    DocumentLines *SubTran = nullptr;
    LineGrid *Grid = nullptr;
    PickList *ItemCodeList = nullptr;
    PickList *BatchList = nullptr; // an issue note's; none on a production note
    QTimer *IListTimer = nullptr;

    // The note on screen as plain values.
    NoteDocument::Values values() const;

protected:
    void DocumentTotals() override;
    void clearKindHeader() override;
    void fillKindHeader(const QSqlRecord &header) override;
    QWidget *boxNamedBy(const QString &refusal) const override;
    SaveCheck checkDocument(const DocumentInputs &inputs) override;
    std::optional<SavedDocument> saveDocument(const SaveContext &context, QString *error) override;
    QString deleteRefusal(qint64 tranNo) override;
    bool removeDocument(qint64 tranNo, QString *refusal, QString *error) override;
    void runAfterSave(int afterSave) override;

private:
    static DocumentDescriptor descriptorOf(const NoteDocument::Kind &kind);
    void buildHeader();
    void buildGrid();
    void buildTotals();
    void buildButtons();
    void printNote();
    void newItem();
    void find();

    const NoteDocument::Kind *mKind;
};

} // namespace meridex
