#include "platform/ui/boxfilters.h"

#include "base/cellvalues.h"
#include "base/formats.h"
#include "platform/ui/messages.h"

#include <algorithm>

#include <QDateEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QValidator>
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
            QTimer::singleShot(0, object,
                               [object] { QMetaObject::invokeMethod(object, "selectAll"); });
        return false;
    }
};

// Drops the key presses of a one-line box for which refused answers true: the box never sees them.
class KeyRefusalFilter : public QObject
{
public:
    using Refused = bool (*)(const QLineEdit &box, const QKeyEvent &key);
    KeyRefusalFilter(QLineEdit *box, Refused refused) : QObject(box), mRefused(refused) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        return event->type() == QEvent::KeyPress
               && mRefused(*static_cast<const QLineEdit *>(watched),
                           *static_cast<const QKeyEvent *>(event));
    }

private:
    Refused mRefused;
};

bool numericKeyRefused(const QLineEdit &box, const QKeyEvent &key)
{
    if (key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab)
        return false;
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)
        return true;
    const QString text = key.text();
    if (text.isEmpty() || key.modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false; // types nothing: navigation and shortcuts
    return !numericKeyPasses(box.text(), text.at(0));
}

const char *const maxLengthProperty = "meridexMaxLength";

// A character key that would make a box of limitLength longer than its length is not taken, as
// a box's own maximum length refuses it: what the key would leave is the box's text less the
// selection it replaces, plus the key. Shortcuts (a paste among them) type no printable text and
// pass.
bool keyBeyondLengthRefused(const QLineEdit &box, const QKeyEvent &key)
{
    const QString typed = key.text();
    if (typed.isEmpty() || !typed.at(0).isPrint())
        return false;
    const qsizetype kept = box.text().size() - box.selectedText().size();
    return kept + typed.size() > box.property(maxLengthProperty).toInt();
}

class TypedDateFilter : public QObject
{
public:
    explicit TypedDateFilter(QDateEdit *box)
        : QObject(box), mBox(box), mEdit(box->findChild<QLineEdit *>())
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut) {
            finish(true);
            return false;
        }
        if (event->type() != QEvent::KeyPress || !mEdit)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        const bool typing = text.size() == 1
                            && ((text.at(0).isDigit() && text.at(0).unicode() < 128)
                                || QStringLiteral("-/.").contains(text.at(0)))
                            && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (typing) {
            if (!mTyping)
                begin();
            if (mTyped.size() < 10)
                mTyped += text;
            show();
            if (isWholeDate(mTyped))
                finish(true);
            return true;
        }
        if (!mTyping)
            return false;
        switch (key->key()) {
        case Qt::Key_Backspace:
            mTyped.chop(1);
            show();
            return true;
        case Qt::Key_Escape: finish(false); return true;
        default:
            finish(true); // Enter, Tab, an arrow: the typed date first, then the key
            return false;
        }
    }

private:
    // Four digits of year after a day and a month: nothing more is to come.
    static bool isWholeDate(const QString &typed)
    {
        static const QRegularExpression whole(
            QStringLiteral("^(\\d{8}|\\d{1,2}[-/.]\\d{1,2}[-/.]\\d{4})$"));
        return whole.match(typed).hasMatch();
    }

    void begin()
    {
        mTyping = true;
        mTyped.clear();
        mFormer = mBox->date();
        mSection = mBox->currentSection();
        // The typed characters are shown as they are until they make a date.
        mValidator = mEdit->validator();
        mEdit->setValidator(nullptr);
    }

    void show()
    {
        const bool blocked = mEdit->blockSignals(true);
        mEdit->setText(mTyped);
        mEdit->blockSignals(blocked);
    }

    QDate typedDate() const
    {
        const QDate date = Formats::parseTypedDate(mTyped);
        if (date.isValid() || mTyped.isEmpty() || !mTyped.front().isDigit())
            return date;
        bool number = false;
        const int value = mTyped.toInt(&number);
        if (!number)
            return {};
        switch (mSection) {
        case QDateTimeEdit::DaySection:
            return mTyped.size() <= 2 ? QDate(mFormer.year(), mFormer.month(), value) : QDate();
        case QDateTimeEdit::MonthSection:
            return mTyped.size() <= 2 ? QDate(mFormer.year(), value, mFormer.day()) : QDate();
        case QDateTimeEdit::YearSection:
            return mTyped.size() == 4 ? QDate(value, mFormer.month(), mFormer.day()) : QDate();
        default: return {};
        }
    }

    void finish(bool take)
    {
        if (!mTyping)
            return;
        mTyping = false;
        mEdit->setValidator(mValidator);
        const QDate date = take ? typedDate() : QDate();
        const bool inRange =
            date.isValid() && date >= mBox->minimumDate() && date <= mBox->maximumDate();
        mBox->setDate(inRange ? date : mFormer);
        const bool blocked = mEdit->blockSignals(true);
        mEdit->setText(mBox->date().toString(mBox->displayFormat()));
        mEdit->blockSignals(blocked);
        // Tab leaves the box rather than moving to its next part.
        mBox->setCurrentSectionIndex(mBox->sectionCount() - 1);
    }

    QDateEdit *mBox;
    QLineEdit *mEdit;
    const QValidator *mValidator = nullptr;
    bool mTyping = false;
    QString mTyped;
    QDate mFormer;
    QDateTimeEdit::Section mSection = QDateTimeEdit::NoSection;
};

class EnterFilter : public QObject
{
public:
    EnterFilter(QObject *parent, std::function<void()> action)
        : QObject(parent), mAction(std::move(action))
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

void acceptTypedDates(QDateEdit *box)
{
    box->installEventFilter(new TypedDateFilter(box));
}

namespace {

bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar(0x2028) || c == QChar(0x2029);
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// Wraps the box's own validator (if any): the text loses its line breaks first.
class OneLineValidator : public QValidator
{
public:
    OneLineValidator(const QValidator *inner, QObject *parent) : QValidator(parent), mInner(inner)
    {
    }

    State validate(QString &input, int &pos) const override
    {
        keepOnOneLine(input, pos);
        return mInner ? mInner->validate(input, pos) : Acceptable;
    }

    void fixup(QString &input) const override
    {
        int pos = int(input.size());
        keepOnOneLine(input, pos);
        if (mInner)
            mInner->fixup(input);
    }

private:
    QPointer<const QValidator> mInner;
};

} // namespace

void keepOnOneLine(QString &text, int &cursor)
{
    if (std::none_of(text.cbegin(), text.cend(), isLineBreak))
        return;
    // The cursor rides along as a character no text holds.
    const QChar mark(0xFFFF);
    QString marked = text;
    marked.insert(qBound(0, cursor, int(text.size())), mark);
    QString line;
    const qsizetype n = marked.size();
    qsizetype i = 0;
    while (i < n) {
        if (!isLineBreak(marked[i])) {
            line += marked[i++];
            continue;
        }
        qsizetype j = i;
        while (j < n && isLineBreak(marked[j]))
            ++j;
        const bool atStart = line.isEmpty() || line == QString(mark);
        const bool atEnd = j == n || (j == n - 1 && marked[j] == mark);
        const bool endsTyping = j < n && marked[j] == mark; // the end of what was pasted
        if (!atStart && !atEnd && !endsTyping) {
            while (!line.isEmpty() && isBlank(line.back()))
                line.chop(1);
            while (j < n && isBlank(marked[j]))
                ++j;
            line += u' ';
        }
        i = j;
    }
    cursor = int(line.indexOf(mark));
    line.remove(cursor, 1);
    text = line;
}

void keepOneLine(QLineEdit *box)
{
    if (dynamic_cast<const OneLineValidator *>(box->validator()))
        return;
    box->setValidator(new OneLineValidator(box->validator(), box));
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

void limitLength(QLineEdit *box, int maxLength)
{
    // The box's own maximum would drop the rest of a paste without a word: it is left at its
    // largest, a typed key is refused by keyBeyondLengthRefused, and what else makes the text
    // longer is cut here.
    const bool connected = box->property(maxLengthProperty).isValid();
    box->setProperty(maxLengthProperty, maxLength);
    box->setMaxLength(32767);
    if (connected)
        return;
    box->installEventFilter(new KeyRefusalFilter(box, keyBeyondLengthRefused));
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString &text) {
        const int limit = box->property(maxLengthProperty).toInt();
        if (text.size() <= limit)
            return;
        box->setText(text.left(limit));
        // Told once the box has finished taking the paste.
        QMetaObject::invokeMethod(
            box,
            [box, text, limit] {
                Messages::inform(box->window(), Formats::cutToLength(text, limit),
                                 Formats::refusedValueTitle());
            },
            Qt::QueuedConnection);
    });
}

void acceptNumericKeysOnly(QLineEdit *box)
{
    box->installEventFilter(new KeyRefusalFilter(box, numericKeyRefused));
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
