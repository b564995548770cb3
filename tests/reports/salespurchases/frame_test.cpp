/*
 * Tests the frame the sale and purchase reports share: which documents count, how filter boxes
 * narrow them and which message refuses an incomplete choice. A probe report lists the documents
 * that pass the frame's conditions, so the tests compare plain rows instead of report figures. The
 * window tests go through open(), which runs the report once; they then set controls and read the
 * grid through shown() or the messages through responder. A document has to be written before the
 * run that should list it. The period line is tested by itself, without a window.
 */
#include "salesyear.h"

#include "reports/salespurchases/salespurchases.h"
#include "reports/salespurchases/salespurchaseswindow.h"
#include "shell/parent.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace meridex {
namespace {

using SalesPurchases::Side;
namespace Box = SalesPurchases::Box;

// A report of the frame's rows alone: the document number and the party, by date and number.
ReportDefinition probe(Side side)
{
    ReportDefinition report;
    report.caption = QStringLiteral("Probe");
    // The side is captured by value because the report keeps this function and calls it after
    // probe() has returned. The conditions are built anew from the parameters of each run, so a
    // changed filter takes effect at the next one.
    report.query = [side](const ReportParameters &p) {
        const SalesPurchases::Conditions c = SalesPurchases::documentConditions(side, p);
        ReportQuery query;
        // The alias T has to come from documentsFrom(), and the column aliases have to match the
        // field names listed further down.
        query.sql = QStringLiteral("SELECT T.DocNo AS DocNo, T.text1 AS Text1, T.TranType AS "
                                   "TranType, T.TranNo AS TranNo ")
                    + SalesPurchases::documentsFrom() + QStringLiteral(" WHERE ") + c.sql;
        // These values fill the placeholders in c.sql, so the text and the parameters must come
        // from the same Conditions.
        query.params = c.params;
        // TranNo settles the order of documents that share a date and number, which keeps the
        // expected lists stable.
        query.orderBy = QStringLiteral("T.TranDate, T.DocNo, T.TranNo");
        return query;
    };
    // The order here fixes the grid columns that shown() reads by index: 0 is the number, 1 the
    // party, 2 the kind.
    for (const char *field : {"DocNo", "Text1", "TranType"}) {
        ReportColumn column;
        column.caption = column.field = QString::fromLatin1(field);
        report.columns << column;
    }
    return report;
}

class SalesPurchasesFrameTest : public SalesYearFixture
{
protected:
    // The returned pointer is only borrowed: mWindow owns the window, and another call to open()
    // destroys the one before it. The report has already run on return, so a test can read the
    // grid without pressing View.
    SalesPurchasesWindow *open(Side side)
    {
        SalesPurchasesWindow::Setup setup;
        setup.side = side;
        setup.name = QStringLiteral("Probe");
        setup.heading = QStringLiteral("Probe");
        auto *window = new SalesPurchasesWindow(probe(side), setup);
        mWindow.reset(window);
        window->ShowReport();
        return window;
    }
    // The rows shown: "kind:number party".
    QStringList shown() const
    {
        // Columns 2, 0 and 1 arrive joined by bars, so "31|1|Ali Traders" becomes "31:1 Ali
        // Traders". The last section runs to the end of the text, so a bar inside a party name
        // would be kept.
        QStringList all;
        for (const QString &row : rows(mWindow->DetailGrid, {2, 0, 1}))
            all << row.section(QLatin1Char('|'), 0, 0) + QLatin1Char(':')
                       + row.section(QLatin1Char('|'), 1, 1) + QLatin1Char(' ')
                       + row.section(QLatin1Char('|'), 2);
        return all;
    }

    std::unique_ptr<SalesPurchasesWindow> mWindow;
};

TEST_F(SalesPurchasesFrameTest, CountsPostedDocumentsOfTheYearAndCompanyWithEveryReturn)
{
    // The three documents that count have different dates, which fixes their order in the grid.
    // Kind 35 is the return.
    write(doc(31, 1, day(-3), Customer, 100));
    write(doc(32, 1, day(-2), Customer2, 100));
    write(doc(35, 1, day(-1), Customer, 10));
    // From here each document differs from a countable sale in one respect, so a row that slips
    // through points at the condition that failed.
    Document unposted = doc(31, 2, day(-1), Customer, 50);
    unposted.posted = false;
    write(unposted);
    Document cancelled = doc(31, 3, day(-1), Customer, 50);
    cancelled.cancelled = true;
    write(cancelled);
    // The date stays the same as that of the counted return, so the financial year number alone
    // has to keep this document out.
    Document otherYear = doc(31, 4, day(-1), Customer, 50);
    otherYear.fyid = parent()->session().FYID + 1;
    write(otherYear);
    Document otherCompany = doc(31, 5, day(-1), Customer, 50);
    otherCompany.companyId = parent()->session().CompanyID + 1;
    write(otherCompany);
    write(doc(21, 1, day(-1), Vendor, 70));   // another side
    write(doc(31, 6, day(-1), 12009999, 50)); // a party outside the chart

    SalesPurchasesWindow *window = open(Side::Sale);
    EXPECT_EQ(shown(), (QStringList{"31:1 Ali Traders", "32:1 Bilal & Sons", "35:1 Ali Traders"}));
    // Each kind option keeps the returns.
    const struct
    {
        // An index into TypeOption: 1 leaves kind 31, 2 leaves kind 32 and 0 brings back both.
        // Option 0 comes last to show that a narrowed run can be widened again.
        int option;
        QStringList rows;
    } options[] = {
        {1, {"31:1 Ali Traders", "35:1 Ali Traders"}},
        {2, {"32:1 Bilal & Sons", "35:1 Ali Traders"}},
        {0, {"31:1 Ali Traders", "32:1 Bilal & Sons", "35:1 Ali Traders"}},
    };
    for (const auto &option : options) {
        // Checking the radio button does not stand in for a run; the grid is compared after View
        // is clicked.
        window->TypeOption[option.option]->setChecked(true);
        window->ViewBttn->click();
        EXPECT_EQ(shown(), option.rows) << option.option;
    }
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
}

TEST_F(SalesPurchasesFrameTest, EachTickedFilterNarrowsTheRunAndOnlyWhileTicked)
{
    write(doc(31, 1, day(-10), Customer, 100, Kamran));
    write(doc(31, 2, day(-5), Customer2, 100, Sadia));
    // No employee is passed here, so this document drops out of the department and employee runs
    // but must still appear in the unfiltered list.
    write(doc(31, 3, day(-1), Customer2, 100));
    SalesPurchasesWindow *window = open(Side::Sale);
    const struct
    {
        int box;
        // Makes the choice for the box. The lambdas hold the local window pointer by reference, so
        // they must not outlive this test.
        std::function<void()> choose;
        QStringList rows;
    } filters[] = {
        {Box::PartyType,
         [&] { window->SubList->setCurrentText(QStringLiteral("Retail")); },
         {"31:2 Bilal & Sons", "31:3 Bilal & Sons"}},
        {Box::Party,
         [&] { window->ACodeTxt->setText(QString::number(Customer)); },
         {"31:1 Ali Traders"}},
        {Box::MainRegion,
         [&] { window->RegionList1->setCurrentText(QStringLiteral("Punjab")); },
         {"31:1 Ali Traders"}},
        {Box::Sector,
         [&] { window->SectorList->setCurrentText(QStringLiteral("Hospital")); },
         {"31:2 Bilal & Sons", "31:3 Bilal & Sons"}},
        // "North_1" is compared as it is: "NorthX1" is another department.
        {Box::Department,
         [&] { window->EmpDeptt->setCurrentText(QStringLiteral("North_1")); },
         {"31:1 Ali Traders"}},
        {Box::Employee,
         [&] { window->EmployeeList->setCurrentText(QStringLiteral("Sadia")); },
         {"31:2 Bilal & Sons"}},
        {Box::Period,
         [&] {
             // The first document, at day -10, falls before the period. The third lies exactly on
             // day -1, which shows that the end date is included.
             window->DateFrom->setDate(day(-6));
             window->DateTo->setDate(day(-1));
         },
         {"31:2 Bilal & Sons", "31:3 Bilal & Sons"}},
    };
    const QStringList all = {"31:1 Ali Traders", "31:2 Bilal & Sons", "31:3 Bilal & Sons"};
    for (const auto &filter : filters) {
        window->SelectionOpt[filter.box]->setChecked(true);
        filter.choose();
        window->ViewBttn->click();
        EXPECT_EQ(shown(), filter.rows) << filter.box;
        // The choice stays in its control after the box is cleared, so the full list can only
        // return if the tick, not the control's content, decides whether a filter applies.
        window->SelectionOpt[filter.box]->setChecked(false);
        window->ViewBttn->click();
        EXPECT_EQ(shown(), all) << filter.box;
    }
    // The sub region, under its main region.
    window->SelectionOpt[Box::MainRegion]->setChecked(true);
    // The main region has to be chosen before the sub region, because its choice fills
    // RegionList2. Punjab is still selected from the loop above, and Karachi would not be offered
    // under it.
    window->RegionList1->setCurrentText(QStringLiteral("Sindh"));
    window->SelectionOpt[Box::SubRegion]->setChecked(true);
    window->RegionList2->setCurrentText(QStringLiteral("Karachi"));
    window->ViewBttn->click();
    EXPECT_EQ(shown(), (QStringList{"31:2 Bilal & Sons", "31:3 Bilal & Sons"}));
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
}

TEST_F(SalesPurchasesFrameTest, SubRegionFollowsTheMainRegion)
{
    SalesPurchasesWindow *window = open(Side::Sale);
    QCheckBox *sub = window->SelectionOpt[Box::SubRegion];
    EXPECT_FALSE(sub->isEnabled());
    window->SelectionOpt[Box::MainRegion]->setChecked(true);
    EXPECT_TRUE(sub->isEnabled());
    window->RegionList1->setCurrentText(QStringLiteral("Punjab"));
    QStringList names;
    for (int i = 0; i < window->RegionList2->count(); ++i)
        names << window->RegionList2->itemText(i);
    EXPECT_EQ(names, (QStringList{"Lahore", "Multan"}));
    // Part of a name matches no region, so the sub regions of Punjab must not stay on offer.
    window->RegionList1->setCurrentText(QStringLiteral("Punj"));
    EXPECT_EQ(window->RegionList2->count(), 0);
    sub->setChecked(true);
    EXPECT_TRUE(window->RegionList2->isEnabled());
    // Clearing the main box also has to clear the sub box. Otherwise a sub region could go on
    // filtering through a box the user can no longer reach.
    window->SelectionOpt[Box::MainRegion]->setChecked(false);
    EXPECT_FALSE(sub->isChecked());
    EXPECT_FALSE(sub->isEnabled());
    EXPECT_FALSE(window->RegionList2->isEnabled());
}

TEST_F(SalesPurchasesFrameTest, ChecksSpeakInTheirOrderWithTheTextOfTheAction)
{
    SalesPurchasesWindow *window = open(Side::Sale);
    // Every box named here is ticked with nothing chosen yet, so all the checks would fail at once
    // and the message shows which one comes first.
    for (int box : {Box::PartyType, Box::Party, Box::MainRegion, Box::SubRegion, Box::Sector,
                    Box::Department, Box::Employee})
        window->SelectionOpt[box]->setChecked(true);
    window->SelectionOpt[Box::MainRegion]->setChecked(true);
    window->SelectionOpt[Box::SubRegion]->setChecked(true);
    const struct
    {
        const char *title;
        const char *view;
        const char *print;
        // Puts right the one choice the step complains about, so the next step meets the next
        // check. The two region steps share their texts; choosing Sindh answers the first, and the
        // second then stands for the missing sub region.
        std::function<void()> mend;
    } steps[] = {
        {"Invalid Customer Type", "Select a valid customer type to view report",
         "Select a valid customer type to view report",
         [&] { window->SubList->setCurrentText(QStringLiteral("Retail")); }},
        {"Invalid Party", "Select a valid party to view report",
         "Select a valid party to print report",
         [&] { window->ACodeTxt->setText(QString::number(Customer2)); }},
        {"Invalid Region", "Select a valid region to view report",
         "Select a valid region to view report",
         [&] { window->RegionList1->setCurrentText(QStringLiteral("Sindh")); }},
        {"Invalid Region", "Select a valid region to view report",
         "Select a valid region to view report",
         [&] { window->RegionList2->setCurrentText(QStringLiteral("Karachi")); }},
        {"Invalid Sector", "Select a valid sector to view report",
         "Select a valid sector to view report",
         [&] { window->SectorList->setCurrentText(QStringLiteral("Hospital")); }},
        {"Invalid Department", "Select a valid department to view report",
         "Select a valid department to view report",
         [&] { window->EmpDeptt->setCurrentText(QStringLiteral("NorthX1")); }},
        {"Invalid Employee", "Select a valid employee to view report",
         "Select a valid employee to print report",
         [&] { window->EmployeeList->setCurrentText(QStringLiteral("Sadia")); }},
    };
    for (const auto &step : steps) {
        // Both wordings are read before the choice is mended. They differ for the party and the
        // employee alone; the other checks say "view" even when printing.
        for (const bool print : {false, true}) {
            // Clears the messages so that a silent refusal cannot pass on the text left by the
            // previous call.
            responder.clear();
            EXPECT_TRUE(window->refused(print));
            EXPECT_EQ(responder.lastTitle(), QString::fromLatin1(step.title));
            EXPECT_EQ(responder.lastText(), QString::fromLatin1(print ? step.print : step.view));
        }
        step.mend();
    }
    responder.clear();
    EXPECT_FALSE(window->refused(false));
    EXPECT_TRUE(responder.messages().isEmpty());
}

TEST_F(SalesPurchasesFrameTest, PurchaseSideHasFourBoxesAndTheVendorTypeByTheCodesFirstDigits)
{
    write(doc(21, 1, day(-3), Vendor, 100));
    write(doc(22, 1, day(-2), Vendor2, 100));
    write(doc(25, 1, day(-1), Vendor, 10));
    SalesPurchasesWindow *window = open(Side::Purchase);
    // Controls the purchase side lacks are null pointers, so code serving both sides has to test
    // them before use.
    EXPECT_EQ(window->SectorList, nullptr);
    EXPECT_EQ(window->SelectionOpt[Box::MainRegion], nullptr);
    EXPECT_EQ(window->TypeOption[1]->text(), QStringLiteral("Sales Tax"));
    EXPECT_EQ(shown(), (QStringList{"21:1 Noor Traders", "22:1 Zafar Mills", "25:1 Noor Traders"}));
    // The account's own sub type says otherwise: the code's first five digits decide.
    db().exec(QStringLiteral("UPDATE AccLevel3 SET Level2ID = 21001 WHERE AccCode = ?"), {Vendor2});
    window->SelectionOpt[Box::PartyType]->setChecked(true);
    // The type box is ticked but no type is chosen, so this click must end in a message.
    window->ViewBttn->click();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Invalid Vendor Type"));
    EXPECT_EQ(responder.lastText(), QStringLiteral("Select a valid vendor type to view report"));
    window->SubList->setCurrentText(QStringLiteral("Mills"));
    window->ViewBttn->click();
    // Vendor2 is still found under Mills although its Level2ID now names another sub type. A
    // filter that read Level2ID would lose this row.
    EXPECT_EQ(shown(), QStringList{"22:1 Zafar Mills"});
}

// The purchase side checks the vendor type, the vendor and the employee, in that order, on the
// buttons themselves; Print speaks of printing where its text says so.
TEST_F(SalesPurchasesFrameTest, PurchaseChecksSpeakInTheirOrderOnTheButtons)
{
    SalesPurchasesWindow *window = open(Side::Purchase);
    for (int box : {Box::PartyType, Box::Party, Box::Employee})
        window->SelectionOpt[box]->setChecked(true);
    const struct
    {
        QPushButton *button;
        const char *title;
        const char *text;
        // An empty mend leaves the fault in place, so the next step meets the same check through
        // another button and compares the other wording. The type is entered as "mills" and must
        // be accepted despite its small letter.
        std::function<void()> mend;
    } steps[] = {
        {window->PrintBttn, "Invalid Vendor Type", "Select a valid vendor type to view report",
         [&] { window->SubList->setCurrentText(QStringLiteral("mills")); }},
        {window->PrintBttn, "Invalid Party", "Select a valid party to print report", [] {}},
        {window->ExcelBttn, "Invalid Party", "Select a valid party to view report",
         [&] { window->ACodeTxt->setText(QString::number(Vendor2)); }},
        {window->PrintBttn, "Invalid Employee", "Select a valid employee to print report", [] {}},
        {window->ViewBttn, "Invalid Employee", "Select a valid employee to view report",
         [&] { window->EmployeeList->setCurrentText(QStringLiteral("Kamran")); }},
    };
    for (const auto &step : steps) {
        responder.clear();
        step.button->click();
        // Exactly one message shows that the checks stop at the first failure. The assertion ends
        // the test here, since the title and text compared next would mean nothing without that
        // message.
        ASSERT_EQ(responder.messages().size(), 1) << step.title;
        EXPECT_EQ(responder.lastTitle(), QString::fromLatin1(step.title));
        EXPECT_EQ(responder.lastText(), QString::fromLatin1(step.text));
        step.mend();
    }
    // Entering the vendor's code alone must have brought up its name.
    EXPECT_EQ(window->Acc->text(), QStringLiteral("Zafar Mills"));
    responder.clear();
    // This test writes no documents, so a valid choice that finds nothing must also stay silent.
    window->ViewBttn->click();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
}

TEST(SalesPurchasesTexts, PeriodLineStatesTheTickedPeriodElseTheYear)
{
    // With no "from" and "to" among the parameters, the line falls back on the bounds of the year.
    // The double spaces and the two-digit day, as in "July 01", belong to the expected text.
    ReportParameters p{{QStringLiteral("yearStart"), QDate(2023, 7, 1)},
                       {QStringLiteral("yearEnd"), QDate(2024, 6, 30)}};
    EXPECT_EQ(SalesPurchases::periodLine(p),
              QStringLiteral("For The Period From  July 01, 2023  To  June 30, 2024"));
    // The year bounds stay in the map, so this also shows that the period wins when both are
    // present.
    p.insert(QStringLiteral("from"), QDate(2023, 9, 1));
    p.insert(QStringLiteral("to"), QDate(2023, 9, 30));
    EXPECT_EQ(SalesPurchases::periodLine(p),
              QStringLiteral("For The Period From  September 01, 2023  To  September 30, 2023"));
}

} // namespace
} // namespace meridex
