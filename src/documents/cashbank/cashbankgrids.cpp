// The settlement grid with its totals, and the petty lines grid, of CashBankWindow.
#include "documents/cashbank/cashbankwindow.h"

#include "documents/common/cashbankkind.h"
#include "documents/cashbank/pendinglist.h"
#include "documents/common/accountcells.h"
#include "documents/common/accountentry.h"
#include "documents/common/amountbox.h"
#include "documents/common/documentlines.h"
#include "documents/common/linegrid.h"
#include "documents/common/tradingwindowparts.h"
#include "base/amountinwords.h"
#include "base/formats.h"
#include "platform/ui/boxfilters.h"
#include "platform/ui/columntotals.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "shell/parent.h"

#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace meridex {

using namespace TradingWindowParts;

namespace {

namespace Col = SettlementColumn;

// Two sections, the second for negative amounts, which appear in brackets without a minus sign.
const QString AmountFormat = QStringLiteral("0.00;(0.00)");
// In twips and shared by both grids: placed 60 from the left of a frame 13680 wide, it leaves 60
// free on the right.
constexpr int GridWidth = 13560;
// Where the totals boxes start before they move under their columns: clear of the captions of
// their rows, which are fitted before the columns place the boxes.
constexpr int TotalsLeft = 2520;

// The field each settlement column shows; column 0 is the supplier's number of a bill.
QString settlementField(int column, bool receipt)
{
    // Indexed by SettlementColumn, so the order must stay that of settlementColumns(), and column
    // must lie within 0 to 14. "DocNo" stands twice: as the visible item of a receipt and as the
    // extra last column of a payment.
    static const char *fields[] = {"DocNo",     "TranDate",      "Payment",  "WHTaxRt",
                                   "WHTax",     "FloodTaxRt",    "FloodTax", "STRt",
                                   "STax",      "AdvAdj",        "Discount", "TotPayment",
                                   "PartyCode", "TrAmountExTax", "DocNo"};
    if (column == Col::Item && !receipt)
        return QStringLiteral("VendorInvNo");
    return QString::fromLatin1(fields[column]);
}

// The position in this list is the column number that SettlementColumn, settlementField() and the
// column totals go by, so a column added or moved here has to be moved there too.
QList<LineColumn> settlementColumns(const CashBankKind &kind)
{
    const Qt::Alignment centre = Qt::AlignCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const QString money = QString::fromLatin1(kind.settledCaption);
    QList<LineColumn> columns = {
        {QStringLiteral("   Invoice No."),
         settlementField(Col::Item, kind.receipt),
         {},
         centre,
         1150},
        {QStringLiteral(" Invoice Date"), QStringLiteral("TranDate"), QStringLiteral("dd-MM-yyyy"),
         centre, 1155},
        {money, QStringLiteral("Payment"), AmountFormat, right, 1750},
        {QStringLiteral("W.H.T.\nRate %"), QStringLiteral("WHTaxRt"), AmountFormat, centre, 900},
        {QStringLiteral("W.H.T.\nAmount"), QStringLiteral("WHTax"), AmountFormat, right, 1250},
        {QStringLiteral("Flood Tax\nRate %"), QStringLiteral("FloodTaxRt"), AmountFormat, centre,
         900},
        {QStringLiteral("Flood Tax\nAmount"), QStringLiteral("FloodTax"), AmountFormat, right,
         1095},
        {QStringLiteral("G.S.T.\nRate %"), QStringLiteral("STRt"), AmountFormat, centre, 900},
        {QStringLiteral("G.S.T.\nAmount"), QStringLiteral("STax"), AmountFormat, right, 1250},
        {QStringLiteral("Advance\nAdjusted"), QStringLiteral("AdvAdj"), AmountFormat, right, 1250},
        {kind.receipt ? QStringLiteral("Discount\nGiven") : QStringLiteral("Discount\nReceived"),
         QStringLiteral("Discount"), AmountFormat, right, 1250},
        {QStringLiteral("Total ") + kind.creditedWord() + QStringLiteral("\nto Party"),
         QStringLiteral("TotPayment"), AmountFormat, right, 1750},
        {QStringLiteral("PartyCode"), QStringLiteral("PartyCode"), {}, centre, 1515},
        {QStringLiteral("TrAmountExTax"), QStringLiteral("TrAmountExTax"), {}, centre, 915},
    };
    // Column 0 of a payment shows the supplier's number, so the bill's own number needs a column
    // of its own. It comes last, as column 14, to keep the other columns at the same index for
    // both kinds.
    if (!kind.receipt)
        columns.append({QStringLiteral("DocNo"), QStringLiteral("DocNo"), {}, centre, 915});
    return columns;
}

// Grid headers whose captions run over two lines.
void wrapHeader(LineGrid *grid)
{
    QHeaderView *header = grid->horizontalHeader();
    header->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    // Room for two lines of text and 8 pixels of margin: a font 16 pixels high gives at least 40.
    header->setMinimumHeight(2 * grid->fontMetrics().height() + 8);
}

} // namespace

// Builds the party mode: the party boxes, the settlement grid over AgingTran, and the advance and
// totals boxes below it. Positions are in twips and relative to the frame, except where top is
// added.
void CashBankWindow::buildPartyFrame(int top)
{
    PartyFrame = new QFrame(this);
    PartyFrame->setFrameShape(QFrame::StyledPanel);
    placeTwips(PartyFrame, 60, top, 13680, 4200);
    auto *label3 = caption(PartyFrame, mKind.partyCaption(), 60, 60, 1260);
    label3->setObjectName(QStringLiteral("Label3"));
    PartyCode = box(PartyFrame, 1320, 30, 1200, 8);
    PartyAcc = lockedBox(PartyFrame, 2580, 30, 5400);
    PartyAcc->setAlignment(Qt::AlignLeft);
    BalLbl[0] = caption(PartyFrame, QStringLiteral("Balance "), 8220, 60, 900);
    PartyBal = lockedBox(PartyFrame, 9180, 30, 2200);
    PartyBal->setFocusPolicy(Qt::NoFocus);
    caption(PartyFrame,
            mKind.receipt ? QStringLiteral("Detail of Sale Invoices Against Which Amount has "
                                           "been Received")
                          : QStringLiteral("Detail of Purchase Invoices Against Which Amount has "
                                           "been Paid"),
            60, 420, 7500);
    F4Lbl =
        caption(PartyFrame, QStringLiteral("Press F4 to view pending invoices."), 9000, 420, 4500);
    F4Lbl->hide();
    // The rectangle of the pick list counts from the window and not from the frame: 1380 is the
    // frame's left edge of 60 plus the box's 1320, and top + 360 lies just under the box.
    new AccountEntry(PartyCode, AccCodeList, accountPickSource({120, 210}),
                     QRect(1380, top + 360, 7680, 3000), PartyAcc, &connection());
    connect(PartyCode, &QLineEdit::textChanged, this, &CashBankWindow::partyChanged);

    // The fields of a line, under the names by which settlementField() and the settlement rows
    // look them up. Serial and TranNo belong to the line but have no column in the grid.
    QStringList fields = {QStringLiteral("Serial"), QStringLiteral("TranNo"),
                          QStringLiteral("DocNo")};
    if (!mKind.receipt)
        fields << QStringLiteral("VendorInvNo");
    fields << QStringLiteral("TranDate") << QStringLiteral("Payment") << QStringLiteral("WHTaxRt")
           << QStringLiteral("WHTax") << QStringLiteral("FloodTaxRt") << QStringLiteral("FloodTax")
           << QStringLiteral("STRt") << QStringLiteral("STax") << QStringLiteral("AdvAdj")
           << QStringLiteral("Discount") << QStringLiteral("TotPayment")
           << QStringLiteral("PartyCode") << QStringLiteral("TrAmountExTax");
    AgingTran = new DocumentLines(fields, QStringLiteral("Serial"), 50, this);
    AgingTran->setColumns(settlementColumns(mKind));
    LineGrid::Setup setup;
    setup.codeColumn = -1; // no pick list: F4 lists the open items
    setup.nameColumn = -1;
    for (int column = 0; column < AgingTran->columns().size(); ++column)
        setup.amountColumns << column;
    // The two hooks carry the grid's rules: the first decides whether a cell may be opened, the
    // second takes the typed text and recomputes the row before the cell is stored.
    setup.beforeEdit = [this](int row, int column) { return agingBeforeEdit(row, column); };
    setup.beforeStore = [this](int row, int column, const QString &text, QVariant *value,
                               QString *refusal) {
        return agingBeforeStore(row, column, text, value, refusal);
    };
    AgingGrid = new LineGrid(AgingTran, setup, nullptr, PartyFrame);
    placeTwips(AgingGrid, 60, 720, GridWidth, 2700);
    for (int column = 0; column < AgingTran->columns().size(); ++column)
        AgingGrid->setColumnWidth(column, twipsToPixels(AgingTran->columns()[column].widthTwips));
    // Hidden columns stay in the grid because the rows still carry their values: PartyCode, for
    // one, is what the check for another party's items compares. The test on the column count is
    // for DocNo, which a receipt with its 14 columns does not have.
    for (int column : {int(Col::FloodTaxRt), int(Col::FloodTax), int(Col::PartyCode),
                       int(Col::TrAmountExTax), int(Col::DocNo)}) {
        if (column < AgingTran->columns().size())
            AgingGrid->setColumnHidden(column, true);
    }
    wrapHeader(AgingGrid);
    // Lets eventFilter() see F4 pressed in the grid.
    AgingGrid->installEventFilter(this);
    addLines(AgingTran, mKind.settlementLinesSql(), AgingGrid);

    caption(PartyFrame, QStringLiteral("Prepayment / Advance "), 60, 3480, 2400);
    AdvTxt = box(PartyFrame, TotalsLeft, 3450, 1000, 14);
    AdvTxt->setAlignment(Qt::AlignRight);
    makeAmountBox(AdvTxt, 9999999);
    selectAllOnFocus(AdvTxt);
    AdvTxt->installEventFilter(this);
    // TotalValue2() writes to the totals boxes created below, so nothing may change the text of
    // AdvTxt between this connection and the last of them.
    connect(AdvTxt, &QLineEdit::textChanged, this, &CashBankWindow::TotalValue2);
    AdvTtl = lockedBox(PartyFrame, TotalsLeft, 3450, 1000);
    caption(PartyFrame, QStringLiteral("Totals "), 60, 3840, 1000);
    Amt = lockedBox(PartyFrame, TotalsLeft, 3810, 1000);
    WHTax = lockedBox(PartyFrame, TotalsLeft, 3810, 1000);
    FloodTax = lockedBox(PartyFrame, TotalsLeft, 3810, 1000, false);
    GSTax = lockedBox(PartyFrame, TotalsLeft, 3810, 1000);
    AdvAdj = lockedBox(PartyFrame, TotalsLeft, 3810, 1000);
    Disc = lockedBox(PartyFrame, TotalsLeft, 3810, 1000);
    Amt2Party = lockedBox(PartyFrame, TotalsLeft, 3810, 1000);
    // Without a focus policy the computed boxes are passed over by Tab and by mouse clicks.
    for (QLineEdit *total : {AdvTtl, Amt, WHTax, FloodTax, GSTax, AdvAdj, Disc, Amt2Party})
        total->setFocusPolicy(Qt::NoFocus);
    // Two rows of boxes share columns: the advance and Amt both stand under Payment, and AdvTtl
    // and Amt2Party both under TotPayment, one row above the other.
    auto *totals = new ColumnTotals(AgingGrid);
    totals->add(AdvTxt, Col::Payment);
    totals->add(AdvTtl, Col::TotPayment);
    totals->add(Amt, Col::Payment);
    totals->add(WHTax, Col::WHTax);
    totals->add(FloodTax, Col::FloodTax);
    totals->add(GSTax, Col::STax);
    totals->add(AdvAdj, Col::AdvAdj);
    totals->add(Disc, Col::Discount);
    totals->add(Amt2Party, Col::TotPayment);

    // Listens to the whole application because focus may sit in a cell editor, a descendant of the
    // grid, and not in the grid itself. When focus leaves the application, now is null and the
    // hint is hidden.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        F4Lbl->setVisible(now && (now == AgingGrid || AgingGrid->isAncestorOf(now)));
    });
}

// Builds the petty mode in the same rectangle as the party frame, so the two frames cover each
// other and only one can be in view.
void CashBankWindow::buildPettyFrame(int top)
{
    PettyFrame = new QFrame(this);
    PettyFrame->setFrameShape(QFrame::StyledPanel);
    placeTwips(PettyFrame, 60, top, 13680, 4200);
    SubTran = new DocumentLines({QStringLiteral("Serial"), QStringLiteral("TranNo"),
                                 QStringLiteral("AccCode"), QStringLiteral("AccName"),
                                 QStringLiteral("Desc"), QStringLiteral("Debit"),
                                 QStringLiteral("Credit")},
                                QStringLiteral("Serial"), 200, this);
    // The grid edits one side only. The other amount field is still part of the line but gets no
    // column.
    const QString amountField = mKind.receipt ? QStringLiteral("Credit") : QStringLiteral("Debit");
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    // The positions 0 to 3 are repeated as plain numbers in the setup below, in the total under
    // column 3, and in pettyBeforeEdit() and pettyBeforeStore(); they have to change together.
    SubTran->setColumns({
        {QStringLiteral(" Account Code"), QStringLiteral("AccCode"), {}, left, 1500},
        {QStringLiteral(" Account Name"), QStringLiteral("AccName"), {}, left, 4000, false},
        {QStringLiteral("Description"), QStringLiteral("Desc"), {}, left, 5200},
        {QStringLiteral("            Amount"), amountField, AmountFormat,
         Qt::AlignRight | Qt::AlignVCenter, 1800},
    });
    LineGrid::Setup setup;
    setup.codeColumn = 0;
    setup.nameColumn = 1;
    setup.amountColumns = {3};
    setup.pick = accountPickSource({});
    setup.beforeEdit = [this](int row, int column) { return pettyBeforeEdit(row, column); };
    setup.beforeStore = [this](int row, int column, const QString &text, QVariant *value,
                               QString *refusal) {
        return pettyBeforeStore(row, column, text, value, refusal);
    };
    Grid = new LineGrid(SubTran, setup, &connection(), PettyFrame);
    placeTwips(Grid, 60, 60, GridWidth, 3600);
    for (int column = 0; column < SubTran->columns().size(); ++column)
        Grid->setColumnWidth(column, twipsToPixels(SubTran->columns()[column].widthTwips));
    // The petty side of a stored voucher: credits of a receipt, debits of a payment.
    addLines(SubTran, mKind.pettyLinesSql(), Grid);
    caption(PettyFrame, QStringLiteral("Totals"), 8400, 3780, 1000);
    // The left position of 0 is provisional: ColumnTotals places the box under the amount column.
    TAmt = lockedBox(PettyFrame, 0, 3750, 1000);
    TAmt->setFocusPolicy(Qt::NoFocus);
    (new ColumnTotals(Grid))->add(TAmt, 3);
}

// Recomputes the party mode's totals from all the grid's rows and the advance. It runs on each
// change of the advance text, and DocumentTotals() and takePendingItem() call it too.
void CashBankWindow::TotalValue2()
{
    QList<SettlementRow> rows;
    for (int row = 0; row < AgingTran->rowCount(); ++row)
        rows << settlementRow(row);
    const Settlement::Totals totals = Settlement::totals(rows, AdvTxt->text());
    // Setting the text fires textChanged, so this method runs again inside the call and fills the
    // boxes from "0.00". The outer run must then stop, or it would go on with totals taken from
    // the unreadable text.
    if (!totals.advanceWasNumber) {
        AdvTxt->setText(QStringLiteral("0.00")); // its change runs the totals again
        return;
    }
    AdvTtl->setText(AdvTxt->text());
    Amt->setText(Settlement::boxText(totals.amount()));
    WHTax->setText(Settlement::boxText(totals.whTax));
    FloodTax->setText(Settlement::boxText(totals.floodTax));
    GSTax->setText(Settlement::boxText(totals.sTax));
    AdvAdj->setText(Settlement::boxText(totals.advAdj));
    Disc->setText(Settlement::boxText(totals.discount));
    Amt2Party->setText(Settlement::boxText(totals.toParty()));
    // Comes last because the words are made from the text just put into Amt2Party.
    showWords();
}

// The petty total has to be written first: TotalValue2() ends in showWords(), which reads TAmt in
// petty mode and would otherwise spell out the previous total.
void CashBankWindow::DocumentTotals()
{
    TAmt->setText(
        Formats::format(CashBankVoucher::pettyTotal(values().lines), QStringLiteral("0.00")));
    TotalValue2();
}

// Reads the figure back from the boxes instead of adding up again, so TAmt and Amt2Party must be
// up to date before the call. RecOpt[1] being checked means petty mode.
void CashBankWindow::showWords()
{
    // The words of the mode's total: the petty total, or the amount credited or debited to the
    // party (a negative one reads as nothing).
    const double amount = RecOpt[1]->isChecked()
                              ? Formats::parseNumber(TAmt->text())
                              : Settlement::plainValue(Formats::parseNumber(Amt2Party->text()));
    AmtWords->setText(shownDocumentWords(session().CurrencyName, amount));
}

// Gathers one grid row, field by field, into a separate SettlementRow. Changes to it reach the
// grid only through writeSettlementRow().
SettlementRow CashBankWindow::settlementRow(int row) const
{
    return SettlementRow::read(
        [this, row](const QString &field) { return AgingTran->value(row, field); });
}

void CashBankWindow::writeSettlementRow(int row, const SettlementRow &settlement)
{
    settlement.write([this, row](const QString &field, const QVariant &value) {
        AgingTran->setValue(row, field, value);
    });
}

bool CashBankWindow::agingBeforeEdit(int row, int column)
{
    // The guard judges the row as it stands before the edit. It may also refuse without a message,
    // in which case the cell just does not open.
    const Settlement::EditGuard guard = Settlement::beforeEdit(mKind, settlementRow(row), column);
    if (!guard.allowed && !guard.message.isEmpty())
        Messages::inform(this, guard.message, guard.title);
    return guard.allowed;
}

// Applies the typed text to a copy of the row, recomputes the copy and writes it back whole, as
// one entry can change other cells. Since the copy is written only at the end, a refusal leaves
// the row as it was.
bool CashBankWindow::agingBeforeStore(int row, int column, const QString &text, QVariant *value,
                                      QString *refusal)
{
    SettlementRow settlement = settlementRow(row);
    if (column == Col::Item) {
        // Only the party's open items can be named, by their exact number.
        const auto item = Settlement::findItem(OpenInvoicesRst, mKind.receipt, text);
        // No text is put into refusal here, unlike the branch below, where enter() receives it to
        // fill.
        if (!item)
            return false;
        Settlement::fill(settlement, *item);
    } else if (column == Col::PartyCode || column == Col::TrAmountExTax || column == Col::DocNo) {
        return true; // hidden: nothing to recompute
    } else if (!Settlement::enter(settlement, column, text, refusal)) {
        return false;
    }
    // Netting follows the change and precedes the writing, so the grid receives figures that
    // already agree with the new entry. The value handed back is then read from the line, which
    // makes the edited cell keep the recomputed figure and not the raw text.
    Settlement::net(settlement);
    writeSettlementRow(row, settlement);
    *value = AgingTran->value(row, settlementField(column, mKind.receipt));
    return true;
}

bool CashBankWindow::pettyBeforeEdit(int row, int column)
{
    // Description and amount can be entered only on a line that has an account; the code column
    // stays open, as that is where the account is chosen.
    if (column == 2 || column == 3)
        return AccountCells::accountChosen(this, SubTran, row, column == 3);
    return true;
}

// Each column has its own way of taking text; a return of false keeps the entry out of the line.
bool CashBankWindow::pettyBeforeStore(int row, int column, const QString &text, QVariant *value,
                                      QString *refusal)
{
    switch (column) {
    case 0: return AccountCells::takeCode(SubTran, row, text, value);
    case 2:
        if (!AccountCells::takeDescription(text, value, refusal))
            return false;
        // Has to follow takeDescription(), which is given the same value and could otherwise put
        // an empty text in place of the null.
        if (text.isEmpty())
            *value = QVariant(); // a line without narration takes the voucher's remarks
        return true;
    case 3: return AccountCells::takeAmount(text, value, false, refusal);
    // Reached by the account name in column 1, which is not to be typed.
    default: return false;
    }
}

void CashBankWindow::showPending()
{
    // An empty name box means that the code entered names no account, so there is no party whose
    // items could be listed.
    if (PartyAcc->text().isEmpty()) {
        Messages::inform(this,
                         QStringLiteral("Select correct ") + mKind.partyWord()
                             + QStringLiteral(" to view pending invoices."),
                         mKind.receipt ? QStringLiteral("Select Customer")
                                       : QStringLiteral("Select Vendor"));
        return;
    }
    // Set before the list is created, so that it is in place whenever the list reads it.
    parentWindow()->DocType = mKind.kind; // tells the pending list its caller
    PendingList pending(this);
    // exec() returns only when the list is closed, so the list can live on the stack and the
    // window outlasts it.
    pending.exec();
}

// Puts a chosen open item into the grid's current row, replacing the item that row named.
void CashBankWindow::takePendingItem(const CountingRules::OpenItem &item)
{
    // Without a current cell the index has row -1, which is raised to 0 so that the item goes into
    // the first row.
    const int row = std::max(AgingGrid->currentIndex().row(), 0);
    SettlementRow settlement = settlementRow(row);
    Settlement::fill(settlement, item);
    writeSettlementRow(row, settlement);
    // Needed here because the row was written directly and not through a cell edit.
    TotalValue2();
}

bool CashBankWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == AgingGrid && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F4) {
        showPending();
        // The key is used up here and does not reach the grid.
        return true;
    }
    // Leaving the advance box rewrites a number in the form of the totals boxes; if that alters
    // the text, the totals run again through textChanged. The event itself goes on to the base
    // class, so the box still handles its loss of focus.
    if (watched == AdvTxt && event->type() == QEvent::FocusOut) {
        bool ok = false;
        const double advance = Formats::parseNumber(AdvTxt->text(), &ok);
        if (ok)
            AdvTxt->setText(Settlement::boxText(advance));
    }
    return DocumentWindow::eventFilter(watched, event);
}

} // namespace meridex
