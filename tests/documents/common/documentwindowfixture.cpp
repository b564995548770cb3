/*
 * Drives document windows the way a user does and checks what they store, print and say. SetUp
 * signs in and diverts printouts into printed and printedTitles; TearDown ends the diversion. Some
 * helpers write and read the database directly, others click and type in the widgets, and the
 * expect helpers compare the outcome. They share the responder, which collects messages: saved,
 * expectRefusals and expectTypedKeys clear it before they act, while expectOnly judges what has
 * gathered since the last clearing. Helpers that test the Tab order or entry into a box first make
 * the parent the active window, since keyboard focus depends on it.
 */
#include "documents/common/documentwindowfixture.h"

#include "documents/common/awaitingbatches.h"
#include "documents/common/documentlines.h"
#include "documents/common/documentmakers.h"
#include "documents/common/documentwindow.h"
#include "documents/common/linegrid.h"
#include "documents/common/printouts.h"
#include "documents/common/serialpanel.h"
#include "platform/db/insertrow.h"
#include "platform/ui/captionfit.h"
#include "platform/report/report.h"
#include "platform/report/reportlayout.h"
#include "shell/parent.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>
#include <QToolButton>
#include <QTest>

#include <cctype>
#include <string_view>

namespace meridex {

void DocumentWindowFixture::SetUp()
{
    SignedInFixture::SetUp();
    // The report is laid out between initialise and terminate, and the layout is kept so that a
    // test can look at it after the report has ended. The callback holds this, so it must not
    // outlive the fixture.
    PrintOuts::setPresenter([this](Report &report, QWidget *) {
        report.initialise();
        printed.append(layoutReport(report));
        printedTitles.append(report.title);
        report.terminate();
    });
}

void DocumentWindowFixture::TearDown()
{
    // Drops the callback that holds this before the fixture goes away; a later printout would
    // otherwise call into a destroyed object.
    PrintOuts::setPresenter({});
    SignedInFixture::TearDown();
}

// A failed ASSERT leaves only this helper, not the test that called it. The test is marked as
// failed but runs on, so later failures may merely follow from a missing row.
void DocumentWindowFixture::add(const char *table, const QStringList &columns,
                                const QVariantList &values)
{
    QString error;
    ASSERT_TRUE(insertRow(db().database(), QString::fromLatin1(table), columns, values, &error))
        << error.toStdString();
}

// Adds a line to the opening stock of company 1, a document of kind 11 that must already exist. An
// empty expiry is stored as NULL; the pointer itself is read and so must not be null. The stock
// always goes to location 1.
void DocumentWindowFixture::addOpeningStock(int serial, const char *item, const char *batch,
                                            const char *expiry, double quantity)
{
    const QVariant opening = db().scalar(
        QStringLiteral("SELECT TranNo FROM Transactions WHERE TranType = 11 AND CompanyID = 1"));
    ASSERT_TRUE(opening.isValid()) << "no opening stock in company 1";
    add("StockFlow", {"TranNo", "Serial", "ItemCode", "BatchNo", "Expiry", "StockIn", "LocationID"},
        {opening, serial, item, batch, *expiry ? QVariant(expiry) : QVariant(), quantity, 1});
}

int DocumentWindowFixture::count(const QString &sql, const QVariantList &params)
{
    return db().scalar(sql, params).toInt();
}

// An interval of 0 makes the timers fire as soon as events are processed, which happens inside
// waitFor. Without items the item timer is left alone and only the account list is awaited.
void DocumentWindowFixture::loadCachedLists(bool items)
{
    parent()->AccTimer->setInterval(0);
    parent()->AccTimer->start();
    if (items) {
        parent()->InvTimer->setInterval(0);
        parent()->InvTimer->start();
    }
    ASSERT_TRUE(waitFor([this, items] {
        return parent()->AccListRst.isOpen() && (!items || parent()->InvListRst.isOpen());
    }));
}

// SQL cannot bind the names of columns and tables, so these are put into the text and must be
// plain names from the test; the number is bound.
QVariant DocumentWindowFixture::stored(qint64 tranNo, const char *column, const char *table)
{
    return db().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE TranNo = ?")
                           .arg(QLatin1String(column), QLatin1String(table)),
                       {tranNo});
}

// One text for each voucher line, by Serial: code, debit and credit with two decimals. A NULL
// amount stays empty, so it differs from a stored zero: a debit of 1500 on code 7 reads
// "7|1500.00|", and with a credit of zero "7|1500.00|0.00".
QStringList DocumentWindowFixture::voucherOf(qint64 tranNo)
{
    QStringList lines;
    QSqlQuery query = db().query(
        QStringLiteral("SELECT AccCode || '|' || CASE WHEN Debit IS NULL THEN '' ELSE "
                       "printf('%.2f', Debit) END || '|' || CASE WHEN Credit IS NULL THEN '' "
                       "ELSE printf('%.2f', Credit) END FROM SubTransactions "
                       "WHERE TranNo = ? ORDER BY Serial"),
        {tranNo});
    while (query.next())
        lines << query.value(0).toString();
    return lines;
}

void DocumentWindowFixture::load(DocumentWindow *window, qint64 tranNo)
{
    // EditingRecord takes no argument; the number reaches it through these two fields of the
    // parent, so they are set before the call.
    parent()->LedgerRef = tranNo;
    parent()->LOpen = true;
    ASSERT_TRUE(window->EditingRecord());
}

// Any message during the save counts as a failure, even a question that was answered. The check is
// not fatal, so after a refusal the caller still gets whatever SavedTranNo holds.
qint64 DocumentWindowFixture::saved(DocumentWindow *window)
{
    responder.clear();
    window->SaveBttn->click();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    return window->SavedTranNo;
}

DocumentWindow *DocumentWindowFixture::shownDocument(int kind, qint64 tranNo)
{
    // findChildren searches the whole tree below the parent, so windows inside frames are found
    // too.
    for (DocumentWindow *opened : parent()->findChildren<DocumentWindow *>()) {
        if (opened->descriptor().kind == kind && opened->loadedTranNo() == tranNo)
            return opened;
    }
    return nullptr;
}

// Closes the frame around the window, then runs the pending deferred deletions, which would
// otherwise wait for the event loop. A window that is deleted on closing is gone on return, so its
// pointer must not be used again.
void DocumentWindowFixture::closeFrame(QWidget *window)
{
    window->parentWidget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void DocumentWindowFixture::expectWaitingNote(DocumentWindow *window, bool waits)
{
    QLabel *note = window->WaitLbl;
    ASSERT_NE(note, nullptr);
    // isVisibleTo asks whether the note would show if the window did, so the check also holds for
    // a window that is not on screen.
    EXPECT_EQ(note->isVisibleTo(window), waits);
    if (!waits)
        return;
    EXPECT_EQ(note->text(), AwaitingBatches::waitingNote(window->descriptor().kind));
    const QRect shown = note->geometry();
    EXPECT_TRUE(window->rect().contains(shown)) << "the note lies outside the window";
    // A wrapped text needs more height the narrower it is. If the text needs 45 pixels at the
    // width it was given and the label is 30 high, its last part is cut off.
    EXPECT_GE(shown.height(), note->heightForWidth(shown.width())) << "the note is cut short";
    for (const ClippedCaption &clipped : clippedCaptions(window))
        EXPECT_NE(clipped.widget.data(), note) << "shows \"" << clipped.shown.toStdString() << "\"";
    // Only direct children are compared: a geometry is relative to the widget's parent, so the
    // rectangles of deeper widgets would not share the note's coordinates.
    for (QObject *child : window->children()) {
        const auto *other = qobject_cast<const QWidget *>(child);
        if (other && other != note && other->isVisibleTo(window)) {
            EXPECT_FALSE(other->geometry().intersects(shown))
                << other->metaObject()->className() << " " << other->objectName().toStdString()
                << " lies under the note";
        }
    }
}

// Makes a name that GoogleTest accepts for a parameterised case, which may hold only ASCII
// letters, digits and underscores. "Sale Invoice" and "&Save" give "Sale_Invoice__Save". Captions
// that differ only in other characters give the same name, and names must be unique within a
// suite.
std::string buttonCaseName(const char *window, const char *caption)
{
    std::string name = std::string(window) + "_" + caption;
    for (char &c : name) {
        // isalnum is undefined for negative values, which a plain char can hold for bytes above
        // 127; hence the cast.
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    return name;
}

// The steps build on one another: each correction changes the window as the steps before it left
// it, and the save must then stop at that step's message. The list therefore has to follow the
// order in which the window makes its checks.
void DocumentWindowFixture::expectRefusals(DocumentWindow *window, const QList<Refusal> &steps)
{
    parent()->activateWindow();
    QApplication::setActiveWindow(parent());
    for (const Refusal &step : steps) {
        SCOPED_TRACE(step.message.toStdString());
        step.correction();
        responder.clear();
        // click() does not move the focus. Putting it on the button first makes sure that a named
        // box which has it afterwards got it through the refusal, and not from an earlier step.
        window->SaveBttn->setFocus(Qt::MouseFocusReason);
        window->SaveBttn->click();
        EXPECT_EQ(responder.texts(), QStringList{step.message});
        EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Save"));
        if (step.named) {
            // A compound box (a date picker, an editable list) takes the focus in an inner
            // widget.
            QWidget *focus = QApplication::focusWidget();
            EXPECT_TRUE(focus && (focus == step.named || step.named->isAncestorOf(focus)))
                << "the focus is in "
                << (focus ? QString(QString::fromLatin1(focus->metaObject()->className()) + u' '
                                    + focus->objectName())
                          : QStringLiteral("nothing"))
                       .toStdString();
        }
    }
}

// The tables are taken in name order, without SQLite's own, so the results of two calls can be
// compared to show that an action changed nothing.
QString DocumentWindowFixture::wholeFile()
{
    QStringList tables;
    QSqlQuery names = db().query(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                       "'sqlite%' ORDER BY name"));
    while (names.next())
        tables << names.value(0).toString();
    return rowsOf(tables);
}

// The document belongs to the company and year of the session and is dated ten days after the year
// starts: 11 July for a year from 1 July. A return of 0 means failure and is reported with the
// error.
qint64 DocumentWindowFixture::makeDocument(int kind, const QString &desc)
{
    DocumentMakers::Where where;
    where.fyId = parent()->session().FYID;
    where.fyStart = parent()->session().FYStart;
    where.fyEnd = parent()->session().FYEnd;
    where.companyId = parent()->session().CompanyID;
    where.date = parent()->session().FYStart.addDays(10);
    QString error;
    const qint64 tranNo = DocumentMakers::make(db(), kind, where, desc, &error);
    EXPECT_NE(tranNo, 0) << error.toStdString();
    return tranNo;
}

void DocumentWindowFixture::expectOnly(const QString &title, const QString &text)
{
    ASSERT_EQ(responder.messages().size(), 1) << responder.texts().join(u'\n').toStdString();
    EXPECT_EQ(responder.lastTitle(), title);
    EXPECT_EQ(responder.lastText(), text);
}

namespace {

// Finds the box of a window whose description has several lines. It returns nullptr for the
// others, and description and setDescription then use the window's one-line Desc.
QPlainTextEdit *descriptionLines(DocumentWindow *window)
{
    return window->findChild<QPlainTextEdit *>(QStringLiteral("Desc"));
}

} // namespace

QString DocumentWindowFixture::description(DocumentWindow *window)
{
    QPlainTextEdit *box = descriptionLines(window);
    return box ? box->toPlainText() : window->Desc->text();
}

void DocumentWindowFixture::setDescription(DocumentWindow *window, const QString &text)
{
    if (QPlainTextEdit *box = descriptionLines(window))
        box->setPlainText(text);
    else
        window->Desc->setText(text);
}

// The right is denied before signing in, so the session begins without it. Posting is set to
// manual afterwards, because automatic posting would let a save through without the question that
// saveDecision can ask. The lists are loaded last, for the new session.
void DocumentWindowFixture::signInAsClerk(int deniedRight)
{
    addUser(2, QStringLiteral("clerk"), QStringLiteral("secret"));
    setDenied(deniedRight, 2);
    ASSERT_NE(signIn(2, QStringLiteral("secret")), nullptr);
    editSession([](Session &s) { s.AutoPost = Posting::Manual; });
    loadCachedLists(true);
}

// Records a payment against an open item. It adds a header of the settling kind and then an aging
// row that repeats the item's number, date and party but carries the new header's TranNo and the
// amount as TotPayment. An item found in AgingCr is treated as a bill; any other must be in
// AgingDr.
void DocumentWindowFixture::settle(qint64 tranNo, int settlingKind, double amount)
{
    const bool bill =
        count(QStringLiteral("SELECT COUNT(*) FROM AgingCr WHERE TranNo = ?"), {tranNo}) > 0;
    const QString table = bill ? QStringLiteral("AgingCr") : QStringLiteral("AgingDr");
    // Selecting NULL where there is no vendor invoice number keeps the same four columns for both
    // tables.
    QSqlQuery item =
        db().query(QStringLiteral("SELECT DocNo, TranDate, PartyCode, %1 FROM %2 "
                                  "WHERE TranNo = ?")
                       .arg(bill ? QStringLiteral("VendorInvNo") : QStringLiteral("NULL"), table),
                   {tranNo});
    ASSERT_TRUE(item.next());
    add("Transactions", {"DocNo", "TranType", "FYID", "CompanyID", "Posted", "Cancel"},
        {1, settlingKind, parent()->session().FYID, parent()->session().CompanyID, 1, 0});
    // Takes the highest TranNo as that of the header just added, so no other insert may come
    // between the two statements.
    const qint64 settling =
        db().scalar(QStringLiteral("SELECT MAX(TranNo) FROM Transactions")).toLongLong();
    QStringList columns{"TranNo",   "DocNo",      "TranDate", "PartyCode",
                        "TranType", "TotPayment", "FYID",     "CompanyID"};
    QVariantList values{settling,
                        item.value(0),
                        item.value(1),
                        item.value(2),
                        settlingKind,
                        amount,
                        parent()->session().FYID,
                        parent()->session().CompanyID};
    if (bill) {
        columns << QStringLiteral("VendorInvNo");
        values << item.value(3);
    }
    add(bill ? "AgingCr" : "AgingDr", columns, values);
}

// True means that an editor opened and the keys were sent, not that the value was accepted;
// storeCell tests that as well.
bool DocumentWindowFixture::editCell(LineGrid *grid, DocumentLines *lines, int row, int column,
                                     const QString &text)
{
    const QModelIndex index = lines->index(row, column);
    grid->setCurrentIndex(index);
    grid->edit(index);
    auto *editor = qobject_cast<QLineEdit *>(grid->openEditor());
    if (!editor)
        return false;
    // With the old text selected, typing replaces it. An empty text would send no keys at all, so
    // the Delete key clears the cell instead.
    editor->selectAll();
    if (text.isEmpty())
        QTest::keyClick(editor, Qt::Key_Delete);
    else
        QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    return true;
}

bool DocumentWindowFixture::doubleClickEdits(LineGrid *grid, int row, int column)
{
    const QModelIndex cell = grid->model()->index(row, column);
    // visualRect is in viewport coordinates, so the clicks go to the viewport and not to the grid.
    // The offset keeps the point off the cell's border.
    const QPoint inCell = grid->visualRect(cell).topLeft() + QPoint(4, 4);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, inCell);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, inCell);
    return grid->openEditor() != nullptr;
}

// Return is pressed between serials but not after the last one, which stays in the box as typed.
// For A and B the keys are A, Return, B.
void DocumentWindowFixture::typeSerials(SerialPanel *panel, const QStringList &serials)
{
    panel->CellButton->click();
    ASSERT_TRUE(panel->isVisible());
    EXPECT_TRUE(panel->SerialBox->hasFocus());
    for (qsizetype i = 0; i < serials.size(); ++i) {
        if (i > 0)
            QTest::keyClick(panel->SerialBox, Qt::Key_Return);
        QTest::keyClicks(panel->SerialBox, serials.at(i));
    }
}

bool DocumentWindowFixture::storeCell(LineGrid *grid, DocumentLines *lines, int row, int column,
                                      const QString &text)
{
    bool refused = false;
    const QMetaObject::Connection watch =
        QObject::connect(grid, &LineGrid::valueRefused, [&refused] { refused = true; });
    const bool edited = editCell(grid, lines, row, column, text);
    // The lambda refers to a local variable, so the connection must end before this method
    // returns.
    QObject::disconnect(watch);
    return edited && !refused && grid->openEditor() == nullptr;
}

// Needs at least one widget. Each Tab goes to whatever has the focus, not to the widget expected
// there, so after one wrong step the later ones may fail as well.
void DocumentWindowFixture::expectTabOrder(std::initializer_list<QWidget *> order)
{
    parent()->activateWindow();
    QApplication::setActiveWindow(parent());
    ASSERT_TRUE(QTest::qWaitForWindowActive(parent()));
    // A compound box (a date picker, an editable list) takes the focus in an inner widget.
    auto focusIn = [](QWidget *expected) {
        QWidget *focus = QApplication::focusWidget();
        return focus && (focus == expected || expected->isAncestorOf(focus));
    };
    const QList<QWidget *> widgets(order);
    widgets.first()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(focusIn(widgets.first())) << widgets.first()->objectName().toStdString();
    for (qsizetype i = 1; i < widgets.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *focus = QApplication::focusWidget();
        EXPECT_TRUE(focusIn(widgets[i])) << "step " << i << ": the focus is in "
                                         << (focus ? focus->metaObject()->className() : "nothing");
    }
}

// Tries entry by mouse and by Tab, removing focus and selection before each so that the first
// cannot help the second. The box must hold text, as an empty one would match its empty selection.
// The selection may come only after further events, hence waitFor.
void DocumentWindowFixture::expectSelectsAllOnEntry(QLineEdit *box)
{
    parent()->activateWindow();
    QApplication::setActiveWindow(parent());
    ASSERT_TRUE(QTest::qWaitForWindowActive(parent()));
    const auto selectedWhole = [box] { return box->selectedText() == box->text(); };
    box->clearFocus();
    box->deselect();
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_TRUE(box->hasFocus()) << "clicked";
    EXPECT_TRUE(waitFor(selectedWhole)) << "clicked: " << box->selectedText().toStdString();
    box->clearFocus();
    box->deselect();
    box->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(waitFor(selectedWhole)) << "by Tab: " << box->selectedText().toStdString();
}

void DocumentWindowFixture::expectTypedKeys(QLineEdit *box, std::initializer_list<TypedKey> keys)
{
    for (const TypedKey &key : keys) {
        SCOPED_TRACE(std::string(key.before) + (key.selected ? " selected, " : ", ") + key.typed);
        const QString before = QString::fromLatin1(key.before);
        box->setText(before);
        if (key.selected)
            box->selectAll();
        responder.clear();
        // A lone backspace character in the table stands for the Backspace key.
        if (std::string_view(key.typed) == "\b")
            QTest::keyClick(box, Qt::Key_Backspace);
        else
            QTest::keyClicks(box, QString::fromLatin1(key.typed));
        EXPECT_EQ(box->text(), QString::fromLatin1(key.after));
        // Unchanged text counts as a refusal and must bring exactly one message; changed text must
        // bring none. Typing "a" into "12" with "12" expected afterwards thus also expects the
        // message. Its wording is compared only when the row gives one.
        const bool refused = box->text() == before;
        EXPECT_EQ(responder.messages().size(), refused ? 1 : 0)
            << responder.lastText().toStdString();
        if (refused) {
            EXPECT_EQ(responder.lastTitle(), QStringLiteral("Invalid Value"));
            if (key.says) {
                EXPECT_EQ(responder.lastText(), QString::fromUtf8(key.says));
            }
        }
    }
}

// Checks before each wait, so a condition that already holds costs no time; otherwise it gives up
// after 100 waits of 20 ms, about two seconds. qWait processes events, which lets timers and
// queued calls run. The condition is called repeatedly, and once more for the result, so it should
// change nothing.
bool DocumentWindowFixture::waitFor(const std::function<bool()> &cond)
{
    for (int i = 0; i < 100 && !cond(); ++i)
        QTest::qWait(20);
    return cond();
}

} // namespace meridex
