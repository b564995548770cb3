/*
 * Keeps each company's logo as one file whose path comes from companyLogoFile, so the print-outs
 * and these functions agree on the place. set() checks the source as a picture, then copies its
 * bytes unchanged through a temporary file. Failures return false and fill error when the caller
 * passed one.
 */
#include "admin/companylogo.h"

#include "platform/report/printheading.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>

namespace meridex::CompanyLogo {

QString fileOf(const QString &folder, int companyId)
{
    return companyLogoFile(folder, companyId);
}

bool exists(const QString &folder, int companyId)
{
    return QFileInfo(fileOf(folder, companyId)).isFile();
}

bool set(const QString &folder, int companyId, const QString &source, QString *error)
{
    const QString target = fileOf(folder, companyId);
    const QFileInfo from(source);
    // Canonical paths are equal even when the same file is reached by another spelling or a link.
    // They are empty for missing files, so both must exist before they are compared.
    if (from.exists() && QFileInfo(target).exists()
        && from.canonicalFilePath() == QFileInfo(target).canonicalFilePath())
        return true; // the logo chosen again: it stays as it is
    QImageReader reader(source);
    // The content decides, not the file extension. canRead() does not decode the whole picture.
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead()) {
        if (error)
            *error = QStringLiteral("The logo was not changed: %1 cannot be read as a picture.")
                         .arg(QDir::toNativeSeparators(source));
        return false;
    }
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("The logo was not changed: %1 cannot be read (%2).")
                         .arg(QDir::toNativeSeparators(source), in.errorString());
        return false;
    }
    // Written beside the logo and put in its place only when whole.
    QSaveFile out(target);
    // A copy shorter than the source fails the size comparison, and then commit() is not reached.
    // An uncommitted QSaveFile discards its temporary file when destroyed.
    if (!out.open(QIODevice::WriteOnly) || out.write(in.readAll()) != in.size() || !out.commit()) {
        if (error)
            *error = QStringLiteral("The logo was not changed: %1 cannot be written (%2).")
                         .arg(QDir::toNativeSeparators(target), out.errorString());
        return false;
    }
    return true;
}

bool remove(const QString &folder, int companyId, QString *error)
{
    QFile file(fileOf(folder, companyId));
    // A missing file already is the wanted result, so removing twice succeeds.
    if (!file.exists())
        return true;
    if (!file.remove()) {
        if (error)
            *error = QStringLiteral("The logo was not removed: %1 cannot be deleted (%2).")
                         .arg(QDir::toNativeSeparators(file.fileName()), file.errorString());
        return false;
    }
    return true;
}

} // namespace meridex::CompanyLogo
