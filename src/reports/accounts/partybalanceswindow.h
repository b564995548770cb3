#pragma once

#include "platform/db/recordset.h"
#include "reports/accounts/partybalances.h"
#include "reports/accounts/periodtotals.h"
#include "reportframe/reportwindow.h"

#include <QMap>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace meridex {

// What the customer, vendor and cash balances windows share (AccountReports::partyBalances()):
// the period (the year's first day to today, or to the year's end), the grid of opening, period
// and closing balances with their totals, the ledger on double click, "Display" and "Print"
// (AccBalRptCus, AccBalRptSup, AccBalRptCash). Each request first checks the window's filters
// (SelectionOpt, in the order 0, 6, 7, 4, 5, 1); a refused filter is shown with the focus on its
// list and nothing runs. The filters' chosen entries are bound to the query.
class PartyBalancesWindow : public ReportWindow, public PeriodBalancesControls
{
    Q_OBJECT

public:
    void Display();
    void Print();

    QLabel *Heading = nullptr;
    QPushButton *ViewBttn = nullptr;
    QPushButton *PrintBttn = nullptr;

protected:
    PartyBalancesWindow(PartyBalances::Parties parties, const QString &heading, QWidget *parent);

    // A filter: its check box under its index and the list of its entries (value, shown text).
    void addFilter(int index, QCheckBox *box, QComboBox *list, RecordSet &rows, const QString &sql,
                   const QString &textField, const QString &valueField);
    // The grid's first run, once the filters are in place.
    void firstRun();

private:
    bool filtersPass();
    // ShowReport, or with unlessShown only when the grid does not show the present choices.
    bool runReport(bool unlessShown = false);

    PartyBalances::Parties mParties;
    QMap<int, std::pair<QCheckBox *, QComboBox *>> mFilters;
};

} // namespace meridex
