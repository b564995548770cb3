/*
 * Drives the general journal window for tests as an operator would: it opens the window through
 * the shell, types account codes and amounts into the grid and clicks Save. SetUp runs the base
 * fixture first and then loads the cached lists. saveVoucher rests on typeLine and typeLine on
 * typeCell, so a refused cell fails where it was typed.
 */
#include "documents/journal/journalwindowfixture.h"

#include "documents/common/documentlines.h"
#include "documents/common/linegrid.h"
#include "shell/parent.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace meridex {

void JournalWindowFixture::SetUp()
{
    DocumentWindowFixture::SetUp();
    loadAccountList();
}

void JournalWindowFixture::loadAccountList()
{
    loadCachedLists(false);
}

GeneralJournal *JournalWindowFixture::openJournal()
{
    auto *window =
        qobject_cast<GeneralJournal *>(parent()->openWindow(QStringLiteral("GeneralJournal")));
    EXPECT_NE(window, nullptr);
    // A zero interval lets the print timer fire on the next pass of the event loop instead of
    // after the window's own delay.
    if (window)
        window->PrintTimer->setInterval(0);
    return window;
}

bool JournalWindowFixture::typeCell(GeneralJournal *window, int row, int column,
                                    const QString &text)
{
    return editCell(window->Grid, window->SubTran, row, column, text);
}

void JournalWindowFixture::typeLine(GeneralJournal *window, int row, const QString &code,
                                    const QString &debit, const QString &credit,
                                    const QString &narration)
{
    ASSERT_TRUE(typeCell(window, row, 0, code));
    // typeCell tells no more than that the edit started, so the code is read back from the model
    // to prove the account was taken.
    ASSERT_EQ(window->SubTran->value(row, QStringLiteral("AccCode")).toString(), code)
        << "account " << code.toStdString() << " refused";
    if (!narration.isEmpty()) {
        ASSERT_TRUE(typeCell(window, row, 2, narration));
    }
    if (!debit.isEmpty()) {
        ASSERT_TRUE(typeCell(window, row, 3, debit));
    }
    if (!credit.isEmpty()) {
        ASSERT_TRUE(typeCell(window, row, 4, credit));
    }
}

qint64 JournalWindowFixture::saveVoucher(GeneralJournal *window, const QString &desc, double amount,
                                         bool cancelled)
{
    window->Desc->setText(desc);
    window->CancelOption->setChecked(cancelled);
    // One text serves both lines, so 12.5 is typed as 12.50 on either side and the voucher
    // balances.
    const QString text = QString::number(amount, 'f', 2);
    typeLine(window, 0, QStringLiteral("50001002"), text, {});
    typeLine(window, 1, QStringLiteral("10001001"), {}, text);
    const int messages = int(responder.messages().size());
    window->SaveBttn->click();
    EXPECT_EQ(responder.messages().size(), messages) << responder.lastText().toStdString();
    return window->SavedTranNo;
}

} // namespace meridex
