#pragma once

#include <QString>
#include <QStringList>

namespace meridex {

// The folder the program runs in: the data file lies under it
// (Connection::defaultDataFilePath()). It is the program's own folder however the program is
// started; "--data-folder DIR" on the command line, or else the environment variable
// MERIDEX_DATA_FOLDER, names another folder, for tests and for users who keep their data
// elsewhere. A named folder must exist.
struct DataFolder
{
    QString path;  // absolute; empty when refused
    QString error; // why a named folder is refused
};

inline constexpr char DataFolderVariable[] = "MERIDEX_DATA_FOLDER";
inline constexpr char DataFolderOption[] = "--data-folder";

// arguments as the program received them (the program's name first); environment is the value
// of MERIDEX_DATA_FOLDER (empty when not set).
DataFolder chooseDataFolder(const QStringList &arguments, const QString &environment,
                            const QString &programFolder);

} // namespace meridex
