#pragma once

#include "platform/db/recordset.h"
#include "reports/accounts/accountselection.h"

#include <QObject>
#include <QRect>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace meridex {

class PickList;

// The choice of accounts of the print window for many ledgers and the two trial balances: "All
// Accounts", "Main Account Type" (its list, "Sub Type" and the sub type list) or "Range" (two
// account code entries, each with the name of its account below it, sharing one pick list). The
// windows place the controls and hold them under their own names.
//
// "All Accounts" and "Range" clear and disable the type lists and "Sub Type"; "Main Account
// Type" enables its list and "Sub Type"; only "Range" enables the code boxes. Choosing another
// main type lists its sub types by name and clears the chosen one.
class AccountChoice : public QObject
{
    Q_OBJECT

public:
    // Controls are created on panel; the pick list stands under the code box in use (fromList,
    // toList: twips of the panel).
    AccountChoice(QWidget *panel, const QRect &fromList, const QRect &toList);

    QRadioButton *allOpt = nullptr;
    QRadioButton *mainTypeOpt = nullptr;
    QRadioButton *rangeOpt = nullptr;
    QComboBox *mainList = nullptr;
    QCheckBox *subTypeOpt = nullptr;
    QComboBox *subList = nullptr;
    QLineEdit *codeFrom = nullptr;
    QLineEdit *codeTo = nullptr;
    QLineEdit *accFrom = nullptr;
    QLineEdit *accTo = nullptr;
    PickList *list = nullptr;

    // Places the list's entries: the main types, and the sub types of the chosen one.
    RecordSet mainRst;
    RecordSet subRst;

    SelectionChoice choice() const;
    AccountSelection selection() const;
    // Moves the focus where a refusal points.
    void focus(SelectionRefusal::Focus focus);
    // Shows a refusal and moves the focus; true when there was one.
    bool refuse(const std::optional<SelectionRefusal> &refusal);

private:
    void optionChosen();
    void mainTypeChanged();
};

} // namespace meridex
