#pragma once

#include "masters/cataloguewindow.h"

class QPlainTextEdit;

namespace meridex {

namespace InventoryCatalogue {
struct ServiceEdit;
}

// The services editor ("Chart of Services"): the service categories (sub-categories of the
// category "Service") and the services of the current one, with typed codes. Shown modally.
// Closing drops unsaved changes and reloads the main window's item list a second later.
//
// The service category panel is the shared sub-category panel (L2Frame ...); the service panel
// is the item panel (L3Frame ...) with InvTxt elements 0, 1, 3, 4, 6 and 8 (the others null).
class ModifyServices : public CatalogueWindow
{
    Q_OBJECT

public:
    explicit ModifyServices(QWidget *parent = nullptr);
    ~ModifyServices() override;

    QPlainTextEdit *InvTxt7 = nullptr; // the description (element 7), several lines
    QList<QLabel *> CodeLbl;
    // "Rate List": element 3 every service category, element 5 the current one; the other
    // elements of PrintBttn are null.

    // The hierarchical rows of the rate list being shown; closed and released when it ends.
    RecordSet CSRst;

    void print(int element);

    bool categoryAdding() const;
    bool serviceAdding() const;

private:
    void buildCategoryPanel();
    void buildServicePanel();
    void showItemFields() override;
    void EnableLevel3Frame() override;
    InventoryCatalogue::ServiceEdit serviceEdit() const;
};

} // namespace meridex
