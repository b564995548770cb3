#pragma once

#include "masters/cataloguewindow.h"

class QComboBox;

namespace meridex {

namespace InventoryCatalogue {
struct GroupEdit;
struct ItemEdit;
} // namespace InventoryCatalogue

// The item catalogue editor ("Chart of Inventory"): categories, their sub-categories and their
// items in three stacked panels, each with Add, Save, Cancel and Delete. Shown modally. The
// services' category is never listed here. Closing drops unsaved changes and reloads the main
// window's item list a second later.
//
// The item panel's InvTxt holds elements 0 to 10; element 6 (excise duty) is hidden.
// PrintBttn: "Chart" and "Price List" of each panel: elements 0 and 1 categories, 2 and 3
// sub-categories, 4 and 5 items.
class ModifyInventory : public CatalogueWindow, public Level1Controls
{
    Q_OBJECT

public:
    explicit ModifyInventory(QWidget *parent = nullptr);
    ~ModifyInventory() override;

    // Makes the item current in the three panels, as the catalogue browser's double click does.
    void showItem(const QString &catId, const QString &subCatId, const QString &itemCode);

    // Category panel, beside the top panel's controls
    QLabel *CodeLbl = nullptr;
    QLabel *CodeLbls = nullptr;

    // Item panel, beside the shared controls
    QList<QLabel *> ItemLabels; // the labels of the item fields
    QComboBox *BrandList = nullptr;
    QGroupBox *CostFrame = nullptr;
    QList<QRadioButton *> CostOpt; // " Weighted Average Price", "Manual Valuation Cost"
    QPushButton *FindBttn = nullptr;

    // The hierarchical rows of the print-out being shown; closed and released when it ends.
    RecordSet CIRst;

    // The categories and the brands.
    RecordSet CatRst;
    RecordSet BrandRst;

    void print(int element);

    bool categoryAdding() const;
    bool subCategoryAdding() const;
    bool itemAdding() const;

private:
    void buildCategoryPanel();
    void buildSubCategoryPanel();
    void buildItemPanel();

    void catCodeChanged(const QString &text);
    void EnableLevel2Frame();
    void EnableLevel3Frame() override;
    void showItemFields() override;
    void setItemEditing(bool editing) override;
    void setValuationChoice(bool weightedAverage);
    void beginItem();
    CheckResult checkItem() const;
    InventoryCatalogue::ItemEdit itemEdit() const;

    MasterPanel *mCategories = nullptr;
};

} // namespace meridex
