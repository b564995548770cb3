#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace meridex {

// "Clear Transactions" (administrator only): after a confirmation, throws away every document
// the signed-in company recorded in the signed-in year except the closing-stock document, and
// writes a new empty opening document (YearOperations::clearTransactions), all in one
// transaction. Then the welcome window recomputes its figures and the window closes.
class ClearTransactions : public QDialog
{
    Q_OBJECT

public:
    explicit ClearTransactions(QWidget *parent = nullptr);
    ~ClearTransactions() override;

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QPushButton *ClearBttn = nullptr;

private:
    void clear();
};

} // namespace meridex
