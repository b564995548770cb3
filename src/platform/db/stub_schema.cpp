// Temporary until the schema lands.
#include "platform/db/schema.h"
#include "platform/db/starterrows.h"
namespace meridex {
bool Schema::create(QSqlDatabase, QString *) { return true; }
bool insertStarterRows(QSqlDatabase, QString *) { return true; }
}
