#include "platform/ui/boxfilters.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QWidget>

namespace meridex {

namespace {

class SelectAllFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        // QLineEdit and QPlainTextEdit both offer the slot selectAll.
        if (event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, object, [object] {
                QMetaObject::invokeMethod(object, "selectAll");
            });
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
        if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Tab
            || key->key() == Qt::Key_Backtab)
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

class EnterFilter : public QObject
{
public:
    EnterFilter(QObject *parent, std::function<void()> action)
        : QObject(parent)
        , mAction(std::move(action))
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        mAction();
        return true;
    }

private:
    std::function<void()> mAction;
};

} // namespace

void onEnterKey(QWidget *widget, std::function<void()> action)
{
    widget->installEventFilter(new EnterFilter(widget, std::move(action)));
}

void selectAllOnFocus(QLineEdit *box)
{
    box->installEventFilter(new SelectAllFilter(box));
}

void selectAllOnFocus(QPlainTextEdit *box)
{
    box->installEventFilter(new SelectAllFilter(box));
}

void limitLength(QPlainTextEdit *box, int maxLength)
{
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, maxLength] {
        const QString text = box->toPlainText();
        if (text.size() <= maxLength)
            return;
        box->setPlainText(text.left(maxLength));
        box->moveCursor(QTextCursor::End);
    });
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
