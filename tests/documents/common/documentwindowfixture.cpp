#include "documents/common/documentwindowfixture.h"

#include "documents/common/documentlines.h"
#include "documents/common/linegrid.h"
#include "documents/common/printouts.h"
#include "platform/db/insertrow.h"
#include "platform/report/report.h"
#include "platform/report/reportlayout.h"
#include "shell/parent.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QTest>

namespace meridex {

void DocumentWindowFixture::SetUp()
{
    SignedInFixture::SetUp();
    PrintOuts::setPresenter([this](Report &report, QWidget *) {
        report.initialise();
        printed.append(layoutReport(report));
        printedTitles.append(report.title);
        report.terminate();
    });
}

void DocumentWindowFixture::TearDown()
{
    PrintOuts::setPresenter({});
    SignedInFixture::TearDown();
}

void DocumentWindowFixture::add(const char *table, const QStringList &columns,
                                const QVariantList &values)
{
    QString error;
    ASSERT_TRUE(insertRow(db().database(), QString::fromLatin1(table), columns, values, &error))
        << error.toStdString();
}

int DocumentWindowFixture::count(const QString &sql, const QVariantList &params)
{
    return db().scalar(sql, params).toInt();
}

void DocumentWindowFixture::loadCachedLists(bool items)
{
    parent()->AccTimer->setInterval(0);
    parent()->AccTimer->start();
    if (items) {
        parent()->InvTimer->setInterval(0);
        parent()->InvTimer->start();
    }
    ASSERT_TRUE(waitFor([this, items] {
        return parent()->AccListRst.isOpen() && (!items || parent()->InvListRst.isOpen());
    }));
}

bool DocumentWindowFixture::editCell(LineGrid *grid, DocumentLines *lines, int row, int column,
                                     const QString &text)
{
    const QModelIndex index = lines->index(row, column);
    grid->setCurrentIndex(index);
    grid->edit(index);
    auto *editor = qobject_cast<QLineEdit *>(grid->openEditor());
    if (!editor)
        return false;
    editor->selectAll();
    if (text.isEmpty())
        QTest::keyClick(editor, Qt::Key_Delete);
    else
        QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    return true;
}

bool DocumentWindowFixture::storeCell(LineGrid *grid, DocumentLines *lines, int row, int column,
                                      const QString &text)
{
    return editCell(grid, lines, row, column, text) && grid->openEditor() == nullptr;
}

void DocumentWindowFixture::expectTabOrder(std::initializer_list<QWidget *> order)
{
    parent()->activateWindow();
    QApplication::setActiveWindow(parent());
    ASSERT_TRUE(QTest::qWaitForWindowActive(parent()));
    // A compound box (a date picker, an editable list) takes the focus in an inner widget.
    auto focusIn = [](QWidget *expected) {
        QWidget *focus = QApplication::focusWidget();
        return focus && (focus == expected || expected->isAncestorOf(focus));
    };
    const QList<QWidget *> widgets(order);
    widgets.first()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(focusIn(widgets.first())) << widgets.first()->objectName().toStdString();
    for (qsizetype i = 1; i < widgets.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *focus = QApplication::focusWidget();
        EXPECT_TRUE(focusIn(widgets[i]))
            << "step " << i << ": the focus is in "
            << (focus ? focus->metaObject()->className() : "nothing");
    }
}

bool DocumentWindowFixture::waitFor(const std::function<bool()> &cond)
{
    for (int i = 0; i < 100 && !cond(); ++i)
        QTest::qWait(20);
    return cond();
}

} // namespace meridex
