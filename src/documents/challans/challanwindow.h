#pragma once

#include "documents/common/documentwindow.h"
#include "documents/common/itemgrid.h"
#include "documents/common/tradingwindowparts.h"

#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace meridex {

namespace Challan {
struct Kind;
struct Values;
} // namespace Challan

class ChallanWindow;

// What the delivery challan and outward gate pass windows show and do differently.
struct ChallanSetup
{
    const Challan::Kind *kind = nullptr;
    QString caption; // "Delivery Challans"
    QString heading; // "DELIVERY CHALLANS"
    int browseRight = 0;
    std::function<void(ChallanWindow *)> find; // runs the window's search window
};

// The one window of the delivery challans (`DeliveryChallans`, kind 94) and the outward gate
// passes (`GatePassesOut`, kind 30): the number and date, the customer's order reference (and a
// gate pass's challan), the customer panel, the item grid of items, batches from stock and
// quantities (its money columns hidden but kept), the location, time of supply, vehicle, driver
// and remarks, and the hidden totals. Always stored posted: no Post button. "Print" saves and
// shows the printed form; the Convert buttons save the document together with the document made
// from it (SaleConversion), then start a new document and open that one in its own window.
// Checks, saves and deletes through Challan's core entry.
class ChallanWindow : public DocumentWindow, public TradingControls
{
    Q_OBJECT

public:
    explicit ChallanWindow(const ChallanSetup &setup, QWidget *parent = nullptr);
    ~ChallanWindow() override;

    // After a save (SaveAction): a new document, the printed form, or a conversion.
    enum SaveAction {
        SaveAndNew = 0,
        SaveAndPrint = 1,
        ConvertToTaxInvoice = 3,
        ConvertToInvoice = 4,
        ConvertToGatePass = 5,
    };

    // Grid positions of the item grid (ItemGrid's).
    using Column = ItemGrid::Column;
    using enum ItemGrid::Column;

    const ChallanSetup &setup() const { return mSetup; }
    const Challan::Kind &kind() const { return *mSetup.kind; }

    // ---- Controls (the shared ones are DocumentWindow's and TradingControls') ----
    QLabel *Label2 = nullptr;   // the heading
    QLabel *ConvLbl = nullptr;  // "Converted To:", shown while a back-reference is
    QLabel *ConvLbl1 = nullptr; // a challan's gate pass, a gate pass's invoice (text9)
    QLabel *ConvLbl2 = nullptr; // a challan's invoice (text10); none on a gate pass
    QLineEdit *SupplyTime = nullptr;
    QLineEdit *Vehicle = nullptr;
    QLineEdit *Driver = nullptr;
    QLineEdit *SED = nullptr;            // hidden, as TExc, GST and TInc
    QPushButton *ConvertBttn3 = nullptr; // "Convert Invoice (Tax)"
    QPushButton *ConvertBttn4 = nullptr; // "Convert Invoice"
    QPushButton *ConvertBttn5 = nullptr; // "Convert O.G.P." (a challan only)
    QPushButton *SetBttn = nullptr;      // "Print Settings" (a challan only)
    PickList *ItemCodeList = nullptr;
    PickList *BatchList = nullptr;
    // After a conversion has been saved with the document: a new document, and the document
    // made opened in its own window.
    QTimer *ConvertTimerInvoice = nullptr;
    QTimer *ConvertTimerInvoice2 = nullptr;
    QTimer *ConvertTimerOGP = nullptr; // a challan only

    // The document on screen as plain values.
    Challan::Values values() const;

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
    static DocumentDescriptor descriptorOf(const ChallanSetup &setup);
    void buildHeader();
    void buildGrid();
    void buildBelowGrid();
    void buildButtons();
    void partyChanged();
    void showConvertedTo();
    void printForm();

    ChallanSetup mSetup;
};

} // namespace meridex
