#include "documents/common/amountbox.h"

#include "base/cellvalues.h"
#include "platform/ui/messages.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>

namespace meridex {

namespace {

// The number at the start of a text: an optional sign, digits and one decimal point, up to the
// first other character ("12.5x" reads 12.5; "", "(3)" and "x" read 0).
double leadingNumber(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype end = 0;
    if (end < t.size() && (t.at(end) == u'-' || t.at(end) == u'+'))
        ++end;
    bool point = false;
    while (end < t.size() && (t.at(end).isDigit() || (t.at(end) == u'.' && !point))) {
        point = point || t.at(end) == u'.';
        ++end;
    }
    return t.left(end).toDouble(); // a lone sign or point reads 0
}

class AmountKeys : public QObject
{
public:
    AmountKeys(QLineEdit *box, double limit, bool allowMinus)
        : QObject(box), mLimit(limit), mAllowMinus(allowMinus)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *box = static_cast<QLineEdit *>(watched);
        auto *key = static_cast<QKeyEvent *>(event);
        // No clipboard: what is pasted would pass by the rules below.
        if (key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Copy)
            || key->matches(QKeySequence::Cut))
            return true;
        const QString typed = key->text();
        if (typed.isEmpty() || key->key() == Qt::Key_Backspace || !typed.at(0).isPrint())
            return false;
        // The key is judged by the text it would leave standing (a selection gives way).
        QString kept = box->text();
        if (box->hasSelectedText())
            kept.remove(box->selectionStart(), box->selectedText().size());
        const QChar c = typed.at(0);
        // At the limit only Backspace works.
        const bool accepted =
            leadingNumber(kept) < mLimit
            && ((c.isDigit() && c.unicode() < 128) || (c == u'.' && !kept.contains(u'.'))
                || (c == u'-' && mAllowMinus));
        // A refused key says so, unless it is a shortcut the window did not take.
        if (!accepted && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            QString wouldRead = kept;
            wouldRead.insert(box->hasSelectedText() ? box->selectionStart() : box->cursorPosition(),
                             typed);
            Messages::inform(box->window(),
                             Formats::refusedValue(wouldRead, Formats::numberUpTo(mLimit)),
                             Formats::refusedValueTitle());
        }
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
    box->setContextMenuPolicy(Qt::NoContextMenu);
    box->setAcceptDrops(false);
}

} // namespace meridex
