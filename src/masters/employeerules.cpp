/*
 * Holds the rules for saving and deleting an employee apart from the window, so they work on plain
 * values and a connection. The checks return a refusal with the text to show, or nothing when the
 * action may go on. For the write, employeeColumns and rowValues give two lists that are matched
 * by position, so a change to one needs the same change in the other.
 */
#include "masters/employeerules.h"

#include "base/formats.h"
#include "base/money.h"
#include "platform/db/connection.h"

#include <QStringList>

namespace meridex::EmployeeRules {

// Built once, on the first call. The employees window also looks up columns here by number to fill
// its boxes, so a new column in the middle shifts those numbers too.
const QStringList &employeeColumns()
{
    static const QStringList columns = {
        QStringLiteral("EmpName"),   QStringLiteral("FatherName"), QStringLiteral("Address"),
        QStringLiteral("Telephone"), QStringLiteral("EMail"),      QStringLiteral("DateofBirth"),
        QStringLiteral("NICNo"),     QStringLiteral("Department"), QStringLiteral("Designation"),
        QStringLiteral("Salary"),    QStringLiteral("DateJoin"),   QStringLiteral("DateLeft"),
        QStringLiteral("Remarks"),   QStringLiteral("Reference"),  QStringLiteral("Status")};
    return columns;
}

// The name is tested first, so when both fields are wrong the operator hears about the name. The
// focus texts are the object names that the window gives its boxes.
CheckResult checkSave(const QString &name, const QString &salary)
{
    const QString title = QStringLiteral("Cannot Save");
    if (name.isEmpty())
        return CheckRefusal{title, QStringLiteral("Give employee name to save record."),
                            QStringLiteral("EmpTxt0")};
    bool numeric = false;
    Formats::parseNumber(salary, &numeric);
    // A salary of blanks alone counts as empty and passes.
    if (!salary.trimmed().isEmpty() && !numeric)
        return CheckRefusal{title, QStringLiteral("Enter numeric salary to save record."),
                            QStringLiteral("EmpTxt6")};
    return std::nullopt;
}

CheckResult checkDelete(const Connection &connection, int rowCount, qint64 empId)
{
    const QString title = QStringLiteral("Cannot Delete");
    if (rowCount == 1)
        return CheckRefusal{title, QStringLiteral("You cannot delete the last employee in record."),
                            QStringLiteral("EmpTxt0")};
    // One matching row is enough to refuse, hence LIMIT 1.
    static const QString documents =
        QStringLiteral("SELECT 1 FROM Transactions WHERE EmpID = ? LIMIT 1");
    static const QString accounts =
        QStringLiteral("SELECT 1 FROM AccLevel3 WHERE EmpID = ? LIMIT 1");
    QString error;
    const QVariant inDocuments = connection.scalar(documents, {empId}, &error);
    // The error is tested before the result, so a lookup that failed refuses the delete instead of
    // passing for "no rows found".
    if (!error.isEmpty())
        return CheckRefusal{title, error, {}};
    if (inDocuments.isValid())
        return CheckRefusal{
            title,
            QStringLiteral("There have been transactions recorded for the selected employee."),
            {}};
    const QVariant inAccounts = connection.scalar(accounts, {empId}, &error);
    if (!error.isEmpty())
        return CheckRefusal{title, error, {}};
    if (inAccounts.isValid())
        return CheckRefusal{
            title,
            QStringLiteral("There have been customers linked with the selected employee."),
            {}};
    return std::nullopt;
}

QVariantList rowValues(const EmployeeRecord &r)
{
    // An invalid date becomes a null value; 5 March 2024 becomes "2024-03-05".
    const auto iso = [](const QDate &date) {
        return date.isValid() ? QVariant(date.toString(Qt::ISODate)) : QVariant();
    };
    // The salary is parsed here without a success flag, so checkSave has to have accepted the text
    // first.
    return {r.name,
            r.fatherName,
            r.address,
            r.telephone,
            r.email,
            iso(r.dateOfBirth),
            r.nicNo,
            r.department,
            r.designation,
            Money::roundStored(Formats::parseNumber(r.salary)),
            iso(r.dateJoined),
            iso(r.dateLeft),
            r.remarks,
            r.reference,
            r.jobLeft ? 1 : 0};
}

} // namespace meridex::EmployeeRules
