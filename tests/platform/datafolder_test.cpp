/*
 * Feeds chooseDataFolder a table of command lines and environment values, then compares the
 * returned path and error with what each row expects. Real temporary folders stand for the
 * program's own folder and the two alternatives, so a row is refused only for a missing folder or
 * an option without a value. The wording of the refusal is checked separately at the end.
 */
#include "platform/db/datafolder.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace meridex;

namespace {

// However the program is started, it runs in its own folder unless the option or the
// environment variable names another, existing folder; the option wins over the variable.
TEST(DataFolder, TheProgramsFolderUnlessTheOptionOrTheVariableNamesAnother)
{
    QTemporaryDir program;
    QTemporaryDir elsewhere;
    QTemporaryDir other;
    // Results are compared as strings, so the expected paths are first brought to one absolute
    // form.
    const QString programPath = QDir(program.path()).absolutePath();
    const QString elsewherePath = QDir(elsewhere.path()).absolutePath();
    const QString otherPath = QDir(other.path()).absolutePath();
    struct Case
    {
        const char *name;
        QStringList arguments;
        QString environment;
        QString folder; // empty: refused
    };
    // Nothing creates this child of a fresh temporary folder, so it cannot exist.
    const QString missing = elsewherePath + QStringLiteral("/missing");
    const Case cases[] = {
        {"plain start", {QStringLiteral("meridex")}, {}, programPath},
        {"other arguments",
         {QStringLiteral("meridex"), QStringLiteral("-style"), QStringLiteral("fusion")},
         {},
         programPath},
        {"option",
         {QStringLiteral("meridex"), QStringLiteral("--data-folder"), elsewherePath},
         {},
         elsewherePath},
        {"option with =",
         {QStringLiteral("meridex"), QStringLiteral("--data-folder=") + elsewherePath},
         {},
         elsewherePath},
        {"variable", {QStringLiteral("meridex")}, otherPath, otherPath},
        {"option beats variable",
         {QStringLiteral("meridex"), QStringLiteral("--data-folder"), elsewherePath},
         otherPath,
         elsewherePath},
        {"missing folder",
         {QStringLiteral("meridex"), QStringLiteral("--data-folder"), missing},
         {},
         {}},
        {"missing variable folder", {QStringLiteral("meridex")}, missing, {}},
        {"option without folder",
         {QStringLiteral("meridex"), QStringLiteral("--data-folder")},
         {},
         {}},
    };
    for (const Case &c : cases) {
        const DataFolder chosen = chooseDataFolder(c.arguments, c.environment, program.path());
        EXPECT_EQ(chosen.path, c.folder) << c.name;
        // Together with the path check this demands exactly one filled field: a path without an
        // error, or an error with an empty path.
        EXPECT_EQ(chosen.error.isEmpty(), !c.folder.isEmpty())
            << c.name << ": " << chosen.error.toStdString();
    }
    // The message shows the path with the platform's separators, so on Windows the slash before
    // "missing" becomes a backslash.
    EXPECT_EQ(
        chooseDataFolder({QStringLiteral("meridex"), QStringLiteral("--data-folder"), missing}, {},
                         program.path())
            .error,
        QStringLiteral("The data folder \"%1\" does not exist.")
            .arg(QDir::toNativeSeparators(missing)));
}

} // namespace
