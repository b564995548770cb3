/*
 * Runs the pdftotext tool found on the search path and hands back what it prints, or an empty text
 * when that fails.
 */
#include "pdftext.h"

#include <QProcess>
#include <QStandardPaths>

bool hasPdfToText()
{
    return !QStandardPaths::findExecutable("pdftotext").isEmpty();
}

QString pdfText(const QString &path)
{
    const QString tool = QStandardPaths::findExecutable("pdftotext");
    if (tool.isEmpty())
        return {};
    QProcess process;
    // The "-" sends the text to standard output, where it is read below.
    process.start(tool, {"-layout", path, "-"});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput()).simplified();
}
