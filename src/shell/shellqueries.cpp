/*
 * Runs the fixed queries behind the main window's cached lists, its rights probe and the small
 * windows around it. The functions that fill a record set pass RecordSet::open() a SELECT, its
 * bound values and a lock type, and return its result. The lock type is read-only for rows that
 * are only looked at and optimistic for rows the caller edits.
 */
#include "shell/shellqueries.h"

#include "platform/db/connection.h"
#include "platform/db/recordset.h"

namespace meridex::ShellQueries {

bool openAccountList(RecordSet &rows, Connection &db, QString *error)
{
    return rows.open(db, QStringLiteral("SELECT * from AccLevel3 order by acccode"), {},
                     LockType::ReadOnly, error);
}

bool openItemList(RecordSet &rows, Connection &db, QString *error)
{
    return rows.open(db, QStringLiteral("SELECT * FROM StockLevel3 ORDER BY ItemCode"), {},
                     LockType::ReadOnly, error);
}

bool openRightRow(RecordSet &rows, Connection &db, int rightId, QString *error)
{
    return rows.open(db, QStringLiteral("SELECT * from userrights where rightid = ?"), {rightId},
                     LockType::ReadOnly, error);
}

std::optional<bool> hasDocumentKind(const Connection &db, int tranType, QString *error)
{
    // COUNT(*) gives a row even for an empty table, so an invalid value can only mean that the
    // query failed. That is kept apart from a count of 0, which means the kind is not there.
    const QVariant count = db.scalar(
        QStringLiteral("SELECT COUNT(*) FROM TranType WHERE TranType = ?"), {tranType}, error);
    if (!count.isValid())
        return std::nullopt;
    return count.toInt() > 0;
}

bool openCompanyRow(RecordSet &rows, Connection &db, int companyId, QString *error)
{
    return rows.open(db, QStringLiteral("SELECT * FROM Companies WHERE CompanyID = ?"), {companyId},
                     LockType::Optimistic, error);
}

bool openHelpTopic(RecordSet &rows, Connection &db, int helpId, QString *error)
{
    return rows.open(db, QStringLiteral("SELECT * FROM HelpIndex WHERE ID = ?"), {helpId},
                     LockType::ReadOnly, error);
}

bool openUserNotes(RecordSet &rows, Connection &db, int userId, QString *error)
{
    return rows.open(db, QStringLiteral("SELECT UserID, Notes FROM Users WHERE UserID = ?"),
                     {userId}, LockType::Optimistic, error);
}

bool openUsers(RecordSet &rows, Connection &db, QString *error)
{
    // Optimistic and not read-only, because the password window writes the new hash through this
    // record set.
    return rows.open(db, QStringLiteral("SELECT * FROM Users ORDER BY UserName"), {},
                     LockType::Optimistic, error);
}

} // namespace meridex::ShellQueries
