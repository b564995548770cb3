#pragma once

#include "documents/common/documentqueries.h"
#include "platform/report/reportdefinition.h"
#include "reportframe/filtercheck.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>
#include <utility>

namespace meridex {

// Orders against the documents that answer them (the goods delivered on a sale order, received
// on a purchase order), one piece configured by side. There is no stored link: an answering
// line counts against an order line when its document quotes the order's reference, names the
// same party (PartyCode2) and the line the same item. Answering lines are those of the side's
// kinds of the signed-in year and company that are posted, not cancelled and moved stock when
// they were saved (InvLedger No); returns do not count.
//
// Parameters: "fyId", "companyId" always; the filters "party" (a party code), the side's order
// parameter (a reference as text) and "item" (an item code), each left out while its filter is
// off. The lines of one order line read the order parameter, "party" and "item" all three.
namespace OrderTracking {

// What tells the sides apart: the columns they link by, the word their texts are made of and how
// their columns stand. The reports' columns, captions and print-out are the same piece for both
// sides, made from these.
struct Side
{
    int orderKind = 0;
    QList<int> answeringKinds;
    // "Sale", "Purchase": the texts' word ("Sale Orders Tracking", "Detail of Sale Order", ...).
    QString word;
    // The order's reference as its answering documents quote it, over the order's header T
    // ("CAST(T.DocNo AS TEXT)", "T.D1"), and its field in the rows ("Doc2", "D1").
    QString orderKey;
    QString keyField;
    QString link;           // the answering header's column quoting the reference ("D2", "D1")
    QString orderParameter; // the order filter's parameter ("orderNo", "orderRef")
    QString nameField;      // the order's party name in the rows ("text1", "Text1")
    QString quantity;       // the lines' quantity ("StockIn", "StockOut")
    QString listKey;        // the order list's key column ("DocNo", "D1") and its order
    QString listOrder;
    // The balances' reference column: caption and width.
    QString keyCaption;
    int keyWidth = 1500;
    // Codes and small figures centred (the purchase side), or codes to the left and figures to the
    // right.
    bool centred = false;
    // The printed columns' left edges and widths, in the print-out's order.
    std::array<std::pair<int, int>, 8> printPlaces{};

    QString caption() const { return word + QStringLiteral(" Orders Tracking"); }
};

enum class Trade { Sales, Purchases };

// The side of a trade: a sale order is known by the customer's reference, which its supplies quote
// in D1; a purchase order by its number, which its receipts quote as text in D2.
const Side &side(Trade trade);

// A row per line of the posted, uncancelled orders (the lines grouped by reference, serial,
// item, name, date, party and the party's name on the order): the reference (keyField),
// TranDate, Serial, ItemCode, ItemName, PartyCode2, the name (nameField), QtyOrder, QtyOut (the
// answering lines of its reference, party and item), Bal = QtyOrder - QtyOut; ordered by the
// name, the reference, the serial and the rest of the group. Without the party filter only orders
// with a party (PartyCode2 > 0) are listed. The orders are read in name order through the index
// of their kind and name, and only the lines of one name are sorted among themselves, so the
// whole query and a page give their first rows before the later orders are read; the whole query
// has no ORDER BY of its own (orderBy is empty). The count reads the orders alone; a page, and
// the whole query as its rows are read, look up the answering lines of their own rows only
// (through the link's index).
ReportDefinition balancesReport(const Side &side);

// The answering lines of one order line: TranNo, DocNo, TranDate, TranRefShort (the kind's short
// name, a blank and the number), TranType, the link column, PartyCode2, FlowId, ItemCode,
// StockIn, StockOut, Unit, Rate, GrossAmt, DiscRate, DiscAmt, ItemValue, Tax1Rate, Tax1Amt,
// Tax2Rate, Tax2Amt, TotalInclTax; by date. A row opens its document under the browse right of
// its kind.
ReportDefinition linesReport(const Side &side);

// The orders of the year and company, posted or not, cancelled or not, for the order filter:
// TranNo, the list key, PODesc (the key, two blanks, "(Dated " date ") " and the party's name),
// text1.
ReportQuery orderListQuery(const Side &side, int fyId, int companyId);
// The same as the filter's entries: key the list key as text, name PODesc.
std::optional<QList<ListEntry>> orderList(const Side &side, const Connection &connection, int fyId,
                                          int companyId, QString *error = nullptr);

// The checks of the window's "Display" and "Print" in their order, by the index of their filter
// (0 the party, 1 the order, 2 the item): "Select a valid party to view report", "Select correct
// Sale Order No." ("Purchase" on that side), "Select a valid item to view report"; the same on
// "Print".
QList<FilterCheck> filterChecks(const Side &side);

} // namespace OrderTracking
} // namespace meridex
