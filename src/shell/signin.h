#pragma once

#include "domain/session.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace meridex {

class Connection;
class RecordSet;

// What sign-in reads and writes in the data file, without widgets.
namespace SignIn {

// The sign-in window's lists: the stored defaults (one BusinessInfo row: companyid, userid,
// fyid), the active companies by name, the years by abbreviation and the users (userid,
// username, password). False with the engine's text when one cannot be read.
bool openLists(Connection &db, RecordSet &defaults, RecordSet &companies, RecordSet &years,
               RecordSet &users, QString *error = nullptr);

// Deletes catalogue rows that lost their parent code and so cannot be reached from any window.
// An account with lines stays (the reports list it as not in the chart), and so does a sub type
// with such an account under it; an item with stock lines stays (the stock reports would drop
// its lines), and so does a sub-category with such an item under it.
bool cleanUpCatalogue(const Connection &db, QString *error = nullptr);

// Stores the user, year and company the sign-in window proposes at the next start.
bool saveDefaults(const Connection &db, const QVariant &userId, const QVariant &fyid,
                  const QVariant &companyId, QString *error = nullptr);

// The session of userId signed in to companyId for year fyid: the scope from the year's row,
// the user's name, and the company's heading, print layouts, currency, default location,
// posting and stock movement from its Companies row. MDXWelcome is left false (the main window
// asks the right when it loads). Nothing, with a message in *error, when the user, company or
// year is not in the file or cannot be read.
std::optional<Session> readSession(const Connection &db, int userId, int companyId, int fyid,
                                   QString *error = nullptr);

// The year's closing-stock document belongs to whichever company signed in last for the year;
// a year without one has nothing to hand over.
bool claimClosingStock(const Connection &db, int companyId, int fyid, QString *error = nullptr);

} // namespace SignIn

} // namespace meridex
