#include "datafilefixture.h"
#include "documents/challans/challan.h"
#include "documents/common/documentconversion.h"
#include "documents/common/documentmakers.h"
#include "documents/common/documentstestdata.h"
#include "documents/common/lineamounts.h"
#include "documents/common/madedocumentsfixture.h"
#include "documents/common/tradingchecks.h"
#include "documents/gatepasses/gatepassin.h"
#include "documents/purchases/purchaseorderconversion.h"
#include "documents/sales/saleconversion.h"
#include "documents/sales/saleinvoiceentry.h"
#include "base/clock.h"
#include "base/documentkinds.h"
#include "domain/countingrules.h"
#include "domain/documentwriter.h"
#include "domain/stockmark.h"
#include "domain/session.h"
#include "platform/db/connection.h"
#include "platform/db/starterrows.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

namespace meridex {
namespace {

using namespace DocumentConversion;

constexpr qint64 Vendor = 21001001;

// A purchasing side of one row, over kinds that exist today: a purchase tax bill becomes an
// inward gate pass that names the bill in D2, keeps its taxes, drops its batches and is named
// on the bill as "I.G.P. No. n".
Routes purchasing()
{
    Routes side;
    side.routes = {{DocKind::PurchaseTaxBill,
                    DocKind::InwardGatePass,
                    {.keepsEmployee = true,
                     .timeOfSupply = true,
                     .balanceIsAmount = true,
                     .namesSourceInD2 = true,
                     .lines = StockDirection::In},
                    {QStringLiteral("text9"), QStringLiteral("I.G.P. No. ")},
                    nullptr}};
    side.sources = {{.kind = DocKind::PurchaseTaxBill, .name = QStringLiteral("purchase bill")}};
    return side;
}

class PurchasingConversion : public DataFileFixture
{
protected:
    // A stored purchase tax bill numbered 7 of 09-01-2024: two lines, 1,234.567 at 100.00 and
    // 0.433 at 407,900.00 (with 17% tax and a batch), their values excluding tax 300,000.00; kept
    // out of stock, as where gate passes bring goods in, unless it counts.
    qint64 storedBill(bool cancelled = false, bool counts = false)
    {
        DocumentRows rows;
        DocumentHeader &h = rows.header;
        h.docNo = 7;
        h.tranDate = QDate(2024, 1, 9);
        h.tranType = DocKind::PurchaseTaxBill;
        h.nature = QStringLiteral("60 days");
        h.desc = QStringLiteral("first lot");
        h.empId = 3;
        h.d1 = QStringLiteral("V-55");
        h.partyCode = 50001002;
        h.partyCode2 = Vendor;
        h.text = {QStringLiteral("Karachi Suppliers"), QStringLiteral("Port Road")};
        h.trAmount = 330010.20;
        h.locationFrom = h.locationTo = 1;
        h.stamp(1, 1, 1, QDateTime(QDate(2024, 1, 9), QTime(9, 0)));
        h.posted = true;
        h.cancel = cancelled;
        h.invLedger = !counts;
        LineSet stock;
        stock.table = QStringLiteral("StockFlow");
        stock.keyColumn = QStringLiteral("FlowId");
        stock.columns = stockLineColumns(StockDirection::In);
        auto line = [](int serial, const char *code, double quantity, double rate, double value,
                       double tax, const char *batch) {
            return QVariantList{serial,
                                QString::fromLatin1(code),
                                QStringLiteral("Item"),
                                QVariant(),
                                QString::fromLatin1(batch),
                                QVariant(),
                                quantity,
                                0,
                                quantity,
                                QStringLiteral("Pcs"),
                                rate,
                                value,
                                0,
                                0,
                                value,
                                1,
                                tax ? 17 : 0,
                                tax,
                                0,
                                0,
                                0,
                                value + tax,
                                QStringLiteral("box"),
                                1};
        };
        stock.rows = {{{}, line(1, "MED010001", 1234.567, 100.0, 123456.70, 0, "")},
                      {{}, line(2, "MED010002", 0.433, 407900.0, 176543.30, 30012.36, "B-9")}};
        rows.lineSets = {stock};
        rows.checkBalance = false;
        QString error;
        const qint64 tranNo = writeDocument(mDb, rows, &error);
        EXPECT_GT(tranNo, 0) << error.toStdString();
        return tranNo;
    }

    Context context(bool invLedger) const
    {
        Context c(SaveContext{1, 1, 1, QDateTime(QDate(2024, 2, 1), QTime(15, 4, 5)), invLedger},
                  5);
        return c;
    }
};

// The purchasing row carries what it says and nothing of the sale side's: the vendor, the
// bill's number and date in D2, the employee, the time of supply, the lines with their
// three-decimal quantities and taxes at the given location without batch or packing, the
// amount of 300,000.00 excluding tax, the setting's stock flag, and the back-reference. Where
// the pass moves stock it waits for the batch of its second line, whose item came in only in
// B-9: written unposted.
TEST_F(PurchasingConversion, CarriesTheBillIntoAnInwardGatePass)
{
    // An earlier receipt brought the second line's item in under B-9 alone.
    storedBill(false, true);
    for (bool invLedger : {false, true}) {
        SCOPED_TRACE(invLedger);
        const qint64 bill = storedBill();
        QString error;
        const auto converted =
            convert(mDb, bill, DocKind::InwardGatePass, purchasing(), context(invLedger), &error);
        ASSERT_TRUE(converted) << error.toStdString();
        EXPECT_EQ(converted->awaitsBatches, !invLedger);
        EXPECT_EQ(TestData::rowsOf(
                      mDb,
                      QStringLiteral("SELECT TranType, TranDate, PartyCode, PartyCode2, text1, "
                                     "text2, D1, D2, D2Date, EmpID, text6, Nature, \"Desc\", "
                                     "printf('%.2f', TrAmount), printf('%.2f', Balance), "
                                     "WordsAmt, LocationTo, Posted, InvLedger "
                                     "FROM Transactions WHERE TranNo = ?"),
                      {converted->tranNo}),
                  QStringList{
                      QStringLiteral("20|2024-02-01|21001001|21001001|Karachi Suppliers|Port Road||"
                                     "7|09-01-2024|3|03:04:05 PM|60 days|first lot|300000.00|"
                                     "300000.00|three hundred thousand and 00/100 only.|5|")
                      + (invLedger ? QStringLiteral("1|1") : QStringLiteral("0|0"))});
        EXPECT_EQ(
            TestData::rowsOf(mDb,
                             QStringLiteral("SELECT Serial, ItemCode, printf('%.3f', StockIn), "
                                            "IFNULL(StockOut, '-'), IFNULL(BatchNo, '-'), "
                                            "IFNULL(Packing, '-'), printf('%.2f', Tax1Amt), "
                                            "printf('%.2f', TotalInclTax), LocationID "
                                            "FROM StockFlow WHERE TranNo = ? ORDER BY Serial"),
                             {converted->tranNo}),
            (QStringList{QStringLiteral("1|MED010001|1234.567|-|-|-|0.00|123456.70|5"),
                         QStringLiteral("2|MED010002|0.433|-|-|-|30012.36|206555.66|5")}));
        EXPECT_EQ(
            TestData::rowsOf(mDb, QStringLiteral("SELECT text9 FROM Transactions WHERE TranNo = ?"),
                             {bill}),
            QStringList{QStringLiteral("I.G.P. No. ") + QString::number(converted->docNo)});
    }
    // Numbered per kind, year and company: the second gate pass is number 2.
    EXPECT_EQ(TestData::rowsOf(mDb,
                               QStringLiteral("SELECT DocNo FROM Transactions WHERE TranType = ? "
                                              "ORDER BY DocNo"),
                               {DocKind::InwardGatePass}),
              (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
}

// A cancelled bill is refused with its own name; a pair the side does not list, and a source
// of another side, are refused; none of them writes anything.
TEST_F(PurchasingConversion, RefusesWhatItsRowsDoNotAllow)
{
    struct Case
    {
        const char *name;
        bool cancelled;
        int target;
        const Routes *side;
        QString refusal;
    };
    const Routes buying = purchasing();
    const Routes nothing;
    const Case cases[] = {
        {"cancelled", true, DocKind::InwardGatePass, &buying,
         QStringLiteral("This purchase bill is cancelled. A cancelled purchase bill cannot be "
                        "converted.")},
        {"no such pair", false, DocKind::PurchaseReturn, &buying,
         QStringLiteral("This document cannot be converted into that kind.")},
        {"another side", false, DocKind::InwardGatePass, &nothing,
         QStringLiteral("This document cannot be converted into that kind.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 bill = storedBill(c.cancelled);
        const int before = scalarInt(QStringLiteral("SELECT COUNT(*) FROM Transactions"));
        QString error;
        EXPECT_FALSE(convert(mDb, bill, c.target, *c.side, context(false), &error));
        EXPECT_EQ(error, c.refusal);
        EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(*) FROM Transactions")), before);
        EXPECT_EQ(scalarText(QStringLiteral("SELECT IFNULL(text9, '') FROM Transactions WHERE "
                                            "TranNo = ?"),
                             {bill}),
                  QString());
    }
}

// A delivery (challan, gate pass) and an offer of each side, stored as their windows store
// them, converted through the side's routes; the helpers state a target cancelled or deleted as
// its own window leaves it.
class ConvertedOnce : public MadeDocumentsFixture
{
protected:
    // The company's stock setting for the target: by default the target is kept out of stock,
    // since the documents made here take their goods out already (as under a setting, one kind
    // of a sale's documents moves its goods).
    Context context(bool invLedger = true) const
    {
        return Context(SaveContext{mWhere.fyId, mWhere.companyId, 1,
                                   QDateTime(mWhere.date, QTime(11, 0)), invLedger});
    }

    // Every row of the tables a conversion writes, as text.
    QString written() const
    {
        return rowsOf({"Transactions", "StockFlow", "SubTransactions", "AgingDr", "AgingCr"});
    }

    bool cancel(qint64 tranNo)
    {
        return mDb.exec(QStringLiteral("UPDATE Transactions SET Cancel = 1 WHERE TranNo = ?"),
                        {tranNo});
    }
    // A document cancelled, or deleted as its window deletes it.
    bool drop(qint64 tranNo, bool deleted)
    {
        QString error;
        const bool dropped = deleted ? deleteDocument(mDb, tranNo, &error) : cancel(tranNo);
        EXPECT_TRUE(dropped) << error.toStdString();
        return dropped;
    }
    // A cancelled document saved again with its cancel mark cleared and nothing else changed.
    qint64 standAgain(qint64 tranNo, QString *error)
    {
        DocumentRows rows;
        rows.tranNo = tranNo;
        rows.keptOnUpdate = DocumentHeader::updateColumns();
        rows.keptOnUpdate.removeAll(QStringLiteral("Cancel"));
        rows.checkBalance = false;
        return writeDocument(mDb, rows, error);
    }
    qint64 docNo(qint64 tranNo) const
    {
        return scalarInt(QStringLiteral("SELECT DocNo FROM Transactions WHERE TranNo = ?"),
                         {tranNo});
    }

    // The file as a version that kept no conversion left it, each of written's documents naming
    // what was made from it in that version's words (its column, the words), opened by this
    // version: straight from that version, which had none of the tables kept since, or after a
    // version between opened it, which made them and kept nothing in them of its documents.
    enum class Older { Straight, ThroughAVersionBetween };
    void openAsOlder(Older how, const QList<std::tuple<qint64, QString, QString>> &written)
    {
        for (const auto &[tranNo, column, words] : written)
            ASSERT_TRUE(mDb.exec(QStringLiteral("UPDATE Transactions SET ") + column
                                     + QStringLiteral(" = ? WHERE TranNo = ?"),
                                 {words, tranNo}, &mError))
                << mError.toStdString();
        const QStringList kept{"ConvertedDocuments", "ConversionOrigins", "WaitingDocuments",
                               "JoinedDocuments", "StockMarks"};
        for (const QString &table : kept)
            ASSERT_TRUE(mDb.exec((how == Older::Straight ? QStringLiteral("DROP TABLE ")
                                                         : QStringLiteral("DELETE FROM "))
                                     + table,
                                 {}, &mError))
                << mError.toStdString();
        // The table as that version made it.
        if (how == Older::ThroughAVersionBetween) {
            for (const char *sql :
                 {"DROP TABLE ConvertedDocuments",
                  "CREATE TABLE ConvertedDocuments (TargetTranNo INTEGER, SourceTranNo INTEGER, "
                  "Once INTEGER NOT NULL ON CONFLICT REPLACE DEFAULT 0 CHECK (Once IN (0, 1)), "
                  "PRIMARY KEY (TargetTranNo), FOREIGN KEY (SourceTranNo) REFERENCES "
                  "Transactions (TranNo) ON DELETE CASCADE)"})
                ASSERT_TRUE(mDb.exec(QString::fromLatin1(sql), {}, &mError))
                    << mError.toStdString();
        }
        const QString path = mDb.filePath();
        mDb.close();
        ASSERT_TRUE(mDb.open(path, &mError)) << mError.toStdString();
    }
};

// A challan, an outward or an inward gate pass converts once: converted again while its target
// stands (into the same kind or another) it is refused with the target's name and nothing is
// written; once the target is cancelled, and again once the next one is deleted, it converts
// again. A quotation and a purchase order convert as often as asked (part deliveries).
TEST_F(ConvertedOnce, ADeliveryConvertsAgainOnlyWhenItsTargetNoLongerStands)
{
    struct Case
    {
        int source;
        const Routes *side;
        int target, other; // other: a second kind the source converts into
        const char *name;  // the source as the refusal names it
        const char *named; // the source's back-reference to the first target, number aside
    };
    const Routes &sale = SaleConversion::routes();
    const Case deliveries[] = {
        {DocKind::DeliveryChallan, &sale, DocKind::OutwardGatePass, DocKind::SalesTaxInvoice,
         "delivery challan", "O.G.P. No. "},
        {DocKind::DeliveryChallan, &sale, DocKind::SaleInvoice, DocKind::OutwardGatePass,
         "delivery challan", "Invoice (Non Tax) No. "},
        {DocKind::OutwardGatePass, &sale, DocKind::SalesTaxInvoice, DocKind::SaleInvoice,
         "outward gate pass", "Sales Tax Invoice No. "},
        {DocKind::InwardGatePass, &GatePassIn::routes(), DocKind::PurchaseTaxBill,
         DocKind::PurchaseBill, "gate pass", "Purchase Tax Bill No. "},
        {DocKind::InwardGatePass, &GatePassIn::routes(), DocKind::PurchaseBill,
         DocKind::PurchaseTaxBill, "gate pass", "Purchase Bill No. "},
    };
    for (const Case &c : deliveries) {
        SCOPED_TRACE(std::to_string(c.source) + " into " + std::to_string(c.target));
        const qint64 source = make(c.source);
        QString error;
        const auto first = convert(mDb, source, c.target, *c.side, context(), &error);
        ASSERT_TRUE(first) << error.toStdString();
        const QString named = QString::fromLatin1(c.named) + QString::number(first->docNo);
        const QString name = QString::fromLatin1(c.name);
        const QString refusal = QStringLiteral("This ") + name
                                + QStringLiteral(" has already been converted into ") + named
                                + QStringLiteral(". A converted ") + name
                                + QStringLiteral(" cannot be converted again until that document "
                                                 "is cancelled or deleted.");
        EXPECT_EQ(convertedRefusal(mDb, source, *c.side), refusal);

        const QString before = written();
        for (const int kind : {c.target, c.other}) {
            error.clear();
            EXPECT_FALSE(convert(mDb, source, kind, *c.side, context(), &error)) << kind;
            EXPECT_EQ(error, refusal);
        }
        EXPECT_EQ(written(), before);

        ASSERT_TRUE(mDb.exec(QStringLiteral("UPDATE Transactions SET Cancel = 1 WHERE TranNo = ?"),
                             {first->tranNo}));
        EXPECT_EQ(convertedRefusal(mDb, source, *c.side), QString());
        const auto second = convert(mDb, source, c.target, *c.side, context(), &error);
        ASSERT_TRUE(second) << error.toStdString();
        EXPECT_EQ(second->docNo, first->docNo + 1);
        EXPECT_FALSE(convert(mDb, source, c.target, *c.side, context(), &error));

        ASSERT_TRUE(deleteDocument(mDb, second->tranNo, &error)) << error.toStdString();
        EXPECT_TRUE(convert(mDb, source, c.other, *c.side, context(), &error))
            << error.toStdString();
    }

    struct Offer
    {
        int source;
        const Routes *side;
        int target;
    };
    for (const Offer &o : {Offer{DocKind::Quotation, &sale, DocKind::DeliveryChallan},
                           Offer{DocKind::PurchaseOrder, &PurchaseOrderConversion::routes(),
                                 DocKind::InwardGatePass}}) {
        SCOPED_TRACE(o.source);
        const qint64 source = make(o.source);
        QString error;
        const auto first = convert(mDb, source, o.target, *o.side, context(), &error);
        ASSERT_TRUE(first) << error.toStdString();
        EXPECT_EQ(convertedRefusal(mDb, source, *o.side), QString());
        const auto second = convert(mDb, source, o.target, *o.side, context(), &error);
        ASSERT_TRUE(second) << error.toStdString();
        EXPECT_EQ(second->docNo, first->docNo + 1);
    }
}

// A document made from a delivery and cancelled since, the delivery then converted again, does
// not stand again beside the new one: saving it uncancelled is refused, naming both, and writes
// nothing; once the new one is cancelled it may. A quotation's documents stand side by side.
TEST_F(ConvertedOnce, ATargetDoesNotStandAgainBesideItsDeliverysNewOne)
{
    struct Case
    {
        int source;
        const Routes *side;
        int target;
        const char *named; // the delivery and its new document as the refusal names them
    };
    const Routes &sale = SaleConversion::routes();
    const Case cases[] = {
        {DocKind::DeliveryChallan, &sale, DocKind::SaleInvoice,
         "Delivery Challan No. %1, which has since been converted into Sale Invoice No. %2"},
        {DocKind::OutwardGatePass, &sale, DocKind::SalesTaxInvoice,
         "Outward Gate Pass No. %1, which has since been converted into Sales Tax Invoice No. %2"},
        {DocKind::InwardGatePass, &GatePassIn::routes(), DocKind::PurchaseBill,
         "Inward Gate Pass No. %1, which has since been converted into Purchase Bill No. %2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.source);
        const qint64 source = make(c.source);
        QString error;
        const auto first = convert(mDb, source, c.target, *c.side, context(), &error);
        ASSERT_TRUE(first) << error.toStdString();
        ASSERT_TRUE(cancel(first->tranNo));
        const auto second = convert(mDb, source, c.target, *c.side, context(), &error);
        ASSERT_TRUE(second) << error.toStdString();

        const QString before = written();
        error.clear();
        EXPECT_EQ(standAgain(first->tranNo, &error), 0);
        const qint64 sourceNo =
            scalarInt(QStringLiteral("SELECT DocNo FROM Transactions WHERE TranNo = ?"), {source});
        EXPECT_EQ(error, QStringLiteral("This document was made from ")
                             + QString::fromLatin1(c.named).arg(sourceNo).arg(second->docNo)
                             + QStringLiteral(". A delivery is billed once: keep this document "
                                              "cancelled, or cancel or delete that one first."));
        EXPECT_EQ(written(), before);

        ASSERT_TRUE(cancel(second->tranNo));
        EXPECT_EQ(standAgain(first->tranNo, &error), first->tranNo) << error.toStdString();
    }

    const qint64 quotation = make(DocKind::Quotation);
    QString error;
    const auto first = convert(mDb, quotation, DocKind::DeliveryChallan, sale, context(), &error);
    ASSERT_TRUE(first) << error.toStdString();
    ASSERT_TRUE(cancel(first->tranNo));
    ASSERT_TRUE(convert(mDb, quotation, DocKind::DeliveryChallan, sale, context(), &error));
    EXPECT_EQ(standAgain(first->tranNo, &error), first->tranNo) << error.toStdString();
}

// A delivery stands converted while anything made from it stands, through any chain: a challan
// converted into a gate pass and the gate pass into an invoice, the gate pass then cancelled or
// deleted, refuses a further conversion naming the invoice and writes nothing. Once the invoice
// too is cancelled or deleted the challan converts again, and a cancelled first invoice does not
// stand again beside the new one.
TEST_F(ConvertedOnce, ADeliveryStandsConvertedThroughAChainWhateverLinkIsDropped)
{
    struct Case
    {
        const char *name;
        bool passDeleted, invoiceDeleted;
    };
    const Case cases[] = {
        {"pass cancelled, then invoice cancelled", false, false},
        {"pass cancelled, then invoice deleted", false, true},
        {"pass deleted, then invoice cancelled", true, false},
        {"pass deleted, then invoice deleted", true, true},
    };
    const Routes &sale = SaleConversion::routes();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 challan = make(DocKind::DeliveryChallan);
        QString error;
        const auto pass = convert(mDb, challan, DocKind::OutwardGatePass, sale, context(), &error);
        ASSERT_TRUE(pass) << error.toStdString();
        const auto invoice =
            convert(mDb, pass->tranNo, DocKind::SalesTaxInvoice, sale, context(), &error);
        ASSERT_TRUE(invoice) << error.toStdString();
        ASSERT_TRUE(drop(pass->tranNo, c.passDeleted));

        const QString refusal =
            QStringLiteral("This delivery challan has already been converted into Sales Tax "
                           "Invoice No. %1. A converted delivery challan cannot be converted "
                           "again until that document is cancelled or deleted.")
                .arg(invoice->docNo);
        EXPECT_EQ(convertedRefusal(mDb, challan, sale), refusal);
        const QString before = written();
        for (const int kind :
             {DocKind::SalesTaxInvoice, DocKind::SaleInvoice, DocKind::OutwardGatePass}) {
            error.clear();
            EXPECT_FALSE(convert(mDb, challan, kind, sale, context(), &error)) << kind;
            EXPECT_EQ(error, refusal);
        }
        EXPECT_EQ(written(), before);

        ASSERT_TRUE(drop(invoice->tranNo, c.invoiceDeleted));
        EXPECT_EQ(convertedRefusal(mDb, challan, sale), QString());
        const auto again = convert(mDb, challan, DocKind::SaleInvoice, sale, context(), &error);
        ASSERT_TRUE(again) << error.toStdString();
        if (c.invoiceDeleted)
            continue;
        error.clear();
        EXPECT_EQ(standAgain(invoice->tranNo, &error), 0);
        // The refusal names what the invoice was made from as the chain runs now: the cancelled
        // gate pass, or the challan once the pass's deletion passed its conversion on.
        const QString billedOnce = QStringLiteral(
            ". A delivery is billed once: keep this document cancelled, or cancel or delete that "
            "one first.");
        if (c.passDeleted) {
            EXPECT_EQ(error, QStringLiteral("This document was made from Delivery Challan No. %1, "
                                            "which has since been converted into Sale Invoice "
                                            "No. %2")
                                     .arg(docNo(challan))
                                     .arg(again->docNo)
                                 + billedOnce);
        } else {
            EXPECT_EQ(error, QStringLiteral("This document was made from Outward Gate Pass No. "
                                            "%1, and Sale Invoice No. %2, made from Delivery "
                                            "Challan No. %3, stands for the same delivery, "
                                            "Delivery Challan No. %3")
                                     .arg(pass->docNo)
                                     .arg(again->docNo)
                                     .arg(docNo(challan))
                                 + billedOnce);
        }
    }
}

// A challan billed by an invoice, the invoice then sent out under a challan and a gate pass: each
// of the two, edited (its vehicle) and saved through its entry as its window saves it (Save, and
// Print, which saves first), is saved, for an edit bills nothing again. Cancelled, it saves; saved
// uncancelled while the other stands it is refused, naming the delivery and the other, and
// nothing is written.
TEST_F(ConvertedOnce, ADocumentOfAChainIsEditedAndOnlyItsUncancelWeighsTheOthers)
{
    const Routes &sale = SaleConversion::routes();
    const qint64 challan = make(DocKind::DeliveryChallan);
    QString error;
    const auto invoice = convert(mDb, challan, DocKind::SalesTaxInvoice, sale, context(), &error);
    ASSERT_TRUE(invoice) << error.toStdString();
    const auto sentChallan =
        convert(mDb, invoice->tranNo, DocKind::DeliveryChallan, sale, context(), &error);
    ASSERT_TRUE(sentChallan) << error.toStdString();
    const auto sentPass =
        convert(mDb, invoice->tranNo, DocKind::OutwardGatePass, sale, context(), &error);
    ASSERT_TRUE(sentPass) << error.toStdString();

    // The document loaded again as its window loads it, changed, checked and saved.
    const auto saveAgain = [this](qint64 tranNo, const std::function<void(Challan::Values &)> &edit,
                                  QString *error) -> bool {
        std::optional<Challan::Values> v = TestData::storedDelivery(mDb, tranNo, error);
        if (!v)
            return false;
        edit(*v);
        const Challan::Kind &kind = *Challan::kindOf(scalarInt(
            QStringLiteral("SELECT TranType FROM Transactions WHERE TranNo = ?"), {tranNo}));
        Challan::Inputs in;
        in.scope = {mWhere.fyId, mWhere.companyId};
        in.docNoText = QString::number(v->docNo);
        in.loadedTranNo = tranNo;
        in.fyStart = mWhere.fyStart;
        in.fyEnd = mWhere.fyEnd;
        in.locationValid = true;
        const SaveCheck checked = Challan::check(kind, mDb, *v, in);
        if (checked.refused()) {
            *error = checked.refusal;
            return false;
        }
        return bool(Challan::save(kind, mDb, *v, context(), std::nullopt, error));
    };
    struct Case
    {
        const char *name;
        qint64 edited, other;
        const char *otherNamed; // the other as the refusal names it, number aside
    };
    const Case cases[] = {
        {"the challan", sentChallan->tranNo, sentPass->tranNo, "Outward Gate Pass No. "},
        {"the gate pass", sentPass->tranNo, sentChallan->tranNo, "Delivery Challan No. "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString vehicle = QStringLiteral("LEA-%1").arg(c.edited);
        error.clear();
        EXPECT_TRUE(saveAgain(
            c.edited, [&](Challan::Values &v) { v.vehicle = vehicle; }, &error))
            << error.toStdString();
        EXPECT_EQ(TestData::storedDelivery(mDb, c.edited)->vehicle, vehicle);

        error.clear();
        ASSERT_TRUE(saveAgain(
            c.edited, [](Challan::Values &v) { v.cancel = true; }, &error))
            << error.toStdString();
        const QString before = written();
        error.clear();
        EXPECT_FALSE(saveAgain(
            c.edited,
            [](Challan::Values &v) {
                v.cancel = false;
                v.vehicle = QStringLiteral("again");
            },
            &error));
        // Named as the chain runs: both were made from the invoice, which was made from the
        // challan.
        EXPECT_EQ(error,
                  QStringLiteral("This document was made from Sales Tax Invoice No. %1, which "
                                 "was also converted into %2; both carry the goods of Delivery "
                                 "Challan No. %3. A delivery is billed once: keep this document "
                                 "cancelled, or cancel or delete that one first.")
                      .arg(invoice->docNo)
                      .arg(QString::fromLatin1(c.otherNamed) + QString::number(docNo(c.other)))
                      .arg(docNo(challan)));
        EXPECT_EQ(written(), before);
        EXPECT_EQ(standAgain(c.edited, &error), 0);

        // It stands again once the other is cancelled; both are then put back standing for the
        // next case.
        ASSERT_TRUE(cancel(c.other));
        error.clear();
        EXPECT_TRUE(saveAgain(
            c.edited, [](Challan::Values &v) { v.cancel = false; }, &error))
            << error.toStdString();
        ASSERT_TRUE(mDb.exec(QStringLiteral("UPDATE Transactions SET Cancel = 0 WHERE TranNo = ?"),
                             {c.other}));
    }
}

// One sale's goods leave stock once, through any chain of conversions: where a standing document
// of the sale takes the goods out already (the challan the invoice was made from, directly or
// through a link since cancelled or deleted, a challan or gate pass made from the invoice before,
// or the invoice itself, saved when invoices moved stock), a conversion into a document of that
// document's kind that the company's setting would keep in stock is a second delivery: refused,
// naming it, and nothing is written; into a document of another kind it is written kept out of
// stock, carrying or billing what went out. Saving such a document uncancelled beside another
// taker is refused too. A quotation's conversions are separate supplies.
TEST_F(ConvertedOnce, OneSalesGoodsLeaveStockOnceThroughAnyChain)
{
    const Routes &sale = SaleConversion::routes();
    const auto keptOut = [this](qint64 tranNo) {
        ASSERT_TRUE(mDb.exec(
            QStringLiteral("UPDATE Transactions SET InvLedger = 1 WHERE TranNo = ?"), {tranNo}));
    };
    // Each document of the chain carries all of the sale's goods: nothing is still to go.
    const auto goneOut = [](const QString &taker) -> QString {
        return QStringLiteral("The goods of this sale have already gone out of stock under ")
               + taker
               + QStringLiteral(", and a sale's goods go out once. To send all of them under "
                                "another document, cancel or delete that one first.");
    };
    // The conversions of source into a challan and a gate pass that the setting would keep in
    // stock: into the taker's kind refused, naming it, writing nothing; into the other kind
    // written kept out of stock.
    const auto refusedOut = [&](qint64 source, int takerKind, const QString &taker) {
        for (const int kind : {DocKind::DeliveryChallan, DocKind::OutwardGatePass}) {
            SCOPED_TRACE(kind);
            const QString before = written();
            QString error;
            const auto converted = convert(mDb, source, kind, sale, context(false), &error);
            if (kind == takerKind) {
                EXPECT_FALSE(converted);
                EXPECT_EQ(error, goneOut(taker));
                EXPECT_EQ(written(), before);
                continue;
            }
            ASSERT_TRUE(converted) << error.toStdString();
            EXPECT_EQ(scalarInt(QStringLiteral("SELECT InvLedger FROM Transactions "
                                               "WHERE TranNo = ?"),
                                {converted->tranNo}),
                      1);
        }
    };

    // The challan took the goods out; the invoice made from it (kept out) is then delivered.
    struct Link
    {
        const char *name;
        bool throughPass, passDeleted;
    };
    for (const Link &l : {Link{"made from the challan", false, false},
                          Link{"through a gate pass since cancelled", true, false},
                          Link{"through a gate pass since deleted", true, true}}) {
        SCOPED_TRACE(l.name);
        const qint64 challan = make(DocKind::DeliveryChallan);
        QString error;
        qint64 from = challan;
        if (l.throughPass) {
            const auto pass =
                convert(mDb, challan, DocKind::OutwardGatePass, sale, context(), &error);
            ASSERT_TRUE(pass) << error.toStdString();
            from = pass->tranNo;
        }
        const auto invoice = convert(mDb, from, DocKind::SalesTaxInvoice, sale, context(), &error);
        ASSERT_TRUE(invoice) << error.toStdString();
        if (l.throughPass) {
            ASSERT_TRUE(drop(from, l.passDeleted));
        }
        refusedOut(invoice->tranNo, DocKind::DeliveryChallan,
                   documentName(DocKind::DeliveryChallan, docNo(challan)));
        // A gate pass kept out of stock carries the goods' paper only.
        EXPECT_TRUE(
            convert(mDb, invoice->tranNo, DocKind::OutwardGatePass, sale, context(), &error))
            << error.toStdString();
        // Once the challan is cancelled the invoice's goods go out under a challan of its own.
        ASSERT_TRUE(cancel(challan));
        EXPECT_TRUE(
            convert(mDb, invoice->tranNo, DocKind::DeliveryChallan, sale, context(false), &error))
            << error.toStdString();
    }

    // An invoice typed first (kept out) delivered twice: the second delivery is refused while
    // the first stands; once it is cancelled the second goes out, and the first then stays
    // cancelled until the second is gone.
    {
        const qint64 invoice = make(DocKind::SalesTaxInvoice);
        keptOut(invoice);
        QString error;
        const auto first =
            convert(mDb, invoice, DocKind::DeliveryChallan, sale, context(false), &error);
        ASSERT_TRUE(first) << error.toStdString();
        refusedOut(invoice, DocKind::DeliveryChallan,
                   documentName(DocKind::DeliveryChallan, first->docNo));
        ASSERT_TRUE(cancel(first->tranNo));
        const auto second =
            convert(mDb, invoice, DocKind::OutwardGatePass, sale, context(false), &error);
        ASSERT_TRUE(second) << error.toStdString();
        const QString before = written();
        error.clear();
        EXPECT_EQ(standAgain(first->tranNo, &error), 0);
        EXPECT_EQ(error, QStringLiteral("The goods of this sale have already gone out of stock "
                                        "under Outward Gate Pass No. %1, and a sale's goods go "
                                        "out once: keep this document cancelled, or cancel or "
                                        "delete that one first.")
                             .arg(second->docNo));
        EXPECT_EQ(written(), before);
        ASSERT_TRUE(drop(second->tranNo, true));
        EXPECT_EQ(standAgain(first->tranNo, &error), first->tranNo) << error.toStdString();
    }

    // An invoice saved while invoices moved stock took its goods out itself: its challan and
    // gate pass carry them, kept out of stock.
    {
        mWhere.date = mWhere.date.addDays(1); // a day of its own: not the tax invoice's number
        const qint64 invoice = make(DocKind::SaleInvoice);
        refusedOut(invoice, DocKind::SaleInvoice,
                   documentName(DocKind::SaleInvoice, docNo(invoice)));
    }

    // A quotation's challans are part deliveries, each a sale of its own.
    {
        const qint64 quotation = make(DocKind::Quotation);
        QString error;
        const auto part1 =
            convert(mDb, quotation, DocKind::DeliveryChallan, sale, context(false), &error);
        ASSERT_TRUE(part1) << error.toStdString();
        const auto part2 =
            convert(mDb, quotation, DocKind::DeliveryChallan, sale, context(false), &error);
        ASSERT_TRUE(part2) << error.toStdString();
        const auto invoice =
            convert(mDb, part2->tranNo, DocKind::SaleInvoice, sale, context(), &error);
        ASSERT_TRUE(invoice) << error.toStdString();
        refusedOut(invoice->tranNo, DocKind::DeliveryChallan,
                   documentName(DocKind::DeliveryChallan, part2->docNo));
    }
}

// A challan or a gate pass saved while its own kind moved stock, the company's setting since
// moved to the target's kind (from challans to invoices or to gate passes, from gate passes to
// invoices): it took its goods out itself and keeps doing so through the save that converts it;
// the target, of another group, bills or carries what was delivered and is written kept out of
// stock. The goods go out once, under the source.
TEST_F(ConvertedOnce, ASourceSavedUnderAnEarlierSettingKeepsItsGoodsOutThroughItsConversion)
{
    using SaleConversion::Target;
    struct Case
    {
        int source;
        Target target;
    };
    const Routes &sale = SaleConversion::routes();
    for (const Case &c : {Case{DocKind::DeliveryChallan, Target::SalesTaxInvoice},
                          Case{DocKind::DeliveryChallan, Target::OutwardGatePass},
                          Case{DocKind::OutwardGatePass, Target::InvoiceWithoutTax}}) {
        const int targetKind = SaleConversion::kindOf(c.target);
        SCOPED_TRACE(std::to_string(c.source) + " into " + std::to_string(targetKind));
        const qint64 source = make(c.source);
        const auto invLedger = [this](qint64 tranNo) {
            return scalarInt(QStringLiteral("SELECT InvLedger FROM Transactions WHERE TranNo = ?"),
                             {tranNo});
        };
        ASSERT_EQ(invLedger(source), 0) << "saved while its kind moved stock";
        const Route *route = sale.find(c.source, targetKind);
        ASSERT_NE(route, nullptr);
        const std::optional<StockMark::Mark> mark = targetMark(mDb, source, *route, context(false));
        ASSERT_TRUE(mark);
        EXPECT_EQ(mark->refusal, QString());
        EXPECT_TRUE(mark->keptOut);

        QString error;
        std::optional<Challan::Values> v = TestData::storedDelivery(mDb, source, &error);
        ASSERT_TRUE(v) << error.toStdString();
        // The source's kind no longer moves stock under the setting its window now states.
        const auto saved =
            Challan::save(*Challan::kindOf(c.source), mDb, *v, context(true),
                          SaleConversion::Request{c.target, false, std::nullopt, true}, &error);
        ASSERT_TRUE(saved) << error.toStdString();
        ASSERT_TRUE(saved->converted);
        EXPECT_EQ(invLedger(source), 0);
        EXPECT_EQ(invLedger(saved->converted->tranNo), 1);
    }
}

// A stored document of a sale saved again, not converted, through its kind's core entry as its
// window saves it: a price corrected, a batch its item never had given, or the cancel mark
// cleared; checked and saved under the company's stock setting (its stored code: 23 takes goods
// out at invoices, 22 at challans, 21 at gate passes). Every stored document keeps the stock mark
// its first save wrote, whatever the setting now says, a sale alone and an un-cancel too, and its
// check weighs that mark: the sale's goods go out once, neither twice nor never.
TEST_F(ConvertedOnce, ASavedDocumentOfASaleKeepsItsStockMarkWhateverTheSettingNowSays)
{
    const Routes &sale = SaleConversion::routes();
    enum class Edit { Price, UnknownBatch, Uncancel };
    const auto saveAgain = [this](qint64 tranNo, int setting, Edit edit, QString *error) {
        const StockMovementFlags flags = StockMovementFlags::fromStored(setting);
        const int kind = scalarInt(
            QStringLiteral("SELECT TranType FROM Transactions WHERE TranNo = ?"), {tranNo});
        const auto edited = [edit](QList<TradingLine> &lines, bool &cancel) {
            TradingLine &line = lines[0];
            if (edit == Edit::Price) {
                line.amounts.rate = 90000;
                LineAmounts(line.amounts);
            }
            if (edit == Edit::UnknownBatch)
                line.batchNo = QStringLiteral("NEW-1");
            if (edit == Edit::Uncancel)
                cancel = false;
        };
        const auto inputs = [&]<typename Inputs>(Inputs in, qint64 docNo) {
            in.scope = {mWhere.fyId, mWhere.companyId};
            in.docNoText = QString::number(docNo);
            in.loadedTranNo = tranNo;
            in.fyStart = mWhere.fyStart;
            in.fyEnd = mWhere.fyEnd;
            in.locationValid = true;
            in.movesStock = flags.moves(kind);
            return in;
        };
        const auto passed = [error](const SaveCheck &check) {
            if (check.refused())
                *error = check.refusal;
            return !check.refused();
        };
        if (kind == DocKind::SalesTaxInvoice || kind == DocKind::SaleInvoice) {
            std::optional<SaleInvoice::Values> v = TestData::storedInvoice(mDb, tranNo, error);
            if (!v)
                return false;
            edited(v->lines, v->cancel);
            return passed(SaleInvoice::check(mDb, *v, inputs(SaleInvoice::Inputs{}, v->docNo)))
                   && SaleInvoice::save(mDb, *v, context(flags.keptOut(kind)), std::nullopt, error);
        }
        std::optional<Challan::Values> v = TestData::storedDelivery(mDb, tranNo, error);
        if (!v)
            return false;
        edited(v->lines, v->cancel);
        const Challan::Kind &shape = *Challan::kindOf(kind);
        return passed(Challan::check(shape, mDb, *v, inputs(Challan::Inputs{}, v->docNo)))
               && Challan::save(shape, mDb, *v, context(flags.keptOut(kind)), std::nullopt, error);
    };
    const auto onHand = [this] {
        return CountingRules::stockOnHand(mDb, {mWhere.fyId, mWhere.companyId},
                                          QString::fromLatin1(DocumentMakers::ItemCode))
            .value_or(-1e9);
    };
    const auto mark = [this](qint64 tranNo) {
        return scalarInt(QStringLiteral("SELECT InvLedger FROM Transactions WHERE TranNo = ?"),
                         {tranNo});
    };

    // A sale as an earlier setting left it: the challan typed took the goods out, the invoice
    // made from it kept them out, and so did the gate pass made from that (when asked).
    struct Sale
    {
        qint64 challan = 0, invoice = 0, pass = 0;
    };
    const auto madeFromAChallan = [&](bool pass) {
        Sale made;
        made.challan = make(DocKind::DeliveryChallan);
        QString error;
        const auto invoice =
            convert(mDb, made.challan, DocKind::SalesTaxInvoice, sale, context(), &error);
        EXPECT_TRUE(invoice) << error.toStdString();
        made.invoice = invoice ? invoice->tranNo : 0;
        if (pass && invoice) {
            const auto sent =
                convert(mDb, made.invoice, DocKind::OutwardGatePass, sale, context(), &error);
            EXPECT_TRUE(sent) << error.toStdString();
            made.pass = sent ? sent->tranNo : 0;
        }
        return made;
    };
    // The other challan carries all of the sale's goods: nothing is still to go.
    const auto goneOutUnderChallan = [this](qint64 challan) {
        return QStringLiteral("The goods of this sale have already gone out of stock under "
                              "Delivery Challan No. %1, and a sale's goods go out once: keep this "
                              "document cancelled, or cancel or delete that one first.")
            .arg(docNo(challan));
    };

    struct Case
    {
        const char *name;
        std::function<qint64(QString *refusal)> saved; // the document, and what refuses it
        int setting;
        Edit edit;
        int mark;      // its stock mark once saved
        double onHand; // what the save changes the item's stock on hand by
    };
    const Case cases[] = {
        {"an invoice made from a challan, once invoices move stock",
         [&](QString *) { return madeFromAChallan(false).invoice; }, 23, Edit::Price, 1, 0},
        {"the challan an invoice was made from, once invoices move stock",
         [&](QString *) { return madeFromAChallan(false).challan; }, 23, Edit::Price, 0, 0},
        {"a gate pass of a chain whose middle invoice is cancelled, once gate passes move stock",
         [&](QString *) {
             const Sale made = madeFromAChallan(true);
             EXPECT_TRUE(cancel(made.invoice));
             return made.pass;
         },
         21, Edit::Price, 1, 0},
        {"a challan alone, once invoices move stock",
         [&](QString *) { return make(DocKind::DeliveryChallan); }, 23, Edit::Price, 0, 0},
        {"an invoice alone, once challans move stock",
         [&](QString *) {
             mWhere.date = mWhere.date.addDays(1); // a day of its own: no other kind's number
             return make(DocKind::SalesTaxInvoice);
         },
         22, Edit::Price, 0, 0},
        {"an invoice kept out given a batch its item never had, once invoices move stock",
         [&](QString *) { return madeFromAChallan(false).invoice; }, 23, Edit::UnknownBatch, 1, 0},
        {"a challan that took the goods out given a batch its item never had, once invoices "
         "move stock",
         [&](QString *refusal) {
             *refusal = TradingChecks::unknownBatchMessage(
                 1, QString::fromLatin1(DocumentMakers::ItemCode), QStringLiteral("Widget"),
                 QStringLiteral("NEW-1"));
             return madeFromAChallan(false).challan;
         },
         23, Edit::UnknownBatch, 0, 0},
        {"an invoice made from a challan, cancelled, saved uncancelled once invoices move stock",
         [&](QString *) {
             const Sale made = madeFromAChallan(false);
             EXPECT_TRUE(cancel(made.invoice));
             return made.invoice;
         },
         23, Edit::Uncancel, 1, 0},
        {"the challan an invoice was made from, cancelled, the invoice delivered by another, "
         "saved uncancelled",
         [&](QString *refusal) {
             const Sale made = madeFromAChallan(false);
             EXPECT_TRUE(cancel(made.challan));
             QString error;
             const auto again =
                 convert(mDb, made.invoice, DocKind::DeliveryChallan, sale, context(false), &error);
             EXPECT_TRUE(again) << error.toStdString();
             *refusal = goneOutUnderChallan(again ? again->tranNo : 0);
             return made.challan;
         },
         22, Edit::Uncancel, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString refusal;
        const qint64 tranNo = c.saved(&refusal);
        ASSERT_NE(tranNo, 0);
        const double before = onHand();
        const QString rows = written();
        QString error;
        const bool saved = saveAgain(tranNo, c.setting, c.edit, &error);
        EXPECT_EQ(error, refusal);
        if (!refusal.isEmpty()) {
            EXPECT_FALSE(saved);
            EXPECT_EQ(written(), rows);
            continue;
        }
        EXPECT_TRUE(saved);
        EXPECT_EQ(mark(tranNo), c.mark);
        EXPECT_DOUBLE_EQ(onHand() - before, c.onHand);
    }

    // Whether the document's sale has other documents cannot be read: the probe cannot tell, and
    // says so with the engine's text, for the kinds' checks and saves to refuse with.
    const qint64 invoice = madeFromAChallan(false).invoice;
    ASSERT_TRUE(mDb.exec(QStringLiteral("ALTER TABLE ConvertedDocuments RENAME TO GoneConverted")));
    QString error;
    EXPECT_FALSE(
        StockMark::ofTarget(mDb, invoice, DocKind::DeliveryChallan, false, {}, {}, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("ConvertedDocuments"))) << error.toStdString();
}

// A delivery made from an invoice or a bill is billed by it: converted into an invoice or a bill
// it is refused, naming that document, and nothing is written, while the document is on file,
// cancelled or not (un-cancelled it bills again: the refusal then says so, and how to bill the
// goods); once it is deleted the delivery converts. A
// challan made from an invoice still converts into a gate pass, which is as billed as the
// challan, through the challan deleted too.
TEST_F(ConvertedOnce, ADeliveryMadeFromAnInvoiceIsAlreadyBilled)
{
    struct Case
    {
        int bill, delivery;
        const Routes *making; // the bill's side, which makes the delivery
        const Routes *side;   // the delivery's
        int into;
        const char *deliveryName, *billName; // as the refusal names them
    };
    const Routes &sale = SaleConversion::routes();
    const Routes billing = purchasing();
    const Case cases[] = {
        {DocKind::SalesTaxInvoice, DocKind::DeliveryChallan, &sale, &sale, DocKind::SaleInvoice,
         "delivery challan", "Sales Tax Invoice No. "},
        {DocKind::SaleInvoice, DocKind::OutwardGatePass, &sale, &sale, DocKind::SalesTaxInvoice,
         "outward gate pass", "Invoice (Non Tax) No. "},
        {DocKind::PurchaseTaxBill, DocKind::InwardGatePass, &billing, &GatePassIn::routes(),
         DocKind::PurchaseBill, "gate pass", "Purchase Tax Bill No. "},
    };
    const QString billedOnce = QStringLiteral(
        " A delivery is billed once: it cannot be converted into another invoice or bill.");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.delivery);
        const qint64 bill = make(c.bill);
        QString error;
        const auto delivery = convert(mDb, bill, c.delivery, *c.making, context(), &error);
        ASSERT_TRUE(delivery) << error.toStdString();
        const QString deliveryName = QString::fromLatin1(c.deliveryName);
        const QString billName = QString::fromLatin1(c.billName) + QString::number(docNo(bill));
        const QString refusal = QStringLiteral("This ") + deliveryName
                                + QStringLiteral(" was made from ") + billName
                                + QStringLiteral(" and is already billed.") + billedOnce;
        EXPECT_EQ(convertedRefusal(mDb, delivery->tranNo, *c.side, nullptr, c.into), refusal);
        for (const bool cancelled : {false, true}) {
            if (cancelled) {
                ASSERT_TRUE(cancel(bill));
            }
            const QString before = written();
            error.clear();
            EXPECT_FALSE(convert(mDb, delivery->tranNo, c.into, *c.side, context(), &error));
            EXPECT_EQ(error, !cancelled ? refusal
                                        : QStringLiteral("This ") + deliveryName
                                              + QStringLiteral(" was made from ") + billName
                                              + QStringLiteral(", which is cancelled; while it is "
                                                               "on file it stands as this ")
                                              + deliveryName
                                              + QStringLiteral("'s bill. To bill the goods, "
                                                               "un-cancel ")
                                              + billName
                                              + QStringLiteral(", or delete it and convert this ")
                                              + deliveryName + u'.');
            EXPECT_EQ(written(), before);
        }
        ASSERT_TRUE(drop(bill, true));
        EXPECT_TRUE(convert(mDb, delivery->tranNo, c.into, *c.side, context(), &error))
            << error.toStdString();
    }

    const qint64 invoice = make(DocKind::SalesTaxInvoice);
    QString error;
    const auto challan = convert(mDb, invoice, DocKind::DeliveryChallan, sale, context(), &error);
    ASSERT_TRUE(challan) << error.toStdString();
    const auto pass =
        convert(mDb, challan->tranNo, DocKind::OutwardGatePass, sale, context(), &error);
    ASSERT_TRUE(pass) << error.toStdString();
    const QString refusal =
        QStringLiteral(
            "This outward gate pass was made from Sales Tax Invoice No. %1 and is already billed.")
            .arg(docNo(invoice))
        + billedOnce;
    for (const bool challanDeleted : {false, true}) {
        SCOPED_TRACE(challanDeleted ? "challan deleted" : "challan stands");
        if (challanDeleted) {
            ASSERT_TRUE(drop(challan->tranNo, true));
        }
        error.clear();
        EXPECT_FALSE(convert(mDb, pass->tranNo, DocKind::SalesTaxInvoice, sale, context(), &error));
        EXPECT_EQ(error, refusal);
    }
}

// An invoice's challan and gate pass, which carry the same goods, stay one chain once the invoice
// is deleted (they are joined through it): the challan billed again, the gate pass is refused
// another bill, naming the new one, and nothing is written; with that bill cancelled the gate pass
// is billed, and the first bill is then refused its un-cancel. A gate pass billed, its bill
// cancelled and the pass billed again, then deleted: the two bills are one chain, and the first
// stands again only once the second is cancelled.
TEST_F(ConvertedOnce, ADeliveryJoinedThroughADeletedBillIsBilledOnce)
{
    struct Case
    {
        int bill;
        const Routes *making;   // the bill's side, which makes its deliveries
        int first, second;      // the deliveries
        const Routes *side;     // the deliveries'
        int into, intoAgain;    // the new bills
        const char *name;       // the second delivery as the refusal names it
        const char *billedName; // the first's new bill as the second's refusal names it
    };
    const Routes &sale = SaleConversion::routes();
    const Case cases[] = {
        {DocKind::SalesTaxInvoice, &sale, DocKind::DeliveryChallan, DocKind::OutwardGatePass, &sale,
         DocKind::SalesTaxInvoice, DocKind::SaleInvoice, "outward gate pass",
         "Sales Tax Invoice No. "},
        {DocKind::SaleInvoice, &sale, DocKind::OutwardGatePass, DocKind::DeliveryChallan, &sale,
         DocKind::SaleInvoice, DocKind::SalesTaxInvoice, "delivery challan",
         "Invoice (Non Tax) No. "},
    };
    const QString billedTwice = QStringLiteral(
        "The goods this document bills are billed by %1 already. A delivery is billed once: keep "
        "this document cancelled, or cancel or delete that one first.");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bill);
        const qint64 bill = make(c.bill);
        QString error;
        const auto first = convert(mDb, bill, c.first, *c.making, context(), &error);
        ASSERT_TRUE(first) << error.toStdString();
        const auto second = convert(mDb, bill, c.second, *c.making, context(), &error);
        ASSERT_TRUE(second) << error.toStdString();
        ASSERT_TRUE(drop(bill, true));
        const auto billed = convert(mDb, first->tranNo, c.into, *c.side, context(), &error);
        ASSERT_TRUE(billed) << error.toStdString();

        const QString refusal =
            QStringLiteral("This ") + QString::fromLatin1(c.name)
            + QStringLiteral(" carries the goods of ") + QString::fromLatin1(c.billedName)
            + QString::number(billed->docNo)
            + QStringLiteral(" and is already billed. A delivery is billed once: it cannot be "
                             "converted into another invoice or bill.");
        EXPECT_EQ(convertedRefusal(mDb, second->tranNo, *c.side, nullptr, c.intoAgain), refusal);
        const QString before = written();
        error.clear();
        EXPECT_FALSE(convert(mDb, second->tranNo, c.intoAgain, *c.side, context(), &error));
        EXPECT_EQ(error, refusal);
        EXPECT_EQ(written(), before);

        ASSERT_TRUE(cancel(billed->tranNo));
        const auto again = convert(mDb, second->tranNo, c.intoAgain, *c.side, context(), &error);
        ASSERT_TRUE(again) << error.toStdString();
        error.clear();
        EXPECT_EQ(standAgain(billed->tranNo, &error), 0);
        EXPECT_EQ(error, billedTwice.arg(documentName(c.intoAgain, again->docNo)));
    }

    const Routes &side = GatePassIn::routes();
    const qint64 pass = make(DocKind::InwardGatePass);
    QString error;
    const auto first = convert(mDb, pass, DocKind::PurchaseTaxBill, side, context(), &error);
    ASSERT_TRUE(first) << error.toStdString();
    ASSERT_TRUE(cancel(first->tranNo));
    const auto second = convert(mDb, pass, DocKind::PurchaseTaxBill, side, context(), &error);
    ASSERT_TRUE(second) << error.toStdString();
    ASSERT_TRUE(drop(pass, true));
    error.clear();
    EXPECT_EQ(standAgain(first->tranNo, &error), 0);
    EXPECT_EQ(error, billedTwice.arg(documentName(DocKind::PurchaseTaxBill, second->docNo)));
    ASSERT_TRUE(cancel(second->tranNo));
    EXPECT_EQ(standAgain(first->tranNo, &error), first->tranNo) << error.toStdString();
}

// Two deliveries of one kind made from one invoice or bill are parts of it, different goods: once
// it is deleted, each is billed once. The first part billed, the second converts into a bill too,
// at the button and in the write, and the first bill, cancelled, stands again beside the second.
// A delivery of another kind made from the invoice (a gate pass beside its two challans) carries
// the goods of both: it is refused another bill, naming the latest. The same where the invoice
// was made from a challan and deleted, so that its parts passed to the challan.
TEST_F(ConvertedOnce, PartsOfADeletedInvoiceAreBilledEachOnce)
{
    struct Case
    {
        int bill;
        const Routes *making; // the bill's side, which makes its deliveries
        int part;             // the kind of its two parts
        const Routes *side;   // the parts'
        int into;             // the parts' bills
        int other;            // a delivery of another kind made from the bill; 0: none
        const char *otherName, *billedName; // the other and the bills as its refusal names them
    };
    const Routes &sale = SaleConversion::routes();
    const Routes billing = purchasing();
    const Case cases[] = {
        {DocKind::SalesTaxInvoice, &sale, DocKind::DeliveryChallan, &sale, DocKind::SalesTaxInvoice,
         DocKind::OutwardGatePass, "outward gate pass", "Sales Tax Invoice No. "},
        {DocKind::SaleInvoice, &sale, DocKind::OutwardGatePass, &sale, DocKind::SaleInvoice,
         DocKind::DeliveryChallan, "delivery challan", "Invoice (Non Tax) No. "},
        {DocKind::PurchaseTaxBill, &billing, DocKind::InwardGatePass, &GatePassIn::routes(),
         DocKind::PurchaseBill, 0, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bill);
        mWhere.date = mWhere.date.addDays(1); // no invoice of another kind of its number and day
        const qint64 bill = make(c.bill);
        QString error;
        const auto first = convert(mDb, bill, c.part, *c.making, context(), &error);
        ASSERT_TRUE(first) << error.toStdString();
        const auto second = convert(mDb, bill, c.part, *c.making, context(), &error);
        ASSERT_TRUE(second) << error.toStdString();
        const auto other = c.other ? convert(mDb, bill, c.other, *c.making, context(), &error)
                                   : std::optional<Converted>();
        ASSERT_TRUE(!c.other || other) << error.toStdString();
        ASSERT_TRUE(drop(bill, true));

        const auto billed = convert(mDb, first->tranNo, c.into, *c.side, context(), &error);
        ASSERT_TRUE(billed) << error.toStdString();
        EXPECT_EQ(convertedRefusal(mDb, second->tranNo, *c.side, nullptr, c.into), QString());
        error.clear();
        const auto again = convert(mDb, second->tranNo, c.into, *c.side, context(), &error);
        ASSERT_TRUE(again) << error.toStdString();
        ASSERT_TRUE(cancel(billed->tranNo));
        error.clear();
        EXPECT_EQ(standAgain(billed->tranNo, &error), billed->tranNo) << error.toStdString();

        if (!c.other)
            continue;
        const QString before = written();
        error.clear();
        EXPECT_FALSE(convert(mDb, other->tranNo, c.into, *c.side, context(), &error));
        EXPECT_EQ(error, QStringLiteral("This ") + QString::fromLatin1(c.otherName)
                             + QStringLiteral(" carries the goods of ")
                             + QString::fromLatin1(c.billedName) + QString::number(again->docNo)
                             + QStringLiteral(" and is already billed. A delivery is billed "
                                              "once: it cannot be converted into another "
                                              "invoice or bill."));
        EXPECT_EQ(written(), before);
    }

    // A challan billed by an invoice, the invoice sent out in two parts under challans and then
    // deleted: its parts pass to the challan, and stay parts. Each is billed once, and a part
    // cancelled stands again beside the other and its bill.
    const qint64 challan = make(DocKind::DeliveryChallan);
    QString error;
    const auto invoice = convert(mDb, challan, DocKind::SalesTaxInvoice, sale, context(), &error);
    ASSERT_TRUE(invoice) << error.toStdString();
    qint64 parts[2] = {};
    for (qint64 &part : parts) {
        const auto made =
            convert(mDb, invoice->tranNo, DocKind::DeliveryChallan, sale, context(), &error);
        ASSERT_TRUE(made) << error.toStdString();
        part = made->tranNo;
    }
    ASSERT_TRUE(drop(invoice->tranNo, true));
    for (const qint64 part : parts) {
        error.clear();
        EXPECT_TRUE(convert(mDb, part, DocKind::SalesTaxInvoice, sale, context(), &error))
            << error.toStdString();
    }
    ASSERT_TRUE(cancel(parts[0]));
    error.clear();
    EXPECT_EQ(standAgain(parts[0], &error), parts[0]) << error.toStdString();
}

// A file of an earlier version kept no conversion's origin: those of its conversions from a
// source nothing converted from was deleted are taken as they stand when it is opened, so that a
// challan of an invoice billing a challan, cancelled, is still refused its un-cancel beside the
// invoice's gate pass. Where a document between was deleted, whether a bill of the chain bills a
// delivery's goods cannot be told: its conversion into a bill, and a bill's un-cancel, are
// refused saying so and what to do, and nothing is written.
TEST_F(ConvertedOnce, AnOlderFilesConversionsAreWeighedWhereTheyTell)
{
    const Routes &sale = SaleConversion::routes();
    QString error;
    const auto made = [&](qint64 source, int kind) -> qint64 {
        error.clear();
        const auto converted = convert(mDb, source, kind, sale, context(), &error);
        return converted ? converted->tranNo : 0;
    };
    const qint64 delivered = make(DocKind::DeliveryChallan);
    const qint64 kept = made(delivered, DocKind::SalesTaxInvoice);
    const qint64 keptChallan = made(kept, DocKind::DeliveryChallan);
    const qint64 keptPass = made(kept, DocKind::OutwardGatePass);
    ASSERT_TRUE(kept && keptChallan && keptPass) << error.toStdString();
    ASSERT_TRUE(cancel(keptChallan));
    const qint64 deleted = make(DocKind::SalesTaxInvoice);
    const qint64 challan = made(deleted, DocKind::DeliveryChallan);
    const qint64 pass = made(deleted, DocKind::OutwardGatePass);
    ASSERT_TRUE(drop(deleted, true));
    const qint64 billed = made(challan, DocKind::SalesTaxInvoice);
    ASSERT_TRUE(challan && pass && billed) << error.toStdString();
    ASSERT_EQ(made(pass, DocKind::SaleInvoice), 0) << "the gate pass carries the challan's goods";
    ASSERT_TRUE(cancel(billed));
    const qint64 billedAgain = made(pass, DocKind::SaleInvoice);
    ASSERT_GT(billedAgain, 0) << error.toStdString();

    // The same file as an earlier version left it, opened.
    ASSERT_TRUE(mDb.exec(QStringLiteral("DROP TABLE ConversionOrigins")));
    const QString path = mDb.filePath();
    mDb.close();
    ASSERT_TRUE(mDb.open(path, &mError)) << mError.toStdString();
    EXPECT_EQ(scalarText(QStringLiteral("SELECT group_concat(TargetTranNo || '<' || SourceTranNo, "
                                        "' ') FROM (SELECT * FROM ConversionOrigins "
                                        "ORDER BY TargetTranNo)")),
              QStringLiteral("%1<%2 %3<%1 %4<%1 %5<%6 %7<%8")
                  .arg(kept)
                  .arg(delivered)
                  .arg(keptChallan)
                  .arg(keptPass)
                  .arg(billed)
                  .arg(challan)
                  .arg(billedAgain)
                  .arg(pass))
        << "the conversions from the deleted invoice are not known";
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT TargetType * 100 + SourceType FROM "
                                       "ConversionOrigins WHERE TargetTranNo = ?"),
                        {keptPass}),
              DocKind::OutwardGatePass * 100 + DocKind::SalesTaxInvoice);

    error.clear();
    EXPECT_EQ(standAgain(keptChallan, &error), 0);
    EXPECT_EQ(error, QStringLiteral("This document was made from Sales Tax Invoice No. %1, which "
                                    "was also converted into Outward Gate Pass No. %2; both carry "
                                    "the goods of Delivery Challan No. %3. A delivery is billed "
                                    "once: keep this document cancelled, or cancel or delete that "
                                    "one first.")
                         .arg(docNo(kept))
                         .arg(docNo(keptPass))
                         .arg(docNo(delivered)));

    const QString untold = QStringLiteral(
        "cannot be told: documents between them were deleted before this version of the program "
        "kept what each conversion was made from. Compare the two: where ");
    const QString other = documentName(DocKind::SaleInvoice, docNo(billedAgain));
    const QString before = written();
    error.clear();
    EXPECT_FALSE(convert(mDb, challan, DocKind::SalesTaxInvoice, sale, context(), &error));
    EXPECT_EQ(error,
              QStringLiteral("Whether Invoice (Non Tax) No. %1 bills the goods this delivery "
                             "challan carries ")
                      .arg(docNo(billedAgain))
                  + untold
                  + QStringLiteral("its goods are not on Invoice (Non Tax) No. %1, type a "
                                   "new invoice for them (not converted); a delivery is "
                                   "billed once.")
                        .arg(docNo(billedAgain)));
    EXPECT_EQ(written(), before);
    error.clear();
    EXPECT_EQ(standAgain(billed, &error), 0);
    EXPECT_EQ(error, QStringLiteral("Whether this document and ") + other
                         + QStringLiteral(" carry the same goods ") + untold
                         + QStringLiteral("they do, keep this document cancelled, or cancel or "
                                          "delete that one first; where they do not, type a new "
                                          "Sales Tax Invoice for its goods (not converted)."));
    EXPECT_EQ(written(), before);
}

// A file of a version that kept no conversion: an inward gate pass converted into a purchase tax
// bill and another into a bill without tax, named on them in that version's words ("Purchase
// (Tax) No. 1", "Purchase (Non Tax) No. 1"), a delivery challan converted into a sales tax
// invoice. Opened by this version, straight or after a version between, each stands converted:
// either Convert button is refused naming its bill, and nothing is written. Its bill cancelled and
// the delivery billed again, the old bill does not stand again beside the new one.
TEST_F(ConvertedOnce, AnOlderFilesDeliveriesStandConvertedInTheWordsTheirVersionWrote)
{
    struct Case
    {
        int source;
        const Routes *side;
        int target, other; // other: the kind of the other Convert button
        const char *column;
        const char *words; // the back-reference as that version wrote it, number aside
        const char *name;  // the source and its bill as the refusal names them
        const char *named;
    };
    const Case cases[] = {
        {DocKind::InwardGatePass, &GatePassIn::routes(), DocKind::PurchaseTaxBill,
         DocKind::PurchaseBill, "text9", "Purchase (Tax) No. ", "gate pass",
         "Purchase Tax Bill No. "},
        {DocKind::InwardGatePass, &GatePassIn::routes(), DocKind::PurchaseBill,
         DocKind::PurchaseTaxBill, "text9", "Purchase (Non Tax) No. ", "gate pass",
         "Purchase Bill No. "},
        {DocKind::DeliveryChallan, &SaleConversion::routes(), DocKind::SalesTaxInvoice,
         DocKind::SaleInvoice, "text10", "Sales Tax Invoice No. ", "delivery challan",
         "Sales Tax Invoice No. "},
    };
    for (const Older how : {Older::Straight, Older::ThroughAVersionBetween}) {
        SCOPED_TRACE(how == Older::Straight ? "straight" : "through a version between");
        QList<qint64> sources;
        QList<Converted> made;
        QList<std::tuple<qint64, QString, QString>> words;
        QString error;
        for (const Case &c : cases) {
            sources << make(c.source);
            const auto converted =
                convert(mDb, sources.last(), c.target, *c.side, context(), &error);
            ASSERT_TRUE(converted) << error.toStdString();
            made << *converted;
            words.append({sources.last(), QString::fromLatin1(c.column),
                          QString::fromLatin1(c.words) + QString::number(converted->docNo)});
        }
        openAsOlder(how, words);
        ASSERT_FALSE(HasFatalFailure());

        for (qsizetype i = 0; i < made.size(); ++i) {
            const Case &c = cases[i];
            SCOPED_TRACE(c.words);
            const QString name = QString::fromLatin1(c.name);
            const QString refusal =
                QStringLiteral("This ") + name + QStringLiteral(" has already been converted into ")
                + QString::fromLatin1(c.named) + QString::number(made[i].docNo)
                + QStringLiteral(". A converted ") + name
                + QStringLiteral(" cannot be converted again until that document is cancelled or "
                                 "deleted.");
            const QString before = written();
            for (const int kind : {c.target, c.other}) {
                error.clear();
                EXPECT_FALSE(convert(mDb, sources[i], kind, *c.side, context(), &error)) << kind;
                EXPECT_EQ(error, refusal);
            }
            EXPECT_EQ(written(), before);
        }

        for (qsizetype i = 0; i < made.size(); ++i) {
            const Case &c = cases[i];
            SCOPED_TRACE(c.words);
            ASSERT_TRUE(cancel(made[i].tranNo));
            const auto again = convert(mDb, sources[i], c.other, *c.side, context(), &error);
            ASSERT_TRUE(again) << error.toStdString();
            const QString before = written();
            error.clear();
            EXPECT_EQ(standAgain(made[i].tranNo, &error), 0);
            EXPECT_EQ(error,
                      QStringLiteral("This document was made from ")
                          + documentName(c.source, docNo(sources[i]))
                          + QStringLiteral(", which has since been converted into ")
                          + documentName(c.other, again->docNo)
                          + QStringLiteral(". A delivery is billed once: keep this document "
                                           "cancelled, or cancel or delete that one first."));
            EXPECT_EQ(written(), before);
        }
    }
}

// Every conversion a file of a version that kept none tells by a back-reference is kept once this
// version opens it, read in the words of the version that wrote it (a purchase order's and an
// inward gate pass's bills as "Purchase (Tax) No. n" and "Purchase (Non Tax) No. n"), with the
// kinds of both and whether the source converts once (a delivery).
TEST_F(ConvertedOnce, AnOlderFileKeepsEveryConversionItsBackReferencesTell)
{
    const auto olderWords = [](int source, int target) -> QString {
        if (source != DocKind::InwardGatePass && source != DocKind::PurchaseOrder)
            return {};
        if (target == DocKind::PurchaseTaxBill)
            return QStringLiteral("Purchase (Tax) No. ");
        return target == DocKind::PurchaseBill ? QStringLiteral("Purchase (Non Tax) No. ")
                                               : QString();
    };
    QList<std::tuple<qint64, QString, QString>> words;
    QStringList expected, origins;
    for (const Routes *side :
         {&SaleConversion::routes(), &PurchaseOrderConversion::routes(), &GatePassIn::routes()}) {
        for (const Route &route : side->routes) {
            if (route.reference.prefix.isEmpty())
                continue; // a sale invoice's challan, named by its number alone
            SCOPED_TRACE(std::to_string(route.sourceKind) + " into "
                         + std::to_string(route.targetKind));
            // A day of its own: no two invoices of the customer share a number and a day.
            mWhere.date = mWhere.date.addDays(1);
            const qint64 source = make(route.sourceKind);
            QString error;
            const auto made = convert(mDb, source, route.targetKind, *side, context(), &error);
            ASSERT_TRUE(made) << error.toStdString();
            const QString older = olderWords(route.sourceKind, route.targetKind);
            words.append({source, route.reference.column,
                          (older.isEmpty() ? route.reference.prefix : older)
                              + QString::number(made->docNo)});
            const bool once = side->source(route.sourceKind)->convertsOnce;
            expected << QStringLiteral("%1<%2:%3").arg(made->tranNo).arg(source).arg(once);
            origins << QStringLiteral("%1<%2:%3<%4")
                           .arg(made->tranNo)
                           .arg(source)
                           .arg(route.targetKind)
                           .arg(route.sourceKind);
        }
    }
    ASSERT_EQ(expected.size(), 19);
    openAsOlder(Older::Straight, words);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(
        scalarText(QStringLiteral("SELECT group_concat(TargetTranNo || '<' || SourceTranNo || "
                                  "':' || Once, ' ') FROM (SELECT * FROM ConvertedDocuments "
                                  "ORDER BY TargetTranNo)")),
        expected.join(u' '));
    EXPECT_EQ(
        scalarText(QStringLiteral("SELECT group_concat(TargetTranNo || '<' || SourceTranNo || "
                                  "':' || TargetType || '<' || SourceType, ' ') FROM (SELECT "
                                  "* FROM ConversionOrigins ORDER BY TargetTranNo)")),
        origins.join(u' '));
}

// What the pass was converted into is what decides, not the number its back-reference shows:
// once its bill is deleted and another bill takes that number, the pass converts again. A pass
// converted before the conversions were kept goes by its back-reference, in the words of the
// version that wrote it: refused while the bill it names stands, free once that bill is
// cancelled.
TEST_F(ConvertedOnce, TheDocumentMadeDecidesAndAnOlderPassGoesByItsBackReference)
{
    const Routes &side = GatePassIn::routes();
    const qint64 pass = make(DocKind::InwardGatePass);
    QString error;
    const auto first = convert(mDb, pass, DocKind::PurchaseBill, side, context(), &error);
    ASSERT_TRUE(first) << error.toStdString();
    ASSERT_TRUE(deleteDocument(mDb, first->tranNo, &error)) << error.toStdString();
    const qint64 typed = make(DocKind::PurchaseBill);
    ASSERT_EQ(scalarInt(QStringLiteral("SELECT DocNo FROM Transactions WHERE TranNo = ?"), {typed}),
              first->docNo)
        << "the typed bill takes the deleted bill's number";
    EXPECT_EQ(convertedRefusal(mDb, pass, side), QString());
    const auto second = convert(mDb, pass, DocKind::PurchaseBill, side, context(), &error);
    ASSERT_TRUE(second) << error.toStdString();

    // The same pass as an older file holds it: its back-reference alone names the bill, in the
    // words of the version that wrote it.
    ASSERT_TRUE(mDb.exec(QStringLiteral("DELETE FROM ConvertedDocuments")));
    ASSERT_TRUE(mDb.exec(QStringLiteral("UPDATE Transactions SET text9 = ? WHERE TranNo = ?"),
                         {QStringLiteral("Purchase (Non Tax) No. %1").arg(second->docNo), pass}));
    const QString refusal =
        QStringLiteral("This gate pass has already been converted into Purchase Bill No. ")
        + QString::number(second->docNo)
        + QStringLiteral(". A converted gate pass cannot be converted again until that document "
                         "is cancelled or deleted.");
    EXPECT_EQ(convertedRefusal(mDb, pass, side), refusal);
    EXPECT_FALSE(convert(mDb, pass, DocKind::PurchaseTaxBill, side, context(), &error));
    EXPECT_EQ(error, refusal);
    ASSERT_TRUE(mDb.exec(QStringLiteral("UPDATE Transactions SET Cancel = 1 WHERE TranNo = ?"),
                         {second->tranNo}));
    EXPECT_TRUE(convert(mDb, pass, DocKind::PurchaseTaxBill, side, context(), &error))
        << error.toStdString();
}

} // namespace
} // namespace meridex
