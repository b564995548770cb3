#pragma once

#include "documents/common/documentwindow.h"
#include "documents/common/itemgrid.h"
#include "documents/common/tradingwindowparts.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace meridex {

namespace GatePassIn {
struct Values;
}

// The inward gate pass window (`GatePassesIn`, kind 20): the number and date, the vendor's
// delivery challan and the purchase order it answers (the order's date looked up), the vendor
// panel, the item grid of items, batches and expiries typed freely, quantities, bonus and
// packing (its money columns hidden but kept: the item's purchase price and taxes), the
// location, time of supply, vehicle, driver and remarks, and the hidden totals. Always stored
// posted: no Post button. "Print" saves and shows the printed pass; "Convert Purchase (Tax)"
// and "Convert Purchase" save the pass together with the bill made from it, then start a new
// pass and open the bill in its own window. Checks, saves and deletes through GatePassIn.
class GatePassesIn : public DocumentWindow, public TradingControls
{
    Q_OBJECT

public:
    explicit GatePassesIn(QWidget *parent = nullptr);
    ~GatePassesIn() override;

    // After a save (SaveAction): a new pass, the printed pass, or a conversion.
    enum SaveAction {
        SaveAndNew = 0,
        SaveAndPrint = 1,
        ConvertToTaxBill = 3,
        ConvertToBill = 4,
    };

    using Column = ItemGrid::Column;
    using enum ItemGrid::Column;

    // ---- Controls (the shared ones are DocumentWindow's and TradingControls') ----
    QLabel *Label2 = nullptr;   // the heading
    QLabel *ConvLbl = nullptr;  // "Converted To:", shown while a back-reference is
    QLabel *ConvLbl1 = nullptr; // the bill made from the pass (text9)
    QLineEdit *SupplyTime = nullptr;
    QLineEdit *Vehicle = nullptr;
    QLineEdit *Driver = nullptr;
    QLineEdit *SED = nullptr;            // hidden, as TExc, GST and TInc
    QPushButton *ConvertBttn3 = nullptr; // "Convert Purchase (Tax)"
    QPushButton *ConvertBttn4 = nullptr; // "Convert Purchase"
    PickList *ItemCodeList = nullptr;
    // After a conversion has been saved with the pass: a new pass, and the bill opened in its
    // own window.
    QTimer *ConvertTimerInvoice = nullptr;
    QTimer *ConvertTimerInvoice2 = nullptr;

    // The pass on screen as plain values.
    GatePassIn::Values values() const;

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
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static DocumentDescriptor descriptorOf();
    void buildHeader();
    void buildGrid();
    void buildBelowGrid();
    void buildButtons();
    void partyChanged();
    void showConvertedTo();
    void printForm();
};

} // namespace meridex
