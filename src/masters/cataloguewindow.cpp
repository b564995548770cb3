/*
 * Links two panels: a list of sub-categories and the items of the current one. The constructor
 * makes the panels; a derived window builds the controls and then passes its hooks to the two
 * set-up methods, which use those controls at once and so must run after them. Showing a
 * sub-category fills its boxes and, when its code equals the text already there, reads the items
 * directly. A save gathers the box texts into a struct, with the stored code beside the typed one,
 * so that a changed code can still be traced to its row.
 */
#include "masters/cataloguewindow.h"

#include "base/formats.h"
#include "masters/cataloguequeries.h"
#include "masters/catalogueeditor.h"
#include "masters/inventorycatalogue.h"
#include "platform/ui/boxfilters.h"
#include "domain/session.h"
#include "shell/parent.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace meridex {

namespace {

const QString Rate = QStringLiteral("0.00;(0.00)");

} // namespace

CatalogueWindow::CatalogueWindow(QWidget *parent, bool welcomeFigures)
    : MasterEditor(parent), mWelcomeFigures(welcomeFigures)
{
    // Both panels are made here because setUpSubCategoryPanel names mItems as a dependent and
    // would otherwise pass on a null pointer.
    mSubCategories = newPanel();
    mItems = newPanel();
}

CatalogueWindow::~CatalogueWindow() = default;

void CatalogueWindow::takeSubCategoryPanel(const CatalogueEditor::GroupPanel &panel)
{
    takeLevel2(panel);
    Label8 = panel.codeLabel;
    SubCatCode = panel.code;
    Label9 = panel.nameLabel;
    SubCatCodeTxt = panel.name;
}

void CatalogueWindow::makeItemBoxes(std::initializer_list<ItemField> fields, int last,
                                    QList<QLabel *> &labels)
{
    // The null entries keep list index and element number equal, so InvTxt[8] is element 8 even
    // when element 7 has no box. This holds only if InvTxt is empty on entry and no field's
    // element exceeds last. Code that walks the list must test for null.
    for (int i = 0; i <= last; ++i)
        InvTxt << nullptr;
    for (const ItemField &field : fields) {
        // The caption sits 30 below the box's top and ends 100 before its left edge: 4100 + 1900 =
        // 6000 against 6100.
        labels << CatalogueEditor::makeLabel(L3Frame, QString::fromLatin1(field.caption), 4100,
                                             field.top + 30, 1900);
        QLineEdit *box =
            CatalogueEditor::makeBox(L3Frame, 6100, field.top, field.width, field.maxLength);
        box->setObjectName(QStringLiteral("InvTxt%1").arg(field.element));
        selectAllOnFocus(box);
        InvTxt[field.element] = box;
    }
}

// showCommonItemFields writes to these boxes without a null test, so they must be made before the
// first item is shown. L3Frame owns them.
void CatalogueWindow::makeHiddenItemBoxes()
{
    Rt1Opt = new QCheckBox(L3Frame);
    Rt2Opt = new QCheckBox(L3Frame);
    VM = new QCheckBox(L3Frame);
    for (QCheckBox *hidden : {Rt1Opt, Rt2Opt, VM})
        hidden->hide();
}

void CatalogueWindow::setUpSubCategoryPanel(const GroupHooks &hooks)
{
    MasterPanel::Setup panel(SubCatRst, L2List, QStringLiteral("SubCatName"),
                             QStringLiteral("SubCatID"), L2Frame, AddBttn2, SaveBttn2, CancelBttn2,
                             DelBttn2);
    panel.fields = {SubCatCode, SubCatCodeTxt};
    panel.dependents = {mItems};
    panel.show = [this] { showSubCategory(); };
    panel.begin = hooks.begin;
    // The hook is copied into the lambda, as are those below, because hooks is only a reference
    // and may be gone by the time the button is pressed.
    panel.check = [this, check = hooks.check] {
        return check(groupEdit(mSubCategories, SubCatCode, SubCatCodeTxt));
    };
    // The key handed back is the typed code, while the edit also carries the stored one. Changing
    // A1 to A2 gives key A2 and storedCode A1.
    panel.write = [this, write = hooks.write](QVariant *key, QString *error) {
        const InventoryCatalogue::GroupEdit edit =
            groupEdit(mSubCategories, SubCatCode, SubCatCodeTxt);
        *key = edit.code;
        return write(edit, error);
    };
    panel.guard = [this, guard = hooks.guard] {
        return guard(mSubCategories->storedKey().toString());
    };
    panel.question = [question = hooks.question] { return question; };
    // Deletes by the stored key, not by the text in SubCatCode, so an unsaved change in the box
    // cannot point the delete at another row.
    panel.remove = [this](QString *error) {
        return InventoryCatalogue::deleteSubCategory(SignedIn::connection(),
                                                     mSubCategories->storedKey().toString(), error);
    };
    panel.editing = hooks.editing;
    mSubCategories->setUp(panel);
}

void CatalogueWindow::setUpItemPanel(const ItemHooks &hooks)
{
    MasterPanel::Setup panel(InvRst, L3List, QStringLiteral("ItemName"), QStringLiteral("ItemCode"),
                             L3Frame, AddBttn3, SaveBttn3, CancelBttn3, DelBttn3);
    for (QLineEdit *box : std::as_const(InvTxt)) {
        // isHidden rather than isVisible: a box in a window not yet shown is not visible, yet it
        // is not hidden either, and must be kept. A window that does without a box has to hide it
        // before this call.
        if (box && !box->isHidden())
            panel.fields << box;
    }
    for (QRadioButton *option : std::as_const(T1))
        panel.fields << option;
    panel.fields << StatusOpt << hooks.fields;
    panel.focusAfterSave = AddBttn3;
    panel.show = [this] { showItemFields(); };
    panel.begin = hooks.begin;
    panel.check = hooks.check;
    // The values are read once, so the key and the saved item come from the same reading of the
    // boxes.
    panel.write = [this, values = hooks.values](QVariant *key, QString *error) {
        const InventoryCatalogue::ItemValues item = values();
        *key = item.itemCode;
        return InventoryCatalogue::saveItem(SignedIn::connection(), item, mItems->adding(),
                                            storedItemCode(), error);
    };
    panel.guard = [this, guard = hooks.guard] {
        return guard(mItems->storedKey().toString(),
                     mItems->stored(QStringLiteral("ItemName")).toString());
    };
    // Built when asked, not at set-up, since the name belongs to the row current at that moment.
    // It is the stored name, whatever the box now says.
    panel.question = [this, question = hooks.question]() -> QString {
        return question + mItems->stored(QStringLiteral("ItemName")).toString()
               + QStringLiteral("?");
    };
    panel.remove = [this](QString *error) {
        return InventoryCatalogue::deleteItem(SignedIn::connection(),
                                              mItems->storedKey().toString(), error);
    };
    panel.editing = [this](bool editing) { setItemEditing(editing); };
    mItems->setUp(panel);
    setKeyPanel(mItems);

    // The tax labels depend on the choices and on the unit, so a change to either refreshes them.
    // Element 4 must therefore have a box in each window that calls this.
    for (QRadioButton *option : T1 + T2)
        connect(option, &QRadioButton::toggled, this, &CatalogueWindow::showTaxLabels);
    connect(InvTxt[4], &QLineEdit::textChanged, this, &CatalogueWindow::showTaxLabels);
}

void CatalogueWindow::showSubCategory()
{
    // With no row both texts become empty, and an empty code leads to an empty item list, so items
    // of an earlier sub-category do not linger.
    const bool hasRow = mSubCategories->hasRow();
    SubCatCodeTxt->setText(hasRow ? SubCatRst.value(QStringLiteral("SubCatName")).toString()
                                  : QString());
    const QString code =
        hasRow ? SubCatRst.value(QStringLiteral("SubCatID")).toString() : QString();
    // The comparison is needed because setText emits no textChanged when the text stays the same.
    if (code == SubCatCode->text())
        loadItems(code); // the same text: the item list is read again all the same
    else
        SubCatCode->setText(code);
}

void CatalogueWindow::loadItems(const QString &code)
{
    // An empty code binds null, which matches no row.
    const BoundQuery items = itemsOfSubCategory(code.isEmpty() ? QVariant() : QVariant(code));
    mItems->open(SignedIn::connection(), items.sql, items.params, LockType::ReadOnly);
    // Comes after the open so that the window's override sees the new rows and not the previous
    // ones.
    EnableLevel3Frame();
}

InventoryCatalogue::GroupEdit
CatalogueWindow::groupEdit(const MasterPanel *panel, const QLineEdit *code, const QLineEdit *name)
{
    InventoryCatalogue::GroupEdit edit;
    edit.adding = panel->adding();
    // Tells whether the list has rows at all, which is separate from adding: a first sub-category
    // is added with hasRow false.
    edit.hasRow = panel->rowCount() > 0;
    edit.storedCode = edit.adding ? QString() : panel->storedKey().toString();
    edit.code = code->text();
    edit.name = name->text();
    return edit;
}

bool CatalogueWindow::showCommonItemFields()
{
    const bool hasRow = mItems->hasRow();
    // Without a current row each value is an invalid QVariant, which reads as empty text or false.
    // The boxes are then cleared and both tax choices fall to index 1.
    const auto value = [this, hasRow](const char *column) {
        return hasRow ? InvRst.value(QString::fromLatin1(column)) : QVariant();
    };
    InvTxt[0]->setText(value("ItemCode").toString());
    InvTxt[1]->setText(value("ItemName").toString());
    InvTxt[3]->setText(CatalogueEditor::numberText(value("SellingPrice")));
    InvTxt[4]->setText(value("Unit").toString());
    // The numbering runs against the tax order: element 8 is the first tax rate and element 6 the
    // second. The read and default methods below keep the same pairing.
    InvTxt[8]->setText(Formats::format(value("Tax1Rate"), Rate));
    InvTxt[6]->setText(Formats::format(value("Tax2Rate"), Rate));
    StatusOpt->setChecked(value("Status").toBool());
    Rt1Opt->setChecked(value("Tax1RateType").toBool());
    Rt2Opt->setChecked(value("Tax2RateType").toBool());
    VM->setChecked(value("ValuationType").toBool());
    // A true flag selects index 0, the percentage, and a false one index 1, the amount.
    T1[Rt1Opt->isChecked() ? 0 : 1]->setChecked(true);
    T2[Rt2Opt->isChecked() ? 0 : 1]->setChecked(true);
    return hasRow;
}

void CatalogueWindow::showTaxLabels()
{
    Tax1Lbl->setText(CatalogueEditor::taxLabel(T1[0]->isChecked(), InvTxt[4]->text()));
    Tax2Lbl->setText(CatalogueEditor::taxLabel(T2[0]->isChecked(), InvTxt[4]->text()));
}

// Texts are passed on as typed, without parsing. The tax kinds come from the radio buttons, not
// from the hidden boxes, which keep what the row held. A ticked StatusOpt means inactive.
void CatalogueWindow::readCommonItemFields(InventoryCatalogue::CatalogueEntry &entry) const
{
    entry.code = InvTxt[0]->text();
    entry.name = InvTxt[1]->text();
    entry.sellingPrice = InvTxt[3]->text();
    entry.unit = InvTxt[4]->text();
    entry.tax1Rate = InvTxt[8]->text();
    entry.tax1Percent = T1[0]->isChecked();
    entry.tax2Rate = InvTxt[6]->text();
    entry.tax2Percent = T2[0]->isChecked();
    entry.inactive = StatusOpt->isChecked();
}

void CatalogueWindow::showNewItemDefaults(const InventoryCatalogue::CatalogueEntry &defaults)
{
    InvTxt[0]->setText(defaults.code);
    InvTxt[1]->setText(defaults.name);
    InvTxt[3]->setText(defaults.sellingPrice);
    InvTxt[4]->setText(defaults.unit);
    InvTxt[8]->setText(defaults.tax1Rate);
    InvTxt[6]->setText(defaults.tax2Rate);
    T1[defaults.tax1Percent ? 0 : 1]->setChecked(true);
    T2[defaults.tax2Percent ? 0 : 1]->setChecked(true);
    StatusOpt->setChecked(defaults.inactive);
}

QString CatalogueWindow::storedItemCode() const
{
    return mItems->adding() ? QString() : mItems->storedKey().toString();
}

void CatalogueWindow::setItemEditing(bool editing)
{
    // Keeps the sub-category from being changed during an item edit, which would reload the item
    // rows under it. An override that still needs this must call the base method.
    L2Frame->setEnabled(!editing);
}

void CatalogueWindow::unloaded()
{
    CatalogueEditor::reloadItemList(mWelcomeFigures);
}

} // namespace meridex
