#pragma once

#include "masters/mastereditor.h"
#include "masters/panelcontrols.h"
#include "platform/db/recordset.h"

namespace meridex {

// The customer regions editor: regions (Regions1, region 1 reserved and never listed) and
// under each region its sub regions (Regions2), two panels whose ids the database assigns. The
// hidden code boxes CatCode and SubCatCode hold the ids. A sub region that an account names is
// kept.
class Regions : public MasterEditor, public Level1Controls, public Level2Controls
{
    Q_OBJECT

public:
    explicit Regions(QWidget *parent = nullptr);
    ~Regions() override;

    RecordSet R1Rst;
    RecordSet R2Rst;

    bool AddingLevel1() const;
    bool AddingLevel2() const;

    void EnableLevel2Frame();
    void CatCode_Change();

private:
    MasterPanel *mRegions = nullptr;
    MasterPanel *mSubRegions = nullptr;
};

} // namespace meridex
