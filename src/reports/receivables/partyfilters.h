#pragma once

#include "reports/receivables/receivablesreports.h"

#include <QObject>
#include <array>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QWidget;

namespace meridex {

class CodeLookup;
class PickList;
class ReportWindow;
namespace ReportFilters {
class Boxes;
}

// The filters of the realization, activity and register windows: the check boxes SelectionOpt
// (0 "Customer" / "Vendor", 1 "Employee", 2 "Customer Type" / "Vendor Type", 3 "Period From"),
// the party look-up (ACodeTxt, Acc, AccCodeList), EmployeeList, SubList and the period
// DateFrom "To" DateTo. A box enables its inputs while it is ticked; a filter counts only while
// its box is ticked, and ticking never runs the report. Shown from the top in the order
// "Customer Type", "Customer", "Employee", "Period From".
class PartyFilters : public QObject
{
    Q_OBJECT

public:
    // The controls on window, their rows 360 twips apart from top; the inputs from inputLeft.
    // listLeft: where the look-up's list opens, under the code box.
    PartyFilters(ReportWindow *window, Receivables::Side side, int left, int top, int inputLeft,
                 int listLeft);

    std::array<QCheckBox *, 4> SelectionOpt{};
    QComboBox *SubList = nullptr;
    CodeLookup *party = nullptr; // its boxes and list:
    QLineEdit *ACodeTxt = nullptr;
    QLineEdit *Acc = nullptr;
    PickList *AccCodeList = nullptr;
    QComboBox *EmployeeList = nullptr;
    QDateEdit *DateFrom = nullptr;
    QLabel *EndLbl = nullptr; // "To"
    QDateEdit *DateTo = nullptr;

    // The checks of Display and Print in their order: the type, the party, the employee; the
    // first that fails is shown with the focus where it points. True when one refused.
    bool refused(bool print);

private:
    ReportFilters::Boxes *mBoxes;
    Receivables::Side mSide;
};

} // namespace meridex
