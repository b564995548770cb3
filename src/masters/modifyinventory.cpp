/*
 * Edits the inventory chart as a cascade of categories, sub-categories and items. The text boxes
 * carry the selection down: a change of CatCode opens the sub-categories of that code, and a
 * change of SubCatCode loads the items. The category and sub-category lists are read here, while
 * their checks, saves and deletes go through InventoryCatalogue on the signed-in connection. While
 * one level is edited, the frames of other levels are disabled so that the selection it depends on
 * stays put. The panels must be set up before the categories are opened, since showing a row can
 * start the cascade.
 */
#include "masters/modifyinventory.h"

#include "domain/servicecategory.h"
#include "masters/catalogueeditor.h"
#include "masters/cataloguequeries.h"
#include "masters/inventorycatalogue.h"
#include "platform/ui/geometry.h"
#include "platform/ui/windowregistry.h"
#include "domain/session.h"
#include "shell/parent.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace meridex {

namespace {

const bool registeredModifyInventory = WindowRegistry::add(
    QStringLiteral("ModifyInventory"), WindowKind::Modal, [] { return new ModifyInventory; });

// A code bound as a value; an empty code binds null, which matches no row.
QVariant codeParam(const QString &code)
{
    return code.isEmpty() ? QVariant() : QVariant(code);
}

using CatalogueEditor::makeButton;

} // namespace

ModifyInventory::ModifyInventory(QWidget *parent) : CatalogueWindow(parent, true)
{
    Label1 =
        setUpPlacedWindow(QStringLiteral("ModifyInventory"), QStringLiteral("Chart of Inventory"),
                          12000, 9900, QStringLiteral("CHART OF INVENTORY"));
    mCategories = newPanel();
    buildCategoryPanel();
    buildSubCategoryPanel();
    buildItemPanel();
    // Ctrl+S saves the category or sub-category being worked on as well.
    addSavePanel(mCategories);
    addSavePanel(mSubCategories);
    SCFrame = CatalogueEditor::makeKeyHint(this, 9540);

    // Load: the categories in code order, the brands; the cascade fills the lower panels.
    openLookup(BrandRst, brandList().sql);
    BrandList->clear();
    // If the brand look-up did not open, isOpen() ends the loop at once and the list stays empty.
    for (RecordSet brands = BrandRst.clone(); BrandRst.isOpen() && !brands.eof(); brands.moveNext())
        BrandList->addItem(brands.value(QStringLiteral("BrandName")).toString(),
                           brands.value(QStringLiteral("BrandID")));
    // Read-only, because the rows serve only for display; saveCategory and deleteCategory do the
    // writing.
    mCategories->open(SignedIn::connection(), stockCategories().sql, {}, LockType::ReadOnly);
    // With no categories CatCode stays empty and sends no textChanged. This call then binds null,
    // opens an empty sub-category list and disables the lower frames.
    catCodeChanged(CatCode->text());
}

ModifyInventory::~ModifyInventory()
{
    // Called while this class's members and overrides still exist, which is no longer so in the
    // base destructor.
    unload();
}

bool ModifyInventory::categoryAdding() const
{
    return mCategories->adding();
}

bool ModifyInventory::subCategoryAdding() const
{
    return mSubCategories->adding();
}

bool ModifyInventory::itemAdding() const
{
    return mItems->adding();
}

void ModifyInventory::buildCategoryPanel()
{
    const CatalogueEditor::GroupPanel panel = CatalogueEditor::makeGroupPanel(
        this, QStringLiteral("Inventory Categories"), 480, QStringLiteral("Main Category Code"),
        1500, 5, QStringLiteral("Main Category Name"), 255, QStringLiteral("CatCode"),
        QStringLiteral("CatCodeTxt"));
    takeLevel1(panel);
    CodeLbl = panel.codeLabel;
    CatCode = panel.code;
    CodeLbls = panel.nameLabel;
    CatCodeTxt = panel.name;
    // The code can be typed only for a new category: begin lifts this and the end of editing puts
    // it back. A stored category's code therefore stays as it is.
    CatCode->setReadOnly(true);
    PrintBttn << makeButton(L1Frame, QStringLiteral("Chart"), 9200, 1080, 1100)
              << makeButton(L1Frame, QStringLiteral("Price List"), 10400, 1080, 1200);

    MasterPanel::Setup categories(CatRst, L1List, QStringLiteral("CatName"),
                                  QStringLiteral("CatID"), L1Frame, AddBttn, SaveBttn, CancelBttn,
                                  DelBttn);
    categories.bound = {{CatCodeTxt, QStringLiteral("CatName")},
                        {CatCode, QStringLiteral("CatID")}};
    categories.dependents = {mSubCategories};
    categories.begin = [this] {
        CatCode->setReadOnly(false);
        CatCode->setFocus();
    };
    categories.check = [this] {
        return InventoryCatalogue::checkCategory(SignedIn::connection(),
                                                 groupEdit(mCategories, CatCode, CatCodeTxt));
    };
    categories.write = [this](QVariant *key, QString *error) {
        *key = CatCode->text();
        return InventoryCatalogue::saveCategory(SignedIn::connection(),
                                                groupEdit(mCategories, CatCode, CatCodeTxt), error);
    };
    // Guard and delete both take the stored key, not the text of the box, so the row checked is
    // the row deleted.
    categories.guard = [this] {
        return InventoryCatalogue::categoryDeleteGuard(SignedIn::connection(),
                                                       mCategories->storedKey().toString());
    };
    categories.question = [] {
        return QStringLiteral("Are you sure, you want to delete this selected category?");
    };
    categories.remove = [this](QString *error) {
        return InventoryCatalogue::deleteCategory(SignedIn::connection(),
                                                  mCategories->storedKey().toString(), error);
    };
    categories.editing = [this](bool editing) {
        if (editing) {
            L2Frame->setEnabled(false);
            L3Frame->setEnabled(false);
            return;
        }
        CatCode->setReadOnly(true);
        EnableLevel2Frame();
        EnableLevel3Frame();
    };
    mCategories->setUp(categories);
    // The signal also comes for each character typed into the code of a new category, so the
    // sub-categories are reopened while the user types.
    connect(CatCode, &QLineEdit::textChanged, this, &ModifyInventory::catCodeChanged);
}

void ModifyInventory::buildSubCategoryPanel()
{
    takeSubCategoryPanel(CatalogueEditor::makeGroupPanel(
        this, QStringLiteral("Sub Inventory Categories"), 2100, QStringLiteral("Sub Category Code"),
        1500, 100, QStringLiteral("Sub Category Name"), 100, QStringLiteral("SubCatCode"),
        QStringLiteral("SubCatCodeTxt")));
    SubCatCode->setReadOnly(true);
    PrintBttn << makeButton(L2Frame, QStringLiteral("Chart"), 9200, 1080, 1100)
              << makeButton(L2Frame, QStringLiteral("Price List"), 10400, 1080, 1200);

    GroupHooks hooks;
    hooks.begin = [this] {
        // SubCatCode is read-only, so the user cannot enter a code and a new sub-category relies
        // on this proposal, made from the category's code and the keys already listed. Setting the
        // text also runs loadItems for the new code.
        SubCatCode->setText(
            InventoryCatalogue::proposeChildCode(CatCode->text(), mSubCategories->keys(), 2));
        SubCatCodeTxt->setFocus();
    };
    hooks.check = [this](InventoryCatalogue::GroupEdit edit) {
        // The edit arrives by value and without the category, which only this window knows; the
        // write below has to fill in the same parent, or it would save something other than what
        // was checked.
        edit.parentCode = CatCode->text();
        return InventoryCatalogue::checkSubCategory(SignedIn::connection(), edit);
    };
    hooks.write = [this](InventoryCatalogue::GroupEdit edit, QString *error) {
        edit.parentCode = CatCode->text();
        return InventoryCatalogue::saveSubCategory(SignedIn::connection(), edit, error);
    };
    hooks.guard = [](const QString &code) {
        return InventoryCatalogue::subCategoryDeleteGuard(SignedIn::connection(), code);
    };
    hooks.question = QStringLiteral("Are you sure, you want to delete this selected sub category?");
    hooks.editing = [this](bool editing) {
        // Locking the categories keeps CatCode unchanged from the proposed code to the save, both
        // of which are built on it. This panel's own frame stays enabled, as the editing happens
        // there.
        L1Frame->setEnabled(!editing);
        if (editing)
            L3Frame->setEnabled(false);
        else
            EnableLevel3Frame();
    };
    setUpSubCategoryPanel(hooks);
    connect(SubCatCode, &QLineEdit::textChanged, this, &ModifyInventory::loadItems);
}

// ---- cascade ----------------------------------------------------------------------------

void ModifyInventory::catCodeChanged(const QString &text)
{
    // An empty box gives no rows. Otherwise the text is bound as it stands, so a half-typed code
    // lists sub-categories only if a category has exactly that code.
    const BoundQuery subCategories = subCategoriesOf(codeParam(text));
    mSubCategories->open(SignedIn::connection(), subCategories.sql, subCategories.params,
                         LockType::ReadOnly);
    // The sub-categories must be open by now, because EnableLevel3Frame decides by their row
    // count.
    EnableLevel2Frame();
    EnableLevel3Frame();
    // Comes after EnableLevel2Frame, which sees other categories and would enable the frame
    // although the new category is not saved yet.
    if (categoryAdding())
        L2Frame->setEnabled(false);
}

void ModifyInventory::EnableLevel2Frame()
{
    L2Frame->setEnabled(mCategories->rowCount() > 0);
}

void ModifyInventory::EnableLevel3Frame()
{
    const bool enabled = mSubCategories->rowCount() > 0;
    L3Frame->setEnabled(enabled);
    // The key hint shows only while the item panel can be used.
    SCFrame->setVisible(enabled);
}

// ---- window ------------------------------------------------------------------------------

void ModifyInventory::showItem(const QString &catId, const QString &subCatId,
                               const QString &itemCode)
{
    // Each panel is searched from its first row: the item may stand above the one shown.
    const QString shownCategory = CatCode->text();
    mCategories->reread(catId);
    // Moving to another category has already reopened the sub-categories through textChanged. If
    // the wanted category is the one shown, the text stays equal and the reread must be asked for.
    if (CatCode->text() == shownCategory)
        catCodeChanged(shownCategory);
    mSubCategories->moveTo(subCatId); // a sub-category, also the one shown, reads its items again
    // Comes last, since the item can be found only in the list its sub-category has just loaded.
    mItems->moveTo(itemCode);
}

} // namespace meridex
