// The catalogue's report windows: the items below their reorder level, the item search and the
// product serial tracking, each as its window shows it (the row count and the first page).

#include "benchcontext.h"

#include "masters/invbelowreorder.h"
#include "masters/productserial.h"
#include "masters/searchitem.h"
#include "platform/db/connection.h"
#include "platform/ui/pagedquerymodel.h"
#include "shell/parent.h"

#include <QLineEdit>

namespace meridex::Bench {

namespace {

const QString Counted =
    QStringLiteral("T.Posted = 1 AND T.Cancel = 0 AND T.FYID = 1 AND T.CompanyID = 1");

// A typed text as a "contains" pattern (the words typed here hold no pattern characters).
QString containing(const QString &text)
{
    return u'%' + text + u'%';
}

// The item search of a word: the matching items counted, then the first page with each listed
// item's stock in hand summed from its own lines.
QString rawItemSearch(Connection &raw, const QString &word)
{
    const QString joins = QStringLiteral(
        "FROM StockLevel3 AS L JOIN StockLevel1 AS C ON C.CatID = L.CatID "
        "JOIN StockLevel2 AS G ON G.SubCatID = L.SubCatID AND G.CatID = C.CatID "
        "JOIN Brands AS B ON B.BrandID = L.BrandID "
        "WHERE L.ItemCode LIKE ? OR L.ItemName LIKE ? OR C.CatName LIKE ? OR G.SubCatName LIKE ? "
        "OR B.BrandName LIKE ? ");
    const QString pattern = containing(word);
    const QVariantList params{pattern, pattern, pattern, pattern, pattern};
    const QString counted = rawValue(raw, QStringLiteral("SELECT COUNT(*) ") + joins, params);
    rawRows(raw,
            QStringLiteral(
                "SELECT L.ItemCode, L.ItemName, C.CatName, G.SubCatName, B.BrandName, L.Rack, "
                "L.SellingPrice, (SELECT TOTAL(IFNULL(S.StockIn, 0) - IFNULL(S.StockOut, 0)) "
                "FROM StockFlow AS S JOIN Transactions AS T ON T.TranNo = S.TranNo "
                "WHERE S.ItemCode = L.ItemCode AND T.InvLedger = 0 AND ")
                + Counted + QStringLiteral("), L.Unit ") + joins
                + QStringLiteral("ORDER BY L.ItemCode LIMIT ?"),
            params + QVariantList{PagedQueryModel::PageSize});
    return rows(qsizetype(counted.toDouble()));
}

// The stock lines of the year whose serials contain the text: counted, then the first page.
QString rawSerialSearch(Connection &raw, const QString &serial)
{
    const QString where =
        QStringLiteral("FROM Transactions AS T JOIN StockFlow AS S ON S.TranNo = T.TranNo "
                       "WHERE T.FYID = 1 AND T.CompanyID = 1 AND S.ProductSerials LIKE ? ");
    const QVariantList params{containing(serial)};
    const QString counted = rawValue(raw, QStringLiteral("SELECT COUNT(*) ") + where, params);
    rawRows(raw,
            QStringLiteral(
                "SELECT T.TranNo, T.DocNo, T.TranDate, T.TranType, T.Text1, T.Text2, T.Text3, "
                "S.ItemCode, S.ItemName, S.ProductSerials ")
                + where + QStringLiteral("ORDER BY T.TranDate, T.TranNo, S.FlowId LIMIT ?"),
            params + QVariantList{PagedQueryModel::PageSize});
    return rows(qsizetype(counted.toDouble()));
}

template<typename Window>
Window *openChild(const Context &c, const QString &name)
{
    auto *window = qobject_cast<Window *>(c.parent->openWindow(name));
    if (!window)
        fail(name + QStringLiteral(" did not open."));
    return window;
}

} // namespace

void addCatalogueCases(Cases &cases, const Context &c)
{
    cases << Case{QStringLiteral("InvBelowReorder, all items"),
                  QStringLiteral("catalogue × year's stock"),
                  Goal::NearRaw,
                  {},
                  [c] { openChild<InvBelowReorder>(c, QStringLiteral("InvBelowReorder")); },
                  [c] {
                      // The open window lists again, as its "All" button does.
                      auto *window =
                          openChild<InvBelowReorder>(c, QStringLiteral("InvBelowReorder"));
                      window->showAll();
                      window->reportModel()->value(0, QStringLiteral("ItemCode"));
                      return rows(window->summary().rowCount);
                  },
                  [c] { return rows(qsizetype(rawReorderCount(c.raw).toDouble())); }};

    const QString word = QStringLiteral("0001");
    cases << Case{QStringLiteral("SearchItem, typed \"%1\"").arg(word),
                  QStringLiteral("catalogue × year's stock"),
                  Goal::NearRaw,
                  {},
                  {},
                  [word] {
                      SearchItem window(word);
                      window.reportModel()->value(0, QStringLiteral("ItemCode"));
                      return rows(window.summary().rowCount);
                  },
                  [c, word] { return rawItemSearch(c.raw, word); }};

    // The generated file carries no serials: the row measures the search through the year's
    // stock lines.
    const QString serial = QStringLiteral("SN-");
    cases << Case{QStringLiteral("ProductSerial, typed \"%1\"").arg(serial),
                  QStringLiteral("year's stock lines"),
                  Goal::NearRaw,
                  {},
                  [c] { openChild<ProductSerial>(c, QStringLiteral("ProductSerial")); },
                  [c, serial] {
                      auto *window = openChild<ProductSerial>(c, QStringLiteral("ProductSerial"));
                      window->SerialTxt->setText(serial);
                      window->search();
                      return rows(window->summary().rowCount);
                  },
                  [c, serial] { return rawSerialSearch(c.raw, serial); }};
}

} // namespace meridex::Bench
