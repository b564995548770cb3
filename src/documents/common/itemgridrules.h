#pragma once

#include "documents/common/lineamounts.h"

#include <QString>
#include <QVariant>

namespace meridex {

// The cell rules of an item grid, by the StockFlow field a cell shows: which cells need an item
// on the line before they may be edited, and which typed values are taken. Every item grid
// applies them to its own columns.
namespace ItemGridRules {

QString selectItemTitle();    // "Select Inventory Item"
QString discountErrorTitle(); // "Discount Error"

// The message shown when a cell of a line without an item code is edited; empty when the
// field may be edited without an item (the item code) or is never edited.
QString needsItemMessage(const QString &field);
// The message shown when the discount amount is edited while a discount percentage is given.
QString discountAmountMessage();
// Fields that are computed or copied from the item and never typed.
bool isComputed(const QString &field);

// The decimal places the quantity and bonus columns of the item grids show ("0.00").
constexpr int QuantityPlaces = 2;

// The quantity a typed text stands for in the short-stock warning, which comes whether the text
// is taken or not: the amount when the text is one, else the number it begins with ("12 pcs"
// gives 12), 0 when it begins with none.
double warnedQuantity(const QString &text);

// The short-stock warning, titled "Short Item Balance": the item short of the quantity,
// "You do not have required balance of this item in hand."; the item holding enough and only the
// line's batch short, "Batch AUG-B2 holds only 25.00 of this item; the item holds 59.00 in all.",
// both quantities as quantityFormat shows them (the grid's quantity column; "0.00" when empty).
QString shortStockTitle();
QString shortItemMessage();
QString shortBatchMessage(const QString &batchNo, double batchHolds, double itemHolds,
                          const QString &quantityFormat);

// The limit a line's figures keep to: its discount and taxes within 2,147,483,647.
QString lineAmountsLimit();
// The limit a cell is told when the value typed into it (typed, as the cell would store it)
// would take the line's discount or a tax beyond what a line can store (LineAmounts refuses
// it): the cell's own, the furthest value towards typed that the line takes as its other cells
// stand (line), at the places the cell keeps: "Give a number up to 126,322.56." (a quantity at
// 100,000.00 and 17 percent), "... down to ..." below the present value, "... percent" for a
// percentage. lineAmountsLimit() for a field the line's arithmetic does not read, or a line
// that no value of the field would make storable.
QString cellLimitOnLine(const QString &field, double typed, const ItemLine &line);

// The limits a refused batch number names (Formats::refusedValue): one of the item's batches in
// stock, as the batch list offers them; one the item has had in the company, this year or an
// earlier one (a return's, typed without a list).
QString batchInStockLimit();
QString batchHadLimit();
// Why a text may not be stored as a new batch number: it holds a character a batch may not
// hold (a control character or one that does not show as itself), or it begins or ends with a
// space. A batch is stored and looked up as its whole text, so such a text would make a second
// batch beside the one it reads as. A text that names exactly a batch the item has had
// (KnownBatches) is taken whatever its characters, so that a batch stored before this rule still
// goes out and is typed again; only a new batch text is weighed here.
enum class BatchTextFault {
    None,
    Character, // a control (Cc: a tab, a line break, a NUL, DEL, U+0080..U+009F), a format
               // character (Cf: U+200B, U+200E, U+00AD, U+FEFF ...), a line or paragraph
               // separator (U+2028, U+2029), a space but the plain one (U+00A0, U+3000 ...), a
               // default-ignorable code point (Unicode's Default_Ignorable_Code_Point: the
               // variation selectors, U+034F, the Hangul fillers U+115F, U+3164, U+FFA0 ...) or
               // the braille blank U+2800
    EdgeSpace, // a plain space first or last: "B1 " beside "B1"
};
BatchTextFault batchTextFault(const QString &text);
// Whether text may be stored as a new batch number: batchTextFault finds none.
bool isBatchText(const QString &text);
// What a batch number reads as: the text without the characters that do not show (a
// default-ignorable code point, a format character, a control character other than a blank) and
// without the blanks at either end (a space, a tab, a no-break space, the braille blank, a Hangul
// filler ...), each run of blanks inside read as one plain space, in Unicode's composed normal
// form (NFC), so that an accent stored apart from its letter reads as the letter stored with it.
// "LK" followed by U+034F and " LK" read as LK, "N" U+00A0 "B", "N  B" and "N" U+3164 "B" as
// "N B", "e" U+0301 as "é"; a text a new batch may take (isBatchText) without a run of spaces
// reads as itself but for its normal form.
QString batchReading(const QString &text);
// Whether text is of the printable ASCII characters alone, the common batch number, which reads
// as itself but for its blanks.
bool isPlainBatchText(const QString &text);
// The reading (batchReading) with its letter case folded, beyond ASCII too ("LOT-É" and "lot-é"
// alike), as two batch numbers that read the same are compared.
QString batchReadingKey(const QString &text);
// How two batch numbers that read the same (batchReadingKey) differ, as the words after "differ"
// in a refusal: each way the two would still differ in were every other one forgiven, "in
// characters that do not show", "in spaces at an end", "in the kind of a blank inside" (a
// no-break space for a space), "in the number of blanks inside", "in the form of a letter or its
// accent" (an accent apart from its letter, the Kelvin sign), "in letter case" (beyond ASCII),
// joined by "and".
QString batchDifference(const QString &typed, const QString &stored);
// A batch number as a message shows it, so that the operator can tell it from the text it reads
// as: its shown characters quoted and each character that does not show, a space at either end
// or beside another space, and in a text not in its composed form (NFC) each character
// composition changes (an accent apart from its letter, the Kelvin sign), as its code point:
// "LK" + U+034F, U+0020 + "LK", "L" + U+200B + "K", "N" + U+0020 + U+0020 + "B", "e" + U+0301,
// U+212A + "V-1".
QString batchAsStored(const QString &text);
// The refusal of a batch cell (Formats::refusedValue) for the text typed, quoted as it is or,
// where batchAsStored shows it otherwise, as batchAsStored shows it, so that it is not quoted as
// the text it reads as ("AS-2612" + U+200B cannot be taken. Give ...). A text longer than 40
// characters is shown by its start and "…", as refusedValue shows it.
QString batchRefusal(const QString &typed, const QString &limit);
// The limit a batch cell names for a text typed that the item has not had and that reads
// (batchReadingKey) as the batch stored the item has had:
// "It reads as the batch "LK" + U+034F this item has had, which differs from it in characters
// that do not show. Give that batch as it is stored, or another." (stored as batchAsStored shows
// it, the difference as batchDifference words it). Such a text would be a second batch that shows
// as the first.
QString batchLookAlikeLimit(const QString &typed, const QString &stored);
// The limits of a batch number isBatchText refuses: holding a character it may not hold, "Give
// a batch number without control or invisible characters (...)."; beginning or ending with a
// space, "Give a batch number that does not begin or end with a space."; batchTextLimit, the one
// of the text's fault.
QString batchCharactersLimit();
QString batchEdgeSpaceLimit();
QString batchTextLimit(const QString &text);

// The refusal a line's Rate cell gives text (acceptValue of the rate, its words the cell's: a
// number up to 99,999,999, or the form of a number), empty when the cell takes it. An item's
// prices are kept to it where they are typed, as a line takes them for its rate.
QString rateRefusal(const QString &text);
// A price stored for an item that a line's Rate cell would not take (rateRefusal), as an older
// file, or one written before the price boxes kept to the cell's limit, may hold: the message a
// document shows when it meets it instead of filling the rate with it, naming the item, the
// price (priceField, "PurchasePrice", "SellingPrice" or "ValuationCost2", by the caption its
// editor gives it), its value and where to change it: "The Selling Price of item 0101001
// (Widget) is 99,999,999,999,999.00, more than a line's rate takes. Give a number up to
// 99,999,999. Change it in Chart of Inventory; the line's rate is left for you to give." (Chart
// of Services for a service). Empty when the cell takes the price, or it is no number.
QString storedPriceRefusal(const QString &priceField, const QString &itemCode,
                           const QString &itemName, const QVariant &price, bool service);

// Whether a typed text is taken into a field of a line (its other cells as they stand), and
// the value stored: numbers as numbers (a quantity to QuantityPlaces, the rate to ratePlaces,
// the cent unless a grid keeps more, and the amounts to the cent), a date as ISO text, texts as
// typed. Quantities, rates and amounts take numbers
// up to 99,999,999; the discount percentage up to 100 or nothing; the discount amount up to the
// gross amount; a tax rate up to 100 as a percentage or up to the value excluding tax per unit;
// a tax amount up to the value excluding tax; texts up to 250 characters, a batch number that
// isBatchText takes (any text where batchHad: the window found the line's item has had it); the
// expiry a date.
// Item codes and batch numbers are looked up by the window. A refused text sets *refusal (when
// given) to the message the cell shows, naming the limit it keeps to (Formats::refusedValue; a
// batch number isBatchText refuses as batchRefusal shows it); a computed field is refused
// without one, as it is never typed.
bool acceptValue(const QString &field, const QString &text, const ItemLine &line, QVariant *value,
                 QString *refusal = nullptr, bool batchHad = false, int ratePlaces = 2);

} // namespace ItemGridRules
} // namespace meridex
