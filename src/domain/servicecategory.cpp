/*
 * Tests a category for services, either in SQL or on a value already read.
 */
#include "domain/servicecategory.h"

namespace meridex::ServiceCategory {

QString outsideServices(const QString &catIdColumn)
{
    // Without IFNULL, a NULL category would fail the condition.
    return QStringLiteral("IFNULL(%1, '') <> 'Service' COLLATE NOCASE").arg(catIdColumn);
}

bool isService(const QVariant &catId)
{
    return catId.toString().compare(QString::fromUtf16(Code), Qt::CaseInsensitive) == 0;
}

} // namespace meridex::ServiceCategory
