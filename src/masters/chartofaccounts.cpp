/*
 * Shows the accounts in a searchable grid and opens the chosen one in an account editor. The
 * record set Level3 feeds the grid, and its position follows the grid's current row, so the double
 * click reads its values from there. Search and refresh change the record set first and then call
 * showRows, which hands it to the grid again and selects the first row. The opener must set
 * Parent's CAType beforehand, as it decides both the list and the editor.
 */
#include "masters/chartofaccounts.h"

#include "domain/session.h"
#include "masters/accounteditor.h"
#include "masters/chartlist.h"
#include "masters/mastereditor.h"
#include "platform/ui/messages.h"
#include "platform/ui/recordsetmodel.h"
#include "platform/ui/windowregistry.h"
#include "shell/parent.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace meridex {

namespace {

// Initialising this constant does the registration before any window is asked for by name; the
// value itself is not needed.
const bool registeredChartofAccounts = WindowRegistry::add(
    QStringLiteral("ChartofAccounts"), WindowKind::Modal, [] { return new ChartofAccounts; });

// The grid's columns; the double-click reads the hidden ones (0, 2 and 4).
QList<GridColumn> gridColumns()
{
    const auto column = [](const QString &caption, const QString &field, int widthTwips) {
        GridColumn c;
        c.caption = caption;
        c.field = field;
        c.widthTwips = widthTwips;
        return c;
    };
    // The order is fixed: the constructor hides columns by the indexes 0, 2 and 4, and showRows
    // selects column 1. Moving a column means changing those too.
    return {column(QStringLiteral("AccCode"), QStringLiteral("AccCode"), 0),
            column(QStringLiteral("Account Name"), QStringLiteral("AccL3"), 4200),
            column(QStringLiteral("Level1ID"), QStringLiteral("TypeID"), 0),
            column(QStringLiteral("Main Account Type"), QStringLiteral("AccL1"), 2800),
            column(QString(), QStringLiteral("Level2ID"), 0),
            column(QStringLiteral("Sub Account Type"), QStringLiteral("AccL2"), 2800)};
}

} // namespace

ChartofAccounts::ChartofAccounts(QWidget *parent) : QDialog(parent)
{
    QVBoxLayout *layout = MasterEditor::setUpWindow(
        this, QStringLiteral("ChartofAccounts"), QStringLiteral("Chart of Accounts"),
        QStringLiteral("Chart of Accounts"), &HeadingLbl);

    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("Search Account"), this));
    SearchBox = new QLineEdit(this);
    SearchBox->setObjectName(QStringLiteral("SearchBox"));
    SearchBox->setMaxLength(250);
    // Lets eventFilter see the box's key releases, which drive the search.
    SearchBox->installEventFilter(this);
    searchRow->addWidget(SearchBox, 1);
    RefBttn = MasterEditor::button(QStringLiteral("Refresh"), QStringLiteral("RefBttn"), this);
    searchRow->addWidget(RefBttn);
    layout->addLayout(searchRow);

    InvGrid = new QTableView(this);
    InvGrid->setObjectName(QStringLiteral("InvGrid"));
    mGridModel = new RecordSetModel(gridColumns(), this);
    InvGrid->setModel(mGridModel);
    for (int hidden : {0, 2, 4})
        InvGrid->setColumnHidden(hidden, true);
    InvGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    InvGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    InvGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    InvGrid->horizontalHeader()->setStretchLastSection(true);
    InvGrid->verticalHeader()->hide();
    layout->addWidget(InvGrid, 1);
    ACode = new QLineEdit(this);
    ACode->setObjectName(QStringLiteral("ACode"));
    ACode->hide();
    resize(760, 480);

    connect(RefBttn, &QPushButton::clicked, this, [this] { RefBttn_Click(); });
    // Must follow setModel, because the view gets a new selection model with each model and a
    // connection to the earlier one would be lost.
    connect(InvGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { followGrid(current.row()); });
    connect(InvGrid, &QTableView::doubleClicked, this, [this] { InvGrid_DblClick(); });

    // Loading: the list of the opener's accounts.
    Parent *main = Parent::instance();
    const int caType = main->CAType;
    QString error;
    // If the open fails, the message is shown and the dialog still comes up, with no current
    // account.
    if (!Level3.open(SignedIn::connection(), ChartList::browserSql(caType),
                     ChartList::browserParams(caType), LockType::ReadOnly, &error)) {
        Messages::critical(this, error, windowTitle());
    }
    showRows();
}

ChartofAccounts::~ChartofAccounts() = default;

void ChartofAccounts::showRows()
{
    mGridModel->setRecordSet(Level3);
    if (Level3.isOpen())
        Level3.moveFirst();
    // Column 1 is the first visible one. With no rows there is no index to select, so followGrid
    // is called directly to empty ACode.
    if (mGridModel->rowCount() > 0)
        InvGrid->setCurrentIndex(mGridModel->index(0, 1));
    else
        followGrid(-1);
}

void ChartofAccounts::followGrid(int row)
{
    if (row >= 0 && Level3.isOpen()) {
        // Grid rows count from 0 and record positions from 1, so row 0 is position 1.
        Level3.setAbsolutePosition(row + 1);
        ACode->setText(Level3.value(QStringLiteral("AccCode")).toString());
    } else {
        ACode->clear();
    }
}

// A text replaces the filter with one for the whole text so far. An emptied box drops the filter
// and reads the rows again from the database.
void ChartofAccounts::SearchBox_KeyUp()
{
    if (!Level3.isOpen() || Level3.recordCount() == 0)
        return;
    const QString text = SearchBox->text();
    if (!text.isEmpty()) {
        Level3.setFilter(ChartList::browserFilter(text));
    } else {
        Level3.clearFilter();
        Level3.requery();
        SearchBox->clear();
    }
    showRows();
}

void ChartofAccounts::RefBttn_Click()
{
    if (Level3.isOpen()) {
        Level3.clearFilter();
        Level3.requery();
    }
    // Clearing the box by code causes no key release and so no search, which is why showRows is
    // called here.
    SearchBox->clear();
    showRows();
}

void ChartofAccounts::InvGrid_DblClick()
{
    // An empty ACode means that no row is current, as followGrid leaves it.
    if (ACode->text().isEmpty() || !Level3.isOpen() || Level3.eof() || Level3.bof())
        return;
    const int caType = Parent::instance()->CAType;
    // All three values are read before the editor opens and this dialog closes. The dialog closes
    // even when openEditor returns null.
    const qint64 accCode = Level3.value(QStringLiteral("AccCode")).toLongLong();
    const int typeId = Level3.value(QStringLiteral("TypeID")).toInt();
    const qint64 level2Id = Level3.value(QStringLiteral("Level2ID")).toLongLong();
    if (AccountEditor *editor = AccountEditor::openEditor(caType))
        editor->showAccount(typeId, level2Id, accCode);
    close();
}

bool ChartofAccounts::eventFilter(QObject *watched, QEvent *event)
{
    // The release comes after the press has changed the text, so the search sees the new
    // character. The event is still passed on, leaving the box's own handling as it was.
    if (watched == SearchBox && event->type() == QEvent::KeyRelease)
        SearchBox_KeyUp();
    return QDialog::eventFilter(watched, event);
}

} // namespace meridex
