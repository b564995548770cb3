/*
 * Fills a database with a small trading year for item report tests: accounts, regions, employees
 * and stock levels first, then sale and purchase documents with their lines. TradeWriter does the
 * inserting, and its first failure turns the remaining inserts into no-ops. The keys of the
 * documents meant to count are handed back through the year argument, while a last group of
 * oversized documents must stay out of the reports. Everything is written in one transaction,
 * committed only if each row went in.
 */
#include "itemreportsyear.h"

#include "base/documentkinds.h"
#include "base/sqltext.h"
#include "platform/db/connection.h"
#include "platform/db/insertrow.h"

namespace meridex::test {

namespace {

constexpr int TradeYear = 2;
constexpr int TradeCompany = 1;

// Lines are written as positional lists, so the order of these fields is part of every call below;
// swapping two of the numbers would still compile.
struct TradeLine
{
    QString item;
    double quantity;
    double bonus;
    double rate;
    double discount;
    double tax;
    double total; // 0: gross less discount plus tax
};

struct TradeWriter
{
    Connection &connection;
    QString *error;
    // Once false it stays false, so error keeps the text of the first failure.
    bool ok = true;

    // After a failure nothing is inserted and key is left untouched, so a later document() returns
    // 0.
    void row(const QString &table, const QStringList &columns, const QVariantList &values,
             qint64 *key = nullptr)
    {
        if (ok)
            ok = insertRow(connection.database(), table, columns, values, error, key);
    }

    // Also filled by position. To set a late field such as year, a caller has to spell out all the
    // ones before it.
    struct Header
    {
        int kind;
        qint64 docNo;
        QDate date;
        QVariant party;
        QString name;
        QVariant empId = {};
        QVariant vendorNo = {};
        bool posted = true;
        bool cancel = false;
        int year = TradeYear;
        int company = TradeCompany;
    };

    // The header goes in first because its generated TranNo ties the lines to it.
    qint64 document(const Header &h, const QList<TradeLine> &lines)
    {
        qint64 tranNo = 0;
        row(QStringLiteral("Transactions"),
            {"DocNo", "TranType", "TranDate", "PartyCode2", "Text1", "Text4", "Text5", "EmpID",
             "D1", "Posted", "Cancel", "InvLedger", "FYID", "CompanyID"},
            {h.docNo, h.kind, sqlDate(h.date), h.party, h.name,
             QString(h.name + QStringLiteral(" STRN")), QString(h.name + QStringLiteral(" NTN")),
             h.empId, h.vendorNo, h.posted, h.cancel, false, h.year, h.company},
            &tranNo);
        int serial = 0;
        for (const TradeLine &l : lines) {
            // For 2.5 at 40 with discount 10 and tax 15.3, gross is 100 and the total 105.3. A
            // given total replaces the sum, so a total of 0 cannot be requested explicitly.
            const double gross = l.quantity * l.rate;
            const double total = l.total != 0 ? l.total : gross - l.discount + l.tax;
            // The name "as sold" and the unit "Pcs" are stored on the line itself, so a report
            // that reads the item's master row instead shows a difference. The tax rate is a flat
            // 17 for a taxed line and is not worked out from the amounts.
            row(QStringLiteral("StockFlow"),
                {"TranNo", "Serial", "ItemCode", "ItemName", "Packs", "PackPcs", "Unit", "Rate",
                 "GrossAmt", "DiscAmt", "Tax1Rate", "Tax1Amt", "Tax2Amt", "TotalInclTax",
                 "LocationID"},
                {tranNo, ++serial, l.item, QString(l.item + QStringLiteral(" as sold")), l.quantity,
                 l.bonus, QStringLiteral("Pcs"), l.rate, gross, l.discount, l.tax > 0 ? 17.0 : 0.0,
                 l.tax, 0.0, total, 1});
        }
        return tranNo;
    }
};

} // namespace

bool writeItemReportsYear(Connection &connection, ItemReportsYear &year, QString *error)
{
    using Y = ItemReportsYear;
    Transaction transaction(connection);
    TradeWriter w{connection, error};
    w.row(QStringLiteral("AccLevel2"), {"Level2ID", "L2AccName", "TypeID"},
          {Y::Retailers, QStringLiteral("Retailers"), 120});
    w.row(QStringLiteral("AccLevel2"), {"Level2ID", "L2AccName", "TypeID"},
          {21002, QStringLiteral("Importers"), 210});
    w.row(QStringLiteral("Regions1"), {"Region1ID", "Region1Name"}, {Y::North, "North"});
    w.row(QStringLiteral("Regions2"), {"Region2ID", "Region2Name", "Region1ID"},
          {Y::Lahore, "Lahore", Y::North});
    w.row(QStringLiteral("bizsectors"), {"SectorID", "SectorName"}, {Y::Pharmacy, "Pharmacy"});
    const QStringList account{"AccCode",  "AccName",   "Level1ID", "Level2ID",
                              "SectorID", "Region1ID", "Region2ID"};
    w.row(QStringLiteral("AccLevel3"), account, {Y::Ali, "Ali Traders", 120, 12001, 1, 1, 1});
    w.row(QStringLiteral("AccLevel3"), account,
          {Y::Bilal, "Bilal Stores", 120, Y::Retailers, Y::Pharmacy, Y::North, Y::Lahore});
    w.row(QStringLiteral("AccLevel3"), account, {Y::Noor, "Noor Traders", 210, 21001, 1, 1, 1});
    w.row(QStringLiteral("Employees"), {"EmpID", "EmpName", "Department", "Status"},
          {Y::Kamran, "Kamran", "Sales", 0});
    // In an SQL LIKE pattern the underscore matches any one character, so "S_les" would also catch
    // "Sales". The two departments show whether the name is compared literally.
    w.row(QStringLiteral("Employees"), {"EmpID", "EmpName", "Department", "Status"},
          {Y::Sadia, "Sadia", "S_les", 0});
    // The same trap for categories: as a pattern, M_D would also match the start of MEDA01.
    w.row(QStringLiteral("StockLevel1"), {"CatID", "CatName"}, {"M_D", "Mixed"});
    // This category gets no sub category and no item here.
    w.row(QStringLiteral("StockLevel1"), {"CatID", "CatName"}, {"EMP", "Empty Shelf"});
    w.row(QStringLiteral("StockLevel2"), {"SubCatID", "SubCatName", "CatID"},
          {"M_D01", "Mixers", "M_D"});
    w.row(QStringLiteral("StockLevel3"),
          {"ItemCode", "ItemName", "BrandID", "Unit", "CatID", "SubCatID"},
          {Y::Mixer, "Mixer", Y::Acme, "Set", "M_D", "M_D01"});

    const QString aspirin = QStringLiteral("MEDA01");
    const QString bandage = QStringLiteral("MEDA02");
    const QDate july10(2023, 7, 10);
    // The lines come to 1170 and 105.3, together 1275.3.
    year.taxInvoice =
        w.document({DocKind::SalesTaxInvoice, 1, july10, Y::Ali, "Ali Traders", Y::Kamran},
                   {{aspirin, 10, 0, 100, 0, 170, 0}, {bandage, 2.5, 0, 40, 10, 15.3, 0}});
    year.invoice = w.document(
        {DocKind::SaleInvoice, 2, QDate(2023, 7, 12), Y::Bilal, "Bilal Stores", Y::Sadia},
        {{Y::Mixer, 3, 0, 200, 0, 0, 0}, {QStringLiteral("Service01A"), 1, 0, 500, 0, 0, 0}});
    // The aspirin line repeats that of the tax invoice, so the two cancel out where returns are
    // deducted. The mixer line gives its total outright: 1000 less 50 plus 160 is 1110.
    year.saleReturn =
        w.document({DocKind::SaleReturn, 1, QDate(2023, 7, 15), Y::Ali, "Ali Traders", Y::Kamran},
                   {{aspirin, 10, 0, 100, 0, 170, 0}, {Y::Mixer, 2, 1, 500, 50, 160, 1110}});
    // The vendor numbers 9, 10 and 11 are passed as text, and in text order 10 would come before
    // 9.
    year.taxBill = w.document({DocKind::PurchaseTaxBill, 11, july10, Y::Noor, "Noor Traders",
                               Y::Kamran, QStringLiteral("9")},
                              {{aspirin, 20, 0, 60, 0, 204, 0}});
    // This vendor gets no account row here and the bill has no employee, so the name has to come
    // from the document.
    year.bill = w.document({DocKind::PurchaseBill,
                            12,
                            july10,
                            Y::OutsideVendor,
                            "Outside Mills",
                            {},
                            QStringLiteral("10")},
                           {{bandage, 5, 0, 20, 0, 0, 0}});
    year.purchaseReturn = w.document({DocKind::PurchaseReturn, 13, QDate(2023, 7, 20), Y::Noor,
                                      "Noor Traders", Y::Kamran, QStringLiteral("11")},
                                     {{aspirin, 2, 0, 60, 0, 20.4, 0}});

    // Never counted.
    const TradeLine large{aspirin, 1000, 0, 1000, 0, 0, 0};
    // Each document breaks one condition, on the sale side and again on the purchase side.
    for (const int kind : {DocKind::SalesTaxInvoice, DocKind::PurchaseTaxBill}) {
        const QVariant party = kind == DocKind::SalesTaxInvoice ? Y::Ali : Y::Noor;
        using H = TradeWriter::Header;
        w.document(H{kind, 21, july10, party, "Unposted", Y::Kamran, "21", false}, {large});
        w.document(H{kind, 22, july10, party, "Cancelled", Y::Kamran, "22", true, true}, {large});
        w.document(
            H{kind, 23, july10, party, "Other year", Y::Kamran, "23", true, false, TradeYear + 1},
            {large});
        w.document(
            H{kind, 24, july10, party, "Other company", Y::Kamran, "24", true, false, TradeYear, 2},
            {large});
    }
    w.document({DocKind::SalesTaxInvoice, 25, july10, 12001099, "Outside the chart"}, {large});
    // The commit is not attempted when a row has failed.
    return w.ok && transaction.commit(error);
}

} // namespace meridex::test
