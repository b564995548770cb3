/*
 * Runs the entry of one party's open invoices or bills. The constructor builds the grid over
 * AgingTran, takes the party from the opening window's current line and loads its stored items;
 * save() hands the grid's rows to OpeningItems::save and passes the new total back to the opening
 * window. The side given at construction picks the captions, the load query and the rules a typed
 * cell must meet. A change of amounts in the grid reruns TotalValue, so both totals follow the
 * typing. Saving needs a party whose stored items were read, because a save replaces what is
 * stored.
 */
#include "documents/openings/openitemsdialog.h"

#include "documents/common/documentlines.h"
#include "documents/common/linegrid.h"
#include "documents/openings/openingbalancesacc.h"
#include "platform/ui/columntotals.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "domain/session.h"
#include "shell/parent.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace meridex {

namespace {

constexpr int BlankRows = 100;

// Makes one read-only total box. Only the left edge, in twips, varies, so both boxes share a row;
// TotalValue writes their text.
QLineEdit *totalBox(QWidget *window, int left)
{
    auto *box = new QLineEdit(window);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    placeTwips(box, left, 5160, 2100, 315);
    return box;
}

} // namespace

// Finds the window by its registered name. The result is nullptr when there is no main window,
// when no such child is open, or when the child is of another class, since qobject_cast then
// fails.
OpeningBalancesAcc *OpenItemsDialog::openingWindow()
{
    Parent *parent = Parent::instance();
    return parent ? qobject_cast<OpeningBalancesAcc *>(
               parent->childWindow(QStringLiteral("OpeningBalancesAcc")))
                  : nullptr;
}

OpenItemsDialog::OpenItemsDialog(OpeningItems::Side side, OpeningBalancesAcc *opening,
                                 QWidget *parent)
    : QDialog(parent), mSide(side), mOpening(opening)
{
    const bool invoices = side == OpeningItems::Side::Receivables;
    setWindowTitle(invoices ? QStringLiteral("Detail of Sale Invoices")
                            : QStringLiteral("Detail of Purchase Invoices"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    PartyTxt = new QLineEdit(this);
    PartyTxt->setReadOnly(true);
    placeTwips(PartyTxt, 120, 120, 8760, 315);
    Caption = new QLabel(invoices ? QStringLiteral("Pending Sale Invoices:")
                                  : QStringLiteral("Pending Purchase Invoices:"),
                         this);
    placeTwips(Caption, 120, 540, 4000, 285);

    AgingTran = new DocumentLines({QStringLiteral("Serial"), QStringLiteral("Number"),
                                   QStringLiteral("TranDate"), QStringLiteral("TrAmount"),
                                   QStringLiteral("TrAmountExTax")},
                                  QStringLiteral("Serial"), BlankRows, this);
    const Qt::Alignment centre = Qt::AlignCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const QString money = QStringLiteral("0.00;(0.00)");
    AgingTran->setColumns({
        {QStringLiteral("Invoice No."), QStringLiteral("Number"), {}, centre, 2100},
        {QStringLiteral("Invoice Date"), QStringLiteral("TranDate"), QStringLiteral("dd-MM-yyyy"),
         centre, 1800},
        {QStringLiteral("Invoice Amount (Incl. Tax)"), QStringLiteral("TrAmount"), money, right,
         2250},
        {QStringLiteral("Invoice Amount (Excl. Tax)"), QStringLiteral("TrAmountExTax"), money,
         right, 2250},
    });
    LineGrid::Setup setup;
    // This grid has no item code or item name column, so both positions are switched off with -1.
    setup.codeColumn = -1;
    setup.nameColumn = -1;
    setup.amountColumns = {OpeningItems::NumberColumn, OpeningItems::DateColumn,
                           OpeningItems::AmountColumn, OpeningItems::AmountExTaxColumn};
    setup.beforeEdit = [this](int row, int column) { return beforeEdit(row, column); };
    // The row is ignored: a typed cell is judged by its column, its text and the side alone. What
    // depends on the rest of the row is asked earlier, in beforeEdit.
    setup.beforeStore = [this](int, int column, const QString &text, QVariant *value,
                               QString *refusal) {
        return OpeningItems::accept(mSide, column, text, value, refusal);
    };
    InvoicesGrid = new LineGrid(AgingTran, setup, &SignedIn::connection(), this);
    InvoicesGrid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    for (int column = 0; column < AgingTran->columns().size(); ++column)
        InvoicesGrid->setColumnWidth(column,
                                     twipsToPixels(AgingTran->columns()[column].widthTwips));
    placeTwips(InvoicesGrid, 120, 840, 8760, 4200);

    auto *total = new QLabel(QStringLiteral("Total"), this);
    placeTwips(total, 3420, 5190, 600, 285);
    total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Tot = totalBox(this, 4260);
    Tot2 = totalBox(this, 6480);
    // The caption goes under the date column and the boxes under the two amount columns, so
    // "Total" stands just left of the figures.
    auto *underColumns = new ColumnTotals(InvoicesGrid);
    underColumns->add(total, OpeningItems::DateColumn);
    underColumns->add(Tot, OpeningItems::AmountColumn);
    underColumns->add(Tot2, OpeningItems::AmountExTaxColumn);
    SaveBttn = new QPushButton(QStringLiteral("Save"), this);
    placeTwips(SaveBttn, 6480, 5640, 1140, 390);
    CancelBttn = new QPushButton(QStringLiteral("Cancel"), this);
    placeTwips(CancelBttn, 7740, 5640, 1140, 390);
    setFixedSize(sizeFromTwips(9000, 6180));

    connect(InvoicesGrid, &LineGrid::amountsChanged, this, &OpenItemsDialog::TotalValue);
    connect(SaveBttn, &QPushButton::clicked, this, &OpenItemsDialog::save);
    connect(CancelBttn, &QPushButton::clicked, this, &QDialog::reject);

    // Without an opening window, or without a current line in it, there is no party: mPartyRow
    // stays -1, nothing is loaded and Save ends up disabled.
    const std::optional<OpeningBalancesAcc::PartyLine> party =
        mOpening ? mOpening->currentParty() : std::nullopt;
    bool read = true;
    if (party) {
        mPartyRow = party->row;
        mParty = {party->tranNo, party->code, party->name, party->serial};
        PartyTxt->setText(party->name);
        QString error;
        // The query is chosen by side and takes the opening document's number and the party's
        // code, in that order.
        const auto stored = AgingTran->fetch(SignedIn::connection(), OpeningItems::loadSql(side),
                                             {party->tranNo, party->code}, &error);
        if (!stored) {
            // A save would replace the stored items with the empty grid.
            read = false;
            // With no blank rows and no stored ones the grid stays empty, so nobody types invoices
            // into a list that cannot be saved.
            AgingTran->setBlankRows(0);
            SaveBttn->setToolTip(readFailure());
            Messages::critical(this, readFailure() + QStringLiteral("\n") + error, windowTitle());
        }
        AgingTran->setRows(stored.value_or(QList<QVariantList>()));
    }
    SaveBttn->setEnabled(party.has_value() && read);
    // Called directly so that the boxes show figures even when no party was found and no rows were
    // set.
    TotalValue();
    InvoicesGrid->setCurrentIndex(AgingTran->index(0, 0));
}

OpenItemsDialog::~OpenItemsDialog() = default;

QString OpenItemsDialog::readFailure()
{
    return QStringLiteral("The stored invoices could not be read, so Save is off: a save would "
                          "delete the invoices that are not shown.");
}

// Shows every refusal in turn and lets the edit start only when there is none. QList::value gives
// a default Row for a row outside the list, so a stray index does not crash here.
bool OpenItemsDialog::beforeEdit(int row, int column)
{
    const QStringList refusals = OpeningItems::editRefusals(column, rows().value(row));
    for (const QString &refusal : refusals)
        Messages::inform(this, refusal, OpeningItems::selectTitle());
    return refusals.isEmpty();
}

// Reads the whole grid, blank rows included, so that position n in the list is grid row n;
// beforeEdit relies on this. The four values fill Row by position, so their order must stay that
// of its members.
QList<OpeningItems::Row> OpenItemsDialog::rows() const
{
    QList<OpeningItems::Row> rows;
    for (int row = 0; row < AgingTran->rowCount(); ++row) {
        rows.append({AgingTran->value(row, QStringLiteral("Number")),
                     AgingTran->value(row, QStringLiteral("TranDate")),
                     AgingTran->value(row, QStringLiteral("TrAmount")),
                     AgingTran->value(row, QStringLiteral("TrAmountExTax"))});
    }
    return rows;
}

void OpenItemsDialog::TotalValue()
{
    const QList<OpeningItems::Row> all = rows();
    Tot->setText(OpeningItems::totalText(OpeningItems::total(all)));
    Tot2->setText(OpeningItems::totalText(OpeningItems::totalExTax(all)));
}

void OpenItemsDialog::save()
{
    // The order matters: the open cell editor is committed before rows() is read, or the text
    // still being typed would be missing from the save. An editor that cannot be committed stops
    // the save.
    if (!SaveBttn->isEnabled() || !InvoicesGrid->commitOpenEditor() || !mOpening)
        return;
    QString error;
    const std::optional<OpeningItems::Saved> saved =
        OpeningItems::save(SignedIn::connection(), mSide, mParty, rows(),
                           {SignedIn::session().FYID, SignedIn::session().CompanyID}, &error);
    // On a failure the dialog stays open with its rows as typed, so the entry can be corrected and
    // saved again.
    if (!saved) {
        Messages::inform(this, error, QStringLiteral("Cannot Save"));
        return;
    }
    // The row is the one remembered at construction, so it must still be this party's row in the
    // opening window. The last argument tells that window whether the total is on the receivables
    // side.
    mOpening->partySaved(mPartyRow, saved->lineSerial, saved->total,
                         mSide == OpeningItems::Side::Receivables);
    accept();
}

} // namespace meridex
