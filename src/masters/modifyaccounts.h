#pragma once

#include "masters/accounteditor.h"

class QComboBox;

namespace meridex {

// The chart of accounts editor: the main type panel above the shared sub type and account
// panels. Main types are numbered within their statement component group; the accounts of
// main types 110, 120 and 210 link to the bank, customer and supplier editors.
class ModifyAccounts : public AccountEditor, public Level1Controls
{
    Q_OBJECT

public:
    explicit ModifyAccounts(QWidget *parent = nullptr);
    ~ModifyAccounts() override;

    void showAccount(int typeId, qint64 level2Id, qint64 accCode) override;

    RecordSet MainTypeRst; // batch-optimistic: Save writes it with one batch update
    RecordSet FSRst;

    // Beside the top panel's controls (its code box is MainCode; CatCode stays null).
    QComboBox *FSList = nullptr;
    QLineEdit *MainCode = nullptr;
    QLabel *DetailLbl = nullptr;

    bool AddingLevel1() const;

    void EnableLevel2Frame();
    void MainCode_Change();
    void FSList_Change();
    void DetailLbl_Click();

protected:
    int mainTypeCode() const override;
    void setMainPanelEnabled(bool enabled) override;

private:
    void buildMainTypePanel();
    void showMainTypeRow();
    CheckResult checkMainType() const;
    bool writeMainType(QVariant *key, QString *error);

    MasterPanel *mMainTypes = nullptr;
};

} // namespace meridex
