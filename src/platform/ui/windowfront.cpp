#include "platform/ui/windowfront.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <algorithm>

namespace meridex {

namespace {

// How far the range [start, start + length) lies outside [0, extent): negative before it,
// positive past it, 0 inside. A range longer than the extent shows its start.
int outside(int start, int length, int extent)
{
    if (start < 0)
        return start;
    return std::max(0, std::min(start, start + length - extent));
}

// How far the frame's title bar lies outside the area's view: the whole title when the frame is
// narrower than the view, its start otherwise. The view is taken as what stays once both scroll
// bars show, since moving the frame may bring in one the area has not shown yet.
QPoint titleOutside(const QMdiArea *area, const QMdiSubWindow *frame)
{
    QStyleOptionTitleBar option;
    option.initFrom(frame);
    const int titleHeight = frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, frame);
    const int bar = area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area);
    const QSize view = area->viewport()->size()
                       - QSize(area->verticalScrollBar()->isVisible() ? 0 : bar,
                               area->horizontalScrollBar()->isVisible() ? 0 : bar);
    return {outside(frame->x(), frame->width(), view.width()),
            outside(frame->y(), titleHeight, view.height())};
}

// Moves the frame until its title bar lies in the area's view. A move changes what the area
// scrolls over, which may scroll its windows once more: the title is looked at again.
void showTitle(QMdiArea *area, QMdiSubWindow *frame)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        const QPoint off = titleOutside(area, frame);
        if (off.isNull())
            return;
        frame->move(frame->pos() - off);
    }
}

} // namespace

void bringToFront(QWidget *window)
{
    auto *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget());
    QMdiArea *area = frame ? frame->mdiArea() : nullptr;
    if (!area) {
        window->raise();
        window->activateWindow();
        return;
    }
    if (frame->isMinimized() || frame->isShaded())
        frame->showNormal();
    else
        frame->show();
    window->show();
    area->setActiveSubWindow(frame);
    frame->raise();
    if (!frame->isMaximized())
        showTitle(area, frame);
}

void placeAtScreenTopLeft(QWidget *window)
{
    if (const QScreen *screen = window->screen())
        window->move(screen->availableGeometry().topLeft());
}

} // namespace meridex
