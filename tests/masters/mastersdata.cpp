/*
 * Builds the small, known chart of accounts that tests of master data start from, and adds
 * documents that refer to it. openMastersData opens a new file, empties the three account levels
 * and fills them again through run; addDocument then writes journal vouchers over the same
 * connection. SQL errors surface as test failures that name the statement.
 */
#include "mastersdata.h"

#include "base/accounttypes.h"
#include "base/documentkinds.h"

#include <QDir>
#include <QUuid>
#include <gtest/gtest.h>

namespace meridex::test {

namespace {

// A failed assertion leaves only this helper, so the caller goes on to its next statement; the
// failure still counts against the running test.
void run(Connection &connection, const QString &sql, const QVariantList &params = {})
{
    QString error;
    ASSERT_TRUE(connection.exec(sql, params, &error))
        << sql.toStdString() << ": " << error.toStdString();
}

} // namespace

std::unique_ptr<Connection> openMastersData()
{
    auto connection = std::make_unique<Connection>();
    const QString file = QDir::current().filePath(QUuid::createUuid().toString(QUuid::WithoutBraces)
                                                  + QStringLiteral(".db"));
    QString error;
    // EXPECT rather than ASSERT, which cannot be used in a function that returns a value.
    EXPECT_TRUE(connection->open(file, &error)) << error.toStdString();

    const QVariant bank = AccountType::Bank, customers = AccountType::Customers;
    const QVariant suppliers = AccountType::Suppliers;
    // Accounts are deleted before the types they point to and inserted after them. Values bind in
    // placeholder order, so the last list reads: bank; walk-in code, customers; customers; cash
    // vendor code, suppliers.
    const std::pair<const char *, QVariantList> rows[] = {
        {"DELETE FROM AccLevel3", {}},
        {"DELETE FROM AccLevel2", {}},
        {"DELETE FROM AccLevel1", {}},
        {"INSERT INTO AccLevel1 (TypeID, Type, NatureID) VALUES (?, 'Bank', 10), (?, 'Customers', "
         "10), "
         "(?, 'Suppliers', 20), (?, 'Selling Expenses', 60)",
         {bank, customers, suppliers, AccountType::SellingExpenses}},
        {"INSERT INTO AccLevel2 (Level2ID, L2AccName, TypeID) VALUES (11001, 'Current Accounts', "
         "?), "
         "(12001, 'Local Customers', ?), (12002, 'Export Customers', ?), (21001, 'Local "
         "Suppliers', ?)",
         {bank, customers, customers, suppliers}},
        {"INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID, CreditLimit, \"Default\", "
         "EmpID, SectorID, "
         "Region1ID, Region2ID) VALUES "
         "(11001001, 'Bank A (Acc No. 1)', ?, 11001, 0, 0, 0, 1, 1, 1), "
         "(?, 'Walk-in Customer', ?, 12001, 0, 1, 0, 1, 1, 1), "
         "(12001002, 'Khan Traders', ?, 12001, 5000, 0, 2, 1, 1, 1), "
         "(?, 'Cash Vendor', ?, 21001, 0, 0, 0, 1, 1, 1)",
         {bank, SystemAccount::WalkInCustomer, customers, customers, SystemAccount::CashVendor,
          suppliers}},
    };
    for (const auto &[sql, params] : rows)
        run(*connection, QString::fromLatin1(sql), params);
    return connection;
}

qint64 addDocument(Connection &connection, const QVariant &partyCode, const QVariant &partyCode2,
                   const QVariant &empId)
{
    // DocNo becomes one above the highest present, or 1 in an empty table.
    run(connection,
        QStringLiteral("INSERT INTO Transactions (TranType, DocNo, TranDate, PartyCode, "
                       "PartyCode2, EmpID, FYID, "
                       "CompanyID, Posted, Cancel) VALUES (?, (SELECT IFNULL(MAX(DocNo), 0) + 1 "
                       "FROM Transactions), '2024-07-01', ?, ?, ?, 1, 1, 1, 0)"),
        {DocKind::JournalVoucher, partyCode, partyCode2, empId});
    // Takes the new row to be the one with the highest TranNo.
    return connection.scalar(QStringLiteral("SELECT MAX(TranNo) FROM Transactions")).toLongLong();
}

} // namespace meridex::test
