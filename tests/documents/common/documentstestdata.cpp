/*
 * Puts documents into a test database and reads them back in the shape the windows use.
 * addDocument writes a bare header and rowsOf turns query results into text; both report a
 * database error as a non-fatal test failure and still return. The stored functions each load a
 * DocumentConversion::Source and copy it into the values of one window, with storedLines building
 * the grid rows for all of them and takeStored the fields that invoice and bill have in common.
 */
#include "documents/common/documentstestdata.h"

#include "base/documentkinds.h"
#include "documents/common/documentconversion.h"
#include "platform/db/connection.h"

#include <QSqlRecord>
#include <gtest/gtest.h>

namespace meridex::TestData {

QList<UnshownCharacter> unshownCharacters()
{
    QList<UnshownCharacter> all;
    // The points are char32_t because U+E0001 and U+E0100 do not fit into one 16-bit QChar.
    for (const auto &[name, point] : std::initializer_list<std::pair<const char *, char32_t>>{
             {"NUL", 0x0},
             {"tab", 0x9},
             {"line feed", 0xA},
             {"DEL", 0x7F},
             {"U+0085", 0x85},
             {"zero-width space U+200B", 0x200B},
             {"byte-order mark U+FEFF", 0xFEFF},
             {"left-to-right mark U+200E", 0x200E},
             {"soft hyphen U+00AD", 0xAD},
             {"language tag U+E0001", 0xE0001},
             {"line separator U+2028", 0x2028},
             {"paragraph separator U+2029", 0x2029},
             {"no-break space U+00A0", 0xA0},
             {"narrow no-break space U+202F", 0x202F},
             {"ideographic space U+3000", 0x3000},
             {"variation selector U+FE00", 0xFE00},
             {"variation selector U+FE0F", 0xFE0F},
             {"variation selector U+E0100", 0xE0100},
             {"combining grapheme joiner U+034F", 0x034F},
             {"Hangul choseong filler U+115F", 0x115F},
             {"Hangul jungseong filler U+1160", 0x1160},
             {"Hangul filler U+3164", 0x3164},
             {"halfwidth Hangul filler U+FFA0", 0xFFA0},
             {"Khmer vowel inherent U+17B4", 0x17B4},
             {"Mongolian free variation selector U+180B", 0x180B},
             {"braille blank U+2800", 0x2800},
             {"unassigned default-ignorable U+FFF0", 0xFFF0}}) {
        // Yields one or two code units: 0xE0001 becomes 0xDB40 0xDC01. The length comes with the
        // units and not from a terminator, so the NUL entry is a text of length 1 and not an empty
        // one. The view points into this local, which must live until toString has copied it.
        const auto units = QChar::fromUcs4(point); // a byte-order mark kept as a character
        all.append({name, QStringView(units).toString()});
    }
    return all;
}

// The number goes into both DocNo and DocNo2, and the row is stored as posted and not cancelled.
// No lines are added, so a test that needs them must insert its own.
qint64 addDocument(Connection &connection, int tranType, qint64 docNo, int companyId, int fyId,
                   const QString &date)
{
    QString error;
    QSqlQuery query = connection.query(
        QStringLiteral("INSERT INTO Transactions (DocNo, DocNo2, TranDate, TranType, CompanyID, "
                       "FYID, Posted, Cancel, InvLedger, UserAdded, UserEdited, EmpID) "
                       "VALUES (?, ?, ?, ?, ?, ?, 1, 0, 0, 1, 1, 0)"),
        {docNo, docNo, date, tranType, companyId, fyId}, &error);
    EXPECT_TRUE(query.isActive()) << error.toStdString();
    return query.lastInsertId().toLongLong();
}

// Rows keep the order of the query, so a comparison with a fixed list needs an ORDER BY. NULL and
// empty text look the same: the columns 5, NULL and a give "5||a".
QStringList rowsOf(const Connection &connection, const QString &sql, const QVariantList &params)
{
    QStringList rows;
    QString error;
    QSqlQuery query = connection.query(sql, params, &error);
    EXPECT_TRUE(query.isActive()) << error.toStdString();
    while (query.next()) {
        QStringList values;
        for (int i = 0; i < query.record().count(); ++i)
            values << query.value(i).toString();
        rows << values.join(u'|');
    }
    return rows;
}

namespace {

// Reads each stored row by field name; a field the row lacks arrives as an invalid QVariant. The
// blank line is added even when the source has no lines, so the result is never empty.
QList<TradingLine> storedLines(const DocumentConversion::Source &source, StockDirection direction)
{
    QList<TradingLine> lines;
    for (const QVariantMap &row : source.lines)
        lines << TradingLine::read([&row](const QString &field) { return row.value(field); },
                                   direction);
    return lines << TradingLine();
}

// What an invoice and a bill share of a stored document as their windows load it again.
void takeStored(TradingValues &v, const DocumentConversion::Source &source,
                StockDirection direction)
{
    v.tranNo = source.tranNo;
    v.docNo = source.docNo;
    v.date = source.tranDate;
    v.terms = source.terms;
    v.remarks = source.remarks;
    v.empId = source.empId;
    v.cancel = source.cancel;
    v.posted = source.posted;
    v.address = source.address;
    v.telephone = source.telephone;
    v.gstNo = source.gstNo;
    v.ntn = source.ntn;
    v.locationId = source.locationId;
    v.lines = storedLines(source, direction);
}

} // namespace

// Only a failed loadSource gives nullopt, and it is loadSource that receives the error pointer.
// The source is not kept: its fields are copied into the values.
std::optional<SaleInvoice::Values> storedInvoice(const Connection &connection, qint64 tranNo,
                                                 QString *error)
{
    const auto source = DocumentConversion::loadSource(connection, tranNo, error);
    if (!source)
        return std::nullopt;
    SaleInvoice::Values v;
    takeStored(v, *source, StockDirection::Out);
    v.kind = source->kind;
    v.d1 = source->d1;
    v.d1Date = source->d1Date;
    v.d2 = source->d2;
    v.d2Date = source->d2Date;
    v.incomeName = QStringLiteral("Sales");
    v.customerCode = source->customerCode;
    v.customerName = source->customerName;
    return v;
}

std::optional<PurchaseBill::Values> storedBill(const Connection &connection, qint64 tranNo,
                                               QString *error)
{
    const auto source = DocumentConversion::loadSource(connection, tranNo, error);
    if (!source)
        return std::nullopt;
    PurchaseBill::Values v;
    takeStored(v, *source, StockDirection::In);
    v.kind = source->kind;
    // The source has two general pairs of reference and date. For a bill the first is the vendor's
    // invoice and the second the order; storedInvoice keeps them as d1 and d2.
    v.vendorInvoiceNo = source->d1;
    v.vendorInvoiceDate = source->d1Date;
    v.orderNo = source->d2;
    v.orderDate = source->d2Date;
    v.purchaseName = QStringLiteral("Purchases");
    // The source's customer fields hold the party of whichever kind was loaded, here the vendor.
    v.vendorCode = source->customerCode;
    v.vendorName = source->customerName;
    return v;
}

std::optional<DeliveryDocument::Values> storedDelivery(const Connection &connection, qint64 tranNo,
                                                       QString *error)
{
    const auto source = DocumentConversion::loadSource(connection, tranNo, error);
    if (!source)
        return std::nullopt;
    DeliveryDocument::Values v;
    v.tranNo = tranNo;
    v.docNo = source->docNo;
    v.date = source->tranDate;
    v.terms = source->terms;
    v.remarks = source->remarks;
    v.d1 = source->d1;
    v.d1Date = source->d1Date;
    v.d2 = source->d2;
    v.d2Date = source->d2Date;
    v.cancel = source->cancel;
    // The delivery values hold the party code as text, unlike the invoice and the bill, which take
    // the source's code as it is.
    v.partyCode = QString::number(source->customerCode);
    v.partyName = source->customerName;
    v.address = source->address;
    v.telephone = source->telephone;
    v.gstNo = source->gstNo;
    v.ntn = source->ntn;
    v.supplyTime = source->supplyTime;
    v.vehicle = source->vehicle;
    v.driver = source->driver;
    v.locationId = source->locationId;
    // Only an inward gate pass is read as stock coming in; any other kind loaded here is read as
    // going out.
    v.lines = storedLines(*source, source->kind == DocKind::InwardGatePass ? StockDirection::In
                                                                           : StockDirection::Out);
    return v;
}

} // namespace meridex::TestData
