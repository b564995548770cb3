#pragma once

#include "masters/accountgroup.h"
#include "masters/mastereditor.h"
#include "masters/panelcontrols.h"
#include "platform/db/recordset.h"

#include <QList>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace meridex {

// The sub type and account panels of the chart of accounts: one editor that the chart of
// accounts editor extends with its main type panel and that keeps, fixed to one main type, the
// bank accounts (ModifyBanks), customers (ModifyCustomers) and suppliers (ModifySuppliers).
// What differs between them comes from their AccountGroup; the files named after those windows
// register them.
//
// Controls and record sets carry the system's names and are public: the chart of accounts
// browser moves them (showAccount()), and tests drive them. The account panel is the key panel.
class AccountEditor : public MasterEditor, public Level2Controls, public Level3Controls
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
    // PrintBttn by panel: 0 main types (chart only, else nullptr), 1, 2.
    QList<QPushButton *> PrintBttn;
    QLabel *HeadingLbl = nullptr;
    QLabel *SCFrame = nullptr; // the hint of the account panel's keys
    QLineEdit *SubCode = nullptr;
    QLineEdit *AccCode = nullptr;
    QLineEdit *AccCodeTxt = nullptr;
    // AccBox(0) to AccBox(14) hold Contact ... Remarks; the chart editor adds the hidden
    // AccBox(15) to AccBox(18) for EmpID, Region1ID, Region2ID and SectorID. Address (1) and
    // Remarks (14) are several-line boxes (QPlainTextEdit), the others text boxes (QLineEdit);
    // fieldText() and setFieldText() read and set either.
    QList<QWidget *> AccBox;
    QList<QLabel *> CodeLbl;
    QCheckBox *AccDefault = nullptr;
    QComboBox *RegionList1 = nullptr; // customers only
    QComboBox *RegionList2 = nullptr;
    QComboBox *SectorList = nullptr;
    QComboBox *EmpList = nullptr;
    QPushButton *FindBttn = nullptr;

    bool AddingLevel2() const;
    bool AddingLevel3() const;

    void EnableLevel3Frame();
    void SubCode_Change();
    void FindBttn_Click();
    void PrintBttn_Click(int index);

protected:
    // The current main type: fixed for the party editors, the main type panel's in the chart.
    virtual int mainTypeCode() const;
    // The chart editor's main type panel rests while the sub type or account panel edits.
    virtual void setMainPanelEnabled(bool enabled);
    // Reopens SubTypeRst for the current main type and shows its first row.
    void requerySubTypes(const QString &sql, const QVariantList &params);
    // Finds the sub type in SubTypeRst as it stands, then the account among its accounts.
    void moveToAccount(qint64 level2Id, qint64 accCode);
    // The account panel's field rows, for the chart editor's details link.
    QFormLayout *accountFields() const { return mAccountFields; }
    // The layout the panels sit in, under the heading; the chart editor puts its main type
    // panel above them.
    QVBoxLayout *mainLayout() const { return mLayout; }
    MasterPanel *subTypePanel() const { return mSubTypes; }

    // Closing: has the main window reload its account list.
    void unloaded() override;

private:
    void buildSubTypePanel();
    void buildAccountPanel();
    void openLookups();
    void regionChanged();
    void buildBankName();
    void showAccountRow();
    void beginAccount();
    CheckResult checkAccount() const;
    bool writeAccount(QVariant *key, QString *error);
    // Proposes a listed row for a look-up: preferred when it is listed, else the first row.
    static void propose(QComboBox *list, const QVariant &preferred);

    const AccountGroup &mGroup;
    QVBoxLayout *mLayout = nullptr;
    QFormLayout *mAccountFields = nullptr;
    RecordSet mRegions; // the look-ups of the customer editor
    RecordSet mEmployees;
    RecordSet mSectors;
    RecordSet R2Rst; // the sub regions of the chosen region
    MasterPanel *mSubTypes = nullptr;
    MasterPanel *mAccounts = nullptr;
    bool mClosed = false;
};

} // namespace meridex
