#pragma once

#include <QString>
#include <optional>

namespace meridex {

class Connection;
class RecordSet;

// The rows the main window and its companions (company details, help, notes, password) read
// and write. Each opens its record set on db and returns false with the engine's text when it
// cannot; the windows show the failure.
namespace ShellQueries {

// The cached lists: every account by code, every item by code (read-only).
bool openAccountList(RecordSet &rows, Connection &db, QString *error = nullptr);
bool openItemList(RecordSet &rows, Connection &db, QString *error = nullptr);

// The UserRights row of a right (read-only); no row when the right is not in the table.
bool openRightRow(RecordSet &rows, Connection &db, int rightId, QString *error = nullptr);

// Whether the TranType table holds the kind; nothing when it cannot be read.
std::optional<bool> hasDocumentKind(const Connection &db, int tranType, QString *error = nullptr);

// The company's Companies row, to edit its details.
bool openCompanyRow(RecordSet &rows, Connection &db, int companyId, QString *error = nullptr);
// A help topic (HelpIndex: ID, Heading, Matter), read-only.
bool openHelpTopic(RecordSet &rows, Connection &db, int helpId, QString *error = nullptr);
// The user's notes (Users: UserID, Notes), to edit them.
bool openUserNotes(RecordSet &rows, Connection &db, int userId, QString *error = nullptr);
// Every user by name, to change a password.
bool openUsers(RecordSet &rows, Connection &db, QString *error = nullptr);

} // namespace ShellQueries

} // namespace meridex
