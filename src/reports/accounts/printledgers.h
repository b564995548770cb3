#pragma once

#include <QSharedPointer>
#include <QWidget>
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

class AccountChoice;
class ReportData;
class PickList;

// "Print Accounts Ledgers": on opening it stores the running balance on every counted account
// line of the year (storeRunningBalances, one transaction) and only then shows the choices; then
// prints the ledgers of every account, of a main or sub type or of a range of codes
// (AccLedgerMulti), for the year or a period, optionally each on a page of its own.
class PrintLedgers : public QWidget
{
    Q_OBJECT

public:
    explicit PrintLedgers(QWidget *parent = nullptr);

    // The walk of the stored balances; on failure the message, and the choices stay hidden.
    bool UpdateLedgers();
    void Print();

    QLabel *Label1 = nullptr;
    QLabel *WaitLbl = nullptr;
    QLabel *WaitLbl2 = nullptr;
    QTimer *Timer1 = nullptr;
    QFrame *LFrame = nullptr;
    std::array<QRadioButton *, 3> LedgerOpt{};
    QComboBox *MainList = nullptr;
    QCheckBox *SubTypeOpt = nullptr;
    QComboBox *SubList = nullptr;
    QLineEdit *CodeFrom = nullptr;
    QLineEdit *CodeTo = nullptr;
    QLineEdit *AccFrom = nullptr;
    QLineEdit *AccTo = nullptr;
    PickList *AccCodeList = nullptr;
    QCheckBox *PeriodOpt = nullptr;
    std::array<QDateEdit *, 2> LedgerDt{};
    QCheckBox *NewPageOpt = nullptr;
    QPushButton *PrintBttn = nullptr;

    // The print data, streamed from the query as the ledgers are laid out, while they are shown.
    QSharedPointer<ReportData> MultiLedgersQry;

private:
    AccountChoice *mChoice = nullptr;
};

} // namespace meridex
