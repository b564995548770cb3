#include "masters/invbulksettings.h"

#include "domain/money.h"
#include "masters/catalogueeditor.h"
#include "masters/inventorycatalogue.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "platform/ui/recordsetmodel.h"
#include "platform/ui/windowregistry.h"
#include "shell/parent.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace meridex {

using namespace BulkItemSettings;

namespace {

const bool registered = [] {
    WindowRegistry::add(QStringLiteral("InvPrices"), WindowKind::Modal, [] { return new InvPrices; });
    WindowRegistry::add(QStringLiteral("InvTaxes"), WindowKind::Modal, [] { return new InvTaxes; });
    WindowRegistry::add(QStringLiteral("InvReorderSettings"), WindowKind::Modal, [] { return new InvReorderSettings; });
    WindowRegistry::add(QStringLiteral("InvValuation"), WindowKind::Modal, [] { return new InvValuation; });
    return true;
}();

Connection &db()
{
    return Parent::instance()->MDXconn;
}

} // namespace

InvBulkSettings::InvBulkSettings(Kind kind, QWidget *parent)
    : QDialog(parent), mKind(kind)
{
    using CatalogueEditor::makeButton;
    const Definition &definition = BulkItemSettings::definition(kind);
    setObjectName(definition.windowName);
    setWindowTitle(definition.caption);
    setFixedSize(sizeFromTwips(10800, 8400));
    TitleLbl = new QLabel(definition.title, this);
    TitleLbl->setFont(twipsFont(QStringLiteral("Arial"), 12, true));
    placeTwips(TitleLbl, 120, 60, 10560, 360);

    const char *options[] = {"All Inventory Items", "Category", "Brand"};
    for (int i = 0; i < 3; ++i) {
        auto *option = new QRadioButton(QString::fromLatin1(options[i]), this);
        placeTwips(option, 120, 540 + i * 360, 2200, 285);
        ItemOpt << option;
        connect(option, &QRadioButton::clicked, this, [this, i] { chooseFilter(i); });
    }
    ItemOpt[0]->setChecked(true);
    CatList = new QComboBox(this);
    placeTwips(CatList, 2400, 870, 3600, 315);
    BrandList = new QComboBox(this);
    placeTwips(BrandList, 2400, 1230, 3600, 315);
    CatList->setEnabled(false);
    BrandList->setEnabled(false);
    loadCombo(CatList, QStringLiteral("SELECT CatID, CatName FROM StockLevel1 WHERE CatID <> 'Service' COLLATE NOCASE "
                                      "ORDER BY CatName"));
    loadCombo(BrandList, QStringLiteral("SELECT BrandID, BrandName FROM Brands ORDER BY BrandName"));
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
        if (column.editable)
            editable << int(columns.size());
        columns.append({column.caption, column.field, column.format, formatter, alignment,
                        columns.size() == 1 ? 4200 : 2000});
    }
    mModel = new RecordSetModel(columns, this);
    mModel->setEditable(editable, [&definition](int column, const QString &text) -> std::optional<QVariant> {
        const std::optional<double> value = acceptCell(definition.columns.at(column), text);
        return value ? std::optional<QVariant>(Money::roundStored(*value)) : std::nullopt;
    });
    CatalogueEditor::setUpGrid(Grid, mModel);
    Grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                          | QAbstractItemView::AnyKeyPressed);
    Grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    Grid->setTabKeyNavigation(false); // Tab leaves the grid; Enter moves through it
    Grid->installEventFilter(this);

    SaveBttn = makeButton(this, QStringLiteral("Save"), 8400, 7860);
    CancelBttn = makeButton(this, QStringLiteral("Cancel"), 9540, 7860);
    connect(SaveBttn, &QPushButton::clicked, this, &InvBulkSettings::save);
    connect(CancelBttn, &QPushButton::clicked, this, &InvBulkSettings::cancel);

    runQuery();
}

InvBulkSettings::~InvBulkSettings()
{
    InvRst.close();
}

void InvBulkSettings::loadCombo(QComboBox *combo, const QString &sql)
{
    QSqlQuery rows = db().query(sql);
    while (rows.next())
        combo->addItem(rows.value(1).toString(), rows.value(0));
    combo->setCurrentIndex(-1);
}

void InvBulkSettings::runQuery()
{
    QVariant value;
    if (mFilter == Filter::Category)
        value = CatList->currentData();
    else if (mFilter == Filter::Brand)
        value = BrandList->currentData();
    const BoundQuery query = BulkItemSettings::query(mKind, mFilter, value);
    QString error;
    if (!InvRst.open(db(), query.sql, query.params, LockType::BatchOptimistic, &error))
        Messages::inform(this, error, windowTitle());
    InvRst.setUpdateTable(QStringLiteral("StockLevel3"), {QStringLiteral("ItemCode")});
    mModel->setRecordSet(InvRst);
}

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

void InvBulkSettings::save()
{
    Grid->setCurrentIndex({}); // an open cell editor commits first
    QString error;
    if (!InvRst.updateBatch(&error))
        Messages::inform(this, error, QStringLiteral("Cannot Save")); // the changes stay in the grid
    mModel->reset();
}

void InvBulkSettings::cancel()
{
    runQuery();
}

void InvBulkSettings::setEveryRow(const QString &field, const std::function<QVariant(int)> &valueOf)
{
    for (int row = 0; row < mModel->rowCount(); ++row)
        mModel->setValue(row, field, valueOf(row));
}

void InvBulkSettings::closeEvent(QCloseEvent *event)
{
    mModel->setRecordSet(RecordSet());
    InvRst.close(); // unsaved changes are dropped
    QDialog::closeEvent(event);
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
            while (column < mModel->columnCount() && Grid->isColumnHidden(column))
                ++column;
            if (column >= mModel->columnCount()) {
                column = 0;
                ++row;
            }
            if (row < mModel->rowCount())
                Grid->setCurrentIndex(mModel->index(row, column));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- the four windows ---------------------------------------------------------------------

InvPrices::InvPrices(QWidget *parent)
    : InvBulkSettings(Kind::Prices, parent)
{
    ProfitLbl = new QLabel(QStringLiteral("Set                  % Profit Margin on Purchase Price of all Items."), this);
    placeTwips(ProfitLbl, 6300, 600, 4400, 285);
    ProfitTxt = new QLineEdit(this);
    ProfitTxt->setMaxLength(2);
    placeTwips(ProfitTxt, 6660, 570, 720, 315);
    UpdateBttn = CatalogueEditor::makeButton(this, QStringLiteral("Update"), 6300, 1020);
    connect(UpdateBttn, &QPushButton::clicked, this, &InvPrices::update);
}

void InvPrices::update()
{
    if (const std::optional<QString> refusal = checkMargin(ProfitTxt->text())) {
        Messages::inform(this, *refusal, QStringLiteral("Cannot Update"));
        return ProfitTxt->setFocus();
    }
    const double margin = *InventoryCatalogue::numeric(ProfitTxt->text());
    setEveryRow(QStringLiteral("sellingprice"), [this, margin](int row) {
        const QVariant price = sellingPriceWithMargin(model()->value(row, QStringLiteral("purchaseprice")), margin);
        return price.isNull() ? price : QVariant(Money::roundStored(price.toDouble()));
    });
}

InvTaxes::InvTaxes(QWidget *parent)
    : InvBulkSettings(Kind::Taxes, parent)
{
    TaxLbl = new QLabel(QStringLiteral("Set                  % rate on all Items."), this);
    placeTwips(TaxLbl, 6300, 600, 4400, 285);
    TaxTxt = new QLineEdit(this);
    TaxTxt->setMaxLength(10);
    placeTwips(TaxTxt, 6660, 570, 720, 315);
    UpdateGST = CatalogueEditor::makeButton(this, QStringLiteral("Update GST"), 6300, 1020, 1400);
    connect(UpdateGST, &QPushButton::clicked, this, &InvTaxes::updateGst);
}

void InvTaxes::updateGst()
{
    if (const std::optional<QString> refusal = checkTaxRate(TaxTxt->text())) {
        Messages::inform(this, *refusal, QStringLiteral("Cannot Update"));
        return TaxTxt->setFocus();
    }
    const double rate = *InventoryCatalogue::numeric(TaxTxt->text());
    setEveryRow(QStringLiteral("Tax1Rate"), [rate](int) { return rate; });
}

InvReorderSettings::InvReorderSettings(QWidget *parent)
    : InvBulkSettings(Kind::ReorderLevels, parent)
{
}

InvValuation::InvValuation(QWidget *parent)
    : InvBulkSettings(Kind::Valuation, parent)
{
    WABttn = CatalogueEditor::makeButton(this, QStringLiteral("Set Weighted Average on all Items"), 6300, 540, 4380);
    PPBttn = CatalogueEditor::makeButton(this, QStringLiteral("Set Manual Cost on all Items."), 6300, 960, 4380);
    HintLbl = new QLabel(QStringLiteral("Double-click on selected item to change cost valuation method."), this);
    placeTwips(HintLbl, 120, 7920, 7000, 285);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(Grid, &QTableView::doubleClicked, this, [this](const QModelIndex &index) { flip(index.row()); });
    connect(WABttn, &QPushButton::clicked, this, [this] { setEveryRow(QStringLiteral("ValuationType"), [](int) { return 1; }); });
    connect(PPBttn, &QPushButton::clicked, this, [this] { setEveryRow(QStringLiteral("ValuationType"), [](int) { return 0; }); });
}

void InvValuation::flip(int row)
{
    if (row < 0 || row >= model()->rowCount())
        return;
    model()->setValue(row, QStringLiteral("ValuationType"),
                      flippedValuation(model()->value(row, QStringLiteral("ValuationType"))));
}

} // namespace meridex
