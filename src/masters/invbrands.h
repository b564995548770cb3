#pragma once

#include "masters/namedlisteditor.h"

class QPushButton;

namespace meridex {

// Brands ("Inventory Brands"): a named list without brand 1, whose ids the database assigns,
// with a brand's price list.
class InvBrands : public NamedListEditor
{
    Q_OBJECT

public:
    explicit InvBrands(QWidget *parent = nullptr);

    QPushButton *PrintBttn = nullptr;
    // The hierarchical rows of the price list being shown; closed and released when it ends.
    RecordSet IBRst;

    void printPriceList();

protected:
    CheckResult checkName() const override;
    bool write(QVariant *id, QString *error) override;
};

} // namespace meridex
