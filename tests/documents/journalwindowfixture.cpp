/*
 * Lets tests work the journal window without a printer or a person. SetUp signs in, waits for the
 * account list and puts in a presenter that lays each report out, keeping its pages in printed and
 * its title in printedTitles. Whatever comes from a timer is awaited through waitFor, which keeps
 * the event loop running meanwhile.
 */
#include "journalwindowfixture.h"

#include "documents/common/documentlines.h"
#include "documents/common/linegrid.h"
#include "platform/report/report.h"
#include "platform/report/reportlayout.h"
#include "shell/parent.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace meridex {

void JournalWindowFixture::SetUp()
{
    SignedInFixture::SetUp();
    loadAccountList();
    // The title is read after initialise, so it includes whatever that step sets, and before
    // terminate ends the report.
    PrintOuts::setPresenter([this](Report &report, QWidget *) {
        report.initialise();
        printed.append(layoutReport(report));
        printedTitles.append(report.title);
        report.terminate();
    });
}

void JournalWindowFixture::TearDown()
{
    // The presenter holds a pointer to this fixture, so it is taken out first; a later print-out
    // would otherwise call into a destroyed object.
    PrintOuts::setPresenter({});
    SignedInFixture::TearDown();
}

// Waits at most 100 times 20 ms, about two seconds. The condition is asked before the first wait
// and once more at the end, so one met during the last wait still counts.
bool JournalWindowFixture::waitFor(const std::function<bool()> &cond)
{
    for (int i = 0; i < 100 && !cond(); ++i)
        QTest::qWait(20);
    return cond();
}

void JournalWindowFixture::loadAccountList()
{
    // With no interval the account list loads as soon as the event loop runs, which the wait below
    // sees to.
    parent()->AccTimer->setInterval(0);
    parent()->AccTimer->start();
    ASSERT_TRUE(waitFor([this] { return parent()->AccListRst.isOpen(); }));
}

GeneralJournal *JournalWindowFixture::openJournal()
{
    auto *window = qobject_cast<GeneralJournal *>(parent()->openWindow(QStringLiteral("GeneralJournal")));
    EXPECT_NE(window, nullptr);
    if (window)
        window->PrintTimer->setInterval(0);
    return window;
}

bool JournalWindowFixture::typeCell(GeneralJournal *window, int row, int column,
                                    const QString &text)
{
    LineGrid *grid = window->Grid;
    const QModelIndex index = window->SubTran->index(row, column);
    grid->setCurrentIndex(index);
    grid->edit(index);
    auto *editor = qobject_cast<QLineEdit *>(grid->openEditor());
    if (!editor)
        return false;
    // With everything selected, typing replaces the old text. An empty text has no keys to send,
    // so Delete clears the selection instead.
    editor->selectAll();
    if (text.isEmpty())
        QTest::keyClick(editor, Qt::Key_Delete);
    else
        QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    return true;
}

void JournalWindowFixture::typeLine(GeneralJournal *window, int row, const QString &code,
                                    const QString &debit, const QString &credit,
                                    const QString &narration)
{
    ASSERT_TRUE(typeCell(window, row, 0, code));
    // An editor still open after Enter means that the grid did not take the code.
    ASSERT_EQ(window->Grid->openEditor(), nullptr) << "account " << code.toStdString() << " refused";
    if (!narration.isEmpty())
        ASSERT_TRUE(typeCell(window, row, 2, narration));
    if (!debit.isEmpty())
        ASSERT_TRUE(typeCell(window, row, 3, debit));
    if (!credit.isEmpty())
        ASSERT_TRUE(typeCell(window, row, 4, credit));
}

qint64 JournalWindowFixture::saveVoucher(GeneralJournal *window, const QString &desc, double amount,
                                         bool cancelled)
{
    window->Desc->setText(desc);
    window->CancelOption->setChecked(cancelled);
    const QString text = QString::number(amount, 'f', 2);
    typeLine(window, 0, QStringLiteral("50001002"), text, {});
    typeLine(window, 1, QStringLiteral("10001001"), {}, text);
    const int messages = int(responder.messages().size());
    window->SaveBttn->click();
    EXPECT_EQ(responder.messages().size(), messages) << responder.lastText().toStdString();
    return window->SavedTranNo;
}

} // namespace meridex
