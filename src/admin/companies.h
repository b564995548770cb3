#pragma once

#include "admin/settingsdialog.h"
#include "platform/db/recordset.h"

#include <QList>

class QCheckBox;
class QListWidget;

namespace meridex {

// "List of Companies" (administrator only): the profile of each company of the data file and
// its "Inactive" mark, which leaves the company out of the sign-in window. The signed-in company
// cannot be made inactive. "Save" writes the company shown and, for the signed-in company, hands
// the heading lines to the signed-in state; "Cancel" reads the list again. Moving to another
// company with an edit not stored asks whether to save it.
class Companies : public SettingsDialog
{
    Q_OBJECT

public:
    Companies();
    ~Companies() override;

    RecordSet CoInfo; // every company by id
    QListWidget *CoList = nullptr;
    QList<QLineEdit *> Info;        // 0 .. 8: the columns of CompanyList::Columns
    QCheckBox *StatusOpt = nullptr; // "Inactive"
    QLineEdit *CompID = nullptr;    // hidden: the company shown

    void SaveBttn_Click();
    void CancelBttn_Click();

protected:
    bool edited() const override { return mEdited; }
    bool saveEdit() override;

private:
    void reload(int companyId);
    void showRow(int row);
    void CoList_Click(int row);

    bool mEdited = false;
    bool mShowing = false;
    int mRow = -1;
};

} // namespace meridex
