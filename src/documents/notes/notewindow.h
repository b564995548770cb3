#pragma once

#include "documents/common/stockformwindow.h"

#include <QString>
#include <array>

namespace meridex {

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
class NoteWindow : public StockFormWindow
{
    Q_OBJECT

public:
    explicit NoteWindow(const NoteDocument::Kind &kind, QWidget *parent = nullptr);
    ~NoteWindow() override;

    const NoteDocument::Kind &kind() const { return *mKind; }

    // ---- Controls (the common ones are StockFormWindow's; LocationList is the note's one) ----
    QLineEdit *D1 = nullptr;                  // "Requisition No." or "Reference No."
    QLineEdit *CodeFrom = nullptr;            // the debit account's code
    QLineEdit *AccFrom = nullptr;             // its name (not typed)
    QLineEdit *CodeTo = nullptr;              // the credit account's code
    QLineEdit *AccTo = nullptr;               // its name (not typed)
    PickList *AccCodeList = nullptr;          // the accounts of main type 500, for either code box
    std::array<QPushButton *, 2> PrintBill{}; // "Print", "Voucher"
    PickList *BatchList = nullptr;            // an issue note's; none on a production note

    // The note on screen as plain values.
    NoteDocument::Values values() const;

protected:
    double formTotal() const override;
    void clearKindHeader() override;
    void fillKindHeader(const QSqlRecord &header) override;
    QWidget *boxNamedBy(const QString &refusal) const override;
    SaveCheck checkDocument(const DocumentInputs &inputs) override;
    std::optional<SavedDocument> saveDocument(const SaveContext &context, QString *error) override;
    void printForm() override;

private:
    static DocumentDescriptor descriptorOf(const NoteDocument::Kind &kind);
    void buildHeader();
    void buildGrid();
    void buildButtons();

    const NoteDocument::Kind *mKind;
};

} // namespace meridex
