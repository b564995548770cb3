#include "documents/openings/openingbalancesinv.h"

#include "documents/common/documentlines.h"
#include "documents/common/itemgrid.h"
#include "documents/common/linegrid.h"
#include "documents/common/serialpanel.h"
#include "documents/common/tradinglines.h"
#include "documents/openings/openingaccounts.h"
#include "documents/openings/openingstock.h"
#include "domain/formats.h"
#include "domain/rights.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowregistry.h"
#include "shell/navigation.h"
#include "shell/parent.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSqlQuery>
#include <QTimer>

namespace meridex {

namespace {

const bool registered = WindowRegistry::add(QStringLiteral("OpeningBalancesInv"), WindowKind::Child,
                                            [] { return new OpeningBalancesInv; });

constexpr int BlankRowsOverItems = 500;

QPushButton *button(QWidget *window, const QString &caption, int left, int top, int width)
{
    auto *button = new QPushButton(caption, window);
    placeTwips(button, left, top, width, 390);
    return button;
}

// The item grid's columns under the captions of the opening stock.
QList<LineColumn> openingColumns()
{
    QList<LineColumn> columns = ItemGrid::standardColumns(QStringLiteral("StockIn"));
    const char *captions[] = {"Item Code", "flowid",     "Description", "Batch No.",  "Expiry",
                              "Quantity",  "Bonus",      "Total",       "Unit",       "Rate",
                              "Amount",    "Disc %",     "Discount",    "Net Amount", "Tax1Type",
                              "GST %",     "GST Amount", "Tax2Type",    "SED Rate",   "SED Amount",
                              "Net Total", "Packing Detail"};
    for (qsizetype i = 0; i < columns.size(); ++i)
        columns[i].caption = QString::fromLatin1(captions[i]);
    return columns;
}

} // namespace

OpeningBalancesInv::OpeningBalancesInv(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Inventory Opening Balances"));
    Parent *main = parentWindow();
    Heading = new QLabel(QStringLiteral("INVENTORY OPENING BALANCES"), this);
    Heading->setFont(twipsFont(QStringLiteral("Arial"), 14, true));
    placeTwips(Heading, 120, 90, 6000, 420);
    TranNo = new QLineEdit(this);
    TranNo->hide();

    auto *locationCaption = new QLabel(QStringLiteral("Inventory Location"), this);
    placeTwips(locationCaption, 120, 630, 1560, 285);
    LocationList = new QComboBox(this);
    LocationList->setEditable(true);
    LocationList->setInsertPolicy(QComboBox::NoInsert);
    placeTwips(LocationList, 1740, 600, 2640, 315);
    auto *searchCaption = new QLabel(QStringLiteral("Search Item"), this);
    placeTwips(searchCaption, 4560, 630, 1080, 285);
    SearchBox = new QLineEdit(this);
    placeTwips(SearchBox, 5700, 600, 3000, 315);
    FindBttn = button(this, QStringLiteral("Find Next"), 8820, 570, 1200);

    QString error;
    ItemRows = OpeningStock::itemCount(main->MDXconn, &error).value_or(0);
    ItemGrid::Setup setup;
    setup.totalField = QStringLiteral("StockIn");
    setup.priceField = QStringLiteral("PurchasePrice");
    setup.warnShortStock = false;
    setup.batchesFromStock = false;
    setup.typedCodeTakesTaxRates = false;
    setup.blankRows = ItemRows + BlankRowsOverItems;
    setup.columns = openingColumns();
    Items = new ItemGrid(setup, &main->MDXconn, this);
    SubTran = Items->lines();
    Grid = Items->grid();
    Grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    Grid->setColumnHidden(SubTran->columnOf(QStringLiteral("FlowId")), true);
    placeTwips(Grid, 120, 1050, 11400, 5280);
    ItemCodeList = Grid->pickList();
    SerialTxt = new SerialPanel(Grid, SubTran->columnOf(QStringLiteral("ItemName")), this);

    auto *totals = new QLabel(QStringLiteral("Totals "), this);
    placeTwips(totals, 8400, 6480, 780, 285);
    TInc = new QLineEdit(this);
    TInc->setReadOnly(true);
    TInc->setAlignment(Qt::AlignRight);
    placeTwips(TInc, 9240, 6450, 2280, 315);

    const int top = 6960;
    CI = button(this, QStringLiteral("New Item"), 120, top, 1140);
    ImportBttn = button(this, QStringLiteral("Import Items"), 1320, top, 1380);
    ImportBal = button(this, QStringLiteral("Import Balances"), 2760, top, 1560);
    SaveBttn = button(this, QStringLiteral("Save (Ctrl+S)"), 6960, top, 1320);
    CancelBttn = button(this, QStringLiteral("Cancel"), 8340, top, 960);
    DelBttn = button(this, QStringLiteral("Delete"), 9360, top, 960);
    PrintBill = button(this, QStringLiteral("Print"), 10380, top, 1140);
    resize(sizeFromTwips(11760, 7560));

    PrintTimer = new QTimer(this);
    PrintTimer->setSingleShot(true);
    PrintTimer->setInterval(1000);

    // The opening document, the locations and the default location's lines.
    const auto tranNo =
        OpeningAccounts::openingDocument(main->MDXconn, {main->FYID, main->CompanyID}, &error);
    mTranNo = tranNo.value_or(0);
    TranNo->setText(mTranNo > 0 ? QString::number(mTranNo) : QString());
    QSqlQuery locations = main->MDXconn.query(
        QStringLiteral("SELECT LocationID, LocationName FROM StockLocation ORDER BY LocationName"),
        {}, &error);
    while (locations.next())
        LocationList->addItem(locations.value(1).toString(), locations.value(0));
    if (!tranNo || !locations.isActive())
        Messages::critical(this, error, windowTitle());
    LocationList->setCurrentIndex(LocationList->findData(main->SLocation));
    mLocation = main->SLocation;
    if (!readLines(&error))
        Messages::critical(this, error, windowTitle());
    TotalValue();
    showFirstRow();

    connect(Grid, &LineGrid::amountsChanged, this, &OpeningBalancesInv::TotalValue);
    connect(LocationList, &QComboBox::currentTextChanged, this, &OpeningBalancesInv::locationChanged);
    connect(SaveBttn, &QPushButton::clicked, this, [this] {
        if (!locationRefused())
            SaveBalances();
    });
    connect(CancelBttn, &QPushButton::clicked, this, &OpeningBalancesInv::cancelCommand);
    connect(DelBttn, &QPushButton::clicked, this, &OpeningBalancesInv::deleteCommand);
    connect(ImportBttn, &QPushButton::clicked, this, &OpeningBalancesInv::importItems);
    connect(SearchBox, &QLineEdit::textEdited, this, &OpeningBalancesInv::searchTyped);
    connect(FindBttn, &QPushButton::clicked, this, &OpeningBalancesInv::findNext);
    connect(CI, &QPushButton::clicked, this, &OpeningBalancesInv::newItem);
    connect(ImportBal, &QPushButton::clicked, this, &OpeningBalancesInv::importBalances);
    connect(PrintBill, &QPushButton::clicked, this, &OpeningBalancesInv::print);
    connect(PrintTimer, &QTimer::timeout, this, &OpeningBalancesInv::printStep);
    auto *save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    save->setContext(Qt::WidgetWithChildrenShortcut);
    connect(save, &QShortcut::activated, this, [this] {
        if (SaveBttn->isEnabled() && !locationRefused())
            SaveBalances();
    });
}

OpeningBalancesInv::~OpeningBalancesInv() = default;

Parent *OpeningBalancesInv::parentWindow() const
{
    return Parent::instance();
}

bool OpeningBalancesInv::readLines(QString *error)
{
    Grid->discardOpenEditor();
    SubTran->setBlankRows(ItemRows + BlankRowsOverItems);
    if (mTranNo <= 0) {
        SubTran->clear();
        return true;
    }
    const auto rows = SubTran->fetch(parentWindow()->MDXconn,
                                     OpeningStock::linesSql(ItemGrid::stockFields()),
                                     {mTranNo, mLocation}, error);
    if (!rows)
        return false;
    SubTran->setRows(*rows);
    return true;
}

void OpeningBalancesInv::showFirstRow()
{
    if (SubTran->rowCount() > 0)
        Grid->setCurrentIndex(SubTran->index(0, 0));
}

void OpeningBalancesInv::TotalValue()
{
    double total = 0;
    for (int row = 0; row < SubTran->rowCount(); ++row) {
        const QVariant value = SubTran->value(row, QStringLiteral("ItemValue"));
        if (!value.isNull() && !value.toString().isEmpty())
            total += Formats::parseNumber(value.toString());
    }
    TInc->setText(Formats::format(total, QStringLiteral("0.00; (0.00)")));
}

void OpeningBalancesInv::setButtonsEnabled(bool enabled)
{
    for (QPushButton *button : {CI, SaveBttn, CancelBttn, DelBttn, ImportBttn, ImportBal, PrintBill})
        button->setEnabled(enabled);
}

std::optional<int> OpeningBalancesInv::typedLocation() const
{
    const int index = LocationList->findText(LocationList->currentText(), Qt::MatchFixedString);
    if (LocationList->currentText().isEmpty() || index < 0)
        return std::nullopt;
    return LocationList->itemData(index).toInt();
}

bool OpeningBalancesInv::locationRefused()
{
    if (typedLocation())
        return false;
    Messages::inform(this, OpeningStock::locationRefusal(), QStringLiteral("Cannot Save"));
    return true;
}

bool OpeningBalancesInv::SaveBalances()
{
    if (!Grid->commitOpenEditor())
        return false;
    setButtonsEnabled(false);
    Grid->setEnabled(false);
    QList<TradingLine> lines;
    for (int row = 0; row < SubTran->rowCount(); ++row) {
        lines << TradingLine::read([this, row](const QString &field) { return SubTran->value(row, field); },
                                   StockDirection::In);
    }
    QString error;
    const bool saved = OpeningStock::save(parentWindow()->MDXconn, mTranNo, mLocation, lines, &error);
    if (!saved)
        Messages::inform(this, error, QStringLiteral("Cannot Save"));
    else if (!readLines(&error))
        Messages::critical(this, error, windowTitle());
    Grid->setEnabled(true);
    setButtonsEnabled(true);
    if (saved)
        showFirstRow();
    return saved;
}

bool OpeningBalancesInv::mayDropEdits()
{
    Grid->commitOpenEditor();
    if (!SubTran->changed())
        return true;
    switch (Messages::show(this, QStringLiteral("Do you want to save the changes?"),
                           QStringLiteral("Save Confirmation"), Messages::Icon::Question,
                           Messages::Buttons::YesNoCancel)) {
    case Messages::Answer::Yes:
        return SaveBalances();
    case Messages::Answer::No:
        return true;
    default:
        return false;
    }
}

void OpeningBalancesInv::locationChanged()
{
    const std::optional<int> location = typedLocation();
    if (!location || *location == mLocation)
        return;
    if (!mayDropEdits()) {
        // The lines stay with their location: the list shows it again.
        const QSignalBlocker blocker(LocationList);
        LocationList->setCurrentIndex(LocationList->findData(mLocation));
        return;
    }
    mLocation = *location;
    QString error;
    if (!readLines(&error))
        Messages::critical(this, error, windowTitle());
    TotalValue();
    showFirstRow();
}

void OpeningBalancesInv::cancelCommand()
{
    QString error;
    if (!readLines(&error))
        Messages::critical(this, error, windowTitle());
    TotalValue();
    ImportBttn->setEnabled(true);
    ImportBal->setEnabled(true);
    showFirstRow();
}

void OpeningBalancesInv::deleteCommand()
{
    if (Messages::show(this, QStringLiteral("Are you sure, you want to delete opening balances?"),
                       QStringLiteral("Delete Confirmation"), Messages::Icon::None,
                       Messages::Buttons::YesNo)
        != Messages::Answer::Yes)
        return;
    QString error;
    if (!OpeningStock::remove(parentWindow()->MDXconn, mTranNo, mLocation, &error)) {
        Messages::inform(this, error, QStringLiteral("Cannot Delete"));
        return;
    }
    // No lines show until Cancel or another location reads them again.
    Grid->discardOpenEditor();
    SubTran->setBlankRows(0);
    SubTran->setRows({});
}

void OpeningBalancesInv::importItems()
{
    if (!Messages::askYesNo(
            this,
            QStringLiteral("This will import all items created in your chart of inventory in your "
                           "list of opening balances so that you don'd have to enter them manually. "
                           "Are you sure, you want to import all items from your chart of "
                           "inventory? This will import all items irrespective of whether their "
                           "opening balance has already been entered or not. In any case you can "
                           "cancel the import if you do not require."),
            QStringLiteral("Import Confirmation")))
        return;
    Grid->commitOpenEditor();
    QString error;
    const auto items = OpeningStock::catalogueLines(parentWindow()->MDXconn, &error);
    if (!items) {
        Messages::critical(this, error, windowTitle());
        return;
    }
    // The lines shown stay; every item follows them, all numbered in order.
    QList<QVariantList> rows;
    const QStringList fields = SubTran->fields();
    for (int row = 0; row < SubTran->rowCount(); ++row) {
        if (!SubTran->value(row, QStringLiteral("ItemCode")).toString().isEmpty())
            rows << SubTran->rows().at(row);
    }
    for (const QVariantMap &item : *items) {
        QVariantList row;
        for (const QString &field : fields)
            row << item.value(field);
        rows << row;
    }
    const int serial = int(fields.indexOf(QStringLiteral("Serial")));
    const int tranNo = int(fields.indexOf(QStringLiteral("TranNo")));
    const int location = int(fields.indexOf(QStringLiteral("LocationID")));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        rows[i][serial] = int(i + 1);
        rows[i][tranNo] = mTranNo;
        rows[i][location] = mLocation;
    }
    ItemRows = int(rows.size());
    SubTran->setBlankRows(ItemRows + BlankRowsOverItems);
    SubTran->replaceRows(rows);
    showFirstRow();
}

void OpeningBalancesInv::searchTyped(const QString &text)
{
    if (SubTran->rowCount() == 0)
        return;
    if (text.isEmpty()) {
        reloadForSearch();
        return;
    }
    for (int row = 0; row < SubTran->rowCount(); ++row) {
        if (SubTran->value(row, QStringLiteral("ItemName")).toString().contains(text, Qt::CaseInsensitive)) {
            Grid->setCurrentIndex(SubTran->index(row, SubTran->columnOf(QStringLiteral("ItemName"))));
            return;
        }
    }
    Grid->setCurrentIndex({});
}

void OpeningBalancesInv::findNext()
{
    if (SubTran->rowCount() == 0)
        return;
    const QString text = SearchBox->text();
    if (text.isEmpty()) {
        reloadForSearch();
        return;
    }
    // Past the last match the search starts over from the row after the first.
    const QModelIndex current = Grid->currentIndex();
    const int from = (current.isValid() ? current.row() : 0) + 1;
    QModelIndex found;
    for (int row = from; row < SubTran->rowCount() && !found.isValid(); ++row) {
        if (SubTran->value(row, QStringLiteral("ItemName")).toString().contains(text, Qt::CaseInsensitive))
            found = SubTran->index(row, SubTran->columnOf(QStringLiteral("ItemName")));
    }
    Grid->setCurrentIndex(found);
    Grid->setFocus();
}

void OpeningBalancesInv::reloadForSearch()
{
    if (!mayDropEdits())
        return;
    QString error;
    if (!readLines(&error))
        Messages::critical(this, error, windowTitle());
    SearchBox->clear();
    TotalValue();
}

void OpeningBalancesInv::newItem()
{
    if (!parentWindow()->checkRight(Rights::ChartOfInventory))
        return;
    parentWindow()->openWindow(QStringLiteral("ModifyInventory"), WindowKind::Modal);
}

void OpeningBalancesInv::importBalances()
{
    parentWindow()->openWindow(QStringLiteral("OpeningFYInv"), WindowKind::Modal);
}

qint64 OpeningBalancesInv::openingTranNo() const
{
    return mTranNo;
}

void OpeningBalancesInv::importStarted()
{
    for (QPushButton *button : {CI, SaveBttn, CancelBttn, PrintBill, ImportBttn, ImportBal})
        button->setEnabled(false);
    Grid->discardOpenEditor();
    Grid->setEnabled(false);
}

void OpeningBalancesInv::importEnded()
{
    QString error;
    if (!readLines(&error))
        Messages::critical(this, error, windowTitle());
    Grid->setEnabled(true);
    TotalValue();
    for (QPushButton *button : {CI, SaveBttn, CancelBttn, ImportBttn, ImportBal, PrintBill})
        button->setEnabled(true);
}

void OpeningBalancesInv::print()
{
    if (locationRefused() || !SaveBalances())
        return;
    setButtonsEnabled(false);
    PrintTimer->start();
}

void OpeningBalancesInv::printStep()
{
    PrintTimer->stop();
    for (QPushButton *button : {CI, SaveBttn, CancelBttn, DelBttn, PrintBill})
        button->setEnabled(true);
}

void OpeningBalancesInv::closeEvent(QCloseEvent *event)
{
    Navigation::requestRefresh();
    QWidget::closeEvent(event);
}

} // namespace meridex
