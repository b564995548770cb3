/*
 * Builds the print-out lines from raw column values, passing each through text() so that a null
 * never reaches a line. The telephone and e-mail labels stand even without a value, while the two
 * registration lines vanish with theirs.
 */
#include "base/companyheading.h"

namespace meridex {

namespace {

QString text(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

// The label and the value, or nothing at all when no value is stored.
QString labelledOrEmpty(const QString &label, const QVariant &value)
{
    return text(value).isEmpty() ? QString() : label + text(value);
}

} // namespace

CompanyHeading companyHeading(const QVariant &name, const QVariant &address,
                              const QVariant &telephones, const QVariant &fax,
                              const QVariant &email, const QVariant &salesTaxReg,
                              const QVariant &ntn)
{
    CompanyHeading heading;
    heading.name = text(name);
    heading.address = text(address);
    heading.telephone = QStringLiteral("Tel: ") + text(telephones);
    // Fax shares the telephone line, so a company with fax 123 and no telephone gets "Tel:    Fax:
    // 123".
    if (!text(fax).isEmpty())
        heading.telephone += QStringLiteral("   Fax: ") + text(fax);
    heading.email = QStringLiteral("E-Mail: ") + text(email);
    heading.gst = labelledOrEmpty(QStringLiteral("G.S.T. Regn. No: "), salesTaxReg);
    heading.ntn = labelledOrEmpty(QStringLiteral("N.T.N.: "), ntn);
    return heading;
}

} // namespace meridex
