/*
 * Puts the general journal voucher on screen, a grid of account lines with its totals, difference
 * and amount in words below, and passes checking, saving and deleting on to JournalVoucher. The
 * constructor builds the controls and calls load() last. checkDocument() and saveDocument() each
 * gather the screen afresh through values(). That function takes the totals from the text boxes
 * DocumentTotals() fills, so DocumentTotals() must have run since the last change to the lines.
 */
#include "documents/journal/generaljournal.h"
#include "base/rights.h"

#include "documents/common/accountlinegrid.h"
#include "documents/common/documentlines.h"
#include "documents/journal/findgjv.h"
#include "documents/common/linegrid.h"
#include "documents/common/tradingwindowparts.h"
#include "base/amountinwords.h"
#include "domain/documentchecks.h"
#include "base/formats.h"
#include "documents/journal/journalvoucher.h"
#include "platform/ui/columntotals.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowregistry.h"
#include "shell/parent.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace meridex {

namespace {

// The constant exists only for its initialiser, which registers the window under its name at
// program start, so that it can be opened by that name.
const bool registeredGeneralJournal = WindowRegistry::add(
    QStringLiteral("GeneralJournal"), WindowKind::Child, [] { return new GeneralJournal; });

} // namespace

// Called while the base window is being constructed, so it must not use any member of the window.
DocumentDescriptor GeneralJournal::journalDescriptor()
{
    DocumentDescriptor descriptor;
    descriptor.kind = JournalVoucher::Kind;
    descriptor.caption = QStringLiteral("General Journal Voucher");
    // The constructor reads this back through descriptor() to size the line grid.
    descriptor.blankRows = 100;
    descriptor.windowRight = Rights::GeneralJournalVouchers;
    descriptor.postRight = Rights::PostGeneralJournalVouchers;
    descriptor.voucherAfterSave = SaveAndVoucher;
    // No to the re-post question saves the stored voucher again, and the Voucher button
    // prints it.
    descriptor.repostNoSavesAgain = {SaveAndNew, SaveAndVoucher};
    descriptor.viewRight = Rights::BrowseGeneralJournalVouchers;
    return descriptor;
}

GeneralJournal::GeneralJournal(QWidget *parent) : DocumentWindow(journalDescriptor(), parent)
{
    Heading = new QLabel(QStringLiteral("GENERAL JOURNAL VOUCHER"), this);
    Heading->setFont(twipsFont(QStringLiteral("Arial"), 14, true));
    placeTwips(Heading, 120, 90, 6000, 420);

    // mLines supplies both the line data and the grid. SubTran, Grid, AccCodeList and IListTimer
    // are shortcuts to its parts, not objects created separately here.
    mLines = new AccountLineGrid(descriptor().blankRows, &connection(), this);
    SubTran = mLines->lines();
    Grid = mLines->grid();
    placeTwips(Grid, 120, BodyTop, 11400, 4560);
    AccCodeList = Grid->pickList();
    IListTimer = Grid->IListTimer;
    // Joins the lines, the query they are read with and the grid that shows them; this has to be
    // done before load() below.
    addLines(SubTran, AccountLineGrid::linesSql(), Grid);

    auto *totals = new QLabel(QStringLiteral("Totals"), this);
    totals->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    placeTwips(totals, 7200, 6150, 800, 285);
    DTot = AccountLineGrid::totalBox(this, 8340, 6120);
    CTot = AccountLineGrid::totalBox(this, 9860, 6120);
    // The totals lie under their columns, the caption under the description before them.
    auto *underColumns = new ColumnTotals(Grid);
    underColumns->add(totals, AccountLineGrid::DescColumn);
    underColumns->add(DTot, AccountLineGrid::DebitColumn);
    underColumns->add(CTot, AccountLineGrid::CreditColumn);
    DiffLbl = new QLabel(this);
    placeTwips(DiffLbl, 120, 6150, 6900, 285);
    auto *wordsCaption = new QLabel(QStringLiteral("Amount in Words:"), this);
    placeTwips(wordsCaption, 120, 6600, 1500, 285);
    AmtWords = new QLabel(this);
    AmtWords->setWordWrap(true);
    placeTwips(AmtWords, 1620, 6600, 9900, 570);

    // Voucher takes 9780 to 10780 and New Account 10840 to 12040, which fits the window's width of
    // 12200 set below.
    const int buttonsLeft = 9780;
    PrintBill = new QPushButton(QStringLiteral("Voucher"), this);
    placeTwips(PrintBill, buttonsLeft, ButtonsTop, 1000, 390);
    CA = new QPushButton(QStringLiteral("New Account"), this);
    placeTwips(CA, buttonsLeft + 1060, ButtonsTop, 1200, 390);
    addKindButton(CA);
    addKindButton(PrintBill);
    resize(sizeFromTwips(12200, WindowHeight));

    // Printing goes through the save command, so the button does not print the screen directly.
    connect(PrintBill, &QPushButton::clicked, this, [this] { saveCommand(SaveAndVoucher); });
    connect(CA, &QPushButton::clicked, this, &GeneralJournal::newAccount);
    connect(EditBttn, &QPushButton::clicked, this, &GeneralJournal::find);

    // Comes last because the grid and the total boxes must exist by then. By this point the base
    // constructor has finished, so virtual functions called from load() reach this class's
    // versions.
    load();
}

GeneralJournal::~GeneralJournal() = default;

// Refreshes everything below the grid from one reading of the line totals, so the boxes and the
// difference agree with each other.
void GeneralJournal::DocumentTotals()
{
    const AccountLineGrid::Totals totals = mLines->totals();
    DTot->setText(totals.debit);
    CTot->setText(totals.credit);
    // The words are made from the debit box, which must therefore be filled first. They follow the
    // debit side even while the credits still differ.
    AmtWords->setText(
        shownDocumentWords(session().CurrencyName, Formats::parseNumber(DTot->text())));
    DiffLbl->setText(totals.difference(session().CurrencySymbol));
}

JournalVoucher::Values GeneralJournal::values() const
{
    JournalVoucher::Values values;
    // A new voucher leaves tranNo at its default; only a loaded one passes on its number.
    if (!NewRec)
        values.tranNo = loadedTranNo();
    values.header = commonHeader();
    // The totals go over as the text shown, not added up again from the lines.
    values.debitTotalText = DTot->text();
    values.creditTotalText = CTot->text();
    // Rows are taken in grid order, and blank ones are not left out here.
    for (int row = 0; row < SubTran->rowCount(); ++row) {
        // The order must match the members of JournalVoucher's line type. Debit and Credit come
        // from the same function, so swapping them would still compile and would turn the entry
        // round. The key goes along with each row's values.
        values.lines.append({SubTran->key(row), SubTran->value(row, QStringLiteral("AccCode")),
                             SubTran->value(row, QStringLiteral("AccName")),
                             SubTran->value(row, QStringLiteral("Desc")),
                             SubTran->value(row, QStringLiteral("Debit")),
                             SubTran->value(row, QStringLiteral("Credit"))});
    }
    return values;
}

SaveCheck GeneralJournal::checkDocument(const DocumentInputs &inputs)
{
    return JournalVoucher::check(connection(), values(), inputs);
}

std::optional<SavedDocument> GeneralJournal::saveDocument(const SaveContext &context,
                                                          QString *error)
{
    // The screen is read again instead of reusing what checkDocument() read, so a change made to
    // the controls in between would be saved.
    return JournalVoucher::save(connection(), values(), context, error);
}

QString GeneralJournal::deleteRefusal(qint64 tranNo)
{
    // Deletion works from the voucher's number alone, here and in removeDocument(), so unsaved
    // changes in the grid play no part.
    return JournalVoucher::deleteRefusal(connection(), tranNo);
}

bool GeneralJournal::removeDocument(qint64 tranNo, QString *refusal, QString *error)
{
    return JournalVoucher::remove(connection(), tranNo, refusal, error);
}

void GeneralJournal::newAccount()
{
    // Without the chart of accounts right the function ends here and no window is opened.
    if (!parentWindow()->checkRight(Rights::ChartOfAccounts))
        return;
    // The account window is opened by its registered name, which must match exactly, as the
    // compiler cannot check it.
    parentWindow()->openWindow(QStringLiteral("ModifyAccounts"), WindowKind::Modal);
}

void GeneralJournal::find()
{
    // This window is passed twice, once to take over the voucher found and once as the parent. The
    // search lives on the stack, which works because exec() returns only when it is closed.
    FindGJV search(this, this);
    search.exec();
}

} // namespace meridex
