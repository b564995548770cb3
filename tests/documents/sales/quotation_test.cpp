#include "documents/sales/quotation.h"
#include "documents/sales/salesfixture.h"
#include "domain/amountinwords.h"

#include <QSqlQuery>

using namespace meridex;

namespace {

class QuotationTest : public SalesFixture
{
protected:
    // The worked line: 10 + 2 bonus at 15.5, 10 % discount, sales tax 17 % and excise 0.5 a
    // unit of the total quantity.
    static TradingLine workedLine()
    {
        TradingLine line;
        line.itemCode = QStringLiteral("MED010001");
        line.itemName = QStringLiteral("Widget");
        line.unit = QStringLiteral("Pcs");
        line.amounts.quantity = 10;
        line.amounts.bonus = 2;
        line.amounts.rate = 15.5;
        line.amounts.discRate = 10;
        line.amounts.tax1Type = true;
        line.amounts.tax1Rate = 17;
        line.amounts.tax2Type = false;
        line.amounts.tax2Rate = 0.5;
        EXPECT_TRUE(LineAmounts(line.amounts));
        return line;
    }

    Quotation::Values quotation() const
    {
        Quotation::Values q;
        q.docNo = 1;
        q.date = day(20);
        q.subject = QStringLiteral("QUOTATION");
        q.validTill = QStringLiteral("end of month");
        q.terms = QStringLiteral("30 days");
        q.conditions = QStringLiteral("Prices ex works");
        q.customerCode = QString::number(Customer);
        q.customerName = QStringLiteral("Ali Traders");
        q.contact = QStringLiteral("Mr. Ali");
        q.locationId = 1;
        q.lines = {TradingLine{}, workedLine()};
        for (int i = 2; i < 500; ++i)
            q.lines << TradingLine{};
        return q;
    }

    SaveContext context() const { return {Year, Company, 1, QDateTime(day(20), QTime(9, 0)), false}; }

    DocumentInputs inputs(const Quotation::Values &q) const
    {
        DocumentInputs in;
        in.scope = scope();
        in.docNoText = QString::number(q.docNo);
        in.loadedTranNo = q.tranNo.value_or(0);
        in.fyStart = mStart;
        in.fyEnd = mEnd;
        return in;
    }

    qint64 saveQuotation(Quotation::Values &q)
    {
        QString error;
        const auto saved = Quotation::save(mDb, q, context(), &error);
        EXPECT_TRUE(saved) << error.toStdString();
        return saved ? saved->tranNo : 0;
    }
};

TEST_F(QuotationTest, WorkedLineTotalsAndTheSaveWriteNoPostingAndNoStock)
{
    Quotation::Values q = quotation();
    const LineTotals totals = q.totals();
    EXPECT_DOUBLE_EQ(totals.grossAmt, 155.00);
    EXPECT_DOUBLE_EQ(q.lines[1].amounts.discAmt.value_or(-1), 16.00);
    EXPECT_DOUBLE_EQ(totals.itemValue, 139.00);
    EXPECT_DOUBLE_EQ(totals.tax1Amt, 24.00);
    EXPECT_DOUBLE_EQ(totals.tax2Amt, 6.00);
    EXPECT_DOUBLE_EQ(totals.totalInclTax, 169.00);
    EXPECT_EQ(amountInWords(totals.totalInclTax), QStringLiteral("one hundred sixty-nine and 00/100"));

    const qint64 tranNo = saveQuotation(q);
    ASSERT_NE(tranNo, 0);
    QSqlQuery h = mDb.query(QStringLiteral("SELECT TrAmount, Posted, InvLedger, WordsAmt, D1, D1Date, "
                                           "text6, text8, Nature, TranType, Balance, Tax1 "
                                           "FROM Transactions WHERE TranNo = ?"),
                            {tranNo});
    ASSERT_TRUE(h.next());
    EXPECT_DOUBLE_EQ(h.value(0).toDouble(), 169.00);
    EXPECT_TRUE(h.value(1).toBool());
    EXPECT_TRUE(h.value(2).toBool());
    EXPECT_EQ(h.value(3).toString(), QStringLiteral("one hundred sixty-nine and 00/100 only."));
    EXPECT_EQ(h.value(4).toString(), QStringLiteral("QUOTATION"));
    EXPECT_EQ(h.value(5).toString(), QStringLiteral("end of month"));
    EXPECT_EQ(h.value(6).toString(), QStringLiteral("Mr. Ali"));
    EXPECT_EQ(h.value(7).toString(), QStringLiteral("Prices ex works"));
    EXPECT_EQ(h.value(8).toString(), QStringLiteral("30 days"));
    EXPECT_EQ(h.value(9).toInt(), 91);
    EXPECT_DOUBLE_EQ(h.value(10).toDouble(), 0);
    EXPECT_DOUBLE_EQ(h.value(11).toDouble(), 0);

    // One line, numbered 1, quantity and bonus as typed, moving 12 out on paper only.
    QSqlQuery l = mDb.query(QStringLiteral("SELECT Serial, Packs, PackPcs, StockOut, ItemValue, "
                                           "TotalInclTax FROM StockFlow WHERE TranNo = ?"),
                            {tranNo});
    ASSERT_TRUE(l.next());
    EXPECT_EQ(l.value(0).toInt(), 1);
    EXPECT_DOUBLE_EQ(l.value(1).toDouble(), 10);
    EXPECT_DOUBLE_EQ(l.value(2).toDouble(), 2);
    EXPECT_DOUBLE_EQ(l.value(3).toDouble(), 12);
    EXPECT_DOUBLE_EQ(l.value(4).toDouble(), 139);
    EXPECT_DOUBLE_EQ(l.value(5).toDouble(), 169);
    EXPECT_FALSE(l.next());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SubTransactions WHERE TranNo = ?"), {tranNo}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AgingDr WHERE TranNo = ?"), {tranNo}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ItemStockTotals WHERE ItemCode = 'MED010001'")), 0);
    EXPECT_EQ(Quotation::lineSummary(q),
              QStringLiteral("(Widget - 12Pcs @Rs.15.5 =Rs.139 +S.Tax Rs.30 =Rs.169) "));
}

TEST_F(QuotationTest, ChecksRunInTheirOrder)
{
    document(91, 7); // a stored quotation numbered 7
    document(91, 8, {}, 0, {}, OtherCompany);
    struct Case
    {
        const char *name;
        std::function<void(Quotation::Values &, DocumentInputs &)> change;
        QString refusal;
        bool focusNumber;
    };
    const QList<Case> cases = {
        {"number not numeric, before the other faults",
         [this](Quotation::Values &q, DocumentInputs &in) {
             in.docNoText = QStringLiteral("7a");
             q.date = mStart.addDays(-1);
             q.customerName.clear();
         },
         QStringLiteral("Serial number must be a numeric figure."), false},
        {"number taken by a quotation of the year",
         [this](Quotation::Values &q, DocumentInputs &in) {
             in.docNoText = QStringLiteral("7");
             q.date = mEnd.addDays(1);
         },
         QStringLiteral("This Serial No. already exists. Saving this would create duplicate values."),
         true},
        {"date before the year",
         [this](Quotation::Values &q, DocumentInputs &) { q.date = mStart.addDays(-1); },
         QStringLiteral("Transaction date cannot be before starting date of financial year."), false},
        {"date after the year",
         [this](Quotation::Values &q, DocumentInputs &) { q.date = mEnd.addDays(1); },
         QStringLiteral("Transaction date cannot be after ending date of financial year."), false},
        {"no customer name, even with a code",
         [](Quotation::Values &q, DocumentInputs &) { q.customerName.clear(); },
         QStringLiteral("Select a correct customer."), false},
        {"employee not in the list",
         [](Quotation::Values &, DocumentInputs &in) { in.employeeValid = false; },
         QStringLiteral("Select a correct employee or leave it blank if you do not want to save an "
                        "employee reference."),
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Quotation::Values q = quotation();
        DocumentInputs in = inputs(q);
        c.change(q, in);
        const SaveCheck check = Quotation::check(mDb, q, in);
        EXPECT_EQ(check.refusal, c.refusal);
        EXPECT_EQ(check.focusNumber, c.focusNumber);
    }

    // The number of another company's quotation, the first and last day of the year, and a
    // name without a code all pass.
    Quotation::Values q = quotation();
    q.docNo = 8;
    q.date = mEnd;
    q.customerCode.clear();
    EXPECT_FALSE(Quotation::check(mDb, q, inputs(q)).refused());
    q.date = mStart;
    EXPECT_FALSE(Quotation::check(mDb, q, inputs(q)).refused());
}

TEST_F(QuotationTest, AnEditKeepsTheBackReferencesCreatorAndUnchangedLines)
{
    Quotation::Values q = quotation();
    q.lines.insert(2, workedLine());
    q.lines[2].itemCode = QStringLiteral("MED010002");
    const qint64 tranNo = saveQuotation(q);
    ASSERT_NE(tranNo, 0);
    ASSERT_TRUE(mDb.exec(QStringLiteral("UPDATE Transactions SET text9 = 'Order No. 3', "
                                        "text10 = 'D.C. No. 4', text11 = 'Sales Tax Invoice No. 5' "
                                        "WHERE TranNo = ?"),
                         {tranNo}));
    QSqlQuery stored = mDb.query(QStringLiteral("SELECT FlowId FROM StockFlow WHERE TranNo = ? "
                                                "ORDER BY Serial"),
                                 {tranNo});
    ASSERT_TRUE(stored.next());
    const qint64 firstFlow = stored.value(0).toLongLong();

    // The window reloads it: the stored lines carry their keys; the second line is removed.
    Quotation::Values edited = quotation();
    edited.tranNo = tranNo;
    edited.lines[1].flowId = firstFlow;
    edited.subject = QStringLiteral("REVISED QUOTATION");
    SaveContext later = context();
    later.userId = 2;
    later.now = later.now.addSecs(3600);
    QString error;
    ASSERT_TRUE(Quotation::save(mDb, edited, later, &error)) << error.toStdString();

    QSqlQuery h = mDb.query(QStringLiteral("SELECT text9, text10, text11, UserAdded, UserEdited, D1 "
                                           "FROM Transactions WHERE TranNo = ?"),
                            {tranNo});
    ASSERT_TRUE(h.next());
    EXPECT_EQ(h.value(0).toString(), QStringLiteral("Order No. 3"));
    EXPECT_EQ(h.value(1).toString(), QStringLiteral("D.C. No. 4"));
    EXPECT_EQ(h.value(2).toString(), QStringLiteral("Sales Tax Invoice No. 5"));
    EXPECT_EQ(h.value(3).toInt(), 1);
    EXPECT_EQ(h.value(4).toInt(), 2);
    EXPECT_EQ(h.value(5).toString(), QStringLiteral("REVISED QUOTATION"));
    QSqlQuery lines = mDb.query(QStringLiteral("SELECT FlowId, ItemCode FROM StockFlow WHERE TranNo = ?"),
                                {tranNo});
    ASSERT_TRUE(lines.next());
    EXPECT_EQ(lines.value(0).toLongLong(), firstFlow);
    EXPECT_FALSE(lines.next());

    // A delete takes the header and its lines.
    ASSERT_TRUE(Quotation::remove(mDb, tranNo, nullptr, &error)) << error.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM StockFlow WHERE TranNo = ?"), {tranNo}), 0);
}

} // namespace
