#include "platform/ui/chosenentry.h"

#include <QComboBox>
#include <gtest/gtest.h>

namespace meridex {
namespace {

// Entries may share a name (a customer and a supplier of one firm, two employees of one name):
// the entry picked counts; only a name typed falls back to the first entry of it.
TEST(ChosenEntry, TheEntryPickedElseTheFirstOfTheNameTyped)
{
    QComboBox list;
    list.setEditable(true);
    list.setInsertPolicy(QComboBox::NoInsert);
    list.addItem(QStringLiteral("Ahmed Raza"), 4);
    list.addItem(QStringLiteral("Ahmed Raza"), 7);
    list.addItem(QStringLiteral("Bilal"), 9);
    const struct
    {
        int picked;        // the current entry (-1: none picked)
        const char *typed; // then typed over it (nullptr: nothing typed)
        Qt::MatchFlags match;
        int chosen;
    } cases[] = {
        {1, nullptr, Qt::MatchExactly, 1},          // the second of the name, picked
        {0, nullptr, Qt::MatchExactly, 0},          // the first of the name, picked
        {1, "Ahmed Raza", Qt::MatchExactly, 1},     // its own name typed again: still picked
        {-1, "Ahmed Raza", Qt::MatchExactly, 0},    // a name typed: the first of it
        {1, "Bilal", Qt::MatchExactly, 2},          // another name typed over the one picked
        {1, "ahmed raza", Qt::MatchExactly, -1},    // the letter case counts where it should
        {1, "ahmed raza", Qt::MatchFixedString, 0}, // and not where it should not
        {-1, "Ahmed", Qt::MatchExactly, -1},        // a part of a name
        {2, "", Qt::MatchExactly, -1},              // an empty box names none
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.picked) + " " + (c.typed ? c.typed : "-"));
        list.setCurrentIndex(c.picked);
        if (c.typed)
            list.setEditText(QString::fromLatin1(c.typed));
        EXPECT_EQ(chosenEntry(&list, c.match), c.chosen);
    }
    EXPECT_EQ(chosenEntry(nullptr), -1);
}

} // namespace
} // namespace meridex
