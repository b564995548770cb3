#include "masters/cataloguewindow.h"

#include "domain/formats.h"
#include "masters/catalogueeditor.h"
#include "masters/inventorycatalogue.h"
#include "masters/masterwidgets.h"
#include "platform/ui/boxfilters.h"
#include "shell/parent.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace meridex {

namespace {

Connection &db()
{
    return Parent::instance()->MDXconn;
}

const QString ItemQuery = QStringLiteral("SELECT * FROM StockLevel3 WHERE SubCatID = ? COLLATE NOCASE ORDER BY ItemCode");
const QString Rate = QStringLiteral("0.00;(0.00)");

} // namespace

// ---- the window ----------------------------------------------------------------------------

CatalogueWindow::CatalogueWindow(QWidget *parent, bool welcomeFigures)
    : MasterEditor(parent)
    , mWelcomeFigures(welcomeFigures)
{
    mSubCategories.rows = &SubCatRst;
    mSubCategories.displayField = QStringLiteral("SubCatName");
    mSubCategories.keyField = QStringLiteral("SubCatID");
    mSubCategories.show = [this] { showSubCategory(); };
    mItems.rows = &InvRst;
    mItems.displayField = QStringLiteral("ItemName");
    mItems.keyField = QStringLiteral("ItemCode");
    mItems.show = [this] { showItemFields(); };
}

CatalogueWindow::~CatalogueWindow() = default;

void CatalogueWindow::takeSubCategoryPanel(const CatalogueEditor::GroupPanel &panel)
{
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
    mSubCategories.list = L2List;
    mSubCategories.add = AddBttn2;
    mSubCategories.del = DelBttn2;
    mSubCategories.follow();
}

void CatalogueWindow::makeItemBoxes(std::initializer_list<ItemField> fields, int last, QList<QLabel *> &labels)
{
    for (int i = 0; i <= last; ++i)
        InvTxt << nullptr;
    for (const ItemField &field : fields) {
        labels << CatalogueEditor::makeLabel(L3Frame, QString::fromLatin1(field.caption), 4100, field.top + 30, 1900);
        QLineEdit *box = CatalogueEditor::makeBox(L3Frame, 6100, field.top, field.width, field.maxLength);
        box->setObjectName(QStringLiteral("InvTxt%1").arg(field.element));
        selectAllOnFocus(box);
        InvTxt[field.element] = box;
    }
}

void CatalogueWindow::makeHiddenItemBoxes()
{
    Rt1Opt = new QCheckBox(L3Frame);
    Rt2Opt = new QCheckBox(L3Frame);
    VM = new QCheckBox(L3Frame);
    for (QCheckBox *hidden : {Rt1Opt, Rt2Opt, VM})
        hidden->hide();
}

void CatalogueWindow::connectItemPanel(const std::function<void()> &add, const std::function<void()> &save,
                                       const std::function<void()> &del)
{
    mItems.list = L3List;
    mItems.add = AddBttn3;
    mItems.del = DelBttn3;
    mItems.follow();
    for (QRadioButton *option : T1 + T2)
        connect(option, &QRadioButton::toggled, this, &CatalogueWindow::showTaxLabels);
    connect(InvTxt[4], &QLineEdit::textChanged, this, &CatalogueWindow::showTaxLabels);
    connect(AddBttn3, &QPushButton::clicked, this, add);
    connect(SaveBttn3, &QPushButton::clicked, this, save);
    connect(CancelBttn3, &QPushButton::clicked, this, &CatalogueWindow::cancelItemEdit);
    connect(DelBttn3, &QPushButton::clicked, this, del);
    MasterWidgets::installPanelKeys(this, {L3Frame, [this] { return mItems.adding; }, add, save,
                                           [this] { cancelItemEdit(); }});
}

void CatalogueWindow::showSubCategory()
{
    mSubCategories.selectCurrent();
    const bool hasRow = !SubCatRst.eof() && !SubCatRst.bof();
    SubCatCodeTxt->setText(hasRow ? SubCatRst.value(QStringLiteral("SubCatName")).toString() : QString());
    const QString code = hasRow ? SubCatRst.value(QStringLiteral("SubCatID")).toString() : QString();
    if (code == SubCatCode->text())
        loadItems(code); // the same text: the item list is read again all the same
    else
        SubCatCode->setText(code);
}

void CatalogueWindow::loadItems(const QString &code)
{
    // An empty code binds null, which matches no row.
    QString error;
    InvRst.open(db(), ItemQuery, {code.isEmpty() ? QVariant() : QVariant(code)}, LockType::ReadOnly, &error);
    mItems.fill();
    InvRst.moveFirst();
    showItemFields();
    EnableLevel3Frame();
}

InventoryCatalogue::GroupEdit CatalogueWindow::subCategoryEdit() const
{
    InventoryCatalogue::GroupEdit edit;
    edit.adding = mSubCategories.adding;
    edit.hasRow = SubCatRst.recordCount() > 0;
    edit.storedCode = edit.adding ? QString() : mSubCategories.storedKey();
    edit.code = SubCatCode->text();
    edit.name = SubCatCodeTxt->text();
    return edit;
}

bool CatalogueWindow::showCommonItemFields()
{
    const bool hasRow = !InvRst.eof() && !InvRst.bof();
    const auto value = [this, hasRow](const char *column) {
        return hasRow ? InvRst.value(QString::fromLatin1(column)) : QVariant();
    };
    mItems.selectCurrent();
    InvTxt[0]->setText(value("ItemCode").toString());
    InvTxt[1]->setText(value("ItemName").toString());
    InvTxt[3]->setText(CatalogueEditor::numberText(value("SellingPrice")));
    InvTxt[4]->setText(value("Unit").toString());
    InvTxt[8]->setText(Formats::format(value("Tax1Rate"), Rate));
    InvTxt[6]->setText(Formats::format(value("Tax2Rate"), Rate));
    StatusOpt->setChecked(value("Status").toBool());
    Rt1Opt->setChecked(value("Tax1RateType").toBool());
    Rt2Opt->setChecked(value("Tax2RateType").toBool());
    VM->setChecked(value("ValuationType").toBool());
    T1[Rt1Opt->isChecked() ? 0 : 1]->setChecked(true);
    T2[Rt2Opt->isChecked() ? 0 : 1]->setChecked(true);
    return hasRow;
}

void CatalogueWindow::showTaxLabels()
{
    Tax1Lbl->setText(CatalogueEditor::taxLabel(T1[0]->isChecked(), InvTxt[4]->text()));
    Tax2Lbl->setText(CatalogueEditor::taxLabel(T2[0]->isChecked(), InvTxt[4]->text()));
}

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

void CatalogueWindow::writeItem(const InventoryCatalogue::ItemValues &values, const QString &code,
                                bool tax1Percent, bool tax2Percent, bool weightedAverage)
{
    Rt1Opt->setChecked(tax1Percent);
    Rt2Opt->setChecked(tax2Percent);
    VM->setChecked(weightedAverage);
    QString error;
    const bool written = InventoryCatalogue::saveItem(db(), values, mItems.adding, storedItemCode(), &error);
    if (!mItems.saved(this, written, error, code))
        return;
    setItemEditing(false);
    AddBttn3->setFocus();
}

QString CatalogueWindow::storedItemCode() const
{
    return mItems.adding ? QString() : mItems.storedKey();
}

void CatalogueWindow::beginItemAdd()
{
    mItems.beginAdd();
    setItemEditing(true);
}

void CatalogueWindow::cancelItemEdit()
{
    if (!mItems.cancel(this))
        return;
    setItemEditing(false);
    L3List->setFocus();
}

void CatalogueWindow::deleteItemRow(const std::function<CheckResult(const QString &, const QString &)> &guard,
                                    const QString &question)
{
    const QString code = mItems.storedKey();
    const QString name = CatalogueEditor::stored(InvRst, QStringLiteral("ItemName")).toString();
    mItems.erase(this, guard(code, name), question + name + QStringLiteral("?"),
                 [](const QString &stored, QString *error) { return InventoryCatalogue::deleteItem(db(), stored, error); });
}

void CatalogueWindow::setItemEditing(bool editing)
{
    mItems.setBrowsing(!editing);
    L2Frame->setEnabled(!editing);
}

void CatalogueWindow::closeEvent(QCloseEvent *event)
{
    unload();
    QDialog::closeEvent(event);
}

void CatalogueWindow::unload()
{
    if (mUnloaded)
        return;
    mUnloaded = true;
    // Unsaved changes and pending rows are dropped, never saved by closing.
    InvRst.close();
    SubCatRst.close();
    closeOwnRows();
    CatalogueEditor::reloadItemList(mWelcomeFigures);
}

} // namespace meridex
