/*
 * Turns a typed account or item code into a name and a validated code. A text change in the code
 * box runs follow, which looks the text up in a cached list and keeps the found code in mKnown
 * beside the name it shows; code() hands out mKnown only while the name box has text. The
 * AccountEntry or CodeEntry built in the constructor works on the same two boxes and the pick
 * list, and the item forms give it lookUpItem, which rests on the same itemName search as follow.
 */
#include "reports/codelookup.h"

#include "base/formats.h"
#include "documents/common/accountentry.h"
#include "documents/common/codeentry.h"
#include "documents/common/itempicksource.h"
#include "domain/session.h"
#include "platform/db/recordset.h"
#include "platform/ui/geometry.h"
#include "platform/ui/picklist.h"
#include "shell/parent.h"

#include <QLineEdit>

namespace meridex {

namespace {

CodeEntry::Match lookUpItem(const QString &text)
{
    // Empty text is NotFound even while the list is not loaded. For other texts loaded is tested
    // before known, because itemName returns null both for an unknown item and for a list that is
    // not there.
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
                       int listWidth, int listHeight, int listLeft)
    : QObject(window), mWindow(window), mForm(form), mCode(new QLineEdit(window)),
      mName(new QLineEdit(window)), mList(new PickList(window))
{
    const bool party = form == Form::Party;
    mCode->setMaxLength(party ? 8 : 25);
    placeTwips(mCode, left, top, codeWidth, 315);
    mName->setReadOnly(true);
    placeTwips(mName, left + codeWidth + 60, top, nameWidth, 315);
    // The boxes are 315 high, so the list opens 30 twips below them: with top 600 it starts at
    // 945.
    const QRect listRect(listLeft < 0 ? left : listLeft, top + 345, listWidth, listHeight);
    Connection *connection = &SignedIn::connection();
    if (party) {
        mEntry = new AccountEntry(mCode, mList, partyPickSource(), listRect, mName, connection);
    } else {
        const ItemPickRows rows =
            form == Form::ServiceItem ? ItemPickRows::Services : ItemPickRows::NonServiceItems;
        mEntry = new CodeEntry(mCode, mList, itemPickSource(rows), listRect, mName, connection,
                               lookUpItem);
    }
    // textChanged also fires for a text set by code, not only for typing, so follow sees both.
    connect(mCode, &QLineEdit::textChanged, this, &CodeLookup::follow);
}

void CodeLookup::follow(const QString &text)
{
    if (mForm == Form::Party) {
        bool loaded = false;
        const RecordSet account = AccountEntry::findAccount(text, &loaded);
        if (account.isOpen()) {
            mKnown = account.value(QStringLiteral("AccCode")).toLongLong();
            mName->setText(account.value(QStringLiteral("AccName")).toString());
        } else if (loaded || !Formats::wholeNumber(text)) {
            // A text that is no whole number is rejected even without the list; a whole number
            // that cannot be looked up yet leaves the name and mKnown as they are.
            mKnown = QVariant();
            mName->clear();
        }
        return;
    }
    bool loaded = false;
    QString stored;
    const QString name = itemName(text, &stored, &loaded);
    if (!loaded && !text.isEmpty())
        return; // nothing to judge by: the name box stays
    mKnown = name.isNull() ? QVariant() : QVariant(stored);
    mName->setText(name);
}

QVariant CodeLookup::code() const
{
    return mName->text().isEmpty() ? QVariant() : mKnown;
}

void CodeLookup::setEnabled(bool enabled)
{
    mCode->setEnabled(enabled);
    mName->setEnabled(enabled);
}

QString CodeLookup::itemName(const QString &text, QString *storedCode, bool *loaded)
{
    // The search moves a clone, not the shared InvListRst itself.
    RecordSet items = Parent::instance()->InvListRst.clone();
    const bool isLoaded = items.isOpen() && items.recordCount() > 0;
    if (loaded)
        *loaded = isLoaded;
    if (!isLoaded || text.isEmpty())
        return {};
    items.moveFirst();
    if (!items.find(Criteria::equals(QStringLiteral("ItemCode"), text)))
        return {};
    if (storedCode)
        *storedCode = items.value(QStringLiteral("ItemCode")).toString();
    const QString name = items.value(QStringLiteral("ItemName")).toString();
    return name.isNull() ? QStringLiteral("") : name; // found: never a null text
}

} // namespace meridex
