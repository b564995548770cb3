/*
 * Builds an editable grid of debit and credit lines over a DocumentLines model and supplies its
 * cell rules. LineGrid is given two callbacks: beforeEdit() says whether a cell may be edited,
 * beforeStore() turns the typed text into a value or refuses it, and both leave the checks on
 * accounts and text to AccountCells. Totals are summed from the model on request and not kept, and
 * difference() works on the formatted totals.
 */
#include "documents/common/accountlinegrid.h"

#include "documents/common/accountcells.h"
#include "documents/common/accountentry.h"
#include "documents/common/documentlines.h"
#include "documents/common/documentqueries.h"
#include "documents/common/linegrid.h"
#include "base/cellvalues.h"
#include "base/formats.h"
#include "base/sqltext.h"
#include "platform/ui/geometry.h"

#include <QLineEdit>
#include <cmath>

namespace meridex {

namespace {

// A number as the grid holds it: empty or not a number counts as nothing.
double amountOf(const QVariant &value)
{
    return Formats::numberOf(value).value_or(0.0);
}

} // namespace

AccountLineGrid::AccountLineGrid(int blankRows, Connection *connection, QWidget *window)
    : QObject(window), mWindow(window)
{
    // Serial and TranNo are fields of a line but get no grid column, so field positions and column
    // numbers differ: AccCode is the third field but column 0.
    mLines = new DocumentLines({QStringLiteral("Serial"), QStringLiteral("TranNo"),
                                QStringLiteral("AccCode"), QStringLiteral("AccName"),
                                QStringLiteral("Desc"), QStringLiteral("Debit"),
                                QStringLiteral("Credit")},
                               QStringLiteral("Serial"), blankRows, window);
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const QString money = QStringLiteral("0.00;(0.00)");
    // The order must match enum Column, because the callbacks and amountColumns go by position:
    // Debit, the fourth entry, is DebitColumn with the value 3.
    mLines->setColumns({
        {QStringLiteral(" Account Code"), QStringLiteral("AccCode"), {}, left, 1400},
        {QStringLiteral(" Account Name"), QStringLiteral("AccName"), {}, left, 3000, false},
        {QStringLiteral("Description"), QStringLiteral("Desc"), {}, left, 3450},
        {QStringLiteral("             Debit"), QStringLiteral("Debit"), money, right, 1500},
        {QStringLiteral("             Credit"), QStringLiteral("Credit"), money, right, 1500},
    });

    LineGrid::Setup setup;
    setup.codeColumn = CodeColumn;
    setup.nameColumn = NameColumn;
    setup.amountColumns = {DebitColumn, CreditColumn};
    setup.pick = accountPickSource();
    // Both callbacks capture this, so this object must live as long as the grid may call them.
    setup.beforeEdit = [this](int row, int column) { return beforeEdit(row, column); };
    setup.beforeStore = [this](int row, int column, const QString &text, QVariant *value,
                               QString *refusal) {
        return beforeStore(row, column, text, value, refusal);
    };
    mGrid = new LineGrid(mLines, setup, connection, window);
    // Widths are kept in twips with the columns and are converted only here, once the grid exists.
    for (int column = 0; column < mLines->columns().size(); ++column)
        mGrid->setColumnWidth(column, twipsToPixels(mLines->columns()[column].widthTwips));
}

QString AccountLineGrid::linesSql()
{
    return accountLinesSql();
}

QLineEdit *AccountLineGrid::totalBox(QWidget *window, int left, int top)
{
    auto *box = new QLineEdit(window);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    placeTwips(box, left, top, 1500, 315);
    return box;
}

PickList *AccountLineGrid::pickList() const
{
    return mGrid->pickList();
}

// The code and name columns pass through the default branch; a typed name is turned away later, in
// beforeStore().
bool AccountLineGrid::beforeEdit(int row, int column)
{
    switch (column) {
    case DescColumn: return AccountCells::accountChosen(mWindow, mLines, row, false);
    case DebitColumn:
    case CreditColumn: {
        if (!AccountCells::accountChosen(mWindow, mLines, row, true))
            return false;
        // A line with 500.00 in Debit does not open its Credit cell until the debit is cleared.
        // The test is for empty text, so a stored zero blocks the other side as well.
        const QString otherSide =
            column == DebitColumn ? QStringLiteral("Credit") : QStringLiteral("Debit");
        return mLines->value(row, otherSide).toString().isEmpty();
    }
    default: return true;
    }
}

// Returns false to refuse the text. Only the description and amount branches can fill refusal; a
// refused code or name leaves it unset.
bool AccountLineGrid::beforeStore(int row, int column, const QString &text, QVariant *value,
                                  QString *refusal)
{
    switch (column) {
    case CodeColumn: return AccountCells::takeCode(mLines, row, text, value);
    case NameColumn: return false;
    case DescColumn: return AccountCells::takeDescription(text, value, refusal);
    case DebitColumn:
    // Empty text is allowed here so that an amount can be cleared, which is what lets a line
    // change from debit to credit.
    case CreditColumn: return AccountCells::takeAmount(text, value, true, refusal);
    default: return true;
    }
}

// Goes over every row, blank ones included, since amountOf() turns an empty cell into 0.
AccountLineGrid::Totals AccountLineGrid::totals() const
{
    double debit = 0;
    double credit = 0;
    for (int row = 0; row < mLines->rowCount(); ++row) {
        debit += amountOf(mLines->value(row, QStringLiteral("Debit")));
        credit += amountOf(mLines->value(row, QStringLiteral("Credit")));
    }
    // Formatting to two decimals drops the tiny remainders of adding doubles: 0.1 + 0.2 gives 0.30
    // and so agrees with a single credit of 0.30.
    return {Formats::format(debit, QStringLiteral("0.00")),
            Formats::format(credit, QStringLiteral("0.00"))};
}

QString AccountLineGrid::Totals::difference(const QString &currency) const
{
    // Comparing the texts means the totals agree exactly when they look the same on screen.
    if (debit == credit)
        return {};
    // The sign is dropped, so the message does not tell which side is larger: debit 150.00 against
    // credit 120.50, or the reverse, gives 29.50.
    const double difference = std::fabs(Formats::parseNumber(debit) - Formats::parseNumber(credit));
    return QStringLiteral("There is a difference of ") + currency + QStringLiteral(" ")
           + Formats::format(difference, QStringLiteral("0.00")) + QStringLiteral(" in totals.");
}

} // namespace meridex
