#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class QWidget;

namespace meridex {

// Where a ledger print window places its texts and its period choice (twips).
struct LedgerPrintLayout
{
    QRect waitText;        // "Updating Ledgers, Please Wait ......", 285 high
    int waitPoints = 0;    // its bold Arial size; 0: the window's font
    int secondWaitTop = 0; // "(This may take a few minutes.)", as wide
    QRect periodOpt;       // "For Period From"
    int datesTop = 0;      // the two dates, dateWidth wide and 315 high
    int fromLeft = 0;
    int toLeft = 0;
    int dateWidth = 0;
    QPoint toLabel;     // "To", 400 wide
    int newPageTop = 0; // "Start Printing of Every Ledger on New Page", as high as periodOpt
};

// What the ledger print windows of the accounts and of the stock (the bin cards) share: the
// title, the waiting texts shown while the running balances are stored once the window is on the
// screen (Timer1), the frame of choices shown after (LFrame), the choice of all, a group or a
// range, "For Period From" with its two dates (off until it is ticked, from the default period),
// "Start Printing of Every Ledger on New Page" and "Print".
struct LedgerPrintChoices
{
    QLabel *Label1 = nullptr, *WaitLbl = nullptr, *WaitLbl2 = nullptr;
    QTimer *Timer1 = nullptr;
    QFrame *LFrame = nullptr;
    // All, a group (MainList, narrowed by SubTypeOpt to SubList) or a range of codes.
    std::array<QRadioButton *, 3> LedgerOpt{};
    QComboBox *MainList = nullptr, *SubList = nullptr;
    QCheckBox *SubTypeOpt = nullptr;
    QLineEdit *CodeFrom = nullptr, *CodeTo = nullptr, *AccFrom = nullptr, *AccTo = nullptr;
    QCheckBox *PeriodOpt = nullptr, *NewPageOpt = nullptr;
    std::array<QDateEdit *, 2> LedgerDt{};
    QPushButton *PrintBttn = nullptr;

    // The title (bold, at the top left) and the waiting texts of window.
    void addTitles(QWidget *window, const QString &title, const LedgerPrintLayout &layout);
    // The period and new-page choices in LFrame.
    void addPeriodChoice(const LedgerPrintLayout &layout);
    // Timer1 runs store 200 ms after the window opens (store stops it).
    void storeWhenShown(QWidget *window, const std::function<void()> &store);
};

// A label of text at left, top (twips), width wide and 285 high.
QLabel *ledgerPrintLabel(QWidget *parent, const QString &text, int left, int top, int width);

} // namespace meridex
