#pragma once

#include "documents/common/documentwindow.h"
#include "documents/common/itemgrid.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace meridex {

class DocumentLines;
class LineGrid;
class PickList;
class SerialPanel;

namespace PurchaseRequisition {
struct Values;
}

// The purchase requisition window (kind 90): an internal request to buy items for one location.
// The header (number, date, location, employee, required-by date, remarks, "Cancel "), the item
// grid of five shown columns (item code, description, quantity, unit, suggested supplier) whose
// hidden stock-line columns price every line at the item's average cost (ValuationCost2, as the
// costing run when the window opens has just left it, for a typed code as for a picked one),
// with no tax and no rounding, the product-serials box of a line, and the total and its words,
// which are held hidden only to be saved. No Post button: a requisition is always stored posted
// and out of stock. Checks, saves and deletes through PurchaseRequisition's core entry.
class PurchaseRequisitions : public DocumentWindow
{
    Q_OBJECT

public:
    explicit PurchaseRequisitions(QWidget *parent = nullptr);
    ~PurchaseRequisitions() override;

    // After a save (AfterSave): a new requisition, or the print-out first.
    enum PrintMode { SaveAndNew = 0, SaveAndPrint = 1 };

    using Column = ItemGrid::Column;
    using enum ItemGrid::Column;

    // ---- Controls (the common ones are DocumentWindow's) ----
    QLabel *Label2 = nullptr; // "PURCHASE REQUISITIONS"
    QComboBox *LocationList = nullptr;
    QLineEdit *D1Dt = nullptr; // "Required by Date"
    QPushButton *CI = nullptr; // "New Item"
    QPushButton *PrintBill = nullptr;
    QLineEdit *TInc = nullptr;  // hidden: the total
    QLabel *AmtWords = nullptr; // hidden: the currency name, the total in words and " only."
    ItemGrid *Items = nullptr;
    DocumentLines *SubTran = nullptr;
    LineGrid *Grid = nullptr;
    PickList *ItemCodeList = nullptr;
    SerialPanel *SerialTxt = nullptr;
    QTimer *IListTimer = nullptr;

    // The requisition on screen as plain values.
    PurchaseRequisition::Values values() const;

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

private:
    void buildHeader();
    void buildGrid();
    void buildButtons();
    void printForm();
    void newItem();
};

} // namespace meridex
