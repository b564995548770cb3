/*
 * Lays out a purchase bill from hand-made figures, without a database, and reads the finished page
 * back item by item. The bill and its rows go into the report, which is initialised, laid out and
 * terminated in that order, and the resulting page is searched by item name. A second layout of
 * the same bill, now cancelled, checks the one caption that the first must lack.
 */
#include "documents/purchases/simplebillprintout.h"
#include "platform/report/printheading.h"
#include "platform/report/report.h"
#include "platform/report/reportdata.h"
#include "platform/report/reportlayout.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace meridex;
using namespace meridex::SimpleBillPrintOut;

namespace {

QString text(const ReportPage &page, const char *name)
{
    const PageItem *item = page.find(QString::fromLatin1(name));
    return item ? item->text : QStringLiteral("<none>");
}

// Collects the texts of all items sharing the name, in the order findAll gives them, so a detail
// column reads as one entry per bill line.
QStringList column(const ReportPage &page, const char *name)
{
    QStringList texts;
    for (const PageItem *item : page.findAll(QString::fromLatin1(name)))
        texts << item->text;
    return texts;
}

// A bill of two lines, one with a discount of 2.5 %, part paid, with carriage of -150.
TEST(SimpleBillPrintOut, PrintsTheBillItsSumsAndTotals)
{
    QTemporaryDir folder;
    // The row values follow this column order. The first row is 100 packs at 80 = 8,000, less 2.5
    // % (200) = 7,800.
    auto lines = QSharedPointer<MemoryReportData>::create(
        QStringList{"itemname", "Batchno", "Expiry", "Packs", "PackPcs", "rate", "GrossAmt",
                    "DiscRate", "DiscAmt", "ItemValue"});
    lines->addRow({"Widget", "B1", "2030-06-30", 100.0, 10.0, 80.0, 8000.0, 2.5, 200.0, 7800.0});
    lines->addRow({"Gadget", "B2", "2030-07-31", 40.0, 0.0, 50.0, 2000.0, 0.0, 0.0, 2000.0});
    // The totals are given, not computed here, but they agree with the rows: 9,800 + 196 tax - 100
    // discount - 150 carriage = 9,746, and less 3,000 paid leaves 6,746.
    PrintedBill bill;
    bill.docNo = QStringLiteral("14");
    bill.date = QDate(2026, 11, 20);
    bill.terms = QStringLiteral("30 days");
    bill.partyName = QStringLiteral("Karim Suppliers");
    bill.d1 = QStringLiteral("INV-77");
    bill.d2 = QStringLiteral("5");
    bill.amountInWords = QStringLiteral("Rupees nine thousand ... only.");
    bill.addTaxRate = QStringLiteral("2");
    bill.addTax = 196;
    bill.discount = 100;
    bill.carriage = -150;
    bill.netTotal = 9746;
    bill.paid = 3000;
    bill.balance = 6746;
    // The path points into a new, empty folder, so no logo file exists there; the centred heading
    // checked below depends on that.
    bill.heading.logoFile = companyLogoFile(folder.path(), 1);
    bill.heading.company.name = QStringLiteral("Meridex Traders");
    bill.heading.currencySymbol = QStringLiteral("Rs");
    bill.heading.userName = QStringLiteral("admin");
    bill.lines = lines;
    bool ended = false;
    // The callback holds a reference to the local flag, which must outlive the report.
    bill.onEnd = [&] { ended = true; };

    auto report = PurchaseBill(bill);
    EXPECT_EQ(report->title, QStringLiteral("Purchase Bill"));
    report->initialise();
    QList<ReportPage> pages = layoutReport(*report);
    report->terminate();
    EXPECT_TRUE(ended);
    ASSERT_EQ(pages.size(), 1);
    const ReportPage &page = pages[0];
    EXPECT_EQ(text(page, "VLabel"), "PURCHASE INVOICE");
    EXPECT_EQ(text(page, "DocNo"), "14");
    EXPECT_EQ(text(page, "TranDate"), "20-11-2026");
    EXPECT_EQ(text(page, "PartyName"), "Karim Suppliers");
    EXPECT_EQ(text(page, "D1Txt"), "INV-77");
    EXPECT_EQ(text(page, "D2Txt"), "5");
    EXPECT_EQ(text(page, "Nature"), "30 days");
    EXPECT_EQ(text(page, "CLbl"), "<none>");
    EXPECT_EQ(column(page, "Text32"), (QStringList{"2.5", "0"})) << "the discount rate as stored";
    EXPECT_EQ(column(page, "Text1"), (QStringList{"8,000.00", "2,000.00"}));
    EXPECT_EQ(column(page, "Text36"), (QStringList{"7,800.00", "2,000.00"}));
    EXPECT_EQ(text(page, "Function2"), "10,000.00");
    EXPECT_EQ(text(page, "Function3"), "200.00");
    EXPECT_EQ(text(page, "Function1"), "9,800.00");
    // The first entry has no value item, because its sums are checked above as Function1 to
    // Function3. The negative carriage is expected in brackets with a leading space.
    const QList<std::tuple<const char *, const char *, const char *, const char *>> totals = {
        {"TLbl", "Totals  Rs", nullptr, nullptr},
        {"TLbl9", "Adv. I.Tax @ 2%  Rs", "T9", "196.00"},
        {"TLbl1", "Additional Discount  Rs", "T1", "100.00"},
        {"TLbl3", "Carriage & Freight  Rs", "T3", " (150.00)"},
        {"TLbl4", "Net Total  Rs", "T4", "9,746.00"},
        {"TLbl5", "Amount Paid  Rs", "T5", "3,000.00"},
        {"TLbl6", "Balance  Rs", "T6", "6,746.00"},
    };
    for (const auto &[captionName, caption, valueName, value] : totals) {
        EXPECT_EQ(text(page, captionName), QString::fromLatin1(caption));
        if (valueName) {
            EXPECT_EQ(text(page, valueName), QString::fromLatin1(value));
        }
    }
    EXPECT_EQ(text(page, "WrdsLbl"), "Rupees nine thousand ... only.");
    EXPECT_EQ(text(page, "PrintByLbl"), "Prepared By: admin");
    EXPECT_EQ(page.find(QStringLiteral("CoName"))->alignment, Alignment::Centre)
        << "without a logo the heading is centred";

    // The flag is set before a new report is built from the bill, and both reports share the same
    // row data.
    bill.cancelled = true;
    report = PurchaseBill(bill);
    report->initialise();
    pages = layoutReport(*report);
    EXPECT_EQ(text(pages[0], "CLbl"), "CANCELLED");
}

} // namespace
