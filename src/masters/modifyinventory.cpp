#include "masters/modifyinventory.h"

#include "masters/catalogueeditor.h"
#include "masters/inventorycatalogue.h"
#include "masters/listbinding.h"
#include "masters/masterwidgets.h"
#include "platform/ui/geometry.h"
#include "platform/ui/listfill.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowregistry.h"
#include "shell/parent.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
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
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ModifyInventory"));
    setWindowTitle(QStringLiteral("Chart of Inventory"));
    setFixedSize(sizeFromTwips(12000, 9900));

    Label1 = CatalogueEditor::makeHeading(this, QStringLiteral("CHART OF INVENTORY"));
    buildCategoryPanel();
    buildSubCategoryPanel();
    buildItemPanel();
    SCFrame = CatalogueEditor::makeKeyHint(this, 9540);
    MasterWidgets::installPanelKeys(this, {L3Frame, [this] { return mAdding[2]; }, [this] { addItem(); },
                                           [this] { saveItem(); }, [this] { cancelItem(); }});

    // Load: the categories in code order, the brands; the cascade fills the lower panels.
    QString error;
    BrandRst.open(db(), QStringLiteral("SELECT * FROM Brands ORDER BY BrandName"), {}, LockType::ReadOnly, &error);
    BrandList->clear();
    for (RecordSet brands = BrandRst.clone(); !brands.eof(); brands.moveNext())
        BrandList->addItem(brands.value(QStringLiteral("BrandName")).toString(), brands.value(QStringLiteral("BrandID")));
    CatRst.open(db(), CatQuery, {}, LockType::ReadOnly, &error);
    fillList(L1List, CatRst, QStringLiteral("CatName"), QStringLiteral("CatID"));
    CatRst.moveFirst();
    showCategory();
    catCodeChanged(CatCode->text());
    EnableLevel2Frame();
    EnableLevel3Frame();
    mAdding[0] = mAdding[1] = mAdding[2] = false;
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
    CatCode->setObjectName(QStringLiteral("CatCode"));
    CatCodeTxt->setObjectName(QStringLiteral("CatCodeTxt"));
    CatCode->setReadOnly(true);
    PrintBttn << makeButton(L1Frame, QStringLiteral("Chart"), 9200, 1080, 1100)
              << makeButton(L1Frame, QStringLiteral("Price List"), 10400, 1080, 1200);

    CatalogueEditor::followList(L1List, CatRst, [this] { showCategory(); });
    connect(CatCode, &QLineEdit::textChanged, this, &ModifyInventory::catCodeChanged);
    connect(AddBttn, &QPushButton::clicked, this, &ModifyInventory::addCategory);
    connect(SaveBttn, &QPushButton::clicked, this, &ModifyInventory::saveCategory);
    connect(CancelBttn, &QPushButton::clicked, this, &ModifyInventory::cancelCategory);
    connect(DelBttn, &QPushButton::clicked, this, &ModifyInventory::deleteCategory);
}

void ModifyInventory::buildSubCategoryPanel()
{
    const CatalogueEditor::GroupPanel panel = CatalogueEditor::makeGroupPanel(
        this, QStringLiteral("Sub Inventory Categories"), 2100, QStringLiteral("Sub Category Code"), 1500, 100,
        QStringLiteral("Sub Category Name"), 100);
    L2Frame = panel.frame;
    L2List = panel.list;
    Label8 = panel.codeLabel;
    SubCatCode = panel.code;
    Label9 = panel.nameLabel;
    SubCatCodeTxt = panel.name;
    AddBttn2 = panel.add;
    SaveBttn2 = panel.save;
    CancelBttn2 = panel.cancel;
    DelBttn2 = panel.del;
    SubCatCode->setObjectName(QStringLiteral("SubCatCode"));
    SubCatCodeTxt->setObjectName(QStringLiteral("SubCatCodeTxt"));
    SubCatCode->setReadOnly(true);
    PrintBttn << makeButton(L2Frame, QStringLiteral("Chart"), 9200, 1080, 1100)
              << makeButton(L2Frame, QStringLiteral("Price List"), 10400, 1080, 1200);

    CatalogueEditor::followList(L2List, SubCatRst, [this] { showSubCategory(); });
    connect(SubCatCode, &QLineEdit::textChanged, this, &ModifyInventory::subCatCodeChanged);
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
    fillList(L2List, SubCatRst, QStringLiteral("SubCatName"), QStringLiteral("SubCatID"));
    SubCatRst.moveFirst();
    showSubCategory();
    EnableLevel2Frame();
    EnableLevel3Frame();
    if (mAdding[0])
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
    const bool hasRow = !CatRst.eof() && !CatRst.bof();
    {
        const QSignalBlocker blocker(L1List);
        L1List->setCurrentRow(hasRow ? CatRst.absolutePosition() - 1 : -1);
    }
    CatCodeTxt->setText(hasRow ? CatRst.value(QStringLiteral("CatName")).toString() : QString());
    CatCode->setText(hasRow ? CatRst.value(QStringLiteral("CatID")).toString() : QString());
}

void ModifyInventory::showSubCategory()
{
    const bool hasRow = !SubCatRst.eof() && !SubCatRst.bof();
    {
        const QSignalBlocker blocker(L2List);
        L2List->setCurrentRow(hasRow ? SubCatRst.absolutePosition() - 1 : -1);
    }
    SubCatCodeTxt->setText(hasRow ? SubCatRst.value(QStringLiteral("SubCatName")).toString() : QString());
    const QString code = hasRow ? SubCatRst.value(QStringLiteral("SubCatID")).toString() : QString();
    if (code == SubCatCode->text())
        subCatCodeChanged(code); // the same text: the item list is read again all the same
    else
        SubCatCode->setText(code);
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
    fillList(L1List, CatRst, QStringLiteral("CatName"), QStringLiteral("CatID"));
    mAdding[0] = true;
    showCategory();
    CatCode->setReadOnly(false);
    L2Frame->setEnabled(false);
    L3Frame->setEnabled(false);
    L1List->setEnabled(false);
    AddBttn->setEnabled(false);
    DelBttn->setEnabled(false);
    CatCode->setFocus();
}

void ModifyInventory::saveCategory()
{
    using namespace InventoryCatalogue;
    GroupEdit edit;
    edit.adding = mAdding[0];
    edit.hasRow = CatRst.recordCount() > 0;
    edit.storedCode = edit.adding ? QString() : CatalogueEditor::stored(CatRst, QStringLiteral("CatID")).toString();
    edit.code = CatCode->text();
    edit.name = CatCodeTxt->text();
    if (const Check refusal = checkCategory(db(), edit))
        return refuse(*refusal);
    QString error;
    if (!InventoryCatalogue::saveCategory(db(), edit, &error))
        return Messages::inform(this, error, QStringLiteral("Cannot Save"));

    ListBinding::reread(CatRst, L1List, QStringLiteral("CatName"), QStringLiteral("CatID"), edit.code);
    mAdding[0] = false;
    showCategory();
    endCategoryEdit();
}

void ModifyInventory::cancelCategory()
{
    if (CatRst.recordCount() == 0)
        return;
    ListBinding::reread(CatRst, L1List, QStringLiteral("CatName"), QStringLiteral("CatID"),
                        CatalogueEditor::stored(CatRst, QStringLiteral("CatID")));
    mAdding[0] = false;
    showCategory();
    endCategoryEdit();
}

void ModifyInventory::endCategoryEdit()
{
    CatCode->setReadOnly(true);
    L1List->setEnabled(true);
    AddBttn->setEnabled(true);
    DelBttn->setEnabled(true);
    EnableLevel2Frame();
    EnableLevel3Frame();
    L1List->setFocus();
}

void ModifyInventory::deleteCategory()
{
    using namespace InventoryCatalogue;
    const bool hasRow = CatRst.recordCount() > 0 && !CatRst.eof();
    const QString code = hasRow ? CatalogueEditor::stored(CatRst, QStringLiteral("CatID")).toString() : QString();
    if (!MasterWidgets::confirmDelete(this, categoryDeleteGuard(db(), code),
                                      QStringLiteral("Are you sure, you want to delete this selected category?")))
        return;
    QString error;
    if (!InventoryCatalogue::deleteCategory(db(), code, &error))
        return Messages::inform(this, error, QStringLiteral("Cannot Delete"));
    ListBinding::reread(CatRst, L1List, QStringLiteral("CatName"), QStringLiteral("CatID"));
    showCategory();
    EnableLevel2Frame();
    EnableLevel3Frame();
}

// ---- sub-category panel -------------------------------------------------------------------

void ModifyInventory::addSubCategory()
{
    QStringList codes;
    for (RecordSet rows = SubCatRst.clone(); !rows.eof(); rows.moveNext())
        codes << rows.value(QStringLiteral("SubCatID")).toString();
    SubCatRst.addNew();
    fillList(L2List, SubCatRst, QStringLiteral("SubCatName"), QStringLiteral("SubCatID"));
    mAdding[1] = true;
    {
        const QSignalBlocker blocker(L2List);
        L2List->setCurrentRow(L2List->count() - 1);
    }
    SubCatCodeTxt->clear();
    SubCatCode->setText(InventoryCatalogue::proposeChildCode(CatCode->text(), codes, 2));
    L1Frame->setEnabled(false);
    L3Frame->setEnabled(false);
    L2List->setEnabled(false);
    AddBttn2->setEnabled(false);
    DelBttn2->setEnabled(false);
    SubCatCodeTxt->setFocus();
}

void ModifyInventory::saveSubCategory()
{
    using namespace InventoryCatalogue;
    GroupEdit edit;
    edit.adding = mAdding[1];
    edit.hasRow = SubCatRst.recordCount() > 0;
    edit.storedCode = edit.adding ? QString() : CatalogueEditor::stored(SubCatRst, QStringLiteral("SubCatID")).toString();
    edit.code = SubCatCode->text();
    edit.name = SubCatCodeTxt->text();
    edit.parentCode = CatCode->text();
    if (const Check refusal = checkSubCategory(db(), edit))
        return refuse(*refusal);
    QString error;
    if (!InventoryCatalogue::saveSubCategory(db(), edit, &error))
        return Messages::inform(this, error, QStringLiteral("Cannot Save"));

    ListBinding::reread(SubCatRst, L2List, QStringLiteral("SubCatName"), QStringLiteral("SubCatID"), edit.code);
    mAdding[1] = false;
    showSubCategory();
    endSubCategoryEdit();
}

void ModifyInventory::cancelSubCategory()
{
    if (SubCatRst.recordCount() == 0)
        return;
    ListBinding::reread(SubCatRst, L2List, QStringLiteral("SubCatName"), QStringLiteral("SubCatID"),
                        CatalogueEditor::stored(SubCatRst, QStringLiteral("SubCatID")));
    mAdding[1] = false;
    showSubCategory();
    endSubCategoryEdit();
}

void ModifyInventory::endSubCategoryEdit()
{
    L2List->setEnabled(true);
    AddBttn2->setEnabled(true);
    DelBttn2->setEnabled(true);
    L1Frame->setEnabled(true);
    EnableLevel3Frame();
    L2List->setFocus();
}

void ModifyInventory::deleteSubCategory()
{
    using namespace InventoryCatalogue;
    const bool hasRow = SubCatRst.recordCount() > 0 && !SubCatRst.eof();
    const QString code = hasRow ? CatalogueEditor::stored(SubCatRst, QStringLiteral("SubCatID")).toString() : QString();
    if (!MasterWidgets::confirmDelete(this, subCategoryDeleteGuard(db(), code),
                                      QStringLiteral("Are you sure, you want to delete this selected sub category?")))
        return;
    QString error;
    if (!InventoryCatalogue::deleteSubCategory(db(), code, &error))
        return Messages::inform(this, error, QStringLiteral("Cannot Delete"));
    ListBinding::reread(SubCatRst, L2List, QStringLiteral("SubCatName"), QStringLiteral("SubCatID"));
    showSubCategory();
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

void ModifyInventory::keyPressEvent(QKeyEvent *event)
{
    // Esc belongs to the item panel; it never closes the window.
    if (event->key() == Qt::Key_Escape)
        return event->accept();
    QDialog::keyPressEvent(event);
}

void ModifyInventory::closeEvent(QCloseEvent *event)
{
    unload();
    QDialog::closeEvent(event);
}

void ModifyInventory::unload()
{
    if (mUnloaded)
        return;
    mUnloaded = true;
    // Unsaved changes and pending rows are dropped, never saved by closing.
    InvRst.close();
    BrandRst.close();
    SubCatRst.close();
    CatRst.close();
    CatalogueEditor::reloadItemList(true);
}

} // namespace meridex
