/*
 * Edits the chart of accounts as a cascade of three panels: main types here, sub types and
 * accounts in the AccountEditor base. The text of MainCode drives it: showing a main type row sets
 * the text, and its textChanged signal runs MainCode_Change, which rereads the sub types and sets
 * which frames are enabled. While a main type is being added, choosing a component in FSList
 * proposes the code instead. QLineEdit sends no signal when the text stays the same, so code that
 * needs a reread then must call MainCode_Change itself.
 */
#include "masters/modifyaccounts.h"

#include "base/accounttypes.h"
#include "masters/accountcodes.h"
#include "masters/masterqueries.h"
#include "masters/accountrules.h"
#include "platform/ui/boxfilters.h"
#include "platform/ui/linklabel.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowregistry.h"
#include "domain/session.h"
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

// Initialising this constant at program start is what registers the window; the value itself is
// not read here. The function makes a new editor each time it is called.
const bool registeredModifyAccounts = WindowRegistry::add(
    QStringLiteral("ModifyAccounts"), WindowKind::Modal, [] { return new ModifyAccounts; });

} // namespace

ModifyAccounts::ModifyAccounts(QWidget *parent) : AccountEditor(AccountGroupKind::Chart, parent)
{
    // The panel's controls must exist before the Setup below, which is given their pointers.
    mMainTypes = newPanel();
    buildMainTypePanel();

    auto *detail = new LinkLabel(QString(), 0, L3Frame);
    detail->setObjectName(QStringLiteral("DetailLbl"));
    connect(detail, &LinkLabel::clicked, this, [this] { DetailLbl_Click(); });
    detail->hide();
    DetailLbl = detail;
    accountFields()->addRow(DetailLbl);

    MasterPanel::Setup mainTypes(MainTypeRst, L1List, QStringLiteral("Type"),
                                 QStringLiteral("TypeID"), L1Frame, AddBttn, SaveBttn, CancelBttn,
                                 DelBttn);
    mainTypes.bound = {{CatCodeTxt, QStringLiteral("Type")}};
    mainTypes.dependents = {subTypePanel()};
    mainTypes.show = [this] { showMainTypeRow(); };
    mainTypes.begin = [this] {
        {
            // Blocked so that clearing the choice does not count as a user's change and run
            // FSList_Change. The next choice the user makes does run it and fills in the proposed
            // code.
            const QSignalBlocker blocker(FSList);
            FSList->setCurrentIndex(-1);
        }
        FSList->setEnabled(true);
        FSList->setFocus();
    };
    mainTypes.check = [this] { return checkMainType(); };
    mainTypes.write = [this](QVariant *key, QString *error) { return writeMainType(key, error); };
    mainTypes.guard = [this] {
        return AccountRules::checkMainTypeDelete(mMainTypes->rowCount() > 0, mainTypeCode(),
                                                 subTypePanel()->rowCount() > 0);
    };
    mainTypes.question = [] {
        return QStringLiteral("Are you sure, you want to delete this selected main account type?");
    };
    mainTypes.remove = [this](QString *error) {
        // The delete is only pending until updateBatch writes it. If either step fails,
        // cancelBatch drops the pending change; otherwise a later Save, which writes the same
        // batch, could carry the delete along.
        if (MainTypeRst.deleteCurrent(error) && MainTypeRst.updateBatch(error))
            return true;
        MainTypeRst.cancelBatch();
        return false;
    };
    mainTypes.editing = [this](bool editing) {
        if (editing) {
            L2Frame->setEnabled(false);
            L3Frame->setEnabled(false);
            return;
        }
        // FSList is open only during an add, since begin is the one place that enables it. An
        // existing main type therefore keeps its component.
        FSList->setEnabled(false);
        EnableLevel2Frame();
        EnableLevel3Frame();
    };
    mMainTypes->setUp(mainTypes);

    // Form_Load
    if (openLookup(FSRst, MasterQueries::natures().sql)) {
        // Filling an empty combo box selects its first entry and would signal a change; the rows
        // shown later set the real choice.
        const QSignalBlocker blocker(FSList);
        FSList->clear();
        for (RecordSet each = FSRst.clone(); !each.eof(); each.moveNext())
            FSList->addItem(each.value(QStringLiteral("AccNatureTop")).toString(),
                            each.value(QStringLiteral("NatureID")));
    }
    // Opened after the signals are connected and the panel is set up, so that showing a row can
    // already reach MainCode_Change. In batch mode setValue and deleteCurrent wait for
    // updateBatch.
    mMainTypes->open(SignedIn::connection(), MasterQueries::mainTypes().sql, {},
                     LockType::BatchOptimistic);
    // With no main types MainCode stays empty and sends no signal, so the lower panels are brought
    // into their empty, disabled state by this direct call.
    MainCode_Change();
}

ModifyAccounts::~ModifyAccounts()
{
    // Called here because MainTypeRst, FSRst and this class's overrides still exist; by the time
    // the base destructor runs they are gone.
    unload();
}

bool ModifyAccounts::AddingLevel1() const
{
    return mMainTypes->adding();
}

void ModifyAccounts::buildMainTypePanel()
{
    const PanelBox box =
        panelBox(mainLayout(), QStringLiteral("Main Account Types"), QStringLiteral("L1Frame"),
                 QStringLiteral("L1List"), QString(), 1);
    mainLayout()->setStretchFactor(box.frame, 0);
    takeLevel1(box);
    FSList = new QComboBox(L1Frame);
    FSList->setObjectName(QStringLiteral("FSList"));
    FSList->setEnabled(false);
    MainCode = new QLineEdit(L1Frame);
    MainCode->setObjectName(QStringLiteral("MainCode"));
    MainCode->setReadOnly(true);
    // A click still lets the user select and copy the code, while Tab skips the box.
    MainCode->setFocusPolicy(Qt::ClickFocus);
    MainCode->setMaxLength(100);
    CatCodeTxt = new QLineEdit(L1Frame);
    CatCodeTxt->setObjectName(QStringLiteral("CatCodeTxt"));
    CatCodeTxt->setMaxLength(255);
    selectAllOnFocus(CatCodeTxt);
    box.fields->addRow(QStringLiteral("Financial Statements Component"), FSList);
    box.fields->addRow(QStringLiteral("Main Type Code"), MainCode);
    box.fields->addRow(QStringLiteral("Main Account Type"), CatCodeTxt);
    PrintBttn[0] = button(QStringLiteral("Chart"), QStringLiteral("PrintBttn0"), L1Frame);
    box.buttons->addWidget(PrintBttn[0]);
    box.buttons->addStretch();

    chainTabOrder(
        {L1List, AddBttn, FSList, CatCodeTxt, SaveBttn, CancelBttn, DelBttn, PrintBttn[0], L2List});
    connect(MainCode, &QLineEdit::textChanged, this, [this] { MainCode_Change(); });
    connect(FSList, &QComboBox::currentIndexChanged, this, [this] { FSList_Change(); });
    connect(PrintBttn[0], &QPushButton::clicked, this, [this] { PrintBttn_Click(0); });
}

void ModifyAccounts::showMainTypeRow()
{
    const bool has = mMainTypes->hasRow();
    {
        // Without the block, a row shown during an add would run FSList_Change and replace the
        // code with a new proposal.
        const QSignalBlocker blocker(FSList);
        const QVariant nature = has ? MainTypeRst.value(QStringLiteral("NatureID")) : QVariant();
        // Index -1 leaves the box without a choice. findData() also gives -1 when the stored
        // component is not among the listed ones.
        FSList->setCurrentIndex(nature.isNull() ? -1 : FSList->findData(nature.toInt()));
    }
    // This assignment moves the cascade on: a different code rereads the sub types through
    // textChanged, while the same code does nothing.
    MainCode->setText(has ? MainTypeRst.value(QStringLiteral("TypeID")).toString() : QString());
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
    L2Frame->setEnabled(mMainTypes->rowCount() > 0);
}

void ModifyAccounts::MainCode_Change()
{
    const QString code = MainCode->text();
    if (!code.isEmpty()) {
        const BoundQuery subTypes = MasterQueries::subTypesOf(code.toInt());
        requerySubTypes(subTypes.sql, subTypes.params);
        const int type = code.toInt();
        QString caption;
        if (type == AccountType::Bank)
            caption = QStringLiteral("Click Here to Record Details of Bank Accounts ....");
        else if (type == AccountType::Customers)
            caption = QStringLiteral("Click Here to Record Details of Customers ....");
        else if (type == AccountType::Suppliers)
            caption = QStringLiteral("Click Here to Record Details of Suppliers / Vendors ....");
        DetailLbl->setText(caption);
        DetailLbl->setVisible(!caption.isEmpty());
    } else {
        // An empty code still runs the query, bound to 0, so the sub types of the main type shown
        // before do not stay in the panel.
        const BoundQuery noSubTypes = MasterQueries::subTypesOf(0);
        requerySubTypes(noSubTypes.sql, noSubTypes.params);
    }
    EnableLevel2Frame();
    EnableLevel3Frame();
    // Must follow EnableLevel2Frame, which looks only at the row count and would open the sub
    // types of a main type that is not saved yet.
    if (AddingLevel1())
        L2Frame->setEnabled(false);
}

void ModifyAccounts::FSList_Change()
{
    if (!AddingLevel1())
        return;
    if (FSList->currentIndex() < 0) {
        MainCode->clear();
        return;
    }
    QList<AccountCodes::MainType> types;
    // The loop walks a clone because MainTypeRst's own current row is the one writeMainType later
    // fills.
    for (RecordSet each = MainTypeRst.clone(); !each.eof(); each.moveNext()) {
        const QVariant typeId = each.value(QStringLiteral("TypeID"));
        // A null code would convert to 0 and enter the proposal as if a main type 0 existed.
        if (!typeId.isNull())
            types.append({typeId.toInt(), each.value(QStringLiteral("NatureID")).toInt()});
    }
    const std::optional<int> code =
        AccountCodes::proposeMainType(types, FSList->currentData().toInt());
    MainCode->setText(code ? QString::number(*code) : QString());
}

CheckResult ModifyAccounts::checkMainType() const
{
    // The proposal may repeat another group's code; a look-up that cannot tell refuses.
    bool codeTaken = false;
    // Only an add is looked up, because an existing main type would find its own row and be
    // refused. An empty code skips the look-up and goes to checkMainTypeSave as it is.
    if (AddingLevel1() && !MainCode->text().isEmpty()) {
        QString error;
        const std::optional<bool> taken =
            MasterQueries::mainTypeExists(SignedIn::connection(), mainTypeCode(), &error);
        if (!taken)
            return CheckRefusal{QStringLiteral("Cannot Save"), error, QStringLiteral("FSList")};
        codeTaken = *taken;
    }
    return AccountRules::checkMainTypeSave(mMainTypes->rowCount() > 0, AddingLevel1(),
                                           MainCode->text(), CatCodeTxt->text(), codeTaken);
}

bool ModifyAccounts::writeMainType(QVariant *key, QString *error)
{
    // Code and component are written once, with the new row; a later save changes only the name.
    if (AddingLevel1()) {
        MainTypeRst.setValue(QStringLiteral("TypeID"), mainTypeCode());
        MainTypeRst.setValue(QStringLiteral("NatureID"), FSList->currentData().toInt());
    }
    MainTypeRst.setValue(QStringLiteral("Type"), CatCodeTxt->text());
    *key = mainTypeCode();
    return MainTypeRst.updateBatch(error);
}

void ModifyAccounts::DetailLbl_Click()
{
    const int code = MainCode->text().toInt();
    QString window;
    if (code == AccountType::Bank)
        window = QStringLiteral("ModifyBanks");
    else if (code == AccountType::Customers)
        window = QStringLiteral("ModifyCustomers");
    else if (code == AccountType::Suppliers)
        window = QStringLiteral("ModifySuppliers");
    // Nothing that uses this window may follow the call.
    if (!window.isEmpty())
        Parent::instance()->openWindow(window); // that editor closes this one while it loads
}

void ModifyAccounts::showAccount(int typeId, qint64 level2Id, qint64 accCode)
{
    const QString shown = MainCode->text();
    mMainTypes->reread(typeId); // a changed main type code reloads SubTypeRst
    // If 120 is shown and 120 is asked for, the text does not change and no signal comes, so the
    // sub types are reread by hand. This has to precede moveToAccount, which looks for its rows in
    // the lists filled here.
    if (MainCode->text() == shown)
        MainCode_Change();
    moveToAccount(level2Id, accCode);
}

} // namespace meridex
