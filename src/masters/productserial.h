#pragma once

#include "reportframe/reportwindow.h"

#include <QList>

class QLabel;
class QLineEdit;
class QPushButton;

namespace meridex {

// Product serial tracking: the stock lines of the signed-in year and company whose serial text
// contains the typed text, with their document, date, item and party; a double click opens the
// line's document. A child window of the main window.
class ProductSerial : public ReportWindow
{
    Q_OBJECT

public:
    explicit ProductSerial(QWidget *parent = nullptr);

    QLabel *Label3 = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *SerialTxt = nullptr;
    QPushButton *TrackBttn = nullptr;
    QList<QLabel *> TranLbl; // element 5: lines found; element 6: days passed; others null
    QTableView *DetailGrid = nullptr;
    QLineEdit *TranNo = nullptr;   // hidden: TranNo of the grid's current row
    QLineEdit *TranType = nullptr; // hidden: TranType of the grid's current row

    void search();
    void openCurrent(); // the grid's double click

    // The document kinds whose lines open their document from this window: the stock documents.
    static bool opensKind(int tranType);

private:
    void showDaysPassed();
};

} // namespace meridex
