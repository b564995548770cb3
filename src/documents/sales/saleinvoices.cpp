/*
 * Builds and runs the invoice window: it turns the boxes into SaleInvoice values, has the
 * SaleInvoice functions check and save them, and shows stored invoices again. The InvoiceSetup
 * given at construction decides kind, rights, captions, footer column and settings window, which
 * lets SaleInvoicesSimple reuse the code with another setup. The check and the save each call
 * values() anew, so each sees the boxes as they stand at that moment. The customer's credit limit
 * is kept aside: partyShown stores it and checkDocument passes it on.
 */
#include "documents/sales/saleinvoices.h"

#include "documents/sales/saleinvoicechecks.h"

#include "documents/common/linegrid.h"
#include "documents/common/documentqueries.h"
#include "documents/common/printouts.h"
#include "documents/sales/findsales.h"
#include "documents/sales/invoiceprintouts.h"
#include "documents/sales/saleinvoice.h"
#include "documents/sales/saleinvoiceentry.h"
#include "domain/documentchecks.h"
#include "base/documentkinds.h"
#include "base/formats.h"
#include "base/rights.h"
#include "platform/db/recordset.h"
#include "base/sqltext.h"
#include "platform/report/report.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowregistry.h"
#include "shell/parent.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTimer>

namespace meridex {

using namespace TradingWindowParts;

namespace {

// The constant exists for its initialiser, which registers the window under this name during
// static initialisation, so that it can be opened by name.
const bool registeredSaleInvoices = WindowRegistry::add(
    QStringLiteral("SaleInvoices"), WindowKind::Child, [] { return new SaleInvoices; });

} // namespace

// Also the starting point of SaleInvoicesSimple::nonTaxSetup(), so a value changed here changes
// the invoices without tax as well unless that function assigns it again. The 500 blank rows, the
// default account and the walk-in customer are shared in this way. Static, because a constructor
// needs the setup before its base class is built.
SaleInvoices::InvoiceSetup SaleInvoices::taxSetup()
{
    InvoiceSetup invoice;
    DocumentDescriptor &descriptor = invoice.descriptor;
    descriptor.kind = SaleInvoice::TaxKind;
    descriptor.caption = QStringLiteral("Sales Tax Invoices");
    descriptor.blankRows = 500;
    descriptor.windowRight = Rights::SalesTaxInvoices;
    descriptor.postRight = Rights::PostSalesTaxInvoices;
    descriptor.viewRight = Rights::BrowseSalesTaxInvoices;
    descriptor.voucherAfterSave = SaveAndVoucher;
    // No to the re-post question of Save writes the stored invoice again; of Print and
    // Voucher it only reloads it.
    descriptor.repostNoSavesAgain = {SaveAndNew};
    // Only a posted invoice converts; an edited posted invoice converts as it is stored.
    descriptor.conversion.source = *SaleConversion::routes().source(SaleInvoice::TaxKind);
    descriptor.conversion.convertsStoredWhenEdited = true;
    // Stores the address, not a copy, so the object routes() returns must outlive the windows
    // built from this setup.
    descriptor.conversion.side = &SaleConversion::routes();

    TradingSetup &setup = invoice.trading;
    setup.side = TradeSide::Sale;
    setup.heading = QStringLiteral("SALES TAX INVOICES");
    setup.highlightNumber = true;
    setup.referencesTop = 1770;
    setup.d1Caption = QStringLiteral("Purchase Order No.");
    setup.d2Caption = QStringLiteral("Delivery Challan No.");
    setup.accountTop = 2850;
    setup.accountCaption = QStringLiteral("Income Account");
    setup.accountLevel1 = 400;
    setup.accountListTop = 3600;
    setup.defaultAccount = SaleInvoice::DefaultIncomeAccount;
    setup.partyCaption = QStringLiteral("Customer");
    setup.newPartyCaption = QStringLiteral("New Customer");
    setup.partyEditor = QStringLiteral("ModifyCustomers");
    setup.cashParty = SaleInvoice::WalkInCustomer;
    setup.receivedCaption = QStringLiteral("Amount Received ");
    setup.carriageMessage = true;
    invoice.footerColumn = QStringLiteral("termsinvoice");
    invoice.settingsWindow = QStringLiteral("InvoiceSettingsTax");
    return invoice;
}

SaleInvoices::SaleInvoices(QWidget *parent) : SaleInvoices(taxSetup(), parent) {}

// The steps depend on one another. Both conversions come before buildButtons, which takes the
// current values of ConvertBttn2 and ConvertBttn3, null at first; setFocusOrder needs its controls
// to exist; load() comes last because the header methods write to their boxes without a null test.
// Virtual calls made from here reach this class's overrides, not those of a class derived from it.
SaleInvoices::SaleInvoices(const InvoiceSetup &setup, QWidget *parent)
    : TradingWindow(setup.descriptor, setup.trading, parent), mInvoiceSetup(setup)
{
    buildHeader();
    buildInvoiceHeader();
    buildGrid();
    ItemCodeList = Grid->pickList();
    BatchList = Items->batchList();
    buildItemPanels();
    buildAmounts();
    buildInvoiceAmounts();
    addConversion(ConversionTarget::into(DocKind::DeliveryChallan, SaveAndChallan), ConvertBttn2,
                  ConvertTimerDC);
    addConversion(ConversionTarget::into(DocKind::OutwardGatePass, SaveAndGatePass), ConvertBttn3,
                  ConvertTimerOGP);
    SetBttn = new QPushButton(QStringLiteral("Print Settings"), this);
    buildButtons({ConvertBttn2, ConvertBttn3}, {SetBttn});
    setFocusOrder({DocNo,        TrDate,   InvTypeList,  PartyCodeTxt, PartyNameTxt,
                   PartyAddress, PartyTel, PartyGST,     PartyNTN,     D1,
                   D1Dt,         D2,       D2Dt,         Terms,        IncomeCode,
                   IncomeAcc,    Grid,     AddTaxRate,   AddTax,       Discount,
                   Carriage,     Received, LocationList, EmpList,      Desc,
                   Conditions,   TermsDef, CancelOption, PrevBttn,     NextBttn,
                   CA,           CI,       AddBttn,      SaveBttn,     CancelBttn,
                   DelBttn,      PostBttn, ConvertBttn2, ConvertBttn3, EditBttn,
                   RetBttn,      SetBttn,  PrintBill[0], PrintBill[1]});
    resize(sizeFromTwips(14880, 9525));

    connect(SetBttn, &QPushButton::clicked, this, [this] {
        parentWindow()->openWindow(mInvoiceSetup.settingsWindow, WindowKind::Modal);
    });

    Items->readBatchBalances();
    load();
}

SaleInvoices::~SaleInvoices() = default;

void SaleInvoices::buildInvoiceHeader()
{
    // On one line beside the heading (the longer one without tax too): clear of the invoice
    // type, the stamp and the note beside it.
    ConvLbl = caption(this, QStringLiteral("Converted To:"), 4100, 150, 1200);
    // Holds data as well as showing it: values() reads convertedTo back from this label, so its
    // text must stay the stored Text10.
    ConvLbl2 = caption(this, {}, 5300, 150, 2000);
    caption(this, QStringLiteral("Invoice Type"), 120, 1440, 1600);
    InvTypeList = new QComboBox(this);
    // The order is fixed by other methods: clearKindHeader selects index 0, and fillKindHeader and
    // printDocument take index 1 as the service invoice. The text counts too, as values() passes
    // it on and fillKindHeader compares against it.
    InvTypeList->addItems({QStringLiteral("Sale Invoice"), QStringLiteral("Service Invoice")});
    placeTwips(InvTypeList, 1800, 1410, 2200, 315);
}

void SaleInvoices::buildInvoiceAmounts()
{
    SED = lockedBox(this, 0, 0, 100, false);
    GTotal = lockedBox(this, 0, 0, 100, false);
    const int shift = belowGridShift();
    // The invoice without sales tax shows its amount in words under the remarks.
    AmtWords = caption(this, {}, 120, 8730 + shift, 9000);
    AmtWords->setVisible(!setup().taxColumns);

    caption(this, QStringLiteral("Invoice Footer"), 4800, 7680 + shift, 1300);
    Conditions = new QPlainTextEdit(this);
    // Tab would otherwise type a tab character into the footer; this way it moves the focus on.
    Conditions->setTabChangesFocus(true);
    placeTwips(Conditions, 6100, 7650 + shift, 3100, 700);
    TermsDef = new QPushButton(QStringLiteral("Set as Default"), this);
    placeTwips(TermsDef, 6100, 8380 + shift, 1400, 315);
    connect(TermsDef, &QPushButton::clicked, this, &SaleInvoices::setAsDefault);
}

// ---- The invoice as values ----

SaleInvoice::Values SaleInvoices::values() const
{
    SaleInvoice::Values v;
    readValues(v);
    v.kind = descriptor().kind;
    v.invoiceType = InvTypeList->currentText();
    v.d1 = D1->text();
    v.d1Date = D1Dt->text();
    v.d2 = D2->text();
    v.d2Date = D2Dt->text();
    v.incomeCode = Formats::wholeNumber(IncomeCode->text()).value_or(0);
    v.incomeName = IncomeAcc->text();
    v.customerCode = Formats::wholeNumber(PartyCodeTxt->text()).value_or(0);
    v.customerName = PartyNameTxt->text();
    v.conditions = Conditions->toPlainText();
    v.convertedTo = ConvLbl2->text();
    return v;
}

void SaleInvoices::showKindTotals(const InvoiceTotals &totals)
{
    showTotal(SED, totals.lines.tax2Amt);
    showTotal(GTotal, totals.grandTotal);
}

// ---- New and loaded invoices ----

void SaleInvoices::clearKindHeader()
{
    InvTypeList->setCurrentIndex(0);
    TradingWindow::clearKindHeader();
    ConvLbl->hide();
    // Without this a new invoice would take over the convertedTo text of the invoice shown before,
    // as values() reads it from here.
    ConvLbl2->clear();
    showCompanyDefault(Conditions, mInvoiceSetup.footerColumn,
                       QStringLiteral("The default invoice footer"));
}

void SaleInvoices::fillKindHeader(const QSqlRecord &header)
{
    auto text = [&header](const char *column) {
        return header.value(QString::fromLatin1(column)).toString();
    };
    // Any stored type other than the exact words Service Invoice, an empty one included, shows as
    // a sale invoice, and values() then returns that type.
    InvTypeList->setCurrentIndex(text("Text12") == u"Service Invoice" ? 1 : 0);
    TradingWindow::fillKindHeader(header);
    Conditions->setPlainText(text("Text8"));
    ConvLbl2->setText(text("Text10"));
    ConvLbl->setVisible(!ConvLbl2->text().isEmpty());
}

// ---- The core entry ----

SaveCheck SaleInvoices::checkDocument(const DocumentInputs &inputs)
{
    // Filled by position, so the order must match SaleInvoice::Inputs: the shared inputs,
    // locationValid, creditLimit, movesStock. A combo box without a selected entry has index -1,
    // which makes locationValid false.
    const SaleInvoice::Inputs invoiceInputs{inputs, LocationList->currentIndex() >= 0,
                                            PartyCreditLimit,
                                            session().StockMovement.moves(descriptor().kind)};
    SaleInvoice::Values invoice = values();
    return SaleInvoice::check(connection(), invoice, invoiceInputs);
}

std::optional<SavedDocument> SaleInvoices::saveDocument(const SaveContext &context, QString *error)
{
    SaleInvoice::Context invoiceContext = context;
    // The check is told moves() and the save keptOut(), both asked of the same session setting and
    // kind; change one only with the other. The save applies this mark to new invoices, while a
    // stored one keeps its own.
    invoiceContext.invLedger = session().StockMovement.keptOut(descriptor().kind);
    std::optional<SaleConversion::Request> conversion;
    if (const auto asked = conversionRequest())
        conversion = SaleConversion::Request::of(*asked);
    SaleInvoice::Values invoice = values();
    const auto saved = SaleInvoice::save(connection(), invoice, invoiceContext, conversion, error);
    if (!saved)
        return std::nullopt;
    setConverted(saved->converted);
    return *saved;
}

QString SaleInvoices::deleteRefusal(qint64 tranNo)
{
    return SaleInvoice::deleteRefusal(connection(), tranNo);
}

bool SaleInvoices::removeDocument(qint64 tranNo, QString *refusal, QString *error)
{
    return SaleInvoice::remove(connection(), tranNo, refusal, error);
}

// ---- Customer, order reference ----

void SaleInvoices::partyShown(const RecordSet *account)
{
    // No account resets the limit to 0, which the check takes as no limit. After a customer with a
    // limit of 5000, clearing the customer would otherwise leave 5000 in force for the next check.
    PartyCreditLimit = account ? account->value(QStringLiteral("CreditLimit")).toDouble() : 0;
    showCustomerDetails(account);
}

void SaleInvoices::orderReferenceLeft(QLineEdit *reference)
{
    // Only D1 is looked up as a sale order; leaving another reference box, or leaving D1 empty,
    // keeps the date as it is.
    if (reference != D1 || D1->text().isEmpty())
        return;
    QString error;
    showOrderDate(this, D1Dt, SaleInvoice::saleOrderDate(connection(), scope(), D1->text(), &error),
                  error);
}

void SaleInvoices::setAsDefault()
{
    // Writes to the column clearKindHeader reads, so the text appears on later new invoices. The
    // column differs by kind, which keeps the two defaults apart.
    saveDefaultText(this, connection(), session().CompanyID, mInvoiceSetup.footerColumn,
                    Conditions);
}

// ---- After the save: print ----

void SaleInvoices::printDocument()
{
    InvoicePrintOuts::Invoice invoice;
    readPrintedValues(*this, invoice);
    invoice.ntn = PartyNTN->text();
    invoice.conditions = Conditions->toPlainText();
    invoice.serviceInvoice = InvTypeList->currentIndex() == 1;
    invoice.layout = session().InvoiceTypeTax;
    invoice.letterheadTopMargin = session().InvoiceTMTax;
    // Another setting prints nothing and hands nothing over.
    if (!InvoicePrintOuts::effectiveLayout(invoice.layout)
        || !handOverLines(invoice.lines, invoice.onEnd, QStringLiteral("Sales Tax Invoice")))
        return;
    // The dereference relies on effectiveLayout() having accepted the layout above.
    PrintOuts::show(*InvoicePrintOuts::forLayout(invoice), this);
}

void SaleInvoices::find()
{
    FindSales search(this, this);
    search.exec();
}

QWidget *SaleInvoices::boxNamedBy(const QString &refusal) const
{
    // Recognises a refusal by its wording: each check is called with a value it refuses, and the
    // text it returns is compared with the refusal.
    if (refusal == SaleInvoiceChecks::customer(QString()))
        return PartyCodeTxt;
    if (refusal == SaleInvoiceChecks::incomeAccount(QString()))
        return IncomeCode;
    // Receiving 1 against a total of 0 yields the message; the match holds for other amounts only
    // while that message quotes no figures.
    if (refusal == SaleInvoiceChecks::amountReceived(1, 0)) // any amount above the total
        return Received;
    return DocumentWindow::boxNamedBy(refusal);
}

} // namespace meridex
