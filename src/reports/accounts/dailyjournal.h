#pragma once

#include "reports/reportwindow.h"

#include <array>
#include <memory>

class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace meridex {

class Report;
struct ExportSheet;

// The journal report: every account line of the signed-in company and year in a period,
// posted or not, cancelled or not, in date order, with the debit and credit totals; printed as
// GJ, exported to a spreadsheet, and each line opens its document on a double click.
class DailyJournal : public ReportWindow
{
    Q_OBJECT

public:
    explicit DailyJournal(QWidget *parent = nullptr);
    ~DailyJournal() override;

    RecordSet &GJQry = mRows; // read by GJ and the export

    QLabel *Label2 = nullptr; // "Journal Report"
    std::array<QDateEdit *, 2> LedgerDt{};
    QPushButton *ViewBttn = nullptr;
    QPushButton *PrintBttn = nullptr;
    QPushButton *ExcelBttn = nullptr;
    QTableView *GJGrid = nullptr;
    QFrame *LedgerTotals = nullptr;
    QLabel *TtlLbl = nullptr;
    QLineEdit *TotalDr = nullptr;
    QLineEdit *TotalCr = nullptr;
    QLabel *TranType = nullptr;   // the current line's document, long form
    QLineEdit *LTranNo = nullptr; // hidden: TranNo of the current line
    QLineEdit *LTranType = nullptr;
    QWidget *WaitPic = nullptr;

    // The workbook the Excel button writes (after ShowReport).
    ExportSheet exportSheet() const;
    // The GJ print-out of the report's rows and period.
    std::unique_ptr<Report> GJ() const;

protected:
    Query reportQuery() override;
    QStringList totalFields() const override;
    void showTotals(const QList<double> &totals) override;
    void currentRowChanged() override;

private:
    void print();
    void exportToExcel();
};

} // namespace meridex
