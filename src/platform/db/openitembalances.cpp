#include "platform/db/openitembalances.h"

#include "base/accounttypes.h"
#include "base/documentkinds.h"

namespace meridex::RunningTotals {

namespace {

struct Side
{
    QString rows;         // AgingDr or AgingCr
    QString kept;         // its balances
    QStringList keys;     // the group's keys
    QString invoiceKinds; // the kinds whose row is the invoice's or bill's own
};

Side sideOf(bool payables)
{
    Side s;
    s.rows = payables ? QStringLiteral("AgingCr") : QStringLiteral("AgingDr");
    s.kept = s.rows + QStringLiteral("Balances");
    s.keys = QStringList{"FYID", "CompanyID", "PartyCode", "TranDate"};
    if (payables)
        s.keys << QStringLiteral("VendorInvNo");
    s.keys << QStringLiteral("DocNo");
    s.invoiceKinds =
        payables
            ? codeList({DocKind::OpeningBalance, DocKind::PurchaseTaxBill, DocKind::PurchaseBill})
            : codeList({DocKind::OpeningBalance, DocKind::SalesTaxInvoice, DocKind::SaleInvoice});
    return s;
}

const QString Figures = QStringLiteral(
    "TranNo, TranType, TrAmounts, TrAmountsExTax, Payments, BalAmt, Returns, NetPayments, "
    "WHTaxs, FloodTaxs, GSTaxs, AdvAdjs, Discounts");

// "alias.k1 IS other.k1 AND ..." over the keys: the grouping puts empty keys together.
QString sameGroup(const Side &s, const QString &alias, const QString &other)
{
    QStringList terms;
    for (const QString &key : s.keys)
        terms << alias + u'.' + key + QStringLiteral(" IS ") + other + u'.' + key;
    return terms.join(QStringLiteral(" AND "));
}

QString prefixed(const QStringList &columns, const QString &alias)
{
    QStringList list;
    for (const QString &column : columns)
        list << alias + u'.' + column;
    return list.join(QStringLiteral(", "));
}

// The kept rows of the groups the rows under alias A hold, from (what follows FROM, with the
// rows as A) and where (their condition): the groups of those rows worked out from every
// counted row. The own row is the invoice kinds' row of least TranNo and of those the highest
// kind, both from one minimum (the kinds are below 1000).
QString insertGroups(const Side &s, const QString &from, const QString &where)
{
    const QString own = QStringLiteral("MIN(CASE WHEN A.TranType IN (") + s.invoiceKinds
                        + QStringLiteral(") THEN A.TranNo * 1000 + (999 - A.TranType) END)");
    return QStringLiteral("INSERT INTO ") + s.kept + QStringLiteral(" (") + s.keys.join(u", ")
           + QStringLiteral(", ") + Figures + QStringLiteral(") SELECT ") + s.keys.join(u", ")
           + QStringLiteral(", Own / 1000, 999 - Own % 1000, TrAmounts, TrAmountsExTax, Payments, "
                            "BalAmt, Returns, NetPayments, WHTaxs, FloodTaxs, GSTaxs, AdvAdjs, "
                            "Discounts FROM (SELECT ")
           + prefixed(s.keys, QStringLiteral("A")) + QStringLiteral(", ") + own
           + QStringLiteral(
               " AS Own, TOTAL(A.TrAmount) AS TrAmounts, MAX(A.TrAmountExTax) AS TrAmountsExTax, "
               "TOTAL(A.TotPayment) AS Payments, "
               "ROUND(TOTAL(A.TrAmount) - TOTAL(A.TotPayment), 2) AS BalAmt, "
               "TOTAL(A.\"Return\") AS Returns, TOTAL(A.Payment) AS NetPayments, "
               "TOTAL(A.WHTax) AS WHTaxs, TOTAL(A.FloodTax) AS FloodTaxs, "
               "TOTAL(A.STax) AS GSTaxs, TOTAL(A.AdvAdj) AS AdvAdjs, "
               "TOTAL(A.Discount) AS Discounts FROM ")
           + from
           + QStringLiteral(" INNER JOIN Transactions AS T ON T.TranNo = A.TranNo "
                            "WHERE T.Posted = 1 AND T.Cancel = 0")
           + (where.isEmpty() ? QString() : QStringLiteral(" AND ") + where)
           + QStringLiteral(" GROUP BY ") + prefixed(s.keys, QStringLiteral("A"))
           + QStringLiteral(");");
}

// Works the group of one row (alias NEW or OLD of the rows) out again.
QString regroupRow(const Side &s, const QString &row)
{
    return QStringLiteral("DELETE FROM ") + s.kept + QStringLiteral(" WHERE ")
           + sameGroup(s, s.kept, row) + QStringLiteral("; ")
           + insertGroups(s, s.rows + QStringLiteral(" AS A"),
                          sameGroup(s, QStringLiteral("A"), row));
}

// Works every group of a document's rows (alias NEW of Transactions) out again.
QString regroupDocument(const Side &s)
{
    const QString groups = QStringLiteral("(SELECT DISTINCT ") + s.keys.join(u", ")
                           + QStringLiteral(" FROM ") + s.rows
                           + QStringLiteral(" WHERE TranNo = NEW.TranNo)");
    return QStringLiteral("DELETE FROM ") + s.kept
           + QStringLiteral(" WHERE rowid IN (SELECT B.rowid FROM ") + groups
           + QStringLiteral(" AS G CROSS JOIN ") + s.kept + QStringLiteral(" AS B ON ")
           + sameGroup(s, QStringLiteral("B"), QStringLiteral("G")) + QStringLiteral("); ")
           + insertGroups(s,
                          groups + QStringLiteral(" AS G CROSS JOIN ") + s.rows
                              + QStringLiteral(" AS A ON ")
                              + sameGroup(s, QStringLiteral("A"), QStringLiteral("G")),
                          {});
}

} // namespace

Derived openItemBalances(bool payables)
{
    const Side s = sideOf(payables);
    Derived d;
    d.table = s.kept;
    d.createSql = QStringLiteral("CREATE TABLE ") + s.kept
                  + QStringLiteral(" (FYID INTEGER, CompanyID INTEGER, PartyCode INTEGER, "
                                   "TranDate TEXT, ")
                  + (payables ? QStringLiteral("VendorInvNo TEXT COLLATE NOCASE, ") : QString())
                  + QStringLiteral(
                      "DocNo INTEGER, TranNo INTEGER, TranType INTEGER, TrAmounts REAL, "
                      "TrAmountsExTax REAL, Payments REAL, BalAmt REAL, Returns REAL, "
                      "NetPayments REAL, WHTaxs REAL, FloodTaxs REAL, GSTaxs REAL, AdvAdjs REAL, "
                      "Discounts REAL)");
    d.fillSql = insertGroups(s, s.rows + QStringLiteral(" AS A"), {});
    d.fillSql.chop(1); // one statement, without its ';'

    QStringList changed;
    for (const QString &column :
         s.keys
             + QStringList{"TranNo", "TranType", "TrAmount", "TrAmountExTax", "TotPayment",
                           "\"Return\"", "Payment", "WHTax", "FloodTax", "STax", "AdvAdj",
                           "Discount"})
        changed << QStringLiteral("OLD.") + column + QStringLiteral(" IS NOT NEW.") + column;
    const QString name = QStringLiteral("CREATE TRIGGER TR_") + s.kept + u'_';
    const QString counted = QStringLiteral("(%1.Posted = 1 AND %1.Cancel = 0)");
    d.triggerSql = {
        name + QStringLiteral("RowAdded AFTER INSERT ON ") + s.rows + QStringLiteral(" BEGIN ")
            + regroupRow(s, QStringLiteral("NEW")) + QStringLiteral(" END"),
        // A row deleted with its document (the cascade) goes by this one too.
        name + QStringLiteral("RowRemoved AFTER DELETE ON ") + s.rows + QStringLiteral(" BEGIN ")
            + regroupRow(s, QStringLiteral("OLD")) + QStringLiteral(" END"),
        name + QStringLiteral("RowChanged AFTER UPDATE ON ") + s.rows + QStringLiteral(" WHEN ")
            + changed.join(QStringLiteral(" OR ")) + QStringLiteral(" BEGIN ")
            + regroupRow(s, QStringLiteral("OLD")) + u' ' + regroupRow(s, QStringLiteral("NEW"))
            + QStringLiteral(" END"),
        name
            + QStringLiteral("DocumentChanged AFTER UPDATE OF Posted, Cancel ON Transactions WHEN ")
            + counted.arg(QStringLiteral("OLD")) + QStringLiteral(" IS NOT ")
            + counted.arg(QStringLiteral("NEW")) + QStringLiteral(" BEGIN ") + regroupDocument(s)
            + QStringLiteral(" END"),
    };
    const QString open = QStringLiteral(" WHERE TranNo IS NOT NULL AND BalAmt > 0");
    QStringList listed{"FYID", "CompanyID", "TranDate"};
    if (payables)
        listed << QStringLiteral("VendorInvNo");
    listed << QStringList{"DocNo", "PartyCode"};
    d.indexSql = {
        // A group found again by its keys.
        QStringLiteral("CREATE INDEX KX_%1_Group ON %1 (%2)").arg(s.kept, s.keys.join(u", ")),
        // The open items of the year in the list's order, and of one party in date order.
        QStringLiteral("CREATE INDEX KX_%1_Open ON %1 (%2)").arg(s.kept, listed.join(u", ")) + open,
        QStringLiteral("CREATE INDEX KX_%1_OpenByParty ON %1 (%2)").arg(s.kept, s.keys.join(u", "))
            + open,
    };
    return d;
}

} // namespace meridex::RunningTotals
