#pragma once

#include "masters/cataloguequeries.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace meridex {

// The four bulk item settings editors (InvPrices, InvTaxes, InvReorderSettings, InvValuation)
// are one design: a grid of stock items (services never), filtered to all items, one category or
// one brand, whose value cells change one by one or all at once by the window's command, saved
// in one batch. This is what differs between them, and the rules of their values.
namespace BulkItemSettings {

enum class Kind { Prices, Taxes, ReorderLevels, Valuation };
enum class Filter { AllItems, Category, Brand };

struct Column
{
    QString caption;
    QString field;
    QString format;        // empty: as it is
    bool editable = false; // a value cell the operator may change
    bool limited = false;  // its value may not exceed 99,999,999
};

struct Definition
{
    QString windowName;
    QString caption;
    QString title;
    QString selectList; // "SELECT itemcode, ..." without FROM
    QList<Column> columns;
};

const Definition &definition(Kind kind);

// The grid's query. value is the category code (Category) or the brand id (Brand). Items in
// code order, inactive ones included.
BoundQuery query(Kind kind, Filter filter, const QVariant &value = {});

// A changed value cell's text: its value when it is numeric and within the column's limit
// (negative values pass), nothing when the change is to be refused; *refusal (when given) then
// holds the message the cell shows, naming its limit (Formats::refusedValue).
std::optional<double> acceptCell(const Column &column, const QString &text,
                                 QString *refusal = nullptr);

// The commands' checks: the refusal text (titled "Cannot Update"), or nothing.
std::optional<QString> checkMargin(const QString &text);  // InvPrices "Update"
std::optional<QString> checkTaxRate(const QString &text); // InvTaxes "Update GST"

// The selling price that a margin (a mark-up on cost, in percent) gives a purchase price; null
// for a row without a purchase price.
QVariant sellingPriceWithMargin(const QVariant &purchasePrice, double margin);

// The valuation method after a double click: Yes and No swap; an empty value stays empty.
QVariant flippedValuation(const QVariant &valuationType);
// "Weighted Average Cost" for Yes, "Manual Cost" for No, empty for an empty value.
QString valuationText(const QVariant &valuationType);

} // namespace BulkItemSettings

} // namespace meridex
