#include "documents/journal/generaljournal.h"
#include "domain/rights.h"

#include "documents/common/accountcells.h"
#include "documents/common/documentlines.h"
#include "documents/journal/findgjv.h"
#include "documents/common/linegrid.h"
#include "documents/common/tradingwindowparts.h"
#include "domain/amountinwords.h"
#include "domain/documentchecks.h"
#include "domain/formats.h"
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

const bool registered = WindowRegistry::add(QStringLiteral("GeneralJournal"), WindowKind::Child,
                                            [] { return new GeneralJournal; });

enum Column { CodeColumn, NameColumn, DescColumn, DebitColumn, CreditColumn };

const QString LinesSql = QStringLiteral(
    "SELECT Serial, TranNo, AccCode, AccName, \"Desc\", Debit, Credit FROM SubTransactions "
    "WHERE TranNo = ? ORDER BY Serial");

// A number as the grid and the total boxes hold it: empty or not a number counts as nothing.
double amountOf(const QVariant &value)
{
    return value.isNull() ? 0.0 : Formats::parseNumber(value.toString());
}

QLineEdit *totalBox(QWidget *window, int left, int top)
{
    auto *box = new QLineEdit(window);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    placeTwips(box, left, top, 1500, 315);
    return box;
}

} // namespace

DocumentDescriptor GeneralJournal::journalDescriptor()
{
    DocumentDescriptor descriptor;
    descriptor.kind = JournalVoucher::Kind;
    descriptor.caption = QStringLiteral("General Journal Voucher");
    descriptor.blankRows = 100;
    descriptor.postRight = Rights::PostGeneralJournalVouchers;
    descriptor.voucherAfterSave = SaveAndVoucher;
    // No to the re-post question saves the stored voucher again, and the Voucher button
    // prints it.
    descriptor.repostNoSavesAgain = {SaveAndNew, SaveAndVoucher};
    descriptor.viewRight = Rights::BrowseGeneralJournalVouchers;
    return descriptor;
}

GeneralJournal::GeneralJournal(QWidget *parent)
    : DocumentWindow(journalDescriptor(), parent)
{
    Heading = new QLabel(QStringLiteral("GENERAL JOURNAL VOUCHER"), this);
    Heading->setFont(twipsFont(QStringLiteral("Arial"), 14, true));
    placeTwips(Heading, 120, 90, 6000, 420);

    SubTran = new DocumentLines({QStringLiteral("Serial"), QStringLiteral("TranNo"),
                                 QStringLiteral("AccCode"), QStringLiteral("AccName"),
                                 QStringLiteral("Desc"), QStringLiteral("Debit"),
                                 QStringLiteral("Credit")},
                                QStringLiteral("Serial"), descriptor().blankRows, this);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    SubTran->setColumns({
        {QStringLiteral(" Account Code"), QStringLiteral("AccCode"), {}, Qt::AlignLeft | Qt::AlignVCenter, 1400},
        {QStringLiteral(" Account Name"), QStringLiteral("AccName"), {}, Qt::AlignLeft | Qt::AlignVCenter, 3000, false},
        {QStringLiteral("Description"), QStringLiteral("Desc"), {}, Qt::AlignLeft | Qt::AlignVCenter, 3450},
        {QStringLiteral("             Debit"), QStringLiteral("Debit"), QStringLiteral("0.00;(0.00)"), right, 1500},
        {QStringLiteral("             Credit"), QStringLiteral("Credit"), QStringLiteral("0.00;(0.00)"), right, 1500},
    });

    LineGrid::Setup setup;
    setup.codeColumn = CodeColumn;
    setup.nameColumn = NameColumn;
    setup.amountColumns = {DebitColumn, CreditColumn};
    setup.pick = TradingWindowParts::accountSource({});
    setup.beforeEdit = [this](int row, int column) { return beforeEdit(row, column); };
    setup.beforeStore = [this](int row, int column, const QString &text, QVariant *value) {
        return beforeStore(row, column, text, value);
    };
    Grid = new LineGrid(SubTran, setup, &connection(), this);
    placeTwips(Grid, 120, BodyTop, 11400, 4560);
    for (int column = 0; column < SubTran->columns().size(); ++column)
        Grid->setColumnWidth(column, twipsToPixels(SubTran->columns()[column].widthTwips));
    AccCodeList = Grid->pickList();
    IListTimer = Grid->IListTimer;
    addLines(SubTran, LinesSql, Grid);

    auto *totals = new QLabel(QStringLiteral("Totals"), this);
    totals->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    placeTwips(totals, 7200, 6150, 800, 285);
    DTot = totalBox(this, 8340, 6120);
    CTot = totalBox(this, 9860, 6120);
    // The totals lie under their columns, the caption under the description before them.
    auto *underColumns = new ColumnTotals(Grid);
    underColumns->add(totals, DescColumn);
    underColumns->add(DTot, DebitColumn);
    underColumns->add(CTot, CreditColumn);
    DiffLbl = new QLabel(this);
    placeTwips(DiffLbl, 120, 6150, 6900, 285);
    auto *wordsCaption = new QLabel(QStringLiteral("Amount in Words:"), this);
    placeTwips(wordsCaption, 120, 6600, 1500, 285);
    AmtWords = new QLabel(this);
    AmtWords->setWordWrap(true);
    placeTwips(AmtWords, 1620, 6600, 9900, 570);

    const int buttonsLeft = 9780;
    PrintBill = new QPushButton(QStringLiteral("Voucher"), this);
    placeTwips(PrintBill, buttonsLeft, ButtonsTop, 1000, 390);
    CA = new QPushButton(QStringLiteral("New Account"), this);
    placeTwips(CA, buttonsLeft + 1060, ButtonsTop, 1200, 390);
    addKindButton(CA);
    addKindButton(PrintBill);
    resize(sizeFromTwips(12200, WindowHeight));

    connect(PrintBill, &QPushButton::clicked, this, [this] { saveCommand(SaveAndVoucher); });
    connect(CA, &QPushButton::clicked, this, &GeneralJournal::newAccount);
    connect(EditBttn, &QPushButton::clicked, this, &GeneralJournal::find);

    load();
}

GeneralJournal::~GeneralJournal() = default;

bool GeneralJournal::beforeEdit(int row, int column)
{
    switch (column) {
    case DescColumn:
        return AccountCells::accountChosen(this, SubTran, row, false);
    case DebitColumn:
    case CreditColumn: {
        if (!AccountCells::accountChosen(this, SubTran, row, true))
            return false;
        const QString otherSide =
            column == DebitColumn ? QStringLiteral("Credit") : QStringLiteral("Debit");
        return SubTran->value(row, otherSide).toString().isEmpty();
    }
    default:
        return true;
    }
}

bool GeneralJournal::beforeStore(int row, int column, const QString &text, QVariant *value)
{
    switch (column) {
    case CodeColumn:
        return AccountCells::takeCode(SubTran, row, text, value);
    case NameColumn:
        return false;
    case DescColumn:
        return AccountCells::takeDescription(text, value);
    case DebitColumn:
    case CreditColumn:
        return AccountCells::takeAmount(text, value, true);
    default:
        return true;
    }
}

void GeneralJournal::DocumentTotals()
{
    double debit = 0;
    double credit = 0;
    for (int row = 0; row < SubTran->rowCount(); ++row) {
        debit += amountOf(SubTran->value(row, QStringLiteral("Debit")));
        credit += amountOf(SubTran->value(row, QStringLiteral("Credit")));
    }
    Parent *parent = parentWindow();
    DTot->setText(Formats::format(debit, QStringLiteral("0.00")));
    CTot->setText(Formats::format(credit, QStringLiteral("0.00")));
    AmtWords->setText(parent->CurrencyName + QStringLiteral(" ")
                      + amountInWords(Formats::parseNumber(DTot->text()))
                      + QStringLiteral(" only."));
    if (DTot->text() == CTot->text()) {
        DiffLbl->clear();
    } else {
        const double difference = std::fabs(Formats::parseNumber(DTot->text())
                                            - Formats::parseNumber(CTot->text()));
        DiffLbl->setText(QStringLiteral("There is a difference of ") + parent->CurrencySymbol
                         + QStringLiteral(" ") + Formats::format(difference, QStringLiteral("0.00"))
                         + QStringLiteral(" in totals."));
    }
}

JournalVoucher::Values GeneralJournal::values() const
{
    JournalVoucher::Values values;
    if (!NewRec)
        values.tranNo = loadedTranNo();
    values.header = commonHeader();
    values.debitTotalText = DTot->text();
    values.creditTotalText = CTot->text();
    for (int row = 0; row < SubTran->rowCount(); ++row) {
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
    return JournalVoucher::save(connection(), values(), context, error);
}

QString GeneralJournal::deleteRefusal(qint64 tranNo)
{
    return JournalVoucher::deleteRefusal(connection(), tranNo);
}

bool GeneralJournal::removeDocument(qint64 tranNo, QString *refusal, QString *error)
{
    return JournalVoucher::remove(connection(), tranNo, refusal, error);
}

void GeneralJournal::newAccount()
{
    if (!parentWindow()->checkRight(Rights::ChartOfAccounts))
        return;
    parentWindow()->openWindow(QStringLiteral("ModifyAccounts"), WindowKind::Modal);
}

void GeneralJournal::find()
{
    FindGJV search(this, this);
    search.exec();
}

} // namespace meridex
