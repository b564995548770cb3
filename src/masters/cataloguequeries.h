#pragma once

#include "platform/db/boundquery.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

namespace meridex {

class Connection;

// The queries of the catalogue's listing windows, each with its bound parameters in order.

// The stock in hand of every item in one financial year and company: the item's stock lines
// of posted, uncancelled documents that move stock, in less out, over all locations and
// batches, as the running totals keep it (platform/db/runningtotals.h); an item without such
// lines has no row. Columns ItemCode, Bal.
BoundQuery stockInHandQuery(int fyId, int companyId);

// The welcome window's item search (SearchItem): every item and service whose code, name,
// category name, sub-category name or brand name contains word (letter case ignored, word taken
// literally), with its stock in hand (null without a counted line). Columns ItemCode, ItemName,
// CatName, SubCatName, BrandName, Rack, SellingPrice, SumOfBal, Unit; in item-code order.
BoundQuery itemSearchQuery(int fyId, int companyId, const QString &word);

// The catalogue browser (ChartofInventory): every item outside the services whose
// sub-category, category and brand exist. Columns ItemCode, ItemName, CatID, CatName,
// SubCatID, SubCatName, BrandName; in item-code order.
BoundQuery catalogueBrowserQuery();

// Product serial tracking: the stock lines of the year and company whose serial text contains
// serial (taken literally, letter case ignored), posted or not, in date, TranNo and line order.
// Columns TranNo, DocNo, TranDate, TranRefShort, TranType, Text1, Text2, Text3, FYID, ItemCode,
// ItemName, ProductSerials.
BoundQuery serialSearchQuery(int fyId, int companyId, const QString &serial);
// "No of days Passed " and the days from the document date to today.
// The catalogue editors' lists: the categories by code (Service apart) or by name, a
// category's sub-categories (code matched ignoring letter case) and the Service category's, a
// sub-category's items, the brands by name (all, with key and name, or all but the reserved brand
// 1), the stock locations by name.
BoundQuery stockCategories();
BoundQuery stockCategoriesByName();
BoundQuery subCategoriesOf(const QVariant &catId);
BoundQuery serviceSubCategories();
BoundQuery itemsOfSubCategory(const QVariant &subCatId);
BoundQuery brandList();
BoundQuery brandNameList();
BoundQuery editableBrandList();
BoundQuery locationList();

QString daysPassedText(const QDate &tranDate, const QDate &today);

} // namespace meridex
