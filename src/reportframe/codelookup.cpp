/*
 * Turns the code box's text into a party or item answer and keeps the name box in step with it.
 * Each edit runs follow(), which looks the text up, stores the result in mFound, fills the name
 * box and emits followed(). Later questions from a window go through current(), which reuses
 * mFound while the text is unchanged and the list could answer. Party codes are resolved by
 * AccountEntry, item codes by ItemCodeEntry.
 */
#include "reportframe/codelookup.h"

#include "documents/common/accountentry.h"
#include "documents/common/codeentry.h"
#include "documents/common/itempicksource.h"
#include "domain/session.h"
#include "platform/db/recordset.h"
#include "platform/ui/geometry.h"
#include "platform/ui/picklist.h"
#include "reportframe/itemcodeentry.h"
#include "shell/parent.h"

#include <QLineEdit>

namespace meridex {

namespace {

CodeEntry::Match lookUpItem(const QString &text)
{
    // Decided before the list is consulted, so an empty box is NotFound even while the items are
    // not loaded.
    if (text.isEmpty())
        return CodeEntry::Match::NotFound;
    bool loaded = false;
    const bool known = !CodeLookup::itemName(text, nullptr, &loaded).isNull();
    if (!loaded)
        return CodeEntry::Match::NotLoaded;
    return known ? CodeEntry::Match::Found : CodeEntry::Match::NotFound;
}

} // namespace

CodeLookup::CodeLookup(QWidget *window, Form form, int left, int top, int codeWidth, int nameWidth,
                       int listWidth, int listHeight, int listLeft, int listTop)
    : QObject(window), mWindow(window), mForm(form), mCode(new QLineEdit(window)),
      mName(new QLineEdit(window)), mList(new PickList(window))
{
    const bool party = form == Form::Party;
    mCode->setMaxLength(party ? 8 : 25);
    placeTwips(mCode, left, top, codeWidth, 315);
    mName->setReadOnly(true);
    placeTwips(mName, left + codeWidth + 60, top, nameWidth, 315);
    // A negative position selects the default. With top 600 the list opens at 945: the 315 of the
    // box plus a gap of 30.
    const QRect listRect(listLeft < 0 ? left : listLeft, listTop < 0 ? top + 345 : listTop,
                         listWidth, listHeight);
    Connection *connection = &SignedIn::connection();
    if (party) {
        mEntry = new AccountEntry(mCode, mList, partyPickSource(), listRect, mName, connection);
    } else {
        // These rows limit only what the list offers. lookUpItem accepts any catalogue item, so a
        // service's code typed in an Item form is still Found.
        const ItemPickRows rows =
            form == Form::ServiceItem ? ItemPickRows::Services : ItemPickRows::NonServiceItems;
        mEntry = new CodeEntry(mCode, mList, itemPickSource(rows), listRect, mName, connection,
                               lookUpItem);
    }
    connect(mCode, &QLineEdit::textChanged, this, &CodeLookup::follow);
}

CodeLookup::Answer CodeLookup::lookUp(const QString &text, QString *name, QVariant *code) const
{
    bool loaded = false;
    bool known = false;
    if (mForm == Form::Party) {
        const RecordSet found = AccountEntry::findAccount(text, &loaded);
        // For a party, an open record set is the sign of a match; name and code are left untouched
        // otherwise.
        known = found.isOpen();
        if (known) {
            *name = found.value(QStringLiteral("AccName")).toString();
            *code = found.value(QStringLiteral("AccCode")).toLongLong();
        }
    } else {
        QString stored;
        *name = itemName(text, &stored, &loaded);
        // Null means no such item, while an item without a name gives an empty, non-null text.
        // Testing isEmpty() here would turn that item into an unknown code.
        known = !name->isNull();
        if (known)
            *code = stored;
    }
    // Tested ahead of loaded, so an empty box answers Unknown rather than NotRead and is not
    // looked up again on every call.
    if (text.isEmpty())
        return Answer::Unknown;
    if (!loaded)
        return Answer::NotRead;
    return known ? Answer::Known : Answer::Unknown;
}

const CodeLookup::Found &CodeLookup::current() const
{
    const QString text = mCode->text();
    // Known and Unknown are kept until the text changes; only NotRead is asked again, since the
    // list may have been filled since.
    if (text != mFound.text || mFound.answer == Answer::NotRead) {
        Found found;
        found.text = text;
        found.answer = lookUp(text, &found.name, &found.code);
        mFound = found;
    }
    return mFound;
}

CodeLookup::Answer CodeLookup::answer() const
{
    return current().answer;
}

void CodeLookup::follow(const QString &text)
{
    Found found;
    found.text = text;
    found.answer = lookUp(text, &found.name, &found.code);
    // Stored before the signal goes out, so a slot of followed() that calls answer() or code()
    // gets this result without a second search.
    mFound = found;
    // An answer the list cannot give yet names nothing: the name of a code typed before stays
    // with neither this text nor the code the window reads.
    mName->setText(found.name);
    Q_EMIT followed(found.answer);
}

void CodeLookup::refresh()
{
    if (mCode->text() != mFound.text || mFound.answer == Answer::NotRead)
        follow(mCode->text());
}

QVariant CodeLookup::code() const
{
    const Found &found = current();
    return found.answer == Answer::Known ? found.code : QVariant();
}

RecordSet CodeLookup::account() const
{
    // Searches again because mFound keeps only the name and code, not the account's row.
    return mForm == Form::Party ? AccountEntry::findAccount(mCode->text()) : RecordSet();
}

QString CodeLookup::notReadText() const
{
    return mForm == Form::Party
               ? QStringLiteral("The accounts are still being read. Try again in a moment.")
               : QStringLiteral("The items are still being read. Try again in a moment.");
}

void CodeLookup::setEnabled(bool enabled)
{
    mCode->setEnabled(enabled);
    mName->setEnabled(enabled);
}

QString CodeLookup::itemName(const QString &text, QString *storedCode, bool *loaded)
{
    return ItemCodeEntry::itemName(text, ItemCodeEntry::Accepts::AllItems, loaded, storedCode);
}

} // namespace meridex
