/*
 * Shrinks a line edit's font until its text fits, so that a long figure is not cut off.
 * keepFigureWhole hangs a WholeFigure on the box, which refits on a change of text, size or font.
 * The unshrunk font is kept as a property of the box, where ownFigureFont reads it.
 */
#include "platform/ui/wholefigure.h"

#include "platform/ui/columntotals.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QVariant>

namespace meridex {

namespace {

const char *const OwnFontProperty = "meridexOwnFigureFont";

class WholeFigure : public QObject
{
public:
    explicit WholeFigure(QLineEdit *box) : QObject(box), mBox(box), mOwnFont(box->font())
    {
        box->setProperty(OwnFontProperty, mOwnFont);
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, &WholeFigure::fit);
        fit();
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // setFont in fit raises FontChange at once; without mFitting the shrunken font would be
        // taken for the box's own.
        if (event->type() == QEvent::FontChange && !mFitting) {
            mOwnFont = mBox->font(); // a font given to the box since is its own
            mBox->setProperty(OwnFontProperty, mOwnFont);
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
        // Starting from the own font each time, 9 points, then 8.9, 8.8 and so on, lets the figure
        // grow back when the text gets shorter.
        QFont font = mOwnFont;
        // A box not laid out yet (no room) keeps its own font until it is.
        for (qreal points = font.pointSizeF();
             room > 0 && points - Step >= Smallest
             && QFontMetricsF(font).horizontalAdvance(text) > room;) {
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
    // The box is the parent and deletes it.
    new WholeFigure(box);
}

QFont ownFigureFont(const QWidget *box)
{
    const QVariant own = box->property(OwnFontProperty);
    return own.isValid() ? own.value<QFont>() : box->font();
}

} // namespace meridex
