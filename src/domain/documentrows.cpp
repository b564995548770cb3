#include "domain/documentrows.h"

#include "base/money.h"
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
    invLedger = context.invLedger;
}

const QStringList &DocumentHeader::insertColumns()
{
    static const QStringList columns = {
        QStringLiteral("DocNo"),       QStringLiteral("DocNo2"),     QStringLiteral("TranDate"),
        QStringLiteral("Nature"),      QStringLiteral("EmpID"),      QStringLiteral("Desc"),
        QStringLiteral("TranType"),    QStringLiteral("D1"),         QStringLiteral("D1Date"),
        QStringLiteral("D2"),          QStringLiteral("D2Date"),     QStringLiteral("PartyCode"),
        QStringLiteral("PartyCode2"),  QStringLiteral("text1"),      QStringLiteral("text2"),
        QStringLiteral("text3"),       QStringLiteral("text4"),      QStringLiteral("text5"),
        QStringLiteral("text6"),       QStringLiteral("text7"),      QStringLiteral("text8"),
        QStringLiteral("text9"),       QStringLiteral("text10"),     QStringLiteral("text11"),
        QStringLiteral("text12"),      QStringLiteral("Numeric1"),   QStringLiteral("Numeric2"),
        QStringLiteral("Discount"),    QStringLiteral("Tax1"),       QStringLiteral("Tax2"),
        QStringLiteral("AdditionalTax"), QStringLiteral("Carriage"), QStringLiteral("TrAmount"),
        QStringLiteral("Received"),    QStringLiteral("Balance"),    QStringLiteral("WordsAmt"),
        QStringLiteral("LocationFrom"), QStringLiteral("LocationTo"), QStringLiteral("FYID"),
        QStringLiteral("CompanyID"),   QStringLiteral("UserAdded"),  QStringLiteral("TimeAdded"),
        QStringLiteral("UserEdited"),  QStringLiteral("TimeEdited"), QStringLiteral("Posted"),
        QStringLiteral("Cancel"),      QStringLiteral("InvLedger"),
    };
    return columns;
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
    QVariantList values = {docNo, docNo, sqlDate(tranDate), nature, empId, desc, tranType,
                           d1, d1Date, d2, d2Date, partyCode, partyCode2};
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
    const int added = insertColumns().indexOf(QStringLiteral("UserAdded"));
    values.removeAt(added); // UserAdded
    values.removeAt(added); // TimeAdded
    return values;
}

} // namespace meridex
