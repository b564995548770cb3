#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace meridex {

// One line of an item grid as its arithmetic sees it. Every cell is a value or empty
// (nullopt): an empty quantity, rate or tax rate counts as 0, an empty discount percentage
// leaves a typed discount amount in force, and an empty tax kind leaves the tax amount as it is.
struct ItemLine
{
    std::optional<double> quantity;      // Packs
    std::optional<double> bonus;         // PackPcs: given free, not charged
    std::optional<double> totalQuantity; // StockOut (StockIn on receipts) = quantity + bonus
    std::optional<double> rate;
    std::optional<double> grossAmt; // quantity x rate
    std::optional<double> discRate; // percent
    std::optional<double> discAmt;
    std::optional<double> itemValue; // value excluding tax
    std::optional<bool>
        tax1Type; // true: percent of the value; false: per unit of the total quantity
    std::optional<double> tax1Rate;
    std::optional<double> tax1Amt; // sales tax
    std::optional<bool> tax2Type;
    std::optional<double> tax2Rate;
    std::optional<double> tax2Amt;      // excise duty
    std::optional<double> totalInclTax; // value including tax

    // Reads the line from the StockFlow fields of a grid row (get returns a field's value);
    // totalField is "StockOut" or "StockIn". A value that is empty text or not a number is
    // empty; a tax kind is a yes/no value or the text "True"/"False".
    static ItemLine read(const std::function<QVariant(const QString &)> &get,
                         const QString &totalField = QStringLiteral("StockOut"));
    // Writes back the cells the arithmetic computes (total quantity, gross amount, discount
    // amount, value excluding tax, both tax amounts, value including tax); an empty cell as null.
    void writeComputed(const std::function<void(const QString &, const QVariant &)> &set,
                       const QString &totalField = QStringLiteral("StockOut")) const;
};

// The quantity that moves in stock: exactly the quantity plus the bonus (only the binary noise of
// the sum is rounded away, at the places the file stores), never rounded to what a column shows.
double totalQuantity(double quantity, double bonus);

// Recomputes every computed cell of the line, in the order the grid shows them: total quantity,
// gross amount (to the cent), the discount from its percentage rounded to a whole unit, the value
// excluding tax, each tax by its kind rounded to a whole unit, and the value including tax.
// Whole units take halves to the even unit. Returns false, leaving the line as it was, when a
// rounded discount or tax amount lies outside the range a 32-bit whole number holds: such a
// line cannot be stored, and the grid refuses the value that led to it.
bool LineAmounts(ItemLine &line);

// Recomputes the line after a tax amount was typed by hand: both tax amounts stay as they are,
// and a discount from its percentage is rounded only to the cent.
void LineAmountsKeepTax(ItemLine &line);

// Column sums of an invoice's lines; empty cells add nothing.
struct LineTotals
{
    double grossAmt = 0;     // GrTot
    double discAmt = 0;      // Disc
    double itemValue = 0;    // TExc
    double tax1Amt = 0;      // GST
    double tax2Amt = 0;      // SED
    double totalInclTax = 0; // TInc
};
LineTotals sumLines(const QList<ItemLine> &lines);

// The invoice-level amounts as the operator left them in their boxes.
struct InvoiceAmountsTyped
{
    double addTaxRate = 0; // advance income-tax rate, percent
    double addTax = 0;     // used only while the rate is 0
    double discount = 0;   // invoice-level discount
    double carriage = 0;   // may be negative
    double received = 0;   // replaced by the net total for a walk-in customer
    bool walkInCustomer = false;
};

// Everything the totals boxes show, each rounded to the cent as its box shows it.
struct InvoiceTotals
{
    LineTotals lines;
    double addTaxRate = 0;
    double addTax = 0;
    double discount = 0;
    double grandTotal = 0; // GTotal: value including tax + advance tax - discount
    double carriage = 0;
    double netTotal = 0; // GTotal + carriage
    double received = 0;
    double balance = 0; // net total - received
};

// The invoice totals: advance tax at rate x value including tax / 100 while a rate is given,
// the grand and net totals, and for the walk-in customer the whole net total received.
InvoiceTotals DocumentTotals(const QList<ItemLine> &lines, const InvoiceAmountsTyped &typed);

// The amount whose words documents store and print: the net total, or 0 when it is negative.
double wordsAmount(double netTotal);
// The words documents store for an amount: documentWords of wordsAmount(amount) (its words, then
// " only.").
QString storedWords(double amount);
// The words a window shows under its totals: shownDocumentWords of wordsAmount(amount).
QString shownWords(const QString &currencyName, double amount);

} // namespace meridex
