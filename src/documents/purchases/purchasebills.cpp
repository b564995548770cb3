/*
 * Runs the purchase bill window on top of TradingWindow. A descriptor (kind, rights, caption) and
 * a setup (captions, positions, grid behaviour) configure the base, and the constructor then
 * builds the controls and loads. The boxes are the only store of the bill: values() reads them
 * afresh for the check and again for the save, and the overrides pass the result to the functions
 * of PurchaseBill. PurchaseBillsSimple reuses all this by handing its own descriptor and setup to
 * the protected constructor.
 */
#include "documents/purchases/purchasebills.h"

#include "documents/purchases/purchasebillchecks.h"

#include "documents/common/linegrid.h"
#include "documents/common/printouts.h"
#include "documents/common/serialpanel.h"
#include "documents/purchases/findpurchases.h"
#include "documents/purchases/purchasebill.h"
#include "documents/purchases/purchasebillentry.h"
#include "documents/purchases/purchasebillprintout.h"
#include "base/formats.h"
#include "base/rights.h"
#include "platform/report/report.h"
#include "platform/ui/geometry.h"
#include "platform/ui/windowregistry.h"
#include "shell/parent.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace meridex {

using namespace TradingWindowParts;

namespace {

// Initialising this constant is what registers the window, so it can be opened by name without
// other code naming the class.
const bool registeredPurchaseBills = WindowRegistry::add(
    QStringLiteral("PurchaseBills"), WindowKind::Child, [] { return new PurchaseBills; });

} // namespace

// Static because it runs before the base class is constructed. PurchaseBillsSimple starts from
// this result, so a value set here also holds for the bills without tax unless it is replaced
// there.
DocumentDescriptor PurchaseBills::billDescriptor()
{
    DocumentDescriptor descriptor;
    descriptor.kind = PurchaseBill::TaxKind;
    descriptor.caption = QStringLiteral("Purchases (Sales Tax)");
    descriptor.blankRows = 500;
    descriptor.windowRight = Rights::PurchasesTax;
    descriptor.postRight = Rights::PostPurchasesTax;
    descriptor.viewRight = Rights::BrowsePurchasesTax;
    descriptor.voucherAfterSave = SaveAndVoucher;
    // No to the re-post question reloads the stored bill and stores nothing.
    return descriptor;
}

TradingSetup PurchaseBills::billSetup()
{
    TradingSetup setup;
    setup.side = TradeSide::Purchase;
    setup.heading = QStringLiteral("PURCHASES");
    setup.referencesTop = 1410;
    setup.d1Caption = QStringLiteral("Vendor Invoice No.");
    setup.d2Caption = QStringLiteral("Purchase Order No.");
    setup.accountTop = 2490;
    setup.accountCaption = QStringLiteral("Expense Account");
    setup.accountLevel1 = 500;
    setup.accountListTop = 3240;
    setup.defaultAccount = PurchaseBill::DefaultPurchaseAccount;
    setup.partyCaption = QStringLiteral("Vendor");
    setup.newPartyCaption = QStringLiteral("New Vendor");
    setup.partyEditor = QStringLiteral("ModifySuppliers");
    setup.cashParty = PurchaseBill::CashVendor;
    setup.receivedCaption = QStringLiteral("Amount Paid ");
    setup.grid.totalField = QStringLiteral("StockIn");
    setup.grid.priceField = QStringLiteral("PurchasePrice");
    // Purchase lines bring stock in, so the grid neither warns of short stock nor limits batches
    // to those in stock.
    setup.grid.warnShortStock = false;
    setup.grid.batchesFromStock = false;
    setup.grid.knownBatchTakesExpiry = true;
    setup.itemPanel.priceCaption = QStringLiteral("Purchase Price");
    setup.itemPanel.priceField = QStringLiteral("PurchasePrice");
    setup.itemPanel.numberCaption = QStringLiteral("  Bill No.");
    setup.itemPanel.partyCaption = QStringLiteral("Vendor");
    return setup;
}

PurchaseBills::PurchaseBills(QWidget *parent) : PurchaseBills(billDescriptor(), billSetup(), parent)
{
}

// The order matters: the focus list uses controls made by the build calls, and SerialTxt is
// dereferenced there, so it must exist by then. load() comes last, on a complete window. While
// this constructor runs, virtual calls reach the overrides of PurchaseBills, not those of
// PurchaseBillsSimple, so what differs during building and loading has to come through the
// descriptor or the setup.
PurchaseBills::PurchaseBills(const DocumentDescriptor &descriptor, const TradingSetup &setup,
                             QWidget *parent)
    : TradingWindow(descriptor, setup, parent)
{
    buildHeader();
    buildGrid();
    buildItemPanels();
    buildAmounts();
    caption(this, QStringLiteral("Amount in Words:"), 120, 8700 + belowGridShift(), 1700);
    AmtWords = caption(this, QString(), 1800, 8700 + belowGridShift(), 7400);
    buildButtons({}, {});
    // Hidden boxes (the registration numbers, or a discount that is not typed) are passed over.
    setFocusOrder({DocNo,        TrDate,
                   PartyCodeTxt, PartyNameTxt,
                   PartyAddress, PartyTel,
                   PartyGST,     PartyNTN,
                   D1,           D1Dt,
                   D2,           D2Dt,
                   Terms,        IncomeCode,
                   IncomeAcc,    Grid,
                   AddTaxRate,   AddTax,
                   Discount,     Carriage,
                   Received,     SerialTxt->SerialBox,
                   LocationList, EmpList,
                   Desc,         CancelOption,
                   PrevBttn,     NextBttn,
                   CA,           CI,
                   AddBttn,      SaveBttn,
                   CancelBttn,   DelBttn,
                   PostBttn,     EditBttn,
                   RetBttn,      PrintBill[0],
                   PrintBill[1]});
    // A twip is 1/1440 inch, so at 96 dpi this is 992 by 635 pixels.
    resize(sizeFromTwips(14880, 9525));
    load();
}

PurchaseBills::~PurchaseBills() = default;

// ---- The bill as values ----

PurchaseBill::Values PurchaseBills::values() const
{
    PurchaseBill::Values v;
    readValues(v);
    // Taken from the descriptor, not from a constant, so that the window without tax yields its
    // own kind through this same method.
    v.kind = descriptor().kind;
    v.vendorInvoiceNo = D1->text();
    v.vendorInvoiceDate = D1Dt->text();
    v.orderNo = D2->text();
    v.orderDate = D2Dt->text();
    // A code box that is empty or holds no whole number gives 0, while the name beside it is still
    // carried as typed.
    v.purchaseCode = Formats::wholeNumber(IncomeCode->text()).value_or(0);
    v.purchaseName = IncomeAcc->text();
    v.vendorCode = Formats::wholeNumber(PartyCodeTxt->text()).value_or(0);
    v.vendorName = PartyNameTxt->text();
    return v;
}

// ---- The core entry ----

SaveCheck PurchaseBills::checkDocument(const DocumentInputs &inputs)
{
    // Adds two facts the base inputs lack: whether a location is chosen (a combo box without a
    // selection has index -1) and whether this kind moves stock.
    const PurchaseBill::Inputs billInputs{inputs, LocationList->currentIndex() >= 0,
                                          session().StockMovement.moves(descriptor().kind)};
    return PurchaseBill::check(connection(), values(), billInputs);
}

std::optional<SavedDocument> PurchaseBills::saveDocument(const SaveContext &context, QString *error)
{
    // The context is const, so a copy takes the stock ledger setting of this kind before the save.
    PurchaseBill::Context billContext = context;
    billContext.invLedger = session().StockMovement.keptOut(descriptor().kind);
    return PurchaseBill::save(connection(), values(), billContext, error);
}

QString PurchaseBills::deleteRefusal(qint64 tranNo)
{
    return PurchaseBill::deleteRefusal(connection(), tranNo);
}

bool PurchaseBills::removeDocument(qint64 tranNo, QString *refusal, QString *error)
{
    // Tests for settlements itself, so a refusal can still come back here after deleteRefusal gave
    // none.
    return PurchaseBill::remove(connection(), tranNo, refusal, error);
}

// ---- Order reference ----

void PurchaseBills::orderReferenceLeft(QLineEdit *reference)
{
    // Only the order number has a date to look up. Leaving it empty keeps the date box as it is.
    if (reference != D2 || D2->text().isEmpty())
        return;
    QString error;
    showOrderDate(this, D2Dt,
                  PurchaseBill::purchaseOrderDate(connection(), scope(), D2->text(), &error),
                  error);
}

// ---- After the save: print ----

// The printed bill reads the boxes, which still hold the saved bill, and its saved lines.
void PurchaseBills::printDocument()
{
    PurchaseBillPrintOut::Bill bill;
    readPrintedValues(*this, bill);
    if (!handOverLines(bill.lines, bill.onEnd, descriptor().caption))
        return;
    // The report is a temporary destroyed at the end of this statement, so show() must be finished
    // with it when it returns.
    PrintOuts::show(*PurchaseBillPrintOut::PurchaseBill1(bill), this);
}

void PurchaseBills::find()
{
    // exec() blocks until the search closes, so the dialog can live on the stack.
    FindPurchases search(this, this);
    search.exec();
}

QWidget *PurchaseBills::boxNamedBy(const QString &refusal) const
{
    // The box is found by comparing message texts: each check is called with a value it refuses,
    // here an empty vendor name, and its message compared with the one given. The messages must
    // therefore come from these same functions; a text reworded elsewhere would no longer lead to
    // its box.
    if (refusal == PurchaseBillChecks::vendor(QString()))
        return PartyCodeTxt;
    if (refusal == PurchaseBillChecks::purchaseAccount(QString()))
        return IncomeCode;
    if (refusal == PurchaseBillChecks::vendorInvoiceNo(QString())
        || PurchaseBillChecks::isVendorInvoiceUsed(refusal))
        return D1;
    if (refusal == PurchaseBillChecks::amountPaid(1, 0)) // any amount above the total
        return Received;
    return DocumentWindow::boxNamedBy(refusal);
}

} // namespace meridex
