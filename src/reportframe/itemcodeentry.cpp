/*
 * Connects code boxes to one shared pick list and resolves item codes against the cached item
 * list. For each box, addBox() gives CodeEntry a callback that tells found, not found and not
 * loaded apart, and refills the name box on every text change. Both paths use the static
 * itemName() with the same Accepts value, so they agree on which codes count.
 */
#include "reportframe/itemcodeentry.h"

#include "documents/common/codeentry.h"
#include "documents/common/itempicksource.h"
#include "domain/servicecategory.h"
#include "platform/db/recordset.h"
#include "platform/ui/geometry.h"
#include "platform/ui/picklist.h"
#include "shell/parent.h"

#include <QLineEdit>

namespace meridex {

ItemCodeEntry::ItemCodeEntry(QWidget *window, Connection *connection, Accepts accepts,
                             int listWidth, int listHeight)
    : QObject(window), mWindow(window), mConnection(connection), mAccepts(accepts),
      mList(new PickList(window)), mListWidth(listWidth), mListHeight(listHeight)
{
    mList->resize(sizeFromTwips(listWidth, listHeight));
}

void ItemCodeEntry::addBox(QLineEdit *codeBox, QLineEdit *nameBox, int listTop)
{
    codeBox->setMaxLength(25);
    nameBox->setReadOnly(true);
    const Accepts accepts = mAccepts;
    const auto lookup = [accepts](const QString &text) {
        bool loaded = false;
        const bool known = !itemName(text, accepts, &loaded).isNull();
        if (!loaded)
            return CodeEntry::Match::NotLoaded;
        return known ? CodeEntry::Match::Found : CodeEntry::Match::NotFound;
    };
    // Widget geometry is in pixels but the list's rectangle is in twips, hence the conversion.
    const int left = codeBox->geometry().x() * TwipsPerPixel;
    new CodeEntry(codeBox, mList, itemPickSource(ItemPickRows::NonServiceItems),
                  QRect(left, listTop, mListWidth, mListHeight), nameBox, mConnection, lookup);
    connect(codeBox, &QLineEdit::textChanged, nameBox,
            [nameBox, accepts](const QString &text) { nameBox->setText(itemName(text, accepts)); });
}

QString ItemCodeEntry::itemName(const QString &text, Accepts accepts, bool *loaded,
                                QString *storedCode)
{
    // The search moves the current row, so it runs on a clone instead of on InvListRst itself.
    RecordSet items = Parent::instance()->InvListRst.clone();
    const bool isLoaded = items.isOpen() && items.recordCount() > 0;
    // Set before the early returns, so a caller can tell a missing list from an empty or unknown
    // code.
    if (loaded)
        *loaded = isLoaded;
    if (!isLoaded || text.isEmpty())
        return {};
    items.moveFirst();
    if (!items.find(Criteria::equals(QStringLiteral("ItemCode"), text)))
        return {};
    // A service is refused only after its row is found, and the null result makes it look like an
    // unknown code; storedCode stays unwritten.
    if (accepts == Accepts::NonServiceItems
        && ServiceCategory::isService(items.value(QStringLiteral("CatID"))))
        return {};
    if (storedCode)
        *storedCode = items.value(QStringLiteral("ItemCode")).toString();
    const QString name = items.value(QStringLiteral("ItemName")).toString();
    return name.isNull() ? QStringLiteral("") : name; // found: never a null text
}

} // namespace meridex
