#pragma once

#include "masters/checkrefusal.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace meridex {

class Connection;

// The rules of the item catalogue (categories, sub-categories, items and services) that the
// catalogue and services editors apply: code proposals, save checks, delete guards and the rows
// they write. Codes are compared exactly, without regard to letter case, and always bound as
// values, so a code holding '%', '_' or a quote is just that code.
namespace InventoryCatalogue {

// The category that holds the services.
inline constexpr char16_t ServiceCategory[] = u"Service";

// A check's refusal (title "Cannot Save" unless the check says otherwise), or nothing.
using Check = CheckResult;

// The code that Add proposes for a new child of parentCode: parentCode followed by `digits`
// digits, one above the highest child already of that form ("01" or "0001" for the first).
// Codes of another form (rows not made by the editor) are ignored. Empty when the highest
// suffix is all nines: the parent is full and no code can be proposed.
QString proposeChildCode(const QString &parentCode, const QStringList &childCodes, int digits);

// The text read as a number the way the editors accept it; nothing when it is not numeric
// (an empty text is not numeric).
std::optional<double> numeric(const QString &text);

// Look-ups over every row, codes exact apart from letter case. Each answers nothing, with the
// engine's text in *error, when it cannot read the table: a failure is never read as "absent"
// or 0, and the checks and guards below refuse when their look-up cannot tell.
std::optional<bool> categoryExists(Connection &db, const QString &code, QString *error = nullptr);
std::optional<bool> subCategoryExists(Connection &db, const QString &code,
                                      QString *error = nullptr);
// Items and services share one key.
std::optional<bool> itemExists(Connection &db, const QString &code, QString *error = nullptr);
// Any stock line of any document, kind, company or year.
std::optional<bool> itemHasStockLines(Connection &db, const QString &itemCode,
                                      QString *error = nullptr);
std::optional<int> subCategoryCount(Connection &db, const QString &catId, QString *error = nullptr);
std::optional<int> itemCount(Connection &db, const QString &subCatId, QString *error = nullptr);

// ---- categories and sub-categories -------------------------------------------------------

// What a category or sub-category panel holds when Save is pressed. storedCode is the code of
// the current stored row (empty for a pending new row).
struct GroupEdit
{
    bool adding = false;
    bool hasRow = false; // the panel's list holds a row (a pending new row counts)
    QString storedCode;
    QString code;
    QString name;
    QString parentCode; // sub-categories: the category code
};

Check checkCategory(Connection &db, const GroupEdit &edit);
Check checkSubCategory(Connection &db, const GroupEdit &edit);
// Writes the category (new, or the name of the stored one). False and *error on failure.
bool saveCategory(Connection &db, const GroupEdit &edit, QString *error);
bool saveSubCategory(Connection &db, const GroupEdit &edit, QString *error);
bool deleteCategory(Connection &db, const QString &code, QString *error);
bool deleteSubCategory(Connection &db, const QString &code, QString *error);

// Delete guards: the refusal, or nothing when the row may be deleted (after the question).
Check categoryDeleteGuard(Connection &db, const QString &code);
Check subCategoryDeleteGuard(Connection &db, const QString &code);

// ---- items and services ------------------------------------------------------------------

// The 22 columns of StockLevel3 that the editors write, in their order.
const QStringList &itemColumns();

// One item or service as the editors write it.
struct ItemValues
{
    QString itemCode;
    QString itemName;
    QString description;
    qint64 brandId = 1;
    QString rack;
    double purchasePrice = 0;
    double sellingPrice = 0;
    QString unit;
    double reorderLevel = 0;
    bool tax1Percent = true;
    double tax1Rate = 0;
    bool tax2Percent = true;
    double tax2Rate = 0;
    double valuationCost = 0;
    bool weightedAverage = true;
    bool inactive = false;
    QString catId;
    QString subCatId;

    // The values of itemColumns(), in order: the selling price goes into all three selling
    // prices, the valuation cost into both costs, PackPcs is always 1.
    QVariantList columnValues() const;
};

// The texts and choices the item and service panels have alike.
struct CatalogueEntry
{
    QString code;
    QString name;
    QString description;
    QString sellingPrice;
    QString unit;
    QString tax1Rate;
    bool tax1Percent = true;
    QString tax2Rate;
    bool tax2Percent = true;
    bool inactive = false;
};

// The texts and choices of the item panel.
struct ItemEdit : CatalogueEntry
{
    QString brandText;             // what the brand combo shows
    std::optional<qint64> brandId; // the chosen brand; nothing when the text matches no entry
    QString rack;
    QString purchasePrice;
    QString reorderLevel;
    QString valuationCost;
    bool weightedAverage = true;

    // The panel after Add: brand 1, prices, reorder level and cost "0.00", unit "Packs", both
    // rates "0" as percentages, weighted average, active; name, description and rack empty.
    static ItemEdit newItem(const QString &code);
};

// The item panel's save checks in their order. storedCode is the code of the current stored
// row (empty while adding). A price a document's line takes as its rate (the purchase and
// selling prices, and a manual valuation cost) is refused beyond what the line's Rate cell takes,
// in the cell's words (ItemGridRules::rateRefusal) under "Invalid Value"; so is the selling
// price of a service.
Check checkItem(Connection &db, const ItemEdit &edit, bool adding, bool hasRow,
                const QString &storedCode);
ItemValues itemValues(const ItemEdit &edit, const QString &catId, const QString &subCatId);

// Writes the row: an insert while adding, otherwise an update of the stored row (its code may
// change). One statement; false and *error on failure.
bool saveItem(Connection &db, const ItemValues &values, bool adding, const QString &storedCode,
              QString *error);
bool deleteItem(Connection &db, const QString &code, QString *error);

// The item panel's delete guard (name: the stored item name, for the message).
Check itemDeleteGuard(Connection &db, const QString &code, const QString &name);

// Service categories (sub-categories of the category "Service").
Check checkServiceCategory(Connection &db, const GroupEdit &edit);
// Writes the service category; a stored one may get a new code (checkServiceCategory refuses
// a new code while services use the old one).
bool saveServiceCategory(Connection &db, const GroupEdit &edit, QString *error);
Check serviceCategoryDeleteGuard(Connection &db, const QString &code);
std::optional<int> serviceCategoryCount(Connection &db, QString *error = nullptr);

// The texts and choices of the service panel.
struct ServiceEdit : CatalogueEntry
{
    // The panel after Add: selling price "0.00", both rates "0" as percentages, active.
    static ServiceEdit newService();
};

Check checkService(Connection &db, const ServiceEdit &edit, bool adding, bool hasRow,
                   const QString &storedCode);
// Brand 1, no rack, purchase price, reorder level and costs 0, weighted average, "Service".
ItemValues serviceValues(const ServiceEdit &edit, const QString &subCatId);
Check serviceDeleteGuard(Connection &db, const QString &code, const QString &name,
                         const QString &subCatId);

} // namespace InventoryCatalogue

} // namespace meridex
