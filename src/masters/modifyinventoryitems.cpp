// The item panel of the catalogue editor and its print buttons.
#include "masters/modifyinventory.h"

#include "masters/catalogueeditor.h"
#include "masters/cataloguereports.h"
#include "masters/chartofinventory.h"
#include "masters/inventorycatalogue.h"
#include "platform/ui/boxfilters.h"
#include "platform/ui/chosenentry.h"
#include "platform/ui/geometry.h"
#include "domain/session.h"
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

// The boxes have to exist before the key filters, the tab chain and the hooks refer to them, and
// setUpItemPanel() comes after the hooks are filled in.
void ModifyInventory::buildItemPanel()
{
    using CatalogueEditor::makeButton;
    L3Frame = new QGroupBox(QStringLiteral("List of Inventory Items"), this);
    placeTwips(L3Frame, 120, 3720, 11760, 5760);
    L3List = new QListWidget(L3Frame);
    placeTwips(L3List, 120, 270, 3800, 5370);

    FindBttn = makeButton(L3Frame, QStringLiteral("Find"), 4100, 270, 900);
    AddBttn3 = makeButton(L3Frame, QStringLiteral("Add"), 5100, 270);
    SaveBttn3 = makeButton(L3Frame, QStringLiteral("Save"), 6200, 270);
    CancelBttn3 = makeButton(L3Frame, QStringLiteral("Cancel"), 7300, 270);
    DelBttn3 = makeButton(L3Frame, QStringLiteral("Delete"), 8400, 270);
    // These are appended, so they become elements 4 and 5, as print() expects, provided the
    // category and sub-category panels have each added their two buttons first.
    PrintBttn << makeButton(L3Frame, QStringLiteral("Chart"), 9500, 270, 1000)
              << makeButton(L3Frame, QStringLiteral("Price List"), 10550, 270, 1100);

    // Element 6 (the excise duty rate) is kept but not shown.
    makeItemBoxes({{0, "Item Code", 780, 2400, 255},
                   {1, "Item Name", 1170, 5500, 255},
                   {7, "Item Description", 1560, 5500, 0},
                   {10, "Rack No.", 2340, 1600, 14},
                   {2, "Purchase Price", 2730, 1600, 14},
                   {3, "Selling Price", 3120, 1600, 14},
                   {4, "Measurement Unit", 3510, 1600, 10},
                   {5, "Re-Order Quantity", 3900, 1600, 14},
                   {8, "Sales Tax Rate", 4290, 1000, 8},
                   {6, "Excise Duty Rate", 4290, 1000, 8},
                   {9, "Valuation Cost", 5310, 1600, 14}},
                  10, ItemLabels);
    for (int element : {2, 3, 5, 6, 8, 9})
        acceptNumericKeysOnly(InvTxt[element]);
    InvTxt[0]->setReadOnly(true);

    ItemLabels << CatalogueEditor::makeLabel(L3Frame, QStringLiteral("Brand Name"), 4100, 1980,
                                             1900);
    BrandList = new QComboBox(L3Frame);
    BrandList->setObjectName(QStringLiteral("BrandList"));
    // Editable so that a brand can be typed, while NoInsert keeps typed text from becoming a list
    // entry without an id; itemEdit() hands over the text and the matching id separately.
    BrandList->setEditable(true);
    BrandList->setInsertPolicy(QComboBox::NoInsert);
    placeTwips(BrandList, 6100, 1950, 3500, 315);

    CatalogueEditor::makeTaxChoice(L3Frame, 7200, 8200, 4290, Tax1Frame, T1, Tax1Lbl);
    CatalogueEditor::makeTaxChoice(L3Frame, 7200, 8200, 4290, Tax2Frame, T2, Tax2Lbl);
    // The excise duty is kept by this panel but not shown.
    InvTxt[6]->hide();
    // Labels are counted by their place in the makeItemBoxes() list, not by element: the excise
    // duty is element 6 but tenth in the list, hence at(9). Moving an entry in that list means
    // changing this index.
    ItemLabels.at(9)->hide();
    Tax2Frame->hide();
    Tax2Lbl->hide();

    // The valuation's label stands with the other fields' labels; its frame, like the tax
    // rate's, holds only the two choices.
    ItemLabels << CatalogueEditor::makeLabel(L3Frame, QStringLiteral("Cost Valuation Method"), 4100,
                                             4830, 1900);
    CostFrame = new QGroupBox(L3Frame);
    placeTwips(CostFrame, 6100, 4680, 5500, 450);
    CostOpt << new QRadioButton(QStringLiteral(" Weighted Average Price"), CostFrame)
            << new QRadioButton(QStringLiteral("Manual Valuation Cost"), CostFrame);
    placeTwips(CostOpt[0], 120, 135, 2600, 285);
    placeTwips(CostOpt[1], 2800, 135, 2600, 285);
    // The toggled connection is made further down, so this first check does not reach it and the
    // cost box has to be made read-only by hand.
    CostOpt[0]->setChecked(true);
    InvTxt[9]->setReadOnly(true);

    StatusOpt = new QCheckBox(QStringLiteral("Inactive Item"), L3Frame);
    placeTwips(StatusOpt, 8200, 5310, 2000, 285);
    makeHiddenItemBoxes();

    // Tab order: list, code, name, description, brand, rack, prices, unit, reorder level, rate,
    // its kind, valuation, cost, inactive mark, then the buttons.
    chainTabOrder({L3List,    InvTxt[0],  InvTxt[1],   InvTxt[7], BrandList, InvTxt[10],
                   InvTxt[2], InvTxt[3],  InvTxt[4],   InvTxt[5], InvTxt[8], T1[0],
                   T1[1],     CostOpt[0], CostOpt[1],  InvTxt[9], StatusOpt, FindBttn,
                   AddBttn3,  SaveBttn3,  CancelBttn3, DelBttn3});

    ItemHooks hooks;
    hooks.fields = {BrandList, CostOpt[0], CostOpt[1]};
    hooks.begin = [this] { beginItem(); };
    hooks.check = [this] { return checkItem(); };
    // Both codes are read when the hook runs, not when it is built, so the item is filed under
    // what the two upper panels show at that moment.
    hooks.values = [this] {
        return InventoryCatalogue::itemValues(itemEdit(), CatCode->text(), SubCatCode->text());
    };
    hooks.guard = [](const QString &code, const QString &name) {
        return InventoryCatalogue::itemDeleteGuard(SignedIn::connection(), code, name);
    };
    hooks.question =
        QStringLiteral("Are you sure, you want to delete this selected inventory item, ");
    setUpItemPanel(hooks);

    // The two radio buttons share a parent and so exclude each other; listening to the first
    // covers a change either way.
    connect(CostOpt[0], &QRadioButton::toggled, this,
            [this](bool weighted) { InvTxt[9]->setReadOnly(weighted); });
    connect(FindBttn, &QPushButton::clicked, this, [this] {
        auto *browser = new ChartofInventory(this, this);
        browser->setAttribute(Qt::WA_DeleteOnClose);
        browser->open();
    });
    // The element is captured by value, so each button passes its own number to print().
    for (int element = 0; element < PrintBttn.size(); ++element)
        connect(PrintBttn[element], &QPushButton::clicked, this,
                [this, element] { print(element); });
}

// Without a current row value() yields a null QVariant, so the boxes are emptied rather than left
// with the previous item's data.
void ModifyInventory::showItemFields()
{
    const bool hasRow = showCommonItemFields();
    const auto value = [this, hasRow](const char *column) {
        return hasRow ? InvRst.value(QString::fromLatin1(column)) : QVariant();
    };
    InvTxt[7]->setText(value("Description").toString());
    InvTxt[10]->setText(value("Rack").toString());
    InvTxt[2]->setText(CatalogueEditor::numberText(value("PurchasePrice")));
    InvTxt[5]->setText(CatalogueEditor::numberText(value("ReorderLevel")));
    InvTxt[9]->setText(CatalogueEditor::numberText(value("ValuationCost2")));
    // findData() returns -1 when the item's brand is not in the list; the edit text is then
    // cleared too, so that no earlier brand name stands beside this item.
    const int brand = BrandList->findData(value("BrandID"));
    BrandList->setCurrentIndex(brand);
    if (brand < 0)
        BrandList->setEditText(QString());
    setValuationChoice(VM->isChecked());
    showTaxLabels();
}

// The toggled signal comes only when the choice really changes, so the read-only state is set here
// as well: going from one manually valued item to another emits nothing.
void ModifyInventory::setValuationChoice(bool weightedAverage)
{
    CostOpt[weightedAverage ? 0 : 1]->setChecked(true);
    InvTxt[9]->setReadOnly(weightedAverage);
}

// While an item is being edited the top panel and Find rest, since either could lead to another
// category or item, and the values hook reads CatCode at the time of saving.
void ModifyInventory::setItemEditing(bool editing)
{
    CatalogueWindow::setItemEditing(editing);
    FindBttn->setEnabled(!editing);
    L1Frame->setEnabled(!editing);
}

// Shows the defaults of a new item together with a code proposed from the sub-category's code and
// the codes already listed. That code is read-only, so typing starts at the name.
void ModifyInventory::beginItem()
{
    const InventoryCatalogue::ItemEdit defaults = InventoryCatalogue::ItemEdit::newItem(
        InventoryCatalogue::proposeChildCode(SubCatCode->text(), mItems->keys(), 4));
    showNewItemDefaults(defaults);
    InvTxt[7]->setText(defaults.description);
    InvTxt[10]->setText(defaults.rack);
    BrandList->setCurrentIndex(BrandList->findData(*defaults.brandId));
    InvTxt[2]->setText(defaults.purchasePrice);
    InvTxt[5]->setText(defaults.reorderLevel);
    InvTxt[9]->setText(defaults.valuationCost);
    setValuationChoice(defaults.weightedAverage);
    showTaxLabels();
    InvTxt[1]->setFocus();
}

InventoryCatalogue::ItemEdit ModifyInventory::itemEdit() const
{
    InventoryCatalogue::ItemEdit edit;
    readCommonItemFields(edit);
    edit.description = InvTxt[7]->text();
    edit.brandText = BrandList->currentText();
    // A typed brand that matches no entry gives a negative index and leaves brandId as ItemEdit
    // sets it up, while brandText still carries the words, so the check can tell an unknown brand
    // from an empty box.
    const int brand = chosenEntry(BrandList, Qt::MatchFixedString);
    if (brand >= 0)
        edit.brandId = BrandList->itemData(brand).toLongLong();
    edit.rack = InvTxt[10]->text();
    edit.purchasePrice = InvTxt[2]->text();
    edit.reorderLevel = InvTxt[5]->text();
    edit.valuationCost = InvTxt[9]->text();
    edit.weightedAverage = CostOpt[0]->isChecked();
    return edit;
}

CheckResult ModifyInventory::checkItem() const
{
    CheckResult refusal =
        InventoryCatalogue::checkItem(SignedIn::connection(), itemEdit(), mItems->adding(),
                                      mItems->rowCount() > 0, storedItemCode());
    // Only the focus target is replaced; the refusal's message stays as it was, and an empty
    // result, meaning no objection, passes through.
    if (refusal && refusal->focus == QLatin1String("InvTxt6"))
        refusal->focus =
            QStringLiteral("InvTxt8"); // the hidden excise duty box: its visible neighbour
    return refusal;
}

// The pair an element belongs to decides how much is printed, its parity the layout. Element 5
// puts both codes into the query and, as 5 % 2 is 1, uses defineStockList2; element 4 prints the
// same rows with defineStockList1. An unknown element returns before CIRst is touched.
void ModifyInventory::print(int element)
{
    ShapedQuery query;
    switch (element) {
    case 0:
    case 1: query = CatalogueReports::chartQuery(); break;
    case 2:
    case 3: query = CatalogueReports::chartQuery(CatCode->text()); break;
    case 4:
    case 5: query = CatalogueReports::chartQuery(CatCode->text(), SubCatCode->text()); break;
    default: return;
    }
    CatalogueEditor::showPrintOut(this, CIRst, query,
                                  element % 2 == 0 ? CatalogueReports::defineStockList1
                                                   : CatalogueReports::defineStockList2);
}

} // namespace meridex
