/*
 * Checks, writes and deletes the stock catalogue held in three tables: categories in StockLevel1,
 * sub-categories in StockLevel2, items and services in StockLevel3. A save runs in steps the
 * caller has to keep in order: a check function gives the first refusal or nothing, itemValues or
 * serviceValues turns the typed texts into column values, and a save function inserts or updates
 * the row. A delete asks its guard first in the same way, because the save and delete functions
 * test nothing themselves. Look-ups return an optional that is empty when the query failed, and
 * refuseIf turns that into a refusal too, so an unanswered question stops the action. Services
 * share the tables with items and are told apart by one fixed category code.
 */
#include "masters/inventorycatalogue.h"

#include "base/cellvalues.h"
#include "base/formats.h"
#include "documents/common/itemgridrules.h"
#include "platform/db/connection.h"

#include <QSqlQuery>
#include <cmath>

namespace meridex::InventoryCatalogue {

namespace {

// Marks what belongs to services: serviceCategoryCount selects by this CatID, while
// saveServiceCategory and serviceValues write it. Converted once, before the functions here use
// it.
const QString serviceCategory = QString::fromUtf16(ServiceCategory);

// The first value that sql finds for code (invalid when none); nothing, with *error, when the
// query cannot run.
std::optional<QVariant> lookUp(Connection &db, const QString &sql, const QString &code,
                               QString *error)
{
    // A fresh string decides whether the query ran, since error may be null or still hold text
    // from an earlier call. The caller's string is written on failure only.
    QString failure;
    const QVariant value = db.scalar(sql, {code}, &failure);
    if (failure.isEmpty())
        return value;
    if (error)
        *error = failure;
    return std::nullopt;
}

// Three answers: true when a row was found, false when the query ran and found none, nothing when
// it could not run. Callers must not read the last as false.
std::optional<bool> exists(Connection &db, const QString &sql, const QString &code, QString *error)
{
    const std::optional<QVariant> row = lookUp(db, sql, code, error);
    return row ? std::optional<bool>(row->isValid()) : std::nullopt;
}

// COUNT(*) yields a row even when nothing matches, so no match comes back as 0 and an empty
// optional means a failed query.
std::optional<int> count(Connection &db, const QString &sql, const QString &code, QString *error)
{
    const std::optional<QVariant> rows = lookUp(db, sql, code, error);
    return rows ? std::optional<int>(rows->toInt()) : std::nullopt;
}

// The parameters follow how often they are given, message first, whereas CheckRefusal takes the
// title first. An empty focus names no box, as the delete guards do.
CheckRefusal refuse(const QString &message, const QString &focus = {},
                    const QString &title = QStringLiteral("Cannot Save"))
{
    return CheckRefusal{title, message, focus};
}

// A check's step over a look-up: refusal when the condition holds, the same refusal carrying the
// engine's text when the look-up could not tell, nothing otherwise.
CheckResult refuseIf(const std::optional<bool> &condition, const QString &error,
                     const CheckRefusal &refusal)
{
    // An unknown answer refuses as well: if a failed count passed for "no sub-categories", a
    // category still in use could be deleted. Title and focus stay those of the refusal, only the
    // message changes.
    if (!condition)
        return CheckRefusal{refusal.title, error, refusal.focus};
    if (*condition)
        return refusal;
    return std::nullopt;
}

// Save's duplicate-code step: the refusal when lookUp finds code on another row than the one
// edited (a row being added, or a stored row whose code changes), or when it cannot tell.
CheckResult refuseTaken(std::optional<bool> (*lookUp)(Connection &, const QString &, QString *),
                        Connection &db, const QString &code, bool adding, const QString &storedCode,
                        const QString &message, const QString &focus)
{
    // The parameter lookUp, one of the public exists functions, hides the helper of the same name
    // here. Saving stored row A1 unchanged finds A1 itself and passes; changing it to B2 is
    // refused if B2 is found, and a new row is refused on any find. The query runs even for an
    // unchanged code, so its failure holds back that save too.
    QString error;
    const std::optional<bool> found = lookUp(db, code, &error);
    return refuseIf(found ? std::optional<bool>(*found && (adding || storedCode != code))
                          : std::nullopt,
                    error, refuse(message, focus));
}

// Hands a failed count on as nothing instead of testing it as a number, so that refuseIf can still
// show the engine's text.
std::optional<bool> countIs(const std::optional<int> &rows, bool (*test)(int))
{
    return rows ? std::optional<bool>(test(*rows)) : std::nullopt;
}

bool some(int rows)
{
    return rows > 0;
}

// Exactly one row, for the guards that keep the last service or service category. A count of 0
// does not match.
bool one(int rows)
{
    return rows == 1;
}

// Text that is not a number becomes 0 without a word, so the matching check has to pass before the
// values are built.
double number(const QString &text)
{
    return numeric(text).value_or(0);
}

// Items: the numeric boxes in the order the item panel checks them.
struct NumericBox
{
    // A pointer to member lets one constant table serve every ItemEdit: refuseBox applies it to
    // the edit it is given.
    QString ItemEdit::*text;
    const char *message;
    const char *focus;
    bool price = false; // a document's Rate cell takes it from the item
};

// A price a document's line takes as its rate is kept to what the Rate cell takes, refused in
// the cell's words, so that no document meets a price it cannot carry.
CheckResult refusePrice(const QString &text, const QString &focus)
{
    // rateRefusal answers with the text to show, empty when the price is accepted. The title is
    // the one for refused values, not "Cannot Save".
    const QString refusal = ItemGridRules::rateRefusal(text);
    if (refusal.isEmpty())
        return std::nullopt;
    return refuse(refusal, focus, Formats::refusedValueTitle());
}

CheckResult refuseBox(const ItemEdit &edit, const NumericBox &box)
{
    // The numeric test comes first and covers each box, the valuation cost of a weighted average
    // item included, because itemValues converts that text as well. Only the Rate cell's rule is
    // left out for such a cost.
    const QString focus = QString::fromLatin1(box.focus);
    if (!numeric(edit.*box.text))
        return refuse(QString::fromLatin1(box.message), focus);
    // A weighted average cost is the costing's, not typed: it never holds the save back.
    const bool typed = box.text != &ItemEdit::valuationCost || !edit.weightedAverage;
    // typed is false in one case, the valuation cost of a weighted average item. Boxes not marked
    // as prices, such as the tax rates, need no more than to be numeric.
    return box.price && typed ? refusePrice(edit.*box.text, focus) : std::nullopt;
}

} // namespace

// Proposes the code after the highest numbered child, the number padded with zeros to digits
// places. Parent 01 with two digits and children 0101 and 0107 gives 0108: gaps are not filled.
// Without children the result is 0101. digits may be at most 9, since ten to that power has to fit
// an int.
QString proposeChildCode(const QString &parentCode, const QStringList &childCodes, int digits)
{
    int highest = 0;
    for (const QString &code : childCodes) {
        // Codes of another length or under another parent do not count: for parent 01 and two
        // digits, 010203 is too long and 0205 starts differently. Letter case is ignored, as in
        // the NOCASE look-ups.
        if (code.size() != parentCode.size() + digits
            || !code.startsWith(parentCode, Qt::CaseInsensitive))
            continue;
        bool ok = false;
        const QString suffix = code.right(digits);
        // toInt also accepts a sign, so a suffix such as +7 would pass for a number; testing each
        // character keeps it out.
        const bool allDigits = std::all_of(suffix.begin(), suffix.end(),
                                           [](QChar c) { return c >= u'0' && c <= u'9'; });
        const int value = suffix.toInt(&ok);
        if (ok && allDigits)
            highest = std::max(highest, value);
    }
    // The largest number that fits, 99 for two digits. Once a child carries it the result is
    // empty, even if lower numbers are free, because one more would make the code longer.
    const int limit = static_cast<int>(std::pow(10, digits)) - 1;
    if (highest >= limit)
        return {};
    return parentCode + QStringLiteral("%1").arg(highest + 1, digits, 10, QLatin1Char('0'));
}

// Keeps "not a number" apart from zero, which the checks depend on. number() is the variant that
// drops the difference.
std::optional<double> numeric(const QString &text)
{
    return Formats::number(text);
}

// NOCASE makes ab and AB the same code, so two rows cannot be added that differ only in the case
// of these letters.
std::optional<bool> categoryExists(Connection &db, const QString &code, QString *error)
{
    return exists(db,
                  QStringLiteral("SELECT CatID FROM StockLevel1 WHERE CatID = ? COLLATE NOCASE"),
                  code, error);
}

// Looks through the whole table whatever the category, so a sub-category code is taken for goods
// and services alike, not just within its parent.
std::optional<bool> subCategoryExists(Connection &db, const QString &code, QString *error)
{
    return exists(
        db, QStringLiteral("SELECT SubCatID FROM StockLevel2 WHERE SubCatID = ? COLLATE NOCASE"),
        code, error);
}

// Items and services are rows of one table, so a service cannot be given the code of an item, nor
// the reverse.
std::optional<bool> itemExists(Connection &db, const QString &code, QString *error)
{
    return exists(
        db, QStringLiteral("SELECT ItemCode FROM StockLevel3 WHERE ItemCode = ? COLLATE NOCASE"),
        code, error);
}

// One line is enough for the answer, so LIMIT 1 ends the search at the first. Both delete guards
// for StockLevel3 rows use it, and so does the code change test of checkService.
std::optional<bool> itemHasStockLines(Connection &db, const QString &itemCode, QString *error)
{
    return exists(
        db, QStringLiteral("SELECT 1 FROM StockFlow WHERE ItemCode = ? COLLATE NOCASE LIMIT 1"),
        itemCode, error);
}

std::optional<int> subCategoryCount(Connection &db, const QString &catId, QString *error)
{
    return count(db,
                 QStringLiteral("SELECT COUNT(*) FROM StockLevel2 WHERE CatID = ? COLLATE NOCASE"),
                 catId, error);
}

// Counts services too when the code is that of a service category, which is how the service guards
// use it.
std::optional<int> itemCount(Connection &db, const QString &subCatId, QString *error)
{
    return count(
        db, QStringLiteral("SELECT COUNT(*) FROM StockLevel3 WHERE SubCatID = ? COLLATE NOCASE"),
        subCatId, error);
}

// ---- categories and sub-categories -------------------------------------------------------

Check checkCategory(Connection &db, const GroupEdit &edit)
{
    // Without a stored row and without adding there is nothing to save. The tests on the edit
    // itself come before the query, so an incomplete entry is refused without reading the
    // database.
    if (!edit.hasRow && !edit.adding)
        return refuse(QStringLiteral("Click on Add Button before adding record."),
                      QStringLiteral("CatCode"));
    if (edit.code.isEmpty())
        return refuse(QStringLiteral("Enter category code to save."), QStringLiteral("CatCode"));
    if (edit.name.isEmpty())
        return refuse(QStringLiteral("Enter inventory category name to save."),
                      QStringLiteral("CatCodeTxt"));
    return refuseTaken(
        categoryExists, db, edit.code, edit.adding, edit.storedCode,
        QStringLiteral("A category is already present with the same code. Give a different code."),
        QStringLiteral("CatCode"));
}

Check checkSubCategory(Connection &db, const GroupEdit &edit)
{
    if (!edit.hasRow && !edit.adding)
        return refuse(QStringLiteral("Click on Add Button before adding record."),
                      QStringLiteral("SubCatCodeTxt"));
    // proposeChildCode gives an empty code when the numbers under a category are used up, which is
    // the case this message describes.
    if (edit.code.isEmpty())
        return refuse(
            QStringLiteral(
                "You have added maximum number of sub categories in the selected main category."),
            QStringLiteral("SubCatCode"));
    if (edit.name.isEmpty())
        return refuse(QStringLiteral("Enter sub inventory category name to save."),
                      QStringLiteral("SubCatCodeTxt"));
    return refuseTaken(
        subCategoryExists, db, edit.code, edit.adding, edit.storedCode,
        QStringLiteral(
            "A sub category is already present with the same code. Give a different code."),
        QStringLiteral("SubCatCode"));
}

// Makes no checks, so checkCategory has to pass first. An update finds its row by storedCode and
// does not write edit.code.
bool saveCategory(Connection &db, const GroupEdit &edit, QString *error)
{
    if (edit.adding)
        return db.exec(QStringLiteral("INSERT INTO StockLevel1 (CatID, CatName) VALUES (?, ?)"),
                       {edit.code, edit.name}, error);
    // The category code is locked once saved: only the name changes.
    return db.exec(QStringLiteral("UPDATE StockLevel1 SET CatName = ? WHERE CatID = ?"),
                   {edit.name, edit.storedCode}, error);
}

namespace {

// Shared by saveSubCategory and saveServiceCategory, which differ only in the category the row is
// filed under.
bool writeSubCategory(Connection &db, const GroupEdit &edit, const QString &catId, QString *error)
{
    if (edit.adding)
        return db.exec(
            QStringLiteral(
                "INSERT INTO StockLevel2 (SubCatID, SubCatName, CatID) VALUES (?, ?, ?)"),
            {edit.code, edit.name, catId}, error);
    // The values are bound by position: edit.code is the code to write and storedCode, in last
    // place, finds the row. With storedCode S1 and code S2, row S1 becomes S2.
    return db.exec(QStringLiteral("UPDATE StockLevel2 SET SubCatID = ?, SubCatName = ?, CatID = ? "
                                  "WHERE SubCatID = ?"),
                   {edit.code, edit.name, catId, edit.storedCode}, error);
}

} // namespace

// Takes the category from edit.parentCode, on an update as well, so parentCode has to be set for a
// stored row too.
bool saveSubCategory(Connection &db, const GroupEdit &edit, QString *error)
{
    return writeSubCategory(db, edit, edit.parentCode, error);
}

// Does not look for sub-categories under the code; categoryDeleteGuard does, and has to be asked
// before.
bool deleteCategory(Connection &db, const QString &code, QString *error)
{
    return db.exec(QStringLiteral("DELETE FROM StockLevel1 WHERE CatID = ?"), {code}, error);
}

// Does not look for items or services under the code. Ask subCategoryDeleteGuard first, or
// serviceCategoryDeleteGuard for a service category.
bool deleteSubCategory(Connection &db, const QString &code, QString *error)
{
    return db.exec(QStringLiteral("DELETE FROM StockLevel2 WHERE SubCatID = ?"), {code}, error);
}

Check categoryDeleteGuard(Connection &db, const QString &code)
{
    if (code.isEmpty())
        return refuse(QStringLiteral("There is no category to be deleted."), {},
                      QStringLiteral("No Category"));
    // The look-up writes into error while the arguments of refuseIf are being worked out, in no
    // fixed order. That is sound because refuseIf takes error by reference and reads it only after
    // the look-up has ended; taken by value, it might be copied while still empty. The other
    // guards are built the same way.
    QString error;
    return refuseIf(
        countIs(subCategoryCount(db, code, &error), some), error,
        refuse(
            QStringLiteral("There have been sub categories present in this category. Delete them "
                           "before deleting it."),
            {}, QStringLiteral("Cannot Delete")));
}

Check subCategoryDeleteGuard(Connection &db, const QString &code)
{
    if (code.isEmpty())
        return refuse(QStringLiteral("There is no sub categories to be deleted."), {},
                      QStringLiteral("No Sub Category"));
    QString error;
    return refuseIf(
        countIs(itemCount(db, code, &error), some), error,
        refuse(
            QStringLiteral("There have been items present in this sub category. Delete them before "
                           "deleting it."),
            {}, QStringLiteral("Cannot Delete")));
}

// ---- items and services ------------------------------------------------------------------

const QStringList &itemColumns()
{
    // The order is a contract with ItemValues::columnValues: saveItem pairs the two lists by
    // position, 22 entries each. A column added, removed or moved here needs the same change
    // there, or values land in the wrong columns.
    static const QStringList columns = {
        QStringLiteral("ItemCode"),       QStringLiteral("ItemName"),
        QStringLiteral("Description"),    QStringLiteral("BrandID"),
        QStringLiteral("Rack"),           QStringLiteral("PurchasePrice"),
        QStringLiteral("SellingPrice"),   QStringLiteral("sellingprice2"),
        QStringLiteral("sellingprice3"),  QStringLiteral("PackPcs"),
        QStringLiteral("Unit"),           QStringLiteral("ReorderLevel"),
        QStringLiteral("Tax1RateType"),   QStringLiteral("Tax1Rate"),
        QStringLiteral("Tax2RateType"),   QStringLiteral("Tax2Rate"),
        QStringLiteral("ValuationCost1"), QStringLiteral("ValuationCost2"),
        QStringLiteral("ValuationType"),  QStringLiteral("Status"),
        QStringLiteral("CatID"),          QStringLiteral("SubCatID"),
    };
    return columns;
}

// One selling price fills three columns and one valuation cost fills two: a price of 12.5 is
// written to SellingPrice, sellingprice2 and sellingprice3. PackPcs is 1 for every row and flags
// are stored as 1 or 0. As updates use this list too, they overwrite those columns in stored rows.
QVariantList ItemValues::columnValues() const
{
    return {itemCode,
            itemName,
            description,
            brandId,
            rack,
            purchasePrice,
            sellingPrice,
            sellingPrice,
            sellingPrice,
            1,
            unit,
            reorderLevel,
            tax1Percent ? 1 : 0,
            tax1Rate,
            tax2Percent ? 1 : 0,
            tax2Rate,
            valuationCost,
            valuationCost,
            weightedAverage ? 1 : 0,
            inactive ? 1 : 0,
            catId,
            subCatId};
}

// The number boxes start with numeric text, so a new item left at these values passes the numeric
// tests of checkItem. Brand 1 is also what itemValues falls back to.
ItemEdit ItemEdit::newItem(const QString &code)
{
    ItemEdit edit;
    edit.code = code;
    edit.brandId = 1;
    edit.purchasePrice = QStringLiteral("0.00");
    edit.sellingPrice = QStringLiteral("0.00");
    edit.reorderLevel = QStringLiteral("0.00");
    edit.valuationCost = QStringLiteral("0.00");
    edit.unit = QStringLiteral("Packs");
    edit.tax1Rate = QStringLiteral("0");
    edit.tax2Rate = QStringLiteral("0");
    return edit;
}

// Returns the first refusal, so the order of the tests decides which message is shown and which
// box gets the focus. storedCode is the code as last saved and matters only when a row is not
// being added.
Check checkItem(Connection &db, const ItemEdit &edit, bool adding, bool hasRow,
                const QString &storedCode)
{
    if (!hasRow && !adding)
        return refuse(QStringLiteral("Click on Add Button before adding record."));
    if (edit.code.isEmpty())
        return refuse(QStringLiteral("Enter item code to save."), QStringLiteral("InvTxt0"));
    if (CheckResult taken =
            refuseTaken(itemExists, db, edit.code, adding, storedCode,
                        QStringLiteral("An item is already present with the same item code. Give a "
                                       "different item code."),
                        QStringLiteral("InvTxt0")))
        return taken;
    if (edit.name.isEmpty())
        return refuse(QStringLiteral("Enter item name to save."), QStringLiteral("InvTxt1"));
    // Tests whether a brand is set, not which: brandId is an optional, so even an id of 0 would
    // pass.
    if (!edit.brandId)
        return refuse(QStringLiteral("Select correct brand name."), QStringLiteral("BrandList"));

    // Two tables rather than one because the unit, which is text, is tested between the prices and
    // the remaining numbers. The order within each table is the order of refusal.
    static const NumericBox before[] = {
        {&ItemEdit::purchasePrice, "Enter a numeric purchase price.", "InvTxt2", true},
        {&ItemEdit::sellingPrice, "Enter a numeric selling price.", "InvTxt3", true},
    };
    static const NumericBox after[] = {
        {&ItemEdit::reorderLevel, "Enter a numeric re-order quantity.", "InvTxt5"},
        {&ItemEdit::tax1Rate, "Enter a numeric sales tax rate.", "InvTxt8"},
        {&ItemEdit::tax2Rate, "Enter a numeric excise duty rate.", "InvTxt6"},
        {&ItemEdit::valuationCost, "Enter a numeric valuation cost.", "InvTxt9", true},
    };
    for (const NumericBox &box : before)
        if (CheckResult refused = refuseBox(edit, box))
            return refused;
    if (edit.unit.isEmpty())
        return refuse(QStringLiteral("Enter measurement unit to save."), QStringLiteral("InvTxt4"));
    for (const NumericBox &box : after)
        if (CheckResult refused = refuseBox(edit, box))
            return refused;
    return std::nullopt;
}

// Expects an edit that checkItem let through; otherwise an unreadable price would be stored as 0
// and a missing brand as 1. Category and sub-category come from the caller, not from the edit.
ItemValues itemValues(const ItemEdit &edit, const QString &catId, const QString &subCatId)
{
    ItemValues v;
    v.itemCode = edit.code;
    v.itemName = edit.name;
    v.description = edit.description;
    v.brandId = edit.brandId.value_or(1);
    v.rack = edit.rack;
    v.purchasePrice = number(edit.purchasePrice);
    v.sellingPrice = number(edit.sellingPrice);
    v.unit = edit.unit;
    v.reorderLevel = number(edit.reorderLevel);
    v.tax1Percent = edit.tax1Percent;
    v.tax1Rate = number(edit.tax1Rate);
    v.tax2Percent = edit.tax2Percent;
    v.tax2Rate = number(edit.tax2Rate);
    v.valuationCost = number(edit.valuationCost);
    v.weightedAverage = edit.weightedAverage;
    v.inactive = edit.inactive;
    v.catId = catId;
    v.subCatId = subCatId;
    return v;
}

// Writes items and services alike, since itemValues and serviceValues both give ItemValues. The
// column names joined into the statement come from the fixed list; the values are bound.
bool saveItem(Connection &db, const ItemValues &values, bool adding, const QString &storedCode,
              QString *error)
{
    const QStringList &columns = itemColumns();
    QVariantList params = values.columnValues();
    if (adding) {
        // One mark for each column: 21 times "?, " and a last "?" without a comma make the 22.
        const QString marks =
            QStringLiteral("?, ").repeated(columns.size() - 1) + QStringLiteral("?");
        return db.exec(QStringLiteral("INSERT INTO StockLevel3 (")
                           + columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                           + marks + QStringLiteral(")"),
                       params, error);
    }
    // The update has one mark more than there are columns, the one in WHERE, so the stored code
    // has to be appended last. The first value is the new item code, which lets the code itself
    // change.
    params << storedCode;
    // join puts " = ?, " between the names only; the last column gets its " = ?" from the text
    // that follows.
    return db.exec(QStringLiteral("UPDATE StockLevel3 SET ")
                       + columns.join(QStringLiteral(" = ?, "))
                       + QStringLiteral(" = ? WHERE ItemCode = ?"),
                   params, error);
}

// Any row of StockLevel3 can be removed here, a service as well. itemDeleteGuard or
// serviceDeleteGuard has to be asked first, as stock lines are not looked for.
bool deleteItem(Connection &db, const QString &code, QString *error)
{
    return db.exec(QStringLiteral("DELETE FROM StockLevel3 WHERE ItemCode = ?"), {code}, error);
}

// The code decides the answer; name appears only in the message.
Check itemDeleteGuard(Connection &db, const QString &code, const QString &name)
{
    if (code.isEmpty())
        return refuse(QStringLiteral("There is no inventory item to be deleted."), {},
                      QStringLiteral("No Item Found"));
    QString error;
    return refuseIf(
        itemHasStockLines(db, code, &error), error,
        refuse(QStringLiteral("There have been ledger entries recorded for the selected item, ")
                   + name + QStringLiteral("."),
               {}, QStringLiteral("Cannot Delete")));
}

// ---- services ----------------------------------------------------------------------------

std::optional<int> serviceCategoryCount(Connection &db, QString *error)
{
    // Service categories are the sub-categories filed under the fixed category, so counting those
    // is enough.
    return subCategoryCount(db, serviceCategory, error);
}

Check checkServiceCategory(Connection &db, const GroupEdit &edit)
{
    if (!edit.hasRow && !edit.adding)
        return refuse(QStringLiteral("Click on Add Button before adding record."),
                      QStringLiteral("SubCatCode"));
    if (edit.code.isEmpty())
        return refuse(QStringLiteral("Enter sub inventory category code to save."),
                      QStringLiteral("SubCatCode"));
    if (edit.name.isEmpty())
        return refuse(QStringLiteral("Enter sub inventory category name to save."),
                      QStringLiteral("SubCatCodeTxt"));
    if (CheckResult taken =
            refuseTaken(subCategoryExists, db, edit.code, edit.adding, edit.storedCode,
                        QStringLiteral("A category is already present with the same code. Give a "
                                       "different code."),
                        QStringLiteral("SubCatCode")))
        return taken;
    // Services are filed under their category's code: it cannot change under them.
    if (edit.adding || edit.storedCode == edit.code)
        return std::nullopt;
    // Counts under storedCode, since the services still carry the old code at this point. Changing
    // S1 to S2 is refused while one service is filed under S1; the name can be changed at any
    // time.
    QString error;
    return refuseIf(
        countIs(itemCount(db, edit.storedCode, &error), some), error,
        refuse(
            QStringLiteral("There have been service present in this category. Its code cannot be "
                           "changed."),
            QStringLiteral("SubCatCode")));
}

// Files the row under the fixed service category and ignores edit.parentCode.
bool saveServiceCategory(Connection &db, const GroupEdit &edit, QString *error)
{
    return writeSubCategory(db, edit, serviceCategory, error);
}

// Refuses the last service category even when it is empty, then any category that still holds
// services. With two categories, an empty one can go and the other then has to stay.
Check serviceCategoryDeleteGuard(Connection &db, const QString &code)
{
    const QString cannot = QStringLiteral("Cannot Delete");
    if (code.isEmpty())
        return refuse(QStringLiteral("There is no service category to be deleted."), {}, cannot);
    QString error;
    if (CheckResult only = refuseIf(
            countIs(serviceCategoryCount(db, &error), one), error,
            refuse(QStringLiteral("The only service category cannot be deleted."), {}, cannot)))
        return only;
    return refuseIf(
        countIs(itemCount(db, code, &error), some), error,
        refuse(
            QStringLiteral("There have been service present in this category. Delete them before "
                           "deleting it."),
            {}, cannot));
}

// The price and both tax rates start as numeric text, so checkService asks for a code and a name
// but not for these.
ServiceEdit ServiceEdit::newService()
{
    ServiceEdit edit;
    edit.sellingPrice = QStringLiteral("0.00");
    edit.tax1Rate = QStringLiteral("0");
    edit.tax2Rate = QStringLiteral("0");
    return edit;
}

Check checkService(Connection &db, const ServiceEdit &edit, bool adding, bool hasRow,
                   const QString &storedCode)
{
    if (!hasRow && !adding)
        return refuse(QStringLiteral("Click on Add Button before adding record."));
    if (edit.code.isEmpty())
        return refuse(QStringLiteral("Enter service code to save."), QStringLiteral("InvTxt0"));
    if (CheckResult taken =
            refuseTaken(itemExists, db, edit.code, adding, storedCode,
                        QStringLiteral("A service is already present with the same service code. "
                                       "Give a different service code."),
                        QStringLiteral("InvTxt0")))
        return taken;
    // Document lines name the service by its code: a used code cannot change under them.
    if (!adding && storedCode != edit.code) {
        // Looks for lines under storedCode, the code they were recorded with. The new code was
        // tested just before, as a possible duplicate.
        QString error;
        if (CheckResult used =
                refuseIf(itemHasStockLines(db, storedCode, &error), error,
                         refuse(QStringLiteral("There have been ledger entries recorded for the "
                                               "selected service. Its code cannot be changed."),
                                QStringLiteral("InvTxt0"))))
            return used;
    }
    if (edit.name.isEmpty())
        return refuse(QStringLiteral("Enter service name to save."), QStringLiteral("InvTxt1"));
    // The numeric test precedes refusePrice so that text which is no number gets its own message;
    // the Rate cell's rule then judges a real number.
    if (!numeric(edit.sellingPrice))
        return refuse(QStringLiteral("Enter a numeric selling price."), QStringLiteral("InvTxt3"));
    if (CheckResult refused = refusePrice(edit.sellingPrice, QStringLiteral("InvTxt3")))
        return refused;
    if (!numeric(edit.tax1Rate))
        return refuse(QStringLiteral("Enter a numeric sales tax rate."), QStringLiteral("InvTxt8"));
    if (!numeric(edit.tax2Rate))
        return refuse(QStringLiteral("Enter a numeric excise duty rate."),
                      QStringLiteral("InvTxt6"));
    return std::nullopt;
}

// Gives a service the shape of an item so that saveItem can write it. Purchase price, rack,
// reorder level and valuation cost keep the defaults of ItemValues, the brand is 1 and weighted
// average is set for each service. An edit that checkService refused must not come here, as
// number() would turn bad text into 0.
ItemValues serviceValues(const ServiceEdit &edit, const QString &subCatId)
{
    ItemValues v;
    v.itemCode = edit.code;
    v.itemName = edit.name;
    v.description = edit.description;
    v.brandId = 1;
    v.sellingPrice = number(edit.sellingPrice);
    v.unit = edit.unit;
    v.tax1Percent = edit.tax1Percent;
    v.tax1Rate = number(edit.tax1Rate);
    v.tax2Percent = edit.tax2Percent;
    v.tax2Rate = number(edit.tax2Rate);
    v.weightedAverage = true;
    v.inactive = edit.inactive;
    v.catId = serviceCategory;
    v.subCatId = subCatId;
    return v;
}

// subCatId has to be the category of the service in question: the first test counts the services
// there and refuses when just one is left, so a category that has services keeps at least one.
// Stock lines are looked up only after that test has passed.
Check serviceDeleteGuard(Connection &db, const QString &code, const QString &name,
                         const QString &subCatId)
{
    const QString cannot = QStringLiteral("Cannot Delete");
    if (code.isEmpty())
        return refuse(QStringLiteral("There is no service to be deleted."), {}, cannot);
    QString error;
    if (CheckResult only =
            refuseIf(countIs(itemCount(db, subCatId, &error), one), error,
                     refuse(QStringLiteral("The only service cannot be deleted."), {}, cannot)))
        return only;
    return refuseIf(
        itemHasStockLines(db, code, &error), error,
        refuse(QStringLiteral("There have been ledger entries recorded for the selected service, ")
                   + name + QStringLiteral("."),
               {}, cannot));
}

} // namespace meridex::InventoryCatalogue
