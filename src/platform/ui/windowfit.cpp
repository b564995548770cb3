#include "platform/ui/windowfit.h"

#include "platform/ui/boxfilters.h"
#include "platform/ui/captionfit.h"
#include "platform/ui/geometry.h"
#include "platform/ui/windowlook.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QLayout>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleFactory>

#include <algorithm>

namespace meridex {

namespace {

const char FittedProperty[] = "meridexLayoutSize";

// Fits a window the first time it is shown.
class FitOnFirstShow : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Polish) {
            // Every one-line box and cell editor; a spin box's box is its own.
            auto *box = qobject_cast<QLineEdit *>(watched);
            if (box && !qobject_cast<QAbstractSpinBox *>(box->parentWidget()))
                keepOneLine(box);
            return false;
        }
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        const bool inMdiFrame = qobject_cast<QMdiSubWindow *>(widget->parentWidget()) != nullptr;
        const Qt::WindowType type = widget->windowType();
        const bool ownWindow = widget->isWindow() && (type == Qt::Window || type == Qt::Dialog);
        if (inMdiFrame || ownWindow)
            fitWindow(widget);
        return false;
    }
};

} // namespace

int titleBarWidth(const QWidget *window)
{
    // The title as a window manager draws it: bold, in its own face, which is the desktop's sans
    // face where it is not the program's; the wider of the two is taken, at 10 points (openbox
    // draws 8 by default).
    const QString title = window->windowTitle();
    int text = 0;
    QFont desktop(QStringLiteral("Sans"));
    desktop.setStyleHint(QFont::SansSerif);
    for (QFont font : {window->font(), desktop}) {
        font.setPointSizeF(10);
        font.setBold(true);
        text = std::max(text, QFontMetrics(font).horizontalAdvance(title));
    }
    // The room of the title bar's boxes. Openbox draws minimise, maximise and close at the right
    // (also for a window that asks for a close box alone) and centres the title on the whole bar,
    // so that what the boxes take at the right is lost at the left too: measured in its default
    // theme at 96 dpi, a title shows whole from 58 pixels more than its width on each side. The
    // allowance is fixed at two and a half of the style's title-bar heights on each side (60
    // pixels at 96 dpi).
    const int bar =
        std::max(window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window), 24);
    return text + 2 * (5 * bar / 2);
}

void fitWindow(QWidget *window)
{
    if (layoutSize(window).isValid())
        return;
    window->ensurePolished();
    fitCaptions(window); // a layout's controls are left to it; grid headers are fitted
    const int titleWidth = window->isWindow() ? titleBarWidth(window) : 0;
    if (window->layout()) {
        // A layout gives its window its size.
        if (window->minimumWidth() < titleWidth)
            window->setMinimumWidth(std::min(titleWidth, window->maximumWidth()));
        window->adjustSize();
        window->setProperty(FittedProperty, window->size());
        return;
    }
    const QRect held = window->childrenRect();
    const QSize size(std::max({window->width(), held.right() + 1, titleWidth}),
                     std::max(window->height(), held.bottom() + 1));
    if (size != window->size()) {
        // A window of a fixed size keeps it fixed, at the size that holds its controls.
        if (window->minimumSize() == window->maximumSize())
            window->setFixedSize(size);
        else
            window->setMaximumSize(window->maximumSize().expandedTo(size));
        window->resize(size);
    }
    window->setProperty(FittedProperty, size);
}

QSize layoutSize(const QWidget *window)
{
    return window->property(FittedProperty).toSize();
}

void setUpProgramLook(QApplication &application)
{
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);
    QApplication::setFont(programFont());
    QApplication::setWindowIcon(programIcon()); // every window's, the toolkit's logo in none
    application.installEventFilter(new FitOnFirstShow(&application));
}

} // namespace meridex
