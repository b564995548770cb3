#include "platform/ui/windowlook.h"

#include <QColor>
#include <QEvent>
#include <QLineEdit>
#include <QProxyStyle>

namespace meridex {

namespace {

class PasswordMaskStyle : public QProxyStyle
{
public:
    explicit PasswordMaskStyle(QChar mask)
        : mMask(mask)
    {
    }

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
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
    explicit TopLeftPlacer(QWidget *window)
        : QObject(window)
        , mWindow(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == mWindow && event->type() == QEvent::Show && mWindow->parentWidget()) {
            mWindow->parentWidget()->move(0, 0);
            mWindow->removeEventFilter(this);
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
    window->setWindowFlags(window->windowFlags()
                           & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
}

void setPasswordMask(QLineEdit *box, QChar mask)
{
    box->setEchoMode(QLineEdit::Password);
    auto *style = new PasswordMaskStyle(mask);
    style->setParent(box);
    box->setStyle(style);
}

void openAtTopLeft(QWidget *window)
{
    new TopLeftPlacer(window);
}

} // namespace meridex
