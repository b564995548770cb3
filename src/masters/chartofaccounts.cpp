#include "masters/chartofaccounts.h"

#include "masters/accounteditor.h"
#include "masters/chartlist.h"
#include "masters/masterwidgets.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowlook.h"
#include "platform/ui/windowregistry.h"
#include "shell/parent.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace meridex {

namespace {

const bool registered = WindowRegistry::add(QStringLiteral("ChartofAccounts"), WindowKind::Modal,
                                            [] { return new ChartofAccounts; });

const QStringList &gridFields()
{
    static const QStringList fields = {QStringLiteral("AccCode"), QStringLiteral("AccL3"), QStringLiteral("TypeID"),
                                       QStringLiteral("AccL1"),   QStringLiteral("Level2ID"), QStringLiteral("AccL2")};
    return fields;
}

} // namespace

ChartofAccounts::ChartofAccounts(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ChartofAccounts"));
    setWindowTitle(QStringLiteral("Chart of Accounts"));
    removeMinMaxButtons(this);
    auto *layout = new QVBoxLayout(this);
    HeadingLbl = MasterWidgets::heading(QStringLiteral("Chart of Accounts"), this);
    layout->addWidget(HeadingLbl);

    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("Search Account"), this));
    SearchBox = new QLineEdit(this);
    SearchBox->setObjectName(QStringLiteral("SearchBox"));
    SearchBox->setMaxLength(250);
    SearchBox->installEventFilter(this);
    searchRow->addWidget(SearchBox, 1);
    RefBttn = MasterWidgets::button(QStringLiteral("Refresh"), QStringLiteral("RefBttn"), this);
    searchRow->addWidget(RefBttn);
    layout->addLayout(searchRow);

    InvGrid = new QTableWidget(0, 6, this);
    InvGrid->setObjectName(QStringLiteral("InvGrid"));
    InvGrid->setHorizontalHeaderLabels({QStringLiteral("AccCode"), QStringLiteral("Account Name"),
                                        QStringLiteral("Level1ID"), QStringLiteral("Main Account Type"), QString(),
                                        QStringLiteral("Sub Account Type")});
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
    connect(InvGrid, &QTableWidget::currentCellChanged, this, [this](int row) { followGrid(row); });
    connect(InvGrid, &QTableWidget::cellDoubleClicked, this, [this] { InvGrid_DblClick(); });

    // Loading: the list of the opener's accounts.
    Parent *main = Parent::instance();
    const int caType = main->CAType;
    QString error;
    if (!Level3.open(main->MDXconn, ChartList::browserSql(caType), ChartList::browserParams(caType),
                     LockType::ReadOnly, &error)) {
        Messages::critical(this, error, windowTitle());
    }
    showRows();
}

ChartofAccounts::~ChartofAccounts() = default;

void ChartofAccounts::showRows()
{
    {
        const QSignalBlocker blocker(InvGrid);
        InvGrid->setRowCount(0);
        if (Level3.isOpen()) {
            InvGrid->setRowCount(Level3.recordCount());
            int row = 0;
            RecordSet each = Level3.clone();
            for (each.moveFirst(); !each.eof(); each.moveNext(), ++row) {
                for (int column = 0; column < gridFields().size(); ++column)
                    InvGrid->setItem(row, column, new QTableWidgetItem(each.value(gridFields().at(column)).toString()));
            }
        }
    }
    if (Level3.isOpen())
        Level3.moveFirst();
    if (InvGrid->rowCount() > 0)
        InvGrid->setCurrentCell(0, 1);
    else
        followGrid(-1);
}

void ChartofAccounts::followGrid(int row)
{
    if (row >= 0 && Level3.isOpen()) {
        Level3.setAbsolutePosition(row + 1);
        ACode->setText(Level3.value(QStringLiteral("AccCode")).toString());
    } else {
        ACode->clear();
    }
}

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
    SearchBox->clear();
    showRows();
}

void ChartofAccounts::InvGrid_DblClick()
{
    if (ACode->text().isEmpty() || !Level3.isOpen() || Level3.eof() || Level3.bof())
        return;
    const int caType = Parent::instance()->CAType;
    const qint64 accCode = Level3.value(QStringLiteral("AccCode")).toLongLong();
    const int typeId = Level3.value(QStringLiteral("TypeID")).toInt();
    const qint64 level2Id = Level3.value(QStringLiteral("Level2ID")).toLongLong();
    if (AccountEditor *editor = AccountEditor::openEditor(caType))
        editor->showAccount(typeId, level2Id, accCode);
    close();
}

bool ChartofAccounts::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == SearchBox && event->type() == QEvent::KeyRelease)
        SearchBox_KeyUp();
    return QDialog::eventFilter(watched, event);
}

} // namespace meridex
