#pragma once

#include "documents/openings/openingwindow.h"
#include "platform/db/recordset.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace meridex {

class DocumentLines;
class ItemGrid;
class LineGrid;
class Parent;
class PickList;
class SerialPanel;

// "Inventory Opening Balances": the opening stock of the signed-in year and company, kept as
// stock-in lines of the year's opening document, one location at a time (OpeningStock). The
// grid is the item grid configured for goods coming in: purchase prices, batches typed, no
// stock check, a typed item code without tax rates, the product-serials box. Save, Cancel and
// Delete act on the location shown; "Import Items" adds a line per catalogue item, "Import
// Balances" carries another year's stock (OpeningFYInv), Print shows InvOB.
class OpeningBalancesInv : public QWidget, public OpeningWindow
{
    Q_OBJECT

public:
    explicit OpeningBalancesInv(QWidget *parent = nullptr);
    ~OpeningBalancesInv() override;

    // Recomputes TInc: the sum of the lines' net amounts.
    void TotalValue();
    // The save of the location shown; false (refusal shown, window as it was) when nothing was
    // written.
    bool SaveBalances();

    // OpeningWindow
    qint64 openingTranNo() const override;
    void importStarted() override;
    void importEnded() override;

    // The print data of InvOB, opened by the print step; the print-out closes it.
    RecordSet IOB;
    // The base of the blank rows: the catalogue's items, or the rows held after "Import Items".
    int ItemRows = 0;

    // ---- Controls ----
    QLabel *Heading = nullptr;
    QLineEdit *TranNo = nullptr; // hidden: the opening document's TranNo
    QComboBox *LocationList = nullptr; // item data: the LocationID
    DocumentLines *SubTran = nullptr;
    LineGrid *Grid = nullptr;
    ItemGrid *Items = nullptr;
    PickList *ItemCodeList = nullptr;
    SerialPanel *SerialTxt = nullptr;
    QLineEdit *TInc = nullptr;
    QLineEdit *SearchBox = nullptr;
    QTimer *PrintTimer = nullptr;
    QPushButton *CI = nullptr;         // "New Item"
    QPushButton *SaveBttn = nullptr;
    QPushButton *CancelBttn = nullptr;
    QPushButton *DelBttn = nullptr;
    QPushButton *PrintBill = nullptr;
    QPushButton *ImportBttn = nullptr; // "Import Items"
    QPushButton *ImportBal = nullptr;  // "Import Balances"
    QPushButton *FindBttn = nullptr;   // "Find Next"

    // The location whose lines the grid holds.
    int shownLocation() const { return mLocation; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool readLines(QString *error = nullptr);
    void showFirstRow();
    void setButtonsEnabled(bool enabled);
    // The location the list's text names, or nullopt (with the refusal shown when asked).
    std::optional<int> typedLocation() const;
    bool locationRefused();
    void locationChanged();
    void cancelCommand();
    void deleteCommand();
    void importItems();
    void searchTyped(const QString &text);
    void findNext();
    bool mayDropEdits();
    void reloadForSearch();
    void newItem();
    void importBalances();
    void print();
    void printStep();
    Parent *parentWindow() const;

    qint64 mTranNo = 0;
    int mLocation = 0;
};

} // namespace meridex
