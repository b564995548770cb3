#pragma once

#include <QString>

namespace meridex {

// The company logos: one picture file per company, "mylogo<id>.jpg", in the folder the
// print-outs read it from (the working folder, companyLogoFile in printheading.h). No file means
// no logo. A failure leaves the previous file as it was and says why.
namespace CompanyLogo {

// The company's logo file in folder.
QString fileOf(const QString &folder, int companyId);
// Whether the company has a logo file in folder.
bool exists(const QString &folder, int companyId);

// Makes a byte-for-byte copy of the picture source (a JPEG or GIF, read by its content) the
// company's logo, replacing the one there. A source that is the logo file itself leaves it as
// it is. Refuses a source that cannot be read as a picture; a copy that cannot be written
// leaves the previous logo in place.
bool set(const QString &folder, int companyId, const QString &source, QString *error = nullptr);
// Deletes the company's logo file; nothing to do when there is none.
bool remove(const QString &folder, int companyId, QString *error = nullptr);

} // namespace CompanyLogo

} // namespace meridex
