#include "platform/db/connection.h"
#include "base/clock.h"
#include "platform/ui/messages.h"
#include "platform/db/backupcopy.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>

// The companion back-up program: started by the main window from the program's folder with the
// system's working folder as its own, it proposes a dated file name and writes a compacted,
// consistent copy of the data file there.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString title = QStringLiteral("Back-Up Utility");
    const QString dataFile =
        QDir::current().absoluteFilePath(meridex::Connection::defaultDataFilePath());

    const QString target = QFileDialog::getSaveFileName(
        nullptr, title,
        QDir::current().absoluteFilePath(meridex::backUpFileName(meridex::Clock::now())));
    if (target.isEmpty())
        return 0;

    QString error;
    if (!meridex::copyDataFile(dataFile, target, &error)) {
        meridex::Messages::critical(nullptr, error, title);
        return 1;
    }
    meridex::Messages::inform(
        nullptr, QStringLiteral("The back-up has been saved to %1.").arg(target), title);
    return 0;
}
