/*
 * Checks how Parent hands a document or an account to a child window through slots they share:
 * LedgerRef with the flag LOpen for a document, AccCodeRef with BOpen for a ledger. Label windows
 * are registered under the names Parent opens; each one takes its slot while loading, lowers the
 * flag and shows the result as its text, which the tests compare. All sides work on the one
 * Parent::instance(), so a flag left raised would be picked up by the next window that loads.
 */
#include "shell/documenthandover.h"
#include "shell/parent.h"
#include "signedinfixture.h"

#include <QCloseEvent>
#include <QLabel>
#include <QSqlQuery>

using namespace meridex;

namespace {

// A document window of kind 31 reduced to the hand-over: it shows the DocNo of its document.
class TestInvoiceWindow : public QLabel, public DocumentHandOver
{
public:
    TestInvoiceWindow()
    {
        // Stays "new" unless EditingRecord() finds a document, so the text tells a blank window
        // from a filled one.
        setText(QStringLiteral("new"));
        ++loads;
        // Only a window built while LOpen is raised takes the document here. One that is already
        // open does not run this again and has to be reached through EditingRecord().
        if (Parent::instance()->LOpen) // end of the load step
            EditingRecord();
    }

    // Looks LedgerRef up within the signed-in year and company, so another company's number gives
    // no row. In that case the old text and LOpen stay as they were and false tells the caller,
    // which then has to lower the flag.
    bool EditingRecord() override
    {
        Parent *main = Parent::instance();
        QSqlQuery document = main->MDXconn.query(
            QStringLiteral(
                "SELECT DocNo FROM Transactions WHERE TranType = 31 AND FYID = ? AND CompanyID = ?"
                " AND TranNo = ?"),
            {main->session().FYID, main->session().CompanyID, main->LedgerRef});
        if (!document.next()) {
            showRecordNotFound(this);
            return false;
        }
        setText(document.value(0).toString());
        main->LOpen = false;
        return true;
    }

    // Counts constructions, which shows whether a hand-over reused the open window or built
    // another.
    static inline int loads = 0;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        // A successful hand-over lowers LOpen but keeps LedgerRef, so the number lives until the
        // window closes.
        Parent::instance()->LedgerRef = 0;
        event->accept();
    }
};

// A ledger window reduced to the ledger hand-over: it records what it found at load.
class TestLedgerWindow : public QLabel
{
public:
    TestLedgerWindow()
    {
        Parent *main = Parent::instance();
        ++loads;
        // The account is read only during construction, so showing another account takes a new
        // window.
        if (main->BOpen) {
            setText(main->AccCodeRef);
            main->BOpen = false;
        }
    }
    static inline int loads = 0;
};

class HandOverTest : public SignedInFixture
{
protected:
    // The counters are static and keep their values from one test to the next in the same process.
    void SetUp() override
    {
        SignedInFixture::SetUp();
        TestInvoiceWindow::loads = 0;
        TestLedgerWindow::loads = 0;
    }

    // Adds a posted, uncancelled document dated on the first day of the year. The number returned
    // is the highest TranNo, which relies on the new row having received it.
    qint64 addDocument(int tranType, int docNo, int companyId)
    {
        QString error;
        const bool added =
            db().exec(QStringLiteral("INSERT INTO Transactions (DocNo, DocNo2, TranDate, TranType, "
                                     "FYID, CompanyID, Posted,"
                                     " Cancel, InvLedger) VALUES (?, ?, ?, ?, ?, ?, 1, 0, 0)"),
                      {docNo, docNo, parent()->session().FYStart.toString(Qt::ISODate), tranType,
                       parent()->session().FYID, companyId},
                      &error);
        EXPECT_TRUE(added) << error.toStdString();
        return db().scalar(QStringLiteral("SELECT MAX(TranNo) FROM Transactions")).toLongLong();
    }

    QString shownDocument()
    {
        // The cast goes to QLabel because TestInvoiceWindow has no Q_OBJECT of its own, which
        // qobject_cast would need.
        auto *window =
            qobject_cast<QLabel *>(parent()->childWindow(QStringLiteral("SaleInvoices")));
        return window ? window->text() : QStringLiteral("(not open)");
    }

    const QString kNotFound = QStringLiteral("Last saved record not found. You may have deleted it "
                                             "or you may not have saved any record yet.");
    WindowRegistry::Scoped mInvoices{QStringLiteral("SaleInvoices"), WindowKind::Child,
                                     [] { return new TestInvoiceWindow; }};
};

TEST_F(HandOverTest, OpensTheDocumentInANewWindow)
{
    const qint64 tranNo = addDocument(31, 7, 1);
    EXPECT_TRUE(parent()->openDocument(tranNo, 31));
    EXPECT_EQ(shownDocument(), QStringLiteral("7"));
    EXPECT_FALSE(parent()->LOpen);
    EXPECT_EQ(parent()->LedgerRef, tranNo);
    EXPECT_EQ(TestInvoiceWindow::loads, 1);
    EXPECT_TRUE(responder.messages().isEmpty());
}

TEST_F(HandOverTest, ReplacesWhatAnOpenWindowShows)
{
    const qint64 first = addDocument(31, 7, 1);
    const qint64 second = addDocument(31, 8, 1);
    // The menu opens the window blank, which is the one load counted; both hand-overs then change
    // that same window from "new" to 7 to 8.
    parent()->menuEntry(QStringLiteral("SalMod"), 50);
    EXPECT_EQ(shownDocument(), QStringLiteral("new"));
    EXPECT_TRUE(parent()->openDocument(first, 31));
    EXPECT_TRUE(parent()->openDocument(second, 31));
    EXPECT_EQ(shownDocument(), QStringLiteral("8"));
    EXPECT_EQ(TestInvoiceWindow::loads, 1);
}

TEST_F(HandOverTest, AnotherCompanysDocumentIsNotFound)
{
    const qint64 own = addDocument(31, 7, 1);
    // The same year and kind but company 2, so only the company condition of the lookup can turn
    // it down.
    const qint64 foreign = addDocument(31, 9, 2);
    ASSERT_TRUE(parent()->openDocument(own, 31));
    EXPECT_FALSE(parent()->openDocument(foreign, 31));
    EXPECT_EQ(responder.lastText(), kNotFound);
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Record Not Found"));
    EXPECT_EQ(shownDocument(), QStringLiteral("7"));
    EXPECT_FALSE(parent()->LOpen); // the next window to load must not try it again
}

TEST_F(HandOverTest, RefusedBrowseRightWritesNoSlot)
{
    addUser(2, QStringLiteral("two"), QStringLiteral("pw"));
    setDenied(96, 2);
    ASSERT_NE(signIn(2, QStringLiteral("pw")), nullptr);
    // Drops whatever signing in reported, so the title checked below comes from openDocument().
    responder.clear();
    const qint64 tranNo = addDocument(31, 7, 1);
    EXPECT_FALSE(parent()->openDocument(tranNo, 31));
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Not Allowed"));
    EXPECT_EQ(parent()->LedgerRef, 0);
    EXPECT_FALSE(parent()->LOpen);
    EXPECT_EQ(parent()->childWindow(QStringLiteral("SaleInvoices")), nullptr);
}

TEST_F(HandOverTest, ClosingTheWindowResetsLedgerRef)
{
    const qint64 tranNo = addDocument(31, 7, 1);
    ASSERT_TRUE(parent()->openDocument(tranNo, 31));
    EXPECT_TRUE(parent()->closeChildWindow(QStringLiteral("SaleInvoices")));
    EXPECT_EQ(parent()->LedgerRef, 0);
    // Opening from the menu after the close must give a blank window, not document 7 again.
    parent()->menuEntry(QStringLiteral("SalMod"), 50);
    EXPECT_EQ(shownDocument(), QStringLiteral("new"));
}

TEST_F(HandOverTest, OpeningBalancesOpenByTheAskingSide)
{
    WindowRegistry::Scoped accounts(QStringLiteral("OpeningBalancesAcc"), WindowKind::Child,
                                    [] { return new QLabel; });
    WindowRegistry::Scoped stock(QStringLiteral("OpeningBalancesInv"), WindowKind::Child,
                                 [] { return new QLabel; });
    const qint64 opening = addDocument(11, 1, 1);
    // A number other than 0 goes in first, so the 0 expected below shows that opening the balances
    // clears the slot.
    parent()->LedgerRef = 55;
    EXPECT_TRUE(parent()->openDocument(opening, 11, DrillSide::Accounts));
    EXPECT_NE(parent()->childWindow(QStringLiteral("OpeningBalancesAcc")), nullptr);
    EXPECT_EQ(parent()->childWindow(QStringLiteral("OpeningBalancesInv")), nullptr);
    EXPECT_EQ(parent()->LedgerRef, 0);
    EXPECT_FALSE(parent()->LOpen);
    EXPECT_TRUE(parent()->openDocument(opening, 11, DrillSide::Stock));
    EXPECT_NE(parent()->childWindow(QStringLiteral("OpeningBalancesInv")), nullptr);
}

TEST_F(HandOverTest, KindsOutsideTheDrillDownTableDoNothing)
{
    const qint64 closing =
        db().scalar(QStringLiteral("SELECT TranNo FROM Transactions WHERE TranType = 51"))
            .toLongLong();
    // Kind 51 is turned away without a message and without touching the slots.
    EXPECT_FALSE(parent()->openDocument(closing, 51));
    EXPECT_FALSE(parent()->openDocument(0, 31)); // no document to show
    EXPECT_FALSE(parent()->LOpen);
    EXPECT_EQ(parent()->LedgerRef, 0);
    EXPECT_TRUE(responder.messages().isEmpty());
}

TEST_F(HandOverTest, LedgerHandOverReloadsTheLedgerWindow)
{
    WindowRegistry::Scoped ledger(QStringLiteral("AccLedgers"), WindowKind::Child,
                                  [] { return new TestLedgerWindow; });
    ASSERT_TRUE(parent()->openAccountLedger(QStringLiteral("12001001")));
    auto *shown = qobject_cast<QLabel *>(parent()->childWindow(QStringLiteral("AccLedgers")));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text(), QStringLiteral("12001001"));
    EXPECT_FALSE(parent()->BOpen);

    ASSERT_TRUE(parent()->openAccountLedger(QStringLiteral("12001002")));
    // Fetched again because the second hand-over builds a new window, as the count of 2 loads
    // confirms.
    shown = qobject_cast<QLabel *>(parent()->childWindow(QStringLiteral("AccLedgers")));
    EXPECT_EQ(shown->text(), QStringLiteral("12001002"));
    EXPECT_EQ(TestLedgerWindow::loads, 2);
}

} // namespace
