#include "documents/common/documentmakers.h"
#include "documents/common/documentsearch.h"
#include "documents/common/documentwindow.h"
#include "documents/common/documentwindowfixture.h"
#include "documents/common/documentwindowtable.h"
#include "base/documentkinds.h"
#include "base/rights.h"
#include "platform/ui/messages.h"
#include "shell/mainmenu.h"
#include "shell/parent.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace meridex {
namespace {

// How the operator comes to a stored document in its window.
enum class Way {
    Menu,       // the window's menu entry, then Previous; the window right is taken away after
    DrillDown,  // a list's drill-down (Parent::openDocument): the browse right alone
    Search,     // the window opened by name, as a search window opened on its own opens it,
                // and the document chosen in its Find search: the browse right alone
    Conversion, // the hand-over of a conversion (Parent::openConvertedDocument): no right
};

struct RightsCase
{
    DocumentWindowCase window;
    Way way;
};

const char *wayName(Way way)
{
    switch (way) {
    case Way::Menu: return "Menu";
    case Way::DrillDown: return "DrillDown";
    case Way::Search: return "Search";
    case Way::Conversion: return "Conversion";
    }
    return "";
}

void PrintTo(const RightsCase &row, std::ostream *out)
{
    *out << row.window.window.toStdString() << " by " << wayName(row.way);
}

// Every document window by every way that reaches it without the window right. A window whose
// browse right is its window right is browsed by no one who lacks it.
std::vector<RightsCase> rightsCases()
{
    std::vector<RightsCase> cases;
    for (const DocumentWindowCase &window : documentWindows()) {
        for (const Way way : {Way::Menu, Way::DrillDown, Way::Search, Way::Conversion}) {
            const bool browsed = way == Way::DrillDown || way == Way::Search;
            if (!browsed || window.browseRight != window.menuRight)
                cases.push_back({window, way});
        }
    }
    return cases;
}

const QString RepostAsked = QStringLiteral(
    "Editing this transaction would require this voucher to be posted again. Do you want to "
    "continue?");

// A clerk (user 2) and one stored, posted document of the window's kind, made through the
// kind's core entry.
class DocumentRightsFixture : public DocumentWindowFixture
{
protected:
    void setUpWindow(const DocumentWindowCase &row)
    {
        mRow = row;
        QString error;
        ASSERT_TRUE(DocumentMakers::addMasters(db(), &error)) << error.toStdString();
        mDocument = makeDocument(row.kind, QStringLiteral("Stored"));
        ASSERT_NE(mDocument, 0);
        addUser(2, QStringLiteral("clerk"), QStringLiteral("secret"));
    }

    // Signs the clerk in, denied the rights given, posting by hand.
    void signInClerk(std::initializer_list<int> denied)
    {
        for (const int right : denied)
            setDenied(right, 2);
        ASSERT_NE(signIn(2, QStringLiteral("secret")), nullptr);
        editSession([](Session &s) { s.AutoPost = Posting::Manual; });
        loadCachedLists(true);
        responder.clear();
    }

    DocumentWindow *window() const
    {
        return qobject_cast<DocumentWindow *>(parent()->childWindow(mRow.window));
    }

    QString refusalOf(int right) const
    {
        const QString name = scalarText(
            QStringLiteral("SELECT RightType FROM UserRights WHERE RightID = ?"), {right});
        EXPECT_FALSE(name.isEmpty()) << right;
        return QStringLiteral("You do not have access to ") + name;
    }

    // Shows the stored document again, stored as posted or not (a window that posts shows it).
    void showStored(bool posted)
    {
        ASSERT_TRUE(db().exec(QStringLiteral("UPDATE Transactions SET Posted = ? WHERE TranNo = ?"),
                              {posted ? 1 : 0, mDocument}));
        window()->CancelBttn->click(); // drops any edit and loads the window's own document
        ASSERT_EQ(window()->loadedTranNo(), mDocument);
        if (window()->PostBttn->isVisibleTo(window())) {
            ASSERT_EQ(window()->PostOpt->isChecked(), posted);
        }
        responder.clear();
    }

    QString storedDesc() { return stored(mDocument, "Desc").toString(); }

    DocumentWindowCase mRow;
    qint64 mDocument = 0;
};

// Every command that changes a document, pressed in a window the operator reached without its
// window right (or lost it since), is refused under "Not Allowed" with that right's name and
// writes nothing; given the right back, the same operator saves.
class DocumentWindowRights : public DocumentRightsFixture,
                             public ::testing::WithParamInterface<RightsCase>
{
protected:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        setUpWindow(GetParam().window);
    }

    // The window showing the stored document, reached the row's way by a clerk who holds every
    // right but the window's (and, for a conversion, the browse right).
    DocumentWindow *reach()
    {
        const int windowRight = mRow.menuRight;
        switch (GetParam().way) {
        case Way::Menu: {
            signInClerk({});
            bool chosen = false;
            for (const MenuArray &array : mainMenus()) {
                for (const MenuEntry &entry : array.entries) {
                    if (entry.window == mRow.window) {
                        parent()->menuEntry(array.name, entry.index);
                        chosen = true;
                    }
                }
            }
            EXPECT_TRUE(chosen) << "no menu entry opens the window";
            if (!window())
                return nullptr;
            window()->PrevBttn->click();
            setDenied(windowRight, 2);
            break;
        }
        case Way::DrillDown:
            signInClerk({windowRight});
            EXPECT_TRUE(parent()->openDocument(mDocument, mRow.kind))
                << responder.lastText().toStdString();
            break;
        case Way::Search: {
            signInClerk({windowRight});
            auto *opened = qobject_cast<DocumentWindow *>(parent()->openWindow(mRow.window));
            if (!opened)
                return nullptr;
            bool searched = false;
            QTimer::singleShot(0, [&searched] {
                QWidget *modal = QApplication::activeModalWidget();
                auto *search = qobject_cast<DocumentSearch *>(modal);
                if (!search) {
                    if (modal)
                        modal->close();
                    return;
                }
                search->TranGrid->setCurrentIndex(search->TranGrid->model()->index(0, 0));
                search->openCurrent();
                searched = true;
            });
            opened->EditBttn->click();
            EXPECT_TRUE(searched) << "the Find button opened no search";
            break;
        }
        case Way::Conversion:
            signInClerk({windowRight, mRow.browseRight});
            EXPECT_TRUE(parent()->openConvertedDocument(mDocument, mRow.kind))
                << responder.lastText().toStdString();
            break;
        }
        return window();
    }

    // A command of the window: its control, the stored document's posted mark when it is
    // pressed, and whether an edit is typed first.
    struct Press
    {
        QString action;
        QAbstractButton *control;
        bool posted;
        bool typed;
    };

    // The window's commands that change its document: Save, Post and Un-Post, the Cancel mark,
    // Delete, and each Convert and print button it shows.
    static QList<Press> presses(DocumentWindow *window)
    {
        QList<Press> list{{QStringLiteral("Save"), window->SaveBttn, true, true}};
        if (window->PostBttn->isVisibleTo(window)) {
            list.append({QStringLiteral("Post"), window->PostBttn, false, false});
            list.append({QStringLiteral("Un-Post"), window->PostBttn, true, false});
        }
        if (window->CancelOption->isVisibleTo(window))
            list.append({QStringLiteral("Cancel"), window->CancelOption, true, false});
        list.append({QStringLiteral("Delete"), window->DelBttn, true, false});
        for (QPushButton *button : window->findChildren<QPushButton *>()) {
            const QString text = button->text();
            if (button->isVisibleTo(window)
                && (text.startsWith(QStringLiteral("Convert")) || text == QStringLiteral("Print")
                    || text == QStringLiteral("Voucher")))
                list.append({text, button, true, false});
        }
        return list;
    }
};

TEST_P(DocumentWindowRights, EveryChangeWeighsTheWindowRight)
{
    ASSERT_NE(mRow.menuRight, 0) << "no menu entry with a right opens the window";
    DocumentWindow *shown = reach();
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->loadedTranNo(), mDocument) << responder.lastText().toStdString();
    EXPECT_EQ(shown->descriptor().windowRight, mRow.menuRight);
    EXPECT_EQ(description(shown), QStringLiteral("Stored")) << "the document shows";
    const QString refusal = refusalOf(mRow.menuRight);

    for (const Press &press : presses(shown)) {
        SCOPED_TRACE(press.action.toStdString());
        showStored(press.posted);
        if (press.typed)
            setDescription(shown, QStringLiteral("Typed over"));
        ASSERT_TRUE(press.control->isEnabled());
        const bool postedMark = shown->PostOpt->isChecked();
        const bool cancelMark = shown->CancelOption->isChecked();
        const QString before = wholeFile();
        printed.clear();

        press.control->click();
        expectOnly(QStringLiteral("Not Allowed"), refusal);
        EXPECT_EQ(wholeFile(), before);
        EXPECT_TRUE(printed.isEmpty());
        EXPECT_FALSE(shown->NewRec);
        EXPECT_EQ(shown->loadedTranNo(), mDocument);
        EXPECT_EQ(shown->PostOpt->isChecked(), postedMark);
        EXPECT_EQ(shown->CancelOption->isChecked(), cancelMark);
        EXPECT_FALSE(shown->conversionWaiting());
        EXPECT_TRUE(shown->SaveBttn->isEnabled());
    }

    // Given the window right back, the clerk saves the edit: the right is asked as Save runs.
    setDenied(mRow.menuRight, 2, false);
    showStored(true);
    setDescription(shown, QStringLiteral("Saved by the clerk"));
    shown->SaveBttn->click();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    EXPECT_EQ(storedDesc(), QStringLiteral("Saved by the clerk"));
    ASSERT_TRUE(shown->NewRec);

    // Denied again, a new document typed in the same window is not saved either.
    setDenied(mRow.menuRight, 2);
    setDescription(shown, QStringLiteral("Another document"));
    const QString before = wholeFile();
    responder.clear();
    shown->SaveBttn->click();
    expectOnly(QStringLiteral("Not Allowed"), refusal);
    EXPECT_EQ(wholeFile(), before);
    EXPECT_TRUE(shown->NewRec);
}

INSTANTIATE_TEST_SUITE_P(Registered, DocumentWindowRights, ::testing::ValuesIn(rightsCases()),
                         [](const ::testing::TestParamInfo<RightsCase> &info) {
                             return info.param.window.window.toStdString() + "By"
                                    + wayName(info.param.way);
                         });

// Post and Un-Post weigh the post right as they are pressed, and a save of an edited posted
// document asks whether the operator may post as it runs: a right taken away after the window
// opened is refused, a window opened without it shows its Post button disabled, and the clerk
// who holds it posts and un-posts.
class DocumentPostRight : public DocumentRightsFixture,
                          public ::testing::WithParamInterface<DocumentWindowCase>
{
protected:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        setUpWindow(GetParam());
    }
};

TEST_P(DocumentPostRight, PostRightIsWeighedWhenPressed)
{
    signInClerk({});
    ASSERT_TRUE(parent()->openDocument(mDocument, mRow.kind)) << responder.lastText().toStdString();
    DocumentWindow *shown = window();
    ASSERT_NE(shown, nullptr);
    const int postRight = shown->descriptor().postRight;
    if (!postRight)
        return; // the window's Post needs the window right alone (the table above)
    ASSERT_TRUE(shown->PostBttn->isEnabled());
    const QString refusal = refusalOf(postRight);

    // Taken away while the document is on show.
    for (const bool posted : {true, false}) {
        SCOPED_TRACE(posted ? "Un-Post" : "Post");
        setDenied(postRight, 2, false);
        showStored(posted);
        ASSERT_TRUE(shown->PostBttn->isEnabled());
        setDenied(postRight, 2);
        const QString before = wholeFile();
        shown->PostBttn->click();
        expectOnly(QStringLiteral("Not Allowed"), refusal);
        EXPECT_EQ(shown->PostOpt->isChecked(), posted);
        EXPECT_EQ(wholeFile(), before);
    }

    // The edited posted document: the re-post question, whose No stores no edit.
    setDenied(postRight, 2, false);
    showStored(true);
    setDenied(postRight, 2);
    setDescription(shown, QStringLiteral("Edited"));
    responder.answerNext(Messages::Answer::No);
    shown->SaveBttn->click();
    EXPECT_EQ(responder.texts(), QStringList{RepostAsked});
    EXPECT_EQ(storedDesc(), QStringLiteral("Stored"));
    EXPECT_EQ(stored(mDocument, "Posted").toInt(), 1);

    // Given the right back, the clerk un-posts and posts.
    setDenied(postRight, 2, false);
    for (const bool posted : {true, false}) {
        SCOPED_TRACE(posted ? "un-posted by the clerk" : "posted by the clerk");
        if (shown->NewRec) { // a save moves the window on to a new document
            ASSERT_TRUE(parent()->openDocument(mDocument, mRow.kind));
        }
        showStored(posted);
        shown->PostBttn->click();
        EXPECT_EQ(shown->PostOpt->isChecked(), !posted);
        shown->SaveBttn->click();
        EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
        EXPECT_EQ(stored(mDocument, "Posted").toInt(), posted ? 0 : 1);
    }

    // Denied when a document is shown or the window opens, the Post button is off.
    setDenied(postRight, 2);
    ASSERT_TRUE(parent()->openDocument(mDocument, mRow.kind));
    EXPECT_FALSE(window()->PostBttn->isEnabled());
    ASSERT_TRUE(parent()->closeChildWindow(mRow.window));
    ASSERT_NE(parent()->openWindow(mRow.window), nullptr);
    EXPECT_FALSE(window()->PostBttn->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Registered, DocumentPostRight, ::testing::ValuesIn(documentWindows()),
                         [](const ::testing::TestParamInfo<DocumentWindowCase> &info) {
                             return info.param.window.toStdString();
                         });

// A Convert button: the window that shows it, the kind of the document it writes and the right
// it weighs besides the one that opens that kind's window (0: none).
struct ConversionButton
{
    const char *window;
    const char *caption;
    int targetKind;
    int alsoRight;

    friend std::ostream &operator<<(std::ostream &out, const ConversionButton &row)
    {
        return out << row.window << " / " << row.caption;
    }
};

const ConversionButton ConversionButtons[] = {
    {"Quotations", "Convert Order", DocKind::SaleOrder, 0},
    {"Quotations", "Convert D.C.", DocKind::DeliveryChallan, 0},
    {"Quotations", "Convert Invoice (Tax)", DocKind::SalesTaxInvoice, 0},
    {"Quotations", "Convert Invoice", DocKind::SaleInvoice, 0},
    {"SaleOrders", "Convert D.C.", DocKind::DeliveryChallan, 0},
    {"SaleOrders", "Convert Invoice (Tax)", DocKind::SalesTaxInvoice, 0},
    {"SaleOrders", "Convert Invoice", DocKind::SaleInvoice, 0},
    {"SaleInvoices", "Convert D.C.", DocKind::DeliveryChallan, 0},
    {"SaleInvoices", "Convert O.G.P.", DocKind::OutwardGatePass, 0},
    {"SaleInvoicesSimple", "Convert D.C.", DocKind::DeliveryChallan, 0},
    {"SaleInvoicesSimple", "Convert O.G.P.", DocKind::OutwardGatePass, 0},
    {"DeliveryChallans", "Convert O.G.P.", DocKind::OutwardGatePass, 0},
    {"DeliveryChallans", "Convert Invoice (Tax)", DocKind::SalesTaxInvoice, 0},
    {"DeliveryChallans", "Convert Invoice", DocKind::SaleInvoice, 0},
    {"GatePassesOut", "Convert Invoice (Tax)", DocKind::SalesTaxInvoice, 0},
    {"GatePassesOut", "Convert Invoice", DocKind::SaleInvoice, 0},
    {"PurchaseOrders", "Convert Purchase (Tax)", DocKind::PurchaseTaxBill, 0},
    {"PurchaseOrders", "Convert Purchase", DocKind::PurchaseBill, Rights::BrowsePurchasesTax},
    {"PurchaseOrders", "Convert I.G.P.", DocKind::InwardGatePass, 0},
    {"GatePassesIn", "Convert Purchase (Tax)", DocKind::PurchaseTaxBill, 0},
    {"GatePassesIn", "Convert Purchase", DocKind::PurchaseBill, Rights::BrowsePurchasesTax},
};

std::optional<DocumentWindowCase>
windowCase(const std::function<bool(const DocumentWindowCase &)> &is)
{
    for (const DocumentWindowCase &row : documentWindows()) {
        if (is(row))
            return row;
    }
    return std::nullopt;
}

// A conversion writes a document of its target's kind, which its operator must be allowed to
// open and correct: a clerk who holds every right of the source's window but the right that
// opens the target's window (the target window's menu right), or the other right the button
// weighs, taken away while the stored source is on show, is refused under "Not Allowed" with that
// right's name and nothing is written; given it back, the same press converts.
class ConversionRights : public DocumentRightsFixture,
                         public ::testing::WithParamInterface<ConversionButton>
{
protected:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        const QString source = QString::fromLatin1(GetParam().window);
        const std::optional<DocumentWindowCase> row =
            windowCase([&source](const DocumentWindowCase &c) { return c.window == source; });
        ASSERT_TRUE(row) << "no document window " << GetParam().window;
        setUpWindow(*row);
    }

    QPushButton *button(DocumentWindow *window) const
    {
        for (QPushButton *found : window->findChildren<QPushButton *>()) {
            if (found->text() == QString::fromLatin1(GetParam().caption)
                && found->isVisibleTo(window))
                return found;
        }
        return nullptr;
    }

    int targets()
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType = ?"),
                     {GetParam().targetKind});
    }
};

TEST_P(ConversionRights, TheTargetKindsRightIsWeighedWhenPressed)
{
    const std::optional<DocumentWindowCase> target =
        windowCase([](const DocumentWindowCase &c) { return c.kind == GetParam().targetKind; });
    ASSERT_TRUE(target) << "no window shows the target";
    ASSERT_NE(target->menuRight, 0);
    QList<int> weighed{target->menuRight};
    if (GetParam().alsoRight)
        weighed << GetParam().alsoRight;

    signInClerk({});
    ASSERT_TRUE(parent()->openDocument(mDocument, mRow.kind)) << responder.lastText().toStdString();
    DocumentWindow *shown = window();
    ASSERT_NE(shown, nullptr);
    QPushButton *convert = button(shown);
    ASSERT_NE(convert, nullptr) << "the window shows no " << GetParam().caption;

    for (const int right : weighed) {
        SCOPED_TRACE(refusalOf(right).toStdString());
        showStored(true);
        setDenied(right, 2);
        const QString before = wholeFile();
        convert->click();
        expectOnly(QStringLiteral("Not Allowed"), refusalOf(right));
        EXPECT_EQ(wholeFile(), before);
        EXPECT_FALSE(shown->conversionWaiting());
        EXPECT_FALSE(shown->NewRec);
        EXPECT_EQ(shown->loadedTranNo(), mDocument);
        setDenied(right, 2, false);
    }

    // Given the rights back, the same press converts.
    showStored(true);
    const int before = targets();
    convert->click();
    EXPECT_TRUE(shown->conversionWaiting()) << responder.texts().join(u'\n').toStdString();
    EXPECT_EQ(targets(), before + 1);
    for (const Messages::Message &message : responder.messages())
        EXPECT_NE(message.title, QStringLiteral("Not Allowed")) << message.text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryButton, ConversionRights, ::testing::ValuesIn(ConversionButtons),
                         [](const ::testing::TestParamInfo<ConversionButton> &info) {
                             return buttonCaseName(info.param.window, info.param.caption);
                         });

// The table above holds every Convert button a document window shows.
TEST_F(DocumentRightsFixture, TheConversionTableHoldsEveryConvertButton)
{
    const auto name = [](const QString &window, const QString &caption) {
        return QString(window + QStringLiteral(" / ") + caption).toStdString();
    };
    std::set<std::string> listed;
    for (const ConversionButton &row : ConversionButtons)
        listed.insert(name(QString::fromLatin1(row.window), QString::fromLatin1(row.caption)));
    std::set<std::string> shown;
    for (const DocumentWindowCase &row : documentWindows()) {
        auto *opened = qobject_cast<DocumentWindow *>(parent()->openWindow(row.window));
        ASSERT_NE(opened, nullptr) << row.window.toStdString();
        for (QPushButton *button : opened->findChildren<QPushButton *>()) {
            if (button->text().startsWith(QStringLiteral("Convert")) && button->isVisibleTo(opened))
                shown.insert(name(row.window, button->text()));
        }
    }
    EXPECT_EQ(shown, listed);
}

} // namespace
} // namespace meridex
