/*
 * Shows the rights as a grid with one status column per operator, of which only the selected
 * operator's is visible. The grid is a view: a double click changes the record set and the cell is
 * then redrawn from it. Grid rows and records must therefore stay in the same order. Changes for
 * several operators gather in that one record set, since choosing another user only hides and
 * shows columns. Save sends them together, and Cancel rereads the table and fills the grid again.
 */
#include "admin/userrights.h"

#include "admin/useraccounts.h"
#include "domain/session.h"
#include "platform/db/connection.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowregistry.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace meridex {

namespace {

const bool registeredUserRights = WindowRegistry::add(
    QStringLiteral("UserRights"), WindowKind::Modal, [] { return new UserRights; });

const QString Caption = QStringLiteral("User Rights Settings");
constexpr int OperatorColumns = 9;

// Turns a grid column into its field name: the first status column is Operator1 and the ninth
// Operator9. It has to agree with UserRightsTable::columnOf(), which numbers the same fields by
// user id.
QString statusField(int column)
{
    return QStringLiteral("Operator%1").arg(column - UserRights::FirstStatusCol + 1);
}

} // namespace

UserRights::UserRights() : SettingsDialog(Caption, Caption)
{
    Q_UNUSED(registeredUserRights);
    LoginList = new QComboBox(this);
    UID = new QLineEdit(this);
    UID->hide();
    RightsGrid = new QTableWidget(0, FirstStatusCol + OperatorColumns, this);
    QStringList captions{QStringLiteral("RightID"), QStringLiteral(" Right Type")};
    for (int i = 0; i < OperatorColumns; ++i)
        captions << QStringLiteral("   Right Allowed Status");
    RightsGrid->setHorizontalHeaderLabels(captions);
    // Cells cannot be typed into, which leaves the double click as the one way to change a status.
    RightsGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    RightsGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    RightsGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    RightsGrid->verticalHeader()->hide();
    RightsGrid->setColumnWidth(RightIdCol, 70);
    RightsGrid->setColumnWidth(RightTypeCol, 320);
    for (int column = FirstStatusCol; column < FirstStatusCol + OperatorColumns; ++column)
        RightsGrid->setColumnWidth(column, 180);
    RightsGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    RightsGrid->horizontalHeader()->setStretchLastSection(true);
    RightsGrid->setMinimumSize(640, 360);

    QGridLayout *grid = body();
    grid->addWidget(new QLabel(QStringLiteral("Select User"), this), 0, 0);
    grid->addWidget(LoginList, 0, 1);
    grid->setColumnStretch(2, 1);
    grid->addWidget(RightsGrid, 1, 0, 1, 3);
    grid->addWidget(
        new QLabel(QStringLiteral("Double-click on selected right type to change right status."),
                   this),
        2, 0, 1, 3);

    connect(LoginList, &QComboBox::currentIndexChanged, this, &UserRights::LoginList_Change);
    connect(RightsGrid, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { RightsGrid_DblClick(row); });
    connect(SaveBttn, &QPushButton::clicked, this, &UserRights::SaveBttn_Click);
    connect(CancelBttn, &QPushButton::clicked, this, &UserRights::CancelBttn_Click);

    QString error;
    // The rights are opened only after the operators were, so a failure gives one message with the
    // text of the step that failed.
    if (SignedIn::connection().isOpen()
        && (!UserRightsTable::openOperators(Operators, SignedIn::connection(), &error)
            || !UserRightsTable::openRights(RightsRst, SignedIn::connection(), &error)))
        Messages::critical(this, error, Caption);
    fillGrid();
    {
        // Adding the first item makes it current and would call LoginList_Change() during the
        // filling; the call after this block does it once.
        const QSignalBlocker blocker(LoginList);
        if (Operators.isOpen()) {
            for (Operators.moveFirst(); !Operators.eof(); Operators.moveNext())
                LoginList->addItem(Operators.value(QStringLiteral("UserName")).toString(),
                                   Operators.value(QStringLiteral("UserID")));
            // The loop ended past the last record, so the set goes back to the first operator,
            // whose id is read next.
            Operators.moveFirst();
        }
        UID->setText(Operators.isOpen() && !Operators.eof()
                         ? Operators.value(QStringLiteral("UserID")).toString()
                         : QString());
        // Without operators the text is empty and converts to 0, which matches no item, and the
        // list is left with no selection.
        LoginList->setCurrentIndex(LoginList->findData(UID->text().toInt()));
    }
    LoginList_Change();
}

UserRights::~UserRights()
{
    RightsRst.close();
    Operators.close();
}

// Rebuilds every row from the record set, hidden status columns included, so that switching
// operators needs no reading. A record set that is not open gives an empty grid.
void UserRights::fillGrid()
{
    const int rows = RightsRst.isOpen() ? RightsRst.recordCount() : 0;
    RightsGrid->setRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        RightsRst.setAbsolutePosition(row + 1);
        RightsGrid->setItem(
            row, RightIdCol,
            new QTableWidgetItem(RightsRst.value(QStringLiteral("RightID")).toString()));
        RightsGrid->setItem(
            row, RightTypeCol,
            new QTableWidgetItem(RightsRst.value(QStringLiteral("RightType")).toString()));
        for (int column = FirstStatusCol; column < FirstStatusCol + OperatorColumns; ++column)
            showStatus(row, column);
    }
}

void UserRights::showStatus(int row, int column)
{
    // Moves the record set's current record as a side effect, so callers must not count on the
    // position they set before.
    RightsRst.setAbsolutePosition(row + 1);
    const QVariant cell = RightsRst.value(statusField(column));
    // Only a stored 1 counts as denied; null and 0 both show as an empty cell, although only the 0
    // can be toggled.
    const bool denied = !cell.isNull() && cell.toInt() == 1;
    // The grid owns its items and deletes the one being replaced, so redrawing a cell leaks
    // nothing.
    RightsGrid->setItem(row, column,
                        new QTableWidgetItem(denied ? QStringLiteral("Not Allowed") : QString()));
}

int UserRights::shownStatusColumn() const
{
    const int userId = LoginList->currentIndex() >= 0 ? LoginList->currentData().toInt() : 0;
    // User 2 has the first status column, hence the 2 taken off: user 4 gets the third, which is
    // Operator3. The test through columnOf() turns no selection or an id outside 2 to 10 into -1.
    return UserRightsTable::columnOf(userId).isEmpty() ? -1 : FirstStatusCol + userId - 2;
}

void UserRights::LoginList_Change()
{
    // Without an operator no status column is shown.
    const int shown = shownStatusColumn();
    for (int column = FirstStatusCol; column < FirstStatusCol + OperatorColumns; ++column)
        RightsGrid->setColumnHidden(column, column != shown);
}

// Flips the right in the selected operator's column, whichever cell of the row was clicked. The
// change stays pending in the record set until Save.
void UserRights::RightsGrid_DblClick(int row)
{
    const int column = shownStatusColumn();
    if (column < 0 || !RightsRst.isOpen() || row < 0 || row >= RightsRst.recordCount())
        return;
    RightsRst.setAbsolutePosition(row + 1);
    const std::optional<QVariant> toggled =
        UserRightsTable::toggled(RightsRst.value(statusField(column)));
    // A cell holding neither 0 nor 1 is left as it is, and no pending change arises from the
    // click.
    if (!toggled)
        return;
    RightsRst.setValue(statusField(column), *toggled);
    showStatus(row, column);
}

bool UserRights::edited() const
{
    // The record set keeps track of the changes, so no flag is needed here; the set must be open
    // before it is asked.
    return RightsRst.isOpen() && RightsRst.hasPendingChanges();
}

bool UserRights::saveEdit()
{
    QString error;
    // On failure the window stays open, and the frame does not close it after a Yes.
    if (!UserRightsTable::save(RightsRst, &error)) {
        Messages::critical(this, error, QStringLiteral("Cannot Save"));
        return false;
    }
    return true;
}

void UserRights::SaveBttn_Click()
{
    // Without pending changes Save does nothing, which also covers rights that could not be
    // opened.
    if (edited())
        saveEdit();
}

void UserRights::CancelBttn_Click()
{
    QString error;
    if (RightsRst.isOpen() && !RightsRst.requery(&error))
        Messages::critical(this, error, Caption);
    // Runs after a failed reread too, so the grid shows what the record set then holds. The
    // selected operator and the visible column stay as they were.
    fillGrid();
}

} // namespace meridex
