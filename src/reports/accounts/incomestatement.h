#pragma once

#include "platform/db/recordset.h"

#include <QWidget>
#include <array>

class QDateEdit;
class QPushButton;
class QRadioButton;

namespace meridex {

// "Income Statement" for the year to date, the year up to a date or a period: writes the change
// in stock value over the period onto the year's closing-stock document (one transaction, after
// the average costs of the period) and prints IncStatement. A period that ends before it starts
// is refused; a failing step is shown and leaves the window ready for another run.
class IncomeStatement : public QWidget
{
    Q_OBJECT

public:
    explicit IncomeStatement(QWidget *parent = nullptr);

    bool View();

    std::array<QRadioButton *, 3> Period{}; // "To &date", "&Upto", "For Period &From"
    QDateEdit *DateUpto = nullptr;
    QDateEdit *DateFrom = nullptr;
    QDateEdit *DateTo = nullptr;
    QPushButton *PreviewBttn = nullptr;
};

} // namespace meridex
