#pragma once

#include <QSharedPointer>

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace meridex {

class ReportData;
class StockFilterPanel;

// The bin cards ("Print Inventory Ledgers"), modal: while it opens it stores every counted
// line's running quantity in StockFlow.Balance (Timer1, 200 ms after opening), then offers its
// filters; "Print" builds MultiBinQry and shows StockBinRptMulti, a card per item.
class PrintBins : public QDialog
{
    Q_OBJECT

public:
    explicit PrintBins(QWidget *parent = nullptr);
    ~PrintBins() override;

    QLabel *Label1 = nullptr;
    QLabel *WaitLbl = nullptr;
    QLabel *WaitLbl2 = nullptr;
    QFrame *LFrame = nullptr; // the filters, shown once the stored quantities are written
    std::array<QRadioButton *, 3> LedgerOpt{}; // all items, a category, a range
    QComboBox *MainList = nullptr;
    QCheckBox *SubTypeOpt = nullptr;
    QComboBox *SubList = nullptr;
    QLineEdit *CodeFrom = nullptr;
    QLineEdit *CodeTo = nullptr;
    QLineEdit *AccFrom = nullptr;
    QLineEdit *AccTo = nullptr;
    QCheckBox *PeriodOpt = nullptr;
    std::array<QDateEdit *, 2> LedgerDt{};
    QCheckBox *NewPageOpt = nullptr;
    QPushButton *PrintBttn = nullptr;
    QTimer *Timer1 = nullptr;

    // The print data of StockBinRptMulti, streamed from the query as the cards are laid out; the
    // print-out releases it when it ends.
    QSharedPointer<ReportData> MultiBinQry;

    // Stores the running quantities (what Timer1 runs once).
    void storeBalances();
    // The checks, the print data and the print-out; refused (Print off) when the running
    // quantities could not be stored.
    void print();
    static QString notStoredMessage();

private:
    StockFilterPanel *mFilters = nullptr;
    bool mBalancesStored = false;
};

} // namespace meridex
