#pragma once

#include "platform/db/recordset.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace meridex {

struct CheckRefusal;

// The item catalogue editor ("Chart of Inventory"): categories, their sub-categories and their
// items in three stacked panels, each with Add, Save, Cancel and Delete. Shown modally. The
// services' category is never listed here. Closing drops unsaved changes and reloads the main
// window's item list a second later.
class ModifyInventory : public QDialog
{
    Q_OBJECT

public:
    explicit ModifyInventory(QWidget *parent = nullptr);
    ~ModifyInventory() override;

    // Makes the item current in the three panels, as the catalogue browser's double click does.
    void showItem(const QString &catId, const QString &subCatId, const QString &itemCode);

    QLabel *Label1 = nullptr;
    QLabel *SCFrame = nullptr;

    // Category panel
    QGroupBox *L1Frame = nullptr;
    QListWidget *L1List = nullptr;
    QLabel *CodeLbl = nullptr;
    QLineEdit *CatCode = nullptr;
    QLabel *CodeLbls = nullptr;
    QLineEdit *CatCodeTxt = nullptr;
    QPushButton *AddBttn = nullptr;
    QPushButton *SaveBttn = nullptr;
    QPushButton *CancelBttn = nullptr;
    QPushButton *DelBttn = nullptr;

    // Sub-category panel
    QGroupBox *L2Frame = nullptr;
    QListWidget *L2List = nullptr;
    QLabel *Label8 = nullptr;
    QLineEdit *SubCatCode = nullptr;
    QLabel *Label9 = nullptr;
    QLineEdit *SubCatCodeTxt = nullptr;
    QPushButton *AddBttn2 = nullptr;
    QPushButton *SaveBttn2 = nullptr;
    QPushButton *CancelBttn2 = nullptr;
    QPushButton *DelBttn2 = nullptr;

    // Item panel
    QGroupBox *L3Frame = nullptr;
    QListWidget *L3List = nullptr;
    QList<QLineEdit *> InvTxt;  // elements 0 to 10; element 6 (excise duty) is hidden
    QList<QLabel *> ItemLabels; // the labels of the item fields
    QComboBox *BrandList = nullptr;
    QGroupBox *Tax1Frame = nullptr;
    QList<QRadioButton *> T1; // "Percent", "Amount"
    QLabel *Tax1Lbl = nullptr;
    QGroupBox *Tax2Frame = nullptr;
    QList<QRadioButton *> T2;
    QLabel *Tax2Lbl = nullptr;
    QGroupBox *CostFrame = nullptr;
    QList<QRadioButton *> CostOpt; // " Weighted Average Price", "Manual Valuation Cost"
    QCheckBox *StatusOpt = nullptr;
    QCheckBox *Rt1Opt = nullptr; // hidden: the yes/no columns of the current item
    QCheckBox *Rt2Opt = nullptr;
    QCheckBox *VM = nullptr;
    QPushButton *FindBttn = nullptr;
    QPushButton *AddBttn3 = nullptr;
    QPushButton *SaveBttn3 = nullptr;
    QPushButton *CancelBttn3 = nullptr;
    QPushButton *DelBttn3 = nullptr;

    // "Chart" and "Price List" of each panel: elements 0 and 1 categories, 2 and 3
    // sub-categories, 4 and 5 items.
    QList<QPushButton *> PrintBttn;

    // The hierarchical rows of the print-out being shown; closed and released when it ends.
    RecordSet CIRst;

    // The panels' record sets: categories, sub-categories of the current category, items of the
    // current sub-category, and the brands.
    RecordSet CatRst;
    RecordSet SubCatRst;
    RecordSet InvRst;
    RecordSet BrandRst;

    // The panels' commands, as their buttons run them.
    void addCategory();
    void saveCategory();
    void cancelCategory();
    void deleteCategory();
    void addSubCategory();
    void saveSubCategory();
    void cancelSubCategory();
    void deleteSubCategory();
    void addItem();
    void saveItem();
    void cancelItem();
    void deleteItem();
    void print(int element);

    bool categoryAdding() const { return mAdding[0]; }
    bool subCategoryAdding() const { return mAdding[1]; }
    bool itemAdding() const { return mAdding[2]; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildCategoryPanel();
    void buildSubCategoryPanel();
    void buildItemPanel();

    void catCodeChanged(const QString &text);
    void subCatCodeChanged(const QString &text);
    void EnableLevel2Frame();
    void EnableLevel3Frame();
    void showCategory();
    void showSubCategory();
    void showItemFields();
    void showTaxLabels();
    void setValuationChoice(bool weightedAverage);
    void refuse(const CheckRefusal &refusal);
    void endCategoryEdit();
    void endSubCategoryEdit();
    void endItemEdit();
    void unload();

    bool mAdding[3] = {false, false, false};
    bool mUnloaded = false;
};

} // namespace meridex
