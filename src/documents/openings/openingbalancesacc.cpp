#include "documents/openings/openingbalancesacc.h"

#include "documents/common/accountlinegrid.h"
#include "documents/common/documentlines.h"
#include "documents/common/linegrid.h"
#include "documents/openings/openingaccounts.h"
#include "domain/rights.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowregistry.h"
#include "shell/navigation.h"
#include "shell/parent.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

namespace meridex {

namespace {

const bool registered = WindowRegistry::add(QStringLiteral("OpeningBalancesAcc"), WindowKind::Child,
                                            [] { return new OpeningBalancesAcc; });

constexpr int BlankRowsOverAccounts = 500;


QPushButton *button(QWidget *window, const QString &caption, int left, int top, int width)
{
    auto *button = new QPushButton(caption, window);
    placeTwips(button, left, top, width, 390);
    return button;
}

} // namespace

OpeningBalancesAcc::OpeningBalancesAcc(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Accounts Opening Balances"));
    Heading = new QLabel(QStringLiteral("ACCOUNTS OPENING BALANCES"), this);
    Heading->setFont(twipsFont(QStringLiteral("Arial"), 14, true));
    placeTwips(Heading, 120, 90, 6000, 420);

    TranNo = new QLineEdit(this);
    TranNo->hide();

    auto *searchCaption = new QLabel(QStringLiteral("Search Account"), this);
    placeTwips(searchCaption, 120, 630, 1380, 285);
    SearchBox = new QLineEdit(this);
    placeTwips(SearchBox, 1560, 600, 3600, 315);
    FindBttn = button(this, QStringLiteral("Find Next"), 5280, 570, 1200);

    QString error;
    mAccounts = OpeningAccounts::accountCount(parentWindow()->MDXconn, &error).value_or(0);
    mLines = new AccountLineGrid(mAccounts + BlankRowsOverAccounts, &parentWindow()->MDXconn, this);
    SubTran = mLines->lines();
    Grid = mLines->grid();
    Grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    placeTwips(Grid, 120, 1050, 11400, 5280);
    AccCodeList = mLines->pickList();
    IListTimer = Grid->IListTimer;

    DiffLbl = new QLabel(this);
    placeTwips(DiffLbl, 120, 6480, 6900, 285);
    auto *totals = new QLabel(QStringLiteral("Totals"), this);
    placeTwips(totals, 7200, 6480, 800, 285);
    DTot = AccountLineGrid::totalBox(this, 8340, 6450);
    CTot = AccountLineGrid::totalBox(this, 9860, 6450);

    const int top = 6960;
    CA = button(this, QStringLiteral("New Account"), 120, top, 1260);
    PInvoices = button(this, QStringLiteral("Customer Pending Invoices"), 1440, top, 2220);
    PBills = button(this, QStringLiteral("Vendor Pending Invoices"), 3720, top, 2100);
    ImportBal = button(this, QStringLiteral("Import Balances"), 5880, top, 1500);
    SaveBttn = button(this, QStringLiteral("Save (Ctrl+S)"), 7440, top, 1260);
    CancelBttn = button(this, QStringLiteral("Cancel"), 8760, top, 900);
    DelBttn = button(this, QStringLiteral("Delete"), 9720, top, 900);
    PrintBill = button(this, QStringLiteral("Print"), 10680, top, 840);
    resize(sizeFromTwips(11760, 7560));

    PrintTimer = new QTimer(this);
    PrintTimer->setSingleShot(true);
    PrintTimer->setInterval(1000);

    connect(Grid, &LineGrid::amountsChanged, this, &OpeningBalancesAcc::TotalValue);
    connect(SaveBttn, &QPushButton::clicked, this, &OpeningBalancesAcc::SaveBalances);
    connect(CancelBttn, &QPushButton::clicked, this, &OpeningBalancesAcc::cancelCommand);
    connect(DelBttn, &QPushButton::clicked, this, &OpeningBalancesAcc::deleteCommand);
    connect(SearchBox, &QLineEdit::textEdited, this, &OpeningBalancesAcc::searchTyped);
    connect(FindBttn, &QPushButton::clicked, this, &OpeningBalancesAcc::findNext);
    connect(PInvoices, &QPushButton::clicked, this, [this] { openItems(true); });
    connect(PBills, &QPushButton::clicked, this, [this] { openItems(false); });
    connect(CA, &QPushButton::clicked, this, &OpeningBalancesAcc::newAccount);
    connect(ImportBal, &QPushButton::clicked, this, &OpeningBalancesAcc::importBalances);
    connect(PrintBill, &QPushButton::clicked, this, &OpeningBalancesAcc::print);
    connect(PrintTimer, &QTimer::timeout, this, &OpeningBalancesAcc::printStep);
    auto *save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    save->setContext(Qt::WidgetWithChildrenShortcut);
    connect(save, &QShortcut::activated, this, [this] {
        if (SaveBttn->isEnabled())
            SaveBalances();
    });

    load();
}

OpeningBalancesAcc::~OpeningBalancesAcc() = default;

Parent *OpeningBalancesAcc::parentWindow() const
{
    return Parent::instance();
}

void OpeningBalancesAcc::load()
{
    Parent *parent = parentWindow();
    QString error;
    const std::optional<qint64> tranNo =
        OpeningAccounts::openingDocument(parent->MDXconn, {parent->FYID, parent->CompanyID}, &error);
    mTranNo = tranNo.value_or(0);
    TranNo->setText(mTranNo > 0 ? QString::number(mTranNo) : QString());
    if (!tranNo)
        Messages::critical(this, error, windowTitle());
    else if (!readLines(&error))
        Messages::critical(this, error, windowTitle());
    TotalValue();
    if (SubTran->rowCount() > 0)
        Grid->setCurrentIndex(SubTran->index(0, 0));
}

bool OpeningBalancesAcc::readLines(QString *error)
{
    SubTran->setBlankRows(mAccounts + BlankRowsOverAccounts);
    if (mTranNo <= 0) {
        SubTran->clear();
        return true;
    }
    const auto rows = SubTran->fetch(parentWindow()->MDXconn, AccountLineGrid::linesSql(), {mTranNo},
                                     error);
    if (!rows)
        return false;
    SubTran->setRows(*rows);
    return true;
}

void OpeningBalancesAcc::TotalValue()
{
    const AccountLineGrid::Totals totals = mLines->totals();
    DTot->setText(totals.debit);
    CTot->setText(totals.credit);
    DiffLbl->setText(totals.difference(QStringLiteral("Rs.")));
}

void OpeningBalancesAcc::showGrid(bool attached)
{
    if (!attached)
        Grid->discardOpenEditor();
    Grid->setEnabled(attached);
}

void OpeningBalancesAcc::setButtonsEnabled(bool enabled)
{
    for (QPushButton *button : {CA, PBills, PInvoices, SaveBttn, CancelBttn, DelBttn, PrintBill})
        button->setEnabled(enabled);
}

bool OpeningBalancesAcc::SaveBalances()
{
    if (!Grid->commitOpenEditor())
        return false;
    setButtonsEnabled(false);
    showGrid(false);
    QList<OpeningAccounts::Line> lines;
    for (int row = 0; row < SubTran->rowCount(); ++row) {
        lines.append({SubTran->key(row), SubTran->value(row, QStringLiteral("AccCode")),
                      SubTran->value(row, QStringLiteral("AccName")),
                      SubTran->value(row, QStringLiteral("Debit")),
                      SubTran->value(row, QStringLiteral("Credit"))});
    }
    QString error;
    bool saved = OpeningAccounts::save(parentWindow()->MDXconn, mTranNo, lines, &error);
    if (!saved)
        Messages::inform(this, error, QStringLiteral("Cannot Save"));
    else if (!readLines(&error))
        Messages::critical(this, error, windowTitle());
    setButtonsEnabled(true);
    showGrid(true);
    if (saved && SubTran->rowCount() > 0)
        Grid->setCurrentIndex(SubTran->index(0, 0));
    return saved;
}

void OpeningBalancesAcc::cancelCommand()
{
    showGrid(false);
    QString error;
    if (!readLines(&error))
        Messages::critical(this, error, windowTitle());
    if (SubTran->rowCount() > 0)
        Grid->setCurrentIndex(SubTran->index(0, 0));
    TotalValue();
    showGrid(true);
}

void OpeningBalancesAcc::deleteCommand()
{
    if (Messages::show(this, QStringLiteral("Are you sure, you want to delete opening balances?"),
                       QStringLiteral("Delete Confirmation"), Messages::Icon::None,
                       Messages::Buttons::YesNo)
        != Messages::Answer::Yes)
        return;
    QString error;
    if (!OpeningAccounts::remove(parentWindow()->MDXconn, mTranNo, &error)) {
        Messages::inform(this, error, QStringLiteral("Cannot Delete"));
        return;
    }
    // The grid shows no lines until Cancel reads the (now empty) document again; the deleted
    // lines are gone from memory too, so that no later save writes them back.
    Grid->discardOpenEditor();
    SubTran->setBlankRows(0);
    SubTran->setRows({});
}

bool OpeningBalancesAcc::mayDropEdits()
{
    Grid->commitOpenEditor();
    if (!SubTran->changed())
        return true;
    switch (Messages::show(this, QStringLiteral("Do you want to save the changes?"),
                           QStringLiteral("Save Confirmation"), Messages::Icon::Question,
                           Messages::Buttons::YesNoCancel)) {
    case Messages::Answer::Yes:
        return SaveBalances();
    case Messages::Answer::No:
        return true;
    default:
        return false;
    }
}

void OpeningBalancesAcc::reloadForSearch()
{
    if (!mayDropEdits())
        return;
    QString error;
    if (!readLines(&error))
        Messages::critical(this, error, windowTitle());
    SearchBox->clear();
    TotalValue();
}

void OpeningBalancesAcc::searchTyped(const QString &text)
{
    if (SubTran->rowCount() == 0)
        return;
    if (text.isEmpty()) {
        reloadForSearch();
        return;
    }
    for (int row = 0; row < SubTran->rowCount(); ++row) {
        if (SubTran->value(row, QStringLiteral("AccName")).toString().contains(text, Qt::CaseInsensitive)) {
            Grid->setCurrentIndex(SubTran->index(row, AccountLineGrid::NameColumn));
            return;
        }
    }
    Grid->setCurrentIndex({});
}

void OpeningBalancesAcc::findNext()
{
    if (SubTran->rowCount() == 0)
        return;
    const QString text = SearchBox->text();
    if (text.isEmpty()) {
        reloadForSearch();
        return;
    }
    // Past the last match the search starts over from the line after the first.
    const QModelIndex current = Grid->currentIndex();
    const int from = (current.isValid() ? current.row() : 0) + 1;
    QModelIndex found;
    for (int row = from; row < SubTran->rowCount() && !found.isValid(); ++row) {
        if (SubTran->value(row, QStringLiteral("AccName")).toString().contains(text, Qt::CaseInsensitive))
            found = SubTran->index(row, AccountLineGrid::NameColumn);
    }
    Grid->setCurrentIndex(found);
    Grid->setFocus();
}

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

void OpeningBalancesAcc::partySaved(int row, qint64 serial, double total, bool debit)
{
    SubTran->setValue(row, QStringLiteral("Serial"), serial);
    SubTran->setValue(row, QStringLiteral("TranNo"), mTranNo);
    SubTran->setValue(row, QStringLiteral("Debit"), debit ? QVariant(total) : QVariant());
    SubTran->setValue(row, QStringLiteral("Credit"), debit ? QVariant() : QVariant(total));
}

void OpeningBalancesAcc::openItems(bool invoices)
{
    Grid->commitOpenEditor();
    const std::optional<PartyLine> party = currentParty();
    if (!party)
        return;
    const QString code = QString::number(party->code);
    if (invoices && !code.startsWith(QStringLiteral("120"))) {
        Messages::inform(this, QStringLiteral("You can only give pending sale invoices for a customer."),
                         QStringLiteral("Select a Customer"));
        return;
    }
    if (!invoices && !code.startsWith(QStringLiteral("210"))) {
        Messages::inform(this, QStringLiteral("You can only give pending purchase invoices for a vendor."),
                         QStringLiteral("Select a Vendor"));
        return;
    }
    parentWindow()->openWindow(invoices ? QStringLiteral("OBInvoices") : QStringLiteral("OBBills"),
                               WindowKind::Modal);
}

void OpeningBalancesAcc::newAccount()
{
    if (!parentWindow()->checkRight(Rights::ChartOfAccounts))
        return;
    parentWindow()->openWindow(QStringLiteral("ModifyAccounts"), WindowKind::Modal);
}

void OpeningBalancesAcc::importBalances()
{
    parentWindow()->openWindow(QStringLiteral("OpeningFYAcc"), WindowKind::Modal);
}

qint64 OpeningBalancesAcc::openingTranNo() const
{
    return mTranNo;
}

void OpeningBalancesAcc::importStarted()
{
    for (QPushButton *button : {CA, SaveBttn, CancelBttn, PrintBill, ImportBal})
        button->setEnabled(false);
    showGrid(false);
}

void OpeningBalancesAcc::importEnded()
{
    QString error;
    if (!readLines(&error))
        Messages::critical(this, error, windowTitle());
    showGrid(true);
    TotalValue();
    for (QPushButton *button : {CA, SaveBttn, CancelBttn, ImportBal, PrintBill})
        button->setEnabled(true);
}

void OpeningBalancesAcc::print()
{
    if (!SaveBalances())
        return;
    PrintTimer->start();
}

void OpeningBalancesAcc::printStep()
{
    PrintTimer->stop();
}

void OpeningBalancesAcc::closeEvent(QCloseEvent *event)
{
    Navigation::requestRefresh();
    QWidget::closeEvent(event);
}

} // namespace meridex
