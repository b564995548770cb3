/*
 * Lays out the chart of accounts from a database query and checks the printed pages, then prints
 * it through the account editor's buttons. The print helper runs the query, the report definition
 * and the layout in one go and flattens the pages to string lists that the layout tests compare.
 * The fixture adds two sub types and two accounts before a test starts, and the expected lists
 * count on them. The last test skips the helper and uses a timer to look inside the modal preview
 * while the record set held by Parent is still open.
 */
#include "masters/accounteditor.h"
#include "masters/acclistreport.h"
#include "masters/chartlist.h"
#include "platform/report/printheading.h"
#include "platform/report/report.h"
#include "platform/report/reportdata.h"
#include "platform/report/reportlayout.h"
#include "platform/ui/reportpreview.h"
#include "shell/parent.h"
#include "signedinfixture.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

using namespace meridex;

namespace {

// The laid-out account list: each printed line as "code name", in printing order over all pages.
struct PrintedList
{
    // Kept beside the flattened lines for checks on positions, fills and heading texts.
    QList<ReportPage> pages;
    QStringList lines; // "typeid type", "level2id l2accname", "acccode accname"
    QStringList mainTypes;
    QList<qreal> codeLefts; // left edge of every printed code, twips from the paper's edge
};

PrintedList print(Connection &db, const ShapedQuery &query)
{
    PrintedList printed;
    RecordSet rows;
    QString error;
    // The function returns a value, which rules out a fatal ASSERT here: a failed query is
    // recorded and the layout still runs.
    EXPECT_TRUE(openShaped(rows, db, query, &error)) << error.toStdString();
    Report report;
    PrintHeading heading;
    heading.company.name = QStringLiteral("Meridex Traders");
    heading.userName = QStringLiteral("admin");
    AccListReport::define(report, heading);
    report.setDataSource(recordSetReportData(rows));
    // A fixed date makes the heading predictable: it prints as 01-07-2024.
    report.printDate = QDate(2024, 7, 1);
    printed.pages = layoutReport(report);
    // The position in this list is the level: 0 main type, 1 sub type, 2 account. Names are
    // matched in lower case, so the report may spell them in any case.
    const QStringList codes = {"typeid", "level2id", "acccode"};
    const QStringList names = {"type", "l2accname", "accname"};
    for (const ReportPage &page : printed.pages) {
        for (const PageItem &item : page.items) {
            const int level = codes.indexOf(item.name.toLower());
            if (level >= 0) {
                printed.lines.append(item.text);
                printed.codeLefts.append(item.rect.left());
                if (level == 0)
                    printed.mainTypes.append(item.text);
            } else if (names.contains(item.name.toLower()) && !printed.lines.isEmpty()) {
                // A name completes the line that the latest code began: "12001" and then "Trade
                // Debtors" give "12001 Trade Debtors". This relies on a code coming before its
                // name among the page items; a name ahead of the first code is dropped.
                printed.lines.last() += QLatin1Char(' ') + item.text;
            }
        }
    }
    return printed;
}

class AccListTest : public SignedInFixture
{
protected:
    void SetUp() override
    {
        SignedInFixture::SetUp();
        // Both inserts put the higher code first, so an ordered print cannot come from insertion
        // order alone.
        ASSERT_TRUE(db().exec(
            QStringLiteral("INSERT INTO AccLevel2 (Level2ID, L2AccName, TypeID) VALUES "
                           "(12002, 'Export Customers', 120), (11002, 'Deposit Accounts', 110)")));
        ASSERT_TRUE(db().exec(QStringLiteral(
            "INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID, \"Default\") "
            "VALUES (12002001, 'Gulf Importers', 120, 12002, 0), "
            "(12001002, 'Khan Traders', 120, 12001, 0)")));
    }
};

} // namespace

TEST_F(AccListTest, WholeChartPrintsEveryMainTypeWithItsSubTypesAndAccounts)
{
    const PrintedList printed = print(db(), ChartList::accListQuery());
    EXPECT_EQ(printed.mainTypes, (QStringList{"100", "110", "120", "130", "140", "210", "220",
                                              "320", "400", "500", "600"}));
    // Each sub type under its own main type, each account under its own sub type, in code order.
    const int customers = printed.lines.indexOf("120 Customers");
    // A missing line gives -1, and slicing from there would compare unrelated lines.
    ASSERT_GE(customers, 0);
    EXPECT_EQ(printed.lines.mid(customers, 6),
              (QStringList{"120 Customers", "12001 Trade Debtors",
                           "12001001 Walk-in (Cash) Customer", "12001002 Khan Traders",
                           "12002 Export Customers", "12002001 Gulf Importers"}));
    EXPECT_EQ(printed.lines.mid(printed.lines.indexOf("110 Bank"), 3),
              (QStringList{"110 Bank", "11001 Bank Accounts", "11002 Deposit Accounts"}));
    // Main types, sub types and accounts; the last two counts include the rows that SetUp added.
    EXPECT_EQ(printed.lines.size(), 11 + 15 + 27);

    // The three levels share the code column, 0.1 inch into the band.
    for (qreal left : printed.codeLefts)
        EXPECT_EQ(left, printed.codeLefts.first());
    const ReportPage &first = printed.pages.first();
    EXPECT_EQ(first.find("typeid")->rect.left() + TwipsPerInch * 9 / 10,
              first.find("type")->rect.left());
    EXPECT_TRUE(first.texts().contains("Meridex Traders"));
    EXPECT_TRUE(first.texts().contains("Chart of Accounts"));
    const QString pages = QString::number(printed.pages.size());
    // Both places hold %1, so one arg call fills them with the page count, as the last page must
    // show.
    EXPECT_TRUE(
        printed.pages.last().texts().contains(QStringLiteral("Page  %1  of  %1").arg(pages)));
    EXPECT_TRUE(printed.pages.last().texts().contains("Printed By: admin"));
    EXPECT_TRUE(first.texts().contains("Date 01-07-2024"));
    // Main types print on a grey band.
    const auto grey =
        std::find_if(first.items.begin(), first.items.end(), [](const PageItem &item) {
            return item.kind == PageItem::Kind::Fill && item.color == QColor(0xE0, 0xE0, 0xE0);
        });
    ASSERT_NE(grey, first.items.end());
    EXPECT_LE(grey->rect.top(), first.find("typeid")->rect.top());
}

TEST_F(AccListTest, OneMainTypeOrOneSubType)
{
    const PrintedList mainType = print(db(), ChartList::accListQuery(120));
    EXPECT_EQ(mainType.lines,
              (QStringList{"120 Customers", "12001 Trade Debtors",
                           "12001001 Walk-in (Cash) Customer", "12001002 Khan Traders",
                           "12002 Export Customers", "12002001 Gulf Importers"}));
    // The main type still prints as the heading of the single sub type asked for, which gives
    // three lines.
    const PrintedList subType = print(db(), ChartList::accListQuery(120, 12002));
    EXPECT_EQ(subType.lines,
              (QStringList{"120 Customers", "12002 Export Customers", "12002001 Gulf Importers"}));
    EXPECT_EQ(subType.pages.size(), 1);
}

TEST_F(AccListTest, ChartButtonPrintsThroughTheHandOverAndReleasesIt)
{
    AccountEditor customers(AccountGroupKind::Customers);
    Parent *main = Parent::instance();
    int shownPages = 0;
    bool handedOver = false;
    // The click below blocks in the modal preview, so this must be queued beforehand; it then runs
    // inside the preview's own event loop.
    QTimer::singleShot(0, [&] {
        auto *preview = qobject_cast<ReportPreview *>(QApplication::activeModalWidget());
        ASSERT_NE(preview, nullptr);
        shownPages = preview->pageCount();
        // The set is open only while the preview is, so its state is noted here and checked after
        // the click returns.
        handedOver = main->CARst.isOpen() && main->CARst.recordCount() == 1
                     && main->CARst.value("TypeID").toInt() == 120;
        preview->closeButton->click();
    });
    customers.PrintBttn[2]->click();
    EXPECT_EQ(shownPages, 1);
    EXPECT_TRUE(handedOver);
    EXPECT_FALSE(main->CARst.isOpen());

    // A second print opens a fresh set.
    QTimer::singleShot(0, [&] {
        handedOver = main->CARst.isOpen();
        qobject_cast<ReportPreview *>(QApplication::activeModalWidget())->closeButton->click();
    });
    customers.PrintBttn[1]->click();
    EXPECT_TRUE(handedOver);
    EXPECT_FALSE(main->CARst.isOpen());
}
