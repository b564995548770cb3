/*
 * Holds the rules and the SQL of follow-up events, free of any window and without state of its
 * own. For a save, the caller runs check first; save then turns the values into one header row
 * through rows and has PlainEntry write it. For a search, eventTypes and searchParties supply the
 * choices, searchChecks says what to refuse, and searchCriterion turns the filters into a
 * condition with bound values.
 */
#include "documents/events/followupevent.h"

#include "base/accounttypes.h"
#include "base/documentkinds.h"
#include "base/sqltext.h"
#include "documents/common/documentqueries.h"
#include "domain/documentchecks.h"
#include "domain/documentwriter.h"
#include "platform/db/connection.h"

#include <QSqlQuery>

namespace meridex::FollowUpEvent {

QString customerRefusal()
{
    return QStringLiteral("Select a correct customer.");
}

SaveCheck check(const Connection &connection, const Values &values, const DocumentInputs &inputs)
{
    DocumentChecks::Steps steps(connection, DocKind::FollowUpEvent, inputs, NumberSeries::AllYears);
    // Each step answers true when it refuses, and || stops there, so the order of the terms
    // decides which message appears: a number already taken and a missing party give the number's
    // refusal alone. The party step is handed its refusal ready made, empty when the party has a
    // name.
    if (steps.storedDocument() || steps.numeric() || steps.duplicate()
        || steps.party(!values.partyName.isEmpty()      ? QString()
                       : !values.partyNotRead.isEmpty() ? values.partyNotRead
                                                        : customerRefusal())
        || steps.employee())
        return steps.check;
    return steps.check;
}

DocumentRows rows(const Values &values, const SaveContext &context)
{
    DocumentRows rows = PlainEntry::headerRows(DocKind::FollowUpEvent, values.tranNo, values.docNo,
                                               values.date, values.empId, values.details);
    // A reference, so the lines below change the row that is returned.
    DocumentHeader &header = rows.header;
    header.nature = values.eventType;
    // A text that is no number becomes 0 here without an error; the check for a party's name has
    // to come before.
    header.partyCode = values.partyCode.toLongLong();
    // Name, address and telephone are stored with the event, so a later change to the account
    // leaves them as they were. text[0] to text[2] are the columns text1 to text3.
    header.text[0] = values.partyName;
    header.text[1] = values.address;
    header.text[2] = values.telephone;
    header.locationFrom = values.locationId;
    header.locationTo = values.locationId;
    header.stamp(context);
    // A diary entry counts nowhere: posted but outside stock, with no amounts and no lines.
    header.posted = true;
    header.cancel = false;
    header.invLedger = true;
    rows.checkBalance = false;
    return rows;
}

std::optional<SavedDocument> save(Connection &connection, const Values &values,
                                  const SaveContext &context, QString *error)
{
    // Nothing is checked here; values that check would refuse are passed on as they are.
    return PlainEntry::write(connection, rows(values, context), error);
}

std::optional<QStringList> eventTypes(const Connection &connection, QString *error)
{
    // The kind is part of the condition, so texts other documents keep in Nature are not offered.
    // GROUP BY lists a type used ten times once.
    QSqlQuery types = connection.query(
        QStringLiteral("SELECT Nature FROM Transactions WHERE TranType = ? AND Nature IS NOT NULL "
                       "AND Nature <> '' GROUP BY Nature ORDER BY Nature"),
        {DocKind::FollowUpEvent}, error);
    // A failed query is not active; one that finds no types is, and gives an empty list.
    if (!types.isActive())
        return std::nullopt;
    QStringList names;
    while (types.next())
        names << types.value(0).toString();
    return names;
}

std::optional<QList<ListEntry>> searchParties(const Connection &connection, QString *error)
{
    // The code is the entry's value and the name its text. Ordering by code as well gives parties
    // of the same name a fixed order.
    return listEntries(connection,
                       QStringLiteral("SELECT AccCode, AccName FROM AccLevel3 WHERE Level1ID IN "
                                      "(?, ?) ORDER BY AccName, AccCode"),
                       {AccountType::Customers, AccountType::Suppliers}, error);
}

DocumentSearchQuery::Criterion searchCriterion(const SearchFilters &filters)
{
    using DocumentSearchQuery::Match;
    // Both days count: from 1 to 31 March finds events of either day. A from later than to matches
    // nothing.
    DocumentSearchQuery::Criterion criterion{
        QStringLiteral(" AND Transactions.TranDate >= ? AND Transactions.TranDate <= ?"),
        {sqlDate(filters.from), sqlDate(filters.to)}};
    // The conditions and their values must be added together and in the same order, since each ?
    // takes its value by position.
    const auto add = [&criterion](const DocumentSearchQuery::Criterion &more) {
        criterion.sql += more.sql;
        criterion.params += more.params;
    };
    if (!filters.party.isNull())
        add(DocumentSearchQuery::criterion(Match::Equal, QStringLiteral("Transactions.PartyCode"),
                                           filters.party));
    // Part of a type is enough: "Visit" also finds "Site Visit".
    if (!filters.eventType.isEmpty())
        add(DocumentSearchQuery::criterion(Match::Contains, QStringLiteral("Transactions.Nature"),
                                           filters.eventType));
    if (!filters.empId.isNull())
        add(DocumentSearchQuery::criterion(Match::Equal, QStringLiteral("Transactions.EmpID"),
                                           filters.empId));
    return criterion;
}

QList<FilterCheck> searchChecks()
{
    const auto check = [](int box, const QString &text) {
        return FilterCheck{box, QStringLiteral("Cannot Find"), text, text};
    };
    // The indexes are those under which FindEvents adds its lists; a changed one would test the
    // wrong box.
    return {check(SearchBox::Party, QStringLiteral("Give correct customer to find.")),
            check(SearchBox::EventType, QStringLiteral("Give correct event type to find.")),
            check(SearchBox::Employee, QStringLiteral("Give correct employee to find."))};
}

} // namespace meridex::FollowUpEvent
