#include "datafilefixture.h"
#include "documents/common/documentmakers.h"
#include "documents/common/tradingchecks.h"
#include "base/clock.h"
#include "base/documentkinds.h"
#include "domain/documentchecks.h"
#include "platform/db/connection.h"
#include "platform/db/starterrows.h"

namespace meridex {
namespace {

using DocumentMakers::Figures;

const QString NoAmount = QStringLiteral("Transaction must have some value greater than 0.");
const QString NoQuantity =
    QStringLiteral("Transaction must have an item with some quantity or bonus.");

struct EmptyCase
{
    int kind;
    QString refusal; // of the document whose figures come to nothing
};

// Every kind with lines, through its core entry as its window calls it (but the bill of material,
// a recipe whose product and batch make it something without components): a document whose lines
// hold nothing (every figure 0, or only amounts of 0.0049) is refused under its kind's rule and
// nothing of it is written; the same document with its usual figures is saved.
class EmptyDocuments : public DataFileFixture, public ::testing::WithParamInterface<EmptyCase>
{
protected:
    void SetUp() override
    {
        DataFileFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(DocumentMakers::addMasters(db(), &mError)) << mError.toStdString();
        mWhere.fyId = 1;
        mWhere.companyId = 1;
        mWhere.fyStart = financialYearStartFor(Clock::today());
        mWhere.fyEnd = mWhere.fyStart.addYears(1).addDays(-1);
        mWhere.date = mWhere.fyStart.addDays(10);
    }

    int documentsOfKind() const
    {
        return scalarInt(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType = ?"),
                         {GetParam().kind});
    }

    DocumentMakers::Where mWhere;
};

TEST_P(EmptyDocuments, NothingIsRefusedAndWritesNothingARealLineIsSaved)
{
    for (const Figures figures : {Figures::Zero, Figures::FractionOfCent}) {
        SCOPED_TRACE(figures == Figures::Zero ? "every figure 0" : "only 0.0049");
        QString error;
        EXPECT_EQ(DocumentMakers::make(db(), GetParam().kind, mWhere, QStringLiteral("Nothing"),
                                       &error, figures),
                  0);
        EXPECT_EQ(error, QStringLiteral("refused: ") + GetParam().refusal);
        EXPECT_EQ(documentsOfKind(), 0) << "nothing of it written";
    }
    QString error;
    EXPECT_NE(DocumentMakers::make(db(), GetParam().kind, mWhere, QStringLiteral("Real"), &error),
              0)
        << error.toStdString();
    EXPECT_EQ(documentsOfKind(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    EveryKindWithLines, EmptyDocuments,
    ::testing::Values(
        EmptyCase{DocKind::JournalVoucher, NoAmount}, EmptyCase{DocKind::BankReceipt, NoAmount},
        EmptyCase{DocKind::CashReceipt, NoAmount}, EmptyCase{DocKind::BankPayment, NoAmount},
        EmptyCase{DocKind::CashPayment, NoAmount}, EmptyCase{DocKind::SalesTaxInvoice, NoQuantity},
        EmptyCase{DocKind::SaleInvoice, NoQuantity},
        EmptyCase{DocKind::PurchaseTaxBill, NoQuantity},
        EmptyCase{DocKind::PurchaseBill, NoQuantity}, EmptyCase{DocKind::SaleReturn, NoQuantity},
        EmptyCase{DocKind::PurchaseReturn, NoQuantity}, EmptyCase{DocKind::Quotation, NoQuantity},
        EmptyCase{DocKind::SaleOrder, NoQuantity}, EmptyCase{DocKind::PurchaseOrder, NoQuantity},
        EmptyCase{DocKind::PurchaseRequisition, NoQuantity},
        EmptyCase{DocKind::DeliveryChallan, NoQuantity},
        EmptyCase{DocKind::OutwardGatePass, NoQuantity},
        EmptyCase{DocKind::InwardGatePass, NoQuantity},
        EmptyCase{DocKind::InventoryTransfer, NoQuantity},
        EmptyCase{DocKind::InventoryAddition, NoQuantity},
        EmptyCase{DocKind::InventoryReduction, NoQuantity},
        EmptyCase{DocKind::MaterialIssueNote, NoQuantity},
        EmptyCase{DocKind::ProductionNote, NoQuantity}, EmptyCase{DocKind::Production, NoQuantity}),
    [](const ::testing::TestParamInfo<EmptyCase> &info) {
        for (const DocKind::Entry &entry : DocKind::All) {
            if (entry.code == info.param.kind)
                return QString::fromLatin1(entry.name).remove(u' ').toStdString();
        }
        return std::to_string(info.param.kind);
    });

// The rules themselves, at their edges: an amount counts from the cent it rounds to, a quantity
// or bonus counts whatever its size or sign, and blank rows count for nothing.
TEST(EmptyDocumentRules, AmountsCountFromACentQuantitiesFromAnyFigure)
{
    struct AmountCase
    {
        QList<double> amounts;
        bool refused;
    };
    const AmountCase
        amounts[] =
            {
                {{}, true},
                {{0, 0}, true},
                {{0.0049, 0.0049}, true},
                {{0, 0.005}, false},
                {{100000}, false},
                {{-0.01}, false},
                {{0.004, 0.004, 0.004}, true}, // each line rounds to nothing, as each is shown
            };
    for (const AmountCase &c : amounts)
        EXPECT_EQ(DocumentChecks::someAmount(c.amounts) == NoAmount, c.refused)
            << c.amounts.size() << " " << c.amounts.value(0) << " " << c.amounts.value(1);

    const auto itemLine = [](double quantity, double bonus) {
        TradingLine line;
        line.itemCode = QStringLiteral("MED010001");
        line.amounts.quantity = quantity;
        line.amounts.bonus = bonus;
        line.amounts.rate = 100000;
        return line;
    };
    TradingLine blankWithFigures = itemLine(5, 0);
    blankWithFigures.itemCode = QVariant();
    struct QuantityCase
    {
        const char *name;
        QList<TradingLine> lines;
        bool refused;
    };
    const QuantityCase quantities[] = {
        {"no lines", {}, true},
        {"blank rows only", {TradingLine(), blankWithFigures}, true},
        {"items without quantity", {itemLine(0, 0), itemLine(0.00001, 0)}, true},
        {"0.001", {itemLine(0, 0), itemLine(0.001, 0)}, false},
        {"bonus only", {itemLine(0, 2)}, false},
        {"negative quantity", {itemLine(-1, 0)}, false},
        {"three decimals", {itemLine(12.125, 0)}, false},
    };
    for (const QuantityCase &c : quantities)
        EXPECT_EQ(TradingChecks::someQuantity(c.lines) == NoQuantity, c.refused) << c.name;
}

} // namespace
} // namespace meridex
