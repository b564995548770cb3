/*
 * Drives the bank and cash voucher windows for the tests by keystrokes and clicks, and reads back
 * from the data file what they saved. SetUp adds accounts and open items on top of the base
 * fixture's session. A test then opens a window, fills boxes and grid cells, saves or prints, and
 * takes the newest transaction number to look up the stored lines and header.
 */
#include "cashbankwindowfixture.h"

#include "cashbankfixture.h"
#include "documents/common/cashbankkind.h"
#include "documents/cashbank/pendinglist.h"
#include "documents/common/documentlines.h"
#include "documents/common/linegrid.h"
#include "shell/parent.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace meridex {

void CashBankWindowFixture::SetUp()
{
    DocumentWindowFixture::SetUp();
    mInvoiceDate = parent()->session().FYStart.addDays(10);
    CashBankData::addAccounts(db());
    CashBankData::addOpenItems(db(), mInvoiceDate);
    loadCachedLists(false);
}

CashBankWindow *CashBankWindowFixture::open(int kind)
{
    return qobject_cast<CashBankWindow *>(
        parent()->openWindow(QString::fromLatin1(cashBankKind(kind).window)));
}

void CashBankWindowFixture::type(QLineEdit *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    // keyClicks sends nothing for an empty text, so the selected text has to go by the Delete key.
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    else
        QTest::keyClicks(box, text); // replaces the selected text
}

bool CashBankWindowFixture::cell(CashBankWindow *window, int row, int column, const QString &text)
{
    return storeCell(window->AgingGrid, window->AgingTran, row, column, text);
}

bool CashBankWindowFixture::pettyCell(CashBankWindow *window, int row, int column,
                                      const QString &text)
{
    return storeCell(window->Grid, window->SubTran, row, column, text);
}

void CashBankWindowFixture::pending(CashBankWindow *window, int row,
                                    const std::function<void(PendingList *)> &act)
{
    window->AgingGrid->setCurrentIndex(window->AgingTran->index(row, 0));
    bool shown = false;
    // F4 opens a modal list, whose event loop keeps keyClick from returning. The zero timer is
    // queued first, so it fires inside that loop and can work on the list.
    QTimer::singleShot(0, [&] {
        auto *list = qobject_cast<PendingList *>(QApplication::activeModalWidget());
        shown = list != nullptr;
        if (!list)
            return;
        act(list);
        // Closes a list that act left open, also after an ASSERT that ended act early; otherwise
        // keyClick would not return.
        if (list->isVisible())
            list->reject();
    });
    QTest::keyClick(window->AgingGrid, Qt::Key_F4);
    EXPECT_TRUE(shown);
}

bool CashBankWindowFixture::printWith(QPushButton *button)
{
    const qsizetype before = printed.size();
    button->click();
    return waitFor([&] { return printed.size() > before; });
}

QStringList CashBankWindowFixture::lines(qint64 tranNo)
{
    return CashBankData::accountLines(db(), tranNo);
}

QVariant CashBankWindowFixture::header(qint64 tranNo, const char *column)
{
    // A column name cannot be a bound parameter, so it is built into the statement.
    return db().scalar(QStringLiteral("SELECT ") + QString::fromLatin1(column)
                           + QStringLiteral(" FROM Transactions WHERE TranNo = ?"),
                       {tranNo});
}

qint64 CashBankWindowFixture::lastTranNo()
{
    return db().scalar(QStringLiteral("SELECT MAX(TranNo) FROM Transactions")).toLongLong();
}

} // namespace meridex
