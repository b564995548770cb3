/*
 * Couples a code box to a pick list that several boxes may share. A box gaining the focus records
 * its entry in a property of the list and loads its own source there. Since the entries sharing a
 * list hear the same signals, each handler first checks that property. Key releases narrow the
 * list, key presses enter it or take its current entry, and leaving the box runs the look-up on
 * what was typed.
 */
#include "documents/common/codeentry.h"

#include "platform/ui/geometry.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace meridex {

namespace {

// Dynamic property of the list holding the entry it serves now. It sits on the list because that
// is the one object the sharing entries have in common.
const char *ServedBy = "meridexServedBy";

} // namespace

CodeEntry::CodeEntry(QLineEdit *codeBox, PickList *list, const PickList::Source &source,
                     const QRect &listRect, QWidget *next, Connection *connection, Lookup lookup)
    : QObject(codeBox), mBox(codeBox), mList(list), mSource(source), mListRect(listRect),
      mNext(next), mConnection(connection), mLookup(std::move(lookup))
{
    mBox->installEventFilter(this);
    connect(mList, &PickList::taken, this, [this](const QVariantMap &entry) {
        if (!served())
            return;
        // Entries are keyed by lower-case field names, so the source's key field is lowered before
        // the look-up.
        mBox->setText(entry.value(mSource.keyField.toLower()).toString());
        Q_EMIT picked();
    });
    // Tab or Enter moves on; a double click returns to the box, emptying it when the list had
    // no entry; Esc empties the box and returns to it.
    connect(mList, &PickList::returned, this, [this](PickList::Return how) {
        if (!served())
            return;
        mList->hide();
        if (how == PickList::Return::Escape
            || (how == PickList::Return::DoubleClick && mList->count() == 0))
            mBox->clear();
        (how == PickList::Return::Key && mNext ? mNext : mBox)->setFocus();
    });
    connect(mList, &PickList::focusLost, mList, &QWidget::hide);
}

// What the operator typed and sees in the shown list: a text that is not a code takes the
// list's current entry.
void CodeEntry::takeShownEntry()
{
    const QString text = mBox->text();
    // Only Found keeps the typed text; NotLoaded takes the current entry too, whereas leaving the
    // box clears on NotFound alone.
    if (!mList->isVisible() || !served() || text.isEmpty() || mLookup(text) == Match::Found)
        return;
    const QVariantMap entry = mList->currentEntry();
    if (!entry.isEmpty()) {
        mBox->setText(entry.value(mSource.keyField.toLower()).toString());
        Q_EMIT picked();
    }
}

bool CodeEntry::served() const
{
    return mList->property(ServedBy).value<QObject *>() == this;
}

void CodeEntry::serve()
{
    mList->setProperty(ServedBy, QVariant::fromValue<QObject *>(this));
    // Set again at each focus, since another box may have left its own source and position on the
    // list.
    mList->setSource(mConnection, mSource);
    placeTwips(mList, mListRect.x(), mListRect.y(), mListRect.width(), mListRect.height());
}

bool CodeEntry::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != mBox)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        serve();
        // Deferred until the event loop runs again, so that a mouse press that gave the focus does
        // not undo the selection.
        QTimer::singleShot(0, mBox, &QLineEdit::selectAll);
        break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Down || key == Qt::Key_Up) && mList->isVisible()) {
            // Read before the focus moves and selected again afterwards, so the list is entered at
            // the entry it was showing.
            const QVariant current = mList->currentKey();
            mList->setFocus();
            mList->selectKey(current);
            return true;
        }
        if (key == Qt::Key_Escape) {
            mBox->clear();
            mList->hide();
            return true;
        }
        const auto *press = static_cast<QKeyEvent *>(event);
        const bool tab = key == Qt::Key_Tab || key == Qt::Key_Backtab;
        if (key == Qt::Key_Return || key == Qt::Key_Enter
            || (tab && !(press->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))) {
            // Must come before hide(): takeShownEntry() does nothing once the list is invisible.
            takeShownEntry();
            mList->hide();
            if (tab)
                break; // Tab moves on as it does
            if (mNext)
                mNext->setFocus();
            return true;
        }
        break;
    }
    case QEvent::KeyRelease:
        // The release of the key that moved the focus on (Enter, Tab) filters nothing.
        if (!mBox->hasFocus())
            break;
        if (mBox->text().isEmpty()) {
            mList->hide();
        } else if (mList->requery(mBox->text())) {
            mList->show();
            mList->raise();
        }
        break;
    case QEvent::FocusOut: {
        const QString text = mBox->text();
        if (!text.isEmpty() && mLookup(text) == Match::NotFound)
            mBox->clear();
        // The delay lets the focus settle. The list stays if it has the focus itself, or if
        // another box has meanwhile taken it over.
        QTimer::singleShot(200, mList, [this] {
            if (QApplication::focusWidget() != mList && served())
                mList->hide();
        });
        break;
    }
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace meridex
