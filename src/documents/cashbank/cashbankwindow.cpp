/*
 * Shows and edits one cash or bank voucher, laid out by its kind, on top of the common document
 * window. A changed account or party code looks up the name, then the balance and, for a party,
 * its open items. Two radio buttons switch between a party frame and a petty frame in the same
 * place. For the check and the save, values() copies the controls into CashBankVoucher::Values,
 * while fillKindHeader() fills them from a stored header. Printing after a save runs from a timer,
 * and the window then turns to a new document.
 */
#include "documents/cashbank/cashbankwindow.h"

#include "documents/cashbank/cashbankchecks.h"
#include "documents/common/cashbankkind.h"
#include "documents/cashbank/cashbanksearch.h"
#include "documents/common/accountentry.h"
#include "documents/common/amountbox.h"
#include "documents/common/documentlines.h"
#include "documents/common/linegrid.h"
#include "documents/common/partybalance.h"
#include "documents/common/receiptnotes.h"
#include "documents/common/tradingwindowparts.h"
#include "documents/common/voucherhandover.h"
#include "documents/common/voucherprintouts.h"
#include "base/amountinwords.h"
#include "domain/documentchecks.h"
#include "base/cellvalues.h"
#include "base/formats.h"
#include "base/rights.h"
#include "platform/db/recordset.h"
#include "platform/ui/boxfilters.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowregistry.h"
#include "shell/parent.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSqlRecord>
#include <QTimer>

namespace meridex {

using namespace TradingWindowParts;

namespace {

// The voucher window is wider than a plain document window (DocumentWindow::WindowWidth): the
// settlement grid's columns and the totals under them need the room.
constexpr int VoucherWidth = 13800;

// A frame holding part of the window, placed in twips.
QFrame *frame(QWidget *window, int top, int height)
{
    auto *f = new QFrame(window);
    f->setFrameShape(QFrame::StyledPanel);
    placeTwips(f, 60, top, VoucherWidth - 120, height);
    return f;
}

} // namespace

// The constructor calls this to build the base class, before mKind exists, so it must work from
// its argument alone.
DocumentDescriptor CashBankWindow::descriptorOf(const CashBankKind &kind)
{
    DocumentDescriptor descriptor;
    descriptor.kind = kind.kind;
    descriptor.caption = QString::fromLatin1(kind.caption);
    descriptor.blankRows = 200;
    descriptor.windowRight = kind.openRight;
    descriptor.postRight = kind.postRight;
    descriptor.viewRight = kind.browseRight;
    descriptor.voucherAfterSave = SaveAndVoucher;
    return descriptor;
}

CashBankWindow::CashBankWindow(int kind, QWidget *parent)
    : DocumentWindow(descriptorOf(cashBankKind(kind)), parent), mKind(cashBankKind(kind))
{
    buildHeader();
    // A bank needs a second row for the cheque. The body therefore starts at 1800 + 840 + 60 =
    // 2700 twips for a bank and at 2320 for cash, and everything below is placed from there. Both
    // frames get the same top because setMode() shows one at a time.
    const int accountHeight = mKind.bank ? 840 : 460;
    buildAccountFrame(1800, accountHeight);
    const int body = 1800 + accountHeight + 60;
    buildPartyFrame(body);
    buildPettyFrame(body);
    auto *wordsCaption = caption(this, QStringLiteral("Amount in Words:"), 120, body + 4290, 1500);
    wordsCaption->setObjectName(QStringLiteral("AmtWordsLbl"));
    AmtWords = new QLabel(this);
    AmtWords->setWordWrap(true);
    placeTwips(AmtWords, 1620, body + 4290, VoucherWidth - 1740, 420);
    buildButtons(body + 4740);
    resize(sizeFromTwips(VoucherWidth, body + 4740 + 510));

    // The order is chained: each call begins with the box an earlier one ended on, so the optional
    // cheque boxes can be slotted in.
    setFocusOrder({DocNo, TrDate, EmpList, Desc, RecOpt[0], RecOpt[1], BankCode, BankAcc});
    if (ChqNo)
        setFocusOrder({BankAcc, ChqNo, ChqDt});
    if (ChqBank)
        setFocusOrder({ChqDt, ChqBank});
    // The chain goes on to the party from the last box the kind has: ChqBank on bank receipts,
    // ChqDt on bank payments, BankAcc on cash vouchers.
    QWidget *afterAccount = ChqBank ? ChqBank : ChqNo ? ChqDt : BankAcc;
    setFocusOrder({afterAccount, PartyCode, PartyAcc, AgingGrid, AdvTxt, Grid, CancelOption});

    // A user denied the cash and bank balances does not see the account's balance.
    const bool balances = parentWindow()->isAllowed(Rights::CashAndBankBalances);
    CBBalance->setVisible(balances);
    BalLbl[1]->setVisible(balances);

    // One print timer prints what the command asked for: the note or the voucher.
    PrintTimer->disconnect(this);
    // Without the disconnect, any slot of this window already joined to the timer would run as
    // well as printSaved().
    connect(PrintTimer, &QTimer::timeout, this, &CashBankWindow::printSaved);

    // setMode() shows, hides and totals the frames, so it can run only once they have been built.
    setMode(0);
    load();
}

CashBankWindow::~CashBankWindow() = default;

void CashBankWindow::buildHeader()
{
    Label2 = new QLabel(QString::fromLatin1(mKind.heading), this);
    Label2->setFont(twipsFont(QStringLiteral("Arial"), 14, true));
    placeTwips(Label2, 120, 90, 5000, 420);

    hideHeaderCaptions();
    caption(this, QStringLiteral("Serial No"), 120, 660, 1000);
    placeTwips(DocNo, 1140, 630, 1200, 315);
    caption(this, QStringLiteral("Date"), 2580, 660, 600);
    placeTwips(TrDate, 3120, 630, 1500, 315);
    caption(this, QStringLiteral("Employee Reference"), 4860, 660, 1700);
    placeTwips(EmpList, 6600, 630, 3000, 315);
    caption(this, QStringLiteral("Remarks"), 120, 1060, 1000);
    placeTwips(Desc, 1140, 1030, 8460, 315);
    placeTwips(CancelOption, 9840, 630, 1100, 285);
    placeTwips(PostPic, VoucherWidth - 1200, 420, 960, 960);
    // The box is hidden, not removed: values() still reads the posted state from it.
    PostOpt->hide();

    RecOpt[0] = new QRadioButton(mKind.partyOption(), this);
    placeTwips(RecOpt[0], 1140, 1440, 2600, 285);
    RecOpt[1] = new QRadioButton(mKind.pettyNature(), this);
    placeTwips(RecOpt[1], 3900, 1440, 2000, 285);
    // clicked is sent for the user's choice but not for setChecked(), so setMode() can check the
    // button without being called again.
    connect(RecOpt[0], &QRadioButton::clicked, this, [this] { setMode(0); });
    connect(RecOpt[1], &QRadioButton::clicked, this, [this] { setMode(1); });
}

void CashBankWindow::buildAccountFrame(int top, int height)
{
    // The boxes are children of the window, not of the frame, so the frame is lowered to keep it
    // from covering them.
    frame(this, top, height)->lower();
    const int row = top + 90;
    caption(this, mKind.accountCaption(), 180, row + 30, 1140);
    BankCode = box(this, 1380, row, 1200, 8);
    BankAcc = lockedBox(this, 2640, row, 5400);
    BankAcc->setAlignment(Qt::AlignLeft);
    BalLbl[1] = caption(this, QStringLiteral("Balance "), 8280, row + 30, 900);
    CBBalance = lockedBox(this, 9240, row, 2200);
    CBBalance->setFocusPolicy(Qt::NoFocus);
    // Cash kinds get none of these boxes and bank payments no ChqBank, so the other methods test
    // the pointers before use.
    if (mKind.bank) {
        const int second = row + 390;
        caption(this, QStringLiteral("Cheque No. "), 180, second + 30, 1140);
        ChqNo = box(this, 1380, second, 2000, 20);
        caption(this, QStringLiteral("Cheque Date "), 3540, second + 30, 1140);
        ChqDt = box(this, 4740, second, 1500, 20);
        selectAllOnFocus(ChqNo);
        selectAllOnFocus(ChqDt);
        if (mKind.receipt) {
            caption(this, QStringLiteral("Drawn On Bank "), 6420, second + 30, 1400);
            ChqBank = box(this, 7860, second, 3580, 100);
            selectAllOnFocus(ChqBank);
        }
    }

    AccCodeList = new PickList(this);
    new AccountEntry(BankCode, AccCodeList, accountPickSource({mKind.accountType()}),
                     QRect(1380, row + 330, 7680, 3000), BankAcc, &connection());
    // textChanged follows setText() as well as typing, so a code loaded from a stored voucher
    // refreshes the name and the balance in the same way.
    connect(BankCode, &QLineEdit::textChanged, this, &CashBankWindow::accountChanged);
}

void CashBankWindow::buildButtons(int top)
{
    CA = new QPushButton(QStringLiteral("New Account"), this);
    PrintBill[0] = new QPushButton(QStringLiteral("Print"), this);
    PrintBill[1] = new QPushButton(QStringLiteral("Voucher"), this);
    placeCommandRow({AddBttn, EditBttn, SaveBttn, CancelBttn, DelBttn, RetBttn, PrintBill[0],
                     PrintBill[1], CA, PrevBttn, NextBttn, PostBttn},
                    120, top, 60, [this](const QPushButton *button) {
                        return button == RetBttn                          ? 1700
                               : button == SaveBttn || button == CA       ? 1300
                               : button == PrevBttn || button == NextBttn ? 500
                                                                          : 1000;
                    });
    for (QPushButton *button : {CA, PrintBill[0], PrintBill[1]})
        addKindButton(button);
    connect(PrintBill[0], &QPushButton::clicked, this, [this] { saveCommand(SaveAndPrint); });
    connect(PrintBill[1], &QPushButton::clicked, this, [this] { saveCommand(SaveAndVoucher); });
    connect(CA, &QPushButton::clicked, this, &CashBankWindow::newAccount);
    // Ctrl+P prints the note from anywhere in the window, the grids included.
    auto *print = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this);
    print->setContext(Qt::WidgetWithChildrenShortcut);
    connect(print, &QShortcut::activated, this, [this] {
        // A cell still being edited is first committed to its row; if either grid refuses, nothing
        // is printed. Going through click() means that a disabled button also disables the
        // shortcut.
        if (AgingGrid->commitOpenEditor() && Grid->commitOpenEditor())
            PrintBill[0]->click();
    });
    connect(EditBttn, &QPushButton::clicked, this, &CashBankWindow::find);
}

void CashBankWindow::setMode(int mode)
{
    // mode indexes RecOpt, so it must be 0 or 1. Checking one button unchecks the other, as both
    // have the same parent.
    RecOpt[mode]->setChecked(true);
    PartyFrame->setVisible(mode == 0);
    PettyFrame->setVisible(mode == 1);
    if (mode == 0)
        TotalValue2();
    else
        DocumentTotals();
}

void CashBankWindow::accountChanged()
{
    bool loaded = false;
    // There are three outcomes. An account that is found fills in the name; with none found, the
    // name is cleared when loaded is set or the text is no whole number; otherwise the old name
    // stays.
    const RecordSet account = AccountEntry::findAccount(BankCode->text(), &loaded);
    if (account.isOpen())
        BankAcc->setText(account.value(QStringLiteral("AccName")).toString());
    else if (loaded || !Formats::wholeNumber(BankCode->text()))
        BankAcc->clear();
    // This comes last because showBalance() takes an empty name to mean that the code is no
    // account.
    showBalance(BankCode, BankAcc, CBBalance);
}

void CashBankWindow::showBalance(QLineEdit *code, QLineEdit *name, QLineEdit *balanceBox)
{
    // An account's balance over the year's documents that are not cancelled, posted or not;
    // "0.00" while the code is no account.
    QString error;
    const auto balance = AccountBalanceOfParty(connection(), scope(),
                                               name->text().isEmpty() ? QString() : code->text(),
                                               &error, BalanceDocuments::Uncancelled);
    // Without a balance the box says so and the tooltip carries the error. When there is no error,
    // the empty text removes the tooltip.
    balanceBox->setText(balance ? balance->text : QStringLiteral("not available"));
    balanceBox->setToolTip(error);
}

void CashBankWindow::partyChanged()
{
    bool loaded = false;
    const RecordSet account = AccountEntry::findAccount(PartyCode->text(), &loaded);
    if (account.isOpen()) {
        PartyAcc->setText(account.value(QStringLiteral("AccName")).toString());
        // A receipt's employee reference is the customer's account manager.
        if (mKind.receipt)
            showEmployee(account.value(QStringLiteral("EmpID")).toLongLong());
        QString error;
        // side() asks for the customer's receivables on a receipt and for the vendor's payables on
        // a payment.
        const auto items = CountingRules::openItems(
            connection(), scope(), mKind.side(), Formats::wholeNumber(PartyCode->text()), &error);
        if (items)
            OpenInvoicesRst = *items;
        else
            Messages::critical(this,
                               QStringLiteral("The open invoices could not be read.\n") + error,
                               QString::fromLatin1(mKind.caption));
    } else if (loaded || !Formats::wholeNumber(PartyCode->text())) {
        PartyAcc->clear();
        if (mKind.receipt)
            showEmployee(0);
    }
    showBalance(PartyCode, PartyAcc, PartyBal);
}

void CashBankWindow::clearKindHeader()
{
    // The list holds null for the boxes this kind lacks. Clearing a BankCode that held text also
    // runs accountChanged().
    for (QLineEdit *box : {PartyCode, PartyAcc, BankCode, BankAcc, ChqNo, ChqDt, ChqBank}) {
        if (box)
            box->clear();
    }
    AdvTxt->setText(QStringLiteral("0.00"));
}

void CashBankWindow::afterNewDocument()
{
    TotalValue2();
    showWords();
}

void CashBankWindow::fillKindHeader(const QSqlRecord &header)
{
    // The mode is recognised by the Nature text that header() wrote. A text that matches neither
    // leaves the mode as it is.
    const QString nature = header.value(QStringLiteral("Nature")).toString();
    if (nature == mKind.partyNature()) {
        setMode(0);
        PartyCode->setText(header.value(QStringLiteral("PartyCode")).toString());
    } else if (nature == mKind.pettyNature()) {
        setMode(1);
        PartyCode->clear();
    }
    // PartyCode2 holds the money account. Its name is not taken from the header but looked up by
    // accountChanged().
    BankCode->setText(header.value(QStringLiteral("PartyCode2")).toString());
    if (ChqNo) {
        ChqNo->setText(header.value(QStringLiteral("D1")).toString());
        ChqDt->setText(header.value(QStringLiteral("D1Date")).toString());
    }
    if (ChqBank)
        ChqBank->setText(header.value(QStringLiteral("text4")).toString());
    // The stored employee, not the customer's account manager the party code proposed.
    showEmployee(header.value(QStringLiteral("EmpID")).toLongLong());
    // The stored Balance is the advance that header() took from the totals; the format puts a
    // negative one in brackets.
    AdvTxt->setText(Formats::format(header.value(QStringLiteral("Balance")).toDouble(),
                                    QStringLiteral("#0.00; (#0.00)")));
}

CashBankVoucher::Values CashBankWindow::values() const
{
    CashBankVoucher::Values v;
    v.kind = mKind.kind;
    v.petty = RecOpt[1]->isChecked();
    // A loaded number of 0 stands for a new voucher and leaves tranNo unset.
    if (loadedTranNo())
        v.tranNo = loadedTranNo();
    v.docNo = Formats::wholeNumber(DocNo->text()).value_or(0);
    v.date = TrDate->date();
    v.empId = chosenEmployee();
    v.desc = Desc->text();
    if (ChqNo) {
        v.chqNo = ChqNo->text();
        v.chqDt = ChqDt->text();
    }
    if (ChqBank)
        v.chqBank = ChqBank->text();
    v.accountCode = BankCode->text();
    v.accountName = BankAcc->text();
    v.partyCode = PartyCode->text();
    v.partyName = PartyAcc->text();
    v.advanceText = AdvTxt->text();
    // Blank rows are copied as well, so that an index in v.rows is also the row in the grid;
    // checkDocument() relies on this when it goes to focusLine.
    for (int row = 0; row < AgingTran->rowCount(); ++row)
        v.rows << settlementRow(row);
    for (int row = 0; row < SubTran->rowCount(); ++row) {
        CashBankVoucher::PettyLine line;
        line.serial = SubTran->key(row);
        const QVariant code = SubTran->value(row, QStringLiteral("AccCode"));
        // A null or empty code leaves accCode unset, which marks the line as blank for the save.
        // Converted without this test, it would become account 0.
        if (!code.isNull() && !code.toString().isEmpty())
            line.accCode = code.toLongLong();
        line.accName = SubTran->value(row, QStringLiteral("AccName")).toString();
        line.desc = SubTran->value(row, QStringLiteral("Desc"));
        // The amount is taken from the side that pettyAccountLine() writes: Credit on a receipt,
        // Debit on a payment.
        const QVariant amount =
            SubTran->value(row, mKind.receipt ? QStringLiteral("Credit") : QStringLiteral("Debit"));
        if (const std::optional<double> number = Formats::numberOf(amount))
            line.amount = *number;
        v.lines << line;
    }
    v.posted = PostOpt->isChecked();
    v.cancelled = CancelOption->isChecked();
    return v;
}

SaveCheck CashBankWindow::checkDocument(const DocumentInputs &inputs)
{
    const SaveCheck check = CashBankVoucher::check(connection(), values(), inputs);
    if (check.focusLine >= 0) {
        AgingGrid->setCurrentIndex(AgingTran->index(check.focusLine, 0));
        AgingGrid->setFocus();
    }
    return check;
}

std::optional<SavedDocument> CashBankWindow::saveDocument(const SaveContext &context,
                                                          QString *error)
{
    // The controls are read once, so mSavedPetty tells the mode of the voucher actually written.
    // printSaved() needs it later for the note.
    const CashBankVoucher::Values voucher = values();
    const std::optional<SavedDocument> saved =
        CashBankVoucher::save(connection(), voucher, context, error);
    if (saved)
        mSavedPetty = voucher.petty;
    return saved;
}

QString CashBankWindow::deleteRefusal(qint64 tranNo)
{
    return CashBankVoucher::deleteRefusal(connection(), tranNo);
}

bool CashBankWindow::removeDocument(qint64 tranNo, QString *refusal, QString *error)
{
    return CashBankVoucher::remove(connection(), tranNo, refusal, error);
}

QWidget *CashBankWindow::boxNamedBy(const QString &refusal) const
{
    // Refusals are matched by their whole text: account() called with an empty name yields the
    // message for a missing account, and the cursor's place is then the code box.
    if (refusal == CashBankChecks::account(mKind, QString()))
        return BankCode;
    return DocumentWindow::boxNamedBy(refusal);
}

QWidget *CashBankWindow::partyBox() const
{
    return PartyCode;
}

void CashBankWindow::runAfterSave(int afterSave)
{
    // For a note, the new document has to wait until printSaved() has printed the saved voucher.
    if (afterSave == SaveAndPrint)
        PrintTimer->start();
    else
        NewDocument();
}

void CashBankWindow::printSaved()
{
    // The timer is stopped first so that it cannot fire again while the printout is being handled.
    PrintTimer->stop();
    if (AfterSave == SaveAndPrint)
        printReceiptNote(this, mKind.kind, SavedTranNo, mSavedPetty);
    else
        printDocumentVoucher(this, mKind.kind, SavedTranNo);
    NewDocument();
}

void CashBankWindow::newAccount()
{
    if (!parentWindow()->checkRight(Rights::ChartOfAccounts))
        return;
    parentWindow()->openWindow(QStringLiteral("ModifyAccounts"), WindowKind::Modal);
}

void CashBankWindow::find()
{
    // This window is both the hand-over and the parent, so a chosen voucher comes back here,
    // unlike in openCashBankSearch(), which finds the window by name. exec() returns only when the
    // search is closed, so it can live on the stack.
    DocumentSearch search(cashBankSearch(mKind), this, this);
    search.exec();
}

} // namespace meridex
