#pragma once

#include "masters/accountgroup.h"
#include "masters/checkrefusal.h"
#include "masters/listpanel.h"
#include "masters/mastereditor.h"
#include "platform/db/recordset.h"

#include <QList>

class QCheckBox;
class QFormLayout;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QVBoxLayout;

namespace meridex {

// The sub type and account panels of the chart of accounts: one editor that the chart of
// accounts editor extends with its main type panel and that keeps, fixed to one main type, the
// bank accounts (ModifyBanks), customers (ModifyCustomers) and suppliers (ModifySuppliers).
// What differs between them comes from their AccountGroup.
//
// Controls and record sets carry the system's names and are public: the chart of accounts
// browser moves them (showAccount()), and tests drive them. Every refusal goes through
// Messages and leaves the window as it was.
class AccountEditor : public MasterEditor
{
    Q_OBJECT

public:
    explicit AccountEditor(AccountGroupKind kind, QWidget *parent = nullptr);
    ~AccountEditor() override;

    const AccountGroup &group() const { return mGroup; }

    // The open editor whose "Find" lists caType (1: the chart of accounts editor), or nullptr.
    static AccountEditor *openEditor(int caType);

    // Makes the sub type level2Id and the account accCode current (the browser's double-click).
    virtual void showAccount(int typeId, qint64 level2Id, qint64 accCode);

    // ---- Record sets ----
    RecordSet SubTypeRst; // the sub types of the current main type
    RecordSet AccRst;     // the accounts of the current sub type

    // ---- Controls ----
    // Beside the group and entry panels' shared controls; PrintBttn by panel: 0 main types
    // (chart only, else nullptr), 1, 2.
    QLabel *HeadingLbl = nullptr;
    QLineEdit *SubCode = nullptr;
    QLineEdit *AccCode = nullptr;
    QLineEdit *AccCodeTxt = nullptr;
    // AccBox(0) to AccBox(14) hold Contact ... Remarks; the chart editor adds the hidden
    // AccBox(15) to AccBox(18) for EmpID, Region1ID, Region2ID and SectorID.
    QList<QLineEdit *> AccBox;
    QList<QLabel *> CodeLbl;
    QCheckBox *AccDefault = nullptr;
    QComboBox *RegionList1 = nullptr; // customers only
    QComboBox *RegionList2 = nullptr;
    QComboBox *SectorList = nullptr;
    QComboBox *EmpList = nullptr;
    QPushButton *FindBttn = nullptr;

    bool AddingLevel2 = false;
    bool AddingLevel3 = false;

    // ---- Procedures ----
    void EnableLevel3Frame();
    void SubCode_Change();
    void AddBttn2_Click();
    void SaveBttn2_Click();
    void CancelBttn2_Click();
    void DelBttn2_Click();
    void AddBttn3_Click();
    void SaveBttn3_Click();
    void CancelBttn3_Click();
    void DelBttn3_Click();
    void FindBttn_Click();
    void PrintBttn_Click(int index);

    // Shows the current rows of SubTypeRst / AccRst in the fields and lists.
    void showSubTypeRow();
    void showAccountRow();

protected:
    // The current main type: fixed for the party editors, the main type panel's in the chart.
    virtual int mainTypeCode() const;
    // The chart editor's main type panel follows the sub type and account panels' states.
    virtual void setMainPanelEnabled(bool enabled);
    // Reopens SubTypeRst for the current main type and shows its first row.
    void requerySubTypes(const QString &sql, const QVariantList &params);
    // Finds the sub type in SubTypeRst as it stands, then the account among its accounts.
    void moveToAccount(qint64 level2Id, qint64 accCode);
    // The account panel's field rows, for the chart editor's details link.
    QFormLayout *accountFields() const { return mAccountFields; }

    // Shows a refusal; false when there was one.
    bool passes(const CheckResult &result);
    void showEngineError(const QString &title, const QString &error);

    // The layout the panels sit in, under the heading; the chart editor puts its main type
    // panel above them.
    QVBoxLayout *mainLayout() const { return mLayout; }

    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

    // Closing: drops pending rows and edits, closes the record sets and has the main window
    // reload its account list.
    virtual void unload();

private:
    void buildSubTypePanel();
    void buildAccountPanel();
    void openLookups();
    void regionChanged();
    void buildBankName();
    // Back to browsing after a sub type or account Save or Cancel.
    void endSubTypeEdit();
    void endAccountEdit(QWidget *focus);

    const AccountGroup &mGroup;
    QVBoxLayout *mLayout = nullptr;
    QFormLayout *mAccountFields = nullptr;
    RecordSet mRegions;   // the look-ups of the customer editor
    RecordSet mEmployees;
    RecordSet mSectors;
    RecordSet R2Rst;      // the sub regions of the chosen region
    bool mUnloaded = false;
    QObject *mPanelKeys = nullptr;
    ListPanel mSubTypes;
    ListPanel mAccounts;
};

} // namespace meridex
