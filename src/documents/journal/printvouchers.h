#pragma once

#include "base/documentkinds.h"

#include <QDialog>
#include <QMap>
#include <array>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace meridex {

// Batch voucher printing: the vouchers of one kind of the signed-in company and year, all of
// them, those of a date range or those of a range of numbers, one page each, in number order.
class PrintVouchers : public QDialog
{
    Q_OBJECT

public:
    explicit PrintVouchers(QWidget *parent = nullptr);

    int VoucherKind = DocKind::PurchaseTaxBill;
    QMap<int, QRadioButton *> TypeOpt;         // by TranType
    std::array<QRadioButton *, 3> Selection{}; // "All Records", "Date From", "Serial From"
    QDateEdit *DateFrom = nullptr;
    QDateEdit *DateTo = nullptr;
    QLineEdit *SerialFrom = nullptr;
    QLineEdit *SerialTo = nullptr;
    QPushButton *PreviewBttn = nullptr;

    // The print: checks the number range, builds the vouchers and shows the print-out.
    void print();

private:
    void selectionChosen(int index);
};

} // namespace meridex
