/*
 * Checks the windows that list stored bank and cash payments and find them by serial number, date,
 * name, cheque or amount. One test body runs for both payment kinds, with the captions, entries
 * and refusals of each held in a SearchCase. It first saves three payments through the voucher
 * window and adds documents that must stay out of the list, then opens the search window over the
 * same data. The steps build on one another: the searches count on those three payments, and the
 * last step opens one of them in the voucher window left open from the start.
 */
#include "cashbankfixture.h"
#include "cashbankwindowfixture.h"

#include "documents/common/cashbankkind.h"
#include "documents/common/documentlines.h"
#include "documents/common/documentsearch.h"
#include "documents/common/documentstestdata.h"
#include "documents/common/linegrid.h"
#include "platform/ui/windowregistry.h"
#include "shell/parent.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace meridex {
namespace {

namespace Col = SettlementColumn;
using Data = CashBankData;

// What each payment search window lists and asks.
struct SearchCase
{
    int kind;
    const char *caption;
    // Runs in step with refusals: both are indexed by the position in the search window's entry
    // list, so they need the same length and order.
    QStringList entries;
    QStringList columns;
    QStringList refusals;    // per entry, "" for the date
    const char *accountPart; // a part of the money account's name
};

class PaymentSearch : public CashBankWindowFixture, public ::testing::WithParamInterface<SearchCase>
{
protected:
    // The search window opened as the menus open it, on its own.
    std::unique_ptr<DocumentSearch> openSearch()
    {
        // A window of another class makes the cast null; EXPECT_TRUE reports that but lets the
        // function go on and return an empty pointer. Otherwise the caller owns the window, which
        // is deleted when the unique_ptr goes out of scope.
        auto *search = qobject_cast<DocumentSearch *>(
            WindowRegistry::create(QString::fromLatin1(cashBankKind(GetParam().kind).search)));
        EXPECT_TRUE(search);
        return std::unique_ptr<DocumentSearch>(search);
    }

    // The shown texts of one column, row by row.
    static QStringList column(DocumentSearch *search, int c)
    {
        QStringList texts;
        QAbstractItemModel *model = search->TranGrid->model();
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, c).data().toString();
        return texts;
    }
    // Serves the entries that read ValueBox; the date entry reads TrDate, which the test sets
    // itself. The responder is cleared before the click, so a message seen afterwards comes from
    // this search. Returns the serial numbers listed, in the order shown.
    QStringList found(DocumentSearch *search, int entry, const QString &value)
    {
        search->ColList->setCurrentIndex(entry);
        search->ValueBox->setText(value);
        responder.clear();
        search->FindBttn->click();
        EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
        return column(search, 0);
    }
};

// Three payments of the year: number 1 settles bill A-17 less 1% withholding tax, dated on the
// year's sixth day; number 2 is an advance of 1,234.50 to W, cancelled; number 3 a petty payment
// of 249.75, unposted. The other company's, the other year's and the other kind's payments are
// never listed.
TEST_P(PaymentSearch, EntriesColumnsMessagesAndWhatEachEntryFinds)
{
    const SearchCase &s = GetParam();
    const bool bank = cashBankKind(s.kind).bank;
    CashBankWindow *w = open(s.kind);
    const QString money = QString::number(bank ? Data::Bank : Data::Cash);
    type(w->BankCode, money);
    type(w->PartyCode, QString::number(Data::V));
    w->TrDate->setDate(parent()->session().FYStart.addDays(5));
    if (bank)
        type(w->ChqNo, QStringLiteral("CH-1234"));
    // A-17 has 10,000.00 open; 1% withheld is 100.00, which leaves 9,900.00 to pay. The list is
    // checked for both amounts below.
    ASSERT_TRUE(cell(w, 0, Col::Item, QStringLiteral("A-17")));
    ASSERT_TRUE(cell(w, 0, Col::WHTaxRt, QStringLiteral("1")));
    w->SaveBttn->click();
    // A save leaves a fresh payment in the window, so the money account is typed again for the
    // next one.
    type(w->BankCode, money);
    type(w->PartyCode, QString::number(Data::W));
    type(w->AdvTxt, QStringLiteral("1234.50"));
    w->CancelOption->click();
    w->SaveBttn->click();
    type(w->BankCode, money);
    // Switches to a petty payment, which takes account lines instead of a vendor; hence the blank
    // vendor of number 3 in the list.
    w->RecOpt[1]->click();
    ASSERT_TRUE(pettyCell(w, 0, 0, QString::number(Data::Rent)));
    ASSERT_TRUE(pettyCell(w, 0, 3, QStringLiteral("249.75")));
    // Clicked only when the option is checked, so that number 3 is stored unposted whichever state
    // the window starts in.
    if (w->PostOpt->isChecked())
        w->PostBttn->click();
    w->SaveBttn->click();
    ASSERT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    // The three added documents each differ from the listed payments in one thing: company 2, the
    // following year, or the other payment kind. A list that dropped one of these conditions would
    // show number 7, 8 or 9.
    const int otherKind =
        s.kind == DocKind::BankPayment ? DocKind::CashPayment : DocKind::BankPayment;
    TestData::addDocument(db(), s.kind, 7, 2, parent()->session().FYID);
    TestData::addDocument(db(), s.kind, 8, parent()->session().CompanyID,
                          parent()->session().FYID + 1);
    TestData::addDocument(db(), otherKind, 9, parent()->session().CompanyID,
                          parent()->session().FYID);

    auto search = openSearch();
    EXPECT_EQ(search->windowTitle(), QString::fromLatin1(s.caption));
    QStringList entries;
    for (int i = 0; i < search->ColList->count(); ++i)
        entries << search->ColList->itemText(i);
    EXPECT_EQ(entries, s.entries);
    QStringList captions;
    for (int c = 0; c < search->TranGrid->model()->columnCount(); ++c)
        captions << search->TranGrid->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(captions, s.columns);

    // The whole list, by number, with the marks and the amounts of each.
    EXPECT_EQ(column(search.get(), 0), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(column(search.get(), 2), (QStringList{"V", "W", ""}));
    // The bank list has two cheque columns before the amounts, so withholding tax is column 6
    // there and column 4 for cash. Counted from it, +5 is the amount paid, +6 the posted mark and
    // +7 the status: 11, 12 and 13 for bank, 9, 10 and 11 for cash.
    const int amounts = bank ? 6 : 4;
    EXPECT_EQ(column(search.get(), amounts), (QStringList{"100.00", "0.00", "0.00"}));
    EXPECT_EQ(column(search.get(), amounts + 5), (QStringList{"9900.00", "1234.50", "249.75"}));
    EXPECT_EQ(column(search.get(), amounts + 6), (QStringList{"Posted", "Posted", ""}));
    EXPECT_EQ(column(search.get(), amounts + 7), (QStringList{"", "Cancelled", ""}));
    if (bank) {
        EXPECT_EQ(column(search.get(), 4), (QStringList{"CH-1234", "", ""}));
    }

    // Each entry refuses an empty value with its own message (the date has none).
    for (int entry = 0; entry < s.entries.size(); ++entry) {
        SCOPED_TRACE(s.entries[entry].toStdString());
        search->ColList->setCurrentIndex(entry);
        // isVisibleTo asks whether the box would show once the window does, so the check does not
        // depend on the window being on screen. An empty refusal marks the date entry, which swaps
        // the text box for the date box.
        EXPECT_EQ(search->TrDate->isVisibleTo(search.get()), s.refusals[entry].isEmpty());
        EXPECT_EQ(search->ValueBox->isVisibleTo(search.get()), !s.refusals[entry].isEmpty());
        search->ValueBox->clear();
        responder.clear();
        search->FindBttn->click();
        if (s.refusals[entry].isEmpty()) {
            EXPECT_TRUE(responder.messages().isEmpty());
            continue;
        }
        EXPECT_EQ(responder.lastText(), s.refusals[entry]);
        EXPECT_EQ(responder.lastTitle(), "Cannot Find");
    }
    // Numbers refuse letters; the list found last stays.
    search->ColList->setCurrentIndex(0);
    search->ValueBox->setText(QStringLiteral("1a"));
    responder.clear();
    search->FindBttn->click();
    EXPECT_EQ(responder.lastText(), "Give serial no. to find.");

    // Entries after the account shift by one in the bank window: withholding tax is entry 4 for
    // cash and 5 for bank, the amount paid 7 and 8.
    const int offset = bank ? 1 : 0; // the cheque number's entry
    EXPECT_EQ(found(search.get(), 0, QStringLiteral("2")), QStringList{"2"});
    // The lower-case letter finds W, so case does not count in names.
    EXPECT_EQ(found(search.get(), 2, QStringLiteral("w")), QStringList{"2"});
    // As a bare LIKE wildcard the percent sign would match the vendor names; the empty result
    // shows it is taken as an ordinary character.
    EXPECT_EQ(found(search.get(), 2, QStringLiteral("%")), QStringList{}); // typed literally
    EXPECT_EQ(found(search.get(), 3, QString::fromLatin1(s.accountPart)),
              (QStringList{"1", "2", "3"}));
    if (bank) {
        // The digits alone find CH-1234, so a part of the cheque number is enough.
        EXPECT_EQ(found(search.get(), 4, QStringLiteral("1234")), QStringList{"1"});
    }
    EXPECT_EQ(found(search.get(), 4 + offset, QStringLiteral("100")), QStringList{"1"});
    // Amounts are compared as numbers, not as text: a 0 also occurs in 100.00, yet payment 1 stays
    // out.
    EXPECT_EQ(found(search.get(), 4 + offset, QStringLiteral("0")), (QStringList{"2", "3"}));
    EXPECT_EQ(found(search.get(), 7 + offset, QStringLiteral("1234.50")), QStringList{"2"});
    // The grouping comma is accepted in the value, although the list itself shows 9900.00 without
    // one.
    EXPECT_EQ(found(search.get(), 7 + offset, QStringLiteral("9,900.00")), QStringList{"1"});
    search->ColList->setCurrentIndex(1);
    search->TrDate->setDate(parent()->session().FYStart.addDays(5));
    search->FindBttn->click();
    EXPECT_EQ(column(search.get(), 0), QStringList{"1"});

    // Refresh lists all again; the date header sorts, the party's does not.
    search->RefBttn->click();
    EXPECT_EQ(column(search.get(), 0), (QStringList{"1", "2", "3"}));
    // Emits the header's click signal directly, with no mouse event.
    search->TranGrid->horizontalHeader()->sectionClicked(2);
    EXPECT_EQ(column(search.get(), 0), (QStringList{"1", "2", "3"}));
    // Number 3 moves to the first day of the year, before number 1 on the sixth, so sorting by
    // date gives an order that the serial numbers would not. The literal company 1 counts on the
    // session being signed in to that company.
    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE Transactions SET TranDate = ? WHERE TranType = ? "
                                         "AND DocNo = 3 AND CompanyID = 1"),
                          {parent()->session().FYStart.toString(Qt::ISODate), s.kind}));
    // The list has to be read again before the sort, since the date was changed behind its back in
    // the data file.
    search->RefBttn->click();
    search->TranGrid->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(column(search.get(), 0), (QStringList{"3", "1", "2"}));

    // Enter opens the current payment in its window and closes the list.
    search->TranGrid->setCurrentIndex(search->TranGrid->model()->index(1, 0));
    QTest::keyClick(search->TranGrid, Qt::Key_Return);
    EXPECT_EQ(search->result(), QDialog::Accepted);
    // The payment loads into w, the voucher window opened at the start, in place of the new
    // payment it was showing.
    EXPECT_EQ(w->DocNo->text(), "1");
    EXPECT_FALSE(w->NewRec);
    EXPECT_EQ(w->PartyAcc->text(), "V");
}

// Captions are compared exactly, so the leading spaces in some bank columns belong to the expected
// text.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PaymentSearch,
    ::testing::Values(
        SearchCase{DocKind::BankPayment,
                   "Find Bank Payments",
                   {"Serial No.", "Date", "Vendor Name", "Bank", "Cheque No.", "With-holding Tax",
                    "Sales Tax", "Discount", "Amount Paid"},
                   {"Serial No.", "      Date", "Vendor", "Bank Account", "  Cheque No.",
                    " Cheque Dt.", " W.H. Tax", "Flood Tax", "Sales Tax", "  Adv. Adj.",
                    " Discount", "Amount Paid", "   Posted", "   Status"},
                   {"Give serial no. to find.", "", "Give vendor name to find.",
                    "Give cash or bank name to find.", "Give cheque no. to find.",
                    "Give with-holding tax amount to find.", "Give sales tax amount to find.",
                    "Give discount amount to find.", "Give amount paid to find."},
                   "ity Ba"},
        SearchCase{DocKind::CashPayment,
                   "Find Cash Payments",
                   {"Serial No.", "Date", "Vendor Name", "Cash Account", "With-holding Tax",
                    "Sales Tax", "Discount", "Amount Paid"},
                   {"Serial No.", "Date", "Vendor", "Cash Account", "W.H. Tax", "Flood Tax",
                    "Sales Tax", "Adv. Adj.", "Discount", "Amount Paid", "Posted", "Status"},
                   {"Give serial no. to find.", "", "Give vendor name to find.",
                    "Give cash or bank name to find.", "Give with-holding tax amount to find.",
                    "Give sales tax amount to find.", "Give discount amount to find.",
                    "Give amount paid to find."},
                   "in hand"}),
    [](const ::testing::TestParamInfo<SearchCase> &info) {
        // The window's name becomes the test's suffix; googletest needs these to be distinct and
        // made of letters and digits.
        return std::string(cashBankKind(info.param.kind).window);
    });

} // namespace
} // namespace meridex
