#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace meridex {

// Which accounts a print of many ledgers or a trial balance covers: every account, the accounts
// of one main type or of one of its sub types, or a range of account codes (both ends
// included; a first code above the last selects nothing).
struct AccountSelection
{
    enum class Kind { All, MainType, SubType, Range };

    Kind kind = Kind::All;
    int typeId = 0;      // MainType: AccLevel1.TypeID
    int level2Id = 0;    // SubType: AccLevel2.Level2ID
    qint64 codeFrom = 0; // Range
    qint64 codeTo = 0;

    // The SQL condition on the AccLevel3 row under alias; its values are appended to params.
    // With typedOnly, "All" keeps only the accounts that belong to a main type (Level1ID above
    // 0), as the trial balances do; otherwise it is every account.
    QString condition(const QString &alias, QVariantList &params, bool typedOnly) const;

    // The selection as report parameters ("selection", "typeId", "level2Id", "codeFrom",
    // "codeTo") and back.
    void addTo(QVariantMap &parameters) const;
    static AccountSelection from(const QVariantMap &parameters);
};

namespace AccountSelectionLists {

// The main types as the selection lists show them: "Type (Component)", alphabetically; the
// columns MainType and TypeID.
QString mainTypesSql();
// The sub types of one main type by name (one placeholder: the TypeID); the columns Level2ID,
// L2AccName and TypeID.
QString subTypesSql();

} // namespace AccountSelectionLists

// What the operator has chosen in a window's selection controls, as its checks see them.
struct SelectionChoice
{
    enum class Option { All, MainType, Range };

    Option option = Option::All;
    bool subTypeTicked = false;
    bool mainTypeChosen = false;   // the main type list's text is one of its entries
    bool subTypeChosen = false;    // the sub type list's text is one of its entries
    bool fromAccountFound = false; // the first code of the range is an account
    bool toAccountFound = false;
};

// A refused selection: the message, its title and the control that gets the focus.
struct SelectionRefusal
{
    enum class Focus { MainType, SubType, CodeFrom, CodeTo };

    QString text;
    QString title;
    Focus focus = Focus::MainType;
};

// The checks of the print window for many ledgers.
std::optional<SelectionRefusal> ledgerSelectionRefusal(const SelectionChoice &choice);
// The checks of the two trial balances; printing picks the "print" wordings.
std::optional<SelectionRefusal> balanceSelectionRefusal(const SelectionChoice &choice,
                                                        bool printing);

} // namespace meridex
