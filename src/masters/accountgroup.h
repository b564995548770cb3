#pragma once

#include <QList>
#include <QString>

namespace meridex {

// The four account editors share one sub type panel and one account panel; what differs
// between them is the account group they keep and the texts and fields of that group.
enum class AccountGroupKind { Chart, Banks, Customers, Suppliers };

// One entry field of the account panel, in tab order. control is the object name of the
// control ("AccBox5", "RegionList1", ...); the text boxes of AccBox write the columns in
// accountColumns() order, the four look-up lists the region, sub region, sector and employee.
struct AccountField
{
    QString control;
    QString caption;
    int maxLength = 255; // 0: no limit
    bool multiLine = false;
};

struct AccountGroup
{
    AccountGroupKind kind = AccountGroupKind::Chart;
    int typeId = 0;     // the main type kept; 0 in the chart editor, which keeps them all
    int caType = 1;     // the browser's list for this editor's "Find"
    QString windowName; // the window's name in the registry
    QString caption;
    QString heading;
    QString subFrameCaption;
    QString subCodeCaption;
    QString subNameCaption;
    QString accountFrameCaption;
    QString keyHint;

    // Sub type panel.
    QString subClickAdd;
    QString subMaximum;
    QString subHasAccounts;
    // Account panel.
    QString accountClickAdd;
    QString accountMaximum;
    QString accountNameMissing;
    QString accountNoRowsTitle;
    QString accountNoRowsText;
    QString accountDeleteQuestion; // followed by the account's name and "?"

    QList<AccountField> fields; // the shown entry fields in tab order

    bool showsPartyLookups() const { return kind == AccountGroupKind::Customers; }
    bool buildsBankName() const { return kind == AccountGroupKind::Banks; }
    // Suppliers and banks keep no employee, sector or region: every save writes the reserved
    // values (employee 0, sector 1, region 1, sub region 1).
    bool writesReservedPartyValues() const
    {
        return kind == AccountGroupKind::Banks || kind == AccountGroupKind::Suppliers;
    }
    // Where Add puts the focus.
    QString addFocus() const
    {
        return kind == AccountGroupKind::Banks ? QStringLiteral("AccBox13")
                                               : QStringLiteral("AccCodeTxt");
    }
};

const AccountGroup &accountGroup(AccountGroupKind kind);

// The 24 columns of AccLevel3 that every account save writes, in this order.
const QStringList &accountColumns();

} // namespace meridex
