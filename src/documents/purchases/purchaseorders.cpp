#include "documents/purchases/purchaseorders.h"

#include "documents/common/documentlines.h"
#include "documents/common/documentqueries.h"
#include "documents/common/linegrid.h"
#include "documents/common/printouts.h"
#include "documents/purchases/findpo.h"
#include "documents/purchases/purchaseorder.h"
#include "documents/purchases/purchaseorderconversion.h"
#include "documents/purchases/purchaseorderprintout.h"
#include "documents/common/lineamounts.h"
#include "base/documentkinds.h"
#include "base/rights.h"
#include "domain/documentchecks.h"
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
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTimer>

namespace meridex {

using namespace TradingWindowParts;

namespace {

const bool registeredPurchaseOrders = WindowRegistry::add(
    QStringLiteral("PurchaseOrders"), WindowKind::Child, [] { return new PurchaseOrders; });

const QString PurchaseOrderSettings = QStringLiteral("POSettings");

} // namespace

DocumentDescriptor PurchaseOrders::orderDescriptor()
{
    DocumentDescriptor descriptor;
    descriptor.kind = PurchaseOrder::Kind;
    descriptor.caption = QStringLiteral("Purchase Orders");
    descriptor.blankRows = 500;
    descriptor.numberDigits = 8;
    descriptor.viewRight = Rights::BrowsePurchaseOrders;
    descriptor.voucherAfterSave = -1; // an order has no voucher
    descriptor.conversion.source = *PurchaseOrderConversion::routes().source(PurchaseOrder::Kind);
    descriptor.conversion.linesAtDefaultLocation = true;
    return descriptor;
}

TradingSetup PurchaseOrders::orderSetup()
{
    TradingSetup setup;
    setup.side = TradeSide::Purchase;
    setup.heading = QStringLiteral("PURCHASE ORDERS");
    setup.partyCaption = QStringLiteral("Vendor");
    setup.newPartyCaption = QStringLiteral("New Vendor");
    setup.partyEditor = QStringLiteral("ModifySuppliers");
    setup.grid.totalField = QStringLiteral("StockIn");
    setup.grid.priceField = QStringLiteral("PurchasePrice");
    setup.grid.warnShortStock = false;
    setup.grid.batchesFromStock = false;
    return setup;
}

PurchaseOrders::PurchaseOrders(QWidget *parent)
    : TradingWindow(orderDescriptor(), orderSetup(), parent)
{
    buildOrderHeader();
    buildGrid();
    // Shown: code, description, quantity, bonus, unit, rate and amount; the discounts, the
    // taxes and the line total are kept on hidden columns and saved with the line.
    for (int column = 0; column <= PackingCol; ++column)
        Grid->setColumnHidden(column, !QList<int>{ItemCodeCol, ItemNameCol, PacksCol, PackPcsCol,
                                                  UnitCol, RateCol, GrossAmtCol}
                                           .contains(column));
    TradingControls::buildSerialPanel(this);
    buildOrderTotals();
    buildOrderButtons();
    setFocusOrder({DocNo,        TrDate,      PartyCodeTxt, PartyNameTxt, PartyAddress, PartyTel,
                   PartyGST,     PartyNTN,    D1Dt,         Terms,        EmpList,      Grid,
                   Desc,         Conditions,  TermsDef,     CancelOption, PrevBttn,     NextBttn,
                   CA,           CI,          AddBttn,      SaveBttn,     CancelBttn,   DelBttn,
                   ConvertBttn3, ConvertBttn, ConvertBttn2, EditBttn,     RetBttn,      SetBttn,
                   PrintBill[0]});
    resize(sizeFromTwips(14880, 9525));
    load();
}

PurchaseOrders::~PurchaseOrders() = default;

void PurchaseOrders::buildOrderHeader()
{
    Label2 = new QLabel(setup().heading, this);
    Label2->setFont(twipsFont(QStringLiteral("Arial"), 14, true));
    placeTwips(Label2, 120, 90, 5000, 420);
    placeDocumentHeader(this, setup().highlightNumber);
    hideHeaderCaptions();

    caption(this, QStringLiteral("Serial No"), 120, 690, 1100);
    caption(this, QStringLiteral("Date"), 120, 1080, 1100);
    caption(this, QStringLiteral("Date to be Delivered"), 120, 1500, 1600);
    D1Dt = dateBox(this, 1800, 1470, 4400);
    D1Dt->edit()->setMaxLength(250);
    caption(this, QStringLiteral("Terms of Payment"), 120, 1860, 1600);
    Terms = box(this, 1800, 1830, 4400, 250);
    caption(this, QStringLiteral("Employee Reference"), 120, 2220, 1600);
    placeTwips(EmpList, 1800, 2190, 3000, 315);
    selectAllOnFocus(Terms);

    ConvLbl = caption(this, QStringLiteral("Converted To:"), 4900, 540, 1300);
    ConvLbl1 = caption(this, QString(), 4900, 800, 3100);
    ConvLbl2 = caption(this, QString(), 4900, 1060, 3100);

    buildPartyPanel(this, setup().partyCaption, true);
    buildPartyEntry(this, connection());
    connect(PartyCodeTxt, &QLineEdit::textChanged, this, &PurchaseOrders::partyChanged);
}

void PurchaseOrders::buildOrderTotals()
{
    const int top = 7230;
    QLabel *totalsCaption = caption(this, QStringLiteral("Totals "), 6400, top + 30, 800);
    totalsCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TExc = lockedBox(this, 7380, top, 1395);
    GrTot = lockedBox(this, 0, top, 100, false);
    Disc = lockedBox(this, 0, top, 100, false);
    GST = lockedBox(this, 0, top, 100, false);
    SED = lockedBox(this, 0, top, 100, false);
    TInc = lockedBox(this, 0, top, 100, false);
    auto *underColumns = new ColumnTotals(Grid);
    underColumns->add(totalsCaption, SubTran->columnOf(QStringLiteral("Rate")));
    underColumns->add(TExc, SubTran->columnOf(QStringLiteral("GrossAmt")));

    caption(this, QStringLiteral("Amount in Words:"), 120, top + 450, 1600);
    AmtWords = caption(this, {}, 1800, top + 450, 12900);
    caption(this, QStringLiteral("Remarks"), 120, top + 810, 1600);
    placeTwips(Desc, 1800, top + 780, 4400, 315);
    caption(this, QStringLiteral("Terms & Conditions"), 6400, top + 810, 1500);
    Conditions = new QPlainTextEdit(this);
    Conditions->setTabChangesFocus(true);
    selectAllOnFocus(Conditions);
    placeTwips(Conditions, 7980, top + 780, 4200, 700);
    TermsDef = new QPushButton(QStringLiteral("Set as Default Terms && Conditions"), this);
    placeTwips(TermsDef, 12240, top + 780, 2520, 345);
    connect(TermsDef, &QPushButton::clicked, this, &PurchaseOrders::setAsDefault);
}

void PurchaseOrders::buildOrderButtons()
{
    addConversion({QStringLiteral("Convert Purchase"), SaveAndBillNonTax,
                   Rights::BrowsePurchasesTax, DocKind::PurchaseBill},
                  ConvertBttn3, ConvertTimer2);
    addConversion({QStringLiteral("Convert Purchase (Tax)"), SaveAndBillTax, Rights::PurchasesTax,
                   DocKind::PurchaseTaxBill},
                  ConvertBttn, ConvertTimer);
    addConversion({QStringLiteral("Convert I.G.P."), SaveAndGatePass, Rights::InwardsGatePasses,
                   DocKind::InwardGatePass},
                  ConvertBttn2, ConvertTimerIGP);
    SetBttn = new QPushButton(QStringLiteral("Print Settings"), this);
    connect(SetBttn, &QPushButton::clicked, this, &PurchaseOrders::openPrintSettings);
    const QList<QPushButton *> converts{ConvertBttn3, ConvertBttn, ConvertBttn2};
    buildButtons(converts, {SetBttn});
    // An order never posts: no Post button and no voucher.
    PostBttn->hide();
    PrintBill[1]->hide();
    const QList<QPushButton *> row =
        QList<QPushButton *>{CA, CI, AddBttn, SaveBttn, CancelBttn, DelBttn} + converts
        + QList<QPushButton *>{EditBttn, RetBttn, SetBttn, PrintBill[0]};
    placeCommandRow(row, 120, 9005, 40, [&](const QPushButton *button) {
        return converts.contains(button) || button == RetBttn ? 1500 : 1000;
    });
}

// ---- The order as values ----

PurchaseOrder::Values PurchaseOrders::values() const
{
    PurchaseOrder::Values v;
    if (!NewRec)
        v.tranNo = loadedTranNo();
    v.docNo = DocumentChecks::documentNumber(DocNo->text());
    v.date = TrDate->date();
    v.deliveryDate = D1Dt->text();
    v.terms = Terms->text();
    v.conditions = Conditions->toPlainText();
    v.remarks = Desc->text();
    v.empId = chosenEmployee();
    v.cancel = CancelOption->isChecked();
    v.vendorCode = PartyCodeTxt->text();
    v.vendorName = PartyNameTxt->text();
    v.address = PartyAddress->toPlainText();
    v.telephone = PartyTel->text();
    v.gstNo = PartyGST->text();
    v.ntn = PartyNTN->text();
    v.locationId = session().SLocation;
    v.lines += TradingWindowParts::gridLines(SubTran, StockDirection::In);
    return v;
}

void PurchaseOrders::DocumentTotals()
{
    const LineTotals totals = values().totals();
    showTotal(TExc, totals.grossAmt);
    showTotal(GrTot, totals.grossAmt);
    showTotal(Disc, totals.discAmt);
    showTotal(GST, totals.tax1Amt);
    showTotal(SED, totals.tax2Amt);
    showTotal(TInc, totals.totalInclTax);
    AmtWords->setText(shownWords(session().CurrencyName, totals.grossAmt));
}

// ---- New and loaded orders ----

void PurchaseOrders::clearKindHeader()
{
    D1Dt->clear();
    PartyCodeTxt->clear();
    partyChanged(); // an empty code clears the vendor
    for (QLabel *label : {ConvLbl1, ConvLbl2})
        label->clear();
    ConvLbl->hide();
    showCompanyDefault(Conditions, QStringLiteral("termspo"),
                       QStringLiteral("The default terms and conditions"));
}

void PurchaseOrders::afterNewDocument()
{
    PostOpt->setChecked(false); // the order is stored posted; it has no posting on screen
}

void PurchaseOrders::fillKindHeader(const QSqlRecord &header)
{
    auto text = [&header](const char *column) {
        return header.value(QString::fromLatin1(column)).toString();
    };
    // The vendor's code fills its details from the account first; the stored ones follow.
    const qint64 vendor = header.value(QStringLiteral("PartyCode")).toLongLong();
    PartyCodeTxt->setText(vendor ? QString::number(vendor) : QString());
    D1Dt->setText(text("D1Date"));
    PartyNameTxt->setText(text("Text1"));
    PartyAddress->setPlainText(text("Text2"));
    PartyTel->setText(text("Text3"));
    PartyGST->setText(text("Text4"));
    PartyNTN->setText(text("Text5"));
    Terms->setText(text("Nature"));
    showEmployee(header.value(QStringLiteral("EmpID")).toLongLong());
    Conditions->setPlainText(text("Text8"));
    ConvLbl1->setText(text("Text9"));
    ConvLbl2->setText(text("Text10"));
    ConvLbl->setVisible(!ConvLbl1->text().isEmpty() || !ConvLbl2->text().isEmpty());
    PostOpt->setChecked(false);
}

// ---- The core entry ----

SaveCheck PurchaseOrders::checkDocument(const DocumentInputs &inputs)
{
    PurchaseOrder::Values order = values();
    return PurchaseOrder::check(connection(), order, inputs);
}

std::optional<SavedDocument> PurchaseOrders::saveDocument(const SaveContext &context,
                                                          QString *error)
{
    PurchaseOrder::Values order = values();
    const auto saved =
        PurchaseOrder::save(connection(), order, context, conversionRequest(), error);
    if (!saved)
        return std::nullopt;
    setConverted(saved->converted);
    return *saved;
}

QString PurchaseOrders::deleteRefusal(qint64 tranNo)
{
    return PurchaseOrder::deleteRefusal(connection(), tranNo);
}

bool PurchaseOrders::removeDocument(qint64 tranNo, QString *refusal, QString *error)
{
    return PurchaseOrder::remove(connection(), tranNo, refusal, error);
}

QWidget *PurchaseOrders::boxNamedBy(const QString &refusal) const
{
    if (refusal == QStringLiteral("Select a correct vendor."))
        return PartyCodeTxt;
    return TradingWindow::boxNamedBy(refusal);
}

void PurchaseOrders::setAsDefault()
{
    QString error;
    if (!saveCompanyText(connection(), session().CompanyID, QStringLiteral("termspo"),
                         Conditions->toPlainText(), &error))
        Messages::critical(this, error, QStringLiteral("Cannot Save"));
}

void PurchaseOrders::openPrintSettings()
{
    if (!WindowRegistry::contains(PurchaseOrderSettings)) {
        Messages::inform(this,
                         QStringLiteral("The purchase order print settings are not available."),
                         QStringLiteral("Print Settings"));
        return;
    }
    parentWindow()->openWindow(PurchaseOrderSettings, WindowKind::Modal);
}

// ---- Print and find ----

// The printed order reads the boxes, which still hold the saved order, and its saved lines.
void PurchaseOrders::printDocument()
{
    PurchaseOrderPrintOut::Order printed;
    printed.docNo = DocNo->text();
    printed.date = TrDate->date();
    printed.terms = Terms->text();
    printed.deliveryDate = D1Dt->text();
    printed.partyName = PartyNameTxt->text();
    printed.address = PartyAddress->toPlainText();
    printed.telephone = PartyTel->text();
    printed.amountInWords = AmtWords->text();
    printed.conditions = Conditions->toPlainText();
    printed.cancelled = CancelOption->isChecked();
    printed.layout = session().POType;
    printed.letterheadTopMargin = session().POTM;
    printed.heading = PrintOuts::heading();
    if (!handOverLines(printed.lines, printed.onEnd, descriptor().caption))
        return;
    PrintOuts::show(*PurchaseOrderPrintOut::PurchaseOrder(printed), this);
}

void PurchaseOrders::find()
{
    FindPO search(this, this);
    search.exec();
}

} // namespace meridex
