#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace meridex {

class Connection;
class RecordSet;

// The company rows the administration and settings windows edit: the profiles and inactive
// marks of every company, and the signed-in company's currency, automatic posting and stock
// movement. Each save writes its rows in one transaction, with every value bound; the windows
// hand the signed-in state its new values afterwards (Parent::setSession).
namespace CompanyList {

// The profile columns in the order of the window's boxes: name, address, telephones, fax,
// website, email, ntn, salestaxreg, description.
extern const QStringList Columns;

inline const QString SignedInInactive =
    QStringLiteral("The company you are signed in to cannot be made inactive.");

// Every company by id.
bool open(RecordSet &rows, Connection &db, QString *error = nullptr);

struct Values
{
    int companyId = 0;
    QStringList info; // the texts of Columns, in order
    bool inactive = false;
};

// The refusal of a save; empty when it may be stored. The signed-in company stays active.
QString check(const Values &values, int signedInCompany);
// Writes the profile and the inactive mark of the company (the check runs first).
bool save(Connection &db, const Values &values, int signedInCompany, QString *error = nullptr);

} // namespace CompanyList

namespace CurrencySetting {

// The company's row: CompanyID, country, currencyname, ccode.
bool openCompany(RecordSet &rows, Connection &db, int companyId, QString *error = nullptr);
// The list of currencies by country: Serial, Country, CurSymbol, CurName.
bool openCurrencies(RecordSet &rows, Connection &db, QString *error = nullptr);

struct Values
{
    int companyId = 0;
    QString country;
    QString currencyName;
    QString currencySymbol; // at most 3 characters
    QVariant serial;        // the Currencies row of the country shown; null: none
};

// Writes the company's country, currency name and symbol and the name and symbol of the
// chosen Currencies row, in one transaction.
bool save(Connection &db, const Values &values, QString *error = nullptr);

} // namespace CurrencySetting

namespace PostingSetting {

// Whether new documents of the company start posted (Companies.Status); nothing when the row
// cannot be read.
std::optional<bool> read(const Connection &db, int companyId, QString *error = nullptr);
bool save(Connection &db, int companyId, bool automatic, QString *error = nullptr);

} // namespace PostingSetting

namespace StockMovementSetting {

// The option of each group: inward 1 "Inwards Gate Passes", 2 "Purchases"; outward
// 1 "Outwards Gate Passes", 2 "Delivery Challans", 3 "Sale Invoices"; 0 none chosen.
struct Choice
{
    int inward = 0;
    int outward = 0;
};

// The stored code of a choice (11 ... 23); nothing when a group has no option chosen.
std::optional<int> codeOf(const Choice &choice);
// The options of a stored code; none chosen for a value outside the six codes.
Choice choiceOf(const QVariant &stored);

// The company's stored StockMovement (may be null); nothing when the row cannot be read.
std::optional<QVariant> read(const Connection &db, int companyId, QString *error = nullptr);
bool save(Connection &db, int companyId, const QVariant &code, QString *error = nullptr);

} // namespace StockMovementSetting

} // namespace meridex
