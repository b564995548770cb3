#include "masters/modifyservices.h"

#include "domain/formats.h"
#include "masters/catalogueeditor.h"
#include "masters/cataloguereports.h"
#include "masters/inventorycatalogue.h"
#include "masters/listbinding.h"
#include "masters/masterwidgets.h"
#include "platform/ui/boxfilters.h"
#include "platform/ui/geometry.h"
#include "platform/ui/listfill.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowregistry.h"
#include "shell/parent.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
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
const QString InvQuery = QStringLiteral("SELECT * FROM StockLevel3 WHERE SubCatID = ? COLLATE NOCASE ORDER BY ItemCode");
const QString Rate = QStringLiteral("0.00;(0.00)");

using CatalogueEditor::makeBox;
using CatalogueEditor::makeButton;
using CatalogueEditor::makeLabel;

} // namespace

ModifyServices::ModifyServices(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ModifyServices"));
    setWindowTitle(QStringLiteral("Chart of Services"));
    setFixedSize(sizeFromTwips(12000, 8040));

    Label1 = CatalogueEditor::makeHeading(this, QStringLiteral("CHART OF SERVICES"));
    buildCategoryPanel();
    buildServicePanel();
    SCFrame = CatalogueEditor::makeKeyHint(this, 7620);
    MasterWidgets::installPanelKeys(this, {L3Frame, [this] { return mAdding[1]; }, [this] { addService(); },
                                           [this] { saveService(); }, [this] { cancelService(); }});

    QString error;
    SubCatRst.open(db(), SubCatQuery, {}, LockType::ReadOnly, &error);
    fillList(L2List, SubCatRst, QStringLiteral("SubCatName"), QStringLiteral("SubCatID"));
    SubCatRst.moveFirst();
    showCategory();
    subCatCodeChanged();
    mAdding[0] = mAdding[1] = false;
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
    PrintBttn = {nullptr, nullptr, nullptr, makeButton(L2Frame, QStringLiteral("Rate List"), 10400, 1080, 1200),
                 nullptr, nullptr};

    CatalogueEditor::followList(L2List, SubCatRst, [this] { showCategory(); });
    connect(SubCatCode, &QLineEdit::textChanged, this, &ModifyServices::subCatCodeChanged);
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

    for (int i = 0; i <= 8; ++i)
        InvTxt << nullptr;
    struct Field
    {
        int element;
        const char *caption;
        int top;
        int width;
        int maxLength;
    };
    static constexpr Field fields[] = {
        {0, "Service Code", 780, 2400, 255}, {1, "Service Name", 1170, 5500, 255},
        {3, "Selling Price", 2580, 1600, 14}, {4, "Measurement Unit", 2970, 1600, 5},
        {8, "Sales Tax Rate", 3360, 1000, 8}, {6, "Excise Duty Rate", 3870, 1000, 8},
    };
    for (const Field &field : fields) {
        CodeLbl << makeLabel(L3Frame, QString::fromLatin1(field.caption), 4100, field.top + 30, 1900);
        QLineEdit *box = makeBox(L3Frame, 6100, field.top, field.width, field.maxLength);
        box->setObjectName(QStringLiteral("InvTxt%1").arg(field.element));
        selectAllOnFocus(box);
        InvTxt[field.element] = box;
    }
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
    Rt1Opt = new QCheckBox(L3Frame);
    Rt2Opt = new QCheckBox(L3Frame);
    VM = new QCheckBox(L3Frame);
    for (QCheckBox *hidden : {Rt1Opt, Rt2Opt, VM})
        hidden->hide();

    const QList<QWidget *> order = {L3List, InvTxt[0], InvTxt[1], InvTxt7, InvTxt[3], InvTxt[4], InvTxt[8], T1[0],
                                    T1[1], InvTxt[6], T2[0], T2[1], StatusOpt, AddBttn3, SaveBttn3, CancelBttn3,
                                    DelBttn3};
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    CatalogueEditor::followList(L3List, InvRst, [this] { showService(); });
    for (QRadioButton *option : T1 + T2)
        connect(option, &QRadioButton::toggled, this, &ModifyServices::showTaxLabels);
    connect(InvTxt[4], &QLineEdit::textChanged, this, &ModifyServices::showTaxLabels);
    connect(AddBttn3, &QPushButton::clicked, this, &ModifyServices::addService);
    connect(SaveBttn3, &QPushButton::clicked, this, &ModifyServices::saveService);
    connect(CancelBttn3, &QPushButton::clicked, this, &ModifyServices::cancelService);
    connect(DelBttn3, &QPushButton::clicked, this, &ModifyServices::deleteService);
    connect(PrintBttn[5], &QPushButton::clicked, this, [this] { print(5); });
}

// ---- cascade ----------------------------------------------------------------------------

void ModifyServices::subCatCodeChanged()
{
    QString error;
    InvRst.open(db(), InvQuery, {SubCatCode->text()}, LockType::ReadOnly, &error);
    fillList(L3List, InvRst, QStringLiteral("ItemName"), QStringLiteral("ItemCode"));
    InvRst.moveFirst();
    showService();
    EnableLevel3Frame();
}

void ModifyServices::EnableLevel3Frame()
{
    // A service is filed under its category's code: while that category is being added or its
    // code or name changed, the service panel waits for the category's Save or Cancel.
    const bool hasRow = SubCatRst.recordCount() > 0 && !SubCatRst.eof();
    const bool categoryEdited = mAdding[0]
        || (hasRow
            && (SubCatCode->text() != CatalogueEditor::stored(SubCatRst, QStringLiteral("SubCatID")).toString()
                || SubCatCodeTxt->text() != CatalogueEditor::stored(SubCatRst, QStringLiteral("SubCatName")).toString()));
    const bool enabled = SubCatRst.recordCount() > 0 && !categoryEdited;
    L3Frame->setEnabled(enabled);
    SCFrame->setVisible(enabled);
}

void ModifyServices::showCategory()
{
    const bool hasRow = !SubCatRst.eof() && !SubCatRst.bof();
    {
        const QSignalBlocker blocker(L2List);
        L2List->setCurrentRow(hasRow ? SubCatRst.absolutePosition() - 1 : -1);
    }
    SubCatCodeTxt->setText(hasRow ? SubCatRst.value(QStringLiteral("SubCatName")).toString() : QString());
    const QString code = hasRow ? SubCatRst.value(QStringLiteral("SubCatID")).toString() : QString();
    if (code == SubCatCode->text())
        subCatCodeChanged();
    else
        SubCatCode->setText(code);
}

void ModifyServices::showService()
{
    const bool hasRow = !InvRst.eof() && !InvRst.bof();
    const auto value = [this, hasRow](const char *column) {
        return hasRow ? InvRst.value(QString::fromLatin1(column)) : QVariant();
    };
    {
        const QSignalBlocker blocker(L3List);
        L3List->setCurrentRow(hasRow ? InvRst.absolutePosition() - 1 : -1);
    }
    InvTxt[0]->setText(value("ItemCode").toString());
    InvTxt[1]->setText(value("ItemName").toString());
    InvTxt7->setPlainText(value("Description").toString());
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
    showTaxLabels();
}

void ModifyServices::showTaxLabels()
{
    Tax1Lbl->setText(CatalogueEditor::taxLabel(T1[0]->isChecked(), InvTxt[4]->text()));
    Tax2Lbl->setText(CatalogueEditor::taxLabel(T2[0]->isChecked(), InvTxt[4]->text()));
}

// ---- service category panel ----------------------------------------------------------------

void ModifyServices::addCategory()
{
    SubCatRst.addNew();
    fillList(L2List, SubCatRst, QStringLiteral("SubCatName"), QStringLiteral("SubCatID"));
    mAdding[0] = true;
    showCategory();
    L3Frame->setEnabled(false);
    L2List->setEnabled(false);
    AddBttn2->setEnabled(false);
    DelBttn2->setEnabled(false);
    SubCatCode->setFocus();
}

void ModifyServices::saveCategory()
{
    using namespace InventoryCatalogue;
    GroupEdit edit;
    edit.adding = mAdding[0];
    edit.hasRow = SubCatRst.recordCount() > 0;
    edit.storedCode = edit.adding ? QString() : CatalogueEditor::stored(SubCatRst, QStringLiteral("SubCatID")).toString();
    edit.code = SubCatCode->text();
    edit.name = SubCatCodeTxt->text();
    if (MasterWidgets::refused(this, checkServiceCategory(db(), edit)))
        return;
    QString error;
    if (!saveServiceCategory(db(), edit, &error))
        return Messages::inform(this, error, QStringLiteral("Cannot Save"));
    ListBinding::reread(SubCatRst, L2List, QStringLiteral("SubCatName"), QStringLiteral("SubCatID"), edit.code);
    mAdding[0] = false;
    showCategory();
    endCategoryEdit();
}

void ModifyServices::cancelCategory()
{
    if (SubCatRst.recordCount() == 0)
        return;
    // Back to the row being edited, also when its code box was changed.
    ListBinding::reread(SubCatRst, L2List, QStringLiteral("SubCatName"), QStringLiteral("SubCatID"),
                        CatalogueEditor::stored(SubCatRst, QStringLiteral("SubCatID")));
    mAdding[0] = false;
    showCategory();
    endCategoryEdit();
}

void ModifyServices::endCategoryEdit()
{
    L2List->setEnabled(true);
    AddBttn2->setEnabled(true);
    DelBttn2->setEnabled(true);
    EnableLevel3Frame();
    L2List->setFocus();
}

void ModifyServices::deleteCategory()
{
    using namespace InventoryCatalogue;
    const bool hasRow = SubCatRst.recordCount() > 0 && !SubCatRst.eof();
    const QString code = hasRow ? CatalogueEditor::stored(SubCatRst, QStringLiteral("SubCatID")).toString() : QString();
    if (!MasterWidgets::confirmDelete(this, serviceCategoryDeleteGuard(db(), code),
                                      QStringLiteral("Are you sure, you want to delete this selected category?")))
        return;
    QString error;
    if (!deleteSubCategory(db(), code, &error))
        return Messages::inform(this, error, QStringLiteral("Cannot Delete"));
    ListBinding::reread(SubCatRst, L2List, QStringLiteral("SubCatName"), QStringLiteral("SubCatID"));
    showCategory();
    EnableLevel3Frame();
}

// ---- service panel ------------------------------------------------------------------------

void ModifyServices::addService()
{
    InvRst.addNew();
    fillList(L3List, InvRst, QStringLiteral("ItemName"), QStringLiteral("ItemCode"));
    {
        const QSignalBlocker blocker(L3List);
        L3List->setCurrentRow(L3List->count() - 1);
    }
    mAdding[1] = true;
    L2Frame->setEnabled(false);
    L3List->setEnabled(false);
    AddBttn3->setEnabled(false);
    DelBttn3->setEnabled(false);
    const InventoryCatalogue::ServiceEdit defaults = InventoryCatalogue::ServiceEdit::newService();
    for (int element : {0, 1, 4})
        InvTxt[element]->clear();
    InvTxt7->clear();
    InvTxt[3]->setText(defaults.sellingPrice);
    InvTxt[8]->setText(defaults.tax1Rate);
    InvTxt[6]->setText(defaults.tax2Rate);
    T1[0]->setChecked(true);
    T2[0]->setChecked(true);
    StatusOpt->setChecked(false);
    showTaxLabels();
    InvTxt[0]->setFocus();
}

void ModifyServices::saveService()
{
    using namespace InventoryCatalogue;
    ServiceEdit edit;
    edit.code = InvTxt[0]->text();
    edit.name = InvTxt[1]->text();
    edit.description = InvTxt7->toPlainText();
    edit.sellingPrice = InvTxt[3]->text();
    edit.unit = InvTxt[4]->text();
    edit.tax1Rate = InvTxt[8]->text();
    edit.tax1Percent = T1[0]->isChecked();
    edit.tax2Rate = InvTxt[6]->text();
    edit.tax2Percent = T2[0]->isChecked();
    edit.inactive = StatusOpt->isChecked();
    const bool hasRow = InvRst.recordCount() > 0;
    const QString storedCode = mAdding[1] ? QString() : CatalogueEditor::stored(InvRst, QStringLiteral("ItemCode")).toString();
    if (MasterWidgets::refused(this, checkService(db(), edit, mAdding[1], hasRow, storedCode)))
        return;
    Rt1Opt->setChecked(edit.tax1Percent);
    Rt2Opt->setChecked(edit.tax2Percent);
    VM->setChecked(true);
    QString error;
    if (!saveItem(db(), serviceValues(edit, SubCatCode->text()), mAdding[1], storedCode, &error))
        return Messages::inform(this, error, QStringLiteral("Cannot Save"));
    ListBinding::reread(InvRst, L3List, QStringLiteral("ItemName"), QStringLiteral("ItemCode"), edit.code);
    mAdding[1] = false;
    showService();
    endServiceEdit();
    AddBttn3->setFocus();
}

void ModifyServices::cancelService()
{
    if (InvRst.recordCount() == 0)
        return;
    ListBinding::reread(InvRst, L3List, QStringLiteral("ItemName"), QStringLiteral("ItemCode"),
                        CatalogueEditor::stored(InvRst, QStringLiteral("ItemCode")));
    mAdding[1] = false;
    showService();
    endServiceEdit();
    L3List->setFocus();
}

void ModifyServices::endServiceEdit()
{
    L3List->setEnabled(true);
    AddBttn3->setEnabled(true);
    DelBttn3->setEnabled(true);
    L2Frame->setEnabled(true);
}

void ModifyServices::deleteService()
{
    using namespace InventoryCatalogue;
    const bool hasRow = InvRst.recordCount() > 0 && !InvRst.eof();
    const QString code = hasRow ? CatalogueEditor::stored(InvRst, QStringLiteral("ItemCode")).toString() : QString();
    const QString name = hasRow ? CatalogueEditor::stored(InvRst, QStringLiteral("ItemName")).toString() : QString();
    const QString category = CatalogueEditor::stored(SubCatRst, QStringLiteral("SubCatID")).toString();
    if (!MasterWidgets::confirmDelete(
            this, serviceDeleteGuard(db(), code, name, category),
            QStringLiteral("Are you sure, you want to delete this selected inventory service, ") + name + QStringLiteral("?")))
        return;
    QString error;
    if (!deleteItem(db(), code, &error))
        return Messages::inform(this, error, QStringLiteral("Cannot Delete"));
    ListBinding::reread(InvRst, L3List, QStringLiteral("ItemName"), QStringLiteral("ItemCode"));
    showService();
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

void ModifyServices::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        return event->accept();
    QDialog::keyPressEvent(event);
}

void ModifyServices::closeEvent(QCloseEvent *event)
{
    unload();
    QDialog::closeEvent(event);
}

void ModifyServices::unload()
{
    if (mUnloaded)
        return;
    mUnloaded = true;
    InvRst.close();
    SubCatRst.close();
    CatalogueEditor::reloadItemList(false);
}

} // namespace meridex
