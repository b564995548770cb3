#include "documents/common/amountbox.h"

#include "domain/formats.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace meridex {

namespace {

class AmountKeys : public QObject
{
public:
    AmountKeys(QLineEdit *box, double limit, bool allowMinus)
        : QObject(box)
        , mLimit(limit)
        , mAllowMinus(allowMinus)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *box = static_cast<QLineEdit *>(watched);
        auto *key = static_cast<QKeyEvent *>(event);
        const QString typed = key->text();
        if (typed.isEmpty() || key->key() == Qt::Key_Backspace || !typed.at(0).isPrint())
            return false;
        if (Formats::parseNumber(box->text()) > mLimit)
            return true;
        const QChar c = typed.at(0);
        const bool accepted = c.isDigit() || (c == u'.' && !box->text().contains(u'.'))
            || (c == u'-' && mAllowMinus);
        return !accepted;
    }

private:
    double mLimit;
    bool mAllowMinus;
};

} // namespace

void makeAmountBox(QLineEdit *box, double limit, bool allowMinus)
{
    box->installEventFilter(new AmountKeys(box, limit, allowMinus));
}

} // namespace meridex
