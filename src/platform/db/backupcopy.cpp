#include "platform/db/backupcopy.h"

#include "base/errortext.h"
#include "base/formats.h"
#include "platform/db/connection.h"

#include <QFile>
#include <QFileInfo>

namespace meridex {

QString backUpFileName(const QDateTime &when)
{
    return QStringLiteral("Meridex Back-Up (Date %1) (Time %2)")
        .arg(Formats::format(when.date(), QStringLiteral("dd-mm-yy")),
             Formats::format(when.time(), QStringLiteral("hh-mm-ss am/pm")));
}

bool copyDataFile(const QString &source, const QString &target, QString *error)
{
    if (!QFileInfo(source).isFile()) {
        setError(error, QStringLiteral("The data file %1 was not found.").arg(source));
        return false;
    }
    // VACUUM INTO refuses an existing file: write beside the target, then swap it in.
    const QString partial = target + QStringLiteral(".part");
    QFile::remove(partial);
    // VACUUM INTO fills an empty file: made first, the copy is its owner's alone.
    if (!createOwnerOnlyFile(partial, error))
        return false;
    {
        Connection connection;
        if (!connection.open(source, error))
            return false;
        if (!connection.exec(QStringLiteral("VACUUM INTO ?"), {partial}, error)) {
            QFile::remove(partial);
            return false;
        }
    }
    if (QFileInfo::exists(target) && !QFile::remove(target)) {
        QFile::remove(partial);
        setError(error, QStringLiteral("The file %1 cannot be replaced.").arg(target));
        return false;
    }
    if (!QFile::rename(partial, target)) {
        QFile::remove(partial);
        setError(error, QStringLiteral("The back-up cannot be written to %1.").arg(target));
        return false;
    }
    return true;
}

} // namespace meridex
