#pragma once

#include "admin/settingsdialog.h"
#include "platform/db/recordset.h"

class QComboBox;

namespace meridex {

// "Currency Settings" (administrator only): the signed-in company's country, currency name and
// symbol. Choosing a country fills the name and symbol from the list of currencies; "Save"
// writes the company's row and the chosen country's row of the list in one transaction, hands
// the name and symbol to the signed-in state and closes; "Cancel" closes without a change.
class CurrencySettings : public SettingsDialog
{
    Q_OBJECT

public:
    CurrencySettings();
    ~CurrencySettings() override;

    RecordSet CoInfo;                 // the signed-in company's row
    RecordSet CY;                     // the list of currencies by country
    QComboBox *CountryList = nullptr; // "Country Name": countries, value their Serial
    QLineEdit *CName = nullptr;       // "Currency Name ", at most 100 characters
    QLineEdit *CSymbol = nullptr;     // "Currency Symbol ", at most 3 characters
    QLineEdit *CSerial = nullptr;     // hidden: the Serial of the country shown
    QLineEdit *CoyName = nullptr;     // hidden: the company's id

    void SaveBttn_Click();
    void CancelBttn_Click();

protected:
    bool edited() const override { return mEdited; }
    bool saveEdit() override;

private:
    void CountryList_Change(int index);

    bool mEdited = false;
};

} // namespace meridex
