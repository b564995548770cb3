#include "documents/common/documentlines.h"
#include "documents/common/documentwindowfixture.h"
#include "documents/common/linegrid.h"
#include "documents/sales/quotations.h"
#include "documents/sales/saleinvoices.h"
#include "documents/sales/saleorders.h"
#include "shell/parent.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>

namespace meridex {
namespace {

using Col = SaleInvoices::Column;

// Real message boxes, on a real display: they are answered by pressing their default button
// as soon as they show.
class RealMessages : public DocumentWindowFixture
{
protected:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        add("StockLevel1", {"CatID", "CatName"}, {"MED", "Medicines"});
        add("StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"MED01", "Tablets", "MED"});
        add("StockLevel3",
            {"ItemCode", "ItemName", "Unit", "SellingPrice", "Tax1RateType", "Tax1Rate",
             "Tax2RateType", "Tax2Rate", "Status", "CatID", "SubCatID"},
            {"MED010001", "Widget", "Pcs", 100.0, 1, 17.0, 0, 1.0, 0, "MED", "MED01"});
        addOpeningStock(1, "MED010001", "B1", "2027-01-31", 50.0);
        loadCachedLists(true);
        parent()->activateWindow(); // no window manager activates it
        ASSERT_TRUE(QTest::qWaitForWindowActive(parent()));

        Messages::setResponder({});
        mCloser.setInterval(20);
        QObject::connect(&mCloser, &QTimer::timeout, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                shown << box->windowTitle();
                if (onShown)
                    onShown(box);
                QAbstractButton *button =
                    answers.isEmpty() ? box->defaultButton() : box->button(answers.takeFirst());
                button->click();
            }
        });
        mCloser.start();
    }

    void TearDown() override
    {
        mCloser.stop();
        DocumentWindowFixture::TearDown();
    }

    // Types text into the cell as an operator does: the cell opens on the first key, Enter
    // stores it.
    void type(LineGrid *grid, int row, int column, const QString &text)
    {
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(row, column));
        QTest::keyClicks(grid, text.left(1));
        auto *editor = qobject_cast<QLineEdit *>(grid->openEditor());
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, text.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::qWait(200);
    }

    QStringList shown;
    // A look at the program as each box shows, before it is answered.
    std::function<void(QMessageBox *)> onShown;
    // The buttons that answer the next boxes, in turn; the default button once none is left.
    QList<QMessageBox::StandardButton> answers;

private:
    QTimer mCloser;
};

TEST_F(RealMessages, AShortStockWarningDuringGridEntryLeavesTheInvoiceInFrontWithTheFocus)
{
    auto *window =
        qobject_cast<SaleInvoices *>(parent()->openWindow(QStringLiteral("SaleInvoices")));
    ASSERT_NE(window, nullptr);
    QTest::qWait(100);
    auto *area = parent()->findChild<QMdiArea *>();
    ASSERT_NE(area, nullptr);
    ASSERT_EQ(area->activeSubWindow()->widget(), window);

    type(window->Grid, 0, Col::ItemCodeCol, QStringLiteral("MED010001"));
    type(window->Grid, 0, Col::PacksCol, QStringLiteral("60"));
    QTest::qWait(300);

    EXPECT_TRUE(shown.contains(QStringLiteral("Short Item Balance")))
        << shown.join(u'|').toStdString();
    ASSERT_NE(area->activeSubWindow(), nullptr);
    EXPECT_EQ(area->activeSubWindow()->widget(), window) << "another window came to the front";
    // Which top-level window the display activates after the message closed is the display's
    // business (a bare X server without a window manager may activate none); within the main
    // window the focus must stay in the invoice.
    QWidget *focus = QApplication::focusWidget();
    if (!focus)
        focus = parent()->focusWidget();
    EXPECT_TRUE(focus && window->isAncestorOf(focus))
        << "the focus is in " << (focus ? focus->metaObject()->className() : "nothing");
}

// A figure far beyond a cell's limit, typed into the quantity of an item short of it, brings
// the short-stock warning as the cell takes it; answered, the cell still refuses the figure with
// its limit and keeps what it held. The rate cell, with no warning, refuses its figure alike.
TEST_F(RealMessages, ACellKeepsItsLimitWhateverMessageComesBeforeItTakesTheFigure)
{
    auto *window =
        qobject_cast<SaleInvoices *>(parent()->openWindow(QStringLiteral("SaleInvoices")));
    ASSERT_NE(window, nullptr);
    QTest::qWait(100);
    QStringList texts;
    onShown = [&texts](QMessageBox *box) { texts << box->text(); };
    type(window->Grid, 0, Col::ItemCodeCol, QStringLiteral("MED010001"));
    const struct
    {
        Col column;
        const char *field;
        QString typed;
        QStringList titles;
        double kept;
    } cells[] = {
        {Col::PacksCol,
         "Packs",
         QString(20, u'9'),
         {QStringLiteral("Short Item Balance"), QStringLiteral("Invalid Value")},
         0},
        {Col::RateCol, "Rate", QString(24, u'9'), {QStringLiteral("Invalid Value")}, 100},
    };
    for (const auto &cell : cells) {
        SCOPED_TRACE(cell.field);
        shown.clear();
        texts.clear();
        type(window->Grid, 0, cell.column, cell.typed);
        QTest::qWait(200);
        EXPECT_EQ(shown, cell.titles) << texts.join(u'|').toStdString();
        EXPECT_EQ(texts.value(shown.indexOf(QStringLiteral("Invalid Value"))),
                  u'"' + cell.typed
                      + QStringLiteral("\" cannot be taken. Give a number up to "
                                       "99,999,999."));
        EXPECT_EQ(window->SubTran->value(0, QString::fromLatin1(cell.field)).toDouble(), cell.kept);
        EXPECT_EQ(window->Grid->currentIndex().column(), int(cell.column));
    }
}

// A sale order converted from a quotation has no customer reference yet; its save is refused
// with the message naming that box, and the operator's next keys go into it.
TEST_F(RealMessages, ARefusedConvertedOrderTakesTheNextKeysInTheBoxTheMessageNames)
{
    add("AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"},
        {12001002, "Ali Traders", 120, 12001});
    loadCachedLists(true);
    auto *quotations =
        qobject_cast<Quotations *>(parent()->openWindow(QStringLiteral("Quotations")));
    ASSERT_NE(quotations, nullptr);
    QTest::qWait(100);
    quotations->PartyCodeTxt->setText(QStringLiteral("12001002"));
    type(quotations->Grid, 0, Quotations::Column::ItemCodeCol, QStringLiteral("MED010001"));
    type(quotations->Grid, 0, Quotations::Column::PacksCol, QStringLiteral("2"));
    QTest::mouseClick(quotations->ConvertBttn, Qt::LeftButton);
    SaleOrders *order = nullptr;
    (void)QTest::qWaitFor([&] {
        order = qobject_cast<SaleOrders *>(parent()->childWindow(QStringLiteral("SaleOrders")));
        return order != nullptr;
    });
    ASSERT_NE(order, nullptr) << shown.join(u'|').toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return order->loadedTranNo() > 0; }));
    QTest::qWait(100);

    shown.clear();
    QTest::mouseClick(order->SaveBttn, Qt::LeftButton);
    QTest::qWait(300);
    EXPECT_EQ(shown, QStringList{QStringLiteral("Cannot Save")});
    QWidget *focus = QApplication::focusWidget();
    if (!focus)
        focus = parent()->focusWidget();
    ASSERT_EQ(focus, order->D1) << "the focus is in "
                                << (focus ? focus->metaObject()->className() : "nothing");
    QTest::keyClicks(focus, QStringLiteral("PO-9"));
    EXPECT_EQ(order->D1->text(), QStringLiteral("PO-9"));
}

// With unsaved work in two windows, Exit asks each window its question with that window in
// front: the main window's active window, on top, shown normal and with its title bar in view,
// wherever the operator had left it behind the other.
TEST_F(RealMessages, ExitAsksEachWindowItsQuestionWithThatWindowInFront)
{
    auto *invoices =
        qobject_cast<SaleInvoices *>(parent()->openWindow(QStringLiteral("SaleInvoices")));
    auto *quotations =
        qobject_cast<Quotations *>(parent()->openWindow(QStringLiteral("Quotations")));
    ASSERT_TRUE(invoices && quotations);
    QTest::qWait(100);
    auto *area = parent()->findChild<QMdiArea *>();
    ASSERT_NE(area, nullptr);
    auto *back = qobject_cast<QMdiSubWindow *>(invoices->parentWidget());
    ASSERT_NE(back, nullptr);
    invoices->Desc->setText(QStringLiteral("Sold at the gate"));
    quotations->Desc->setText(QStringLiteral("Offer to Ali Traders"));
    ASSERT_TRUE(invoices->edited() && quotations->edited());

    struct Asked
    {
        QString text;
        QWidget *asking = nullptr; // the window the box belongs to
        QWidget *active = nullptr; // the main window's active window
        QWidget *top = nullptr;    // the window on top of the others
        bool minimised = false;
        bool titleInView = false;
    };
    QList<Asked> asked;
    onShown = [&](QMessageBox *box) {
        Asked now{box->text(), box->parentWidget()};
        if (QMdiSubWindow *active = area->activeSubWindow()) {
            now.active = active->widget();
            now.minimised = active->isMinimized();
            const int titleHeight =
                active->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, active);
            const QRect view = area->viewport()->rect();
            now.titleInView = view.contains(
                QRect(active->pos(), QSize(std::min(active->width(), view.width()), titleHeight)));
        }
        if (const QList<QMdiSubWindow *> stack = area->subWindowList(QMdiArea::StackingOrder);
            !stack.isEmpty())
            now.top = stack.last()->widget();
        asked << now;
    };

    const std::pair<const char *, std::function<void()>> leftBehind[] = {
        {"behind the other window", [] {}},
        {"minimised", [back] { back->showMinimized(); }},
        {"its title above the view", [back] { back->move(40, -60); }},
        {"past the right edge", [back, area] { back->move(area->viewport()->width() - 40, 30); }},
    };
    const QString question = QStringLiteral("Do you want to save the changes?");
    for (const auto &[name, leave] : leftBehind) {
        SCOPED_TRACE(name);
        parent()->openWindow(QStringLiteral("Quotations"));
        leave();
        QTest::qWait(50);
        asked.clear();
        // No to the first question, Cancel to the second: nothing closes.
        answers = {QMessageBox::No, QMessageBox::Cancel};
        parent()->close();
        ASSERT_EQ(asked.size(), 2) << shown.join(u'|').toStdString();
        EXPECT_EQ((QSet<QWidget *>{asked[0].asking, asked[1].asking}),
                  (QSet<QWidget *>{invoices, quotations}));
        for (const Asked &a : std::as_const(asked)) {
            EXPECT_EQ(a.text, question);
            EXPECT_EQ(a.active, a.asking) << "another window is in front";
            EXPECT_EQ(a.top, a.asking);
            EXPECT_FALSE(a.minimised);
            EXPECT_TRUE(a.titleInView);
        }
        EXPECT_TRUE(parent()->isVisible());
        EXPECT_TRUE(invoices->edited() && quotations->edited());
    }
}

} // namespace
} // namespace meridex
