#include "documents/challans/challanwindow.h"

#include "documents/challans/challan.h"
#include "documents/common/documentqueries.h"
#include "documents/challans/challanprintout.h"
#include "documents/common/accountentry.h"
#include "documents/common/documentlines.h"
#include "documents/common/itemgrid.h"
#include "documents/common/itemqueries.h"
#include "documents/common/linegrid.h"
#include "documents/common/printouts.h"
#include "documents/sales/saleinvoice.h"
#include "base/clock.h"
#include "domain/documentchecks.h"
#include "base/documentkinds.h"
#include "base/formats.h"
#include "base/rights.h"
#include "platform/db/recordset.h"
#include "platform/report/report.h"
#include "platform/ui/boxfilters.h"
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
using SaleConversion::Target;

namespace {

constexpr int Left = 120;
constexpr int GridTop = 3300;
constexpr int GridWidth = 14640;
constexpr int GridHeight = 3900;
constexpr int BelowGridTop = GridTop + GridHeight + 100;
constexpr int CommandsTop = BelowGridTop + 1160;
constexpr int ChallanWidth = Left + GridWidth + 120;
constexpr int ChallanHeight = CommandsTop + 390 + 180;

// The 22 columns of the grid: items, batches and quantities shown, the money kept hidden.
QList<LineColumn> challanColumns()
{
    QList<LineColumn> columns = ItemGrid::standardColumns(QStringLiteral("StockOut"));
    const QList<int> shown = {ChallanWindow::ItemCodeCol, ChallanWindow::ItemNameCol,
                              ChallanWindow::BatchNoCol,  ChallanWindow::ExpiryCol,
                              ChallanWindow::PacksCol,    ChallanWindow::PackPcsCol,
                              ChallanWindow::UnitCol,     ChallanWindow::PackingCol};
    const QHash<int, int> widths = {
        {ChallanWindow::ItemCodeCol, 1200}, {ChallanWindow::ItemNameCol, 5400},
        {ChallanWindow::BatchNoCol, 1300},  {ChallanWindow::ExpiryCol, 1300},
        {ChallanWindow::PacksCol, 1100},    {ChallanWindow::PackPcsCol, 1000},
        {ChallanWindow::UnitCol, 900},      {ChallanWindow::PackingCol, 2000}};
    for (int column = 0; column < columns.size(); ++column)
        columns[column].widthTwips = shown.contains(column) ? widths.value(column) : 0;
    return columns;
}

} // namespace

DocumentDescriptor ChallanWindow::descriptorOf(const ChallanSetup &setup)
{
    DocumentDescriptor descriptor;
    descriptor.kind = setup.kind->kind;
    descriptor.caption = setup.caption;
    descriptor.blankRows = 500;
    descriptor.viewRight = setup.browseRight;
    descriptor.voucherAfterSave = -1; // no voucher: a challan posts nothing
    descriptor.conversion.source = *SaleConversion::routes().source(setup.kind->kind);
    return descriptor;
}

ChallanWindow::ChallanWindow(const ChallanSetup &setup, QWidget *parent)
    : DocumentWindow(descriptorOf(setup), parent), mSetup(setup)
{
    buildHeader();
    buildGrid();
    buildBelowGrid();
    buildButtons();
    setFocusOrder({DocNo,        TrDate,       CancelOption, D1,           D1Dt,     D2,
                   D2Dt,         PartyCodeTxt, PartyNameTxt, PartyAddress, PartyTel, Grid,
                   LocationList, SupplyTime,   Vehicle,      Driver,       Desc,     CA,
                   CI,           AddBttn,      SaveBttn,     CancelBttn,   DelBttn});
    resize(sizeFromTwips(ChallanWidth, ChallanHeight));
    load();
}

ChallanWindow::~ChallanWindow() = default;

void ChallanWindow::buildHeader()
{
    Label2 = new QLabel(mSetup.heading, this);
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
    if (!kind().challanReference)
        ConvLbl2 = caption(this, QString(), 4800, 1170, 3300);

    // The customer's order reference, and under it a gate pass's challan; the customer's terms
    // of payment are kept but never shown.
    buildReferences(this, 1560, QStringLiteral("Purchase Order No."),
                    kind().challanReference ? QStringLiteral("Delivery Challan No.") : QString(),
                    false);
    D1->installEventFilter(this);

    buildPartyPanel(this, QStringLiteral("Customer"), false, false);
    buildPartyEntry(this, connection());
    connect(PartyCodeTxt, &QLineEdit::textChanged, this, &ChallanWindow::partyChanged);

    // The hidden totals the save and the conversions read.
    TExc = lockedBox(this, 0, 0, 100, false);
    GST = lockedBox(this, 0, 0, 100, false);
    SED = lockedBox(this, 0, 0, 100, false);
    TInc = lockedBox(this, 0, 0, 100, false);
}

void ChallanWindow::buildGrid()
{
    ItemGrid::Setup grid;
    grid.blankRows = descriptor().blankRows;
    grid.columns = challanColumns();
    grid.typedWildcards = true; // "%" and "_" typed into the item code narrow as wildcards
    Items = new ItemGrid(grid, &connection(), this);
    SubTran = Items->lines();
    Grid = Items->grid();
    ItemCodeList = Grid->pickList();
    BatchList = Items->batchList();
    placeTwips(Grid, Left, GridTop, GridWidth, GridHeight);
    for (int column = 0; column < SubTran->columns().size(); ++column)
        Grid->setColumnHidden(column, SubTran->columns()[column].widthTwips == 0);
    addLines(SubTran, ItemGrid::linesSql(), Grid);

    // The item panel lists the item's lines on documents of the window's kind.
    ItemPanel::Setup panel;
    const QList<int> kinds{descriptor().kind};
    panel.history = [kinds](const Connection &connection, const CountingRules::Scope &scope,
                            const QString &code, const QString &unit, std::optional<qint64> party,
                            const QString &partyName) {
        return ItemSaleHistory(connection, scope, code, unit, party, partyName, kinds);
    };
    panel.numberCaption = QStringLiteral(" Serial No.");
    buildItemPanels(this, connection(), panel);
}

void ChallanWindow::buildBelowGrid()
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
    for (QLineEdit *edit : {SupplyTime, Vehicle, Driver})
        selectAllOnFocus(edit);
}

void ChallanWindow::buildButtons()
{
    buildNewPartyAndItem(this, QStringLiteral("New Customer"), QStringLiteral("ModifyCustomers"));
    PrintBill[0] = new QPushButton(QStringLiteral("Print"), this);
    addConversion({QStringLiteral("Convert Invoice (Tax)"), ConvertToTaxInvoice,
                   Rights::SalesTaxInvoices, DocKind::SalesTaxInvoice},
                  ConvertBttn3, ConvertTimerInvoice);
    addConversion({QStringLiteral("Convert Invoice"), ConvertToInvoice, Rights::SaleInvoicesNonTax,
                   DocKind::SaleInvoice},
                  ConvertBttn4, ConvertTimerInvoice2);
    QList<QPushButton *> converts;
    if (kind().targets.contains(Target::OutwardGatePass)) {
        addConversion({QStringLiteral("Convert O.G.P."), ConvertToGatePass,
                       Rights::OutwardsGatePasses, DocKind::OutwardGatePass},
                      ConvertBttn5, ConvertTimerOGP);
        SetBttn = new QPushButton(QStringLiteral("Print Settings"), this);
        converts << ConvertBttn5;
    }
    converts << ConvertBttn3 << ConvertBttn4;
    QList<QPushButton *> row =
        QList<QPushButton *>{CA, CI, AddBttn, SaveBttn, CancelBttn, DelBttn} + converts;
    if (SetBttn)
        row << SetBttn;
    row << EditBttn << RetBttn << PrintBill[0];
    placeCommandRow(row, Left, CommandsTop, 40, [this](const QPushButton *button) {
        return button == ConvertBttn3                    ? 1700
               : button == RetBttn                       ? 1500
               : button == AddBttn || button == EditBttn ? 700
               : button == CI || button == PrintBill[0]  ? 850
                                                         : 1150;
    });
    for (QPushButton *button : std::as_const(row)) {
        if (button != AddBttn && button != SaveBttn && button != CancelBttn && button != DelBttn
            && button != EditBttn && button != RetBttn)
            addKindButton(button);
    }

    connect(PrintBill[0], &QPushButton::clicked, this, [this] { saveCommand(SaveAndPrint); });
    if (SetBttn)
        connect(SetBttn, &QPushButton::clicked, this, [this] {
            parentWindow()->openWindow(QStringLiteral("DCSettings"), WindowKind::Modal);
        });
    connect(EditBttn, &QPushButton::clicked, this, [this] {
        if (mSetup.find)
            mSetup.find(this);
    });
}

Challan::Values ChallanWindow::values() const
{
    Challan::Values v;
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
    v.customerCode = PartyCodeTxt->text();
    v.customerName = PartyNameTxt->text();
    v.address = PartyAddress->toPlainText();
    v.telephone = PartyTel->text();
    v.gstNo = PartyGST->text();
    v.ntn = PartyNTN->text();
    v.supplyTime = SupplyTime->text();
    v.vehicle = Vehicle->text();
    v.driver = Driver->text();
    v.locationId = LocationList->currentData().toInt();
    v.lines += TradingWindowParts::gridLines(SubTran, StockDirection::Out);
    return v;
}

void ChallanWindow::DocumentTotals()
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

void ChallanWindow::partyChanged()
{
    RecordSet account;
    // Only the walk-in customer's buyer may be named on the document.
    lockPartyName(showTypedParty(&account) == PartyShown::Found, SaleInvoice::WalkInCustomer);
}

void ChallanWindow::showConvertedTo()
{
    const bool converted = !ConvLbl1->text().isEmpty() || (ConvLbl2 && !ConvLbl2->text().isEmpty());
    ConvLbl->setVisible(converted);
}

void ChallanWindow::clearKindHeader()
{
    for (QLineEdit *edit : {D1, D2, Vehicle, Driver})
        edit->clear();
    D1Dt->clear();
    D2Dt->clear();
    PartyCodeTxt->clear();
    partyChanged(); // an empty code clears the party
    LocationList->setCurrentIndex(LocationList->findData(session().SLocation));
    SupplyTime->setText(Clock::now().time().toString(QStringLiteral("hh:mm:ss AP")));
    ConvLbl1->clear();
    if (ConvLbl2)
        ConvLbl2->clear();
    showConvertedTo();
    // A typed batch is checked against the balances as they stand for this document.
    Items->readBatchBalances();
}

void ChallanWindow::afterNewDocument()
{
    PostPic->hide(); // stored posted, never stamped
}

void ChallanWindow::fillKindHeader(const QSqlRecord &header)
{
    auto text = [&header](const char *column) {
        return header.value(QString::fromLatin1(column)).toString();
    };
    PostPic->hide();
    // The document's own copy of the customer, as stored.
    fillPartyHeader(header, QStringLiteral("PartyCode"));
    SupplyTime->setText(text("Text6"));
    Vehicle->setText(text("Text7"));
    Driver->setText(text("Text8"));
    ConvLbl1->setText(text("Text9"));
    if (ConvLbl2)
        ConvLbl2->setText(text("Text10"));
    showConvertedTo();
    Items->readBatchBalances();
}

SaveCheck ChallanWindow::checkDocument(const DocumentInputs &inputs)
{
    Challan::Inputs challanInputs;
    static_cast<DocumentInputs &>(challanInputs) = inputs;
    challanInputs.locationValid = LocationList->currentIndex() >= 0;
    Challan::Values v = values();
    return Challan::check(kind(), connection(), v, challanInputs);
}

std::optional<SavedDocument> ChallanWindow::saveDocument(const SaveContext &context, QString *error)
{
    SaveContext challanContext = context;
    challanContext.invLedger = session().StockMovement.keptOut(kind().kind);
    std::optional<SaleConversion::Request> conversion;
    if (const auto asked = conversionRequest())
        conversion = SaleConversion::Request::of(*asked);
    Challan::Values v = values();
    const auto saved = Challan::save(kind(), connection(), v, challanContext, conversion, error);
    if (!saved)
        return std::nullopt;
    setConverted(saved->converted);
    return *saved;
}

QString ChallanWindow::deleteRefusal(qint64 tranNo)
{
    return Challan::deleteRefusal(connection(), tranNo);
}

bool ChallanWindow::removeDocument(qint64 tranNo, QString *refusal, QString *error)
{
    return Challan::remove(connection(), tranNo, refusal, error);
}

void ChallanWindow::runAfterSave(int afterSave)
{
    if (afterSave == SaveAndPrint)
        printForm();
    NewDocument();
}

// The form reads the header boxes, which still hold the saved document, and its saved lines.
void ChallanWindow::printForm()
{
    Parent *parent = parentWindow();
    ChallanPrintOut::Form form;
    form.docNo = DocNo->text();
    form.date = TrDate->date();
    form.partyName = PartyNameTxt->text();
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
    form.format = session().DCType;
    form.topMargin = session().DCTM;
    form.heading = PrintOuts::heading();
    const auto lines = handOverSavedLines(this, parent, connection(), kind().kind, SavedTranNo,
                                          descriptor().caption);
    if (!lines)
        return;
    form.lines = lines->lines;
    form.onEnd = lines->onEnd;
    const std::unique_ptr<Report> report = kind().challanReference
                                               ? ChallanPrintOut::OGP(form)
                                               : ChallanPrintOut::DeliveryChallan(form);
    PrintOuts::show(*report, this);
}

bool ChallanWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == D1 && event->type() == QEvent::FocusOut && !D1->text().isEmpty()) {
        QString error;
        const std::optional<QDate> date = SaleInvoice::saleOrderDate(
            connection(), scope(), D1->text(), &error, SaleInvoice::OrderMatch::Pattern);
        showOrderDate(this, D1Dt, date, error);
    }
    return DocumentWindow::eventFilter(watched, event);
}

} // namespace meridex
