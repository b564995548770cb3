/*
 * Drives the party-wise activity windows and the receipt and payment registers through their own
 * widgets. A test saves documents with the fixture's makers, opens a window by name from the main
 * window and compares grid cells and totals boxes as text. Documents for the first comparison must
 * be saved before the window opens, as that comparison reads the grid without a View click. Later
 * steps tick a filter box, fill its field and click View or Print; print-outs then collect in
 * printed and messages in responder, where the tests read them.
 */
#include "receivablesfixture.h"

#include "domain/session.h"
#include "reports/receivables/partyfilters.h"
#include "reports/receivables/partylistwindow.h"
#include "shell/parent.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace meridex {
namespace {

class PartyListWindowsTest : public ReceivablesFixture
{
protected:
    // A name that opens nothing, or a window of another class, gives null from the cast. gtest's
    // ASSERT macros cannot be used in a function that returns a value, so the failure is only
    // recorded here and callers assert the pointer again before using it.
    PartyListWindow *open(const char *name)
    {
        auto *window =
            qobject_cast<PartyListWindow *>(parent()->openWindow(QString::fromLatin1(name)));
        EXPECT_NE(window, nullptr);
        return window;
    }

    // The strings keep the order of the boxes, so an expected list also fixes which total stands
    // in which box.
    static QStringList texts(const QList<QLineEdit *> &boxes)
    {
        QStringList all;
        for (const QLineEdit *box : boxes)
            all << box->text();
        return all;
    }

    // Unticks the other three boxes too, so a filter from an earlier step cannot narrow the next
    // View. Box 0 goes with the party code, 1 with the employee, 2 with the party type and 3 with
    // the period.
    static void tickOnly(PartyListWindow *window, int box)
    {
        for (int i = 0; i < 4; ++i)
            window->filters->SelectionOpt[i]->setChecked(i == box);
    }

    // Gathers the named item over the print-outs captured so far, not just the last one, so a test
    // that prints twice finds both texts in the list.
    QStringList printedTexts(const QString &name) const
    {
        QStringList all;
        for (const QList<ReportPage> &pages : printed)
            for (const ReportPage &page : pages)
                for (const PageItem &item : page.items)
                    if (item.name == name)
                        all << item.text;
        return all;
    }
};

TEST_F(PartyListWindowsTest, SaleActivityHasARowPerCustomerAndAPeriodOfTheWritingDocuments)
{
    const qint64 sale = invoice(daysAgo(10), 1000);
    voucher(38, daysAgo(5), Customer, {settling(sale, 700, 50)});
    saleReturn(sale, daysAgo(3), 100);
    const qint64 older = invoice(daysAgo(30), 400, Customer2);
    voucher(39, daysAgo(2), Customer2, {settling(older, 100)});
    // Unposted, so it must leave Customer2's sales at 400.00; if it counted they would read
    // 1399.00.
    invoice(daysAgo(1), 999, Customer2, 31, Unposted);

    PartyListWindow *window = open("SaleActivityReportParty");
    ASSERT_NE(window, nullptr);
    // Customer, employee, sales, received, returns, withholding, realized, balance.
    const QList<int> shown = {0, 1, 2, 3, 4, 5, 10, 11};
    // Realized adds received, returns and withholding: 700 + 100 + 50 = 850, which leaves 1000 -
    // 850 = 150 as the balance.
    EXPECT_EQ(rows(window->DetailGrid, shown),
              (QStringList{"Ali Traders|Kamran|1000.00|700.00|100.00|50.00|850.00|150.00",
                           "Bilal & Sons||400.00|100.00|0.00|0.00|100.00|300.00"}));
    // The boxes put returns before received, the reverse of the grid's columns: 100.00 comes
    // first, then 700 + 100 = 800.00. The last two are realized, 850 + 100, and balance, 150 +
    // 300.
    EXPECT_EQ(texts(window->totals), (QStringList{"1400.00", "100.00", "800.00", "50.00", "0.00",
                                                  "0.00", "0.00", "0.00", "950.00", "450.00"}));

    // The last week: receipts and returns alone, so each balance is negative.
    tickOnly(window, 3);
    // The period takes documents by their own dates. The invoices of 10 and 30 days ago fall
    // outside it, while the receipts and the return of the last five days stay in: 0 - 850 gives
    // (850.00).
    window->filters->DateFrom->setDate(daysAgo(7));
    window->filters->DateTo->setDate(today());
    window->ViewBttn->click();
    EXPECT_EQ(rows(window->DetailGrid, shown),
              (QStringList{"Ali Traders|Kamran|0.00|700.00|100.00|50.00|850.00|(850.00)",
                           "Bilal & Sons||0.00|100.00|0.00|0.00|100.00|(100.00)"}));
    // The box's text for a negative sum starts with a space that the grid's cells do not have.
    EXPECT_EQ(window->totals[9]->text(), QStringLiteral(" (950.00)"));

    // One filter on its own: the step that fills its field, and the customer and sales cells
    // expected once View is clicked.
    struct Case
    {
        const char *name;
        std::function<void()> filter;
        QStringList expected;
    };
    const QList<Case> cases = {
        {"customer",
         [window] { window->filters->ACodeTxt->setText(QString::number(Customer2)); },
         {"Bilal & Sons|400.00"}},
        {"employee",
         [window] { window->filters->EmployeeList->setCurrentText("Kamran"); },
         {"Ali Traders|1000.00"}},
        {"customer type",
         [window] { window->filters->SubList->setCurrentIndex(0); },
         {"Ali Traders|1000.00", "Bilal & Sons|400.00"}},
    };
    // The box at an index belongs to the case at the same index, so both lists must keep the same
    // order. Ticking it also lifts the last week's period, which brings the sales of 1000.00 and
    // 400.00 back.
    const int boxes[] = {0, 1, 2};
    for (int i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        tickOnly(window, boxes[i]);
        cases[i].filter();
        window->ViewBttn->click();
        EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
        EXPECT_EQ(rows(window->DetailGrid, {0, 2}), cases[i].expected);
    }
}

TEST_F(PartyListWindowsTest, PurchaseActivityHasARowPerSupplierAndDocumentEmployee)
{
    // Employee 2 writes the bill and employee 3 the payment, so the one supplier gets two rows:
    // 1000 - 0 for the first and 0 - 600 for the second.
    const qint64 purchase = bill(daysAgo(9), 1000, QStringLiteral("N-1"), Vendor, 21, 0, 2);
    voucher(28, daysAgo(4), Vendor, {settling(purchase, 600)}, 0, 3);
    PartyListWindow *window = open("PurchaseActivityReportParty");
    ASSERT_NE(window, nullptr);
    QStringList shown = rows(window->DetailGrid, {0, 1, 2, 3, 11});
    // Sorting the texts keeps the comparison independent of the order of the supplier's two rows.
    shown.sort();
    EXPECT_EQ(shown, (QStringList{"Noor Traders|Kamran|1000.00|0.00|1000.00",
                                  "Noor Traders|Sadia|0.00|600.00|(600.00)"}));
    EXPECT_EQ(window->totals[9]->text(), QStringLiteral("400.00"));
    tickOnly(window, 1);
    window->filters->EmployeeList->setCurrentText(QStringLiteral("Sadia"));
    window->ViewBttn->click();
    EXPECT_EQ(rows(window->DetailGrid, {0, 1}), QStringList{"Noor Traders|Sadia"});
}

TEST_F(PartyListWindowsTest, ReceiptRegisterListsPostedVouchersWithTotalsAndOpensThem)
{
    const qint64 sale = invoice(daysAgo(10), 1000);
    const qint64 bank = voucher(38, daysAgo(5), Customer, {settling(sale, 700, 50)});
    const qint64 older = invoice(daysAgo(30), 400, Customer2);
    voucher(39, daysAgo(2), Customer2, {settling(older, 300)});
    voucher(39, daysAgo(1), Customer2, {settling(older, 20)}, Unposted);
    // A payment to a supplier, which the register of receipts must leave out.
    voucher(28, daysAgo(1), Vendor, {settling(bill(daysAgo(3), 80, "V-1"), 80)});
    const Session &s = parent()->session();
    // Inserted directly, without a voucher maker. PartyCode 0 names no customer, so this row shows
    // a blank customer and an empty withholding cell, yet its 75.00 still counts in the total: 700
    // + 300 + 75 = 1,075.00.
    add("Transactions",
        {"DocNo", "TranDate", "TranType", "Nature", "PartyCode", "text2", "Received", "FYID",
         "CompanyID", "Posted", "Cancel"},
        {3, daysAgo(1).toString(Qt::ISODate), 39, "Petty Receipt", 0, "Cash in Hand", 75.0, s.FYID,
         s.CompanyID, 1, 0});

    PartyListWindow *window = open("ReceiptReport");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Receovery / Receipt Report"));
    EXPECT_EQ(window->Label5->text(), QStringLiteral("Recovery / Receipt Report"));
    // Customer, cash or bank, cheque, received, withholding tax.
    EXPECT_EQ(rows(window->DetailGrid, {2, 3, 4, 5, 6}),
              (QStringList{"Ali Traders|City Bank|CHQ-1|700.00|50.00",
                           "Bilal & Sons|Cash in Hand||300.00|0.00", "|Cash in Hand||75.00|"}));
    EXPECT_EQ(texts(window->totals),
              (QStringList{"1,075.00", "50.00", "0.00", "0.00", "0.00", "0.00"}));

    // The petty receipt drops out under the customer and the customer type filters.
    tickOnly(window, 2);
    window->filters->SubList->setCurrentIndex(0);
    window->ViewBttn->click();
    EXPECT_EQ(window->DetailGrid->model()->rowCount(), 2);
    tickOnly(window, 0);
    window->filters->ACodeTxt->setText(QString::number(Customer));
    window->ViewBttn->click();
    EXPECT_EQ(rows(window->DetailGrid, {2, 5}), QStringList{"Ali Traders|700.00"});
    // LTranNo follows the grid's current row, here the single receipt the customer filter left.
    // openCurrentRow() then opens the window for that voucher's kind, BankReceipts for 38.
    EXPECT_EQ(window->LTranNo->text(), QString::number(bank));
    window->openCurrentRow();
    EXPECT_NE(parent()->childWindow(QStringLiteral("BankReceipts")), nullptr);

    // Print: the register's sums and the period applied.
    window->PrintBttn->click();
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printedTexts(QStringLiteral("ReceivedTotal")), QStringList{"700.00"});
    EXPECT_EQ(printedTexts(QStringLiteral("TtlLbl")), QStringList{"Total  " + s.CurrencySymbol});
    // value(0) yields an empty string if no such item was printed, so the check fails instead of
    // reading past the end of the list.
    EXPECT_TRUE(printedTexts(QStringLiteral("ReportDate"))
                    .value(0)
                    .startsWith(QStringLiteral("For The Period From  ")));
    EXPECT_EQ(printedTitles, QStringList{"Receipts Report"});

    // Print checks the filter by itself: the code is changed without a View click, and the refusal
    // still comes.
    window->filters->ACodeTxt->setText(QStringLiteral("1234"));
    window->PrintBttn->click();
    EXPECT_EQ(responder.lastText(), QStringLiteral("Select a valid party to print report"));
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Invalid Party"));
}

TEST_F(PartyListWindowsTest, PaymentRegisterListsPaymentsAndRefusesAClerkTheirWindow)
{
    const qint64 purchase = bill(daysAgo(9), 1000, QStringLiteral("N-1"));
    const qint64 paid = voucher(29, daysAgo(4), Vendor, {settling(purchase, 600)});
    // A customer's receipt, which must stay out of the payments.
    voucher(39, daysAgo(2), Customer, {settling(invoice(daysAgo(3), 50), 50)});
    // Signing in comes after the documents are saved. Clearing the responder afterwards makes sure
    // the title checked below was raised by this window.
    signInAsClerk(70);
    responder.clear();
    PartyListWindow *window = open("PaymentReport");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->DetailGrid->model()->headerData(5, Qt::Horizontal).toString(),
              QStringLiteral("    Amount Paid"));
    EXPECT_EQ(rows(window->DetailGrid, {2, 5}), QStringList{"Noor Traders|600.00"});
    EXPECT_EQ(window->LTranNo->text(), QString::number(paid));
    // The clerk may list the payments but not open one: the message appears and no CashPayments
    // window is created.
    window->openCurrentRow();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Not Allowed"));
    EXPECT_EQ(parent()->childWindow(QStringLiteral("CashPayments")), nullptr);
}

} // namespace
} // namespace meridex
