#include "base/documentkinds.h"
#include "documents/common/awaitingbatches.h"
#include "documents/common/deliverywindow.h"
#include "documents/common/documentconversion.h"
#include "documents/common/documentwindow.h"
#include "documents/common/orderwindow.h"
#include "documents/sales/saleinvoices.h"
#include "platform/ui/captionfit.h"
#include "platform/ui/columntotals.h"
#include "platform/ui/windowfit.h"
#include "platform/ui/windowregistry.h"
#include "reportframe/reportwindow.h"
#include "shell/parent.h"
#include "signedinfixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QDir>
#include <QLabel>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QTableView>
#include <QTest>

#include <cmath>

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

// The visible controls of window that run past the edge of the control they stand in (and so
// past the window's own edge, or out of a frame they are drawn in): each with the part of it
// cut off, in its parent's coordinates.
QStringList controlsPastTheirEdge(QWidget *window)
{
    QStringList found;
    const QList<QWidget *> controls = window->findChildren<QWidget *>();
    for (QWidget *control : controls) {
        QWidget *holder = control->parentWidget();
        if (control->isWindow() || !control->isVisibleTo(window) || !holder
            || qobject_cast<QAbstractScrollArea *>(holder)
            || qobject_cast<QAbstractScrollArea *>(holder->parentWidget())
            || control->inherits("QMdiSubWindow") || control->size().isEmpty())
            continue;
        const QRect room = holder->rect();
        const QRect place = control->geometry();
        if (!room.contains(place)) {
            found << QStringLiteral("%1 (%2,%3 %4x%5) past the edge of %6 (%7x%8)")
                         .arg(QString::fromStdString(describe(control)))
                         .arg(place.x())
                         .arg(place.y())
                         .arg(place.width())
                         .arg(place.height())
                         .arg(QString::fromStdString(describe(holder)))
                         .arg(room.width())
                         .arg(room.height());
        }
    }
    return found;
}

// The frames of window that are shorter (or narrower) than what they hold: a captioned frame
// whose border does not go round its controls, and a frame drawn behind controls placed over it
// (a sibling) that starts inside it but runs out of it.
QStringList framesShorterThanTheirControls(QWidget *window)
{
    QStringList found;
    auto report = [&found](const QWidget *frame, const QWidget *held, const QRect &border,
                           const QRect &place) {
        found << QStringLiteral("%1 (border %2,%3 %4x%5) does not hold %6 (%7,%8 %9x%10)")
                     .arg(QString::fromStdString(describe(frame)))
                     .arg(border.x())
                     .arg(border.y())
                     .arg(border.width())
                     .arg(border.height())
                     .arg(QString::fromStdString(describe(held)))
                     .arg(place.x())
                     .arg(place.y())
                     .arg(place.width())
                     .arg(place.height());
    };
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    widgets.prepend(window);
    for (QWidget *widget : widgets) {
        if (!widget->isVisibleTo(window) && widget != window)
            continue;
        if (auto *box = qobject_cast<QGroupBox *>(widget); box && !box->isFlat()) {
            // The border runs round the contents under the caption.
            QRect border = box->rect();
            border.setTop(box->contentsRect().top() - 3);
            for (QObject *object : box->children()) {
                auto *held = qobject_cast<QWidget *>(object);
                if (held && !held->isWindow() && held->isVisibleTo(window)
                    && !held->size().isEmpty() && !border.contains(held->geometry()))
                    report(box, held, border, held->geometry());
            }
        }
        // Frames drawn behind the controls placed over them, siblings of theirs.
        auto *frame = qobject_cast<QFrame *>(widget);
        if (!frame || frame == window || frame->frameShape() == QFrame::NoFrame
            || frame->frameShape() == QFrame::HLine || frame->frameShape() == QFrame::VLine
            || qobject_cast<QAbstractScrollArea *>(frame) || qobject_cast<QLabel *>(frame)
            || !frame->parentWidget())
            continue;
        const QRect border = frame->geometry();
        const QObjectList siblings = frame->parentWidget()->children();
        for (qsizetype i = siblings.indexOf(frame) + 1; i < siblings.size(); ++i) {
            auto *over = qobject_cast<QWidget *>(siblings[i]);
            if (!over || over->isWindow() || !over->isVisibleTo(window) || over->size().isEmpty())
                continue;
            const QRect place = over->geometry();
            if (border.contains(place.topLeft()) && !border.contains(place))
                report(frame, over, border, place);
        }
    }
    return found;
}

// The relative luminance of a colour, as contrast between colours is weighed.
double luminance(const QColor &colour)
{
    auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF())
           + 0.0722 * channel(colour.blueF());
}

// The captions in colours of their own (a style sheet's) that cannot be read on what lies
// behind their text: a contrast below 3 to 1 between the text's colour and the mean of the
// background under the text, pictured with the caption hidden.
QStringList unreadableCaptions(QWidget *window)
{
    QStringList found;
    const QList<QLabel *> labels = window->findChildren<QLabel *>();
    for (QLabel *label : labels) {
        if (!label->isVisible() || !label->isEnabled() || label->text().trimmed().isEmpty()
            || !label->styleSheet().contains(QStringLiteral("color"))
            || label->styleSheet().contains(QStringLiteral("background")))
            continue;
        const QRect room = label->contentsRect();
        const int width =
            std::min(room.width(), label->fontMetrics().horizontalAdvance(label->text()));
        QRect text(room.left(), room.top(), width, room.height());
        if (label->alignment() & Qt::AlignRight)
            text.moveRight(room.right());
        else if (label->alignment() & Qt::AlignHCenter)
            text.moveLeft(room.left() + (room.width() - width) / 2);
        label->hide();
        const QImage behind =
            window->grab(QRect(label->mapTo(window, text.topLeft()), text.size())).toImage();
        label->show();
        double sum = 0;
        qint64 count = 0;
        for (int y = 0; y < behind.height(); ++y) {
            for (int x = 0; x < behind.width(); ++x) {
                sum += luminance(behind.pixelColor(x, y));
                ++count;
            }
        }
        if (count == 0)
            continue;
        const double background = sum / double(count);
        const double ink = luminance(label->palette().color(QPalette::WindowText));
        const double contrast =
            (std::max(ink, background) + 0.05) / (std::min(ink, background) + 0.05);
        if (contrast < 3.0)
            found << QStringLiteral("\"%1\" has a contrast of %2 to its background")
                         .arg(label->text())
                         .arg(contrast, 0, 'f', 2);
    }
    return found;
}

// The grids of window whose columns run past what the grid shows by a few pixels only (at most
// a twentieth of its width): a grid drawn to show all its columns that needs a scroll bar for
// the last one's edge, however wide its window grows (its row numbers or its own scroll bar
// left out of the sum). A grid meant to scroll sideways shows far fewer columns than it has.
QStringList gridsJustTooNarrow(QWidget *window)
{
    QStringList found;
    const QList<QTableView *> grids = window->findChildren<QTableView *>();
    for (QTableView *grid : grids) {
        if (!grid->isVisibleTo(window) || !grid->model())
            continue;
        const int overflow = grid->horizontalHeader()->length() - grid->viewport()->width();
        if (overflow > 0 && overflow * 20 <= grid->viewport()->width())
            found << QStringLiteral("%1 needs %2 more pixels to show its columns")
                         .arg(QString::fromStdString(describe(grid)))
                         .arg(overflow);
    }
    return found;
}

// Where a caption of one line draws its text, in its parent's coordinates: as wide and as high
// as the text's line (no more than the caption), placed as the caption aligns it.
QRect textPlace(const QLabel *label)
{
    const QRect room = label->contentsRect();
    const int width = std::min(room.width(), label->fontMetrics().horizontalAdvance(label->text()));
    const int height = std::min(room.height(), label->fontMetrics().height());
    QRect text(room.left(), room.top(), width, height);
    if (label->alignment() & Qt::AlignRight)
        text.moveRight(room.right());
    else if (label->alignment() & Qt::AlignHCenter)
        text.moveLeft(room.left() + (room.width() - width) / 2);
    if (label->alignment() & Qt::AlignBottom)
        text.moveBottom(room.bottom());
    else if (!(label->alignment() & Qt::AlignTop))
        text.moveTop(room.top() + (room.height() - height) / 2);
    return text.translated(label->pos());
}

// The note of what a document was converted to, as each kind's window has it: its caption
// ("Converted To:") and the captions naming the documents made from it, each with the column it
// shows (Text9 ...); empty for a window without one.
struct ConvertedNote
{
    QLabel *caption = nullptr;
    QList<std::pair<QLabel *, QString>> references;
};
ConvertedNote convertedNote(QWidget *window)
{
    ConvertedNote note;
    const auto add = [&note](QLabel *label, const char *column) {
        if (label)
            note.references.append({label, QString::fromLatin1(column)});
    };
    if (auto *order = qobject_cast<OrderWindow *>(window)) {
        note.caption = order->ConvLbl;
        add(order->ConvLbl1, "Text9");
        add(order->ConvLbl2, "Text10");
        add(order->ConvLbl3, "Text11");
    } else if (auto *delivery = qobject_cast<DeliveryWindow *>(window)) {
        note.caption = delivery->ConvLbl;
        add(delivery->ConvLbl1, "Text9");
        add(delivery->ConvLbl2, "Text10");
    } else if (auto *invoice = qobject_cast<SaleInvoices *>(window)) {
        note.caption = invoice->ConvLbl;
        add(invoice->ConvLbl2, "Text10");
    }
    return note;
}

// The longest name of a document the window's conversions write into column of the source ("Sales
// Tax Invoice No. 99999"), its number of five digits; empty where none writes there.
QString longestReference(const DocumentWindow *window, const QString &column, const QLabel *label)
{
    const DocumentConversion::Routes *side = window->descriptor().conversion.side;
    QString longest;
    if (!side)
        return longest;
    for (const DocumentConversion::Route &route : side->routes) {
        if (route.sourceKind != window->descriptor().kind
            || route.reference.column.compare(column, Qt::CaseInsensitive) != 0)
            continue;
        const QString named = route.reference.prefix + QStringLiteral("99999");
        if (label->fontMetrics().horizontalAdvance(named)
            > label->fontMetrics().horizontalAdvance(longest))
            longest = named;
    }
    return longest;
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

    // Opens the registered window as the operator opens it (a modal one without its modality);
    // *child tells whether it stands in the main window.
    QPointer<QWidget> open(const QString &name, bool *child)
    {
        const std::optional<WindowRegistry::Entry> entry = WindowRegistry::entry(name);
        *child = entry && entry->kind == WindowKind::Child;
        if (!entry)
            return nullptr;
        return *child ? parent()->openWindow(name, WindowKind::Child)
                      : parent()->showModalWindowWithoutWaiting(name);
    }

    // Closes a window open() opened, whatever is left of it.
    void close(const QString &name, bool child, QPointer<QWidget> &window)
    {
        if (child) {
            EXPECT_TRUE(parent()->closeChildWindow(name));
        } else if (window) {
            window->close();
            delete window.data();
        }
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
    bool child = false;
    QPointer<QWidget> window = open(name, &child);
    ASSERT_FALSE(window.isNull()) << "the window did not open (messages: "
                                  << str(responder.texts().join(u'|')) << ")";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window->window()));
    // Queued placing (totals under their columns) and the short waits a window runs when it
    // opens (the ledgers' running balances, after which they show their choices) run.
    QTest::qWait(50);
    (void)QTest::qWaitFor(
        [&] {
            const QList<QTimer *> timers = window->findChildren<QTimer *>();
            return std::none_of(timers.begin(), timers.end(), [](const QTimer *timer) {
                return timer->isActive() && timer->isSingleShot() == false
                       && timer->interval() < 1000;
            });
        },
        2000);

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

    for (const QString &past : controlsPastTheirEdge(window))
        ADD_FAILURE() << str(past);
    for (const QString &frame : framesShorterThanTheirControls(window))
        ADD_FAILURE() << str(frame);
    for (const QString &caption : unreadableCaptions(window))
        ADD_FAILURE() << str(caption);
    for (const QString &grid : gridsJustTooNarrow(window))
        ADD_FAILURE() << str(grid);
    if (!child) {
        EXPECT_GE(window->width(), titleBarWidth(window))
            << "the title \"" << str(window->windowTitle()) << "\" is cut by the title bar";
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

    // The note of a document waiting for its batches, shown as such a document shows it, lies
    // inside the window over no other control it shows, its wrapped lines within its height.
    const int kind = document ? document->descriptor().kind : 0;
    const bool mayWait = DocKind::isOneOf(kind, DocKind::SaleGoodsOut)
                         || DocKind::isOneOf(kind, DocKind::PurchaseGoodsIn);
    if (mayWait) {
        QLabel *note = document->WaitLbl;
        note->setText(AwaitingBatches::waitingNote(kind));
        note->show();
        const QRect place = note->geometry();
        EXPECT_TRUE(document->rect().contains(place)) << "the waiting note lies outside the window";
        EXPECT_LE(note->heightForWidth(place.width()), place.height())
            << "the waiting note's lines run past its height";
        for (const QObject *object : document->children()) {
            const auto *other = qobject_cast<const QWidget *>(object);
            if (other && other != note && other->isVisibleTo(document)
                && other->geometry().intersects(place))
                ADD_FAILURE() << describe(other) << " and the waiting note cover each other";
        }
    }

    // The note of what a document was converted to, shown as a converted document shows it (each
    // document its conversions may make named as long as a number of five digits makes it),
    // lies inside the window, its texts whole and over no other control the window shows.
    const ConvertedNote note = convertedNote(window);
    QList<QLabel *> noted;
    QStringList notedTexts;
    for (const auto &[label, column] : note.references) {
        const QString named = longestReference(document, column, label);
        if (named.isEmpty())
            continue;
        noted << label;
        notedTexts << label->text();
        label->setText(named);
    }
    if (!noted.isEmpty()) {
        note.caption->show();
        noted.prepend(note.caption);
        notedTexts.prepend(note.caption->text());
    }
    for (QLabel *label : std::as_const(noted)) {
        const QRect text = textPlace(label);
        EXPECT_TRUE(window->rect().contains(text))
            << "\"" << str(label->text()) << "\" lies outside the window";
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()),
                  label->contentsRect().width())
            << "\"" << str(label->text()) << "\" is cut short";
        for (const QObject *object : window->children()) {
            const auto *other = qobject_cast<const QWidget *>(object);
            if (!other || other == label || !other->isVisibleTo(window))
                continue;
            // A caption covers its text's place, a picture (the POSTED stamp) all of its own.
            const auto *caption = qobject_cast<const QLabel *>(other);
            const QRect place =
                caption && caption->pixmap().isNull() ? textPlace(caption) : other->geometry();
            if (place.intersects(text))
                ADD_FAILURE() << describe(other) << " \"" << str(caption ? caption->text() : "")
                              << "\" and \"" << str(label->text())
                              << "\" of the converted note cover each other";
        }
    }

    // A report window's grid spans the window as far as its other controls reach, and the window
    // keeps its size when Display fills the grid.
    if (auto *report = qobject_cast<ReportWindow *>(window.data()); report && child) {
        const QRect grid = report->reportGrid()->geometry();
        int reach = 0;
        for (QObject *object : report->children()) {
            auto *control = qobject_cast<QWidget *>(object);
            // Captions and frames may be drawn wider than what they show.
            if (control && control != report->reportGrid() && control->isVisibleTo(report)
                && !qobject_cast<QLabel *>(control) && !qobject_cast<QFrame *>(control))
                reach = std::max(reach, control->geometry().right());
        }
        EXPECT_GE(grid.right() + 8, reach) << "the grid ends at " << grid.right()
                                           << " while the window's controls reach " << reach;
    }
    if (child && qobject_cast<ReportWindow *>(window.data())) {
        const QList<QPushButton *> buttons = window->findChildren<QPushButton *>();
        const auto display = std::find_if(buttons.begin(), buttons.end(), [](QPushButton *b) {
            return b->text().remove(u'&') == QStringLiteral("Display") && b->isVisible()
                   && b->isEnabled();
        });
        if (display != buttons.end()) {
            const QSize before = window->parentWidget()->size();
            QTableView *grid = static_cast<ReportWindow *>(window.data())->reportGrid();
            QList<int> widths;
            for (int column = 0; column < grid->model()->columnCount(); ++column)
                widths << grid->columnWidth(column);
            (*display)->click();
            QTest::qWait(50);
            (void)QTest::qWaitFor([&] { return (*display)->isEnabled(); }, 3000);
            QTest::qWait(100);
            EXPECT_EQ(window->parentWidget()->size(), before) << "Display changed the size";
            QList<int> shown;
            for (int column = 0; column < grid->model()->columnCount(); ++column)
                shown << grid->columnWidth(column);
            EXPECT_EQ(shown, widths) << "Display changed the grid's columns";
        }
    }

    screenshot(child ? static_cast<QWidget *>(main) : window.data(), name);
    if (document)
        document->PostOpt->setChecked(wasPosted); // the window holds no edit of its own
    if (mayWait)
        document->WaitLbl->hide();
    for (qsizetype i = 0; i < noted.size(); ++i)
        noted[i]->setText(notedTexts[i]);
    if (!noted.isEmpty())
        note.caption->hide();

    close(name, child, window);
}

// Esc, pressed wherever the focus is, closes every modal window and every report window as its
// close box does; none holds typed work when it opens, so none asks first. Document windows and
// the welcome window stay.
TEST_P(WindowGeometry, EscClosesEveryModalAndReportWindow)
{
    const QString name = GetParam();
    bool child = false;
    QPointer<QWidget> window = open(name, &child);
    ASSERT_FALSE(window.isNull());
    if (child && !qobject_cast<ReportWindow *>(window.data())) {
        close(name, child, window);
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
    close(name, child, window);
}

INSTANTIATE_TEST_SUITE_P(Registered, WindowGeometry, ::testing::ValuesIn(WindowRegistry::names()),
                         [](const ::testing::TestParamInfo<QString> &info) {
                             return str(info.param);
                         });

} // namespace
