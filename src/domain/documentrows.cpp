/*
 * Turns a document header into the column names and bind values for writing its row. Names and
 * values are separate lists matched by position alone, so the schema's column order and
 * insertValues() have to change together. The update lists are the insert lists less the two
 * creator columns.
 */
#include "domain/documentrows.h"

#include "base/money.h"
#include "platform/db/schema.h"
#include "base/sqltext.h"

namespace meridex {

namespace {

QVariant money(double value)
{
    return Money::roundStored(value);
}

} // namespace

void DocumentHeader::stamp(int fy, int company, int userId, const QDateTime &now)
{
    fyId = fy;
    companyId = company;
    userAdded = userEdited = userId;
    timeAdded = timeEdited = now;
}

void DocumentHeader::stamp(const SaveContext &context)
{
    stamp(context.fyId, context.companyId, context.userId, context.now);
    // The overload called above leaves invLedger as it was.
    invLedger = context.invLedger;
}

const QStringList &DocumentHeader::insertColumns()
{
    return Schema::documentHeaderColumns();
}

const QStringList &DocumentHeader::updateColumns()
{
    static const QStringList columns = [] {
        QStringList list = insertColumns();
        list.removeAll(QStringLiteral("UserAdded"));
        list.removeAll(QStringLiteral("TimeAdded"));
        return list;
    }();
    return columns;
}

QVariantList DocumentHeader::insertValues() const
{
    // docNo fills the first two columns. These 13 values, the 12 texts and the 22 below make the
    // 47.
    QVariantList values = {
        docNo, docNo,  sqlDate(tranDate), nature,    empId, desc, tranType, d1, d1Date,
        d2,    d2Date, partyCode,         partyCode2};
    for (const QString &t : text)
        values.append(t);
    values << numeric1 << numeric2 << money(discount) << money(tax1) << money(tax2)
           << money(additionalTax) << money(carriage) << money(trAmount) << money(received)
           << money(balance) << wordsAmt << locationFrom << locationTo << fyId << companyId
           << userAdded << sqlDateTime(timeAdded) << userEdited << sqlDateTime(timeEdited)
           << int(posted) << int(cancel) << int(invLedger);
    return values;
}

QVariantList DocumentHeader::updateValues() const
{
    QVariantList values = insertValues();
    // UserAdded sits at index 40; once it is removed TimeAdded has moved into 40, so the same
    // index is removed twice. This relies on the two columns being adjacent.
    const int added = insertColumns().indexOf(QStringLiteral("UserAdded"));
    values.removeAt(added); // UserAdded
    values.removeAt(added); // TimeAdded
    return values;
}

} // namespace meridex
