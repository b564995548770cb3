#include "platform/ui/geometry.h"

#include <QApplication>
#include <QFontInfo>
#include <QWidget>
#include <gtest/gtest.h>

using namespace meridex;

TEST(Geometry, TwipsArePlacedAtFifteenAPixel)
{
    const std::pair<int, int> cases[] = {{0, 0},     {15, 1},       {7, 0},   {8, 1},
                                         {1005, 67}, {15360, 1024}, {-30, -2}};
    for (const auto &[twips, pixels] : cases)
        EXPECT_EQ(twipsToPixels(twips), pixels) << twips;

    EXPECT_EQ(sizeFromTwips(13920, 9525), QSize(928, 635));

    QWidget parent;
    auto *child = new QWidget(&parent);
    placeTwips(child, 360, 2070, 2760, 255);
    EXPECT_EQ(child->geometry(), QRect(24, 138, 184, 17));
}

TEST(Geometry, OneFontForTheWholeProgram)
{
    // The design's sans-serif faces are the program's font, at their size and weight.
    const QFont program = programFont();
    EXPECT_EQ(program.families().first(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(program.styleHint(), QFont::SansSerif);
    EXPECT_DOUBLE_EQ(program.pointSizeF(), 8.0);
    EXPECT_EQ(QApplication::font().families(), program.families()) << "the application runs in it";

    const QFont sans = twipsFont(QStringLiteral("MS Sans Serif"), 8);
    EXPECT_EQ(sans.families(), program.families());
    EXPECT_DOUBLE_EQ(sans.pointSizeF(), 8.0);
    EXPECT_FALSE(sans.bold());

    const QFont arial = twipsFont(QStringLiteral("Arial"), 12, true, true);
    EXPECT_EQ(arial.families(), program.families());
    EXPECT_DOUBLE_EQ(arial.pointSizeF(), 12.0);
    EXPECT_TRUE(arial.bold());
    EXPECT_TRUE(arial.italic());

    // Another family is kept, with the program's font behind it.
    const QFont mono = twipsFont(QStringLiteral("Courier New"), 10);
    EXPECT_EQ(mono.families().first(), QStringLiteral("Courier New"));
    EXPECT_EQ(mono.families().mid(1), program.families());

    // Liberation Sans is installed by the setup script: the font really drawn is it.
    EXPECT_EQ(QFontInfo(program).family(), QStringLiteral("Liberation Sans"));
}
