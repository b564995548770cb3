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

const bool registeredQuotations = WindowRegistry::add(
    QStringLiteral("Quotations"), WindowKind::Child, [] { return new Quotations; });

} // namespace

Quotations::Setup Quotations::quotationSetup()
{
    Setup setup;
    DocumentDescriptor &descriptor = setup.descriptor;
    descriptor.kind = Quotation::Kind;
    descriptor.caption = QStringLiteral("Quotations");
    descriptor.blankRows = 500;
    descriptor.numberDigits = 9;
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

    setup.referenceCaption = QStringLiteral("Subject Line");
    setup.referenceDefault = QStringLiteral("QUOTATION");
    setup.referenceDateCaption = QStringLiteral("Valid Till");
    setup.conditionsColumn = QStringLiteral("termsquote");
    setup.conditionsCaption = QStringLiteral("Terms & Conditions");
    setup.conditionsButton = QStringLiteral("Set as Default Terms && Conditions");
    setup.settingsWindow = QStringLiteral("QuoteSettings");
    setup.descriptor.conversion.source = *SaleConversion::routes().source(Quotation::Kind);
    setup.descriptor.conversion.linesAtDefaultLocation = true;
    setup.conversions = {
        {&Quotations::ConvertBttn,
         &Quotations::ConvertTimerOrder,
         {QStringLiteral("Convert Order"), SaveAndOrder, Rights::SaleOrders, DocKind::SaleOrder}},
        {&Quotations::ConvertBttn2,
         &Quotations::ConvertTimerDC,
         {QStringLiteral("Convert D.C."), SaveAndChallan, Rights::DeliveryChallans,
          DocKind::DeliveryChallan}},
        {&Quotations::ConvertBttn3,
         &Quotations::ConvertTimerInvoice,
         {QStringLiteral("Convert Invoice (Tax)"), SaveAndInvoice, Rights::SalesTaxInvoices,
          DocKind::SalesTaxInvoice}},
        {&Quotations::ConvertBttn4,
         &Quotations::ConvertTimerInvoiceSimple,
         {QStringLiteral("Convert Invoice"), SaveAndInvoiceSimple, Rights::SaleInvoicesNonTax,
          DocKind::SaleInvoice}},
    };
    setup.printOut = [](const QuotationPrintOuts::Quotation &quotation) {
        return QuotationPrintOuts::forLayout(quotation);
    };
    setup.search = [](DocumentHandOver *window, QWidget *parent) -> DocumentSearch * {
        return new FindQuotations(window, parent);
    };
    return setup;
}

Quotations::Quotations(QWidget *parent) : Quotations(quotationSetup(), parent) {}

Quotations::Quotations(const Setup &setup, QWidget *parent)
    : TradingWindow(setup.descriptor, setup.trading, parent), mQuotationSetup(setup)
{
    buildOfferHeader();
    buildGrid();
    // Shown: code, description, quantity, bonus, unit, rate, value, sales tax rate and amount,
    // value including tax.
    for (int column = 0; column <= PackingCol; ++column)
        Grid->setColumnHidden(column, !QList<int>{ItemCodeCol, ItemNameCol, PacksCol, PackPcsCol,
                                                  UnitCol, RateCol, GrossAmtCol, Tax1RateCol,
                                                  Tax1AmtCol, TotalInclTaxCol}
                                           .contains(column));
    ItemCodeList = Grid->pickList();
    if (setup.itemPanelShown) {
        // The item panel shows the item's last sale invoices, with or without tax.
        ItemPanel::Setup panel = setup.trading.itemPanel;
        panel.history = [](const Connection &connection, const CountingRules::Scope &scope,
                           const QString &code, const QString &unit, std::optional<qint64> party,
                           const QString &partyName) {
            return ItemSaleHistory(connection, scope, code, unit, party, partyName,
                                   {DocKind::SalesTaxInvoice, DocKind::SaleInvoice});
        };
        TradingControls::buildItemPanels(this, connection(), panel);
    } else {
        TradingControls::buildSerialPanel(this);
    }
    buildOfferTotals();
    buildOfferButtons();
    resize(sizeFromTwips(14880, 9525));
    load();
}

Quotations::~Quotations() = default;

void Quotations::buildOfferHeader()
{
    Label2 = new QLabel(setup().heading, this);
    Label2->setFont(twipsFont(QStringLiteral("Arial"), 14, true));
    placeTwips(Label2, 120, 90, 5000, 420);
    placeDocumentHeader(this, setup().highlightNumber);
    hideHeaderCaptions();

    caption(this, QStringLiteral("Serial No"), 120, 690, 1100);
    caption(this, QStringLiteral("Date"), 120, 1080, 1100);
    caption(this, mQuotationSetup.referenceCaption, 120, 1500, 1600);
    D1 = box(this, 1800, 1470, 4400, 250);
    Subject = D1;
    caption(this, mQuotationSetup.referenceDateCaption, 120, 1860, 1600);
    D1Dt = dateBox(this, 1800, 1830, 2200);
    D1Dt->edit()->setMaxLength(250);
    caption(this, QStringLiteral("Terms of Payment"), 120, 2220, 1600);
    Terms = box(this, 1800, 2190, 4400, 250);
    caption(this, QStringLiteral("Employee Reference"), 120, 2580, 1600);
    placeTwips(EmpList, 1800, 2550, 3000, 315);
    for (QLineEdit *edit : {D1, Terms})
        selectAllOnFocus(edit);

    ConvLbl = caption(this, QStringLiteral("Converted To:"), 4900, 540, 1300);
    ConvLbl1 = caption(this, QStringLiteral("Order No."), 4900, 800, 3100);
    ConvLbl2 = caption(this, QStringLiteral("D.C. No."), 4900, 1060, 3100);
    ConvLbl3 = caption(this, QStringLiteral("Invoice No."), 4900, 1320, 3100);

    buildPartyPanel(this, setup().partyCaption, mQuotationSetup.registrationShown);
    if (mQuotationSetup.contactShown) {
        caption(this, QStringLiteral("Contact Person"), 8280, 2580, 1080);
        PartyContact = box(this, 9360, 2550, 14640 - 9360);
        selectAllOnFocus(PartyContact);
    }
    buildPartyEntry(this, connection());
    connect(PartyCodeTxt, &QLineEdit::textChanged, this, &Quotations::partyChanged);
}

void Quotations::buildOfferTotals()
{
    const int top = 7230;
    QLabel *totalsCaption = caption(this, QStringLiteral("Totals "), 6400, top + 30, 800);
    totalsCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    GrTot = lockedBox(this, 7380, top, 1395);
    GST = lockedBox(this, 10500, top, 1095);
    TInc = lockedBox(this, 13360, top, 1395);
    Disc = lockedBox(this, 0, top, 100, false);
    TExc = lockedBox(this, 0, top, 100, false);
    SED = lockedBox(this, 0, top, 100, false);
    auto *underColumns = new ColumnTotals(Grid);
    underColumns->add(totalsCaption, SubTran->columnOf(QStringLiteral("Rate")));
    underColumns->add(GrTot, SubTran->columnOf(QStringLiteral("GrossAmt")));
    underColumns->add(GST, SubTran->columnOf(QStringLiteral("Tax1Amt")));
    underColumns->add(TInc, SubTran->columnOf(QStringLiteral("TotalInclTax")));

    caption(this, QStringLiteral("Amount in Words:"), 120, top + 450, 1600);
    AmtWords = caption(this, {}, 1800, top + 450, 12900);
    caption(this, QStringLiteral("Remarks"), 120, top + 810, 1600);
    placeTwips(Desc, 1800, top + 780, 4400, 315);
    if (!mQuotationSetup.conditionsColumn.isEmpty()) {
        caption(this, mQuotationSetup.conditionsCaption, 6400, top + 810, 1500);
        Conditions = new QPlainTextEdit(this);
        Conditions->setTabChangesFocus(true);
        selectAllOnFocus(Conditions);
        placeTwips(Conditions, 7980, top + 780, 4200, 700);
        TermsDef = new QPushButton(mQuotationSetup.conditionsButton, this);
        placeTwips(TermsDef, 12240, top + 780, 2520, 345);
        connect(TermsDef, &QPushButton::clicked, this, &Quotations::setAsDefault);
    }
}

void Quotations::buildOfferButtons()
{
    QList<QPushButton *> convertButtons;
    for (const Conversion &conversion : std::as_const(mQuotationSetup.conversions)) {
        addConversion(conversion.target, this->*conversion.button, this->*conversion.timer);
        convertButtons.append(this->*conversion.button);
    }
    QList<QPushButton *> afterRetrieve;
    if (!mQuotationSetup.settingsWindow.isEmpty()) {
        SetBttn = new QPushButton(QStringLiteral("Print Settings"), this);
        afterRetrieve.append(SetBttn);
        connect(SetBttn, &QPushButton::clicked, this, [this] {
            parentWindow()->openWindow(mQuotationSetup.settingsWindow, WindowKind::Modal);
        });
    }
    buildButtons(convertButtons, afterRetrieve);
    // A document that never posts has no Post button and no voucher.
    PostBttn->hide();
    PrintBill[1]->hide();
    const QList<QPushButton *> row =
        QList<QPushButton *>{CA, CI, AddBttn, SaveBttn, CancelBttn, DelBttn} + convertButtons
        + QList<QPushButton *>{EditBttn, RetBttn} + afterRetrieve
        + QList<QPushButton *>{PrintBill[0]};
    placeCommandRow(row, 120, 9005, 40, [&](const QPushButton *button) {
        return convertButtons.contains(button) || button == RetBttn ? 1500 : 1000;
    });
}

// ---- The quotation as values ----

Quotation::Values Quotations::values() const
{
    Quotation::Values v;
    if (!NewRec)
        v.tranNo = loadedTranNo();
    v.docNo = DocumentChecks::documentNumber(DocNo->text());
    v.date = TrDate->date();
    v.validTill = D1Dt->text();
    v.terms = Terms->text();
    v.subject = D1->text();
    v.conditions = Conditions ? Conditions->toPlainText() : QString();
    v.remarks = Desc->text();
    v.empId = chosenEmployee();
    v.cancel = CancelOption->isChecked();
    v.customerCode = PartyCodeTxt->text();
    v.customerName = PartyNameTxt->text();
    v.address = PartyAddress->toPlainText();
    v.telephone = PartyTel->text();
    v.gstNo = PartyGST->text();
    v.ntn = PartyNTN->text();
    v.contact = PartyContact ? PartyContact->text() : QString();
    v.locationId = session().SLocation;
    v.lines += TradingWindowParts::gridLines(SubTran, StockDirection::Out);
    return v;
}

void Quotations::DocumentTotals()
{
    const LineTotals totals = values().totals();
    showTotal(GrTot, totals.grossAmt);
    showTotal(Disc, totals.discAmt);
    showTotal(TExc, totals.itemValue);
    showTotal(GST, totals.tax1Amt);
    showTotal(SED, totals.tax2Amt);
    showTotal(TInc, totals.totalInclTax);
    const double worded =
        mQuotationSetup.wordsOfTotalInclTax ? totals.totalInclTax : totals.grossAmt;
    AmtWords->setText(shownWords(session().CurrencyName, worded));
}

// ---- New and loaded quotations ----

void Quotations::clearKindHeader()
{
    D1->setText(mQuotationSetup.referenceDefault);
    D1Dt->clear();
    PartyCodeTxt->clear();
    partyChanged(); // an empty code clears the customer
    for (QLabel *label : {ConvLbl1, ConvLbl2, ConvLbl3})
        label->clear();
    ConvLbl->hide();
    if (Conditions) {
        showCompanyDefault(Conditions, mQuotationSetup.conditionsColumn,
                           QStringLiteral("The default terms and conditions"));
    }
}

void Quotations::afterNewDocument()
{
    PostOpt->setChecked(false); // the document is stored posted; it has no posting on screen
}

void Quotations::fillKindHeader(const QSqlRecord &header)
{
    auto text = [&header](const char *column) {
        return header.value(QString::fromLatin1(column)).toString();
    };
    // The customer's code fills its details from the account first; the stored ones follow.
    const qint64 customer = header.value(QStringLiteral("PartyCode")).toLongLong();
    PartyCodeTxt->setText(customer ? QString::number(customer) : QString());
    D1->setText(text("D1"));
    D1Dt->setText(text("D1Date"));
    PartyNameTxt->setText(text("Text1"));
    PartyAddress->setPlainText(text("Text2"));
    PartyTel->setText(text("Text3"));
    PartyGST->setText(text("Text4"));
    PartyNTN->setText(text("Text5"));
    if (PartyContact)
        PartyContact->setText(text("Text6"));
    Terms->setText(text("Nature"));
    showEmployee(header.value(QStringLiteral("EmpID")).toLongLong());
    if (Conditions)
        Conditions->setPlainText(text("Text8"));
    ConvLbl1->setText(text("Text9"));
    ConvLbl2->setText(text("Text10"));
    ConvLbl3->setText(text("Text11"));
    ConvLbl->setVisible(!ConvLbl1->text().isEmpty() || !ConvLbl2->text().isEmpty()
                        || !ConvLbl3->text().isEmpty());
    PostOpt->setChecked(false);
}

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

void Quotations::setAsDefault()
{
    QString error;
    if (!saveCompanyText(connection(), session().CompanyID, mQuotationSetup.conditionsColumn,
                         Conditions->toPlainText(), &error))
        Messages::critical(this, error, QStringLiteral("Cannot Save"));
}

// ---- Conversions ----

std::optional<SaleConversion::Request> Quotations::saleConversionRequest() const
{
    const auto asked = conversionRequest();
    return asked ? std::optional(SaleConversion::Request::of(*asked)) : std::nullopt;
}

// ---- Print and find ----

void Quotations::printDocument()
{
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
    PrintOuts::show(*report, this);
}

void Quotations::find()
{
    if (!mQuotationSetup.search)
        return;
    std::unique_ptr<DocumentSearch> search(mQuotationSetup.search(this, this));
    search->exec();
}

} // namespace meridex
