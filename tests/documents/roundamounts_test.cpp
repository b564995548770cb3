// Round amounts (100000, 300000, 1e6, 1.2e7, 5e7, 1e9) typed into every amount-taking window:
// each is read as a number, totalled, worded, saved and shown again after a reload. Qt writes
// such doubles as "1e+05", which a reader of a cell's text takes for nothing.
#include "documents/cashbank/cashbankwindowfixture.h"

#include "documents/cashbank/cashbankfixture.h"
#include "documents/common/cashbankkind.h"
#include "documents/common/documentlines.h"
#include "documents/common/linegrid.h"
#include "documents/journal/generaljournal.h"
#include "documents/openings/openingbalancesacc.h"
#include "documents/openings/openingbalancesinv.h"
#include "base/amountinwords.h"
#include "domain/countingrules.h"
#include "base/cellvalues.h"
#include "base/formats.h"
#include "platform/db/recordset.h"
#include "shell/parent.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace meridex {
namespace {

namespace Col = SettlementColumn;
using Data = CashBankData;

// One amount in the forms a test needs: the number to compare with stored values, the text to
// type, and the text to expect back on screen.
struct RoundAmount
{
    double value;
    // Also what editors are expected to show after a reload, and the suffix of the test's name, so
    // it must be unique and hold only letters, digits or underscores.
    const char *typed;
    const char *shown; // as the cells and totals show it ("0.00")
    // Above 99,999,999: the settlement, deduction and item cells refuse it; the account-line
    // cells (at most 14 characters) take it.
    bool overCellLimit;
};

// Only the last amount lies above the cell limit, so it alone takes the refusal branches in the
// deduction and opening stock tests.
const RoundAmount Cases[] = {
    {1e5, "100000", "100000.00", false},     {3e5, "300000", "300000.00", false},
    {1e6, "1000000", "1000000.00", false},   {1.2e7, "12000000", "12000000.00", false},
    {5e7, "50000000", "50000000.00", false}, {1e9, "1000000000", "1000000000.00", true},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RoundAmount. Failure messages then show the typed amount instead of the struct's raw bytes.
void PrintTo(const RoundAmount &amount, std::ostream *out)
{
    *out << amount.typed;
}

// Adds the parameter through WithParamInterface, since the window fixture already brings the test
// base class. The helpers turn the current parameter into expected texts and read actual ones from
// a window's lines.
class RoundAmounts : public CashBankWindowFixture, public ::testing::WithParamInterface<RoundAmount>
{
protected:
    QString shown() const { return QString::fromLatin1(GetParam().shown); }
    QString typed() const { return QString::fromLatin1(GetParam().typed); }
    double value() const { return GetParam().value; }
    // The wording as a window shows it, with the session's currency name in front. The stored
    // WordsAmt has no currency name, so the tests build that expectation separately from
    // amountInWords.
    QString words() const
    {
        return parent()->session().CurrencyName + QStringLiteral(" ") + amountInWords(value())
               + QStringLiteral(" only.");
    }
    // What a grid cell shows, and what its editor opens with.
    static QString cellText(DocumentLines *lines, int row, const QString &field)
    {
        // Goes through the model's display role, so the two-decimal formatting is part of what is
        // tested.
        return lines->data(lines->index(row, lines->columnOf(field)), Qt::DisplayRole).toString();
    }
    static QString editorText(DocumentLines *lines, int row, const QString &field)
    {
        // Formats the raw value rather than the display text: for 1e6 the cell shows "1000000.00"
        // while this is expected to give "1000000", the same as the typed text.
        return Formats::plainText(lines->value(row, field));
    }
    // Gives the party's open item with this document number, as the counting rules work it out
    // from the database for the session's year and company. This checks a settlement independently
    // of what the window displays.
    CountingRules::OpenItem balanceOf(CountingRules::Side side, qint64 party, qint64 docNo)
    {
        // A failed query is reported by the expectation below and then treated as an empty list,
        // so the function still reaches its end.
        const auto items = CountingRules::partyBalances(
            db(), {parent()->session().FYID, parent()->session().CompanyID}, side, party, 0);
        EXPECT_TRUE(items.has_value());
        for (const CountingRules::OpenItem &item : items.value_or(QList<CountingRules::OpenItem>{}))
            if (item.docNo == docNo)
                return item;
        // ASSERT macros cannot be used in a function that returns a value, so a missing item is
        // recorded as a failure and a default item is returned; the caller carries on.
        ADD_FAILURE() << "no item " << docNo;
        return {};
    }
};

// Debits Rent and credits Cash with the same amount, then follows the voucher through totals,
// wording, stored rows and a reload.
TEST_P(RoundAmounts, JournalVoucher)
{
    auto *w =
        qobject_cast<GeneralJournal *>(parent()->openWindow(QStringLiteral("GeneralJournal")));
    // Stops the test if the window did not open or is of another class, as the pointer is used
    // straight after.
    ASSERT_NE(w, nullptr);
    w->Desc->setText(QStringLiteral("Round amount"));
    ASSERT_TRUE(storeCell(w->Grid, w->SubTran, 0, 0, QString::number(Data::Rent)));
    // Column 3 takes the debit and column 4 the credit. Each row fills one side only, so both
    // totals equal the typed amount and the difference label stays empty.
    ASSERT_TRUE(storeCell(w->Grid, w->SubTran, 0, 3, typed()));
    ASSERT_TRUE(storeCell(w->Grid, w->SubTran, 1, 0, QString::number(Data::Cash)));
    ASSERT_TRUE(storeCell(w->Grid, w->SubTran, 1, 4, typed()));
    EXPECT_EQ(cellText(w->SubTran, 0, QStringLiteral("Debit")), shown());
    EXPECT_EQ(w->DTot->text(), shown());
    EXPECT_EQ(w->CTot->text(), shown());
    EXPECT_EQ(w->DiffLbl->text(), QString());
    EXPECT_EQ(w->AmtWords->text(), words());

    w->SaveBttn->click();
    // The save is expected to raise no message; if it does, the last text is printed to explain
    // the failure.
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    const qint64 tranNo = w->SavedTranNo;
    ASSERT_GT(tranNo, 0);
    EXPECT_EQ(stored(tranNo, "TrAmount").toDouble(), value());
    EXPECT_EQ(stored(tranNo, "WordsAmt").toString(), amountInWords(value()) + " only.");
    // Each row reads account, debit and credit joined by "|", with the unused side empty: for
    // 100000 the first ends in "|100000.00|" and the second in "||100000.00".
    EXPECT_EQ(voucherOf(tranNo), QStringList({QString::number(Data::Rent) + "|" + shown() + "|",
                                              QString::number(Data::Cash) + "||" + shown()}));

    // Shows the saved voucher again, so the checks below cover reading the amount back: one cell
    // as displayed, another as its editor would open.
    load(w, tranNo);
    EXPECT_EQ(cellText(w->SubTran, 0, QStringLiteral("Debit")), shown());
    EXPECT_EQ(editorText(w->SubTran, 1, QStringLiteral("Credit")), typed());
    EXPECT_EQ(w->DTot->text(), shown());
    EXPECT_EQ(w->AmtWords->text(), words());
}

// Uses the same balanced pair as the voucher test, here with Cash on the debit side and Rent on
// the credit side, so no difference is shown.
TEST_P(RoundAmounts, OpeningAccountBalances)
{
    auto *w = qobject_cast<OpeningBalancesAcc *>(
        parent()->openWindow(QStringLiteral("OpeningBalancesAcc")));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(storeCell(w->Grid, w->SubTran, 0, 0, QString::number(Data::Cash)));
    ASSERT_TRUE(storeCell(w->Grid, w->SubTran, 0, 3, typed()));
    ASSERT_TRUE(storeCell(w->Grid, w->SubTran, 1, 0, QString::number(Data::Rent)));
    ASSERT_TRUE(storeCell(w->Grid, w->SubTran, 1, 4, typed()));
    EXPECT_EQ(w->DTot->text(), shown());
    EXPECT_EQ(w->CTot->text(), shown());
    EXPECT_EQ(w->DiffLbl->text(), QString());
    w->SaveBttn->click();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    // The stored figure is compared as a number, so a value saved as text that cannot be read as
    // the amount would fail here. The NOT NULL condition keeps to rows that carry a debit.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Debit FROM SubTransactions WHERE AccCode = ? "
                                         "AND Debit IS NOT NULL"),
                          {Data::Cash})
                  .toDouble(),
              value());

    // The totals are checked in a window opened anew, and its pointer replaces the old one, which
    // must not be used after the close.
    w->close();
    w = qobject_cast<OpeningBalancesAcc *>(
        parent()->openWindow(QStringLiteral("OpeningBalancesAcc")));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->DTot->text(), shown());
    EXPECT_EQ(w->CTot->text(), shown());
}

// A receipt or payment that settles an invoice or bill of the round amount in full, the amount
// typed over the balance the invoice filled.
class RoundSettlements : public RoundAmounts
{
protected:
    // Books item 501, settles it through a window of the given kind and checks screen, header,
    // settlement row, balance and reload. The ASSERT macros need a void function and leave only
    // this helper, so a caller should do nothing afterwards that relies on its success.
    void settleInFull(int kind)
    {
        // The kind decides the whole path: receipts settle an invoice of Data::C and other kinds a
        // bill of Data::V, through the bank or the cash account.
        const CashBankKind &k = cashBankKind(kind);
        const qint64 party = k.receipt ? Data::C : Data::V;
        if (k.receipt)
            Data::invoice(db(), 501, mInvoiceDate, party, value(), 0);
        else
            Data::bill(db(), 501, QStringLiteral("R-501"), mInvoiceDate, party, value(), 0);
        // The item is written before the window opens and the party is typed, so that it is there
        // to be chosen.
        CashBankWindow *w = open(kind);
        ASSERT_NE(w, nullptr);
        type(w->BankCode, QString::number(k.bank ? Data::Bank : Data::Cash));
        type(w->PartyCode, QString::number(party));
        // An invoice is chosen by its number but a bill by its reference text, though both have
        // document number 501. Choosing it fills TotPayment with the open balance.
        ASSERT_TRUE(
            cell(w, 0, Col::Item, k.receipt ? QStringLiteral("501") : QStringLiteral("R-501")));
        EXPECT_EQ(cellText(w->AgingTran, 0, QStringLiteral("TotPayment")), shown());
        // The same amount typed over the filled one: taken even above the cells' limit, as
        // the cell's editor shows it in full and the text is unchanged.
        ASSERT_TRUE(cell(w, 0, Col::TotPayment, typed()));
        // Nothing is deducted here, so the amount and the amount to the party are the same.
        EXPECT_EQ(w->Amt->text(), shown());
        EXPECT_EQ(w->Amt2Party->text(), shown());
        EXPECT_EQ(w->AmtWords->text(), words());

        w->SaveBttn->click();
        EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
        const qint64 tranNo = lastTranNo();
        EXPECT_EQ(header(tranNo, "TranType").toInt(), kind);
        EXPECT_EQ(header(tranNo, "Received").toDouble(), value());
        EXPECT_EQ(header(tranNo, "TrAmount").toDouble(), value());
        EXPECT_EQ(header(tranNo, "WordsAmt").toString(), amountInWords(value()) + " only.");
        // Exactly one settlement row must carry the amount. The table differs by kind, so its name
        // is joined into the SQL while the values are bound.
        EXPECT_EQ(
            count(QStringLiteral("SELECT COUNT(*) FROM ") + k.openItemTable()
                      + QStringLiteral(" WHERE TranNo = ? AND DocNo = 501 AND TotPayment = ?"),
                  {tranNo, value()}),
            1);
        // Both figures matter: the full amount counts as settled and nothing remains open.
        const CountingRules::OpenItem item = balanceOf(k.side(), party, 501);
        EXPECT_EQ(item.settled, value());
        EXPECT_EQ(item.balance, 0.0);

        // The editor text is checked as well as the cell, because that is the text a later edit
        // would start from.
        load(w, tranNo);
        EXPECT_EQ(cellText(w->AgingTran, 0, QStringLiteral("TotPayment")), shown());
        EXPECT_EQ(editorText(w->AgingTran, 0, QStringLiteral("TotPayment")), typed());
        EXPECT_EQ(w->Amt->text(), shown());
        EXPECT_EQ(w->AmtWords->text(), words());
    }

    // An invoice or bill of twice the amount, the round amount typed as a deduction.
    void deduct(int kind, int column)
    {
        // The item is worth twice the amount, so a deduction of the round amount leaves a payment
        // of the same size. For 100000 the item is 200000: 100000 deducted, 100000 received, and
        // 200000 as the transaction amount.
        const CashBankKind &k = cashBankKind(kind);
        const qint64 party = k.receipt ? Data::C : Data::V;
        if (k.receipt)
            Data::invoice(db(), 502, mInvoiceDate, party, 2 * value(), 0);
        else
            Data::bill(db(), 502, QStringLiteral("R-502"), mInvoiceDate, party, 2 * value(), 0);
        CashBankWindow *w = open(kind);
        ASSERT_NE(w, nullptr);
        type(w->BankCode, QString::number(k.bank ? Data::Bank : Data::Cash));
        type(w->PartyCode, QString::number(party));
        ASSERT_TRUE(
            cell(w, 0, Col::Item, k.receipt ? QStringLiteral("502") : QStringLiteral("R-502")));
        // For 1000000000 the refusal is the expected result, and the test ends here because there
        // is nothing to save.
        if (GetParam().overCellLimit) {
            EXPECT_FALSE(cell(w, 0, column, typed()));
            return;
        }
        ASSERT_TRUE(cell(w, 0, column, typed()));
        // The payment drops from the full balance to the half that remains after the deduction.
        EXPECT_EQ(cellText(w->AgingTran, 0, QStringLiteral("Payment")), shown());
        EXPECT_EQ(w->Amt->text(), shown());
        // Any column other than WHTax is matched with the Disc total, so a new kind of deduction
        // needs its own case here.
        QLineEdit *total = column == Col::WHTax ? w->WHTax : w->Disc;
        EXPECT_EQ(total->text(), shown());
        w->SaveBttn->click();
        EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
        const qint64 tranNo = lastTranNo();
        // Received leaves the deduction out and TrAmount includes it; together they must still
        // clear the item, as the balance check below shows.
        EXPECT_EQ(header(tranNo, "Received").toDouble(), value());
        EXPECT_EQ(header(tranNo, "TrAmount").toDouble(), 2 * value());
        EXPECT_EQ(balanceOf(k.side(), party, 502).balance, 0.0);
        load(w, tranNo);
        // The total belongs to the same window, which load fills again, so the pointer taken
        // before the save still serves.
        EXPECT_EQ(total->text(), shown());
    }

    // Enters the amount against an account instead of an open item. There is no refusal branch,
    // because the account-line cells take the largest amount too.
    void petty(int kind)
    {
        CashBankWindow *w = open(kind);
        ASSERT_NE(w, nullptr);
        type(w->BankCode, QString::number(w->kind().bank ? Data::Bank : Data::Cash));
        // Switches the window to account lines and must come before the cells of that grid are
        // filled.
        w->RecOpt[1]->click();
        ASSERT_TRUE(pettyCell(w, 0, 0, QString::number(Data::Rent)));
        ASSERT_TRUE(pettyCell(w, 0, 3, typed()));
        // The amount is typed into column 3 for every kind, but it lands in Credit for a receipt
        // and in Debit for a payment.
        const QString field =
            w->kind().receipt ? QStringLiteral("Credit") : QStringLiteral("Debit");
        EXPECT_EQ(cellText(w->SubTran, 0, field), shown());
        EXPECT_EQ(w->TAmt->text(), shown());
        EXPECT_EQ(w->AmtWords->text(), words());
        w->SaveBttn->click();
        EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
        const qint64 tranNo = lastTranNo();
        EXPECT_EQ(header(tranNo, "TrAmount").toDouble(), value());
        EXPECT_EQ(header(tranNo, "WordsAmt").toString(), amountInWords(value()) + " only.");
        // The field name cannot be a bound parameter, so it is joined into the text; the bound
        // values follow the order of the question marks: transaction, amount, account.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SubTransactions WHERE TranNo = ? AND ")
                            + field + QStringLiteral(" = ? AND AccCode = ?"),
                        {tranNo, value(), Data::Rent}),
                  1);
        load(w, tranNo);
        EXPECT_EQ(cellText(w->SubTran, 0, field), shown());
        EXPECT_EQ(w->TAmt->text(), shown());
    }
};

// The tests below pass the kind as a number: 38 and 39 for bank and cash receipts, 28 and 29 for
// bank and cash payments. All four are run because each pairs a different side with a different
// account.
TEST_P(RoundSettlements, BankReceiptSettlesInFull)
{
    settleInFull(38);
}
TEST_P(RoundSettlements, CashReceiptSettlesInFull)
{
    settleInFull(39);
}
TEST_P(RoundSettlements, BankPaymentSettlesInFull)
{
    settleInFull(28);
}
TEST_P(RoundSettlements, CashPaymentSettlesInFull)
{
    settleInFull(29);
}
// The two deduction tests cover both columns and both sides: a discount on a bank receipt here, a
// tax on a cash payment next.
TEST_P(RoundSettlements, ReceiptDiscount)
{
    deduct(38, Col::Discount);
}
TEST_P(RoundSettlements, PaymentWithholdingTax)
{
    deduct(29, Col::WHTax);
}
// Across the four kinds the account line is checked on both the credit and the debit side, against
// bank and cash.
TEST_P(RoundSettlements, BankReceiptPetty)
{
    petty(38);
}
TEST_P(RoundSettlements, CashReceiptPetty)
{
    petty(39);
}
TEST_P(RoundSettlements, BankPaymentPetty)
{
    petty(28);
}
TEST_P(RoundSettlements, CashPaymentPetty)
{
    petty(29);
}

// Enters one pack of a new item at the round amount as its rate, so the line value and the
// window's total must equal that amount.
TEST_P(RoundAmounts, OpeningStockTotal)
{
    // The category, subcategory and item are added in that order, as each row refers to the codes
    // of the one before: item 101001 to 101 and 1.
    add("StockLevel1", {"CatID", "CatName"}, {QStringLiteral("1"), QStringLiteral("Goods")});
    add("StockLevel2", {"SubCatID", "SubCatName", "CatID"},
        {QStringLiteral("101"), QStringLiteral("Paints"), QStringLiteral("1")});
    add("StockLevel3",
        {"ItemCode", "ItemName", "Unit", "PurchasePrice", "Status", "CatID", "SubCatID"},
        {QStringLiteral("101001"), QStringLiteral("White Paint"), QStringLiteral("Tin"), 12.5, 0,
         QStringLiteral("1"), QStringLiteral("101")});
    loadCachedLists(true);
    // The item list was open before the item was added: wait for its reload to bring it.
    ASSERT_TRUE(waitFor([this] {
        // While the list is not open the check answers false, which makes waitFor try again
        // instead of failing at once.
        RecordSet items = parent()->InvListRst.clone();
        if (!items.isOpen())
            return false;
        items.moveFirst();
        return items.find(Criteria::equals(QStringLiteral("ItemCode"), QStringLiteral("101001")));
    }));
    auto *w = qobject_cast<OpeningBalancesInv *>(
        parent()->openWindow(QStringLiteral("OpeningBalancesInv")));
    ASSERT_NE(w, nullptr);
    const int row = 0;
    ASSERT_TRUE(storeCell(w->Grid, w->SubTran, row, 0, QStringLiteral("101001")));
    // These columns are looked up by field name, so the test does not depend on their place in the
    // grid; the item code is typed into column 0.
    const int packs = w->SubTran->columnOf(QStringLiteral("Packs"));
    const int rate = w->SubTran->columnOf(QStringLiteral("Rate"));
    // One pack keeps the arithmetic plain: value = 1 x rate. If the cell is refused, the message
    // shows the line's item code, which tells whether the item had been taken.
    ASSERT_TRUE(storeCell(w->Grid, w->SubTran, row, packs, QStringLiteral("1")))
        << responder.lastText().toStdString() << " / "
        << w->SubTran->value(row, QStringLiteral("ItemCode")).toString().toStdString();
    // The largest amount is above what a rate cell takes, so its refusal ends that case before any
    // save.
    if (GetParam().overCellLimit) {
        EXPECT_FALSE(storeCell(w->Grid, w->SubTran, row, rate, typed()));
        return;
    }
    // The typed rate must win over the item's purchase price of 12.5, or the line value would not
    // match.
    ASSERT_TRUE(storeCell(w->Grid, w->SubTran, row, rate, typed()));
    EXPECT_EQ(cellText(w->SubTran, row, QStringLiteral("ItemValue")), shown());
    // The text is trimmed because only the figure matters here, not any padding around it.
    EXPECT_EQ(w->TInc->text().trimmed(), shown());
    w->SaveBttn->click();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    EXPECT_EQ(
        db().scalar(QStringLiteral("SELECT ItemValue FROM StockFlow WHERE ItemCode = '101001'"))
            .toDouble(),
        value());
    // As with the account balances, a newly opened window must arrive at the same total from the
    // saved line.
    w->close();
    w = qobject_cast<OpeningBalancesInv *>(
        parent()->openWindow(QStringLiteral("OpeningBalancesInv")));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->TInc->text().trimmed(), shown());
}

// Names each case by its typed amount, giving for example
// Values/RoundAmounts.JournalVoucher/100000.
std::string caseName(const ::testing::TestParamInfo<RoundAmount> &info)
{
    return info.param.typed;
}

// Each fixture class is a suite of its own, and RoundSettlements does not take over the tests of
// RoundAmounts, so both need a line here. Six amounts give 18 runs of the three tests here and 60
// of the ten settlement tests.
INSTANTIATE_TEST_SUITE_P(Values, RoundAmounts, ::testing::ValuesIn(Cases), caseName);
INSTANTIATE_TEST_SUITE_P(Values, RoundSettlements, ::testing::ValuesIn(Cases), caseName);

} // namespace
} // namespace meridex
