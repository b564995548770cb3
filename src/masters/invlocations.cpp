/*
 * Registers a modal window for stock locations and supplies the parts in which it differs from the
 * base named-list editor: the proposed id, the name check and the write. The id passes through
 * twice, once as a proposal and once when a new row is written, and both readings come from the
 * same look-up. The SQL itself sits in LocationsAndBrands.
 */
#include "masters/invlocations.h"

#include "masters/locationsandbrands.h"
#include "masters/cataloguequeries.h"
#include "platform/ui/windowregistry.h"
#include "domain/session.h"
#include "shell/parent.h"

#include <QLineEdit>

namespace meridex {

namespace {

const bool registeredInvLocations = WindowRegistry::add(
    QStringLiteral("InvLocations"), WindowKind::Modal, [] { return new InvLocations; });

} // namespace

InvLocations::InvLocations(QWidget *parent)
    : NamedListEditor({QStringLiteral("InvLocations"), QStringLiteral("Inventory Locations"),
                       QStringLiteral("INVENTORY LOCATIONS"), QStringLiteral("Location"),
                       locationList().sql, QStringLiteral("LocationID"),
                       QStringLiteral("LocationName"), LockType::ReadOnly, true, false},
                      parent)
{
    addSavePanel(panel()); // Ctrl+S saves wherever the focus is
}

// On a failed look-up the error is shown here and an invalid QVariant goes back, so the caller
// must be ready for a proposal without an id.
QVariant InvLocations::proposedId()
{
    QString error;
    const std::optional<qint64> id =
        LocationsAndBrands::nextLocationId(SignedIn::connection(), &error);
    if (!id)
        showLoadError(error);
    return id ? QVariant(*id) : QVariant();
}

CheckResult InvLocations::checkName() const
{
    return LocationsAndBrands::checkLocationName(LocName->text());
}

bool InvLocations::write(QVariant *id, QString *error)
{
    const QVariant stored = storedId();
    // A null stored id means a new row, whose id is read afresh instead of reusing the proposal.
    // If 8 was proposed and another user has since saved 8, this row gets 9.
    if (stored.isNull()) {
        const std::optional<qint64> next = LocationsAndBrands::nextLocationId(
            SignedIn::connection(), error); // the highest id now, plus 1
        if (!next)
            return false;
        *id = *next;
    } else {
        *id = stored;
    }
    return LocationsAndBrands::saveLocation(SignedIn::connection(), stored, id->toLongLong(),
                                            LocName->text(), LocDesc->text(), error);
}

} // namespace meridex
