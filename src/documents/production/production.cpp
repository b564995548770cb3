/*
 * Turns one production document, held as plain values, into its checks, its stored rows, its bill
 * of material import and its print query. Values sums the kept lines to the cent, and check() and
 * rows() both take their figures from those sums, so what is compared is also what is posted.
 * check() has to accept the values before save() is called, since save() hands the rows to the
 * writer without calling it. Components and products share the StockFlow table and are told apart
 * by which of StockIn and StockOut is null; the line filters and the print query both rest on
 * that.
 */
#include "documents/production/production.h"
#include "documents/common/tradingchecks.h"

#include "base/accounttypes.h"
#include "documents/common/lineamounts.h"
#include "base/documentkinds.h"
#include "base/money.h"
#include "domain/documentchecks.h"
#include "documents/production/billofmaterial.h"
#include "domain/documentwriter.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"

#include <QSqlQuery>

namespace meridex::Production {

namespace {

const QString LabourName = QStringLiteral("Labour Wages");
const QString OverheadName = QStringLiteral("Factory Overhead");

// Each line is brought to the cent before it is added, so the total agrees with the rounded line
// amounts: two lines of 10.004 give 10.00 + 10.00 = 20.00, where adding first would give 20.01. A
// line without an amount counts as 0.
double grossSum(const QList<TradingLine> &lines)
{
    double sum = 0;
    for (const TradingLine &line : lines)
        sum += Money::roundCents(line.amounts.grossAmt.value_or(0));
    // Rounded once more because a sum of binary fractions can drift slightly off a whole cent.
    return Money::roundCents(sum);
}

// An empty string stands for a passed test, which lets check() hand the result straight to its
// steps.
QString refusalUnless(bool valid, const QString &message)
{
    return valid ? QString() : message;
}

// A figure the voucher credits: a negative one would be left out of it and unbalance it.
QString negativeRefusal(const Values &values)
{
    if (Money::compare(values.labour, 0) < 0)
        return QStringLiteral("Labour cost cannot be negative.");
    if (Money::compare(values.overhead, 0) < 0)
        return QStringLiteral("Factory overhead cannot be negative.");
    if (Money::compare(values.outsourcing, 0) < 0)
        return QStringLiteral("Outsourcing charges cannot be negative.");
    return {};
}

// Expects a query with the code in its first column and the name in its second. A failed query
// gives nullopt and one that finds no rows gives an empty list, so a caller can tell the two
// apart.
std::optional<QList<Account>> accounts(const Connection &connection, const QString &sql,
                                       QString *error)
{
    QSqlQuery rows = connection.query(sql, {}, error);
    if (!rows.isActive())
        return std::nullopt;
    QList<Account> list;
    while (rows.next())
        list << Account{rows.value(0).toLongLong(), rows.value(1).toString()};
    return list;
}

// Builds a line as if entered without bonus, discount or tax: total quantity equals quantity, and
// gross amount, item value and total all equal amount. The amount is taken as given and not worked
// out from quantity and rate, so a rounded rate cannot shift it.
TradingLine importedLine(const QString &code, const QString &name, const QString &unit,
                         double quantity, double amount, double rate)
{
    TradingLine line;
    line.itemCode = code;
    line.itemName = name;
    line.unit = unit;
    ItemLine &a = line.amounts;
    a.quantity = quantity;
    a.bonus = 0;
    a.totalQuantity = quantity;
    a.rate = rate;
    a.grossAmt = amount;
    a.discRate = 0;
    a.discAmt = 0;
    a.itemValue = amount;
    a.tax1Type = true;
    a.tax1Rate = 0;
    a.tax1Amt = 0;
    a.tax2Type = true;
    a.tax2Rate = 0;
    a.tax2Amt = 0;
    a.totalInclTax = amount;
    return line;
}

} // namespace

QList<TradingLine> Values::keptComponents() const
{
    return PlainEntry::itemLines(components);
}

QList<TradingLine> Values::keptProducts() const
{
    return PlainEntry::itemLines(products);
}

double Values::material() const
{
    return grossSum(keptComponents());
}

// Each added cost is rounded before the sum because the voucher credits the rounded figures one by
// one; rounding the total alone could leave it a cent away from those credits.
double Values::costOfProduction() const
{
    return Money::roundCents(material() + Money::roundCents(labour) + Money::roundCents(overhead)
                             + Money::roundCents(outsourcing));
}

double Values::goodsManufactured() const
{
    return grossSum(keptProducts());
}

QString balanceRefusal()
{
    return QStringLiteral(
        "Total cost of goods produced must be equal to total value of goods manufactured.");
}

// A component row fills StockOut and leaves StockIn null. The window loads its component grid by
// this same condition and rows() gives it to the component line set, so changing it affects
// loading and saving together.
QString componentLinesFilter()
{
    return QStringLiteral("StockIn IS NULL");
}

QString productLinesFilter()
{
    return QStringLiteral("StockOut IS NULL");
}

// Each step stores its refusal in steps.check and the || chain ends there, so the order decides
// what the user is told: with no Location From and unequal costs, only the location is reported.
SaveCheck check(const Connection &connection, const Values &values, const Inputs &inputs)
{
    DocumentChecks::Steps steps(connection, DocKind::Production, inputs);
    // Charges above 0 make a party compulsory, because rows() then credits that party's account. A
    // negative figure does not ask for a party; negativeRefusal() turns it down further on.
    const bool charges = Money::compare(values.outsourcing, 0) > 0;
    // The number goes into the duplicate query only once it is known to be a number; one that
    // is not is refused in its own place after the date.
    if (steps.storedDocument() || steps.duplicate() || steps.date(values.header.tranDate)
        || steps.numeric()
        || steps.location(refusalUnless(
            inputs.locationFromValid,
            QStringLiteral("Select a correct location of inventory to transfer from.")))
        || steps.location(
            refusalUnless(inputs.locationToValid,
                          QStringLiteral("Select a correct location of inventory to transfer to.")))
        || steps.employee()
        || steps.own(
            refusalUnless(inputs.inputValid,
                          QStringLiteral("Select an appropriate input account to be credited.")))
        || steps.own(
            refusalUnless(inputs.outputValid,
                          QStringLiteral("Select an appropriate output account to be debited.")))
        || steps.party(
            refusalUnless(!charges || inputs.partyValid,
                          QStringLiteral("Select a correct production outsourced party.")))
        || steps.lines(TradingChecks::someQuantity(values.components + values.products))
        // The components consumed are of batches the items have had.
        || steps.line(TradingChecks::lineBatches(connection, inputs.scope, values.components, true,
                                                 values.header.cancel))
        // A product's batch is a text a batch may be stored as; the refusal focuses no line,
        // as a refused line is looked for in the components' grid.
        || steps.own(TradingChecks::batchText(connection, inputs.scope, values.products).refusal)
        || steps.own(DocumentChecks::withinLimit(
            {values.labour, values.overhead, values.outsourcing, values.material(),
             values.goodsManufactured(), values.costOfProduction()}))
        || steps.own(negativeRefusal(values))
        || steps.own(
            refusalUnless(Money::equalCents(values.goodsManufactured(), values.costOfProduction()),
                          balanceRefusal())))
        return steps.check;
    // Products brought in without a batch are asked about; their grid is the second.
    if (!values.header.cancel)
        steps.own(TradingChecks::intakeWithoutBatch(connection, inputs.scope, values.products, 1,
                                                    &steps.check.question));
    // No step has refused at this point, but the result may still carry the question about
    // products without a batch.
    return steps.check;
}

// The voucher balances only if goods equal the four costs, which check() establishes for the same
// values. Goods of 125.00 made from material 50.00, labour 50.00 and overhead 25.00 give one debit
// of 125.00 against credits of 50.00, 50.00 and 25.00.
DocumentRows rows(const Values &values, const SaveContext &context)
{
    // The figures are rounded once here, so the header columns and the voucher lines carry
    // identical amounts.
    const double material = values.material();
    const double labour = Money::roundCents(values.labour);
    const double overhead = Money::roundCents(values.overhead);
    const double outsourcing = Money::roundCents(values.outsourcing);
    const double goods = values.goodsManufactured();
    const bool party = values.party.code != 0;
    // Production lines always move stock.
    DocumentRows rows =
        PlainEntry::stockFormRows(DocKind::Production, values.tranNo, values.header, goods,
                                  values.locationFrom, values.locationTo, context);
    DocumentHeader &header = rows.header;
    // General header columns are put to production's own use here. The window's fillKindHeader()
    // reads them back by column name, so the two have to change together.
    header.partyCode = values.input.code;
    header.partyCode2 = values.output.code;
    header.text[0] = values.input.name;
    header.text[1] = values.output.name;
    header.text[2] = party ? QString::number(values.party.code) : QStringLiteral("0");
    header.text[3] = party ? values.party.name : QString();
    header.discount = material;
    header.carriage = labour;
    header.received = overhead;
    header.balance = outsourcing;

    // Both line sets go into one table, so each needs its row filter: without it, a stored row of
    // the other set would look like a line removed from this grid.
    LineSet components =
        stockLineSet(values.keptComponents(), values.locationFrom, StockDirection::Out);
    components.rowFilter = componentLinesFilter();
    LineSet products = stockLineSet(values.keptProducts(), values.locationTo, StockDirection::In);
    products.rowFilter = productLinesFilter();
    rows.lineSets << components << products;

    const QString &remarks = header.desc;
    QList<AccountLine> voucher{
        debitLine(values.output.code, values.output.name, remarks, goods),
        creditLine(values.input.code, values.input.name, remarks, material),
    };
    if (Money::compare(labour, 0) > 0)
        voucher << creditLine(SystemAccount::LabourWages, LabourName, remarks, labour);
    if (Money::compare(overhead, 0) > 0)
        voucher << creditLine(SystemAccount::FactoryOverhead, OverheadName, remarks, overhead);
    // check() has already required a valid party whenever this amount is above 0, so the code
    // credited here is a real account.
    if (Money::compare(outsourcing, 0) > 0)
        voucher << creditLine(values.party.code, values.party.name, remarks, outsourcing);
    rows.lineSets << accountLineSet(voucher);
    return rows;
}

std::optional<SavedDocument> save(Connection &connection, const Values &values,
                                  const SaveContext &context, QString *error)
{
    return PlainEntry::write(connection, rows(values, context), error);
}

std::optional<QList<Account>> productionAccounts(const Connection &connection, QString *error)
{
    return accounts(connection,
                    QStringLiteral("SELECT AccCode, AccName FROM AccLevel3 WHERE AccCode IN (")
                        + codeList({SystemAccount::Purchases, SystemAccount::FinishedGoodsProduced,
                                    SystemAccount::GoodsManufactured})
                        + QStringLiteral(") ORDER BY AccCode"),
                    error);
}

std::optional<QList<Account>> outsourceParties(const Connection &connection, QString *error)
{
    return accounts(connection,
                    QStringLiteral("SELECT AccCode, AccName FROM AccLevel3 WHERE Level1ID IN (")
                        + codeList({AccountType::Customers, AccountType::Suppliers})
                        + QStringLiteral(") ORDER BY AccCode"),
                    error);
}

std::optional<Bill> billOfMaterial(const Connection &connection, int companyId,
                                   const QString &productCode, QString *error)
{
    const auto stored = BillOfMaterial::latestForProduct(connection, companyId, productCode, error);
    if (!stored)
        return std::nullopt;
    Bill bill;
    bill.tranNo = stored->tranNo;
    bill.docNo = stored->docNo;
    bill.batchSize = stored->batchQuantity;
    bill.labour = stored->labour;
    bill.overhead = stored->overhead;
    bill.productShare = stored->productShare;
    bill.byProductCode = stored->byProductCode;
    bill.byProductName = stored->byProductName;
    bill.byProductUnit = stored->byProductUnit;
    bill.byProductQuantity = stored->byProductQuantity;
    for (const BillOfMaterial::StoredLine &line : stored->lines)
        bill.lines << BillLine{line.itemCode, line.itemName, line.unit, line.quantity,
                               line.currentCost};
    return bill;
}

// Everything is scaled by quantity over batch size. For a batch of 10 with labour 20, overhead 10
// and one component of 4 at 5.00, a quantity of 25 gives scale 2.5: labour 50.00, overhead 25.00,
// 10 components for 50.00, cost 125.00. With a product share of 80 the product takes 100.00 at
// rate 4, and a by-product of 2 per batch gets 5 units for 25.00 at rate 5.
std::optional<Imported> importComponents(const Bill &bill, double quantity)
{
    // The negated comparisons also turn away a NaN, which a plain "<= 0" would let through. The
    // divisions below rely on both figures being above 0.
    if (!(bill.batchSize > 0) || !(quantity > 0))
        return std::nullopt;
    const double scale = quantity / bill.batchSize;
    Imported imported;
    imported.labour = Money::roundCents(bill.labour * scale);
    imported.overhead = Money::roundCents(bill.overhead * scale);
    // The sum is built from rounded amounts, so it matches the lines and costs that are handed to
    // the document.
    double cost = imported.labour + imported.overhead;
    for (const BillLine &line : bill.lines) {
        const double moved = line.quantity * scale;
        const double amount = Money::roundCents(line.quantity * line.cost * scale);
        imported.components << importedLine(line.itemCode, line.itemName, line.unit, moved, amount,
                                            line.cost);
        cost += amount;
    }
    imported.cost = Money::roundCents(cost);
    imported.productAmount = Money::roundCents(bill.productShare / 100 * imported.cost);
    imported.productRate = Money::roundStored(imported.productAmount / quantity);
    if (!bill.byProductCode.isEmpty()) {
        const double moved = bill.byProductQuantity * scale;
        // The by-product takes the remainder instead of a percentage of its own, so the two
        // amounts add up to the cost; two shares rounded separately could miss it by a cent.
        const double amount = Money::roundCents(imported.cost - imported.productAmount);
        // A by-product quantity of 0 keeps its amount and gets rate 0, which avoids a division by
        // zero.
        imported.byProduct =
            importedLine(bill.byProductCode, bill.byProductName, bill.byProductUnit, moved, amount,
                         moved > 0 ? Money::roundStored(amount / moved) : 0);
    }
    return imported;
}

QString printLinesSql()
{
    // valueout and valuein give 0 where the other columns of their group give null, so each can be
    // added up over all the rows. Products sort ahead of components because their StockOut is
    // null.
    return QStringLiteral(
        "SELECT TranNo, FlowId AS flowid, Serial AS serial, ItemCode AS itemcode, "
        "ItemName AS itemname, "
        "CASE WHEN StockIn IS NULL THEN StockOut END AS Qty, "
        "CASE WHEN StockIn IS NULL THEN Unit END AS unit, "
        "CASE WHEN StockIn IS NULL THEN Rate END AS Rate, "
        "CASE WHEN StockIn IS NULL THEN GrossAmt END AS grossamt, "
        "CASE WHEN StockIn IS NULL THEN IFNULL(GrossAmt, 0) ELSE 0 END AS valueout, "
        "CASE WHEN StockOut IS NULL THEN StockIn END AS Qtyout, "
        "CASE WHEN StockOut IS NULL THEN Unit END AS unitout, "
        "CASE WHEN StockOut IS NULL THEN Rate END AS Rateout, "
        "CASE WHEN StockOut IS NULL THEN GrossAmt END AS grossamtout, "
        "CASE WHEN StockOut IS NULL THEN IFNULL(GrossAmt, 0) ELSE 0 END AS valuein "
        "FROM StockFlow WHERE TranNo = ? ORDER BY StockOut, Serial, FlowId");
}

bool openPrintLines(RecordSet &lines, Connection &connection, qint64 tranNo, QString *error)
{
    return lines.open(connection, printLinesSql(), {tranNo}, LockType::ReadOnly, error);
}

} // namespace meridex::Production
