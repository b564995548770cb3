#pragma once

#include <QString>
#include <QVariantList>

namespace meridex {

class Criteria;
struct ShapedQuery;

namespace ChartList {

// The browser's list for a value of Parent.CAType: every account (1) or the accounts of one
// main type (110, 120, 210), each with "code  name" texts of the account (AccL3), its main
// type (AccL1) and sub type (AccL2), in account-code order. Accounts whose sub type or main type
// row is missing are not listed.
QString browserSql(int caType);
QVariantList browserParams(int caType);

// The browser's filter: rows whose AccL3, AccL2 or AccL1 contains text. The text is matched
// literally: quotes, '%' and '_' are ordinary characters.
Criteria browserFilter(const QString &text);

// The three-level set that the account list print-out reads (Level1 main types, chapter
// "level2" of sub types, chapter "level3" of accounts). No typeId prints the whole chart; a
// typeId one main type with all its sub types; a typeId and level2Id that sub type alone.
ShapedQuery accListQuery(int typeId = 0, qint64 level2Id = 0);

} // namespace ChartList
} // namespace meridex
