#pragma once

#include "masters/accounteditor.h"

class QComboBox;

namespace meridex {

// The chart of accounts editor: the main type panel above the shared sub type and account
// panels. Main types are numbered within their statement component group; the accounts of
// main types 110, 120 and 210 link to the bank, customer and supplier editors.
class ModifyAccounts : public AccountEditor
{
    Q_OBJECT

public:
    explicit ModifyAccounts(QWidget *parent = nullptr);
    ~ModifyAccounts() override;

    void showAccount(int typeId, qint64 level2Id, qint64 accCode) override;

    RecordSet MainTypeRst; // batch-optimistic: Save writes it with one batch update
    RecordSet FSRst;

    QGroupBox *L1Frame = nullptr;
    QListWidget *L1List = nullptr;
    QComboBox *FSList = nullptr;
    QLineEdit *MainCode = nullptr;
    QLineEdit *CatCodeTxt = nullptr;
    QPushButton *AddBttn = nullptr;
    QPushButton *SaveBttn = nullptr;
    QPushButton *CancelBttn = nullptr;
    QPushButton *DelBttn = nullptr;
    QLabel *DetailLbl = nullptr;

    bool AddingLevel1 = false;

    void EnableLevel2Frame();
    void MainCode_Change();
    void FSList_Change();
    void AddBttn_Click();
    void SaveBttn_Click();
    void CancelBttn_Click();
    void DelBttn_Click();
    void DetailLbl_Click();
    void showMainTypeRow();

protected:
    int mainTypeCode() const override;
    void setMainPanelEnabled(bool enabled) override;
    void unload() override;

private:
    void buildMainTypePanel();
    void endMainTypeEdit(); // back to browsing after Save or Cancel

    ListPanel mMainTypes;
};

} // namespace meridex
