/*
 * Builds and runs the window on which a stock addition, reduction or transfer is entered, as one
 * class steered by a StockSetup. The constructor lays out header, grid, totals and buttons, then
 * loads a document. What is on screen is read in one place, values(), and the total, the check and
 * the save each take a fresh reading from it. fromBox() and toBox() hide whether the window has
 * one location box or two, so most other methods need not ask which kind it is.
 */
#include "documents/stock/stockwindow.h"

#include "documents/common/documentlines.h"
#include "documents/common/documentqueries.h"
#include "documents/common/itemgrid.h"
#include "documents/common/linegrid.h"
#include "documents/common/printouts.h"
#include "documents/common/tradingwindowparts.h"
#include "documents/stock/stockdocument.h"
#include "documents/stock/stockprintout.h"
#include "documents/common/lineamounts.h"
#include "base/formats.h"
#include "base/rights.h"
#include "platform/report/report.h"
#include "platform/ui/columntotals.h"
#include "platform/ui/geometry.h"
#include "shell/parent.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>

namespace meridex {

namespace {

constexpr int GridWidth = 14640;
constexpr int WindowWidth = 120 + GridWidth + 120;
constexpr int GridTop = 1860;
constexpr int GridHeight = 4500;
// The vertical positions build on each other, in twips: totals at 1860 + 4500 + 60 = 6420, buttons
// at 6420 + 900 = 7320, window height 7320 + 570 = 7890. A change to GridHeight moves everything
// below the grid with it.
constexpr int TotalsTop = GridTop + GridHeight + 60;
constexpr int ButtonsTop = TotalsTop + 420 + 480;
constexpr int WindowHeight = ButtonsTop + 390 + 180;

} // namespace

// Takes the setup as a parameter because it runs for the base class's constructor, before mSetup
// is initialised. setup.kind must not be null here.
DocumentDescriptor StockWindow::descriptorOf(const StockSetup &setup)
{
    DocumentDescriptor descriptor;
    descriptor.kind = setup.kind->kind;
    descriptor.caption = setup.caption;
    descriptor.blankRows = 100;
    descriptor.windowRight = setup.openRight;
    descriptor.postRight = setup.postRight;
    descriptor.viewRight = setup.browseRight;
    descriptor.voucherAfterSave = SaveAndVoucher;
    // No to the re-post question drops the edits by reloading the stored document; nothing is
    // saved or printed then (repostNoSavesAgain stays empty).
    return descriptor;
}

// The controls must exist before load(), which therefore comes last. It is called here and not in
// a base constructor, as virtual calls reach this class's overrides only once the bases are built.
StockWindow::StockWindow(const StockSetup &setup, QWidget *parent)
    : StockFormWindow(descriptorOf(setup), parent), mSetup(setup)
{
    buildHeader();
    buildGrid();
    buildTotals(TotalsTop, GridWidth, false);
    buildButtons();
    resize(sizeFromTwips(WindowWidth, WindowHeight));

    if (mSetup.costsOnOpening) {
        // The lines take the year's average costs as of now.
        parentWindow()->CostUpdater(session().FYStart, session().FYEnd);
    }
    load();
}

StockWindow::~StockWindow() = default;

// An adjustment has a single box, which both fromBox() and toBox() return, so values() gives it
// the same location twice.
QComboBox *StockWindow::fromBox() const
{
    return kind().transfer ? LocationList1 : LocationList;
}

QComboBox *StockWindow::toBox() const
{
    return kind().transfer ? LocationList2 : LocationList;
}

// Finds the box by comparing the refusal's whole text, so the check must word its refusals with
// these same StockDocument functions. Two equal locations point to the destination box.
QWidget *StockWindow::boxNamedBy(const QString &refusal) const
{
    if (refusal == StockDocument::locationRefusal(kind(), false))
        return fromBox();
    if (refusal == StockDocument::locationRefusal(kind(), true)
        || refusal == StockDocument::sameLocationRefusal())
        return toBox();
    return DocumentWindow::boxNamedBy(refusal);
}

// Only the location boxes of the window's kind are made. LocationList1 and LocationList2 stay null
// for an adjustment, so code that uses them directly has to test kind().transfer first.
void StockWindow::buildHeader()
{
    buildFormHeader(mSetup.heading, 13680);
    if (kind().transfer) {
        caption(QStringLiteral("Transfer From Location"), Left, 1030, 1900);
        LocationList1 = locationBox(2040, 1030, 3000);
        caption(QStringLiteral("Transfer To Location "), 5280, 1030, 1900);
        LocationList2 = locationBox(7200, 1030, 3000);
    } else {
        caption(QStringLiteral("Inventory Location"), Left, 1030, 1900);
        LocationList = locationBox(2040, 1030, 3000);
    }
    caption(QStringLiteral("Employee Reference"), Left, 1430, 1900);
    placeTwips(EmpList, 2040, 1430, 3000, 315);
    caption(QStringLiteral("Remarks"), 5280, 1430, 1900);
    // The width is worked out so that the right edge falls on the grid's: 7200 + (GridWidth + Left
    // - 7200) = Left + GridWidth.
    placeTwips(Desc, 7200, 1430, GridWidth + Left - 7200, 315);
}

void StockWindow::buildGrid()
{
    const QString totalField = totalQuantityField(kind().direction);
    ItemGrid::Setup grid;
    grid.totalField = totalField;
    grid.priceField = mSetup.priceField;
    grid.warnShortStock = false; // nothing compares a stock document with the stock on hand
    grid.batchesFromStock = kind().direction == StockDirection::Out;
    grid.itemsFromDataFile = true; // the costs may have been recomputed since the list was cached
    grid.blankRows = descriptor().blankRows;
    grid.columns = ItemGrid::formColumns(totalField, QStringLiteral("0.00"),
                                         kind().direction == StockDirection::In
                                             ? QStringLiteral("0.00")
                                             : QStringLiteral("0.00;(0.00)"),
                                         4755);
    // The line filter here is the one printForm() passes on too, so screen and paper pick a
    // document's lines by the same rule.
    buildItemGrid(grid, QRect(Left, GridTop, GridWidth, GridHeight),
                  ItemGrid::linesSql(StockDocument::ownLinesFilter(kind())));
    BatchList = Items->batchList();
    BatchTimer = Grid->IListTimer; // one timer hides both lists
}

void StockWindow::buildButtons()
{
    PrintBill[0] = new QPushButton(QStringLiteral("Print"), this);
    // On a transfer PrintBill[1] stays null, which the test below relies on to leave it out of the
    // row.
    if (!kind().transfer)
        PrintBill[1] = new QPushButton(QStringLiteral("Voucher"), this);
    QList<QPushButton *> printButtons = {PrintBill[0]};
    if (PrintBill[1])
        printButtons << PrintBill[1];
    buildCommandRow(printButtons, ButtonsTop);
    connect(EditBttn, &QPushButton::clicked, this, [this] {
        // A setup may come without a search, and calling an empty std::function would throw.
        if (mSetup.find)
            mSetup.find(this);
    });
}

// A new document keeps the default tranNo. A box with no selection gives location 0 here, which is
// why checkDocument() passes on separately whether each box has a selection.
StockDocument::Values StockWindow::values() const
{
    StockDocument::Values values;
    if (!NewRec)
        values.tranNo = loadedTranNo();
    values.header = commonHeader();
    values.locationFrom = fromBox()->currentData().toInt();
    values.locationTo = toBox()->currentData().toInt();
    values.lines += TradingWindowParts::gridLines(SubTran, kind().direction);
    return values;
}

double StockWindow::formTotal() const
{
    return values().total();
}

void StockWindow::clearKindHeader()
{
    const int location = session().SLocation;
    // For an adjustment this sets the same box twice, to no effect. findData() gives -1 for a
    // location that is not in the list, which leaves the box without a selection.
    for (QComboBox *box : {fromBox(), toBox()})
        box->setCurrentIndex(box->findData(location));
    // A typed batch is checked against the balances as they stand for this document.
    Items->readBatchBalances();
}

// An adjustment is shown by its LocationTo alone, as its one box stands for both ends.
void StockWindow::fillKindHeader(const QSqlRecord &header)
{
    if (kind().transfer)
        LocationList1->setCurrentIndex(
            LocationList1->findData(header.value(QStringLiteral("LocationFrom")).toInt()));
    toBox()->setCurrentIndex(toBox()->findData(header.value(QStringLiteral("LocationTo")).toInt()));
    Items->readBatchBalances();
}

SaveCheck StockWindow::checkDocument(const DocumentInputs &inputs)
{
    StockDocument::Inputs stockInputs;
    // Assigns the common part only, through a reference to the base, so the two location flags are
    // left to be set below.
    static_cast<DocumentInputs &>(stockInputs) = inputs;
    stockInputs.locationValid = fromBox()->currentIndex() >= 0;
    stockInputs.locationToValid = toBox()->currentIndex() >= 0;
    return StockDocument::check(kind(), connection(), values(), stockInputs);
}

std::optional<SavedDocument> StockWindow::saveDocument(const SaveContext &context, QString *error)
{
    return StockDocument::save(kind(), connection(), values(), context, error);
}

// The form reads the header boxes, which still hold the saved document, and its saved lines.
void StockWindow::printForm()
{
    StockFormPrint::Form form = printedForm();
    if (kind().transfer) {
        form.locationFrom = LocationList1->currentText();
        form.locationTo = LocationList2->currentText();
    }
    // Copied out so that the lambda captures a plain number and does not depend on this window
    // still being there.
    const int formKind = kind().kind;
    showPrintedForm(
        form,
        [formKind](const StockFormPrint::Form &f) { return StockPrintOut::formOf(formKind, f); },
        StockDocument::ownLinesFilter(kind()));
}

} // namespace meridex
