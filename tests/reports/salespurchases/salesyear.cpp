/*
 * Builds the masters and documents of a small trading year directly in the database and reads
 * grids and print-outs back as plain texts for comparison. SetUp must run first: it adds the
 * parties, regions, sectors and employees and fixes the date that write gives to undated
 * documents. write then stores one header with its stock lines and returns the transaction number.
 */
#include "salesyear.h"

#include "base/accounttypes.h"
#include "documents/common/documentmakers.h"
#include "domain/session.h"
#include "platform/db/connection.h"
#include "shell/parent.h"

#include <QAbstractItemModel>
#include <QTableView>

namespace meridex {

void SalesYearFixture::SetUp()
{
    DocumentWindowFixture::SetUp();
    // An ASSERT that fails in the base SetUp returns from that function only, so it has to be
    // checked for here.
    ASSERT_FALSE(HasFatalFailure());
    QString error;
    // Comes before the rest because the customer updated below is already expected to exist.
    ASSERT_TRUE(DocumentMakers::addMasters(db(), &error)) << error.toStdString();
    add("AccLevel2", {"Level2ID", "L2AccName", "TypeID"},
        {12002, "Retail", AccountType::Customers});
    add("AccLevel2", {"Level2ID", "L2AccName", "TypeID"}, {21002, "Mills", AccountType::Suppliers});
    add("Regions1", {"Region1ID", "Region1Name"}, {Punjab, "Punjab"});
    add("Regions1", {"Region1ID", "Region1Name"}, {3, "Sindh"});
    add("Regions2", {"Region2ID", "Region2Name", "Region1ID"}, {Lahore, "Lahore", Punjab});
    add("Regions2", {"Region2ID", "Region2Name", "Region1ID"}, {11, "Multan", Punjab});
    add("Regions2", {"Region2ID", "Region2Name", "Region1ID"}, {20, "Karachi", 3});
    add("bizsectors", {"SectorID", "SectorName"}, {Pharmacy, "Pharmacy"});
    add("bizsectors", {"SectorID", "SectorName"}, {3, "Hospital"});
    // The two departments differ only at the underscore, which in SQL LIKE matches any single
    // character: a pattern search for North_1 would find both employees, an exact comparison only
    // Kamran.
    add("Employees", {"EmpID", "EmpName", "Department"}, {Kamran, "Kamran", "North_1"});
    add("Employees", {"EmpID", "EmpName", "Department"}, {Sadia, "Sadia", "NorthX1"});
    db().exec(QStringLiteral("UPDATE AccLevel3 SET Region1ID = ?, Region2ID = ?, SectorID = ? "
                             "WHERE AccCode = ?"),
              {Punjab, Lahore, Pharmacy, Customer});
    add("AccLevel3",
        {"AccCode", "AccName", "Level1ID", "Level2ID", "Region1ID", "Region2ID", "SectorID"},
        {Customer2, "Bilal & Sons", AccountType::Customers, 12002, 3, 20, 3});
    add("AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"},
        {Vendor2, "Zafar Mills", AccountType::Suppliers, 21002});
    // In a year starting on July 1 this gives October 29, which leaves room for documents dated
    // before and after it.
    mToday = parent()->session().FYStart.addDays(120);
    mClock = std::make_unique<Clock::Fixed>(QDateTime(mToday, QTime(10, 0)));
    // Loaded last, so that the cached lists include the rows just added.
    loadCachedLists(false);
}

// The clock is released after the base has finished, so its teardown still runs at the fixed time.
void SalesYearFixture::TearDown()
{
    DocumentWindowFixture::TearDown();
    mClock.reset();
}

namespace {

// The codes repeat the fixture's constants, which are protected and out of reach of a free
// function; the two must be kept in step.
QString partyName(qint64 party)
{
    switch (party) {
    case 12001002: return QStringLiteral("Ali Traders");
    case 12002001: return QStringLiteral("Bilal & Sons");
    case 21001002: return QStringLiteral("Noor Traders");
    case 21002001: return QStringLiteral("Zafar Mills");
    default: return QStringLiteral("Party %1").arg(party);
    }
}

} // namespace

// Takes a copy, so the defaults can be filled in without touching the caller's document. The net
// is stored as given and not worked out from the lines.
qint64 SalesYearFixture::write(Document d)
{
    const Session &s = parent()->session();
    const int fyid = d.fyid ? d.fyid : s.FYID;
    const int companyId = d.companyId ? d.companyId : s.CompanyID;
    // Numbers run separately for each kind, year and company: after 7 comes 8, and the first
    // document gets 0 + 1 = 1.
    if (d.docNo == 0)
        d.docNo = 1
                  + count(QStringLiteral("SELECT IFNULL(MAX(DocNo), 0) FROM Transactions "
                                         "WHERE TranType = ? AND FYID = ? AND CompanyID = ?"),
                          {d.kind, fyid, companyId});
    if (!d.date.isValid())
        d.date = mToday;
    // A null invoice number or an employee of 0 is stored as NULL, while an empty but non-null
    // invoice number stays an empty text.
    add("Transactions",
        {"DocNo",  "TranDate",      "TranType", "D1",       "PartyCode", "PartyCode2", "text1",
         "text2",  "text4",         "text5",    "EmpID",    "Numeric1",  "Numeric2",   "Discount",
         "Tax1",   "AdditionalTax", "Carriage", "TrAmount", "FYID",      "CompanyID",  "Posted",
         "Cancel", "InvLedger"},
        {d.docNo,
         d.date.toString(Qt::ISODate),
         d.kind,
         d.vendorInvoiceNo.isNull() ? QVariant() : QVariant(d.vendorInvoiceNo),
         d.party,
         d.party,
         partyName(d.party),
         d.address,
         QStringLiteral("GST-%1").arg(d.party),
         QStringLiteral("NTN-%1").arg(d.party),
         d.empId ? QVariant(d.empId) : QVariant(),
         1.0, // the header's advance-tax rate: what the quantity column must not show
         0.0,
         d.discount,
         d.tax,
         d.advanceTax,
         d.carriage,
         d.net,
         fyid,
         companyId,
         d.posted,
         d.cancelled,
         false});
    // The highest number is the header just inserted, provided that numbers grow and nothing else
    // writes in between.
    const qint64 tranNo = count(QStringLiteral("SELECT MAX(TranNo) FROM Transactions"));
    int serial = 0;
    for (const Line &line : d.lines) {
        // A line without quantity gets the rate 0 instead of a division by zero. The total is
        // derived: gross 1000, discount 50 and tax 160 give 1110.
        add("StockFlow",
            {"TranNo", "Serial", "ItemCode", "ItemName", "Packs", "PackPcs", "Unit", "Rate",
             "GrossAmt", "DiscAmt", "Tax1Amt", "Tax2Amt", "TotalInclTax", "LocationID"},
            {tranNo, ++serial, QString::fromLatin1(DocumentMakers::ItemCode),
             QStringLiteral("Widget"), line.quantity, line.bonus, QStringLiteral("Pcs"),
             line.quantity != 0 ? line.gross / line.quantity : 0.0, line.gross, line.discount,
             line.tax, 0.0, line.gross - line.discount + line.tax, 1});
    }
    return tranNo;
}

QStringList SalesYearFixture::rows(const QTableView *grid, const QList<int> &columns)
{
    QStringList all;
    const QAbstractItemModel *model = grid->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column : columns)
            cells << model->index(row, column).data().toString();
        all << cells.join(QLatin1Char('|'));
    }
    return all;
}

// Gathers from all print-outs so far, so after a second print the texts of the first come back as
// well.
QStringList SalesYearFixture::printedTexts(const QString &name) const
{
    QStringList all;
    for (const QList<ReportPage> &pages : printed)
        for (const ReportPage &page : pages)
            for (const PageItem &item : page.items)
                if (item.name == name)
                    all << item.text;
    return all;
}

} // namespace meridex
