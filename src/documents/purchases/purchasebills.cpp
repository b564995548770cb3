#include "documents/purchases/purchasebills.h"
#include "domain/clock.h"
#include "domain/rights.h"

#include "documents/common/accountentry.h"
#include "documents/common/documentlines.h"
#include "documents/common/itemgrid.h"
#include "documents/common/linegrid.h"
#include "documents/common/partybalance.h"
#include "documents/common/printouts.h"
#include "documents/common/serialpanel.h"
#include "documents/common/tradingwindowparts.h"
#include "documents/purchases/findpurchases.h"
#include "documents/purchases/purchasebill.h"
#include "documents/purchases/purchasebillchecks.h"
#include "documents/purchases/purchasebillprintout.h"
#include "domain/formats.h"
#include "platform/report/report.h"
#include "platform/ui/geometry.h"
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

namespace meridex {

using namespace TradingWindowParts;

namespace {

const bool registered = WindowRegistry::add(QStringLiteral("PurchaseBills"), WindowKind::Child,
                                            [] { return new PurchaseBills; });

constexpr int SaveAndVoucher = 1; // the framework's voucher step
constexpr int SaveAndPrint = 2;

} // namespace

DocumentDescriptor PurchaseBills::billDescriptor()
{
    DocumentDescriptor descriptor;
    descriptor.kind = PurchaseBill::Kind;
    descriptor.caption = QStringLiteral("Purchases (Sales Tax)");
    descriptor.blankRows = 500;
    descriptor.postRight = Rights::PostPurchasesTax;
    descriptor.viewRight = Rights::BrowsePurchasesTax;
    return descriptor;
}

PurchaseBills::PurchaseBills(QWidget *parent)
    : DocumentWindow(billDescriptor(), parent)
{
    buildHeader();
    buildGrid();
    buildItemPanels();
    buildAmounts();
    buildButtons();
    setFocusOrder({DocNo, TrDate, PartyCodeTxt, PartyNameTxt, PartyAddress, PartyTel, PartyGST,
                   PartyNTN, D1, D1Dt, D2, D2Dt, Terms, IncomeCode, IncomeAcc, Grid, AddTaxRate,
                   AddTax, Carriage, Received, SerialTxt->SerialBox, LocationList, EmpList, Desc,
                   CancelOption, PrevBttn, NextBttn, CA, CI, AddBttn, SaveBttn, CancelBttn,
                   DelBttn, PostBttn, EditBttn, RetBttn, PrintBill[0], PrintBill[1]});
    resize(sizeFromTwips(14880, 9525));
    load();
}

PurchaseBills::~PurchaseBills() = default;

void PurchaseBills::buildHeader()
{
    Label2 = new QLabel(QStringLiteral("PURCHASES"), this);
    Label2->setFont(twipsFont(QStringLiteral("Arial"), 14, true));
    placeTwips(Label2, 120, 90, 5000, 420);

    placeDocumentHeader(this, false);
    hideHeaderCaptions();
    buildReferences(this, 1410, QStringLiteral("Vendor Invoice No."),
                    QStringLiteral("Purchase Order No."));
    buildIncomeAccount(this, 2490, QStringLiteral("Expense Account"));

    buildPartyPanel(this, QStringLiteral("Vendor"));
    buildPartyEntry(this, connection());
    new AccountEntry(IncomeCode, PartyList, accountPickSource({500}), QRect(2040, 3240, 6000, 3000),
                     IncomeAcc, &connection());
    connect(PartyCodeTxt, &QLineEdit::textChanged, this, &PurchaseBills::vendorChanged);
    connect(IncomeCode, &QLineEdit::textChanged, this, &PurchaseBills::purchaseAccountChanged);
    D2->installEventFilter(this);
}

void PurchaseBills::buildGrid()
{
    ItemGrid::Setup setup;
    setup.totalField = QStringLiteral("StockIn");
    setup.priceField = QStringLiteral("PurchasePrice");
    setup.warnShortStock = false;
    setup.batchesFromStock = false;
    setup.blankRows = descriptor().blankRows;
    Items = new ItemGrid(setup, &connection(), this);
    SubTran = Items->lines();
    Grid = Items->grid();
    placeTwips(Grid, 120, 3300, 14640, 3900);
    // FlowId, the total quantity, the discounts, the value excluding tax, the tax types and
    // the packing are kept but not shown, as on the sale invoice.
    for (int column : {1, 7, 11, 12, 13, 14, 17, 18, 19, 21})
        Grid->setColumnHidden(column, true);
    addLines(SubTran, ItemGrid::linesSql(), Grid);
}

void PurchaseBills::buildItemPanels()
{
    ItemPanel::Setup setup;
    setup.history = [](const Connection &connection, const CountingRules::Scope &scope,
                       const QString &code, const QString &unit, std::optional<qint64> party,
                       const QString &partyName) {
        return ItemPurchaseHistory(connection, scope, code, unit, party, partyName);
    };
    setup.priceCaption = QStringLiteral("Purchase Price");
    setup.priceField = QStringLiteral("PurchasePrice");
    setup.numberCaption = QStringLiteral("  Bill No.");
    setup.partyCaption = QStringLiteral("Vendor");
    TradingControls::buildItemPanels(this, connection(), setup);
}

void PurchaseBills::buildAmounts()
{
    buildLineTotalsAndLocation(this, connection());
    caption(this, QStringLiteral("Amount in Words:"), 120, 8700, 1700);
    AmtWords = caption(this, QString(), 1800, 8700, 7400);

    buildTotalsPanel(this, 9300, 7560, QStringLiteral("Amount Paid "));
    Discount = lockedBox(this, 0, 0, 100, false);
    setUpAmountBoxes(this, [this] { DocumentTotals(); });
}

void PurchaseBills::buildButtons()
{
    int left = 120;
    const int top = 9525 - 520;
    auto place = [&](QWidget *button, int width) {
        placeTwips(button, left, top, width, 390);
        left += width + 40;
    };
    CA = new QPushButton(QStringLiteral("New Vendor"), this);
    CI = new QPushButton(QStringLiteral("New Item"), this);
    PrintBill[0] = new QPushButton(QStringLiteral("Print"), this);
    PrintBill[1] = new QPushButton(QStringLiteral("Voucher"), this);
    for (QWidget *button : std::initializer_list<QWidget *>{
             CA, CI, AddBttn, SaveBttn, CancelBttn, DelBttn, PostBttn, EditBttn, RetBttn,
             PrintBill[0], PrintBill[1]})
        place(button, button == RetBttn ? 1500 : 960);
    for (QPushButton *button : {CA, CI, PrintBill[0], PrintBill[1]})
        addKindButton(button);

    connect(PrintBill[0], &QPushButton::clicked, this, [this] { saveCommand(SaveAndPrint); });
    connect(PrintBill[1], &QPushButton::clicked, this, [this] { saveCommand(SaveAndVoucher); });
    connect(EditBttn, &QPushButton::clicked, this, &PurchaseBills::find);
    connect(CA, &QPushButton::clicked, this, [this] {
        if (parentWindow()->checkRight(Rights::ChartOfAccounts))
            parentWindow()->openWindow(QStringLiteral("ModifySuppliers"), WindowKind::Modal);
    });
    connect(CI, &QPushButton::clicked, this, [this] {
        if (parentWindow()->checkRight(Rights::ChartOfInventory))
            parentWindow()->openWindow(QStringLiteral("ModifyInventory"), WindowKind::Modal);
    });
}

// ---- The bill as values ----

PurchaseBill::Values PurchaseBills::values() const
{
    PurchaseBill::Values v;
    readTradingValues(*this, v);
    v.vendorInvoiceNo = D1->text();
    v.vendorInvoiceDate = D1Dt->text();
    v.orderNo = D2->text();
    v.orderDate = D2Dt->text();
    v.purchaseCode = accountCodeOf(IncomeCode->text()).value_or(0);
    v.purchaseName = IncomeAcc->text();
    v.vendorCode = accountCodeOf(PartyCodeTxt->text()).value_or(0);
    v.vendorName = PartyNameTxt->text();
    for (int row = 0; row < SubTran->rowCount(); ++row)
        v.lines.append(TradingLine::read(
            [this, row](const QString &field) { return SubTran->value(row, field); },
            StockDirection::In));
    return v;
}

// ---- Totals ----

void PurchaseBills::DocumentTotals()
{
    if (mTotalsRunning || !NetTotal)
        return;
    mTotalsRunning = true;
    settleTypedBoxes();
    const PurchaseBill::Values bill = values();
    const InvoiceTotals t = bill.totals();
    showTotals(t, bill.vendorCode == PurchaseBill::CashVendor, parentWindow()->CurrencyName);
    mTotalsRunning = false;
}

// ---- New and loaded bills ----

void PurchaseBills::clearKindHeader()
{
    for (QLineEdit *edit : {D1, D1Dt, D2, D2Dt})
        edit->clear();
    IncomeCode->setText(QString::number(PurchaseBill::DefaultPurchaseAccount));
    PartyCodeTxt->clear();
    vendorChanged();
    LocationList->setCurrentIndex(LocationList->findData(parentWindow()->SLocation));
    for (QLineEdit *amount : {Discount, AddTaxRate, AddTax, Carriage, Received})
        amount->setText(QStringLiteral("0.00"));
}

void PurchaseBills::fillKindHeader(const QSqlRecord &header)
{
    IncomeCode->setText(header.value(QStringLiteral("PartyCode")).toString());
    fillTradingHeader(header, EmpList);
    showVendorBalance();
}

// ---- Checks ----

std::optional<Refusal> PurchaseBills::kindHeaderCheck()
{
    Parent *parent = parentWindow();
    PurchaseBillChecks::Inputs inputs;
    inputs.docNoText = DocNo->text();
    if (!NewRec)
        inputs.stored = PurchaseBillChecks::loadStored(connection(), loadedTranNo());
    inputs.fyStart = parent->FYStart;
    inputs.fyEnd = parent->FYEnd;
    inputs.locationValid = LocationList->currentIndex() >= 0;
    inputs.employeeValid = EmpList->currentText().isEmpty() || EmpList->currentIndex() >= 0;
    const PurchaseBillChecks::Outcome outcome = PurchaseBillChecks::run(
        connection(), {parent->FYID, parent->CompanyID}, values(), inputs);
    if (outcome.refusal.isEmpty())
        return std::nullopt;
    return Refusal{outcome.refusal, outcome.focusNumber ? DocNo : nullptr};
}

QString PurchaseBills::kindDeleteRefusal()
{
    if (NewRec)
        return {};
    QString error;
    const auto stored = PurchaseBillChecks::loadStored(connection(), loadedTranNo(), &error);
    if (!stored)
        return error;
    const std::optional<int> settlements =
        PurchaseBillChecks::settlementCount(connection(), *stored, &error);
    if (!settlements)
        return error;
    return PurchaseBillChecks::settledBillDelete(*settlements > 0);
}

DocumentRows PurchaseBills::documentRows()
{
    Parent *parent = parentWindow();
    const PurchaseBill::Context context{parent->FYID, parent->CompanyID, parent->MDXUser,
                                        Clock::now(), parent->InvPB == 1};
    return PurchaseBill::rows(values(), context);
}

// ---- Vendor and purchase account ----

void PurchaseBills::vendorChanged()
{
    const std::optional<qint64> number = accountCodeOf(PartyCodeTxt->text());
    bool loaded = false;
    const RecordSet account = AccountEntry::findAccount(PartyCodeTxt->text(), &loaded);
    if (account.isOpen())
        showPartyAccount(account);
    else if (!number || loaded)
        clearParty();
    showVendorBalance();
    DocumentTotals();
}

void PurchaseBills::purchaseAccountChanged()
{
    bool loaded = false;
    const RecordSet account = AccountEntry::findAccount(IncomeCode->text(), &loaded);
    if (account.isOpen())
        IncomeAcc->setText(account.value(QStringLiteral("AccName")).toString());
    else if (loaded || !accountCodeOf(IncomeCode->text()))
        IncomeAcc->clear();
}

void PurchaseBills::showVendorBalance()
{
    const auto balance = AccountBalanceOfParty(
        connection(), {parentWindow()->FYID, parentWindow()->CompanyID}, PartyCodeTxt->text());
    PartyBal->setText(balance ? balance->text : QStringLiteral("0.00"));
}

void PurchaseBills::orderNumberLeft()
{
    if (D2->text().isEmpty())
        return;
    const auto date = PurchaseBill::purchaseOrderDate(
        connection(), {parentWindow()->FYID, parentWindow()->CompanyID}, D2->text());
    if (date)
        D2Dt->setText(date->toString(QStringLiteral("dd-MM-yyyy")));
}

bool PurchaseBills::eventFilter(QObject *watched, QEvent *event)
{
    amountBoxEvent(watched, event);
    if (watched == D2 && event->type() == QEvent::FocusOut)
        orderNumberLeft();
    else if (watched == Carriage && event->type() == QEvent::FocusOut)
        Carriage->setText(Formats::format(Formats::parseNumber(Carriage->text()), LoadedFormat));
    return DocumentWindow::eventFilter(watched, event);
}

// ---- After the save: print ----

void PurchaseBills::runAfterSave(int afterSave)
{
    if (afterSave == SaveAndPrint)
        printBill();
    NewDocument();
}

// The printed bill reads the boxes, which still hold the saved bill, and its saved lines.
void PurchaseBills::printBill()
{
    Parent *parent = parentWindow();
    PurchaseBillPrintOut::Bill bill;
    bill.docNo = DocNo->text();
    bill.date = TrDate->date();
    bill.terms = Terms->text();
    bill.vendorName = PartyNameTxt->text();
    bill.address = PartyAddress->toPlainText();
    bill.telephone = PartyTel->text();
    bill.gstNo = PartyGST->text();
    bill.d1 = D1->text();
    bill.d1Date = D1Dt->text();
    bill.d2 = D2->text();
    bill.d2Date = D2Dt->text();
    bill.amountInWords = AmtWords->text();
    bill.cancelled = CancelOption->isChecked();
    bill.addTaxRate = AddTaxRate->text();
    bill.addTax = Formats::parseNumber(AddTax->text());
    bill.carriage = Formats::parseNumber(Carriage->text());
    bill.netTotal = Formats::parseNumber(NetTotal->text());
    bill.companyId = parent->CompanyID;
    bill.bizName = parent->BizName;
    bill.bizAdd = parent->BizAdd;
    bill.bizTel = parent->BizTel;
    bill.bizEMail = parent->BizEMail;
    bill.bizGST = parent->BizGST;
    bill.currencySymbol = parent->CurrencySymbol;
    bill.userName = parent->UName;
    const auto handOver = handOverSavedLines(this, parent, connection(), descriptor().kind,
                                             SavedTranNo, descriptor().caption);
    if (!handOver)
        return;
    bill.lines = handOver->lines;
    bill.onEnd = handOver->onEnd;
    const auto report = PurchaseBillPrintOut::PurchaseBill1(bill);
    PrintOuts::show(*report, this);
}

void PurchaseBills::find()
{
    FindPurchases search(this, this);
    search.exec();
}

} // namespace meridex
