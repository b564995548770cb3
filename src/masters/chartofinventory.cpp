/*
 * Runs one catalogue query into Level3 and shows its rows in a grid through mModel. Typing and
 * heading clicks work on the rows already read, by setting a filter or a sort on Level3, while
 * requery goes back to the database. After each of these Level3 is handed to mModel again, and the
 * model's reset makes the first row current and refreshes the hidden InvCode box. The double click
 * takes the item code from InvCode and the category ids from the grid's current row, so the two
 * must stay in step.
 */
#include "masters/chartofinventory.h"

#include "masters/catalogueeditor.h"
#include "masters/cataloguequeries.h"
#include "masters/modifyinventory.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "platform/ui/recordsetmodel.h"
#include "platform/ui/windowregistry.h"
#include "domain/session.h"
#include "shell/parent.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace meridex {

namespace {

// A window made through the registry has no editor, so its double click just closes it.
const bool registeredChartofInventory = WindowRegistry::add(
    QStringLiteral("ChartofInventory"), WindowKind::Modal, [] { return new ChartofInventory; });

// Runs the search when a key is released in the search box.
class KeyReleaseFilter : public QObject
{
public:
    KeyReleaseFilter(ChartofInventory *window) : QObject(window), mWindow(window) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Holding a key down sends repeated releases; skipping them runs one search when the key
        // is let go.
        if (event->type() == QEvent::KeyRelease && !static_cast<QKeyEvent *>(event)->isAutoRepeat())
            mWindow->search();
        // The event is passed on, so the box still handles the key itself.
        return false;
    }

private:
    ChartofInventory *mWindow;
};

} // namespace

ChartofInventory::ChartofInventory(ModifyInventory *editor, QWidget *parent)
    : QDialog(parent), mEditor(editor)
{
    setObjectName(QStringLiteral("ChartofInventory"));
    setWindowTitle(QStringLiteral("Chart of Inventory"));
    setFixedSize(sizeFromTwips(11400, 7800));

    Label2 = new QLabel(QStringLiteral("Chart of Inventory"), this);
    Label2->setFont(twipsFont(QStringLiteral("Arial"), 12, true));
    placeTwips(Label2, 120, 60, 6000, 360);
    Label3 = new QLabel(QStringLiteral("Search Item"), this);
    placeTwips(Label3, 120, 540, 1200, 285);
    SearchBox = new QLineEdit(this);
    placeTwips(SearchBox, 1380, 510, 6000, 315);
    RefBttn = new QPushButton(QStringLiteral("Refresh"), this);
    placeTwips(RefBttn, 7560, 480, 1200, 360);
    InvCode = new QLineEdit(this);
    InvCode->hide();

    InvGrid = new QTableView(this);
    placeTwips(InvGrid, 120, 960, 11160, 6720);
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    // sortBy and the setColumnHidden calls below address these columns by position, so a column
    // added or moved here means changing the numbers there.
    mModel = new RecordSetModel(
        {{QStringLiteral("       Item Code"), QStringLiteral("ItemCode"), {}, {}, left, 1500},
         {QStringLiteral("Item Name"), QStringLiteral("ItemName"), {}, {}, left, 3600},
         {QStringLiteral("CatID"), QStringLiteral("CatID"), {}, {}, left, 0},
         {QStringLiteral("Category Name"), QStringLiteral("CatName"), {}, {}, left, 2000},
         {QStringLiteral("SubCatID"), QStringLiteral("SubCatID"), {}, {}, left, 0},
         {QStringLiteral("Sub Category Name"), QStringLiteral("SubCatName"), {}, {}, left, 2000},
         {QStringLiteral("Brand Name"), QStringLiteral("BrandName"), {}, {}, left, 1700}},
        this);
    CatalogueEditor::setUpGrid(InvGrid, mModel);
    InvGrid->setColumnHidden(2, true);
    InvGrid->setColumnHidden(4, true);

    SearchBox->installEventFilter(new KeyReleaseFilter(this));
    connect(RefBttn, &QPushButton::clicked, this, &ChartofInventory::refresh);
    connect(InvGrid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &ChartofInventory::sortBy);
    connect(InvGrid, &QTableView::doubleClicked, this, &ChartofInventory::chooseCurrent);
    // A view gets a new selection model with each model it is given, so this has to follow
    // setUpGrid.
    connect(InvGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &ChartofInventory::showCurrentCode);
    // Resetting a selection model emits no currentRowChanged, and an empty result has no row to
    // select. The direct call to showCurrentCode covers both cases, so InvCode does not keep a
    // code from the earlier rows. The connection precedes the first requery so that the first load
    // is handled too.
    connect(mModel, &QAbstractItemModel::modelReset, this, [this] {
        if (mModel->rowCount() > 0)
            InvGrid->setCurrentIndex(mModel->index(0, 0));
        showCurrentCode();
    });

    requery();
}

ChartofInventory::~ChartofInventory()
{
    Level3.close();
}

void ChartofInventory::requery()
{
    const BoundQuery query = catalogueBrowserQuery();
    QString error;
    if (!Level3.open(SignedIn::connection(), query.sql, query.params, LockType::ReadOnly, &error)) {
        Level3.close();
        Messages::critical(this, error, windowTitle());
    }
    // Also done after a failed open, so that the grid does not go on showing the earlier rows.
    mModel->setRecordSet(Level3);
}

void ChartofInventory::showCurrentCode()
{
    const int row = InvGrid->currentIndex().row();
    InvCode->setText(row >= 0 ? mModel->value(row, QStringLiteral("ItemCode")).toString()
                              : QString());
}

void ChartofInventory::search()
{
    if (Level3.recordCount() == 0)
        return;
    const QString text = SearchBox->text();
    if (text.isEmpty()) {
        requery();
        SearchBox->clear();
        return;
    }
    // A row stays when at least one of the five fields contains the text. The hidden CatID and
    // SubCatID are left out, as a match there would show the operator no reason for the row.
    Level3.setFilter(Criteria::contains(QStringLiteral("itemcode"), text)
                     || Criteria::contains(QStringLiteral("itemname"), text)
                     || Criteria::contains(QStringLiteral("catname"), text)
                     || Criteria::contains(QStringLiteral("subcatname"), text)
                     || Criteria::contains(QStringLiteral("brandname"), text));
    mModel->setRecordSet(Level3);
}

void ChartofInventory::refresh()
{
    requery();
    // Clearing the box starts no second search, because search hangs on key releases and not on
    // text changes.
    SearchBox->clear();
}

void ChartofInventory::sortBy(int column)
{
    // Columns 2 and 4 are hidden, and 5 and 6 have no sort of their own, so a click on those
    // leaves the order alone. Sorting by category adds the item code to order the items within one
    // category. A second click on a heading does not reverse the order.
    switch (column) {
    case 0: Level3.setSort(QStringLiteral("itemcode asc")); break;
    case 1: Level3.setSort(QStringLiteral("itemname asc")); break;
    case 3: Level3.setSort(QStringLiteral("catname asc, itemcode asc")); break;
    default: return;
    }
    mModel->setRecordSet(Level3);
}

void ChartofInventory::chooseCurrent()
{
    // An empty code means that no row is current, as in an empty grid; the window then stays open.
    if (InvCode->text().isEmpty())
        return;
    const int row = InvGrid->currentIndex().row();
    if (mEditor)
        mEditor->showItem(mModel->value(row, QStringLiteral("CatID")).toString(),
                          mModel->value(row, QStringLiteral("SubCatID")).toString(),
                          InvCode->text());
    accept();
}

} // namespace meridex
