#include "documents/common/documentlines.h"
#include "documents/common/documentstestdata.h"
#include "documents/common/documentwindowfixture.h"
#include "documents/common/linegrid.h"
#include "documents/production/billofmaterial.h"
#include "documents/production/billofmaterialwindow.h"
#include "documents/production/findbillmaterial.h"
#include "base/clock.h"
#include "base/documentkinds.h"
#include "platform/db/starterrows.h"
#include "platform/ui/pagedquerymodel.h"
#include "shell/parent.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

namespace meridex {
namespace {

const QString Window = QStringLiteral("BillofMaterial");

// Signed in as the administrator with a product, a scrap item and two components: Widget
// valued at weighted average from a posted purchase of 10 for 50.00 (5.00 once the costs are
// recomputed), Gadget at a set cost of 12.50. A bill numbered 7 was saved in another company's
// later year.
class BillOfMaterialWindow : public DocumentWindowFixture
{
protected:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        add("StockLevel1", {"CatID", "CatName"}, {"MED", "Medicines"});
        const QStringList columns = {"ItemCode",       "ItemName", "Unit", "ValuationType",
                                     "ValuationCost2", "Status",   "CatID"};
        add("StockLevel3", columns, {"MED010001", "Widget", "Pcs", 1, 0.0, 0, "MED"});
        add("StockLevel3", columns, {"MED010002", "Gadget", "Pcs", 0, 12.5, 0, "MED"});
        add("StockLevel3", columns, {"FIN0001", "Syrup 100 ml", "Btl", 0, 0.0, 0, "MED"});
        add("StockLevel3", columns, {"SCR0001", "Glass scrap", "Kg", 0, 0.0, 0, "MED"});
        const QDate day = financialYearStartFor(Clock::today()).addDays(1);
        QSqlQuery header = db().query(
            QStringLiteral("INSERT INTO Transactions (DocNo, DocNo2, TranDate, TranType, FYID, "
                           "CompanyID, Posted, Cancel, InvLedger, UserAdded, UserEdited) VALUES "
                           "(1, 1, ?, 21, ?, ?, 1, 0, 0, 1, 1)"),
            {day.toString(Qt::ISODate), parent()->session().FYID, parent()->session().CompanyID});
        ASSERT_TRUE(header.isActive());
        add("StockFlow", {"TranNo", "Serial", "ItemCode", "StockIn", "ItemValue", "LocationID"},
            {header.lastInsertId(), 1, "MED010001", 10.0, 50.0, 1});
        mOther = saveBill(7, QStringLiteral("FIN0001"), QStringLiteral("Syrup 100 ml"),
                          QStringLiteral("Kept elsewhere"), parent()->session().FYID + 1,
                          parent()->session().CompanyID + 1);
        loadCachedLists(true);
    }

    // A bill for 10 of product, one Gadget a batch, saved through the core entry as another
    // signed-in company and year would.
    qint64 saveBill(qint64 docNo, const QString &product, const QString &name,
                    const QString &remarks, int fyId, int companyId)
    {
        BillOfMaterial::Values v;
        v.docNo = docNo;
        v.productCode = product;
        v.productName = name;
        v.productQuantity = QStringLiteral("10");
        v.remarks = remarks;
        v.labour = 7;
        TradingLine line;
        line.itemCode = QStringLiteral("MED010002");
        line.itemName = QStringLiteral("Gadget");
        line.amounts.quantity = 1;
        line.amounts.rate = 12.5;
        EXPECT_TRUE(LineAmounts(line.amounts));
        v.lines = {line};
        QString error;
        const auto saved =
            BillOfMaterial::save(db(), v, {fyId, companyId, 1, Clock::now(), false}, &error);
        EXPECT_TRUE(saved) << error.toStdString();
        return saved ? saved->tranNo : 0;
    }

    // The window as the store menu's "Bill of Materials" opens it.
    BillofMaterial *open()
    {
        parent()->menuEntry(QStringLiteral("AdjMod"), 26);
        auto *window = qobject_cast<BillofMaterial *>(parent()->childWindow(Window));
        EXPECT_NE(window, nullptr);
        return window;
    }

    static bool type(BillofMaterial *window, int row, int column, const QString &text)
    {
        return storeCell(window->Grid, window->SubTran, row, column, text);
    }

    // Takes the first item the product list offers for text into the code box, as the operator
    // does: typing the text, Down into the list, Enter.
    void pickProduct(BillofMaterial *window, QLineEdit *code, const QString &text)
    {
        parent()->activateWindow();
        QApplication::setActiveWindow(parent());
        ASSERT_TRUE(QTest::qWaitForWindowActive(parent()));
        code->setFocus();
        ASSERT_TRUE(code->hasFocus());
        code->clear();
        QTest::keyClicks(code, text);
        ASSERT_TRUE(window->ProductList->isVisible());
        QTest::keyClick(code, Qt::Key_Down);
        QTest::keyClick(window->ProductList, Qt::Key_Return);
    }

    QString rows(const QString &sql, const QVariantList &params = {})
    {
        return TestData::rowsOf(db(), sql, params).join(u' ');
    }

    qint64 mOther = 0;
};

// A bill typed as the operator does: numbered one above the bill of the other company's year,
// the product's name and unit from the catalogue, components at the average costs recomputed as
// the window opened, the totals and words following every change; saved at shares 60/40 as an
// unposted, cancelled recipe outside stock, after which the window holds the next new bill and
// "Retrieve Last Saved" shows the saved one again.
TEST_F(BillOfMaterialWindow, TypedBillIsSavedAndRetrieved)
{
    BillofMaterial *window = open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->DocNo->text(), QStringLiteral("8"));
    EXPECT_EQ(window->SubTran->rowCount(), 500);
    const QStringList defaults = {window->QtyBox->text(),  window->QtyBox2->text(),
                                  window->CostRt1->text(), window->CostRt2->text(),
                                  window->Labour->text(),  window->FOH->text(),
                                  window->TExc->text(),    window->TotalCost->text()};
    EXPECT_EQ(defaults, QStringList({"1", "1", "100", "0", "0.00", "0.00", "0.00", "0.00"}));
    EXPECT_FALSE(window->TrDate->isVisibleTo(window));
    EXPECT_FALSE(window->PostBttn->isVisibleTo(window));

    // A code typed in full names its item and leaves the unit as it is; an item picked from the
    // list brings its unit.
    window->ICode->setText(QStringLiteral("fin0001"));
    EXPECT_EQ(window->IName->text(), QStringLiteral("Syrup 100 ml"));
    EXPECT_EQ(window->UnitBox->text(), QString());
    window->ICode2->setText(QStringLiteral("SCR0001"));
    EXPECT_EQ(window->IName2->text(), QStringLiteral("Glass scrap"));
    EXPECT_EQ(window->UnitBox2->text(), QString());
    pickProduct(window, window->ICode, QStringLiteral("syrup"));
    EXPECT_EQ(window->ICode->text(), QStringLiteral("FIN0001"));
    EXPECT_EQ(window->UnitBox->text(), QStringLiteral("Btl"));
    pickProduct(window, window->ICode2, QStringLiteral("scrap"));
    EXPECT_EQ(window->UnitBox2->text(), QStringLiteral("Kg"));
    window->ICode2->setText(QStringLiteral("MED010002")); // the unit stays the picked one
    EXPECT_EQ(window->IName2->text(), QStringLiteral("Gadget"));
    EXPECT_EQ(window->UnitBox2->text(), QStringLiteral("Kg"));
    window->ICode2->setText(QStringLiteral("SCR0001"));
    window->QtyBox->setText(QStringLiteral("10"));
    window->CostRt1->setText(QStringLiteral("60"));
    window->CostRt2->setText(QStringLiteral("40"));
    ASSERT_TRUE(type(window, 0, BillofMaterial::ItemCodeCol, QStringLiteral("MED010001")));
    ASSERT_TRUE(type(window, 0, BillofMaterial::PacksCol, QStringLiteral("4")));
    ASSERT_TRUE(type(window, 3, BillofMaterial::ItemCodeCol, QStringLiteral("MED010002")));
    ASSERT_TRUE(type(window, 3, BillofMaterial::PacksCol, QStringLiteral("2")));
    EXPECT_DOUBLE_EQ(window->SubTran->value(0, "Rate").toDouble(), 5);
    EXPECT_DOUBLE_EQ(window->SubTran->value(3, "GrossAmt").toDouble(), 25);
    EXPECT_EQ(window->TExc->text(), QStringLiteral("45.00"));
    window->Labour->setText(QStringLiteral("30"));
    window->FOH->setText(QStringLiteral("10"));
    EXPECT_EQ(window->TotalCost->text(), QStringLiteral("85.00"));
    EXPECT_TRUE(window->AmtWords->text().startsWith(parent()->session().CurrencyName + u' '));
    EXPECT_TRUE(window->AmtWords->text().endsWith(QStringLiteral(" and 00/100 only.")));
    window->Desc->setText(QStringLiteral("Standard batch"));

    window->SaveBttn->click();
    ASSERT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    const qint64 tranNo = window->SavedTranNo;
    EXPECT_EQ(rows(QStringLiteral("SELECT DocNo, text1, text2, text3, text4, text6, "
                                  "AdditionalTax, Carriage, Numeric1, Numeric2, Discount, Tax1, "
                                  "Tax2, TrAmount, \"Desc\", CompanyID, Posted, Cancel, InvLedger "
                                  "FROM Transactions WHERE TranNo = ?"),
                   {tranNo}),
              QStringLiteral("8|FIN0001|Syrup 100 ml|Btl|SCR0001|Kg|10|1|60|40|45|30|10|85|"
                             "Standard batch|1|0|1|1"));
    // A line keeps its quantity per batch in StockOut, Packs and PackPcs 1.
    EXPECT_EQ(rows(QStringLiteral("SELECT Serial, ItemCode, StockOut, Packs, PackPcs, Rate, "
                                  "LocationID FROM StockFlow WHERE TranNo = ? ORDER BY Serial"),
                   {tranNo}),
              QStringLiteral("1|MED010001|4|1|1|5|1 2|MED010002|2|1|1|12.5|1"));
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM SubTransactions WHERE TranNo = ?"), {tranNo}),
        0);
    EXPECT_TRUE(window->NewRec);
    EXPECT_EQ(window->DocNo->text(), QStringLiteral("9"));
    EXPECT_EQ(window->ICode->text(), QString());
    EXPECT_EQ(window->CostRt1->text(), QStringLiteral("100"));

    window->RetBttn->click();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    EXPECT_FALSE(window->NewRec);
    const QStringList shown = {
        window->DocNo->text(),   window->ICode->text(),     window->IName->text(),
        window->UnitBox->text(), window->ICode2->text(),    window->IName2->text(),
        window->QtyBox->text(),  window->QtyBox2->text(),   window->CostRt1->text(),
        window->CostRt2->text(), window->Labour->text(),    window->FOH->text(),
        window->TExc->text(),    window->TotalCost->text(), window->Desc->text()};
    EXPECT_EQ(shown,
              QStringList({"8", "FIN0001", "Syrup 100 ml", "Btl", "SCR0001", "Glass scrap", "10",
                           "1", "60", "40", "30.00", "10.00", "45.00", "85.00", "Standard batch"}));
    EXPECT_EQ(window->SubTran->value(1, "ItemCode").toString(), QStringLiteral("MED010002"));
    EXPECT_EQ(window->SubTran->index(0, BillofMaterial::PacksCol).data().toString(),
              QStringLiteral("4.00"))
        << "the quantity shown is the one stored";
    EXPECT_EQ(window->SubTran->index(1, BillofMaterial::GrossAmtCol).data().toString(),
              QStringLiteral("25.00"));
    EXPECT_EQ(window->SubTran->rowCount(), 500);
    EXPECT_FALSE(window->edited());
}

// The save's checks through the window, each correction bringing on the next refusal in order;
// nothing is written until the shares make 100 percent.
TEST_F(BillOfMaterialWindow, RefusalsComeInOrder)
{
    BillofMaterial *window = open();
    ASSERT_NE(window, nullptr);
    const QString before = rows(QStringLiteral("SELECT * FROM Transactions ORDER BY TranNo"));
    expectRefusals(
        window,
        {{[window] { window->DocNo->clear(); },
          QStringLiteral("Serial number must be a numeric figure.")},
         {[window] { window->DocNo->setText(QStringLiteral("7")); },
          QStringLiteral(
              "This Serial No. already exists. Saving this would create duplicate values.")},
         {[window] { window->DocNo->setText(QStringLiteral("8")); },
          QStringLiteral("Select a correct product name from inventory.")},
         {[window] {
              window->ICode->setText(QStringLiteral("FIN0001"));
              window->QtyBox2->setText(QStringLiteral("0"));
          },
          QStringLiteral("Give a positive value for quantity.")},
         {[window] {
              window->QtyBox2->setText(QStringLiteral("1"));
              window->CostRt1->setText(QStringLiteral("120"));
              window->CostRt2->setText(QStringLiteral("-20"));
          },
          QStringLiteral("Give a positive value for cost ratio.")},
         {[window] {
              window->CostRt1->setText(QStringLiteral("60"));
              window->CostRt2->setText(QStringLiteral("30"));
          },
          QStringLiteral("Give cost ratios values to make the sum total to 100 percent.")}});
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM Transactions ORDER BY TranNo")), before);
    EXPECT_FALSE(window->NewRec && window->ICode->text().isEmpty());

    // The shares corrected, the bill saves without a component line: a batch of the product
    // costs its labour and overheads.
    window->CostRt2->setText(QStringLiteral("40"));
    window->Labour->setText(QStringLiteral("30"));
    window->FOH->setText(QStringLiteral("10"));
    responder.clear();
    window->SaveBttn->click();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT Discount, TrAmount, (SELECT COUNT(*) FROM StockFlow F "
                                  "WHERE F.TranNo = T.TranNo) FROM Transactions T WHERE "
                                  "TranType = ? AND DocNo = 8 AND Numeric2 = 40"),
                   {DocKind::BillOfMaterial}),
              QStringLiteral("0|40|0"));

    // The saved bill keeps its own number typed with a leading zero: numbers compare as numbers.
    window->RetBttn->click();
    ASSERT_FALSE(window->NewRec);
    window->DocNo->setText(QStringLiteral("008"));
    responder.clear();
    window->SaveBttn->click();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType = ?"),
                    {DocKind::BillOfMaterial}),
              2);
}

// A numeric box left holding no number becomes 0.00 and says so.
TEST_F(BillOfMaterialWindow, NumericBoxLeftEmptyBecomesZero)
{
    BillofMaterial *window = open();
    ASSERT_NE(window, nullptr);
    window->QtyBox->clear();
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(window->QtyBox, &out);
    EXPECT_EQ(window->QtyBox->text(), QStringLiteral("0.00"));
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("Quantity must be a numeric figure.")});
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Numeric Quantity"));
}

// Labour and overheads emptied, or holding no number, are 0.00 at once and the total cost follows,
// without a word, whether the box is left or not.
TEST_F(BillOfMaterialWindow, LabourAndOverheadsHoldingNoNumberAreZeroAtOnce)
{
    BillofMaterial *window = open();
    ASSERT_NE(window, nullptr);
    for (QLineEdit *box : {window->Labour, window->FOH}) {
        for (const char *typed : {"", "-"}) {
            SCOPED_TRACE(std::string(box == window->Labour ? "Labour " : "FOH ") + typed);
            box->setText(QStringLiteral("12.5"));
            EXPECT_EQ(window->TotalCost->text(), QStringLiteral("12.50"));
            box->selectAll();
            if (*typed)
                QTest::keyClicks(box, QString::fromLatin1(typed));
            else
                QTest::keyClick(box, Qt::Key_Delete);
            EXPECT_EQ(box->text(), QStringLiteral("0.00"));
            EXPECT_EQ(window->TotalCost->text(), QStringLiteral("0.00"));
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QCoreApplication::sendEvent(box, &out);
            EXPECT_EQ(box->text(), QStringLiteral("0.00"));
        }
    }
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
}

// The six numeric boxes select their whole text whenever they are entered, by a click as by
// Tab, and their keys read that whole text, the selected part included: a second point is
// refused even when the first lies in the selection a key would replace, a digit replaces the
// selection, and a value above 9,999,999 takes Backspace alone, selected or not. A refused key
// says so in words that fit what is on screen, quoting no text the box would not hold: the
// point the value holds, the limit of a selected value, and otherwise the text the key would
// leave (the selection replaced).
TEST_F(BillOfMaterialWindow, NumericBoxesSelectOnEntryAndTheirKeysReadTheWholeText)
{
    BillofMaterial *window = open();
    ASSERT_NE(window, nullptr);
    const std::pair<const char *, QLineEdit *> boxes[] = {
        {"QtyBox", window->QtyBox},   {"CostRt1", window->CostRt1}, {"QtyBox2", window->QtyBox2},
        {"CostRt2", window->CostRt2}, {"Labour", window->Labour},   {"FOH", window->FOH},
    };
    const char *const point = "The value already holds a decimal point, and a number has only one.";
    const char *const limit = "The value stands at the limit or above it, so only Backspace is "
                              "taken. Give a number up to 9,999,999.";
    for (const auto &[name, box] : boxes) {
        SCOPED_TRACE(name);
        box->setText(QStringLiteral("60"));
        expectSelectsAllOnEntry(box);
        expectTypedKeys(box, {
                                 {"0.00", true, ".", "0.00", point},
                                 {"0.00", true, "5", "5"},
                                 {"0.00", true, "x", "0.00",
                                  "\"x\" cannot be taken. Give a number such as 1,250.50, with a "
                                  "point before the decimals and commas only between thousands."},
                                 {"12.5", false, ".", "12.5", point},
                                 {"12345678.00", true, "1", "12345678.00", limit},
                                 {"12345678.00", true, "-", "12345678.00", limit},
                                 {"12345678.00", true, ".", "12345678.00", limit},
                                 {"12345678.00", false, "1", "12345678.00",
                                  "\"12345678.001\" cannot be taken. Give a number up to "
                                  "9,999,999."},
                                 {"12345678.00", false, "\b", "12345678.0"},
                             });
        box->setText(QStringLiteral("1"));
    }
}

// Tab goes through the header fields in the order they stand: the number, each product's code,
// name, quantity, unit and cost share, then the components, the labour, the overheads and the
// remarks.
TEST_F(BillOfMaterialWindow, TabGoesThroughTheFieldsInTheirOrder)
{
    BillofMaterial *window = open();
    ASSERT_NE(window, nullptr);
    expectTabOrder({window->DocNo, window->ICode, window->IName, window->QtyBox, window->UnitBox,
                    window->CostRt1, window->ICode2, window->IName2, window->QtyBox2,
                    window->UnitBox2, window->CostRt2, window->Grid, window->Labour, window->FOH,
                    window->Desc});
}

// Enter in either product code box, and a pick from its list, go on to that product's name box.
TEST_F(BillOfMaterialWindow, ProductCodesGoOnToTheirNames)
{
    BillofMaterial *window = open();
    ASSERT_NE(window, nullptr);
    const struct
    {
        QLineEdit *code, *name, *unit;
        const char *part, *picked, *pickedName, *pickedUnit, *typed, *typedName;
    } products[] = {
        {window->ICode, window->IName, window->UnitBox, "Syrup", "FIN0001", "Syrup 100 ml", "Btl",
         "MED010002", "Gadget"},
        {window->ICode2, window->IName2, window->UnitBox2, "scrap", "SCR0001", "Glass scrap", "Kg",
         "MED010001", "Widget"},
    };
    for (const auto &p : products) {
        SCOPED_TRACE(p.picked);
        ASSERT_NO_FATAL_FAILURE(pickProduct(window, p.code, QString::fromLatin1(p.part)));
        EXPECT_EQ(p.code->text(), QString::fromLatin1(p.picked));
        EXPECT_EQ(p.name->text(), QString::fromLatin1(p.pickedName));
        EXPECT_EQ(p.unit->text(), QString::fromLatin1(p.pickedUnit));
        EXPECT_TRUE(p.name->hasFocus()) << "after the pick";

        p.code->setFocus();
        p.code->clear();
        QTest::keyClicks(p.code, QString::fromLatin1(p.typed));
        QTest::keyClick(p.code, Qt::Key_Return);
        EXPECT_EQ(p.name->text(), QString::fromLatin1(p.typedName));
        EXPECT_TRUE(p.name->hasFocus()) << "after Enter";
        EXPECT_FALSE(window->ProductList->isVisible());
    }
}

// The search lists the bills of every company and year, finds by product name or code as typed
// (a typed % is a percent sign), refuses a number that is none, sorts by product name, and opens
// the chosen bill, another company's included, in the bill window.
TEST_F(BillOfMaterialWindow, SearchListsEveryCompanyAndYear)
{
    saveBill(8, QStringLiteral("SCR0001"), QStringLiteral("Glass scrap"),
             QStringLiteral("50% cullet"), parent()->session().FYID, parent()->session().CompanyID);
    saveBill(9, QStringLiteral("FIN0001"), QStringLiteral("Syrup 100 ml"), QStringLiteral("Big"),
             parent()->session().FYID, parent()->session().CompanyID);
    BillofMaterial *window = open();
    ASSERT_NE(window, nullptr);
    FindBillMaterial search(window, window);
    EXPECT_EQ(search.windowTitle(), QStringLiteral("Find Bill of Material"));
    EXPECT_EQ(search.Label3->text(),
              QStringLiteral("Click on column header to sort by serial or product"));
    auto listed = [&search] {
        QStringList numbers;
        for (int row = 0; row < search.TranRst->rowCount(); ++row)
            numbers << search.TranRst->value(row, QStringLiteral("DocNo")).toString();
        return numbers.join(u',');
    };
    EXPECT_EQ(listed(), QStringLiteral("7,8,9"));

    struct Case
    {
        int field;
        const char *value;
        const char *found;
    };
    const Case cases[] = {
        {0, "8", "8"},     {1, "fin", "7,9"}, {1, "syrup", ""}, {2, "SYRUP", "7,9"},
        {2, "scrap", "8"}, {3, "50%", "8"},   {3, "5_%", ""},   {4, "19.5", "7,8,9"},
        {4, "19.49", ""},  {0, "7", "7"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        search.ColList->setCurrentIndex(c.field);
        search.ValueBox->setText(QString::fromLatin1(c.value));
        responder.clear();
        search.FindBttn->click();
        EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
        EXPECT_EQ(listed(), QString::fromLatin1(c.found));
    }
    const std::pair<int, const char *> refusals[] = {{0, "Give combination no. to find."},
                                                     {1, "Give product code to find."},
                                                     {2, "Give product name to find."},
                                                     {3, "Give remarks to find."},
                                                     {4, "Give amount to find."}};
    for (const auto &[field, message] : refusals) {
        search.ColList->setCurrentIndex(field);
        search.ValueBox->setText(field == 0 || field == 4 ? QStringLiteral("7a") : QString());
        responder.clear();
        search.FindBttn->click();
        EXPECT_EQ(responder.texts(), QStringList{QString::fromLatin1(message)});
        EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Find"));
        EXPECT_EQ(listed(), QStringLiteral("7")); // as it was
    }

    search.RefBttn->click();
    search.TranGrid->horizontalHeader()->sectionClicked(2);
    EXPECT_EQ(listed(), QStringLiteral("8,7,9"));
    search.TranGrid->setCurrentIndex(search.TranRst->index(1, 0));
    responder.clear();
    search.openCurrent();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    EXPECT_EQ(window->loadedTranNo(), mOther);
    EXPECT_EQ(window->DocNo->text(), QStringLiteral("7"));
    EXPECT_EQ(window->Desc->text(), QStringLiteral("Kept elsewhere"));
    EXPECT_EQ(window->TotalCost->text(), QStringLiteral("19.50"));
}

} // namespace
} // namespace meridex
