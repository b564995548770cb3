#pragma once

#include "documents/cashbank/cashbankwindow.h"
#include "documents/common/documentwindowfixture.h"

#include <functional>

namespace meridex {

class PendingList;

// Signed in, with CashBankData's parties, bank account and open items in the data file and the
// cached account list loaded; opens the voucher windows as the menus do.
class CashBankWindowFixture : public DocumentWindowFixture
{
protected:
    void SetUp() override;

    // The registered window of kind, opened in the main window.
    CashBankWindow *open(int kind);
    // Types text over a box's text as the operator does (an empty text deletes it).
    static void type(QLineEdit *box, const QString &text);
    // Types into a settlement cell and presses Enter; true when the grid took the value.
    static bool cell(CashBankWindow *window, int row, int column, const QString &text);
    static bool pettyCell(CashBankWindow *window, int row, int column, const QString &text);
    // Presses F4 in the settlement grid on row; act runs on the pending list it shows.
    static void pending(CashBankWindow *window, int row,
                        const std::function<void(PendingList *)> &act);
    // Clicks the window's button and waits for the print-out the print timer shows.
    bool printWith(QPushButton *button);

    QStringList lines(qint64 tranNo);
    QVariant header(qint64 tranNo, const char *column);
    qint64 lastTranNo();

    QDate mInvoiceDate;
};

} // namespace meridex
