#pragma once

#include "platform/db/recordset.h"
#include "reports/profit/profitwindow.h"

class QRadioButton;

namespace meridex {

// "Item-Wise Profits": the profit window over ProfitReports::itemProfitReport() with the item
// filters "All Inventory Items" or "Select Category" (narrowed by "Sub Category") and "Brand
// Name"; "Print" shows ItemProfits, grouped by sub-category, its pages laid out from the item
// rows as they are read, then the grid of the same run.
class ItemSaleProfit : public ProfitWindow
{
    Q_OBJECT

public:
    explicit ItemSaleProfit(QWidget *parent = nullptr);

    QRadioButton *AllOpt = nullptr;
    QRadioButton *SelectOpt = nullptr;
    QComboBox *Cat = nullptr;        // categories but 'Service'
    QCheckBox *SubTypeOpt = nullptr; // "Sub Category"
    QComboBox *SubList = nullptr;    // the chosen category's sub-categories
    QCheckBox *SelectSub = nullptr;  // "Brand Name"
    QComboBox *SubCat = nullptr;     // brands

protected:
    void addFilterValues(ReportParameters &parameters) const override;
    void printStep() override;

private:
    void optionChosen();
    void categoryChanged();
};

} // namespace meridex
