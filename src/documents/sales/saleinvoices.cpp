#include "documents/sales/saleinvoices.h"
#include "domain/clock.h"
#include "domain/rights.h"

#include "documents/common/accountentry.h"
#include "documents/common/documentlines.h"
#include "documents/common/itemgrid.h"
#include "documents/common/itempanel.h"
#include "documents/common/serialpanel.h"
#include "documents/common/linegrid.h"
#include "documents/common/partybalance.h"
#include "documents/common/printouts.h"
#include "documents/sales/saleconversion.h"
#include "documents/sales/saleinvoice.h"
#include "documents/common/tradingwindowparts.h"
#include "documents/sales/findsales.h"
#include "documents/sales/invoiceprintouts.h"
#include "domain/documentchecks.h"
#include "domain/documentnumbers.h"
#include "domain/formats.h"
#include "platform/report/report.h"
#include "platform/ui/boxfilters.h"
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

const bool registered = WindowRegistry::add(QStringLiteral("SaleInvoices"), WindowKind::Child,
                                            [] { return new SaleInvoices; });

constexpr int SaveAndNew = 0;
constexpr int SaveAndVoucher = 1; // the framework's voucher step
constexpr int SaveAndPrint = 2;
constexpr int SaveAndChallan = 4;
constexpr int SaveAndGatePass = 5;

} // namespace

DocumentDescriptor SaleInvoices::invoiceDescriptor()
{
    DocumentDescriptor descriptor;
    descriptor.kind = SaleInvoice::TaxKind;
    descriptor.caption = QStringLiteral("Sales Tax Invoices");
    descriptor.blankRows = 500;
    descriptor.postRight = Rights::PostSalesTaxInvoices;
    descriptor.viewRight = Rights::BrowseSalesTaxInvoices;
    return descriptor;
}

SaleInvoices::SaleInvoices(QWidget *parent)
    : DocumentWindow(invoiceDescriptor(), parent)
{
    buildHeader();
    buildGrid();
    buildItemPanels();
    buildAmounts();
    buildButtons();
    setFocusOrder({DocNo, TrDate, InvTypeList, PartyCodeTxt, PartyNameTxt, PartyAddress, PartyTel,
                   PartyGST, PartyNTN, D1, D1Dt, D2, D2Dt, Terms, IncomeCode, IncomeAcc, Grid,
                   AddTaxRate, AddTax, Carriage, Received, LocationList, EmpList, Desc,
                   Conditions, TermsDef, CancelOption, PrevBttn, NextBttn, CA, CI, AddBttn,
                   SaveBttn, CancelBttn, DelBttn, PostBttn, ConvertBttn2, ConvertBttn3, EditBttn,
                   RetBttn, SetBttn, PrintBill[0], PrintBill[1]});
    resize(sizeFromTwips(14880, 9525));

    Items->readBatchBalances();
    load();
}

SaleInvoices::~SaleInvoices() = default;

CountingRules::Scope SaleInvoices::scope() const
{
    return {parentWindow()->FYID, parentWindow()->CompanyID};
}

void SaleInvoices::buildHeader()
{
    Label2 = new QLabel(QStringLiteral("SALES TAX INVOICES"), this);
    Label2->setFont(twipsFont(QStringLiteral("Arial"), 14, true));
    placeTwips(Label2, 120, 90, 5000, 420);

    placeDocumentHeader(this, true);
    hideHeaderCaptions();
    ConvLbl = caption(this, QStringLiteral("Converted To:"), 3400, 1080, 1300);
    ConvLbl2 = caption(this, {}, 3400, 1360, 2000);
    caption(this, QStringLiteral("Invoice Type"), 120, 1440, 1600);
    InvTypeList = new QComboBox(this);
    InvTypeList->addItems({QStringLiteral("Sale Invoice"), QStringLiteral("Service Invoice")});
    placeTwips(InvTypeList, 1800, 1410, 2200, 315);
    buildReferences(this, 1770, QStringLiteral("Purchase Order No."),
                    QStringLiteral("Delivery Challan No."));
    buildIncomeAccount(this, 2850, QStringLiteral("Income Account"));

    buildPartyPanel(this, QStringLiteral("Customer"));

    buildPartyEntry(this, connection());
    new AccountEntry(IncomeCode, PartyList, accountPickSource({400}), QRect(2040, 3600, 6000, 3000),
                     IncomeAcc, &connection());
    connect(PartyCodeTxt, &QLineEdit::textChanged, this, &SaleInvoices::customerChanged);
    connect(IncomeCode, &QLineEdit::textChanged, this, &SaleInvoices::incomeChanged);
    D1->installEventFilter(this);
}

void SaleInvoices::buildGrid()
{
    ItemGrid::Setup setup;
    setup.blankRows = descriptor().blankRows;
    Items = new ItemGrid(setup, &connection(), this);
    SubTran = Items->lines();
    Grid = Items->grid();
    ItemCodeList = Grid->pickList();
    BatchList = Items->batchList();
    placeTwips(Grid, 120, 3300, 14640, 3900);
    for (int column : {FlowIdCol, StockOutCol, DiscRateCol, DiscAmtCol, ItemValueCol, Tax1TypeCol,
                       Tax2TypeCol, Tax2RateCol, Tax2AmtCol, PackingCol})
        Grid->setColumnHidden(column, true);
    addLines(SubTran, ItemGrid::linesSql(), Grid);
}

void SaleInvoices::buildItemPanels()
{
    ItemPanel::Setup setup;
    setup.history = [](const Connection &connection, const CountingRules::Scope &scope,
                       const QString &code, const QString &unit, std::optional<qint64> party,
                       const QString &partyName) {
        return ItemSaleHistory(connection, scope, code, unit, party, partyName);
    };
    TradingControls::buildItemPanels(this, connection(), setup);
}

void SaleInvoices::buildAmounts()
{
    buildLineTotalsAndLocation(this, connection());
    Disc = lockedBox(this, 0, 0, 100, false);
    SED = lockedBox(this, 0, 0, 100, false);
    TExc = lockedBox(this, 0, 0, 100, false);
    AmtWords = new QLabel(this);
    AmtWords->hide();

    caption(this, QStringLiteral("Invoice Footer"), 4800, 7680, 1300);
    Conditions = new QPlainTextEdit(this);
    Conditions->setTabChangesFocus(true);
    placeTwips(Conditions, 6100, 7650, 3100, 700);
    TermsDef = new QPushButton(QStringLiteral("Set as Default"), this);
    placeTwips(TermsDef, 6100, 8380, 1400, 315);
    connect(TermsDef, &QPushButton::clicked, this, &SaleInvoices::setAsDefault);

    buildTotalsPanel(this, 9300, 7560, QStringLiteral("Amount Received "));
    Discount = box(this, 0, 0, 100, 14);
    Discount->hide();
    GTotal = lockedBox(this, 0, 0, 100, false);
    setUpAmountBoxes(this, [this] { DocumentTotals(); });
}

void SaleInvoices::buildButtons()
{
    int left = 120;
    const int top = 9525 - 520;
    auto place = [&](QWidget *button, int width) {
        placeTwips(button, left, top, width, 390);
        left += width + 40;
    };
    CA = new QPushButton(QStringLiteral("New Customer"), this);
    CI = new QPushButton(QStringLiteral("New Item"), this);
    ConvertBttn2 = new QPushButton(QStringLiteral("Convert D.C."), this);
    ConvertBttn3 = new QPushButton(QStringLiteral("Convert O.G.P."), this);
    SetBttn = new QPushButton(QStringLiteral("Print Settings"), this);
    PrintBill[0] = new QPushButton(QStringLiteral("Print"), this);
    PrintBill[1] = new QPushButton(QStringLiteral("Voucher"), this);
    for (QWidget *button : std::initializer_list<QWidget *>{
             CA, CI, AddBttn, SaveBttn, CancelBttn, DelBttn, PostBttn, ConvertBttn2, ConvertBttn3,
             EditBttn, RetBttn, SetBttn, PrintBill[0], PrintBill[1]})
        place(button, button == RetBttn ? 1500 : 960);
    for (QPushButton *button :
         {CA, CI, ConvertBttn2, ConvertBttn3, SetBttn, PrintBill[0], PrintBill[1]})
        addKindButton(button);

    ConvertTimerDC = new QTimer(this);
    ConvertTimerDC->setSingleShot(true);
    ConvertTimerDC->setInterval(1000);
    ConvertTimerOGP = new QTimer(this);
    ConvertTimerOGP->setSingleShot(true);
    ConvertTimerOGP->setInterval(1000);
    connect(ConvertTimerDC, &QTimer::timeout, this, [this] { convert(SaveAndChallan); });
    connect(ConvertTimerOGP, &QTimer::timeout, this, [this] { convert(SaveAndGatePass); });

    connect(PrintBill[0], &QPushButton::clicked, this, [this] { saveCommand(SaveAndPrint); });
    connect(PrintBill[1], &QPushButton::clicked, this, [this] { saveCommand(SaveAndVoucher); });
    connect(ConvertBttn2, &QPushButton::clicked, this,
            [this] { convertCommand(SaveAndChallan); });
    connect(ConvertBttn3, &QPushButton::clicked, this,
            [this] { convertCommand(SaveAndGatePass); });
    connect(EditBttn, &QPushButton::clicked, this, &SaleInvoices::find);
    connect(CA, &QPushButton::clicked, this, [this] {
        if (parentWindow()->checkRight(Rights::ChartOfAccounts))
            parentWindow()->openWindow(QStringLiteral("ModifyCustomers"), WindowKind::Modal);
    });
    connect(CI, &QPushButton::clicked, this, [this] {
        if (parentWindow()->checkRight(Rights::ChartOfInventory))
            parentWindow()->openWindow(QStringLiteral("ModifyInventory"), WindowKind::Modal);
    });
    connect(SetBttn, &QPushButton::clicked, this, [this] {
        parentWindow()->openWindow(QStringLiteral("InvoiceSettingsTax"), WindowKind::Modal);
    });
}

// ---- The invoice as values ----

SaleInvoice::Values SaleInvoices::values() const
{
    SaleInvoice::Values v;
    readTradingValues(*this, v);
    v.kind = descriptor().kind;
    v.invoiceType = InvTypeList->currentText();
    v.d1 = D1->text();
    v.d1Date = D1Dt->text();
    v.d2 = D2->text();
    v.d2Date = D2Dt->text();
    v.incomeCode = accountCodeOf(IncomeCode->text()).value_or(0);
    v.incomeName = IncomeAcc->text();
    v.customerCode = accountCodeOf(PartyCodeTxt->text()).value_or(0);
    v.customerName = PartyNameTxt->text();
    v.conditions = Conditions->toPlainText();
    v.convertedTo = ConvLbl2->text();
    for (int row = 0; row < SubTran->rowCount(); ++row)
        v.lines.append(SaleInvoice::Line::read(
            [this, row](const QString &field) { return SubTran->value(row, field); }));
    return v;
}

std::optional<SaleInvoiceChecks::Stored> SaleInvoices::stored() const
{
    if (NewRec)
        return std::nullopt;
    return SaleInvoiceChecks::loadStored(connection(), loadedTranNo());
}

// ---- Totals ----

void SaleInvoices::DocumentTotals()
{
    if (mTotalsRunning || !NetTotal)
        return;
    mTotalsRunning = true;
    settleTypedBoxes();
    const SaleInvoice::Values invoice = values();
    const InvoiceTotals t = invoice.totals();
    showTotal(TExc, t.lines.itemValue);
    showTotal(SED, t.lines.tax2Amt);
    showTotal(GTotal, t.grandTotal);
    showTotals(t, invoice.customerCode == SaleInvoice::WalkInCustomer,
               parentWindow()->CurrencyName);
    mTotalsRunning = false;
}

// ---- New and loaded invoices ----

void SaleInvoices::clearKindHeader()
{
    Parent *parent = parentWindow();
    InvTypeList->setCurrentIndex(0);
    for (QLineEdit *edit : {D1, D1Dt, D2, D2Dt})
        edit->clear();
    IncomeCode->setText(QString::number(SaleInvoice::DefaultIncomeAccount));
    PartyCodeTxt->clear();
    customerChanged(); // an empty code clears the customer
    LocationList->setCurrentIndex(LocationList->findData(parent->SLocation));
    ConvLbl->hide();
    ConvLbl2->clear();
    for (QLineEdit *amount : {Discount, AddTaxRate, AddTax, Carriage, Received})
        amount->setText(QStringLiteral("0.00"));
    Conditions->setPlainText(
        connection()
            .scalar(QStringLiteral("SELECT termsinvoice FROM Companies WHERE CompanyID = ?"),
                    {parent->CompanyID})
            .toString());
}

void SaleInvoices::fillKindHeader(const QSqlRecord &header)
{
    auto text = [&header](const char *column) {
        return header.value(QString::fromLatin1(column)).toString();
    };
    InvTypeList->setCurrentIndex(text("Text12") == u"Service Invoice" ? 1 : 0);
    IncomeCode->setText(text("PartyCode"));
    fillTradingHeader(header, EmpList);
    Conditions->setPlainText(text("Text8"));
    ConvLbl2->setText(text("Text10"));
    ConvLbl->setVisible(!ConvLbl2->text().isEmpty());
    AccountBalanceOfParty();
}

// ---- Checks ----

std::optional<Refusal> SaleInvoices::kindNumberCheck(qint64 docNo, bool taken)
{
    Parent *parent = parentWindow();
    const auto storedInvoice = stored();
    const qint64 highest = taken && NewRec
        ? nextDocumentNumber(connection(), descriptor().kind, parent->CompanyID, parent->FYID) - 1
        : 0;
    const SaleInvoiceChecks::NumberDecision decision = SaleInvoiceChecks::numberRule(
        taken, NewRec, docNo, storedInvoice ? storedInvoice->docNo : 0, highest);
    if (decision.renumberTo)
        DocNo->setText(QString::number(*decision.renumberTo));
    if (decision.refusal.isEmpty())
        return std::nullopt;
    return Refusal{decision.refusal, DocNo};
}

std::optional<Refusal> SaleInvoices::kindHeaderCheck()
{
    const QString message =
        SaleInvoiceChecks::headerChecks(values(), LocationList->currentIndex() >= 0);
    if (message.isEmpty())
        return std::nullopt;
    return Refusal{message, nullptr};
}

std::optional<Refusal> SaleInvoices::kindAmountCheck()
{
    const QString message =
        SaleInvoiceChecks::amountChecks(connection(), scope(), values(), stored());
    if (message.isEmpty())
        return std::nullopt;
    return Refusal{message, nullptr};
}

bool SaleInvoices::confirmSave()
{
    if (!SaleInvoiceChecks::askCreditLimit(values(), stored(), PartyCreditLimit,
                                           PartyBalanceValue))
        return true;
    return Messages::show(this, SaleInvoiceChecks::creditLimitQuestion(),
                          SaleInvoiceChecks::creditLimitTitle(), Messages::Icon::None,
                          Messages::Buttons::YesNo)
        == Messages::Answer::Yes;
}

QString SaleInvoices::kindDeleteRefusal()
{
    const auto storedInvoice = stored();
    if (!storedInvoice)
        return {};
    QString error;
    const std::optional<int> settlements =
        SaleInvoiceChecks::settlementCount(connection(), *storedInvoice, &error);
    if (!settlements)
        return error;
    return SaleInvoiceChecks::settledInvoiceDelete(*settlements > 0);
}

DocumentRows SaleInvoices::documentRows()
{
    Parent *parent = parentWindow();
    SaleInvoice::Context context{parent->FYID, parent->CompanyID, parent->MDXUser,
                                 Clock::now(), parent->InvSI == 1};
    return SaleInvoice::rows(values(), context);
}

// ---- Customer and income account ----

void SaleInvoices::customerChanged()
{
    const std::optional<qint64> number = accountCodeOf(PartyCodeTxt->text());
    bool loaded = false;
    const RecordSet account = AccountEntry::findAccount(PartyCodeTxt->text(), &loaded);
    if (account.isOpen()) {
        showPartyAccount(account);
        PartyCreditLimit = account.value(QStringLiteral("CreditLimit")).toDouble();
        const int employee = EmpList->findData(account.value(QStringLiteral("EmpID")).toLongLong());
        EmpList->setCurrentIndex(employee);
        if (employee < 0)
            EmpList->setEditText(QString());
        // The walk-in customer's buyer may be named on the invoice.
        PartyNameTxt->setReadOnly(*number != SaleInvoice::WalkInCustomer);
    } else if (!number || loaded) {
        clearParty();
        PartyCreditLimit = 0;
        EmpList->setCurrentIndex(-1);
        EmpList->setEditText(QString());
        if (!number)
            PartyNameTxt->setReadOnly(true);
    }
    AccountBalanceOfParty();
    DocumentTotals();
}

void SaleInvoices::incomeChanged()
{
    bool loaded = false;
    const RecordSet account = AccountEntry::findAccount(IncomeCode->text(), &loaded);
    if (account.isOpen())
        IncomeAcc->setText(account.value(QStringLiteral("AccName")).toString());
    else if (loaded || !accountCodeOf(IncomeCode->text()))
        IncomeAcc->clear();
}

void SaleInvoices::AccountBalanceOfParty()
{
    QString error;
    const auto balance =
        meridex::AccountBalanceOfParty(connection(), scope(), PartyCodeTxt->text(), &error);
    if (!balance) {
        PartyBal->setText(QStringLiteral("0.00"));
        return;
    }
    PartyBal->setText(balance->text);
    if (balance->value)
        PartyBalanceValue = *balance->value;
}

void SaleInvoices::orderReferenceLeft()
{
    if (D1->text().isEmpty())
        return;
    const QVariant date = connection().scalar(
        QStringLiteral("SELECT T.TranDate FROM Transactions AS T WHERE T.D1 = ? AND "
                       "T.TranType = 93 AND ")
            + CountingRules::documentCounts(QStringLiteral("T")) + QStringLiteral(" LIMIT 1"),
        QVariantList{D1->text()} + CountingRules::scopeParams(scope()));
    if (date.isValid())
        D1Dt->setText(Formats::format(date, QStringLiteral("dd-mm-yyyy")));
}

void SaleInvoices::setAsDefault()
{
    QString error;
    if (!connection().exec(QStringLiteral("UPDATE Companies SET termsinvoice = ? WHERE CompanyID = ?"),
                           {Conditions->toPlainText(), parentWindow()->CompanyID}, &error))
        Messages::critical(this, error, QStringLiteral("Cannot Save"));
}

// ---- Keys and focus of the boxes ----

bool SaleInvoices::eventFilter(QObject *watched, QEvent *event)
{
    amountBoxEvent(watched, event);
    if (watched == D1 && event->type() == QEvent::FocusOut) {
        orderReferenceLeft();
    } else if (watched == Carriage && event->type() == QEvent::FocusOut) {
        if (const auto carriage = numberIn(Carriage->text())) {
            Carriage->setText(Formats::format(*carriage, LoadedFormat));
        } else {
            Carriage->setText(QStringLiteral("0.00"));
            Messages::inform(this, QStringLiteral("Carriage must be a numeric figure."),
                             QStringLiteral("Numeric Carriage"));
        }
    }
    return DocumentWindow::eventFilter(watched, event);
}

// ---- After the save: print, convert ----

void SaleInvoices::runAfterSave(int afterSave)
{
    switch (afterSave) {
    case SaveAndPrint:
        printInvoice();
        NewDocument();
        return;
    case SaveAndChallan:
        ConvertTimerDC->start();
        return;
    case SaveAndGatePass:
        ConvertTimerOGP->start();
        return;
    default:
        NewDocument();
        return;
    }
}

void SaleInvoices::printInvoice()
{
    Parent *parent = parentWindow();
    InvoicePrintOuts::Invoice invoice;
    invoice.docNo = DocNo->text();
    invoice.date = TrDate->date();
    invoice.terms = Terms->text();
    invoice.customerName = PartyNameTxt->text();
    invoice.address = PartyAddress->toPlainText();
    invoice.telephone = PartyTel->text();
    invoice.gstNo = PartyGST->text();
    invoice.ntn = PartyNTN->text();
    invoice.d1 = D1->text();
    invoice.d1Date = D1Dt->text();
    invoice.d2 = D2->text();
    invoice.d2Date = D2Dt->text();
    invoice.conditions = Conditions->toPlainText();
    invoice.amountInWords = AmtWords->text();
    invoice.cancelled = CancelOption->isChecked();
    invoice.serviceInvoice = InvTypeList->currentIndex() == 1;
    invoice.addTaxRate = AddTaxRate->text();
    invoice.addTax = Formats::parseNumber(AddTax->text());
    invoice.carriage = Formats::parseNumber(Carriage->text());
    invoice.netTotal = Formats::parseNumber(NetTotal->text());
    invoice.companyId = parent->CompanyID;
    invoice.bizName = parent->BizName;
    invoice.bizAdd = parent->BizAdd;
    invoice.bizTel = parent->BizTel;
    invoice.bizEMail = parent->BizEMail;
    invoice.bizGST = parent->BizGST;
    invoice.bizNTN = parent->BizNTN;
    invoice.currencySymbol = parent->CurrencySymbol;
    invoice.layout = parent->InvoiceTypeTax;
    invoice.letterheadTopMargin = parent->InvoiceTMTax;
    if (!InvoicePrintOuts::effectiveLayout(invoice.layout))
        return;

    const auto handOver = handOverSavedLines(this, parent, connection(), descriptor().kind,
                                             SavedTranNo, QStringLiteral("Sales Tax Invoice"));
    if (!handOver)
        return;
    invoice.lines = handOver->lines;
    invoice.onEnd = handOver->onEnd;
    const auto report = InvoicePrintOuts::forLayout(invoice);
    PrintOuts::show(*report, this);
}

void SaleInvoices::convertCommand(int afterSave)
{
    Parent *parent = parentWindow();
    if (!parent->checkRight(afterSave == SaveAndChallan ? Rights::DeliveryChallans : Rights::OutwardsGatePasses))
        return;
    const QString refused =
        SaleConversion::refusal(PostOpt->isChecked(), CancelOption->isChecked());
    if (!refused.isEmpty()) {
        Messages::inform(this, refused, DocumentChecks::cannotSaveTitle());
        return;
    }
    switch (saveDecision(NewRec, true, PostBttn->isEnabled(), parent->AutoPost)) {
    case SaveDecision::Nothing:
        return;
    case SaveDecision::AskRepost: {
        const auto answer = Messages::show(
            this,
            QStringLiteral("This transaction has already been posted. Any changes made would be "
                           "cancelled before converting. Do you want to continue?"),
            QStringLiteral("Convert Confirmation"), Messages::Icon::None,
            Messages::Buttons::YesNo);
        if (answer != Messages::Answer::Yes)
            return;
        parent->LedgerRef = loadedTranNo();
        if (!EditingRecord())
            return;
        break;
    }
    case SaveDecision::Save:
        break;
    }
    AfterSave = afterSave;
    CheckAndSave();
}

void SaleInvoices::convert(int afterSave)
{
    Parent *parent = parentWindow();
    const bool challan = afterSave == SaveAndChallan;
    (challan ? ConvertTimerDC : ConvertTimerOGP)->stop();
    SaleConversion::Context context{parent->FYID, parent->CompanyID, parent->MDXUser,
                                    Clock::now(),
                                    (challan ? parent->InvDC : parent->InvOGP) == 1};
    QString error;
    const auto converted = SaleConversion::convert(
        connection(), SavedTranNo,
        challan ? SaleConversion::Target::DeliveryChallan : SaleConversion::Target::OutwardGatePass,
        context, &error);
    NewDocument();
    if (!converted) {
        Messages::critical(this, QStringLiteral("The invoice could not be converted.\n") + error,
                           DocumentChecks::cannotSaveTitle());
        return;
    }
    parent->openDocument(converted->tranNo, SaleConversion::kindOf(
                                                challan ? SaleConversion::Target::DeliveryChallan
                                                        : SaleConversion::Target::OutwardGatePass));
}

void SaleInvoices::find()
{
    FindSales search(this, this);
    search.exec();
}

} // namespace meridex
