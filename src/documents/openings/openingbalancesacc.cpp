/*
 * Shows and edits the account lines of the year's opening document, held in SubTran until a save
 * passes them to OpeningAccounts. The constructor counts the accounts, builds the grid to that
 * size, then loads the lines and totals. For a customer or vendor line it opens a modal window
 * that reads the line through currentParty() and reports back through partySaved(). Printing saves
 * first and then runs in printStep() from a timer, so the print-out is drawn from stored lines.
 */
#include "documents/openings/openingbalancesacc.h"

#include "documents/common/accountlinegrid.h"
#include "documents/common/documentlines.h"
#include "documents/common/linegrid.h"
#include "documents/common/printouts.h"
#include "documents/openings/openingaccounts.h"
#include "documents/openings/openingprintouts.h"
#include "platform/report/printheading.h"
#include "platform/report/queryrows.h"
#include "platform/report/shapedcheck.h"
#include "platform/report/report.h"
#include "platform/report/reportdata.h"
#include "base/rights.h"
#include "platform/ui/columntotals.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowregistry.h"
#include "shell/parent.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace meridex {

namespace {

// The initialiser runs at program start and enters the window under its name, so openWindow() can
// create it without other code knowing this class. The constant itself is not read.
const bool registeredOpeningBalancesAcc = WindowRegistry::add(
    QStringLiteral("OpeningBalancesAcc"), WindowKind::Child, [] { return new OpeningBalancesAcc; });

// Room for new lines beyond one per account: with 120 accounts the grid gets 620 rows.
constexpr int BlankRowsOverAccounts = 500;

} // namespace

OpeningBalancesAcc::OpeningBalancesAcc(QWidget *parent)
    : OpeningLinesWindow({QStringLiteral("Accounts Opening Balances"),
                          QStringLiteral("ACCOUNTS OPENING BALANCES"), QStringLiteral("AccName"),
                          QStringLiteral("OpeningFYAcc")},
                         parent)
{
    auto *searchCaption = new QLabel(QStringLiteral("Search Account"), this);
    placeTwips(searchCaption, 120, 630, 1380, 285);
    placeTwips(SearchBox, 1560, 600, 3600, 315);
    placeTwips(FindBttn, 5280, 570, 1200, 390);

    QString error;
    // When the count fails the window still opens, with 0 accounts and so 500 blank rows. The
    // failure is told further down, once the controls are built.
    const std::optional<int> accounts =
        OpeningAccounts::accountCount(parentWindow()->MDXconn, &error);
    mAccounts = accounts.value_or(0);
    mLines = new AccountLineGrid(mAccounts + BlankRowsOverAccounts, &parentWindow()->MDXconn, this);
    // The grid and its lines have to be taken over before anything below uses Grid or SubTran, and
    // before reload() fills them.
    takeLines(mLines->lines(), mLines->grid());
    placeTwips(Grid, 120, 1050, 11400, 5280);
    AccCodeList = mLines->pickList();
    IListTimer = Grid->IListTimer;

    DiffLbl = new QLabel(this);
    placeTwips(DiffLbl, 120, 6480, 6900, 285);
    auto *totals = new QLabel(QStringLiteral("Totals"), this);
    placeTwips(totals, 7200, 6480, 800, 285);
    totals->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    DTot = AccountLineGrid::totalBox(this, 8340, 6450);
    CTot = AccountLineGrid::totalBox(this, 9860, 6450);
    // Ties the caption and both total boxes to their grid columns, so that each sum stands under
    // the column it adds up.
    auto *underColumns = new ColumnTotals(Grid);
    underColumns->add(totals, AccountLineGrid::DescColumn);
    underColumns->add(DTot, AccountLineGrid::DebitColumn);
    underColumns->add(CTot, AccountLineGrid::CreditColumn);

    const int top = 6960;
    CA = new QPushButton(QStringLiteral("New Account"), this);
    PInvoices = new QPushButton(QStringLiteral("Customer Pending Invoices"), this);
    PBills = new QPushButton(QStringLiteral("Vendor Pending Invoices"), this);
    placeCommandRow({{CA, 1260},
                     {PInvoices, 2220},
                     {PBills, 2100},
                     {ImportBal, 1500},
                     {SaveBttn, 1260},
                     {CancelBttn, 900},
                     {DelBttn, 900},
                     {PrintBill, 840}},
                    120, top, 60);
    resize(sizeFromTwips(11760, 7560));

    connect(PInvoices, &QPushButton::clicked, this, [this] { openItems(true); });
    connect(PBills, &QPushButton::clicked, this, [this] { openItems(false); });
    connect(CA, &QPushButton::clicked, this, &OpeningBalancesAcc::newAccount);
    connect(PrintBill, &QPushButton::clicked, this, &OpeningBalancesAcc::print);
    connect(PrintTimer, &QTimer::timeout, this, &OpeningBalancesAcc::printStep);

    if (!accounts)
        countFailed(QStringLiteral("The accounts"), error);
    // Loading waits until here because readLines() needs mAccounts and the grid, and because a
    // base class constructor could not reach this class's override of it.
    reload();
    TotalValue();
    showFirstRow();
}

OpeningBalancesAcc::~OpeningBalancesAcc() = default;

// Asks for the same number of blank rows as the constructor did, so a reload leaves the grid at
// its size.
bool OpeningBalancesAcc::readLines(QString *error)
{
    return showStoredLines(mAccounts + BlankRowsOverAccounts, AccountLineGrid::linesSql(),
                           {mTranNo}, error);
}

bool OpeningBalancesAcc::writeLines(QString *error)
{
    // Hands over every row, the blank ones included; OpeningAccounts::lineSet() drops those
    // without an account. The key goes along so that a stored line is updated instead of added
    // anew.
    QList<OpeningAccounts::Line> lines;
    for (int row = 0; row < SubTran->rowCount(); ++row) {
        lines.append({SubTran->key(row), SubTran->value(row, QStringLiteral("AccCode")),
                      SubTran->value(row, QStringLiteral("AccName")),
                      SubTran->value(row, QStringLiteral("Debit")),
                      SubTran->value(row, QStringLiteral("Credit"))});
    }
    return OpeningAccounts::save(parentWindow()->MDXconn, mTranNo, lines, error);
}

bool OpeningBalancesAcc::removeLines(QString *error)
{
    return OpeningAccounts::remove(parentWindow()->MDXconn, mTranNo, error);
}

QList<QPushButton *> OpeningBalancesAcc::saveButtons() const
{
    return {CA, PBills, PInvoices, SaveBttn, CancelBttn, DelBttn, PrintBill};
}

QList<QPushButton *> OpeningBalancesAcc::importButtons() const
{
    return {CA, SaveBttn, CancelBttn, PrintBill, ImportBal};
}

void OpeningBalancesAcc::TotalValue()
{
    const AccountLineGrid::Totals totals = mLines->totals();
    DTot->setText(totals.debit);
    CTot->setText(totals.credit);
    DiffLbl->setText(totals.difference(QStringLiteral("Rs.")));
}

// The row, key and code are taken together because the modal window needs all three: the code for
// the party, the key for the stored line and the row for partySaved() to write back to. A row
// without an account counts as no party.
std::optional<OpeningBalancesAcc::PartyLine> OpeningBalancesAcc::currentParty() const
{
    const QModelIndex current = Grid->currentIndex();
    if (!current.isValid())
        return std::nullopt;
    const int row = current.row();
    const QVariant code = SubTran->value(row, QStringLiteral("AccCode"));
    if (code.isNull() || code.toString().isEmpty())
        return std::nullopt;
    return PartyLine{row, mTranNo, code.toLongLong(),
                     SubTran->value(row, QStringLiteral("AccName")).toString(), SubTran->key(row)};
}

// The items and the line are already stored, so this only brings the grid into step. Taking over
// the serial matters for a line that was new: without it the next save would add the account a
// second time. For invoices totalling 500 the line shows debit 500 and an empty credit.
void OpeningBalancesAcc::partySaved(int row, qint64 serial, double total, bool debit)
{
    SubTran->setValue(row, QStringLiteral("Serial"), serial);
    SubTran->setValue(row, QStringLiteral("TranNo"), mTranNo);
    SubTran->setValue(row, QStringLiteral("Debit"), debit ? QVariant(total) : QVariant());
    SubTran->setValue(row, QStringLiteral("Credit"), debit ? QVariant() : QVariant(total));
    TotalValue();
}

void OpeningBalancesAcc::openItems(bool invoices)
{
    // An account still being typed is not in SubTran yet; committing the editor first lets
    // currentParty() see it.
    Grid->commitOpenEditor();
    const std::optional<PartyLine> party = currentParty();
    if (!party)
        return;
    const QString code = QString::number(party->code);
    // The kind of account is read from the front of its code: 12001001 passes as a customer, while
    // 32001001, the accumulated profit, gets the message. Bills are tested the same way against
    // 210.
    if (invoices && !code.startsWith(QStringLiteral("120"))) {
        Messages::inform(this,
                         QStringLiteral("You can only give pending sale invoices for a customer."),
                         QStringLiteral("Select a Customer"));
        return;
    }
    if (!invoices && !code.startsWith(QStringLiteral("210"))) {
        Messages::inform(
            this, QStringLiteral("You can only give pending purchase invoices for a vendor."),
            QStringLiteral("Select a Vendor"));
        return;
    }
    // The window is not given the party; it is opened by name and asks this window for the current
    // line.
    parentWindow()->openWindow(invoices ? QStringLiteral("OBInvoices") : QStringLiteral("OBBills"),
                               WindowKind::Modal);
}

void OpeningBalancesAcc::newAccount()
{
    if (!parentWindow()->checkRight(Rights::ChartOfAccounts))
        return;
    parentWindow()->openWindow(QStringLiteral("ModifyAccounts"), WindowKind::Modal);
}

void OpeningBalancesAcc::print()
{
    // The print-out reads the database and not the grid, so nothing is printed unless the save
    // wrote.
    if (!SaveBalances())
        return;
    PrintTimer->start();
}

// The print step, once after a save that wrote: AOB streams the lines as AccOB is laid out; the
// print-out releases AOB when it ends.
void OpeningBalancesAcc::printStep()
{
    PrintTimer->stop();
    // Lets go of the data of an earlier print before a new query is opened.
    AOB.reset();
    const ShapedQuery query =
        OpeningPrintOuts::accountsData({session().FYID, session().CompanyID}, mTranNo);
    QString error;
    // The query is tried first, so that an error is shown as a message and no print-out opens.
    if (!shapedQueryRuns(connection(), query, &error)) {
        Messages::critical(this, error, windowTitle());
        return;
    }
    AOB = shapedReportData(connection(), query);
    Report report;
    OpeningPrintOuts::defineAccounts(report, PrintOuts::heading(), session().FYStart);
    // The release is tied to the end of the print-out because the report goes on reading AOB after
    // this method has returned.
    setPrintData(report, AOB, [this] { AOB.reset(); });
    PrintOuts::show(report, this);
}

} // namespace meridex
