/*
 * Turns a left-button release within a label, or a call of click(), into a signal carrying the
 * label's index.
 */
#include "platform/ui/linklabel.h"

#include <QMouseEvent>

namespace meridex {

LinkLabel::LinkLabel(const QString &text, int index, QWidget *parent)
    : QLabel(text, parent), mIndex(index)
{
    setCursor(Qt::PointingHandCursor);
}

void LinkLabel::click()
{
    Q_EMIT clicked(mIndex);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    // The release arrives here even after the pointer was dragged off the label; such a press is
    // dropped.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        click();
}

} // namespace meridex
