#pragma once

#include "platform/db/recordset.h"
#include "reportframe/reportwindow.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace meridex {

class AccountChoice;
class PickList;
class ReportData;
struct ShapedQuery;

// What the two trial balance windows share: the choice of accounts, the three requests and the
// closing-stock valuation each request runs first. A request checks the choice, revalues the
// year's closing-stock document at the report date (ClosingStock::revalue, one transaction; a
// failure is shown and nothing else runs), then shows, prints or exports. The buttons are
// disabled while it runs.
class TrialBalanceWindow : public ReportWindow
{
    Q_OBJECT

public:
    enum class Request { Display, Print, Excel };
    void run(Request request);

    QRadioButton *AllOpt = nullptr;
    QRadioButton *SelectOpt = nullptr;
    QRadioButton *RangeOpt = nullptr;
    QComboBox *Acc = nullptr;
    QCheckBox *SubTypeOpt = nullptr;
    QComboBox *SubList = nullptr;
    QLineEdit *CodeFrom = nullptr;
    QLineEdit *CodeTo = nullptr;
    QLineEdit *AccFrom = nullptr;
    QLineEdit *AccTo = nullptr;
    PickList *AccCodeList = nullptr;
    QPushButton *ViewBttn = nullptr;
    QPushButton *PrintBttn = nullptr;
    QPushButton *ExcelBttn = nullptr;
    QWidget *WaitPic = nullptr;

protected:
    // The selection controls are placed from top (twips) on the window's left.
    TrialBalanceWindow(ReportDefinition definition, int top, QWidget *parent);

    // The costing period and the report date of a request.
    virtual QDate costStart() const = 0;
    virtual QDate reportDate() const = 0;
    // The print-out of the rows just shown (grouped or, for a range, flat).
    virtual std::unique_ptr<Report> balancesPrintOut(bool grouped) = 0;
    // The grouped print data of query, read from the sums stored for first .. last
    // (TrialBalance::storeSums); null, with the message shown, when they cannot be read.
    QSharedPointer<ReportData> groupedPrintData(const ShapedQuery &query, const QDate &first,
                                                const QDate &last);

    AccountChoice *mChoice = nullptr;
};

} // namespace meridex
