#include "platform/ui/windowfit.h"
#include "platform/ui/windowregistry.h"
#include "shell/parent.h"
#include "signedinfixture.h"

#include <QDir>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <vector>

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

// The names of the windows that open in a frame of their own.
std::vector<QString> modalWindows()
{
    std::vector<QString> names;
    for (const QString &name : WindowRegistry::names()) {
        const std::optional<WindowRegistry::Entry> entry = WindowRegistry::entry(name);
        if (entry && entry->kind == WindowKind::Modal)
            names.push_back(name);
    }
    return names;
}

// The title bar the window manager drew over window, as the screen shows it.
QImage titleBar(const QWidget *window)
{
    const QRect frame = window->frameGeometry();
    return window->screen()
        ->grabWindow(0, frame.x(), frame.y(), frame.width(), window->geometry().y() - frame.y())
        .toImage();
}

// How the window asks the window manager to place it (the gravity of its WM_NORMAL_HINTS):
// north-west puts its frame, title bar included, where the window was placed; static puts its
// inside there, and its title bar above it. 0 when it asks for none.
quint32 requestedGravity(const QWidget *window)
{
    constexpr xcb_atom_t NormalHints = 40; // WM_NORMAL_HINTS
    constexpr xcb_atom_t SizeHints = 41;   // WM_SIZE_HINTS
    constexpr quint32 GivesGravity = 1u << 9;
    constexpr int GravityField = 17;
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return 0;
    xcb_connection_t *connection = x11->connection();
    const xcb_get_property_cookie_t asked = xcb_get_property(
        connection, 0, xcb_window_t(window->winId()), NormalHints, SizeHints, 0, GravityField + 1);
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, asked, nullptr), &std::free);
    if (!reply || xcb_get_property_value_length(reply.get()) < int(4 * (GravityField + 1)))
        return 0;
    const auto *fields = static_cast<const quint32 *>(xcb_get_property_value(reply.get()));
    return fields[0] & GivesGravity ? fields[GravityField] : 0;
}

// The pixels of a title bar that stand out from its background (in each row its most frequent
// colour): the title's letters, the window's icon and the bar's boxes.
int ink(const QImage &bar)
{
    int count = 0;
    for (int y = 0; y < bar.height(); ++y) {
        QHash<QRgb, int> colours;
        for (int x = 0; x < bar.width(); ++x)
            ++colours[bar.pixel(x, y)];
        QRgb background = 0;
        int most = 0;
        for (auto it = colours.cbegin(); it != colours.cend(); ++it) {
            if (it.value() > most) {
                most = it.value();
                background = it.key();
            }
        }
        for (int x = 0; x < bar.width(); ++x) {
            if (std::abs(qGray(bar.pixel(x, y)) - qGray(background)) > 40)
                ++count;
        }
    }
    return count;
}

// Every window that opens in a frame of its own, opened as the operator opens it under a real
// window manager (openbox, started by the suite on the test's display), shows its whole title in
// the title bar: the bar shows as much of it as it does once the window is far wider than the
// title. A title cut short loses letters to an ellipsis. The bar stands on the screen, where the
// operator can take it to move the window: openbox keeps a dialog there whatever it asks, so the
// window is also to ask that its frame, not its inside, stand where it was placed, as other
// window managers take it at its word.
//
// With MERIDEX_SCREENSHOTS set to a folder, a picture of each window in its frame is written
// there as NAME.framed.png (scripts/screenshots.sh).
class TitleBar : public SignedInFixture, public ::testing::WithParamInterface<QString>
{
protected:
    static void SetUpTestSuite()
    {
        const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        if (openbox.isEmpty())
            return; // each test says so
        sWindowManager = std::make_unique<QProcess>();
        sWindowManager->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        sWindowManager->start(openbox, {QStringLiteral("--sm-disable")});
        sWindowManager->waitForStarted();
        // Managing: a window shown now gets a frame.
        QWidget probe;
        probe.resize(200, 100);
        probe.show();
        (void)QTest::qWaitFor([&] { return probe.frameGeometry().top() < probe.geometry().top(); },
                              10000);
    }

    static void TearDownTestSuite()
    {
        if (!sWindowManager)
            return;
        sWindowManager->terminate();
        sWindowManager->waitForFinished(5000);
        sWindowManager.reset();
    }

    void SetUp() override
    {
        ASSERT_TRUE(sWindowManager && sWindowManager->state() == QProcess::Running)
            << "openbox is missing: run scripts/setup-debian.sh";
        SignedInFixture::SetUp();
        ASSERT_NE(parent(), nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(parent()));
    }

    // Waits until the window manager has framed the window at the given width, then returns its
    // title bar once two pictures a moment apart agree (the bar is drawn after the frame is
    // placed); a null picture when the window was never framed so.
    static QImage framedBar(QWidget *window, int width)
    {
        if (!QTest::qWaitFor(
                [&] {
                    return window->width() == width
                           && window->frameGeometry().top() < window->geometry().top();
                },
                5000))
            return {};
        QImage bar;
        QImage next = titleBar(window);
        for (int i = 0; i < 30 && next != bar; ++i) {
            QTest::qWait(150);
            bar = next;
            next = titleBar(window);
        }
        return next;
    }

    static inline std::unique_ptr<QProcess> sWindowManager;
};

TEST_P(TitleBar, ShowsTheWholeTitle)
{
    const QString name = GetParam();
    QPointer<QWidget> window = parent()->showModalWindowWithoutWaiting(name);
    ASSERT_FALSE(window.isNull()) << "the window did not open";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    constexpr quint32 NorthWest = 1;
    EXPECT_EQ(requestedGravity(window), NorthWest) << "the title bar may stand above the screen";
    const int opened = window->width();
    const QImage shown = framedBar(window, opened);
    ASSERT_FALSE(shown.isNull()) << "the window manager gave the window no frame";
    const QRect frame = window->frameGeometry();
    const QRect screen = window->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(frame.topLeft())) << "the title bar starts off the screen";
    if (const QString folder = qEnvironmentVariable("MERIDEX_SCREENSHOTS"); !folder.isEmpty()) {
        QDir().mkpath(folder);
        window->screen()
            ->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
            .save(QDir(folder).filePath(name + QStringLiteral(".framed.png")));
    }

    // The same bar, far wider than the title.
    const int wide = screen.width() - 100;
    window->setMaximumWidth(wide);
    window->setMinimumWidth(wide);
    window->move(0, window->y());
    const QImage whole = framedBar(window, wide);
    ASSERT_FALSE(whole.isNull()) << "the window manager did not widen the window";

    EXPECT_GE(ink(shown) * 100, ink(whole) * 99)
        << "the title \"" << str(window->windowTitle()) << "\" is cut at the window's width of "
        << opened << " pixels (" << titleBarWidth(window) << " asked for)";

    window->close();
    delete window.data();
}

INSTANTIATE_TEST_SUITE_P(Registered, TitleBar, ::testing::ValuesIn(modalWindows()),
                         [](const ::testing::TestParamInfo<QString> &info) {
                             return str(info.param);
                         });

} // namespace
