/*
 * Registers the valuation window, where ValuationType is 1 for weighted average and 0 for manual
 * cost. A double click flips one row through flip, while the two buttons write the same value to
 * all rows through setEveryRow. Both ways end in the base class's model.
 */
#include "masters/invvaluation.h"

#include "masters/catalogueeditor.h"
#include "platform/ui/geometry.h"
#include "platform/ui/recordsetmodel.h"
#include "platform/ui/windowregistry.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace meridex {

namespace {

const bool registeredInvValuation = WindowRegistry::add(
    QStringLiteral("InvValuation"), WindowKind::Modal, [] { return new InvValuation; });

} // namespace

InvValuation::InvValuation(QWidget *parent)
    : InvBulkSettings(BulkItemSettings::Kind::Valuation, parent)
{
    WABttn = CatalogueEditor::makeButton(this, QStringLiteral("Set Weighted Average on all Items"),
                                         6300, 540, 4380);
    PPBttn = CatalogueEditor::makeButton(this, QStringLiteral("Set Manual Cost on all Items."),
                                         6300, 960, 4380);
    HintLbl = new QLabel(
        QStringLiteral("Double-click on selected item to change cost valuation method."), this);
    placeTwips(HintLbl, 120, 7920, 7000, 285);
    // In-place editing is switched off so that a double click flips the method and does not also
    // open a cell editor.
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(Grid, &QTableView::doubleClicked, this,
            [this](const QModelIndex &index) { flip(index.row()); });
    connect(WABttn, &QPushButton::clicked, this,
            [this] { setEveryRow(QStringLiteral("ValuationType"), [](int) { return 1; }); });
    connect(PPBttn, &QPushButton::clicked, this,
            [this] { setEveryRow(QStringLiteral("ValuationType"), [](int) { return 0; }); });
}

void InvValuation::flip(int row)
{
    // An invalid index reports row -1, and a row number past the end has no record behind it; both
    // are ignored before the model is touched.
    if (row < 0 || row >= model()->rowCount())
        return;
    model()->setValue(
        row, QStringLiteral("ValuationType"),
        BulkItemSettings::flippedValuation(model()->value(row, QStringLiteral("ValuationType"))));
}

} // namespace meridex
