#pragma once

#include "admin/settingsdialog.h"
#include "platform/db/recordset.h"

class QComboBox;
class QTableWidget;

namespace meridex {

// "User Rights Settings" (administrator only): every right with the chosen operator's status
// column ("Not Allowed" where denied). A double click toggles the operator's status of the
// right under the cursor; toggles of several operators collect until "Save" sends them in one
// transaction, or "Cancel" reads the table again. The rights check reads the row anew, so a
// saved change applies from the next check.
class UserRights : public SettingsDialog
{
    Q_OBJECT

public:
    enum Column { RightIdCol = 0, RightTypeCol = 1, FirstStatusCol = 2 }; // 2 .. 10: Operator1..9

    UserRights();
    ~UserRights() override;

    RecordSet RightsRst;            // every right by number, edited as a batch
    RecordSet Operators;            // users 2 .. 10 by name
    QComboBox *LoginList = nullptr; // "Select User": operators by name, value their user id
    QLineEdit *UID = nullptr;       // hidden: the first operator's id at opening
    QTableWidget *RightsGrid = nullptr;

    void SaveBttn_Click();
    void CancelBttn_Click();
    // A double click on a row of the grid.
    void RightsGrid_DblClick(int row);
    // The status column shown (2 .. 10), or -1 when no operator is chosen.
    int shownStatusColumn() const;

protected:
    bool edited() const override;
    bool saveEdit() override;

private:
    void fillGrid();
    void showStatus(int row, int column);
    void LoginList_Change();
};

} // namespace meridex
