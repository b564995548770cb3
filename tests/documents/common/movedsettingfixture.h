#pragma once

#include "documents/common/conversioncommand.h"
#include "documents/common/documentmakers.h"
#include "documents/common/documentwindow.h"
#include "documents/common/documentwindowfixture.h"
#include "documents/common/tradingwindowparts.h"
#include "base/documentkinds.h"
#include "domain/countingrules.h"
#include "domain/documentwriter.h"
#include "platform/ui/messages.h"
#include "shell/parent.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <initializer_list>
#include <string>

namespace meridex {

// The company's stock-movement settings, as stored: the tens digit where goods come in (1 inward
// gate passes, 2 bills), the units digit where they go out (1 outward gate passes, 2 challans,
// 3 invoices).
inline constexpr int AtInvoices = 23, AtChallans = 22, AtOutwardPasses = 21, AtInwardPasses = 13,
                     AtPassesAndChallans = 12;

inline constexpr double Made = 3.5; // a maker's line

// The company's stock setting moved between the saves of a sale's or a purchase's documents, as
// the operator meets it in the document windows: where the kinds cannot tell whether a
// document's goods are those counted already, its save or its conversion asks ("Inventory
// Movement", No by default) whether it moves its goods, and does as answered. The documents
// before the step are made through their core entries under the setting of their moment.
class MovedSettingFixture : public DocumentWindowFixture
{
protected:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        QString error;
        ASSERT_TRUE(DocumentMakers::addMasters(db(), &error)) << error.toStdString();
        // An item kept in batches: it came in only in batch OP1.
        add("StockLevel3",
            {"ItemCode", "ItemName", "Unit", "SellingPrice", "Tax1RateType", "Tax1Rate",
             "Tax2RateType", "Tax2Rate", "Status", "CatID", "SubCatID"},
            {"MED010002", "Kept", "Pcs", 250.0, 1, 17.0, 0, 0.0, 0, "MED", "MED01"});
        addOpeningStock(7, "MED010002", "OP1", "2031-01-31", 100);
        // The maker's item came in without a batch: its intakes by conversion need none.
        const QVariant opening =
            db().scalar(QStringLiteral("SELECT TranNo FROM Transactions WHERE TranType = ? "
                                       "AND CompanyID = 1"),
                        {DocKind::OpeningBalance});
        add("StockFlow", {"TranNo", "Serial", "ItemCode", "StockIn", "LocationID"},
            {opening, 8, DocumentMakers::ItemCode, 1000.0, 1});
        loadCachedLists(true);
    }

    // The company's setting from now on, as the settings window leaves it.
    void settle(int stored)
    {
        mSetting = stored;
        editSession([stored](Session &session) {
            session.StockMovement = StockMovementFlags::fromStored(stored);
        });
    }
    void postManually()
    {
        editSession([](Session &session) { session.AutoPost = Posting::Manual; });
    }

    // A document made through its kind's core entry under the present setting.
    qint64 make(int kind)
    {
        DocumentMakers::Where where;
        where.fyId = parent()->session().FYID;
        where.fyStart = parent()->session().FYStart;
        where.fyEnd = parent()->session().FYEnd;
        where.companyId = parent()->session().CompanyID;
        // A day of its own: no two invoices of a kind, day and customer.
        where.date = parent()->session().FYStart.addDays(10 + mMade++);
        where.stockMovement = mSetting;
        QString error;
        const qint64 tranNo =
            DocumentMakers::make(db(), kind, where, QStringLiteral("made"), &error);
        EXPECT_NE(tranNo, 0) << error.toStdString();
        return tranNo;
    }

    double onHand(const char *item)
    {
        return CountingRules::stockOnHand(db(),
                                          {parent()->session().FYID, parent()->session().CompanyID},
                                          QString::fromLatin1(item))
            .value_or(-1e9);
    }
    double onHand()
    {
        return CountingRules::stockOnHand(db(),
                                          {parent()->session().FYID, parent()->session().CompanyID},
                                          QString::fromLatin1(DocumentMakers::ItemCode))
            .value_or(-1e9);
    }
    int mark(qint64 tranNo) { return stored(tranNo, "InvLedger").toInt(); }
    QString named(qint64 tranNo)
    {
        return documentName(stored(tranNo, "TranType").toInt(),
                            stored(tranNo, "DocNo").toLongLong());
    }

    // The stored document in its window.
    DocumentWindow *shown(qint64 tranNo)
    {
        const int kind = stored(tranNo, "TranType").toInt();
        EXPECT_TRUE(parent()->openDocument(tranNo, kind));
        DocumentWindow *window = shownDocument(kind, tranNo);
        EXPECT_NE(window, nullptr) << kind;
        return window;
    }

    enum class Edit { Terms, Cancel, Uncancel, Post };

    // The stored document edited in its window and saved with its Save button, the questions
    // answered as queued; whether it saved.
    bool saveIn(qint64 tranNo, Edit edit)
    {
        DocumentWindow *window = shown(tranNo);
        if (!window)
            return false;
        switch (edit) {
        case Edit::Terms: setDescription(window, QStringLiteral("edited")); break;
        case Edit::Cancel: window->CancelOption->setChecked(true); break;
        case Edit::Uncancel: window->CancelOption->setChecked(false); break;
        case Edit::Post: window->PostBttn->click(); break;
        }
        return saveShown(window, tranNo);
    }
    // The stored document on show in window saved with its Save button; whether it saved. A
    // bill converted from an order carries no vendor invoice number: typed here. A window whose
    // save was refused keeps the edit on show, as the operator left it.
    bool saveShown(DocumentWindow *window, qint64 tranNo)
    {
        const int kind = stored(tranNo, "TranType").toInt();
        if (TradingControls *typed = dynamic_cast<TradingControls *>(window);
            typed && typed->D1 && typed->D1->text().isEmpty()
            && (kind == DocKind::PurchaseTaxBill || kind == DocKind::PurchaseBill))
            typed->D1->setText(QStringLiteral("VI-%1").arg(tranNo));
        window->SavedTranNo = 0;
        window->SaveBttn->click();
        const bool saved = window->SavedTranNo == tranNo;
        if (saved)
            window->close();
        return saved;
    }

    // The stored document deleted in its window, the operator confirming it (the answers queued
    // before it go to the questions after); whether it is gone.
    bool deleteIn(qint64 tranNo)
    {
        DocumentWindow *window = shown(tranNo);
        if (!window)
            return false;
        window->DelBttn->click();
        const bool gone = stored(tranNo, "TranNo").isNull();
        window->close();
        return gone;
    }
    // Types the batch of the stored document's first line in its window and saves it; whether it
    // saved.
    bool finishIn(qint64 tranNo, const QString &batch)
    {
        DocumentWindow *window = shown(tranNo);
        TradingControls *typed = dynamic_cast<TradingControls *>(window);
        if (!typed)
            return false;
        EXPECT_TRUE(storeCell(typed->Grid, typed->SubTran, 0,
                              typed->SubTran->columnOf(QStringLiteral("BatchNo")), batch));
        return saveShown(window, tranNo);
    }

    // The stored document converted in its window into kind, as the operator presses the
    // button; the document made (0: none).
    qint64 convertIn(qint64 tranNo, int kind) { return convertIn(shown(tranNo), kind); }
    // The same in a window on show, as the operator left it.
    qint64 convertIn(const QPointer<DocumentWindow> &window, int kind)
    {
        if (!window)
            return 0;
        const QString caption = ConversionTarget::into(kind, 0).caption;
        QPushButton *button = nullptr;
        for (QPushButton *each : window->findChildren<QPushButton *>())
            if (each->text() == caption)
                button = each;
        EXPECT_NE(button, nullptr) << caption.toStdString();
        if (!button)
            return 0;
        button->click();
        if (!window->conversionWaiting())
            return 0;
        const qint64 made = window->convertedTranNo();
        for (QTimer *timer : window->findChildren<QTimer *>())
            if (timer->isActive() && timer->isSingleShot() && timer->interval() == 1000
                && timer != window->PrintTimer)
                timer->start(0);
        EXPECT_TRUE(waitFor([window] { return !window || !window->conversionWaiting(); }));
        if (window)
            window->close();
        return made;
    }

    // The commits made to the data file so far.
    qint64 commits()
    {
        return db().scalar(QStringLiteral("SELECT Commits FROM DataFileMark")).toLongLong();
    }

    // The line a question's box ends with, saying what Cancel does.
    static QString cancelLine()
    {
        return QStringLiteral("\nCancel: nothing is written, and the next try asks again.");
    }
    // The questions about the goods asked since the responder was cleared, each as the box shows
    // it (the question icon, its last line cancelLine()) without that line.
    QStringList asked() const
    {
        QStringList found;
        for (const Messages::Message &message : responder.messages()) {
            if (message.title == u"Inventory Movement"
                && message.buttons != Messages::Buttons::Ok) {
                EXPECT_EQ(message.buttons, Messages::Buttons::YesNoCancel);
                EXPECT_EQ(message.defaultAnswer, Messages::Answer::No) << "Enter keeps them out";
                EXPECT_EQ(message.icon, Messages::Icon::Question);
                EXPECT_TRUE(message.text.endsWith(cancelLine())) << message.text.toStdString();
                found << message.text.chopped(cancelLine().size());
            }
        }
        return found;
    }
    // What the program told of the goods since the responder was cleared, asking nothing.
    QStringList told() const
    {
        QStringList found;
        for (const Messages::Message &message : responder.messages())
            if (message.title == u"Inventory Movement" && message.buttons == Messages::Buttons::Ok)
                found << message.text;
        return found;
    }
    // The next questions answered so, in their order.
    void answer(bool yes) { answer({yes}); }
    void answer(std::initializer_list<bool> answers)
    {
        responder.clear();
        for (const bool yes : answers)
            responder.answerNext(yes ? Messages::Answer::Yes : Messages::Answer::No);
    }
    static std::string answered(bool yes) { return yes ? "Yes" : "No"; }

    // A new document typed in the window registered as name: the maker's customer (or vendor),
    // one line of quantity of item in batch (none: the cell left empty); its TranNo.
    qint64 typeIn(const char *name, const char *item, const char *batch, const QString &quantity)
    {
        auto *window =
            qobject_cast<DocumentWindow *>(parent()->openWindow(QString::fromLatin1(name)));
        EXPECT_NE(window, nullptr) << name;
        TradingControls *typed = dynamic_cast<TradingControls *>(window);
        if (!typed)
            return 0;
        const int kind = window->descriptor().kind;
        const bool purchase =
            kind == DocKind::PurchaseOrder || DocKind::isOneOf(kind, DocKind::PurchaseGoodsIn);
        typed->PartyCodeTxt->setText(
            QString::number(purchase ? DocumentMakers::Vendor : DocumentMakers::Customer));
        const auto type = [typed](const char *field, const QString &text) {
            const int column = typed->SubTran->columnOf(QString::fromLatin1(field));
            if (column >= 0 && !typed->Grid->isColumnHidden(column)) {
                EXPECT_TRUE(storeCell(typed->Grid, typed->SubTran, 0, column, text)) << field;
            }
        };
        type("ItemCode", QString::fromLatin1(item));
        if (*batch)
            type("BatchNo", QString::fromLatin1(batch));
        type("Packs", quantity);
        const qint64 tranNo = saved(window);
        window->close();
        return tranNo;
    }

    int mSetting = AtInvoices;
    int mMade = 0;
};

} // namespace meridex
