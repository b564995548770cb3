#include "documents/gatepasses/gatepassesin.h"

#include "documents/common/documentlines.h"
#include "documents/common/linegrid.h"
#include "documents/common/printouts.h"
#include "documents/gatepasses/findigp.h"
#include "documents/gatepasses/gatepassin.h"
#include "documents/gatepasses/igpprintout.h"
#include "documents/purchases/purchasebill.h"
#include "base/clock.h"
#include "base/documentkinds.h"
#include "base/formats.h"
#include "base/rights.h"
#include "domain/documentchecks.h"
#include "platform/db/recordset.h"
#include "platform/report/report.h"
#include "platform/ui/boxfilters.h"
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
#include <QTimer>

namespace meridex {

using namespace TradingWindowParts;

namespace {

constexpr int Left = 120;
constexpr int GridTop = 3300;
constexpr int GridWidth = 14640;
constexpr int GridHeight = 3900;
constexpr int BelowGridTop = GridTop + GridHeight + 100;
constexpr int CommandsTop = BelowGridTop + 1160;
constexpr int PassWidth = Left + GridWidth + 120;
constexpr int PassHeight = CommandsTop + 390 + 180;

// The 22 columns of the grid: the goods shown, the money (the item's purchase price, amounts,
// discounts and taxes) kept hidden for the bills made from the pass.
QList<LineColumn> passColumns()
{
    QList<LineColumn> columns = ItemGrid::standardColumns(QStringLiteral("StockIn"));
    const QHash<int, int> widths = {
        {GatePassesIn::ItemCodeCol, 1095}, {GatePassesIn::ItemNameCol, 3555},
        {GatePassesIn::BatchNoCol, 1200},  {GatePassesIn::ExpiryCol, 1200},
        {GatePassesIn::PacksCol, 1200},    {GatePassesIn::PackPcsCol, 1200},
        {GatePassesIn::UnitCol, 1005},     {GatePassesIn::PackingCol, 3375}};
    for (int column = 0; column < columns.size(); ++column)
        columns[column].widthTwips = widths.value(column, 0);
    return columns;
}

} // namespace

DocumentDescriptor GatePassesIn::descriptorOf()
{
    DocumentDescriptor descriptor;
    descriptor.kind = GatePassIn::Kind;
    descriptor.caption = QStringLiteral("Inwards Gate Passes");
    descriptor.blankRows = 500;
    descriptor.viewRight = Rights::BrowseInwardsGatePasses;
    descriptor.voucherAfterSave = -1; // no voucher: a pass posts nothing
    descriptor.conversion.source = *GatePassIn::routes().source(GatePassIn::Kind);
    return descriptor;
}

GatePassesIn::GatePassesIn(QWidget *parent) : DocumentWindow(descriptorOf(), parent)
{
    buildHeader();
    buildGrid();
    buildBelowGrid();
    buildButtons();
    setFocusOrder({DocNo,        TrDate,       CancelOption, D1,           D1Dt,     D2,
                   D2Dt,         PartyCodeTxt, PartyNameTxt, PartyAddress, PartyTel, Grid,
                   LocationList, SupplyTime,   Vehicle,      Driver,       Desc,     CA,
                   CI,           AddBttn,      SaveBttn,     CancelBttn,   DelBttn});
    resize(sizeFromTwips(PassWidth, PassHeight));
    load();
}

GatePassesIn::~GatePassesIn() = default;

void GatePassesIn::buildHeader()
{
    Label2 = new QLabel(QStringLiteral("INWARDS GATE PASSES"), this);
    Label2->setFont(twipsFont(QStringLiteral("Arial"), 14, true));
    placeTwips(Label2, Left, 90, 7000, 420);

    placeDocumentHeader(this, false);
    hideHeaderCaptions();
    // Always stored posted: no Post button, no posted stamp, no employee.
    for (QWidget *unused : QList<QWidget *>{PostBttn, PostOpt, PostPic, EmpList})
        unused->hide();

    ConvLbl = caption(this, QStringLiteral("Converted To:"), 4800, 570, 1300);
    ConvLbl->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0);"));
    ConvLbl1 = caption(this, QString(), 4800, 870, 3300);

    // The vendor's challan, and under it the purchase order the goods answer; the vendor's
    // terms of payment are kept but never shown.
    buildReferences(this, 1560, QStringLiteral("Delivery Challan No."),
                    QStringLiteral("Purchase Order No."), false);
    D2->installEventFilter(this);

    buildPartyPanel(this, QStringLiteral("Vendor"), false, false);
    buildPartyEntry(this, connection());
    connect(PartyCodeTxt, &QLineEdit::textChanged, this, &GatePassesIn::partyChanged);

    // The hidden totals the save and the conversions read.
    TExc = lockedBox(this, 0, 0, 100, false);
    GST = lockedBox(this, 0, 0, 100, false);
    SED = lockedBox(this, 0, 0, 100, false);
    TInc = lockedBox(this, 0, 0, 100, false);
}

void GatePassesIn::buildGrid()
{
    ItemGrid::Setup grid;
    grid.totalField = QStringLiteral("StockIn");
    grid.priceField = QStringLiteral("PurchasePrice");
    grid.warnShortStock = false;
    grid.batchesFromStock = false; // goods coming in: batches and expiries typed freely
    grid.blankRows = descriptor().blankRows;
    grid.columns = passColumns();
    Items = new ItemGrid(grid, &connection(), this);
    SubTran = Items->lines();
    Grid = Items->grid();
    ItemCodeList = Grid->pickList();
    placeTwips(Grid, Left, GridTop, GridWidth, GridHeight);
    for (int column = 0; column < SubTran->columns().size(); ++column)
        Grid->setColumnHidden(column, SubTran->columns()[column].widthTwips == 0);
    addLines(SubTran, ItemGrid::linesSql(), Grid);
    buildSerialPanel(this);
}

void GatePassesIn::buildBelowGrid()
{
    int top = BelowGridTop;
    buildLocationList(this, connection(), top, 3000);
    caption(this, QStringLiteral("Time of Supply "), 5100, top + 30, 1700);
    SupplyTime = box(this, 6900, top, 3000, 250);
    top += 360;
    caption(this, QStringLiteral("Vehicle Description "), Left, top + 30, 1700);
    Vehicle = box(this, 1800, top, 3000, 250);
    caption(this, QStringLiteral("Driver Name "), 5100, top + 30, 1700);
    Driver = box(this, 6900, top, 3000, 250);
    top += 360;
    caption(this, QStringLiteral("Remarks"), Left, top + 30, 1700);
    placeTwips(Desc, 1800, top, 8100, 315);
    Desc->setMaxLength(250);
    for (QLineEdit *edit : {SupplyTime, Vehicle, Driver})
        selectAllOnFocus(edit);
}

void GatePassesIn::buildButtons()
{
    buildNewPartyAndItem(this, QStringLiteral("New Vendor"), QStringLiteral("ModifySuppliers"));
    PrintBill[0] = new QPushButton(QStringLiteral("Print"), this);
    addConversion({QStringLiteral("Convert Purchase (Tax)"), ConvertToTaxBill, Rights::PurchasesTax,
                   DocKind::PurchaseTaxBill},
                  ConvertBttn3, ConvertTimerInvoice);
    addConversion({QStringLiteral("Convert Purchase"), ConvertToBill, Rights::PurchasesNonTax,
                   DocKind::PurchaseBill},
                  ConvertBttn4, ConvertTimerInvoice2);
    const QList<QPushButton *> row = {CA,         CI,      AddBttn,      SaveBttn,
                                      CancelBttn, DelBttn, ConvertBttn3, ConvertBttn4,
                                      EditBttn,   RetBttn, PrintBill[0]};
    placeCommandRow(row, Left, CommandsTop, 40, [this](const QPushButton *button) {
        return button == ConvertBttn3                    ? 1900
               : button == ConvertBttn4                  ? 1500
               : button == RetBttn                       ? 1500
               : button == AddBttn || button == EditBttn ? 700
               : button == CI || button == PrintBill[0]  ? 850
                                                         : 1150;
    });
    for (QPushButton *button : {CA, CI, PrintBill[0]})
        addKindButton(button);

    connect(PrintBill[0], &QPushButton::clicked, this, [this] { saveCommand(SaveAndPrint); });
    connect(EditBttn, &QPushButton::clicked, this, [this] {
        FindIGP search(this, this);
        search.exec();
    });
}

GatePassIn::Values GatePassesIn::values() const
{
    GatePassIn::Values v;
    if (!NewRec)
        v.tranNo = loadedTranNo();
    v.docNo = DocumentChecks::documentNumber(DocNo->text());
    v.date = TrDate->date();
    v.terms = Terms->text();
    v.remarks = Desc->text();
    v.d1 = D1->text();
    v.d1Date = D1Dt->text();
    v.d2 = D2->text();
    v.d2Date = D2Dt->text();
    v.cancel = CancelOption->isChecked();
    v.vendorCode = PartyCodeTxt->text();
    v.vendorName = PartyNameTxt->text();
    v.address = PartyAddress->toPlainText();
    v.telephone = PartyTel->text();
    v.gstNo = PartyGST->text();
    v.ntn = PartyNTN->text();
    v.supplyTime = SupplyTime->text();
    v.vehicle = Vehicle->text();
    v.driver = Driver->text();
    v.locationId = LocationList->currentData().toInt();
    v.lines += TradingWindowParts::gridLines(SubTran, StockDirection::In);
    return v;
}

void GatePassesIn::DocumentTotals()
{
    if (!TInc)
        return;
    const LineTotals totals = values().totals();
    const QString format = QStringLiteral("0.00");
    TExc->setText(Formats::format(totals.grossAmt, format));
    GST->setText(Formats::format(totals.tax1Amt, format));
    SED->setText(Formats::format(totals.tax2Amt, format));
    TInc->setText(Formats::format(totals.totalInclTax, format));
}

void GatePassesIn::partyChanged()
{
    RecordSet account;
    // The vendor's name comes only from its account.
    lockPartyName(showTypedParty(&account) == PartyShown::Found, 0);
}

void GatePassesIn::showConvertedTo()
{
    ConvLbl->setVisible(!ConvLbl1->text().isEmpty());
}

void GatePassesIn::clearKindHeader()
{
    for (QLineEdit *edit : {D1, D2, Vehicle, Driver})
        edit->clear();
    D1Dt->clear();
    D2Dt->clear();
    PartyCodeTxt->clear();
    partyChanged(); // an empty code clears the vendor
    LocationList->setCurrentIndex(LocationList->findData(session().SLocation));
    SupplyTime->setText(Clock::now().time().toString(QStringLiteral("hh:mm:ss AP")));
    ConvLbl1->clear();
    showConvertedTo();
}

void GatePassesIn::afterNewDocument()
{
    PostPic->hide(); // stored posted, never stamped
}

void GatePassesIn::fillKindHeader(const QSqlRecord &header)
{
    auto text = [&header](const char *column) {
        return header.value(QString::fromLatin1(column)).toString();
    };
    PostPic->hide();
    // The pass's own copy of the vendor, as stored.
    fillPartyHeader(header, QStringLiteral("PartyCode"));
    SupplyTime->setText(text("Text6"));
    Vehicle->setText(text("Text7"));
    Driver->setText(text("Text8"));
    ConvLbl1->setText(text("Text9"));
    showConvertedTo();
}

SaveCheck GatePassesIn::checkDocument(const DocumentInputs &inputs)
{
    GatePassIn::Inputs passInputs;
    static_cast<DocumentInputs &>(passInputs) = inputs;
    passInputs.locationValid = LocationList->currentIndex() >= 0;
    GatePassIn::Values v = values();
    return GatePassIn::check(connection(), v, passInputs);
}

std::optional<SavedDocument> GatePassesIn::saveDocument(const SaveContext &context, QString *error)
{
    SaveContext passContext = context;
    passContext.invLedger = session().StockMovement.keptOut(GatePassIn::Kind);
    GatePassIn::Values v = values();
    const auto saved = GatePassIn::save(connection(), v, passContext, conversionRequest(), error);
    if (!saved)
        return std::nullopt;
    setConverted(saved->converted);
    return *saved;
}

QString GatePassesIn::deleteRefusal(qint64 tranNo)
{
    return GatePassIn::deleteRefusal(connection(), tranNo);
}

bool GatePassesIn::removeDocument(qint64 tranNo, QString *refusal, QString *error)
{
    return GatePassIn::remove(connection(), tranNo, refusal, error);
}

void GatePassesIn::runAfterSave(int afterSave)
{
    if (afterSave == SaveAndPrint)
        printForm();
    NewDocument();
}

// The form reads the header boxes, which still hold the saved pass, and its saved lines.
void GatePassesIn::printForm()
{
    IgpPrintOut::Form form;
    form.docNo = DocNo->text();
    form.date = TrDate->date();
    form.vendorName = PartyNameTxt->text();
    form.address = PartyAddress->toPlainText();
    form.telephone = PartyTel->text();
    form.d1 = D1->text();
    form.d1Date = D1Dt->text();
    form.d2 = D2->text();
    form.d2Date = D2Dt->text();
    form.supplyTime = SupplyTime->text();
    form.vehicle = Vehicle->text();
    form.driver = Driver->text();
    form.remarks = Desc->text();
    form.cancelled = CancelOption->isChecked();
    form.heading = PrintOuts::heading();
    const auto lines = handOverSavedLines(this, parentWindow(), connection(), GatePassIn::Kind,
                                          SavedTranNo, descriptor().caption);
    if (!lines)
        return;
    form.lines = lines->lines;
    form.onEnd = lines->onEnd;
    const std::unique_ptr<Report> report = IgpPrintOut::IGP(form);
    PrintOuts::show(*report, this);
}

bool GatePassesIn::eventFilter(QObject *watched, QEvent *event)
{
    // The purchase order's date, looked up when its number is left.
    if (watched == D2 && event->type() == QEvent::FocusOut && !D2->text().isEmpty()) {
        QString error;
        showOrderDate(this, D2Dt,
                      PurchaseBill::purchaseOrderDate(connection(), scope(), D2->text(), &error),
                      error);
    }
    return DocumentWindow::eventFilter(watched, event);
}

namespace {

const bool registeredGatePassesIn = WindowRegistry::add(
    QStringLiteral("GatePassesIn"), WindowKind::Child, [] { return new GatePassesIn(); });

} // namespace

} // namespace meridex
