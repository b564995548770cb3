/*
 * Tests the material issue and production note windows from typing to storage: notes are entered
 * in the grid, saved with the window's buttons and checked in the tables, the stock count, the
 * voucher lines and the print-outs. The kinds, 98 and 99, share one window class and mirror each
 * other, an issue writing StockOut and a production note StockIn. Questions are answered through
 * responder, whose answers are queued before the click that asks; it is cleared before a step so
 * that its messages belong to that step.
 */
#include "documents/common/documentlines.h"
#include "documents/common/documentstestdata.h"
#include "documents/common/documentwindowfixture.h"
#include "documents/common/itemgrid.h"
#include "documents/common/linegrid.h"
#include "documents/notes/notedocument.h"
#include "documents/notes/notesearch.h"
#include "documents/notes/notewindow.h"
#include "base/accounttypes.h"
#include "base/clock.h"
#include "base/documentkinds.h"
#include "base/drilldown.h"
#include "base/rights.h"
#include "domain/countingrules.h"
#include "platform/db/starterrows.h"
#include "platform/ui/geometry.h"
#include "platform/ui/pagedquerymodel.h"
#include "platform/ui/picklist.h"
#include "shell/parent.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace meridex {
namespace {

// The names by which the shell opens, finds and closes the two windows.
const QString Issues = QStringLiteral("MaterialIssues");
const QString Productions = QStringLiteral("ProductionNotes");
constexpr qint64 Adjusted = SystemAccount::InventoryAdjusted; // 50001005
constexpr qint64 Inventory = SystemAccount::ClosingInventory; // 13001001
// Codes of the items that SetUp stores. Both belong to category MED and sub-category MED01.
const QString Widget = QStringLiteral("MED010001");
const QString Gadget = QStringLiteral("MED010002");

// Signed in as the administrator with automatic posting on, two items valued at weighted
// average and a second location "Shop"; opens the note windows as their menu entries do and
// types into them.
class NoteWindows : public DocumentWindowFixture
{
protected:
    void SetUp() override
    {
        // Must come first, since the session and the data file used below belong to the base
        // fixture.
        DocumentWindowFixture::SetUp();
        add("StockLocation", {"LocationID", "LocationName"}, {2, "Shop"});
        add("StockLevel1", {"CatID", "CatName"}, {"MED", "Medicines"});
        add("StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"MED01", "Tablets", "MED"});
        // The rates 17 and 5 go into Tax1Rate. A typed item code must not carry them to the line,
        // which the batch test checks with the Widget's 17.
        for (const auto &[code, name, rate] :
             {std::tuple{"MED010001", "Widget", 17.0}, std::tuple{"MED010002", "Gadget", 5.0}})
            add("StockLevel3",
                {"ItemCode", "ItemName", "Unit", "PurchasePrice", "ValuationType", "ValuationCost2",
                 "Tax1RateType", "Tax1Rate", "Tax2RateType", "Tax2Rate", "Status", "CatID",
                 "SubCatID"},
                {code, name, "Pcs", 90.0, 1, 0.0, 1, rate, 0, 0.0, 0, "MED", "MED01"});
        editSession([](Session &s) { s.AutoPost = Posting::Automatic; });
        // The lists are cached after the items and the location are stored, so that the windows
        // can offer them.
        loadCachedLists(true);
        // Drops whatever was said during set-up, so that a test finds its own messages and no
        // others.
        responder.clear();
    }

    CountingRules::Scope scope() const
    {
        return {parent()->session().FYID, parent()->session().CompanyID};
    }
    // Counts from the first day of the financial year: day(0) is the first day and day(1) the
    // second.
    QDate day(int n) const { return parent()->session().FYStart.addDays(n); }

    // A posted purchase bill bringing quantity of item's batch in at location, at value.
    qint64 purchase(const QString &item, const QString &batch, double quantity, double value,
                    int location = 1, const QString &expiry = QStringLiteral("2030-06-30"))
    {
        // Each call takes the next number, so the bills of one test never share a document number.
        const qint64 docNo = ++mBills;
        QString error;
        // Written by plain SQL, so no purchase window is needed. The bill is posted, not cancelled
        // and dated the second day of the year, ahead of the notes that tests store for day 3 or
        // 5.
        QSqlQuery header = db().query(
            QStringLiteral("INSERT INTO Transactions (DocNo, DocNo2, TranDate, TranType, FYID, "
                           "CompanyID, Posted, Cancel, InvLedger, UserAdded, UserEdited) VALUES "
                           "(?, ?, ?, 21, ?, ?, 1, 0, 0, 1, 1)"),
            {docNo, docNo, day(1).toString(Qt::ISODate), scope().fyid, scope().companyId}, &error);
        EXPECT_TRUE(header.isActive()) << error.toStdString();
        // The key the data file has just given out ties the stock line below to this header.
        const qint64 tranNo = header.lastInsertId().toLongLong();
        add("StockFlow",
            {"TranNo", "Serial", "ItemCode", "BatchNo", "Expiry", "StockIn", "ItemValue",
             "LocationID"},
            {tranNo, 1, item, batch, expiry, quantity, value, location});
        return tranNo;
    }

    NoteWindow *open(const QString &name)
    {
        auto *window = qobject_cast<NoteWindow *>(parent()->openWindow(name));
        EXPECT_NE(window, nullptr) << name.toStdString();
        // A zero interval makes vouchers print on the next pass of the event loop, so tests wait
        // with waitFor and not for the window's own delay.
        if (window)
            window->PrintTimer->setInterval(0);
        return window;
    }

    // Returns false when the cell does not take the text. Tests that expect a refusal call
    // discardOpenEditor afterwards, before they type into another cell.
    static bool type(NoteWindow *window, int row, int column, const QString &text)
    {
        return storeCell(window->Grid, window->SubTran, row, column, text);
    }

    // The header of a note ready to save: the accounts typed, the location chosen.
    static void typeHeader(NoteWindow *window, qint64 debit = Adjusted, qint64 credit = Inventory,
                           int location = 1)
    {
        window->CodeFrom->setText(QString::number(debit));
        window->CodeTo->setText(QString::number(credit));
        // The list is chosen by the location's ID and not by its position. An ID that is not in
        // the list gives index -1, which leaves no location chosen.
        window->LocationList->setCurrentIndex(window->LocationList->findData(location));
    }

    // Quantity of item in row, typed, with the bonus and the rate.
    static void typeLine(NoteWindow *window, int row, const QString &item, const char *quantity,
                         const char *rate, double bonus = 0)
    {
        // The item code goes in first because taking an item fills in its rate. Typed in the other
        // order, the rate given here would be overwritten.
        ASSERT_TRUE(type(window, row, NoteWindow::ItemCodeCol, item));
        window->SubTran->setValue(row, QStringLiteral("PackPcs"), bonus);
        ASSERT_TRUE(type(window, row, NoteWindow::RateCol, QString::fromLatin1(rate)));
        ASSERT_TRUE(type(window, row, NoteWindow::PacksCol, QString::fromLatin1(quantity)));
    }

    // For saves that must pass without a word. A save that is expected to ask something has to
    // click the button itself, as the average cost test does.
    qint64 saveNote(NoteWindow *window)
    {
        responder.clear();
        window->SaveBttn->click();
        EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
        // After a save the window already shows a new note, so the number of the stored one is
        // read from SavedTranNo and not from the note on screen.
        return window->SavedTranNo;
    }

    // Without a location the stock is counted over all of them. A count that fails comes back as
    // -1, a figure no test expects.
    double onHand(const QString &item, std::optional<int> location = std::nullopt)
    {
        CountingRules::StockFilter filter;
        filter.locationId = location;
        return CountingRules::stockOnHand(db(), scope(), item, filter).value_or(-1);
    }

    // The rows of a query, each as its columns joined by "|", the rows by a blank.
    QString rows(const QString &sql, const QVariantList &params = {})
    {
        // Two rows of two columns read "a|b c|d", so a whole result can be compared with one
        // string. Blanks inside a value stay as they are.
        return TestData::rowsOf(db(), sql, params).join(u' ');
    }

    int mBills = 0;
};

// A material issue line at the shop: 10 and 2 free at 12.50 with 10 %
// discount: 12 go out, the amount is 125.00, the discount 12.5 rounds to 12.00 (halves to the
// even unit), the value 113.00; the note total is the amount before discount, 125.00, on both
// voucher lines. A tax per unit of 3 on the 12 units is 36.00 and leaves the total. The same
// line on a production note brings 12 in.
TEST_F(NoteWindows, LineFiguresTotalAndVoucherOfBothKinds)
{
    // The stock lies at location 2, where the notes are written too, so that the count for that
    // location shows their effect.
    purchase(Widget, QStringLiteral("B1"), 100, 10000, 2);
    struct Case
    {
        QString window;
        int kind;
        const char *column;
        double stockAfter;
    };
    // The order matters: the issue comes first and leaves 100 - 12 = 88, and the production note
    // then brings the 12 back to 100.
    const Case cases[] = {{Issues, 98, "StockOut", 88}, {Productions, 99, "StockIn", 100}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window.toStdString());
        NoteWindow *window = open(c.window);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->SubTran->rowCount(), c.kind == 98 ? 100 : 500);
        // Holds for the second case as well, although issue 1 is stored by then, because each kind
        // has its own numbers.
        EXPECT_EQ(window->DocNo->text(), QStringLiteral("1"));
        EXPECT_TRUE(window->PostOpt->isChecked());
        typeHeader(window, Adjusted, Inventory, 2);
        EXPECT_EQ(window->AccFrom->text(), QStringLiteral("Cost of Inventory Adjusted"));
        EXPECT_EQ(window->AccTo->text(), QStringLiteral("Closing Inventory"));
        window->D1->setText(QStringLiteral("REQ-7"));
        window->Desc->setText(QStringLiteral("For batch 14"));
        ASSERT_TRUE(type(window, 0, NoteWindow::ItemCodeCol, Widget));
        ASSERT_TRUE(type(window, 0, NoteWindow::BatchNoCol, QStringLiteral("B1")));
        window->SubTran->setValue(0, QStringLiteral("PackPcs"), 2.0);
        window->SubTran->setValue(0, QStringLiteral("DiscRate"), 10.0);
        // False makes the rate an amount per unit and not a percentage: 3 on each of 12 units is
        // 36.
        window->SubTran->setValue(0, QStringLiteral("Tax1RateType"), false);
        window->SubTran->setValue(0, QStringLiteral("Tax1Rate"), 3.0);
        ASSERT_TRUE(type(window, 0, NoteWindow::RateCol, QStringLiteral("12.50")));
        ASSERT_TRUE(type(window, 0, NoteWindow::PacksCol, QStringLiteral("10")));
        const auto value = [&](const char *field) {
            return window->SubTran->value(0, QString::fromLatin1(field)).toDouble();
        };
        EXPECT_DOUBLE_EQ(value(c.column), 12);
        EXPECT_DOUBLE_EQ(value("GrossAmt"), 125);
        EXPECT_DOUBLE_EQ(value("DiscAmt"), 12);
        EXPECT_DOUBLE_EQ(value("ItemValue"), 113);
        EXPECT_DOUBLE_EQ(value("Tax1Amt"), 36);
        // The value after discount plus the tax, 113 + 36.
        EXPECT_DOUBLE_EQ(value("TotalInclTax"), 149);
        EXPECT_EQ(window->TInc->text(), QStringLiteral("125.00"));
        EXPECT_EQ(window->AmtWords->text(),
                  parent()->session().CurrencyName
                      + QStringLiteral(" one hundred twenty-five and 00/100 only."));

        const qint64 tranNo = saveNote(window);
        ASSERT_GT(tranNo, 0);
        // PartyCode holds the debited account and PartyCode2 the credited one. The words are
        // stored without the currency's name, which the window puts in front of them on screen.
        EXPECT_EQ(
            rows(QStringLiteral("SELECT TranType, DocNo, PartyCode, PartyCode2, D1, TrAmount, "
                                "LocationFrom, LocationTo, InvLedger, WordsAmt FROM "
                                "Transactions WHERE TranNo = ?"),
                 {tranNo}),
            QStringLiteral("%1|1|50001005|13001001|REQ-7|125|2|2|0|one hundred "
                           "twenty-five and 00/100 only.")
                .arg(c.kind));
        // The quantity column depends on the kind, StockOut for the issue and StockIn for the
        // production note, and both must hold 12.
        EXPECT_EQ(rows(QStringLiteral("SELECT Serial, %1, GrossAmt, DiscAmt, ItemValue, Tax1Amt, "
                                      "LocationID FROM StockFlow WHERE TranNo = ?")
                           .arg(QLatin1String(c.column)),
                       {tranNo}),
                  QStringLiteral("1|12|125|12|113|36|2"));
        // Each entry reads account, debit, credit, with the unused side left empty.
        EXPECT_EQ(voucherOf(tranNo), (QStringList{"50001005|125.00|", "13001001||125.00"}));
        EXPECT_EQ(rows(QStringLiteral("SELECT AccName, \"Desc\" FROM SubTransactions WHERE "
                                      "TranNo = ? ORDER BY Serial"),
                       {tranNo}),
                  QStringLiteral("Cost of Inventory Adjusted|For batch 14 Closing Inventory|For "
                                 "batch 14"));
        EXPECT_DOUBLE_EQ(onHand(Widget, 2), c.stockAfter);
        EXPECT_TRUE(window->NewRec);
        EXPECT_EQ(window->DocNo->text(), QStringLiteral("2"));
    }
    // Counted over every location, where the two notes cancel out.
    EXPECT_DOUBLE_EQ(onHand(Widget), 100) << "12 out, 12 in";
}

// A posted production note is a receipt of the average cost; an issue note is not. Unposted and
// cancelled notes count nowhere, though each keeps its two voucher lines.
TEST_F(NoteWindows, PostedNotesMoveStockAndProductionCountsInTheAverageCost)
{
    purchase(Widget, QStringLiteral("B1"), 10, 1000);
    // Recomputes the cost for the whole year before reading it, since the figure stored with the
    // item would otherwise be the one from the last run.
    auto averageCost = [&] {
        EXPECT_TRUE(parent()->CostUpdater(parent()->session().FYStart, parent()->session().FYEnd));
        return db()
            .scalar(QStringLiteral("SELECT ValuationCost2 FROM StockLevel3 WHERE ItemCode = ?"),
                    {Widget})
            .toDouble();
    };
    // The Widget came in only in batch B1: the first production note, which brings it in without
    // a batch, asks before its save (asks), answered Yes.
    auto save = [&](const QString &name, const char *quantity, const char *rate, bool posted,
                    bool cancelled, bool asks = false) {
        NoteWindow *window = open(name);
        ASSERT_NE(window, nullptr);
        typeHeader(window);
        typeLine(window, 0, Widget, quantity, rate);
        // With automatic posting a new note starts out posted, so one click on the button takes
        // the mark off.
        if (!posted)
            window->PostBttn->click();
        // Set for each note, so that a note is cancelled or not as the caller says, whatever the
        // window showed before.
        window->CancelOption->setChecked(cancelled);
        responder.clear();
        window->SaveBttn->click();
        EXPECT_EQ(responder.titles(),
                  asks ? QStringList{QStringLiteral("No Batch Given")} : QStringList());
        // Checked for all notes alike, as posting and cancelling decide what counts and not what
        // is written.
        EXPECT_EQ(voucherOf(window->SavedTranNo).size(), 2);
    };
    // The bill alone brings 10 pieces worth 1000, which is 100 each.
    EXPECT_DOUBLE_EQ(averageCost(), 100);
    // Adds 10 pieces at 300, so 1000 + 3000 over 20 pieces makes 200.
    save(Productions, "10", "300", true, false, true);
    EXPECT_DOUBLE_EQ(onHand(Widget), 20);
    EXPECT_DOUBLE_EQ(averageCost(), 200);
    // Takes out 5 of the 20. The average must not move, as issues are no receipts.
    save(Issues, "5", "200", true, false);
    EXPECT_DOUBLE_EQ(onHand(Widget), 15);
    EXPECT_DOUBLE_EQ(averageCost(), 200) << "an issue leaves the cost";

    // Four notes that must not count: each kind once unposted and once cancelled. No batch
    // question is expected for these production notes, since the first one has already brought the
    // item in without a batch.
    save(Productions, "10", "900", false, false);
    save(Productions, "10", "900", true, true);
    save(Issues, "5", "200", false, false);
    save(Issues, "5", "200", true, true);
    // The four notes that do not count are stored all the same, beside the two that do.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType IN (98, 99)")),
              6);
    EXPECT_DOUBLE_EQ(onHand(Widget), 15);
    EXPECT_DOUBLE_EQ(averageCost(), 200);
}

// Each kind numbers its own notes in the signed-in company and year: the other kind's and
// another company's or year's numbers are free. The checks speak in their order, the number
// tested as a number before it is looked up.
TEST_F(NoteWindows, NumbersPerKindYearAndCompanyAndChecksInTheirOrder)
{
    // Employee 7 is the one that the wrong name in the employee box is later corrected to.
    add("Employees", {"EmpID", "EmpName", "Status"}, {7, "Sadia", 0});
    // Notes numbered 40 of both kinds in another company and another year.
    for (const auto &[fyId, companyId] : {std::pair{scope().fyid, 2}, std::pair{99, 1}}) {
        // Saved through NoteDocument because the window works in the signed-in company and year.
        // Number 40 is now taken in company 2 and in year 99, but not here.
        for (const NoteDocument::Kind *kind :
             {&NoteDocument::materialIssue(), &NoteDocument::productionNote()}) {
            NoteDocument::Values v;
            v.header.docNo = 40;
            v.header.tranDate = day(5);
            v.locationId = 1;
            v.debitCode = Adjusted;
            v.creditCode = Inventory;
            QString error;
            ASSERT_TRUE(NoteDocument::save(
                *kind, db(), v, {fyId, companyId, 1, QDateTime(day(5), QTime(9, 0)), false},
                &error))
                << error.toStdString();
        }
    }
    // The first number offered is 1 and not 41, so the notes of the other company and year are
    // left out of the count.
    NoteWindow *issues = open(Issues);
    ASSERT_NE(issues, nullptr);
    EXPECT_EQ(issues->DocNo->text(), QStringLiteral("1"));
    typeHeader(issues);
    typeLine(issues, 0, Widget, "1", "0");
    saveNote(issues);
    EXPECT_EQ(issues->DocNo->text(), QStringLiteral("2"));

    NoteWindow *productions = open(Productions);
    EXPECT_EQ(productions->DocNo->text(), QStringLiteral("1")) << "the other kind's 1 is free";
    typeHeader(productions);
    typeLine(productions, 0, Widget, "1", "0");
    // A typed number is taken when it is free, and numbering goes on from it: after 40 the window
    // offers 41.
    productions->DocNo->setText(QStringLiteral("40"));
    saveNote(productions);
    EXPECT_EQ(productions->DocNo->text(), QStringLiteral("41"));

    typeLine(issues, 0, Widget, "1", "0"); // of no value: the voucher's lines are 0.00
    // The fields are made wrong together. The checks stop at the first fault they meet, so which
    // message appears shows their order.
    issues->DocNo->setText(QString());
    issues->TrDate->setDate(parent()->session().FYStart.addDays(-1));
    issues->LocationList->setCurrentIndex(-1);
    issues->EmpList->setEditText(QStringLiteral("Nobody"));
    issues->CodeFrom->setText(QStringLiteral("50001999"));
    issues->CodeTo->clear();
    // Each step first runs its change, then expects the message beside it, and the corrections add
    // up from step to step. "01" is read as the number 1, which exists. "1 OR 1=1" is refused as
    // no number before any look-up. Number 40 passes and lets the date check speak, although the
    // other kind and the other books have a 40.
    expectRefusals(
        issues,
        {
            {[] {}, "Serial number must be a numeric figure."},
            {[&] { issues->DocNo->setText(QStringLiteral("1 OR 1=1")); },
             "Serial number must be a numeric figure."},
            {[&] { issues->DocNo->setText(QStringLiteral("01")); },
             "This Serial No. already exists. Saving this would create duplicate values."},
            {[&] { issues->DocNo->setText(QStringLiteral("40")); },
             "Transaction date cannot be before starting date of financial year."},
            {[&] { issues->TrDate->setDate(parent()->session().FYEnd.addDays(1)); },
             "Transaction date cannot be after ending date of financial year."},
            {[&] { issues->TrDate->setDate(parent()->session().FYEnd); },
             "Select a correct location of inventory."},
            {[&] { issues->LocationList->setCurrentIndex(issues->LocationList->findData(2)); },
             "Select a correct employee or leave it blank if you do not want to save an employee "
             "reference."},
            {[&] { issues->EmpList->setEditText(QStringLiteral("Sadia")); },
             "Select a correct account to be debited."},
            {[&] { issues->CodeFrom->setText(QString::number(Inventory)); },
             "Select a correct account to be credited."},
        });
    // The refused attempts left nothing behind: the count is made up of number 1 of this test and
    // the two issues numbered 40 in the other books.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType = 98")), 3);
    // Any account of the chart may stand on either side, the same one on both.
    issues->CodeTo->setText(QString::number(Inventory));
    const qint64 tranNo = saveNote(issues);
    // The corrections of the list end up in the stored note: number 40, employee 7 and location 2.
    // The total is 0 because the line's rate is 0.
    EXPECT_EQ(rows(QStringLiteral("SELECT DocNo, EmpID, LocationTo, PartyCode, PartyCode2, "
                                  "TrAmount FROM Transactions WHERE TranNo = ?"),
                   {tranNo}),
              QStringLiteral("40|7|2|13001001|13001001|0"));
    EXPECT_EQ(voucherOf(tranNo), (QStringList{"13001001|0.00|", "13001001||0.00"}));

    // A stored note keeps its own number however it is typed; it may not take another's.
    load(issues, tranNo);
    issues->DocNo->setText(QStringLiteral("040"));
    saveNote(issues);
    EXPECT_EQ(stored(tranNo, "DocNo").toInt(), 40);
    // The save left a new note on screen, so the stored one has to be loaded again before it can
    // be edited.
    load(issues, tranNo);
    // Number 1 belongs to the first issue saved above, so this edit would give two notes the same
    // number.
    issues->DocNo->setText(QStringLiteral("1"));
    responder.clear();
    issues->SaveBttn->click();
    EXPECT_EQ(responder.texts(),
              QStringList{"This Serial No. already exists. Saving this would create duplicate "
                          "values."});
}

// An edit that drops a line deletes it, numbers the lines left 1..n, writes the voucher anew
// with the new total and keeps the note's creator.
TEST_F(NoteWindows, EditDroppingALineRewritesLinesAndVoucherAndKeepsTheCreator)
{
    NoteWindow *window = open(Productions);
    ASSERT_NE(window, nullptr);
    typeHeader(window);
    // The lines stand in rows 0, 3 and 5 with empty rows between them. They come to 2 x 10 + 1.5 x
    // 100000 + 0.25 x 8 = 20 + 150000 + 2 = 150022.
    typeLine(window, 0, Widget, "2", "10");
    typeLine(window, 3, Gadget, "1.5", "100000");
    typeLine(window, 5, Widget, "0.25", "8");
    EXPECT_EQ(window->TInc->text(), QStringLiteral("150022.00"));
    const qint64 tranNo = saveNote(window);
    // Kept to show after the edit that the user and the time of creation are still those of the
    // first save.
    const QString added = rows(
        QStringLiteral("SELECT UserAdded, TimeAdded FROM Transactions WHERE TranNo = ?"), {tranNo});
    // The keys of the voucher lines tell lines written anew from lines changed in place, which the
    // amounts alone could not.
    const QString voucherKeys =
        rows(QStringLiteral("SELECT Serial FROM SubTransactions WHERE TranNo = ?"), {tranNo});
    EXPECT_EQ(voucherOf(tranNo), (QStringList{"50001005|150022.00|", "13001001||150022.00"}));

    // Brings the note just saved back on screen, this time as a stored one.
    window->RetBttn->click();
    ASSERT_FALSE(window->NewRec);
    EXPECT_EQ(window->CodeFrom->text(), QString::number(Adjusted));
    EXPECT_EQ(window->AccTo->text(), QStringLiteral("Closing Inventory"));
    EXPECT_EQ(window->SubTran->rowCount(), 500);
    // Takes off the 2 x 10 of the first line. The total has to follow at once, before the save.
    ASSERT_TRUE(window->SubTran->removeRows(0, 1));
    EXPECT_EQ(window->TInc->text(), QStringLiteral("150002.00"));
    saveNote(window);
    // The lines close up: the Gadget, second before, is now number 1 and the remaining Widget
    // number 2.
    EXPECT_EQ(
        rows(QStringLiteral("SELECT Serial, ItemCode, StockIn FROM StockFlow WHERE TranNo = ? "
                            "ORDER BY Serial"),
             {tranNo}),
        QStringLiteral("1|MED010002|1.5 2|MED010001|0.25"));
    EXPECT_EQ(voucherOf(tranNo), (QStringList{"50001005|150002.00|", "13001001||150002.00"}));
    EXPECT_NE(rows(QStringLiteral("SELECT Serial FROM SubTransactions WHERE TranNo = ?"), {tranNo}),
              voucherKeys);
    EXPECT_EQ(rows(QStringLiteral("SELECT UserAdded, TimeAdded FROM Transactions WHERE TranNo = ?"),
                   {tranNo}),
              added);
}

// With automatic posting off, a clerk who may not post who saves or prints an edited posted
// note is asked; No reloads the stored note and writes nothing, Yes saves it unposted.
TEST_F(NoteWindows, RepostQuestionNoWritesNothingYesSavesUnposted)
{
    const std::pair<QString, int> windows[] = {
        {Issues, Rights::PostMaterialIssueNotes},
        {Productions, Rights::PostProductionAndProductionNotes}};
    for (const auto &[name, right] : windows) {
        SCOPED_TRACE(name.toStdString());
        // The right passed in is the one the clerk does without, as the disabled Post button
        // confirms below.
        signInAsClerk(right);
        // Stored as user 1 and posted, so that a change by the clerk would show in UserEdited and
        // Posted.
        NoteDocument::Values v;
        v.header.docNo = 10;
        v.header.tranDate = day(3);
        v.header.desc = QStringLiteral("as stored");
        v.header.posted = true;
        v.locationId = 1;
        v.debitCode = Adjusted;
        v.creditCode = Inventory;
        TradingLine line;
        line.itemCode = Widget;
        line.amounts.quantity = 1;
        line.amounts.rate = 10;
        // Works out the line's amounts from quantity and rate. The line is handed to the save
        // after that, with its amounts filled in.
        ASSERT_TRUE(LineAmounts(line.amounts));
        v.lines = {line};
        const auto saved = NoteDocument::save(
            *NoteDocument::kindOf(name == Issues ? 98 : 99), db(), v,
            {scope().fyid, scope().companyId, 1, QDateTime(day(3), QTime(9, 0)), false});
        ASSERT_TRUE(saved);
        NoteWindow *window = open(name);
        ASSERT_NE(window, nullptr);
        load(window, saved->tranNo);
        EXPECT_FALSE(window->PostBttn->isEnabled());
        // Save, Print and Voucher each save first, so each must ask. As No brings the stored note
        // back, the remarks are edited anew for every button.
        for (QPushButton *button : {window->SaveBttn, window->PrintBill[0], window->PrintBill[1]}) {
            window->Desc->setText(QStringLiteral("edited"));
            responder.clear();
            // Queued before the click, because the question comes up while the click is still
            // being handled.
            responder.answerNext(Messages::Answer::No);
            button->click();
            QTest::qWait(20); // a voucher would print from the timer
            EXPECT_EQ(responder.lastTitle(), QStringLiteral("Save Confirmation"));
            EXPECT_EQ(window->Desc->text(), QStringLiteral("as stored"));
            EXPECT_TRUE(printed.isEmpty());
            // Still the remarks, the editor and the posted mark of the first save.
            EXPECT_EQ(rows(QStringLiteral("SELECT \"Desc\", UserEdited, Posted FROM Transactions "
                                          "WHERE TranNo = ?"),
                           {saved->tranNo}),
                      QStringLiteral("as stored|1|1"));
        }
        window->Desc->setText(QStringLiteral("edited"));
        responder.clear();
        responder.answerNext(Messages::Answer::Yes);
        window->SaveBttn->click();
        // The new remarks are stored, the clerk, user 2, is the last editor, and the posted mark
        // is gone.
        EXPECT_EQ(rows(QStringLiteral("SELECT \"Desc\", UserEdited, Posted FROM Transactions "
                                      "WHERE TranNo = ?"),
                       {saved->tranNo}),
                  QStringLiteral("edited|2|0"));
        ASSERT_TRUE(parent()->closeChildWindow(name));
    }
}

// The issue note's batch list: the item's batches with a balance over every location, a
// batch used up hidden, one gone below zero shown, earliest expiry first. A typed batch must be
// one of the line's item's, as the balances stand for the note on screen; a typed item code is
// matched whole, a trailing "*" being no pattern, and takes no tax rates.
TEST_F(NoteWindows, BatchListAndTypedCodes)
{
    // Only the Widget's batches belong in its list. EARLY comes in at two locations, 3 and 2
    // pieces, and must show one balance of 5. G7 expires before all of them but is the Gadget's.
    purchase(Widget, QStringLiteral("LATE"), 5, 500, 1, QStringLiteral("2031-03-31"));
    purchase(Widget, QStringLiteral("EARLY"), 3, 300, 1, QStringLiteral("2029-01-31"));
    purchase(Widget, QStringLiteral("EARLY"), 2, 200, 2, QStringLiteral("2029-01-31"));
    purchase(Widget, QStringLiteral("USED"), 4, 400, 1, QStringLiteral("2028-01-31"));
    purchase(Widget, QStringLiteral("SHORT"), 1, 100, 1, QStringLiteral("2030-01-31"));
    purchase(Gadget, QStringLiteral("G7"), 10, 100, 1, QStringLiteral("2027-01-31"));
    NoteWindow *issues = open(Issues);
    ASSERT_NE(issues, nullptr);
    typeHeader(issues);
    // Taking 4 from USED leaves 0, and taking 3 from SHORT, which had 1, leaves -2. That gives the
    // list one batch to hide and one below zero to show.
    typeLine(issues, 0, Widget, "4", "100");
    ASSERT_TRUE(type(issues, 0, NoteWindow::BatchNoCol, QStringLiteral("USED")));
    typeLine(issues, 1, Widget, "3", "100");
    ASSERT_TRUE(type(issues, 1, NoteWindow::BatchNoCol, QStringLiteral("SHORT")));
    saveNote(issues);

    EXPECT_FALSE(type(issues, 0, NoteWindow::ItemCodeCol, QStringLiteral("MED01000*")));
    issues->Grid->discardOpenEditor();
    // Typed in small letters, the code still finds the item, and the line gets the code as it is
    // stored.
    ASSERT_TRUE(type(issues, 0, NoteWindow::ItemCodeCol, QStringLiteral("med010001")));
    EXPECT_EQ(issues->SubTran->value(0, "ItemCode").toString(), Widget);
    EXPECT_EQ(issues->SubTran->value(0, "Tax1Rate").toDouble(), 0) << "a typed code's rates";
    // The bills brought in 5 + 3 + 2 + 4 + 1 = 15 pieces for 1500, which makes 100 each.
    EXPECT_DOUBLE_EQ(issues->SubTran->value(0, "Rate").toDouble(), 100)
        << "the average cost recomputed when the window opened";
    // The list comes up when the batch cell is opened for editing, so the cell is made current and
    // edited by hand here instead of through type.
    const QModelIndex batch = issues->SubTran->index(0, NoteWindow::BatchNoCol);
    issues->Grid->setCurrentIndex(batch);
    issues->Grid->edit(batch);
    QListWidget *list = issues->BatchList;
    ASSERT_TRUE(list->isVisible());
    QStringList entries;
    for (int row = 0; row < list->count(); ++row)
        entries << list->item(row)->text();
    EXPECT_EQ(entries, (QStringList{"Batch EARLY - Expiry 2029-01-31 - Balance 5",
                                    "Batch SHORT - Expiry 2030-01-31 - Balance -2",
                                    "Batch LATE - Expiry 2031-03-31 - Balance 5"}));
    // Down moves from the cell's editor into the list. Return on the third entry then fills in the
    // batch together with its expiry.
    QTest::keyClick(issues->Grid->openEditor(), Qt::Key_Down);
    list->setCurrentRow(2);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(issues->SubTran->value(0, "BatchNo").toString(), QStringLiteral("LATE"));
    EXPECT_EQ(issues->SubTran->value(0, "Expiry").toString(), QStringLiteral("2031-03-31"));
    issues->Grid->discardOpenEditor();

    EXPECT_FALSE(type(issues, 0, NoteWindow::BatchNoCol, QStringLiteral("G7")))
        << "another item's batch";
    issues->Grid->discardOpenEditor();
    // No batch of this name has come in yet, so it is refused. The same name is taken further
    // down, once a production note has brought it in.
    EXPECT_FALSE(type(issues, 0, NoteWindow::BatchNoCol, QStringLiteral("NEW")));
    issues->Grid->discardOpenEditor();

    // A batch a production note brings in counts for the next issue note.
    NoteWindow *productions = open(Productions);
    typeHeader(productions);
    typeLine(productions, 0, Widget, "6", "100");
    ASSERT_TRUE(type(productions, 0, NoteWindow::BatchNoCol, QStringLiteral("NEW")));
    // Typed with the day first, the expiry is stored with the year first, as the issue note shows
    // below with 2032-12-31.
    ASSERT_TRUE(type(productions, 0, NoteWindow::ExpiryCol, QStringLiteral("31-12-2032")));
    // A production note brings batches in and has no list to choose them from.
    EXPECT_EQ(productions->BatchList, nullptr);
    saveNote(productions);
    // Clears the half-typed line, so that item and batch are entered on a fresh note that knows
    // the new batch.
    issues->CancelBttn->click();
    ASSERT_TRUE(type(issues, 0, NoteWindow::ItemCodeCol, Widget));
    ASSERT_TRUE(type(issues, 0, NoteWindow::BatchNoCol, QStringLiteral("new")));
    EXPECT_EQ(issues->SubTran->value(0, "BatchNo").toString(), QStringLiteral("NEW"));
    EXPECT_EQ(issues->SubTran->value(0, "Expiry").toString(), QStringLiteral("2032-12-31"));
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
}

// The production note's list offers the active items that have their sub-category, its category
// and a brand, naming the brand (but "None") and narrowing by the text with the brand; a pick
// describes the line by the item's name alone. The issue note offers every active item.
TEST_F(NoteWindows, ProductionNotesOfferTheBrandedItems)
{
    add("Brands", {"BrandID", "BrandName"}, {2, "Acme"});
    // The Widget gets the brand just added and the Gadget brand 1, the "None" whose name the list
    // leaves out.
    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE StockLevel3 SET BrandID = CASE ItemCode WHEN ? "
                                         "THEN 2 ELSE 1 END"),
                          {Widget}));
    const QStringList columns = {"ItemCode", "ItemName", "Unit",     "ValuationCost2",
                                 "Status",   "CatID",    "SubCatID", "BrandID"};
    // Each of these items misses one condition: MED010003 names sub-category MED09, which is not
    // stored, MED010004 names brand 7, which is not stored either, and MED010005 has Status 1 and
    // so is not active.
    add("StockLevel3", columns, {"MED010003", "Loose", "Pcs", 1.0, 0, "MED", "MED09", 2});
    add("StockLevel3", columns, {"MED010004", "Unbranded", "Pcs", 1.0, 0, "MED", "MED01", 7});
    add("StockLevel3", columns, {"MED010005", "Retired", "Pcs", 1.0, 1, "MED", "MED01", 2});
    // Opens the item cell of the first row, types if there is something to type, and returns the
    // list as shown. The editor stays open, so callers close it or pick from the list.
    auto offered = [](NoteWindow *window, const QString &typed) {
        const QModelIndex code = window->SubTran->index(0, NoteWindow::ItemCodeCol);
        window->Grid->setCurrentIndex(code);
        window->Grid->edit(code);
        if (!typed.isEmpty())
            QTest::keyClicks(window->Grid->openEditor(), typed);
        QStringList entries;
        for (int row = 0; row < window->Grid->pickList()->count(); ++row)
            entries << window->Grid->pickList()->item(row)->text();
        return entries;
    };
    NoteWindow *productions = open(Productions);
    ASSERT_NE(productions, nullptr);
    EXPECT_EQ(offered(productions, QString()),
              (QStringList{"MED010001  Widget  (Acme)", "MED010002  Gadget"}));
    productions->Grid->discardOpenEditor();
    // The entry for the Gadget does not show "None", yet the text finds it, as the search runs
    // over the brand as well as over what is displayed.
    EXPECT_EQ(offered(productions, QStringLiteral("(none")), QStringList{"MED010002  Gadget"});
    productions->Grid->discardOpenEditor();
    EXPECT_EQ(offered(productions, QStringLiteral("acme")),
              QStringList{"MED010001  Widget  (Acme)"});
    productions->Grid->pickList()->setFocus();
    productions->Grid->pickList()->setCurrentRow(0);
    QTest::keyClick(productions->Grid->pickList(), Qt::Key_Return);
    EXPECT_EQ(productions->SubTran->value(0, "ItemCode").toString(), Widget);
    // The list showed "(Acme)" after the name, but the line must get the name without it.
    EXPECT_EQ(productions->SubTran->value(0, "ItemName").toString(), QStringLiteral("Widget"));

    NoteWindow *issues = open(Issues);
    ASSERT_NE(issues, nullptr);
    // The missing sub-category and brand do not matter here; only MED010005 is left out, for its
    // status.
    EXPECT_EQ(offered(issues, QString()),
              (QStringList{"MED010001  (Widget)", "MED010002  (Gadget)", "MED010003  (Loose)",
                           "MED010004  (Unbranded)"}));
    issues->Grid->discardOpenEditor();
}

// Delete asks, then removes the note with its lines and voucher: the stock and the ledgers are
// as before it.
TEST_F(NoteWindows, DeleteRevertsStockAndLedgers)
{
    purchase(Widget, QStringLiteral("B1"), 50, 5000);
    NoteWindow *window = open(Issues);
    ASSERT_NE(window, nullptr);
    typeHeader(window);
    typeLine(window, 0, Widget, "20", "100");
    ASSERT_TRUE(type(window, 0, NoteWindow::BatchNoCol, QStringLiteral("B1")));
    const qint64 tranNo = saveNote(window);
    // Balances of the accounts over the issues that count, posted and not cancelled. TOTAL gives 0
    // where SUM would give null, so an account with credits alone still has a figure.
    const QString ledger = QStringLiteral(
        "SELECT S.AccCode, TOTAL(S.Debit) - TOTAL(S.Credit) FROM SubTransactions AS S JOIN "
        "Transactions AS T ON T.TranNo = S.TranNo WHERE T.Posted = 1 AND T.Cancel = 0 AND "
        "T.TranType = 98 GROUP BY S.AccCode ORDER BY S.AccCode");
    // The 20 pieces at 100 move 2000 from closing inventory to the adjustment account.
    EXPECT_EQ(rows(ledger), QStringLiteral("13001001|-2000 50001005|2000"));
    EXPECT_DOUBLE_EQ(onHand(Widget), 30);

    load(window, tranNo);
    responder.clear();
    responder.answerNext(Messages::Answer::No);
    window->DelBttn->click();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Delete Confirmation"));
    EXPECT_EQ(responder.lastText(),
              QStringLiteral("Are you sure, you want to delete this transaction, Serial No. 1? "
                             "Deleting this transaction will remove all the ledger entries in "
                             "accounts relating to this transaction."));
    // After No nothing has changed: the note still holds back its 20 of the 50 pieces.
    EXPECT_DOUBLE_EQ(onHand(Widget), 30);
    responder.answerNext(Messages::Answer::Yes);
    window->DelBttn->click();
    EXPECT_DOUBLE_EQ(onHand(Widget), 50);
    // With its lines gone no account is left to group, so the result is empty and not a row of
    // zeros.
    EXPECT_EQ(rows(ledger), QString());
    for (const char *table : {"Transactions", "StockFlow", "SubTransactions"})
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TranNo = ?")
                            .arg(QLatin1String(table)),
                        {tranNo}),
                  0)
            << table;
    EXPECT_TRUE(window->NewRec);
    // The deleted note's number is free again and is the first to be offered.
    EXPECT_EQ(window->DocNo->text(), QStringLiteral("1"));
}

// The search windows list their own kind of the year and company and search by number (a
// number only), reference, remarks and amount; they open a note only with the browse right.
TEST_F(NoteWindows, SearchWindowsFindAndOpenNotes)
{
    NoteWindow *issues = open(Issues);
    ASSERT_NE(issues, nullptr);
    // The two references differ in the case of their letters, so that the search for "REQ" below
    // shows that case does not count.
    for (const char *reference : {"REQ-12", "req-3"}) {
        typeHeader(issues);
        typeLine(issues, 0, Widget, "1", "10");
        issues->D1->setText(QString::fromLatin1(reference));
        issues->Desc->setText(QStringLiteral("Mixing room"));
        saveNote(issues);
    }
    NoteWindow *productions = open(Productions);
    typeHeader(productions);
    typeLine(productions, 0, Widget, "1", "10");
    saveNote(productions);

    FindNotes search(NoteDocument::materialIssue(), issues);
    EXPECT_EQ(search.windowTitle(), QStringLiteral("Find Material Issue Notes"));
    ASSERT_EQ(search.TranRst->rowCount(), 2) << "only its own kind";
    EXPECT_EQ(search.TranGrid->model()->headerData(2, Qt::Horizontal).toString(),
              QStringLiteral("Requisition No."));
    // The list shows the location by its name. The notes were written at location 1, which
    // typeHeader takes by default.
    EXPECT_EQ(search.TranGrid->model()->index(0, 4).data().toString(),
              QStringLiteral("Main Store"));
    search.ColList->setCurrentIndex(0);
    // Not a whole number, so the serial number search refuses it and leaves the list as it was.
    search.ValueBox->setText(QStringLiteral("12a"));
    search.FindBttn->click();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Find"));
    EXPECT_EQ(responder.lastText(), QStringLiteral("Give serial no. to find."));
    EXPECT_EQ(search.TranRst->rowCount(), 2);
    search.ColList->setCurrentIndex(2);
    search.ValueBox->setText(QStringLiteral("REQ"));
    search.FindBttn->click();
    EXPECT_EQ(search.TranRst->rowCount(), 2) << "anywhere, any case";
    // Found in the middle of "REQ-12" but nowhere in "req-3", so the search does not start at the
    // beginning of the text.
    search.ValueBox->setText(QStringLiteral("q-1"));
    search.FindBttn->click();
    ASSERT_EQ(search.TranRst->rowCount(), 1);
    // An empty value is refused too, and the message names the chosen column.
    search.ValueBox->clear();
    search.FindBttn->click();
    EXPECT_EQ(responder.lastText(), QStringLiteral("Give requisition no. to find."));
    search.TranGrid->setCurrentIndex(search.TranGrid->model()->index(0, 0));
    responder.clear();
    // Loads the one hit into the window that the search was opened for.
    search.openCurrent();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    EXPECT_FALSE(issues->NewRec);
    EXPECT_EQ(issues->D1->text(), QStringLiteral("REQ-12"));

    FindNotes productionSearch(NoteDocument::productionNote(), productions);
    EXPECT_EQ(productionSearch.windowTitle(), QStringLiteral("Find Production notes"));
    EXPECT_EQ(productionSearch.TranRst->rowCount(), 1);
    // The same column is called a reference on a production note, and the message follows the
    // kind.
    productionSearch.ColList->setCurrentIndex(2);
    productionSearch.FindBttn->click();
    EXPECT_EQ(responder.lastText(), QStringLiteral("Give reference no. to find."));

    // As in the posting test, the right named is the one withheld from the clerk. The list can
    // still be filled, but opening a note from it is refused.
    signInAsClerk(Rights::BrowseProductionAndProductionNotes);
    NoteWindow *window = open(Productions);
    FindNotes refused(NoteDocument::productionNote(), window);
    refused.TranGrid->setCurrentIndex(refused.TranGrid->model()->index(0, 0));
    responder.clear();
    refused.openCurrent();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Not Allowed"));
    // Still a new note, so the refusal came before anything was loaded.
    EXPECT_TRUE(window->NewRec);
}

// Print saves and shows the printed note of the saved note; Voucher saves and prints its voucher
// from the timer; Ctrl+P prints a production note.
TEST_F(NoteWindows, PrintVoucherAndCtrlP)
{
    purchase(Widget, QStringLiteral("B1"), 10, 500);
    NoteWindow *issues = open(Issues);
    ASSERT_NE(issues, nullptr);
    typeHeader(issues, Adjusted, Inventory, 2);
    issues->D1->setText(QStringLiteral("REQ-9"));
    // Typed in the third row with the ones above it empty. The line comes to 3 x 1234.50 =
    // 3703.50, printed with a thousands separator.
    typeLine(issues, 2, Widget, "3", "1234.5");
    ASSERT_TRUE(type(issues, 2, NoteWindow::BatchNoCol, QStringLiteral("B1")));
    issues->CancelOption->setChecked(true);
    // The first button prints the note during the click, so no wait is needed here. The voucher
    // from the second button comes from the timer and has to be awaited.
    issues->PrintBill[0]->click();
    ASSERT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printedTitles.value(0), QStringLiteral("Material Issue Note"));
    const QStringList form = printed[0][0].texts();
    for (const char *text : {"MATERIAL ISSUE NOTE", "Requisition No.", "REQ-9", "Shop", "Widget",
                             "CANCELLED", "3.00", "1,234.50", "3,703.50"})
        EXPECT_TRUE(form.contains(QString::fromLatin1(text))) << text;
    EXPECT_TRUE(issues->NewRec);
    EXPECT_FALSE(parent()->VoucherRst.isOpen());

    // Printing saved the note and left a new one on screen, so header and line are typed again.
    typeHeader(issues);
    typeLine(issues, 0, Widget, "2", "10");
    ASSERT_TRUE(type(issues, 0, NoteWindow::BatchNoCol, QStringLiteral("B1")));
    issues->PrintBill[1]->click();
    ASSERT_TRUE(waitFor([this] { return printed.size() == 2; }));
    const QStringList voucher = printed[1][0].texts();
    EXPECT_TRUE(voucher.contains(QStringLiteral("MATERIAL ISSUE VOUCHER")));
    EXPECT_TRUE(voucher.contains(QStringLiteral("Closing Inventory")));
    EXPECT_TRUE(issues->NewRec);

    NoteWindow *productions = open(Productions);
    typeHeader(productions);
    typeLine(productions, 0, Gadget, "4", "25");
    // The shortcut is sent to the grid, where an operator's focus is while typing lines.
    productions->Grid->setFocus();
    QTest::keyClick(productions->Grid, Qt::Key_P, Qt::ControlModifier);
    ASSERT_TRUE(waitFor([this] { return printed.size() == 3; }));
    EXPECT_EQ(printedTitles.value(2), QStringLiteral("Production Note"));
    const QStringList note = printed[2][0].texts();
    // 4 pieces at 25 make the 100.00 looked for here.
    for (const char *text : {"PRODUCTION NOTE", "Reference No.", "Gadget", "4.00", "100.00"})
        EXPECT_TRUE(note.contains(QString::fromLatin1(text))) << text;
    typeHeader(productions);
    typeLine(productions, 0, Gadget, "4", "25");
    productions->PrintBill[1]->click();
    ASSERT_TRUE(waitFor([this] { return printed.size() == 4; }));
    EXPECT_TRUE(printed[3][0].texts().contains(QStringLiteral("PRODUCTION VOUCHER")));
}

// A save that fails in the data file says so under "Cannot Save", writes nothing and leaves the
// note on screen as it was.
TEST_F(NoteWindows, FailingSaveLeavesTheFileAndTheWindowAsTheyWere)
{
    NoteWindow *window = open(Productions);
    ASSERT_NE(window, nullptr);
    typeHeader(window);
    typeLine(window, 0, Widget, "2", "10");
    // The trigger stops the first voucher line. RAISE(ABORT) undoes no more than the failing
    // statement, so any header or stock rows written before it have to be taken back by the save
    // itself.
    ASSERT_TRUE(db().exec(QStringLiteral("CREATE TRIGGER NoVoucher BEFORE INSERT ON "
                                         "SubTransactions BEGIN SELECT RAISE(ABORT, 'disk full'); "
                                         "END")));
    // One text with both counts, read after the trigger is in place and before the click, to be
    // compared as a whole.
    const QString before = rows(QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM Transactions) || ':' || (SELECT COUNT(*) FROM StockFlow)"));
    window->SaveBttn->click();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Save"));
    EXPECT_TRUE(responder.lastText().contains(QStringLiteral("disk full")));
    EXPECT_EQ(rows(QStringLiteral("SELECT (SELECT COUNT(*) FROM Transactions) || ':' || (SELECT "
                                  "COUNT(*) FROM StockFlow)")),
              before);
    EXPECT_TRUE(window->NewRec);
    EXPECT_EQ(window->SubTran->value(0, "ItemCode").toString(), Widget);
    EXPECT_EQ(window->CodeFrom->text(), QString::number(Adjusted));
    // The button must come back, so that the operator can try the same note again.
    EXPECT_TRUE(window->SaveBttn->isEnabled());
}

// The header as the operator meets it in both windows: the reference box selects its whole text
// when entered, by a click as by Tab; an account's name is not typed, but Tab stops on it, and
// Enter in its code box, or a pick from the account list, goes on to it; the posted mark shows
// as a disabled "Posted " box that follows the Post button.
TEST_F(NoteWindows, HeaderEntryAccountNamesAndThePostedBox)
{
    for (const QString &name : {Issues, Productions}) {
        SCOPED_TRACE(name.toStdString());
        NoteWindow *window = open(name);
        ASSERT_NE(window, nullptr);
        window->D1->setText(QStringLiteral("REQ-7"));
        expectSelectsAllOnEntry(window->D1);

        expectTabOrder(
            {window->CodeFrom, window->AccFrom, window->CodeTo, window->AccTo, window->Desc});
        EXPECT_TRUE(window->AccFrom->isReadOnly());
        EXPECT_TRUE(window->AccTo->isReadOnly());
        window->CodeFrom->setFocus();
        // Emptied first, because keys are sent one by one and would otherwise be added to a code
        // already there.
        window->CodeFrom->clear();
        QTest::keyClicks(window->CodeFrom, QString::number(Inventory));
        QTest::keyClick(window->CodeFrom, Qt::Key_Return);
        EXPECT_TRUE(window->AccFrom->hasFocus()) << "after Enter";
        EXPECT_FALSE(window->AccFrom->text().isEmpty());
        window->CodeTo->setFocus();
        window->CodeTo->clear();
        // A word instead of a number searches the account names and brings up the list, where
        // "Adjusted" leads to 50001005.
        QTest::keyClicks(window->CodeTo, QStringLiteral("Adjusted"));
        ASSERT_TRUE(window->AccCodeList->isVisible());
        // Down moves from the box into the list and Return takes the entry, which fills in both
        // the code and the name.
        QTest::keyClick(window->CodeTo, Qt::Key_Down);
        QTest::keyClick(window->AccCodeList, Qt::Key_Return);
        EXPECT_EQ(window->CodeTo->text(), QString::number(Adjusted));
        EXPECT_EQ(window->AccTo->text(), QStringLiteral("Cost of Inventory Adjusted"));
        EXPECT_TRUE(window->AccTo->hasFocus()) << "after the pick";

        EXPECT_TRUE(window->PostOpt->isVisibleTo(window));
        EXPECT_FALSE(window->PostOpt->isEnabled());
        EXPECT_EQ(window->PostOpt->text(), QStringLiteral("Posted "));
        // The place of the box is given in twips and has to match after conversion to pixels.
        EXPECT_EQ(window->PostOpt->x(), twipsToPixels(10680));
        EXPECT_TRUE(window->PostOpt->isChecked()) << "posting is automatic";
        // The new note is posted from the start, so this click takes the mark off, and it must do
        // so without a question.
        window->PostBttn->click();
        EXPECT_FALSE(window->PostOpt->isChecked());
        EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    }
}

// The store menu opens both windows; the drill-down opens a note of each kind in its window.
TEST_F(NoteWindows, MenuAndDrillDownOpenTheWindows)
{
    const std::tuple<int, QString, int> entries[] = {{30, Issues, 98}, {40, Productions, 99}};
    for (const auto &[entry, name, kind] : entries) {
        SCOPED_TRACE(name.toStdString());
        parent()->menuEntry(QStringLiteral("AdjMod"), entry);
        auto *window = qobject_cast<NoteWindow *>(parent()->childWindow(name));
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowTitle(), window->kind().caption);
        typeHeader(window);
        typeLine(window, 0, Widget, "1", "10");
        const qint64 tranNo = saveNote(window);
        // With the window closed, openDocument has to open it itself; a window left open could
        // hide that it did not.
        ASSERT_TRUE(parent()->closeChildWindow(name));
        ASSERT_TRUE(parent()->openDocument(tranNo, kind, DrillSide::Stock));
        window = qobject_cast<NoteWindow *>(parent()->childWindow(name));
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->TranNo->text(), QString::number(tranNo));
        // The note is shown as a stored one, so saving it now would edit it and not add a second.
        EXPECT_FALSE(window->NewRec);
    }
}

} // namespace
} // namespace meridex
