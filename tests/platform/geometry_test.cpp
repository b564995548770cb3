#include "platform/ui/geometry.h"

#include <QWidget>
#include <gtest/gtest.h>

using namespace meridex;

TEST(Geometry, TwipsArePlacedAtFifteenAPixel)
{
    const std::pair<int, int> cases[] = {{0, 0}, {15, 1}, {7, 0}, {8, 1}, {1005, 67}, {15360, 1024}, {-30, -2}};
    for (const auto &[twips, pixels] : cases)
        EXPECT_EQ(twipsToPixels(twips), pixels) << twips;

    EXPECT_EQ(sizeFromTwips(13920, 9525), QSize(928, 635));

    QWidget parent;
    auto *child = new QWidget(&parent);
    placeTwips(child, 360, 2070, 2760, 255);
    EXPECT_EQ(child->geometry(), QRect(24, 138, 184, 17));
}

TEST(Geometry, FontsOfTheWindows)
{
    const QFont sans = twipsFont(QStringLiteral("MS Sans Serif"), 8);
    EXPECT_NE(sans.family(), QStringLiteral("MS Sans Serif"));
    EXPECT_DOUBLE_EQ(sans.pointSizeF(), 8.0);
    EXPECT_FALSE(sans.bold());

    const QFont arial = twipsFont(QStringLiteral("Arial"), 12, true, true);
    EXPECT_EQ(arial.families().first(), QStringLiteral("Arial"));
    EXPECT_EQ(arial.styleHint(), QFont::SansSerif);
    EXPECT_DOUBLE_EQ(arial.pointSizeF(), 12.0);
    EXPECT_TRUE(arial.bold());
    EXPECT_TRUE(arial.italic());
}
