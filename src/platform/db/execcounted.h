#pragma once

class QSqlQuery;
class QString;

namespace meridex {

// Runs the prepared query, as every statement of the program on the data file runs. On a
// connection with a CommitMarker, a statement that writes the file while no transaction is open
// runs inside one that raises the mark first and commits after it, so that the engine reports the
// statement's own rows changed and new key; an insert, update or delete that changed no row is
// rolled back, needing no room on the disk, and one that did runs twice (first to tell). False
// with *engineText (the engine's text) on failure.
bool execCounted(QSqlQuery &query, QString *engineText);

} // namespace meridex
