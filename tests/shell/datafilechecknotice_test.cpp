#include "shell/datafilechecknotice.h"

#include <QLabel>

using namespace meridex;

namespace {

// The start-up shows that the data file is being checked once the look after a crash has taken
// more than a second, and the window goes when the look ends; a look that ends sooner shows
// nothing.
TEST(DataFileCheckNotice, ShowsFromASecondOnAndGoesWhenTheLookEnds)
{
    DataFileCheckNotice notice;
    notice.progress(100, false);
    notice.progress(900, false);
    EXPECT_EQ(notice.window(), nullptr);
    notice.progress(1000, false);
    ASSERT_NE(notice.window(), nullptr);
    EXPECT_TRUE(notice.window()->isVisible());
    const QLabel *text = notice.window()->findChild<QLabel *>();
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->text().contains(QStringLiteral("checking the data file")))
        << text->text().toStdString();
    const QWidget *shown = notice.window();
    notice.progress(1100, false);
    EXPECT_EQ(notice.window(), shown) << "one window while the look runs";
    notice.progress(1200, true);
    EXPECT_EQ(notice.window(), nullptr);

    DataFileCheckNotice quick;
    quick.progress(300, true);
    EXPECT_EQ(quick.window(), nullptr);
}

} // namespace
