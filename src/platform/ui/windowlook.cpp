/*
 * Gives windows and password boxes their appearance: a background colour, the title-bar buttons,
 * an icon painted at run time, a mask character, and an opening position at the top left. The
 * functions work independently and share no state. Two of them leave a helper object behind, a
 * style and an event filter, each made a child of the widget it serves so that it is destroyed
 * with it.
 */
#include "platform/ui/windowlook.h"

#include <QColor>
#include <QEvent>
#include <QFont>
#include <QIcon>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>

namespace meridex {

namespace {

class PasswordMaskStyle : public QProxyStyle
{
public:
    explicit PasswordMaskStyle(QChar mask) : mMask(mask) {}

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        // Only the mask character is answered here; other hints go to the base style, so the box
        // otherwise keeps its look.
        if (hint == SH_LineEdit_PasswordCharacter)
            return mMask.unicode();
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    QChar mMask;
};

// Moves the watched window's frame on its first showing inside one, then goes.
class TopLeftPlacer : public QObject
{
public:
    explicit TopLeftPlacer(QWidget *window) : QObject(window), mWindow(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A showing without a parent is let pass, and the filter stays installed to wait for one
        // inside a frame.
        if (watched == mWindow && event->type() == QEvent::Show && mWindow->parentWidget()) {
            mWindow->parentWidget()->move(0, 0);
            mWindow->removeEventFilter(this);
            // Deletion is deferred because the object is still running its own event filter.
            deleteLater();
        }
        return false;
    }

private:
    QWidget *mWindow;
};

} // namespace

void setBackground(QWidget *window, const QColor &colour)
{
    window->setAutoFillBackground(true);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, colour);
    window->setPalette(palette);
}

void removeMinMaxButtons(QWidget *window)
{
    // Changing the flags of a visible widget hides it, so this belongs before the window is shown.
    window->setWindowFlags(window->windowFlags()
                           & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
}

QIcon programIcon()
{
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal edge = size / 16.0;
        // The pen is centred on the tile's edge, so insetting by half its width keeps the outline
        // inside the pixmap: at 16 pixels, a 1-pixel pen around a tile from 0.5 to 15.5.
        const QRectF tile(edge / 2, edge / 2, size - edge, size - edge);
        painter.setPen(QPen(QColor(12, 70, 52), edge));
        painter.setBrush(QColor(22, 122, 90));
        painter.drawRoundedRect(tile, size / 6.0, size / 6.0);
        // Two ruled lines of a ledger under the letter.
        painter.setPen(QPen(QColor(190, 230, 210), qMax<qreal>(1, size / 24.0)));
        for (const qreal y : {0.78, 0.88})
            painter.drawLine(QPointF(size * 0.2, size * y), QPointF(size * 0.8, size * y));
        QFont font(QStringLiteral("Liberation Sans"));
        font.setBold(true);
        font.setPixelSize(qMax(8, int(size * 0.62)));
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRectF(0, 0, size, size * 0.78), Qt::AlignCenter, QStringLiteral("M"));
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

void setPasswordMask(QLineEdit *box, QChar mask)
{
    box->setEchoMode(QLineEdit::Password);
    auto *style = new PasswordMaskStyle(mask);
    // setStyle() takes no ownership, so the box is made the style's parent.
    style->setParent(box);
    box->setStyle(style);
}

void openAtTopLeft(QWidget *window)
{
    new TopLeftPlacer(window);
}

} // namespace meridex
