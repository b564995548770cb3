/*
 * Sets up the shared order window for purchase orders and ties its hooks to the PurchaseOrder core
 * functions. orderSetup describes the window as data, and the constructor hands that to the base
 * class before it sets the focus order, makes the conversion timers and loads. For a check or a
 * save, values() turns the boxes into plain values, which the core tests or writes together with
 * the requested conversion. Printing goes back to the boxes and to the saved lines instead.
 */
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

// The constant exists for the side effect of its initialiser, which registers the window under
// this name at program start with a function that creates it.
const bool registeredPurchaseOrders = WindowRegistry::add(
    QStringLiteral("PurchaseOrders"), WindowKind::Child, [] { return new PurchaseOrders; });

const QString PurchaseOrderSettings = QStringLiteral("POSettings");

} // namespace

// Static because the constructor calls it to make the base class's argument, when no window exists
// yet. For that reason buttons and total boxes are named by member pointers and not by objects.
OrderWindow::Setup PurchaseOrders::orderSetup()
{
    Setup setup;
    DocumentDescriptor &descriptor = setup.descriptor;
    descriptor.kind = PurchaseOrder::Kind;
    descriptor.caption = QStringLiteral("Purchase Orders");
    descriptor.blankRows = 500;
    descriptor.numberDigits = 8;
    descriptor.windowRight = Rights::PurchaseOrders;
    descriptor.viewRight = Rights::BrowsePurchaseOrders;
    descriptor.voucherAfterSave = -1; // an order has no voucher
    // The purchase order must be among the sources of these routes, because the pointer returned
    // is dereferenced at once.
    descriptor.conversion.source = *PurchaseOrderConversion::routes().source(PurchaseOrder::Kind);
    descriptor.conversion.side = &PurchaseOrderConversion::routes();
    descriptor.conversion.linesAtDefaultLocation = true;

    TradingSetup &trading = setup.trading;
    trading.side = TradeSide::Purchase;
    trading.heading = QStringLiteral("PURCHASE ORDERS");
    trading.partyCaption = QStringLiteral("Vendor");
    trading.newPartyCaption = QStringLiteral("New Vendor");
    trading.partyEditor = QStringLiteral("ModifySuppliers");
    trading.grid.totalField = QStringLiteral("StockIn");
    trading.grid.priceField = QStringLiteral("PurchasePrice");
    // An order takes nothing out of stock, so there is no shortage to warn of and no stock batch
    // to pick.
    trading.grid.warnShortStock = false;
    trading.grid.batchesFromStock = false;

    setup.referenceDateCaption = QStringLiteral("Date to be Delivered");
    setup.referenceDateWidth = 4400;
    setup.convertedCaptions = {QString(), QString()};
    setup.registrationShown = true;
    // Shown: code, description, quantity, bonus, unit, rate and amount; the discounts, the
    // taxes and the line total are kept on hidden columns and saved with the line.
    setup.shownColumns = {ItemCodeCol, ItemNameCol, PacksCol,   PackPcsCol,
                          UnitCol,     RateCol,     GrossAmtCol};
    setup.shownTotals = {
        {&TradingControls::TExc, &LineTotals::grossAmt, QStringLiteral("GrossAmt"), 7380, 1395}};
    setup.conditionsColumn = QStringLiteral("termspo");
    setup.conditionsCaption = QStringLiteral("Terms & Conditions");
    // The doubled ampersand shows as one on a Qt button, where a single one would mark a shortcut
    // letter.
    setup.conditionsButton = QStringLiteral("Set as Default Terms && Conditions");
    setup.settingsWindow = PurchaseOrderSettings;
    setup.settingsMissing = QStringLiteral("The purchase order print settings are not available.");
    // Each entry joins a button to the kind of document it makes and to its after-save step. The
    // button names do not follow the step numbers: ConvertBttn3 goes with 2, ConvertBttn with 3
    // and ConvertBttn2 with 4.
    setup.conversions = {
        {&PurchaseOrders::ConvertBttn3,
         ConversionTarget::into(DocKind::PurchaseBill, SaveAndBillNonTax)},
        {&PurchaseOrders::ConvertBttn,
         ConversionTarget::into(DocKind::PurchaseTaxBill, SaveAndBillTax)},
        {&PurchaseOrders::ConvertBttn2,
         ConversionTarget::into(DocKind::InwardGatePass, SaveAndGatePass)},
    };
    // The words must spell the total before taxes, since that is the one total this window shows
    // and the one the printed order adds up.
    setup.wordsOfTotalInclTax = false;
    setup.search = [](DocumentHandOver *window, QWidget *parent) -> DocumentSearch * {
        return new FindPO(window, parent);
    };
    return setup;
}

// The base class must have built the controls before they are listed here, and load() comes last
// so that it finds the focus order and the timers in place.
PurchaseOrders::PurchaseOrders(QWidget *parent) : OrderWindow(orderSetup(), parent)
{
    setFocusOrder({DocNo,        TrDate,      PartyCodeTxt, PartyNameTxt, PartyAddress, PartyTel,
                   PartyGST,     PartyNTN,    D1Dt,         Terms,        EmpList,      Grid,
                   Desc,         Conditions,  TermsDef,     CancelOption, PrevBttn,     NextBttn,
                   CA,           CI,          AddBttn,      SaveBttn,     CancelBttn,   DelBttn,
                   ConvertBttn3, ConvertBttn, ConvertBttn2, EditBttn,     RetBttn,      SetBttn,
                   PrintBill[0]});
    // The timers' names do not match the buttons' numbers: ConvertTimer2 serves ConvertBttn3, and
    // ConvertTimerIGP serves ConvertBttn2.
    ConvertTimer2 = conversionTimer(ConvertBttn3);
    ConvertTimer = conversionTimer(ConvertBttn);
    ConvertTimerIGP = conversionTimer(ConvertBttn2);
    load();
}

PurchaseOrders::~PurchaseOrders() = default;

// ---- The order as values ----

PurchaseOrder::Values PurchaseOrders::values() const
{
    PurchaseOrder::Values v;
    // The base reads the boxes it knows and is given the vendor's code and name as the places for
    // the party. The delivery date is added as the text in its box, not as a date.
    readShownValues(v, v.vendorCode, v.vendorName);
    v.deliveryDate = D1Dt->text();
    v.conditions = Conditions->toPlainText();
    return v;
}

// ---- The core entry ----

SaveCheck PurchaseOrders::checkDocument(const DocumentInputs &inputs)
{
    // This copy is dropped on return. saveDocument reads the boxes afresh, so a change the check
    // made to its copy would not reach the save.
    PurchaseOrder::Values order = values();
    return PurchaseOrder::check(connection(), order, inputs);
}

std::optional<SavedDocument> PurchaseOrders::saveDocument(const SaveContext &context,
                                                          QString *error)
{
    PurchaseOrder::Values order = values();
    // The conversion request goes into the same call, so the order and the document made from it
    // are saved together.
    const auto saved =
        PurchaseOrder::save(connection(), order, context, conversionRequest(), error);
    if (!saved)
        return std::nullopt;
    // Reached only after a successful save, so a failed one leaves the window's conversion state
    // as it was.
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

// ---- Print ----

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
    // The format and its margin come from the session and not from the order, so an old order
    // printed again takes the format now in force.
    printed.layout = session().POType;
    printed.letterheadTopMargin = session().POTM;
    printed.heading = PrintOuts::heading();
    // Supplies the saved lines and the callback for the end of printing; if it fails, no report is
    // built.
    if (!handOverLines(printed.lines, printed.onEnd, descriptor().caption))
        return;
    // The report is a temporary that is destroyed when this statement ends, so show must be
    // finished with it when it returns.
    PrintOuts::show(*PurchaseOrderPrintOut::PurchaseOrder(printed), this);
}

} // namespace meridex
