/*
 * Follows the main window from loading to its end: the connection and session it lends to other
 * windows, its cached lists, and above all the ways it may be closed. Answers are queued before a
 * close is started, because the questions are asked and answered while that call is still running.
 * A closed main window is hidden at once but deleted later, so tests run the pending deletions
 * before they expect Parent::instance() to be null. Real child windows and small ones registered
 * by name show what happens to open work on the way out.
 */
#include "documents/common/documentwindow.h"
#include "documents/common/documentwindowfixture.h"
#include "documents/journal/generaljournal.h"
#include "shell/navigation.h"
#include "shell/parent.h"
#include "signedinfixture.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStyle>
#include <QScreen>
#include <QTest>
#include <QTimer>

using namespace meridex;

namespace {

// Compared as a whole with the messages shown, so it must match the program's text to the letter.
const QString kBackUpQuestion = QStringLiteral("Do you want to save back-up of your data?");

// Objects given to deleteLater go when control returns to an event loop, which a test body does
// not do by itself. This delivers those deletions now, for all objects. A plain pointer to a main
// window that has closed must not be used afterwards.
void processDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A back-up program, written into folder, that adds a line to the file `started` each time it
// runs.
QString countingBackUpProgram(const QTemporaryDir &folder, const QString &started)
{
    const QString program = folder.filePath(QStringLiteral("backup.sh"));
    QFile script(program);
    EXPECT_TRUE(script.open(QIODevice::WriteOnly));
    // The script appends, so two runs leave two lines, and the path is quoted so that it may
    // contain spaces.
    script.write(QStringLiteral("#!/bin/sh\necho started >> '%1'\n").arg(started).toUtf8());
    // Closing writes the text out, which has to happen before the program can be started.
    script.close();
    // A file written this way is not executable, and without ExeOwner it could not be started as a
    // program.
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return program;
}

// The document windows' way of typing a grid cell, for a journal voucher in the main window.
struct GridTyping : DocumentWindowFixture
{
    using DocumentWindowFixture::editCell;
};

class ParentTest : public SignedInFixture
{
protected:
    void exec(const QString &sql, const QVariantList &params = {})
    {
        QString error;
        ASSERT_TRUE(db().exec(sql, params, &error)) << error.toStdString();
    }
    // Searches by year and not by company, so the result tells which company holds the year's
    // document of type 51 at the moment.
    int closingStockCompany()
    {
        return db()
            .scalar(QStringLiteral(
                        "SELECT CompanyID FROM Transactions WHERE TranType = 51 AND FYID = ?"),
                    {parent()->session().FYID})
            .toInt();
    }
};

TEST_F(ParentTest, LoadOpensTheConnectionAndBindsTheSignedInState)
{
    Parent *main = parent();
    EXPECT_EQ(Parent::instance(), main);
    EXPECT_TRUE(main->MDXconn.isOpen());
    EXPECT_FALSE(main->ExitOpt);
    EXPECT_TRUE(main->session().MDXWelcome);
    // What windows read is the main window's own session and data file.
    EXPECT_EQ(&SignedIn::session(), &main->session());
    EXPECT_EQ(&SignedIn::connection(), &main->MDXconn);
    signOut();
    // Both calls still work after signing out. They then give a session with company 0 and a
    // connection that is not open.
    EXPECT_EQ(SignedIn::session().CompanyID, 0);
    EXPECT_FALSE(SignedIn::connection().isOpen());
}

TEST_F(ParentTest, ClosingStockDocumentGoesToTheCompanyThatSignsIn)
{
    exec(QStringLiteral("UPDATE Companies SET Active = 0 WHERE CompanyID IN (2, 3)"));
    ASSERT_NE(signIn(1, QStringLiteral("admin"), 2), nullptr);
    EXPECT_EQ(closingStockCompany(), 2);
    // The second sign-in shows that the document moves on from company 2 and is not tied to the
    // first company that took it.
    ASSERT_NE(signIn(1, QStringLiteral("admin"), 3), nullptr);
    EXPECT_EQ(closingStockCompany(), 3);
}

TEST_F(ParentTest, YearWithoutClosingStockDocumentStillLoads)
{
    // Only the year itself is added, so the load finds no document of type 51 in it and has to go
    // on without one.
    exec(QStringLiteral(
        "INSERT INTO FinancialYear (FYID, FinancialYearStart, FinancialYearEnd, Abbreviation)"
        " VALUES (90, '2007-07-01', '2008-06-30', '2007-08')"));
    Parent *main = signIn(1, QStringLiteral("admin"), 1, 90);
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->MDXconn.isOpen());
}

TEST_F(ParentTest, NarrowScreenWarnsOnceAndStillLoads)
{
    ASSERT_NE(signIn(), nullptr);
    const int width = QGuiApplication::primaryScreen()->geometry().width();
    const qsizetype warnings = responder.texts().count(
        QStringLiteral("It has been detected that your screen resolution has been set lesser than "
                       "the minimum requirement for "
                       "Meridex. The minimum screen display settings requirement for this software "
                       "is 1024 X 768 . Kindly reset "
                       "your display settings for proper visibility."));
    // The expected count depends on the screen the test runs on. A width of 800 gives 12000, below
    // 15000, and one warning; 1000 gives exactly 15000 and none, and 1024 gives 15360 and none.
    EXPECT_EQ(warnings, width * 15 < 15000 ? 1 : 0) << "screen width " << width;
    if (warnings) {
        EXPECT_EQ(responder.messages().first().title, QStringLiteral("Screen Display Resolution"));
    }
}

TEST_F(ParentTest, CachedListsLoadAboutOneSecondLaterAndReloadOnRequest)
{
    // A fresh sign-in starts the delay anew, so the lists are still unloaded when the next lines
    // look at them.
    Parent *main = signIn();
    ASSERT_NE(main, nullptr);
    EXPECT_FALSE(main->AccListRst.isOpen());
    EXPECT_EQ(main->InvListRst.recordCount(), 0); // not loaded yet: nothing is found
    QTRY_VERIFY_WITH_TIMEOUT(main->AccListRst.isOpen() && main->InvListRst.isOpen(), 3000);
    EXPECT_EQ(main->AccListRst.recordCount(),
              db().scalar(QStringLiteral("SELECT COUNT(*) FROM AccLevel3")).toInt());

    // The item names category C9 and subcategory C901, so those rows are written before it.
    exec(QStringLiteral("INSERT INTO StockLevel1 (CatID, CatName) VALUES ('C9', 'Cat')"));
    exec(QStringLiteral(
        "INSERT INTO StockLevel2 (SubCatID, SubCatName, CatID) VALUES ('C901', 'Sub', 'C9')"));
    exec(QStringLiteral("INSERT INTO StockLevel3 (ItemCode, ItemName, CatID, SubCatID) VALUES "
                        "('C9010001', 'Bolt', 'C9', 'C901')"));
    const int before = main->InvListRst.recordCount();
    // A new row does not reach the cached list by itself. Starting the timer is how a reload is
    // asked for, and it fires once for each start.
    main->InvTimer->start();
    QTRY_COMPARE_WITH_TIMEOUT(main->InvListRst.recordCount(), before + 1, 3000);
    EXPECT_FALSE(main->InvTimer->isActive());
}

struct CloseCase
{
    const char *name;
    Messages::Answer answer;
    const char *program; // back-up program; nullptr: one that does not exist
    bool closes;
};

// GoogleTest finds this function by the type's namespace and prints the case's name where it would
// otherwise print raw bytes.
void PrintTo(const CloseCase &c, std::ostream *out)
{
    *out << c.name;
}

class CloseQuestionTest : public ParentTest, public ::testing::WithParamInterface<CloseCase>
{};

// Exit is chosen with one answer waiting. Cancel keeps the window, No closes it, and Yes closes it
// only if the back-up program can be started.
TEST_P(CloseQuestionTest, AnswersDecideWhetherTheMainWindowCloses)
{
    const CloseCase &c = GetParam();
    Parent *main = parent();
    main->BackUpProgram =
        c.program ? QString::fromLatin1(c.program) : QStringLiteral("/no/such/Back-Up Utility");
    responder.answerNext(c.answer);
    main->menuEntry(QStringLiteral("Gen"), 140); // "E&xit"

    ASSERT_FALSE(responder.messages().isEmpty());
    // The question is always the first message. When the program is missing, a second one follows
    // it, so lastText() would not be the question in that case.
    const Messages::Message question = responder.messages().first();
    EXPECT_EQ(question.text, kBackUpQuestion);
    EXPECT_EQ(question.title, QStringLiteral("Back-Up Confirmation"));
    EXPECT_EQ(question.buttons, Messages::Buttons::YesNoCancel);
    EXPECT_EQ(question.icon, Messages::Icon::None);

    // Hiding the window and closing the connection happen within the close itself, before any
    // deletion is run. That is why this is checked ahead of processDeletes().
    EXPECT_EQ(main->isVisible(), !c.closes);
    EXPECT_EQ(main->MDXconn.isOpen(), !c.closes);
    if (c.answer == Messages::Answer::Yes && !c.program) {
        ASSERT_EQ(responder.messages().size(), 2);
        EXPECT_TRUE(responder.lastText().contains(QStringLiteral("could not be started")));
    }
    processDeletes();
    EXPECT_EQ(Parent::instance() != nullptr, !c.closes);
}

// The names become part of the test names, where GoogleTest allows no spaces, so they are written
// as one word.
INSTANTIATE_TEST_SUITE_P(
    Answers, CloseQuestionTest,
    ::testing::Values(CloseCase{"Cancel", Messages::Answer::Cancel, "/bin/true", false},
                      CloseCase{"No", Messages::Answer::No, "/bin/true", true},
                      CloseCase{"YesStartsBackUp", Messages::Answer::Yes, "/bin/true", true},
                      CloseCase{"YesWithoutProgram", Messages::Answer::Yes, nullptr, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ParentTest, CancelKeepsChildWindowsWithTheirEntries)
{
    WindowRegistry::Scoped window(QStringLiteral("SaleInvoices"), WindowKind::Child,
                                  [] { return new QLineEdit; });
    auto *entry = qobject_cast<QLineEdit *>(parent()->openWindow(QStringLiteral("SaleInvoices")));
    ASSERT_NE(entry, nullptr);
    entry->setText(QStringLiteral("half typed"));
    responder.answerNext(Messages::Answer::Cancel);
    parent()->close();
    // Had the close queued any window for deletion, it would go here, before the checks.
    processDeletes();
    // The same object must still be there; a window opened again under the same name would have
    // lost the entry.
    ASSERT_EQ(parent()->childWindow(QStringLiteral("SaleInvoices")), entry);
    EXPECT_EQ(entry->text(), QStringLiteral("half typed"));
}

TEST_F(ParentTest, ChildWindowsGoBeforeTheSignedInState)
{
    // A child window that reads the shared connection while it is destroyed.
    struct Reader : QWidget
    {
        ~Reader() override
        {
            *sawConnection = Parent::instance() && Parent::instance()->MDXconn.isOpen();
        }
        bool *sawConnection = nullptr;
    };
    // Starts as false, so the test also fails if the window is never destroyed. It is declared
    // ahead of the sign-out, which destroys the window that writes to it.
    bool sawConnection = false;
    WindowRegistry::Scoped window(QStringLiteral("DailyJournal"), WindowKind::Child,
                                  [&sawConnection] {
                                      auto *reader = new Reader;
                                      // Set before the window is handed over, since the destructor
                                      // writes through the pointer without testing it.
                                      reader->sawConnection = &sawConnection;
                                      return reader;
                                  });
    ASSERT_NE(parent()->openWindow(QStringLiteral("DailyJournal")), nullptr);
    signOut();
    EXPECT_TRUE(sawConnection);
}

TEST_F(ParentTest, FirstExitWithADocumentWindowOpenClosesEverything)
{
    // A document window asks the welcome window for new figures when it closes.
    struct Document : QWidget
    {
        void closeEvent(QCloseEvent *event) override
        {
            // requestRefresh loads the welcome window again if it is closed. During an exit that
            // could bring back a window just closed, so one exit must be enough in spite of it.
            Navigation::requestRefresh();
            QWidget::closeEvent(event);
        }
    };
    WindowRegistry::Scoped document(QStringLiteral("GeneralJournal"), WindowKind::Child,
                                    [] { return new Document; });
    Parent *main = parent();
    ASSERT_NE(main->childWindow(QStringLiteral("Navigation")), nullptr);
    ASSERT_NE(main->openWindow(QStringLiteral("GeneralJournal")), nullptr);
    responder.answerNext(Messages::Answer::No);
    main->menuEntry(QStringLiteral("Gen"), 140); // "E&xit"
    EXPECT_EQ(responder.texts(), QStringList{kBackUpQuestion});
    EXPECT_FALSE(main->isVisible());
    processDeletes();
    EXPECT_EQ(Parent::instance(), nullptr);
}

TEST_F(ParentTest, YesStartsTheBackUpOnceEvenWhenAChildWindowKeepsTheMainWindowOpen)
{
    // A child window that refuses its first close.
    struct Stubborn : QWidget
    {
        void closeEvent(QCloseEvent *event) override
        {
            // With refusals at 1, the first close is ignored and the count falls to 0; the second
            // close finds 0 and goes through.
            if (refusals-- > 0)
                event->ignore();
            else
                QWidget::closeEvent(event);
        }
        int refusals = 1;
    };
    WindowRegistry::Scoped stubborn(QStringLiteral("DailyJournal"), WindowKind::Child,
                                    [] { return new Stubborn; });
    QTemporaryDir folder;
    const QString counter = folder.filePath(QStringLiteral("started"));
    Parent *main = parent();
    main->BackUpProgram = countingBackUpProgram(folder, counter);
    ASSERT_NE(main->openWindow(QStringLiteral("DailyJournal")), nullptr);

    responder.answerNext(Messages::Answer::Yes);
    main->close();
    EXPECT_TRUE(main->isVisible()) << "the child window kept it open";
    // ExitOpt stays set after the refused close. It records that the question has been answered,
    // so the next close goes ahead without asking.
    EXPECT_TRUE(main->ExitOpt);

    main->close();
    EXPECT_EQ(responder.texts(), QStringList{kBackUpQuestion}) << "the question is not asked again";
    EXPECT_FALSE(main->isVisible());
    // The program runs as a process of its own, so its file may appear only some time after the
    // window has closed.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(counter), 5000);
    // Leaves time for a second run to write its line, so that the count below would show it.
    QTest::qWait(200);
    QFile started(counter);
    ASSERT_TRUE(started.open(QIODevice::ReadOnly));
    EXPECT_EQ(started.readAll().count('\n'), 1) << "the back-up program started once";
}

TEST_F(ParentTest, BackUpUtilityEntryClosesWithoutTheQuestion)
{
    Parent *main = parent();
    main->BackUpProgram = QStringLiteral("/bin/true");
    // Choosing this entry is itself the decision to back up, so with no unsaved work open nothing
    // is left to ask.
    main->menuEntry(QStringLiteral("Gen"), 120);
    EXPECT_TRUE(responder.messages().isEmpty());
    EXPECT_FALSE(main->isVisible());
    processDeletes();
    EXPECT_EQ(Parent::instance(), nullptr);
}

TEST_F(ParentTest, BackUpUtilityThatCannotStartSaysSoAndKeepsTheWindow)
{
    Parent *main = parent();
    main->BackUpProgram = QStringLiteral("/no/such/Back-Up Utility");
    main->menuAction(QStringLiteral("Gen"), 120)->trigger();
    ASSERT_EQ(responder.messages().size(), 1);
    EXPECT_TRUE(responder.lastText().contains(QStringLiteral("could not be started")));
    EXPECT_TRUE(main->isVisible());
    // If the failed start left ExitOpt set, the next close would pass without the back-up
    // question, as in the stubborn window's second close.
    EXPECT_FALSE(main->ExitOpt);

    // The next close still asks the back-up question.
    responder.clear();
    responder.answerNext(Messages::Answer::Cancel);
    main->close();
    EXPECT_EQ(responder.lastText(), kBackUpQuestion);
}

// Exit and "&Back-Up Utility" ask each open window about its unsaved work (the front one first)
// before the back-up question and before a back-up starts, so that a back-up taken on the way out
// holds what the operator chose to save. Cancel at any question, or a save that is refused,
// keeps the program and every window with its entries, starts no back-up, and the next close
// asks again.
TEST_F(ParentTest, ExitAsksEachWindowFirstAndCancelAnywhereKeepsEverything)
{
    using Answer = Messages::Answer;
    const QString save = QStringLiteral("Do you want to save the changes?");
    struct Case
    {
        const char *name;
        int entry; // 140 "E&xit", 120 "&Back-Up Utility"
        // Used up in the order of the questions: the payment in front, then the journal, then the
        // back-up question. The back-up entry stops after the windows, as it does not ask the last
        // one.
        QList<Answer> answers;
        QStringList questions; // the questions asked, in order
        bool journalSaved;     // Yes to the journal's question saved it
        bool closes;
    };
    const Case cases[] = {
        {"Exit, Cancel at the front window", 140, {Answer::Cancel}, {save}, false, false},
        {"Exit, a refused save at the front window", 140, {Answer::Yes}, {save}, false, false},
        {"Exit, Cancel at the other window",
         140,
         {Answer::No, Answer::Cancel},
         {save, save},
         false,
         false},
        {"Exit, the journal saved, Cancel at the back-up question",
         140,
         {Answer::No, Answer::Yes, Answer::Cancel},
         {save, save, kBackUpQuestion},
         true,
         false},
        {"Exit with a back-up",
         140,
         {Answer::No, Answer::No, Answer::Yes},
         {save, save, kBackUpQuestion},
         false,
         true},
        {"Back-up entry, Cancel at a window",
         120,
         {Answer::No, Answer::Cancel},
         {save, save},
         false,
         false},
        {"Back-up entry", 120, {Answer::No, Answer::No}, {save, save}, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case begins with a new main window, so that windows left open by a cancelled exit
        // do not add their questions to the next case.
        Parent *main = signIn();
        ASSERT_NE(main, nullptr);
        QTemporaryDir folder;
        const QString started = folder.filePath(QStringLiteral("started"));
        main->BackUpProgram = countingBackUpProgram(folder, started);

        // Two document windows with typed, unsaved work: a journal voucher of 100000.00 and, in
        // front, a payment that cannot be saved without its account.
        main->AccTimer->setInterval(0);
        main->AccTimer->start();
        QTRY_VERIFY_WITH_TIMEOUT(main->AccListRst.isOpen(), 5000);
        // A QPointer turns null when its window is deleted, which lets the check after the exit
        // tell a kept window from one that has gone.
        QPointer<GeneralJournal> journal =
            qobject_cast<GeneralJournal *>(main->openWindow(QStringLiteral("GeneralJournal")));
        ASSERT_TRUE(journal);
        journal->Desc->setText(QStringLiteral("Depreciation"));
        // Row 0 takes 100000 in column 3 and row 1 the same amount in column 4. The two sides
        // agree, so this journal can be saved when the answer is Yes.
        for (const auto &[row, column, text] :
             {std::tuple{0, 0, "10001001"}, {0, 3, "100000"}, {1, 0, "40001001"}, {1, 4, "100000"}})
            ASSERT_TRUE(GridTyping::editCell(journal->Grid, journal->SubTran, row, column,
                                             QString::fromLatin1(text)));
        QPointer<DocumentWindow> payment =
            qobject_cast<DocumentWindow *>(main->openWindow(QStringLiteral("CashPayments")));
        ASSERT_TRUE(payment);
        payment->Desc->setText(QStringLiteral("Rent for March"));
        // Both windows must count as edited, or they would have nothing to ask about on the way
        // out.
        ASSERT_TRUE(payment->edited() && journal->edited());
        // Counted afresh for each case, so a journal saved in an earlier case does not upset the
        // comparison below.
        const int documents = scalarInt(QStringLiteral("SELECT COUNT(*) FROM Transactions"));

        responder.clear();
        for (Answer answer : c.answers)
            responder.answerNext(answer);
        main->menuEntry(QStringLiteral("Gen"), c.entry);
        QStringList questions = responder.texts();
        // Other messages, such as the reason a save was refused, are left out. Only the two kinds
        // of question are compared, in the order they were asked.
        questions.removeIf(
            [&](const QString &text) { return text != save && text != kBackUpQuestion; });
        EXPECT_EQ(questions, c.questions) << responder.texts().join(u'|').toStdString();
        EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(*) FROM Transactions")),
                  documents + (c.journalSaved ? 1 : 0));

        if (c.closes) {
            EXPECT_FALSE(main->isVisible());
            processDeletes();
            EXPECT_EQ(Parent::instance(), nullptr);
            // Waits for the program's file before this round ends, because the temporary folder is
            // removed with its QTemporaryDir.
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(started), 5000);
            continue;
        }
        processDeletes();
        ASSERT_EQ(Parent::instance(), main);
        EXPECT_TRUE(main->isVisible());
        EXPECT_FALSE(main->ExitOpt);
        ASSERT_TRUE(payment && journal) << "no window closed";
        EXPECT_EQ(payment->Desc->text(), QStringLiteral("Rent for March"));
        EXPECT_TRUE(payment->edited());
        // A saved journal is emptied for the next voucher and no longer counts as edited. An
        // unsaved one keeps its description.
        EXPECT_EQ(journal->Desc->text(),
                  c.journalSaved ? QString() : QStringLiteral("Depreciation"));
        EXPECT_EQ(journal->edited(), !c.journalSaved);
        // Gives a back-up started by mistake time to leave its file before the check that there is
        // none.
        QTest::qWait(200);
        EXPECT_FALSE(QFileInfo::exists(started)) << "no back-up started";

        // Nothing answered stands: the next close asks the front window again.
        responder.clear();
        responder.answerNext(Answer::Cancel);
        main->close();
        // One question only: the payment is asked again even where it was answered No before, and
        // Cancel stops the close before the journal is reached.
        EXPECT_EQ(responder.texts(), QStringList{save});
        EXPECT_TRUE(main->isVisible());
    }
}

// The main window and the windows inside it carry the program's own icon, not the toolkit's
// logo that a window without one shows.
TEST_F(ParentTest, WindowsCarryTheProgramsIcon)
{
    const QIcon program = QApplication::windowIcon();
    ASSERT_FALSE(program.isNull());
    // Establishes first that the program has an icon of its own. Without this, the comparison
    // below could pass with every window showing the style's standard one.
    EXPECT_NE(program.cacheKey(),
              QApplication::style()->standardIcon(QStyle::SP_TitleBarMenuButton).cacheKey());
    WindowRegistry::Scoped window(QStringLiteral("DailyJournal"), WindowKind::Child,
                                  [] { return new QLineEdit; });
    QWidget *child = parent()->openWindow(QStringLiteral("DailyJournal"));
    ASSERT_NE(child, nullptr);
    // The child window sits inside a frame, and it is the frame that shows the icon, so the frame
    // is compared and not its content.
    auto *frame = qobject_cast<QMdiSubWindow *>(child->parentWidget());
    ASSERT_NE(frame, nullptr);
    for (const QWidget *shown : {static_cast<QWidget *>(parent()), static_cast<QWidget *>(frame)})
        EXPECT_EQ(shown->windowIcon().cacheKey(), program.cacheKey())
            << shown->metaObject()->className();
}

} // namespace
