#include "masters/modifyaccounts.h"

#include "masters/accountcodes.h"
#include "masters/accountrules.h"
#include "masters/listbinding.h"
#include "masters/masterwidgets.h"
#include "platform/ui/boxfilters.h"
#include "platform/ui/linklabel.h"
#include "platform/ui/listfill.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowregistry.h"
#include "shell/parent.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace meridex {

namespace {

const bool registered = WindowRegistry::add(QStringLiteral("ModifyAccounts"), WindowKind::Modal,
                                            [] { return new ModifyAccounts; });

int rowCount(const RecordSet &rows)
{
    return rows.isOpen() ? rows.recordCount() : 0;
}

} // namespace

ModifyAccounts::ModifyAccounts(QWidget *parent)
    : AccountEditor(AccountGroupKind::Chart, parent)
{
    buildMainTypePanel();

    auto *detail = new LinkLabel(QString(), 0, L3Frame);
    detail->setObjectName(QStringLiteral("DetailLbl"));
    connect(detail, &LinkLabel::clicked, this, [this] { DetailLbl_Click(); });
    detail->hide();
    DetailLbl = detail;
    accountFields()->addRow(DetailLbl);

    // Form_Load
    QString error;
    Connection &db = Parent::instance()->MDXconn;
    if (!MainTypeRst.open(db, QStringLiteral("SELECT TypeID, Type, NatureID FROM AccLevel1 ORDER BY TypeID"), {},
                          LockType::BatchOptimistic, &error)
        || !FSRst.open(db, QStringLiteral("SELECT * FROM FSNature ORDER BY NatureID"), {}, LockType::ReadOnly, &error)) {
        showEngineError(group().caption, error);
    }
    {
        const QSignalBlocker blocker(FSList);
        FSList->clear();
        if (FSRst.isOpen()) {
            RecordSet each = FSRst.clone();
            for (each.moveFirst(); !each.eof(); each.moveNext())
                FSList->addItem(each.value(QStringLiteral("AccNatureTop")).toString(), each.value(QStringLiteral("NatureID")));
        }
    }
    mMainTypes.fill();
    MainTypeRst.moveFirst();
    showMainTypeRow();
    MainCode_Change();
    EnableLevel2Frame();
    EnableLevel3Frame();
    AddingLevel1 = false;
    AddingLevel2 = false;
    AddingLevel3 = false;
}

ModifyAccounts::~ModifyAccounts() = default;

void ModifyAccounts::buildMainTypePanel()
{
    L1Frame = new QGroupBox(QStringLiteral("Main Account Types"), this);
    L1Frame->setObjectName(QStringLiteral("L1Frame"));
    auto *row = new QHBoxLayout(L1Frame);
    L1List = new QListWidget(L1Frame);
    L1List->setObjectName(QStringLiteral("L1List"));
    row->addWidget(L1List, 2);

    auto *fields = new QFormLayout;
    FSList = new QComboBox(L1Frame);
    FSList->setObjectName(QStringLiteral("FSList"));
    FSList->setEnabled(false);
    MainCode = new QLineEdit(L1Frame);
    MainCode->setObjectName(QStringLiteral("MainCode"));
    MainCode->setReadOnly(true);
    MainCode->setFocusPolicy(Qt::ClickFocus);
    MainCode->setMaxLength(100);
    CatCodeTxt = new QLineEdit(L1Frame);
    CatCodeTxt->setObjectName(QStringLiteral("CatCodeTxt"));
    CatCodeTxt->setMaxLength(255);
    selectAllOnFocus(CatCodeTxt);
    fields->addRow(QStringLiteral("Financial Statements Component"), FSList);
    fields->addRow(QStringLiteral("Main Type Code"), MainCode);
    fields->addRow(QStringLiteral("Main Account Type"), CatCodeTxt);
    row->addLayout(fields, 3);

    auto *buttons = new QVBoxLayout;
    const MasterWidgets::EditButtons edit = MasterWidgets::editButtons(L1Frame, buttons);
    AddBttn = edit.add;
    SaveBttn = edit.save;
    CancelBttn = edit.cancel;
    DelBttn = edit.del;
    PrintBttn[0] = MasterWidgets::button(QStringLiteral("Chart"), QStringLiteral("PrintBttn0"), L1Frame);
    buttons->addWidget(PrintBttn[0]);
    buttons->addStretch();
    row->addLayout(buttons);
    mainLayout()->insertWidget(1, L1Frame);

    mMainTypes = {&MainTypeRst, L1List, QStringLiteral("Type"), QStringLiteral("TypeID"), AddBttn, DelBttn,
                  [this] { showMainTypeRow(); }};
    mMainTypes.selectsPendingRow = false;
    mMainTypes.follow();
    connect(MainCode, &QLineEdit::textChanged, this, [this] { MainCode_Change(); });
    connect(FSList, &QComboBox::currentIndexChanged, this, [this] { FSList_Change(); });
    connect(AddBttn, &QPushButton::clicked, this, [this] { AddBttn_Click(); });
    connect(SaveBttn, &QPushButton::clicked, this, [this] { SaveBttn_Click(); });
    connect(CancelBttn, &QPushButton::clicked, this, [this] { CancelBttn_Click(); });
    connect(DelBttn, &QPushButton::clicked, this, [this] { DelBttn_Click(); });
    connect(PrintBttn[0], &QPushButton::clicked, this, [this] { PrintBttn_Click(0); });
}

void ModifyAccounts::showMainTypeRow()
{
    const bool has = MainTypeRst.isOpen() && !MainTypeRst.eof() && !MainTypeRst.bof();
    CatCodeTxt->setText(has ? MainTypeRst.value(QStringLiteral("Type")).toString() : QString());
    {
        const QSignalBlocker blocker(FSList);
        const QVariant nature = has ? MainTypeRst.value(QStringLiteral("NatureID")) : QVariant();
        FSList->setCurrentIndex(nature.isNull() ? -1 : FSList->findData(nature.toInt()));
    }
    MainCode->setText(has ? MainTypeRst.value(QStringLiteral("TypeID")).toString() : QString());
    mMainTypes.selectCurrent();
}

int ModifyAccounts::mainTypeCode() const
{
    return MainCode->text().toInt();
}

void ModifyAccounts::setMainPanelEnabled(bool enabled)
{
    L1Frame->setEnabled(enabled);
}

void ModifyAccounts::EnableLevel2Frame()
{
    L2Frame->setEnabled(rowCount(MainTypeRst) > 0);
}

void ModifyAccounts::MainCode_Change()
{
    const QString code = MainCode->text();
    if (!code.isEmpty()) {
        requerySubTypes(QStringLiteral("SELECT * FROM AccLevel2 WHERE TypeID = ? ORDER BY Level2ID"), {code.toInt()});
        const int type = code.toInt();
        QString caption;
        if (type == 110)
            caption = QStringLiteral("Click Here to Record Details of Bank Accounts ....");
        else if (type == 120)
            caption = QStringLiteral("Click Here to Record Details of Customers ....");
        else if (type == 210)
            caption = QStringLiteral("Click Here to Record Details of Suppliers / Vendors ....");
        DetailLbl->setText(caption);
        DetailLbl->setVisible(!caption.isEmpty());
    } else {
        requerySubTypes(QStringLiteral("SELECT * FROM AccLevel2 WHERE TypeID = 0"), {});
    }
    EnableLevel2Frame();
    EnableLevel3Frame();
    if (AddingLevel1)
        L2Frame->setEnabled(false);
}

void ModifyAccounts::FSList_Change()
{
    if (!AddingLevel1)
        return;
    if (FSList->currentIndex() < 0) {
        MainCode->clear();
        return;
    }
    QList<AccountCodes::MainType> types;
    RecordSet each = MainTypeRst.clone();
    for (each.moveFirst(); !each.eof(); each.moveNext()) {
        const QVariant typeId = each.value(QStringLiteral("TypeID"));
        if (!typeId.isNull())
            types.append({typeId.toInt(), each.value(QStringLiteral("NatureID")).toInt()});
    }
    const std::optional<int> code = AccountCodes::proposeMainType(types, FSList->currentData().toInt());
    MainCode->setText(code ? QString::number(*code) : QString());
}

void ModifyAccounts::AddBttn_Click()
{
    AddingLevel1 = true;
    MainTypeRst.addNew();
    mMainTypes.fill();
    showMainTypeRow();
    {
        const QSignalBlocker blocker(FSList);
        FSList->setCurrentIndex(-1);
    }
    L2Frame->setEnabled(false);
    L3Frame->setEnabled(false);
    mMainTypes.setBrowsing(false);
    FSList->setEnabled(true);
    FSList->setFocus();
}

void ModifyAccounts::SaveBttn_Click()
{
    bool codeTaken = false;
    if (AddingLevel1 && !MainCode->text().isEmpty()) {
        codeTaken = Parent::instance()->MDXconn
                        .scalar(QStringLiteral("SELECT 1 FROM AccLevel1 WHERE TypeID = ?"), {mainTypeCode()})
                        .isValid();
    }
    if (!passes(AccountRules::checkMainTypeSave(rowCount(MainTypeRst) > 0, AddingLevel1, MainCode->text(),
                                                CatCodeTxt->text(), codeTaken)))
        return;
    if (AddingLevel1) {
        MainTypeRst.setValue(QStringLiteral("TypeID"), mainTypeCode());
        MainTypeRst.setValue(QStringLiteral("NatureID"), FSList->currentData().toInt());
    }
    MainTypeRst.setValue(QStringLiteral("Type"), CatCodeTxt->text());
    QString error;
    if (!MainTypeRst.updateBatch(&error)) {
        showEngineError(QStringLiteral("Cannot Save"), error);
        return;
    }
    mMainTypes.fill();
    mMainTypes.selectCurrent();
    endMainTypeEdit();
}

void ModifyAccounts::CancelBttn_Click()
{
    // Back to the main type being edited (the code box is read-only: it shows the stored code).
    if (mMainTypes.cancel(this))
        endMainTypeEdit();
}

void ModifyAccounts::endMainTypeEdit()
{
    mMainTypes.setBrowsing(true);
    FSList->setEnabled(false);
    AddingLevel1 = false;
    EnableLevel2Frame();
    EnableLevel3Frame();
    L1List->setFocus();
}

void ModifyAccounts::DelBttn_Click()
{
    if (!passes(AccountRules::checkMainTypeDelete(rowCount(MainTypeRst) > 0, mainTypeCode(), rowCount(SubTypeRst) > 0)))
        return;
    if (!Messages::askYesNo(this, QStringLiteral("Are you sure, you want to delete this selected main account type?"),
                            QStringLiteral("Delete Confirmation"), Messages::Icon::None))
        return;
    QString error;
    if (!MainTypeRst.deleteCurrent(&error) || !MainTypeRst.updateBatch(&error)) {
        MainTypeRst.cancelBatch();
        showEngineError(QStringLiteral("Cannot Delete"), error);
        return;
    }
    MainTypeRst.requery();
    mMainTypes.fill();
    MainTypeRst.moveFirst();
    showMainTypeRow();
    EnableLevel2Frame();
    EnableLevel3Frame();
}

void ModifyAccounts::DetailLbl_Click()
{
    const QString code = MainCode->text();
    QString window;
    if (code == QLatin1String("110"))
        window = QStringLiteral("ModifyBanks");
    else if (code == QLatin1String("120"))
        window = QStringLiteral("ModifyCustomers");
    else if (code == QLatin1String("210"))
        window = QStringLiteral("ModifySuppliers");
    if (!window.isEmpty())
        Parent::instance()->openWindow(window); // that editor closes this one while it loads
}

void ModifyAccounts::showAccount(int typeId, qint64 level2Id, qint64 accCode)
{
    MainTypeRst.requery();
    mMainTypes.fill();
    MainTypeRst.moveFirst();
    MainTypeRst.find(Criteria::equals(QStringLiteral("TypeID"), typeId));
    const QString shown = MainCode->text();
    showMainTypeRow(); // a changed main type code reloads SubTypeRst
    if (MainCode->text() == shown)
        MainCode_Change();
    moveToAccount(level2Id, accCode);
}

void ModifyAccounts::unload()
{
    AccountEditor::unload();
    MainTypeRst.close();
    FSRst.close();
}

} // namespace meridex
