#pragma once

#include "masters/checkrefusal.h"

#include <QDate>
#include <QString>
#include <QVariantList>

namespace meridex {

class Connection;

namespace EmployeeRules {

// The columns an employee save writes, in this order.
const QStringList &employeeColumns();

// Save: a name is required (blanks count as a name); a salary must be a number, or empty.
CheckResult checkSave(const QString &name, const QString &salary);

// Delete: the last employee stays; so does one that any document or account names.
CheckResult checkDelete(const Connection &connection, int rowCount, qint64 empId);

struct EmployeeRecord
{
    QString name;
    QString fatherName;
    QString address;
    QString telephone;
    QString email;
    QDate dateOfBirth;
    QString nicNo;
    QString department;
    QString designation;
    QString salary; // as typed; empty is 0
    QDate dateJoined;
    QDate dateLeft;
    QString remarks;
    QString reference;
    bool jobLeft = false;
};
// The values in employeeColumns() order; dates as ISO text, the salary as a number.
QVariantList rowValues(const EmployeeRecord &record);

} // namespace EmployeeRules
} // namespace meridex
