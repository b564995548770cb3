#include "documents/common/documentwindowfixture.h"

#include "admin/printsettings.h"
#include "admin/printsettingswindow.h"
#include "domain/session.h"
#include "platform/ui/windowregistry.h"
#include "shell/parent.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <memory>

namespace meridex {
namespace {

const QString NotNumeric = QStringLiteral("Please enter a numeric value between 300 and 4000");
const QString OutOfRange = QStringLiteral("Please enter a value between 300 and 4000");

// Signed in to company 1, whose print settings the windows edit; companies 2 to 5 hold settings
// of their own that no save of company 1 may touch.
class PrintSettingsWindow : public DocumentWindowFixture
{
protected:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(db().exec(QStringLiteral(
            "UPDATE Companies SET QF = 2, QTM = 700, POF = 1, POTM = 800, DCF = 2, DCTM = 900, "
            "SIF = 4, SITM = 1000, SIFtax = 13, SITMtax = 1100 WHERE CompanyID <> 1")));
        mOthers = otherCompanies();
        responder.clear();
    }

    void TearDown() override
    {
        EXPECT_EQ(otherCompanies(), mOthers) << "another company's row changed";
        DocumentWindowFixture::TearDown();
    }

    // The print settings columns of every company but the signed-in one.
    QString otherCompanies() { return company(2) + company(3) + company(4) + company(5); }

    QString company(int id)
    {
        QSqlQuery row = db().query(QStringLiteral("SELECT QF, QTM, POF, POTM, DCF, DCTM, SIF, "
                                                  "SITM, SIFtax, SITMtax FROM Companies WHERE "
                                                  "CompanyID = ?"),
                                   {id});
        QStringList values;
        if (row.next()) {
            for (int i = 0; i < 10; ++i)
                values << row.value(i).toString();
        }
        return values.join(u',') + u'\n';
    }

    // The window of that name, as its document window's button makes it.
    std::unique_ptr<DocumentPrintSettings> open(const QString &name)
    {
        auto *window = qobject_cast<DocumentPrintSettings *>(WindowRegistry::create(name));
        EXPECT_NE(window, nullptr) << name.toStdString();
        return std::unique_ptr<DocumentPrintSettings>(window);
    }

    void store(const PrintSettings::Kind &kind, const QVariant &layout, const QVariant &margin)
    {
        ASSERT_TRUE(db().exec(QStringLiteral("UPDATE Companies SET %1 = ?, %2 = ? WHERE "
                                             "CompanyID = 1")
                                  .arg(kind.layoutColumn, kind.marginColumn),
                              {layout, margin}));
    }

    QVariant column(const QString &name)
    {
        return db().scalar(
            QStringLiteral("SELECT %1 FROM Companies WHERE CompanyID = 1").arg(name));
    }

    QString mOthers;
};

// The margin is taken from 300 to 4000 inclusive; beyond either end, or not a number, Save
// refuses under "Cannot Save" and neither the row nor the session changes, even while the
// printed heading is chosen and the margin box is hidden.
TEST_F(PrintSettingsWindow, MarginTakenFrom300To4000)
{
    const struct
    {
        const char *typed;
        bool letterhead;
        QString refusal;
    } cases[] = {
        {"300", true, {}},          {"4000", true, {}},     {"299", true, OutOfRange},
        {"4001", true, OutOfRange}, {"", true, NotNumeric}, {"299", false, OutOfRange},
        {"", false, NotNumeric},
    };
    const PrintSettings::Kind kind = *PrintSettings::kindOf(QStringLiteral("QuoteSettings"));
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.letterhead ? " on letterhead" : " with heading"));
        store(kind, 1, 1440);
        editSession([](Session &s) {
            s.QuoteType = 1;
            s.QuoteTM = 1440;
        });
        responder.clear();
        auto window = open(kind.window);
        window->LayoutOpt.value(2)->setChecked(true);
        window->HeadCheck->setChecked(c.letterhead);
        EXPECT_EQ(window->TM->isVisibleTo(window.get()), c.letterhead);
        window->TM->setText(QString::fromLatin1(c.typed));
        window->SaveBttn->click();
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
            EXPECT_EQ(column(QStringLiteral("QF")).toInt(), 12);
            EXPECT_EQ(column(QStringLiteral("QTM")).toInt(), QString::fromLatin1(c.typed).toInt());
            EXPECT_EQ(parent()->session().QuoteType, 12);
            EXPECT_EQ(parent()->session().QuoteTM, QString::fromLatin1(c.typed).toInt());
            EXPECT_EQ(window->result(), QDialog::Accepted);
        } else {
            ASSERT_EQ(responder.messages().size(), 1);
            EXPECT_EQ(responder.lastText(), c.refusal);
            EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Save"));
            EXPECT_EQ(column(QStringLiteral("QF")).toInt(), 1);
            EXPECT_EQ(column(QStringLiteral("QTM")).toInt(), 1440);
            EXPECT_EQ(parent()->session().QuoteType, 1);
            EXPECT_EQ(parent()->session().QuoteTM, 1440);
            EXPECT_NE(window->result(), QDialog::Accepted);
        }
    }
}

// The 80 mm layout is stored as 6 with the printed heading and 16 on letterhead; reopened, the
// window shows it selected, and the letterhead box ticked only for 16. The margin member follows
// only on letterhead, while the margin column always takes the typed margin.
TEST_F(PrintSettingsWindow, PointOfSaleLayoutStoresSixOrSixteen)
{
    editSession([](Session &s) {
        s.InvoiceType = 1;
        s.InvoiceTM = 1440;
    });
    for (const bool letterhead : {true, false}) {
        SCOPED_TRACE(letterhead ? "letterhead" : "printed heading");
        auto window = open(QStringLiteral("InvoiceSettings"));
        ASSERT_EQ(window->LayoutOpt.size(), 4);
        window->LayoutOpt.value(2)->setChecked(true);
        window->HeadCheck->setChecked(letterhead);
        window->TM->setText(letterhead ? QStringLiteral("2500") : QStringLiteral("600"));
        window->SaveBttn->click();
        EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
        EXPECT_EQ(column(QStringLiteral("SIF")).toInt(), letterhead ? 16 : 6);
        EXPECT_EQ(column(QStringLiteral("SITM")).toInt(), letterhead ? 2500 : 600);
        EXPECT_EQ(parent()->session().InvoiceType, letterhead ? 16 : 6);
        EXPECT_EQ(parent()->session().InvoiceTM, 2500); // left as the letterhead save set it

        auto again = open(QStringLiteral("InvoiceSettings"));
        EXPECT_EQ(again->chosenOption(), 2);
        EXPECT_EQ(again->HeadCheck->isChecked(), letterhead);
        EXPECT_EQ(again->TM->isVisibleTo(again.get()), letterhead);
        EXPECT_EQ(again->TM->text(), letterhead ? QStringLiteral("2500") : QStringLiteral("600"));
    }
}

// Every kind stores its own pair of columns and sets its own pair of session members at once;
// purchase orders and challans, which offer no layout, store 2 on letterhead and 1 without.
TEST_F(PrintSettingsWindow, EachKindStoresItsOwnColumnsAndSession)
{
    const struct
    {
        const char *window;
        int option;
        int heading; // value stored with the printed heading
    } cases[] = {
        {"InvoiceSettings", 3, 3}, {"InvoiceSettingsTax", 4, 4}, {"QuoteSettings", 1, 1},
        {"POSettings", 0, 1},      {"DCSettings", 0, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.window);
        const PrintSettings::Kind kind = *PrintSettings::kindOf(QString::fromLatin1(c.window));
        const Session before = parent()->session();
        {
            auto window = open(kind.window);
            if (c.option)
                window->LayoutOpt.value(c.option)->setChecked(true);
            window->HeadCheck->setChecked(true);
            window->TM->setText(QStringLiteral("1234"));
            window->SaveBttn->click();
        }
        EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
        const int letterheadValue = c.option ? c.heading + 10 : 2;
        EXPECT_EQ(column(kind.layoutColumn).toInt(), letterheadValue);
        EXPECT_EQ(column(kind.marginColumn).toInt(), 1234);
        Session expected = before;
        expected.*(kind.type) = letterheadValue;
        expected.*(kind.margin) = 1234;
        EXPECT_EQ(parent()->session(), expected) << "only the kind's two members change";

        auto window = open(kind.window);
        EXPECT_TRUE(window->HeadCheck->isChecked());
        window->HeadCheck->setChecked(false);
        window->TM->setText(QStringLiteral("400"));
        window->SaveBttn->click();
        EXPECT_EQ(column(kind.layoutColumn).toInt(), c.heading);
        EXPECT_EQ(column(kind.marginColumn).toInt(), 400);
        expected.*(kind.type) = c.heading;
        EXPECT_EQ(parent()->session(), expected) << "the margin member stays without letterhead";
    }
}

// What a stored layout value shows, and what saving it unchanged stores.
TEST_F(PrintSettingsWindow, StoredValuesShowTheirOptionAndSaveAsShown)
{
    const struct
    {
        const char *window;
        QVariant stored;
        int option;
        bool letterhead;
        QVariant saved; // the layout column after Save
    } cases[] = {
        {"InvoiceSettingsTax", 1, 3, false, 3},
        {"InvoiceSettingsTax", 12, 4, true, 14},
        {"InvoiceSettingsTax", 13, 3, true, 13},
        {"InvoiceSettingsTax", 15, 0, true, 15},
        {"InvoiceSettings", 11, 1, true, 11},
        {"InvoiceSettings", 2, 0, false, 2},
        {"InvoiceSettings", 12, 0, false, 12},
        {"QuoteSettings", 12, 2, true, 12},
        {"InvoiceSettings", QVariant(), 0, false, QVariant()},
        {"POSettings", 2, 0, true, 2},
        {"DCSettings", 7, 0, false, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.window) + " stored " + c.stored.toString().toStdString());
        const PrintSettings::Kind kind = *PrintSettings::kindOf(QString::fromLatin1(c.window));
        store(kind, c.stored, 500);
        auto window = open(kind.window);
        EXPECT_EQ(window->chosenOption(), c.option);
        EXPECT_EQ(window->HeadCheck->isChecked(), c.letterhead);
        window->SaveBttn->click();
        EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
        EXPECT_EQ(column(kind.layoutColumn).isNull(), c.saved.isNull());
        EXPECT_EQ(column(kind.layoutColumn).toString(), c.saved.toString());
    }
}

// Cancel, after every control was changed, stores nothing and leaves the session as it was.
TEST_F(PrintSettingsWindow, CancelStoresNothing)
{
    const PrintSettings::Kind kind = *PrintSettings::kindOf(QStringLiteral("InvoiceSettingsTax"));
    store(kind, 3, 1440);
    const Session before = parent()->session();
    const QString file = rowsOf({QStringLiteral("Companies")});
    auto window = open(kind.window);
    window->LayoutOpt.value(4)->setChecked(true);
    window->HeadCheck->setChecked(true);
    window->TM->setText(QStringLiteral("999"));
    window->CancelBttn->click();
    EXPECT_EQ(rowsOf({QStringLiteral("Companies")}), file);
    EXPECT_EQ(parent()->session(), before);
    EXPECT_EQ(window->result(), QDialog::Rejected);
}

// Closing by the close box asks about a choice not stored: No stores nothing, Yes saves as Save
// does; unchanged, the window closes without a question.
TEST_F(PrintSettingsWindow, ClosingAsksAboutAChoiceNotStored)
{
    const PrintSettings::Kind kind = *PrintSettings::kindOf(QStringLiteral("QuoteSettings"));
    const struct
    {
        bool edit;
        Messages::Answer answer;
        int storedLayout;
    } cases[] = {{false, Messages::Answer::No, 1},
                 {true, Messages::Answer::No, 1},
                 {true, Messages::Answer::Yes, 12}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.edit) + " " + std::to_string(int(c.answer)));
        store(kind, 1, 1440);
        auto window = open(kind.window);
        window->show();
        if (c.edit) {
            window->LayoutOpt.value(2)->setChecked(true);
            window->HeadCheck->setChecked(true);
            window->TM->setText(QStringLiteral("2500"));
        }
        responder.clear();
        if (c.edit)
            responder.answerNext(c.answer);
        EXPECT_TRUE(window->close());
        EXPECT_EQ(responder.texts(),
                  c.edit ? QStringList{QStringLiteral("Do you want to save the changes?")}
                         : QStringList());
        EXPECT_EQ(column(kind.layoutColumn).toInt(), c.storedLayout);
    }
}

// The margin box selects its whole text when it is entered.
TEST_F(PrintSettingsWindow, EnteringTheMarginSelectsItsText)
{
    auto window = open(QStringLiteral("DCSettings"));
    window->HeadCheck->setChecked(true);
    window->TM->setText(QStringLiteral("1440"));
    window->show();
    QApplication::setActiveWindow(window.get());
    window->HeadCheck->setFocus();
    window->TM->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(window->TM->selectedText(), QStringLiteral("1440"));
}

// The margin box takes digits and Backspace only, at most four of them.
TEST_F(PrintSettingsWindow, MarginBoxTakesFourDigits)
{
    auto window = open(QStringLiteral("POSettings"));
    window->HeadCheck->setChecked(true);
    window->show();
    window->TM->clear();
    window->TM->setFocus();
    QTest::keyClicks(window->TM, QStringLiteral("1a2-3.45"));
    EXPECT_EQ(window->TM->text(), QStringLiteral("1234"));
    QTest::keyClick(window->TM, Qt::Key_Backspace);
    EXPECT_EQ(window->TM->text(), QStringLiteral("123"));
}

// A save whose update the data file refuses says so, keeps the window open and changes neither
// the row nor the session.
TEST_F(PrintSettingsWindow, RefusedWriteChangesNothing)
{
    ASSERT_TRUE(db().exec(QStringLiteral("CREATE TRIGGER RefuseCompanies BEFORE UPDATE ON "
                                         "Companies BEGIN SELECT RAISE(ABORT, 'disk full'); END")));
    const Session before = parent()->session();
    const QString file = rowsOf({QStringLiteral("Companies")});
    auto window = open(QStringLiteral("DCSettings"));
    window->HeadCheck->setChecked(true);
    window->TM->setText(QStringLiteral("800"));
    window->SaveBttn->click();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Save"));
    EXPECT_TRUE(responder.lastText().contains(QStringLiteral("disk full")));
    EXPECT_EQ(rowsOf({QStringLiteral("Companies")}), file);
    EXPECT_EQ(parent()->session(), before);
    EXPECT_NE(window->result(), QDialog::Accepted);
    ASSERT_TRUE(db().exec(QStringLiteral("DROP TRIGGER RefuseCompanies")));
}

// The "Print Settings" button of each document window opens its kind's settings, modally.
TEST_F(PrintSettingsWindow, EachPrintSettingsButtonOpensItsWindow)
{
    const struct
    {
        const char *documentWindow;
        const char *settings;
    } cases[] = {
        {"SaleInvoices", "InvoiceSettingsTax"}, {"SaleInvoicesSimple", "InvoiceSettings"},
        {"Quotations", "QuoteSettings"},        {"PurchaseOrders", "POSettings"},
        {"DeliveryChallans", "DCSettings"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.documentWindow);
        QWidget *document = parent()->openWindow(QString::fromLatin1(c.documentWindow));
        ASSERT_NE(document, nullptr);
        QPushButton *button = nullptr;
        for (QPushButton *candidate : document->findChildren<QPushButton *>()) {
            if (candidate->text() == QStringLiteral("Print Settings"))
                button = candidate;
        }
        ASSERT_NE(button, nullptr);
        QString opened;
        QTimer::singleShot(0, [&opened] {
            if (auto *settings =
                    qobject_cast<DocumentPrintSettings *>(QApplication::activeModalWidget())) {
                opened = settings->kind().window;
                settings->CancelBttn->click();
            } else if (QWidget *other = QApplication::activeModalWidget()) {
                other->close();
            }
        });
        responder.clear();
        button->click();
        EXPECT_EQ(opened, QString::fromLatin1(c.settings));
        EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
        parent()->closeChildWindow(QString::fromLatin1(c.documentWindow));
    }
}

} // namespace
} // namespace meridex
