#pragma once

#include "documents/common/itemqueries.h"

#include <QFrame>
#include <functional>

class QLabel;
class QTableWidget;

namespace meridex {

class Connection;

// The item panel beside a trading document's item grid: the item's category, description,
// selling price, stock balance and its last five lines on the window's documents (sales on a
// sale invoice, purchases on a purchase bill), only the party's while the window has one.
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
        QString partyCaption = QStringLiteral("Customer"); // the history grid's party column
        // The window's party: its code (empty text for none) and its name.
        std::function<QString()> partyCode;
        std::function<QString()> partyName;
    };

    // Hidden at start, a child of window, 6000 by 3900 twips.
    ItemPanel(const Setup &setup, Connection *connection, QWidget *window);

    // Shows the item with that exact code (letter case ignored); an unknown or empty code
    // clears the panel. A failing query shows its message and leaves the figures blank.
    void showItem(const QString &itemCode);
    QString itemCode() const { return mItemCode; }

    QLabel *PriceLbl = nullptr; // "Selling Price " + currency symbol + ":"
    QLabel *CatLbl = nullptr;
    QLabel *Label12 = nullptr; // description
    QLabel *Label11 = nullptr; // selling price
    QLabel *ItemUnit = nullptr; // never shown; only its text is read
    QLabel *StockBalance = nullptr;
    QLabel *HisParty = nullptr;
    QTableWidget *DetailGrid = nullptr;

private:
    void clear();
    void ItemSaleHistory();

    Setup mSetup;
    Connection *mConnection;
    QString mItemCode;
};

} // namespace meridex
