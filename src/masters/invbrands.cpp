/*
 * Adapts the shared named-list editor to brands. The base class gets the texts, the query and the
 * column names, and calls back through checkName and write, which pass the work to
 * LocationsAndBrands. One extra button prints the price list of the stored brand.
 */
#include "masters/invbrands.h"

#include "masters/catalogueeditor.h"
#include "masters/cataloguequeries.h"
#include "masters/cataloguereports.h"
#include "masters/locationsandbrands.h"
#include "platform/ui/windowregistry.h"
#include "domain/session.h"
#include "shell/parent.h"

#include <QLineEdit>
#include <QPushButton>

namespace meridex {

namespace {

const bool registeredInvBrands = WindowRegistry::add(QStringLiteral("InvBrands"), WindowKind::Modal,
                                                     [] { return new InvBrands; });

} // namespace

// The list is opened read-only because write saves through the connection and not through the
// list's record set.
InvBrands::InvBrands(QWidget *parent)
    : NamedListEditor({QStringLiteral("InvBrands"), QStringLiteral("Inventory Brands"),
                       QStringLiteral("Inventory Brands"), QStringLiteral("Brand Name"),
                       editableBrandList().sql, QStringLiteral("BrandID"),
                       QStringLiteral("BrandName"), LockType::ReadOnly, false, false},
                      parent)
{
    PrintBttn = CatalogueEditor::makeButton(this, QStringLiteral("Price Lists"), 7200, 4140, 1080);
    connect(PrintBttn, &QPushButton::clicked, this, &InvBrands::printPriceList);
}

CheckResult InvBrands::checkName() const
{
    // LocName is the base class's name box, which holds the brand name here.
    return LocationsAndBrands::checkBrandName(LocName->text());
}

// A null stored id means a new brand, and the id then comes back from saveBrand. If the database
// gives 12, *id becomes 12; renaming brand 7 leaves *id at 7. On failure *id is not touched and
// error is handed through.
bool InvBrands::write(QVariant *id, QString *error)
{
    qint64 newId = 0;
    const QVariant stored = storedId();
    if (!LocationsAndBrands::saveBrand(SignedIn::connection(), stored, LocName->text(), &newId,
                                       error))
        return false;
    *id = stored.isNull() ? QVariant(newId) : stored;
    return true;
}

void InvBrands::printPriceList()
{
    const QVariant brand = storedId();
    // Checks the stored id, not the typed name, so a brand that has not been saved yet has no id
    // to print by.
    if (refused(LocationsAndBrands::checkPriceListBrand(brand)))
        return;
    CatalogueEditor::showPrintOut(this, IBRst, CatalogueReports::brandPriceListQuery(brand),
                                  CatalogueReports::defineStockList3);
}

} // namespace meridex
