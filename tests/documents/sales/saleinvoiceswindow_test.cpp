#include "documents/common/documentwindowfixture.h"
#include "documents/common/documentlines.h"
#include "documents/common/itemgridrules.h"
#include "documents/common/itempanel.h"
#include "documents/common/serialpanel.h"
#include "documents/common/linegrid.h"
#include "documents/sales/findsales.h"
#include "documents/sales/saleinvoices.h"
#include "domain/documentchecks.h"
#include "platform/ui/pagedquerymodel.h"
#include "platform/ui/columntotals.h"
#include "platform/ui/picklist.h"
#include "shell/parent.h"

#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace meridex {
namespace {

using Answer = Messages::Answer;
using Col = SaleInvoices::Column;

// Signed in as the administrator with two customers, an item in stock and the cached lists
// loaded; opens the invoice window as the menu does and types into it as an operator would.
class SaleInvoicesWindow : public DocumentWindowFixture
{
protected:
    static constexpr qint64 Customer = 12001002;

    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        add("AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID", "CreditLimit"},
            {Customer, "Ali Traders", 120, 12001, 2000.0});
        add("AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"},
            {Customer + 1, "Bilal Stores", 120, 12001});
        add("StockLevel1", {"CatID", "CatName"}, {"MED", "Medicines"});
        add("StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"MED01", "Tablets", "MED"});
        add("StockLevel3",
            {"ItemCode", "ItemName", "Description", "Unit", "SellingPrice", "Tax1RateType",
             "Tax1Rate", "Tax2RateType", "Tax2Rate", "Status", "CatID", "SubCatID"},
            {"MED010001", "Widget", "Widget tablets", "Pcs", 100.0, 1, 17.0, 0, 1.0, 0, "MED",
             "MED01"});
        // Opening stock of 50 in batch B1.
        addOpeningStock(1, "MED010001", "B1", "2027-01-31", 50.0);
        editSession([](Session &s) { s.InvoiceTypeTax = 3; });
        loadCachedLists(true);
    }

    SaleInvoices *openInvoices()
    {
        auto *window =
            qobject_cast<SaleInvoices *>(parent()->openWindow(QStringLiteral("SaleInvoices")));
        EXPECT_NE(window, nullptr);
        if (window) {
            window->PrintTimer->setInterval(0);
            window->ConvertTimerDC->setInterval(0);
            window->ConvertTimerOGP->setInterval(0);
        }
        return window;
    }

    bool typeCell(SaleInvoices *window, int row, int column, const QString &text)
    {
        return storeCell(window->Grid, window->SubTran, row, column, text);
    }

    // The customer and a line of the item in batch B1 (a batch: without one, stated).
    void typeInvoice(SaleInvoices *window, const QString &quantity = QStringLiteral("10"),
                     const QString &batch = QStringLiteral("B1"))
    {
        window->PartyCodeTxt->setText(QString::number(Customer));
        ASSERT_TRUE(typeCell(window, 0, Col::ItemCodeCol, QStringLiteral("MED010001")));
        if (!batch.isEmpty()) {
            ASSERT_TRUE(typeCell(window, 0, Col::BatchNoCol, batch));
        }
        ASSERT_TRUE(typeCell(window, 0, Col::PacksCol, quantity));
    }

    // The customer and a line of quantity at rate, without tax.
    void typeUntaxedLine(SaleInvoices *window, const QString &quantity, const QString &rate)
    {
        typeInvoice(window, quantity);
        ASSERT_TRUE(typeCell(window, 0, Col::Tax1RateCol, QStringLiteral("0")));
        ASSERT_TRUE(typeCell(window, 0, Col::Tax2RateCol, QStringLiteral("0")));
        ASSERT_TRUE(typeCell(window, 0, Col::RateCol, rate));
    }

    // The Save button pressed on an invoice of one line: the batch its stored line names; empty,
    // the message shown recorded as a failure, when nothing was saved.
    QString savedBatch(SaleInvoices *window)
    {
        responder.clear();
        window->SaveBttn->click();
        EXPECT_GT(window->SavedTranNo, 0) << responder.lastText().toStdString();
        return db()
            .scalar(QStringLiteral("SELECT BatchNo FROM StockFlow WHERE TranNo = ?"),
                    {window->SavedTranNo})
            .toString();
    }

    QVariant stored(qint64 tranNo, const QString &column)
    {
        return db().scalar(QStringLiteral("SELECT ") + column
                               + QStringLiteral(" FROM Transactions WHERE TranNo = ?"),
                           {tranNo});
    }

    // A posted bank receipt of the customer's that settles amount of the stored invoice.
    void settleWithReceipt(qint64 tranNo, const QVariant &docNo, double amount)
    {
        add("Transactions", {"DocNo", "TranType", "FYID", "CompanyID", "Posted", "Cancel"},
            {1, 39, parent()->session().FYID, 1, 1, 0});
        const qint64 receipt =
            db().scalar(QStringLiteral("SELECT MAX(TranNo) FROM Transactions")).toLongLong();
        add("AgingDr",
            {"TranNo", "DocNo", "TranDate", "PartyCode", "TranType", "TotPayment", "FYID",
             "CompanyID"},
            {receipt, docNo, stored(tranNo, "TranDate"), Customer, 39, amount,
             parent()->session().FYID, 1});
    }
};

TEST_F(SaleInvoicesWindow, TypedInvoiceIsComputedSavedAndReplacedByANewOne)
{
    editSession([](Session &s) { s.AutoPost = Posting::Automatic; });
    SaleInvoices *window = openInvoices();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->DocNo->text(), QStringLiteral("1"));
    EXPECT_EQ(window->SubTran->rowCount(), 500);
    EXPECT_EQ(window->IncomeAcc->text(), QStringLiteral("Sales"));
    EXPECT_EQ(window->NetTotal->text(), QStringLiteral("0.00"));

    typeInvoice(window);
    EXPECT_EQ(window->PartyNameTxt->text(), QStringLiteral("Ali Traders"));
    EXPECT_TRUE(window->PartyNameTxt->isReadOnly());
    EXPECT_EQ(window->PartyBal->text(), QStringLiteral("0.00"));
    EXPECT_EQ(window->SubTran->value(0, "ItemName").toString(), QStringLiteral("Widget"));
    EXPECT_EQ(window->GrTot->text(), QStringLiteral("1000.00"));
    EXPECT_EQ(window->GST->text(), QStringLiteral("170.00"));
    EXPECT_EQ(window->TInc->text(), QStringLiteral("1180.00"));
    EXPECT_EQ(window->NetTotal->text(), QStringLiteral("1180.00"));
    EXPECT_EQ(window->Balance->text(), QStringLiteral("1180.00"));
    window->Received->setText(QStringLiteral("400"));
    EXPECT_EQ(window->Balance->text(), QStringLiteral("780.00"));

    window->SaveBttn->click();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    const qint64 tranNo = window->SavedTranNo;
    ASSERT_GT(tranNo, 0);
    EXPECT_DOUBLE_EQ(stored(tranNo, "TrAmount").toDouble(), 1180);
    EXPECT_EQ(stored(tranNo, "Posted").toInt(), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM StockFlow WHERE TranNo = ?", {tranNo}), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SubTransactions WHERE TranNo = ?", {tranNo}), 6);
    EXPECT_EQ(count("SELECT COUNT(*) FROM AgingDr WHERE TranNo = ?", {tranNo}), 1);
    EXPECT_TRUE(window->NewRec);
    EXPECT_EQ(window->DocNo->text(), QStringLiteral("2"));
    EXPECT_TRUE(window->PartyCodeTxt->text().isEmpty());

    // Loaded again through the hand-over.
    parent()->LedgerRef = tranNo;
    parent()->LOpen = true;
    ASSERT_TRUE(window->EditingRecord());
    EXPECT_EQ(window->PartyNameTxt->text(), QStringLiteral("Ali Traders"));
    EXPECT_EQ(window->Received->text(), QStringLiteral("400.00"));
    EXPECT_EQ(window->NetTotal->text(), QStringLiteral("1180.00"));
    EXPECT_EQ(window->PartyBal->text(), QStringLiteral("780.00 Dr"));
}

// The posting setting is read when a new invoice begins: what the session's setter last gave,
// as a settings window will give it, and never a value the window keeps.
TEST_F(SaleInvoicesWindow, NewInvoiceStartsPostedAsTheSessionSetterLastSaid)
{
    editSession([](Session &s) { s.AutoPost = Posting::Manual; });
    SaleInvoices *window = openInvoices();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->PostOpt->isChecked());
    for (const Posting posting : {Posting::Automatic, Posting::Manual}) {
        const bool wasPosted = window->PostOpt->isChecked();
        editSession([posting](Session &s) { s.AutoPost = posting; });
        typeInvoice(window);
        window->SaveBttn->click(); // the next invoice begins after this save
        EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
        EXPECT_EQ(stored(window->SavedTranNo, "Posted").toInt(), wasPosted ? 1 : 0);
        EXPECT_TRUE(window->NewRec);
        EXPECT_EQ(window->PostOpt->isChecked(), posting == Posting::Automatic);
    }
}

TEST_F(SaleInvoicesWindow, GridRefusesWhatTheRulesRefuse)
{
    SaleInvoices *window = openInvoices();
    EXPECT_FALSE(typeCell(window, 0, Col::PacksCol, QStringLiteral("5")));
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Select Inventory Item"));
    EXPECT_FALSE(typeCell(window, 0, Col::ItemCodeCol, QStringLiteral("NOPE")));
    window->Grid->discardOpenEditor();
    EXPECT_TRUE(window->SubTran->value(0, "ItemCode").isNull());

    ASSERT_TRUE(typeCell(window, 0, Col::ItemCodeCol, QStringLiteral("med010001")));
    EXPECT_EQ(window->SubTran->value(0, "ItemCode").toString(), QStringLiteral("MED010001"));
    EXPECT_FALSE(typeCell(window, 0, Col::PacksCol, QStringLiteral("abc")));
    window->Grid->discardOpenEditor();
    responder.clear();
    ASSERT_TRUE(typeCell(window, 0, Col::PacksCol, QStringLiteral("60")));
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Short Item Balance"));
    EXPECT_DOUBLE_EQ(window->SubTran->value(0, "StockOut").toDouble(), 60);
    EXPECT_FALSE(typeCell(window, 0, Col::BatchNoCol, QStringLiteral("NOBATCH")));
    window->Grid->discardOpenEditor();
    ASSERT_TRUE(typeCell(window, 0, Col::BatchNoCol, QStringLiteral("b1")));
    EXPECT_EQ(window->SubTran->value(0, "BatchNo").toString(), QStringLiteral("B1"));
    EXPECT_EQ(window->SubTran->value(0, "Expiry").toString(), QStringLiteral("2027-01-31"));
    // A typed sales-tax amount stays until another cell is changed.
    ASSERT_TRUE(typeCell(window, 0, Col::Tax1AmtCol, QStringLiteral("123")));
    EXPECT_DOUBLE_EQ(window->SubTran->value(0, "Tax1Amt").toDouble(), 123);
    ASSERT_TRUE(typeCell(window, 0, Col::RateCol, QStringLiteral("10")));
    EXPECT_DOUBLE_EQ(window->SubTran->value(0, "Tax1Amt").toDouble(), 102); // 600 x 17 %
}

// A value a cell or an amount box refuses is never taken silently: the refusal names the limit
// kept, the cell keeps its former value (not 0) and the operator stays in it, whether Enter or
// a click elsewhere ended the edit. The bookkeeper's figures are taken.
TEST_F(SaleInvoicesWindow, RefusedValuesSayWhyAndKeepTheOperatorInTheCell)
{
    SaleInvoices *window = openInvoices();
    parent()->activateWindow();
    QApplication::setActiveWindow(parent());
    ASSERT_TRUE(QTest::qWaitForWindowActive(parent()));
    ASSERT_TRUE(typeCell(window, 0, Col::ItemCodeCol, QStringLiteral("MED010001")));
    ASSERT_TRUE(typeCell(window, 0, Col::RateCol, QStringLiteral("100000")));
    ASSERT_TRUE(typeCell(window, 0, Col::PacksCol, QStringLiteral("0.5")));
    const QString upTo = QStringLiteral("Give a number up to 99,999,999.");
    const QString form = QStringLiteral("Give a number such as 1,250.50, with a point before the "
                                        "decimals and commas only between thousands.");
    struct Case
    {
        int column;
        const char *typed;
        QString limit;
        const char *field;
        double kept;
    };
    const Case cases[] = {
        // 99,999,999 at 100,000.00 is a sales tax no line can store: the quantity's own limit on
        // this line is told, the most whose 17 percent stays within 2,147,483,647.
        {Col::PacksCol, "99999999", QStringLiteral("Give a number up to 126,322.56."), "Packs",
         0.5},
        {Col::PacksCol, "126322.57", QStringLiteral("Give a number up to 126,322.56."), "Packs",
         0.5},
        // What is no number is told so, not a limit it did not reach; a decimal comma is no
        // separator of thousands (12,5 is not 125).
        {Col::PacksCol, "1e5", form, "Packs", 0.5},
        {Col::PacksCol, "12,5", form, "Packs", 0.5},
        {Col::RateCol, "12,50", form, "Rate", 100000},
        {Col::PackPcsCol, "100000000", upTo, "PackPcs", 0},
        {Col::RateCol, "1234567890123456", upTo, "Rate", 100000},
        {Col::DiscAmtCol, "50000.01",
         QStringLiteral("Give a discount up to the gross amount, 50,000.00."), "DiscAmt", 0},
        {Col::Tax1RateCol, "100.5", QStringLiteral("Give a number up to 100 percent."), "Tax1Rate",
         17},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        responder.clear();
        EXPECT_FALSE(typeCell(window, 0, c.column, QString::fromLatin1(c.typed)));
        EXPECT_EQ(responder.lastTitle(), QStringLiteral("Invalid Value"));
        EXPECT_EQ(responder.lastText(), QStringLiteral("\"") + QString::fromLatin1(c.typed)
                                            + QStringLiteral("\" cannot be taken. ") + c.limit);
        EXPECT_DOUBLE_EQ(window->SubTran->value(0, QString::fromLatin1(c.field)).toDouble(),
                         c.kept);
        EXPECT_EQ(window->Grid->currentIndex(), window->SubTran->index(0, c.column));
        EXPECT_TRUE(window->Grid->hasFocus());
    }

    // A click on another box ends the edit as well: the refusal comes and the grid keeps the
    // focus.
    const QModelIndex packs = window->SubTran->index(0, Col::PacksCol);
    window->Grid->setCurrentIndex(packs);
    window->Grid->edit(packs);
    auto *editor = qobject_cast<QLineEdit *>(window->Grid->openEditor());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("12x"));
    responder.clear();
    window->Desc->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(responder.lastText(), QStringLiteral("\"12x\" cannot be taken. ") + form);
    EXPECT_EQ(window->Grid->currentIndex(), packs);
    EXPECT_TRUE(window->Grid->hasFocus())
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                        : "none");
    EXPECT_DOUBLE_EQ(window->SubTran->value(0, QStringLiteral("Packs")).toDouble(), 0.5);

    // So does a click on another cell: the cursor comes back to the refused one.
    window->Grid->edit(packs);
    editor = qobject_cast<QLineEdit *>(window->Grid->openEditor());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("1e5"));
    responder.clear();
    const QModelIndex rate = window->SubTran->index(1, Col::RateCol);
    QTest::mouseClick(window->Grid->viewport(), Qt::LeftButton, {},
                      window->Grid->visualRect(rate).center());
    EXPECT_EQ(responder.lastText(), QStringLiteral("\"1e5\" cannot be taken. ") + form);
    EXPECT_TRUE(waitFor([&] { return window->Grid->currentIndex() == packs; }));
    EXPECT_DOUBLE_EQ(window->SubTran->value(0, QStringLiteral("Packs")).toDouble(), 0.5);

    // The bookkeeper's figures pass without a word.
    responder.clear();
    ASSERT_TRUE(typeCell(window, 0, Col::RateCol, QStringLiteral("0.005")));
    EXPECT_DOUBLE_EQ(window->SubTran->value(0, QStringLiteral("Rate")).toDouble(), 0.01);
    ASSERT_TRUE(typeCell(window, 0, Col::PacksCol, QStringLiteral("0.001")));
    ASSERT_TRUE(typeCell(window, 0, Col::RateCol, QStringLiteral("100000.00")));
    ASSERT_TRUE(typeCell(window, 0, Col::PacksCol, QStringLiteral("12.125")));
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    // Thousands separated by commas, and the quantity's limit itself, are taken (with the
    // short-stock warning alone).
    ASSERT_TRUE(typeCell(window, 0, Col::PacksCol, QStringLiteral("1,250")));
    EXPECT_DOUBLE_EQ(window->SubTran->value(0, QStringLiteral("Packs")).toDouble(), 1250);
    ASSERT_TRUE(typeCell(window, 0, Col::PacksCol, QStringLiteral("126322.56")));
    EXPECT_EQ(window->SubTran->value(0, QStringLiteral("Tax1Amt")).toDouble(), 2147483520.0);
    for (const Messages::Message &message : responder.messages())
        EXPECT_EQ(message.title, QStringLiteral("Short Item Balance"));
    ASSERT_TRUE(typeCell(window, 0, Col::PacksCol, QStringLiteral("12.125")));
    responder.clear();

    // An amount box says which key it drops and why; the box keeps what it took.
    window->Carriage->setFocus();
    window->Carriage->selectAll();
    QTest::keyClicks(window->Carriage, QStringLiteral("1e5"));
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Invalid Value"));
    EXPECT_EQ(responder.lastText(), QStringLiteral("\"1e\" cannot be taken. ") + form);
    EXPECT_EQ(window->Carriage->text(), QStringLiteral("15"));
    // A second point is told as the value on screen holds it.
    responder.clear();
    QTest::keyClicks(window->Carriage, QStringLiteral(".5."));
    EXPECT_EQ(responder.texts(),
              QStringList{QStringLiteral(
                  "The value already holds a decimal point, and a number has only one.")});
    EXPECT_EQ(window->Carriage->text(), QStringLiteral("15.5"));
    window->Received->setFocus();
    window->Received->selectAll();
    responder.clear();
    QTest::keyClicks(window->Received, QStringLiteral("99999999"));
    EXPECT_EQ(responder.lastText(),
              QStringLiteral("\"99999999\" cannot be taken. Give a number up to 9,999,999."));
    EXPECT_EQ(window->Received->text(), QStringLiteral("9999999"));
    EXPECT_EQ(responder.messages().size(), 1);
}

// A full description takes no typed key, wherever the cursor stands, and says nothing; a long
// paste into it is cut to the 250 characters it keeps, and the operator is told so, as a
// narration cell tells its limit; the message quotes the start only.
TEST_F(SaleInvoicesWindow, FullDescriptionTakesNoKeyAndALongPasteIsCutSayingSo)
{
    SaleInvoices *window = openInvoices();
    ASSERT_NE(window, nullptr);
    const QString full = QString(125, u'a') + QString(125, u'b');
    window->Desc->setFocus();
    for (const int at : {125, 250}) {
        window->Desc->setText(full);
        window->Desc->setCursorPosition(at);
        responder.clear();
        QTest::keyClick(window->Desc, Qt::Key_Q);
        QCoreApplication::processEvents();
        EXPECT_EQ(window->Desc->text(), full) << at;
        EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    }
    // A key that replaces a selection keeps the length.
    window->Desc->setSelection(0, 1);
    QTest::keyClick(window->Desc, Qt::Key_Q);
    EXPECT_EQ(window->Desc->text(), QString(QStringLiteral("q") + full.mid(1)));

    const QString pasted = QString(10000, u'd');
    window->Desc->selectAll();
    QApplication::clipboard()->setText(pasted);
    responder.clear();
    QTest::keyClick(window->Desc, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->Desc->text(), QString(250, u'd'));
    EXPECT_EQ(responder.texts(),
              QStringList{QStringLiteral("\"") + QString(40, u'd')
                          + QStringLiteral("…\" is cut to its first 250 characters. Give at most "
                                           "250 characters.")});
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Invalid Value"));
}

// An invoice none of whose lines has a quantity or a bonus is refused under "Cannot Save",
// writes nothing and hands the focus to the grid; a bonus alone is enough.
TEST_F(SaleInvoicesWindow, InvoiceWithoutAQuantityIsRefusedAndTheGridFocused)
{
    SaleInvoices *window = openInvoices();
    parent()->activateWindow();
    QApplication::setActiveWindow(parent());
    ASSERT_TRUE(QTest::qWaitForWindowActive(parent()));
    typeInvoice(window, QStringLiteral("0"));
    responder.clear();
    window->SaveBttn->setFocus();
    window->SaveBttn->click();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Save"));
    EXPECT_EQ(responder.lastText(),
              QStringLiteral("Transaction must have an item with some quantity or bonus."));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions WHERE TranType = 31"), 0);
    EXPECT_TRUE(window->Grid->hasFocus());
    EXPECT_EQ(window->Grid->currentIndex().row(), 0);

    ASSERT_TRUE(typeCell(window, 0, Col::PackPcsCol, QStringLiteral("2")));
    responder.clear();
    window->SaveBttn->click();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions WHERE TranType = 31"), 1);
}

// Each cell within its limit, a line of 99,999,999 at 99,999,999 without tax comes to an amount
// beyond what is kept to the cent: its words name the limit rather than word it, and the save is
// refused under "Cannot Save" with words naming the limit, writing nothing, rather than weighed by
// cents no integer holds.
TEST_F(SaleInvoicesWindow, ASaveBeyondTheLimitOfAnAmountIsRefusedNamingIt)
{
    SaleInvoices *window = openInvoices();
    typeUntaxedLine(window, QStringLiteral("99999999"), QStringLiteral("99999999"));
    EXPECT_EQ(window->AmtWords->text(),
              QStringLiteral("Beyond 10,000,000,000,000.00, the most an amount may be."));
    const QString before = wholeFile();
    responder.clear();
    window->SaveBttn->click();
    expectOnly(QStringLiteral("Cannot Save"), DocumentChecks::beyondLimit());
    EXPECT_TRUE(DocumentChecks::beyondLimit().contains(QStringLiteral("10,000,000,000,000.00")));
    EXPECT_EQ(wholeFile(), before);
}

// An invoice whose total is near the limit of an amount shows every total whole, in a smaller
// font where its box is narrower than the figure, and words it.
TEST_F(SaleInvoicesWindow, TotalsNearTheLimitShowWholeAndAreWorded)
{
    SaleInvoices *window = openInvoices();
    typeUntaxedLine(window, QStringLiteral("99999999"), QStringLiteral("99999.99"));
    QTest::qWait(20); // the totals take their places under their columns
    EXPECT_EQ(window->NetTotal->text(), QStringLiteral("9999998900000.01"));
    const std::pair<const char *, QLineEdit *> boxes[] = {{"GrTot", window->GrTot},
                                                          {"TInc", window->TInc},
                                                          {"NetTotal", window->NetTotal},
                                                          {"Balance", window->Balance}};
    for (const auto &[name, box] : boxes) {
        EXPECT_EQ(box->text(), window->NetTotal->text()) << name;
        EXPECT_LE(box->fontMetrics().horizontalAdvance(box->text()), ColumnTotals::textRoom(box))
            << name << " cuts " << box->text().toStdString();
    }
    EXPECT_TRUE(window->AmtWords->text().endsWith(
        QStringLiteral("nine trillion, nine hundred ninety-nine billion, nine hundred "
                       "ninety-eight million, nine hundred thousand and 01/100 only.")))
        << window->AmtWords->text().toStdString();

    // Back to an ordinary figure, each box has its own font again.
    ASSERT_TRUE(typeCell(window, 0, Col::PacksCol, QStringLiteral("1")));
    EXPECT_EQ(window->GrTot->font(), window->GST->font());
}

TEST_F(SaleInvoicesWindow, TakenNumberIsReplacedAndCreditLimitAsked)
{
    SaleInvoices *window = openInvoices();
    typeInvoice(window, QStringLiteral("20")); // 2360.00 over the limit of 2000.00
    // Meanwhile another invoice took number 1.
    add("Transactions", {"DocNo", "TranType", "FYID", "CompanyID", "TranDate"},
        {1, 31, parent()->session().FYID, 1, parent()->session().FYStart.toString(Qt::ISODate)});

    responder.answerNext(Answer::No);
    window->SaveBttn->click();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Credit Limit Increase"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions WHERE TranType = 31"), 1);
    EXPECT_EQ(window->DocNo->text(), QStringLiteral("2")) << "renumbered without a word";

    responder.answerNext(Answer::Yes);
    window->SaveBttn->click();
    EXPECT_EQ(stored(window->SavedTranNo, "DocNo").toInt(), 2);
}

// The credit limit is checked against the customer's balance as it stands at the save, not as
// the window read it: an invoice of 1,000.00 saved meanwhile elsewhere puts this one's 1,180.00
// over the limit of 2,000.00; once that invoice is cancelled the save passes without a question.
TEST_F(SaleInvoicesWindow, CreditLimitCountsAnInvoiceSavedMeanwhile)
{
    editSession([](Session &s) { s.AutoPost = Posting::Automatic; });
    SaleInvoices *window = openInvoices();
    typeInvoice(window);
    EXPECT_EQ(window->PartyBal->text(), QStringLiteral("0.00"));

    add("Transactions", {"DocNo", "TranType", "FYID", "CompanyID", "TranDate", "Posted", "Cancel"},
        {7, 31, parent()->session().FYID, 1, parent()->session().FYStart.toString(Qt::ISODate), 1,
         0});
    const qint64 meanwhile =
        db().scalar(QStringLiteral("SELECT MAX(TranNo) FROM Transactions")).toLongLong();
    add("SubTransactions", {"TranNo", "AccCode", "AccName", "Debit"},
        {meanwhile, Customer, "Ali Traders", 1000.0});
    add("SubTransactions", {"TranNo", "AccCode", "AccName", "Credit"},
        {meanwhile, 40001001, "Sales", 1000.0});

    responder.answerNext(Answer::No);
    window->SaveBttn->click();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Credit Limit Increase"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions WHERE TranType = 31"), 1) << "not saved";

    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE Transactions SET Cancel = 1 WHERE TranNo = ?"),
                          {meanwhile}));
    responder.clear();
    window->SaveBttn->click();
    for (const Messages::Message &message : responder.messages())
        EXPECT_NE(message.title, QStringLiteral("Credit Limit Increase"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions WHERE TranType = 31 AND Cancel = 0"), 1);
}

TEST_F(SaleInvoicesWindow, PrintShowsTheSavedInvoiceAndConvertWritesAChallan)
{
    editSession([](Session &s) { s.AutoPost = Posting::Automatic; });
    SaleInvoices *window = openInvoices();
    typeInvoice(window);
    window->PrintBill[0]->click();
    ASSERT_EQ(printed.size(), 1);
    const QStringList texts = printed[0][0].texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("SALES TAX INVOICE")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Widget")));
    EXPECT_TRUE(texts.contains(QStringLiteral("1,180.00")));
    EXPECT_TRUE(window->NewRec);
    EXPECT_FALSE(parent()->VoucherRst.isOpen());

    // The challan is saved with the invoice; the timer then starts a new invoice.
    typeInvoice(window);
    responder.clear();
    responder.answerNext(Answer::Yes); // over the customer's credit limit now
    window->ConvertBttn2->click();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Credit Limit Increase"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions WHERE TranType = 94"), 1);
    EXPECT_FALSE(window->SaveBttn->isEnabled()) << "until the timer has started a new invoice";
    const qint64 invoice = window->SavedTranNo;
    EXPECT_EQ(stored(invoice, "D2").toString(), QStringLiteral("1"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM StockFlow S JOIN Transactions T ON T.TranNo = S.TranNo "
                    "WHERE T.TranType = 94"),
              1);
    ASSERT_TRUE(waitFor([window] { return window->SaveBttn->isEnabled(); }));
    EXPECT_TRUE(window->NewRec);
    EXPECT_EQ(window->DocNo->text(), QStringLiteral("3"));
}

// A conversion that cannot be written takes the invoice's save back with it: nothing is
// written, the message says why and the window keeps the invoice.
TEST_F(SaleInvoicesWindow, ConversionThatFailsSavesNeitherTheInvoiceNorTheChallan)
{
    editSession([](Session &s) { s.AutoPost = Posting::Automatic; });
    SaleInvoices *window = openInvoices();
    typeInvoice(window);
    ASSERT_TRUE(db().exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE OF D2 ON "
                                         "Transactions BEGIN SELECT RAISE(ABORT, 'locked'); END")));
    window->ConvertBttn2->click();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Save"));
    EXPECT_TRUE(responder.lastText().contains(QStringLiteral("locked")));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions WHERE TranType IN (31, 94)"), 0);
    EXPECT_TRUE(window->NewRec);
    EXPECT_EQ(window->DocNo->text(), QStringLiteral("1"));
    EXPECT_EQ(window->SubTran->value(0, "ItemCode").toString(), QStringLiteral("MED010001"));
    EXPECT_TRUE(window->SaveBttn->isEnabled());
    EXPECT_FALSE(window->ConvertTimerDC->isActive());
}

// A customer's balance that cannot be read is not shown as a balance of nothing.
TEST_F(SaleInvoicesWindow, CustomerBalanceThatCannotBeReadSaysSo)
{
    SaleInvoices *window = openInvoices();
    ASSERT_TRUE(db().exec(QStringLiteral("ALTER TABLE AccountMonthTotals RENAME TO Gone")));
    window->PartyCodeTxt->setText(QString::number(Customer));
    EXPECT_EQ(window->PartyNameTxt->text(), QStringLiteral("Ali Traders"));
    EXPECT_EQ(window->PartyBal->text(), QStringLiteral("Not available"));
    EXPECT_FALSE(window->PartyBal->toolTip().isEmpty()) << "the reason";
    ASSERT_TRUE(db().exec(QStringLiteral("ALTER TABLE Gone RENAME TO AccountMonthTotals")));
    window->PartyCodeTxt->setText(QString::number(Customer + 1));
    EXPECT_EQ(window->PartyBal->text(), QStringLiteral("0.00"));
}

// Leaving the purchase order number fills its date from the sale order that carries it,
// matched whole and regardless of letter case.
TEST_F(SaleInvoicesWindow, PurchaseOrderNumberFillsTheSaleOrdersDate)
{
    const QDate ordered = parent()->session().FYStart.addDays(3);
    add("Transactions",
        {"DocNo", "TranType", "D1", "TranDate", "FYID", "CompanyID", "Posted", "Cancel"},
        {1, 93, "PO-7", ordered.toString(Qt::ISODate), parent()->session().FYID, 1, 1, 0});
    SaleInvoices *window = openInvoices();
    auto leave = [window](const QString &orderNo) {
        window->D1Dt->clear();
        window->D1->setText(orderNo);
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(window->D1, &out);
        return window->D1Dt->text();
    };
    const QString date = ordered.toString(QStringLiteral("dd-MM-yyyy"));
    EXPECT_EQ(leave(QStringLiteral("po-7")), date);
    EXPECT_EQ(leave(QStringLiteral("PO-7")), date);
    EXPECT_EQ(leave(QStringLiteral("PO-")), QString()) << "the whole text";
    EXPECT_EQ(leave(QStringLiteral("PO%")), QString()) << "no wildcards";
    EXPECT_TRUE(responder.messages().isEmpty());
}

// Each button puts its own after-save step into SaveMode, numbered as the invoice's
// description numbers them: Save 0, Print 1, Voucher 2, Convert D.C. 4, Convert O.G.P. 5.
TEST_F(SaleInvoicesWindow, ButtonsSetTheirSaveMode)
{
    editSession([](Session &s) { s.AutoPost = Posting::Automatic; });
    SaleInvoices *window = openInvoices();
    const std::pair<QPushButton *, int> buttons[] = {{window->SaveBttn, 0},
                                                     {window->PrintBill[0], 1},
                                                     {window->PrintBill[1], 2},
                                                     {window->ConvertBttn2, 4},
                                                     {window->ConvertBttn3, 5}};
    for (const auto &[button, saveMode] : buttons) {
        SCOPED_TRACE(button->text().toStdString());
        window->AfterSave = -1;
        responder.clear();
        button->click(); // refused: no customer
        EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Save"));
        EXPECT_EQ(window->AfterSave, saveMode);
    }
    EXPECT_EQ(SaleInvoices::SaveAndPrint, 1);
    EXPECT_EQ(SaleInvoices::SaveAndVoucher, 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions WHERE TranType = 31"), 0);
}

TEST_F(SaleInvoicesWindow, SettledInvoiceCannotBeDeleted)
{
    SaleInvoices *window = openInvoices();
    typeInvoice(window);
    window->SaveBttn->click();
    const qint64 tranNo = window->SavedTranNo;
    settleWithReceipt(tranNo, 1, 100.0);
    parent()->LedgerRef = tranNo;
    ASSERT_TRUE(window->EditingRecord());
    responder.clear();
    window->DelBttn->click();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Delete"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions WHERE TranNo = ?", {tranNo}), 1);
}

// A receipt stands against the invoice: un-posting, cancelling or lowering it below what is
// settled is refused under "Cannot Save" and the stored invoice stays as it was.
TEST_F(SaleInvoicesWindow, SettledInvoiceStaysPostedUncancelledAndCovered)
{
    SaleInvoices *window = openInvoices();
    typeInvoice(window); // 1,180.00
    window->SaveBttn->click();
    const qint64 tranNo = window->SavedTranNo;
    settleWithReceipt(tranNo, stored(tranNo, "DocNo"), 500.0);

    struct Case
    {
        const char *name;
        std::function<void()> change;
        const char *refused; // the refusal's first words
    };
    const Case cases[] = {
        {"un-post", [&] { window->PostBttn->click(); }, "This invoice cannot be un-posted."},
        {"cancel", [&] { window->CancelOption->setChecked(true); },
         "This invoice cannot be cancelled."},
        {"below what is settled",
         [&] { ASSERT_TRUE(typeCell(window, 0, Col::PacksCol, QStringLiteral("4"))); },
         "This edit cannot be saved: it takes the invoice below what is settled against it."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        parent()->LedgerRef = tranNo;
        parent()->LOpen = true;
        ASSERT_TRUE(window->EditingRecord());
        c.change();
        responder.clear();
        window->SaveBttn->click();
        EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Save"));
        EXPECT_EQ(responder.lastText(),
                  QString(QString::fromLatin1(c.refused)
                          + QStringLiteral(" Receipts or returns have been settled against this "
                                           "invoice. Its serial no., date and customer cannot be "
                                           "changed, and it cannot be cancelled, while those "
                                           "settlements stand.")));
        EXPECT_EQ(stored(tranNo, "Posted").toInt(), 1);
        EXPECT_EQ(stored(tranNo, "Cancel").toInt(), 0);
        EXPECT_DOUBLE_EQ(stored(tranNo, "TrAmount").toDouble(), 1180);
    }
}

TEST_F(SaleInvoicesWindow, FindSalesOpensTheChosenInvoice)
{
    SaleInvoices *window = openInvoices();
    typeInvoice(window);
    window->SaveBttn->click();
    const qint64 tranNo = window->SavedTranNo;

    FindSales search(window, window);
    EXPECT_EQ(search.TranRst->rowCount(), 1);
    search.ColList->setCurrentIndex(7); // Customer Name
    search.ValueBox->setText(QStringLiteral("li tra"));
    search.FindBttn->click();
    EXPECT_EQ(search.TranRst->rowCount(), 1);
    // No wildcards are documented here: typed % and _ match themselves.
    search.ValueBox->setText(QStringLiteral("li_tra"));
    search.FindBttn->click();
    EXPECT_EQ(search.TranRst->rowCount(), 0);
    search.ColList->setCurrentIndex(3); // Purchase Order No.: the whole text
    search.ValueBox->setText(QStringLiteral("%"));
    search.FindBttn->click();
    EXPECT_EQ(search.TranRst->rowCount(), 0);
    search.RefBttn->click();
    search.TranGrid->setCurrentIndex(search.TranGrid->model()->index(0, 0));
    search.openCurrent();
    EXPECT_FALSE(window->NewRec);
    EXPECT_EQ(window->TranNo->text(), QString::number(tranNo));
}

TEST_F(SaleInvoicesWindow, ItemPanelFollowsThePickListWithBalanceAndPostedSales)
{
    editSession([](Session &s) { s.AutoPost = Posting::Automatic; });
    SaleInvoices *window = openInvoices();
    typeInvoice(window); // posted: 10 sold to Ali Traders
    // Read when the next invoice begins, after this save.
    editSession([](Session &s) { s.AutoPost = Posting::Manual; });
    window->SaveBttn->click();
    const QDate sold = stored(window->SavedTranNo, "TranDate").toDate();
    ASSERT_FALSE(window->PostOpt->isChecked());
    typeInvoice(window, QStringLiteral("7")); // saved unposted: neither balance nor history
    window->SaveBttn->click();
    ASSERT_EQ(count("SELECT COUNT(*) FROM Transactions WHERE TranType = 31"), 2);

    ItemPanel *panel = window->StockBox;
    EXPECT_FALSE(panel->isVisible());
    const QModelIndex code = window->SubTran->index(0, Col::ItemCodeCol);
    window->Grid->setCurrentIndex(code);
    window->Grid->edit(code);
    ASSERT_TRUE(window->ItemCodeList->isVisible());
    ASSERT_TRUE(panel->isVisible()) << "the panel opens with the item pick list";
    EXPECT_EQ(panel->x(), window->ItemCodeList->x() + window->ItemCodeList->width());
    EXPECT_EQ(panel->y(), window->ItemCodeList->y());
    EXPECT_EQ(panel->CatLbl->text(), QStringLiteral("Medicines (Tablets)"));
    EXPECT_EQ(panel->Label12->text(), QStringLiteral("Widget tablets"));
    EXPECT_EQ(panel->Label11->text(), QStringLiteral("100.00"));
    EXPECT_EQ(panel->StockBalance->text(), QStringLiteral("40 Pcs"));
    EXPECT_EQ(panel->HisParty->text(), QStringLiteral("All Parties"));
    ASSERT_EQ(panel->DetailGrid->rowCount(), 1);
    const QStringList expected{
        QStringLiteral("1"),           sold.toString(QStringLiteral("dd/MM/yyyy")),
        QStringLiteral("Ali Traders"), QStringLiteral("10.00"),
        QStringLiteral("100.00"),      QStringLiteral("1000.00")};
    for (int column = 0; column < expected.size(); ++column) {
        EXPECT_EQ(panel->DetailGrid->item(0, column)->text(), expected[column]) << column;
    }

    window->ItemCodeList->hide();
    EXPECT_FALSE(panel->isVisible()) << "the panel closes with the list";

    // With a customer chosen only that customer's sales are listed.
    window->PartyCodeTxt->setText(QString::number(Customer + 1));
    ASSERT_EQ(window->PartyNameTxt->text(), QStringLiteral("Bilal Stores"));
    window->ItemCodeList->show();
    EXPECT_EQ(panel->HisParty->text(), QStringLiteral("Bilal Stores"));
    EXPECT_EQ(panel->DetailGrid->rowCount(), 0);
    EXPECT_EQ(panel->StockBalance->text(), QStringLiteral("40 Pcs"));
}

// The description cell carries the button that opens the product-serials box; a double-click
// edits the description as in every other cell.
// The item list is read as it opens (the window opens without reading the catalogue), so an
// item added to the catalogue after the window opened is offered.
TEST_F(SaleInvoicesWindow, ItemListIsReadAsItOpens)
{
    SaleInvoices *window = openInvoices();
    EXPECT_EQ(window->ItemCodeList->count(), 0);
    add("StockLevel3", {"ItemCode", "ItemName", "Unit", "Status", "CatID", "SubCatID"},
        {"MED010002", "Gadget", "Pcs", 0, "MED", "MED01"});
    const QModelIndex code = window->SubTran->index(0, Col::ItemCodeCol);
    window->Grid->setCurrentIndex(code);
    window->Grid->edit(code);
    ASSERT_TRUE(window->ItemCodeList->isVisible());
    QStringList offered;
    for (int row = 0; row < window->ItemCodeList->count(); ++row)
        offered << window->ItemCodeList->item(row)->text();
    EXPECT_EQ(offered, (QStringList{QStringLiteral("MED010001  (Widget)"),
                                    QStringLiteral("MED010002  (Gadget)")}));
}

TEST_F(SaleInvoicesWindow, ProductSerialsTypedInThePanelAreSavedWithTheLine)
{
    SaleInvoices *window = openInvoices();
    window->show();
    SerialPanel *serials = window->SerialTxt;
    window->Grid->setCurrentIndex(window->SubTran->index(0, Col::BatchNoCol));
    EXPECT_FALSE(serials->CellButton->isVisible()) << "only the description cell has it";
    window->Grid->setCurrentIndex(window->SubTran->index(0, Col::ItemNameCol));
    ASSERT_TRUE(serials->CellButton->isVisible());
    const QRect cell = window->Grid->visualRect(window->SubTran->index(0, Col::ItemNameCol));
    EXPECT_TRUE(cell.contains(serials->CellButton->geometry()));
    serials->CellButton->click();
    EXPECT_FALSE(serials->isVisible()) << "a line without an item opens nothing";

    typeInvoice(window);
    const QModelIndex description = window->SubTran->index(0, Col::ItemNameCol);
    ASSERT_TRUE(doubleClickEdits(window->Grid, 0, Col::ItemNameCol))
        << "a double-click edits the description";
    EXPECT_FALSE(serials->isVisible());
    QTest::keyClick(window->Grid->openEditor(), Qt::Key_Escape);
    EXPECT_EQ(window->SubTran->value(0, "ItemName").toString(), QStringLiteral("Widget"));

    window->Grid->setCurrentIndex(description);
    typeSerials(serials, {QStringLiteral("SN-1001"), QStringLiteral("SN-1002")});
    EXPECT_EQ(window->SubTran->value(0, "ProductSerials").toString(),
              QStringLiteral("SN-1001\nSN-1002"));
    serials->CellButton->click();
    EXPECT_FALSE(serials->isVisible()) << "a second press closes the panel";
    window->Grid->setCurrentIndex(description);
    QTest::keyClick(window->Grid, Qt::Key_F4); // the button from the keyboard
    EXPECT_TRUE(serials->isVisible());
    QTest::keyClick(window->Grid, Qt::Key_F4);
    EXPECT_FALSE(serials->isVisible());

    window->SaveBttn->click();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ProductSerials FROM StockFlow WHERE TranNo = ?"),
                          {window->SavedTranNo})
                  .toString(),
              QStringLiteral("SN-1001\nSN-1002"));
}

TEST_F(SaleInvoicesWindow, BatchListOffersTheItemsBatchesAndWritesTheChosenOne)
{
    addOpeningStock(2, "MED010001", "B0", "2026-12-31", 5.0);
    SaleInvoices *window = openInvoices();
    ASSERT_TRUE(typeCell(window, 0, Col::ItemCodeCol, QStringLiteral("MED010001")));
    QListWidget *list = window->BatchList;
    auto openBatchCell = [&] {
        const QModelIndex batch = window->SubTran->index(0, Col::BatchNoCol);
        window->Grid->setCurrentIndex(batch);
        window->Grid->edit(batch);
    };

    openBatchCell();
    ASSERT_TRUE(list->isVisible());
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Batch B0 - Expiry 2026-12-31 - Balance 5"))
        << "earliest expiry first";
    QTest::keyClick(window->Grid->openEditor(), Qt::Key_Down);
    EXPECT_TRUE(list->hasFocus()) << "Down moves into the shown batch list";
    list->setCurrentRow(1);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(window->SubTran->value(0, "BatchNo").toString(), QStringLiteral("B1"));
    EXPECT_EQ(window->SubTran->value(0, "Expiry").toString(), QStringLiteral("2027-01-31"));

    openBatchCell();
    list->setCurrentRow(0);
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(window->SubTran->value(0, "BatchNo").toString(), QStringLiteral("B1"))
        << "Esc writes nothing";
    EXPECT_NE(window->Grid->openEditor(), nullptr) << "Esc returns to the cell being typed";
    window->Grid->discardOpenEditor();

    openBatchCell();
    ASSERT_TRUE(list->isVisible());
    window->Grid->discardOpenEditor();
    window->Grid->setCurrentIndex(window->SubTran->index(0, Col::PacksCol));
    EXPECT_FALSE(list->isVisible()) << "leaving the batch column closes the list";
}

// "AS2612" typed for AS-2612 and left with Tab is refused with a message naming what was typed;
// the operator stays in the cell with the text as typed, mends it and goes on. A line left
// without a batch of an item kept in batches cannot be saved: the message names the item as the
// grid shows it, and the operator is put in the line's batch cell.
TEST_F(SaleInvoicesWindow, MistypedBatchIsRefusedAndStaysTypedInItsCell)
{
    addOpeningStock(2, "MED010001", "AS-2612", "2027-06-30", 190.0);
    SaleInvoices *window = openInvoices();
    parent()->activateWindow();
    QApplication::setActiveWindow(parent());
    ASSERT_TRUE(QTest::qWaitForWindowActive(parent()));
    typeInvoice(window, QStringLiteral("2"), QString());

    responder.clear();
    window->SaveBttn->click();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Save"));
    EXPECT_EQ(responder.lastText(),
              QStringLiteral("Line 1: item MED010001 (Widget) is kept in batches. Give one of the "
                             "batches it has had."));
    EXPECT_EQ(window->Grid->currentIndex(), window->SubTran->index(0, Col::BatchNoCol));
    EXPECT_TRUE(window->Grid->hasFocus());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType = 31"))
                  .toInt(),
              0);

    const QModelIndex batch = window->SubTran->index(0, Col::BatchNoCol);
    window->Grid->setCurrentIndex(batch);
    window->Grid->edit(batch);
    auto *editor = qobject_cast<QLineEdit *>(window->Grid->openEditor());
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("AS2612"));
    EXPECT_FALSE(window->BatchList->isVisible()) << "no batch holds the text";
    responder.clear();
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Invalid Value"));
    EXPECT_EQ(responder.lastText(),
              QStringLiteral("\"AS2612\" cannot be taken. ") + ItemGridRules::batchInStockLimit());
    EXPECT_TRUE(window->SubTran->value(0, "BatchNo").isNull()) << "nothing is stored";
    editor = qobject_cast<QLineEdit *>(window->Grid->openEditor());
    ASSERT_NE(editor, nullptr) << "the operator stays in the cell";
    EXPECT_EQ(editor->text(), QStringLiteral("AS2612"));
    EXPECT_EQ(window->Grid->currentIndex(), batch);
    EXPECT_FALSE(window->BatchList->isVisible());

    // A click on another cell is refused alike, and the cursor comes back with the text.
    responder.clear();
    QTest::mouseClick(window->Grid->viewport(), Qt::LeftButton, {},
                      window->Grid->visualRect(window->SubTran->index(1, Col::RateCol)).center());
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Invalid Value"));
    EXPECT_TRUE(waitFor([&] {
        editor = qobject_cast<QLineEdit *>(window->Grid->openEditor());
        return editor && window->Grid->currentIndex() == batch;
    }));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("AS2612"));

    // The dash typed in, the list offers the batch and Tab takes it.
    editor->setCursorPosition(2);
    QTest::keyClick(editor, Qt::Key_Minus);
    ASSERT_TRUE(window->BatchList->isVisible());
    ASSERT_EQ(window->BatchList->count(), 1);
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(window->SubTran->value(0, "BatchNo").toString(), QStringLiteral("AS-2612"));
    EXPECT_EQ(window->SubTran->value(0, "Expiry").toString(), QStringLiteral("2027-06-30"));

    EXPECT_EQ(savedBatch(window), QStringLiteral("AS-2612"));
}

// Goods that came in under a batch stored before such texts were refused (a no-break space
// pasted after AS-2612) leave: the text naming exactly that batch is taken by its cell, with the
// batch's expiry, and the invoice is saved out of it. A text no batch in stock has, with a
// character that does not show or a space after it, is refused by the cell, saying why with the
// character's code point; one that reads as B1, which the Widget has had, names that batch.
TEST_F(SaleInvoicesWindow, ABatchStoredWithAnInvisibleCharacterStillGoesOut)
{
    addOpeningStock(2, "MED010001", "AS-2612\u00A0", "2027-06-30", 190.0);
    SaleInvoices *window = openInvoices();
    window->PartyCodeTxt->setText(QString::number(Customer));
    ASSERT_TRUE(typeCell(window, 0, Col::ItemCodeCol, QStringLiteral("MED010001")));
    for (const auto &[typed, limit] :
         {std::pair{QStringLiteral("B9\u00A0"), ItemGridRules::batchCharactersLimit()},
          std::pair{QStringLiteral("B9 "), ItemGridRules::batchEdgeSpaceLimit()},
          std::pair{
              QStringLiteral("B1\u00A0"),
              ItemGridRules::batchLookAlikeLimit(QStringLiteral("B1\u00A0"), QStringLiteral("B1"))},
          std::pair{QStringLiteral("B1 "), ItemGridRules::batchLookAlikeLimit(
                                               QStringLiteral("B1 "), QStringLiteral("B1"))}}) {
        responder.clear();
        EXPECT_FALSE(typeCell(window, 0, Col::BatchNoCol, typed));
        EXPECT_EQ(responder.lastText(), ItemGridRules::batchRefusal(typed, limit));
        window->Grid->discardOpenEditor();
    }
    ASSERT_TRUE(typeCell(window, 0, Col::BatchNoCol, QStringLiteral("AS-2612\u00A0")));
    EXPECT_EQ(window->SubTran->value(0, "BatchNo").toString(), QStringLiteral("AS-2612\u00A0"));
    EXPECT_EQ(window->SubTran->value(0, "Expiry").toString(), QStringLiteral("2027-06-30"));
    ASSERT_TRUE(typeCell(window, 0, Col::PacksCol, QStringLiteral("2")));

    EXPECT_EQ(savedBatch(window), QStringLiteral("AS-2612\u00A0"));
}

// An invoice posted by the administrator is edited by a clerk who may not post, with automatic
// posting off. No to the re-post question drops the edits: "Print" and "Voucher" only reload
// the stored invoice, "Save" writes it again as it was stored (still posted) and starts a new
// invoice.
TEST_F(SaleInvoicesWindow, NoToTheRepostQuestionDropsTheEditsSaveWritesTheStoredInvoiceAgain)
{
    editSession([](Session &s) { s.AutoPost = Posting::Automatic; });
    SaleInvoices *window = openInvoices();
    typeInvoice(window);
    window->SaveBttn->click();
    const qint64 tranNo = window->SavedTranNo;
    ASSERT_EQ(stored(tranNo, "Posted").toInt(), 1);

    addUser(2, QStringLiteral("clerk"), QStringLiteral("secret"));
    setDenied(166, 2);
    ASSERT_NE(signIn(2, QStringLiteral("secret")), nullptr);
    editSession([](Session &s) { s.AutoPost = Posting::Manual; });
    parent()->AccTimer->setInterval(0);
    parent()->AccTimer->start();
    parent()->InvTimer->setInterval(0);
    parent()->InvTimer->start();
    ASSERT_TRUE(
        waitFor([this] { return parent()->AccListRst.isOpen() && parent()->InvListRst.isOpen(); }));
    window = openInvoices();
    ASSERT_FALSE(window->PostBttn->isEnabled());
    auto editStored = [&] {
        parent()->LedgerRef = tranNo;
        parent()->LOpen = true;
        ASSERT_TRUE(window->EditingRecord());
        ASSERT_TRUE(typeCell(window, 0, Col::PacksCol, QStringLiteral("3")));
    };

    for (QPushButton *button : {window->PrintBill[0], window->PrintBill[1]}) {
        SCOPED_TRACE(button->text().toStdString());
        editStored();
        responder.clear();
        responder.answerNext(Answer::No);
        button->click();
        EXPECT_EQ(responder.lastTitle(), QStringLiteral("Save Confirmation"));
        EXPECT_EQ(stored(tranNo, "UserEdited").toInt(), 1) << "not written again by the clerk";
        EXPECT_DOUBLE_EQ(window->SubTran->value(0, "Packs").toDouble(), 10) << "edits dropped";
        EXPECT_FALSE(window->NewRec);
        EXPECT_TRUE(printed.isEmpty());
    }

    editStored();
    responder.clear();
    responder.answerNext(Answer::No);
    window->SaveBttn->click();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Save Confirmation"));
    EXPECT_EQ(stored(tranNo, "UserEdited").toInt(), 2) << "written again by the clerk";
    EXPECT_EQ(stored(tranNo, "Posted").toInt(), 1) << "as it was stored";
    EXPECT_DOUBLE_EQ(
        db().scalar(QStringLiteral("SELECT Packs FROM StockFlow WHERE TranNo = ?"), {tranNo})
            .toDouble(),
        10);
    EXPECT_TRUE(window->NewRec);

    editStored();
    responder.answerNext(Answer::Yes);
    window->SaveBttn->click();
    EXPECT_EQ(stored(tranNo, "Posted").toInt(), 0);
    EXPECT_EQ(stored(tranNo, "UserEdited").toInt(), 2);
    EXPECT_DOUBLE_EQ(
        db().scalar(QStringLiteral("SELECT Packs FROM StockFlow WHERE TranNo = ?"), {tranNo})
            .toDouble(),
        3);
}

TEST_F(SaleInvoicesWindow, TabFollowsTheInvoiceAndTheTotalsCarryTheirCaptions)
{
    SaleInvoices *window = openInvoices();
    // Tab inside the date picker walks its day, month and year first.
    expectTabOrder({window->DocNo, window->TrDate});
    expectTabOrder({window->InvTypeList, window->PartyCodeTxt, window->PartyNameTxt,
                    window->PartyAddress, window->PartyTel});
    expectTabOrder({window->PartyNTN, window->D1, window->D1Dt, window->D2, window->D2Dt,
                    window->Terms, window->IncomeCode, window->IncomeAcc, window->Grid});
    expectTabOrder({window->AddTaxRate, window->AddTax, window->Carriage, window->Received,
                    window->LocationList, window->EmpList, window->Desc, window->Conditions,
                    window->TermsDef, window->CancelOption, window->PrevBttn});

    QStringList captions;
    for (const QLabel *label : window->findChildren<QLabel *>())
        captions.append(label->text());
    for (const char *text : {"Income Account", "Advance Tax Rate % ", "Amount ",
                             "Carriage and Freight ", "Net Total ", "Amount Received ", "Balance "})
        EXPECT_TRUE(captions.contains(QString::fromLatin1(text))) << text;
    for (QLineEdit *amount :
         {window->AddTaxRate, window->AddTax, window->Carriage, window->Received})
        EXPECT_EQ(amount->maxLength(), 14);
    EXPECT_EQ(window->DocNo->palette().color(QPalette::Text), QColor(Qt::blue));
    EXPECT_EQ(window->NetTotal->palette().color(QPalette::Text), QColor(Qt::blue));
}

TEST_F(SaleInvoicesWindow, KeysOfTheAccountListAndTheGrid)
{
    SaleInvoices *window = openInvoices();
    window->activateWindow();
    QLineEdit *code = window->PartyCodeTxt;
    PickList *list = window->PartyList;
    auto typeIntoCode = [&] {
        code->setFocus();
        QTest::keyClicks(code, QStringLiteral("1200100"));
        EXPECT_TRUE(list->isVisible());
        list->setFocus();
    };

    typeIntoCode();
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_TRUE(code->text().isEmpty()) << "Esc in the list empties the box it serves";
    EXPECT_TRUE(code->hasFocus());
    EXPECT_FALSE(list->isVisible());

    typeIntoCode();
    list->selectKey(QVariant(Customer + 1));
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(code->text(), QString::number(Customer + 1));
    EXPECT_EQ(window->PartyNameTxt->text(), QStringLiteral("Bilal Stores"));
    EXPECT_TRUE(window->PartyNameTxt->hasFocus()) << "Enter moves on to the name";

    // Enter in the grid skips the hidden columns.
    ASSERT_TRUE(typeCell(window, 0, Col::ItemCodeCol, QStringLiteral("MED010001")));
    EXPECT_EQ(window->Grid->currentIndex().column(), int(Col::ItemNameCol));
}

// Closing the window (its X, Ctrl+F4, the program's Exit) with a typed invoice asks before the
// invoice goes: Yes saves through Save (a refused save keeps the window and the invoice), No
// drops it, Cancel keeps the window. A window showing what it loaded, saved or started closes
// without a word.
TEST_F(SaleInvoicesWindow, ClosingWithATypedInvoiceAsksWhetherToSaveIt)
{
    editSession([](Session &s) { s.AutoPost = Posting::Automatic; });
    struct Case
    {
        const char *name;
        Answer answer;
        bool refused; // the invoice lacks its customer
        bool closes;
        int saved; // invoices in the data file afterwards
    };
    const Case cases[] = {
        {"No drops the invoice", Answer::No, false, true, 0},
        {"Cancel keeps the window", Answer::Cancel, false, false, 0},
        {"Yes saves it", Answer::Yes, false, true, 1},
        {"Yes with a refused save keeps the window", Answer::Yes, true, false, 1}};
    const auto saleInvoices = [this] {
        return count("SELECT COUNT(*) FROM Transactions WHERE TranType = 31");
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<SaleInvoices> window = openInvoices();
        ASSERT_TRUE(window);
        typeInvoice(window);
        ASSERT_TRUE(window->edited());
        if (c.refused)
            window->PartyCodeTxt->clear();
        responder.clear();
        responder.answerNext(c.answer);
        closeFrame(window);

        ASSERT_FALSE(responder.messages().isEmpty());
        const Messages::Message question = responder.messages().first();
        EXPECT_EQ(question.text, QStringLiteral("Do you want to save the changes?"));
        EXPECT_EQ(question.title, QStringLiteral("Save Confirmation"));
        EXPECT_EQ(question.buttons, Messages::Buttons::YesNoCancel);
        EXPECT_EQ(responder.messages().size(), c.refused ? 2 : 1)
            << responder.lastText().toStdString();
        if (c.refused) {
            EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Save"));
        }
        EXPECT_EQ(window.isNull(), c.closes);
        EXPECT_EQ(saleInvoices(), c.saved);
        if (window) {
            EXPECT_EQ(window->SubTran->value(0, "ItemCode").toString(), QStringLiteral("MED010001"))
                << "the typed invoice is still there";
            responder.answerNext(Answer::No);
            closeFrame(window);
            ASSERT_TRUE(window.isNull());
        }
    }

    // Nothing typed since the window opened, since a save or since a load: no question.
    const qint64 stored =
        db().scalar(QStringLiteral("SELECT MAX(TranNo) FROM Transactions WHERE TranType = 31"))
            .toLongLong();
    const std::pair<const char *, std::function<void(SaleInvoices *)>> untouched[] = {
        {"opened", [](SaleInvoices *) {}},
        {"saved",
         [this](SaleInvoices *w) {
             typeInvoice(w);
             w->SaveBttn->click();
         }},
        {"loaded", [this, stored](SaleInvoices *w) { load(w, stored); }},
        {"typed and cancelled", [this](SaleInvoices *w) {
             typeInvoice(w);
             w->CancelBttn->click();
         }}};
    for (const auto &[name, step] : untouched) {
        SCOPED_TRACE(name);
        QPointer<SaleInvoices> window = openInvoices();
        ASSERT_TRUE(window);
        step(window);
        EXPECT_FALSE(window->edited());
        responder.clear();
        closeFrame(window);
        EXPECT_TRUE(window.isNull());
        EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    }

    // An edit of a loaded invoice asks too, an edit of one of its lines as well.
    QPointer<SaleInvoices> window = openInvoices();
    load(window, stored);
    ASSERT_TRUE(typeCell(window, 0, Col::PacksCol, QStringLiteral("12")));
    EXPECT_TRUE(window->edited());
    responder.clear();
    responder.answerNext(Answer::Cancel);
    closeFrame(window);
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("Do you want to save the changes?")});
    ASSERT_FALSE(window.isNull());

    // The program's Exit: the window's own question, before the back-up question; Cancel keeps
    // both.
    responder.clear();
    responder.answerNext(Answer::Cancel);
    parent()->close();
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("Do you want to save the changes?")});
    EXPECT_TRUE(parent()->isVisible());
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->edited());
}

// After a save the operator goes on with the next invoice from its date box, not from the box
// the disabled Save button handed the focus to.
TEST_F(SaleInvoicesWindow, SavedInvoiceHandsTheFocusToTheNextOnesDate)
{
    editSession([](Session &s) { s.AutoPost = Posting::Automatic; });
    SaleInvoices *window = openInvoices();
    parent()->activateWindow();
    QApplication::setActiveWindow(parent());
    ASSERT_TRUE(QTest::qWaitForWindowActive(parent()));
    typeInvoice(window);
    window->SaveBttn->setFocus();
    window->SaveBttn->click();
    ASSERT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    EXPECT_EQ(window->DocNo->text(), QStringLiteral("2"));
    EXPECT_TRUE(window->TrDate->hasFocus())
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                        : "none");

    // A refusal hands the focus to the box its message names.
    typeInvoice(window);
    const std::pair<std::function<void()>, QWidget *> refusals[] = {
        {[window] { window->PartyCodeTxt->clear(); }, window->PartyCodeTxt},
        {[window, this] {
             window->PartyCodeTxt->setText(QString::number(Customer));
             window->TrDate->setDate(parent()->session().FYEnd.addDays(1));
         },
         window->TrDate},
    };
    for (const auto &[correction, named] : refusals) {
        correction();
        responder.clear();
        window->SaveBttn->setFocus();
        window->SaveBttn->click();
        EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Save"));
        EXPECT_TRUE(named->hasFocus()) << responder.lastText().toStdString();
    }
}

// An item code copied from a spreadsheet comes with a line break; pasted into the code cell it
// is the code alone, and the item is found.
TEST_F(SaleInvoicesWindow, CodePastedWithALineBreakIntoACellIsOneLine)
{
    SaleInvoices *window = openInvoices();
    const QModelIndex cell = window->SubTran->index(0, Col::ItemCodeCol);
    window->Grid->setCurrentIndex(cell);
    window->Grid->edit(cell);
    auto *editor = qobject_cast<QLineEdit *>(window->Grid->openEditor());
    ASSERT_NE(editor, nullptr);
    QApplication::clipboard()->setText(QStringLiteral("MED010001\r\n"));
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(editor->text(), QStringLiteral("MED010001"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(window->SubTran->value(0, "ItemCode").toString(), QStringLiteral("MED010001"));
    EXPECT_EQ(window->SubTran->value(0, "ItemName").toString(), QStringLiteral("Widget"));
}

} // namespace
} // namespace meridex
