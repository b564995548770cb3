/*
 * Swaps the desktop opener for a shell script that copies whatever file it is given to one fixed
 * path, which read() polls for, loads into an XlsxReader and deletes.
 */
#include "keptworkbook.h"

#include "platform/ui/desktopopener.h"
#include "xlsxreader.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>

#include <gtest/gtest.h>

KeptWorkbook::KeptWorkbook()
{
    const QString program = mFolder.filePath(QStringLiteral("opener.sh"));
    QFile script(program);
    EXPECT_TRUE(script.open(QIODevice::WriteOnly));
    // Copied under another name first, so that the workbook appears whole.
    script.write(QStringLiteral("#!/bin/sh\ncp \"$1\" '%1.part' && mv '%1.part' '%1'\n")
                     .arg(path())
                     .toUtf8());
    script.close();
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    meridex::setDesktopOpener(program);
}

KeptWorkbook::~KeptWorkbook()
{
    // This runs before mFolder is destroyed, so the opener no longer names a script in a deleted
    // folder.
    meridex::setDesktopOpener({});
}

QString KeptWorkbook::path() const
{
    return mFolder.filePath(QStringLiteral("kept.xlsx"));
}

bool KeptWorkbook::read(XlsxReader &book)
{
    QDeadlineTimer deadline(10000);
    // Keeps the event loop turning, so pending work can still run during the wait.
    while (!QFile::exists(path()) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (!QFile::exists(path())) {
        ADD_FAILURE() << "no workbook was handed to the opener";
        return false;
    }
    QString error;
    const bool loaded = book.load(path(), &error);
    EXPECT_TRUE(loaded) << error.toStdString();
    // Without this the next read() would find the old copy and return at once.
    QFile::remove(path());
    return loaded;
}
