/*
 * Turns an editable list's shown text into an entry index.
 */
#include "platform/ui/chosenentry.h"

#include <QComboBox>

namespace meridex {

int chosenEntry(const QComboBox *list, Qt::MatchFlags typedMatch)
{
    if (!list)
        return -1;
    const QString text = list->currentText();
    if (text.isEmpty())
        return -1;
    const int current = list->currentIndex();
    // Picking the second of two equal names must not yield the first.
    if (current >= 0 && list->itemText(current) == text)
        return current;
    return list->findText(text, typedMatch);
}

} // namespace meridex
