/*
 * Tests how captions cut short are found and given room, and how total boxes stay under the
 * columns of a grid. Each test builds a small window from real widgets, and the caption tests
 * measure it before any fitting changes the layout. Widths that decide a case mostly come from
 * font metrics, so the cases do not hang on one font. The widgets are children of a window on the
 * stack and go away with it.
 */
#include "platform/ui/captionfit.h"
#include "platform/ui/columntotals.h"
#include "platform/ui/windowfit.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace meridex;

// The test library finds PrintTo through the namespace of its argument, so this overload has to
// stand in the one QString belongs to. It makes failed comparisons show readable text.
QT_BEGIN_NAMESPACE
void PrintTo(const QString &text, std::ostream *out)
{
    *out << text.toStdString();
}
QT_END_NAMESPACE

namespace {

int textWidth(const QWidget *widget, const QString &text)
{
    return widget->fontMetrics().horizontalAdvance(text);
}

// Keeps the order in which clippedCaptions() reports, which the list comparisons below depend on.
QStringList clippedTexts(QWidget *window)
{
    QStringList texts;
    for (const ClippedCaption &clipped : clippedCaptions(window))
        texts << clipped.caption;
    return texts;
}

TEST(CaptionFit, FindsCaptionsCutByTheirEdgesOrByAControlOverThem)
{
    QWidget window;
    window.resize(600, 200);
    auto *narrow = new QLabel(QStringLiteral("Employee Reference"), &window);
    // Exactly as wide as the first word, so the second is cut off by the label's own edge.
    narrow->setGeometry(10, 10, textWidth(narrow, QStringLiteral("Employee")), 20);
    auto *wide = new QLabel(QStringLiteral("Remarks"), &window);
    wide->setGeometry(10, 40, 200, 20);
    // A box laid over the blanks of a caption hides nothing; one over its words does.
    auto *gap = new QLabel(QStringLiteral("Set            % margin"), &window);
    gap->setGeometry(10, 70, 300, 20);
    // The box starts one blank after the first word and is eight blanks wide, so it ends before
    // the percent sign.
    const int gapStart = 10 + textWidth(gap, QStringLiteral("Set "));
    (new QLineEdit(&window))
        ->setGeometry(gapStart, 68, textWidth(gap, QStringLiteral("        ")), 24);
    // At 200 pixels this label has room for its text. It counts as cut only because the box,
    // created later and therefore stacked above it, covers everything after "GST Reg".
    auto *covered = new QLabel(QStringLiteral("GST Reg. No."), &window);
    covered->setGeometry(10, 100, 200, 20);
    (new QLineEdit(&window))
        ->setGeometry(10 + textWidth(covered, QStringLiteral("GST Reg")), 98, 100, 24);
    auto *button = new QPushButton(QStringLiteral("Save (Ctrl+S)"), &window);
    button->setGeometry(10, 130, 40, 24);
    auto *grid = new QTableView(&window);
    grid->setGeometry(300, 10, 280, 100);
    auto *model = new QStandardItemModel(2, 2, grid);
    model->setHorizontalHeaderLabels({QStringLiteral("Vendor Invoice No."), QStringLiteral("Qty")});
    grid->setModel(model);
    grid->setColumnWidth(0, 40);
    grid->setColumnWidth(1, 80);
    // Measured as laid out, before the window is shown (showing fits it).

    const QList<ClippedCaption> clipped = clippedCaptions(&window);
    // Remarks, the caption with the gap and Qty must be missing from the result. The others come
    // in the order they were created, and the indexes below rely on that.
    EXPECT_EQ(clippedTexts(&window),
              (QStringList{QStringLiteral("Employee Reference"), QStringLiteral("GST Reg. No."),
                           QStringLiteral("Save (Ctrl+S)"), QStringLiteral("Vendor Invoice No.")}));
    ASSERT_EQ(clipped.size(), 4);
    EXPECT_TRUE(clipped[0].shown.startsWith(QStringLiteral("Employee")))
        << clipped[0].shown.toStdString();
    EXPECT_FALSE(clipped[0].shown.contains(QStringLiteral("Reference")));
    // The box covers ". No.", but only the characters that would be seen are dropped: the full
    // stop and "No." go, while the blank between them stays. That is why the expected text ends in
    // a blank.
    EXPECT_EQ(clipped[1].shown, QStringLiteral("GST Reg "))
        << "the blank under the box hides nothing";
    // A header section is not a widget of its own, so the entry names the header view and gives
    // the column as its section.
    EXPECT_EQ(clipped[3].widget, grid->horizontalHeader());
    EXPECT_EQ(clipped[3].section, 0);
}

TEST(CaptionFit, ATwoLineHeaderNeedsTheWidthOfItsWidestLine)
{
    QWidget window;
    window.resize(400, 200);
    auto *grid = new QTableView(&window);
    grid->setGeometry(10, 10, 380, 150);
    // Leaves height for two lines of text, so that only the width can cut a caption in this test.
    grid->horizontalHeader()->setMinimumHeight(2 * grid->fontMetrics().height() + 8);
    auto *model = new QStandardItemModel(1, 2, grid);
    model->setHorizontalHeaderLabels(
        {QStringLiteral("W.H.T.\nAmount"), QStringLiteral("Discount\nReceived")});
    grid->setModel(model);
    QFont bold = grid->horizontalHeader()->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // Room for "Amount" but not for "W.H.T. Amount" on one line; too little for "Received".
    grid->setColumnWidth(0, metrics.horizontalAdvance(QStringLiteral("Amount")) + 24);
    // Half the width of Discount cannot hold either line, so this column must be reported while
    // the first one is not.
    grid->setColumnWidth(1, metrics.horizontalAdvance(QStringLiteral("Discount")) / 2);

    EXPECT_EQ(clippedTexts(&window), QStringList{QStringLiteral("Discount\nReceived")});
    fitCaptions(&window);
    EXPECT_TRUE(clippedCaptions(&window).isEmpty());
    // The upper limit shows that the column was fitted to its longer line. Measuring both lines
    // joined together would also stop the clipping, but would make the column needlessly wide.
    EXPECT_LT(grid->columnWidth(1), metrics.horizontalAdvance(QStringLiteral("Discount Received")));
}

TEST(CaptionFit, CaptionsGetTheRoomTheyNeedAndTheWindowHoldsThemAll)
{
    QWidget window;
    window.setFixedSize(300, 120);
    // A caption with free room beside it grows into it; one with a box at its end moves left
    // of the box where there is room.
    auto *free = new QLabel(QStringLiteral("Employee Reference"), &window);
    free->setGeometry(10, 10, 40, 20);
    auto *blocked = new QLabel(QStringLiteral("Telephone"), &window);
    // The label is wide enough, but the box below starts after "Tele" and covers the rest. The 80
    // pixels to its left are the free room it can move into.
    blocked->setGeometry(80, 40, textWidth(blocked, QStringLiteral("Telephone")), 20);
    auto *box = new QLineEdit(&window);
    box->setGeometry(80 + textWidth(blocked, QStringLiteral("Tele")), 38, 100, 24);
    // Buttons side by side: the ones to the right of a grown button move aside.
    QList<QPushButton *> buttons;
    int left = 10;
    for (const char *text : {"New Customer", "Save (Ctrl+S)", "Print Settings"}) {
        auto *button = new QPushButton(QString::fromLatin1(text), &window);
        button->setGeometry(left, 80, 60, 24);
        // Steps of 64 with buttons 60 wide leave gaps of 4 pixels, so a button that grows runs
        // into its neighbour unless that one moves.
        left += 64;
        buttons << button;
    }
    ASSERT_FALSE(clippedCaptions(&window).isEmpty());

    fitWindow(&window);
    EXPECT_TRUE(clippedCaptions(&window).isEmpty())
        << clippedTexts(&window).join(u'|').toStdString();
    EXPECT_EQ(free->x(), 10);
    // right() is the last pixel inside the rectangle, so strictly less than the box's x means that
    // the two do not share a pixel.
    EXPECT_LT(blocked->geometry().right(), box->x());
    for (int i = 1; i < buttons.size(); ++i)
        EXPECT_GT(buttons[i]->x(), buttons[i - 1]->geometry().right()) << "buttons do not overlap";
    EXPECT_TRUE(window.rect().contains(window.childrenRect()));
    // The window may have grown past 300 by 120, so both limits have to follow the new size
    // together.
    EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "a window of a fixed size stays fixed";
    EXPECT_EQ(layoutSize(&window), window.size());

    // Fitting runs once: what moves later is the window's own doing.
    free->setGeometry(10, 10, 20, 20);
    // The label is now too narrow again, so a second fitting would widen it; the width of 20 shows
    // that this call leaves it alone.
    fitWindow(&window);
    EXPECT_EQ(free->width(), 20);
}

TEST(ColumnTotals, BoxesFollowTheirColumnsAndHoldTheWidestAmount)
{
    QWidget window;
    window.resize(500, 300);
    auto *grid = new QTableView(&window);
    grid->setGeometry(10, 10, 300, 200);
    auto *model = new QStandardItemModel(5, 4, grid);
    grid->setModel(model);
    for (int column = 0; column < 4; ++column)
        grid->setColumnWidth(column, 60);
    grid->setColumnWidth(2, 30); // too narrow for an amount
    auto *caption = new QLabel(QStringLiteral("Totals"), &window);
    auto *debit = new QLineEdit(&window);
    auto *credit = new QLineEdit(&window);
    // The casts give the list a single element type; a label pointer and line edit pointers would
    // not deduce one.
    for (QWidget *box : {static_cast<QWidget *>(caption), static_cast<QWidget *>(debit),
                         static_cast<QWidget *>(credit)})
        box->setGeometry(0, 220, 50, 24);
    auto *totals = new ColumnTotals(grid);
    totals->add(caption, 1);
    totals->add(debit, 2);
    totals->add(credit, 3);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // Takes the expected place from shownColumn() at the time of the call, so the same check works
    // after resizing and scrolling.
    const auto expectUnder = [&](QWidget *box, int column) {
        const auto [left, width] = ColumnTotals::shownColumn(grid, column, box);
        EXPECT_EQ(box->x(), left) << "column " << column;
        EXPECT_EQ(box->width(), width) << "column " << column;
        EXPECT_EQ(box->y(), 220) << "a box keeps its own top";
    };
    // Retries while events are processed, since the boxes need not have moved by the time the
    // window is exposed. Later steps wait on one box in the same way before checking another.
    QTRY_COMPARE(debit->x(), ColumnTotals::shownColumn(grid, 2, debit).first);
    EXPECT_GE(grid->columnWidth(2), ColumnTotals::neededWidth(debit))
        << "widened to show the widest amount";
    EXPECT_LE(ColumnTotals::neededWidth(debit), debit->width());
    expectUnder(caption, 1);
    expectUnder(credit, 3);

    // Widening the first column from 60 to 120 pushes all later columns to the right, so the boxes
    // must follow a column other than their own.
    grid->setColumnWidth(0, 120); // resized by the operator
    QTRY_COMPARE(debit->x(), ColumnTotals::shownColumn(grid, 2, debit).first);
    expectUnder(credit, 3);

    grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum()); // scrolled
    QTRY_COMPARE(credit->x(), ColumnTotals::shownColumn(grid, 3, credit).first);
    expectUnder(debit, 2);
    // The grid's left visible edge in window coordinates, the same system as the box positions.
    const QPoint viewport = grid->viewport()->mapTo(&window, QPoint());
    EXPECT_GE(caption->x(), viewport.x()) << "a column scrolled partly away narrows its box";

    // A hidden column leaves nothing to stand under, so its box shrinks to no width.
    grid->setColumnHidden(3, true);
    QTRY_COMPARE(credit->width(), 0);
}

} // namespace
