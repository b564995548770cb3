#include "platform/db/connection.h"
#include "platform/db/datafilelock.h"
#include "platform/db/datafolder.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowfit.h"
#include "shell/loginform.h"

#include <QApplication>
#include <QDir>

// Runs with the program's folder (or the folder named by --data-folder / MERIDEX_DATA_FOLDER) as
// the working folder, however it is started: the data file lies under it (and is created with its
// starter rows when missing).
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    meridex::setUpProgramLook(app);
    const meridex::DataFolder folder = meridex::chooseDataFolder(
        QCoreApplication::arguments(), qEnvironmentVariable(meridex::DataFolderVariable),
        QCoreApplication::applicationDirPath());
    if (!folder.error.isEmpty() || !QDir::setCurrent(folder.path)) {
        const QString error = folder.error.isEmpty()
                                  ? QStringLiteral("The folder \"%1\" cannot be used.")
                                        .arg(QDir::toNativeSeparators(folder.path))
                                  : folder.error;
        meridex::Messages::critical(nullptr, error, QStringLiteral("Meridex"));
        return 1;
    }
    // One running copy per data file: a second one says so and ends before it opens the file.
    meridex::DataFileLock lock;
    QString error;
    if (!lock.acquire(meridex::Connection::defaultDataFilePath(), &error)) {
        meridex::Messages::critical(nullptr, error, QStringLiteral("Meridex"));
        return 1;
    }
    meridex::LoginForm login;
    if (!login.Load(&error)) {
        meridex::Messages::critical(nullptr, error, QStringLiteral("Meridex"));
        return 1;
    }
    login.show();
    return app.exec();
}
