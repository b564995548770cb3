#pragma once

#include "documents/common/deliverywindow.h"

#include <QString>
#include <functional>

namespace meridex {

namespace Challan {
struct Kind;
} // namespace Challan

class ChallanWindow;

// What the delivery challan and outward gate pass windows show and do differently.
struct ChallanSetup
{
    const Challan::Kind *kind = nullptr;
    QString caption; // "Delivery Challans"
    QString heading; // "DELIVERY CHALLANS"
    int openRight = 0;
    int browseRight = 0;
    std::function<void(ChallanWindow *)> find; // runs the window's search window
};

// The one window of the delivery challans (`DeliveryChallans`, kind 94) and the outward gate
// passes (`GatePassesOut`, kind 30): the delivery window configured with the customer's order
// reference (and a gate pass's challan), the customer panel, the item grid with batches from
// stock, and the Convert buttons of the kind, whose documents SaleConversion writes with the
// saved one. Checks, saves and deletes through Challan's core entry.
class ChallanWindow : public DeliveryWindow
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

    const ChallanSetup &setup() const { return mSetup; }
    const Challan::Kind &kind() const { return *mSetup.kind; }

    QPushButton *ConvertBttn3 = nullptr; // "Convert Invoice (Tax)"
    QPushButton *ConvertBttn4 = nullptr; // "Convert Invoice"
    QPushButton *ConvertBttn5 = nullptr; // "Convert O.G.P." (a challan only)
    // After a conversion has been saved with the document: a new document, and the document
    // made opened in its own window.
    QTimer *ConvertTimerInvoice = nullptr;
    QTimer *ConvertTimerInvoice2 = nullptr;
    QTimer *ConvertTimerOGP = nullptr; // a challan only

protected:
    SaveCheck checkDocument(const DocumentInputs &inputs) override;
    std::optional<SavedDocument> saveDocument(const SaveContext &context, QString *error) override;
    std::unique_ptr<Report> printOut(const DeliveryDocument::PrintForm &form) override;

private:
    ChallanSetup mSetup;
};

} // namespace meridex
