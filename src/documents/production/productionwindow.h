#pragma once

#include "documents/common/documentwindow.h"
#include "documents/common/itemgrid.h"

#include <QString>
#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace meridex {

class DocumentLines;
class LineGrid;
class PickList;

namespace Production {
struct Values;
} // namespace Production

// The production window `Production` ("Production & Assembly", kind 42): the header with the
// Location From and To, the components consumed in `GridIn` (frame "PROCESS COMPONENTS", stock
// out, batches from the batch list of stock) with the input account, the outsourced party and
// the cost boxes, the goods produced in `GridOut` (frame "FINISHED PRODUCT", stock in) with the
// output account, "Import Components" and the goods manufactured, and the toolbar of
// DocumentWindow with "New Item", "Print" (the production note) and "Voucher", both printed from
// PrintTimer after the save. The lines take the items' average cost, which the window brings up
// to date when it opens. Checks, saves and deletes through Production's core entry.
class ProductionWindow : public DocumentWindow
{
    Q_OBJECT

public:
    explicit ProductionWindow(QWidget *parent = nullptr);
    ~ProductionWindow() override;

    // After a save: a new document, the production note or the voucher, both from PrintTimer.
    enum PrintMode { SaveAndNew = 0, SaveAndPrint = 1, SaveAndVoucher = 2 };

    using Column = ItemGrid::Column;
    using enum ItemGrid::Column;

    // ---- Controls (the common ones are DocumentWindow's) ----
    QLabel *Label2 = nullptr;                 // "PRODUCTION & ASSEMBLY"
    QComboBox *LocationList1 = nullptr;       // Location From
    QComboBox *LocationList2 = nullptr;       // Location To
    QGroupBox *FrameIn = nullptr;             // "PROCESS COMPONENTS"
    QGroupBox *FrameOut = nullptr;            // "FINISHED PRODUCT"
    std::array<QComboBox *, 2> IHead{};       // input account (credited), output account (debited)
    QComboBox *PartyList = nullptr;           // the outsourced party
    QLineEdit *TotM = nullptr;                // material cost (computed)
    QLineEdit *TotL = nullptr;                // labour cost
    QLineEdit *TotFOH = nullptr;              // factory overhead
    QLineEdit *TotOS = nullptr;               // outsourcing charges
    QLineEdit *TotCOP = nullptr;              // total cost of production (computed)
    QLineEdit *TotCGM = nullptr;              // total cost of goods manufactured (computed)
    QLabel *AmtWords = nullptr;               // the currency name, the goods manufactured in words
    QPushButton *ImportBttn = nullptr;        // "Import Components"
    QPushButton *CI = nullptr;                // "New Item"
    std::array<QPushButton *, 2> PrintBill{}; // "Print", "Voucher"
    ItemGrid *ItemsIn = nullptr;
    ItemGrid *ItemsOut = nullptr;
    DocumentLines *SubTranIn = nullptr;  // component lines
    DocumentLines *SubTranOut = nullptr; // product lines
    LineGrid *GridIn = nullptr;
    LineGrid *GridOut = nullptr;
    PickList *BatchList = nullptr;

    // The document on screen as plain values.
    Production::Values values() const;

    // "Import Components": the bill of material of the product on the current row of GridOut,
    // scaled to its quantity, appended to the components, its labour and overhead added to the
    // boxes and its cost shared between the product and the by-product on the row below.
    void importComponents();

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
    static DocumentDescriptor descriptorOf();
    void buildHeader();
    void buildComponents();
    void buildProducts();
    void buildButtons();
    ItemGrid *itemGrid(StockDirection direction, int top, int height);
    QLineEdit *costBox(bool typed);
    void costBoxLeft(QLineEdit *box);
    void printSaved();
    void printNote();
    void newItem();
    void find();

    bool mTotalling = false; // DocumentTotals is resetting a box
};

} // namespace meridex
