/*
 * Reads and writes the sign-in accounts and the table of operator rights for the administrator's
 * windows. The functions keep no state: the caller passes the connection or record set, and
 * failures come back as a return value with a text. Account changes are written directly by SQL
 * statements, while rights are edited in a batch record set and sent together. The two halves meet
 * in the user id, since an id from 2 to MaxUsers also selects the operator's column of rights.
 */
#include "admin/useraccounts.h"

#include "base/passwords.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"

#include <QSet>
#include <QSqlQuery>

namespace meridex {

namespace UserAccounts {

namespace {

// The stored form of the empty password; empty when it cannot be hashed.
QString emptyPasswordHash(QString *error)
{
    // An empty result means that hashing failed, and callers must stop on it rather than store an
    // empty string as the password.
    const QString hashed = Passwords::hash(QString());
    if (hashed.isEmpty() && error)
        *error = QStringLiteral("The password could not be hashed, so nothing was stored.");
    return hashed;
}

} // namespace

bool openUsers(RecordSet &rows, Connection &db, QString *error)
{
    return rows.open(db,
                     QStringLiteral("SELECT UserID, UserName, Notes FROM Users ORDER BY UserID"),
                     {}, LockType::ReadOnly, error);
}

// Picks the id from the ids in use. With accounts 1, 2 and 3 the answer is 4; with 1, 2 and 4 the
// count again suggests 4, which is taken, so the search from 2 up finds 3.
std::optional<int> newUserId(const Connection &db, QString *refusal, QString *error)
{
    QString failure;
    QSqlQuery query = db.query(QStringLiteral("SELECT UserID FROM Users"), {}, &failure);
    if (!query.isActive()) {
        if (error)
            *error = failure;
        return std::nullopt;
    }
    QSet<int> used;
    int rows = 0;
    while (query.next()) {
        used.insert(query.value(0).toInt());
        ++rows;
    }
    if (rows >= MaxUsers) {
        if (refusal)
            *refusal = MaximumReached;
        return std::nullopt;
    }
    if (!used.contains(rows + 1))
        return rows + 1;
    for (int id = 2; id <= MaxUsers; ++id) {
        if (!used.contains(id))
            return id;
    }
    // Reached below the limit when the ids 2 to 10 are all in use without an id 1: nine rows, yet
    // nothing left to give.
    if (refusal)
        *refusal = MaximumReached;
    return std::nullopt;
}

QString check(const Values &values)
{
    return values.userName.isEmpty() ? NameMissing : QString();
}

// Stores a new account or a new name. The early returns all leave before the commit, which is
// reached only when each step has succeeded.
bool save(Connection &db, const Values &values, QString *error)
{
    if (const QString refusal = check(values); !refusal.isEmpty()) {
        if (error)
            *error = refusal;
        return false;
    }
    Transaction transaction(db);
    if (values.isNew) {
        QString refusal;
        // Called again inside the transaction for its limit check only; the id that gets stored is
        // the one in values, which is tested separately below.
        const std::optional<int> free = newUserId(db, &refusal, error);
        if (!free) {
            // A full file is reported through refusal and a failed read through error, so the
            // refusal is copied over for a caller that looks at error alone.
            if (error && !refusal.isEmpty())
                *error = refusal;
            return false;
        }
        if (values.userId < 2 || values.userId > MaxUsers) {
            if (error)
                *error = QStringLiteral("User %1 has no column of rights.").arg(values.userId);
            return false;
        }
        // The id was proposed when Add was clicked, and another workstation may have stored an
        // account under it since. An invalid result means that the count itself failed.
        const QVariant taken = db.scalar(
            QStringLiteral("SELECT COUNT(*) FROM Users WHERE UserID = ?"), {values.userId}, error);
        if (!taken.isValid())
            return false;
        if (taken.toInt() > 0) {
            if (error)
                *error = QStringLiteral("User %1 is already in the file.").arg(values.userId);
            return false;
        }
        const QString hashed = emptyPasswordHash(error);
        if (hashed.isEmpty())
            return false;
        if (!db.exec(QStringLiteral("INSERT INTO Users (UserID, UserName, Password, Notes) "
                                    "VALUES (?, ?, ?, ?)"),
                     {values.userId, values.userName, hashed, QStringLiteral("")}, error))
            return false;
    } else {
        QString failure;
        QSqlQuery query = db.query(QStringLiteral("UPDATE Users SET UserName = ? WHERE UserID = ?"),
                                   {values.userName, values.userId}, &failure);
        if (!query.isActive()) {
            if (error)
                *error = failure;
            return false;
        }
        // An UPDATE that matches no row is not an SQL error, so the affected row count is what
        // reveals an account deleted in the meantime.
        if (query.numRowsAffected() != 1) {
            if (error)
                *error = QStringLiteral("User %1 is no longer in the file.").arg(values.userId);
            return false;
        }
    }
    return transaction.commit(error);
}

bool resetPassword(Connection &db, int userId, QString *error)
{
    // Hashed before the database is touched, so a hashing failure leaves the old password in
    // force.
    const QString hashed = emptyPasswordHash(error);
    if (hashed.isEmpty())
        return false;
    QString failure;
    QSqlQuery query = db.query(QStringLiteral("UPDATE Users SET Password = ? WHERE UserID = ?"),
                               {hashed, userId}, &failure);
    if (!query.isActive()) {
        if (error)
            *error = failure;
        return false;
    }
    if (query.numRowsAffected() != 1) {
        if (error)
            *error = QStringLiteral("User %1 is no longer in the file.").arg(userId);
        return false;
    }
    return true;
}

} // namespace UserAccounts

namespace UserRightsTable {

// The column number is one less than the user id: user 2 gives Operator1 and user 10 gives
// Operator9. User 1 has no column and gets the empty string, which callers test for.
QString columnOf(int userId)
{
    return userId >= 2 && userId <= UserAccounts::MaxUsers
               ? QStringLiteral("Operator%1").arg(userId - 1)
               : QString();
}

bool openRights(RecordSet &rows, Connection &db, QString *error)
{
    // Opened for batch editing, so changed values stay in the record set until save() sends them.
    return rows.open(db, QStringLiteral("SELECT * FROM UserRights ORDER BY RightID"), {},
                     LockType::BatchOptimistic, error);
}

bool openOperators(RecordSet &rows, Connection &db, QString *error)
{
    // The id as second sort key keeps operators of the same name in a fixed order.
    return rows.open(db,
                     QStringLiteral("SELECT UserID, UserName FROM Users WHERE UserID BETWEEN 2 "
                                    "AND ? ORDER BY UserName, UserID"),
                     {UserAccounts::MaxUsers}, LockType::ReadOnly, error);
}

std::optional<QVariant> toggled(const QVariant &cell)
{
    // Tested before the conversion, because a null number can convert to 0 and would then be
    // turned into a denial.
    if (cell.isNull() || !cell.isValid())
        return std::nullopt;
    bool numeric = false;
    const int stored = cell.toInt(&numeric);
    if (!numeric || (stored != 0 && stored != 1))
        return std::nullopt;
    return QVariant(stored == 1 ? 0 : 1);
}

bool save(RecordSet &rights, QString *error)
{
    return rights.updateBatch(error);
}

} // namespace UserRightsTable

} // namespace meridex
