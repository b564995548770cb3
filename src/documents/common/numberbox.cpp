#include "documents/common/numberbox.h"

#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace meridex {

namespace {

class NumberBoxFilter : public QObject
{
public:
    NumberBoxFilter(QLineEdit *box, int maxDigits) : QObject(box), mMaxDigits(maxDigits) {}

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        // No clipboard: Ctrl+C, Ctrl+V and Ctrl+X (and their other keys) do nothing.
        if (key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Copy)
            || key->matches(QKeySequence::Cut))
            return true;
        const QString text = key->text();
        // Tab moves the focus on: it types nothing into the box.
        if (text.isEmpty() || key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Tab
            || key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ControlModifier))
            return false;
        auto *box = static_cast<QLineEdit *>(object);
        const bool digit = text.size() == 1 && text.at(0).isDigit() && text.at(0).unicode() < 128;
        const int kept = int(box->text().size() - box->selectedText().size());
        return !(digit && kept < mMaxDigits);
    }

private:
    int mMaxDigits;
};

} // namespace

void makeNumberBox(QLineEdit *box, int maxDigits)
{
    box->installEventFilter(new NumberBoxFilter(box, maxDigits));
    box->setContextMenuPolicy(Qt::NoContextMenu);
    box->setAcceptDrops(false);
    // Whatever else inserts text keeps to digits.
    box->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(maxDigits)), box));
}

} // namespace meridex
