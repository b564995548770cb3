// The cash and bank voucher windows: opening them, a party's pending invoices or bills, and a
// voucher that settles 50 of them saved through the window.

#include "benchcontext.h"

#include "base/accounttypes.h"
#include "base/documentkinds.h"
#include "documents/common/cashbankkind.h"
#include "documents/cashbank/cashbankwindow.h"
#include "documents/cashbank/pendinglist.h"
#include "documents/common/documentlines.h"
#include "documents/common/linegrid.h"
#include "base/clock.h"
#include "platform/db/connection.h"
#include "platform/ui/messages.h"
#include "shell/parent.h"

#include <algorithm>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QTimer>

#include <memory>

namespace meridex::Bench {

namespace {

// Sets the voucher windows against raw SQL that does comparable reads and writes. Each kind gets a
// case that opens a blank voucher; a bank kind also gets one that lists a party's open items and
// one that saves a voucher settling this many of them. Registering a bank kind already works on
// the database, since the busiest party is chosen and given any items it lacks before its cases
// are added. In the save case the prepare step fills a shared list with the items it took, and the
// raw step writes its rows from that list, so prepare has to come first.
constexpr int SettledItems = 50;

// The open items of a side as the raw SQL gives them: the groups of one party's counted rows
// that hold an invoice (bill) row and leave a balance, with what settled them, in the list's
// order.
QString rawOpenItems(bool payables)
{
    const QString table = payables ? QStringLiteral("AgingCr") : QStringLiteral("AgingDr");
    // An opening balance can start an open item on either side, so it stands in both lists.
    const QString kinds =
        payables
            ? codeList({DocKind::OpeningBalance, DocKind::PurchaseTaxBill, DocKind::PurchaseBill})
            : codeList({DocKind::OpeningBalance, DocKind::SalesTaxInvoice, DocKind::SaleInvoice});
    // The same text serves as the leading columns, the GROUP BY and the ORDER BY, so the three
    // cannot drift apart. Bills are also split by the vendor's invoice number.
    const QString keys = payables ? QStringLiteral("A.TranDate, A.VendorInvNo, A.DocNo")
                                  : QStringLiteral("A.TranDate, A.DocNo");
    // Own packs a row's number and kind into one value: TranNo 12 of kind 31 gives 12 * 1000 + 968
    // = 12968. MIN therefore takes the lowest TranNo. A group with no invoice or bill row gets
    // NULL and is dropped by HAVING. The balance is rounded to 2 places so that a floating point
    // remainder does not keep a settled item open.
    return QStringLiteral("SELECT ") + keys + QStringLiteral(", MIN(CASE WHEN A.TranType IN (")
           + kinds
           + QStringLiteral(
               ") THEN A.TranNo * 1000 + (999 - A.TranType) END) AS Own, TOTAL(A.TrAmount), "
               "MAX(A.TrAmountExTax), TOTAL(A.Return), TOTAL(A.Payment), TOTAL(A.WHTax), "
               "TOTAL(A.FloodTax), TOTAL(A.STax), TOTAL(A.AdvAdj), TOTAL(A.Discount), "
               "TOTAL(A.TotPayment), ROUND(TOTAL(A.TrAmount) - TOTAL(A.TotPayment), 2) AS BalAmt "
               "FROM ")
           + table
           + QStringLiteral(
               " AS A JOIN Transactions AS T ON T.TranNo = A.TranNo WHERE A.PartyCode = ? "
               "AND A.FYID = 1 AND A.CompanyID = 1 AND T.Posted = 1 AND T.Cancel = 0 GROUP BY ")
           + keys + QStringLiteral(" HAVING Own IS NOT NULL AND BalAmt > 0 ORDER BY ") + keys;
}

// The party of the side with the most open items of a balance that bears many runs of a
// settlement of 1.00 each.
qint64 busiestParty(const Context &c, bool payables)
{
    const QString table = payables ? QStringLiteral("AgingCr") : QStringLiteral("AgingDr");
    // The inner query gives a balance for each document number of a party, the outer one counts
    // those above 500. A document of 10,000 with 9,600 settled leaves 400 and does not count.
    const QVariant party = c.raw.scalar(
        QStringLiteral("SELECT PartyCode FROM (SELECT A.PartyCode, A.DocNo, TOTAL(A.TrAmount) - "
                       "TOTAL(A.TotPayment) AS Bal FROM ")
        + table
        + QStringLiteral(
            " AS A JOIN Transactions AS T ON T.TranNo = A.TranNo WHERE A.FYID = 1 AND "
            "A.CompanyID = 1 AND T.Posted = 1 AND T.Cancel = 0 GROUP BY A.PartyCode, "
            "A.DocNo) WHERE Bal > 500 GROUP BY PartyCode ORDER BY COUNT(*) DESC LIMIT 1"));
    // Text that is not a number converts to 0, so this test refuses it along with a missing row.
    if (!party.isValid() || party.toLongLong() <= 0)
        fail(QStringLiteral("no party with open items in %1").arg(table));
    return party.toLongLong();
}

// The open items of the party that a settlement of 1.00 a run can take many times over.
int settleableItems(const Context &c, bool payables, qint64 party)
{
    const QString table = payables ? QStringLiteral("AgingCr") : QStringLiteral("AgingDr");
    // The limit of 500 has to agree with the balance test in the save case, or the top-up would
    // count items that the voucher then passes over. On the payables side one DocNo with two
    // vendor invoice numbers counts as two items.
    return c.raw
        .scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT A.DocNo, TOTAL(A.TrAmount) - "
                               "TOTAL(A.TotPayment) AS Bal FROM ")
                    + table
                    + QStringLiteral(" AS A JOIN Transactions AS T ON T.TranNo = A.TranNo WHERE "
                                     "A.PartyCode = ? AND A.FYID = 1 AND A.CompanyID = 1 AND "
                                     "T.Posted = 1 AND T.Cancel = 0 GROUP BY A.DocNo")
                    + (payables ? QStringLiteral(", A.VendorInvNo") : QString())
                    + QStringLiteral(") WHERE Bal > 500"),
                {party})
        .toInt();
}

// The generated year spreads its open items thinly (a party holds a handful): the busiest party
// is given posted credit invoices or bills of its own until it holds the items a voucher
// settling SettledItems of them needs, each with one open item of 10,000.00.
void topUpOpenItems(const Context &c, bool payables, qint64 party)
{
    // A party holding 12 such items gets 38 more. One that already has enough gets none, so a
    // repeated call adds nothing.
    const int missing = SettledItems - settleableItems(c, payables, party);
    if (missing <= 0)
        return;
    const int kind = payables ? 21 : 31;
    // The day and the stamp are read once, so all the added rows carry the same ones.
    const QString day = Clock::today().toString(Qt::ISODate);
    const QString stamp = Clock::now().toString(Qt::ISODate);
    QSqlDatabase db = c.raw.database();
    // One transaction spares a commit for each insert, of which there can be 100: two for each of
    // up to 50 items.
    Transaction transaction(c.raw);
    for (int i = 0; i < missing; ++i) {
        const qint64 docNo = rawNextDocNo(c.raw, kind);
        // Read again on each pass because the insert below raises the maximum. IFNULL makes the
        // first number 1 in an empty table.
        const qint64 tranNo =
            c.raw.scalar(QStringLiteral("SELECT IFNULL(MAX(TranNo), 0) + 1 FROM Transactions"))
                .toLongLong();
        // Built from the document number, so that each bill forms a group of its own: document 57
        // becomes B-57.
        const QString vendorInvNo = QStringLiteral("B-%1").arg(docNo);
        // Posted is 1 and Cancel is 0 because the open item queries join this row and skip it
        // otherwise.
        c.raw.exec(
            QStringLiteral("INSERT INTO Transactions (TranNo, DocNo, DocNo2, TranDate, TranType, "
                           "PartyCode, D1, TrAmount, Posted, Cancel, InvLedger, FYID, CompanyID, "
                           "UserAdded, UserEdited, TimeAdded, TimeEdited) VALUES (?, ?, ?, ?, ?, "
                           "?, ?, 10000, 1, 0, 0, 1, 1, 1, 1, ?, ?)"),
            {tranNo, docNo, docNo, day, kind, party, payables ? vendorInvNo : QString(), stamp,
             stamp});
        // With nothing paid the balance starts at 10,000.00, so 9,499 settlements of 1.00 still
        // leave 501, above the limit of 500. FYID and CompanyID are the 1 that the queries filter
        // on.
        c.raw.exec(QStringLiteral("INSERT INTO ")
                       + (payables ? QStringLiteral("AgingCr") : QStringLiteral("AgingDr"))
                       + QStringLiteral(" (TranNo, DocNo, DocNo2, TranDate, TranDate2, PartyCode, "
                                        "TranType, TrAmount, TrAmountExTax, Return, Payment, "
                                        "TotPayment, FYID, CompanyID")
                       + (payables
                              ? QStringLiteral(", VendorInvNo) VALUES (?, ?, ?, ?, ?, ?, ?, "
                                               "10000, 1450, 0, 0, 0, 1, 1, ?)")
                              : QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, 10000, 1450, 0, 0, "
                                               "0, 1, 1)")),
                   payables ? QVariantList{tranNo, docNo, docNo, day, day, party, kind, vendorInvNo}
                            : QVariantList{tranNo, docNo, docNo, day, day, party, kind});
    }
    transaction.commit();
    // Counted afresh from the tables instead of relying on the number of inserts, since the save
    // case cannot run with fewer items.
    if (settleableItems(c, payables, party) < SettledItems)
        fail(QStringLiteral("party %1 could not be given %2 open items")
                 .arg(party)
                 .arg(SettledItems));
}

CashBankWindow *openVoucher(const Context &c, const QString &name)
{
    c.parent->LOpen = false;
    auto *window = qobject_cast<CashBankWindow *>(c.parent->openWindow(name));
    if (!window)
        fail(name + QStringLiteral(" did not open."));
    // With a zero interval a started timer fires as soon as the event loop gets to it, which keeps
    // its wait out of the runs.
    window->PrintTimer->setInterval(0);
    return window;
}

// A new voucher of the busiest party through the bank account the generator pays through.
CashBankWindow *voucherOf(const Context &c, const QString &name, qint64 party)
{
    CashBankWindow *window = openVoucher(c, name);
    window->AddBttn->click();
    window->BankCode->setText(QStringLiteral("11001001"));
    window->PartyCode->setText(QString::number(party));
    // The account name should appear once the party code is set; a blank one means that the window
    // refused the party.
    if (window->PartyAcc->text().isEmpty())
        fail(QStringLiteral("%1 did not take party %2.").arg(name).arg(party));
    return window;
}

// The raw writes of the same voucher: its header, its settlement rows and its two lines, in one
// transaction. Left unposted so that it settles nothing.
QString rawSettle(const Context &c, int kind, qint64 party, const QList<QVariantList> &items,
                  bool payables)
{
    // The prepared queries below need the plain database handle. It belongs to the same connection
    // as the transaction, so their inserts fall inside it.
    QSqlDatabase db = c.raw.database();
    Transaction transaction(c.raw);
    const qint64 docNo = rawNextDocNo(c.raw, kind);
    const qint64 tranNo =
        c.raw.scalar(QStringLiteral("SELECT IFNULL(MAX(TranNo), 0) + 1 FROM Transactions"))
            .toLongLong();
    const QString day = Clock::today().toString(Qt::ISODate);
    // Each item is settled by 1.00, so the number of items is also the voucher's amount: 50 items
    // make 50.00. With Posted at 0 the open item queries skip these rows, and the balances stay as
    // they were for the next run.
    c.raw.exec(
        QStringLiteral("INSERT INTO Transactions (TranNo, DocNo, TranDate, TranType, PartyCode, "
                       "PartyCode2, TrAmount, Received, text8, Posted, Cancel, FYID, CompanyID, "
                       "UserAdded, UserEdited, TimeAdded, TimeEdited) VALUES (?, ?, ?, ?, ?, "
                       "11001001, ?, ?, 'raw', 0, 0, 1, 1, 1, 1, ?, ?)"),
        {tranNo, docNo, day, kind, party, double(items.size()), double(items.size()),
         Clock::now().toString(Qt::ISODate), Clock::now().toString(Qt::ISODate)});
    QSqlQuery insert(db);
    // Prepared once and bound again for each item. The row carries no amount of its own, just a
    // payment of 1.
    insert.prepare(
        QStringLiteral("INSERT INTO ")
        + (payables ? QStringLiteral("AgingCr") : QStringLiteral("AgingDr"))
        + QStringLiteral(" (TranNo, DocNo, DocNo2, TranDate, TranDate2, PartyCode, TranType, "
                         "TrAmount, Payment, TotPayment, FYID, CompanyID")
        + (payables
               ? QStringLiteral(", VendorInvNo) VALUES (?, ?, ?, ?, ?, ?, ?, 0, 1, 1, 1, 1, ?)")
               : QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, 0, 1, 1, 1, 1)")));
    for (const QVariantList &item : items) {
        // DocNo and TranDate are those of the settled item, while DocNo2 and TranDate2 are the
        // voucher's own. The open item list groups by the first pair, so the voucher's date there
        // would put the payment in a group apart from its invoice.
        const QVariantList values = {tranNo, item[0], docNo, item[1], day, party, kind};
        for (int i = 0; i < values.size(); ++i)
            insert.bindValue(i, values[i]);
        // Markers count from 0 and the shared values fill 0 to 6, so the vendor's invoice number
        // goes to 7, a marker that only the payables statement has.
        if (payables)
            insert.bindValue(values.size(), item[2]);
        insert.exec();
    }
    QSqlQuery line(db);
    line.prepare(QStringLiteral(
        "INSERT INTO SubTransactions (TranNo, AccCode, AccName, Desc, Debit, Credit) "
        "VALUES (?, ?, 'raw', 'raw', ?, ?)"));
    const double amount = double(items.size());
    // Paying bills credits the bank and debits the party; a receipt does the reverse. Either way
    // the two lines balance, and the unused side of each is bound as NULL.
    for (const QVariantList &values :
         {QVariantList{tranNo, 11001001, payables ? QVariant() : amount,
                       payables ? QVariant(amount) : QVariant()},
          QVariantList{tranNo, party, payables ? QVariant(amount) : QVariant(),
                       payables ? QVariant() : amount}}) {
        for (int i = 0; i < values.size(); ++i)
            line.bindValue(i, values[i]);
        line.exec();
    }
    transaction.commit();
    // Empty, like the answer of the window's save step.
    return {};
}

void addVoucherWindow(Cases &cases, const Context &c, int kind)
{
    const CashBankKind &voucher = cashBankKind(kind);
    const QString name = QString::fromLatin1(voucher.window);
    // The prepare step closes the window, so that each run opens it anew instead of finding it
    // already there.
    cases << Case{QStringLiteral("open %1, new").arg(name),
                  QStringLiteral("blank grids"),
                  Goal::Interactive,
                  {},
                  [c, name] { closeWindow(c, name); },
                  [c, name] { return openVoucher(c, name)->DocNo->text(); },
                  [c, kind] { return QString::number(rawNextDocNo(c.raw, kind)); }};
    // A kind that does not go through a bank has just the opening case.
    if (!voucher.bank)
        return;

    // A voucher that is not a receipt pays money out, so the items it settles are bills.
    const bool payables = !voucher.receipt;
    // The choice and the top-up happen while the cases are registered, which keeps their cost out
    // of the runs and gives both cases below the same party.
    const qint64 party = busiestParty(c, payables);
    topUpOpenItems(c, payables, party);
    const QString pendingName =
        payables ? QStringLiteral("pending bills") : QStringLiteral("pending invoices");
    cases << Case{QStringLiteral("%1 of the busiest party (F4 in %2)").arg(pendingName, name),
                  QStringLiteral("one party, %1+ items").arg(SettledItems),
                  Goal::Interactive,
                  {},
                  [c, name, party] { voucherOf(c, name, party); },
                  [c, name, kind] {
                      auto *window = qobject_cast<CashBankWindow *>(c.parent->childWindow(name));
                      c.parent->DocType = kind;
                      // The list lives on the stack, so each run builds its own and destroys it on
                      // return.
                      PendingList list(window);
                      return rows(list.InvoicesGrid->model()->rowCount());
                  },
                  [c, party, payables] { return rawRows(c.raw, rawOpenItems(payables), {party}); }};

    // Each run settles 1.00 of each of the party's first 50 open items: they stay open for the
    // next run.
    auto items = std::make_shared<QList<QVariantList>>();
    cases << Case{
        QStringLiteral("save a voucher settling %1 items through %2").arg(SettledItems).arg(name),
        QStringLiteral("%1 rows").arg(SettledItems),
        Goal::Interactive,
        {},
        [c, name, party, items] {
            // The whole voucher is filled in while preparing, which leaves the click on the save
            // button as the measured work.
            CashBankWindow *window = voucherOf(c, name, party);
            QList<CountingRules::OpenItem> open;
            for (const CountingRules::OpenItem &item : std::as_const(window->OpenInvoicesRst))
                if (item.balance > 500)
                    open << item;
            const int settled = std::min<int>(SettledItems, open.size());
            // A smaller voucher would not be the work that the case's name states, so the case
            // fails instead of settling fewer items.
            if (settled < SettledItems)
                fail(QStringLiteral("party %1 has %2 open items").arg(party).arg(settled));
            // The list is shared between runs. Without the clearing a second run would hold 100
            // entries, and the raw side would write twice the rows.
            items->clear();
            for (int row = 0; row < settled; ++row) {
                // The call that takes the item is given no row, so the grid's current index is
                // moved to the row first.
                window->AgingGrid->setCurrentIndex(window->AgingTran->index(row, 0));
                window->takePendingItem(open[row]);
                // Both columns get the 1.00, as both do in the rows that the raw side writes.
                window->AgingTran->setValue(row, QStringLiteral("Payment"), 1.0);
                window->AgingTran->setValue(row, QStringLiteral("TotPayment"), 1.0);
                *items << QVariantList{open[row].docNo, open[row].tranDate.toString(Qt::ISODate),
                                       open[row].vendorInvNo};
            }
            // Called once after the last row, when all the payments are in the grid.
            window->TotalValue2();
        },
        [c, name] {
            auto *window = qobject_cast<CashBankWindow *>(c.parent->childWindow(name));
            // Cleared first, so that a text found after the click comes from this save and not
            // from an earlier step.
            c.responder.clear();
            window->SaveBttn->click();
            // A message of any sort counts as a failure, so a good save has to stay silent.
            if (!c.responder.lastText().isEmpty())
                fail(name + QStringLiteral(" did not save: ") + c.responder.lastText());
            return QString();
        },
        [c, kind, party, items, payables] { return rawSettle(c, kind, party, *items, payables); }};
}

} // namespace

void addCashBankCases(Cases &cases, const Context &c)
{
    // Each call appends one case, or three for a bank kind, and a bank kind may write its top-up
    // rows before the call returns.
    for (int kind : {38, 39, 28, 29})
        addVoucherWindow(cases, c, kind);
}

} // namespace meridex::Bench
