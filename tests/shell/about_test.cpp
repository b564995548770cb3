/*
 * Checks two windows against a signed-in fixture: the about box by its title, picture and child
 * widgets, and the help form by setting HelpID on the shared parent and comparing the text shown
 * with the HelpIndex table.
 */
#include "shell/about.h"
#include "shell/helpform.h"
#include "shell/parent.h"
#include "signedinfixture.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTextEdit>

using namespace meridex;

namespace {

using AboutTest = SignedInFixture;

// The box shows the product's picture and nothing else: no button (back-up copies are the
// companion program's), closed with its close box.
TEST_F(AboutTest, ShowsTheProductPictureAndNothingElse)
{
    About window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Meridex"));
    ASSERT_FALSE(window.Picture1->pixmap().isNull());
    EXPECT_EQ(window.Picture1->pixmap().size(), QSize(601, 401));
    EXPECT_TRUE(window.findChildren<QAbstractButton *>().isEmpty());
    const QList<QWidget *> children = window.findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    // Comparing the whole list makes an extra direct child of any widget type fail, not just a
    // button.
    EXPECT_EQ(children, QList<QWidget *>{window.Picture1});
}

TEST_F(AboutTest, HelpFormShowsTheTopicOfHelpId)
{
    const struct
    {
        int id;
        bool found;
    } cases[] = {{3, true}, {6, true}, {99, false}};
    for (const auto &c : cases) {
        // Set before the form is constructed, because its text is checked straight after
        // construction with no further call.
        parent()->HelpID = c.id;
        HelpForm window;
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Troubleshooting"));
        const QString heading =
            db().scalar(QStringLiteral("SELECT Heading FROM HelpIndex WHERE ID = ?"), {c.id})
                .toString();
        EXPECT_EQ(window.Label1->text(), heading) << c.id;
        // Equality alone would also pass if both texts were empty, so ids 3 and 6 must give text
        // and 99 none.
        EXPECT_EQ(window.Label1->text().isEmpty(), !c.found) << c.id;
        EXPECT_EQ(window.RichTextBox1->toPlainText().isEmpty(), !c.found) << c.id;
        EXPECT_TRUE(window.RichTextBox1->isReadOnly());
    }
    // The body keeps its formatting.
    parent()->HelpID = 1;
    HelpForm window;
    EXPECT_TRUE(window.RichTextBox1->toHtml().contains(QStringLiteral("font-weight")));
}

} // namespace
