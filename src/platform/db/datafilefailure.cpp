#include "platform/db/datafilefailure.h"

#include <QDir>
#include <QFileInfo>

namespace meridex {

QString dataFileFailure(const QString &path, const QString &engineText)
{
    const QString file = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    const QString engine = engineText.trimmed();
    const auto says = [&engine](const char *text) {
        return engine.contains(QLatin1String(text), Qt::CaseInsensitive);
    };
    QString words;
    if (says("newer version")) {
        return engine; // already worded by the opening, with the file's name
    } else if (says("file is not a database") || says("malformed")) {
        words =
            QStringLiteral("The data file \"%1\" is not a Meridex data file, or it is damaged.\n"
                           "Put back the data file from your latest back-up, or move this file "
                           "away so that Meridex starts with a new one.");
    } else if (says("readonly database") || says("read-only")) {
        words = QStringLiteral("The data file \"%1\" is read-only: Meridex cannot write to it or "
                               "to its folder.\nAllow your user to change the file and its folder "
                               "(or copy them to a folder you may write in), then start Meridex "
                               "again.");
    } else if (says("database is locked") || says("database table is locked")) {
        words = QStringLiteral("The data file \"%1\" is in use by another program (a back-up, or "
                               "Meridex on another computer).\nWait until it has finished or close "
                               "it, then start Meridex again.");
    } else if (says("disk is full") || says("disk full")) {
        words = QStringLiteral("The disk that holds the data file \"%1\" is full.\nMake room on it "
                               "(delete or move files you do not need), then start Meridex again.");
    } else {
        words = QStringLiteral("The data file \"%1\" could not be opened.\nCheck that the file and "
                               "its folder are there and that you may read and change them, then "
                               "start Meridex again.");
    }
    QString text = words.arg(file);
    if (!engine.isEmpty())
        text += QStringLiteral("\n\nDetails: ") + engine;
    return text;
}

} // namespace meridex
