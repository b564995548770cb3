#include "platform/ui/wholefigure.h"

#include "platform/ui/columntotals.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLineEdit>

namespace meridex {

namespace {

class WholeFigure : public QObject
{
public:
    explicit WholeFigure(QLineEdit *box) : QObject(box), mBox(box), mOwnFont(box->font())
    {
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, &WholeFigure::fit);
        fit();
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FontChange && !mFitting) {
            mOwnFont = mBox->font(); // a font given to the box since is its own
            fit();
        } else if (event->type() == QEvent::Resize) {
            fit();
        }
        return false;
    }

private:
    void fit()
    {
        constexpr qreal Step = 0.1;
        constexpr qreal Smallest = 1;
        const QString text = mBox->text();
        const int room = ColumnTotals::textRoom(mBox);
        QFont font = mOwnFont;
        for (qreal points = font.pointSizeF();
             points - Step >= Smallest && QFontMetricsF(font).horizontalAdvance(text) > room;) {
            points -= Step;
            font.setPointSizeF(points);
        }
        if (font == mBox->font())
            return;
        mFitting = true;
        mBox->setFont(font);
        mFitting = false;
    }

    QLineEdit *mBox;
    QFont mOwnFont;
    bool mFitting = false;
};

} // namespace

void keepFigureWhole(QLineEdit *box)
{
    new WholeFigure(box);
}

} // namespace meridex
