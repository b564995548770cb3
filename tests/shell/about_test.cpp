#include "platform/db/connection.h"
#include "shell/about.h"
#include "shell/helpform.h"
#include "shell/parent.h"
#include "signedinfixture.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextEdit>

using namespace meridex;

namespace {

using AboutTest = SignedInFixture;

TEST_F(AboutTest, ShowsTheProductPictureAndWritesABackUpCopy)
{
    About window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Meridex"));
    ASSERT_FALSE(window.Picture1->pixmap().isNull());
    EXPECT_EQ(window.Picture1->pixmap().size(), QSize(601, 401));

    QString proposed;
    const QString target = QDir::current().absoluteFilePath(QStringLiteral("copy.mdb"));
    window.chooseBackUpFile = [&](const QString &name) {
        proposed = name;
        return target;
    };
    window.BackUpBttn->click();
    EXPECT_TRUE(QRegularExpression(QStringLiteral(
                    R"(Meridex Back-Up \(Date \d\d-\d\d-\d\d\) \(Time \d\d-\d\d-\d\d (am|pm)\)$)"))
                    .match(proposed)
                    .hasMatch())
        << proposed.toStdString();
    ASSERT_TRUE(QFileInfo::exists(target));
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Back-Up"));

    Connection copy;
    ASSERT_TRUE(copy.open(target));
    EXPECT_EQ(copy.scalar(QStringLiteral("SELECT name FROM Companies WHERE CompanyID = 1")).toString(),
              parent()->BizName);
}

TEST_F(AboutTest, ABackUpNotChosenOrNotWrittenSaysSoAndWritesNothing)
{
    About window;
    window.chooseBackUpFile = [](const QString &) { return QString(); };
    window.BackUpBttn->click();
    EXPECT_TRUE(responder.messages().isEmpty());

    const QString target = QDir::current().absoluteFilePath(QStringLiteral("no-such-folder/copy.mdb"));
    window.chooseBackUpFile = [&](const QString &) { return target; };
    window.BackUpBttn->click();
    ASSERT_EQ(responder.messages().size(), 1);
    EXPECT_EQ(responder.messages().first().icon, Messages::Icon::Critical);
    EXPECT_FALSE(QFileInfo::exists(target));
}

TEST_F(AboutTest, HelpFormShowsTheTopicOfHelpId)
{
    const struct
    {
        int id;
        bool found;
    } cases[] = {{3, true}, {6, true}, {99, false}};
    for (const auto &c : cases) {
        parent()->HelpID = c.id;
        HelpForm window;
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Troubleshooting"));
        const QString heading =
            db().scalar(QStringLiteral("SELECT Heading FROM HelpIndex WHERE ID = ?"), {c.id}).toString();
        EXPECT_EQ(window.Label1->text(), heading) << c.id;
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
