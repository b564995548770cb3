#include "documents/production/billofmaterial.h"

#include "documents/common/lineamounts.h"
#include "base/cellvalues.h"
#include "base/documentkinds.h"
#include "base/formats.h"
#include "base/money.h"
#include "documents/common/documentqueries.h"
#include "domain/documentchecks.h"
#include "domain/documentwriter.h"
#include "platform/db/connection.h"

#include <QSqlQuery>

namespace meridex::BillOfMaterial {

namespace {

const QString QuantityRefusal = QStringLiteral("Give a positive value for quantity.");

// The typed text of a box as a number; nullopt when the whole text is none.
std::optional<double> boxNumber(const QString &text)
{
    return Formats::number(text);
}

// Whether the product is an item of the catalogue (its whole code); a read that fails says so in
// *error.
std::optional<bool> productKnown(const Connection &connection, const QString &code, QString *error)
{
    if (code.isEmpty())
        return false;
    const auto found = scalarOf(
        connection, QStringLiteral("SELECT 1 FROM StockLevel3 WHERE ItemCode = ?"), {code}, error);
    if (!found)
        return std::nullopt;
    return found->isValid();
}

// The quantity and share steps, in their order: each box a number first, then the quantities
// above 0, the shares not below 0 and their sum 100.
QString amountsRefusal(const Values &values)
{
    const std::optional<double> quantity = boxNumber(values.productQuantity);
    const std::optional<double> byQuantity = boxNumber(values.byProductQuantity);
    const std::optional<double> share = boxNumber(values.productShare);
    const std::optional<double> byShare = boxNumber(values.byProductShare);
    if (!quantity || !byQuantity)
        return QuantityRefusal;
    if (!share || !byShare)
        return QStringLiteral("Give a positive value for cost.");
    if (*quantity <= 0 || *byQuantity <= 0)
        return QuantityRefusal;
    if (*share < 0 || *byShare < 0)
        return QStringLiteral("Give a positive value for cost ratio.");
    // The shares are compared as they are stored, to 4 places.
    if (Money::roundStored(*share + *byShare) != 100.0)
        return QStringLiteral("Give cost ratios values to make the sum total to 100 percent.");
    return {};
}

} // namespace

QList<TradingLine> Values::keptLines() const
{
    return PlainEntry::itemLines(lines);
}

double Values::materials() const
{
    return PlainEntry::grossTotal(lines);
}

double Values::totalCost() const
{
    return Money::roundCents(materials() + labour + overhead);
}

SaveCheck check(const Connection &connection, const Values &values, const DocumentInputs &inputs)
{
    DocumentChecks::Steps steps(connection, DocKind::BillOfMaterial, inputs,
                                NumberSeries::AllYears);
    if (steps.storedDocument() || steps.numeric() || steps.duplicate())
        return steps.check;
    QString error;
    const std::optional<bool> known = productKnown(connection, values.productCode, &error);
    if (!known) {
        steps.own(error);
        return steps.check;
    }
    // A bill without component lines still names a product and what a batch of it costs (its
    // labour and overheads), so it is saved as it stands.
    if (steps.own(*known ? QString()
                         : QStringLiteral("Select a correct product name from inventory.")))
        return steps.check;
    steps.own(amountsRefusal(values));
    return steps.check;
}

DocumentRows rows(const Values &values, const SaveContext &context)
{
    // A bill is dated the day it is saved and names no employee.
    DocumentRows rows = PlainEntry::headerRows(DocKind::BillOfMaterial, values.tranNo, values.docNo,
                                               context.now.date(), 0, values.remarks);
    DocumentHeader &header = rows.header;
    header.text[0] = values.productCode;
    header.text[1] = values.productName;
    header.text[2] = values.productUnit;
    header.text[3] = values.byProductCode;
    header.text[4] = values.byProductName;
    header.text[5] = values.byProductUnit;
    header.numeric1 = boxNumber(values.productShare).value_or(0);
    header.numeric2 = boxNumber(values.byProductShare).value_or(0);
    header.additionalTax = boxNumber(values.productQuantity).value_or(0);
    header.carriage = boxNumber(values.byProductQuantity).value_or(0);
    header.discount = values.materials();
    header.tax1 = Money::roundCents(values.labour);
    header.tax2 = Money::roundCents(values.overhead);
    header.trAmount = values.totalCost();
    header.wordsAmt = storedWords(header.trAmount);
    header.stamp(context);
    // A recipe counts nowhere: not posted, cancelled and outside stock.
    header.posted = false;
    header.cancel = true;
    header.invLedger = true;

    QList<TradingLine> kept = values.keptLines();
    for (TradingLine &line : kept) {
        // The quantity per batch is the line's one quantity: no bonus, nothing else moves.
        line.amounts.bonus = 0;
        line.amounts.totalQuantity = line.amounts.quantity.value_or(0);
    }
    rows.lineSets << PlainEntry::quantityOnlyLineSet(kept, values.locationId, StockDirection::Out);
    return rows;
}

QString linesSql()
{
    return PlainEntry::quantityOnlyLinesSql(StockDirection::Out);
}

std::optional<SavedDocument> save(Connection &connection, const Values &values,
                                  const SaveContext &context, QString *error)
{
    return PlainEntry::write(connection, rows(values, context), error);
}

std::optional<StoredBill> latestForProduct(const Connection &connection, int companyId,
                                           const QString &productCode, QString *error)
{
    if (error)
        error->clear();
    if (productCode.isEmpty())
        return std::nullopt;
    QSqlQuery header = connection.query(
        QStringLiteral("SELECT TranNo, DocNo, AdditionalTax, Numeric1, Numeric2, Tax1, Tax2, "
                       "text4, text5, text6, Carriage FROM Transactions "
                       "WHERE TranType = ? AND CompanyID = ? AND text1 = ? "
                       "ORDER BY DocNo DESC, TranNo DESC LIMIT 1"),
        {DocKind::BillOfMaterial, companyId, productCode}, error);
    if (!header.isActive() || !header.next())
        return std::nullopt;
    auto number = [&header](int column) {
        return Formats::numberOf(header.value(column)).value_or(0);
    };
    StoredBill bill;
    bill.tranNo = header.value(0).toLongLong();
    bill.docNo = header.value(1).toLongLong();
    bill.batchQuantity = number(2);
    bill.productShare = number(3);
    bill.byProductShare = number(4);
    bill.labour = number(5);
    bill.overhead = number(6);
    bill.byProductCode = header.value(7).toString();
    bill.byProductName = header.value(8).toString();
    bill.byProductUnit = header.value(9).toString();
    bill.byProductQuantity = number(10);

    // A component no longer in the catalogue is left out.
    QSqlQuery lines = connection.query(
        QStringLiteral("SELECT F.ItemCode, F.ItemName, F.Unit, F.StockOut, S.ValuationCost2 "
                       "FROM StockFlow AS F JOIN StockLevel3 AS S ON S.ItemCode = F.ItemCode "
                       "WHERE F.TranNo = ? ORDER BY F.Serial, F.FlowId"),
        {bill.tranNo}, error);
    if (!lines.isActive())
        return std::nullopt;
    while (lines.next()) {
        StoredLine line;
        line.itemCode = lines.value(0).toString();
        line.itemName = lines.value(1).toString();
        line.unit = lines.value(2).toString();
        line.quantity = Formats::numberOf(lines.value(3)).value_or(0);
        line.currentCost = Formats::numberOf(lines.value(4)).value_or(0);
        bill.lines.append(line);
    }
    return bill;
}

} // namespace meridex::BillOfMaterial
