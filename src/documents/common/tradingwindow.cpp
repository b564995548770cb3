/*
 * Builds a trading document's window from its TradingSetup and keeps party, account, balance and
 * totals in step with what is typed or loaded. The build order matters: the header makes the
 * account box that the grid then refers to, and the grid's lines are what the totals are read
 * from. A changed party code runs partyChanged(), which refreshes the party, its balance and then
 * the totals; the amount boxes are given DocumentTotals() as their callback. Two flags steer this:
 * one stops the totals from re-entering themselves, the other tells a load whether the balance has
 * been read.
 */
#include "documents/common/tradingwindow.h"

#include "documents/common/accountentry.h"
#include "documents/common/documentlines.h"
#include "documents/common/linegrid.h"
#include "documents/common/partybalance.h"
#include "documents/common/tradingdocument.h"
#include "documents/common/tradingchecks.h"
#include "base/formats.h"
#include "base/rights.h"
#include "platform/db/recordset.h"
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

namespace meridex {

using namespace TradingWindowParts;

// Keeps its own copy of the setup and builds nothing yet; the derived constructor calls the build
// steps, so it can place its own controls between them.
TradingWindow::TradingWindow(const DocumentDescriptor &descriptor, const TradingSetup &setup,
                             QWidget *parent)
    : DocumentWindow(descriptor, parent), mSetup(setup)
{
}

TradingWindow::~TradingWindow() = default;

void TradingWindow::buildHeader()
{
    Label2 = new QLabel(mSetup.heading, this);
    Label2->setFont(twipsFont(QStringLiteral("Arial"), 14, true));
    placeTwips(Label2, 120, 90, 5000, 420);

    placeDocumentHeader(this, mSetup.highlightNumber);
    hideHeaderCaptions();
    buildReferences(this, mSetup.referencesTop, mSetup.d1Caption, mSetup.d2Caption);
    buildIncomeAccount(this, mSetup.accountTop, mSetup.accountCaption);
    buildPartyPanel(this, mSetup.partyCaption, mSetup.taxColumns);
    buildPartyEntry(this, connection());
    new AccountEntry(IncomeCode, PartyList, accountPickSource({mSetup.accountLevel1}),
                     QRect(2040, mSetup.accountListTop, 6000, 3000), IncomeAcc, &connection());
    // textChanged also fires when code sets a different text, so loading or clearing a document
    // runs the same look-ups as typing. Setting the same text again fires nothing, which
    // clearKindHeader() and fillKindHeader() allow for.
    connect(PartyCodeTxt, &QLineEdit::textChanged, this, &TradingWindow::partyChanged);
    connect(IncomeCode, &QLineEdit::textChanged, this, &TradingWindow::accountChanged);
    D1->installEventFilter(this);
    D2->installEventFilter(this);
}

void TradingWindow::buildGrid()
{
    // Changes a copy of the setup's grid: the blank rows come from the descriptor and the tax
    // rates follow taxColumns, whatever the setup's grid holds for them.
    ItemGrid::Setup grid = mSetup.grid;
    grid.blankRows = descriptor().blankRows;
    grid.itemTaxRates = mSetup.taxColumns;
    Items = new ItemGrid(grid, &connection(), this);
    SubTran = Items->lines();
    Grid = Items->grid();
    // The grid ends at 7200 twips with sales tax and, 300 shorter, at 6900 without.
    placeTwips(Grid, 120, 3300, 14640, 3900 + belowGridShift());
    // Kept but not shown: FlowId, the total quantity and the packing; with sales tax the
    // discounts, the value excluding tax, the tax types and the excise duty; without, every
    // tax column and the line total.
    const QList<int> hidden =
        mSetup.taxColumns
            ? QList<int>{FlowIdCol,   TotalCol,    DiscRateCol, DiscAmtCol, ItemValueCol,
                         Tax1TypeCol, Tax2TypeCol, Tax2RateCol, Tax2AmtCol, PackingCol}
            : QList<int>{FlowIdCol,   TotalCol,    Tax1TypeCol, Tax1RateCol,     Tax1AmtCol,
                         Tax2TypeCol, Tax2RateCol, Tax2AmtCol,  TotalInclTaxCol, PackingCol};
    for (int column : hidden)
        Grid->setColumnHidden(column, true);
    addLines(SubTran, ItemGrid::linesSql(), Grid);
    // The item list and its panel stay open while the operator looks at the account box.
    if (IncomeCode)
        Grid->keepListsWhileFocused(IncomeCode);
}

void TradingWindow::buildItemPanels()
{
    // The panel lists the item's lines on the window's own kind of document.
    ItemPanel::Setup panel = mSetup.itemPanel;
    const bool sale = mSetup.side == TradeSide::Sale;
    const QList<int> kinds{descriptor().kind};
    // The captures are copies and leave out the window itself, so the function stays valid after
    // this method's locals are gone.
    panel.history = [sale, kinds](const Connection &connection, const CountingRules::Scope &scope,
                                  const QString &code, const QString &unit,
                                  std::optional<qint64> party, const QString &partyName) {
        return sale ? ItemSaleHistory(connection, scope, code, unit, party, partyName, kinds)
                    : ItemPurchaseHistory(connection, scope, code, unit, party, partyName, kinds);
    };
    TradingControls::buildItemPanels(this, connection(), panel);
}

void TradingWindow::buildAmounts()
{
    // Both blocks take the same shift as the grid's height, so the gap under the grid stays equal:
    // the totals panel starts at 7560 twips, or at 7260 without sales tax.
    buildLineTotalsAndLocation(this, connection(), belowGridShift(), mSetup.taxColumns);
    buildTotalsPanel(this, 9300, 7560 + belowGridShift(), mSetup.receivedCaption,
                     !mSetup.taxColumns);
    setUpAmountBoxes(this, [this] { DocumentTotals(); });
}

void TradingWindow::buildButtons(const QList<QPushButton *> &afterPost,
                                 const QList<QPushButton *> &afterRetrieve)
{
    buildNewPartyAndItem(this, mSetup.newPartyCaption, mSetup.partyEditor);
    PrintBill[0] = new QPushButton(QStringLiteral("Print"), this);
    PrintBill[1] = new QPushButton(QStringLiteral("Voucher"), this);
    const QList<QPushButton *> row =
        QList<QPushButton *>{CA, CI, AddBttn, SaveBttn, CancelBttn, DelBttn, PostBttn} + afterPost
        + QList<QPushButton *>{EditBttn, RetBttn} + afterRetrieve
        + QList<QPushButton *>{PrintBill[0], PrintBill[1]};
    placeCommandRow(row, 120, 9525 - 520, 40,
                    [this](const QPushButton *button) { return button == RetBttn ? 1500 : 960; });
    // Covers the buttons of this class and those the window passed in; the standard ones, such as
    // Add, Save and Post, are placed in the row but not registered here.
    for (QPushButton *button : QList<QPushButton *>{CA, CI} + afterPost + afterRetrieve
                                   + QList<QPushButton *>{PrintBill[0], PrintBill[1]})
        addKindButton(button);

    // Neither button prints directly: each goes through saveCommand() with its step, and
    // runAfterSave() acts on that step.
    connect(PrintBill[0], &QPushButton::clicked, this, [this] { saveCommand(SaveAndPrint); });
    connect(PrintBill[1], &QPushButton::clicked, this, [this] { saveCommand(SaveAndVoucher); });
    connect(EditBttn, &QPushButton::clicked, this, &TradingWindow::find);
}

void TradingWindow::readValues(TradingValues &values) const
{
    readTradingValues(*this, values);
    // The direction is not stored in the setup but read back from the name of the grid's total
    // field: the incoming field means In, any other name means Out.
    const StockDirection direction =
        mSetup.grid.totalField == totalQuantityField(StockDirection::In) ? StockDirection::In
                                                                         : StockDirection::Out;
    // Lines are appended, so pass a fresh TradingValues, as DocumentTotals() does.
    values.lines += TradingWindowParts::gridLines(SubTran, direction);
}

void TradingWindow::DocumentTotals()
{
    // Filling the boxes can raise change signals that lead back here, and the flag ends that loop.
    // The NetTotal test covers calls made before the totals panel is built, for instance by a
    // party code changing early.
    if (mTotalsRunning || !NetTotal)
        return;
    mTotalsRunning = true;
    // Comes before readValues() so that the totals are worked out from the boxes as this step
    // leaves them.
    settleTypedBoxes();
    TradingValues values;
    readValues(values);
    const bool cashParty = Formats::wholeNumber(PartyCodeTxt->text()) == mSetup.cashParty;
    const InvoiceTotals totals = values.totalsFor(cashParty);
    showTotals(totals, cashParty, session().CurrencyName);
    // Still inside the guard, so a window that writes to its own boxes here does not start the
    // totals again.
    showKindTotals(totals);
    mTotalsRunning = false;
}

void TradingWindow::clearKindHeader()
{
    D1->clear();
    D1Dt->clear();
    D2->clear();
    D2Dt->clear();
    IncomeCode->setText(QString::number(mSetup.defaultAccount));
    PartyCodeTxt->clear();
    // Needed although the box was just cleared: clearing a box that is already empty raises no
    // signal, and the old party's details would stay.
    partyChanged(); // an empty code clears the party
    // A location that is not in the list gives index -1, which leaves none selected.
    LocationList->setCurrentIndex(LocationList->findData(session().SLocation));
    for (QLineEdit *amount : {Discount, AddTaxRate, AddTax, Carriage, Received})
        amount->setText(QStringLiteral("0.00"));
}

void TradingWindow::fillKindHeader(const QSqlRecord &header)
{
    // In the saved header, PartyCode holds the income or expense account, not the customer or
    // vendor.
    IncomeCode->setText(header.value(QStringLiteral("PartyCode")).toString());
    // A party code that changes shows its balance; the same code again is read here, once.
    mPartyBalanceShown = false;
    fillTradingHeader(header, EmpList);
    // Two documents of party 105 loaded in a row show why this is needed: the second leaves the
    // code's text unchanged, so partyChanged() does not run and the flag is still false.
    if (!mPartyBalanceShown)
        showPartyBalance();
}

void TradingWindow::partyChanged()
{
    RecordSet account;
    const PartyShown shown = showTypedParty(&account);
    // An unchanged party skips the hook, which keeps what the window has already filled in. The
    // record passed is a local, so partyShown() must not keep the pointer.
    if (shown != PartyShown::Unchanged)
        partyShown(shown == PartyShown::Found ? &account : nullptr);
    showPartyBalance();
    // The totals depend on the party too, since the cash party is totalled differently.
    DocumentTotals();
}

void TradingWindow::showCustomerDetails(const RecordSet *account)
{
    if (account) {
        const int employee =
            EmpList->findData(account->value(QStringLiteral("EmpID")).toLongLong());
        EmpList->setCurrentIndex(employee);
        // An employee missing from the list leaves the box blank instead of showing an earlier
        // name.
        if (employee < 0)
            EmpList->setEditText(QString());
    } else {
        EmpList->setCurrentIndex(-1);
        EmpList->setEditText(QString());
    }
    lockPartyName(account != nullptr, mSetup.cashParty);
}

void TradingWindow::accountChanged()
{
    bool loaded = false;
    const RecordSet account = AccountEntry::findAccount(IncomeCode->text(), &loaded);
    // With no account found, the name is cleared if the look-up reports loaded or the text fails
    // the whole number test. Otherwise the earlier name stays, because the look-up could not
    // settle the matter.
    if (account.isOpen())
        IncomeAcc->setText(account.value(QStringLiteral("AccName")).toString());
    else if (loaded || !Formats::wholeNumber(IncomeCode->text()))
        IncomeAcc->clear();
}

void TradingWindow::showPartyBalance()
{
    QString error;
    const auto balance = AccountBalanceOfParty(connection(), scope(), PartyCodeTxt->text(), &error);
    // A balance that cannot be read is never shown as a balance of nothing.
    PartyBal->setText(balance ? balance->text : QStringLiteral("Not available"));
    // A successful read also removes the error left by an earlier failure.
    PartyBal->setToolTip(balance ? QString() : error);
    // Set after a failed read as well, so that a load does not try a second time.
    mPartyBalanceShown = true;
}

void TradingWindow::showCompanyDefault(QPlainTextEdit *box, const QString &column,
                                       const QString &what)
{
    QString error;
    const std::optional<QString> text =
        companyDefaultText(connection(), column, session().CompanyID, &error);
    // The box is filled before any message opens. A default that was read but is empty brings no
    // message; only a failed read does.
    box->setPlainText(text.value_or(QString()));
    if (!text)
        Messages::critical(this, what + QStringLiteral(" could not be read.\n") + error,
                           descriptor().caption);
}

// Reads by SavedTranNo, so it is the saved document that prints. On false, lines and onEnd keep
// their earlier values and the caller must not go on to print.
bool TradingWindow::handOverLines(QSharedPointer<ReportData> &lines, std::function<void()> &onEnd,
                                  const QString &title)
{
    const auto handOver = handOverSavedLines(this, parentWindow(), connection(), descriptor().kind,
                                             SavedTranNo, title);
    if (!handOver)
        return false;
    lines = handOver->lines;
    onEnd = handOver->onEnd;
    return true;
}

void TradingWindow::runAfterSave(int afterSave)
{
    // Printing comes first because NewDocument() clears the boxes the print-out is taken from.
    // SaveAndVoucher does nothing extra here and goes straight on to the new document.
    if (afterSave == SaveAndPrint)
        printDocument();
    NewDocument();
}

void TradingWindow::carriageLeft()
{
    const std::optional<double> carriage = mSetup.carriageMessage
                                               ? Formats::number(Carriage->text())
                                               : Formats::parseNumber(Carriage->text());
    if (carriage) {
        Carriage->setText(Formats::format(*carriage, LoadedFormat));
        return;
    }
    // Reset before the message opens, so the box already holds a valid amount while the operator
    // reads it.
    Carriage->setText(QStringLiteral("0.00"));
    Messages::inform(this, QStringLiteral("Carriage must be a numeric figure."),
                     QStringLiteral("Numeric Carriage"));
}

bool TradingWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Sees each event first, and its result is not used, so the focus handling below runs
    // regardless. What the base class returns decides whether the event goes on to the box.
    amountBoxEvent(watched, event);
    if (event->type() == QEvent::FocusOut) {
        if (watched == D1 || watched == D2)
            orderReferenceLeft(static_cast<QLineEdit *>(watched));
        else if (watched == Carriage)
            carriageLeft();
    }
    return DocumentWindow::eventFilter(watched, event);
}

QWidget *TradingWindow::partyBox() const
{
    return PartyCodeTxt;
}

QWidget *TradingWindow::locationBox() const
{
    return LocationList;
}

} // namespace meridex
