#pragma once

#include "platform/db/recordset.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace meridex {

class RecordSetModel;

// The search window of the four account editors: lists the accounts that Parent.CAType names
// (1: all, 110, 120, 210: one main type), narrows the list while the operator types, and on a
// double-click moves the editor that opened it to the chosen account and closes.
class ChartofAccounts : public QDialog
{
    Q_OBJECT

public:
    explicit ChartofAccounts(QWidget *parent = nullptr);
    ~ChartofAccounts() override;

    RecordSet Level3;
    QLabel *HeadingLbl = nullptr;
    QLineEdit *SearchBox = nullptr;
    QPushButton *RefBttn = nullptr;
    QTableView *InvGrid = nullptr; // AccCode, AccL3, TypeID, AccL1, Level2ID, AccL2 over Level3
    QLineEdit *ACode = nullptr;    // hidden: the current row's account code

    void SearchBox_KeyUp();
    void RefBttn_Click();
    void InvGrid_DblClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showRows();
    void followGrid(int row);

    RecordSetModel *mGridModel = nullptr;
};

} // namespace meridex
