#include "masters/modifyinventory.h"

#include "masters/catalogueeditor.h"
#include "masters/inventorycatalogue.h"
#include "masters/listbinding.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowregistry.h"
#include "shell/parent.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace meridex {

namespace {

const bool registered = WindowRegistry::add(QStringLiteral("ModifyInventory"), WindowKind::Modal,
                                            [] { return new ModifyInventory; });

Connection &db()
{
    return Parent::instance()->MDXconn;
}

// A code bound as a value; an empty code binds null, which matches no row.
QVariant codeParam(const QString &code)
{
    return code.isEmpty() ? QVariant() : QVariant(code);
}

const QString CatQuery = QStringLiteral(
    "SELECT CatID, CatName FROM StockLevel1 WHERE CatID <> 'Service' COLLATE NOCASE ORDER BY CatID");
const QString SubCatQuery =
    QStringLiteral("SELECT * FROM StockLevel2 WHERE CatID = ? COLLATE NOCASE ORDER BY SubCatID");

using CatalogueEditor::makeBox;
using CatalogueEditor::makeButton;
using CatalogueEditor::makeLabel;

} // namespace

ModifyInventory::ModifyInventory(QWidget *parent)
    : CatalogueWindow(parent, true)
{
    mCategories.rows = &CatRst;
    mCategories.displayField = QStringLiteral("CatName");
    mCategories.keyField = QStringLiteral("CatID");
    mCategories.show = [this] { showCategory(); };

    setObjectName(QStringLiteral("ModifyInventory"));
    setWindowTitle(QStringLiteral("Chart of Inventory"));
    setFixedSize(sizeFromTwips(12000, 9900));

    Label1 = CatalogueEditor::makeHeading(this, QStringLiteral("CHART OF INVENTORY"));
    buildCategoryPanel();
    buildSubCategoryPanel();
    buildItemPanel();
    SCFrame = CatalogueEditor::makeKeyHint(this, 9540);

    // Load: the categories in code order, the brands; the cascade fills the lower panels.
    QString error;
    BrandRst.open(db(), QStringLiteral("SELECT * FROM Brands ORDER BY BrandName"), {}, LockType::ReadOnly, &error);
    BrandList->clear();
    for (RecordSet brands = BrandRst.clone(); !brands.eof(); brands.moveNext())
        BrandList->addItem(brands.value(QStringLiteral("BrandName")).toString(), brands.value(QStringLiteral("BrandID")));
    CatRst.open(db(), CatQuery, {}, LockType::ReadOnly, &error);
    mCategories.fill();
    CatRst.moveFirst();
    showCategory();
    catCodeChanged(CatCode->text());
    EnableLevel2Frame();
    EnableLevel3Frame();
    mCategories.adding = mSubCategories.adding = mItems.adding = false;
}

ModifyInventory::~ModifyInventory()
{
    unload();
}

void ModifyInventory::buildCategoryPanel()
{
    const CatalogueEditor::GroupPanel panel = CatalogueEditor::makeGroupPanel(
        this, QStringLiteral("Inventory Categories"), 480, QStringLiteral("Main Category Code"), 1500, 5,
        QStringLiteral("Main Category Name"), 255);
    L1Frame = panel.frame;
    L1List = panel.list;
    CodeLbl = panel.codeLabel;
    CatCode = panel.code;
    CodeLbls = panel.nameLabel;
    CatCodeTxt = panel.name;
    AddBttn = panel.add;
    SaveBttn = panel.save;
    CancelBttn = panel.cancel;
    DelBttn = panel.del;
    mCategories.list = L1List;
    mCategories.add = AddBttn;
    mCategories.del = DelBttn;
    CatCode->setObjectName(QStringLiteral("CatCode"));
    CatCodeTxt->setObjectName(QStringLiteral("CatCodeTxt"));
    CatCode->setReadOnly(true);
    PrintBttn << makeButton(L1Frame, QStringLiteral("Chart"), 9200, 1080, 1100)
              << makeButton(L1Frame, QStringLiteral("Price List"), 10400, 1080, 1200);

    mCategories.follow();
    connect(CatCode, &QLineEdit::textChanged, this, &ModifyInventory::catCodeChanged);
    connect(AddBttn, &QPushButton::clicked, this, &ModifyInventory::addCategory);
    connect(SaveBttn, &QPushButton::clicked, this, &ModifyInventory::saveCategory);
    connect(CancelBttn, &QPushButton::clicked, this, &ModifyInventory::cancelCategory);
    connect(DelBttn, &QPushButton::clicked, this, &ModifyInventory::deleteCategory);
}

void ModifyInventory::buildSubCategoryPanel()
{
    takeSubCategoryPanel(CatalogueEditor::makeGroupPanel(this, QStringLiteral("Sub Inventory Categories"), 2100,
                                                         QStringLiteral("Sub Category Code"), 1500, 100,
                                                         QStringLiteral("Sub Category Name"), 100));
    SubCatCode->setReadOnly(true);
    PrintBttn << makeButton(L2Frame, QStringLiteral("Chart"), 9200, 1080, 1100)
              << makeButton(L2Frame, QStringLiteral("Price List"), 10400, 1080, 1200);

    connect(SubCatCode, &QLineEdit::textChanged, this, &ModifyInventory::loadItems);
    connect(AddBttn2, &QPushButton::clicked, this, &ModifyInventory::addSubCategory);
    connect(SaveBttn2, &QPushButton::clicked, this, &ModifyInventory::saveSubCategory);
    connect(CancelBttn2, &QPushButton::clicked, this, &ModifyInventory::cancelSubCategory);
    connect(DelBttn2, &QPushButton::clicked, this, &ModifyInventory::deleteSubCategory);
}

// ---- cascade ----------------------------------------------------------------------------

void ModifyInventory::catCodeChanged(const QString &text)
{
    QString error;
    SubCatRst.open(db(), SubCatQuery, {codeParam(text)}, LockType::ReadOnly, &error);
    mSubCategories.fill();
    SubCatRst.moveFirst();
    showSubCategory();
    EnableLevel2Frame();
    EnableLevel3Frame();
    if (mCategories.adding)
        L2Frame->setEnabled(false);
}

void ModifyInventory::EnableLevel2Frame()
{
    L2Frame->setEnabled(CatRst.recordCount() > 0);
}

void ModifyInventory::EnableLevel3Frame()
{
    const bool enabled = SubCatRst.recordCount() > 0;
    L3Frame->setEnabled(enabled);
    SCFrame->setVisible(enabled);
}

void ModifyInventory::showCategory()
{
    mCategories.selectCurrent();
    const bool hasRow = !CatRst.eof() && !CatRst.bof();
    CatCodeTxt->setText(hasRow ? CatRst.value(QStringLiteral("CatName")).toString() : QString());
    CatCode->setText(hasRow ? CatRst.value(QStringLiteral("CatID")).toString() : QString());
}

void ModifyInventory::refuse(const CheckRefusal &refusal)
{
    Messages::inform(this, refusal.text, refusal.title);
    if (refusal.focus.isEmpty())
        return;
    QWidget *target = findChild<QWidget *>(refusal.focus);
    if (target && !target->isVisible())
        target = InvTxt.value(8); // the hidden excise duty box: its visible neighbour
    if (target)
        target->setFocus();
}

// ---- category panel -----------------------------------------------------------------------

void ModifyInventory::addCategory()
{
    CatRst.addNew();
    mCategories.fill();
    mCategories.adding = true;
    showCategory();
    CatCode->setReadOnly(false);
    L2Frame->setEnabled(false);
    L3Frame->setEnabled(false);
    mCategories.setBrowsing(false);
    CatCode->setFocus();
}

void ModifyInventory::saveCategory()
{
    using namespace InventoryCatalogue;
    GroupEdit edit;
    edit.adding = mCategories.adding;
    edit.hasRow = CatRst.recordCount() > 0;
    edit.storedCode = edit.adding ? QString() : mCategories.storedKey();
    edit.code = CatCode->text();
    edit.name = CatCodeTxt->text();
    if (const Check refusal = checkCategory(db(), edit))
        return refuse(*refusal);
    QString error;
    if (mCategories.saved(this, InventoryCatalogue::saveCategory(db(), edit, &error), error, edit.code))
        endCategoryEdit();
}

void ModifyInventory::cancelCategory()
{
    if (mCategories.cancel(this))
        endCategoryEdit();
}

void ModifyInventory::endCategoryEdit()
{
    CatCode->setReadOnly(true);
    mCategories.setBrowsing(true);
    EnableLevel2Frame();
    EnableLevel3Frame();
    L1List->setFocus();
}

void ModifyInventory::deleteCategory()
{
    if (!mCategories.erase(this, InventoryCatalogue::categoryDeleteGuard(db(), mCategories.storedKey()),
                           QStringLiteral("Are you sure, you want to delete this selected category?"),
                           [](const QString &code, QString *error) {
                               return InventoryCatalogue::deleteCategory(db(), code, error);
                           }))
        return;
    EnableLevel2Frame();
    EnableLevel3Frame();
}

// ---- sub-category panel -------------------------------------------------------------------

void ModifyInventory::addSubCategory()
{
    const QStringList codes = mSubCategories.keys();
    mSubCategories.beginAdd();
    SubCatCodeTxt->clear();
    SubCatCode->setText(InventoryCatalogue::proposeChildCode(CatCode->text(), codes, 2));
    L1Frame->setEnabled(false);
    L3Frame->setEnabled(false);
    SubCatCodeTxt->setFocus();
}

void ModifyInventory::saveSubCategory()
{
    using namespace InventoryCatalogue;
    GroupEdit edit = subCategoryEdit();
    edit.parentCode = CatCode->text();
    if (const Check refusal = checkSubCategory(db(), edit))
        return refuse(*refusal);
    QString error;
    if (mSubCategories.saved(this, InventoryCatalogue::saveSubCategory(db(), edit, &error), error, edit.code))
        endSubCategoryEdit();
}

void ModifyInventory::cancelSubCategory()
{
    if (mSubCategories.cancel(this))
        endSubCategoryEdit();
}

void ModifyInventory::endSubCategoryEdit()
{
    mSubCategories.setBrowsing(true);
    L1Frame->setEnabled(true);
    EnableLevel3Frame();
    L2List->setFocus();
}

void ModifyInventory::deleteSubCategory()
{
    if (mSubCategories.erase(this, InventoryCatalogue::subCategoryDeleteGuard(db(), mSubCategories.storedKey()),
                             QStringLiteral("Are you sure, you want to delete this selected sub category?"),
                             [](const QString &code, QString *error) {
                                 return InventoryCatalogue::deleteSubCategory(db(), code, error);
                             }))
        EnableLevel3Frame();
}

// ---- window ------------------------------------------------------------------------------

void ModifyInventory::showItem(const QString &catId, const QString &subCatId, const QString &itemCode)
{
    ListBinding::reread(CatRst, L1List, QStringLiteral("CatName"), QStringLiteral("CatID"), catId);
    showCategory();
    if (SubCatRst.find(Criteria::equals(QStringLiteral("SubCatID"), subCatId)))
        showSubCategory();
    if (InvRst.find(Criteria::equals(QStringLiteral("ItemCode"), itemCode)))
        showItemFields();
}

void ModifyInventory::closeOwnRows()
{
    BrandRst.close();
    CatRst.close();
}

} // namespace meridex
