#pragma once

#include "documents/common/documentqueries.h"
#include "documents/common/plainentry.h"
#include "domain/documententry.h"
#include "domain/documentrows.h"
#include "reportframe/filtercheck.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace meridex {

class Connection;

// A follow-up event (kind 100): a dated note of a call, visit or other contact with a customer
// or supplier, kept as one header row with no lines. Its core entry (documententry.h). Events are
// numbered and browsed in one series over every company and year; an event is stored posted,
// uncancelled and outside stock, with every amount 0, so that it counts in no ledger, stock
// figure or report.
namespace FollowUpEvent {

// The event on screen as plain values.
struct Values
{
    std::optional<qint64> tranNo; // the stored event; unset for a new one
    qint64 docNo = 0;             // the serial number
    QDate date;
    QString partyCode; // the code box as typed
    QString partyName; // the name box, filled only from the chart of accounts
    // What the party's look-up says while it cannot tell the code typed (the accounts not read
    // yet); empty once it can.
    QString partyNotRead;
    QString address;
    QString telephone;
    QString eventType;  // Nature: free text
    qint64 empId = 0;   // the account manager; 0: none
    QString details;    // plain text
    int locationId = 0; // the company's default location
};

// The checks in their one order, stopping at the first refusal, each under "Cannot Save": the
// loaded event still stored; the serial number numeric ("Serial number must be a numeric
// figure."); the number free among the events of every company and year (asked only of a
// number; a loaded event keeps its own); a party chosen ("Select a correct customer.", or
// partyNotRead while the code typed cannot be told yet); the employee empty or one of the list.
// A read that fails refuses with its error.
SaveCheck check(const Connection &connection, const Values &values, const DocumentInputs &inputs);

QString customerRefusal(); // "Select a correct customer."

// The header row a save writes: the 47 columns, the party in PartyCode and text1 to text3,
// the type in Nature, stamped with the signed-in year, company and user (an edit keeps its
// creator), both locations the default one, Posted Yes, Cancel No, InvLedger Yes, every amount
// 0. No line set.
DocumentRows rows(const Values &values, const SaveContext &context);

// Writes the header in one transaction; nullopt when nothing was written, *error says why.
std::optional<SavedDocument> save(Connection &connection, const Values &values,
                                  const SaveContext &context, QString *error = nullptr);

// Events have no delete guard: always empty.
using PlainEntry::deleteRefusal;
// Deletes the event's row, in one transaction.
using PlainEntry::remove;

// Every event type used in any company or year, once each, alphabetically; nullopt with
// *error when they cannot be read.
std::optional<QStringList> eventTypes(const Connection &connection, QString *error = nullptr);

// The parties an event is searched by: the customers and the suppliers, by name; nullopt with
// *error when they cannot be read.
std::optional<QList<ListEntry>> searchParties(const Connection &connection,
                                              QString *error = nullptr);

// What the search narrows the events by: the days from and to (both included), and, each when
// set, the party (its exact code), a type the event's type contains and the employee.
struct SearchFilters
{
    QDate from;
    QDate to;
    QVariant party;
    QString eventType;
    QVariant empId;
};
// The condition of the filters over Transactions, with its bound values.
DocumentSearchQuery::Criterion searchCriterion(const SearchFilters &filters);

// The search's lists by index; each may be left empty, and a text in one must name one of its
// entries.
namespace SearchBox {
inline constexpr int Party = 0;
inline constexpr int EventType = 1;
inline constexpr int Employee = 2;
} // namespace SearchBox
// The checks of "Find" in their order: the party ("Give correct customer to find."), the event
// type and the employee, each under "Cannot Find".
QList<FilterCheck> searchChecks();

} // namespace FollowUpEvent
} // namespace meridex
