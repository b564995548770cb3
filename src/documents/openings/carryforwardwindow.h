#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QTimer;

namespace meridex {

class OpeningWindow;

// "Import Opening Balances": carries another financial year's closing position into the
// opening document of the year in use (CarryForward), opened modally from an opening window's
// "Import Balances". OpeningFYAcc carries the accounts, OpeningFYInv the stock; both are this
// window configured. While the import writes, the opening window rests; one second after it
// (OBTimer), or when this window closes first, the opening window reads its lines again and
// this window closes.
class CarryForwardWindow : public QDialog
{
    Q_OBJECT

public:
    enum class What { Accounts, Stock };

    // opening may be null (the import then writes into the year's opening document all the
    // same and hands nothing back).
    CarryForwardWindow(What what, OpeningWindow *opening, QWidget *parent = nullptr);
    ~CarryForwardWindow() override;

    // The opening window of that name open in the main window, or nullptr.
    static OpeningWindow *openingWindow(const QString &name);

    QComboBox *FinYearList = nullptr; // the years by abbreviation; the item data is the FYID
    QPushButton *ImportBttn = nullptr;
    QTimer *OBTimer = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;

protected:
    void done(int result) override;

private:
    void import();
    void handBack();

    What mWhat;
    OpeningWindow *mOpening;
    bool mPending = false; // an import wrote and the opening window has not read it yet
};

} // namespace meridex
