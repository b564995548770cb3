#pragma once

#include "documents/common/orderwindow.h"

class QTimer;

namespace meridex {

namespace PurchaseOrder {
struct Values;
}

// The purchase order window (kind 92): header (number up to 8 digits, date, delivery date
// text, terms of payment, employee, remarks, terms and conditions with the company's default),
// the vendor panel with its pick list and balance, the item grid at purchase prices showing
// code, description, quantity, bonus, unit, rate and amount (the items' taxes kept on hidden
// columns), the order's total before taxes and its words; Save, Print, browse (right 54),
// Delete, the cancel mark, "Print Settings" and three Convert buttons, each saving the order
// together with the document made from it: a bill without tax (rights 57 and 58), a tax bill
// (right 56) and an inward gate pass (right 152). No Post button: every order is stored posted
// and out of stock. Its entry hooks call PurchaseOrder's core entry.
class PurchaseOrders : public OrderWindow
{
    Q_OBJECT

public:
    explicit PurchaseOrders(QWidget *parent = nullptr);
    ~PurchaseOrders() override;

    // The after-save steps (AfterSaveAction): 0 new, 1 print, 2 to 4 the conversions.
    enum SaveMode { SaveAndBillNonTax = 2, SaveAndBillTax = 3, SaveAndGatePass = 4 };

    static Setup orderSetup();

    // ---- Controls (the shared ones are OrderWindow's) ----
    // ConvLbl1 (text9) the gate pass, ConvLbl2 (text10) the bill; ConvertBttn "Convert Purchase
    // (Tax)", ConvertBttn2 "Convert I.G.P.", ConvertBttn3 "Convert Purchase".
    QTimer *ConvertTimer = nullptr;
    QTimer *ConvertTimer2 = nullptr;
    QTimer *ConvertTimerIGP = nullptr;

    // The order on screen as plain values.
    PurchaseOrder::Values values() const;

protected:
    SaveCheck checkDocument(const DocumentInputs &inputs) override;
    std::optional<SavedDocument> saveDocument(const SaveContext &context, QString *error) override;
    QString deleteRefusal(qint64 tranNo) override;
    bool removeDocument(qint64 tranNo, QString *refusal, QString *error) override;
    void printDocument() override;
};

} // namespace meridex
