#pragma once

#include "platform/db/recordset.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace meridex {

class ModifyInventory;
class RecordSetModel;

// The catalogue browser, the Find window of the catalogue editor: every item but the services
// with its category, sub-category and brand; typing narrows the list, a heading click sorts it,
// a double click shows the item in the editor and closes the browser.
class ChartofInventory : public QDialog
{
    Q_OBJECT

public:
    // editor: the catalogue editor that the double click acts on (may be null).
    explicit ChartofInventory(ModifyInventory *editor = nullptr, QWidget *parent = nullptr);
    ~ChartofInventory() override;

    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *SearchBox = nullptr;
    QPushButton *RefBttn = nullptr;
    RecordSet Level3;
    QTableView *InvGrid = nullptr;
    QLineEdit *InvCode = nullptr; // the item code of the grid's current row; hidden

    void search();           // the search box's key release
    void refresh();          // "Refresh"
    void sortBy(int column); // a click on a column heading
    void chooseCurrent();    // the grid's double click

private:
    void requery();
    void showCurrentCode();

    ModifyInventory *mEditor = nullptr;
    RecordSetModel *mModel = nullptr;
};

} // namespace meridex
