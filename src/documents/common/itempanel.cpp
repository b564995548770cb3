/*
 * Fills a fixed-size panel of labels and a six-column grid for one item, in two reads: the heading
 * query first, then the history function supplied in the setup. An event filter on the followed
 * pick list handles its opening, closing and moving, and a signal handles its cursor; both ask for
 * the item through showListEntry(). mItemCode holds the code on show as the catalogue spells it:
 * the history is read by it, and it spares a new read when the cursor reports the same item again.
 */
#include "documents/common/itempanel.h"

#include "base/formats.h"
#include "platform/db/connection.h"
#include "base/sqltext.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "platform/ui/picklist.h"
#include "domain/session.h"
#include "shell/parent.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

namespace meridex {

namespace {

// The panel becomes the label's Qt parent and so deletes it. Position and width are in twips.
QLabel *label(QWidget *panel, const QString &text, int left, int top, int width)
{
    auto *created = new QLabel(text, panel);
    placeTwips(created, left, top, width, 255);
    return created;
}

} // namespace

ItemPanel::ItemPanel(const Setup &setup, Connection *connection, QWidget *window)
    : QFrame(window), mSetup(setup), mConnection(connection)
{
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    placeTwips(this, 0, 0, 6000, 3900);

    label(this, QStringLiteral("Category:"), 120, 120, 1300);
    CatLbl = label(this, {}, 1440, 120, 4440);
    label(this, QStringLiteral("Description:"), 120, 420, 1300);
    Label12 = label(this, {}, 1440, 420, 4440);
    PriceLbl = label(this, {}, 120, 720, 1300);
    Label11 = label(this, {}, 1440, 720, 1500);
    // Carries the unit from showItem() to showHistory(), which passes its text on for the balance.
    ItemUnit = label(this, {}, 0, 0, 100);
    ItemUnit->hide();
    label(this, QStringLiteral("Balance:"), 3000, 720, 900);
    StockBalance = label(this, {}, 3960, 720, 1920);
    label(this, QStringLiteral("History:"), 120, 1020, 1300);
    HisParty = label(this, {}, 1440, 1020, 4440);

    DetailGrid = new QTableWidget(0, 6, this);
    DetailGrid->setHorizontalHeaderLabels(
        {setup.numberCaption, QStringLiteral("     Date"), setup.partyCaption,
         QStringLiteral(" Quantity"), QStringLiteral("     Rate"), QStringLiteral("    Amount")});
    DetailGrid->verticalHeader()->hide();
    DetailGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DetailGrid->setFocusPolicy(Qt::NoFocus);
    placeTwips(DetailGrid, 120, 1320, 5760, 2460);
    // In twips; the six add up to 5760, the width given to the grid above.
    const int widths[] = {780, 1000, 1500, 800, 800, 880};
    for (int column = 0; column < 6; ++column)
        DetailGrid->setColumnWidth(column, twipsToPixels(widths[column]));

    // Set once here and left out of clear(), as the caption does not depend on the item.
    PriceLbl->setText(setup.priceCaption + QLatin1Char(' ') + SignedIn::session().CurrencySymbol
                      + QLatin1Char(':'));
    hide();
}

void ItemPanel::clear()
{
    for (QLabel *shown : {CatLbl, Label12, Label11, ItemUnit, StockBalance, HisParty})
        shown->clear();
    DetailGrid->setRowCount(0);
}

void ItemPanel::showItem(const QString &itemCode)
{
    // Blanking comes before the reads, so an early return below leaves no figures of the previous
    // item, and the empty mItemCode lets the same code be tried again.
    clear();
    mItemCode.clear();
    if (itemCode.isEmpty())
        return;
    QString error;
    const std::optional<ItemPanelHeading> item =
        itemPanelHeading(*mConnection, itemCode, mSetup.priceField, &error);
    if (!item) {
        Messages::critical(this, error, QStringLiteral("Item Panel"));
        return;
    }
    // A query that ran but found no row gives a heading with an empty code, unlike the missing
    // heading of a failed query, so no message is due.
    if (item->itemCode.isEmpty())
        return;
    mItemCode = item->itemCode;
    Label12->setText(item->description);
    // A null price is shown as zero.
    Label11->setText(Formats::format(item->price.isNull() ? QVariant(0.0) : item->price,
                                     QStringLiteral("#,##0.00;(#,##0.00)")));
    // Must precede showHistory(), which reads the unit back from this label.
    ItemUnit->setText(item->unit);
    CatLbl->setText(item->category);
    showHistory();
}

void ItemPanel::follow(PickList *list)
{
    mList = list;
    list->installEventFilter(this);
    // Cursor changes while the list is hidden are ignored; the Show event catches up with the row
    // then current.
    connect(list, &QListWidget::currentRowChanged, this, [this] {
        if (mList->isVisible())
            showListEntry();
    });
}

void ItemPanel::showListEntry()
{
    const QString code = mList->currentKey().toString();
    // The empty test matters after mItemCode was cleared on opening: an empty code would then
    // compare equal, and the last item's figures would stay on show.
    if (code.compare(mItemCode, Qt::CaseInsensitive) != 0 || code.isEmpty())
        showItem(code);
}

bool ItemPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mList) {
        if (event->type() == QEvent::Show) {
            // The list's x and y are relative to its parent, so the two line up only as children
            // of the same widget.
            move(mList->x() + mList->width(), mList->y());
            mItemCode.clear(); // the party may have changed since the list last opened
            showListEntry();
            show();
            raise();
        } else if (event->type() == QEvent::Hide) {
            hide();
        } else if (event->type() == QEvent::Move && isVisible()) {
            move(mList->x() + mList->width(), mList->y());
        }
    }
    // The event is only observed here and still reaches the list.
    return QFrame::eventFilter(watched, event);
}

// Fills the balance, whose lines are listed and the last lines of the item on
// show.
void ItemPanel::showHistory()
{
    // An unset partyCode or a blank code leaves party without a value, which asks for the lines of
    // all parties.
    const QString code = mSetup.partyCode ? mSetup.partyCode().trimmed() : QString();
    std::optional<qint64> party;
    if (!code.isEmpty())
        party = code.toLongLong();
    const CountingRules::Scope scope{SignedIn::session().FYID, SignedIn::session().CompanyID};
    // history is called without a check, so a setup must supply it; partyName may be left unset.
    const std::optional<ItemHistory> history =
        mSetup.history(*mConnection, scope, mItemCode, ItemUnit->text(), party,
                       mSetup.partyName ? mSetup.partyName() : QString());
    if (!history) {
        Messages::critical(this,
                           QStringLiteral("The item's balance and history could not be read."),
                           QStringLiteral("Item Panel"));
        // The heading stays, while balance, party and grid remain blank from clear().
        return;
    }
    StockBalance->setText(history->balanceText);
    HisParty->setText(history->party);
    // The rows must exist before setItem() can place cells in them.
    DetailGrid->setRowCount(int(history->lines.size()));
    const QString money = QStringLiteral("0.00;(0.00)");
    for (int row = 0; row < history->lines.size(); ++row) {
        const ItemHistoryLine &line = history->lines[row];
        // Same order as the header captions set in the constructor, one text for each of the six
        // columns.
        const QStringList cells{QString::number(line.docNo),
                                Formats::format(line.tranDate, QStringLiteral("dd/MM/yyyy")),
                                line.party,
                                Formats::format(line.quantity, money),
                                Formats::format(line.rate, money),
                                Formats::format(line.grossAmt, money)};
        for (int column = 0; column < cells.size(); ++column)
            DetailGrid->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
}

} // namespace meridex
