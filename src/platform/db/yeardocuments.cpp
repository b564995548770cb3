#include "platform/db/yeardocuments.h"

#include "platform/db/insertrow.h"
#include "platform/db/sqltext.h"

#include <QDate>
#include <QDateTime>

namespace meridex {

namespace {

// The document header columns in the order every document writer uses.
const QStringList &headerColumns()
{
    static const QStringList columns{
        "DocNo",     "DocNo2",        "TranDate",  "Nature",     "EmpID",     "Desc",
        "TranType",  "D1",            "D1Date",    "D2",         "D2Date",    "PartyCode",
        "PartyCode2", "text1",        "text2",     "text3",      "text4",     "text5",
        "text6",     "text7",         "text8",     "text9",      "text10",    "text11",
        "text12",    "Numeric1",      "Numeric2",  "Discount",   "Tax1",      "Tax2",
        "AdditionalTax", "Carriage",  "TrAmount",  "Received",   "Balance",   "WordsAmt",
        "LocationFrom", "LocationTo", "FYID",      "CompanyID",  "UserAdded", "TimeAdded",
        "UserEdited", "TimeEdited",   "Posted",    "Cancel",     "InvLedger"};
    return columns;
}

// A posted, empty header of one of the year's fixed documents.
QVariantList fixedHeader(int tranType, const QString &description, const QDate &date, int fyid,
                         int companyId, int userId, const QDateTime &now)
{
    const QString empty = QLatin1String("");
    QVariantList values{1, 1, sqlDate(date), empty, 0, description, tranType,
                        empty, empty, empty, empty, 0, 0};
    for (int i = 0; i < 12; ++i)
        values << empty; // text1 .. text12
    for (int i = 0; i < 10; ++i)
        values << 0.0; // Numeric1 .. Balance
    values << empty << 0 << 0 << fyid << companyId << userId << sqlDateTime(now) << userId
           << sqlDateTime(now) << 1 << 0 << 0;
    return values;
}

} // namespace

bool insertOpeningDocument(QSqlDatabase db, int fyid, int companyId, const QDate &start,
                           int userId, const QDateTime &now, QString *error)
{
    return insertRow(db, QStringLiteral("Transactions"), headerColumns(),
                  fixedHeader(11, QStringLiteral("Opening Balance"), start.addDays(-1), fyid,
                              companyId, userId, now),
                  error);
}

bool insertYearDocuments(QSqlDatabase db, int fyid, const QDate &start, const QDate &end,
                         int userId, const QDateTime &now, QString *error)
{
    for (int company = 1; company <= 5; ++company)
        if (!insertOpeningDocument(db, fyid, company, start, userId, now, error))
            return false;

    qint64 closingTranNo = 0;
    if (!insertRow(db, QStringLiteral("Transactions"), headerColumns(),
                fixedHeader(51, QStringLiteral("Closing Balance"), end, fyid, 1, userId, now),
                error, &closingTranNo))
        return false;

    const QString closingInventory = QStringLiteral("Closing Inventory");
    const QString closingBalance = QStringLiteral("Closing Balance");
    return insertRow(db, QStringLiteral("SubTransactions"),
                  {"TranNo", "AccCode", "AccName", "Desc", "Debit"},
                  {closingTranNo, 13001001, closingInventory, closingBalance, 0.0}, error)
        && insertRow(db, QStringLiteral("SubTransactions"),
                  {"TranNo", "AccCode", "AccName", "Desc", "Credit"},
                  {closingTranNo, 50001006, closingInventory, closingBalance, 0.0}, error);
}

QString financialYearAbbreviation(const QDate &start, const QDate &end)
{
    return start.toString(QStringLiteral("yyyy")) + u'-' + end.toString(QStringLiteral("yy"));
}

} // namespace meridex
