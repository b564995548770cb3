#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace meridex {

class Connection;
class RecordSet;

// The sign-in accounts (Users) and what each operator is denied (UserRights), as the
// administrator's windows keep them. Passwords are never written here in plain text: a new
// account and a reset one store the salted hash of the empty password, and a rename leaves the
// stored hash as it is.
namespace UserAccounts {

// The most accounts the file holds: the administrator and the nine operators who have a column
// of rights each.
inline constexpr int MaxUsers = 10;

inline const QString MaximumReached =
    QStringLiteral("You have already created maximum number of user logins allowed.");
inline const QString NameMissing = QStringLiteral("Give login name to save record.");

// Every account by user id (UserID, UserName, Notes; the password is not read).
bool openUsers(RecordSet &rows, Connection &db, QString *error = nullptr);

// The user id a new account takes: the number of accounts once it is added, unless that id is
// already in use, then the lowest free id from 2 up; never above MaxUsers. Nothing, with
// *refusal set, when the file holds MaxUsers accounts or no id is free, or with *error when the
// accounts cannot be read.
std::optional<int> newUserId(const Connection &db, QString *refusal, QString *error = nullptr);

// The account on screen.
struct Values
{
    int userId = 0;
    QString userName;
    bool isNew = false; // added by "Add" and not stored yet
};

// The refusal of a save ("Cannot Save"); empty when it may be stored.
QString check(const Values &values);
// Stores a new account (its name, the empty password's hash, empty notes) or a stored
// account's new name, in one transaction; the check runs first (*error holds its refusal).
bool save(Connection &db, const Values &values, QString *error = nullptr);
// Stores the hash of the empty password for the account: it then signs in with an empty entry.
bool resetPassword(Connection &db, int userId, QString *error = nullptr);

} // namespace UserAccounts

// The rights table: one row per right, one yes/no column per operator (Yes = denied).
namespace UserRightsTable {

// "Operator1" for user 2 ... "Operator9" for user 10; empty for any other id.
QString columnOf(int userId);

// Every right by number, for the batch edit of the rights window.
bool openRights(RecordSet &rows, Connection &db, QString *error = nullptr);
// The operators (user ids 2 to 10) by name: UserID, UserName.
bool openOperators(RecordSet &rows, Connection &db, QString *error = nullptr);

// A double click on a status cell: denied becomes allowed and allowed denied; a cell that holds
// neither stays as it is (nothing).
std::optional<QVariant> toggled(const QVariant &cell);

// Sends every changed row of the rights record set to the table in one transaction; on
// failure nothing is written and the changes stay pending.
bool save(RecordSet &rights, QString *error = nullptr);

} // namespace UserRightsTable

} // namespace meridex
