#include "analysiswindowfixture.h"
#include "platform/ui/picklist.h"
#include "reportframe/codelookup.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace meridex {
namespace {

using test::AnalysisYear;

class CodeLookupTest : public AnalysisWindowFixture
{
protected:
    void SetUp() override
    {
        AnalysisWindowFixture::SetUp();
        window.resize(900, 600);
    }

    // What the list offers after text is typed into the look-up's code box.
    QStringList offered(CodeLookup &lookup, const QString &text)
    {
        window.show();
        QApplication::setActiveWindow(&window);
        lookup.codeBox()->setFocus();
        lookup.codeBox()->clear();
        QTest::keyClicks(lookup.codeBox(), text);
        QStringList entries;
        for (int row = 0; row < lookup.list()->count(); ++row)
            entries << lookup.list()->item(row)->text();
        return entries;
    }

    QWidget window;
};

TEST_F(CodeLookupTest, TheItemFormNamesAWholeCodeOnlyAndGivesItAsTheCatalogueHoldsIt)
{
    CodeLookup lookup(&window, CodeLookup::Form::Item, 1200, 300, 1500, 3000);
    EXPECT_EQ(lookup.codeBox()->maxLength(), 25);
    EXPECT_TRUE(lookup.nameBox()->isReadOnly());
    struct Case
    {
        const char *typed;
        const char *name; // empty: no item, the box is emptied on leaving
        const char *code;
    };
    const Case cases[] = {
        {"ANA01", "Aspirin", "ANA01"},
        {"ana01", "Aspirin", "ANA01"},
        {"AN_01", "Antacid", "AN_01"},
        // Wildcards are letters: no pattern names an item.
        {"AN%", "", ""},
        {"ANA0_", "", ""},
        {"ANA0", "", ""},
        // A typed code of any item is taken, a service's too; only the list leaves them out.
        {"SRV01", "Fitting", "SRV01"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        lookup.codeBox()->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(lookup.nameBox()->text(), QString::fromLatin1(c.name));
        EXPECT_EQ(lookup.code().toString(), QString::fromLatin1(c.code));
        EXPECT_EQ(lookup.code().isNull(), !*c.code);
        leave(lookup.codeBox());
        EXPECT_EQ(lookup.codeBox()->text(), QString::fromLatin1(*c.name ? c.typed : ""));
    }
}

TEST_F(CodeLookupTest, TheItemListOffersGoodsAndTheServiceListServices)
{
    CodeLookup goods(&window, CodeLookup::Form::Item, 1200, 300, 1500, 3000);
    CodeLookup services(&window, CodeLookup::Form::ServiceItem, 1200, 1000, 1500, 3000);
    EXPECT_EQ(offered(goods, QStringLiteral("AN")),
              (QStringList{"AN_01  (Antacid)", "ANA01  (Aspirin)", "ANA02  (Bandage)"}));
    EXPECT_TRUE(goods.list()->isVisible());
    EXPECT_TRUE(offered(goods, QStringLiteral("SRV")).isEmpty());
    EXPECT_EQ(offered(services, QStringLiteral("SRV")), (QStringList{"SRV01  (Fitting)"}));
    EXPECT_TRUE(offered(services, QStringLiteral("AN")).isEmpty());
    // The list opens under its own code box, at its left edge.
    EXPECT_GT(services.list()->y(), services.codeBox()->geometry().bottom());
    EXPECT_EQ(services.list()->x(), services.codeBox()->x());
    window.hide();
}

// The party form takes any account's code and gives the code it names, whatever row its list
// stands on.
TEST_F(CodeLookupTest, ThePartyFormGivesTheCodeItsNameBoxNames)
{
    CodeLookup lookup(&window, CodeLookup::Form::Party, 1200, 300, 1100, 3000);
    EXPECT_EQ(lookup.codeBox()->maxLength(), 8);
    EXPECT_EQ(offered(lookup, QStringLiteral("Traders")),
              (QStringList{"12009001  Ali Traders", "21009001  Noor Traders"}));
    EXPECT_TRUE(lookup.code().isNull()); // "Traders" is no code
    lookup.codeBox()->setText(QString::number(AnalysisYear::Bilal));
    EXPECT_EQ(lookup.nameBox()->text(), QStringLiteral("Bilal & Sons"));
    EXPECT_EQ(lookup.list()->currentKey().toLongLong(), AnalysisYear::Ali);
    EXPECT_EQ(lookup.code().toLongLong(), AnalysisYear::Bilal);
    lookup.codeBox()->setText(QStringLiteral("1200900"));
    EXPECT_TRUE(lookup.nameBox()->text().isEmpty());
    EXPECT_TRUE(lookup.code().isNull());
    window.hide();
}

} // namespace
} // namespace meridex
