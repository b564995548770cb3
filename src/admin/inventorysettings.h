#pragma once

#include "admin/settingsdialog.h"

#include <QVariant>

class QButtonGroup;
class QRadioButton;

namespace meridex {

// "Inventory Movement Settings" (right 38): which inward kind and which outward kind move
// stock. "Save" stores the pair's code in Companies.StockMovement, hands the five flags to the
// signed-in state and closes; without an option in each group the stored value and the flags
// stay. "Cancel" closes without a change.
class InventorySettings : public SettingsDialog
{
    Q_OBJECT

public:
    InventorySettings();

    // 1 "Inwards Gate Passes", 2 "Purchases" (index 0 unused).
    QRadioButton *InvIn[3] = {};
    // 1 "Outwards Gate Passes", 2 "Delivery Challans", 3 "Sale Invoices" (index 0 unused).
    QRadioButton *InvOut[4] = {};
    QLineEdit *InvNum = nullptr;  // hidden: the code stored or to store
    QLineEdit *ComName = nullptr; // hidden: the company's id

    void SaveBttn_Click();
    void CancelBttn_Click();

protected:
    bool edited() const override { return mEdited; }
    bool saveEdit() override;

private:
    QButtonGroup *mIn = nullptr;
    QButtonGroup *mOut = nullptr;
    QVariant mStored;
    bool mEdited = false;
    bool mRead = false;
};

} // namespace meridex
