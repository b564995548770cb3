#pragma once

#include "documents/common/deliverywindow.h"

namespace meridex {

// The inward gate pass window (`GatePassesIn`, kind 20): the delivery window configured with
// the vendor's delivery challan and the purchase order it answers (the order's date looked up),
// the vendor panel, the item grid with batches and expiries typed freely, bonus and packing
// (its money columns hidden but kept: the item's purchase price and taxes), and "Convert
// Purchase (Tax)" and "Convert Purchase", which save the pass together with the bill made from
// it. Checks and saves through GatePassIn.
class GatePassesIn : public DeliveryWindow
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

    QPushButton *ConvertBttn3 = nullptr; // "Convert Purchase (Tax)"
    QPushButton *ConvertBttn4 = nullptr; // "Convert Purchase"
    // After a conversion has been saved with the pass: a new pass, and the bill opened in its
    // own window.
    QTimer *ConvertTimerInvoice = nullptr;
    QTimer *ConvertTimerInvoice2 = nullptr;

protected:
    SaveCheck checkDocument(const DocumentInputs &inputs) override;
    std::optional<SavedDocument> saveDocument(const SaveContext &context, QString *error) override;
    std::unique_ptr<Report> printOut(const DeliveryDocument::PrintForm &form) override;
};

} // namespace meridex
