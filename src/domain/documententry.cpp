/*
 * Reads a document's stored header for the checks and hands finished rows to the writer. A failed
 * read travels as an error text, which storedDocument turns into a refusal that SaveCheck can
 * take.
 */
#include "domain/documententry.h"

#include "domain/documentrows.h"
#include "domain/documentwriter.h"
#include "platform/db/connection.h"

#include <QSqlQuery>

namespace meridex {

bool SaveCheck::refuse(const QString &message, bool aboutNumber)
{
    // An empty message changes nothing, so an earlier refusal stays in place.
    if (message.isEmpty())
        return false;
    refusal = message;
    focusNumber = aboutNumber;
    return true;
}

std::optional<StoredHeader> loadStoredHeader(const Connection &connection, qint64 tranNo,
                                             QString *error)
{
    QString failure;
    QSqlQuery query = connection.query(
        QStringLiteral("SELECT TranNo, TranType, DocNo, TranDate, PartyCode2, Balance, Posted, "
                       "Cancel, FYID, CompanyID, D1 FROM Transactions WHERE TranNo = ?"),
        {tranNo}, &failure);
    // An inactive query means the statement failed; an active one without a row means the document
    // is gone. Both return nullopt and differ only in the error text.
    if (!query.isActive()) {
        if (error)
            *error = failure;
        return std::nullopt;
    }
    if (!query.next()) {
        if (error)
            *error = QStringLiteral("The document is no longer in the data file; it may have been "
                                    "deleted.");
        return std::nullopt;
    }
    StoredHeader stored;
    // Values are read by position, so this order must match the SELECT list.
    stored.tranNo = query.value(0).toLongLong();
    stored.kind = query.value(1).toInt();
    stored.docNo = query.value(2).toLongLong();
    // Takes the first ten characters, so "2024-03-05 00:00:00" gives 2024-03-05.
    stored.date = QDate::fromString(query.value(3).toString().left(10), Qt::ISODate);
    stored.partyCode = query.value(4).toLongLong();
    stored.balance = query.value(5).toDouble();
    stored.posted = query.value(6).toBool();
    stored.cancel = query.value(7).toBool();
    stored.fyId = query.value(8).toInt();
    stored.companyId = query.value(9).toInt();
    stored.vendorInvoiceNo = query.value(10).toString();
    return stored;
}

StoredDocument storedDocument(const Connection &connection, const DocumentInputs &inputs)
{
    StoredDocument stored;
    // A new document returns with neither header nor refusal, and nothing is read.
    if (inputs.isNew())
        return stored;
    QString error;
    stored.header = loadStoredHeader(connection, inputs.loadedTranNo, &error);
    if (!stored.header)
        stored.refusal = error;
    return stored;
}

std::optional<SavedDocument> writeRows(Connection &connection, DocumentRows rows,
                                       const std::optional<qint64> &tranNo,
                                       const SaveContext &context, QString *error)
{
    // The rows came by value, so key and stamp go onto this function's copy, before the write.
    rows.tranNo = tranNo;
    rows.header.stamp(context);
    const qint64 saved = writeDocument(connection, rows, error);
    // A result of 0 is the writer's failure, with error passed on to it.
    if (saved == 0)
        return std::nullopt;
    return SavedDocument{saved, rows.header.docNo};
}

} // namespace meridex
