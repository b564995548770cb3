#pragma once

#include "masters/checkrefusal.h"
#include "masters/listpanel.h"
#include "platform/db/recordset.h"

#include "masters/mastereditor.h"

#include <QList>
#include <functional>
#include <initializer_list>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace meridex {

namespace CatalogueEditor {
struct GroupPanel;
}

namespace InventoryCatalogue {
struct CatalogueEntry;
struct GroupEdit;
struct ItemValues;
} // namespace InventoryCatalogue

// What the item and services editors share: the sub-category panel (the service categories in
// the services editor), whose current row files the rows of the item panel below it, and the
// item panel's common boxes (InvTxt elements 0, 1, 3, 4, 6 and 8), tax choices, hidden yes/no
// boxes and commands. Shown modally. Closing drops unsaved changes and
// starts the main window's item-list reload. A derived window's destructor calls unload().
class CatalogueWindow : public MasterEditor
{
    Q_OBJECT

public:
    ~CatalogueWindow() override;

    QLabel *Label1 = nullptr;
    // Sub-category panel
    QLabel *Label8 = nullptr;
    QLineEdit *SubCatCode = nullptr;
    QLabel *Label9 = nullptr;

    // Item panel
    QList<QLineEdit *> InvTxt;
    QGroupBox *Tax1Frame = nullptr;
    QList<QRadioButton *> T1; // "Percent", "Amount"
    QLabel *Tax1Lbl = nullptr;
    QGroupBox *Tax2Frame = nullptr;
    QList<QRadioButton *> T2;
    QLabel *Tax2Lbl = nullptr;
    QCheckBox *StatusOpt = nullptr;
    QCheckBox *Rt1Opt = nullptr; // hidden: the yes/no columns of the current row
    QCheckBox *Rt2Opt = nullptr;
    QCheckBox *VM = nullptr;
    RecordSet SubCatRst; // the sub-categories listed
    RecordSet InvRst;    // the items of the current sub-category

protected:
    explicit CatalogueWindow(QWidget *parent, bool welcomeFigures);

    void closeEvent(QCloseEvent *event) override;

    // Takes the sub-category panel's controls; the code and name boxes get their object names.
    void takeSubCategoryPanel(const CatalogueEditor::GroupPanel &panel);
    // One text box of the item panel: its InvTxt element, its label's caption, its top, width and
    // longest text (0: no limit), all in twips.
    struct ItemField
    {
        int element;
        const char *caption;
        int top;
        int width;
        int maxLength;
    };
    // Makes InvTxt elements 0 to last (null where fields name none) and the fields' boxes with
    // their labels, appended to labels; each box selects its text on focus.
    void makeItemBoxes(std::initializer_list<ItemField> fields, int last, QList<QLabel *> &labels);
    // The hidden yes/no boxes of the item panel.
    void makeHiddenItemBoxes();
    // Connects the item panel: its list, the tax labels, Add, Save, Cancel and Delete, and the
    // window's keys for it (Ctrl+N add, Ctrl+S save, Esc cancel).
    void connectItemPanel(const std::function<void()> &add, const std::function<void()> &save,
                          const std::function<void()> &del);

    // Shows the current sub-category; when its code equals the code box already, the items are
    // read again all the same.
    void showSubCategory();
    // Reads the items of the sub-category code, shows the first and enables the panel.
    void loadItems(const QString &code);
    // The sub-category panel's texts as its Save checks and writes them.
    InventoryCatalogue::GroupEdit subCategoryEdit() const;
    // Shows the current item's common boxes and choices; false when there is no current item.
    bool showCommonItemFields();
    void showTaxLabels();
    // The common boxes and choices into entry; the description is each window's own.
    void readCommonItemFields(InventoryCatalogue::CatalogueEntry &entry) const;
    // The common boxes and choices of a new item as defaults has them.
    void showNewItemDefaults(const InventoryCatalogue::CatalogueEntry &defaults);
    // Keeps the tax kinds and valuation in the hidden boxes, writes the item and shows it again.
    void writeItem(const InventoryCatalogue::ItemValues &values, const QString &code, bool tax1Percent,
                   bool tax2Percent, bool weightedAverage);
    // The stored code of the current item, empty while adding.
    QString storedItemCode() const;
    // The item panel after Add: a pending row selected, the other panels resting.
    void beginItemAdd();
    void cancelItemEdit();
    // Delete of the current item; question is followed by the item's name and "?".
    void deleteItemRow(const std::function<CheckResult(const QString &code, const QString &name)> &guard,
                       const QString &question);
    // Drops unsaved changes, closes the rows and starts the item-list reload, once.
    void unload();

    // What the windows add to the shared steps.
    virtual void showItemFields() = 0;
    virtual void EnableLevel3Frame() = 0;
    // Enables or rests the panels around the item panel while an item is edited.
    virtual void setItemEditing(bool editing);
    virtual void closeOwnRows() {}

    ListPanel mSubCategories;
    ListPanel mItems;

private:
    bool mWelcomeFigures = false;
    bool mUnloaded = false;
};

} // namespace meridex
