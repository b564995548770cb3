#pragma once

#include "masters/checkrefusal.h"
#include "masters/mastereditor.h"
#include "masters/panelcontrols.h"
#include "platform/db/recordset.h"

#include <QList>
#include <functional>
#include <initializer_list>

class QCheckBox;
class QLabel;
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
// item panel (the key panel) with its common boxes (InvTxt elements 0, 1, 3, 4, 6 and 8), tax
// choices, hidden yes/no boxes, Add, Save, Cancel and Delete. Its rows are read-only: saves and
// deletes go through InventoryCatalogue, after which the rows are read again. Shown modally.
// Closing drops unsaved changes and starts the main window's item-list reload.
class CatalogueWindow : public MasterEditor, public Level2Controls, public Level3Controls
{
    Q_OBJECT

public:
    ~CatalogueWindow() override;

    QLabel *Label1 = nullptr;
    QLabel *SCFrame = nullptr;      // the hint of the item panel's keys
    QList<QPushButton *> PrintBttn; // see each window
    // Sub-category panel
    QLabel *Label8 = nullptr;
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

    // Takes the sub-category panel's controls (its boxes named SubCatCode and SubCatCodeTxt).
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

    // What a window adds to the shared sub-category panel: Add's proposal and focus, Save's
    // check and write, Delete's guard and question (Delete removes the sub-category).
    struct GroupHooks
    {
        std::function<void()> begin;
        std::function<CheckResult(const InventoryCatalogue::GroupEdit &)> check;
        std::function<bool(const InventoryCatalogue::GroupEdit &, QString *error)> write;
        std::function<CheckResult(const QString &code)> guard;
        QString question;
        std::function<void(bool editing)> editing;
    };
    void setUpSubCategoryPanel(const GroupHooks &hooks);
    // What a window adds to the shared item panel: the fields it shows beyond the common ones,
    // Add's defaults, Save's check and values, Delete's guard and question (followed by the
    // item's name and "?").
    struct ItemHooks
    {
        QList<QWidget *> fields;
        std::function<void()> begin;
        std::function<CheckResult()> check;
        std::function<InventoryCatalogue::ItemValues()> values;
        std::function<CheckResult(const QString &code, const QString &name)> guard;
        QString question;
    };
    void setUpItemPanel(const ItemHooks &hooks);

    // A category panel's texts as its Save checks and writes them.
    static InventoryCatalogue::GroupEdit groupEdit(const MasterPanel *panel, const QLineEdit *code,
                                                   const QLineEdit *name);
    // Reads the items of the sub-category code, shows the first and enables the panel.
    void loadItems(const QString &code);
    // Shows the current item's common boxes and choices; false when there is no current item.
    bool showCommonItemFields();
    void showTaxLabels();
    // The common boxes and choices into entry; the description is each window's own.
    void readCommonItemFields(InventoryCatalogue::CatalogueEntry &entry) const;
    // The common boxes and choices of a new item as defaults has them.
    void showNewItemDefaults(const InventoryCatalogue::CatalogueEntry &defaults);
    // The stored code of the current item, empty while adding.
    QString storedItemCode() const;

    // What the windows add to the shared steps.
    virtual void showItemFields() = 0;
    virtual void EnableLevel3Frame() = 0;
    // Enables or rests the panels around the item panel while an item is edited.
    virtual void setItemEditing(bool editing);

    // Starts the item-list reload once the rows are closed.
    void unloaded() override;

    MasterPanel *mSubCategories = nullptr;
    MasterPanel *mItems = nullptr;

private:
    void showSubCategory();

    bool mWelcomeFigures = false;
};

} // namespace meridex
