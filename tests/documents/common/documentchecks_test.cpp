#include "datafilefixture.h"
#include "documents/challans/challan.h"
#include "documents/common/documentstestdata.h"
#include "documents/journal/journalvoucher.h"
#include "documents/purchases/purchasebill.h"
#include "documents/purchases/purchasebillentry.h"
#include "documents/sales/quotation.h"
#include "documents/sales/saleinvoice.h"
#include "documents/sales/saleinvoiceentry.h"
#include "documents/sales/saleorder.h"
#include "domain/documentchecks.h"
#include "base/documentkinds.h"

#include <functional>
#include <gtest/gtest.h>

namespace meridex {
namespace {

using CheckSteps = DataFileFixture;

const QString NotNumeric = QStringLiteral("Serial number must be a numeric figure.");
const QString AfterYear =
    QStringLiteral("Transaction date cannot be after ending date of financial year.");
const QString Taken =
    QStringLiteral("This Serial No. already exists. Saving this would create duplicate values.");

// The same faulty new document in every kind: its number as typed, dated after the signed-in
// year, no party, no account, an employee not in the list.
struct Faulty
{
    QString number;
    QDate date = QDate(2025, 3, 1);
};

DocumentInputs inputsOf(const Faulty &faulty)
{
    DocumentInputs inputs;
    inputs.scope = {1, 1};
    inputs.docNoText = faulty.number;
    inputs.fyStart = QDate(2024, 1, 1);
    inputs.fyEnd = QDate(2024, 12, 31);
    inputs.employeeValid = false;
    return inputs;
}

// Each kind lists the shared steps (stored document, numeric number, duplicate, date, party,
// location, employee) in its own order: the same faulty document meets a different first
// refusal. A non-numeric number is refused first by the sales tax invoice and the journal
// voucher, after the date by the others; a taken number is refused before the date
// by all but the sale invoices, which take the next free number without a word.
TEST_F(CheckSteps, EachKindRefusesTheSameFaultyDocumentInItsOwnOrder)
{
    using Check = std::function<SaveCheck(const Connection &, const Faulty &)>;
    auto saleInvoice = [](int kind) -> Check {
        return [kind](const Connection &connection, const Faulty &faulty) {
            SaleInvoice::Values invoice;
            invoice.kind = kind;
            invoice.date = faulty.date;
            return SaleInvoice::check(connection, invoice, {inputsOf(faulty), false, 0});
        };
    };
    struct Case
    {
        const char *kind;
        int tranType;
        Check check;
        QString notNumeric; // the first refusal of "12A"
        QString taken;      // the first refusal of a number another document of the kind has
    };
    const Case cases[] = {
        {"sales tax invoice", DocKind::SalesTaxInvoice, saleInvoice(DocKind::SalesTaxInvoice),
         NotNumeric, AfterYear},
        {"sale invoice", DocKind::SaleInvoice, saleInvoice(DocKind::SaleInvoice), AfterYear,
         AfterYear},
        {"quotation", DocKind::Quotation,
         [](const Connection &connection, const Faulty &faulty) {
             Quotation::Values quotation;
             quotation.date = faulty.date;
             return Quotation::check(connection, quotation, inputsOf(faulty));
         },
         AfterYear, Taken},
        {"sale order", DocKind::SaleOrder,
         [](const Connection &connection, const Faulty &faulty) {
             SaleOrder::Values order;
             order.date = faulty.date;
             return SaleOrder::check(connection, order, inputsOf(faulty));
         },
         AfterYear, Taken},
        {"delivery challan", DocKind::DeliveryChallan,
         [](const Connection &connection, const Faulty &faulty) {
             Challan::Values challan;
             challan.date = faulty.date;
             Challan::Inputs inputs;
             static_cast<DocumentInputs &>(inputs) = inputsOf(faulty);
             return Challan::check(Challan::deliveryChallan(), connection, challan, inputs);
         },
         AfterYear, Taken},
        {"purchase tax bill", DocKind::PurchaseTaxBill,
         [](const Connection &connection, const Faulty &faulty) {
             PurchaseBill::Values bill;
             bill.date = faulty.date;
             return PurchaseBill::check(connection, bill, {inputsOf(faulty), false});
         },
         AfterYear, Taken},
        {"journal voucher", DocKind::JournalVoucher,
         [](const Connection &connection, const Faulty &faulty) {
             JournalVoucher::Values voucher;
             voucher.header.tranDate = faulty.date;
             return JournalVoucher::check(connection, voucher, inputsOf(faulty));
         },
         NotNumeric, Taken},
    };
    for (const Case &c : cases)
        TestData::addDocument(mDb, c.tranType, 1, 1, 1);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        const SaveCheck notNumeric = c.check(mDb, Faulty{QStringLiteral("12A")});
        EXPECT_EQ(notNumeric.refusal, c.notNumeric);
        EXPECT_EQ(notNumeric.focusNumber, c.notNumeric == NotNumeric)
            << "a number that is none focuses the number box in every kind";
        const SaveCheck taken = c.check(mDb, Faulty{QStringLiteral("1")});
        EXPECT_EQ(taken.refusal, c.taken);
        EXPECT_EQ(taken.focusNumber, c.taken == Taken);
    }
}

} // namespace
} // namespace meridex
