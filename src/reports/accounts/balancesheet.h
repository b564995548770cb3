#pragma once

#include "platform/db/recordset.h"

#include <QWidget>
#include <array>

class QDateEdit;
class QPushButton;
class QRadioButton;

namespace meridex {

// "Balance Sheet": values the closing stock at the date (the average costs from the day before
// the year starts), refills the work table TempBS with the profit row and a row per main type
// of both sides, and prints BalSheet. Each writing step runs in its own transaction; a failure
// is shown and leaves the window ready for another run.
class BalanceSheet : public QWidget
{
    Q_OBJECT

public:
    explicit BalanceSheet(QWidget *parent = nullptr);

    // "View": false when a step failed (its message shown) and nothing was printed.
    bool View();

    std::array<QRadioButton *, 2> Period{}; // "&To date", "On &Date"
    QDateEdit *DateOn = nullptr;
    QPushButton *PreviewBttn = nullptr;
};

} // namespace meridex
