#pragma once

#include "documents/openings/openinglineswindow.h"
#include "platform/db/recordset.h"

#include <QSharedPointer>
#include <optional>

class QComboBox;

namespace meridex {

class ItemGrid;
class PickList;
class ReportData;
class SerialPanel;

// "Inventory Opening Balances": the opening stock of the signed-in year and company, kept as
// stock-in lines of the year's opening document, one location at a time (OpeningStock). The
// grid is the item grid configured for goods coming in: purchase prices, batches typed, no
// stock check, a typed item code without tax rates, the product-serials box. Save, Cancel and
// Delete act on the location shown; another location asks before unsaved lines are dropped; a
// save asks "No Batch Given" as every intake does (OpeningStock::check); "Import Items" adds a
// line per catalogue item, "Import Balances" carries another year's stock (OpeningFYInv), Print
// shows InvOB.
class OpeningBalancesInv : public OpeningLinesWindow
{
    Q_OBJECT

public:
    explicit OpeningBalancesInv(QWidget *parent = nullptr);
    ~OpeningBalancesInv() override;

    // Recomputes TInc: the sum of the lines' net amounts.
    void TotalValue() override;

    // The print data of InvOB, streamed from its queries; set by the print step, released by the
    // print-out.
    QSharedPointer<ReportData> IOB;
    // The base of the blank rows: the catalogue's items, or the rows held after "Import Items".
    int ItemRows = 0;

    // ---- Controls of its own ----
    QComboBox *LocationList = nullptr; // item data: the LocationID
    ItemGrid *Items = nullptr;
    PickList *ItemCodeList = nullptr;
    SerialPanel *SerialTxt = nullptr;
    QLineEdit *TInc = nullptr;
    QPushButton *CI = nullptr;         // "New Item"
    QPushButton *ImportBttn = nullptr; // "Import Items"

    // The location whose lines the grid holds.
    int shownLocation() const { return mLocation; }

protected:
    bool readLines(QString *error) override;
    bool writeLines(QString *error) override;
    bool removeLines(QString *error) override;
    QList<QPushButton *> saveButtons() const override;
    QList<QPushButton *> importButtons() const override;
    void cancelled() override;
    bool maySave() override;
    bool mayWrite() override;

private:
    // The location the list's text names, or nullopt.
    std::optional<int> typedLocation() const;
    void locationChanged();
    void importItems();
    void newItem();
    void print();
    void printStep();

    int mLocation = 0;
};

} // namespace meridex
