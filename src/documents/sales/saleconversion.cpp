#include "documents/sales/saleconversion.h"

#include "documents/sales/saleinvoice.h"
#include "domain/amountinwords.h"
#include "domain/documentkinds.h"
#include "domain/documentnumbers.h"
#include "domain/documentwriter.h"
#include "domain/money.h"
#include "platform/db/connection.h"
#include "platform/db/sqltext.h"

#include <QSqlQuery>
#include <QSqlRecord>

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

} // namespace

int kindOf(Target target)
{
    return target == Target::DeliveryChallan ? DocKind::DeliveryChallan : DocKind::OutwardGatePass;
}

QString refusal(bool posted, bool cancelled)
{
    if (cancelled)
        return QStringLiteral("This sale invoice is cancelled. A cancelled sale invoice cannot "
                              "be converted.");
    if (!posted)
        return QStringLiteral("This sale invoice has not been posted. An un-posted invoice cannot "
                              "be converted.");
    return {};
}

std::optional<Source> loadSource(const Connection &connection, qint64 invoiceTranNo,
                                 QString *error)
{
    QString failure;
    QSqlQuery header = connection.query(
        QStringLiteral("SELECT TranNo, Posted, Cancel, Nature, \"Desc\", D1, D1Date, D2, D2Date, "
                       "PartyCode2, text1, text2, text3, text4, text5, TrAmount, LocationTo, "
                       "(SELECT TOTAL(ItemValue) FROM StockFlow AS S WHERE S.TranNo = T.TranNo) "
                       "FROM Transactions AS T WHERE TranNo = ?"),
        {invoiceTranNo}, &failure);
    if (!header.isActive()) {
        setDocumentError(error, failure);
        return std::nullopt;
    }
    if (!header.next()) {
        setDocumentError(error, QStringLiteral("The invoice is no longer in the data file."));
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

    QSqlQuery lines = connection.query(
        QStringLiteral("SELECT * FROM StockFlow WHERE TranNo = ? ORDER BY Serial, FlowId"),
        {invoiceTranNo}, &failure);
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
    const bool challan = target == Target::DeliveryChallan;
    const double amount = challan ? source.netTotal : source.valueExTax;
    DocumentRows rows;
    DocumentHeader &h = rows.header;
    h.docNo = docNo;
    h.tranDate = context.now.date();
    h.nature = source.terms;
    h.empId = 0;
    h.desc = source.remarks;
    h.tranType = kindOf(target);
    h.d1 = source.d1;
    h.d1Date = source.d1Date;
    h.d2 = challan ? QString() : source.d2;
    h.d2Date = challan ? QString() : source.d2Date;
    h.partyCode = h.partyCode2 = source.customerCode;
    h.text = {source.customerName, source.address, source.telephone, source.gstNo, source.ntn,
              context.now.time().toString(QStringLiteral("hh:mm:ss AP"))};
    h.trAmount = amount;
    h.received = 0;
    h.balance = source.valueExTax;
    h.wordsAmt = amountInWords(amount) + QStringLiteral(" only.");
    h.locationFrom = h.locationTo = source.locationId;
    h.stamp(context);
    h.posted = true;
    h.cancel = false;

    LineSet stock{QStringLiteral("StockFlow"), QStringLiteral("FlowId"), QString(),
                  LinePolicy::Rewrite, lineColumns(), {}};
    for (const QVariantMap &line : source.lines) {
        QVariantList values;
        for (const QString &column : lineColumns())
            values << (column == u"LocationID" ? QVariant(source.locationId) : line.value(column));
        stock.rows << LineRow{{}, values};
    }
    rows.lineSets = {stock};
    rows.checkBalance = false; // a challan or gate pass carries no account lines
    return rows;
}

BackReference backReference(Target target, qint64 docNo, const QDate &today)
{
    if (target == Target::DeliveryChallan)
        return {{QStringLiteral("D2"), QStringLiteral("D2Date")},
                {QString::number(docNo), today.toString(QStringLiteral("dd-MM-yyyy"))}};
    return {{QStringLiteral("text10")},
            {QVariant(QStringLiteral("O.G.P. No. ") + QString::number(docNo))}};
}

std::optional<Converted> convert(Connection &connection, qint64 invoiceTranNo, Target target,
                                 const Context &context, QString *error)
{
    Transaction transaction(connection);
    if (!transaction.isActive()) {
        setDocumentError(error, transactionNotStarted());
        return std::nullopt;
    }
    const std::optional<Source> source = loadSource(connection, invoiceTranNo, error);
    if (!source)
        return std::nullopt;
    const QString refused = refusal(source->posted, source->cancel);
    if (!refused.isEmpty()) {
        setDocumentError(error, refused);
        return std::nullopt;
    }
    const int kind = kindOf(target);
    const std::optional<qint64> docNo = nextDocumentNumber(
        connection, kind, context.companyId, context.fyId, NumberSeries::CompanyYear, error);
    if (!docNo)
        return std::nullopt;
    const qint64 tranNo = writeDocument(connection, targetRows(*source, target, *docNo, context),
                                        error);
    if (tranNo == 0)
        return std::nullopt;
    const BackReference reference = backReference(target, *docNo, context.now.date());
    QStringList assignments;
    for (const QString &column : reference.columns)
        assignments << quoteIdentifier(column) + QStringLiteral(" = ?");
    if (!connection.exec(QStringLiteral("UPDATE Transactions SET ")
                             + assignments.join(QStringLiteral(", "))
                             + QStringLiteral(" WHERE TranNo = ?"),
                         reference.values + QVariantList{invoiceTranNo}, error)
        || !transaction.commit(error))
        return std::nullopt;
    return Converted{tranNo, *docNo};
}

} // namespace meridex::SaleConversion
