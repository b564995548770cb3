#include "documents/common/itemgridrules.h"

#include "base/cellvalues.h"
#include "documents/common/documentstestdata.h"

#include <gtest/gtest.h>

using namespace meridex;
using namespace meridex::ItemGridRules;

namespace {

TEST(ItemGridRules, TypedValuesAreTakenWithinTheirBounds)
{
    ItemLine line;
    line.grossAmt = 50;
    line.itemValue = 40;
    line.tax1Type = true;
    line.tax2Type = false;
    struct Case
    {
        const char *field;
        const char *text;
        bool taken;
    };
    const Case cases[] = {
        {"Packs", "99999999", true},    {"Packs", "100000000", false},
        {"Packs", "abc", false},        {"Packs", "", false},
        {"Packs", "-5", true},          {"Rate", "12.5", true},
        {"DiscRate", "100", true},      {"DiscRate", "100.5", false},
        {"DiscRate", "", true},         {"DiscAmt", "50", true},
        {"DiscAmt", "50.01", false},    {"Tax1Rate", "100", true},
        {"Tax1Rate", "150", false},     {"Tax2Rate", "40", true},
        {"Tax2Rate", "41", false},      {"Tax1Amt", "40", true},
        {"Tax1Amt", "41", false},       {"Expiry", "2027-01-31", true},
        {"Expiry", "31/01/2027", true}, {"Expiry", "soon", false},
        {"GrossAmt", "5", false},       {"StockOut", "5", false},
        {"Unit", "Pcs", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.text);
        QVariant value;
        EXPECT_EQ(acceptValue(c.field, c.text, line, &value), c.taken);
    }
    // Figures far beyond every limit are refused, whatever their cents would be.
    for (const char *field : {"Packs", "PackPcs", "Rate", "DiscAmt", "Tax1Amt", "Tax2Rate"}) {
        for (const QString &typed : {QString(20, u'9'), QString(24, u'9'), QString(400, u'9')}) {
            SCOPED_TRACE(std::string(field) + " " + typed.toStdString());
            QVariant value;
            EXPECT_FALSE(acceptValue(field, typed, line, &value));
        }
    }
    QVariant value;
    ASSERT_TRUE(acceptValue("ItemName", QString(250, u'x'), line, &value));
    EXPECT_FALSE(acceptValue("ItemName", QString(251, u'x'), line, &value));
    ASSERT_TRUE(acceptValue("Expiry", "31/01/2027", line, &value));
    EXPECT_EQ(value.toString(), QStringLiteral("2027-01-31"));
}

// What a cell stores is what the grid shows and totals: a quantity to the places the quantity
// columns show, the rate and the amounts to the cent; percentages as typed.
TEST(ItemGridRules, TypedNumbersAreStoredAsTheGridShowsThem)
{
    ItemLine line;
    line.grossAmt = 100000;
    line.itemValue = 100000;
    line.tax1Type = true;
    struct Case
    {
        const char *field;
        const char *text;
        double stored;
    };
    const Case cases[] = {
        {"Packs", "1.125", 1.13},      {"PackPcs", "0.004", 0},        {"Packs", "100000", 1e5},
        {"Rate", "12.345", 12.35},     {"Rate", "50000000", 5e7},      {"DiscAmt", "0.0049", 0},
        {"DiscAmt", "5849.995", 5850}, {"Tax1Amt", "0.005", 0.01},     {"Tax2Amt", "100000", 1e5},
        {"DiscRate", "2.125", 2.125},  {"Tax1Rate", "16.125", 16.125},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.text);
        QVariant value;
        ASSERT_TRUE(acceptValue(c.field, c.text, line, &value));
        EXPECT_EQ(value.toDouble(), c.stored);
    }
    // A grid whose rate keeps four places (the production lines) stores it so.
    const std::pair<const char *, double> rates[] = {
        {"399.335", 399.335}, {"12.34567", 12.3457}, {"6.8", 6.8}};
    for (const auto &[text, stored] : rates) {
        SCOPED_TRACE(text);
        QVariant value;
        ASSERT_TRUE(acceptValue("Rate", text, line, &value, nullptr, false, 4));
        EXPECT_EQ(value.toDouble(), stored);
    }
}

// A batch number is stored and looked up as its whole text: a new one holding a control
// character or one that does not show as itself (a format character, a line or paragraph
// separator, a space other than the plain one, a default-ignorable character, the braille
// blank), anywhere in it, is refused with the limit it keeps to, and so is one that begins or
// ends with a space ("B1 " beside "B1"); other characters, letters beyond ASCII and beyond the
// first plane among them, a space inside, are taken. The refusal names the character by its code
// point rather than quote a text that reads as AS-2612. A text the window found the line's item
// has had is taken whatever its characters.
TEST(ItemGridRules, ABatchNumberTakesNoControlOrInvisibleCharacter)
{
    const ItemLine line;
    QVariant value;
    QString refusal;
    for (const TestData::UnshownCharacter &c : TestData::unshownCharacters()) {
        SCOPED_TRACE(c.name);
        const QString typed = QStringLiteral("AS-2612") + c.text;
        EXPECT_FALSE(acceptValue("BatchNo", typed, line, &value, &refusal));
        EXPECT_EQ(refusal, Formats::refusedShown(
                               QStringLiteral("\"AS-2612\" + U+")
                                   + QStringLiteral("%1")
                                         .arg(c.text.toUcs4().first(), 4, 16, QLatin1Char('0'))
                                         .toUpper(),
                               batchCharactersLimit()));
        EXPECT_FALSE(isBatchText(c.text + QStringLiteral("AS-2612")));
        EXPECT_FALSE(isBatchText(QStringLiteral("AS-") + c.text + QStringLiteral("2612")));
    }
    EXPECT_FALSE(acceptValue("BatchNo", QStringLiteral("AS-2612\u200B"), line, &value, &refusal));
    EXPECT_EQ(refusal, QStringLiteral("\"AS-2612\" + U+200B cannot be taken. Give a batch number "
                                      "without control or invisible characters (tabs, line breaks, "
                                      "spaces other than the plain space, or characters that do "
                                      "not show)."));
    // A long paste is named by its start, as any refused text is.
    const QString pasted = QStringLiteral("AS-2612\tAS-2613\tAS-2614\tAS-2615\tAS-2616\tAS-2617");
    EXPECT_FALSE(acceptValue("BatchNo", pasted, line, &value, &refusal));
    EXPECT_EQ(refusal,
              Formats::refusedShown(QStringLiteral("\"AS-2612\" + U+0009 + \"AS-2613\" + U+0009 + "
                                                   "\"AS-2614\" + U+0009 + \"AS-2615\" + U+0009 + "
                                                   "\"AS-2616\" + U+0009 + \"…\""),
                                    batchCharactersLimit()));
    EXPECT_EQ(batchCharactersLimit(),
              QStringLiteral("Give a batch number without control or invisible characters (tabs, "
                             "line breaks, spaces other than the plain space, or characters that "
                             "do not show)."));
    for (const QString &typed : {QStringLiteral("B1 "), QStringLiteral(" B1"), QStringLiteral(" "),
                                 QStringLiteral("B1\u00A0 ")}) {
        SCOPED_TRACE(typed.toStdString());
        EXPECT_FALSE(acceptValue("BatchNo", typed, line, &value, &refusal));
        const bool character = typed.contains(QChar(0xA0));
        EXPECT_EQ(batchTextFault(typed),
                  character ? BatchTextFault::Character : BatchTextFault::EdgeSpace);
        EXPECT_EQ(refusal,
                  batchRefusal(typed, character ? batchCharactersLimit() : batchEdgeSpaceLimit()));
    }
    EXPECT_EQ(batchEdgeSpaceLimit(),
              QStringLiteral("Give a batch number that does not begin or end with a space."));
    for (const QString &taken : {QStringLiteral("AS-2612"), QStringLiteral("ÄS 9/b"),
                                 QStringLiteral("AS-2612 \U0001D538"), QString()}) {
        EXPECT_TRUE(acceptValue("BatchNo", taken, line, &value)) << taken.toStdString();
        EXPECT_EQ(value.toString(), taken);
    }
    for (const QString &had : {QStringLiteral("AS-2612\u00A0"), QStringLiteral("AS-2612 ")}) {
        EXPECT_TRUE(acceptValue("BatchNo", had, line, &value, nullptr, true));
        EXPECT_EQ(value.toString(), had);
    }
}

// What a stored batch reads as: without the characters that do not show, wherever they stand,
// and without the blanks at either end; a run of blanks inside, of whatever kind, reads as one
// plain space, as it shows as a gap, and so does a Hangul filler, which shows as an empty cell; an
// accent reads the same composed with its letter or apart from it, and the Kelvin sign as K. Two
// readings are compared with letter case folded, beyond ASCII too. A stored batch is shown to the
// operator with each character that does not show, a space at an end or beside another space, an
// accent kept apart from its letter and the Kelvin sign, as its code point.
TEST(ItemGridRules, ABatchReadsWithoutItsInvisibleCharactersAndEdgeBlanks)
{
    const QStringList blanks = {
        QStringLiteral("\t"),     QStringLiteral("\n"),     QStringLiteral("\u0085"),
        QStringLiteral("\u2028"), QStringLiteral("\u2029"), QStringLiteral("\u00A0"),
        QStringLiteral("\u202F"), QStringLiteral("\u3000"), QStringLiteral("\u2800"),
        QStringLiteral("\u115F"), QStringLiteral("\u1160"), QStringLiteral("\u3164"),
        QStringLiteral("\uFFA0")};
    for (const TestData::UnshownCharacter &c : TestData::unshownCharacters()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(batchReading(c.text + QStringLiteral("AS-2612") + c.text + c.text),
                  QStringLiteral("AS-2612"));
        EXPECT_EQ(batchReading(QStringLiteral("AS-") + c.text + QStringLiteral("2612")),
                  blanks.contains(c.text) ? QStringLiteral("AS- 2612") : QStringLiteral("AS-2612"));
        EXPECT_EQ(batchReading(QStringLiteral("AS ") + c.text + QStringLiteral(" 2612")),
                  QStringLiteral("AS 2612"));
    }
    for (const QString &itself :
         {QStringLiteral("AS 2612"), QStringLiteral("ÄS-\U0001D538"), QString()})
        EXPECT_EQ(batchReading(itself), itself);
    EXPECT_EQ(batchReading(QStringLiteral(" \u034F ")), QString());
    for (const QString &gap : {QStringLiteral("N  B"), QStringLiteral(" N   B "),
                               QStringLiteral("N\u00A0\u3000B"), QStringLiteral("N\u00A0\u00A0B"),
                               QStringLiteral("N\u3164B"), QStringLiteral("N \u200B B")})
        EXPECT_EQ(batchReading(gap), QStringLiteral("N B")) << gap.toStdString();
    EXPECT_EQ(batchReading(QStringLiteral("LOT-E\u0301")), QStringLiteral("LOT-\u00C9"));
    EXPECT_EQ(batchReading(QStringLiteral("LOT-\u00C9")), QStringLiteral("LOT-\u00C9"));
    EXPECT_EQ(batchReading(QStringLiteral("LOT-E\u034F\u0301")), QStringLiteral("LOT-\u00C9"));
    EXPECT_EQ(batchReading(QStringLiteral("\u212AV-1")), QStringLiteral("KV-1"));
    EXPECT_EQ(batchReadingKey(QStringLiteral("LOT-\u00C9")),
              batchReadingKey(QStringLiteral("lot-\u00E9")));
    EXPECT_EQ(batchReadingKey(QStringLiteral("LOT-E\u0301")), QStringLiteral("lot-\u00E9"));
    EXPECT_EQ(batchReadingKey(QStringLiteral(" N  B")), QStringLiteral("n b"));

    EXPECT_EQ(batchAsStored(QStringLiteral("LK\u034F")), QStringLiteral("\"LK\" + U+034F"));
    EXPECT_EQ(batchAsStored(QStringLiteral(" L K\u200B\U000E0001\u00A0")),
              QStringLiteral("U+0020 + \"L K\" + U+200B + U+E0001 + U+00A0"));
    EXPECT_EQ(batchAsStored(QStringLiteral("N  B")),
              QStringLiteral("\"N\" + U+0020 + U+0020 + \"B\""));
    EXPECT_EQ(batchAsStored(QStringLiteral("AS-2612")), QStringLiteral("\"AS-2612\""));
    EXPECT_EQ(batchAsStored(QStringLiteral("LOT-E\u0301-1")),
              QStringLiteral("\"LOT-E\" + U+0301 + \"-1\""));
    EXPECT_EQ(batchAsStored(QStringLiteral("LOT-\u00C9-1")), QStringLiteral("\"LOT-\u00C9-1\""));
    EXPECT_EQ(batchAsStored(QStringLiteral("\u212AV-1")), QStringLiteral("U+212A + \"V-1\""));
    EXPECT_EQ(batchAsStored(QStringLiteral("Q\u0301")), QStringLiteral("\"Q\u0301\""))
        << "composed";
    EXPECT_EQ(batchLookAlikeLimit(QStringLiteral("LK"), QStringLiteral("LK\u034F")),
              QStringLiteral("It reads as the batch \"LK\" + U+034F this item has had, which "
                             "differs from it in characters that do not show. Give that batch as "
                             "it is stored, or another."));
    EXPECT_EQ(batchLookAlikeLimit(QStringLiteral("N B"), QStringLiteral("N  B")),
              QStringLiteral("It reads as the batch \"N\" + U+0020 + U+0020 + \"B\" this item "
                             "has had, which differs from it in the number of blanks inside. Give "
                             "that batch as it is stored, or another."));
}

// Two batch numbers that read the same are told apart by each way they would still differ in
// were every other one forgiven, the same whichever of them is typed.
TEST(ItemGridRules, TheWordsOfALookAlikeNameHowTheTwoDiffer)
{
    struct Case
    {
        QString one;
        QString other;
        const char *words;
    };
    const Case cases[] = {
        {QStringLiteral("LK"), QStringLiteral("LK\u034F"), "in characters that do not show"},
        {QStringLiteral("MX"), QStringLiteral(" MX"), "in spaces at an end"},
        {QStringLiteral("Z-9"), QStringLiteral("Z-\u200B9\u00A0"),
         "in characters that do not show and in spaces at an end"},
        {QStringLiteral("N B"), QStringLiteral("N\u00A0B"), "in the kind of a blank inside"},
        {QStringLiteral("N B"), QStringLiteral("N\u3164B"), "in the kind of a blank inside"},
        {QStringLiteral("N B"), QStringLiteral("N  B"), "in the number of blanks inside"},
        {QStringLiteral("N\u00A0B"), QStringLiteral("N\u00A0\u00A0B"),
         "in the number of blanks inside"},
        {QStringLiteral("N B"), QStringLiteral("N\u00A0\u00A0B"),
         "in the kind of a blank inside and in the number of blanks inside"},
        {QStringLiteral("N B"), QStringLiteral("N \u200B B"),
         "in characters that do not show and in the number of blanks inside"},
        {QStringLiteral("LOT-\u00C9"), QStringLiteral("LOT-E\u0301"),
         "in the form of a letter or its accent"},
        {QStringLiteral("KV-1"), QStringLiteral("\u212AV-1"),
         "in the form of a letter or its accent"},
        {QStringLiteral("lot-\u00E9"), QStringLiteral("LOT-\u00C9"), "in letter case"},
        {QStringLiteral("lot-\u00E9 1"), QStringLiteral("LOT-\u00C9  1 "),
         "in spaces at an end, in the number of blanks inside and in letter case"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.words);
        ASSERT_EQ(batchReadingKey(c.one), batchReadingKey(c.other));
        EXPECT_EQ(batchDifference(c.one, c.other), QString::fromUtf8(c.words));
        EXPECT_EQ(batchDifference(c.other, c.one), QString::fromUtf8(c.words));
    }
}

TEST(ItemGridRules, CellsOfALineWithoutItemNameTheirMessage)
{
    EXPECT_EQ(needsItemMessage("Packs"),
              QStringLiteral("Select inventory item before entering quantity. If you want to "
                             "enter a service, then give 'Service' in Item Code Column."));
    EXPECT_EQ(needsItemMessage("Tax2Amt"),
              QStringLiteral("Select inventory item before entering tax amount."));
    EXPECT_TRUE(needsItemMessage("ItemCode").isEmpty());
}

} // namespace
