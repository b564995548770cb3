/*
 * Checks the arithmetic of item lines and of the document totals built from them, with figures
 * that can be worked by hand. A table of typed lines goes through the two line calculations, and
 * further tests cover an amount too large to compute and the exchange of a line with a grid row.
 * Lines are computed in place, so the totals test computes its filled lines before it sums them.
 */
#include "documents/common/lineamounts.h"

#include <gtest/gtest.h>

using namespace meridex;

namespace {

using Value = std::optional<double>;

// In the expected columns None means the amount must stay empty, which is not the same as 0. The
// exception is value, which is dereferenced in the loop and so must hold a number in every case.
struct LineCase
{
    const char *name;
    ItemLine input;
    bool keepTax; // LineAmountsKeepTax; else LineAmounts
    // expected: total quantity, gross, discount, value excl. tax, tax1, tax2, value incl. tax
    Value total, gross, disc, value, tax1, tax2, inclTax;
};

// A tax kind of true makes the rate a percentage of the value, and false makes it an amount per
// unit of total quantity. In the first case 16 percent of 50 gives 8, and 1.5 on 10 + 2 units
// gives 18.
ItemLine line(Value q, Value b, Value r, Value discRate, Value discAmt, std::optional<bool> t1Type,
              Value t1Rate, Value t1Amt, std::optional<bool> t2Type = std::nullopt,
              Value t2Rate = {}, Value t2Amt = {})
{
    ItemLine l;
    l.quantity = q;
    l.bonus = b;
    l.rate = r;
    l.discRate = discRate;
    l.discAmt = discAmt;
    l.tax1Type = t1Type;
    l.tax1Rate = t1Rate;
    l.tax1Amt = t1Amt;
    l.tax2Type = t2Type;
    l.tax2Rate = t2Rate;
    l.tax2Amt = t2Amt;
    return l;
}

const Value None = std::nullopt;
// With no kind the rate is not applied: a rate of 17 on 100 beside a typed amount of 9 leaves the
// tax at 9.
const std::optional<bool> NoKind = std::nullopt;

TEST(LineAmounts, TableOfLines)
{
    // The same line shows both roundings. 2.4 percent of 123 is 2.952, which becomes 2.95 where
    // the tax is kept and 3 in full; 17 percent of the remaining 120 is 20.4, so the tax becomes
    // 20.
    const LineCase cases[] = {
        {"percent sales tax, per-unit excise on the bonus too",
         line(10, 2, 5, None, None, true, 16, None, false, 1.5, None), false, 12, 50, None, 50, 8,
         18, 76},
        {"half of 5 goes to the even 2", line(1, 0, 5, 50, None, NoKind, None, None), false, 1, 5,
         2, 3, None, None, 3},
        {"half of 7 goes to the even 4", line(1, 0, 7, 50, None, NoKind, None, None), false, 1, 7,
         4, 3, None, None, 3},
        {"a typed discount without percentage stands", line(2, 0, 10, None, 3, NoKind, None, None),
         false, 2, 20, 3, 17, None, None, 17},
        {"an empty tax kind keeps the typed tax amount", line(1, 0, 100, None, None, NoKind, 17, 9),
         false, 1, 100, None, 100, 9, None, 109},
        {"bonus only: per-unit tax on free goods", line(0, 5, 10, None, None, false, 2, None),
         false, 5, 0, None, 0, 10, None, 10},
        {"negative quantity", line(-10, 0, 5, None, None, NoKind, None, None), false, -10, -50,
         None, -50, None, None, -50},
        {"blank line", ItemLine{}, false, 0, 0, None, 0, None, None, 0},
        {"kept tax, discount only to the cent", line(1, 0, 123, 2.4, None, true, 17, 123), true, 1,
         123, 2.95, 120.05, 123, None, 243.05},
        {"the same line recomputed in full: whole-unit discount and tax",
         line(1, 0, 123, 2.4, None, true, 17, 123), false, 1, 123, 3, 120, 20, None, 140},
        {"recomputed in full, a typed tax amount without a tax kind stands beside the whole-unit "
         "discount",
         line(1, 0, 123, 2.4, None, NoKind, 17, 123), false, 1, 123, 3, 120, 123, None, 243},
        {"stock moves exactly the quantity billed plus the bonus",
         line(1.125, 0.005, 8, None, None, NoKind, None, None), false, 1.13, 9, None, 9, None, None,
         9},
        {"three places of quantity move as they are",
         line(1.125, 0, 8, None, None, NoKind, None, None), false, 1.125, 9, None, 9, None, None,
         9},
        {"sales tax percentage rounds halves to even (8.5 -> 8)",
         line(1, 0, 50, None, None, true, 17, None), false, 1, 50, None, 50, 8, None, 58},
    };
    for (const LineCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Works on a copy, since the calculation overwrites the line's own amounts.
        ItemLine l = c.input;
        if (c.keepTax)
            LineAmountsKeepTax(l);
        else {
            ASSERT_TRUE(LineAmounts(l));
        }
        EXPECT_EQ(l.totalQuantity, c.total);
        EXPECT_EQ(l.grossAmt, c.gross);
        EXPECT_EQ(l.discAmt, c.disc);
        ASSERT_TRUE(l.itemValue.has_value());
        // Compared with a tolerance, as a difference such as 123 - 2.95 need not be the same
        // double as 120.05; the other amounts must match exactly.
        EXPECT_NEAR(*l.itemValue, *c.value, 1e-9);
        EXPECT_EQ(l.tax1Amt, c.tax1);
        EXPECT_EQ(l.tax2Amt, c.tax2);
        EXPECT_EQ(l.totalInclTax, c.inclTax);
    }
}

TEST(LineAmounts, AnAmountBeyondAWholeNumberLeavesTheLineAsItWas)
{
    ItemLine l = line(99999999, 0, 99999999, 50, None, NoKind, None, None);
    // A marker: the gross would be about 1e16, so finding 1 afterwards shows that the refused
    // calculation wrote nothing.
    l.grossAmt = 1;
    EXPECT_FALSE(LineAmounts(l));
    EXPECT_EQ(l.grossAmt, Value(1));
    EXPECT_EQ(l.discAmt, None);
}

TEST(LineAmounts, ReadsAndWritesGridRows)
{
    // Mixes numbers, text, a flag and a null. Empty or unreadable text such as "abc" is read as no
    // value, so the second tax adds nothing and the total is 50 + 8 = 58.
    QVariantMap row{{"Packs", "10"},           {"PackPcs", QVariant()}, {"Rate", 5.0},
                    {"DiscRate", ""},          {"Tax1RateType", true},  {"Tax1Rate", "16"},
                    {"Tax2RateType", "False"}, {"Tax2Rate", "abc"}};
    ItemLine l = ItemLine::read([&](const QString &f) { return row.value(f); });
    EXPECT_EQ(l.quantity, Value(10));
    EXPECT_EQ(l.bonus, None);
    EXPECT_EQ(l.discRate, None);
    EXPECT_EQ(l.tax1Type, std::optional<bool>(true));
    EXPECT_EQ(l.tax2Type, std::optional<bool>(false));
    EXPECT_EQ(l.tax2Rate, None);
    ASSERT_TRUE(LineAmounts(l));
    l.writeComputed([&](const QString &f, const QVariant &v) { row[f] = v; });
    EXPECT_DOUBLE_EQ(row.value("StockOut").toDouble(), 10);
    EXPECT_DOUBLE_EQ(row.value("TotalInclTax").toDouble(), 58);
    EXPECT_TRUE(row.value("DiscAmt").isNull());
}

TEST(DocumentTotals, AddsAdvanceTaxCarriageAndTheWalkInReceipt)
{
    ItemLine a = line(10, 0, 100, None, None, true, 17, None, false, 1, None);
    ItemLine b = line(1, 0, 0, None, None, NoKind, None, None);
    ASSERT_TRUE(LineAmounts(a));
    ASSERT_TRUE(LineAmounts(b));
    // The last line is blank and never computed; its empty amounts add nothing to the sums.
    const QList<ItemLine> lines{a, b, ItemLine{}};

    InvoiceAmountsTyped typed;
    typed.addTaxRate = 1;
    typed.addTax = 999; // ignored while a rate is given
    typed.carriage = -50;
    typed.received = 400;
    // 1 percent of 1180 is 11.8, making 1191.8; the carriage of -50 brings the net to 1141.8, and
    // the 400 received leaves 741.8.
    InvoiceTotals t = DocumentTotals(lines, typed);
    EXPECT_DOUBLE_EQ(t.lines.itemValue, 1000);
    EXPECT_DOUBLE_EQ(t.lines.tax1Amt, 170);
    EXPECT_DOUBLE_EQ(t.lines.tax2Amt, 10);
    EXPECT_DOUBLE_EQ(t.lines.totalInclTax, 1180);
    EXPECT_DOUBLE_EQ(t.addTax, 11.8);
    EXPECT_DOUBLE_EQ(t.grandTotal, 1191.8);
    EXPECT_DOUBLE_EQ(t.netTotal, 1141.8);
    EXPECT_DOUBLE_EQ(t.balance, 741.8);

    // A rate of 0 counts as none, so the typed 5 applies: 1180 + 5 - 50 = 1135. For a walk-in
    // customer the net total replaces the 400 still typed as received, which leaves no balance.
    typed.addTaxRate = 0;
    typed.addTax = 5;
    typed.walkInCustomer = true;
    t = DocumentTotals(lines, typed);
    EXPECT_DOUBLE_EQ(t.addTax, 5);
    EXPECT_DOUBLE_EQ(t.netTotal, 1135);
    EXPECT_DOUBLE_EQ(t.received, 1135);
    EXPECT_DOUBLE_EQ(t.balance, 0);

    EXPECT_DOUBLE_EQ(DocumentTotals({}, {}).netTotal, 0);
    EXPECT_DOUBLE_EQ(wordsAmount(-12.5), 0);
}

} // namespace
