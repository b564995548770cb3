#include "documents/purchases/purchasebills.h"

#include "documents/common/accountentry.h"
#include "documents/common/amountbox.h"
#include "documents/common/documentlines.h"
#include "documents/common/itemgrid.h"
#include "documents/common/linegrid.h"
#include "documents/common/numberbox.h"
#include "documents/common/partybalance.h"
#include "documents/common/tradingwindowparts.h"
#include "documents/purchases/findpurchases.h"
#include "documents/purchases/purchasebill.h"
#include "documents/purchases/purchasebillchecks.h"
#include "domain/documentchecks.h"
#include "domain/formats.h"
#include "platform/ui/boxfilters.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowregistry.h"
#include "shell/parent.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimer>

namespace meridex {

using namespace TradingWindowParts;

namespace {

const bool registered = WindowRegistry::add(QStringLiteral("PurchaseBills"), WindowKind::Child,
                                            [] { return new PurchaseBills; });

constexpr int SaveAndVoucher = 1; // the framework's voucher step

const QString TotalsFormat = QStringLiteral("0.00; (0.00)");
const QString LoadedFormat = QStringLiteral("#0.00; (#0.00)");

} // namespace

DocumentDescriptor PurchaseBills::billDescriptor()
{
    DocumentDescriptor descriptor;
    descriptor.kind = PurchaseBill::Kind;
    descriptor.caption = QStringLiteral("Purchases (Sales Tax)");
    descriptor.blankRows = 500;
    descriptor.postRight = 161;
    descriptor.viewRight = 58;
    return descriptor;
}

PurchaseBills::PurchaseBills(QWidget *parent)
    : DocumentWindow(billDescriptor(), parent)
{
    buildHeader();
    buildGrid();
    buildAmounts();
    buildButtons();
    resize(sizeFromTwips(14880, 9525));
    load();
}

PurchaseBills::~PurchaseBills() = default;

void PurchaseBills::buildHeader()
{
    Label2 = new QLabel(QStringLiteral("PURCHASES"), this);
    Label2->setFont(twipsFont(QStringLiteral("Arial"), 14, true));
    placeTwips(Label2, 120, 90, 5000, 420);

    placeTwips(DocNo, 1800, 660, 1300, 345);
    DocNo->setAlignment(Qt::AlignCenter);
    placeTwips(PrevBttn, 1320, 660, 450, 345);
    placeTwips(NextBttn, 3130, 660, 450, 345);
    placeTwips(CancelOption, 3700, 690, 1000, 285);
    placeTwips(TrDate, 1800, 1050, 1500, 315);
    placeTwips(PostPic, 4800, 540, 960, 960);
    placeTwips(PostOpt, 4800, 1500, 100, 100);
    PostOpt->hide();

    hideHeaderCaptions();
    caption(this, QStringLiteral("Serial No"), 120, 690, 1100);
    caption(this, QStringLiteral("Date"), 120, 1080, 1100);
    caption(this, QStringLiteral("Vendor Invoice No."), 120, 1440, 1600);
    D1 = box(this, 1800, 1410, 2200);
    caption(this, QStringLiteral("Dated "), 4100, 1440, 600);
    D1Dt = box(this, 4700, 1410, 1500);
    caption(this, QStringLiteral("Purchase Order No."), 120, 1800, 1600);
    D2 = box(this, 1800, 1770, 2200);
    caption(this, QStringLiteral("Dated "), 4100, 1800, 600);
    D2Dt = box(this, 4700, 1770, 1500);
    caption(this, QStringLiteral("Terms of Payment"), 120, 2160, 1600);
    Terms = box(this, 1800, 2130, 4400, 250);
    caption(this, QStringLiteral("Purchase Account"), 120, 2520, 1600);
    ExpCode = box(this, 1800, 2490, 1100, 8);
    ExpCode->setAlignment(Qt::AlignCenter);
    ExpAcc = box(this, 2950, 2490, 3250);
    ExpAcc->setReadOnly(true);
    for (QLineEdit *edit : {D1, D1Dt, D2, D2Dt, Terms})
        selectAllOnFocus(edit);

    PartyFrame = new QFrame(this);
    PartyFrame->setFrameShape(QFrame::StyledPanel);
    placeTwips(PartyFrame, 8160, 540, 6600, 2700);
    caption(this, QStringLiteral("Vendor"), 8280, 560, 1000);
    caption(this, QStringLiteral("Code"), 8280, 900, 800);
    PartyCodeTxt = box(this, 9120, 870, 1200, 8);
    PartyCodeTxt->setAlignment(Qt::AlignCenter);
    caption(this, QStringLiteral("Balance"), 10500, 900, 800);
    PartyBal = lockedBox(this, 11340, 870, 3300);
    caption(this, QStringLiteral("Name"), 8280, 1260, 800);
    PartyNameTxt = box(this, 9120, 1230, 5520);
    PartyNameTxt->setReadOnly(true);
    caption(this, QStringLiteral("Address"), 8280, 1620, 800);
    PartyAddress = box(this, 9120, 1590, 5520, 250);
    caption(this, QStringLiteral("Telephone"), 8280, 1980, 800);
    PartyTel = box(this, 9120, 1950, 5520);
    caption(this, QStringLiteral("GST Reg. No."), 8280, 2340, 850);
    PartyGST = box(this, 9120, 2310, 2400);
    caption(this, QStringLiteral("NTN"), 11640, 2340, 400);
    PartyNTN = box(this, 12120, 2310, 2520);

    PartyList = new PickList(this);
    new AccountEntry(PartyCodeTxt, PartyList, accountSource({120, 210}),
                     QRect(8160, 1680, 6480, 3000), PartyNameTxt, &connection());
    new AccountEntry(ExpCode, PartyList, accountSource({500}), QRect(2040, 3240, 6000, 3000),
                     ExpAcc, &connection());
    connect(PartyCodeTxt, &QLineEdit::textChanged, this, &PurchaseBills::vendorChanged);
    connect(ExpCode, &QLineEdit::textChanged, this, &PurchaseBills::purchaseAccountChanged);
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

void PurchaseBills::buildAmounts()
{
    caption(this, QStringLiteral("Totals "), 6400, 7260, 800);
    GrTot = lockedBox(this, 7380, 7230, 1395);
    GST = lockedBox(this, 10500, 7230, 1095);
    TInc = lockedBox(this, 13360, 7230, 1395);

    caption(this, QStringLiteral("Inventory Location"), 120, 7680, 1700);
    LocationList = new QComboBox(this);
    placeTwips(LocationList, 1800, 7650, 2800, 315);
    QSqlQuery locations = connection().query(QStringLiteral(
        "SELECT LocationID, LocationName FROM StockLocation ORDER BY LocationName"));
    while (locations.next())
        LocationList->addItem(locations.value(1).toString(), locations.value(0));
    caption(this, QStringLiteral("Employee Reference"), 120, 8040, 1700);
    placeTwips(EmpList, 1800, 8010, 2800, 315);
    caption(this, QStringLiteral("Remarks"), 120, 8400, 1700);
    placeTwips(Desc, 1800, 8370, 4400, 315);

    caption(this, QStringLiteral("Advance Tax @"), 10000, 7680, 1300);
    AddTaxRate = box(this, 11340, 7650, 600, 5);
    AddTax = box(this, 13360, 7650, 1395, 12);
    caption(this, QStringLiteral("Carriage"), 10000, 8040, 1300);
    Carriage = box(this, 13360, 8010, 1395, 12);
    caption(this, QStringLiteral("Net Total"), 10000, 8400, 1300);
    NetTotal = lockedBox(this, 13360, 8370, 1395);
    caption(this, QStringLiteral("Amount Paid"), 6400, 8040, 1300);
    Received = box(this, 7380, 8010, 1395, 12);
    caption(this, QStringLiteral("Balance"), 6400, 8400, 1300);
    Balance = lockedBox(this, 7380, 8370, 1395);
    Discount = lockedBox(this, 0, 0, 100, false);
    for (QLineEdit *amount : {AddTaxRate, AddTax, Carriage, Received}) {
        amount->setAlignment(Qt::AlignRight);
        amount->installEventFilter(this);
    }
    makeAmountBox(AddTaxRate, 100);
    makeAmountBox(AddTax, 9999999);
    makeAmountBox(Carriage, 9999999, true);
    makeAmountBox(Received, 9999999);
    for (QLineEdit *amount : {AddTaxRate, AddTax, Carriage, Received, Discount})
        connect(amount, &QLineEdit::textChanged, this, [this] { DocumentTotals(); });
    connect(AddTaxRate, &QLineEdit::textChanged, this, [this] {
        });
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

    connect(PrintBill[1], &QPushButton::clicked, this, [this] { saveCommand(SaveAndVoucher); });
    connect(EditBttn, &QPushButton::clicked, this, &PurchaseBills::find);
    connect(CA, &QPushButton::clicked, this, [this] {
        if (parentWindow()->checkRight(12))
            parentWindow()->openWindow(QStringLiteral("ModifySuppliers"), WindowKind::Modal);
    });
    connect(CI, &QPushButton::clicked, this, [this] {
        if (parentWindow()->checkRight(22))
            parentWindow()->openWindow(QStringLiteral("ModifyInventory"), WindowKind::Modal);
    });
}

// ---- The bill as values ----

PurchaseBill::Values PurchaseBills::values() const
{
    PurchaseBill::Values v;
    if (!NewRec)
        v.tranNo = loadedTranNo();
    v.docNo = DocumentChecks::documentNumber(DocNo->text());
    v.date = TrDate->date();
    v.vendorInvoiceNo = D1->text();
    v.vendorInvoiceDate = D1Dt->text();
    v.orderNo = D2->text();
    v.orderDate = D2Dt->text();
    v.terms = Terms->text();
    v.purchaseCode = accountCodeOf(ExpCode->text()).value_or(0);
    v.purchaseName = ExpAcc->text();
    v.vendorCode = accountCodeOf(PartyCodeTxt->text()).value_or(0);
    v.vendorName = PartyNameTxt->text();
    v.address = PartyAddress->text();
    v.telephone = PartyTel->text();
    v.gstNo = PartyGST->text();
    v.ntn = PartyNTN->text();
    v.remarks = Desc->text();
    v.empId = chosenEmployee();
    v.locationId = LocationList->currentData().toInt();
    v.typed.addTaxRate = Formats::parseNumber(AddTaxRate->text());
    v.typed.addTax = Formats::parseNumber(AddTax->text());
    v.typed.discount = Formats::parseNumber(Discount->text());
    v.typed.carriage = Formats::parseNumber(Carriage->text());
    v.typed.received = Formats::parseNumber(Received->text());
    v.posted = PostOpt->isChecked();
    v.cancel = CancelOption->isChecked();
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
    if (!numberIn(AddTaxRate->text()))
        AddTaxRate->setText(QStringLiteral("0"));
    for (QLineEdit *amount : {AddTax, Discount, Carriage, Received}) {
        if (!numberIn(amount->text()))
            amount->setText(QStringLiteral("0.00"));
    }
    const PurchaseBill::Values bill = values();
    const InvoiceTotals t = bill.totals();
    auto show = [](QLineEdit *box, double value) {
        const QString text = Formats::format(value, TotalsFormat);
        if (box->text() != text)
            box->setText(text);
    };
    show(GrTot, t.lines.grossAmt);
    show(GST, t.lines.tax1Amt);
    show(TInc, t.lines.totalInclTax);
    if (t.addTaxRate > 0)
        show(AddTax, t.addTax);
    show(NetTotal, t.netTotal);
    // The cash vendor is paid in full.
    if (bill.vendorCode == PurchaseBill::CashVendor && Received->text() != NetTotal->text())
        Received->setText(NetTotal->text());
    show(Balance, t.balance);
    mTotalsRunning = false;
}

// ---- New and loaded bills ----

void PurchaseBills::clearKindHeader()
{
    for (QLineEdit *edit : {D1, D1Dt, D2, D2Dt})
        edit->clear();
    ExpCode->setText(QString::number(PurchaseBill::DefaultPurchaseAccount));
    PartyCodeTxt->clear();
    vendorChanged();
    LocationList->setCurrentIndex(LocationList->findData(parentWindow()->SLocation));
    for (QLineEdit *amount : {Discount, AddTaxRate, AddTax, Carriage, Received})
        amount->setText(QStringLiteral("0.00"));
}

void PurchaseBills::fillKindHeader(const QSqlRecord &header)
{
    auto text = [&header](const char *column) {
        return header.value(QString::fromLatin1(column)).toString();
    };
    D1->setText(text("D1"));
    D1Dt->setText(text("D1Date"));
    D2->setText(text("D2"));
    D2Dt->setText(text("D2Date"));
    ExpCode->setText(text("PartyCode"));
    PartyCodeTxt->setText(text("PartyCode2"));
    PartyNameTxt->setText(text("Text1"));
    PartyAddress->setText(text("Text2"));
    PartyTel->setText(text("Text3"));
    PartyGST->setText(text("Text4"));
    PartyNTN->setText(text("Text5"));
    Terms->setText(text("Nature"));
    LocationList->setCurrentIndex(
        LocationList->findData(header.value(QStringLiteral("LocationTo")).toInt()));
    const int employee = EmpList->findData(header.value(QStringLiteral("EmpID")).toLongLong());
    EmpList->setCurrentIndex(employee);
    if (employee < 0)
        EmpList->setEditText(QString());
    const std::pair<QLineEdit *, const char *> amounts[] = {{Discount, "Discount"},
                                                            {AddTaxRate, "Numeric1"},
                                                            {AddTax, "AdditionalTax"},
                                                            {Carriage, "Carriage"},
                                                            {Received, "Received"}};
    for (const auto &[amount, column] : amounts)
        amount->setText(Formats::format(header.value(QString::fromLatin1(column)).toDouble(),
                                        LoadedFormat));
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
                                        QDateTime::currentDateTime(), parent->InvPB == 1};
    return PurchaseBill::rows(values(), context);
}

// ---- Vendor and purchase account ----

void PurchaseBills::vendorChanged()
{
    const std::optional<qint64> number = accountCodeOf(PartyCodeTxt->text());
    bool loaded = false;
    const RecordSet account = AccountEntry::findAccount(PartyCodeTxt->text(), &loaded);
    if (account.isOpen()) {
        auto field = [&account](const char *name) {
            return account.value(QString::fromLatin1(name)).toString();
        };
        PartyNameTxt->setText(field("AccName"));
        PartyAddress->setText(field("Address"));
        PartyTel->setText(field("Phone"));
        PartyGST->setText(field("SalesTaxRegnNo"));
        PartyNTN->setText(field("NTN"));
        Terms->setText(field("CreditTerms"));
    } else if (!number || loaded) {
        for (QLineEdit *edit : {PartyNameTxt, PartyAddress, PartyTel, PartyGST, PartyNTN, Terms})
            edit->clear();
    }
    showVendorBalance();
    DocumentTotals();
}

void PurchaseBills::purchaseAccountChanged()
{
    bool loaded = false;
    const RecordSet account = AccountEntry::findAccount(ExpCode->text(), &loaded);
    if (account.isOpen())
        ExpAcc->setText(account.value(QStringLiteral("AccName")).toString());
    else if (loaded || !accountCodeOf(ExpCode->text()))
        ExpAcc->clear();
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
    auto *edit = qobject_cast<QLineEdit *>(watched);
    if (watched == D2 && event->type() == QEvent::FocusOut) {
        orderNumberLeft();
    } else if (edit && (edit == AddTaxRate || edit == AddTax || edit == Received)
               && event->type() == QEvent::FocusIn) {
        QTimer::singleShot(0, edit, &QLineEdit::selectAll);
    } else if (edit == Carriage && event->type() == QEvent::FocusIn) {
        Carriage->setText(Formats::format(Formats::parseNumber(Carriage->text()),
                                          QStringLiteral("#0.00")));
        QTimer::singleShot(0, Carriage, &QLineEdit::selectAll);
    } else if (edit && (edit == AddTax || edit == Received) && event->type() == QEvent::FocusOut) {
        edit->setText(Formats::format(Formats::parseNumber(edit->text()), TotalsFormat));
    } else if (edit == Carriage && event->type() == QEvent::FocusOut) {
        Carriage->setText(Formats::format(Formats::parseNumber(Carriage->text()), LoadedFormat));
    } else if (edit == AddTaxRate && event->type() == QEvent::KeyRelease) {
        if (!numberIn(AddTaxRate->text()))
            AddTaxRate->setText(QStringLiteral("0"));
        AddTax->setText(Formats::format(Formats::parseNumber(AddTaxRate->text())
                                            * Formats::parseNumber(TInc->text()) / 100.0,
                                        TotalsFormat));
    }
    return DocumentWindow::eventFilter(watched, event);
}

void PurchaseBills::find()
{
    FindPurchases search(this, this);
    search.exec();
}

} // namespace meridex
