#include "signedinfixture.h"

#include "admin/cleartransactions.h"
#include "admin/financialyears.h"
#include "domain/clock.h"
#include "shell/parent.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace meridex {
namespace {

using Answer = Messages::Answer;

class AdminWindows : public SignedInFixture
{
protected:
    int count(const QString &sql, const QVariantList &params = {})
    {
        return db().scalar(sql, params).toInt();
    }
};

TEST_F(AdminWindows, AddProposesTheNextNumberAndSaveWritesTheYearWithItsDocuments)
{
    FinancialYears window;
    window.show();
    EXPECT_EQ(window.FYList->count(), 1);
    window.AddBttn->click();
    EXPECT_TRUE(window.AddingYear());
    EXPECT_EQ(window.FID->text(), QStringLiteral("2"));
    EXPECT_EQ(window.FYDate[0]->date(), Clock::today());
    EXPECT_FALSE(window.FYList->isEnabled());

    // Saved unchanged, the end is not after the start.
    window.SaveBttn->click();
    EXPECT_EQ(responder.lastText(), QStringLiteral("The ending date should be greater than the beginning date."));
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Invalid Date"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FinancialYear")), 1);

    window.FYDate[0]->setDate(QDate(2027, 7, 1));
    window.FYDate[1]->setDate(QDate(2028, 6, 30));
    window.SaveBttn->click();
    EXPECT_FALSE(window.AddingYear());
    EXPECT_EQ(window.FYAbbreviation->text(), QStringLiteral("2027-28"));
    EXPECT_EQ(window.FYList->count(), 2);
    EXPECT_TRUE(window.FYList->isEnabled());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE FYID = 2")), 6);

    // A stored year's dates change with its documents.
    window.FYDate[1]->setDate(QDate(2028, 3, 31));
    EXPECT_FALSE(window.AddBttn->isEnabled());
    window.SaveBttn->click();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE FYID = 2 AND TranType = 51 "
                                   "AND TranDate = '2028-03-31'")),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE FYID = 2")), 6);
}

TEST_F(AdminWindows, CancelAfterAddStoresNothingAndCloses)
{
    FinancialYears window;
    window.show();
    window.AddBttn->click();
    window.CancelBttn->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FinancialYear")), 1);
}

TEST_F(AdminWindows, ClearAsksThenClearsTheSignedInYearAndCompany)
{
    const qint64 opening = db().scalar(QStringLiteral("SELECT TranNo FROM Transactions WHERE FYID = ? "
                                                      "AND CompanyID = ? AND TranType = 11"),
                                       {parent()->FYID, parent()->CompanyID}).toLongLong();
    ClearTransactions window;
    window.show();
    responder.answerNext(Answer::No);
    window.ClearBttn->click();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Confirmation"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranNo = ?"), {opening}), 1);

    responder.answerNext(Answer::Yes);
    window.ClearBttn->click();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranNo = ?"), {opening}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE FYID = ? AND CompanyID = ? "
                                   "AND TranType = 11 AND TranDate = ?"),
                    {parent()->FYID, parent()->CompanyID, parent()->FYStart.addDays(-1).toString(Qt::ISODate)}),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE FYID = ? AND CompanyID = 2"),
                    {parent()->FYID}),
              1);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(AdminWindows, OnlyTheAdministratorReachesTheYearWindows)
{
    addUser(2, QStringLiteral("Clerk"), QStringLiteral("clerk"));
    ASSERT_NE(signIn(2, QStringLiteral("clerk")), nullptr);
    responder.clear();
    parent()->menuEntry(QStringLiteral("Gen"), 90);
    EXPECT_EQ(responder.lastText(), QStringLiteral("You do not have access to edit financial years."));
    parent()->menuEntry(QStringLiteral("Gen"), 95);
    EXPECT_EQ(responder.lastText(), QStringLiteral("You do not have access to clear transactions."));
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Not Allowed"));
}

} // namespace
} // namespace meridex
