#pragma once

#include "masters/listpanel.h"
#include "platform/db/recordset.h"

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace meridex {

// The customer regions editor: regions (Regions1, region 1 reserved and never listed) and
// under each region its sub regions (Regions2). A sub region that an account names is kept.
class Regions : public QDialog
{
    Q_OBJECT

public:
    explicit Regions(QWidget *parent = nullptr);
    ~Regions() override;

    RecordSet R1Rst;
    RecordSet R2Rst;

    QGroupBox *L1Frame = nullptr;
    QListWidget *L1List = nullptr;
    QLineEdit *CatCodeTxt = nullptr;
    QLineEdit *CatCode = nullptr; // hidden
    QPushButton *AddBttn = nullptr;
    QPushButton *SaveBttn = nullptr;
    QPushButton *CancelBttn = nullptr;
    QPushButton *DelBttn = nullptr;
    QGroupBox *L2Frame = nullptr;
    QListWidget *L2List = nullptr;
    QLineEdit *SubCatCodeTxt = nullptr;
    QLineEdit *SubCatCode = nullptr; // hidden
    QPushButton *AddBttn2 = nullptr;
    QPushButton *SaveBttn2 = nullptr;
    QPushButton *CancelBttn2 = nullptr;
    QPushButton *DelBttn2 = nullptr;

    bool AddingLevel1 = false;
    bool AddingLevel2 = false;

    void EnableLevel2Frame();
    void CatCode_Change();
    void AddBttn_Click();
    void SaveBttn_Click();
    void CancelBttn_Click();
    void DelBttn_Click();
    void AddBttn2_Click();
    void SaveBttn2_Click();
    void CancelBttn2_Click();
    void DelBttn2_Click();

protected:
    void done(int result) override;

private:
    void showRegion();
    void showSubRegion();
    // Back to browsing after a Save or Cancel of that level.
    void endRegionEdit();
    void endSubRegionEdit();

    ListPanel mRegions;
    ListPanel mSubRegions;
};

} // namespace meridex
