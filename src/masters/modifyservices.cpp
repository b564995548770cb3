/*
 * Maintains service categories and, below them, the services of the category shown, and prints
 * rate lists of either one category or all of them. The constructor builds both panels and then
 * opens the category rows; from there the category's code box drives the rest, as a change of its
 * text reloads the services under that code. Each panel hands the shared window a set of hooks for
 * starting, checking and deleting a row, and these read the controls when they run. The service
 * panel is usable only while the category above it is stored and unchanged.
 */
#include "masters/modifyservices.h"

#include "masters/catalogueeditor.h"
#include "masters/cataloguequeries.h"
#include "masters/cataloguereports.h"
#include "masters/inventorycatalogue.h"
#include "platform/ui/boxfilters.h"
#include "platform/ui/geometry.h"
#include "platform/ui/windowregistry.h"
#include "domain/session.h"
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

// The constant exists for its initialiser: add() runs during static initialisation and registers a
// function that creates the window on request.
const bool registeredModifyServices = WindowRegistry::add(
    QStringLiteral("ModifyServices"), WindowKind::Modal, [] { return new ModifyServices; });

using CatalogueEditor::makeBox;
using CatalogueEditor::makeButton;
using CatalogueEditor::makeLabel;

} // namespace

ModifyServices::ModifyServices(QWidget *parent) : CatalogueWindow(parent, false)
{
    Label1 =
        setUpPlacedWindow(QStringLiteral("ModifyServices"), QStringLiteral("Chart of Services"),
                          12000, 8040, QStringLiteral("CHART OF SERVICES"));
    buildCategoryPanel();
    buildServicePanel();
    SCFrame = CatalogueEditor::makeKeyHint(this, 7620);

    // Opened after both panels are built, because a change of the category boxes calls loadItems()
    // and EnableLevel3Frame(), and these need the service panel and SCFrame.
    mSubCategories->open(SignedIn::connection(), serviceSubCategories().sql, {},
                         LockType::ReadOnly);
    // If there is no category the code box stays empty and sends no textChanged, so the service
    // panel gets its first state from this call.
    loadItems(SubCatCode->text());
}

ModifyServices::~ModifyServices()
{
    // Called in this destructor and not left to the base class: here the overrides still resolve
    // to this class and CSRst still exists.
    unload();
}

bool ModifyServices::categoryAdding() const
{
    return mSubCategories->adding();
}

bool ModifyServices::serviceAdding() const
{
    return mItems->adding();
}

void ModifyServices::buildCategoryPanel()
{
    const CatalogueEditor::GroupPanel panel = CatalogueEditor::makeGroupPanel(
        this, QStringLiteral("Service Categories"), 480, QStringLiteral("Category Code"), 2400, 100,
        QStringLiteral("Category Name"), 100, QStringLiteral("SubCatCode"),
        QStringLiteral("SubCatCodeTxt"));
    takeSubCategoryPanel(panel);
    // The list gets its full six elements at once so that the numbers 3 and 5 can be used as
    // indexes. buildServicePanel() fills element 5 by assignment and therefore has to run after
    // this.
    PrintBttn = {nullptr, nullptr,
                 nullptr, makeButton(L2Frame, QStringLiteral("Rate List"), 10400, 1080, 1200),
                 nullptr, nullptr};

    GroupHooks hooks;
    hooks.begin = [this] { SubCatCode->setFocus(); };
    hooks.check = [](const InventoryCatalogue::GroupEdit &edit) {
        return InventoryCatalogue::checkServiceCategory(SignedIn::connection(), edit);
    };
    // The category rows are opened read-only, so a save goes through this function and not through
    // the record set.
    hooks.write = [](const InventoryCatalogue::GroupEdit &edit, QString *error) {
        return InventoryCatalogue::saveServiceCategory(SignedIn::connection(), edit, error);
    };
    hooks.guard = [](const QString &code) {
        return InventoryCatalogue::serviceCategoryDeleteGuard(SignedIn::connection(), code);
    };
    hooks.question = QStringLiteral("Are you sure, you want to delete this selected category?");
    // The flag is ignored because EnableLevel3Frame() asks the category panel itself whether an
    // edit is pending.
    hooks.editing = [this](bool) { EnableLevel3Frame(); };
    setUpSubCategoryPanel(hooks);

    // textChanged comes for typed characters as well as for a move to another row, so the list
    // follows the code box at every keystroke.
    connect(SubCatCode, &QLineEdit::textChanged, this, [this] { loadItems(SubCatCode->text()); });
    connect(SubCatCodeTxt, &QLineEdit::textChanged, this, &ModifyServices::EnableLevel3Frame);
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

    // Element 7 is missing from this list because the description needs several lines; it is the
    // separate InvTxt7 below, which the shared item code does not fill or read.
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
    // Tab moves on to the next field instead of entering a tab character; otherwise the tab order
    // set below would end in this box.
    InvTxt7->setTabChangesFocus(true);
    placeTwips(InvTxt7, 6100, 1560, 5500, 900);
    for (int element : {3, 6, 8})
        acceptNumericKeysOnly(InvTxt[element]);

    CatalogueEditor::makeTaxChoice(L3Frame, 7200, 8200, 3360, Tax1Frame, T1, Tax1Lbl);
    CatalogueEditor::makeTaxChoice(L3Frame, 7200, 8200, 3870, Tax2Frame, T2, Tax2Lbl);
    StatusOpt = new QCheckBox(QStringLiteral("Inactive Service"), L3Frame);
    placeTwips(StatusOpt, 6100, 4380, 2400, 285);
    makeHiddenItemBoxes();

    chainTabOrder({L3List, InvTxt[0], InvTxt[1], InvTxt7, InvTxt[3], InvTxt[4], InvTxt[8], T1[0],
                   T1[1], InvTxt[6], T2[0], T2[1], StatusOpt, AddBttn3, SaveBttn3, CancelBttn3,
                   DelBttn3});

    ItemHooks hooks;
    hooks.fields = {InvTxt7, T2[0], T2[1]};
    // No code is proposed for a service, so the focus goes to the code box for it to be typed.
    hooks.begin = [this] {
        const InventoryCatalogue::ServiceEdit defaults =
            InventoryCatalogue::ServiceEdit::newService();
        showNewItemDefaults(defaults);
        InvTxt7->setPlainText(defaults.description);
        showTaxLabels();
        InvTxt[0]->setFocus();
    };
    hooks.check = [this] {
        return InventoryCatalogue::checkService(SignedIn::connection(), serviceEdit(),
                                                mItems->adding(), mItems->rowCount() > 0,
                                                storedItemCode());
    };
    hooks.values = [this] {
        // The code box can be used as the category's key here because EnableLevel3Frame() disables
        // this panel while that box holds an unsaved change.
        return InventoryCatalogue::serviceValues(serviceEdit(), SubCatCode->text());
    };
    hooks.guard = [this](const QString &code, const QString &name) {
        return InventoryCatalogue::serviceDeleteGuard(SignedIn::connection(), code, name,
                                                      mSubCategories->storedKey().toString());
    };
    hooks.question =
        QStringLiteral("Are you sure, you want to delete this selected inventory service, ");
    setUpItemPanel(hooks);
    connect(PrintBttn[5], &QPushButton::clicked, this, [this] { print(5); });
}

// ---- cascade ----------------------------------------------------------------------------

void ModifyServices::EnableLevel3Frame()
{
    // A service is filed under its category's code: while that category is being added or its
    // code or name changed, the service panel waits for the category's Save or Cancel.
    const bool enabled = mSubCategories->rowCount() > 0 && !mSubCategories->edited();
    // Disabling the frame disables the list, boxes and buttons inside it together. With no
    // category at all there is nothing to file a service under, so the panel rests then too.
    L3Frame->setEnabled(enabled);
    SCFrame->setVisible(enabled);
}

void ModifyServices::showItemFields()
{
    const bool hasRow = showCommonItemFields();
    InvTxt7->setPlainText(hasRow ? InvRst.value(QStringLiteral("Description")).toString()
                                 : QString());
    showTaxLabels();
}

InventoryCatalogue::ServiceEdit ModifyServices::serviceEdit() const
{
    InventoryCatalogue::ServiceEdit edit;
    readCommonItemFields(edit);
    edit.description = InvTxt7->toPlainText();
    return edit;
}

// Both rate lists share one layout and differ only in the query: element 5 limits it to the code
// in the category box. CSRst is a member so that the rows outlive this call.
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
