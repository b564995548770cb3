/*
 * Runs two linked panels, sub types above and accounts below, by giving each a set of callbacks
 * for proposing, checking, writing and deleting a row. The code box of the sub type panel is the
 * link: when its text changes, the accounts of that code are loaded. While one panel edits, the
 * other is disabled so the parent row cannot change under an unsaved account. The same code serves
 * several windows, and the group record decides which look-ups, captions and rules apply. The
 * panels' controls must be built before the callbacks are set up, and both panels set up before
 * rows are opened.
 */
#include "masters/accounteditor.h"

#include "masters/acclist.h"
#include "masters/masterqueries.h"
#include "masters/accountcodes.h"
#include "masters/accountrules.h"
#include "masters/chartlist.h"
#include "masters/listbinding.h"
#include "platform/ui/windowregistry.h"
#include "domain/session.h"
#include "shell/parent.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace meridex {

namespace {

// Holds a pointer to each constructed editor until its destructor removes it; the list does not
// own them.
QList<AccountEditor *> &openEditors()
{
    static QList<AccountEditor *> editors;
    return editors;
}

// Turns the panel's text keys into numbers for the code proposals; a key that is not a number
// becomes 0.
QList<qint64> codes(const QStringList &keys)
{
    QList<qint64> result;
    for (const QString &key : keys)
        result << key.toLongLong();
    return result;
}

Connection &connection()
{
    return SignedIn::connection();
}

// The fields of AccLevel3 that AccBox(0) to AccBox(14) show, then the chart editor's hidden
// AccBox(15) to AccBox(18).
QString boxColumn(int box)
{
    static const QStringList hidden = {QStringLiteral("EmpID"), QStringLiteral("Region1ID"),
                                       QStringLiteral("Region2ID"), QStringLiteral("SectorID")};
    // Box 0 takes column 4 of accountColumns(), after the four leading columns, and box 14 takes
    // column 18. Box 15 is the first hidden one, at index 0.
    return box < 15 ? accountColumns().at(4 + box) : hidden.at(box - 15);
}

} // namespace

AccountEditor::AccountEditor(AccountGroupKind kind, QWidget *parent)
    : MasterEditor(parent), mGroup(accountGroup(kind))
{
    mLayout = setUpWindow(this, mGroup.windowName, mGroup.caption, mGroup.heading, &HeadingLbl);
    openEditors().append(this);
    // The panel builders assign their print buttons by index, so the three slots must exist before
    // they run.
    PrintBttn = {nullptr, nullptr, nullptr};
    mSubTypes = newPanel();
    mAccounts = newPanel();
    buildSubTypePanel();
    buildAccountPanel();
    SCFrame = new QLabel(mGroup.keyHint, this);
    SCFrame->setObjectName(QStringLiteral("SCFrame"));
    mLayout->addWidget(SCFrame);

    // The controls are passed by value here, so buildSubTypePanel() must have created them
    // already.
    MasterPanel::Setup subTypes(SubTypeRst, L2List, QStringLiteral("L2AccName"),
                                QStringLiteral("Level2ID"), L2Frame, AddBttn2, SaveBttn2,
                                CancelBttn2, DelBttn2);
    subTypes.bound = {{SubCatCodeTxt, QStringLiteral("L2AccName")},
                      {SubCode, QStringLiteral("Level2ID")}};
    subTypes.dependents = {mAccounts};
    subTypes.begin = [this] {
        // Proposes from the keys of the loaded rows. When the hundred is full the code box is left
        // empty.
        const std::optional<qint64> code =
            AccountCodes::proposeSubType(codes(mSubTypes->keys()), mainTypeCode());
        SubCode->setText(code ? QString::number(*code) : QString());
        SubCatCodeTxt->setFocus();
    };
    subTypes.check = [this] {
        return AccountRules::checkSubTypeSave(mGroup, mSubTypes->rowCount() > 0, AddingLevel2(),
                                              SubCode->text(), SubCatCodeTxt->text());
    };
    subTypes.write = [this](QVariant *key, QString *error) {
        return mSubTypes->updateRow(
            {QStringLiteral("Level2ID"), QStringLiteral("L2AccName"), QStringLiteral("TypeID")},
            {SubCode->text().toLongLong(), SubCatCodeTxt->text(), mainTypeCode()}, key, error);
    };
    subTypes.guard = [this] {
        return AccountRules::checkSubTypeDelete(mGroup, mSubTypes->rowCount() > 0,
                                                mAccounts->rowCount() > 0);
    };
    subTypes.question = [] {
        return QStringLiteral("Are you sure, you want to delete this selected sub account type?");
    };
    // The end of editing does not simply enable the account panel, because there may be no sub
    // type left to hold accounts.
    subTypes.editing = [this](bool editing) {
        setMainPanelEnabled(!editing);
        if (editing)
            L3Frame->setEnabled(false);
        else
            EnableLevel3Frame();
    };
    mSubTypes->setUp(subTypes);

    MasterPanel::Setup accounts(AccRst, L3List, QStringLiteral("AccName"),
                                QStringLiteral("AccCode"), L3Frame, AddBttn3, SaveBttn3,
                                CancelBttn3, DelBttn3);
    accounts.bound = {{AccCode, QStringLiteral("AccCode")},
                      {AccCodeTxt, QStringLiteral("AccName")}};
    // Covers 15 boxes, or 19 in the chart editor, so hidden boxes are bound to their columns like
    // the visible ones.
    for (int i = 0; i < AccBox.size(); ++i)
        accounts.bound << MasterPanel::Binding{AccBox.at(i), boxColumn(i)};
    // Look-ups the group does not use stay null and are left out.
    for (QComboBox *list : {RegionList1, RegionList2, SectorList, EmpList}) {
        if (list)
            accounts.fields << list;
    }
    accounts.focusAfterSave = AddBttn3;
    accounts.show = [this] { showAccountRow(); };
    accounts.begin = [this] { beginAccount(); };
    accounts.check = [this] { return checkAccount(); };
    accounts.write = [this](QVariant *key, QString *error) { return writeAccount(key, error); };
    // The key and name come from the stored row rather than from the text boxes, so the delete
    // check concerns the record itself.
    accounts.guard = [this] {
        return AccountRules::checkAccountDelete(
            mGroup, connection(), mAccounts->rowCount() > 0, AccDefault->isChecked(),
            mAccounts->storedKey().toLongLong(),
            mAccounts->stored(QStringLiteral("AccName")).toString());
    };
    accounts.question = [this]() -> QString {
        return mGroup.accountDeleteQuestion
               + mAccounts->stored(QStringLiteral("AccName")).toString() + QLatin1Char('?');
    };
    accounts.editing = [this](bool editing) {
        L2Frame->setEnabled(!editing);
        if (mGroup.kind == AccountGroupKind::Chart)
            FindBttn->setEnabled(!editing);
        setMainPanelEnabled(!editing);
    };
    mAccounts->setUp(accounts);
    setKeyPanel(mAccounts);

    // The early return also matters because a virtual call in this constructor would reach this
    // class's mainTypeCode(), not the override of a derived class.
    if (kind == AccountGroupKind::Chart)
        return; // the chart editor loads its main types itself

    // Form_Load: the two editors are never open together.
    if (AccountEditor *chart = openEditor(1); chart && chart != this)
        chart->close();
    // The look-up lists are filled before the first account is shown, so that its ids can be
    // matched to list rows.
    if (mGroup.showsPartyLookups())
        openLookups();
    const BoundQuery subTypeRows = MasterQueries::subTypesOf(mGroup.typeId);
    mSubTypes->open(connection(), subTypeRows.sql, subTypeRows.params, LockType::Optimistic);
    SubCode_Change(); // also when there is no sub type: the empty account list
}

AccountEditor::~AccountEditor()
{
    // Closing work comes first, while the members still exist. The pointer is then removed so that
    // openEditor() cannot return a destroyed editor.
    unload();
    openEditors().removeAll(this);
}

// Skips editors marked closed, since a closed window can remain in the list until it is destroyed.
AccountEditor *AccountEditor::openEditor(int caType)
{
    for (AccountEditor *editor : openEditors()) {
        if (editor->mGroup.caType == caType && !editor->mClosed)
            return editor;
    }
    return nullptr;
}

bool AccountEditor::AddingLevel2() const
{
    return mSubTypes->adding();
}

bool AccountEditor::AddingLevel3() const
{
    return mAccounts->adding();
}

void AccountEditor::openLookups()
{
    openLookup(mRegions, MasterQueries::regions().sql);
    openLookup(mEmployees, MasterQueries::employeeNames().sql);
    openLookup(mSectors, MasterQueries::sectors().sql);
    ListBinding::fill(RegionList1, mRegions, QStringLiteral("Region1Name"),
                      QStringLiteral("Region1ID"));
    ListBinding::fill(EmpList, mEmployees, QStringLiteral("EmpName"), QStringLiteral("EmpID"));
    ListBinding::fill(SectorList, mSectors, QStringLiteral("SectorName"),
                      QStringLiteral("SectorID"));
    // The sub region list depends on the region, so it is filled after the region list.
    regionChanged();
}

// Refills the sub regions for the region now chosen. With no valid region the query runs for
// region 0 instead of keeping the previous region's rows.
void AccountEditor::regionChanged()
{
    const QVariant region = ListBinding::boundValue(RegionList1);
    const BoundQuery subRegions =
        MasterQueries::subRegionsOf(region.isValid() ? region : QVariant(0));
    openLookup(R2Rst, subRegions.sql, subRegions.params);
    ListBinding::fill(RegionList2, R2Rst, QStringLiteral("Region2Name"),
                      QStringLiteral("Region2ID"));
}

int AccountEditor::mainTypeCode() const
{
    return mGroup.typeId;
}

// Does nothing here, because an editor fixed to one main type has no main type panel to disable.
void AccountEditor::setMainPanelEnabled(bool) {}

void AccountEditor::requerySubTypes(const QString &sql, const QVariantList &params)
{
    mSubTypes->open(connection(), sql, params, LockType::Optimistic);
}

void AccountEditor::showAccountRow()
{
    // Without a current row each value is an invalid QVariant, which unticks the default box and
    // is passed to the look-ups as no value.
    const bool has = mAccounts->hasRow();
    const auto value = [&](const QString &field) { return has ? AccRst.value(field) : QVariant(); };
    AccDefault->setChecked(value(QStringLiteral("Default")).toBool());
    if (mGroup.showsPartyLookups()) {
        // The region is set before the sub region: a change of its text refills RegionList2
        // through regionChanged(), which would discard a sub region set earlier.
        ListBinding::setBoundValue(RegionList1, value(QStringLiteral("Region1ID")));
        ListBinding::setBoundValue(RegionList2, value(QStringLiteral("Region2ID")));
        ListBinding::setBoundValue(SectorList, value(QStringLiteral("SectorID")));
        ListBinding::setBoundValue(EmpList, value(QStringLiteral("EmpID")));
    }
}

void AccountEditor::EnableLevel3Frame()
{
    // An account needs a sub type to belong to, so without one the panel is disabled and its key
    // hint hidden.
    const bool any = mSubTypes->rowCount() > 0;
    L3Frame->setEnabled(any);
    SCFrame->setVisible(any);
}

void AccountEditor::SubCode_Change()
{
    // An empty or non-numeric code becomes 0, so the account panel is still reopened and does not
    // keep the accounts of the previous sub type.
    bool ok = false;
    const qint64 code = SubCode->text().toLongLong(&ok);
    const BoundQuery accounts = MasterQueries::accountsOf(ok ? code : 0);
    mAccounts->open(connection(), accounts.sql, accounts.params, LockType::Optimistic);
    EnableLevel3Frame();
}

void AccountEditor::propose(QComboBox *list, const QVariant &preferred)
{
    // The preferred value is tried first and then checked. With an empty list there is no row to
    // fall back on, so the list stays unmatched.
    ListBinding::setBoundValue(list, preferred);
    if (!ListBinding::matched(list) && list->count() > 0)
        ListBinding::setBoundValue(list, list->itemData(0));
}

void AccountEditor::beginAccount()
{
    // The proposal uses the keys loaded for the sub type shown. When its thousand is full the code
    // box stays empty.
    const std::optional<qint64> code =
        AccountCodes::proposeAccount(codes(mAccounts->keys()), SubCode->text().toLongLong());
    AccCode->setText(code ? QString::number(*code) : QString());
    if (mGroup.showsPartyLookups()) {
        // The reserved region, sub region and sector and the employee 2; a proposal that a data
        // file does not hold would only be refused at Save, so its list's first row stands in.
        propose(RegionList1, 1);
        // Must follow the region, whose change refills this list.
        propose(RegionList2, 1);
        propose(SectorList, 1);
        propose(EmpList, 2);
    }
    // Box 12 is read as the credit limit by checkAccount(), so new accounts outside the chart
    // editor start with 0.
    if (mGroup.kind != AccountGroupKind::Chart)
        setFieldText(AccBox.at(12), QStringLiteral("0"));
    AccDefault->setChecked(false);
    // Looks the control up by the object name given in the panel builders. An unknown name leaves
    // the focus where it was.
    if (auto *control = findChild<QWidget *>(mGroup.addFocus()))
        control->setFocus();
}

// Gathers the state of the controls into a plain record, so the rules can judge it without access
// to widgets. Match results are filled in just for groups with look-ups; otherwise they keep the
// record's defaults.
CheckResult AccountEditor::checkAccount() const
{
    AccountRules::AccountEntry entry;
    entry.hasRows = mAccounts->rowCount() > 0;
    entry.adding = AddingLevel3();
    entry.accCode = AccCode->text();
    entry.accName = AccCodeTxt->text();
    entry.isDefault = AccDefault->isChecked();
    entry.creditLimit = fieldText(AccBox.at(12));
    if (mGroup.showsPartyLookups()) {
        entry.regionMatched = ListBinding::matched(RegionList1);
        entry.subRegionMatched = ListBinding::matched(RegionList2);
        entry.sectorMatched = ListBinding::matched(SectorList);
        entry.managerMatched = ListBinding::matched(EmpList);
    }
    return AccountRules::checkAccountSave(mGroup, entry);
}

bool AccountEditor::writeAccount(QVariant *key, QString *error)
{
    AccountRules::AccountRecord record;
    record.accCode = AccCode->text();
    record.accName = AccCodeTxt->text();
    record.level1Id = mainTypeCode();
    record.level2Id = SubCode->text();
    // Stops at 15 even in the chart editor, whose four hidden boxes go into separate members of
    // the record below.
    for (int i = 0; i < 15; ++i)
        record.boxes.append(fieldText(AccBox.at(i)));
    record.isDefault = AccDefault->isChecked();
    if (mGroup.showsPartyLookups()) {
        record.empId = ListBinding::boundValue(EmpList);
        record.sectorId = ListBinding::boundValue(SectorList);
        record.region1Id = ListBinding::boundValue(RegionList1);
        record.region2Id = ListBinding::boundValue(RegionList2);
    } else if (mGroup.kind == AccountGroupKind::Chart) {
        // The chart editor has no look-up lists, so the ids loaded into its hidden boxes are
        // written back from there. This keeps an edit in that window from losing them. Groups with
        // neither leave the record's defaults.
        record.empId = fieldText(AccBox.at(15));
        record.region1Id = fieldText(AccBox.at(16));
        record.region2Id = fieldText(AccBox.at(17));
        record.sectorId = fieldText(AccBox.at(18));
    }
    // Columns and values are paired by position, so accountRowValues() must give them in the order
    // of accountColumns().
    return mAccounts->updateRow(accountColumns(), AccountRules::accountRowValues(mGroup, record),
                                key, error);
}

void AccountEditor::FindBttn_Click()
{
    Parent *parent = Parent::instance();
    // Set before the window opens. The same number lets openEditor() find this editor again.
    parent->CAType = mGroup.caType;
    parent->openWindow(QStringLiteral("ChartofAccounts"));
}

void AccountEditor::PrintBttn_Click(int index)
{
    Parent *parent = Parent::instance();
    if (parent->CARst.isOpen())
        parent->CARst.close();
    // Button 0 passes (0, 0), button 1 the main type and 0, and button 2 both codes, each
    // narrowing the list by one more level.
    const int typeId = index == 0 ? 0 : mainTypeCode();
    const qint64 level2Id = index == 2 ? SubCode->text().toLongLong() : 0;
    QString error;
    if (!openShaped(parent->CARst, SignedIn::connection(),
                    ChartList::accListQuery(typeId, level2Id), &error)) {
        // The preview is skipped after a failed query, as there is no record set to print.
        showLoadError(error);
        return;
    }
    AccList::show(this);
}

// Rereads the sub types first, so that a row saved elsewhere since they were loaded can be found.
// The main type is ignored because it is fixed here.
void AccountEditor::showAccount(int, qint64 level2Id, qint64 accCode)
{
    mSubTypes->reread();
    moveToAccount(level2Id, accCode);
}

void AccountEditor::moveToAccount(qint64 level2Id, qint64 accCode)
{
    // A text box signals a change only when its text differs. Moving from 1201 to 1201 therefore
    // reloads nothing by itself, and SubCode_Change() is called to refresh the accounts before the
    // account is sought.
    const QString shown = SubCode->text();
    mSubTypes->moveTo(level2Id); // a changed sub type code reloads AccRst
    if (SubCode->text() == shown)
        SubCode_Change();
    mAccounts->moveTo(accCode);
}

// Composes the account name from boxes 13 and 4, the two boxes whose editing triggers this call.
void AccountEditor::buildBankName()
{
    AccCodeTxt->setText(
        AccountRules::bankAccountName(fieldText(AccBox.at(13)), fieldText(AccBox.at(4))));
}

void AccountEditor::unloaded()
{
    // Marks the editor closed at once, so openEditor() skips it even while the object still
    // exists.
    mClosed = true;
    if (Parent *parent = Parent::instance(); parent && parent->AccTimer)
        parent->AccTimer->start();
}

} // namespace meridex
