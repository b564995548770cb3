#pragma once

#include "documents/common/stockformwindow.h"

#include <QString>
#include <array>
#include <functional>

namespace meridex {

namespace StockDocument {
struct Kind;
struct Values;
} // namespace StockDocument

class StockWindow;

// What a stock window shows and does differently: its kind, captions, rights, the price its
// lines take and its search window.
struct StockSetup
{
    const StockDocument::Kind *kind = nullptr;
    QString caption; // "Add Inventory Adjustments"
    QString heading; // "ADD INVENTORY ADJUSTMENTS"
    int openRight = 0;
    int browseRight = 0;
    int postRight = 0;
    QString priceField;          // the item's price put into Rate: ValuationCost2, PurchasePrice
    bool costsOnOpening = false; // the year's average costs are recomputed when it opens
    std::function<void(StockWindow *)> find; // runs the window's search window
};

// The stock document window, one template for the stock addition (`AddInventory`), the stock
// reduction (`ReduceInventory`) and the stock transfer (`InventoryTransfers`): the header with
// one location (or a transfer's two), the 22-column item grid (ItemGrid: stock in for an
// addition, out otherwise; batches from stock going out, typed for an addition; the rate from
// the item's average cost or purchase price as the catalogue holds it now), the document total
// and its words, and the toolbar of DocumentWindow with "New Item", "Print" and, for the
// adjustments, "Voucher". Checks, saves and deletes through StockDocument's core entry.
class StockWindow : public StockFormWindow
{
    Q_OBJECT

public:
    explicit StockWindow(const StockSetup &setup, QWidget *parent = nullptr);
    ~StockWindow() override;

    const StockSetup &setup() const { return mSetup; }
    const StockDocument::Kind &kind() const { return *mSetup.kind; }

    // ---- Controls (the common ones are StockFormWindow's) ----
    // LocationList: an adjustment's location
    QComboBox *LocationList1 = nullptr;       // a transfer's: from
    QComboBox *LocationList2 = nullptr;       // a transfer's: to
    std::array<QPushButton *, 2> PrintBill{}; // "Print", "Voucher" (a transfer: "Print" only)
    PickList *BatchList = nullptr;
    QTimer *BatchTimer = nullptr;

    // The document on screen as plain values.
    StockDocument::Values values() const;

protected:
    double formTotal() const override;
    void clearKindHeader() override;
    void fillKindHeader(const QSqlRecord &header) override;
    SaveCheck checkDocument(const DocumentInputs &inputs) override;
    QWidget *boxNamedBy(const QString &refusal) const override;
    std::optional<SavedDocument> saveDocument(const SaveContext &context, QString *error) override;
    void printForm() override;

private:
    static DocumentDescriptor descriptorOf(const StockSetup &setup);
    void buildHeader();
    void buildGrid();
    void buildButtons();
    QComboBox *fromBox() const; // the location the lines stand at
    QComboBox *toBox() const;

    StockSetup mSetup;
};

} // namespace meridex
