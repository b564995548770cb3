#include "documents/common/documentmakers.h"
#include "documents/common/documentwindow.h"
#include "documents/common/documentwindowfixture.h"
#include "documents/common/documentwindowtable.h"
#include "base/documentkinds.h"
#include "base/drilldown.h"
#include "platform/ui/windowregistry.h"
#include "shell/parent.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <memory>
#include <vector>

namespace meridex {
namespace {

const QString RepostQuestion = QStringLiteral(
    "Editing this transaction would require this voucher to be posted again. Do you want to "
    "continue?");
const QString WriteRefused = QStringLiteral("the disk refused the write");

// What every document window shares, run over each of them as the operator meets it: the
// browse right, Cancel, the re-post and delete questions and a save that fails. Each test
// opens stored documents made through the kind's core entry.
class SharedDocumentBehaviour : public DocumentWindowFixture,
                                public ::testing::WithParamInterface<DocumentWindowCase>
{
protected:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        QString error;
        ASSERT_TRUE(DocumentMakers::addMasters(db(), &error)) << error.toStdString();
        prepareSession();
    }

    // The signed-in state the tests start from: new documents unposted, the cached lists read.
    void prepareSession()
    {
        editSession([](Session &s) { s.AutoPost = Posting::Manual; });
        loadCachedLists(true);
        responder.clear();
    }

    // A stored, posted document of kind (the window's own by default) described as desc.
    qint64 make(const QString &desc, int kind = 0)
    {
        return makeDocument(kind ? kind : GetParam().kind, desc);
    }

    // The document window after handing it the stored document through the drill-down.
    DocumentWindow *open(qint64 tranNo)
    {
        EXPECT_TRUE(parent()->openDocument(tranNo, GetParam().kind))
            << responder.lastText().toStdString();
        return qobject_cast<DocumentWindow *>(parent()->childWindow(GetParam().window));
    }

    QString storedDesc(qint64 tranNo) { return stored(tranNo, "Desc").toString(); }

    bool isStored(qint64 tranNo) const
    {
        return scalarInt(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranNo = ?"),
                         {tranNo})
               > 0;
    }

    // Another document window's kind, to move the hand-over on to another document.
    int otherKind() const
    {
        for (const DocumentWindowCase &other : documentWindows()) {
            if (other.window != GetParam().window)
                return other.kind;
        }
        return 0;
    }
};

// Without the browse right the hand-over refuses in "Not Allowed" before it opens the window,
// and a window the operator has open goes on showing its new document.
TEST_P(SharedDocumentBehaviour, BrowseRightRefusesTheHandOver)
{
    const qint64 document = make(QStringLiteral("Stored"));
    const QString rightName =
        scalarText(QStringLiteral("SELECT RightType FROM UserRights WHERE RightID = ?"),
                   {GetParam().browseRight});
    ASSERT_FALSE(rightName.isEmpty());
    addUser(2, QStringLiteral("clerk"), QStringLiteral("secret"));
    setDenied(GetParam().browseRight, 2);
    ASSERT_NE(signIn(2, QStringLiteral("secret")), nullptr);
    prepareSession();

    EXPECT_FALSE(parent()->openDocument(document, GetParam().kind));
    expectOnly(QStringLiteral("Not Allowed"),
               QStringLiteral("You do not have access to ") + rightName);
    EXPECT_EQ(parent()->childWindow(GetParam().window), nullptr);

    auto *window = qobject_cast<DocumentWindow *>(parent()->openWindow(GetParam().window));
    ASSERT_NE(window, nullptr);
    const QString newNumber = window->DocNo->text();
    responder.clear();
    EXPECT_FALSE(parent()->openDocument(document, GetParam().kind));
    expectOnly(QStringLiteral("Not Allowed"),
               QStringLiteral("You do not have access to ") + rightName);
    EXPECT_TRUE(window->NewRec);
    EXPECT_EQ(window->loadedTranNo(), 0);
    EXPECT_EQ(window->DocNo->text(), newNumber);
    EXPECT_NE(description(window), QStringLiteral("Stored"));
}

// Cancel drops the edit and shows the window's own document again, even after another window
// has taken the hand-over to a document of its own.
TEST_P(SharedDocumentBehaviour, CancelReloadsTheWindowsOwnDocument)
{
    const qint64 own = make(QStringLiteral("Own document"));
    const int other = otherKind();
    ASSERT_NE(other, 0);
    const qint64 elsewhere = make(QStringLiteral("Other window's document"), other);
    DocumentWindow *window = open(own);
    ASSERT_NE(window, nullptr);
    const QString number = window->DocNo->text();
    setDescription(window, QStringLiteral("Typed over"));
    ASSERT_TRUE(parent()->openDocument(elsewhere, other)) << responder.lastText().toStdString();
    responder.clear();

    window->CancelBttn->click();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    EXPECT_EQ(window->loadedTranNo(), own);
    EXPECT_FALSE(window->NewRec);
    EXPECT_EQ(window->DocNo->text(), number);
    EXPECT_EQ(description(window), QStringLiteral("Own document"));
    EXPECT_FALSE(window->edited());
}

// An edited posted document, saved by an operator who may not post: the question is asked;
// No keeps the stored document, Yes saves the edit un-posted. A window without a post right
// saves the edit without asking.
TEST_P(SharedDocumentBehaviour, EditedPostedDocumentAsksToPostAgain)
{
    const qint64 document = make(QStringLiteral("As stored"));
    int postRight = 0;
    {
        DocumentWindow *window = open(document);
        ASSERT_NE(window, nullptr);
        postRight = window->descriptor().postRight;
    }
    if (postRight) {
        addUser(2, QStringLiteral("clerk"), QStringLiteral("secret"));
        setDenied(postRight, 2);
        ASSERT_NE(signIn(2, QStringLiteral("secret")), nullptr);
        prepareSession();
    }
    DocumentWindow *window = open(document);
    ASSERT_NE(window, nullptr);
    const QString before = wholeFile();

    setDescription(window, QStringLiteral("Edited"));
    responder.clear();
    if (!postRight) {
        window->SaveBttn->click();
        EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
        EXPECT_EQ(storedDesc(document), QStringLiteral("Edited"));
        return;
    }
    responder.answerNext(Messages::Answer::No);
    window->SaveBttn->click();
    expectOnly(QStringLiteral("Save Confirmation"), RepostQuestion);
    EXPECT_EQ(responder.messages().value(0).buttons, Messages::Buttons::YesNo);
    EXPECT_EQ(storedDesc(document), QStringLiteral("As stored"));
    EXPECT_EQ(stored(document, "Posted").toInt(), 1);
    if (window->descriptor().repostNoSavesAgain.contains(DocumentWindow::SaveAndNew)) {
        EXPECT_TRUE(window->NewRec); // saved again as stored, then a new document
    } else {
        EXPECT_EQ(wholeFile(), before);
        EXPECT_EQ(window->loadedTranNo(), document);
        EXPECT_EQ(description(window), QStringLiteral("As stored"));
    }
    EXPECT_FALSE(window->edited());

    window = open(document);
    ASSERT_NE(window, nullptr);
    setDescription(window, QStringLiteral("Edited"));
    responder.clear();
    responder.answerNext(Messages::Answer::Yes);
    window->SaveBttn->click();
    expectOnly(QStringLiteral("Save Confirmation"), RepostQuestion);
    EXPECT_EQ(storedDesc(document), QStringLiteral("Edited"));
    EXPECT_EQ(stored(document, "Posted").toInt(), 0);
}

// Delete asks first: No leaves the document stored and on show, Yes removes it.
TEST_P(SharedDocumentBehaviour, DeleteAsksFirst)
{
    const qint64 document = make(QStringLiteral("To delete"));
    DocumentWindow *window = open(document);
    ASSERT_NE(window, nullptr);
    // A kind that writes no ledger entry asks its own question (DocumentDescriptor).
    const QString &own = window->descriptor().deleteQuestion;
    const QString question =
        own.isEmpty()
            ? QStringLiteral("Are you sure, you want to delete this transaction, Serial No. ")
                  + stored(document, "DocNo").toString()
                  + QStringLiteral("? Deleting this transaction will remove all the ledger "
                                   "entries in accounts relating to this transaction.")
            : own.arg(stored(document, "DocNo").toString());
    const QString before = wholeFile();
    responder.clear();

    responder.answerNext(Messages::Answer::No);
    window->DelBttn->click();
    expectOnly(QStringLiteral("Delete Confirmation"), question);
    EXPECT_EQ(wholeFile(), before);
    EXPECT_EQ(window->loadedTranNo(), document);
    EXPECT_EQ(description(window), QStringLiteral("To delete"));

    responder.clear();
    responder.answerNext(Messages::Answer::Yes);
    window->DelBttn->click();
    expectOnly(QStringLiteral("Delete Confirmation"), question);
    EXPECT_FALSE(isStored(document));
    for (const char *lines : {"StockFlow", "SubTransactions"})
        EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TranNo = ?")
                                .arg(QLatin1String(lines)),
                            {document}),
                  0)
            << lines;
    EXPECT_TRUE(window->NewRec);
}

// A save the data file refuses writes nothing, says why under "Cannot Save" and leaves the
// window on the document as it was with the edit typed, ready to save again: for an operator
// who may post, and for one who may not and has answered Yes to the re-post question (the
// posted mark stays until a save un-posts the document).
TEST_P(SharedDocumentBehaviour, FailingSaveLeavesFileAndWindowAsTheyWere)
{
    const qint64 document = make(QStringLiteral("As stored"));
    int postRight = 0;
    for (const bool mayPost : {true, false}) {
        SCOPED_TRACE(mayPost ? "an operator who may post" : "after Yes to the re-post question");
        if (!mayPost) {
            if (!postRight)
                continue; // every operator may post here: the question is never asked
            addUser(2, QStringLiteral("clerk"), QStringLiteral("secret"));
            setDenied(postRight, 2);
            ASSERT_NE(signIn(2, QStringLiteral("secret")), nullptr);
            prepareSession();
        }
        DocumentWindow *window = open(document);
        ASSERT_NE(window, nullptr);
        postRight = window->descriptor().postRight;
        for (const char *event : {"INSERT", "UPDATE", "DELETE"})
            ASSERT_TRUE(
                db().exec(QStringLiteral("CREATE TRIGGER Refuse%1 BEFORE %1 ON Transactions "
                                         "BEGIN SELECT RAISE(ABORT, '%2'); END")
                              .arg(QLatin1String(event), WriteRefused)));
        const QString before = wholeFile();
        const QString number = window->DocNo->text();
        const bool postedMark = window->PostOpt->isChecked();
        const QStringList asked = mayPost ? QStringList() : QStringList{RepostQuestion};
        setDescription(window, QStringLiteral("Typed"));
        responder.clear();

        window->SaveBttn->click(); // Yes to a question
        ASSERT_EQ(responder.messages().size(), asked.size() + 1)
            << responder.texts().join(u'\n').toStdString();
        EXPECT_EQ(responder.texts().mid(0, asked.size()), asked);
        EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Save"));
        EXPECT_TRUE(responder.lastText().contains(WriteRefused))
            << responder.lastText().toStdString();
        EXPECT_EQ(wholeFile(), before);
        EXPECT_EQ(window->loadedTranNo(), document);
        EXPECT_FALSE(window->NewRec);
        EXPECT_EQ(window->DocNo->text(), number);
        EXPECT_EQ(description(window), QStringLiteral("Typed"));
        EXPECT_EQ(window->PostOpt->isChecked(), postedMark);
        EXPECT_TRUE(window->edited());
        EXPECT_TRUE(window->SaveBttn->isEnabled());

        for (const char *event : {"INSERT", "UPDATE", "DELETE"})
            ASSERT_TRUE(
                db().exec(QStringLiteral("DROP TRIGGER Refuse%1").arg(QLatin1String(event))));
        responder.clear();
        window->SaveBttn->click();
        EXPECT_EQ(responder.texts(), asked);
        EXPECT_EQ(storedDesc(document), QStringLiteral("Typed"));
        ASSERT_TRUE(
            db().exec(QStringLiteral("UPDATE Transactions SET Desc = 'As stored', Posted = 1 "
                                     "WHERE TranNo = ?"),
                      {document}));
    }
}

INSTANTIATE_TEST_SUITE_P(Registered, SharedDocumentBehaviour,
                         ::testing::ValuesIn(documentWindows()),
                         [](const ::testing::TestParamInfo<DocumentWindowCase> &info) {
                             return info.param.window.toStdString();
                         });

// The table above reaches every document window: each registered window built on the document
// window is the drill-down target of its kind, and its kind has a maker.
class DocumentWindowTable : public DocumentWindowFixture
{};

TEST_F(DocumentWindowTable, ReachesEveryRegisteredDocumentWindow)
{
    QStringList found;
    for (const QString &name : WindowRegistry::names()) {
        std::unique_ptr<QWidget> window(WindowRegistry::create(name));
        const auto *document = qobject_cast<DocumentWindow *>(window.get());
        if (!document)
            continue;
        found << name;
        const int kind = document->descriptor().kind;
        const std::optional<DrillDownTarget> target = drillDownTarget(kind);
        EXPECT_TRUE(target && target->handOver && target->window == name)
            << name.toStdString() << " is not the drill-down target of kind " << kind;
        EXPECT_TRUE(DocumentMakers::hasMaker(kind))
            << name.toStdString() << ": kind " << kind << " has no maker";
    }
    QStringList tabled;
    for (const DocumentWindowCase &row : documentWindows())
        tabled << row.window;
    tabled.sort();
    EXPECT_EQ(found, tabled);
}

} // namespace
} // namespace meridex
