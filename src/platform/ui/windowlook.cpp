#include "platform/ui/windowlook.h"

#include <QColor>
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

} // namespace meridex
