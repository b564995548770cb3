#include "documents/sales/saleconversion.h"

#include "documents/sales/saleinvoice.h"
#include "documents/sales/saleinvoiceentry.h"
#include "base/amountinwords.h"
#include "base/documentkinds.h"
#include "domain/documentnumbers.h"
#include "domain/documentwriter.h"
#include "base/formats.h"
#include "base/money.h"
#include "platform/db/connection.h"
#include "base/sqltext.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <tuple>
#include <utility>

namespace meridex::SaleConversion {

namespace {

// The stock-line columns a converted line carries: the invoice line's, less its packing.
const QStringList &lineColumns()
{
    static const QStringList columns = [] {
        QStringList list = SaleInvoice::stockColumns();
        list.removeAll(QStringLiteral("Packing"));
        return list;
    }();
    return columns;
}

// The delivery challan a document made from source goes out under: a challan's own number and
// date, else the one its source names (D2, D2Date).
std::pair<QString, QString> challanOf(const Source &source)
{
    if (source.kind == DocKind::DeliveryChallan)
        return {QString::number(source.docNo),
                source.tranDate.toString(QStringLiteral("dd-MM-yyyy"))};
    return {source.d2, source.d2Date};
}

} // namespace

int kindOf(Target target)
{
    switch (target) {
    case Target::DeliveryChallan:
        return DocKind::DeliveryChallan;
    case Target::OutwardGatePass:
        return DocKind::OutwardGatePass;
    case Target::SaleOrder:
        return DocKind::SaleOrder;
    case Target::SalesTaxInvoice:
        return DocKind::SalesTaxInvoice;
    case Target::InvoiceWithoutTax:
        return DocKind::SaleInvoice;
    }
    return 0;
}

QString refusal(bool posted, bool cancelled, int sourceKind)
{
    if (sourceKind == DocKind::DeliveryChallan)
        return cancelled ? QStringLiteral("This delivery challan is cancelled. A cancelled "
                                          "delivery challan cannot be converted.")
                         : QString();
    if (sourceKind == DocKind::OutwardGatePass)
        return cancelled ? QStringLiteral("This outward gate pass is cancelled. A cancelled "
                                          "outward gate pass cannot be converted.")
                         : QString();
    if (sourceKind == DocKind::Quotation)
        return cancelled ? QStringLiteral("This quotation is cancelled. A cancelled quotation "
                                          "cannot be converted.")
                         : QString();
    if (sourceKind == DocKind::SaleOrder)
        return cancelled ? QStringLiteral("This sale order is cancelled. A cancelled sale order "
                                          "cannot be converted.")
                         : QString();
    if (cancelled)
        return QStringLiteral("This sale invoice is cancelled. A cancelled sale invoice cannot "
                              "be converted.");
    if (!posted)
        return QStringLiteral("This sale invoice has not been posted. An un-posted invoice cannot "
                              "be converted.");
    return {};
}

Recipe recipe(int sourceKind, Target target)
{
    Recipe r;
    if (sourceKind == DocKind::Quotation) {
        r.keepsEmployee = target != Target::DeliveryChallan;
        r.timeOfSupply = target == Target::DeliveryChallan;
        r.neverMovesStock = target == Target::SaleOrder;
        return r;
    }
    if (sourceKind == DocKind::SaleOrder) {
        r.keepsEmployee = target != Target::DeliveryChallan;
        r.timeOfSupply = target == Target::DeliveryChallan;
        r.carriesOrderReference = true;
        r.amountIsNetTotal = r.balanceIsAmount = true; // the order's amount, TExc
        return r;
    }
    if (sourceKind == DocKind::DeliveryChallan || sourceKind == DocKind::OutwardGatePass) {
        // The gate pass carries the challan's amount and delivery details; an invoice is an
        // invoice's own.
        r.copiesReferences = true;
        r.keepsBatches = true;
        r.amountIsNetTotal = r.balanceIsAmount = r.copiesDelivery =
            target == Target::OutwardGatePass;
        return r;
    }
    // A sale invoice.
    r.copiesReferences = true;
    r.timeOfSupply = true;
    r.keepsBatches = true;
    r.amountIsNetTotal = target == Target::DeliveryChallan;
    return r;
}

std::optional<Source> loadSource(const Connection &connection, qint64 sourceTranNo,
                                 QString *error)
{
    QString failure;
    QSqlQuery header = connection.query(
        QStringLiteral("SELECT TranNo, Posted, Cancel, Nature, \"Desc\", D1, D1Date, D2, D2Date, "
                       "PartyCode2, text1, text2, text3, text4, text5, TrAmount, LocationTo, "
                       "(SELECT TOTAL(ItemValue) FROM StockFlow AS S WHERE S.TranNo = T.TranNo), "
                       "TranType, EmpID, DocNo, TranDate, text6, text7, text8 "
                       "FROM Transactions AS T WHERE TranNo = ?"),
        {sourceTranNo}, &failure);
    if (!header.isActive()) {
        setDocumentError(error, failure);
        return std::nullopt;
    }
    if (!header.next()) {
        setDocumentError(error, QStringLiteral("The document to convert is no longer in the data "
                                               "file."));
        return std::nullopt;
    }
    Source source;
    source.tranNo = header.value(0).toLongLong();
    source.posted = header.value(1).toBool();
    source.cancel = header.value(2).toBool();
    source.terms = header.value(3).toString();
    source.remarks = header.value(4).toString();
    source.d1 = header.value(5).toString();
    source.d1Date = header.value(6).toString();
    source.d2 = header.value(7).toString();
    source.d2Date = header.value(8).toString();
    source.customerCode = header.value(9).toLongLong();
    source.customerName = header.value(10).toString();
    source.address = header.value(11).toString();
    source.telephone = header.value(12).toString();
    source.gstNo = header.value(13).toString();
    source.ntn = header.value(14).toString();
    source.netTotal = header.value(15).toDouble();
    source.locationId = header.value(16).toInt();
    source.valueExTax = Money::roundStored(header.value(17).toDouble());
    source.kind = header.value(18).toInt();
    source.empId = header.value(19).toLongLong();
    source.docNo = header.value(20).toLongLong();
    source.tranDate = Formats::parseStoredDate(header.value(21).toString()).date();
    source.supplyTime = header.value(22).toString();
    source.vehicle = header.value(23).toString();
    source.driver = header.value(24).toString();

    QSqlQuery lines = connection.query(
        QStringLiteral("SELECT * FROM StockFlow WHERE TranNo = ? ORDER BY Serial, FlowId"),
        {sourceTranNo}, &failure);
    if (!lines.isActive()) {
        setDocumentError(error, failure);
        return std::nullopt;
    }
    while (lines.next()) {
        const QSqlRecord record = lines.record();
        QVariantMap line;
        for (int i = 0; i < record.count(); ++i)
            line.insert(record.fieldName(i), record.value(i));
        source.lines << line;
    }
    return source;
}

DocumentRows targetRows(const Source &source, Target target, qint64 docNo,
                        const Context &context)
{
    const Recipe r = recipe(source.kind, target);
    const double amount = r.amountIsNetTotal ? source.netTotal : source.valueExTax;
    const int lineLocation = context.lineLocation.value_or(source.locationId);
    DocumentRows rows;
    DocumentHeader &h = rows.header;
    h.docNo = docNo;
    h.tranDate = context.now.date();
    h.nature = source.terms;
    h.empId = r.keepsEmployee ? source.empId : 0;
    h.desc = source.remarks;
    h.tranType = kindOf(target);
    if (r.copiesReferences) {
        h.d1 = source.d1;
        h.d1Date = source.d1Date;
        if (target == Target::OutwardGatePass)
            std::tie(h.d2, h.d2Date) = challanOf(source);
    }
    h.partyCode = h.partyCode2 = source.customerCode;
    h.text = {source.customerName, source.address, source.telephone, source.gstNo, source.ntn};
    if (r.timeOfSupply)
        h.text[5] = context.now.time().toString(QStringLiteral("hh:mm:ss AP"));
    if (r.carriesOrderReference) {
        h.d1 = source.d1;
        h.d1Date = source.tranDate.toString(QStringLiteral("dd-MM-yyyy"));
        if (target == Target::DeliveryChallan) {
            h.d2 = QString::number(source.docNo);
            h.d2Date = h.d1Date;
        }
    }
    if (r.copiesDelivery) {
        h.text[5] = source.supplyTime;
        h.text[6] = source.vehicle;
        h.text[7] = source.driver;
    }
    h.trAmount = amount;
    h.received = 0;
    h.balance = r.balanceIsAmount ? amount : source.valueExTax;
    h.wordsAmt = amountInWords(amount) + QStringLiteral(" only.");
    h.locationFrom = h.locationTo = r.copiesReferences ? source.locationId : lineLocation;
    h.stamp(context);
    if (r.neverMovesStock)
        h.invLedger = true;
    h.posted = true;
    h.cancel = false;

    LineSet stock{QStringLiteral("StockFlow"), QStringLiteral("FlowId"), QString(),
                  LinePolicy::Rewrite, lineColumns(), {}, {}, {}, {}};
    static const QStringList batchColumns = {QStringLiteral("BatchNo"), QStringLiteral("Expiry"),
                                             QStringLiteral("ProductSerials")};
    for (const QVariantMap &line : source.lines) {
        QVariantList values;
        for (const QString &column : lineColumns()) {
            if (column == u"LocationID")
                values << lineLocation;
            else if (!r.keepsBatches && batchColumns.contains(column))
                values << QVariant();
            else
                values << line.value(column);
        }
        stock.rows << LineRow{{}, values};
    }
    rows.lineSets = {stock};
    rows.checkBalance = false; // a challan, gate pass or order carries no account lines
    return rows;
}

BackReference backReference(int sourceKind, Target target, qint64 docNo, const QDate &today)
{
    const QString number = QString::number(docNo);
    const auto invoiceReference = [&number](Target target) {
        return QVariant((target == Target::SalesTaxInvoice ? QStringLiteral("Sales Tax Invoice No. ")
                                                           : QStringLiteral("Invoice (Non Tax) No. "))
                        + number);
    };
    const bool invoice = target == Target::SalesTaxInvoice || target == Target::InvoiceWithoutTax;
    if (sourceKind == DocKind::DeliveryChallan) {
        if (target == Target::OutwardGatePass)
            return {{QStringLiteral("text9")}, {QVariant(QStringLiteral("O.G.P. No. ") + number)}};
        if (invoice)
            return {{QStringLiteral("text10")}, {invoiceReference(target)}};
        return {};
    }
    if (sourceKind == DocKind::OutwardGatePass)
        return invoice ? BackReference{{QStringLiteral("text9")}, {invoiceReference(target)}}
                       : BackReference{};
    if (sourceKind == DocKind::Quotation) {
        switch (target) {
        case Target::SaleOrder:
            return {{QStringLiteral("text9")}, {QVariant(QStringLiteral("Order No. ") + number)}};
        case Target::DeliveryChallan:
            return {{QStringLiteral("text10")}, {QVariant(QStringLiteral("D.C. No. ") + number)}};
        case Target::SalesTaxInvoice:
            return {{QStringLiteral("text11")}, {QVariant(QStringLiteral("Sales Tax Invoice No. ") + number)}};
        case Target::InvoiceWithoutTax:
            return {{QStringLiteral("text11")}, {QVariant(QStringLiteral("Invoice (Non Tax) No. ") + number)}};
        case Target::OutwardGatePass:
            break;
        }
        return {};
    }
    if (sourceKind == DocKind::SaleOrder) {
        if (target == Target::DeliveryChallan)
            return {{QStringLiteral("text9")}, {QVariant(QStringLiteral("D.C. No. ") + number)}};
        if (invoice)
            return {{QStringLiteral("text10")}, {invoiceReference(target)}};
        return {};
    }
    if (target == Target::DeliveryChallan)
        return {{QStringLiteral("D2"), QStringLiteral("D2Date")},
                {number, today.toString(QStringLiteral("dd-MM-yyyy"))}};
    return {{QStringLiteral("text10")}, {QVariant(QStringLiteral("O.G.P. No. ") + number)}};
}

Context Request::contextFrom(const SaveContext &save) const
{
    Context context(save, lineLocation);
    context.invLedger = invLedger;
    context.autoPost = autoPost;
    return context;
}

namespace {

bool isInvoice(Target target)
{
    return target == Target::SalesTaxInvoice || target == Target::InvoiceWithoutTax;
}

// The invoice a source becomes, as its window would hold it: on credit whatever the customer
// (the walk-in customer too is debited, nothing received), to the "Sales" account, the
// company's default conditions, the source's lines with quantity and bonus as they stand, its
// voucher narrated by the source's lines with their taxes; an invoice without tax drops both
// taxes, each line's value including tax becoming its value excluding tax.
SaleInvoice::Values invoiceOf(const Source &source, Target target, qint64 docNo,
                              const Context &context, const QString &conditions)
{
    const bool withTax = target == Target::SalesTaxInvoice;
    const Recipe r = recipe(source.kind, target);
    SaleInvoice::Values invoice;
    invoice.kind = kindOf(target);
    invoice.docNo = docNo;
    invoice.date = context.now.date();
    invoice.terms = source.terms;
    invoice.remarks = source.remarks;
    invoice.empId = r.keepsEmployee ? source.empId : 0;
    if (r.copiesReferences) {
        invoice.d1 = source.d1;
        invoice.d1Date = source.d1Date;
        std::tie(invoice.d2, invoice.d2Date) = challanOf(source);
    }
    invoice.locationId = context.lineLocation.value_or(source.locationId);
    invoice.posted = context.autoPost;
    invoice.incomeCode = SaleInvoice::DefaultIncomeAccount;
    invoice.incomeName = QStringLiteral("Sales");
    invoice.customerCode = source.customerCode;
    invoice.customerName = source.customerName;
    invoice.address = source.address;
    invoice.telephone = source.telephone;
    invoice.gstNo = source.gstNo;
    invoice.ntn = source.ntn;
    invoice.conditions = conditions;
    if (recipe(source.kind, target).carriesOrderReference) {
        invoice.d1 = source.d1;
        invoice.d1Date = source.tranDate.toString(QStringLiteral("dd-MM-yyyy"));
    }
    QList<TradingLine> sourceLines;
    for (const QVariantMap &row : source.lines)
        sourceLines << TradingLine::read([&row](const QString &field) { return row.value(field); });
    // The voucher is narrated by the source's lines as the source holds them, taxes included.
    invoice.convertedLines = lineNarration(sourceLines, true);
    for (TradingLine line : std::as_const(sourceLines)) {
        line.flowId = QVariant();
        line.packing = QVariant();
        if (!r.keepsBatches)
            line.batchNo = line.expiry = line.productSerials = QVariant();
        if (!withTax) {
            line.amounts.tax1Rate = line.amounts.tax1Amt = 0.0;
            line.amounts.tax2Rate = line.amounts.tax2Amt = 0.0;
            line.amounts.totalInclTax = line.amounts.itemValue;
        }
        invoice.lines << line;
    }
    return invoice;
}

std::optional<qint64> writeInvoice(Connection &connection, const Source &source, Target target,
                                   qint64 docNo, const Context &context, QString *error)
{
    const QString column = target == Target::SalesTaxInvoice ? QStringLiteral("termsinvoice")
                                                             : QStringLiteral("invoicefooter");
    QString failure;
    QSqlQuery company = connection.query(QStringLiteral("SELECT ") + column
                                             + QStringLiteral(" FROM Companies WHERE CompanyID = ?"),
                                         {context.companyId}, &failure);
    if (!company.isActive()) {
        setDocumentError(error, failure);
        return std::nullopt;
    }
    const QString conditions = company.next() ? company.value(0).toString() : QString();
    SaleInvoice::Values invoice = invoiceOf(source, target, docNo, context, conditions);
    const auto saved = SaleInvoice::save(connection, invoice, context, std::nullopt, error);
    if (!saved)
        return std::nullopt;
    return saved->tranNo;
}

} // namespace

std::optional<Converted> convert(Connection &connection, qint64 sourceTranNo, Target target,
                                 const Context &context, QString *error)
{
    Transaction transaction(connection);
    if (!transaction.isActive()) {
        setDocumentError(error, transactionNotStarted());
        return std::nullopt;
    }
    const std::optional<Source> source = loadSource(connection, sourceTranNo, error);
    if (!source)
        return std::nullopt;
    const QString refused = refusal(source->posted, source->cancel, source->kind);
    if (!refused.isEmpty()) {
        setDocumentError(error, refused);
        return std::nullopt;
    }
    const BackReference reference = backReference(source->kind, target, 0, context.now.date());
    if (reference.columns.isEmpty()) {
        setDocumentError(error, QStringLiteral("This document cannot be converted into that kind."));
        return std::nullopt;
    }
    const int kind = kindOf(target);
    const std::optional<qint64> docNo = nextDocumentNumber(
        connection, kind, context.companyId, context.fyId, NumberSeries::CompanyYear, error);
    if (!docNo)
        return std::nullopt;
    const qint64 tranNo = isInvoice(target)
        ? writeInvoice(connection, *source, target, *docNo, context, error).value_or(0)
        : writeDocument(connection, targetRows(*source, target, *docNo, context), error);
    if (tranNo == 0)
        return std::nullopt;
    const BackReference written = backReference(source->kind, target, *docNo, context.now.date());
    QStringList assignments;
    for (const QString &column : written.columns)
        assignments << quoteIdentifier(column) + QStringLiteral(" = ?");
    if (!connection.exec(QStringLiteral("UPDATE Transactions SET ")
                             + assignments.join(QStringLiteral(", "))
                             + QStringLiteral(" WHERE TranNo = ?"),
                         written.values + QVariantList{sourceTranNo}, error)
        || !transaction.commit(error))
        return std::nullopt;
    return Converted{tranNo, *docNo};
}

std::optional<Saved> writeWithConversion(Connection &connection, const DocumentRows &rows,
                                         qint64 docNo, const SaveContext &context,
                                         const std::optional<Request> &conversion,
                                         QString *error)
{
    Transaction transaction(connection);
    if (!transaction.isActive()) {
        setDocumentError(error, transactionNotStarted());
        return std::nullopt;
    }
    Saved saved;
    saved.tranNo = writeDocument(connection, rows, error);
    saved.docNo = docNo;
    if (saved.tranNo == 0)
        return std::nullopt;
    if (conversion) {
        saved.converted = convert(connection, saved.tranNo, conversion->target,
                                  conversion->contextFrom(context), error);
        if (!saved.converted)
            return std::nullopt;
    }
    if (!transaction.commit(error))
        return std::nullopt;
    return saved;
}

} // namespace meridex::SaleConversion
