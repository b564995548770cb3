#pragma once

#include "documents/common/tradinglines.h"
#include "documents/common/plainentry.h"
#include "domain/documententry.h"
#include "domain/documentrows.h"

#include <QList>
#include <QString>
#include <optional>

namespace meridex {

class Connection;

// The bill of material (kind 95): a stored recipe for one batch of a product, with an optional
// by-product or scrap, the components a batch consumes, the estimated labour and factory
// overheads of the batch and how its cost is shared between product and by-product. Its core
// entry (documententry.h). Bills are numbered in one series over every company and year; a bill
// is stored unposted, cancelled and outside stock, so that it counts in no stock figure, ledger
// or report, and it writes no voucher. The production window imports the latest bill of a
// product (latestForProduct).
namespace BillOfMaterial {

// The bill on screen as plain values.
struct Values
{
    std::optional<qint64> tranNo; // the stored bill; unset for a new one
    qint64 docNo = 0;             // the combination number
    QString remarks;
    QString productCode; // ICode
    QString productName; // IName, from the catalogue
    QString productUnit; // UnitBox
    QString byProductCode;
    QString byProductName;
    QString byProductUnit;
    // The four boxes as typed: the batch quantities and the cost shares in percent.
    QString productQuantity = QStringLiteral("1");
    QString byProductQuantity = QStringLiteral("1");
    QString productShare = QStringLiteral("100");
    QString byProductShare = QStringLiteral("0");
    double labour = 0;        // estimated labour cost of one batch
    double overhead = 0;      // estimated factory overheads of one batch
    int locationId = 0;       // the company's default location, written on every line
    QList<TradingLine> lines; // the grid's rows in order, blank ones included

    // The lines a save keeps, in grid order: rows with an item code.
    QList<TradingLine> keptLines() const;
    // The cost of materials of one batch: the kept lines' amounts, to the cent.
    double materials() const;
    // The total cost of one batch: materials, labour and overheads.
    double totalCost() const;
};

// The checks in their one order, stopping at the first refusal, each under "Cannot Save":
// the loaded bill still stored; the number numeric; the number free among the bills of every
// company and year (asked only of a number, compared as a number; a loaded bill keeps its own);
// the product an item of the catalogue; both quantities and both shares numbers; both
// quantities above 0; neither share below 0; the shares making 100 percent. Nothing is asked of
// the component lines: a bill without any is saved. A read that fails refuses with its error.
SaveCheck check(const Connection &connection, const Values &values, const DocumentInputs &inputs);

// Writes the bill (rows()) in one transaction; nullopt when nothing was written, *error says
// why.
std::optional<SavedDocument> save(Connection &connection, const Values &values,
                                  const SaveContext &context, QString *error = nullptr);

// Bills have no delete guard: always empty.
using PlainEntry::deleteRefusal;
// Deletes the bill with its lines, in one transaction.
using PlainEntry::remove;

// Every row a save writes: the 47 header columns (dated the day of the save, stamped with the
// signed-in year, company and user, an edit keeping the creator; Posted No, Cancel and
// InvLedger Yes; product and by-product in text1 to text6, shares in Numeric1 and Numeric2,
// batch quantities in AdditionalTax and Carriage, labour in Tax1, overheads in Tax2, the cost of
// materials in Discount, the total cost in TrAmount and its words in WordsAmt), and the kept
// lines numbered 1..n at the default location with each component's quantity per batch in
// StockOut and Packs and PackPcs 1 (stored lines keep their FlowId, lines no longer in the grid
// are deleted). No account line and no open item.
DocumentRows rows(const Values &values, const SaveContext &context);

// The query loading a bill's lines into its grid (one "?": the TranNo), in Serial order: the
// quantity per batch, stored in StockOut, read into the grid's quantity field (Packs).
QString linesSql();

// One component of a stored bill, as production imports it.
struct StoredLine
{
    QString itemCode;
    QString itemName;
    QString unit;
    double quantity = 0;    // per batch (StockOut)
    double currentCost = 0; // the item's ValuationCost2 as the catalogue holds it now
};

// A stored bill as production imports it.
struct StoredBill
{
    qint64 tranNo = 0;
    qint64 docNo = 0;
    double batchQuantity = 0; // AdditionalTax: the product quantity one batch yields
    double productShare = 0;  // Numeric1, percent
    double byProductShare = 0;
    double labour = 0;     // Tax1
    double overhead = 0;   // Tax2
    QString byProductCode; // empty when the bill has none
    QString byProductName;
    QString byProductUnit;
    double byProductQuantity = 0; // Carriage: per batch
    QList<StoredLine> lines;      // in line order, only components still in the catalogue
};

// The product's bill that production imports: of the bills whose product is productCode (the
// whole code, letter case ignored, no wildcard) saved under companyId, whatever their year, the
// one with the highest number. nullopt when the company has none, or when it cannot be read
// (then *error says why).
std::optional<StoredBill> latestForProduct(const Connection &connection, int companyId,
                                           const QString &productCode, QString *error = nullptr);

} // namespace BillOfMaterial
} // namespace meridex
