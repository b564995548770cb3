#pragma once

#include "documents/common/documentlines.h"
#include "documents/common/documentwindowfixture.h"
#include "documents/common/linegrid.h"
#include "documents/common/returnwindow.h"
#include "shell/parent.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimer>

namespace meridex {

// Signed in as the administrator with new documents posted; drives a return window (sale or
// purchase side) as an operator would and reads back what its saves wrote.
class ReturnWindowFixture : public DocumentWindowFixture
{
protected:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        editSession([](Session &s) { s.AutoPost = Posting::Automatic; });
    }

    // Opens the window as the menu does, its voucher printed at once.
    template<typename Window>
    Window *open(const QString &name)
    {
        auto *window = qobject_cast<Window *>(parent()->openWindow(name));
        EXPECT_NE(window, nullptr);
        if (window)
            window->PrintTimer->setInterval(0);
        return window;
    }

    // A posted document of another window: its header and its open item of net total amount.
    qint64 addOpenDocument(int kind, qint64 docNo, const QDate &date, qint64 party,
                           const QString &partyName, double amount, const QString &vendorInvNo = {})
    {
        const bool payable = !vendorInvNo.isEmpty();
        add("Transactions",
            {"DocNo", "DocNo2", "TranDate", "TranType", "D1", "D1Date", "PartyCode2", "text1",
             "TrAmount", "FYID", "CompanyID", "Posted", "Cancel", "InvLedger", "LocationFrom",
             "LocationTo"},
            {docNo, docNo, date.toString(Qt::ISODate), kind, vendorInvNo,
             payable ? QStringLiteral("01/07/2026") : QString(), party, partyName, amount,
             parent()->session().FYID, 1, 1, 0, 0, 1, 1});
        const qint64 tranNo =
            db().scalar(QStringLiteral("SELECT MAX(TranNo) FROM Transactions")).toLongLong();
        QStringList columns{"TranNo",     "DocNo",     "DocNo2",   "TranDate",
                            "TranDate2",  "PartyCode", "TranType", "TrAmount",
                            "TotPayment", "FYID",      "CompanyID"};
        QVariantList values{tranNo,
                            docNo,
                            docNo,
                            date.toString(Qt::ISODate),
                            date.toString(Qt::ISODate),
                            party,
                            kind,
                            amount,
                            0.0,
                            parent()->session().FYID,
                            1};
        if (payable) {
            columns << QStringLiteral("VendorInvNo");
            values << vendorInvNo;
        }
        add(payable ? "AgingCr" : "AgingDr", columns, values);
        return tranNo;
    }

    static bool typeCell(ReturnWindow *window, int row, int column, const QString &text)
    {
        return storeCell(window->Grid, window->SubTran, row, column, text);
    }

    static void leave(QWidget *box)
    {
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(box, &out);
    }

    // Clicks the button (Save when none) expecting the save to pass without a message.
    qint64 saved(ReturnWindow *window, QPushButton *button = nullptr)
    {
        responder.clear();
        (button ? button : window->SaveBttn)->click();
        EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
        return window->SavedTranNo;
    }

    void reload(ReturnWindow *window, qint64 tranNo)
    {
        parent()->LedgerRef = tranNo;
        parent()->LOpen = true;
        ASSERT_TRUE(window->EditingRecord());
    }

    // A clerk denied the post right edits the stored, posted note tranNo (remarks "as stored")
    // while automatic posting is off. Cancel and No to the re-post question bring back the
    // window's own note whatever the hand-over holds meanwhile, and write nothing; a load that
    // fails (a note of another kind, lines that cannot be read) leaves the edited note on screen.
    template<typename Window>
    void expectOwnNoteReloaded(const QString &name, qint64 tranNo, int postRight,
                               qint64 otherKindTranNo)
    {
        signInAsClerk(postRight);
        Window *window = open<Window>(name);
        ASSERT_NE(window, nullptr);
        ASSERT_FALSE(window->PostBttn->isEnabled());
        auto editStored = [&] {
            reload(window, tranNo);
            parent()->LedgerRef = 0; // another window closed meanwhile
            window->Desc->setText(QStringLiteral("edited"));
        };
        auto showsStored = [&] {
            EXPECT_FALSE(window->NewRec);
            EXPECT_EQ(window->TranNo->text(), QString::number(tranNo));
            EXPECT_EQ(window->Desc->text(), QStringLiteral("as stored"));
        };
        editStored();
        window->CancelBttn->click();
        showsStored();

        editStored();
        responder.clear();
        responder.answerNext(Messages::Answer::No);
        window->SaveBttn->click();
        EXPECT_EQ(responder.texts(),
                  QStringList{"Editing this transaction would require this voucher to be posted "
                              "again. Do you want to continue?"});
        EXPECT_EQ(responder.lastTitle(), QStringLiteral("Save Confirmation"));
        showsStored();
        EXPECT_EQ(stored(tranNo, QStringLiteral("UserEdited")).toInt(), 1) << "nothing written";
        EXPECT_EQ(stored(tranNo, QStringLiteral("\"Desc\"")).toString(),
                  QStringLiteral("as stored"));

        editStored();
        for (const qint64 other : {otherKindTranNo, tranNo}) {
            const bool linesUnreadable = other == tranNo;
            if (linesUnreadable) {
                ASSERT_TRUE(db().exec(QStringLiteral("ALTER TABLE StockFlow RENAME TO Hidden")));
            }
            responder.clear();
            parent()->LedgerRef = other;
            parent()->LOpen = true;
            EXPECT_FALSE(window->EditingRecord());
            if (linesUnreadable) {
                ASSERT_TRUE(db().exec(QStringLiteral("ALTER TABLE Hidden RENAME TO StockFlow")));
            }
            EXPECT_EQ(responder.lastTitle(), QStringLiteral("Record Not Found"));
            EXPECT_FALSE(window->NewRec);
            EXPECT_EQ(window->TranNo->text(), QString::number(tranNo));
            EXPECT_EQ(window->Desc->text(), QStringLiteral("edited"));
            EXPECT_TRUE(parent()->LOpen) << "only a complete load clears the hand-over";
        }
    }

    // A clerk denied the browse right may neither browse the notes nor open one from the
    // search; the window stays on its new note.
    template<typename Window, typename Search>
    void expectBrowsingRefused(const QString &name, int browseRight, const QString &rightName)
    {
        signInAsClerk(browseRight);
        Window *window = open<Window>(name);
        ASSERT_NE(window, nullptr);
        responder.clear();
        window->PrevBttn->click();
        EXPECT_EQ(responder.lastTitle(), QStringLiteral("Not Allowed"));
        EXPECT_EQ(responder.lastText(), QStringLiteral("You do not have access to ") + rightName);
        EXPECT_TRUE(window->NewRec);
        Search search(window, window);
        search.TranGrid->setCurrentIndex(search.TranGrid->model()->index(0, 0));
        responder.clear();
        search.openCurrent();
        EXPECT_EQ(responder.lastTitle(), QStringLiteral("Not Allowed"));
        EXPECT_TRUE(window->NewRec);
    }

    QVariant stored(qint64 tranNo, const QString &column)
    {
        return db().scalar(QStringLiteral("SELECT ") + column
                               + QStringLiteral(" FROM Transactions WHERE TranNo = ?"),
                           {tranNo});
    }

    // The account lines of a document in their order, each "code Dr|Cr amount".
    QStringList voucher(qint64 tranNo)
    {
        QStringList lines;
        QSqlQuery query = db().query(
            QStringLiteral("SELECT AccCode, Debit, Credit FROM SubTransactions WHERE TranNo = ? "
                           "ORDER BY Serial"),
            {tranNo});
        while (query.next()) {
            const bool debit = !query.value(1).isNull();
            lines << QStringLiteral("%1 %2 %3")
                         .arg(query.value(0).toString(), debit ? "Dr" : "Cr")
                         .arg(query.value(debit ? 1 : 2).toDouble(), 0, 'f', 2);
        }
        return lines;
    }

    // The rows a query over one document returns, each as its columns joined by "|".
    QString rowsOf(const QString &sql, qint64 tranNo)
    {
        QSqlQuery query = db().query(sql, {tranNo});
        QStringList rows;
        while (query.next()) {
            QStringList values;
            for (int i = 0; i < query.record().count(); ++i)
                values << query.value(i).toString();
            rows << values.join(u'|');
        }
        return rows.join(u'\n');
    }
};

} // namespace meridex
