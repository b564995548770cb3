#include "masters/modifyservices.h"

#include "masters/catalogueeditor.h"
#include "masters/cataloguereports.h"
#include "masters/inventorycatalogue.h"
#include "masters/masterwidgets.h"
#include "platform/ui/boxfilters.h"
#include "platform/ui/geometry.h"
#include "platform/ui/windowregistry.h"
#include "shell/parent.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace meridex {

namespace {

const bool registered = WindowRegistry::add(QStringLiteral("ModifyServices"), WindowKind::Modal,
                                            [] { return new ModifyServices; });

Connection &db()
{
    return Parent::instance()->MDXconn;
}

const QString SubCatQuery =
    QStringLiteral("SELECT * FROM StockLevel2 WHERE CatID = 'Service' COLLATE NOCASE ORDER BY SubCatID");

using CatalogueEditor::makeBox;
using CatalogueEditor::makeButton;
using CatalogueEditor::makeLabel;

} // namespace

ModifyServices::ModifyServices(QWidget *parent)
    : CatalogueWindow(parent, false)
{
    setObjectName(QStringLiteral("ModifyServices"));
    setWindowTitle(QStringLiteral("Chart of Services"));
    setFixedSize(sizeFromTwips(12000, 8040));

    Label1 = CatalogueEditor::makeHeading(this, QStringLiteral("CHART OF SERVICES"));
    buildCategoryPanel();
    buildServicePanel();
    SCFrame = CatalogueEditor::makeKeyHint(this, 7620);

    QString error;
    SubCatRst.open(db(), SubCatQuery, {}, LockType::ReadOnly, &error);
    mSubCategories.fill();
    SubCatRst.moveFirst();
    showSubCategory();
    loadItems(SubCatCode->text());
    mSubCategories.adding = mItems.adding = false;
}

ModifyServices::~ModifyServices()
{
    unload();
}

void ModifyServices::buildCategoryPanel()
{
    const CatalogueEditor::GroupPanel panel = CatalogueEditor::makeGroupPanel(
        this, QStringLiteral("Service Categories"), 480, QStringLiteral("Category Code"), 2400, 100,
        QStringLiteral("Category Name"), 100);
    takeSubCategoryPanel(panel);
    PrintBttn = {nullptr, nullptr, nullptr, makeButton(L2Frame, QStringLiteral("Rate List"), 10400, 1080, 1200),
                 nullptr, nullptr};

    connect(SubCatCode, &QLineEdit::textChanged, this, [this] { loadItems(SubCatCode->text()); });
    connect(SubCatCodeTxt, &QLineEdit::textChanged, this, &ModifyServices::EnableLevel3Frame);
    connect(AddBttn2, &QPushButton::clicked, this, &ModifyServices::addCategory);
    connect(SaveBttn2, &QPushButton::clicked, this, &ModifyServices::saveCategory);
    connect(CancelBttn2, &QPushButton::clicked, this, &ModifyServices::cancelCategory);
    connect(DelBttn2, &QPushButton::clicked, this, &ModifyServices::deleteCategory);
    connect(PrintBttn[3], &QPushButton::clicked, this, [this] { print(3); });
}

void ModifyServices::buildServicePanel()
{
    L3Frame = new QGroupBox(QStringLiteral("List of Services"), this);
    placeTwips(L3Frame, 120, 2100, 11760, 5400);
    L3List = new QListWidget(L3Frame);
    placeTwips(L3List, 120, 270, 3800, 5010);
    AddBttn3 = makeButton(L3Frame, QStringLiteral("Add"), 4100, 270);
    SaveBttn3 = makeButton(L3Frame, QStringLiteral("Save"), 5200, 270);
    CancelBttn3 = makeButton(L3Frame, QStringLiteral("Cancel"), 6300, 270);
    DelBttn3 = makeButton(L3Frame, QStringLiteral("Delete"), 7400, 270);
    PrintBttn[5] = makeButton(L3Frame, QStringLiteral("Rate List"), 10400, 270, 1200);

    makeItemBoxes({{0, "Service Code", 780, 2400, 255},
                   {1, "Service Name", 1170, 5500, 255},
                   {3, "Selling Price", 2580, 1600, 14},
                   {4, "Measurement Unit", 2970, 1600, 5},
                   {8, "Sales Tax Rate", 3360, 1000, 8},
                   {6, "Excise Duty Rate", 3870, 1000, 8}},
                  8, CodeLbl);
    CodeLbl << makeLabel(L3Frame, QStringLiteral("Service Description"), 4100, 1590, 1900);
    InvTxt7 = new QPlainTextEdit(L3Frame);
    InvTxt7->setObjectName(QStringLiteral("InvTxt7"));
    InvTxt7->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    placeTwips(InvTxt7, 6100, 1560, 5500, 900);
    for (int element : {3, 6, 8})
        acceptNumericKeysOnly(InvTxt[element]);

    CatalogueEditor::makeTaxChoice(L3Frame, 7200, 8200, 3360, Tax1Frame, T1, Tax1Lbl);
    CatalogueEditor::makeTaxChoice(L3Frame, 7200, 8200, 3870, Tax2Frame, T2, Tax2Lbl);
    StatusOpt = new QCheckBox(QStringLiteral("Inactive Service"), L3Frame);
    placeTwips(StatusOpt, 6100, 4380, 2400, 285);
    makeHiddenItemBoxes();

    const QList<QWidget *> order = {L3List, InvTxt[0], InvTxt[1], InvTxt7, InvTxt[3], InvTxt[4], InvTxt[8], T1[0],
                                    T1[1], InvTxt[6], T2[0], T2[1], StatusOpt, AddBttn3, SaveBttn3, CancelBttn3,
                                    DelBttn3};
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    connectItemPanel([this] { addService(); }, [this] { saveService(); }, [this] { deleteService(); });
    connect(PrintBttn[5], &QPushButton::clicked, this, [this] { print(5); });
}

// ---- cascade ----------------------------------------------------------------------------

void ModifyServices::EnableLevel3Frame()
{
    // A service is filed under its category's code: while that category is being added or its
    // code or name changed, the service panel waits for the category's Save or Cancel.
    const bool hasRow = SubCatRst.recordCount() > 0 && !SubCatRst.eof();
    const bool categoryEdited = mSubCategories.adding
        || (hasRow
            && (SubCatCode->text() != CatalogueEditor::stored(SubCatRst, QStringLiteral("SubCatID")).toString()
                || SubCatCodeTxt->text() != CatalogueEditor::stored(SubCatRst, QStringLiteral("SubCatName")).toString()));
    const bool enabled = SubCatRst.recordCount() > 0 && !categoryEdited;
    L3Frame->setEnabled(enabled);
    SCFrame->setVisible(enabled);
}

void ModifyServices::showItemFields()
{
    const bool hasRow = showCommonItemFields();
    InvTxt7->setPlainText(hasRow ? InvRst.value(QStringLiteral("Description")).toString() : QString());
    showTaxLabels();
}

// ---- service category panel ----------------------------------------------------------------

void ModifyServices::addCategory()
{
    SubCatRst.addNew();
    mSubCategories.fill();
    mSubCategories.adding = true;
    showSubCategory();
    L3Frame->setEnabled(false);
    mSubCategories.setBrowsing(false);
    SubCatCode->setFocus();
}

void ModifyServices::saveCategory()
{
    const InventoryCatalogue::GroupEdit edit = subCategoryEdit();
    if (MasterWidgets::refused(this, InventoryCatalogue::checkServiceCategory(db(), edit)))
        return;
    QString error;
    if (mSubCategories.saved(this, InventoryCatalogue::saveServiceCategory(db(), edit, &error), error, edit.code))
        endCategoryEdit();
}

void ModifyServices::cancelCategory()
{
    // Back to the row being edited, also when its code box was changed.
    if (mSubCategories.cancel(this))
        endCategoryEdit();
}

void ModifyServices::endCategoryEdit()
{
    mSubCategories.setBrowsing(true);
    EnableLevel3Frame();
    L2List->setFocus();
}

void ModifyServices::deleteCategory()
{
    if (mSubCategories.erase(this, InventoryCatalogue::serviceCategoryDeleteGuard(db(), mSubCategories.storedKey()),
                             QStringLiteral("Are you sure, you want to delete this selected category?"),
                             [](const QString &code, QString *error) {
                                 return InventoryCatalogue::deleteSubCategory(db(), code, error);
                             }))
        EnableLevel3Frame();
}

// ---- service panel ------------------------------------------------------------------------

void ModifyServices::addService()
{
    beginItemAdd();
    const InventoryCatalogue::ServiceEdit defaults = InventoryCatalogue::ServiceEdit::newService();
    showNewItemDefaults(defaults);
    InvTxt7->setPlainText(defaults.description);
    showTaxLabels();
    InvTxt[0]->setFocus();
}

void ModifyServices::saveService()
{
    using namespace InventoryCatalogue;
    ServiceEdit edit;
    readCommonItemFields(edit);
    edit.description = InvTxt7->toPlainText();
    if (MasterWidgets::refused(this, checkService(db(), edit, mItems.adding, InvRst.recordCount() > 0, storedItemCode())))
        return;
    writeItem(serviceValues(edit, SubCatCode->text()), edit.code, edit.tax1Percent, edit.tax2Percent, true);
}

void ModifyServices::cancelService()
{
    cancelItemEdit();
}

void ModifyServices::deleteService()
{
    const QString category = CatalogueEditor::stored(SubCatRst, QStringLiteral("SubCatID")).toString();
    deleteItemRow(
        [category](const QString &code, const QString &name) {
            return InventoryCatalogue::serviceDeleteGuard(db(), code, name, category);
        },
        QStringLiteral("Are you sure, you want to delete this selected inventory service, "));
}

void ModifyServices::print(int element)
{
    ShapedQuery query;
    if (element == 3)
        query = CatalogueReports::servicesQuery();
    else if (element == 5)
        query = CatalogueReports::servicesQuery(SubCatCode->text());
    else
        return;
    CatalogueEditor::showPrintOut(this, CSRst, query, CatalogueReports::defineStockList4);
}

} // namespace meridex
