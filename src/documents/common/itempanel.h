#pragma once

#include "documents/common/itemqueries.h"

#include <QFrame>
#include <functional>

class QLabel;
class QTableWidget;

namespace meridex {

class Connection;
class PickList;

// The item panel beside a trading document's item pick list: the item under the list's cursor
// with its category, description, price, stock balance and its last lines on the window's
// documents (sales on a sale invoice, purchases on a purchase bill), only the party's while the
// window has one. It opens and closes with the list it follows.
class ItemPanel : public QFrame
{
    Q_OBJECT

public:
    // The item's history over the window's documents: ItemSaleHistory or ItemPurchaseHistory.
    using History = std::function<std::optional<ItemHistory>(
        const Connection &, const CountingRules::Scope &, const QString &itemCode,
        const QString &unit, std::optional<qint64> partyCode, const QString &partyName)>;

    struct Setup
    {
        History history;
        QString priceCaption = QStringLiteral("Selling Price"); // followed by the currency symbol
        QString priceField = QStringLiteral("SellingPrice");    // StockLevel3 column shown
        QString numberCaption = QStringLiteral(" Inv. No.");    // the history's first column
        QString partyCaption = QStringLiteral("Customer");      // the history's third column
        // The window's party: its code (empty text for none) and its name.
        std::function<QString()> partyCode;
        std::function<QString()> partyName;
    };

    // Hidden at start, a child of window, 6000 by 3900 twips.
    ItemPanel(const Setup &setup, Connection *connection, QWidget *window);

    // Opens beside list (same top, at its right edge) whenever the list opens, shows the item
    // under its cursor as it moves, and closes with it.
    void follow(PickList *list);

    // Shows the item with that exact code (letter case ignored); an unknown or empty code
    // clears the panel. A failing query shows its message and leaves the figures blank.
    void showItem(const QString &itemCode);
    QString itemCode() const { return mItemCode; }

    QLabel *PriceLbl = nullptr; // the price caption, "Selling Price " + currency symbol + ":"
    QLabel *CatLbl = nullptr;
    QLabel *Label12 = nullptr;  // description
    QLabel *Label11 = nullptr;  // price
    QLabel *ItemUnit = nullptr; // never shown; only its text is read
    QLabel *StockBalance = nullptr;
    QLabel *HisParty = nullptr;
    QTableWidget *DetailGrid = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void clear();
    void showHistory();
    void showListEntry();

    Setup mSetup;
    Connection *mConnection;
    PickList *mList = nullptr;
    QString mItemCode;
};

} // namespace meridex
