/*
 * Fills in what NamedListEditor needs to edit business sectors: the constructor passes the
 * captions, query and columns, and the overrides supply the checks, the write and the delete
 * question.
 */
#include "masters/sectors.h"

#include "masters/regionrules.h"
#include "masters/masterqueries.h"
#include "platform/ui/windowregistry.h"
#include "domain/session.h"
#include "shell/parent.h"

#include <QLineEdit>

namespace meridex {

namespace {

const bool registeredSectors =
    WindowRegistry::add(QStringLiteral("Sectors"), WindowKind::Modal, [] { return new Sectors; });

} // namespace

Sectors::Sectors(QWidget *parent)
    : NamedListEditor({QStringLiteral("Sectors"), QStringLiteral("Business Sectors"),
                       QStringLiteral("BUSINESS SECTORS"), QStringLiteral("Sector"),
                       MasterQueries::sectors().sql, QStringLiteral("SectorID"),
                       QStringLiteral("SectorName"), LockType::Optimistic, false, true},
                      parent)
{
}

CheckResult Sectors::checkName() const
{
    // The id goes along with the name because the refusal for the reserved sector depends on it.
    return RegionRules::checkSectorSave(LocName->text(), LID->text());
}

bool Sectors::write(QVariant *id, QString *error)
{
    // Only the name is written; the id pointer is handed on to updateRow.
    return panel()->updateRow({QStringLiteral("SectorName")}, {LocName->text()}, id, error);
}

CheckResult Sectors::checkDelete() const
{
    // Needs the connection, as the rule searches the accounts for this sector.
    return RegionRules::checkSectorDelete(SignedIn::connection(), LID->text());
}

QString Sectors::deleteQuestion() const
{
    return QStringLiteral("Are you sure, you want to delete this sector?");
}

} // namespace meridex
