/*
 * Reads and writes the settings kept in the Companies table, plus the linked row of Currencies.
 * Readers go through companyColumn() or fill a RecordSet opened read-only. Each save opens a
 * Transaction, runs its changes through updateOne(), and commits only when they all succeeded.
 * Failures travel back as false or an empty optional, with the text in error when the caller
 * passed one.
 */
#include "admin/companysettings.h"

#include "base/sqltext.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"

#include <QSqlQuery>

namespace meridex {

namespace {

// Runs an UPDATE that must change exactly one row.
bool updateOne(const Connection &db, const QString &sql, const QVariantList &params,
               const QString &missing, QString *error)
{
    QString failure;
    QSqlQuery query = db.query(sql, params, &failure);
    // An inactive query means that the statement itself failed; its own message is passed on.
    if (!query.isActive()) {
        if (error)
            *error = failure;
        return false;
    }
    // Without this check an UPDATE whose WHERE finds no row would pass as a success. Returning
    // false also keeps the callers from committing.
    if (query.numRowsAffected() != 1) {
        if (error)
            *error = missing;
        return false;
    }
    return true;
}

QString companyMissing(int companyId)
{
    return QStringLiteral("Company %1 is no longer in the file.").arg(companyId);
}

// An empty text is stored as an empty text, not as NULL.
QVariant textValue(const QString &text)
{
    // Qt binds a null QString as NULL, so it is exchanged for an empty, non-null one.
    return text.isNull() ? QStringLiteral("") : text;
}

// Tells two kinds of nothing apart: an empty optional means the row could not be read, while an
// optional holding a null QVariant means the row is there and its column is NULL. The column name
// goes into the SQL text because only values can be bound.
std::optional<QVariant> companyColumn(const Connection &db, const QString &column, int companyId,
                                      QString *error)
{
    QString failure;
    QSqlQuery query = db.query(QStringLiteral("SELECT ") + quoteIdentifier(column)
                                   + QStringLiteral(" FROM Companies WHERE CompanyID = ?"),
                               {companyId}, &failure);
    if (!query.isActive()) {
        if (error)
            *error = failure;
        return std::nullopt;
    }
    if (!query.next()) {
        if (error)
            *error = companyMissing(companyId);
        return std::nullopt;
    }
    return query.value(0);
}

} // namespace

namespace CompanyList {

// save() pairs these by index with Values::info, and the boxes of the company window use the same
// indexes. Moving an entry here alone would write texts to the wrong columns.
const QStringList Columns = {
    QStringLiteral("name"), QStringLiteral("address"),     QStringLiteral("telephones"),
    QStringLiteral("fax"),  QStringLiteral("website"),     QStringLiteral("email"),
    QStringLiteral("ntn"),  QStringLiteral("salestaxreg"), QStringLiteral("description")};

bool open(RecordSet &rows, Connection &db, QString *error)
{
    return rows.open(db, QStringLiteral("SELECT * FROM Companies ORDER BY CompanyID"), {},
                     LockType::ReadOnly, error);
}

// With company 3 signed in, marking 3 inactive is refused, while marking 4 inactive or saving 3 as
// active gives an empty text.
QString check(const Values &values, int signedInCompany)
{
    return values.inactive && values.companyId == signedInCompany ? SignedInInactive : QString();
}

bool save(Connection &db, const Values &values, int signedInCompany, QString *error)
{
    if (const QString refusal = check(values, signedInCompany); !refusal.isEmpty()) {
        if (error)
            *error = refusal;
        return false;
    }
    QString sql = QStringLiteral("UPDATE Companies SET ");
    QVariantList params;
    // Adds each column and its value in the same pass, so placeholders and parameters stay in
    // step. Nine texts, the mark and the id make 11 parameters. value(i) yields a null string past
    // the end of a short list, which textValue() stores as an empty text.
    for (int i = 0; i < Columns.size(); ++i) {
        sql += quoteIdentifier(Columns[i]) + QStringLiteral(" = ?, ");
        params << textValue(values.info.value(i));
    }
    sql += QStringLiteral("Active = ? WHERE CompanyID = ?");
    // The stored sense is the reverse of the column's name: 1 marks the company inactive, 0 leaves
    // it in use.
    params << (values.inactive ? 1 : 0) << values.companyId;
    Transaction transaction(db);
    return updateOne(db, sql, params, companyMissing(values.companyId), error)
           && transaction.commit(error);
}

} // namespace CompanyList

namespace CurrencySetting {

bool openCompany(RecordSet &rows, Connection &db, int companyId, QString *error)
{
    return rows.open(db,
                     QStringLiteral("SELECT CompanyID, country, currencyname, ccode FROM Companies "
                                    "WHERE CompanyID = ?"),
                     {companyId}, LockType::ReadOnly, error);
}

// The real names of the two columns come from Schema; the aliases let callers read CurSymbol and
// CurName whatever those are.
bool openCurrencies(RecordSet &rows, Connection &db, QString *error)
{
    return rows.open(
        db,
        QStringLiteral("SELECT Serial, Country, ") + quoteIdentifier(Schema::currencySymbolColumn())
            + QStringLiteral(" AS CurSymbol, ") + quoteIdentifier(Schema::currencyNameColumn())
            + QStringLiteral(" AS CurName FROM Currencies ORDER BY Country, Serial"),
        {}, LockType::ReadOnly, error);
}

bool save(Connection &db, const Values &values, QString *error)
{
    Transaction transaction(db);
    if (!updateOne(db,
                   QStringLiteral("UPDATE Companies SET country = ?, currencyname = ?, ccode = ? "
                                  "WHERE CompanyID = ?"),
                   {textValue(values.country), textValue(values.currencyName),
                    textValue(values.currencySymbol), values.companyId},
                   companyMissing(values.companyId), error))
        return false;
    // A null serial means no currency row is chosen, so only the company is written. Otherwise a
    // missing currency row returns before the commit, which leaves the company's change
    // uncommitted too.
    if (!values.serial.isNull()
        && !updateOne(
            db,
            QStringLiteral("UPDATE Currencies SET ")
                + quoteIdentifier(Schema::currencySymbolColumn()) + QStringLiteral(" = ?, ")
                + quoteIdentifier(Schema::currencyNameColumn())
                + QStringLiteral(" = ? WHERE Serial = ?"),
            {textValue(values.currencySymbol), textValue(values.currencyName), values.serial},
            QStringLiteral("The currency of %1 is no longer in the list.").arg(values.country),
            error))
        return false;
    return transaction.commit(error);
}

} // namespace CurrencySetting

namespace PostingSetting {

std::optional<bool> read(const Connection &db, int companyId, QString *error)
{
    const std::optional<QVariant> status =
        companyColumn(db, QStringLiteral("Status"), companyId, error);
    if (!status)
        return std::nullopt;
    // A NULL Status converts to 0 and so reads as not automatic, rather than as a failure.
    return status->toInt() != 0;
}

bool save(Connection &db, int companyId, bool automatic, QString *error)
{
    Transaction transaction(db);
    return updateOne(db, QStringLiteral("UPDATE Companies SET Status = ? WHERE CompanyID = ?"),
                     {automatic ? 1 : 0, companyId}, companyMissing(companyId), error)
           && transaction.commit(error);
}

} // namespace PostingSetting

namespace StockMovementSetting {

// The tens digit is the inward option and the units digit the outward one: 2 and 3 give 23. A 0 in
// either group, or a number above its range, gives no code.
std::optional<int> codeOf(const Choice &choice)
{
    if (choice.inward < 1 || choice.inward > 2 || choice.outward < 1 || choice.outward > 3)
        return std::nullopt;
    return choice.inward * 10 + choice.outward;
}

// The reverse of codeOf(): 23 gives inward 2 and outward 3. NULL becomes an empty text, which
// matches none of the codes and leaves both groups at 0.
Choice choiceOf(const QVariant &stored)
{
    // Compared as text, as the six codes are written: "23" and 23 choose, "023" or 23.5 do not.
    const QString text = stored.isNull() ? QString() : stored.toString();
    for (int inward = 1; inward <= 2; ++inward) {
        for (int outward = 1; outward <= 3; ++outward) {
            if (text == QString::number(inward * 10 + outward))
                return {inward, outward};
        }
    }
    return {};
}

std::optional<QVariant> read(const Connection &db, int companyId, QString *error)
{
    return companyColumn(db, QStringLiteral("StockMovement"), companyId, error);
}

// The code is bound as it comes; the range check is in codeOf(), not here.
bool save(Connection &db, int companyId, const QVariant &code, QString *error)
{
    Transaction transaction(db);
    return updateOne(db,
                     QStringLiteral("UPDATE Companies SET StockMovement = ? WHERE CompanyID = ?"),
                     {code, companyId}, companyMissing(companyId), error)
           && transaction.commit(error);
}

} // namespace StockMovementSetting

} // namespace meridex
