#pragma once

#include "admin/settingsdialog.h"

class QCheckBox;

namespace meridex {

// "Voucher Posting Preferences" (right 36): whether the signed-in company's new documents start
// posted. "Save" stores Companies.Status, hands AutoPost to the signed-in state and closes;
// "Cancel" closes without a change.
class PostingOption : public SettingsDialog
{
    Q_OBJECT

public:
    PostingOption();

    QCheckBox *OptCheck = nullptr; // "Automatically post vouchers, when saved."
    QLineEdit *ComName = nullptr;  // hidden: the company's id

    void SaveBttn_Click();
    void CancelBttn_Click();

protected:
    bool edited() const override { return mEdited; }
    bool saveEdit() override;

private:
    bool mEdited = false;
    bool mRead = false;
};

} // namespace meridex
