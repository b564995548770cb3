/*
 * Drives the company setup dialog as a user would, by filling its boxes and clicking its buttons,
 * then looks at the two places a save has to reach: the main window's session, where some texts
 * are composed from several boxes, and the Companies row. Each test builds its window on the
 * session the fixture signed in. Saved values are read back after the window is gone, so they
 * cannot come from the dialog itself.
 */
#include "shell/companyinfo.h"
#include "shell/parent.h"
#include "signedinfixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace meridex;

namespace {

class CompanyInfoTest : public SignedInFixture
{
protected:
    // The column name is joined into the SQL because a placeholder can stand for a value but not
    // for a name, so pass literals here.
    QVariant column(const QString &name)
    {
        return db().scalar(QStringLiteral("SELECT ") + name
                               + QStringLiteral(" FROM Companies WHERE CompanyID = ?"),
                           {parent()->session().CompanyID});
    }
};

TEST_F(CompanyInfoTest, SaveWritesTheRowAndRefreshesTheHeadingMembers)
{
    {
        CompanyInfo window;
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Company Setup"));
        EXPECT_EQ(window.Info[0]->text(), parent()->session().BizName);
        // The order is that of Info: name, address, telephone, fax, website, e-mail, N.T.N.,
        // G.S.T., description. Boxes 2 and 3 end up in one telephone line.
        const QStringList typed{"Acme Traders", "12 Mill Road", "555-0100",
                                "555-0199",     "acme.example", "info@acme.example",
                                "NTN-7",        "GST-9",        "Bolts and nuts"};
        for (int i = 0; i < typed.size(); ++i)
            window.Info[i]->setText(typed[i]);
        window.SaveBttn->click();
        EXPECT_EQ(window.result(), QDialog::Accepted);
    }
    Parent *main = parent();
    EXPECT_EQ(main->session().BizName, QStringLiteral("Acme Traders"));
    EXPECT_EQ(main->session().BizAdd, QStringLiteral("12 Mill Road"));
    EXPECT_EQ(main->session().BizTel, QStringLiteral("Tel: 555-0100   Fax: 555-0199"));
    EXPECT_EQ(main->session().BizEMail, QStringLiteral("E-Mail: info@acme.example"));
    EXPECT_EQ(main->session().BizGST, QStringLiteral("G.S.T. Regn. No: GST-9"));
    EXPECT_EQ(main->session().BizNTN, QStringLiteral("N.T.N.: NTN-7"));
    EXPECT_EQ(column(QStringLiteral("name")).toString(), QStringLiteral("Acme Traders"));
    EXPECT_EQ(column(QStringLiteral("website")).toString(), QStringLiteral("acme.example"));
    EXPECT_EQ(column(QStringLiteral("SalesTaxReg")).toString(), QStringLiteral("GST-9"));
    EXPECT_EQ(column(QStringLiteral("description")).toString(), QStringLiteral("Bolts and nuts"));

    // Emptied boxes: empty text stored, the lines without their optional parts.
    {
        CompanyInfo window;
        EXPECT_EQ(window.Info[5]->text(), QStringLiteral("info@acme.example"));
        for (int i : {3, 5, 6, 7})
            window.Info[i]->clear();
        window.SaveBttn->click();
    }
    EXPECT_EQ(main->session().BizTel, QStringLiteral("Tel: 555-0100"));
    // The e-mail line keeps its label when its box is empty, while the G.S.T. and N.T.N. lines go
    // entirely.
    EXPECT_EQ(main->session().BizEMail, QStringLiteral("E-Mail: "));
    EXPECT_EQ(main->session().BizGST, QString());
    EXPECT_EQ(main->session().BizNTN, QString());
    // A NULL would also read as empty text through toString, so this check is what tells the two
    // apart.
    EXPECT_FALSE(column(QStringLiteral("fax")).isNull());
    EXPECT_EQ(column(QStringLiteral("fax")).toString(), QString());
}

TEST_F(CompanyInfoTest, CancelLeavesTheRowAndTheHeadingAsTheyWere)
{
    const QString name = parent()->session().BizName;
    {
        CompanyInfo window;
        window.Info[0]->setText(QStringLiteral("Not saved"));
        window.CancelBttn->click();
        EXPECT_EQ(window.result(), QDialog::Rejected);
    }
    EXPECT_EQ(parent()->session().BizName, name);
    EXPECT_EQ(column(QStringLiteral("name")).toString(), name);
}

TEST_F(CompanyInfoTest, BoxesLimitTheirLengthAndSelectTheirTextOnEntry)
{
    CompanyInfo window;
    const int limits[] = {100, 150, 100, 100, 100, 100, 100, 100, 200};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(window.Info[i]->maxLength(), limits[i]) << i;
    window.show();
    // The text goes in before the focus so that there is something to select; the check retries
    // because focus arrives through the event loop.
    window.Info[1]->setText(QStringLiteral("old address"));
    window.Info[1]->setFocus();
    QTRY_COMPARE(window.Info[1]->selectedText(), QStringLiteral("old address"));
}

} // namespace
