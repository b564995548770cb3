#include "documents/common/documentwindow.h"
#include "platform/ui/captionfit.h"
#include "platform/ui/columntotals.h"
#include "platform/ui/windowfit.h"
#include "platform/ui/windowregistry.h"
#include "reports/reportwindow.h"
#include "shell/parent.h"
#include "signedinfixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QTableView>
#include <QTest>

using namespace meridex;

QT_BEGIN_NAMESPACE
// Window names in the test's name and messages.
void PrintTo(const QString &text, std::ostream *out)
{
    *out << text.toStdString();
}
QT_END_NAMESPACE

namespace {

std::string str(const QString &text)
{
    return text.toStdString();
}

std::string describe(const QWidget *widget)
{
    if (!widget)
        return "(gone)";
    const QString name = widget->objectName();
    return std::string(widget->metaObject()->className()) + (name.isEmpty() ? "" : " " + str(name));
}

// Every window of the registry, opened in a signed-in main window on a real display as the
// operator opens it (modal windows without their modality, so that the check goes on), and
// looked at: its frame holds it at its layout size, it opens where it belongs, no caption is
// clipped and every totals box lies under the column it totals with room for the widest amount.
//
// With MERIDEX_SCREENSHOTS set to a folder, a picture of each window is written there
// (scripts/screenshots.sh).
class WindowGeometry : public SignedInFixture, public ::testing::WithParamInterface<QString>
{
protected:
    void SetUp() override
    {
        SignedInFixture::SetUp();
        ASSERT_NE(parent(), nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(parent()));
    }

    void screenshot(QWidget *shown, const QString &name)
    {
        const QString folder = qEnvironmentVariable("MERIDEX_SCREENSHOTS");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        const QString file = QDir(folder).filePath(name + QStringLiteral(".png"));
        EXPECT_TRUE(shown->grab().save(file)) << str(file);
    }
};

TEST_P(WindowGeometry, OpensWholeWithEveryCaptionAndTotalInPlace)
{
    const QString name = GetParam();
    Parent *main = parent();
    const std::optional<WindowRegistry::Entry> entry = WindowRegistry::entry(name);
    ASSERT_TRUE(entry.has_value());
    const bool child = entry->kind == WindowKind::Child;

    QPointer<QWidget> window = child ? main->openWindow(name, WindowKind::Child)
                                     : main->showModalWindowWithoutWaiting(name);
    ASSERT_FALSE(window.isNull()) << "the window did not open (messages: "
                                  << str(responder.texts().join(u'|')) << ")";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window->window()));
    QTest::qWait(50); // queued placing (totals under their columns) runs

    // Its frame holds it at its layout size, and everything it shows lies within it.
    const QSize layout = layoutSize(window);
    EXPECT_TRUE(layout.isValid()) << "never fitted";
    EXPECT_GE(window->width(), layout.width());
    EXPECT_GE(window->height(), layout.height());
    const QRect content = window->childrenRect();
    EXPECT_TRUE(window->rect().contains(content))
        << "content reaches " << content.right() << "," << content.bottom() << " in a window of "
        << window->width() << "x" << window->height();
    if (child) {
        auto *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget());
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(frame->contentsRect().contains(window->geometry()));
        EXPECT_EQ(window->size(), layout) << "child windows open at their layout size";
        EXPECT_EQ(frame->pos(), QPoint(0, 0)) << "child windows open in the top left corner";
    } else {
        EXPECT_TRUE(window->screen()->availableGeometry().contains(window->frameGeometry()))
            << "a modal window opens on the screen";
    }

    for (const ClippedCaption &clipped : clippedCaptions(window)) {
        ADD_FAILURE() << describe(clipped.widget)
                      << (clipped.section >= 0 ? " section " + std::to_string(clipped.section) : "")
                      << " shows \"" << str(clipped.shown) << "\" of \"" << str(clipped.caption)
                      << "\"";
    }

    for (ColumnTotals *totals : ColumnTotals::of(window)) {
        QTableView *grid = totals->grid();
        for (const ColumnTotals::Total &total : totals->totals()) {
            if (!total.box || !total.box->isVisibleTo(window))
                continue;
            const auto [left, width] = ColumnTotals::shownColumn(grid, total.column, total.box);
            const QRect box = total.box->geometry();
            EXPECT_GT(width, 0) << describe(total.box) << ": column " << total.column
                                << " is not in view";
            EXPECT_GE(box.left(), left)
                << describe(total.box) << " starts left of column " << total.column;
            EXPECT_LE(box.right(), left + width - 1)
                << describe(total.box) << " ends right of column " << total.column;
            const int gridBottom = grid->mapTo(window, QPoint(0, grid->height())).y();
            EXPECT_GE(total.box->mapTo(window, QPoint()).y(), gridBottom)
                << describe(total.box) << " is not under its grid";
            EXPECT_LE(ColumnTotals::neededWidth(total.box), box.width())
                << describe(total.box) << " cannot show its text whole";
        }
    }

    // A document window's POSTED stamp shows whole: inside the window, over its neighbours.
    auto *document = qobject_cast<DocumentWindow *>(window.data());
    const bool wasPosted = document && document->PostOpt->isChecked();
    if (document)
        document->PostOpt->setChecked(true);
    if (document && document->PostPic->isVisibleTo(document)) {
        const QRect stamp = document->PostPic->geometry();
        EXPECT_TRUE(document->rect().contains(stamp)) << "the stamp lies outside the window";
        const QObjectList siblings = document->children();
        for (qsizetype i = siblings.indexOf(document->PostPic) + 1; i < siblings.size(); ++i) {
            const auto *over = qobject_cast<const QWidget *>(siblings[i]);
            if (over && over->isVisibleTo(document) && over->geometry().intersects(stamp))
                ADD_FAILURE() << describe(over) << " covers part of the POSTED stamp";
        }
    }

    screenshot(child ? static_cast<QWidget *>(main) : window.data(), name);
    if (document)
        document->PostOpt->setChecked(wasPosted); // the window holds no edit of its own

    if (child) {
        EXPECT_TRUE(main->closeChildWindow(name));
    } else if (window) {
        window->close();
        delete window.data();
    }
}

// Esc, pressed wherever the focus is, closes every modal window and every report window as its
// close box does; none holds typed work when it opens, so none asks first. Document windows and
// the welcome window stay.
TEST_P(WindowGeometry, EscClosesEveryModalAndReportWindow)
{
    const QString name = GetParam();
    Parent *main = parent();
    const std::optional<WindowRegistry::Entry> entry = WindowRegistry::entry(name);
    ASSERT_TRUE(entry.has_value());
    const bool child = entry->kind == WindowKind::Child;
    QPointer<QWidget> window = child ? main->openWindow(name, WindowKind::Child)
                                     : main->showModalWindowWithoutWaiting(name);
    ASSERT_FALSE(window.isNull());
    if (child && !qobject_cast<ReportWindow *>(window.data())) {
        EXPECT_TRUE(main->closeChildWindow(name));
        GTEST_SKIP() << "not a report window";
    }
    QWidget *top = window->window();
    top->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(top));
    QTest::qWait(50);
    QWidget *focus = QApplication::focusWidget();
    if (!focus || !window->isAncestorOf(focus)) {
        const QList<QWidget *> children = window->findChildren<QWidget *>();
        for (QWidget *candidate : children) {
            if (candidate->isVisible() && candidate->isEnabled()
                && candidate->focusPolicy() != Qt::NoFocus) {
                candidate->setFocus(Qt::TabFocusReason);
                break;
            }
        }
        focus = QApplication::focusWidget();
    }
    QTest::keyClick(focus && window->isAncestorOf(focus) ? focus : window.data(), Qt::Key_Escape);
    QTest::qWait(50);
    EXPECT_TRUE(responder.texts().isEmpty()) << str(responder.texts().join(u'|'));
    EXPECT_TRUE(window.isNull() || !window->isVisible()) << "Esc left the window open";
    if (child) {
        EXPECT_TRUE(main->closeChildWindow(name));
    } else if (window) {
        window->close();
        delete window.data();
    }
}

INSTANTIATE_TEST_SUITE_P(Registered, WindowGeometry, ::testing::ValuesIn(WindowRegistry::names()),
                         [](const ::testing::TestParamInfo<QString> &info) {
                             return str(info.param);
                         });

} // namespace
