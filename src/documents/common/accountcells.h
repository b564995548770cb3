#pragma once

#include <QString>
#include <QVariant>

class QWidget;

namespace meridex {

class DocumentLines;

// The cell rules of a grid of account lines (the journal voucher's lines, the petty lines of
// the cash and bank vouchers): a row names an account before it takes a description or an
// amount, the account is a typed code of the cached chart (its name follows), descriptions
// hold at most 250 characters and amounts at most 14.
namespace AccountCells {

// Before the description or an amount of a row is edited: the row needs an account, else
// "Select account before entering description." (or "... amount.") titled "Select Account".
bool accountChosen(QWidget *window, const DocumentLines *lines, int row, bool forAmount);

// A typed account code: taken when it is exactly the code of an account of Parent::AccListRst
// (digits only: no sign, blank or decimals); value becomes the stored code and the row's
// AccName the account's name.
bool takeCode(DocumentLines *lines, int row, const QString &text, QVariant *value);
// A typed description: at most 250 characters. An emptied description stays empty (value ""),
// apart from one never entered (null). A refusal sets *refusal (when given) to the message the
// cell shows (Formats::refusedValue).
bool takeDescription(const QString &text, QVariant *value, QString *refusal = nullptr);
// A typed amount: a number of at most 14 characters (value becomes the number, to the cent);
// an empty text is taken (as null) only when allowEmpty. A refusal sets *refusal as above.
bool takeAmount(const QString &text, QVariant *value, bool allowEmpty, QString *refusal = nullptr);

} // namespace AccountCells
} // namespace meridex
