/*
 * Shows the open invoices or bills of a voucher's party and hands the chosen one back to that
 * voucher. forDocType finds the voucher window for the constructor, which lays out the dialog,
 * queries the items of the party code in the voucher's box and puts them in the grid's model.
 * ShowTotals then sums the model's rows into the boxes under the grid, and pick turns the current
 * row into an OpenItem for the voucher. The column list, the total boxes and the fields in
 * ShowTotals share one order, so they have to be changed together.
 */
#include "documents/cashbank/pendinglist.h"

#include "domain/session.h"
#include "documents/common/cashbankkind.h"
#include "documents/cashbank/cashbankwindow.h"
#include "base/documentkinds.h"
#include "base/formats.h"
#include "platform/ui/boxfilters.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "platform/ui/recordsetmodel.h"
#include "shell/parent.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace meridex {

namespace {

constexpr int GridLeft = 120;
// In twips, like the other positions here: the grid ends at 600 + 4560 = 5160, which leaves a gap
// of 120 above the totals.
constexpr int TotalsTop = 5280;

// Number and date come first, then the ten money columns that the total boxes are matched to by
// position. Receivables and payables differ in the field that holds the number and in two
// headings.
QList<GridColumn> pendingColumns(bool receivables)
{
    const Qt::Alignment centre = Qt::AlignCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const QString money = QStringLiteral("0.00;(0.00)");
    return {
        {QStringLiteral("  Invoice No."),
         receivables ? QStringLiteral("DocNo") : QStringLiteral("VendorInvNo"),
         {},
         {},
         centre,
         1155},
        {QStringLiteral("  Invoice Date"),
         QStringLiteral("TranDate"),
         QStringLiteral("dd-MM-yyyy"),
         {},
         centre,
         1200},
        {QStringLiteral(" Invoice Amount"), QStringLiteral("TrAmounts"), money, {}, right, 1305},
        {QStringLiteral("     Returns"), QStringLiteral("Returns"), money, {}, right, 1155},
        {receivables ? QStringLiteral(" Amount Rec.") : QStringLiteral(" Amount Paid"),
         QStringLiteral("NetPayments"),
         money,
         {},
         right,
         1155},
        {QStringLiteral("   W.H. Tax"), QStringLiteral("WHTaxs"), money, {}, right, 1155},
        {QStringLiteral("   Flood Tax"), QStringLiteral("FloodTaxs"), money, {}, right, 1155},
        {QStringLiteral("   Sales Tax"), QStringLiteral("GSTaxs"), money, {}, right, 1155},
        {QStringLiteral(" Advance Adj."), QStringLiteral("AdvAdjs"), money, {}, right, 1155},
        {QStringLiteral("   Discount"), QStringLiteral("Discounts"), money, {}, right, 1155},
        {receivables ? QStringLiteral(" Total Credited") : QStringLiteral(" Total Debited"),
         QStringLiteral("Payments"),
         money,
         {},
         right,
         1245},
        {QStringLiteral("Balance Amount"), QStringLiteral("BalAmt"), money, {}, right, 1320},
    };
}

} // namespace

// Without a matching open voucher window the caller stays null and the dialog still opens, on the
// side asked for.
PendingList *PendingList::forDocType(CountingRules::Side side)
{
    Parent *parent = Parent::instance();
    CashBankWindow *caller = nullptr;
    for (int kind :
         {DocKind::BankReceipt, DocKind::CashReceipt, DocKind::BankPayment, DocKind::CashPayment}) {
        // Both the kind and its side must match. With DocType 38 (bank receipt) the receivables
        // list finds its caller, while the payables list opened at that moment gets none.
        if (parent && parent->DocType == kind && cashBankKind(kind).side() == side)
            caller = qobject_cast<CashBankWindow *>(
                parent->childWindow(QString::fromLatin1(cashBankKind(kind).window)));
    }
    return new PendingList(caller, side);
}

// The caller's own side wins over the side argument, which counts only when there is no caller.
// The side has to be settled first, since the titles, the columns and the query depend on it.
PendingList::PendingList(CashBankWindow *caller, CountingRules::Side side, QWidget *parent)
    : QDialog(parent), mCaller(caller), mSide(caller ? caller->kind().side() : side)
{
    const bool receivables = mSide == CountingRules::Side::Receivables;
    setWindowTitle(receivables ? QStringLiteral("Pending Sale Invoices")
                               : QStringLiteral("Pending Purchase Invoices"));
    setObjectName(receivables ? QStringLiteral("PendingInvoices") : QStringLiteral("PendingBills"));
    resize(sizeFromTwips(14700, 5880));

    Label2 = new QLabel(receivables ? QStringLiteral("PENDING SALE INVOICES")
                                    : QStringLiteral("PENDING PURCHASE INVOICES"),
                        this);
    Label2->setFont(twipsFont(QStringLiteral("Arial"), 12, true));
    placeTwips(Label2, GridLeft, 120, 6000, 360);
    PartyCodeLbl = new QLabel(this);
    placeTwips(PartyCodeLbl, 7200, 150, 1500, 285);
    PartyNameLbl = new QLabel(this);
    placeTwips(PartyNameLbl, 8760, 150, 5800, 285);

    const QList<GridColumn> columns = pendingColumns(receivables);
    mModel = new RecordSetModel(columns, this);
    InvoicesGrid = new QTableView(this);
    InvoicesGrid->setModel(mModel);
    InvoicesGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    InvoicesGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    InvoicesGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    InvoicesGrid->verticalHeader()->hide();
    InvoicesGrid->verticalHeader()->setDefaultSectionSize(20);
    placeTwips(InvoicesGrid, GridLeft, 600, 14460, 4560);
    // The widths must be set before the totals are placed below, because each total takes its x
    // position from the grid's columns.
    for (int column = 0; column < columns.size(); ++column)
        InvoicesGrid->setColumnWidth(column, twipsToPixels(columns[column].widthTwips));
    onEnterKey(InvoicesGrid, [this] { pick(); }); // as a double click does
    connect(InvoicesGrid, &QTableView::doubleClicked, this, &PendingList::pick);

    NoLbl = new QLabel(this);
    placeTwips(NoLbl, GridLeft, TotalsTop + 30, 2300, 285);
    QList<QLineEdit *> totals;
    for (int i = 0; i < 10; ++i) {
        auto *total = new QLineEdit(this);
        total->setReadOnly(true);
        total->setAlignment(Qt::AlignRight);
        total->setFocusPolicy(Qt::NoFocus);
        // Each total sits under the column it sums (columns 2 to 11).
        const int column = i + 2;
        placeTwips(total, 0, TotalsTop, columns[column].widthTwips, 315);
        // placeTwips gives the box its size and height on the form; the x position is then taken
        // in pixels from the laid out column, so that rounding each width from twips to pixels
        // cannot shift the boxes away from their columns.
        total->move(InvoicesGrid->x() + InvoicesGrid->frameWidth()
                        + InvoicesGrid->columnViewportPosition(column),
                    total->y());
        totals << total;
    }
    // The index here is the column number less 2, so InvTxt belongs to column 2 and BalTxt to
    // column 11.
    InvTxt = totals[0];
    RetTxt = totals[1];
    RecTxt = totals[2];
    WHTxt = totals[3];
    FTTxt = totals[4];
    STTxt = totals[5];
    AdvTxt = totals[6];
    DisTxt = totals[7];
    TotTxt = totals[8];
    BalTxt = totals[9];

    const QString partyCode = mCaller ? mCaller->PartyCode->text() : QString();
    PartyCodeLbl->setText(partyCode);
    PartyNameLbl->setText(mCaller ? mCaller->PartyAcc->text() : QString());
    const CountingRules::Scope scope{SignedIn::session().FYID, SignedIn::session().CompanyID};
    QString error;
    // The party code follows the scope parameters, in the order the query expects them. A code
    // that is not a whole number, such as the blank one without a caller, is bound as 0. A failed
    // read is reported and construction goes on, so the dialog still opens.
    if (!PendingRst.open(SignedIn::connection(), CountingRules::openItemsSql(mSide, true),
                         CountingRules::scopeParams(scope)
                             << Formats::wholeNumber(partyCode).value_or(0),
                         LockType::ReadOnly, &error))
        Messages::critical(this,
                           QStringLiteral("The pending invoices could not be read.\n") + error,
                           windowTitle());
    // The totals are read through the model, so it needs the record set before ShowTotals runs.
    mModel->setRecordSet(PendingRst);
    ShowTotals();
}

// The model is a child object, which Qt deletes only after this body has run, so the record set is
// closed while the model still exists.
PendingList::~PendingList()
{
    PendingRst.close();
}

// Adds up the rows in the model instead of querying again, so the boxes agree with the rows
// listed. fields[i] is summed into boxes[i], and both lists must keep the same length and order.
void PendingList::ShowTotals()
{
    const QStringList fields = {QStringLiteral("TrAmounts"),   QStringLiteral("Returns"),
                                QStringLiteral("NetPayments"), QStringLiteral("WHTaxs"),
                                QStringLiteral("FloodTaxs"),   QStringLiteral("GSTaxs"),
                                QStringLiteral("AdvAdjs"),     QStringLiteral("Discounts"),
                                QStringLiteral("Payments"),    QStringLiteral("BalAmt")};
    const QList<QLineEdit *> boxes = {InvTxt, RetTxt, RecTxt, WHTxt,  FTTxt,
                                      STTxt,  AdvTxt, DisTxt, TotTxt, BalTxt};
    QList<double> sums(fields.size(), 0.0);
    const int rows = mModel->rowCount();
    for (int row = 0; row < rows; ++row) {
        for (int i = 0; i < fields.size(); ++i)
            sums[i] += mModel->value(row, fields[i]).toDouble();
    }
    for (int i = 0; i < fields.size(); ++i)
        boxes[i]->setText(Formats::format(sums[i], QStringLiteral("0.00; (0.00)")));
    NoLbl->setText(QString::number(rows) + QStringLiteral(" Invoices"));
}

void PendingList::pick()
{
    const int rows = mModel->rowCount();
    if (rows == 0 || !mCaller)
        return;
    // Without a current cell the index has row -1, which becomes 0, so Enter on an untouched list
    // takes the first item.
    const int row = std::max(InvoicesGrid->currentIndex().row(), 0);
    // The item is built from the model's fields by name, not from the formatted cell texts, and is
    // handed over before the dialog closes.
    mCaller->takePendingItem(CountingRules::openItemOf(
        [this, row](const QString &field) { return mModel->value(row, field); }, mSide));
    accept();
}

} // namespace meridex
