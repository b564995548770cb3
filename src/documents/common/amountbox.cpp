#include "documents/common/amountbox.h"

#include "base/cellvalues.h"
#include "base/formats.h"
#include "platform/ui/messages.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>

#include <cmath>

namespace meridex {

namespace {

class AmountKeys : public QObject
{
public:
    AmountKeys(QLineEdit *box, double limit, bool allowMinus, AmountKeysRead read)
        : QObject(box), mLimit(limit), mAllowMinus(allowMinus), mRead(read)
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
        // The key is judged by the text it would leave standing (a selection gives way), or by
        // the whole text.
        const bool givesWay = mRead == AmountKeysRead::TextLeft && box->hasSelectedText();
        QString kept = box->text();
        if (givesWay)
            kept.remove(box->selectionStart(), box->selectedText().size());
        const QChar c = typed.at(0);
        // At the limit only Backspace works.
        const bool atLimit = Formats::leadingNumber(kept) >= mLimit;
        const bool keyOfNumber = (c.isDigit() && c.unicode() < 128)
                                 || (c == u'.' && !kept.contains(u'.'))
                                 || (c == u'-' && mAllowMinus);
        // Nor is a key taken that would carry the value past the limit the refusal names.
        const bool accepted = !atLimit && keyOfNumber && withinLimit(wouldHold(*box, typed));
        // A refused key says so, unless it is a shortcut the window did not take.
        if (!accepted && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            Messages::inform(box->window(), refusal(*box, typed, atLimit, keyOfNumber),
                             Formats::refusedValueTitle());
        return !accepted;
    }

private:
    // The words of a refused key, fitting what is on screen: a second point is told as such, and
    // so is a key that the value at its limit refuses over a selection the key would have
    // replaced; any other key quotes the text the box would hold with it (the selection
    // replaced, else the key at the cursor), never one it could not hold.
    QString refusal(const QLineEdit &box, const QString &typed, bool atLimit,
                    bool keyOfNumber) const
    {
        if (atLimit && mRead == AmountKeysRead::WholeText && box.hasSelectedText())
            return Formats::backspaceAloneAt(mLimit);
        if (!atLimit && typed.at(0) == u'.' && !keyOfNumber)
            return Formats::pointHeld();
        const QString held = wouldHold(box, typed);
        if (!atLimit && !keyOfNumber)
            return Formats::refusedValue(held, Formats::numberForm());
        return Formats::refusedValue(held, Formats::leadingNumber(held) < 0
                                               ? Formats::numberDownTo(-mLimit)
                                               : Formats::numberUpTo(mLimit));
    }

    // The text the box would hold with the key: the selection replaced, else the key at the
    // cursor.
    static QString wouldHold(const QLineEdit &box, const QString &typed)
    {
        QString text = box.text();
        if (box.hasSelectedText())
            text.replace(box.selectionStart(), box.selectedText().size(), typed);
        else
            text.insert(box.cursorPosition(), typed);
        return text;
    }

    bool withinLimit(const QString &text) const
    {
        return std::fabs(Formats::leadingNumber(text)) <= mLimit;
    }

    double mLimit;
    bool mAllowMinus;
    AmountKeysRead mRead;
};

} // namespace

void makeAmountBox(QLineEdit *box, double limit, bool allowMinus, AmountKeysRead read)
{
    box->installEventFilter(new AmountKeys(box, limit, allowMinus, read));
    box->setContextMenuPolicy(Qt::NoContextMenu);
    box->setAcceptDrops(false);
}

} // namespace meridex
