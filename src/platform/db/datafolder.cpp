/*
 * Weighs the command line over the environment's value, and that over the program's own folder,
 * and returns either an absolute path or an error.
 */
#include "platform/db/datafolder.h"

#include <QDir>
#include <QFileInfo>

namespace meridex {

DataFolder chooseDataFolder(const QStringList &arguments, const QString &environment,
                            const QString &programFolder)
{
    const QString option = QString::fromLatin1(DataFolderOption);
    QString named = environment;
    // Starts at 1 to pass over the program's name; of several options the last wins.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == option) {
            if (i + 1 >= arguments.size())
                return {QString(),
                        QStringLiteral("The option %1 needs the name of a folder.").arg(option)};
            // Taken whatever it looks like; ++i keeps it from being read as an option too.
            named = arguments.at(++i);
        } else if (argument.startsWith(option + u'=')) {
            // "--data-folder=" alone gives an empty name, which sets the environment's aside as
            // well.
            named = argument.mid(option.size() + 1);
        }
    }
    if (named.isEmpty())
        return {QDir(programFolder).absolutePath(), QString()};
    const QFileInfo folder(named);
    if (!folder.isDir())
        return {QString(), QStringLiteral("The data folder \"%1\" does not exist.")
                               .arg(QDir::toNativeSeparators(named))};
    return {folder.absoluteFilePath(), QString()};
}

} // namespace meridex
