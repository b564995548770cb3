#pragma once

#include "datafilefixture.h"
#include "documents/cashbank/cashbankvoucher.h"
#include "documents/cashbank/settlement.h"
#include "documents/common/lineamounts.h"
#include "documents/openings/openingaccounts.h"
#include "documents/openings/openingstock.h"
#include "documents/purchases/purchasebill.h"
#include "documents/purchases/purchasebillentry.h"
#include "documents/sales/saleinvoice.h"
#include "documents/sales/saleinvoiceentry.h"
#include "base/clock.h"
#include "domain/countingrules.h"
#include "base/documentkinds.h"
#include "domain/documentrows.h"
#include "platform/db/connection.h"
#include "platform/db/insertrow.h"
#include "platform/db/starterrows.h"

#include <QDateTime>
#include <gtest/gtest.h>

// Readable QString values in failure messages.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace meridex {

// A fresh data file with two customers, two vendors, a bank account and two items in stock, and
// the invoices, bills and vouchers that settle them, built as their windows fill them and checked
// and saved through their core entries.
class SettlementsFixture : public DataFileFixture
{
protected:
    static constexpr int Year = 1;
    static constexpr int Company = 1;
    static constexpr qint64 Customer = 12001002;
    static constexpr qint64 OtherCustomer = 12001003;
    static constexpr qint64 Vendor = 21001002;
    static constexpr qint64 OtherVendor = 21001003;
    static constexpr qint64 Bank = 11001001;
    static constexpr qint64 Cash = 10001001;
    static constexpr int OtherLocation = 2;

    void SetUp() override
    {
        DataFileFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        mStart = financialYearStartFor(Clock::today());
        mEnd = mStart.addYears(1).addDays(-1);
        const QStringList account = {"AccCode", "AccName", "Level1ID", "Level2ID"};
        addRow("AccLevel3", account, {Customer, "Ali Traders", 120, 12001});
        addRow("AccLevel3", account, {OtherCustomer, "Bilal & Sons", 120, 12001});
        addRow("AccLevel3", account, {Vendor, "Noor Traders", 210, 21001});
        addRow("AccLevel3", account, {OtherVendor, "Zia Mills", 210, 21001});
        addRow("AccLevel3", account, {Bank, "City Bank", 110, 11001});
        addRow("StockLocation", {"LocationID", "LocationName"}, {OtherLocation, "Shop"});
        addRow("StockLevel1", {"CatID", "CatName"}, {"MED", "Medicines"});
        addRow("StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"MED01", "Tablets", "MED"});
        for (const auto &[code, name] :
             {std::pair{"MED010001", "Widget"}, std::pair{"MED010002", "Gadget"}})
            addRow("StockLevel3",
                   {"ItemCode", "ItemName", "Unit", "SellingPrice", "Tax1RateType", "Tax1Rate",
                    "Tax2RateType", "Tax2Rate", "Status", "CatID", "SubCatID"},
                   {code, name, "Pcs", 5.0, 1, 17.0, 0, 0.0, 0, "MED", "MED01"});
        // Both came into the year in batch B1, the batch of the lines below.
        for (const char *code : {"MED010001", "MED010002"})
            addRow("StockFlow",
                   {"TranNo", "Serial", "ItemCode", "BatchNo", "Expiry", "StockIn", "LocationID"},
                   {openingDocument(), 1, code, "B1", "2030-01-31", 1000.0, 1});
    }

    CountingRules::Scope scope() const { return {Year, Company}; }
    QDate day(int n) const { return mStart.addDays(n); }
    // A save's context as a window stamps it: the company's stock setting (mStockSetting) and
    // the operator's answer to a question about the goods (mGoodsMove) with it.
    SaveContext context() const
    {
        SaveContext context{Year, Company, 1, QDateTime(day(20), QTime(10, 30)), false};
        context.stockSetting = mStockSetting;
        context.goodsMove = mGoodsMove;
        return context;
    }

    void addRow(const char *table, const QStringList &columns, const QVariantList &values,
                qint64 *key = nullptr)
    {
        QString error;
        ASSERT_TRUE(
            insertRow(mDb.database(), QString::fromLatin1(table), columns, values, &error, key))
            << table << ": " << error.toStdString();
    }

    int count(const QString &sql, const QVariantList &params = {}) const
    {
        return mDb.scalar(sql, params).toInt();
    }

    // An item line as the grid leaves it: quantity at rate, sales tax 17 %.
    static TradingLine item(const QString &code, double quantity, double rate)
    {
        TradingLine line;
        line.itemCode = code;
        line.itemName = code == u"MED010001" ? QStringLiteral("Widget") : QStringLiteral("Gadget");
        line.unit = QStringLiteral("Pcs");
        line.batchNo = QStringLiteral("B1");
        line.expiry = QStringLiteral("2030-01-31");
        line.amounts.quantity = quantity;
        line.amounts.bonus = 0;
        line.amounts.rate = rate;
        line.amounts.tax1Type = true;
        line.amounts.tax1Rate = 17;
        line.amounts.tax2Type = true;
        line.amounts.tax2Rate = 0;
        EXPECT_TRUE(LineAmounts(line.amounts));
        return line;
    }

    DocumentInputs inputsFor(std::optional<qint64> tranNo, qint64 docNo) const
    {
        DocumentInputs in;
        in.scope = scope();
        in.docNoText = QString::number(docNo);
        in.loadedTranNo = tranNo.value_or(0);
        in.fyStart = mStart;
        in.fyEnd = mEnd;
        in.stockSetting = mStockSetting;
        in.autoPost = mAutoPost;
        in.goodsMove = mGoodsMove;
        return in;
    }

    SaleInvoice::Values invoice(int kind, qint64 docNo, qint64 customer, double quantity,
                                double rate, double received = 0) const
    {
        SaleInvoice::Values v;
        v.kind = kind;
        v.docNo = docNo;
        v.date = day(10);
        v.incomeName = QStringLiteral("Sales");
        v.customerCode = customer;
        v.customerName = customer == SaleInvoice::WalkInCustomer ? QStringLiteral("Walk-in")
                                                                 : QStringLiteral("Customer");
        v.locationId = 1;
        v.posted = true;
        v.typed.received = received;
        v.typed.walkInCustomer = customer == SaleInvoice::WalkInCustomer;
        v.lines = {item(QStringLiteral("MED010001"), quantity, rate), TradingLine()};
        return v;
    }

    // movesStock: the company's setting makes the invoice's kind move stock.
    SaveCheck check(SaleInvoice::Values &v, bool movesStock = true) const
    {
        SaleInvoice::Inputs in;
        static_cast<DocumentInputs &>(in) = inputsFor(v.tranNo, v.docNo);
        in.locationValid = true;
        in.movesStock = movesStock;
        return SaleInvoice::check(mDb, v, in);
    }

    PurchaseBill::Values bill(int kind, qint64 docNo, qint64 vendor, const QString &vendorInvNo,
                              double quantity, double rate, double paid = 0) const
    {
        PurchaseBill::Values v;
        v.kind = kind;
        v.docNo = docNo;
        v.date = day(10);
        v.vendorInvoiceNo = vendorInvNo;
        v.purchaseName = QStringLiteral("Purchases");
        v.vendorCode = vendor;
        v.vendorName =
            vendor == PurchaseBill::CashVendor ? QStringLiteral("Cash") : QStringLiteral("Vendor");
        v.locationId = 1;
        v.posted = true;
        v.typed.received = paid;
        v.lines = {item(QStringLiteral("MED010002"), quantity, rate), TradingLine()};
        return v;
    }

    // movesStock: the company's setting makes the bill's kind move stock.
    SaveCheck check(const PurchaseBill::Values &v, bool movesStock = true) const
    {
        PurchaseBill::Inputs in;
        static_cast<DocumentInputs &>(in) = inputsFor(v.tranNo, v.docNo);
        in.locationValid = true;
        in.movesStock = movesStock;
        return PurchaseBill::check(mDb, v, in);
    }

    // Checks and saves as the window does; the test fails on a refusal or an error.
    qint64 save(SaleInvoice::Values &v)
    {
        const SaveCheck checked = check(v);
        EXPECT_FALSE(checked.refused()) << checked.refusal.toStdString();
        QString error;
        const auto saved = SaleInvoice::save(mDb, v, context(), std::nullopt, &error);
        EXPECT_TRUE(saved) << error.toStdString();
        if (saved)
            v.tranNo = saved->tranNo;
        return v.tranNo.value_or(0);
    }
    qint64 save(PurchaseBill::Values &v)
    {
        const SaveCheck checked = check(v);
        EXPECT_FALSE(checked.refused()) << checked.refusal.toStdString();
        QString error;
        const auto saved = PurchaseBill::save(mDb, v, context(), &error);
        EXPECT_TRUE(saved) << error.toStdString();
        if (saved)
            v.tranNo = saved->tranNo;
        return v.tranNo.value_or(0);
    }

    // A receipt (sale side) or payment of amount against the party's open item numbered number
    // (an invoice's number, a bill's vendor invoice number), as the settlement grid fills it.
    // Unsaved; nullopt when the item is not open.
    // (docNo 0: the next number of the kind).
    std::optional<CashBankVoucher::Values> settling(int kind, qint64 party, const QString &number,
                                                    double amount, qint64 docNo = 0) const
    {
        if (docNo == 0)
            docNo = mDb.scalar(QStringLiteral("SELECT IFNULL(MAX(DocNo), 0) + 1 FROM Transactions "
                                              "WHERE TranType = ?"),
                               {kind})
                        .toLongLong();
        const bool receipt = kind == DocKind::BankReceipt || kind == DocKind::CashReceipt;
        const bool bank = kind == DocKind::BankReceipt || kind == DocKind::BankPayment;
        const auto items = CountingRules::openItems(
            mDb, scope(),
            receipt ? CountingRules::Side::Receivables : CountingRules::Side::Payables, party);
        if (!items)
            return std::nullopt;
        const auto found = Settlement::findItem(*items, receipt, number);
        if (!found)
            return std::nullopt;
        CashBankVoucher::Values v;
        v.kind = kind;
        v.docNo = docNo;
        v.date = day(40);
        v.accountCode = QString::number(bank ? Bank : Cash);
        v.accountName = bank ? QStringLiteral("City Bank") : QStringLiteral("Cash in Hand");
        v.partyCode = QString::number(party);
        v.partyName = QStringLiteral("Party");
        v.posted = true;
        SettlementRow row;
        Settlement::fill(row, *found);
        if (!Settlement::enter(row, SettlementColumn::TotPayment, QString::number(amount, 'f', 2)))
            return std::nullopt;
        Settlement::net(row);
        v.rows = {row, SettlementRow{}};
        return v;
    }

    SaveCheck check(const CashBankVoucher::Values &v) const
    {
        return CashBankVoucher::check(mDb, v, inputsFor(v.tranNo, v.docNo));
    }

    qint64 save(CashBankVoucher::Values &v)
    {
        const SaveCheck checked = check(v);
        EXPECT_FALSE(checked.refused()) << checked.refusal.toStdString();
        QString error;
        const auto saved = CashBankVoucher::save(mDb, v, context(), &error);
        EXPECT_TRUE(saved) << error.toStdString();
        if (saved)
            v.tranNo = saved->tranNo;
        return v.tranNo.value_or(0);
    }

    qint64 openingDocument() const
    {
        return OpeningAccounts::openingDocument(mDb, scope()).value_or(0);
    }

    // "Import Items" of the opening stock window saved at location as the grid holds it: a line
    // of 0 without a batch for every item of the catalogue.
    void importOpeningStockAtZero(int location)
    {
        QString error;
        const std::optional<QList<QVariantMap>> imported =
            OpeningStock::catalogueLines(mDb, &error);
        ASSERT_TRUE(imported) << error.toStdString();
        QList<TradingLine> lines;
        for (const QVariantMap &line : *imported)
            lines << TradingLine::read([&line](const QString &field) { return line.value(field); },
                                       StockDirection::In);
        ASSERT_TRUE(OpeningStock::save(mDb, openingDocument(), location, lines, &error))
            << error.toStdString();
        ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM StockFlow WHERE TranNo = ? AND "
                                       "LocationID = ? AND BatchNo IS NULL AND "
                                       "IFNULL(StockIn, 0) = 0"),
                        {openingDocument(), location}),
                  lines.size());
    }

    // What the document's stock lines move in column (StockIn, StockOut) while it counts
    // (posted, not cancelled, in stock).
    double countedStock(qint64 tranNo, const char *column) const
    {
        return mDb
            .scalar(QStringLiteral("SELECT TOTAL(S.") + QString::fromLatin1(column)
                        + QStringLiteral(") FROM StockFlow AS S JOIN Transactions AS T ON "
                                         "T.TranNo = S.TranNo WHERE T.TranNo = ? AND T.Posted = 1 "
                                         "AND T.Cancel = 0 AND T.InvLedger = 0"),
                    {tranNo})
            .toDouble();
    }
    // The document's open items in table (AgingDr, AgingCr) while it counts (posted, not
    // cancelled).
    int countedOpenItems(qint64 tranNo, const char *table) const
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table)
                         + QStringLiteral(" AS A JOIN Transactions AS T ON T.TranNo = A.TranNo "
                                          "WHERE T.TranNo = ? AND T.Posted = 1 AND T.Cancel = 0"),
                     {tranNo});
    }
    // A column of the document's header.
    QVariant stored(qint64 tranNo, const char *column) const
    {
        return mDb.scalar(QStringLiteral("SELECT ") + QString::fromLatin1(column)
                              + QStringLiteral(" FROM Transactions WHERE TranNo = ?"),
                          {tranNo});
    }

    QDate mStart;
    QDate mEnd;
    // The company's stock setting as the windows hand it to the checks and saves (every kind
    // moving stock unless a test says otherwise), and the operator's answer to the question a
    // check or a conversion asks about the goods once the setting moved (unset: none given).
    StockMovementFlags mStockSetting;
    std::optional<bool> mGoodsMove;
    // Whether the company posts automatically, as the checks are told (the saves by their
    // context).
    bool mAutoPost = true;
};

} // namespace meridex
