/*
 * Runs one entry window for several kinds of goods document, with a DeliverySetup choosing the
 * captions, references, grid columns, conversions and print options. The constructor builds the
 * controls from the top down, and later steps rely on earlier ones. From then on the boxes and the
 * grid hold the document: clearKindHeader() and fillKindHeader() fill the boxes, and values()
 * gathers everything into DeliveryDocument::Values. Printing after a save reads the same boxes, so
 * it has to happen before NewDocument() empties them.
 */
#include "documents/common/deliverywindow.h"

#include "base/clock.h"
#include "base/formats.h"
#include "documents/common/documentlines.h"
#include "documents/common/itemqueries.h"
#include "documents/common/linegrid.h"
#include "documents/common/printouts.h"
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

// Positions are in twips, and those below the grid follow from its height: BelowGridTop is 3300 +
// 3900 + 100 = 7300, CommandsTop 7300 + 1160 = 8460 and WindowHeight 8460 + 390 + 180 = 9030. A
// taller grid therefore pushes the boxes, the buttons and the window's edge down with it.
constexpr int Left = 120;
constexpr int GridTop = 3300;
constexpr int GridWidth = 14640;
constexpr int GridHeight = 3900;
constexpr int BelowGridTop = GridTop + GridHeight + 100;
constexpr int CommandsTop = BelowGridTop + 1160;
constexpr int WindowWidth = Left + GridWidth + 120;
constexpr int WindowHeight = CommandsTop + 390 + 180;

} // namespace

// Supplies the base class's constructor argument, so it runs before mSetup exists and must work
// from the setup passed in.
DocumentDescriptor DeliveryWindow::descriptorOf(const DeliverySetup &setup)
{
    DocumentDescriptor descriptor;
    descriptor.kind = setup.kind;
    descriptor.caption = setup.caption;
    descriptor.blankRows = 500;
    descriptor.windowRight = setup.openRight;
    descriptor.viewRight = setup.browseRight;
    descriptor.voucherAfterSave = -1; // no voucher: these documents post nothing
    // The conversion side must be set and must know this kind as a source, because the result is
    // dereferenced at once.
    descriptor.conversion.source = *setup.conversionSide->source(setup.kind);
    descriptor.conversion.side = setup.conversionSide;
    return descriptor;
}

// The build order matters: the command row and the focus order name controls that must already
// exist, so setFocusOrder() comes after all four build steps.
DeliveryWindow::DeliveryWindow(const DeliverySetup &setup, QWidget *parent)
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
    resize(sizeFromTwips(WindowWidth, WindowHeight));
}

DeliveryWindow::~DeliveryWindow() = default;

void DeliveryWindow::buildHeader()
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
    // Without a second label ConvLbl2 stays null, which is why the other methods test it before
    // use.
    if (mSetup.secondConvertedLabel)
        ConvLbl2 = caption(this, QString(), 4800, 1170, 3300);

    // The party's terms of payment are kept but never shown.
    buildReferences(this, 1560, mSetup.firstReference, mSetup.secondReference, false);
    (mSetup.orderReference == 2 ? D2 : D1)->installEventFilter(this);

    buildPartyPanel(this, mSetup.partyTitle, false, false);
    buildPartyEntry(this, connection());
    // textChanged also fires when code sets the text, not just when the operator types, so any
    // change of the code box brings the party up to date.
    connect(PartyCodeTxt, &QLineEdit::textChanged, this, &DeliveryWindow::partyChanged);

    // The hidden totals the save and the conversions read.
    TExc = lockedBox(this, 0, 0, 100, false);
    GST = lockedBox(this, 0, 0, 100, false);
    SED = lockedBox(this, 0, 0, 100, false);
    // Built last of the four because DocumentTotals() takes an existing TInc to mean that all of
    // them are there.
    TInc = lockedBox(this, 0, 0, 100, false);
}

void DeliveryWindow::buildGrid()
{
    // A copy, so the blank rows and columns can be completed here while mSetup keeps what it was
    // given.
    ItemGrid::Setup grid = mSetup.grid;
    grid.blankRows = descriptor().blankRows;
    grid.columns = ItemGrid::standardColumns(grid.totalField);
    // A column with no entry in columnWidths gets width 0 and is hidden below. With widths for the
    // first five columns only, those from index 5 on are hidden but still exist, so column indexes
    // stay the same for every kind.
    for (int column = 0; column < grid.columns.size(); ++column)
        grid.columns[column].widthTwips = mSetup.columnWidths.value(column, 0);
    Items = new ItemGrid(grid, &connection(), this);
    SubTran = Items->lines();
    Grid = Items->grid();
    ItemCodeList = Grid->pickList();
    BatchList = Items->batchList();
    placeTwips(Grid, Left, GridTop, GridWidth, GridHeight);
    for (int column = 0; column < SubTran->columns().size(); ++column)
        Grid->setColumnHidden(column, SubTran->columns()[column].widthTwips == 0);
    addLines(SubTran, ItemGrid::linesSql(), Grid);

    // A kind has either the serial panel or the fuller item panel, never both; the early return
    // keeps the second from being built over the first.
    if (!mSetup.historyPanel) {
        buildSerialPanel(this);
        return;
    }
    // The item panel lists the item's lines on documents of the window's kind.
    ItemPanel::Setup panel;
    // Captured by value below, since the panel calls the function long after this method has
    // returned.
    const QList<int> kinds{descriptor().kind};
    panel.history = [kinds](const Connection &connection, const CountingRules::Scope &scope,
                            const QString &code, const QString &unit, std::optional<qint64> party,
                            const QString &partyName) {
        return ItemSaleHistory(connection, scope, code, unit, party, partyName, kinds);
    };
    panel.numberCaption = QStringLiteral(" Serial No.");
    buildItemPanels(this, connection(), panel);
}

// Three rows, 360 twips apart: top is 7300, then 7660, then 8020. The remarks box, 315 high, ends
// at 8335 and so clears the command row at 8460. A further row would need CommandsTop moved.
void DeliveryWindow::buildBelowGrid()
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
    // No stamp beside the number, and the conversion's labels there: right of these boxes.
    placeTwips(WaitLbl, 10200, BelowGridTop + 30, Left + GridWidth - 10200, 1000);
    // A length of 0 leaves the remarks without a limit set here.
    if (mSetup.remarksLength > 0)
        limitLength(Desc, mSetup.remarksLength);
    for (QLineEdit *edit : {SupplyTime, Vehicle, Driver})
        selectAllOnFocus(edit);
}

void DeliveryWindow::buildButtons()
{
    buildNewPartyAndItem(this, mSetup.newPartyCaption, mSetup.partyEditor);
    PrintBill[0] = new QPushButton(QStringLiteral("Print"), this);
    QHash<const QPushButton *, int> widths;
    // Each conversion first gets an empty slot in both lists, which addConversion() then fills;
    // the finished button is what the width is stored under. The two lists stay in step, with one
    // button and one timer for each conversion.
    for (const DeliverySetup::Conversion &conversion : std::as_const(mSetup.conversions)) {
        mConvertButtons << nullptr;
        mConvertTimers << nullptr;
        addConversion(conversion.target, mConvertButtons.last(), mConvertTimers.last());
        widths.insert(mConvertButtons.last(), conversion.width);
    }
    // The order of this list is the order on screen, from left to right, with the conversion
    // buttons following the delete button.
    QList<QPushButton *> row =
        QList<QPushButton *>{CA, CI, AddBttn, SaveBttn, CancelBttn, DelBttn} + mConvertButtons;
    if (mSetup.printSettings) {
        SetBttn = new QPushButton(QStringLiteral("Print Settings"), this);
        row << SetBttn;
        connect(SetBttn, &QPushButton::clicked, this, [this] {
            parentWindow()->openWindow(QStringLiteral("DCSettings"), WindowKind::Modal);
        });
    }
    row << EditBttn << RetBttn << PrintBill[0];
    // Conversion buttons are looked up first and take the width from the setup; the fixed buttons
    // follow, and one not named here, such as SaveBttn, gets 1150. The map is captured by value,
    // so the function does not depend on this method's local variable.
    placeCommandRow(row, Left, CommandsTop, 40, [this, widths](const QPushButton *button) {
        return widths.contains(button)                   ? widths.value(button)
               : button == RetBttn                       ? 1500
               : button == AddBttn || button == EditBttn ? 700
               : button == CI || button == PrintBill[0]  ? 850
                                                         : 1150;
    });
    // SetBttn is null for a kind without print settings, hence the test inside the loop.
    for (QPushButton *button : {CA, CI, SetBttn, PrintBill[0]}) {
        if (button)
            addKindButton(button);
    }
    // Printing goes through a save: the button asks for one with SaveAndPrint, and runAfterSave()
    // prints when that value comes back.
    connect(PrintBill[0], &QPushButton::clicked, this, [this] { saveCommand(SaveAndPrint); });
}

DeliveryDocument::Values DeliveryWindow::values() const
{
    DeliveryDocument::Values v;
    // A new document leaves tranNo unset, and that is what makes the save add a document instead
    // of rewriting one.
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
    v.partyCode = PartyCodeTxt->text();
    v.partyName = PartyNameTxt->text();
    v.address = PartyAddress->toPlainText();
    v.telephone = PartyTel->text();
    v.gstNo = PartyGST->text();
    v.ntn = PartyNTN->text();
    v.supplyTime = SupplyTime->text();
    v.vehicle = Vehicle->text();
    v.driver = Driver->text();
    // With no location chosen the current data is invalid and converts to 0; inputsOf() reports
    // that case separately through locationValid.
    v.locationId = LocationList->currentData().toInt();
    v.lines += TradingWindowParts::gridLines(SubTran, mSetup.direction);
    return v;
}

DeliveryDocument::Inputs DeliveryWindow::inputsOf(const DocumentInputs &inputs) const
{
    DeliveryDocument::Inputs kindInputs;
    // The cast to a reference assigns just the shared base part in place. A cast by value would
    // assign to a temporary and lose the inputs.
    static_cast<DocumentInputs &>(kindInputs) = inputs;
    // The index is -1 when no entry is selected.
    kindInputs.locationValid = LocationList->currentIndex() >= 0;
    // Read from the session at the time of the call, so it is the current setting; for a stored
    // document check() still weighs the document's own mark.
    kindInputs.movesStock = session().StockMovement.moves(mSetup.kind);
    return kindInputs;
}

void DeliveryWindow::DocumentTotals()
{
    // A call that comes before buildHeader() has made the boxes does nothing.
    if (!TInc)
        return;
    // Goes through values(), so the boxes show the same sums, blank rows left out, that the save
    // works from.
    const LineTotals totals = values().totals();
    const QString format = QStringLiteral("0.00");
    TExc->setText(Formats::format(totals.grossAmt, format));
    GST->setText(Formats::format(totals.tax1Amt, format));
    SED->setText(Formats::format(totals.tax2Amt, format));
    TInc->setText(Formats::format(totals.totalInclTax, format));
}

void DeliveryWindow::partyChanged()
{
    RecordSet account;
    // Only the walk-in party's buyer may be named on the document; others come from the account.
    lockPartyName(showTypedParty(&account) == PartyShown::Found, mSetup.walkInParty);
}

void DeliveryWindow::showConvertedTo()
{
    // The caption belongs to both labels, so it shows as soon as either of them names a document
    // and hides when both are empty.
    const bool converted = !ConvLbl1->text().isEmpty() || (ConvLbl2 && !ConvLbl2->text().isEmpty());
    ConvLbl->setVisible(converted);
}

void DeliveryWindow::clearKindHeader()
{
    for (QLineEdit *edit : {D1, D2, Vehicle, Driver})
        edit->clear();
    D1Dt->clear();
    D2Dt->clear();
    PartyCodeTxt->clear();
    // Called directly because clearing a box that is already empty sends no textChanged, and the
    // party's details would then stay as they were.
    partyChanged(); // an empty code clears the party
    // If the session's location is not in the list, findData() gives -1 and the box is left
    // without a choice. locationValid is then false, and the location step of the check has the
    // operator pick one.
    LocationList->setCurrentIndex(LocationList->findData(session().SLocation));
    // The time of supply is the moment the form was cleared, not the moment of saving; the
    // operator may type over it.
    SupplyTime->setText(Clock::now().time().toString(QStringLiteral("hh:mm:ss AP")));
    ConvLbl1->clear();
    if (ConvLbl2)
        ConvLbl2->clear();
    // Has to follow the clearing of both labels, since it decides by their text.
    showConvertedTo();
    if (mSetup.batchBalances)
        Items->readBatchBalances(); // a typed batch is checked against the balances as they stand
}

void DeliveryWindow::afterNewDocument()
{
    PostPic->hide(); // stored posted, never stamped
}

void DeliveryWindow::fillKindHeader(const QSqlRecord &header)
{
    // A NULL column comes back as an empty string, so the boxes need no separate test for it.
    auto text = [&header](const char *column) {
        return header.value(QString::fromLatin1(column)).toString();
    };
    PostPic->hide();
    // The document's own copy of the party, as stored.
    fillPartyHeader(header, QStringLiteral("PartyCode"));
    // Text6 to Text8 mirror the last three entries of the text list in DeliveryDocument::rows().
    SupplyTime->setText(text("Text6"));
    Vehicle->setText(text("Text7"));
    Driver->setText(text("Text8"));
    // Text9 and Text10 lie beyond the eight texts rows() fills, so the window shows them but
    // values() does not gather them.
    ConvLbl1->setText(text("Text9"));
    if (ConvLbl2)
        ConvLbl2->setText(text("Text10"));
    showConvertedTo();
    if (mSetup.batchBalances)
        Items->readBatchBalances();
}

QString DeliveryWindow::deleteRefusal(qint64 tranNo)
{
    return DeliveryDocument::deleteRefusal(connection(), tranNo);
}

bool DeliveryWindow::removeDocument(qint64 tranNo, QString *refusal, QString *error)
{
    return DeliveryDocument::remove(connection(), tranNo, refusal, error);
}

QWidget *DeliveryWindow::partyBox() const
{
    return PartyCodeTxt;
}

QWidget *DeliveryWindow::locationBox() const
{
    return LocationList;
}

void DeliveryWindow::runAfterSave(int afterSave)
{
    // The form must be printed first: NewDocument() clears the boxes it reads. Whatever was asked
    // for, and even if the printing gave up, the window ends on a new document.
    if (afterSave == SaveAndPrint)
        printForm();
    NewDocument();
}

// The form reads the header boxes, which still hold the saved document, and its saved lines.
void DeliveryWindow::printForm()
{
    DeliveryDocument::PrintForm form;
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
    // The lines come from the data file under SavedTranNo, not from the grid, so the form shows
    // what was stored. Without them nothing is printed.
    const auto lines = handOverSavedLines(this, parentWindow(), connection(), mSetup.kind,
                                          SavedTranNo, descriptor().caption);
    if (!lines)
        return;
    form.lines = lines->lines;
    // Passed on with the lines, because the hand-over must be released when the form ends and not
    // when this method returns.
    form.onEnd = lines->onEnd;
    // The report is owned here and destroyed when the method returns, after show().
    const std::unique_ptr<Report> report = printOut(form);
    PrintOuts::show(*report, this);
}

bool DeliveryWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The order's date, looked up when its number is left.
    QLineEdit *order = mSetup.orderReference == 2 ? D2 : D1;
    // Looks up nothing while the number is empty or when the kind has no orderDate function. The
    // box tested is the one buildHeader() put the filter on, so both must choose it by
    // orderReference in the same way.
    if (watched == order && event->type() == QEvent::FocusOut && !order->text().isEmpty()
        && mSetup.orderDate) {
        // The date and the error are both handed to showOrderDate(), which writes beside the
        // reference that was left: D2Dt when orderReference is 2, else D1Dt.
        QString error;
        const std::optional<QDate> date =
            mSetup.orderDate(connection(), scope(), order->text(), &error);
        showOrderDate(this, mSetup.orderReference == 2 ? D2Dt : D1Dt, date, error);
    }
    // The event is passed on even after a lookup, so leaving the box still has its usual effect.
    return DocumentWindow::eventFilter(watched, event);
}

} // namespace meridex
