/*
 * Configures the shared order window as the customer quotation window and connects it to the
 * quotation's entry functions. quotationSetup() gathers captions, columns, conversions, print-out
 * and search into one value, which the constructor passes to OrderWindow and also copies for
 * printing. On a save, the entry hooks read the controls through values() and pass them to
 * Quotation::check and Quotation::save; the latter also receives what a Convert button asked for.
 * Printing reads the controls afresh and builds its report through the setup's printOut.
 */
#include "documents/sales/quotations.h"

#include "documents/common/documentlines.h"
#include "documents/common/documentqueries.h"
#include "documents/common/linegrid.h"
#include "documents/common/printouts.h"
#include "documents/sales/findquotations.h"
#include "documents/sales/quotation.h"
#include "documents/sales/quotationprintouts.h"
#include "base/accounttypes.h"
#include "documents/common/lineamounts.h"
#include "base/clock.h"
#include "domain/documentchecks.h"
#include "base/formats.h"
#include "base/rights.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "base/sqltext.h"
#include "platform/report/report.h"
#include "platform/ui/boxfilters.h"
#include "platform/ui/columntotals.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowregistry.h"
#include "shell/parent.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTimer>

namespace meridex {

using namespace TradingWindowParts;

namespace {

// The constant exists for its initialiser, which runs with the program's static initialisation and
// files a factory under this window name. The factory creates the window without a parent.
const bool registeredQuotations = WindowRegistry::add(
    QStringLiteral("Quotations"), WindowKind::Child, [] { return new Quotations; });

} // namespace

// Static because the public constructor calls it while delegating, before any base or member of
// the window exists.
Quotations::Setup Quotations::quotationSetup()
{
    Setup setup;
    DocumentDescriptor &descriptor = setup.descriptor;
    descriptor.kind = Quotation::Kind;
    descriptor.caption = QStringLiteral("Quotations");
    descriptor.blankRows = 500;
    descriptor.numberDigits = 9;
    descriptor.windowRight = Rights::Quotations;
    descriptor.viewRight = Rights::BrowseQuotations;
    descriptor.voucherAfterSave = -1; // a quotation has no voucher

    TradingSetup &trading = setup.trading;
    trading.side = TradeSide::Sale;
    trading.heading = QStringLiteral("QUOTATIONS");
    trading.highlightNumber = true;
    trading.partyCaption = QStringLiteral("Customer");
    trading.newPartyCaption = QStringLiteral("New Customer");
    trading.partyEditor = QStringLiteral("ModifyCustomers");
    trading.cashParty = SystemAccount::WalkInCustomer;
    // An offer reserves no stock: no batches, no stock warning.
    trading.grid.warnShortStock = false;
    trading.grid.batchesFromStock = false;
    // The item panel shows the item's last sale invoices, with or without tax.
    trading.itemPanel.history = [](const Connection &connection, const CountingRules::Scope &scope,
                                   const QString &code, const QString &unit,
                                   std::optional<qint64> party, const QString &partyName) {
        return ItemSaleHistory(connection, scope, code, unit, party, partyName,
                               {DocKind::SalesTaxInvoice, DocKind::SaleInvoice});
    };

    setup.referenceCaption = QStringLiteral("Subject Line");
    setup.referenceDefault = QStringLiteral("QUOTATION");
    setup.referenceDateCaption = QStringLiteral("Valid Till");
    setup.convertedCaptions = {QStringLiteral("Order No."), QStringLiteral("D.C. No."),
                               QStringLiteral("Invoice No.")};
    setup.contactShown = true;
    setup.itemPanelShown = true;
    // Shown: code, description, quantity, bonus, unit, rate, value, sales tax rate and amount,
    // value including tax.
    setup.shownColumns = {ItemCodeCol, ItemNameCol, PacksCol,    PackPcsCol, UnitCol,
                          RateCol,     GrossAmtCol, Tax1RateCol, Tax1AmtCol, TotalInclTaxCol};
    // Controls and sums are named by pointers to members, so the table can be built before there
    // is a window. Each entry pairs a control with the LineTotals field it shows, such as TInc
    // with totalInclTax.
    setup.shownTotals = {
        {&TradingControls::GrTot, &LineTotals::grossAmt, QStringLiteral("GrossAmt"), 7380, 1395},
        {&TradingControls::GST, &LineTotals::tax1Amt, QStringLiteral("Tax1Amt"), 10500, 1095},
        {&TradingControls::TInc, &LineTotals::totalInclTax, QStringLiteral("TotalInclTax"), 13360,
         1395}};
    setup.conditionsColumn = QStringLiteral("termsquote");
    setup.conditionsCaption = QStringLiteral("Terms & Conditions");
    // In a Qt button text a single ampersand marks the shortcut letter, so it is doubled here to
    // show as one.
    setup.conditionsButton = QStringLiteral("Set as Default Terms && Conditions");
    setup.settingsWindow = QStringLiteral("QuoteSettings");
    setup.settingsMissing = QStringLiteral("The quotation print settings are not available.");
    // Relies on saleRoutes() listing Quotation among its sources: the pointer from source() is
    // dereferenced at once, so that entry must stay for the window to be built.
    setup.descriptor.conversion.source = *SaleConversion::routes().source(Quotation::Kind);
    // Kept by address. routes() returns a function-local static, so the pointer outlives the
    // windows that hold it.
    setup.descriptor.conversion.side = &SaleConversion::routes();
    setup.descriptor.conversion.linesAtDefaultLocation = true;
    // Ties each Convert button to the kind it makes and the SaveMode that follows the save, so
    // ConvertBttn makes a sale order and carries SaveAndOrder (5). The constructor pairs its
    // timers with the same four buttons; change both together.
    setup.conversions = {
        {&Quotations::ConvertBttn, ConversionTarget::into(DocKind::SaleOrder, SaveAndOrder)},
        {&Quotations::ConvertBttn2,
         ConversionTarget::into(DocKind::DeliveryChallan, SaveAndChallan)},
        {&Quotations::ConvertBttn3,
         ConversionTarget::into(DocKind::SalesTaxInvoice, SaveAndInvoice)},
        {&Quotations::ConvertBttn4,
         ConversionTarget::into(DocKind::SaleInvoice, SaveAndInvoiceSimple)},
    };
    // Gives null for a format other than 1, 2, 11 and 12, which printDocument() has to handle.
    setup.printOut = [](const QuotationPrintOuts::Quotation &quotation) {
        return QuotationPrintOuts::forLayout(quotation);
    };
    setup.search = [](DocumentHandOver *window, QWidget *parent) -> DocumentSearch * {
        return new FindQuotations(window, parent);
    };
    return setup;
}

Quotations::Quotations(QWidget *parent) : Quotations(quotationSetup(), parent) {}

// The full setup is copied because printOut and layoutFromQuoteType belong to this class's Setup,
// not to OrderWindow's, and printDocument() reads them long after construction.
Quotations::Quotations(const Setup &setup, QWidget *parent)
    : OrderWindow(setup, parent), mQuotationSetup(setup)
{
    // A second name for the same widget; values() and printDocument() read it as D1.
    Subject = D1;
    ConvertTimerOrder = conversionTimer(ConvertBttn);
    ConvertTimerDC = conversionTimer(ConvertBttn2);
    ConvertTimerInvoice = conversionTimer(ConvertBttn3);
    ConvertTimerInvoiceSimple = conversionTimer(ConvertBttn4);
    // Comes last, when the setup copy and the timers are in place. Virtual calls made during this
    // constructor stop at Quotations, so overrides of a deriving class are not reached from here.
    load();
}

Quotations::~Quotations() = default;

// ---- The quotation as values ----

Quotation::Values Quotations::values() const
{
    Quotation::Values v;
    readShownValues(v, v.customerCode, v.customerName);
    v.validTill = D1Dt->text();
    v.subject = D1->text();
    // A setup may leave out the conditions or the contact control; a missing one reads as an empty
    // string.
    v.conditions = Conditions ? Conditions->toPlainText() : QString();
    v.contact = PartyContact ? PartyContact->text() : QString();
    return v;
}

// A null account empties the contact field, so the previous customer's contact person does not
// stay on screen.
void Quotations::partyShown(const RecordSet *account)
{
    showCustomerDetails(account);
    if (PartyContact)
        PartyContact->setText(account ? account->value(QStringLiteral("Contact")).toString()
                                      : QString());
}

// ---- The core entry ----

SaveCheck Quotations::checkDocument(const DocumentInputs &inputs)
{
    // A local copy: whatever check() does with it, the controls keep what was typed, and
    // saveDocument() reads them again.
    Quotation::Values quotation = values();
    return Quotation::check(connection(), quotation, inputs);
}

std::optional<SavedDocument> Quotations::saveDocument(const SaveContext &context, QString *error)
{
    Quotation::Values quotation = values();
    const auto saved =
        Quotation::save(connection(), quotation, context, saleConversionRequest(), error);
    if (!saved)
        return std::nullopt;
    // Reached after a successful save. The converted document is handed to the window before the
    // result is returned as a plain SavedDocument.
    setConverted(saved->converted);
    return *saved;
}

QString Quotations::deleteRefusal(qint64 tranNo)
{
    return Quotation::deleteRefusal(connection(), tranNo);
}

bool Quotations::removeDocument(qint64 tranNo, QString *refusal, QString *error)
{
    return Quotation::remove(connection(), tranNo, refusal, error);
}

// ---- Conversions ----

std::optional<SaleConversion::Request> Quotations::saleConversionRequest() const
{
    // An empty request stays empty, so a save not started by a Convert button asks for no second
    // document.
    const auto asked = conversionRequest();
    return asked ? std::optional(SaleConversion::Request::of(*asked)) : std::nullopt;
}

// ---- Print and find ----

void Quotations::printDocument()
{
    // Tested before handOverLines(), because once the lines are handed over onEnd has to be run.
    if (!mQuotationSetup.printOut)
        return;
    QuotationPrintOuts::Quotation printed;
    printed.docNo = DocNo->text();
    printed.date = TrDate->date();
    printed.terms = Terms->text();
    printed.validTill = D1Dt->text();
    printed.subject = D1->text();
    printed.partyName = PartyNameTxt->text();
    printed.contact = PartyContact ? PartyContact->text() : QString();
    printed.address = PartyAddress->toPlainText();
    printed.telephone = PartyTel->text();
    printed.conditions = Conditions ? Conditions->toPlainText() : QString();
    printed.cancelled = CancelOption->isChecked();
    // With the flag off, layout keeps the struct's default of 2. printsWithoutTax(2) is true, so
    // the test for the words below asks for the flag too; otherwise such a kind would lose its
    // window's own words.
    if (mQuotationSetup.layoutFromQuoteType)
        printed.layout = session().QuoteType;
    printed.letterheadTopMargin = session().QuoteTM;
    printed.heading = PrintOuts::heading();
    printed.amountInWords = AmtWords->text();
    // The quotation printed without tax columns totals the values excluding tax: it words that
    // total. A kind with a print-out of its own words what its window words.
    if (mQuotationSetup.layoutFromQuoteType && QuotationPrintOuts::printsWithoutTax(printed.layout))
        printed.amountInWords = shownWords(session().CurrencyName, values().totals().itemValue);
    if (!handOverLines(printed.lines, printed.onEnd, descriptor().caption))
        return;
    const std::unique_ptr<Report> report = mQuotationSetup.printOut(printed);
    if (!report) {
        printed.onEnd(); // a format without a print-out prints nothing and hands nothing over
        return;
    }
    // The report is destroyed when this method returns, so show() borrows it for the length of the
    // call.
    PrintOuts::show(*report, this);
}

} // namespace meridex
