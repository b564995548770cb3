#include "masters/accounteditor.h"

#include "masters/acclist.h"
#include "masters/accountcodes.h"
#include "masters/accountrules.h"
#include "masters/chartlist.h"
#include "masters/listbinding.h"
#include "masters/masterwidgets.h"
#include "platform/ui/listfill.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowlook.h"
#include "platform/ui/windowregistry.h"
#include "shell/parent.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace meridex {

namespace {

QList<AccountEditor *> &openEditors()
{
    static QList<AccountEditor *> editors;
    return editors;
}

const bool registered = [] {
    for (AccountGroupKind kind : {AccountGroupKind::Banks, AccountGroupKind::Customers, AccountGroupKind::Suppliers}) {
        WindowRegistry::add(accountGroup(kind).windowName, WindowKind::Modal,
                            [kind] { return new AccountEditor(kind); });
    }
    return true;
}();

bool hasCurrentRow(const RecordSet &rows)
{
    return rows.isOpen() && !rows.eof() && !rows.bof();
}

int rowCount(const RecordSet &rows)
{
    return rows.isOpen() ? rows.recordCount() : 0;
}

QList<qint64> codes(const RecordSet &rows, const QString &field)
{
    QList<qint64> result;
    if (!rows.isOpen())
        return result;
    RecordSet each = rows.clone();
    for (each.moveFirst(); !each.eof(); each.moveNext()) {
        const QVariant value = each.value(field);
        if (!value.isNull() && value.isValid())
            result.append(value.toLongLong());
    }
    return result;
}

Connection &connection()
{
    return Parent::instance()->MDXconn;
}

// The fields of AccLevel3 that AccBox(0) to AccBox(14) show, then the chart editor's hidden
// AccBox(15) to AccBox(18).
QString boxColumn(int box)
{
    static const QStringList hidden = {QStringLiteral("EmpID"), QStringLiteral("Region1ID"),
                                       QStringLiteral("Region2ID"), QStringLiteral("SectorID")};
    return box < 15 ? accountColumns().at(4 + box) : hidden.at(box - 15);
}

} // namespace

AccountEditor::AccountEditor(AccountGroupKind kind, QWidget *parent)
    : MasterEditor(parent)
    , mGroup(accountGroup(kind))
{
    setObjectName(mGroup.windowName);
    setWindowTitle(mGroup.caption);
    removeMinMaxButtons(this);
    openEditors().append(this);

    mLayout = new QVBoxLayout(this);
    HeadingLbl = MasterWidgets::heading(mGroup.heading, this);
    mLayout->addWidget(HeadingLbl);
    PrintBttn = {nullptr, nullptr, nullptr};
    buildSubTypePanel();
    buildAccountPanel();
    mSubTypes = {&SubTypeRst, L2List, QStringLiteral("L2AccName"), QStringLiteral("Level2ID"), AddBttn2, DelBttn2,
                 [this] { showSubTypeRow(); }};
    mAccounts = {&AccRst, L3List, QStringLiteral("AccName"), QStringLiteral("AccCode"), AddBttn3, DelBttn3,
                 [this] { showAccountRow(); }};
    for (ListPanel *panel : {&mSubTypes, &mAccounts}) {
        panel->selectsPendingRow = false;
        panel->follow();
    }
    SCFrame = new QLabel(mGroup.keyHint, this);
    SCFrame->setObjectName(QStringLiteral("SCFrame"));
    mLayout->addWidget(SCFrame);

    qApp->installEventFilter(this);
    mPanelKeys = MasterWidgets::installPanelKeys(
        this, {L3Frame, [this] { return !AddBttn3->isEnabled(); }, [this] { AddBttn3_Click(); },
               [this] { SaveBttn3_Click(); }, [this] { CancelBttn3_Click(); }});

    if (kind == AccountGroupKind::Chart)
        return; // the chart editor loads its main types itself

    // Form_Load: the two editors are never open together.
    if (AccountEditor *chart = openEditor(1); chart && chart != this)
        chart->close();
    if (mGroup.showsPartyLookups())
        openLookups();
    mSubTypes.open(this, connection(), QStringLiteral("SELECT * FROM AccLevel2 WHERE TypeID = ? ORDER BY Level2ID"),
                   {mGroup.typeId}, false);
    SubCode_Change(); // also when there is no sub type: the empty account list
    EnableLevel3Frame();
    AddingLevel2 = false;
    AddingLevel3 = false;
}

AccountEditor::~AccountEditor()
{
    qApp->removeEventFilter(this);
    openEditors().removeAll(this);
}

AccountEditor *AccountEditor::openEditor(int caType)
{
    for (AccountEditor *editor : openEditors()) {
        if (editor->mGroup.caType == caType && !editor->mUnloaded)
            return editor;
    }
    return nullptr;
}

void AccountEditor::openLookups()
{
    QString error;
    const bool opened =
        mRegions.open(connection(), QStringLiteral("SELECT * FROM Regions1 ORDER BY Region1Name"), {},
                      LockType::ReadOnly, &error)
        && mEmployees.open(connection(), QStringLiteral("SELECT EmpID, EmpName FROM Employees ORDER BY EmpName"), {},
                           LockType::ReadOnly, &error)
        && mSectors.open(connection(), QStringLiteral("SELECT * FROM bizsectors ORDER BY SectorName"), {},
                         LockType::ReadOnly, &error);
    if (!opened)
        showEngineError(mGroup.caption, error);
    ListBinding::fill(RegionList1, mRegions, QStringLiteral("Region1Name"), QStringLiteral("Region1ID"));
    ListBinding::fill(EmpList, mEmployees, QStringLiteral("EmpName"), QStringLiteral("EmpID"));
    ListBinding::fill(SectorList, mSectors, QStringLiteral("SectorName"), QStringLiteral("SectorID"));
    regionChanged();
}

void AccountEditor::regionChanged()
{
    const QVariant region = ListBinding::boundValue(RegionList1);
    QString error;
    if (!R2Rst.open(connection(), QStringLiteral("SELECT * FROM Regions2 WHERE Region1ID = ? ORDER BY Region2Name"),
                    {region.isValid() ? region : QVariant(0)}, LockType::ReadOnly, &error)) {
        showEngineError(mGroup.caption, error);
    }
    ListBinding::fill(RegionList2, R2Rst, QStringLiteral("Region2Name"), QStringLiteral("Region2ID"));
}

int AccountEditor::mainTypeCode() const
{
    return mGroup.typeId;
}

void AccountEditor::setMainPanelEnabled(bool)
{
}

void AccountEditor::requerySubTypes(const QString &sql, const QVariantList &params)
{
    mSubTypes.open(this, connection(), sql, params, false);
}

void AccountEditor::showSubTypeRow()
{
    const bool has = hasCurrentRow(SubTypeRst);
    SubCatCodeTxt->setText(has ? SubTypeRst.value(QStringLiteral("L2AccName")).toString() : QString());
    SubCode->setText(has ? SubTypeRst.value(QStringLiteral("Level2ID")).toString() : QString());
    mSubTypes.selectCurrent();
}

void AccountEditor::showAccountRow()
{
    const bool has = hasCurrentRow(AccRst);
    const auto value = [&](const QString &field) { return has ? AccRst.value(field) : QVariant(); };
    AccCode->setText(value(QStringLiteral("AccCode")).toString());
    AccCodeTxt->setText(value(QStringLiteral("AccName")).toString());
    for (int i = 0; i < AccBox.size(); ++i)
        AccBox.at(i)->setText(value(boxColumn(i)).toString());
    AccDefault->setChecked(value(QStringLiteral("Default")).toBool());
    if (mGroup.showsPartyLookups()) {
        ListBinding::setBoundValue(RegionList1, value(QStringLiteral("Region1ID")));
        ListBinding::setBoundValue(RegionList2, value(QStringLiteral("Region2ID")));
        ListBinding::setBoundValue(SectorList, value(QStringLiteral("SectorID")));
        ListBinding::setBoundValue(EmpList, value(QStringLiteral("EmpID")));
    }
    mAccounts.selectCurrent();
}

void AccountEditor::EnableLevel3Frame()
{
    const bool any = rowCount(SubTypeRst) > 0;
    L3Frame->setEnabled(any);
    SCFrame->setVisible(any);
}

void AccountEditor::SubCode_Change()
{
    bool ok = false;
    const qint64 code = SubCode->text().toLongLong(&ok);
    mAccounts.open(this, connection(), QStringLiteral("SELECT * FROM AccLevel3 WHERE Level2ID = ? ORDER BY AccCode"),
                   {ok ? code : 0}, false);
    EnableLevel3Frame();
}

bool AccountEditor::passes(const CheckResult &result)
{
    return !MasterWidgets::refused(this, result);
}

void AccountEditor::showEngineError(const QString &title, const QString &error)
{
    Messages::critical(this, error, title);
}

// ---- Sub types ----

void AccountEditor::AddBttn2_Click()
{
    const std::optional<qint64> code = AccountCodes::proposeSubType(codes(SubTypeRst, QStringLiteral("Level2ID")),
                                                                     mainTypeCode());
    SubTypeRst.addNew();
    mSubTypes.fill();
    showSubTypeRow();
    SubCode->setText(code ? QString::number(*code) : QString());
    AddingLevel2 = true;
    L3Frame->setEnabled(false);
    mSubTypes.setBrowsing(false);
    setMainPanelEnabled(false);
    SubCatCodeTxt->setFocus();
}

void AccountEditor::SaveBttn2_Click()
{
    if (!passes(AccountRules::checkSubTypeSave(mGroup, rowCount(SubTypeRst) > 0, AddingLevel2, SubCode->text(),
                                               SubCatCodeTxt->text())))
        return;
    QString error;
    if (!SubTypeRst.update({QStringLiteral("Level2ID"), QStringLiteral("L2AccName"), QStringLiteral("TypeID")},
                           {SubCode->text().toLongLong(), SubCatCodeTxt->text(), mainTypeCode()}, &error)) {
        showEngineError(QStringLiteral("Cannot Save"), error);
        return;
    }
    mSubTypes.fill();
    mSubTypes.selectCurrent();
    endSubTypeEdit();
}

void AccountEditor::endSubTypeEdit()
{
    mSubTypes.setBrowsing(true);
    setMainPanelEnabled(true);
    EnableLevel3Frame();
    L2List->setFocus();
    AddingLevel2 = false;
}

void AccountEditor::CancelBttn2_Click()
{
    // Back to the sub type being edited (the code box is read-only: it shows the stored code).
    if (mSubTypes.cancel(this))
        endSubTypeEdit();
}

void AccountEditor::DelBttn2_Click()
{
    if (mSubTypes.erase(this, AccountRules::checkSubTypeDelete(mGroup, rowCount(SubTypeRst) > 0, rowCount(AccRst) > 0),
                        QStringLiteral("Are you sure, you want to delete this selected sub account type?")))
        EnableLevel3Frame();
}

// ---- Accounts ----

void AccountEditor::AddBttn3_Click()
{
    const std::optional<qint64> code = AccountCodes::proposeAccount(codes(AccRst, QStringLiteral("AccCode")),
                                                                     SubCode->text().toLongLong());
    AccRst.addNew();
    mAccounts.fill();
    showAccountRow();
    AccCode->setText(code ? QString::number(*code) : QString());
    AddingLevel3 = true;
    if (mGroup.showsPartyLookups()) {
        ListBinding::setBoundValue(RegionList1, 1);
        ListBinding::setBoundValue(RegionList2, 1);
        ListBinding::setBoundValue(SectorList, 1);
        ListBinding::setBoundValue(EmpList, 2);
    }
    if (mGroup.kind != AccountGroupKind::Chart)
        AccBox.at(12)->setText(QStringLiteral("0"));
    AccDefault->setChecked(false);
    L2Frame->setEnabled(false);
    mAccounts.setBrowsing(false);
    if (mGroup.kind == AccountGroupKind::Chart)
        FindBttn->setEnabled(false);
    setMainPanelEnabled(false);
    if (auto *control = findChild<QWidget *>(mGroup.addFocus()))
        control->setFocus();
}

void AccountEditor::SaveBttn3_Click()
{
    AccountRules::AccountEntry entry;
    entry.hasRows = rowCount(AccRst) > 0;
    entry.adding = AddingLevel3;
    entry.accCode = AccCode->text();
    entry.accName = AccCodeTxt->text();
    entry.isDefault = AccDefault->isChecked();
    entry.creditLimit = AccBox.at(12)->text();
    if (mGroup.showsPartyLookups()) {
        entry.regionMatched = ListBinding::matched(RegionList1);
        entry.subRegionMatched = ListBinding::matched(RegionList2);
        entry.sectorMatched = ListBinding::matched(SectorList);
        entry.managerMatched = ListBinding::matched(EmpList);
    }
    if (!passes(AccountRules::checkAccountSave(mGroup, entry)))
        return;

    AccountRules::AccountRecord record;
    record.accCode = AccCode->text();
    record.accName = AccCodeTxt->text();
    record.level1Id = mainTypeCode();
    record.level2Id = SubCode->text();
    for (int i = 0; i < 15; ++i)
        record.boxes.append(AccBox.at(i)->text());
    record.isDefault = AccDefault->isChecked();
    if (mGroup.showsPartyLookups()) {
        record.empId = ListBinding::boundValue(EmpList);
        record.sectorId = ListBinding::boundValue(SectorList);
        record.region1Id = ListBinding::boundValue(RegionList1);
        record.region2Id = ListBinding::boundValue(RegionList2);
    } else if (mGroup.kind == AccountGroupKind::Chart) {
        record.empId = AccBox.at(15)->text();
        record.region1Id = AccBox.at(16)->text();
        record.region2Id = AccBox.at(17)->text();
        record.sectorId = AccBox.at(18)->text();
    }
    if (mAccounts.write(this, accountColumns(), AccountRules::accountRowValues(mGroup, record)))
        endAccountEdit(AddBttn3);
}

void AccountEditor::endAccountEdit(QWidget *focus)
{
    mAccounts.setBrowsing(true);
    FindBttn->setEnabled(true);
    L2Frame->setEnabled(true);
    setMainPanelEnabled(true);
    focus->setFocus();
    AddingLevel3 = false;
}

void AccountEditor::CancelBttn3_Click()
{
    if (mAccounts.cancel(this))
        endAccountEdit(L3List);
}

void AccountEditor::DelBttn3_Click()
{
    const bool has = hasCurrentRow(AccRst);
    const QString name = has ? AccRst.originalValue(QStringLiteral("AccName")).toString() : QString();
    const qint64 code = has ? AccRst.originalValue(QStringLiteral("AccCode")).toLongLong() : 0;
    mAccounts.erase(this,
                    AccountRules::checkAccountDelete(mGroup, connection(), rowCount(AccRst) > 0, AccDefault->isChecked(),
                                                     code, name),
                    mGroup.accountDeleteQuestion + name + QLatin1Char('?'));
}

void AccountEditor::FindBttn_Click()
{
    Parent *parent = Parent::instance();
    parent->CAType = mGroup.caType;
    parent->openWindow(QStringLiteral("ChartofAccounts"));
}

void AccountEditor::PrintBttn_Click(int index)
{
    Parent *parent = Parent::instance();
    if (parent->CARst.isOpen())
        parent->CARst.close();
    const int typeId = index == 0 ? 0 : mainTypeCode();
    const qint64 level2Id = index == 2 ? SubCode->text().toLongLong() : 0;
    QString error;
    if (!openShaped(parent->CARst, parent->MDXconn, ChartList::accListQuery(typeId, level2Id), &error)) {
        showEngineError(mGroup.caption, error);
        return;
    }
    AccList::show(this);
}

void AccountEditor::showAccount(int, qint64 level2Id, qint64 accCode)
{
    SubTypeRst.requery();
    mSubTypes.fill();
    moveToAccount(level2Id, accCode);
}

void AccountEditor::moveToAccount(qint64 level2Id, qint64 accCode)
{
    SubTypeRst.moveFirst();
    SubTypeRst.find(Criteria::equals(QStringLiteral("Level2ID"), level2Id));
    const QString shown = SubCode->text();
    showSubTypeRow(); // a changed sub type code reloads AccRst
    if (SubCode->text() == shown)
        SubCode_Change();
    AccRst.moveFirst();
    if (AccRst.find(Criteria::equals(QStringLiteral("AccCode"), accCode)))
        showAccountRow();
}

void AccountEditor::buildBankName()
{
    AccCodeTxt->setText(AccountRules::bankAccountName(AccBox.at(13)->text(), AccBox.at(4)->text()));
}

// ---- Keys, focus and closing ----

bool AccountEditor::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || mUnloaded)
        return QDialog::eventFilter(watched, event);
    const bool mine = widget == this || isAncestorOf(widget);
    if (event->type() == QEvent::KeyRelease && mine && mGroup.buildsBankName()
               && (widget == AccBox.at(4) || widget == AccBox.at(13))) {
        buildBankName();
    }
    return QDialog::eventFilter(watched, event);
}

void AccountEditor::done(int result)
{
    unload();
    QDialog::done(result);
}

void AccountEditor::unload()
{
    if (mUnloaded)
        return;
    mUnloaded = true;
    delete mPanelKeys; // the keys act on the open record sets only
    mPanelKeys = nullptr;
    // Pending rows and edits live in memory only: closing drops them.
    AccRst.close();
    SubTypeRst.close();
    mEmployees.close();
    mSectors.close();
    R2Rst.close();
    mRegions.close();
    if (Parent *parent = Parent::instance(); parent && parent->AccTimer)
        parent->AccTimer->start();
}

} // namespace meridex
