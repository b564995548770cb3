/*
 * Runs the entry window for return notes of either side, turning its boxes into ReturnNote::Values
 * and leaving the rules and the writing to ReturnNote. The side in the setup decides which boxes
 * name the returned document, and returnedNumber() and returnedDate() hide that choice from the
 * rest. Checking and saving each read the boxes afresh through values(), and printing reads them
 * once more after the save. Leaving the returned number looks the document up and fills in its
 * date. The sale side's descriptor and setup stand at the end.
 */
#include "documents/common/returnwindow.h"

#include "documents/common/returnprintouts.h"

#include "base/rights.h"

#include "documents/common/linegrid.h"
#include "documents/common/printouts.h"
#include "documents/common/returnnote.h"
#include "base/clock.h"
#include "domain/stockmark.h"
#include "base/formats.h"
#include "platform/report/report.h"
#include "platform/ui/boxfilters.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "shell/parent.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlRecord>

namespace meridex {

using namespace TradingWindowParts;

// The order matters: the grid must exist before its pick list is taken, each box before
// setFocusOrder() chains it, and all of them before load(). Loading is started here and not in a
// base constructor, because virtual calls made during a base constructor do not reach this class's
// overrides.
ReturnWindow::ReturnWindow(const DocumentDescriptor &descriptor, const ReturnWindowSetup &setup,
                           QWidget *parent)
    : TradingWindow(descriptor, setup.trading, parent), mReturnSetup(setup)
{
    buildHeader();
    buildNoteHeader();
    buildGrid();
    ItemCodeList = Grid->pickList();
    SED = lockedBox(this, 0, 0, 100, false);
    GTotal = lockedBox(this, 0, 0, 100, false);
    caption(this, QStringLiteral("Amount in Words:"), 120, 8700, 1700);
    AmtWords = caption(this, QString(), 1800, 8700, 7400);
    buildAmounts();
    buildButtons({}, {});
    setFocusOrder();
    resize(sizeFromTwips(14880, 9525));
    load();
}

ReturnWindow::~ReturnWindow() = default;

// On a sale return D1 is the returned invoice. On a purchase return D2 is the returned bill, and
// D1 holds the vendor's own invoice number.
QLineEdit *ReturnWindow::returnedNumber() const
{
    return sale() ? D1 : D2;
}

ReferenceDate *ReturnWindow::returnedDate() const
{
    return sale() ? D1Dt : D2Dt;
}

void ReturnWindow::buildNoteHeader()
{
    // The returned document's date is picked.
    returnedDate()->usePicker();

    // The kind of note stands in the row above the return account.
    const int top = setup().accountTop - 360;
    // With the sale setup's accountTop of 2490 the row stands at 2130 and its box ends at 2445,
    // just above the account. The caption sits 30 lower than the box to line up with its text.
    caption(this, mReturnSetup.noteTypeCaption, 120, top + 30, 1600);
    NoteType = new QComboBox(this);
    // The position in the list is the note type: entry 0 must be the return and entry 1 the rate
    // adjustment, as values() compares the index with the enum.
    NoteType->addItems(mReturnSetup.noteTypes);
    placeTwips(NoteType, 1800, top, 4400, 315);
}

// The tab order follows the boxes down the window; D2 and its date join it only on a purchase
// return.
void ReturnWindow::setFocusOrder()
{
    QList<QWidget *> order{
        DocNo, TrDate, PartyCodeTxt, PartyNameTxt, PartyAddress, PartyTel, PartyGST, PartyNTN, D1};
    order << (sale() ? QList<QWidget *>{D1Dt} : QList<QWidget *>{D1Dt, D2, D2Dt});
    order << QList<QWidget *>{
        NoteType, Terms,    IncomeCode,   IncomeAcc,    Grid,        AddTaxRate,   AddTax,
        Carriage, Received, LocationList, EmpList,      Desc,        CancelOption, PrevBttn,
        NextBttn, CA,       CI,           AddBttn,      SaveBttn,    CancelBttn,   DelBttn,
        PostBttn, EditBttn, RetBttn,      PrintBill[0], PrintBill[1]};
    // Each call places the second widget after the first, so the pairs must be set from front to
    // back for the chain to hold together.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

// ---- The note as values ----

ReturnNote::Values ReturnWindow::values() const
{
    ReturnNote::Values v;
    readValues(v);
    v.side = setup().side;
    // An index other than the rate adjustment's, including -1 for no selection, counts as a
    // return.
    v.noteType = NoteType->currentIndex() == ReturnNote::RateAdjustment ? ReturnNote::RateAdjustment
                                                                        : ReturnNote::Return;
    // Kept as typed, not converted, so that the check can refuse text that is not a number.
    v.returnedNo = returnedNumber()->text();
    v.returnedDate = returnedDate()->date();
    // On a sale return D1 has already gone into returnedNo, so the vendor fields stay empty.
    if (!sale()) {
        v.vendorInvoiceNo = D1->text();
        v.vendorInvoiceDate = D1Dt->text();
    }
    // Text that is no whole number becomes 0, the same as a code never entered; the party code
    // below is treated alike.
    v.accountCode = Formats::wholeNumber(IncomeCode->text()).value_or(0);
    v.accountName = IncomeAcc->text();
    v.partyCode = Formats::wholeNumber(PartyCodeTxt->text()).value_or(0);
    v.partyName = PartyNameTxt->text();
    return v;
}

void ReturnWindow::showKindTotals(const InvoiceTotals &totals)
{
    showTotal(SED, totals.lines.tax2Amt);
    showTotal(GTotal, totals.grandTotal);
}

// ---- New and loaded notes ----

void ReturnWindow::clearKindHeader()
{
    TradingWindow::clearKindHeader(); // the picker shows today
    NoteType->setCurrentIndex(ReturnNote::Return);
}

void ReturnWindow::fillKindHeader(const QSqlRecord &header)
{
    // The base class fills the shared boxes first; the type and the picked date are then set on
    // top, so this call must stay ahead of them.
    TradingWindow::fillKindHeader(header);
    // A missing or non-numeric Text7 converts to 0 and shows as a return.
    NoteType->setCurrentIndex(header.value(QStringLiteral("Text7")).toInt()
                                      == ReturnNote::RateAdjustment
                                  ? ReturnNote::RateAdjustment
                                  : ReturnNote::Return);
    // The date is stored as text. If it cannot be read as a date, the picker is left as the base
    // call set it.
    const QDate date = ReturnNote::dateOfText(
        header.value(sale() ? QStringLiteral("D1Date") : QStringLiteral("D2Date")).toString());
    if (date.isValid())
        returnedDate()->setDate(date);
}

// ---- The core entry ----

SaveCheck ReturnWindow::checkDocument(const DocumentInputs &inputs)
{
    // The location counts as valid only while the list has a current entry; the index is -1
    // otherwise. What is checked here is what saveDocument() writes only as long as the boxes do
    // not change in between.
    const ReturnNote::Inputs noteInputs{inputs, LocationList->currentIndex() >= 0};
    return ReturnNote::check(connection(), values(), noteInputs);
}

// A refusal is traced to its box by comparing whole texts, so the texts must come unchanged from
// ReturnNote::sideOf(). Those not matched here go to DocumentWindow.
QWidget *ReturnWindow::boxNamedBy(const QString &refusal) const
{
    const ReturnNote::Side &side = ReturnNote::sideOf(setup().side);
    if (refusal == side.returnedNumberRefusal)
        return returnedNumber();
    // The sale side has no such refusal and leaves the text empty; without the first test an empty
    // refusal would match it and point to D1.
    if (!side.vendorInvoiceRefusal.isEmpty() && refusal == side.vendorInvoiceRefusal)
        return D1;
    if (refusal == side.accountRefusal)
        return IncomeCode;
    if (refusal == side.cashPartyRefusal)
        return PartyCodeTxt;
    if (refusal == side.amountRefusal)
        return Received;
    return DocumentWindow::boxNamedBy(refusal);
}

std::optional<SavedDocument> ReturnWindow::saveDocument(const SaveContext &context, QString *error)
{
    const ReturnNote::Values note = values();
    // The context is copied because one value is replaced: returns on both sides follow the
    // setting for purchase bills. If purchase bills move stock, invLedger becomes false.
    ReturnNote::Context noteContext = context;
    noteContext.invLedger = !session().StockMovement.purchaseBills;
    QString notice;
    std::optional<SavedDocument> saved =
        ReturnNote::save(connection(), note, noteContext, error, &notice);
    // Told only after a successful save, when the goods have gone otherwise than the setting has
    // them go; a failed save reports through error alone.
    if (saved && !notice.isEmpty())
        Messages::inform(this, notice, StockMark::questionTitle());
    return saved;
}

QString ReturnWindow::deleteRefusal(qint64 tranNo)
{
    return ReturnNote::deleteRefusal(connection(), tranNo);
}

bool ReturnWindow::removeDocument(qint64 tranNo, QString *refusal, QString *error)
{
    return ReturnNote::remove(connection(), tranNo, refusal, error);
}

// ---- Party and returned document ----

void ReturnWindow::partyShown(const RecordSet *account)
{
    // A vendor's account leaves the employee alone, and its name is never typed.
    if (sale())
        showCustomerDetails(account);
}

void ReturnWindow::orderReferenceLeft(QLineEdit *reference)
{
    // On a purchase return, leaving D1 does nothing, as the vendor's number does not identify the
    // stored bill.
    if (reference != returnedNumber())
        return;
    QString error;
    // The party code settles which document is meant when two kinds carry the same number, so the
    // lookup is surest once the party has been entered.
    const auto found = ReturnNote::returnedDocument(
        connection(), scope(), setup().side, reference->text(),
        Formats::wholeNumber(PartyCodeTxt->text()).value_or(0), &error);
    if (!found) {
        // No match without an error is passed over silently and the boxes keep their contents;
        // check() still judges the number at the save.
        if (!error.isEmpty())
            Messages::critical(this,
                               QStringLiteral("The returned document could not be read.\n") + error,
                               descriptor().caption);
        return;
    }
    // Values typed earlier are overwritten. On a purchase return a bill stored without a vendor
    // number also empties D1.
    returnedDate()->setDate(found->date);
    if (!sale()) {
        D1->setText(found->vendorInvoiceNo);
        D1Dt->setText(found->vendorInvoiceDate);
    }
}

// ---- After the save: print ----

// The printed note reads the boxes, which still hold the saved note, and its saved lines.
void ReturnWindow::printDocument()
{
    ReturnPrintOuts::Note note;
    readPrintedValues(*this, note);
    note.remarks = Desc->text();
    // Handed over as ISO text, which printedDate() reads without doubt about day and month: 5
    // March 2024 goes as 2024-03-05 and prints as 05-03-2024.
    const QString returned = returnedDate()->date().toString(Qt::ISODate);
    // A credit note has no second reference, so whatever the D2 boxes gave is cleared. A debit
    // note keeps the vendor's date in d1Date as it was typed.
    if (sale()) {
        note.d1Date = returned;
        note.d2.clear();
        note.d2Date.clear();
    } else {
        note.d2Date = returned;
    }
    if (!handOverLines(note.lines, note.onEnd, descriptor().caption))
        return;
    // The setup must supply printOut, as it is called untested. The report is destroyed when this
    // statement ends, so show() must not leave anything referring to it.
    PrintOuts::show(*mReturnSetup.printOut(note), this);
}

// The sale return window's descriptor and setup; the purchase side starts from them.
DocumentDescriptor ReturnWindow::saleNoteDescriptor()
{
    DocumentDescriptor descriptor;
    // Taken from the core entry's side, so that the window and the saved header agree on the kind.
    descriptor.kind = ReturnNote::sideOf(TradeSide::Sale).kind;
    descriptor.caption = QStringLiteral("Sale Returns / Credit Notes");
    descriptor.blankRows = 100;
    descriptor.windowRight = Rights::SaleReturnsCreditNotes;
    descriptor.postRight = Rights::PostSaleReturnsCreditNotes;
    descriptor.viewRight = Rights::BrowseSaleReturnsCreditNotes;
    descriptor.voucherAfterSave = SaveAndVoucher;
    return descriptor;
}

// A purchase window that starts from this must replace what depends on the side: the side itself,
// the accounts, the captions, the grid's stock field, the note types and printOut.
ReturnWindowSetup ReturnWindow::saleNoteSetup()
{
    const ReturnNote::Side &side = ReturnNote::sideOf(TradeSide::Sale);
    ReturnWindowSetup setup;
    TradingSetup &t = setup.trading;
    t.side = TradeSide::Sale;
    t.heading = QStringLiteral("SALE RETURNS / CREDIT NOTES");
    t.referencesTop = 1410;
    t.d1Caption = QStringLiteral("Sale Invoice No.");
    t.accountTop = 2490;
    t.accountCaption = QStringLiteral("Income Account");
    t.accountLevel1 = 400;
    t.accountListTop = 3240;
    t.defaultAccount = side.defaultAccount;
    t.partyCaption = QStringLiteral("Customer");
    t.newPartyCaption = QStringLiteral("New Customer");
    t.partyEditor = QStringLiteral("ModifyCustomers");
    t.cashParty = side.cashParty;
    t.receivedCaption = QStringLiteral("Amount Paid ");
    t.carriageMessage = true;
    // Goods come back in, at the item's selling price, in a batch the item has had (typed, no
    // list); the batch takes its expiry.
    t.grid.totalField = QStringLiteral("StockIn");
    t.grid.priceField = QStringLiteral("SellingPrice");
    t.grid.warnShortStock = false;
    t.grid.batchesFromStock = false;
    t.grid.knownBatchTakesExpiry = true;
    t.grid.batchesHad = true;
    setup.noteTypeCaption = QStringLiteral("Nature of Credit Note");
    // Same order as the NoteType enum: return first, rate adjustment second.
    setup.noteTypes = {QStringLiteral("Sale Return (Increases Inventory)"),
                       QStringLiteral("Rate Adjustment (No Change in Inventory)")};
    setup.printOut = ReturnPrintOuts::SReturn;
    return setup;
}

} // namespace meridex
