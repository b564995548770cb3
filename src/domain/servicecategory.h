#pragma once

#include <QString>
#include <QVariant>

// The catalogue's services: the items (and sub-categories) filed under the category "Service".
// Services carry no stock, so stock lists, balances and valuations leave them out. The category
// is matched ignoring case, and an item without a category is not a service.
namespace meridex::ServiceCategory {

// The category's code.
inline constexpr char16_t Code[] = u"Service";

// An SQL condition (no placeholders) that holds for a row whose category column catIdColumn (a
// column name chosen in code, such as "S3.CatID") is not the services category; a NULL category
// holds too.
QString outsideServices(const QString &catIdColumn);

// Whether a category value read from the data file is the services category; a null or empty
// one is not.
bool isService(const QVariant &catId);

} // namespace meridex::ServiceCategory
