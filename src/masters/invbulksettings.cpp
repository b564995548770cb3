/*
 * Edits chosen settings of many items at once in a grid whose columns come from the definition of
 * the given kind. The radio buttons and the two combos pick the filter, chooseFilter stores it,
 * and runQuery reads the matching items into InvRst. Typed cells and the fill commands made by
 * addCommand change rows in InvRst, where they wait as one batch. The panel's Save sends the batch
 * to the database.
 */
#include "masters/invbulksettings.h"

#include "base/cellvalues.h"
#include "base/money.h"
#include "masters/cataloguequeries.h"
#include "masters/catalogueeditor.h"
#include "masters/inventorycatalogue.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "platform/ui/recordsetmodel.h"
#include "domain/session.h"
#include "shell/parent.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace meridex {

using namespace BulkItemSettings;

InvBulkSettings::InvBulkSettings(Kind kind, QWidget *parent) : MasterEditor(parent), mKind(kind)
{
    using CatalogueEditor::makeButton;
    const Definition &definition = BulkItemSettings::definition(kind);
    TitleLbl =
        setUpPlacedWindow(definition.windowName, definition.caption, 10800, 8400, definition.title);

    const char *options[] = {"All Inventory Items", "Category", "Brand"};
    for (int i = 0; i < 3; ++i) {
        auto *option = new QRadioButton(QString::fromLatin1(options[i]), this);
        placeTwips(option, 120, 540 + i * 360, 2200, 285);
        ItemOpt << option;
        // Uses clicked, which setChecked does not emit, so the preselection below starts no query
        // before the grid and the panel exist.
        connect(option, &QRadioButton::clicked, this, [this, i] { chooseFilter(i); });
    }
    ItemOpt[0]->setChecked(true);
    CatList = new QComboBox(this);
    placeTwips(CatList, 2400, 870, 3600, 315);
    BrandList = new QComboBox(this);
    placeTwips(BrandList, 2400, 1230, 3600, 315);
    CatList->setEnabled(false);
    BrandList->setEnabled(false);
    fillCombo(CatList, mCategories, stockCategoriesByName().sql);
    fillCombo(BrandList, mBrands, brandNameList().sql);
    // activated comes from the operator's choice alone, so filling the combo or setting its index
    // in code runs no query.
    connect(CatList, &QComboBox::activated, this, [this] {
        if (ItemOpt[1]->isChecked())
            chooseFilter(1);
    });
    connect(BrandList, &QComboBox::activated, this, [this] {
        if (ItemOpt[2]->isChecked())
            chooseFilter(2);
    });

    Grid = new QTableView(this);
    placeTwips(Grid, 120, 1740, 10560, 5940);
    QList<GridColumn> columns;
    QList<int> editable;
    for (const Column &column : definition.columns) {
        const Qt::Alignment alignment =
            column.editable ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter;
        std::function<QString(const QVariant &)> formatter;
        if (column.field == QLatin1String("ValuationType"))
            formatter = valuationText;
        // Taken before the append, so the present size is the number this column is about to get.
        if (column.editable)
            editable << int(columns.size());
        // The second column, added when the size is 1, gets the wide 4200; the others get 2000.
        columns.append({column.caption, column.field, column.format, formatter, alignment,
                        columns.size() == 1 ? 4200 : 2000});
    }
    mModel = new RecordSetModel(columns, this);
    // The lambda holds a reference to the definition and is called long after this constructor
    // ends, so the object returned by BulkItemSettings::definition must outlive the model. An
    // accepted number is rounded before it reaches the row; a refused text gives no value and
    // fills refusal.
    mModel->setEditable(editable,
                        [&definition](int column, const QString &text,
                                      QString *refusal) -> std::optional<QVariant> {
                            const std::optional<double> value =
                                acceptCell(definition.columns.at(column), text, refusal);
                            return value ? std::optional<QVariant>(Money::roundStored(*value))
                                         : std::nullopt;
                        });
    // A refused cell says why once its editor has closed, and the operator stays in it.
    connect(
        mModel, &RecordSetModel::valueRefused, this,
        [this](const QModelIndex &cell, const QString &refusal) {
            Messages::inform(this, refusal, Formats::refusedValueTitle());
            Grid->setCurrentIndex(cell);
            Grid->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
    CatalogueEditor::setUpGrid(Grid, mModel);
    // Set after setUpGrid so that these choices have the last word: this grid is typed into cell
    // by cell.
    Grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                          | QAbstractItemView::AnyKeyPressed);
    Grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    Grid->setTabKeyNavigation(false); // Tab leaves the grid; Enter moves through it
    Grid->installEventFilter(this);

    SaveBttn = makeButton(this, QStringLiteral("Save"), 8400, 7860);
    CancelBttn = makeButton(this, QStringLiteral("Cancel"), 9540, 7860);

    // The grid is the panel: Save writes the changed rows in one batch (an open cell editor
    // commits first), Cancel reads them again.
    mPanel = newPanel();
    // The null arguments stand for what this window does not have: a list, a name column, a field
    // frame, and Add and Delete buttons.
    MasterPanel::Setup panel(InvRst, nullptr, QString(), QStringLiteral("ItemCode"), nullptr,
                             nullptr, SaveBttn, CancelBttn, nullptr);
    panel.show = [this] { mModel->setRecordSet(InvRst); };
    panel.pending = [this] { return InvRst.hasPendingChanges(); };
    panel.write = [this](QVariant *, QString *error) {
        // Leaving the current cell makes an open editor hand over its text; without this the value
        // still being typed would miss the batch.
        Grid->setCurrentIndex({});
        return InvRst.updateBatch(error);
    };
    mPanel->setUp(panel);

    // The first load, which needs the panel set up and the combos filled.
    runQuery();
}

InvBulkSettings::~InvBulkSettings()
{
    // Must run while InvRst and the lookup record sets still exist, as they are destroyed before
    // the base class.
    unload();
}

// Expects the id in the first column of the query and the name in the second. The loop moves
// through a clone, which leaves the position of rows itself alone. If the lookup fails, the combo
// stays empty.
void InvBulkSettings::fillCombo(QComboBox *combo, RecordSet &rows, const QString &sql)
{
    if (openLookup(rows, sql)) {
        for (RecordSet each = rows.clone(); !each.eof(); each.moveNext())
            combo->addItem(each.value(1).toString(), each.value(0));
    }
    // A combo selects its first entry by itself when filled. Index -1 undoes that, because
    // chooseFilter takes a negative index for "nothing picked yet".
    combo->setCurrentIndex(-1);
}

void InvBulkSettings::runQuery()
{
    // Stays null when all items are shown.
    QVariant value;
    if (mFilter == Filter::Category)
        value = CatList->currentData();
    else if (mFilter == Filter::Brand)
        value = BrandList->currentData();
    const BoundQuery query = BulkItemSettings::query(mKind, mFilter, value);
    // With this lock type changes stay in InvRst until updateBatch. The table and key tell that
    // batch where to write, and are set again after each successful open.
    if (mPanel->open(SignedIn::connection(), query.sql, query.params, LockType::BatchOptimistic))
        InvRst.setUpdateTable(QStringLiteral("StockLevel3"), {QStringLiteral("ItemCode")});
}

// Picking "Category" before a category is chosen just enables the combo; mFilter and the rows stay
// as they were. The choice in the combo then calls this again with 1, and now the query runs.
void InvBulkSettings::chooseFilter(int option)
{
    CatList->setEnabled(option == 1);
    BrandList->setEnabled(option == 2);
    QComboBox *list = option == 1 ? CatList : option == 2 ? BrandList : nullptr;
    if (list && list->currentIndex() < 0)
        return; // nothing picked yet: the grid keeps its rows
    mFilter = option == 1 ? Filter::Category : option == 2 ? Filter::Brand : Filter::AllItems;
    runQuery();
}

// Goes through the model, so the changes join the pending batch and reach the database with Save,
// not at once.
void InvBulkSettings::setEveryRow(const QString &field, const std::function<QVariant(int)> &valueOf)
{
    for (int row = 0; row < mModel->rowCount(); ++row)
        mModel->setValue(row, field, valueOf(row));
}

// Builds a label, a number box and a button that sets one field in each row shown. With 5 typed,
// the rows get valueOf(0, 5), valueOf(1, 5) and so on. The place on the window is fixed, so a
// second command would land on top of the first unless the caller moves it through the returned
// Command.
InvBulkSettings::Command
InvBulkSettings::addCommand(const QString &caption, int maxLength, const QString &buttonCaption,
                            int buttonWidth, std::optional<QString> (*check)(const QString &),
                            const QString &field,
                            const std::function<QVariant(int, double)> &valueOf)
{
    Command command;
    command.label = new QLabel(caption, this);
    placeTwips(command.label, 6300, 600, 4400, 285);
    command.box = new QLineEdit(this);
    command.box->setMaxLength(maxLength);
    placeTwips(command.box, 6660, 570, 720, 315);
    command.button = CatalogueEditor::makeButton(this, buttonCaption, 6300, 1020, buttonWidth);
    QLineEdit *box = command.box;
    // Runs after this function has returned, so the box pointer, the field and valueOf are
    // captured by value.
    connect(command.button, &QPushButton::clicked, this, [this, box, check, field, valueOf] {
        if (const std::optional<QString> refusal = check(box->text())) {
            Messages::inform(this, *refusal, QStringLiteral("Cannot Update"));
            box->setFocus();
            return;
        }
        // The result is used without a test, so check must refuse every text that numeric cannot
        // read.
        const double number = *InventoryCatalogue::numeric(box->text());
        setEveryRow(field, [&valueOf, number](int row) { return valueOf(row, number); });
    });
    return command;
}

bool InvBulkSettings::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter moves to the next cell, on to the first cell of the next row.
            const QModelIndex current = Grid->currentIndex();
            int row = current.row();
            int column = current.column() + 1;
            // Skips hidden columns, where the cursor would be out of sight.
            while (column < mModel->columnCount() && Grid->isColumnHidden(column))
                ++column;
            // With five columns, Enter at row 2, column 4 gives column 5, which is past the end,
            // so the cursor goes to row 3, column 0.
            if (column >= mModel->columnCount()) {
                column = 0;
                ++row;
            }
            // In the last cell of the last row the cursor stays where it is.
            if (row < mModel->rowCount())
                Grid->setCurrentIndex(mModel->index(row, column));
            // The key is consumed even when the cursor does not move, so the table view does not
            // act on it as well.
            return true;
        }
    }
    return MasterEditor::eventFilter(watched, event);
}

} // namespace meridex
