#pragma once

#include "documents/common/documentlines.h"
#include "documents/common/documentwindowfixture.h"
#include "documents/common/linegrid.h"
#include "documents/sales/quotations.h"
#include "base/documentkinds.h"
#include "shell/parent.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace meridex {

// Signed in as the administrator with a customer, an item taxed 17 % with an excise of 0.5 a
// unit, 50 of it in stock, and the cached lists loaded; opens the quotation window as the menu
// does and types into it.
class QuotationsWindow : public DocumentWindowFixture
{
protected:
    using Col = Quotations::Column;
    static constexpr qint64 Customer = 12001002;

    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        add("AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID", "Contact", "CreditTerms"},
            {Customer, "Ali Traders", 120, 12001, "Mr. Ali", "30 days"});
        add("StockLevel1", {"CatID", "CatName"}, {"MED", "Medicines"});
        add("StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"MED01", "Tablets", "MED"});
        add("StockLevel3",
            {"ItemCode", "ItemName", "Description", "Unit", "SellingPrice", "Tax1RateType",
             "Tax1Rate", "Tax2RateType", "Tax2Rate", "Status", "CatID", "SubCatID"},
            {"MED010001", "Widget", "Widget tablets", "Pcs", 15.5, 1, 17.0, 0, 0.5, 0, "MED",
             "MED01"});
        const qint64 opening =
            db().scalar(QStringLiteral(
                            "SELECT TranNo FROM Transactions WHERE TranType = ? AND CompanyID = 1"),
                        {DocKind::OpeningBalance})
                .toLongLong();
        add("StockFlow", {"TranNo", "Serial", "ItemCode", "StockIn", "LocationID"},
            {opening, 1, "MED010001", 50.0, 1});
        ASSERT_TRUE(db().exec(QStringLiteral(
            "UPDATE Companies SET termsquote = 'Prices ex works' WHERE CompanyID = 1")));
        editSession([](Session &s) {
            s.SLocation = 1;
            s.AutoPost = Posting::Automatic;
            s.QuoteType = 2;
        });
        loadCachedLists(true);
    }

    // Opens the window registered as name (Quotations or a configuration of it), its
    // conversion timers firing at once.
    template<typename Window = Quotations>
    Window *openQuotations(const QString &name = QStringLiteral("Quotations"))
    {
        auto *window = qobject_cast<Window *>(parent()->openWindow(name));
        EXPECT_NE(window, nullptr);
        if (window) {
            for (QTimer *timer : {window->ConvertTimerOrder, window->ConvertTimerDC,
                                  window->ConvertTimerInvoice, window->ConvertTimerInvoiceSimple})
                if (timer) // a configuration has only its own conversions
                    timer->setInterval(0);
        }
        return window;
    }

    bool typeCell(Quotations *window, int row, int column, const QString &text)
    {
        return storeCell(window->Grid, window->SubTran, row, column, text);
    }

    // The worked line: 10 + 2 bonus at 15.5, 10 % discount, sales tax 17 % and excise 0.5 a
    // unit.
    void typeQuotation(Quotations *window)
    {
        window->PartyCodeTxt->setText(QString::number(Customer));
        ASSERT_TRUE(typeCell(window, 0, Col::ItemCodeCol, QStringLiteral("MED010001")));
        ASSERT_TRUE(typeCell(window, 0, Col::PacksCol, QStringLiteral("10")));
        ASSERT_TRUE(typeCell(window, 0, Col::PackPcsCol, QStringLiteral("2")));
        ASSERT_TRUE(typeCell(window, 0, Col::DiscRateCol, QStringLiteral("10")));
    }

    double stockOfItem()
    {
        return db()
            .scalar(
                QStringLiteral("SELECT IFNULL(SUM(IFNULL(StockIn, 0) - IFNULL(StockOut, 0)), 0) "
                               "FROM StockFlow AS F JOIN Transactions AS T ON T.TranNo = F.TranNo "
                               "WHERE F.ItemCode = 'MED010001' AND T.Posted = 1 AND "
                               "IFNULL(T.Cancel, 0) = 0 AND IFNULL(T.InvLedger, 0) = 0"))
            .toDouble();
    }

    // Presses a Convert button and waits for the conversion's timer to open the new document.
    qint64 convert(Quotations *window, QPushButton *button)
    {
        button->click();
        EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
        const qint64 converted = window->convertedTranNo();
        EXPECT_TRUE(waitFor([window] { return !window->conversionWaiting(); }));
        return converted;
    }
};

} // namespace meridex
