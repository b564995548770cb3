#pragma once

#include "documents/common/stockformwindow.h"

namespace meridex {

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
class PurchaseRequisitions : public StockFormWindow
{
    Q_OBJECT

public:
    explicit PurchaseRequisitions(QWidget *parent = nullptr);
    ~PurchaseRequisitions() override;

    // ---- Controls (the common ones are StockFormWindow's; TInc and AmtWords are hidden) ----
    QLineEdit *D1Dt = nullptr; // "Required by Date"
    QPushButton *PrintBill = nullptr;
    SerialPanel *SerialTxt = nullptr;

    // The requisition on screen as plain values.
    PurchaseRequisition::Values values() const;

protected:
    double formTotal() const override;
    void clearKindHeader() override;
    void afterNewDocument() override;
    void fillKindHeader(const QSqlRecord &header) override;
    SaveCheck checkDocument(const DocumentInputs &inputs) override;
    std::optional<SavedDocument> saveDocument(const SaveContext &context, QString *error) override;
    void printForm() override;

private:
    void buildHeader();
    void buildGrid();
};

} // namespace meridex
