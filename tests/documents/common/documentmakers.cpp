/*
 * Makes one saved document of a requested kind in a test database, and adds the accounts, location
 * and item that those documents name. A request finds its maker by kind in a single table, takes
 * the next document number and is packed into a Job. The maker fills the Values of its document
 * class from the Job, runs that class's check and calls its save only if the check did not refuse.
 * The result is the saved document's TranNo, or 0 with the reason left to the shared error string.
 * A return goes through the same path twice, since it first needs an invoice or bill to return
 * from.
 */
#include "documents/common/documentmakers.h"

#include "documents/cashbank/cashbankvoucher.h"
#include "documents/challans/challan.h"
#include "documents/common/lineamounts.h"
#include "documents/common/returnnote.h"
#include "documents/gatepasses/gatepassin.h"
#include "documents/journal/journalvoucher.h"
#include "documents/production/billofmaterial.h"
#include "documents/production/production.h"
#include "documents/purchases/purchasebill.h"
#include "documents/purchases/purchasebillentry.h"
#include "documents/purchases/purchaseorder.h"
#include "documents/purchases/purchaserequisition.h"
#include "documents/sales/quotation.h"
#include "documents/sales/saleinvoice.h"
#include "documents/sales/saleinvoiceentry.h"
#include "documents/sales/saleorder.h"
#include "documents/stock/stockdocument.h"
#include "documents/notes/notedocument.h"
#include "documents/events/followupevent.h"
#include "base/accounttypes.h"
#include "base/documentkinds.h"
#include "domain/documentnumbers.h"
#include "domain/documentrows.h"
#include "domain/session.h"
#include "platform/db/connection.h"
#include "platform/db/insertrow.h"

#include <QDateTime>
#include <functional>

namespace meridex::DocumentMakers {

namespace {

constexpr qint64 Cash = SystemAccount::CashInHand;

// One line of 3.5 of the item at 100000.00, sales tax 17 %, as the grid leaves it. The item is
// kept without batches, so that a document of any kind may take it out before any came in.
TradingLine itemLine()
{
    // The code, name, unit and 17 % tax repeat what addMasters writes for the item, so change both
    // together. The rate does not: the item's selling price there is 5.0. By hand, 3.5 at
    // 100000.00 is 350000.00 before tax, and 17 % of that is 59500.00.
    TradingLine line;
    line.itemCode = QString::fromLatin1(ItemCode);
    line.itemName = QStringLiteral("Widget");
    line.unit = QStringLiteral("Pcs");
    line.amounts.quantity = 3.5;
    line.amounts.bonus = 0;
    line.amounts.rate = 100000;
    line.amounts.tax1Type = true;
    line.amounts.tax1Rate = 17;
    line.amounts.tax2Type = true;
    line.amounts.tax2Rate = 0;
    // Called for what it does to line.amounts, as its result is dropped. It has to come after the
    // quantity, rate and tax fields are set, because the derived amounts follow from them.
    LineAmounts(line.amounts);
    return line;
}

// What a maker is handed: the connection, the document's number and the common inputs.
struct Job
{
    // The connection and the Where are held by reference and the error by pointer, so a Job must
    // not outlive the call it is built for. The pointer also lets const methods write the error
    // text.
    Connection &connection;
    int kind;
    const Where &where;
    QString desc;
    qint64 docNo;
    QString *error;
    Figures figures = Figures::Usual;

    // The item line with the job's figures: quantity as given (3.5 by default) at 100000.00, or
    // no quantity at a rate of 0 or 0.0049.
    TradingLine line(double quantity = 3.5) const
    {
        TradingLine line = itemLine();
        // Figures other than the usual override the quantity argument as well, so a return that
        // asks for 1.25 also gets 0. The rate then decides between a plain zero line and one with
        // 0.0049, which is less than half a cent.
        if (figures != Figures::Usual) {
            quantity = 0;
            line.amounts.rate = figures == Figures::Zero ? 0.0 : 0.0049;
        }
        line.amounts.quantity = quantity;
        // itemLine() has already worked the amounts out for 3.5 at 100000.00, so they must be
        // worked out again for the quantity and rate set here.
        LineAmounts(line.amounts);
        return line;
    }
    // The filled line is followed by an empty one, so check and save are given a list that ends in
    // a blank row.
    QList<TradingLine> lines() const { return {line(), TradingLine()}; }
    // A voucher amount with the job's figures.
    double amount(double usual) const
    {
        switch (figures) {
        case Figures::Usual: return usual;
        case Figures::Zero: return 0;
        case Figures::FractionOfCent: return 0.0049;
        }
        // Reached only by a value outside the three enumerators. With no default case in the
        // switch, a compiler can still warn when a new enumerator is not handled.
        return usual;
    }

    // The setting's InvLedger for the kind, as its window hands it: a return's is the bills'.
    bool keptOut() const
    {
        // Both return kinds, the sale return included, follow the purchaseBills flag. Other kinds
        // are asked by their own number through keptOut(kind).
        const StockMovementFlags flags = StockMovementFlags::fromStored(where.stockMovement);
        if (kind == DocKind::SaleReturn || kind == DocKind::PurchaseReturn)
            return !flags.purchaseBills;
        return flags.keptOut(kind);
    }
    SaveContext context() const
    {
        // The time of day is fixed at 10:30, so documents made for the same date get the same
        // moment and tests do not depend on the clock.
        SaveContext context{where.fyId, where.companyId, where.userId,
                            QDateTime(where.date, QTime(10, 30)), keptOut()};
        context.stockSetting = StockMovementFlags::fromStored(where.stockMovement);
        return context;
    }
    // The type parameter lets a maker ask for its class's own Inputs, while makers whose check
    // takes the common inputs leave it at the default. The number text is the Job's docNo, so a
    // maker that numbers its document otherwise must replace docNoText afterwards.
    template<typename InputsType = DocumentInputs>
    InputsType inputs() const
    {
        InputsType in;
        in.scope = {where.fyId, where.companyId};
        in.docNoText = QString::number(docNo);
        in.fyStart = where.fyStart;
        in.fyEnd = where.fyEnd;
        in.stockSetting = StockMovementFlags::fromStored(where.stockMovement);
        return in;
    }
    // For Inputs types with a single location, which is reported as valid without a lookup. An
    // Inputs type without a locationValid member does not compile here.
    template<typename InputsType>
    InputsType locatedInputs() const
    {
        InputsType in = inputs<InputsType>();
        in.locationValid = true;
        // The test is made at compile time for each Inputs type. Where there is no movesStock
        // member the assignment is discarded, so one template serves both sorts. The value is the
        // opposite of keptOut(), which keeps the check in step with the flag that context() hands
        // to save.
        if constexpr (requires { in.movesStock; })
            in.movesStock = !keptOut();
        return in;
    }
    // The refusal as the error; true when the check passed.
    bool passed(const SaveCheck &check) const
    {
        // The error is written only on a refusal and starts with "refused: ", which tells a failed
        // check apart from an error reported by save. After a passed check the string is left as
        // it was.
        if (check.refused())
            *error = QStringLiteral("refused: ") + check.refusal;
        return !check.refused();
    }
    // Turns an empty result from save into 0, the same value the makers return on a refusal, so
    // callers have one failure value to test.
    template<typename Saved>
    qint64 tranNoOf(const std::optional<Saved> &saved) const
    {
        return saved ? saved->tranNo : 0;
    }
};

qint64 saleInvoice(const Job &job)
{
    SaleInvoice::Values v;
    v.kind = job.kind;
    v.docNo = job.docNo;
    v.date = job.where.date;
    v.remarks = job.desc;
    v.incomeName = QStringLiteral("Sales");
    // The account code goes in as a number here, as in the purchase bill and the return note. The
    // orders, challans and vouchers take it as text through QString::number.
    v.customerCode = Customer;
    v.customerName = QStringLiteral("Ali Traders");
    v.locationId = 1;
    v.posted = true;
    v.lines = job.lines();
    auto in = job.locatedInputs<SaleInvoice::Inputs>();
    if (!job.passed(SaleInvoice::check(job.connection, v, in)))
        return 0;
    return job.tranNoOf(
        SaleInvoice::save(job.connection, v, job.context(), std::nullopt, job.error));
}

qint64 purchaseBill(const Job &job)
{
    PurchaseBill::Values v;
    v.kind = job.kind;
    v.docNo = job.docNo;
    v.date = job.where.date;
    v.remarks = job.desc;
    // Built from kind and number, so bills of different kinds with the same number still differ.
    // returnNote builds the same text again for the bill it returns, so the two formats must
    // change together.
    v.vendorInvoiceNo = QStringLiteral("VI-%1-%2").arg(job.kind).arg(job.docNo);
    v.purchaseName = QStringLiteral("Purchases");
    v.vendorCode = Vendor;
    v.vendorName = QStringLiteral("Noor Traders");
    v.locationId = 1;
    v.posted = true;
    v.lines = job.lines();
    auto in = job.locatedInputs<PurchaseBill::Inputs>();
    if (!job.passed(PurchaseBill::check(job.connection, v, in)))
        return 0;
    return job.tranNoOf(PurchaseBill::save(job.connection, v, job.context(), job.error));
}

// Declared ahead because returnNote calls it before its definition. The default for figures can
// stand only here and not again on the definition.
qint64 makeKind(Connection &connection, int kind, const Where &where, const QString &desc,
                QString *error, Figures figures = Figures::Usual);

// A return of part of a new invoice or bill.
qint64 returnNote(const Job &job)
{
    const bool sale = job.kind == DocKind::SaleReturn;
    const int returnedKind = sale ? DocKind::SalesTaxInvoice : DocKind::PurchaseTaxBill;
    // The returned document is made with the usual figures whatever the Job's own are, so there
    // are 3.5 of the item to return from. The recursion ends after one step, because the makers of
    // these two kinds do not call makeKind. If this fails, the error is already set and no return
    // is tried.
    const qint64 returned = makeKind(job.connection, returnedKind, job.where, QString(), job.error);
    if (!returned)
        return 0;
    ReturnNote::Values v;
    v.side = sale ? TradeSide::Sale : TradeSide::Purchase;
    v.docNo = job.docNo;
    v.date = job.where.date;
    v.remarks = job.desc;
    v.locationId = 1;
    v.posted = true;
    // makeKind gives back the TranNo, while the return refers to its invoice or bill by DocNo, so
    // the number is read back from the saved row.
    v.returnedNo =
        job.connection
            .scalar(QStringLiteral("SELECT DocNo FROM Transactions WHERE TranNo = ?"), {returned})
            .toString();
    v.returnedDate = job.where.date;
    v.vendorInvoiceNo = QStringLiteral("VI-%1-%2").arg(returnedKind).arg(v.returnedNo);
    v.accountCode = v.config().defaultAccount;
    v.accountName = QStringLiteral("Returns");
    v.partyCode = sale ? Customer : Vendor;
    v.partyName = sale ? QStringLiteral("Ali Traders") : QStringLiteral("Noor Traders");
    // With the usual figures 1.25 of the 3.5 goes back, worth 125000.00 of the 350000.00 before
    // tax, which leaves the invoice or bill partly returned.
    v.lines = {job.line(1.25), TradingLine()};
    auto in = job.locatedInputs<ReturnNote::Inputs>();
    if (!job.passed(ReturnNote::check(job.connection, v, in)))
        return 0;
    return job.tranNoOf(ReturnNote::save(job.connection, v, job.context(), job.error));
}

// A receipt or payment of 300000.00 on account, in party mode.
qint64 cashBankVoucher(const Job &job)
{
    // Two independent choices cover the four kinds: receipt picks the party and bank picks the
    // account. A bank receipt thus pairs Bank with Customer, and a cash payment pairs Cash with
    // Vendor.
    const bool receipt = job.kind == DocKind::BankReceipt || job.kind == DocKind::CashReceipt;
    const bool bank = job.kind == DocKind::BankReceipt || job.kind == DocKind::BankPayment;
    CashBankVoucher::Values v;
    v.kind = job.kind;
    v.docNo = job.docNo;
    v.date = job.where.date;
    v.desc = job.desc;
    v.accountCode = QString::number(bank ? Bank : Cash);
    v.accountName = bank ? QStringLiteral("City Bank") : QStringLiteral("Cash in Hand");
    v.partyCode = QString::number(receipt ? Customer : Vendor);
    v.partyName = receipt ? QStringLiteral("Ali Traders") : QStringLiteral("Noor Traders");
    // The amount travels as text, so the decimals matter. 300000 becomes "300000.00", but 0.0049
    // needs four decimals, since with two it would read "0.00" and be the same as the Zero case.
    v.advanceText =
        QString::number(job.amount(300000), 'f', job.figures == Figures::FractionOfCent ? 4 : 2);
    // The one settlement row stays empty, so the amount is given only in advanceText and is not
    // set against a particular document.
    v.rows = {SettlementRow{}};
    v.posted = true;
    if (!job.passed(CashBankVoucher::check(job.connection, v, job.inputs())))
        return 0;
    return job.tranNoOf(CashBankVoucher::save(job.connection, v, job.context(), job.error));
}

qint64 journalVoucher(const Job &job)
{
    JournalVoucher::Values v;
    v.header.docNo = job.docNo;
    v.header.tranDate = job.where.date;
    v.header.desc = job.desc;
    v.header.posted = true;
    const double amount = job.amount(1000000);
    // The same amount stands as debit on the bank line and as credit on the cash line, so the
    // voucher balances with any figures. The fields are filled by position, debit before credit,
    // and the last line is blank.
    v.lines = {{{}, Bank, QStringLiteral("Dr"), {}, amount, {}},
               {{}, Cash, QStringLiteral("Cr"), {}, {}, amount},
               {}};
    // Both totals are shown with two decimals: 1000000 gives "1000000.00" and 0.0049 gives "0.00",
    // so in that last case only the lines carry the fraction.
    v.debitTotalText = v.creditTotalText = QString::number(amount, 'f', 2);
    if (!job.passed(JournalVoucher::check(job.connection, v, job.inputs())))
        return 0;
    return job.tranNoOf(JournalVoucher::save(job.connection, v, job.context(), job.error));
}

qint64 stockDocument(const Job &job)
{
    // The result of kindOf is dereferenced untested, so a kind may be sent to this maker in the
    // table only if StockDocument knows it. The same holds for noteDocument and challan with their
    // own kindOf.
    const StockDocument::Kind &kind = *StockDocument::kindOf(job.kind);
    StockDocument::Values v;
    v.header.docNo = job.docNo;
    v.header.tranDate = job.where.date;
    v.header.desc = job.desc;
    v.header.posted = true;
    v.locationFrom = 1;
    // Only a transfer has a second location. Additions and reductions name location 1 on both
    // sides.
    v.locationTo = kind.transfer ? OtherLocation : 1;
    v.lines = job.lines();
    auto in = job.locatedInputs<StockDocument::Inputs>();
    in.locationToValid = true;
    if (!job.passed(StockDocument::check(kind, job.connection, v, in)))
        return 0;
    return job.tranNoOf(StockDocument::save(kind, job.connection, v, job.context(), job.error));
}

qint64 noteDocument(const Job &job)
{
    const NoteDocument::Kind &kind = *NoteDocument::kindOf(job.kind);
    NoteDocument::Values v;
    v.header.docNo = job.docNo;
    v.header.tranDate = job.where.date;
    v.header.desc = job.desc;
    v.header.posted = true;
    v.locationId = 1;
    // Both note kinds use this one pair of accounts; the kind makes its difference only through
    // the Kind object handed to check and save.
    v.debitCode = SystemAccount::InventoryAdjusted;
    v.debitName = QStringLiteral("Cost of Inventory Adjusted");
    v.creditCode = SystemAccount::ClosingInventory;
    v.creditName = QStringLiteral("Closing Inventory");
    v.lines = job.lines();
    auto in = job.locatedInputs<NoteDocument::Inputs>();
    if (!job.passed(NoteDocument::check(kind, job.connection, v, in)))
        return 0;
    return job.tranNoOf(NoteDocument::save(kind, job.connection, v, job.context(), job.error));
}

// A template because the quotation and the sale order have separate Values types that share these
// field names. Fields that only one of them has, such as orderRef, are left to the caller.
template<typename Values>
void fillOffer(Values &v, const Job &job)
{
    v.docNo = job.docNo;
    v.date = job.where.date;
    v.remarks = job.desc;
    v.customerCode = QString::number(Customer);
    v.customerName = QStringLiteral("Ali Traders");
    v.locationId = 1;
    v.lines = job.lines();
}

qint64 quotation(const Job &job)
{
    Quotation::Values v;
    fillOffer(v, job);
    if (!job.passed(Quotation::check(job.connection, v, job.inputs())))
        return 0;
    return job.tranNoOf(Quotation::save(job.connection, v, job.context(), std::nullopt, job.error));
}

qint64 saleOrder(const Job &job)
{
    SaleOrder::Values v;
    fillOffer(v, job);
    v.orderRef = QStringLiteral("PO-%1").arg(job.docNo);
    if (!job.passed(SaleOrder::check(job.connection, v, job.inputs())))
        return 0;
    return job.tranNoOf(SaleOrder::save(job.connection, v, job.context(), std::nullopt, job.error));
}

qint64 challan(const Job &job)
{
    const Challan::Kind &kind = *Challan::kindOf(job.kind);
    Challan::Values v;
    v.docNo = job.docNo;
    v.date = job.where.date;
    v.remarks = job.desc;
    v.partyCode = QString::number(Customer);
    v.partyName = QStringLiteral("Ali Traders");
    v.locationId = 1;
    v.lines = job.lines();
    auto in = job.locatedInputs<Challan::Inputs>();
    if (!job.passed(Challan::check(kind, job.connection, v, in)))
        return 0;
    return job.tranNoOf(
        Challan::save(kind, job.connection, v, job.context(), std::nullopt, job.error));
}

qint64 inwardGatePass(const Job &job)
{
    GatePassIn::Values v;
    v.docNo = job.docNo;
    v.date = job.where.date;
    v.remarks = job.desc;
    v.partyCode = QString::number(Vendor);
    v.partyName = QStringLiteral("Karim Suppliers");
    v.locationId = 1;
    v.lines = job.lines();
    auto in = job.locatedInputs<GatePassIn::Inputs>();
    if (!job.passed(GatePassIn::check(job.connection, v, in)))
        return 0;
    return job.tranNoOf(GatePassIn::save(job.connection, v, job.context(), {}, job.error));
}

// A bill for 10 of the item made of 3.5 of itself a batch, numbered in the one series of every
// company and year (not the job's number of the year).
qint64 billOfMaterial(const Job &job)
{
    BillOfMaterial::Values v;
    // The number makeKind fetched from the company's year series is passed over here. If no number
    // can be had, 0 goes into the values and on to the check.
    v.docNo = nextDocumentNumber(job.connection, job.kind, job.where.companyId, job.where.fyId,
                                 NumberSeries::AllYears, job.error)
                  .value_or(0);
    v.remarks = job.desc;
    v.productCode = QString::fromLatin1(ItemCode);
    v.productName = QStringLiteral("Widget");
    v.productQuantity = QStringLiteral("10");
    v.labour = 300000;
    v.locationId = 1;
    v.lines = job.lines();
    auto in = job.inputs();
    // inputs() has filled in the Job's number, so the text is replaced to agree with v.docNo.
    in.docNoText = QString::number(v.docNo);
    if (!job.passed(BillOfMaterial::check(job.connection, v, in)))
        return 0;
    return job.tranNoOf(BillOfMaterial::save(job.connection, v, job.context(), job.error));
}

qint64 purchaseRequisition(const Job &job)
{
    PurchaseRequisition::Values v;
    v.docNo = job.docNo;
    v.date = job.where.date;
    v.remarks = job.desc;
    v.locationId = 1;
    v.lines = job.lines();
    auto in = job.locatedInputs<PurchaseRequisition::Inputs>();
    if (!job.passed(PurchaseRequisition::check(job.connection, v, in)))
        return 0;
    return job.tranNoOf(PurchaseRequisition::save(job.connection, v, job.context(), job.error));
}

qint64 purchaseOrder(const Job &job)
{
    PurchaseOrder::Values v;
    v.docNo = job.docNo;
    v.date = job.where.date;
    v.remarks = job.desc;
    v.vendorCode = QString::number(Vendor);
    v.vendorName = QStringLiteral("Noor Traders");
    v.locationId = 1;
    v.lines = job.lines();
    if (!job.passed(PurchaseOrder::check(job.connection, v, job.inputs())))
        return 0;
    return job.tranNoOf(
        PurchaseOrder::save(job.connection, v, job.context(), std::nullopt, job.error));
}

// A production run: the item consumed at location 1 and produced again at the other location at
// the material's value.
qint64 production(const Job &job)
{
    Production::Values v;
    v.header.docNo = job.docNo;
    v.header.tranDate = job.where.date;
    v.header.desc = job.desc;
    v.header.posted = true;
    v.locationFrom = 1;
    v.locationTo = OtherLocation;
    v.input = {SystemAccount::Purchases, QStringLiteral("Purchases")};
    v.output = {SystemAccount::GoodsManufactured, QStringLiteral("Goods Manufactured")};
    v.components = job.lines();
    TradingLine product = job.line();
    // These fields are set by hand after line() has worked out the amounts. Making the total equal
    // to the gross amount leaves no tax on top, so 3.5 of the product comes in at the value of the
    // material that went out.
    product.amounts.totalQuantity = product.amounts.quantity;
    product.amounts.itemValue = product.amounts.totalInclTax = product.amounts.grossAmt;
    v.products = {product, TradingLine()};
    auto in = job.inputs<Production::Inputs>();
    // There are two locations and two accounts to confirm, each with a flag of its own, so
    // locatedInputs with its single locationValid does not fit.
    in.locationFromValid = in.locationToValid = in.inputValid = in.outputValid = true;
    if (!job.passed(Production::check(job.connection, v, in)))
        return 0;
    return job.tranNoOf(Production::save(job.connection, v, job.context(), job.error));
}

// A follow-up event with the customer, numbered over every company and year.
qint64 followUpEvent(const Job &job)
{
    FollowUpEvent::Values v;
    v.docNo = nextDocumentNumber(job.connection, job.kind, job.where.companyId, job.where.fyId,
                                 NumberSeries::AllYears, job.error)
                  .value_or(0);
    v.date = job.where.date;
    v.partyCode = QString::number(Customer);
    v.partyName = QStringLiteral("Ali Traders");
    v.eventType = QStringLiteral("Visit");
    v.details = job.desc;
    v.locationId = 1;
    auto in = job.inputs();
    // As with the bill of material, the number text must follow the number from the series over
    // all years and not the one the Job carries.
    in.docNoText = QString::number(v.docNo);
    if (!job.passed(FollowUpEvent::check(job.connection, v, in)))
        return 0;
    return job.tranNoOf(FollowUpEvent::save(job.connection, v, job.context(), job.error));
}

using Maker = qint64 (*)(const Job &);

// Pairs a kind with its maker. Several kinds may share a maker, which then tells them apart by
// job.kind.
struct Row
{
    int kind;
    Maker maker;
};

// The one table: every kind a document window shows, and its maker.
const Row rows[] = {
    {DocKind::PurchaseTaxBill, purchaseBill},
    {DocKind::PurchaseBill, purchaseBill},
    {DocKind::PurchaseReturn, returnNote},
    {DocKind::BankPayment, cashBankVoucher},
    {DocKind::CashPayment, cashBankVoucher},
    {DocKind::OutwardGatePass, challan},
    {DocKind::SalesTaxInvoice, saleInvoice},
    {DocKind::SaleInvoice, saleInvoice},
    {DocKind::SaleReturn, returnNote},
    {DocKind::BankReceipt, cashBankVoucher},
    {DocKind::CashReceipt, cashBankVoucher},
    {DocKind::JournalVoucher, journalVoucher},
    {DocKind::InventoryTransfer, stockDocument},
    {DocKind::InventoryAddition, stockDocument},
    {DocKind::InventoryReduction, stockDocument},
    {DocKind::Quotation, quotation},
    {DocKind::SaleOrder, saleOrder},
    {DocKind::DeliveryChallan, challan},
    {DocKind::InwardGatePass, inwardGatePass},
    {DocKind::MaterialIssueNote, noteDocument},
    {DocKind::ProductionNote, noteDocument},
    {DocKind::BillOfMaterial, billOfMaterial},
    {DocKind::PurchaseRequisition, purchaseRequisition},
    {DocKind::PurchaseOrder, purchaseOrder},
    {DocKind::Production, production},
    {DocKind::FollowUpEvent, followUpEvent},
};

// Searches the table from the top and returns the first match, so a second row for the same kind
// would never be reached. The result is null for a kind without a row.
Maker makerOf(int kind)
{
    for (const Row &row : rows) {
        if (row.kind == kind)
            return row.maker;
    }
    return nullptr;
}

qint64 makeKind(Connection &connection, int kind, const Where &where, const QString &desc,
                QString *error, Figures figures)
{
    const Maker maker = makerOf(kind);
    // Tested before a number is asked for, so an unknown kind ends here without touching the
    // database.
    if (!maker) {
        *error = QStringLiteral("no maker for kind %1").arg(kind);
        return 0;
    }
    // The number comes from the series of this kind, company and year. Makers that number over all
    // years fetch a second one themselves.
    const std::optional<qint64> docNo = nextDocumentNumber(
        connection, kind, where.companyId, where.fyId, NumberSeries::CompanyYear, error);
    if (!docNo)
        return 0;
    // The temporary Job lives until the maker returns, which keeps the references inside it valid
    // for the whole call.
    return maker(Job{connection, kind, where, desc, *docNo, error, figures});
}

} // namespace

// Adds the rows the makers refer to by code. Location 1 and the system accounts, such as cash in
// hand and purchases, are not among them and have to be in the database already.
bool addMasters(Connection &connection, QString *error)
{
    // Columns and values are matched by position, so both lists of a row must have the same length
    // and order.
    struct Added
    {
        const char *table;
        QStringList columns;
        QVariantList values;
    };
    const QStringList account = {"AccCode", "AccName", "Level1ID", "Level2ID"};
    // The category comes before its subcategory and both come before the item that names them, so
    // a row never refers to one that is still to be added.
    const Added rows[] = {
        {"AccLevel3",
         account,
         {Customer, "Ali Traders", AccountType::Customers, AccountType::subTypeOf(Customer)}},
        {"AccLevel3",
         account,
         {Vendor, "Noor Traders", AccountType::Suppliers, AccountType::subTypeOf(Vendor)}},
        {"AccLevel3",
         account,
         {Bank, "City Bank", AccountType::Bank, AccountType::subTypeOf(Bank)}},
        {"StockLocation", {"LocationID", "LocationName"}, {OtherLocation, "Shop"}},
        {"StockLevel1", {"CatID", "CatName"}, {"MED", "Medicines"}},
        {"StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"MED01", "Tablets", "MED"}},
        {"StockLevel3",
         {"ItemCode", "ItemName", "Unit", "SellingPrice", "Tax1RateType", "Tax1Rate",
          "Tax2RateType", "Tax2Rate", "Status", "CatID", "SubCatID"},
         {ItemCode, "Widget", "Pcs", 5.0, 1, 17.0, 0, 0.0, 0, "MED", "MED01"}},
    };
    // Stops at the first row that fails and leaves the reason in error. Rows added before it are
    // not taken back here.
    for (const Added &row : rows) {
        if (!insertRow(connection.database(), QString::fromLatin1(row.table), row.columns,
                       row.values, error))
            return false;
    }
    return true;
}

// Answers from the table alone and writes nothing, so a test can ask before it calls make.
bool hasMaker(int kind)
{
    return makerOf(kind) != nullptr;
}

// The way in from outside for the file-local makeKind. It returns the new document's TranNo, or 0
// on failure, and error must point to a string because failures are written through it.
qint64 make(Connection &connection, int kind, const Where &where, const QString &desc,
            QString *error, Figures figures)
{
    return makeKind(connection, kind, where, desc, error, figures);
}

} // namespace meridex::DocumentMakers
