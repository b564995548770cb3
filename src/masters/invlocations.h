#pragma once

#include "masters/namedlisteditor.h"

namespace meridex {

// Stock locations ("Inventory Locations"): a named list with a description. A new location's id
// is the highest stored id plus 1, shown at Add and taken again at Save.
class InvLocations : public NamedListEditor
{
    Q_OBJECT

public:
    explicit InvLocations(QWidget *parent = nullptr);

protected:
    QVariant proposedId() override;
    CheckResult checkName() const override;
    bool write(QVariant *id, QString *error) override;
};

} // namespace meridex
