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
class RecordSet;

// The production document (kind 42), its core entry (documententry.h): the components consumed
// at the Location From (stock out), the goods and by-products produced at the Location To (stock
// in), the labour, factory overhead and outsourcing added, and the production voucher that
// debits the output account with the goods manufactured and credits the input account with the
// material, "Labour Wages" with the labour, "Factory Overhead" with the overhead and the
// outsourced party with its charges. Also what the window reads: its account lists and the
// product's bill of material, turned into components by importComponents().
namespace Production {

// An account chosen in one of the window's account boxes; code 0: none.
struct Account
{
    qint64 code = 0;
    QString name;
};

// The document on screen as plain values.
struct Values
{
    std::optional<qint64> tranNo; // the stored document; unset for a new one
    // Number, date, employee, remarks, posted and cancel marks (the rest is rows()').
    DocumentHeader header;
    int locationFrom = 0; // where the components are taken from
    int locationTo = 0;   // where the products are put
    Account input;        // credited with the material
    Account output;       // debited with the goods manufactured
    Account party;        // the outsourced party; code 0: none
    double labour = 0;    // the cost boxes, to the cent
    double overhead = 0;
    double outsourcing = 0;
    QList<TradingLine> components; // the component grid's rows in order, blank ones included
    QList<TradingLine> products;   // the product grid's rows

    // The lines a save keeps, in grid order: rows with an item code, each moving quantity +
    // bonus.
    QList<TradingLine> keptComponents() const;
    QList<TradingLine> keptProducts() const;
    // The kept components' amounts (GrossAmt), to the cent; a line discount lowers nothing.
    double material() const;
    // Material + labour + overhead + outsourcing, to the cent.
    double costOfProduction() const;
    // The kept products' amounts (GrossAmt), to the cent.
    double goodsManufactured() const;
};

// What the window states besides the values: which boxes hold an entry of their list.
struct Inputs : DocumentInputs
{
    bool locationFromValid = false;
    bool locationToValid = false;
    bool inputValid = false;
    bool outputValid = false;
    bool partyValid = false; // the party box holds an entry of its list (looked at with charges)
};

// The messages of the checks that are production's own.
QString balanceRefusal(); // "Total cost of goods produced must be equal to ..."

// The checks in their one order, stopping at the first refusal: the loaded document still
// stored, the number free among the year's production documents of the company (asked only of
// a number), date not before and not after the year, number numeric, Location From, Location
// To, the employee, the input and the output account, the outsourced party when there are
// charges, the components in batches their items have had unless the document is saved
// cancelled (TradingChecks::lineBatches), the products' batches texts a batch may be stored as
// (TradingChecks::batchText), no
// negative labour, overhead or outsourcing (the voucher would not balance), and
// goods manufactured equal to the cost of production to the cent; a document not cancelled then
// asks about a product line without a batch of an item that has come in only in named batches
// (TradingChecks::intakeWithoutBatch, focusing the second grid, the products').
SaveCheck check(const Connection &connection, const Values &values, const Inputs &inputs);

// Writes the document's rows (rows()) in one transaction; nullopt when nothing was written,
// with the reason in *error.
std::optional<SavedDocument> save(Connection &connection, const Values &values,
                                  const SaveContext &context, QString *error = nullptr);

// Production documents have no delete guard: always empty.
using PlainEntry::deleteRefusal;
// Deletes the document with its lines and voucher (the data file's cascade), in one transaction.
using PlainEntry::remove;

// Every row a save writes: the 47 header columns (PartyCode and text1 the input account,
// PartyCode2 and text2 the output account, text3 and text4 the party's code ("0" for none) and
// name, Discount the material, Carriage the labour, Received the overhead, Balance the
// outsourcing, TrAmount the goods manufactured with its words, InvLedger No: production always
// moves stock); the kept components renumbered 1..n at the Location From with their quantity in
// StockOut and the kept products renumbered 1..n at the Location To with theirs in StockIn
// (stored lines keep their FlowId, lines no longer in a grid are deleted); and the voucher
// rewritten: output Dr goods manufactured, input Cr material (also 0), then labour, overhead and
// the party Cr each when above 0, every line narrated by the remarks.
DocumentRows rows(const Values &values, const SaveContext &context);

// The condition on StockFlow's columns that picks a document's component lines and its product
// lines (the two line sets share the table).
QString componentLinesFilter(); // StockIn IS NULL
QString productLinesFilter();   // StockOut IS NULL

// The accounts the input and output boxes offer: 50001002, 50001007 and 50001008 by code.
std::optional<QList<Account>> productionAccounts(const Connection &connection,
                                                 QString *error = nullptr);
// The parties production may be outsourced to: customers and suppliers by code.
std::optional<QList<Account>> outsourceParties(const Connection &connection,
                                               QString *error = nullptr);

// A stored bill of material (kind 95) as Import Components reads it.
struct BillLine
{
    QString itemCode;
    QString itemName;
    QString unit;
    double quantity = 0; // for one batch
    double cost = 0;     // the item's ValuationCost2 now
};
struct Bill
{
    qint64 tranNo = 0;
    qint64 docNo = 0;
    double batchSize = 0;    // the product quantity the bill describes
    double labour = 0;       // for one batch
    double overhead = 0;     // for one batch
    double productShare = 0; // percent of the cost the product takes
    QString byProductCode;   // empty: none
    QString byProductName;
    QString byProductUnit;
    double byProductQuantity = 0; // for one batch
    QList<BillLine> lines;        // in line order; lines whose item is no longer kept left out
};

// The bill of the product (its code exactly): the highest-numbered bill of material saved by
// the company, of any year. nullopt when there is none or it cannot be read (*error says so
// then, and stays empty when there is none).
std::optional<Bill> billOfMaterial(const Connection &connection, int companyId,
                                   const QString &productCode, QString *error = nullptr);

// What importing a bill for quantity of the product adds to the document: the bill's labour and
// overhead scaled to the quantity (to the cent), its components scaled (quantity moved in
// StockOut, amount at the item's cost, to the cent, no batch), and the cost shared: the product
// line's amount is its share of the import's cost (the labour, overhead and component amounts
// added), the by-product's the rest.
struct Imported
{
    double labour = 0;
    double overhead = 0;
    QList<TradingLine> components;
    double cost = 0;                      // labour + overhead + the components' amounts
    double productAmount = 0;             // the product's share of cost
    double productRate = 0;               // productAmount / quantity
    std::optional<TradingLine> byProduct; // with its quantity in StockIn
};
// nullopt when the bill gives no positive batch size or quantity is not above 0.
std::optional<Imported> importComponents(const Bill &bill, double quantity);

// The production print-out's rows of a saved document: one row per stock line, products first
// by Serial, then components by quantity consumed and Serial, with the columns TranNo, flowid,
// serial, itemcode, itemname, Qty, unit, Rate, grossamt, valueout (components; null or 0 on a
// product row) and Qtyout, unitout, Rateout, grossamtout, valuein (products). One "?": the TranNo.
QString printLinesSql();
// Opens those rows of the saved document tranNo, read-only; false with *error when it cannot.
bool openPrintLines(RecordSet &lines, Connection &connection, qint64 tranNo,
                    QString *error = nullptr);

// What the production search lists beside the standard joins: the Location From, joined left
// (a document is listed whatever became of its location).
using PlainEntry::searchLocationJoin;

} // namespace Production
} // namespace meridex
