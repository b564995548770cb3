#include "platform/ui/boxfilters.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace meridex {

namespace {

class SelectAllFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn) {
            auto *box = static_cast<QLineEdit *>(object);
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
        }
        return false;
    }
};

class NumericKeyFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Backspace)
            return false;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            return true;
        const QString text = key->text();
        if (text.isEmpty() || key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false; // types nothing: navigation and shortcuts
        const auto *box = static_cast<QLineEdit *>(watched);
        return !numericKeyPasses(box->text(), text.at(0));
    }
};

} // namespace

void selectAllOnFocus(QLineEdit *box)
{
    box->installEventFilter(new SelectAllFilter(box));
}

void acceptNumericKeysOnly(QLineEdit *box)
{
    box->installEventFilter(new NumericKeyFilter(box));
}

bool numericKeyPasses(const QString &boxText, QChar typed)
{
    if (typed == QChar(u'\b'))
        return true;
    if (boxText.size() > 14)
        return false;
    if (typed.isDigit() && typed.unicode() < 128)
        return true;
    return typed == u'.' && !boxText.contains(u'.');
}

} // namespace meridex
