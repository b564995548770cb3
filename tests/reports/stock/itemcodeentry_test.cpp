#include "platform/ui/picklist.h"
#include "reportframe/itemcodeentry.h"
#include "shell/parent.h"
#include "stockwindowfixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace meridex {
namespace {

using test::StockYear;

class ItemCodeEntryTest : public StockWindowFixture
{
protected:
    void SetUp() override
    {
        StockWindowFixture::SetUp();
        window.resize(800, 600);
        for (QLineEdit *box : {&from, &fromName, &to, &toName})
            box->setParent(&window);
        from.setGeometry(10, 10, 100, 20);
        to.setGeometry(10, 40, 100, 20);
    }

    static void leave(QLineEdit &box)
    {
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(&box, &out);
    }

    QWidget window;
    QLineEdit from;
    QLineEdit fromName;
    QLineEdit to;
    QLineEdit toName;
};

TEST_F(ItemCodeEntryTest, NameBoxShowsTheItemOfAWholeCodeAndAnUnknownCodeIsEmptiedOnLeaving)
{
    ItemCodeEntry entry(&window, &parent()->MDXconn, ItemCodeEntry::Accepts::NonServiceItems);
    entry.addBox(&from, &fromName, 1560);
    entry.addBox(&to, &toName, 1920);
    EXPECT_TRUE(fromName.isReadOnly());
    EXPECT_EQ(from.maxLength(), 25);

    struct Case
    {
        const char *typed;
        const char *name; // empty: no item, and the box is emptied on leaving
    };
    for (const Case &c : {Case{"meda01", "Aspirin"}, Case{"MEDA02", "Bandage"}, Case{"MEDA0%", ""},
                          Case{"MEDA0", ""}, Case{"Service01A", ""}}) {
        SCOPED_TRACE(c.typed);
        from.setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(fromName.text(), QString::fromLatin1(c.name));
        leave(from);
        EXPECT_EQ(from.text(), QString::fromLatin1(*c.name ? c.typed : ""));
    }
    // The other box of the pair has its own name box.
    to.setText(StockYear::ItemB);
    EXPECT_EQ(toName.text(), QStringLiteral("Bandage"));
    EXPECT_TRUE(fromName.text().isEmpty());

    // A report over every item takes the services' codes too.
    QLineEdit code(&window);
    QLineEdit name(&window);
    ItemCodeEntry all(&window, &parent()->MDXconn, ItemCodeEntry::Accepts::AllItems);
    all.addBox(&code, &name, 1080);
    code.setText(StockYear::Service);
    EXPECT_EQ(name.text(), QStringLiteral("Fitting"));
}

// An item filed without a category is not a service: the stock reports' item list offers it.
TEST_F(ItemCodeEntryTest, AnItemWithoutCategoryIsNotAService)
{
    ASSERT_TRUE(db().exec(
        QStringLiteral("INSERT INTO StockLevel3 (ItemCode, ItemName, Unit, Status, SubCatID) "
                       "VALUES ('MEDA09', 'Loose gauze', 'Box', 0, 'MED01')")));
    ItemCodeEntry entry(&window, &parent()->MDXconn, ItemCodeEntry::Accepts::NonServiceItems);
    entry.addBox(&from, &fromName, 1560);
    window.show();
    QApplication::setActiveWindow(&window);
    from.setFocus();
    QTest::keyClicks(&from, QStringLiteral("meda"));
    QStringList offered;
    for (int row = 0; row < entry.list()->count(); ++row)
        offered << entry.list()->item(row)->text();
    EXPECT_EQ(offered,
              (QStringList{QStringLiteral("MEDA01  (Aspirin)"), QStringLiteral("MEDA02  (Bandage)"),
                           QStringLiteral("MEDA09  (Loose gauze)")}));
    window.hide(); // leaves the box while the signed-in lists are there
}

TEST_F(ItemCodeEntryTest, TypingNarrowsTheListOfNonServiceItemsAndTheListFillsTheBox)
{
    ItemCodeEntry entry(&window, &parent()->MDXconn, ItemCodeEntry::Accepts::NonServiceItems);
    entry.addBox(&from, &fromName, 1560);
    window.show();
    QApplication::setActiveWindow(&window);
    from.setFocus();
    QTest::keyClicks(&from, QStringLiteral("a"));
    PickList *list = entry.list();
    ASSERT_TRUE(list->isVisible());
    // "a" is in both items' entries and in no service's shown here.
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("MEDA01  (Aspirin)"));
    QTest::keyClicks(&from, QStringLiteral("nd"));
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("MEDA02  (Bandage)"));
    EXPECT_EQ(list->y(), 1560 / 15);

    // Down moves into the list; its release reaches the list, which has the focus then.
    QTest::keyPress(&from, Qt::Key_Down);
    QTest::keyRelease(list, Qt::Key_Down);
    ASSERT_EQ(window.focusWidget(), list);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(from.text(), StockYear::ItemB);
    EXPECT_EQ(fromName.text(), QStringLiteral("Bandage"));
    EXPECT_EQ(window.focusWidget(), &fromName);
    EXPECT_FALSE(list->isVisible());

    // Esc in the box empties it.
    from.setFocus();
    QTest::keyClick(&from, Qt::Key_Escape);
    EXPECT_TRUE(from.text().isEmpty());
    EXPECT_TRUE(fromName.text().isEmpty());
}

} // namespace
} // namespace meridex
