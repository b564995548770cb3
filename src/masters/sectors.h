#pragma once

#include "masters/listpanel.h"
#include "platform/db/recordset.h"

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace meridex {

// The business sectors editor (bizsectors). Sector 1 is reserved: listed, but neither changed
// nor deleted; a sector that an account names is kept.
class Sectors : public QDialog
{
    Q_OBJECT

public:
    explicit Sectors(QWidget *parent = nullptr);
    ~Sectors() override;

    RecordSet Locations;
    QListWidget *LocList = nullptr;
    QLineEdit *LocName = nullptr;
    QLineEdit *LID = nullptr; // hidden
    QPushButton *AddBttn = nullptr;
    QPushButton *SaveBttn = nullptr;
    QPushButton *CancelBttn = nullptr;
    QPushButton *DelBttn = nullptr;

    void AddBttn_Click();
    void SaveBttn_Click();
    void CancelBttn_Click();
    void DelBttn_Click();

protected:
    void done(int result) override;

private:
    void showRow();

    ListPanel mPanel;
    bool mShowing = false;
};

} // namespace meridex
